#pragma once
// Routines of the numeric library for the second set of plan constructions:
// tangent-circle clothoid variants and the clothoid from a triangle, the
// number-in/number-out clothoid services, arcs between a tangent or circle
// and a spiral, spiral-arc-spiral transitions and common tangents.
//
// Conventions of this family (besides the library's, see tqmathematicsnative.h):
// - Radii are magnitudes unless stated; a signed radius is positive when the
//   curve turns clockwise (to the right) along its direction of travel.
// - A spiral is handed over as its seven numbers (start radius signed,
//   end radius magnitude, base length, base point x, y, start direction x, y);
//   an answer spiral is written the same way.
// - Results: 0 success; TQ_CONSTR_NO_SOLUTION when the configuration has no
//   answer (nothing is written then); TQ_CONSTR_BAD_ARGUMENT for inputs that
//   are not finite or out of range.
//
// Clothoid elements used by the services. A clothoid leaving a straight
// (the tangent) with length L and reaching radius R: end deflection
// tau = L / (2R); end point (X, Y) from the start, in the frame of the
// tangent; shift p = Y + R cos(tau) - R (how far the circle lies off the
// tangent beyond R); centre abscissa Xm = X - R sin(tau) (where the circle's
// centre projects on the tangent, measured from the clothoid's start).
// Between two circles of the same turning, radii R1 > R2 (an egg-shaped
// transition), the clothoid runs from curvature 1/R1 to 1/R2 over its length
// L; its shift is the gap between the circles, R1 - R2 - |O1 O2|.
#include "tqmathematicsnative/tqnativesurface.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TQ_CONSTR_OK = 0,
    TQ_CONSTR_NO_SOLUTION = 1,
    TQ_CONSTR_BAD_ARGUMENT = 2,
    TQ_CONSTR_CAPACITY = 3,
    TQ_CONSTR_INTERNAL = 9
};

// Record sizes fixed by the callers.
enum {
    TQ_CONSTR_ARC_RECORDS = 1000,    // seven-double arc records of CA1-CA4
    TQ_CONSTR_TANGENT_RECORDS = 10,  // four-double tangent records of RR2-RR4
    TQ_CONSTR_SAS_SOLUTION_T = 21,   // doubles of a CA5 solution
    TQ_CONSTR_SAS_SOLUTION_C = 23    // doubles of a CA6 solution
};

#define TQ_C_SP7 \
    double *sr0, double *sr1, double *slen, double *sbx, double *sby, double *sdx, double *sdy
#define TQ_C_OUT7 double *o0, double *o1, double *o2, double *o3, double *o4, double *o5, double *o6

// ---- tangent-circle clothoid variants -------------------------------------
// Tangent: the line from P1 through P2 (direction of travel P1 -> P2).
// Circle: centre (cx, cy), radius rad (a magnitude). The answer clothoid
// leaves the tangent (infinite start radius) and ends on the circle with
// the circle's curvature, turning towards the side of the tangent on which
// the circle's centre lies.
//
// R5 (and R8, the same with the circle first): the clothoid of length d1
// (in). The circle keeps its distance along the tangent (its centre's
// projection) and is moved across the tangent, keeping its side, so that
// the clothoid fits: the centre slots receive the moved centre, d2 the
// shift p of the moved circle, T the clothoid's end (its touch point on the
// circle), new P1 the clothoid's start on the tangent and new P2 the
// projection of the moved centre on the tangent.
// R6 (and R9): the same with v the shift p (in) instead of the length; d1
// receives the length, d2 the shift.
// R10: the same with d0 the length (in); d1 receives the length, d2 the shift.
// R2 (and R7): the clothoid starts at the projection of Q on the tangent;
// the circle keeps its distance from the tangent (which fixes the shift and
// so the length; it must exceed the radius) and moves along it. d1 receives
// the length, d2 the shift, T the clothoid's end; R7 also reports new P1
// and new P2 as R5 does.
// R3: the clothoid of length v starting at the projection of Q; the circle
// moves to where that clothoid ends (d1 = v, d2 = the shift).
// R11: as R3 with the tangent through P1 along the direction V and the
// clothoid starting at P1; P2 is neither read nor written.
// R2 to R11 answer TQ_CONSTR_NO_SOLUTION when the circle's centre lies on the
// tangent or the clothoid would turn by half a revolution or more.
int TQ_JCL_R2(double* p1x, double* p1y, double* p2x, double* p2y, double* qx, double* qy,
              double* rad, double* cx, double* cy, double* tx, double* ty, double* d1, double* d2,
              TQ_C_OUT7);
