// The grading calculation: samples the footprint, offsets each sample to the
// target on the grading side (closing outer corners), turns the offset lines
// into daylight lines by the target's rule and builds from them the stored
// hatching, surfaces, polygons and outline.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "internal/tqsfgradeguard.h"
#include "internal/tqsfgradegeometry.h"
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqmt3dgrade.h"
#include "tqmathematics/tqmtsurface.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// The value of a search height that turns its side off.
constexpr double kGradeAbsent = 1e-10;
// Enlarges the search heights for a surface target, so that the trial slope reaches beyond the
// given height: 10 is searched as 15.
constexpr double kGradeSurfaceFactor = 1.5;
constexpr double kGradeShortest = 1e-10;
// A rounded corner is divided into this many equal angles, which gives one direction fewer between
// its two sides.
constexpr int kGradeRoundSteps = 12;

// Tells offsetSample how a sample reaches the target. kOffset covers several targets: a surface, a
// relative elevation and a distance all use a fixed height per side.
enum class GradeMode { kOffset, kContourOffset, kElevation, kContourFollow };

// Turns the plan part counterclockwise for a positive angle and sets z to 0.
ZcGeVector3d gradeRotated(const ZcGeVector3d& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return ZcGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, 0.0);
}

double gradePlanLength(const ZcGeVector3d& v) {
    return std::hypot(v.x, v.y);
}

bool gradeIsClosedLine(const ZcGePolyline3d& line) {
    return line.numFitPoints() > 1 &&
           line.fitPointAt(0).isEqualTo(line.fitPointAt(line.numFitPoints() - 1));
}

}  // namespace

// One run of the calculation over one grading object.
class TqSfGradeRun {
public:
    // The grading and the target surface are held by reference, so both must outlive the run. The
    // object gathers lines and points as it goes and is meant for one call of run().
    TqSfGradeRun(TqDbGradeNew& grade, const TqGeSurface& target)
        : g(grade), target(target), gradeSurface(L"GRADE_SURFACE") {}
    ~TqSfGradeRun() { gradeSurface.ClearCacheMathData(); }

    void run();

private:
    bool setHeights();
    void sampleSegment(int segment, int segments);
    void offsetSample(const ZcGePoint3d& p, const ZcGeVector3d& normal);
    void closeCorner(const ZcGePoint3d& p, const ZcGeVector3d& normal, int method);
    // Points at the end of the slopes along one direction, `scale` applied
    // to the remembered lengths (1/cos of half the turn for a mitre).
    void cornerDirection(const ZcGePoint3d& p, const ZcGeVector3d& direction, double scale);
    ZcGeVector3d rememberedVector() const;
    void appendCut(const ZcGePoint3d& p) { cutLine.addVertexAt(cutLine.numVerts(), p, 0.0); }
    void appendFill(const ZcGePoint3d& p) { fillLine.addVertexAt(fillLine.numVerts(), p, 0.0); }
    void appendTarget(const ZcGePoint3d& p) {
        targetLine.addVertexAt(targetLine.numVerts(), p, 0.0);
    }
    // The slope of one side; false when the run must stop.
    bool buildSide(bool fill);
    bool buildElevation();
    bool buildContourFollow();
    // Hatching, surface and storage of daylight pieces of one side; the
    // pieces pass to the object.
    void storePieces(bool fill, ZcArray<ZcGePolyline3d*>& pieces);
    void addDaylightPiece(ZcGePolyline3d* piece, bool owned);

    TqDbGradeNew& g;
    const TqGeSurface& target;
    // The trial slope between footprint and offset line, which buildSide intersects with the
    // target surface.
    TqGeSurface gradeSurface;
    GradeMode mode = GradeMode::kOffset;
    // Both are positive amounts: the cut height is added to a sample's elevation, the fill depth
    // is subtracted from it.
    double cutHeight = kGradeAbsent, fillDepth = kGradeAbsent, targetZ = 0.0;
    bool cutOn = false, fillOn = false;
    TqDb3dPolyline sampled{1.0, 0.0};
    TqDb3dPolyline cutLine{1.0, 0.0}, fillLine{1.0, 0.0}, targetLine{1.0, 0.0};
    // Contour parameter and hit point of each ray, collected in footprint order and sorted by
    // parameter in run().
    std::vector<std::pair<double, ZcGePoint3d>> contourHits;
    // The offsets last applied, for the next corner.
    ZcGeVector3d cutVector, fillVector, elevationVector, lastNormal, firstNormal;
    // The first normal is kept for the corner at vertex 0, which can be closed only once the last
    // segment is done.
    bool haveFirstNormal = false;
    ZcGePoint3d lastPoint;
    std::unique_ptr<ZcGePolyline3d> footprintLine;
    // Every daylight piece found, for the outline; some owned here.
    ZcArray<ZcGePolyline3d*> daylightPieces;
    // Holds the lines whose copies, not the lines themselves, were stored in the object. They must
    // live until the outline is built, as daylightPieces points to them.
    std::vector<std::unique_ptr<ZcGePolyline3d>> ownedPieces;
};

