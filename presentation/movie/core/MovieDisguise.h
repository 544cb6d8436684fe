#pragma once
// The disguised form of a movie file. The installation stores each movie under a ".bmp" name:
// the first B bytes hold a key block, the bytes from B on are the MPEG data's, and the last B
// bytes hold the MPEG data's first B bytes. The restored form is the whole MPEG data followed by
// B zero bytes, so both forms have the same size. B is the size of the key block the data archive
// ships. The mapping works on ranges, so a file of any size is converted in pieces.
#include <cstddef>
#include <cstdint>

struct MovieDisguise {
    // Whether a file of this size can hold the disguise: the key block and the saved head must
    // not overlap, or the head would be lost.
    static bool Fits(uint64_t fileSize, uint32_t keySize) {
        return keySize > 0 && fileSize >= 2 * uint64_t(keySize);
    }
    // Where the MPEG data's first B bytes lie in a disguised file of this size.
    static uint64_t SavedHeadOffset(uint64_t fileSize, uint32_t keySize) {
        return fileSize - keySize;
    }

    // Restored bytes [offset, offset + n) of a disguised file of fileSize bytes, from the
    // disguised bytes of the same range (in) and the saved head (keySize bytes read from
    // SavedHeadOffset). in and out may be the same buffer. The range must lie inside the file.
    static void Restore(uint64_t fileSize, uint32_t keySize, const uint8_t* savedHead,
                        uint64_t offset, const uint8_t* in, size_t n, uint8_t* out);
    // Disguised bytes [offset, offset + n) of a restored file of fileSize bytes, from the restored
    // bytes of the same range (in), the key block and the MPEG data's first keySize bytes (head).
    // in and out may be the same buffer.
    static void Hide(uint64_t fileSize, uint32_t keySize, const uint8_t* key, const uint8_t* head,
                     uint64_t offset, const uint8_t* in, size_t n, uint8_t* out);
};
