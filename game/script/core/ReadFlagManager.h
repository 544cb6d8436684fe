#pragma once
// The read flags: per script a byte per message wait ("<KW>" or a unit beginning "<TW") and a
// byte per choice (a unit beginning "<SltAdd"), built from the script archive's index at start-up
// and kept across runs in "kidoku.dat".
#include <cstdint>
#include <string>
#include <vector>

#include "game/script/core/ReadFlagFile.h"
#include "game/script/core/ScriptParser.h"

class CArcFile;
class CScriptSource;

class CReadFlagManager {
public:
    static constexpr const char* kFileName = "kidoku.dat";
    static constexpr const char* kFolder = "sys";
    // Reported when the file does not fit the table built at start-up.
    static const char* const kTextMismatch;

    CReadFlagManager();
    ~CReadFlagManager();
    CReadFlagManager(const CReadFlagManager&) = delete;
    CReadFlagManager& operator=(const CReadFlagManager&) = delete;

    // Where the scripts are read from for counting.
    void SetSource(CScriptSource* source) { m_pSource = source; }
    // The setting that shows read text in its own colour; with 0 every message counts as read.
    void SetReadColour(int on) { m_ReadColour = on; }

    // Empties the table and builds it from the archive's index; 0 when no script qualifies.
    int Build(const CArcFile& archive);
    // The installation's "sys" folder file (defined with the application's file access).
    int Load(const char* name);
    int Save(const char* name);
    // The file at a path: 1 also when it is missing; 0 on a mismatch (every flag is then clear).
    int LoadFile(const char* path);
    // 1 when written.
    int SaveFile(const char* path) const;
    // The file's bytes (ReadFlagFile): 0 on a mismatch, every flag then clear.
    int LoadBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveBytes() const;

    int SeekScript(const char* name, int32_t position);
    void SetMessagePosition(const char* name, int32_t position);
    void NextMessage() { ++m_MessagePos; }
    void NextChoice() { ++m_ChoicePos; }
    int MarkCurrentRead();
    int MarkChoiceSeen(int32_t index);
    int IsCurrentChoiceSeen() const;
    int IsCurrentRead() const { return IsRead(m_Current, m_MessagePos); }
    int IsRead(int entry, int32_t index) const;
    int FindEntry(const char* name) const;
    void Clear();

    // The waits that lie wholly before position (all of them for -1), and the choices whose unit
    // ends before it.
    int CountMessages(const char* name, int32_t limit);
    int CountChoices(const char* name, int32_t limit);
    static int IsScriptFile(const char* name);

    int GetCount() const { return int(m_Entries.size()); }
    const ReadFlagEntry& GetEntry(int i) const { return m_Entries[size_t(i)]; }
    int GetCurrent() const { return m_Current; }
    int32_t GetMessagePosition() const { return m_MessagePos; }
    int32_t GetChoicePosition() const { return m_ChoicePos; }

private:
    // Both counts in one walk; 0 when the script cannot be read.
    int Count(const char* name, int32_t limit, int* messages, int* choices);
    void ClearFlags();

    std::vector<ReadFlagEntry> m_Entries;
    int m_Current = -1;
    int32_t m_MessagePos = 0;
    int32_t m_ChoicePos = 0;
    int m_ReadColour = 1;
    CScriptSource* m_pSource = nullptr;
    CScriptParser m_Parser;
    std::vector<char> m_Script;
};
