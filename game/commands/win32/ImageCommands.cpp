// Script commands of image slots and zoom slots. They set slot fields, start the per-frame
// motions and the timed waits of the waiting forms; the stage steps and draws the motions. A slot
// number outside the created slots does nothing ("ImageMove" then says so with its result). In
// instant mode (skip, or the image waits switched off) a motion takes its end state at once, a
// shake is left out and nothing waits.
#include <cstdlib>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/GameMain.h"

namespace {

bool Is(const char* arg, const char* keyword) { return CScriptParser::EqualsNoCase(arg, keyword); }
bool IsOn(const char* arg) { return Is(arg, "ON"); }
bool IsKeep(const char* arg) { return Is(arg, "-"); }

CObjectSlotManager* Manager() { return GetGameApp()->GetSlotManager(); }

int32_t V(CGameMain& game, const CommandArgs& args, int n) { return game.GetNumArg(args.Get(n)); }
// The argument's value, or the current one for "-".
int32_t VOr(CGameMain& game, const CommandArgs& args, int n, int32_t current) {
    // Only "-" keeps the current value; an empty argument still goes through GetNumArg.
    return IsKeep(args.Get(n)) ? current : V(game, args, n);
}

// The result is null for a number outside the created slots, so a handler that reads or writes
// slot fields must test it first.
ImageSlot* SlotArg(CGameMain& game, const CommandArgs& args) {
    return game.GetImageSlot(V(game, args, 0));
}
ZoomSlot* ZoomArg(CGameMain& game, const CommandArgs& args) {
    return game.GetZoomSlot(V(game, args, 0));
}
// The subtraction needs a slot that came from GetImageSlot, as the slots lie in one array: a
// pointer three elements past slot 0 gives 3.
int32_t IndexOf(CGameMain& game, const ImageSlot* slot) {
    return int32_t(slot - game.GetImageSlot(0));
}

// The waiting form: a timed wait of the motion's frames (none for 0 frames) and result 1.
int WaitFrames(CGameMain& game, int32_t frames) {
    game.SetTimedWait(FramesToMs(frames));
    return CMD_WAIT;
}

// Where the picture stands, from argument p: a standing keyword with an optional draw position
// after it, or x and y ("-" keeps either) with an optional draw position. 1 for a keyword.
int Position(CGameMain& game, const CommandArgs& args, ImageSlot* slot, int p) {
    const char* at = args.Get(p);
    // With nothing at p the picture stays where it is, and a draw position further on is not read
    // either.
    if (!at[0]) return 0;
    const int32_t index = IndexOf(game, slot);
    int32_t centre;
    // StandingCentre serves only as the test for a keyword here; the centre it returns is not
    // used, and PlaceStandingImage gets the keyword itself.
    if (StandingCentre(at, &centre)) {
        game.PlaceStandingImage(index, at);
        // A keyword takes one argument where x and y take two, so the draw position moves. With p
        // = 2 it is argument 3 after a keyword and argument 4 after coordinates.
        if (args.Get(p + 1)[0]) game.SetDrawPosition(index, V(game, args, p + 1));
        return 1;
    }
    Manager()->SetPos(slot, VOr(game, args, p, slot->x), VOr(game, args, p + 1, slot->y));
    if (args.Get(p + 2)[0]) game.SetDrawPosition(index, V(game, args, p + 2));
    return 0;
}

// The picture counts as seen when the event-picture list names it.
void MarkSeen(CGameMain& game, const char* picture) {
    const int entry = GetGameApp()->GetEventCgList()->Find(picture);
    // The list may hold more pictures than there are seen bits, so the entry is checked against
    // both ends before the bit is set.
    if (entry >= 0 && entry < CgSeenBits::kEntries) game.m_CgSeen.Set(entry);
}

int ImageCreate(CGameMain& game, const CommandArgs& args) {
    game.CreateImageSlots(V(game, args, 0));
    return CMD_CONTINUE;
}

int ImageInit(CGameMain& game, const CommandArgs& args) {
    // Any argument but "ALL" is taken as one slot number. That form clears the slot and leaves the
    // draw order alone.
    if (!Is(args.Get(0), "ALL")) {
        Manager()->ClearSlot(SlotArg(game, args));
        return CMD_CONTINUE;
    }
    for (int32_t i = 0; i < game.GetImageSlotCount(); ++i) {
        Manager()->ClearSlot(game.GetImageSlot(i));
        // Each slot gets its own index as draw position. The order is built once after the loop,
        // when all positions are final.
        Manager()->SetDrawPositionRaw(game.GetImageSlot(i), i);
    }
    game.BuildDrawOrder();
    return CMD_CONTINUE;
}

int BgInit(CGameMain& game, const CommandArgs&) {
    // Slot 0 is cleared here and ChrInit clears the slots from 1 up. Neither renumbers the draw
    // positions as "ImageInit" does for "ALL".
    Manager()->ClearSlot(game.GetImageSlot(0));
    return CMD_CONTINUE;
}

int ChrInit(CGameMain& game, const CommandArgs&) {
    for (int32_t i = 1; i < game.GetImageSlotCount(); ++i) Manager()->ClearSlot(game.GetImageSlot(i));
    return CMD_CONTINUE;
}

int Image(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    // Argument 1 is a shortcut name, not a file: the list supplies the picture, optional parts and
    // an offset. An unknown name leaves the slot untouched.
    const ImageShortcut* entry = GetGameApp()->GetImageShortcutList()->Find(args.Get(1));
    if (!slot || !entry) return CMD_CONTINUE;
    CObjectSlotManager* manager = Manager();
    manager->LoadImage(slot, entry->image);
    // The slot keeps its effects from before the load, so they are applied again to the new
    // picture.
    manager->ApplyEffects(slot);
    manager->SetVisible(slot, 1);
    MarkSeen(game, entry->image);
    if (entry->parts[0]) manager->SetParts(slot, entry->parts, entry->x, entry->y);
    // The entry's y offset counts only for a standing keyword, where Position returns 1: a keyword
    // that puts the picture at y 40 with an entry y of 10 ends at 50. Coordinates given in the
    // script are taken as they are.
    if (Position(game, args, slot, 2)) slot->y += entry->y;
    return CMD_CONTINUE;
}

// "ImageLoad" after the slot was (or was not) cleared: a picture, or animation frames from a CSV.
int Load(CGameMain& game, const CommandArgs& args, ImageSlot* slot) {
    CObjectSlotManager* manager = Manager();
    const char* file = args.Get(1);
    // The extension alone chooses the path: a "csv" file supplies animation frames and switches
    // the slot's draw type, anything else is loaded as a picture.
    if (GetGameApp()->IsExtension(file, "csv")) {
        manager->LoadAnimation(slot, file);
        manager->SetDrawType(slot, SLOT_DRAW_ANIMATION);
        manager->SetScale(slot, 100);
        game.m_Flags.redraw = 1;
    } else {
        manager->LoadImage(slot, file);
    }
    manager->ApplyEffects(slot);
    manager->SetVisible(slot, 1);
    MarkSeen(game, file);
    // The result is ignored, since a file named directly has no shortcut entry and so no y offset
    // to add.
    Position(game, args, slot, 2);
    return CMD_CONTINUE;
}

int ImageLoad(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    return slot ? Load(game, args, slot) : CMD_CONTINUE;
}

int ImageLoadInit(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_CONTINUE;
    // The slot is cleared before Load reads the position, so a "-" there keeps what ClearSlot left
    // and not the place of the former picture.
    Manager()->ClearSlot(slot);
    return Load(game, args, slot);
}

int ImageLoadEye(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_CONTINUE;
    // "OFF" removes the blink. Otherwise argument 1 is its file, and a "-" for x or y takes the
    // slot's own coordinate.
    if (Is(args.Get(1), "OFF"))
        Manager()->ClearEyeBlink(slot);
    else
        Manager()->LoadEyeBlink(slot, args.Get(1), VOr(game, args, 2, slot->x),
                                VOr(game, args, 3, slot->y));
    return CMD_CONTINUE;
}

int ImagePos(CGameMain& game, const CommandArgs& args) {
    if (ImageSlot* slot = SlotArg(game, args)) Position(game, args, slot, 1);
    return CMD_CONTINUE;
}

int ImageVisible(CGameMain& game, const CommandArgs& args) {
    // Only "ON" shows the slot; any other text, also a missing argument, hides it.
    Manager()->SetVisible(SlotArg(game, args), IsOn(args.Get(1)) ? 1 : 0);
    return CMD_CONTINUE;
}

int ImageRGBA(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_CONTINUE;
    // The reference reads the tint now in the slot, so "-" keeps a single component: 255, "-",
    // "-", 128 changes red and the level and leaves green and blue.
    const EffectBlock& e = slot->effects;
    if (Is(args.Get(1), "OFF"))
        Manager()->SetTint(slot, 0, 0, 0, 0);
    else
        Manager()->SetTint(slot, VOr(game, args, 1, e.tintRed), VOr(game, args, 2, e.tintGreen),
                           VOr(game, args, 3, e.tintBlue), VOr(game, args, 4, e.tintLevel));
    // SetTint only changes the values; this call brings them into the picture, also after "OFF".
    Manager()->ApplyEffects(slot);
    return CMD_CONTINUE;
}

// "ImageReverse", "ImageNegaposi", "ImageMono": one flag of the slot's effects, then baked.
int SetFlag(CGameMain& game, const CommandArgs& args, int32_t EffectBlock::*flag) {
    // The member pointer selects which flag is written, so the three commands differ only in the
    // field they pass.
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_CONTINUE;
    slot->effects.*flag = IsOn(args.Get(1)) ? 1 : 0;
    Manager()->ApplyEffects(slot);
    return CMD_CONTINUE;
}

int ImageReverse(CGameMain& g, const CommandArgs& a) { return SetFlag(g, a, &EffectBlock::reverse); }
int ImageNegaposi(CGameMain& g, const CommandArgs& a) { return SetFlag(g, a, &EffectBlock::negative); }
int ImageMono(CGameMain& g, const CommandArgs& a) { return SetFlag(g, a, &EffectBlock::mono); }

int ImageRate(CGameMain& game, const CommandArgs& args) {
    Manager()->SetScale(SlotArg(game, args), V(game, args, 1));
    return CMD_CONTINUE;
}

int ImageMove(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_BAD_SLOT;
    // Both targets are fixed before the branch, so "-" means the current coordinate in instant
    // mode and in a motion alike.
    const int32_t x = VOr(game, args, 2, slot->x), y = VOr(game, args, 3, slot->y);
    if (game.IsInstantMode()) {
        Manager()->SetPos(slot, x, y);
        // No motion will follow to bring the new place on screen, so the slots are drawn into the
        // scene cache at once.
        game.DrawImageSlots(&game.m_Surfaces.sceneCache);
        return CMD_CONTINUE;
    }
    SlotMotion& m = slot->move;
    m.Start(V(game, args, 1));
    // The motion starts from where the slot stands now. The slot's own x and y are not changed
    // here; the stage moves them while it steps the motion.
    m.fromX = slot->x;
    m.fromY = slot->y;
    m.toX = x;
    m.toY = y;
    m.curveX = SlotCurveOf(args.Get(5));
    m.curveY = SlotCurveOf(args.Get(6));
    game.m_Flags.redraw = 1;
    // The wait is taken from the motion's own step count, so script and picture finish together.
    // Without "ON" the script reads on while the picture moves.
    return IsOn(args.Get(4)) ? WaitFrames(game, m.steps) : CMD_CONTINUE;
}

// "ImageFade" and "ZoomFade": a fade in (alpha 0 to 255, shown) or out (255 to 0, hidden).
int Fade(CGameMain& game, const CommandArgs& args, SlotMotion* m, int32_t* alpha,
         int32_t* visible) {
    // Argument 2 gives the direction: "ON" fades in, anything else fades out.
    const bool in = IsOn(args.Get(2));
    if (game.IsInstantMode()) {
        *visible = in ? 1 : 0;
        // The stage is drawn again so that the end state shows now, not at the next motion.
        game.m_Flags.redraw = 1;
        return CMD_CONTINUE;
    }
    // Alpha jumps to the start value at once, so the first frame does not show the old one. The
    // visible flag takes its final value now too, not when the fade ends.
    m->Start(V(game, args, 1));
    m->fromX = *alpha = in ? 0 : 255;
    m->toX = in ? 255 : 0;
    *visible = in ? 1 : 0;
    game.m_Flags.redraw = 1;
    return IsOn(args.Get(3)) ? WaitFrames(game, m->steps) : CMD_CONTINUE;
}

int ImageFade(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    // Fade works through pointers to the motion, alpha and visible flag, which lets image and zoom
    // slots share it although their types differ.
    return slot ? Fade(game, args, &slot->fade, &slot->alpha, &slot->visible) : CMD_CONTINUE;
}

// "ImageShake" (random) and "ImageShake2" (sine, with phase speeds): nothing in instant mode.
int Shake(CGameMain& game, const CommandArgs& args, int32_t mode, int waitArg) {
    ImageSlot* slot = SlotArg(game, args);
    // A shake ends where it began, so instant mode has no end state to set and can leave it out.
    if (!slot || game.IsInstantMode()) return CMD_CONTINUE;
    SlotMotion& m = slot->shake;
    m.Start(V(game, args, 1));
    // Arguments 2 and 3 fill the from pair for x and y, and the to pair is 0.
    m.fromX = V(game, args, 2);
    m.fromY = V(game, args, 3);
    m.toX = m.toY = 0;
    m.shakeMode = mode;
    m.phaseX = m.phaseY = 0;
    if (mode == SHAKE_SINE) {
        // The script gives phase steps in tenths: 15 becomes 1.5. The random shake has no such
        // arguments and leaves these fields alone.
        m.phaseStepX = V(game, args, 4) * 0.1;
        m.phaseStepY = V(game, args, 5) * 0.1;
    }
    game.m_Flags.redraw = 1;
    return IsOn(args.Get(waitArg)) ? WaitFrames(game, m.steps) : CMD_CONTINUE;
}

int ImageShake(CGameMain& game, const CommandArgs& args) {
    return Shake(game, args, SHAKE_RANDOM, 4);
}
int ImageShake2(CGameMain& game, const CommandArgs& args) {
    // The two phase speeds take arguments 4 and 5, so the wait flag is argument 6 here and 4 in
    // "ImageShake".
    return Shake(game, args, SHAKE_SINE, 6);
}

int ImagePry(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    const char* at = args.Get(1);
    // An empty argument or "-" keeps the draw position; the empty text must not reach GetNumArg,
    // which would yield a number to set.
    if (slot && at[0] && !IsKeep(at)) game.SetDrawPosition(IndexOf(game, slot), V(game, args, 1));
    return CMD_CONTINUE;
}

int ImageParts(CGameMain& game, const CommandArgs& args) {
    Manager()->SetParts(SlotArg(game, args), args.Get(1), V(game, args, 2), V(game, args, 3));
    return CMD_CONTINUE;
}

int ImagePartsDel(CGameMain& game, const CommandArgs& args) {
    Manager()->ClearParts(SlotArg(game, args));
    return CMD_CONTINUE;
}

int ImageMoveRate(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_CONTINUE;
    // As in "ImageMove", instant mode sets the end value and draws the scene cache itself.
    if (game.IsInstantMode()) {
        Manager()->SetScale(slot, V(game, args, 2));
        game.DrawImageSlots(&game.m_Surfaces.sceneCache);
        return CMD_CONTINUE;
    }
    SlotMotion& m = slot->scale;
    m.Start(V(game, args, 1));
    // The scale travels in the x half of the motion, from its present value to argument 2. The y
    // half is not needed, so it is held at 0 with a linear curve.
    m.fromX = Manager()->GetScale(slot);
    m.toX = V(game, args, 2);
    m.fromY = m.toY = 0;
    m.curveX = SlotCurveOf(args.Get(4));
    m.curveY = SLOT_CURVE_LINEAR;
    game.m_Flags.redraw = 1;
    return IsOn(args.Get(3)) ? WaitFrames(game, m.steps) : CMD_CONTINUE;
}

int ImageMoveRotate(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    if (!slot) return CMD_CONTINUE;
    const char* how = args.Get(1);
    // The keywords mean left, right and pendulum; any other text gives ROTATION_NONE. They are
    // compared with the script's bytes, so literals and scripts must share one encoding.
    const int32_t mode = Is(how, "左")       ? ROTATION_BACKWARD
                         : Is(how, "右")     ? ROTATION_FORWARD
                         : Is(how, "振り子") ? ROTATION_PENDULUM
                                             : ROTATION_NONE;
    // Argument 2 is in hundredths, so 150 is passed as 1.5. The last value is 0 only when argument
    // 6 is the keyword for keeping the angle, and 1 otherwise.
    Manager()->SetRotation(slot, mode, V(game, args, 2) * 0.01, V(game, args, 3),
                           V(game, args, 4), V(game, args, 5), Is(args.Get(6), "角度維持") ? 0 : 1);
    game.m_Flags.redraw = 1;
    return CMD_CONTINUE;
}

int ImageScroll(CGameMain& game, const CommandArgs& args) {
    ImageSlot* slot = SlotArg(game, args);
    // Scrolling belongs to the slot's surface object, so a slot without one has nothing to scroll.
    if (!slot || !slot->object) return CMD_CONTINUE;
    // The speeds are reals ("0.5" is a half), not numeric arguments.
    if (IsOn(args.Get(1))) {
        // A redraw is requested only when SetScroll reports a nonzero result.
        if (slot->object->SetScroll(1, std::atof(args.Get(2)), std::atof(args.Get(3))))
            game.m_Flags.redraw = 1;
    } else {
        slot->object->SetScroll(0, 0, 0);
    }
    return CMD_CONTINUE;
}

// A handler can be reached from a script only through its entry here; the names are matched
// without regard to ASCII case.
const CommandEntry kImageEntries[] = {
    {"ImageCreate", ImageCreate},
    {"ImageInit", ImageInit},
    {"BgInit", BgInit},
    {"ChrInit", ChrInit},
    {"Image", Image},
    {"ImageLoad", ImageLoad},
    {"ImageLoadInit", ImageLoadInit},
    {"ImageLoadEye", ImageLoadEye},
    {"ImagePos", ImagePos},
    {"ImageVisible", ImageVisible},
    {"ImageRGBA", ImageRGBA},
    {"ImageReverse", ImageReverse},
    {"ImageNegaposi", ImageNegaposi},
    {"ImageRate", ImageRate},
    {"ImageMove", ImageMove},
    {"ImageFade", ImageFade},
    {"ImageShake", ImageShake},
    {"ImageShake2", ImageShake2},
    {"ImagePry", ImagePry},
    {"ImageParts", ImageParts},
    {"ImagePartsDel", ImagePartsDel},
    {"ImageMoveRate", ImageMoveRate},
    {"ImageMono", ImageMono},
    {"ImageMoveRotate", ImageMoveRotate},
    {"ImageScroll", ImageScroll},
};

int ZoomCreate(CGameMain& game, const CommandArgs& args) {
    game.CreateZoomSlots(V(game, args, 0));
    return CMD_CONTINUE;
}

int ZoomInit(CGameMain& game, const CommandArgs& args) {
    // As in "ImageInit", one number or "ALL", but no draw order has to be rebuilt for zoom slots.
    if (!Is(args.Get(0), "ALL")) {
        Manager()->InitZoom(ZoomArg(game, args));
        return CMD_CONTINUE;
    }
    for (int32_t i = 0; i < game.GetZoomSlotCount(); ++i) Manager()->InitZoom(game.GetZoomSlot(i));
    return CMD_CONTINUE;
}

int ZoomVisible(CGameMain& game, const CommandArgs& args) {
    Manager()->SetVisible(ZoomArg(game, args), IsOn(args.Get(1)) ? 1 : 0);
    return CMD_CONTINUE;
}

int ZoomDst(CGameMain& game, const CommandArgs& args) {
    // The four numbers go through in script order. "-" has no special meaning here, unlike in the
    // image commands.
    Manager()->SetZoomDst(ZoomArg(game, args), V(game, args, 1), V(game, args, 2), V(game, args, 3),
                          V(game, args, 4));
    return CMD_CONTINUE;
}

int ZoomSrc(CGameMain& game, const CommandArgs& args) {
    Manager()->SetZoomSrc(ZoomArg(game, args), V(game, args, 1), V(game, args, 2), V(game, args, 3),
                          V(game, args, 4));
    return CMD_CONTINUE;
}

int ZoomMove(CGameMain& game, const CommandArgs& args) {
    ZoomSlot* zoom = ZoomArg(game, args);
    if (!zoom) return CMD_CONTINUE;
    const char* which = args.Get(2);
    // The keyword picks one of four motions. Position and size of source and destination each have
    // their own, so they can run at the same time.
    const int motion = Is(which, "SrcPos")    ? ZoomSlot::kSourcePosition
                       : Is(which, "DstPos")  ? ZoomSlot::kDestinationPosition
                       : Is(which, "SrcSize") ? ZoomSlot::kSourceSize
                       : Is(which, "DstSize") ? ZoomSlot::kDestinationSize
                                              : -1;
    // An unknown keyword must stop here, because -1 would index before the motion array.
    if (motion < 0) return CMD_CONTINUE;
    // The pair holds pointers into the zoom slot, so a write through it changes the slot itself
    // and a read gives the present value.
    ZoomSlot::Pair pair = zoom->PairOf(motion);
    const int32_t a = V(game, args, 3), b = V(game, args, 4);
    if (game.IsInstantMode()) {
        *pair.a = a;
        *pair.b = b;
        return CMD_CONTINUE;
    }
    SlotMotion& m = zoom->motion[motion];
    m.Start(V(game, args, 1));
    // The start is read from the slot, so a new move goes on from wherever the rectangle is now.
    m.fromX = *pair.a;
    m.fromY = *pair.b;
    m.toX = a;
    m.toY = b;
    m.curveX = SlotCurveOf(args.Get(6));
    m.curveY = SlotCurveOf(args.Get(7));
    game.m_Flags.redraw = 1;
    return IsOn(args.Get(5)) ? WaitFrames(game, m.steps) : CMD_CONTINUE;
}

int ZoomFade(CGameMain& game, const CommandArgs& args) {
    ZoomSlot* zoom = ZoomArg(game, args);
    // The fade has its own motion beside the four of "ZoomMove", so a zoom can fade while it
    // moves.
    return zoom ? Fade(game, args, &zoom->motion[ZoomSlot::kFade], &zoom->alpha, &zoom->visible)
                : CMD_CONTINUE;
}

const CommandEntry kZoomEntries[] = {
    {"ZoomCreate", ZoomCreate}, {"ZoomInit", ZoomInit}, {"ZoomVisible", ZoomVisible},
    {"ZoomDst", ZoomDst},       {"ZoomSrc", ZoomSrc},   {"ZoomMove", ZoomMove},
    {"ZoomFade", ZoomFade},
};

}  // namespace

// Both families are defined outside the unnamed namespace so that CommandTable can link to them;
// their handlers and entries stay private to this source.
const CommandFamily kImageCommands = MakeFamily(kImageEntries);
const CommandFamily kZoomCommands = MakeFamily(kZoomEntries);
