/*
 * Checks the viewers through their getters, without creating a window. Script text goes into
 * SetScript and comes back as a line count and byte offsets; Descramble is run on a buffer of its
 * own. The remaining tests cover the names and toggling shared through CViewerBase, and the
 * surface viewer's two bounded lists, where adding returns 1 when stored and 0 when full.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/lists/core/LibScramble.h"
#include "game/viewers/win32/Viewers.h"

namespace {

TEST(ViewerScript, LineStartsOfAScript) {
    struct Case {
        const char* what;
        std::string text;
        // Byte offsets, with CR LF taking two: in "a\r\nbb\r\nccc" the second line starts at 3 and
        // the third at 7. A line end that closes the text starts no further line.
        std::vector<uint32_t> starts;
    } cases[] = {
        {"three lines", "a\r\nbb\r\nccc", {0, 3, 7}},
        {"a line end after the last line", "a\nbb\nccc\n", {0, 2, 5}},
        {"empty lines count", "\n\nx", {0, 1, 2}},
        {"lines longer than the reader's buffer", std::string(2000, 'l') + "\nz", {0, 2001}},
        {"nothing", "", {}},
    };
    // One viewer serves all cases, so each SetScript has to replace the previous line table; the
    // empty text must bring the count from 2 back to 0.
    auto viewer = std::make_unique<CViewerScript>();
    for (const auto& c : cases) {
        viewer->SetScript(c.text.data(), int32_t(c.text.size()), "main.txt");
        // A wrong count ends the test here, before the loop asks for lines that do not exist.
        ASSERT_EQ(viewer->GetLineCount(), int(c.starts.size())) << c.what;
        for (size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(viewer->GetLineStart(int(i)), c.starts[i]) << c.what << " " << i;
        EXPECT_STREQ(viewer->GetName(), "main.txt");
        EXPECT_EQ(viewer->GetSelectedLine(), 0);
    }
}

TEST(ViewerScript, MoreLinesThanTheBlockHolds) {
    std::string text;
    for (int i = 0; i < CViewerScript::kMaxLines + 50; ++i) text += "x\n";
    auto viewer = std::make_unique<CViewerScript>();
    // Lines past kMaxLines are dropped. Each line is two bytes, so line n starts at 2n. The
    // 300-character name is cut to 259.
    viewer->SetScript(text.data(), int32_t(text.size()), std::string(300, 'n').c_str());
    EXPECT_EQ(viewer->GetLineCount(), CViewerScript::kMaxLines);
    EXPECT_EQ(viewer->GetLineStart(CViewerScript::kMaxLines - 1),
              uint32_t(2 * (CViewerScript::kMaxLines - 1)));
    EXPECT_EQ(std::string(viewer->GetName()), std::string(259, 'n'));
}

TEST(ViewerScript, DescramblesLayoutTables) {
    // The table key "ぬまろ" is 82 CA 82 DC 82 EB in Shift-JIS: 0x82 is taken from every byte,
    // the other key bytes take no part.
    CViewerScript viewer;
    for (const char* key : {kLibKey, "\x82\x01\x02"}) {
        // Refilled for each key because Descramble works in place. The subtraction wraps at 256:
        // 0x10 - 0x82 gives 0x8E, while 0xFF - 0x82 gives 0x7D directly.
        uint8_t data[3] = {0x10, 0x20, 0xFF};
        viewer.Descramble(data, 3, key);
        EXPECT_EQ(data[0], 0x8E);
        EXPECT_EQ(data[1], 0x9E);
        EXPECT_EQ(data[2], 0x7D);
    }
}

TEST(Viewers, NamesAndTogglesWithoutAWindow) {
    CViewerNumList numbers;
    CViewerScript script;
    CViewerSound sound;
    CViewerSurf surf;
    CViewerTask task;
    struct Case {
        CViewerBase* viewer;
        const char* className;
        const char* debugName;
    } cases[] = {
        {&numbers, "CViewerNumList", "CViewerNumList::【変数ビュア】"},
        {&script, "CViewerScript", "CViewerScript::【スクリプトビュア】"},
        {&sound, "CViewerSound", "CViewerSound::【サウンドビュア】"},
        {&surf, "CViewerSurf", "CViewerSurf::【サーフェイスビュア】"},
        {&task, "CViewerTask", "CViewerTask::【タスクビュア】"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.viewer->GetHandlerName(), c.className);
        EXPECT_EQ(c.viewer->GetName(), c.debugName);
        EXPECT_EQ(c.viewer->IsVisible(), 0) << c.className;
        c.viewer->Toggle();
        // With no window to show, toggling leaves the viewer invisible.
        EXPECT_EQ(c.viewer->IsVisible(), 0) << c.className;
        c.viewer->Toggle();
    }
    // The variable table's notifications reach the viewer and change nothing.
    EXPECT_EQ(numbers.ClearList(), 0);
    EXPECT_EQ(numbers.SetVariable(3, "7"), 0);
}

TEST(ViewerSurf, ListsIgnoreWhatDoesNotFit) {
    auto surf = std::make_unique<CViewerSurf>();
    // Null entries are accepted and counted like others.
    for (int i = 0; i < CViewerSurf::kMaxObjects; ++i) ASSERT_EQ(surf->AddObject(nullptr), 1);
    EXPECT_EQ(surf->AddObject(nullptr), 0);
    EXPECT_EQ(surf->GetObjectCount(), 100);
    surf->ClearObjects();
    EXPECT_EQ(surf->GetObjectCount(), 0);
    for (int i = 0; i < CViewerSurf::kMaxSurfaces; ++i)
        ASSERT_EQ(surf->AddSurface(nullptr, ("s" + std::to_string(i)).c_str()), 1);
    EXPECT_EQ(surf->AddSurface(nullptr, "over"), 0);
    // The refused "over" has not displaced the hundredth name.
    EXPECT_STREQ(surf->GetSurfaceName(99), "s99");
    surf->ClearSurfaces();
    // After clearing, adding starts again at index 0.
    EXPECT_EQ(surf->AddSurface(nullptr, std::string(400, 'q').c_str()), 1);
    EXPECT_EQ(std::string(surf->GetSurfaceName(0)), std::string(259, 'q'));
}

}  // namespace
