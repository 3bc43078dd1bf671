#pragma once
// The dynamic dimensions the street grips show: a leg's length as an
// aligned dimension whose text reads along the leg, and the dimension data
// that carries a dimension to the host.
#include <cmath>

#include "tqsiteplanobjects/tqgpdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

namespace tqcvstreet {

// The text rotation of a leg's dimension from x1 to x2, so that the text
// reads upright whichever way the leg runs.
inline double legTextRotation(const ZcGePoint3d& x1, const ZcGePoint3d& x2) {
    const double pi = std::acos(-1.0);
    const ZcGeVector2d d(x2.x - x1.x, x2.y - x1.y);
    const double a = std::fabs(d.angleTo(ZcGeVector2d::kXAxis));
    if (x1.x > x2.x && x1.y < x2.y) return a >= pi / 2 ? a + pi : a;
    if (x1.x < x2.x && x1.y > x2.y) return a < pi / 2 ? -a : a;
    if (x1.x > x2.x && x1.y > x2.y) return a > pi / 2 ? -a : a + pi;
    return a > pi / 2 ? -a : a;
}

// Places the leg dimension on the leg from x1 to x2; the dimension line
// stands `lift` to the left of x2.
inline void fitLegDimension(ZcDbAlignedDimension& dim, const ZcGePoint3d& x1, const ZcGePoint3d& x2,
                            double lift) {
    dim.setXLine1Point(x1);
    dim.setXLine2Point(x2);
    dim.setTextRotation(legTextRotation(x1, x2));
    ZcGeVector2d normal(-(x2.y - x1.y), x2.x - x1.x);
    if (!normal.isZeroLength()) normal.normalize();
    dim.setDimLinePoint(x2 + ZcGeVector3d(normal.x, normal.y, 0.0) * lift);
}

// A new leg dimension with the drawing's defaults, lifted by a tenth of the
// host's dimension scale.
inline ZcDbAlignedDimension* legDimension(const ZcDbObjectId& owner, const ZcGePoint3d& x1,
                                          const ZcGePoint3d& x2, double dimScale) {
    auto* dim = new ZcDbAlignedDimension();
    dim->setDatabaseDefaults(owner.database());
    dim->setNormal(ZcGeVector3d::kZAxis);
    dim->setElevation(0.0);
    fitLegDimension(*dim, x1, x2, dimScale / 10.0);
    return dim;
}

// The dimension data of a dimension shown for the grip: focal, editable
// through `setValue` when one is given.
inline ZcDbDimData* dimensionData(ZcDbDimension* dim, const ZcDbObjectId& owner, TqGpData* grip,
                                  DimDataSetValueFuncPtr setValue) {
    auto* data = new ZcDbDimData(dim);
    data->setOwnerId(owner);
    data->setDimFocal(true);
    data->setDimEditable(setValue != nullptr);
    if (setValue) data->setDimSetFunc(setValue);
    data->setAppData(grip);
    return data;
}

}  // namespace tqcvstreet
