// The subassembly in the plan: the points, links and shapes of its own
// calculation drawn through its assembly's code style set with one
// selection marker each, snaps on them, the grips of its position, its base
// point and its calculator, the dimension of the position grip, its
// transformation and extents.
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The first string takes the shift's x and the second its y, so the order of the arguments in
// shiftText must follow the order of the words here.
constexpr const wchar_t* kShiftDimensionText = L"Смещение: %s, Отметка: %s";

// Builds the text of the position grip's dimension. Both dim_gripDimensionFunc and
// subMoveGripPointsAt take it from here, so the text shown at first and the text rewritten during
// a move have the same form.
CString shiftText(const ZcGeVector2d& shift) {
    CString text;
    text.Format(kShiftDimensionText, tqagDistanceToString(shift.x, 1).GetString(),
                tqagDistanceToString(shift.y, 1).GetString());
    return text;
}

// Plan points have no height of their own, so grips are placed at z = 0.
ZcGePoint3d flat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

}  // namespace

// ---- Drawing

bool TqDbSubassembly::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    // The markers belong to one drawing pass. They are cleared before the early returns, so after
    // a pass that draws nothing getMarkerData finds no marker from the pass before.
    m_gsMarkers.clear();
    // Only a plan view gets geometry. In other views the method still returns true, with nothing
    // drawn.
    if (!draw || !tqutIsPlanView(draw)) return true;
    ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
    if (assembly.openStatus() != Zcad::eOk) return true;
    // While dragging the flag stays set and the current results are drawn as they are; the
    // recalculation waits for a pass that is not a drag.
    if (m_needsRecalculation && !draw->isDragging()) {
        // This subassembly is open for read here: the assembly's pass
        // computes the others, this one is computed in place.
        assembly->recalcAllSubassemblies(0);
        if (isWriteEnabled()) calculateInAssembly(assembly.object());
        m_needsRecalculation = false;
    }
    // The codes of points, links and shapes get their look from the assembly's set. If it cannot
    // be opened, nothing is drawn.
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(assembly->corridorStyleSet(), ZcDb::kForRead);
    if (set.openStatus() == Zcad::eOk) drawAll(set.object(), draw, draw->isDragging());
    return true;
}

// Draws the calculated elements and numbers them in one continuous run of markers. With 2 shapes,
// 3 links and 4 points the full drawing gives the shapes 0 to 1, the links 2 to 4 and the points 5
// to 8. A drag leaves the shapes out, so the same links get 0 to 2 and the points 3 to 6. A marker
// is therefore no index by itself: getMarkerData must turn it into a type and an index.
void TqDbSubassembly::drawAll(const TqDbCorridorCodeStyleSet* set, ZcGiWorldDraw* draw,
                              bool dragging) {
    const auto& shapes = m_applied->shapes();
    const auto& links = m_applied->links();
    const auto& points = m_applied->points();
    // Must run before the element is drawn, because the marker trait applies to the geometry that
    // follows it. The map entry uses the same number, which ties a picked marker to its element.
    auto mark = [&](int marker, int type, int index) {
        draw->subEntityTraits().setSelectionMarker(marker);
        m_gsMarkers[marker] = GsMarkerData{marker, type, index};
    };
    // The short way for drag frames: simple links and points only, without shapes and without
    // opening the assembly for its position.
    if (dragging) {
        for (int i = 0; i < links.length(); ++i) {
            mark(i, TqCr::kElementLink, i);
            set->drawSimpleLink(draw, this, *links[i]);
        }
        for (int j = 0; j < points.length(); ++j) {
            mark(links.length() + j, TqCr::kElementPoint, j);
            set->drawSimplePoint(draw, this, *points[j]);
        }
        return;
    }
    // The full drawing passes the assembly's position to the style set. If the assembly cannot be
    // opened, the origin stays at (0, 0) and drawing goes on.
    ZcGePoint2d origin(0, 0);
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
        if (assembly.openStatus() == Zcad::eOk) origin = assembly->position();
    }
    const int s = shapes.length(), l = links.length();
    for (int i = 0; i < s; ++i) {
        mark(i, TqCr::kElementShape, i);
        set->drawSingleShape(draw, this, origin, *shapes[i], nullptr);
    }
    for (int i = 0; i < l; ++i) {
        mark(s + i, TqCr::kElementLink, i);
        set->drawSingleLink(draw, this, origin, *links[i], nullptr);
    }
    for (int j = 0; j < points.length(); ++j) {
        mark(s + l + j, TqCr::kElementPoint, j);
        set->drawSinglePoint(draw, this, origin, *points[j], nullptr);
    }
}

