#pragma once
// Puts the replacement files in place of the installed ones, all of them or none: each is first
// copied beside its target under a staging name, then the targets are swapped in one by one, each
// old file kept under a backup name until the last is in place. A locked or read-only target, a
// full disk or a crash before the swaps therefore never leaves old and new files mixed.
#include "fix/core/FixFileList.h"
#include "fix/core/FixPath.h"

class CFixReplacer {
public:
    CFixReplacer(const CFixPath& sourceFolder, const CFixPath& installFolder);
    CFixReplacer(const CFixReplacer&) = delete;
    CFixReplacer& operator=(const CFixReplacer&) = delete;
    // Removes staged copies that were never swapped in.
    ~CFixReplacer();

    // Copies every replacement beside its target and checks its size against the source. False:
    // FailedName() names the file, no staged copy is left and nothing installed has changed.
    bool Stage();
    // Swaps the staged copies in. False: FailedName() names the file that could not be replaced,
    // every target is back as it was and no staged copy or backup is left.
    bool Commit();
    // Deletes the staged copies that are left.
    void Discard();

    const char* FailedName() const;
    // After a failed Commit: an old file could not be put back and was left under its backup name.
    bool RestoreFailed() const { return m_RestoreFailed; }

private:
    enum { kCount = 4 };
    struct Entry {
        const char* name = "";
        CFixPath source, target, staged, backup;
        bool pathsFit = false;
        bool isStaged = false;
        bool existed = false;
        bool replaced = false;
    };

    bool StageOne(Entry& e);
    bool ReplaceOne(Entry& e);
    void RollBack();
    bool Fail(int index);

    Entry m_Entries[kCount];
    int m_Failed = -1;
    bool m_RestoreFailed = false;
};
