// Script commands of the sound channels and the sound fade. Each keeps its channel's record true,
// so that a save restores what the script set up; a channel number outside 0-19 does nothing.
#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/script/core/ScriptParser.h"
#include "game/story/win32/GameMain.h"

namespace {

bool Is(const char* argument, const char* keyword) {
    return CScriptParser::EqualsNoCase(argument, keyword) != 0;
}

int Num(CGameMain& game, const CommandArgs& args, int n) { return game.GetNumArg(args.Get(n)); }

// The script channel of argument 0, or -1.
int ChannelOf(CGameMain& game, const CommandArgs& args) {
    const int c = Num(game, args, 0);
    return c >= 0 && c < StorySound::kChannels ? c : -1;
}

bool IsVoice(int c) { return CGameMain::GetChannelKind(c) == SOUNDKIND_VOICE; }

// In skip mode only music is heard; voices and effects are loaded and stay silent.
bool SkipSilences(CGameMain& game, int c) {
    return game.IsSkipMode() && CGameMain::GetChannelKind(c) != SOUNDKIND_BGM;
}

// A voice that starts with music lowering on lowers the music.
void LowerMusicFor(CGameMain& game, int c) {
    if (IsVoice(c) && game.m_Settings[SystemSettings::kLowerMusicForVoice] == 1 &&
        game.m_Sound.script[c].IsPlaying())
        game.m_Flags.bgmLowered = 1;
}

// With voices not stopped at each page, a new voice stops the others (not itself: it is about to
// play).
void StopVoicesBefore(CGameMain& game, int c) {
    if (IsVoice(c) && game.m_Settings[SystemSettings::kStopVoiceOnAdvance] == 0)
        game.StopVoices(c);
}

// A fresh sound in channel c, set up as its record says.
void LoadChannel(CGameMain& game, int c, const char* file) {
    CSoundProcess& s = game.m_Sound.script[c];
    s.Free();
    s.Load(file, c < 2 ? SOUNDBUFFER_STREAM : SOUNDBUFFER_STATIC);
    game.ApplyChannelRecord(c);
    game.ApplyVolumes();
    game.m_Sound.record[c].SetFileName(file);
    // The backlog's voice of the line comes with the backlog.
}

// Runs f on the script channel of argument 0 with its record; nothing for another number.
template <class F>
int OnChannel(CGameMain& game, const CommandArgs& args, F f) {
    const int c = ChannelOf(game, args);
    if (c >= 0) f(c, game.m_Sound.script[c], game.m_Sound.record[c]);
    return CMD_CONTINUE;
}

// The start of "SoundPlay" and "SysSoundPlay": fading in from silence, or at full fade level.
void FadeInOrFull(CSoundProcess& s, bool fade, int ms) {
    if (fade) {
        s.FadeIn(uint32_t(ms), 1);
    } else {
        s.SetFadeLevel(0);
    }
}

int SoundInit(CGameMain& game, const CommandArgs& args) {
    auto init = [](int, CSoundProcess& s, ChannelRecord& r) {
        s.Release();
        r.Clear();
    };
    if (!Is(args.Get(0), "ALL")) return OnChannel(game, args, init);
    for (int c = 0; c < StorySound::kChannels; ++c)
        init(c, game.m_Sound.script[c], game.m_Sound.record[c]);
    return CMD_CONTINUE;
}

int SoundLoad(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int c, CSoundProcess&, ChannelRecord&) {
        LoadChannel(game, c, args.Get(1));
    });
}

int SoundPlay(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int c, CSoundProcess& s, ChannelRecord& r) {
        StopVoicesBefore(game, c);
        LoadChannel(game, c, args.Get(1));
        FadeInOrFull(s, Is(args.Get(2), "ON"), Num(game, args, 3));
        // Fading in or not, the sound is no longer faded out.
        r.fadedOut = 0;
        r.playing = 1;
        if (!SkipSilences(game, c)) s.PlayAgain();
        if (IsVoice(c)) {
            LowerMusicFor(game, c);
            game.ApplyVolumes();
        }
    });
}

int SysSoundPlay(CGameMain& game, const CommandArgs& args) {
    CSoundProcess& s = *game.GetSystemSound(1);
    s.Free();
    s.Load(args.Get(0), SOUNDBUFFER_STREAM);
    game.ApplyVolumes();
    FadeInOrFull(s, Is(args.Get(1), "ON"), Num(game, args, 2));
    s.PlayAgain();
    return CMD_CONTINUE;
}

