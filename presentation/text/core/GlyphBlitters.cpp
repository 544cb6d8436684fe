/*
 * Turns a glyph drawn into a work image into styled pixels of a target picture and its optional
 * alpha plane. LayoutGlyph gives the font size, the area to clear and the drawing origin;
 * ClearGlyphImages wipes that area; once the glyph is drawn there, BlitGlyph reads the ink back
 * and fills a box 2w wide and h high. The hard style reads the ink one to one, while the others
 * work at double size and reduce it by coverage counts or averaged 2 x 2 blocks. Clearing comes
 * before the glyph is drawn, since the margins around the ink are read too.
 */
#include "presentation/text/core/GlyphBlitters.h"

#include <algorithm>
#include <cstring>

#include "engine/pixels/core/PixelMath.h"

namespace {

// Format 0 draws into the picture's own 24-bit pixels, laid out as 888.
int PixelFormOf(int32_t format) { return format == PIXEL_FORMAT_GDI ? PIXEL_FORMAT_888 : format; }

bool IsKnownFormat(int32_t format) {
    return format == PIXEL_FORMAT_GDI || format == PIXEL_FORMAT_555 ||
           format == PIXEL_FORMAT_565 || format == PIXEL_FORMAT_888 ||
           format == PIXEL_FORMAT_8888;
}

// A flag plane over the 3-byte pixels of a work image: set where the first byte is non-zero;
// positions outside [0, width) x [0, height) read as unset.
struct FlagPlane {
    const uint8_t* bytes;
    int32_t width;
    int32_t height;
    int At(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        // The pitch is that of the full work image whatever the width, so a plane with a smaller
        // width and height is a window on the image's top left corner.
        return bytes[y * kGlyphImagePitch + x * 3] != 0 ? 1 : 0;
    }
};

// The flag at (x, y) and its eight neighbours, each 0 or 1, with y growing downwards. The coverage
// functions add and AND them as numbers, so no other value may appear here.
struct Neighbours {
    int m, up, down, left, right, ul, ur, dl, dr;
    Neighbours(const FlagPlane& p, int32_t x, int32_t y)
        : m(p.At(x, y)), up(p.At(x, y - 1)), down(p.At(x, y + 1)), left(p.At(x - 1, y)),
          right(p.At(x + 1, y)), ul(p.At(x - 1, y - 1)), ur(p.At(x + 1, y - 1)),
          dl(p.At(x - 1, y + 1)), dr(p.At(x + 1, y + 1)) {}
};

// Counts 0 to 8: seven flags, leaving out upper left and lower right, plus one when a straight
// stroke runs through the centre in any of four directions. A lone pixel gives 1; a vertical
// stroke gives 3 + 1 = 4, which becomes (4 * 255) >> 3 = 127.
int Coverage8(const FlagPlane& p, int32_t x, int32_t y) {
    const Neighbours n(p, x, y);
    int k = n.m + n.up + n.down + n.left + n.right + n.dl + n.ur;
    if (n.m && ((n.ul && n.dr) || (n.up && n.down) || (n.left && n.right) || (n.dl && n.ur))) ++k;
    return k;
}

// Counts 0 to 16: one for each of the eight neighbours, four for the centre, and two each for a
// vertical and a horizontal run through it. A lone pixel gives 4, or 63 after scaling by 255 / 16;
// a vertical stroke gives 2 + 2 + 4 = 8, or 127.
int Coverage16(const FlagPlane& p, int32_t x, int32_t y) {
    const Neighbours n(p, x, y);
    return n.ul + n.ur + n.dl + n.dr + n.up + n.down + n.left + n.right +
           2 * ((n.up & n.m & n.down) + (n.left & n.m & n.right) + 2 * n.m);
}

// 8-bit channels of a pixel: the 16-bit formats expand their fields by shifting.
struct Rgb8 {
    uint32_t r, g, b;
};

template <int F>
Rgb8 Expand(const uint8_t* p) {
    if constexpr (F == PIXEL_FORMAT_555) {
        uint32_t v = Load16(p);
        // The fields land in the top bits and the low bits stay zero, so a full 5-bit field reads
        // as 248, not 255.
        return {(v >> 7) & 0xF8, (v >> 2) & 0xF8, (v & 0x1F) << 3};
    } else if constexpr (F == PIXEL_FORMAT_565) {
        uint32_t v = Load16(p);
        return {(v >> 8) & 0xF8, (v >> 3) & 0xFC, (v & 0x1F) << 3};
    } else if constexpr (F == PIXEL_FORMAT_8888) {
        uint32_t v = Load32(p);
        return {v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF};
    } else {
        return {p[2], p[1], p[0]};
    }
}

// Packs 8-bit channels by dropping their low bits.
template <int F>
void Pack(uint8_t* p, Rgb8 c) {
    // The 8888 branch writes zero into the pixel's top byte; transparency is kept in the separate
    // alpha plane instead.
    if constexpr (F == PIXEL_FORMAT_555 || F == PIXEL_FORMAT_565)
        Store16(p, PackColour(F, int(c.r), int(c.g), int(c.b)));
    else if constexpr (F == PIXEL_FORMAT_8888)
        Store32(p, c.r << 16 | c.g << 8 | c.b);
    else {
        p[0] = uint8_t(c.b);
        p[1] = uint8_t(c.g);
        p[2] = uint8_t(c.r);
    }
}

// A colour at coverage p over the target pixel whose alpha is *a (null: opaque).
template <int F>
void Composite(uint8_t* pixel, uint8_t* a, int p, Rgb8 colour) {
    const uint32_t alpha = a ? *a : 255;
    const uint32_t cover = uint32_t(p);
    // What the old pixel still contributes: its alpha scaled by the uncovered part. Over an opaque
    // pixel, cover 127 leaves n = 128 and the sum is 255, a plain blend. Over alpha 0, n is 0, so
    // the colour is taken unmixed and the alpha becomes the cover itself.
    const uint32_t n = (255 - cover) * alpha / 255;
    const uint32_t sum = cover + n;
    // Nothing covers a fully transparent pixel: it stays as it is, and the divisions below are
    // spared a zero divisor.
    if (sum == 0) return;
    const Rgb8 t = Expand<F>(pixel);
    Pack<F>(pixel, {(t.r * n + colour.r * cover) / sum, (t.g * n + colour.g * cover) / sum,
                    (t.b * n + colour.b * cover) / sum});
    // The sum cannot exceed 255 as long as the cover does not, so the cast loses nothing.
    if (a) *a = uint8_t(sum);
}

// The box's pixels inside the target: c over [c0, c1), r over [r0, r1).
struct Box {
    int32_t c0, c1, r0, r1;
};

// The spans are relative to the box, not the target. With a box at -5, 20 long, on a target 100
// wide, lo is 5 and hi is 20; at 90 they are 0 and 10. A box wholly outside gives lo equal to or
// above hi, so the loops do not run. The 64-bit steps keep extreme positions from overflowing.
Box ClipBox(const PixelView& t, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto span = [](int32_t at, int32_t length, int32_t limit, int32_t* lo, int32_t* hi) {
        *lo = at < 0 ? int32_t(std::min<int64_t>(-int64_t(at), length)) : 0;
        *hi = int32_t(std::clamp<int64_t>(int64_t(limit) - at, 0, length));
    };
    Box b;
    span(x, 2 * w, t.width, &b.c0, &b.c1);
    span(y, h, t.height, &b.r0, &b.r1);
    return b;
}

// Calls fn(c, r, pixel, alpha or null) for every box pixel inside the target.
template <int F, class Fn>
void ForBox(const PixelView& t, const PlaneView& alpha, int32_t x, int32_t y, int32_t w, int32_t h,
            Fn&& fn) {
    const Box b = ClipBox(t, x, y, w, h);
    for (int32_t r = b.r0; r < b.r1; ++r) {
        uint8_t* row = PixelRow(t, y + r);
        // The alpha plane may be smaller than the target. Pixels beyond it get a null alpha and
        // are treated as opaque; no lower bound is checked because clipping already made y + r and
        // x + c non-negative.
        uint8_t* arow = !alpha.IsEmpty() && y + r < alpha.height ? alpha.Row(y + r) : nullptr;
        for (int32_t c = b.c0; c < b.c1; ++c) {
            uint8_t* a = arow && x + c < alpha.width ? arow + x + c : nullptr;
            fn(c, r, row + (x + c) * kBpp<F>, a);
        }
    }
}

// The double-size sample of box pixel (c, r).
int32_t SampleX(int32_t c) { return 8 + 2 * c; }
int32_t SampleY(int32_t r) { return 8 + 2 * r; }

template <int F>
void Hard(const GlyphImages& im, const PixelView& t, const PlaneView& alpha, int32_t x, int32_t y,
          int32_t w, int32_t h, Rgb8 colour) {
    const FlagPlane ink{im.glyph, kGlyphImageWidth, kGlyphImageHeight};
    ForBox<F>(t, alpha, x, y, w, h, [&](int32_t c, int32_t r, uint8_t* p, uint8_t* a) {
        // The offset of 4 is the margin that LayoutGlyph puts before the origin of an undoubled
        // glyph; the two must change together.
        if (!ink.At(4 + c, 4 + r)) return;
        Pack<F>(p, colour);
        if (a) *a = 255;
    });
}

// Coverage of a flag plane composited in the text colour.
template <int F, class Cover>
void Covered(const FlagPlane& plane, const PixelView& t, const PlaneView& alpha, int32_t x,
             int32_t y, int32_t w, int32_t h, Rgb8 colour, Cover cover, int shift) {
    ForBox<F>(t, alpha, x, y, w, h, [&](int32_t c, int32_t r, uint8_t* p, uint8_t* a) {
        // The shift must match the cover function's maximum: 3 for 8 and 4 for 16, so that full
        // coverage gives exactly 255. A count of 16 shifted by 3 would give 510 and break
        // Composite's arithmetic.
        const int k = cover(plane, SampleX(c), SampleY(r));
        if (k > 0) Composite<F>(p, a, (k * 255) >> shift, colour);
    });
}

// The outline pass of styles 3 and 4 and their block colours, in the format's own channels.
template <int F>
struct OutlineBlocks {
    struct Native {
        uint32_t r, g, b;
    };

