/*
 * Blends pixel rows in groups of two 8888 pixels, four 16-bit pixels or eight bytes. Each group is
 * widened to 16-bit lanes, mixed by Mix16 and packed again; what remains of the row is done by
 * scalar code after _mm_empty. Thin wrappers turn the run-time format and opacity into template
 * arguments, and the table at the end offers them to the blit loops, while MmxBlendBytes is called
 * directly. Byte tails use the lookup tables, so BuildBlendTables must have run first.
 */
#include "engine/pixels/core/BlendMmx.h"

#include <mmintrin.h>

#include <cstring>

#include "engine/pixels/core/PixelRows.h"

// The 32-bit game is built for plain i686; only these functions use the MMX instructions, and only
// when the processor has them (g_bMmx).
#define QM_MMX __attribute__((target("mmx")))

namespace {

// Copied through memcpy because a row may start at an address that is not a multiple of 8.
QM_MMX inline __m64 Load64(const void* p) {
    __m64 v;
    std::memcpy(&v, p, 8);
    return v;
}
QM_MMX inline void Store64(void* p, __m64 v) { std::memcpy(p, &v, 8); }
// Fills the low four bytes and leaves the high four zero.
QM_MMX inline __m64 Load32To64(const void* p) {
    return _mm_cvtsi32_si64(int(Load32(static_cast<const uint8_t*>(p))));
}

// The same eight bytes in an ordinary integer, for comparing a whole group of weights at once.
inline uint64_t Bits64(const void* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// (a * inv + b * w + round) >> 8 on four 16-bit lanes; no lane exceeds 65280.
QM_MMX inline __m64 Mix16(__m64 a, __m64 b, __m64 w, __m64 inv, __m64 round) {
    // The sum can pass 32767, so the shift must be the logical one; an arithmetic shift would take
    // the top bit for a sign. The largest byte case is 255 * 255 + 255 = 65280.
    return _mm_srli_pi16(
        _mm_add_pi16(_mm_add_pi16(_mm_mullo_pi16(a, inv), _mm_mullo_pi16(b, w)), round), 8);
}

// Eight bytes of d and s blended with the byte weights of the lanes wl (bytes 0-3) and wh (4-7).
QM_MMX inline __m64 BlendGroup(__m64 dv, __m64 sv, __m64 wl, __m64 wh) {
    const __m64 zero = _mm_setzero_si64();
    const __m64 full = _mm_set1_pi16(255);
    __m64 lo = Mix16(_mm_unpacklo_pi8(dv, zero), _mm_unpacklo_pi8(sv, zero), wl,
                     _mm_sub_pi16(full, wl), zero);
    __m64 hi = Mix16(_mm_unpackhi_pi8(dv, zero), _mm_unpackhi_pi8(sv, zero), wh,
                     _mm_sub_pi16(full, wh), zero);
    // Each lane is at most 255 after the shift, so the saturating pack never clamps.
    return _mm_packs_pu16(lo, hi);
}

// Two 8888 pixels blended with one weight each: w0 and w1 in the low two 16-bit lanes of w.
QM_MMX inline __m64 BlendPair(__m64 dv, __m64 sv, __m64 w) {
    // Spreads w0, w1 to w0, w0, w1, w1 and then to four lanes of each, so all four bytes of a
    // pixel, the fourth included, get the same weight.
    __m64 ww = _mm_unpacklo_pi16(w, w);
    return BlendGroup(dv, sv, _mm_unpacklo_pi32(ww, ww), _mm_unpackhi_pi32(ww, ww));
}

// The 16-bit lerp (a * (256 - w) + b * w) >> 8 of each field of four pixels.
template <int F>
QM_MMX inline __m64 Lerp16(__m64 av, __m64 bv, __m64 w) {
    // Weights run 0..256 here, not 0..255, which makes both ends exact: w = 0 gives a * 256 >> 8 =
    // a. Each field is moved down to bit 0 first, so no product leaves its lane, and the masks
    // drop neighbouring bits.
    constexpr int rs = Rgb16<F>::kRedShift;
    const __m64 five = _mm_set1_pi16(31);
    const __m64 green = _mm_set1_pi16(Rgb16<F>::kGreenMax);
    const __m64 zero = _mm_setzero_si64();
    __m64 inv = _mm_sub_pi16(_mm_set1_pi16(256), w);
    __m64 r = Mix16(_mm_and_si64(_mm_srli_pi16(av, rs), five),
                    _mm_and_si64(_mm_srli_pi16(bv, rs), five), w, inv, zero);
    __m64 g = Mix16(_mm_and_si64(_mm_srli_pi16(av, 5), green),
                    _mm_and_si64(_mm_srli_pi16(bv, 5), green), w, inv, zero);
    __m64 b = Mix16(_mm_and_si64(av, five), _mm_and_si64(bv, five), w, inv, zero);
    return _mm_or_si64(_mm_or_si64(_mm_slli_pi16(r, rs), _mm_slli_pi16(g, 5)), b);
}

// The 16-bit weights a + (a != 0) of four alpha or mask bytes.
QM_MMX inline __m64 FieldWeights(const uint8_t* a) {
    const __m64 zero = _mm_setzero_si64();
    __m64 v = _mm_unpacklo_pi8(Load32To64(a), zero);
    // The comparison yields -1 in lanes that hold 0 and cancels the added 1 there: 0 stays 0, 1
    // becomes 2, 255 becomes 256.
    return _mm_add_pi16(_mm_add_pi16(v, _mm_set1_pi16(1)), _mm_cmpeq_pi16(v, zero));
}

// kOpacity is fixed at compile time so that the loop does not test it per pair. The row is blended
// in place, d being both input and output.
template <bool kOpacity>
QM_MMX void AlphaRow32(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o) {
    int32_t i = 0;
    for (; i + 2 <= n; i += 2) {
        uint32_t w0 = alpha[i], w1 = alpha[i + 1];
        if (kOpacity) {
            w0 = AlphaWeight8(w0, o);
            w1 = AlphaWeight8(w1, o);
        }
        uint32_t pair = w0 | (w1 << 16);
        // Needed for exactness, not just speed: the blend shifts by 8 instead of dividing by 255,
        // so weight 0 would turn 200 into 200 * 255 >> 8 = 199.
        if (pair == 0) continue;
        // Both weights are 255. The copy is exact, where the blend would turn a source byte of 255
        // into 254.
        if (pair == 0x00FF00FFu) {
            std::memcpy(d + 4 * i, s + 4 * i, 8);
            continue;
        }
        Store64(d + 4 * i,
                BlendPair(Load64(d + 4 * i), Load64(s + 4 * i), _mm_cvtsi32_si64(int(pair))));
    }
    _mm_empty();
    // At most one pixel is left, when n is odd.
    if (i < n) TableBlendPixel(d + 4 * i, d + 4 * i, s + 4 * i, AlphaWeight8(alpha[i], o), 4);
}

template <int F, bool kOpacity>
QM_MMX void AlphaRow16(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o) {
    // W = (o' * x) >> 8 as the signed high half of (x << 6) * (o' << 2); both stay below 32768.
    const __m64 op = _mm_set1_pi16(static_cast<short>(o << 2));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m64 w = FieldWeights(alpha + i);
        // The shifts add up to 8, so the high 16 bits of the product are (o * x) >> 8. With x =
        // 129 and o = 128: 8256 * 512 >> 16 = 64, the same as 16512 >> 8.
        if (kOpacity) w = _mm_mulhi_pi16(_mm_slli_pi16(w, 6), op);
        // Splits the four weights into two 32-bit halves that can be tested in ordinary registers.
        uint32_t lo = uint32_t(_mm_cvtsi64_si32(w)),
                 hi = uint32_t(_mm_cvtsi64_si32(_mm_srli_si64(w, 32)));
        if ((lo | hi) == 0) continue;
        // Four weights of 256. The lerp already gives exact fields at 0 and 256, so these two
        // branches save work.
        if (lo == 0x01000100u && hi == 0x01000100u) {
            std::memcpy(d + 2 * i, s + 2 * i, 8);
            continue;
        }
        Store64(d + 2 * i, Lerp16<F>(Load64(d + 2 * i), Load64(s + 2 * i), w));
    }
    _mm_empty();
    for (; i < n; ++i) {
        uint32_t w = AlphaWeight16(alpha[i], o);
        if (w == 0) continue;
        LerpPixel16<F>(d + 2 * i, d + 2 * i, s + 2 * i, w);
    }
}

template <int F>
QM_MMX void CrossRow16(uint8_t* out, const uint8_t* first, const uint8_t* second, int32_t n,
                       uint32_t g) {
    // One weight serves the whole row, so it is spread once before the loop. With g = 64, fields
    // 31 and 0 give 31 * 192 >> 8 = 23.
    const __m64 w = _mm_set1_pi16(static_cast<short>(g));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4)
        Store64(out + 2 * i, Lerp16<F>(Load64(first + 2 * i), Load64(second + 2 * i), w));
    _mm_empty();
    for (; i < n; ++i) CrossPixel16<F>(out + 2 * i, first + 2 * i, second + 2 * i, g);
}

