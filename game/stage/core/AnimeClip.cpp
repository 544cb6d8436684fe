/*
 * Plays a clip straight from its file bytes: Frame, LoopCount and PictureName read them at fixed
 * offsets, and Advance moves tick and frame by what they say. Clear wipes the bytes too, so it has
 * to come before SetData.
 */
#include "game/stage/core/AnimeClip.h"

#include <cstring>

void AnimeClip::Clear() {
    active = tick = frame = 0;
    // A clip loaded into a record that played another starts its passes afresh.
    loops = 0;
    std::memset(data, 0, sizeof data);
    surface = nullptr;
}

void AnimeClip::SetData(const uint8_t* bytes, size_t size) {
    std::memset(data, 0, sizeof data);
    if (bytes) std::memcpy(data, bytes, size < kFileSize ? size : kFileSize);
}

// An index out of range gives a record of zeros, which counts as an empty frame.
AnimeClipFrame AnimeClip::Frame(int i) const {
    AnimeClipFrame f = {};
    if (i >= 0 && i < kFrames) std::memcpy(&f, data + size_t(i) * sizeof f, sizeof f);
    return f;
}

int32_t AnimeClip::LoopCount() const {
    int32_t n;
    std::memcpy(&n, data + kLoopCountOffset, sizeof n);
    return n;
}

void AnimeClip::PictureName(char* out, size_t outSize) const {
    if (!out || outSize == 0) return;
    const char* name = reinterpret_cast<const char*>(data + kPictureOffset);
    size_t n = 0;
    while (n < kPictureSize && name[n]) ++n;
    if (n >= outSize) n = outSize - 1;
    std::memcpy(out, name, n);
    out[n] = '\0';
}

void AnimeClip::Advance() {
    if (frame < 0 || frame >= kFrames) frame = 0;
    if (Frame(frame).duration > tick) {
        ++tick;
        return;
    }
    tick = 0;
    if (++frame == kFrames) frame = 0;
    while (frame < kFrames && Frame(frame).width <= 0) ++frame;
    if (frame < kFrames) return;
    // A pass ended on trailing empty frames.
    frame = 0;
    const int32_t count = LoopCount();
    if (count == 0) return;
    // With a count of 2, the first two passes counted here raise loops and the third clears
    // active.
    if (loops < count)
        ++loops;
    else
        active = 0;
}
