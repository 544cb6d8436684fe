/*
 * Builds the fix program's paths in a fixed buffer. SetFolderOf and SetFolder produce a folder
 * ending in a backslash, and Join appends a file name to it. All three copy through Assign, which
 * refuses text that leaves no room for the terminator.
 */
#include "fix/core/FixPath.h"

#include <cstring>

namespace {

bool IsLeadByte(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One past the last separator of text[0, length), or 0 when there is none.
uint32_t FolderLength(const char* text, uint32_t length) {
    uint32_t end = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (text[i] == '\\') {
            end = i + 1;
        } else if (IsLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < length) {
            // Steps over the trail byte: in the pair 0x95 0x5C the second byte is no separator.
            ++i;
        }
    }
    return end;
}

}  // namespace

void CFixPath::Clear() {
    std::memset(m_Text, 0, sizeof m_Text);
    m_Length = 0;
}

bool CFixPath::Assign(const char* text, uint32_t length) {
    // Zeroing the whole buffer also supplies the terminator, since at most 259 bytes are copied
    // over it.
    Clear();
    if (length >= kSize) return false;
    std::memcpy(m_Text, text, length);
    m_Length = length;
    return true;
}

bool CFixPath::EndsInSeparator(const char* text, uint32_t length) {
    return length > 0 && FolderLength(text, length) == length;
}

bool CFixPath::SetFolderOf(const char* modulePath, uint32_t length) {
    if (length >= kSize) {
        Clear();
        return false;
    }
    uint32_t folder = FolderLength(modulePath, length);
    return Assign(modulePath, folder) && folder > 0;
}

bool CFixPath::SetFolder(const char* data, uint32_t dataSize) {
    uint32_t length = 0;
    while (length < dataSize && data[length] != '\0') ++length;
    if (length == 0 || !Assign(data, length)) {
        Clear();
        return false;
    }
    if (EndsInSeparator(m_Text, m_Length)) return true;
    // Backslash and terminator both need room: a folder of 258 bytes still fits, one of 259 does
    // not.
    if (m_Length + 1 >= kSize) {
        Clear();
        return false;
    }
    m_Text[m_Length++] = '\\';
    return true;
}

bool CFixPath::Join(const CFixPath& folder, const char* name, const char* suffix) {
    const uint32_t nameLength = static_cast<uint32_t>(std::strlen(name));
    const uint32_t suffixLength = static_cast<uint32_t>(std::strlen(suffix));
    const uint64_t total = uint64_t{folder.m_Length} + nameLength + suffixLength;
    if (total >= kSize) {
        Clear();
        return false;
    }
    // Joined in a local buffer because Assign clears m_Text first; folder may therefore be this
    // same object.
    char joined[kSize];
    std::memcpy(joined, folder.m_Text, folder.m_Length);
    std::memcpy(joined + folder.m_Length, name, nameLength);
    std::memcpy(joined + folder.m_Length + nameLength, suffix, suffixLength);
    return Assign(joined, static_cast<uint32_t>(total));
}
