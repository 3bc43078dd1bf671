// TqGeFillet: clothoid transitions between two circles (single clothoids,
// S and U transitions, external and internal transitions) and from a tangent
// to a circle (clothoids, clothoid-arc-clothoid). Each member packs its
// inputs, calls one routine of the numeric library through the frame of
// tqgefilletframe.h and returns the routine's code.
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "internal/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "internal/tqnativeroutines.h"

using namespace tqmath::fillet;

namespace {

// A bulge arc answer: start, end, signed radius, length.
struct BulgeArc {
    double v[6] = {};
    // Returns the address of a slot, not its value, so ARC6 can turn one BulgeArc into the six
    // separate output pointers that the native routines take for an arc.
    double* operator[](int i) { return &v[i]; }
    void build(ZcGeCircArc2d& arc) const {
        // Slot 4 holds the signed radius and slot 5 the length, but setCurve takes the length
        // before the radius. The last two slots are therefore passed in reverse order.
        TqGeFillet::setCurve(arc, ZcGePoint2d(v[0], v[1]), ZcGePoint2d(v[2], v[3]), v[5], v[4]);
    }
};

// Relies on the index operator of BulgeArc giving a double*. With a plain double array the same
// text would pass six values instead of six addresses. The argument is repeated six times, so pass
// a simple variable name.
#define ARC6(a) a[0], a[1], a[2], a[3], a[4], a[5]
// Expands to centre x, centre y and radius, as three addresses in that order. A routine that wants
// another order has to spell the pointers out, as math_fillet_TC_clothoid does.
#define C3(c) &c.x, &c.y, &c.r

// The flag code of the circle-circle families: 1 for a non-zero flag, 2 for 0.
int flagCode(int flag) {
    // The result is only ever 1 or 2, so a caller's flag of 5 or -1 counts the same as 1. The CC
    // constructor applies this, which means the helpers that use CC must be given the raw flag and
    // not an already converted one: a converted 2 would come back as 1.
    return flag != 0 ? 1 : 2;
}
// The direction flag of the tangent-circle routines: 1 for 0, 2 otherwise.
int directionFlag(int i) {
    // This maps the opposite way to flagCode: 0 gives 1 here but 2 there. Swapping the two helpers
    // would compile and silently select the other case.
    return i == 0 ? 1 : 2;
}

}  // namespace

// ---- circle-circle clothoids ------------------------------------------------

namespace {

// Shared body of the JCL and JCS variants. The parameter type is taken from TQ_JCL_A1, so
// TQ_JCS_A1 must keep the same signature to be passed here. The results a, b, first and second are
// written only after the routine has returned 0; on any other outcome the caller's objects keep
// their old contents.
int ccClothoid(decltype(&TQ_JCL_A1) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
               double& a, double& b, TqGeSpiral& first, TqGeSpiral& second) {
    // The routines take their inputs by pointer too, so the circles are unpacked into locals whose
    // addresses can be handed over. The caller's const arcs are never exposed to the routine.
    CircleXYR k1(c1), k2(c2);
    double va = 0, vb = 0;
    SpiralValues s1, s2;
    int code = 0;
    // The result of guarded is tested before code. Since code starts at 0, a call that did not
    // complete could otherwise be taken for one that succeeded.
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(k1), C3(k2), &va, &vb, TQ_FILLET_SPIRAL(s1),
                 TQ_FILLET_SPIRAL(s2)))
        return kException;
    // Any non-zero code, negative ones included, ends the call here with the outputs untouched.
    // The clothoid-arc-clothoid members further down differ: they stop only on a positive code.
    if (code != 0) return code;
    a = va;
    b = vb;
    s1.copyTo(first);
    s2.copyTo(second);
    return 0;
}

// A2 and A3 share one layout: the fixed circle, P, i, the moved circle's
// radius, d, then a, the new centre and the spiral.
int ccPoint(decltype(&TQ_JCL_A2) routine, const ZcGeCircArc2d& fixed, ZcGeCircArc2d& moved,
            const ZcGePoint2d& p, double d, int i, TqGeSpiral& spiral, double& a) {
    // Which circle is fixed and which is moved is decided by the caller. The start members pass c1
    // as fixed and c2 as moved, and the end members pass them the other way round, so this
    // function needs no knowledge of the direction.
    CircleXYR f(fixed);
    XY pt(p);
    int ii = i;
    // Only the radius of the moved circle goes into the call. Its present centre is not used as
    // input, because the centre is one of the answers and comes back in cx and cy.
    double r = moved.radius(), dd = d, va = 0, cx = 0, cy = 0;
    SpiralValues s;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(f), &pt.x, &pt.y, &ii, &r, &dd, &va, &cx, &cy,
                 TQ_FILLET_SPIRAL(s)))
        return kException;
    if (code != 0) return code;
    s.copyTo(spiral);
    a = va;
    // Only the centre of the moved circle is replaced, and only after the code has been checked.
    // After a failed call the circle is still where the caller put it.
    moved.setCenter(ZcGePoint2d(cx, cy));
    return 0;
}

}  // namespace

