#pragma once
// The blind: stripes 16 pixels wide open one line a step, a new stripe each step, so the opening
// sweeps across the screen as a diagonal front. The opened lines build up in the work surface, so
// a late frame draws every step it missed, in order.
#include "presentation/transition/win32/Transition.h"

class CUpdateBlind : public CTransition {
public:
    CUpdateBlind();
    ~CUpdateBlind() override;

    // Orientation 0: vertical stripes advancing along x, else horizontal ones along y. Soft 1
    // blends each open stripe instead of copying its lines.
    int Start(uint32_t duration, int orientation, int soft, CDirectDrawSurface* output,
              CDirectDrawSurface* from, CDirectDrawSurface* to, CDirectDrawSurface* work,
              CTask* owner, TaskCallback callback);
    int Draw();
    int32_t GetTotalSteps() const { return m_TotalSteps; }
    int32_t GetStepsDone() const { return m_StepsDone; }

private:
    // Step s of the sweep into the work surface.
    void DrawStep(int32_t step);

    int32_t m_TotalSteps = 0;
    int32_t m_StepsDone = 0;
    int m_Orientation = 0;
    int m_bSoft = 0;
    CDirectDrawSurface* m_pWork = nullptr;
};
