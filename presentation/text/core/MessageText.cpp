/*
 * Appends Shift-JIS text, icons and ruby to a caller's page as cells, places the cells line by
 * line, and computes where cells and ruby characters are drawn. Appending decides the automatic
 * wraps from the page's running lineLength; the layout pass then moves brackets across breaks and
 * stores positions, line heights and line ends. The position queries combine those stored values
 * with the origin, alignment and area held in the object, so they need a laid-out page and the
 * settings of its window. A page must be cleared before its first use.
 */
#include "presentation/text/core/MessageText.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/app/core/StrLowerSjis.h"
#include "game/lists/core/SjisCut.h"

namespace {

// Characters that may not begin a line.
const uint16_t kNoLineStart[] = {
    0x818B, 0x8166, 0x8168, 0x81F1, 0x818C, 0x818D, 0x818E, 0x8141, 0x8142,
    0x8158, 0x8172, 0x8174, 0x8176, 0x8178, 0x817A, 0x816C, 0x814A, 0x814B,
    0x8154, 0x8155, 0x8145, 0x8152, 0x8153, 0x8149, 0x8193, 0x816A, 0x8148,
};
// Characters that may not end a line.
const uint16_t kNoLineEnd[] = {
    0x8165, 0x8167, 0x8171, 0x8173, 0x8175, 0x8177, 0x8179,
    0x816B, 0x8190, 0x8169, 0x816D, 0x816F, 0x8192, 0x818F,
};

template <size_t N>
bool IsInList(const char* text, const uint16_t (&list)[N]) {
    // A single-byte character never matches, and the byte after it is left unread. For a
    // double-byte one, the bytes 0x81 0x41 form the code 0x8141, the byte order the lists are
    // written in.
    uint8_t lead = uint8_t(text[0]);
    if (!IsSjisLeadByte(lead)) return false;
    uint16_t code = uint16_t(lead << 8 | uint8_t(text[1]));
    return std::find(list, list + N, code) != list + N;
}

// Zero-fills dest and copies as much of text as fits before its terminator without splitting a
// double-byte character.
void CopyCut(char* dest, size_t size, const char* text) {
    // The zeroing comes before the copy, so text must not lie inside dest: a setting copied onto
    // itself would come out empty.
    std::memset(dest, 0, size);
    if (!text || size == 0) return;
    CopySjisCut(dest, uint32_t(size), text, uint32_t(size - 1));
}

// The cell count of a page as a bound for its arrays (a page read from a file may hold anything).
int32_t CellsOf(const MessagePage& page) {
    // A stored count of -5 gives 0 and one of 1000 gives 400.
    return std::clamp<int32_t>(page.cellCount, 0, MessagePage::kMaxCells);
}

int32_t RubyOf(const MessagePage& page) {
    return std::clamp<int32_t>(page.rubyCount, 0, MessagePage::kMaxRuby);
}

bool IsLine(int32_t line) { return line >= 0 && line < MessagePage::kMaxLines; }

// The stored height of a line; lines past the page's records have none.
int32_t LineHeight(const MessagePage& page, int32_t line) {
    return IsLine(line) ? page.lineHeights[line] : 0;
}

void StartCell(GlyphCell& cell, int32_t size, uint8_t r, uint8_t g, uint8_t b) {
    std::memset(&cell, 0, sizeof cell);
    cell.size = size;
    cell.red = r;
    cell.green = g;
    cell.blue = b;
}

// The byte count without a lead byte that ends the text alone: it stands for no character and
// would make the reader take a byte beyond the text. Stepping follows AppendCells.
uint32_t WithoutHalfCharacter(const char* text, uint32_t count) {
    uint32_t pos = 0;
    while (pos < count) {
        uint8_t c = uint8_t(text[pos]);
        if (IsSjisLeadByte(c)) {
            // A 5-byte text whose fifth byte starts a double-byte character gives 4.
            if (pos + 1 >= count) return pos;
            pos += 2;
        } else {
            // A carriage return counts for two bytes even as the last byte, so pos may pass count
            // by one; the loop tests therefore compare by order, not for equality.
            pos += c == '\r' ? 2 : 1;
        }
    }
    return count;
}

}  // namespace

