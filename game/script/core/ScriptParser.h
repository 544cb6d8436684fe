#pragma once
// The script tokenizer: splits a Shift-JIS script held whole in memory into text runs and command
// tags, reads a tag's name and arguments, and keeps the current script's label table and call
// stack. It keeps no read position: every call is given the text, its length and a position.
#include <cstdint>
#include <vector>

class CScriptSource;

// One label: the offset just after its "]" and the bytes between the brackets (a 64-byte name
// fills the field without a terminator).
struct LabelEntry {
    uint32_t offset;
    char name[64];
};
static_assert(sizeof(LabelEntry) == 68, "a label entry is 68 bytes");

// The call stack as save files store it: top, then the positions, then the names.
struct CallStack {
    static constexpr int kDepth = 100;
    static constexpr int kNameSize = 32;
    int32_t top;
    int32_t position[kDepth];
    char name[kDepth][kNameSize];
};
static_assert(sizeof(CallStack) == 3604, "the call-stack block is 3604 bytes in save files");

// The current script.
struct ScriptRecord {
    static constexpr int kNameSize = 32;
    char name[kNameSize] = {};
    std::vector<char> text;  // the whole file, no terminator
    std::vector<LabelEntry> labels;
    CallStack calls = {};

    int32_t GetLength() const { return int32_t(text.size()); }
};

class CScriptParser {
public:
    static constexpr uint32_t kUnitSize = 1024;
    static constexpr uint32_t kMaxTag = 259;
    static constexpr uint32_t kMaxText = 1023;
    static constexpr uint32_t kNameSize = 260;
    // The dispatcher's argument slots.
    static constexpr int kMaxArgs = 50;
    static constexpr uint32_t kSpeakerNameSize = 32;
    static constexpr uint32_t kSpeakerTextSize = 260;
    // The box shown when a text run does not fit the unit.
    static const char* const kTextOverflow;

    // Told when a text run overflows, with the caption set by SetCaption (the script's name).
    using OverflowFn = void (*)(const char* caption);
    // The platform layer shows the overflow box; by default it goes to the data report.
    static void SetOverflowHandler(OverflowFn fn);

    CScriptParser();
    ~CScriptParser();
    CScriptParser(const CScriptParser&) = delete;
    CScriptParser& operator=(const CScriptParser&) = delete;

    // Where LoadScript reads scripts from.
    void SetSource(CScriptSource* source) { m_pSource = source; }
    // The caption of the overflow box: the name of the script being read (copied, cut to 31 bytes).
    void SetCaption(const char* name);

    // Writes the next unit (zero-terminated) into unit and returns the new read position: the
    // tag's "<" after a text run, just after the ">" after a tag, beyond length when no tag is
    // left.
    int32_t ReadNext(const char* text, int32_t length, int32_t position, char* unit,
                     uint32_t unitSize, int keepLeadingBreaks);
    static int IsText(const char* unit);
    // name receives the command name; returns the argument count.
    static int GetTagName(const char* unit, char* name, uint32_t nameSize);
    static int CountArgs(const char* unit);
    // 1 and the trimmed argument n (from 0), or 0 when n is not below the argument count.
    static int GetArg(const char* unit, int n, char* out, uint32_t outSize);
    // Fills maxArgs slots of kNameSize bytes: the first arguments, the rest empty; returns the
    // argument count (arguments beyond the slots are not fetched).
    static int GetArgs(const char* unit, char (*args)[kNameSize], int maxArgs);
    static int EqualsNoCase(const char* a, const char* b);
    // A text unit beginning with "【": the name up to "】" and the text after it (one CR, then
    // one LF skipped). 1 when the unit is a speaker line.
    static int SplitSpeaker(const char* unit, char* name, uint32_t nameSize, char* text,
                            uint32_t textSize);

    // Reads the script into the record's text; 0 (and an empty text) when it cannot be read.
    int LoadScript(const char* name, ScriptRecord* record);

    // The next bracketed span from position: the first open bracket outside comments ("/*" to
    // "*/", "//" through CR LF) up to the first close bracket outside parentheses.
    struct BracketSpan {
        int32_t start;  // the open bracket; -1 when there is none
        int32_t end;    // just past the close bracket; length when it is never closed
        bool closed;
    };
    // out (outSize at least 1) receives the span, at most outSize - 1 bytes cut at a character;
    // the scan goes on to the close.
    static BracketSpan ScanBracket(const char* text, int32_t length, int32_t position, char open,
                                   char close, char* out, uint32_t outSize);

    static int CountLabels(const char* text, int32_t length);
    // The position just after the next label's "]" from position, the bracketed text in out;
    // -1 when there is none.
    static int32_t ScanLabel(const char* text, int32_t length, int32_t position, char* out,
                             uint32_t outSize);
    static int AllocLabels(ScriptRecord* record, int n);
    static int SetLabel(ScriptRecord* record, int i, const char* bracketedText, uint32_t offset);
    static void FreeLabels(ScriptRecord* record);
    // Counts, allocates and fills the label table from the record's text.
    static void BuildLabels(ScriptRecord* record);
    static int32_t FindLabel(const ScriptRecord& record, const char* name);

    // 1, or 0 when the stack is full or damaged (nothing is pushed).
    static int PushCall(ScriptRecord* record, int32_t position, const char* name);
    // The popped position and name, or -1 when the stack is empty.
    static int32_t PopCall(ScriptRecord* record, char* nameOut, uint32_t nameSize);
    static int ClearCalls(ScriptRecord* record);

private:
    std::vector<char> m_Work;
    char m_Caption[ScriptRecord::kNameSize] = {};
    CScriptSource* m_pSource = nullptr;
};
