/*
 * Plays tracks chosen from a scrolling list and learns that one has ended by polling the music
 * channel every frame. WndProc turns mouse messages into a click flag, a drag mode and a scroll
 * position; RunFrame draws from these, moves on to the next track when random or repeat is on, and
 * then handles the click. Play starts m_Current in the way its file extension asks for. While the
 * room is open the music volume setting holds the room's value, so RestoreVolume has to run before
 * another screen takes over.
 */
#include "screens/gallery/win32/ModeSound.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeScene.h"

namespace {

constexpr const char* kParts = "mus_parts.bmp";
constexpr const char* kBackground = "mus_bg.bmp";
constexpr const char* kTable = "system6-3.lib";
constexpr int kMusicChannel = 1;
constexpr int kListRows = 10;
// The highest index the top row can show: 21 tracks and 10 rows give 11.
constexpr int kMaxScroll = CSoundList::kMaxTracks - kListRows;
constexpr int kBarX = 728, kBarY = 120, kBarW = 24, kSegmentH = 31;
// 180 pixels at 18 a step give the volumes 0 to 10.
constexpr int kVolumeX = 70, kVolumeY = 436, kVolumeW = 180, kVolumeStep = 18;

void MousePos(int* x, int* y) { GetGameApp()->GetMouse()->GetPos(x, y); }

SystemSettings* Settings() { return GetGameApp()->GetGameMain()->GetSettings(); }

}  // namespace

CModeSound::CModeSound() {
    SetName("CModeSound::【[おまけ]サウンドモード】");
    SetHandlerName("CModeSound");
}

int CModeSound::Open(CTask* owner, TaskCallback callback) {
    if (!OpenGallery(owner, callback)) return 0;
    m_Drag = DRAG_NONE;
    m_bPaused = m_bRepeat = m_bRandom = 0;
    // -1 means that no track has been chosen yet; the play button then falls back on the selected
    // row.
    m_Current = -1;
    m_Scroll = m_Selected = 0;
    m_bWasPlaying = 0;
    CGameApp* app = GetGameApp();
    app->LoadImage(kParts, &m_Parts);
    app->LoadImage(kBackground, &m_Background);
    ReadLayout(kTable, kRows, 0);
    m_List.Load(kList);
    Game()->StopSystemSound(0);
    Game()->StopSystemSound(kMusicChannel);
    // The room plays at its own music volume; the player's comes back when the room is left.
    SystemSettings* s = Settings();
    // The player's value must be saved before the next line overwrites it in the shared settings.
    m_PlayerVolume = s->value[SystemSettings::kMusicVolume];
    s->value[SystemSettings::kMusicVolume] = s->value[SystemSettings::kMusicRoomVolume];
    Game()->ApplyVolumes();
    return 1;
}

// Setting m_PlayerVolume back to -1 makes a second call do nothing, so every way out can call this
// without checking whether another already has.
void CModeSound::RestoreVolume() {
    if (m_PlayerVolume < 0) return;
    Settings()->value[SystemSettings::kMusicVolume] = m_PlayerVolume;
    m_PlayerVolume = -1;
    Game()->ApplyVolumes();
}

// Looks at the music channel only, so a running movie track does not count as playing.
int CModeSound::IsPlaying() { return Game()->IsSystemSoundPlaying(kMusicChannel); }

// Clears the pause even when nothing gets started. A name with an unknown extension gives 0, and
// the caller carries on with its frame.
int CModeSound::Play() {
    m_bPaused = 0;
    CGameApp* app = GetGameApp();
    const SoundTrack* t = m_List.Get(m_Current);
    // An empty extension: a name without one.
    if (app->GetMovie()->IsListed() || !t || app->IsExtension(t->name, "")) return 1;
    if (app->IsExtension(t->name, "ogg")) {
        Game()->StopSystemSound(kMusicChannel);
        Game()->PlaySystemSound(kMusicChannel, t->name, 0);
        return 1;
    }
    if (app->IsExtension(t->name, "mpeg") || app->IsExtension(t->name, "mpg")) {
        Game()->StopSystemSound(kMusicChannel);
        Game()->ApplyVolumes();
        // The joined path is a temporary that lives only until this statement ends.
        app->GetMovie()->PlayFile((std::string("movie\\") + t->name).c_str());
        return 1;
    }
    if (app->IsExtension(t->name, "txt")) {
        Game()->StopSystemSound(0);
        Game()->StopSystemSound(kMusicChannel);
        // Given back before the story starts, so that the story runs at the player's music volume.
        RestoreVolume();
        Game()->StartStory(t->name, nullptr);
        Game()->SetReturnMode(RETURN_MUSIC_ROOM);
        EndTask();
        return 1;
    }
    return 0;
}

