/*
 * Turns a gallery's list text into a fixed table of entries and decides which of them are
 * unlocked. Parse fills the table page by page as the format describes, and Get reads it back by
 * index or by page and position. The unlock functions work on a single entry and ask the caller's
 * UnlockSource about flags and seen pictures. The table keeps its full size however short the text
 * is, so GetCount gives the number of cells, not of entries read.
 */
#include "screens/gallery/core/GalleryList.h"

#include <algorithm>
#include <cstring>

#include "game/lists/core/CsvReader.h"
#include "game/lists/core/SjisCut.h"

const GalleryListFormat kPictureListFormat = {10, 12, 2, 3, 4, 64, 1023, 1, 1};
const GalleryListFormat kSceneListFormat = {5, 12, 2, 3, 4, 20, 259, 0, 0};
const GalleryListFormat kMovieListFormat = {1, 2, 1, 2, 3, 20, 259, 0, 0};

namespace {

constexpr int kHeaderLines = 3;
// These marks are compared byte by byte, so they match only while the literals and the list files
// share one encoding.
constexpr const char* kPageMarker = "【";
constexpr const char* kEmptyMark = "×";
constexpr const char* kShowAll = "全部";
constexpr const char* kByCg = "ＣＳＶ参照";

int StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

CGalleryList::CGalleryList(const GalleryListFormat& format) : m_Format(format) {
    // Parse writes names up to this count, so the limit keeps it inside the entry's array.
    m_Format.namesKept = std::min(m_Format.namesKept, int(GalleryEntry::kMaxNames));
    Clear();
}

void CGalleryList::Clear() {
    // Every entry zero: a missing list shows every cell present but locked.
    m_Entries.assign(size_t(m_Format.pages) * size_t(m_Format.perPage), GalleryEntry{});
}

const GalleryEntry* CGalleryList::Get(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_Entries[size_t(index)];
}

const GalleryEntry* CGalleryList::Get(int page, int position) const {
    // Position is checked here because 12 on page 0 would otherwise reach the first entry of page
    // 1. A bad page is caught by the index check.
    if (position < 0 || position >= m_Format.perPage) return nullptr;
    return Get(page * m_Format.perPage + position);
}

void CGalleryList::Parse(const char* data, uint32_t length, const char* name) {
    Clear();
    if (!data) return;
    CCsvReader csv;
    csv.SetSource(name);
    uint32_t pos = 0;
    char line[CCsvReader::kWorkSize], field[CCsvReader::kWorkSize];
    const uint32_t lineSize = std::min<uint32_t>(m_Format.lineMax + 1, sizeof line);
    // The first header line is read, the next two skipped.
    for (int i = 0; i < kHeaderLines && pos < length; ++i)
        pos += csv.ReadLine(data + pos, length, pos, line, lineSize);
    int page = 0, position = 0;
    while (pos < length) {
        pos += csv.ReadLine(data + pos, length, pos, line, lineSize);
        if (StartsWith(line, kPageMarker)) {
            position = 0;
            // Page 0 starts without a marker, so the first marker after the header lines leads to
            // page 1. Reading has to stop here, before a page beyond the table is used as an
            // index.
            if (++page >= m_Format.pages) break;
            continue;
        }
        if (position >= m_Format.perPage) {
            // A 13th entry on a page ends the whole picture list, while the scene list passes over
            // it and goes on at the next marker.
            if (m_Format.extraEndsRead) break;
            continue;
        }
        GalleryEntry& e = m_Entries[size_t(page * m_Format.perPage + position)];
        // The cell is taken before its fields are read, so a line lacking them still uses up a
        // position and later entries keep their places.
        ++position;
        // A name longer than its field is cut at a character, never run past it.
        if (csv.GetField(line, sizeof line, field, sizeof field, ",", m_Format.nameColumn))
            CopySjisCut(e.name, sizeof e.name, field, sizeof e.name - 1);
        // "フラグ" and any text but the picture reference unlock by flag.
        e.unlock = UNLOCK_BY_FLAG;
        if (csv.GetField(line, sizeof line, field, sizeof field, ",", m_Format.unlockColumn)) {
            if (m_Format.cgReference && std::strcmp(field, kByCg) == 0) e.unlock = UNLOCK_BY_CG;
        }
        for (int n = 0; n < m_Format.namesKept; ++n) {
            // Stops at the first column that cannot be read, so count covers an unbroken run of
            // names from 0.
            if (!csv.GetField(line, sizeof line, field, sizeof field, ",", m_Format.firstListed + n))
                break;
            CopySjisCut(e.names[n], sizeof e.names[n], field, sizeof e.names[n] - 1);
            e.count = n + 1;
        }
    }
    csv.SetSource(nullptr);
}

int IsEntryPresent(const GalleryEntry& entry) { return !StartsWith(entry.name, kEmptyMark); }

int IsShowAll(const GalleryEntry& entry) { return StartsWith(entry.name, kShowAll); }

int IsEntryUnlocked(const GalleryEntry& entry, const UnlockSource& source) {
    if (entry.unlock == UNLOCK_BY_CG) {
        if (IsShowAll(entry)) {
            // Without this test an entry listing no pictures would pass the loop below and count
            // as unlocked.
            if (entry.count == 0) return 0;
            for (int i = 0; i < entry.count; ++i)
                if (!source.IsSeen(entry.names[i])) return 0;
            return 1;
        }
        // One seen picture is enough here: with two of three seen, an ordinary entry is unlocked
        // but a show-all entry is not.
        for (int i = 0; i < entry.count; ++i)
            if (source.IsSeen(entry.names[i])) return 1;
        return 0;
    }
    for (int i = 0; i < entry.count; ++i)
        if (source.IsFlagSet(entry.names[i])) return 1;
    return 0;
}

int NextViewable(const GalleryEntry& entry, int position, const UnlockSource& source) {
    // The viewer never reads past the names the entry holds.
    for (int p = std::max(position, 0); p < entry.count; ++p) {
        // An empty name ends the search even if further names follow it. With only pictures 0 and
        // 2 of three seen, a search from 1 gives 2 and one from 3 gives -1.
        if (!entry.names[p][0]) return -1;
        if (IsShowAll(entry) || source.IsSeen(entry.names[p])) return p;
    }
    return -1;
}
