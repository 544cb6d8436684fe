#pragma once
// The surfaces of the story's stage and windows, all owned by the in-game state object.
#include "engine/picture/core/AlphaMap.h"
#include "engine/picture/win32/DIB.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/story/core/MessageWindowState.h"

struct StageSurfaces {
    static constexpr int kStageCount = 13;
    static constexpr int kMaskHoverCount = 10;
    // The stage surfaces by role; the others serve nothing.
    enum Stage : int {
        kStageMain = 0,
        kMovieFrame = 2,
        kNamePlate = 4,   // 256 x 36 with an alpha plane
        kFace = 5,
        kClickWaitIcon = 6,
        kChoiceRows = 8,
        kChoiceText = 10,
        kZapPanel = 11,
    };

    CDirectDrawSurface sceneCache;   // the last stage drawn while nothing moved
    CDirectDrawSurface fadeSource;
    CDirectDrawSurface stage[kStageCount];
    CDirectDrawSurface windowFrame[StoryWindows::kCount];
    CDirectDrawSurface windowGlyphs[StoryWindows::kCount];
    CDirectDrawSurface choiceGlyphs;
    CDirectDrawSurface maskHover[kMaskHoverCount];
    CDIB maskHit;
    CAlphaMap maskAlpha;

    // Releases every surface (safe to call again).
    void ReleaseAll();
};

// Whether the surface holds pixels (a DirectDraw surface, or a DIB when drawing without DirectDraw).
inline bool HasPixels(const CDirectDrawSurface& s) { return s.GetSurface() || s.IsCreated(); }

// Creates the surface at the size, filled black (released first when it exists).
void CreateBlack(CDirectDrawSurface* surface, int width, int height);
