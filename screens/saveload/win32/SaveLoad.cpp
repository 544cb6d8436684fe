/*
 * Runs the save and load pages on top of the common screen states. Open takes the page and slot
 * from the settings, creates the surfaces and renders the page's slots into m_SlotSurface; Compose
 * only copies those, so FillPage has to run again whenever the page or a file on it changes. A
 * click on a slot saves or loads nothing by itself: ClickSlot opens the yes/no box and notes the
 * question in m_Pending, and UpdateScreen acts on it in a later frame once the box has closed.
 */
#include "screens/saveload/win32/SaveLoad.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "game/app/win32/AtomicFile.h"
#include "game/app/win32/GameApp.h"
#include "game/saves/core/SaveFile.h"
#include "game/story/win32/GameMain.h"
#include "game/story/win32/StageSurfaces.h"
#include "screens/yesno/win32/YesNoManager.h"

namespace {

constexpr const char* kPictures[2][2] = {{"save_bg.bmp", "save_parts.bmp"},
                                         {"load_bg.bmp", "load_parts.bmp"}};
// A slot row is hit over this size from its top-left, whatever its pictures' size.
constexpr int kSlotHitWidth = 365, kSlotHitHeight = 108;
// Where a slot's picture goes from its row's top-left, and its thumbnail within it.
constexpr int kSlotOffsetX = 11, kSlotOffsetY = 4;
constexpr int kThumbY = 6, kThumbWidth = 120, kThumbHeight = 90;
// The tone starts at the thumbnail's top measured from the row: kSlotOffsetY 4 + kThumbY 6 = 10.
// It has to change with either of them.
constexpr int kToneY = 10, kToneLevel = 128;

constexpr int W = CGameMain::kStageWidth, H = CGameMain::kStageHeight;

// Whether the file is a save the story would load, read as LoadGame reads it: a missing,
// unreadable or damaged one shows no thumbnail.
bool IsSoundSave(CGameMain* game, const char* name) {
    char path[MAX_PATH];
    game->GetSaveFilePath(name, path, sizeof path);
    std::vector<uint8_t> bytes;
    if (!CAtomicFile::ReadAll(path, &bytes)) return false;
    std::unique_ptr<SaveFile> file(new SaveFile());
    return ReadSaveBytes(bytes.data(), bytes.size(), file.get()) == SAVE_FAULT_NONE;
}

}  // namespace

CSaveLoad::CSaveLoad() { m_Name = "CSaveLoad"; }

int CSaveLoad::Open(int mode, CTask* owner, TaskCallback callback) {
    // A second call while the screen runs must stop here, or it would reset the page and the
    // question in progress.
    if (!OpenScreen(owner, callback, TASK_PRI_SCENE)) return 0;
    CGameMain* game = Game();
    const SystemSettings& settings = *game->GetSettings();
    // Any value other than load becomes save, which keeps m_Mode within the two rows of kPictures.
    m_Mode = mode == SAVELOAD_LOAD ? SAVELOAD_LOAD : SAVELOAD_SAVE;
    m_Pending = PENDING_NONE;
    m_Page = SaveSlots::ValidPage(settings[SystemSettings::kLastSavePage]);
    m_Selected = SaveSlots::ValidSlot(settings[SystemSettings::kLastSaveSlot]);
    m_bPendingLoad = 0;
    m_PendingLoad[0] = 0;
    const int rows = ReadLayout(kLayout, kRows, 0);
    // Rows the table did not supply keep their zero width, which Compose takes as a slot not to
    // draw.
    for (int row = kRowFirstSlot; row <= kRowLastSlot && row <= rows; ++row) {
        m_Rows[size_t(row)].parts[BUTTON_NORMAL].w = kSlotHitWidth;
        m_Rows[size_t(row)].parts[BUTTON_NORMAL].h = kSlotHitHeight;
    }
    CreateBlack(&m_PagePicture, W, H);
    CreateBlack(&m_Snapshot, W, H);
    for (CDirectDrawSurface& s : m_SlotSurface) {
        CreateBlack(&s, kSlotWidth, kSlotHeight);
        s.GetAlphaMap()->Create(kSlotWidth, kSlotHeight);
        s.GetAlphaMap()->Fill(255);
    }
    // The mode is fixed while the screen runs: its pictures are loaded once here.
    LoadPictures();
    // Has to come after the surfaces are created, because FillPage passes over a slot without one.
    FillPage(m_Page);
    game->ShowWeather(0);
    return 1;
}

