// TqGeFillet: the fillet services. Each member hands numbers taken from
// circles, segments and points to one routine and writes the routine's
// numbers back whatever its result; only an exception skips the write-back.
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "internal/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "internal/tqnativeroutines.h"

using namespace tqmath::fillet;

namespace {

// Expands to three separate arguments, so TQ_S_C(k1) becomes &k1.x, &k1.y, &k1.r. The routines
// take every number by address, so the argument must be a named variable with these fields, and a
// temporary will not do. The text is pasted without parentheses, so pass a plain name.
#define TQ_S_C(c) &c.x, &c.y, &c.r
#define TQ_S_P(p) &p.x, &p.y

// Output slots, zeroed before the call, copied to the references after it.
template <int N>
struct Slots {
    // The empty braces set all N values to zero, so a slot the routine never writes reaches the
    // caller as 0 rather than as stack garbage.
    double s[N] = {};
    // Gives the address of a slot and not its value, which lets s[0] stand directly in a routine's
    // argument list. Code that wants the number itself reads s.s[0]. The index is not checked
    // against N.
    double* operator[](int i) { return &s[i]; }
    // Pairs by position: the first pointer in the list receives slot 0, the next slot 1, and so
    // on. The list may hold at most N pointers, because nothing stops the loop from reading past
    // the array. Callers run this only after guarded has succeeded, and that is what leaves their
    // outputs untouched on an exception.
    void copyTo(std::initializer_list<double*> outs) const {
        int i = 0;
        for (double* o : outs) *o = s[i++];
    }
};

// The two circle-circle members with two outputs.
using ServiceCircleRadiusRoutine = decltype(&TQ_JCL_AF01);
// The A and E radius members share this body and differ in the routine they pass. Its type is
// taken from TQ_JCL_AF01, so another routine fits only if its signature is identical.
int circleRadius(Site site, ServiceCircleRadiusRoutine routine, const ZcGeCircArc2d& c1,
                 const ZcGeCircArc2d& c2, double& o1, double& o2) {
    // The routine needs addresses of plain doubles, so centre and radius are first laid out in
    // locals. It therefore works on these and not on the caller's circles.
    CircleXYR k1(c1), k2(c2);
    Slots<2> s;
    int code = 0;
    if (!guarded(site, code, routine, TQ_S_C(k1), TQ_S_C(k2), s[0], s[1])) return kException;
    s.copyTo({&o1, &o2});
    return code;
}

// Three numbers in, two out.
using ThreeTwoRoutine = decltype(&TQ_JCL_AF02);
// Serves the distances members of the A, E, S and U cases. The inputs arrive by value, so the
// addresses handed on are those of this function's own copies and the routine cannot alter the
// caller's numbers.
int threeTwo(Site site, ThreeTwoRoutine routine, double a, double b, double c, double& o1,
             double& o2) {
    Slots<2> s;
    int code = 0;
    if (!guarded(site, code, routine, &a, &b, &c, s[0], s[1])) return kException;
    s.copyTo({&o1, &o2});
    return code;
}

using LengthsRoutine = decltype(&TQ_JCL_AF03);
// Here v follows both circles, whereas serviceTangent puts it between them. The order of the
// addresses is the routine's calling convention: the arguments are nearly all double pointers, so
// the compiler would not notice two of them swapped.
int lengths(Site site, LengthsRoutine routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
            double v, double& o1, double& o2, double& o3, double& o4, double& o5, double& o6) {
    CircleXYR k1(c1), k2(c2);
    Slots<6> s;
    int code = 0;
    if (!guarded(site, code, routine, TQ_S_C(k1), TQ_S_C(k2), &v, s[0], s[1], s[2], s[3], s[4],
                 s[5]))
        return kException;
    s.copyTo({&o1, &o2, &o3, &o4, &o5, &o6});
    return code;
}

// The 77-value table of the lengths-by-radius members (11 rows of 7).
constexpr int kTableValues = 77;

// Adds to the end and does not empty the array first, unlike the point arrays in all(). An array
// that already holds 77 values comes back with 154, so a caller wanting just the new table must
// pass an empty one. A null pointer means the caller does not want the table.
void appendTable(const std::vector<double>& table, ZcArray<double>* out) {
    if (!out) return;
    for (double v : table) out->append(v);
}

using ByLengthRoutine = decltype(&TQ_JCL_AF05);
// Four members come through here, the length1 and length2 variants of the A and E cases. They
// receive i1 to i3 by reference, but this function takes them by value, so the caller's variables
// keep their numbers.
int byLength(Site site, ByLengthRoutine routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
             double i1, double i2, double i3, double& o1, double& o2) {
    CircleXYR k1(c1), k2(c2);
    Slots<2> s;
    int code = 0;
    if (!guarded(site, code, routine, TQ_S_C(k1), TQ_S_C(k2), &i1, &i2, &i3, s[0], s[1]))
        return kException;
    s.copyTo({&o1, &o2});
    return code;
}

using AllRoutine = decltype(&TQ_JCL_SF0);
// Common body of the S and U members. Besides six numbers it returns two pairs of points, and
// either array may be null if the caller has no use for that pair.
int all(Site site, AllRoutine routine, const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double v,
        int k, double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
        ZcArray<ZcGePoint2d>* p, ZcArray<ZcGePoint2d>* q) {
    CircleXYR k1(c1), k2(c2);
    // The routine is given 1 or 2 and never the caller's own k: any nonzero k becomes 1 and zero
    // becomes 2. For example, k = 5 and k = -1 both give 1. It needs a variable because its
    // address is passed.
    int kind = k != 0 ? 1 : 2;
    XY p1, p2, q1, q2;
    Slots<6> s;
    int code = 0;
    // The six numbers are not contiguous in the argument list. Slots 0 and 1 sit between the p
    // points and the q points, and slots 2 to 5 follow the q points. They still reach o1 to o6 in
    // plain order through copyTo.
    if (!guarded(site, code, routine, TQ_S_C(k1), TQ_S_C(k2), &v, &kind, TQ_S_P(p1), TQ_S_P(p2),
                 s[0], s[1], TQ_S_P(q1), TQ_S_P(q2), s[2], s[3], s[4], s[5]))
        return kException;
    if (p) {
        // Emptying first means the array ends with exactly two points, whatever it held before.
        // This happens after the call, so an exception leaves the old contents in place. The
        // returned code is not consulted, so the points are stored for any code.
        p->setLogicalLength(0);
        p->append(p1.point());
        p->append(p2.point());
    }
    if (q) {
        q->setLogicalLength(0);
        q->append(q1.point());
        q->append(q2.point());
    }
    s.copyTo({&o1, &o2, &o3, &o4, &o5, &o6});
    return code;
}

using DistanceByCentresRoutine = decltype(&TQ_JCL_SF1);
// The inputs are copies, but x is the caller's own variable with no slot in between. After
// kException it may hold its earlier number or one the routine had already stored, so it should
// not be read then.
int distanceByCentres(Site site, DistanceByCentresRoutine routine, double a, double b, double c,
                      double d, double e, double& x) {
    int code = 0;
    // x goes to the routine directly and is not cleared first.
    if (!guarded(site, code, routine, &a, &b, &c, &d, &e, &x)) return kException;
    return code;
}

using ServiceTangentRoutine = decltype(&TQ_JCL_SF2);
// t1 and t2 are both input and output: their values on entry go to the routine, and what it leaves
// there comes back. o1 and o2 are pure outputs. The caller must therefore set t1 and t2 before the
// call.
int serviceTangent(Site site, ServiceTangentRoutine routine, const ZcGeCircArc2d& c1,
                   const ZcGeCircArc2d& c2, double v, double& t1, double& t2, double& o1,
                   double& o2) {
    CircleXYR k1(c1), k2(c2);
    // Working copies keep the in-out pair intact if the routine throws. The new values are
    // assigned to t1 and t2 only after guarded has succeeded.
    double u1 = t1, u2 = t2;
    Slots<2> s;
    int code = 0;
    // v stands between the two circles here, not after them as in lengths and all.
    if (!guarded(site, code, routine, TQ_S_C(k1), &v, TQ_S_C(k2), &u1, &u2, s[0], s[1]))
        return kException;
    s.copyTo({&o1, &o2});
    t1 = u1;
    t2 = u2;
    return code;
}

using NineRoutine = decltype(&TQ_JCL_SSF2);
// The nine slots map one to one onto o1 to o9. The ss and uu members share this body, each with
// its own routine.
int nine(Site site, NineRoutine routine, double a, double b, double c, double& o1, double& o2,
         double& o3, double& o4, double& o5, double& o6, double& o7, double& o8, double& o9) {
    Slots<9> s;
    int code = 0;
    if (!guarded(site, code, routine, &a, &b, &c, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                 s[8]))
        return kException;
    s.copyTo({&o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8, &o9});
    return code;
}

// Two numbers in, two answers written by the routine into the caller's own
// variables (cleared first).
using TwoDirectRoutine = decltype(&TQ_JCL_F21);
// With no slots in between, the caller's earlier x and y are lost even when the call ends in
// kException. They then hold zero or whatever the routine had stored by that point.
int twoDirect(Site site, TwoDirectRoutine routine, double a, double b, double& x, double& y) {
    x = 0;
    y = 0;
    int code = 0;
    if (!guarded(site, code, routine, &a, &b, &x, &y)) return kException;
    return code;
}

using ClotoidStartRoutine = decltype(&TQ_JCL_A2F);
// Both start point shift members end here. The start point is written by the routine straight into
// the caller's object, while the spiral is changed only after guarded succeeds. After kException
// the spiral is thus as it was, but start may not be.
int clotoidStartPointShift(Site site, ClotoidStartRoutine routine, ZcGePoint2d a, double ra,
                           ZcGePoint2d b, int k, double rb, double shift, ZcGePoint2d& start,
                           TqGeSpiral& spiral) {
    XY pa(a), pb(b);
    // Slot layout as used below: 0 is the start radius, 2 the base length, 3 and 4 the base point,
    // 5 and 6 the start direction. Slot 1 must still be passed so that the later ones keep their
    // places.
    Slots<7> s;
    int code = 0;
    if (!guarded(site, code, routine, TQ_S_P(pa), &ra, TQ_S_P(pb), &k, &rb, &shift, &start.x,
                 &start.y, s[0], s[1], s[2], s[3], s[4], s[5], s[6]))
        return kException;
    // The second slot (the end radius) is not used: the spiral keeps its
    // end radius and offset.
    spiral.setStartRadius(s.s[0]);
    // Reads s.s because the index operator of Slots would give a pointer. The setters run for any
    // code the routine returns, so a caller should look at the code before relying on the spiral.
    spiral.setBaseLength(s.s[2]);
    spiral.setBasePoint(ZcGePoint2d(s.s[3], s.s[4]));
    spiral.setStartDirection(ZcGeVector2d(s.s[5], s.s[6]));
    return code;
}

}  // namespace

