/*
 * Tracks which message waits and choices of each script have been marked, with one flag byte for
 * each. Build walks the qualifying scripts to size the table, so the source must be set before it;
 * loading comes after it, because a file is accepted only if it fits that table. SeekScript then
 * picks the current entry and turns a script position into flag indexes by counting the units
 * before it. The calls that mark or query the current flags work on that entry until the next
 * seek.
 */
#include "game/script/core/ReadFlagManager.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/core/DataReport.h"
#include "game/script/core/ScriptSource.h"

const char* const CReadFlagManager::kTextMismatch =
    "既読情報が一致しませんので、既読情報を初期化します";

namespace {

// The first n bytes of unit equal prefix, ASCII case ignored.
bool StartsNoCase(const char* unit, const char* prefix) {
    size_t n = std::strlen(prefix);
    // A unit shorter than the prefix is refused first. The head is then copied because the
    // comparison works on whole terminated strings.
    if (strnlen(unit, n) < n) return false;
    std::string head(unit, n);
    return CScriptParser::EqualsNoCase(head.c_str(), prefix) != 0;
}

// The first form must match whole while the second needs just its start, so "<TW500>" counts and
// "<KW2>" does not.
bool IsMessageWait(const char* unit) {
    return CScriptParser::EqualsNoCase(unit, "<KW>") || StartsNoCase(unit, "<TW");
}

bool IsChoice(const char* unit) { return StartsNoCase(unit, "<SltAdd"); }

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

CReadFlagManager::CReadFlagManager() = default;

CReadFlagManager::~CReadFlagManager() { Clear(); }

void CReadFlagManager::Clear() {
    m_Entries.clear();
    m_Current = -1;
    m_MessagePos = 0;
    m_ChoicePos = 0;
}

// The sizes stay as Build made them, so a later load can still be checked against the table.
void CReadFlagManager::ClearFlags() {
    for (ReadFlagEntry& e : m_Entries) {
        std::fill(e.messages.begin(), e.messages.end(), 0);
        std::fill(e.choices.begin(), e.choices.end(), 0);
    }
}

int CReadFlagManager::IsScriptFile(const char* name) {
    if (CScriptParser::EqualsNoCase(name, "ver.txt")) return 0;
    // The last dot decides: "a.txt" and "a" qualify, "a.txt.bak" does not.
    const char* dot = std::strrchr(name, '.');
    return !dot || CScriptParser::EqualsNoCase(dot + 1, "txt") ? 1 : 0;
}

// limit is a position in the script, or -1 for the whole of it. With waits ending at 40 and 90, a
// limit of 90 counts 1, which is also the index of the wait ending at 90. A script that cannot be
// read leaves both counts at 0.
int CReadFlagManager::Count(const char* name, int32_t limit, int* messages, int* choices) {
    *messages = *choices = 0;
    if (!m_pSource || !m_pSource->ReadScript(name, &m_Script)) return 0;
    m_Parser.SetCaption(name);
    const int32_t length = int32_t(m_Script.size());
    char unit[CScriptParser::kUnitSize];
    for (int32_t pos = 0;;) {
        pos = m_Parser.ReadNext(m_Script.data(), length, pos, unit, sizeof unit, 0);
        if (pos > length) break;
        // A unit that reaches the limit lies at or after the position: a wait just read there is
        // the current one, not one already passed.
        if (limit != -1 && pos >= limit) break;
        if (IsMessageWait(unit)) ++*messages;
        if (IsChoice(unit)) ++*choices;
    }
    return 1;
}

int CReadFlagManager::CountMessages(const char* name, int32_t limit) {
    int messages, choices;
    Count(name, limit, &messages, &choices);
    return messages;
}

int CReadFlagManager::CountChoices(const char* name, int32_t limit) {
    int messages, choices;
    Count(name, limit, &messages, &choices);
    return choices;
}

int CReadFlagManager::Build(const CArcFile& archive) {
    Clear();
    // The index map itself is walked: records the reader refused are not in it, so the header's
    // count may exceed what is there.
    for (const auto& item : archive.GetIndex()) {
        const ArcIndexEntry& entry = item.second.entry;
        if (!IsScriptFile(entry.name)) continue;
        int messages, choices;  // one walk counts both
        Count(entry.name, -1, &messages, &choices);
        // A script with neither gets no entry, so SeekScript later returns 0 for it.
        if (messages == 0 && choices == 0) continue;
        ReadFlagEntry e;
        e.messageCount = messages;
        e.messages.assign(size_t(messages), 0);
        e.choiceCount = choices;
        e.choices.assign(size_t(choices), 0);
        std::memcpy(e.name, entry.name, sizeof e.name);
        e.name[sizeof e.name - 1] = '\0';
        m_Entries.push_back(std::move(e));
    }
    m_Script.clear();
    m_Script.shrink_to_fit();
    return m_Entries.empty() ? 0 : 1;
}

std::vector<uint8_t> CReadFlagManager::SaveBytes() const {
    return ReadFlagFile::Write(m_Entries);
}

int CReadFlagManager::LoadBytes(const uint8_t* data, size_t size) {
    // A refused file leaves the flags as they were, so those of an earlier load have to be cleared
    // here.
    if (!ReadFlagFile::Read(data, size, &m_Entries)) {
        ReportBadData(kTextMismatch, nullptr);
        ClearFlags();
        return 0;
    }
    return 1;
}

int CReadFlagManager::LoadFile(const char* path) {
    File f(std::fopen(path, "rb"));
    if (!f) return 1;  // no file yet: every flag stays clear
    // The table says how long its file is; a longer one is not read whole.
    size_t expected = SaveBytes().size();
    // The spare byte shows up a longer file: for a 20-byte table 21 bytes are asked for, and
    // getting all 21 fails the exact size test in Read.
    std::vector<uint8_t> data(expected + 1);
    size_t got = std::fread(data.data(), 1, data.size(), f.get());
    return LoadBytes(data.data(), got);
}

int CReadFlagManager::SaveFile(const char* path) const {
    File f(std::fopen(path, "wb"));
    if (!f) return 0;
    std::vector<uint8_t> bytes = SaveBytes();
    return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() ? 1 : 0;
}

int CReadFlagManager::FindEntry(const char* name) const {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (CScriptParser::EqualsNoCase(m_Entries[i].name, name)) return int(i);
    return -1;
}

int CReadFlagManager::SeekScript(const char* name, int32_t position) {
    int index = FindEntry(name);
    // An unknown script leaves the current entry and both positions as they were.
    if (index < 0) return 0;
    m_Current = index;
    m_MessagePos = 0;
    m_ChoicePos = 0;
    if (m_Entries[size_t(index)].messageCount > 0) {
        int messages, choices;
        Count(name, position, &messages, &choices);
        m_MessagePos = messages < 0 ? 0 : messages;
        m_ChoicePos = choices;
    }
    return 1;
}

void CReadFlagManager::SetMessagePosition(const char* name, int32_t position) {
    m_MessagePos = CountMessages(name, position);
}

int CReadFlagManager::MarkCurrentRead() {
    if (m_Current < 0 || size_t(m_Current) >= m_Entries.size()) return 0;
    ReadFlagEntry& e = m_Entries[size_t(m_Current)];
    // NextMessage has no upper limit, so the position may lie past the last wait.
    if (m_MessagePos < 0 || m_MessagePos >= e.messageCount) return 0;
    e.messages[size_t(m_MessagePos)] = 1;
    return 1;
}

// Takes the choice's index from the caller, whereas IsCurrentChoiceSeen uses the running choice
// position.
int CReadFlagManager::MarkChoiceSeen(int32_t index) {
    if (m_Current < 0 || size_t(m_Current) >= m_Entries.size()) return 0;
    ReadFlagEntry& e = m_Entries[size_t(m_Current)];
    if (index < 0 || index >= e.choiceCount) return 0;
    e.choices[size_t(index)] = 1;
    return 1;
}

int CReadFlagManager::IsCurrentChoiceSeen() const {
    if (m_Current < 0 || size_t(m_Current) >= m_Entries.size()) return 0;
    const ReadFlagEntry& e = m_Entries[size_t(m_Current)];
    return m_ChoicePos >= 0 && m_ChoicePos < e.choiceCount && e.choices[size_t(m_ChoicePos)] == 1;
}

int CReadFlagManager::IsRead(int entry, int32_t index) const {
    // This comes before the range tests, so with the setting off even an entry of -1 counts as
    // read.
    if (!m_ReadColour) return 1;
    if (entry < 0 || size_t(entry) >= m_Entries.size()) return 0;
    const ReadFlagEntry& e = m_Entries[size_t(entry)];
    return index >= 0 && index < e.messageCount && e.messages[size_t(index)] == 1;
}
