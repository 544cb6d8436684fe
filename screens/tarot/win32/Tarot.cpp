/*
 * Runs the card pick from the deal to the answer. Open deals the slots and loads the pictures each
 * place needs for its slot's value. Each Compose first lets UpdateChoice settle the answer and the
 * hovered place, then draws the caption and cards from that result. A click only notes the place
 * in m_Asked and opens the yes/no box; a later UpdateChoice reads the answer and hands the slot,
 * not the place, to the story.
 */
#include "screens/tarot/win32/Tarot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "screens/yesno/win32/YesNoManager.h"

namespace {

constexpr int kOpaque = 255;
constexpr int kCaptionStep = 15;
constexpr int kLargeStep = 10;
constexpr int kCaptionX = 200;
constexpr int kCaptionY = 0;
constexpr int kLargeX = 12;
constexpr int kLargeY = 172;

int LibraryRandom() { return std::rand(); }

// Opacity below full: a weighted blit; from full on: through the picture's alpha plane.
void DrawFading(CDirectDrawSurface* target, int x, int y, CDirectDrawSurface* picture, int level) {
    // Pictures without pixels are skipped, so a place with no caption needs no check by the
    // caller.
    if (!HasPixels(*picture)) return;
    if (level < kOpaque)
        target->BitBltAlpha(x, y, picture->GetWidth(), picture->GetHeight(), picture, 0, 0, level);
    else
        target->BitBlt(x, y, picture->GetWidth(), picture->GetHeight(), picture, 0, 0, 2);
}

}  // namespace

CTarot::CTarot() {
    m_HandlerName = "CTarot";
    SetName("CTarot::【タロット選択】");
}

CTarot::~CTarot() = default;

int CTarot::Open(CTask* owner, TaskCallback callback) {
    if (!OpenScreen(owner, callback, TASK_PRI_SCENE)) return 0;
    CGameApp* app = GetGameApp();
    app->LoadImage(kBackground, &m_Background);
    app->LoadImage(kCardBack, &m_CardBack);
    // The deal has to come before LoadPlace, which looks up its card through m_Deal.slot.
    m_Deal.Deal(m_pRandom ? m_pRandom : &LibraryRandom);
    for (int p = 0; p < kPlaces; ++p) LoadPlace(p);
    m_Place = m_PrevPlace = -1;
    m_CaptionFade = m_LargeFade = 0;
    m_Asked = -1;
    return 1;
}

void CTarot::LoadPlace(int place) {
    CGameApp* app = GetGameApp();
    const TarotSlot* slot = app->GetGameMain()->GetTarotSlot(m_Deal.slot[place]);
    // A missing slot counts as value 0: the place shows the card back as its face and cannot be
    // taken. Value 7 loads tarot_r07.bmp and tarot_s07.bmp.
    const int value = slot ? slot->value : 0;
    m_Value[place] = value;
    char name[32];
    if (value > 0) {
        std::snprintf(name, sizeof name, "tarot_r%02d.bmp", value);
        app->LoadImage(name, &m_Face[place]);
        std::snprintf(name, sizeof name, "tarot_s%02d.bmp", value);
        app->LoadImage(name, &m_Large[place]);
        // The caption field is cut to its size when the card is added.
        if (slot->caption[0]) app->LoadImage(slot->caption, &m_Caption[place]);
    } else {
        app->LoadImage(kCardBack, &m_Face[place]);
        app->LoadImage("tarot_s99.bmp", &m_Large[place]);
    }
    CDirectDrawSurface& large = m_Large[place];
    if (HasPixels(large)) {
        // At full level DrawFading blits through the alpha plane, so the large picture gets one
        // that is opaque throughout.
        large.GetAlphaMap()->Create(large.GetWidth(), large.GetHeight());
        large.GetAlphaMap()->Fill(kOpaque);
    }
}

int CTarot::IsTakeable(int place) const { return place >= 0 && place < kPlaces && m_Value[place] > 0; }

