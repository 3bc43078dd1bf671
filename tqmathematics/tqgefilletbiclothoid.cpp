// TqGeFillet: biclothoids and clothoid-arc-clothoid transitions between two
// tangents, and arcs (or a clothoid and an arc) between a tangent and a
// circle. Each member packs its inputs, calls one routine of the numeric
// library through the frame of tqgefilletframe.h and turns the answer into
// spirals and host arcs.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "internal/tqgefilletframe.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "internal/tqnativeroutines.h"

using namespace tqmath::fillet;

namespace {

// The corner as six locals, x then y of P1, P2, P3.
struct CornerSlots {
    // The native routines take their inputs by address, so the corner is copied into doubles that
    // belong to one call. The caller's const points are not exposed to whatever a routine does
    // with its slots.
    XY p1, p2, p3;
    CornerSlots(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c)
        : p1(a), p2(b), p3(c) {}
};

// Expands to six arguments in the order x, y of P1, P2, P3. The parameter is pasted without
// parentheses and repeated six times, so pass a plain member path such as b.corner, not an
// expression with side effects.
#define TQ_CORNER_SLOTS(c) &c.p1.x, &c.p1.y, &c.p2.x, &c.p2.y, &c.p3.x, &c.p3.y

// ---- biclothoids --------------------------------------------------------

// Which codes still carry a usable biclothoid.
enum class Accept { OnlyZero, UpTo1, UpTo3 };

// Turns a routine's code into a yes or no under the member's rule. Code 2, for example, is refused
// under OnlyZero and UpTo1 but passes under UpTo3.
bool accepted(int code, Accept rule) {
    switch (rule) {
        case Accept::OnlyZero:
            return code == 0;
        case Accept::UpTo1:
            return code <= 1;
        case Accept::UpTo3:
            return code <= 3;
    }
    // The three enumerators return inside the switch. A value outside the enum lands here and is
    // refused, so the function has a defined result on every path.
    return false;
}

// The answer slots of a biclothoid routine: the junction X, the unread u
// slots, and the two spiral answers.
struct Biclothoid {
    // The corner goes in through this copy. The remaining fields start at zero, so a slot the
    // routine leaves alone reads as zero rather than as stack contents.
    CornerSlots corner;
    // The routine needs somewhere to put the junction, but finish does not read it: the two
    // spirals alone carry the result to the caller.
    double xx = 0, xy = 0;
    // Sized for the larger case. The symmetric routines receive the first two slots, the
    // unsymmetric ones all four.
    double u[4] = {};
    // Answers in general, but unsymmetricByLengths also writes into them before its call, so they
    // must exist and be initialised before the routine runs.
    SpiralValues s1, s2;

    Biclothoid(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c)
        : corner(a, b, c) {}

    // After the routine returned: the code goes out whatever it is, then the
    // spirals are built when the code is one the member accepts.
    int finish(int code, int* codeOut, Accept rule, TqGeSpiral& first, TqGeSpiral& second) const {
        // Written before the acceptance test, so a caller who gets kFailure can still learn which
        // code the routine gave. A null pointer means the caller does not want it.
        if (codeOut) *codeOut = code;
        // Leaving here keeps first and second as the caller passed them. A refused figure does not
        // overwrite an earlier good one.
        if (!accepted(code, rule)) return kFailure;
        s1.copyTo(first);
        s2.copyTo(second);
        return kSuccess;
    }
};

// These three macros stand for runs of arguments in a routine call, so their place in the list
// matters as much as their content: the junction comes first, then the u slots, then the two
// spirals.
#define TQ_B_ANSWER(b) &b.xx, &b.xy
#define TQ_B_U2(b) &b.u[0], &b.u[1]
// Use this with the unsymmetric routines and TQ_B_U2 with the symmetric ones. The choice has to
// match the routine's parameter count, which the decltype aliases below pin down.
#define TQ_B_U4(b) &b.u[0], &b.u[1], &b.u[2], &b.u[3]

using BRadiusRoutine = decltype(&TQ_JCL_B1);
using BPointRoutine = decltype(&TQ_JCL_B2);
using BLengthRoutine = decltype(&TQ_JCL_B4);
using BPointRatioRoutine = decltype(&TQ_JCL_B5);
using BRadiusRatioRoutine = decltype(&TQ_JCL_B7);
using BLengthsRoutine = decltype(&TQ_JCL_B8);

// Runs one of the two radius routines and lets finish judge the answer. When guarded returns false
// the function leaves before finish, so codeOut and both spirals stay untouched; a caller who
// reads the code after kFailure should have set it beforehand.
int symmetricByRadius(BRadiusRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                      const ZcGePoint2d& p3, double radius, TqGeSpiral& first, TqGeSpiral& second,
                      int* codeOut) {
    Biclothoid b(p1, p2, p3);
    double r = radius;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(b.corner), &r, TQ_B_ANSWER(b),
                 TQ_B_U2(b), TQ_FILLET_SPIRAL(b.s1), TQ_FILLET_SPIRAL(b.s2)))
        return kFailure;
    return b.finish(code, codeOut, Accept::OnlyZero, first, second);
}