int TQ_JCL_R3(double* p1x, double* p1y, double* p2x, double* p2y, double* qx, double* qy, double* v,
              double* rad, double* cx, double* cy, double* tx, double* ty, double* d1, double* d2,
              TQ_C_OUT7);
int TQ_JCL_R5(double* p1x, double* p1y, double* p2x, double* p2y, double* rad, double* cx,
              double* cy, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7, double* n1x,
              double* n1y, double* n2x, double* n2y);
int TQ_JCL_R6(double* p1x, double* p1y, double* p2x, double* p2y, double* v, double* rad,
              double* cx, double* cy, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
              double* n1x, double* n1y, double* n2x, double* n2y);
int TQ_JCL_R7(double* cx, double* cy, double* rad, double* qx, double* qy, double* p1x, double* p1y,
              double* p2x, double* p2y, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
              double* n1x, double* n1y, double* n2x, double* n2y);
int TQ_JCL_R8(double* cx, double* cy, double* rad, double* p1x, double* p1y, double* p2x,
              double* p2y, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7, double* n1x,
              double* n1y, double* n2x, double* n2y);
int TQ_JCL_R9(double* cx, double* cy, double* rad, double* p1x, double* p1y, double* p2x,
              double* p2y, double* v, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
              double* n1x, double* n1y, double* n2x, double* n2y);
int TQ_JCL_R10(double* cx, double* cy, double* d0, double* rad, double* p1x, double* p1y,
               double* p2x, double* p2y, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
               double* n1x, double* n1y, double* n2x, double* n2y);
int TQ_JCL_R11(double* p1x, double* p1y, double* vx, double* vy, double* p2x, double* p2y,
               double* v, double* rad, double* cx, double* cy, double* tx, double* ty, double* d1,
               double* d2, TQ_C_OUT7);

// The clothoid in a triangle: A1 its start, on the first tangent A1 -> A2
// (infinite radius there); A2 the vertex where the tangents meet; the end
// lies on the second tangent A2 -> A3 and has its direction. Unique for a
// deflection angle between 0 and pi/2 (exclusive).
int TQ_JCL_A10(double* a1x, double* a1y, double* a2x, double* a2y, double* a3x, double* a3y,
               TQ_C_OUT7);
int TQ_JCS_A10(double* a1x, double* a1y, double* a2x, double* a2y, double* a3x, double* a3y,
               TQ_C_OUT7);

