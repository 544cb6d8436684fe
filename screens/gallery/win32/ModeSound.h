#pragma once
// The music room: a list of up to 21 tracks, ten rows shown, played on system channel 1 (Ogg
// tracks), through the movie player over the room (movie tracks) or as a short story that comes
// back here (script tracks); previous, next, stop, play / pause, repeat and random; the room's
// own music volume on a slider. The player's music volume is given back on every way out.
#include "screens/gallery/core/SoundList.h"
#include "screens/gallery/win32/GalleryTask.h"

class CModeSound : public CGalleryTask {
public:
    static constexpr int kRows = 20;
    static constexpr const char* kList = "サウンドリスト.csv";

    CModeSound();
    int Open(CTask* owner, TaskCallback callback);
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetCurrent() const { return m_Current; }
    int GetScroll() const { return m_Scroll; }
    int IsRepeat() const { return m_bRepeat; }
    int IsRandom() const { return m_bRandom; }
    int IsPaused() const { return m_bPaused; }
    const CSoundList& GetList() const { return m_List; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void RunFrame(CDirectDrawSurface* back) override;
    int LastButtonRow() const override { return kRows; }
    int IsHoverable(int row) const override { return row != kOwnRow; }
    int TakesEscape() const override { return 1; }
    void OnTitleAnswered() override;
    void OnEnd() override;

private:
    enum { kPictureRow = 1, kSceneRow = 2, kOwnRow = 3, kTitleRow = 4, kPrevRow = 5,
           kNextRow = 6, kStopRow = 7, kPlayRow = 8, kRepeatRow = 9, kRandomRow = 10,
           kFirstListRow = 11 };
    enum { DRAG_NONE = 0, DRAG_LIST = 1, DRAG_VOLUME = 2 };
    // Plays the current track; 1 when the rest of the frame is skipped (an Ogg or movie track
    // started, or a movie runs or the name has no extension).
    int Play();
    void Click();
    void DrawTrackRow(CDirectDrawSurface* target, int row);
    int ListSegmentAt(int x, int y, int* scroll) const;
    int IsPlaying();
    // The player's music volume back in place of the room's.
    void RestoreVolume();

    CSoundList m_List;
    int m_Scroll = 0;
    int m_Selected = 0;
    int m_Current = -1;
    int m_bPaused = 0;
    int m_bRepeat = 0;
    int m_bRandom = 0;
    int m_bWasPlaying = 0;
    int m_Drag = DRAG_NONE;
    int m_PlayerVolume = -1;  // the player's music volume while the room runs; -1 none saved
};