// Rebuilds all results from the current inputs. The old data must be cleared first, because the
// run appends strokes, daylights and outlines to the object's lists.
void TqDbGradeNew::calculate() {
    assertWriteEnabled();
    clearData();
    TqGeSurface targetSurface(L"Поверхность1");
    // Without an installed grading interface the target surface stays empty.
    if (TqMtGrade* mathematics = tqsfGetMathematicsGrade())
        mathematics->getSurfaceByName(m_targetSurfaceName, targetSurface);
    {
        // The inner block ends the run, which refers to targetSurface, before that surface's
        // cached data is cleared.
        TqSfGradeRun run(*this, targetSurface);
        run.run();
    }
    targetSurface.ClearCacheMathData();
}

// Translates the target settings into a mode, a height per side and the two switches. A side stays
// off as long as its height equals kGradeAbsent; the exact comparison works because the marker is
// assigned, not computed. False, for a relative elevation of 0, means there is nothing to grade.
bool TqSfGradeRun::setHeights() {
    const double c = g.m_cutSlopeValue, f = g.m_fillSlopeValue;
    double cut = kGradeAbsent, fill = kGradeAbsent;
    switch (g.m_gradeTarget) {
        case TqDbGradeNew::kTargetSurface:
            // Inputs here: enlarged for the search only, never stored so.
            cut = g.m_cutDeltaElevation;
            fill = g.m_fillDeltaElevation;
            // The marker must not be scaled: multiplied by 1.5 it would no longer equal
            // kGradeAbsent and would switch on a side that is meant to be off.
            if (cut != kGradeAbsent) cut *= kGradeSurfaceFactor;
            if (fill != kGradeAbsent) fill *= kGradeSurfaceFactor;
            cutHeight = cut;
            fillDepth = fill;
            cutOn = cutHeight != kGradeAbsent;
            fillOn = fillDepth != kGradeAbsent;
            // Returns before the heights are written back below, so the enlarged values stay
            // inside the run.
            return true;
        case TqDbGradeNew::kTargetElevation:
            // An absolute elevation leaves both sides off; cut and fill are decided later, in
            // buildElevation. A relative one picks the side by its sign: 3 is a cut 3 high, -3 a
            // fill 3 deep.
            if (g.m_targetElevationType == TqDbGradeNew::kElevationAbsolute) {
                mode = GradeMode::kElevation;
                targetZ = g.m_targetElevation;
            } else if (g.m_targetElevation > 0.0) {
                cut = g.m_targetElevation;
            } else if (g.m_targetElevation < 0.0) {
                fill = -g.m_targetElevation;
            } else {
                return false;
            }
            break;
        case TqDbGradeNew::kTargetDistance:
            // The distance is measured in plan, and a slope value is plan distance per unit of
            // height. A distance of 6 at slope 2 gives a height of 3, which offsetSample turns
            // back into 3 * 2 = 6.
            if (g.m_targetDistanceType == TqDbGradeNew::kDistanceCut)
                cut = g.m_targetDistance / c;
            else
                fill = g.m_targetDistance / f;
            break;
        case TqDbGradeNew::kTargetContour:
            if (g.m_contourOutMode == TqDbGradeNew::kContourFollow) {
                mode = GradeMode::kContourFollow;
            } else {
                // The height of 1 mainly switches the side on: with a contour present,
                // offsetSample takes its distances from the rays and ignores it.
                if (g.m_contourOutGradeType == TqDbGradeNew::kContourCut)
                    cut = 1.0;
                else
                    fill = 1.0;
                // Without a contour object the mode stays kOffset, and then the height of 1 is
                // used as it stands.
                if (!g.m_contourId.isNull()) mode = GradeMode::kContourOffset;
            }
            break;
    }
    // The heights are stored in the grading as well, including the marker for a side that is off.
    g.m_cutDeltaElevation = cutHeight = cut;
    g.m_fillDeltaElevation = fillDepth = fill;
    cutOn = cutHeight != kGradeAbsent;
    fillOn = fillDepth != kGradeAbsent;
    return true;
}

