#pragma once
// The sound device of the sound-buffer tests (one per test program, on the rig's ALSA sink) and
// waits on a buffer's state bounded in time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sound/win32/SoundBuffer.h"
#include "engine/sound/win32/SoundManager.h"

namespace qmtest {

class SoundBufferFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static CSoundManager manager;
        s_Manager = &manager;
        s_Init = manager.Init(GetDesktopWindow());
    }
    void SetUp() override { ASSERT_TRUE(s_Init == 0 || s_Init == 1) << std::hex << s_Init; }

    static int Create(CSoundBuffer& b, const std::vector<uint8_t>& data, int flags) {
        return s_Manager->CreateBuffer(&b, data.data(), uint32_t(data.size()), flags);
    }

    // Polls until done() holds; false when it still does not after `bound` milliseconds. The
    // bounds are generous: a busy machine only makes the wait longer.
    template <typename Done>
    static bool WaitUntil(Done done, DWORD bound) {
        for (DWORD t0 = GetTickCount();; Sleep(10)) {
            if (done()) return true;
            if (GetTickCount() - t0 >= bound) return done();
        }
    }
    static bool WaitUntilStopped(CSoundBuffer& b, DWORD bound) {
        return WaitUntil([&] { return !b.IsPlaying(); }, bound);
    }

    static inline CSoundManager* s_Manager = nullptr;
    static inline int s_Init = 0;
};

}  // namespace qmtest
