// Making a script current, jumping in it, and the step loop that hands its units to the message
// text and the command dispatcher.
#include <cstdio>
#include <cstring>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/lists/core/SjisCut.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

// Returns 1 in every case. A null or empty name, or the name of the script already loaded (ASCII
// case ignored), leaves everything as it is, so asking for the current script again costs nothing.
// m_Script.position is not touched here; JumpToScript sets it afterwards through JumpToLabel.
int CGameMain::ReadScript(const char* name) {
    if (!name || !*name || CScriptParser::EqualsNoCase(name, m_Script.record.name)) return 1;
    CGameApp* app = GetGameApp();
    ScriptRecord& record = m_Script.record;
    // Labels and text of the old script go before the load, so that a failed read cannot leave
    // them behind under the new name.
    CScriptParser::FreeLabels(&record);
    record.text.clear();
    CScriptParser* parser = app->GetScriptParser();
    parser->SetCaption(name);
    // A script that cannot be read is reported by the file access (log file and window title)
    // and leaves an empty script, which the step loop runs through at once.
    parser->LoadScript(name, &record);
    app->GetReadFlags()->SeekScript(name, 0);
    CopySjisCut(record.name, sizeof record.name, name, sizeof record.name - 1);
    // The labels come from the text just loaded, so this must follow LoadScript; JumpToLabel
    // searches them for its offsets.
    CScriptParser::BuildLabels(&record);
    CViewerScript* viewer = app->m_pViewerScript.get();
    viewer->SetScript(record.text.data(), record.GetLength(), name);
    char line[CViewerScript::kLineSize];
    viewer->AddLog("====================================");
    std::snprintf(line, sizeof line, "【Read】 %s 読込", name);
    viewer->AddLog(line);
    viewer->AddLog("====================================");
    return 1;
}

// A label that is not found gives a negative offset: the call returns 0, and both the position and
// the read flags stay where they were. Otherwise the two move together, so that the flags keep
// counting messages from the place the script runs on.
int CGameMain::JumpToLabel(const char* label) {
    int32_t offset = CScriptParser::FindLabel(m_Script.record, label);
    if (offset < 0) return 0;
    m_Script.position = offset;
    GetGameApp()->GetReadFlags()->SeekScript(m_Script.record.name, offset);
    return 1;
}

// With a null or empty second argument, first is a label in the current script; otherwise first is
// a script and second a label in it. So ("a", "") looks for label a here, while ("a", "b") reads
// script a and then looks for b. The result is that of the label search alone.
int CGameMain::JumpToScript(const char* first, const char* second) {
    if (!second || !*second) return JumpToLabel(first);
    ReadScript(first);
    return JumpToLabel(second);
}

// The value returned is one of the CMD_ codes that StepScript uses to decide whether to go on or
// stop.
int CGameMain::RunCommand(const char* tag) {
    CommandArgs args;
    args.Parse(tag);
    return RunScriptCommand(*this, args);
}

namespace {

// "<KW>" or a unit beginning "<TW", ASCII case ignored: the waits the read flags count.
bool IsMessageWait(const char* tag) {
    // The first form must match as a whole, the second only by its first three characters. The &&
    // chain stops at the terminator, so a unit of one or two characters is not read past its end.
    if (CScriptParser::EqualsNoCase(tag, "<KW>")) return true;
    return tag[0] == '<' && (tag[1] == 'T' || tag[1] == 't') && (tag[2] == 'W' || tag[2] == 'w');
}

}  // namespace

// Runs units until a command asks for a stop or the text ends. Text is only appended to the
// window's page on the way; the page is rendered when a wait is reached.
void CGameMain::StepScript() {
    CGameApp* app = GetGameApp();
    CMessageText* text = app->GetMessageText();
    CReadFlagManager* flags = app->GetReadFlags();
    char unit[CScriptParser::kUnitSize];
    for (;;) {
        // The record and its length are taken anew on each pass, because a command may have loaded
        // another script.
        const ScriptRecord& record = m_Script.record;
        const int32_t length = record.GetLength();
        if (m_Script.position >= length) return;
        MessageWindowState* window = m_Windows.Get(-1);
        std::memset(unit, 0, sizeof unit);
        // The position moves past the unit before the unit runs, so a command that jumps can set
        // its own position and the next pass reads from there.
        m_Script.position =
            app->GetScriptParser()->ReadNext(record.text.data(), length, m_Script.position, unit,
                                             sizeof unit, window->page.cellCount > 0 ? 1 : 0);
        // No unit is left once no tag follows; a tag whose ">" is the file's last byte still runs.
        if (!unit[0]) return;

        if (CScriptParser::IsText(unit)) {
            char name[CScriptParser::kSpeakerNameSize];
            char rest[CScriptParser::kSpeakerTextSize];
            if (CScriptParser::SplitSpeaker(unit, name, sizeof name, rest, sizeof rest)) {
                text->AppendText(&window->page, rest, uint32_t(std::strlen(rest)));
                CopySjisCut(window->page.speaker, sizeof window->page.speaker, name,
                            sizeof window->page.speaker - 1);
                // In Shift-JIS each bracket takes 2 bytes, which makes the 4 extra; the terminator
                // already has its place in sizeof name.
                char plate[sizeof name + 4];
                std::snprintf(plate, sizeof plate, "【%s】", name);
                RenderNamePlate(plate);
            } else {
                text->AppendText(&window->page, unit, uint32_t(std::strlen(unit)));
            }
            continue;
        }

        const int result = RunCommand(unit);
        const bool messageWait = IsMessageWait(unit);
        // Fetched again because the command may have changed the window in use.
        window = m_Windows.Get(-1);
        switch (result) {
        case CMD_CONTINUE:
        case CMD_BAD_SLOT:
            continue;
        case CMD_WINDOW_CHANGED:
            ApplyWindowFont(window);
            continue;
        case CMD_WAIT: {
            ApplyWindowFont(window);
            // Asked before MarkCurrentRead below, which would make a new message look already
            // read.
            const int read = messageWait ? flags->IsCurrentRead() : 0;
            // Skipping ends at the first unread message unless skipping everything is enabled. It
            // has to end before the ShowAll test below, so that this message is not shown at once.
            if (messageWait && !read && !IsSkipAllEnabled() && IsSkipMode()) SetSkipMode(0);
            text->Render(&window->page, GetWindowSurfaces(-1).glyphs,
                         m_Settings[SystemSettings::kReadTracking] != 0 ? read : 0, 1);
            if (IsSkipMode()) text->ShowAll(&window->page);
            if (messageWait) {
                // Mark first, then advance: the other way round the mark would land on the
                // following message.
                flags->MarkCurrentRead();
                flags->NextMessage();
            }
            return;
        }
        case CMD_STOP_SCREEN:
            SetSkipMode(0);
            StopAuto();
            text->ShowAll(&m_Windows.choicePage.page);
            return;
        case CMD_STOP_MASK:
            SetSkipMode(0);
            SetAutoMode(0);
            return;
        case CMD_MOVIE:
            // While this is set, DrawImageSlots does not paint an empty stage black.
            m_Flags.movieWait = 1;
            return;
        default:  // CMD_STOP_FRAME
            return;
        }
    }
}
