#pragma once
// Ogg Vorbis from memory to 16-bit PCM through libvorbisfile, with looping to the start or to a
// loop point.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/sound/core/MemoryStream.h"
#include "engine/sound/core/WaveChunks.h"

class COggVorbis {
public:
    static constexpr uint32_t kBlockSize = 4096;
    // Refused above this: the PCM of a whole file must fit a 32-bit buffer size with room to spare.
    static constexpr int64_t kMaxPcmBytes = int64_t(1) << 30;

    COggVorbis() = default;
    virtual ~COggVorbis();
    COggVorbis(const COggVorbis&) = delete;
    COggVorbis& operator=(const COggVorbis&) = delete;

    // 0, 1 (null data), 2 (not "OggS"), 3 (libvorbisfile refused it, or its length is unusable).
    int OpenMemory(const void* data, uint32_t size);
    // The same over a private copy, with 1 where OpenMemory gives 3.
    int OpenMemoryCopy(const void* data, uint32_t size);
    // Fills size bytes. 0: from the carry alone; 1: decoded; 99: the stream ended and the rest is
    // silence. loop: back to sample 0 at the end; else to the loop point when one is set.
    int Read(void* destination, uint32_t size, int loop);
    void SetLoopPoint(uint32_t ms) { m_LoopPointMs = ms; }
    uint32_t GetLoopPoint() const { return m_LoopPointMs; }
    void ClearCarry();
    void SeekTime(uint32_t ms);
    bool IsOpen() const { return m_bOpen; }
    const WaveFormatFields* GetFormat() const { return m_bOpen ? &m_Format : nullptr; }
    uint32_t GetPcmSize() const { return m_bOpen ? m_PcmSize : 0; }
    void Close();

private:
    int Open(const void* data, uint32_t size, bool copy);
    static size_t fread_memory(void* buffer, size_t size, size_t count, void* source);
    static int fseek_memory(void* source, ogg_int64_t offset, int origin);
    static int fclose_memory(void* source);
    static long ftell_memory(void* source);

    CMemoryStream m_Stream;
    std::vector<uint8_t> m_Copy;
    bool m_bOpen = false;
    OggVorbis_File m_File{};
    WaveFormatFields m_Format;
    uint32_t m_PcmSize = 0;
    uint8_t m_Carry[kBlockSize];
    uint32_t m_CarryCount = 0;
    uint32_t m_LoopPointMs = 0;
    std::recursive_mutex m_Lock;
};
