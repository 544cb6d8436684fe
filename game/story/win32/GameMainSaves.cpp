// Save files: the whole running story into a file of the "save" folder and back, the rotating
// quick saves, and what the save/load screen shows of a file. A file is written to a temporary
// file and moved over the old one, so no failure costs the old save; a file is read whole and
// checked before the story is reset, so a damaged one changes nothing.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "game/app/win32/AtomicFile.h"
#include "game/app/win32/GameApp.h"
#include "game/saves/core/SaveSlotText.h"
#include "game/stage/win32/ObjectSlotManager.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "presentation/text/core/MessageText.h"

namespace {

void ShowBadSave(const char*, SaveFault) {
    CGameApp* app = GetGameApp();
    MessageBoxA(app ? app->GetWindow()->GetHandle() : nullptr, CGameMain::kBadSaveMessage, "ERROR",
                MB_ICONERROR | MB_OK);
}

CGameMain::BadSaveFn g_BadSave = &ShowBadSave;

// "csv" in any ASCII case: an animation clip.
bool IsClipName(const char* file) { return GetGameApp()->IsExtension(file, "csv") != 0; }

template <size_t N>
void CopyField(char (&to)[N], const char* from, size_t fromSize) {
    std::memset(to, 0, N);
    std::memcpy(to, from, fromSize < N ? fromSize : N);
    to[N - 1] = '\0';
}

}  // namespace

void CGameMain::SetBadSaveHandler(BadSaveFn fn) { g_BadSave = fn ? fn : &ShowBadSave; }

void CGameMain::GetSaveFilePath(const char* name, char* path, int size) const {
    GetGameApp()->GetInstallFolderFilePath(kSaveFolder, name, size, path);
}

// --- Writing ---

void CGameMain::DrawThumbnail(SaveHeader* header) {
    CDirectDrawSurface work, small;
    CreateBlack(&work, kStageWidth, kStageHeight);
    CreateBlack(&small, SaveHeader::kThumbWidth, SaveHeader::kThumbHeight);
    // The slots as they stand now rather than the scene cache, which lags behind while anything
    // on the stage moves or scrolls. Drawing steps the scrolling pictures: their positions are
    // put back, so that saving changes nothing of the story.
    std::vector<ScrollState> scrolls(size_t(m_Stage.imageCount));
    for (int32_t i = 0; i < m_Stage.imageCount; ++i)
        if (CObjectSurface* o = m_Stage.images[size_t(i)].object) scrolls[size_t(i)] = *o->GetScroll();
    if (m_Flags.movieWait)
        DrawScene(&work, 0, 1);
    else
        DrawImageSlots(&work);
    for (int32_t i = 0; i < m_Stage.imageCount; ++i)
        if (CObjectSurface* o = m_Stage.images[size_t(i)].object) *o->GetScroll() = scrolls[size_t(i)];
    // The zooms of the stage just drawn, without stepping their motions.
    CDirectDrawSurface stage;
    CreateBlack(&stage, kStageWidth, kStageHeight);
    stage.BitBlt(0, 0, kStageWidth, kStageHeight, &work, 0, 0, 0);
    CObjectSlotManager* slots = GetGameApp()->GetSlotManager();
    for (int32_t i = 0; i < m_Stage.zoomCount; ++i) {
        slots->PrepareZoom(m_Stage.Zoom(i), &stage);
        slots->DrawZoom(m_Stage.Zoom(i), &work);
    }
    DrawHighlights(&work);
    small.StretchBlt(0, 0, SaveHeader::kThumbWidth, SaveHeader::kThumbHeight, &work, 0, 0,
                     kStageWidth, kStageHeight);
    CDIB picture;
    std::memset(header->thumbnail, 0, sizeof header->thumbnail);
    if (picture.Create(SaveHeader::kThumbWidth, SaveHeader::kThumbHeight, 1, 24) != 0) return;
    if (HasPixels(small)) picture.CopyFromSurface(&small);
    for (int y = 0; y < SaveHeader::kThumbHeight; ++y)
        std::memcpy(header->thumbnail + y * SaveHeader::kThumbStride, picture.GetRow(y),
                    SaveHeader::kThumbStride);
}

