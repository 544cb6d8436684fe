#pragma once
// What every full screen outside the story shares: opened once at a time by an owner with a
// completion callback, faded in over the picture on show, a hover test and hover sound over the
// buttons of its layout table, clicks acted on in the draw callback, the back-to-title question,
// and a fade back to the game when it leaves. Each screen adds its own buttons and states.
#include <vector>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameTask.h"
#include "screens/pattern/core/LayoutTable.h"

class CGameMain;

enum ScreenState { SCREEN_OPEN = 0, SCREEN_RUN = 1, SCREEN_LEAVE = 3, SCREEN_END = 4 };

class CScreenTask : public CGameTask {
public:
    static constexpr uint32_t kFadeMs = 500;
    static constexpr int kHoverChannel = 2;
    static constexpr int kClickChannel = 3;

    CScreenTask();
    ~CScreenTask() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The frame callbacks every screen starts with: the update tests the hover and the
    // back-to-title answer, the draw runs the states (open, run, leave, end). A screen with states
    // of its own replaces them.
    int Update();
    int Draw();

    // Ends a listed screen at once: owner and callback are cleared first, so nothing is woken.
    void Close();
    int IsRunning() const;
    int GetState() const { return m_State; }
    int GetHoveredRow() const { return m_Hover; }
    const ButtonLayout& GetRow(int row) const { return m_Rows[size_t(row)]; }

protected:
    // The common opening steps: 0 when the screen is already running; else the owner and callback
    // stored, the task started and the input and hover fields cleared. The screen then loads its
    // pictures and reads its table.
    int OpenScreen(CTask* owner, TaskCallback callback, TaskPriority priority);
    // The screen's table from the system archive into rows 1..rowLimit (all zero when it is
    // missing or refused).
    int ReadLayout(const char* name, int rowLimit, int keepExtra);

    // The opening frame: the screen composed into the first work surface, the picture on show
    // into the second, the cross-fade started and this task asleep until it ends (woken by wake,
    // as FadeToComposed); then running.
    void StartOpeningFade(TaskCallback wake = nullptr);
    // A cross-fade from the picture on show to what the screen drew into the first work surface,
    // with this task asleep until it ends (a page change, the opening); the callback wakes it
    // (CGameTask::OnWake unless the screen does more on waking).
    void FadeToComposed(TaskCallback wake = nullptr);
    // The same with a screen's own work surfaces and duration: composed holds the new picture,
    // snapshot takes the old one.
    void FadeToComposed(uint32_t ms, CDirectDrawSurface* composed, CDirectDrawSurface* snapshot,
                        TaskCallback wake = nullptr);
    // The leaving frame: from the game, the picture to return to is faded in; from the title
    // nothing is faded. Then the end state.
    void Leave();
    // The end frame: the screen's own saving, the task ended (the owner's callback runs) and the
    // pictures released.
    void Finish();

    // The last row under the mouse among rows 1..lastRow for which IsHoverable holds; none while
    // the yes/no box is open.
    void UpdateHover(int lastRow);
    // "mouse.ogg" once per change of the hovered row onto a button.
    void PlayHoverSound();
    void PlayClickSound();
    // A row in one of its four pictures from the parts sheet (or the sheet given), through the
    // sheet's alpha plane when it has one, else as a plain copy.
    void DrawRow(CDirectDrawSurface* target, int row, int look, CDirectDrawSurface* sheet = nullptr);
    // A row as hovered (pressed with the button down) when it is hovered or stands for the
    // current value; otherwise in its normal picture when drawNormal, else not at all.
    void DrawButton(CDirectDrawSurface* target, int row, int isCurrent, int drawNormal,
                    CDirectDrawSurface* sheet = nullptr);
    int TakeClick();

    // Back to the title: the box is asked and the story's request set; UpdateTitleRequest, called
    // by the update every frame, acts on the answer.
    void AskTitle();
    void UpdateTitleRequest();
    // 1 once the box asked by AskTitle has closed on yes; the request is cleared once the box has
    // closed, whatever the answer.
    int TakeTitleAnswer();
    int IsOpenedFromGame() const;
    CGameMain* Game() const;

    // The screen's own parts: its whole picture, what a click does (row 0: no button), its last
    // button row for the hover test, its own update after the common one.
    virtual void Compose(CDirectDrawSurface* target) = 0;
    virtual void OnClick(int row) {}
    virtual int LastButtonRow() const { return int(m_Rows.size()) - 1; }
    virtual void UpdateScreen() {}
    // The picture a screen opened from the game returns to.
    virtual void ComposeReturn(CDirectDrawSurface* target);
    virtual int IsHoverable(int row) const { return 1; }
    // The right button (and Esc where the screen takes it): leave.
    virtual void OnBack() { m_State = SCREEN_LEAVE; }
    virtual int TakesEscape() const { return 0; }
    virtual int SwallowsRightDown() const { return 0; }
    // The leaving frame's own step, before the fade back.
    virtual void OnLeave() {}
    // The right-button release that went back is claimed: no later listener sees it.
    virtual int ClaimsRightUp() const { return 0; }
    // The opening puts the story's windows and system buttons to sleep (the galleries do not).
    virtual int SuspendsUi() const { return 1; }
    virtual void OnEnd() {}
    virtual void ReleasePictures();

    // 1 from the opening until the end or Close, asleep during fades included.
    int m_bActive = 0;
    int m_bClick = 0;
    int m_bButtonDown = 0;
    int m_State = SCREEN_OPEN;
    int m_Hover = 0;
    int m_PrevHover = 0;
    std::vector<ButtonLayout> m_Rows;
    CDirectDrawSurface m_Background;
    CDirectDrawSurface m_Parts;
};
