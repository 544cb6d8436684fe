#pragma once
// The timed cross-fade: the new picture blended over the old one inside a rectangle of the output,
// one blend a frame over 256 levels, then the owner called back. Every screen fades with it, the
// story when it starts and returns, and the script's "Cross" transition.
#include "presentation/transition/win32/Transition.h"

class CUpdateCross : public CTransition {
public:
    CUpdateCross();
    ~CUpdateCross() override;

    // No rectangle: the whole game area. A duration of 0 counts as 1 ms. The result of
    // CGameTask::Start.
    int Start(uint32_t duration, CDirectDrawSurface* output, CDirectDrawSurface* from,
              CDirectDrawSurface* to, const RECT* rect, CTask* owner, TaskCallback callback);
    int Draw();
    // The new picture into the rectangle and the task ended.
    void Finish();
};
