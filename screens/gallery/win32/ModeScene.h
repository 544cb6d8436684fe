#pragma once
// The scene gallery: unlocked scenes by thumbnail; a click replays the scene's script, and the
// story's leave routine brings the player back here on the same tab.
#include "screens/gallery/win32/ThumbGallery.h"

class CModeScene : public CThumbGallery {
public:
    CModeScene();
    int Open(CTask* owner, TaskCallback callback, int reset);
    // The page and position of the entry chosen last (0, 0 before any).
    void GetChosen(int* page, int* position) const {
        *page = m_ChosenPage;
        *position = m_ChosenPosition;
    }

protected:
    void OnEntry(int index, const GalleryEntry& entry) override;
    int TakesEscape() const override { return 1; }

private:
    int m_ChosenPage = 0;
    int m_ChosenPosition = 0;
};
