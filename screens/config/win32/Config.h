#pragma once
// The configuration screen: window or full screen, text and auto-advance speed, window
// transparency, the volumes with their mutes and each character's voice, the message font, skip
// and voice options, the confirmations and the system buttons. Every click writes its working
// copy back into the settings, so the game follows each change at once; "option.dat" is written
// when the screen ends. A preview shows the window's transparency and a sample line revealed at
// the chosen speeds.
#include "screens/config/core/ConfigSettings.h"
#include "screens/config/core/SampleReveal.h"
#include "screens/pattern/win32/ScreenTask.h"

class CConfig : public CScreenTask {
public:
    static constexpr const char* kBackground = "config_bg.bmp";
    static constexpr const char* kPartsSheet = "config_parts.bmp";
    static constexpr const char* kLayout = "system3-1.lib";
    // The game's title in katakana, eight double-byte characters.
    static constexpr const char* kSample = "クイルモアレンド";
    static constexpr int kSampleWidth = 400;
    static constexpr int kSampleHeight = 100;
    static constexpr int kSampleGlyph = 22;

    CConfig();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 when the screen is already running.
    int Open(CTask* owner, TaskCallback callback);
    // The working copy into the settings, the screen mode and the volumes applied, the sample
    // drawn again.
    void ApplySettings();

    int GetDraggedSlider() const { return m_Dragged; }
    const ConfigSettings& GetWorkingCopy() const { return m_Copy; }
    const SampleReveal& GetReveal() const { return m_Reveal; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void OnClick(int row) override;
    int IsHoverable(int row) const override;
    void OnBack() override;
    int TakesEscape() const override { return 1; }
    int SwallowsRightDown() const override { return 1; }
    void OnEnd() override;
    void ReleasePictures() override;

private:
    int UpdateConfig();
    void DrawSample();
    void DrawRows(CDirectDrawSurface* target);
    void DrawKnobs(CDirectDrawSurface* target);
    void DrawPreview(CDirectDrawSurface* target);

    int m_Dragged = 0;  // slider 1-8, 0 none
    CDirectDrawSurface m_Sample;
    ConfigSettings m_Copy;
    SampleReveal m_Reveal;
};
