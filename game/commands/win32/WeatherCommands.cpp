// Script commands of rain, snow and leaves. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kWeatherEntries[] = {
    {"EasyRain", IgnoreCommand},
    {"EasyRainPow", IgnoreCommand},
    {"EasyRainSpeed", IgnoreCommand},
    {"EasyRainAngle", IgnoreCommand},
    {"EasyRainRand", IgnoreCommand},
    {"EasySnow", IgnoreCommand},
    {"EasySnowPow", IgnoreCommand},
    {"EasySnowSpeed", IgnoreCommand},
    {"EasySnowAngle", IgnoreCommand},
    {"EasySnowRand", IgnoreCommand},
    {"EasyLeaf", IgnoreCommand},
    {"EasyLeafPow", IgnoreCommand},
    {"EasyLeafSpeed", IgnoreCommand},
    {"EasyLeafAngle", IgnoreCommand},
    {"EasyLeafRand", IgnoreCommand},
};
}  // namespace

const CommandFamily kWeatherCommands = MakeFamily(kWeatherEntries);
