#pragma once
// The frame task that draws what lies over the scene picture: the eye blinks, the zoom slots and
// the message windows. It runs in the draw pass after the in-game state object (which draws the
// scene) and before the particle effects and system buttons, and holds no drawing of its own: the
// in-game state object draws the layers onto its target. Being a task of its own lets a screen
// put it to sleep while the story's task is ended.
#include "game/app/win32/GameTask.h"

class CDirectDrawSurface;

class CDrawMessage : public CGameTask {
public:
    CDrawMessage();
    ~CDrawMessage() override;

    // Starts the task over the target (the back buffer) at the overlay priority.
    int Start(CDirectDrawSurface* target);
    // 1 takes the task out of the list, 0 puts it back; 1.
    int Sleep(int flag);
    // Ends the task without calling anyone back, when it is listed; 1.
    int Stop();
    int Draw();

    CDirectDrawSurface* GetTarget() const { return m_pTarget; }

private:
    CDirectDrawSurface* m_pTarget = nullptr;
};
