// TqGeFillet: arcs between a tangent or a circle and a spiral, and the
// spiral-arc-spiral transitions from a spiral to a tangent or a circle.
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "internal/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "internal/tqnativeroutines.h"

using namespace tqmath::fillet;

namespace {

// The answers' tolerance handed to the routines.
constexpr double kArcTolerance = 1e-10;

// Each macro pastes a run of addresses into an argument list, two for a point and three for a
// circle, so one use fills several slots of a native call. The operand is evaluated more than once
// and must be a plain variable, not an expression with side effects.
#define TQ_A_P(p) &p.x, &p.y
#define TQ_A_C(c) &c.x, &c.y, &c.r

// The locals every arc-list member shares: the record buffer, its count and
// the tolerance.
struct ArcCall {
    // The routine fills this through data(); finishArcs reads it only after a call that returned.
    ArcRecords records;
    // Starts at zero, so a routine that leaves it alone yields no arcs.
    int count = 0;
    // Held as a member because the routines take the tolerance by address.
    double tol = kArcTolerance;
};

// How many records a member builds from.
enum class Count { UnlessOne, Always };

// Common tail of the arc members: hands the counted records to appendArcs and passes the routine's
// result through unchanged. With result 1 and count 2, UnlessOne asks for 0 arcs and Always for 2;
// with result 2 and count 2, both ask for 2. A nonzero result can therefore come with a filled
// list.
int finishArcs(int result, const ArcCall& call, Count rule, ZcArray<void*>& arcs) {
    const int n = (rule == Count::UnlessOne && result == 1) ? 0 : call.count;
    call.records.appendArcs(n, arcs);
    return result;
}

using PointCircleRoutine = decltype(&TQ_JCL_CA2);
// Shared body of the plain and the fix member; the routine pointer is the only thing that differs.
// Its type is taken from TQ_JCL_CA2, so a routine with another signature does not compile here.
int spiralCircleByPoint(Site site, PointCircleRoutine routine, const TqGeSpiral& spiral,
                        const ZcGePoint2d& q, const ZcGeCircArc2d& circle, ZcArray<void*>& arcs) {
    // Emptied before the call, so the list is also empty when kException is returned. The entries
    // are void pointers: dropping them destroys no object, and earlier arcs must be freed by
    // whoever owns them.
    arcs.setLogicalLength(0);
    ArcCall call;
    // The inputs are const but the routine wants addresses, so it works on these locals and cannot
    // reach the caller's spiral, point or circle.
    SpiralValues s(spiral);
    XY pq(q);
    CircleXYR k(circle);
    int result = 0;
    // When guarded reports false, neither result nor count is looked at, and the caller gets
    // kException with an empty list.
    if (!guarded(site, result, routine, TQ_FILLET_SPIRAL(s), TQ_A_P(pq), TQ_A_C(k), &call.tol,
                 call.records.data(), &call.count))
        return kException;
    return finishArcs(result, call, Count::UnlessOne, arcs);
}

using LineRadiusRoutine = decltype(&TQ_JCL_CA3);
// Arcs of a given radius between the line through a and b and the spiral. Here the points come
// before the spiral in the native argument order. The radius is a by-value parameter, so its
// address leads to this function's own copy.
int spiralLineByRadius(Site site, LineRadiusRoutine routine, const ZcGePoint2d& a,
                       const ZcGePoint2d& b, const TqGeSpiral& spiral, double radius,
                       ZcArray<void*>& arcs) {
    arcs.setLogicalLength(0);
    ArcCall call;
    SpiralValues s(spiral);
    XY pa(a), pb(b);
    int result = 0;
    if (!guarded(site, result, routine, TQ_A_P(pa), TQ_A_P(pb), TQ_FILLET_SPIRAL(s), &radius,
                 &call.tol, call.records.data(), &call.count))
        return kException;
    // Unlike the by-point members, result 1 does not suppress the records here.
    return finishArcs(result, call, Count::Always, arcs);
}

using SpiralCircleRadiusRoutine = decltype(&TQ_JCL_CA4);
// The circle goes before the spiral, the reverse of the order in spiralCircleByPoint, so the two
// native calls cannot be merged by swapping the routine alone.
int spiralCircleByRadius(Site site, SpiralCircleRadiusRoutine routine, const ZcGeCircArc2d& circle,
                         const TqGeSpiral& spiral, double radius, ZcArray<void*>& arcs) {
    arcs.setLogicalLength(0);
    ArcCall call;
    SpiralValues s(spiral);
    CircleXYR k(circle);
    int result = 0;
    if (!guarded(site, result, routine, TQ_A_C(k), TQ_FILLET_SPIRAL(s), &radius, &call.tol,
                 call.records.data(), &call.count))
        return kException;
    return finishArcs(result, call, Count::Always, arcs);
}

}  // namespace

