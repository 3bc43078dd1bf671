// The grading object's footprint: read from a curve of the drawing (all of it
// or the stretch between two parameters, or the stretch a contour cuts out),
// cleaned of duplicate points, reversed, and the questions that map a picked
// point to a grading side.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "internal/tqsfgradegeometry.h"
#include "tqmathematics/tqmtmathematics.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// How far the side questions look off the footprint.
constexpr double kGradeSideBand = 0.5;
// Band for the near test of getPointFootprintPosition, a plan distance in drawing units.
constexpr double kGradeNearBand = 0.05;
// Slack in curve parameters, not in length: isNeedClipFootprint uses it to count a foot as lying
// on an end of the footprint.
constexpr double kGradeClipSlack = 1e-10;

// The sweep of an arc from its start angle to its end angle, in (0, 2 pi]:
// an arc over the zero angle has an end angle below its start angle.
double gradeArcSweep(double start, double end) {
    // fmod keeps the sign of the difference, so an arc from 350 to 10 degrees gives -340 and the
    // added turn makes it 20. Equal angles give 0 and become a full turn.
    double sweep = std::fmod(end - start, 2.0 * M_PI);
    if (sweep <= 0.0) sweep += 2.0 * M_PI;
    return sweep;
}

// Kinds of source the grading reads: 0 none, 1 a polyline, 2 an arc or circle.
enum GradeSourceKind { kGradeSourceNone = 0, kGradeSourcePolyline = 1, kGradeSourceRound = 2 };

// The curve as a 3D polyline with arcs; the kind of source it was.
GradeSourceKind gradeCurveToPolyline(const ZcDbEntity* source, TqDb3dPolyline& out) {
    // The output is emptied before any check, so a null or unsupported source leaves an empty open
    // polyline and not the data of an earlier call.
    out.reset(0);
    out.setClosed(false);
    if (!source) return kGradeSourceNone;
    // The host's setters read the source only; they take it unqualified.
    auto* entity = const_cast<ZcDbEntity*>(source);
    if (auto* own = TqDb3dPolyline::cast(entity)) {
        out.loadData(*own);
        return kGradeSourcePolyline;
    }
    if (auto* light = ZcDbPolyline::cast(entity)) {
        out.setPolyline(light);
        return kGradeSourcePolyline;
    }
    if (auto* poly3d = ZcDb3dPolyline::cast(entity)) {
        out.setPolyline(poly3d);
        return kGradeSourcePolyline;
    }
    if (auto* poly2d = ZcDb2dPolyline::cast(entity)) {
        out.setPolyline(poly2d);
        return kGradeSourcePolyline;
    }
    if (auto* line = ZcDbLine::cast(entity)) {
        out.addVertexAt(0, line->startPoint(), 0.0);
        out.addVertexAt(1, line->endPoint(), 0.0);
        return kGradeSourcePolyline;
    }
    if (auto* arc = ZcDbArc::cast(entity)) {
        ZcGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        // A bulge is the tangent of a quarter of the sweep: a half circle gives tan(45°) = 1, a
        // quarter circle about 0.414. Positive bulges turn counterclockwise in plan, so an arc
        // whose normal points down takes the opposite sign.
        double bulge = std::tan(gradeArcSweep(arc->startAngle(), arc->endAngle()) / 4.0);
        if (arc->normal().z < 0.0) bulge = -bulge;
        out.addVertexAt(0, start, bulge);
        out.addVertexAt(1, end, 0.0);
        return kGradeSourceRound;
    }
    if (auto* circle = ZcDbCircle::cast(entity)) {
        // Two half circles: a single vertex going round to itself would
        // collapse to a point.
        ZcGePoint3d first, half;
        circle->getPointAtParam(0.0, first);
        circle->getPointAtParam(M_PI, half);
        const double bulge = circle->normal().z < 0.0 ? -1.0 : 1.0;
        out.addVertexAt(0, first, bulge);
        out.addVertexAt(1, half, bulge);
        out.setClosed(true);
        return kGradeSourceRound;
    }
    return kGradeSourceNone;
}

