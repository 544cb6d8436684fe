/*
 * Registers the story task's update and draw callbacks, frees its slots at the end, and reads and
 * writes the script variables that the app's variable list holds.
 */
#include "game/story/win32/GameMain.h"

#include "game/app/win32/GameApp.h"
#include "screens/gallery/win32/ModeScene.h"

CGameMain::CGameMain() {
    SetName("CGameMain::【ゲームメイン】");
    SetCallback(TASK_PHASE_UPDATE, &CGameMain::Update);
    SetCallback(TASK_PHASE_DRAW, &CGameMain::Draw);
    m_Settings.SetDefaults();
}

CGameMain::~CGameMain() {
    // The slots' image objects belong to the stage.
    DestroyImageSlots();
    DestroyZoomSlots();
}

int CGameMain::IsListed() const {
    // The null test comes first, so this answers 0 when no app object exists.
    return g_pApp && g_pApp->GetTaskList()->Exists(this) && !m_bKill;
}

CNumList* CGameMain::Vars() const { return GetGameApp()->GetNumList(); }

int32_t CGameMain::GetNumArg(const char* text) const { return Vars()->ReadNumber(text); }

int CGameMain::IsExStory() const { return Vars()->GetValue("g_ex_story") == 1; }

void CGameMain::SetSceneVariables(const SceneVariables& v) {
    CNumList* vars = Vars();
    vars->SetValue("g_scene_mode", v.mode, 1);
    vars->SetValue("g_scene_page", v.page, 1);
    vars->SetValue("g_scene_no", v.number, 1);
}

void CGameMain::SetReturnMode(int mode) {
    m_ReturnMode = mode;
    // A scene replay is numbered by the scene gallery's entry chosen last.
    int page = 0, entry = 0;
    // Without a mode scene, page and entry stay 0.
    if (const CModeScene* scene = GetGameApp()->GetModeScene()) scene->GetChosen(&page, &entry);
    SceneVariables v;
    // When SceneVariablesFor returns 0, the three scene variables keep their earlier values,
    // though m_ReturnMode has already changed.
    if (SceneVariablesFor(mode, page, entry, &v)) SetSceneVariables(v);
}
