// The choice, mask-selection and zap blocks of a save file: written raw, and after loading the
// pictures of the mask selection and the zap panel's state are built again from them.
#include <cstring>

#include "game/story/win32/GameMain.h"

void CGameMain::CollectBranchBlocks(SavedBranchBlocks* blocks) const {
    blocks->choice = m_Choice;
    blocks->mask = m_Mask;
    blocks->zap = m_Zap;
}

void CGameMain::ApplyBranchBlocks(const SavedBranchBlocks& blocks) {
    m_Choice = blocks.choice;
    m_Mask = blocks.mask;
    m_Zap = blocks.zap;
    m_ZapPanel.Rebuild(m_Zap);
    // The names are cleared by the calls that load them again: they are passed as copies.
    char name[sizeof m_Mask.region[0].hover];
    static_assert(sizeof name == sizeof m_Mask.hitName, "the mask's names have one size");
    std::memcpy(name, m_Mask.hitName, sizeof name);
    SetMaskHitImage(name);
    for (int n = 0; n < MaskBlock::kRegions; ++n) {
        const MaskRegion& r = m_Mask.region[n];
        std::memcpy(name, r.hover, sizeof name);
        SetMaskOver(n, name, r.x, r.y);
    }
}
