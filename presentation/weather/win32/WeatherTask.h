#pragma once
// What the rain, snow and leaf tasks share: a game task drawn over the stage into a target surface
// (the back buffer) as long as it is visible, with image slots for the pictures its particles
// show. The in-game state object hides the effects during the save screen by the visible flag.
#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameTask.h"
#include "presentation/weather/core/WeatherCanvas.h"

class CWeatherTask : public CGameTask {
public:
    static constexpr int kImageSlots = 5;

    // Ends the task; 1.
    int Stop();
    void SetVisible(int visible) { m_bVisible = visible; }
    int IsVisible() const { return m_bVisible; }
    CDirectDrawSurface* GetTarget() const { return m_pTarget; }
    CDirectDrawSurface* GetImage(int slot) { return &m_Images[slot]; }
    void ReleaseImages();
    int IsRunning() const;

protected:
    CWeatherTask(const char* name, const char* description);
    ~CWeatherTask() override;

    // The task started at the priority with the target, hidden while resetParticles(prefill) runs,
    // then shown as asked.
    template <class Reset>
    int StartWith(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible,
                  Reset resetParticles) {
        const int result = CGameTask::Start(priority);
        m_pTarget = target;
        m_bVisible = 0;
        resetParticles(prefill != 0);
        m_bVisible = visible;
        return result;
    }
    // Whether this frame draws: visible, with a target (and for snow and leaves a first picture).
    bool CanDraw(bool needsImage) const;

    CDirectDrawSurface* m_pTarget = nullptr;
    int m_bVisible = 0;
    CDirectDrawSurface m_Images[kImageSlots];
};

// The particles' drawing onto a surface with the task's image slots.
class CSurfaceWeatherCanvas : public CWeatherCanvas {
public:
    CSurfaceWeatherCanvas(CDirectDrawSurface* target, CDirectDrawSurface* images)
        : m_pTarget(target), m_pImages(images) {}
    void Line(int x0, int y0, int x1, int y1, int level) override;
    void Flake(int slot, int x, int y, int size) override;
    void Leaf(int slot, int x, int y, int sx, int sw, int sh, int angle, float zoom) override;

private:
    CDirectDrawSurface* m_pTarget;
    CDirectDrawSurface* m_pImages;
};
