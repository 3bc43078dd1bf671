// The plan curve towards the host: the curve protocol through a temporary
// host arc, drawing with the direction arrow, the listing, explode, models,
// grips re-solved through three points and the dynamic dimensions.
#include <cmath>
#include <memory>

#include "../internal/tqobplangriprecord.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobgripworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutpolyline.h"
#include "wincore/format.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

using tqobjects::PlanGripRecord;

namespace {

constexpr double kArcCurveTwoPi = 2.0 * M_PI;

// Takes v into the plane across the normal and measures from that plane's own x axis, as the host
// arc does with its angles. atan2 answers between -π and π, so a negative result is shifted by a
// full turn: with the normal along Z, (0, -1, 0) gives -π/2 and comes back as 3π/2.
double ocsAngle(const ZcGeVector3d& normal, const ZcGeVector3d& v) {
    const ZcGeVector3d p = ZcGeMatrix3d::worldToPlane(normal) * v;
    double a = std::atan2(p.y, p.x);
    if (a < 0.0) a += kArcCurveTwoPi;
    return a;
}

}  // namespace

// The caller supplies the arc, so nothing is allocated here. The normal is set before the angles
// because they are measured in the plane it defines; the radius comes from radius(), as no field
// holds it.
void TqDbArc::getDbArc(ZcDbArc& arc) const {
    assertReadEnabled();
    // A zero vector has no direction to normalise, so it is tested for first.
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal.normal();
    arc.setNormal(n);
    arc.setCenter(m_center);
    arc.setRadius(radius());
    const double l = sweepStartToEnd();
    // Compared exactly: a sweep that misses π by a rounding step counts as shorter or longer and
    // goes through the swaps below.
    if (l == M_PI) {
        // A half turn names no side by itself: take the arc that curve3d
        // describes, counter-clockwise.
        const ZcGeCircArc3d c = curve3d();
        // The angles of curve3d count from that curve's own reference vector, so the start is
        // measured again in the normal's frame and just the span is carried over. A start at π/2
        // with a span of π gives an end of 3π/2.
        const double from = ocsAngle(n, c.startPoint() - m_center);
        arc.setStartAngle(from);
        arc.setEndAngle(from + (c.endAng() - c.startAng()));
        return;
    }
    // In the end o becomes the host's start angle and m its end angle. Take counter-clockwise
    // travel with angles 0 and π/2, a sweep of π/2. With m_greaterPI false the second swap alone
    // runs and the host goes from 0 to π/2. With it true both run and the host goes from π/2 round
    // to 0, a turn of 3π/2, so the flag decides which of the two arcs is taken.
    double m = startAngle(), o = endAngle();
    if ((m_clockwise && !m_greaterPI) || (!m_clockwise && m_greaterPI)) std::swap(m, o);
    if (l < M_PI) std::swap(m, o);
    arc.setStartAngle(o);
    arc.setEndAngle(m);
}

// Forms a whole query body up to the closing brace: it declares arc and returns, so nothing can
// follow it in the function. The host arc is rebuilt for each query and never cached, so it cannot
// go stale after an edit. Commas inside CALL do no harm, because they sit within the parentheses
// of the call itself.
#define TQ_ARC_QUERY(CALL) \
    assertReadEnabled();   \
    ZcDbArc arc;           \
    getDbArc(arc);         \
    return arc.CALL;

