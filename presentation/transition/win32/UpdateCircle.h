#pragma once
// The circle and the wipe: a level from 0 to 1023 runs over a map of the effect tables, and each
// 4 x 4 block turns when the level added to its map value climbs through the ramp. "Circle" follows
// the direction of each pixel from the centre and starts 512 levels below zero (it lasts about one
// and a half times its duration); "Waip" opens from the centre outward.
#include "presentation/transition/win32/Transition.h"

class CUpdateCircle : public CTransition {
public:
    enum Shape : int { kWipe = 0, kCircle = 1 };

    CUpdateCircle();
    ~CUpdateCircle() override;

    // Any shape but 1 is the wipe. When the mask buffer cannot be made nothing starts and the
    // owner is called back at once (0).
    int Start(uint32_t duration, int shape, CDirectDrawSurface* output, CDirectDrawSurface* from,
              CDirectDrawSurface* to, CTask* owner, TaskCallback callback);
    int Draw();

    const CAlphaMap& GetMaskBuffer() const { return m_Mask; }

private:
    uint32_t m_Duration = 1;
    int m_Shape = kWipe;
    CAlphaMap m_Mask;  // made at the first start, kept until the end of the program
};
