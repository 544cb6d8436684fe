#pragma once
// One archive (".arc"): an 8-byte header (entry count, packed flag), an index of 44-byte entries
// scrambled with the archive's key, then the entries' data, all LZSS-packed when the flag is set.
// The index is read once per Open; every Read opens the file again by its path.
#include <cstdint>
#include <map>
#include <string>

#include "engine/archive/core/ArcFileCache.h"
#include "engine/archive/core/Lzss.h"

struct ArcIndexEntry {
    char name[32];  // Shift-JIS, NUL-terminated, no folder
    uint32_t size;  // decoded size
    uint32_t storedSize;  // bytes in the file; 0 marks an absent entry
    uint32_t offset;  // from the start of the file
};
static_assert(sizeof(ArcIndexEntry) == 44, "the index record is 44 bytes on disk");

struct ArcIndexRecord {
    ArcIndexEntry entry;  // with its name folded
    uint32_t position;    // in the index
};

class CArcFile {
public:
    static constexpr uint32_t kHeaderSize = 8;
    static constexpr uint32_t kEntrySize = 44;
    static constexpr size_t kMaxKey = 255;
    static constexpr size_t kMaxPath = 259;
    static constexpr size_t kMaxRequest = 255;
    // Shown (through the missing-file handler) with the archive path for %s.
    static const char* const kTextMissingFile;

    using MissingFileFn = void (*)(const char* text);
    // The platform layer shows the missing-file text in a box; by default it goes to the debug log.
    static void SetMissingFileHandler(MissingFileFn fn);

    CArcFile();
    virtual ~CArcFile();
    CArcFile(const CArcFile&) = delete;
    CArcFile& operator=(const CArcFile&) = delete;

    void SetKey(const char* key);
    CArcFileCache* GetCache() { return &m_Cache; }
    int Open(const char* path);
    const ArcIndexEntry* Find(const char* name) const;
    int GetSize(const char* name, int* size) const;
    int Read(const char* name, void* dest);
    int Exists(const char* name) const;

    // The index walk: header count and the records in folded-name order.
    uint32_t GetCount() const { return m_Count; }
    const std::map<std::string, ArcIndexRecord>& GetIndex() const { return m_Index; }
    const char* GetPath() const { return m_Path.c_str(); }
    int IsPacked() const { return m_Packed != 0; }

    void UnscrambleIndex(uint32_t count, uint8_t* index) const;
    // One packed entry into dest[0..size), reading no further than its stored bytes.
    static LzssResult DecodeLzss(const uint8_t* packed, uint32_t storedSize, uint8_t* dest,
                                 uint32_t size);

private:
    static void ShowMissing(const char* path);
    bool CheckEntry(const ArcIndexEntry& e, uint64_t fileSize) const;

    std::string m_Path;
    std::string m_Key;
    uint32_t m_Packed = 0;
    uint32_t m_Count = 0;
    std::map<std::string, ArcIndexRecord> m_Index;
    CArcFileCache m_Cache;
};
