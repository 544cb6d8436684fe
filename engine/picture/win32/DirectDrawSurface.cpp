/*
 * Offers one drawing surface over two kinds of storage: the inherited DIB section when m_Format is
 * PIXEL_FORMAT_GDI, otherwise a DirectDraw surface described by m_Desc. Creation asks DirectDraw
 * for memory, reads back the description and adds an alpha plane; the registering variants then
 * enter the surface with the manager, and Release takes it out. Pixels are reached between Lock
 * and Unlock, or through GDI between GetDC and ReleaseDC. Both pairs depend on m_Format, and
 * locking also on m_Caps, so these must match the storage really in use.
 */
#include "engine/picture/win32/DirectDrawSurface.h"

#include <cstring>

#include "engine/app/core/ErrorLog.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/app/win32/QovApp.h"

namespace {

// Extra rows below the picture, as in the DIB section: added when a surface is requested and taken
// off again in TakeDescription.
constexpr int kSpareRows = 2;

// The caps choose system or video memory. The out pointer is cleared first, so a failed request
// leaves null there.
HRESULT MakeOffscreen(IDirectDraw* dd, int width, int height, int caps, IDirectDrawSurface** out) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwHeight = height + kSpareRows;
    desc.dwWidth = width;
    desc.ddsCaps.dwCaps = caps | DDSCAPS_OFFSCREENPLAIN;
    *out = nullptr;
    return dd->CreateSurface(&desc, out, nullptr);
}

}  // namespace

CDirectDrawSurface::CDirectDrawSurface() { m_HandlerName = "CDirectDrawSurface"; }

// The base destructor frees the DIB part afterwards. Unregister is called here and in Release
// without regard to an earlier Register, so it has to accept surfaces it does not hold.
CDirectDrawSurface::~CDirectDrawSurface() {
    ReleaseSurface();
    GetDirectDrawManager()->Unregister(this);
}

bool CDirectDrawSurface::TakeDescription() {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    HRESULT r = m_pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    if (FAILED(r)) return false;
    // The address is kept after unlocking, but Lock hands it out only for system memory; for other
    // caps it locks anew.
    m_pPixels = static_cast<uint8_t*>(desc.lpSurface);
    m_pSurface->Unlock(desc.lpSurface);
    m_Desc = {};
    m_Desc.dwSize = sizeof m_Desc;
    m_pSurface->GetSurfaceDesc(&m_Desc);
    // Hides the spare rows from callers: a 480-row picture is made with 482 rows and reports 480.
    m_Desc.dwHeight -= kSpareRows;
    return true;
}

int CDirectDrawSurface::Create(IDirectDraw* dd, int width, int height, int caps, int format) {
    if (format == PIXEL_FORMAT_GDI) {
        m_Format = PIXEL_FORMAT_GDI;
        m_Caps = caps;
        return CDIB::Create(width, height, 1, 24);
    }
    if (m_pSurface) return 1;
    if (!dd || width <= 0 || height <= 0) return 1;
    int kept = caps;
    HRESULT r = MakeOffscreen(dd, width, height, caps, &m_pSurface);
    // Whatever the first error was, system memory is tried next. The caps that worked are kept,
    // because Lock and Unlock choose their path by them.
    if (FAILED(r)) {
        r = MakeOffscreen(dd, width, height, kCapsSystemMemory, &m_pSurface);
        kept = kCapsSystemMemory;
    }
    if (FAILED(r) || !m_pSurface) {
        m_pSurface = nullptr;
        // A success code without a surface still has to read as failure, hence the 1.
        return r ? static_cast<int>(r) : 1;
    }
    m_Alpha.Create(width, height);
    m_Format = format;
    m_bHasAlpha = 1;
    if (!TakeDescription()) {
        ReleaseSurface();
        return 1;
    }
    m_Caps = kept;
    ClearDirtyRect();
    return 0;
}

int CDirectDrawSurface::CreateSurface(int width, int height, int caps) {
    CDirectDrawManager* mgr = GetDirectDrawManager();
    // Registration follows success only, so a failed creation does not enter the manager's list.
    // The detailed error is reduced to 1.
    if (Create(mgr->GetDirectDraw(), width, height, caps, mgr->GetFormat()) != 0) return 1;
    mgr->Register(this);
    ClearDirtyRect();
    return 0;
}

