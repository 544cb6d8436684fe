#pragma once
// The backlog screen: the story's earlier messages, up to eight a page over a dimmed picture of
// the game, each with its speaker and a button that plays its voices again. Buttons, the arrow
// and page keys, Shift+Space and the wheel scroll; scrolling past the newest message, the close
// button or the right button leaves. The log belongs to the story; this screen only reads it.
#include "screens/history/core/HistoryPage.h"
#include "screens/pattern/win32/ScreenTask.h"

class CHistory : public CScreenTask {
public:
    static constexpr const char* kPartsSheet = "backrog_parts.bmp";
    static constexpr const char* kOverlay = "backrog.bmp";
    static constexpr const char* kLayout = "system8.lib";
    static constexpr int kLayoutRows = 6;
    // The replayed voices' system channels: 5 upwards, one per voice of the entry.
    static constexpr int kFirstVoiceChannel = 5;

    CHistory();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 when the log is empty or the screen is already running.
    int Open(CTask* owner, TaskCallback callback);
    // The entries in the story's log.
    int GetCount() const;
    int GetPosition() const { return m_Page.Position(); }
    int GetBandCount() const { return m_Bands; }
    const HistoryBand& GetBand(int n) const { return m_Band[n]; }
    // The log entry shown in band n.
    int GetBandEntry(int n) const { return m_Ring[n]; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void OnClick(int row) override;
    int LastButtonRow() const override { return 5; }
    // The replays stop as the screen leaves.
    void OnLeave() override;
    void ComposeReturn(CDirectDrawSurface* target) override;
    void ReleasePictures() override;

private:
    void BuildPage();
    // Moves the position; past the newest entry leaves when leaveAtEnd.
    void Scroll(int delta, int leaveAtEnd);

    HistoryPage m_Page;
    HistoryBand m_Band[HistoryPage::kEntriesPerPage] = {};
    int32_t m_Ring[HistoryPage::kEntriesPerPage] = {};
    int m_Bands = 0;
    // A story movie that holds the script is on screen: the game's picture is taken as it is.
    int m_bMovie = 0;
    CDirectDrawSurface m_Screen;
    CDirectDrawSurface m_Text;
};
