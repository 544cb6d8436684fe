/*
 * Draws short strings with CTextRenderer onto a small off-screen surface and reads the result back
 * pixel by pixel. The fixture binds the renderer to the window and gives each test a black 200 x
 * 60 target whose alpha plane is zero, so a non-zero alpha byte counts as ink. Settings such as
 * size, colour, position and face stay in the renderer between calls, which is why loops blank the
 * target and set what they vary on each round. The final test uses a surface of its own and judges
 * it by colour instead of alpha.
 */
#include "presentation/text/win32/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/display/win32/DirectDrawManager.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"

namespace {

class TextRendererTest : public DirectDrawFixture {
protected:
    void SetUp() override {
        // An ASSERT inside a helper only returns from that helper; the wrapper also ends SetUp, so
        // nothing below runs on a display that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("text renderer"));
        ASSERT_EQ(1, renderer->Init(m_Window));
        ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 200, 60));
    }
    void TearDown() override {
        // Both members are let go by hand because the fixture's own members are destroyed only
        // after TearDown, when DirectDraw is already closed.
        target.Release();
        renderer.reset();
        CloseDirectDraw();
    }
    // The surface's pixels and alpha plane, for comparing drawings.
    std::vector<uint8_t> Snapshot() {
        // Four bytes a pixel, row by row: red, green, blue, alpha. Two snapshots are equal only if
        // colour and alpha agree everywhere.
        std::vector<uint8_t> out;
        for (int y = 0; y < target.GetHeight(); ++y)
            for (int x = 0; x < target.GetWidth(); ++x) {
                const Rgb c = PixelAt(target, x, y);
                out.insert(out.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), AlphaAt(target, x, y)});
            }
        return out;
    }
    // Counts the columns in [from, to) that hold ink; the break makes a column count once however
    // many of its pixels are set.
    int InkedColumns(int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < target.GetHeight(); ++y)
                if (AlphaAt(target, x, y)) {
                    ++n;
                    break;
                }
        return n;
    }

    std::unique_ptr<CTextRenderer> renderer = std::make_unique<CTextRenderer>();
    CDirectDrawSurface target;
};

TEST_F(TextRendererTest, KeepsTheShiftJisTrueTypeFacesInTwoLists) {
    // Position of a face in the horizontal (0) or vertical (1) list by exact byte comparison, or
    // -1 if it is absent.
    auto index = [&](int vertical, const char* face) {
        for (int i = 0; i < renderer->GetFaceCount(vertical); ++i)
            if (std::strcmp(renderer->GetFaceName(vertical, i), face) == 0) return i;
        return -1;
    };
    // The rig's font replacements provide the faces the game asks for.
    const int gothic = index(0, "ＭＳ ゴシック");
    ASSERT_GE(gothic, 0);
    EXPECT_GE(index(0, "ＭＳ 明朝"), 0);
    for (int i = 0; i < renderer->GetFaceCount(1); ++i)
        EXPECT_EQ('@', renderer->GetFaceName(1, i)[0]) << i;
    for (int i = 0; i < renderer->GetFaceCount(0); ++i)
        EXPECT_NE('@', renderer->GetFaceName(0, i)[0]) << i;
    // The message text picks a vertical face by the horizontal face's position.
    CMessageText text;
    // The renderer is the text's face source, so SetVertical shows up in the renderer's
    // escapement. That is kept in tenths of a degree: 2700 is 270 degrees.
    text.SetFaceSource(renderer.get());
    text.SetVertical(1);
    EXPECT_EQ(2700, renderer->GetEscapement());
    text.SelectFont("ＭＳ ゴシック");
    EXPECT_STREQ("@ＭＳ ゴシック", text.GetFaceName());
    // An index equal to the count is one past the last face and yields an empty name.
    EXPECT_STREQ("", renderer->GetFaceName(0, renderer->GetFaceCount(0)));
}

TEST_F(TextRendererTest, SettersKeepTheirRanges) {
    // These three read the defaults, so they must stay ahead of the setters below.
    EXPECT_STREQ("ＭＳ ゴシック", renderer->GetFaceName());
    EXPECT_EQ(400, renderer->GetWeight());
    EXPECT_EQ(TEXT_STYLE_HARD, renderer->GetStyle());
    // The weight is held to 0..1000 and need not read back as it was given: 12 comes back as 1000
    // and -1 as 0.
    renderer->SetWeight(12);
    EXPECT_EQ(1000, renderer->GetWeight());
    renderer->SetWeight(-1);
    EXPECT_EQ(0, renderer->GetWeight());
    EXPECT_TRUE(renderer->SetStyle(TEXT_STYLE_SMOOTH));
    // A style outside the range is refused, not clamped, and the one set before stays in force.
    // Colour channels, by contrast, are clamped one by one to 0..255.
    EXPECT_FALSE(renderer->SetStyle(7));
    EXPECT_FALSE(renderer->SetStyle(-1));
    EXPECT_EQ(TEXT_STYLE_SMOOTH, renderer->GetStyle());
    renderer->SetColor(300, -5, 128);
    EXPECT_EQ(255, renderer->GetColor()[0]);
    EXPECT_EQ(0, renderer->GetColor()[1]);
    EXPECT_EQ(128, renderer->GetColor()[2]);
    renderer->SetEscapementDegrees(270);
    EXPECT_EQ(2700, renderer->GetEscapement());
}