    static Native Grey() {
        if constexpr (F == PIXEL_FORMAT_555) return {15, 15, 15};
        else if constexpr (F == PIXEL_FORMAT_565) return {15, 31, 15};
        else if constexpr (F == PIXEL_FORMAT_8888) return {170, 170, 170};
        else return {128, 128, 128};
    }
    // Scales by the field's maximum and rounds down rather than shifting: for 5 bits, 128 becomes
    // 128 * 31 / 255 = 15.
    static Native Text(Rgb8 c) {
        if constexpr (kIs16<F>) return {c.r * 31 / 255, c.g * Rgb16<F>::kGreenMax / 255, c.b * 31 / 255};
        else return {c.r, c.g, c.b};
    }
    static Native Load(const uint8_t* p) {
        if constexpr (kIs16<F>) {
            uint32_t v = Load16(p);
            return {Rgb16<F>::R(v), Rgb16<F>::G(v), Rgb16<F>::B(v)};
        } else {
            Rgb8 c = Expand<F>(p);
            return {c.r, c.g, c.b};
        }
    }
    static void Store(uint8_t* p, Native c) {
        if constexpr (kIs16<F>) Store16(p, Rgb16<F>::Join(c.r, c.g, c.b));
        else Pack<F>(p, {c.r, c.g, c.b});
    }
    // Widens by shifting, as Expand does, so that Composite mixes the block colour and the target
    // pixel on the same scale: a 5-bit 23 becomes 184.
    static Rgb8 To8(Native c) {
        if constexpr (kIs16<F>) return {c.r << 3, c.g << (8 - Rgb16<F>::kGreenBits), c.b << 3};
        else return {c.r, c.g, c.b};
    }

