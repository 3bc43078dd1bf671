#pragma once
// Circular-arc fillets of the numeric library: arcs tangent to the two tangents
// of a corner (the C routines) and arcs tangent to two circles (the OK and
// OKR3 routines).
//
// Arc answer: centre O, signed radius R, first tangent point T1, second T2.
// R > 0 means the arc turns clockwise (to the right) going from T1 to T2,
// R < 0 counter-clockwise; |R| is the radius. Multi-arc routines write records
// of seven doubles: O x, O y, R, T1 x, T1 y, T2 x, T2 y.
//
// Corner arcs: the corner is P1 (on the first tangent), P2 (the vertex), P3
// (on the second tangent); the first tangent runs from P1 to P2, the second
// from P2 to P3. The arc is the one that takes the route round the corner, so
// its tangent points lie on the half-lines from P2 towards P1 and towards P3.
// The JCS twins make the same construction with the tangents held fixed as
// the segments P1-P2 and P2-P3: an answer whose tangent point would fall
// outside its segment is refused with TQ_ARC_DOES_NOT_FIT.
//
// Circle-circle arcs: T1 is the arc's tangent point on the first circle, T2
// on the second. Arcs fixed by a radius or a length are the minor arcs (at
// most half a circle) between the tangent points, the ones a route uses;
// arcs through a point are the arcs between the tangent points that contain
// the point.

#ifdef __cplusplus
extern "C" {
#endif

// Result codes of the arc routines (0 is success).
enum TqArcCode {
    TQ_ARC_OK = 0,
    TQ_ARC_DEGENERATE_CORNER = 1,  // coincident corner points
    TQ_ARC_STRAIGHT_CORNER = 2,    // tangents collinear (no turn, or a full reversal)
    TQ_ARC_BAD_VALUE = 3,          // radius or length not positive and finite, NaN input
    TQ_ARC_NO_SOLUTION = 4,        // no arc meets the condition
    TQ_ARC_DOES_NOT_FIT = 5,       // JCS: a tangent point falls outside its segment
    TQ_ARC_INTERNAL = 9            // an unexpected failure inside the library
};

// Records a multi-arc buffer holds when its routine takes no capacity.
#define TQ_ARC_RECORDS_DEFAULT 1000
#define TQ_ARC_RECORD_DOUBLES 7

// Corner arc by radius: R in = the radius (> 0); out: signed R, O, T1, T2, L.
int TQ_JCL_C1(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
// Corner arc by arc length: L in (> 0).
int TQ_JCL_C2(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
// Corner arc touching the first tangent at S, given in the T1 slots; the
// foot of S on the first tangent is written back there.
int TQ_JCL_C3(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
// Corner arc touching the second tangent at E, given in the T2 slots.
int TQ_JCL_C4(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
// Corner arc passing through Q (Q strictly inside the corner, or on a tangent).
int TQ_JCL_C5(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* qx, double* qy, double* r, double* ox, double* oy, double* t1x, double* t1y,
              double* t2x, double* t2y, double* len);

// Every arc through Q tangent to both half-lines of the corner: first the
// corner arc of TQ_JCL_C5, then (when Q is not on a tangent) the arc of the
// smaller circle that reaches Q the long way round. At most
// TQ_ARC_RECORDS_DEFAULT records; *count receives how many were written.
// `tol`, relative to the corner's size, is the distance under which Q counts
// as lying on a tangent; a value that is not positive means the default.
int TQ_JCL_C5S(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
               double* qx, double* qy, double* records, int* count, double* tol);
// The same arcs with the default tolerance; returns TQ_ARC_NO_SOLUTION when
// there is none.
int TQ_JCL_C6(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* qx, double* qy, double* records, int* count);

int TQ_JCS_C1(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
int TQ_JCS_C2(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
int TQ_JCS_C3(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
int TQ_JCS_C4(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* r, double* ox, double* oy, double* t1x, double* t1y, double* t2x, double* t2y,
              double* len);
int TQ_JCS_C5(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* qx, double* qy, double* r, double* ox, double* oy, double* t1x, double* t1y,
              double* t2x, double* t2y, double* len);

// Circle-circle arcs. A circle is centre x, centre y, radius (> 0).
// The OKR3 routines and OK1, OK2 write at most TQ_ARC_RECORDS_DEFAULT records
// and return how many they wrote (0 when none or on bad input).

// Arcs of the given length tangent to both circles.
int TQ_J_OKR3L(double* length, double* c1x, double* c1y, double* r1, double* c2x, double* c2y,
               double* r2, double* records);
// Arcs of the given radius tangent to both circles.
int TQ_J_OKR3R(double* radius, double* c1x, double* c1y, double* r1, double* c2x, double* c2y,
               double* r2, double* records);
// Arcs through P tangent to both circles.
int TQ_J_OKR3U(double* px, double* py, double* c1x, double* c1y, double* r1, double* c2x,
               double* c2y, double* r2, double* records);
// Arcs of the given radius; `tol` is the relative tolerance of tangency
// decisions (a value that is not positive means the default).
int TQ_JCL_OK1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* radius, double* records, double* tol);
// Arcs tangent to one circle at P (P is taken onto the nearer of the two
// circles) and tangent to the other.
int TQ_JCL_OK2(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* px, double* py, double* records, double* tol);
// Arcs through P; *count receives the records written (at most *capacity);
// returns 0, or TQ_ARC_NO_SOLUTION / TQ_ARC_BAD_VALUE with a count of 0.
int TQ_JCL_OK4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* px, double* py, double* records, int* count, int* capacity, double* tol);
// Arcs of the given length; count and capacity as TQ_JCL_OK4.
int TQ_JCL_OK5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* length, double* records, int* count, int* capacity, double* tol);

#ifdef __cplusplus
}
#endif
