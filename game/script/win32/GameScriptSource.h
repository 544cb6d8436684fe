#pragma once
// The script tokenizer's and the read flags' way to the script archive: the application's file
// access (archive slot 0), which logs what it cannot read.
#include "game/script/core/ScriptSource.h"

class CGameScriptSource : public CScriptSource {
public:
    int ReadScript(const char* name, std::vector<char>* out) override;
};

// The box of a text run that overflows, with the script's name as its caption.
void ShowScriptOverflowBox(const char* caption);
