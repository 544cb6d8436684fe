// The image object's pictures: loading, effect layers, animation frames and the eye blink.
#include "game/stage/win32/ObjectSurface.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/app/win32/DataFile.h"
#include "game/lists/core/SjisCut.h"
#include "game/story/win32/StageSurfaces.h"

CObjectSurface::CObjectSurface() { SetName("CObjectSurface::【オブジェクトサーフェイスクラス】"); }

CObjectSurface::~CObjectSurface() { Clear(); }

// The clock is made at the first call, and every image object gets the same one.
AnimationClock& CObjectSurface::SharedClock() {
    static AnimationClock clock;
    return clock;
}

void CObjectSurface::FreeLayers() {
    m_LayerSurfaces.reset();
    m_Layers.reset();
    m_LayerCount = 0;
    m_bLayers = 0;
}

void CObjectSurface::FreeFrames() {
    m_FrameSurfaces.reset();
    m_Frames.reset();
    m_FrameCount = 0;
    m_bFrames = 0;
}

// The clip record and the blink state stay as they are although the clip's surface is released;
// ClearEyeBlink resets them and has to follow, as it does in ClearSlot.
void CObjectSurface::Clear() {
    FreeFrames();
    FreeLayers();
    m_Main.Release();
    m_ClipSurface.Release();
    std::memset(m_Files.file, 0, sizeof m_Files.file);
    m_Files.scale = 100;
    m_Scroll = ScrollState();
}

// Gives 0 on success and 1 when the surface could not be made, the reverse of the load methods.
// The old picture, frames and layers are gone in both cases.
int CObjectSurface::CreateBlank(int width, int height) {
    Clear();
    if (m_Main.CreateSurface(width, height, CDirectDrawSurface::kCapsSystemMemory) != 0) return 1;
    CAlphaMap* alpha = m_Main.GetAlphaMap();
    if (!alpha->IsCreated()) alpha->Create(width, height);
    // An alpha of 255 everywhere makes the new surface fully opaque.
    alpha->Fill(255);
    return 0;
}

int CObjectSurface::LoadImage(const char* file) {
    Clear();
    GetGameApp()->LoadImage(file, &m_Main);
    // The file name is kept only for a picture that arrived. The result is 1 either way, so an
    // empty name is what tells of a failed load.
    if (HasPixels(m_Main))
        CopySjisCut(m_Files.file, sizeof m_Files.file, file, sizeof m_Files.file - 1);
    return 1;
}

// Only the old frames are dropped; the main picture and the layers stay. ParseFrames returns
// nothing, so m_bFrames, cleared here and set at its end, tells whether frames were read.
int CObjectSurface::LoadAnimation(const char* file) {
    FreeFrames();
    ParseDataFile(file, [&](const char* data, uint32_t length) { ParseFrames(file, data, length); });
    if (!m_bFrames) return 0;
    CopySjisCut(m_Files.file, sizeof m_Files.file, file, sizeof m_Files.file - 1);
    return 1;
}

// Reads the lines twice: the first pass counts them to size the arrays, the second fills one frame
// per line. The first line of the file is skipped, so a file of four lines gives three frames.
// Both passes must step through the data in the same way, or the count would not fit.
void CObjectSurface::ParseFrames(const char* file, const char* data, uint32_t length) {
    CGameApp* app = GetGameApp();
    m_Csv.SetSource(file);
    char line[CCsvReader::kWorkSize];
    const uint32_t first = m_Csv.SkipLine(data, length, "\n");
    int32_t count = 0;
    for (uint32_t pos = first; pos < length;) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        ++count;
    }
    if (count == 0) {
        m_Csv.SetSource(nullptr);
        return;
    }
    m_Frames.reset(new AnimFrame[size_t(count)]());
    m_FrameSurfaces.reset(new CDirectDrawSurface[size_t(count)]);
    CImageCache* cache = app->GetImageCache();
    char field[CCsvReader::kWorkSize];
    int32_t i = 0;
    for (uint32_t pos = first; pos < length && i < count; ++i) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        AnimFrame& frame = m_Frames[size_t(i)];
        // A missing or non-numeric duration becomes 0.
        frame.duration = m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 1)
                             ? int32_t(std::atoi(field))
                             : 0;
        if (!m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 2)) field[0] = '\0';
        CopySjisCut(frame.picture, sizeof frame.picture, field, sizeof frame.picture - 1);
        frame.cacheIndex = cache->Find(frame.picture);
        // The extension decides where the frame's pixels come from: a bmp or png name is loaded
        // into the frame's own surface at once, another name is left to the image cache through
        // the index found above.
        if (app->IsExtension(frame.picture, "bmp") || app->IsExtension(frame.picture, "png")) {
            app->LoadImage(frame.picture, &m_FrameSurfaces[size_t(i)]);
            frame.kind = ANIM_FRAME_OWN;
        } else {
            frame.kind = ANIM_FRAME_CACHED;
        }
    }
    m_Csv.SetSource(nullptr);
    // The count and the flag are set last, so the frame getters give null until the table is
    // filled.
    m_FrameCount = count;
    m_bFrames = 1;
}

// The old layers go even when n is zero or less. New surfaces have no pixels until BuildLayer
// fills them.
int CObjectSurface::AllocLayers(int n) {
    FreeLayers();
    if (n <= 0) return 0;
    m_Layers.reset(new EffectBlock[size_t(n)]());
    m_LayerSurfaces.reset(new CDirectDrawSurface[size_t(n)]);
    m_LayerCount = n;
    m_bLayers = 1;
    return 1;
}

