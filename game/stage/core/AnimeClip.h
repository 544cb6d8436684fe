#pragma once
// An animation clip: up to 40 frames cut from one picture, each shown for its duration, the
// whole repeated for ever or a given number of further passes. The clip file (1392 bytes, from
// the data archive) is kept whole in the record; the player state beside it belongs to the caller
// (an image object's eye blink, an effect emitter's animated object).
#include <cstddef>
#include <cstdint>

class CDirectDrawSurface;

// One frame record of the file: seven little-endian 32-bit integers.
struct AnimeClipFrame {
    int32_t sx;
    int32_t sy;
    int32_t width;   // 0 or less: an empty frame
    int32_t height;
    int32_t unused0;
    int32_t unused1;
    int32_t duration;  // ticks: drawn duration + 1 times when advanced at every draw
};
static_assert(sizeof(AnimeClipFrame) == 28, "a clip frame record is 28 bytes");

struct AnimeClip {
    static constexpr int kFrames = 40;
    static constexpr size_t kFileSize = 1392;
    static constexpr size_t kLoopCountOffset = 1124;
    static constexpr size_t kPictureOffset = 1129;
    static constexpr size_t kPictureSize = 260;
    static constexpr size_t kBlendOffset = 1389;
    static constexpr uint8_t kScreenBlend = 1;

    int32_t active = 0;  // 1: the clip plays and can be drawn
    int32_t tick = 0;    // within the current frame
    int32_t frame = 0;   // 0..39
    int32_t loops = 0;   // passes done
    int32_t x = 0;       // offset the image objects add to the drawing position
    int32_t y = 0;
    uint8_t data[kFileSize] = {};
    CDirectDrawSurface* surface = nullptr;  // the caller's surface with the picture

    // Player state (active, tick, frame and the passes done), file bytes and surface cleared.
    void Clear();
    // The file's bytes: a shorter file is taken as if zeros followed it, a longer one is cut.
    void SetData(const uint8_t* bytes, size_t size);
    AnimeClipFrame Frame(int i) const;
    int32_t LoopCount() const;  // 0: for ever
    bool IsScreenBlend() const { return data[kBlendOffset] == kScreenBlend; }
    // The picture's name; a name without a terminator in its field ends with the field.
    void PictureName(char* out, size_t outSize) const;
    // One tick: the next frame once the current one has been shown its duration; a finished pass
    // starts over, or ends the clip once its further passes are used up.
    void Advance();
    // Back to frame 0 at tick 0; the passes done and the active flag stay.
    void Reset() { tick = 0, frame = 0; }
};
