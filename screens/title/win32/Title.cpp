/*
 * Runs the title as a chain of states: the intro pictures and voices, then the menu. TitleUpdate
 * handles one state per call, starting a fade, a wait or a sound and naming the state that
 * follows. WndProc mostly just records clicks, back requests and mouse moves as flags, which the
 * next update uses up in Menu; the arrow keys alone change the selection directly. Compose paints
 * the same menu for the fades and for TitleDraw, so a fade ends on the picture that is then drawn
 * live.
 */
#include "screens/title/win32/Title.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/script/core/NumList.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/title/win32/TitleOpeners.h"
#include "screens/wait/win32/TimeWait.h"

namespace {

constexpr int kWidth = CGameMain::kStageWidth;
constexpr int kHeight = CGameMain::kStageHeight;
constexpr int kVoiceBase = 4;  // character n speaks on system channel 4 + n
constexpr int kMusicFadeMs = 1000;

CGameApp* App() { return GetGameApp(); }

// A picture of the character: "<stem>_bg.bmp" for character 0, else "<stem>_<n>.bmp".
void PictureName(char* out, size_t size, const char* stem, int character) {
    if (character <= 0)
        std::snprintf(out, size, "%s_bg.bmp", stem);
    else
        std::snprintf(out, size, "%s_%d.bmp", stem, character);
}

}  // namespace

CTitle::CTitle() {
    SetName("CTitle");
    CTask::SetCallback(TASK_PHASE_UPDATE, &CTitle::TitleUpdate);
    CTask::SetCallback(TASK_PHASE_DRAW, &CTitle::TitleDraw);
}

