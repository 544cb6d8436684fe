/*
 * Creates the DirectDraw device and makes surfaces in one shared pixel format. Init makes the
 * device, CreatePrimary then reads the display's format into m_Format, and surfaces created
 * afterwards are built in that format. Successful creations enter a registry of plain pointers,
 * which Reload and CheckSurfaceLost walk to rebuild surfaces after a display change. While
 * m_Format is PIXEL_FORMAT_GDI both walks do nothing.
 */
#include "engine/display/win32/DirectDrawManager.h"

#include <algorithm>
#include <string>

#include "engine/app/core/ErrorLog.h"
#include "engine/picture/win32/DirectDrawSurface.h"

CDirectDrawManager g_DirectDrawManager;

CDirectDrawManager* GetDirectDrawManager() { return &g_DirectDrawManager; }

// Scans a fixed table and returns a literal, so the caller frees nothing. A code not listed gives
// null, so a caller that prints the result with %s must first know that the code is one of the
// named ones.
const char* DirectDrawErrorName(HRESULT result) {
    struct Name {
        HRESULT code;
        const char* text;
    };
    static const Name kNames[] = {
        {DDERR_GENERIC, "DDERR_GENERIC"},
        {DDERR_UNSUPPORTED, "DDERR_UNSUPPORTED"},
        {DDERR_INVALIDPARAMS, "DDERR_INVALIDPARAMS"},
        {DDERR_INVALIDCLIPLIST, "DDERR_INVALIDCLIPLIST"},
        {DDERR_INVALIDOBJECT, "DDERR_INVALIDOBJECT"},
        {DDERR_INVALIDRECT, "DDERR_INVALIDRECT"},
        {DDERR_NOALPHAHW, "DDERR_NOALPHAHW"},
        {DDERR_NOCLIPLIST, "DDERR_NOCLIPLIST"},
        {DDERR_NOMIRRORHW, "DDERR_NOMIRRORHW"},
        {DDERR_NORASTEROPHW, "DDERR_NORASTEROPHW"},
        {DDERR_NOROTATIONHW, "DDERR_NOROTATIONHW"},
        {DDERR_NOSTRETCHHW, "DDERR_NOSTRETCHHW"},
        {DDERR_NOZBUFFERHW, "DDERR_NOZBUFFERHW"},
        {DDERR_SURFACEBUSY, "DDERR_SURFACEBUSY"},
        {DDERR_SURFACELOST, "DDERR_SURFACELOST"},
        {DDERR_NODDROPSHW, "DDERR_NODDROPSHW"},
        {DDERR_OUTOFMEMORY, "DDERR_OUTOFMEMORY"},
        {DDERR_NOEXCLUSIVEMODE, "DDERR_NOEXCLUSIVEMODE"},
        {DDERR_WRONGMODE, "DDERR_WRONGMODE"},
        {DDERR_IMPLICITLYCREATED, "DDERR_IMPLICITLYCREATED"},
        {DDERR_INVALIDDIRECTDRAWGUID, "DDERR_INVALIDDIRECTDRAWGUID"},
        {DDERR_DIRECTDRAWALREADYCREATED, "DDERR_DIRECTDRAWALREADYCREATED"},
        {DDERR_NODIRECTDRAWHW, "DDERR_NODIRECTDRAWHW"},
    };
    for (const Name& n : kNames)
        if (n.code == result) return n.text;
    return nullptr;
}

CDirectDrawManager::CDirectDrawManager() { m_HandlerName = "CDirectDrawManager"; }

CDirectDrawManager::~CDirectDrawManager() { ReleaseDirectDraw(); }

void CDirectDrawManager::ReleaseDirectDraw() {
    if (m_pDirectDraw) m_pDirectDraw->Release();
    m_pDirectDraw = nullptr;
}

int CDirectDrawManager::GetFormatCode(const DDPIXELFORMAT& format) {
    return PixelFormatFromMasks(format.dwRGBBitCount, format.dwRBitMask, format.dwGBitMask,
                                format.dwBBitMask);
}

// Can be called again: the previous device is released and the registry emptied first, without
// touching the surfaces it listed. m_hWnd is set only at the end, once the cooperative level is
// accepted, and CreatePrimary depends on it for clipping.
int CDirectDrawManager::Init(HWND window, int, int gdiOnly) {
    g_ErrorLog.Printf("CDirectDrawManager::Init()");
    ReleaseDirectDraw();
    m_Surfaces.clear();
    if (gdiOnly == 1) {
        m_bGdiOnly = 1;
        m_Format = PIXEL_FORMAT_GDI;
        return 1;
    }
    HRESULT r = DirectDrawCreate(nullptr, &m_pDirectDraw, nullptr);
    g_ErrorLog.Printf("DirectDrawCreate = %d", static_cast<int>(r));
    if (FAILED(r)) {
        m_pDirectDraw = nullptr;
        static const HRESULT kNamed[] = {DDERR_GENERIC, DDERR_OUTOFMEMORY, DDERR_INVALIDPARAMS,
                                         DDERR_INVALIDDIRECTDRAWGUID,
                                         DDERR_DIRECTDRAWALREADYCREATED, DDERR_NODIRECTDRAWHW};
        // Every code in kNamed is also in the table of DirectDrawErrorName, so the name printed is
        // not null.
        if (std::find(std::begin(kNamed), std::end(kNamed), r) != std::end(kNamed))
            g_ErrorLog.Printf("%s", DirectDrawErrorName(r));
        return static_cast<int>(r);
    }
    DDCAPS driver = {}, emulation = {};
    driver.dwSize = emulation.dwSize = sizeof(DDCAPS);
    m_pDirectDraw->GetCaps(&driver, &emulation);
    r = m_pDirectDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
    g_ErrorLog.Printf("SetCooperativeLevel = %d", static_cast<int>(r));
    if (r != DD_OK) return static_cast<int>(r);
    m_hWnd = window;
    return 0;
}

