// The design section drawn in the section views of its sample line and in
// the model, with a selection marker per element; its extents, snaps, and
// the grips of its base point, its calculators and (in the edit mode) its
// corridor points.
#include <algorithm>
#include <vector>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridorassemblystyle.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Around the section's points in its first view.
constexpr double kExtentMargin = 5.0;
// Handed to the calculators in all grip code below, so that offering, drawing, dimensioning and
// moving a grip work in the same mode.
constexpr TqCrSubassembly::Mode kAppliedMode = TqCrSubassembly::Mode::kCalculateApplied;

// A view's frame: scales, datum and position; where a section point lands.
struct Frame {
    // With these defaults a section point lands at its own offset and absolute elevation; they
    // stay in place when read() fails.
    double sh = 1.0, sv = 1.0, datum = 0.0;
    ZcGePoint3d position;
    // Copies the values out, so the view is closed again before the frame is used.
    bool read(const ZcDbObjectId& viewId) {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return false;
        take(*view.object());
        return true;
    }
    // Separate from read() for subWorldDraw, which already holds the view open.
    void take(const TqDbSectionView& view) {
        sh = view.scaleHorizontal();
        sv = view.scaleVertical();
        datum = view.datumElevation();
        // The cast only allows the call on a const view; the view itself is open for read.
        position = const_cast<TqDbSectionView&>(view).position();
    }
    // Where the section's origin lands: offset 0 sits at the view's x, and the height is counted
    // from the datum. With origin elevation 102, datum 100, vertical scale 10 and the view at
    // (200, 50), the result is (200, 70).
    ZcGePoint2d insertion(double originZ) const {
        return ZcGePoint2d(position.x, (originZ - datum) * sv + position.y);
    }
    // Offset and elevation are relative to the section's origin. Continuing that example with
    // horizontal scale 1, offset 3 and elevation -0.5 give (203, 65). The z value is passed
    // through unscaled.
    ZcGePoint3d place(double originZ, double o, double e, double z = 0.0) const {
        const ZcGePoint2d at = insertion(originZ);
        return ZcGePoint3d(at.x + o * sh, at.y + e * sv, z);
    }
};

// False means that the line did not open; true may still come with an empty list, which some
// callers test separately.
bool sampleLineViews(const ZcDbObjectId& lineId, ZcDbObjectIdArray& views) {
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return false;
    line->viewGetObjectIdArray(views, false);
    return true;
}

}  // namespace

// ---- Drawing

bool TqDbRedSection::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return false;
    ZcDbObjectIdArray views;
    // By the graphics system's convention, false asks for the viewport drawing as well, while true
    // says that the drawing is complete.
    if (!sampleLineViews(m_sampleLineId, views)) return false;
    // Numbering restarts with each drawing and then runs on through the views and the model, so a
    // marker identifies one element in one place.
    m_lastMarker = 0;
    ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
    if (assembly.openStatus() != Zcad::eOk) return true;
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(m_corridorStyleSet, ZcDb::kForRead);
    if (set.openStatus() != Zcad::eOk) return true;
    // The section views are filled only in plan view. The model drawing further down happens in
    // either case.
    if (tqutIsPlanView(draw)) {
        for (const ZcDbObjectId& viewId : views) {
            ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
            if (view.openStatus() != Zcad::eOk) continue;
            Frame frame;
            frame.take(*view.object());
            // Kept after drawing: the base point grip is placed with the insertion point and the
            // scales of the last view drawn here.
            m_insertionPoint = frame.insertion(m_origin.z);
            ZcDbObject* owner = m_applied.ownerDbObject();
            // The owner is detached while the elements are scaled to and fro, and put back at the
            // end of the pass.
            m_applied.setOwnerDbObject(nullptr);
            // The applied elements themselves are scaled, vertical factor first in the argument
            // list, so the model transform below needs only a translation. Leaving the loop body
            // between this call and the reverse one would leave the stored section distorted.
            m_applied.transformBy(ZcGeMatrix3d::kIdentity, frame.sv, frame.sh);
            m_horizontalScale = frame.sh;
            m_verticalScale = frame.sv;
            draw->geometry().pushModelTransform(ZcGeMatrix3d::translation(
                ZcGeVector3d(m_insertionPoint.x, m_insertionPoint.y, 0.0)));
            drawAll(set.object(), draw, view.object(), draw->isDragging());
            {
                // The title is drawn inside the same translation, so it has to come before the
                // pop; the inner block closes the style again.
                ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(assembly->styleId(),
                                                                   ZcDb::kForRead);
                if (style.openStatus() == Zcad::eOk)
                    style->drawTitleInRedSetion(draw, assembly.object(), this, view.object());
            }
            draw->geometry().popModelTransform();
            // A view of scale 0 cannot be undone by division: its scaled
            // copy is not left behind either way, as both scales are read
            // from the view.
            if (frame.sv != 0.0 && frame.sh != 0.0)
                m_applied.transformBy(ZcGeMatrix3d::kIdentity, 1.0 / frame.sv, 1.0 / frame.sh);
            // Restored whether or not the scaling was undone, so the applied assembly gets its
            // owner back after each view.
            m_applied.setOwnerDbObject(owner);
        }
    }
    ZcGeMatrix3d model;
    // Without a calculation the normal is still zero and could not orient a plane, hence the Z
    // axis. For the normal (-1, 0, 0) the plane's x axis becomes (0, -1, 0) and its y axis points
    // up.
    model.setToPlaneToWorld(m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal);
    // Multiplying from the left makes the rotation act first and the shift to the origin second.
    // The other order would rotate the origin's coordinates too.
    model.preMultBy(ZcGeMatrix3d::translation(m_origin.asVector()));
    draw->geometry().pushModelTransform(model);
    // No view is passed, so markers set for the model carry a null section view id.
    drawAll(set.object(), draw, nullptr, draw->isDragging());
    draw->geometry().popModelTransform();
    return true;
}

