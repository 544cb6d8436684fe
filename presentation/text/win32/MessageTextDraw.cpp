// The message text's drawing: a page rendered into its window's glyph surface as outlined glyphs,
// the per-frame fade-in from that surface, the backlog's pages and the small string operations
// through the text renderer; and the icon list read from the data archive.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "engine/app/core/StrLowerSjis.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameApp.h"
#include "presentation/text/core/GlyphFade.h"
#include "presentation/text/core/MessageText.h"
#include "presentation/text/win32/OutlineText.h"
#include "presentation/text/win32/TextRenderer.h"

namespace {

// Backlog characters are this high whatever their cell size.
constexpr int32_t kHistorySize = 19;
// A ruby character's box: ruby band size + 2 high, one pixel up and left of its position.
constexpr int32_t kRubyBox = CMessageText::kRubyBand + 2;

bool HasSurface(const CDirectDrawSurface* s) { return s && s->GetSurface(); }

int32_t Cells(const MessagePage& page) {
    return std::clamp<int32_t>(page.cellCount, 0, MessagePage::kMaxCells);
}

int32_t Rubies(const MessagePage& page) {
    return std::clamp<int32_t>(page.rubyCount, 0, MessagePage::kMaxRuby);
}

// A cell's character as a terminated string (its field may come full from a file).
struct CellString {
    char text[sizeof(GlyphCell::text) + 1] = {};
    explicit CellString(const GlyphCell& cell) { std::memcpy(text, cell.text, sizeof cell.text); }
};

// Calls fn(byte offset, character) for each character of a ruby text: two bytes from a lead byte,
// else one, never past its field.
template <class Fn>
void ForRubyChars(const RubyEntry& entry, Fn&& fn) {
    const int32_t n = int32_t(strnlen(entry.text, sizeof entry.text));
    for (int32_t b = 0; b < n;) {
        char character[3] = {entry.text[b], 0, 0};
        int32_t bytes = 1;
        if (IsSjisLeadByte(uint8_t(entry.text[b])) && b + 1 < n) {
            character[1] = entry.text[b + 1];
            bytes = 2;
        }
        fn(b, character, bytes);
        b += bytes;
    }
}

// The first base cell of a ruby entry, or -1 for an index outside the page's cells.
int32_t FirstCell(const RubyEntry& entry) {
    return entry.first >= 0 && entry.first < MessagePage::kMaxCells ? entry.first : -1;
}

// Sizes from a file are taken within what a glyph surface can show.
int32_t SquareOf(const GlyphCell& cell) { return std::clamp<int32_t>(cell.size, 0, 1024) + 1; }

// The cells that are drawn (every one but the line breaks) with their positions moved by the
// offset, each followed by the ruby entries that begin on it: cell(cell, position) and
// ruby(entry index).
template <class CellFn, class RubyFn>
void ForDrawnCells(const CMessageText& text, const MessagePage& page, TextPoint offset,
                   CellFn&& cell, RubyFn&& ruby) {
    const int32_t cells = Cells(page);
    for (int32_t k = 0; k < cells; ++k) {
        if (page.cells[k].type == GLYPH_BREAK) continue;
        const TextPoint p = text.GetCellPos(page, k);
        cell(page.cells[k], TextPoint{p.x + offset.x, p.y + offset.y});
        for (int32_t r = 0; r < Rubies(page); ++r)
            if (page.ruby[r].first == k) ruby(r);
    }
}

// What every page drawing sets on the shared renderer first.
void PrepareRenderer(CTextRenderer* renderer, int32_t style, const char* face) {
    if (!renderer) return;
    renderer->SetWeight(10);
    renderer->SetStyle(style);
    renderer->SetFaceName(face);
}

}  // namespace

int CMessageText::Init() {
    LoadIconList(kIconListName);
    return 1;
}

int CMessageText::LoadIconList(const char* fileName) {
    CGameApp* app = GetGameApp();
    char* data = nullptr;
    int size = 0;
    if (app && app->ReadFile(fileName, CGameApp::kArcData, &data, &size))
        ParseIconList(data, uint32_t(size));
    else
        ParseIconList(nullptr, 0);
    CGameApp::FreeBuffer(&data);
    return 1;
}

