/*
 * Supplies the image blind's own part to CPlaneTransition: Start hands over the mask, pictures and
 * step rule, and Draw passes DrawFrame the function that updates the work plane for a level.
 */
#include "presentation/transition/win32/UpdateImageBlind.h"

#include "presentation/transition/core/TransitionPlanes.h"

CUpdateImageBlind::CUpdateImageBlind() : CPlaneTransition("CUpdateImageBlind") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateImageBlind::Draw);
}

CUpdateImageBlind::~CUpdateImageBlind() {
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int CUpdateImageBlind::Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
                             CDirectDrawSurface* from, CDirectDrawSurface* to, int mode,
                             CTask* owner, TaskCallback callback) {
    // Stored before the start, because the function in Draw reads it.
    m_Mode = mode;
    return BeginWithPlane(mask, TransitionStep::For(duration, 256), output, from, to, owner,
                          callback);
}

int CUpdateImageBlind::Draw() {
    DrawFrame([this](uint32_t level) { StepImageBlindPlane(&m_Work, *m_pMask, level, m_Mode); });
    return 0;
}
