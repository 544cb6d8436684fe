#pragma once
// A read-only file over a block of memory, with the stdio-like read, seek and tell that
// libvorbisfile's callbacks need.
#include <cstddef>
#include <cstdint>

class CMemoryStream {
public:
    void Attach(const void* data, uint32_t size);
    // Items of `size` bytes; 0 at the end. Copies whole bytes and reports whole items.
    size_t Read(void* buffer, size_t size, size_t count);
    // origin: SEEK_SET, SEEK_CUR or SEEK_END; -1 (not moved) for a negative or out-of-range
    // position. Any other origin rewinds and reports 0.
    int Seek(int64_t offset, int origin);
    long Tell() const { return static_cast<long>(m_Pos); }
    uint32_t GetSize() const { return m_Size; }

private:
    const uint8_t* m_Data = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Pos = 0;
};