int TqGeFillet::math_fillet_CC_clothoid(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double& a,
                                        double& b, TqGeSpiral& first, TqGeSpiral& second) {
    // The routine is fetched from the table returned by tqNativeRoutines() at each call and passed
    // down as a pointer. This member and the fix variant below differ in nothing but the table
    // entry they choose.
    return ccClothoid(tqNativeRoutines().TQ_JCL_A1, c1, c2, a, b, first, second);
}
int TqGeFillet::math_fillet_fix_CC_clothoid(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                            double& a, double& b, TqGeSpiral& first,
                                            TqGeSpiral& second) {
    return ccClothoid(tqNativeRoutines().TQ_JCS_A1, c1, c2, a, b, first, second);
}
int TqGeFillet::math_fillet_CC_clothoid_point_start(const ZcGeCircArc2d& c1, ZcGeCircArc2d& c2,
                                                    const ZcGePoint2d& p, double d, int i,
                                                    TqGeSpiral& spiral, double& a) {
    return ccPoint(tqNativeRoutines().TQ_JCL_A2, c1, c2, p, d, i, spiral, a);
}
int TqGeFillet::math_fillet_fix_CC_clothoid_point_start(const ZcGeCircArc2d& c1, ZcGeCircArc2d& c2,
                                                        const ZcGePoint2d& p, double d, int i,
                                                        TqGeSpiral& spiral, double& a) {
    return ccPoint(tqNativeRoutines().TQ_JCS_A2, c1, c2, p, d, i, spiral, a);
}
int TqGeFillet::math_fillet_CC_clothoid_point_end(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                  const ZcGePoint2d& p, double d, int i,
                                                  TqGeSpiral& spiral, double& a) {
    // The circles are passed in swapped order: c2 is the fixed one and c1 gets the new centre.
    // That is why c1 is the non-const parameter here, while in the start members it is c2.
    return ccPoint(tqNativeRoutines().TQ_JCL_A3, c2, c1, p, d, i, spiral, a);
}
int TqGeFillet::math_fillet_fix_CC_clothoid_point_end(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                      const ZcGePoint2d& p, double d, int i,
                                                      TqGeSpiral& spiral, double& a) {
    // Uses the same swap as the member above, so c1 is the circle that is moved. Passing c1 and c2
    // in their declared order would not compile, because a const circle cannot be bound to the
    // moved parameter.
    return ccPoint(tqNativeRoutines().TQ_JCS_A3, c2, c1, p, d, i, spiral, a);
}

// ---- tangent-circle clothoids ---------------------------------------------

int TqGeFillet::math_fillet_TC_clothoid(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                        const ZcGeCircArc2d& circle, TqGeSpiral& spiral) {
    // The two points give the tangent line, and each is copied into a local so that its
    // coordinates can be passed by address.
    XY a(p1), b(p2);
    CircleXYR c(circle);
    // These four are outputs that the routine's argument list demands but this member does not
    // hand on. They must stay in the call, since dropping one would shift every later argument.
    double xx = 0, xy = 0, u1 = 0, u2 = 0;
    SpiralValues s;
    int code = 0;
    // The circle's radius comes before its centre.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R13, &a.x, &a.y, &b.x, &b.y, &c.r,
                 &c.x, &c.y, &xx, &xy, &u1, &u2, TQ_FILLET_SPIRAL(s)))
        return kException;
    if (code != 0) return code;
    s.copyTo(spiral);
    return 0;
}

// Unlike the circle-circle members, this one folds each failure into kFailure, so a caller cannot
// tell an exception from a non-zero code of the routine. The sibling that takes a start point
// reports in the same way.
int TqGeFillet::math_fillet_TC_clothoid_length_radius_center(const ZcGePoint2d& p1,
                                                             const ZcGePoint2d& p2, double length,
                                                             double radius, ZcGePoint2d& centre,
                                                             TqGeSpiral& spiral, ZcGePoint2d& q1,
                                                             ZcGePoint2d& q2) {
    XY a(p1), b(p2);
    double l = length, r = radius, xx = 0, xy = 0;
    double u[2];  // not set: the routine's own slots, never read
    SpiralValues s;
    int code = 0;
    // The centre, q1 and q2 are passed as the caller's own coordinates, not through locals. The
    // routine may therefore have changed them even when kFailure is returned; only the spiral is
    // held back until the code has been checked.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R4, &a.x, &a.y, &b.x, &b.y, &l, &r,
                 &centre.x, &centre.y, &xx, &xy, &u[0], &u[1], TQ_FILLET_SPIRAL(s), &q1.x, &q1.y,
                 &q2.x, &q2.y))
        return kFailure;
    if (code != 0) return kFailure;
    s.copyTo(spiral);
    return kSuccess;
}

// Here the start point is an input and q an output. As with the centre in the member above, q goes
// to the routine directly, so its contents should be relied on only after kSuccess.
int TqGeFillet::math_fillet_TC_clothoid_length_radius_point_start(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& start, double length,
    double radius, TqGeSpiral& spiral, ZcGePoint2d& q) {
    XY a(p1), b(p2), st(start);
    double l = length, r = radius, xx = 0, xy = 0;
    double u[2];  // not set: the routine's own slots, never read
    SpiralValues s;
    int code = 0;
    // The start point comes straight after the two line points and before the length and radius.
    // The arguments are nearly all double pointers, so a wrong order would still compile and give
    // wrong geometry.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R1, &a.x, &a.y, &b.x, &b.y, &st.x,
                 &st.y, &l, &r, &q.x, &q.y, &xx, &xy, &u[0], &u[1], TQ_FILLET_SPIRAL(s)))
        return kFailure;
    if (code != 0) return kFailure;
    s.copyTo(spiral);
    return kSuccess;
}

// ---- tangent-circle clothoid-arc-clothoid -----------------------------------

