// The backlog screen over the story: refused with an empty log, the newest entry first, keys,
// wheel and buttons scrolling, a full ring paged back in order, voices replayed and stopped.
#include "screens/history/win32/History.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/input/core/ActionCode.h"
#include "tests/screens/pattern/win32/ScreenFixture.h"

namespace {

using namespace screen_test;

// Half a second of a 440 Hz tone, 22050 Hz mono 16-bit PCM.
Bytes ToneWav() {
    const uint32_t rate = 22050, samples = rate / 2;
    Bytes f(44 + samples * 2, 0);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) f[at + i] = uint8_t(v >> (8 * i));
    };
    std::memcpy(&f[0], "RIFF", 4);
    put(4, uint32_t(f.size() - 8), 4);
    std::memcpy(&f[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, rate, 4);
    put(28, rate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&f[36], "data", 4);
    put(40, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(44 + i * 2, uint16_t(int16_t(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))), 2);
    return f;
}

class HistoryTest : public ScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory({{"main.txt", B("[top]\r\n")}}, {},
                                          {{"backrog.bmp", SolidBmp(800, 600, 255, 255, 255, 160)},
                                           {"backrog_parts.bmp", PartsSheet()}},
                                          {{"system8.lib", GridTable(6)}},
                                          // Sounds are looked for in every sound archive.
                                          {{"v1.wav", ToneWav()}, {"v2.wav", ToneWav()}}));
        InitText();
        const int init = m_App.GetSoundManager()->Init(m_App.GetWindow()->GetHandle());
        ASSERT_TRUE(init == 0 || init == 1) << init;
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
    }
    CHistory* History() { return m_App.GetHistory(); }
    // Pages 1..n into the log, each with its number as speaker ("n001" ...) and a line of text.
    void AddPages(int n) {
        for (int i = 0; i < n; ++i) {
            MessageWindowState w = {};
            CMessageText* text = m_App.GetMessageText();
            text->ClearPage(&w.page);
            const char* line = "あいうえおかきくけこ";
            text->AppendText(&w.page, line, uint32_t(std::strlen(line)));
            std::snprintf(w.page.speaker, sizeof w.page.speaker, "n%03d", ++m_Pages);
            m_Game->AppendBacklog(&w, 0);
        }
    }
    int Speaker(int band) {
        return std::atoi(m_Game->GetBacklog()->entry[History()->GetBandEntry(band)].page.speaker + 1);
    }
    void Open() {
        ASSERT_EQ(m_Game->OpenBacklog(), 1);
        ASSERT_TRUE(WaitListed(History()));
    }
    void Key(WPARAM vk) {
        Send(WM_KEYDOWN, vk);
        Frame();
    }
    void Wheel(int delta) {
        Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta));
        Frame();
    }
    // The screen left: the story runs again once the fade back has ended.
    void ExpectLeft() {
        EXPECT_NE(History()->GetState(), SCREEN_RUN);
        EXPECT_TRUE(WaitListed(m_Game));
        EXPECT_FALSE(Listed(History()));
    }
    int Dark(int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += Back(x, y).r < 80;
        return n;
    }
    int m_Pages = 0;
};

TEST_F(HistoryTest, AnEmptyLogRefusesTheScreenAndTheStoryGoesOn) {
    EXPECT_EQ(m_Game->OpenBacklog(), 0);
    EXPECT_FALSE(History()->IsRunning());
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_EQ(History()->GetCount(), 0);
    // With a page in the log the backlog action opens it.
    AddPages(1);
    EXPECT_EQ(m_App.DoAction(ACTION_BACKLOG, 0), 1);
    EXPECT_TRUE(History()->IsRunning());
    EXPECT_FALSE(Listed(m_Game));
}