// Serves the start-point and the end-point members alike. Which end the point stands for is
// decided solely by the routine passed in; the slots are packed the same way in both cases.
int symmetricByPoint(BPointRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                     const ZcGePoint2d& p3, const ZcGePoint2d& point, TqGeSpiral& first,
                     TqGeSpiral& second, int* codeOut) {
    Biclothoid b(p1, p2, p3);
    XY p(point);
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(b.corner), &p.x, &p.y,
                 TQ_B_ANSWER(b), TQ_B_U2(b), TQ_FILLET_SPIRAL(b.s1), TQ_FILLET_SPIRAL(b.s2)))
        return kFailure;
    return b.finish(code, codeOut, Accept::OnlyZero, first, second);
}

// Like symmetricByRadius, but the length is followed by one extra slot before the junction.
int symmetricByLength(BLengthRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                      const ZcGePoint2d& p3, double length, TqGeSpiral& first, TqGeSpiral& second,
                      int* codeOut) {
    Biclothoid b(p1, p2, p3);
    double len = length;
    // The routine's list has a slot between the length and the junction. It goes in as zero and is
    // not read back, but dropping it would shift the arguments that follow.
    double reserved = 0;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(b.corner), &len, &reserved,
                 TQ_B_ANSWER(b), TQ_B_U2(b), TQ_FILLET_SPIRAL(b.s1), TQ_FILLET_SPIRAL(b.s2)))
        return kFailure;
    return b.finish(code, codeOut, Accept::OnlyZero, first, second);
}

// The acceptance rule is a parameter because the members sharing this code differ in it. With a
// code of 2 the start-point members build their spirals, while the end-point members return
// kFailure and still report the 2.
int unsymmetricByPoint(BPointRatioRoutine routine, Accept rule, const ZcGePoint2d& p1,
                       const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& point,
                       double k, TqGeSpiral& first, TqGeSpiral& second, int* codeOut) {
    Biclothoid b(p1, p2, p3);
    XY p(point);
    // The ratio follows the point in the argument list and goes in exactly as the caller gave it;
    // no range is checked here.
    double ratio = k;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(b.corner), &p.x, &p.y, &ratio,
                 TQ_B_ANSWER(b), TQ_B_U4(b), TQ_FILLET_SPIRAL(b.s1), TQ_FILLET_SPIRAL(b.s2)))
        return kFailure;
    return b.finish(code, codeOut, rule, first, second);
}

// Packs the radius first and d straight after it, then uses the four-slot form of the u answers.
// Codes up to 3 count as success, so a caller who needs to tell an exact 0 from a 3 has to look at
// codeOut.
int unsymmetricByRadius(BRadiusRatioRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                        const ZcGePoint2d& p3, double radius, double d, TqGeSpiral& first,
                        TqGeSpiral& second, int* codeOut) {
    Biclothoid b(p1, p2, p3);
    double r = radius, dd = d;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(b.corner), &r, &dd, TQ_B_ANSWER(b),
                 TQ_B_U4(b), TQ_FILLET_SPIRAL(b.s1), TQ_FILLET_SPIRAL(b.s2)))
        return kFailure;
    return b.finish(code, codeOut, Accept::UpTo3, first, second);
}

// Differs from the other biclothoid helpers in that its inputs do not have slots of their own: the
// two lengths travel inside the spiral blocks, and the corner is followed directly by the reserved
// slot.
int unsymmetricByLengths(BLengthsRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                         const ZcGePoint2d& p3, double length1, double length2, TqGeSpiral& first,
                         TqGeSpiral& second, int* codeOut) {
    Biclothoid b(p1, p2, p3);
    double reserved = 0;
    // The lengths go in through the base length slots of the two answers.
    b.s1.v[2] = length1;
    // Both lengths must be in place before the guarded call, since the routine gets the addresses
    // of these same blocks. Swapping the two indices' owners would exchange the clothoids'
    // lengths.
    b.s2.v[2] = length2;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(b.corner), &reserved,
                 TQ_B_ANSWER(b), TQ_B_U4(b), TQ_FILLET_SPIRAL(b.s1), TQ_FILLET_SPIRAL(b.s2)))
        return kFailure;
    return b.finish(code, codeOut, Accept::UpTo3, first, second);
}

