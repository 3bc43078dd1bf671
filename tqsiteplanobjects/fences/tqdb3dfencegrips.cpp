// The fence's grips: the 3D polyline's own, then one per gate. A drag that
// would leave the gates without room is undone; a gate dragged goes to the
// closest point of the fence when it keeps its clearances there.
#include "tqsiteplanobjects/tqdb3dfence.h"

#include "zrx/db/zdbgripdata.h"

// Both grip-move overloads sort the picked grips into polyline grips and gate grips and end in
// this shared routine. The polyline part moves first through the callback, and the gates are then
// placed on the plan line that results. The layout test runs with the gate parameters still
// unchanged, so a gate at parameter 1.5 is tested halfway along the moved segment 1. If it fails,
// the callback runs again with the opposite offset and no gate is touched.
template <class MoveBase>
void TqDb3dFence::moveGates(const ZcArray<int>& gates, const ZcGeVector3d& offset,
                            MoveBase&& moveBase) {
    moveBase(offset);
    if (!TestFromMoveGRP()) {
        moveBase(-offset);
        return;
    }
    const ZcDbPolyline* plan = planPolyline();
    ZcGePoint3dArray points;
    // Taken after the polyline has moved, so a gate that is not dragged keeps its parameter and
    // rides along with its segment.
    for (int i = 0; i < m_gateParams.length(); ++i) points.append(coordinate(i));
    for (int g : gates) {
        if (g < 0 || g >= points.length()) continue;
        // The offset's z is dropped, because gates are placed in plan only.
        const ZcGePoint3d wanted = points[g] + offset;
        ZcGePoint3d closest;
        if (plan->getClosestPointTo(ZcGePoint3d(wanted.x, wanted.y, plan->elevation()), closest,
                                    false) != Zcad::eOk)
            continue;
        // A refused gate keeps the point it had before this step, while the other dragged gates
        // can still move.
        if (TestInsertGate(closest, g)) points[g] = closest;
    }
    for (int i = 0; i < points.length(); ++i) {
        double param = 0.0;
        // When no parameter is found for a point, the gate keeps its old one.
        if (plan->getParamAtPoint(points[i], param) == Zcad::eOk) m_gateParams[i] = param;
    }
    gatesChanged();
}

Zcad::ErrorStatus TqDb3dFence::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                                ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDb3dPolyline::subGetGripPoints(points, osnapModes, geomIds);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i < m_gateParams.length(); ++i) {
        ZcGePoint3d at;
        if (polyline()->getPointAtParam(m_gateParams[i], at) != Zcad::eOk) continue;
        // The plan polyline is flat, so the grip is raised to the fence's own height there.
        at.z = elevationAtPoint(at);
        points.append(at);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dFence::subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                                int gripSize, const ZcGeVector3d& viewDirection,
                                                int flags) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es =
        TqDb3dPolyline::subGetGripPoints(grips, viewUnitSize, gripSize, viewDirection, flags);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i < m_gateParams.length(); ++i) {
        ZcGePoint3d at;
        if (polyline()->getPointAtParam(m_gateParams[i], at) != Zcad::eOk) continue;
        at.z = elevationAtPoint(at);
        auto* record = new GateGripRecord();
        // Any kind above 3 makes the record overload of subMoveGripPointsAt treat the record as a
        // gate's.
        record->kind = 5;
        record->gate = i;
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(at);
        grip->setAppData(record);
        grips.append(grip);
        // The fence owns the record and the grip only points to it, so it must live until
        // freeGateGrips.
        m_gateGrips.append(record);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dFence::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                   const ZcGeVector3d& offset) {
    assertWriteEnabled();
    ZcGePoint3dArray own;
    ZcDbIntArray modes, ids;
    // The qualified call leaves the gate grips out. With 4 polyline grips, index 3 is a polyline
    // grip and index 5 is gate 1.
    TqDb3dPolyline::subGetGripPoints(own, modes, ids);
    const int count = own.length();
    ZcDbIntArray vertices;
    ZcArray<int> gates;
    for (int m : indices) {
        if (m < count)
            vertices.append(m);
        else
            gates.append(m - count);
    }
    moveGates(gates, offset, [&](const ZcGeVector3d& by) {
        if (!vertices.isEmpty()) TqDb3dPolyline::subMoveGripPointsAt(vertices, by);
    });
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dFence::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                                   const ZcGeVector3d& offset, int flags) {
    assertWriteEnabled();
    ZcDbVoidPtrArray own;
    ZcArray<int> gates;
    for (void* r : records) {
        auto* record = static_cast<GripRecord*>(r);
        if (!record) continue;
        // Gate records are the fence's own: the 3D polyline never sees them.
        if (record->kind > 3)
            gates.append(static_cast<GateGripRecord*>(record)->gate);
        else
            own.append(r);
    }
    // A selection mixing both sorts of grip moves nothing here and still returns eOk.
    if (!own.isEmpty() && !gates.isEmpty()) return Zcad::eOk;
    moveGates(gates, offset, [&](const ZcGeVector3d& by) {
        if (!own.isEmpty()) TqDb3dPolyline::subMoveGripPointsAt(own, by, flags);
    });
    return Zcad::eOk;
}

void TqDb3dFence::subGripStatus(ZcDb::GripStat status) {
    // The 3D polyline frees its own records and dimensions.
    TqDb3dPolyline::subGripStatus(status);
    if (status == ZcDb::kGripsToBeDeleted) freeGateGrips();
}

void TqDb3dFence::freeGateGrips() const {
    for (GateGripRecord* record : m_gateGrips) delete record;
    // Emptying the list keeps a later call from deleting the same records twice.
    m_gateGrips.removeAll();
}
