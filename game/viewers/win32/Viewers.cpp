/*
 * Backs the debugging viewers with plain storage that the game fills. One viewer turns a script
 * into a table of line starts, another keeps two fixed-size lists of pointers to objects and
 * surfaces. Toggle goes through the virtual Show, so it also reaches the overrides that refill
 * after the base has run. The lists are emptied with the Clear calls and then grown with the Add
 * calls.
 */
#include "game/viewers/win32/Viewers.h"

#include <cstring>

#include "game/lists/core/CsvReader.h"
#include "game/lists/core/LibScramble.h"
#include "game/lists/core/SjisCut.h"

CViewerBase::CViewerBase(const char* className, const char* debugName) {
    SetName(debugName);
    SetHandlerName(className);
}

int CViewerBase::IsVisible() const {
    HWND window = m_Window.GetHandle();
    // Without a window handle the answer is 0, so Toggle then asks to show.
    return window && IsWindowVisible(window) ? 1 : 0;
}

void CViewerBase::Show(int show) { m_Window.Show(show ? SW_SHOW : SW_HIDE); }

void CViewerBase::Toggle() { Show(IsVisible() ? 0 : 1); }

CViewerNumList::CViewerNumList() : CViewerBase("CViewerNumList", "CViewerNumList::【変数ビュア】") {}

CViewerScript::CViewerScript()
    : CViewerBase("CViewerScript", "CViewerScript::【スクリプトビュア】"),
      m_LineStarts(size_t(kMaxLines), 0) {}

void CViewerScript::SetScript(const char* text, int32_t length, const char* name) {
    CCsvReader csv;
    // The line text is not kept; a reader buffer of its own size keeps long lines from being
    // reported as cut.
    char line[CCsvReader::kWorkSize];
    // A negative length counts as 0, which leaves the script with no lines.
    uint32_t count = length > 0 ? uint32_t(length) : 0, pos = 0;
    m_LineCount = 0;
    while (pos < count && m_LineCount < kMaxLines) {
        // The offset is stored before the read advances pos, so it is where the line begins,
        // counted from text. Lines past kMaxLines are dropped, as the table has its full size from
        // the constructor.
        m_LineStarts[size_t(m_LineCount++)] = pos;
        pos += csv.ReadToken(text + pos, count - pos, line, sizeof line, "\n", nullptr);
    }
    CopySjisCut(m_Name, sizeof m_Name, name ? name : "", sizeof m_Name - 1);
    m_SelectedLine = 0;
}

void CViewerScript::Descramble(uint8_t* buffer, uint32_t length, const char* key) const {
    DescrambleLib(buffer, length, key);
}

CViewerSound::CViewerSound() : CViewerBase("CViewerSound", "CViewerSound::【サウンドビュア】") {}

CViewerSurf::CViewerSurf() : CViewerBase("CViewerSurf", "CViewerSurf::【サーフェイスビュア】") {}

void CViewerSurf::Show(int show) {
    CViewerBase::Show(show);
    Refill();
}

void CViewerSurf::ClearObjects() {
    m_ObjectCount = 0;
    std::memset(m_Objects, 0, sizeof m_Objects);
}

int CViewerSurf::AddObject(CObjectSurface* object) {
    if (m_ObjectCount >= kMaxObjects) return 0;
    m_Objects[m_ObjectCount++] = object;
    return 1;
}

void CViewerSurf::ClearSurfaces() {
    m_SurfaceCount = 0;
    std::memset(m_Surfaces, 0, sizeof m_Surfaces);
}

int CViewerSurf::AddSurface(CDirectDrawSurface* surface, const char* name) {
    if (m_SurfaceCount >= kMaxSurfaces) return 0;
    // The name is copied into the entry, but the surface stays the caller's and is only pointed
    // at.
    NamedSurface& s = m_Surfaces[m_SurfaceCount++];
    CopySjisCut(s.name, sizeof s.name, name ? name : "", sizeof s.name - 1);
    s.surface = surface;
    return 1;
}

CViewerTask::CViewerTask() : CViewerBase("CViewerTask", "CViewerTask::【タスクビュア】") {}

void CViewerTask::Show(int show) {
    CViewerBase::Show(show);
    Refill();
}
