// What the host asks of a building as an editable curve: grips and their
// moves, glyphs and tooltips, object snaps, the curve queries (answered on
// the wall axis), vertex editing of the outline, transformation, extents,
// and new buildings made by offset or split.
#include <cmath>
#include <memory>

#include "../internal/tqcvbuildingchecks.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqobfunctions.h"
#include "tqobjects/tqobgripworlddraw.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "zrx/db/zdbextents.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The failure the offset and split answer with.
constexpr Zcad::ErrorStatus kNoCurves = static_cast<Zcad::ErrorStatus>(1);

// Takes ownership of what the array points to, so use it only on entities that no database or
// other list holds. Each void pointer is cast back to ZcDbEntity before the delete so that the
// virtual destructor runs for the real class. Emptying the array leaves no dangling pointers
// behind, and an empty array is fine.
void deleteAll(ZcDbVoidPtrArray& curves) {
    for (void* p : curves) delete static_cast<ZcDbEntity*>(p);
    curves.removeAll();
}

}  // namespace

// ---- vertex operations ------------------------------------------------------

Zcad::ErrorStatus TqDbBuilding::getPointAt(unsigned index, ZcGePoint3d& point) const {
    // Vertex calls address the outline as stored, while the curve queries further down answer on
    // the wall axis. Where the two differ, getPointAt(0) and getStartPoint give different points.
    assertReadEnabled();
    return m_outline.read().getPointAt(index, point);
}

Zcad::ErrorStatus TqDbBuilding::getBulgeAt(unsigned index, double& bulge) const {
    assertReadEnabled();
    return m_outline.read().getBulgeAt(index, bulge);
}

Zcad::ErrorStatus TqDbBuilding::setBulgeAt(unsigned index, double bulge) {
    assertWriteEnabled();
    // The check comes before write(), so a NaN or infinite bulge leaves the outline untouched. A
    // bulge is the tangent of a quarter of the arc's angle: 0 is a straight segment, 1 a half
    // circle, and a positive sign runs counterclockwise. The index range is left to the polyline
    // to judge.
    if (!std::isfinite(bulge)) return Zcad::eInvalidInput;
    return m_outline.write().setBulgeAt(index, bulge);
}

Zcad::ErrorStatus TqDbBuilding::removeVertexAt(unsigned index) {
    assertWriteEnabled();
    return m_outline.write().removeVertexAt(index);
}

Zcad::ErrorStatus TqDbBuilding::setPointAt(unsigned index, const ZcGePoint2d& point) {
    assertWriteEnabled();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return Zcad::eInvalidInput;
    return m_outline.write().setPointAt(index, point);
}

Zcad::ErrorStatus TqDbBuilding::addVertexAt(unsigned index, const ZcGePoint2d& point,
                                            double bulge) {
    assertWriteEnabled();
    // All three numbers must be finite before the outline is opened for writing; one bad
    // coordinate would otherwise spread into lengths, extents and the wall axis. The last three
    // arguments of the call below are start width, end width and vertex identifier, which the
    // caller cannot choose here.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(bulge))
        return Zcad::eInvalidInput;
    return m_outline.write().addVertexAt(index, point, bulge, -1.0, -1.0, 0);
}

// ---- curve queries on the wall axis -------------------------------------------

bool TqDbBuilding::isPlanar() const {
    return false;
}

Zcad::ErrorStatus TqDbBuilding::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    // The host asks for the plane just before it explodes a single piece.
    m_explodeLastOnly = true;
    // The flag is already set at this point, so it stays set even when the axis gives no plane.
    // Code that calls getPlane for another purpose still changes how the next explode behaves.
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    return axis->getPlane(plane, planarity);
}

// Supplies the whole body of a query, return and final semicolon included, so the uses carry no
// semicolon of their own. The local shared pointer keeps the axis alive until the call has
// returned. The forwarded call is one macro argument because its commas sit inside its own
// parentheses.
#define TQCV_ON_AXIS(CALL)                                       \
    assertReadEnabled();                                         \
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis(); \
    return axis->CALL;

