#pragma once
// The single owner of the DirectDraw device: the primary surface with its clipper, the display's
// pixel format code and the registry of every live surface, rebuilt after a display change.
#include <windows.h>
#include <ddraw.h>

#include <vector>

#include "engine/pixels/core/PixelFormat.h"
#include "engine/app/win32/MsgHandler.h"

class CArcFile;
class CDirectDrawSurface;

// The name of a DirectDraw error among the ones the engine logs by name; null for others.
const char* DirectDrawErrorName(HRESULT result);

class CDirectDrawManager : public CMsgHandler {
public:
    CDirectDrawManager();
    ~CDirectDrawManager() override;
    CDirectDrawManager(const CDirectDrawManager&) = delete;
    CDirectDrawManager& operator=(const CDirectDrawManager&) = delete;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        return NullWndProc(window, message, wParam, lParam);
    }

    // 0 success, 1 GDI-only requested, else the DirectDraw error.
    int Init(HWND window, int fullScreen, int gdiOnly);
    int CreatePrimary(CDirectDrawSurface* surface);
    int CreateSurface(CDirectDrawSurface* surface, int width, int height, int caps);
    int CreateSurfaceFromFile(CDirectDrawSurface* surface, const char* name, int caps,
                              CArcFile* archive);
    void Register(CDirectDrawSurface* surface);
    void Unregister(CDirectDrawSurface* surface);
    void ClearSurfaces();
    // After an outside display change: every registered surface made again.
    void Reload();
    // After the draw object's own display switch: surfaces whose Restore fails made again.
    void CheckSurfaceLost();

    static int GetFormatCode(const DDPIXELFORMAT& format);
    IDirectDraw* GetDirectDraw() const { return m_pDirectDraw; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format) { m_Format = format; }
    void SetArchive(CArcFile* archive) { m_pArchive = archive; }
    CArcFile* GetArchive() const { return m_pArchive; }
    HWND GetWindow() const { return m_hWnd; }
    const std::vector<CDirectDrawSurface*>& GetSurfaces() const { return m_Surfaces; }
    int IsRegistered(const CDirectDrawSurface* surface) const;

private:
    // Made again in place: as the primary, from its picture file, or blank of the same size.
    void Rebuild(CDirectDrawSurface* surface, bool wholly);
    void ReleaseDirectDraw();

    int m_bGdiOnly = 0;
    CArcFile* m_pArchive = nullptr;
    HWND m_hWnd = nullptr;
    int m_Format = PIXEL_FORMAT_GDI;
    IDirectDraw* m_pDirectDraw = nullptr;
    std::vector<CDirectDrawSurface*> m_Surfaces;
};

extern CDirectDrawManager g_DirectDrawManager;
CDirectDrawManager* GetDirectDrawManager();
