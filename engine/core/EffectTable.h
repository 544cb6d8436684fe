#pragma once
// Effect lookup tables (sine, polar, ripple and ramp maps) built once for the game size.
// This first form only records the size; the tables themselves come with the effect routines.
class CEffectTable {
public:
    int Build(int width, int height);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    int m_Width = 0;
    int m_Height = 0;
};

extern CEffectTable g_EffectTable;
