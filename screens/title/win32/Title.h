#pragma once
// The title: on the first start the brand logo with its voice and the warning, then the title
// picture and menu with the title music and a title line; the menu starts a new story, opens the
// load and configuration screens and the special menu with the galleries, or asks to quit. Its
// states run in the update; it waits for its fades and pauses asleep, woken by the cross-fade or
// the timed wait. Which of the four characters greets the player is thrown once per run.
#include "screens/pattern/win32/ScreenTask.h"
#include "screens/title/core/TitleMenu.h"

enum TitleState {
    TITLE_SHOW_MENU = 2,      // the title picture fades in
    TITLE_SHOW_BUTTONS = 3,   // then the menu over it
    TITLE_BRAND = 4,
    TITLE_BRAND_VOICE = 5,
    TITLE_WARNING = 6,
    TITLE_WARNING_WAIT = 7,
    TITLE_SKIPPED = 9,        // the intro was clicked away: picture and menu in one fade
    TITLE_RETURN = 10,        // coming back: the current menu in one fade
    TITLE_GREET = 11,         // music and the title line
    TITLE_MENU = 12,
    TITLE_BACK_FROM_LOAD = 15,
};

class CTitle : public CScreenTask {
public:
    static constexpr const char* kTitleBgm = "BGM_001.ogg";
    static constexpr uint32_t kBrandPauseMs = 2000;
    static constexpr uint32_t kWarningMs = 10000;
    static constexpr int kRows = 9;
    static constexpr int kBgmChannel = 1;

    CTitle();
    ~CTitle() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 the full intro (once at program start), 1 the title menu at once (leaving the story),
    // 2 the special menu at once (a gallery closing).
    void Start(int type);
    void PlayTitleBgm();
    int IsCleared() const;
    int32_t GetValue(const char* name) const;
    void SetValue(const char* name, int32_t value);

    int TitleUpdate();
    int TitleDraw();

    int GetTitleState() const { return m_TitleState; }
    int GetMenuMode() const { return m_MenuMode; }
    int GetSelection() const { return m_Selection; }
    int GetCharacter() const { return m_Character; }
    // The character thrown at the first start; tests fix it (1-4).
    void SetCharacter(int n) { m_Character = n; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void ReleasePictures() override {}

private:
    void Menu();
    void Hover();
    void Run(int action);
    // The menu shown (main or special) with its background and pictures.
    void SetMenuMode(int menuMode);
    void LoadMenuPictures(int menuMode);
    void LoadBackground(int menuMode);
    // The background into the screen picture (with the menu when withMenu), faded in from what is
    // on show, the title asleep until the fade ends.
    void FadeIn(int withMenu);
    void ShowWithFade(const char* picture);
    void Wait(uint32_t ms);
    int IntroClicked() const;
    void StopTitleSounds();
    // Any fade or wait still bound to the title lets go of it, so a restart has one life.
    void Detach();

    int m_MenuMode = TITLE_MENU_MAIN;
    // The press and click flags are the pattern's button-down and click flags (left button or
    // Enter); the back flag is Esc or the right button.
    int m_bBack = 0;
    int m_TitleState = TITLE_BRAND;
    int m_Selection = TITLE_NONE;
    int m_PrevSelection = TITLE_NONE;
    CDirectDrawSurface m_Screen;
    CDirectDrawSurface m_Snapshot;
    CDirectDrawSurface m_Logo;
    int m_bMouseMoved = 0;
    int m_Character = -1;
};
