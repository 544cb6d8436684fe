/*
 * Draws the bar's items from two pictures while it is open and tracks the button under the mouse.
 * Load fills the pictures before drawing, and Draw both paints and updates the hover that
 * GetHovered reports.
 */
#include "screens/menubar/win32/MenuBar.h"

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"

void CMenuBar::Load() {
    CGameApp* app = GetGameApp();
    app->LoadImage(kBasePicture, &m_Picture[0]);
    app->LoadImage(kPartsPicture, &m_Picture[1]);
}

void CMenuBar::Release() {
    for (CDirectDrawSurface& p : m_Picture) p.Release();
}

void CMenuBar::Open() {
    m_bOpen = 1;
    // Forgetting the previous button lets the first one reached after reopening sound again, even
    // if it is the same as last time.
    m_Hovered = m_Previous = MENUBAR_NONE;
}

void CMenuBar::Close() {
    m_Hovered = MENUBAR_NONE;
    m_bOpen = 0;
}

void CMenuBar::Draw(CDirectDrawSurface* surface) {
    if (!m_bOpen || !surface) return;
    for (int i = 0; i < MENUBAR_ITEMS; ++i) {
        const MenuBarItem& it = kMenuBarItems[i];
        CDirectDrawSurface* picture = &m_Picture[it.picture];
        // An item whose picture did not load is skipped, but its rectangle still takes part in the
        // hit test below.
        if (!picture->GetSurface() && !picture->IsCreated()) continue;
        const bool hover = i == m_Hovered;
        surface->BitBlt(it.x, it.y, it.width, it.height, picture, hover ? it.hoverX : it.sourceX,
                        hover ? it.hoverY : it.sourceY, 2);
    }
    int x = 0, y = 0;
    g_Mouse.GetPos(&x, &y);
    m_Hovered = MenuBarHitTest(x, y);
    // Leaving the bar keeps the previous button: coming back to it plays no second sound.
    if (m_Hovered != MENUBAR_NONE && m_Hovered != m_Previous) {
        m_Previous = m_Hovered;
        GetGameApp()->GetGameMain()->PlaySystemSound(2, "mouse.ogg", 0);
    }
}