void CGameMain::CollectSave(SaveFile* f) {
    DrawThumbnail(&f->header);
    const std::time_t now = std::time(nullptr);
    if (const std::tm* t = std::localtime(&now))
        f->header.time = {t->tm_sec,  t->tm_min,  t->tm_hour, t->tm_mday, t->tm_mon,
                          t->tm_year, t->tm_wday, t->tm_yday, t->tm_isdst};
    BuildSaveSummary(m_Windows.Get(-1)->page, f->header.summary);

    CopyField(f->scriptName, m_Script.record.name, sizeof m_Script.record.name);
    CopyField(f->sceneTitle, m_Script.sceneTitle, sizeof m_Script.sceneTitle);
    f->cardResult = m_Script.cardResult;
    f->position = m_Script.position;
    f->extra[0] = m_Script.extra[0];
    f->extra[1] = m_Script.extra[1];
    f->calls = m_Script.record.calls;
    CollectBranchBlocks(&f->branch);
    f->currentWindow = m_Windows.current;
    f->windowType = m_Windows.windowType;
    for (int i = 0; i < SaveFile::kWindows; ++i) f->window[i] = m_Windows.window[i];
    f->choicePage = m_Windows.choicePage;

    f->images.resize(size_t(m_Stage.imageCount));
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) {
        const ImageSlot& s = m_Stage.images[size_t(i)];
        SavedImageSlot& o = f->images[size_t(i)];
        o.files = s.object ? s.object->GetFiles() : ObjectFileBlock();
        o.effects = s.effects;
        o.layerFlag = s.layerFlag;
        o.visible = s.visible;
        o.state = s.state;
        o.drawType = s.drawType;
        o.x = s.x;
        o.y = s.y;
        o.drawPosition = s.drawPosition;
        o.rotation = s.rotation;
        o.scroll = s.object ? *s.object->GetScroll() : ScrollState();
        o.eyeBlink = s.object ? *s.object->GetEyeBlink() : EyeBlinkState();
    }
    f->zooms.resize(size_t(m_Stage.zoomCount));
    for (int32_t i = 0; i < m_Stage.zoomCount; ++i) {
        const ZoomSlot& z = m_Stage.zooms[size_t(i)];
        SavedZoomSlot& o = f->zooms[size_t(i)];
        o.effects = z.effects;
        o.reserved = z.reserved;
        o.visible = z.visible;
        o.exists = z.exists;
        o.dstX = z.dstX, o.dstY = z.dstY, o.dstW = z.dstW, o.dstH = z.dstH;
        o.srcX = z.srcX, o.srcY = z.srcY, o.srcW = z.srcW, o.srcH = z.srcH;
    }
    f->channelCount = SaveFile::kChannels;
    for (uint32_t c = 0; c < SaveFile::kChannels; ++c) f->channel[c] = m_Sound.record[c];
    f->weather = m_Weather;
    CollectSaveVariables(*Vars(), f);
    f->systemIcon = m_Flags.systemIcon;
    f->scriptSave = m_Flags.scriptSave;
    f->movie = m_MovieState;
    CopyField(f->face, m_Windows.faceName, sizeof m_Windows.faceName);
}

int CGameMain::SaveGame(const char* name) {
    if (m_ReturnMode != RETURN_STORY || !name) return 0;
    WriteSystemData(kSystemDataFile);
    CGameApp* app = GetGameApp();
    app->MakeInstallDir(kSaveFolder);
    std::unique_ptr<SaveFile> file(new SaveFile);
    CollectSave(file.get());
    const std::vector<uint8_t> bytes = WriteSaveBytes(*file);
    char path[MAX_PATH];
    GetSaveFilePath(name, path, sizeof path);
    return CAtomicFile::Write(path, bytes.data(), bytes.size());
}

// --- Reading ---

int CGameMain::LoadGame(const char* name) {
    if (m_ReturnMode != RETURN_STORY || !name) return 0;
    char path[MAX_PATH];
    GetSaveFilePath(name, path, sizeof path);
    std::vector<uint8_t> bytes;
    // A missing file is no fault: quick load, the story's start and the side script's return
    // ask for files that may not be there.
    if (!CAtomicFile::ReadAll(path, &bytes)) return 0;
    std::unique_ptr<SaveFile> file(new SaveFile);
    const SaveFault fault = ReadSaveBytes(bytes.data(), bytes.size(), file.get());
    if (fault != SAVE_FAULT_NONE) {
        g_BadSave(name, fault);
        return 0;
    }
    // Only a file that will be taken ends skip and auto and records this run's system data.
    SetSkipMode(0);
    SetAutoMode(0);
    WriteSystemData(kSystemDataFile);
    ApplySave(name, *file);
    return 1;
}

