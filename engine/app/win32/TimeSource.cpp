/*
 * Raises the timer resolution during static initialisation and picks the clock behind GetTimeMs.
 */
#include "engine/app/win32/TimeSource.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
bool s_bUseMmTime = false;
TIMECAPS s_Caps;
}  // namespace

CTimePeriod::CTimePeriod() {
    if (timeGetDevCaps(&s_Caps, sizeof s_Caps) != TIMERR_NOERROR) s_Caps.wPeriodMin = 10;
    s_bUseMmTime = s_Caps.wPeriodMin < 10;
    // Kept for the destructor, as timeEndPeriod must be given the same value as timeBeginPeriod.
    s_Caps.wPeriodMin = 1;
    timeBeginPeriod(1);
}

CTimePeriod::~CTimePeriod() { timeEndPeriod(s_Caps.wPeriodMin); }

bool CTimePeriod::UsesMultimediaTime() { return s_bUseMmTime; }

uint32_t GetTimeMs() { return s_bUseMmTime ? timeGetTime() : GetTickCount(); }

static CTimePeriod s_TimePeriod;
