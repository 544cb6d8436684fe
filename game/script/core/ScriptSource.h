#pragma once
// Where whole script files come from: the game's file access in the game, an archive directly in
// the content tools and the tests.
#include <vector>

class CArcFile;

class CScriptSource {
public:
    virtual ~CScriptSource() = default;
    // The whole file into out; 0 when it cannot be read (out is then empty).
    virtual int ReadScript(const char* name, std::vector<char>* out) = 0;
};

class CArcScriptSource : public CScriptSource {
public:
    explicit CArcScriptSource(CArcFile* archive) : m_pArchive(archive) {}
    int ReadScript(const char* name, std::vector<char>* out) override;

private:
    CArcFile* m_pArchive;
};
