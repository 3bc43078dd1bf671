#pragma once
// The clothoid spiral routines of the numeric library.
//
// A spiral is handed over as its field block: start radius (signed, positive
// when the spiral turns right, clockwise; a magnitude of 1e20 is a straight
// and the sign still tells the side), end radius (a magnitude; a negative
// value is read as its magnitude), base length, base point x, y, start
// direction x, y (any non-zero length) and, where the routine takes it, the
// offset (positive to the right of the direction of travel). "block8" below
// is these eight pointers, "block7" the first seven.
//
// Distances along a spiral are arc lengths of the offset curve measured from
// its start (of the base curve when the offset is 0). Radii reported are
// signed like the start radius, of the offset curve (the base radius less
// the offset); 1e20 in magnitude where the curve is straight.
//
// Result codes. The spiral's callers read a negative result as a failure and
// a result >= 0 as success or a count, so this family, unlike the library's
// general rule, reports every failure with a negative code:
#ifdef __cplusplus
extern "C" {
#endif

enum {
    TQ_SPIRAL_OK = 0,
    TQ_SPIRAL_INVALID = -1,       // the block describes no spiral (see TQ_JCL_F15)
    TQ_SPIRAL_NO_SOLUTION = -2,   // the question has no answer for this spiral
    TQ_SPIRAL_CAPACITY = -3,      // the answer does not fit the caller's buffer
    TQ_SPIRAL_BAD_ARGUMENT = -4,  // an argument is not finite or out of its range
    TQ_SPIRAL_INTERNAL = -9       // an unexpected internal failure (caught)
};

// Fixed buffer sizes of the routines that take no capacity.
enum {
    TQ_SPIRAL_NORMAL_POINTS = 100,
    TQ_SPIRAL_TANGENT_POINTS = 1000,
    TQ_SPIRAL_ARC_RECORDS = 1000
};

#define TQ_SPIRAL_BLOCK7 \
    double *r0, double *r1, double *len, double *bx, double *by, double *dx, double *dy
#define TQ_SPIRAL_BLOCK8 TQ_SPIRAL_BLOCK7, double* off
#define TQ_SPIRAL_BLOCK7_OUT \
    double *o0, double *o1, double *o2, double *o3, double *o4, double *o5, double *o6

// Length of the offset curve (the base length when the offset is 0).
int TQ_JCL_F12(TQ_SPIRAL_BLOCK8, double* length);
// The same curve run from the other end: the reversed base spiral, and the
// offset number unchanged (so it now lies on the other side; a caller that
// keeps the same curve negates it).
int TQ_JCL_F1A(TQ_SPIRAL_BLOCK8, double* outR0, double* outR1, double* outLen, double* outBx,
               double* outBy, double* outDx, double* outDy, double* outOff);
// Intersection of the tangents at the two ends of the offset curve;
// TQ_SPIRAL_NO_SOLUTION when they are parallel.
int TQ_JCL_F2A(TQ_SPIRAL_BLOCK8, double* px, double* py);
// Point at a distance. Every routine that takes a distance refuses one
// outside [0, length] (beyond rounding) with TQ_SPIRAL_BAD_ARGUMENT.
int TQ_JCL_F3(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py);
// Distance of the point of the curve closest to q.
int TQ_JCL_F4(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* dist);
// Signed radius at a distance; px, py receive the point there.
int TQ_JCL_F5(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py, double* radius);
// Signed radius and centre of curvature at a distance (the centre is common
// to the base and the offset curve). Where the curve is straight: radius
// +-1e20, centre (-1e20, -1e20), TQ_SPIRAL_NO_SOLUTION.
int TQ_JCL_F5A(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py, double* radius, double* cx,
               double* cy);
// Distance at which the offset curve has the radius (its magnitude is used;
// 1e20 and more asks for the straight end).
int TQ_JCL_F13(TQ_SPIRAL_BLOCK8, double* radius, double* dist);
// Unit tangent (direction of travel) at a distance; also the point, the
// signed radius and the heading angle (radians, counter-clockwise from x).
int TQ_JCL_F6(TQ_SPIRAL_BLOCK8, double* dist, double* px, double* py, double* radius, double* angle,
              double* tx, double* ty);
// Point of the curve closest to q (the ends included).
int TQ_JCL_F7(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* cx, double* cy);
// Feet of the perpendiculars from q: their count, the points as x, y pairs in
// order along the curve into a buffer of TQ_SPIRAL_NORMAL_POINTS points.
int TQ_JCL_F16(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* points);
// Crossings with another spiral (block of eight): their count; records of
// (x, y, distance along this spiral), at most *capacity.
int TQ_JCL_F11(TQ_SPIRAL_BLOCK8, double* r0b, double* r1b, double* lenb, double* bxb, double* byb,
               double* dxb, double* dyb, double* offb, double* records, int* capacity);
// Crossings with the circle of an arc (centre, radius, start and end point;
// the arc runs counter-clockwise from its start point to its end point, a
// closed circle when they coincide): their count; records of (x, y, distance
// along the spiral) and for each a flag, 1 when the point lies on the arc;
// at most TQ_SPIRAL_ARC_RECORDS.
int TQ_JCL_F10(TQ_SPIRAL_BLOCK8, double* cx, double* cy, double* radius, double* sx, double* sy,
               double* ex, double* ey, double* records, int* onArc);
// Crossings with the whole line through a segment: 0 none, 1 one crossing,
// 2 one point where the line touches, 3 two points, 4 more than two (the
// first two written). Points in order along the spiral; each flag is 1 when
// the point lies on the segment itself.
int TQ_JCL_F9(TQ_SPIRAL_BLOCK8, double* sx, double* sy, double* ex, double* ey, double* p1x,
              double* p1y, int* f1, double* p2x, double* p2y, int* f2);
// Polyline from start to end with equal steps of at most `step`: records of
// (x, y, signed radius), *count of them, at most *capacity. The radius of
// record i is that of the circular arc that best replaces the piece to the
// next record (the radius at the piece's middle, where the clothoid's mean
// curvature is reached); the last record carries the end radius.
int TQ_JCL_F0A(TQ_SPIRAL_BLOCK8, double* step, double* records, int* count, int* capacity);
// Points whose tangent line passes through q: their count, x, y pairs into a
// buffer of TQ_SPIRAL_TANGENT_POINTS points.
int TQ_JCL_F14(TQ_SPIRAL_BLOCK8, double* qx, double* qy, double* points);
// 0 when the block describes a spiral the library works with: finite
// numbers, a positive length, non-zero radii, a non-zero direction, a total
// turning of at most 1000 rad, and an offset that stays inside every radius
// of curvature on its side.
int TQ_JCL_F15(TQ_SPIRAL_BLOCK8);

// The spiral from a straight at p1 in direction d that reaches p2 (the first
// branch, up to a polar angle of about 1.0553 rad from the direction, so a
// turning up to about 4.197 rad). There is one such spiral; those that reach
// p2 after more turning are never returned.
int TQ_JCL_R12(double* p1x, double* p1y, double* dirx, double* diry, double* p2x, double* p2y,
               TQ_SPIRAL_BLOCK7);
// The spiral from start to end with the given radius magnitudes (1e20 for a
// straight end). Kind 1 turns right (clockwise), kind 2 left. Seven numbers
// fix a clothoid, so the radii and the two points are kept and the length
// is solved (the given length seeds the solution). The length is sought
// where the chord grows with it, up to a total turning of pi: the answer is
// the one spiral that turns at most pi. Points reached only with more
// turning give that shorter spiral with the same radii, or no solution. The five extra outputs:
// the distance by which the fitted end misses `end` (rounding level), the
// clothoid parameter A (1e20 for an arc or straight), the total turning, and
// the start and end headings (radians, counter-clockwise from x).
int TQ_JCL_A9(double* r0in, double* sx, double* sy, double* r1in, double* ex, double* ey, int* kind,
              double* lenin, double* e1, double* e2, double* e3, double* e4, double* e5,
              TQ_SPIRAL_BLOCK7);
int TQ_JCS_A9(double* r0in, double* sx, double* sy, double* r1in, double* ex, double* ey, int* kind,
              double* lenin, double* e1, double* e2, double* e3, double* e4, double* e5,
              TQ_SPIRAL_BLOCK7);
// Two limiting lengths: a, the length of the full spiral (from the point of
// zero curvature to this piece's tighter end; 1e20 for an arc or a
// straight); b, the longest length to which the piece can be rebuilt by
// TQ_JCL_F48 before its curvature passes zero (1e20 when it never does).
int TQ_JCL_F49(TQ_SPIRAL_BLOCK7, double* a, double* b);
// The full spiral of which this piece is a part: from the point of zero
// curvature to the piece's tighter end. TQ_SPIRAL_NO_SOLUTION for an arc or
// straight.
int TQ_JCL_F50(TQ_SPIRAL_BLOCK7, TQ_SPIRAL_BLOCK7_OUT);
// The same clothoid (base point, direction, start radius and parameter A)
// rebuilt for a new length; `a` receives A (1e20 for an arc or straight).
int TQ_JCL_F48(TQ_SPIRAL_BLOCK7, double* newLen, TQ_SPIRAL_BLOCK7_OUT, double* a);
// The spiral that leaves p1 in direction d with the radius at p1 and reaches
// p2; its end radius and length are solved. The radius's magnitude is used
// (1e20 and more: from a straight); the side of turning is the side of the
// direction line on which p2 lies. An end radius beyond what p2 can tell
// from a straight (including an end curvature that crosses zero at rounding
// level) gives a straight end, 1e20. The search starts from the circular
// arc through both points tangent at p1: up to a total turning of pi it
// finds the one spiral meant; beyond, where several spirals meet the
// conditions, it answers the first it reaches from that arc (every
// condition met) or no solution.
int TQ_JCL_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dirx, double* diry,
               double* radius, TQ_SPIRAL_BLOCK7);
int TQ_JCS_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dirx, double* diry,
               double* radius, TQ_SPIRAL_BLOCK7);

#ifdef __cplusplus
}
#endif
