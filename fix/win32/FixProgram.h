#pragma once
// The fix program's one sequence: the instance checks, the confirmation, the installation checks
// and the replacement, every outcome told in a message box without an owner window.
#include "fix/core/FixPath.h"

class CFixProgram {
public:
    // Runs the whole sequence; every end of the program comes back here.
    void Run();

private:
    // Holding the program's own mutex.
    void RunHeld();
    // The game or its start menu is running: says which (the game first) and returns true.
    bool RefuseBesideGame();
    bool Confirm();
    bool FindSourceFolder();
    bool FindInstallFolder();
    bool SourcesPresent();
    void Replace();

    CFixPath m_Source;
    CFixPath m_Install;
};
