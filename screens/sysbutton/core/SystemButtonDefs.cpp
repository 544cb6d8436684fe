/*
 * Turns the button table's text into picture names and button records, and answers where a button
 * lies, whether it shows and which one is under a point. Parse splits the text into lines and
 * checks its structure before it hands each block to ParseButton. A faulty button keeps its place
 * in the list, because parents are named by number and a gap would shift them; m_Refused marks it
 * and IsExcluded makes the hit test pass over it. Visibility and position look one parent up and
 * no further.
 */
#include "screens/sysbutton/core/SystemButtonDefs.h"

#include <cstdlib>
#include <cstring>

#include "engine/app/core/DataReport.h"
#include "game/app/core/AppUtil.h"
#include "game/lists/core/SjisCut.h"

namespace {

const char* const kSource = "system1.lib";
const char* const kPicturesEnd = "□画像定義終了";
const char* const kButtonsEnd = "□定義終了";
const char* const kTextTooManyTopLevel = "[×]システムボタンの最上位ボタンが多すぎます";
const char* const kTextBadParent = "[×]システムボタンの親ボタンがありません";
// The headings between the picture list and the first button block.
constexpr int kHeadingLines = 9;
constexpr int kBlockLines = 1 + SYSBTN_STATES;

bool StartsWith(const std::string& line, const char* marker) {
    return line.compare(0, std::strlen(marker), marker) == 0;
}

// Fields count from 0, so field 1 follows the first comma. One that cannot be read comes back
// empty, which matches no marker and leaves the caller's default.
std::string Field(const CCsvReader& csv, const std::string& line, int n) {
    char field[CCsvReader::kWorkSize];
    if (!csv.GetField(line.c_str(), uint32_t(line.size()) + 1, field, sizeof field, ",", n))
        return std::string();
    return field;
}

int IntField(const CCsvReader& csv, const std::string& line, int n) {
    int v = 0;
    return csv.GetFieldInt(line.c_str(), uint32_t(line.size()) + 1, &v, ",", n) ? v : 0;
}

}  // namespace

void CSystemButtonDefs::Clear() {
    m_Pictures.clear();
    m_Buttons.clear();
    m_TopLevel.clear();
    m_Refused.clear();
}

