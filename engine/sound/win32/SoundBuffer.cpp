/*
 * Turns sound data into one DirectSound buffer and drives its playback. A static sound is decoded
 * whole into a staging vector, copied to the buffer and kept for a later restore. A stream opens a
 * decoder and fills a ring; Play then starts a chain of one-shot timers, each of which runs
 * ReadStream and arms the next. m_Lock keeps the timer thread and the callers apart and is taken
 * again by nested calls. It comes before the manager's registry lock, and nobody may wait for a
 * running callback while holding it.
 */
#include "engine/sound/win32/SoundBuffer.h"

#include <cstring>
#include <new>

#include "engine/app/core/ErrorLog.h"
#include "engine/sound/core/StreamRefill.h"
#include "engine/sound/core/WaveChunks.h"
#include "engine/sound/win32/Acm.h"
#include "engine/sound/win32/SoundManager.h"

namespace {
// Global focus keeps the sound audible while another application's window is active.
constexpr DWORD kStaticFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN |
                               DSBCAPS_CTRLFREQUENCY;
// Used when the device refuses the full set. SetPan on such a buffer returns DirectSound's error,
// because the pan control was not asked for.
constexpr DWORD kStaticFlagsReduced = DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME;
constexpr DWORD kStreamFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS |
                               DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN |
                               DSBCAPS_CTRLFREQUENCY;
constexpr DWORD kStreamFlagsReduced = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS |
                                      DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME;

WAVEFORMATEX ToWaveFormat(const WaveFormatFields& f) {
    WAVEFORMATEX w{};
    w.wFormatTag = f.formatTag;
    w.nChannels = f.channels;
    w.nSamplesPerSec = f.samplesPerSec;
    w.nAvgBytesPerSec = f.avgBytesPerSec;
    w.nBlockAlign = f.blockAlign;
    w.wBitsPerSample = f.bitsPerSample;
    w.cbSize = 0;
    return w;
}

// Tries the full flags, then the reduced ones, and returns null if both fail. The caller owns the
// reference and must report it with AddBufferUser.
IDirectSoundBuffer* CreateDsb(IDirectSound* ds, const WAVEFORMATEX* format, DWORD bytes,
                              DWORD flags, DWORD reducedFlags) {
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = flags;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(format);
    IDirectSoundBuffer* b = nullptr;
    if (SUCCEEDED(ds->CreateSoundBuffer(&desc, &b, nullptr)) && b) return b;
    desc.dwFlags = reducedFlags;
    b = nullptr;
    if (SUCCEEDED(ds->CreateSoundBuffer(&desc, &b, nullptr)) && b) return b;
    return nullptr;
}
}  // namespace

CSoundBuffer::CSoundBuffer() = default;

// The base destructor waits as well, but by then the members of this class are destroyed, so the
// wait has to happen here. It runs outside m_Lock, since StreamTimerProc takes that lock and could
// otherwise never finish.
CSoundBuffer::~CSoundBuffer() {
    Release();
    // A refill in flight must be over before the decoders and the lock go away.
    KillAndWait();
}

// A lost buffer is restored once and locked once more; any other error, or a second failure, goes
// to the caller.
HRESULT CSoundBuffer::LockBuffer(DWORD offset, DWORD size, void** p1, DWORD* n1, void** p2,
                                 DWORD* n2, DWORD flags) {
    HRESULT hr = m_lpDSB->Lock(offset, size, p1, n1, p2, n2, flags);
    if (hr == DSERR_BUFFERLOST) {
        m_lpDSB->Restore();
        hr = m_lpDSB->Lock(offset, size, p1, n1, p2, n2, flags);
    }
    return hr;
}

void CSoundBuffer::ReleaseDirectSoundBuffer() {
    if (!m_lpDSB) return;
    m_lpDSB->Release();
    m_lpDSB = nullptr;
    // The count drops only after the buffer is gone, because the last user's departure can release
    // the device. The null check above keeps it to one drop per AddBufferUser.
    CSoundManager::ReleaseBufferUser();
}

