#pragma once
// The drawing surface of the whole program: an off-screen DirectDraw surface in the display's
// pixel format, or, with format 0, simply its own 24-bit DIB. It keeps the picture file it came
// from so that the manager can make it again after a display change, and a dirty rectangle that
// tells the presentation what to copy to the screen.
#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <string>

#include "engine/pixels/core/PixelFormat.h"
#include "engine/picture/win32/DIB.h"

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

    // Copy and blend operations (DirectDrawSurfaceBlit.cpp). In format 0 each runs the picture's
    // own form. Mode 0 copies, 2 blends by the source's alpha plane, any other skips the colour
    // key: 0 drawn (or format 0), 1 locking failed or nothing left, 3 a surface without pixels.
    int BitBlt(int x, int y, int w, int h, CDirectDrawSurface* source, int sx, int sy, int mode);
    // Mode 2 on an area already clipped; 4 within one surface.
    int InnerAlphaBlt(int x, int y, int w, int h, CDirectDrawSurface* source, int sx, int sy);
    // The alpha blit with an opacity 0..255; no dirty rectangle. 0; 1 nothing left; 4 same surface.
    int BitBltAlpha(int x, int y, int w, int h, CDirectDrawSurface* source, int sx, int sy,
                    int opacity);
    // Second over first by the weight into this surface; the area blended, all zero otherwise.
    RECT CrossBlend(CDirectDrawSurface* first, int x, int y, int w, int h,
                    CDirectDrawSurface* second, int sx, int sy, int weight);
    // The whole surface: second over first by the mask's bytes. 0; 1 a surface cannot be locked.
    int MaskBlend(CDirectDrawSurface* first, CDirectDrawSurface* second, const CAlphaMap* mask);
    // 0; 1 locking failed; 2 nothing left after clipping; 3 no DirectDraw surface.
    int FillRect(int x, int y, int w, int h, int red, int green, int blue);
    int Fill(int red, int green, int blue);
    // Scaled copy by DirectDraw: its result; 1 a size below 1; 2 nothing left.
    int StretchBlt(int dx, int dy, int dw, int dh, CDirectDrawSurface* source, int sx, int sy,
                   int sw, int sh);
    // The whole source stretched and added: 0; 1 this, 2 the source cannot be locked; 3 nothing
    // left (also for a size of 0).
    int StretchAddBlt(int x, int y, int w, int h, CDirectDrawSurface* source);
    int StretchAddBltMasked(int x, int y, int w, int h, CDirectDrawSurface* source,
                            const CAlphaMap* mask);
    int ScreenBlt(int x, int y, int w, int h, CDirectDrawSurface* source, int sx, int sy);

    // Effect operations (DirectDrawSurfaceBlit.cpp); none adds to the dirty rectangle.
    int Tone(int level, int red, int green, int blue);
    int ToneRect(int x, int y, int w, int h, int level, int red, int green, int blue);
    void Negative();
    int Noise(int x, int y, int w, int h);
    int DrawBrightLine(int x0, int y0, int x1, int y1, int level);
    int DrawBrightLineMasked(int x0, int y0, int x1, int y1, int level, const CAlphaMap* mask);
    int ZoomBlt(int x, int y, CDirectDrawSurface* source, int scale);
    int ZoomBltRect(int x, int y, CDirectDrawSurface* source, int sx, int sy, int sw, int sh,
                    int scale, int opacity, int screen);
    int StretchBltSmooth(int x, int y, int w, int h, CDirectDrawSurface* source, int sx, int sy,
                         int sw, int sh);
    int RotateBlt(int x, int y, CDirectDrawSurface* source, int sx, int sy, int sw, int sh,
                  int angle, float scale);
    int RotateBltMasked(int x, int y, CDirectDrawSurface* source, int sx, int sy, int sw, int sh,
                        int angle, float scale, const CAlphaMap* mask);
    int RotateBltAlpha(int x, int y, CDirectDrawSurface* source, int sx, int sy, int sw, int sh,
                       int angle, float scale, int pivotX, int pivotY);
    int DrawAlphaMap(int x, int y, int w, int h, const CAlphaMap* plane, int sx, int sy);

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
