#pragma once
// Piecewise conversion of an MP3 (or WAVE) file into a ring of PCM, handed out on demand:
// the decoder of streaming buffers for everything that is not Ogg Vorbis. The PCM ring and the
// walk through the source are its memory-only part.
#include <vector>

#include "engine/sound/core/PcmRing.h"
#include "engine/sound/core/WaveChunks.h"
#include "engine/sound/win32/Acm.h"
#include "engine/app/win32/SyncLock.h"

class CMp3 : public CAcm, private CChunkConverter, private CPcmRing {
public:
    // 0, 2 (no data), 1 (not usable MP3 data), 4 / 5 (WAVE without "fmt " / "data"), else
    // OpenStream's result; the conversion is opened for one chunk.
    int Open(const void* data, uint32_t size) override;
    // Copies the file, opens it and fills the ring; 1 also when the file is shorter than the ring.
    int OpenMemoryCopy(const void* data, uint32_t size);
    int Decode(int loop);
    int CopyPcm(void* destination, uint32_t size, int loop);
    void Rewind();
    int Close();
    ~CMp3() override;

private:
    // The next piece of at most one chunk from the source, taken by the ring's Decode.
    using CPcmRing::NextSource;
    uint32_t ConvertChunk(const uint8_t* source, uint32_t length, uint8_t* destination,
                          uint32_t room) override;

    std::vector<uint8_t> m_Copy;
    WaveChunks m_Wave;
    const uint8_t* m_pSource = nullptr;
    uint32_t m_SourceLength = 0;
    uint32_t m_ChunkLength = 0;
    CSyncLock m_Lock;
};
