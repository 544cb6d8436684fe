#pragma once
// What the galleries share beside the screen pattern: opened without owner by the title's
// special menu, by each other and by the story when a replay ends; no story interface to put to
// sleep; title music when they open over silence; leaving starts the title at its special menu,
// the back-to-title button at its menu; unlocks judged by global variables and the CG-seen bits.
// Each gallery runs a state machine of its own in the draw callback.
#include "screens/gallery/core/GalleryList.h"
#include "screens/pattern/win32/ScreenTask.h"
#include "screens/title/win32/Title.h"

enum GalleryState { GALLERY_VIEW = 2 };

class CGalleryTask : public CScreenTask {
public:
    static constexpr int kTitleMusicChannel = CTitle::kBgmChannel;
    static constexpr int kStopFadeMs = 1000;

    CGalleryTask();
    int UpdateGallery();
    int DrawGallery();

    // Where leaving a gallery goes: the title at its menu (1) or its special menu (2).
    static void StartTitle(int type);
    // The title music on system channel 1 unless something plays there.
    static void PlayTitleBgm();

protected:
    int OpenGallery(CTask* owner, TaskCallback callback);
    // The running frame: draw into the back buffer and act on the click.
    virtual void RunFrame(CDirectDrawSurface* back) = 0;
    // Frames of states of the gallery's own (the picture viewer).
    virtual void OtherState() {}
    // Prepared before the opening fade (the page composed).
    virtual void BeforeOpening() {}
    // Whether the end of the opening fade also sets the normal return mode.
    virtual int ResetsReturnMode() const { return 1; }
    virtual int EndTitleType() const { return 2; }
    // Extra steps when the back-to-title question is answered yes, and when the gallery ends.
    virtual void OnTitleAnswered() {}
    virtual int HasTitleButton() const { return 1; }
    int SuspendsUi() const override { return 0; }
    int ClaimsRightUp() const override { return 1; }
    int SwallowsRightDown() const override { return 1; }
    void ComposeReturn(CDirectDrawSurface* target) override;

    // The fade's callback: the gallery runs again (and the return mode is normal).
    int OnOpened();
    // Ends the task for another gallery or a replay; the pictures stay loaded.
    void EndTask();
    // A replay of the entry's script that brings the player back with mode.
    void StartReplay(const char* script, int mode);
    int IsUnlocked(const GalleryEntry& entry) const;
    const UnlockSource& Unlocks() const { return m_Unlock; }

private:
    struct GameUnlocks : UnlockSource {
        int IsFlagSet(const char* variable) const override;
        int IsSeen(const char* picture) const override;
    };
    int TitleRequest();
    GameUnlocks m_Unlock;
};
