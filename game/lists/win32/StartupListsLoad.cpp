// The start-up lists read from the data archive through the application's file access.
#include "game/lists/core/EventCgList.h"
#include "game/lists/core/ImageShortcutList.h"
#include "game/app/win32/GameApp.h"

int CEventCgList::Load(const char* name) {
    CGameApp* app = GetGameApp();
    char* buffer = nullptr;
    int size = 0;
    // Runs before the read, so a failed load leaves the list reset instead of keeping the earlier
    // one.
    Reset();
    if (!app->ReadFile(name, CGameApp::kArcData, &buffer, &size)) {
        CGameApp::FreeBuffer(&buffer);
        return 0;
    }
    Parse(buffer, uint32_t(size), name);
    CGameApp::FreeBuffer(&buffer);
    // Reached only after parsing; the failure path returns before it.
    SetLoaded(1);
    return 1;
}

int CImageShortcutList::Load(const char* name) {
    CGameApp* app = GetGameApp();
    Reset();
    // Only a file absent from the archive gives 0; one that exists but cannot be read gives 1 with
    // the list just reset.
    if (!app->Exists(name, CGameApp::kArcData)) return 0;
    char* buffer = nullptr;
    int size = 0;
    if (app->ReadFile(name, CGameApp::kArcData, &buffer, &size)) Parse(buffer, uint32_t(size), name);
    CGameApp::FreeBuffer(&buffer);
    return 1;
}
