// An alignment moved, turned or scaled through its points of intersection:
// the PIs and the ends of their curve groups move, radii and clothoid
// lengths stay, and the plan is rebuilt from them.
#include "tqalignmentobjects/tqdbalignment.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint3d.h"

namespace {

// What the host's transformation answers when the alignment keeps its place.
constexpr Zcad::ErrorStatus kAlignmentTransformRefused = static_cast<Zcad::ErrorStatus>(1);

void transformAlignmentPoint(ZcGePoint2d& point, const ZcGeMatrix3d& xform) {
    ZcGePoint3d moved(point.x, point.y, 0.0);
    moved.transformBy(xform);
    point.set(moved.x, moved.y);
}

}  // namespace

Zcad::ErrorStatus TqDbAlignment::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Offset clothoids and compound alignments cannot be rebuilt from PIs.
    if (m_isCompound || сontainSpiralOffset()) return kAlignmentTransformRefused;
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    m_plan.getTangentIntersectionPoints(records, 0, 1, 1);
    for (const TqRsAlignmentPlan::PIInfo& record : records)
        if (record.type == TqSt::kPICompound) return kAlignmentTransformRefused;
    for (TqRsAlignmentPlan::PIInfo& record : records) {
        transformAlignmentPoint(record.piPoint, xform);
        transformAlignmentPoint(record.startPoint, xform);
        transformAlignmentPoint(record.endPoint, xform);
    }
    return calculatePlan(records) ? Zcad::eOk : kAlignmentTransformRefused;
}
