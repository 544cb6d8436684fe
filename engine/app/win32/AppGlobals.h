#pragma once
#include <windows.h>

// Process-wide start-up values of the application.
void InitAppGlobals(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                    int showCommand, int iconId, int titleId, int classNameId);
HINSTANCE GetAppInstance();
HICON GetAppIcon();
const char* GetWindowTitle();
const char* GetWindowClassName();
const char* GetBaseDirectory();
// Stores the current directory (with a trailing backslash) as the base directory.
void SetBaseDirectoryFromCurrent();
