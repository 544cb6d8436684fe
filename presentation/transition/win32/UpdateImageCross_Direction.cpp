#include "presentation/transition/win32/UpdateImageCross_Direction.h"

#include "presentation/transition/core/TransitionPlanes.h"

CUpdateImageCross_Direction::CUpdateImageCross_Direction()
    : CPlaneTransition("CUpdateImageCross_Direction") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateImageCross_Direction::Draw);
}

CUpdateImageCross_Direction::~CUpdateImageCross_Direction() {
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int CUpdateImageCross_Direction::Start(uint32_t duration, const CAlphaMap* mask,
                                       CDirectDrawSurface* output, CDirectDrawSurface* from,
                                       CDirectDrawSurface* to, int direction, CTask* owner,
                                       TaskCallback callback) {
    if (direction < kLeft || direction > kBottom) return Refuse(owner, callback);
    m_Direction = direction;
    // The mask moves 8 pixels a step and has left the screen after two side lengths; the last
    // third of the steps shows only the new picture.
    const uint32_t side = direction == kLeft || direction == kRight ? kAreaWidth : kAreaHeight;
    const uint32_t total = side * 3 / 8;
    return BeginWithPlane(mask, TransitionStep::For(duration, total, total), output, from, to,
                          owner, callback);
}

int CUpdateImageCross_Direction::Draw() {
    // Without both pictures nothing could ever be drawn: the transition ends at once instead of
    // holding the story until a click.
    if (!m_pFrom || !m_pFrom->GetSurface() || !m_pTo || !m_pTo->GetSurface()) m_bSkip = 1;
    DrawFrame([this](uint32_t n) {
        StepDirectionPlane(&m_Work, *m_pMask, m_Direction, int32_t(8 * n));
    });
    return 0;
}
