/*
 * Plays one sound and keeps its buffer in step with the channel's levels. Mutes, pan and levels
 * live in m_Levels, so they outlast the buffer and are handed over again when a sound is loaded or
 * started. Fades and slides need a buffer first; they are set up in m_Ramp and StartTask lists the
 * task, after which Update moves the levels, applies them and ends the task once no ramp runs.
 */
#include "game/sound/win32/SoundProcess.h"

#include <cstdio>

#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"

CSoundProcess::CSoundProcess() {
    SetName("CSoundProcess");
    SetHandlerName("CSoundProcess");
    SetCallback(TASK_PHASE_UPDATE, &CSoundProcess::Update);
    Reset();
}

CSoundProcess::~CSoundProcess() {
    // A channel destroyed while its ramp runs leaves nothing pointing at it.
    if (g_pApp && g_pApp->GetTaskList()->Exists(this)) {
        g_pApp->GetTaskList()->Remove(this);
        SetRemoved(1);
        g_pApp->GetWindow()->GetHandlerList()->Purge();
    }
}

int CSoundProcess::IsRampListed() const {
    // A listed task with m_bKill set counts as not listed, so StartTask starts it again and Update
    // and Free do not end it twice.
    return g_pApp && g_pApp->GetTaskList()->Exists(this) && !m_bKill;
}

int CSoundProcess::Load(const char* name, int flags) {
    CGameApp* app = GetGameApp();
    char* data = nullptr;
    int size = 0;
    if (!app->ReadFile(name, CGameApp::kArcSound, &data, &size)) {
        CGameApp::FreeBuffer(&data);
        return 1;
    }
    const int created = CreateBuffer(data, uint32_t(size), flags);
    CGameApp::FreeBuffer(&data);
    // By now the old buffer is released, while m_FileName still holds the old name.
    if (!created) return 0;
    std::snprintf(m_FileName, sizeof m_FileName, "%s", name);
    m_Levels.fade = 0;
    // A running slide is left alone and carries on into the new sound; Reset drops it.
    m_Ramp.StopFades();
    // A new buffer starts with the channel's mute, volume and pan.
    ApplyMute();
    ApplyVolume();
    if (HasBuffer()) m_Buffer.SetPan(m_Levels.pan);
    return 1;
}

int CSoundProcess::CreateBuffer(const void* data, uint32_t size, int flags) {
    if (HasBuffer()) {
        Halt();
        m_Buffer.Release();
    }
    // The sound manager answers 0 for success, this class 1.
    return GetGameApp()->GetGameSoundManager()->CreateBuffer(&m_Buffer, data, size, flags) == 0
               ? 1
               : 0;
}

int CSoundProcess::Play(int loop) {
    if (!HasBuffer()) return 0;
    // In this mode loop never reaches the buffer; it is only remembered for PlayAgain.
    if (m_LoopPositionMode) {
        PlayFromLoopPosition(m_LoopPosition);
    } else {
        // The buffer starts with the channel's levels as they are now, whatever it was last
        // given (a fade-out that stopped it left it near silence).
        ApplyMute();
        ApplyVolume();
        m_Buffer.Play(loop);
    }
    m_bPlaying = 1;
    m_bLoop = loop;
    return 1;
}

int CSoundProcess::PlayFromLoopPosition(int32_t ms) {
    if (!HasBuffer()) return 0;
    ApplyMute();
    ApplyVolume();
    m_Buffer.Play(0);
    m_Buffer.SetLoopPoint(uint32_t(ms));
    m_LoopPosition = ms;
    // Later calls of Play come here too, until SetLoopPosition or Reset turns the mode off.
    m_LoopPositionMode = 1;
    m_bPlaying = 1;
    return 1;
}

void CSoundProcess::Halt() {
    m_Buffer.Pause();
    m_bPlaying = 0;
    // The cleared level is not sent to the buffer here; Play and TogglePause send it before the
    // sound starts again.
    m_Levels.fade = 0;
}

int CSoundProcess::Stop() {
    if (!HasBuffer()) return 0;
    Halt();
    return 1;
}

int CSoundProcess::TogglePause() {
    if (!HasBuffer()) return 0;
    if (m_Buffer.IsPaused()) {
        ApplyMute();
        ApplyVolume();
        // Resumes with the buffer's own loop flag, since SetLoop may have changed m_bLoop in the
        // meantime.
        m_Buffer.Play(m_Buffer.IsLoop());
        m_bPlaying = 1;
    } else {
        // Unlike Halt, this keeps the fade level, so a sound paused in mid-fade does not come back
        // at full fade level.
        m_Buffer.Pause();
        m_bPlaying = 0;
    }
    return 1;
}

void CSoundProcess::Release() {
    if (!HasBuffer()) return;
    Halt();
    m_Buffer.Release();
}

