#pragma once
// What the script's transitions share beside their timing: the output (the back buffer), the old
// and the new picture, the game area they cover, and the plain copies of either picture.
#include <windows.h>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "presentation/transition/win32/TimedTask.h"

class CTransition : public CTimedTask {
public:
    // The game area every transition covers (the application's game size).
    static constexpr int kAreaWidth = 800;
    static constexpr int kAreaHeight = 600;

    CDirectDrawSurface* GetOutput() const { return m_pOutput; }
    CDirectDrawSurface* GetFrom() const { return m_pFrom; }
    CDirectDrawSurface* GetTo() const { return m_pTo; }
    RECT GetArea() const { return {m_X, m_Y, m_X + m_Width, m_Y + m_Height}; }

protected:
    explicit CTransition(const char* name);

    void SetPictures(CDirectDrawSurface* output, CDirectDrawSurface* from, CDirectDrawSurface* to);
    // The rectangle the fades of a rectangle cover; none: the whole game area.
    void SetArea(const RECT* rect);
    // A plain copy of the picture into the output over the game area.
    void Show(CDirectDrawSurface* picture);
    // The new picture copied in, the transition's work plane (if any) freed and the task ended
    // (its owner called back).
    void FinishWithTo(CAlphaMap* work = nullptr);

    CDirectDrawSurface* m_pOutput = nullptr;
    CDirectDrawSurface* m_pFrom = nullptr;
    CDirectDrawSurface* m_pTo = nullptr;
    int32_t m_X = 0, m_Y = 0, m_Width = kAreaWidth, m_Height = kAreaHeight;
};

// A surface locked for a pixel loop of the transitions, unlocked on every path.
class CLockedPixels {
public:
    explicit CLockedPixels(CDirectDrawSurface* surface);
    ~CLockedPixels();
    CLockedPixels(const CLockedPixels&) = delete;
    CLockedPixels& operator=(const CLockedPixels&) = delete;
    bool Ok() const { return m_pBits != nullptr; }
    PixelView View() const;

private:
    CDirectDrawSurface* m_pSurface;
    uint8_t* m_pBits = nullptr;
};

// Whether the surface holds pixels to draw from (DirectDraw, or the DIB when drawing without it).
bool HasPicture(const CDirectDrawSurface* surface);