void CModeSound::DrawTrackRow(CDirectDrawSurface* target, int row) {
    const int look = row != m_Hover ? BUTTON_NORMAL : m_bButtonDown ? BUTTON_PRESSED : BUTTON_HOVER;
    // A copy, because sy is replaced below and the layout must stay as it was read.
    ButtonPart p = GetRow(row).parts[look];
    if (p.w <= 0 || p.h <= 0) return;
    // The layout gives the column for the look, while the line on the sheet follows the track:
    // with scroll 3, row 12 shows track 4, so sy = 40 + 4 * p.h.
    p.sy = 40 + (m_Scroll + row - kFirstListRow) * p.h;
    target->BitBlt(p.dx, p.dy, p.w, p.h, &m_Parts, p.sx, p.sy,
                   m_Parts.GetAlphaMap()->IsCreated() ? 2 : 0);
}

void CModeSound::Compose(CDirectDrawSurface* target) {
    const int alpha = m_Parts.GetAlphaMap()->IsCreated() ? 2 : 0;
    target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Background, 0, 0, 0);
    for (int row = 1; row < kFirstListRow; ++row) DrawButton(target, row, 0, 0);
    for (int row = kFirstListRow; row <= kRows; ++row) DrawTrackRow(target, row);
    DrawRow(target, kOwnRow, BUTTON_PRESSED);
    int x = 0, y = 0;
    MousePos(&x, &y);
    // At rest the knob stands at the scroll position, for example y = 290 for scroll 5. During a
    // drag it is drawn further down, at the pointer.
    if (m_Drag != DRAG_LIST) target->BitBlt(kBarX, kBarY + 34 * m_Scroll, 24, 16, &m_Parts, 248, 20, alpha);
    if (m_Current >= 0) {
        const int t = m_Current;
        // Both pictures come from grids on the parts sheet, six and four across. Track 8 takes the
        // strip at x = 272, y = 872 and the square at x = 880, y = 384.
        target->BitBlt(94, 389, 136, 16, &m_Parts, 136 * (t % 6), 856 + 16 * (t / 6), alpha);
        target->BitBlt(67, 188, 192, 192, &m_Parts, 880 + 192 * (t % 4), 192 * (t / 4), alpha);
    }
    if (IsPlaying()) DrawRow(target, kPlayRow, BUTTON_PRESSED);
    const int v = Settings()->value[SystemSettings::kMusicVolume];
    if (m_Drag != DRAG_VOLUME)
        target->BitBlt(kVolumeX + kVolumeStep * v, kVolumeY, 8, 14, &m_Parts, 240, 20, alpha);
    if (m_Drag == DRAG_LIST) {
        target->BitBlt(kBarX, std::clamp(y, kBarY, 500), 24, 14, &m_Parts, 248, 20, alpha);
    } else if (m_Drag == DRAG_VOLUME) {
        target->BitBlt(std::clamp(x, kVolumeX, kVolumeX + kVolumeW), kVolumeY, 8, 14, &m_Parts,
                       240, 20, alpha);
    }
    if (m_bRandom) DrawButton(target, kRandomRow, 1, 0);
    if (m_bRepeat) DrawButton(target, kRepeatRow, 1, 0);
}

// Turns a point on the bar into a scroll position: y = 200 gives (200 - 120) / 31 = 2. Off the bar
// or past the last segment *scroll is left alone, which is why callers can pass &m_Scroll
// directly.
int CModeSound::ListSegmentAt(int x, int y, int* scroll) const {
    if (x < kBarX || x >= kBarX + kBarW || y < kBarY) return 0;
    const int k = (y - kBarY) / kSegmentH;
    if (k > kMaxScroll) return 0;
    *scroll = k;
    return 1;
}

void CModeSound::RunFrame(CDirectDrawSurface* back) {
    PlayHoverSound();
    if (m_Drag == DRAG_LIST) {
        int x = 0, y = 0;
        MousePos(&x, &y);
        ListSegmentAt(x, y, &m_Scroll);
    }
    Compose(back);
    // True when the channel played at the end of the last full frame and is silent now. It is
    // taken before Play can change the channel.
    const int ended = m_bWasPlaying && !IsPlaying();
    if (m_bRandom && ended) {
        m_Current = std::rand() % CSoundList::kMaxTracks;
        // Leaving at once matters after a script track, where Play has already ended the task. If
        // the number drawn has no entry, m_bWasPlaying stays 1 and the next frame draws again.
        if (Play()) return;
    }
    if (m_bRepeat && ended) {
        if (Play()) return;
    }
    if (TakeClick()) Click();
    // Read after the click, so a pause or stop by button is not taken for the end of a track and
    // does not set off random or repeat.
    m_bWasPlaying = IsPlaying();
}

