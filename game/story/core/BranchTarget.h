#pragma once
// Where a branch goes: a label of the current script (file empty) or a script file and a label.
// Outside text is cut at a character boundary to the fields, which always end in a terminator.
#include <cstddef>

// The two-name rule: with second given, first is the file and second the label; without it the
// file is empty and first is the label.
void SetBranchTarget(char* file, size_t fileSize, char* label, size_t labelSize, const char* first,
                     const char* second);

// Copies text into a field of size bytes, cut to size - 1 at a character boundary.
void CopyBranchText(char* field, size_t size, const char* text);