namespace {

// The inputs every routine of the family takes first: P1, P2, the circle's
// centre and radius, q.
struct TCIn {
    // Members are plain modifiable copies, because TC8 takes their addresses. The TCIn object has
    // to stay alive for the whole native call.
    XY a, b;
    CircleXYR c;
    double q;
    TCIn(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double qq)
        : a(p1), b(p2), c(circle), q(qq) {}
};
// Eight addresses in the fixed order of the family: both points, the circle as centre x, centre y
// and radius, then q. The radius follows the centre here, whereas TQ_JCL_R13 wants it first.
#define TC8(t) &t.a.x, &t.a.y, &t.b.x, &t.b.y, &t.c.x, &t.c.y, &t.c.r, &t.q

// Serves three members through two routine shapes. A non-null flag selects withFlag, and a null
// flag selects withoutFlag; the pointer for the shape not chosen may be null, as it is never used.
// The backward and forward members both take the shape without a flag and differ only in the
// routine they pass.
int tcCurveClothoid(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle,
                    double q, const int* flag, decltype(&TQ_JCL_RA4) withFlag,
                    decltype(&TQ_JCL_RA4A) withoutFlag, double l1, double l2, TqGeSpiral& first,
                    ZcGeCircArc2d& arc, TqGeSpiral& second) {
    TCIn in(p1, p2, circle, q);
    SpiralValues s1, s2;
    BulgeArc ba;
    // The spiral slots work in both directions. Slot 2 carries the wanted length into the routine,
    // and the same array is read back as the answer, so the lengths must be set before the call.
    s1.v[2] = l1;
    s2.v[2] = l2;
    // The flag is copied because the routine takes it by address while the caller's value is
    // const. When there is no flag the 0 is only a filler and is not passed on.
    int f = flag ? *flag : 0;
    int code = 0;
    const bool ok = flag ? guarded(TQ_FILLET_SITE, code, withFlag, TC8(in), &f,
                                   TQ_FILLET_SPIRAL(s1), TQ_FILLET_SPIRAL(s2), ARC6(ba))
                         : guarded(TQ_FILLET_SITE, code, withoutFlag, TC8(in), TQ_FILLET_SPIRAL(s1),
                                   TQ_FILLET_SPIRAL(s2), ARC6(ba));
    if (!ok) return kException;
    // Only a positive code stops here. With 0 or a negative code the outputs are filled and the
    // code is returned as it is, so a caller that treats every non-zero result as failure would
    // discard answers that were in fact delivered.
    if (code > 0) return code;
    s1.copyTo(first);
    s2.copyTo(second);
    ba.build(arc);
    return code;
}

// Works like tcCurveClothoid with one spiral more. The native argument order is the three spirals
// and then the arc, although the parameters here list the arc after the first spiral. Keep the two
// orders apart when changing the calls.
int tcCurveClothoids(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle,
                     double q, const int* flag, decltype(&TQ_JCL_RA3) withFlag,
                     decltype(&TQ_JCL_RA3A) withoutFlag, double l1, double l2, double l3,
                     TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second, TqGeSpiral& third) {
    TCIn in(p1, p2, circle, q);
    SpiralValues s1, s2, s3;
    BulgeArc ba;
    // Each spiral gets its wanted length in slot 2 before the call, in the order first, second,
    // third.
    s1.v[2] = l1;
    s2.v[2] = l2;
    s3.v[2] = l3;
    int f = flag ? *flag : 0;
    int code = 0;
    const bool ok = flag
                        ? guarded(TQ_FILLET_SITE, code, withFlag, TC8(in), &f, TQ_FILLET_SPIRAL(s1),
                                  TQ_FILLET_SPIRAL(s2), TQ_FILLET_SPIRAL(s3), ARC6(ba))
                        : guarded(TQ_FILLET_SITE, code, withoutFlag, TC8(in), TQ_FILLET_SPIRAL(s1),
                                  TQ_FILLET_SPIRAL(s2), TQ_FILLET_SPIRAL(s3), ARC6(ba));
    if (!ok) return kException;
    // Has the same rule as tcCurveClothoid: a negative code still fills all four outputs and is
    // then returned to the caller.
    if (code > 0) return code;
    s1.copyTo(first);
    s2.copyTo(second);
    s3.copyTo(third);
    ba.build(arc);
    return code;
}

// Solution records of the array members: three spiral answers and a bulge arc.
constexpr int kSolutionCapacity = 10;
// One record is three spirals of 7 doubles and an arc of 6: 3 * 7 + 6 = 27. The spirals start at
// 0, 7 and 14 and the arc at 21. Ten records need 270 doubles.
constexpr int kSolutionDoubles = 27;
// A segment is start x, start y, end x, end y. Segments lie in a buffer of their own, where
// segment i belongs to record i.
constexpr int kSegmentDoubles = 4;

// Builds a spiral on the heap from the slots at v. The raw pointer ends up in the caller's object
// array, so whoever empties that array has to delete the object.
TqGeSpiral* newSpiral(const double* v) {
    auto* s = new TqGeSpiral();
    SpiralValues::setSpiral(v, *s);
    return s;
}

// Turns solution records into heap objects, in a fixed order per solution: spiral, arc, spiral,
// then the line if segments are given, then the last spiral. The array holds void pointers, so the
// position is the only clue to the type. Without lines solution i starts at index 4 * i, with
// lines at 5 * i; for i = 2 with lines, the arc is at 11 and the line at 13.
void appendSolutions(const std::vector<double>& records, const std::vector<double>* segments,
                     int count, ZcArray<void*>& objects) {
    // Earlier contents are dropped, so after the call the array holds this result only. It stores
    // bare void pointers and cannot destroy the objects behind them; a caller that reuses an array
    // must release those objects first.
    objects.setLogicalLength(0);
    // The count comes from the routine and is capped at the records the buffer can hold: a count
    // of 12 gives 10 solutions. With a count of 0 or less the loop does not run and the array
    // stays empty.
    const int n = count < kSolutionCapacity ? count : kSolutionCapacity;
    for (int i = 0; i < n; ++i) {
        // Record i starts at 27 * i, so the third solution begins at double 54 and its arc at 54 +
        // 21 = 75.
        const double* rec = records.data() + kSolutionDoubles * i;
        objects.append(newSpiral(rec));
        auto* arc = new ZcGeCircArc2d();
        // A radius of 0 means there is no arc to build. The default arc is still appended, because
        // leaving it out would shift every later object and break the fixed order that callers
        // depend on.
        if (rec[25] != 0)
            TqGeFillet::setCurve(*arc, ZcGePoint2d(rec[21], rec[22]), ZcGePoint2d(rec[23], rec[24]),
                                 rec[26], rec[25]);
        objects.append(arc);
        objects.append(newSpiral(rec + 7));
        if (segments) {
            const double* seg = segments->data() + kSegmentDoubles * i;
            auto* line = new ZcGeLineSeg2d();
            line->set(ZcGePoint2d(seg[0], seg[1]), ZcGePoint2d(seg[2], seg[3]));
            objects.append(line);
        }
        objects.append(newSpiral(rec + 14));
    }
}

// Runs the two list variants without a line segment. The object array is touched only once the
// call has completed with a code of 0 or less; after an exception or a positive code it keeps its
// earlier contents.
int tcList(decltype(&TQ_JCL_RA3V) routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
           const ZcGeCircArc2d& circle, double q, double m1, double m2, double m3,
           ZcArray<void*>& objects) {
    TCIn in(p1, p2, circle, q);
    // The buffer is zeroed, so a record the routine leaves unwritten has a radius of 0 and gets a
    // default arc. The capacity is not passed to the routine: changing kSolutionCapacity resizes
    // the buffer and the cap on reading, but does not tell the routine.
    std::vector<double> records(static_cast<size_t>(kSolutionCapacity) * kSolutionDoubles, 0.0);
    double a = m1, b = m2, c = m3;
    int count = 0, code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TC8(in), &a, &b, &c, records.data(), &count))
        return kException;
    if (code > 0) return code;
    appendSolutions(records, nullptr, count, objects);
    return code;
}

}  // namespace

