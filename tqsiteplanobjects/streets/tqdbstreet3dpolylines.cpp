// A 3D street's lines as whole curves: the axis and each offset line as a
// plan polyline with its corner arcs, and as a 3D polyline carrying the
// elevations of the outline. The curves are new objects the caller owns.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../internal/tqcvstreetplan.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"

using tqcvstreet::coincide;
using tqcvstreet::plan;

namespace {

// The 3D point of the segment nearest to the point.
ZcGePoint3d nearestOn(const ZcGeLineSeg3d& segment, const ZcGePoint3d& point) {
    // Projects the point onto the segment's direction in space and clamps the ratio to 0..1, so a
    // point beyond either end gives that end. A segment of no length gives its start.
    const ZcGePoint3d a = segment.startPoint(), b = segment.endPoint();
    const ZcGeVector3d along = b - a;
    const double squared = along.dotProduct(along);
    if (squared <= 0.0) return a;
    const double t = std::clamp((point - a).dotProduct(along) / squared, 0.0, 1.0);
    return a + along * t;
}

// The same in the plan: the nearest point of the segment's plan trace, with
// the elevation of the segment there.
ZcGePoint3d nearestOnPlan(const ZcGeLineSeg3d& segment, const ZcGePoint3d& point) {
    // The ratio is taken in the plan but applied to the full 3D vector, so the elevation follows
    // along. From (0,0,0) to (10,0,-1) the point (4,3,7) gives t = 0.4 and (4,0,-0.4); the point's
    // own elevation plays no part.
    const ZcGePoint3d a = segment.startPoint(), b = segment.endPoint();
    const ZcGeVector2d along(b.x - a.x, b.y - a.y);
    const double squared = along.x * along.x + along.y * along.y;
    // An upright segment has a plan trace of one point, and the division below would be by zero;
    // its start stands for it.
    if (squared <= 0.0) return a;
    const double t =
        std::clamp(((point.x - a.x) * along.x + (point.y - a.y) * along.y) / squared, 0.0, 1.0);
    return a + (b - a) * t;
}

// The bulge of the arc that leaves `from` along `tangent` and ends at `to`:
// the corner arc of the outline is tangent to the line running into it.
double tangentBulge(const ZcGeVector2d& tangent, const ZcGePoint2d& from, const ZcGePoint2d& to) {
    // Example: tangent (1,0) and chord (1,1) give an angle of 45 degrees, so the arc spans 90
    // degrees and the bulge is tan(22.5 degrees), about 0.414. A chord to the right of the tangent
    // gives a negative bulge, a chord straight ahead gives 0.
    const ZcGeVector2d chord = to - from;
    if (tangent.isZeroLength() || chord.isZeroLength()) return 0.0;
    // The included angle is twice the signed angle from tangent to chord,
    // and the bulge the tangent of a quarter of it.
    const double angle = std::atan2(tangent.x * chord.y - tangent.y * chord.x,
                                    tangent.x * chord.x + tangent.y * chord.y);
    return std::tan(angle / 2.0);
}

}  // namespace

// The elevations are collected and dropped. With fewer than two vertices the pointer stays as the
// caller passed it; after a corner that cannot be fitted it is null.
int TqDbStreet3D::CreateAxesPoly(ZcDbPolyline*& out) const {
    std::vector<double> elevations;
    return axisPolyline(out, elevations);
}

int TqDbStreet3D::CreateAxes3DPoly(TqDb3dPolyline*& out) const {
    std::vector<double> elevations;
    // Starts as null because axisPolyline leaves it untouched when there are fewer than two
    // vertices; the delete on failure then does nothing.
    ZcDbPolyline* flat = nullptr;
    if (axisPolyline(flat, elevations) != 1) {
        delete flat;
        return 0;
    }
    // The flat polyline is consumed here: lift deletes it, so it must not be used or deleted
    // afterwards.
    out = lift(flat, elevations);
    return 1;
}

// The sign of index does not matter, since offsetPolyline takes its absolute value; the side is 1
// for a positive argument and -1 for anything else.
int TqDbStreet3D::CreateOffsetPoly(ZcDbPolyline*& out, int index, int side) const {
    std::vector<double> elevations;
    return offsetPolyline(out, elevations, index, side);
}

int TqDbStreet3D::CreateOffset3DPoly(TqDb3dPolyline*& out, int index, int side) const {
    std::vector<double> elevations;
    ZcDbPolyline* flat = nullptr;
    if (offsetPolyline(flat, elevations, index, side) != 1) {
        delete flat;
        return 0;
    }
    out = lift(flat, elevations);
    return 1;
}

