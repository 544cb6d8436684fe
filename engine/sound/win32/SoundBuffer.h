#pragma once
// One DirectSound secondary buffer playing one sound: static (the whole sound decoded at
// creation) or streaming (a one-second ring refilled every 500 ms on the multimedia-timer thread).
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/core/OggVorbis.h"
#include "engine/sound/core/SoundResult.h"
#include "engine/sound/win32/Mp3.h"
#include "engine/sound/win32/OneShotTimer.h"
#include "engine/app/win32/SyncLock.h"

enum SoundBufferType { SOUNDBUFFER_NONE = 0, SOUNDBUFFER_STATIC = 1, SOUNDBUFFER_STREAM = 2 };

class CSoundBuffer : public COneShotTimer {
public:
    static constexpr UINT kRefillMs = 500;
    // IDirectSoundBuffer::Restore is tried this often (10 ms apart) before Restore gives up.
    static constexpr int kRestoreAttempts = 100;

    CSoundBuffer();
    ~CSoundBuffer() override;

    int CreateStaticSoundBuffer(IDirectSound* ds, const void* data, uint32_t size);
    int CreateStreamSoundBuffer(IDirectSound* ds, const void* data, uint32_t size);
    int Play(int loop);
    int Pause();
    void Stop();
    int IsPlaying();
    int IsLoop() const { return m_bLoop; }
    // Paused by Pause and not yet played or stopped again (no lock).
    int IsPaused() const { return m_bPaused; }
    int SetVolume(int volume);
    void Mute(int on);
    int SetPan(int pan);
    void SetLoopPoint(uint32_t ms);
    IDirectSoundBuffer* GetBuffer() const { return m_lpDSB; }
    SoundBufferType GetType() const { return m_Type; }
    void Release();
    int Restore();
    int LoadStaticFile(IDirectSound* ds, const char* path);
    void SetFileName(const char* name) { m_FileName = name ? name : ""; }
    const std::string& GetFileName() const { return m_FileName; }

protected:
    int ReadStream();
    static void StreamTimerProc(UINT timerId, DWORD_PTR user);
    int FillPcm(void* destination, uint32_t size, int loop);
    // The common start of both Create operations (under the buffer lock).
    void Reset();
    // Releases m_lpDSB, and the shared device when it was the last user.
    void ReleaseDirectSoundBuffer();
    // Writes the sound into the DirectSound buffer again after it was restored.
    void Refill();
    HRESULT LockBuffer(DWORD offset, DWORD size, void** p1, DWORD* n1, void** p2, DWORD* n2,
                       DWORD flags);

    IDirectSoundBuffer* m_lpDSB = nullptr;
    SoundBufferType m_Type = SOUNDBUFFER_NONE;
    CSyncLock m_Lock;
    uint32_t m_WriteOffset = 0;
    uint32_t m_RingSize = 0;
    uint32_t m_EndCounter = 0;
    int m_bPaused = 0;
    int m_bLoop = 0;
    uint32_t m_LoopPointMs = 0;
    int m_bMute = 0;
    int m_Volume = 0;
    CMp3 m_Mp3;
    COggVorbis m_Ogg;
    std::string m_FileName;
    // A static buffer's PCM, kept to write it back after the buffer was lost.
    std::vector<uint8_t> m_StaticPcm;
};
