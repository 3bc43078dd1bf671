// Drawing, object snaps, both grip protocols and the dynamic dimensions the
// grips show: segment lengths, arc radii and angles, of which a typed radius
// or angle reshapes the arc.
#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqobgripworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

using Record = TqDb3dPolyline::GripRecord;

// Dimensions are shown when the drawing has no settings object; only an explicit zero turns them
// off. The cast is there because the settings lookup takes a non-const database.
bool showDimensions(const ZcDbDatabase* db) {
    TqObSettingsDrawing* settings = tqobSettingsDrawing(const_cast<ZcDbDatabase*>(db));
    return !settings || settings->m_bShowDimension != 0;
}

// Keeps dimension text readable: directions pointing left are turned by half a circle. A segment
// running along (-1, 0) has angle π, which becomes 2π, so its text reads from left to right.
double textRotationOf(const ZcGeVector3d& d) {
    double angle = ZcGeVector2d(d.x, d.y).angle();
    // The constant is the product's own, not 3π/2.
    if (angle > M_PI / 2 && angle < 4.7) angle += M_PI;
    return angle;
}

// Wraps a dimension for the grip display. The record travels as app data, which is how
// dim_setDimValueFunc later learns which grip and segment a typed value belongs to.
ZcDbDimData* makeData(ZcDbDimension* dim, const ZcDbObjectId& owner, Record* record,
                      bool editable) {
    auto* data = new ZcDbDimData(dim);
    data->setOwnerId(owner);
    data->setDimFocal(true);
    data->setDimHideIfValueIsZero(true);
    data->setDimEditable(editable);
    // Only a dimension that accepts input gets the callback; the lengths of straight segments are
    // for display.
    if (editable) data->setDimSetFunc(&TqDb3dPolyline::dim_setDimValueFunc);
    data->setAppData(record);
    return data;
}

// Settings shared by all three kinds of dimension; callers add the elevation and text placement
// afterwards.
void prepare(ZcDbDimension* dim, const ZcDbObjectId& owner) {
    dim->setDatabaseDefaults(owner.database());
    dim->setDynamicDimension(true);
    dim->setNormal(tqutGetUcsNormal());
}

void alignedOf(const TqDb3dPolyline& pl, int k, const ZcDbObjectId& owner, Record* record,
               ZcArray<ZcDbDimData*>& out) {
    ZcGeLineSeg3d seg;
    // A segment that is not a straight line adds nothing to the list.
    if (pl.getLineSegAt(k, seg) != Zcad::eOk) return;
    const ZcGePoint3d a = seg.startPoint(), b = seg.endPoint();
    // The dimension line passes through the middle of the segment, so it lies on the segment
    // itself: from (0, 0) to (10, 0) it goes through (5, 0).
    auto* dim = new ZcDbAlignedDimension(a, b, a + (b - a) / 2.0);
    prepare(dim, owner);
    dim->setElevation(0.0);
    dim->setTextRotation(textRotationOf(b - a));
    out.append(makeData(dim, owner, record, false));
}

// The angle's text stands outside the arc, a quarter of the radius beyond
// its middle, clear of the radius's text on the middle of the radius.
ZcGePoint3d angularTextOutsideArc(const ZcGePoint3d& center, const ZcGePoint3d& middle) {
    // Worked in plan, with z dropped. For centre (0, 0) and arc middle (4, 0) the text lands at
    // (5, 0).
    const ZcGePoint3d c(center.x, center.y, 0.0), m(middle.x, middle.y, 0.0);
    return m + (m - c) / 4.0;
}

// An arc gets two dimensions, first the radius and then the angle, and both accept typed values.
void arcOf(const TqDb3dPolyline& pl, int k, double elevation, const ZcDbObjectId& owner,
           Record* record, ZcArray<ZcDbDimData*>& out) {
    ZcGeCircArc3d arc;
    if (pl.getArcSegAt(k, arc) != Zcad::eOk) return;
    ZcGePoint3d middle;
    // Half a parameter past vertex k is the middle of the arc. It serves as the radius's end point
    // and also tells the angular dimension which side of the centre to measure.
    pl.getPointAtParam(k + 0.5, middle);
    auto* radial = new ZcDbRadialDimension(arc.center(), middle, 0.0);
    prepare(radial, owner);
    radial->setElevation(elevation);
    out.append(makeData(radial, owner, record, true));
    auto* angular =
        new ZcDb3PointAngularDimension(arc.center(), arc.startPoint(), arc.endPoint(), middle);
    prepare(angular, owner);
    angular->setElevation(0.0);
    angular->setTextPosition(angularTextOutsideArc(arc.center(), middle));
    out.append(makeData(angular, owner, record, true));
}

