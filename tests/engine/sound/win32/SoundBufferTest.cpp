// Sound buffers on Wine's DirectSound (the rig's ALSA sink): creation from each kind of file,
// the refusals of damaged files, the play, pause and volume rules, and what Play and the manager do
// when DirectSound refuses to play or has lost a buffer. The refill timer's tests need real time:
// SoundBufferRealTimeTest.cpp.
#include "engine/sound/win32/SoundBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>

#include "engine/sound/core/WaveChunks.h"
#include "tests/engine/sound/win32/SoundBufferFixture.h"
#include "tests/support/sound/SoundFixture.h"

namespace {

class SoundBufferTest : public qmtest::SoundBufferFixture {};

// Wine's buffers are never lost and always play. This one stands between a sound buffer and its
// real DirectSound buffer, passes every call on, and adds what Wine does not do: Play answering
// with the queued failures first, and a loss (the content gone, DSBSTATUS_BUFFERLOST reported,
// Lock and Play refused) until Restore is called.
class FaultyDsb : public IDirectSoundBuffer {
public:
    std::deque<HRESULT> playFailures;
    int restores = 0;
    std::function<void()> onGetStatus;  // runs at the start of every GetStatus

    void Lose() {
        lost = true;
        WithMemory([](uint8_t* m, DWORD n) { std::memset(m, 0, n); });
    }
    // The bytes of the buffer's memory that are not zero.
    size_t Sounding() {
        size_t count = 0;
        WithMemory([&](uint8_t* m, DWORD n) {
            for (DWORD i = 0; i < n; ++i) count += m[i] != 0;
        });
        return count;
    }
    bool Holds(const uint8_t* data, size_t size) {
        bool same = false;
        WithMemory([&](uint8_t* m, DWORD n) {
            same = n >= size && std::memcmp(m, data, size) == 0;
        });
        return same;
    }

    STDMETHOD(QueryInterface)(REFIID riid, void** out) override {
        return real->QueryInterface(riid, out);
    }
    STDMETHOD_(ULONG, AddRef)() override { return real->AddRef(); }
    STDMETHOD_(ULONG, Release)() override { return real->Release(); }
    STDMETHOD(GetCaps)(LPDSBCAPS caps) override { return real->GetCaps(caps); }
    STDMETHOD(GetCurrentPosition)(LPDWORD play, LPDWORD write) override {
        return real->GetCurrentPosition(play, write);
    }
    STDMETHOD(GetFormat)(LPWAVEFORMATEX f, DWORD size, LPDWORD written) override {
        return real->GetFormat(f, size, written);
    }
    STDMETHOD(GetVolume)(LPLONG v) override { return real->GetVolume(v); }
    STDMETHOD(GetPan)(LPLONG p) override { return real->GetPan(p); }
    STDMETHOD(GetFrequency)(LPDWORD f) override { return real->GetFrequency(f); }
    STDMETHOD(GetStatus)(LPDWORD status) override {
        if (onGetStatus) onGetStatus();
        HRESULT hr = real->GetStatus(status);
        if (SUCCEEDED(hr) && lost) *status |= DSBSTATUS_BUFFERLOST;
        return hr;
    }
    STDMETHOD(Initialize)(LPDIRECTSOUND ds, LPCDSBUFFERDESC desc) override {
        return real->Initialize(ds, desc);
    }
    STDMETHOD(Lock)(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                    DWORD flags) override {
        if (lost) return DSERR_BUFFERLOST;
        return real->Lock(offset, bytes, p1, n1, p2, n2, flags);
    }
    STDMETHOD(Play)(DWORD r1, DWORD r2, DWORD flags) override {
        if (!playFailures.empty()) {
            HRESULT hr = playFailures.front();
            playFailures.pop_front();
            return hr;
        }
        if (lost) return DSERR_BUFFERLOST;
        return real->Play(r1, r2, flags);
    }
    STDMETHOD(SetCurrentPosition)(DWORD p) override { return real->SetCurrentPosition(p); }
    STDMETHOD(SetFormat)(LPCWAVEFORMATEX f) override { return real->SetFormat(f); }
    STDMETHOD(SetVolume)(LONG v) override { return real->SetVolume(v); }
    STDMETHOD(SetPan)(LONG p) override { return real->SetPan(p); }
    STDMETHOD(SetFrequency)(DWORD f) override { return real->SetFrequency(f); }
    STDMETHOD(Stop)() override { return real->Stop(); }
    STDMETHOD(Unlock)(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2) override {
        return real->Unlock(p1, n1, p2, n2);
    }
    STDMETHOD(Restore)() override {
        ++restores;
        lost = false;
        return real->Restore();
    }

private:
    friend class InjectedSoundBuffer;
    // Runs f(memory, size) over the whole memory of the real buffer.
    template <typename F>
    void WithMemory(F f) {
        void *p1, *p2;
        DWORD n1, n2;
        if (FAILED(real->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER))) return;
        f(static_cast<uint8_t*>(p1), n1);
        real->Unlock(p1, n1, p2, n2);
    }