// Takes ownership of flat and deletes it once the 3D polyline has been set from it. The elevations
// must be in vertex order, one per vertex, as the add helpers of axisPolyline and offsetPolyline
// push them.
TqDb3dPolyline* TqDbStreet3D::lift(ZcDbPolyline* flat, const std::vector<double>& elevations) {
    auto* lifted = new TqDb3dPolyline(1.0, 0.0);
    lifted->setPolyline(flat);
    delete flat;
    // The loop ends with the shorter of the two lists, so neither is read or written past its end.
    const unsigned int count = lifted->numVerts();
    for (unsigned int j = 0; j < count && j < elevations.size(); ++j)
        lifted->setElevationAt(j, elevations[j]);
    return lifted;
}

// Walks the vertices once and writes a plan vertex and an elevation together. The axis has
// elevation 0 at its own vertices; only the continuation points bring in other values, which are
// interpolated along the leg next to the start.
int TqDbStreet3D::axisPolyline(ZcDbPolyline*& out, std::vector<double>& elevations) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    out = new ZcDbPolyline();
    out->setLinetype(L"CENTER");
    out->setLinetypeScale(tqutCalculateTxtHeightToDrw(0.1, db));
    out->setLayer(layerId());
    // A vertex's bulge and widths apply to the stretch that leaves it. Each call pushes exactly
    // one elevation, which keeps entry j of the list matched to vertex j of the polyline.
    auto add = [&](const ZcGePoint2d& point, double bulge, const TqRsStreetVertex* v, double z) {
        const unsigned int at = out->numVerts();
        out->addVertexAt(at, point, bulge);
        const double width = tqutCalculateTxtHeightToDrw(v->getThickness(0), db);
        out->setWidthsAt(at, width, width);
        elevations.push_back(z);
    };
    const bool startLinked = !m_f->start.continuationId.isNull();
    ZcGePoint3d previous = m_f->vertices[0]->getVertex();
    previous.z = 0.0;
    // A borrowed start vertex is not drawn, but it still serves as the first leg's origin below. A
    // start linked to another street without a borrowed vertex begins at the continuation point,
    // with that point's elevation.
    if (!m_f->start.continued) {
        if (startLinked) previous = m_f->start.continuationPoint;
        add(plan(previous), 0.0, m_f->vertices[0].get(), previous.z);
    }
    // The corner legs start from vertex 0 itself.
    ZcGePoint2d previousPlan = plan(m_f->vertices[0]->getVertex());
    // A borrowed end vertex is left out: with 5 vertices the walk ends at 4, or at 3 when the last
    // one is borrowed. It still shapes the corner before it, since that corner reads vertex i + 1.
    const int lastReal = count - 1 - (m_f->end.continued ? 1 : 0);
    const int outermost = getWidthNum() - 1;
    for (int i = 1; i <= lastReal; ++i) {
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        const bool continued = !m_f->end.continuationId.isNull() && i == lastReal;
        if (v->getJoinType() == kTqJoinRounded && i < count - 1) {
            const ZcGePoint2d next = plan(m_f->vertices[i + 1]->getVertex());
            // The vertex radius counts from the outermost line on the inside of the turn, so the
            // axis adds that line's width: radius 5 and width 3.5 give 8.5.
            const double radius = v->getRadius() + v->getWidth(outermost, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(previousPlan, at, next, radius, arc)) {
                // The half-built polyline is freed and the pointer cleared, so that a caller that
                // deletes it on failure does not free it twice. The elevations already pushed are
                // left in the list.
                delete out;
                out = nullptr;
                return 0;
            }
            ZcGePoint2d s0, s1, s2;
            tqcvstreet::cornerSamples(arc, s0, s1, s2);
            const double bulge = tqcvstreet::bulgeThrough(s0, s1, s2);
            // The leg falls from the previous point's elevation to 0 at the vertex. From elevation
            // 2 at (0,0) to the vertex (10,0), an arc starting at (6,0) gets 0.8.
            const ZcDbLine before(previous, ZcGePoint3d(at.x, at.y, 0.0));
            add(s0, bulge, v, localGetElevation(before, s0));
            if (continued) {
                add(plan(m_f->end.continuationPoint), 0.0, v, m_f->end.continuationPoint.z);
            } else {
                const ZcDbLine after(ZcGePoint3d(at.x, at.y, 0.0),
                                     ZcGePoint3d(next.x, next.y, 0.0));
                add(s2, 0.0, v, localGetElevation(after, s2));
            }
            // The next leg starts where this arc ends, both for fitting the next corner and for
            // reading elevations.
            previousPlan = s2;
            previous = ZcGePoint3d(s2.x, s2.y, elevations.back());
        } else {
            previousPlan = at;
            if (continued)
                add(plan(m_f->end.continuationPoint), 0.0, v, m_f->end.continuationPoint.z);
            else
                add(at, 0.0, v, 0.0);
            previous = ZcGePoint3d(at.x, at.y, 0.0);
        }
    }
    return 1;
}

