// Script commands of transitions. "Update" shows the new stage: every running motion jumps to its
// end and the slots are drawn into the scene cache. The transitions between the old and the new
// stage are not part of the game yet, so the new stage shows at once, as in instant mode.
#include "game/commands/win32/CommandTable.h"
#include "game/story/win32/GameMain.h"

namespace {

int Update(CGameMain& game, const CommandArgs&) {
    game.FinishMotions();
    CDirectDrawSurface& cache = game.m_Surfaces.sceneCache;
    CDirectDrawSurface& from = game.m_Surfaces.fadeSource;
    if (HasPixels(cache) && HasPixels(from))
        from.BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &cache, 0, 0, 0);
    game.DrawImageSlots(&cache);
    return CMD_STOP_FRAME;
}

const CommandEntry kTransitionEntries[] = {
    {"Update", Update},
};

}  // namespace

const CommandFamily kTransitionCommands = MakeFamily(kTransitionEntries);
