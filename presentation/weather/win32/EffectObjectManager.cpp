/*
 * Drives the emitters from two task phases: the update phase creates objects, and the draw phase
 * both moves them and blits their template pictures. Skipping a draw therefore also holds the
 * objects still.
 */
#include "presentation/weather/win32/EffectObjectManager.h"

CEffectObjectManager::CEffectObjectManager() {
    SetName("CEffectObjectManager::【エフェクト生成クラス】");
    SetHandlerName("CEffectObjectManager");
    CTask::SetCallback(TASK_PHASE_UPDATE, &CEffectObjectManager::Update);
    CTask::SetCallback(TASK_PHASE_DRAW, &CEffectObjectManager::Draw);
}

CEffectObjectManager::~CEffectObjectManager() {
    CTask::SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
    for (CDirectDrawSurface& s : m_Templates) s.Release();
}

int CEffectObjectManager::Update() {
    m_Emitters.Update();
    return 0;
}

int CEffectObjectManager::Draw() {
    // Each object shows its template's picture where its motion has taken it (colour-keyed).
    m_Emitters.StepObjects([this](const EffectObject& o) {
        // templateIndex is copied from the emitter and has to be 0 .. 9. Without a target or a
        // loaded picture the object still moves, and only the blit is left out.
        CDirectDrawSurface& t = m_Templates[o.templateIndex];
        if (m_pTarget && t.GetSurface())
            m_pTarget->BitBlt(int(o.motion.x), int(o.motion.y), t.GetWidth(), t.GetHeight(), &t, 0,
                              0, 1);
    });
    return 0;
}
