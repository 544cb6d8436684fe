// Rain, snow and leaves over the stage: started from the weather record with their pictures, stopped,
// restarted from the record after a load, hidden while the save screen runs.
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/weather/win32/EasyLeaf.h"
#include "presentation/weather/win32/EasyRain.h"
#include "presentation/weather/win32/EasySnow.h"

namespace {

const char* const kSnowPictures[] = {"雪.bmp", "雪2.bmp", "雪3.bmp"};
const char* const kLeafPictures[] = {"chaha00.bmp", "chaha01.bmp", "chaha02.bmp"};
// The leaf strips: frame width, height, count and time of each picture.
const int kLeafFrames[3][4] = {{80, 64, 6, 4}, {80, 80, 8, 5}, {112, 48, 8, 6}};

CWeatherTask* EffectOf(int kind) {
    CGameApp* app = GetGameApp();
    switch (kind) {
    case WeatherState::kRain: return app->GetEasyRain();
    case WeatherState::kSnow: return app->GetEasySnow();
    case WeatherState::kLeaf: return app->GetEasyLeaf();
    default: return nullptr;
    }
}

}  // namespace

void CGameMain::StartWeather(int kind, int prefill) {
    CGameApp* app = GetGameApp();
    CDirectDrawSurface* back = app->GetDraw()->GetBackBuffer();
    if (kind < 0 || kind >= WeatherState::kKinds) return;
    WeatherGroup& g = m_Weather.group[kind];
    g.active = 1;
    if (kind == WeatherState::kRain) {
        CEasyRain* rain = app->GetEasyRain();
        rain->SetParams(g.count, g.angle, g.speed, g.spread, 30);
        rain->Start(back, TASK_PRI_SYSTEM, prefill, 1);
    } else if (kind == WeatherState::kSnow) {
        CEasySnow* snow = app->GetEasySnow();
        for (int i = 0; i < 3; ++i) app->LoadImage(kSnowPictures[i], snow->GetImage(i));
        snow->SetParams(g.count, g.angle, g.speed, g.spread, 50, 20, 0.0);
        snow->Start(back, TASK_PRI_SYSTEM, prefill, 1);
    } else {
        // The leaves spawned by the prefill take the frames the strips had before this start.
        CEasyLeaf* leaf = app->GetEasyLeaf();
        leaf->SetParams(g.count, g.angle, g.speed, g.spread, 50, 80, 0.0, 0.2);
        leaf->Start(back, TASK_PRI_SYSTEM, prefill, 1);
        for (int i = 0; i < 3; ++i) {
            app->LoadImage(kLeafPictures[i], leaf->GetImage(i));
            const int* f = kLeafFrames[i];
            leaf->SetImageFrames(i, f[0], f[1], f[2], f[3]);
        }
    }
}

void CGameMain::StopWeather(int kind) {
    if (kind < 0 || kind >= WeatherState::kKinds) return;
    m_Weather.group[kind].active = 0;
    CWeatherTask* effect = EffectOf(kind);
    // Only a running effect is ended: an end without a start would leave its kill flag set, and
    // the next start would be swept away at once.
    if (effect->IsRunning()) effect->Stop();
}

void CGameMain::RestartWeather() {
    for (int kind = 0; kind < WeatherState::kKinds; ++kind) {
        if (m_Weather.group[kind].active)
            StartWeather(kind, 1);
        else
            StopWeather(kind);
    }
}

void CGameMain::StopAllWeather() {
    for (int kind = 0; kind < WeatherState::kKinds; ++kind) {
        CWeatherTask* effect = EffectOf(kind);
        if (effect->IsRunning()) effect->Stop();
    }
}

void CGameMain::ShowWeather(int flag) {
    for (int kind = 0; kind < WeatherState::kKinds; ++kind) {
        CWeatherTask* effect = EffectOf(kind);
        if (effect->IsRunning()) effect->SetVisible(flag);
    }
}
