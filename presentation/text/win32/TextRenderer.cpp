/*
 * Draws strings character by character with GDI fonts into a work image, then transfers each glyph
 * to the target in the current style. Init must run before drawing, as it creates the work images
 * and the intermediate surface and collects the installed faces. The setters fill shared state
 * that DrawString and DrawGlyph read, alter for a while and put back, so one renderer cannot serve
 * two drawings at once.
 */
#include "presentation/text/win32/TextRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/app/core/StrLowerSjis.h"
#include "presentation/text/win32/SurfacePixels.h"

namespace {

// The renderer the enumeration callback fills.
CTextRenderer* g_pTextRenderer = nullptr;

}  // namespace

CTextRenderer::CTextRenderer() : m_pIntermediate(std::make_unique<CDirectDrawSurface>()) {
    g_pTextRenderer = this;
}

// The font goes first, while the image whose context it is selected into still exists.
CTextRenderer::~CTextRenderer() {
    ReleaseFont();
    m_pIntermediate->Release();
    if (g_pTextRenderer == this) g_pTextRenderer = nullptr;
}

// Can be run again: the face lists are emptied so that enumeration does not add duplicates.
int CTextRenderer::Init(HWND window) {
    m_Horizontal.clear();
    m_Vertical.clear();
    g_pTextRenderer = this;
    if (HDC dc = GetDC(window)) {
        // A null family name makes GDI report one font of each family. The callback finds its
        // renderer through g_pTextRenderer, set just above.
        EnumFontFamiliesA(dc, nullptr, reinterpret_cast<FONTENUMPROCA>(&EnumFontProc), 0);
        ReleaseDC(window, dc);
    }
    CreateWorkBuffers();
    m_pIntermediate->Release();
    m_pIntermediate->CreateSurface(kGlyphImageWidth, kGlyphImageHeight,
                                   CDirectDrawSurface::kCapsSystemMemory);
    SetFaceName(kDefaultFace);
    SetColor(255, 255, 255);
    m_Weight = 400;
    m_Escapement = 0;
    SetPos(0, 0);
    SetSize(20, 20);
    m_Style = TEXT_STYLE_HARD;
    return 1;
}

// Keeps TrueType faces with the Shift-JIS character set, filing names that start with '@' as
// vertical. Returning 1 keeps the enumeration going, even for a rejected font.
int CALLBACK CTextRenderer::EnumFontProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType,
                                         LPARAM) {
    CTextRenderer* self = g_pTextRenderer;
    if (!self || !font || !(fontType & TRUETYPE_FONTTYPE) || font->lfCharSet != SHIFTJIS_CHARSET)
        return 1;
    (font->lfFaceName[0] == '@' ? self->m_Vertical : self->m_Horizontal).push_back(*font);
    return 1;
}

bool CTextRenderer::CreateWorkBuffers() {
    m_Glyph.Create(kGlyphImageWidth, kGlyphImageHeight, 1, 24);
    m_Marker.Create(kGlyphImageWidth, kGlyphImageHeight, 1, 24);
    return m_Glyph.IsCreated() && m_Marker.IsCreated();
}

bool CTextRenderer::SetColor(int r, int g, int b) {
    m_Color[0] = std::clamp(r, 0, 255);
    m_Color[1] = std::clamp(g, 0, 255);
    m_Color[2] = std::clamp(b, 0, 255);
    return true;
}

bool CTextRenderer::SetSize(int width, int height) {
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
    return true;
}

bool CTextRenderer::SetPos(int x, int y) {
    m_X = x;
    m_Y = y;
    return true;
}

// Steps are hundreds of GDI weight: 4 gives 400, 12 is held at 1000 and a negative step gives 0.
bool CTextRenderer::SetWeight(int step) {
    m_Weight = step < 0 ? 0 : std::min(step, 10) * 100;
    return true;
}

// GDI counts escapement in tenths of a degree, so 90 is stored as 900.
bool CTextRenderer::SetEscapementDegrees(int degrees) {
    m_Escapement = degrees * 10;
    return true;
}

bool CTextRenderer::SetStyle(int style) {
    if (style < TEXT_STYLE_HARD || style > TEXT_STYLE_BLANK_TOO) return false;
    m_Style = style;
    return true;
}

bool CTextRenderer::SetFaceName(const char* face) {
    std::snprintf(m_FaceName, sizeof m_FaceName, "%s", face ? face : "");
    return true;
}

int32_t CTextRenderer::GetFaceCount(int vertical) const {
    return int32_t((vertical ? m_Vertical : m_Horizontal).size());
}

// The pointer leads into the face list, so it does not outlast the next Init.
const char* CTextRenderer::GetFaceName(int vertical, int32_t index) const {
    const std::vector<LOGFONTA>& list = vertical ? m_Vertical : m_Horizontal;
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].lfFaceName : "";
}

