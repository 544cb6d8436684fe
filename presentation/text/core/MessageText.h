#pragma once
// The message text engine: turns the story's text runs into a MessagePage (cells with sizes,
// colours and positions, automatic wrapping under the Japanese line-breaking rules, CR LF breaks,
// ruby, inline icons and tagged spans) and answers where each glyph goes. It holds the settings of
// whichever message window is being worked on; the pages belong to the callers. Its drawing
// operations and the reading of the icon list go through Windows (MessageTextDraw.cpp); the rest
// is memory-only.
#include <cstdint>

#include "game/lists/core/CsvReader.h"
#include "presentation/text/core/MessagePage.h"

// What the layout needs of the glyph renderer: its enumerated faces (horizontal and vertical
// writing) and its escapement. Without one, face lookups find nothing.
class CFaceSource {
public:
    virtual int32_t GetFaceCount(int vertical) const = 0;
    virtual const char* GetFaceName(int vertical, int32_t index) const = 0;
    virtual void SetEscapement(int32_t degrees) = 0;

protected:
    ~CFaceSource() = default;
};

class CDirectDrawSurface;
class COutlineText;
class CTextRenderer;

struct TextPoint {
    int32_t x;
    int32_t y;
};

class CMessageText {
public:
    static constexpr const char* kIconListName = "iconlist.csv";
    static constexpr int kMaxIcons = 100;
    static constexpr int kNameSize = 260;
    // Width units per line (a wide character is 1, a narrow one 0.5); nothing changes it.
    static constexpr int32_t kLineWidth = 27;
    // Every line is preceded by a band this high for its ruby; ruby text is this high.
    static constexpr int32_t kRubyBand = 12;
    static constexpr int32_t kExtraSpacing = 0;

    CMessageText();

    // Settings; each returns 1.
    int SetColor(uint8_t r, uint8_t g, uint8_t b);
    int SetFontSize(int32_t size);
    int SetOrigin(int32_t x, int32_t y);
    int SetAlign(int32_t alignment);
    int SetAlignArea(int32_t alignment, int32_t width, int32_t height);
    int SetFaceName(const char* face);
    int SetVertical(int32_t flag);
    int SelectFont(const char* face);
    int32_t FindFontIndex(const char* face) const;
    int SelectFontByIndex(int32_t index, int32_t vertical);
    // Default colour := the settings' text colour, read-text colour := their read-text colour
    // (each red, green, blue).
    int LoadSettingColors(const uint8_t textColor[3], const uint8_t readColor[3]);
    void SetFaceSource(CFaceSource* source) { m_pFaces = source; }
    // The shared renderers the drawing goes through (the application's).
    void SetRenderers(CTextRenderer* renderer, COutlineText* outline) {
        m_pRenderer = renderer;
        m_pOutline = outline;
    }

    // Life: reads the icon list again; 1.
    int Init();
    // The icon list from the data archive; a file that cannot be read leaves the list empty.
    int LoadIconList(const char* fileName);

    void SetStyle(int32_t style) { m_Style = style; }
    int32_t GetStyle() const { return m_Style; }
    const uint8_t* GetColor() const { return m_Color; }
    const uint8_t* GetReadColor() const { return m_ReadColor; }
    int32_t GetFontSize() const { return m_FontSize; }
    const char* GetFaceName() const { return m_FaceName; }
    int32_t GetVertical() const { return m_Vertical; }
    int32_t GetAlign() const { return m_Align; }

    // Page building.
    int ClearPage(MessagePage* page) const;
    int AppendText(MessagePage* page, const char* text, uint32_t count) const;
    // 1 when the whole text was placed, 0 when the page became full (the cells that fitted stay).
    int AppendCells(MessagePage* page, const char* text, uint32_t count, int32_t size, uint8_t r,
                    uint8_t g, uint8_t b) const;
    int AppendRubyText(MessagePage* page, const char* base, uint32_t count, const char* ruby,
                       uint32_t rubyLength) const;
    int AddRuby(MessagePage* page, const char* text, int32_t first, int32_t last) const;
    int AppendIcon(MessagePage* page, const char* name, uint32_t nameLength) const;
    // A start or end of -1 means the current cell count.
    int SetMarkStart(MessagePage* page, int32_t mark, int32_t start) const;
    int SetMarkEnd(MessagePage* page, int32_t mark, int32_t end) const;
    int SetMarkText(MessagePage* page, int32_t mark, const char* text) const;
    MessageMark* GetMark(MessagePage* page, int32_t mark) const;
    int Layout(MessagePage* page) const;
    // Backlog form: every sized cell gets size, and lines are no higher than their largest cell.
    int Relayout(MessagePage* page, int32_t size) const;