    IDirectSoundBuffer* real = nullptr;
    bool lost = false;
};

// A sound buffer whose DirectSound buffer is reached through a FaultyDsb, which must outlive it.
class InjectedSoundBuffer : public CSoundBuffer {
public:
    void Inject(FaultyDsb& faulty) {
        faulty.real = m_lpDSB;
        m_lpDSB = &faulty;
    }
};

TEST_F(SoundBufferTest, MakesStaticBuffersOfEveryKind) {
    for (const char* name : {"t440_m22.wav", "t880_s44_ima.wav", "t440_s44.mp3",
                             "t440_s44_id3both.mp3", "t440_m22.ogg", "short440_m44.ogg"}) {
        SCOPED_TRACE(name);
        CSoundBuffer b;
        ASSERT_EQ(Create(b, qmtest::ReadSoundFixture(name), 1), 0);
        EXPECT_EQ(b.GetType(), SOUNDBUFFER_STATIC);
        EXPECT_NE(b.GetBuffer(), nullptr);
        EXPECT_EQ(CSoundManager::Unregister(&b), 0);  // only streams are registered
    }
}

TEST_F(SoundBufferTest, RefusesDamagedFilesWithTheirCodes) {
    std::vector<uint8_t> wav = qmtest::ReadSoundFixture("t440_m22.wav");
    std::vector<uint8_t> longData = wav, shortFmt = wav, unknown = wav;
    qmtest::PutLe32(longData, 40, uint32_t(wav.size()));  // "data" size past the end
    qmtest::PutLe32(shortFmt, 16, 12);                     // "fmt " of 12 bytes
    unknown[20] = 0x34, unknown[21] = 0x12;                // a format tag no codec knows
    std::vector<uint8_t> mp3 = qmtest::ReadSoundFixture("t440_s44.mp3");
    std::vector<uint8_t> badRate = mp3;
    badRate[2] |= 0x0C;
    std::vector<uint8_t> garbage(1000, 0x41);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int flags, expected;
    } cases[] = {
        {"data size past the end", longData, 1, SOUND_NO_DATA},
        {"short fmt", shortFmt, 1, SOUND_NO_FMT},
        {"unknown format", unknown, 1, SOUND_UNSUPPORTED_FORMAT},
        {"reserved MP3 sampling rate", badRate, 1, 1},
        {"neither WAVE, MP3 nor Ogg", garbage, 1, 7},
        {"empty", {}, 1, SOUND_ALREADY_PLAYING},
        {"stream of a damaged WAVE", longData, 2, 1},
        {"stream of garbage", garbage, 2, 1},
        {"stream of a short MP3", mp3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSoundBuffer b;
        EXPECT_EQ(Create(b, c.data, c.flags), c.expected);
        EXPECT_EQ(b.GetBuffer(), nullptr);
        EXPECT_EQ(b.Play(0), SOUND_NO_BUFFER);
        EXPECT_EQ(CSoundManager::Unregister(&b), 0);
    }
    CSoundBuffer b;
    EXPECT_EQ(Create(b, wav, 0), 0);
    EXPECT_EQ(b.GetBuffer(), nullptr);
}

