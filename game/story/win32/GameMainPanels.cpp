// The mask selection (regions found by colour in a hidden hit picture, each with a hover picture),
// the zap panel at the right edge of the stage, and the card slots the card pick takes its cards
// from.
#include <algorithm>

#include "game/app/win32/GameApp.h"
#include "game/story/core/BranchTarget.h"
#include "game/story/win32/GameMain.h"
#include "screens/yesno/win32/YesNoManager.h"

// Mask regions, zap entries and card slots each hold a script file and label, and picking one ends
// in JumpToTarget. For the mask, the click and the hover picture both go through HitTestMask, so
// the region lit is the region taken. The zap panel finds the entry under the mouse while drawing,
// and UpdateZapPanel uses that result on a later call. ResetBranching empties all of these
// together with the choice menu.
void CGameMain::SetMaskHitImage(const char* file) {
    m_Mask.hitName[0] = 0;
    CDIB& hit = m_Surfaces.maskHit;
    hit.Release();
    if (!file || !*file) return;
    GetGameApp()->LoadDib(file, &hit);
    // The name is kept only if the picture loaded, so a save does not record a picture that
    // failed.
    if (hit.IsCreated()) CopyBranchText(m_Mask.hitName, sizeof m_Mask.hitName, file);
}

void CGameMain::SetMaskOver(int n, const char* file, int32_t x, int32_t y) {
    MaskRegion* region = m_Mask.Region(n);
    // This check comes before n is used as an index into maskHover.
    if (!region) return;
    CDirectDrawSurface& hover = m_Surfaces.maskHover[n];
    hover.Release();
    region->hover[0] = 0;
    if (file && *file) {
        GetGameApp()->LoadImage(file, &hover);
        if (HasPixels(hover)) CopyBranchText(region->hover, sizeof region->hover, file);
    }
    // The position is stored even without a picture; nothing is drawn there until one is loaded.
    region->x = x;
    region->y = y;
}

void CGameMain::ClearMaskRegion(int n) {
    // -1 stands for all regions, and the method calls itself once for each.
    if (n == -1) {
        for (int i = 0; i < MaskBlock::kRegions; ++i) ClearMaskRegion(i);
        return;
    }
    MaskRegion* region = m_Mask.Region(n);
    if (!region) return;
    m_Surfaces.maskHover[n].Release();
    *region = MaskRegion{};
}

void CGameMain::AddMaskRegion(int n, const char* first, const char* second, int red, int green,
                              int blue) {
    MaskRegion* region = m_Mask.Region(n);
    if (!region) return;
    // This also drops the hover picture and its position, so SetMaskOver has to be called after
    // AddMaskRegion, not before.
    ClearMaskRegion(n);
    region->red = uint8_t(red);
    region->green = uint8_t(green);
    region->blue = uint8_t(blue);
    SetBranchTarget(region->file, sizeof region->file, region->label, sizeof region->label, first,
                    second);
}

int CGameMain::HitTestMask(int x, int y) const {
    // The hit picture is a 24-bit DIB: blue, green, red. Outside it the colour is black.
    const uint8_t* p = m_Surfaces.maskHit.GetPixel(x, y);
    // Match takes red first, so the bytes go in reverse: a pixel stored as 0, 128, 255 is matched
    // as red 255, green 128, blue 0.
    return p ? m_Mask.Match(p[2], p[1], p[0]) : m_Mask.Match(0, 0, 0);
}

void CGameMain::UpdateMask() {
    if (m_Input.decide != CLICK_RELEASED) return;
    int x, y;
    GetMousePos(&x, &y);
    const MaskRegion* region = m_Mask.Region(HitTestMask(x, y));
    // A region without a label (a cleared one, which black pixels hit) goes nowhere.
    if (!region || !region->label[0]) return;
    // A failed jump leaves the selection running, so the player can click again.
    if (JumpToTarget(region->file, sizeof region->file, region->label, sizeof region->label))
        m_Mask.running = 0;
}

void CGameMain::DrawMaskHover(CDirectDrawSurface* target, int x, int y) {
    if (!m_Mask.running || !target) return;
    const int n = HitTestMask(x, y);
    const MaskRegion* region = m_Mask.Region(n);
    if (!region) return;
    CDirectDrawSurface& hover = m_Surfaces.maskHover[n];
    if (!HasPixels(hover)) return;
    target->BitBlt(region->x, region->y, hover.GetWidth(), hover.GetHeight(), &hover, 0, 0, 2);
}

