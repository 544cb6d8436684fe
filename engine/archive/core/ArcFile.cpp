/*
 * Reads named entries out of one archive. Open checks the header and index against the file size,
 * unscrambles the records and fills a map keyed by lower-cased name; Find, GetSize, Exists and
 * Read all work from that map. Read opens the file again, then copies the entry out or decodes it,
 * and keeps decoded data in the cache. SetKey has to come before Open, which applies the key while
 * it loads the index.
 */
#include "engine/archive/core/ArcFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/core/DataReport.h"
#include "engine/app/core/ErrorLog.h"
#include "engine/app/core/StrLowerSjis.h"

const char* const CArcFile::kTextMissingFile = "%sファイルが見当たりません\n";

namespace {

const char* const kTextBadIndex = "[×]アーカイブの索引が壊れています";
const char* const kTextBadEntry = "[×]アーカイブの項目が壊れています";
const char* const kTextShortRead = "[×]アーカイブのデータが途中で切れています";
const char* const kTextLzssShort = "[×]圧縮データが途中で終わっています";
const char* const kTextLzssCut = "[×]圧縮データが展開後の長さを越えています";
const char* const kTextNameTooLong = "[×]ファイル名が長すぎます";

void MissingToDebugLog(const char* text) { g_ErrorLog.Write(text); }

CArcFile::MissingFileFn s_Missing = &MissingToDebugLog;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The size of an open file; -1 when it cannot be told.
int64_t SizeOf(FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

uint32_t ReadU32(const uint8_t* p) {
    // Built byte by byte, so the little-endian fields read the same on any host: 2C 01 00 00 gives
    // 0x2C + 0x01 * 256 = 300.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A name that fills all 32 bytes is shown cut, for the log line.
std::string NameOf(const ArcIndexEntry& e) { return std::string(e.name, strnlen(e.name, 32)); }

}  // namespace

void CArcFile::SetMissingFileHandler(MissingFileFn fn) { s_Missing = fn ? fn : &MissingToDebugLog; }

void CArcFile::ShowMissing(const char* path) {
    std::vector<char> text(std::strlen(kTextMissingFile) + std::strlen(path) + 1);
    std::snprintf(text.data(), text.size(), kTextMissingFile, path);
    s_Missing(text.data());
}

CArcFile::CArcFile() = default;

CArcFile::~CArcFile() { m_Cache.Clear(); }

// Longer keys are cut at 255 bytes. An index already loaded is not touched by a new key.
void CArcFile::SetKey(const char* key) { m_Key.assign(key, strnlen(key, kMaxKey)); }

void CArcFile::UnscrambleIndex(uint32_t count, uint8_t* index) const {
    if (m_Key.empty()) return;
    size_t n = size_t(count) * kEntrySize, L = m_Key.size();
    // The key repeats over the whole index without restarting at each entry, and each sum wraps
    // modulo 256: 0xF0 + 0x20 gives 0x10.
    for (size_t j = 0; j < n; ++j) index[j] = uint8_t(index[j] + uint8_t(m_Key[j % L]));
}

LzssResult CArcFile::DecodeLzss(const uint8_t* packed, uint32_t storedSize, uint8_t* dest,
                                uint32_t size) {
    return ::DecodeLzss(packed, storedSize, dest, size);
}

// Decides whether Open may keep a record. The name must end within its 32 bytes, because Open then
// folds it and uses it as a map key, both as a C string.
bool CArcFile::CheckEntry(const ArcIndexEntry& e, uint64_t fileSize) const {
    if (!memchr(e.name, '\0', sizeof e.name)) return false;
    if (e.storedSize == 0) return true;  // absent; nothing of it is ever read
    // Widened to 64 bits first, or offset 0xFFFFFFF0 with 0x20 stored bytes would wrap to 0x10 and
    // pass.
    if (uint64_t(e.offset) + e.storedSize > fileSize) return false;
    if (!m_Packed) return e.storedSize == e.size;
    // One byte of slack: a packer may leave a last flag byte without items (an empty entry needs
    // at least one stored byte not to count as absent).
    return e.storedSize <= LzssMaxPackedSize(e.size) + 1 &&
           e.size <= LzssMaxDecodedSize(e.storedSize);
}

int CArcFile::Open(const char* path) {
    File f(std::fopen(path, "rb"));
    if (!f) {
        ShowMissing(path);
        return 0;
    }
    // The old index is dropped only after the new file has opened, so a missing file leaves the
    // previous archive usable, while the failures below leave the index empty.
    m_Index.clear();
    m_Cache.Clear();
    m_Count = 0;
    m_Packed = 0;
    int64_t fileSize = SizeOf(f.get());
    uint8_t header[kHeaderSize];
    if (fileSize < 0 || std::fread(header, 1, sizeof header, f.get()) != sizeof header) {
        ReportBadData(kTextBadIndex, path);
        return 0;
    }
    uint32_t count = ReadU32(header), packed = ReadU32(header + 4);
    // The count must fit the file before anything is allocated for it.
    if (count > uint64_t(fileSize - kHeaderSize) / kEntrySize) {
        // A 100-byte file has room for (100 - 8) / 44 = 2 entries, so a count of 3 ends here.
        ReportBadData(kTextBadIndex, path);
        return 0;
    }
    std::vector<uint8_t> index(size_t(count) * kEntrySize);
    if (std::fread(index.data(), 1, index.size(), f.get()) != index.size()) {
        ReportBadData(kTextBadIndex, path);
        return 0;
    }
    UnscrambleIndex(count, index.data());
    m_Packed = packed;
    m_Count = count;
    for (uint32_t i = 0; i < count; ++i) {
        ArcIndexRecord rec;
        const uint8_t* raw = &index[size_t(i) * kEntrySize];
        std::memcpy(rec.entry.name, raw, sizeof rec.entry.name);
        rec.entry.size = ReadU32(raw + 32);
        rec.entry.storedSize = ReadU32(raw + 36);
        rec.entry.offset = ReadU32(raw + 40);
        rec.position = i;
        if (!CheckEntry(rec.entry, uint64_t(fileSize))) {
            // One damaged record is left out; the rest of the archive stays usable.
            ReportBadData(kTextBadEntry, NameOf(rec.entry).c_str());
            continue;
        }
        StrLowerSjis(rec.entry.name);
        // Names that fold alike share a key, so a later record replaces an earlier one; with the
        // skipped records, this lets m_Count exceed the map's size.
        m_Index[rec.entry.name] = rec;
    }
    m_Path.assign(path, strnlen(path, kMaxPath));
    return 1;
}

const ArcIndexEntry* CArcFile::Find(const char* name) const {
    // Scans at most one byte past the limit, enough to tell a 255-byte name from a longer one.
    size_t len = strnlen(name, kMaxRequest + 1);
    if (len > kMaxRequest) {
        ReportBadData(kTextNameTooLong, std::string(name, 64).c_str());
        return nullptr;
    }
    std::string folded(name, len);
    StrLowerSjis(&folded[0]);
    auto it = m_Index.find(folded);
    // Absent entries stay in the index for those who walk it, but a search treats them as not
    // found.
    if (it == m_Index.end() || it->second.entry.storedSize == 0) return nullptr;
    return &it->second.entry;
}

int CArcFile::GetSize(const char* name, int* size) const {
    const ArcIndexEntry* e = Find(name);
    *size = e ? int(e->size) : 0;
    return e ? 1 : 0;
}

int CArcFile::Exists(const char* name) const {
    if (!Find(name)) return 0;
    File f(std::fopen(m_Path.c_str(), "rb"));
    return f ? 1 : 0;
}

// The caller's dest needs room for the size GetSize reports. That also covers unpacked archives,
// where CheckEntry kept only records with equal stored and decoded sizes.
int CArcFile::Read(const char* name, void* dest) {
    const ArcIndexEntry* e = Find(name);
    if (!e) return 0;
    File f(std::fopen(m_Path.c_str(), "rb"));
    if (!f) {
        ShowMissing(m_Path.c_str());
        return 0;
    }
    // The file may have changed since Open: every byte count is checked.
    // Offsets past 2 GiB cannot be reached through long on the 32-bit runtime.
    bool ok = e->offset <= 0x7FFFFFFFu && std::fseek(f.get(), long(e->offset), SEEK_SET) == 0;
    if (!m_Packed) {
        if (!ok || std::fread(dest, 1, e->storedSize, f.get()) != e->storedSize) {
            ReportBadData(kTextShortRead, name);
            return 0;
        }
        return 1;
    }
    std::vector<uint8_t> stored(e->storedSize);
    if (!ok || std::fread(stored.data(), 1, stored.size(), f.get()) != stored.size()) {
        ReportBadData(kTextShortRead, name);
        return 0;
    }
    // Looked up after the stored bytes were read, so a hit saves the decoding but not the disk
    // access, and a shortened file fails even for a cached name.
    uint32_t handle = m_Cache.Lookup(name);
    if (handle) {
        m_Cache.CopyOut(handle, dest, e->size);
        return 1;
    }
    uint8_t* out = static_cast<uint8_t*>(dest);
    switch (DecodeLzss(stored.data(), e->storedSize, out, e->size)) {
    case LzssResult::Short:
        ReportBadData(kTextLzssShort, name);
        return 0;
    case LzssResult::Cut:
        // Unlike Short, this case is only reported: the output is still cached and the call
        // succeeds.
        ReportBadData(kTextLzssCut, name);
        break;
    case LzssResult::Ok:
        break;
    }
    m_Cache.Insert(name, out, e->size);
    return 1;
}
