/*
 * Exercises the paging arithmetic of the history screen without a window. The fixture fills a
 * BacklogStore with numbered pages; each test starts a HistoryPage on it, scrolls, and has Build
 * fill bands with screen places and rings with indices into the log, which are turned back into
 * page numbers to prove the order.
 */
#include "screens/history/core/HistoryPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class HistoryPageTest : public ::testing::Test {
protected:
    HistoryPageTest() : log(new BacklogStore()) { log->Clear(); }
    // n pages, each page's first cell holds its number in its line field.
    void Append(int n) {
        for (int i = 0; i < n; ++i) {
            MessageWindowState w = {};
            w.page.cellCount = 1;
            w.page.cells[0].line = ++appended;
            log->Begin(&w, 0);
            log->Finish();
        }
    }
    // Build hands out ring indices rather than ages, so tests compare the number stored in the
    // entry, which stays meaningful once the ring has wrapped.
    int Code(int32_t ring) const { return log->entry[ring].page.cells[0].line; }

    std::unique_ptr<BacklogStore> log;
    int appended = 0;
    HistoryPage page;
    HistoryBand bands[HistoryPage::kEntriesPerPage];
    int32_t rings[HistoryPage::kEntriesPerPage];
};

TEST_F(HistoryPageTest, OpensOnTheNewestAloneAndScrollsWithinTheLog) {
    Append(3);
    page.Start(*log);
    EXPECT_EQ(page.Position(), 2);
    ASSERT_EQ(page.Build(*log, bands, rings), 1);
    EXPECT_EQ(Code(rings[0]), 3);
    EXPECT_EQ(bands[0].top, 60);
    EXPECT_EQ(bands[0].height, 60);
    page.Scroll(-1);
    ASSERT_EQ(page.Build(*log, bands, rings), 2);
    EXPECT_EQ(Code(rings[0]), 2);
    EXPECT_EQ(Code(rings[1]), 3);
    EXPECT_EQ(bands[1].top, 120);
    page.Scroll(-10);
    EXPECT_EQ(page.Position(), 0);
    page.Scroll(10);
    EXPECT_EQ(page.Position(), 3);  // an empty page past the newest
    EXPECT_EQ(page.Build(*log, bands, rings), 0);
}

TEST_F(HistoryPageTest, AFullRingShowsTheOldestKeptEntryFirstAndEveryPageInOrder) {
    // Just full, one page over, and well over: with 150 appended, pages 52 to 150 remain, so
    // position 0 must show 52.
    for (int total : {99, 100, 150}) {
        log->Clear();
        appended = 0;
        Append(total);
        page.Start(*log);
        ASSERT_EQ(page.Count(), 99);
        page.Scroll(-1000);
        for (int32_t p = 0; p < page.Count(); ++p) {
            const int n = page.Build(*log, bands, rings);
            // Position 91 is the last with eight entries below it; 92 gives 7 and 98 gives 1.
            ASSERT_EQ(n, p + 8 <= 99 ? 8 : 99 - p);
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(Code(rings[k]), total - 99 + p + k + 1) << total << " at " << p;
            page.Scroll(1);
        }
    }
}

TEST_F(HistoryPageTest, OnlyEntriesWithVoicesHaveAVoiceButton) {
    // Set before the first Append, the voice belongs to that entry alone.
    log->SetVoice(2, "v2.ogg");
    Append(1);
    Append(1);
    page.Start(*log);
    page.Scroll(-1);
    ASSERT_EQ(page.Build(*log, bands, rings), 2);
    EXPECT_EQ(bands[0].buttonX, 242);
    EXPECT_EQ(bands[0].buttonY, 60);
    EXPECT_STREQ(bands[0].voice[2], "v2.ogg");
    EXPECT_STREQ(bands[0].voice[0], "");
    EXPECT_EQ(bands[1].buttonX, 0);
}

}  // namespace
