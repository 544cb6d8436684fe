// Skip and auto modes and the waits that hold the script.
#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/win32/MovieDxShow.h"

int CGameMain::MayRunOnItsOwn() const {
    return IsListed() && GetGameApp()->GetSystemButtons()->IsGroupVisible(0) &&
           !IsChoiceRunning() && !IsMaskSelectionRunning();
}

// Switching on is silently refused when the story may not run on its own, or when the current text
// is unread and skip-all is off. Switching off passes every check, so callers can reset the mode
// at any time.
void CGameMain::SetSkipMode(int on) {
    if (on == 1) {
        if (!MayRunOnItsOwn()) return;
        if (!GetGameApp()->GetReadFlags()->IsCurrentRead() && !IsSkipAllEnabled()) return;
    }
    m_Settings[SystemSettings::kSkipMode] = on;
    GetGameApp()->GetSystemButtons()->SetSkipLamp(on);
    GetGameApp()->GetDraw()->SetFrameRate(on ? 0 : 30);
    // Skipping silences the clicks, dialog sounds and voices of the system channels.
    if (on == 1)
        for (int c = 2; c < StorySound::kChannels; ++c) m_Sound.system[c].Stop();
}

void CGameMain::SetAutoMode(int on) {
    if (on == 1 && !MayRunOnItsOwn()) return;
    m_Settings[SystemSettings::kAutoMode] = on;
    GetGameApp()->GetSystemButtons()->SetAutoLamp(on);
    // Restarts the auto delay, so Update measures it from this moment and not from an older stamp.
    if (on == 1) m_Settings[SystemSettings::kAutoTime] = int32_t(GetTimeMs());
}

// Only lifts the click wait; the script itself moves on at the next StepScript that Update
// reaches, in the same frame for skip and auto mode.
void CGameMain::AdvancePage() {
    m_Flags.clickWait = 0;
    if (m_Settings[SystemSettings::kStopVoiceOnAdvance] == 1) StopVoices();
}

void CGameMain::SetTimedWait(int32_t ms) { m_TimedWait.Set(ms, GetTimeMs()); }

int CGameMain::IsTimedWaitRunning() { return m_TimedWait.IsRunning(GetTimeMs()); }

int CGameMain::IsWaitingForMovie() const {
    return m_Flags.movieWait && !GetGameApp()->GetMovie()->IsLooping();
}