void TqDbRedSection::subViewportDraw(ZcGiViewportDraw* draw) {
    assertReadEnabled();
    TqDbStyleEntity::subViewportDraw(draw);
}

// Draws the elements at their present scale. Shapes come first, then links, then points, so the
// finer elements are not covered by fills. The simple form used while dragging leaves the shapes
// out and takes the reduced link and point drawing.
void TqDbRedSection::drawAll(const TqDbCorridorCodeStyleSet* set, ZcGiWorldDraw* draw,
                             const TqDbSectionView* view, bool simple) {
    const ZcDbObjectId viewId = view ? view->objectId() : ZcDbObjectId::kNull;
    // The counter is raised before each use, so one number is left out between calls: from
    // m_lastMarker 0, three elements get 2, 3 and 4, and the next call begins at 6.
    std::int32_t n = m_lastMarker + 1;
    // Must be called right before its element is drawn, because the trait applies to the geometry
    // that follows. The same number is stored with the element's subassembly and view for the
    // selection methods below.
    auto mark = [&](int kind, const TqRsAppliedSubassembly* owner, std::int32_t number) {
        ++n;
        draw->subEntityTraits().setSelectionMarker(n);
        GsMarkerData data;
        data.marker = n;
        data.elementKind = kind;
        data.subassemblyId = owner ? owner->idBaseSubassembly() : ZcDbObjectId::kNull;
        data.sectionViewId = viewId;
        data.elementNumber = number;
        m_markers.SetAt(n, data);
    };
    // The arrays hold pointers to elements kept by the applied assembly; nothing here deletes
    // them.
    ZcArray<TqRsCorridorPoint*> points;
    ZcArray<TqRsCorridorLink*> links;
    ZcArray<TqRsCorridorShape*> shapes;
    m_applied.getPoints(points);
    m_applied.getLinks(links);
    m_applied.getShapes(shapes);
    const ZcGePoint2d origin(0, 0);
    if (simple) {
        for (const TqRsCorridorLink* l : links) {
            mark(TqCr::kElementLink, l->ownerAppliedSubassembly(), l->number());
            set->drawSimpleLink(draw, this, *l);
        }
        for (const TqRsCorridorPoint* p : points) {
            mark(TqCr::kElementPoint, p->ownerAppliedSubassembly(), p->number());
            set->drawSimplePoint(draw, this, *p);
        }
    } else {
        for (const TqRsCorridorShape* s : shapes) {
            mark(TqCr::kElementShape, s->ownerAppliedSubassembly(), s->number());
            set->drawSingleShape(draw, this, origin, *s, view);
        }
        for (const TqRsCorridorLink* l : links) {
            mark(TqCr::kElementLink, l->ownerAppliedSubassembly(), l->number());
            set->drawSingleLink(draw, this, origin, *l, view);
        }
        for (const TqRsCorridorPoint* p : points) {
            mark(TqCr::kElementPoint, p->ownerAppliedSubassembly(), p->number());
            set->drawSinglePoint(draw, this, origin, *p, view);
        }
    }
    // Handed on to the next call of the same drawing, which would otherwise reuse numbers and
    // overwrite their entries.
    m_lastMarker = n;
}