// Looks up a marker of the last drawing pass. Returns 1 and fills the data, or returns 0 and
// leaves the caller's data untouched.
int TqDbSubassembly::getMarkerData(int marker, GsMarkerData& data) const {
    const auto found = m_gsMarkers.find(marker);
    if (found == m_gsMarkers.end()) return 0;
    data = found->second;
    return 1;
}

// ---- Snaps

Zcad::ErrorStatus TqDbSubassembly::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                     const ZcGePoint3d& pickPoint,
                                                     const ZcGePoint3d& lastPoint,
                                                     const ZcGeMatrix3d& viewXform,
                                                     ZcGePoint3dArray& snapPoints,
                                                     ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    snapPoints.setLogicalLength(0);
    // The links are not entities, so a temporary line stands in for each link with two ends and
    // the line's own snap code does the geometry. The identifiers it reports are dropped; only its
    // points are passed on.
    for (const TqRsCorridorLink* link : m_applied->links()) {
        // A link may lack an end point, and the line below reads both.
        if (!link->startPoint() || !link->endPoint()) continue;
        ZcDbLine line(link->startPoint()->asPoint3d(), link->endPoint()->asPoint3d());
        ZcGePoint3dArray found;
        ZcDbIntArray ids;
        line.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, found, ids);
        for (const ZcGePoint3d& p : found) snapPoints.append(p);
    }
    // For these three modes the calculated points are snaps themselves. They are added without a
    // look at the pick point, so choosing the nearest is left to the caller.
    if (mode == ZcDb::kOsModeEnd || mode == ZcDb::kOsModeNode || mode == ZcDb::kOsModeNear)
        for (const TqRsCorridorPoint* point : m_applied->points())
            snapPoints.append(point->asPoint3d());
    (void)geomIds;
    return Zcad::eOk;
}

// ---- Grips

Zcad::ErrorStatus TqDbSubassembly::subGetGripPoints(ZcDbGripDataPtrArray& grips,
                                                    double curViewUnitSize, int gripSize,
                                                    const ZcGeVector3d& curViewDir,
                                                    int bitflags) const {
    assertReadEnabled();
    // Where the base point grip goes: the numbered point of the base subassembly if there is a
    // base, otherwise the position of the assembly offset. If the object cannot be opened or the
    // base has no such point, the grip falls back to the subassembly's own position. A base that
    // fails to open does not lead to the assembly branch.
    ZcGePoint2d base = m_position;
    if (!m_link.baseSubassemblyId.isNull()) {
        ZcDbObjectPointer<TqDbSubassembly> baseSub(m_link.baseSubassemblyId, ZcDb::kForRead);
        if (baseSub.openStatus() == Zcad::eOk)
            if (const TqRsCorridorPoint* point = baseSub->pointByNumber(m_link.pointNumber))
                base = point->asPoint2d();
    } else if (!m_assemblyId.isNull()) {
        ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
        if (assembly.openStatus() == Zcad::eOk)
            base = assembly->assemblyOffsetPosition(m_link.assemblyOffsetNumber);
    }
    // Makes one grip and the record that the static callbacks later get back as its application
    // data. The class name and the link are copied into the record, because those callbacks have
    // no subassembly of their own to ask. The record is also listed in m_gripRecords, through
    // which subGripStatus deletes it.
    auto hand = [&](std::int32_t kind, const ZcGePoint2d& at, const TqCrSubassembly::GripData& data,
                    bool dimensions) {
        auto* record = new GripRecord();
        record->kind = kind;
        record->className = m_className;
        record->grip = data;
        // Only the calculator's grips need to open the subassembly again when drawn or
        // dimensioned; the other two kinds carry a null identifier.
        record->subassemblyId = kind == kGripCalculator ? objectId() : ZcDbObjectId::kNull;
        record->link = m_link;
        auto* grip = new ZcDbGripData(flat(at), record);
        grip->setWorldDraw(&TqDbSubassembly::grip_worldDraw);
        grip->setViewportDraw(&TqDbSubassembly::grip_viewportDraw);
        if (dimensions) {
            grip->setHoverDimensionFunc(&TqDbSubassembly::dim_gripDimensionFunc);
            grip->setHotGripDimensionFunc(&TqDbSubassembly::dim_gripDimensionFunc);
        }
        grips.append(grip);
        m_gripRecords.append(record);
    };
    hand(kGripPosition, m_position, {}, true);
    hand(kGripBasePoint, base, {}, true);
    // Without settings the calculator's grips are left out; the position and
    // base point grips stay.
    bool showCalculator = false;
    // The settings are looked up for the working database, which need not be the one that holds
    // this subassembly.
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    if (TqCrStyleManager* manager = tqcrStyleManager()) {
        ZcDbObjectPointer<TqDbSettingsCorridor> settings(manager->settings(working),
                                                         ZcDb::kForRead);
        if (settings.openStatus() == Zcad::eOk)
            showCalculator = settings->showSubassemblyGripPoints();
    }
    if (!showCalculator) return Zcad::eOk;
    TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return Zcad::eOk;
    ZcArray<TqCrSubassembly::GripData> list;
    // A calculator that refuses leaves the two grips already handed over, and the method still
    // reports success.
    if (calculator->getGripPoints(m_applied, list, curViewUnitSize, gripSize, curViewDir, bitflags,
                                  TqCrSubassembly::Mode::kCalculateSubassembly) != Zcad::eOk)
        return Zcad::eOk;
    for (const TqCrSubassembly::GripData& data : list)
        hand(kGripCalculator, data.point, data, true);
    return Zcad::eOk;
}

