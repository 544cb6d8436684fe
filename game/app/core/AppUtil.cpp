/*
 * Formats numbers and dates as text, takes paths apart and offers small tests on points and bytes.
 * The functions that fill a buffer build their text first and hand it to CopyCut, which alone
 * deals with the buffer's limit, so they return 1 even when the text was cut. Paths are walked by
 * Shift-JIS characters, because a trail byte can have the value of a backslash.
 */
#include "game/app/core/AppUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/core/StrLowerSjis.h"

namespace {

// Copies text into buffer, cut at a character boundary so that a double-byte character is never
// split; always terminated when size > 0.
void CopyCut(const std::string& text, char* buffer, int size) {
    if (size <= 0) return;
    std::memset(buffer, 0, size_t(size));
    size_t n = 0;
    while (n < text.size()) {
        size_t c = IsSjisLeadByte(uint8_t(text[n])) && n + 1 < text.size() ? 2 : 1;
        // One byte stays free for the terminator. With size 4 and two double-byte characters, the
        // first brings n to 2 and the second would need 4 > 3, so only the first is copied.
        if (n + c > size_t(size) - 1) break;
        n += c;
    }
    std::memcpy(buffer, text.data(), n);
}

// The result points into path itself; a path ending in a separator gives an empty name.
const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (IsSjisLeadByte(uint8_t(*p)) && p[1]) {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    }
    return name;
}

}  // namespace

int FormatNumber(char* buffer, int size, int32_t value, int fullWidth, int commas) {
    static const char* const kWide[] = {"０", "１", "２", "３", "４",
                                        "５", "６", "７", "８", "９"};
    // The magnitude in 64 bits: INT_MIN has no positive 32-bit counterpart.
    int64_t v = value;
    uint64_t mag = v < 0 ? uint64_t(-v) : uint64_t(v);
    std::string digits = std::to_string(mag);
    std::string text;
    if (v < 0) text += fullWidth ? "－" : "-";
    for (size_t i = 0; i < digits.size(); ++i) {
        int d = digits[i] - '0';
        text += fullWidth ? kWide[d] : std::string(1, digits[i]);
        size_t remain = digits.size() - 1 - i;
        // A comma follows a digit when a multiple of three digits remains: in 1234567 after the 1
        // (6 left) and the 4 (3 left).
        if (commas == 1 && remain > 0 && remain % 3 == 0) text += fullWidth ? "，" : ",";
    }
    CopyCut(text, buffer, size);
    return 1;
}

int IsPointInRect(int x, int y, int left, int top, int width, int height) {
    return x >= left && x <= left + width && y >= top && y <= top + height ? 1 : 0;
}

int GetFileTitle(const char* path, char* buffer, int size) {
    CopyCut(FileNameOf(path), buffer, size);
    return 1;
}

int GetExtension(const char* path, char* buffer, int size) {
    const char* name = FileNameOf(path);
    const char* dot = nullptr;
    for (const char* p = name; *p; ++p) {
        if (IsSjisLeadByte(uint8_t(*p)) && p[1]) {
            ++p;
            continue;
        }
        // The last dot wins: a.tar.gz gives gz.
        if (*p == '.') dot = p;
    }
    CopyCut(dot ? dot + 1 : "", buffer, size);
    return 1;
}

int IsExtension(const char* path, const char* extension) {
    char ext[260];
    GetExtension(path, ext, sizeof ext);
    // Lowering happens in copies, so the caller's extension stays unchanged; it must come without
    // a dot.
    std::string a(ext), b(extension);
    StrLowerSjis(&a[0]);
    StrLowerSjis(&b[0]);
    return a == b ? 1 : 0;
}

int IsLeadByte(const char* text) { return IsSjisLeadByte(uint8_t(text[0])) ? 1 : 0; }

int FormatDateTime(const struct tm& t, char* buffer, int size) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min);
    CopyCut(text, buffer, size);
    return 1;
}

int FormatArchiveDate(const struct tm& t, char* buffer, int size) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    char text[64];
    // The unsigned remainder keeps the weekday index within 0 to 6 whatever tm_wday holds.
    std::snprintf(text, sizeof text, "%4d/%2d/%2d(%2s) %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, kWeekdays[unsigned(t.tm_wday) % 7], t.tm_hour, t.tm_min);
    CopyCut(text, buffer, size);
    return 1;
}
