/*
 * Keeps decoded archive entries in memory under lower-cased names, within a byte budget. Lookup
 * turns a name into a handle, which encodes a position in the list, and CopyOut uses it to copy
 * the data and count the hit. CopyOut and Insert can both reorder the list and evict from its
 * back, so a handle should be used at once and not stored.
 */
#include "engine/archive/core/ArcFileCache.h"

#include <chrono>
#include <cstring>
#include <utility>

#include "engine/app/core/StrLowerSjis.h"

namespace {

uint32_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CArcFileCache::ClockFn s_Clock = &SteadyMs;

std::string Folded(const char* name) {
    std::string s(name);
    StrLowerSjis(&s[0]);
    return s;
}

}  // namespace

void CArcFileCache::SetClock(ClockFn clock) { s_Clock = clock ? clock : &SteadyMs; }

CArcFileCache::CArcFileCache() { Clear(); }

CArcFileCache::~CArcFileCache() { Clear(); }

void CArcFileCache::SetCapacity(int32_t bytes) {
    m_Capacity = bytes;
    // Zero turns the cache off; a smaller non-zero capacity takes effect only at the next
    // eviction.
    if (bytes == 0) Clear();
}

void CArcFileCache::Clear() {
    m_Entries.clear();
    m_Total = 0;
}

int CArcFileCache::Contains(const std::string& folded) const {
    for (const auto& e : m_Entries)
        if (e->name == folded) return 1;
    return 0;
}

uint32_t CArcFileCache::Lookup(const char* name) const {
    std::string folded = Folded(name);
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i]->name == folded) return kHandleBase + static_cast<uint32_t>(i);
    return 0;
}

const CArcFileCache::Entry* CArcFileCache::At(uint32_t handle) const {
    if (handle < kHandleBase || handle - kHandleBase >= m_Entries.size()) return nullptr;
    return m_Entries[handle - kHandleBase].get();
}

uint32_t CArcFileCache::GetHitCount(uint32_t handle) const {
    const Entry* e = At(handle);
    return e ? e->hits : 0;
}

void CArcFileCache::CopyOut(uint32_t handle, void* dest, uint32_t size) {
    if (m_Capacity == 0) return;
    Entry* e = const_cast<Entry*>(At(handle));
    if (!e) return;
    // Copies the smaller of the two sizes: a 100-byte entry asked for 40 bytes gives 40.
    std::memcpy(dest, e->data.data(), size < e->size ? size : e->size);
    ++e->hits;
    ReRank();
    Evict();
}

int CArcFileCache::Insert(const char* name, const void* data, uint32_t size) {
    if (m_Capacity == 0) return 0;
    std::string folded = Folded(name);
    // Data already held under this name is kept, not replaced. The result 1 means just that; a new
    // entry and a disabled cache both give 0.
    if (Contains(folded)) return 1;
    // Counted before eviction, so that eviction makes room for the new entry.
    m_Total += size;
    // Ranking comes first because eviction takes from the back. With a capacity of 100 and 90
    // bytes held, 30 more make 120, so entries go until the total is 100 or less.
    ReRank();
    Evict();
    auto e = std::make_unique<Entry>();
    e->name = std::move(folded);
    e->size = size;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    e->data.assign(bytes, bytes + size);
    e->stamp = s_Clock();
    m_Entries.push_back(std::move(e));
    return 0;
}

void CArcFileCache::ReRank() {
    size_t n = m_Entries.size();
    if (n < 2) return;
    // Two exchange sorts, by time stamp and then by hit count: most used first.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i; j < n; ++j)
            if (m_Entries[i]->stamp < m_Entries[j]->stamp) std::swap(m_Entries[i], m_Entries[j]);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i; j < n; ++j)
            if (m_Entries[i]->hits < m_Entries[j]->hits) std::swap(m_Entries[i], m_Entries[j]);
}

void CArcFileCache::Evict() {
    // Unsigned comparison: a negative capacity never evicts.
    while (!m_Entries.empty() &&
           static_cast<uint64_t>(m_Total) > static_cast<uint32_t>(m_Capacity)) {
        // During an insert the total already includes the new entry, so the list can run empty
        // while the total is still above zero.
        m_Total -= m_Entries.back()->size;
        m_Entries.pop_back();
    }
}
