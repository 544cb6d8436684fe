#pragma once
// A window, the DirectDraw device and the primary surface: what every surface test needs.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"

class DirectDrawFixture : public ::testing::Test {
protected:
    // Makes the window and opens DirectDraw on it; the primary decides the display's format,
    // which every surface takes.
    void OpenDirectDraw(const char* title) {
        static const bool registered = [] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = kClassName;
            return RegisterClassA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        m_Window = CreateWindowA(kClassName, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_Window, nullptr);
        m_Mgr = GetDirectDrawManager();
        ASSERT_EQ(m_Mgr->Init(m_Window, 0, 0), 0);
        ASSERT_EQ(m_Mgr->CreatePrimary(&m_Primary), 0);
        m_Format = m_Mgr->GetFormat();
        // The rig's depth decides the format: 24 gives 8888, 16 gives 565.
        const char* expect = std::getenv("QM_EXPECT_FORMAT");
        EXPECT_EQ(m_Format, expect ? std::atoi(expect) : PIXEL_FORMAT_8888);
    }
    void CloseDirectDraw() {
        m_Primary.Release();
        if (m_Mgr) {
            m_Mgr->ClearSurfaces();
            m_Mgr->SetArchive(nullptr);
        }
        if (m_Window) DestroyWindow(m_Window);
        m_Window = nullptr;
    }

    static constexpr const char* kClassName = "qm_directdraw_test";
    HWND m_Window = nullptr;
    CDirectDrawManager* m_Mgr = nullptr;
    CDirectDrawSurface m_Primary;
    int m_Format = 0;
};
