/*
 * Holds the one shared table object and records its size.
 */
#include "engine/core/EffectTable.h"

CEffectTable g_EffectTable;

int CEffectTable::Build(int width, int height) {
    m_Width = width;
    m_Height = height;
    return 1;
}