Zcad::ErrorStatus TqDbArc::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    return arc.getEcs(ecs);
}
// The edge is a new entity that passes to the caller; a null result from the host arc is handed on
// as null.
ZcDbEntity* TqDbArc::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    // The edge carries this arc's layer, colour and the rest, not the helper's.
    ZcDbEntity* edge = arc.subentPtr(id);
    if (edge) edge->setPropertiesFrom(this);
    return edge;
}
// A fixed answer: even an arc whose start and end coincide is reported as open.
bool TqDbArc::isClosed() const {
    assertReadEnabled();
    return false;
}
bool TqDbArc::isPeriodic() const {
    assertReadEnabled();
    return false;
}
// Asks whether the three points lie level in world Z, and compares exactly: elevations of 10, 10
// and 10.001 give false.
bool TqDbArc::isPlanar() const {
    assertReadEnabled();
    return m_start.z == m_end.z && m_start.z == m_center.z;
}
Zcad::ErrorStatus TqDbArc::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    TQ_ARC_QUERY(
        getPlane(plane, planarity))} Zcad::ErrorStatus TqDbArc::getStartParam(double& param) const {
    TQ_ARC_QUERY(getStartParam(param))} Zcad::ErrorStatus TqDbArc::getEndParam(double& param)
    const {TQ_ARC_QUERY(getEndParam(param))} Zcad::ErrorStatus TqDbArc::getStartPoint(
        ZcGePoint3d& point) const {
    // Read from the field and not from the host arc, whose start is this arc's end when the travel
    // is clockwise.
    assertReadEnabled();
    point = m_start;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbArc::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = m_end;
    return Zcad::eOk;
}
// Parameters and distances in these queries are those of the host arc and are passed on without
// conversion. A parameter from getParamAtPoint can be given back to getPointAtParam, since both
// build the same host arc as long as the fields have not changed in between.
Zcad::ErrorStatus TqDbArc::getPointAtParam(double param, ZcGePoint3d& point) const {
    TQ_ARC_QUERY(getPointAtParam(param, point))} Zcad::ErrorStatus
    TqDbArc::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
        TQ_ARC_QUERY(getParamAtPoint(point, param))} Zcad::ErrorStatus
    TqDbArc::getDistAtParam(double param, double& dist) const {TQ_ARC_QUERY(getDistAtParam(
        param, dist))} Zcad::ErrorStatus TqDbArc::getParamAtDist(double dist, double& param) const {
        TQ_ARC_QUERY(getParamAtDist(dist, param))} Zcad::ErrorStatus
    TqDbArc::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
        TQ_ARC_QUERY(getDistAtPoint(point, dist))} Zcad::ErrorStatus
    TqDbArc::getPointAtDist(double dist, ZcGePoint3d& point) const {TQ_ARC_QUERY(getPointAtDist(
        dist, point))} Zcad::ErrorStatus TqDbArc::getFirstDeriv(double param, ZcGeVector3d& deriv)
        const {TQ_ARC_QUERY(getFirstDeriv(param, deriv))} Zcad::ErrorStatus TqDbArc::getFirstDeriv(
            const ZcGePoint3d& point,
            ZcGeVector3d& deriv) const {TQ_ARC_QUERY(getFirstDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbArc::getSecondDeriv(double param, ZcGeVector3d& deriv) const {TQ_ARC_QUERY(getSecondDeriv(
        param, deriv))} Zcad::ErrorStatus TqDbArc::getSecondDeriv(const ZcGePoint3d& point,
                                                                  ZcGeVector3d& deriv) const {
        TQ_ARC_QUERY(getSecondDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbArc::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest, bool extend) const {
        TQ_ARC_QUERY(getClosestPointTo(given, closest, extend))} Zcad::ErrorStatus
    TqDbArc::getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                               ZcGePoint3d& closest, bool extend) const {
        TQ_ARC_QUERY(getClosestPointTo(given, direction, closest, extend))} Zcad::ErrorStatus
    TqDbArc::getOrthoProjectedCurve(const ZcGePlane& plane, ZcDbCurve*& projected) const {
        // Projected curves stay what the host arc returns; unlike offsets and split pieces they
        // are not turned into arcs of this class.
        TQ_ARC_QUERY(getOrthoProjectedCurve(plane, projected))} Zcad::ErrorStatus
    TqDbArc::getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                               ZcDbCurve*& projected) const {
        TQ_ARC_QUERY(getProjectedCurve(plane, direction, projected))} Zcad::ErrorStatus
    TqDbArc::getSpline(ZcDbSpline*& spline) const {
        TQ_ARC_QUERY(getSpline(spline))} Zcad::ErrorStatus TqDbArc::getArea(double& area)
        const {TQ_ARC_QUERY(getArea(area))} Zcad::ErrorStatus TqDbArc::subGetGeomExtents(
            ZcDbExtents& extents) const {TQ_ARC_QUERY(getGeomExtents(extents))} Zcad::ErrorStatus
    TqDbArc::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                         ZcArray<ZcGsMarker>& markers) const {
        TQ_ARC_QUERY(getGsMarkersAtSubentPath(path, markers))} Zcad::ErrorStatus
    TqDbArc::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                               const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                               const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                               ZcDbIntArray& geomIds) const {
        TQ_ARC_QUERY(getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                    snapPoints, geomIds))} Zcad::ErrorStatus
    TqDbArc::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                              ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                              ZcGsMarker otherGsMarker) const {
        // The host arc stands in for this entity, while the two markers are passed on in the order
        // received.
        TQ_ARC_QUERY(intersectWith(ent, intType, points, thisGsMarker,
                                   otherGsMarker))} Zcad::ErrorStatus
    TqDbArc::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                              const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                              ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    TQ_ARC_QUERY(intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker))
}
#undef TQ_ARC_QUERY

