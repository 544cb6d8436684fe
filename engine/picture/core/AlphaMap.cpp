/*
 * Keeps an 8-bit plane in one heap block with a table of row pointers, and fills, copies or adds
 * rectangles of it. Create sets the block, the table and the size together and Destroy clears them
 * together, so a null m_pData marks an empty plane. FillRect and Blt first pass their rectangle
 * through ClipToBoth; the row loops that follow do no bounds checks of their own.
 */
#include "engine/picture/core/AlphaMap.h"

#include <cstring>
#include <new>

namespace {

// The blit rectangle common to both planes: offsets (i, j) with 0 <= i < w, 0 <= j < h inside
// the destination at (x, y) and the source at (sx, sy). False when nothing is left.
bool ClipToBoth(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t& sx, int32_t& sy,
                int32_t dw, int32_t dh, int32_t sw, int32_t sh) {
    // The work is done in 64 bits because negating or subtracting extreme 32-bit origins could
    // overflow.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
    int64_t i0 = 0, j0 = 0, i1 = w, j1 = h;
    // Narrows the offsets [lo, hi) to those with 0 <= origin + offset < size. With x = -3, w = 10
    // and dw = 5, the range 0..10 becomes 3..8: x moves to 0, sx grows by 3 and w shrinks to 5.
    auto limit = [](int64_t& lo, int64_t& hi, int64_t origin, int64_t size) {
        if (-origin > lo) lo = -origin;
        if (size - origin < hi) hi = size - origin;
    };
    limit(i0, i1, x, dw);
    limit(i0, i1, sx, sw);
    limit(j0, j1, y, dh);
    limit(j0, j1, sy, sh);
    if (i0 >= i1 || j0 >= j1) return false;
    x = static_cast<int32_t>(x + i0);
    sx = static_cast<int32_t>(sx + i0);
    y = static_cast<int32_t>(y + j0);
    sy = static_cast<int32_t>(sy + j0);
    w = static_cast<int32_t>(i1 - i0);
    h = static_cast<int32_t>(j1 - j0);
    return true;
}

}  // namespace

// Adds the low seven bits of each byte, so that no carry reaches the next byte, and settles the
// top bits separately. For 200 + 100, low is 0xAC, the carry bit is set and sum is 0x2C (300 -
// 256); the carry spread to 0xFF then turns the byte into 255.
uint32_t AddSaturateBytes(uint32_t a, uint32_t b) {
    uint32_t low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    uint32_t carry = ((a & b) | ((a | b) & low)) & 0x80808080u;
    uint32_t sum = low ^ ((a ^ b) & 0x80808080u);
    return sum | ((carry >> 7) * 0xFFu);
}

CAlphaMap::~CAlphaMap() { Destroy(); }

int CAlphaMap::Create(int32_t width, int32_t height) {
    if (m_pData) return 1;
    if (width <= 0 || height <= 0) return 2;
    // Two spare rows, plus 8 bytes for shifting the start to an aligned address.
    uint64_t bytes = static_cast<uint64_t>(width) * (static_cast<uint64_t>(height) + 2) + 8;
    if (bytes > SIZE_MAX / 2) return 2;
    m_pBlock = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
    m_pRows = new (std::nothrow) uint8_t*[static_cast<size_t>(height)];
    // One allocation may succeed without the other; delete[] accepts null, so the object is left
    // empty either way.
    if (!m_pBlock || !m_pRows) {
        delete[] m_pBlock;
        delete[] m_pRows;
        m_pBlock = nullptr;
        m_pRows = nullptr;
        return 2;
    }
    // First row 8-byte aligned, 1 to 8 bytes into the block.
    uintptr_t start = reinterpret_cast<uintptr_t>(m_pBlock);
    m_pData = m_pBlock + (8 - (start & 7));
    m_Width = width;
    m_Height = height;
    // Rows lie back to back without padding; Fill and SetData rely on this to treat the plane as
    // one run.
    for (int32_t i = 0; i < height; ++i) m_pRows[i] = m_pData + static_cast<size_t>(i) * width;
    std::memset(m_pData, 0, static_cast<size_t>(width) * (static_cast<size_t>(height) + 2));
    return 0;
}