void CTarot::UpdateChoice() {
    CYesNoManager* box = GetGameApp()->GetYesNoManager();
    // While the box is up the hovered place is left alone, so the card asked about stays turned
    // over.
    if (box->IsOpen()) return;
    // Only the card the question was about is taken, and only by the answer to that question.
    if (m_Asked >= 0) {
        const int asked = m_Asked;
        // Cleared before the answer is looked at, so one question is settled once, whether by yes
        // or no.
        m_Asked = -1;
        if (box->GetAnswer() == YESNO_ANSWER_YES) {
            m_State = SCREEN_LEAVE;
            Game()->SelectTarot(m_Deal.slot[asked]);
        }
    }
    // Wipes the answer on each pass without an open box, so an old yes cannot settle the next
    // question.
    box->SetAnswer(YESNO_ANSWER_NONE);
    int32_t w[kPlaces], h[kPlaces];
    int takeable[kPlaces];
    for (int p = 0; p < kPlaces; ++p) {
        const bool drawn = HasPixels(m_Face[p]);
        w[p] = drawn ? m_Face[p].GetWidth() : 0;
        h[p] = drawn ? m_Face[p].GetHeight() : 0;
        // The hit test includes the edges, so even a card of size 0 would hold its corner point; a
        // face without pixels is therefore ruled out here.
        takeable[p] = IsTakeable(p) && drawn;
    }
    int x, y;
    Game()->GetMousePos(&x, &y);
    const int under = TarotDeal::HitPlace(x, y, w, h, takeable);
    if (under < 0) {
        // One pass with no card under the mouse is enough to leave -1 in m_Place, so the next card
        // pointed at has no earlier caption to fade out.
        m_PrevPlace = m_Place;
        m_Place = -1;
        m_CaptionFade = m_LargeFade = 0;
    } else if (under != m_Place) {
        m_PrevPlace = m_Place;
        m_Place = under;
        m_CaptionFade = m_LargeFade = 0;
    }
}

void CTarot::DrawCaption(CDirectDrawSurface* target) {
    // Steps of 15 reach 255 on the 17th draw; the large picture's steps of 10 reach 250 on the
    // 25th and are capped at 255 on the 26th.
    m_CaptionFade = std::min(m_CaptionFade + kCaptionStep, kOpaque);
    CDirectDrawSurface* caption = &m_Caption[m_Place];
    if (m_CaptionFade >= kOpaque) {
        DrawFading(target, kCaptionX, kCaptionY, caption, kOpaque);
        return;
    }
    DrawFading(target, kCaptionX, kCaptionY, caption, m_CaptionFade);
    // The card pointed at before fades out; there is none after a start with nothing pointed at.
    if (m_PrevPlace >= 0 && m_PrevPlace != m_Place)
        DrawFading(target, kCaptionX, kCaptionY, &m_Caption[m_PrevPlace], kOpaque - m_CaptionFade);
}

void CTarot::DrawCards(CDirectDrawSurface* target) {
    for (int p = 0; p < kPlaces; ++p) {
        const TarotPlace& at = TarotDeal::kPlace[p];
        if (p == m_Place) {
            m_LargeFade = std::min(m_LargeFade + kLargeStep, kOpaque);
            DrawFading(target, kLargeX, kLargeY, &m_Large[p], m_LargeFade);
            DrawFading(target, at.x, at.y, &m_Face[p], kOpaque);
        } else {
            DrawFading(target, at.x, at.y, &m_CardBack, kOpaque);
        }
    }
}

void CTarot::Compose(CDirectDrawSurface* target) {
    if (HasPixels(m_Background))
        target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Background, 0, 0,
                       0);
    else
        target->Fill(0, 0, 0);
    UpdateChoice();
    if (m_Place >= 0) DrawCaption(target);
    DrawCards(target);
}

void CTarot::OnClick(int) {
    // Once a yes has set SCREEN_LEAVE, further clicks ask nothing.
    if (m_Place < 0 || m_State != SCREEN_RUN) return;
    m_Asked = m_Place;
    GetGameApp()->GetYesNoManager()->Open(YESNO_CARD);
}

void CTarot::ComposeReturn(CDirectDrawSurface* target) { Game()->DrawSceneLayers(target); }

void CTarot::ReleasePictures() {
    // m_Background is inherited and not released in this override; the pictures declared by this
    // class follow below.
    CScreenTask::ReleasePictures();
    m_CardBack.Release();
    for (int p = 0; p < kPlaces; ++p) {
        m_Face[p].Release();
        m_Large[p].Release();
        m_Caption[p].Release();
    }
}