// The way back from getDbArc. The host runs counter-clockwise, so on clockwise travel its end is
// where this arc starts: a host arc from 0 to 90 degrees puts m_start at 90 and m_end at 0. Sense,
// normal and lock keep their values, and the size flag is renewed last, once the points are in
// place.
void TqDbArc::takeHostArc(const ZcDbArc& arc) {
    ZcGePoint3d s, e;
    arc.getStartPoint(s);
    arc.getEndPoint(e);
    m_center = arc.center();
    m_start = m_clockwise ? e : s;
    m_end = m_clockwise ? s : e;
    updateGreatePI();
}

// The host arc is extended first and the fields follow when it reports success, so a refused
// extension leaves this arc as it was.
Zcad::ErrorStatus TqDbArc::extend(double param) {
    assertWriteEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    Zcad::ErrorStatus es = arc.extend(param);
    if (es == Zcad::eOk) takeHostArc(arc);
    return es;
}

Zcad::ErrorStatus TqDbArc::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    Zcad::ErrorStatus es = arc.extend(extendStart, toPoint);
    if (es == Zcad::eOk) takeHostArc(arc);
    return es;
}

// Swaps host arcs for arcs of this class in the same slots, so the order of the results is kept.
// Entries that are not host arcs stay untouched.
Zcad::ErrorStatus TqDbArc::takeHostCurves(Zcad::ErrorStatus es, int first,
                                          ZcDbVoidPtrArray& curves) const {
    if (es != Zcad::eOk) return es;
    for (int i = first; i < curves.length(); ++i) {
        auto* host = ZcDbArc::cast(static_cast<ZcRxObject*>(curves[i]));
        if (!host) continue;
        // Clockwise travel starts at the host's end: a piece from 10 to 50 degrees becomes an arc
        // that starts at 50 and ends at 10.
        auto* made = m_clockwise ? new TqDbArc(host->center(), host->normal(), host->radius(),
                                               host->endAngle(), host->startAngle(), true)
                                 : new TqDbArc(host->center(), host->normal(), host->radius(),
                                               host->startAngle(), host->endAngle(), false);
        // Lock, arrow and the general entity properties are handed on; the number and the sampling
        // step stay as the constructor left them.
        made->m_blockType = m_blockType;
        made->m_arrow = m_arrow;
        made->setPropertiesFrom(this);
        // Possible from here on because the new arc was built from the host's values; the slot is
        // overwritten next, so the array does not keep the dead pointer.
        delete host;
        curves[i] = made;
    }
    return es;
}

Zcad::ErrorStatus TqDbArc::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    // Has to be read before the host call appends its results: entries below this index belong to
    // the caller and must be neither converted nor deleted.
    const int first = curves.length();
    // The host call is an argument, so it has already filled curves when takeHostCurves begins to
    // walk the array.
    return takeHostCurves(arc.getOffsetCurves(distance, curves), first, curves);
}

