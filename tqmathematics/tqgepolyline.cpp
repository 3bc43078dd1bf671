/*
 * Supplies the neutral answers of the polyline base and works out an object's kind from its
 * runtime class.
 */
#include "tqmathematics/tqgepolyline.h"

#include "tqmathematics/tqgepolyline2dwitharc.h"
#include "tqmathematics/tqgepolyline3dwitharc.h"
#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePolyline, CObject, tqmath::kRecordSchema)

void TqGePolyline::Serialize(CArchive&) {}

TqGePoint3d TqGePolyline::GetPoint3dAt(int) const {
    return TqGePoint3d(0.0, 0.0, 0.0);
}

// IsKindOf also accepts derived classes: a TqGePolyline2dWithArc tested against TqGePolyline2d
// first would give 1, not 4.
int TqGePolyline::GetType() const {
    // The kinds with arcs before their bases.
    if (IsKindOf(RUNTIME_CLASS(TqGePolyline2dWithArc))) return k2dWithArc;
    if (IsKindOf(RUNTIME_CLASS(TqGePolyline3dWithArc))) return k3dWithArc;
    if (IsKindOf(RUNTIME_CLASS(TqGePolyline2d))) return k2d;
    if (IsKindOf(RUNTIME_CLASS(TqGePolyline3d))) return k3d;
    return kOther;
}
