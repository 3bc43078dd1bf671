// TqGeFillet: the arc builders, the corner function, the tangent-tangent arcs
// and the circle-circle arcs. Each member packs its inputs, calls one routine
// of the numeric library through the frame of tqgefilletframe.h and builds
// host arcs from the answer.
#include "tqmathematics/tqgefillet.h"

#include <cmath>
#include <numbers>

#include "tqmathematics/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

using namespace tqmath::fillet;

// ---- The frame's arc pieces ------------------------------------------------

namespace tqmath::fillet {

// The order of these seven numbers is a contract with setSpiral, which reads the same positions
// back: two radii, base length, base point, start direction. Change both together.
SpiralValues::SpiralValues(const TqGeSpiral& s)
    : v{s.startRadius(), s.endRadius(),        s.baseLength(),      s.basePoint().x,
        s.basePoint().y, s.startDirection().x, s.startDirection().y} {}

void SpiralValues::setSpiral(const double* values, TqGeSpiral& s) {
    s.setStartRadius(values[0]);
    s.setEndRadius(values[1]);
    s.setBaseLength(values[2]);
    s.setBasePoint(ZcGePoint2d(values[3], values[4]));
    s.setStartDirection(ZcGeVector2d(values[5], values[6]));
}

// Only centre and radius are kept, so the start and end angles of the given arc have no influence
// on a construction.
CircleXYR::CircleXYR(const ZcGeCircArc2d& arc)
    : x(arc.center().x), y(arc.center().y), r(arc.radius()) {}

// Turns the answer slots into an arc from the first tangent point to the second. The angles come
// from the points as seen from the centre, while the size comes from r, whose sign carries the
// turning sense.
void ArcAnswer::build(ZcGeCircArc2d& arc) const {
    const ZcGePoint2d o(ox, oy);
    const double startAngle = (ZcGePoint2d(t1x, t1y) - o).angle();
    const double endAngle = (ZcGePoint2d(t2x, t2y) - o).angle();
    arc.set(o, std::abs(r), startAngle, endAngle, ZcGeVector2d::kXAxis, false);
    // The arc set above runs counter-clockwise, so a clockwise answer is what remains of the
    // circle. With centre (0,0), first point (0,1), second point (1,0) and r = 1,
    // counter-clockwise from 90 degrees round to 0 covers 270 degrees; the complement is the
    // wanted quarter.
    if (r > 0) arc.setToComplement();
}

void ArcRecords::appendArcs(int n, ZcArray<void*>& arcs) const {
    // A count beyond the buffer cannot be true; never read past it.
    const int count = n < kCapacity ? n : kCapacity;
    // A zero or negative count runs no pass, so a negative result from a routine adds nothing to
    // the list.
    for (int i = 0; i < count; ++i) {
        // Each record holds the centre in 0 and 1, the signed radius in 2, the start in 3 and 4
        // and the end in 5 and 6. Records lie kDoubles apart.
        const double* rec = mData.data() + static_cast<size_t>(i) * kDoubles;
        auto* arc = new ZcGeCircArc2d();
        TqGeFillet::setCurve(*arc, ZcGePoint2d(rec[3], rec[4]), ZcGePoint2d(rec[5], rec[6]),
                             ZcGePoint2d(rec[0], rec[1]), rec[2]);
        // The list holds untyped pointers and does not free them: whoever owns the list must
        // delete each one as a ZcGeCircArc2d.
        arcs.append(arc);
    }
}

}  // namespace tqmath::fillet

// ---- Arc builders ----------------------------------------------------------

void TqGeFillet::setCurve(ZcGeCircArc2d& arc, ZcGePoint2d start, ZcGePoint2d end,
                          ZcGePoint2d centre, double r) {
    // The pointer overload works on a fresh arc that is then copied over the caller's. When that
    // overload returns early, the caller's arc therefore becomes a default-constructed one,
    // whereas a direct call through the pointer keeps the old values.
    ZcGeCircArc2d shaped;
    setCurve(&shaped, start, end, centre, r);
    arc = shaped;
}

