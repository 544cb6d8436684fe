/*
 * Tests the window class and the application around it on real windows. The window tests load the
 * globals from the resources, create a window and send it messages that reach a recorder through
 * the handler list. The application test copies what it needs from inside the main loop, because
 * Run has destroyed the window by the time it returns. The size mode test calls its method without
 * running the application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/app/win32/QovApp.h"
#include "engine/app/win32/QovWindow.h"

namespace {

// The test program carries the game's resources (icon 103, strings 1 and 2).
void InitGlobals() {
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
}

class Recorder : public CMsgHandler {
public:
    explicit Recorder(std::vector<UINT>* seen) : m_Seen(seen) {}
    LRESULT WndProc(HWND, UINT message, WPARAM, LPARAM) override {
        m_Seen->push_back(message);
        // The default procedure answers 0 to this message, so a 42 at the sender proves that the
        // recorder's result came back.
        return message == WM_USER + 1 ? 42 : 0;
    }
    std::vector<UINT>* m_Seen;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { InitGlobals(); }
    void TearDown() override {
        // The window must go first, since a class cannot be unregistered while a window of it
        // exists. This also runs after tests that made no window or have destroyed it already.
        m_Window.Destroy();
        UnregisterClassA(GetWindowClassName(), GetAppInstance());
    }
    CQovWindow m_Window;
};

TEST_F(WindowTest, GlobalsComeFromTheResources) {
    EXPECT_STREQ(GetWindowClassName(), "BREVIK_QUILLMOREN");
    EXPECT_STREQ(GetWindowTitle(), "「Quillmoren」");
    EXPECT_NE(GetAppIcon(), nullptr);
}

TEST_F(WindowTest, CreateListsTheWindowFirstAndRoutesThroughTheProperty) {
    ASSERT_EQ(m_Window.Create(), 1);
    HWND h = m_Window.GetHandle();
    // The property ties the system's handle to the object, so the object can be found from the
    // handle alone.
    EXPECT_EQ(GetPropA(h, CQovWindow::kPropName), &m_Window);
    ASSERT_EQ(m_Window.GetHandlerList()->GetCount(), 1);
    EXPECT_EQ(m_Window.GetHandlerList()->GetAt(0), &m_Window);
    // Only the masked bits are compared: caption, system menu and minimize box must be set,
    // maximize box and sizing frame must not, and other styles are left open.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)) &
                  (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));

    std::vector<UINT> seen;
    Recorder r(&seen);
    m_Window.GetHandlerList()->Add(&r, 0);
    EXPECT_EQ(SendMessageA(h, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1}));
}

TEST_F(WindowTest, IgnoredMessageReachesNoListener) {
    ASSERT_EQ(m_Window.Create(), 1);
    std::vector<UINT> seen;
    Recorder r(&seen);
    m_Window.GetHandlerList()->Add(&r, 0);
    EXPECT_EQ(SendMessageA(m_Window.GetHandle(), WM_NULL, 0, 0), 0);  // the default ignored id
    // The recorder would answer 42 to this id, so the 0 below shows that it was not asked.
    m_Window.SetIgnoreMessage(WM_USER + 1);
    EXPECT_EQ(SendMessageA(m_Window.GetHandle(), WM_USER + 1, 0, 0), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(WindowTest, CreationMessagesGoToTheDefaultProcedure) {
    // The window's creation messages arrive before it lists itself; creation must still succeed
    // (WM_NCCREATE answered FALSE would make CreateWindowEx fail).
    ASSERT_EQ(m_Window.Create(), 1);
    EXPECT_TRUE(IsWindow(m_Window.GetHandle()));
}

TEST_F(WindowTest, DestroyTwiceIsHarmless) {
    ASSERT_EQ(m_Window.Create(), 1);
    HWND h = m_Window.GetHandle();
    m_Window.Destroy();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(m_Window.GetHandle(), nullptr);
    m_Window.Destroy();
    EXPECT_EQ(m_Window.GetHandle(), nullptr);
}

// An application whose main loop checks the window Run has made, then ends.
class ProbeApp : public CQovApp {
public:
    int MainLoop() override {
        RECT r;
        GetClientRect(GetWindow()->GetHandle(), &r);
        // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
        m_ClientW = r.right;
        m_ClientH = r.bottom;
        m_Visible = IsWindowVisible(GetWindow()->GetHandle());
        CMsgHandlerList* list = GetWindow()->GetHandlerList();
        // The pointers are kept only to be compared after Run, not to be followed.
        for (int i = 0; i < list->GetCount(); ++i) m_Listeners.push_back(list->GetAt(i));
        m_AppDuringLoop = g_pApp;
        return 0;
    }
    int m_ClientW = 0, m_ClientH = 0;
    BOOL m_Visible = FALSE;
    std::vector<CMsgHandler*> m_Listeners;
    CQovApp* m_AppDuringLoop = nullptr;
};

TEST(QovApp, RunMakesAShownWindowWithTheGameSizeAndListenersInOrder) {
    InitGlobals();
    ProbeApp app;
    // Constructing the application does not set the global pointer; it must be set by the time the
    // main loop runs.
    EXPECT_EQ(g_pApp, nullptr);
    EXPECT_EQ(app.Run(800, 600, 2048, 0, 0, 1, 1280, 768), 0);
    EXPECT_EQ(app.m_AppDuringLoop, &app);
    EXPECT_EQ(app.m_ClientW, 800);
    EXPECT_EQ(app.m_ClientH, 600);
    EXPECT_TRUE(app.m_Visible);
    // The offsets centre the game on the display: (1280-800)/2 = 240 and (768-600)/2 = 84.
    EXPECT_EQ(app.GetDraw()->GetOffsetX(), 240);
    EXPECT_EQ(app.GetDraw()->GetOffsetY(), 84);
    // Guards the two indexed reads below; further listeners may follow them.
    ASSERT_GE(app.m_Listeners.size(), 2u);
    EXPECT_EQ(app.m_Listeners[0], app.GetWindow());
    EXPECT_EQ(app.m_Listeners[1], &app);
    EXPECT_EQ(app.GetWindow()->GetHandle(), nullptr);  // Run destroys the window at its end
    const char* base = GetBaseDirectory();
    size_t n = strlen(base);
    ASSERT_GT(n, 0u);
    // The directory must end in exactly one backslash.
    EXPECT_EQ(base[n - 1], '\\');
    EXPECT_NE(base[n - 2], '\\');
    UnregisterClassA(GetWindowClassName(), GetAppInstance());
}

TEST(QovApp, ClientSizeFollowsTheSizeMode) {
    struct Case {
        // Mode 0 takes the game's own size, while modes 1 and 2 give fixed sizes whatever the game
        // size is. A game of 1024x768 keeps mode 0 apart from the 800x600 of mode 2.
        int sizeMode, w, h;
    } cases[] = {{0, 1024, 768}, {1, 640, 480}, {2, 800, 600}};
    for (const Case& c : cases) {
        CQovApp app;
        app.m_GameWidth = 1024;
        app.m_GameHeight = 768;
        app.m_SizeMode = c.sizeMode;
        int w = 0, h = 0;
        app.GetClientSize(&w, &h);
        EXPECT_EQ(w, c.w) << c.sizeMode;
        EXPECT_EQ(h, c.h) << c.sizeMode;
    }
}

}  // namespace