void RunPlay(CGameMain& game, const CommandArgs& args, int c, CSoundProcess& s,
             ChannelRecord& r, bool on) {
    if (on) {
        s.FadeIn(uint32_t(Num(game, args, 3)), 1);
        r.fadedOut = 0;
    }
    if (s.IsPaused()) {
        // A paused sound plays on from where it was: it is playing again.
        s.TogglePause();
    } else if (on) {
        s.Play(r.loop);
    } else {
        StopVoicesBefore(game, c);
        if (!SkipSilences(game, c)) s.Play(r.loop);
        LowerMusicFor(game, c);
        // Playing anew is at the script's full level, on the channel as in its record.
        s.SetScriptLevel(0);
        r.volume = 0;
        game.ApplyVolumes();
    }
    r.playing = 1;
    r.paused = 0;
}

int SoundRun(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int c, CSoundProcess& s, ChannelRecord& r) {
        const bool on = Is(args.Get(2), "ON");
        if (!on) {
            s.SetFadeLevel(0);
            r.fadedOut = 0;
        }
        if (Is(args.Get(1), "Play")) {
            RunPlay(game, args, c, s, r, on);
        } else if (Is(args.Get(1), "Pause")) {
            const int paused = s.IsPaused();
            r.playing = paused;
            r.paused = !paused;
            s.TogglePause();
        } else if (Is(args.Get(1), "Stop")) {
            if (on) {
                s.FadeOutAndStop(uint32_t(Num(game, args, 3)), 1);
                r.fadedOut = 1;
            } else {
                s.Stop();
            }
            r.playing = 0;
            r.paused = 0;
        }
    });
}

int SoundLoop(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int, CSoundProcess& s, ChannelRecord& r) {
        r.loop = Is(args.Get(1), "OFF") ? 0 : 1;
        s.SetLoop(r.loop);
    });
}

int SoundDir(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int, CSoundProcess& s, ChannelRecord& r) {
        r.pan = Is(args.Get(1), "Left")    ? ChannelLevels::kPanLeft
                : Is(args.Get(1), "Right") ? ChannelLevels::kPanRight
                                           : 0;
        s.SetPan(r.pan);
    });
}

int SoundMute(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int, CSoundProcess&, ChannelRecord& r) {
        r.mute = Is(args.Get(1), "ON") ? 1 : 0;
        // The channel is muted by the script or by the settings.
        game.ApplyVolumes();
    });
}

int SoundVolume(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int, CSoundProcess& s, ChannelRecord& r) {
        r.volume = Num(game, args, 1);
        if (!args.Get(2)[0]) {
            s.SetScriptLevel(r.volume);
        } else {
            s.SlideScriptLevel(r.volume, uint32_t(Num(game, args, 2)));
        }
    });
}

int SoundLoopPos(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int, CSoundProcess& s, ChannelRecord& r) {
        r.loopPosition = Num(game, args, 1);
        s.SetLoopPosition(r.loopPosition != 0 ? 1 : 0, r.loopPosition);
    });
}

int SoundFade(CGameMain& game, const CommandArgs& args) {
    return OnChannel(game, args, [&](int, CSoundProcess& s, ChannelRecord& r) {
        const uint32_t ms = uint32_t(Num(game, args, 2));
        if (Is(args.Get(1), "In")) {
            s.FadeIn(ms, 0);
            r.fadedOut = 0;
        } else {
            s.FadeOut(ms, 0);
            r.fadedOut = 1;
        }
    });
}

const CommandEntry kSoundEntries[] = {
    {"SoundInit", SoundInit},
    {"SoundLoad", SoundLoad},
    {"SoundPlay", SoundPlay},
    {"SysSoundPlay", SysSoundPlay},
    {"SoundRun", SoundRun},
    {"SoundLoop", SoundLoop},
    {"SoundDir", SoundDir},
    {"SoundMute", SoundMute},
    {"SoundVolume", SoundVolume},
    {"SoundLoopPos", SoundLoopPos},
};

const CommandEntry kSoundFadeEntries[] = {
    {"SoundFade", SoundFade},
};

}  // namespace

const CommandFamily kSoundCommands = MakeFamily(kSoundEntries);
const CommandFamily kSoundFadeCommands = MakeFamily(kSoundFadeEntries);