int CSystemButtonDefs::Parse(const char* text, uint32_t length) {
    Clear();
    if (!text || length == 0) return 0;
    // All lines first: the end markers must both be there before anything is kept.
    std::vector<std::string> lines;
    char line[CCsvReader::kWorkSize];
    m_Csv.SetSource(kSource);
    for (uint32_t pos = 0; pos < length;) {
        // ReadLine returns how far to move on. The loop ends only if that is at least 1 for every
        // position before length.
        pos += m_Csv.ReadLine(text + pos, length, pos, line, sizeof line);
        lines.emplace_back(line);
    }
    // Reset already here because the checks below can return early.
    m_Csv.SetSource(nullptr);
    // The first two lines are passed over: they are neither pictures nor searched for the marker.
    size_t at = 2, picturesEnd = 0, blocks = 0;
    for (; at < lines.size() && !StartsWith(lines[at], kPicturesEnd); ++at) {}
    if (at >= lines.size()) return 0;
    picturesEnd = at;
    size_t first = picturesEnd + 1 + kHeadingLines;
    // The end marker is looked for only where a block would begin, so the blocks must follow each
    // other without extra lines.
    for (at = first; at < lines.size() && !StartsWith(lines[at], kButtonsEnd); at += kBlockLines) {
        if (at + kBlockLines > lines.size()) return 0;  // a cut block: no end marker in its place
        ++blocks;
    }
    // The text ended exactly after a whole block, with no marker behind it.
    if (at >= lines.size()) return 0;

    m_Csv.SetSource(kSource);
    for (size_t i = 2; i < picturesEnd; ++i) {
        // The text between the first and the second comma; "×" or nothing: no picture.
        std::string name = Field(m_Csv, lines[i], 1);
        m_Pictures.push_back(StartsWith(name, "×") ? std::string() : name);
    }
    // Sized in full before the first block is parsed, so that a button may name a parent that
    // comes later in the table.
    m_Buttons.assign(blocks, SystemButtonDef{});
    m_Refused.assign(blocks, 0);
    for (size_t b = 0; b < blocks; ++b) {
        const size_t h = first + b * kBlockLines;
        const char* states[SYSBTN_STATES];
        for (int s = 0; s < SYSBTN_STATES; ++s) states[s] = lines[h + 1 + s].c_str();
        ParseButton(lines[h].c_str(), states, int(b));
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

void CSystemButtonDefs::ParseButton(const char* header, const char* const states[SYSBTN_STATES],
                                    int number) {
    SystemButtonDef& d = m_Buttons[size_t(number)];
    const std::string head = header;
    // The defaults differ: without its mark a button is not clickable or draggable, but it is
    // visible unless the table says otherwise.
    d.clickable = StartsWith(Field(m_Csv, head, 1), "○") ? 1 : 0;
    const std::string command = Field(m_Csv, head, 2);
    CopySjisCut(d.command, sizeof d.command, command.c_str(), sizeof d.command - 1);
    d.draggable = StartsWith(Field(m_Csv, head, 3), "○") ? 1 : 0;
    const std::string parent = Field(m_Csv, head, 4);
    d.visible = StartsWith(Field(m_Csv, head, 5), "非表示") ? 0 : 1;
    for (int s = 0; s < SYSBTN_STATES; ++s) {
        const std::string l = states[s];
        SystemButtonState& st = d.state[s];
        st.picture = IntField(m_Csv, l, 1);
        st.x = IntField(m_Csv, l, 2);
        st.y = IntField(m_Csv, l, 3);
        st.sourceX = IntField(m_Csv, l, 4);
        st.sourceY = IntField(m_Csv, l, 5);
        st.width = IntField(m_Csv, l, 6);
        st.height = IntField(m_Csv, l, 7);
    }
    if (StartsWith(parent, "絶対")) {
        d.parent = -1;
        if (int(m_TopLevel.size()) < kMaxTopLevel) {
            // The place in this list is the group number SetGroupVisible takes, which is not the
            // button number.
            m_TopLevel.push_back(number);
        } else {
            // The top-level list has ten places.
            m_Refused[size_t(number)] = 1;
            ReportBadData(kTextTooManyTopLevel, kSource);
        }
        return;
    }
    // Text without leading digits gives 0, which makes button 0 the parent.
    const long p = std::strtol(parent.c_str(), nullptr, 10);
    if (p < 0 || p >= long(m_Buttons.size())) {
        d.parent = -1;
        m_Refused[size_t(number)] = 1;
        ReportBadData(kTextBadParent, kSource);
        return;
    }
    d.parent = int32_t(p);
}

// Changes one flag and the children follow through IsVisible. If the top-level buttons are 0, 7
// and 12, group 1 is button 7.
int CSystemButtonDefs::SetGroupVisible(int n, int value) {
    if (n < 0 || n >= TopLevelCount()) return 0;
    m_Buttons[size_t(m_TopLevel[size_t(n)])].visible = value;
    return 1;
}

int CSystemButtonDefs::IsGroupVisible(int n) const {
    if (n < 0 || n >= TopLevelCount()) return 0;
    return m_Buttons[size_t(m_TopLevel[size_t(n)])].visible;
}

int CSystemButtonDefs::IsVisible(int b) const {
    const SystemButtonDef* d = Button(b);
    if (!d) return 0;
    // A child's own visible flag is not consulted.
    const SystemButtonDef* owner = d->parent >= 0 ? Button(d->parent) : d;
    return owner && owner->visible ? 1 : 0;
}

int CSystemButtonDefs::IsExcluded(int b) const {
    const SystemButtonDef* d = Button(b);
    // The null test must come first, as it is also the range check for the index into m_Refused.
    if (!d || m_Refused[size_t(b)]) return 1;
    // A child of a refused button goes with it.
    if (d->parent >= 0 && m_Refused[size_t(d->parent)]) return 1;
    return b == kHiddenButton || d->parent == kHiddenButton;
}

// Both results are set on every path, to 0 for an unknown button or state. A child at 40 under a
// parent at 300 lands at 340, so moving the parent moves its children.
void CSystemButtonDefs::GetPosition(int b, int state, int* x, int* y) const {
    *x = *y = 0;
    const SystemButtonDef* d = Button(b);
    if (!d || state < 0 || state >= SYSBTN_STATES) return;
    *x = d->state[state].x;
    *y = d->state[state].y;
    if (const SystemButtonDef* p = d->parent >= 0 ? Button(d->parent) : nullptr) {
        *x += p->state[state].x;
        *y += p->state[state].y;
    }
}

int CSystemButtonDefs::HitTest(int x, int y) const {
    // Runs from the last button down because drawing runs upwards: where two overlap, the one
    // drawn on top is hit.
    for (int b = ButtonCount() - 1; b >= 0; --b) {
        if (IsExcluded(b) || !IsVisible(b) || !m_Buttons[size_t(b)].clickable) continue;
        int bx, by;
        GetPosition(b, SYSBTN_NORMAL, &bx, &by);
        const SystemButtonState& n = m_Buttons[size_t(b)].state[SYSBTN_NORMAL];
        if (IsPointInRect(x, y, bx, by, n.width, n.height)) return b;
    }
    return -1;
}
