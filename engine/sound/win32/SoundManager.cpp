/*
 * Keeps the process's one DirectSound device and the list of streams to restore when the
 * application becomes active again. Init must succeed before CreateBuffer does anything. The
 * device is shared through a single SoundState and lives while a manager or a DirectSound buffer
 * still counts as its user. The state lock may be taken inside a buffer lock but not the other way
 * round.
 */
#include "engine/sound/win32/SoundManager.h"

#include <algorithm>
#include <vector>

#include "engine/sound/win32/SoundBuffer.h"
#include "engine/app/win32/SyncLock.h"

namespace {
struct SoundState {
    IDirectSound* ds = nullptr;
    bool initialised = false;
    // Not owned. A buffer takes itself out through Unregister when it is released or created anew.
    std::vector<CSoundBuffer*> streams;
    CSyncLock lock;  // guards the registry, and the device's users below
    int managers = 0;
    // Counts existing DirectSound buffers, not CSoundBuffer objects.
    int bufferUsers = 0;
};
SoundState& State() {
    static SoundState* state = new SoundState;  // outlives the static objects that use it
    return *state;
}

// Under the state lock.
void ReleaseDeviceIfUnused(SoundState& s) {
    // With the last manager gone and two buffers left, the device stays until the second
    // ReleaseBufferUser. Clearing initialised lets a later Init start over.
    if (s.managers == 0 && s.bufferUsers == 0 && s.ds) {
        s.ds->Release();
        s.ds = nullptr;
        s.initialised = false;
    }
}
}  // namespace

CSoundManager::CSoundManager() {
    m_HandlerName = "CSoundManager";
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    ++s.managers;
}

CSoundManager::~CSoundManager() {
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    --s.managers;
    ReleaseDeviceIfUnused(s);
}

void CSoundManager::AddBufferUser() {
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    ++s.bufferUsers;
}

void CSoundManager::ReleaseBufferUser() {
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    --s.bufferUsers;
    ReleaseDeviceIfUnused(s);
}

bool CSoundManager::IsInitialised() { return State().initialised; }

IDirectSound* CSoundManager::GetDirectSound() { return State().ds; }

// Returns 0 on success, 1 if already initialised, else the failing HRESULT. If a step after
// DirectSoundCreate fails, the device is kept and the next call reuses it.
int CSoundManager::Init(HWND window) {
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    if (s.initialised) return 1;
    if (!s.ds) {
        HRESULT hr = DirectSoundCreate(nullptr, &s.ds, nullptr);
        if (FAILED(hr)) {
            s.ds = nullptr;
            return hr;
        }
    }
    HRESULT hr = s.ds->SetCooperativeLevel(window, DSSCL_PRIORITY);
    if (FAILED(hr)) return hr;
    hr = SetPrimaryFormat(2, 44100, 16);
    if (FAILED(hr)) return hr;
    s.initialised = true;
    return 0;
}

int CSoundManager::SetPrimaryFormat(int channels, int samplesPerSec, int bits) {
    IDirectSound* ds = State().ds;
    if (!ds) return CO_E_NOTINITIALIZED;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    HRESULT hr = ds->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr)) return hr;
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = WORD(channels);
    f.nSamplesPerSec = DWORD(samplesPerSec);
    f.wBitsPerSample = WORD(bits);
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes per frame, and at 44100 Hz 176400 bytes per
    // second.
    f.nBlockAlign = WORD(channels * bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    hr = primary->SetFormat(&f);
    primary->Release();
    return FAILED(hr) ? hr : 0;
}

// Bit 1 asks for a static buffer and wins over bit 2, a stream; with neither, nothing is created
// and the result is 0. Static creation returns its own code, while a failed stream becomes 1.
int CSoundManager::CreateBuffer(CSoundBuffer* buffer, const void* data, uint32_t size, int flags) {
    SoundState& s = State();
    if (!s.initialised) return 1;
    if (flags & 1) return buffer->CreateStaticSoundBuffer(s.ds, data, size);
    if (flags & 2) {
        if (buffer->CreateStreamSoundBuffer(s.ds, data, size) != 0) return 1;
        // Registered after creation, because creation itself unregisters the buffer.
        Register(buffer);
        return 0;
    }
    return 0;
}

void CSoundManager::Register(CSoundBuffer* buffer) {
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    if (!s.initialised) return;
    s.streams.push_back(buffer);
}

int CSoundManager::Unregister(CSoundBuffer* buffer) {
    SoundState& s = State();
    CSyncGuard guard(s.lock);
    if (!s.initialised) return 0;
    auto it = std::find(s.streams.begin(), s.streams.end(), buffer);
    if (it == s.streams.end()) return 0;
    s.streams.erase(it);
    return 1;
}

void CSoundManager::RestoreAll() {
    SoundState& s = State();
    std::vector<CSoundBuffer*> streams;
    {
        CSyncGuard guard(s.lock);
        if (!s.initialised) return;
        // Restore can reload a file and so unregister its buffer, which would invalidate a loop
        // over the registry itself.
        streams = s.streams;
    }
    // Restore takes the buffer lock, and the registry lock is only ever taken inside a buffer
    // lock (Create unregisters under it), never around one. Buffers are made and released on
    // this thread only, so none of the copied list goes away meanwhile.
    for (CSoundBuffer* b : streams) b->Restore();
}

LRESULT CSoundManager::WndProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    // A nonzero wParam means the application is being activated, the moment when lost buffers can
    // be restored.
    if (message == WM_ACTIVATEAPP && wParam) RestoreAll();
    return 0;
}
