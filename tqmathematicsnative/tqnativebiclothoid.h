#pragma once
// Transitions between two tangents (biclothoids, clothoid-arc-clothoid) and
// arcs between a tangent and a circle.
//
// Conventions shared by the family:
// - A corner is P1, P2 (the vertex), P3; the first tangent runs from P1 to P2,
//   the second from P2 to P3. A figure must lie on the two segments: its start
//   between P1 and P2, its end between P2 and P3.
// - Spiral answer (seven doubles): start radius, end radius, base length, base
//   point x, y, start direction x, y. Radii are signed by turning (positive:
//   clockwise); 1e20 is an infinite radius and keeps the sign of the turning.
//   The first clothoid runs from the first tangent into the arc (or the
//   junction), the second from the arc (or the junction) to the second tangent.
// - Arc answer: centre, signed radius (positive: clockwise from T1 to T2), T1,
//   T2. Tangent-circle arcs leave their start point on the line in the
//   direction P1 -> P2.
// - Result codes: 0 a valid answer; the codes below say why there is none and
//   come with no answer. The symmetric, unsymmetric and clothoid-arc-clothoid
//   routines never answer 1 to 3. Every unread slot is reported as below.

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TQ_BICLOTHOID_OK = 0,
    // Only one of the two candidates of TQ_JCL_RC1 / TQ_JCL_RC2 exists (the first).
    TQ_BICLOTHOID_ONE_CANDIDATE = 1,
    // A number that is not finite, a corner with coincident points or
    // collinear tangents, a radius, length or ratio that is not positive.
    TQ_BICLOTHOID_BAD_INPUT = 11,
    // A given point lies off the line or circle it has to lie on.
    TQ_BICLOTHOID_POINT_OFF = 12,
    // The figure exists but does not fit on the tangent segments.
    TQ_BICLOTHOID_TANGENT_TOO_SHORT = 13,
    // No figure exists: the clothoids turn more than the corner, the radius is
    // too large for the given centre, no arc meets the conditions.
    TQ_BICLOTHOID_NO_SOLUTION = 14,
    // An iteration did not converge to the required accuracy.
    TQ_BICLOTHOID_NOT_CONVERGED = 15,
    // An internal failure was caught at the boundary.
    TQ_BICLOTHOID_INTERNAL = 16,
    // The answer needs more records than the capacity given.
    TQ_BICLOTHOID_CAPACITY = 17,
};

// --- Tangent-tangent biclothoids ---------------------------------------------
// X is the junction point; the u slots are, in order, the turning of the first
// and of the second clothoid (radians) and, in the unsymmetric routines, their
// lengths. The slot "set to 0" of B4 and B8 receives the junction radius.
// Symmetric: the two clothoids are mirror images.
int TQ_JCL_B1(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* radius, double* xx, double* xy, double* u1, double* u2, double* s1,
              double* s1b, double* s1c, double* s1d, double* s1e, double* s1f, double* s1g,
              double* s2, double* s2b, double* s2c, double* s2d, double* s2e, double* s2f,
              double* s2g);
int TQ_JCS_B1(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*);
// B2: first clothoid starts at S; B3: second clothoid ends at E.
int TQ_JCL_B2(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* sx, double* sy, double* xx, double* xy, double* u1, double* u2, double* s1,
              double* s1b, double* s1c, double* s1d, double* s1e, double* s1f, double* s1g,
              double* s2, double* s2b, double* s2c, double* s2d, double* s2e, double* s2f,
              double* s2g);
int TQ_JCS_B2(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*);
int TQ_JCL_B3(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* ex, double* ey, double* xx, double* xy, double* u1, double* u2, double* s1,
              double* s1b, double* s1c, double* s1d, double* s1e, double* s1f, double* s1g,
              double* s2, double* s2b, double* s2c, double* s2d, double* s2e, double* s2f,
              double* s2g);
int TQ_JCS_B3(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*);
// B4: both clothoids of length L; the slot after L receives the junction radius.
int TQ_JCL_B4(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* length, double* radiusOut, double* xx, double* xy, double* u1, double* u2,
              double* s1, double* s1b, double* s1c, double* s1d, double* s1e, double* s1f,
              double* s1g, double* s2, double* s2b, double* s2c, double* s2d, double* s2e,
              double* s2f, double* s2g);
int TQ_JCS_B4(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*);

// Unsymmetric. k (B5, B9) and d (B7) are the ratio of the first clothoid's
// length to the second's. B5: first clothoid starts at S; B9: second ends at E;
// B7: junction radius R; B8: lengths L1 and L2 given in the base length slots.
int TQ_JCL_B5(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* sx, double* sy, double* k, double* xx, double* xy, double* u1, double* u2,
              double* u3, double* u4, double* s1, double* s1b, double* s1c, double* s1d,
              double* s1e, double* s1f, double* s1g, double* s2, double* s2b, double* s2c,
              double* s2d, double* s2e, double* s2f, double* s2g);
int TQ_JCS_B5(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*);
int TQ_JCL_B7(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* radius, double* d, double* xx, double* xy, double* u1, double* u2, double* u3,
              double* u4, double* s1, double* s1b, double* s1c, double* s1d, double* s1e,
              double* s1f, double* s1g, double* s2, double* s2b, double* s2c, double* s2d,
              double* s2e, double* s2f, double* s2g);
