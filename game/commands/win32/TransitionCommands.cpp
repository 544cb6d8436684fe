// "Update": the stage changes to what the image slots now hold, through one of the ten transitions
// the first argument names, with its duration in milliseconds. The story's task ends for the
// transition and comes back through the transition's completion callback; in instant mode, for a
// name that is no transition and for a mask that cannot be read, the new stage shows at once.
#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/core/TransitionPlanes.h"
#include "presentation/transition/win32/UpdateBlind.h"
#include "presentation/transition/win32/UpdateCircle.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "presentation/transition/win32/UpdateImageBlind.h"
#include "presentation/transition/win32/UpdateImageCross.h"
#include "presentation/transition/win32/UpdateImageCross_Direction.h"
#include "presentation/transition/win32/UpdateMaskCross.h"
#include "presentation/transition/win32/UpdateNoise.h"
#include "presentation/transition/win32/UpdatePattern.h"
#include "presentation/transition/win32/UpdateWater.h"

namespace {

// The water transition always takes this long, whatever the script asks.
constexpr uint32_t kWaterMs = 3000;

// What one transition needs from the command.
struct Scene {
    CGameMain& game;
    const CommandArgs& args;
    uint32_t duration;
    CDirectDrawSurface* output;
    CDirectDrawSurface* from;
    CDirectDrawSurface* to;
    CDirectDrawSurface* work;
    TaskCallback done;

    bool Is(const char* word, int n = 0) const { return CScriptParser::EqualsNoCase(args.Get(n), word); }
    int32_t Num(int n) const { return game.GetNumArg(args.Get(n)); }
    // The mask picture of argument 2 as the story's mask plane, made to cover the game area (a
    // smaller picture is padded with 0, so no transition reads past its end). False when it cannot
    // be read.
    const CAlphaMap* LoadMask() const {
        CAlphaMap* mask = &game.m_Transition.mask;
        GetGameApp()->LoadAlphaMap(args.Get(2), mask);
        if (!mask->IsCreated()) return nullptr;
        if (FitMaskPlane(mask, CGameMain::kStageWidth, CGameMain::kStageHeight) != 0) return nullptr;
        return mask;
    }
};

// 4th argument of "ImageCross": the direction word, or -1.
int DirectionOf(const Scene& s) {
    const char* const words[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i)
        if (s.Is(words[i], 3)) return i;
    return -1;
}

// Starts the transition the keyword names; false when there is none to start (another word, or a
// mask that cannot be read). A transition that refuses to start calls the story back at once.
bool StartTransition(const Scene& s) {
    CGameApp* app = GetGameApp();
    CGameMain* owner = &s.game;
    if (s.Is("Cross")) {
        app->GetUpdateCross()->Start(s.duration, s.output, s.from, s.to, nullptr, owner, s.done);
    } else if (s.Is("MaskCross") || s.Is("MaskCrossR")) {
        const CAlphaMap* mask = s.LoadMask();
        if (!mask) return false;
        app->GetUpdateMaskCross()->Start(s.duration, mask, s.output, s.from, s.to,
                                         s.Is("MaskCrossR") ? 1 : 0, owner, s.done);
    } else if (s.Is("Waip") || s.Is("Circle")) {
        app->GetUpdateCircle()->Start(s.duration,
                                      s.Is("Circle") ? CUpdateCircle::kCircle : CUpdateCircle::kWipe,
                                      s.output, s.from, s.to, owner, s.done);
    } else if (s.Is("Blind")) {
        app->GetUpdateBlind()->Start(s.duration, 0, 0, s.output, s.from, s.to, s.work, owner,
                                     s.done);
    } else if (s.Is("Water")) {
        app->GetUpdateWater()->Start(kWaterMs, s.output, s.from, s.to, s.work, owner, s.done);
    } else if (s.Is("NoiseC")) {
        app->GetUpdateNoise()->Start(s.duration, s.output, s.from, s.to, s.work, nullptr, owner,
                                     s.done);
    } else if (s.Is("ImageCross")) {
        const CAlphaMap* mask = s.LoadMask();
        if (!mask) return false;
        const int direction = DirectionOf(s);
        if (direction >= 0)
            app->GetUpdateImageCrossDirection()->Start(s.duration, mask, s.output, s.from, s.to,
                                                       direction, owner, s.done);
        else
            app->GetUpdateImageCross()->Start(s.duration, mask, s.output, s.from, s.to, owner,
                                              s.done);
    } else if (s.Is("ImageBlind")) {
        const CAlphaMap* mask = s.LoadMask();
        if (!mask) return false;
        app->GetUpdateImageBlind()->Start(s.duration, mask, s.output, s.from, s.to, 0, owner,
                                          s.done);
    } else if (s.Is("Pattern")) {
        CDirectDrawSurface* pattern = &s.game.m_Transition.pattern;
        app->LoadImage(s.args.Get(2), pattern);
        const int64_t frames = int64_t(s.Num(3)) + 1;
        app->GetUpdatePattern()->Start(s.duration, frames > INT32_MAX ? INT32_MAX : int32_t(frames),
                                       s.Num(4), s.Num(5), s.output, s.to, pattern, owner, s.done);
    } else {
        return false;
    }
    return true;
}

int Update(CGameMain& game, const CommandArgs& args) {
    // "From" is the stage as last drawn: it is taken before the running motions jump to their end,
    // since ending them redraws the cache.
    CDirectDrawSurface* cache = &game.m_Surfaces.sceneCache;
    CDirectDrawSurface* fadeSource = &game.m_Surfaces.fadeSource;
    fadeSource->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, cache, 0, 0, 0);
    game.FinishMotions();
    game.DrawImageSlots(cache);
    if (game.IsInstantMode()) return CMD_STOP_FRAME;

    const int32_t duration = game.GetNumArg(args.Get(1));
    const Scene scene = {game,
                         args,
                         duration > 0 ? uint32_t(duration) : 0u,
                         GetGameApp()->GetDraw()->GetBackBuffer(),
                         fadeSource,
                         cache,
                         game.GetStageSurface(StageSurfaces::kStageMain),
                         Completion(&CGameMain::OnSubScreenClosed)};
    // The story's task ends first, so that a transition that cannot start, and calls the story
    // back at once, leaves it running.
    game.End();
    if (!StartTransition(scene)) game.OnSubScreenClosed();
    return CMD_STOP_FRAME;
}

const CommandEntry kTransitionEntries[] = {
    {"Update", Update},
};

}  // namespace

const CommandFamily kTransitionCommands = MakeFamily(kTransitionEntries);
