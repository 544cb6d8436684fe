#pragma once
// The sound manager: the process's one DirectSound device, buffer creation and the registry of
// streaming buffers that are restored when the application is activated again. Every instance
// works on the same process-wide state.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdint>

#include "engine/app/win32/MsgHandler.h"

class CSoundBuffer;

class CSoundManager : public CMsgHandler {
public:
    CSoundManager();
    ~CSoundManager() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0, 1 (already initialised), or the first failing HRESULT.
    int Init(HWND window);
    int SetPrimaryFormat(int channels, int samplesPerSec, int bits);
    // flags bit 1: static, bit 2: streaming; 1 when not initialised.
    int CreateBuffer(CSoundBuffer* buffer, const void* data, uint32_t size, int flags);
    // These work on the process-wide state; a buffer calls them without an instance.
    static void Register(CSoundBuffer* buffer);
    static int Unregister(CSoundBuffer* buffer);
    static void RestoreAll();
    static IDirectSound* GetDirectSound();
    static bool IsInitialised();

    // The device stays as long as a manager or a DirectSound buffer made on it exists.
    static void AddBufferUser();
    static void ReleaseBufferUser();
};
