// Fuzz target: "variable.csv" as the variable table reads it, then lookups, stores and conditions
// with names and values taken from the table itself.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/app/core/DataReport.h"
#include "game/script/core/NumList.h"
#include "game/script/core/ScriptArith.h"
#include "game/script/core/ScriptCondition.h"

namespace {

// Takes the place of the data report handler and drops what it is given, so inputs that trigger
// reports do not fill the fuzzer's log.
void Quiet(void*, const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    CNumList vars;
    vars.Parse(reinterpret_cast<const char*>(data), uint32_t(size), "variable.csv");
    char text[256];
    for (int i = 0; i < vars.GetCount(); ++i) {
        NumVariable* r = vars.GetRecord(i);
        // The name field is copied at its full 32 bytes; the zeroed 33rd byte ends the string even
        // when the name fills the field.
        char name[33] = {};
        std::memcpy(name, r->name, 32);
        int32_t v = vars.GetValue(name), result = 0;
        // v is read before the first store, so the modulo and the random draw below still use the
        // old value, whatever the division stored.
        if (ScriptArith(ScriptArithOp::Div, v, r->minimum, &result)) vars.SetValue(name, result, 1);
        if (ScriptArith(ScriptArithOp::Mod, r->maximum, v, &result)) vars.SetValue(name, result, 1);
        vars.SetValue(name, ScriptRandom(r->minimum, r->maximum, uint32_t(v)), 1);
        vars.GetSourceText(name, text, sizeof text);
        // A record named "a" with maximum 9 gives "a<=9"; the bare name is then tried as a
        // condition with no operator.
        std::string condition = std::string(name) + "<=" + std::to_string(r->maximum);
        EvaluateCondition(vars, condition.c_str());
        EvaluateCondition(vars, name);
    }
    for (int i = 0; i < vars.GetStringCount(); ++i) {
        StrVariable* r = vars.GetStringRecord(i);
        char name[33] = {};
        std::memcpy(name, r->name, 32);
        vars.GetString(name, text, sizeof text);
        // text is a separate buffer, so the append never reads from the field it is extending.
        AppendScriptText(r->text, sizeof r->text, text);
        vars.SetString(name, r->text, 1);
        vars.ReadNumber(name);
    }
    return 0;
}