Zcad::ErrorStatus TqDbBuilding::getStartParam(double& param) const {
    TQCV_ON_AXIS(getStartParam(param))} Zcad::ErrorStatus TqDbBuilding::getEndParam(double& param)
    const {TQCV_ON_AXIS(getEndParam(param))} Zcad::ErrorStatus TqDbBuilding::getStartPoint(
        ZcGePoint3d& point) const {TQCV_ON_AXIS(getStartPoint(point))} Zcad::ErrorStatus
    TqDbBuilding::getEndPoint(ZcGePoint3d& point) const {
        TQCV_ON_AXIS(getEndPoint(point))} Zcad::ErrorStatus
    TqDbBuilding::getPointAtParam(double param, ZcGePoint3d& point) const {
        TQCV_ON_AXIS(getPointAtParam(param, point))} Zcad::ErrorStatus
    TqDbBuilding::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
        TQCV_ON_AXIS(getParamAtPoint(point, param))} Zcad::ErrorStatus
    TqDbBuilding::getDistAtParam(double param, double& dist) const {
        TQCV_ON_AXIS(getDistAtParam(param, dist))} Zcad::ErrorStatus
    TqDbBuilding::getParamAtDist(double dist, double& param) const {
        TQCV_ON_AXIS(getParamAtDist(dist, param))} Zcad::ErrorStatus
    TqDbBuilding::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
        TQCV_ON_AXIS(getDistAtPoint(point, dist))} Zcad::ErrorStatus
    TqDbBuilding::getPointAtDist(double dist, ZcGePoint3d& point) const {
        TQCV_ON_AXIS(getPointAtDist(dist, point))} Zcad::ErrorStatus
    TqDbBuilding::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
        TQCV_ON_AXIS(getFirstDeriv(param, deriv))} Zcad::ErrorStatus
    TqDbBuilding::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
        TQCV_ON_AXIS(getFirstDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbBuilding::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                    bool extend) const {
        TQCV_ON_AXIS(getClosestPointTo(given, closest, extend))} Zcad::ErrorStatus
    TqDbBuilding::getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                    ZcGePoint3d& closest, bool extend) const {
        TQCV_ON_AXIS(getClosestPointTo(given, direction, closest, extend))} Zcad::ErrorStatus
    TqDbBuilding::getArea(double& area) const {TQCV_ON_AXIS(getArea(area))} Zcad::ErrorStatus
    TqDbBuilding::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                   ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                   ZcGsMarker otherGsMarker) const {
        // Only the axis is intersected. Porches and other parts of the building add no points, and
        // the point array is passed straight through to the axis's own call.
        TQCV_ON_AXIS(intersectWith(ent, intType, points, thisGsMarker,
                                   otherGsMarker))} Zcad::ErrorStatus
    TqDbBuilding::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                   const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                   ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    TQCV_ON_AXIS(intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker))
}

#undef TQCV_ON_AXIS

// ---- transformation and extents -------------------------------------------------

Zcad::ErrorStatus TqDbBuilding::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // An aperture stores both a point and a parameter. Only the point needs the matrix: a
    // parameter counts segments along the axis, so 1.5 still means the middle of the second
    // segment after a move or a rotation.
    for (Aperture& a : m_apertures.write()) a.point.transformBy(xform);
    return m_outline.write().transformBy(xform);
}

Zcad::ErrorStatus TqDbBuilding::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    ZcDbExtents own;
    Zcad::ErrorStatus es = m_outline.read().getGeomExtents(own);
    if (es != Zcad::eOk) return es;
    // The caller's extents are written only once the outline has answered, so a failure above
    // leaves them as they were.
    extents = own;
    if (!m_showOtmostka) return Zcad::eOk;
    ZcDbExtents blind;
    if ((es = m_otmostkaOutline.getGeomExtents(blind)) != Zcad::eOk) return es;
    // The second box replaces the first instead of being merged with it, and only when its lower
    // corner is strictly smaller in both x and y. With the outline starting at (0, 0), a box
    // starting at (-1, -1) is taken, while one starting at (-1, 0) is not. The upper corners play
    // no part in the choice.
    if (own.minPoint().x > blind.minPoint().x && own.minPoint().y > blind.minPoint().y)
        extents = blind;
    return Zcad::eOk;
}

// ---- new buildings by offset and split ----------------------------------------------

