/*
 * Runs a page of two movie cells and six buttons, all addressed by the row numbers of one layout
 * table. The unlocked thumbnails are drawn into m_Background once, before the opening state, and
 * each frame then copies that picture, adds the buttons and the hover look, and handles a click
 * last. A click acts on m_Hover: it opens another gallery, leaves, quits, or replays the script of
 * an unlocked cell.
 */
#include "screens/gallery/win32/ModeMovie.h"

#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"

namespace {

constexpr const char* kBase = "Extra_movie_base.bmp";
constexpr const char* kThumbs = "extra_movie_thum.bmp";
constexpr const char* kParts01 = "extra_movie_parts01.bmp";
constexpr const char* kParts02 = "extra_movie_parts02.bmp";
constexpr const char* kTable = "system6-4.lib";
constexpr const char* kList = "ムービーリスト.csv";
enum { kCells = 2, kPictureRow = 3, kSceneRow = 4, kOwnRow = 5, kMusicRow = 6, kLeaveRow = 7,
       kQuitRow = 8 };

}  // namespace

CModeMovie::CModeMovie() : m_pList(std::make_unique<CGalleryList>(kMovieListFormat)) {
    SetName("CModeMovie::【[おまけ]ＭＯＶＩＥモード】");
    SetHandlerName("CModeMovie");
}

// The third argument is ignored, since this gallery has no tab to keep or reset.
int CModeMovie::Open(CTask* owner, TaskCallback callback, int) {
    if (!OpenGallery(owner, callback)) return 0;
    ReadLayout(kTable, kRows, 0);
    CGameApp* app = GetGameApp();
    app->LoadImage(kThumbs, &m_Thumbs);
    app->LoadImage(kParts01, &m_Parts01);
    app->LoadImage(kParts02, &m_Parts);
    // Read once here: the hover test needs the list from the first update on; the page itself is
    // composed by the opening state.
    m_pList->Load(kList);
    return 1;
}

// Reloading the base picture first wipes earlier thumbnails, so the page can be composed again at
// any time.
void CModeMovie::ComposePage() {
    GetGameApp()->LoadImage(kBase, &m_Background);
    for (int cell = 1; cell <= kCells; ++cell) {
        if (!Unlocked(cell)) continue;
        const ButtonPart& p = GetRow(cell).parts[BUTTON_NORMAL];
        const int e = cell - 1;
        // The sheet is two thumbnails wide: cell 2 gives e = 1, so its source is x = p.w, y = 0.
        m_Background.BitBlt(p.dx, p.dy, p.w, p.h, &m_Thumbs, p.w * (e % 2), p.h * (e / 2), 0);
    }
}

// Null covers a missing entry, an entry that is not present and a locked one, so callers use the
// result both as the test and as the entry. Cells count from 1, list entries from 0.
const GalleryEntry* CModeMovie::Unlocked(int cell) const {
    const GalleryEntry* e = m_pList->Get(cell - 1);
    return e && IsEntryPresent(*e) && IsUnlocked(*e) ? e : nullptr;
}

int CModeMovie::IsHoverable(int row) const {
    if (row == kOwnRow) return 0;
    return row > kCells || Unlocked(row);
}

CDirectDrawSurface* CModeMovie::SheetOf(int row) {
    return row >= kLeaveRow ? &m_Parts01 : &m_Parts;
}

// The cells need no drawing here because they are already part of m_Background. An sx of -1 marks
// a look without a picture, and the background then stays visible.
void CModeMovie::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Background, 0, 0, 0);
    for (int row = kPictureRow; row <= kRows; ++row) {
        const int look = row != m_Hover ? BUTTON_NORMAL
                         : m_bButtonDown ? BUTTON_PRESSED
                                         : BUTTON_HOVER;
        if (GetRow(row).parts[look].sx != -1) DrawRow(target, row, look, SheetOf(row));
    }
}

void CModeMovie::RunFrame(CDirectDrawSurface* back) {
    PlayHoverSound();
    Compose(back);
    if (m_Hover >= 1 && m_Hover <= kCells) {
        const ButtonPart& p = GetRow(m_Hover).parts[BUTTON_NORMAL];
        const int e = m_Hover - 1;
        // The highlight goes on the back surface only, so it disappears with the next frame once
        // the pointer has moved away.
        back->BitBlt(p.dx, p.dy, p.w, p.h, &m_Thumbs, p.w * (e % 2), p.h * (e / 2), 0);
        back->ToneRect(p.dx, p.dy, p.w, p.h, 128, 255, 242, 0);
    }
    // Handled last because a click can end the task.
    if (TakeClick()) Click();
}

void CModeMovie::Click() {
    CGameApp* app = GetGameApp();
    const int row = m_Hover;
    if (row == 0 || row == kOwnRow) return;
    PlayClickSound();
    switch (row) {
    case kPictureRow:
        app->GetModeCg()->Open(nullptr, nullptr, 1);
        EndTask();
        return;
    case kSceneRow:
        app->GetModeScene()->Open(nullptr, nullptr, 1);
        EndTask();
        return;
    case kMusicRow:
        app->GetModeSound()->Open(nullptr, nullptr);
        EndTask();
        return;
    // Leaving only changes the state; unlike the gallery switches, it does not end the task here.
    case kLeaveRow:
        m_State = SCREEN_LEAVE;
        return;
    case kQuitRow:
        app->RequestQuit();
        return;
    default:
        break;
    }
    if (const GalleryEntry* e = Unlocked(row)) {
        // The choice is stored before the replay starts, counted from 0: cell 2 is page 0,
        // position 1.
        m_ChosenPage = 0;
        m_ChosenPosition = row - 1;
        Game()->StopSystemSound(0);
        Game()->StopSystemSound(kTitleMusicChannel, kStopFadeMs);
        StartReplay(e->name, RETURN_MOVIE_GALLERY);
    }
}

void CModeMovie::OnEnd() {
    Game()->StopSystemSound(0);
    // Stopped before the title music starts; in the other order the stop could silence it again.
    Game()->StopSystemSound(kTitleMusicChannel);
    PlayTitleBgm();
}

void CModeMovie::ReleasePictures() {
    CGalleryTask::ReleasePictures();
    m_Thumbs.Release();
    m_Parts01.Release();
}
