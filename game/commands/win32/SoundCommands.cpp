// Script commands of sound channels, sound fades. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kSoundEntries[] = {
    {"SoundInit", IgnoreCommand},
    {"SoundLoad", IgnoreCommand},
    {"SoundPlay", IgnoreCommand},
    {"SysSoundPlay", IgnoreCommand},
    {"SoundRun", IgnoreCommand},
    {"SoundLoop", IgnoreCommand},
    {"SoundDir", IgnoreCommand},
    {"SoundMute", IgnoreCommand},
    {"SoundVolume", IgnoreCommand},
    {"SoundLoopPos", IgnoreCommand},
};
}  // namespace

const CommandFamily kSoundCommands = MakeFamily(kSoundEntries);

namespace {
const CommandEntry kSoundFadeEntries[] = {
    {"SoundFade", IgnoreCommand},
};
}  // namespace

const CommandFamily kSoundFadeCommands = MakeFamily(kSoundFadeEntries);
