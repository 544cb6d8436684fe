/*
 * Runs a screen's life as a small state machine: open, run, leave, end. Update refreshes the
 * hovered row and the title question; Draw does one state's work per call, so a state set by a
 * click or message takes effect at a later Draw. Window messages only record the mouse or call
 * OnBack, and derived screens supply Compose and OnClick. The opening and leaving fades both start
 * from the back buffer and end on a picture composed beforehand in work surface 0.
 */
#include "screens/pattern/win32/ScreenTask.h"

#include <algorithm>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/lists/core/LibScramble.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/yesno/win32/YesNoManager.h"

namespace {

constexpr const char* kHoverSound = "mouse.ogg";
constexpr const char* kClickSound = "ok.ogg";

CDirectDrawSurface* BackBuffer() { return GetGameApp()->GetDraw()->GetBackBuffer(); }

}  // namespace

// Starts with only the unused row 0, so a screen that never reads a layout has no row to hover or
// draw.
CScreenTask::CScreenTask() : m_Rows(1) {
    CTask::SetCallback(TASK_PHASE_UPDATE, &CScreenTask::Update);
    CTask::SetCallback(TASK_PHASE_DRAW, &CScreenTask::Draw);
}

CScreenTask::~CScreenTask() {
    CTask::SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
    CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction);
}

int CScreenTask::Update() {
    UpdateHover(LastButtonRow());
    UpdateTitleRequest();
    // The flag is tested after the title request, which may have told the story to leave.
    if (m_bActive) UpdateScreen();
    return 0;
}

int CScreenTask::Draw() {
    switch (m_State) {
    case SCREEN_OPEN:
        StartOpeningFade();
        break;
    case SCREEN_RUN: {
        Compose(BackBuffer());
        PlayHoverSound();
        // The click is taken after Compose, so an override can still read m_bClick while drawing.
        // OnClick gets row 0 when the click hit no button.
        if (TakeClick()) OnClick(m_Hover);
        break;
    }
    case SCREEN_LEAVE:
        Leave();
        break;
    case SCREEN_END:
        Finish();
        break;
    default:
        break;
    }
    return 0;
}

CGameMain* CScreenTask::Game() const { return GetGameApp()->GetGameMain(); }

int CScreenTask::IsRunning() const { return m_bActive; }

int CScreenTask::IsOpenedFromGame() const {
    return GetOwner() && GetOwner() == static_cast<CTask*>(Game());
}

int CScreenTask::OpenScreen(CTask* owner, TaskCallback callback, TaskPriority priority) {
    // A screen asleep during its own fade counts as running: opening it again then would start a
    // second life beside the one the fade is about to wake.
    if (m_bActive) return 0;
    m_bActive = 1;
    SetOwner(owner);
    SetCallback(callback);
    Start(priority);
    // Clears input left from an earlier life, or an old click could act on the first running
    // frame.
    m_bClick = m_bButtonDown = 0;
    m_State = SCREEN_OPEN;
    m_Hover = m_PrevHover = 0;
    return 1;
}

int CScreenTask::ReadLayout(const char* name, int rowLimit, int keepExtra) {
    // Sized and zeroed before the file is read, so a failed read leaves rows that are never hit. A
    // limit of 6 makes 7 entries, because row 0 is unused.
    m_Rows.assign(size_t(std::max(rowLimit, 0)) + 1, ButtonLayout{});
    CGameApp* app = GetGameApp();
    char* buffer = nullptr;
    int size = 0;
    if (!app->ReadFile(name, CGameApp::kArcLib, &buffer, &size)) return 0;
    if (app->IsExtension(name, "lib")) DescrambleLib(reinterpret_cast<uint8_t*>(buffer),
                                                     uint32_t(size), kLibKey);
    int rows = ReadLayoutTable(buffer, uint32_t(size), m_Rows.data(), rowLimit, keepExtra, name);
    // The rows hold parsed numbers and not pointers into the text, so the buffer can go at once.
    CGameApp::FreeBuffer(&buffer);
    return rows;
}

