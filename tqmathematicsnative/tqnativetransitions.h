#pragma once
// Clothoid transitions between two circles and between a tangent and a
// circle.
//
// Conventions shared by the family:
// - Curvature and turning: a path "turning right" runs clockwise. Spiral
//   answers (seven doubles: start radius signed positive for a right turn,
//   end radius magnitude, base length, base point x, y, start direction x, y;
//   1e20 is an infinite radius) and bulge arc answers (start x, y, end x, y,
//   signed radius positive for a clockwise arc, arc length) follow the path
//   from the first curve to the second.
// - Every clothoid of an answer starts and ends G2: on the curve it leaves
//   with that curve's direction and curvature. An arc that joins a circle of
//   another radius touches it (G1: common point and direction).
// - Circle-circle flag code: 1 the path runs clockwise (turning right) on the
//   first circle, 2 counter-clockwise. S transitions reverse the turning
//   (the second circle is run the other way), U, external and internal
//   transitions keep it.
// - External transitions join circles of which neither lies inside the
//   other, through a junction or arc flatter than both circles (radius
//   larger than both); internal transitions join a circle lying inside the
//   other, through a junction or arc whose radius lies between the two.
// - Tangent-circle: the tangent is the segment P1-P2, run from P1 towards P2
//   ("forward") or from P2 towards P1 ("backward"); the transition must leave
//   it between P1 and P2 (else TANGENT_TOO_SHORT) and first turns towards the
//   side of the circle's centre. q is the radius of the intermediate arc.
// - A clothoid whose length is solved for turns at most half a turn.
// - Where several figures meet the conditions a single-answer routine
//   answers the one of least total length.
// - Result: 0 with a complete answer; a positive code below with no answer
//   (nothing written but what the routine documents as written directly).
// - JCS twins build the same figure. Where the figure is solved for (A1,
//   A4 to A8) they solve it from the second circle (the chain traversed
//   backwards), which keeps the accuracy where the second circle is the one
//   given tightly; the clothoid-arc chains (A80, A81, A83) are placed in
//   closed form from one intersection of two circles and their twins reach
//   that placement through the reversed chain; the explicit constructions
//   A2 and A3 have one form and their twins answer the same.

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TQ_TRANSITION_OK = 0,
    // A number that is not finite, a radius or length that is not positive,
    // a flag code other than 1 or 2, equal radii where a clothoid needs two.
    TQ_TRANSITION_BAD_INPUT = 11,
    // A given point lies off the circle or line it has to lie on.
    TQ_TRANSITION_POINT_OFF = 12,
    // The transition exists only beyond the ends of the tangent segment.
    TQ_TRANSITION_TANGENT_TOO_SHORT = 13,
    // No figure meets the conditions (for example a circle inside the other
    // for an external transition, a straight that would need a negative length).
    TQ_TRANSITION_NO_SOLUTION = 14,
    // An internal failure was caught at the boundary.
    TQ_TRANSITION_INTERNAL = 16,
};

#define TQ_SP(n) \
    double *n##0, double *n##1, double *n##2, double *n##3, double *n##4, double *n##5, double *n##6
#define TQ_ARC6(n) \
    double *n##0, double *n##1, double *n##2, double *n##3, double *n##4, double *n##5
#define TQ_CC6 double *o1x, double *o1y, double *r1, double *o2x, double *o2y, double *r2

// --- Circle-circle clothoids ---------------------------------------------
// A1: the single clothoid of constant curvature rate from the first circle
// to the second (no flag; the path runs clockwise on the first circle): an
// S through the inflection point when neither circle lies inside the other,
// reported as its two halves (s1 to the inflection, s2 from it); an egg
// clothoid when one lies inside the other, reported as its two halves by
// length. a = the clothoid parameter A (sqrt(length / curvature change)),
// b = the total length.
int TQ_JCL_A1(TQ_CC6, double* a, double* b, TQ_SP(s1), TQ_SP(s2));
int TQ_JCS_A1(TQ_CC6, double* a, double* b, TQ_SP(s1), TQ_SP(s2));
// A2: the clothoid of length d that starts at P on the fixed first circle
// (P within 1e-6 of its radius from it), running clockwise there when i is
// non-zero, and reaches the radius r2 turning the same way; the second
// circle's new centre is that clothoid's end centre of curvature. a = A.
int TQ_JCL_A2(double* o1x, double* o1y, double* r1, double* px, double* py, int* i, double* r2,
              double* d, double* a, double* o2x, double* o2y, TQ_SP(s));