void CGameMain::ApplySavedWindows(const SaveFile& f) {
    CGameApp* app = GetGameApp();
    CMessageText* text = app->GetMessageText();
    m_Windows.current = f.currentWindow;
    m_Windows.windowType = f.windowType;
    // The system buttons' table and the choice rows' sheet of the saved window type.
    app->LoadSystemButtons();
    for (int i = 0; i < SaveFile::kWindows; ++i) {
        MessageWindowState& w = m_Windows.window[i];
        w = f.window[i];
        ApplyWindowArea(i);
        if (w.frame[0]) {
            m_Surfaces.windowFrame[i].Release();
            app->LoadImage(w.frame, &m_Surfaces.windowFrame[i]);
        }
        ApplyWindowFont(&w);
        if (w.page.speaker[0]) RenderNamePlate(w.page.speaker, sizeof w.page.speaker);
        text->Render(&w.page, &m_Surfaces.windowGlyphs[i], 1, 1);
    }
    m_Windows.choicePage = f.choicePage;
    ApplyWindowFont(&m_Windows.window[0]);
    if (m_Choice.ActiveCount() > 0) RenderChoices();
    ApplyWindowFont(m_Windows.Get(-1));
}

void CGameMain::ApplySavedStage(const SaveFile& f) {
    CObjectSlotManager* slots = GetGameApp()->GetSlotManager();
    DestroyImageSlots();
    DestroyZoomSlots();
    CreateImageSlots(int32_t(f.images.size()));
    for (int32_t i = 0; i < m_Stage.imageCount; ++i) {
        const SavedImageSlot& o = f.images[size_t(i)];
        ImageSlot* s = m_Stage.Image(i);
        // A picture that does not load leaves the slot empty; the load goes on.
        if (o.files.file[0]) {
            if (IsClipName(o.files.file)) {
                slots->LoadAnimation(s, o.files.file);
                slots->SetDrawType(s, SLOT_DRAW_ANIMATION);
                m_Flags.redraw = 1;
            } else {
                slots->LoadImage(s, o.files.file);
            }
        }
        s->effects = o.effects;
        s->layerFlag = o.layerFlag;
        s->visible = o.visible;
        s->state = o.state;
        s->drawType = o.drawType;
        if (o.drawType == SLOT_DRAW_ROTATION) m_Flags.redraw = 1;
        s->x = o.x;
        s->y = o.y;
        s->drawPosition = o.drawPosition;
        s->rotation = o.rotation;
        if (s->object) {
            *s->object->GetScroll() = o.scroll;
            if (o.scroll.on) {
                s->object->SetScroll(1, o.scroll.speedX, o.scroll.speedY);
                m_Flags.redraw = 1;
            } else {
                s->object->SetScroll(0, 0, 0);
            }
        }
        if (o.eyeBlink.active)
            slots->LoadEyeBlink(s, o.eyeBlink.clip, o.eyeBlink.offsetX, o.eyeBlink.offsetY);
        else
            slots->ClearEyeBlink(s);
        slots->SetVisible(s, o.visible);
        slots->ApplyEffects(s, o.effects, 0);
        slots->SetScale(s, o.files.scale);
    }
    BuildDrawOrder();
    // The next draw takes the stage from the slots and refreshes the scene cache.
    m_Flags.redraw = 1;

    CreateZoomSlots(int32_t(f.zooms.size()));
    for (int32_t i = 0; i < m_Stage.zoomCount; ++i) {
        const SavedZoomSlot& o = f.zooms[size_t(i)];
        ZoomSlot* z = m_Stage.Zoom(i);
        z->effects = o.effects;
        z->reserved = o.reserved;
        z->exists = o.exists;
        z->SetDestination(o.dstX, o.dstY, o.dstW, o.dstH);
        z->SetSource(o.srcX, o.srcY, o.srcW, o.srcH);
        slots->SetVisible(z, o.visible);
    }
}

