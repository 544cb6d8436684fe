#include <windows.h>

#include <memory>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand) {
    // About sixty components hang off the application; it lives for the whole run.
    std::unique_ptr<CGameApp> app(new CGameApp);
    if (app->CheckSingleInstance() && app->ReadInstallInfo(1)) {
        InitAppGlobals(instance, previousInstance, commandLine, showCommand, 103, 1, 2);
        app->Run(800, 600, 2048, 0, 0, 1, 1280, 768);
    }
    return 0;
}