// Stop comes first because it still needs the buffer and the open decoders. Kill follows because
// Stop returns early for a buffer that is neither playing nor paused, which would leave a pending
// timer. m_FileName is left alone: Restore passes its characters through LoadStaticFile while this
// runs.
void CSoundBuffer::Reset() {
    CSoundManager::Unregister(this);
    Stop();
    Kill();
    ReleaseDirectSoundBuffer();
    m_Mp3.Close();
    m_Ogg.Close();
    // A loop point belongs to the sound it was set for.
    m_LoopPointMs = 0;
    m_Ogg.SetLoopPoint(0);
    m_StaticPcm.clear();
    m_StaticPcm.shrink_to_fit();
    m_Type = SOUNDBUFFER_NONE;
    m_WriteOffset = 0;
    m_EndCounter = 0;
    m_bPaused = 0;
}

// RIFF data is used directly if it is PCM and goes through ACM otherwise; anything else is tried
// as MP3, then as Ogg Vorbis. Reset runs before the data is looked at, so the previous sound is
// gone even when this fails.
int CSoundBuffer::CreateStaticSoundBuffer(IDirectSound* ds, const void* data, uint32_t size) {
    CSyncGuard guard(m_Lock);
    Reset();
    if (!ds) return SOUND_NO_BUFFER;
    if (!data || size == 0) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStaticSoundBuffer : mmioOpenの失敗");
        return SOUND_ALREADY_PLAYING;
    }
    CAcm acm;
    COggVorbis ogg;
    WaveChunks wave;
    WAVEFORMATEX oggFormat{};
    const WAVEFORMATEX* format = nullptr;
    const uint8_t* pcm = nullptr;
    uint32_t pcmSize = 0;
    enum { FROM_MP3, FROM_OGG, FROM_PCM, FROM_ACM } source;

    WaveParseResult w = ParseWaveChunks(data, size, &wave);
    if (w == WAVE_NOT_RIFF) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStaticSoundBuffer : Waveファイルでない");
        int mp3 = acm.Open(data, size);
        if (mp3 == 0) {
            source = FROM_MP3;
        } else if (ogg.OpenMemory(data, size) == 0) {
            source = FROM_OGG;
        } else {
            // Neither decoder took the data, so the caller gets the number from acm.Open.
            return mp3;
        }
    } else if (w == WAVE_NO_FMT) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStaticSoundBuffer : fmtチャンクが指定できない");
        return SOUND_NO_FMT;
    } else if (w == WAVE_NO_DATA) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStaticSoundBuffer : データチャンクなさげ");
        return SOUND_NO_DATA;
    } else if (wave.fields.formatTag == WAVE_FORMAT_PCM) {
        source = FROM_PCM;
    } else {
        if (acm.OpenStream(reinterpret_cast<const WAVEFORMATEX*>(wave.format.data()), wave.data,
                           wave.dataSize) != 0) {
            g_ErrorLog.Printf("CSoundBuffer::非対応のWAVE FORMAT");
            return SOUND_UNSUPPORTED_FORMAT;
        }
        source = FROM_ACM;
    }

    switch (source) {
    case FROM_MP3:
    case FROM_ACM:
        format = acm.GetPcmFormat();
        // For ACM sources this is the room the conversion needs; the real length is known only
        // after ConvertAll.
        pcmSize = acm.GetPcmSize();
        break;
    case FROM_OGG:
        oggFormat = ToWaveFormat(*ogg.GetFormat());
        format = &oggFormat;
        pcmSize = ogg.GetPcmSize();
        break;
    case FROM_PCM:
        format = reinterpret_cast<const WAVEFORMATEX*>(wave.format.data());
        pcm = wave.data;
        pcmSize = wave.dataSize;
        break;
    }

    std::vector<uint8_t> staging;
    try {
        // The vector starts zeroed and has 4096 bytes to spare, so 100000 bytes of PCM get 104096.
        // The spare part is cut off again before the vector is kept.
        staging.resize(size_t(pcmSize) + 4096);
    } catch (const std::bad_alloc&) {
        return SOUND_CONVERT_FAILED;
    }
    if (source == FROM_MP3 || source == FROM_ACM) {
        if (acm.ConvertAll(staging.data()) != 0) {
            g_ErrorLog.Printf("CSoundBuffer::Acmでの変換に失敗");
            return SOUND_CONVERT_FAILED;
        }
        // The buffer is sized by what was really produced: with room for 50000 bytes and 46080
        // converted, it gets 46080 and no silent tail.
        pcmSize = acm.GetConvertedSize();
    } else if (source == FROM_OGG) {
        ogg.Read(staging.data(), pcmSize, 0);
    } else {
        std::memcpy(staging.data(), pcm, pcmSize);
    }

    m_lpDSB = CreateDsb(ds, format, pcmSize, kStaticFlags, kStaticFlagsReduced);
    if (!m_lpDSB) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStatocSoundBufferのCreateSoundBuffer()で失敗");
        return SOUND_CREATE_FAILED;
    }
    // Counted as soon as the buffer exists, so that the ReleaseDirectSoundBuffer calls on the
    // error paths below balance it.
    CSoundManager::AddBufferUser();
    void *p1, *p2;
    DWORD n1, n2;
    if (FAILED(LockBuffer(0, pcmSize, &p1, &n1, &p2, &n2, 0))) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStaticSoundBufferのLock()に失敗");
        ReleaseDirectSoundBuffer();
        return SOUND_LOCK_FAILED;
    }
    // A lock of the whole buffer from offset 0 does not wrap, so the first piece holds everything.
    std::memcpy(p1, staging.data(), n1 < pcmSize ? n1 : pcmSize);
    if (FAILED(m_lpDSB->Unlock(p1, n1, p2, n2))) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStaticSoundBufferのUnlock()に失敗");
        ReleaseDirectSoundBuffer();
        return SOUND_UNLOCK_FAILED;
    }
    staging.resize(pcmSize);
    // Refill writes the sound back from this copy. The type is set last, so a failed creation
    // stays SOUNDBUFFER_NONE.
    m_StaticPcm.swap(staging);
    m_Type = SOUNDBUFFER_STATIC;
    return SOUND_OK;
}