    // Over the 4w x 2h double-size pixels at (8, 8): the intermediate surface gets the text
    // colour on ink, grey next to ink and black elsewhere; the marker is set on ink, next to it
    // and two pixels away from it.
    static void Pass(const GlyphImages& im, int32_t w, int32_t h, Rgb8 colour) {
        const FlagPlane ink{im.glyph, kGlyphImageWidth, kGlyphImageHeight};
        const Native text = Text(colour), grey = Grey(), black = {0, 0, 0};
        // Four double-size columns per unit of w, because the box is 2w wide and each box pixel
        // takes two. The intermediate surface may be smaller and limits the pass; it is addressed
        // with the target format's pixel size, so it must share that format.
        const int32_t cols = std::min(4 * w, im.intermediate.width);
        const int32_t rows = std::min(2 * h, im.intermediate.height);
        for (int32_t j = 0; j < rows; ++j) {
            uint8_t* out = PixelRow(im.intermediate, j);
            // Marker rows and columns keep the glyph image's offset of 8, while the intermediate
            // surface starts at 0. Only this area is written, so the margin that Coverage8 reads
            // must have been cleared beforehand.
            uint8_t* mark = im.marker + (8 + j) * kGlyphImagePitch;
            for (int32_t i = 0; i < cols; ++i) {
                const int32_t gx = 8 + i, gy = 8 + j;
                Native c = black;
                int flag = 0;
                if (ink.At(gx, gy)) {
                    c = text;
                    flag = 1;
                } else if (ink.At(gx, gy - 1) || ink.At(gx, gy + 1) || ink.At(gx - 1, gy) ||
                           ink.At(gx + 1, gy)) {
                    c = grey;
                    flag = 1;
                } else {
                    // Two pixels out the colour stays black but the marker is set, which gives the
                    // grey edge a dark rim; anything farther away is left out of the drawing.
                    flag = ink.At(gx, gy - 2) || ink.At(gx, gy + 2) || ink.At(gx - 2, gy) ||
                           ink.At(gx + 2, gy);
                }
                Store(out + i * kBpp<F>, c);
                mark[gx * 3] = uint8_t(flag);
            }
        }
    }

