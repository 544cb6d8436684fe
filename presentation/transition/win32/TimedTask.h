#pragma once
// The timing base of the transitions and the timed wait: a game task that starts at the scene
// priority with an owner and a completion callback, keeps its start time and the step rule, and
// reads one clock that tests may replace.
#include <cstdint>

#include "game/app/win32/GameTask.h"
#include "presentation/transition/core/TransitionStep.h"

class CTimedTask : public CGameTask {
public:
    using Clock = uint32_t (*)();

    // The clock every timed task reads; null restores the engine's millisecond clock.
    static void SetClock(Clock clock);
    static uint32_t Now();

    uint32_t GetStartTime() const { return m_StartTime; }
    const TransitionStep& GetStep() const { return m_Step; }
    uint32_t Elapsed() const { return ElapsedMs(m_StartTime, Now()); }
    uint32_t Steps() const { return m_Step.Steps(Elapsed()); }

protected:
    explicit CTimedTask(const char* name);

    // The start time := now and the step rule of the duration.
    void BeginTiming(const TransitionStep& step);
    // Owner, callback and the start at the scene priority: the result of CGameTask::Start.
    int Launch(CTask* owner, TaskCallback callback);
    // A start that starts nothing: the owner is called back at once, so whoever ended its own task
    // for the transition goes on. Always 0.
    static int Refuse(CTask* owner, TaskCallback callback);

    uint32_t m_StartTime = 0;
    TransitionStep m_Step;
};

// A completion callback of the owner's class as the task's callback type.
template <class Owner>
TaskCallback Completion(int (Owner::*fn)()) {
    return static_cast<TaskCallback>(fn);
}