// Draws a grip from its record alone. Position and base point grips go to the common grip drawing,
// with 0 and 1 choosing between them; calculator grips are drawn by the calculator found by class
// name. Where the record, the calculator or the subassembly is not available, nothing is drawn.
bool TqDbSubassembly::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                     const ZcDbObjectId& entityId,
                                     ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                                     double gripSize) {
    const auto* record = grip ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    if (!record) return true;
    if (record->kind == kGripBasePoint || record->kind == kGripPosition)
        return tqobGripWorldDraw(record->kind == kGripBasePoint ? 1 : 0, grip, draw, entityId, type,
                                 imageGripPoint, gripSize, ZcGeVector2d::kXAxis);
    if (record->kind != kGripCalculator || !draw) return true;
    TqCrSubassembly* calculator = tqcrSubassemblyBaseClass(record->className);
    if (!calculator) return true;
    ZcDbObjectPointer<TqDbSubassembly> sub(record->subassemblyId, ZcDb::kForRead);
    if (sub.openStatus() != Zcad::eOk) return true;
    // The calculator draws its grip around the origin and the pushed transform carries it into
    // place. For a grip at (3, -1.5) the model moves by (3, -1.5, 0) and the local copy's point
    // becomes (0, 0); keeping the point as well would shift the grip twice.
    ZcGeMatrix3d move;
    move.setToTranslation(ZcGeVector3d(record->grip.point.x, record->grip.point.y, 0.0));
    draw->geometry().pushModelTransform(move);
    TqCrSubassembly::GripData local = record->grip;
    local.point.set(0, 0);
    calculator->grip_worldDraw(sub->appliedSubassembly(), local, draw, entityId, type,
                               imageGripPoint, gripSize,
                               TqCrSubassembly::Mode::kCalculateSubassembly);
    // Must match the push above, or whatever is drawn next would be moved too. No return lies
    // between the two.
    draw->geometry().popModelTransform();
    return true;
}

// Supplies the dimension shown on hovering over a grip and on a hot grip. The position grip gets
// an aligned dimension built here, whose text shows the whole shift; a calculator grip gets what
// its calculator makes. The base point grip gets none, although the callback is set on it as well.
void TqDbSubassembly::dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                            double dimensionScale,
                                            ZcDbDimDataPtrArray& dimensions) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record) return;
    if (record->kind == kGripPosition) {
        auto* dim = new ZcDbAlignedDimension();
        dim->setDatabaseDefaults(entityId.database());
        dim->setNormal(ZcGeVector3d::kZAxis);
        dim->setElevation(0.0);
        dim->setDynamicDimension(true);
        // The shift comes from the record, so this is the value at the time the grips were made;
        // subMoveGripPointsAt rewrites the text as the shift changes.
        dim->setDimensionText(shiftText(record->link.shift).GetString());
        auto* data = new ZcDbDimData(dim);
        data->setOwnerId(entityId);
        data->setDimEditable(true);
        data->setDimFocal(true);
        data->setDimSetFunc(&TqDbSubassembly::dim_setDimValueFunc);
        data->setAppData(record);
        dimensions.append(data);
        // Kept so that subMoveGripPointsAt can reach the dimension and change its text.
        record->dimension = dim;
        return;
    }
    if (record->kind != kGripCalculator) return;
    TqCrSubassembly* calculator = tqcrSubassemblyBaseClass(record->className);
    if (!calculator) return;
    ZcDbObjectPointer<TqDbSubassembly> sub(record->subassemblyId, ZcDb::kForRead);
    if (sub.openStatus() != Zcad::eOk) return;
    record->dimension = calculator->dim_gripDimensionFunc(
        sub->appliedSubassembly(), record->grip, entityId, dimensions,
        &TqDbSubassembly::dim_setDimValueFunc, dimensionScale, record,
        TqCrSubassembly::Mode::kCalculateSubassembly);
}

