/*
 * Reads a whole script from an archive, sizing the vector before the read; any failure returns 0
 * with it empty.
 */
#include "game/script/core/ScriptSource.h"

#include "engine/archive/core/ArcFile.h"

int CArcScriptSource::ReadScript(const char* name, std::vector<char>* out) {
    out->clear();
    int size = 0;
    if (!m_pArchive || !m_pArchive->GetSize(name, &size)) return 0;
    out->assign(size_t(size), 0);
    if (!m_pArchive->Read(name, out->data())) {
        out->clear();
        return 0;
    }
    return 1;
}
