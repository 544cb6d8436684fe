#pragma once
// The in-game state object: the one task that runs the story. Its update steps the current script
// and acts on the player's requests; its draw composes the stage. It owns everything a save file
// captures and everything of the frame that belongs to the story. Its records live in their own
// small structs; its operations are spread over sources by concern (update, input, draw,
// play-through, script, settings, screens) and the script commands live in game/commands.
#include <cstddef>
#include <cstdint>

#include "game/app/win32/GameTask.h"
#include "game/saves/core/SaveFile.h"
#include "game/saves/core/SystemData.h"
#include "game/story/core/Backlog.h"
#include "game/story/core/ChoiceBlock.h"
#include "game/story/core/MaskBlock.h"
#include "game/story/core/TarotSlots.h"
#include "game/story/core/ZapPanel.h"
#include "game/stage/core/StageSlots.h"
#include "game/sound/core/ChannelRecord.h"
#include "game/sound/core/StoryVolumes.h"
#include "game/sound/win32/SoundProcess.h"
#include "game/story/core/MessageWindowState.h"
#include "game/story/core/MovieState.h"
#include "game/story/core/ReturnMode.h"
#include "game/story/core/StoryInput.h"
#include "game/story/core/StoryScript.h"
#include "game/story/core/StoryTiming.h"
#include "game/story/core/SystemSettings.h"
#include "game/story/core/WeatherState.h"
#include "game/story/core/HighlightTable.h"
#include "game/story/win32/StageSurfaces.h"
#include "game/story/win32/TransitionPictures.h"
#include "presentation/motion/win32/MoveManager.h"

class CDirectDrawSurface;
class CNumList;

// A message window's frame picture and the surface its page's glyphs are rendered into.
struct WindowSurfaces {
    CDirectDrawSurface* frame;
    CDirectDrawSurface* glyphs;
};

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
    int32_t letterBoxOn = 0;
    int32_t letterBoxLevel = 0;
};

// The story's sound: twenty script channels with their records, and twenty system channels for
// clicks, dialogs, title voices and backlog voice replay.
struct StorySound {
    static constexpr int kChannels = StoryVolumes::kChannels;
    using Records = ChannelRecord[kChannels];
    int32_t scriptCount = 0;  // bounds every loop over the script channels
    Records record = {};
    CSoundProcess script[kChannels];
    CSoundProcess system[kChannels];
};

class CGameMain : public CGameTask {
public:
    static constexpr const char* kMainScript = "main.txt";
    static constexpr const char* kSystemDataFile = "option.dat";
    static constexpr const char* kChoiceSaveFile = "save_sel.sav";
    static constexpr const char* kSpecialSaveFile = "special.sav";
    static constexpr const char* kSysFolder = "sys";
    static constexpr const char* kSaveFolder = "save";
    static constexpr int kStageWidth = 800;
    static constexpr int kStageHeight = 600;
    // The cross-fade of the story's start and of the game screen's return.
    static constexpr uint32_t kStoryFadeMs = 1000;

    CGameMain();
    ~CGameMain() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- Task (GameMainUpdate.cpp, GameMainDraw.cpp) ---
    int Update();
    int Draw();
    // A click on the menu bar: "ok.ogg", then the item's command.
    void RunMenuBarItem(int item);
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
    // 1 started; 0 and the story unchanged when "special.sav" could not be written.
    int RunSideScript(const char* script);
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
    // The mouse in game pixels.
    void GetMousePos(int* x, int* y) const;

    // --- Script (GameMainScript.cpp) ---
    int ReadScript(const char* name);
    int JumpToLabel(const char* label);
    int JumpToScript(const char* first, const char* second);
    void StepScript();
    int RunCommand(const char* tag);
    // The numeric-argument rule: a numeric variable's value, else the text's integer value.
    int32_t GetNumArg(const char* text) const;