// Takes a value typed into a dimension. For a calculator grip the calculator receives the value
// first and calculate() then runs with it; the order matters, since the results must follow the
// new value. The offset is returned unchanged on every path.
ZcGeVector3d TqDbSubassembly::dim_setDimValueFunc(ZcDbDimData* dimension, ZcDbEntity* entity,
                                                  double value, const ZcGeVector3d& offset) {
    auto* sub = TqDbSubassembly::cast(entity);
    const auto* record = dimension ? static_cast<const GripRecord*>(dimension->appData()) : nullptr;
    if (!sub || !record || record->kind != kGripCalculator) return offset;
    TqCrSubassembly* calculator = tqcrSubassemblyBaseClass(record->className);
    if (!calculator) return offset;
    sub->assertWriteEnabled();
    calculator->dim_setDimValueFunc(sub->appliedSubassembly(), record->grip, value, offset,
                                    TqCrSubassembly::Mode::kCalculateSubassembly);
    sub->calculate();
    sub->setGripPointModified(true);
    return offset;
}

Zcad::ErrorStatus TqDbSubassembly::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                       const ZcGeVector3d& offset, int bitflags) {
    assertWriteEnabled();
    // A zero move changes nothing, so it neither recalculates nor marks the grips as modified.
    if (offset.length() == 0.0) return Zcad::eOk;
    bool recalculate = false;
    for (int i = 0; i < gripAppData.length(); ++i) {
        auto* record = static_cast<GripRecord*>(gripAppData[i]);
        if (!record) continue;
        if (record->kind == kGripPosition) {
            // The offset is added to the shift in plan and its z is ignored: a shift of (2, 0.5)
            // moved by (1, -0.2, 0) becomes (3, 0.3).
            m_link.shift += ZcGeVector2d(offset.x, offset.y);
            m_needsRecalculation = true;
            recalculate = true;
            if (record->dimension)
                record->dimension->setDimensionText(shiftText(m_link.shift).GetString());
        } else if (record->kind == kGripCalculator) {
            TqCrSubassembly* calculator = tqcrSubassemblyBaseClass(record->className);
            if (!calculator) continue;
            // The calculator gets a copy of the grip data, so the record keeps the data the grip
            // was made with.
            const TqCrSubassembly::GripData copy = record->grip;
            if (calculator->moveGripPointAt(m_applied, copy, offset, bitflags,
                                            TqCrSubassembly::Mode::kCalculateSubassembly) ==
                Zcad::eOk) {
                m_needsRecalculation = true;
                recalculate = true;
            }
            // The text is refreshed whether or not the calculator accepted the move.
            if (record->dimension)
                calculator->dim_changeText(m_applied, copy, record->dimension,
                                           TqCrSubassembly::Mode::kCalculateSubassembly);
        }
    }
    // One calculation after the loop serves all moved grips. A base point grip sets no flag, so
    // moving it alone does not recalculate.
    if (recalculate) calculate();
    // An object without an identifier is not in a database, such as a temporary copy, and stays
    // unmarked.
    if (!objectId().isNull()) m_gripPointModified = true;
    return Zcad::eOk;
}

// The records live exactly as long as the grips: other states are ignored, and only the deletion
// of the grips frees them. The list is emptied with them so that no record is deleted twice.
void TqDbSubassembly::subGripStatus(ZcDb::GripStat status) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (GripRecord* record : m_gripRecords) delete record;
    m_gripRecords.setLogicalLength(0);
}

// ---- Transformation and extents

Zcad::ErrorStatus TqDbSubassembly::subTransformBy(const ZcGeMatrix3d&) {
    // The matrix is not applied to the results, which come from calculation. They are calculated
    // again here, and the flag makes the next pass that is not a drag run the assembly's
    // recalculation too.
    assertWriteEnabled();
    calculate();
    m_needsRecalculation = true;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSubassembly::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents = ZcDbExtents();
    // The calculated points alone make up the box, which starts afresh and does not extend what
    // the caller passed in.
    for (const TqRsCorridorPoint* point : m_applied->points()) extents.addPoint(point->asPoint3d());
    return Zcad::eOk;
}
