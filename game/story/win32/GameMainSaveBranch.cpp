// The choice, mask-selection and zap blocks of a save file. The branching records are not part of
// the game yet: until they are, the blocks carry only the two running flags the story keeps (the
// choice block's first field, the mask block's last), and loading takes those back.
#include <cstring>

#include "game/story/win32/GameMain.h"

namespace {

constexpr size_t kMaskRunningAt = SavedBranchBlocks::kMaskBytes - 4;

}  // namespace

void CGameMain::CollectBranchBlocks(SavedBranchBlocks* blocks) const {
    std::memset(blocks, 0, sizeof *blocks);
    std::memcpy(blocks->choice, &m_Flags.choiceRunning, 4);
    std::memcpy(blocks->mask + kMaskRunningAt, &m_Flags.maskRunning, 4);
}

void CGameMain::ApplyBranchBlocks(const SavedBranchBlocks& blocks) {
    int32_t running;
    std::memcpy(&running, blocks.choice, 4);
    m_Flags.choiceRunning = running == 1 ? 1 : 0;
    std::memcpy(&running, blocks.mask + kMaskRunningAt, 4);
    m_Flags.maskRunning = running == 1 ? 1 : 0;
}
