#pragma once
// The image blind: a level rises over 256 steps and every pixel whose mask value added to it
// reaches 255 turns to the new picture for good (hard edge), or ramps up over its last 20 levels
// (soft edge).
#include "presentation/transition/win32/PlaneTransition.h"

class CUpdateImageBlind : public CPlaneTransition {
public:
    CUpdateImageBlind();
    ~CUpdateImageBlind() override;

    // Mode 0 hard, 1 soft. Without a mask, or when the work plane cannot be made, nothing starts
    // and the owner is called back at once (0).
    int Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
              CDirectDrawSurface* from, CDirectDrawSurface* to, int mode, CTask* owner,
              TaskCallback callback);
    int Draw();

private:
    int m_Mode = 0;
};