// ---- Extents and snaps

Zcad::ErrorStatus TqDbRedSection::subGetGeomExtents(ZcDbExtents& extents) const {
    // Extents are taken from the first view of the sample line only.
    assertReadEnabled();
    ZcDbObjectIdArray views;
    // Without a view no point is added and the caller's extents stay as they were.
    if (!sampleLineViews(m_sampleLineId, views) || views.isEmpty()) return Zcad::eOk;
    // One point per offset, the first met winning.
    std::vector<ZcGePoint2d> ends;
    ZcArray<TqRsCorridorLink*> links;
    m_applied.getLinks(links);
    for (const TqRsCorridorLink* l : links)
        for (const TqRsCorridorPoint* p : {l->startPoint(), l->endPoint()}) {
            if (!p) continue;
            // The list is kept sorted by offset, so the scan can stop at the first entry that is
            // not smaller. Offsets 2, -1, 2 leave -1 and 2; the second 2 is dropped.
            auto at = ends.begin();
            while (at != ends.end() && at->x < p->offset()) ++at;
            if (at != ends.end() && at->x == p->offset()) continue;
            ends.insert(at, p->asPoint2d());
        }
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
    Frame frame;
    // The assembly is opened only as a condition, its content is not read. If any of the three
    // conditions fails, the limits stay 0 and the box below runs from -5 to 5.
    if (!ends.empty() && assembly.openStatus() == Zcad::eOk && frame.read(views[0])) {
        bool first = true;
        for (const ZcGePoint2d& p : ends) {
            const ZcGePoint3d q = frame.place(m_origin.z, p.x, p.y);
            // The first point replaces the zeros, which would otherwise pull the box towards the
            // drawing's origin.
            xmin = first ? q.x : std::min(xmin, q.x);
            xmax = first ? q.x : std::max(xmax, q.x);
            ymin = first ? q.y : std::min(ymin, q.y);
            ymax = first ? q.y : std::max(ymax, q.y);
            first = false;
        }
    }
    // The margin is added after scaling, in drawing units. Limits of 10 to 30 in x and 4 to 8 in y
    // give the corners (5, 13) and (35, -1).
    extents.addPoint(ZcGePoint3d(xmin - kExtentMargin, ymax + kExtentMargin, 0.0));
    extents.addPoint(ZcGePoint3d(xmax + kExtentMargin, ymin - kExtentMargin, 0.0));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedSection::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                    const ZcGePoint3d& pickPoint,
                                                    const ZcGePoint3d& lastPoint,
                                                    const ZcGeMatrix3d& viewXform,
                                                    ZcGePoint3dArray& snapPoints,
                                                    ZcDbIntArray& geomIds) const {
    // Snapping is left to temporary lines: each link with both ends is offered once per readable
    // view and once more at its place in the model.
    assertReadEnabled();
    ZcDbObjectIdArray views;
    if (!sampleLineViews(m_sampleLineId, views) || views.isEmpty()) return Zcad::eOk;
    ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
    if (assembly.openStatus() != Zcad::eOk) return Zcad::eOk;
    ZcArray<TqRsCorridorLink*> links;
    m_applied.getLinks(links);
    // The line lives only for this call and is never added to a database; its snap points are
    // collected in the caller's arrays.
    auto ask = [&](const ZcGePoint3d& a, const ZcGePoint3d& b) {
        ZcDbLine line(a, b);
        line.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    };
    for (const ZcDbObjectId& viewId : views) {
        Frame frame;
        if (!frame.read(viewId)) continue;
        for (const TqRsCorridorLink* l : links) {
            const TqRsCorridorPoint* s = l->startPoint();
            const TqRsCorridorPoint* e = l->endPoint();
            if (!s || !e) continue;
            ask(frame.place(m_origin.z, s->offset(), s->elevation(), s->station()),
                frame.place(m_origin.z, e->offset(), e->elevation(), e->station()));
        }
    }
    ZcGeMatrix3d matrix;
    // If the sample line or its alignment does not open, the snaps found in the views are still
    // returned.
    if (!getTransformMatrix(matrix)) return Zcad::eOk;
    for (const TqRsCorridorLink* l : links) {
        if (!l->startPoint() || !l->endPoint()) continue;
        ask(l->startPoint()->asPoint3d().transformBy(matrix),
            l->endPoint()->asPoint3d().transformBy(matrix));
    }
    return Zcad::eOk;
}

