#pragma once
// A surface's memory held locked for one drawing step, as the pixel loops see it; unlocked when
// the step ends.
#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/pixels/core/PixelView.h"

class CSurfacePixels {
public:
    explicit CSurfacePixels(CDirectDrawSurface* surface)
        : m_pSurface(surface), m_pBits(surface ? surface->Lock() : nullptr) {}
    ~CSurfacePixels() {
        if (m_pBits) m_pSurface->Unlock();
    }
    CSurfacePixels(const CSurfacePixels&) = delete;
    CSurfacePixels& operator=(const CSurfacePixels&) = delete;

    bool Ok() const { return m_pBits != nullptr; }
    PixelView View() const {
        if (!m_pBits) return {};
        return {m_pBits, m_pSurface->GetPitch(), m_pSurface->GetWidth(), m_pSurface->GetHeight(),
                m_pSurface->GetFormat()};
    }
    PlaneView Alpha() const { return m_pSurface ? m_pSurface->GetAlphaMap()->GetView() : PlaneView{}; }

private:
    CDirectDrawSurface* m_pSurface;
    uint8_t* m_pBits;
};