// An open polyline whose last vertex repeats its first loses the copies and
// is closed.
void gradeCloseRepeatedEnd(TqDb3dPolyline& polyline) {
    // The comparison includes height, so a ring that ends above its start stays open. Vertices A,
    // B, C, A become a closed A, B, C, and the bulge held at C now shapes the closing segment.
    if (polyline.isClosed() || polyline.numVerts() < 2) return;
    const ZcGePoint3d first = polyline.positionAt(0);
    bool repeated = false;
    while (polyline.numVerts() > 1 &&
           polyline.positionAt(static_cast<int>(polyline.numVerts()) - 1).isEqualTo(first)) {
        if (polyline.removeVertexAt(static_cast<int>(polyline.numVerts()) - 1) != Zcad::eOk) break;
        repeated = true;
    }
    if (repeated) polyline.setClosed(true);
}

// Whether the plan segment from the point to its foot on the footprint
// crosses an offset of the footprint at that distance.
bool gradeFootCrossesOffset(const TqDb3dPolyline& footprint, double distance,
                            const ZcGePoint3d& point) {
    // The test succeeds only for a point on the offset's side that lies at least the distance
    // away; the sign of the distance picks the side. A failed projection or offset counts as no
    // crossing.
    ZcGePoint3d foot;
    double param = 0.0;
    if (!tqsfgrade::projectOnPlan(footprint, point, foot, param)) return false;
    tqsfgrade::CurvePieces offsets;
    if (footprint.getOffsetCurves(distance, offsets.curves) != Zcad::eOk) return false;
    // The point is brought to the height of its foot, so its own elevation does not tilt the
    // segment away from the offset.
    const ZcDbLine segment(ZcGePoint3d(point.x, point.y, foot.z), foot);
    for (int i = 0; i < offsets.curves.length(); ++i) {
        const TqDb3dPolyline* offset = offsets.at(i);
        if (!offset) continue;
        ZcGePoint3dArray crossings;
        offset->polyline()->intersectWith(&segment, ZcDb::kOnBothOperands, crossings);
        if (!crossings.isEmpty()) return true;
    }
    return false;
}

// The first vertex of the first offset at that distance that has vertices.
bool gradeOffsetVertex(const TqDb3dPolyline& footprint, double distance, ZcGePoint3d& vertex) {
    // The output vertex is written only on success; callers must not read it after false.
    tqsfgrade::CurvePieces offsets;
    if (footprint.getOffsetCurves(distance, offsets.curves) != Zcad::eOk) return false;
    for (int i = 0; i < offsets.curves.length(); ++i) {
        const TqDb3dPolyline* offset = offsets.at(i);
        if (!offset || offset->numVerts() == 0) continue;
        vertex = offset->positionAt(0);
        return true;
    }
    return false;
}

}  // namespace

// Each overload hands its source type to initFrom, so all accepted curves share one conversion and
// clean-up path.
void TqDbGradeNew::init(ZcDbPolyline* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}
void TqDbGradeNew::init(ZcDb3dPolyline* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}
void TqDbGradeNew::init(const TqDb3dPolyline* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}
void TqDbGradeNew::init(ZcDb2dPolyline* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}
void TqDbGradeNew::init(const ZcDbLine* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}
void TqDbGradeNew::init(const ZcDbArc* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}
void TqDbGradeNew::init(const ZcDbCircle* source, const ZcDbObjectId& id) {
    initFrom(source, id);
}

// Replaces the whole footprint. A null or unsupported source still clears the old data and stores
// the id, leaving a footprint without vertices.
void TqDbGradeNew::initFrom(const ZcDbEntity* source, const ZcDbObjectId& id) {
    assertWriteEnabled();
    clearData();
    // A line or arc cannot end on its start; a circle is closed already.
    if (gradeCurveToPolyline(source, m_footprint) == kGradeSourcePolyline)
        gradeCloseRepeatedEnd(m_footprint);
    // Closing and cleaning change the vertex count, so both come before the internal arrays are
    // reset and the corner types are worked out.
    deleteDublicatePoint(&m_footprint);
    m_footprintObjectId = id;
    resetInternalArrays();
    updateCornerType();
}

