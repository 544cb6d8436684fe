// Fuzz target: a script as the tokenizer meets it: every unit from the start and from positions
// the input picks, each tag's name, arguments, speaker split and "If" conditions, the label table
// with its searches, and the call stack fed with names from the input.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/core/DataReport.h"
#include "game/script/core/NumList.h"
#include "game/script/core/ScriptCondition.h"
#include "game/script/core/ScriptParser.h"

namespace {

void Quiet(void*, const char*, const char*) {}
void QuietOverflow(const char*) {}

void Units(CScriptParser& parser, const std::vector<char>& text, int32_t from, int keep,
           const CNumList& vars) {
    const int32_t length = int32_t(text.size());
    char unit[CScriptParser::kUnitSize];
    static char args[CScriptParser::kMaxArgs][CScriptParser::kNameSize];
    for (int32_t pos = from, steps = 0; steps < 100000; ++steps) {
        int32_t next = parser.ReadNext(text.data(), length, pos, unit, sizeof unit, keep);
        if (next > length) break;
        if (next <= pos) __builtin_trap();  // every unit moves the position on
        pos = next;
        if (CScriptParser::IsText(unit)) {
            char name[CScriptParser::kSpeakerNameSize], rest[CScriptParser::kSpeakerTextSize];
            CScriptParser::SplitSpeaker(unit, name, sizeof name, rest, sizeof rest);
            continue;
        }
        char name[CScriptParser::kNameSize];
        int n = CScriptParser::GetTagName(unit, name, sizeof name);
        CScriptParser::GetArgs(unit, args, CScriptParser::kMaxArgs);
        char arg[CScriptParser::kNameSize];
        CScriptParser::GetArg(unit, n, arg, sizeof arg);
        CScriptParser::GetArg(unit, n + 1000, arg, sizeof arg);
        IfTarget target;
        EvaluateIf(vars, unit, &target);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    CScriptParser::SetOverflowHandler(&QuietOverflow);
    static CScriptParser parser;
    // Exactly the input's bytes: the tokenizer must never read past them.
    std::vector<char> text(data, data + size);
    CNumList vars;
    const char table[] = "h\r\n,a,1,0,9\r\nSTR,s,t\r\n";
    vars.Parse(table, sizeof table - 1, "variable.csv");

    Units(parser, text, 0, 0, vars);
    Units(parser, text, 0, 1, vars);
    if (size >= 4) {
        uint32_t at = uint32_t(data[0]) | uint32_t(data[1]) << 8;
        Units(parser, text, int32_t(at % (size + 2)) - 1, data[2] & 1, vars);
    }

    ScriptRecord record;
    record.text = text;
    CScriptParser::BuildLabels(&record);
    for (const LabelEntry& e : record.labels) {
        char name[65] = {};
        std::memcpy(name, e.name, 64);
        CScriptParser::FindLabel(record, name);
        CScriptParser::PushCall(&record, int32_t(e.offset), name);
    }
    std::string probe(text.begin(), text.begin() + long(size < 80 ? size : 80));
    CScriptParser::FindLabel(record, probe.c_str());
    CScriptParser::PushCall(&record, 0, probe.c_str());
    char popped[32];
    while (CScriptParser::PopCall(&record, popped, sizeof popped) >= 0) {
    }
    return 0;
}