// Walks the outline with a positive index, so the running point ends behind each corner arc while
// the piece ends before it. A gap between the two is what reveals an arc, and its bulge is rebuilt
// from the piece's direction.
int TqDbStreet3D::offsetPolyline(ZcDbPolyline*& out, std::vector<double>& elevations, int index,
                                 int side) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    const int i = std::abs(index);
    const int s = side > 0 ? 1 : -1;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();

    ZcGePoint3d farEnd, ownStart;
    ZcGeCircArc3d startArc;
    bool startArcMade = false;
    {
        // Set to a circle of radius 0 first, so that a positive radius after the call can only
        // mean that a start junction arc was written.
        ZcGeCircArc3d made;
        made.set(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, 0.0);
        int vertex = 0, walkSide = s;
        ZcGeLineSeg3d unused;
        localCalcStreet(vertex, farEnd, -i, walkSide, nullptr, &unused, &made);
        startArc = made;
        startArcMade = made.radius() > 0.0;
        // Both arguments are passed by reference and overwritten by the first call, so they are
        // set again before the second one. The negative index asks for the far end of the start,
        // the positive one for the point where the own line begins.
        vertex = 0;
        walkSide = s;
        localCalcStreet(vertex, ownStart, i, walkSide, nullptr, nullptr, nullptr);
    }

    out = new ZcDbPolyline();
    out->setLayer(layerId());
    auto add = [&](const ZcGePoint2d& point, double bulge, int thicknessOf, double z) {
        const unsigned int at = out->numVerts();
        out->addVertexAt(at, point, bulge);
        const double width =
            tqutCalculateTxtHeightToDrw(m_f->vertices[thicknessOf]->getThickness(i), db);
        out->setWidthsAt(at, width, width);
        elevations.push_back(z);
    };
    // A borrowed start gets no vertex here. A linked start gets its first vertex in the loop
    // below, where the first piece is known.
    if (!m_f->start.continued && m_f->start.continuationId.isNull()) {
        if (coincide(plan(ownStart), plan(farEnd)) || !startArcMade) {
            add(plan(ownStart), 0.0, 0, ownStart.z);
        } else {
            // The junction arc runs from the own line to the street met: the
            // polyline takes it backwards.
            ZcGePoint3dArray samples;
            startArc.getSamplePoints(3, samples);
            const double bulge =
                tqcvstreet::bulgeThrough(plan(samples[0]), plan(samples[1]), plan(samples[2]));
            add(plan(farEnd), -bulge, 0, farEnd.z);
            add(plan(ownStart), 0.0, 0, ownStart.z);
        }
    }

    ZcGePoint3d running = ownStart;
    const int lastReal = count - 1 - (m_f->end.continued ? 1 : 0);
    for (int k = 1; k <= lastReal; ++k) {
        // Begins as a point at the running point. If a corner cannot be made, neither is changed,
        // and the vertex added below repeats the running point.
        ZcGeLineSeg3d piece(running, running);
        int vertex = k, walkSide = s;
        localCalcStreet(vertex, running, i, walkSide, nullptr, &piece, nullptr);
        ZcGePoint3d p = running;
        if (k == 1 && !m_f->start.continuationId.isNull()) {
            const ZcGePoint3d near = nearestOnPlan(piece, m_f->start.continuationPoint);
            add(plan(near), 0.0, k, nearestOn(piece, m_f->start.continuationPoint).z);
        }
        // True for the last piece walked: k = 4 of 5 vertices, or k = 3 when the last vertex is
        // borrowed.
        const bool lastPiece = count + (m_f->end.continued ? 0 : 1) == k + 2;
        if (lastPiece && !m_f->end.continuationId.isNull()) {
            const ZcGePoint3d near = nearestOnPlan(piece, m_f->end.continuationPoint);
            p = ZcGePoint3d(near.x, near.y, nearestOn(piece, m_f->end.continuationPoint).z);
        }
        const ZcGePoint2d pieceEnd = plan(piece.endPoint());
        // At a linked end the piece is cut at the continuation point, so p differs from the
        // piece's end although there is no arc. One vertex at p is enough.
        const bool continuedEnd = count == k + 1 && !m_f->end.continuationId.isNull();
        if (coincide(plan(p), pieceEnd) || continuedEnd) {
            add(plan(p), 0.0, k, p.z);
        } else {
            const double bulge =
                tangentBulge(pieceEnd - plan(piece.startPoint()), pieceEnd, plan(p));
            // The bulge sits on the piece's end, where the arc begins; the vertex after it closes
            // the arc and starts the next straight piece.
            add(pieceEnd, bulge, k, piece.endPoint().z);
            add(plan(p), 0.0, k, p.z);
        }
    }
    return 1;
}