// Compares neighbours in plan only, so two vertices one above the other count as duplicates and
// the first one's height survives. Returns 0 for null or when a removal fails, and 1 otherwise,
// even if nothing was removed.
int TqDbGradeNew::deleteDublicatePoint(TqDb3dPolyline* polyline) const {
    if (!polyline) return 0;
    const ZcGeTol& tol = ZcGeContext::gTol;
    int kept = 0;
    // The index moves on only when a vertex is kept: after a removal the next vertex slides into
    // place i and must be compared with the same kept one.
    for (int i = 1; i < static_cast<int>(polyline->numVerts());) {
        const ZcGePoint3d a = polyline->positionAt(kept), b = polyline->positionAt(i);
        if (ZcGePoint2d(a.x, a.y).isEqualTo(ZcGePoint2d(b.x, b.y), tol)) {
            // The empty segment goes; the one after the removed vertex keeps
            // its bulge.
            double bulge = 0.0;
            polyline->getBulgeAt(i, bulge);
            if (polyline->removeVertexAt(i) != Zcad::eOk) return 0;
            polyline->setBulgeAt(kept, bulge);
        } else {
            kept = i++;
        }
    }
    const int n = static_cast<int>(polyline->numVerts());
    // A closed polyline needs no repeated last vertex, since the closing segment returns to the
    // start by itself. Unlike the pass above, this comparison includes height.
    if (polyline->isClosed() && n > 1 &&
        polyline->positionAt(n - 1).isEqualTo(polyline->positionAt(0), tol)) {
        if (polyline->removeVertexAt(n - 1) != Zcad::eOk) return 0;
    }
    return 1;
}

// Converts the given curve, or the object stored as the footprint's source when none is given. The
// result goes to the caller's polyline; m_footprint is not touched. Returns 0 when the object
// cannot be opened or its type is not supported.
int TqDbGradeNew::getObjectPolyline(TqDb3dPolyline& polyline, const ZcDbCurve* curve) const {
    // Declared outside the branch so that the object stays open until the conversion below has
    // read it.
    ZcDbObjectPointer<ZcDbCurve> opened;
    if (!curve) {
        if (opened.open(m_footprintObjectId, ZcDb::kForRead) != Zcad::eOk) return 0;
        curve = opened.object();
    }
    if (gradeCurveToPolyline(curve, polyline) == kGradeSourceNone) return 0;
    deleteDublicatePoint(&polyline);
    return 1;
}

// Splits the source at both parameters and picks the wanted piece by how many come back. Expects
// start not above end; closedTakesSecond tells which way round a closed curve to go. On false
// m_footprint keeps its contents.
bool TqDbGradeNew::footprintFromPieces(const TqDb3dPolyline& source, double start, double end,
                                       bool closedTakesSecond) {
    tqsfgrade::CurvePieces pieces;
    ZcGeDoubleArray params;
    params.append(start);
    params.append(end);
    if (source.getSplitCurves(params, pieces.curves) != Zcad::eOk) return false;
    const TqDb3dPolyline* chosen = nullptr;
    switch (pieces.curves.length()) {
        // No real cut was made, so the stretch is the whole source.
        case 1:
            chosen = &source;
            break;
        // On a closed curve the first piece runs from start to end and the second goes on from end
        // across the curve's first vertex. On an open curve one parameter fell on an end: 0 to 2
        // of a curve ending at 5 is the first piece, 2 to 5 the second.
        case 2:
            if (source.isClosed())
                chosen = pieces.at(closedTakesSecond ? 1 : 0);
            else
                chosen = pieces.at(start == 0.0 ? 0 : 1);
            break;
        case 3:
            chosen = pieces.at(1);
            break;
        default:
            return false;
    }
    if (!chosen) return false;
    m_footprint.loadData(*chosen);
    return true;
}