Zcad::ErrorStatus TqDbArc::getSplitCurves(const ZcGeDoubleArray& params,
                                          ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    const int first = curves.length();
    // The parameters are the host arc's, and the pieces stay in the order it gives them; for
    // clockwise travel the ends within each piece are exchanged, not the pieces.
    return takeHostCurves(arc.getSplitCurves(params, curves), first, curves);
}

Zcad::ErrorStatus TqDbArc::getSplitCurves(const ZcGePoint3dArray& points,
                                          ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    ZcDbArc arc;
    getDbArc(arc);
    const int first = curves.length();
    return takeHostCurves(arc.getSplitCurves(points, curves), first, curves);
}

// The points carry both place and size, so there is no stored radius to adjust. The normal takes
// just the linear part of the matrix: a move leaves it alone, while a scale by 2 doubles its
// length, which getDbArc evens out when it normalises.
Zcad::ErrorStatus TqDbArc::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    m_center.transformBy(xform);
    m_normal.transformBy(xform);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbArc::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                 ZcDbEntity*& ent) const {
    assertReadEnabled();
    // Cleared first so that an early return leaves the caller with null and not an old pointer.
    // The copy is freed on failure, and release() hands it over once the transform has succeeded.
    ent = nullptr;
    std::unique_ptr<ZcDbEntity> copy(ZcDbEntity::cast(clone()));
    if (!copy) return Zcad::eNotImplementedYet;
    Zcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Zcad::eOk) return es;
    ent = copy.release();
    return Zcad::eOk;
}

bool TqDbArc::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const int regen = wd->regenType();
    // For a regeneration type outside 2 to 6 nothing is drawn and the answer is false.
    if (regen < 2 || regen > 6) return false;
    wd->subEntityTraits().setLineType(linetypeId());
    wd->subEntityTraits().setTrueColor(color());
    // Coincident ends give circularArc no three distinct points to work from, so a line of no
    // length marks the place instead.
    if (m_start.isEqualTo(m_end)) {
        const ZcGePoint3d line[2] = {m_start, m_end};
        wd->geometry().polyline(2, line);
        return true;
    }
    // Three points fix the arc without angles or sense; the middle one tells the short way from
    // the long way round.
    wd->geometry().circularArc(m_start, middlePoint(), m_end);
    if (!m_arrow) return true;
    // The arrow grows with the arc. For a length of 100 it is 8.5 long, from 45.75 to 54.25 along
    // the arc, and w below is 1.2, so its base is 2.4 wide.
    const double K = length(), a = 0.085 * K;
    ZcDbArc arc;
    getDbArc(arc);
    ZcGePoint3d P1, P2;
    // The arc itself is already drawn, so a failure here costs just the arrow. Equal points are
    // refused because their difference has no direction to normalise.
    if (arc.getPointAtDist(K / 2 + a / 2, P1) != Zcad::eOk ||
        arc.getPointAtDist(K / 2 - a / 2, P2) != Zcad::eOk || P1.isEqualTo(P2))
        return true;
    const ZcGeVector3d u = (P1 - P2).normal();
    const ZcGeVector3d w = u.perpVector().normal() * (0.012 * K);
    // Distances grow counter-clockwise along the host arc, so P1 lies ahead on counter-clockwise
    // travel and P2 on clockwise travel.
    const ZcGePoint3d tip = m_clockwise ? P2 : P1, base = m_clockwise ? P1 : P2;
    // The tip is repeated at the end because a polyline does not close itself.
    const ZcGePoint3d outline[4] = {tip, base - w, base + w, tip};
    wd->geometry().polyline(4, outline, &m_normal);
    return true;
}

