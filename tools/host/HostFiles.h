#pragma once
// File and name helpers of the content tools on the build machine. Names on disk are UTF-8;
// names in archives are Shift-JIS (code page 932).
#include <cstdint>
#include <string>
#include <vector>

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* out, std::string* error);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data, std::string* error);
// The regular files directly in folder, sorted by name; false when it cannot be read or holds a
// folder (archive names have none).
bool ListFolderFiles(const std::string& folder, std::vector<std::string>* names,
                     std::string* error);
// UTF-8 to Shift-JIS; a name that is not valid UTF-8 is taken as Shift-JIS already.
bool Utf8ToSjis(const std::string& utf8, std::string* sjis, std::string* error);
// Shift-JIS to UTF-8; false when the bytes are not Shift-JIS.
bool SjisToUtf8(const std::string& sjis, std::string* utf8);

// The index key of an archive role: "script", "data" and "sub" (the nine sub-archives) use the
// script key, "lib" the system-table key; "pict" and "sound" (never opened by the game) the
// script key. Empty for an unknown role.
std::string KeyForRole(const std::string& role);
