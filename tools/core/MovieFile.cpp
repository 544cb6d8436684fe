/*
 * Hides a movie by growing it by the key's size and passing the whole to MovieDisguise, and undoes
 * that by restoring the file and cutting the same number of bytes off the end. Both directions
 * check the sizes with Fits first, and a refusal leaves the output vector as it was.
 */
#include "tools/core/MovieFile.h"

#include "presentation/movie/core/MovieDisguise.h"

bool HideMovie(const std::vector<uint8_t>& mpeg, const std::vector<uint8_t>& key,
               std::vector<uint8_t>* file, std::string* error) {
    const uint32_t b = uint32_t(key.size());
    if (!MovieDisguise::Fits(uint64_t(mpeg.size()) + b, b) || mpeg.size() < b) {
        *error = key.empty() ? "the key block is empty" : "the movie is shorter than the key block";
        return false;
    }
    // The restored form: the data followed by zeros where the saved head will go.
    std::vector<uint8_t> restored = mpeg;
    restored.resize(mpeg.size() + b, 0);
    file->assign(restored.size(), 0);
    MovieDisguise::Hide(restored.size(), b, key.data(), restored.data(), 0, restored.data(),
                        restored.size(), file->data());
    return true;
}

bool UnhideMovie(const std::vector<uint8_t>& file, uint32_t keySize, std::vector<uint8_t>* mpeg,
                 std::string* error) {
    if (!MovieDisguise::Fits(file.size(), keySize)) {
        *error = "the file is too small for the key block's size";
        return false;
    }
    const uint8_t* head = file.data() + MovieDisguise::SavedHeadOffset(file.size(), keySize);
    mpeg->assign(file.size(), 0);
    MovieDisguise::Restore(file.size(), keySize, head, 0, file.data(), file.size(), mpeg->data());
    // A 1000-byte file with a keySize of 100 gives back 900 bytes.
    mpeg->resize(file.size() - keySize);
    return true;
}
