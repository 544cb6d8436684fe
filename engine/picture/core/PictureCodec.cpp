/*
 * Turns BMP and PNG files held in memory into top-down 24-bit rows plus an 8-bit alpha plane, and
 * builds the BMP file image for saving. DecodePicture picks the decoder. Each decoder checks the
 * header and the size limits before Allocate shapes the output, so a failed decode leaves the
 * caller's picture untouched. PNG data passes through a temporary 4-byte-per-pixel buffer that
 * SplitRow separates into colour and alpha, as it does for 32-bit BMP rows.
 */
#include "engine/picture/core/PictureCodec.h"

#include <png.h>

#include <cctype>
#include <csetjmp>
#include <cstring>

namespace {

// Read byte by byte, so neither the alignment of the data nor the byte order of the machine
// matters.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// A 32-bit BI_BITFIELDS file whose masks put blue, green, red and alpha in the bytes where a
// BI_RGB file has them, as painting tools write it. The masks follow a 40-byte header, or lie
// inside a larger one (the alpha mask only from a 56-byte header on); they must end before the
// pixel rows.
bool HasStandardMasks(const uint8_t* data, size_t size, uint32_t infoSize, uint32_t offBits) {
    constexpr size_t kMasksAt = kFileHeaderSize + kInfoHeaderSize;
    // A header of 41 to 51 bytes would end in the middle of the three colour masks, so it is
    // refused.
    if (infoSize != kInfoHeaderSize && infoSize < kInfoHeaderSize + 12) return false;
    bool withAlpha = infoSize >= kInfoHeaderSize + 16;
    // Counted from the start of the file: 14 + 40 + 12 = 66 bytes, or 70 with the alpha mask. The
    // check below keeps the mask reads inside the data.
    size_t masksEnd = kMasksAt + (withAlpha ? 16 : 12);
    if (size < masksEnd || offBits < masksEnd) return false;
    const uint8_t* m = data + kMasksAt;
    return Le32(m) == 0x00FF0000u && Le32(m + 4) == 0x0000FF00u && Le32(m + 8) == 0x000000FFu &&
           (!withAlpha || Le32(m + 12) == 0xFF000000u);
}

// The sides are tested in 64 bits before they are multiplied, so the product cannot wrap. 4096 x
// 4096 x 4 is exactly 64 MiB and passes; 16384 x 4096 is within the side limit but needs 256 MiB
// and fails.
bool SizeAllowed(uint64_t width, uint64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height * 4 <= kMaxPictureBytes;
}

// Replaces whatever the picture held with zeroed planes. hasAlpha stays 0 until the decoder has
// filled the alpha plane.
void Allocate(DecodedPicture* out, int32_t width, int32_t height) {
    out->width = width;
    out->height = height;
    out->stride = PictureStride(width);
    out->pixels.assign(static_cast<size_t>(out->stride) * height, 0);
    out->alpha.assign(static_cast<size_t>(width) * height, 0);
    out->hasAlpha = 0;
}

// One row of 4-byte pixels (blue, green, red, fourth byte) into colour and alpha; the fourth byte
// is the alpha value, or ignored for an opaque 255.
void SplitRow(const uint8_t* s, int32_t width, bool fourthIsAlpha, uint8_t* colour,
              uint8_t* alpha) {
    for (int32_t x = 0; x < width; ++x, s += 4, colour += 3) {
        colour[0] = s[0];
        colour[1] = s[1];
        colour[2] = s[2];
        alpha[x] = fourthIsAlpha ? s[3] : 255;
    }
}

// The read cursor over the file bytes; pos never exceeds size, which the callback's subtraction
// depends on.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// libpng requires that an error handler does not return, so this jumps back to the setjmp in
// ReadPngRows and drops the message.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Everything between the first libpng call that may fail and the decoded rows. Only plain data
// lives in this frame, so that libpng's jump back here skips no destructor; the buffers belong to
// the caller.
int ReadPngRows(png_structp png, png_infop info, PngSource* src, PngReadFn read,
                std::vector<uint8_t>* rgba, std::vector<png_bytep>* rows, png_uint_32* width,
                png_uint_32* height, int* colourType) {
    // A libpng error in any call below lands here a second time with a nonzero value, so truncated
    // and corrupt files both end as PICTURE_NOT_PNG.
    if (setjmp(png_jmpbuf(png))) return PICTURE_NOT_PNG;
    png_set_read_fn(png, src, read);
    png_read_info(png, info);
    int depth = 0, type = 0;
    // The type is fetched before the conversions are requested, so it remains the file's own
    // colour type, from which DecodePng decides whether the fourth byte is alpha.
    png_get_IHDR(png, info, width, height, &depth, &type, nullptr, nullptr, nullptr);
    // Checked before the row buffer is sized, so that a small file claiming huge dimensions cannot
    // cause a huge allocation.
    if (!SizeAllowed(*width, *height)) return PICTURE_NO_IMAGE;
    // The requests from here on bring every colour type to 8-bit blue, green, red and a fourth
    // byte. A 16-bit grey file, for example, is cut to 8 bits, widened to three channels and given
    // a filler byte.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth > 8) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Makes the requested conversions count in png_get_rowbytes; without it the check below would
    // see the file's own row size.
    png_read_update_info(png, info);
    size_t rowBytes = static_cast<size_t>(*width) * 4;
    // The buffer has room for exactly four bytes per pixel, so any other row size would make
    // libpng write out of step with it.
    if (png_get_rowbytes(png, info) != rowBytes) return PICTURE_NOT_PNG;
    rgba->assign(rowBytes * *height, 0);
    rows->resize(*height);
    for (png_uint_32 i = 0; i < *height; ++i) (*rows)[i] = rgba->data() + i * rowBytes;
    png_read_image(png, rows->data());
    *colourType = type;
    return PICTURE_OK;
}

}  // namespace

