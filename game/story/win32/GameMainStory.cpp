// A play-through: starting, resetting, leaving and releasing the story, demo runs and the side
// script. Components that are not part of the game yet (system buttons, screens, movies) are left
// out of these steps.
#include <cstdio>
#include <cstring>

#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "game/lists/core/SjisCut.h"
#include "game/saves/core/GlobalSnapshot.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "presentation/text/core/MessageText.h"
#include "presentation/windows/win32/DrawMessage.h"
#include "screens/config/win32/Config.h"
#include "screens/history/win32/History.h"
#include "screens/saveload/win32/SaveLoad.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "screens/tarot/win32/Tarot.h"
#include "screens/flow/win32/Flow.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeMovie.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"
#include "screens/lovestatus/win32/LoveStatus.h"

int CGameMain::OnSubScreenClosed() {
    Start(TASK_PRI_SCENE);
    m_Input.decide = CLICK_NONE;
    return 0;
}

void CGameMain::SuspendUi(int flag) {
    GetGameApp()->GetDrawMessage()->Sleep(flag == 1 ? 1 : 0);
    GetGameApp()->GetSystemButtons()->Sleep(flag == 1 ? 1 : 0);
    if (flag == 1) m_Flags.wakeUi = 1;
}

void CGameMain::CloseStory() {
    ReleaseStory();
    End();
}

void CGameMain::StartStory(const char* script, const char* save) {
    Start(TASK_PRI_SCENE);
    m_Input.decide = CLICK_NONE;
    ResetStory(script);
    GetGameApp()->GetDrawMessage()->Start(GetGameApp()->GetDraw()->GetBackBuffer());
    GetGameApp()->GetSystemButtons()->Start(GetGameApp()->GetDraw()->GetBackBuffer());
    m_Flags.wakeUi = m_Flags.bgmLowered = 0;
    m_Input.leftHeld = 0;
    m_ZapPanel.Clear();

    CNumList* vars = Vars();
    // A save that is missing or refused starts the story afresh.
    const bool loaded = save && *save && LoadGame(save);
    if (!loaded) {
        // What this run set of the globals outlives a file that cannot be read.
        CGlobalSnapshot globals;
        globals.Take(*vars);
        vars->Load(CNumList::kFileName);
        if (!ReadSystemData(kSystemDataFile)) globals.Restore(vars);
    }

    vars->SetValue("g_ex_story", 0, 1);
    SetSkipMode(0);
    SetAutoMode(0);
    // The type's system buttons and choice row sheet.
    GetGameApp()->LoadSystemButtons();
    SetSceneVariables({0, 0, 0});
    m_ReturnMode = RETURN_STORY;
    RefreshButtonTexts();
    m_Flags.letterBoxOn = 0;
    m_Flags.letterBoxLevel = 0;
    // A loaded save shows them as it had them; a new story when its script does ("WinOn",
    // "SystemIcon").
    GetGameApp()->GetSystemButtons()->SetGroupVisible(0, loaded && m_Flags.systemIcon ? 1 : 0);
    m_TimedWait.Clear();
    if (!loaded || std::strcmp(save, kChoiceSaveFile) != 0) DeleteSaveFile(kChoiceSaveFile);
    // The opening fade: from what the screen shows to the story's first stage.
    CDirectDrawSurface* back = GetGameApp()->GetDraw()->GetBackBuffer();
    DrawSceneLayers(&m_Surfaces.sceneCache);
    m_Surfaces.fadeSource.BitBlt(0, 0, kStageWidth, kStageHeight, back, 0, 0, 0);
    GetGameApp()->GetUpdateCross()->Start(kStoryFadeMs, back, &m_Surfaces.fadeSource,
                                          &m_Surfaces.sceneCache, nullptr, this,
                                          Completion(&CGameMain::OnSubScreenClosed));
    // The first stage drawn after the fade shows what the script has put on it since.
    m_Flags.redraw = 1;
    End();
}

void CGameMain::ResetStory(const char* script) {
    CGameApp* app = GetGameApp();
    m_Windows.current = 0;
    m_Windows.windowType = 0;
    m_Flags.clickWait = m_Flags.movieWait = m_Flags.redraw = 0;
    app->GetMenuBar()->Load();
    m_Backlog.Clear();
    ApplyVolumes();
    ResetAllWindowFields();
    CMessageText* text = app->GetMessageText();
    text->LoadSettingColors(m_Settings.Color(SystemSettings::kTextColor),
                            m_Settings.Color(SystemSettings::kReadColor));
    text->Init();
    for (MessageWindowState& w : m_Windows.window) text->ClearPage(&w.page);
    text->ClearPage(&m_Windows.choicePage.page);
    ResetBranching();
    for (int i = 0; i < StoryWindows::kCount; ++i) {
        m_Surfaces.windowFrame[i].Release();
        CreateBlack(&m_Surfaces.windowGlyphs[i], kStageWidth, kStageHeight);
    }
    app->LoadImage(kWindowFrame, &m_Surfaces.windowFrame[0]);
    CreateBlack(&m_Surfaces.sceneCache, kStageWidth, kStageHeight);
    CreateBlack(&m_Surfaces.fadeSource, kStageWidth, kStageHeight);
    CreateBlack(&m_Surfaces.choiceGlyphs, kStageWidth, kStageHeight);
    CreateBlack(&m_Surfaces.stage[StageSurfaces::kMovieFrame], kStageWidth, kStageHeight);
    CreateBlack(&m_Surfaces.stage[StageSurfaces::kStageMain], kStageWidth, kStageHeight);
    CDirectDrawSurface& plate = m_Surfaces.stage[StageSurfaces::kNamePlate];
    CreateBlack(&plate, 256, 36);
    plate.GetAlphaMap()->Create(256, 36);
    plate.GetAlphaMap()->Fill(0);
    // The click-wait icon's sheet; without it no icon shows.
    app->LoadImage(kClickWaitIcon, &m_Surfaces.stage[StageSurfaces::kClickWaitIcon]);
    // The zap panel's sheet: its background strip and a row of two buttons (plain, pointed at)
    // per entry picture.
    app->LoadImage(kZapSheet, &m_Surfaces.stage[StageSurfaces::kZapPanel]);
    app->GetNameList()->Load(CNameList::kFileName);
    LoadHighlights(kHighlightFile);
    m_Script.Clear();
    ReadScript(script && *script ? script : kMainScript);
    m_Script.position = 0;
    CreateImageSlots(kStoryImageSlots);
    CreateZoomSlots(kStoryZoomSlots);
    m_Weather.SetDefaults();
    InitChannels(StorySound::kChannels);
}