CMessageText::CMessageText() = default;

int CMessageText::SetColor(uint8_t r, uint8_t g, uint8_t b) {
    m_Color[0] = r;
    m_Color[1] = g;
    m_Color[2] = b;
    return 1;
}

int CMessageText::SetFontSize(int32_t size) {
    m_FontSize = size;
    return 1;
}

int CMessageText::SetOrigin(int32_t x, int32_t y) {
    m_OriginX = x;
    m_OriginY = y;
    return 1;
}

int CMessageText::SetAlign(int32_t alignment) {
    m_Align = alignment;
    return 1;
}

int CMessageText::SetAlignArea(int32_t alignment, int32_t width, int32_t height) {
    m_Align = alignment;
    m_AreaWidth = width;
    m_AreaHeight = height;
    return 1;
}

int CMessageText::SetFaceName(const char* face) {
    CopyCut(m_FaceName, sizeof m_FaceName, face);
    return 1;
}

int CMessageText::SetVertical(int32_t flag) {
    m_Vertical = flag;
    // Only a flag of exactly 1 turns the writing here, while SelectFontByIndex takes any nonzero
    // flag as vertical.
    if (m_pFaces) m_pFaces->SetEscapement(flag == 1 ? 270 : 0);
    return 1;
}

int CMessageText::SelectFont(const char* face) {
    // The index is looked up in the horizontal list but may be used in the vertical one, so the
    // same face must have the same index in both.
    return SelectFontByIndex(FindFontIndex(face), m_Vertical);
}

int32_t CMessageText::FindFontIndex(const char* face) const {
    if (!m_pFaces) return 0;
    int32_t count = m_pFaces->GetFaceCount(0);
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(m_pFaces->GetFaceName(0, i), face) == 0) return i;
    // 0 means the first face as well as no match, so SelectFont falls back to the first face for
    // an unknown name.
    return 0;
}

int CMessageText::SelectFontByIndex(int32_t index, int32_t vertical) {
    if (!m_pFaces) return 1;
    int list = vertical ? 1 : 0;
    // An index outside the list keeps the present face name.
    if (index >= 0 && index < m_pFaces->GetFaceCount(list))
        SetFaceName(m_pFaces->GetFaceName(list, index));
    return 1;
}

int CMessageText::LoadSettingColors(const uint8_t textColor[3], const uint8_t readColor[3]) {
    // The array parameters are really pointers, so the sizes are taken from the members; each
    // source must hold three bytes.
    std::memcpy(m_Color, textColor, sizeof m_Color);
    std::memcpy(m_ReadColor, readColor, sizeof m_ReadColor);
    return 1;
}

int CMessageText::ClearPage(MessagePage* page) const {
    // LayoutWith writes a line end only where it meets a break and never resets the others, so the
    // zeros set here are what marks a line as unended.
    std::memset(page, 0, sizeof *page);
    return 1;
}

int CMessageText::AppendText(MessagePage* page, const char* text, uint32_t count) const {
    return AppendCells(page, text, count, m_FontSize, m_Color[0], m_Color[1], m_Color[2]);
}

