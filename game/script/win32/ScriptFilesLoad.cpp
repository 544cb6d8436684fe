// The script engine's files through the application's file access: scripts from the script
// archive, "variable.csv" from the data archive, "kidoku.dat" in the installation's "sys" folder.
#include <windows.h>

#include <string>

#include "game/script/core/NumList.h"
#include "game/script/core/ReadFlagManager.h"
#include "game/script/core/ScriptParser.h"
#include "game/app/win32/DataFile.h"
#include "game/app/win32/AtomicFile.h"
#include "game/app/win32/GameApp.h"
#include "game/script/win32/GameScriptSource.h"

int CGameScriptSource::ReadScript(const char* name, std::vector<char>* out) {
    out->clear();
    char* buffer = nullptr;
    int size = 0;
    int ok = GetGameApp()->ReadFile(name, CGameApp::kArcScript, &buffer, &size);
    // An empty file leaves out empty yet still returns ok, so success does not promise any bytes.
    if (ok && size > 0) out->assign(buffer, buffer + size);
    // The bytes are already copied into out, so the buffer can go; this also runs after a failed
    // read, which is why buffer starts as null.
    CGameApp::FreeBuffer(&buffer);
    return ok;
}

void ShowScriptOverflowBox(const char* caption) {
    CGameApp* app = GetGameApp();
    // Without an application object the box simply has no owner window.
    MessageBoxA(app ? app->GetWindow()->GetHandle() : nullptr, CScriptParser::kTextOverflow,
                caption, MB_ICONERROR | MB_OK);
}

int CNumList::Load(const char* name) {
    // The old list is dropped before the file is read, so a failed load does not keep it.
    Free();
    return ParseDataFile(name, [&](const char* data, uint32_t length) { Parse(data, length, name); });
}

int CReadFlagManager::Load(const char* name) {
    char path[MAX_PATH];
    GetGameApp()->GetInstallFolderFilePath(kFolder, name, sizeof path, path);
    return LoadFile(path);
}

int CReadFlagManager::Save(const char* name) {
    CGameApp* app = GetGameApp();
    // The folder has to exist before the file is written into it.
    app->MakeInstallDir(kFolder);
    char path[MAX_PATH];
    app->GetInstallFolderFilePath(kFolder, name, sizeof path, path);
    // Held in a local so that the pointer passed to Write stays valid throughout the call.
    const std::vector<uint8_t> bytes = SaveBytes();
    return CAtomicFile::Write(path, bytes.data(), bytes.size());
}
