#pragma once
// The five debugging viewers. Each is a game task with a window object whose window is never
// created: the viewers collect what the running game hands them, and showing or hiding them has
// no visible effect.
#include <cstdint>
#include <vector>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/app/win32/QovWindow.h"
#include "game/script/core/NumList.h"
#include "game/app/win32/GameTask.h"
#include "game/sound/win32/SoundProcess.h"

class CObjectSurface;

class CViewerBase : public CGameTask {
public:
    CViewerBase(const char* className, const char* debugName);
    // Whether the window is shown: never, as there is none.
    int IsVisible() const;
    virtual void Show(int show);
    // The viewer's action: hide it when it is shown, else show it.
    void Toggle();

protected:
    CQovWindow m_Window;
};

// The variable viewer: the variable table's notifications, which it does nothing with.
class CViewerNumList : public CViewerBase, public CNumListViewer {
public:
    CViewerNumList();
};

class CViewerScript : public CViewerBase {
public:
    static constexpr int kMaxLines = 100000;
    static constexpr uint32_t kNameSize = 260;
    static constexpr uint32_t kLineSize = 260;

    CViewerScript();
    // Records where each line of the script starts.
    void SetScript(const char* text, int32_t length, const char* name);
    // A line of the script-load log; the viewer keeps no log.
    void AddLog(const char* line) {}
    // Unscrambles a layout table in place: the key's first byte is subtracted from every byte.
    void Descramble(uint8_t* buffer, uint32_t length, const char* key) const;

    const char* GetName() const { return m_Name; }
    int GetLineCount() const { return m_LineCount; }
    uint32_t GetLineStart(int line) const { return m_LineStarts[size_t(line)]; }
    int GetSelectedLine() const { return m_SelectedLine; }

private:
    char m_Name[kNameSize] = {};
    int m_LineCount = 0;
    int m_SelectedLine = 0;
    std::vector<uint32_t> m_LineStarts;
};

// The sound viewer: its own test channel, never loaded, and the story's channels handed to it,
// which it does nothing with.
class CViewerSound : public CViewerBase {
public:
    CViewerSound();
    int SetChannels(CSoundProcess* channels, int count) { return 0; }
    CSoundProcess* GetChannel() { return &m_Channel; }

private:
    CSoundProcess m_Channel;
};

class CViewerSurf : public CViewerBase {
public:
    static constexpr int kMaxObjects = 100;
    static constexpr int kMaxSurfaces = 100;
    static constexpr uint32_t kNameSize = 260;

    CViewerSurf();
    void Show(int show) override;
    void ClearObjects();
    // 1 when listed; 0 when the list is full.
    int AddObject(CObjectSurface* object);
    void ClearSurfaces();
    int AddSurface(CDirectDrawSurface* surface, const char* name);

    int GetObjectCount() const { return m_ObjectCount; }
    int GetSurfaceCount() const { return m_SurfaceCount; }
    const char* GetSurfaceName(int i) const { return m_Surfaces[i].name; }

private:
    struct NamedSurface {
        char name[kNameSize];
        CDirectDrawSurface* surface;
    };
    void Refill() {}

    int m_ObjectCount = 0;
    CObjectSurface* m_Objects[kMaxObjects] = {};
    int m_SurfaceCount = 0;
    NamedSurface m_Surfaces[kMaxSurfaces] = {};
    CDirectDrawSurface m_WorkSurface;
};

class CViewerTask : public CViewerBase {
public:
    CViewerTask();
    void Show(int show) override;

private:
    void Refill() {}
};
