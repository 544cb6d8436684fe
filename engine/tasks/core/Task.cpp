/*
 * Dispatches a task's phases through its callback table and splices tasks into a doubly linked
 * list.
 */
#include "engine/tasks/core/Task.h"

CTask::CTask() : m_Name("DefaultName") {
    for (TaskCallback& cb : m_Callbacks) cb = &CTask::EmptyFunction;
}

CTask::~CTask() = default;

int CTask::Execute(int phase) {
    if (m_bKill) return m_bKill;
    if (m_bSuspend) return m_bSuspend;
    if (phase < 0 || phase >= kPhaseCount) return 0;
    TaskCallback cb = m_Callbacks[phase];
    return cb ? (this->*cb)() : 0;
}

CTask* CTask::InsertAfter(CTask* task) {
    // The new task must take over the old successor before m_pNext is overwritten, or the rest
    // would be lost.
    task->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = task;
    m_pNext = task;
    task->m_pPrev = this;
    return task;
}
