#pragma once
// The pictures, clips and lists the stage tests draw with. Colours are flat so that a probe can
// name the one it expects in every pixel format.
#include "tests/game/stage/win32/StageTestSupport.h"

namespace stage_test {

constexpr Rgb kBg = {0, 0, 160};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kYellow = {255, 255, 0};
constexpr Rgb kCyan = {0, 255, 255};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kMagenta = {255, 0, 255};
constexpr Rgb kGrey = {85, 85, 85};

inline Rgba Of(Rgb c) { return {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255}; }

// In the std sub-archive. Characters are 100 x 200 with a transparent border of 4 pixels.
inline Files StagePictures() {
    return {
        {"bg.bmp", Solid(800, 600, Of(kBg))},
        {"red.bmp", Framed(100, 200, 4, Of(kRed))},
        // Blue with a white patch at (10, 10)-(30, 30): shows which way round it is drawn.
        {"blue.bmp", Bmp(100, 200, true,
                         [](int x, int y) {
                             if (x < 4 || y < 4 || x >= 96 || y >= 196) return Rgba{0, 255, 0, 0};
                             return x >= 10 && x < 30 && y >= 10 && y < 30 ? Of(kWhite) : Of(kBlue);
                         })},
        {"parts.bmp", Solid(20, 20, Of(kYellow), true)},
        {"tall.bmp", Solid(300, 500, Of(kMagenta))},
        // Three 20 x 20 frames of the eye clip: white, black, magenta.
        {"eye.bmp", Bmp(60, 20, true,
                        [](int x, int) { return x < 20 ? Of(kWhite) : x < 40 ? Of(kBlack) : Of(kMagenta); })},
        // Left half white, right half black.
        {"tile.bmp", Bmp(200, 100, false, [](int x, int) { return x < 100 ? Of(kWhite) : Of(kBlack); })},
        {"f0.bmp", Solid(50, 50, Of(kCyan))},
        {"f1.bmp", Solid(50, 50, Of(kYellow))},
    };
}

// In the data archive.
inline Files StageData() {
    return {
        {"eye.dat", Clip({{0, 0, 20, 20, 0}, {20, 0, 20, 20, 0}, {40, 0, 20, 20, 0}}, 0, "eye.bmp")},
        {"short.dat", Clip({{0, 0, 20, 20, 0}}, 0, "eye.bmp", 0, 100)},
        {"anim.csv", Text("no,time,file\r\n0,2,f0.bmp\r\n1,3,f1.bmp\r\n")},
        {"cached.csv", Text("no,time,file\r\n0,2,one\r\n1,3,two\r\n")},
        {"header.csv", Text("no,time,file\r\n")},
        {"name.csv", Text("name,a,b,c,d,e,f,g\r\n美香,1,2,3,4,5,6,7\r\n")},
        {"省略.csv", Text("キー,説明,画像,パーツ,X,Y\r\nmika,,red.bmp,parts.bmp,10,20\r\n")},
        {"イベントＣＧリスト.csv", Text("イベントＣＧリスト\r\nファイル名\r\n\r\nblue.bmp\r\nred.bmp\r\n")},
    };
}

}  // namespace stage_test