// Moves dimensions already on display to the changed segment. They are updated in place because
// the lists hold the same objects that were handed to the platform in dim_gripDimensionFunc.
void refitAligned(const ZcDbPolyline& plan, int k, const ZcArray<ZcDbDimData*>& dims) {
    ZcGeLineSeg3d seg;
    if (plan.getLineSegAt(static_cast<unsigned>(k), seg) != Zcad::eOk) return;
    const ZcGePoint3d a = seg.startPoint(), b = seg.endPoint();
    for (ZcDbDimData* d : dims) {
        auto* dim = d ? ZcDbAlignedDimension::cast(d->dimension()) : nullptr;
        // Null entries and dimensions of other kinds are passed over.
        if (!dim) continue;
        dim->setXLine1Point(a);
        dim->setXLine2Point(b);
        dim->setDimLinePoint(a + (b - a) / 2.0);
        dim->setTextRotation(textRotationOf(b - a));
    }
}

// The radius and the angle sit in one list and are told apart by type. Positions are computed as
// in arcOf, so a dimension does not jump when dragging starts.
void refitArc(const ZcDbPolyline& plan, int k, const ZcArray<ZcDbDimData*>& dims) {
    ZcGeCircArc3d arc;
    if (plan.getArcSegAt(static_cast<unsigned>(k), arc) != Zcad::eOk) return;
    ZcGePoint3d middle;
    plan.getPointAtParam(k + 0.5, middle);
    const ZcGePoint3d c = arc.center();
    for (ZcDbDimData* d : dims) {
        if (!d) continue;
        if (auto* radial = ZcDbRadialDimension::cast(d->dimension())) {
            radial->setCenter(c);
            radial->setChordPoint(middle);
        } else if (auto* angular = ZcDb3PointAngularDimension::cast(d->dimension())) {
            angular->setXLine1Point(arc.startPoint());
            angular->setXLine2Point(arc.endPoint());
            angular->setCenterPoint(c);
            angular->setArcPoint(middle);
            angular->setTextPosition(angularTextOutsideArc(c, middle));
        }
    }
}

// Chooses by the present type of the segment in the plan, not by the type it had when the
// dimensions were made.
void refitSegment(const ZcDbPolyline& plan, int k, const ZcArray<ZcDbDimData*>& dims) {
    if (plan.segType(static_cast<unsigned>(k)) == ZcDbPolyline::kArc)
        refitArc(plan, k, dims);
    else
        refitAligned(plan, k, dims);
}

}  // namespace

bool TqDb3dPolyline::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const int regen = wd->regenType();
    // Other kinds of regeneration draw nothing, yet true is returned, which tells the platform
    // that no per-viewport drawing is needed.
    if (regen < 2 || regen > 6) return true;
    ZcGePoint3dArray points;
    // The curve is drawn as straight pieces between these points, so the smoothness of an arc
    // depends on how densely it is sampled.
    getSamplePoints(points);
    if (points.length() < 2) return true;
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setLayer(layerId());
    traits.setLineType(linetypeId());
    traits.setTrueColor(color());
    wd->geometry().polyline(static_cast<std::uint32_t>(points.length()), points.asArrayPtr(),
                            nullptr, -1);
    return true;
}

