#pragma once
// An axis-aligned box in world coordinates; empty until a point is added.
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbExtents {
public:
    ZcDbExtents();
    ZcDbExtents(const ZcGePoint3d& min, const ZcGePoint3d& max);

    const ZcGePoint3d& minPoint() const { return m_min; }
    const ZcGePoint3d& maxPoint() const { return m_max; }
    // A box whose corners are not ordered is refused with eInvalidExtents.
    Zcad::ErrorStatus set(const ZcGePoint3d& min, const ZcGePoint3d& max);
    void addPoint(const ZcGePoint3d& pt);
    void addExt(const ZcDbExtents& src);
    bool isValid() const;
    // The box of the transformed corners.
    void transformBy(const ZcGeMatrix3d& mat);
    bool contains(const ZcGePoint3d& pt) const;

private:
    ZcGePoint3d m_min, m_max;
};