// Has a single routine and so makes the guarded call itself, with the same steps as the helpers:
// empty the list, copy the inputs, call, then build the arcs.
int TqGeFillet::math_fillet_TS_arc(const TqGeSpiral& spiral, const ZcGePoint2d& a,
                                   const ZcGePoint2d& b, const ZcGePoint2d& q,
                                   ZcArray<void*>& arcs) {
    arcs.setLogicalLength(0);
    ArcCall call;
    SpiralValues s(spiral);
    XY pa(a), pb(b), pq(q);
    int result = 0;
    // The native order is spiral, a, b, q. All three points expand to the same kind of address
    // pair, so the compiler would not notice two of them swapped.
    if (!guarded(TQ_FILLET_SITE, result, tqNativeRoutines().TQ_JCL_CA1, TQ_FILLET_SPIRAL(s),
                 TQ_A_P(pa), TQ_A_P(pb), TQ_A_P(pq), &call.tol, call.records.data(), &call.count))
        return kException;
    return finishArcs(result, call, Count::UnlessOne, arcs);
}

int TqGeFillet::math_fillet_CS_arc(const TqGeSpiral& spiral, const ZcGePoint2d& q,
                                   const ZcGeCircArc2d& circle, ZcArray<void*>& arcs) {
    return spiralCircleByPoint(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_CA2, spiral, q, circle,
                               arcs);
}
// Differs from math_fillet_CS_arc only in taking TQ_JCS_CA2 from the routine table.
int TqGeFillet::math_fillet_fix_CS_arc(const TqGeSpiral& spiral, const ZcGePoint2d& q,
                                       const ZcGeCircArc2d& circle, ZcArray<void*>& arcs) {
    return spiralCircleByPoint(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_CA2, spiral, q, circle,
                               arcs);
}
int TqGeFillet::math_fillet_TS_arc_radius(const ZcGePoint2d& a, const ZcGePoint2d& b,
                                          const TqGeSpiral& spiral, double radius,
                                          ZcArray<void*>& arcs) {
    return spiralLineByRadius(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_CA3, a, b, spiral, radius,
                              arcs);
}
// The TQ_JCS_CA3 counterpart of math_fillet_TS_arc_radius; list and result follow the same rules.
int TqGeFillet::math_fillet_fix_TS_arc_radius(const ZcGePoint2d& a, const ZcGePoint2d& b,
                                              const TqGeSpiral& spiral, double radius,
                                              ZcArray<void*>& arcs) {
    return spiralLineByRadius(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_CA3, a, b, spiral, radius,
                              arcs);
}
int TqGeFillet::math_fillet_CS_arc_radius(const ZcGeCircArc2d& circle, const TqGeSpiral& spiral,
                                          double radius, ZcArray<void*>& arcs) {
    return spiralCircleByRadius(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_CA4, circle, spiral,
                                radius, arcs);
}
// The TQ_JCS_CA4 counterpart of math_fillet_CS_arc_radius.
int TqGeFillet::math_fillet_fix_CS_arc_radius(const ZcGeCircArc2d& circle, const TqGeSpiral& spiral,
                                              double radius, ZcArray<void*>& arcs) {
    return spiralCircleByRadius(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_CA4, circle, spiral,
                                radius, arcs);
}

