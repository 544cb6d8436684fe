#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/win32/QovApp.h"
#include "game/app/win32/GameTask.h"

namespace {

// An application that is the global one without a window: tasks list and listen through it.
class GameTaskTest : public ::testing::Test {
protected:
    void SetUp() override { g_pApp = &m_App; }
    void TearDown() override { g_pApp = nullptr; }
    CTaskList* Tasks() { return m_App.GetTaskList(); }
    CMsgHandlerList* Listeners() { return m_App.GetWindow()->GetHandlerList(); }
    bool Listening(CMsgHandler* h) {
        for (int i = 0; i < Listeners()->GetCount(); ++i)
            if (Listeners()->GetAt(i) == h && !h->IsRemoved()) return true;
        return false;
    }
    void Frame() {
        Tasks()->Lock();
        Tasks()->Run(TASK_PHASE_UPDATE);
        Tasks()->Run(TASK_PHASE_DRAW);
        Tasks()->Unlock();
        Listeners()->Purge();
    }
    CQovApp m_App;
};

// An owner that counts its completion callbacks.
class Owner : public CGameTask {
public:
    int OnDone() {
        ++m_Done;
        return 0;
    }
    int m_Done = 0;
};

// A task that records its update passes and can end and restart itself inside one.
class Worker : public CGameTask {
public:
    Worker() { CTask::SetCallback(TASK_PHASE_UPDATE, &Worker::Update); }
    int Update() {
        ++m_Updates;
        if (m_EndAndRestart) {
            m_EndAndRestart = false;
            End();
            Start(TASK_PRI_SCENE);
        }
        return 0;
    }
    int m_Updates = 0;
    bool m_EndAndRestart = false;
};

TEST_F(GameTaskTest, StartListsTheTaskAndItsListener) {
    Worker w;
    EXPECT_EQ(w.Start(TASK_PRI_OVERLAY), CTaskList::ADD_OK);
    EXPECT_TRUE(Tasks()->Exists(&w));
    EXPECT_TRUE(Listening(&w));
    EXPECT_EQ(w.m_Priority, TASK_PRI_OVERLAY);
    EXPECT_EQ(w.Start(TASK_PRI_OVERLAY), CTaskList::ADD_ALREADY_LISTED);
}

TEST_F(GameTaskTest, EndCallsTheOwnerOnceAndStops) {
    Owner owner;
    Worker w;
    w.SetOwner(&owner);
    w.SetCompletion(&Owner::OnDone);
    w.Start(TASK_PRI_SCENE);
    w.End();
    w.End();
    EXPECT_EQ(owner.m_Done, 1);
    EXPECT_EQ(w.GetOwner(), nullptr);
    Frame();
    EXPECT_FALSE(Tasks()->Exists(&w));
    EXPECT_FALSE(Listening(&w));
}

// An owner whose completion callback opens the same task again for a second owner, as an opener
// that chains a second run of one task does.
class Chainer : public CGameTask {
public:
    int OnFirstDone() {
        m_pWorker->SetOwner(m_pNext);
        m_pWorker->SetCompletion(&Owner::OnDone);
        m_pWorker->Start(TASK_PRI_SCENE);
        return 0;
    }
    CGameTask* m_pWorker = nullptr;
    Owner* m_pNext = nullptr;
};

TEST_F(GameTaskTest, ACallbackThatReopensTheTaskKeepsItsNewOwner) {
    Worker w;
    Owner second;
    Chainer first;
    first.m_pWorker = &w;
    first.m_pNext = &second;
    w.SetOwner(&first);
    w.SetCompletion(&Chainer::OnFirstDone);
    w.Start(TASK_PRI_SCENE);
    w.End();
    // The first run's owner and callback were cleared before the callback ran, so the ones it
    // set for the second run are still there.
    EXPECT_EQ(w.GetOwner(), &second);
    Frame();
    EXPECT_TRUE(Tasks()->Exists(&w));
    EXPECT_TRUE(Listening(&w));
    w.End();
    EXPECT_EQ(second.m_Done, 1);
    EXPECT_EQ(w.GetOwner(), nullptr);
}

TEST_F(GameTaskTest, EndWithoutOwnerOrCallbackOnlyStops) {
    Owner owner;
    Worker a, b;
    a.SetOwner(&owner);  // no callback
    b.SetCompletion(&Owner::OnDone);  // no owner
    a.Start(TASK_PRI_SCENE);
    b.Start(TASK_PRI_SCENE);
    a.End();
    b.End();
    Frame();
    EXPECT_EQ(owner.m_Done, 0);
    EXPECT_FALSE(Tasks()->Exists(&a));
    EXPECT_FALSE(Tasks()->Exists(&b));
}

TEST_F(GameTaskTest, EndedAndStartedAgainInOnePassKeepsRunningWithItsListener) {
    Worker w;
    w.Start(TASK_PRI_SCENE);
    w.m_EndAndRestart = true;
    Frame();
    EXPECT_TRUE(Tasks()->Exists(&w));
    EXPECT_TRUE(Listening(&w));
    Frame();
    EXPECT_EQ(w.m_Updates, 2);
}

TEST_F(GameTaskTest, EndedWhileNotListedItStartsAndWakesCleanly) {
    // Closing something that is not running is common (leaving the story closes every screen);
    // the next start must not be swept or deaf.
    for (int wake : {0, 1}) {
        SCOPED_TRACE(wake);
        Worker w;
        w.End();
        if (wake) {
            w.Start(TASK_PRI_SCENE);
            w.Sleep(1);
            Frame();
            w.End();
            w.Sleep(0);
        } else {
            w.Start(TASK_PRI_SCENE);
        }
        Frame();
        EXPECT_TRUE(Tasks()->Exists(&w));
        EXPECT_EQ(w.m_bKill, 0);
        EXPECT_GE(w.m_Updates, 1);
        EXPECT_TRUE(Listening(&w));
        w.End();
        Frame();
    }
}

TEST_F(GameTaskTest, SleepStopsAndWakesAtTheStoredPriority) {
    Worker w;
    EXPECT_EQ(w.Sleep(1), 0);  // not listed
    w.Start(TASK_PRI_SYSTEM);
    w.m_bClicked = w.m_bSkip = 1;
    EXPECT_EQ(w.Sleep(0), 1);  // running: nothing changes
    EXPECT_EQ(w.m_bClicked, 1);
    EXPECT_EQ(w.m_bSkip, 1);
    EXPECT_EQ(w.m_Priority, TASK_PRI_SYSTEM);
    EXPECT_EQ(w.Sleep(1), 1);
    Frame();
    EXPECT_FALSE(Tasks()->Exists(&w));
    EXPECT_FALSE(Listening(&w));
    EXPECT_EQ(w.Sleep(0), CTaskList::ADD_OK);
    EXPECT_TRUE(Tasks()->Exists(&w));
    EXPECT_TRUE(Listening(&w));
    EXPECT_EQ(w.m_Priority, TASK_PRI_SYSTEM);
}

TEST_F(GameTaskTest, DefaultListenerRecordsClicksAndEnter) {
    struct Case {
        int clickWait;
        UINT message;
        WPARAM key;
        int clicked;
    } cases[] = {
        {1, WM_LBUTTONUP, 0, 1}, {1, WM_RBUTTONUP, 0, 1},     {1, WM_KEYUP, VK_RETURN, 1},
        {1, WM_KEYUP, VK_SPACE, 0}, {1, WM_KEYDOWN, VK_RETURN, 0}, {1, WM_LBUTTONDOWN, 0, 0},
        {0, WM_LBUTTONUP, 0, 0}, {0, WM_KEYUP, VK_RETURN, 0},
    };
    for (const Case& c : cases) {
        Worker w;
        w.m_bClickWait = c.clickWait;
        EXPECT_EQ(w.WndProc(nullptr, c.message, c.key, 0), 0);
        EXPECT_EQ(w.m_bClicked, c.clicked) << c.message << " " << c.key;
        EXPECT_EQ(w.m_bSkip, c.clicked) << c.message << " " << c.key;
    }
}

}  // namespace
