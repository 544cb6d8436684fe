// The highlight overlays: a white shape shaded by its picture, drawn over an image slot. Save
// thumbnails use them; the live stage does not.
#include <cstdio>

#include "game/app/win32/DataFile.h"
#include "game/app/win32/GameApp.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/GameMain.h"

// LoadHighlights replaces the table that maps picture names to overlay names. DrawHighlights walks
// the image slots and passes each loaded picture's file name to DrawHighlight, which asks
// FindHighlight for the overlay. The overlay surface lives for one draw and is loaded again for
// the next.
void CGameMain::LoadHighlights(const char* file) {
    m_Highlights.Clear();
    ParseDataFile(file, [&](const char* data, uint32_t length) {
        m_Highlights.Parse(data, length, file);
    });
}

// Returns 0 and leaves the buffer untouched when the name is not in the table or size is not
// positive. A name too long for the buffer is cut, terminated, and still returns 1.
int CGameMain::FindHighlight(const char* imageName, char* buffer, int size) const {
    const char* overlay = m_Highlights.Find(imageName);
    if (!overlay || size <= 0) return 0;
    std::snprintf(buffer, size_t(size), "%s", overlay);
    return 1;
}

void CGameMain::DrawHighlight(CDirectDrawSurface* target, const char* imageName, int slot) {
    char overlay[HighlightEntry::kNameSize];
    ImageSlot* s = GetImageSlot(slot);
    if (!target || !s || !FindHighlight(imageName, overlay, sizeof overlay)) return;
    CGameApp* app = GetGameApp();
    CDirectDrawSurface shape;
    app->LoadImage(overlay, &shape);
    if (!HasPixels(shape)) return;  // a missing overlay draws nothing
    // The fill wipes the picture's own colours; its size stays, and the alpha map decides where
    // the white shows.
    shape.Fill(255, 255, 255);
    app->LoadAlphaMap(overlay, shape.GetAlphaMap());
    const int x = s->x + s->shakeX, y = s->y + s->shakeY;
    const int scale = s->object ? s->object->GetScale() : 100;
    // The zoom factor is in 1024ths: a scale of 150 gives 150 * 1024 / 100 = 1536.
    if (scale == 100)
        target->BitBlt(x, y, shape.GetWidth(), shape.GetHeight(), &shape, 0, 0, 2);
    else
        target->ZoomBltRect(x, y, &shape, 0, 0, shape.GetWidth(), shape.GetHeight(),
                            scale * 1024 / 100, 255, 0);
}

void CGameMain::DrawHighlights(CDirectDrawSurface* target) {
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) {
        ImageSlot* s = GetImageSlot(i);
        if (s && s->object) DrawHighlight(target, s->object->GetFileName(), i);
    }
}
