// The backlog: finished pages laid out again for the backlog screen, and the voices played with
// the page being read.
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

namespace {

// Backlog pages are laid out at this size.
constexpr int32_t kBacklogSize = 15;

}  // namespace

void CGameMain::AppendBacklog(const MessageWindowState* window, int marker) {
    MessageWindowState* entry = m_Backlog.Begin(window, marker);
    CMessageText* text = GetGameApp()->GetMessageText();
    text->SetVertical(0);
    text->SelectFont(kMessageFace);
    text->SetAlign(0);
    text->Relayout(&entry->page, kBacklogSize);
    m_Backlog.Finish();
}

void CGameMain::SetBacklogVoice(int character, const char* name) {
    m_Backlog.SetVoice(character, name);
}

int CGameMain::GetBacklogVoice(int character, char* buffer, int size) const {
    return size > 0 ? m_Backlog.GetVoice(character, buffer, uint32_t(size)) : 0;
}

void CGameMain::ReplayVoices() {
    // Each voice channel whose character has a name in the entry being filled plays it again,
    // once the story's sound channels exist.
}