int CAlphaMap::CreateFlipped(int32_t width, int32_t height, const uint8_t* source) {
    int r = Create(width, height);
    if (r != 0) return r;
    for (int32_t i = 0; i < height; ++i)
        std::memcpy(m_pRows[i], source + static_cast<size_t>(height - 1 - i) * width, width);
    return 0;
}

int CAlphaMap::CreateFromRGB(const uint8_t* bits, int32_t stride, int32_t width, int32_t height) {
    int r = Create(width, height);
    if (r != 0) return r;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = bits + static_cast<size_t>(y) * stride;
        uint8_t* row = m_pRows[y];
        for (int32_t x = 0; x < width; ++x) row[x] = p[x * 3];
    }
    return 0;
}

int CAlphaMap::Destroy() {
    delete[] m_pRows;
    delete[] m_pBlock;
    m_pRows = nullptr;
    m_pBlock = nullptr;
    m_pData = nullptr;
    m_Width = m_Height = 0;
    return 0;
}

uint8_t* CAlphaMap::GetRow(int32_t y) const {
    if (!m_pData || y < 0 || y >= m_Height) return nullptr;
    return m_pRows[y];
}

void CAlphaMap::Fill(int value) {
    if (m_pData)
        std::memset(m_pData, value & 0xFF, static_cast<size_t>(m_Width) * m_Height);
}

int CAlphaMap::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int value) {
    int32_t sx = x, sy = y;  // a fill clips against this plane alone
    if (!m_pData || !ClipToBoth(x, y, w, h, sx, sy, m_Width, m_Height, m_Width, m_Height))
        return 1;
    for (int32_t j = 0; j < h; ++j) std::memset(m_pRows[y + j] + x, value & 0xFF, w);
    return 0;
}

int CAlphaMap::SetData(const uint8_t* source, size_t size) {
    if (!m_pData) return 1;
    if (size != static_cast<size_t>(m_Width) * m_Height) return 2;
    std::memcpy(m_pData, source, size);
    return 0;
}

int CAlphaMap::Blt(int32_t dx, int32_t dy, int32_t w, int32_t h, const CAlphaMap* source,
                   int32_t sx, int32_t sy, int mode) {
    // The mode is tested only after clipping, so an unknown mode with nothing left to draw returns
    // 4, not 1.
    if (!m_pData) return 2;
    if (!source || !source->m_pData) return 3;
    if (!ClipToBoth(dx, dy, w, h, sx, sy, m_Width, m_Height, source->m_Width, source->m_Height))
        return 4;
    if (mode == 0) {
        // memmove: a plane may be blitted onto itself.
        if (source == this && sy < dy) {
            // When moving down within one plane the last row goes first; otherwise source rows
            // would be overwritten before they are read.
            for (int32_t j = h - 1; j >= 0; --j)
                std::memmove(m_pRows[dy + j] + dx, source->m_pRows[sy + j] + sx, w);
        } else {
            for (int32_t j = 0; j < h; ++j)
                std::memmove(m_pRows[dy + j] + dx, source->m_pRows[sy + j] + sx, w);
        }
        return 0;
    }
    if (mode != 1) return 1;
    for (int32_t j = 0; j < h; ++j) {
        uint8_t* d = m_pRows[dy + j] + dx;
        const uint8_t* s = source->m_pRows[sy + j] + sx;
        int32_t i = 0;
        for (; i + 4 <= w; i += 4) {
            uint32_t a, b;
            // Copied through memcpy because neither address need be 4-byte aligned.
            std::memcpy(&a, d + i, 4);
            std::memcpy(&b, s + i, 4);
            a = AddSaturateBytes(a, b);
            std::memcpy(d + i, &a, 4);
        }
        for (; i < w; ++i) {
            unsigned sum = d[i] + s[i];
            d[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
        }
    }
    return 0;
}