int CMessageText::ClearGlyphSurface(CDirectDrawSurface* surface) const {
    if (!HasSurface(surface)) return 1;
    surface->FillRect(0, 0, surface->GetWidth(), surface->GetHeight(), 0, 0, 0);
    surface->GetAlphaMap()->FillRect(0, 0, surface->GetWidth(), surface->GetHeight(), 0);
    return 1;
}

int CMessageText::Render(MessagePage* page, CDirectDrawSurface* glyphs, int read, int clear) const {
    return RenderGlyphs(page, glyphs, 0, 0, read, clear);
}

void CMessageText::DrawIcon(const GlyphCell& cell, CDirectDrawSurface* target, TextPoint at,
                            int32_t height) const {
    char file[kNameSize];
    if (!GetIconFile(cell.icon, file, sizeof file) || !file[0]) return;
    CGameApp* app = GetGameApp();
    if (!app) return;
    CDirectDrawSurface picture;
    app->LoadImage(file, &picture);
    // A picture that did not load, or one without height, draws nothing.
    if (picture.GetSurface() && picture.GetHeight() > 0)
        target->ZoomBlt(at.x, at.y, &picture, int(int64_t(height) * 1024 / picture.GetHeight()));
    picture.Release();
}

int CMessageText::RenderGlyphs(MessagePage* page, CDirectDrawSurface* glyphs, int32_t x,
                               int32_t y, int read, int clear) const {
    if (!HasSurface(glyphs)) return 0;
    // The read flag would pick the read-text colour, but message glyphs are always black.
    (void)read;
    if (clear == 1) ClearGlyphSurface(glyphs);
    PrepareRenderer(m_pRenderer, m_Style, m_FaceName);
    ForDrawnCells(
        *this, *page, {x, y},
        [&](const GlyphCell& cell, TextPoint p) {
            if (cell.type == GLYPH_ICON)
                DrawIcon(cell, glyphs, p, cell.size);
            else
                DrawOutlinedString(glyphs, CellString(cell).text, p.x, p.y, cell.size);
        },
        [&](int32_t r) {
            ForRubyChars(page->ruby[r], [&](int32_t b, const char* character, int32_t) {
                const TextPoint at = GetRubyCharPos(*page, r, b);
                DrawOutlinedString(glyphs, character, at.x + x, at.y + y, kRubyBand);
            });
        });
    return 1;
}

int CMessageText::DrawFade(MessagePage* page, CDirectDrawSurface* target, int32_t x, int32_t y,
                           CDirectDrawSurface* glyphs, int32_t opacity) const {
    if (!target || !glyphs) return 1;
    const int32_t cells = Cells(*page);
    for (int32_t k = 0; k < cells; ++k) {
        GlyphCell& cell = page->cells[k];
        const bool fading = cell.fade > 0 && cell.fade < kFadeShown;
        const FadeBlit blit = StepCellFade(&cell.fade, opacity);
        if (blit.kind == FADE_NOTHING) continue;
        TextPoint p = GetCellPos(*page, k);
        const int32_t s = SquareOf(cell);
        if (blit.kind == FADE_PLAIN) {
            target->BitBlt(x + p.x, y + p.y, s, s, glyphs, p.x, p.y, 2);
            continue;
        }
        if (fading) {
            p.x = std::max(p.x, 0);
            p.y = std::max(p.y, 0);
        }
        target->BitBltAlpha(x + p.x, y + p.y, s, s, glyphs, p.x, p.y, blit.opacity);
    }
    for (int32_t r = 0; r < Rubies(*page); ++r) {
        const RubyEntry& entry = page->ruby[r];
        const int32_t first = FirstCell(entry);
        if (entry.fade <= 0 || first < 0) continue;
        const FadeBlit blit = RubyFade(page->cells[first].fade, opacity);
        ForRubyChars(entry, [&](int32_t b, const char*, int32_t bytes) {
            TextPoint at = GetRubyCharPos(*page, r, b);
            at.x -= 1;
            at.y -= 1;
            const int32_t w = bytes == 2 ? kRubyBox : kRubyBox / 2;
            if (blit.kind == FADE_PLAIN)
                target->BitBlt(x + at.x, y + at.y, w, kRubyBox, glyphs, at.x, at.y, 2);
            else
                target->BitBltAlpha(x + at.x, y + at.y, w, kRubyBox, glyphs, at.x, at.y,
                                    blit.opacity);
        });
    }
    return 1;
}

