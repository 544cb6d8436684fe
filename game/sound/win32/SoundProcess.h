#pragma once
// One sound channel of the game: loads a sound by name through the game's sound archives into its
// own sound buffer, plays, pauses and loops it, and gives the buffer the volume of its level
// layers, mutes and pan. Its fades and its slide run in the channel's own task, which is listed
// only as long as a ramp runs.
#include <cstdint>

#include "engine/sound/win32/SoundBuffer.h"
#include "game/app/win32/GameTask.h"
#include "game/sound/core/ChannelLevels.h"
#include "game/sound/core/SoundRamp.h"

class CSoundProcess : public CGameTask {
public:
    static constexpr uint32_t kNameSize = 260;

    CSoundProcess();
    ~CSoundProcess() override;

    // Reads the sound from the game's sound archives; a sound that cannot be read leaves the
    // channel as it was (1). 0 when the buffer cannot be created. flags: 1 static, 2 streaming.
    int Load(const char* name, int flags);
    int LoadStream(const char* name) { return Load(name, SOUNDBUFFER_STREAM); }
    int CreateBuffer(const void* data, uint32_t size, int flags);

    int Play(int loop);
    int PlayAgain() { return Play(m_bLoop); }
    int PlayFromLoopPosition(int32_t ms);
    // Pauses: a later Play resumes where it stopped.
    int Stop();
    int TogglePause();
    void Release();
    int Reset();
    int Free();

    int IsPlaying();
    int IsPaused() const { return m_Buffer.IsPaused(); }
    int IsLoop() const;

    void SetPan(int32_t pan);
    void SetLoopPosition(int mode, int32_t ms);
    void SetLoop(int flag) { m_bLoop = flag; }
    void SetGlobalMute(int32_t mute);
    void SetChannelMute(int32_t mute);
    void SetMasterLevel(int32_t level);
    void SetKindLevel(int32_t level);
    void SetScriptLevel(int32_t level);
    // Sets the fade level without applying it and switches the fades off.
    void SetFadeLevel(int32_t level);

    int FadeIn(uint32_t ms, int fromSilence);
    int FadeOut(uint32_t ms, int fromBase);
    int FadeOutAndStop(uint32_t ms, int fromBase);
    int SlideScriptLevel(int32_t target, uint32_t ms);

    int32_t GetVolume() const { return m_Levels.Volume(); }
    int32_t GetBaseVolume() const { return m_Levels.BaseVolume(); }

    // The ramp step (phase 0).
    int Update();

    const char* GetFileName() const { return m_FileName; }
    const ChannelLevels& GetLevels() const { return m_Levels; }
    const SoundRamp& GetRamp() const { return m_Ramp; }
    int GetPlayingFlag() const { return m_bPlaying; }
    int GetLoopFlag() const { return m_bLoop; }
    int GetLoopPositionMode() const { return m_LoopPositionMode; }
    int32_t GetLoopPosition() const { return m_LoopPosition; }
    CSoundBuffer* GetSoundBuffer() { return &m_Buffer; }
    int HasBuffer() const { return m_Buffer.GetBuffer() ? 1 : 0; }
    int IsRampListed() const;

private:
    void ApplyVolume();
    void ApplyMute();
    void StartTask();
    int StartFadeOut(uint32_t ms, int fromBase, int stopAtEnd);
    // Pauses the buffer for good: playing and the fade level cleared.
    void Halt();

    CSoundBuffer m_Buffer;
    char m_FileName[kNameSize] = {};
    ChannelLevels m_Levels;
    int m_bPlaying = 0;
    int m_LoopPositionMode = 0;
    int32_t m_LoopPosition = 0;
    int m_bLoop = 0;
    SoundRamp m_Ramp;
};