// Rebuilds the footprint from the source curve and the stored parameters, where kNoParam stands
// for the matching end. Returns 0 without replacing the footprint if the curve cannot be read or
// split.
int TqDbGradeNew::loadFootprintFromObject(const ZcDbCurve* curve) {
    assertWriteEnabled();
    TqDb3dPolyline source(1.0, 0.0);
    if (!getObjectPolyline(source, curve) || source.numVerts() == 0) return 0;
    // Counted before a repeated end is dropped. For the open ring A, B, C, D, A the last parameter
    // is 4, which still names the full loop once the ring is closed with four vertices.
    const int count = static_cast<int>(source.numVerts());
    const bool closed = source.isClosed();
    const double lastVertex = closed ? 0.0 : count - 1.0;
    double s = m_footprintStartParam != kNoParam ? m_footprintStartParam : 0.0;
    if (m_footprintEndParam != kNoParam && m_footprintEndParam > count)
        m_footprintEndParam = lastVertex;
    double e = m_footprintEndParam != kNoParam ? m_footprintEndParam : lastVertex;
    if (e < s) std::swap(s, e);
    gradeCloseRepeatedEnd(source);
    double first = 0.0, last = 0.0;
    source.getStartParam(first);
    source.getEndParam(last);
    // An empty stretch means the whole curve. A closed source without stored parameters arrives
    // here too, because both its defaults are 0.
    if (s == e) {
        s = first;
        e = last;
    }
    // Parameters stored beyond the curve (an edit shortened it) take its ends.
    s = std::clamp(s, first, last);
    e = std::clamp(e, first, last);
    // The stored members are compared, not s and e, which may have been swapped: a start above the
    // end says that the footprint of a closed curve crosses its first vertex.
    if (!footprintFromPieces(source, s, e, m_footprintStartParam > m_footprintEndParam)) return 0;
    updateCornerType();
    return 1;
}

// Reads the contour object again into m_contour, then cuts the footprint with it. Returns 0 only
// when the contour cannot be opened; the result of the clipping is not passed on.
int TqDbGradeNew::updateContour(const ZcDbCurve* footprintCurve) {
    assertWriteEnabled();
    {
        // The block ends the pointer's life, so the contour object is closed before the clipping
        // opens the footprint's source.
        ZcDbObjectPointer<ZcDbCurve> contour(m_contourId, ZcDb::kForRead);
        if (contour.openStatus() != Zcad::eOk) return 0;
        if (gradeCurveToPolyline(contour.object(), m_contour) == kGradeSourceRound)
            deleteDublicatePoint(&m_contour);
        const int n = static_cast<int>(m_contour.numVerts());
        // A closed contour ends up with its last vertex repeating the first, because the clipping
        // takes the contour's two ends from its first and last vertices. A circle's two vertices
        // therefore become three.
        if (n > 1) {
            const ZcGePoint3d first = m_contour.positionAt(0);
            if (first.isEqualTo(m_contour.positionAt(n - 1)))
                m_contour.setClosed(true);
            else if (m_contour.isClosed())
                m_contour.addVertexAt(n, first, 0.0);
        }
    }
    clipFootprintByContour(footprintCurve);
    return 1;
}

