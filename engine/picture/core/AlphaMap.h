#pragma once
// An 8-bit plane of width x height bytes: a picture's alpha channel (0 transparent, 255 opaque),
// or a free-standing mask. Two spare rows follow the last row so that samplers may read one row
// below the sampled one.
#include <cstddef>
#include <cstdint>

#include "engine/pixels/core/PixelView.h"

class CArcFile;

class CAlphaMap {
public:
    CAlphaMap() = default;
    CAlphaMap(const CAlphaMap&) = delete;
    CAlphaMap& operator=(const CAlphaMap&) = delete;
    virtual ~CAlphaMap();

    // 0 success, 1 already created, 2 the block cannot be allocated (or a size below 1).
    int Create(int32_t width, int32_t height);
    // Fills from source rows of width bytes stored bottom-up.
    int CreateFlipped(int32_t width, int32_t height, const uint8_t* source);
    // Takes the first (blue) byte of every 3-byte pixel of a picture with the given row stride.
    int CreateFromRGB(const uint8_t* bits, int32_t stride, int32_t width, int32_t height);
    int Destroy();

    uint8_t* GetRow(int32_t y) const;
    uint8_t* GetData() const { return m_pData; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool IsCreated() const { return m_pData != nullptr; }
    // What the pixel loops see of the plane (empty when it is not created).
    PlaneView GetView() const { return {m_pData, m_Width, m_Width, m_Height}; }

    void Fill(int value);
    // 0 drawn, 1 nothing left after clipping.
    int FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int value);
    // 0 copied, 1 empty plane, 2 size is not width x height.
    int SetData(const uint8_t* source, size_t size);
    // Mode 0 copies, mode 1 adds with saturation. 0 drawn, 1 unknown mode, 2 this plane empty,
    // 3 source empty, 4 nothing left after clipping.
    int Blt(int32_t dx, int32_t dy, int32_t w, int32_t h, const CAlphaMap* source, int32_t sx,
            int32_t sy, int mode);

    // Picture files, through a temporary DIB (Windows only). <windows.h> renames LoadImage: code
    // that calls it includes the Windows headers before this one.
    int LoadImage(const char* name, CArcFile* archive);
    int SaveImage(const char* name) const;

private:
    uint8_t* m_pData = nullptr;
    uint8_t** m_pRows = nullptr;
    uint8_t* m_pBlock = nullptr;
    int32_t m_Height = 0;
    int32_t m_Width = 0;
};

// Per-byte saturating addition of four bytes packed in a word: each byte min(255, a + b).
uint32_t AddSaturateBytes(uint32_t a, uint32_t b);