// ---- Grips

Zcad::ErrorStatus TqDbRedSection::subGetGripPoints(ZcDbGripDataPtrArray& grips,
                                                   double curViewUnitSize, int gripSize,
                                                   const ZcGeVector3d& curViewDir,
                                                   int bitflags) const {
    assertReadEnabled();
    // With no calculator registered no grip is offered at all, the base point included.
    if (tqcrSubassembliesRegisteredCount() == 0) return Zcad::eOk;
    // The record travels as the grip's application data, which is how the static callbacks and
    // subMoveGripPointsAt recognise the grip. It is also listed in m_gripRecords, since
    // subGripStatus is what deletes it.
    auto create = [&](const ZcGePoint3d& at, GripRecord* record) {
        auto* grip = new ZcDbGripData(at, record);
        grip->setWorldDraw(&TqDbRedSection::grip_worldDraw);
        grip->setViewportDraw(&TqDbRedSection::grip_viewportDraw);
        grip->setHoverDimensionFunc(&TqDbRedSection::dim_gripDimensionFunc);
        grip->setHotGripDimensionFunc(&TqDbRedSection::dim_gripDimensionFunc);
        grips.append(grip);
        m_gripRecords.append(record);
    };
    // A calculated section offers its base point and the calculators' grips; in the edit mode each
    // corridor point gets a grip instead.
    if (m_applied.isModeCalculated()) {
        ZcGePoint2d shift;
        ZcGePoint3d at(m_insertionPoint.x, m_insertionPoint.y, 0.0);
        // The stored shift is in section units and has to be scaled. Insertion point (200, 70),
        // shift (1.5, 0.2) and scales 1 and 10 give (201.5, 72). Without a shift the grip stands
        // on the insertion point.
        if (m_applied.getAssemblyShiftOffsetElevation(0, shift))
            at.set(m_insertionPoint.x + shift.x * m_horizontalScale,
                   m_insertionPoint.y + shift.y * m_verticalScale, 0.0);
        create(at, new GripRecord(GripRecord::kBasePoint));
        getSubassemblyGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
        return Zcad::eOk;
    }
    ZcDbObjectIdArray views;
    if (!sampleLineViews(m_sampleLineId, views)) return Zcad::eOk;
    ZcArray<TqRsCorridorPoint*> points;
    m_applied.getPoints(points);
    for (const ZcDbObjectId& viewId : views) {
        Frame frame;
        if (!frame.read(viewId)) continue;
        for (const TqRsCorridorPoint* p : points) {
            auto* record = new GripRecord(GripRecord::kCorridorPoint);
            record->subassemblyId = p->ownerAppliedSubassembly()
                                        ? p->ownerAppliedSubassembly()->idBaseSubassembly()
                                        : ZcDbObjectId::kNull;
            // The view is remembered because the same point has a grip in each view, and a move
            // must be divided by the scales of the view it was made in.
            record->sectionViewId = viewId;
            record->pointNumber = p->number();
            create(frame.place(m_origin.z, p->offset(), p->elevation()), record);
        }
    }
    return Zcad::eOk;
}

