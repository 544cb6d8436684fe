#pragma once
// The bar of six buttons that the menu action opens over the story. It is no task: the system
// buttons draw it last, and the in-game state object acts on a click while it is open.
#include "engine/picture/win32/DirectDrawSurface.h"
#include "screens/menubar/core/MenuBarItems.h"

class CMenuBar {
public:
    static constexpr const char* kBasePicture = "menu_base.bmp";
    static constexpr const char* kPartsPicture = "menu_parts.bmp";

    // The two pictures.
    void Load();
    void Open();
    void Close();
    int IsOpen() const { return m_bOpen; }
    int IsActive() const { return 1; }
    // The button under the mouse in the last drawing (1-6), MENUBAR_NONE for none.
    int GetHovered() const { return m_Hovered; }
    // Nothing when closed. The hover test follows the drawing, so a button shows its hover picture
    // from the frame after the mouse reached it.
    void Draw(CDirectDrawSurface* surface);
    void Release();

private:
    CDirectDrawSurface m_Picture[2];
    int m_bOpen = 0;
    int m_Hovered = MENUBAR_NONE;
    int m_Previous = MENUBAR_NONE;
};
