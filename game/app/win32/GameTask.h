#pragma once
// The base of the game's tasks: a frame task and a window-message listener in one object, started
// by an opener with an owner and a completion callback that End calls exactly once.
#include "engine/tasks/core/Task.h"
#include "engine/app/win32/MsgHandler.h"

class CGameTask : public CTask, public CMsgHandler {
public:
    // The owner's completion callback; it occupies the task's phase-2 entry.
    static constexpr int kCallbackPhase = 2;

    CGameTask();
    ~CGameTask() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int Start(TaskPriority priority);
    int Sleep(int mode);
    void End();
    // The callback of every fade a task sleeps through: the task starts again at the scene's
    // priority.
    int OnWake();

    void SetOwner(CTask* owner) { m_pOwner = owner; }
    CTask* GetOwner() const { return m_pOwner; }
    template <class Owner>
    void SetCompletion(int (Owner::*fn)()) {
        SetCallbackRaw(kCallbackPhase, static_cast<TaskCallback>(fn));
    }
    void SetCallback(TaskCallback callback) { SetCallbackRaw(kCallbackPhase, callback); }
    using CTask::SetCallback;

    int m_bClickWait = 1;
    int m_bClicked = 0;
    int m_bSkip = 0;
    CTask* m_pOwner = nullptr;
    TaskPriority m_StoredPriority = TASK_PRI_SCENE;

private:
    int IsListed() const;
    void Listen();
};
