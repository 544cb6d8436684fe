// The application's operations that only the debugging viewers use.
#include <windows.h>
// After windows.h: the dialog header renames GetFileTitle, which the application defines itself.
#include <commdlg.h>
#undef GetFileTitle

#include <cstring>

#include "game/app/win32/GameApp.h"

// Returns 0 when done, -1 when memory runs out and -2 when the clipboard cannot be opened.
int CGameApp::CopyToClipboard(HWND window, const char* text) const {
    if (!OpenClipboard(window)) return -2;
    EmptyClipboard();
    // At most 1024 bytes are copied: a text of 2000 is cut to 1024 and takes 1025 with its
    // terminator.
    size_t len = strnlen(text, 1024);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, len + 1);
    char* copy = mem ? static_cast<char*>(GlobalLock(mem)) : nullptr;
    if (!copy) {
        if (mem) GlobalFree(mem);
        CloseClipboard();
        return -1;
    }
    std::memcpy(copy, text, len);
    copy[len] = '\0';
    GlobalUnlock(mem);
    // On success the clipboard owns the memory, so it is freed here only on failure.
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
    CloseClipboard();
    return 0;
}

int CGameApp::OpenFileDialog(char* buffer, int size) const {
    if (size <= 0) return 0;
    char dir[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof dir, dir);
    // The dialog reads this buffer as its first file name, so it must start empty.
    buffer[0] = '\0';
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_Window.GetHandle();
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = DWORD(size);
    ofn.lpstrInitialDir = dir;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    return GetOpenFileNameA(&ofn) ? 1 : 0;
}
