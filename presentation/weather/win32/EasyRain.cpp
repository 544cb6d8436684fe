/*
 * Ties the rain field to the task's draw phase, with Reset handed to StartWith as a callback.
 */
#include "presentation/weather/win32/EasyRain.h"

CEasyRain::CEasyRain() : CWeatherTask("CEasyRain", "CEasyRain::【簡易雨クラス】") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CEasyRain::Draw);
}

CEasyRain::~CEasyRain() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CEasyRain::Start(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible) {
    return StartWith(target, priority, prefill, visible, [this](bool p) { m_Rain.Reset(p); });
}

int CEasyRain::Draw() {
    // Movement happens inside Step, so the rain stands still in frames where this returns early.
    if (!CanDraw(false)) return 0;
    CSurfaceWeatherCanvas canvas(m_pTarget, m_Images);
    m_Rain.Step(canvas);
    return 0;
}