// Only the height is set; with lfWidth at 0 GDI chooses a matching width. The result is true even
// when no font could be made.
bool CTextRenderer::CreateFont(HDC context) {
    LOGFONTA font = {};
    font.lfHeight = m_Height;
    font.lfEscapement = m_Escapement;
    font.lfWeight = m_Weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfClipPrecision = 0x90;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", m_FaceName);
    SetBkMode(context, TRANSPARENT);
    ::SetTextColor(context, RGB(m_Color[0], m_Color[1], m_Color[2]));
    if (HFONT made = CreateFontIndirectA(&font)) {
        // Releasing first puts the context's own font back, so m_hOldFont does not end up holding
        // a font that has been deleted.
        ReleaseFont();
        m_hFont = made;
        m_hFontDC = context;
        m_hOldFont = SelectObject(context, made);
    }
    return true;
}

// A font must be deselected before it is deleted. Clearing the handles makes a second call
// harmless.
void CTextRenderer::ReleaseFont() {
    if (!m_hFont) return;
    SelectObject(m_hFontDC, m_hOldFont);
    DeleteObject(m_hFont);
    m_hFont = nullptr;
    m_hOldFont = nullptr;
    m_hFontDC = nullptr;
}

void CTextRenderer::DrawGlyph(CDirectDrawSurface* target, const char* character, int bytes) {
    const GlyphLayout layout = LayoutGlyph(m_Style, target->GetFormat(), m_Width, m_Height,
                                           m_Escapement);
    if (!layout.draws || !m_Glyph.IsCreated() || !m_Marker.IsCreated()) return;
    const bool intermediate = m_Style == TEXT_STYLE_OUTLINED || m_Style == TEXT_STYLE_OUTLINED_SMOOTH;
    CSurfacePixels pixels(target);
    if (!pixels.Ok()) return;
    // For the other styles this wraps a null surface, which locks nothing and gives an empty view.
    CSurfacePixels work(intermediate ? m_pIntermediate.get() : nullptr);
    if (intermediate && !work.Ok()) return;

    const int colour[3] = {m_Color[0], m_Color[1], m_Color[2]};
    const int width = m_Width, height = m_Height;
    // CreateFont reads the members, so they briefly hold the layout's font size and a colour of 1,
    // which marks ink in the image. The real colour goes to BlitGlyph, after the members are
    // restored.
    SetColor(1, 1, 1);
    SetSize(layout.fontWidth, layout.fontHeight);
    CreateFont(m_Glyph.GetDC());
    const GlyphImages images{m_Glyph.GetBits(), m_Marker.GetBits(), work.View()};
    ClearGlyphImages(images, layout, m_Style);
    TextOutA(m_Glyph.GetDC(), layout.originX, layout.originY, character, bytes);
    GdiFlush();
    SetColor(colour[0], colour[1], colour[2]);
    SetSize(width, height);
    BlitGlyph(m_Style, images, pixels.View(), pixels.Alpha(), m_X, m_Y, m_Width, m_Height,
              {colour[0], colour[1], colour[2]});
    ReleaseFont();
}

// Only the first character's cell is checked against the target, and it must end short of the
// edge: at width 800 and size 20, x = 779 passes and 780 fails.
bool CTextRenderer::DrawString(CDirectDrawSurface* target, const char* text) {
    if (!target || !text) return false;
    const int w = target->GetWidth(), h = target->GetHeight();
    const int x = m_X, y = m_Y;
    if (x < 0 || y < 0 || x >= w || y >= h || int64_t(x) + m_Width >= w ||
        int64_t(y) + m_Height >= h)
        return false;
    const int colour[3] = {m_Color[0], m_Color[1], m_Color[2]};
    const size_t length = std::strlen(text);
    // The pen position is kept in 64 bits so that a long string cannot overflow it.
    int64_t at = x;
    for (size_t i = 0, n = 0; i < length && n < size_t(kMaxChars); ++n) {
        // A lead byte at the very end stands for no character.
        const int bytes = IsSjisLeadByte(uint8_t(text[i])) ? 2 : 1;
        if (i + size_t(bytes) > length) break;
        m_X = int(std::min<int64_t>(at, INT32_MAX));
        DrawGlyph(target, text + i, bytes);
        // Single-byte characters advance by half a cell, rounded down: 9 for a width of 19.
        at += bytes == 2 ? m_Width : m_Width >> 1;
        i += size_t(bytes);
    }
    // m_X followed the pen, so the caller's position is put back.
    SetPos(x, y);
    SetColor(colour[0], colour[1], colour[2]);
    return true;
}