int CMessageText::AppendCells(MessagePage* page, const char* text, uint32_t count, int32_t size,
                              uint8_t r, uint8_t g, uint8_t b) const {
    // With the half character gone, the loop below can read the byte after a lead byte without a
    // bound check of its own.
    count = WithoutHalfCharacter(text, count);
    int32_t i = CellsOf(*page);
    auto full = [&] {
        // The loop stores the count only with the last character, so a page that fills up earlier
        // has to store it here.
        page->cellCount = MessagePage::kMaxCells;
        Layout(page);
        return 0;
    };
    for (uint32_t pos = 0; pos < count;) {
        if (i >= MessagePage::kMaxCells) return full();
        StartCell(page->cells[i], size, r, g, b);
        bool afterWrap = false;
        // The wrap is decided before a character is placed: after 27 wide characters lineLength is
        // 27.0 and the next character gets a break in front of it. A character that may not begin
        // a line is still added, giving 28.0, and the wrap waits for the one after it. A carriage
        // return is in no list, so it can trigger the wrap too.
        if (float(kLineWidth) <= page->lineLength && !IsInList(text + pos, kNoLineStart)) {
            page->cells[i].type = GLYPH_BREAK;
            page->lineLength = 0.0f;
            if (++i >= MessagePage::kMaxCells) return full();
            // The break has used up the cell prepared above and keeps its size, which counts
            // towards the line's height; the character needs a fresh cell.
            StartCell(page->cells[i], size, r, g, b);
            afterWrap = true;
        }
        GlyphCell& cell = page->cells[i];
        if (IsSjisLeadByte(uint8_t(text[pos]))) {
            cell.type = GLYPH_WIDE;
            std::memcpy(cell.text, text + pos, 2);
            page->lineLength += 1.0f;
            pos += 2;
        } else if (text[pos] == '\r') {
            // The pair's second byte is stepped over unread.
            if (afterWrap) {
                // The text's own break right after a wrap would leave an empty line.
                cell.type = GLYPH_SWALLOWED;
                page->lineLength -= 2.0f;
            } else {
                cell.type = GLYPH_BREAK;
                cell.text[0] = '\r';
                cell.text[1] = '\n';
                page->lineLength = 0.0f;
            }
            pos += 2;
        } else {
            cell.type = GLYPH_NARROW;
            cell.text[0] = text[pos];
            page->lineLength += 0.5f;
            pos += 1;
        }
        // Until the last character is placed, the new cells lie beyond the page's count.
        if (pos >= count) page->cellCount = i + 1;
        ++i;
    }
    Layout(page);
    return 1;
}

int CMessageText::AppendRubyText(MessagePage* page, const char* base, uint32_t count,
                                 const char* ruby, uint32_t rubyLength) const {
    // Taken before the append, this is the index that the first new cell will get.
    int32_t first = CellsOf(*page);
    if (!AppendText(page, base, count)) return 0;
    // The range is inclusive, hence the - 1. Ruby is added only when the whole base text found
    // room.
    return AddRuby(page, ruby, first, page->cellCount - 1);
}

int CMessageText::AddRuby(MessagePage* page, const char* text, int32_t first, int32_t last) const {
    int32_t n = RubyOf(*page);
    if (n >= MessagePage::kMaxRuby) return 0;
    RubyEntry& entry = page->ruby[n];
    entry.active = 1;
    entry.first = first;
    entry.last = last;
    // A longer ruby text is cut to its record.
    CopyCut(entry.text, sizeof entry.text, text);
    // The position in the record is filled by the next layout. GetRubyPos works from the base cell
    // instead, so it does not depend on that copy.
    page->rubyCount = n + 1;
    return 1;
}

int CMessageText::AppendIcon(MessagePage* page, const char* name, uint32_t nameLength) const {
    int32_t i = CellsOf(*page);
    if (i >= MessagePage::kMaxCells) return 0;
    GlyphCell& cell = page->cells[i];
    StartCell(cell, m_FontSize, m_Color[0], m_Color[1], m_Color[2]);
    cell.type = GLYPH_ICON;
    // An unknown name stores -1, yet the cell is added and takes its room in the line.
    cell.icon = FindIcon(name);
    // lineLength stays as it is, so an icon does not bring the automatic wrap any nearer.
    page->cellCount = i + 1;
    Layout(page);
    return 1;
}

int CMessageText::SetMarkStart(MessagePage* page, int32_t mark, int32_t start) const {
    MessageMark* m = GetMark(page, mark);
    if (!m) return 0;
    // With -1 the mark starts at the next cell to be appended. Starting at count 5, adding three
    // cells and ending with -1 gives start 5 and end 8, so the end is exclusive.
    m->start = start == -1 ? page->cellCount : start;
    m->active = 1;
    return 1;
}