void TqDbArc::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // A format that yields a format: a precision of 4 gives %.4f, which then fills the %s slots of
    // the captions. Without a working database the precision is 4.
    const std::wstring F = wc::format(L"%%.%df", db ? static_cast<int>(db->luprec()) : 4);
    // Passes the number format three times so that captions for points and for single values can
    // share one helper; unused arguments are ignored by the formatting.
    auto line = [&F](const wchar_t* format) {
        return wc::format(format, F.c_str(), F.c_str(), F.c_str());
    };
    auto point = [&line](const wchar_t* format, const ZcGePoint3d& p) {
        zcutPrintf(line(format).c_str(), p.x, p.y, p.z);
    };
    auto value = [&line](const wchar_t* format, double v) { zcutPrintf(line(format).c_str(), v); };
    // Start and end are listed as a counter-clockwise run, so a clockwise arc shows its points and
    // angles exchanged. The line on clockwise orientation further down gives the actual sense.
    if (!m_clockwise) {
        point(L"\n\tНачальная точка: \t\t %s,\t%s,\t%s", m_start);
        point(L"\n\tЦентр:           \t\t %s,\t%s,\t%s", m_center);
        point(L"\n\tКонечная точка:  \t\t %s,\t%s,\t%s", m_end);
        value(L"\n\tРадиус:          \t\t %s", radius());
        value(L"\n\tНачальный угол:  \t\t %s", startAngle());
        value(L"\n\tКонечный угол:   \t\t %s", endAngle());
    } else {
        point(L"\n\tНачальная точка: \t\t %s,\t%s,\t%s", m_end);
        point(L"\n\tЦентр:           \t\t %s,\t%s,\t%s", m_center);
        point(L"\n\tКонечная точка:  \t\t %s,\t%s,\t%s", m_start);
        value(L"\n\tРадиус:          \t\t %s", radius());
        value(L"\n\tНачальный угол:   \t \t %s", endAngle());
        value(L"\n\tКонечный угол:   \t\t %s", startAngle());
    }
    // Keeps zero if getArea fails, and the listing goes on.
    double area = 0.0;
    getArea(area);
    value(L"\n\tЦентральный угол:   \t\t %s  ", totalAngle());
    value(L"\n\tДлина дуги:         \t\t %s", radius() * totalAngle());
    value(L"\n\tПлощадь:            \t\t %s", area);
    zcutPrintf(line(L"\n\tНормаль:            \t\t %s,\t%s,\t%s").c_str(), m_normal.x, m_normal.y,
               m_normal.z);
    value(L"\n\tДомер:              \t\t %s", domer());
    value(L"\n\tХорда:              \t\t %s", horda());
    value(L"\n\tБиссектриса:        \t\t %s", bisector());
    value(L"\n\tТангенс:            \t\t %s", tangent());
    value(L"\n\tКривизна:           \t\t %s", curvature());
    zcutPrintf(L"\n Ориентировать по часовой стрелке\t\t%s", m_clockwise ? L"ДА" : L"НЕТ");
    zcutPrintf(L"\n Показывать направление дуги\t\t\t\t\t\t\t %s", m_arrow ? L"ДА" : L"НЕТ");
    zcutPrintf(L"\n Центральный угол > 180 градусов\t       %s", m_greaterPI ? L"ДА" : L"НЕТ");
    const wchar_t* block = L"";
    if (m_blockType == kNone) block = L"\n Нет ";
    if (m_blockType == kTangentPoint) block = L"\n Точка пересечения касательных (тангенсов)";
    if (m_blockType == kTangentAngle) block = L"\n Угол между касательными";
    zcutPrintf(L"\n\n        БЛОКИРОВКА :%s", block);
}

// Explodes by drawing: the recorder collects what subWorldDraw emits, which is the curve and, when
// shown, the arrow outline. A clone is drawn because drawing is not a const operation, and the
// recorder gets this arc's properties beforehand so that the pieces start from them.
Zcad::ErrorStatus TqDbArc::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    std::unique_ptr<TqDbArc> copy(TqDbArc::cast(clone()));
    if (copy) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

