#pragma once
// The one modal confirmation box. Callers open it, keep a request flag of their own and poll the
// open flag and the answer in a later frame; the answer stays after the box has closed. It fades
// in over whatever is on screen, darkens the picture under it, and fades out once decided.
#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameTask.h"
#include "screens/yesno/core/YesNoLayout.h"
#include "screens/yesno/core/YesNoType.h"

class CYesNoManager : public CGameTask {
public:
    static constexpr int kFadeStep = 50;

    CYesNoManager();
    ~CYesNoManager() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 1 when the box was shown or answered at once, 0 when one was already up (that box goes on
    // with its own question).
    int Open(int type);
    int IsOpen() const { return m_bOpen; }
    int GetAnswer() const { return m_Selection; }
    void SetAnswer(int answer) { m_Selection = answer; }
    // In the task list and not ended: from Open until the fade-out has ended.
    int IsListed() const;
    // The task ended, the pictures released, the open flag cleared.
    void Close();
    int Draw();

    int GetType() const { return m_Type; }
    int GetFadeLevel() const { return m_FadeLevel; }
    int IsOpening() const { return m_bOpening; }
    int IsClosing() const { return m_bClosing; }

private:
    void LoadPictures();
    void DrawPanel(CDirectDrawSurface* back);
    void Hover();
    void Decide();

    int m_Type = 0;
    int m_bOpen = 0;
    int m_bClosing = 0;
    int m_bDecide = 0;
    int m_bMouseMoved = 0;
    // 0 none, YESNO_ANSWER_YES or YESNO_ANSWER_NO; once the box has closed, the answer.
    int m_Selection = YESNO_ANSWER_NONE;
    int m_PrevSelection = YESNO_ANSWER_NONE;
    int m_FadeLevel = 0;
    CDirectDrawSurface m_Panel;
    CDirectDrawSurface m_Buttons;
    CDirectDrawSurface m_Strips;
    YesNoLayout m_Layout = {};
    int m_bOpening = 0;
};
