/*
 * Runs the fix sequence once and returns 0 whatever its outcome.
 */
#include <windows.h>

#include "fix/win32/FixProgram.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CFixProgram().Run();
    return 0;
}