void TqGeFillet::setCurve(ZcGeCircArc2d* arc, ZcGePoint2d start, ZcGePoint2d end,
                          ZcGePoint2d centre, double r) {
    // The circle is the given centre through start; the arc is fixed by the
    // angles of its ends. A circle through start, end and a middle point
    // would be nearly collinear for a short arc and, at survey coordinates,
    // drift by centimetres.
    const double radius = start.distanceTo(centre);
    // Written as a negated comparison so that a NaN radius is refused along with zero; the second
    // test refuses an infinite one.
    if (!(radius > 0.0) || !std::isfinite(radius)) return;
    // Coinciding ends make no arc: the arc stays as it was.
    if (start.distanceTo(end) <= ZcGeContext::gTol.equalPoint()) return;
    const bool clockwise = r > 0;  // a NaN radius is not positive
    // Angles from the x axis in the arc's own sense, as the arc keeps them.
    auto angleOf = [&](const ZcGePoint2d& p) {
        const ZcGeVector2d v = p - centre;
        // Flipping y for a clockwise arc makes angles grow in the direction of travel. With centre
        // (0,0), start (0,1) and end (1,0), the clockwise angles are 270 and 0 degrees.
        return ZcGeVector2d(v.x, clockwise ? -v.y : v.y).angle();
    };
    const double startAngle = angleOf(start);
    // Only the direction of the end from the centre counts. An end slightly off the circle is
    // replaced by the point of the circle in that direction.
    double endAngle = angleOf(end);
    // The sweep must be positive, so an end at or behind the start moves on by a full turn: 270 to
    // 0 degrees becomes 270 to 360, a quarter circle.
    if (endAngle <= startAngle) endAngle += 2.0 * std::numbers::pi;
    arc->set(centre, radius, startAngle, endAngle, ZcGeVector2d::kXAxis, clockwise);
}

void TqGeFillet::setCurve(ZcGeCircArc2d& arc, ZcGePoint2d start, ZcGePoint2d end, double length,
                          double r) {
    // Guards the division below. For length 10 and r = 20 the bulge is tan(-0.125), about -0.126,
    // which is clockwise; r = -20 gives the positive value. The ends and this angle fix the arc,
    // so its real radius follows from the chord and equals |r| only when length, chord and r
    // agree.
    if (r == 0) return;  // a NaN radius is not 0 and goes on
    // The bulge is the tangent of a quarter of the included angle, -length / r.
    arc.set(start, end, std::tan(length / r * -0.25), false);
}

void TqGeFillet::setCurve(ZcGeCircArc2d* arc, ZcGePoint2d start, ZcGePoint2d end, double length,
                          double r) {
    // The pointer is dereferenced without a test, so it must not be null. An r of 0 leaves the
    // target as it was.
    setCurve(*arc, start, end, length, r);
}

// ---- Corner of two tangents ------------------------------------------------

namespace {
// The end of the segment strictly farther from the vertex, else its start.
ZcGePoint2d fartherEnd(const ZcGeLineSeg2d& seg, const ZcGePoint2d& vertex) {
    // Taking the far end keeps a usable direction even when the segment touches or passes the
    // vertex. For a segment from (0,0) to (10,0) with the vertex at (8,0), the distances are 8 and
    // 2, so the start is chosen.
    return seg.endPoint().distanceTo(vertex) > seg.startPoint().distanceTo(vertex)
               ? seg.endPoint()
               : seg.startPoint();
}
}  // namespace

int TqGeFillet::math_getConer(const ZcGeLineSeg2d& first, const ZcGeLineSeg2d& second,
                              ZcGePoint2d& p1, ZcGePoint2d& vertex, ZcGePoint2d& p3) {
    // A segment of no length has no direction to extend into a line.
    if (first.length() == 0.0 || second.length() == 0.0) return 0;
    // Unbounded lines are crossed, so the segments themselves need not meet.
    const ZcGeLine2d firstLine(first.startPoint(), first.endPoint());
    const ZcGeLine2d secondLine(second.startPoint(), second.endPoint());
    ZcGePoint2d crossing;
    // The crossing goes to a local first, so a return of 0 leaves all three output points
    // untouched.
    if (!firstLine.intersectWith(secondLine, crossing, ZcGeContext::gTol)) return 0;
    vertex = crossing;
    p1 = fartherEnd(first, crossing);
    p3 = fartherEnd(second, crossing);
    return 1;
}

