// Save files of the running story: saved at a point of a script, loaded into a fresh story and
// compared field by field (a second save of the loaded story) and pixel by pixel; the rotating
// quick saves; damaged, missing and half-written files; the slot operations of the save screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/saves/core/SaveSlotText.h"
#include "presentation/weather/win32/EasySnow.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "tests/game/stage/win32/StageContent.h"

namespace {

using namespace stage_test;

// The first story stands at a text pause with pictures, a zoom, variables, a scene title and a
// snowfall; the second is another story altogether.
const char* kFirst =
    "<ImageLoad 0, bg.bmp, 0, 0><ImageLoad 1, red.bmp, 100, 50><ImageLoad 2, blue.bmp, 400, 100>"
    "<ImageRGBA 2, 0, 255, 0, 128><ImageScroll 1, ON, -2, 0>"
    "<ZoomSrc 0, 0, 0, 200, 200><ZoomDst 0, 500, 300, 100, 100><ZoomVisible 0, ON>"
    "<Mov a, 7><Mov g_x, 5><Mov s, 保存><SceneSet 第一話>"
    "【美香】\r\nこんにちは<KW><Mov a, 8>";
const char* kSecond = "<ImageLoad 0, tall.bmp, 0, 0><Mov a, 3><Mov s, 別><SceneSet 別の話>";

SaveFault g_LastFault = SAVE_FAULT_NONE;
int g_Refusals = 0;
void RecordRefusal(const char*, SaveFault fault) {
    g_LastFault = fault;
    ++g_Refusals;
}

class SavesTest : public StageFixture {
protected:
    void SetUp() override {
        Files data = StageData();
        data.push_back({"variable.csv", Text("type,name,value,min,max\r\n,a,0,-100,100\r\n"
                                             ",g_x,0,0,100\r\nSTR,s,始め\r\n")});
        ASSERT_NO_FATAL_FAILURE(OpenStage(
            {{"first.txt", Text(kFirst)}, {"second.txt", Text(kSecond)}, {"sel.txt", Text("")}},
            data, StagePictures()));
        CGameMain::SetBadSaveHandler(&RecordRefusal);
        g_Refusals = 0;
    }
    void TearDown() override {
        CGameMain::SetBadSaveHandler(nullptr);
        StageFixture::TearDown();
    }
    std::string SavePath(const char* name) { return m_Dir + "save\\" + name; }
    std::vector<uint8_t> FileBytes(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
    }
    void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    bool Exists(const std::string& path) {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // The story's state as a save holds it, the time of saving left out.
    std::vector<uint8_t> State() {
        EXPECT_EQ(m_Game->SaveGame("state.sav"), 1);
        std::vector<uint8_t> b = FileBytes(SavePath("state.sav"));
        if (b.size() > 32436) std::memset(&b[32400], 0, 36);
        return b;
    }
    std::vector<uint8_t> Screen() {
        Frame();
        std::vector<uint8_t> pixels;
        uint8_t* p = m_Target.Lock();
        const int bpp = BytesPerPixel(m_Target.GetFormat());
        for (int y = 0; y < 600; ++y)
            pixels.insert(pixels.end(), p + y * m_Target.GetPitch(),
                          p + y * m_Target.GetPitch() + 800 * bpp);
        m_Target.Unlock();
        return pixels;
    }
    int Var(const char* name) { return m_Game->Vars()->GetValue(name); }
    int Counter() { return m_Game->GetSettings()->value[SystemSettings::kQuickSaveCounter]; }
    // Starts the first story and runs it to its text pause.
    void AtThePause() {
        Start("first.txt", 3);
        ASSERT_EQ(m_Game->m_Flags.clickWait, 1);
        ASSERT_EQ(Var("a"), 7);
    }
};

TEST_F(SavesTest, ALoadedStoryIsTheSavedOneFieldByFieldAndOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    m_Game->m_Weather.group[WeatherState::kSnow].active = 1;
    ASSERT_EQ(m_Game->SaveGame("save1.sav"), 1);
    const std::vector<uint8_t> saved = State();
    ASSERT_EQ(saved.size(), SaveFile::SizeFor(10, 5, 2, 1));
    const std::vector<uint8_t> screen = Screen();

    // Another story, then the save: every field as saved, the same picture on the stage.
    Start("second.txt", 3);
    m_Game->GetSettings()->value[SystemSettings::kSkipMode] = 1;
    m_Game->Vars()->SetValue("g_x", 9, 0);
    ASSERT_NE(State(), saved);
    ASSERT_EQ(m_Game->LoadGame("save1.sav"), 1);
    EXPECT_EQ(g_Refusals, 0);
    std::vector<uint8_t> loaded = State();
    // The global variable keeps this run's value ("option.dat" was written before the load).
    EXPECT_EQ(Var("g_x"), 9);
    ASSERT_EQ(loaded.size(), saved.size());
    const size_t nums = SaveFile::SizeFor(10, 5, 0, 0) - 4 - 4 - 72 - 260;
    int32_t gx;
    std::memcpy(&gx, &loaded[nums + 48 + 36], 4);
    EXPECT_EQ(gx, 9);
    std::memcpy(&loaded[nums + 48 + 36], &saved[nums + 48 + 36], 4);
    for (size_t i = 0, shown = 0; i < saved.size() && shown < 8; ++i)
        if (saved[i] != loaded[i]) {
            ADD_FAILURE() << "difference at byte " << i;
            ++shown;
            while (i + 1 < saved.size() && saved[i + 1] != loaded[i + 1]) ++i;
        }
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    EXPECT_EQ(m_App.GetEasySnow()->IsRunning(), 1);  // the snowfall starts again
    EXPECT_EQ(m_Game->m_Flags.clickWait, 1);  // saved at a text pause
    EXPECT_STREQ(m_Game->m_Script.sceneTitle, "第一話");
    const std::vector<uint8_t> again = Screen();
    ASSERT_EQ(again.size(), screen.size());
    const size_t row = again.size() / 600;
    for (size_t i = 0, shown = 0; i < again.size() && shown < 4; ++i)
        if (again[i] != screen[i]) {
            ADD_FAILURE() << "screen differs at (" << (i % row) / (row / 800) << ", " << i / row
                          << ")";
            ++shown;
            i += row - i % row;
        }
    // the story goes on from the pause
    m_Game->m_Flags.clickWait = 0;
    m_Game->Update();
    EXPECT_EQ(Var("a"), 8);
}

TEST_F(SavesTest, DamagedMissingAndForeignFilesLeaveTheStoryAsItWas) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->SaveGame("good.sav"), 1);
    const std::vector<uint8_t> good = FileBytes(SavePath("good.sav"));
    Start("second.txt", 3);
    m_Game->GetSettings()->value[SystemSettings::kAutoMode] = 1;
    const std::vector<uint8_t> before = State();

