/*
 * Holds the start-up values that the window code reads back through plain getters. InitAppGlobals
 * has to run before the window is created, since the instance, icon, title and class name come
 * from here.
 */
#include "engine/app/win32/AppGlobals.h"

#include <cstring>

namespace {
HINSTANCE s_Instance;
HINSTANCE s_PrevInstance;
LPSTR s_CommandLine;
int s_ShowCommand;
HICON s_Icon;
char s_Title[256];
char s_ClassName[256];
char s_BaseDirectory[MAX_PATH];
}  // namespace

void InitAppGlobals(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                    int showCommand, int iconId, int titleId, int classNameId) {
    s_Instance = instance;
    s_PrevInstance = previousInstance;
    s_CommandLine = commandLine;
    s_ShowCommand = showCommand;
    s_Icon = LoadIconA(instance, MAKEINTRESOURCEA(iconId));
    if (LoadStringA(instance, titleId, s_Title, sizeof s_Title) <= 0) s_Title[0] = '\0';
    if (LoadStringA(instance, classNameId, s_ClassName, sizeof s_ClassName) <= 0)
        s_ClassName[0] = '\0';
}

HINSTANCE GetAppInstance() { return s_Instance; }
HICON GetAppIcon() { return s_Icon; }
const char* GetWindowTitle() { return s_Title; }
const char* GetWindowClassName() { return s_ClassName; }
const char* GetBaseDirectory() { return s_BaseDirectory; }

void SetBaseDirectoryFromCurrent() {
    DWORD n = GetCurrentDirectoryA(sizeof s_BaseDirectory, s_BaseDirectory);
    // On success the count leaves out the terminator; for a buffer too small it is the size
    // needed, so n >= MAX_PATH means no usable path.
    if (n == 0 || n >= sizeof s_BaseDirectory) {
        s_BaseDirectory[0] = '\0';
        return;
    }
    size_t len = strlen(s_BaseDirectory);
    if (len > 0 && s_BaseDirectory[len - 1] != '\\' && len + 1 < sizeof s_BaseDirectory) {
        s_BaseDirectory[len] = '\\';
        s_BaseDirectory[len + 1] = '\0';
    }
}
