// TqGeFillet: the tangent-circle clothoid variants, whose routines read and
// write the caller's points and numbers in place, and the clothoid in a
// triangle.
#include "tqmathematics/tqgefillet.h"
#include "internal/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "internal/tqnativeroutines.h"

using namespace tqmath::fillet;

namespace {

// The order here must match finish, which puts the first pair into p1 and the second into p2.
#define TQ_V_NEW(a) &a.n1x, &a.n1y, &a.n2x, &a.n2y
// Used on the caller's own points, so whatever the routine writes there is visible at once, even
// when the call then fails. It also fits a ZcGeVector2d, which has the same x and y.
#define TQ_V_P(p) &p.x, &p.y

// The locals of a variant: the circle's three slots, the spiral answer and
// the four new tangent points.
struct Variant {
    // Copies of the circle's values, passed by address; the caller's circle is not changed until
    // finish runs with code 0.
    double rad, cx, cy;
    // Purely an output of the routine here, so it is not loaded from the caller's spiral.
    SpiralValues s;
    double n1x = 0, n1y = 0, n2x = 0, n2y = 0;
    // The initialisers follow the declaration order rad, cx, cy. Some routines take the centre
    // first, so each call names the slots one by one.
    explicit Variant(const ZcGeCircArc2d& k)
        : rad(k.radius()), cx(k.center().x), cy(k.center().y) {}

    // After code 0: the new tangent points (when the variant has them), the
    // moved circle (its radius slot is never read back) and the spiral.
    int finish(int code, ZcGeCircArc2d& circle, TqGeSpiral& spiral, ZcGePoint2d* p1 = nullptr,
               ZcGePoint2d* p2 = nullptr) const {
        // A nonzero code leaves circle and spiral as they were. Points and numbers passed in place
        // may already have been changed by the routine.
        if (code != 0) return code;
        // Testing p1 stands for both pointers, so pass both or neither.
        if (p1) {
            // The routine received p1 and p2 as well as these separate slots, so the new points
            // replace the old ones only after the call.
            p1->set(n1x, n1y);
            p2->set(n2x, n2y);
        }
        circle.setCenter(ZcGePoint2d(cx, cy));
        s.copyTo(spiral);
        return 0;
    }
};

}  // namespace

// This routine has no slots for new tangent points, so finish gets no pointers, and p1 and p2
// change only if the routine writes them in place.
int TqGeFillet::math_fillet_TC_R2_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           ZcGePoint2d& q, double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R2, TQ_V_P(p1), TQ_V_P(p2),
                 TQ_V_P(q), &a.rad, &a.cx, &a.cy, TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s)))
        return kException;
    return a.finish(code, circle, spiral);
}

// Takes one number more than R2, placed after q. As v is passed by value, a write through its
// address stays here, whereas d1 and d2 are the caller's.
int TqGeFillet::math_fillet_TC_R3_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           ZcGePoint2d& q, double v, double& d1, double& d2,
                                           ZcGePoint2d& t, TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R3, TQ_V_P(p1), TQ_V_P(p2),
                 TQ_V_P(q), &v, &a.rad, &a.cx, &a.cy, TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s)))
        return kException;
    return a.finish(code, circle, spiral);
}

// Has no q, but ends with the four new tangent slots, which finish copies into p1 and p2.
int TqGeFillet::math_fillet_TC_R5_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R5, TQ_V_P(p1), TQ_V_P(p2), &a.rad,
                 &a.cx, &a.cy, TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s), TQ_V_NEW(a)))
        return kException;
    return a.finish(code, circle, spiral, &p1, &p2);
}

// R5 with v inserted between the points and the circle.
int TqGeFillet::math_fillet_TC_R6_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           double v, double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R6, TQ_V_P(p1), TQ_V_P(p2), &v,
                 &a.rad, &a.cx, &a.cy, TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s), TQ_V_NEW(a)))
        return kException;
    return a.finish(code, circle, spiral, &p1, &p2);
}

// From here to R10 the circle leads the argument list with centre before radius, where R2 to R6
// put the radius first. All slots are addresses of doubles, so a mix-up would still compile.
int TqGeFillet::math_fillet_TC_R7_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           ZcGePoint2d& q, double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R7, &a.cx, &a.cy, &a.rad,
                 TQ_V_P(q), TQ_V_P(p1), TQ_V_P(p2), TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s),
                 TQ_V_NEW(a)))
        return kException;
    return a.finish(code, circle, spiral, &p1, &p2);
}

