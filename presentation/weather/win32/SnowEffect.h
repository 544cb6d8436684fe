#pragma once
// The three-dimensional snow: a task of its own with a task list of its own, a camera (eye, target
// and up vectors and the view matrix they give) and a surface. The game application constructs it
// and destroys it with itself; it is never added to the application's task list and nothing is
// ever added to its own.
#include <cstdint>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/pixels/core/Matrix4.h"
#include "engine/tasks/core/TaskList.h"

class CSnowEffect : public CTask {
public:
    static constexpr uint32_t kTickMs = 32;

    CSnowEffect();
    ~CSnowEffect() override;

    // Every frame: the view matrix from the eye and the target, the own list's draw pass, its update
    // pass every 32 ms, then up to the pending number of its scene-priority tasks killed.
    int Update();
    // The row-vector view matrix of a camera at eye looking at target with the given up.
    static void LookAt(CMatrix4* out, const CVector3& eye, const CVector3& target,
                       const CVector3& up);

    CTaskList* GetTasks() { return &m_Tasks; }
    const CMatrix4& GetView() const { return m_View; }
    void SetPendingKills(int n) { m_PendingKills = n; }

private:
    CTaskList m_Tasks;
    CVector3 m_Eye, m_Target, m_Up;
    CMatrix4 m_View;
    CDirectDrawSurface m_Surface;
    int m_bEnable = 1;
    double m_Settings[3] = {10.0, 10.0, 10.0};  // three reals of 10 that nothing reads
    uint32_t m_LastTick = 0;
    int m_PendingKills = 0;
};