    // Queries.
    int32_t GetLineWidth(const MessagePage& page, int32_t first, int32_t end) const;
    int32_t GetLineOffset(const MessagePage& page, int32_t line) const;
    TextPoint GetCellPos(const MessagePage& page, int32_t cell) const;
    TextPoint GetRubyCharPos(const MessagePage& page, int32_t ruby, int32_t byteOffset) const;
    TextPoint GetHistoryRubyCharPos(const MessagePage& page, int32_t ruby,
                                    int32_t byteOffset) const;

    // Fade steps.
    int SetFadeStep(MessagePage* page, int32_t cell, int32_t step) const;
    int ShowAll(MessagePage* page) const;
    int IsAllShown(const MessagePage& page) const;

    // Icons. The list is parsed from the data of "iconlist.csv" as read whole from the data
    // archive; a null or empty buffer leaves it empty.
    int ParseIconList(const char* data, uint32_t length);
    int32_t FindIcon(const char* name) const;
    // 0 and an empty buffer for an index outside the list.
    int GetIconFile(int32_t index, char* buffer, uint32_t size) const;
    int32_t GetIconCount() const { return m_IconCount; }

    // --- Drawing (MessageTextDraw.cpp) ---
    // Black with a zero alpha plane; only a surface with a DirectDraw surface is touched.
    int ClearGlyphSurface(CDirectDrawSurface* surface) const;
    int Render(MessagePage* page, CDirectDrawSurface* glyphs, int read, int clear) const;
    // Every cell and ruby character as a black glyph with a white outline, icons as pictures. 0
    // without a DirectDraw surface.
    int RenderGlyphs(MessagePage* page, CDirectDrawSurface* glyphs, int32_t x, int32_t y, int read,
                     int clear) const;
    // One frame of the fade-in: the revealed cells copied from the glyph surface by their steps,
    // fading cells one step on.
    int DrawFade(MessagePage* page, CDirectDrawSurface* target, int32_t x, int32_t y,
                 CDirectDrawSurface* glyphs, int32_t opacity) const;
    // A backlog page drawn directly with the text renderer, its origin at (x, y).
    int DrawHistory(const MessagePage& page, CDirectDrawSurface* surface, int32_t x, int32_t y,
                    int read, int clear) const;
    // The colour arguments of these two do not change the drawing.
    int DrawOutlinedString(CDirectDrawSurface* surface, const char* text, int32_t x, int32_t y,
                           int32_t size, int r = 0, int g = 0, int b = 0) const;
    int DrawPlainString(CDirectDrawSurface* surface, const char* text, int32_t x, int32_t y,
                        int32_t size, int r = 0, int g = 0, int b = 0) const;
    // A string in a colour, character by character, CR LF breaking the line; vertical writing
    // when the vertical flag is 1.
    int DrawColoredText(const char* text, CDirectDrawSurface* surface, int32_t x, int32_t y,
                        int32_t size, int r, int g, int b) const;

private:
    struct IconEntry {
        char name[kNameSize];
        char file[kNameSize];
    };
    struct CellOrigin {
        int32_t x;       // origin x + line offset + cell x
        int32_t y;       // top of the cell's line below its ruby band
        int32_t height;  // the line's height
    };

    void LayoutWith(MessagePage* page, bool backlog) const;
    CellOrigin GetCellOrigin(const MessagePage& page, int32_t cell) const;
    TextPoint GetRubyPos(const MessagePage& page, int32_t ruby, int32_t byteOffset,
                         int32_t pitch, int32_t raise) const;

    // An icon drawn in a cell's place, size pixels high.
    void DrawIcon(const GlyphCell& cell, CDirectDrawSurface* target, TextPoint at,
                  int32_t height) const;

    CFaceSource* m_pFaces = nullptr;
    CTextRenderer* m_pRenderer = nullptr;
    COutlineText* m_pOutline = nullptr;
    int32_t m_Style = 2;
    int32_t m_OriginX = 0;
    int32_t m_OriginY = 0;
    int32_t m_FontSize = 20;
    uint8_t m_Color[3] = {255, 255, 255};
    uint8_t m_ReadColor[3] = {0, 255, 255};
    int32_t m_Align = 0;
    int32_t m_AreaWidth = 800;
    int32_t m_AreaHeight = 600;
    char m_FaceName[kNameSize] = {};
    int32_t m_Vertical = 0;
    IconEntry m_Icons[kMaxIcons] = {};
    int32_t m_IconCount = 0;
    CCsvReader m_Csv;
};
