/*
 * Checks how a handler list offers a window message to its listeners: in the order they were
 * added, until one returns nonzero, with the window's default procedure as the last resort.
 * Recorders write their names into a shared trace, from which the tests read the order and the
 * skips. Further tests fix when flagged listeners leave the list, what a change made during a
 * dispatch does, and how a full list refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/win32/MsgHandler.h"

namespace {

// A listener that records the messages offered to it and answers with a fixed result.
class Recorder : public CMsgHandler {
public:
    Recorder(const char* name, std::vector<std::string>* trace, LRESULT result = 0)
        : m_Trace(trace), m_Result(result) {
        SetHandlerName(name);
    }
    LRESULT WndProc(HWND, UINT message, WPARAM, LPARAM) override {
        m_Trace->push_back(GetHandlerName());
        // The name is recorded before the hook runs, so a listener that changes the list is
        // already in the trace.
        if (m_OnMessage) m_OnMessage(this, message);
        return m_Result;
    }
    std::vector<std::string>* m_Trace;
    LRESULT m_Result;
    // A plain function pointer takes only lambdas without captures, which is why the tests reach
    // their objects through static pointers.
    void (*m_OnMessage)(Recorder*, UINT) = nullptr;
};

// A real window whose default procedure answers what no listener claims.
class ListenerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // STATIC is a class the system registers itself, so the test needs none of its own; the
        // window is never shown.
        m_Window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_Window, nullptr);
    }
    void TearDown() override { DestroyWindow(m_Window); }
    HWND m_Window = nullptr;
    std::vector<std::string> m_Trace;
};

TEST_F(ListenerWindow, OffersInOrderUntilOneClaims) {
    CMsgHandlerList list;
    Recorder a("a", &m_Trace), b("b", &m_Trace, 7), c("c", &m_Trace);
    list.Add(&a, 1);
    list.Add(&b, 0);
    list.Add(&c, 0);
    // The 7 from b comes back as the result of the dispatch, and c is not asked.
    EXPECT_EQ(list.Dispatch(m_Window, WM_USER, 0, 0), 7);
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ListenerWindow, UnclaimedMessagesGetTheDefaultProcedure) {
    CMsgHandlerList list;
    Recorder a("a", &m_Trace);
    list.Add(&a, 1);
    // WM_NCHITTEST answered by DefWindowProc for a point inside gives HTCLIENT.
    RECT r;
    GetWindowRect(m_Window, &r);
    LPARAM inside = MAKELPARAM(r.left + 2, r.top + 2);
    EXPECT_EQ(list.Dispatch(m_Window, WM_NCHITTEST, 0, inside),
              DefWindowProcA(m_Window, WM_NCHITTEST, 0, inside));
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a"}));
}

TEST_F(ListenerWindow, RemovalIsLazyAndReAddKeepsOrEndsThePlace) {
    CMsgHandlerList list;
    Recorder a("a", &m_Trace), b("b", &m_Trace), c("c", &m_Trace);
    list.Add(&a, 1);
    list.Add(&b, 0);
    list.Add(&c, 0);

    // This only sets a flag; the entry stays listed until a dispatch or a purge drops it, so the
    // Add that follows finds b in its old place and revives it.
    b.SetRemoved(1);
    list.Add(&b, 0);  // re-added before a dispatch: keeps its place
    list.Dispatch(m_Window, WM_USER, 0, 0);
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a", "b", "c"}));

    m_Trace.clear();
    b.SetRemoved(1);
    list.Dispatch(m_Window, WM_USER, 0, 0);  // skipped, then dropped
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.GetCount(), 2);
    list.Add(&b, 0);  // re-added after the purge: last
    m_Trace.clear();
    list.Dispatch(m_Window, WM_USER, 0, 0);
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(ListenerWindow, RemovalDuringDispatchTakesEffectAtOnce) {
    CMsgHandlerList list;
    static Recorder* victim;
    Recorder a("a", &m_Trace), b("b", &m_Trace);
    victim = &b;
    // The flag is set while the list is being walked, so it must be read just before each offer,
    // not once at the start.
    a.m_OnMessage = [](Recorder*, UINT) { victim->SetRemoved(1); };
    list.Add(&a, 1);
    list.Add(&b, 0);
    list.Dispatch(m_Window, WM_USER, 0, 0);
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.GetCount(), 1);
    // Dropping the listener also clears its removed flag, which leaves it ready to be added again.
    EXPECT_EQ(b.IsRemoved(), 0);
}

TEST_F(ListenerWindow, ListenerAddedDuringDispatchSeesTheSameMessage) {
    CMsgHandlerList list;
    static CMsgHandlerList* plist;
    static Recorder* late;
    Recorder a("a", &m_Trace), l("late", &m_Trace);
    plist = &list;
    late = &l;
    // The list grows during the walk, so the walk must not fix its length when it starts.
    a.m_OnMessage = [](Recorder*, UINT) { plist->Add(late, 0); };
    list.Add(&a, 1);
    list.Dispatch(m_Window, WM_USER, 0, 0);
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"a", "late"}));
}

TEST_F(ListenerWindow, SuspendedSkippedAndClearedOnlyForNonStickyDrops) {
    CMsgHandlerList list;
    Recorder sticky("sticky", &m_Trace), plain("plain", &m_Trace);
    list.Add(&sticky, 1);
    list.Add(&plain, 0);
    sticky.m_bSuspended = plain.m_bSuspended = 1;
    list.Dispatch(m_Window, WM_USER, 0, 0);
    EXPECT_TRUE(m_Trace.empty());
    sticky.SetRemoved(1);
    plain.SetRemoved(1);
    list.Purge();
    // The second argument of Add decides this: a listener added with 1 keeps its suspended flag
    // when dropped, one added with 0 has it cleared.
    EXPECT_EQ(sticky.m_bSuspended, 1);
    EXPECT_EQ(plain.m_bSuspended, 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(MsgHandlerList, RefusesThe257thListener) {
    std::vector<std::string> trace;
    // The list holds plain pointers; growing this vector moves the owning pointers but not the
    // recorders, so the listed addresses stay valid.
    std::vector<std::unique_ptr<Recorder>> all;
    CMsgHandlerList list;
    for (int i = 0; i < CMsgHandlerList::kMaxHandlers; ++i) {
        all.emplace_back(new Recorder("r", &trace));
        ASSERT_EQ(list.Add(all.back().get(), 0), 1);
    }
    Recorder extra("extra", &trace);
    EXPECT_EQ(list.Add(&extra, 0), 0);
    EXPECT_EQ(list.Add(all.front().get(), 0), 0);  // full: even a listed one is refused
    EXPECT_EQ(list.GetCount(), CMsgHandlerList::kMaxHandlers);
}

}  // namespace