TEST_F(SoundBufferTest, PlayPauseAndVolumeRules) {
    CSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("long440_s44.wav"), 1), 0);
    EXPECT_EQ(b.Pause(), 1);  // not playing
    EXPECT_EQ(b.SetVolume(-1200), 0);
    EXPECT_EQ(b.Play(0), 0);
    EXPECT_EQ(b.Play(0), SOUND_ALREADY_PLAYING);
    EXPECT_EQ(b.Pause(), 0);
    EXPECT_EQ(b.IsPlaying(), 0);
    EXPECT_EQ(b.Play(1), 0);
    EXPECT_EQ(b.IsLoop(), 1);
    EXPECT_EQ(b.IsPlaying(), 1);
    for (int bad : {1, -10001}) {
        EXPECT_EQ(b.SetVolume(bad), 1);
        LONG v = 0;
        b.GetBuffer()->GetVolume(&v);
        EXPECT_EQ(v, -1200);
    }
    b.Mute(1);
    EXPECT_EQ(b.SetVolume(-300), 0);
    LONG v = 0;
    b.GetBuffer()->GetVolume(&v);
    EXPECT_EQ(v, DSBVOLUME_MIN);
    b.Mute(0);
    b.GetBuffer()->GetVolume(&v);
    EXPECT_EQ(v, -300);
    b.Stop();
    EXPECT_EQ(b.IsPlaying(), 0);
}


TEST_F(SoundBufferTest, APlayThatDirectSoundRefusesIsReportedAndStartsNothing) {
    struct Case {
        const char* name;
        int flags;
        HRESULT refusal;
    } cases[] = {
        {"long440_s44.wav", 1, DSERR_INVALIDCALL},
        {"long440_s44.ogg", 2, DSERR_PRIOLEVELNEEDED},
        {"stream440_m44.mp3", 2, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaultyDsb faulty;
        InjectedSoundBuffer b;
        ASSERT_EQ(Create(b, qmtest::ReadSoundFixture(c.name), c.flags), 0);
        b.Inject(faulty);
        faulty.playFailures = {c.refusal};
        EXPECT_EQ(b.Play(0), SOUND_NO_BUFFER);
        EXPECT_EQ(b.IsPlaying(), 0);
        EXPECT_EQ(COneShotTimer::GetArmedCount(), 0);  // no refills for a sound that is silent
        // The buffer is unharmed: the next Play starts the sound.
        EXPECT_EQ(b.Play(0), 0);
        EXPECT_EQ(b.IsPlaying(), 1);
        EXPECT_EQ(COneShotTimer::GetArmedCount(), c.flags == 2 ? 1 : 0);
        b.Release();
    }
}

TEST_F(SoundBufferTest, APausedSoundThatCannotResumeStaysPaused) {
    FaultyDsb faulty;
    InjectedSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("long440_s44.wav"), 1), 0);
    b.Inject(faulty);
    ASSERT_EQ(b.Play(0), 0);
    DWORD at = 0, write = 0;
    ASSERT_TRUE(WaitUntil(
        [&] { return SUCCEEDED(b.GetBuffer()->GetCurrentPosition(&at, &write)) && at > 0; },
        10000));
    ASSERT_EQ(b.Pause(), 0);
    b.GetBuffer()->GetCurrentPosition(&at, &write);
    faulty.playFailures = {DSERR_INVALIDCALL};
    EXPECT_EQ(b.Play(0), SOUND_NO_BUFFER);
    // Still paused: the next Play resumes where the sound stopped instead of starting it again.
    EXPECT_EQ(b.Play(0), 0);
    DWORD now = 0;
    b.GetBuffer()->GetCurrentPosition(&now, &write);
    EXPECT_GE(now, at);
    EXPECT_EQ(b.IsPlaying(), 1);
}

