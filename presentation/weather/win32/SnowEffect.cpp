/*
 * Runs a private task list inside one task's update. Each enabled call rebuilds the view matrix
 * and runs the list's draw phase, the list's update phase runs only when kTickMs has passed, and
 * pending kills are then handed out to scene tasks.
 */
#include "presentation/weather/win32/SnowEffect.h"

#include <cmath>

#include "engine/app/win32/TimeSource.h"

CSnowEffect::CSnowEffect() : m_Target(0, 0, 1), m_Up(0, 1, 0) {
    SetName("CSnowEffect");
    SetCallback(TASK_PHASE_UPDATE, &CSnowEffect::Update);
}

CSnowEffect::~CSnowEffect() {
    SetCallback(TASK_PHASE_UPDATE, &CTask::EmptyFunction);
    m_Surface.Release();
}

namespace {

CVector3 Sub(const CVector3& a, const CVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
CVector3 Cross(const CVector3& a, const CVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const CVector3& a, const CVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
CVector3 Unit(const CVector3& v) {
    const float n = std::sqrt(Dot(v, v));
    return n > 0 ? CVector3(v.x / n, v.y / n, v.z / n) : v;
}

}  // namespace

// Builds a left-handed view matrix for row vectors, with the translation in the last row. Eye (0,
// 0, 0), target (0, 0, 1) and up (0, 1, 0) give the identity.
void CSnowEffect::LookAt(CMatrix4* out, const CVector3& eye, const CVector3& target,
                         const CVector3& up) {
    const CVector3 z = Unit(Sub(target, eye));
    const CVector3 x = Unit(Cross(up, z));
    // Needs no Unit, since z and x are already perpendicular unit vectors.
    const CVector3 y = Cross(z, x);
    const float rows[4][4] = {{x.x, y.x, z.x, 0},
                              {x.y, y.y, z.y, 0},
                              {x.z, y.z, z.z, 0},
                              {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out->m[i][j] = rows[i][j];
}

int CSnowEffect::Update() {
    if (!m_bEnable) return 0;
    LookAt(&m_View, m_Eye, m_Target, m_Up);
    m_Tasks.Run(TASK_PHASE_DRAW);
    const uint32_t now = GetTimeMs();
    if (now - m_LastTick >= kTickMs) {
        // Set to now rather than advanced by kTickMs, so a late call runs one update and does not
        // catch up on missed ones.
        m_LastTick = now;
        m_Tasks.Run(TASK_PHASE_UPDATE);
    }
    // Tasks already marked do not use up a pending kill, and kills that find no task stay pending
    // for the next call.
    for (CTask* t = m_Tasks.GetHead()->m_pNext; t && t != m_Tasks.GetTail() && m_PendingKills > 0;
         t = t->m_pNext) {
        if (t->m_Priority != TASK_PRI_SCENE || t->m_bKill) continue;
        t->m_bKill = 1;
        --m_PendingKills;
    }
    return 0;
}
