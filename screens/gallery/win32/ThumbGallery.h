#pragma once
// The thumbnail galleries (pictures, scenes): a 4 x 3 grid of cells over tabs of a few rows, a
// scroll bar and the wheel for tabs of more than three rows, the switch buttons to the other
// galleries and back to the title. Unlocked cells show their thumbnail, locked ones the locked
// picture, empty ones the background.
#include <memory>

#include "screens/gallery/core/GalleryGrid.h"
#include "screens/gallery/win32/GalleryTask.h"

struct ThumbGalleryConfig {
    const char* table;
    const char* parts;
    const char* background;
    const char* thumbs;
    const char* locked;
    const char* list;
    const GalleryListFormat* format;
    int tabRows[GalleryGrid::kTabs];
    int ownRow;        // this gallery's switch button: drawn pressed, never hovered
    int lastHoverRow;
};

class CThumbGallery : public CGalleryTask {
public:
    static constexpr int kRows = 22;
    static constexpr int kPictureRow = 13;
    static constexpr int kSceneRow = 14;
    static constexpr int kMusicRow = 15;
    static constexpr int kTitleRow = 16;
    static constexpr int kFirstTab = 17;

    explicit CThumbGallery(const ThumbGalleryConfig& config);
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetTab() const { return m_Tab; }
    int GetScroll() const { return m_Scroll; }
    const CGalleryList& GetList() const { return *m_pList; }

protected:
    // The common opening: 0 when running; else the layout, the tab (kept without reset), scroll
    // 0, the pictures and the list; the opening state composes the page.
    int OpenThumbs(CTask* owner, TaskCallback callback, int reset);
    void ComposePage();
    void Compose(CDirectDrawSurface* target) override;
    void RunFrame(CDirectDrawSurface* back) override;
    void BeforeOpening() override { ComposePage(); }
    int LastButtonRow() const override { return m_Config.lastHoverRow; }
    int IsHoverable(int row) const override;
    void ReleasePictures() override;
    // A click on an unlocked cell's entry.
    virtual void OnEntry(int index, const GalleryEntry& entry) = 0;
    void OpenOther(int row);
    int EntryOfCell(int cell) const;
    void SetScroll(int scroll);

    ThumbGalleryConfig m_Config;
    std::unique_ptr<CGalleryList> m_pList;
    int m_Tab = 0;
    int m_Scroll = 0;
    int m_bDrag = 0;
    CDirectDrawSurface m_Page;
    CDirectDrawSurface m_Thumbs;
    CDirectDrawSurface m_Locked;

private:
    void Click();
    int TabRows() const { return m_Config.tabRows[m_Tab]; }
    void MapPointer();
};