int TQ_JCS_B7(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*);
int TQ_JCL_B8(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* radiusOut, double* xx, double* xy, double* u1, double* u2, double* u3,
              double* u4, double* s1, double* s1b, double* s1c, double* s1d, double* s1e,
              double* s1f, double* s1g, double* s2, double* s2b, double* s2c, double* s2d,
              double* s2e, double* s2f, double* s2g);
int TQ_JCS_B8(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*);
int TQ_JCL_B9(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* ex, double* ey, double* k, double* xx, double* xy, double* u1, double* u2,
              double* u3, double* u4, double* s1, double* s1b, double* s1c, double* s1d,
              double* s1e, double* s1f, double* s1g, double* s2, double* s2b, double* s2c,
              double* s2d, double* s2e, double* s2f, double* s2g);
int TQ_JCS_B9(double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, double*, double*, double*, double*,
              double*, double*);

// --- Tangent-tangent clothoid-arc-clothoid -----------------------------------
// The u slots are, in order: the arc's length, the first clothoid's turning,
// the second clothoid's turning (radians). The S-suffixed routines build the
// same figure from the far end of the corner.
// D1: clothoid lengths L1, L2 (0 allowed: no clothoid on that side) and arc
// radius; the radius slot receives the signed radius.
int TQ_JCL_D1(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* l1, double* l2, double* radius, double* ox, double* oy, double* t1x,
              double* t1y, double* t2x, double* t2y, double* ua, double* s1, double* s1b,
              double* s1c, double* s1d, double* s1e, double* s1f, double* s1g, double* ub,
              double* s2, double* s2b, double* s2c, double* s2d, double* s2e, double* s2f,
              double* s2g, double* uc);
// D2: arc radius and centre (in); answers the signed radius and the centre.
int TQ_JCL_D2(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* radius, double* ox, double* oy, double* t1x, double* t1y, double* t2x,
              double* t2y, double* ua, double* s1, double* s1b, double* s1c, double* s1d,
              double* s1e, double* s1f, double* s1g, double* ub, double* s2, double* s2b,
              double* s2c, double* s2d, double* s2e, double* s2f, double* s2g, double* uc);
// D3: first clothoid starts at S; D4: second clothoid ends at E. The figure
// keeps L1 : R : L2 = k1 : k3 : k2.
int TQ_JCL_D3(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* sx, double* sy, double* k1, double* k2, double* k3, double* ox, double* oy,
              double* t1x, double* t1y, double* t2x, double* t2y, double* ua, double* radius,
              double* s1, double* s1b, double* s1c, double* s1d, double* s1e, double* s1f,
              double* s1g, double* ub, double* s2, double* s2b, double* s2c, double* s2d,
              double* s2e, double* s2f, double* s2g, double* uc);
int TQ_JCL_D4(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
              double* ex, double* ey, double* k1, double* k2, double* k3, double* ox, double* oy,
              double* t1x, double* t1y, double* t2x, double* t2y, double* ua, double* radius,
              double* s1, double* s1b, double* s1c, double* s1d, double* s1e, double* s1f,
              double* s1g, double* ub, double* s2, double* s2b, double* s2c, double* s2d,
              double* s2e, double* s2f, double* s2g, double* uc);
int TQ_JCL_D1S(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*);
int TQ_JCL_D2S(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*);
int TQ_JCL_D3S(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*);
int TQ_JCL_D4S(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*);

// --- Arcs between a tangent line (P1 -> P2) and a circle K -------------------
// Every arc starts at its tangent point on the line, leaving it in the
// direction P1 -> P2, and ends at its tangent point on K. Tolerances are
// absolute; a point is accepted on its line or circle within the larger of the
// tolerance and 1e-9 of the figure's size.
// RC1: the two arcs that start at S; each as end point, centre, signed radius.
int TQ_JCL_RC1(double* p1x, double* p1y, double* p2x, double* p2y, double* sx, double* sy,
               double* kx, double* ky, double* kr, double* e1x, double* e1y, double* o1x,
               double* o1y, double* r1, double* e2x, double* e2y, double* o2x, double* o2y,
               double* r2, double* tol);
// RC2: the two arcs that end at E; each as centre, signed radius, start point.
int TQ_JCL_RC2(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* ex, double* ey, double* o1x, double* o1y, double* r1,
               double* s1x, double* s1y, double* o2x, double* o2y, double* r2, double* s2x,
               double* s2y, double* tol);
// RC3: all arcs of radius |r|, their centres on either side of the line, each
// from its point on the line to its point on the circle; the sign of r, left
// unchanged, is the turning they are built in (positive: clockwise), and the
// arcs on the side that turning leaves along P1 -> P2 (the right for
// clockwise) come first. Records of six doubles (centre, start, end), at
// most 1000; returns their number (0: none or bad input).
int TQ_JCL_RC3(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* radius, double* records, double* tol);
// RC4: the arcs whose circle passes through P; RC5: the arcs of the given
// length. Records of seven doubles (centre, signed radius, start, end); the
// count is written, the capacity respected; 0 on success.
int TQ_JCL_RC4(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* px, double* py, double* records, int* count, int* capacity,
               double* tol);
int TQ_JCL_RC5(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* length, double* records, int* count, int* capacity, double* tol);
// RA41: a clothoid of length a leaving the line, then an arc of radius |b|
// ending tangent to K; on both sides of the line. Records of fifteen doubles:
// spiral answer (start radius +-1e20, signed end radius, a, base point,
// direction), arc start, arc end, arc centre, signed arc radius, arc length.
int TQ_JC_RA41(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* a, double* b, double* records, int* count, int* capacity,
               double* tol);

#ifdef __cplusplus
}
#endif
