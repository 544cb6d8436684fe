#include "engine/pixels/core/PixelKernels.h"

#include <emmintrin.h>

#include <cstring>

#include "engine/pixels/core/PixelRows.h"

// The kernel table's SSE2 set (kSse2PixelKernels): sixteen bytes (four 8888 or eight 16-bit
// pixels) per step. The rows of the MMX arithmetic give the MMX rows' bytes, their 8-byte
// shortcuts included; the others give the plain rows' bytes.
// The 32-bit game is built for plain i686: only these functions use SSE2, and only after the
// start-up check has found it (PixelKernels.cpp).
#define QM_SSE2 __attribute__((target("sse2")))

namespace {

QM_SSE2 inline __m128i Load128(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
QM_SSE2 inline void Store128(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
QM_SSE2 inline __m128i Load64(const void* p) {
    return _mm_loadl_epi64(static_cast<const __m128i*>(p));
}
QM_SSE2 inline void Store64(void* p, __m128i v) { _mm_storel_epi64(static_cast<__m128i*>(p), v); }
QM_SSE2 inline __m128i Load32To128(const void* p) {
    return _mm_cvtsi32_si128(int(Load32(static_cast<const uint8_t*>(p))));
}
// Where the mask is set, b; elsewhere a.
QM_SSE2 inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_andnot_si128(mask, a), _mm_and_si128(mask, b));
}

// (a * inv + b * w) >> 8 on eight 16-bit lanes; no lane exceeds 65280.
QM_SSE2 inline __m128i Mix16(__m128i a, __m128i b, __m128i w, __m128i inv) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, inv), _mm_mullo_epi16(b, w)), 8);
}

// The MMX byte blend (d * (255 - w) + s * w) >> 8 of sixteen bytes, the even and the odd bytes
// each in 16-bit lanes: lane k weighs bytes 2k and 2k + 1 by ww's lane k. The odd bytes' results
// are the high bytes of their sums, which no lane carries beyond (65025 at most).
QM_SSE2 inline __m128i BlendBytes(__m128i dv, __m128i sv, __m128i ww) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    __m128i inv = _mm_sub_epi16(low, ww);
    __m128i even = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(dv, low), inv),
                                 _mm_mullo_epi16(_mm_and_si128(sv, low), ww));
    __m128i odd = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(dv, 8), inv),
                                _mm_mullo_epi16(_mm_srli_epi16(sv, 8), ww));
    return _mm_or_si128(_mm_srli_epi16(even, 8), _mm_andnot_si128(low, odd));
}

// Four 8888 pixels blended with one weight each, the weights in 16-bit lanes 0-3 of w: each
// weighs the two lanes of its pixel.
QM_SSE2 inline __m128i BlendPixels(__m128i dv, __m128i sv, __m128i w) {
    return BlendBytes(dv, sv, _mm_unpacklo_epi16(w, w));
}

// The MMX rows' shortcuts on the two 8-byte halves of r: a pair of 8888 pixels whose weights (the
// bytes of w4, two per half) are both 0 keeps d, both 255 takes s.
QM_SSE2 inline __m128i PairShortcuts(__m128i r, __m128i dv, __m128i sv, uint32_t w4) {
    uint32_t lo = w4 & 0xFFFF, hi = w4 >> 16;
    int keepLo = -int(lo == 0), keepHi = -int(hi == 0);
    int takeLo = -int(lo == 0xFFFF), takeHi = -int(hi == 0xFFFF);
    r = Select(_mm_set_epi32(keepHi, keepHi, keepLo, keepLo), r, dv);
    return Select(_mm_set_epi32(takeHi, takeHi, takeLo, takeLo), r, sv);
}

// Four 8888 pixels of an alpha row with their weights as bytes (w4) and twice each in 16-bit
// lanes (ww: [w0 w0 w1 w1 w2 w2 w3 w3]).
QM_SSE2 inline void AlphaQuad(uint8_t* d, const uint8_t* s, uint32_t w4, __m128i ww) {
    if (w4 == 0) return;
    if (w4 == 0xFFFFFFFFu) {
        Store128(d, Load128(s));
        return;
    }
    __m128i dv = Load128(d), sv = Load128(s);
    __m128i r = BlendBytes(dv, sv, ww);
    uint32_t lo = w4 & 0xFFFF, hi = w4 >> 16;
    if (lo == 0 || lo == 0xFFFF || hi == 0 || hi == 0xFFFF) r = PairShortcuts(r, dv, sv, w4);
    Store128(d, r);
}

