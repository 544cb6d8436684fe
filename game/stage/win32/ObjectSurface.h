#pragma once
// The picture object behind an image slot (and a zoom slot): its main surface, effect layers with
// the effects baked in, animation frames, an eye-blink clip and scrolling. A game task that is
// never listed; its operations are called directly by the slot operations.
#include <cstdint>
#include <memory>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameTask.h"
#include "game/lists/core/CsvReader.h"
#include "game/stage/core/AnimationClock.h"
#include "game/stage/core/AnimeClip.h"
#include "game/stage/core/SlotRecords.h"

class CObjectSurface : public CGameTask {
public:
    CObjectSurface();
    ~CObjectSurface() override;

    // Frees frames, layers, the main and clip surfaces; name cleared, scale 100, scrolling off.
    void Clear();
    // A width x height main surface with an opaque alpha plane: 0 made, 1 not.
    int CreateBlank(int width, int height);
    // The picture through the game's picture search; the name is kept when it loaded. 1.
    int LoadImage(const char* file);
    // The frames listed by a CSV file of the data archive (header, then one frame a line: field 1
    // its duration in draws, field 2 its picture): 1 with frames, 0 without.
    int LoadAnimation(const char* file);
    // n zeroed layers with a surface each: 1; 0 when n is not positive.
    int AllocLayers(int n);
    // Layer i from the main surface with the block's parts picture and effects: 1 built, 0 not.
    int BuildLayer(int i, const EffectBlock& block);
    // Negative, grey, tint of the block on the surface's pixels (reverse changes no pixel).
    void ApplyEffects(CDirectDrawSurface* surface, const EffectBlock& block);
    int LoadEyeBlink(const char* clip, int32_t dx, int32_t dy);
    void ClearEyeBlink();
    // Keeps the position: 1; 0 and nothing changed for a speed that is not finite.
    int SetScroll(int on, double speedX, double speedY);

    // Drawing at (x, y) with an opacity 0..255 at the object's scale: 1 drawn, 0 nothing to draw.
    int Draw(CDirectDrawSurface* target, int x, int y, int opacity);
    int DrawLayer(CDirectDrawSurface* target, int x, int y, int layer, int opacity);
    // The frame of the shared animation clock.
    int DrawAnimation(CDirectDrawSurface* target, int x, int y, int opacity);
    // The eye-blink clip at (x, y) plus its offset, advanced; now and then rewound to blink again.
    int DrawEyeBlink(CDirectDrawSurface* target, int x, int y);

    const ObjectFileBlock& GetFiles() const { return m_Files; }
    const char* GetFileName() const { return m_Files.file; }
    int32_t GetScale() const { return m_Files.scale; }
    void SetScale(int32_t percent) { m_Files.scale = percent; }
    CDirectDrawSurface* GetMainSurface() { return &m_Main; }
    CDirectDrawSurface* GetLayerSurface(int i);
    CDirectDrawSurface* GetFrameSurface(int i);
    CDirectDrawSurface* GetClipSurface() { return &m_ClipSurface; }
    int HasLayers() const { return m_bLayers; }
    const EffectBlock* GetLayer(int i) const;
    int HasFrames() const { return m_bFrames; }
    int GetFrameCount() const { return m_FrameCount; }
    const AnimFrame* GetFrame(int i) const;
    ScrollState* GetScroll() { return &m_Scroll; }
    EyeBlinkState* GetEyeBlink() { return &m_EyeBlink; }
    AnimeClip* GetClip() { return &m_Clip; }

    // The frame clock of every animated object.
    static AnimationClock& SharedClock();

private:
    // The one drawing routine: scale, opacity and scrolling of the object, the given surface.
    int DrawSurface(CDirectDrawSurface* target, CDirectDrawSurface* source, int x, int y,
                    int opacity);
    int DrawScrolled(CDirectDrawSurface* target, CDirectDrawSurface* source, int x, int y,
                     int opacity);
    // The frames of an animation file's lines.
    void ParseFrames(const char* file, const char* data, uint32_t length);
    void FreeLayers();
    void FreeFrames();

    ObjectFileBlock m_Files;
    int32_t m_bLayers = 0;
    int32_t m_LayerCount = 0;
    std::unique_ptr<EffectBlock[]> m_Layers;
    int32_t m_bFrames = 0;
    int32_t m_FrameCount = 0;
    std::unique_ptr<AnimFrame[]> m_Frames;
    AnimeClip m_Clip;  // its offset is the eye blink's
    ScrollState m_Scroll;
    EyeBlinkState m_EyeBlink;
    CCsvReader m_Csv;
    CDirectDrawSurface m_Main;
    std::unique_ptr<CDirectDrawSurface[]> m_LayerSurfaces;
    std::unique_ptr<CDirectDrawSurface[]> m_FrameSurfaces;
    CDirectDrawSurface m_ClipSurface;
};