// The plan proposes the snap points; those on the curve are lifted to its elevation and the others
// are passed on as they are.
Zcad::ErrorStatus TqDb3dPolyline::subGetOsnapPoints(
    ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // Collected separately, so points the caller already has in snapPoints are not lifted or
    // tested again.
    ZcGePoint3dArray planPoints;
    m_polyline.getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, planPoints,
                              geomIds);
    for (const ZcGePoint3d& p : planPoints) {
        ZcGePoint3d closest;
        if (m_polyline.getClosestPointTo(p, closest, false) != Zcad::eOk) continue;
        // A vertex coincides with its nearest point on the curve and is lifted. An arc's centre
        // does not, has no elevation of its own and stays where the plan put it.
        if (p.isEqualTo(closest)) {
            closest.z = elevationAtPoint(closest);
            snapPoints.append(closest);
        } else {
            snapPoints.append(p);
        }
    }
    return Zcad::eOk;
}

// The simple protocol: every vertex, and after it the middle of its segment when that is an arc.
Zcad::ErrorStatus TqDb3dPolyline::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray&,
                                                   ZcDbIntArray&) const {
    assertReadEnabled();
    const int n = static_cast<int>(m_polyline.numVerts());
    for (int i = 0; i < n; ++i) {
        points.append(positionAt(i));
        if (segType(i) != kArc) continue;
        ZcGePoint3d middle;
        m_polyline.getPointAtParam(i + 0.5, middle);
        // The middle takes the mean of the two end elevations: between 2 and 6 it stands at 4.
        middle.z = (segmentStartZ(i) + segmentEndZ(i)) / 2.0;
        points.append(middle);
    }
    return Zcad::eOk;
}

// The indices are the plan polyline's own grip numbers, and the plan does the reshaping.
Zcad::ErrorStatus TqDb3dPolyline::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                      const ZcGeVector3d& offset) {
    assertWriteEnabled();
    ++m_planChanges;
    return m_polyline.moveGripPointsAt(indices, offset);
}

