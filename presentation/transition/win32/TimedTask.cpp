/*
 * Gives the transitions one replaceable clock and a common start: a subclass calls BeginTiming to
 * fix its start time and step rule, then Launch to set the owner and start.
 */
#include "presentation/transition/win32/TimedTask.h"

#include "engine/app/win32/TimeSource.h"

namespace {
CTimedTask::Clock s_Clock = nullptr;
}  // namespace

void CTimedTask::SetClock(Clock clock) { s_Clock = clock; }

uint32_t CTimedTask::Now() { return s_Clock ? s_Clock() : GetTimeMs(); }

CTimedTask::CTimedTask(const char* name) {
    SetName(name);
    SetHandlerName(name);
    CTask::SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
}

void CTimedTask::BeginTiming(const TransitionStep& step) {
    m_StartTime = Now();
    m_Step = step;
}

int CTimedTask::Launch(CTask* owner, TaskCallback callback) {
    SetOwner(owner);
    SetCallback(callback);
    return Start(TASK_PRI_SCENE);
}

int CTimedTask::Refuse(CTask* owner, TaskCallback callback) {
    // The callback's own result is dropped.
    if (owner && callback) (owner->*callback)();
    return 0;
}