// ---- spiral-arc-spiral ---------------------------------------------------------

namespace {

// One solution's buffer: two spirals, the arc's centre, start and end, and
// one (tangent) or three (circle) further values.
struct Solution {
    // Seven values per spiral fill slots 0 to 13, the arc's three points fill 14 to 19, and slot
    // 20 is the further value: 7 + 7 + 6 + 1 = 21.
    static constexpr int kTangentValues = 21;
    // The same layout with slots 20 to 22 for the three further values.
    static constexpr int kCircleValues = 23;
    std::vector<double> v;
    // Zero filled, so a further value the routine does not write reads back as 0.
    explicit Solution(int values) : v(values, 0.0) {}

    // Two new spirals and a new arc (the arc turning as r says) for a found
    // solution, in that order.
    void build(int flag, double r, ZcArray<void*>& list) const {
        // Zero means found. It is also what prepare stores, so a flag the routine leaves alone
        // counts as found once the result is 0.
        if (flag != 0) return;
        // Within a spiral's seven slots the three scalars come first, then the point, then the
        // direction; the constructor takes point and direction first. The second spiral is the
        // same pattern shifted by 7, so its point is at 10 and 11.
        list.append(new TqGeSpiral(ZcGePoint2d(v[3], v[4]), ZcGeVector2d(v[5], v[6]), v[0], v[1],
                                   v[2], 0.0));
        list.append(new TqGeSpiral(ZcGePoint2d(v[10], v[11]), ZcGeVector2d(v[12], v[13]), v[7],
                                   v[8], v[9], 0.0));
        // The buffer holds the centre ahead of the two ends, while setCurve takes it after them,
        // hence 16 to 19 before 14 and 15.
        auto* arc = new ZcGeCircArc2d();
        TqGeFillet::setCurve(*arc, ZcGePoint2d(v[16], v[17]), ZcGePoint2d(v[18], v[19]),
                             ZcGePoint2d(v[14], v[15]), r);
        // The list carries untyped pointers to new objects, so the caller must free them and
        // relies on the order spiral, spiral, arc to cast each one back to its type.
        list.append(arc);
    }
};

// Flags and first further values cleared, lists emptied, before the call.
void prepare(ZcArray<void*>& l1, int& f1, double& x1, ZcArray<void*>& l2, int& f2, double& x2) {
    f1 = 0;
    f2 = 0;
    x1 = 0;
    x2 = 0;
    l1.setLogicalLength(0);
    l2.setLogicalLength(0);
}

using TangentSasRoutine = decltype(&TQ_JCL_CA5);
// Runs one native call that answers with up to two solutions, each with its own buffer, flag, list
// and further value.
int tangentSpiralArcSpiral(Site site, TangentSasRoutine routine, const TqGeSpiral& spiral, double r,
                           double c, const ZcGePoint2d& a, const ZcGePoint2d& b,
                           const ZcGePoint2d& d, ZcArray<void*>& l1, int& f1, double& x1,
                           ZcArray<void*>& l2, int& f2, double& x2) {
    prepare(l1, f1, x1, l2, f2, x2);
    SpiralValues s(spiral);
    // The routine gets copies; the value it leaves in the radius copy turns
    // the arcs, and the caller's r stays as it was.
    double rr = r, cc = c;
    XY pa(a), pb(b), pd(d);
    Solution one(Solution::kTangentValues), two(Solution::kTangentValues);
    int result = 0;
    // The native order is b, d, radius, a, c, not the parameter order. The flags are the caller's
    // own variables, written directly by the routine.
    if (!guarded(site, result, routine, TQ_FILLET_SPIRAL(s), TQ_A_P(pb), TQ_A_P(pd), &rr,
                 TQ_A_P(pa), &cc, one.v.data(), &f1, two.v.data(), &f2))
        return kException;
    // On a nonzero result the lists stay empty and x1 and x2 stay 0, while the flags keep what the
    // routine stored.
    if (result != 0) return result;
    one.build(f1, rr, l1);
    // Copied whatever the flag says, so a solution that was not found still reports its slot 20.
    x1 = one.v[20];
    two.build(f2, rr, l2);
    x2 = two.v[20];
    return 0;
}

using CircleSasRoutine = decltype(&TQ_JCL_CA6);
// Circle form of the same scheme, with three further values per solution. Since prepare clears
// only x1 and x2, the y and z outputs are assigned solely on the path where the result is 0.
int circleSpiralArcSpiral(Site site, CircleSasRoutine routine, const TqGeSpiral& spiral, double r,
                          double c, const ZcGePoint2d& a, const ZcGeCircArc2d& circle,
                          ZcArray<void*>& l1, int& f1, double& x1, double& y1, double& z1,
                          ZcArray<void*>& l2, int& f2, double& x2, double& y2, double& z2) {
    prepare(l1, f1, x1, l2, f2, x2);
    SpiralValues s(spiral);
    // The routine gets copies; the value it leaves in the radius copy turns
    // the arcs, and the caller's r stays as it was.
    double rr = r, cc = c;
    XY pa(a);
    CircleXYR k(circle);
    Solution one(Solution::kCircleValues), two(Solution::kCircleValues);
    int result = 0;
    // The circle follows the spiral directly, and the radius copy comes before point a.
    if (!guarded(site, result, routine, TQ_FILLET_SPIRAL(s), TQ_A_C(k), &rr, TQ_A_P(pa), &cc,
                 one.v.data(), &f1, two.v.data(), &f2))
        return kException;
    if (result != 0) return result;
    one.build(f1, rr, l1);
    x1 = one.v[20];
    y1 = one.v[21];
    z1 = one.v[22];
    two.build(f2, rr, l2);
    x2 = two.v[20];
    y2 = two.v[21];
    z2 = two.v[22];
    return 0;
}

}  // namespace