Zcad::ErrorStatus TqDb3dPolyline::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                   const ZcGeVector3d&, int) const {
    assertReadEnabled();
    const int n = static_cast<int>(m_polyline.numVerts());
    if (n == 0) return Zcad::eOk;
    const bool closed = m_polyline.isClosed();
    // Middles of straight segments are offered from platform version 11 on; middles of arcs are
    // offered in any version.
    const bool middles = tqbsPlatformVersion() >= 11;
    const bool dims = showDimensions(database());
    // A record's index is its grip's place in the plan polyline's own list,
    // which runs vertex, segment middle, vertex, ...: a running index g.
    int g = 0;
    // Creates a grip and its record together. The grip goes to the caller and only points at the
    // record; m_grips owns the record until deleteAllGripAppData.
    auto add = [&](const ZcGePoint3d& p, int kind, int index, int segment,
                   const ZcGeVector2d& direction, const wchar_t* name) {
        auto* record = new GripRecord();
        // The kind selects the mark and the dimensions: 0 is a vertex on straight segments, 1 an
        // arc's middle, 2 a vertex at an arc, 3 the middle of a straight segment.
        record->kind = kind;
        record->index = index;
        record->segment = segment;
        record->direction = direction;
        record->name = name;
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(p);
        grip->setAppData(record);
        grip->setWorldDraw(&grip_worldDraw);
        grip->setToolTipFunc(&grip_toolTipFunc);
        // Without these callbacks the grips still work but show no dimensions.
        if (dims) {
            grip->setHoverDimensionFunc(&dim_gripDimensionFunc);
            grip->setHotGripDimensionFunc(&dim_gripDimensionFunc);
        }
        grips.append(grip);
        m_grips.append(record);
    };
    // The end vertex is passed separately because the closing segment runs from n - 1 to 0, not to
    // i + 1.
    auto middleOf = [&](int i, int end) {
        ZcGePoint3d p;
        m_polyline.getPointAtParam(i + 0.5, p);
        p.z = (elevationAt(i) + elevationAt(end)) / 2.0;
        return p;
    };
    // The direction of a segment in plan, by which grip_worldDraw turns the mark at its middle.
    auto planVector = [&](int from, int to) {
        ZcGePoint2d a, b;
        m_polyline.getPointAt(from, a);
        m_polyline.getPointAt(to, b);
        return b - a;
    };
    const wchar_t* vertexName = L"Вершина";
    // The first letters are the Latin "C", as the product has always shown them.
    const wchar_t* segmentName = L"Cередина сегмента";
    const wchar_t* arcName = L"Cередина дуги";
    for (int i = 0; i < n; ++i) {
        if (i < n - 1) {
            const TqSegType type = segType(i);
            if (type == kArc) {
                // An arc takes two places in the list. For an arc followed by a straight segment,
                // the vertex is 0, the arc's middle 1, the next vertex 2, the straight middle 3
                // and the last vertex 4.
                add(positionAt(i), 2, g, i, ZcGeVector2d::kXAxis, vertexName);
                add(middleOf(i, i + 1), 1, g + 1, i, ZcGeVector2d::kXAxis, arcName);
                g += 2;
                continue;
            }
            // A vertex that begins a straight segment still counts as kind 2 if an arc ends in it;
            // the test i > 0 keeps the lookup from going below the first segment.
            const int kind = i > 0 && segType(i - 1) == kArc ? 2 : 0;
            add(positionAt(i), kind, g, i, ZcGeVector2d::kXAxis, vertexName);
            if (type == kCoincident) {
                if (middles) {
                    // The two vertices share one place in plan, so there is no direction to
                    // compute: the mark uses the X axis, and only the elevation is averaged.
                    ZcGePoint3d at = positionAt(i);
                    at.z = (elevationAt(i) + elevationAt(i + 1)) / 2.0;
                    add(at, 3, g + 1, i, ZcGeVector2d::kXAxis, segmentName);
                    g += 2;
                } else {
                    // Without straight middles the plan's list has no entry for this one either,
                    // so the index moves by the vertex alone.
                    g += 1;
                }
                continue;
            }
            g += 1;
            if (!middles) continue;
            add(middleOf(i, i + 1), 3, g, i, planVector(i, i + 1), segmentName);
            g += 1;
            continue;
        }
        // The last vertex of a closed polyline starts the closing segment n - 1. In an open one it
        // starts nothing and is tied to the segment that ends in it, n - 2.
        const int segment = closed ? n - 1 : n - 2;
        const int kind = segment >= 0 && segType(segment) == kArc ? 2 : 0;
        add(positionAt(i), kind, g, segment, ZcGeVector2d::kXAxis, vertexName);
        // Only a closed polyline has a closing segment, and it needs two vertices to have a
        // middle.
        if (!closed || n < 2) continue;
        if (segType(n - 1) == kArc)
            add(middleOf(n - 1, 0), 1, g + 1, n - 1, ZcGeVector2d::kXAxis, arcName);
        else if (middles)
            add(middleOf(n - 1, 0), 3, g + 1, n - 1, planVector(n - 1, 0), segmentName);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dPolyline::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                                      const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // All moved grips go to the plan in one call, so vertices selected together shift together.
    ZcDbIntArray indices;
    for (void* r : records)
        if (r) indices.append(static_cast<GripRecord*>(r)->index);
    ++m_planChanges;
    m_polyline.moveGripPointsAt(indices, offset);
    for (void* r : records) {
        auto* record = static_cast<GripRecord*>(r);
        // Comes after the move, since the dimensions are measured from the plan as it now stands.
        if (record && record->index != -1) refitDimensions(*record);
    }
    return Zcad::eOk;
}

// Mirrors the choice of segments in dim_gripDimensionFunc: the record's own segment, and for a
// vertex also the one before it. A change to one of the two must be made in the other.
void TqDb3dPolyline::refitDimensions(const GripRecord& record) {
    const int s = record.segment;
    const int n = static_cast<int>(m_polyline.numVerts());
    if (s < 0) return;
    if (record.kind == 0) refitAligned(m_polyline, s, record.ownDims);
    if (record.kind == 1 || record.kind == 2) refitSegment(m_polyline, s, record.ownDims);
    if (record.kind == 0 || record.kind == 2) {
        int neighbour = s - 1;
        // Before segment 0 comes the closing segment if there is one: with four vertices that is
        // 3. In an open polyline there is none, and -1 skips the refit.
        if (s == 0) neighbour = m_polyline.isClosed() ? n - 1 : -1;
        if (neighbour >= 0) refitSegment(m_polyline, neighbour, record.neighbourDims);
    }
}

// Removing the grips ends the life of their records; removing only the dimensions leaves the
// records in place, as the grips still point at them.
void TqDb3dPolyline::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted)
        deleteAllGripAppData();
    else if (status == ZcDb::kDimDataToBeDeleted)
        freeGripDimensions();
}