// The 16-bit weights a + (a != 0) of the alpha or mask bytes in the low lanes of v, and with an
// opacity o' the weight (o' * x) >> 8, as the high half of (x << 7) * (o' << 1).
QM_SSE2 inline __m128i FieldWeights(__m128i bytes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_unpacklo_epi8(bytes, zero);
    return _mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_cmpeq_epi16(v, zero));
}
QM_SSE2 inline __m128i OpacityWeights(__m128i x, __m128i op2) {
    return _mm_mulhi_epu16(_mm_slli_epi16(x, 7), op2);
}

// The 8888 weights of the alpha bytes in the low lanes of `bytes`, in 16-bit lanes.
template <bool kOpacity>
QM_SSE2 inline __m128i PixelWeights(__m128i bytes, __m128i op2) {
    if (!kOpacity) return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
    return _mm_min_epi16(OpacityWeights(FieldWeights(bytes), op2), _mm_set1_epi16(255));
}

template <bool kOpacity>
QM_SSE2 void AlphaRow32(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o) {
    const __m128i op2 = _mm_set1_epi16(static_cast<short>(o << 1));
    int32_t i = 0;
    // Eight pixels a step: their weights at once, then two steps of four. Alpha 0 weighs 0.
    for (; i + 8 <= n; i += 8) {
        uint32_t a0 = Load32(alpha + i), a1 = Load32(alpha + i + 4);
        if ((a0 | a1) == 0) continue;
        __m128i w = PixelWeights<kOpacity>(Load64(alpha + i), op2);
        if (kOpacity) {
            __m128i bytes = _mm_packus_epi16(w, w);
            a0 = uint32_t(_mm_cvtsi128_si32(bytes));
            a1 = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 4)));
        }
        AlphaQuad(d + 4 * i, s + 4 * i, a0, _mm_unpacklo_epi16(w, w));
        AlphaQuad(d + 4 * i + 16, s + 4 * i + 16, a1, _mm_unpackhi_epi16(w, w));
    }
    if (i + 4 <= n) {
        __m128i w = PixelWeights<kOpacity>(Load32To128(alpha + i), op2);
        AlphaQuad(d + 4 * i, s + 4 * i, uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(w, w))),
                  _mm_unpacklo_epi16(w, w));
        i += 4;
    }
    if (i + 2 <= n) {
        // One more 8-byte step of two pixels; the weights of two pixels beyond the row are not
        // read.
        uint32_t w0 = AlphaWeight8(alpha[i], o), w1 = AlphaWeight8(alpha[i + 1], o);
        if ((w0 | w1) != 0) {
            if ((w0 & w1) == 255)
                std::memcpy(d + 4 * i, s + 4 * i, 8);
            else
                Store64(d + 4 * i, BlendPixels(Load64(d + 4 * i), Load64(s + 4 * i),
                                               _mm_cvtsi32_si128(int(w0 | (w1 << 16)))));
        }
        i += 2;
    }
    if (i < n) TableBlendPixel(d + 4 * i, d + 4 * i, s + 4 * i, AlphaWeight8(alpha[i], o), 4);
}

// The 16-bit lerp (a * (256 - w) + b * w) >> 8 of each field of eight pixels.
template <int F>
QM_SSE2 inline __m128i Lerp16(__m128i av, __m128i bv, __m128i w) {
    constexpr int rs = Rgb16<F>::kRedShift;
    const __m128i five = _mm_set1_epi16(31);
    const __m128i green = _mm_set1_epi16(Rgb16<F>::kGreenMax);
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), w);
    __m128i r = Mix16(_mm_and_si128(_mm_srli_epi16(av, rs), five),
                      _mm_and_si128(_mm_srli_epi16(bv, rs), five), w, inv);
    __m128i g = Mix16(_mm_and_si128(_mm_srli_epi16(av, 5), green),
                      _mm_and_si128(_mm_srli_epi16(bv, 5), green), w, inv);
    __m128i b = Mix16(_mm_and_si128(av, five), _mm_and_si128(bv, five), w, inv);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, rs), _mm_slli_epi16(g, 5)), b);
}

