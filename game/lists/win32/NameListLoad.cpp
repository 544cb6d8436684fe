// The character name list read from the data archive through the application's file access.
#include "game/app/win32/DataFile.h"
#include "game/lists/core/NameList.h"

int CNameList::Load(const char* name) {
    Clear();
    return ParseDataFile(name, [&](const char* data, uint32_t length) { Parse(data, length, name); });
}