TqDbBuilding* TqDbBuilding::newOnCurve(const ZcDbCurve& curve) const {
    // The caller owns the new building, which is not in any database yet. It gets this building's
    // settings and the curve as its outline, but no apertures: the offset methods copy those
    // afterwards, and splitBuilding shares them out among the pieces.
    auto* made = new TqDbBuilding();
    made->setLinetypeScale(linetypeScale());
    // A curve that is not a polyline fails the cast and leaves the new outline empty; the settings
    // below are copied all the same.
    if (auto* pl = ZcDbPolyline::cast(&curve)) made->m_outline.write().copyFrom(pl);
    made->m_houseWidth = m_houseWidth;
    made->setHouseColor(m_houseColor);
    made->setHouseType(m_typeBuilding);
    made->m_houseElevation = m_houseElevation;
    made->m_justLine = m_justLine;
    made->m_otmostkaColor = m_otmostkaColor;
    made->m_otmostkaType = m_otmostkaType;
    made->m_showOtmostka = m_showOtmostka;
    made->m_otmostkaWidth = m_otmostkaWidth;
    // Porches are cloned so that each building has its own entities; sharing the pointers would
    // tie two buildings to the same objects. A clone that is null or not an entity is left out.
    for (void* p : m_porchCache)
        if (auto* e = ZcDbEntity::cast(static_cast<ZcDbEntity*>(p)->clone()))
            made->m_porchCache.append(e);
    made->m_vis3d = m_vis3d;
    made->m_floorHeight = m_floorHeight;
    made->m_floorNum = m_floorNum;
    made->m_drawRoof = m_drawRoof;
    made->m_roofColor = m_roofColor;
    return made;
}

Zcad::ErrorStatus TqDbBuilding::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // A zero distance would only repeat the building in place, so it is refused before the axis is
    // asked.
    if (distance == 0.0) return kNoCurves;
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    ZcDbVoidPtrArray offsets;
    // Exactly one offset curve is accepted. An inward offset can break the axis into several
    // loops, and one building cannot stand for them all; whatever was produced is then deleted and
    // the caller's array stays unchanged.
    if (axis->getOffsetCurves(distance, offsets) != Zcad::eOk || offsets.length() != 1) {
        deleteAll(offsets);
        return kNoCurves;
    }
    TqDbBuilding* made = newOnCurve(*static_cast<ZcDbCurve*>(offsets[0]));
    // Apertures go over as they stand, with the source's parameters and points, because newOnCurve
    // leaves them out.
    made->m_apertures.write() = m_apertures.read();
    curves.append(made);
    // The offset curve has served as the model for the new outline and is not handed out, so it
    // must be freed here. The building appended above now belongs to the caller.
    deleteAll(offsets);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBuilding::getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal,
                                                                double distance,
                                                                ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    if (distance == 0.0) return kNoCurves;
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    ZcDbVoidPtrArray offsets;
    // Unlike getOffsetCurves, this form accepts several results: the first becomes the building
    // and the rest are deleted with the array below.
    if (axis->getOffsetCurvesGivenPlaneNormal(normal, distance, offsets) != Zcad::eOk ||
        offsets.isEmpty()) {
        deleteAll(offsets);
        return kNoCurves;
    }
    TqDbBuilding* made = newOnCurve(*static_cast<ZcDbCurve*>(offsets[0]));
    made->m_apertures.write() = m_apertures.read();
    curves.append(made);
    deleteAll(offsets);
    return Zcad::eOk;
}

