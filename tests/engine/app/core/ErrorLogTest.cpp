/*
 * Tests the error log through its last text and through the file it writes. The text is kept in
 * either mode and cut to the buffer, while the file stays absent in mode 0 and grows by a dated
 * line per text in mode 1. The file tests remove their file first, so a leftover cannot decide the
 * result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "engine/app/core/ErrorLog.h"

namespace {

TEST(ErrorLog, KeepsTheLastFormattedText) {
    CErrorLog log("unused.txt");
    log.PrintInt(-5);
    EXPECT_EQ(log.GetLast(), "-5");
    log.Printf("%s %d", "CDraw", 3);
    EXPECT_EQ(log.GetLast(), "CDraw 3");
}

TEST(ErrorLog, LongTextsAreCutAtTheBuffer) {
    CErrorLog log("unused.txt");
    std::string huge(5000, 'x');
    log.Printf("%s%s", huge.c_str(), "tail");
    // One place of the buffer goes to the terminating zero, and "tail" is lost whole.
    EXPECT_EQ(log.GetLast().size(), CErrorLog::kBufferSize - 1);
    EXPECT_EQ(log.GetLast(), huge.substr(0, CErrorLog::kBufferSize - 1));
}

TEST(ErrorLog, ModeZeroWritesNoFile) {
    const char* name = "qm_errorlog_test.txt";
    std::remove(name);
    CErrorLog log(name);
    log.Printf("nothing on disk");
    FILE* f = std::fopen(name, "r");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
}

TEST(ErrorLog, ModeOneAppendsDatedLines) {
    const char* name = "qm_errorlog_test1.txt";
    std::remove(name);
    CErrorLog log(name);
    log.SetMode(1);
    log.Printf("first");
    log.Printf("second");
    FILE* f = std::fopen(name, "r");
    ASSERT_NE(f, nullptr);
    char line[128];
    ASSERT_TRUE(std::fgets(line, sizeof line, f));
    // "MM/DD/YY HH:MM:SS : first"
    EXPECT_EQ(std::string(line).substr(17), " : first\n");
    EXPECT_EQ(line[2], '/');
    EXPECT_EQ(line[11], ':');
    std::fclose(f);
    std::remove(name);
}

TEST(ErrorLog, LastTextStaysWholeUnderTwoWriters) {
    CErrorLog log("unused.txt");
    // Each text repeats a single letter, so a mixture of two writes equals neither string and
    // shows up at once.
    const std::string a(300, 'a'), b(300, 'b');
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) log.Write(b.c_str());
    });
    for (int i = 0; i < 2000; ++i) {
        log.Write(a.c_str());
        std::string last = log.GetLast();
        ASSERT_TRUE(last == a || last == b);
    }
    other.join();
}

}  // namespace
