// Building an alignment plan from host curves and polylines, sampling it back
// into a polyline, and its validity tests.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"

namespace {
// The tolerance within which a piece touches the plan's end.
constexpr double kPlanBuildTouch = 1e-5;
// Directions of neighbours that differ by more than this break the tangent.
constexpr double kPlanBuildDirectionTolerance = 1e-6;

// Without the elevation, the touch test in appendSegments compares positions in plan only, so a
// polyline drawn at another height can still meet the chain's end.
ZcGePoint2d planBuildFlat(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The vertex access both polyline kinds share, as plan points and segments.
struct PlanBuildLightweight {
    // Only a reference is held, so the adapter must not outlive the polyline; append makes one for
    // the length of a single call.
    const ZcDbPolyline& p;
    int vertices() const { return static_cast<int>(p.numVerts()); }
    bool closed() const { return p.isClosed(); }
    ZcGePoint2d vertex(int i) const {
        ZcGePoint3d point;
        p.getPointAt(static_cast<unsigned>(i), point);
        return planBuildFlat(point);
    }
    // appendSegments reads 0 as a line and 1 as an arc, and passes over other values.
    int kind(int i) const { return p.segType(static_cast<unsigned>(i)); }
    bool line(int i, ZcGeLineSeg3d& seg) const {
        return p.getLineSegAt(static_cast<unsigned>(i), seg) == Zcad::eOk;
    }
    bool arc(int i, ZcGeCircArc2d& arc) const {
        return p.getArcSegAt(static_cast<unsigned>(i), arc) == Zcad::eOk;
    }
};

// Carries the same member names as the lightweight adapter because the appendSegments template
// finds them by name; a member added to one is needed in the other as soon as the template uses
// it.
struct PlanBuild3d {
    const TqDb3dPolyline& p;
    int vertices() const { return static_cast<int>(p.numVerts()); }
    bool closed() const { return p.isClosed(); }
    ZcGePoint2d vertex(int i) const {
        ZcGePoint3d point;
        p.getPointAt(i, point);
        return planBuildFlat(point);
    }
    int kind(int i) const { return p.segType(i); }
    bool line(int i, ZcGeLineSeg3d& seg) const { return p.getLineSegAt(i, seg) == Zcad::eOk; }
    bool arc(int i, ZcGeCircArc2d& arc) const { return p.getArcSegAt(i, arc) == Zcad::eOk; }
};

// Angles compared on the circle, so that 2π - ε and ε are neighbours.
double planBuildAngleGap(double a, double b) {
    // The remainder lies between -π and π, so the gap is at most π. For 6.28 and 0.01 the plain
    // difference is 6.27, but the remainder is about -0.013 and the gap 0.013.
    const double d = std::fabs(std::remainder(a - b, 2 * std::numbers::pi));
    return d;
}
}  // namespace

TqRsAlignmentPlan::TqRsAlignmentPlan(const ZcDbCurve* curve, ZcDbObject* pOwner)
    : TqRsObject(pOwner) {
    if (!curve) return;
    if (ZcDbLine::cast(curve) || TqDbLine::cast(curve)) {
        append(new TqRsPlanEntityTangent(curve));
    } else if (ZcDbArc::cast(curve) || TqDbArc::cast(curve)) {
        append(new TqRsPlanEntityCurve(curve));
    } else if (const ZcDbPolyline* polyline = ZcDbPolyline::cast(curve)) {
        // The append overloads take non-const pointers, yet they pass the polyline on by const
        // reference, so the caller's curve is only read.
        append(const_cast<ZcDbPolyline*>(polyline));
    } else if (const TqDb3dPolyline* polyline3d = TqDb3dPolyline::cast(curve)) {
        append(const_cast<TqDb3dPolyline*>(polyline3d));
    }
}

// Decides the direction of travel once, from the polyline vertex that touches the chain's end,
// then builds one element per segment and hands each to append(TqRsPlanEntity*), which does the
// actual linking. An empty chain accepts the polyline as drawn.
template <class Polyline>
int TqRsAlignmentPlan::appendSegments(const Polyline& polyline) {
    assertReadEnabled();
    const int n = polyline.vertices();
    if (n < 1) return 0;
    bool reversed = false;
    if (!m_entities.empty()) {
        const ZcGePoint2d end = m_entities.back()->endPoint(0);
        const bool atFirst = end.distanceTo(polyline.vertex(0)) < kPlanBuildTouch;
        const bool atLast = end.distanceTo(polyline.vertex(n - 1)) < kPlanBuildTouch;
        if (!atFirst && !atLast) return 0;
        reversed = atLast;
    }
    // A closed polyline has one more segment, from its last vertex back to the first: four
    // vertices give four segments when closed and three when open. A single open vertex gives
    // none.
    const int segments = polyline.closed() ? n : n - 1;
    m_entities.reserve(m_entities.size() + static_cast<std::size_t>(std::max(segments, 0)));
    for (int k = 0; k < segments; ++k) {
        // Reversed, the segments are visited from the far end: with three of them k = 0, 1, 2
        // reads 2, 1, 0.
        const int i = reversed ? segments - 1 - k : k;
        std::unique_ptr<TqRsPlanEntity> element;
        if (polyline.kind(i) == 0) {
            ZcGeLineSeg3d seg;
            if (polyline.line(i, seg)) element = std::make_unique<TqRsPlanEntityTangent>(seg);
        } else if (polyline.kind(i) == 1) {
            ZcGeCircArc2d arc;
            if (polyline.arc(i, arc))
                element = std::make_unique<TqRsPlanEntityCurve>(
                    arc.startPoint(), arc.center(), arc.endPoint(), arc.isClockWise() ? 1 : 0);
        }
        // Still null when the segment is neither a line nor an arc, or when the polyline could not
        // supply its geometry.
        if (!element) continue;
        // Visiting the segments backwards is not enough: each one must also run the other way for
        // its start to meet the end of the one before.
        if (reversed) element->flip();
        // A segment that cannot be attached is dropped; the rest still follows.
        if (append(element.get()) == 1) element.release();
    }
    // Reports that the polyline was accepted, not that each segment was attached; a caller that
    // needs to know must compare count() before and after.
    return 1;
}

int TqRsAlignmentPlan::append(ZcDbPolyline* polyline) {
    if (!polyline) return 0;
    return appendSegments(PlanBuildLightweight{*polyline});
}

int TqRsAlignmentPlan::append(TqDb3dPolyline* polyline) {
    if (!polyline) return 0;
    return appendSegments(PlanBuild3d{*polyline});
}

int TqRsAlignmentPlan::append(const ZcGePolyline2d& polyline) {
    ZcDbPolyline temporary;
    // A bulge of 0 makes each segment straight, so the fit points are joined by chords. The
    // elements are built from segment values, which lets the temporary polyline go when this
    // returns.
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        temporary.addVertexAt(static_cast<unsigned>(i), polyline.fitPointAt(i), 0, -1, -1);
    return append(&temporary);
}

int TqRsAlignmentPlan::append(TqRsAlignmentPlan* other) {
    assertReadEnabled();
    // Appending a plan to itself is refused because the loop below would walk the same vector that
    // append is growing.
    if (!other || other == this) return 0;
    other->assertReadEnabled();
    if (other->m_entities.empty()) return 0;
    if (!m_entities.empty() && m_entities.back()->endPoint(0).distanceTo(
                                   other->m_entities.front()->startPoint(0)) > kPlanBuildTouch)
        return 0;
    // Clones are attached, so the other plan keeps its own elements. A clone that append refuses
    // stays with the unique_ptr and is destroyed here.
    for (const TqRsPlanEntity* entity : other->m_entities) {
        std::unique_ptr<TqRsPlanEntity> copy(entity->clone());
        if (copy && append(copy.get()) == 1) copy.release();
    }
    return 1;
}

// Samples each element with the settings for its kind, joins the points into one list, then trims
// the list to the station range and closes it with exact points at the two limits.
int TqRsAlignmentPlan::getPolyline(ZcGePolyline2d& result, double fromStation, double toStation,
                                   TqSt::FixingType tangentMode, double tangentStep,
                                   int tangentCount, TqSt::FixingType curveMode, double curveStep,
                                   int curveCount, TqSt::FixingType spiralMode, double spiralStep,
                                   int spiralCount) const {
    assertReadEnabled();
    // Each sample point with the index of the element it came from; the
    // arrays grow by half their size, so that long plans are not copied over
    // and over.
    ZcGePoint2dArray collected;
    // Must stay parallel to collected: whatever is added to one is added at the same place in the
    // other, since the range test looks up a point's element here.
    std::vector<int> source;
    collected.setGrowLength(1024);
    for (std::size_t e = 0; e < m_entities.size(); ++e) {
        const TqRsPlanEntity* entity = m_entities[e];
        ZcGePoint2dArray points;
        int answer = 0;
        switch (entity->type()) {
            case TqSt::kPlanEntityTangent:
                answer = entity->getSamplePoints(points, tangentMode, tangentStep, tangentCount, 1);
                break;
            case TqSt::kPlanEntityCurve:
                answer = entity->getSamplePoints(points, curveMode, curveStep, curveCount, 1);
                break;
            case TqSt::kPlanEntitySpiral:
                answer = entity->getSamplePoints(points, spiralMode, spiralStep, spiralCount, 1);
                break;
            default:
                break;
        }
        if (answer == 0) continue;
        if (collected.length() + points.length() > collected.physicalLength())
            collected.setGrowLength(std::max(1024, collected.length() / 2));
        // Starts at 1 because an element's first sample is the joint already given by the previous
        // element; the very first point of the plan is put back after the loop.
        for (int i = 1; i < points.length(); ++i) {
            collected.append(points[i]);
            source.push_back(static_cast<int>(e));
        }
    }
    const ZcGePoint2d start = startPoint();
    const ZcGePoint2d end = endPoint();
    if (!m_entities.empty()) {
        collected.insertAt(0, start);
        source.insert(source.begin(), 0);
    }
    ZcGePoint2dArray kept;
    kept.setGrowLength(std::max(8, collected.length()));
    // With both limits unset the samples are taken whole and no station has to be looked up.
    if (fromStation == TqRsPlanEntity::kUnsetValue && toStation == TqRsPlanEntity::kUnsetValue) {
        kept = collected;
    } else if (!m_entities.empty()) {
        if (fromStation == TqRsPlanEntity::kUnsetValue) fromStation = 0;
        if (toStation == TqRsPlanEntity::kUnsetValue) toStation = endStation();
        // A sample point lies on the element it came from: that element and
        // its neighbours give its plan station.
        for (int i = 0; i < collected.length(); ++i) {
            const int e = source[static_cast<std::size_t>(i)];
            const double station = stationOffsetNear(collected[i], e - 1, e + 1).x;
            if (station >= fromStation && station <= toStation) kept.append(collected[i]);
        }
        // Adds the exact limit where the samples missed it. With samples at 0, 5, 10 and so on to
        // 30 and a range of 12 to 22, 15 and 20 are kept, then 12 goes in front and 22 behind. An
        // empty list also gets its first point here, so last() on the next line has something to
        // read.
        if (kept.isEmpty() || !kept.first().isEqualTo(start))
            kept.insertAt(0, pointLocation(fromStation, 0));
        if (!kept.last().isEqualTo(end)) kept.append(pointLocation(toStation, 0));
    }
    result = ZcGePolyline2d(kept);
    return result.numFitPoints() > 1 ? 1 : 0;
}

int TqRsAlignmentPlan::isValid() const {
    return endStation() - startStation() != 0 ? 1 : 0;
}

int TqRsAlignmentPlan::isStationValid(double station) const {
    // Plan stations run from 0, so both ends of the range count as valid.
    return station >= 0 && station <= endStation() ? 1 : 0;
}

std::vector<TqRsPlanEntity*> TqRsAlignmentPlan::jointElements() const {
    std::vector<TqRsPlanEntity*> kept;
    // Leaving switches out makes the elements on either side of one direct neighbours in the two
    // tests below.
    for (TqRsPlanEntity* entity : m_entities)
        if (entity->type() != TqSt::kPlanEntitySwitch) kept.push_back(entity);
    return kept;
}

int TqRsAlignmentPlan::isTangentValid(ZcGePoint2dArray& breaks) {
    assertReadEnabled();
    const std::vector<TqRsPlanEntity*> elements = jointElements();
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const TqRsPlanEntity* q = elements[i - 1];
        const TqRsPlanEntity* r = elements[i];
        // Directions are compared on the circle: just below 2π meets just above 0.
        if (planBuildAngleGap(q->endDirection(0), r->startDirection(0)) >
            kPlanBuildDirectionTolerance)
            breaks.append(q->endPoint(0));
    }
    // Judged by the whole array, which is not cleared first: points already in it on entry make
    // the answer 0, so pass it empty. isDegreeValid works the same way.
    return breaks.isEmpty() ? 1 : 0;
}

int TqRsAlignmentPlan::isDegreeValid(double maxJump, ZcGePoint2dArray& jumps) {
    assertReadEnabled();
    const std::vector<TqRsPlanEntity*> elements = jointElements();
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const TqRsPlanEntity* q = elements[i - 1];
        const TqRsPlanEntity* r = elements[i];
        // Only the sizes are compared, so degrees of 5 and -5 give no jump, while 5 and 1 give a
        // jump of 4.
        const double jump = std::fabs(std::fabs(q->endDegree()) - std::fabs(r->startDegree()));
        // A jump equal to maxJump within tolerance passes, which keeps rounding from reporting a
        // joint that sits exactly on the limit.
        if (!isEqual(jump, maxJump, ZcGeContext::gTol) && jump > maxJump)
            jumps.append(q->endPoint(0));
    }
    return jumps.isEmpty() ? 1 : 0;
}
