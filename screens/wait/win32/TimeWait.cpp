/*
 * Ends the wait from its draw step, once the shared step rule reaches its last level or the skip
 * flag is set. A frame with no step counted tests nothing.
 */
#include "screens/wait/win32/TimeWait.h"

CTimeWait::CTimeWait() : CTimedTask("CTimeWait") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CTimeWait::Draw);
}

CTimeWait::~CTimeWait() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CTimeWait::Start(uint32_t duration, CTask* owner, TaskCallback callback) {
    BeginTiming(TransitionStep::For(duration, 256));
    m_bClicked = 0;
    return Launch(owner, callback);
}

int CTimeWait::Draw() {
    if (m_bSkip) {
        End();
        return 0;
    }
    const uint32_t steps = Steps();
    if (steps != 0 && m_Step.LevelOfSteps(steps) == m_Step.lastLevel) End();
    return 0;
}