TEST_F(SoundBufferTest, ALostBufferIsRestoredWithItsSound) {
    std::vector<uint8_t> wav = qmtest::ReadSoundFixture("long440_s44.wav");
    WaveChunks chunks;
    ASSERT_EQ(ParseWaveChunks(wav.data(), uint32_t(wav.size()), &chunks), WAVE_OK);
    {
        SCOPED_TRACE("a static buffer gets its PCM back and plays");
        FaultyDsb faulty;
        InjectedSoundBuffer b;
        ASSERT_EQ(Create(b, wav, 1), 0);
        b.Inject(faulty);
        faulty.Lose();
        EXPECT_EQ(b.Play(0), 0);
        EXPECT_EQ(faulty.restores, 1);
        EXPECT_EQ(b.IsPlaying(), 1);
        EXPECT_TRUE(faulty.Holds(chunks.data, chunks.dataSize));
    }
    {
        SCOPED_TRACE("a stream gets its ring refilled and its refills armed");
        FaultyDsb faulty;
        InjectedSoundBuffer b;
        ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("long440_s44.ogg"), 2), 0);
        b.Inject(faulty);
        faulty.Lose();
        EXPECT_EQ(b.Play(1), 0);
        EXPECT_EQ(faulty.restores, 1);
        EXPECT_EQ(b.IsPlaying(), 1);
        EXPECT_GT(faulty.Sounding(), 0u);
        EXPECT_EQ(COneShotTimer::GetArmedCount(), 1);
    }
    {
        SCOPED_TRACE("a buffer that is lost again at once is reported, not started");
        FaultyDsb faulty;
        InjectedSoundBuffer b;
        ASSERT_EQ(Create(b, wav, 1), 0);
        b.Inject(faulty);
        faulty.playFailures = {DSERR_BUFFERLOST, DSERR_BUFFERLOST};
        EXPECT_EQ(b.Play(0), SOUND_NO_BUFFER);
        EXPECT_EQ(b.IsPlaying(), 0);
    }
}

DWORD WINAPI TakeTheRegistryLock(LPVOID) {
    CSoundManager::Unregister(nullptr);
    return 0;
}

TEST_F(SoundBufferTest, ActivationRestoresTheLostStreams) {
    FaultyDsb faulty;
    InjectedSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("long440_s44.ogg"), 2), 0);
    b.Inject(faulty);
    faulty.Lose();
    s_Manager->WndProc(nullptr, WM_ACTIVATEAPP, FALSE, 0);  // deactivation does nothing
    EXPECT_EQ(faulty.restores, 0);
    // While a buffer is restored the registry lock is free: a buffer made on another thread
    // meanwhile (its lock, then the registry's) cannot deadlock against the activation.
    HANDLE other = nullptr;
    bool registryFree = false;
    faulty.onGetStatus = [&] {
        if (other) return;
        other = CreateThread(nullptr, 0, TakeTheRegistryLock, nullptr, 0, nullptr);
        registryFree = WaitForSingleObject(other, 10000) == WAIT_OBJECT_0;
    };
    s_Manager->WndProc(nullptr, WM_ACTIVATEAPP, TRUE, 0);
    ASSERT_NE(other, nullptr);
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
    faulty.onGetStatus = nullptr;
    EXPECT_TRUE(registryFree);
    EXPECT_EQ(faulty.restores, 1);
    EXPECT_GT(faulty.Sounding(), 0u);
    EXPECT_EQ(b.Play(0), 0);
    EXPECT_EQ(b.IsPlaying(), 1);
}

}  // namespace