int CMessageText::DrawHistory(const MessagePage& page, CDirectDrawSurface* surface, int32_t x,
                              int32_t y, int read, int clear) const {
    if (!HasSurface(surface)) return 0;
    (void)read;
    if (clear == 1) ClearGlyphSurface(surface);
    PrepareRenderer(m_pRenderer, m_Style, m_FaceName);
    const TextPoint offset{x - m_OriginX, y - m_OriginY};
    ForDrawnCells(
        *this, page, offset,
        [&](const GlyphCell& cell, TextPoint p) {
            if (m_pRenderer) m_pRenderer->SetPos(p.x, p.y);
            if (cell.type == GLYPH_ICON)
                DrawIcon(cell, surface, p, kHistorySize);
            else
                DrawPlainString(surface, CellString(cell).text, p.x, p.y, kHistorySize);
        },
        [&](int32_t r) {
            if (m_pRenderer) m_pRenderer->SetSize(kRubyBand, kRubyBand);
            ForRubyChars(page.ruby[r], [&](int32_t b, const char* character, int32_t) {
                const TextPoint at = GetHistoryRubyCharPos(page, r, b);
                DrawPlainString(surface, character, at.x + offset.x, at.y + offset.y, kRubyBand);
            });
        });
    return 1;
}

int CMessageText::DrawOutlinedString(CDirectDrawSurface* surface, const char* text, int32_t x,
                                     int32_t y, int32_t size, int, int, int) const {
    if (!m_pOutline) return 1;
    m_pOutline->SetFaceName(m_FaceName);
    m_pOutline->SetTextColor(0, 0, 0);
    m_pOutline->SetEdgeColor(255, 255, 255);
    m_pOutline->DrawChar(surface, text, x, y, size);
    return 1;
}

int CMessageText::DrawPlainString(CDirectDrawSurface* surface, const char* text, int32_t x,
                                  int32_t y, int32_t size, int, int, int) const {
    if (!m_pRenderer) return 1;
    m_pRenderer->SetFaceName(m_FaceName);
    m_pRenderer->SetSize(size, size);
    m_pRenderer->SetStyle(m_Style);
    m_pRenderer->SetColor(0, 0, 0);
    m_pRenderer->SetPos(x, y);
    m_pRenderer->DrawString(surface, text);
    return 1;
}

int CMessageText::DrawColoredText(const char* text, CDirectDrawSurface* surface, int32_t x,
                                  int32_t y, int32_t size, int r, int g, int b) const {
    if (!HasSurface(surface)) return 0;
    if (!m_pRenderer || !text) return 1;
    m_pRenderer->SetStyle(m_Style);
    m_pRenderer->SetFaceName(m_FaceName);
    int64_t column = 0, row = 0;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            column = 0;
            row += size;
            i += 2;
            continue;
        }
        char character[3] = {text[i], 0, 0};
        size_t bytes = 1;
        if (IsSjisLeadByte(uint8_t(text[i])) && i + 1 < length) {
            character[1] = text[i + 1];
            bytes = 2;
        }
        m_pRenderer->SetColor(r, g, b);
        m_pRenderer->SetSize(size, size);
        if (m_Vertical == 1)
            m_pRenderer->SetPos(int(surface->GetWidth() - row - y - size), int(x + column));
        else
            m_pRenderer->SetPos(int(x + column), int(y + row));
        m_pRenderer->DrawString(surface, character);
        column += bytes == 2 ? size : size / 2;
        i += bytes;
    }
    return 1;
}