// Projects both ends of m_contour onto the source curve and takes the stretch between the feet as
// the footprint. The early returns before the parameters are stored leave all members unchanged.
int TqDbGradeNew::clipFootprintByContour(const ZcDbCurve* footprintCurve) {
    assertWriteEnabled();
    TqDb3dPolyline source(1.0, 0.0);
    if (!getObjectPolyline(source, footprintCurve)) return 0;
    gradeCloseRepeatedEnd(source);
    TqDb3dPolyline contour(m_contour);
    const int contourCount = static_cast<int>(contour.numVerts());
    if (source.numVerts() < 2 || contourCount < 2) return 0;
    ZcGePoint3d foot;
    double a = 0.0, b = 0.0;
    if (!tqsfgrade::projectOnPlan(source, contour.positionAt(0), foot, a) ||
        !tqsfgrade::projectOnPlan(source, contour.positionAt(contourCount - 1), foot, b))
        return 0;
    const bool closed = source.isClosed();
    const double projectedA = a, projectedB = b;
    // The split needs ascending parameters. On an open source the contour is turned as well, so
    // that it runs in the same direction as the footprint.
    if (a > b) {
        if (!closed) reversePoly(contour);
        std::swap(a, b);
    }
    // A closed source keeps the order in which the contour met it, since there the order also
    // carries the direction round the curve.
    m_footprintStartParam = closed ? projectedA : a;
    m_footprintEndParam = closed ? projectedB : b;
    m_contour.loadData(contour);

    tqsfgrade::CurvePieces pieces;
    ZcGeDoubleArray params;
    params.append(a);
    params.append(b);
    if (source.getSplitCurves(params, pieces.curves) != Zcad::eOk) return 0;
    // Two inner cuts leave the wanted stretch in the middle. With one cut on an open source, a
    // start at 0 means the first piece, any other start the second.
    if (pieces.curves.length() == 3) {
        if (const TqDb3dPolyline* middle = pieces.at(1)) m_footprint.loadData(*middle);
    } else if (pieces.curves.length() == 2 && !closed) {
        if (const TqDb3dPolyline* piece = pieces.at(a != 0.0 ? 1 : 0)) m_footprint.loadData(*piece);
    } else if (pieces.curves.length() == 2) {
        // A runs on from the source point at b, B is the other piece. B is the
        // footprint when it lies inside the ring of the contour and A.
        const TqDb3dPolyline* pieceA = pieces.at(1);
        const TqDb3dPolyline* pieceB = pieces.at(0);
        if (!pieceA || !pieceB) return 0;
        // The ring follows the contour's vertices, the source at b, then piece A, and returns to
        // its start. Only vertices are used, so arcs enter it as chords.
        ZcGePoint3dArray ring;
        for (int i = 0; i < contourCount; ++i) ring.append(m_contour.positionAt(i));
        ZcGePoint3d atB;
        source.getPointAtParam(b, atB);
        ring.append(atB);
        for (unsigned i = 0; i < pieceA->numVerts(); ++i)
            ring.append(pieceA->positionAt(static_cast<int>(i)));
        ring.append(ring[0]);
        const ZcGePolyline3d outline(ring);
        TqMtMathematics mathematics;
        auto inside = [&](const ZcGePoint3d& p) {
            int location = 0;
            return mathematics.tqmtPointLocationContour(outline, p, location) == 0 && location == 1;
        };
        bool bInside = false;
        // Both vertices of a two-vertex piece are cut points on the ring itself and would decide
        // nothing, so the middle of its segment is tested. For a longer piece one vertex inside is
        // enough.
        if (pieceB->numVerts() == 2) {
            ZcGePoint3d middle;
            pieceB->getPointAtParam(0.5, middle);
            bInside = inside(middle);
        } else {
            for (unsigned i = 0; i < pieceB->numVerts() && !bInside; ++i)
                bInside = inside(pieceB->positionAt(static_cast<int>(i)));
        }
        if (bInside) {
            m_footprint.loadData(*pieceB);
        } else {
            // Piece A runs from b back to a, so contour and parameters turn with it. Feet at 1 and
            // then 3 are stored as 3 and 1, which loadFootprintFromObject reads as the piece
            // across the first vertex.
            m_footprint.loadData(*pieceA);
            reversePoly(m_contour);
            std::swap(m_footprintStartParam, m_footprintEndParam);
        }
    }
    return 1;
}

// Tells whether either end of the polyline projects to somewhere other than the footprint's first
// or last vertex. An empty polyline or a failed projection gives 0.
int TqDbGradeNew::isNeedClipFootprint(const TqDb3dPolyline& polyline) const {
    assertReadEnabled();
    const int n = static_cast<int>(polyline.numVerts());
    if (n == 0) return 0;
    ZcGePoint3d foot;
    double first = 0.0, last = 0.0;
    if (!tqsfgrade::projectOnPlan(m_footprint, polyline.positionAt(0), foot, first) ||
        !tqsfgrade::projectOnPlan(m_footprint, polyline.positionAt(n - 1), foot, last))
        return 0;
    // Parameters count vertices: with five vertices the end is 4, so feet at 0 and 4 need no
    // clipping, while a foot at 2.5 does.
    const double end = static_cast<double>(m_footprint.numVerts()) - 1.0;
    auto inner = [&](double param) {
        return std::fabs(param) > kGradeClipSlack && std::fabs(param - end) > kGradeClipSlack;
    };
    return inner(first) || inner(last) ? 1 : 0;
}

