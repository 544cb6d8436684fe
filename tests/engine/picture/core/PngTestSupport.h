/*
 * Builds a whole PNG in memory from the shared pixel colour functions, for the colour type, depth
 * and interlacing asked for. libpng hands its output to a callback that appends it to a vector.
 * The header, palette and transparency have to be set before png_write_info, which writes them
 * out; the rows follow, once for each interlace pass.
 */
#pragma once
// PNG files of the picture test colours, written by libpng itself.
#include <png.h>

#include <cstdint>
#include <vector>

#include "tests/engine/picture/core/PictureTestSupport.h"

namespace picture_test {

inline std::vector<uint8_t> MakePng(int w, int h, int colourType, int depth = 8,
                                    bool trns = false, bool interlace = false) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, depth, colourType,
                 interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Palette entry i is the colour of pixel (i, 0).
        std::vector<png_color> pal(w);
        for (int i = 0; i < w; ++i) pal[i] = {Red(i, 0), Green(i, 0), Blue(i, 0)};
        png_set_PLTE(png, info, pal.data(), w);
        if (trns) {
            // Alpha 0 for each palette entry makes the whole picture fully transparent.
            std::vector<png_byte> t(w, 0);
            png_set_tRNS(png, info, t.data(), w, nullptr);
        }
    }
    png_write_info(png, info);
    int channels = colourType == PNG_COLOR_TYPE_RGB         ? 3
                   : colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                   : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                             : 1;
    // Whole bytes per sample, so the depth has to be 8 or 16.
    int bytes = depth / 8;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(w * channels * bytes));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v[4];
            switch (colourType) {
            case PNG_COLOR_TYPE_RGB:
            case PNG_COLOR_TYPE_RGB_ALPHA:
                v[0] = Red(x, y), v[1] = Green(x, y), v[2] = Blue(x, y), v[3] = Alpha(x, y);
                break;
            case PNG_COLOR_TYPE_PALETTE:
                v[0] = static_cast<uint8_t>(x);
                break;
            default:
                v[0] = Blue(x, y), v[1] = Alpha(x, y);
            }
            // A 16-bit sample repeats its byte: 0x36 is written as 0x3636, which gives 0x36 again
            // when a reader keeps the high byte.
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < bytes; ++b) rows[y][(x * channels + c) * bytes + b] = v[c];
        }
    // Adam7 takes seven passes and a plain file one. Full rows go in on each pass; libpng picks
    // out the pixels that belong to it.
    for (int pass = 0, passes = png_set_interlace_handling(png); pass < passes; ++pass)
        for (auto& r : rows) png_write_row(png, r.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace picture_test