void CGameMain::UpdateZapPanel() {
    m_ZapPanel.Step();
    if (!m_ZapPanel.shown) return;
    // hovered was set by the last DrawZapPanel; without a draw in between, a click is judged by
    // the old mouse position.
    const ZapSlot* entry = m_Zap.Entry(m_ZapPanel.hovered);
    if (!entry || m_Input.decide != CLICK_RELEASED) return;
    ClearWindow(0);
    // The panel closes only after a successful jump, though window 0 has already been cleared by
    // then.
    if (JumpToTarget(entry->file, sizeof entry->file, entry->label, sizeof entry->label)) {
        m_ZapPanel.End();
        m_Zap.running = 0;
    }
}

void CGameMain::DrawZapPanel(CDirectDrawSurface* target) {
    if (!target) return;
    ZapPanelState& p = m_ZapPanel;
    CDirectDrawSurface& sheet = m_Surfaces.stage[StageSurfaces::kZapPanel];
    const bool drawn = HasPixels(sheet);
    if (p.counter > 0 && drawn) {
        // While appearing, the background's opacity follows the counter: halfway through the steps
        // it is 128, and std::min keeps it within 255.
        if (p.counter < ZapPanelState::kAppearSteps)
            target->BitBltAlpha(ZapPanelState::kLeft, ZapPanelState::kBackgroundY,
                                ZapPanelState::kButtonWidth, ZapPanelState::kBackgroundHeight,
                                &sheet, 0, ZapPanelState::kBackgroundSourceY,
                                std::min(255, p.counter * 256 / ZapPanelState::kAppearSteps));
        else
            target->BitBlt(ZapPanelState::kLeft, ZapPanelState::kBackgroundY,
                           ZapPanelState::kButtonWidth, ZapPanelState::kBackgroundHeight, &sheet,
                           0, ZapPanelState::kBackgroundSourceY, 2);
    }
    // Until the background has fully appeared, entries are neither drawn nor tested against the
    // mouse.
    if (p.counter < ZapPanelState::kAppearSteps) return;
    p.hovered = -1;
    int mx, my;
    GetMousePos(&mx, &my);
    // With the yes/no box open no entry becomes hovered, so a click meant for the box cannot take
    // an entry beneath it.
    const bool boxOpen = IsYesNoOpen() != 0;
    for (int n = 0; n < ZapPanelState::kEntries; ++n) {
        if (!p.on[n]) continue;
        const int x = p.EntryX(n), y = ZapPanelState::EntryY(n);
        int sx = 0;
        // The right and bottom edges are excluded, so buttons that touch never both match.
        if (!boxOpen && mx >= x && mx < x + ZapPanelState::kButtonWidth && my >= y &&
            my < y + ZapPanelState::kButtonHeight) {
            p.hovered = n;
            // The hovered look stands one button width to the right in the sheet, in the same row.
            sx = ZapPanelState::kButtonWidth;
        }
        if (drawn && p.row[n] >= 0)
            target->BitBlt(x, y, ZapPanelState::kButtonWidth, ZapPanelState::kButtonHeight, &sheet,
                           sx, p.row[n] * ZapPanelState::kButtonHeight, 2);
    }
}

void CGameMain::AddTarot(int index, const char* first, const char* second, const char* caption,
                         int32_t value) {
    m_Tarot.Add(index, first, second, caption, value);
}

int CGameMain::SelectTarot(int n) {
    const TarotSlot* slot = m_Tarot.Get(n);
    if (!slot) return 0;
    const int jumped = JumpToTarget(slot->file, sizeof slot->file, slot->label, sizeof slot->label);
    // The card's result is stored whether or not the jump succeeded; the return value reports only
    // the jump.
    m_Script.cardResult = m_Tarot.ResultOf(n);
    return jumped;
}

void CGameMain::ResetBranching() {
    m_Choice.Clear();
    // The mask's pictures live in m_Surfaces, outside the m_Mask block, so they are released here
    // as well as clearing the block.
    ClearMaskRegion(-1);
    m_Mask.Clear();
    m_Surfaces.maskHit.Release();
    m_Zap.Clear();
    m_ZapPanel.Clear();
    m_Tarot.Clear(-1);
    m_Flags.resumeSkipAfterChoice = 0;
}