// ---- A and E cases ----------------------------------------------------------

int TqGeFillet::math_service_CC_A_radius(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double& o1, double& o2) {
    // The member's own work is to choose the routine from the table; the call and the write-back
    // are in the helper. The E member below does the same with its own routine, so a change in
    // circleRadius affects both.
    return circleRadius(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_AF01, c1, c2, o1, o2);
}
int TqGeFillet::math_service_CC_E_radius(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                         double& o1, double& o2) {
    return circleRadius(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_EF01, c1, c2, o1, o2);
}
int TqGeFillet::math_service_CC_A_distances(double a, double b, double c, double& o1, double& o2) {
    return threeTwo(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_AF02, a, b, c, o1, o2);
}
int TqGeFillet::math_service_CC_E_distances(double a, double b, double c, double& o1, double& o2) {
    return threeTwo(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_EF02, a, b, c, o1, o2);
}
int TqGeFillet::math_service_CC_A_lengths(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                          double v, double& o1, double& o2, double& o3, double& o4,
                                          double& o5, double& o6) {
    return lengths(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_AF03, c1, c2, v, o1, o2, o3, o4, o5,
                   o6);
}
int TqGeFillet::math_service_CC_E_lengths(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                          double v, double& o1, double& o2, double& o3, double& o4,
                                          double& o5, double& o6) {
    return lengths(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_EF03, c1, c2, v, o1, o2, o3, o4, o5,
                   o6);
}

