#pragma once
// The pictures the script's transitions read besides the stage: the mask plane of the mask-driven
// ones and the frame strip of the pattern transition. Owned by the in-game state object.
#include "engine/picture/core/AlphaMap.h"
#include "engine/picture/win32/DirectDrawSurface.h"

struct TransitionPictures {
    CAlphaMap mask;
    CDirectDrawSurface pattern;

    void Release() {
        mask.Destroy();
        pattern.Release();
    }
};