// ---- clothoid-arc-clothoid ------------------------------------------------

// The answer slots of a clothoid-arc-clothoid routine.
struct CurveTransition {
    // Works as Biclothoid does, with an arc added between the two spirals. There is no shared
    // finish here, because the three transition helpers differ in how they set the arc and in when
    // they report the code.
    CornerSlots corner;
    // Slots used in both directions. The radius is an input for the length and centre helpers and
    // an answer for the point helper; the centre is an input for the centre helper alone.
    double r = 0, ox = 0, oy = 0;
    // The two ends of the arc as the routine reports them, T1 then T2.
    double t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    // Filler that the routines expect in three separate places: after the arc's ends, after the
    // first spiral and after the second. The values are not read.
    double u[3] = {};
    SpiralValues s1, s2;

    CurveTransition(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c)
        : corner(a, b, c) {}

    // Repacks the loose slots into the form whose build method sets a host arc. The length and
    // point helpers go this way; transitionByCentre reads the slots itself because it alters the
    // caller's arc step by step.
    ArcAnswer arc() const {
        ArcAnswer a;
        a.r = r;
        a.ox = ox;
        a.oy = oy;
        a.t1x = t1x;
        a.t1y = t1y;
        a.t2x = t2x;
        a.t2y = t2y;
        return a;
    }
};

// Codes up to 3 still carry a usable figure.
constexpr int kLastUsableTransitionCode = 3;

// Ends with the first u slot on purpose: in the point routine the radius slot comes right after
// it, and in the other two the spirals do.
#define TQ_D_POINTS(t) &t.t1x, &t.t1y, &t.t2x, &t.t2y, &t.u[0]
#define TQ_D_SPIRALS(t) TQ_FILLET_SPIRAL(t.s1), &t.u[1], TQ_FILLET_SPIRAL(t.s2), &t.u[2]

using DLengthsRoutine = decltype(&TQ_JCL_D1);
using DCentreRoutine = decltype(&TQ_JCL_D2);
using DPointRoutine = decltype(&TQ_JCL_D3);

// Works in a fixed order: run the routine, report the code, build the arc, build the spirals, then
// fit the arc's ends to them. The last step needs the finished arc and both finished spirals.
int transitionByLengths(DLengthsRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                        const ZcGePoint2d& p3, double length1, double radius, double length2,
                        TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second, int* codeOut) {
    CurveTransition t(p1, p2, p3);
    double l1 = length1, l2 = length2;
    // The radius goes in through the answer slot, so the arc is later built from whatever value,
    // sign included, the routine leaves there.
    t.r = radius;
    int code = 0;
    // The routine takes the second length before the radius.
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(t.corner), &l1, &l2, &t.r, &t.ox,
                 &t.oy, TQ_D_POINTS(t), TQ_D_SPIRALS(t)))
        return kFailure;
    // Reported before the test, so a refused code still reaches the caller. The centre and point
    // helpers report it only on success.
    if (codeOut) *codeOut = code;
    if (code > kLastUsableTransitionCode) return kFailure;
    // Has to come before the sampling below, which takes the middle point, the centre and the
    // fallback ends from this arc.
    t.arc().build(arc);
    t.s1.copyTo(first);
    t.s2.copyTo(second);
    // Snap the arc's ends onto the clothoids' ends, keeping its middle.
    ZcGePoint2dArray samples;
    // The first sample serves as the arc's start, the second as its middle and the third as its
    // end. The middle one is what tells the two possible directions apart later on.
    arc.getSamplePoints(3, samples);
    // With any other number of samples the fitting is skipped and the arc stays as built; the
    // function still succeeds.
    if (samples.length() == 3) {
        // A clothoid of zero length gives no end to fit to, so the arc then keeps its own sampled
        // end on that side. The arc starts where the first clothoid stops and ends at the second
        // one's base point.
        if (first.baseLength() > 0) samples[0] = first.evalPoint(1);
        if (second.baseLength() > 0) samples[2] = second.basePoint();
        // The arc from the first sample through the middle one to the third,
        // on the circle already built: a circle through the three points
        // themselves would drift far from it on a short arc at survey
        // coordinates.
        const ZcGePoint2d centre = arc.center();
        // Direction of a point as seen from the centre. It uses the copy of the centre taken
        // above, not the arc itself, which is rewritten a few lines further down.
        auto ccwAngle = [&](const ZcGePoint2d& p) { return (p - centre).angle(); };
        const double a0 = ccwAngle(samples[0]);
        // Angle travelled counter-clockwise from the arc's start to p, brought into the range from
        // 0 to one full turn. With a start at 5.5 and p at 0.5 the difference is -5.0, which
        // becomes about 1.28.
        auto fromStart = [&](const ZcGePoint2d& p) {
            const double a = ccwAngle(p) - a0;
            return a < 0 ? a + 2.0 * std::numbers::pi : a;
        };
        // Going counter-clockwise from the start, the middle is met before the end only if the arc
        // itself runs that way. Start 0.2, middle 1.0, end 1.8 give 0.8 and 1.6, so
        // counter-clockwise; with start and end exchanged they give about 5.48 and 4.68, so
        // clockwise.
        const bool counterClockwise = fromStart(samples[1]) < fromStart(samples[2]);
        // The last argument carries the turning in its sign, as the routines' radii do: negative
        // for counter-clockwise, positive for clockwise. The radius of the built arc is not passed
        // on here.
        TqGeFillet::setCurve(&arc, samples[0], samples[2], centre, counterClockwise ? -1.0 : 1.0);
    }
    return kSuccess;
}