template <bool kOpacity>
QM_SSE2 inline __m128i AlphaWeights16(__m128i bytes, __m128i op2) {
    __m128i w = FieldWeights(bytes);
    return kOpacity ? OpacityWeights(w, op2) : w;
}

// In the 16-bit formats weight 0 gives d and 256 gives s exactly, so the shortcuts only save work.
template <int F, bool kOpacity>
QM_SSE2 void AlphaRow16(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i op2 = _mm_set1_epi16(static_cast<short>(o << 1));
    const __m128i c256 = _mm_set1_epi16(256);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i w = AlphaWeights16<kOpacity>(Load64(alpha + i), op2);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(w, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(w, c256)) == 0xFFFF) {
            Store128(d + 2 * i, Load128(s + 2 * i));
            continue;
        }
        Store128(d + 2 * i, Lerp16<F>(Load128(d + 2 * i), Load128(s + 2 * i), w));
    }
    if (i + 4 <= n) {
        __m128i w = AlphaWeights16<kOpacity>(Load32To128(alpha + i), op2);
        if ((_mm_movemask_epi8(_mm_cmpeq_epi16(w, zero)) & 0xFF) != 0xFF)
            Store64(d + 2 * i, Lerp16<F>(Load64(d + 2 * i), Load64(s + 2 * i), w));
        i += 4;
    }
    for (; i < n; ++i) {
        uint32_t w = AlphaWeight16(alpha[i], o);
        if (w != 0) LerpPixel16<F>(d + 2 * i, d + 2 * i, s + 2 * i, w);
    }
}

template <int F>
QM_SSE2 void CrossRow16(uint8_t* out, const uint8_t* first, const uint8_t* second, int32_t n,
                        uint32_t g) {
    const __m128i w = _mm_set1_epi16(static_cast<short>(g));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        Store128(out + 2 * i, Lerp16<F>(Load128(first + 2 * i), Load128(second + 2 * i), w));
    if (i + 4 <= n) {
        Store64(out + 2 * i, Lerp16<F>(Load64(first + 2 * i), Load64(second + 2 * i), w));
        i += 4;
    }
    for (; i < n; ++i) CrossPixel16<F>(out + 2 * i, first + 2 * i, second + 2 * i, g);
}

template <int F>
QM_SSE2 void MaskRow16(uint8_t* out, const uint8_t* first, const uint8_t* second,
                       const uint8_t* mask, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        Store128(out + 2 * i, Lerp16<F>(Load128(first + 2 * i), Load128(second + 2 * i),
                                        FieldWeights(Load64(mask + i))));
    if (i + 4 <= n) {
        Store64(out + 2 * i, Lerp16<F>(Load64(first + 2 * i), Load64(second + 2 * i),
                                       FieldWeights(Load32To128(mask + i))));
        i += 4;
    }
    for (; i < n; ++i)
        LerpPixel16<F>(out + 2 * i, first + 2 * i, second + 2 * i, mask[i] + (mask[i] != 0));
}

// floor(x / 255) of 16-bit lanes: (x * 0x8081) >> 23 is exact below 65536.
QM_SSE2 inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

void Sse2AlphaRow32(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o) {
    ForAlphaWeights(o,
                    [&](auto opacity) { AlphaRow32<decltype(opacity)::value>(d, s, alpha, n, o); });
}

void Sse2AlphaRow16(int format, uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n,
                    uint32_t o) {
    For16(format, [&](auto tag) {
        ForAlphaWeights(o, [&](auto opacity) {
            AlphaRow16<decltype(tag)::value, decltype(opacity)::value>(d, s, alpha, n, o);
        });
    });
}

QM_SSE2 void Sse2CrossBytes(uint8_t* out, const uint8_t* first, const uint8_t* second,
                            int32_t bytes, uint32_t g) {
    const __m128i w = _mm_set1_epi16(static_cast<short>(g));
    int32_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store128(out + i, BlendBytes(Load128(first + i), Load128(second + i), w));
    if (i + 8 <= bytes) {
        Store64(out + i, BlendBytes(Load64(first + i), Load64(second + i), w));
        i += 8;
    }
    for (; i < bytes; ++i) out[i] = TableBlend(second[i], first[i], g);
}

void Sse2CrossRow16(int format, uint8_t* out, const uint8_t* first, const uint8_t* second,
                    int32_t n, uint32_t g) {
    For16(format, [&](auto tag) { CrossRow16<decltype(tag)::value>(out, first, second, n, g); });
}