// The buffer is emptied before the test, so a caller that ignores the result finds no stale name.
// The record lasts until the next Open, so it can still be fetched after the screen has ended.
int CSaveLoad::GetPendingLoad(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (!m_bPendingLoad) return 0;
    std::snprintf(buffer, size_t(size), "%s", m_PendingLoad);
    return 1;
}

void CSaveLoad::LoadPictures() {
    CGameApp* app = GetGameApp();
    m_Background.Release();
    m_Parts.Release();
    app->LoadImage(kPictures[m_Mode][0], &m_Background);
    app->LoadImage(kPictures[m_Mode][1], &m_Parts);
}

// Redraws the slot surfaces from the files but neither sets m_Page nor composes the screen; that
// is left to the caller. Colour and alpha are both cleared first, so nothing of the previous
// page's slot stays.
void CSaveLoad::FillPage(int page) {
    CGameMain* game = Game();
    for (int i = 0; i < SaveSlots::kSlotsPerPage; ++i) {
        CDirectDrawSurface& s = m_SlotSurface[i];
        if (!s.GetSurface()) continue;
        s.FillRect(0, 0, kSlotWidth, kSlotHeight, 0, 0, 0);
        s.GetAlphaMap()->Fill(0);
        char name[32];
        SaveSlots::FileName(page, i, name, sizeof name);
        if (IsSoundSave(game, name))
            game->DrawSaveThumbnail(name, &s, 0, kThumbY, kThumbWidth, kThumbHeight);
        // Called for a missing or damaged save as well, so that slot gets its label too: page 2,
        // slot 3 is labelled 20.
        game->DrawSaveInfo(name, &s, 0, 0, SaveSlots::Label(page, i));
    }
}

void CSaveLoad::ReleasePictures() {
    CScreenTask::ReleasePictures();
    m_PagePicture.Release();
    m_Snapshot.Release();
    for (CDirectDrawSurface& s : m_SlotSurface) s.Release();
}

// Quick saves can be loaded but not chosen as a place to save, and there is nothing to go back to
// on a screen opened from the title.
int CSaveLoad::IsHoverable(int row) const {
    if (row == kRowQuickSaveTab) return m_Mode == SAVELOAD_LOAD;
    if (row == kRowBack) return IsOpenedFromGame();
    return 1;
}

void CSaveLoad::UpdateScreen() {
    CGameMain* game = Game();
    CYesNoManager* box = GetGameApp()->GetYesNoManager();
    if (box->IsOpen()) return;
    // The box is shared with other questions. m_Pending keeps a yes to one of those, such as the
    // return to the title, from saving or loading.
    if (box->GetAnswer() == YESNO_ANSWER_YES && m_Selected != SaveSlots::kNoSlot &&
        m_Pending != PENDING_NONE) {
        // Recorded before the outcome is known, so a save that is then refused still leaves this
        // slot as the last one.
        game->SetLastSaveSlot(m_Page, m_Selected);
        char name[32];
        SaveSlots::FileName(m_Page, m_Selected, name, sizeof name);
        if (m_Pending == PENDING_LOAD) {
            m_State = SCREEN_LEAVE;
            if (IsOpenedFromGame()) {
                game->LoadGame(name);
            } else {
                std::snprintf(m_PendingLoad, sizeof m_PendingLoad, "%s", name);
                m_bPendingLoad = 1;
            }
        } else {
            // A save the story refuses changes nothing; the page shows what the files hold.
            game->SaveGame(name);
            FillPage(m_Page);
        }
    }
    // Reached after a no as well, so a declined request is dropped and cannot be carried out by a
    // later yes.
    m_Pending = PENDING_NONE;
    // An answer is used once.
    box->SetAnswer(YESNO_ANSWER_NONE);
}

