#pragma once
// The multimedia-timer base of the sound buffers: one-shot timers whose callbacks never reach an
// object that has killed its timer, and an object that can wait for a callback in flight.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

class COneShotTimer {
public:
    // Runs on the multimedia-timer thread with the id of the timer that fired.
    typedef void (*Callback)(UINT timerId, DWORD_PTR user);

    COneShotTimer();
    virtual ~COneShotTimer();
    COneShotTimer(const COneShotTimer&) = delete;
    COneShotTimer& operator=(const COneShotTimer&) = delete;

    UINT SetEvent(UINT delayMs, Callback callback, DWORD_PTR user);
    void Kill();
    UINT GetTimerId() const { return m_TimerId; }
    UINT GetResolution() const { return m_Resolution; }
    // Timers armed in the process and not yet fired or killed (for the debugging viewers).
    static int GetArmedCount();

protected:
    // Kills the timer and waits until no callback of this object runs any more. Not to be called
    // from the callback itself or with a lock that the callback takes.
    void KillAndWait();

private:
    static void CALLBACK Dispatch(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

    UINT m_TimerId = 0;
    UINT m_Resolution = 1;
    Callback m_Callback = nullptr;
    DWORD_PTR m_User = 0;
    int m_InFlight = 0;  // callbacks running now; guarded by the timer table's lock
};
