#pragma once
// The arithmetic of the script's variable commands, on 32-bit values as the game's machine does
// it: sums and products wrap, nothing traps.
#include <cstdint>

enum class ScriptArithOp { Add, Sub, Mul, Div, Mod };

// 1 and *result := target op operand; 0 when nothing is to be stored ("Div" and "Mod" by 0).
// Division truncates toward zero and the remainder takes the target's sign; the one quotient
// that does not fit (INT_MIN / -1) wraps to INT_MIN, its remainder is 0.
int ScriptArith(ScriptArithOp op, int32_t target, int32_t operand, int32_t* result);
// "Rnd": low + r mod (high - low + 1), the range taken in 64 bits; an empty range gives low.
int32_t ScriptRandom(int32_t low, int32_t high, uint32_t r);
// "Add" to a string variable: text (a field of textSize bytes, terminated) := text + add, cut at
// a character so that it stays terminated.
void AppendScriptText(char* text, uint32_t textSize, const char* add);