int CMessageText::SetMarkEnd(MessagePage* page, int32_t mark, int32_t end) const {
    MessageMark* m = GetMark(page, mark);
    if (!m) return 0;
    m->end = end == -1 ? page->cellCount : end;
    return 1;
}

int CMessageText::SetMarkText(MessagePage* page, int32_t mark, const char* text) const {
    MessageMark* m = GetMark(page, mark);
    if (!m) return 0;
    CopyCut(m->text, sizeof m->text, text);
    return 1;
}

MessageMark* CMessageText::GetMark(MessagePage* page, int32_t mark) const {
    if (mark < 0 || mark >= MessagePage::kMaxMarks) return nullptr;
    return &page->marks[mark];
}

int CMessageText::Layout(MessagePage* page) const {
    LayoutWith(page, false);
    return 1;
}

int CMessageText::Relayout(MessagePage* page, int32_t size) const {
    // Runs over the whole array, not just the counted cells; size 0 tells an unused cell. Breaks
    // stay where the append put them, so a new size does not wrap the text again.
    for (GlyphCell& cell : page->cells)
        if (cell.size != 0) cell.size = size;
    LayoutWith(page, true);
    return 1;
}

// Places the cells in one pass: x runs along the line, top is the sum of the heights of the
// finished lines, and a line's height is known only when its break is reached. Ruby bands are not
// part of top; GetCellOrigin adds them.
void CMessageText::LayoutWith(MessagePage* page, bool backlog) const {
    // Running values are wide so that sizes read from a file cannot overflow them.
    int64_t top = 0, x = 0, height = 0;
    int32_t line = 0;
    int32_t n = CellsOf(*page);
    GlyphCell* cells = page->cells;
    for (int32_t k = 0; k < n; ++k) {
        cells[k].y = int32_t(top);
        cells[k].x = int32_t(x);
        cells[k].line = line;
        // Outside the backlog the height changes only when a larger cell comes: size 20 gives 23,
        // a 22 after it leaves 23, and a 24 makes it 27. The backlog takes the plain maximum.
        int64_t size = cells[k].size;
        if (backlog)
            height = std::max(height, size);
        else if (height < size)
            height = size + 3;
        int64_t advance = cells[k].type == GLYPH_NARROW ? size / 2 : size;
        if (cells[k].type == GLYPH_SWALLOWED) continue;
        // An opening bracket before a break goes to the start of the next line.
        // The break takes the place it moves to, so that a second layout finds the page as is.
        if (cells[k].type == GLYPH_WIDE && IsInList(cells[k].text, kNoLineEnd) && k + 1 < n &&
            cells[k + 1].type == GLYPH_BREAK) {
            // The break now stands at k and ends the line in this same turn, while the bracket is
            // placed by the next turn at x 0. The two character lists share no code, so the test
            // below does not swap the pair back.
            std::swap(cells[k], cells[k + 1]);
            cells[k].x = int32_t(x);
            cells[k].y = int32_t(top);
            cells[k].line = line;
        }
        // A closing character after a break hangs at the end of the line before it.
        if (cells[k].type == GLYPH_BREAK && k + 1 < n && IsInList(cells[k + 1].text, kNoLineStart)) {
            // The break is now at k + 1 and is met on the next turn, so a run of several closing
            // characters is drawn back one by one.
            std::swap(cells[k], cells[k + 1]);
            cells[k].x = int32_t(x);
            cells[k].y = int32_t(top);
            cells[k].line = line;
        }
        if (cells[k].type == GLYPH_BREAK) {
            // Lines past the page's records are still placed, with no height or end kept.
            if (IsLine(line)) {
                page->lineHeights[line] = int32_t(height);
                page->lineEnds[line] = k + 1;
            }
            ++line;
            top += height;
            x = 0;
            height = 0;
        } else {
            // One pixel separates neighbouring cells: at size 20 a wide cell moves x by 21 and a
            // narrow one by 11.
            x += advance + 1;
        }
    }
    // The last line has no break to store its height, so it is stored here; its line end stays
    // untouched.
    if (IsLine(line)) page->lineHeights[line] = int32_t(height);
    for (int32_t r = 0; r < RubyOf(*page); ++r) {
        RubyEntry& entry = page->ruby[r];
        // The index may come from a file and is checked before it is used on the cells.
        if (entry.first < 0 || entry.first >= MessagePage::kMaxCells) continue;
        entry.x = cells[entry.first].x;
        entry.y = cells[entry.first].y;
    }
}

