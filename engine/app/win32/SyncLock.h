/*
 * Wraps a Windows critical section and adds a scope guard for it, so that each return path of a
 * guarded function releases the lock.
 */
#pragma once
#include <windows.h>

// A re-entrant critical section.
class CSyncLock {
public:
    CSyncLock() { InitializeCriticalSection(&m_Section); }
    virtual ~CSyncLock() { DeleteCriticalSection(&m_Section); }
    // Windows forbids copying or moving an initialised critical section.
    CSyncLock(const CSyncLock&) = delete;
    CSyncLock& operator=(const CSyncLock&) = delete;
    void Enter() { EnterCriticalSection(&m_Section); }
    void Leave() { LeaveCriticalSection(&m_Section); }

private:
    CRITICAL_SECTION m_Section;
};

// Holds a CSyncLock for one scope.
class CSyncGuard {
public:
    explicit CSyncGuard(CSyncLock& lock) : m_Lock(lock) { m_Lock.Enter(); }
    ~CSyncGuard() { m_Lock.Leave(); }
    CSyncGuard(const CSyncGuard&) = delete;
    CSyncGuard& operator=(const CSyncGuard&) = delete;

private:
    CSyncLock& m_Lock;
};