// The arc is input as well as output: its reference vector and direction are read to work out the
// new angles, so it must be a properly set arc on entry. On failure the arc, the spirals and
// codeOut are all left alone.
int transitionByCentre(DCentreRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                       const ZcGePoint2d& p3, double radius, const ZcGePoint2d& center,
                       TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second, int* codeOut) {
    CurveTransition t(p1, p2, p3);
    // Radius and centre enter through the answer slots. The code after the call uses the slots
    // rather than the parameters, so any value the routine changes is the one that counts.
    t.r = radius;
    t.ox = center.x;
    t.oy = center.y;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(t.corner), &t.r, &t.ox, &t.oy,
                 TQ_D_POINTS(t), TQ_D_SPIRALS(t)))
        return kFailure;
    if (code > kLastUsableTransitionCode) return kFailure;
    // The caller's arc is changed in place by three calls: centre, angles,
    // radius. Taken as they come, a signed radius would make a left-turning
    // arc's radius negative, and angles of T1 and T2 measured from the x axis
    // would give the wrong side of the circle for a clockwise figure or an arc
    // that runs clockwise (the three-point arc of radius_length may). So the
    // radius goes in as a magnitude and the angles are measured as the arc
    // measures them (from its reference vector, in its own direction), in the
    // order that makes the arc cover the figure's turn.
    const ZcGePoint2d o(t.ox, t.oy);
    // Read before the arc is altered, because the angles passed to setAngles are relative to this
    // direction.
    const double ref = arc.refVec().angle();
    // Converts a point to the arc's own angle. With a reference angle of 0, a point at 1.2 becomes
    // 1.2 on a counter-clockwise arc and -1.2 on a clockwise one. The result is not wrapped and
    // may be negative.
    auto param = [&](double x, double y) {
        const double a = (ZcGePoint2d(x, y) - o).angle() - ref;
        return arc.isClockWise() ? -a : a;
    };
    // Both angles are worked out before the three setters run, since param asks the arc for its
    // direction.
    const double a1 = param(t.t1x, t.t1y), a2 = param(t.t2x, t.t2y);
    // A positive radius means a clockwise turn, the same sign rule that transitionByLengths uses
    // when it calls setCurve.
    const bool figureClockwise = t.r > 0;
    arc.setCenter(o);
    // An arc covers the stretch from its start angle to its end angle in its own direction. Take a
    // counter-clockwise arc with reference 0 and a clockwise figure from T1 at 2.0 to T2 at 0.5:
    // the order is swapped to 0.5, 2.0, which covers 1.5 radians. Unswapped, it would cover the
    // other 4.78.
    if (figureClockwise == arc.isClockWise())
        arc.setAngles(a1, a2);
    else
        arc.setAngles(a2, a1);
    arc.setRadius(std::fabs(t.r));
    t.s1.copyTo(first);
    t.s2.copyTo(second);
    if (codeOut) *codeOut = code;
    return kSuccess;
}

