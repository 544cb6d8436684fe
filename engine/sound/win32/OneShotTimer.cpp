#include "engine/sound/win32/OneShotTimer.h"

#include <map>

#include "engine/app/win32/SyncLock.h"

namespace {
// Armed timers by id. A callback finds its object here, so a timer killed before it fired (or
// while it waited to run) never reaches the object.
struct TimerTable {
    CSyncLock lock;
    std::map<UINT, COneShotTimer*> armed;
};
TimerTable& Table() {
    static TimerTable* table = new TimerTable;  // outlives every static buffer
    return *table;
}
}  // namespace

COneShotTimer::COneShotTimer() {
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR && caps.wPeriodMin)
        m_Resolution = caps.wPeriodMin;
    timeBeginPeriod(m_Resolution);
}

COneShotTimer::~COneShotTimer() {
    KillAndWait();
    timeEndPeriod(m_Resolution);
}

UINT COneShotTimer::SetEvent(UINT delayMs, Callback callback, DWORD_PTR user) {
    TimerTable& t = Table();
    CSyncGuard guard(t.lock);
    // One chain per object: a timer still pending is replaced, not joined by a second one.
    if (m_TimerId) {
        timeKillEvent(m_TimerId);
        t.armed.erase(m_TimerId);
    }
    m_Callback = callback;
    m_User = user;
    m_TimerId = timeSetEvent(delayMs, m_Resolution, Dispatch, 0, TIME_ONESHOT);
    if (m_TimerId) t.armed[m_TimerId] = this;
    return m_TimerId;
}

void COneShotTimer::Kill() {
    TimerTable& t = Table();
    CSyncGuard guard(t.lock);
    if (m_TimerId) {
        timeKillEvent(m_TimerId);
        t.armed.erase(m_TimerId);
    }
    m_TimerId = 0;
}

int COneShotTimer::GetArmedCount() {
    TimerTable& t = Table();
    CSyncGuard guard(t.lock);
    return int(t.armed.size());
}

void COneShotTimer::KillAndWait() {
    Kill();
    TimerTable& t = Table();
    for (;;) {
        {
            CSyncGuard guard(t.lock);
            if (m_InFlight == 0) return;
        }
        Sleep(1);
    }
}

void CALLBACK COneShotTimer::Dispatch(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    TimerTable& t = Table();
    COneShotTimer* timer;
    Callback callback;
    DWORD_PTR user;
    {
        CSyncGuard guard(t.lock);
        auto it = t.armed.find(id);
        if (it == t.armed.end()) return;
        timer = it->second;
        t.armed.erase(it);  // one shot
        callback = timer->m_Callback;
        user = timer->m_User;
        ++timer->m_InFlight;
    }
    callback(id, user);
    CSyncGuard guard(t.lock);
    --timer->m_InFlight;
}
