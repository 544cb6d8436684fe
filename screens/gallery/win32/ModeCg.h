#pragma once
// The picture gallery: unlocked event pictures by thumbnail; a picture entry opens the viewer,
// which shows the entry's seen pictures one click at a time, panned by the pointer when larger
// than the screen; a script entry replays its scene and comes back here.
#include "screens/gallery/win32/ThumbGallery.h"

class CModeCg : public CThumbGallery {
public:
    CModeCg();
    // reset 1 (title, other galleries) starts on the first tab; 0 (back from a replay) keeps it.
    int Open(CTask* owner, TaskCallback callback, int reset);
    int GetViewerPosition() const { return m_ViewPos; }
    void GetViewOrigin(int* x, int* y) const {
        *x = m_OriginX;
        *y = m_OriginY;
    }
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnEntry(int index, const GalleryEntry& entry) override;
    void OtherState() override;
    int ResetsReturnMode() const override { return 0; }
    int TakesEscape() const override { return 1; }
    void OnBack() override;
    void ReleasePictures() override;

private:
    // Shows the next picture from position on; 0 when nothing is left.
    int ShowFrom(int position);
    void BackToGrid();
    void Pan();

    int m_ViewIndex = -1;
    int m_ViewPos = 0;
    int m_OriginX = 0, m_OriginY = 0;
    int m_TargetX = 0, m_TargetY = 0;
    double m_SpeedX = 0, m_SpeedY = 0;
    int m_bMoved = 0;
    CDirectDrawSurface m_Viewer;
};