int TqGeFillet::math_fillet_TC_clothoid_curve(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                              const ZcGeCircArc2d& circle, double q, double length1,
                                              TqGeSpiral& clothoid, ZcGeCircArc2d& arc,
                                              ZcGeVector2d& v) {
    TCIn in(p1, p2, circle, q);
    SpiralValues s;
    // As in the longer transitions, slot 2 of the spiral is both the wanted length going in and
    // part of the answer coming back.
    s.v[2] = length1;
    double t1x = 0, t1y = 0, t2x = 0, t2y = 0, r = 0, l = 0;
    int code = 0;
    // The vector is handed over as the caller's own two doubles, so it can change even if this
    // member then returns an error. The arc answer arrives as two points, the vector, the radius
    // and the length, which is why BulgeArc and ARC6 do not fit here.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R40, TC8(in), TQ_FILLET_SPIRAL(s),
                 &t1x, &t1y, &t2x, &t2y, &v.x, &v.y, &r, &l))
        return kException;
    if (code > 0) return code;
    s.copyTo(clothoid);
    // The routine reports the radius before the length, but setCurve wants the length first.
    setCurve(arc, ZcGePoint2d(t1x, t1y), ZcGePoint2d(t2x, t2y), l, r);
    return code;
}

int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                       const ZcGeCircArc2d& circle, double q, int i,
                                                       double length1, double length2,
                                                       TqGeSpiral& first, ZcGeCircArc2d& arc,
                                                       TqGeSpiral& second) {
    // The caller's i is turned into the routine's 1 or 2 here, and the address of this local is
    // what selects the flag shape in tcCurveClothoid. The backward and forward members pass a null
    // pointer instead.
    const int flag = directionFlag(i);
    return tcCurveClothoid(p1, p2, circle, q, &flag, tqNativeRoutines().TQ_JCL_RA4, nullptr,
                           length1, length2, first, arc, second);
}
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_backward(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
    double length1, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second) {
    return tcCurveClothoid(p1, p2, circle, q, nullptr, nullptr, tqNativeRoutines().TQ_JCL_RA4A,
                           length1, length2, first, arc, second);
}
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_forward(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
    double length1, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second) {
    // TQ_JCL_RA4B goes through the parameter typed after TQ_JCL_RA4A, so the two routines must
    // share one signature.
    return tcCurveClothoid(p1, p2, circle, q, nullptr, nullptr, tqNativeRoutines().TQ_JCL_RA4B,
                           length1, length2, first, arc, second);
}
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q, int i,
    double length1, double length2, double length3, TqGeSpiral& first, ZcGeCircArc2d& arc,
    TqGeSpiral& second, TqGeSpiral& third) {
    const int flag = directionFlag(i);
    return tcCurveClothoids(p1, p2, circle, q, &flag, tqNativeRoutines().TQ_JCL_RA3, nullptr,
                            length1, length2, length3, first, arc, second, third);
}
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_backward(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
    double length1, double length2, double length3, TqGeSpiral& first, ZcGeCircArc2d& arc,
    TqGeSpiral& second, TqGeSpiral& third) {
    return tcCurveClothoids(p1, p2, circle, q, nullptr, nullptr, tqNativeRoutines().TQ_JCL_RA3A,
                            length1, length2, length3, first, arc, second, third);
}
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_forward(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q,
    double length1, double length2, double length3, TqGeSpiral& first, ZcGeCircArc2d& arc,
    TqGeSpiral& second, TqGeSpiral& third) {
    return tcCurveClothoids(p1, p2, circle, q, nullptr, nullptr, tqNativeRoutines().TQ_JCL_RA3B,
                            length1, length2, length3, first, arc, second, third);
}
// This overload has the same name as the one above that returns a single solution. It is told
// apart by its arguments: no direction flag, and an object array in place of the separate outputs.
// It returns up to 10 solutions of four objects each.
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q, double m1,
    double m2, double m3, ZcArray<void*>& objects) {
    return tcList(tqNativeRoutines().TQ_JCL_RA3V, p1, p2, circle, q, m1, m2, m3, objects);
}
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_S_clothoid(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q, double m1,
    double m2, double m3, ZcArray<void*>& objects) {
    return tcList(tqNativeRoutines().TQ_JCL_RA3W, p1, p2, circle, q, m1, m2, m3, objects);
}
// Does not go through tcList, because its routine has another argument order and fills a second
// buffer with the line segments. Each solution therefore yields five objects instead of four.
int TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_line_S_clothoid(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGeCircArc2d& circle, double q, double m1,
    double m2, double m3, double m4, ZcArray<void*>& objects) {
    TCIn in(p1, p2, circle, q);
    std::vector<double> records(static_cast<size_t>(kSolutionCapacity) * kSolutionDoubles, 0.0);
    std::vector<double> segments(static_cast<size_t>(kSolutionCapacity) * kSegmentDoubles, 0.0);
    // The locals keep the caller's order, so a is m1 and d is m4; the reordering is done only in
    // the call below.
    double a = m1, b = m2, c = m3, d = m4;
    int count = 0, code = 0;
    // m1 goes last, after m2, m3 and m4.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_RA3R, TC8(in), records.data(),
                 segments.data(), &count, &b, &c, &d, &a))
        return kException;
    if (code > 0) return code;
    appendSolutions(records, &segments, count, objects);
    return code;
}