// Here the radius is purely an answer. Its slot sits behind the arc's ends and the first u slot,
// not in front of the centre as in the other two transitions, so the argument lists cannot be
// interchanged.
int transitionByPoint(DPointRoutine routine, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                      const ZcGePoint2d& p3, const ZcGePoint2d& point, double k1, double k2,
                      double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
                      int* codeOut) {
    CurveTransition t(p1, p2, p3);
    XY p(point);
    double a = k1, b = k2, c = k3;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, routine, TQ_CORNER_SLOTS(t.corner), &p.x, &p.y, &a, &b, &c,
                 &t.ox, &t.oy, TQ_D_POINTS(t), &t.r, TQ_D_SPIRALS(t)))
        return kFailure;
    // Leaves before the arc, the spirals or codeOut are written, so the caller sees no trace of a
    // refused code beyond kFailure.
    if (code > kLastUsableTransitionCode) return kFailure;
    t.arc().build(arc);
    t.s1.copyTo(first);
    t.s2.copyTo(second);
    if (codeOut) *codeOut = code;
    return kSuccess;
}

// ---- tangent-circle arcs ----------------------------------------------------

// The tolerance the tangent-circle routines receive unless a member says otherwise.
constexpr double kTangentCircleTolerance = 1e-10;
// The tolerance of the through-point member.
constexpr double kThroughPointTolerance = 0.001;
// Counted in records, not doubles: with 6 doubles each the buffer holds 6,000 doubles, with 15 it
// holds 15,000.
constexpr int kRecordCapacity = 1000;

// The line and the circle as the routines receive them.
struct LineCircle {
    // The two points fix the line and k holds the circle's centre and radius. They are copies, so
    // the caller's circle is not reachable by the routine.
    XY p1, p2;
    CircleXYR k;
    LineCircle(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGeCircArc2d& circle)
        : p1(a), p2(b), k(circle) {}
};

// Line first, circle second, seven slots in all. This fits the routines that take the two side by
// side; the start-point member writes its slots out by hand because its point goes in between.
#define TQ_LC_SLOTS(l) &l.p1.x, &l.p1.y, &l.p2.x, &l.p2.y, &l.k.x, &l.k.y, &l.k.r

// A buffer of records of `n` doubles, owned for one call. Only the records
// a routine counts are read, and it writes each of them whole: the buffer
// is not filled first (a fillet search asks thousands of times, and filling
// 48,000 bytes cost more than the routine).
class Records {
public:
    // The capacity is widened to size_t before the multiplication. The doubles start out
    // indeterminate, so reading a record beyond the routine's count would be undefined behaviour.
    explicit Records(int doubles)
        : mDoubles(doubles),
          mData(std::make_unique_for_overwrite<double[]>(size_t(kRecordCapacity) * doubles)) {}
    double* data() { return mData.get(); }
    // Points at the first double of record i: with 6 doubles per record, record 3 starts at double
    // 18. The index is not checked; loops bound it with usable.
    const double* record(int i) const { return mData.get() + size_t(i) * mDoubles; }
    // A count beyond the buffer cannot be true; never read past it.
    static int usable(int n) { return n < kRecordCapacity ? n : kRecordCapacity; }

private:
    int mDoubles;
    std::unique_ptr<double[]> mData;
};

// The list members that answer with seven-double records, a count and a
// capacity; a result of exactly 1 means the records are not to be used.
template <class Routine, class... In>
int arcList(Routine routine, Site site, const ZcGePoint2d& p1, const ZcGePoint2d& p2,
            const ZcGeCircArc2d& circle, double tol, ZcArray<void*>& arcs, In*... in) {
    // Shared by the length and through-point members. Their extra inputs are spliced in between
    // the circle and the records, one pointer for a length and two for a point, so their order in
    // the call is the order the routine sees.
    LineCircle l(p1, p2, circle);
    ArcRecords records;
    // The count starts at zero, so a routine that leaves it alone yields no arcs. The capacity
    // goes along by address like the other inputs.
    int count = 0, capacity = ArcRecords::kCapacity;
    int code = 0;
    if (!guarded(site, code, routine, TQ_LC_SLOTS(l), in..., records.data(), &count, &capacity,
                 &tol))
        return kException;
    // Just code 1 discards the records; any other code uses the count. The code is returned as it
    // is, so the caller has to judge it apart from the contents of the list.
    records.appendArcs(code == 1 ? 0 : count, arcs);
    return code;
}

}  // namespace

// ---- Tangent-tangent biclothoids ------------------------------------------------

