#pragma once
// The affection screen: each heroine's chip stands higher the more she likes the player, by a
// script variable per heroine. One close button with a fixed rectangle; the right button leaves
// too. Opened only from the running story.
#include "screens/pattern/win32/ScreenTask.h"

class CLoveStatus : public CScreenTask {
public:
    static constexpr const char* kBackground = "好感度画面_bg.bmp";
    static constexpr const char* kChips = "好感度チップセット.bmp";
    static constexpr int kHeroines = 4;
    static constexpr int kChipWidth = 128;
    static constexpr int kChipHeight = 192;

    CLoveStatus();
    int Open(CTask* owner, TaskCallback callback);
    // The chip's place on the screen and in the sheet for a level; 0 for a level outside 0-4.
    static int ChipPlace(int level, int* screenY, int* sheetY);

protected:
    void Compose(CDirectDrawSurface* target) override;
    void OnClick(int row) override;
    void ComposeReturn(CDirectDrawSurface* target) override;
    int ClaimsRightUp() const override { return 1; }
    int SwallowsRightDown() const override { return 1; }

private:
    int IsOnClose() const;
};