// i1 and i2 are inputs only, despite being references. The four answers are replaced on success,
// while the table values are added behind whatever the array already holds.
int TqGeFillet::math_service_CC_A_lengths_by_rad(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                 double& i1, double& i2, double& o1, double& o2,
                                                 double& o3, double& o4, ZcArray<double>* table) {
    CircleXYR k1(c1), k2(c2);
    double in1 = i1, in2 = i2;
    // The routine receives only a bare pointer, with no length, so the buffer must be as large as
    // the table it fills. Lowering kTableValues without changing the routine would let it write
    // past the end.
    std::vector<double> values(kTableValues, 0.0);
    Slots<4> s;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_AF04, TQ_S_C(k1), TQ_S_C(k2), &in1,
                 &in2, values.data(), s[0], s[1], s[2], s[3]))
        return kException;
    s.copyTo({&o1, &o2, &o3, &o4});
    appendTable(values, table);
    return code;
}

// Differs from the A member in two extra inputs, i3 and i4, which is why it has its own body
// instead of sharing one.
int TqGeFillet::math_service_CC_E_lengths_by_rad(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                                 double& i1, double& i2, double& o1, double& o2,
                                                 double& o3, double& o4, double& i3, double& i4,
                                                 ZcArray<double>* table) {
    CircleXYR k1(c1), k2(c2);
    double in1 = i1, in2 = i2, in3 = i3, in4 = i4;
    std::vector<double> values(kTableValues, 0.0);
    Slots<4> s;
    int code = 0;
    // in3 and in4 come last, behind the table and the four answers, although i1 and i2 stand right
    // after the circles. Keep this order when editing the call.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_EF04, TQ_S_C(k1), TQ_S_C(k2), &in1,
                 &in2, values.data(), s[0], s[1], s[2], s[3], &in3, &in4))
        return kException;
    s.copyTo({&o1, &o2, &o3, &o4});
    appendTable(values, table);
    return code;
}