int TqGeFillet::math_fillet_TT_symmetrical_biclothoid_radius(const ZcGePoint2d& p1,
                                                             const ZcGePoint2d& p2,
                                                             const ZcGePoint2d& p3, double radius,
                                                             TqGeSpiral& first, TqGeSpiral& second,
                                                             int* code) {
    // The public biclothoid members add nothing but the choice of routine and, for the unsymmetric
    // point members, the acceptance rule. A change to packing or failure handling belongs in the
    // helpers above.
    return symmetricByRadius(tqNativeRoutines().TQ_JCL_B1, p1, p2, p3, radius, first, second, code);
}
int TqGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_radius(const ZcGePoint2d& p1,
                                                                 const ZcGePoint2d& p2,
                                                                 const ZcGePoint2d& p3,
                                                                 double radius, TqGeSpiral& first,
                                                                 TqGeSpiral& second, int* code) {
    // The fix variant differs from the plain member in the routine alone. Both must share one
    // signature, since the helper's parameter type is taken from the plain routine.
    return symmetricByRadius(tqNativeRoutines().TQ_JCS_B1, p1, p2, p3, radius, first, second, code);
}
int TqGeFillet::math_fillet_TT_symmetrical_biclothoid_point_start(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& start,
    TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return symmetricByPoint(tqNativeRoutines().TQ_JCL_B2, p1, p2, p3, start, first, second, code);
}
int TqGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_point_start(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& start,
    TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return symmetricByPoint(tqNativeRoutines().TQ_JCS_B2, p1, p2, p3, start, first, second, code);
}
int TqGeFillet::math_fillet_TT_symmetrical_biclothoid_point_end(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
    TqGeSpiral& first, TqGeSpiral& second, int* code) {
    // Goes through the helper typed after the start-point routine, which works because both take
    // the corner, one point and the same answers.
    return symmetricByPoint(tqNativeRoutines().TQ_JCL_B3, p1, p2, p3, end, first, second, code);
}
int TqGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_point_end(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
    TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return symmetricByPoint(tqNativeRoutines().TQ_JCS_B3, p1, p2, p3, end, first, second, code);
}
int TqGeFillet::math_fillet_TT_symmetrical_biclothoid_length(const ZcGePoint2d& p1,
                                                             const ZcGePoint2d& p2,
                                                             const ZcGePoint2d& p3, double length,
                                                             TqGeSpiral& first, TqGeSpiral& second,
                                                             int* code) {
    return symmetricByLength(tqNativeRoutines().TQ_JCL_B4, p1, p2, p3, length, first, second, code);
}
int TqGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_length(const ZcGePoint2d& p1,
                                                                 const ZcGePoint2d& p2,
                                                                 const ZcGePoint2d& p3,
                                                                 double length, TqGeSpiral& first,
                                                                 TqGeSpiral& second, int* code) {
    return symmetricByLength(tqNativeRoutines().TQ_JCS_B4, p1, p2, p3, length, first, second, code);
}
int TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& start,
    double k, TqGeSpiral& first, TqGeSpiral& second, int* code) {
    // Accepts codes up to 3, in contrast to the end-point members further down, which stop at 1.
    return unsymmetricByPoint(tqNativeRoutines().TQ_JCL_B5, Accept::UpTo3, p1, p2, p3, start, k,
                              first, second, code);
}
int TqGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_point_start(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& start,
    double k, TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return unsymmetricByPoint(tqNativeRoutines().TQ_JCS_B5, Accept::UpTo3, p1, p2, p3, start, k,
                              first, second, code);
}
int TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_radius(const ZcGePoint2d& p1,
                                                               const ZcGePoint2d& p2,
                                                               const ZcGePoint2d& p3, double radius,
                                                               double d, TqGeSpiral& first,
                                                               TqGeSpiral& second, int* code) {
    return unsymmetricByRadius(tqNativeRoutines().TQ_JCL_B7, p1, p2, p3, radius, d, first, second,
                               code);
}
int TqGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_radius(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius, double d,
    TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return unsymmetricByRadius(tqNativeRoutines().TQ_JCS_B7, p1, p2, p3, radius, d, first, second,
                               code);
}
int TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
    double length2, TqGeSpiral& first, TqGeSpiral& second, int* code) {
    // The first length ends up in the block of the first spiral and the second in that of the
    // second, so the order of these two arguments decides which clothoid is which.
    return unsymmetricByLengths(tqNativeRoutines().TQ_JCL_B8, p1, p2, p3, length1, length2, first,
                                second, code);
}
int TqGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_length(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
    double length2, TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return unsymmetricByLengths(tqNativeRoutines().TQ_JCS_B8, p1, p2, p3, length1, length2, first,
                                second, code);
}
int TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
    double k, TqGeSpiral& first, TqGeSpiral& second, int* code) {
    // The stricter rule applies here: codes 2 and 3 come out through code, but the spirals are not
    // built.
    return unsymmetricByPoint(tqNativeRoutines().TQ_JCL_B9, Accept::UpTo1, p1, p2, p3, end, k,
                              first, second, code);
}
int TqGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_point_end(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
    double k, TqGeSpiral& first, TqGeSpiral& second, int* code) {
    return unsymmetricByPoint(tqNativeRoutines().TQ_JCS_B9, Accept::UpTo1, p1, p2, p3, end, k,
                              first, second, code);
}