void TqDb3dPolyline::deleteAllGripAppData() {
    // Grips hold bare pointers to these records, so this may run only when the grips themselves
    // are going.
    for (GripRecord* record : m_grips) delete record;
    m_grips.removeAll();
}

void TqDb3dPolyline::freeGripDimensions() {
    for (GripRecord* record : m_grips) record->freeDimensions();
}

bool TqDb3dPolyline::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* wd,
                                    const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                    ZcGePoint3d* imageGripPoint, double gripSize) {
    // The callback is static and receives no polyline; all it knows about the grip comes from the
    // record.
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record || !wd) return true;
    wd->subEntityTraits().setFillType(kZcGiFillAlways);
    wd->subEntityTraits().setThickness(3.0);
    wd->subEntityTraits().setColor(static_cast<std::uint16_t>(tqobGripColorIndex(type)));
    switch (record->kind) {
        case 0:
        case 2:
            return tqobGripWorldDraw(0, grip, wd, entityId, type, imageGripPoint, gripSize,
                                     ZcGeVector2d::kXAxis);
        case 1:
            return tqobGripWorldDraw(1, grip, wd, entityId, type, imageGripPoint, gripSize,
                                     ZcGeVector2d::kXAxis);
        case 3:
            // Only this mark depends on the segment's direction; the others are drawn along the X
            // axis.
            return tqobGripWorldDraw(11, grip, wd, entityId, type, imageGripPoint, gripSize,
                                     record->direction);
        default:
            return true;
    }
}

const ZCHAR* TqDb3dPolyline::grip_toolTipFunc(ZcDbGripData* grip) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    // The text stays valid after the return because the record lives on in m_grips.
    return record ? static_cast<const ZCHAR*>(record->name) : L"";
}

void TqDb3dPolyline::dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId, double,
                                           ZcArray<ZcDbDimData*>& dimData) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record) return;
    TqDb3dPolyline* pl = nullptr;
    if (zcdbOpenObject(pl, entityId, ZcDb::kForRead) != Zcad::eOk || !pl) return;
    const ZcGePoint3d P = grip->gripPoint();
    // Only the lists used for refitting start afresh with each request. madeDims is not emptied
    // here and goes on collecting what was made for earlier requests.
    record->ownDims.removeAll();
    record->neighbourDims.removeAll();
    const int s = record->segment;
    const int n = static_cast<int>(pl->numVerts());
    ZcArray<ZcDbDimData*> own, neighbour;
    auto segmentDims = [&](int k, ZcArray<ZcDbDimData*>& out) {
        if (pl->segType(k) == kArc)
            arcOf(*pl, k, P.z, entityId, record, out);
        else
            alignedOf(*pl, k, entityId, record, out);
    };
    switch (record->kind) {
        case 0:
            alignedOf(*pl, s, entityId, record, own);
            break;
        case 1:
            arcOf(*pl, s, P.z, entityId, record, own);
            break;
        case 2:
            segmentDims(s, own);
            break;
        default:
            break;
    }
    if (record->kind == 0 || record->kind == 2) {
        ZcGePoint3d E;
        // The last vertex with its elevation, so that it can be compared with the grip's point.
        pl->getPointAtParam(n - 1, E);
        int nb = -1;
        // The last vertex of an open polyline already has its only segment as its own, so it gets
        // no neighbour.
        if (s > 0 && !P.isEqualTo(E)) nb = s - 1;
        if (pl->isClosed()) {
            if (s == 0) nb = n - 1;
            // In a closed polyline of four vertices, vertex 0 has segments 0 and 3, vertex 2 has 2
            // and 1, and the last vertex has 3 and 2.
            if (P.isEqualTo(E)) nb = s - 1;
        }
        if (nb >= 0) segmentDims(nb, neighbour);
    }
    pl->close();
    // Each dimension goes to the platform for display, to ownDims so that dragging can refit it,
    // and to madeDims.
    for (ZcDbDimData* d : own) {
        dimData.append(d);
        record->ownDims.append(d);
        record->madeDims.append(d);
    }
    for (ZcDbDimData* d : neighbour) {
        dimData.append(d);
        record->neighbourDims.append(d);
        record->madeDims.append(d);
    }
}

