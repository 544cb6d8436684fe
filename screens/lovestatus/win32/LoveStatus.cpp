/*
 * Draws a background, a close button and one chip per table row, placed by that row's script
 * variable. The values are read anew in each Compose, so nothing is cached between drawings. No
 * layout table is read, so the base class finds no hovered row and the close button is tested here
 * against the mouse.
 */
#include "screens/lovestatus/win32/LoveStatus.h"

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/script/core/NumList.h"
#include "game/story/win32/GameMain.h"

namespace {

struct Heroine {
    const char* variable;
    int screenX;
    int sheetX;
};

// Each row fixes a column on the screen and in the sheet; only the vertical places depend on the
// level.
const Heroine kHeroineTable[CLoveStatus::kHeroines] = {
    {"g_好感度_ソラフェ", 50, 0},
    {"g_好感度_オルミナ", 240, 128},
    {"g_好感度_ヴェスカ", 430, 256},
    {"g_好感度_トゥメリ", 620, 384},
};

constexpr int kCloseX = 660, kCloseY = 562, kCloseW = 128, kCloseH = 32;
constexpr int kCloseSheetY = 576;

}  // namespace

CLoveStatus::CLoveStatus() {
    SetName("CLoveStatus");
    SetHandlerName("CLoveStatus");
}

int CLoveStatus::Open(CTask* owner, TaskCallback callback) {
    if (!OpenScreen(owner, callback, TASK_PRI_SCENE)) return 0;
    GetGameApp()->LoadImage(kBackground, &m_Background);
    GetGameApp()->LoadImage(kChips, &m_Parts);
    return 1;
}

// Levels 3 and 4 share one place and picture, while 0 and 1 share only the picture. Level 2 gives
// screen y 193 and sheet y 192. Outside 0-4 the outputs are left untouched.
int CLoveStatus::ChipPlace(int level, int* screenY, int* sheetY) {
    static const int kScreenY[] = {313, 254, 193, 133, 133};
    static const int kSheetY[] = {0, 0, 192, 384, 384};
    if (level < 0 || level > 4) return 0;
    *screenY = kScreenY[level];
    *sheetY = kSheetY[level];
    return 1;
}

int CLoveStatus::IsOnClose() const {
    int x = 0, y = 0;
    GetGameApp()->GetMouse()->GetPos(&x, &y);
    return GetGameApp()->IsPointInRect(x, y, kCloseX, kCloseY, kCloseW, kCloseH);
}

void CLoveStatus::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Background, 0, 0, 0);
    target->BitBlt(kCloseX, kCloseY, kCloseW, kCloseH, &m_Parts, IsOnClose() ? 0 : 128,
                   kCloseSheetY, 0);
    const CNumList* vars = GetGameApp()->GetNumList();
    for (const Heroine& h : kHeroineTable) {
        int screenY = 0, sheetY = 0;
        // A value outside the range leaves that chip out; the others are still drawn.
        if (!ChipPlace(vars->GetValue(h.variable), &screenY, &sheetY)) continue;
        target->BitBlt(h.screenX, screenY, kChipWidth, kChipHeight, &m_Parts, h.sheetX, sheetY, 2);
    }
}

void CLoveStatus::OnClick(int) {
    // Only sets the state; the next Draw carries out the leaving.
    if (IsOnClose()) m_State = SCREEN_LEAVE;
}

void CLoveStatus::ComposeReturn(CDirectDrawSurface* target) { Game()->DrawSceneLayers(target); }