// Asks the calculator of each updated applied subassembly for its grips and places them in each
// readable view. Calculators work in section units, so their points go through the view's frame.
void TqDbRedSection::getSubassemblyGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                              int gripSize, const ZcGeVector3d& curViewDir,
                                              int bitflags) const {
    // Without settings no calculator grips are offered; the base grip stays.
    bool show = false;
    if (TqCrStyleManager* manager = tqcrStyleManager()) {
        ZcDbObjectPointer<TqDbSettingsCorridor> settings(
            manager->settings(zcdbHostApplicationServices()->workingDatabase()), ZcDb::kForRead);
        if (settings.openStatus() == Zcad::eOk) show = settings->showRedSectionGripPoints();
    }
    if (!show || !m_applied.isModeCalculated()) return;
    ZcDbObjectIdArray views;
    if (!sampleLineViews(m_sampleLineId, views)) return;
    for (POSITION at = m_applied.getStartAppliedSubassemblyPosition(); at;) {
        ZcDbObjectId key;
        TqRsAppliedSubassembly* applied = nullptr;
        // This call advances the position, so the skips below move on to the next subassembly.
        m_applied.getNextAppliedSubassemblyAssoc(at, key, applied);
        if (!applied || !applied->isUpdated()) continue;
        const ZcDbObjectId subId = applied->idBaseSubassembly();
        TqCrSubassembly* calculator = nullptr;
        {
            ZcDbObjectPointer<TqDbSubassembly> sub(subId, ZcDb::kForRead);
            if (sub.openStatus() != Zcad::eOk) continue;
            // The calculator is used after the subassembly has been closed at the end of this
            // block, so it must not depend on the subassembly being open.
            calculator = sub->subassemblyBaseClass();
        }
        if (!calculator) continue;
        ZcArray<TqCrSubassembly::GripData> data;
        for (const ZcDbObjectId& viewId : views) {
            Frame frame;
            if (!frame.read(viewId)) continue;
            // The view's unit size is converted to section units by the horizontal scale: 0.2 at
            // scale 10 becomes 0.02. A zero scale leaves it unconverted.
            if (calculator->getGripPoints(
                    applied, data, frame.sh != 0 ? curViewUnitSize / frame.sh : curViewUnitSize,
                    gripSize, curViewDir, bitflags, kAppliedMode) != Zcad::eOk)
                continue;
            for (const TqCrSubassembly::GripData& g : data) {
                auto* record = new GripRecord(GripRecord::kCalculatorGrip);
                record->subassemblyId = subId;
                record->sectionViewId = viewId;
                // Applied subassemblies are looked up by the id of their base subassembly, so both
                // id fields hold the same value.
                record->appliedSubassemblyId = subId;
                // A copy, because the array is gone by the time the grip is drawn or moved.
                record->gripData = g;
                auto* grip =
                    new ZcDbGripData(frame.place(m_origin.z, g.point.x, g.point.y), record);
                grip->setWorldDraw(&TqDbRedSection::grip_worldDraw);
                grip->setViewportDraw(&TqDbRedSection::grip_viewportDraw);
                grip->setHoverDimensionFunc(&TqDbRedSection::dim_gripDimensionFunc);
                grip->setHotGripDimensionFunc(&TqDbRedSection::dim_gripDimensionFunc);
                grips.append(grip);
                m_gripRecords.append(record);
            }
        }
    }
}

namespace {

// The calculator of the record's subassembly, looked up now; null when the
// subassembly does not open or its class is not registered.
TqCrSubassembly* recordCalculator(const TqDbRedSection::GripRecord& record) {
    ZcDbObjectPointer<TqDbSubassembly> sub(record.subassemblyId, ZcDb::kForRead);
    if (sub.openStatus() != Zcad::eOk) return nullptr;
    return sub->subassemblyBaseClass();
}

}  // namespace

// Base and corridor point grips get the shared marker drawing. For a calculator grip the section
// is reopened from the entity id, since the callback is static, and the calculator draws it.
bool TqDbRedSection::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                    const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                    ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* record = grip ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    if (!record) return true;
    if (record->kind == GripRecord::kBasePoint || record->kind == GripRecord::kCorridorPoint)
        return tqobGripWorldDraw(2, grip, draw, entityId, type, imageGripPoint, gripSize,
                                 ZcGeVector2d::kXAxis);
    if (record->kind != GripRecord::kCalculatorGrip || !draw) return true;
    TqCrSubassembly* calculator = recordCalculator(*record);
    if (!calculator || record->appliedSubassemblyId.isNull()) return true;
    ZcDbObjectPointer<TqDbRedSection> section(entityId, ZcDb::kForRead);
    if (section.openStatus() != Zcad::eOk) return true;
    const TqRsAppliedSubassembly* applied =
        section->appliedAssembly().appliedSubassembly(record->appliedSubassemblyId);
    if (!applied) return true;
    const ZcGePoint3d at = grip->gripPoint();
    draw->geometry().pushModelTransform(ZcGeMatrix3d::translation(at.asVector()));
    // The transform already puts the origin at the grip, so the copy's point is set to zero; left
    // as it was, it would shift the drawing a second time. The record itself keeps its point for
    // later moves.
    TqCrSubassembly::GripData local = record->gripData;
    local.point.set(0, 0);
    calculator->grip_worldDraw(applied, local, draw, entityId, type, imageGripPoint, gripSize,
                               kAppliedMode);
    draw->geometry().popModelTransform();
    return true;
}

