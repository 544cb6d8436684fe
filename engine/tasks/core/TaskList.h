#pragma once
// The ordered list of frame tasks, from the head sentinel (priority 0) to the tail sentinel
// (0xFFFFFFFF). Killed tasks are unlinked only by the sweep after each pass.
#include <vector>

#include "engine/tasks/core/Task.h"

class CTaskList {
public:
    // Results of AddTask.
    enum { ADD_OK = 0, ADD_BAD_PRIORITY = 1, ADD_ALREADY_LISTED = 2 };
    // Results of Remove.
    enum { REMOVE_OK = 0, REMOVE_HEAD = 1, REMOVE_NOT_LINKED = 2, REMOVE_QUEUED = 3 };

    CTaskList();
    virtual ~CTaskList();

    int AddTask(CTask* task, TaskPriority priority);
    int Exists(const CTask* task) const;
    void Run(int phase);
    void Sweep();
    int Remove(CTask* task);
    void RemoveAll();
    void DeleteRemoved();
    void Lock() { ++m_Nesting; }
    void Unlock();

    CTask* GetHead() { return &m_Head; }
    CTask* GetTail() { return &m_Tail; }

private:
    CTask m_Head;
    CTask m_Tail;
    std::vector<CTask*> m_DeleteQueue;
    int m_Nesting = 0;
    int m_bRemovedDuringRun = 0;
};
