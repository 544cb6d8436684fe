#pragma once
// The transitions that turn each pixel by a work plane of the game size computed from a mask each
// frame (image blind, image cross and its directional form): the plane lives from the start to the
// end of the transition, and every frame mask-blends the two pictures with it.
#include "presentation/transition/win32/Transition.h"

class CPlaneTransition : public CTransition {
public:
    const CAlphaMap& GetWorkPlane() const { return m_Work; }

protected:
    explicit CPlaneTransition(const char* name) : CTransition(name) {}

    // Without a mask, or when the work plane cannot be made, nothing starts and the owner is called
    // back at once (0); else the result of the start.
    int BeginWithPlane(const CAlphaMap* mask, const TransitionStep& step,
                       CDirectDrawSurface* output, CDirectDrawSurface* from,
                       CDirectDrawSurface* to, CTask* owner, TaskCallback callback);
    // One frame: the old picture until the first step, then stepPlane(level) and the blend; the
    // new picture and the end at the last level or a skip.
    template <class StepPlane>
    void DrawFrame(StepPlane stepPlane) {
        if (m_bSkip) {
            FinishWithTo(&m_Work);
            return;
        }
        const uint32_t steps = Steps();
        if (steps == 0) {
            Show(m_pFrom);
            return;
        }
        const uint32_t level = m_Step.LevelOfSteps(steps);
        stepPlane(level);
        if (m_pOutput) m_pOutput->MaskBlend(m_pFrom, m_pTo, &m_Work);
        if (level == m_Step.lastLevel) FinishWithTo(&m_Work);
    }

    const CAlphaMap* m_pMask = nullptr;
    CAlphaMap m_Work;
};
