#pragma once
// A fixed set of named surfaces that animated image objects consult for frames that are not
// picture files. Nothing in the game adds a surface to it, so every lookup misses; it is built,
// cleared and asked only.
#include <cstdint>
#include <memory>

#include "engine/picture/win32/DirectDrawSurface.h"

class CImageCache {
public:
    static constexpr int kNames = 1000;
    static constexpr int kNameSize = 32;

    CImageCache();
    ~CImageCache();
    // The first of the names in use equal to name (ASCII case ignored), or -1.
    int Find(const char* name) const;
    // The surface at the index, or null outside 0..count-1 or without surfaces.
    CDirectDrawSurface* Get(int index) const;
    // Releases every surface that was made and frees them; 1.
    int Clear();
    int GetCount() const { return m_Count; }

private:
    std::unique_ptr<CDirectDrawSurface[]> m_Surfaces;
    int32_t m_Count = 0;
    char m_Names[kNames][kNameSize] = {};
    uint8_t m_Spare[32000] = {};
};
