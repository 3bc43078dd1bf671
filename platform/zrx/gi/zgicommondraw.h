#pragma once
// What world and viewport drawing contexts share: the regeneration kind,
// the dragging flag, the traits, the context and the curve deviation.
#include <cstdint>

#include "zrx/ge/zcgepoint3d.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgienums.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/rx/zrxobject.h"

class ZcGiCommonDraw : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiCommonDraw);

    virtual ZcGiRegenType regenType() const = 0;
    virtual bool regenAbort() const = 0;
    virtual ZcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual ZcGiGeometry* rawGeometry() const = 0;
    virtual bool isDragging() const = 0;
    virtual ZcGiContext* context() = 0;
    virtual std::uint32_t numberOfIsolines() const = 0;
    virtual double deviation(const ZcGiDeviationType type, const ZcGePoint3d& point) const = 0;
    virtual bool secondaryCall() const { return false; }
};