TEST_F(HistoryTest, OpensOnTheNewestAloneAndTheKeysScroll) {
    AddPages(3);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Listed(m_Game));
    EXPECT_EQ(History()->GetCount(), 3);
    EXPECT_EQ(History()->GetPosition(), 2);
    ASSERT_EQ(History()->GetBandCount(), 1);
    EXPECT_EQ(Speaker(0), 3);
    // The entry's text and speaker are drawn in its band over the dimmed game.
    EXPECT_GT(Dark(268, 50, 300, 50), 30);
    EXPECT_GT(Dark(38, 60, 60, 20), 5);
    EXPECT_EQ(Dark(268, 130, 300, 50), 0);
    Key(VK_UP);
    ASSERT_EQ(History()->GetBandCount(), 2);
    EXPECT_EQ(Speaker(0), 2);
    EXPECT_EQ(Speaker(1), 3);
    EXPECT_GT(Dark(268, 110, 300, 50), 30);
    Key(VK_PRIOR);
    Key(VK_UP);
    EXPECT_EQ(History()->GetPosition(), 0);
    Key(VK_DOWN);
    Key(VK_NEXT);
    EXPECT_EQ(History()->GetPosition(), 2);
    EXPECT_EQ(History()->GetState(), SCREEN_RUN);
    // Down on the newest leaves.
    Key(VK_DOWN);
    ExpectLeft();
}

TEST_F(HistoryTest, TheWheelShowsAnEmptyPageFirstAndLeavesOnTheNextTurn) {
    AddPages(2);
    ASSERT_NO_FATAL_FAILURE(Open());
    Wheel(120);
    EXPECT_EQ(History()->GetPosition(), 0);
    Wheel(-120);
    Wheel(-120);
    EXPECT_EQ(History()->GetPosition(), 2);
    EXPECT_EQ(History()->GetBandCount(), 0);
    EXPECT_EQ(History()->GetState(), SCREEN_RUN);
    Wheel(-120);
    ExpectLeft();
}

TEST_F(HistoryTest, TheScrollButtonsMoveByOneOrFourAndTheCloseButtonLeaves) {
    AddPages(10);
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        int row, position;
    } cases[] = {{3, 10}, {3, 10}, {1, 6}, {2, 5}, {1, 1}, {1, 0}, {4, 4}, {4, 8}, {4, 10}};
    for (const Case& c : cases) {
        ClickRow(c.row);
        EXPECT_EQ(History()->GetPosition(), c.position) << "row " << c.row;
    }
    // On the empty page past the newest the screen stays.
    EXPECT_EQ(History()->GetBandCount(), 0);
    EXPECT_EQ(History()->GetState(), SCREEN_RUN);
    ClickRow(5);
    ExpectLeft();
}

TEST_F(HistoryTest, AFullLogPagesBackInOrderFromTheOldestKeptEntry) {
    AddPages(150);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(History()->GetCount(), 99);
    for (int p = 98; p >= 0; --p) {
        ASSERT_EQ(History()->GetPosition(), p);
        const int bands = History()->GetBandCount();
        ASSERT_EQ(bands, p + 8 <= 99 ? 8 : 99 - p);
        for (int k = 0; k < bands; ++k) ASSERT_EQ(Speaker(k), 52 + p + k) << "at " << p;
        Key(VK_UP);
    }
    // The knob stands at the top of its track.
    const Rgb knob = Back(740, 62);
    EXPECT_EQ(knob.r, 0);
    EXPECT_EQ(knob.g, 255);
    EXPECT_EQ(knob.b, 255);
}

TEST_F(HistoryTest, AVoiceButtonReplaysTheEntrysVoicesAndLeavingStopsThem) {
    m_Game->SetBacklogVoice(0, "v1.wav");
    m_Game->SetBacklogVoice(3, "v2.wav");
    AddPages(2);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(History()->GetBand(0).buttonX, 0);  // the newest page had no voices
    Key(VK_UP);
    ASSERT_EQ(History()->GetBand(0).buttonX, 242);
    EXPECT_EQ(History()->GetBand(1).buttonX, 0);
    Frame();
    const Rgb button = Back(245, 63);
    EXPECT_EQ(button.r, 255);
    EXPECT_EQ(button.g, 0);
    EXPECT_EQ(button.b, 255);
    ClickAt(250, 70);
    EXPECT_TRUE(m_Game->IsSystemSoundPlaying(5));
    EXPECT_STREQ(m_Game->GetSystemSound(5)->GetFileName(), "v1.wav");
    EXPECT_TRUE(m_Game->IsSystemSoundPlaying(8));
    EXPECT_STREQ(m_Game->GetSystemSound(8)->GetFileName(), "v2.wav");
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(6));
    Send(WM_RBUTTONUP);
    Frame();
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(5));
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(8));
    ExpectLeft();
}

}  // namespace
