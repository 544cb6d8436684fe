#include "game/script/core/ScriptParser.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/app/core/DataReport.h"
#include "engine/app/core/StrLowerSjis.h"
#include "game/script/core/ScriptSource.h"
#include "game/lists/core/SjisCut.h"

const char* const CScriptParser::kTextOverflow = "スクリプトサイズオーバーフロー!!";

namespace {

void OverflowToReport(const char* caption) {
    ReportBadData(CScriptParser::kTextOverflow, caption);
}

CScriptParser::OverflowFn s_Overflow = &OverflowToReport;

bool IsLead(const uint8_t* t, int32_t i) { return IsSjisLeadByte(t[i]); }

bool At2(const uint8_t* t, int32_t len, int32_t i, char a, char b) {
    return i + 1 < len && t[i] == uint8_t(a) && t[i + 1] == uint8_t(b);
}

// Just past the "*/" that closes a comment whose body starts at i; len when it is never closed.
int32_t SkipBlockComment(const uint8_t* t, int32_t len, int32_t i) {
    while (i < len) {
        if (At2(t, len, i, '*', '/')) return i + 2;
        i += IsLead(t, i) ? 2 : 1;
    }
    return len;
}

// Just past the CR LF pair that ends a line comment; len when there is none.
int32_t SkipThroughCrLf(const uint8_t* t, int32_t len, int32_t i) {
    while (i < len) {
        if (At2(t, len, i, '\r', '\n')) return i + 2;
        ++i;
    }
    return len;
}

// The next open bracket from i outside comments, or -1. One pass of the loop looks at "/*", then
// at "//", then at the byte it stands on, so a comment that directly follows another is not seen
// as one.
int32_t FindOpen(const uint8_t* t, int32_t len, int32_t i, char open) {
    while (i < len) {
        if (At2(t, len, i, '/', '*')) i = SkipBlockComment(t, len, i + 2);
        if (At2(t, len, i, '/', '/')) i = SkipThroughCrLf(t, len, i + 2);
        if (i >= len) break;
        if (IsLead(t, i)) {
            i += 2;
        } else if (t[i] == uint8_t(open)) {
            return i;
        } else if (t[i] == 0) {
            break;
        } else {
            ++i;
        }
    }
    return -1;
}

// Copies the bracketed span from start (its open bracket) to the first close bracket outside
// parentheses into out (at most max bytes, cut at a character; the scan goes on to the close).
// Returns the position just past the close bracket, or len when it is never closed (*closed false).
int32_t CopyBracketed(const uint8_t* t, int32_t len, int32_t start, char close, char* out,
                      uint32_t max, bool* closed) {
    bool paren = false;
    uint32_t n = 0;
    int32_t i = start;
    *closed = false;
    while (i < len) {
        uint8_t c = t[i];
        int32_t w = IsLead(t, i) && i + 1 < len ? 2 : 1;
        if (n + uint32_t(w) <= max) {
            std::memcpy(out + n, t + i, size_t(w));
            n += uint32_t(w);
        } else {
            max = n;  // cut: nothing more is copied, not even a shorter character
        }
        i += w;
        if (w == 1) {
            if (c == '(') {
                paren = true;
            } else if (c == ')') {
                paren = false;
            } else if (c == uint8_t(close) && !paren) {
                *closed = true;
                break;
            }
        }
    }
    out[n] = '\0';
    return i;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// The width of the blank at s (full-width space, CR LF, space, tab), 0 when s is no blank.
int BlankWidth(const char* s) {
    if (uint8_t(s[0]) == 0x81 && uint8_t(s[1]) == 0x40) return 2;
    if (s[0] == '\r' && s[1] == '\n') return 2;
    return IsBlankByte(s[0]) ? 1 : 0;
}

int CharWidth(const char* s) { return IsSjisLeadByte(uint8_t(s[0])) && s[1] ? 2 : 1; }

// The name of a tag and where its arguments start.
struct TagHead {
    uint32_t argStart;
    bool noArgs;  // the name was ended by ">" (or by the end of a cut tag)
};

TagHead ParseHead(const char* unit, char* name, uint32_t nameSize) {
    uint32_t i = unit[0] == '<' ? 1 : 0, n = 0;
    while (unit[i] == ' ' || unit[i] == '\t' || (unit[i] == '\r' && unit[i + 1] == '\n'))
        i += unit[i] == '\r' ? 2 : 1;
    bool taken = false;
    TagHead head{i, true};
    while (unit[i]) {
        if (IsSjisLeadByte(uint8_t(unit[i]))) {
            i += CharWidth(unit + i);  // dropped: neither part of the name nor its end
            continue;
        }
        if (unit[i] == '>') break;
        bool blank = IsBlankByte(unit[i]) || (unit[i] == '\r' && unit[i + 1] == '\n');
        if (blank && taken) {
            head.argStart = i + (unit[i] == '\r' ? 2 : 1);
            head.noArgs = false;
            break;
        }
        if (!blank) {
            taken = true;
            if (name && n + 1 < nameSize) name[n++] = unit[i];
        }
        i += unit[i] == '\r' && unit[i + 1] == '\n' ? 2 : 1;
    }
    if (name && nameSize) name[n] = '\0';
    if (head.noArgs) head.argStart = i;
    return head;
}

// Walks the argument list from its start; calls take(c) for every byte of argument n and stops at
// the closing ">". Returns the argument count.
template <class Take>
int WalkArgs(const char* unit, uint32_t i, int n, Take take) {
    bool paren = false;
    int index = 0;
    while (unit[i]) {
        if (unit[i] == '/' && unit[i + 1] == '*') {
            i += 2;
            while (unit[i] && !(unit[i] == '*' && unit[i + 1] == '/')) i += CharWidth(unit + i);
            if (unit[i]) i += 2;
            continue;
        }
        if (unit[i] == '/' && unit[i + 1] == '/') {
            i += 2;
            while (unit[i] && !(unit[i] == '\r' && unit[i + 1] == '\n')) ++i;
            if (unit[i]) i += 2;
            continue;
        }
        int w = CharWidth(unit + i);
        if (w == 1) {
            char c = unit[i];
            if (c == '>' && !paren) break;
            if (c == ',') {
                ++index;
                ++i;
                continue;
            }
            if (c == '(') paren = true;
            if (c == ')') paren = false;
        }
        if (index == n)
            for (int k = 0; k < w; ++k) take(unit[i + uint32_t(k)]);
        i += uint32_t(w);
    }
    return index + 1;
}

}  // namespace

void CScriptParser::SetOverflowHandler(OverflowFn fn) { s_Overflow = fn ? fn : &OverflowToReport; }

CScriptParser::CScriptParser() : m_Work(kUnitSize, 0) {}

CScriptParser::~CScriptParser() = default;

void CScriptParser::SetCaption(const char* name) {
    CopySjisCut(m_Caption, sizeof m_Caption, name ? name : "", sizeof m_Caption - 1);
}

int32_t CScriptParser::ReadNext(const char* text, int32_t length, int32_t position, char* unit,
                                uint32_t unitSize, int keepLeadingBreaks) {
    std::memset(unit, 0, unitSize);
    std::fill(m_Work.begin(), m_Work.end(), 0);
    const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
    if (length < 0) length = 0;
    char tag[kMaxTag + 1];
    // A read position from a save file is outside data as well.
    BracketSpan span = ScanBracket(text, length, position, '<', '>', tag, sizeof tag);
    if (span.start < 0) return length + 1;
    const int32_t tagStart = span.start, tagEnd = span.end;

    char* work = m_Work.data();
    uint32_t count = 0;
    bool overflow = false;
    int32_t i = position;
    auto append = [&](uint8_t c, uint32_t limit) {
        if (count < limit) {
            work[count++] = char(c);
        } else {
            overflow = true;
        }
    };
    while (i < tagStart && !overflow) {
        uint8_t c = t[i];
        if (IsLead(t, i) && i + 1 < tagStart) {
            if (count < kMaxText - 1) {
                work[count++] = char(c);
                work[count++] = char(t[i + 1]);
            } else {
                overflow = true;
            }
            i += 2;
            continue;
        }
        bool skipped = true;
        if (c == '[') {
            ++i;
            while (i < tagStart && t[i] != ']') i += IsLead(t, i) ? 2 : 1;
            if (i < tagStart) ++i;
        } else if (At2(t, tagStart, i, '/', '/')) {
            while (i < tagStart && t[i] != '\r' && t[i] != '\n') ++i;
        } else if (At2(t, tagStart, i, '/', '*')) {
            i += 2;
            while (i < tagStart && !At2(t, tagStart, i, '*', '/')) i += IsLead(t, i) ? 2 : 1;
            i = i < tagStart ? i + 2 : tagStart;
        } else {
            skipped = false;
        }
        if (skipped) {
            // The byte after a skipped label or comment is taken as it is.
            if (i >= tagStart) break;
            append(t[i++], kMaxText);
            continue;
        }
        if (c == '\r' || c == '\n') {
            if ((count > 0 || keepLeadingBreaks == 1) && count < kMaxText) work[count++] = char(c);
            ++i;
            continue;
        }
        append(c, kMaxText);
        ++i;
    }
    if (overflow) s_Overflow(m_Caption);

    const char* src = count > 0 ? work : tag;
    uint32_t len = count > 0 ? count : uint32_t(std::strlen(tag));
    if (unitSize) std::memcpy(unit, src, len < unitSize ? len : unitSize - 1);
    return count > 0 ? tagStart : tagEnd;
}

int CScriptParser::IsText(const char* unit) { return unit[0] != '<' ? 1 : 0; }

int CScriptParser::GetTagName(const char* unit, char* name, uint32_t nameSize) {
    TagHead head = ParseHead(unit, name, nameSize);
    return head.noArgs ? 0 : WalkArgs(unit, head.argStart, -1, [](char) {});
}

int CScriptParser::CountArgs(const char* unit) { return GetTagName(unit, nullptr, 0); }

int CScriptParser::GetArg(const char* unit, int n, char* out, uint32_t outSize) {
    TagHead head = ParseHead(unit, nullptr, 0);
    if (head.noArgs || n < 0) return 0;
    char arg[kUnitSize];
    uint32_t len = 0;
    int count = WalkArgs(unit, head.argStart, n, [&](char c) {
        if (len + 1 < sizeof arg) arg[len++] = c;
    });
    if (n >= count) return 0;
    arg[len] = '\0';
    const char* s = arg;
    while (int w = BlankWidth(s)) s += w;
    // The end is found at character boundaries, so that a trail byte 0x40 is never a blank.
    const char* end = s;
    for (const char* p = s; *p;) {
        int w = BlankWidth(p);
        if (w) {
            p += w;
        } else {
            p += CharWidth(p);
            end = p;
        }
    }
    if (outSize) {
        std::memset(out, 0, outSize);
        uint32_t keep = SjisPrefixLength(s, uint32_t(end - s), outSize - 1);
        std::memcpy(out, s, keep);
    }
    return 1;
}

int CScriptParser::GetArgs(const char* unit, char (*args)[kNameSize], int maxArgs) {
    int n = GetTagName(unit, nullptr, 0);
    for (int i = 0; i < maxArgs; ++i) {
        if (i < n) {
            GetArg(unit, i, args[i], kNameSize);
        } else {
            std::memset(args[i], 0, kNameSize);
        }
    }
    return n;
}

int CScriptParser::EqualsNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? char(*a + 32) : *a;
        char y = *b >= 'A' && *b <= 'Z' ? char(*b + 32) : *b;
        if (x != y) return 0;
        if (!x) return 1;
    }
}