    struct Case {
        const char* what;
        size_t size;        // kept of the good file; 0 all
        size_t at;          // a patch at this offset (0 none)
        std::vector<uint8_t> patch;
        SaveFault fault;
    };
    const uint8_t nan[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
    const size_t slot1 = 124052 + 1196;
    const Case cases[] = {
        {"cut in the windows", 60000, 0, {}, SAVE_FAULT_SIZE},
        {"one byte short", good.size() - 1, 0, {}, SAVE_FAULT_SIZE},
        {"channel count 21", 0, 124052 + 10 * 1196 + 4 + 5 * 328, {21, 0, 0, 0}, SAVE_FAULT_COUNT},
        {"call-stack top 101", 0, 32948, {101, 0, 0, 0}, SAVE_FAULT_COUNT},
        {"current window 3", 0, 39000, {3, 0, 0, 0}, SAVE_FAULT_COUNT},
        {"NaN rotation", 0, slot1 + 836 + 8, std::vector<uint8_t>(nan, nan + 8), SAVE_FAULT_NUMBER},
        {"unterminated picture name", 0, slot1, std::vector<uint8_t>(260, 'a'), SAVE_FAULT_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        if (c.size) bytes.resize(c.size);
        if (c.at) std::memcpy(&bytes[c.at], c.patch.data(), c.patch.size());
        PutFile(SavePath("bad.sav"), bytes);
        g_Refusals = 0;
        EXPECT_EQ(m_Game->LoadGame("bad.sav"), 0);
        EXPECT_EQ(g_Refusals, 1);
        EXPECT_EQ(g_LastFault, c.fault);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(m_Game->IsAutoMode(), 1);
    }
    // a missing file is refused silently
    g_Refusals = 0;
    EXPECT_EQ(m_Game->LoadGame("none.sav"), 0);
    EXPECT_EQ(g_Refusals, 0);
    EXPECT_EQ(State(), before);
    // outside the normal story nothing is saved or loaded
    m_Game->m_ReturnMode = RETURN_SCENE_GALLERY;
    EXPECT_EQ(m_Game->SaveGame("gallery.sav"), 0);
    EXPECT_FALSE(Exists(SavePath("gallery.sav")));
    EXPECT_EQ(m_Game->LoadGame("good.sav"), 0);
    EXPECT_EQ(m_Game->QuickSave(), 0);
    EXPECT_EQ(m_Game->QuickLoad(), 0);
    m_Game->m_ReturnMode = RETURN_STORY;
}

// Nine quick saves: the ninth replaces the first file, the counter stands one on, "option.dat"
// records it, and the quick load takes the newest.
TEST_F(SavesTest, QuickSavesRotateOverEightFilesAndTheQuickLoadTakesTheNewest) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(Counter(), 0);
    for (int i = 1; i <= 9; ++i) {
        m_Game->Vars()->SetValue("a", i, 0);
        ASSERT_EQ(m_Game->QuickSave(), 1) << i;
        EXPECT_EQ(Counter(), i % 8);
    }
    for (int n = 96; n <= 103; ++n)
        EXPECT_TRUE(Exists(SavePath(("save" + std::to_string(n) + ".sav").c_str()))) << n;
    const std::vector<uint8_t> option = FileBytes(m_Dir + "sys\\option.dat");
    const size_t settings = 8 + 2 * 48 + 1 * 292;
    ASSERT_EQ(option.size(), settings + 352 + 126);
    EXPECT_EQ(option[settings + 80 * 4], 1);
    m_Game->Vars()->SetValue("a", 50, 0);
    ASSERT_EQ(m_Game->QuickLoad(), 1);
    EXPECT_EQ(Var("a"), 9);
    // the counter came back from "option.dat" with the load
    EXPECT_EQ(Counter(), 1);
}

// A save whose file cannot be replaced (another program holds it open) fails, moves no counter
// and leaves the old file whole and loadable; a temporary file left by a run that ended between
// writing and replacing changes nothing.
TEST_F(SavesTest, AFailedOrInterruptedWriteLeavesTheOldFile) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->QuickSave(), 1);
    const std::string path = SavePath("save97.sav");
    m_Game->Vars()->SetValue("a", 20, 0);
    ASSERT_EQ(m_Game->QuickSave(), 1);  // save97.sav with a = 20
    m_Game->GetSettings()->value[SystemSettings::kQuickSaveCounter] = 1;
    const std::vector<uint8_t> old = FileBytes(path);
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    m_Game->Vars()->SetValue("a", 30, 0);
    EXPECT_EQ(m_Game->QuickSave(), 0);
    CloseHandle(held);
    EXPECT_EQ(Counter(), 1);
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_EQ(m_Game->LoadGame("save97.sav"), 1);
    EXPECT_EQ(Var("a"), 20);

    // the remains of a run ended after the temporary file was written
    PutFile(path + ".tmp", std::vector<uint8_t>(1000, 0xEE));
    EXPECT_EQ(m_Game->LoadGame("save97.sav"), 1);
    EXPECT_EQ(Var("a"), 20);
    m_Game->Vars()->SetValue("a", 40, 0);
    ASSERT_EQ(m_Game->SaveGame("save97.sav"), 1);
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_EQ(m_Game->LoadGame("save97.sav"), 1);
    EXPECT_EQ(Var("a"), 40);

    // "option.dat" held open: not written, the old one stays
    const std::string option = m_Dir + "sys\\option.dat";
    const std::vector<uint8_t> oldOption = FileBytes(option);
    held = CreateFileA(option.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    m_Game->GetSettings()->value[SystemSettings::kTextSpeed] = 2;
    EXPECT_EQ(m_Game->WriteSystemData("option.dat"), 0);
    CloseHandle(held);
    EXPECT_EQ(FileBytes(option), oldOption);
}