void CGameMain::LeaveStory() {
    CGameApp* app = GetGameApp();
    ShowArrowCursor();
    app->GetDraw()->SetFrameRate(30);
    app->GetDrawMessage()->Stop();
    // The screens over the story close without calling back: the story they would wake is gone.
    app->GetConfig()->Close();
    app->GetTarot()->Close();
    app->GetSaveLoad()->Close();
    app->GetModeCg()->Close();
    app->GetModeScene()->Close();
    app->GetModeSound()->Close();
    app->GetHistory()->Close();
    // The flow chart and the affection screen too, which would otherwise stay listed over the
    // title.
    app->GetFlow()->Close();
    app->GetLoveStatus()->Close();
    ReleaseStory();
    End();
    switch (m_ReturnMode) {
    case RETURN_STORY:
        app->StartTitle(1);
        break;
    case RETURN_PICTURE_GALLERY:
        app->GetModeCg()->Open(nullptr, nullptr, 0);
        break;
    case RETURN_SCENE_GALLERY:
        app->GetModeScene()->Open(nullptr, nullptr, 0);
        break;
    case RETURN_MUSIC_ROOM:
        app->GetModeSound()->Open(nullptr, nullptr);
        break;
    case RETURN_MOVIE_GALLERY:
        app->GetModeMovie()->Open(nullptr, nullptr, 0);
        break;
    case RETURN_DEMO:
        app->StartTitle(1);
        SetSceneVariables({0, 0, 0});
        m_ReturnMode = RETURN_STORY;
        break;
    default:
        app->StartTitle(0);
        break;
    }
    WriteSystemData(kSystemDataFile);
}

void CGameMain::ReleaseStory() {
    CMovieDxShow* movie = GetGameApp()->GetMovie();
    if (m_Flags.movieWait) {
        movie->Stop(0);
        m_MovieState.Clear();
    }
    m_Flags.movieWait = 0;
    m_Surfaces.ReleaseAll();
    DestroyImageSlots();
    DestroyZoomSlots();
    StopStorySounds();
    m_Choice.running = 0;
    GetGameApp()->GetSystemButtons()->Stop();
    GetGameApp()->GetDrawMessage()->Stop();
    m_Transition.Release();
    StopAllWeather();
    // Releasing the story records what was read; reached twice (leaving, then shutdown) it only
    // writes the same flags again.
    GetGameApp()->GetReadFlags()->Save(CReadFlagManager::kFileName);
    m_Script.Clear();
    movie->Stop(0);
}

int CGameMain::RunSideScript(const char* script) {
    // Without its return point the side script would have no story to come back to.
    if (!SaveGame(kSpecialSaveFile)) return 0;
    SetReturnMode(RETURN_SIDE_SCRIPT);
    ResetStory(nullptr);
    JumpToScript(script, "top");
    return 1;
}

void CGameMain::FadeToScene(int fromBackBuffer) {
    CGameApp* app = GetGameApp();
    CDirectDrawSurface* back = app->GetDraw()->GetBackBuffer();
    CDirectDrawSurface* picture = app->GetWorkSurface(0);
    CDirectDrawSurface* snapshot = app->GetWorkSurface(1);
    DrawSceneLayers(picture);
    if (fromBackBuffer == 1) snapshot->BitBlt(0, 0, kStageWidth, kStageHeight, back, 0, 0, 0);
    app->GetUpdateCross()->Start(kStoryFadeMs, back, snapshot, picture, nullptr, this,
                                 Completion(&CGameMain::OnSubScreenClosed));
    Sleep(1);
}

void CGameMain::StartDemo(const char* file, const char* label) {
    std::memset(&m_Demo, 0, sizeof m_Demo);
    m_Demo.kind = 2;
    m_Demo.active = 1;
    CopySjisCut(m_Demo.file, sizeof m_Demo.file, file, sizeof m_Demo.file - 1);
    CopySjisCut(m_Demo.label, sizeof m_Demo.label, label, sizeof m_Demo.label - 1);
    m_Demo.savedMode = m_ReturnMode;
    SetSceneVariables({1, 0, 0});
    m_ReturnMode = RETURN_DEMO;
}

void CGameMain::EndDemo() {
    if (m_Demo.file[0]) {
        JumpToScript(m_Demo.file, m_Demo.label);
    } else {
        JumpToLabel(m_Demo.label);
    }
    SetReturnMode(m_Demo.savedMode);
    std::memset(&m_Demo, 0, sizeof m_Demo);
}

void CGameMain::TitleReturn() {
    if (m_ReturnMode == RETURN_SIDE_SCRIPT) {
        SetReturnMode(RETURN_STORY);
        if (LoadGame(kSpecialSaveFile)) {
            FadeToScene(1);
        } else {
            // No story to return to: back to the title.
            LeaveStory();
        }
    } else {
        LeaveStory();
    }
}
