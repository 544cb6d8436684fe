#pragma once
// The directional image cross: the mask slides across the screen from one side, 8 pixels a step;
// behind it the new picture shows, ahead of it the old one, under it the blend its bytes give. The
// mask is fully on screen after a third of the time and gone after two thirds.
#include "presentation/transition/win32/PlaneTransition.h"

class CUpdateImageCross_Direction : public CPlaneTransition {
public:
    enum Direction : int { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

    CUpdateImageCross_Direction();
    ~CUpdateImageCross_Direction() override;

    // A direction outside 0 .. 3, no mask, or a work plane that cannot be made: nothing starts
    // and the owner is called back at once (0).
    int Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
              CDirectDrawSurface* from, CDirectDrawSurface* to, int direction, CTask* owner,
              TaskCallback callback);
    int Draw();
    uint32_t GetTotalSteps() const { return m_Step.lastLevel; }

private:
    int m_Direction = 0;
};
