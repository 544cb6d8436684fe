/*
 * Fills the file and label fields of a branch from one or two names, turning null text into an
 * empty field.
 */
#include "game/story/core/BranchTarget.h"

#include "game/lists/core/SjisCut.h"

void CopyBranchText(char* field, size_t size, const char* text) {
    if (size == 0) return;
    CopySjisCut(field, uint32_t(size), text ? text : "", uint32_t(size - 1));
}

void SetBranchTarget(char* file, size_t fileSize, char* label, size_t labelSize, const char* first,
                     const char* second) {
    // An empty second name counts as not given, so first then becomes the label.
    if (second && *second) {
        CopyBranchText(file, fileSize, first);
        CopyBranchText(label, labelSize, second);
    } else {
        CopyBranchText(file, fileSize, "");
        CopyBranchText(label, labelSize, first);
    }
}
