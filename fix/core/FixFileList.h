#pragma once
// The four files the fix program replaces, in the order it handles them, ended by an empty
// entry; and the names it gives its own files beside them in the installation folder.
#include "fix/core/FixPath.h"

inline constexpr char FixFileList[5][CFixPath::kSize] = {
    "Quillmoren.exe",  // the game program
    "msg.arc",         // the script archive
    "ev2.arc",         // an image sub-archive
    "se.arc",          // a sound sub-archive
    "",
};

// A replacement copied in but not yet in place, and an installed file kept until all are in place.
inline constexpr char kFixStagedSuffix[] = ".fixnew";
inline constexpr char kFixBackupSuffix[] = ".fixold";

// Whether every file of the list, with either suffix, can be named inside folder.
inline bool FixFilesFitIn(const CFixPath& folder) {
    for (int i = 0; FixFileList[i][0] != '\0'; ++i) {
        CFixPath path;
        if (!path.Join(folder, FixFileList[i], kFixStagedSuffix) ||
            !path.Join(folder, FixFileList[i], kFixBackupSuffix))
            return false;
    }
    return true;
}