    // --- Windows (GameMainWindows.cpp) ---
    static constexpr const char* kWindowFrame = "adv_win.bmp";
    // The face the backlog's pages are laid out and drawn in.
    static constexpr const char* kMessageFace = "ＭＳ ゴシック";
    // The click-wait icon: five 40 x 40 frames side by side, shown where the waiting page ends.
    static constexpr const char* kClickWaitIcon = "adv_wait.bmp";
    MessageWindowState* GetWindowState(int n) { return m_Windows.Get(n); }
    // Window n's surfaces (the current window's for -1); both null for any other n.
    WindowSurfaces GetWindowSurfaces(int n);
    void ApplyWindowFont(const MessageWindowState* window);
    void ApplyWindowArea(int n);
    void ResetWindowFields(MessageWindowState* window);
    void ResetAllWindowFields();
    // Ends window n's page: into the backlog when it holds text, cleared, the name plate cleared.
    void ClearWindow(int n);
    // The name is read up to its terminator or size bytes, whichever comes first: the step loop's
    // bracketed name is at most 35 bytes, a saved page's name field has 32.
    static constexpr size_t kPlateNameSize = 36;
    void RenderNamePlate(const char* name, size_t size = kPlateNameSize);
    void SetWindowsHidden(int flag);
    void ToggleWindows();
    // The window-hide action: skip and auto end first.
    void OnToggleWindows();
    void UpdateSystemButtonGroup(int hide);
    void ResetMessageFont(int vertical);
    // Windows 2, 1 and 0 with frame, text, name plate, click-wait icon and face; the result of
    // the last one.
    int DrawWindows(CDirectDrawSurface* target);
    int DrawWindow(CDirectDrawSurface* target, int n);
    void RefreshButtonTexts();

    // --- Backlog (GameMainBacklog.cpp) ---
    // A window's page (null with a marker: a separator line) becomes the newest entry.
    void AppendBacklog(const MessageWindowState* window, int marker);
    void SetBacklogVoice(int character, const char* name);
    int GetBacklogVoice(int character, char* buffer, int size) const;
    void ReplayVoices();
    BacklogStore* GetBacklog() { return &m_Backlog; }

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
    int IsChoiceRunning() const { return m_Choice.running; }
    int IsMaskSelectionRunning() const { return m_Mask.running; }
    int IsExStory() const;
    // Skip and auto may start: the task is listed, system-button group 0 is shown, and no choice
    // menu or mask selection runs.
    int MayRunOnItsOwn() const;

    // --- Highlight overlays (GameMainHighlights.cpp) ---
    static constexpr const char* kHighlightFile = "highlight.csv";
    void LoadHighlights(const char* file);
    int FindHighlight(const char* imageName, char* buffer, int size) const;
    void DrawHighlight(CDirectDrawSurface* target, const char* imageName, int slot);
    void DrawHighlights(CDirectDrawSurface* target);

    // --- System data and settings (GameMainSettings.cpp) ---
    static void SetDefaultSettings(SystemSettings* settings) { settings->SetDefaults(); }
    int WriteSystemData(const char* name);
    int ReadSystemData(const char* name);
    void LoadSettings();
    int IsCgSeen(const char* name) const;
    void SetLastSaveSlot(int page, int slot);
    SystemSettings* GetSettings() { return &m_Settings; }

    // --- Save files (GameMainSaves.cpp); names are file names inside the "save" folder ---
    // 1 saved; 0 outside ReturnMode 0 or when the file could not be written (the old file stays).
    int SaveGame(const char* name);
    // 1 loaded; 0 outside ReturnMode 0, for a missing file (silently) or a damaged one (after a
    // message box); on 0 the running story stays as it was.
    int LoadGame(const char* name);
    int QuickSave();
    int QuickLoad();
    // The slot operations of the save/load screen.
    int SaveFileExists(const char* name) const;
    int CanReadSaveFile(const char* name) const;
    void DeleteSaveFile(const char* name) const;
    // The file's thumbnail stretched into (x, y, w, h) of the surface, its alpha plane opaque over
    // (x, y, 120, 90); 0 when the file does not open or is too short.
    int DrawSaveThumbnail(const char* name, CDirectDrawSurface* surface, int x, int y, int w,
                          int h);
    // The slot's label, date, clock and summary; 0 (the label drawn) when the file does not open.
    int DrawSaveInfo(const char* name, CDirectDrawSurface* surface, int x, int y, int number);
    // The thumbnail, time and summary of a file; 0 when it does not open or is too short.
    int ReadSaveInfo(const char* name, SaveHeader* out) const;
    void GetSaveFilePath(const char* name, char* path, int size) const;
    // What a damaged save is refused with; tests replace the message box.
    static constexpr const char* kBadSaveMessage = "セーブデータが壊れているため読み込めません。";
    using BadSaveFn = void (*)(const char* name, SaveFault fault);
    static void SetBadSaveHandler(BadSaveFn fn);
    // The choice, mask and zap blocks of the branching code, and back.
    void CollectBranchBlocks(SavedBranchBlocks* blocks) const;
    void ApplyBranchBlocks(const SavedBranchBlocks& blocks);

