/*
 * Freezes the game's picture once in Open and lays the changing page of messages over it.
 * HistoryPage holds the position; BuildPage turns it into bands and redraws the text layer, and
 * Compose then puts the picture, knob, buttons and text together for each drawing. A change of
 * position therefore shows only after BuildPage, which Scroll calls itself. Clicks on layout rows
 * arrive through OnClick, while voice buttons are tested in Compose.
 */
#include "screens/history/win32/History.h"

#include <cstring>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "game/story/win32/StageSurfaces.h"
#include "presentation/text/core/MessageText.h"

namespace {

// Where an entry's text, speaker and voice button go in its band (y is the band's top).
constexpr int kTextX = 268, kTextRaise = 12;
constexpr int kSpeakerX = 38, kSpeakerSize = 20;
constexpr int kButtonSourceX = 0, kButtonSourceY = 60, kButtonWidth = 32, kButtonHeight = 18;
// The scroll knob, from the parts sheet, and its track.
constexpr int kKnobSourceX = 32, kKnobSourceY = 60, kKnobWidth = 24, kKnobHeight = 13;
constexpr int kKnobX = 738, kKnobTop = 60, kKnobTrack = 468;
constexpr int kScrollPage = 4;
constexpr int kShiftSpaceStep = 8;
// Settings field 1 switches the movie case off.
constexpr int kMoviePictureField = 1;

constexpr int W = CGameMain::kStageWidth, H = CGameMain::kStageHeight;

}  // namespace

CHistory::CHistory() { m_Name = "CHistory"; }

int CHistory::GetCount() const { return GetGameApp()->GetGameMain()->GetBacklog()->count; }

int CHistory::Open(CTask* owner, TaskCallback callback) {
    CGameApp* app = GetGameApp();
    CGameMain* game = app->GetGameMain();
    const BacklogStore& log = *game->GetBacklog();
    // An empty log is turned away before OpenScreen, so nothing has been marked active or started
    // by then.
    if (log.count <= 0) return 0;
    if (!OpenScreen(owner, callback, TASK_PRI_SCENE)) return 0;
    m_Page.Start(log);
    ReadLayout(kLayout, kLayoutRows, 0);
    app->LoadImage(kPartsSheet, &m_Parts);
    CreateBlack(&m_Screen, W, H);
    // The back buffer is the base of the frozen picture. DrawScene draws onto it unless a movie is
    // being waited for and the setting is 0; zooms and overlay follow in either case.
    m_Screen.BitBlt(0, 0, W, H, app->GetDraw()->GetBackBuffer(), 0, 0, 0);
    m_bMovie = game->IsWaitingForMovie() && (*game->GetSettings())[kMoviePictureField] == 0;
    if (!m_bMovie) game->DrawScene(&m_Screen, 1, 1);
    game->DrawZooms(&m_Screen);
    CDirectDrawSurface overlay;
    if (app->LoadImage(kOverlay, &overlay) && overlay.GetSurface())
        m_Screen.BitBlt(0, 0, overlay.GetWidth(), overlay.GetHeight(), &overlay, 0, 0, 2);
    overlay.Release();
    CreateBlack(&m_Text, W, H);
    m_Text.GetAlphaMap()->Create(W, H);
    game->StopVoices();
    // Comes last because the text layer and its alpha map must exist before the first page is
    // drawn; the opening fade composes from them.
    BuildPage();
    return 1;
}

void CHistory::ReleasePictures() {
    CScreenTask::ReleasePictures();
    m_Screen.Release();
    m_Text.Release();
}

void CHistory::BuildPage() {
    CGameMain* game = Game();
    CMessageText* text = GetGameApp()->GetMessageText();
    const BacklogStore& log = *game->GetBacklog();
    // Colour and alpha are both cleared, or the previous page's text would remain in the layer
    // under the new one.
    if (m_Text.GetSurface()) {
        m_Text.FillRect(0, 0, W, H, 0, 0, 0);
        m_Text.GetAlphaMap()->Fill(0);
    }
    m_Bands = m_Page.Build(log, m_Band, m_Ring);
    for (int k = 0; k < m_Bands; ++k) {
        const MessagePage& page = log.entry[m_Ring[k]].page;
        const int y = m_Band[k].top;
        // The font is reset for each entry, because vertical is stored per message and may differ
        // within a page.
        game->ResetMessageFont(page.vertical);
        text->DrawHistory(page, &m_Text, kTextX, y - kTextRaise, 0, 0);
        // One byte longer than the stored field and zeroed, so a speaker name that fills the field
        // still ends.
        char speaker[sizeof page.speaker + 1] = {};
        std::memcpy(speaker, page.speaker, sizeof page.speaker);
        if (speaker[0]) text->DrawPlainString(&m_Text, speaker, kSpeakerX, y, kSpeakerSize);
    }
}