// Only calculator grips have dimensions. The record is taken as non-const because the dimension
// found at the end is stored in it.
void TqDbRedSection::dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double gripSize, ZcDbDimDataPtrArray& dimensions) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record || record->kind != GripRecord::kCalculatorGrip) return;
    TqCrSubassembly* calculator = recordCalculator(*record);
    if (!calculator) return;
    ZcDbObjectPointer<TqDbRedSection> section(entityId, ZcDb::kForRead);
    if (section.openStatus() != Zcad::eOk) return;
    TqRsAppliedSubassembly* applied =
        section->appliedAssembly().appliedSubassembly(record->appliedSubassemblyId);
    if (!applied) return;
    // The calculator gets dim_setDimValueFunc and the record to attach to its dimension, so a
    // value typed by the user comes back to this class with the same grip.
    ZcDbDimension* made = calculator->dim_gripDimensionFunc(
        applied, record->gripData, entityId, dimensions, &TqDbRedSection::dim_setDimValueFunc,
        gripSize, record, kAppliedMode);
    // The record keeps the data the host holds for that dimension.
    record->dimension = nullptr;
    // If nothing matches, the pointer stays null and subMoveGripPointsAt leaves out the text
    // update.
    for (ZcDbDimData* data : dimensions)
        if (data && made && data->dimension() == made) record->dimension = data;
}

// Receives a value typed into a grip's dimension, lets the calculator apply it and recalculates
// the section. The offset is returned unchanged.
ZcGeVector3d TqDbRedSection::dim_setDimValueFunc(ZcDbDimData* dimension, ZcDbEntity* entity,
                                                 double value, const ZcGeVector3d& offset) {
    const auto* record = dimension ? static_cast<const GripRecord*>(dimension->appData()) : nullptr;
    if (!entity || !record || record->kind != GripRecord::kCalculatorGrip) return offset;
    // Both the calculator's change and the recalculation modify the entity, so it must be open for
    // write.
    entity->assertWriteEnabled();
    TqCrSubassembly* calculator = recordCalculator(*record);
    auto* section = TqDbRedSection::cast(entity);
    if (calculator) {
        // The entity may be the section or a subassembly: the section finds the applied
        // subassembly by the recorded id, a subassembly supplies its own.
        TqRsAppliedSubassembly* applied = nullptr;
        if (section)
            applied = section->appliedAssembly().appliedSubassembly(record->appliedSubassemblyId);
        else if (auto* sub = TqDbSubassembly::cast(entity))
            applied = sub->appliedSubassembly();
        if (applied)
            calculator->dim_setDimValueFunc(applied, record->gripData, value, offset, kAppliedMode);
    }
    if (section) section->calculate();
    return offset;
}