    // The floor average of the 2 x 2 intermediate pixels of box pixel (c, r).
    static Native Block(const GlyphImages& im, int32_t c, int32_t r) {
        uint32_t sr = 0, sg = 0, sb = 0;
        for (int32_t j = 0; j < 2; ++j)
            for (int32_t i = 0; i < 2; ++i) {
                const int32_t px = 2 * c + i, py = 2 * r + j;
                // Missing pixels count as black, because the divisor stays 4.
                if (px >= im.intermediate.width || py >= im.intermediate.height) continue;
                Native n = Load(PixelRow(im.intermediate, py) + px * kBpp<F>);
                sr += n.r, sg += n.g, sb += n.b;
            }
        // In 555, two text pixels of red 31 and two grey ones of 15 give (62 + 30) / 4 = 23.
        return {sr / 4, sg / 4, sb / 4};
    }
};

template <int F>
void Outlined(const GlyphImages& im, const PixelView& t, const PlaneView& alpha, int32_t x,
              int32_t y, int32_t w, int32_t h, Rgb8 colour, bool blended) {
    using O = OutlineBlocks<F>;
    // The outlined styles take their colours from the intermediate surface, so without one nothing
    // is drawn.
    if (!im.intermediate.bits) return;
    O::Pass(im, w, h, colour);
    const FlagPlane marker{im.marker, kGlyphImageWidth, kGlyphImageHeight};
    ForBox<F>(t, alpha, x, y, w, h, [&](int32_t c, int32_t r, uint8_t* p, uint8_t* a) {
        if (!blended) {
            // The unblended style decides by the block's top left marker alone, then stores the
            // block's average at full opacity.
            if (!marker.At(SampleX(c), SampleY(r))) return;
            O::Store(p, O::Block(im, c, r));
            if (a) *a = 255;
            return;
        }
        // The blended style lets the marker's coverage set the opacity and the block's average set
        // the colour.
        const int k = Coverage8(marker, SampleX(c), SampleY(r));
        if (k > 0) Composite<F>(p, a, (k * 255) >> 3, O::To8(O::Block(im, c, r)));
    });
}

// The marker of style 5: the ink dilated by a 7 x 7 square over the first 100 x 100 pixels.
constexpr int32_t kSoftArea = 100;

void Dilate(const GlyphImages& im) {
    const FlagPlane ink{im.glyph, kGlyphImageWidth, kGlyphImageHeight};
    for (int32_t py = 0; py < kSoftArea; ++py) {
        uint8_t* mark = im.marker + py * kGlyphImagePitch;
        for (int32_t px = 0; px < kSoftArea; ++px) {
            int set = 0;
            for (int32_t j = py - 3; j <= py + 3 && !set; ++j)
                for (int32_t i = px - 3; i <= px + 3 && !set; ++i) set = ink.At(i, j);
            mark[px * 3] = uint8_t(set);
        }
    }
}

template <int F>
void Draw(int32_t style, int32_t format, const GlyphImages& im, const PixelView& t,
          const PlaneView& alpha, int32_t x, int32_t y, int32_t w, int32_t h, Rgb8 colour) {
    const FlagPlane ink{im.glyph, kGlyphImageWidth, kGlyphImageHeight};
    // Format 0 is drawn through the 888 instance, so F cannot tell the two apart; the original
    // format is passed along to choose the blitter.
    const bool dib = format == PIXEL_FORMAT_GDI;
    switch (style) {
    case TEXT_STYLE_HARD:
        Hard<F>(im, t, alpha, x, y, w, h, colour);
        break;
    case TEXT_STYLE_SOFT:
        if (!dib) {
            Dilate(im);
            // The window matches the area Dilate fills, so samples beyond it read as unset rather
            // than picking up flags it did not write.
            const FlagPlane marker{im.marker, kSoftArea, kSoftArea};
            Covered<F>(marker, t, alpha, x, y, w, h, colour, Coverage16, 4);
            break;
        }
        [[fallthrough]];  // format 0 takes the smooth style's blitter
    case TEXT_STYLE_SMOOTH:
        if (dib)
            Covered<F>(ink, t, alpha, x, y, w, h, colour, Coverage8, 3);
        else
            Covered<F>(ink, t, alpha, x, y, w, h, colour, Coverage16, 4);
        break;
    case TEXT_STYLE_OUTLINED:
    case TEXT_STYLE_OUTLINED_SMOOTH:
        Outlined<F>(im, t, alpha, x, y, w, h, colour, style == TEXT_STYLE_OUTLINED_SMOOTH);
        break;
    default:
        break;
    }
}

}  // namespace