QM_SSE2 void Sse2MaskRow32(uint8_t* out, const uint8_t* first, const uint8_t* second,
                           const uint8_t* mask, int32_t n) {
    const __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i w = _mm_unpacklo_epi8(Load32To128(mask + i), zero);
        Store128(out + 4 * i, BlendPixels(Load128(first + 4 * i), Load128(second + 4 * i), w));
    }
    if (i + 2 <= n) {
        __m128i w = _mm_cvtsi32_si128(int(mask[i] | (uint32_t(mask[i + 1]) << 16)));
        Store64(out + 4 * i, BlendPixels(Load64(first + 4 * i), Load64(second + 4 * i), w));
        i += 2;
    }
    if (i < n) TableBlendPixel(out + 4 * i, first + 4 * i, second + 4 * i, mask[i], 4);
}

void Sse2MaskRow16(int format, uint8_t* out, const uint8_t* first, const uint8_t* second,
                   const uint8_t* mask, int32_t n) {
    For16(format, [&](auto tag) { MaskRow16<decltype(tag)::value>(out, first, second, mask, n); });
}

QM_SSE2 void Sse2KeyedRow32(uint8_t* d, const uint8_t* s, int32_t n) {
    const __m128i low24 = _mm_set1_epi32(0xFFFFFF);
    const __m128i key = _mm_set1_epi32(0x00FF00);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sv = Load128(s + 4 * i);
        __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(sv, low24), key);
        int keys = _mm_movemask_epi8(isKey);
        if (keys == 0xFFFF) continue;
        Store128(d + 4 * i, keys == 0 ? sv : Select(isKey, sv, Load128(d + 4 * i)));
    }
    PlainKeyedRow32(d + 4 * i, s + 4 * i, n - i);
}

QM_SSE2 void Sse2KeyedRow16(uint8_t* d, const uint8_t* s, int32_t n, uint32_t key) {
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i sv = Load128(s + 2 * i);
        __m128i isKey = _mm_cmpeq_epi16(sv, k);
        int keys = _mm_movemask_epi8(isKey);
        if (keys == 0xFFFF) continue;
        Store128(d + 2 * i, keys == 0 ? sv : Select(isKey, sv, Load128(d + 2 * i)));
    }
    PlainKeyedRow16(d + 2 * i, s + 2 * i, n - i, key);
}

QM_SSE2 void Sse2FillBytes(uint8_t* d, uint32_t pattern, int32_t bytes) {
    if (bytes < 16 || bytes >= kStringFillFrom) {
        PlainFillBytes(d, pattern, bytes);
        return;
    }
    // The byte at d + k is byte k % 4 of the pattern: a store at d + k starts at that phase.
    auto at = [pattern](uintptr_t k) {
        uint32_t r = uint32_t(k & 3) * 8;
        return int(r ? (pattern >> r) | (pattern << (32 - r)) : pattern);
    };
    uint8_t* end = d + bytes;
    uint8_t* p = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(d) + 15) & ~uintptr_t(15));
    if (p != d) Store128(d, _mm_set1_epi32(at(0)));
    const __m128i v = _mm_set1_epi32(at(uintptr_t(p - d)));
    for (; p + 64 <= end; p += 64) {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 16), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 32), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 48), v);
    }
    for (; p + 16 <= end; p += 16) _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
    if (p != end) Store128(end - 16, _mm_set1_epi32(at(uintptr_t(bytes - 16))));
}

QM_SSE2 void Sse2AddRow32(uint8_t* d, const uint8_t* srcRow, uint64_t u, uint64_t stepX, int32_t n,
                          const uint8_t* mask) {
    const __m128i opaque = _mm_set1_epi8(-1);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Gathered in registers: a vector built from memory would wait for four separate stores.
        __m128i p0 = Load32To128(srcRow + (u >> 16) * 4);
        __m128i p1 = Load32To128(srcRow + ((u + stepX) >> 16) * 4);
        __m128i p2 = Load32To128(srcRow + ((u + 2 * stepX) >> 16) * 4);
        __m128i p3 = Load32To128(srcRow + ((u + 3 * stepX) >> 16) * 4);
        u += 4 * stepX;
        __m128i sv = _mm_unpacklo_epi64(_mm_unpacklo_epi32(p0, p1), _mm_unpacklo_epi32(p2, p3));
        __m128i dv = Load128(d + 4 * i);
        __m128i r = _mm_adds_epu8(dv, sv);
        if (mask) {
            // Each pixel's mask byte over its four bytes; 255 keeps the pixel.
            __m128i m = Load32To128(mask + i);
            m = _mm_unpacklo_epi8(m, m);
            r = Select(_mm_cmpeq_epi8(_mm_unpacklo_epi16(m, m), opaque), r, dv);
        }
        Store128(d + 4 * i, r);
    }
    PlainAddRow32(d + 4 * i, srcRow, u, stepX, n - i, mask ? mask + i : nullptr);
}

