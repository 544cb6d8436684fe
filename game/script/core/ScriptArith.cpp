/*
 * Computes the results of the script's variable commands without signed overflow, for numbers and
 * for text appended to a string field.
 */
#include "game/script/core/ScriptArith.h"

#include <climits>
#include <cstring>
#include <string>

#include "game/lists/core/SjisCut.h"

int ScriptArith(ScriptArithOp op, int32_t target, int32_t operand, int32_t* result) {
    // Unsigned sums wrap where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    uint32_t a = uint32_t(target), b = uint32_t(operand);
    switch (op) {
    case ScriptArithOp::Add:
        *result = int32_t(a + b);
        return 1;
    case ScriptArithOp::Sub:
        *result = int32_t(a - b);
        return 1;
    case ScriptArithOp::Mul:
        *result = int32_t(a * b);
        return 1;
    case ScriptArithOp::Div:
    case ScriptArithOp::Mod:
        if (operand == 0) return 0;
        if (target == INT32_MIN && operand == -1) {
            *result = op == ScriptArithOp::Div ? INT32_MIN : 0;
            return 1;
        }
        *result = op == ScriptArithOp::Div ? target / operand : target % operand;
        return 1;
    }
    return 0;
}

int32_t ScriptRandom(int32_t low, int32_t high, uint32_t r) {
    // Low 1, high 6 and r 20 give 1 + 20 mod 6 = 3. Low 5 and high 1 make a range of -3 and give
    // results from 5 to 7.
    int64_t range = int64_t(high) - int64_t(low) + 1;
    if (range == 0) return low;
    // A negative range takes its size, as a remainder by a negative divisor does.
    int64_t size = range < 0 ? -range : range;
    return int32_t(uint32_t(int64_t(low) + int64_t(r) % size));
}

void AppendScriptText(char* text, uint32_t textSize, const char* add) {
    if (!textSize) return;
    // The two parts are joined in a separate string before text is written, so add may point into
    // text.
    std::string joined(text, strnlen(text, textSize - 1));
    joined += add;
    CopySjisCut(text, textSize, joined.c_str(), textSize - 1);
}
