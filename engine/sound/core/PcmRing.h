#pragma once
// The PCM ring of a streaming decoder that converts its source a chunk at a time: topped up after
// every hand-out, wrapping to the start of the source when looping, silent past the end.
#include <cstdint>
#include <vector>

class CChunkConverter {
public:
    virtual ~CChunkConverter() = default;
    // Converts one piece of source into at most `room` bytes of PCM; the bytes produced, 0 when
    // the conversion fails or yields nothing.
    virtual uint32_t ConvertChunk(const uint8_t* source, uint32_t length, uint8_t* destination,
                                  uint32_t room) = 0;
};

class CPcmRing {
public:
    static constexpr uint32_t kChunksInRing = 32;

    // The ring holds kChunksInRing chunks of chunkPcmSize bytes. The source stays the caller's.
    void Init(const uint8_t* source, uint32_t length, uint32_t chunkLength, uint32_t chunkPcmSize);
    void Close();
    bool IsReady() const { return !m_Ring.empty(); }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_Ring.size()); }
    uint32_t GetValid() const { return m_Valid; }
    bool IsEnded() const { return m_bEnd; }

    // 1: no ring; 2: ring full (the normal end); 3: a conversion produced nothing; 0: the end of
    // the source was reached (rewound when looping, else the rest of the ring is silence).
    int Decode(int loop, CChunkConverter& converter);
    // 1: no ring; 99: the source ran out and the rest of the destination is silence; else the
    // result of the Decode that tops the ring up again.
    int CopyPcm(void* destination, uint32_t size, int loop, CChunkConverter& converter);
    // Back to the start of the source, with a freshly decoded ring.
    void Rewind(CChunkConverter& converter);

protected:
    // The next piece of at most one chunk from the source, advancing the position: its length,
    // 0 at the end.
    uint32_t NextSource(const uint8_t** piece);

private:
    const uint8_t* m_Source = nullptr;
    uint32_t m_Length = 0;
    uint32_t m_Pos = 0;
    uint32_t m_ChunkLength = 0;
    uint32_t m_ChunkPcmSize = 0;
    std::vector<uint8_t> m_Ring;
    uint32_t m_Valid = 0;
    uint32_t m_Converted = 0;
    bool m_bEnd = false;
};