int32_t CMessageText::GetLineWidth(const MessagePage& page, int32_t first, int32_t end) const {
    // Both bounds may come from stored line ends or ruby records, so they are clamped to the
    // array; an end at or before first gives 0.
    first = std::clamp<int32_t>(first, 0, MessagePage::kMaxCells);
    end = std::clamp<int32_t>(end, 0, MessagePage::kMaxCells);
    int64_t width = 0;
    for (int32_t k = first; k < end; ++k) {
        const GlyphCell& cell = page.cells[k];
        // A swallowed break takes no room in the layout, so it adds none to the width either.
        if (cell.type == GLYPH_BREAK || cell.type == GLYPH_SWALLOWED) continue;
        // Only the cells' own widths are summed, without the pixel that the layout puts between
        // them.
        width += cell.type == GLYPH_NARROW ? cell.size / 2 : cell.size;
    }
    return int32_t(width);
}

int32_t CMessageText::GetLineOffset(const MessagePage& page, int32_t line) const {
    int32_t width = 0;
    if (IsLine(line)) {
        int32_t first = line == 0 ? 0 : page.lineEnds[line - 1];
        // An unended line runs to the last cell of the page.
        int32_t end = page.lineEnds[line] ? page.lineEnds[line] : page.cellCount;
        width = GetLineWidth(page, first, end);
    }
    // Vertical lines run down the area, so its height is the room they have. In a width of 800 a
    // line of 400 gets offset 200 when centred (1) and 400 when set to the far end (2); a line
    // longer than the area gets a negative offset.
    int64_t free = int64_t(page.vertical == 1 ? m_AreaHeight : m_AreaWidth) - width;
    if (m_Align == 1) return int32_t(free / 2);
    if (m_Align == 2) return int32_t(free);
    return 0;
}

CMessageText::CellOrigin CMessageText::GetCellOrigin(const MessagePage& page, int32_t k) const {
    if (k < 0 || k >= MessagePage::kMaxCells) return {0, 0, 0};
    const GlyphCell& cell = page.cells[k];
    int64_t band = kExtraSpacing + kRubyBand;
    int64_t x = int64_t(m_OriginX) + GetLineOffset(page, cell.line) + cell.x;
    int64_t y = int64_t(m_OriginY) + (int64_t(cell.line) + 1) * band + cell.y;
    return {int32_t(x), int32_t(y), LineHeight(page, cell.line)};
}

TextPoint CMessageText::GetCellPos(const MessagePage& page, int32_t k) const {
    CellOrigin o = GetCellOrigin(page, k);
    if (k < 0 || k >= MessagePage::kMaxCells) return {0, 0};
    if (page.vertical == 1) return {int32_t(int64_t(m_AreaWidth) - o.y - o.height), o.x};
    return {o.x, int32_t(int64_t(o.y) + o.height - page.cells[k].size)};
}

