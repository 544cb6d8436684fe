// The settings and the system data file "option.dat" in the installation's "sys" folder.
#include <cstdio>
#include <vector>

#include "game/app/win32/AtomicFile.h"
#include "game/app/win32/GameApp.h"
#include "game/lists/core/EventCgList.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

// Variables, settings and seen bits are packed into one buffer and written in a single call, whose
// result is returned. The folder is made first so that the write has somewhere to go.
int CGameMain::WriteSystemData(const char* name) {
    CGameApp* app = GetGameApp();
    app->MakeInstallDir(kSysFolder);
    char path[MAX_PATH];
    app->GetInstallFolderFilePath(kSysFolder, name, sizeof path, path);
    const std::vector<uint8_t> bytes = WriteSystemDataBytes(*Vars(), m_Settings, m_CgSeen);
    return CAtomicFile::Write(path, bytes.data(), bytes.size());
}

int CGameMain::ReadSystemData(const char* name) {
    char path[MAX_PATH];
    GetGameApp()->GetInstallFolderFilePath(kSysFolder, name, sizeof path, path);
    std::vector<uint8_t> bytes;
    // A missing or damaged file leaves the variables, settings and seen bits of this run.
    if (!CAtomicFile::ReadAll(path, &bytes)) return 0;
    if (!ReadSystemDataBytes(bytes.data(), bytes.size(), Vars(), &m_Settings, &m_CgSeen)) return 0;
    // The font and the read colour are handed on here; the screen mode and the volumes are left to
    // LoadSettings.
    GetGameApp()->GetMessageText()->SelectFont(m_Settings.FontFace());
    GetGameApp()->GetReadFlags()->SetReadColour(m_Settings[SystemSettings::kReadTracking]);
    return 1;
}

// The order matters. Defaults come first because a failed ReadSystemData leaves the settings
// alone, and the variables' own file is loaded before the system data, which writes into the same
// variables.
void CGameMain::LoadSettings() {
    m_Settings.SetDefaults();
    Vars()->Load(CNumList::kFileName);
    ReadSystemData(kSystemDataFile);
    CGameApp* app = GetGameApp();
    // Only the value 1 selects the call with a window size; any other value passes a size of 0.
    if (m_Settings[SystemSettings::kWindowMode] == 1) {
        app->SetScreenMode(0, m_Settings[SystemSettings::kFullScreenKind],
                           m_Settings[SystemSettings::kWindowSize], 0);
    } else {
        app->SetScreenMode(1, m_Settings[SystemSettings::kFullScreenKind], 0, 0);
    }
    ApplyVolumes();
}

int CGameMain::IsCgSeen(const char* name) const {
    return m_CgSeen.IsSet(GetGameApp()->GetEventCgList()->Find(name));
}

// Changes the settings in memory only; they reach the disk with the next WriteSystemData.
void CGameMain::SetLastSaveSlot(int page, int slot) {
    m_Settings[SystemSettings::kLastSavePage] = page;
    m_Settings[SystemSettings::kLastSaveSlot] = slot;
}