CTitle::~CTitle() {
    // The callbacks are members of this class, so they are replaced before the base destructors
    // run and this part of the object is gone.
    CTask::SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int32_t CTitle::GetValue(const char* name) const { return App()->GetNumList()->GetValue(name); }

void CTitle::SetValue(const char* name, int32_t value) {
    App()->GetNumList()->SetValue(name, value, 1);
}

// Only the value 1 counts as cleared; any other value leaves the special entry out of the main
// menu.
int CTitle::IsCleared() const { return GetValue("g_clear") == 1; }

void CTitle::Detach() {
    CTimedTask* timed[] = {App()->GetUpdateCross(), App()->GetTimeWait()};
    for (CTimedTask* t : timed) {
        // The fade and the wait are shared through the app, so they are cut loose only if this
        // title owns them; another task's completion stays in place.
        if (t->GetOwner() != this) continue;
        t->SetOwner(nullptr);
        t->SetCallback(nullptr);
    }
}

void CTitle::Start(int type) {
    // Type 1 returns to the main menu, type 2 to the special menu, and other values play the
    // intro. Detaching first keeps a fade or wait from an earlier run from calling back into the
    // new one.
    Detach();
    CGameTask::Start(TASK_PRI_SCENE);
    m_bButtonDown = m_bClick = m_bBack = 0;
    m_Selection = m_PrevSelection = TITLE_NONE;
    // Makes the first pass through Menu test the hover, so an entry already under a resting mouse
    // is selected.
    m_bMouseMoved = 1;
    // The layout follows the clear flag just as TitleMenu's rows do: quit is row 4 before clearing
    // and row 5 after.
    ReadLayout(IsCleared() ? "system4-2.lib" : "system4.lib", kRows, 1);
    m_Screen.CreateSurface(kWidth, kHeight, CDirectDrawSurface::kCapsSystemMemory);
    m_Snapshot.CreateSurface(kWidth, kHeight, CDirectDrawSurface::kCapsSystemMemory);
    m_Screen.ZeroRect(0, 0, kWidth, kHeight);
    if (type == 2) {
        SetMenuMode(TITLE_MENU_SPECIAL);
        m_TitleState = TITLE_RETURN;
        return;
    }
    LoadMenuPictures(TITLE_MENU_MAIN);
    m_MenuMode = TITLE_MENU_MAIN;
    m_TitleState = TITLE_BRAND;
    if (type == 1) {
        // The intro loads this background later, in its own states; a return skips them, so it is
        // loaded here.
        LoadBackground(m_MenuMode);
        m_TitleState = TITLE_RETURN;
    }
}

void CTitle::SetMenuMode(int menuMode) {
    // Swaps the pictures without a fade or a change of state, so a switch made from Menu shows at
    // the next TitleDraw.
    m_MenuMode = menuMode;
    LoadBackground(menuMode);
    LoadMenuPictures(menuMode);
}

void CTitle::LoadBackground(int menuMode) {
    char name[32];
    PictureName(name, sizeof name, menuMode == TITLE_MENU_SPECIAL ? "specal" : "title",
                m_Character);
    App()->LoadImage(name, &m_Background);
}

void CTitle::LoadMenuPictures(int menuMode) {
    const bool special = menuMode == TITLE_MENU_SPECIAL;
    App()->LoadImage(special ? "specal_parts.bmp" : "title_parts.bmp", &m_Parts);
    App()->LoadImage(special ? "specal_rogo.bmp" : "title_rogo.bmp", &m_Logo);
}

void CTitle::PlayTitleBgm() {
    // Music that is already playing goes on instead of starting over.
    if (!Game()->IsSystemSoundPlaying(kBgmChannel))
        Game()->PlaySystemSound(kBgmChannel, kTitleBgm, 1);
}

void CTitle::ShowWithFade(const char* picture) {
    // The intro pictures share m_Background with the menu, so the states that show the menu load
    // its own background again first.
    App()->LoadImage(picture, &m_Background);
    FadeIn(0);
}

void CTitle::FadeIn(int withMenu) {
    // The goal of the fade is painted off screen into m_Screen: the whole menu, or the background
    // alone.
    if (withMenu)
        Compose(&m_Screen);
    else
        m_Screen.BitBlt(0, 0, kWidth, kHeight, &m_Background, 0, 0, 0);
    FadeToComposed(kFadeMs, &m_Screen, &m_Snapshot);
}

void CTitle::Wait(uint32_t ms) {
    App()->GetTimeWait()->Start(ms, this, Completion(&CGameTask::OnWake));
    Sleep(1);
}

int CTitle::IntroClicked() const {
    // A click may fall in a fade, a wait or a movie, and each keeps its own flag; one of them is
    // enough.
    return App()->GetUpdateCross()->m_bClicked || App()->GetTimeWait()->m_bClicked ||
           App()->GetMovie()->IsSkipped();
}

int CTitle::TitleUpdate() {
    // Tested ahead of the switch, so the same update already runs TITLE_SKIPPED, which brings in
    // background and menu with one fade instead of two. The states are compared by number, so
    // their order matters.
    if (m_TitleState >= TITLE_SHOW_MENU && m_TitleState <= 8 && IntroClicked()) {
        m_TitleState = TITLE_SKIPPED;
        if (Game()->IsSystemSoundPlaying(kHoverChannel)) Game()->StopSystemSound(kHoverChannel);
    }
    char voice[32];
    switch (m_TitleState) {
    case TITLE_BRAND:
        // Gives 1 to 4. Character 3 speaks brand_v3.ogg on channel 7, and the same number later
        // picks the title background and the greeting.
        m_Character = std::rand() % 4 + 1;
        ShowWithFade("brandrogo.bmp");
        m_TitleState = TITLE_BRAND_VOICE;
        break;
    case TITLE_BRAND_VOICE:
        std::snprintf(voice, sizeof voice, "brand_v%d.ogg", m_Character);
        Game()->PlaySystemSound(kVoiceBase + m_Character, voice, 0);
        Wait(kBrandPauseMs);
        m_TitleState = TITLE_WARNING;
        break;
    case TITLE_WARNING:
        ShowWithFade("warning.bmp");
        m_TitleState = TITLE_WARNING_WAIT;
        break;
    case TITLE_WARNING_WAIT:
        Wait(kWarningMs);
        m_TitleState = TITLE_SHOW_MENU;
        break;
    case TITLE_SHOW_MENU:
        LoadBackground(TITLE_MENU_MAIN);
        FadeIn(0);
        m_TitleState = TITLE_SHOW_BUTTONS;
        break;
    case TITLE_SHOW_BUTTONS:
        // The background is already up from the state before; this second fade adds the logo and
        // the entries.
        FadeIn(1);
        m_TitleState = TITLE_GREET;
        break;
    case TITLE_SKIPPED:
        LoadBackground(TITLE_MENU_MAIN);
        FadeIn(1);
        m_TitleState = TITLE_GREET;
        break;
    case TITLE_RETURN:
        LoadBackground(m_MenuMode);
        FadeIn(1);
        // Goes straight to the menu, past TITLE_GREET, so a return neither greets again nor starts
        // the music.
        m_TitleState = TITLE_MENU;
        break;
    case TITLE_GREET:
        PlayTitleBgm();
        std::snprintf(voice, sizeof voice, "title_v%d.ogg", m_Character);
        Game()->PlaySystemSound(kVoiceBase + m_Character, voice, 0);
        m_TitleState = TITLE_MENU;
        break;
    case TITLE_MENU:
        Menu();
        break;
    case TITLE_BACK_FROM_LOAD: {
        char save[MAX_PATH];
        // A pending save starts the story from it; without one the load screen was left with no
        // choice made, and the title fades back in.
        if (TitleOpeners::TakePendingLoad(save, sizeof save)) {
            StopTitleSounds();
            Game()->SetReturnMode(RETURN_STORY);
            Game()->StartStory(CGameMain::kMainScript, save);
            End();
        } else {
            m_TitleState = TITLE_RETURN;
        }
        break;
    }
    default:
        break;
    }
    // Cleared in every state, so a click made during the intro is not kept and run once the menu
    // appears.
    m_bClick = m_bBack = 0;
    return 0;
}

void CTitle::Menu() {
    // A click while the yes/no box is up answers the box, not the menu.
    if (m_bClick && m_Selection >= TITLE_NEW_STORY && m_Selection <= TITLE_BACK &&
        !Game()->IsYesNoOpen()) {
        PlayClickSound();
        Run(m_Selection);
    }
    if (m_bBack && m_MenuMode == TITLE_MENU_SPECIAL) SetMenuMode(TITLE_MENU_MAIN);
    // Run may have moved to another state; the hover test is then left out and the mouse flag
    // stays set for later.
    if (m_bMouseMoved && m_TitleState == TITLE_MENU) Hover();
}

void CTitle::Hover() {
    // Starts from nothing, so moving off the entries deselects them. A selection made with the
    // arrow keys lasts until the mouse moves.
    m_Selection = TITLE_NONE;
    m_bMouseMoved = 0;
    if (Game()->IsYesNoOpen()) return;
    int x = 0, y = 0;
    App()->GetMouse()->GetPos(&x, &y);
    TitleEntry entries[TitleMenu::kMaxEntries];
    const int n = TitleMenu::HoverOrder(m_MenuMode, IsCleared(), entries);
    // Runs through to the end without stopping at a hit, since a later entry in HoverOrder takes
    // precedence. Parts with no width or height cannot be hit.
    for (int i = 0; i < n; ++i) {
        const ButtonPart& p = GetRow(entries[i].row).parts[BUTTON_NORMAL];
        if (p.w > 0 && p.h > 0 && App()->IsPointInRect(x, y, p.dx, p.dy, p.w, p.h))
            m_Selection = entries[i].action;
    }
}

void CTitle::StopTitleSounds() {
    // Covers channels 5 to 9; the voices of characters 1 to 4 lie on 5 to 8.
    for (int channel = kVoiceBase + 1; channel <= kVoiceBase + 5; ++channel)
        Game()->StopSystemSound(channel);
    Game()->StopSystemSound(0, kMusicFadeMs);
    Game()->StopSystemSound(kBgmChannel, kMusicFadeMs);
}

void CTitle::Run(int action) {
    switch (action) {
    case TITLE_NEW_STORY:
        StopTitleSounds();
        Game()->SetReturnMode(RETURN_STORY);
        Game()->StartStory(CGameMain::kMainScript, nullptr);
        End();
        break;
    case TITLE_LOAD:
        // The title ends only if the screen really opened; otherwise the menu carries on
        // unchanged. The state set here is the one the next TitleUpdate goes on from, where the
        // pending save is looked for.
        if (TitleOpeners::OpenLoad(this)) {
            End();
            m_TitleState = TITLE_BACK_FROM_LOAD;
        }
        break;
    case TITLE_CONFIG:
        if (TitleOpeners::OpenConfig(this)) {
            End();
            m_TitleState = TITLE_RETURN;
        }
        break;
    case TITLE_SPECIAL:
        SetMenuMode(TITLE_MENU_SPECIAL);
        break;
    case TITLE_QUIT:
        // Only asks for the close; the title itself goes on running in its present state.
        App()->SetCloseRequest(1);
        break;
    case TITLE_PICTURES:
    case TITLE_SCENES:
    case TITLE_MUSIC: {
        const int opened = action == TITLE_PICTURES ? TitleOpeners::OpenPictures()
                           : action == TITLE_SCENES ? TitleOpeners::OpenScenes()
                                                    : TitleOpeners::OpenMusicRoom();
        if (opened) {
            End();
            m_TitleState = TITLE_RETURN;
        }
        break;
    }
    case TITLE_BACK:
        SetMenuMode(TITLE_MENU_MAIN);
        break;
    default:
        break;
    }
}

void CTitle::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, kWidth, kHeight, &m_Background, 0, 0, 0);
    const bool special = m_MenuMode == TITLE_MENU_SPECIAL;
    const bool cleared = IsCleared();
    if (special) {
        target->BitBlt(296, 271, 208, 37, &m_Logo, 0, 0, 2);
        target->BitBlt(223, 270, 48, 200, &m_Parts, 0, 0, 2);
    } else {
        target->BitBlt(136, 439, 520, 161, &m_Logo, 0, 0, 2);
        // Without the fifth entry the strip is cut 40 pixels shorter.
        target->BitBlt(223, 270, 48, cleared ? 200 : 160, &m_Parts, 0, 0, 2);
    }
    TitleEntry entries[TitleMenu::kMaxEntries];
    const int n = TitleMenu::Shown(m_MenuMode, cleared, entries);
    for (int i = 0; i < n; ++i) {
        // The pressed look needs both the selection and a button held down, so holding the mouse
        // beside the entries changes nothing.
        const int look = entries[i].action != m_Selection ? BUTTON_NORMAL
                         : m_bButtonDown                  ? BUTTON_PRESSED
                                                          : BUTTON_HOVER;
        DrawRow(target, entries[i].row, look);
    }
}