int TqGeFillet::math_service_CC_A_lengths_by_length1(const ZcGeCircArc2d& c1,
                                                     const ZcGeCircArc2d& c2, double& i1,
                                                     double& i2, double& i3, double& o1,
                                                     double& o2) {
    return byLength(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_AF05, c1, c2, i1, i2, i3, o1, o2);
}
int TqGeFillet::math_service_CC_A_lengths_by_length2(const ZcGeCircArc2d& c1,
                                                     const ZcGeCircArc2d& c2, double& i1,
                                                     double& i2, double& i3, double& o1,
                                                     double& o2) {
    return byLength(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_AF06, c1, c2, i1, i2, i3, o1, o2);
}
int TqGeFillet::math_service_CC_E_lengths_by_length1(const ZcGeCircArc2d& c1,
                                                     const ZcGeCircArc2d& c2, double& i1,
                                                     double& i2, double& i3, double& o1,
                                                     double& o2) {
    return byLength(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_EF05, c1, c2, i1, i2, i3, o1, o2);
}
int TqGeFillet::math_service_CC_E_lengths_by_length2(const ZcGeCircArc2d& c1,
                                                     const ZcGeCircArc2d& c2, double& i1,
                                                     double& i2, double& i3, double& o1,
                                                     double& o2) {
    return byLength(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_EF06, c1, c2, i1, i2, i3, o1, o2);
}

// ---- S and U cases ----------------------------------------------------------

