/*
 * Drives the life of a gallery screen from its update and draw callbacks. The draw callback steps
 * through the states: it starts the opening fade, runs frames through the derived gallery's
 * RunFrame, and at the end hands over to the title. The update callback deals with an accepted
 * back-to-title request before any hover work. A gallery can also end directly through EndTask, as
 * StartReplay does.
 */
#include "screens/gallery/win32/GalleryTask.h"

#include "game/app/win32/GameApp.h"
#include "game/script/core/NumList.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/TimedTask.h"
#include "screens/title/win32/Title.h"

CGalleryTask::CGalleryTask() {
    CTask::SetCallback(TASK_PHASE_UPDATE, &CGalleryTask::UpdateGallery);
    CTask::SetCallback(TASK_PHASE_DRAW, &CGalleryTask::DrawGallery);
}

void CGalleryTask::StartTitle(int type) { GetGameApp()->StartTitle(type); }

void CGalleryTask::PlayTitleBgm() { GetGameApp()->GetTitle()->PlayTitleBgm(); }

int CGalleryTask::OpenGallery(CTask* owner, TaskCallback callback) {
    return OpenScreen(owner, callback, TASK_PRI_SCENE);
}

int CGalleryTask::GameUnlocks::IsFlagSet(const char* variable) const {
    const CNumList* vars = GetGameApp()->GetNumList();
    // Find comes first, so a variable that does not exist counts as not set and its value is never
    // asked for.
    return vars->Find(variable) && vars->GetValue(variable) == 1;
}

int CGalleryTask::GameUnlocks::IsSeen(const char* picture) const {
    return GetGameApp()->GetGameMain()->IsCgSeen(picture);
}

int CGalleryTask::IsUnlocked(const GalleryEntry& entry) const {
    return IsEntryUnlocked(entry, m_Unlock);
}

int CGalleryTask::OnOpened() {
    if (ResetsReturnMode()) Game()->SetReturnMode(RETURN_STORY);
    return OnWake();
}

void CGalleryTask::EndTask() {
    m_bActive = 0;
    End();
}

void CGalleryTask::StartReplay(const char* script, int mode) {
    Game()->StartStory(script, nullptr);
    // Set after StartStory, so a return mode set while the story starts would not replace this
    // one.
    Game()->SetReturnMode(mode);
    EndTask();
}

void CGalleryTask::ComposeReturn(CDirectDrawSurface* target) { Game()->DrawSceneLayers(target); }

int CGalleryTask::TitleRequest() {
    // A gallery without the button leaves the request to whoever asked it.
    if (!HasTitleButton() || !TakeTitleAnswer()) return 0;
    // Owner and callback are cleared before the task ends, so that its end is not reported to them
    // while the title takes over.
    SetOwner(nullptr);
    SetCallback(nullptr);
    EndTask();
    // EndTask leaves the pictures loaded, so this path has to release them itself.
    ReleasePictures();
    StartTitle(1);
    OnTitleAnswered();
    return 1;
}

int CGalleryTask::UpdateGallery() {
    // After an accepted request the task has ended and its pictures are gone, so the hover update
    // is skipped.
    if (TitleRequest()) return 0;
    UpdateHover(LastButtonRow());
    return 0;
}

int CGalleryTask::DrawGallery() {
    CDirectDrawSurface* back = GetGameApp()->GetDraw()->GetBackBuffer();
    switch (m_State) {
    case SCREEN_OPEN:
        PlayTitleBgm();
        // The page has to be composed before the fade starts. OnOpened runs when the fade is
        // complete.
        BeforeOpening();
        StartOpeningFade(Completion(&CGalleryTask::OnOpened));
        break;
    case SCREEN_RUN:
        RunFrame(back);
        break;
    case SCREEN_LEAVE:
        Leave();
        break;
    case SCREEN_END: {
        // The title type is asked for while the gallery is still running, before Finish ends it.
        const int type = EndTitleType();
        Finish();
        StartTitle(type);
        break;
    }
    default:
        OtherState();
        break;
    }
    return 0;
}
