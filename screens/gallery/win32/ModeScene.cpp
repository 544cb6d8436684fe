#include "screens/gallery/win32/ModeScene.h"

#include "game/story/win32/GameMain.h"

namespace {

// The hover test stops at row 21: the sixth tab can never be chosen, and tabs 1-5 show exactly
// the list's five pages.
const ThumbGalleryConfig kConfig = {
    "system6-2.lib", "mem_parts.bmp", "mem_bg.bmp", "mem_thum.bmp", "サムネイル.bmp",
    "回想リスト.csv", &kSceneListFormat, {3, 3, 3, 3, 3, 3}, CThumbGallery::kSceneRow, 21,
};

}  // namespace

CModeScene::CModeScene() : CThumbGallery(kConfig) {
    SetName("CModeScene::【[おまけ]ＣＧモード】");
    SetHandlerName("CModeScene");
}

int CModeScene::Open(CTask* owner, TaskCallback callback, int reset) {
    if (!OpenThumbs(owner, callback, reset)) return 0;
    m_ChosenPage = m_ChosenPosition = 0;
    return 1;
}

void CModeScene::OnEntry(int index, const GalleryEntry& entry) {
    const int perPage = GetList().GetFormat().perPage;
    m_ChosenPage = index / perPage;
    m_ChosenPosition = index % perPage;
    PlayClickSound();
    Game()->StopSystemSound(0);
    Game()->StopSystemSound(kTitleMusicChannel, kStopFadeMs);
    StartReplay(entry.name, RETURN_SCENE_GALLERY);
}
