// The story's sound channels and the system sounds: the player's volume settings turned into
// each channel's levels and mutes, the music lowered while a voice plays, and the operations the
// screens use to play their sounds.
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"

namespace {

bool IsChannel(int channel) { return channel >= 0 && channel < StorySound::kChannels; }

void SetChannelVolume(CSoundProcess* channel, const StoryVolumes::Channel& v) {
    channel->SetGlobalMute(v.globalMute);
    channel->SetMasterLevel(v.master);
    channel->SetChannelMute(v.channelMute);
    channel->SetKindLevel(v.kind);
}

}  // namespace

void CGameMain::ApplyVolumes() {
    // The panic overlay, which would force every mute, is never shown.
    const int panic = 0;
    for (int c = 0; c < m_Sound.scriptCount && c < StorySound::kChannels; ++c) {
        const StoryVolumes::Channel v = StoryVolumes::ForScriptChannel(
            m_Settings, c, m_Flags.bgmLowered, m_Sound.record[c].mute, panic);
        SetChannelVolume(&m_Sound.script[c], v);
    }
    for (int c = 0; c < StorySound::kChannels; ++c)
        SetChannelVolume(&m_Sound.system[c], StoryVolumes::ForSystemChannel(m_Settings, c, panic));
    // The movie's sound follows the music channels once the movie player exists.
}

void CGameMain::InitChannels(int count) {
    m_Sound.scriptCount = count < 0 ? 0 : count > StorySound::kChannels ? StorySound::kChannels
                                                                         : count;
    GetGameApp()->GetSoundViewer()->SetChannels(m_Sound.script, m_Sound.scriptCount);
    // A new play-through starts from empty records: a save must not bring back what an earlier
    // story played.
    for (ChannelRecord& r : m_Sound.record) r.Clear();
    for (int c = 0; c < m_Sound.scriptCount; ++c)
        if (GetChannelKind(c) == SOUNDKIND_BGM) m_Sound.record[c].loop = 1;
}

void CGameMain::StopVoices(int except) {
    for (int c = 0; c < m_Sound.scriptCount; ++c)
        if (GetChannelKind(c) == SOUNDKIND_VOICE && c != except) m_Sound.script[c].Free();
}

int CGameMain::IsVoicePlaying() {
    for (int c = 0; c < m_Sound.scriptCount; ++c) {
        CSoundProcess& s = m_Sound.script[c];
        if (GetChannelKind(c) == SOUNDKIND_VOICE && s.IsPlaying() && !s.IsLoop()) return 1;
    }
    return 0;
}

void CGameMain::ApplyChannelRecord(int channel) {
    if (!IsChannel(channel)) return;
    const ChannelRecord& r = m_Sound.record[channel];
    CSoundProcess& s = m_Sound.script[channel];
    s.SetLoop(r.loop);
    s.SetLoopPosition(r.loopPosition != 0 ? 1 : 0, r.loopPosition);
    s.SetScriptLevel(r.volume);
    s.SetPan(r.pan);
}

void CGameMain::StopStorySounds() {
    for (CSoundProcess& s : m_Sound.script) s.Free();
    for (int c = 0; c < StorySound::kChannels; ++c) {
        CSoundProcess& s = m_Sound.system[c];
        if (c == 1 && (m_ReturnMode == RETURN_PICTURE_GALLERY || m_ReturnMode == RETURN_DEMO))
            continue;
        if (c == 4 && s.IsPlaying()) continue;
        s.Free();
    }
}

int CGameMain::PlaySystemSound(int channel, const char* file, int loop, int fadeMs) {
    CSoundProcess* s = GetSystemSound(channel);
    if (!s) return 0;
    s->LoadStream(file);
    ApplyVolumes();
    if (fadeMs > 0) s->FadeIn(uint32_t(fadeMs), 1);
    s->Play(loop);
    return 1;
}

int CGameMain::StopSystemSound(int channel, int fadeMs) {
    CSoundProcess* s = GetSystemSound(channel);
    if (!s) return 0;
    if (fadeMs > 0) {
        s->FadeOutAndStop(uint32_t(fadeMs), 1);
    } else {
        s->Free();
    }
    return 1;
}

int CGameMain::PauseSystemSound(int channel) {
    CSoundProcess* s = GetSystemSound(channel);
    return s ? s->TogglePause() : 0;
}

int CGameMain::IsSystemSoundPlaying(int channel) {
    CSoundProcess* s = GetSystemSound(channel);
    return s ? s->IsPlaying() : 0;
}

CSoundProcess* CGameMain::GetSystemSound(int channel) {
    return IsChannel(channel) ? &m_Sound.system[channel] : nullptr;
}

CSoundProcess* CGameMain::GetScriptSound(int channel) {
    return IsChannel(channel) ? &m_Sound.script[channel] : nullptr;
}

ChannelRecord* CGameMain::GetChannelRecord(int channel) {
    return IsChannel(channel) ? &m_Sound.record[channel] : nullptr;
}
