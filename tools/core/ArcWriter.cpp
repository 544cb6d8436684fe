/*
 * Packs named files into one archive image in memory and takes such an image apart again. The
 * image is a header with the entry count and packed flag, an index of fixed-size entries, then the
 * file bodies end to end. Building checks the names first, fills index and bodies together and
 * encodes the index last, while header and bodies stay free of the key. Reading goes in two steps:
 * listing decodes the index, and extraction takes one listed entry plus the packed flag the
 * listing returned. Failures come back as a text in the caller's error string.
 */
#include "tools/core/ArcWriter.h"

#include <cstring>
#include <map>

#include "engine/archive/core/ArcFile.h"
#include "engine/archive/core/Lzss.h"
#include "engine/app/core/StrLowerSjis.h"
#include "tools/core/LzssEncoder.h"

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Bytes are widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool CheckName(const std::string& name, std::string* error) {
    if (name.empty()) {
        *error = "an entry has an empty name";
        return false;
    }
    // The name field has 32 bytes, so 31 leave room for a closing zero.
    if (name.size() > 31) {
        *error = name + ": longer than 31 bytes in Shift-JIS";
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        // A trail byte may equal a backslash: 0x95 0x5C is one character, so the pair is skipped
        // whole.
        if (IsSjisLeadByte(uint8_t(name[i]))) {
            ++i;
            continue;
        }
        if (name[i] == '\\' || name[i] == '/' || name[i] == '\0') {
            *error = name + ": archive names have no folder";
            return false;
        }
    }
    return true;
}

}  // namespace

// An empty result means failure, since even an archive of no files has its header.
std::vector<uint8_t> BuildArchive(const std::vector<ArcSource>& files, bool packed,
                                  const std::string& key, std::string* error, int chainLimit) {
    // Maps the lowered name to the spelling first given, which the error message quotes.
    std::map<std::string, std::string> folded;
    for (const auto& f : files) {
        if (!CheckName(f.name, error)) return {};
        std::string k = f.name;
        StrLowerSjis(&k[0]);
        auto it = folded.find(k);
        if (it != folded.end()) {
            *error = it->second + " and " + f.name +
                     ": names differing only in case are one name to the game";
            return {};
        }
        folded[k] = f.name;
        if (!packed && f.data.empty()) {
            *error = f.name + ": an empty file reads as absent in a stored archive (pack it)";
            return {};
        }
    }
    const size_t indexEnd = CArcFile::kHeaderSize + CArcFile::kEntrySize * files.size();
    std::vector<uint8_t> out(indexEnd, 0);
    PutU32(out, 0, uint32_t(files.size()));
    PutU32(out, 4, packed ? 1 : 0);
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& f = files[i];
        std::vector<uint8_t> stored;
        if (packed) {
            stored = EncodeLzss(f.data.data(), f.data.size(), chainLimit);
            if (stored.empty()) stored.push_back(0);  // an empty entry still needs a byte
        }
        const std::vector<uint8_t>& body = packed ? stored : f.data;
        if (out.size() + body.size() > 0x7FFFFFFFu) {
            *error = "the archive would exceed 2 GiB";
            return {};
        }
        // A position, not a pointer, because appending bodies may move the buffer.
        size_t at = CArcFile::kHeaderSize + CArcFile::kEntrySize * i;
        std::memcpy(&out[at], f.name.data(), f.name.size());
        PutU32(out, at + 32, uint32_t(f.data.size()));
        PutU32(out, at + 36, uint32_t(body.size()));
        // The body's offset from the archive's start is the present length, so this must come
        // before the insert.
        PutU32(out, at + 40, uint32_t(out.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    // The reader adds key byte j mod L to index byte j: subtract it here.
    for (size_t j = 0; !key.empty() && j + CArcFile::kHeaderSize < indexEnd; ++j)
        out[CArcFile::kHeaderSize + j] -= uint8_t(key[j % key.size()]);
    return out;
}

bool ListArchive(const std::vector<uint8_t>& archive, const std::string& key,
                 std::vector<ArcListing>* entries, bool* packed, std::string* error) {
    entries->clear();
    if (archive.size() < CArcFile::kHeaderSize) {
        *error = "shorter than the 8-byte header";
        return false;
    }
    uint32_t count = GetU32(archive.data());
    *packed = GetU32(archive.data() + 4) != 0;
    // Dividing the room left avoids a product that could wrap for a huge count.
    if (count > (archive.size() - CArcFile::kHeaderSize) / CArcFile::kEntrySize) {
        *error = "the entry count " + std::to_string(count) + " does not fit the file";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t raw[CArcFile::kEntrySize];
        size_t at = CArcFile::kHeaderSize + size_t(i) * CArcFile::kEntrySize;
        // The key runs on across entries, so its position counts from the index's start. With key
        // bytes 1, 2, a stored 0xFF at index byte 0 becomes 0.
        for (size_t k = 0; k < sizeof raw; ++k) {
            size_t j = at - CArcFile::kHeaderSize + k;
            raw[k] = uint8_t(archive[at + k] + (key.empty() ? 0 : uint8_t(key[j % key.size()])));
        }
        ArcListing e;
        // A name filling all 32 bytes has no closing zero, hence the bound.
        e.name.assign(reinterpret_cast<const char*>(raw), strnlen(reinterpret_cast<const char*>(raw), 32));
        e.size = GetU32(raw + 32);
        e.storedSize = GetU32(raw + 36);
        e.offset = GetU32(raw + 40);
        // Sizes and offsets are passed on as read; ExtractEntry checks them.
        entries->push_back(e);
    }
    return true;
}

bool ExtractEntry(const std::vector<uint8_t>& archive, bool packed, const ArcListing& entry,
                  std::vector<uint8_t>* out, std::string* error) {
    // The sum is taken in 64 bits: offset 0xFFFFFFFF plus 1 would wrap to 0 in 32.
    if (uint64_t(entry.offset) + entry.storedSize > archive.size()) {
        *error = entry.name + ": its data lie past the end of the file";
        return false;
    }
    const uint8_t* stored = archive.data() + entry.offset;
    if (!packed) {
        out->assign(stored, stored + entry.storedSize);
        return true;
    }
    // Tested before the buffer is allocated, so a damaged size cannot ask for gigabytes.
    if (entry.size > LzssMaxDecodedSize(entry.storedSize)) {
        *error = entry.name + ": its size cannot come from its packed bytes";
        return false;
    }
    out->assign(entry.size, 0);
    if (DecodeLzss(stored, entry.storedSize, out->data(), entry.size) != LzssResult::Ok) {
        *error = entry.name + ": its packed data are damaged";
        return false;
    }
    return true;
}