// ---- circle-circle S and U --------------------------------------------------

namespace {

struct CC {
    CircleXYR c1, c2;
    int flag;
    // The flag is converted while the object is built, so k.flag already holds the 1 or 2 that the
    // routine expects. All three members are modifiable copies whose addresses go into the call.
    CC(const ZcGeCircArc2d& a, const ZcGeCircArc2d& b, int f) : c1(a), c2(b), flag(flagCode(f)) {}
};

using TwoRoutine = decltype(&TQ_JCL_S2);
using TangentRoutine = decltype(&TQ_JCL_S5);

// Common end of the two-spiral helpers. It tests ok before code, because code is still its initial
// 0 if the call did not set it. The spirals are copied only for code 0, so the caller's objects
// stay as they were on failure.
int finishTwo(bool ok, int code, const SpiralValues& s1, const SpiralValues& s2, TqGeSpiral& first,
              TqGeSpiral& second) {
    if (!ok) return kException;
    if (code != 0) return code;
    s1.copyTo(first);
    s2.copyTo(second);
    return 0;
}

// Common end of the helpers that return two spirals with two points between them. All four answers
// are written together or not at all.
int finishTangent(bool ok, int code, const SpiralValues& s1, const XY& a, const XY& b,
                  const SpiralValues& s2, TqGeSpiral& first, ZcGePoint2d& pa, ZcGePoint2d& pb,
                  TqGeSpiral& second) {
    if (!ok) return kException;
    if (code != 0) return code;
    s1.copyTo(first);
    pa = a.point();
    pb = b.point();
    s2.copyTo(second);
    return 0;
}

// S1/U1: the in length sits between the two circles.
int suIn(decltype(&TQ_JCL_S1) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double len,
         int flag, TqGeSpiral& first, TqGeSpiral& second) {
    // The helpers from here to suInOut differ mainly in where the lengths stand among the circle
    // arguments. The values are all doubles passed by pointer, so the compiler cannot notice a
    // length placed on the wrong side of a circle.
    CC k(c1, c2, flag);
    double l = len;
    SpiralValues s1, s2;
    int code = 0;
    const bool ok = guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), &l, C3(k.c2), &k.flag,
                            TQ_FILLET_SPIRAL(s1), TQ_FILLET_SPIRAL(s2));
    return finishTwo(ok, code, s1, s2, first, second);
}

// Used for two members whose routines have the same shape: one passes the out length as v, the
// other the length ratio. The helper does not interpret v; its meaning depends on the routine
// alone.
int suAfter(TwoRoutine routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double v,
            int flag, TqGeSpiral& first, TqGeSpiral& second) {
    CC k(c1, c2, flag);
    double l = v;
    SpiralValues s1, s2;
    int code = 0;
    const bool ok = guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &l, &k.flag,
                            TQ_FILLET_SPIRAL(s1), TQ_FILLET_SPIRAL(s2));
    return finishTwo(ok, code, s1, s2, first, second);
}

// S4/U4: in length and tangent length between the circles.
int suInTangent(decltype(&TQ_JCL_S4) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                double in, double tangent, int flag, TqGeSpiral& first, ZcGePoint2d& pa,
                ZcGePoint2d& pb, TqGeSpiral& second) {
    CC k(c1, c2, flag);
    double l = in, t = tangent;
    SpiralValues s1, s2;
    XY a, b;
    int code = 0;
    const bool ok = guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), &l, &t, C3(k.c2), &k.flag,
                            TQ_FILLET_SPIRAL(s1), &a.x, &a.y, &b.x, &b.y, TQ_FILLET_SPIRAL(s2));
    return finishTangent(ok, code, s1, a, b, s2, first, pa, pb, second);
}

