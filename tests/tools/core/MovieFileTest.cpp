/*
 * Checks that HideMovie and UnhideMovie undo each other, and that both refuse a movie shorter than
 * the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/core/MovieFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MovieFileTest, AHiddenMovieComesBackAsItWas) {
    Bytes mpeg(5000), key(822);
    for (size_t i = 0; i < mpeg.size(); ++i) mpeg[i] = uint8_t(i * 13 + 1);
    for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(255 - i);
    Bytes file, back;
    std::string error;
    ASSERT_TRUE(HideMovie(mpeg, key, &file, &error)) << error;
    EXPECT_EQ(file.size(), mpeg.size() + key.size());
    // The key itself leads the file, so unhiding needs only its length.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 822), key);
    ASSERT_TRUE(UnhideMovie(file, 822, &back, &error)) << error;
    EXPECT_EQ(back, mpeg);
}

TEST(MovieFileTest, ShortMoviesAndEmptyKeysAreRefused) {
    Bytes file, mpeg;
    std::string error;
    EXPECT_FALSE(HideMovie(Bytes(10), Bytes(11), &file, &error));
    EXPECT_FALSE(HideMovie(Bytes(10), Bytes(), &file, &error));
    EXPECT_FALSE(error.empty());
    // 21 bytes less a key of 11 leave a movie of 10, shorter than the key; 22 bytes leave 11, just
    // enough.
    EXPECT_FALSE(UnhideMovie(Bytes(21), 11, &mpeg, &error));
    EXPECT_TRUE(UnhideMovie(Bytes(22), 11, &mpeg, &error));
}

}  // namespace
