#pragma once
// The water transition: a cross-fade whose picture is rippled by circular waves moving outward,
// strongest at half time and still at both ends.
#include "presentation/transition/core/WaterRipple.h"
#include "presentation/transition/win32/Transition.h"

class CUpdateWater : public CTransition {
public:
    CUpdateWater();
    ~CUpdateWater() override;

    // The tables are built at the first start and kept.
    int Start(uint32_t duration, CDirectDrawSurface* output, CDirectDrawSurface* from,
              CDirectDrawSurface* to, CDirectDrawSurface* work, CTask* owner,
              TaskCallback callback);
    int Draw();
    const CWaterRipple& GetRipple() const { return m_Ripple; }

private:
    CDirectDrawSurface* m_pWork = nullptr;
    CWaterRipple m_Ripple;
};