// S5/U5: tangent length, then out length, after both circles.
int suTangentOut(TangentRoutine routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                 double out, double tangent, int flag, TqGeSpiral& first, ZcGePoint2d& pa,
                 ZcGePoint2d& pb, TqGeSpiral& second) {
    CC k(c1, c2, flag);
    double t = tangent, l = out;
    SpiralValues s1, s2;
    XY a, b;
    int code = 0;
    const bool ok = guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &t, &l, &k.flag,
                            TQ_FILLET_SPIRAL(s1), &a.x, &a.y, &b.x, &b.y, TQ_FILLET_SPIRAL(s2));
    return finishTangent(ok, code, s1, a, b, s2, first, pa, pb, second);
}

// S6/U6: in length after the first circle, out length after the second.
int suInOut(decltype(&TQ_JCL_S6) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
            double in, double out, int flag, TqGeSpiral& first, ZcGePoint2d& pa, ZcGePoint2d& pb,
            TqGeSpiral& second) {
    CC k(c1, c2, flag);
    double li = in, lo = out;
    SpiralValues s1, s2;
    XY a, b;
    int code = 0;
    const bool ok = guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), &li, C3(k.c2), &lo, &k.flag,
                            TQ_FILLET_SPIRAL(s1), &a.x, &a.y, &b.x, &b.y, TQ_FILLET_SPIRAL(s2));
    return finishTangent(ok, code, s1, a, b, s2, first, pa, pb, second);
}

// Takes a point and a tangent length after both circles. The point is copied into an XY so that
// its coordinates can be passed by address in the same way as the other inputs.
int suPoint(decltype(&TQ_JCL_S7) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
            ZcGePoint2d q, double tangent, int flag, TqGeSpiral& first, ZcGePoint2d& pa,
            ZcGePoint2d& pb, TqGeSpiral& second) {
    CC k(c1, c2, flag);
    XY pq(q);
    double t = tangent;
    SpiralValues s1, s2;
    XY a, b;
    int code = 0;
    const bool ok =
        guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &pq.x, &pq.y, &t, &k.flag,
                TQ_FILLET_SPIRAL(s1), &a.x, &a.y, &b.x, &b.y, TQ_FILLET_SPIRAL(s2));
    return finishTangent(ok, code, s1, a, b, s2, first, pa, pb, second);
}

// Passes five numbers through unread and returns four spirals with one arc. In the parameter list
// the arc stands between the second and third spiral, which is not its place in the native call.
int suCurve(decltype(&TQ_JCL_SS1) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
            double a1, double a2, double a3, double a4, double a5, int flag, TqGeSpiral& first,
            TqGeSpiral& second, ZcGeCircArc2d& arc, TqGeSpiral& third, TqGeSpiral& fourth) {
    CC k(c1, c2, flag);
    double v1 = a1, v2 = a2, v3 = a3, v4 = a4, v5 = a5;
    SpiralValues s1, s2, s3, s4;
    BulgeArc ba;
    int code = 0;
    // The arc answer comes after all four spirals.
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &v1, &v2, &v3, &v4, &v5,
                 &k.flag, TQ_FILLET_SPIRAL(s1), TQ_FILLET_SPIRAL(s2), TQ_FILLET_SPIRAL(s3),
                 TQ_FILLET_SPIRAL(s4), ARC6(ba)))
        return kException;
    if (code != 0) return code;
    s1.copyTo(first);
    s2.copyTo(second);
    s3.copyTo(third);
    s4.copyTo(fourth);
    ba.build(arc);
    return 0;
}

}  // namespace

// Generates eight members per use. X is pasted into the member names, so S gives
// math_fillet_CC_clothoid_S_clothoid_in_length, and R1 to R7 and RR name entries of the routine
// table. Each generated member must match a declaration in TqGeFillet. The uses need no semicolon,
// because the expansion consists of complete function definitions.
#define TQ_DEFINE_SU(X, R1, R2, R3, R4, R5, R6, R7, RR)                                            \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_clothoid_in_length(                              \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, int flag,               \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return suIn(tqNativeRoutines().R1, c1, c2, inLength, flag, first, second);                 \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_clothoid_out_length(                             \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double outLength, int flag,              \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return suAfter(tqNativeRoutines().R2, c1, c2, outLength, flag, first, second);             \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_clothoid_length_ratio(                           \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double ratio, int flag,                  \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return suAfter(tqNativeRoutines().R3, c1, c2, ratio, flag, first, second);                 \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_tangent_clothoid_in_length_tangent_length(       \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, double tangentLength,   \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second) {         \
        return suInTangent(tqNativeRoutines().R4, c1, c2, inLength, tangentLength, flag, first, a, \
                           b, second);                                                             \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_tangent_clothoid_out_length_tangent_length(      \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double outLength, double tangentLength,  \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second) {         \
        return suTangentOut(tqNativeRoutines().R5, c1, c2, outLength, tangentLength, flag, first,  \
                            a, b, second);                                                         \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_tangent_clothoid_in_length_out_length(           \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, double outLength,       \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second) {         \
        return suInOut(tqNativeRoutines().R6, c1, c2, inLength, outLength, flag, first, a, b,      \
                       second);                                                                    \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_##X##_tangent_clothoid_tangent_length(                 \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, ZcGePoint2d q, double tangentLength,     \
        int flag, TqGeSpiral& first, ZcGePoint2d& a, ZcGePoint2d& b, TqGeSpiral& second) {         \
        return suPoint(tqNativeRoutines().R7, c1, c2, q, tangentLength, flag, first, a, b,         \
                       second);                                                                    \
    }                                                                                              \
    int TqGeFillet::math_fillet_CC_clothoid_clothoid_##X##_curve_clothoid_clothoid(                \
        const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double a1, double a2, double a3,         \
        double a4, double a5, int flag, TqGeSpiral& first, TqGeSpiral& second, ZcGeCircArc2d& arc, \
        TqGeSpiral& third, TqGeSpiral& fourth) {                                                   \
        return suCurve(tqNativeRoutines().RR, c1, c2, a1, a2, a3, a4, a5, flag, first, second,     \
                       arc, third, fourth);                                                        \
    }

