#pragma once
// The drawing surface of the whole program: an off-screen DirectDraw surface in the display's
// pixel format, or, with format 0, simply its own 24-bit DIB. It keeps the picture file it came
// from so that the manager can make it again after a display change, and a dirty rectangle that
// tells the presentation what to copy to the screen.
#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <string>

#include "engine/core/PixelFormat.h"
#include "engine/win32/DIB.h"

class CArcFile;

class CDirectDrawSurface : public CDIB {
public:
    static constexpr int kCapsSystemMemory = DDSCAPS_SYSTEMMEMORY;  // 0x800
    static constexpr int kCapsVideoMemory = DDSCAPS_VIDEOMEMORY;    // 0x4000

    CDirectDrawSurface();
    ~CDirectDrawSurface() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Blank surface; not registered. 0 success, 1 one exists already, else the DirectDraw error.
    int Create(IDirectDraw* directDraw, int width, int height, int caps, int format);
    // Through the manager's device and format, registered; 0 success, 1 failure.
    int CreateSurface(int width, int height, int caps);
    // From a picture file; not registered. 0 success, else the read's or DirectDraw's error.
    int CreateFromImage(IDirectDraw* directDraw, const char* name, int caps, int format,
                        CArcFile* archive);
    // From a picture file in system memory, registered; 0 success, 1 failure.
    int LoadImage(const char* name, CArcFile* archive);
    // Wraps a surface made elsewhere (the movie stream); not registered.
    void Attach(IDirectDrawSurface* surface);
    void Release() override;
    // Only the DirectDraw surface; name, caps, alpha plane and registration stay.
    void ReleaseSurface();
    // Becomes the primary surface (the screen) made by the manager.
    void AdoptPrimary(IDirectDrawSurface* primary, int format);

    uint8_t* Lock();
    int Unlock();
    // 0 with a DC, 1 when there is none.
    int GetDC(HDC* dc);
    int ReleaseDC(HDC dc);
    int Restore();

    IDirectDrawSurface* GetSurface() const { return m_pSurface; }
    const DDSURFACEDESC& GetSurfaceDesc() const { return m_Desc; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format) { m_Format = format; }
    int GetCaps() const { return m_Format == PIXEL_FORMAT_GDI ? kCapsSystemMemory : m_Caps; }
    void SetCaps(int caps) { m_Caps = caps; }
    int IsPrimary() const { return m_bPrimary; }
    void SetPrimary(int primary) { m_bPrimary = primary; }
    void SetRepaint(int repaint) { m_bRepaint = repaint; }
    std::string GetFileName() const;
    // The archive the picture file was read from (null: a plain file).
    CArcFile* GetArchive() const { return m_pArchive; }
    int GetWidth() const;
    int GetHeight() const;
    int GetPitch() const;

    void AddDirtyRect(int left, int top, int right, int bottom);
    void ClearDirtyRect() { m_Dirty = {0, 0, 0, 0}; }
    int IsDirty() const;
    void GetDirtyRect(RECT* rect) const { *rect = m_Dirty; }

    // The picture must have the surface's size; copied with GDI, the whole surface dirty.
    int CopyFromDIB(CDIB* picture);
    int SaveBMP(const char* name) const;
    // Sets the bytes of the rectangle (clipped to the surface) to zero: black in every format.
    int ZeroRect(int left, int top, int right, int bottom);

protected:
    // The pixel pointer, pitch and description of a surface that has just been made.
    bool TakeDescription();

    IDirectDrawSurface* m_pSurface = nullptr;
    std::string m_FileName;
    CArcFile* m_pArchive = nullptr;
    int m_Caps = kCapsSystemMemory;
    uint8_t* m_pPixels = nullptr;
    DDSURFACEDESC m_Desc = {};
    int m_bRepaint = 0;
    int m_bPrimary = 0;
    int m_Format = PIXEL_FORMAT_GDI;
    RECT m_Dirty = {0, 0, 0, 0};
};
