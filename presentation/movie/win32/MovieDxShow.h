#pragma once
// The movie player: one task, owned by the game application, that plays a movie of the
// installation's "movie" folder frame by frame into the back buffer or a surface, with its sound,
// until it ends, is skipped by Enter or a left click, or is stopped; or loops.
//
// The installation keeps each movie disguised under a ".bmp" name. The player restores a copy
// into a temporary folder of the game's own and plays that, so the installed file is only ever
// read: a crash mid-playback leaves the installation as it was. The copy is removed when
// playback ends, and copies left by a crash are removed when the next player is made.
#include <windows.h>

#include "engine/app/win32/MsgHandler.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/tasks/core/Task.h"
#include "presentation/movie/win32/DxShowStream.h"
#include "presentation/movie/win32/EventFlag.h"

class CMovieDxShow : public CTask, public CMsgHandler {
public:
    // The data archive's key block; its size is the size of the disguise's blocks.
    static constexpr const char* kKeyName = "鍵.bmp";
    static constexpr int kFrameWidth = 800;
    static constexpr int kFrameHeight = 600;

    CMovieDxShow();
    ~CMovieDxShow() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // name: "movie\" and a file name, relative to the installation folder. 1 playing; 0 when
    // movies are switched off, the name is refused, the file is missing or cannot be opened.
    int Play(const char* name, int toScreen, CDirectDrawSurface* target);
    int PlayFile(const char* name) { return Play(name, 1, nullptr); }
    // Ends playback; quiet keeps the task listed (a Play follows).
    void Stop(int quiet);
    void Pause() { m_Stream.Pause(); }
    void Resume() { m_Stream.Run(); }
    void SetVolume(long volume) { m_Stream.SetVolume(volume); }
    int LoadOverlayImage(const char* name);
    CDirectDrawSurface* GetOverlaySurface() { return &m_Overlay; }
    // The frame's rectangle copied with GDI into the destination; 0 when either has no surface.
    int BlitFrame(CDirectDrawSurface* destination, int x, int y, int w, int h, int sx, int sy);
    void SetSkippable(int flag) { m_bSkippable = flag; }
    void Skip();

    // Phase callbacks: the update honours a reset request and answers whether the movie
    // finished; the draw decodes and shows one frame and ends the movie at its end.
    int Update();
    int Step();

    int IsEnded() const { return m_bEnded; }
    int IsSkipped() const { return m_bSkipped; }
    int IsSkippable() const { return m_bSkippable; }
    int IsLooping() const { return m_bLoop; }
    void SetLoop(int flag) { m_bLoop = flag; }
    int IsToScreen() const { return m_bToScreen; }
    int IsDisguised() const { return m_bDisguised; }
    int IsListed() const;
    const char* GetPath() const { return m_Path; }
    CDxShowStream* GetStream() { return &m_Stream; }

    // The game's own temporary folder for restored copies (ending in a backslash); 0 when it
    // cannot be made.
    static int GetCopyFolder(char* buffer, int size);
    // Removes the copies that no player holds (left by a crash).
    static void RemoveStaleCopies();
    // Restores the installed disguised file into a new copy in the copy folder and holds the
    // copy open so that no one removes it while it plays; 1 with the copy's path.
    int UnhideFile(const char* installed, char* copy, int size);
    // Removes a restored copy (only inside the copy folder) and lets it go.
    int HideFile(const char* copy);

private:
    void Begin();
    // The end of playback; the task part only unless quiet.
    void Finish(int quiet);
    // Play's failure: the movie is over for whoever waits on it.
    int Refuse();

    CEventFlag m_Event;
    int m_bEnded = 1;
    int m_bSkippable = 0;
    CDxShowStream m_Stream;
    char m_Path[MAX_PATH] = {};
    CDirectDrawSurface* m_pTarget = nullptr;
    CDirectDrawSurface m_Overlay;
    int m_bSkipped = 0;
    int m_bToScreen = 0;
    int m_bDisguised = 0;
    int m_bLoop = 0;
    // The restored copy, held open while it plays.
    HANDLE m_hCopy = INVALID_HANDLE_VALUE;
};
