// The assembly in the plan: its markers through the assembly style, snaps
// at its offsets, grips of its position and offsets, its transformation and
// extents, and the anchors of its title.
#include <algorithm>

#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridorassemblystyle.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Half the side of the square the assembly's extents make.
constexpr double kAssemblyHalfExtent = 5.0;

}  // namespace

// A due recalculation runs before anything is drawn, even when the style then fails to open and no
// marker appears. Outside plan views the method leaves early, so the flag stays set for a later
// plan drawing.
bool TqDbAssembly::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw || !tqutIsPlanView(draw)) return true;
    // During a drag the flag is left as it is, so the subassemblies are not recalculated for each
    // drag image; the first ordinary drawing afterwards does it once. The argument 0 keeps the
    // recalculation from asking for redisplays while a drawing is already under way.
    if (m_needsRecalculation && !draw->isDragging()) {
        recalcAllSubassemblies(0);
        m_needsRecalculation = false;
    }
    ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return true;
    style->drawBasePoint(draw, this, m_position);
    // Index 0 is the base offset, already marked by drawBasePoint, so the offset markers begin at
    // 1.
    for (int i = 1; i < m_offsets.length(); ++i)
        style->drawOffsetPoint(draw, this, m_position + m_offsets[i]->offsetElevation().asVector());
    return true;
}

Zcad::ErrorStatus TqDbAssembly::subGetOsnapPoints(ZcDb::OsnapMode, ZcGsMarker, const ZcGePoint3d&,
                                                  const ZcGePoint3d&, const ZcGeMatrix3d&,
                                                  ZcGePoint3dArray& snapPoints,
                                                  ZcDbIntArray&) const {
    assertReadEnabled();
    snapPoints.setLogicalLength(0);
    // Offsets hold distances from the position, so each point is the sum of both: position (100,
    // 50) and distance (-10, 2) give (90, 52). The base offset takes part here too, unlike in the
    // grips.
    for (const TqRsAssemblyOffset* offset : m_offsets) {
        const ZcGePoint2d at = m_position + offset->offsetElevation().asVector();
        snapPoints.append(ZcGePoint3d(at.x, at.y, 0.0));
    }
    return Zcad::eOk;
}

// Each grip carries a GripRecord as its app data, which subMoveGripPointsAt later reads to know
// what to move. The same pointer goes into m_gripRecords, from which subGripStatus deletes it;
// that list is mutable because this method is const.
Zcad::ErrorStatus TqDbAssembly::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                 const ZcGeVector3d&, int) const {
    assertReadEnabled();
    auto hand = [&](int kind, int index, const ZcGePoint2d& at) {
        auto* record = new GripRecord{kind, index};
        auto* grip = new ZcDbGripData(ZcGePoint3d(at.x, at.y, 0.0), record);
        grip->setWorldDraw(&TqDbAssembly::grip_worldDraw);
        grip->setViewportDraw(&TqDbAssembly::grip_viewportDraw);
        grips.append(grip);
        m_gripRecords.append(record);
    };
    hand(0, 0, m_position);
    for (int i = 1; i < m_offsets.length(); ++i)
        hand(1, i, m_position + m_offsets[i]->offsetElevation().asVector());
    return Zcad::eOk;
}

// Being static, it has no assembly at hand; the record in the grip's app data alone tells a
// position grip from an offset grip.
bool TqDbAssembly::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* record = grip ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    if (!record || (record->kind != 0 && record->kind != 1)) return true;
    return tqobGripWorldDraw(record->kind == 0 ? 0 : 1, grip, draw, entityId, type, imageGripPoint,
                             gripSize, ZcGeVector2d::kXAxis);
}

