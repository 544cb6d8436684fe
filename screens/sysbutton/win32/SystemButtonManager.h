#pragma once
// The small on-screen buttons of the story (skip, auto, backlog, save, load, ...): drawn over the
// story and the message windows, each click turned into an input action of the game. Which
// buttons exist and what they send come from the definition table; the manager also draws the
// menu bar when it is open.
#include <memory>
#include <vector>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameTask.h"
#include "screens/sysbutton/core/SystemButtonDefs.h"

class CSystemButtonManager : public CGameTask {
public:
    static constexpr int kTextSize = 260;
    // Button 20 is drawn only in its hover overlay.
    static constexpr int kOverlayOnlyButton = 20;
    // The press state: idle, released this frame, held, pressed this frame.
    enum PressState { kIdle = 0, kHeld = 1, kReleased = 2, kPressed = 3 };

    CSystemButtonManager();
    ~CSystemButtonManager() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The unscrambled definitions: 1, or 0 (and no buttons) without text or end markers.
    int Parse(const char* text, uint32_t length);
    void ReleaseDefs();
    void Start(CDirectDrawSurface* target);
    // Ends the task and releases the definitions and pictures.
    void Stop();

    int SetGroupVisible(int n, int value) { return m_Defs.SetGroupVisible(n, value); }
    int IsGroupVisible(int n) const { return m_Defs.IsGroupVisible(n); }
    // -1 while the menu bar is open.
    int HitTest(int x, int y) const;
    // -1 while the yes/no box is up.
    int HitTestMouse() const;
    void SetTexts(const char* first, const char* second);
    void GetPosition(int button, int state, int* x, int* y) const {
        m_Defs.GetPosition(button, state, x, y);
    }
    // Every button, then the menu bar.
    void Draw(CDirectDrawSurface* surface);

    void SetSkipLamp(int on) { m_SkipLamp = on; }
    void SetAutoLamp(int on) { m_AutoLamp = on; }
    int GetSkipLamp() const { return m_SkipLamp; }
    int GetAutoLamp() const { return m_AutoLamp; }
    void ToggleHide() { m_Hide = m_Hide ? 0 : 1; }
    int IsHidden() const { return m_Hide; }
    const CSystemButtonDefs& GetDefs() const { return m_Defs; }
    // The state each button was drawn in by the last Draw (-1: not drawn).
    int GetDrawnState(int button) const;

    int Update();
    int DrawTask();

private:
    int ChooseState(int b, int hover);
    int IsHiddenByOption(int b, int hover) const;

    CSystemButtonDefs m_Defs;
    std::vector<std::unique_ptr<CDirectDrawSurface>> m_Pictures;
    std::vector<int> m_DrawnState;
    char m_Pending[SystemButtonDef::kCommandSize] = {};
    CDirectDrawSurface* m_pTarget = nullptr;
    int m_Pressed = -1;
    int m_PressState = kIdle;
    int m_DragX = 0;
    int m_DragY = 0;
    int m_LastHover = -1;
    int m_SkipLamp = 0;
    int m_AutoLamp = 0;
    int m_Hide = 0;
    char m_Texts[2][kTextSize] = {};
};