int TqGeFillet::math_fillet_TS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                 const ZcGePoint2d& a, const ZcGePoint2d& b,
                                                 const ZcGePoint2d& d, ZcArray<void*>& l1, int& f1,
                                                 double& x1, ZcArray<void*>& l2, int& f2,
                                                 double& x2) {
    return tangentSpiralArcSpiral(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_CA5, spiral, r, c, a, b,
                                  d, l1, f1, x1, l2, f2, x2);
}
// Same arguments and outputs as math_fillet_TS_spiral_arc_spiral, computed by TQ_JCS_CA5.
int TqGeFillet::math_fillet_fix_TS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                     const ZcGePoint2d& a, const ZcGePoint2d& b,
                                                     const ZcGePoint2d& d, ZcArray<void*>& l1,
                                                     int& f1, double& x1, ZcArray<void*>& l2,
                                                     int& f2, double& x2) {
    return tangentSpiralArcSpiral(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_CA5, spiral, r, c, a, b,
                                  d, l1, f1, x1, l2, f2, x2);
}
int TqGeFillet::math_fillet_CS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                 const ZcGePoint2d& a, const ZcGeCircArc2d& circle,
                                                 ZcArray<void*>& l1, int& f1, double& x1,
                                                 double& y1, double& z1, ZcArray<void*>& l2,
                                                 int& f2, double& x2, double& y2, double& z2) {
    return circleSpiralArcSpiral(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_CA6, spiral, r, c, a,
                                 circle, l1, f1, x1, y1, z1, l2, f2, x2, y2, z2);
}
// Same arguments and outputs as math_fillet_CS_spiral_arc_spiral, computed by TQ_JCS_CA6.
int TqGeFillet::math_fillet_fix_CS_spiral_arc_spiral(const TqGeSpiral& spiral, double r, double c,
                                                     const ZcGePoint2d& a,
                                                     const ZcGeCircArc2d& circle,
                                                     ZcArray<void*>& l1, int& f1, double& x1,
                                                     double& y1, double& z1, ZcArray<void*>& l2,
                                                     int& f2, double& x2, double& y2, double& z2) {
    return circleSpiralArcSpiral(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_CA6, spiral, r, c, a,
                                 circle, l1, f1, x1, y1, z1, l2, f2, x2, y2, z2);
}
