#pragma once
// What the alignment's grips and their dynamic dimensions share: the kinds
// of grips, the texts the dimensions show and the points they stand on.
#include "tqstyles/tqrsalignmentplan.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbDatabase;
class TqRsPlanEntityCurve;
class TqRsPlanEntitySpiral;

namespace tqag {

enum AlignmentGripKind : int {
    kGripPI = 0,
    kGripTangentMid = 1,
    kGripCurveStart = 2,
    kGripCurveRadius = 3,
    kGripCurveEnd = 4,
    kGripPIAlongIn = 10,
    kGripPIAlongOut = 11,
    kGripCurveJoint = 12,
    kGripAlignmentEnd = 13,
};

// The prefix and the value at the drawing's linear precision, halves away
// from zero.
CString gripDimensionText(const wchar_t* prefix, double value, const ZcDbDatabase* db);
// The spiral's centre of curvature seen from its two normals and the point
// a radial dimension of its length stands on (its start, or its end);
// false when the normals do not meet.
bool gripSpiralDimensionPoints(const TqRsPlanEntitySpiral& spiral, bool atEnd, ZcGePoint3d& centre,
                               ZcGePoint3d& chord);
// The first circular curve among the record's elements, or null.
TqRsPlanEntityCurve* gripFirstCurve(const TqRsAlignmentPlan& plan,
                                    const TqRsAlignmentPlan::PIInfo& record);
// The point half-way along the curve's parameter interval.
ZcGePoint2d gripCurveMiddle(const TqRsPlanEntityCurve& curve);

}  // namespace tqag
