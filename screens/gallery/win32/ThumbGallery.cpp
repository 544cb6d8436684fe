/*
 * Draws and drives a tabbed page of thumbnails whose list, pictures and tab sizes come from the
 * config of the derived class. m_Tab and m_Scroll decide which entry a cell stands for, and
 * EntryOfCell does that mapping for drawing, hovering and clicking alike. The visible cells are
 * drawn into m_Page, so a change of tab or scroll has to be followed by ComposePage. Each frame
 * copies m_Page, adds the buttons and the hover look, then handles a click, which reaches OnEntry
 * for an unlocked cell.
 */
#include "screens/gallery/win32/ThumbGallery.h"

#include <algorithm>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"

namespace {

constexpr int kThumbSheetX = 208, kThumbSheetY = 70, kThumbW = 24, kThumbH = 13;
constexpr int kThumbMaxY = 525;
constexpr int kPressHeight = 388;
constexpr int kClickHeight = 390;
constexpr int kToneLevel = 128;

void MousePos(int* x, int* y) { GetGameApp()->GetMouse()->GetPos(x, y); }

}  // namespace

CThumbGallery::CThumbGallery(const ThumbGalleryConfig& config)
    : m_Config(config), m_pList(std::make_unique<CGalleryList>(*config.format)) {}

int CThumbGallery::OpenThumbs(CTask* owner, TaskCallback callback, int reset) {
    if (!OpenGallery(owner, callback)) return 0;
    // A drag left over from an earlier visit would otherwise scroll the new page.
    m_bDrag = 0;
    ReadLayout(m_Config.table, kRows, 0);
    if (reset == 1) m_Tab = 0;
    // The scroll starts at the top even when the tab is kept.
    m_Scroll = 0;
    CGameApp* app = GetGameApp();
    app->LoadImage(m_Config.parts, &m_Parts);
    app->LoadImage(m_Config.thumbs, &m_Thumbs);
    app->LoadImage(m_Config.locked, &m_Locked);
    // Read once here: the hover test needs the list from the first update on; the page itself is
    // composed by the opening state.
    m_pList->Load(m_Config.list);
    return 1;
}

int CThumbGallery::EntryOfCell(int cell) const {
    return GalleryGrid::EntryIndex(m_Config.tabRows, m_Tab, m_Scroll, cell);
}

void CThumbGallery::ComposePage() {
    // The fresh background removes the thumbnails of the previous tab or scroll position.
    GetGameApp()->LoadImage(m_Config.background, &m_Page);
    for (int cell = 1; cell <= GalleryGrid::kCells; ++cell) {
        const ButtonPart& p = GetRow(cell).parts[BUTTON_NORMAL];
        const int g = EntryOfCell(cell);
        const GalleryEntry* e = m_pList->Get(g);
        if (!e || !IsEntryPresent(*e)) continue;  // the background shows
        if (IsUnlocked(*e)) {
            // The sheet is ordered by list index, not by cell: with four columns, entry 6 is taken
            // from x = 2 * p.w, y = p.h wherever it stands on the page.
            m_Page.BitBlt(p.dx, p.dy, p.w, p.h, &m_Thumbs, p.w * (g % GalleryGrid::kColumns),
                          p.h * (g / GalleryGrid::kColumns), 0);
        } else {
            m_Page.BitBlt(p.dx, p.dy, p.w, p.h, &m_Locked, 0, 0,
                          m_Locked.GetAlphaMap()->IsCreated() ? 2 : 0);
        }
    }
}

// Rows above the cells are buttons and can be hovered, except this gallery's own. A cell needs an
// entry that is present and unlocked.
int CThumbGallery::IsHoverable(int row) const {
    if (row == m_Config.ownRow) return 0;
    if (row > GalleryGrid::kCells) return 1;
    const GalleryEntry* e = m_pList->Get(EntryOfCell(row));
    return e && IsEntryPresent(*e) && IsUnlocked(*e);
}

void CThumbGallery::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Page, 0, 0, 0);
    for (int row = kPictureRow; row <= kRows; ++row) {
        if (row == m_Config.ownRow) continue;
        // Hovering wins over the pressed look of the current tab; tab 2 is row 19. A button with
        // look -1 is not drawn, and the page picture shows in its place.
        const int look = row == m_Hover ? (m_bButtonDown ? BUTTON_PRESSED : BUTTON_HOVER)
                         : row == kFirstTab + m_Tab ? BUTTON_PRESSED
                                                    : -1;
        if (look >= 0 && GetRow(row).parts[look].sx != -1) DrawRow(target, row, look);
    }
    DrawRow(target, m_Config.ownRow, BUTTON_PRESSED);
    const int rows = TabRows();
    if (rows > GalleryGrid::kShownRows) {
        int y = GalleryGrid::ThumbY(rows, m_Scroll);
        // During a drag the thumb follows the pointer smoothly, held within the bar, while the
        // page itself moves in whole rows.
        if (m_bDrag) {
            int x = 0;
            MousePos(&x, &y);
            y = std::clamp(y, GalleryGrid::kBarY, kThumbMaxY);
        }
        target->BitBlt(GalleryGrid::kBarX, y, kThumbW, kThumbH, &m_Parts, kThumbSheetX,
                       kThumbSheetY, m_Parts.GetAlphaMap()->IsCreated() ? 2 : 0);
    }
}

