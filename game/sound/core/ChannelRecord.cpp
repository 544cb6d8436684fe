/*
 * Zeroes the whole record at once and stores file names, null becoming empty.
 */
#include "game/sound/core/ChannelRecord.h"

#include <cstring>

#include "game/lists/core/SjisCut.h"

void ChannelRecord::Clear() { std::memset(this, 0, sizeof *this); }

void ChannelRecord::SetFileName(const char* name) {
    CopySjisCut(fileName, kNameSize, name ? name : "", kNameSize - 1);
}
