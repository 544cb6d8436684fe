/*
 * Cuts lines and fields out of table text held in memory, stepping over two-byte characters whole,
 * since a Shift-JIS trail byte can equal an ASCII character such as '|'. The copying ends in
 * ReadUntil, which limits the length, terminates the result and reports a cut; the other readers
 * work out where it starts and stops. GetField drops fields from the front of its own copy until
 * the wanted one comes first. No position is kept between calls: callers advance by the returned
 * values.
 */
#include "game/lists/core/CsvReader.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/core/DataReport.h"
#include "engine/app/core/StrLowerSjis.h"
#include "game/lists/core/SjisCut.h"

namespace {

const char* const kTextTokenCut = "[×]表の項目が長すぎるため切り詰めました";
const char* const kTextHalfChar = "[×]表の末尾に2バイト文字の前半だけがあります";

// Whether the character of len bytes at p is the delimiter.
bool IsDelimiter(const char* p, uint32_t len, const char* delimiter) {
    // The length test comes first, so a one-byte delimiter can't match half of a two-byte
    // character; a null or empty delimiter matches nothing.
    return delimiter && std::strlen(delimiter) == len && std::memcmp(p, delimiter, len) == 0;
}

// The position of the first delimiter at a character boundary, or count when there is none.
uint32_t FindDelimiter(const char* text, uint32_t count, const char* delimiter) {
    uint32_t pos = 0;
    while (pos < count) {
        uint32_t c = IsSjisLeadByte(uint8_t(text[pos])) && pos + 1 < count ? 2 : 1;
        if (IsDelimiter(text + pos, c, delimiter)) return pos;
        pos += c;
    }
    return count;
}

}  // namespace

void CCsvReader::ReportCut(const char* token) const {
    std::string text = std::string(kTextTokenCut) + " " + std::string(token, strnlen(token, 64));
    ReportBadData(text.c_str(), m_Source);
}

uint32_t CCsvReader::ReadUntil(const char* data, uint32_t count, uint32_t start, char* dest,
                               uint32_t destSize, const char* delimiter1,
                               const char* delimiter2) const {
    char work[kWorkSize];
    uint32_t len = 0;
    bool cut = false;
    uint32_t pos = start;
    while (pos < count) {
        uint32_t c = 1;
        if (IsSjisLeadByte(uint8_t(data[pos]))) {
            if (pos + 1 >= count) {
                // Half a character at the very end: dropped, it can stand for nothing.
                ReportBadData(kTextHalfChar, m_Source);
                pos = count;
                break;
            }
            c = 2;
        }
        if (IsDelimiter(data + pos, c, delimiter1) || IsDelimiter(data + pos, c, delimiter2)) break;
        // 1022 bytes gathered plus a two-byte character would make 1024, more than 1023, so the
        // character is left out whole and work keeps room for its terminator.
        if (!cut && len + c > kMaxToken) cut = true;
        // Scanning goes on past a cut so that the stop position stays right.
        for (uint32_t k = 0; !cut && k < c; ++k)
            if (data[pos + k] != '\0') work[len++] = data[pos + k];  // zero bytes add nothing
        pos += c;
    }
    work[len] = '\0';
    // A second cut, to a dest smaller than work, again between characters. With destSize 0 dest is
    // not touched, so it may be null.
    uint32_t keep = destSize ? SjisPrefixLength(work, len, destSize - 1) : 0;
    if (cut || keep < len) ReportCut(work);
    if (destSize) {
        std::memset(dest, 0, destSize);
        std::memcpy(dest, work, keep);
    }
    // For "ab,c" from 0 the stop is 2 and 3 is returned, where "c" starts; for "ab" it is also 3,
    // one past the count.
    return pos + 1;
}

uint32_t CCsvReader::SkipLine(const char* data, uint32_t length, const char* delimiter) const {
    size_t d = std::strlen(delimiter);
    for (uint32_t pos = 0; pos < length; ++pos) {
        if (d <= length - pos && std::memcmp(data + pos, delimiter, d) == 0) return pos + uint32_t(d);
        if (IsSjisLeadByte(uint8_t(data[pos]))) ++pos;
    }
    return length;
}

uint32_t CCsvReader::ReadLine(const char* data, uint32_t count, uint32_t start, char* dest,
                              uint32_t destSize) const {
    // data already points at the line, so start is only subtracted: count 100 and start 40 leave
    // 60 bytes.
    uint32_t avail = start < count ? count - start : 0;
    uint32_t len = 0;
    while (len < avail && data[len] != '\n' && data[len] != '\r') {
        // A trail byte is never CR or LF: a lead byte before a line end stands alone.
        if (IsSjisLeadByte(uint8_t(data[len])) && len + 1 < avail && data[len + 1] != '\n' &&
            data[len + 1] != '\r')
            ++len;
        ++len;
    }
    ReadUntil(data, len, 0, dest, destSize, nullptr, nullptr);
    // CR and LF are each optional: "ab" with CR LF returns 4, with LF alone 3, at the end of the
    // data 2. An empty line still returns at least 1, so callers move on.
    uint32_t end = len;
    if (end < avail && data[end] == '\r') ++end;
    if (end < avail && data[end] == '\n') ++end;
    return end;
}

uint32_t CCsvReader::ReadToken(const char* data, uint32_t count, char* dest, uint32_t destSize,
                               const char* delimiter1, const char* delimiter2) const {
    return ReadUntil(data, count, 0, dest, destSize, delimiter1, delimiter2);
}

void CCsvReader::DropField(const char* line, uint32_t count, char* dest, uint32_t destSize,
                           const char* delimiter) const {
    uint32_t pos = FindDelimiter(line, count, delimiter);
    if (pos < count)
        ReadUntil(line, count, pos + uint32_t(std::strlen(delimiter)), dest, destSize, nullptr,
                  nullptr);
    else if (destSize)
        std::memset(dest, 0, destSize);
}

int CCsvReader::GetField(const char* line, uint32_t lineSize, char* dest, uint32_t destSize,
                         const char* delimiter, int n) const {
    char work[kWorkSize], rest[kWorkSize];
    ReadUntil(line, uint32_t(strnlen(line, lineSize)), 0, work, sizeof work, nullptr, nullptr);
    // Each round drops one field: for n = 2, "a,b,c" becomes "b,c", then "c".
    for (int i = 0; i < n; ++i) {
        uint32_t len = uint32_t(std::strlen(work));
        if (FindDelimiter(work, len, delimiter) == len) return 0;  // fewer fields
        DropField(work, len, rest, sizeof rest, delimiter);
        std::memcpy(work, rest, sizeof work);
    }
    char field[kWorkSize];
    ReadUntil(work, uint32_t(std::strlen(work)), 0, field, sizeof field, delimiter, nullptr);
    // dest is left untouched on 0, here and for missing fields, so a caller that reuses its buffer
    // must clear it.
    if (!field[0]) return 0;
    ReadUntil(field, uint32_t(std::strlen(field)), 0, dest, destSize, nullptr, nullptr);
    return 1;
}

int CCsvReader::GetFieldInt(const char* line, uint32_t lineSize, int* out, const char* delimiter,
                            int n) const {
    char field[kWorkSize];
    // *out keeps its old value when the field is empty or missing; text that is no number gives 0
    // with result 1.
    if (!GetField(line, lineSize, field, sizeof field, delimiter, n)) return 0;
    *out = std::atoi(field);
    return 1;
}