// The move is taken in plan only; the z of the shift is dropped. Nothing is recalculated here: the
// flag is set, and subWorldDraw does the work at a drawing that is not a drag.
Zcad::ErrorStatus TqDbAssembly::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                    const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    const ZcGeVector2d shift(offset.x, offset.y);
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* record = static_cast<const GripRecord*>(gripAppData[i]);
        if (!record) continue;
        // Moving the position carries all offsets along, since they are relative to it. Moving an
        // offset changes its distance alone: (-10, 0) shifted by (2, 1) becomes (-8, 1).
        if (record->kind == 0) {
            m_position += shift;
            m_needsRecalculation = true;
        } else if (record->kind == 1 && record->index > 0 && record->index < m_offsets.length()) {
            m_offsets[record->index]->setOffsetElevation(
                m_offsets[record->index]->offsetElevation() + shift);
            m_needsRecalculation = true;
        }
    }
    return Zcad::eOk;
}

// The records must live as long as the grips that point to them, so they are deleted at this
// status alone. Emptying the list afterwards keeps a second call from deleting them again.
void TqDbAssembly::subGripStatus(ZcDb::GripStat status) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (GripRecord* record : m_gripRecords) delete record;
    m_gripRecords.setLogicalLength(0);
}

// The position is transformed as a point at z 0 and its new z is dropped. The offsets keep their
// distances and directions: turned by 90 degrees about the origin, position (10, 0) becomes (0,
// 10), and an offset of (5, 0) then lies at (5, 10).
Zcad::ErrorStatus TqDbAssembly::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    ZcGePoint3d at(m_position.x, m_position.y, 0.0);
    at.transformBy(xform);
    m_position.set(at.x, at.y);
    m_needsRecalculation = true;
    return Zcad::eOk;
}

// The box is added to what the caller's extents already hold. It covers neither offsets nor
// subassemblies; acadLocationPoint gathers the latter by itself.
Zcad::ErrorStatus TqDbAssembly::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents.addPoint(
        ZcGePoint3d(m_position.x - kAssemblyHalfExtent, m_position.y - kAssemblyHalfExtent, 0.0));
    extents.addPoint(
        ZcGePoint3d(m_position.x + kAssemblyHalfExtent, m_position.y + kAssemblyHalfExtent, 0.0));
    return Zcad::eOk;
}

ZcGePoint2d TqDbAssembly::acadLocationPoint(TqSt::AnchorLocationType type) const {
    assertReadEnabled();
    // The box starts as the bare position, so it contains the position and is valid even when
    // there are no subassemblies.
    double minX = m_position.x, maxX = m_position.x;
    double minY = m_position.y, maxY = m_position.y;
    ZcArray<ZcDbObjectId> ids;
    getAllSubassemblies(ids);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk) continue;
        ZcDbExtents box;
        // A subassembly without computed points adds nothing.
        if (sub->getGeomExtents(box) != Zcad::eOk || box.minPoint().x > box.maxPoint().x) continue;
        minX = std::min(minX, box.minPoint().x);
        minY = std::min(minY, box.minPoint().y);
        maxX = std::max(maxX, box.maxPoint().x);
        maxY = std::max(maxY, box.maxPoint().y);
    }
    const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    // Types 0 to 2 keep the x of the position, while 3 to 11 use the left, middle or right of the
    // box. With position x 100 and a box from 90 to 105, type 1 gives x 100 but type 7 gives 97.5.
    switch (static_cast<int>(type)) {
        case 0:
            return ZcGePoint2d(m_position.x, maxY);
        case 1:
            return ZcGePoint2d(m_position.x, midY);
        case 2:
            return ZcGePoint2d(m_position.x, minY);
        case 3:
            return ZcGePoint2d(minX, maxY);
        case 4:
            return ZcGePoint2d(midX, maxY);
        case 5:
            return ZcGePoint2d(maxX, maxY);
        case 6:
            return ZcGePoint2d(minX, midY);
        case 7:
            return ZcGePoint2d(midX, midY);
        case 8:
            return ZcGePoint2d(maxX, midY);
        case 9:
            return ZcGePoint2d(minX, minY);
        case 10:
            return ZcGePoint2d(midX, minY);
        case 11:
            return ZcGePoint2d(maxX, minY);
        default:
            return ZcGePoint2d(0, 0);
    }
}