// ---- Tangent-tangent clothoid-arc-clothoid ------------------------------------

int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
    double radius, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    // The member's order is length, radius, length, following the figure from start to end. The
    // helper rearranges it for the routine, so keep this order when forwarding.
    return transitionByLengths(tqNativeRoutines().TQ_JCL_D1, p1, p2, p3, length1, radius, length2,
                               first, arc, second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double length1,
    double radius, double length2, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    // The reverse variant changes the routine and nothing else: first and second are not exchanged
    // on the way in or out.
    return transitionByLengths(tqNativeRoutines().TQ_JCL_D1S, p1, p2, p3, length1, radius, length2,
                               first, arc, second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
    const ZcGePoint2d& center, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    // The arc passed here must already be set, because the helper measures the new angles from its
    // present reference vector and direction.
    return transitionByCentre(tqNativeRoutines().TQ_JCL_D2, p1, p2, p3, radius, center, first, arc,
                              second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center_reverse(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, double radius,
    const ZcGePoint2d& center, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    return transitionByCentre(tqNativeRoutines().TQ_JCL_D2S, p1, p2, p3, radius, center, first, arc,
                              second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& start,
    double k1, double k2, double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    return transitionByPoint(tqNativeRoutines().TQ_JCL_D3, p1, p2, p3, start, k1, k2, k3, first,
                             arc, second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start_reverse(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& start,
    double k1, double k2, double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    return transitionByPoint(tqNativeRoutines().TQ_JCL_D3S, p1, p2, p3, start, k1, k2, k3, first,
                             arc, second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
    double k1, double k2, double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    // The end point takes the slot that the start point has in the members above; the three k
    // values keep their order.
    return transitionByPoint(tqNativeRoutines().TQ_JCL_D4, p1, p2, p3, end, k1, k2, k3, first, arc,
                             second, code);
}
int TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end_reverse(
    const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3, const ZcGePoint2d& end,
    double k1, double k2, double k3, TqGeSpiral& first, ZcGeCircArc2d& arc, TqGeSpiral& second,
    int* code) {
    return transitionByPoint(tqNativeRoutines().TQ_JCL_D4S, p1, p2, p3, end, k1, k2, k3, first, arc,
                             second, code);
}

// ---- Tangent-circle arcs ----------------------------------------------------------

int TqGeFillet::math_fillet_TC_arc_point_start(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                               const ZcGeCircArc2d& circle,
                                               const ZcGePoint2d& start, ZcGeCircArc2d& arc1,
                                               ZcGeCircArc2d& arc2) {
    // The inputs are packed as line, start point, circle. For each of the two candidate arcs the
    // routine answers with end, centre and radius.
    LineCircle l(p1, p2, circle);
    XY s(start), e1, o1, e2, o2;
    double r1 = 0, r2 = 0, tol = kTangentCircleTolerance;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_RC1, &l.p1.x, &l.p1.y, &l.p2.x,
                 &l.p2.y, &s.x, &s.y, &l.k.x, &l.k.y, &l.k.r, &e1.x, &e1.y, &o1.x, &o1.y, &r1,
                 &e2.x, &e2.y, &o2.x, &o2.y, &r2, &tol))
        return kException;
    // Both arcs are set whatever the result; the caller tests it.
    setCurve(arc1, start, e1.point(), o1.point(), r1);
    // Starts at the caller's own point rather than the copy the routine was given, so the arc
    // begins exactly where it was asked to.
    setCurve(arc2, start, e2.point(), o2.point(), r2);
    return code;
}

int TqGeFillet::math_fillet_TC_arc_point_end(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                             const ZcGeCircArc2d& circle, const ZcGePoint2d& end,
                                             ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2) {
    // The mirror case of the start-point member, with another answer order: centre, radius and
    // then the start that was found, once per arc.
    LineCircle l(p1, p2, circle);
    XY e(end), o1, s1, o2, s2;
    double r1 = 0, r2 = 0, tol = kTangentCircleTolerance;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JCL_RC2, TQ_LC_SLOTS(l), &e.x, &e.y,
                 &o1.x, &o1.y, &r1, &s1.x, &s1.y, &o2.x, &o2.y, &r2, &s2.x, &s2.y, &tol))
        return kException;
    // The computed point is now the start and the caller's point the end. Exchanging them while
    // keeping the radius sign would describe a different stretch of the circle.
    setCurve(arc1, s1.point(), end, o1.point(), r1);
    setCurve(arc2, s2.point(), end, o2.point(), r2);
    return code;
}

int TqGeFillet::math_fillet_TC_arc_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGeCircArc2d& circle, double radius,
                                          ZcArray<void*>& arcs) {
    LineCircle l(p1, p2, circle);
    // A record is centre, start and end, x before y. It has no radius, which is why the shared
    // slot r is needed when the arcs are built.
    Records records(6);
    double r = radius, tol = kTangentCircleTolerance;
    // Receives the routine's own result, which is the number of records. At zero or below, the
    // loop does not run and the value goes back to the caller unchanged.
    int n = 0;
    if (!guarded(TQ_FILLET_SITE, n, tqNativeRoutines().TQ_JCL_RC3, TQ_LC_SLOTS(l), &r,
                 records.data(), &tol))
        return kException;
    // Every arc takes its turning from the radius slot as the routine left it.
    for (int i = 0; i < Records::usable(n); ++i) {
        // The record lists the centre first, whereas setCurve wants start, end, centre; hence the
        // index order 2 to 5 and then 0 and 1.
        const double* rec = records.record(i);
        // Allocated for the caller. The list holds bare void pointers and cannot free them, so
        // whoever empties it must cast back to ZcGeCircArc2d before deleting.
        auto* arc = new ZcGeCircArc2d();
        setCurve(*arc, ZcGePoint2d(rec[2], rec[3]), ZcGePoint2d(rec[4], rec[5]),
                 ZcGePoint2d(rec[0], rec[1]), r);
        arcs.append(arc);
    }
    return n;
}

int TqGeFillet::math_fillet_TC_arc_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGeCircArc2d& circle, double length,
                                          ZcArray<void*>& arcs) {
    double len = length;
    // Uses the host's global point tolerance, read at the time of the call, instead of a constant
    // of this member. Changing that setting changes what the routine is given.
    return arcList(tqNativeRoutines().TQ_JCL_RC5, TQ_FILLET_SITE, p1, p2, circle,
                   ZcGeContext::gTol.equalPoint(), arcs, &len);
}

int TqGeFillet::math_fillet_TC_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                     const ZcGeCircArc2d& circle, const ZcGePoint2d& point,
                                     ZcArray<void*>& arcs) {
    // The point is split into two slots, which arcList passes on as two separate inputs.
    XY p(point);
    return arcList(tqNativeRoutines().TQ_JCL_RC4, TQ_FILLET_SITE, p1, p2, circle,
                   kThroughPointTolerance, arcs, &p.x, &p.y);
}

