/*
 * Holds what the transitions share: the three pictures, the covered area, the plain copy and the
 * common ending. CLockedPixels ties a surface lock to a scope, so a view is usable only while its
 * object lives.
 */
#include "presentation/transition/win32/Transition.h"

CTransition::CTransition(const char* name) : CTimedTask(name) {}

void CTransition::SetPictures(CDirectDrawSurface* output, CDirectDrawSurface* from,
                              CDirectDrawSurface* to) {
    m_pOutput = output;
    m_pFrom = from;
    m_pTo = to;
}

void CTransition::Show(CDirectDrawSurface* picture) {
    if (m_pOutput && picture) m_pOutput->BitBlt(0, 0, kAreaWidth, kAreaHeight, picture, 0, 0, 0);
}

void CTransition::SetArea(const RECT* rect) {
    if (rect) {
        m_X = rect->left;
        m_Y = rect->top;
        // Right and bottom are exclusive: left 100 and right 300 give a width of 200.
        m_Width = rect->right - rect->left;
        m_Height = rect->bottom - rect->top;
    } else {
        m_X = m_Y = 0;
        m_Width = kAreaWidth;
        m_Height = kAreaHeight;
    }
}

void CTransition::FinishWithTo(CAlphaMap* work) {
    // Copied before End, because End calls the owner back.
    Show(m_pTo);
    if (work) work->Destroy();
    End();
}

CLockedPixels::CLockedPixels(CDirectDrawSurface* surface) : m_pSurface(surface) {
    if (m_pSurface) m_pBits = m_pSurface->Lock();
}

CLockedPixels::~CLockedPixels() {
    // A failed lock leaves m_pBits null, so only a successful one is undone.
    if (m_pBits) m_pSurface->Unlock();
}

PixelView CLockedPixels::View() const {
    PixelView v;
    if (!m_pBits) return v;
    v.bits = m_pBits;
    v.pitch = m_pSurface->GetPitch();
    v.width = m_pSurface->GetWidth();
    v.height = m_pSurface->GetHeight();
    v.format = m_pSurface->GetFormat();
    return v;
}

bool HasPicture(const CDirectDrawSurface* surface) {
    return surface && (surface->GetSurface() || surface->IsCreated());
}
