#pragma once
// Strings drawn with GDI fonts into a surface and its alpha plane, for the backlog, the save-slot
// texts and labels. It keeps the system's Shift-JIS TrueType faces (horizontal ones and the
// vertical-writing "@" faces), the current font parameters and a style that picks the glyph
// blitter (GlyphBlitters) for each character. One instance serves the whole program.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/picture/win32/DIB.h"
#include "presentation/text/core/GlyphBlitters.h"
#include "presentation/text/core/MessageText.h"

class CDirectDrawSurface;

class CTextRenderer : public CFaceSource {
public:
    static constexpr int kFaceSize = 260;
    // Characters one DrawString call takes; the rest of a longer text is not drawn.
    static constexpr int kMaxChars = 1024;
    static constexpr const char* kDefaultFace = "ＭＳ ゴシック";

    CTextRenderer();
    virtual ~CTextRenderer();
    CTextRenderer(const CTextRenderer&) = delete;
    CTextRenderer& operator=(const CTextRenderer&) = delete;

    // The face lists from the window's device context, the work images, the intermediate surface
    // and the defaults.
    int Init(HWND window);
    static int CALLBACK EnumFontProc(const LOGFONTA* font, const TEXTMETRICA* metrics,
                                     DWORD fontType, LPARAM parameter);
    bool CreateWorkBuffers();

    bool SetColor(int r, int g, int b);
    bool SetSize(int width, int height);
    bool SetPos(int x, int y);
    bool SetWeight(int step);
    bool SetEscapementDegrees(int degrees);
    // 0..6; anything else is refused and the style stays.
    bool SetStyle(int style);
    bool SetFaceName(const char* face);
    // Builds the font of the current parameters into the context and selects it there.
    bool CreateFont(HDC context);
    // False, drawing nothing, when the first character's box does not lie inside the target.
    bool DrawString(CDirectDrawSurface* target, const char* text);

    // The face lists as the message text chooses from them.
    int32_t GetFaceCount(int vertical) const override;
    const char* GetFaceName(int vertical, int32_t index) const override;
    void SetEscapement(int32_t degrees) override { SetEscapementDegrees(degrees); }

    const char* GetFaceName() const { return m_FaceName; }
    int GetStyle() const { return m_Style; }
    int GetWeight() const { return m_Weight; }
    int GetEscapement() const { return m_Escapement; }
    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    const int* GetColor() const { return m_Color; }

private:
    // One character at the current position by the style's blitter.
    void DrawGlyph(CDirectDrawSurface* target, const char* character, int bytes);
    void ReleaseFont();

    std::vector<LOGFONTA> m_Horizontal;
    std::vector<LOGFONTA> m_Vertical;
    char m_FaceName[kFaceSize] = {};
    int m_Weight = 400;
    int m_Escapement = 0;
    int m_Color[3] = {255, 255, 255};
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 20;
    int m_Height = 20;
    int m_Style = TEXT_STYLE_HARD;
    HFONT m_hFont = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
    HDC m_hFontDC = nullptr;
    // 640 x 480, 24 bits, each with its own memory context: the glyph's mask, and the marker
    // flags of the outlined and soft styles.
    CDIB m_Glyph;
    CDIB m_Marker;
    std::unique_ptr<CDirectDrawSurface> m_pIntermediate;
};
