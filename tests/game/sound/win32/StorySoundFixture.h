#pragma once
// The game application with its archives, a window of its own with the sound device on it and
// DirectDraw: the story's sound channels load real sounds from the sound sub-archives and play
// them through the rig's sound device. The frame loop runs the task list as the game does.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"
#include "tests/support/sound/SoundFixture.h"

class StorySoundFixture : public DirectDrawFixture {
protected:
    using Bytes = std::vector<uint8_t>;
    using Files = std::vector<std::pair<std::string, Bytes>>;

    // The sounds by sub-archive: music (6), effects (7), voices (8). "both.ogg" is in the first
    // two, a stereo tone in the music archive and a mono one in the effects archive.
    static Files MusicFiles() {
        return {{"tone.ogg", qmtest::ReadSoundFixture("long440_s44.ogg")},
                {"both.ogg", qmtest::ReadSoundFixture("t440_s44.ogg")}};
    }
    static Files EffectFiles() {
        return {{"both.ogg", qmtest::ReadSoundFixture("t880_m44.ogg")},
                {"long.wav", qmtest::ReadSoundFixture("long440_s44.wav")},
                {"short.ogg", qmtest::ReadSoundFixture("short440_m44.ogg")}};
    }
    static Files VoiceFiles() {
        return {{"voice.ogg", qmtest::ReadSoundFixture("t880_m44.ogg")},
                {"voice_long.wav", qmtest::ReadSoundFixture("long880_m22.wav")}};
    }

    void SetUp() override {
        InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
        // One folder per process, so that a test can also run beside another copy of itself.
        const std::string prefix = "qm_ss_" + std::to_string(GetCurrentProcessId()) + "_";
        m_Dir = MakeTestInstallation(m_App, prefix.c_str());
        ASSERT_FALSE(m_Dir.empty());
        // An empty entry counts as absent in an archive: the story's script is one comment.
        const std::string main = "// sound\r\n";
        Put("script.arc", MakeStoredArchive({{"main.txt", {main.begin(), main.end()}}},
                                            QM_ARC_KEY_MAIN));
        for (const char* n : {"data.arc", "sound.arc"}) Put(n, MakeStoredArchive({}, QM_ARC_KEY_MAIN));
        Put("lib.arc", MakeStoredArchive(TestLibTables(), QM_ARC_KEY_LIB));
        for (int i = 0; i < CGameApp::kSubArcs; ++i) {
            Files files = i == 6 ? MusicFiles() : i == 7 ? EffectFiles() : i == 8 ? VoiceFiles()
                                                                                 : Files();
            Put(CGameApp::kSubArcNames[i], MakeStoredArchive(files, QM_ARC_KEY_MAIN));
        }
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("story sound"));
        ASSERT_EQ(m_App.GetWindow()->Create(), 1);
        const int init = m_App.GetSoundManager()->Init(m_App.GetWindow()->GetHandle());
        ASSERT_TRUE(init == 0 || init == 1) << std::hex << init;
        m_Game = m_App.GetGameMain();
    }
    void TearDown() override {
        EndTestApplication(m_App, m_Dir);
        m_App.GetTaskList()->Sweep();
        CloseDirectDraw();
    }
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(m_Dir + name, bytes); }

    // One frame of the game: every listed task's update, then its draw.
    void Frame() {
        CTaskList* tasks = m_App.GetTaskList();
        tasks->Run(TASK_PHASE_UPDATE);
        tasks->Run(TASK_PHASE_DRAW);
    }
    // Runs frames until done() holds; false when it did not within ms.
    template <class Done>
    bool RunUntil(Done done, DWORD ms = 5000) {
        for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms;) {
            Frame();
            if (done()) return true;
            ::Sleep(10);
        }
        return false;
    }
    bool Listed(CTask* task) { return m_App.GetTaskList()->Exists(task) && !task->m_bKill; }
    // What DirectSound was given for the channel's buffer (hundredths of a decibel).
    static LONG DsVolume(CSoundProcess& s) {
        LONG v = 1;
        if (IDirectSoundBuffer* b = s.GetSoundBuffer()->GetBuffer()) b->GetVolume(&v);
        return v;
    }
    static LONG DsPan(CSoundProcess& s) {
        LONG v = 1;
        if (IDirectSoundBuffer* b = s.GetSoundBuffer()->GetBuffer()) b->GetPan(&v);
        return v;
    }
    static DWORD DsPosition(CSoundProcess& s) {
        DWORD play = 0, write = 0;
        if (IDirectSoundBuffer* b = s.GetSoundBuffer()->GetBuffer())
            b->GetCurrentPosition(&play, &write);
        return play;
    }

    std::string m_Dir;
    CGameApp m_App;
    CGameMain* m_Game = nullptr;
};