// A new story reads the table again and then "option.dat": when the file cannot be read, the
// global variables and seen pictures of this run stay.
TEST_F(SavesTest, ANewStoryKeepsTheRunsGlobalsWhenOptionDatCannotBeRead) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    m_Game->Vars()->SetValue("g_x", 9, 0);
    m_Game->m_CgSeen.Set(1);
    PutFile(m_Dir + "sys\\option.dat", std::vector<uint8_t>(100, 0x11));
    m_Game->StartStory("second.txt", nullptr);
    EXPECT_EQ(Var("g_x"), 9);
    EXPECT_EQ(Var("a"), 0);
    EXPECT_EQ(m_Game->m_CgSeen.IsSet(1), 1);
    // a file that reads replaces them
    ASSERT_EQ(m_Game->WriteSystemData("option.dat"), 1);
    m_Game->Vars()->SetValue("g_x", 1, 0);
    m_Game->StartStory("second.txt", nullptr);
    EXPECT_EQ(Var("g_x"), 9);
}

// The system buttons of a story started from a save are those the save had showing; a new story
// starts without them until its script shows them.
TEST_F(SavesTest, AStoryStartedFromASaveShowsTheSystemButtonsTheSaveHad) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    CSystemButtonManager* buttons = m_App.GetSystemButtons();
    for (int icon : {1, 0}) {
        SCOPED_TRACE(icon);
        m_Game->m_Flags.systemIcon = icon;
        ASSERT_EQ(m_Game->SaveGame("icon.sav"), 1);
        m_Game->StartStory(nullptr, "icon.sav");
        EXPECT_EQ(buttons->IsGroupVisible(0), icon);
    }
    m_Game->m_Flags.systemIcon = 1;
    m_Game->StartStory("second.txt", nullptr);
    EXPECT_EQ(buttons->IsGroupVisible(0), 0);
}

