#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "presentation/movie/core/MovieDisguise.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 7);
    return b;
}

// A restored file: the MPEG data followed by keySize zero bytes.
Bytes RestoredOf(const Bytes& mpeg, uint32_t keySize) {
    Bytes r = mpeg;
    r.resize(mpeg.size() + keySize, 0);
    return r;
}

// The whole file converted in pieces of the given size.
Bytes HideInPieces(const Bytes& restored, const Bytes& key, size_t piece) {
    const uint32_t b = uint32_t(key.size());
    Bytes out(restored.size());
    for (size_t at = 0; at < restored.size(); at += piece) {
        const size_t n = std::min(piece, restored.size() - at);
        MovieDisguise::Hide(restored.size(), b, key.data(), restored.data(), at,
                            restored.data() + at, n, out.data() + at);
    }
    return out;
}

Bytes RestoreInPieces(Bytes file, uint32_t keySize, size_t piece) {
    const Bytes head(file.end() - keySize, file.end());
    for (size_t at = 0; at < file.size(); at += piece) {
        const size_t n = std::min(piece, file.size() - at);
        // In place, as a reader converting its own buffer does.
        MovieDisguise::Restore(file.size(), keySize, head.data(), at, file.data() + at, n,
                               file.data() + at);
    }
    return file;
}

TEST(MovieDisguiseTest, TheDisguisedFormHoldsKeyDataAndSavedHead) {
    const Bytes key = Pattern(16, 200);
    const Bytes mpeg = Pattern(100, 1);
    const Bytes file = HideInPieces(RestoredOf(mpeg, 16), key, 1 << 20);
    ASSERT_EQ(file.size(), 116u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 16), key);
    EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 100), Bytes(mpeg.begin() + 16, mpeg.end()));
    EXPECT_EQ(Bytes(file.begin() + 100, file.end()), Bytes(mpeg.begin(), mpeg.begin() + 16));
}

TEST(MovieDisguiseTest, RestoringInAnyPiecesGivesTheDataBack) {
    const Bytes key = Pattern(32, 90);
    struct Case {
        size_t mpegSize;
        size_t piece;
    };
    // Pieces that cut the key block, the middle and the saved head at every kind of boundary;
    // the smallest file whose blocks just touch.
    const Case cases[] = {{1000, 1}, {1000, 7}, {1000, 32}, {1000, 33}, {1000, 4096},
                          {64, 5},   {32, 3},   {32, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mpegSize << " by " << c.piece);
        const Bytes restored = RestoredOf(Pattern(c.mpegSize, 3), 32);
        const Bytes file = HideInPieces(restored, key, c.piece);
        EXPECT_EQ(RestoreInPieces(file, 32, c.piece), restored);
    }
}

TEST(MovieDisguiseTest, AFileTooSmallForBothBlocksDoesNotFit) {
    EXPECT_TRUE(MovieDisguise::Fits(64, 32));
    EXPECT_FALSE(MovieDisguise::Fits(63, 32));
    EXPECT_FALSE(MovieDisguise::Fits(0, 32));
    EXPECT_FALSE(MovieDisguise::Fits(100, 0));  // no key block: nothing is disguised
    EXPECT_EQ(MovieDisguise::SavedHeadOffset(100, 32), 68u);
}

}  // namespace
