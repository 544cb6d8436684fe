/*
 * Draws one character with GDI at twice its size, copies the ink into a byte plane and lets the
 * outline kernels turn that into an outlined glyph on the target. DrawChar runs the whole
 * sequence; the face and colours set beforehand stay in force for later calls. The image and both
 * planes are reused by each call, so calls must not overlap.
 */
#include "presentation/text/win32/OutlineText.h"

#include <cstdio>
#include <cstring>

#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "presentation/text/win32/SurfacePixels.h"

namespace {

constexpr int kWidth = kOutlinePlaneWidth;
constexpr int kHeight = kOutlinePlaneHeight;

}  // namespace

COutlineText::COutlineText()
    : m_PlaneA(size_t(kWidth) * kHeight, 0), m_PlaneB(size_t(kWidth) * kHeight, 0) {
    m_Image.Create(kWidth, kHeight, 1, 24);
}

COutlineText::~COutlineText() = default;

int COutlineText::SetFaceName(const char* face) {
    std::snprintf(m_FaceName, sizeof m_FaceName, "%s", face ? face : "");
    return 1;
}

// Stored as given; the kernels clamp each channel when they draw. Within the class this name hides
// GDI's function, hence the :: in DrawMask.
int COutlineText::SetTextColor(int r, int g, int b) {
    m_Text = {r, g, b};
    return 1;
}

int COutlineText::SetEdgeColor(int r, int g, int b) {
    m_Edge = {r, g, b};
    return 1;
}

void COutlineText::DrawMask(const char* text, int s) {
    const int side = 2 * s + 4;
    for (int y = 0; y < side; ++y) std::memset(m_Image.GetRow(y), 0, size_t(side) * 3);
    HDC dc = m_Image.GetDC();
    // A vertical-writing face draws its characters lying on their side at escapement 0; turned
    // by 270 degrees and moved right by their height they stand upright in the square.
    const bool vertical = m_FaceName[0] == '@';
    HFONT font = CreateFontA(2 * s, 0, vertical ? 2700 : 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                             SHIFTJIS_CHARSET, 0, 0, 0, 0, m_FaceName);
    // If no font could be made, the cleared image yields an all-zero mask.
    if (font) {
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(255, 255, 255));
        TextOutA(dc, vertical ? 2 * s : 0, 0, text, int(std::strlen(text)));
        // GDI may batch its drawing, so it must finish before the image memory is read below.
        GdiFlush();
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
    for (int y = 0; y < side; ++y) {
        const uint8_t* row = m_Image.GetRow(y);
        uint8_t* mask = m_PlaneA.data() + y * kWidth;
        // The text is white on black, so one of the three bytes is enough.
        for (int x = 0; x < side; ++x) mask[x] = row[x * 3];
    }
}

int COutlineText::DrawChar(CDirectDrawSurface* target, const char* text, int x, int y, int size) {
    if (!HasImage() || !target || !text || !IsOutlineSize(size)) return 1;
    if (GetDirectDrawManager()->GetFormat() == PIXEL_FORMAT_GDI) return 1;
    DrawMask(text, size);
    // Plane A serves as mask and then as edge strength, which relies on BuildOutlinePlanes
    // finishing with the mask first.
    const OutlinePlanes planes{m_PlaneA.data(), m_PlaneB.data(), m_PlaneA.data()};
    BuildOutlinePlanes(planes, size);
    {
        // The braces unlock the surface before the text pass locks it again.
        CSurfacePixels pixels(target);
        if (!pixels.Ok()) return 1;
        OutlineEdgePass(pixels.View(), pixels.Alpha(), planes, size, x, y, m_Edge);
    }
    CSurfacePixels pixels(target);
    if (pixels.Ok()) OutlineTextPass(pixels.View(), planes, size, x, y, m_Text);
    return 1;
}
