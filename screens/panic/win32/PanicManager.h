#pragma once
// The panic overlay: a task after every other game task that would cover the screen with a
// prepared picture while its active flag is set. Nothing sets the flag and the picture is never
// filled, so it draws nothing; those who ask the flag take their ordinary course.
#include "game/app/win32/GameTask.h"

class CDirectDrawSurface;

class CPanicManager : public CGameTask {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    CPanicManager();
    ~CPanicManager() override;

    // Listed for the program's life, inactive.
    int Start(CDirectDrawSurface* target, CDirectDrawSurface* picture);
    int Draw();
    int IsActive() const { return m_bActive; }

private:
    int m_bActive = 0;
    CDirectDrawSurface* m_pTarget = nullptr;
    CDirectDrawSurface* m_pPicture = nullptr;
};