void CGameMain::ApplySavedSound(const SaveFile& f) {
    InitChannels(int(f.channelCount));
    for (int c = 0; c < m_Sound.scriptCount; ++c) {
        ChannelRecord& r = m_Sound.record[c];
        CSoundProcess& s = m_Sound.script[c];
        r = f.channel[c];
        s.Free();
        if (!r.fileName[0]) continue;
        s.Load(r.fileName, c < 2 ? SOUNDBUFFER_STREAM : SOUNDBUFFER_STATIC);
        ApplyVolumes();
        ApplyChannelRecord(c);
        // A paused record says not playing: it is started and paused, so that it is held
        // paused as saved (a pause toggled on a sound that never played would do nothing).
        if (r.playing || r.paused) s.Play(r.loop);
        if (r.paused) s.TogglePause();
        if (r.fadedOut) s.SetFadeLevel(-10000);
    }
    ApplyVolumes();
}

void CGameMain::ApplySavedMovie(const SaveFile& f) {
    CGameApp* app = GetGameApp();
    CMovieDxShow* movie = app->GetMovie();
    m_MovieState = f.movie;
    CopyField(m_Windows.faceName, f.face, sizeof f.face);
    CDirectDrawSurface* face = GetStageSurface(StageSurfaces::kFace);
    face->Release();
    if (m_Windows.faceName[0]) app->LoadImage(m_Windows.faceName, face);
    if (m_MovieState.loop == 1) {
        movie->SetLoop(1);
        if (m_MovieState.overlay[0]) movie->LoadOverlayImage(m_MovieState.overlay);
        if (movie->Play(m_MovieState.file, 0, GetStageSurface(StageSurfaces::kMovieFrame)))
            movie->SetSkippable(1);
        movie->Step();
        if (m_MovieState.paused == 1) movie->Pause();
        m_Flags.movieWait = 1;
    } else {
        // A movie that does not loop held the script and is not brought back.
        movie->Stop(0);
        m_MovieState.Clear();
    }
}

void CGameMain::ApplySave(const char* name, const SaveFile& f) {
    char script[sizeof f.scriptName];
    std::memcpy(script, f.scriptName, sizeof script);
    // The story as a new one, with the saved script instead of the main one.
    ResetStory(script);
    m_Script.position = f.position;
    m_Script.extra[0] = f.extra[0];
    m_Script.extra[1] = f.extra[1];
    m_Script.record.calls = f.calls;
    CopyField(m_Script.sceneTitle, f.sceneTitle, sizeof f.sceneTitle);
    m_Script.cardResult = f.cardResult;
    ApplyBranchBlocks(f.branch);
    ApplySavedWindows(f);
    ApplySavedStage(f);
    ApplySavedSound(f);
    m_Weather = f.weather;
    ApplySaveVariables(f, Vars());
    m_Flags.systemIcon = f.systemIcon == 1 ? 1 : 0;
    UpdateSystemButtonGroup(m_Flags.systemIcon ? 0 : 1);
    m_Flags.scriptSave = f.scriptSave;
    ApplySavedMovie(f);
    RefreshButtonTexts();
    RestartWeather();
    // A story saved at a text pause waits for a click after loading; one saved at a choice or a
    // mask selection shows it again.
    m_Flags.clickWait = m_Choice.running || m_Mask.running || m_Flags.scriptSave ? 0 : 1;
    GetGameApp()->GetReadFlags()->SetMessagePosition(m_Script.record.name, m_Script.position);
    if (std::strcmp(name, kChoiceSaveFile) != 0) DeleteSaveFile(kChoiceSaveFile);
    ReadSystemData(kSystemDataFile);
    m_Flags.redraw = 1;
}

// --- Quick saves ---

int CGameMain::QuickSave() {
    if (m_ReturnMode != RETURN_STORY) return 0;
    int& counter = m_Settings[SystemSettings::kQuickSaveCounter];
    char name[32];
    CSaveSlotText::FileName(CSaveSlotText::NextQuickSave(counter), name, sizeof name);
    if (!SaveGame(name)) return 0;
    // Only a save that was written moves the counter, and "option.dat" records it at once so
    // that the next quick load finds this file.
    counter = (counter + 1) % CSaveSlotText::kQuickSaveCount;
    WriteSystemData(kSystemDataFile);
    return 1;
}