// The order matters: sampling fills the offset lines, the sides turn them into daylight pieces,
// and the outline comes last because it needs the pieces of both sides. A side that fails ends the
// run, leaving what was stored so far and no outline.
void TqSfGradeRun::run() {
    // The slopes and steps are divisors further on, so a zero in any of them stops the run.
    if (g.m_fillSlopeValue == 0.0 || g.m_cutSlopeValue == 0.0 || g.m_stepArc == 0.0 ||
        g.m_stepLine == 0.0)
        return;
    if (!setHeights()) return;
    TqDb3dPolyline& footprint = g.m_footprint;
    const int vertices = static_cast<int>(footprint.numVerts());
    if (vertices < 2) return;
    const bool closed = footprint.isClosed();
    // A closed footprint has one more segment, from the last vertex back to the first: 4 vertices
    // give 4 segments, an open line of 4 gives 3.
    const int segments = closed ? vertices : vertices - 1;
    footprint.setApproximate(g.m_stepLine, g.m_stepArc);
    for (int i = 0; i < segments; ++i) sampleSegment(i, segments);
    // The corner at vertex 0 lies between the last segment and the first. Its incoming direction
    // is known only now, so sampleSegment leaves it out and it is closed here, with the normal
    // kept from the first sample.
    if (closed && !g.m_cornerSlovingArray.isEmpty() && g.m_cornerSlovingArray[0].cornerType == 2 &&
        haveFirstNormal)
        closeCorner(lastPoint, firstNormal, g.m_cornerSlovingArray[0].solvingMethod);
    if (mode == GradeMode::kContourFollow && contourHits.size() >= 2) {
        // Rays leave the footprint in its own order, which need not be the order along the
        // contour. Sorting by parameter makes the target line follow the contour; hits with equal
        // parameters keep their order.
        std::stable_sort(contourHits.begin(), contourHits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < contourHits.size(); ++k)
            targetLine.addVertexAt(static_cast<int>(k), contourHits[k].second, 0.0);
        if (g.m_contour.isClosed()) appendTarget(targetLine.positionAt(0));
    }
    if (closed) {
        if (cutOn) cutLine.setClosed(true);
        if (fillOn) fillLine.setClosed(true);
        if (mode == GradeMode::kElevation) targetLine.setClosed(true);
        sampled.setClosed(true);
    } else {
        sampled.addVertexAt(sampled.numVerts(), footprint.positionAt(vertices - 1), 0.0);
    }
    footprintLine.reset(TQ_GRADE_GUARDED(static_cast<ZcGePolyline3d*>(nullptr),
                                         TqDbGradeNew::convertDbToGePolyline(sampled)));
    if (!footprintLine) return;
    if (fillOn && !buildSide(true)) return;
    if (cutOn && !buildSide(false)) return;
    if (mode == GradeMode::kElevation && !buildElevation()) return;
    if (mode == GradeMode::kContourFollow && !buildContourFollow()) return;
    if (closed) {
        // The lambda is called on the spot so that the whole block can be passed to the guard as
        // one expression.
        TQ_GRADE_GUARDED(0, [&]() {
            ZcArray<ZcGePoint3d> points, outPoints;
            ZcArray<ZcGePolyline3d*> structure, boundaries;
            ZcArray<int> i1, i2, i3, n1, n2, n3;
            TqDbGradeNew::getPolylinePoints(*footprintLine, points);
            structure.append(footprintLine.get());
            if (TqMtSurface::rebuildSurfase(points, structure, boundaries, outPoints, i1, i2, i3,
                                            n1, n2, n3)) {
                // The object's surface is set only after the triangulation reports success. The
                // structure list merely borrows footprintLine, which the run keeps.
                TqDbGradeNew::GradeSurface& surface = g.m_footprintSurface;
                surface.points = outPoints;
                surface.index1 = i1;
                surface.index2 = i2;
                surface.index3 = i3;
            }
            return 1;
        }());
    }
    TQ_GRADE_GUARDED(0, g.getBoundaries(sampled, daylightPieces, g.m_boundaries));
}

// One footprint segment in plan, evaluated by its own numbers: asking the
// whole polyline for each sample would cost its length every time.
struct GradeSegmentShape {
    ZcGePoint2d from, to, center;
    double sweep = 0.0;  // signed, 0 for a straight segment
    double length = 0.0;

