#pragma once
// Window-message listeners: components register with the main window's list and are offered
// each message in registration order until one claims it.
#include <windows.h>

#include <string>
#include <vector>

#include "engine/app/win32/SyncLock.h"

class CMsgHandler {
public:
    CMsgHandler() : m_HandlerName("Default Name") {}
    virtual ~CMsgHandler() = default;
    // Non-zero claims the message and becomes the window procedure's result.
    virtual LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    void SetRemoved(int value) { m_bRemoved = value; }
    int IsRemoved() const { return m_bRemoved; }
    void SetHandlerName(const std::string& name) { m_HandlerName = name; }
    const std::string& GetHandlerName() const { return m_HandlerName; }

    std::string m_HandlerName;
    int m_bRemoved = 0;
    int m_bSuspended = 0;
    int m_bSticky = 0;
};

// The listener procedure of components that only need to be listed (the window object itself,
// the DirectDraw manager): it claims no message.
inline LRESULT NullWndProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

class CMsgHandlerList {
public:
    static constexpr int kMaxHandlers = 256;

    virtual ~CMsgHandlerList() = default;
    int Add(CMsgHandler* handler, int sticky);
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Purge();
    int GetCount() const { return static_cast<int>(m_Handlers.size()); }
    CMsgHandler* GetAt(int i) const { return m_Handlers[i]; }

private:
    CSyncLock m_Lock;
    std::vector<CMsgHandler*> m_Handlers;
};
