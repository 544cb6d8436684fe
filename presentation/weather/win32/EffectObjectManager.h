#pragma once
// The effect-emitter task: ten picture templates and the emitters that would scatter effect
// objects made from them. The game application constructs it and destroys it with itself; nothing
// starts it or gives it work.
#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameTask.h"
#include "presentation/weather/core/EffectEmitters.h"

class CEffectObjectManager : public CGameTask {
public:
    static constexpr int kTemplates = 10;

    CEffectObjectManager();
    ~CEffectObjectManager() override;

    int Update();
    int Draw();
    CDirectDrawSurface* GetTemplate(int i) { return &m_Templates[i]; }
    CEffectEmitters& Emitters() { return m_Emitters; }
    void SetTarget(CDirectDrawSurface* target) { m_pTarget = target; }

private:
    CDirectDrawSurface m_Templates[kTemplates];
    CEffectEmitters m_Emitters;
    CDirectDrawSurface* m_pTarget = nullptr;
};
