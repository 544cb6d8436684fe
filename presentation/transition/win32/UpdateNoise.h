#pragma once
// The noise transition: the old picture fades into live grey noise over half the duration, then
// the noise fades into the new picture over the other half; the noise is drawn afresh every frame.
#include "presentation/transition/core/NoiseFade.h"
#include "presentation/transition/win32/Transition.h"

class CUpdateNoise : public CTransition {
public:
    CUpdateNoise();
    ~CUpdateNoise() override;

    // No rectangle: the whole game area.
    int Start(uint32_t duration, CDirectDrawSurface* output, CDirectDrawSurface* from,
              CDirectDrawSurface* to, CDirectDrawSurface* work, const RECT* rect, CTask* owner,
              TaskCallback callback);
    int Draw();
    int GetPhase() const { return m_Fade.GetPhase(); }

private:
    CNoiseFade m_Fade;
    CDirectDrawSurface* m_pWork = nullptr;
};
