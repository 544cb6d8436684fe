/*
 * Declares the main window, which both owns the listener list and sits in it as an entry that
 * claims nothing.
 */
#pragma once
#include "engine/app/win32/MsgHandler.h"

// The one top-level window; routes every message through its listener list.
class CQovWindow : public CMsgHandler {
public:
    static constexpr const char* kPropName = "QOV_CLASS";

    CQovWindow();
    ~CQovWindow() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        return NullWndProc(window, message, wParam, lParam);
    }

    int Create();
    void Show(int showCommand);
    void Centre();
    void SetClientSize(int w, int h);
    CMsgHandlerList* GetHandlerList() { return &m_Handlers; }
    void Destroy();
    void SetIgnoreMessage(UINT messageId) { m_IgnoreMessage = messageId; }
    UINT GetIgnoreMessage() const { return m_IgnoreMessage; }
    HWND GetHandle() const { return m_hWnd; }

private:
    // Compared with each message id before dispatch; a match returns 0 without reaching the
    // listeners.
    UINT m_IgnoreMessage = 0;
    CMsgHandlerList m_Handlers;
    WNDCLASSA m_Class{};
    // Null before Create succeeds and after Destroy; Show, Centre, SetClientSize and Destroy do
    // nothing then.
    HWND m_hWnd = nullptr;
};

LRESULT CALLBACK QovWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
