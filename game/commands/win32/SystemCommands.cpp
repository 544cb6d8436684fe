// Script commands of the story's system chores: the scene title, returning to the title, the
// system buttons, demo runs, the letter-box, backlog separators, the face picture, the save
// screen and opening a web page.
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>

#include "engine/app/core/StrLowerSjis.h"
#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/lists/core/SjisCut.h"
#include "game/story/win32/GameMain.h"

namespace {

constexpr const char* kTextBadAddress = "[×]開けないアドレスです";

bool Is(const CommandArgs& args, int n, const char* keyword) {
    return CScriptParser::EqualsNoCase(args.Get(n), keyword) != 0;
}

int SceneSet(CGameMain& game, const CommandArgs& args) {
    char* title = game.m_Script.sceneTitle;
    CopySjisCut(title, StoryScript::kSceneTitleSize, args.Get(0), StoryScript::kSceneTitleSize - 1);
    game.RefreshButtonTexts();
    return CMD_CONTINUE;
}

int TitleReturn(CGameMain& game, const CommandArgs&) {
    game.TitleReturn();
    return CMD_STOP_FRAME;
}

int SystemIcon(CGameMain& game, const CommandArgs& args) {
    const int on = Is(args, 0, "ON") ? 1 : 0;
    game.m_Flags.systemIcon = on;
    game.UpdateSystemButtonGroup(on ? 0 : 1);
    return CMD_STOP_FRAME;
}

int DemoEnd(CGameMain& game, const CommandArgs&) {
    game.EndDemo();
    return CMD_CONTINUE;
}

int DemoRun(CGameMain& game, const CommandArgs& args) {
    // One argument names a label of the current script.
    if (args.Get(1)[0])
        game.StartDemo(args.Get(0), args.Get(1));
    else
        game.StartDemo("", args.Get(0));
    return CMD_CONTINUE;
}

int RkoScope(CGameMain& game, const CommandArgs& args) {
    game.SetLetterBox(Is(args, 0, "ON") ? 1 : 0, Is(args, 1, "ON") ? 1 : 0);
    game.m_Flags.redraw = 1;
    return CMD_CONTINUE;
}

int HistoryLine(CGameMain& game, const CommandArgs&) {
    game.AppendBacklog(nullptr, 1);
    return CMD_CONTINUE;
}

int Face(CGameMain& game, const CommandArgs& args) {
    CDirectDrawSurface* face = game.GetStageSurface(StageSurfaces::kFace);
    face->Release();
    char* name = game.m_Windows.faceName;
    CopySjisCut(name, sizeof game.m_Windows.faceName, args.Get(0),
                sizeof game.m_Windows.faceName - 1);
    if (name[0]) GetGameApp()->LoadImage(name, face);
    return CMD_CONTINUE;
}

int SaveRun(CGameMain& game, const CommandArgs&) {
    game.m_Flags.scriptSave = 1;
    // A save screen that does not open leaves no script-opened screen behind.
    if (!game.OpenSaveScreen()) game.m_Flags.scriptSave = 0;
    return CMD_STOP_SCREEN;
}

// An address the shell may be handed: no control character, quote or blank anywhere in it, so
// that nothing in it can be taken for a further argument or command.
bool IsSafeAddress(const char* address) {
    for (size_t i = 0; address[i];) {
        const uint8_t c = uint8_t(address[i]);
        if (IsSjisLeadByte(c) && address[i + 1]) {
            if (c == 0x81 && uint8_t(address[i + 1]) == 0x40) return false;  // ideographic space
            i += 2;
            continue;
        }
        if (c < 0x20 || c == 0x7F || c == ' ' || c == '"' || c == '\'') return false;
        ++i;
    }
    return true;
}

int WebJump(CGameMain&, const CommandArgs& args) {
    CGameApp* app = GetGameApp();
    const char* address = args.Get(0);
    if (!IsSafeAddress(address)) {
        // The refused text goes to the log with its control characters made visible.
        std::string shown(address);
        for (char& c : shown)
            if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) c = '?';
        app->GetErrorLog()->ReportWithName(kTextBadAddress, shown.c_str(), 1);
        return CMD_CONTINUE;
    }
    const std::string url = std::string("http://") + address;
    ShellExecuteA(app->GetWindow()->GetHandle(), nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
    return CMD_CONTINUE;
}

const CommandEntry kSystemEntries[] = {
    {"SceneSet", SceneSet},
    {"TitleReturn", TitleReturn},
    {"SystemIcon", SystemIcon},
    {"DemoEnd", DemoEnd},
    {"DemoRun", DemoRun},
    {"RkoScope", RkoScope},
    {"HistoryLine", HistoryLine},
    {"Face", Face},
    {"SaveRun", SaveRun},
    {"WebJump", WebJump},
};

}  // namespace

const CommandFamily kSystemCommands = MakeFamily(kSystemEntries);