int CDirectDrawSurface::CreateFromImage(IDirectDraw* dd, const char* name, int caps, int format,
                                        CArcFile* archive) {
    if (format == PIXEL_FORMAT_GDI) {
        m_Format = PIXEL_FORMAT_GDI;
        m_Caps = caps;
        // In format 0 the file is decoded straight into this object's own section. Name and
        // archive are recorded only on success.
        int r = CDIB::Read(name, archive);
        if (r == 0) {
            m_FileName = name;
            m_pArchive = archive;
        }
        return r;
    }
    if (m_pSurface) return 1;
    if (!dd) return 1;
    // The file is decoded into a temporary DIB first, because its size is needed before the
    // surface can be requested.
    CDIB picture;
    int r = picture.Read(name, archive);
    if (r != 0) return r;
    int kept = caps;
    HRESULT hr = MakeOffscreen(dd, picture.GetWidth(), picture.GetHeight(), caps, &m_pSurface);
    // Unlike Create, this retries in system memory only when video memory has run out; other
    // errors go back to the caller.
    if (hr == DDERR_OUTOFVIDEOMEMORY) {
        hr = MakeOffscreen(dd, picture.GetWidth(), picture.GetHeight(), kCapsSystemMemory,
                           &m_pSurface);
        kept = kCapsSystemMemory;
    }
    if (FAILED(hr) || !m_pSurface) {
        m_pSurface = nullptr;
        return hr ? static_cast<int>(hr) : 1;
    }
    m_Format = format;
    if (!TakeDescription()) {
        ReleaseSurface();
        return 1;
    }
    // The pixels go over through GDI, which converts the 24-bit picture to the surface's own
    // format; a plain memory copy could not.
    HDC dc = nullptr;
    if (FAILED(m_pSurface->GetDC(&dc))) {
        ReleaseSurface();
        return 1;
    }
    ::BitBlt(dc, 0, 0, picture.GetWidth(), picture.GetHeight(), picture.CDIB::GetDC(), 0, 0,
             SRCCOPY);
    m_pSurface->ReleaseDC(dc);
    m_bHasAlpha = 1;
    // A plane left from an earlier picture of another size is made again at this one's.
    if (m_Alpha.IsCreated() && (m_Alpha.GetWidth() != picture.GetWidth() ||
                                m_Alpha.GetHeight() != picture.GetHeight()))
        m_Alpha.Destroy();
    m_Alpha.Create(picture.GetWidth(), picture.GetHeight());
    const CAlphaMap* source = picture.GetAlphaMap();
    // A picture without alpha gets a plane filled with 255, so m_bHasAlpha is 1 for every picture
    // loaded this way.
    if (picture.HasAlpha())
        m_Alpha.SetData(source->GetData(),
                        static_cast<size_t>(source->GetWidth()) * source->GetHeight());
    else
        m_Alpha.Fill(255);
    m_Caps = kept;
    m_FileName = name;
    m_pArchive = archive;
    ClearDirtyRect();
    return 0;
}

int CDirectDrawSurface::LoadImage(const char* name, CArcFile* archive) {
    CDirectDrawManager* mgr = GetDirectDrawManager();
    // System memory is asked for outright, so Lock can later return the kept pointer without a
    // DirectDraw call.
    if (CreateFromImage(mgr->GetDirectDraw(), name, kCapsSystemMemory, mgr->GetFormat(),
                        archive) != 0)
        return 1;
    mgr->Register(this);
    ClearDirtyRect();
    return 0;
}

// No reference is added, yet ReleaseSurface will release one, so the caller must have one to hand
// over.
void CDirectDrawSurface::Attach(IDirectDrawSurface* surface) {
    m_pSurface = surface;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    surface->GetSurfaceDesc(&desc);
    m_Width = static_cast<int>(desc.dwWidth);
    m_Height = static_cast<int>(desc.dwHeight);
    // With these caps Lock returns the pointer taken below without locking again, and Unlock does
    // nothing.
    m_Caps = kCapsSystemMemory;
    m_Format = g_pApp ? g_pApp->GetDraw()->GetBackBuffer()->GetFormat()
                      : GetDirectDrawManager()->GetFormat();
    desc = {};
    desc.dwSize = sizeof desc;
    if (SUCCEEDED(surface->Lock(nullptr, &desc, 0, nullptr))) {
        m_Stride = static_cast<int>(desc.lPitch);
        m_pPixels = static_cast<uint8_t*>(desc.lpSurface);
        surface->Unlock(desc.lpSurface);
    }
}

