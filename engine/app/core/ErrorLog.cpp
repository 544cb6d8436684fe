/*
 * Formats debug messages and keeps the latest one, with an optional dated copy on disk. Printf and
 * PrintInt both end in Write, which stores the text under the lock.
 */
#include "engine/app/core/ErrorLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

CErrorLog g_ErrorLog("errorlog.txt");
// A second log of the choice code; nothing writes to it.
static CErrorLog s_SelectLog("sentaku.txt");

CErrorLog::CErrorLog(const char* fileName) : m_FileName(fileName) {}

CErrorLog::~CErrorLog() = default;

int CErrorLog::Printf(const char* format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts long texts at the buffer's end instead of writing past it.
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative result is a formatting failure, so an empty text is logged instead of whatever
    // the buffer holds.
    if (n < 0) buffer[0] = '\0';
    return Write(buffer);
}

int CErrorLog::PrintInt(int value) { return Printf("%d", value); }

int CErrorLog::Write(const char* text) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Last = text;
    if (m_Mode == 1) {
        time_t now = time(nullptr);
        struct tm local = *localtime(&now);
        char date[16], clock[16];
        strftime(date, sizeof date, "%m/%d/%y", &local);
        strftime(clock, sizeof clock, "%H:%M:%S", &local);
        // Opened and closed for every line, so no handle is held between calls; a failed open
        // skips only the file line, as m_Last is already set.
        if (FILE* f = fopen(m_FileName.c_str(), "a+")) {
            fprintf(f, "%s %s : %s\n", date, clock, text);
            fclose(f);
        }
    }
    return 0;
}

void CErrorLog::SetMode(int mode) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Mode = mode;
}

std::string CErrorLog::GetLast() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Last;
}