TEST_F(TextRendererTest, TheFirstCharactersBoxMustFitTheTarget) {
    renderer->SetSize(20, 20);
    renderer->SetColor(255, 255, 255);
    struct Case {
        int x, y;
        bool drawn;
    };
    // The limit is strict: with size 20, x = 180 would end exactly at the right edge (180 + 20 =
    // 200) and is still refused, while 179 draws. Likewise y = 40 is refused and 39 draws.
    const Case cases[] = {{200 - 20, 0, false}, {0, 60 - 20, false}, {-1, 0, false},
                          {0, -1, false},       {200, 0, false},     {200 - 21, 0, true},
                          {0, 60 - 21, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 200, 60));
        renderer->SetPos(c.x, c.y);
        // The return value and the ink must agree. From x = 179 only the first of the four
        // characters fits, yet the call still succeeds.
        EXPECT_EQ(c.drawn, renderer->DrawString(&target, "ああああ"));
        EXPECT_EQ(c.drawn, InkedColumns(0, 200) > 0);
    }
}

TEST_F(TextRendererTest, CharactersFollowEachOtherByTheirAdvance) {
    // A double-byte character advances by the width, a single-byte one by half of it.
    renderer->SetSize(20, 20);
    renderer->SetColor(250, 200, 100);
    renderer->SetPos(10, 5);
    ASSERT_TRUE(renderer->DrawString(&target, "あaい"));
    const std::vector<uint8_t> whole = Snapshot();
    // After the call the position and colour are those set before it.
    EXPECT_EQ(10, renderer->GetX());
    EXPECT_EQ(5, renderer->GetY());
    EXPECT_EQ(250, renderer->GetColor()[0]);
    ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 200, 60));
    // The start of each piece follows from the advances at size 20: 10 + 20 = 30 for the
    // single-byte letter, then 30 + 10 = 40 for the last character.
    const std::pair<int, const char*> pieces[] = {{10, "あ"}, {30, "a"}, {40, "い"}};
    for (const auto& [x, text] : pieces) {
        renderer->SetPos(x, 5);
        renderer->DrawString(&target, text);
    }
    EXPECT_EQ(whole, Snapshot());
}

TEST_F(TextRendererTest, LaterCharactersAreCutAtTheRightEdge) {
    ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 60, 30));
    renderer->SetSize(20, 20);
    renderer->SetColor(255, 255, 255);
    // The first box passes the fit test (39 + 20 = 59, below 60), but the second character starts
    // at column 59 with a single column left, so the cut is exercised at once.
    renderer->SetPos(60 - 21, 0);
    EXPECT_TRUE(renderer->DrawString(&target, "あいうえお"));
    // Nothing spills into the next rows' first pixels, left of the first box.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60 - 21; ++x) ASSERT_EQ(0, PixelAt(target, x, y).r) << x << ", " << y;
}

TEST_F(TextRendererTest, EveryStyleAndTheVerticalEscapementDrawInTheBox) {
    struct Case {
        int style, escapement;
        bool inks, smooth;  // something drawn; partial alpha among it
    };
    // Hard and plain outlined text use only alpha 0 and 255; the smooth and soft styles must also
    // give values between. The two blank styles leave the alpha plane untouched.
    const Case cases[] = {
        {TEXT_STYLE_HARD, 0, true, false},     {TEXT_STYLE_BLANK, 0, false, false},
        {TEXT_STYLE_SMOOTH, 0, true, true},    {TEXT_STYLE_OUTLINED, 0, true, false},
        {TEXT_STYLE_OUTLINED_SMOOTH, 0, true, true}, {TEXT_STYLE_SOFT, 0, true, true},
        {TEXT_STYLE_BLANK_TOO, 0, false, false}, {TEXT_STYLE_SMOOTH, 270, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.escapement);
        ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 200, 60));
        renderer->SetStyle(c.style);
        renderer->SetEscapementDegrees(c.escapement);
        renderer->SetFaceName(c.escapement ? "@ＭＳ ゴシック" : "ＭＳ ゴシック");
        renderer->SetSize(20, 20);
        renderer->SetPos(10, 10);
        renderer->DrawString(&target, "あ");
        bool ink = false, partial = false, outside = false;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint8_t a = AlphaAt(target, x, y);
                ink |= a != 0;
                partial |= a != 0 && a != 255;
                // Ink may reach 40 columns, twice the size, but only 20 rows: x 10 to 49 and y 10
                // to 29.
                outside |= a != 0 && (x < 10 || x >= 10 + 40 || y < 10 || y >= 30);
            }
        EXPECT_EQ(c.inks, ink);
        EXPECT_EQ(c.smooth, partial);
        EXPECT_FALSE(outside);
    }
}

TEST_F(TextRendererTest, DrawsIntoAPictureWithoutDirectDraw) {
    CDirectDrawSurface dib;
    // Null is passed first and the GDI format is named outright, where MakeBlank would take the
    // display's format.
    ASSERT_EQ(0, dib.Create(nullptr, 60, 30, CDirectDrawSurface::kCapsSystemMemory, PIXEL_FORMAT_GDI));
    renderer->SetSize(20, 20);
    renderer->SetColor(255, 0, 0);
    renderer->SetPos(2, 2);
    ASSERT_TRUE(renderer->DrawString(&dib, "あ"));
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const uint8_t* p = dib.GetPixel(x, y);
            // Bytes lie in the order blue, green, red, so p[2] is the red one. Only pure red
            // counts, and the low bar of 20 pixels keeps the check independent of the exact glyph
            // shape.
            red += p[2] == 255 && p[1] == 0 && p[0] == 0;
        }
    EXPECT_GT(red, 20);
}

}  // namespace