ZcGeVector3d TqDb3dPolyline::dim_setDimValueFunc(ZcDbDimData* data, ZcDbEntity* entity,
                                                 double value, const ZcGeVector3d& offset) {
    if (!entity) return offset;
    entity->assertWriteEnabled();
    TqDb3dPolyline* pl = TqDb3dPolyline::cast(entity);
    auto* record = data ? static_cast<GripRecord*>(data->appData()) : nullptr;
    // Only arcs react to a typed value. Kind 0 belongs to straight segments, whose dimensions are
    // not editable.
    if (!pl || !record || record->kind == 0 || pl->segType(record->segment) != kArc) return offset;
    const int s = record->segment;
    ZcGePoint3dArray points;
    ZcDbIntArray modes, ids;
    pl->getGripPoints(points, modes, ids);
    ZcDbIntArray moved;
    moved.append(record->index);
    // The drag is applied first, so the chord and the bulge read below are those of the moved arc.
    pl->moveGripPointsAt(moved, offset);
    double b0 = 0.0;
    // Only the sign of the old bulge is used: it tells which way the arc turns, and the new arc
    // keeps that.
    pl->getBulgeAt(s, b0);
    // The arc runs from its start vertex A to its end vertex B.
    ZcGePoint2d start, end;
    pl->polyline()->getPointAt(static_cast<unsigned>(s), start);
    // The remainder leads the closing segment back to vertex 0.
    pl->polyline()->getPointAt(static_cast<unsigned>((s + 1) % pl->numVerts()), end);
    const ZcGeVector2d c = end - start;
    ZcDbDimension* dim = data->dimension();
    if (dim && ZcDb3PointAngularDimension::cast(dim)) {
        // An angle of zero leaves no arc, and a full circle cannot run between two vertices, as
        // its bulge would be infinite.
        if (value == 0.0 || value == 2.0 * M_PI) return offset;
        // A typed angle of 90 degrees gives tan(22.5°) = 0.4142, made negative when the arc runs
        // clockwise.
        double bulge = std::tan(value / 4.0);
        if (b0 < 0.0) bulge = -bulge;
        if (bulge != 0.0) pl->setBulgeAt(s, bulge);
    } else if (dim && ZcDbRadialDimension::cast(dim)) {
        const double R = std::fabs(value);
        const double chord = c.length();
        // A circle cannot reach both ends if its diameter is shorter than the chord, and a zero
        // chord has no normal to build on.
        if (chord > 2.0 * R || chord == 0.0) return offset;
        // The height of the arc above its chord. For chord 8 and radius 5 the sine is 0.6 and the
        // height 0.4 · 5 = 2.
        double h = (1.0 - std::sin(std::acos(chord / (2.0 * R)))) * R;
        // A negative radius asks for the larger arc of the same circle: in the example 2 - 10 =
        // -8, a point on the other side of the chord. The bulge is 0.5 for the smaller arc and 2
        // for the larger.
        if (value < 0.0) h -= 2.0 * R;
        const ZcGeVector2d normal = ZcGeVector2d(-c.y, c.x).normal();
        const ZcGePoint2d mid = start + c / 2.0;
        const ZcGePoint2d M = mid + normal * h;
        // Three points fix the arc: both vertices and the point at height h over the middle of the
        // chord.
        const ZcGeCircArc3d through(ZcGePoint3d(start.x, start.y, 0), ZcGePoint3d(M.x, M.y, 0),
                                    ZcGePoint3d(end.x, end.y, 0));
        double bulge = 0.0;
        tqutGetBulgeFromCurve3d(through, &bulge);
        // The side on which M was placed must not decide the direction, so only the size is kept
        // and the old sign put back.
        bulge = std::fabs(bulge);
        if (b0 < 0.0) bulge = -bulge;
        // A bulge of zero would turn the arc into a straight segment, so it is not stored.
        if (bulge != 0.0) pl->setBulgeAt(s, bulge);
    }
    return offset;
}
