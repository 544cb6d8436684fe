#include <algorithm>

#include "engine/app/win32/MsgHandler.h"

int CMsgHandlerList::Add(CMsgHandler* handler, int sticky) {
    CSyncGuard guard(m_Lock);
    if (static_cast<int>(m_Handlers.size()) >= kMaxHandlers) return 0;
    if (std::find(m_Handlers.begin(), m_Handlers.end(), handler) != m_Handlers.end()) {
        // Marked for removal but not yet dropped: keep it, at its old place.
        handler->m_bRemoved = 0;
        return 1;
    }
    handler->m_bSticky = sticky;
    // A mark for removal made while it was not listed has nothing left to remove.
    handler->m_bRemoved = 0;
    m_Handlers.push_back(handler);
    return 1;
}

LRESULT CMsgHandlerList::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CSyncGuard guard(m_Lock);
    // Indexes, not iterators: a listener may add listeners while it handles the message, and those
    // are offered the same message when the walk reaches them.
    for (size_t i = 0; i < m_Handlers.size(); ++i) {
        CMsgHandler* h = m_Handlers[i];
        if (h->m_bRemoved || h->m_bSuspended) continue;
        LRESULT result = h->WndProc(window, message, wParam, lParam);
        if (result) {
            Purge();
            return result;
        }
    }
    Purge();
    if (GetWindowLongPtrA(window, DWLP_DLGPROC)) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

void CMsgHandlerList::Purge() {
    CSyncGuard guard(m_Lock);
    auto keep = std::remove_if(m_Handlers.begin(), m_Handlers.end(), [](CMsgHandler* h) {
        if (!h->m_bRemoved) return false;
        h->m_bRemoved = 0;
        if (h->m_bSticky != 1) h->m_bSuspended = 0;
        return true;
    });
    m_Handlers.erase(keep, m_Handlers.end());
}
