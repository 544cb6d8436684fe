/*
 * Finds a name by linear search and turns its index into a surface, with construction and
 * destruction both going through Clear.
 */
#include "game/stage/win32/ImageCache.h"

#include <cstring>

#include "game/script/core/ScriptParser.h"

CImageCache::CImageCache() { Clear(); }

CImageCache::~CImageCache() { Clear(); }

int CImageCache::Find(const char* name) const {
    if (!name) return -1;
    for (int i = 0; i < m_Count && i < kNames; ++i)
        if (CScriptParser::EqualsNoCase(m_Names[i], name)) return i;
    return -1;
}

CDirectDrawSurface* CImageCache::Get(int index) const {
    if (!m_Surfaces || index < 0 || index >= m_Count) return nullptr;
    return &m_Surfaces[size_t(index)];
}

int CImageCache::Clear() {
    // The surfaces are released while m_Count still tells how many there are; the array and the
    // count go afterwards.
    if (m_Surfaces)
        for (int i = 0; i < m_Count; ++i)
            if (m_Surfaces[size_t(i)].GetSurface() || m_Surfaces[size_t(i)].IsCreated())
                m_Surfaces[size_t(i)].Release();
    m_Surfaces.reset();
    m_Count = 0;
    std::memset(m_Names, 0, sizeof m_Names);
    std::memset(m_Spare, 0, sizeof m_Spare);
    return 1;
}
