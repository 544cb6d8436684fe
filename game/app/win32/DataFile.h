#pragma once
// A file of the data archive read whole, handed to a parser and freed again.
#include <cstdint>

#include "game/app/win32/GameApp.h"

// parse(data, length) is called with the file's bytes: 1; 0 when the file cannot be read.
template <class Parse>
int ParseDataFile(const char* name, Parse parse) {
    char* buffer = nullptr;
    int size = 0;
    const int read = GetGameApp()->ReadFile(name, CGameApp::kArcData, &buffer, &size);
    if (read) parse(static_cast<const char*>(buffer), uint32_t(size > 0 ? size : 0));
    CGameApp::FreeBuffer(&buffer);
    return read ? 1 : 0;
}