int TqGeFillet::math_service_CC_S_all(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double& v,
                                      int k, double& o1, double& o2, double& o3, double& o4,
                                      double& o5, double& o6, ZcArray<ZcGePoint2d>* p,
                                      ZcArray<ZcGePoint2d>* q) {
    // v is a reference in the member but is passed on by value, so the caller's variable does not
    // change. The U member differs only in the routine.
    return all(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_SF0, c1, c2, v, k, o1, o2, o3, o4, o5, o6,
               p, q);
}
int TqGeFillet::math_service_CC_U_all(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2, double& v,
                                      int k, double& o1, double& o2, double& o3, double& o4,
                                      double& o5, double& o6, ZcArray<ZcGePoint2d>* p,
                                      ZcArray<ZcGePoint2d>* q) {
    return all(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_UF0, c1, c2, v, k, o1, o2, o3, o4, o5, o6,
               p, q);
}
int TqGeFillet::math_service_CC_S_getdistancebycenters(double a, double b, double c, double d,
                                                       double e, double& x) {
    return distanceByCentres(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_SF1, a, b, c, d, e, x);
}
int TqGeFillet::math_service_CC_U_getdistancebycenters(double a, double b, double c, double d,
                                                       double e, double& x) {
    return distanceByCentres(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_UF1, a, b, c, d, e, x);
}
int TqGeFillet::math_service_CC_S_tangent(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                          double& v, double& t1, double& t2, double& o1,
                                          double& o2) {
    return serviceTangent(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_SF2, c1, c2, v, t1, t2, o1, o2);
}
int TqGeFillet::math_service_CC_U_tangent(const ZcGeCircArc2d& c1, const ZcGeCircArc2d& c2,
                                          double& v, double& t1, double& t2, double& o1,
                                          double& o2) {
    return serviceTangent(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_UF2, c1, c2, v, t1, t2, o1, o2);
}
int TqGeFillet::math_service_CC_S_distances(double a, double b, double c, double& o1, double& o2) {
    // The S and U distances take three numbers and give two, the same shape as the A and E ones,
    // so they reuse threeTwo and not a helper of their own.
    return threeTwo(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_SF3, a, b, c, o1, o2);
}
int TqGeFillet::math_service_CC_U_distances(double a, double b, double c, double& o1, double& o2) {
    return threeTwo(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_UF3, a, b, c, o1, o2);
}
int TqGeFillet::math_service_CC_ss_by_rad(double a, double b, double c, double& o1, double& o2,
                                          double& o3, double& o4, double& o5, double& o6,
                                          double& o7, double& o8, double& o9) {
    return nine(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_SSF2, a, b, c, o1, o2, o3, o4, o5, o6, o7,
                o8, o9);
}
int TqGeFillet::math_service_CC_uu_by_rad(double a, double b, double c, double& o1, double& o2,
                                          double& o3, double& o4, double& o5, double& o6,
                                          double& o7, double& o8, double& o9) {
    return nine(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_UUF2, a, b, c, o1, o2, o3, o4, o5, o6, o7,
                o8, o9);
}

// ---- further circle-circle services --------------------------------------------

namespace {
// The answer buffer of the spiral-arc-spiral radius service: up to three
// solutions of two values each, with room to spare.
constexpr int kRadiusAnswerValues = 20;
}  // namespace

