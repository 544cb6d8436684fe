/*
 * Ties the leaf field to the task's draw phase: Start hands Reset to StartWith as a callback, and
 * Draw moves and paints in one Step.
 */
#include "presentation/weather/win32/EasyLeaf.h"

CEasyLeaf::CEasyLeaf() : CWeatherTask("CEasyLeaf", "CEasyLeaf::【簡易葉クラス】") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CEasyLeaf::Draw);
}

// The callback must not outlast m_Leaves, which is destroyed right after this body.
CEasyLeaf::~CEasyLeaf() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CEasyLeaf::Start(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible) {
    return StartWith(target, priority, prefill, visible, [this](bool p) { m_Leaves.Reset(p); });
}

int CEasyLeaf::Draw() {
    if (!CanDraw(true)) return 0;
    CSurfaceWeatherCanvas canvas(m_pTarget, m_Images);
    m_Leaves.Step(canvas);
    return 0;
}
