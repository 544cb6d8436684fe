#pragma once
// The conditional jump "If": a target (a label, or a script file and a label), then conditions
// separated by separator arguments. "|" starts a new group (OR); any other separator joins the
// conditions of one group (AND).
#include <cstdint>

#include "game/script/core/ScriptParser.h"

class CNumList;

struct ConditionParts {
    char left[CScriptParser::kNameSize];
    char op[CScriptParser::kNameSize];
    char right[CScriptParser::kNameSize];
};

// Where "If" jumps: file is empty for a label of the current script.
struct IfTarget {
    char file[CScriptParser::kNameSize];
    char label[CScriptParser::kNameSize];
};

// Splits a condition argument into its operands and operator.
void SplitCondition(const char* condition, ConditionParts* parts);
// 1 when the condition holds; both operands follow the numeric-argument rule.
int EvaluateCondition(const CNumList& vars, const char* condition);
// 1 when the "If" tag jumps; target then says where.
int EvaluateIf(const CNumList& vars, const char* unit, IfTarget* target);
