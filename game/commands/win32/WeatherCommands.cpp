// Script commands of rain, snow and leaves: each switches its effect on ("ON", with "Now" the
// screen filled at once) or off, or tunes its count, speed, angle and spread. Every value goes into
// the story's weather record too, which a save file keeps.
#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/story/win32/GameMain.h"
#include "presentation/weather/win32/EasyLeaf.h"
#include "presentation/weather/win32/EasyRain.h"
#include "presentation/weather/win32/EasySnow.h"

namespace {

enum Field : int { kCount, kSpeed, kAngle, kSpread };

int Switch(CGameMain& game, const CommandArgs& args, int kind) {
    if (CScriptParser::EqualsNoCase(args.Get(0), "ON"))
        game.StartWeather(kind, CScriptParser::EqualsNoCase(args.Get(1), "Now") ? 1 : 0);
    else
        game.StopWeather(kind);
    return CMD_CONTINUE;
}

// One value of a group into the record and the effect.
template <class Effect>
void Tune(Effect* effect, int field, int32_t v) {
    switch (field) {
    case kCount: effect->SetCount(v); break;
    case kSpeed: effect->SetSpeed(v); break;
    case kAngle: effect->SetAngle(v); break;
    default: effect->SetSpread(v); break;
    }
}

int Set(CGameMain& game, const CommandArgs& args, int kind, int field) {
    const int32_t v = game.GetNumArg(args.Get(0));
    WeatherGroup& g = game.m_Weather.group[kind];
    int32_t* slots[] = {&g.count, &g.speed, &g.angle, &g.spread};
    *slots[field] = v;
    CGameApp* app = GetGameApp();
    if (kind == WeatherState::kRain)
        Tune(app->GetEasyRain(), field, v);
    else if (kind == WeatherState::kSnow)
        Tune(app->GetEasySnow(), field, v);
    else
        Tune(app->GetEasyLeaf(), field, v);
    return CMD_CONTINUE;
}

template <int Kind>
int On(CGameMain& game, const CommandArgs& args) {
    return Switch(game, args, Kind);
}
template <int Kind, int F>
int Value(CGameMain& game, const CommandArgs& args) {
    return Set(game, args, Kind, F);
}

constexpr int kRain = WeatherState::kRain, kSnow = WeatherState::kSnow,
              kLeaf = WeatherState::kLeaf;

const CommandEntry kWeatherEntries[] = {
    {"EasyRain", On<kRain>},
    {"EasyRainPow", Value<kRain, kCount>},
    {"EasyRainSpeed", Value<kRain, kSpeed>},
    {"EasyRainAngle", Value<kRain, kAngle>},
    {"EasyRainRand", Value<kRain, kSpread>},
    {"EasySnow", On<kSnow>},
    {"EasySnowPow", Value<kSnow, kCount>},
    {"EasySnowSpeed", Value<kSnow, kSpeed>},
    {"EasySnowAngle", Value<kSnow, kAngle>},
    {"EasySnowRand", Value<kSnow, kSpread>},
    {"EasyLeaf", On<kLeaf>},
    {"EasyLeafPow", Value<kLeaf, kCount>},
    {"EasyLeafSpeed", Value<kLeaf, kSpeed>},
    {"EasyLeafAngle", Value<kLeaf, kAngle>},
    {"EasyLeafRand", Value<kLeaf, kSpread>},
};

}  // namespace

const CommandFamily kWeatherCommands = MakeFamily(kWeatherEntries);