    // A bulge is the tangent of a quarter of the arc's angle. Bulge 1 over a chord of 2 gives a
    // sweep of pi, a centre in the middle of the chord and a length of pi. A zero chord is treated
    // as a straight segment of length 0.
    GradeSegmentShape(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge) : from(a), to(b) {
        const double chord = a.distanceTo(b);
        if (bulge == 0.0 || chord <= 0.0) {
            length = chord;
            return;
        }
        sweep = 4.0 * std::atan(bulge);
        const ZcGeVector2d u = (b - a) / chord;
        const ZcGeVector2d left(-u.y, u.x);
        const ZcGePoint2d middle(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
        // For a positive sweep below half a turn the centre lies left of the chord; beyond half a
        // turn the tangent is negative and puts it on the right. A negative sweep mirrors this.
        center = middle + left * (chord / 2 / std::tan(sweep / 2));
        // Radius times angle; the radius is the chord over twice the sine of half the sweep.
        length = chord / (2.0 * std::sin(std::fabs(sweep) / 2)) * std::fabs(sweep);
    }
    // The plan point at the share t of the segment's length.
    ZcGePoint2d at(double t) const {
        if (sweep == 0.0) return from + (to - from) * t;
        // The end is returned as given, so rounding in the rotation cannot open a gap to the next
        // segment.
        if (t >= 1.0) return to;
        const ZcGeVector2d v = from - center;
        const double c = std::cos(sweep * t), s = std::sin(sweep * t);
        return center + ZcGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
    }
};

// Samples one segment from end to end, with both vertices included. A vertex between two segments
// is thus sampled twice, once with each segment's normal, and this gives the offset line a point
// on either side of the corner.
void TqSfGradeRun::sampleSegment(int i, int segments) {
    TqDb3dPolyline& footprint = g.m_footprint;
    const ZcDbPolyline* plan = footprint.polyline();
    double bulge = 0.0;
    footprint.getBulgeAt(i, bulge);
    const bool arc = bulge != 0.0;
    // The geometry object is fetched just for the status: a segment the polyline does not accept
    // as arc or line is skipped. The shape itself is computed below.
    if (arc) {
        ZcGeCircArc2d piece;
        if (plan->getArcSegAt(static_cast<unsigned>(i), piece) != Zcad::eOk) return;
    } else {
        ZcGeLineSeg2d piece;
        if (plan->getLineSegAt(static_cast<unsigned>(i), piece) != Zcad::eOk) return;
    }
    const int vertices = static_cast<int>(footprint.numVerts());
    const ZcGePoint3d from = footprint.positionAt(i);
    const ZcGePoint3d to = footprint.positionAt(i + 1 == vertices ? 0 : i + 1);
    const GradeSegmentShape shape(ZcGePoint2d(from.x, from.y), ZcGePoint2d(to.x, to.y), bulge);
    const double length = shape.length;
    if (shape.from.isEqualTo(shape.to) || length <= kGradeShortest) return;
    const double step = arc ? g.m_stepArc : g.m_stepLine;
    // At least two samples, so the division by count - 1 is valid. A length of 10 with step 4
    // gives floor(3.5) = 3 samples at 0, 5 and 10, so the spacing can be larger than the step.
    const int count = length <= step ? 2 : static_cast<int>(std::floor(length / step + 1.0));
    std::vector<double> along;
    for (int j = 0; j < count; ++j) along.push_back(length * j / (count - 1));
    // The elevation runs linearly along the segment.
    auto zAt = [&](double d) { return from.z + (to.z - from.z) * d / length; };
    if (mode == GradeMode::kElevation) {
        // A sample exactly where the footprint crosses the target elevation.
        bool onTarget = false;
        for (double d : along)
            if (std::fabs(zAt(d) - targetZ) <= kGradeShortest) onTarget = true;
        if (!onTarget && std::fabs(to.z - from.z) > kGradeShortest &&
            (targetZ - from.z) * (targetZ - to.z) < 0.0) {
            // Linear interpolation along the segment: from 10 to 14 over a length of 20, a target
            // of 11 is met at 20 * 1 / 4 = 5. At this sample the slope has no width, so the target
            // line touches the footprint where cut changes to fill.
            const double at = length * (targetZ - from.z) / (to.z - from.z);
            for (std::size_t j = 0; j + 1 < along.size(); ++j) {
                if ((zAt(along[j]) - targetZ) * (zAt(along[j + 1]) - targetZ) < 0.0) {
                    along.insert(along.begin() + static_cast<long>(j) + 1, at);
                    break;
                }
            }
        }
    }
    const bool closed = footprint.isClosed();
    // Starts from the previous normal, and a sample without a following point keeps the one before
    // it; the last sample therefore has the direction of the stretch leading to it.
    ZcGeVector3d normal = lastNormal;
    for (std::size_t j = 0; j < along.size(); ++j) {
        const bool lastSample = j + 1 == along.size();
        const ZcGePoint2d planPoint = shape.at(along[j] / length);
        // The last sample of a closed footprint is its first vertex again.
        const ZcGePoint3d p = lastSample && closed && i == segments - 1
                                  ? footprint.positionAt(0)
                                  : ZcGePoint3d(planPoint.x, planPoint.y, zAt(along[j]));
        if (!lastSample) {
            const ZcGePoint2d next = shape.at(along[j + 1] / length);
            ZcGeVector3d d(next.x - planPoint.x, next.y - planPoint.y, 0.0);
            if (d.length() > 0.0) {
                d.normalize();
                // The travel direction turned by a quarter. Heading along (1,0), the right side is
                // (0,-1) and the left side (0,1).
                normal = g.m_gradeSide == TqDbGradeNew::kSideRight ? ZcGeVector3d(d.y, -d.x, 0.0)
                                                                   : ZcGeVector3d(-d.y, d.x, 0.0);
            }
        }
        if (!haveFirstNormal) {
            firstNormal = normal;
            haveFirstNormal = true;
        }
        sampled.addVertexAt(sampled.numVerts(), p, 0.0);
        // The corner is closed before this sample is offset, so its points fall between the
        // previous segment's last offset and this segment's first. Vertex 0 is excluded, because
        // run() handles it at the end.
        if (j == 0 && i > 0 && i < g.m_cornerSlovingArray.length() &&
            g.m_cornerSlovingArray[i].cornerType == 2)
            closeCorner(p, normal, g.m_cornerSlovingArray[i].solvingMethod);
        offsetSample(p, normal);
        lastNormal = normal;
        lastPoint = p;
    }
}

// Moves one footprint sample to the target along its normal, adds the point to the line of its
// mode and remembers the plan offset for the next corner.
void TqSfGradeRun::offsetSample(const ZcGePoint3d& p, const ZcGeVector3d& normal) {
    const double c = g.m_cutSlopeValue, f = g.m_fillSlopeValue;
    switch (mode) {
        case GradeMode::kOffset: {
            // Plan offset is height times slope: a height of 4 at slope 1.5 goes 6 outwards. Fill
            // then descends by its depth and cut rises by its height.
            cutVector = normal * (cutHeight * c);
            fillVector = normal * (fillDepth * f);
            if (fillOn) appendFill(p + fillVector - ZcGeVector3d(0, 0, fillDepth));
            if (cutOn) appendCut(p + cutVector + ZcGeVector3d(0, 0, cutHeight));
            break;
        }
        case GradeMode::kContourOffset: {
            ZcGePoint3d hit;
            // A ray that misses the contour gives no point.
            if (!g.getContourProjectionByDirect(p, normal, hit)) break;
            const double d = std::hypot(hit.x - p.x, hit.y - p.y);
            // Both vectors are set although only one side is on, so that rememberedVector finds
            // the offset whichever side it asks for.
            cutVector = fillVector = normal * d;
            const ZcGePoint3d plan = p + normal * d;
            // The distance is given here and the height follows from it: 6 in plan at fill slope 2
            // ends 3 below the sample.
            if (fillOn)
                appendFill(ZcGePoint3d(plan.x, plan.y, p.z - d / f));
            else
                appendCut(ZcGePoint3d(plan.x, plan.y, p.z + d / c));
            break;
        }
        case GradeMode::kElevation: {
            const double h = std::fabs(p.z - targetZ);
            // A sample at or below the target rises at the cut slope, one above it descends at the
            // fill slope. From 98 to 100 at cut slope 1.5 the offset is 3; exactly on the target
            // it is 0.
            elevationVector = normal * (h * (p.z <= targetZ ? c : f));
            const ZcGePoint3d plan = p + elevationVector;
            appendTarget(ZcGePoint3d(plan.x, plan.y, targetZ));
            break;
        }
        case GradeMode::kContourFollow: {
            ZcGePoint3d hit;
            double param = 0.0;
            // The parameter is looked up with the hit lowered to the plan polyline's elevation,
            // because the hit itself carries the contour's height. The stored point keeps that
            // height.
            if (g.getContourProjectionByDirect(p, normal, hit) &&
                g.m_contour.getParamAtPoint(
                    ZcGePoint3d(hit.x, hit.y, g.m_contour.polyline()->elevation()), param) ==
                    Zcad::eOk)
                contourHits.emplace_back(param, hit);
            break;
        }
    }
}

// The direction from which a corner starts. In kOffset and kContourOffset both sides share the
// normal, so either vector shows it; when following a contour no offset is kept and the last
// normal serves.
ZcGeVector3d TqSfGradeRun::rememberedVector() const {
    switch (mode) {
        case GradeMode::kOffset:
        case GradeMode::kContourOffset:
            return fillOn ? fillVector : cutVector;
        case GradeMode::kElevation:
            return elevationVector;
        case GradeMode::kContourFollow:
            break;
    }
    return lastNormal;
}

// Adds the points that bridge the gap between the offsets of two segments at a corner. Method 0
// puts in one mitre point, method 2 a fan of points; other methods add none, and the line then
// runs straight across.
void TqSfGradeRun::closeCorner(const ZcGePoint3d& p, const ZcGeVector3d& normal, int method) {
    // Taken as a copy, since offsetSample, reached through cornerDirection, may overwrite the
    // remembered vectors while the corner is being closed.
    const ZcGeVector3d v = rememberedVector();
    if (gradePlanLength(v) <= 0.0 || gradePlanLength(normal) <= 0.0) return;
    const ZcGeVector3d vu = ZcGeVector3d(v.x, v.y, 0.0).normal();
    const ZcGeVector3d nu = ZcGeVector3d(normal.x, normal.y, 0.0).normal();
    // Rounding can push the product of two unit vectors slightly past 1, where acos gives no
    // number; hence the clamp.
    const double a = std::acos(std::clamp(vu.dotProduct(nu), -1.0, 1.0));
    const int s = TqDbGradeNew::directionRound(vu, nu);
    if (method == 0) {
        // The mitre lies on the bisector, where the two offset lines meet. For a turn of 90
        // degrees the length is multiplied by 1 / cos(45), about 1.414.
        cornerDirection(p, gradeRotated(vu, s * a / 2).normal(), 1.0 / std::cos(a / 2));
    } else if (method == 2) {
        // A turn of 90 degrees gives 11 directions, 7.5 degrees apart. The two outer ones are left
        // out, because the samples of the adjoining segments already supply them.
        for (int k = 1; k < kGradeRoundSteps; ++k)
            cornerDirection(p, gradeRotated(vu, s * k * a / kGradeRoundSteps).normal(), 1.0);
    }
}

void TqSfGradeRun::cornerDirection(const ZcGePoint3d& p, const ZcGeVector3d& b, double scale) {
    switch (mode) {
        case GradeMode::kOffset:
            // The scale stretches the plan distance only; the height stays that of the side, so a
            // mitre point lies level with its neighbours on a level footprint.
            if (cutOn)
                appendCut(p + b * (gradePlanLength(cutVector) * scale) +
                          ZcGeVector3d(0, 0, cutHeight));
            if (fillOn)
                appendFill(p + b * (gradePlanLength(fillVector) * scale) -
                           ZcGeVector3d(0, 0, fillDepth));
            break;
        case GradeMode::kElevation: {
            const ZcGePoint3d plan = p + b * (gradePlanLength(elevationVector) * scale);
            appendTarget(ZcGePoint3d(plan.x, plan.y, targetZ));
            break;
        }
        case GradeMode::kContourOffset:
        case GradeMode::kContourFollow:
            // Along the corner's direction, as a sample along its normal.
            offsetSample(p, b);
            break;
    }
}

// Registers a piece for the outline. With owned set the run deletes it at its end; otherwise the
// piece is expected to pass to the object through storePieces.
void TqSfGradeRun::addDaylightPiece(ZcGePolyline3d* piece, bool owned) {
    daylightPieces.append(piece);
    if (owned) ownedPieces.emplace_back(piece);
}

void TqSfGradeRun::storePieces(bool fill, ZcArray<ZcGePolyline3d*>& pieces) {
    TqDbGradeNew::GradeSurface& surface = fill ? g.m_fillSurface : g.m_cutSurface;
    ZcArray<ZcGeLineSeg3d*>& strokes = fill ? g.m_fillProjections : g.m_cutProjections;
    ZcArray<ZcGePolyline3d*>& daylights = fill ? g.m_fillDaylights : g.m_cutDaylights;
    ZcArray<ZcGePolyline3d*>& polygons = fill ? g.m_fillPolygons : g.m_cutPolygons;
    // Pieces are hatched one by one, and a piece that cannot be hatched does not stop the rest.
    // The direction tells the sides apart: 2 for fill, -2 for cut.
    for (int i = 0; i < pieces.length(); ++i)
        TQ_GRADE_GUARDED(false, g.getShadingForPart(sampled, *pieces[i], strokes, fill ? 2 : -2));
    // All pieces go into one call, because createGradeSurface clears its outputs first and would
    // otherwise keep just the last piece.
    if (!pieces.isEmpty())
        TQ_GRADE_GUARDED(
            0, g.createGradeSurface(*footprintLine, pieces, surface.points, surface.index1,
                                    surface.index2, surface.index3, polygons));
    // From here the object owns the pieces. The caller's list is emptied so that nobody deletes
    // them twice.
    for (int i = 0; i < pieces.length(); ++i) daylights.append(pieces[i]);
    pieces.setLogicalLength(0);
}

// Turns one side's offset line into daylight pieces and stores them. For a surface target the
// pieces are the intersection of a trial slope with the target; for other targets the offset line,
// freed of loops, is the daylight line itself.
bool TqSfGradeRun::buildSide(bool fill) {
    TqDb3dPolyline& line = fill ? fillLine : cutLine;
    std::unique_ptr<ZcGePolyline3d> daylight(TQ_GRADE_GUARDED(
        static_cast<ZcGePolyline3d*>(nullptr), TqDbGradeNew::convertDbToGePolyline(line)));
    line.reset(0);
    if (!daylight) return false;
    if (!TQ_GRADE_GUARDED(0, TqMt3dGrade::tqutRemoveLoops(*daylight, g.m_clockWise))) return false;
    ZcArray<ZcGePolyline3d*> pieces;
    if (g.m_gradeTarget != TqDbGradeNew::kTargetSurface) {
        // Registered before release(), while the pointer is still at hand. storePieces then passes
        // the line on to the object.
        addDaylightPiece(daylight.get(), false);
        pieces.append(daylight.release());
        storePieces(fill, pieces);
        return true;
    }
    ZcArray<void*> building, lines;
    building.append(footprintLine.get());
    building.append(daylight.get());
    if (!TQ_GRADE_GUARDED(
            0, TqMt3dGrade::tqutCreateSurfaceFromPolylines(building, gradeSurface, -1, -1)))
        return false;
    const int crossed = TQ_GRADE_GUARDED(
        0, TqMt3dGrade::tqutSurfaceIntersectWithSurface(target, gradeSurface, lines));
    for (int i = 0; i < lines.length(); ++i) pieces.append(static_cast<ZcGePolyline3d*>(lines[i]));
    // Lines returned together with a failure belong to this method and are deleted before it gives
    // up.
    if (!crossed) {
        for (int i = 0; i < pieces.length(); ++i) delete pieces[i];
        return false;
    }
    // A single closed line is kept, being the daylight all round the footprint. The loop runs
    // backwards so that removing an entry does not shift those still to be tested.
    if (pieces.length() > 1) {
        // Only open daylight lines stay when there are several.
        for (int i = pieces.length() - 1; i >= 0; --i)
            if (gradeIsClosedLine(*pieces[i])) {
                delete pieces[i];
                pieces.removeAt(i);
            }
    }
    if (pieces.isEmpty()) return false;
    for (int i = 0; i < pieces.length(); ++i) addDaylightPiece(pieces[i], false);
    storePieces(fill, pieces);
    return true;
}

// Handles an absolute target elevation: the target line is divided where it crosses the footprint
// in plan, and the parts go to cut or fill.
bool TqSfGradeRun::buildElevation() {
    auto* line = TQ_GRADE_GUARDED(static_cast<ZcGePolyline3d*>(nullptr),
                                  TqDbGradeNew::convertDbToGePolyline(targetLine));
    if (!line) return false;
    // The run keeps this line for the outline, while the object receives copies or parts of it.
    // Loops are removed afterwards in the same object, so the outline sees the cleaned line.
    addDaylightPiece(line, true);
    if (!TQ_GRADE_GUARDED(0, TqMt3dGrade::tqutRemoveLoops(*line, g.m_clockWise))) return false;
    TqDb3dPolyline targetPolyline(1.0, 0.0);
    TqDbGradeNew::convertGeToDbPolyline(*line, targetPolyline);
    ZcGePoint3dArray crossings;
    g.m_footprint.polyline()->intersectWith(targetPolyline.polyline(), ZcDb::kOnBothOperands,
                                            crossings);
    ZcArray<ZcGePolyline3d*> cutParts, fillParts;
    // Without crossings the whole line belongs to one side, judged at the middle of the samples: 5
    // vertices give parameter 2, 4 give 1.5. A footprint at or below the target there means cut;
    // above it, or when the projection fails, fill.
    if (crossings.isEmpty()) {
        // The whole line by the footprint's middle.
        const double middle = (static_cast<double>(sampled.numVerts()) - 1.0) / 2.0;
        ZcGePoint3d at, foot;
        sampled.polyline()->getPointAtParam(middle, at);
        const double z = sampled.elevationAtParam(middle);
        double param = 0.0;
        const bool projected = tqsfgrade::projectOnPlan(targetPolyline, at, foot, param);
        const bool cut = projected && z <= targetPolyline.elevationAtParam(param);
        (cut ? cutParts : fillParts).append(new ZcGePolyline3d(*line));
    } else {
        const int n = static_cast<int>(targetPolyline.numVerts());
        // The conversion drops one repeated end point. If the start was repeated twice, as in A B
        // C A A, one copy is still there and is removed before the split.
        if (n > 1 && targetPolyline.positionAt(n - 1).isEqualTo(targetPolyline.positionAt(0)))
            targetPolyline.removeVertexAt(n - 1);
        if (!TQ_GRADE_GUARDED(
                false, g.getPartOfPolyline(targetPolyline, crossings, cutParts, fillParts))) {
            // The split may fail halfway, so the parts collected until then are deleted here.
            for (auto* list : {&cutParts, &fillParts})
                for (int i = 0; i < list->length(); ++i) delete (*list)[i];
            return false;
        }
    }
    storePieces(false, cutParts);
    storePieces(true, fillParts);
    return true;
}

// Handles the mode that follows a contour: the contour line is compared with the footprint, and
// where cut and fill alternate it is broken up at the crossings.
bool TqSfGradeRun::buildContourFollow() {
    auto* line = TQ_GRADE_GUARDED(static_cast<ZcGePolyline3d*>(nullptr),
                                  TqDbGradeNew::convertDbToGePolyline(targetLine));
    if (!line) return false;
    addDaylightPiece(line, true);
    ZcArray<ZcGePoint3d> contourPoints, footprintPoints;
    TqDbGradeNew::getPolylinePoints(*line, contourPoints);
    TqDbGradeNew::getPolylinePoints(sampled, footprintPoints);
    // Too few contour points store nothing, yet the result is true, so the run still goes on to
    // its last steps.
    if (contourPoints.length() < 2 || footprintPoints.isEmpty()) return true;
    ZcArray<ZcGePoint2d> onFootprint, onContour;
    ZcArray<double> values;
    TQ_GRADE_GUARDED(0, TqMt3dGrade::math_intersectElevation(footprintPoints, contourPoints,
                                                             onFootprint, onContour, values));
    ZcArray<ZcGePolyline3d*> cutParts, fillParts;
    // With no change of side the first points decide: a footprint above the contour means fill,
    // otherwise cut, equal heights included.
    if (values.isEmpty()) {
        const bool fill = footprintPoints[0].z > contourPoints[0].z;
        (fill ? fillParts : cutParts).append(new ZcGePolyline3d(*line));
    } else {
        ZcArray<ZcGePoint3d> polygon;
        // Footprint and contour points share one numbering: with 10 footprint points, the first
        // contour point has index 10.
        for (int i = 0; i < footprintPoints.length(); ++i) polygon.append(footprintPoints[i]);
        for (int i = 0; i < contourPoints.length(); ++i) polygon.append(contourPoints[i]);
        ZcArray<int> firstList, sequence, crossings, partners;
        TQ_GRADE_GUARDED(0, TqMt3dGrade::math_getPolygonWithSection(
                                polygon, footprintPoints, contourPoints, onFootprint, onContour,
                                values, firstList, sequence, crossings, partners));
        if (!firstList.isEmpty() && !sequence.isEmpty()) {
            const ZcGePoint3d start = footprintLine->fitPointAt(0);
            const ZcGePoint3d end = footprintLine->fitPointAt(footprintLine->numFitPoints() - 1);
            // An index outside the polygon yields the footprint's start instead of reading past
            // the array.
            auto at = [&](int index) {
                return index >= 0 && index < polygon.length() ? polygon[index] : start;
            };
            ZcGePoint3dArray piece;
            piece.append(start);
            // Copies the collected points into a new line for the chosen side and empties the
            // collector for the next one.
            auto closePiece = [&](bool cut) {
                (cut ? cutParts : fillParts).append(new ZcGePolyline3d(piece));
                piece.setLogicalLength(0);
            };
            for (int q = 0; q < sequence.length(); ++q) {
                const int e = sequence[q];
                // Entries are numbered from 1 and carry the side in their sign, positive for cut:
                // -7 means polygon point 6 on the fill side.
                const int index = std::abs(e) - 1;
                piece.append(at(index));
                int found = -1;
                for (int k = 0; k < crossings.length() && found < 0; ++k)
                    if (crossings[k] == index) found = k;
                // An ordinary point just extends the current piece; the steps below are for
                // crossings.
                if (found < 0) continue;
                piece.append(at(index));
                const ZcGePoint3d partner =
                    found < partners.length() ? at(partners[found]) : at(index);
                piece.append(partner);
                // A crossing at the first entry takes the side of its own sign.
                closePiece((q > 0 ? sequence[q - 1] : e) > 0);
                // The next piece begins with the same two points in opposite order, so
                // neighbouring pieces share the edge at the crossing.
                piece.append(partner);
                piece.append(at(index));
            }
            piece.append(end);
            // The last piece runs to the footprint's end and takes the side of the last entry.
            closePiece(sequence.last() > 0);
        }
    }
    storePieces(false, cutParts);
    storePieces(true, fillParts);
    return true;
}