int CScriptParser::SplitSpeaker(const char* unit, char* name, uint32_t nameSize, char* text,
                                uint32_t textSize) {
    // "【" and "】" in code page 932, so that the bytes stay the same in every build.
    static const char kOpen[] = "\x81\x79";
    static const char kClose[] = "\x81\x7A";
    if (std::strncmp(unit, kOpen, 2) != 0) return 0;
    const char* p = unit + 2;
    const char* nameStart = p;
    while (*p && std::strncmp(p, kClose, 2) != 0) p += CharWidth(p);
    std::string nameText(nameStart, size_t(p - nameStart));
    CopySjisCut(name, nameSize, nameText.c_str(), nameSize ? nameSize - 1 : 0);
    if (*p) p += 2;
    if (*p == '\r') ++p;
    if (*p == '\n') ++p;
    CopySjisCut(text, textSize, p, textSize ? textSize - 1 : 0);
    return 1;
}

int CScriptParser::LoadScript(const char* name, ScriptRecord* record) {
    record->text.clear();
    // A failed read leaves an empty script, never the old one.
    if (!m_pSource || !m_pSource->ReadScript(name, &record->text)) {
        record->text.clear();
        return 0;
    }
    return 1;
}

CScriptParser::BracketSpan CScriptParser::ScanBracket(const char* text, int32_t length,
                                                      int32_t position, char open, char close,
                                                      char* out, uint32_t outSize) {
    const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
    BracketSpan span{-1, length, false};
    out[0] = '\0';
    if (position < 0 || position >= length) return span;
    span.start = FindOpen(t, length, position, open);
    if (span.start < 0) return span;
    span.end = CopyBracketed(t, length, span.start, close, out, outSize - 1, &span.closed);
    return span;
}