// Unlike the alpha rows this has no shortcut for zero weights: out may be another row than first,
// so even an unchanged pixel must be written.
template <int F>
QM_MMX void MaskRow16(uint8_t* out, const uint8_t* first, const uint8_t* second,
                      const uint8_t* mask, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4)
        Store64(out + 2 * i,
                Lerp16<F>(Load64(first + 2 * i), Load64(second + 2 * i), FieldWeights(mask + i)));
    _mm_empty();
    for (; i < n; ++i)
        LerpPixel16<F>(out + 2 * i, first + 2 * i, second + 2 * i, mask[i] + (mask[i] != 0));
}

void MmxAlphaRow32(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o) {
    // The generic lambda receives the choice as a type, and its value picks the instance of
    // AlphaRow32.
    ForAlphaWeights(o,
                    [&](auto opacity) { AlphaRow32<decltype(opacity)::value>(d, s, alpha, n, o); });
}

void MmxAlphaRow16(int format, uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n,
                   uint32_t o) {
    // Format first, then opacity: the nested lambdas select one of the AlphaRow16 instances per
    // row, outside the pixel loop.
    For16(format, [&](auto tag) {
        ForAlphaWeights(o, [&](auto opacity) {
            AlphaRow16<decltype(tag)::value, decltype(opacity)::value>(d, s, alpha, n, o);
        });
    });
}

