// Object snaps and intersections of the 3D street: end, middle and nearest
// points of its axis with the corner arcs of the vertex radii, nearest
// points of the 3D offset lines, and the crossings of the axis.
#include <algorithm>
#include <cmath>
#include <memory>

#include "../internal/tqcvstreetcurve.h"
#include "../internal/tqcvstreetplan.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"

using tqcvstreet::lifted;
using tqcvstreet::plan;

namespace {

// Collects snap points by walking the drawn vertices of the street and cutting rounded corners
// down to their arcs, and finds crossings by handing the axis polyline to the host. The walk
// carries one running point, the start of the current straight piece, which moves to the arc's end
// after a rounded corner and to the vertex otherwise. Near snaps also ask the offset polylines,
// built for the request and freed again. Points found before a corner arc fails stay in the list,
// and the snap request still reports success.
ZcGePoint3d middleOf(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return a + (b - a) * 0.5;
}

// The point of the segment nearest to the line through the pick point
// along the view direction (nearest in space without a direction).
ZcGePoint3d nearestSeen(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& pick,
                        const ZcGeVector3d& view) {
    ZcGeVector3d along = b - a, toPick = pick - a;
    if (!view.isZeroLength()) {
        const ZcGeVector3d d = view.normal();
        // Dropping the part along the view leaves both vectors in the screen plane, so t is
        // measured as the user sees it but applied to the segment in space. Looking along z at
        // (0,0,0) to (10,0,10) with the pick at (5,0,0), t is 0.5 and the result is (5,0,5).
        along -= d * along.dotProduct(d);
        toPick -= d * toPick.dotProduct(d);
    }
    const double squared = along.dotProduct(along);
    // Zero when the ends coincide or the segment runs along the view; either would divide by zero
    // below.
    if (squared <= 0.0) return a;
    const double t = std::clamp(toPick.dotProduct(along) / squared, 0.0, 1.0);
    return a + (b - a) * t;
}

}  // namespace

Zcad::ErrorStatus TqDbStreet3D::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker,
                                                  const ZcGePoint3d& pickPoint, const ZcGePoint3d&,
                                                  const ZcGeMatrix3d& viewXform,
                                                  ZcGePoint3dArray& snapPoints,
                                                  ZcDbIntArray&) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    const int drawn = numVerts();
    if (count < 2 || drawn < 1) return Zcad::eOk;
    // The third row of the view transform is the world direction of the view's depth. Its sign and
    // length do not matter, because nearestSeen normalises it and projects it out.
    const ZcGeVector3d view(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2));
    auto at = [&](int i) { return lifted(plan(m_f->vertices[i]->getVertex())); };
    // Tested against all vertices, not just the drawn ones, so the last drawn vertex can count as
    // rounded when another follows it. The bounds also keep at(i + 1) in fillet inside the list.
    auto rounded = [&](int i) {
        return i >= 1 && i < count - 1 && m_f->vertices[i]->getJoinType() == kTqJoinRounded;
    };
    ZcGePoint3d a = at(0);
    ZcGePoint3d arc[3];
    ZcGeCircArc2d circle;
    // The corner arc of the vertex radius alone: start, middle, end.
    auto fillet = [&](int i) {
        // The incoming leg starts at the running point, so after a rounded corner it is the rest
        // of the leg behind the previous arc that has to hold this one.
        if (!tqcvstreet::axisCorner(plan(a), plan(at(i)), plan(at(i + 1)),
                                    m_f->vertices[i]->getRadius(), circle))
            return false;
        ZcGePoint2d s, q, e;
        tqcvstreet::cornerSamples(circle, s, q, e);
        arc[0] = lifted(s);
        arc[1] = lifted(q);
        arc[2] = lifted(e);
        return true;
    };
    switch (mode) {
        case ZcDb::kOsModeEnd:
            // A continued start leaves vertex 0 out of the snaps, yet the running point still
            // begins there, so a corner at vertex 1 has its incoming leg.
            for (int i = m_f->start.continued ? 1 : 0; i < drawn; ++i) {
                snapPoints.append(at(i));
                if (rounded(i)) {
                    if (!fillet(i)) return Zcad::eOk;
                    snapPoints.append(arc[0]);
                    snapPoints.append(arc[2]);
                    a = arc[2];
                } else {
                    a = at(i);
                }
            }
            break;
        case ZcDb::kOsModeMid:
            for (int i = 1; i < drawn; ++i) {
                if (rounded(i)) {
                    if (!fillet(i)) return Zcad::eOk;
                    snapPoints.append(arc[1]);
                    // The straight piece ends where the arc begins, so its middle is not the
                    // middle between the two vertices.
                    snapPoints.append(middleOf(a, arc[0]));
                    a = arc[2];
                } else {
                    snapPoints.append(middleOf(a, at(i)));
                    a = at(i);
                }
            }
            break;
        case ZcDb::kOsModeNear: {
            for (int i = 1; i < drawn; ++i) {
                // Unlike the other modes, the last drawn vertex is taken as a straight end here,
                // even when it is rounded and a vertex follows.
                if (rounded(i) && i < drawn - 1) {
                    if (!fillet(i)) return Zcad::eOk;
                    snapPoints.append(lifted(circle.closestPointTo(plan(pickPoint))));
                    snapPoints.append(nearestSeen(a, arc[0], pickPoint, view));
                    a = arc[2];
                } else {
                    snapPoints.append(nearestSeen(a, at(i), pickPoint, view));
                    a = at(i);
                }
            }
            for (int k = 1; k < getWidthNum(); ++k) {
                for (const int side : {1, -1}) {
                    TqDb3dPolyline* raw = nullptr;
                    const int made = CreateOffset3DPoly(raw, k, side);
                    // Takes over the polyline before the result is tested, so it is freed on each
                    // path, including when the offset was not made.
                    const std::unique_ptr<TqDb3dPolyline> line(raw);
                    ZcGePoint3d near;
                    if (made == 1 && line &&
                        line->getClosestPointTo(pickPoint, ZcGeVector3d::kZAxis, near, false) ==
                            Zcad::eOk)
                        snapPoints.append(near);
                }
            }
            break;
        }
        default:
            break;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet3D::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                                 ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                 ZcGsMarker otherMarker) const {
    assertReadEnabled();
    // The offset lines add no crossings; the entity is met with the axis alone.
    return tqcvstreet::onAxis(*this, [&](const ZcDbPolyline& axis) {
        return axis.intersectWith(entity, type, points, thisMarker, otherMarker);
    });
}

Zcad::ErrorStatus TqDbStreet3D::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                                 const ZcGePlane& plane, ZcGePoint3dArray& points,
                                                 ZcGsMarker thisMarker,
                                                 ZcGsMarker otherMarker) const {
    assertReadEnabled();
    return tqcvstreet::onAxis(*this, [&](const ZcDbPolyline& axis) {
        return axis.intersectWith(entity, type, plane, points, thisMarker, otherMarker);
    });
}