void CScreenTask::FadeToComposed(TaskCallback wake) {
    FadeToComposed(kFadeMs, nullptr, nullptr, wake);
}

void CScreenTask::FadeToComposed(uint32_t ms, CDirectDrawSurface* composed,
                                 CDirectDrawSurface* snapshot, TaskCallback wake) {
    CGameApp* app = GetGameApp();
    CDirectDrawSurface* back = BackBuffer();
    // The defaults are work surfaces 0 and 1. A caller of the short form must therefore have
    // composed into surface 0 beforehand.
    if (!composed) composed = app->GetWorkSurface(0);
    if (!snapshot) snapshot = app->GetWorkSurface(1);
    // The back buffer itself is handed to the fade, so the picture now on it is kept in the
    // snapshot first.
    snapshot->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, back, 0, 0, 0);
    app->GetUpdateCross()->Start(ms, back, snapshot, composed, nullptr, this,
                                 wake ? wake : Completion(&CGameTask::OnWake));
    Sleep(1);
}

void CScreenTask::StartOpeningFade(TaskCallback wake) {
    // Composed while the state is still SCREEN_OPEN, which lets an override tell this drawing from
    // a running one and ignore clicks.
    Compose(GetGameApp()->GetWorkSurface(0));
    FadeToComposed(wake);
    m_State = SCREEN_RUN;
    if (SuspendsUi()) Game()->SuspendUi(1);
}

void CScreenTask::ComposeReturn(CDirectDrawSurface* target) {
    Game()->DrawGameScreen(target, 1, GetGameApp()->IsMovieEnabled());
}

void CScreenTask::Leave() {
    OnLeave();
    // Only a screen opened from the story fades back to the game's picture; with another owner the
    // next Draw goes straight to Finish.
    if (IsOpenedFromGame()) {
        ComposeReturn(GetGameApp()->GetWorkSurface(0));
        FadeToComposed();
    }
    m_State = SCREEN_END;
}

void CScreenTask::Finish() {
    // OnEnd still finds the screen active and its pictures loaded. The flag falls before End, so
    // whatever End reaches sees the screen as not running.
    OnEnd();
    m_bActive = 0;
    End();
    ReleasePictures();
}

// Ends the screen at once from any state, without the fade back, OnLeave or OnEnd. Does nothing
// when the screen is not active.
void CScreenTask::Close() {
    if (!m_bActive) return;
    // A fade this screen waits for must not wake it once it is closed.
    CUpdateCross* cross = GetGameApp()->GetUpdateCross();
    // Another task's fade is left to run; only one owned by this screen is detached and then
    // finished.
    if (cross->GetOwner() == this) {
        cross->SetOwner(nullptr);
        cross->SetCallback(nullptr);
        cross->Finish();
    }
    // Dropped before End, so on this path the owner's callback is no longer set when the task
    // ends.
    SetOwner(nullptr);
    SetCallback(nullptr);
    m_bActive = 0;
    End();
    ReleasePictures();
}

void CScreenTask::ReleasePictures() {
    m_Background.Release();
    m_Parts.Release();
}

// Takes the highest row whose rectangle holds the mouse, so later rows win where two overlap. With
// the yes/no box open the hover stays 0.
void CScreenTask::UpdateHover(int lastRow) {
    m_Hover = 0;
    if (Game()->IsYesNoOpen()) return;
    int x = 0, y = 0;
    GetGameApp()->GetMouse()->GetPos(&x, &y);
    // The table may hold fewer rows than the screen names; without this bound the loop would read
    // past m_Rows.
    lastRow = std::min(lastRow, int(m_Rows.size()) - 1);
    for (int row = 1; row <= lastRow; ++row) {
        const ButtonPart& p = m_Rows[size_t(row)].parts[BUTTON_NORMAL];
        // A row the table does not have is all zero and is never hit.
        if (p.w <= 0 || p.h <= 0 || !IsHoverable(row)) continue;
        if (GetGameApp()->IsPointInRect(x, y, p.dx, p.dy, p.w, p.h)) m_Hover = row;
    }
}

