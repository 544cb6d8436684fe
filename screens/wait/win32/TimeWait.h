#pragma once
// The timed wait: a tiny task that calls its owner back when its time is up or the player clicks,
// by the same step rule as the cross-fade, so a wait of d ms ends when a fade of d ms would.
#include "presentation/transition/win32/TimedTask.h"

class CTimeWait : public CTimedTask {
public:
    CTimeWait();
    ~CTimeWait() override;

    // A duration of 0 counts as 1 ms. A second start during a wait restarts it with the new values
    // and owner. The result of CGameTask::Start.
    int Start(uint32_t duration, CTask* owner, TaskCallback callback);
    int Draw();
};
