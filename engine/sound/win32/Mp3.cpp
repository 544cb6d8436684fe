/*
 * Feeds a compressed file to the Audio Compression Manager one chunk at a time and hands the PCM
 * out through a ring. OpenMemoryCopy copies the bytes, lets Open pick the source and the chunk
 * length, and fills the ring; CopyPcm then draws on it, with ConvertChunk as the ring's converter.
 * The operations call one another while holding m_Lock, so the lock has to be re-entrant.
 */
#include "engine/sound/win32/Mp3.h"

#include <cstring>

CMp3::~CMp3() { Close(); }

int CMp3::Open(const void* data, uint32_t size) {
    CSyncGuard guard(m_Lock);
    if (!data || size == 0) return 2;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (IsRiffWave(data, size)) {
        int r = ParseWaveChunks(data, size, &m_Wave);
        if (r) return r;
        m_pSource = m_Wave.data;
        m_SourceLength = m_Wave.dataSize;
        m_ChunkLength = m_Wave.fields.blockAlign;
        return OpenStream(reinterpret_cast<const WAVEFORMATEX*>(m_Wave.format.data()), m_pSource,
                          m_ChunkLength);
    }
    Mp3Stream s;
    if (ParseMp3Format(data, size, &s) != 0) return 1;
    // The source points into the caller's memory, which must outlive the conversion;
    // OpenMemoryCopy meets this by passing m_Copy.
    m_pSource = p + s.sourceOffset;
    m_SourceLength = s.sourceLength;
    m_ChunkLength = 10u * s.blockSize;
    // With a blockSize of 417 the chunk is 4170 bytes and the stream is opened for 4166, or for
    // the whole source if that is shorter.
    uint32_t first = m_ChunkLength - 4 < m_SourceLength ? m_ChunkLength - 4 : m_SourceLength;
    return OpenStream(&m_Mp3Format.wfx, m_pSource, first);
}

int CMp3::OpenMemoryCopy(const void* data, uint32_t size) {
    CSyncGuard guard(m_Lock);
    Close();
    if (!data || size == 0) return 2;
    try {
        m_Copy.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    } catch (const std::bad_alloc&) {
        OutputDebugStringA("CSoundBuffer:CreateStreamSoundBuffer メモリたりまへん\n");
        return 1;
    }
    int r = Open(m_Copy.data(), size);
    if (r) {
        Close();
        return r;
    }
    uint64_t capacity = uint64_t(CPcmRing::kChunksInRing) * GetPcmSize();
    if (m_SourceLength < capacity) {
        Close();
        return 1;
    }
    CPcmRing::Init(m_pSource, m_SourceLength, m_ChunkLength, GetPcmSize());
    CPcmRing::Decode(0, *this);
    return 0;
}

int CMp3::Decode(int loop) {
    CSyncGuard guard(m_Lock);
    return CPcmRing::Decode(loop, *this);
}

int CMp3::CopyPcm(void* destination, uint32_t size, int loop) {
    CSyncGuard guard(m_Lock);
    if (!IsOpen()) return 1;
    return CPcmRing::CopyPcm(destination, size, loop, *this);
}

void CMp3::Rewind() {
    CSyncGuard guard(m_Lock);
    if (!IsOpen()) return;
    // A fresh conversion, so that the codec's state from the end does not leak into the start.
    const WAVEFORMATEX* format = m_pSrcFormat;
    uint32_t first = m_SrcLength;
    if (OpenStream(format, m_pSource, first) != 0) {
        Close();
        return;
    }
    CPcmRing::Rewind(*this);
}

// Not virtual in CAcm, so a call through a CAcm pointer would leave the ring and the copy
// standing.
int CMp3::Close() {
    CSyncGuard guard(m_Lock);
    bool wasOpen = IsOpen();
    CAcm::Close();
    CPcmRing::Close();
    m_Copy.clear();
    m_Copy.shrink_to_fit();
    m_pSource = nullptr;
    m_SourceLength = m_ChunkLength = 0;
    return wasOpen ? 0 : 1;
}

uint32_t CMp3::ConvertChunk(const uint8_t* source, uint32_t length, uint8_t* destination,
                            uint32_t room) {
    DWORD need = 0;
    if (acmStreamSize(m_hStream, length, &need, ACM_STREAMSIZEF_SOURCE) != 0) return 0;
    ACMSTREAMHEADER h{};
    h.cbStruct = sizeof h;
    h.pbSrc = const_cast<BYTE*>(source);
    h.cbSrcLength = length;
    h.pbDst = destination;
    // Capped by the room in the ring: a need of 5000 bytes with 4608 left lets the codec write
    // 4608 at most.
    h.cbDstLength = need < room ? need : room;
    if (acmStreamPrepareHeader(m_hStream, &h, 0) != 0) return 0;
    MMRESULT r = acmStreamConvert(m_hStream, &h, 0);
    uint32_t produced = r == 0 ? h.cbDstLengthUsed : 0;
    // A prepared header is unprepared even when the conversion failed; the caller then sees 0
    // bytes.
    acmStreamUnprepareHeader(m_hStream, &h, 0);
    CAcm::m_Converted = produced;  // the bytes of the last conversion, as GetConvertedSize says
    return produced;
}