void ReadPngFromMemory(png_struct_def* png, uint8_t* out, size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compared with the bytes left rather than as pos + count, which could wrap. With size 100 and
    // pos 90, a request for 20 exceeds the remaining 10; png_error does not return, so nothing is
    // copied.
    if (count > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

// Rounds up to a multiple of 4: width 5 gives 15 + 3 = 18, cut down to 16.
int32_t PictureStride(int32_t width) { return (width * 3 + 3) & ~3; }

bool IsPngName(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    static const char kPng[] = ".png";
    for (int i = 0; i < 4; ++i) {
        // The end of the string is tested first, so a short extension such as ".pn" stops the loop
        // there. The cast keeps negative char values out of tolower.
        if (!dot[i] || std::tolower(static_cast<unsigned char>(dot[i])) != kPng[i]) return false;
    }
    return true;
}

int DecodeBmp(const uint8_t* data, size_t size, DecodedPicture* out) {
    // Guarantees the 54 bytes that the fixed field reads below touch; the masks and pixel rows get
    // their own checks.
    if (!data || size < kFileHeaderSize + kInfoHeaderSize) return PICTURE_BAD_FORMAT;
    uint16_t reserved1 = Le16(data + 6);
    uint32_t offBits = Le32(data + 10);
    const uint8_t* info = data + kFileHeaderSize;
    uint32_t infoSize = Le32(info);
    int32_t width = static_cast<int32_t>(Le32(info + 4));
    int32_t height = static_cast<int32_t>(Le32(info + 8));
    uint16_t bitCount = Le16(info + 14);
    uint32_t compression = Le32(info + 16);
    if (infoSize < kInfoHeaderSize) return PICTURE_BAD_FORMAT;
    if (bitCount != 24 && bitCount != 32) return PICTURE_BAD_FORMAT;
    if (compression != kBiRgb &&
        !(compression == kBiBitfields && bitCount == 32 &&
          HasStandardMasks(data, size, infoSize, offBits)))
        return PICTURE_BAD_FORMAT;
    // Rows are read bottom-up; top-down files (negative height) are not taken.
    if (width <= 0 || height <= 0) return PICTURE_BAD_FORMAT;
    if (!SizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
        return PICTURE_NO_IMAGE;
    uint64_t fileStride = bitCount == 24 ? static_cast<uint64_t>(PictureStride(width))
                                         : static_cast<uint64_t>(width) * 4;
    // For a 3 x 2 picture of 24 bits with offBits 54, the stride is 12 and the rows end at 78; an
    // alpha plane would need 6 more bytes, so a size of at least 84.
    uint64_t pixelEnd = static_cast<uint64_t>(offBits) + fileStride * static_cast<uint64_t>(height);
    if (offBits < kFileHeaderSize + kInfoHeaderSize || pixelEnd > size) return PICTURE_BAD_FORMAT;

    Allocate(out, width, height);
    const uint8_t* rows = data + offBits;
    if (bitCount == 24) {
        // The file's padded row size equals out->stride at 24 bits, so whole rows are copied, in
        // reverse order to make them top-down.
        for (int32_t i = 0; i < height; ++i)
            std::memcpy(&out->pixels[static_cast<size_t>(i) * out->stride],
                        rows + (height - 1 - i) * fileStride, out->stride);
        // An alpha plane appended after the pixel rows; one that does not fit counts as none.
        uint64_t alphaBytes = static_cast<uint64_t>(width) * height;
        // A nonzero first reserved word in the file header announces the plane. Without it alpha
        // stays all zero and hasAlpha 0, so callers must look at hasAlpha before using the plane.
        if (reserved1 != 0 && pixelEnd + alphaBytes <= size) {
            const uint8_t* a = data + pixelEnd;
            for (int32_t i = 0; i < height; ++i)
                std::memcpy(&out->alpha[static_cast<size_t>(i) * width],
                            a + static_cast<size_t>(height - 1 - i) * width, width);
            out->hasAlpha = 1;
        }
        return PICTURE_OK;
    }
    for (int32_t i = 0; i < height; ++i)
        SplitRow(rows + (height - 1 - i) * fileStride, width, true,
                 &out->pixels[static_cast<size_t>(i) * out->stride],
                 &out->alpha[static_cast<size_t>(i) * width]);
    out->hasAlpha = 1;
    return PICTURE_OK;
}

int DecodePng(const uint8_t* data, size_t size, DecodedPicture* out, PngReadFn read) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return PICTURE_NOT_PNG;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return PICTURE_PNG_READ;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PICTURE_PNG_INFO;
    }
    // The cursor starts at 0 because png_sig_cmp only looked at the signature; libpng reads those
    // eight bytes again itself.
    PngSource src{data, size, 0};
    // Owned here rather than in ReadPngRows, so they are still destroyed normally after a libpng
    // error jump.
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    int type = 0;
    int r = ReadPngRows(png, info, &src, read, &rgba, &rows, &width, &height, &type);
    // Runs on success and failure alike; the decoded rows live in rgba and outlast the libpng
    // state.
    png_destroy_read_struct(&png, &info, nullptr);
    if (r != PICTURE_OK) return r;

    Allocate(out, static_cast<int32_t>(width), static_cast<int32_t>(height));
    bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
    // Without an alpha channel the fourth byte is filler, or a tRNS chunk's transparency, which
    // is not taken.
    for (png_uint_32 y = 0; y < height; ++y)
        SplitRow(rows[y], static_cast<int32_t>(width), alpha,
                 &out->pixels[static_cast<size_t>(y) * out->stride],
                 &out->alpha[static_cast<size_t>(y) * width]);
    // Set for opaque files too, whose plane SplitRow has filled with 255.
    out->hasAlpha = 1;
    return PICTURE_OK;
}

int DecodePicture(const uint8_t* data, size_t size, int isBmp, DecodedPicture* out,
                  PngReadFn read) {
    return isBmp ? DecodeBmp(data, size, out) : DecodePng(data, size, out, read);
}

// The stride is written as given, so it must equal PictureStride(width) for readers to find the
// rows. A 2 x 2 picture has stride 8, 16 image bytes and a file of 70.
std::vector<uint8_t> EncodeBmp24(const uint8_t* bits, int32_t width, int32_t height,
                                 int32_t stride) {
    uint32_t imageBytes = static_cast<uint32_t>(stride) * static_cast<uint32_t>(height);
    std::vector<uint8_t> file;
    file.reserve(54 + imageBytes);
    file.push_back('B');
    file.push_back('M');
    Put32(file, 54 + imageBytes);
    // Zero reserved words also tell DecodeBmp that no alpha plane follows the rows.
    Put16(file, 0);
    Put16(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, static_cast<uint32_t>(width));
    Put32(file, static_cast<uint32_t>(height));
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);
    Put32(file, imageBytes);
    for (int i = 0; i < 4; ++i) Put32(file, 0);
    // The positive height written above means bottom-up storage, so the last row goes out first.
    for (int32_t i = height - 1; i >= 0; --i) {
        const uint8_t* row = bits + static_cast<size_t>(i) * stride;
        file.insert(file.end(), row, row + stride);
    }
    return file;
}
