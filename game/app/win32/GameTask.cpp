#include "game/app/win32/GameTask.h"

#include "engine/app/win32/QovApp.h"

CGameTask::CGameTask() { SetCallbackRaw(kCallbackPhase, nullptr); }

CGameTask::~CGameTask() {
    SetCallbackRaw(kCallbackPhase, nullptr);
    m_pOwner = nullptr;
    m_bClicked = m_bSkip = 0;
    m_bClickWait = 1;
    m_StoredPriority = TASK_PRI_SCENE;
}

int CGameTask::IsListed() const { return g_pApp && g_pApp->GetTaskList()->Exists(this); }

void CGameTask::Listen() {
    if (g_pApp) g_pApp->GetWindow()->GetHandlerList()->Add(this, 0);
}

int CGameTask::Start(TaskPriority priority) {
    Listen();
    m_StoredPriority = priority;
    int result;
    if (IsListed() && m_bKill) {
        // Ended earlier in this pass and started again before the sweep: revive it in place, so
        // the sweep does not unlink a task whose listener has just been revived.
        m_bKill = 0;
        m_bSuspend = 0;
        result = CTaskList::ADD_OK;
    } else {
        // An End while it was not listed left its kill flag; a new listing starts clean.
        if (!IsListed()) m_bKill = m_bSuspend = 0;
        result = g_pApp ? g_pApp->GetTaskList()->AddTask(this, priority) : CTaskList::ADD_OK;
    }
    m_bClicked = 0;
    m_bSkip = 0;
    return result;
}

int CGameTask::Sleep(int mode) {
    if (mode == 1) {
        if (!IsListed()) return 0;
        m_bKill = 1;
        SetRemoved(1);
        return 1;
    }
    if (IsListed() && !m_bKill) return 1;
    Listen();
    if (IsListed()) {  // killed in this pass: revive in place, as Start does
        m_bKill = 0;
        m_bSuspend = 0;
        return CTaskList::ADD_OK;
    }
    m_bKill = m_bSuspend = 0;
    return g_pApp ? g_pApp->GetTaskList()->AddTask(this, m_StoredPriority) : CTaskList::ADD_OK;
}

void CGameTask::End() {
    m_bKill = 1;
    SetRemoved(1);
    TaskCallback callback = GetCallback(kCallbackPhase);
    if (m_pOwner && callback) {
        // Cleared before the call: a callback that opens this task again for another owner keeps
        // that owner and its callback, and an End from inside the callback calls nothing twice.
        CTask* owner = m_pOwner;
        m_pOwner = nullptr;
        SetCallbackRaw(kCallbackPhase, nullptr);
        (owner->*callback)();
    }
    m_bSkip = 0;
}

int CGameTask::OnWake() {
    Start(TASK_PRI_SCENE);
    return 0;
}

LRESULT CGameTask::WndProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (!m_bClickWait) return 0;
    if ((message == WM_KEYUP && wParam == VK_RETURN) || message == WM_LBUTTONUP ||
        message == WM_RBUTTONUP) {
        m_bClicked = 1;
        m_bSkip = 1;
    }
    return 0;
}