void CModeSound::Click() {
    CGameApp* app = GetGameApp();
    const int row = m_Hover;
    switch (row) {
    case kPictureRow:
    case kSceneRow:
        PlayClickSound();
        RestoreVolume();
        if (row == kPictureRow)
            app->GetModeCg()->Open(nullptr, nullptr, 1);
        else
            app->GetModeScene()->Open(nullptr, nullptr, 1);
        EndTask();
        return;
    case kTitleRow:
        PlayClickSound();
        AskTitle();
        break;
    case kPrevRow:
    case kNextRow:
        // Without a chosen track there is nothing to step from. Otherwise the step wraps: with 21
        // tracks, previous from 0 gives 20.
        if (m_Current < 0) break;
        PlayClickSound();
        m_Current = row == kPrevRow ? (m_Current == 0 ? CSoundList::kMaxTracks - 1 : m_Current - 1)
                                    : (m_Current == CSoundList::kMaxTracks - 1 ? 0 : m_Current + 1);
        // Stepping while nothing plays only changes the track shown.
        if (IsPlaying()) Play();
        break;
    case kStopRow:
        PlayClickSound();
        Game()->StopSystemSound(kMusicChannel);
        break;
    case kPlayRow:
        // One button, three cases: a playing track is paused, a paused one goes on through the
        // same PauseSystemSound call, and otherwise the current track starts from its beginning.
        if (IsPlaying()) {
            m_bPaused = 1;
            Game()->PauseSystemSound(kMusicChannel);
        } else {
            PlayClickSound();
            if (m_bPaused) {
                m_bPaused = 0;
                Game()->PauseSystemSound(kMusicChannel);
            } else {
                if (m_Current < 0) m_Current = m_Scroll + m_Selected;
                Play();
            }
        }
        break;
    case kRepeatRow:
        PlayClickSound();
        m_bRepeat = !m_bRepeat;
        break;
    case kRandomRow:
        PlayClickSound();
        m_bRandom = !m_bRandom;
        break;
    default:
        break;
    }
    // Starting a script track above ends the task, and the list must not be handled after that.
    if (!m_bActive) return;
    int x = 0, y = 0;
    MousePos(&x, &y);
    if (app->IsPointInRect(x, y, kBarX, kBarY, kBarW, 500)) {
        ListSegmentAt(x, y, &m_Scroll);
        return;
    }
    if (row >= kFirstListRow && row <= kRows) {
        // With scroll 4, row 13 is track 6. A click on the track already playing leaves it
        // running; if it is silent, it starts again.
        const int track = m_Scroll + row - kFirstListRow;
        if (track != m_Current) {
            m_Current = track;
            m_Selected = row - kFirstListRow;
            Play();
        } else if (!IsPlaying()) {
            Play();
        }
    }
}

void CModeSound::OnTitleAnswered() {
    Game()->StopSystemSound(0);
    Game()->StopSystemSound(kMusicChannel);
    RestoreVolume();
    PlayTitleBgm();
}

void CModeSound::OnEnd() {
    for (int channel = 5; channel <= 10; ++channel) Game()->StopSystemSound(channel);
    Game()->StopSystemSound(kMusicChannel);
    // The volume goes back before the title music starts, so that music is heard at the player's
    // setting.
    RestoreVolume();
    PlayTitleBgm();
}

LRESULT CModeSound::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // While the yes/no box is open, left button and wheel messages are swallowed, so the room
    // behind it does not react.
    const int boxOpen = Game()->IsYesNoOpen();
    int x = 0, y = 0;
    MousePos(&x, &y);
    CGameApp* app = GetGameApp();
    switch (message) {
    case WM_LBUTTONDOWN:
        if (boxOpen) return 0;
        m_bButtonDown = 1;
        if (app->IsPointInRect(x, y, kBarX, kBarY, kBarW, 400))
            m_Drag = DRAG_LIST;
        else if (app->IsPointInRect(x, y, kVolumeX, kVolumeY, kVolumeW, 10))
            m_Drag = DRAG_VOLUME;
        return 0;
    case WM_LBUTTONUP:
        if (boxOpen) return 0;
        m_bClick = 1;
        m_bButtonDown = 0;
        if (m_Drag == DRAG_VOLUME) {
            // The clamp lets the pointer leave the slider during a drag: x = 160 gives 90 / 18 =
            // 5, and anything beyond either end gives 0 or 10.
            const int step = std::clamp(x - kVolumeX, 0, kVolumeW) / kVolumeStep;
            // The slider sets the room's own volume and plays at it at once.
            Settings()->value[SystemSettings::kMusicVolume] = step;
            Settings()->value[SystemSettings::kMusicRoomVolume] = step;
            Game()->ApplyVolumes();
        } else if (m_Drag == DRAG_LIST) {
            ListSegmentAt(x, y, &m_Scroll);
        }
        m_Drag = DRAG_NONE;
        return 0;
    case WM_RBUTTONUP:
        // A movie track's own listener sees the right button; the room stays.
        if (app->GetMovie()->IsListed()) return 0;
        break;
    case WM_MOUSEWHEEL:
        if (boxOpen) return 0;
        // Each message moves one row whatever the size of its delta, and stops at 0 and
        // kMaxScroll.
        if (GET_WHEEL_DELTA_WPARAM(wParam) < 0 && m_Scroll <= kMaxScroll - 1)
            ++m_Scroll;
        else if (GET_WHEEL_DELTA_WPARAM(wParam) > 0 && m_Scroll > 0)
            --m_Scroll;
        return 0;
    default:
        break;
    }
    return CGalleryTask::WndProc(window, message, wParam, lParam);
}
