/*
 * Decides whether an "If" unit jumps and where to. EvaluateIf fills the target, then walks the
 * pairs of condition and separator; each condition is split into two operands and an operator, and
 * the operands are read as variables or numbers.
 */
#include "game/script/core/ScriptCondition.h"

#include <cstring>

#include "engine/app/core/StrLowerSjis.h"
#include "game/script/core/NumList.h"

namespace {

bool IsOperatorByte(char c) { return c == '=' || c == '!' || c == '<' || c == '>'; }

// A lead byte right before the terminator counts as one byte, so stepping by the width never
// passes the end.
int Width(const char* s) { return IsSjisLeadByte(uint8_t(s[0])) && s[1] ? 2 : 1; }

// Appends the w bytes at s to out (of outSize bytes, n used) while they fit.
void Put(char* out, uint32_t outSize, uint32_t* n, const char* s, int w) {
    // At least one byte of the field stays unused; SplitCondition zeroes the fields beforehand, so
    // they remain terminated.
    if (*n + uint32_t(w) >= outSize) return;
    std::memcpy(out + *n, s, size_t(w));
    *n += uint32_t(w);
}

bool EndsWithTxt(const char* name) {
    size_t len = std::strlen(name);
    return len >= 4 && CScriptParser::EqualsNoCase(name + len - 4, ".txt");
}

}  // namespace

// "( g_day >= 3 )" splits into "g_day", ">=" and "3". Without an operator op stays empty, and
// EvaluateCondition then gives 0.
void SplitCondition(const char* condition, ConditionParts* parts) {
    std::memset(parts, 0, sizeof *parts);
    const char* p = condition;
    uint32_t n = 0;
    if (*p != '=') {
        while (*p) {
            int w = Width(p);
            if (w == 1 && IsOperatorByte(*p) && *p != '=') break;
            bool last = p[w] == '=';
            bool dropped = w == 1 && (*p == '(' || *p == ' ' || *p == '\t' || *p == '\r' ||
                                      *p == '\n');
            if (!dropped) Put(parts->left, sizeof parts->left, &n, p, w);
            p += w;
            if (last) break;
        }
    }
    n = 0;
    while (IsOperatorByte(*p)) Put(parts->op, sizeof parts->op, &n, p++, 1);
    n = 0;
    while (*p) {
        int w = Width(p);
        if (!(w == 1 && (*p == ' ' || *p == ')'))) Put(parts->right, sizeof parts->right, &n, p, w);
        p += w;
    }
}

int EvaluateCondition(const CNumList& vars, const char* condition) {
    ConditionParts parts;
    SplitCondition(condition, &parts);
    int32_t l = vars.ReadNumber(parts.left), r = vars.ReadNumber(parts.right);
    const char* op = parts.op;
    // Testing just the first byte lets "=" and "==" both mean equal.
    if (op[0] == '=') return l == r;
    if (!std::strcmp(op, "!=")) return l != r;
    if (!std::strcmp(op, "<=")) return l <= r;
    if (!std::strcmp(op, ">=")) return l >= r;
    if (!std::strcmp(op, "<")) return l < r;
    if (!std::strcmp(op, ">")) return l > r;
    return 0;
}

int EvaluateIf(const CNumList& vars, const char* unit, IfTarget* target) {
    // The target is filled in even when the result is 0.
    std::memset(target, 0, sizeof *target);
    const int count = CScriptParser::CountArgs(unit);
    char first[CScriptParser::kNameSize] = {};
    CScriptParser::GetArg(unit, 0, first, sizeof first);
    int k = 1;
    if (EndsWithTxt(first)) {
        std::memcpy(target->file, first, sizeof first);
        CScriptParser::GetArg(unit, 1, target->label, sizeof target->label);
        k = 2;
    } else {
        std::memcpy(target->label, first, sizeof first);
    }
    // Every group whose conditions all hold jumps to the same target, so the first one decides.
    int acc = 1;
    // Take A & B | C with A false: acc drops to 0, B cannot restore it, the "|" sets it back to 1,
    // and C alone decides. An empty separator, as after the last condition, closes its group just
    // as "|" does.
    for (; k < count; k += 2) {
        char condition[CScriptParser::kNameSize] = {}, separator[CScriptParser::kNameSize] = {};
        CScriptParser::GetArg(unit, k, condition, sizeof condition);
        CScriptParser::GetArg(unit, k + 1, separator, sizeof separator);
        if (EvaluateCondition(vars, condition) && acc == 1) {
            if (separator[0] == '|' || separator[0] == '\0') return 1;
        } else {
            acc = 0;
        }
        if (separator[0] == '|') acc = 1;
    }
    return 0;
}