void CHistory::Scroll(int delta, int leaveAtEnd) {
    m_Page.Scroll(delta);
    // With 10 entries, a step of 1 from position 9 reaches 10 and leaves; so does a step of 8 from
    // position 2. Steps backwards never leave.
    if (leaveAtEnd && delta > 0 && m_Page.Position() >= m_Page.Count()) OnBack();
    BuildPage();
}

void CHistory::OnLeave() {
    for (int c = kFirstVoiceChannel; c < kFirstVoiceChannel + BacklogStore::kVoices; ++c)
        Game()->StopSystemSound(c);
}

void CHistory::ComposeReturn(CDirectDrawSurface* target) {
    const int movies = GetGameApp()->IsMovieEnabled();
    // Uses the choice made in Open, so the picture faded back to matches the kind of scene the
    // screen was opened over.
    if (m_bMovie)
        Game()->DrawGameScreenPlain(target, 1, movies);
    else
        Game()->DrawGameScreen(target, 1, movies);
}

void CHistory::Compose(CDirectDrawSurface* target) {
    CGameApp* app = GetGameApp();
    CGameMain* game = Game();
    int mx = 0, my = 0;
    // While the yes/no box is open the point stays at 0, 0, which lies outside every voice button,
    // so none can be hit.
    if (!game->IsYesNoOpen()) app->GetMouse()->GetPos(&mx, &my);
    target->BitBlt(0, 0, W, H, &m_Screen, 0, 0, 0);
    const int count = m_Page.Count();
    // Guards the division. With 10 entries, position 5 puts the knob at 60 + 5 * 468 / 10 = 294,
    // and the blank page at position 10 puts it at the track's end, 528.
    if (count > 0)
        target->BitBlt(kKnobX, kKnobTop + m_Page.Position() * kKnobTrack / count, kKnobWidth,
                       kKnobHeight, &m_Parts, kKnobSourceX, kKnobSourceY, 2);
    // Voice buttons act only on a click of the running screen, not while it is composed for its
    // opening fade.
    const int click = m_State == SCREEN_RUN && m_bClick;
    for (int k = 0; k < m_Bands; ++k) {
        const HistoryBand& b = m_Band[k];
        if (b.buttonX) {
            target->BitBlt(b.buttonX, b.buttonY, kButtonWidth, kButtonHeight, &m_Parts,
                           kButtonSourceX, kButtonSourceY, 2);
            if (click && !m_bButtonDown &&
                app->IsPointInRect(mx, my, b.buttonX, b.buttonY, kButtonWidth, kButtonHeight)) {
                // One click starts every named voice of the entry, each on its own channel; empty
                // names leave their channel alone.
                for (int n = 0; n < BacklogStore::kVoices; ++n)
                    if (b.voice[n][0]) game->PlaySystemSound(kFirstVoiceChannel + n, b.voice[n], 0);
            }
        }
        // The text layer has the stage's size and coordinates, so source and destination are the
        // same rectangle.
        target->BitBlt(0, b.top, W, b.height, &m_Text, 0, b.top, 2);
    }
}

void CHistory::OnClick(int row) {
    // The scroll buttons pass 0 for leaveAtEnd: they can reach the blank page past the newest
    // entry but stay there. Only row 5 leaves.
    switch (row) {
    case 1: PlayClickSound(); Scroll(-kScrollPage, 0); break;
    case 2: PlayClickSound(); Scroll(-1, 0); break;
    case 3: PlayClickSound(); Scroll(1, 0); break;
    case 4: PlayClickSound(); Scroll(kScrollPage, 0); break;
    case 5: OnBack(); break;
    default: break;
    }
}

// Keys and wheel that break out of the switch go straight to CGameTask, passing over CScreenTask's
// handling; messages without a case here go through CScreenTask.
LRESULT CHistory::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int boxOpen = Game()->IsYesNoOpen();
    switch (message) {
    case WM_KEYDOWN:
        if (boxOpen) break;
        if (wParam == VK_SPACE && (GetKeyState(VK_SHIFT) & 0x8000)) {
            Scroll(kShiftSpaceStep, 1);
        } else if (wParam == VK_PRIOR || wParam == VK_UP) {
            Scroll(-1, 1);
        } else if (wParam == VK_NEXT || wParam == VK_DOWN) {
            Scroll(1, 1);
        }
        break;
    case WM_MOUSEWHEEL:
        if (boxOpen) break;
        if (GET_WHEEL_DELTA_WPARAM(wParam) < 0) {
            // Unlike the keys, the wheel does not leave on reaching the end: one notch from the
            // newest entry shows the blank page, and the next one calls OnBack.
            if (m_Page.Position() < m_Page.Count())
                Scroll(1, 0);
            else
                OnBack();
        } else {
            Scroll(-1, 0);
        }
        break;
    case WM_RBUTTONUP:
        if (!boxOpen) OnBack();
        return 1;
    case WM_RBUTTONDOWN:
        return 1;
    default:
        return CScreenTask::WndProc(window, message, wParam, lParam);
    }
    return CGameTask::WndProc(window, message, wParam, lParam);
}
