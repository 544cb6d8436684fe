#include "screens/gallery/win32/ModeCg.h"

#include <algorithm>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"

namespace {

const ThumbGalleryConfig kConfig = {
    "system6-1.lib", "cg_parts.bmp", "cg_bg.bmp", "cg_thum.bmp", "サムネイル.bmp",
    "CGリスト.csv",  &kPictureListFormat, {6, 3, 3, 6, 6, 3}, CThumbGallery::kPictureRow,
    CThumbGallery::kRows,
};

constexpr int kMaxPanSpeed = 20;

// One axis of the pan: the speed grows to its limit while the origin is away from the target.
void PanAxis(int* origin, int target, double* speed) {
    if (*origin == target) {
        *speed = 0;
        return;
    }
    *speed = std::min<double>(kMaxPanSpeed, *speed + 1);
    for (int i = 0; i < int(*speed) && *origin != target; ++i) *origin += *origin < target ? 1 : -1;
}

}  // namespace

CModeCg::CModeCg() : CThumbGallery(kConfig) {
    SetName("CModeCg");
    SetHandlerName("CModeCg");
}

int CModeCg::Open(CTask* owner, TaskCallback callback, int reset) {
    if (!OpenThumbs(owner, callback, reset)) return 0;
    m_ViewPos = 0;
    return 1;
}

void CModeCg::OnEntry(int index, const GalleryEntry& entry) {
    PlayClickSound();
    if (entry.unlock == UNLOCK_BY_CG) {
        m_ViewIndex = index;
        m_ViewPos = 0;
        m_OriginX = m_OriginY = m_TargetX = m_TargetY = 0;
        m_SpeedX = m_SpeedY = 0;
        m_bMoved = 0;
        if (ShowFrom(0)) m_State = GALLERY_VIEW;
        return;
    }
    if (entry.name[0]) StartReplay(entry.name, RETURN_PICTURE_GALLERY);
}

int CModeCg::ShowFrom(int position) {
    const GalleryEntry* e = GetList().Get(m_ViewIndex);
    if (!e) return 0;
    const int p = NextViewable(*e, position, Unlocks());
    if (p < 0) return 0;
    GetGameApp()->LoadImage(e->names[p], &m_Viewer);
    if (!m_Viewer.GetSurface()) return 0;
    // The grid's page takes the picture on show; the grid composes it again on its way back.
    FadeToComposed(kFadeMs, &m_Viewer, &m_Page);
    m_ViewPos = p + 1;
    return 1;
}

void CModeCg::BackToGrid() {
    // The grid fades in again through the opening state, which composes its page afresh.
    m_State = SCREEN_OPEN;
}

void CModeCg::Pan() {
    if (m_bMoved) {
        int x = 0, y = 0;
        GetGameApp()->GetMouse()->GetPos(&x, &y);
        // A picture no larger than the screen has no excess and stays at its origin.
        const int excessX = std::max(m_Viewer.GetWidth() - CGameMain::kStageWidth, 0);
        const int excessY = std::max(m_Viewer.GetHeight() - CGameMain::kStageHeight, 0);
        m_TargetX = std::clamp(excessX * x / CGameMain::kStageWidth, 0, excessX);
        m_TargetY = std::clamp(excessY * y / CGameMain::kStageHeight, 0, excessY);
    }
    PanAxis(&m_OriginX, m_TargetX, &m_SpeedX);
    PanAxis(&m_OriginY, m_TargetY, &m_SpeedY);
}

void CModeCg::OtherState() {
    if (m_State != GALLERY_VIEW) return;
    if (TakeClick()) {
        m_OriginX = m_OriginY = 0;
        m_bMoved = 0;
        if (!ShowFrom(m_ViewPos)) BackToGrid();
        return;
    }
    Pan();
    GetGameApp()->GetDraw()->GetBackBuffer()->BitBlt(0, 0, CGameMain::kStageWidth,
                                                    CGameMain::kStageHeight, &m_Viewer, m_OriginX,
                                                    m_OriginY, 0);
}

void CModeCg::OnBack() {
    if (m_State == GALLERY_VIEW)
        BackToGrid();
    else
        m_State = SCREEN_LEAVE;
}

LRESULT CModeCg::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE) m_bMoved = 1;
    return CThumbGallery::WndProc(window, message, wParam, lParam);
}

void CModeCg::ReleasePictures() {
    CThumbGallery::ReleasePictures();
    m_Viewer.Release();
}
