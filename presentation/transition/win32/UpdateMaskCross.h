#pragma once
// The mask cross: a threshold that runs through a greyscale mask in the given time; pixels whose
// mask is at or below it show the new picture, those up to seven above it a blend (the soft edge),
// the rest the old one. Dark mask pixels turn first; reversed, bright ones do.
#include "presentation/transition/win32/Transition.h"

class CUpdateMaskCross : public CTransition {
public:
    CUpdateMaskCross();
    ~CUpdateMaskCross() override;

    int Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
              CDirectDrawSurface* from, CDirectDrawSurface* to, int reverse, CTask* owner,
              TaskCallback callback);
    int Draw();

private:
    const CAlphaMap* m_pMask = nullptr;
    uint32_t m_Duration = 1;
    int m_bReverse = 0;
};
