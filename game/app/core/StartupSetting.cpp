/*
 * Clears one word in a fixed-size settings file by reading the record whole, before reopening for
 * writing empties the file.
 */
#include "game/app/core/StartupSetting.h"

#include <cstdio>
#include <cstring>

int CStartupSetting::ClearFlag() {
    uint8_t data[kFileSize];
    FILE* f = std::fopen(m_SettingFile, "rb");
    if (!f) return 0;
    size_t got = std::fread(data, 1, sizeof data, f);
    std::fclose(f);
    if (got != sizeof data) return 0;
    std::memset(data + kFlagOffset, 0, 4);
    f = std::fopen(m_SettingFile, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(data, 1, sizeof data, f) == sizeof data;
    // Closing comes first so that it happens even after a failed write.
    return std::fclose(f) == 0 && ok ? 1 : 0;
}
