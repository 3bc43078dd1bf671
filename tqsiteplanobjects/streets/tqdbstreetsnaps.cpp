// Object snaps and intersections of the plan street: the line under the
// cursor (axis or offset line) snaps as a polyline does; crossings are those
// of the axis and the offset lines, or of the axes alone between two plan
// streets.
#include <cmath>
#include <memory>

#include "../internal/tqcvstreetcurve.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// One intersection query on a temporary line, with or without a
// projection plane.
Zcad::ErrorStatus crossings(const ZcDbPolyline& line, const ZcDbEntity* entity,
                            ZcDb::Intersect type, const ZcGePlane* plane, ZcGePoint3dArray& points,
                            ZcGsMarker otherMarker) {
    return plane ? line.intersectWith(entity, type, *plane, points, 0, otherMarker)
                 : line.intersectWith(entity, type, points, 0, otherMarker);
}

Zcad::ErrorStatus intersectStreet(const TqDbStreet& street, const ZcDbEntity* entity,
                                  ZcDb::Intersect type, const ZcGePlane* plane,
                                  ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                  ZcGsMarker otherMarker) {
    // The outside commands reload the streets after anything cut or
    // extended against one.
    if (TqRsStreetDocData* data = tqcvCurrentStreetDocData()) data->needStreetsToReload = 1;
    if (thisMarker != 0) {
        const auto line = tqcvstreet::pickedLine(street, thisMarker);
        if (!line) return Zcad::eOk;
        const Zcad::ErrorStatus es = crossings(*line, entity, type, plane, points, otherMarker);
        return plane ? Zcad::eOk : es;
    }
    const auto axis = tqcvstreet::axisOf(street);
    if (!axis) return Zcad::eOk;
    if (entity && entity->isA() == TqDbStreet::desc()) {
        // Two plan streets meet axis to axis.
        const Zcad::ErrorStatus es = crossings(*axis, entity, type, plane, points, 1);
        return plane ? Zcad::eOk : es;
    }
    Zcad::ErrorStatus es = crossings(*axis, entity, type, plane, points, otherMarker);
    if (es != Zcad::eOk && !plane) return es;
    for (int k = 1; k < street.getWidthNum(); ++k) {
        for (const int side : {1, -1}) {
            ZcDbPolyline* raw = nullptr;
            const int made = street.CreateOffsetPoly(raw, k, side);
            const std::unique_ptr<ZcDbPolyline> line(raw);
            if (made != 1 || !line) continue;
            es = crossings(*line, entity, type, plane, points, otherMarker);
            if (es != Zcad::eOk) return es;
        }
    }
    return es;
}

}  // namespace

Zcad::ErrorStatus TqDbStreet::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                const ZcGePoint3d& pickPoint,
                                                const ZcGePoint3d& lastPoint,
                                                const ZcGeMatrix3d& viewXform,
                                                ZcGePoint3dArray& snapPoints,
                                                ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    const auto line = tqcvstreet::pickedLine(*this, marker);
    if (!line) return Zcad::eOk;
    ZcGePoint3d on;
    double t = 0.0;
    if (line->getClosestPointTo(pickPoint, on, false) == Zcad::eOk) line->getParamAtPoint(on, t);
    // The polyline's own marker: the number of the segment under the cursor.
    const ZcGsMarker segment = static_cast<ZcGsMarker>(std::floor(t)) + 1;
    line->getOsnapPoints(mode, segment, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                               ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                               ZcGsMarker otherMarker) const {
    assertReadEnabled();
    return intersectStreet(*this, entity, type, nullptr, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbStreet::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                               const ZcGePlane& plane, ZcGePoint3dArray& points,
                                               ZcGsMarker thisMarker,
                                               ZcGsMarker otherMarker) const {
    assertReadEnabled();
    return intersectStreet(*this, entity, type, &plane, points, thisMarker, otherMarker);
}
