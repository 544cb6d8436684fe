#pragma once
// The decoded-file cache of one archive reader: keeps decoded copies of recently read entries,
// most used first, within a byte budget. The game switches it off.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArcFileCache {
public:
    static constexpr int32_t kDefaultCapacity = 20000000;
    // Handles are this base plus the entry's position; 0 means "not cached".
    static constexpr uint32_t kHandleBase = 0x80000000u;
    using ClockFn = uint32_t (*)();

    CArcFileCache();
    virtual ~CArcFileCache();
    CArcFileCache(const CArcFileCache&) = delete;
    CArcFileCache& operator=(const CArcFileCache&) = delete;

    // 0 switches the cache off and drops what it holds; other changes evict nothing at once.
    void SetCapacity(int32_t bytes);
    int32_t GetCapacity() const { return m_Capacity; }
    int64_t GetTotal() const { return m_Total; }
    size_t GetCount() const { return m_Entries.size(); }

    uint32_t Lookup(const char* name) const;
    // Copies at most size bytes (never more than the entry holds); a stale handle copies nothing.
    void CopyOut(uint32_t handle, void* dest, uint32_t size);
    int Insert(const char* name, const void* data, uint32_t size);
    void Clear();

    // For inspection: the hit count of the entry a handle names, 0 for a stale handle.
    uint32_t GetHitCount(uint32_t handle) const;
    // The milliseconds stamped on inserted entries (the engine's clock by default).
    static void SetClock(ClockFn clock);

private:
    struct Entry {
        std::string name;  // folded, so that lookups agree with the archive's index
        uint32_t size = 0;
        uint32_t hits = 0;
        std::vector<uint8_t> data;
        uint32_t stamp = 0;
    };
    int Contains(const std::string& folded) const;
    void ReRank();
    void Evict();
    const Entry* At(uint32_t handle) const;

    int32_t m_Capacity = kDefaultCapacity;
    int64_t m_Total = 0;
    std::vector<std::unique_ptr<Entry>> m_Entries;
};