int CTitle::TitleDraw() {
    // Every other state shows its picture through a fade; drawing it here as well would show a
    // title started in the middle of a frame before its fade begins.
    if (m_TitleState != TITLE_MENU) return 0;
    CDirectDrawSurface* back = App()->GetDraw()->GetBackBuffer();
    Compose(back);
    back->AddDirtyRect(0, 0, kWidth, kHeight);
    // Sounds once per change, not once per frame, for mouse and arrow keys alike. Leaving all
    // entries is silent but remembered, so coming back to the same entry sounds again.
    if (m_Selection != m_PrevSelection) {
        m_PrevSelection = m_Selection;
        if (m_Selection != TITLE_NONE) Game()->PlaySystemSound(kHoverChannel, "mouse.ogg", 0);
    }
    return 0;
}

LRESULT CTitle::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int boxOpen = Game()->IsYesNoOpen();
    const int cleared = IsCleared();
    switch (message) {
    case WM_KEYDOWN:
        if (boxOpen) break;
        if (wParam == VK_RETURN) m_bButtonDown = 1;
        if (wParam == VK_UP) m_Selection = TitleMenu::Up(m_MenuMode, cleared, m_Selection);
        if (wParam == VK_DOWN) m_Selection = TitleMenu::Down(m_MenuMode, cleared, m_Selection);
        break;
    case WM_KEYUP:
        if (wParam == VK_RETURN) {
            // Return acts on release, like the mouse button. This is set even while the box is
            // open; Menu then ignores it and the update clears it.
            m_bClick = 1;
            m_bButtonDown = 0;
        }
        if (wParam == VK_ESCAPE && !boxOpen) m_bBack = 1;
        break;
    case WM_MOUSEMOVE:
        m_bMouseMoved = 1;
        break;
    case WM_LBUTTONDOWN:
        m_bButtonDown = 1;
        break;
    case WM_LBUTTONUP:
        m_bClick = 1;
        m_bButtonDown = 0;
        break;
    case WM_RBUTTONUP:
        m_bBack = 1;
        break;
    default:
        break;
    }
    // Every message goes on to the base class, including those handled above.
    return CGameTask::WndProc(window, message, wParam, lParam);
}