// Ogg Vorbis is tried before m_Mp3, which also takes WAVE files. The first fill happens here, so
// Play can start at once and the timer only has to keep up.
int CSoundBuffer::CreateStreamSoundBuffer(IDirectSound* ds, const void* data, uint32_t size) {
    CSyncGuard guard(m_Lock);
    Reset();
    if (!ds) return SOUND_NO_BUFFER;
    WAVEFORMATEX format;
    if (m_Ogg.OpenMemoryCopy(data, size) == 0) {
        format = ToWaveFormat(*m_Ogg.GetFormat());
    } else if (m_Mp3.OpenMemoryCopy(data, size) == 0) {
        format = *m_Mp3.GetPcmFormat();
        format.cbSize = 0;
    } else {
        g_ErrorLog.Printf("CSoundBuffer::CreateStreamSoundBuffer m_Mp3.Open error\n");
        return SOUND_NO_BUFFER;
    }
    // One second of PCM: 44100 Hz, stereo, 16 bits gives 176400 bytes. About 88200 of them are
    // played between two refills, which leaves half the ring as reserve for a late timer.
    m_RingSize = format.nAvgBytesPerSec;
    m_lpDSB = CreateDsb(ds, &format, m_RingSize, kStreamFlags, kStreamFlagsReduced);
    if (!m_lpDSB) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStreamSoundBufferのCreateSoundBuffer()で失敗");
        m_Mp3.Close();
        m_Ogg.Close();
        return SOUND_CREATE_FAILED;
    }
    CSoundManager::AddBufferUser();
    void *p1, *p2;
    DWORD n1, n2;
    if (FAILED(LockBuffer(0, m_RingSize, &p1, &n1, &p2, &n2, 0))) {
        g_ErrorLog.Printf("CSoundBuffer::CreateStreamSoundBufferのLock()に失敗");
        ReleaseDirectSoundBuffer();
        m_Mp3.Close();
        m_Ogg.Close();
        return SOUND_LOCK_FAILED;
    }
    FillPcm(p1, n1, 0);
    if (FAILED(m_lpDSB->Unlock(p1, n1, p2, n2))) {
        g_ErrorLog.Printf("CSoundBuffer::CreateSteramSoundBufferのUnlock()に失敗");
        ReleaseDirectSoundBuffer();
        m_Mp3.Close();
        m_Ogg.Close();
        return SOUND_UNLOCK_FAILED;
    }
    m_Type = SOUNDBUFFER_STREAM;
    return SOUND_OK;
}