int TQ_JCS_A2(double* o1x, double* o1y, double* r1, double* px, double* py, int* i, double* r2,
              double* d, double* a, double* o2x, double* o2y, TQ_SP(s));
// A3: the clothoid of length d from a circle of radius r1 that ends at P on
// the fixed second circle, running clockwise there when i is non-zero; the
// first circle's new centre is its start centre of curvature.
int TQ_JCL_A3(double* o2x, double* o2y, double* r2, double* px, double* py, int* i, double* r1,
              double* d, double* a, double* o1x, double* o1y, TQ_SP(s));
int TQ_JCS_A3(double* o2x, double* o2y, double* r2, double* px, double* py, int* i, double* r1,
              double* d, double* a, double* o1x, double* o1y, TQ_SP(s));

// --- Circle-circle S and U transitions -----------------------------------
// Clothoid 1 runs from the first circle to a straight (radius infinite),
// clothoid 2 from the straight to the second circle; A and B are the ends of
// the straight (equal where the clothoids meet directly). S: the circles lie
// on opposite sides of the straight; U: on the same side.
// S1/U1: in length given. S2/U2: out length. S3/U3: ratio = in length / out length.
int TQ_JCL_S1(double* o1x, double* o1y, double* r1, double* lin, double* o2x, double* o2y,
              double* r2, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCL_U1(double* o1x, double* o1y, double* r1, double* lin, double* o2x, double* o2y,
              double* r2, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCL_S2(TQ_CC6, double* lout, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCL_U2(TQ_CC6, double* lout, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCL_S3(TQ_CC6, double* ratio, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCL_U3(TQ_CC6, double* ratio, int* flag, TQ_SP(s1), TQ_SP(s2));
// S4/U4: in length and tangent length.
int TQ_JCL_S4(double* o1x, double* o1y, double* r1, double* lin, double* tangent, double* o2x,
              double* o2y, double* r2, int* flag, TQ_SP(s1), double* ax, double* ay, double* bx,
              double* by, TQ_SP(s2));
int TQ_JCL_U4(double* o1x, double* o1y, double* r1, double* lin, double* tangent, double* o2x,
              double* o2y, double* r2, int* flag, TQ_SP(s1), double* ax, double* ay, double* bx,
              double* by, TQ_SP(s2));
// S5/U5: tangent length, then out length.
int TQ_JCL_S5(TQ_CC6, double* tangent, double* lout, int* flag, TQ_SP(s1), double* ax, double* ay,
              double* bx, double* by, TQ_SP(s2));
int TQ_JCL_U5(TQ_CC6, double* tangent, double* lout, int* flag, TQ_SP(s1), double* ax, double* ay,
              double* bx, double* by, TQ_SP(s2));
// S6/U6: in and out lengths; the tangent length follows (none when it would
// be negative).
int TQ_JCL_S6(double* o1x, double* o1y, double* r1, double* lin, double* o2x, double* o2y,
              double* r2, double* lout, int* flag, TQ_SP(s1), double* ax, double* ay, double* bx,
              double* by, TQ_SP(s2));
int TQ_JCL_U6(double* o1x, double* o1y, double* r1, double* lin, double* o2x, double* o2y,
              double* r2, double* lout, int* flag, TQ_SP(s1), double* ax, double* ay, double* bx,
              double* by, TQ_SP(s2));
// S7/U7: the transition leaves the first circle at the point of it nearest
// Q (Q not its centre), with the given tangent length.
int TQ_JCL_S7(TQ_CC6, double* qx, double* qy, double* tangent, int* flag, TQ_SP(s1), double* ax,
              double* ay, double* bx, double* by, TQ_SP(s2));
int TQ_JCL_U7(TQ_CC6, double* qx, double* qy, double* tangent, int* flag, TQ_SP(s1), double* ax,
              double* ay, double* bx, double* by, TQ_SP(s2));
// SS1/UU1: clothoid a1 from the first circle to a straight point, clothoid
// a2 into an arc of radius a5 turning as the first circle, the arc, clothoid
// a3 out of it to a straight point, clothoid a4 into the second circle. The
// arc's angle is solved for. The bulge arc answer comes last.
int TQ_JCL_SS1(TQ_CC6, double* a1, double* a2, double* a3, double* a4, double* a5, int* flag,
               TQ_SP(s1), TQ_SP(s2), TQ_SP(s3), TQ_SP(s4), TQ_ARC6(arc));
int TQ_JCL_UU1(TQ_CC6, double* a1, double* a2, double* a3, double* a4, double* a5, int* flag,
               TQ_SP(s1), TQ_SP(s2), TQ_SP(s3), TQ_SP(s4), TQ_ARC6(arc));

// --- Circle-circle external (A) and internal (E) transitions --------------
// A4/E4: two clothoids of lengths d1, d2 meeting at a junction whose radius
// is solved for.
// A5/E5: in length and junction radius; A6/E6: out length and junction
// radius; A7/E7: ratio (in / out length) and junction radius.
// A8/E8: clothoid d1, arc of radius d3 (its angle solved for), clothoid d2.
// A80/E80: a clothoid of the given length from the first circle to the given
// radius, then an arc of that radius touching the second circle. V is read as
// the preferred direction of travel at the touching point (the nearer of the
// two placements is taken; a zero vector takes the shorter) and receives the
// unit direction there.
// A81/E81: an arc of the given radius touching the first circle, then a
// clothoid of the given length into the second circle; the spiral answer
// comes before the bulge arc answer.
#define TQ_DECLARE_EXT(code)                                                                      \
    int TQ_JCL_##code##4(TQ_CC6, double* d1, double* d2, int* flag, TQ_SP(s1), TQ_SP(s2));        \
    int TQ_JCL_##code##5(TQ_CC6, double* lin, double* radius, int* flag, TQ_SP(s1), TQ_SP(s2));   \
    int TQ_JCL_##code##6(TQ_CC6, double* lout, double* radius, int* flag, TQ_SP(s1), TQ_SP(s2));  \
    int TQ_JCL_##code##7(TQ_CC6, double* ratio, double* radius, int* flag, TQ_SP(s1), TQ_SP(s2)); \
    int TQ_JCL_##code##8(TQ_CC6, double* d1, double* d2, double* d3, int* flag, TQ_SP(s1),        \
                         TQ_ARC6(arc), TQ_SP(s2));                                                \
    int TQ_JCL_##code##80(TQ_CC6, double* length, double* radius, int* flag, TQ_SP(s),            \
                          TQ_ARC6(arc), double* vx, double* vy);                                  \
    int TQ_JCL_##code##81(TQ_CC6, double* length, double* radius, int* flag, TQ_SP(s),            \
                          TQ_ARC6(arc));
TQ_DECLARE_EXT(A)
TQ_DECLARE_EXT(E)
int TQ_JCS_A4(TQ_CC6, double* d1, double* d2, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCS_A5(TQ_CC6, double* lin, double* radius, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCS_A6(TQ_CC6, double* lout, double* radius, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCS_A7(TQ_CC6, double* ratio, double* radius, int* flag, TQ_SP(s1), TQ_SP(s2));
int TQ_JCS_A8(TQ_CC6, double* d1, double* d2, double* d3, int* flag, TQ_SP(s1), TQ_ARC6(arc),
              TQ_SP(s2));
int TQ_JCS_A80(TQ_CC6, double* length, double* radius, int* flag, TQ_SP(s), TQ_ARC6(arc),
               double* vx, double* vy);
int TQ_JCS_A81(TQ_CC6, double* length, double* radius, int* flag, TQ_SP(s), TQ_ARC6(arc));
#undef TQ_DECLARE_EXT

// A83: every clothoid-arc chain of A80's shape with clothoid length d1 and
// arc radius d2 (both turnings, both placements; the arc may touch the
// second circle from inside or outside as its radius allows). Records of 15
// doubles: spiral answer (0-6), arc start (7, 8), arc end (9, 10), arc centre
// (11, 12), signed radius (13), arc length (14). At most *capacity records.
int TQ_JCL_A83(TQ_CC6, double* d1, double* d2, double* records, int* count, int* capacity);
int TQ_JCS_A83(TQ_CC6, double* d1, double* d2, double* records, int* count, int* capacity);

// --- Tangent-circle clothoids ----------------------------------------------
// R13: the clothoid from the tangent (forward) into the circle; X receives
// the point where it leaves the tangent, the u slots its length and turning.
int TQ_JCL_R13(double* p1x, double* p1y, double* p2x, double* p2y, double* rc, double* ocx,
               double* ocy, double* xx, double* xy, double* u1, double* u2, TQ_SP(s));
// R4: the clothoid of length L leaving the tangent at P1 towards P2 and
// reaching radius |R|, turning right when R > 0. centre: its end centre of
// curvature; X: the foot of that centre on the tangent; Q1: its end point;
// Q2: where its end tangent crosses the tangent line (Q1's foot when
// parallel). The u slots are not written.
int TQ_JCL_R4(double* p1x, double* p1y, double* p2x, double* p2y, double* length, double* radius,
              double* cx, double* cy, double* xx, double* xy, double* u1, double* u2, TQ_SP(s),
              double* q1x, double* q1y, double* q2x, double* q2y);
// R1: as R4 but starting at S on the tangent line (within 1e-9 of the
// segment's length from it). Q: the end point; X: the end centre of curvature.
int TQ_JCL_R1(double* p1x, double* p1y, double* p2x, double* p2y, double* sx, double* sy,
              double* length, double* radius, double* qx, double* qy, double* xx, double* xy,
              double* u1, double* u2, TQ_SP(s));

// --- Tangent-circle clothoid-arc-clothoid transitions ------------------------
// The clothoid lengths come in the base length slots of the spiral answers.
// R40: clothoid L1 from the tangent (forward) to radius q, then an arc of
// radius q touching the circle; v receives the unit direction at the touch.
int TQ_JCL_R40(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
               double* rc, double* q, TQ_SP(s1), double* t1x, double* t1y, double* t2x, double* t2y,
               double* vx, double* vy, double* radius, double* length);
// RA4: clothoid L1 to radius q, arc of radius q (angle solved), clothoid L2
// into the circle. Flag 1 forward, 2 backward; A backward, B forward.
int TQ_JCL_RA4(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
               double* rc, double* q, int* flag, TQ_SP(s1), TQ_SP(s2), TQ_ARC6(arc));
int TQ_JCL_RA4A(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, TQ_SP(s1), TQ_SP(s2), TQ_ARC6(arc));
int TQ_JCL_RA4B(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, TQ_SP(s1), TQ_SP(s2), TQ_ARC6(arc));
// RA3: clothoid L1 to radius q, the arc, clothoid L2 out of it to a straight
// point, clothoid L3 into the circle turning as the arc did.
int TQ_JCL_RA3(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
               double* rc, double* q, int* flag, TQ_SP(s1), TQ_SP(s2), TQ_SP(s3), TQ_ARC6(arc));
int TQ_JCL_RA3A(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, TQ_SP(s1), TQ_SP(s2), TQ_SP(s3), TQ_ARC6(arc));
int TQ_JCL_RA3B(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, TQ_SP(s1), TQ_SP(s2), TQ_SP(s3), TQ_ARC6(arc));
// Every solution of RA3's shape (V), of the S shape whose last clothoid turns
// the other way (W), and of that S with a straight of length m4 between its
// clothoids (R), with lengths m1, m2, m3, both directions along the tangent
// and both first turnings. Records of 27 doubles (s1, s2, s3, arc); R also
// segment records (start x, y, end x, y). At most 10 records.
int TQ_JCL_RA3V(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, double* m1, double* m2, double* m3, double* records,
                int* count);
int TQ_JCL_RA3W(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, double* m1, double* m2, double* m3, double* records,
                int* count);
int TQ_JCL_RA3R(double* p1x, double* p1y, double* p2x, double* p2y, double* ocx, double* ocy,
                double* rc, double* q, double* records, double* segments, int* count, double* m2,
                double* m3, double* m4, double* m1);

#undef TQ_SP
#undef TQ_ARC6
#undef TQ_CC6

#ifdef __cplusplus
}
#endif