// Reverses the direction in place and keeps the shape. Fewer than two vertices are left as they
// are.
void TqDbGradeNew::reversePoly(TqDb3dPolyline& polyline) {
    const int n = static_cast<int>(polyline.numVerts());
    if (n < 2) return;
    ZcGePoint3dArray points;
    ZcGeDoubleArray bulges;
    for (int i = 0; i < n; ++i) {
        double bulge = 0.0;
        polyline.getBulgeAt(i, bulge);
        points.append(polyline.positionAt(i));
        bulges.append(bulge);
    }
    // Read before the reset and restored after the vertices are back.
    const bool closed = polyline.isClosed();
    polyline.reset(0);
    // A bulge belongs to the segment that leaves its vertex and changes sign with the direction.
    // Four bulges b0, b1, b2, b3 become -b2, -b1, -b0, -b3.
    for (int i = 0; i < n; ++i) {
        // New segment i runs backwards along old segment n - 2 - i; the
        // closing segment stays the closing one.
        const double bulge = i < n - 1 ? -bulges[n - 2 - i] : -bulges[n - 1];
        polyline.addVertexAt(i, points[n - 1 - i], bulge);
    }
    polyline.setClosed(closed);
}

// Left needs proof: the line to the foot must cross the offset at -0.5. Every other outcome, a
// failed projection included, gives right.
TqDbGradeNew::GradeSide TqDbGradeNew::getSideByPoint(const ZcGePoint3d& point) const {
    assertReadEnabled();
    return gradeFootCrossesOffset(m_footprint, -kGradeSideBand, point) ? kSideLeft : kSideRight;
}

// Returns 1 or 0, and the side questions below compare that number directly. Fewer than three
// samples or a failed location test give 0.
int TqDbGradeNew::isPointInside(const ZcGePoint3d& point) const {
    assertReadEnabled();
    ZcGePoint3dArray samples;
    m_footprint.getSamplePoints(samples);
    if (samples.length() < 3) return 0;
    // An open footprint is closed by a straight edge from its last sample to its first, so it has
    // an inside as well.
    if (!samples.first().isEqualTo(samples.last())) samples.append(samples.first());
    const ZcGePolyline3d outline(samples);
    TqMtMathematics mathematics;
    int location = 0;
    if (mathematics.tqmtPointLocationContour(outline, point, location) != 0) return 0;
    return location == 1 || location == 2 ? 1 : 0;
}

// Tries one vertex of the offset at -1, the left side. On false the caller's side is unchanged.
bool TqDbGradeNew::getSideByPosition(int position, GradeSide& side) const {
    assertReadEnabled();
    ZcGePoint3d vertex;
    if (!gradeOffsetVertex(m_footprint, -1.0, vertex)) return false;
    // Position uses the values of isPointInside. With position 1, a left vertex inside the outline
    // gives left and one outside gives right.
    side = position != isPointInside(vertex) ? kSideRight : kSideLeft;
    return true;
}

// The reverse question: it steps 1 unit to the given side and asks whether that lands inside. A 0
// means outside, or that no offset vertex was found.
int TqDbGradeNew::getPositionBySide(GradeSide side) const {
    assertReadEnabled();
    ZcGePoint3d vertex;
    if (!gradeOffsetVertex(m_footprint, side == kSideRight ? 1.0 : -1.0, vertex)) return 0;
    return isPointInside(vertex);
}

// The two answers are independent. near becomes 0 when the line to the foot crosses the offset at
// -0.05 and 1 otherwise, also when the projection fails.
int TqDbGradeNew::getPointFootprintPosition(const ZcGePoint3d& point, int& near) const {
    assertReadEnabled();
    near = gradeFootCrossesOffset(m_footprint, -kGradeNearBand, point) ? 0 : 1;
    return isPointInside(point);
}