    // --- Weather (GameMainWeather.cpp); kinds of WeatherState ---
    // The effect started from its group of the weather record, its pictures loaded.
    void StartWeather(int kind, int prefill);
    void StopWeather(int kind);
    // Every effect as the weather record says (after a load): started with its pictures, or stopped.
    void RestartWeather();
    void StopAllWeather();
    // The draw flag of the running effects (the save screen hides them).
    void ShowWeather(int flag);

    // --- Story sound and system sounds (GameMainSound.cpp) ---
    static constexpr int kNoFade = 0;
    static SoundKind GetChannelKind(int channel) { return StoryVolumes::KindOf(channel); }
    void ApplyVolumes();
    void InitChannels(int count);
    // Frees every voice channel but except.
    void StopVoices(int except = -1);
    int IsVoicePlaying();
    // The channel takes what its record says of loop, loop position, script level and pan (its
    // mute comes with the volumes).
    void ApplyChannelRecord(int channel);
    // A fade of 0 ms means none.
    int PlaySystemSound(int channel, const char* file, int loop, int fadeMs = kNoFade);
    int StopSystemSound(int channel, int fadeMs = kNoFade);
    int PauseSystemSound(int channel);
    int IsSystemSoundPlaying(int channel);
    CSoundProcess* GetSystemSound(int channel);
    CSoundProcess* GetScriptSound(int channel);
    ChannelRecord* GetChannelRecord(int channel);

    // --- Choice menu (GameMainChoices.cpp) ---
    static constexpr int kChoiceGlyph = 23;
    static constexpr const char* kChoiceParts = "choices_parts.bmp";
    static constexpr const char* kChoicePartsAlt = "h_choices_parts.bmp";
    // The choice row sheet of the window type.
    void LoadChoiceParts();
    int GetChoicePos(int row, int32_t* x, int32_t* y) const { return ChoiceBlock::RowPos(row, x, y); }
    void RenderChoices();
    int HitTestChoice() const;
    // Starts the menu of the active rows: 0 when there is none (the script goes on).
    int RunChoices();
    // The update's part while the menu runs: the mouse and the arrow keys pick the row (each
    // used once), a click takes it.
    void UpdateChoices();
    // A branch's jump: a label of the current script when the file is empty, else the file's.
    int JumpToTarget(const char* file, size_t fileSize, const char* label, size_t labelSize);
    // Marks the row seen and jumps; 0 and the menu still open when the jump fails.
    int TakeChoice(int row);
    int DrawChoices(CDirectDrawSurface* target);
    // A row of text glyph by glyph at (x, y), a double-byte character taking size pixels and a
    // single-byte one half; nothing is read past the text's end or size bytes.
    void DrawGlyphRow(CDirectDrawSurface* surface, const char* text, size_t size, int x, int y,
                      int glyph);
    static int GlyphRowWidth(const char* text, size_t size, int glyph);

    // --- Mask selection, zap panel, card slots (GameMainPanels.cpp) ---
    static constexpr const char* kZapSheet = "zap_parts.bmp";
    void SetMaskHitImage(const char* file);
    void SetMaskOver(int region, const char* file, int32_t x, int32_t y);
    void ClearMaskRegion(int region);
    void AddMaskRegion(int region, const char* first, const char* second, int red, int green,
                       int blue);
    MaskRegion* GetMaskRegion(int region) { return m_Mask.Region(region); }
    int HitTestMask(int x, int y) const;
    void UpdateMask();
    void DrawMaskHover(CDirectDrawSurface* target, int x, int y);
    void DrawMouseMaskHover(CDirectDrawSurface* target);
    void UpdateZapPanel();
    void DrawZapPanel(CDirectDrawSurface* target);
    void AddTarot(int index, const char* first, const char* second, const char* caption,
                  int32_t value);
    void ClearTarotSlot(int slot) { m_Tarot.Clear(slot); }
    TarotSlot* GetTarotSlot(int slot) { return m_Tarot.Get(slot); }
    // The card-pick screen's answer: jumps to the slot's target and records the card result.
    int SelectTarot(int slot);
    // Every branching record empty: no menu, selection, panel or card.
    void ResetBranching();