// R7 without q; otherwise the same order.
int TqGeFillet::math_fillet_TC_R8_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R8, &a.cx, &a.cy, &a.rad,
                 TQ_V_P(p1), TQ_V_P(p2), TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s), TQ_V_NEW(a)))
        return kException;
    return a.finish(code, circle, spiral, &p1, &p2);
}

// R8 with v inserted after the two points.
int TqGeFillet::math_fillet_TC_R9_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                           double v, double& d1, double& d2, ZcGePoint2d& t,
                                           TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R9, &a.cx, &a.cy, &a.rad,
                 TQ_V_P(p1), TQ_V_P(p2), &v, TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s),
                 TQ_V_NEW(a)))
        return kException;
    return a.finish(code, circle, spiral, &p1, &p2);
}

// The caller's d0 sits between the centre and the radius slot, and is read or written in place
// like d1 and d2.
int TqGeFillet::math_fillet_TC_R10_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                            double& d0, double& d1, double& d2, ZcGePoint2d& t,
                                            TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R10, &a.cx, &a.cy, &d0, &a.rad,
                 TQ_V_P(p1), TQ_V_P(p2), TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s), TQ_V_NEW(a)))
        return kException;
    return a.finish(code, circle, spiral, &p1, &p2);
}

// The direction goes between p1 and p2 in the native list, and is the caller's own vector. The
// radius is first again, and there are no new tangent slots.
int TqGeFillet::math_fillet_TC_R11_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2, ZcGeCircArc2d& circle,
                                            double v, ZcGeVector2d& direction, double& d1,
                                            double& d2, ZcGePoint2d& t, TqGeSpiral& spiral) {
    Variant a(circle);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R11, TQ_V_P(p1), TQ_V_P(direction),
                 TQ_V_P(p2), &v, &a.rad, &a.cx, &a.cy, TQ_V_P(t), &d1, &d2, TQ_FILLET_SPIRAL(a.s)))
        return kException;
    return a.finish(code, circle, spiral);
}

// No circle takes part, so this member does without Variant and keeps only the spiral answer.
int TqGeFillet::math_fillet_TC_R12_clothoid(ZcGePoint2d& p1, ZcGePoint2d& p2,
                                            ZcGeVector2d& direction, TqGeSpiral& spiral) {
    SpiralValues s;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_R12, TQ_V_P(p1), TQ_V_P(direction),
                 TQ_V_P(p2), TQ_FILLET_SPIRAL(s)))
        return kException;
    // The spiral is assigned only for code 0; before that it still holds the caller's values.
    if (code != 0) return code;
    s.copyTo(spiral);
    return 0;
}

namespace {

using TriangleRoutine = decltype(&TQ_JCL_A10);

// Shared body for the two triangle members, which differ only in the routine they pass.
int clothoidFromTriangle(Site site, TriangleRoutine routine, const ZcGePoint2d& a1,
                         const ZcGePoint2d& a2, const ZcGePoint2d& a3, TqGeSpiral& spiral) {
    // The corners are const references, so the routine is given addresses of copies, unlike the
    // variants above that expose the caller's points.
    XY c1(a1), c2(a2), c3(a3);
    SpiralValues s;
    int code = 0;
    if (!guarded(site, code, routine, &c1.x, &c1.y, &c2.x, &c2.y, &c3.x, &c3.y,
                 TQ_FILLET_SPIRAL(s)))
        return kException;
    // On failure the caller's spiral is left untouched.
    if (code != 0) return code;
    s.copyTo(spiral);
    return 0;
}

}  // namespace

int TqGeFillet::math_fillet_clothoid_from_triangle(const ZcGePoint2d& a1, const ZcGePoint2d& a2,
                                                   const ZcGePoint2d& a3, TqGeSpiral& spiral) {
    return clothoidFromTriangle(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCL_A10, a1, a2, a3, spiral);
}

// Uses TQ_JCS_A10, which must have the signature of TQ_JCL_A10 to convert to TriangleRoutine.
int TqGeFillet::math_fillet_fix_clothoid_from_triangle(const ZcGePoint2d& a1, const ZcGePoint2d& a2,
                                                       const ZcGePoint2d& a3, TqGeSpiral& spiral) {
    return clothoidFromTriangle(TQ_FILLET_SITE, tqNativeRoutines().TQ_JCS_A10, a1, a2, a3, spiral);
}
