// The settings and the system data file "option.dat" in the installation's "sys" folder.
#include <cstdio>
#include <vector>

#include "game/app/win32/GameApp.h"
#include "game/lists/core/EventCgList.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

namespace {

void SysPath(const char* name, char* path, int size) {
    char relative[MAX_PATH];
    std::snprintf(relative, sizeof relative, "sys\\%s", name);
    GetGameApp()->GetInstallFilePath(relative, size, path);
}

}  // namespace

int CGameMain::WriteSystemData(const char* name) {
    GetGameApp()->MakeInstallDir("sys");
    char path[MAX_PATH];
    SysPath(name, path, sizeof path);
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    std::vector<uint8_t> bytes = WriteSystemDataBytes(*Vars(), m_Settings, m_CgSeen);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 1 : 0;
}

int CGameMain::ReadSystemData(const char* name) {
    m_CgSeen.Clear();
    char path[MAX_PATH];
    SysPath(name, path, sizeof path);
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    ReadSystemDataBytes(bytes.data(), bytes.size(), Vars(), &m_Settings, &m_CgSeen);
    GetGameApp()->GetMessageText()->SelectFont(m_Settings.FontFace());
    GetGameApp()->GetReadFlags()->SetReadColour(m_Settings[SystemSettings::kReadTracking]);
    return 1;
}

void CGameMain::LoadSettings() {
    m_Settings.SetDefaults();
    Vars()->Load(CNumList::kFileName);
    ReadSystemData(kSystemDataFile);
    CGameApp* app = GetGameApp();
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

void CGameMain::SetLastSaveSlot(int page, int slot) {
    m_Settings[SystemSettings::kLastSavePage] = page;
    m_Settings[SystemSettings::kLastSaveSlot] = slot;
}
