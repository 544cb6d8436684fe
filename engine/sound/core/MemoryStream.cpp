#include "engine/sound/core/MemoryStream.h"

#include <cstdio>
#include <cstring>

#include "engine/app/core/ErrorLog.h"

void CMemoryStream::Attach(const void* data, uint32_t size) {
    m_Data = static_cast<const uint8_t*>(data);
    m_Size = data ? size : 0;
    m_Pos = 0;
}

size_t CMemoryStream::Read(void* buffer, size_t size, size_t count) {
    if (size == 0 || count == 0 || m_Pos >= m_Size) return 0;
    size_t left = m_Size - m_Pos;
    size_t n = count <= left / size ? size * count : left;  // min(size * count, left), no overflow
    std::memcpy(buffer, m_Data + m_Pos, n);
    m_Pos += static_cast<uint32_t>(n);
    return n / size;
}

int CMemoryStream::Seek(int64_t offset, int origin) {
    // Only the low 32 bits of the offset count, as in the 32-bit game.
    int64_t off = static_cast<int32_t>(static_cast<uint32_t>(offset));
    int64_t pos;
    switch (origin) {
    case SEEK_SET: pos = off; break;
    case SEEK_CUR: pos = int64_t(m_Pos) + off; break;
    case SEEK_END: pos = int64_t(m_Size) + off; break;
    default:
        g_ErrorLog.Printf("COggVorbis::fseek_memoryで無効なorigin");
        m_Pos = 0;
        return 0;
    }
    // Past the end is refused too: a 32-bit position could not hold it.
    if (pos < 0 || pos > int64_t(UINT32_MAX)) return -1;
    m_Pos = static_cast<uint32_t>(pos);
    return 0;
}