// The routine's return value doubles as the number of solutions. Each solution is a pair, split so
// that a[i] and b[i] belong together. An exception returns before the arrays are cleared, so they
// then keep their old contents.
int TqGeFillet::math_service_CC_sp_cr_sp_radius(ZcGeCircArc2d& c1, ZcGeCircArc2d& c2,
                                                ZcArray<double>& a, ZcArray<double>& b) {
    CircleXYR k1(c1), k2(c2);
    std::vector<double> answer(kRadiusAnswerValues, 0.0);
    int n = 0;
    if (!guarded(TQ_FILLET_SITE, n, tqNativeRoutines().TQ_JCL_F18, TQ_S_C(k1), TQ_S_C(k2),
                 answer.data()))
        return kException;
    a.setLogicalLength(0);
    b.setLogicalLength(0);
    // Values outside 1 to 3 are not treated as a count: both arrays stay empty and n is returned
    // unchanged for the caller to interpret. The upper limit also bounds the reads, since n = 3
    // uses answer[0] to answer[5] of the 20.
    if (n >= 1 && n <= 3)
        for (int i = 0; i < n; ++i) {
            // Pairs lie one after another in the buffer. With n = 2, a receives answer[0] and
            // answer[2], and b receives answer[1] and answer[3].
            a.append(answer[2 * i]);
            b.append(answer[2 * i + 1]);
        }
    return n;
}

int TqGeFillet::math_service_CC_permiss_ring(double a, double b, double& x, double& y) {
    return twoDirect(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_F21, a, b, x, y);
}
int TqGeFillet::math_service_CC_lengths(double a, double b, double& x, double& y) {
    return twoDirect(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_F22, a, b, x, y);
}

// ---- tangent-circle and tangent-tangent services ---------------------------------

int TqGeFillet::math_service_TC_sp_cr_sp_radius(ZcGeLineSeg2d segment, ZcGeCircArc2d circle,
                                                double& x, double& y) {
    // The segment enters the calculation only through its two end points, start before end.
    // Exchanging them would change what the routine receives.
    XY g1(segment.startPoint()), g2(segment.endPoint());
    CircleXYR k(circle);
    // Cleared before the call because the routine writes directly into x and y. The caller's
    // earlier values are gone even if the result is kException.
    x = 0;
    y = 0;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_F27, TQ_S_P(g1), TQ_S_P(g2),
                 TQ_S_C(k), &x, &y))
        return kException;
    return code;
}

// The overload is picked by the number of outputs, and the two call different routines. Adding or
// dropping z and w at a call site therefore changes the calculation and not just how much of it is
// returned.
int TqGeFillet::math_service_TC_sp_cr_sp_radius(ZcGeLineSeg2d segment, ZcGeCircArc2d circle,
                                                double& x, double& y, double& z, double& w) {
    XY g1(segment.startPoint()), g2(segment.endPoint());
    CircleXYR k(circle);
    x = y = z = w = 0;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_F31, TQ_S_P(g1), TQ_S_P(g2),
                 TQ_S_C(k), &x, &y, &z, &w))
        return kException;
    return code;
}

int TqGeFillet::math_service_TC_sp_length(const ZcGeCircArc2d& circle, double& o1, double& o2,
                                          double v) {
    // Only the radius is used, so the circle's position has no effect on the answer. The local
    // exists because the routine needs an address.
    double radius = circle.radius();
    Slots<2> s;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_F40, &radius, &v, s[0], s[1]))
        return kException;
    s.copyTo({&o1, &o2});
    return code;
}

// Unlike math_service_TC_by_len1 below, both inputs come first here and the four slots follow
// without a break.
int TqGeFillet::math_service_TC_by_rad(double a, double b, double& o1, double& o2, double& o3,
                                       double& o4) {
    Slots<4> s;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_FRA1, &a, &b, s[0], s[1], s[2],
                 s[3]))
        return kException;
    s.copyTo({&o1, &o2, &o3, &o4});
    return code;
}

// Takes and returns the same number of values as math_service_TC_by_rad, but the routines order
// their arguments differently, so the two calls cannot be merged into one helper by swapping the
// routine.
int TqGeFillet::math_service_TC_by_len1(double a, double b, double& o1, double& o2, double& o3,
                                        double& o4) {
    Slots<4> s;
    int code = 0;
    // b takes the third place, the first answer the second.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_FRA2, &a, s[0], &b, s[1], s[2],
                 s[3]))
        return kException;
    s.copyTo({&o1, &o2, &o3, &o4});
    return code;
}