Zcad::ErrorStatus TqDbRedSection::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                      const ZcGeVector3d& offset, int bitflags) {
    assertWriteEnabled();
    // A move by nothing must not trigger a calculation or take the section out of the calculated
    // mode.
    if (offset.isZeroLength()) return Zcad::eOk;
    // The offset comes in drawing units. The base point grip records no view, so it uses the
    // scales of the last view worked on; a zero scale gives no movement in that direction.
    const double dx = m_horizontalScale != 0 ? offset.x / m_horizontalScale : 0.0;
    const double dy = m_verticalScale != 0 ? offset.y / m_verticalScale : 0.0;
    // Several grips may move together, so the calculation is put off to one run after the loop.
    bool recalculate = false;
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* record = static_cast<const GripRecord*>(gripAppData[i]);
        if (!record) continue;
        if (record->kind == GripRecord::kBasePoint) {
            // Zero stands when no shift is stored yet. A shift of (1, 0) moved up by 5 at vertical
            // scale 10 becomes (1, 0.5).
            ZcGePoint2d shift(0, 0);
            m_applied.getAssemblyShiftOffsetElevation(0, shift);
            m_applied.setAssemblyShiftOffsetElevation(0, shift + ZcGeVector2d(dx, dy));
            recalculate = true;
            continue;
        }
        Frame frame;
        // The remaining kinds belong to a particular view and are skipped if it does not open or
        // has a zero scale to divide by.
        if (!frame.read(record->sectionViewId)) continue;
        if (frame.sh == 0.0 || frame.sv == 0.0) continue;
        if (record->kind == GripRecord::kCorridorPoint) {
            TqRsAppliedSubassembly* applied = m_applied.appliedSubassembly(record->subassemblyId);
            TqRsCorridorPoint* point =
                applied ? applied->pointByNumber(record->pointNumber) : nullptr;
            if (point)
                point->set(point->offset() + offset.x / frame.sh,
                           point->elevation() + offset.y / frame.sv, point->station());
            // Leaves the calculated mode, so that a later calculate() returns early and the point
            // stays where it was put.
            m_applied.setModeCalculated(0);
        } else if (record->kind == GripRecord::kCalculatorGrip) {
            TqCrSubassembly* calculator = recordCalculator(*record);
            TqRsAppliedSubassembly* applied =
                m_applied.appliedSubassembly(record->appliedSubassemblyId);
            if (!calculator || !applied) continue;
            // Only a move the calculator accepts asks for a new calculation.
            if (calculator->moveGripPointAt(
                    applied, record->gripData,
                    ZcGeVector3d(offset.x / frame.sh, offset.y / frame.sv, 0), bitflags,
                    kAppliedMode) == Zcad::eOk)
                recalculate = true;
            // Present only if dim_gripDimensionFunc has matched a dimension for this grip; its
            // text then follows the move.
            if (record->dimension && record->dimension->dimension())
                calculator->dim_changeText(applied, record->gripData,
                                           record->dimension->dimension(), kAppliedMode);
        }
    }
    if (recalculate) calculate();
    return Zcad::eOk;
}

// The records live until the grips themselves are to be deleted, as grips still shown point to
// them. Other status messages must not free them.
void TqDbRedSection::subGripStatus(ZcDb::GripStat status) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (GripRecord* record : m_gripRecords) delete record;
    // Empties the list, so a second notification cannot delete the same records again.
    m_gripRecords.setLogicalLength(0);
}

// ---- Sub-entities

namespace {

constexpr auto kWrongSubentType = static_cast<Zcad::ErrorStatus>(230);
constexpr auto kNotThisEntity = static_cast<Zcad::ErrorStatus>(3);

}  // namespace

// Highlights the elements of one subassembly wherever they were drawn, in the views and in the
// model, by their recorded markers.
void TqDbRedSection::highlightSubassembly(const ZcDbObjectId& subassemblyId) const {
    assertReadEnabled();
    // Markers are gathered first and highlighted afterwards, so the map is not being walked should
    // drawing write to it.
    std::vector<std::int32_t> markers;
    for (POSITION at = m_markers.GetStartPosition(); at;) {
        std::int32_t key = 0;
        GsMarkerData data;
        m_markers.GetNextAssoc(at, key, data);
        if (data.subassemblyId == subassemblyId) markers.push_back(key);
    }
    for (std::int32_t marker : markers)
        const_cast<TqDbRedSection*>(this)->highlight(
            ZcDbFullSubentPath(objectId(), ZcDbSubentId(TqDbRedSection::desc(), marker)), false);
}

Zcad::ErrorStatus TqDbRedSection::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& subPath, ZcArray<ZcGsMarker>& gsMarkers) const {
    assertReadEnabled();
    if (subPath.subentId().type() != ZcDb::kClassSubentType) return kWrongSubentType;
    // A sub-entity's index is the marker itself, because the paths in this class are built with
    // the marker as index.
    gsMarkers.append(subPath.subentId().index());
    return Zcad::eOk;
}

