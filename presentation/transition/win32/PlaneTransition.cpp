/*
 * Starts a mask-driven transition with a fresh work plane, so no bytes of an earlier run remain.
 */
#include "presentation/transition/win32/PlaneTransition.h"

int CPlaneTransition::BeginWithPlane(const CAlphaMap* mask, const TransitionStep& step,
                                     CDirectDrawSurface* output, CDirectDrawSurface* from,
                                     CDirectDrawSurface* to, CTask* owner, TaskCallback callback) {
    m_Work.Destroy();
    if (!mask || !mask->IsCreated() || m_Work.Create(kAreaWidth, kAreaHeight) != 0)
        return Refuse(owner, callback);
    // Only the pointer is kept, so the mask must outlive the frames that read it.
    m_pMask = mask;
    SetPictures(output, from, to);
    BeginTiming(step);
    return Launch(owner, callback);
}