void CThumbGallery::SetScroll(int scroll) {
    // MapPointer comes here every frame of a drag, and this test spares reloading the background
    // and composing the page when nothing has moved.
    if (scroll == m_Scroll) return;
    m_Scroll = scroll;
    ComposePage();
}

void CThumbGallery::MapPointer() {
    int x = 0, y = 0, scroll = 0;
    MousePos(&x, &y);
    // When ScrollAt gives 0 the scroll stays where it was.
    if (GalleryGrid::ScrollAt(TabRows(), x, y, &scroll)) SetScroll(scroll);
}

void CThumbGallery::RunFrame(CDirectDrawSurface* back) {
    PlayHoverSound();
    // Done before Compose, so the frame already shows the new rows.
    if (m_bDrag) MapPointer();
    Compose(back);
    if (m_Hover >= 1 && m_Hover <= GalleryGrid::kCells) {
        const ButtonPart& p = GetRow(m_Hover).parts[BUTTON_NORMAL];
        const int g = EntryOfCell(m_Hover);
        back->BitBlt(p.dx, p.dy, p.w, p.h, &m_Thumbs, p.w * (g % GalleryGrid::kColumns),
                     p.h * (g / GalleryGrid::kColumns), 0);
        // Toned on the back surface only; m_Page keeps the plain thumbnail for the next frame.
        back->ToneRect(p.dx, p.dy, p.w, p.h, kToneLevel, 255, 242, 0);
    }
    if (TakeClick()) Click();
}

void CThumbGallery::OpenOther(int row) {
    CGameApp* app = GetGameApp();
    PlayClickSound();
    if (row == kPictureRow) app->GetModeCg()->Open(nullptr, nullptr, 1);
    if (row == kSceneRow) app->GetModeScene()->Open(nullptr, nullptr, 1);
    if (row == kMusicRow) app->GetModeSound()->Open(nullptr, nullptr);
    // The other gallery is opened first, and this task ends after it.
    EndTask();
}

void CThumbGallery::Click() {
    const int row = m_Hover;
    if (row >= kPictureRow && row <= kMusicRow && row != m_Config.ownRow) {
        OpenOther(row);
        return;
    }
    if (row == kTitleRow) {
        PlayClickSound();
        AskTitle();
        return;
    }
    if (row >= kFirstTab && row <= kRows) {
        // A click on the tab already shown is ignored, without a sound and without losing the
        // scroll position.
        if (row - kFirstTab == m_Tab) return;
        PlayClickSound();
        m_Tab = row - kFirstTab;
        m_Scroll = 0;
        ComposePage();
        return;
    }
    int x = 0, y = 0;
    MousePos(&x, &y);
    // The bar is tested before the cells, so a click there only scrolls.
    if (GetGameApp()->IsPointInRect(x, y, GalleryGrid::kBarX, GalleryGrid::kBarY,
                                    GalleryGrid::kBarWidth, kClickHeight)) {
        MapPointer();
        return;
    }
    if (row < 1 || row > GalleryGrid::kCells) return;
    const int g = EntryOfCell(row);
    const GalleryEntry* e = m_pList->Get(g);
    // Tested again because a scroll since the last hover test can have put a locked or missing
    // entry in this cell.
    if (e && IsEntryPresent(*e) && IsUnlocked(*e)) OnEntry(g, *e);
}

LRESULT CThumbGallery::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int boxOpen = Game()->IsYesNoOpen();
    int x = 0, y = 0;
    MousePos(&x, &y);
    const int scrolls = TabRows() > GalleryGrid::kShownRows;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (boxOpen) return 0;
        m_bButtonDown = 1;
        // A drag can start only on a tab that scrolls and only while the gallery is running, not
        // while it opens or leaves.
        if (scrolls && m_State == SCREEN_RUN &&
            GetGameApp()->IsPointInRect(x, y, GalleryGrid::kBarX, GalleryGrid::kBarY,
                                        GalleryGrid::kBarWidth, kPressHeight))
            m_bDrag = 1;
        return 0;
    case WM_LBUTTONUP:
        if (boxOpen) return 0;
        m_bClick = 1;
        m_bButtonDown = 0;
        if (m_bDrag) {
            // The release point is mapped once more, since the pointer can have moved since the
            // last frame.
            MapPointer();
            m_bDrag = 0;
        }
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel message is consumed even when it is ignored because of the box or the state.
        if (!boxOpen && m_State == SCREEN_RUN)
            SetScroll(GalleryGrid::Wheel(TabRows(), m_Scroll, GET_WHEEL_DELTA_WPARAM(wParam)));
        return 0;
    default:
        break;
    }
    return CGalleryTask::WndProc(window, message, wParam, lParam);
}

void CThumbGallery::ReleasePictures() {
    // The base releases its own pictures; the three added by this class follow.
    CGalleryTask::ReleasePictures();
    m_Page.Release();
    m_Thumbs.Release();
    m_Locked.Release();
}