int32_t CScriptParser::ScanLabel(const char* text, int32_t length, int32_t position, char* out,
                                 uint32_t outSize) {
    char label[kMaxTag + 1];
    BracketSpan span = ScanBracket(text, length, position, '[', ']', label, sizeof label);
    if (span.start < 0) return -1;
    if (outSize) CopySjisCut(out, outSize, label, outSize - 1);
    return span.closed ? span.end : -1;
}

namespace {

// Calls fn(bracketedText, offset) for every label whose offset lies inside the text.
template <class Fn>
int ForEachLabel(const char* text, int32_t length, Fn fn) {
    char span[CScriptParser::kNameSize];
    int count = 0;
    for (int32_t pos = 0;;) {
        int32_t end = CScriptParser::ScanLabel(text, length, pos, span, sizeof span);
        if (end < 0 || end >= length) break;
        fn(span, uint32_t(end));
        ++count;
        pos = end;
    }
    return count;
}

}  // namespace

int CScriptParser::CountLabels(const char* text, int32_t length) {
    return ForEachLabel(text, length, [](const char*, uint32_t) {});
}

int CScriptParser::AllocLabels(ScriptRecord* record, int n) {
    record->labels.assign(size_t(n > 0 ? n : 0), LabelEntry{});
    return 1;
}

