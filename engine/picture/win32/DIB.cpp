/*
 * Keeps a 24-bit picture in a GDI DIB section, so that GDI calls through a memory DC and direct
 * pixel code work on the same bytes. A file goes from Read, which fetches it whole from an archive
 * or the disk, to ReadMemory, which decodes it and copies colour and alpha into a section made by
 * CreateSection. m_bCreated guards this life: loading is refused while it is set, and Release does
 * nothing while it is clear, so a picture must be released before another is loaded into it.
 */
#include "engine/picture/win32/DIB.h"

#include <cpuid.h>

#include <cstdio>
#include <cstring>

#include "engine/archive/core/ArcFile.h"
#include "engine/pixels/core/BlendTables.h"
#include "engine/app/core/ErrorLog.h"
#include "engine/app/win32/AppGlobals.h"
#include "engine/picture/win32/DirectDrawSurface.h"

CDIB::CDIB() {
    m_HandlerName = "CDIB";
    std::strcpy(m_Name, "none");
    // The result also goes into the global g_bMmx, which the drawing operations hand to the pixel
    // loops; they do not read the member.
    m_bMmx = DetectMmx();
    g_bMmx = m_bMmx;
}

CDIB::~CDIB() { CDIB::Release(); }

int CDIB::DetectMmx() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // __get_cpuid gives 0 when the processor lacks function 1, which counts as no MMX; otherwise
    // bit 23 of EDX is the MMX flag.
    if (!__get_cpuid(1, &a, &b, &c, &d)) return 0;
    return (d & (1u << 23)) ? 1 : 0;
}

// The leading :: picks the free function; without it the method would call itself.
void CDIB::BuildBlendTables() { ::BuildBlendTables(); }

LRESULT CDIB::WndProc(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window area as valid; without it Windows would go on sending
        // WM_PAINT.
        HDC dc = BeginPaint(window, &ps);
        ::BitBlt(dc, 0, 0, m_Width, m_Height, m_hDC, 0, 0, SRCCOPY);
        EndPaint(window, &ps);
    }
    return 0;
}

// Members are set only once both the bitmap and its DC exist, so a failure leaves the object empty
// and creation can be tried again.
bool CDIB::CreateSection(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    int stride = PictureStride(width);
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = width;
    // A negative height makes the section top-down, so m_pBits is the top row. A picture of 480
    // rows asks for -482, spare rows included.
    h.biHeight = -(height + 2);
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(stride) * (height + 2);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS,
                                      &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        return false;
    }
    m_hBitmap = bitmap;
    m_hDC = dc;
    // The DC's first bitmap is kept because Release must select it back before the section can be
    // deleted.
    m_hOldBitmap = SelectObject(dc, bitmap);
    m_pBits = static_cast<uint8_t*>(bits);
    m_Width = width;
    m_Height = height;
    m_Stride = stride;
    // Counts the picture's rows without the spare ones: stride 1920 and height 480 give 921600
    // bytes, while the memset below clears 925440.
    m_ImageBytes = stride * height;
    std::memset(m_pBits, 0, static_cast<size_t>(stride) * (height + 2));
    m_Rows.resize(height);
    for (int i = 0; i < height; ++i) m_Rows[i] = m_pBits + static_cast<size_t>(i) * stride;
    m_bCreated = 1;
    return true;
}

int CDIB::Create(int width, int height, int planes, int bitCount) {
    // An existing section stays at its own size, whatever size is asked for.
    if (m_bCreated) return 0;
    if (!CreateSection(width, height)) return 1;
    m_Alpha.Create(width, height);
    return 0;
}

void CDIB::Release() {
    if (!m_bCreated) return;
    m_Alpha.Destroy();
    m_Rows.clear();
    m_Rows.shrink_to_fit();
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back in
    // first.
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteDC(m_hDC);
    DeleteObject(m_hBitmap);
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_ImageBytes = m_Width = m_Height = m_Stride = 0;
    m_bCreated = 0;
    m_bHasAlpha = 0;
    std::memset(m_Name, 0, sizeof m_Name);
}

