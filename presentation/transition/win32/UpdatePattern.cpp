/*
 * Tiles an animated strip over the new picture. Start builds the grid of cells, Draw picks the
 * strip frame for the elapsed time, and DrawCells repaints the cells with it.
 */
#include "presentation/transition/win32/UpdatePattern.h"

#include <cstdint>

CUpdatePattern::CUpdatePattern() : CTransition("CUpdatePattern") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdatePattern::Draw);
}

CUpdatePattern::~CUpdatePattern() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CUpdatePattern::Start(uint32_t duration, int32_t frameCount, int32_t cellWidth,
                          int32_t cellHeight, CDirectDrawSurface* output, CDirectDrawSurface* to,
                          CDirectDrawSurface* pattern, CTask* owner, TaskCallback callback) {
    if (frameCount < 1 ||
        !PatternGrid::Make(kAreaWidth, kAreaHeight, cellWidth, cellHeight, &m_Grid))
        return Refuse(owner, callback);
    m_FrameCount = frameCount;
    SetPictures(output, nullptr, to);
    m_pPattern = pattern;
    // Levels are frame indices: 8 frames give 8 steps and a last level of 7.
    BeginTiming(TransitionStep::For(duration, uint32_t(frameCount), uint32_t(frameCount - 1)));
    return Launch(owner, callback);
}

void CUpdatePattern::DrawCells(int32_t frame) {
    if (!m_pOutput) return;
    // A frame beyond any picture's width draws nothing of the pattern.
    const int64_t at = int64_t(frame) * m_Grid.cellWidth;
    // Frame 70000 with cells 40000 wide gives 2,800,000,000, which is clamped to 2147483647
    // instead of wrapping negative.
    const int32_t sx = at < INT32_MAX ? int32_t(at) : INT32_MAX;
    for (int32_t i = 0; i < m_Grid.rows; ++i) {
        for (int32_t j = 0; j < m_Grid.columns; ++j) {
            BlitRect c;
            if (!m_Grid.Cell(i, j, m_pOutput->GetWidth(), m_pOutput->GetHeight(), &c)) continue;
            // The new picture goes first to remove the previous frame, which would otherwise show
            // through the strip's transparent parts.
            m_pOutput->BitBlt(c.x, c.y, c.w, c.h, m_pTo, c.x, c.y, 0);
            if (m_pPattern) m_pOutput->BitBlt(c.x, c.y, c.w, c.h, m_pPattern, sx, 0, 2);
        }
    }
}

int CUpdatePattern::Draw() {
    if (m_bSkip) {
        Finish();
        return 0;
    }
    const uint32_t steps = Steps();
    if (steps == 0) {
        Show(m_pTo);
        return 0;
    }
    const int32_t frame = int32_t(m_Step.LevelOfSteps(steps));
    DrawCells(frame);
    if (frame == m_FrameCount - 1) Finish();
    return 0;
}

void CUpdatePattern::Finish() {
    // Needed for a skip, when the output may still show an earlier frame.
    DrawCells(m_FrameCount - 1);
    End();
}