TextPoint CMessageText::GetRubyPos(const MessagePage& page, int32_t r, int32_t byteOffset,
                                   int32_t pitch, int32_t raise) const {
    if (r < 0 || r >= RubyOf(page)) return {0, 0};
    const RubyEntry& entry = page.ruby[r];
    CellOrigin o = GetCellOrigin(page, entry.first);
    TextPoint p = GetCellPos(page, entry.first);
    // GetLineWidth takes an exclusive end, hence last + 1; the sum is made in 64 bits so that a
    // huge stored index cannot overflow.
    int64_t w = GetLineWidth(page, entry.first, int32_t(std::min<int64_t>(
                                                    int64_t(entry.last) + 1, MessagePage::kMaxCells)));
    int64_t n = int64_t(strnlen(entry.text, sizeof entry.text));
    // Centres the ruby over its base, counting 5 pixels for each ruby byte. Two wide cells of size
    // 20 give w = 40, and 4 ruby bytes start at 20 - 10 = 10; with pitch 8 the character at byte 2
    // is at 26.
    int64_t along = w / 2 + int64_t(pitch) * byteOffset - (5 * n) / 2;
    // In vertical writing the ruby stands to the right of its line, otherwise in the band above
    // it.
    if (page.vertical == 1) return {int32_t(int64_t(p.x) + o.height), int32_t(p.y + along)};
    return {int32_t(p.x + along), int32_t(int64_t(o.y) - kRubyBand + raise)};
}

TextPoint CMessageText::GetRubyCharPos(const MessagePage& page, int32_t ruby,
                                       int32_t byteOffset) const {
    return GetRubyPos(page, ruby, byteOffset, 8, 2);
}

TextPoint CMessageText::GetHistoryRubyCharPos(const MessagePage& page, int32_t ruby,
                                              int32_t byteOffset) const {
    return GetRubyPos(page, ruby, byteOffset, 5, 0);
}

int CMessageText::SetFadeStep(MessagePage* page, int32_t cell, int32_t step) const {
    if (cell < 0 || cell >= CellsOf(*page)) return 0;
    page->cells[cell].fade = step;
    // Ruby fades with its first base cell alone; the other base cells do not affect it.
    for (int32_t r = 0; r < RubyOf(*page); ++r)
        if (page->ruby[r].first == cell) page->ruby[r].fade = step;
    return 1;
}

int CMessageText::ShowAll(MessagePage* page) const {
    int32_t n = CellsOf(*page);
    for (int32_t k = 0; k < n; ++k) SetFadeStep(page, k, 10);
    // The steps are set in either case; the result only tells whether the reveal count changed, so
    // a second call returns 0.
    if (page->revealCount == n) return 0;
    page->revealCount = n;
    return 1;
}

int CMessageText::IsAllShown(const MessagePage& page) const {
    int32_t n = CellsOf(page);
    for (int32_t k = 0; k < n; ++k)
        if (page.cells[k].fade < 10) return 0;
    // An empty page counts as shown.
    return 1;
}

int CMessageText::ParseIconList(const char* data, uint32_t length) {
    // The old list is dropped before the input is looked at, so a failed read cannot leave stale
    // entries.
    m_IconCount = 0;
    std::memset(m_Icons, 0, sizeof m_Icons);
    if (!data || length == 0) return 1;
    m_Csv.SetSource(kIconListName);
    uint32_t pos = m_Csv.SkipLine(data, length, "\n");
    char line[kNameSize];
    while (pos < length) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        // The first empty line ends the list, as does a full table; later lines are ignored.
        if (!line[0] || m_IconCount >= kMaxIcons) break;
        // Entries keep the order of the file, and icon cells store this index, so reordering the
        // list changes which picture an existing page shows.
        IconEntry& entry = m_Icons[m_IconCount++];
        m_Csv.GetField(line, sizeof line, entry.name, sizeof entry.name, ",", 0);
        m_Csv.GetField(line, sizeof line, entry.file, sizeof entry.file, ",", 1);
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

int32_t CMessageText::FindIcon(const char* name) const {
    // Names are compared exactly, case included, and the first of two equal names wins.
    for (int32_t i = 0; i < m_IconCount; ++i)
        if (std::strcmp(m_Icons[i].name, name) == 0) return i;
    return -1;
}

int CMessageText::GetIconFile(int32_t index, char* buffer, uint32_t size) const {
    // The -1 of an unknown icon ends here too, so a cell with it yields an empty file name.
    if (index < 0 || index >= m_IconCount) {
        if (size) std::memset(buffer, 0, size);
        return 0;
    }
    CopyCut(buffer, size, m_Icons[index].file);
    return 1;
}
