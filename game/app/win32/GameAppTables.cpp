// The key table and the system-button definitions: read from the system archive, unscrambled and
// handed to their parsers. A missing table is shown in a box and the game goes on without it.
#include "game/app/win32/GameApp.h"
#include "game/input/core/KeyAssign.h"
#include "game/lists/core/LibScramble.h"
#include "game/story/win32/GameMain.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"

namespace {

// The table read whole, unscrambled when its name says ".lib"; null when it is missing.
char* ReadTable(CGameApp* app, const char* name, int* size) {
    char* buffer = nullptr;
    if (!app->ReadArchiveFile(name, CGameApp::kArcLib, &buffer, size)) {
        CGameApp::FreeBuffer(&buffer);
        return nullptr;
    }
    if (app->IsExtension(name, "lib"))
        DescrambleLib(reinterpret_cast<uint8_t*>(buffer), uint32_t(*size), kLibKey);
    return buffer;
}

void ShowMissing(CGameApp* app, const char* text) {
    MessageBoxA(app->GetWindow()->GetHandle(), text, "ERROR", MB_OK);
}

void SoundLookup(void* context) {
    CGameMain* game = static_cast<CGameApp*>(context)->GetGameMain();
    // Every system-button click and every key-table lookup during the story sounds.
    if (game->IsListed()) game->PlaySystemSound(3, "ok.ogg", 0);
}

}  // namespace

int CGameApp::LoadKeyAssign() {
    m_pKeyAssign->SetLookupHook(&SoundLookup, this);
    int size = 0;
    char* buffer = ReadTable(this, CKeyAssign::kFileName, &size);
    if (!buffer) {
        ShowMissing(this, "system2.lib がありません。");
        return 1;
    }
    m_pKeyAssign->Load(buffer, uint32_t(size));
    FreeBuffer(&buffer);
    return 1;
}

int CGameApp::LoadSystemButtons() {
    CGameMain* game = m_pGameMain.get();
    const bool second = game->m_Windows.windowType != 0;
    // The choice menus' row sheet goes with the window type.
    game->LoadChoiceParts();
    int size = 0;
    char* buffer = ReadTable(this, second ? "system1-2.lib" : "system1.lib", &size);
    if (!buffer) {
        // The same words for either table.
        ShowMissing(this, "system1.lib がありません。");
        return 1;
    }
    m_pSystemButtons->Parse(buffer, uint32_t(size));
    FreeBuffer(&buffer);
    return 1;
}
