/*
 * Stamps each error text with the local time, appends it to the log file and repeats it in a
 * window title. Init comes first, since it supplies the path, the window and the quiet flag;
 * ReportWithName and ReportData only shape the text and end in Report.
 */
#include "game/app/win32/GameErrorLog.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

int CGameErrorLog::Init(int quiet, HWND window, const char* path) {
    std::memset(m_Path, 0, sizeof m_Path);
    m_Enabled = 1;
    m_Quiet = quiet;
    m_hTitleWindow = window;
    // At most 259 bytes are copied, so the last zero from memset stays as the terminator.
    std::strncpy(m_Path, path, sizeof m_Path - 1);
    return 1;
}

int CGameErrorLog::Report(const char* text, int mode) {
    // Before Init there is no window, so the text goes to a message box without an owner.
    if (!m_Enabled) {
        m_Quiet = 0;
        m_hTitleWindow = nullptr;
    }
    time_t now = time(nullptr);
    struct tm local = *localtime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d : ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    std::string line = std::string(stamp) + text;
    if (!m_Quiet) {
        MessageBoxA(m_hTitleWindow, line.c_str(), "Error", MB_OK);
        if (m_hTitleWindow) SetWindowTextA(m_hTitleWindow, line.c_str());
    }
    if (FILE* f = std::fopen(m_Path, "a+")) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
    if (m_hTitleWindow) SetWindowTextA(m_hTitleWindow, line.c_str());
    return 1;
}

int CGameErrorLog::ReportWithName(const char* message, const char* name, int mode) {
    std::string text = std::string(message) + " [" + name + "]";
    return Report(text.c_str(), mode);
}

void CGameErrorLog::ReportData(void* context, const char* message, const char* name) {
    auto* log = static_cast<CGameErrorLog*>(context);
    if (name)
        log->ReportWithName(message, name, 1);
    else
        log->Report(message, 1);
}
