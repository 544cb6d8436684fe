/*
 * Tests the task list: insertion by priority, the walk that runs one phase, and the removal of
 * killed tasks. TraceTask writes each callback to a shared trace, so a test can compare who ran
 * and in what order, while Order reads the links directly. Setting m_bKill does not unlink a task;
 * a later sweep does, either called directly or as part of running a frame. Tasks on the stack are
 * declared before their list and so outlive it; a task marked m_bOwned is deleted by the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/core/TaskList.h"

namespace {

// A task that appends its name to a shared trace in each phase and can run a hook.
class TraceTask : public CTask {
public:
    // The trace is borrowed and must outlive the task.
    TraceTask(const char* name, std::vector<std::string>* trace) : m_Trace(trace) {
        SetName(name);
        SetCallback(TASK_PHASE_UPDATE, &TraceTask::Update);
        SetCallback(TASK_PHASE_DRAW, &TraceTask::Draw);
    }
    // The entry is written before the hook runs, so a task that kills itself here still shows up
    // in the trace.
    int Update() {
        m_Trace->push_back(GetName() + ":0");
        if (m_OnUpdate) m_OnUpdate(this);
        return 0;
    }
    int Draw() {
        m_Trace->push_back(GetName() + ":1");
        return 0;
    }
    std::vector<std::string>* m_Trace;
    void (*m_OnUpdate)(TraceTask*) = nullptr;
};

// Names in link order, with both sentinels included.
std::vector<std::string> Order(CTaskList& list) {
    std::vector<std::string> names;
    for (CTask* t = list.GetHead(); t; t = t->m_pNext) names.push_back(t->GetName());
    return names;
}

TEST(TaskList, StartsWithLinkedSentinels) {
    CTaskList list;
    EXPECT_EQ(Order(list), (std::vector<std::string>{"HeadTask", "TailTask"}));
    EXPECT_EQ(list.Exists(list.GetHead()), 1);
    EXPECT_EQ(list.Exists(list.GetTail()), 1);
}

struct AddCase {
    const char* what;
    std::vector<TaskPriority> priorities;  // tasks t0, t1, ... added in this order
    std::vector<std::string> order;        // resulting walk, sentinels left out
};

class TaskListOrder : public ::testing::TestWithParam<AddCase> {};

TEST_P(TaskListOrder, WalkFollowsPriorityThenNewestFirst) {
    const AddCase& c = GetParam();
    std::vector<std::string> trace;
    std::vector<std::unique_ptr<TraceTask>> tasks;
    std::vector<std::string> names;
    for (size_t i = 0; i < c.priorities.size(); ++i) {
        names.push_back("t" + std::to_string(i));
        tasks.emplace_back(new TraceTask(names.back().c_str(), &trace));
    }
    CTaskList list;
    for (size_t i = 0; i < tasks.size(); ++i)
        EXPECT_EQ(list.AddTask(tasks[i].get(), c.priorities[i]), CTaskList::ADD_OK);
    std::vector<std::string> order = Order(list);
    // Drops HeadTask and TailTask, which AddCase::order leaves out.
    order.erase(order.begin());
    order.pop_back();
    EXPECT_EQ(order, c.order) << c.what;
}

// A new task goes in front of those with an equal priority. In the third case the list grows as
// t0, then t1 t0, then t1 t2 t0, then t3 t1 t2 t0. In the unsigned case 0xF0000000 would be
// negative as a signed number and would put t0 first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskListOrder,
    ::testing::Values(
        AddCase{"ascending priority", {TASK_PRI_DIALOG, TASK_PRI_SCENE, TASK_PRI_FLIP},
                {"t1", "t0", "t2"}},
        AddCase{"equal priorities run newest first", {TASK_PRI_SCENE, TASK_PRI_SCENE},
                {"t1", "t0"}},
        AddCase{"newest first within a priority, others kept",
                {TASK_PRI_OVERLAY, TASK_PRI_SCENE, TASK_PRI_OVERLAY, TASK_PRI_SCENE},
                {"t3", "t1", "t2", "t0"}},
        AddCase{"unsigned comparison", {0xF0000000u, 1u}, {"t1", "t0"}},
        AddCase{"priority 0 goes right after the head", {TASK_PRI_SCENE, 0u}, {"t1", "t0"}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::to_string(info.index); });

TEST(TaskList, AddRefusesTailPriorityAndListedTasks) {
    std::vector<std::string> trace;
    TraceTask a("a", &trace);
    CTaskList list;
    EXPECT_EQ(list.AddTask(&a, TASK_PRI_TAIL), CTaskList::ADD_BAD_PRIORITY);
    EXPECT_EQ(list.Exists(&a), 0);
    EXPECT_EQ(list.AddTask(&a, TASK_PRI_SCENE), CTaskList::ADD_OK);
    EXPECT_EQ(list.AddTask(&a, TASK_PRI_DIALOG), CTaskList::ADD_ALREADY_LISTED);
    // The refused second call must not change the priority either, or it would no longer match the
    // task's place in the list.
    EXPECT_EQ(a.m_Priority, TASK_PRI_SCENE);
}

TEST(TaskList, SuspendedAndKilledTasksAreSkipped) {
    std::vector<std::string> trace;
    TraceTask a("a", &trace), b("b", &trace), c("c", &trace);
    CTaskList list;
    list.AddTask(&a, 1);
    list.AddTask(&b, 2);
    list.AddTask(&c, 3);
    b.m_bSuspend = 1;
    c.m_bKill = 1;
    list.Run(TASK_PHASE_UPDATE);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:0"}));
    // Suspending only skips the callback and keeps the link. Killing also unlinks, and the sweep
    // sets m_bKill back to 0, so the task object can be added again.
    EXPECT_EQ(list.Exists(&b), 1);
    EXPECT_EQ(list.Exists(&c), 0);  // swept after the pass
    EXPECT_EQ(c.m_bKill, 0);
    EXPECT_EQ(c.m_bSuspend, 0);
}

TEST(TaskList, TaskKilledInUpdateMissesDrawOfThatFrame) {
    std::vector<std::string> trace;
    TraceTask a("a", &trace), b("b", &trace);
    a.m_OnUpdate = [](TraceTask* t) { t->m_bKill = 1; };
    CTaskList list;
    list.AddTask(&a, 1);
    list.AddTask(&b, 2);
    // Update and draw run under one lock, as a single frame; the kill made in the first pass must
    // already count in the second.
    list.Lock();
    list.Run(TASK_PHASE_UPDATE);
    list.Run(TASK_PHASE_DRAW);
    list.Unlock();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:0", "b:0", "b:1"}));
    EXPECT_EQ(list.Exists(&a), 0);
}

TEST(TaskList, TaskAddedBehindTheCurrentOneRunsInTheSamePass) {
    std::vector<std::string> trace;
    // m_OnUpdate is a plain function pointer, so the hook cannot capture; it reaches the list and
    // the task through these statics, which must be set before Run.
    static TraceTask* late;
    static CTaskList* plist;
    TraceTask a("a", &trace), l("late", &trace);
    late = &l;
    CTaskList list;
    plist = &list;
    // Priority 5 puts the new task between a and the tail. A walk that had fetched the next link
    // before calling a would go straight to the tail and miss it.
    a.m_OnUpdate = [](TraceTask*) { plist->AddTask(late, 5); };
    list.AddTask(&a, 1);
    list.Run(TASK_PHASE_UPDATE);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:0", "late:0"}));
}

TEST(TaskList, KilledThenReAddedBeforeTheSweepIsStillSwept) {
    std::vector<std::string> trace;
    TraceTask a("a", &trace);
    CTaskList list;
    list.AddTask(&a, 1);
    a.m_bKill = 1;
    // A killed task stays linked until the sweep, so adding it again is refused and does not
    // cancel the kill.
    EXPECT_EQ(list.AddTask(&a, 1), CTaskList::ADD_ALREADY_LISTED);
    EXPECT_EQ(a.m_bKill, 1);
    list.Sweep();
    EXPECT_EQ(list.Exists(&a), 0);
}

TEST(TaskList, RemoveCodes) {
    std::vector<std::string> trace;
    TraceTask never("never", &trace), a("a", &trace);
    CTaskList list;
    EXPECT_EQ(list.Remove(&never), CTaskList::REMOVE_NOT_LINKED);
    // The tail answers like a task that was never added, while the head has a code of its own.
    EXPECT_EQ(list.Remove(list.GetTail()), CTaskList::REMOVE_NOT_LINKED);
    EXPECT_EQ(list.Remove(list.GetHead()), CTaskList::REMOVE_HEAD);
    list.AddTask(&a, 7);
    EXPECT_EQ(list.Remove(&a), CTaskList::REMOVE_OK);
    EXPECT_EQ(Order(list), (std::vector<std::string>{"HeadTask", "TailTask"}));
    EXPECT_EQ(list.Remove(&a), CTaskList::REMOVE_NOT_LINKED);
}

TEST(TaskList, OwnedTasksAreDeletedAtUnlockAfterTheFrame) {
    // Static because a local struct cannot use the function's automatic variables; set to 0 again
    // below so that a repeated run starts clean.
    static int deleted;
    deleted = 0;
    struct Owned : CTask {
        ~Owned() override { ++deleted; }
    };
    CTaskList list;
    Owned* o = new Owned;
    // Hands the task to the list, so the test must not delete it.
    o->m_bOwned = 1;
    list.AddTask(o, 3);
    o->m_bKill = 1;
    list.Lock();
    list.Run(TASK_PHASE_UPDATE);  // swept and queued; removed-during-run keeps it queued
    list.Unlock();
    // The task is out of the list but still alive after its own frame; the second frame's Unlock
    // is the point by which it must be gone.
    EXPECT_EQ(deleted, 0);
    list.Lock();
    list.Run(TASK_PHASE_UPDATE);
    list.Unlock();
    EXPECT_EQ(deleted, 1);
}

TEST(TaskExecute, KillAndSuspendAreReturnedBeforeTheCallback) {
    std::vector<std::string> trace;
    TraceTask a("a", &trace);
    // 4 and 3 rather than 1 show that Execute returns the flag's own value. With both set the
    // result is 3: kill is looked at before suspend.
    a.m_bSuspend = 4;
    EXPECT_EQ(a.Execute(TASK_PHASE_UPDATE), 4);
    a.m_bKill = 3;
    EXPECT_EQ(a.Execute(TASK_PHASE_UPDATE), 3);
    EXPECT_TRUE(trace.empty());
    a.m_bKill = a.m_bSuspend = 0;
    EXPECT_EQ(a.Execute(7), 0);  // an unused phase runs the empty function
    EXPECT_TRUE(trace.empty());
}

}  // namespace