int CSoundProcess::Reset() {
    // The setters also reach a buffer that is still loaded; Reset neither stops nor releases it.
    SetGlobalMute(0);
    SetChannelMute(0);
    SetMasterLevel(0);
    SetKindLevel(0);
    m_Levels.fade = 0;
    // The slide goes too: a later ramp on the next sound must not carry it on.
    m_Ramp.Clear();
    SetPan(0);
    // Comes after the fade level is cleared, so the volume it applies is free of the old fade; the
    // level setters above still mixed it in.
    SetScriptLevel(0);
    m_bPlaying = 0;
    m_LoopPositionMode = 0;
    m_LoopPosition = 0;
    m_bLoop = 0;
    m_FileName[0] = '\0';
    return 1;
}

int CSoundProcess::Free() {
    Reset();
    if (HasBuffer()) Release();
    // Without a buffer Update returns before it can end the task, so it is ended here.
    if (IsRampListed()) End();
    return 1;
}

int CSoundProcess::IsPlaying() { return m_Buffer.IsPlaying(); }

// In loop position mode the buffer is played with loop 0, so its own flag would say no.
int CSoundProcess::IsLoop() const { return m_LoopPositionMode ? 1 : m_Buffer.IsLoop(); }

void CSoundProcess::ApplyVolume() {
    if (HasBuffer()) m_Buffer.SetVolume(m_Levels.Volume());
}

void CSoundProcess::ApplyMute() {
    if (HasBuffer()) m_Buffer.Mute(m_Levels.Muted());
}

void CSoundProcess::SetPan(int32_t pan) {
    m_Levels.pan = ChannelLevels::ClampPan(pan);
    if (HasBuffer()) m_Buffer.SetPan(m_Levels.pan);
}

void CSoundProcess::SetLoopPosition(int mode, int32_t ms) {
    m_LoopPositionMode = mode;
    m_LoopPosition = ms;
}

void CSoundProcess::SetGlobalMute(int32_t mute) {
    m_Levels.globalMute = mute;
    ApplyMute();
}

void CSoundProcess::SetChannelMute(int32_t mute) {
    m_Levels.channelMute = mute;
    ApplyMute();
}

void CSoundProcess::SetMasterLevel(int32_t level) {
    m_Levels.master = ChannelLevels::ClampLevel(level);
    ApplyVolume();
}

void CSoundProcess::SetKindLevel(int32_t level) {
    m_Levels.kind = ChannelLevels::ClampLevel(level);
    ApplyVolume();
}

void CSoundProcess::SetScriptLevel(int32_t level) {
    m_Levels.script = ChannelLevels::ClampLevel(level);
    ApplyVolume();
}

void CSoundProcess::SetFadeLevel(int32_t level) {
    m_Levels.fade = ChannelLevels::ClampLevel(level);
    m_Ramp.StopFades();
}

int CSoundProcess::FadeIn(uint32_t ms, int fromSilence) {
    if (!HasBuffer()) return 0;
    if (fromSilence == 1) {
        SetFadeLevel(ChannelLevels::kSilent);
        // Silence goes straight to the buffer, so the old volume is not heard while waiting for
        // the first Update.
        m_Buffer.SetVolume(ChannelLevels::kSilent);
    }
    m_Ramp.StartFadeIn(GetTimeMs(), ms, m_Levels);
    StartTask();
    return 1;
}

int CSoundProcess::FadeOut(uint32_t ms, int fromBase) { return StartFadeOut(ms, fromBase, 0); }

int CSoundProcess::FadeOutAndStop(uint32_t ms, int fromBase) {
    return StartFadeOut(ms, fromBase, 1);
}

// Unless fromBase is 1, the fall starts at the present fade level, so a fade-in cut short turns
// round without a jump.
int CSoundProcess::StartFadeOut(uint32_t ms, int fromBase, int stopAtEnd) {
    if (!HasBuffer()) return 0;
    if (fromBase == 1) {
        // From the channel's own volume without any fade: it falls from what is heard now at
        // full fade level, with no step at the start.
        SetFadeLevel(ChannelLevels::kFull);
        ApplyVolume();
    }
    m_Ramp.StartFadeOut(GetTimeMs(), ms, stopAtEnd, m_Levels);
    StartTask();
    return 1;
}

int CSoundProcess::SlideScriptLevel(int32_t target, uint32_t ms) {
    if (!HasBuffer()) return 0;
    m_Ramp.StartSlide(GetTimeMs(), target, ms, m_Levels);
    StartTask();
    return 1;
}

void CSoundProcess::StartTask() {
    // The prefix takes 24 bytes in UTF-8, so the longest file name (259) and the terminator fit in
    // the 292.
    char name[sizeof m_FileName + 32];
    std::snprintf(name, sizeof name, "CSoundProcess::【♪】%s", m_FileName);
    SetName(name);
    // A second ramp joins the task already listed; only the name is set again.
    if (!IsRampListed()) Start(TASK_PRI_OVERLAY);
}

int CSoundProcess::Update() {
    if (!HasBuffer()) return 0;
    const SoundRamp::Step step = m_Ramp.Advance(GetTimeMs(), &m_Levels);
    if (step.stop) {
        // No volume is applied after the halt, as the fade level is already back at 0. A slide
        // still running goes on in later frames.
        Halt();
    } else if (step.applyVolume) {
        ApplyVolume();
    }
    // The task stays as long as any ramp still runs.
    if (!m_Ramp.IsRunning() && IsRampListed()) End();
    return 0;
}