// Returns 1 without creating anything if the object already holds a surface, there is no device or
// GDI-only was requested. Each later failure releases what was made so far, so the object receives
// the primary only once the clipper is tied to the window and attached.
int CDirectDrawManager::CreatePrimary(CDirectDrawSurface* surface) {
    if (surface->GetSurface() || !m_pDirectDraw || m_bGdiOnly) return 1;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* primary = nullptr;
    HRESULT r = m_pDirectDraw->CreateSurface(&desc, &primary, nullptr);
    // A success code with a null pointer still has to read as failure, hence the 1.
    if (FAILED(r) || !primary) return r ? static_cast<int>(r) : 1;
    IDirectDrawClipper* clipper = nullptr;
    r = m_pDirectDraw->CreateClipper(0, &clipper, nullptr);
    g_ErrorLog.Printf("CreateClipper = %d", static_cast<int>(r));
    if (r != DD_OK) {
        primary->Release();
        return static_cast<int>(r);
    }
    // Ties the clip list to the window, so copies to the primary land only on the window's visible
    // part.
    r = clipper->SetHWnd(0, m_hWnd);
    g_ErrorLog.Printf("SetHWnd = %d", static_cast<int>(r));
    if (r == DD_OK && primary->SetClipper(clipper) != DD_OK) r = 1;
    clipper->Release();  // the primary keeps its own reference
    if (r != DD_OK) {
        primary->Release();
        return static_cast<int>(r);
    }
    DDPIXELFORMAT pf = {};
    pf.dwSize = sizeof pf;
    primary->GetPixelFormat(&pf);
    // A rebuilt primary refreshes m_Format here, so surfaces made after it follow the new display
    // format.
    m_Format = GetFormatCode(pf);
    surface->AdoptPrimary(primary, m_Format);
    Register(surface);
    return 0;
}

int CDirectDrawManager::CreateSurface(CDirectDrawSurface* surface, int width, int height,
                                      int caps) {
    // On failure the surface is not registered and the error code goes back unchanged.
    int r = surface->Create(m_pDirectDraw, width, height, caps, m_Format);
    if (r != 0) return r;
    Register(surface);
    return 0;
}

int CDirectDrawManager::CreateSurfaceFromFile(CDirectDrawSurface* surface, const char* name,
                                              int caps, CArcFile* archive) {
    if (surface->CreateFromImage(m_pDirectDraw, name, caps, m_Format, archive) != 0) return 1;
    Register(surface);
    surface->ClearDirtyRect();
    return 0;
}

// A surface made again keeps a single entry, so a walk handles it once.
void CDirectDrawManager::Register(CDirectDrawSurface* surface) {
    if (!IsRegistered(surface)) m_Surfaces.push_back(surface);
}

void CDirectDrawManager::Unregister(CDirectDrawSurface* surface) {
    m_Surfaces.erase(std::remove(m_Surfaces.begin(), m_Surfaces.end(), surface),
                     m_Surfaces.end());
}

int CDirectDrawManager::IsRegistered(const CDirectDrawSurface* surface) const {
    return std::find(m_Surfaces.begin(), m_Surfaces.end(), surface) != m_Surfaces.end();
}

void CDirectDrawManager::ClearSurfaces() { m_Surfaces.clear(); }

void CDirectDrawManager::Rebuild(CDirectDrawSurface* surface, bool wholly) {
    if (surface->IsPrimary()) {
        // Has to come first, because CreatePrimary refuses an object that still holds a surface.
        surface->ReleaseSurface();
        CreatePrimary(surface);
        return;
    }
    // Read before the release, so the remake does not rely on what ReleaseSurface or Release
    // leaves in the object.
    int width = surface->GetWidth(), height = surface->GetHeight(), caps = surface->GetCaps();
    std::string name = surface->GetFileName();
    CArcFile* archive = surface->GetArchive();
    surface->ReleaseSurface();
    if (wholly) surface->Release();
    // A picture comes back from where it was read; a blank surface comes back blank.
    if (!name.empty()) {
        CreateSurfaceFromFile(surface, name.c_str(), caps, archive);
    } else if (surface->Create(m_pDirectDraw, width, height, caps, m_Format) == 0) {
        Register(surface);
    }
}

void CDirectDrawManager::Reload() {
    if (m_Format == PIXEL_FORMAT_GDI) return;
    g_ErrorLog.Printf("CDirectDrawManager::Reload");
    // Surfaces unregister and register again while they are made anew: walk a copy.
    std::vector<CDirectDrawSurface*> surfaces = m_Surfaces;
    // The registry check compares pointers only, so a surface that left the registry during the
    // walk is skipped without being dereferenced. Order matters here: CDraw registers the primary
    // before its back buffer, and rebuilding the primary first gives the later surfaces the new
    // m_Format.
    for (CDirectDrawSurface* s : surfaces)
        if (IsRegistered(s)) Rebuild(s, false);
}

// Restore is tried first and Rebuild runs only where it fails, so surfaces that come through the
// mode change are not made again.
void CDirectDrawManager::CheckSurfaceLost() {
    if (m_Format == PIXEL_FORMAT_GDI) return;
    g_ErrorLog.Printf("check surface lost");
    std::vector<CDirectDrawSurface*> surfaces = m_Surfaces;
    for (CDirectDrawSurface* s : surfaces)
        if (IsRegistered(s) && s->Restore() != 0) Rebuild(s, true);
}