TEST_F(SavesTest, TheChoiceSaveIsKeptOnlyByItsOwnLoad) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->SaveGame(CGameMain::kChoiceSaveFile), 1);
    ASSERT_EQ(m_Game->SaveGame("other.sav"), 1);
    ASSERT_EQ(m_Game->LoadGame(CGameMain::kChoiceSaveFile), 1);
    EXPECT_TRUE(Exists(SavePath(CGameMain::kChoiceSaveFile)));
    ASSERT_EQ(m_Game->LoadGame("other.sav"), 1);
    EXPECT_FALSE(Exists(SavePath(CGameMain::kChoiceSaveFile)));
}

// A side script saves its return point; "TitleReturn" comes back to it, or to the title when
// the file is gone.
TEST_F(SavesTest, TheSideScriptReturnsToItsSaveOrToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->RunSideScript("second.txt"), 1);
    EXPECT_TRUE(Exists(SavePath(CGameMain::kSpecialSaveFile)));
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_SIDE_SCRIPT);
    m_Game->TitleReturn();
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_STORY);
    EXPECT_STREQ(m_Game->m_Script.record.name, "first.txt");
    EXPECT_EQ(Var("a"), 7);

    ASSERT_EQ(m_Game->RunSideScript("second.txt"), 1);
    DeleteFileA(SavePath(CGameMain::kSpecialSaveFile).c_str());
    m_Game->TitleReturn();
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_STORY);
    EXPECT_EQ(m_Game->m_Script.record.GetLength(), 0);  // the story was left
}

TEST_F(SavesTest, TheSaveScreenSeesThumbnailDateAndSummary) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->SaveGame("save5.sav"), 1);
    EXPECT_EQ(m_Game->SaveFileExists("save5.sav"), 1);
    EXPECT_EQ(m_Game->CanReadSaveFile("save5.sav"), 1);
    EXPECT_EQ(m_Game->SaveFileExists("save6.sav"), 0);

    SaveHeader header;
    ASSERT_EQ(m_Game->ReadSaveInfo("save5.sav", &header), 1);
    EXPECT_STREQ(header.summary, "【美香】\r\nこんにちは");
    EXPECT_GE(header.time.year, 120);
    // The thumbnail: the red picture's area in red, the background blue, the zoom's red.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = header.thumbnail + y * SaveHeader::kThumbStride + x * 3;
        return Rgb{p[2], p[1], p[0]};
    };
    EXPECT_TRUE(Near(pixel(5, 85), kBg, Tolerance(6)));
    EXPECT_TRUE(Near(pixel(22, 22), kRed, Tolerance(6)));
    EXPECT_TRUE(Near(pixel(85, 55), kRed, Tolerance(6)));  // the zoom at (500, 300)

    CDirectDrawSurface shown;
    ASSERT_EQ(shown.CreateSurface(300, 200, CDirectDrawSurface::kCapsSystemMemory), 0);
    shown.Fill(0, 0, 0);
    shown.GetAlphaMap()->Create(300, 200);
    shown.GetAlphaMap()->Fill(0);
    ASSERT_EQ(m_Game->DrawSaveThumbnail("save5.sav", &shown, 10, 10, 120, 90), 1);
    EXPECT_TRUE(Near(Read(shown, 15, 95), kBg, Tolerance(6)));
    EXPECT_TRUE(Near(Read(shown, 32, 32), kRed, Tolerance(6)));
    EXPECT_EQ(shown.GetAlphaMap()->GetRow(10)[10], 255);
    EXPECT_EQ(shown.GetAlphaMap()->GetRow(9)[9], 0);
    EXPECT_EQ(m_Game->DrawSaveThumbnail("save6.sav", &shown, 10, 10, 120, 90), 0);
    EXPECT_EQ(m_Game->DrawSaveInfo("save6.sav", &shown, 0, 0, 6), 0);
    EXPECT_EQ(m_Game->DrawSaveInfo("save5.sav", &shown, 0, 0, 5), 1);

    m_Game->DeleteSaveFile("save5.sav");
    EXPECT_EQ(m_Game->SaveFileExists("save5.sav"), 0);
    shown.Release();
}

}  // namespace
