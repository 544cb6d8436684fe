// Streaming buffers and their refill timer on Wine's DirectSound, in real time: streams that play
// out and stop themselves, looping streams, one refill chain per buffer, buffers destroyed while a
// refill is due. Each test waits for the refills it needs to see.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/engine/sound/win32/SoundBufferFixture.h"
#include "tests/support/sound/SoundFixture.h"

namespace {

class SoundBufferRealTimeTest : public qmtest::SoundBufferFixture {
protected:
    // A refill re-arms the buffer's timer with a new id. Waits until `count` refills have run,
    // checking at every look that the buffer never has more than one timer armed.
    static bool WaitForRefills(const CSoundBuffer& b, size_t count, DWORD bound) {
        std::set<UINT> ids{b.GetTimerId()};
        return WaitUntil(
            [&] {
                EXPECT_LE(COneShotTimer::GetArmedCount(), 1);
                if (UINT id = b.GetTimerId()) ids.insert(id);
                return ids.size() > count;
            },
            bound);
    }
};

TEST_F(SoundBufferRealTimeTest, AShortStreamPlaysOutAndStopsItself) {
    CSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("short440_m44.ogg"), 2), 0);
    EXPECT_EQ(b.GetType(), SOUNDBUFFER_STREAM);
    EXPECT_EQ(b.Play(0), 0);
    EXPECT_TRUE(WaitUntilStopped(b, 20000));
    EXPECT_EQ(COneShotTimer::GetArmedCount(), 0);
    // Stopped, rewound and refilled: it plays again from the start.
    EXPECT_EQ(b.Play(0), 0);
    EXPECT_EQ(b.IsPlaying(), 1);
    b.Release();
    EXPECT_EQ(b.GetBuffer(), nullptr);
    EXPECT_EQ(CSoundManager::Unregister(&b), 0);
}

TEST_F(SoundBufferRealTimeTest, ALoopingStreamKeepsPlaying) {
    // Six refills are three seconds: far past the end of the short sound, where a sound that
    // does not loop has stopped after its three silent refills.
    for (const char* name : {"short440_m44.ogg", "stream440_m44.mp3"}) {
        SCOPED_TRACE(name);
        CSoundBuffer b;
        ASSERT_EQ(Create(b, qmtest::ReadSoundFixture(name), 2), 0);
        EXPECT_EQ(b.Play(1), 0);
        EXPECT_TRUE(WaitForRefills(b, 6, 30000));
        EXPECT_EQ(b.IsPlaying(), 1);
        b.Stop();
        EXPECT_EQ(b.IsPlaying(), 0);
        EXPECT_EQ(COneShotTimer::GetArmedCount(), 0);
    }
}

TEST_F(SoundBufferRealTimeTest, OneRefillChainPerBuffer) {
    CSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("long440_s44.ogg"), 2), 0);
    ASSERT_EQ(b.Play(1), 0);
    EXPECT_EQ(COneShotTimer::GetArmedCount(), 1);
    ASSERT_EQ(b.Pause(), 0);
    ASSERT_EQ(b.Play(1), 0);
    EXPECT_EQ(COneShotTimer::GetArmedCount(), 1);
    b.Stop();
    EXPECT_EQ(COneShotTimer::GetArmedCount(), 0);
    ASSERT_EQ(b.Play(1), 0);
    EXPECT_EQ(COneShotTimer::GetArmedCount(), 1);
    // Two refills, each re-arming once.
    EXPECT_TRUE(WaitForRefills(b, 2, 20000));
    b.Release();
    EXPECT_EQ(COneShotTimer::GetArmedCount(), 0);
}

TEST_F(SoundBufferRealTimeTest, BuffersDestroyedWhileRefillsAreDueDoNotCrash) {
    std::vector<uint8_t> ogg = qmtest::ReadSoundFixture("long440_s44.ogg");
    for (int i = 0; i < 12; ++i) {
        auto b = std::make_unique<CSoundBuffer>();
        ASSERT_EQ(Create(*b, ogg, 2), 0);
        ASSERT_EQ(b->Play(i & 1), 0);
        // Aims the destruction around the first refill; it waits for nothing, and wherever it
        // lands the buffer must go without a refill after it.
        Sleep(DWORD(480 + 10 * (i % 5)));
        b.reset();
        EXPECT_EQ(COneShotTimer::GetArmedCount(), 0);
    }
}

TEST_F(SoundBufferRealTimeTest, ALoopPointIsForgottenByTheNextSound) {
    CSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("short440_m44.ogg"), 2), 0);
    ASSERT_EQ(b.Play(0), 0);
    b.SetLoopPoint(100);
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("short440_m44.ogg"), 2), 0);
    ASSERT_EQ(b.Play(0), 0);
    // Without the old loop point the new sound ends by itself.
    EXPECT_TRUE(WaitUntilStopped(b, 20000));
}

}  // namespace
