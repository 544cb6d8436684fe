#include "engine/tasks/core/TaskList.h"

CTaskList::CTaskList() {
    m_Head.SetName("HeadTask");
    m_Head.m_Priority = TASK_PRI_HEAD;
    m_Tail.SetName("TailTask");
    m_Tail.m_Priority = TASK_PRI_TAIL;
    m_Head.InsertAfter(&m_Tail);
}

CTaskList::~CTaskList() {
    // Listed tasks belong to their creators; only queued (owned) ones are ours to delete.
    DeleteRemoved();
}

int CTaskList::Exists(const CTask* task) const {
    for (const CTask* t = &m_Head; t; t = t->m_pNext)
        if (t == task) return 1;
    return 0;
}

int CTaskList::AddTask(CTask* task, TaskPriority priority) {
    if (priority == TASK_PRI_TAIL) return ADD_BAD_PRIORITY;
    if (Exists(task)) return ADD_ALREADY_LISTED;
    // Insert after the last task of strictly lower priority, so equal priorities run newest
    // first. Priority 0 finds no lower task; it goes straight after the head sentinel instead of
    // dereferencing nothing.
    CTask* after = &m_Head;
    for (CTask* t = &m_Head; t; t = t->m_pNext)
        if (t->m_Priority < priority) after = t;
    task->m_Priority = priority;
    after->InsertAfter(task);
    return ADD_OK;
}

void CTaskList::Run(int phase) {
    m_bRemovedDuringRun = 0;
    for (CTask* t = &m_Head; t;) {
        t->Execute(phase);
        t = t->m_pNext;  // read after the call: tasks added behind this one run in this pass
    }
    Sweep();
}

void CTaskList::Sweep() {
    for (CTask* t = m_Head.m_pNext; t && t != &m_Tail;) {
        CTask* next = t->m_pNext;
        if (t->m_bKill) {
            t->m_bKill = 0;
            t->m_bSuspend = 0;
            Remove(t);
        }
        t = next;
    }
}

int CTaskList::Remove(CTask* task) {
    if (!task->m_pNext) return REMOVE_NOT_LINKED;
    if (!task->m_pPrev) return REMOVE_HEAD;
    task->m_pPrev->m_pNext = task->m_pNext;
    task->m_pNext->m_pPrev = task->m_pPrev;
    task->m_pNext = nullptr;
    task->m_pPrev = nullptr;
    if (task->m_bOwned) {
        task->m_bOwned = 0;
        m_DeleteQueue.push_back(task);
        m_bRemovedDuringRun = 1;
        return REMOVE_QUEUED;
    }
    return REMOVE_OK;
}

void CTaskList::RemoveAll() {
    for (CTask* t = m_Head.m_pNext; t && t != &m_Tail;) {
        CTask* next = t->m_pNext;
        t->m_bKill = 0;
        Remove(t);
        t = next;
    }
    DeleteRemoved();
}

void CTaskList::DeleteRemoved() {
    std::vector<CTask*> queue;
    queue.swap(m_DeleteQueue);
    for (CTask* t : queue) delete t;
}

void CTaskList::Unlock() {
    --m_Nesting;
    if (!m_bRemovedDuringRun) DeleteRemoved();
}
