/*
 * Runs the blind as a task drawn once a frame. Start seeds the work surface with the old picture;
 * Draw turns elapsed time into a step number, brings the work surface up to that step and copies
 * it to the output. Each step builds on what earlier ones left, so nothing else may write to the
 * work surface during the run.
 */
#include "presentation/transition/win32/UpdateBlind.h"

#include "presentation/transition/core/BlindSweep.h"

CUpdateBlind::CUpdateBlind() : CTransition("CUpdateBlind") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateBlind::Draw);
}

CUpdateBlind::~CUpdateBlind() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CUpdateBlind::Start(uint32_t duration, int orientation, int soft, CDirectDrawSurface* output,
                        CDirectDrawSurface* from, CDirectDrawSurface* to, CDirectDrawSurface* work,
                        CTask* owner, TaskCallback callback) {
    m_Orientation = orientation;
    m_bSoft = soft;
    SetPictures(output, from, to);
    m_pWork = work;
    const int32_t side = orientation ? kAreaHeight : kAreaWidth;
    m_TotalSteps = CBlindSweep::TotalSteps(side);
    BeginTiming(TransitionStep::For(duration, uint32_t(m_TotalSteps), uint32_t(m_TotalSteps)));
    m_StepsDone = 0;
    // DrawStep touches only the stripes of its step, so the parts not yet opened show this copy.
    if (m_pWork && from) m_pWork->BitBlt(0, 0, kAreaWidth, kAreaHeight, from, 0, 0, 0);
    return Launch(owner, callback);
}

void CUpdateBlind::DrawStep(int32_t step) {
    // Without a work surface nothing is drawn, but Draw still counts the steps and ends the task.
    if (!m_pWork) return;
    const int32_t side = m_Orientation ? kAreaHeight : kAreaWidth;
    BlindStripe stripes[CBlindSweep::kStripe];
    const int count = CBlindSweep::StripesOfStep(step, side, stripes);
    for (int i = 0; i < count; ++i) {
        const BlindStripe& s = stripes[i];
        const int32_t along = m_bSoft ? s.width : s.lines;
        const int32_t x = m_Orientation ? 0 : s.start, y = m_Orientation ? s.start : 0;
        const int32_t w = m_Orientation ? kAreaWidth : along, h = m_Orientation ? along : kAreaHeight;
        if (m_bSoft)
            m_pWork->CrossBlend(m_pFrom, x, y, w, h, m_pTo, x, y, s.weight);
        else
            m_pWork->BitBlt(x, y, w, h, m_pTo, x, y, 0);
    }
}

int CUpdateBlind::Draw() {
    if (m_bSkip) {
        FinishWithTo();
        return 0;
    }
    const uint32_t steps = Steps();
    if (steps == 0) {
        Show(m_pFrom);
        return 0;
    }
    const int32_t n = int32_t(m_Step.LevelOfSteps(steps));
    for (int32_t s = CBlindSweep::FirstStepToDraw(m_StepsDone, n); s <= n; ++s) DrawStep(s);
    Show(m_pWork);
    if (n == m_TotalSteps) {
        FinishWithTo();
    } else {
        m_StepsDone = n;
    }
    return 0;
}
