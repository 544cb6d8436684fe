#pragma once
// The engine's debug-message formatter. Keeps the last text; in mode 1 it also appends dated
// lines to its file (nothing in the game switches that on).
#include <mutex>
#include <string>

class CErrorLog {
public:
    static constexpr size_t kBufferSize = 512;

    explicit CErrorLog(const char* fileName = "errorlog.txt");
    virtual int Printf(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    virtual int PrintInt(int value);
    virtual int Write(const char* text);
    virtual void SetMode(int mode);
    virtual std::string GetLast() const;
    virtual ~CErrorLog();

private:
    int m_Mode = 0;
    // Written from the main thread and the sound-streaming timer thread.
    mutable std::mutex m_Lock;
    std::string m_Last;
    std::string m_FileName;
};

extern CErrorLog g_ErrorLog;