// ---- number-in/number-out services ----------------------------------------
// FA1: a, b the radii at the clothoid's ends (magnitudes, 1e20 for the
// tangent), length L; shift (out) = p (see above; for two circles their gap).
// FA2: the inverse, the length (out) for the shift (safeguarded Newton on
// the monotone shift). Both refuse a == b.
int TQ_JCL_FA1(double* a, double* b, double* length, double* shift);
int TQ_JCL_FA2(double* a, double* b, double* length, double* shift);
// F40: circle radius R and shift v: s1 = length, s2 = Xm.
int TQ_JCL_F40(double* radius, double* v, double* s1, double* s2);
// F22: a = R, b = L: x = shift p, y = Xm.
int TQ_JCL_F22(double* a, double* b, double* x, double* y);
// F21: a, b the radii of two circles of the same turning joined by a
// clothoid (an egg transition, a != b, both finite): the permissible ring
// for the distance of their centres, x to y (exclusive): y = |a - b| (the
// small circle strictly inside the large one), x = |a - b| less the widest
// gap a transition turning by less than half a revolution reaches.
int TQ_JCL_F21(double* a, double* b, double* x, double* y);
// FRA1: a = R, b = L: s1 = X, s2 = Y, s3 = p, s4 = Xm.
int TQ_JCL_FRA1(double* a, double* b, double* s1, double* s2, double* s3, double* s4);
// FRA2: a = R, b = shift p: s1 = L, s2 = X, s3 = Y, s4 = Xm.
int TQ_JCL_FRA2(double* a, double* s1, double* b, double* s2, double* s3, double* s4);
// F17: the corner P1, P2 (vertex), P3; a = the arc's radius, b, c = the
// lengths of the clothoids at the first and second tangent: L = the total
// length of the clothoid-arc-clothoid (b + arc + c). No solution when the
// two clothoids turn by more than the corner's deflection.
int TQ_JCL_F17(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
               double* a, double* b, double* c, double* length);
// SF1 / UF1: two circles of radii a, b joined by clothoids of lengths c, d
// from a straight of length e between them; x = the distance of the
// centres (S: the circles on opposite sides of the straight; U: the same side).
int TQ_JCL_SF1(double* a, double* b, double* c, double* d, double* e, double* x);
int TQ_JCL_UF1(double* a, double* b, double* c, double* d, double* e, double* x);

