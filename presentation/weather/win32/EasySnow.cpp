/*
 * Ties the snow field to the task's draw phase, with Reset handed to StartWith as a callback.
 */
#include "presentation/weather/win32/EasySnow.h"

CEasySnow::CEasySnow() : CWeatherTask("CEasySnow", "CEasySnow::【簡易雪クラス】") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CEasySnow::Draw);
}

CEasySnow::~CEasySnow() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CEasySnow::Start(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible) {
    return StartWith(target, priority, prefill, visible, [this](bool p) { m_Snow.Reset(p); });
}

// One call is one simulation step, so the snow's pace follows the rate of draw calls.
int CEasySnow::Draw() {
    if (!CanDraw(true)) return 0;
    CSurfaceWeatherCanvas canvas(m_pTarget, m_Images);
    m_Snow.Step(canvas);
    return 0;
}