    // --- Drawing (GameMainDraw.cpp) ---
    void DrawScene(CDirectDrawSurface* target, int moviesEnabled, int movieHighlight);
    void DrawGameScreen(CDirectDrawSurface* target, int withWindows, int moviesEnabled);
    void DrawGameScreenPlain(CDirectDrawSurface* target, int withWindows, int moviesEnabled);
    void DrawSceneLayers(CDirectDrawSurface* target);
    CDirectDrawSurface* GetStageSurface(int n) {
        return n >= 0 && n < StageSurfaces::kStageCount ? &m_Surfaces.stage[n] : nullptr;
    }

    // --- Image and zoom slots, motions and the letter-box (GameMainStage.cpp) ---
    static constexpr int32_t kStoryImageSlots = 10;
    static constexpr int32_t kStoryZoomSlots = 5;
    // Every slot made anew: 1; 0 and the slots kept for a negative count or one that cannot be
    // allocated.
    int CreateImageSlots(int32_t n);
    int CreateZoomSlots(int32_t n);
    void DestroyImageSlots();
    void DestroyZoomSlots();
    void BuildDrawOrder();
    // 0 and nothing changed for a slot or position outside the created slots.
    int SetDrawPosition(int32_t slot, int32_t position);
    int PlaceStandingImage(int32_t slot, const char* keyword);
    ImageSlot* GetImageSlot(int32_t n) { return m_Stage.Image(n); }
    ZoomSlot* GetZoomSlot(int32_t n) { return m_Stage.Zoom(n); }
    int32_t GetImageSlotCount() const { return m_Stage.imageCount; }
    int32_t GetZoomSlotCount() const { return m_Stage.zoomCount; }
    void DrawImageSlots(CDirectDrawSurface* target);
    void DrawEyeBlinks(CDirectDrawSurface* target);
    void DrawZooms(CDirectDrawSurface* target);
    // One frame of a motion; 1 while it was active.
    int StepMove(SlotMotion* motion, int32_t* x, int32_t* y);
    int StepFade(SlotMotion* motion, int32_t* alpha);
    int StepRate(SlotMotion* motion, ImageSlot* slot);
    int StepShake(SlotMotion* motion, int32_t* x, int32_t* y);
    // One frame of every image slot's motions: how many things on the stage still move.
    int StepStage();
    void FinishMotions();
    void SetLetterBox(int on, int now);
    void DrawLetterBox(CDirectDrawSurface* target);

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
    BacklogStore m_Backlog = {};
    TimedWait m_TimedWait;
    WeatherState m_Weather = {};
    TransitionPictures m_Transition;
    MovieState m_MovieState = {};
    SystemSettings m_Settings = {};
    StorySound m_Sound;
    CMoveManager m_Move;
    StageSlots m_Stage;
    ChoiceBlock m_Choice = {};
    MaskBlock m_Mask = {};
    ZapBlock m_Zap = {};
    ZapPanelState m_ZapPanel;
    TarotSlots m_Tarot = {};
    int32_t m_ReturnMode = RETURN_STORY;
    CHighlightTable m_Highlights;

private:
    int SaveFileOpens(const char* name, const char* mode) const;
    void CollectSave(SaveFile* file);
    void ApplySave(const char* name, const SaveFile& file);
    void ApplySavedWindows(const SaveFile& file);
    void ApplySavedStage(const SaveFile& file);
    void ApplySavedSound(const SaveFile& file);
    void ApplySavedMovie(const SaveFile& file);
    void DrawThumbnail(SaveHeader* header);
    int OpenSettingsLikeScreen();
    int OpenSaveLoadScreen(int mode);
    void SetSceneVariables(const SceneVariables& v);
};