int TqGeFillet::math_service_TT_sp_cr_sp_length(ZcGePoint2d p1, ZcGePoint2d p2, ZcGePoint2d p3,
                                                double a, double b, double c, double& length) {
    XY q1(p1), q2(p2), q3(p3);
    // The answer goes straight into the caller's variable, so this gives it a defined value in
    // case the routine returns without storing one.
    length = 0;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_F17, TQ_S_P(q1), TQ_S_P(q2),
                 TQ_S_P(q3), &a, &b, &c, &length))
        return kException;
    return code;
}

// Takes four points and one number, and returns six numbers and two pairs of points. Either array
// may be null; one that is given is emptied and refilled with two points once the call has
// succeeded.
int TqGeFillet::math_service_TT_sp_sp_ratio(ZcGePoint2d p1, ZcGePoint2d p2, ZcGePoint2d p3,
                                            ZcGePoint2d p4, double v, double& o1, double& o2,
                                            double& o3, double& o4, double& o5, double& o6,
                                            ZcArray<ZcGePoint2d>* a, ZcArray<ZcGePoint2d>* b) {
    XY q1(p1), q2(p2), q3(p3), q4(p4);
    XY a1, a2, b1, b2;
    // These slots do not match o1 to o6 by number. Slot 0 goes to o2, 1 to o4, 2 to o1, 3 to o3, 4
    // to o6 and 5 to o5, so if the routine stores 7 in slot 2, the caller finds it in o1.
    Slots<6> s;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_FB2, TQ_S_P(q1), TQ_S_P(q2),
                 TQ_S_P(q3), TQ_S_P(q4), &v, s[0], s[1], s[2], s[3], s[4], s[5], TQ_S_P(a1),
                 TQ_S_P(a2), TQ_S_P(b1), TQ_S_P(b2)))
        return kException;
    if (a) {
        a->setLogicalLength(0);
        a->append(a1.point());
        a->append(a2.point());
    }
    if (b) {
        b->setLogicalLength(0);
        b->append(b1.point());
        b->append(b2.point());
    }
    // The routine's slots arrive in a crossed order.
    s.copyTo({&o2, &o4, &o1, &o3, &o6, &o5});
    return code;
}

// ---- clothoid shift ------------------------------------------------------------

int TqGeFillet::math_get_CC_clotoid_length_by_shift(double a, double b, double shift,
                                                    double& length) {
    int code = 0;
    // length is the caller's variable and receives the answer directly, without being cleared,
    // while shift is a local copy. After kException length should not be relied on.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_FA2, &a, &b, &length, &shift))
        return kException;
    return code;
}

int TqGeFillet::math_get_CC_clotoid_shift_by_length(double a, double b, double length,
                                                    double& shift) {
    int code = 0;
    // Same argument order as the inverse member above, length before shift, but with the roles
    // exchanged: here length is the input copy and shift is the caller's variable. Keep the order
    // the same in both calls.
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_FA1, &a, &b, &length, &shift))
        return kException;
    return code;
}

// Here s is the shift distance handed to the helper, not a set of slots as in the other functions.
// k is passed on as it is, without the mapping to 1 or 2 done in all().
int TqGeFillet::math_fillet_CC_clotoid_start_point_shift(ZcGePoint2d a, double ra, ZcGePoint2d b,
                                                         int k, double rb, double s,
                                                         ZcGePoint2d& start, TqGeSpiral& spiral) {
    return clotoidStartPointShift(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_A2F, a, ra, b, k, rb, s,
                                  start, spiral);
}

int TqGeFillet::math_fillet_fix_CC_clotoid_start_point_shift(ZcGePoint2d a, double ra,
                                                             ZcGePoint2d b, int k, double rb,
                                                             double s, ZcGePoint2d& start,
                                                             TqGeSpiral& spiral) {
    // Differs from the member above by a single letter in the routine name, TQ_JCS_A2F against
    // TQ_JCL_A2F. Both must keep the same signature, since the helper's routine type is taken from
    // the latter.
    return clotoidStartPointShift(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_A2F, a, ra, b, k, rb, s,
                                  start, spiral);
}