// At most one decoder is open after a successful creation. Its result is passed on, since
// ReadStream and Refill look for the end of the sound in it; with no decoder open the destination
// is not written.
int CSoundBuffer::FillPcm(void* destination, uint32_t size, int loop) {
    if (m_Mp3.IsOpen()) return m_Mp3.CopyPcm(destination, size, loop);
    if (m_Ogg.IsOpen()) return m_Ogg.Read(destination, size, loop);
    return 0;
}

int CSoundBuffer::Play(int loop) {
    CSyncGuard guard(m_Lock);
    if (!m_lpDSB) return SOUND_NO_BUFFER;
    // Stored before the check for a running sound, so calling Play on a playing stream changes
    // whether its next refill loops, although the call returns SOUND_ALREADY_PLAYING.
    m_bLoop = loop;
    // A paused sound skips the return to position 0 and goes on where it was.
    if (!m_bPaused) {
        DWORD status = 0;
        if (SUCCEEDED(m_lpDSB->GetStatus(&status)) && (status & DSBSTATUS_PLAYING))
            return SOUND_ALREADY_PLAYING;
        m_lpDSB->SetCurrentPosition(0);
    }
    m_lpDSB->SetVolume(m_bMute ? DSBVOLUME_MIN : m_Volume);
    // The ring of a stream must run round even for a sound played once; there m_bLoop only tells
    // the decoder whether to start over.
    DWORD flags = (m_bLoop || m_Type == SOUNDBUFFER_STREAM) ? DSBPLAY_LOOPING : 0;
    HRESULT hr = m_lpDSB->Play(0, 0, flags);
    if (hr == DSERR_BUFFERLOST) {
        // A restored buffer gets one more try.
        int r = Restore();
        if (r != 0) return r;
        // Restore may have rebuilt the sound from its file, so m_lpDSB is read afresh and can be a
        // different buffer.
        hr = m_lpDSB ? m_lpDSB->Play(0, 0, flags) : hr;
    }
    // A sound that did not start is a failure, with no refill timer; a paused sound stays paused.
    if (FAILED(hr)) return SOUND_NO_BUFFER;
    m_bPaused = 0;
    if (m_Type == SOUNDBUFFER_STREAM) SetEvent(kRefillMs, StreamTimerProc, DWORD_PTR(this));
    return SOUND_OK;
}

// The decoder, m_WriteOffset and the timer stay as they are. Refills that come due meanwhile see
// m_bPaused and write nothing, so Play can resume without a gap in the data.
int CSoundBuffer::Pause() {
    CSyncGuard guard(m_Lock);
    if (!m_lpDSB) return 1;
    DWORD status = 0;
    if (FAILED(m_lpDSB->GetStatus(&status)) || !(status & DSBSTATUS_PLAYING)) return 1;
    m_bPaused = 1;
    m_lpDSB->Stop();
    return 0;
}

void CSoundBuffer::Stop() {
    CSyncGuard guard(m_Lock);
    if (!m_lpDSB) return;
    // Stays 0 if GetStatus fails, which then counts as not playing.
    DWORD status = 0;
    m_lpDSB->GetStatus(&status);
    if (!(status & DSBSTATUS_PLAYING) && !m_bPaused) return;
    // The decoders go back to the start before the ring is filled again at the end of this method,
    // so the next Play begins with the first sample. A static buffer still holds its PCM and needs
    // only the position reset.
    if (m_Mp3.IsOpen()) m_Mp3.Rewind();
    if (m_Ogg.IsOpen()) {
        m_Ogg.ClearCarry();
        m_Ogg.SeekTime(0);
    }
    m_WriteOffset = 0;
    m_EndCounter = 0;
    Kill();
    m_lpDSB->Stop();
    m_lpDSB->SetCurrentPosition(0);
    m_bPaused = 0;
    if (m_Type != SOUNDBUFFER_STREAM) return;
    void *p1, *p2;
    DWORD n1, n2;
    if (FAILED(LockBuffer(0, m_RingSize, &p1, &n1, &p2, &n2, 0))) return;
    FillPcm(p1, n1, 0);
    m_lpDSB->Unlock(p1, n1, p2, n2);
}