// ---- Tangent-tangent arcs --------------------------------------------------

namespace {

// A one-arc corner routine: the corner, then the answer slots (some of
// which carry the member's input).
template <class Routine>
int cornerArc(Site site, Routine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
              const ZcGePoint2d& p3, ArcAnswer s, ZcGeCircArc2d& arc, int* code) {
    // The routine works through addresses, so the corner is copied and the caller's points stay as
    // they are.
    XY a(p1), b(p2), c(p3);
    // The arguments are matched by position and are all pointers to double, so the compiler cannot
    // notice two swapped slots. The site comes from the public member, not from this shared
    // helper. On failure the arc is not touched.
    if (!guardedCoded(site, code, routine, &a.x, &a.y, &b.x, &b.y, &c.x, &c.y, &s.r, &s.ox, &s.oy,
                      &s.t1x, &s.t1y, &s.t2x, &s.t2y, &s.len))
        return kFailure;
    s.build(arc);
    return kSuccess;
}

// A one-arc corner routine with a point on the arc before the answer slots.
template <class Routine>
int cornerArcThrough(Site site, Routine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                     const ZcGePoint2d& p3, const ZcGePoint2d& point, ZcGeCircArc2d& arc,
                     int* code) {
    XY a(p1), b(p2), c(p3), q(point);
    ArcAnswer s;
    // The point goes in as two extra arguments, so unlike in cornerArc no answer slot carries
    // input.
    if (!guardedCoded(site, code, routine, &a.x, &a.y, &b.x, &b.y, &c.x, &c.y, &q.x, &q.y, &s.r,
                      &s.ox, &s.oy, &s.t1x, &s.t1y, &s.t2x, &s.t2y, &s.len))
        return kFailure;
    s.build(arc);
    return kSuccess;
}

// These four helpers preload one input into the slot where the routine expects it. After the call
// build reads r and the tangent points from the same slots, so what it sees is whatever the
// routine left there.
ArcAnswer withRadius(double radius) {
    ArcAnswer s;
    s.r = radius;
    return s;
}
// The length slot is input only as far as the arc is concerned: build never reads it.
ArcAnswer withLength(double length) {
    ArcAnswer s;
    s.len = length;
    return s;
}
ArcAnswer withStart(const ZcGePoint2d& start) {
    ArcAnswer s;
    s.t1x = start.x;
    s.t1y = start.y;
    return s;
}
ArcAnswer withEnd(const ZcGePoint2d& end) {
    ArcAnswer s;
    s.t2x = end.x;
    s.t2y = end.y;
    return s;
}

}  // namespace

// The members of this group differ only in the routine called and the slot preloaded; success,
// failure and the handling of the code are settled in cornerArc.
int TqGeFillet::math_fillet_TT_arc_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGePoint2d& p3, double radius, ZcGeCircArc2d& arc,
                                          int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCL_C1, p1, p2, p3, withRadius(radius), arc, code);
}

int TqGeFillet::math_fillet_TT_arc_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGePoint2d& p3, double length, ZcGeCircArc2d& arc,
                                          int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCL_C2, p1, p2, p3, withLength(length), arc, code);
}

int TqGeFillet::math_fillet_TT_arc_point_start(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                               const ZcGePoint2d& p3, const ZcGePoint2d& start,
                                               ZcGeCircArc2d& arc, int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCL_C3, p1, p2, p3, withStart(start), arc, code);
}

int TqGeFillet::math_fillet_TT_arc_point_end(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                             const ZcGePoint2d& p3, const ZcGePoint2d& end,
                                             ZcGeCircArc2d& arc, int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCL_C4, p1, p2, p3, withEnd(end), arc, code);
}