// Counts bytes, not pixels. With one weight for every byte the pixel size does not matter, so
// 24-bit and 32-bit rows both fit.
QM_MMX void MmxCrossBytes(uint8_t* out, const uint8_t* first, const uint8_t* second, int32_t bytes,
                          uint32_t g) {
    const __m64 w = _mm_set1_pi16(static_cast<short>(g));
    int32_t i = 0;
    for (; i + 8 <= bytes; i += 8)
        Store64(out + i, BlendGroup(Load64(first + i), Load64(second + i), w, w));
    _mm_empty();
    // Up to seven bytes remain. TableBlend takes the upper picture first, hence second before
    // first.
    for (; i < bytes; ++i) out[i] = TableBlend(second[i], first[i], g);
}

void MmxCrossRow16(int format, uint8_t* out, const uint8_t* first, const uint8_t* second, int32_t n,
                   uint32_t g) {
    For16(format, [&](auto tag) { CrossRow16<decltype(tag)::value>(out, first, second, n, g); });
}

QM_MMX void MmxMaskRow32(uint8_t* out, const uint8_t* first, const uint8_t* second,
                         const uint8_t* mask, int32_t n) {
    int32_t i = 0;
    for (; i + 2 <= n; i += 2) {
        // Puts the two mask bytes into the low two 16-bit lanes, the layout BlendPair expects.
        __m64 w = _mm_cvtsi32_si64(int(mask[i] | (uint32_t(mask[i + 1]) << 16)));
        Store64(out + 4 * i, BlendPair(Load64(first + 4 * i), Load64(second + 4 * i), w));
    }
    _mm_empty();
    if (i < n) TableBlendPixel(out + 4 * i, first + 4 * i, second + 4 * i, mask[i], 4);
}

void MmxMaskRow16(int format, uint8_t* out, const uint8_t* first, const uint8_t* second,
                  const uint8_t* mask, int32_t n) {
    For16(format, [&](auto tag) { MaskRow16<decltype(tag)::value>(out, first, second, mask, n); });
}

}  // namespace

QM_MMX int32_t MmxBlendBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* w,
                             int32_t n, bool shortcuts, uint32_t round) {
    const __m64 zero = _mm_setzero_si64();
    const __m64 full = _mm_set1_pi16(255);
    const __m64 rnd = _mm_set1_pi16(static_cast<short>(round));
    // Rounds down to whole groups: n = 30 gives 24, and the caller blends the last 6.
    int32_t done = n & ~7;
    for (int32_t i = 0; i < done; i += 8) {
        if (shortcuts) {
            // One compare tests eight weights. Skipping a group is right only because out already
            // holds a, as the caller promises with `shortcuts`.
            uint64_t wb = Bits64(w + i);
            if (wb == 0) continue;
            if (wb == ~uint64_t(0)) {
                std::memcpy(out + i, b + i, 8);
                continue;
            }
        }
        __m64 wv = Load64(w + i), av = Load64(a + i), bv = Load64(b + i);
        __m64 wl = _mm_unpacklo_pi8(wv, zero), wh = _mm_unpackhi_pi8(wv, zero);
        // With round = 255 both ends are exact even without a shortcut: weight 0 on 200 gives
        // (51000 + 255) >> 8 = 200.
        __m64 lo = Mix16(_mm_unpacklo_pi8(av, zero), _mm_unpacklo_pi8(bv, zero), wl,
                         _mm_sub_pi16(full, wl), rnd);
        __m64 hi = Mix16(_mm_unpackhi_pi8(av, zero), _mm_unpackhi_pi8(bv, zero), wh,
                         _mm_sub_pi16(full, wh), rnd);
        Store64(out + i, _mm_packs_pu16(lo, hi));
    }
    _mm_empty();
    return done;
}

// Filled by position, so the order must follow the members of PixelKernels. The Plain entries
// stand where this set has no MMX row.
const PixelKernels kMmxPixelKernels = {
    MmxAlphaRow32,  MmxAlphaRow16, MmxCrossBytes,        MmxCrossRow16,
    MmxMaskRow32,   MmxMaskRow16,  PlainKeyedRow32,      PlainKeyedRow16,
    PlainFillBytes, PlainAddRow32, PlainSmoothColumns32, PlainSmoothRows,
};
