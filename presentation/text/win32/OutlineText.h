#pragma once
// One character with a one-pixel outline, drawn into a surface and its alpha plane: GDI draws it
// at twice the size into a private 24-bit image, and the coverage and outline passes do the rest
// (OutlineKernels). The message windows draw every glyph this way, black with a white edge. One
// instance serves the whole program, one character at a time.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "engine/picture/win32/DIB.h"
#include "presentation/text/core/OutlineKernels.h"

class CDirectDrawSurface;

class COutlineText {
public:
    static constexpr int kFaceSize = 260;

    COutlineText();
    ~COutlineText();
    COutlineText(const COutlineText&) = delete;
    COutlineText& operator=(const COutlineText&) = delete;

    int SetFaceName(const char* face);
    int SetTextColor(int r, int g, int b);
    int SetEdgeColor(int r, int g, int b);
    // The character's top-left corner at (x, y) of the target, size pixels high; always 1.
    // Nothing is drawn without the work image, in format 0, or for a size the image cannot hold.
    int DrawChar(CDirectDrawSurface* target, const char* text, int x, int y, int size);

    bool HasImage() const { return m_Image.IsCreated() != 0; }
    const char* GetFaceName() const { return m_FaceName; }

private:
    // The character at double size into the work image; its mask into plane A.
    void DrawMask(const char* text, int size);

    OutlineColor m_Text = {0, 0, 0};
    OutlineColor m_Edge = {0, 0, 0};
    char m_FaceName[kFaceSize] = {};
    CDIB m_Image;  // 800 x 600, 24 bits, top-down, with its own memory context
    std::vector<uint8_t> m_PlaneA;  // the mask, then the edge strength
    std::vector<uint8_t> m_PlaneB;  // the coverage
};
