#pragma once
// The start-up settings record of the folder mode of file access. The application owns one, but
// nothing fills it and the folder mode is never on; it stays inert.
#include <cstdint>

class CStartupSetting {
public:
    static constexpr uint32_t kFileSize = 304;
    static constexpr uint32_t kFlagOffset = 36;

    // Clears the word at byte 36 of the named 304-byte settings file and writes it back;
    // 0 when the file is missing, shorter or cannot be written.
    int ClearFlag();

    char m_SettingFile[260] = {};
    int32_t m_FolderMode = 0;
    char m_DataFolder[260] = {};
    uint8_t m_Reserved[40] = {};
};
static_assert(sizeof(CStartupSetting) == 564, "the record is 564 bytes");
