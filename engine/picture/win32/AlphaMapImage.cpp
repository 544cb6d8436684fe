// The alpha plane's picture files: read through a temporary DIB (its blue bytes become the plane)
// and written as a grey 24-bit BMP.
// The DIB header comes first: <windows.h> renames LoadImage, and the class must be declared under
// the name this definition gets.
#include "engine/picture/win32/DIB.h"

#include <cstring>
#include <vector>

int CAlphaMap::LoadImage(const char* name, CArcFile* archive) {
    CDIB picture;
    if (picture.Read(name, archive) != 0) return 1;
    return CreateFromRGB(picture.GetBits(), picture.GetStride(), picture.GetWidth(),
                         picture.GetHeight());
}

int CAlphaMap::SaveImage(const char* name) const {
    if (!m_pData) return 1;
    CDIB picture;
    if (picture.Create(m_Width, m_Height, 1, 24) != 0) return 1;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = m_Width;
    info.header.biHeight = -m_Height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biSizeImage = static_cast<DWORD>(m_Width) * m_Height;
    info.header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) {
        BYTE v = static_cast<BYTE>(i);
        info.colours[i] = {v, v, v, 0};
    }
    // GDI reads 8-bit rows at multiples of 4 bytes.
    int rowBytes = (m_Width + 3) & ~3;
    std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * m_Height, 0);
    for (int32_t y = 0; y < m_Height; ++y)
        std::memcpy(&rows[static_cast<size_t>(y) * rowBytes], m_pRows[y], m_Width);
    StretchDIBits(picture.GetDC(), 0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, rows.data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    return picture.SaveBMP(name);
}