namespace {

// A bulge is the tangent of a quarter of the turn, positive when counter-clockwise: a quarter turn
// gives about 0.414 and a half turn gives 1. It starts at 0, a straight segment, in case the
// helper stores nothing.
double planBulge(const ZcGePoint3d& s, const ZcGePoint3d& m, const ZcGePoint3d& e) {
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(ZcGePoint2d(s.x, s.y), ZcGePoint2d(m.x, m.y), ZcGePoint2d(e.x, e.y),
                           &bulge);
    return bulge;
}

}  // namespace

bool TqDbArc::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* pl = new ZcDbPolyline();
    pl->setPropertiesFrom(this);
    // Has to follow setPropertiesFrom, which copies the arc's own linetype and would undo this.
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    pl->setElevation(0.0);
    // A bulge belongs to the segment that begins at its vertex, so the first vertex carries the
    // arc and the last one has 0. The elevation of 0 set above flattens the model whatever the
    // height of the ends.
    pl->addVertexAt(0, ZcGePoint2d(m_start.x, m_start.y), planBulge(m_start, middlePoint(), m_end));
    pl->addVertexAt(1, ZcGePoint2d(m_end.x, m_end.y), 0.0);
    // Empties the list without deleting what it pointed to; the new polyline then passes to the
    // caller.
    entities.removeAll();
    entities.append(pl);
    return true;
}

bool TqDbArc::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // A host 3D polyline knows no bulges, so this temporary one turns the arc into a row of points
    // first. It lives on the stack and is gone when the method returns.
    TqDb3dPolyline temporary(1.0, 0.0);
    temporary.addVertexAt(0, m_start, planBulge(m_start, middlePoint(), m_end));
    temporary.addVertexAt(1, m_end, 0.0);
    ZcGePoint3dArray points;
    temporary.getSamplePoints(points);
    // Tested before the list is emptied, so on failure the caller's entries are still there.
    if (points.length() < 2) return false;
    auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, false);
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    entities.removeAll();
    entities.append(pl);
    return true;
}

// Grips.
Zcad::ErrorStatus TqDbArc::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                            const ZcGeVector3d&, int) const {
    assertReadEnabled();
    TqObSettingsDrawing* settings = tqobSettingsDrawing(database());
    // Without drawing settings the dimensions are shown.
    const bool dims = !settings || settings->m_bShowDimension != 0;
    // The index doubles as the record's kind, so this order must match the cases in
    // subMoveGripPointsAt.
    const ZcGePoint3d points[3] = {m_start, m_end, middlePoint()};
    for (int kind = 0; kind < 3; ++kind) {
        auto* record = new PlanGripRecord(kind);
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(points[kind]);
        // The record is reached from two sides: the grip carries it to the callbacks and to
        // subMoveGripPointsAt, while m_grips keeps it for release in subGripStatus.
        grip->setAppData(record);
        grip->setWorldDraw(&grip_worldDraw);
        grip->setBitFlags(8);
        if (dims) {
            grip->setHoverDimensionFunc(&hoverDimensionCbackFunc);
            grip->setHotGripDimensionFunc(&hotGripDimensionCbackFunc);
        }
        grips.append(grip);
        m_grips.append(record);
    }
    return Zcad::eOk;
}

// Draws the grip as a filled circle with gripSize as its radius, turned to the current user
// coordinate system; with no grip or no drawing context it does nothing.
bool TqDbArc::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* wd, const ZcDbObjectId&,
                             ZcDbGripOperations::DrawType type, ZcGePoint3d*, double gripSize) {
    if (!grip || !wd) return true;
    wd->subEntityTraits().setFillType(kZcGiFillAlways);
    wd->subEntityTraits().setThickness(3.0);
    // A drag image is drawn in the hot colour.
    const auto colourType =
        type == ZcDbGripOperations::kDragImageGrip ? ZcDbGripOperations::kHotGrip : type;
    wd->subEntityTraits().setColor(static_cast<std::uint16_t>(tqobGripColorIndex(colourType)));
    wd->geometry().circle(grip->gripPoint(), gripSize, tqutGetUcsNormal());
    return true;
}

