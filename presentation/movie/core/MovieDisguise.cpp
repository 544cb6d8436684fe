#include "presentation/movie/core/MovieDisguise.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes [offset, offset + n) of either form: the block that stands at the file's start, the
// data of the range in the middle, the block that stands at its end (zeros when there is none).
// Whole pieces are copied at a time: a movie is hundreds of megabytes.
void Compose(uint64_t fileSize, uint32_t keySize, const uint8_t* first, const uint8_t* last,
             uint64_t offset, const uint8_t* in, size_t n, uint8_t* out) {
    const uint64_t tail = fileSize - keySize;
    const uint64_t end = offset + n;
    // The middle first: when in and out are one buffer the blocks overwrite only their own bytes.
    const uint64_t midFrom = std::max<uint64_t>(offset, keySize);
    const uint64_t midTo = std::min<uint64_t>(end, tail);
    if (midFrom < midTo && in != out)
        std::memmove(out + (midFrom - offset), in + (midFrom - offset), size_t(midTo - midFrom));
    if (offset < keySize) {
        const uint64_t to = std::min<uint64_t>(end, keySize);
        std::memcpy(out, first + offset, size_t(to - offset));
    }
    if (end > tail) {
        const uint64_t from = std::max<uint64_t>(offset, tail);
        uint8_t* dst = out + (from - offset);
        if (last)
            std::memcpy(dst, last + (from - tail), size_t(end - from));
        else
            std::memset(dst, 0, size_t(end - from));
    }
}

}  // namespace

void MovieDisguise::Restore(uint64_t fileSize, uint32_t keySize, const uint8_t* savedHead,
                            uint64_t offset, const uint8_t* in, size_t n, uint8_t* out) {
    Compose(fileSize, keySize, savedHead, nullptr, offset, in, n, out);
}

void MovieDisguise::Hide(uint64_t fileSize, uint32_t keySize, const uint8_t* key,
                         const uint8_t* head, uint64_t offset, const uint8_t* in, size_t n,
                         uint8_t* out) {
    Compose(fileSize, keySize, key, head, offset, in, n, out);
}
