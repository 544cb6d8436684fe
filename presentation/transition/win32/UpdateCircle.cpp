/*
 * Each frame turns elapsed time into a level, updates the mask plane from an effect table map and
 * blends both pictures through it into the output.
 */
#include "presentation/transition/win32/UpdateCircle.h"

#include "engine/pixels/core/EffectTable.h"
#include "presentation/transition/core/TransitionPlanes.h"

CUpdateCircle::CUpdateCircle() : CTransition("CUpdateCircle") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateCircle::Draw);
}

CUpdateCircle::~CUpdateCircle() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CUpdateCircle::Start(uint32_t duration, int shape, CDirectDrawSurface* output,
                         CDirectDrawSurface* from, CDirectDrawSurface* to, CTask* owner,
                         TaskCallback callback) {
    // The mask comes first, so a failed creation leaves the earlier settings untouched.
    if (!m_Mask.IsCreated() && m_Mask.Create(kAreaWidth, kAreaHeight) != 0)
        return Refuse(owner, callback);
    m_Duration = duration ? duration : 1;
    m_Shape = shape == kCircle ? kCircle : kWipe;
    SetPictures(output, from, to);
    // Draw needs only the start time from this; its level comes from CircleLevel and m_Duration.
    BeginTiming(TransitionStep::For(m_Duration, 1024));
    return Launch(owner, callback);
}

int CUpdateCircle::Draw() {
    if (m_bSkip) {
        End();
        return 0;
    }
    const int32_t level = CircleLevel(Elapsed(), m_Duration, m_Shape);
    const int16_t* map = m_Shape == kCircle ? g_EffectTable.GetMapA() : g_EffectTable.GetMapC();
    StepCirclePlane(&m_Mask, map, g_EffectTable.GetWidth(), g_EffectTable.GetHeight(), level,
                    g_EffectTable.GetRamp());
    if (m_pOutput) m_pOutput->MaskBlend(m_pFrom, m_pTo, &m_Mask);
    // The circle runs from -512 to 1023, which is 1536 levels against the wipe's 1024, hence its
    // longer run.
    if (level == 1023) End();
    return 0;
}
