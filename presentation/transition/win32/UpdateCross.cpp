/*
 * Fades one rectangle of the output between two pictures. Each frame blends afresh from both
 * sources at the level of the moment, so a late frame has nothing to catch up on. A skip and the
 * last level both end through Finish.
 */
#include "presentation/transition/win32/UpdateCross.h"

CUpdateCross::CUpdateCross() : CTransition("CUpdateCross") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateCross::Draw);
    m_bClicked = 0;
}

CUpdateCross::~CUpdateCross() {
    CTask::SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int CUpdateCross::Start(uint32_t duration, CDirectDrawSurface* output, CDirectDrawSurface* from,
                        CDirectDrawSurface* to, const RECT* rect, CTask* owner,
                        TaskCallback callback) {
    BeginTiming(TransitionStep::For(duration, 256));
    SetPictures(output, from, to);
    m_bClicked = 0;
    SetArea(rect);
    return Launch(owner, callback);
}

int CUpdateCross::Draw() {
    if (m_bSkip) {
        Finish();
        return 0;
    }
    const uint32_t steps = Steps();
    if (steps == 0) {
        if (m_pOutput) m_pOutput->BitBlt(m_X, m_Y, m_Width, m_Height, m_pFrom, m_X, m_Y, 0);
        return 0;
    }
    const uint32_t level = m_Step.LevelOfSteps(steps);
    if (m_pOutput) m_pOutput->CrossBlend(m_pFrom, m_X, m_Y, m_Width, m_Height, m_pTo, m_X, m_Y,
                                         int(level));
    if (level == m_Step.lastLevel) Finish();
    return 0;
}

void CUpdateCross::Finish() {
    // Only the rectangle is written; Show would overwrite the whole game area, including what lies
    // around a smaller fade.
    if (m_pOutput) m_pOutput->BitBlt(m_X, m_Y, m_Width, m_Height, m_pTo, m_X, m_Y, 0);
    End();
}