int CSoundBuffer::IsPlaying() {
    CSyncGuard guard(m_Lock);
    if (!m_lpDSB) return 0;
    DWORD status = 0;
    if (FAILED(m_lpDSB->GetStatus(&status))) return 0;
    return (status & DSBSTATUS_PLAYING) ? 1 : 0;
}

int CSoundBuffer::SetVolume(int volume) {
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return 1;
    // Kept even when muted or without a buffer: -600 set during a mute is applied by Mute(0) or by
    // the next Play after it.
    m_Volume = volume;
    if (m_bMute || !m_lpDSB) return 0;
    return m_lpDSB->SetVolume(volume);
}

void CSoundBuffer::Mute(int on) {
    m_bMute = on;
    if (m_lpDSB) m_lpDSB->SetVolume(on ? DSBVOLUME_MIN : m_Volume);
}

// The pan is not remembered, so it has to be set once the buffer exists.
int CSoundBuffer::SetPan(int pan) { return m_lpDSB ? m_lpDSB->SetPan(pan) : 1; }

// Reaches only the Ogg Vorbis decoder. Both Create operations reset it to 0, so it must be set
// after them.
void CSoundBuffer::SetLoopPoint(uint32_t ms) {
    m_LoopPointMs = ms;
    m_Ogg.SetLoopPoint(ms);
}

void CSoundBuffer::Release() {
    CSoundManager::Unregister(this);
    Stop();
    CSyncGuard guard(m_Lock);
    // Also a chain whose buffer stopped by other means ends here.
    Kill();
    ReleaseDirectSoundBuffer();
    m_Mp3.Close();
    m_Ogg.Close();
    m_StaticPcm.clear();
    m_StaticPcm.shrink_to_fit();
    m_Type = SOUNDBUFFER_NONE;
    m_bPaused = 0;
}

// Returns 0 if the buffer was not lost or has its content back, 1 without a buffer or after giving
// up, and 2 if the status cannot be read. A sound loaded from a file returns LoadStaticFile's
// result.
int CSoundBuffer::Restore() {
    // The content is written back against the timer's refill, so the buffer lock is taken here;
    // RestoreAll calls this outside the registry lock, which comes after the buffer lock.
    CSyncGuard guard(m_Lock);
    if (!m_lpDSB) return 1;
    DWORD status = 0;
    if (FAILED(m_lpDSB->GetStatus(&status))) return 2;
    if (!(status & DSBSTATUS_BUFFERLOST)) return 0;
    // With 100 attempts there are 99 pauses of 10 ms, so this can hold the buffer lock for about a
    // second, and a refill waits that long. An error other than DSERR_BUFFERLOST ends it at once.
    for (int attempt = 0;; ++attempt) {
        HRESULT hr = m_lpDSB->Restore();
        if (SUCCEEDED(hr)) break;
        if (hr != DSERR_BUFFERLOST || attempt + 1 >= kRestoreAttempts) return 1;
        Sleep(10);
    }
    if (!m_FileName.empty()) {
        IDirectSound* ds = CSoundManager::GetDirectSound();
        // Reads the file again and creates a new DirectSound buffer in place of the one just
        // restored.
        return LoadStaticFile(ds, m_FileName.c_str());
    }
    Refill();
    return 0;
}

void CSoundBuffer::Refill() {
    void *p1, *p2;
    DWORD n1, n2;
    if (m_Type == SOUNDBUFFER_STATIC) {
        if (FAILED(m_lpDSB->Lock(0, DWORD(m_StaticPcm.size()), &p1, &n1, &p2, &n2, 0))) return;
        std::memcpy(p1, m_StaticPcm.data(), n1 < m_StaticPcm.size() ? n1 : m_StaticPcm.size());
        m_lpDSB->Unlock(p1, n1, p2, n2);
    } else if (m_Type == SOUNDBUFFER_STREAM) {
        // The ring is written anew from where the decoder stands, from the play position on.
        DWORD play = 0, write = 0;
        m_lpDSB->GetCurrentPosition(&play, &write);
        if (FAILED(m_lpDSB->Lock(0, m_RingSize, &p1, &n1, &p2, &n2, 0))) return;
        int r = FillPcm(p1, n1, m_bLoop);
        if (r == SOUND_END) ++m_EndCounter;
        m_lpDSB->Unlock(p1, n1, p2, n2);
        // The next PCM now lies at offset 0, so the play cursor and m_WriteOffset both return
        // there, as after creation.
        m_lpDSB->SetCurrentPosition(0);
        m_WriteOffset = 0;
    }
}

