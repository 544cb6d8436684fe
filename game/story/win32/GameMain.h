#pragma once
// The in-game state object: the one task that runs the story. Its update steps the current script
// and acts on the player's requests; its draw composes the stage. It owns everything a save file
// captures and everything of the frame that belongs to the story. Its records live in their own
// small structs; its operations are spread over sources by concern (update, input, draw,
// play-through, script, settings, screens) and the script commands live in game/commands.
#include <cstdint>

#include "game/app/win32/GameTask.h"
#include "game/saves/core/SystemData.h"
#include "game/story/core/MessageWindowState.h"
#include "game/story/core/MovieState.h"
#include "game/story/core/ReturnMode.h"
#include "game/story/core/StoryInput.h"
#include "game/story/core/StoryScript.h"
#include "game/story/core/StoryTiming.h"
#include "game/story/core/SystemSettings.h"
#include "game/story/win32/StageSurfaces.h"
#include "presentation/motion/win32/MoveManager.h"

class CDirectDrawSurface;
class CNumList;

// The story's own flags besides the input and the waits.
struct StoryFlags {
    int32_t clickWait = 0;
    int32_t movieWait = 0;
    int32_t redraw = 0;             // the scene cache must be refreshed
    int32_t systemIcon = 0;         // system-button group 0 is shown
    int32_t scriptSave = 0;         // a save screen opened by the script runs
    int32_t resumeSkipAfterChoice = 0;
    int32_t bgmLowered = 0;
    int32_t voicedPage = 0;         // the page was ended with a voice playing
    int32_t wakeUi = 0;
    int32_t choiceRunning = 0;
    int32_t maskRunning = 0;
    int32_t letterBoxOn = 0;
    int32_t letterBoxLevel = 0;
};

class CGameMain : public CGameTask {
public:
    static constexpr const char* kMainScript = "main.txt";
    static constexpr const char* kSystemDataFile = "option.dat";
    static constexpr const char* kChoiceSaveFile = "save_sel.sav";
    static constexpr const char* kSpecialSaveFile = "special.sav";
    static constexpr int kStageWidth = 800;
    static constexpr int kStageHeight = 600;

    CGameMain();
    ~CGameMain() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- Task (GameMainUpdate.cpp, GameMainDraw.cpp) ---
    int Update();
    int Draw();
    // The completion callback of every sub-screen and story fade.
    int OnSubScreenClosed();
    void SuspendUi(int flag);
    void CloseStory();

    // --- Play-through (GameMainStory.cpp) ---
    void StartStory(const char* script, const char* save);
    void ResetStory(const char* script);
    void LeaveStory();
    void ReleaseStory();
    void StopStorySounds();
    void SetReturnMode(int mode);
    int GetReturnMode() const { return m_ReturnMode; }
    void RunSideScript(const char* script);
    void FadeToScene(int fromBackBuffer);
    void StartDemo(const char* file, const char* label);
    void EndDemo();
    int IsDemoRunning() const { return m_Demo.active; }
    // "TitleReturn": back to the saved story in side-script mode, else leaving the story.
    void TitleReturn();

    // --- Sub-screens (GameMainScreens.cpp); 1 when the screen opened ---
    int OpenSaveScreen();
    int OpenLoadScreen();
    int OpenBacklog();
    int OpenConfig();
    int OpenFlowChart();
    int OpenAffection();
    int OpenMenuBar();
    int RunTarot();
    void AskTitleReturn();
    void RequestQuickSave();

    // --- Input (GameMainInput.cpp) ---
    void OnDecide(int pressed);
    void OnCancel(int pressed);
    void OnRightClick();
    int IsYesNoOpen() const;
    void ShowArrowCursor();
    void UpdateCursor();
    int IsWithinTenSeconds() const;

    // --- Script (GameMainScript.cpp) ---
    int ReadScript(const char* name);
    int JumpToLabel(const char* label);
    int JumpToScript(const char* first, const char* second);
    void StepScript();
    int RunCommand(const char* tag);
    // The numeric-argument rule: a numeric variable's value, else the text's integer value.
    int32_t GetNumArg(const char* text) const;

    // --- Windows (GameMainWindows.cpp) ---
    MessageWindowState* GetWindowState(int n) { return m_Windows.Get(n); }
    void ApplyWindowFont(const MessageWindowState* window);
    void ApplyWindowArea(int n);
    void ResetWindowFields(MessageWindowState* window);
    void ResetAllWindowFields();
    void SetWindowsHidden(int flag) { m_Windows.hidden = flag; }
    void ToggleWindows() { SetWindowsHidden(!m_Windows.hidden); }
    void RefreshButtonTexts();

    // --- Skip, auto and waits (GameMainTiming.cpp) ---
    void SetSkipMode(int on);
    void StopSkip() { SetSkipMode(0); }
    void SetAutoMode(int on);
    void StopAuto() { SetAutoMode(0); }
    void AdvancePage();
    void SetTimedWait(int32_t ms);
    int IsTimedWaitRunning();
    // A movie holds the script: the movie wait is set and the movie does not loop.
    int IsWaitingForMovie() const;
    int IsSkipMode() const { return m_Settings[SystemSettings::kSkipMode]; }
    int IsAutoMode() const { return m_Settings[SystemSettings::kAutoMode]; }
    int IsSkipAllEnabled() const { return m_Settings[SystemSettings::kSkipUnread]; }
    int IsInstantMode() const { return ::IsInstantMode(m_Settings) ? 1 : 0; }
    int IsChoiceRunning() const { return m_Flags.choiceRunning; }
    int IsExStory() const;

    // --- System data and settings (GameMainSettings.cpp) ---
    static void SetDefaultSettings(SystemSettings* settings) { settings->SetDefaults(); }
    int WriteSystemData(const char* name);
    int ReadSystemData(const char* name);
    void LoadSettings();
    int IsCgSeen(const char* name) const;
    void SetLastSaveSlot(int page, int slot);
    SystemSettings* GetSettings() { return &m_Settings; }

    // --- Drawing (GameMainDraw.cpp) ---
    void DrawScene(CDirectDrawSurface* target, int moviesEnabled, int movieHighlight);
    void DrawGameScreen(CDirectDrawSurface* target, int withWindows, int moviesEnabled);
    void DrawGameScreenPlain(CDirectDrawSurface* target, int withWindows, int moviesEnabled);
    void DrawSceneLayers(CDirectDrawSurface* target);
    CDirectDrawSurface* GetStageSurface(int n) {
        return n >= 0 && n < StageSurfaces::kStageCount ? &m_Surfaces.stage[n] : nullptr;
    }

    int IsListed() const;
    CNumList* Vars() const;

    // --- The records ---
    DemoReturn m_Demo = {};
    CgSeenBits m_CgSeen = {};
    StageSurfaces m_Surfaces;
    StoryInput m_Input;
    ConfirmRequests m_Confirm;
    StoryFlags m_Flags;
    StoryScript m_Script;
    StoryWindows m_Windows;
    TimedWait m_TimedWait;
    MovieState m_MovieState = {};
    SystemSettings m_Settings = {};
    CMoveManager m_Move;
    int32_t m_ReturnMode = RETURN_STORY;

private:
    int OpenSettingsLikeScreen();
    void LoadIconList();
    void DrawImageSlots(CDirectDrawSurface* target);
    void SetSceneVariables(const SceneVariables& v);
};