int CScriptParser::SetLabel(ScriptRecord* record, int i, const char* bracketedText,
                            uint32_t offset) {
    if (i < 0 || size_t(i) >= record->labels.size()) return 0;
    LabelEntry& e = record->labels[size_t(i)];
    e.offset = offset;
    size_t len = std::strlen(bracketedText);
    std::string inner(bracketedText + (len && bracketedText[0] == '[' ? 1 : 0));
    if (!inner.empty() && inner.back() == ']') inner.pop_back();
    CopySjisCut(e.name, sizeof e.name, inner.c_str(), sizeof e.name);
    return 1;
}

void CScriptParser::FreeLabels(ScriptRecord* record) { record->labels.clear(); }

void CScriptParser::BuildLabels(ScriptRecord* record) {
    const char* text = record->text.data();
    int32_t length = record->GetLength();
    AllocLabels(record, CountLabels(text, length));
    int i = 0;
    ForEachLabel(text, length, [&](const char* span, uint32_t offset) {
        SetLabel(record, i++, span, offset);
    });
}

int32_t CScriptParser::FindLabel(const ScriptRecord& record, const char* name) {
    // The searched name is cut as the table's names were, so a long name still finds its label.
    char key[sizeof(LabelEntry::name) + 1];
    CopySjisCut(key, sizeof key, name, sizeof(LabelEntry::name));
    for (const LabelEntry& e : record.labels) {
        char entry[sizeof e.name + 1] = {};
        std::memcpy(entry, e.name, sizeof e.name);
        if (EqualsNoCase(entry, key)) return int32_t(e.offset);
    }
    return -1;
}

int CScriptParser::PushCall(ScriptRecord* record, int32_t position, const char* name) {
    CallStack& s = record->calls;
    if (s.top < 0 || s.top >= CallStack::kDepth) return 0;
    s.position[s.top] = position;
    CopySjisCut(s.name[s.top], CallStack::kNameSize, name, CallStack::kNameSize - 1);
    ++s.top;
    return 1;
}

int32_t CScriptParser::PopCall(ScriptRecord* record, char* nameOut, uint32_t nameSize) {
    CallStack& s = record->calls;
    // A top beyond the stack (a damaged save) reads as empty.
    if (s.top > CallStack::kDepth) s.top = 0;
    --s.top;
    if (s.top < 0) {
        s.top = 0;
        return -1;
    }
    char name[CallStack::kNameSize + 1] = {};
    std::memcpy(name, s.name[s.top], CallStack::kNameSize);
    CopySjisCut(nameOut, nameSize, name, nameSize ? nameSize - 1 : 0);
    int32_t position = s.position[s.top];
    s.position[s.top] = 0;
    std::memset(s.name[s.top], 0, CallStack::kNameSize);
    return position;
}

int CScriptParser::ClearCalls(ScriptRecord* record) {
    std::memset(&record->calls, 0, sizeof record->calls);
    return 1;
}
