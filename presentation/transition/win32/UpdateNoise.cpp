/*
 * Plays the noise transition, with CNoiseFade deciding from the clock what a frame shows and when
 * the run ends. Draw refills the work surface with noise and carries that decision out.
 */
#include "presentation/transition/win32/UpdateNoise.h"

CUpdateNoise::CUpdateNoise() : CTransition("CUpdateNoise") {
    CTask::SetCallback(TASK_PHASE_DRAW, &CUpdateNoise::Draw);
}

CUpdateNoise::~CUpdateNoise() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CUpdateNoise::Start(uint32_t duration, CDirectDrawSurface* output, CDirectDrawSurface* from,
                        CDirectDrawSurface* to, CDirectDrawSurface* work, const RECT* rect,
                        CTask* owner, TaskCallback callback) {
    SetPictures(output, from, to);
    m_pWork = work;
    SetArea(rect);
    // The fade starts first, because BeginTiming copies its step rule. Draw follows the fade's own
    // timing, not the base's step count.
    m_Fade.Start(duration, Now());
    BeginTiming(m_Fade.GetStep());
    return Launch(owner, callback);
}

int CUpdateNoise::Draw() {
    if (m_bSkip) {
        End();
        return 0;
    }
    const CNoiseFade::Frame frame = m_Fade.Next(Now());
    if (frame.draw == CNoiseFade::DRAW_FROM) {
        Show(m_pFrom);
        return 0;
    }
    if (m_pWork) m_pWork->Noise(m_X, m_Y, m_Width, m_Height);
    // At level 0 of the second half the noise is copied plain instead of blended.
    if (m_pOutput && m_pWork) {
        if (frame.draw == CNoiseFade::DRAW_INTO_NOISE)
            m_pOutput->CrossBlend(m_pFrom, m_X, m_Y, m_Width, m_Height, m_pWork, m_X, m_Y,
                                  int(frame.level));
        else if (frame.level == 0)
            m_pOutput->BitBlt(m_X, m_Y, m_Width, m_Height, m_pWork, m_X, m_Y, 0);
        else
            m_pOutput->CrossBlend(m_pWork, m_X, m_Y, m_Width, m_Height, m_pTo, m_X, m_Y,
                                  int(frame.level));
    }
    // Tested after drawing, so the closing frame reaches the output before the owner is called
    // back.
    if (frame.ends) End();
    return 0;
}
