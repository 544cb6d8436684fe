#pragma once
// The pattern transition: an animated strip of frames (each cell width x cell height, side by side
// from the pattern picture's top left) tiled over the new picture and drawn through its alpha
// plane, one frame a step; the last frame stays over the new picture until the owner draws again.
#include "presentation/transition/core/PatternGrid.h"
#include "presentation/transition/win32/Transition.h"

class CUpdatePattern : public CTransition {
public:
    CUpdatePattern();
    ~CUpdatePattern() override;

    // A frame count below 1 or a cell size below 1: nothing starts and the owner is called back
    // at once (0).
    int Start(uint32_t duration, int32_t frameCount, int32_t cellWidth, int32_t cellHeight,
              CDirectDrawSurface* output, CDirectDrawSurface* to, CDirectDrawSurface* pattern,
              CTask* owner, TaskCallback callback);
    int Draw();
    const PatternGrid& GetGrid() const { return m_Grid; }

private:
    // Every cell: the new picture, then frame k of the pattern over it.
    void DrawCells(int32_t frame);
    void Finish();

    int32_t m_FrameCount = 1;
    PatternGrid m_Grid;
    CDirectDrawSurface* m_pPattern = nullptr;
};