// P(a, 255 - f) + P(b, f) on eight 16-bit lanes.
QM_SSE2 inline __m128i Mix255(__m128i a, __m128i b, __m128i f) {
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), f);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(a, inv)), Div255(_mm_mullo_epi16(b, f)));
}

// Columns of two pixels: their four bytes in lanes 0-3 and 4-7, as their fractions lie in fx.
QM_SSE2 inline __m128i Columns2(const uint8_t* row, const uint32_t* x, const uint16_t* fx) {
    const __m128i zero = _mm_setzero_si128();
    // Each load takes a pixel and its right neighbour: [left0 left1 right0 right1].
    __m128i t = _mm_unpacklo_epi32(Load64(row + x[0]), Load64(row + x[1]));
    return Mix255(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), Load128(fx));
}

QM_SSE2 void Sse2SmoothColumns32(uint8_t* out, const uint8_t* row, const uint32_t* x,
                                 const uint16_t* fx, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4)
        Store128(out + 4 * i, _mm_packus_epi16(Columns2(row, x + i, fx + 4 * i),
                                               Columns2(row, x + i + 2, fx + 4 * i + 8)));
    if (i + 2 <= n) {
        __m128i c = Columns2(row, x + i, fx + 4 * i);
        Store64(out + 4 * i, _mm_packus_epi16(c, c));
        i += 2;
    }
    PlainSmoothColumns32(out + 4 * i, row, x + i, fx + 4 * i, n - i);
}

// P(a, 255 - f) + P(b, f) for f in 1..254, each P(v, w) the high half of v * ceil(w * 65536 / 255)
// (mu for 255 - f, ml for f): rounding the multiplier up adds less than v / 65536 < 1/255 to
// v * w / 255, too little to reach the next integer.
QM_SSE2 inline __m128i MixRows(__m128i a, __m128i b, __m128i mu, __m128i ml) {
    return _mm_add_epi16(_mm_mulhi_epu16(a, mu), _mm_mulhi_epu16(b, ml));
}

QM_SSE2 void Sse2SmoothRows(uint8_t* out, const uint8_t* upper, const uint8_t* lower, uint32_t fy,
                            int32_t bytes) {
    // Weights 0 and 255 take one row whole: P(v, 255) = v, P(v, 0) = 0.
    if (fy == 0 || fy == 255) {
        std::memcpy(out, fy == 0 ? upper : lower, size_t(bytes));
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i mu = _mm_set1_epi16(short(((255 - fy) * 65536 + 254) / 255));
    const __m128i ml = _mm_set1_epi16(short((fy * 65536 + 254) / 255));
    int32_t k = 0;
    for (; k + 16 <= bytes; k += 16) {
        __m128i a = Load128(upper + k), b = Load128(lower + k);
        Store128(out + k,
                 _mm_packus_epi16(
                     MixRows(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), mu, ml),
                     MixRows(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), mu, ml)));
    }
    if (k + 8 <= bytes) {
        __m128i m = MixRows(_mm_unpacklo_epi8(Load64(upper + k), zero),
                            _mm_unpacklo_epi8(Load64(lower + k), zero), mu, ml);
        Store64(out + k, _mm_packus_epi16(m, m));
        k += 8;
    }
    PlainSmoothRows(out + k, upper + k, lower + k, fy, bytes - k);
}

}  // namespace

const PixelKernels kSse2PixelKernels = {
    Sse2AlphaRow32, Sse2AlphaRow16, Sse2CrossBytes,      Sse2CrossRow16,
    Sse2MaskRow32,  Sse2MaskRow16,  Sse2KeyedRow32,      Sse2KeyedRow16,
    Sse2FillBytes,  Sse2AddRow32,   Sse2SmoothColumns32, Sse2SmoothRows,
};
