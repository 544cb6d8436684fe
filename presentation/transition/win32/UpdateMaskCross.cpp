/*
 * Draws the mask cross directly from elapsed time. Each frame derives a threshold, locks the
 * output and both pictures and lets MaskCrossPixels set the pixels. The run ends by the clock, not
 * by a step level.
 */
#include "presentation/transition/win32/UpdateMaskCross.h"

#include "presentation/transition/core/TransitionPixels.h"

CUpdateMaskCross::CUpdateMaskCross() : CTransition("CUpdateMaskCross") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateMaskCross::Draw);
}

CUpdateMaskCross::~CUpdateMaskCross() {
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int CUpdateMaskCross::Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
                            CDirectDrawSurface* from, CDirectDrawSurface* to, int reverse,
                            CTask* owner, TaskCallback callback) {
    m_pMask = mask;
    SetPictures(output, from, to);
    // A duration of 0 becomes 1, so MaskCrossThreshold never receives zero.
    m_Duration = duration ? duration : 1;
    BeginTiming(TransitionStep::For(m_Duration, 256));
    m_bReverse = reverse;
    return Launch(owner, callback);
}

int CUpdateMaskCross::Draw() {
    if (m_bSkip) {
        FinishWithTo();
        return 0;
    }
    const uint32_t elapsed = Elapsed();
    // Reversed, the new picture is the one above the threshold.
    CDirectDrawSurface* a = m_bReverse ? m_pTo : m_pFrom;
    CDirectDrawSurface* b = m_bReverse ? m_pFrom : m_pTo;
    // A missing mask or picture skips only the drawing; the time check below still ends the task.
    if (m_pOutput && m_pMask && HasPicture(a) && HasPicture(b)) {
        // The locks end with this block, before FinishWithTo copies into the output.
        CLockedPixels out(m_pOutput), pa(a), pb(b);
        if (out.Ok() && pa.Ok() && pb.Ok() &&
            MaskCrossPixels(out.View(), pa.View(), pb.View(), m_pMask->GetView(),
                            MaskCrossThreshold(elapsed, m_Duration, m_bReverse)) == 0)
            m_pOutput->AddDirtyRect(0, 0, kAreaWidth, kAreaHeight);
    }
    if (elapsed >= m_Duration) FinishWithTo();
    return 0;
}
