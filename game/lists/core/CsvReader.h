#pragma once
// The Shift-JIS-aware line and field reader behind every table and list of the game. Positions and
// counts are bytes; delimiters are one-character strings (one or two bytes), or null for none.
// Lines and fields hold at most kMaxToken bytes; longer ones are cut with an error-log line.
#include <cstdint>

class CCsvReader {
public:
    static constexpr uint32_t kWorkSize = 1024;
    static constexpr uint32_t kMaxToken = kWorkSize - 1;

    // The file named in the error-log lines about cut tokens (may be null).
    void SetSource(const char* name) { m_Source = name; }

    // Copies data[start..) up to the first delimiter at a character boundary (or up to count)
    // into dest, always terminated; returns the stop position + 1.
    uint32_t ReadUntil(const char* data, uint32_t count, uint32_t start, char* dest,
                       uint32_t destSize, const char* delimiter1, const char* delimiter2) const;
    // The position just after the first delimiter, or length when there is none.
    uint32_t SkipLine(const char* data, uint32_t length, const char* delimiter) const;
    // Copies the line at data (position start of count bytes) into dest and returns how far the
    // next line lies: the line and its CR LF, LF or CR; nothing more at the end of the data.
    uint32_t ReadLine(const char* data, uint32_t count, uint32_t start, char* dest,
                      uint32_t destSize) const;
    uint32_t ReadToken(const char* data, uint32_t count, char* dest, uint32_t destSize,
                       const char* delimiter1, const char* delimiter2) const;
    // dest := line without its first field and that field's delimiter (empty when it has one
    // field only).
    void DropField(const char* line, uint32_t count, char* dest, uint32_t destSize,
                   const char* delimiter) const;
    // 1 and field n (from 0) in dest when it is not empty; 0 when it is empty or missing.
    int GetField(const char* line, uint32_t lineSize, char* dest, uint32_t destSize,
                 const char* delimiter, int n) const;
    // 1 and the field's atoi value when it is not empty, else 0.
    int GetFieldInt(const char* line, uint32_t lineSize, int* out, const char* delimiter,
                    int n) const;

private:
    void ReportCut(const char* token) const;

    const char* m_Source = nullptr;
};