CDirectDrawSurface* CObjectSurface::GetLayerSurface(int i) {
    return i >= 0 && i < m_LayerCount ? &m_LayerSurfaces[size_t(i)] : nullptr;
}

const EffectBlock* CObjectSurface::GetLayer(int i) const {
    return i >= 0 && i < m_LayerCount ? &m_Layers[size_t(i)] : nullptr;
}

CDirectDrawSurface* CObjectSurface::GetFrameSurface(int i) {
    return i >= 0 && i < m_FrameCount ? &m_FrameSurfaces[size_t(i)] : nullptr;
}

const AnimFrame* CObjectSurface::GetFrame(int i) const {
    return i >= 0 && i < m_FrameCount ? &m_Frames[size_t(i)] : nullptr;
}

int CObjectSurface::BuildLayer(int i, const EffectBlock& block) {
    CDirectDrawSurface* layer = GetLayerSurface(i);
    if (!layer) return 0;
    m_Layers[size_t(i)] = block;
    // Without a picture there is nothing to bake: the layer stays empty and draws nothing.
    if (!HasPixels(m_Main)) {
        layer->Release();
        return 0;
    }
    const int w = m_Main.GetWidth(), h = m_Main.GetHeight();
    // A layer surface that already has the size of the main picture is reused; otherwise it is
    // made again.
    if (!HasPixels(*layer) || layer->GetWidth() != w || layer->GetHeight() != h) {
        layer->Release();
        if (layer->CreateSurface(w, h, CDirectDrawSurface::kCapsSystemMemory) != 0) return 0;
    }
    layer->BitBlt(0, 0, w, h, &m_Main, 0, 0, 0);
    CAlphaMap* alpha = layer->GetAlphaMap();
    if (!alpha->IsCreated()) alpha->Create(w, h);
    // The layer takes over the main picture's opacity, one byte per pixel, so 200 x 150 needs
    // 30000 bytes. Without an alpha map it becomes opaque, which also overwrites values left in a
    // reused surface.
    const CAlphaMap* source = m_Main.GetAlphaMap();
    if (m_Main.HasAlpha() && source->IsCreated())
        alpha->SetData(source->GetData(), size_t(w) * size_t(h));
    else
        alpha->Fill(255);
    if (block.parts[0]) {
        CDirectDrawSurface parts;
        GetGameApp()->LoadImage(block.parts, &parts);
        if (HasPixels(parts))
            layer->BitBlt(block.partsX, block.partsY, parts.GetWidth(), parts.GetHeight(), &parts,
                          0, 0, 2);
    }
    // The effects come after the parts picture so that they colour it together with the main
    // picture.
    ApplyEffects(layer, block);
    return 1;
}

// The order matters: a tint laid on last keeps its colour, whereas inverting after it would turn
// red into cyan and greying after it would remove the colour.
void CObjectSurface::ApplyEffects(CDirectDrawSurface* surface, const EffectBlock& block) {
    if (!surface || !HasPixels(*surface)) return;
    if (block.negative == 1) surface->Negative();
    if (block.mono == 1) GetGameApp()->ToGrey(surface);
    if (block.HasTint())
        surface->Tone(block.tintLevel, block.tintRed, block.tintGreen, block.tintBlue);
}

int CObjectSurface::LoadEyeBlink(const char* clip, int32_t dx, int32_t dy) {
    GetGameApp()->GetAnimePlayer()->Load(&m_Clip, &m_ClipSurface, clip);
    // The offsets are written after Load because Load starts by clearing the clip.
    m_Clip.x = dx;
    m_Clip.y = dy;
    m_EyeBlink = EyeBlinkState();
    m_EyeBlink.active = 1;
    CopySjisCut(m_EyeBlink.clip, sizeof m_EyeBlink.clip, clip, sizeof m_EyeBlink.clip - 1);
    m_EyeBlink.offsetX = dx;
    m_EyeBlink.offsetY = dy;
    // The effects are baked into the clip's pixels once, from the first layer. A later change of
    // the layer does not reach them, so the effects should be applied before the blink is loaded.
    if (m_bLayers && m_LayerCount > 0) ApplyEffects(&m_ClipSurface, m_Layers[0]);
    return 1;
}

void CObjectSurface::ClearEyeBlink() {
    m_Clip.x = m_Clip.y = 0;
    GetGameApp()->GetAnimePlayer()->Clear(&m_Clip, &m_ClipSurface);
    m_EyeBlink = EyeBlinkState();
}

// A speed that is not finite is refused before anything is stored, so the previous scroll stays in
// force.
int CObjectSurface::SetScroll(int on, double speedX, double speedY) {
    if (!std::isfinite(speedX) || !std::isfinite(speedY)) return 0;
    m_Scroll.on = on;
    m_Scroll.speedX = speedX;
    m_Scroll.speedY = speedY;
    return 1;
}

// Each call draws one frame and steps the clip, then rewinds it with a chance of 1 in 100. At 60
// calls a second that is a rewind about every 1.7 seconds on average, and it can also cut a
// running blink short.
int CObjectSurface::DrawEyeBlink(CDirectDrawSurface* target, int x, int y) {
    CAnimePlayer* player = GetGameApp()->GetAnimePlayer();
    if (!m_Clip.active) return 0;
    const int drawn = player->Draw(&m_Clip, target, x + m_Clip.x, y + m_Clip.y, 1);
    // Rewound now and then, so that the eyes blink again after a while.
    if (std::rand() % 100 == 0) player->Reset(&m_Clip);
    return drawn;
}