int TqGeFillet::math_fillet_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                            ZcGeCircArc2d& arc, int* code) {
    return cornerArcThrough(TQ_FILLET_SITE, TQ_JCL_C5, p1, p2, p3, point, arc, code);
}

int TqGeFillet::math_fillet_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                            ZcArray<void*>& arcs, double d, int* code) {
    // Emptied before the call, so a failure leaves an empty list rather than old arcs. The objects
    // behind the old pointers are not deleted; the caller must have dealt with them.
    arcs.setLogicalLength(0);
    XY a(p1), b(p2), c(p3), q(point);
    ArcRecords records;
    int count = 0;
    int rc = 0;
    if (!guarded(TQ_FILLET_SITE, rc, TQ_JCL_C5S, &a.x, &a.y, &b.x, &b.y, &c.x, &c.y, &q.x, &q.y,
                 records.data(), &count, &d))
        return kException;
    // Reached only when the routine returned, so after an exception the caller's code variable
    // keeps its old value.
    if (code) *code = rc;
    if (rc != 0) return kFailure;
    records.appendArcs(count, arcs);
    return kSuccess;
}

// Leaving out d picks this overload and changes the meaning of the result: here it is the
// routine's own code, not 1 for success and 0 for failure.
int TqGeFillet::math_fillet_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                            ZcArray<void*>& arcs) {
    arcs.setLogicalLength(0);
    XY a(p1), b(p2), c(p3), q(point);
    ArcRecords records;
    int count = 0;
    int rc = 0;
    if (!guarded(TQ_FILLET_SITE, rc, TQ_JCL_C6, &a.x, &a.y, &b.x, &b.y, &c.x, &c.y, &q.x, &q.y,
                 records.data(), &count))
        return kException;
    // Since arcs are kept for a non-zero code too, the caller should look at the list as well as
    // the result.
    records.appendArcs(count, arcs);  // whatever the code
    return rc;
}

// The fix members use the same packing and slot order with the other set of routines, so a change
// to cornerArc or cornerArcThrough reaches both groups.
int TqGeFillet::math_fillet_fix_TT_arc_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                              const ZcGePoint2d& p3, double radius,
                                              ZcGeCircArc2d& arc, int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCS_C1, p1, p2, p3, withRadius(radius), arc, code);
}

int TqGeFillet::math_fillet_fix_TT_arc_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                              const ZcGePoint2d& p3, double length,
                                              ZcGeCircArc2d& arc, int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCS_C2, p1, p2, p3, withLength(length), arc, code);
}

int TqGeFillet::math_fillet_fix_TT_arc_point_start(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                   const ZcGePoint2d& p3, const ZcGePoint2d& start,
                                                   ZcGeCircArc2d& arc, int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCS_C3, p1, p2, p3, withStart(start), arc, code);
}

int TqGeFillet::math_fillet_fix_TT_arc_point_end(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                 const ZcGePoint2d& p3, const ZcGePoint2d& end,
                                                 ZcGeCircArc2d& arc, int* code) {
    return cornerArc(TQ_FILLET_SITE, TQ_JCS_C4, p1, p2, p3, withEnd(end), arc, code);
}

int TqGeFillet::math_fillet_fix_TT_arc_point_on(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                                ZcGeCircArc2d& arc, int* code) {
    return cornerArcThrough(TQ_FILLET_SITE, TQ_JCS_C5, p1, p2, p3, point, arc, code);
}

// ---- Circle-circle arcs ----------------------------------------------------

namespace {

// The tolerance the circle-circle routines receive.
constexpr double kCircleArcTolerance = 1e-10;

// Appends the arcs of the first n records; the member's result.
int appendCounted(bool returned, int n, const ArcRecords& records, ZcArray<void*>& arcs) {
    // Without a normal return the count and the records mean nothing, so the list is left alone.
    if (!returned) return kException;
    records.appendArcs(n, arcs);
    // New arcs sit at the end of a list that may already hold some: with 3 entries before and a
    // result of 2, they are entries 3 and 4.
    return n;
}

}  // namespace

