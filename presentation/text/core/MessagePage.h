#pragma once
// The laid-out text of one message page. Pages live inside the message-window records that the
// save files store byte for byte, so every record here has a fixed little-endian layout.
#include <cstddef>
#include <cstdint>

// The kind of a glyph cell.
enum GlyphType : int32_t {
    GLYPH_WIDE = 0,       // a double-byte character; advance = size
    GLYPH_NARROW = 1,     // a single-byte character; advance = size / 2
    GLYPH_BREAK = 2,      // a line break, from the text's CR LF or from the automatic wrap
    GLYPH_SWALLOWED = 3,  // a CR LF right after an automatic wrap; takes no room
    GLYPH_ICON = 4,       // a picture of the icon list in a character's place; advance = size
};

struct GlyphCell {
    char text[4];      // the character's 1 or 2 bytes, zero-padded; CR LF for a break of the text
    int32_t type;      // GlyphType
    int32_t size;      // character height in pixels
    int32_t x;         // within its line
    int32_t y;         // top of its line, relative to the first line
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t reserved;  // zero
    int32_t line;
    int32_t icon;      // index into the icon list; -1 for a name the list lacks
    int32_t fade;      // 0 hidden, 1..9 fading in, 10 shown
};
static_assert(sizeof(GlyphCell) == 36, "glyph cell record");
static_assert(offsetof(GlyphCell, type) == 4 && offsetof(GlyphCell, size) == 8 &&
                  offsetof(GlyphCell, x) == 12 && offsetof(GlyphCell, y) == 16 &&
                  offsetof(GlyphCell, red) == 20 && offsetof(GlyphCell, reserved) == 23 &&
                  offsetof(GlyphCell, line) == 24 && offsetof(GlyphCell, icon) == 28 &&
                  offsetof(GlyphCell, fade) == 32,
              "glyph cell fields");

struct RubyEntry {
    int32_t active;
    int32_t first;     // first base cell
    int32_t last;      // last base cell
    char text[32];     // NUL-terminated
    int32_t x;         // of the first base cell, copied by the layout
    int32_t y;
    int32_t fade;
};
static_assert(sizeof(RubyEntry) == 56, "ruby record");
static_assert(offsetof(RubyEntry, text) == 12 && offsetof(RubyEntry, x) == 44 &&
                  offsetof(RubyEntry, fade) == 52,
              "ruby fields");

struct MessageMark {
    int32_t active;
    int32_t start;     // cell index
    int32_t end;       // cell index
    char text[260];    // NUL-terminated
};
static_assert(sizeof(MessageMark) == 272, "mark record");
static_assert(offsetof(MessageMark, text) == 12, "mark fields");

struct MessagePage {
    static constexpr int kMaxCells = 400;
    static constexpr int kMaxLines = 20;
    static constexpr int kMaxRuby = 20;
    static constexpr int kMaxMarks = 20;

    GlyphCell cells[kMaxCells];
    int32_t cellCount;
    float lineLength;              // the last line so far in width units (wide 1.0, narrow 0.5)
    int32_t lineHeights[kMaxLines];
    int32_t lineEnds[kMaxLines];   // the cell after the break ending the line; 0 when unended
    RubyEntry ruby[kMaxRuby];
    int32_t rubyCount;
    MessageMark marks[kMaxMarks];
    int32_t vertical;
    char speaker[32];
    int32_t revealCount;           // cells whose fade has been started, from the first
};
static_assert(sizeof(float) == 4, "the running line length is a 32-bit real");
static_assert(sizeof(MessagePage) == 21172, "message page record");
static_assert(offsetof(MessagePage, cellCount) == 14400 &&
                  offsetof(MessagePage, lineLength) == 14404 &&
                  offsetof(MessagePage, lineHeights) == 14408 &&
                  offsetof(MessagePage, lineEnds) == 14488 && offsetof(MessagePage, ruby) == 14568 &&
                  offsetof(MessagePage, rubyCount) == 15688 &&
                  offsetof(MessagePage, marks) == 15692 &&
                  offsetof(MessagePage, vertical) == 21132 &&
                  offsetof(MessagePage, speaker) == 21136 &&
                  offsetof(MessagePage, revealCount) == 21168,
              "message page fields");
