// The stage of the story: the image and zoom slots with their image objects, the drawing order,
// the per-frame motions and the letter-box bars drawn with the slots.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "game/app/win32/GameApp.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/GameMain.h"

namespace {

// Counts whose slots, objects and pictures (extra bytes a slot) would need more than one process
// can address are refused.
template <class Slot>
bool CanHold(int32_t n, uint64_t extra) {
    // The sign is tested before the cast, and the product is taken in 64 bits so that a large
    // count cannot wrap round and pass. The total must stay below 2 GiB.
    return n >= 0 && uint64_t(n) * (sizeof(Slot) + sizeof(CObjectSurface) + extra) <
                         (uint64_t(1) << 31);
}

// Made whole or not at all: the array and every object first, then they replace the old slots.
// Null for a negative count or one that cannot be allocated.
template <class Slot>
std::unique_ptr<Slot[]> MakeSlots(int32_t n, uint64_t extra) {
    if (!CanHold<Slot>(n, extra)) return nullptr;
    // A count of 0 still allocates one slot, because a null result means refusal; the caller then
    // stores a count of 0.
    std::unique_ptr<Slot[]> slots(new (std::nothrow) Slot[size_t(n) ? size_t(n) : 1]());
    if (!slots) return nullptr;
    int32_t made = 0;
    try {
        for (; made < n; ++made) {
            // Two failures are possible: no memory for the object itself gives null, and no memory
            // inside its constructor throws. Either way made counts only the finished objects,
            // which are deleted by hand below.
            slots[size_t(made)].object = new (std::nothrow) CObjectSurface;
            if (!slots[size_t(made)].object) break;
        }
    } catch (const std::bad_alloc&) {
        // An object that could not get memory of its own: the count is refused as a whole.
    }
    if (made == n) return slots;
    for (int32_t j = 0; j < made; ++j) delete slots[size_t(j)].object;
    return nullptr;
}

// The slots own their objects through plain pointers, so each is deleted here before the array
// goes. The count drops to 0 with it, which keeps loops over the slots from touching the freed
// array.
template <class Slot>
void FreeSlots(std::unique_ptr<Slot[]>* slots, int32_t* count) {
    for (int32_t i = 0; i < *count; ++i) {
        Slot& s = (*slots)[size_t(i)];
        s.effects = EffectBlock();
        if (s.object) s.object->Clear();
        delete s.object;
        s.object = nullptr;
    }
    slots->reset();
    *count = 0;
}

}  // namespace

// The new slots are complete before the old ones go, so a refused count returns 0 with the stage
// unchanged. Each slot starts at the draw position equal to its number.
int CGameMain::CreateImageSlots(int32_t n) {
    std::unique_ptr<ImageSlot[]> slots = MakeSlots<ImageSlot>(n, 0);
    if (!slots) return 0;
    DestroyImageSlots();
    for (int32_t i = 0; i < n; ++i) slots[size_t(i)].drawPosition = i;
    m_Stage.images = std::move(slots);
    m_Stage.imageCount = n;
    // Needs the new array and count in place, since the order is built from m_Stage.
    BuildDrawOrder();
    return 1;
}

int CGameMain::CreateZoomSlots(int32_t n) {
    // Each zoom holds a picture of its own: 1280 x 720 pixels of up to 4 bytes and an alpha plane.
    const uint64_t picture = uint64_t(ZoomSlot::kSurfaceWidth) * ZoomSlot::kSurfaceHeight * 5;
    // A picture takes 1280 * 720 * 5 = 4,608,000 bytes, so 467 zooms would pass the 2 GiB limit by
    // their pictures alone.
    std::unique_ptr<ZoomSlot[]> slots = MakeSlots<ZoomSlot>(n, picture);
    if (!slots) return 0;
    DestroyZoomSlots();
    CObjectSlotManager* manager = GetGameApp()->GetSlotManager();
    for (int32_t i = 0; i < n; ++i) {
        ZoomSlot& z = slots[size_t(i)];
        manager->CreateZoomSurface(&z);
        const int32_t* d = ZoomSlot::kNewDestination;
        const int32_t* s = ZoomSlot::kNewSource;
        z.SetDestination(d[0], d[1], d[2], d[3]);
        z.SetSource(s[0], s[1], s[2], s[3]);
    }
    m_Stage.zooms = std::move(slots);
    m_Stage.zoomCount = n;
    return 1;
}