namespace {

// Serves both forms of getSplitCurves: Where is an array of parameters or of points, and the axis
// picks the matching overload. The make callback is written inside the class's own methods, so it
// can reach newOnCurve whatever its access, which this free function could not count on.
template <class Where>
Zcad::ErrorStatus splitBuilding(const TqDbBuilding& source, const ZcDbPolyline& axis,
                                const Where& where, ZcDbVoidPtrArray& curves,
                                TqDbBuilding* (*make)(const TqDbBuilding&, const ZcDbCurve&)) {
    ZcDbVoidPtrArray pieces;
    if (axis.getSplitCurves(where, pieces) != Zcad::eOk || pieces.isEmpty()) {
        deleteAll(pieces);
        return kNoCurves;
    }
    for (void* p : pieces) {
        TqDbBuilding* made = make(source, *static_cast<ZcDbCurve*>(p));
        // The piece's own wall axis lies beside the source's unless the
        // outline is the axis: its ends are measured at their nearest points.
        auto sourceParam = [&axis](Zcad::ErrorStatus found, const ZcGePoint3d& at) {
            // Projects the end of a piece onto the source axis and reads the parameter there. Any
            // failed step gives 0, and a p1 of 0 lets no aperture with a parameter of 0 or more
            // into the piece.
            ZcGePoint3d near;
            double param = 0.0;
            if (found != Zcad::eOk || axis.getClosestPointTo(at, near, false) != Zcad::eOk ||
                axis.getParamAtPoint(near, param) != Zcad::eOk)
                return 0.0;
            return param;
        };
        ZcGePoint3d start, end;
        // The point is passed by reference, so the lambda reads it after getStartPoint has filled
        // it, in whatever order the arguments are evaluated.
        const double p0 = sourceParam(made->getStartPoint(start), start);
        const double p1 = sourceParam(made->getEndPoint(end), end);
        // GetWorkPoly hands over a polyline that must be freed, hence the unique_ptr. It is
        // fetched once per piece and serves all the apertures below.
        std::unique_ptr<ZcDbPolyline> own(made->GetWorkPoly());
        for (int i = 0; i < source.apertureCount(); ++i) {
            TqDbBuilding::Aperture a = *source.aperture(i);
            // Both bounds are strict, so an aperture centred exactly on a cut goes to neither
            // piece. With an axis cut at 1.5 into 0 to 1.5 and 1.5 to 4, an aperture at 2.25 goes
            // to the second piece.
            if (!(p0 < a.param && a.param < p1)) continue;
            // The piece's own axis starts at parameter 0: the aperture keeps
            // its place in the drawing and takes the piece's parameter there.
            ZcGePoint3d onPiece;
            double param = 0.0;
            // Renumbers the aperture for the piece. In a piece cut from 1.5 on a straight-sided
            // axis, the remaining half segment becomes segment 0 and source vertex 2 becomes
            // vertex 1, so 2.25 turns into 1.25 if the axes coincide. An aperture that cannot be
            // placed is dropped.
            if (own->getClosestPointTo(a.point, onPiece, false) != Zcad::eOk ||
                own->getParamAtPoint(onPiece, param) != Zcad::eOk)
                continue;
            a.point = onPiece;
            a.param = param;
            made->appendAperture(a);
        }
        curves.append(made);
    }
    // The raw pieces were only models for the new buildings. The buildings appended to curves pass
    // to the caller.
    deleteAll(pieces);
    return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus TqDbBuilding::getSplitCurves(const ZcGeDoubleArray& params,
                                               ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    // The unary plus turns the captureless lambda into the plain function pointer that
    // splitBuilding takes.
    return splitBuilding(
        *this, *axis, params, curves,
        +[](const TqDbBuilding& b, const ZcDbCurve& c) { return b.newOnCurve(c); });
}

Zcad::ErrorStatus TqDbBuilding::getSplitCurves(const ZcGePoint3dArray& points,
                                               ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    return splitBuilding(
        *this, *axis, points, curves,
        +[](const TqDbBuilding& b, const ZcDbCurve& c) { return b.newOnCurve(c); });
}

// ---- grips ----------------------------------------------------------------------

Zcad::ErrorStatus TqDbBuilding::collectGrips(ZcDbGripDataPtrArray& grips,
                                             int platformVersion) const {
    assertReadEnabled();
    grips.removeAll();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    const ZcDbPolyline& outline = m_outline.read();
    const int n = static_cast<int>(outline.numVerts());
    const bool closed = outline.isClosed();
    // Builds one grip and its record. Kind is 0 for a vertex, 1 for an arc's middle, 2 for an
    // aperture and 3 for a straight segment's middle; grip_worldDraw switches on the same values,
    // so change both together. Number is what moveGrips later receives.
    auto add = [&](ZcGePoint3d point, int kind, int number, int index,
                   const ZcGeVector2d& direction, const wchar_t* tooltip) {
        auto record = std::make_unique<GripRecord>();
        record->kind = kind;
        record->number = number;
        record->index = index;
        record->direction = direction;
        record->tooltip = tooltip;
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(point);
        // The grip keeps a bare pointer to the record, while m_gripRecords owns it. The vector
        // holds unique_ptrs, so its growth moves the pointers but not the records, and the
        // addresses given to earlier grips stay valid until subGripStatus clears the list.
        grip->setAppData(record.get());
        grip->setWorldDraw(&grip_worldDraw);
        grip->setToolTipFunc(&grip_toolTipFunc);
        grips.append(grip);
        m_gripRecords.push_back(std::move(record));
    };
    // Parameter i is vertex i and i + 0.5 the middle of the segment after it, on the curve itself
    // for an arc. The height is overwritten so that grips appear at the building's elevation, not
    // the outline's.
    auto outlinePoint = [&](double param) {
        ZcGePoint3d p;
        outline.getPointAtParam(param, p);
        p.z = m_houseElevation;
        return p;
    };
    // Numbers must follow the order of the outline's own getGripPoints, because moveGrips passes
    // them on to the polyline. A closed outline of four straight segments on platform 11 or later
    // gets vertices 0, 2, 4, 6 and middles 1, 3, 5, 7, so its apertures start at 8.
    int g = 0;
    for (int i = 0; i < n; ++i) {
        const ZcDbPolyline::SegType type = outline.segType(i);
        add(outlinePoint(i), 0, g, i, ZcGeVector2d::kXAxis, L"Вершина");
        if (type == ZcDbPolyline::kArc) {
            // Its first letter is the Latin "C", as the product has always shown it.
            add(outlinePoint(i + 0.5), 1, g + 1, i, ZcGeVector2d::kXAxis, L"Cередина дуги");
            g += 2;
        } else if (type == ZcDbPolyline::kLine && (i < n - 1 || closed) && platformVersion >= 11) {
            // The modulo closes the ring: with four vertices, segment 3 runs from vertex 3 back to
            // vertex 0. The difference b - a gives the glyph its direction along the segment.
            ZcGePoint2d a, b;
            outline.getPointAt(i, a);
            outline.getPointAt((i + 1) % n, b);
            add(outlinePoint(i + 0.5), 3, g + 1, i, b - a, L"Середина сегмента");
            g += 2;
        } else {
            // Only the vertex took a number here: the last vertex of an open outline starts no
            // segment, and below platform 11 straight segments get no middle grip.
            g += 1;
        }
    }
    const std::vector<Aperture>& apertures = m_apertures.read();
    for (int j = 0; j < static_cast<int>(apertures.size()); ++j) {
        const Aperture& a = apertures[j];
        double s0 = 0.0;
        ZcGePoint3d pa, pb, at = a.point;
        ZcGeVector2d nrm;
        // Finds the wall's direction at the aperture from the chord between its two jambs, half a
        // width to each side along the axis. If any query fails, for instance because a jamb falls
        // beyond the end of the axis, nrm stays zero and the grip remains on the axis.
        if (axis->getDistAtParam(a.param, s0) == Zcad::eOk &&
            axis->getPointAtDist(s0 - a.width / 2.0, pa) == Zcad::eOk &&
            axis->getPointAtDist(s0 + a.width / 2.0, pb) == Zcad::eOk) {
            nrm = ZcGeVector2d(pb.x - pa.x, pb.y - pa.y).perpVector();
            double bulge = 0.0;
            if (const int k = tqcvbuilding::segmentOf(a.param); k >= 0)
                outline.getBulgeAt(k, bulge);
            // The perpendicular points left of the direction of travel, while an arc with a
            // positive bulge swells to the right. Turning it round puts the grip on the convex
            // side for either sign. A chord of (2, 0) gives (0, 1), or (0, -1) when the bulge is
            // positive.
            if (bulge > 0.0) nrm = -nrm;
            if (!nrm.isZeroLength()) nrm.normalize();
        }
        // If the projection fails, the aperture's stored point, set as the starting value, is
        // used. The grip then stands one drawing unit off the axis along the normal.
        axis->getClosestPointTo(a.point, at, false);
        at.z = m_houseElevation;
        at += ZcGeVector3d(nrm.x, nrm.y, 0.0);
        add(at, 2, g + j, tqcvbuilding::segmentOf(a.param), ZcGeVector2d::kXAxis, L"Проем");
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBuilding::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                 const ZcGeVector3d&, int) const {
    return collectGrips(grips, tqbsPlatformVersion());
}

Zcad::ErrorStatus TqDbBuilding::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                                 ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // Remembers where this building's points begin, so that the loop at the end sets the height of
    // these alone and not of points already in the caller's array.
    const int first = points.length();
    m_outline.read().getGripPoints(points, osnapModes, geomIds);
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    // Apertures come after all outline grips, the same order that moveGrips relies on. Here they
    // lie on the axis itself, without the one-unit shift that collectGrips gives them.
    for (const Aperture& a : m_apertures.read()) {
        ZcGePoint3d at = a.point;
        axis->getClosestPointTo(a.point, at, false);
        points.append(at);
    }
    for (int i = first; i < points.length(); ++i) points[i].z = m_houseElevation;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBuilding::moveGrips(const ZcDbIntArray& numbers, const ZcGeVector3d& offset) {
    assertWriteEnabled();
    ZcGePoint3dArray own;
    ZcDbIntArray modes, ids;
    // The current grip count of the outline is the border between the two kinds: lower numbers are
    // outline grips, the others apertures.
    m_outline.read().getGripPoints(own, modes, ids);
    const int count = own.length();
    ZcDbIntArray outlineGrips, apertureGrips;
    for (int number : numbers) (number < count ? outlineGrips : apertureGrips).append(number);
    if (!outlineGrips.isEmpty()) {
        // All chosen outline grips move in one call and are tested as a whole, so the move is kept
        // or taken back for all of them together.
        m_outline.write().moveGripPointsAt(outlineGrips, offset);
        // An outline that would leave an aperture clashing or crossing a
        // turning vertex goes back.
        if (TestAppertureAfterMove() == 0) {
            m_outline.write().moveGripPointsAt(outlineGrips, -offset);
            // The refused test left the apertures it passed at their points
            // on the moved outline: put them back on the restored one.
            TestAppertureAfterMove();
        }
    }
    // Runs after the outline has settled, moved or restored, so apertures slide along the final
    // walls. With eight outline grips, number 9 is aperture 1.
    for (int number : apertureGrips) MoveAperture(number - count, offset);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBuilding::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                    const ZcGeVector3d& offset) {
    return moveGrips(indices, offset);
}

Zcad::ErrorStatus TqDbBuilding::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                    const ZcGeVector3d& offset, int) {
    ZcDbIntArray numbers;
    // The pointers are the GripRecords attached by collectGrips, so they must still be alive in
    // m_gripRecords. Null entries are skipped, and what remains follows the same path as the index
    // form.
    for (void* p : gripAppData)
        if (p) numbers.append(static_cast<GripRecord*>(p)->number);
    return moveGrips(numbers, offset);
}

void TqDbBuilding::subGripStatus(ZcDb::GripStat status) {
    // Records are freed only when the host says it is discarding the grips; clearing on another
    // status would leave live grips pointing at freed memory.
    if (status == ZcDb::kGripsToBeDeleted) m_gripRecords.clear();
}

bool TqDbBuilding::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, double gripSize) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record || !draw) return true;
    // Traits affect what is drawn after them, so they are set before the glyph call.
    draw->subEntityTraits().setFillType(kZcGiFillAlways);
    draw->subEntityTraits().setThickness(3.0);
    draw->subEntityTraits().setColor(static_cast<std::uint16_t>(tqobGripColorIndex(type)));
    switch (record->kind) {
        case 0:
        case 2:
            return tqobGripWorldDraw(0, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     ZcGeVector2d::kXAxis);
        case 1:
            return tqobGripWorldDraw(1, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     ZcGeVector2d::kXAxis);
        case 3:
            // Only this glyph is turned along its segment; the others use the fixed X axis.
            return tqobGripWorldDraw(11, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     record->direction);
        default:
            return true;
    }
}