void CScreenTask::PlayHoverSound() {
    if (m_Hover == m_PrevHover) return;
    // Moving onto empty space is remembered too, so coming back to the same button sounds again.
    m_PrevHover = m_Hover;
    if (m_Hover) Game()->PlaySystemSound(kHoverChannel, kHoverSound, 0);
}

void CScreenTask::PlayClickSound() { Game()->PlaySystemSound(kClickChannel, kClickSound, 0); }

void CScreenTask::DrawRow(CDirectDrawSurface* target, int row, int look,
                          CDirectDrawSurface* sheet) {
    if (row < 1 || row >= int(m_Rows.size()) || look < 0 || look > BUTTON_DISABLED) return;
    const ButtonPart& p = m_Rows[size_t(row)].parts[look];
    if (p.w <= 0 || p.h <= 0) return;
    if (!sheet) sheet = &m_Parts;
    // A sheet with an alpha map is drawn in mode 2, one without in mode 0.
    target->BitBlt(p.dx, p.dy, p.w, p.h, sheet, p.sx, p.sy,
                   sheet->GetAlphaMap()->IsCreated() ? 2 : 0);
}

void CScreenTask::DrawButton(CDirectDrawSurface* target, int row, int isCurrent, int drawNormal,
                             CDirectDrawSurface* sheet) {
    // A current row that is not under the mouse shows the hover picture, and only the hovered row
    // can look pressed. With drawNormal 0 a row that is neither gets nothing drawn.
    if (row == m_Hover || isCurrent) {
        DrawRow(target, row, row == m_Hover && m_bButtonDown ? BUTTON_PRESSED : BUTTON_HOVER,
                sheet);
    } else if (drawNormal) {
        DrawRow(target, row, BUTTON_NORMAL, sheet);
    }
}

// Clears the flag as it reads it, so one click acts once.
int CScreenTask::TakeClick() {
    int click = m_bClick;
    m_bClick = 0;
    return click;
}

// The request is kept in the game's m_Confirm and not in this screen; TakeTitleAnswer looks for it
// there on later updates.
void CScreenTask::AskTitle() {
    GetGameApp()->GetYesNoManager()->Open(YESNO_TITLE);
    Game()->m_Confirm.titleReturn = 1;
}

int CScreenTask::TakeTitleAnswer() {
    CGameMain* game = Game();
    CYesNoManager* box = GetGameApp()->GetYesNoManager();
    if (game->m_Confirm.titleReturn != 1 || box->IsOpen()) return 0;
    // Cleared for any answer, so a refusal ends the request as well and the answer is used only
    // once.
    game->m_Confirm.titleReturn = 0;
    return box->GetAnswer() == YESNO_ANSWER_YES ? 1 : 0;
}

void CScreenTask::UpdateTitleRequest() {
    if (!TakeTitleAnswer()) return;
    // Over the story, the story itself is told to leave; otherwise this screen leaves in the
    // ordinary way.
    if (IsOpenedFromGame())
        Game()->LeaveStory();
    else
        m_State = SCREEN_LEAVE;
}

LRESULT CScreenTask::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int boxOpen = Game()->IsYesNoOpen();
    switch (message) {
    case WM_LBUTTONDOWN:
        m_bButtonDown = 1;
        return 0;
    case WM_LBUTTONUP:
        if (boxOpen) return 0;
        // Only noted here; the next running Draw acts on it. Two releases before that Draw count
        // as one click.
        m_bClick = 1;
        m_bButtonDown = 0;
        return 0;
    case WM_RBUTTONDOWN:
        return SwallowsRightDown() ? 1 : 0;
    case WM_RBUTTONUP:
        if (boxOpen) return 0;
        OnBack();
        return ClaimsRightUp() ? 1 : 0;
    case WM_KEYUP:
        if (wParam == VK_ESCAPE && TakesEscape()) {
            // With the box open Escape does not close the screen, yet the key is still taken and
            // not passed on to CGameTask.
            if (!boxOpen) OnBack();
            return 0;
        }
        break;
    default:
        break;
    }
    return CGameTask::WndProc(window, message, wParam, lParam);
}