void CGameMain::DestroyImageSlots() {
    FreeSlots(&m_Stage.images, &m_Stage.imageCount);
    // The draw order describes the slots just freed, so it goes with them.
    m_Stage.order.Free();
}

void CGameMain::DestroyZoomSlots() { FreeSlots(&m_Stage.zooms, &m_Stage.zoomCount); }

void CGameMain::BuildDrawOrder() { m_Stage.BuildOrder(); }

int CGameMain::SetDrawPosition(int32_t slot, int32_t position) {
    if (!CDrawOrder::MovePosition(m_Stage.images.get(), m_Stage.imageCount, slot, position))
        return 0;
    // Drawing goes through the built order, so a changed position has no effect on screen until it
    // is rebuilt.
    BuildDrawOrder();
    return 1;
}

// Turns a centre line and a floor into the top left corner SetPos takes: with a centre of 640 and
// a picture 400 wide and 700 high, x is 440 and y is kStageBottom - 700. A picture without pixels
// counts as 0 by 0. An unknown keyword or a slot without an object returns 0.
int CGameMain::PlaceStandingImage(int32_t slot, const char* keyword) {
    ImageSlot* s = GetImageSlot(slot);
    int32_t centre;
    if (!s || !s->object || !StandingCentre(keyword, &centre)) return 0;
    CDirectDrawSurface* main = s->object->GetMainSurface();
    const int32_t w = HasPixels(*main) ? main->GetWidth() : 0;
    const int32_t h = HasPixels(*main) ? main->GetHeight() : 0;
    return GetGameApp()->GetSlotManager()->SetPos(s, centre - w / 2, kStageBottom - h);
}

void CGameMain::DrawImageSlots(CDirectDrawSurface* target) {
    if (!target || !HasPixels(*target)) return;
    CObjectSlotManager* manager = GetGameApp()->GetSlotManager();
    int drew = 0;
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) {
        drew |= manager->DrawSlot(m_Stage.AtDrawPosition(i), target);
        // The bars are drawn right after the lowest slot, so slots higher in the order cover them.
        // This call also moves the bars' level, so every drawing of the slots advances them by one
        // step.
        if (i == 0) DrawLetterBox(target);
    }
    if (!drew && !m_Flags.movieWait) target->Fill(0, 0, 0);
}

void CGameMain::DrawEyeBlinks(CDirectDrawSurface* target) {
    // Hidden slots blink too.
    CObjectSlotManager* manager = GetGameApp()->GetSlotManager();
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) manager->DrawEyeBlink(GetImageSlot(i), target);
}

void CGameMain::DrawZooms(CDirectDrawSurface* target) {
    CObjectSlotManager* manager = GetGameApp()->GetSlotManager();
    for (int32_t i = 0; i < m_Stage.zoomCount; ++i) {
        ZoomSlot* z = GetZoomSlot(i);
        // Each zoom is prepared from the scene cache and drawn before its motions are stepped, so
        // the values reached here show in the next drawing.
        manager->PrepareZoom(z, &m_Surfaces.sceneCache);
        manager->DrawZoom(z, target);
        static const int kOrder[] = {ZoomSlot::kDestinationPosition, ZoomSlot::kSourcePosition,
                                     ZoomSlot::kDestinationSize, ZoomSlot::kSourceSize};
        for (int m : kOrder) {
            ZoomSlot::Pair pair = z->PairOf(m);
            StepMove(&z->motion[m], pair.a, pair.b);
        }
        StepFade(&z->motion[ZoomSlot::kFade], &z->alpha);
    }
}

// Returns 1 for each call that moved the point, including the one that lands it. With 4 steps
// counted from 0, four calls follow the curve, the fifth sets the exact target and clears active,
// and the sixth returns 0. With 0 steps the first call lands.
int CGameMain::StepMove(SlotMotion* m, int32_t* x, int32_t* y) {
    if (!m->active) return 0;
    if (m->step >= m->steps) {
        *x = m->toX;
        *y = m->toY;
        m->active = 0;
    } else {
        MotionPoint p;
        m_Move.GetCurvePos(&p, m->step, m->steps, m->fromX, m->fromY, m->toX, m->toY, m->curveX,
                           m->curveY);
        *x = p.x;
        *y = p.y;
    }
    ++m->step;
    return 1;
}

