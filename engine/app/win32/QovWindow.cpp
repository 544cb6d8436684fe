/*
 * Creates and places the main window and feeds its messages to the listener list. Create attaches
 * the object to the window as a property only once the window exists, and QovWndProc finds the
 * object through that property. Destroy detaches it first, so the messages of that teardown get
 * the default treatment and reach no listener.
 */
#include "engine/app/win32/QovWindow.h"

#include "engine/app/win32/AppGlobals.h"

CQovWindow::CQovWindow() { m_HandlerName = "CQovWindow"; }

CQovWindow::~CQovWindow() = default;

int CQovWindow::Create() {
    m_Class.style = CS_DBLCLKS;
    m_Class.lpfnWndProc = QovWndProc;
    m_Class.hInstance = GetAppInstance();
    m_Class.hIcon = GetAppIcon();
    m_Class.hCursor = nullptr;
    m_Class.hbrBackground = nullptr;
    m_Class.lpszMenuName = nullptr;
    m_Class.lpszClassName = GetWindowClassName();
    if (!RegisterClassA(&m_Class)) return 0;
    m_hWnd = CreateWindowExA(0, GetWindowClassName(), GetWindowTitle(),
                             WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 400, 400, nullptr,
                             nullptr, GetAppInstance(), this);
    if (!m_hWnd) return 0;
    m_Handlers.Add(this, 1);
    SetPropA(m_hWnd, kPropName, this);
    return 1;
}

void CQovWindow::Show(int showCommand) {
    if (m_hWnd) ShowWindow(m_hWnd, showCommand);
}

void CQovWindow::Centre() {
    if (!m_hWnd) return;
    RECT r;
    GetWindowRect(m_hWnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    MoveWindow(m_hWnd, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, TRUE);
}

void CQovWindow::SetClientSize(int w, int h) {
    if (!m_hWnd) return;
    RECT r = {0, 0, w, h};
    // Grows the wanted client rectangle by the frame and caption, which makes left and top
    // negative; the differences below give the outer size.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)),
                       GetMenu(m_hWnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
    RECT now;
    GetWindowRect(m_hWnd, &now);
    MoveWindow(m_hWnd, now.left, now.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void CQovWindow::Destroy() {
    if (!m_hWnd) return;
    RemovePropA(m_hWnd, kPropName);
    HWND h = m_hWnd;
    // Cleared before the call, so a nested Destroy during the teardown messages returns at once.
    m_hWnd = nullptr;
    DestroyWindow(h);
}

LRESULT CALLBACK QovWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CQovWindow*>(GetPropA(window, CQovWindow::kPropName));
    if (!self) {
        // Creation messages reach an empty list: answer them by default.
        return DefWindowProcA(window, message, wParam, lParam);
    }
    if (message == self->GetIgnoreMessage()) return 0;
    LRESULT result = self->GetHandlerList()->Dispatch(window, message, wParam, lParam);
    // A window's properties must be removed before it is gone; later messages such as WM_NCDESTROY
    // then go to the default procedure.
    if (message == WM_DESTROY) RemovePropA(window, CQovWindow::kPropName);
    return result;
}