// Picking one element selects its whole subassembly: the marker gives the subassembly id, and a
// path is returned for each marker with that id, in all views and the model.
Zcad::ErrorStatus TqDbRedSection::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& subentPaths, int numInserts,
    ZcDbObjectId* entAndInsertStack) const {
    assertReadEnabled();
    // Set before any check, so each error return leaves an empty result.
    numPaths = 0;
    subentPaths = nullptr;
    // For a direct pick, with no block inserts passed, the section must lie in the model or paper
    // space record looked up below.
    if (numInserts == 0 && !entAndInsertStack && !ownerId().isNull()) {
        ZcDbDatabase* db = database();
        if (!db) return Zcad::eNoDatabase;
        ZcDbBlockTable* table = nullptr;
        if (Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForRead); es != Zcad::eOk)
            return es;
        ZcDbObjectId model, paper;
        table->getAt(L"*Model_Space", model);
        table->getAt(L"*Paper_Space", paper);
        // Closed before the owner is compared, so neither outcome leaves the block table open.
        table->close();
        if (ownerId() != model && ownerId() != paper) return kNotThisEntity;
    }
    if (type != ZcDb::kClassSubentType) return kWrongSubentType;
    GsMarkerData picked;
    // Only markers recorded by drawAll are known; another number does not belong to this section.
    if (!m_markers.Lookup(static_cast<std::int32_t>(gsMark), picked)) return kNotThisEntity;
    std::vector<std::int32_t> markers;
    for (POSITION at = m_markers.GetStartPosition(); at;) {
        std::int32_t key = 0;
        GsMarkerData data;
        m_markers.GetNextAssoc(at, key, data);
        if (data.subassemblyId == picked.subassemblyId) markers.push_back(key);
    }
    numPaths = static_cast<int>(markers.size());
    // The array passes to the caller, who has to free it. It holds at least one path, as the
    // picked marker matches itself.
    subentPaths = new ZcDbFullSubentPath[markers.size()];
    for (std::size_t i = 0; i < markers.size(); ++i)
        subentPaths[i] =
            ZcDbFullSubentPath(objectId(), ZcDbSubentId(TqDbRedSection::desc(), markers[i]));
    return Zcad::eOk;
}

// ---- Closest element

void TqDbRedSection::getInformationOfClosestElementTo(ZcGiViewportDraw*, const ZcGePoint3d& point,
                                                      TqCr::SubassemblyElementType& elementType,
                                                      CString& codes, CString& subassemblyName,
                                                      CString& libraryItemName,
                                                      CString& calculatorName) {
    // Searches the views for the element nearest to the point and describes it. The outputs change
    // only when a view gives a distance below the start value of 1e20.
    assertReadEnabled();
    ZcDbObjectIdArray views;
    if (!sampleLineViews(m_sampleLineId, views) || !tqutIsPlanView(nullptr)) return;
    double best = 1e20;
    for (const ZcDbObjectId& viewId : views) {
        Frame frame;
        // A zero scale could not be undone by the division below, so such a view is skipped before
        // anything is scaled.
        if (!frame.read(viewId) || frame.sh == 0.0 || frame.sv == 0.0) continue;
        ZcDbObject* owner = m_applied.ownerDbObject();
        m_applied.setOwnerDbObject(nullptr);
        // With the elements scaled as in drawing, distances come out in drawing units and can be
        // compared between views of different scales.
        m_applied.transformBy(ZcGeMatrix3d::kIdentity, frame.sv, frame.sh);
        m_horizontalScale = frame.sh;
        m_verticalScale = frame.sv;
        const ZcGePoint2d at = frame.insertion(m_origin.z);
        // Each view starts from the caller's value or the best found so far and fills its own
        // variables, so a farther result does not disturb the outputs.
        TqCr::SubassemblyElementType type = elementType;
        CString c, s, l, k;
        double distance = 1e20;
        // The point is made relative to the section's insertion point, because the scaled elements
        // are counted from there.
        m_applied.getInformationOfClosestElementTo(ZcGePoint2d(point.x - at.x, point.y - at.y),
                                                   type, c, distance, s, l, k);
        // The scaling has to be undone before the next view, or the factors would pile up: 10 and
        // then 5 would give 50.
        m_applied.transformBy(ZcGeMatrix3d::kIdentity, 1.0 / frame.sv, 1.0 / frame.sh);
        m_applied.setOwnerDbObject(owner);
        // On equal distances the earlier view wins.
        if (distance < best) {
            best = distance;
            elementType = type;
            codes = c;
            subassemblyName = s;
            libraryItemName = l;
            calculatorName = k;
        }
    }
}
