#pragma once
// The save/load screen: eight slots a page with each save's thumbnail, label, date and summary,
// twelve pages of slots and, when loading, the page of quick saves. A slot is saved to or loaded
// from after the yes/no box; from the title a chosen load is only recorded, and the title starts
// the story from it.
#include "screens/pattern/win32/ScreenTask.h"
#include "screens/saveload/core/SaveSlots.h"

enum SaveLoadMode { SAVELOAD_SAVE = 0, SAVELOAD_LOAD = 1 };

class CSaveLoad : public CScreenTask {
public:
    static constexpr const char* kLayout = "system5-1.lib";
    static constexpr int kRows = 24;
    static constexpr uint32_t kPageFadeMs = 200;
    static constexpr int kSlotWidth = 352;
    static constexpr int kSlotHeight = 108;
    // Rows of the layout table by role.
    enum Row : int {
        kRowFirstSlot = 1,
        kRowLastSlot = 8,
        kRowFirstTab = 9,
        kRowQuickSaveTab = 21,
        kRowBack = 22,
        kRowTitle = 23,
        kRowQuit = 24,
    };

    CSaveLoad();

    // 0 when the screen is already running.
    int Open(int mode, CTask* owner, TaskCallback callback);
    // 1 and the save chosen on a screen opened from the title; else 0 and an empty buffer.
    int GetPendingLoad(char* buffer, int size) const;
    // The page's slots drawn from their files.
    void FillPage(int page);

    int GetMode() const { return m_Mode; }
    int GetPage() const { return m_Page; }
    int GetSelectedSlot() const { return m_Selected; }
    CDirectDrawSurface* GetSlotSurface(int slot) { return &m_SlotSurface[slot]; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void OnClick(int row) override;
    void UpdateScreen() override;
    int IsHoverable(int row) const override;
    int TakesEscape() const override { return 1; }
    void OnLeave() override;
    void OnEnd() override;
    void ReleasePictures() override;

private:
    enum Pending { PENDING_NONE = 0, PENDING_LOAD = 1, PENDING_SAVE = 2 };
    void LoadPictures();
    void ClickSlot(int slot);
    void ChangePage(int page);
    int TabRow(int page) const { return kRowFirstTab + page; }

    int m_Mode = SAVELOAD_SAVE;
    int m_Pending = PENDING_NONE;
    int m_bPendingLoad = 0;
    char m_PendingLoad[260] = {};
    int m_Page = 0;
    int m_Selected = SaveSlots::kNoSlot;
    CDirectDrawSurface m_PagePicture;
    CDirectDrawSurface m_Snapshot;
    CDirectDrawSurface m_SlotSurface[SaveSlots::kSlotsPerPage];
};
