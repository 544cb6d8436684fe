/*
 * Turns the read flags of the script entries into bytes and back. Names are not stored, so flags
 * belong to entries by position, and reading needs entries already sized as they were for writing.
 */
#include "game/script/core/ReadFlagFile.h"

#include <cstring>

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

std::vector<uint8_t> ReadFlagFile::Write(const std::vector<ReadFlagEntry>& entries) {
    std::vector<uint8_t> out;
    PutU32(out, 0);
    PutU32(out, uint32_t(entries.size()));
    for (const ReadFlagEntry& e : entries) {
        PutU32(out, uint32_t(e.messageCount));
        out.insert(out.end(), e.messages.begin(), e.messages.end());
        PutU32(out, uint32_t(e.choiceCount));
        out.insert(out.end(), e.choices.begin(), e.choices.end());
    }
    return out;
}

bool ReadFlagFile::Read(const uint8_t* data, size_t size, std::vector<ReadFlagEntry>* entries) {
    // The first pass only checks, so a mismatch near the end still leaves every entry untouched.
    // One entry with 3 messages and 1 choice needs 8 + 4 + 3 + 4 + 1 = 20 bytes.
    bool fits = size >= 8 && GetU32(data + 4) == entries->size();
    size_t pos = 8;
    for (size_t i = 0; fits && i < entries->size(); ++i) {
        const ReadFlagEntry& e = (*entries)[i];
        for (const std::vector<uint8_t>* block : {&e.messages, &e.choices}) {
            // pos never exceeds size here, so the subtractions cannot wrap, and the length word is
            // read only when four bytes remain.
            fits = size - pos >= 4 && GetU32(data + pos) == block->size() &&
                   size - pos - 4 >= block->size();
            if (!fits) break;
            pos += 4 + block->size();
        }
    }
    if (!fits || pos != size) return false;
    pos = 8;
    for (ReadFlagEntry& e : *entries) {
        for (std::vector<uint8_t>* block : {&e.messages, &e.choices}) {
            if (!block->empty()) std::memcpy(block->data(), data + pos + 4, block->size());
            pos += 4 + block->size();
        }
    }
    return true;
}
