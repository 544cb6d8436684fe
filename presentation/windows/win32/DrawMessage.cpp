/*
 * Runs as a draw-only task: the update phase gets an empty function, and each draw pass hands the
 * target given to Start on to the in-game state object. Stop acts only while the task is listed
 * and returns 1 either way.
 */
#include "presentation/windows/win32/DrawMessage.h"

#include "engine/app/win32/QovApp.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"

CDrawMessage::CDrawMessage() {
    m_HandlerName = "CDrawMessage";
    SetName("CDrawMessage::【メッセージ表示を管理】");
    SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
    SetCallback(TASK_PHASE_DRAW, &CDrawMessage::Draw);
}

CDrawMessage::~CDrawMessage() {
    SetCallbackRaw(TASK_PHASE_UPDATE, nullptr);
    SetCallbackRaw(TASK_PHASE_DRAW, nullptr);
}

int CDrawMessage::Start(CDirectDrawSurface* target) {
    m_pTarget = target;
    return CGameTask::Start(TASK_PRI_OVERLAY);
}

int CDrawMessage::Sleep(int flag) {
    CGameTask::Sleep(flag);
    return 1;
}

int CDrawMessage::Stop() {
    if (g_pApp && g_pApp->GetTaskList()->Exists(this)) {
        // Owner and callback are cleared before End, so that ending finds nobody to notify.
        SetOwner(nullptr);
        SetCallback(TaskCallback(nullptr));
        End();
    }
    return 1;
}

int CDrawMessage::Draw() {
    CGameApp* app = GetGameApp();
    if (!app || !m_pTarget) return 0;
    // Over the stage and under the windows: the eye blinks and the zoom slots.
    CGameMain* game = app->GetGameMain();
    // Later layers cover earlier ones, so the windows go last.
    game->DrawEyeBlinks(m_pTarget);
    game->DrawZooms(m_pTarget);
    return game->DrawWindows(m_pTarget);
}
