#pragma once
// The movie player's completion flag: finished once a movie has ended, with a request to clear it
// that the player honours at its next pass. A flag may be linked to another one whose reset it
// requests when this one is raised; nothing links flags today.
#include <cstdint>

class CEventFlag {
public:
    void Clear() {
        m_pLink = nullptr;
        m_bFinished = 0;
        m_bResetRequest = 0;
    }
    void SetFinished(int b) { m_bFinished = uint8_t(b ? 1 : 0); }
    int IsFinished() const { return m_bFinished; }
    void SetResetRequest(int b) { m_bResetRequest = uint8_t(b ? 1 : 0); }
    int IsResetRequested() const { return m_bResetRequest; }
    // Requests the linked flag's reset and drops the link.
    void RaiseLinked() {
        if (m_pLink) m_pLink->SetResetRequest(1);
        m_pLink = nullptr;
    }

    CEventFlag* m_pLink = nullptr;
    uint8_t m_bFinished = 0;
    uint8_t m_bResetRequest = 0;
};