// For w = 12 and h = 24 a doubled style asks for a 24 x 48 font and clears 64 x 64 pixels: the 48
// x 48 double-size box with 8 on every side. The hard style asks for 12 x 24 and clears 32 x 32,
// with a margin of 4. Vertical text only moves originX right by the font height, here to 56 or 28.
GlyphLayout LayoutGlyph(int32_t style, int32_t format, int32_t w, int32_t h, int32_t escapement) {
    GlyphLayout g;
    // The range test relies on the hard style having the lowest number and the soft one the
    // highest.
    if (style < TEXT_STYLE_HARD || style > TEXT_STYLE_SOFT || style == TEXT_STYLE_BLANK ||
        !IsKnownFormat(format) || w < 0 || h < 0)
        return g;
    const bool vertical = escapement == kVerticalEscapement;
    g.doubled = style != TEXT_STYLE_HARD;
    if (g.doubled) {
        g.fontWidth = 2 * w;
        g.fontHeight = 2 * h;
        g.clearWidth = 2 * (2 * w + 8);
        g.clearRows = 2 * h + 16;
        g.originX = vertical ? 2 * h + 8 : 8;
        g.originY = 8;
    } else {
        g.fontWidth = w;
        g.fontHeight = h;
        g.clearWidth = 2 * w + 8;
        g.clearRows = h + 8;
        g.originX = vertical ? h + 4 : 4;
        g.originY = 4;
    }
    // A glyph whose work area does not fit the images is not drawn.
    g.draws = int64_t(g.clearWidth) <= kGlyphImageWidth && int64_t(g.clearRows) <= kGlyphImageHeight;
    return g;
}

void ClearGlyphImages(const GlyphImages& images, const GlyphLayout& layout, int32_t style) {
    if (!layout.draws || !images.glyph) return;
    // The hard and smooth styles do not read the marker, so it is wiped only for the styles that
    // do.
    const bool marker = images.marker && (style == TEXT_STYLE_OUTLINED ||
                                          style == TEXT_STYLE_OUTLINED_SMOOTH ||
                                          style == TEXT_STYLE_SOFT);
    for (int32_t r = 0; r < layout.clearRows; ++r) {
        std::memset(images.glyph + r * kGlyphImagePitch, 0, size_t(layout.clearWidth) * 3);
        if (marker) std::memset(images.marker + r * kGlyphImagePitch, 0, size_t(layout.clearWidth) * 3);
    }
}

void BlitGlyph(int32_t style, const GlyphImages& images, const PixelView& target,
               const PlaneView& alpha, int32_t x, int32_t y, int32_t w, int32_t h,
               OutlineColor colour) {
    // Escapement affects only the origin, so 0 serves here: the call just repeats the check on
    // style, format and size that guards the work images' bounds.
    const GlyphLayout layout = LayoutGlyph(style, target.format, w, h, 0);
    // The marker image is required for every style, even those that do not use it.
    if (!layout.draws || !target.bits || !images.glyph || !images.marker) return;
    const Rgb8 c{uint32_t(ClampByte(colour.r)), uint32_t(ClampByte(colour.g)),
                 uint32_t(ClampByte(colour.b))};
    // Turns the run-time format into a compile-time one. PixelFormOf has already replaced format
    // 0, and the test inside keeps Draw from being instantiated for it.
    ForFormat(PixelFormOf(target.format), [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        if constexpr (F != PIXEL_FORMAT_GDI)
            Draw<F>(style, target.format, images, target, alpha, x, y, w, h, c);
    });
}