// The position in the list binds a routine to a member. The second and third entries go through
// the same helper, so swapping them would compile and exchange the out length and ratio variants.
TQ_DEFINE_SU(S, TQ_JCL_S1, TQ_JCL_S2, TQ_JCL_S3, TQ_JCL_S4, TQ_JCL_S5, TQ_JCL_S6, TQ_JCL_S7,
             TQ_JCL_SS1)
TQ_DEFINE_SU(U, TQ_JCL_U1, TQ_JCL_U2, TQ_JCL_U3, TQ_JCL_U4, TQ_JCL_U5, TQ_JCL_U6, TQ_JCL_U7,
             TQ_JCL_UU1)

// ---- circle-circle external and internal -----------------------------------

namespace {

using ExtTwoRoutine = decltype(&TQ_JCL_A4);

// Serves four members per family: two lengths, in length with radius, out length with radius, and
// ratio with radius. The two numbers are passed on in the order given, and only the chosen routine
// fixes their meaning.
int extTwo(ExtTwoRoutine routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double d1,
           double d2, int flag, TqGeSpiral& first, TqGeSpiral& second) {
    CC k(c1, c2, flag);
    double v1 = d1, v2 = d2;
    SpiralValues s1, s2;
    int code = 0;
    const bool ok = guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &v1, &v2, &k.flag,
                            TQ_FILLET_SPIRAL(s1), TQ_FILLET_SPIRAL(s2));
    return finishTwo(ok, code, s1, s2, first, second);
}

int extCurve(decltype(&TQ_JCL_A8) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
             double d1, double d2, double d3, int flag, TqGeSpiral& first, ZcGeCircArc2d& arc,
             TqGeSpiral& second) {
    CC k(c1, c2, flag);
    double v1 = d1, v2 = d2, v3 = d3;
    SpiralValues s1, s2;
    BulgeArc ba;
    int code = 0;
    // Here the arc lies between the two spirals in the native call. This differs from suCurve and
    // the tangent-circle routines, where the arc follows all the spirals, so argument lists should
    // not be copied between them.
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &v1, &v2, &v3, &k.flag,
                 TQ_FILLET_SPIRAL(s1), ARC6(ba), TQ_FILLET_SPIRAL(s2)))
        return kException;
    if (code != 0) return code;
    s1.copyTo(first);
    ba.build(arc);
    s2.copyTo(second);
    return 0;
}

// The vector goes to the routine as the caller's own two doubles.
int extClothoidCurve(decltype(&TQ_JCL_A80) routine, const ZcGeCircArc2d& c1,
                     const ZcGeCircArc2d& c2, double length, double radius, int flag,
                     TqGeSpiral& spiral, ZcGeCircArc2d& arc, ZcGeVector2d& v) {
    CC k(c1, c2, flag);
    double l = length, r = radius;
    SpiralValues s;
    BulgeArc ba;
    int code = 0;
    // Since v is written by the routine directly, it may change although an error is returned. The
    // spiral and the arc are copied only after the code has been found to be 0.
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &l, &r, &k.flag,
                 TQ_FILLET_SPIRAL(s), ARC6(ba), &v.x, &v.y))
        return kException;
    if (code != 0) return code;
    s.copyTo(spiral);
    ba.build(arc);
    return 0;
}

// The spiral answer comes before the arc answer.
int extCurveClothoid(decltype(&TQ_JCL_A81) routine, const ZcGeCircArc2d& c1,
                     const ZcGeCircArc2d& c2, double length, double radius, int flag,
                     ZcGeCircArc2d& arc, TqGeSpiral& spiral) {
    CC k(c1, c2, flag);
    double l = length, r = radius;
    SpiralValues s;
    BulgeArc ba;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(k.c1), C3(k.c2), &l, &r, &k.flag,
                 TQ_FILLET_SPIRAL(s), ARC6(ba)))
        return kException;
    if (code != 0) return code;
    ba.build(arc);
    s.copyTo(spiral);
    return 0;
}

// Solution records of the multi-solution member.
constexpr int kChainCapacity = 1000;
// A chain record is a spiral in doubles 0 to 6 and an arc in the rest, of which 11 and 12 are not
// read. The radius is at 13 and the length at 14. This differs from the 27-double records above,
// where the arc fields follow each other without a gap.
constexpr int kChainDoubles = 15;

