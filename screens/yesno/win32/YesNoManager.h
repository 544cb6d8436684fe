#pragma once
// The one modal confirmation box. Callers open it, keep a request flag of their own and poll the
// open flag and the answer in a later frame; the answer stays after the box has closed.
#include "game/app/win32/GameTask.h"
#include "screens/yesno/core/YesNoType.h"

class CYesNoManager : public CGameTask {
public:
    CYesNoManager();
    ~CYesNoManager() override;

    // 1 when the box was shown or answered at once, 0 when one was already open.
    int Open(int type);
    int IsOpen() const { return m_bOpen; }
    int GetAnswer() const { return m_Answer; }
    void SetAnswer(int answer) { m_Answer = answer; }

private:
    int m_Type = 0;
    int m_bOpen = 0;
    int m_Answer = YESNO_ANSWER_NONE;
};