const ZCHAR* TqDbBuilding::grip_toolTipFunc(ZcDbGripData* grip) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    // The text is reached through the record and is valid only as long as the record is. A grip
    // without one gets an empty text, not null.
    return record ? static_cast<const ZCHAR*>(record->tooltip) : L"";
}

// ---- object snaps -----------------------------------------------------------------

Zcad::ErrorStatus TqDbBuilding::subGetOsnapPoints(
    ZcDb::OsnapMode mode, ZcGsMarker, const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
    const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints, ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    ZcGePoint3d closest;
    double t = 0.0;
    // The host's marker is not used; the segment is worked out from the pick point instead. If the
    // projection fails, t stays 0.
    if (axis->getClosestPointTo(pickPoint, closest, false) == Zcad::eOk)
        axis->getParamAtPoint(closest, t);
    // Segments count from 0 and polyline markers from 1, so segment 2 is passed as marker 3. The
    // outline and m_otmostkaOutline both get this marker.
    const ZcGsMarker marker = static_cast<ZcGsMarker>(tqcvbuilding::segmentOf(t)) + 1;
    m_outline.read().getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints,
                                    geomIds);
    const Zcad::ErrorStatus es = m_otmostkaOutline.getOsnapPoints(
        mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    for (void* p : m_porchCache) {
        auto* porch = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(p));
        if (!porch) continue;
        // A porch numbers its segments independently of the walls, so its marker comes from its
        // own nearest point. Cached entities that are not polylines give no snaps, and the points
        // found join those already in the arrays.
        double own = 0.0;
        ZcGePoint3d near;
        if (porch->getClosestPointTo(pickPoint, near, false) == Zcad::eOk)
            porch->getParamAtPoint(near, own);
        porch->getOsnapPoints(mode, static_cast<ZcGsMarker>(tqcvbuilding::segmentOf(own)) + 1,
                              pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    return es;
}