int lengthCurve(decltype(&TQ_JCL_A83) routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                double d1, double d2, ZcArray<void*>& spirals, ZcArray<void*>& arcs) {
    // The circles are unpacked on their own instead of through CC, because this routine takes no
    // flag.
    CircleXYR k1(c1), k2(c2);
    double v1 = d1, v2 = d2;
    std::vector<double> records(static_cast<size_t>(kChainCapacity) * kChainDoubles, 0.0);
    // The capacity is passed to the routine by address along with the buffer. It has to stay equal
    // to the number of records allocated above, which is 1000 records or 15000 doubles.
    int count = 0, capacity = kChainCapacity, code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, C3(k1), C3(k2), &v1, &v2, records.data(), &count,
                 &capacity))
        return kException;
    if (code != 0) return code;
    // The capacity was passed in, yet the count is still capped so that the loop stays inside the
    // buffer. A count of 1200 would give 1000 pairs, and a negative count none.
    const int n = count < kChainCapacity ? count : kChainCapacity;
    for (int i = 0; i < n; ++i) {
        const double* v = records.data() + kChainDoubles * i;
        // Both arrays are appended to and never cleared, unlike in appendSolutions, so results of
        // repeated calls add up. One spiral and one arc are added per record: if the arrays start
        // at equal length, equal indexes belong to the same solution. The new objects pass to the
        // caller, who has to free them.
        spirals.append(new TqGeSpiral(ZcGePoint2d(v[3], v[4]), ZcGeVector2d(v[5], v[6]), v[0], v[1],
                                      v[2], 0.0));
        auto* arc = new ZcGeCircArc2d();
        // With a radius of 0 the default arc is appended all the same, so that the two arrays stay
        // in step.
        if (v[13] != 0)
            TqGeFillet::setCurve(*arc, ZcGePoint2d(v[7], v[8]), ZcGePoint2d(v[9], v[10]), v[14],
                                 v[13]);
        arcs.append(arc);
    }
    return 0;
}

}  // namespace

// Generates seven members per use, with P pasted in after math_fillet_. The members take c1 as
// non-const, but the helpers bind it as const, so it is not changed. R4 to R7 all pass through
// extTwo, so a mix-up among them would compile and bind a member to the wrong routine.
#define TQ_DEFINE_EXT(P, R4, R5, R6, R7, R8, R80, R81)                                             \
    int TqGeFillet::math_fillet_##P##_clothoid_clothoid_length(                                    \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double d1, double d2, int flag,                \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return extTwo(tqNativeRoutines().R4, c1, c2, d1, d2, flag, first, second);                 \
    }                                                                                              \
    int TqGeFillet::math_fillet_##P##_clothoid_in_length_radius_clothoid(                          \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double inLength, double radius, int flag,      \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return extTwo(tqNativeRoutines().R5, c1, c2, inLength, radius, flag, first, second);       \
    }                                                                                              \
    int TqGeFillet::math_fillet_##P##_clothoid_out_length_radius_clothoid(                         \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double outLength, double radius, int flag,     \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return extTwo(tqNativeRoutines().R6, c1, c2, outLength, radius, flag, first, second);      \
    }                                                                                              \
    int TqGeFillet::math_fillet_##P##_clothoid_ratio_radius_clothoid(                              \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double ratio, double radius, int flag,         \
        TqGeSpiral& first, TqGeSpiral& second) {                                                   \
        return extTwo(tqNativeRoutines().R7, c1, c2, ratio, radius, flag, first, second);          \
    }                                                                                              \
    int TqGeFillet::math_fillet_##P##_clothoid_curve_clothoid_length_radius(                       \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double d1, double d2, double d3, int flag,     \
        TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second) {                               \
        return extCurve(tqNativeRoutines().R8, c1, c2, d1, d2, d3, flag, first, arc, second);      \
    }                                                                                              \
    int TqGeFillet::math_fillet_##P##_clothoid_curve_length_radius(                                \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double length, double radius, int flag,        \
        TqGeSpiral& spiral, ZcGeCircArc2d& arc, ZcGeVector2d& v) {                                 \
        return extClothoidCurve(tqNativeRoutines().R80, c1, c2, length, radius, flag, spiral, arc, \
                                v);                                                                \
    }                                                                                              \
    int TqGeFillet::math_fillet_##P##_curve_clothoid_length_radius(                                \
        ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double length, double radius, int flag,        \
        ZcGeCircArc2d& arc, TqGeSpiral& spiral) {                                                  \
        return extCurveClothoid(tqNativeRoutines().R81, c1, c2, length, radius, flag, arc,         \
                                spiral);                                                           \
    }

// The three uses give 21 members. They share the helpers and differ only in the routines listed:
// JCL_A for CC_ext, JCS_A for fix_CC_ext and JCL_E for CC_int. A change to a helper such as extTwo
// therefore affects all three families.
TQ_DEFINE_EXT(CC_ext, TQ_JCL_A4, TQ_JCL_A5, TQ_JCL_A6, TQ_JCL_A7, TQ_JCL_A8, TQ_JCL_A80, TQ_JCL_A81)
TQ_DEFINE_EXT(fix_CC_ext, TQ_JCS_A4, TQ_JCS_A5, TQ_JCS_A6, TQ_JCS_A7, TQ_JCS_A8, TQ_JCS_A80,
              TQ_JCS_A81)
TQ_DEFINE_EXT(CC_int, TQ_JCL_E4, TQ_JCL_E5, TQ_JCL_E6, TQ_JCL_E7, TQ_JCL_E8, TQ_JCL_E80, TQ_JCL_E81)

int TqGeFillet::math_fillet_CC_clothoid_length_curve(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                     double d1, double d2, ZcArray<void*>& spirals,
                                                     ZcArray<void*>& arcs) {
    // The results are spread over two parallel arrays here, whereas the tangent-circle list
    // members put everything into one mixed array. After an error both arrays are as the caller
    // left them.
    return lengthCurve(tqNativeRoutines().TQ_JCL_A83, c1, c2, d1, d2, spirals, arcs);
}
int TqGeFillet::math_fillet_fix_CC_clothoid_length_curve(ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                         double d1, double d2,
                                                         ZcArray<void*>& spirals,
                                                         ZcArray<void*>& arcs) {
    // TQ_JCS_A83 is passed through a parameter typed after TQ_JCL_A83, so it must take the same
    // arguments, including the capacity, and write the same 15-double records.
    return lengthCurve(tqNativeRoutines().TQ_JCS_A83, c1, c2, d1, d2, spirals, arcs);
}