int CDIB::ReadMemory(const uint8_t* data, int, uint32_t size, int isBmp) {
    if (m_bCreated) return PICTURE_IN_USE;
    DecodedPicture picture;
    int r = DecodePicture(data, size, isBmp, &picture, &CDIB::ReadPngData);
    if (r != PICTURE_OK) return r;
    if (!CreateSection(picture.width, picture.height)) return PICTURE_NO_IMAGE;
    // One block copy for all rows: the decoder's rows must be top-down and have the section's
    // stride.
    std::memcpy(m_pBits, picture.pixels.data(), picture.pixels.size());
    m_Alpha.Create(picture.width, picture.height);
    m_Alpha.SetData(picture.alpha.data(), picture.alpha.size());
    m_bHasAlpha = picture.hasAlpha;
    return PICTURE_OK;
}

void CDIB::ReadPngData(png_struct_def* png, uint8_t* out, size_t count) {
    ReadPngFromMemory(png, out, count);
}

void CDIB::SetName(const char* name) {
    // Names longer than the buffer are cut.
    std::memset(m_Name, 0, sizeof m_Name);
    // At most 255 characters go into the 256 zeroed bytes, so the last one stays as the
    // terminator.
    std::strncpy(m_Name, name, kNameSize - 1);
}

int CDIB::Read(const char* name, CArcFile* archive) {
    if (m_bCreated) return PICTURE_IN_USE;
    // The name alone picks the decoder: whatever is not a PNG name is decoded as BMP.
    int isBmp = IsPngName(name) ? 0 : 1;
    std::vector<uint8_t> data;
    if (archive) {
        int size = 0;
        if (!archive->GetSize(name, &size) || size <= 0) return PICTURE_NO_IMAGE;
        SetName(name);
        data.resize(static_cast<size_t>(size));
        if (!archive->Read(name, data.data())) return PICTURE_NO_IMAGE;
        int r = ReadMemory(data.data(), 0, static_cast<uint32_t>(data.size()), isBmp);
        if (r == PICTURE_BAD_FORMAT) g_ErrorLog.Printf("CDIB::Readで無効なフォーマットのファイル %s", name);
        return r;
    }
    SetCurrentDirectoryA(GetBaseDirectory());
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, &sa, OPEN_EXISTING,
                              FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return PICTURE_NO_IMAGE;
    DWORD high = 0, size = GetFileSize(file, &high);
    DWORD got = 0;
    // A file of 4 GB or more shows up in the high word and is refused, as is one above the size
    // limit, before memory is reserved for it.
    bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= kMaxPictureBytes * 2;
    if (ok) {
        data.resize(size);
        ok = ::ReadFile(file, data.data(), size, &got, nullptr) && got == size;
    }
    CloseHandle(file);
    if (!ok) return PICTURE_NO_IMAGE;
    const char* title = name;
    for (const char* p = name; *p; ++p) {
        // The second byte of a double-byte character can equal a backslash, as in Shift-JIS 0x83
        // 0x5C, so both bytes are stepped over. The test of p[1] keeps a lone lead byte at the end
        // from carrying the loop past the terminator.
        if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
            ++p;
        } else if (*p == '\\' || *p == '/' || *p == ':') {
            title = p + 1;
        }
    }
    SetName(title);
    return ReadMemory(data.data(), 0, size, isBmp);
}

int CDIB::SaveBMP(const char* name) const {
    if (!m_bCreated) return 1;
    std::vector<uint8_t> file = EncodeBmp24(m_pBits, m_Width, m_Height, m_Stride);
    FILE* f = std::fopen(name, "wb");
    if (!f) return 1;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose stands first so that it runs even after a short write; its own failure counts too,
    // since buffered bytes may reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    return ok ? 0 : 1;
}

uint8_t* CDIB::GetPixel(int x, int y) const {
    if (!m_bCreated || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return nullptr;
    return m_Rows[y] + x * 3;
}

int CDIB::CopyFromSurface(CDirectDrawSurface* surface) {
    if (surface->GetWidth() != m_Width || surface->GetHeight() != m_Height) return 1;
    HDC dc = nullptr;
    if (surface->GetDC(&dc) != 0 || !dc) return 1;
    ::BitBlt(m_hDC, 0, 0, m_Width, m_Height, dc, 0, 0, SRCCOPY);
    surface->ReleaseDC(dc);
    return 0;
}

int CDIB::StretchBlt(int dx, int dy, int dw, int dh, CDIB* source, int sx, int sy, int sw,
                     int sh) {
    // Returns GDI's own result, where 0 means failure, unlike the copy from a surface above.
    return ::StretchBlt(m_hDC, dx, dy, dw, dh, source->m_hDC, sx, sy, sw, sh, SRCCOPY);
}
