#pragma once
// The frame task: every piece of per-frame work is a task in the application's task list.
#include <cstdint>
#include <string>

// Passes the task list runs each frame.
enum TaskPhase : int {
    TASK_PHASE_UPDATE = 0,
    TASK_PHASE_DRAW = 1,
};

// Unsigned priorities; lower runs earlier in a pass.
typedef uint32_t TaskPriority;
constexpr TaskPriority TASK_PRI_HEAD = 0;
constexpr TaskPriority TASK_PRI_SCENE = 0x80000000u;
constexpr TaskPriority TASK_PRI_OVERLAY = 0x90000000u;
constexpr TaskPriority TASK_PRI_SYSTEM = 0xA0000000u;
constexpr TaskPriority TASK_PRI_DIALOG = 0xB0000000u;
constexpr TaskPriority TASK_PRI_PANIC = 0xFFFFFFFDu;
constexpr TaskPriority TASK_PRI_FLIP = 0xFFFFFFFEu;
constexpr TaskPriority TASK_PRI_TAIL = 0xFFFFFFFFu;

class CTask;
// A phase callback: a member function of the task (or of a class derived from it).
typedef int (CTask::*TaskCallback)();

class CTask {
public:
    static constexpr int kPhaseCount = 16;

    CTask();
    virtual int Execute(int phase);
    virtual ~CTask();

    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetName() const { return m_Name; }
    CTask* InsertAfter(CTask* task);

    // The empty callback every table entry starts with.
    int EmptyFunction() { return 0; }

    template <class Derived>
    void SetCallback(int phase, int (Derived::*fn)()) {
        m_Callbacks[phase] = static_cast<TaskCallback>(fn);
    }
    void SetCallbackRaw(int phase, TaskCallback fn) { m_Callbacks[phase] = fn; }
    TaskCallback GetCallback(int phase) const { return m_Callbacks[phase]; }

    int m_bSuspend = 0;
    int m_bKill = 0;
    int m_bOwned = 0;
    std::string m_Name;
    TaskCallback m_Callbacks[kPhaseCount];
    TaskPriority m_Priority = 0;
    CTask* m_pNext = nullptr;
    CTask* m_pPrev = nullptr;
};