int TqGeFillet::math_fillet_TC_spiral_arc(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGeCircArc2d& circle, double a, double b,
                                          ZcArray<void*>& spirals, ZcArray<void*>& arcs) {
    LineCircle l(p1, p2, circle);
    // One record describes a clothoid and the arc that belongs to it, so a single index serves
    // both lists.
    Records records(15);
    double aa = a, bb = b, tol = kTangentCircleTolerance;
    int count = 0, capacity = kRecordCapacity;
    int code = 0;
    if (!guarded(TQ_FILLET_SITE, code, tqNativeRoutines().TQ_JC_RA41, TQ_LC_SLOTS(l), &aa, &bb,
                 records.data(), &count, &capacity, &tol))
        return kException;
    // Any code but 0 ends the call before either list is touched, unlike arcList, which turns away
    // its records on code 1.
    if (code != 0) return code;
    for (int i = 0; i < Records::usable(count); ++i) {
        // Doubles 0 to 6 belong to the spiral: three numbers, then its point and its direction
        // vector. Doubles 7 to 10 are the arc's start and end, and 13 and 14 complete it; 11 and
        // 12 are not read.
        const double* v = records.record(i);
        // The caller owns this spiral as well as the arc below, and must delete them as their own
        // types.
        spirals.append(new TqGeSpiral(ZcGePoint2d(v[3], v[4]), ZcGeVector2d(v[5], v[6]), v[0], v[1],
                                      v[2], 0.0));
        // The arc by the bulge rule; a radius of exactly 0 leaves the host's
        // default arc, so that the two lists stay in step.
        auto* arc = new ZcGeCircArc2d();
        if (v[13] != 0)
            setCurve(*arc, ZcGePoint2d(v[7], v[8]), ZcGePoint2d(v[9], v[10]), v[14], v[13]);
        // Appended even when the radius was 0. If both lists had the same length on entry, the
        // spiral and the arc at one index still belong together.
        arcs.append(arc);
    }
    // Success does not promise a result: with a count of zero the lists are unchanged and the
    // value is still 0, so look at their length.
    return 0;
}
