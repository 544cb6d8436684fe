/*
 * Copies a prepared picture over a target in its draw callback while the active flag is 1. Both
 * surfaces stay the caller's and must outlive the task's drawing; a null one makes Draw do
 * nothing.
 */
#include "screens/panic/win32/PanicManager.h"

#include "engine/picture/win32/DirectDrawSurface.h"

CPanicManager::CPanicManager() {
    SetName("CPanicManager");
    CTask::SetCallback(TASK_PHASE_DRAW, &CPanicManager::Draw);
}

CPanicManager::~CPanicManager() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CPanicManager::Start(CDirectDrawSurface* target, CDirectDrawSurface* picture) {
    const int result = CGameTask::Start(TASK_PRI_PANIC);
    m_pTarget = target;
    m_pPicture = picture;
    m_bActive = 0;
    return result;
}

int CPanicManager::Draw() {
    if (m_pTarget && m_pPicture && m_bActive == 1)
        m_pTarget->BitBlt(0, 0, kWidth, kHeight, m_pPicture, 0, 0, 0);
    return 0;
}