// Works as StepMove does, but in a straight line, with alpha carried in the x half of the motion
// and y held at 0.
int CGameMain::StepFade(SlotMotion* m, int32_t* alpha) {
    if (!m->active) return 0;
    if (m->step >= m->steps) {
        *alpha = m->toX;
        m->active = 0;
    } else {
        MotionPoint p;
        m_Move.GetLinearPos(&p, m->step, m->steps, m->fromX, 0, m->toX, 0);
        *alpha = p.x;
    }
    ++m->step;
    return 1;
}

int CGameMain::StepRate(SlotMotion* m, ImageSlot* slot) {
    int32_t percent, unused;
    // The percentage travels in the x half of the motion. StepMove writes it only when it returns
    // 1, so the early return also keeps an unset value from SetScale.
    if (!StepMove(m, &percent, &unused)) return 0;
    GetGameApp()->GetSlotManager()->SetScale(slot, percent);
    return 1;
}

int CGameMain::StepShake(SlotMotion* m, int32_t* x, int32_t* y) {
    return m->StepShake(&std::rand, x, y);
}

// Advances every image slot by one step and returns how many things are still in motion, 0 for a
// stage at rest. The results are added, not joined with ||, so that one moving part does not keep
// the others from being stepped.
int CGameMain::StepStage() {
    int moving = 0;
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) {
        ImageSlot& s = m_Stage.images[size_t(i)];
        moving += StepMove(&s.move, &s.x, &s.y);
        moving += StepRate(&s.scale, &s);
        moving += StepShake(&s.shake, &s.shakeX, &s.shakeY);
        moving += StepFade(&s.fade, &s.alpha);
        if (s.drawType == SLOT_DRAW_ANIMATION || s.drawType == SLOT_DRAW_ROTATION) ++moving;
        if (s.object && s.object->GetScroll()->on) ++moving;
    }
    // The bars count as motion for as long as they are on, even at full height, and until they
    // have shrunk to nothing.
    if (m_Flags.letterBoxLevel > 0 || m_Flags.letterBoxOn) ++moving;
    return moving;
}

// Jumps each active motion to its end: position, scale and alpha take their targets, while a shake
// returns to an offset of 0. Scrolling is not ended here.
void CGameMain::FinishMotions() {
    CObjectSlotManager* manager = GetGameApp()->GetSlotManager();
    int ended = 0, scrolling = 0;
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) {
        ImageSlot& s = m_Stage.images[size_t(i)];
        if (s.move.active) {
            s.x = s.move.toX;
            s.y = s.move.toY;
            s.move.active = 0;
            ended = 1;
        }
        if (s.scale.active) {
            manager->SetScale(&s, s.scale.toX);
            s.scale.active = 0;
            ended = 1;
        }
        if (s.shake.active) {
            s.shakeX = s.shakeY = 0;
            s.shake.active = 0;
            ended = 1;
        }
        if (s.fade.active) {
            s.alpha = s.fade.toX;
            s.fade.active = 0;
            ended = 1;
        }
        if (s.object && s.object->GetScroll()->on) scrolling = 1;
    }
    // The scene cache is redrawn once, after all slots are settled, and only if something ended
    // and no slot is scrolling.
    if (ended && !scrolling) {
        m_Flags.redraw = 0;
        DrawImageSlots(&m_Surfaces.sceneCache);
    }
}

// With now equal to 1 the bars jump to full height or vanish; otherwise DrawLetterBox moves them
// gradually.
void CGameMain::SetLetterBox(int on, int now) {
    m_Flags.letterBoxOn = on;
    if (now == 1) m_Flags.letterBoxLevel = on ? 255 : 0;
}

void CGameMain::DrawLetterBox(CDirectDrawSurface* target) {
    int32_t& level = m_Flags.letterBoxLevel;
    // The level stays within 0 to 255 and moves by 10 a call, so a full opening or closing takes
    // 26 calls, the last one a step of 5.
    level = m_Flags.letterBoxOn ? std::min(255, level + 10) : std::max(0, level - 10);
    if (level <= 0) return;
    // Multiplied before dividing, to keep the integer division from giving 0 below full level.
    // Level 130 gives bars of 30 and 77 lines, level 255 the full 60 and 152.
    const int top = level * 60 / 255, bottom = level * 152 / 255;
    target->FillRect(0, 0, kStageWidth, top, 0, 0, 0);
    target->FillRect(0, kStageHeight - bottom, kStageWidth, bottom, 0, 0, 0);
}
