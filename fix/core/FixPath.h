#pragma once
// A path in a fixed 260-byte buffer, the most the ANSI file functions take. Every operation that
// would not fit leaves the path empty and says so, instead of cutting it short: a cut path names
// another file.
//
// Paths are Shift-JIS: the second byte of a double-byte character may be 0x5C, so a backslash is
// a separator only where a character begins.
#include <cstdint>

class CFixPath {
public:
    static constexpr uint32_t kSize = 260;

    const char* Get() const { return m_Text; }
    uint32_t Length() const { return m_Length; }
    bool IsEmpty() const { return m_Length == 0; }
    void Clear();

    // The folder of a module path: everything up to and including its last backslash. False
    // (and empty) when the path has no backslash or fills the whole buffer, which is how a
    // truncated module path comes back.
    bool SetFolderOf(const char* modulePath, uint32_t length);
    // A folder as the registry holds it: data of dataSize bytes that need not be terminated.
    // Adds the backslash when it lacks one. False (and empty) for an empty folder or one that
    // does not fit with its backslash.
    bool SetFolder(const char* data, uint32_t dataSize);
    // folder + name + suffix. False (and empty) when it would not fit.
    bool Join(const CFixPath& folder, const char* name, const char* suffix = "");

    // Whether the character that ends text[0, length) is a backslash.
    static bool EndsInSeparator(const char* text, uint32_t length);

private:
    bool Assign(const char* text, uint32_t length);

    char m_Text[kSize] = {};
    uint32_t m_Length = 0;
};
