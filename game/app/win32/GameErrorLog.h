#pragma once
// The game's report of recoverable errors: each report is a dated line appended to the log file
// in the installation folder and shown in the main window's title, never in a box (the game sets
// the quiet flag).
#include <windows.h>

#include <cstdint>

class CGameErrorLog {
public:
    int Init(int quiet, HWND window, const char* path);
    int Report(const char* text, int mode);
    // "message [name]".
    int ReportWithName(const char* message, const char* name, int mode);

    // The readers of archives, tables and lists report through this (context: a CGameErrorLog).
    static void ReportData(void* context, const char* message, const char* name);

private:
    int32_t m_Enabled = 0;
    int32_t m_Quiet = 0;
    HWND m_hTitleWindow = nullptr;
    char m_Path[260] = {};
};
