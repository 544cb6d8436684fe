#pragma once
// The image cross over 512 levels: in the first half every pixel rises from the old picture to the
// share its mask byte gives, in the second half from there to the new picture.
#include "presentation/transition/win32/PlaneTransition.h"

class CUpdateImageCross : public CPlaneTransition {
public:
    CUpdateImageCross();
    ~CUpdateImageCross() override;

    // Without a mask, or when the work plane cannot be made, nothing starts and the owner is
    // called back at once (0).
    int Start(uint32_t duration, const CAlphaMap* mask, CDirectDrawSurface* output,
              CDirectDrawSurface* from, CDirectDrawSurface* to, CTask* owner,
              TaskCallback callback);
    int Draw();
};