// ---- external (A) and internal (E) transition services -------------------
// C1, C2: the two circles (centre x, y, radius) of the external and internal
// transitions (tqnativetransitions.h): both circles run with the same
// turning; external joins circles neither of which lies inside the other
// (|O1 O2| > |R1 - R2|) through a junction or arc flatter than both; internal
// joins a circle lying inside the other through one whose radius lies between
// theirs. Every clothoid is an egg transition turning less than half a
// revolution, so its gap (shift) stays below the widest one of that turning
// (see F21). The answers are numbers, the same for a figure and its mirror
// image; the transition routines place the figures.
// Results: 0 with every answer written; TQ_CONSTR_NO_SOLUTION when the
// circles or numbers are not of the family or no figure meets them;
// TQ_CONSTR_BAD_ARGUMENT for numbers that are not finite and radii or lengths
// that are not positive. Nothing is written on failure.
//
// AF01 / EF01: the open interval (s1, s2) of the radius of the intermediate
// circle (the junction of A4 to A7, the arc of A8, A80, A81) that clothoids
// can join to both circles; s2 = 1e20 when unbounded. External:
// ((|O1 O2| + R1 + R2) / 2, 1e20); at s1 the intermediate circle touches both
// circles around them. Internal: bounded where one clothoid would need more
// than its widest gap; should the admissible radii split, the widest part.
#define TQ_C_D double*
int TQ_JCL_AF01(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
int TQ_JCL_EF01(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
// AF02 / EF02: a, b the radii of the two circles, c the intermediate radius:
// the open ring (s1, s2) of the distance of their centres for which the
// transition exists. External (c above both): (|a - b|, 2c - a - b).
// Internal (c between them): s2 = |a - b|, s1 where one clothoid reaches its
// widest gap (0 when none has to).
int TQ_JCL_AF02(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
int TQ_JCL_EF02(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
// AF03 / EF03: v the junction radius; the two clothoids meeting at it with
// the same parameter A (the same rate of curvature change; the shortest when
// several fit): s1 the in length, s2 the out length, s3 A, s4 and s5 the gaps
// of the first and second clothoid (|Ri - v| less the distance of the
// centres), s6 the total length.
int TQ_JCL_AF03(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D, TQ_C_D, TQ_C_D);
int TQ_JCL_EF03(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D, TQ_C_D, TQ_C_D);
// AF04 / EF04: i1, i2 the range of the junction radius. The table (77
// doubles) holds 11 rows of 7 values for the radii i1 + k (i2 - i1) / 10,
// k = 0 ... 10: the radius, then AF03's six numbers, or six zeros where no
// transition has that radius. s1 ... s4: the radius, in length, out length and
// total length of the shortest transition of the table; EF04 chooses among the
// rows whose two clothoids are at least i3 and, when i4 > 0, at most i4 long.
// None to choose: TQ_CONSTR_NO_SOLUTION with the table untouched.
int TQ_JCL_AF04(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D table,
                TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
int TQ_JCL_EF04(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D table,
                TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
// AF05 / EF05: i1 the in length, i2 the arc radius, i3 the arc length (0:
// the clothoids meet at the junction): the clothoid - arc - clothoid of A8's
// shape; s1 the out length (the shortest that closes the figure), s2 the
// total length. AF06 / EF06: i1 the out length, s1 the in length.
int TQ_JCL_AF05(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D);
int TQ_JCL_AF06(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D);
int TQ_JCL_EF05(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D);
int TQ_JCL_EF06(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D);
// SF0 / UF0: every element of the S (UF0: U) transition of two clothoids
// meeting directly (the figure of S3 / U3): circles C1, C2 (centre x, y,
// radius), v = the ratio in length / out length (> 0), the kind = the flag
// code (1 the path runs clockwise on the first circle, 2 counter-clockwise).
// p1, p2: the start (its touch point on C1) and the end (where the curvature
// is 0) of the clothoid at C1; s1 its length, s2 its parameter A =
// sqrt(length * radius); q1, q2: the start (= p2) and the end (its touch
// point on C2) of the clothoid at C2; s3, s4 its length and parameter; s5, s6
// the turning of each clothoid (length / (2 radius), radians).
#define TQ_C_SF0_ARGS                                                                             \
    TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, int*, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, \
        TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D
int TQ_JCL_SF0(TQ_C_SF0_ARGS);
int TQ_JCL_UF0(TQ_C_SF0_ARGS);
// SF2 / UF2: the S (UF2: U) transition with a straight between its clothoids
// (the figures of S4 / S6, U4 / U6), completed: circles C1, v = the in length
// (clothoid at C1), C2; the path runs clockwise on C1. t1 = the tangent
// length, t2 = the out length (clothoid at C2), both in and out: with t2 > 0
// the out length is given and t1 receives the tangent length solved for;
// otherwise t1 (>= 0) is given and t2 receives the out length solved for.
// s1, s2: the parameters A of the two clothoids. Where several figures fit,
// the one of least total length.
int TQ_JCL_SF2(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
               TQ_C_D);
int TQ_JCL_UF2(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
               TQ_C_D);
// SF3 / UF3: the S (UF3: U) transition of two clothoids of one parameter A
// meeting directly (one clothoid through its inflection for S; for U the two
// meet where the curvature is 0, the circles on the same side of the common
// tangent there): a, b the radii of the circles, c the distance of their
// centres; s1, s2 = the lengths of the clothoids at the first and at the
// second circle (the distances along the path from each circle to the
// meeting point). The shortest when several fit; none when the circles are
// closer than touching (S: c <= a + b; U: c <= |a - b|) or no clothoid
// turning by less than half a revolution reaches.
int TQ_JCL_SF3(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
int TQ_JCL_UF3(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
// SSF2 / UUF2: the figure of SF3 / UF3 by its parameter: a, b the radii, c
// the parameter A; s1, s2 the lengths (A^2 / radius), s3, s4 the turnings,
// s5, s6 the shifts p, s7, s8 the centre abscissae Xm of the two clothoids
// (measured from the meeting point), s9 the distance of the centres. None
// when a clothoid would turn by half a revolution or more.
int TQ_JCL_SSF2(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D, TQ_C_D);
int TQ_JCL_UUF2(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
                TQ_C_D, TQ_C_D);
// ---- spiral-arc-spiral radius services ---------------------------------------
// F18: clothoid - arc - clothoid between the circles C1, C2 keeping the
// turning, each clothoid an egg transition turning less than half a
// revolution: the open intervals of the arc's radius for which such a figure
// exists, in increasing order, as pairs (least, greatest) in the answer (20
// doubles; values 0-1, 2-3, 4-5; 1e20 for an unbounded greatest). The result
// is their number, up to 3: arcs sharper than both circles, between them (one
// circle inside the other) and flatter than both; 0 when there is none and
// for numbers that are not usable.
int TQ_JCL_F18(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D answer);
// F27 / F31: G start x, y, end x, y: the tangent, the line through them (the
// segment's extent does not bound the answer); K centre x, y, radius. The
// transition runs along the tangent, leaves it by a clothoid to an arc of
// radius R, then an egg clothoid into K, turning towards K's centre, each
// clothoid turning less than half a revolution. F27: (x, y) the open interval
// of R above K's radius (curvature rising all the way; y = 1e20);
// TQ_CONSTR_NO_SOLUTION when K reaches the tangent.
int TQ_JCL_F27(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D);
// F31: (x, y) the open interval of R below K's radius (the arc sharper than
// the circle), (z, w) the one above it as F27's; an empty one as 0, 0;
// TQ_CONSTR_NO_SOLUTION when both are empty.
int TQ_JCL_F31(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
               TQ_C_D);
// FB2: two clothoids from the first tangent to the second, meeting with a
// common curvature (no arc between): the transition leaves the tangent P1 ->
// P2 at P1 (curvature 0, direction P1 -> P2) and ends on the line through P3
// and P4 running along P3 -> P4; v = the ratio of the lengths (first /
// second, > 0). s1, s2 the parameters A, s3, s4 the lengths of the first and
// the second clothoid, s5 the radius where they meet, s6 the total length;
// a1, a2 the start and the end of the first clothoid, b1, b2 those of the
// second (b1 = a2). None for parallel tangents, a deflection of half a
// revolution, or P1 lying where the transition cannot reach the second line
// going forward.
int TQ_JCL_FB2(TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
               TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D,
               TQ_C_D, TQ_C_D, TQ_C_D);
// A2F: an egg clothoid inserted between two circles turning the same way by
// a shift. A, a: the first circle (it stays); B, b: the second circle as
// placed before (typically touching the first from inside), a != b; k: the
// path runs clockwise when non-zero, counter-clockwise when 0; s: the shift.
// The second circle moves along the ray from A through B until the gap
// between the circles, |a - b| - |A B'|, is s; the clothoid from radius a to
// radius b whose shift is s (the length as FA2 finds it) joins the first
// circle to the moved one. S: read only when B coincides with A (its
// direction from A then gives the ray); receives the clothoid's start point
// on the first circle. The seven answer slots: the clothoid as a spiral
// (start radius a signed, end radius b). None when s >= |a - b| or the shift
// is out of reach. The JCS twin answers the same (an explicit construction).
#define TQ_C_A2F_ARGS                                                                             \
    TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, int*, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, \
        TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D, TQ_C_D
int TQ_JCL_A2F(TQ_C_A2F_ARGS);
int TQ_JCS_A2F(TQ_C_A2F_ARGS);

// ---- arcs between a tangent or circle and a spiral ------------------------
// Records: centre x, y, signed radius, start (the touch point on the line or
// circle), end (the touch point on the spiral); R > 0 turns clockwise from
// start to end. tol: the geometric tolerance of the answers. The count is
// at most TQ_CONSTR_ARC_RECORDS.
// CA1 / CA2: Q fixes the point of the spiral where the arc touches it (the
// point of the spiral closest to Q); every arc tangent there and tangent to
// the line (through A and B) or the circle K is reported. Result 1 when
// there is none (count 0).
int TQ_JCL_CA1(TQ_C_SP7, double* ax, double* ay, double* bx, double* by, double* qx, double* qy,
               double* tol, double* records, int* count);
int TQ_JCL_CA2(TQ_C_SP7, double* qx, double* qy, double* kx, double* ky, double* kr, double* tol,
               double* records, int* count);
int TQ_JCS_CA2(TQ_C_SP7, double* qx, double* qy, double* kx, double* ky, double* kr, double* tol,
               double* records, int* count);
// CA3 / CA4: every arc of the given radius (magnitude) tangent to the line
// (or the circle) and to the spiral, the spiral's touch point inside it.
// Result 0 with the count (possibly 0).
int TQ_JCL_CA3(double* ax, double* ay, double* bx, double* by, TQ_C_SP7, double* radius,
               double* tol, double* records, int* count);
int TQ_JCS_CA3(double* ax, double* ay, double* bx, double* by, TQ_C_SP7, double* radius,
               double* tol, double* records, int* count);
int TQ_JCL_CA4(double* kx, double* ky, double* kr, TQ_C_SP7, double* radius, double* tol,
               double* records, int* count);
int TQ_JCS_CA4(double* kx, double* ky, double* kr, TQ_C_SP7, double* radius, double* tol,
               double* records, int* count);

// ---- spiral-arc-spiral transitions ----------------------------------------
// The transition leaves the given spiral at its point closest to A, with
// the spiral's curvature there, and turns towards the line (CA5: the line
// through B and D) or the circle K (CA6): a clothoid to the arc's radius |r|,
// the arc, and a clothoid to the line (curvature 0, ending along the line)
// or to the circle (its radius, ending on it with its direction; an egg
// transition, so the circle must lie strictly inside the arc's circle or
// contain it). Solution 1 has the first clothoid of length c and solves the
// second; solution 2 has the second of length c and solves the first (the
// shortest). r receives the arcs' signed radius (positive clockwise). A
// solution's flag is 0 when found, TQ_CONSTR_NO_SOLUTION otherwise (also
// when the given spiral turns away from the target at the departure, which
// would need a clothoid through zero curvature). Further values: 20 the
// arc's length; CA6 also 21 the solved clothoid's length and 22 the total
// length of the transition. Result 0 unless an input is unusable.
int TQ_JCL_CA5(TQ_C_SP7, double* bx, double* by, double* dx, double* dy, double* r, double* ax,
               double* ay, double* c, double* sol1, int* f1, double* sol2, int* f2);
int TQ_JCS_CA5(TQ_C_SP7, double* bx, double* by, double* dx, double* dy, double* r, double* ax,
               double* ay, double* c, double* sol1, int* f1, double* sol2, int* f2);
int TQ_JCL_CA6(TQ_C_SP7, double* kx, double* ky, double* kr, double* r, double* ax, double* ay,
               double* c, double* sol1, int* f1, double* sol2, int* f2);
int TQ_JCS_CA6(TQ_C_SP7, double* kx, double* ky, double* kr, double* r, double* ax, double* ay,
               double* c, double* sol1, int* f1, double* sol2, int* f2);

// ---- common tangents -------------------------------------------------------
// Records: start (touch point on the first curve) x, y, end x, y. Result 0
// with the count (0 when there is no common tangent). Two circles: all of
// them, exactly (4 disjoint, 3 touching outside, 2 overlapping, 1 touching
// inside, 0 nested; equal circles give 2). Circle and spiral, two spirals:
// every line touching both inside the spiral's length (a touch point closer
// than tol to an end counts), at most TQ_CONSTR_TANGENT_RECORDS.
int TQ_JCL_RR4(double* c1x, double* c1y, double* c1r, double* c2x, double* c2y, double* c2r,
               double* tol, double* records, int* count);
int TQ_JCL_RR2(double* kx, double* ky, double* kr, TQ_C_SP7, double* tol, double* records,
               int* count);
int TQ_JCL_RR3(TQ_C_SP7, double* s2r0, double* s2r1, double* s2len, double* s2bx, double* s2by,
               double* s2dx, double* s2dy, double* tol, double* records, int* count);

#ifdef __cplusplus
}
#endif
