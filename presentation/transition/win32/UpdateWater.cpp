/*
 * Blends the two pictures into a work surface, then moves that blend to the output in displaced
 * blocks so that it ripples. The level sets both the blend and the wave amplitude, while raw
 * elapsed time drives the phase. The ending copies the new picture plain.
 */
#include "presentation/transition/win32/UpdateWater.h"

#include "presentation/transition/core/TransitionPixels.h"

CUpdateWater::CUpdateWater() : CTransition("CUpdateWater") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateWater::Draw);
}

CUpdateWater::~CUpdateWater() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CUpdateWater::Start(uint32_t duration, CDirectDrawSurface* output, CDirectDrawSurface* from,
                        CDirectDrawSurface* to, CDirectDrawSurface* work, CTask* owner,
                        TaskCallback callback) {
    m_Ripple.Build(kAreaWidth, kAreaHeight);
    SetPictures(output, from, to);
    m_pWork = work;
    BeginTiming(TransitionStep::For(duration, 256));
    return Launch(owner, callback);
}

int CUpdateWater::Draw() {
    if (m_bSkip) {
        FinishWithTo();
        return 0;
    }
    // Read once, so the level and the phase belong to the same moment.
    const uint32_t elapsed = Elapsed();
    const uint32_t steps = m_Step.Steps(elapsed);
    // Before the first step the output keeps what it held.
    if (steps == 0) return 0;
    const uint32_t level = m_Step.LevelOfSteps(steps);
    if (m_pWork) m_pWork->CrossBlend(m_pFrom, 0, 0, kAreaWidth, kAreaHeight, m_pTo, 0, 0, int(level));
    if (m_pOutput && HasPicture(m_pWork)) {
        const int32_t* sources =
            m_Ripple.BlockSources(CWaterRipple::Amplitude(level), CWaterRipple::Phase(elapsed));
        m_pOutput->AddDirtyRect(0, 0, kAreaWidth, kAreaHeight);
        // Both locks end with this block, before FinishWithTo copies into the output.
        CLockedPixels out(m_pOutput), work(m_pWork);
        if (out.Ok() && work.Ok())
            MoveBlockPairsPixels(out.View(), work.View(), sources, kAreaWidth / 2, kAreaHeight / 2);
    }
    if (level == m_Step.lastLevel) FinishWithTo();
    return 0;
}
