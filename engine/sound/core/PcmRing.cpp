/*
 * Keeps a stock of converted PCM ahead of the listener. Decode takes pieces from NextSource, has
 * the converter append their PCM after the m_Valid bytes, and stops when no whole chunk fits.
 * CopyPcm takes from the front, moves the rest down and calls Decode again, so the valid bytes
 * start at offset 0 and nothing wraps inside the buffer. Init must come first; an empty m_Ring
 * means there is no ring.
 */
#include "engine/sound/core/PcmRing.h"

#include <cstring>

#include "engine/app/core/ErrorLog.h"

void CPcmRing::Init(const uint8_t* source, uint32_t length, uint32_t chunkLength,
                    uint32_t chunkPcmSize) {
    m_Source = source;
    m_Length = length;
    m_Pos = 0;
    m_ChunkLength = chunkLength;
    m_ChunkPcmSize = chunkPcmSize;
    m_Ring.assign(size_t(kChunksInRing) * chunkPcmSize, 0);
    m_Valid = 0;
    m_Converted = 0;
    m_bEnd = false;
}

void CPcmRing::Close() {
    m_Ring.clear();
    m_Ring.shrink_to_fit();
    m_Source = nullptr;
    m_Length = m_Pos = m_Valid = m_Converted = 0;
    m_bEnd = false;
}

// A source of 2500 bytes with chunks of 1000 gives pieces of 1000, 1000 and 500, then 0.
uint32_t CPcmRing::NextSource(const uint8_t** piece) {
    uint32_t left = m_Length - m_Pos;
    uint32_t n = left < m_ChunkLength ? left : m_ChunkLength;
    *piece = m_Source + m_Pos;
    m_Pos += n;
    return n;
}

int CPcmRing::Decode(int loop, CChunkConverter& converter) {
    if (m_Ring.empty() || m_ChunkLength == 0) return 1;
    for (;;) {
        uint32_t room = GetCapacity() - m_Valid;
        // A piece is taken only when a full chunk of PCM fits. With chunks of 1000 the capacity is
        // 32000; after 2500 bytes leave a full ring, two chunks go in and the last 500 bytes stay
        // free.
        if (room < m_ChunkPcmSize) return 2;
        const uint8_t* piece;
        uint32_t n = NextSource(&piece);
        // A source that is a whole number of chunks long ends with an empty piece; it is the end
        // all the same, so a looping stream wraps instead of stalling.
        bool last = n < m_ChunkLength;
        uint32_t got = n ? converter.ConvertChunk(piece, n, m_Ring.data() + m_Valid, room) : 0;
        if (got > room) got = room;
        if (!last) {
            if (got == 0) return 3;
            m_Valid += got;
            m_Converted += n;
            continue;
        }
        g_ErrorLog.Printf("Mp3Fileの終端に来てるもよう");
        m_bEnd = true;
        m_Valid += got;
        m_Converted += n;
        if (loop) {
            // Only the source position goes back; the PCM already in the ring still plays, and the
            // next Decode appends the start behind it.
            m_Pos = 0;
        } else {
            std::memset(m_Ring.data() + m_Valid, 0, GetCapacity() - m_Valid);
        }
        return 0;
    }
}

int CPcmRing::CopyPcm(void* destination, uint32_t size, int loop, CChunkConverter& converter) {
    if (m_Ring.empty()) return 1;
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t done = 0;
    for (;;) {
        uint32_t want = size - done;
        if (m_Valid >= want) {
            std::memcpy(out + done, m_Ring.data(), want);
            std::memmove(m_Ring.data(), m_Ring.data() + want, m_Valid - want);
            m_Valid -= want;
            return Decode(loop, converter);
        }
        g_ErrorLog.Printf("CMp3::CopyPcmで有効なバッファサイズより大きいサイズを要求された "
                          "ValidSize %d demandSize %d", int(m_Valid), int(want));
        std::memcpy(out + done, m_Ring.data(), m_Valid);
        done += m_Valid;
        m_Valid = 0;
        Decode(loop, converter);
        // The test is on m_Valid, not on Decode's result: each further pass has bytes to deliver,
        // so the loop cannot spin.
        if (m_Valid == 0) {
            // An ended stream plays silence, not whatever the destination held before.
            std::memset(out + done, 0, size - done);
            return 99;
        }
    }
}

void CPcmRing::Rewind(CChunkConverter& converter) {
    m_Pos = 0;
    m_Valid = 0;
    m_Converted = 0;
    m_bEnd = false;
    Decode(0, converter);
}