void CDirectDrawSurface::AdoptPrimary(IDirectDrawSurface* primary, int format) {
    m_pSurface = primary;
    m_Format = format;
    m_bPrimary = 1;
    // Video memory caps make each Lock a real one. The description is taken unchanged, since the
    // screen has no spare rows to hide.
    m_Caps = kCapsVideoMemory;
    m_Desc = {};
    m_Desc.dwSize = sizeof m_Desc;
    primary->GetSurfaceDesc(&m_Desc);
}

void CDirectDrawSurface::Release() {
    // CDIB::Release is skipped in the other formats, so the alpha plane is destroyed separately
    // below.
    if (m_Format == PIXEL_FORMAT_GDI) CDIB::Release();
    m_Alpha.Destroy();
    m_FileName.clear();
    m_pArchive = nullptr;
    ReleaseSurface();
    GetDirectDrawManager()->Unregister(this);
}

// Both pointers are cleared, so Lock cannot return freed memory and a second call releases
// nothing.
void CDirectDrawSurface::ReleaseSurface() {
    if (m_pSurface) m_pSurface->Release();
    m_pSurface = nullptr;
    m_pPixels = nullptr;
}

// Null means the pixels cannot be reached, so callers must test for it. Format 0 and system memory
// return a fixed address; otherwise the surface is locked and the address holds only until Unlock.
uint8_t* CDirectDrawSurface::Lock() {
    if (m_Format == PIXEL_FORMAT_GDI) return m_pBits;
    if (m_Caps == kCapsSystemMemory) return m_pPixels;
    if (!m_pSurface) return nullptr;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    if (FAILED(m_pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return nullptr;
    return static_cast<uint8_t*>(desc.lpSurface);
}

int CDirectDrawSurface::Unlock() {
    // For format 0 and system memory Lock took no DirectDraw lock, so there is nothing to undo and
    // 0 is returned.
    if (m_Format == PIXEL_FORMAT_GDI || m_Caps != kCapsVideoMemory || !m_pSurface) return 0;
    return static_cast<int>(m_pSurface->Unlock(nullptr));
}

int CDirectDrawSurface::GetDC(HDC* dc) {
    if (m_Format == PIXEL_FORMAT_GDI) {
        *dc = CDIB::GetDC();
        return *dc ? 0 : 1;
    }
    *dc = nullptr;
    if (!m_pSurface) return 1;
    // A failed GetDC leaves no DC to draw into: reported, not hidden.
    return SUCCEEDED(m_pSurface->GetDC(dc)) && *dc ? 0 : 1;
}

int CDirectDrawSurface::ReleaseDC(HDC dc) {
    // The DIB's memory DC lives as long as its section, so it is not given back here.
    if (m_Format == PIXEL_FORMAT_GDI) return 0;
    if (!m_pSurface) return 1;
    m_pSurface->ReleaseDC(dc);
    return 0;
}

int CDirectDrawSurface::Restore() {
    if (!m_pSurface) return 1;
    // DirectDraw gives a lost surface its memory back but not its contents, so the picture has to
    // be drawn or loaded again afterwards.
    HRESULT r = m_pSurface->Restore();
    if (r == DD_OK) return 0;
    static const HRESULT kLogged[] = {DDERR_UNSUPPORTED,      DDERR_GENERIC,
                                      DDERR_OUTOFMEMORY,      DDERR_INVALIDPARAMS,
                                      DDERR_INVALIDOBJECT,    DDERR_NOEXCLUSIVEMODE,
                                      DDERR_WRONGMODE,        DDERR_IMPLICITLYCREATED};
    // Errors outside this list are returned without a log entry.
    for (HRESULT e : kLogged)
        if (r == e) g_ErrorLog.Printf("Restore %s", DirectDrawErrorName(r));
    return static_cast<int>(r);
}

std::string CDirectDrawSurface::GetFileName() const {
    // In format 0 a disk file a\b.bmp is reported as b.bmp, because CDIB::Read cuts the folders;
    // the other formats return the name as it was passed in.
    return m_Format == PIXEL_FORMAT_GDI ? std::string(GetName()) : m_FileName;
}

// Hides the CDIB method of the same name, which is not virtual: a call through a CDIB pointer
// reads m_Width in every format. The same holds for the height.
int CDirectDrawSurface::GetWidth() const {
    return m_Format == PIXEL_FORMAT_GDI ? m_Width : static_cast<int>(m_Desc.dwWidth);
}

int CDirectDrawSurface::GetHeight() const {
    return m_Format == PIXEL_FORMAT_GDI ? m_Height : static_cast<int>(m_Desc.dwHeight);
}

int CDirectDrawSurface::GetPitch() const {
    return m_Format == PIXEL_FORMAT_GDI ? m_Stride : static_cast<int>(m_Desc.lPitch);
}

void CDirectDrawSurface::AddDirtyRect(int left, int top, int right, int bottom) {
    // The first rectangle replaces the zero one; merging with it would stretch the area to the
    // corner 0,0. Later ones grow the bounds: {10, 10, 50, 50} and {40, 0, 90, 30} give {10, 0,
    // 90, 50}. Nothing is clipped to the surface here.
    if (!IsDirty()) {
        m_Dirty = {left, top, right, bottom};
        return;
    }
    if (left < m_Dirty.left) m_Dirty.left = left;
    if (top < m_Dirty.top) m_Dirty.top = top;
    if (right > m_Dirty.right) m_Dirty.right = right;
    if (bottom > m_Dirty.bottom) m_Dirty.bottom = bottom;
}

int CDirectDrawSurface::IsDirty() const {
    // All four edges at zero mean nothing to present, so even an empty rectangle such as {5, 5, 5,
    // 5} counts as dirty.
    return m_Dirty.left || m_Dirty.top || m_Dirty.right || m_Dirty.bottom;
}

LRESULT CDirectDrawSurface::WndProc(HWND, UINT message, WPARAM, LPARAM) {
    if (message != WM_PAINT) return 0;
    if (m_Format != PIXEL_FORMAT_GDI) {
        // Outside format 0 only a surface with the repaint flag answers WM_PAINT. It marks its
        // whole area dirty first, so that the flip has all of it to present.
        if (!m_bRepaint) return 0;
        m_Dirty = {0, 0, GetWidth(), GetHeight()};
    }
    if (g_pApp) g_pApp->GetDraw()->Flip();
    return 0;
}

int CDirectDrawSurface::CopyFromDIB(CDIB* picture) {
    if (picture->GetWidth() != GetWidth() || picture->GetHeight() != GetHeight()) return 1;
    HDC dc = nullptr;
    // The DC is fetched before the area is marked, so a failure leaves the dirty rectangle as it
    // was.
    if (GetDC(&dc) != 0) return 1;
    AddDirtyRect(0, 0, GetWidth(), GetHeight());
    ::BitBlt(dc, 0, 0, GetWidth(), GetHeight(), picture->CDIB::GetDC(), 0, 0, SRCCOPY);
    ReleaseDC(dc);
    return 0;
}

int CDirectDrawSurface::SaveBMP(const char* name) const {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::SaveBMP(name);
    // Outside format 0 GDI first converts the pixels into a temporary 24-bit DIB, which then
    // writes the file.
    CDIB copy;
    if (copy.Create(GetWidth(), GetHeight(), 1, 24) != 0 || !copy.IsCreated()) return 1;
    HDC dc = nullptr;
    // GetDC is not const, though the surface's pixels are only read here.
    auto* self = const_cast<CDirectDrawSurface*>(this);
    if (self->GetDC(&dc) != 0) return 1;
    ::BitBlt(copy.GetDC(), 0, 0, GetWidth(), GetHeight(), dc, 0, 0, SRCCOPY);
    self->ReleaseDC(dc);
    return copy.SaveBMP(name);
}

int CDirectDrawSurface::ZeroRect(int left, int top, int right, int bottom) {
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > GetWidth()) right = GetWidth();
    if (bottom > GetHeight()) bottom = GetHeight();
    // Clipping comes first, so left -5 and right 20 become 0 and 20. An area wholly outside ends
    // here with 2, before a lock is taken.
    if (left >= right || top >= bottom) return 2;
    uint8_t* pixels = Lock();
    if (!pixels) return 1;
    int bpp = BytesPerPixel(m_Format);
    // Rows are cleared one by one because the pitch can be longer than the visible row. At 2 bytes
    // per pixel, columns 10 to 30 are 40 bytes starting at byte 20.
    for (int y = top; y < bottom; ++y)
        std::memset(pixels + static_cast<size_t>(y) * GetPitch() + left * bpp, 0,
                    static_cast<size_t>(right - left) * bpp);
    Unlock();
    return 0;
}