// Re-solves the arc through start, middle and end. All three begin at their present places, so a
// grip that is not in the list holds its point; with all three in the list the whole arc shifts by
// d.
Zcad::ErrorStatus TqDbArc::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                               const ZcGeVector3d& d, int) {
    assertWriteEnabled();
    ZcGePoint3d S = m_start, E = m_end, M = middlePoint();
    for (void* r : records) {
        auto* record = static_cast<PlanGripRecord*>(r);
        if (!record) continue;
        switch (record->kind) {
            case 0:
                // A point is not moved onto another one's present place, because two equal points
                // no longer fix a circle. The other two cases keep the same rule.
                if (!(m_start + d).isEqualTo(m_end) && !(m_start + d).isEqualTo(M)) S += d;
                break;
            case 1:
                if (!(m_end + d).isEqualTo(m_start) && !(m_end + d).isEqualTo(M)) E += d;
                break;
            case 2:
                if (!(M + d).isEqualTo(m_start) && !(M + d).isEqualTo(m_end)) M += d;
                break;
            default:
                break;
        }
    }
    bool ok = true;
    ZcGeCircArc3d arc;
    arc.set(S, M, E, ok);
    // Three points in line have no circle; then no field changes and the arc keeps its last valid
    // shape.
    if (ok) {
        m_start = arc.startPoint();
        m_end = arc.endPoint();
        m_center = arc.center();
        // The normal of an arc through three points sees them run counter-clockwise, so one
        // pointing down means clockwise from above: (1, 0), (0, -1), (-1, 0) is such a run.
        m_clockwise = arc.normal().z < 0.0;
        // Needs the new centre and ends, so it follows their assignment. For a clockwise quarter
        // turn w is 3π/2, the turn is 2π - w = π/2, and the flag becomes false.
        const double w = sweepStartToEnd();
        m_greaterPI = (m_clockwise ? kArcCurveTwoPi - w : w) > M_PI;
    }
    // Comes last so that open dimensions show the geometry just set; a record without dimensions
    // is passed over inside updateDimensions.
    for (void* r : records)
        if (r) updateDimensions(static_cast<PlanGripRecord*>(r)->dims);
    return Zcad::eOk;
}

// Two stages of release: the dimensions can go while the grips stay in use, so the records are
// kept then and are freed when the grips themselves end.
void TqDbArc::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted)
        tqobjects::freePlanGripRecords(m_grips);
    else if (status == ZcDb::kDimDataToBeDeleted)
        tqobjects::freePlanGripDimensions(m_grips);
}

void TqDbArc::hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double scale, ZcArray<ZcDbDimData*>& dimData) {
    gripDimensionCbackFuncGuts(grip, entityId, scale, dimData, true);
}

void TqDbArc::hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                        double scale, ZcArray<ZcDbDimData*>& dimData) {
    gripDimensionCbackFuncGuts(grip, entityId, scale, dimData, false);
}

