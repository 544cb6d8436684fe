#pragma once
// The card pick: six cards of the story's card slots dealt face down to six places in a random
// order; the card under the mouse turns over and its large picture and caption fade in; a click
// asks whether to take it, and a yes hands its slot to the story. It cannot be left otherwise.
#include "engine/picture/win32/DirectDrawSurface.h"
#include "screens/pattern/win32/ScreenTask.h"
#include "screens/tarot/core/TarotDeal.h"

class CTarot : public CScreenTask {
public:
    static constexpr const char* kBackground = "sys_trtbg.bmp";
    static constexpr const char* kCardBack = "tarot_r99.bmp";
    static constexpr int kPlaces = TarotDeal::kPlaces;

    CTarot();
    ~CTarot() override;

    // 0 when the card pick runs already, else 1.
    int Open(CTask* owner, TaskCallback callback);
    // Where the deal comes from (the C library's rand unless a test sets another).
    void SetRandom(int (*random)()) { m_pRandom = random; }

    int GetHoveredPlace() const { return m_Place; }
    int GetPreviousPlace() const { return m_PrevPlace; }
    int GetSlotAt(int place) const { return m_Deal.slot[place]; }

protected:
    void Compose(CDirectDrawSurface* target) override;
    void OnClick(int row) override;
    void ComposeReturn(CDirectDrawSurface* target) override;
    void OnBack() override {}
    int SwallowsRightDown() const override { return 1; }
    void ReleasePictures() override;

private:
    void LoadPlace(int place);
    int IsTakeable(int place) const;
    void UpdateChoice();
    void DrawCaption(CDirectDrawSurface* target);
    void DrawCards(CDirectDrawSurface* target);

    int (*m_pRandom)() = nullptr;
    CDirectDrawSurface m_CardBack;
    CDirectDrawSurface m_Face[kPlaces];
    CDirectDrawSurface m_Large[kPlaces];
    CDirectDrawSurface m_Caption[kPlaces];
    int m_Value[kPlaces] = {};
    int m_Place = -1;
    int m_PrevPlace = -1;
    int m_CaptionFade = 0;
    int m_LargeFade = 0;
    // The place whose card the box was asked about; -1 when no question of this screen is open.
    int m_Asked = -1;
    TarotDeal m_Deal;
};
