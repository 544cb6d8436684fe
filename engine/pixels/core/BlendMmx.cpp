#include "engine/pixels/core/BlendMmx.h"

#include <mmintrin.h>

#include <cstring>

#include "engine/pixels/core/PixelFormat.h"

// The 32-bit game is built for plain i686; only these functions use the MMX instructions, and only
// when the processor has them (g_bMmx).
#define QM_MMX __attribute__((target("mmx")))

namespace {

QM_MMX inline __m64 Load64(const void* p) {
    __m64 v;
    std::memcpy(&v, p, 8);
    return v;
}
QM_MMX inline void Store64(void* p, __m64 v) { std::memcpy(p, &v, 8); }

inline uint64_t Bits64(const void* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// (a * inv + b * w + round) >> 8 on four 16-bit lanes; no lane exceeds 65280.
QM_MMX inline __m64 Mix16(__m64 a, __m64 b, __m64 w, __m64 inv, __m64 round) {
    return _mm_srli_pi16(
        _mm_add_pi16(_mm_add_pi16(_mm_mullo_pi16(a, inv), _mm_mullo_pi16(b, w)), round), 8);
}

}  // namespace

QM_MMX int32_t MmxBlendBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* w,
                             int32_t n, bool shortcuts, uint32_t round) {
    const __m64 zero = _mm_setzero_si64();
    const __m64 full = _mm_set1_pi16(255);
    const __m64 rnd = _mm_set1_pi16(static_cast<short>(round));
    int32_t done = n & ~7;
    for (int32_t i = 0; i < done; i += 8) {
        if (shortcuts) {
            uint64_t wb = Bits64(w + i);
            if (wb == 0) continue;
            if (wb == ~uint64_t(0)) {
                std::memcpy(out + i, b + i, 8);
                continue;
            }
        }
        __m64 wv = Load64(w + i), av = Load64(a + i), bv = Load64(b + i);
        __m64 wl = _mm_unpacklo_pi8(wv, zero), wh = _mm_unpackhi_pi8(wv, zero);
        __m64 lo = Mix16(_mm_unpacklo_pi8(av, zero), _mm_unpacklo_pi8(bv, zero), wl,
                         _mm_sub_pi16(full, wl), rnd);
        __m64 hi = Mix16(_mm_unpackhi_pi8(av, zero), _mm_unpackhi_pi8(bv, zero), wh,
                         _mm_sub_pi16(full, wh), rnd);
        Store64(out + i, _mm_packs_pu16(lo, hi));
    }
    _mm_empty();
    return done;
}

QM_MMX int32_t MmxLerp16(int format, uint8_t* out, const uint8_t* a, const uint8_t* b,
                         const uint16_t* w, int32_t n, bool shortcuts) {
    const int redShift = format == PIXEL_FORMAT_565 ? 11 : 10;
    const __m64 greenMask = _mm_set1_pi16(format == PIXEL_FORMAT_565 ? 63 : 31);
    const __m64 five = _mm_set1_pi16(31);
    const __m64 c256 = _mm_set1_pi16(256);
    const __m64 zero = _mm_setzero_si64();
    const uint64_t all256 = 0x0100010001000100ull;
    int32_t done = n & ~3;
    for (int32_t i = 0; i < done; i += 4) {
        if (shortcuts) {
            uint64_t wb = Bits64(w + i);
            if (wb == 0) continue;
            if (wb == all256) {
                std::memcpy(out + 2 * i, b + 2 * i, 8);
                continue;
            }
        }
        __m64 av = Load64(a + 2 * i), bv = Load64(b + 2 * i), wv = Load64(w + i);
        __m64 inv = _mm_sub_pi16(c256, wv);
        __m64 r = Mix16(_mm_and_si64(_mm_srli_pi16(av, redShift), five),
                        _mm_and_si64(_mm_srli_pi16(bv, redShift), five), wv, inv, zero);
        __m64 g = Mix16(_mm_and_si64(_mm_srli_pi16(av, 5), greenMask),
                        _mm_and_si64(_mm_srli_pi16(bv, 5), greenMask), wv, inv, zero);
        __m64 bl = Mix16(_mm_and_si64(av, five), _mm_and_si64(bv, five), wv, inv, zero);
        __m64 p = _mm_or_si64(_mm_or_si64(_mm_slli_pi16(r, redShift), _mm_slli_pi16(g, 5)), bl);
        Store64(out + 2 * i, p);
    }
    _mm_empty();
    return done;
}