// Builds an angular and a radial dimension for the grip, whichever of the three it is. One copy of
// each pointer goes to the host through dimData and one stays with the grip's record.
void TqDbArc::gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId, double,
                                         ZcArray<ZcDbDimData*>& dimData, bool hover) {
    auto* record = grip ? static_cast<PlanGripRecord*>(grip->appData()) : nullptr;
    // The cast turns a negative kind into a huge number, so a single comparison keeps the range 0
    // to 2.
    if (!record || static_cast<unsigned>(record->kind) > 2) return;
    TqDbArc* arc = nullptr;
    if (zcdbOpenObject(arc, entityId, ZcDb::kForRead) != Zcad::eOk || !arc) return;
    // Everything needed is copied out and the arc is closed before the dimensions are built, so it
    // does not stay open for reading in the meantime.
    const ZcGePoint3d c = arc->center(), s = arc->startPoint(), e = arc->endPoint();
    const ZcGePoint3d m = arc->middlePoint();
    const ZcGeVector3d n = arc->normal();
    const double R = arc->radius();
    arc->close();
    // The angular dimension's arc runs at half the radius, on the side of the middle point: a
    // radius of 40 puts it 20 from the centre and makes the radial leader 10 long. If middle and
    // centre coincide there is no direction, and the centre itself is used.
    const ZcGeVector3d toMiddle = m - c;
    const ZcGePoint3d arcPoint =
        c + (toMiddle.isZeroLength() ? ZcGeVector3d() : toMiddle.normal()) * (R / 2);
    auto* angular = new ZcDb3PointAngularDimension(c, s, e, arcPoint);
    auto* radial = new ZcDbRadialDimension(c, s, R / 4);
    if (!n.isZeroLength()) radial->setNormal(n);
    ZcArray<ZcDbDimData*> made;
    for (ZcDbDimension* dim :
         {static_cast<ZcDbDimension*>(angular), static_cast<ZcDbDimension*>(radial)}) {
        dim->setDatabaseDefaults(entityId.database());
        dim->setDynamicDimension(true);
        // Hovering shows the dimensions in grey; for a hot grip they keep the colours of the
        // database defaults.
        if (hover) {
            ZcCmColor grey;
            grey.setColorIndex(8);
            dim->setDimclrd(grey);
            dim->setDimclre(grey);
            dim->setDimclrt(grey);
        }
        // Each dimension gets a record of its own with the grip's kind, which updateDimensions and
        // setDimValueCbackFunc read back from its application data.
        auto* data = new ZcDbDimData(dim, &setDimValueCbackFunc,
                                     ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal,
                                     new PlanGripRecord(record->kind));
        data->setOwnerId(entityId);
        dimData.append(data);
        made.append(data);
    }
    // Lets subMoveGripPointsAt find these dimensions again through the record while the grip is
    // dragged.
    record->keep(made);
}

bool TqDbArc::updateDimensions(ZcArray<ZcDbDimData*>* dims) {
    if (!dims || dims->isEmpty()) return false;
    const ZcDbObjectId self = objectId();
    const double R = radius();
    for (ZcDbDimData* d : *dims) {
        // An arc that is not in a database has a null id, which would match no owner, so the owner
        // test is then left out. Otherwise dimensions of another entity are skipped.
        if (!d || (!self.isNull() && d->ownerId() != self)) continue;
        auto* record = static_cast<PlanGripRecord*>(d->appData());
        if (!record || static_cast<unsigned>(record->kind) > 2) continue;
        // The class of the dimension tells which points to renew, as the kind is the same for
        // both.
        if (auto* angular = ZcDb3PointAngularDimension::cast(d->dimension())) {
            angular->setDatabaseDefaults(database());
            angular->setCenterPoint(m_center);
            angular->setXLine1Point(m_start);
            angular->setXLine2Point(m_end);
        } else if (auto* radial = ZcDbRadialDimension::cast(d->dimension())) {
            radial->setCenter(m_center);
            radial->setChordPoint(m_start);
            radial->setLeaderLength(R / 4);
        }
    }
    return true;
}

// Turns a value typed into a dynamic dimension into an edit. The entity must be open for writing;
// the offset goes back unchanged on each path, so the edit acts through the arc's setters alone.
ZcGeVector3d TqDbArc::setDimValueCbackFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                           const ZcGeVector3d& offset) {
    if (!data || !entity) return offset;
    entity->assertWriteEnabled();
    auto* record = static_cast<PlanGripRecord*>(data->appData());
    TqDbArc* arc = TqDbArc::cast(entity);
    if (!record || static_cast<unsigned>(record->kind) > 10 || !arc) return offset;
    // Together with the test above this lets kinds 0 to 2 through, the ones subGetGripPoints hands
    // out.
    if (record->kind > 2) return offset;
    // An angular dimension changes the central angle; the other kind built for these grips is
    // radial, so its value is a radius.
    if (ZcDb3PointAngularDimension::cast(data->dimension()))
        arc->setTotalAngle(value);
    else
        arc->setRadius(value);
    return offset;
}
