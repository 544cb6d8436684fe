#pragma once
// Picture files decoded in memory: BMP (24 and 32 bits, with an optional appended alpha plane;
// 32-bit bit fields only in the byte layout of uncompressed files) and PNG (through libpng) into
// 24-bit top-down pixel rows and an 8-bit alpha plane; and the 24-bit BMP file image that pictures
// are saved as.
#include <cstddef>
#include <cstdint>
#include <vector>

// Results shared with the picture readers of the DIB.
enum PictureResult : int {
    PICTURE_OK = 0,
    PICTURE_NO_IMAGE = 1,     // no image of that size can be made (or the file cannot be read)
    PICTURE_BAD_FORMAT = 3,   // a BMP of another kind than those above, or damaged
    PICTURE_IN_USE = 4,       // the object already holds a picture
    PICTURE_NOT_PNG = 5,      // not a PNG file, or one that libpng cannot decode
    PICTURE_PNG_READ = 6,     // the PNG read state cannot be created
    PICTURE_PNG_INFO = 7,     // the PNG info state cannot be created
};

// Pictures larger than this are refused: both sides and the 4-byte-per-pixel decode size.
constexpr int32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPictureBytes = 64ull << 20;

struct DecodedPicture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;            // the smallest multiple of 4 holding width x 3 bytes
    std::vector<uint8_t> pixels;   // height rows of stride bytes, top-down, blue green red
    std::vector<uint8_t> alpha;    // width x height bytes, top-down
    int32_t hasAlpha = 0;          // the file brought alpha values
};

int32_t PictureStride(int32_t width);
// True when the extension after the last dot begins with ".png", ignoring case.
bool IsPngName(const char* name);

// libpng's read callback over the file in memory: copies `count` bytes from the cursor that the
// PNG decoder hands libpng and advances it; fewer bytes left raise libpng's error.
struct png_struct_def;
using PngReadFn = void (*)(png_struct_def* png, uint8_t* out, size_t count);
void ReadPngFromMemory(png_struct_def* png, uint8_t* out, size_t count);

int DecodeBmp(const uint8_t* data, size_t size, DecodedPicture* out);
// `read` is the callback that libpng reads the file through (ReadPngFromMemory or one calling it).
int DecodePng(const uint8_t* data, size_t size, DecodedPicture* out,
              PngReadFn read = ReadPngFromMemory);
// isBmp selects the decoder, as the file name's extension decided.
int DecodePicture(const uint8_t* data, size_t size, int isBmp, DecodedPicture* out,
                  PngReadFn read = ReadPngFromMemory);

// The whole file of a bottom-up 24-bit BMP of the given top-down rows (each row with its padding).
std::vector<uint8_t> EncodeBmp24(const uint8_t* bits, int32_t width, int32_t height, int32_t stride);
