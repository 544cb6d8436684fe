/*
 * Builds the image cross on CPlaneTransition: Start hands over the mask, pictures and step rule,
 * and Draw passes DrawFrame the function that computes the work plane for a level.
 */
#include "presentation/transition/win32/UpdateImageCross.h"

#include "engine/pixels/core/BlendTables.h"
#include "presentation/transition/core/TransitionPlanes.h"

CUpdateImageCross::CUpdateImageCross() : CPlaneTransition("CUpdateImageCross") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateImageCross::Draw);
}

CUpdateImageCross::~CUpdateImageCross() {
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int CUpdateImageCross::Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
                             CDirectDrawSurface* from, CDirectDrawSurface* to, CTask* owner,
                             TaskCallback callback) {
    return BeginWithPlane(mask, TransitionStep::For(duration, 512), output, from, to, owner,
                          callback);
}

int CUpdateImageCross::Draw() {
    // The mask is dereferenced unchecked here, which relies on a start without one being refused.
    DrawFrame([this](uint32_t level) { StepImageCrossPlane(&m_Work, *m_pMask, level, g_bMmx); });
    return 0;
}