// Paints from back to front: background, buttons, slot pictures, then the tone over the hovered
// slot's thumbnail. Rows are drawn only when hovered or current, so their normal look has to be
// part of the background.
void CSaveLoad::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, W, H, &m_Background, 0, 0, 0);
    for (int row = kRowFirstSlot; row <= kRowLastSlot; ++row) DrawButton(target, row, 0, 0);
    const int current = TabRow(m_Page);
    for (int row = kRowFirstTab; row < kRowQuickSaveTab; ++row)
        if (row != current) DrawButton(target, row, 0, 0);
    // The current tab comes after the other ordinary tabs, so it lies on top where they overlap.
    // Page 2 is row 9 + 2 = 11.
    DrawButton(target, current, 1, 0);
    // Page 12 is row 9 + 12 = 21, the quick-save tab itself, which has then just been drawn as
    // current.
    if (m_Mode == SAVELOAD_LOAD && current != kRowQuickSaveTab)
        DrawButton(target, kRowQuickSaveTab, 0, 0);
    for (int row : {kRowTitle, kRowBack, kRowQuit}) DrawButton(target, row, 0, 0);
    for (int i = 0; i < SaveSlots::kSlotsPerPage; ++i) {
        const ButtonPart& p = GetRow(kRowFirstSlot + i).parts[BUTTON_NORMAL];
        if (p.w <= 0) continue;
        target->BitBlt(p.dx + kSlotOffsetX, p.dy + kSlotOffsetY, kSlotWidth, kSlotHeight,
                       &m_SlotSurface[i], 0, 0, 2);
    }
    if (m_Hover >= kRowFirstSlot && m_Hover <= kRowLastSlot) {
        const ButtonPart& p = GetRow(m_Hover).parts[BUTTON_NORMAL];
        target->ToneRect(p.dx + kSlotOffsetX, p.dy + kToneY, kThumbWidth, kThumbHeight,
                         kToneLevel, 255, 242, 0);
    }
}

void CSaveLoad::ClickSlot(int slot) {
    CGameMain* game = Game();
    CYesNoManager* box = GetGameApp()->GetYesNoManager();
    m_Selected = slot;
    char name[32];
    SaveSlots::FileName(m_Page, slot, name, sizeof name);
    // Only the file's existence is asked, not whether it can be read, so a damaged save still
    // brings up the overwrite question.
    const int exists = game->SaveFileExists(name);
    if (m_Mode == SAVELOAD_LOAD) {
        if (!exists) return;
        box->Open(YESNO_LOAD);
        m_Pending = PENDING_LOAD;
    } else {
        box->Open(exists ? YESNO_OVERWRITE : YESNO_SAVE);
        m_Pending = PENDING_SAVE;
    }
}

// The order matters: Compose takes the current tab from m_Page and the pictures from the slot
// surfaces, so both must be up to date before the new page is composed and faded in.
void CSaveLoad::ChangePage(int page) {
    m_Page = page;
    FillPage(page);
    Compose(&m_PagePicture);
    FadeToComposed(kPageFadeMs, &m_PagePicture, &m_Snapshot);
}

void CSaveLoad::OnClick(int row) {
    if (row >= kRowFirstSlot && row <= kRowLastSlot) {
        ClickSlot(row - kRowFirstSlot);
        return;
    }
    // The rows are told apart by range, so the order in the Row enum must hold. Row 0, no button,
    // ends here without a sound.
    if (row < kRowFirstTab || row > kRowQuit) return;
    PlayClickSound();
    if (row <= kRowQuickSaveTab) {
        ChangePage(row - kRowFirstTab);
    } else if (row == kRowBack) {
        m_State = SCREEN_LEAVE;
    } else if (row == kRowTitle) {
        AskTitle();
    } else {
        GetGameApp()->RequestQuit();
    }
}

// Undoes the ShowWeather(0) of Open.
void CSaveLoad::OnLeave() { Game()->ShowWeather(1); }

void CSaveLoad::OnEnd() { Game()->m_Flags.scriptSave = 0; }
