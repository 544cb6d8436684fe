// Script commands of the message windows and their text: which window is current, its picture,
// place, text origin, colours, sizes, alignment and writing direction, its visibility, computed
// text for the page (numbers, strings, ruby, icons) and the waits for the reader.
#include <cstdio>
#include <cstring>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/lists/core/SjisCut.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

namespace {

// Only the keyword itself counts, in either case: "OFF", a misspelt word or other text reads as
// false, so the ON switches below turn off for them.
bool Is(const CommandArgs& args, int n, const char* keyword) {
    return CScriptParser::EqualsNoCase(args.Get(n), keyword) != 0;
}

// -1 asks for the current window's record. The reference is writable, and the handlers change the
// record in place.
MessageWindowState& Current(CGameMain& game) { return *game.GetWindowState(-1); }

int32_t Num(CGameMain& game, const CommandArgs& args, int n) { return game.GetNumArg(args.Get(n)); }

// Text appended to the current window's page.
void Append(CGameMain& game, const char* text) {
    GetGameApp()->GetMessageText()->AppendText(&Current(game).page, text,
                                                uint32_t(std::strlen(text)));
}

// The fade level "WinFrame", "WinOn" and "WinOff" start: none in instant mode.
int32_t FadeLevel(CGameMain& game, bool fade) { return !game.IsInstantMode() && fade ? 255 : 0; }

int WinCurrent(CGameMain& game, const CommandArgs& args) {
    // Only the three windows can become current; any other value leaves the current one.
    const int32_t n = Num(game, args, 0);
    if (n >= 0 && n < StoryWindows::kCount) {
        game.m_Windows.current = n;
        game.ApplyWindowArea(n);
    }
    return CMD_WINDOW_CHANGED;
}

int WinType(CGameMain& game, const CommandArgs& args) {
    // LoadSystemButtons takes no argument, so the new type has to be stored before the call.
    game.m_Windows.windowType = Num(game, args, 0);
    // The type's system-button definitions and choice parts.
    GetGameApp()->LoadSystemButtons();
    return CMD_WINDOW_CHANGED;
}

int WinImage(CGameMain& game, const CommandArgs& args) {
    const int n = game.m_Windows.current;
    CDirectDrawSurface* frame = game.GetWindowSurfaces(n).frame;
    if (!frame) return CMD_CONTINUE;
    // The old picture goes before the new one is loaded, so a failed load leaves the window
    // without frame pixels.
    frame->Release();
    GetGameApp()->LoadImage(args.Get(0), frame);
    // LoadImage's own result is not looked at: the pixels tell whether it worked. The area and the
    // recorded name change only after this test, so a file that failed to load is never written
    // into the record.
    if (!HasPixels(*frame)) return CMD_CONTINUE;
    game.ApplyWindowArea(n);
    MessageWindowState& w = Current(game);
    CopySjisCut(w.frame, sizeof w.frame, args.Get(0), sizeof w.frame - 1);
    return CMD_CONTINUE;
}

int WinMsgLength(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    // The page holds its own copy of the direction, so both change together; KW copies the
    // window's value to the page again.
    w.vertical = w.page.vertical = Is(args, 0, "ON") ? 1 : 0;
    return CMD_WINDOW_CHANGED;
}

void ReadColor(CGameMain& game, const CommandArgs& args, uint8_t* color) {
    // The cast keeps the low eight bits: 255 stays 255, 256 becomes 0 and -1 becomes 255.
    for (int i = 0; i < 3; ++i) color[i] = uint8_t(Num(game, args, i));
}

// Sets the default and the colour in use alike: text that follows takes the new colour, and
// "/WinFontColor" later returns to it.
int WinDefFontColor(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    ReadColor(game, args, w.defaultColor);
    std::memcpy(w.color, w.defaultColor, sizeof w.color);
    return CMD_WINDOW_CHANGED;
}

int WinDefFontSize(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    // One number fills both sizes, as default and as the size in use, so "/WinFontSize" comes back
    // to it.
    w.defaultFontSize = w.defaultFontSize2 = w.fontSize = w.fontSize2 = Num(game, args, 0);
    return CMD_WINDOW_CHANGED;
}

int WinFrame(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    // The record stores the frame as off, so "ON" becomes 0.
    w.frameOff = Is(args, 0, "ON") ? 0 : 1;
    w.fadeLevel = FadeLevel(game, Is(args, 1, "ON"));
    return CMD_WINDOW_CHANGED;
}

int WinPos(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    w.x = Num(game, args, 0);
    w.y = Num(game, args, 1);
    return CMD_WINDOW_CHANGED;
}

int WinMsgHome(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    w.originX = Num(game, args, 0);
    w.originY = Num(game, args, 1);
    GetGameApp()->GetMessageText()->SetOrigin(w.originX, w.originY);
    return CMD_WINDOW_CHANGED;
}

// Without an argument -1 goes to ClearWindow, the number by which GetWindowState means the current
// window.
int WinClear(CGameMain& game, const CommandArgs& args) {
    // A window number outside the windows clears nothing.
    game.ClearWindow(args.Get(0)[0] ? Num(game, args, 0) : -1);
    return CMD_CONTINUE;
}

// Leaves defaultColor alone, since "/WinFontColor" restores from it.
int WinFontColor(CGameMain& game, const CommandArgs& args) {
    ReadColor(game, args, Current(game).color);
    return CMD_WINDOW_CHANGED;
}

// Goes back to the default and not to the colour before: there is no stack, so after two nested
// "WinFontColor" the first closing command already ends both.
int EndWinFontColor(CGameMain& game, const CommandArgs&) {
    MessageWindowState& w = Current(game);
    std::memcpy(w.color, w.defaultColor, sizeof w.color);
    return CMD_WINDOW_CHANGED;
}

int WinFontSize(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    w.fontSize = w.fontSize2 = Num(game, args, 0);
    return CMD_WINDOW_CHANGED;
}

// Each size is restored from its own default, and as with the colour there is no nesting.
int EndWinFontSize(CGameMain& game, const CommandArgs&) {
    MessageWindowState& w = Current(game);
    w.fontSize = w.defaultFontSize;
    w.fontSize2 = w.defaultFontSize2;
    return CMD_WINDOW_CHANGED;
}

int WinNumber(CGameMain& game, const CommandArgs& args) {
    const NumVariable* v = game.Vars()->Find(args.Get(0));
    // An unknown variable adds nothing to the page, not even a 0.
    if (!v) return CMD_CONTINUE;
    char text[256];
    // The options go by position: "Comma" counts only as the third argument, so given second it is
    // ignored.
    GetGameApp()->FormatNumber(text, sizeof text, v->value, Is(args, 1, "Full"),
                               Is(args, 2, "Comma"));
    Append(game, text);
    return CMD_CONTINUE;
}

int WinString(CGameMain& game, const CommandArgs& args) {
    // Zeroed first, so the text is a terminated, empty string even if GetString writes nothing.
    char text[CNumList::kMaxText + 1] = {};
    // A numeric variable wins over a string of the same name.
    if (const NumVariable* v = game.Vars()->Find(args.Get(0)))
        std::snprintf(text, sizeof text, "%d", int(v->value));
    else
        game.Vars()->GetString(args.Get(0), text, sizeof text);
    Append(game, text);
    return CMD_CONTINUE;
}

int WinRubi(CGameMain& game, const CommandArgs& args) {
    const char* base = args.Get(0);
    const char* ruby = args.Get(1);
    GetGameApp()->GetMessageText()->AppendRubyText(&Current(game).page, base,
                                                    uint32_t(std::strlen(base)), ruby,
                                                    uint32_t(std::strlen(ruby)));
    return CMD_CONTINUE;
}

int WinEmo(CGameMain& game, const CommandArgs& args) {
    const char* name = args.Get(0);
    GetGameApp()->GetMessageText()->AppendIcon(&Current(game).page, name,
                                                uint32_t(std::strlen(name)));
    return CMD_CONTINUE;
}

// The words mean left, centre and right. Any other word keeps the alignment, yet the area is
// applied again in each case.
int WinAlign(CGameMain& game, const CommandArgs& args) {
    MessageWindowState& w = Current(game);
    if (Is(args, 0, "左")) w.alignment = 0;
    else if (Is(args, 0, "中")) w.alignment = 1;
    else if (Is(args, 0, "右")) w.alignment = 2;
    game.ApplyWindowArea(game.m_Windows.current);
    return CMD_CONTINUE;
}

// "WinOn" and "WinOff": the frame with the system-button group.
int ShowWindow(CGameMain& game, const CommandArgs& args, int on) {
    MessageWindowState& w = Current(game);
    w.frameOff = on ? 0 : 1;
    game.m_Flags.systemIcon = on;
    // Takes the opposite sense of on: 0 for "WinOn", 1 for "WinOff", the same value as frameOff.
    game.UpdateSystemButtonGroup(on ? 0 : 1);
    // The fade word is the first argument here, but the second in "WinFrame".
    w.fadeLevel = FadeLevel(game, Is(args, 0, "ON"));
    return CMD_WINDOW_CHANGED;
}

int WinOn(CGameMain& game, const CommandArgs& args) { return ShowWindow(game, args, 1); }

int WinOff(CGameMain& game, const CommandArgs& args) { return ShowWindow(game, args, 0); }

int KW(CGameMain& game, const CommandArgs&) {
    game.m_Flags.clickWait = 1;
    // Whether a voice still plays when the page ends comes with the story's sound channels; until
    // then no page counts as voiced.
    game.m_Flags.voicedPage = 0;
    MessageWindowState& w = Current(game);
    w.page.vertical = w.vertical;
    return CMD_WAIT;
}

int TW(CGameMain& game, const CommandArgs& args) {
    // The time is handed over before CMD_WAIT is returned; clickWait is not touched here, unlike
    // in KW.
    game.SetTimedWait(Num(game, args, 0));
    return CMD_WAIT;
}

// A name with a slash closes the command of the same name. A handler is reached only through its
// row here.
const CommandEntry kWindowEntries[] = {
    {"WinCurrent", WinCurrent},
    {"WinType", WinType},
    {"WinImage", WinImage},
    {"WinMsgLength", WinMsgLength},
    {"WinDefFontColor", WinDefFontColor},
    {"WinDefFontSize", WinDefFontSize},
    {"WinFrame", WinFrame},
    {"WinPos", WinPos},
    {"WinMsgHome", WinMsgHome},
    {"WinClear", WinClear},
    {"WinFontColor", WinFontColor},
    {"/WinFontColor", EndWinFontColor},
    {"WinFontSize", WinFontSize},
    {"/WinFontSize", EndWinFontSize},
    {"WinNumber", WinNumber},
    {"WinString", WinString},
    {"WinRubi", WinRubi},
    {"WinEmo", WinEmo},
    {"WinAlign", WinAlign},
    {"WinOn", WinOn},
    {"WinOff", WinOff},
    {"KW", KW},
    {"TW", TW},
};

}  // namespace

const CommandFamily kWindowCommands = MakeFamily(kWindowEntries);
