/*
 * Keeps the state common to the weather tasks and passes particle drawing on to a surface. CanDraw
 * tells a task whether a frame may draw; the canvas turns each line, flake or leaf into one call
 * on the target, with pictures from the image slots it was given.
 */
#include "presentation/weather/win32/WeatherTask.h"

#include "engine/app/win32/QovApp.h"

CWeatherTask::CWeatherTask(const char* name, const char* description) {
    SetName(description);
    SetHandlerName(name);
}

CWeatherTask::~CWeatherTask() { ReleaseImages(); }

int CWeatherTask::Stop() {
    End();
    return 1;
}

void CWeatherTask::ReleaseImages() {
    for (CDirectDrawSurface& s : m_Images) s.Release();
}

// A task marked for killing counts as stopped even while it is still listed.
int CWeatherTask::IsRunning() const {
    return g_pApp && g_pApp->GetTaskList()->Exists(this) && !m_bKill;
}

// Only the value 1 counts as visible. Slot 0 alone answers for the pictures.
bool CWeatherTask::CanDraw(bool needsImage) const {
    if (m_bVisible != 1 || !m_pTarget) return false;
    return !needsImage || m_Images[0].GetSurface() || m_Images[0].IsCreated();
}

void CSurfaceWeatherCanvas::Line(int x0, int y0, int x1, int y1, int level) {
    m_pTarget->DrawBrightLine(x0, y0, x1, y1, level);
}

void CSurfaceWeatherCanvas::Flake(int slot, int x, int y, int size) {
    m_pTarget->StretchAddBlt(x, y, size, size, &m_pImages[slot]);
}

void CSurfaceWeatherCanvas::Leaf(int slot, int x, int y, int sx, int sw, int sh, int angle,
                                 float zoom) {
    m_pTarget->RotateBlt(x, y, &m_pImages[slot], sx, 0, sw, sh, angle, zoom);
}