// The file is read completely before the old sound is touched, so a missing or short file leaves
// that sound intact. An empty file fails in CreateStaticSoundBuffer.
int CSoundBuffer::LoadStaticFile(IDirectSound* ds, const char* path) {
    CSyncGuard guard(m_Lock);
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    DWORD size = GetFileSize(f, nullptr);
    std::vector<uint8_t> data;
    DWORD got = 0;
    bool ok = size != INVALID_FILE_SIZE;
    if (ok) {
        try {
            data.resize(size);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    ok = ok && ReadFile(f, data.data(), size, &got, nullptr) && got == size;
    CloseHandle(f);
    if (!ok || CreateStaticSoundBuffer(ds, data.data(), size) != 0) return 1;
    // Set only on success; from now on Restore reloads the sound from this path.
    SetFileName(path);
    return 0;
}

int CSoundBuffer::ReadStream() {
    CSyncGuard guard(m_Lock);
    if (!m_lpDSB) {
        g_ErrorLog.Printf("CSoundBuffer::ReadStream m_lpDSB がNULL");
        return SOUND_NULL_BUFFER;
    }
    if (m_bPaused) return SOUND_PAUSED;
    DWORD play = 0, write = 0;
    if (FAILED(m_lpDSB->GetCurrentPosition(&play, &write))) {
        g_ErrorLog.Printf("CSoundBuffer::ReadStream GetCurrentPositionが変");
        play = write = 0;
    }
    // Also reached when the position could not be read, as both cursors were then set to 0.
    if (play == 0 && write == 0) return SOUND_NOT_RUNNING;
    RefillRegion region = ComputeRefillRegion(m_RingSize, m_WriteOffset, play);
    void *p1, *p2;
    DWORD n1, n2;
    HRESULT hr = LockBuffer(region.offset, region.length, &p1, &n1, &p2, &n2, 0);
    if (FAILED(hr)) {
        g_ErrorLog.Printf("CSoundBuffer::ReadStreamのLock()に失敗 hr = %d offset %d size %d",
                          int(hr), int(region.offset), int(region.length));
        return SOUND_LOCK_FAILED;
    }
    // Moved on only once the lock has succeeded, so after a failed lock the next refill starts at
    // the same offset.
    m_WriteOffset = region.nextOffset;
    int r = FillPcm(p1, n1, m_bLoop);
    // The second piece exists when the region passes the end of the ring: 88200 bytes from offset
    // 150000 in a ring of 176400 split into 26400 and 61800.
    if (p2 && n2) FillPcm(p2, n2, m_bLoop);
    if (FAILED(m_lpDSB->Unlock(p1, n1, p2, n2))) {
        g_ErrorLog.Printf("CSoundBuffer::ReadStreamのUnlock()に失敗");
        return SOUND_UNLOCK_FAILED;
    }
    return r;
}

void CSoundBuffer::StreamTimerProc(UINT timerId, DWORD_PTR user) {
    CSoundBuffer* b = reinterpret_cast<CSoundBuffer*>(user);
    // The object cannot vanish here: Dispatch counted this callback as in flight, and the
    // destructor waits for that count to reach 0.
    CSyncGuard guard(b->m_Lock);
    // A chain that was stopped, killed or replaced by a newer Play ends here.
    if (b->GetTimerId() != timerId) return;
    int r = b->ReadStream();
    if (StreamPlayedOut(r, &b->m_EndCounter)) {
        DWORD play = 0, write = 0;
        if (b->m_lpDSB) b->m_lpDSB->GetCurrentPosition(&play, &write);
        g_ErrorLog.Printf("CSoundBufferStream SILENCE!! but... a = %d b = %d", int(play), int(write));
        b->Stop();
        // Stop leaves a buffer that DirectSound already stopped alone; the chain ends anyway.
        b->Kill();
        return;
    }
    // Armed after the work is done, so refills never overlap. Failed or paused refills come here
    // too unless StreamPlayedOut reports the end.
    b->SetEvent(kRefillMs, StreamTimerProc, user);
}