int TqGeFillet::math_fillet_CC_arc_length(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                          double length, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    ArcRecords records;
    int n = 0;
    // The routine's return value is itself the number of arcs, so it lands in n. The length goes
    // before the circles here, while the routines that take a tolerance want the circles first.
    const bool returned = guarded(TQ_FILLET_SITE, n, TQ_J_OKR3L, &length, &a.x, &a.y, &a.r, &b.x,
                                  &b.y, &b.r, records.data());
    return appendCounted(returned, n, records, arcs);
}

int TqGeFillet::math_fillet_CC_arc_radius(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                          double radius, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    ArcRecords records;
    int n = 0;
    const bool returned = guarded(TQ_FILLET_SITE, n, TQ_J_OKR3R, &radius, &a.x, &a.y, &a.r, &b.x,
                                  &b.y, &b.r, records.data());
    return appendCounted(returned, n, records, arcs);
}

int TqGeFillet::math_fillet_CC_arc_point_old(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                             const ZcGePoint2d& point, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    XY p(point);
    ArcRecords records;
    int n = 0;
    const bool returned = guarded(TQ_FILLET_SITE, n, TQ_J_OKR3U, &p.x, &p.y, &a.x, &a.y, &a.r, &b.x,
                                  &b.y, &b.r, records.data());
    return appendCounted(returned, n, records, arcs);
}

int TqGeFillet::math_fillet_CC_arc_radius_new(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                              double radius, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    ArcRecords records;
    // The routine receives an address, so the constant is copied into a variable of its own for
    // each call.
    double tol = kCircleArcTolerance;
    int n = 0;
    const bool returned = guarded(TQ_FILLET_SITE, n, TQ_JCL_OK1, &a.x, &a.y, &a.r, &b.x, &b.y, &b.r,
                                  &radius, records.data(), &tol);
    return appendCounted(returned, n, records, arcs);
}

int TqGeFillet::math_fillet_CC_arc_point_on_arc(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                const ZcGePoint2d& point, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    XY p(point);
    ArcRecords records;
    double tol = kCircleArcTolerance;
    int n = 0;
    const bool returned = guarded(TQ_FILLET_SITE, n, TQ_JCL_OK2, &a.x, &a.y, &a.r, &b.x, &b.y, &b.r,
                                  &p.x, &p.y, records.data(), &tol);
    return appendCounted(returned, n, records, arcs);
}

// Differs from the point_on_arc member in how the count arrives: through an argument here, as the
// return value there.
int TqGeFillet::math_fillet_CC_arc_point(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         const ZcGePoint2d& point, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    XY p(point);
    ArcRecords records;
    double tol = kCircleArcTolerance;
    // Three separate numbers: count comes back with the records, capacity tells the routine the
    // size of the buffer, and rc only gives guarded a place for the return value.
    int count = 0, capacity = ArcRecords::kCapacity, rc = 0;
    const bool returned = guarded(TQ_FILLET_SITE, rc, TQ_JCL_OK4, &a.x, &a.y, &a.r, &b.x, &b.y,
                                  &b.r, &p.x, &p.y, records.data(), &count, &capacity, &tol);
    return appendCounted(returned, count, records, arcs);  // the routine's own result is not read
}

int TqGeFillet::math_fillet_CC_arc_length_new(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                              double length, ZcArray<void*>& arcs) {
    CircleXYR a(c1), b(c2);
    ArcRecords records;
    double tol = kCircleArcTolerance;
    int count = 0, capacity = ArcRecords::kCapacity, rc = 0;
    const bool returned = guarded(TQ_FILLET_SITE, rc, TQ_JCL_OK5, &a.x, &a.y, &a.r, &b.x, &b.y,
                                  &b.r, &length, records.data(), &count, &capacity, &tol);
    // As in math_fillet_CC_arc_point, count decides what is appended and returned, and rc is
    // dropped.
    return appendCounted(returned, count, records, arcs);
}