int CGameMain::QuickLoad() {
    if (m_ReturnMode != RETURN_STORY) return 0;
    DrawSceneLayers(GetGameApp()->GetWorkSurface(1));
    char name[32];
    CSaveSlotText::FileName(
        CSaveSlotText::NewestQuickSave(m_Settings[SystemSettings::kQuickSaveCounter]), name,
        sizeof name);
    return LoadGame(name);
}

// --- Slot operations ---

// The screen tells a slot that holds a file ("r") from one it can read ("rb").
int CGameMain::SaveFileOpens(const char* name, const char* mode) const {
    char path[MAX_PATH];
    GetSaveFilePath(name, path, sizeof path);
    FILE* f = std::fopen(path, mode);
    if (!f) return 0;
    std::fclose(f);
    return 1;
}

int CGameMain::SaveFileExists(const char* name) const { return SaveFileOpens(name, "r"); }

int CGameMain::CanReadSaveFile(const char* name) const { return SaveFileOpens(name, "rb"); }

void CGameMain::DeleteSaveFile(const char* name) const {
    char path[MAX_PATH];
    GetSaveFilePath(name, path, sizeof path);
    DeleteFileA(path);
}

int CGameMain::ReadSaveInfo(const char* name, SaveHeader* out) const {
    char path[MAX_PATH];
    GetSaveFilePath(name, path, sizeof path);
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::vector<uint8_t> bytes(sizeof(SaveHeader));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return ReadSaveHeader(bytes.data(), got, out);
}

int CGameMain::DrawSaveThumbnail(const char* name, CDirectDrawSurface* surface, int x, int y,
                                 int w, int h) {
    std::unique_ptr<SaveHeader> header(new SaveHeader);
    if (!surface || !ReadSaveInfo(name, header.get())) return 0;
    CDIB picture;
    if (picture.Create(SaveHeader::kThumbWidth, SaveHeader::kThumbHeight, 1, 24) != 0) return 0;
    for (int row = 0; row < SaveHeader::kThumbHeight; ++row)
        std::memcpy(picture.GetRow(row), header->thumbnail + row * SaveHeader::kThumbStride,
                    SaveHeader::kThumbStride);
    CDirectDrawSurface small;
    CreateBlack(&small, SaveHeader::kThumbWidth, SaveHeader::kThumbHeight);
    small.CopyFromDIB(&picture);
    surface->StretchBlt(x, y, w, h, &small, 0, 0, SaveHeader::kThumbWidth,
                        SaveHeader::kThumbHeight);
    CAlphaMap* alpha = surface->GetAlphaMap();
    if (alpha->IsCreated())
        alpha->FillRect(x, y, SaveHeader::kThumbWidth, SaveHeader::kThumbHeight, 255);
    return 1;
}

int CGameMain::DrawSaveInfo(const char* name, CDirectDrawSurface* surface, int x, int y,
                            int number) {
    if (!surface) return 0;
    CMessageText* text = GetGameApp()->GetMessageText();
    const int32_t style = text->GetStyle();
    text->SetStyle(0);
    // Grey one pixel right and down, then black over it.
    auto draw = [&](const char* s, int px, int py, int size) {
        text->DrawColoredText(s, surface, px + 1, py + 1, size, 128, 128, 128);
        text->DrawColoredText(s, surface, px, py, size, 0, 0, 0);
    };
    char label[32];
    CSaveSlotText::Label(number, label, sizeof label);
    draw(label, x + 132, y + 2, 13);
    std::unique_ptr<SaveHeader> header(new SaveHeader);
    const int read = ReadSaveInfo(name, header.get());
    if (read) {
        char line[64];
        CSaveSlotText::Date(header->time, line, sizeof line);
        draw(line, x + 194, y + 2, 13);
        CSaveSlotText::Clock(header->time, line, sizeof line);
        draw(line, x + 292, y + 2, 13);
        draw(header->summary, x + 130, y + 28, 18);
    }
    text->SetStyle(style);
    return read;
}
