#pragma once
// Surfaces and plan services of the numeric library: constrained
// triangulation, contours, clipping and point location, point-set helpers,
// angle conversions, and the parameter lists of the other routines that the
// module's pass-through class reaches.
//
// Shared conventions (beside those of the umbrella header):
// - Flat point buffer: points at a fixed stride; columns of x, y (and z)
//   numbered from 1, a z column of 0 meaning no z. Point numbers in lists are
//   1-based; an entry below 1 separates pieces.
// - Triangles: three 1-based vertex numbers each, counter-clockwise; the
//   parallel neighbour list holds, in slot k, the 1-based number of the
//   triangle across the edge from vertex k to vertex k+1 (mod 3), 0 on the
//   border.
// - Structure-line and boundary records: three doubles; all three equal to
//   -999998 end a closed line, -999999 an open one.

#ifdef __cplusplus
extern "C" {
#endif

// A positive "no answer" code of the routines whose behaviour no caller in
// the system defines: they leave every output as it was.
#define TQ_NATIVE_NOT_PROVIDED 9999
// Codes of this family: 0 success; positive codes mean no answer.
#define TQ_NATIVE_BAD_INPUT 1   // counts, columns or step out of range
#define TQ_NATIVE_NO_ROOM 2     // a capacity would be exceeded; outputs not complete
#define TQ_NATIVE_DEGENERATE 3  // fewer than three distinct, non-collinear points
#define TQ_NATIVE_FAILED 4      // the geometry could not be processed
#define TQ_NATIVE_INTERNAL 5    // an internal error was caught at the boundary

// ---- Triangulation ----------------------------------------------------------
// Constrained Delaunay triangulation of the stored points (duplicates within
// `tol` count once) inside the closed boundary contours of `bnd` (records of
// three doubles ended by -999998; odd-even rule, holes allowed; no contour:
// the convex hull). Boundary points not found among the stored points are
// appended. Writes triangles and neighbours, the edge chain (the vertex
// numbers along each boundary contour, first repeated at the end, then 0),
// flags (1 for a point used by a triangle, 0 otherwise) and the work block
// ([0] distinct vertices, [1] duplicates, [2] crossing points added,
// [3] triangles). `control` is accepted for compatibility (-1 and -10 are
// what callers pass) and does not change the result.
int TQ_JZ_TRI(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap,
              char* flags, double* bnd, int* bndCount, int* chain, int* chainCount, int* chainCap,
              int* work1, int* work1Cap, int* work2, double* block, double* tol, double* control,
              int* tris, int* nbrs, int* triCount, int* triCap, int* work3);
// Inserts the structure lines of `lines` (records, -999998 / -999999 ends)
// into a triangulation as edges. The border of the given triangles (sides
// without neighbour) is kept as the domain; lines that cross each other or
// the border are split at the crossing, which is appended to the point buffer
// with z interpolated along the lines. The sides the edge chain handed in
// lists (consecutive entries, as the lines of an earlier call left it) are
// kept as constraints too, also where every point is triangulated again:
// a new line crossing one is split with it. Rewrites the edge chain through
// the crossings and appends each line's vertex path (0 after each line) when
// the chain's capacity allows; otherwise the chain is left as it was. Each
// line ends up as a chain of sides through every point it passes; all other
// sides are Delaunay. TQ_NATIVE_NO_ROOM when the crossing points or triangles
// exceed a capacity, TQ_NATIVE_FAILED when a line cannot be inserted; the
// triangles and counts are then left as they were.
int TQ_IV_STR(int* tris, int* nbrs, int* triCount, int* triCap, double* buf, int* stride, int* xc,
              int* yc, int* zc, int* count, int* cap, int* chain, int* chainCount, int* chainCap,
              double* tol, char* flags, double* lines, int* lineCount, int* work, int* workCount,
              int* workCap, int* work2);
// Neighbours of the given triangles (slot convention above).
int TQ_J_TS1(int* tris, int* triCount, int* pointCount, int* nbrs, int* work, int* triCap);
int TQ_J_TS2(int* tris, int* triCount, int* nbrs);
// Border loops of a triangulation: each loop's 1-based point numbers, the
// first repeated at the end, then 0; counter-clockwise around the surface.
int TQ_J_LIMMI(int* tris, int* nbrs, int* triCount, int* loops, int* loopCount, int* room,
               int* work);

// ---- Contours ----------------------------------------------------------------
// Pieces of the contour lines at every multiple of `step` inside one triangle:
// segments of six doubles (start x, y, z, end x, y, z). A vertex exactly on a
// level counts as above it. Step must be positive and finite.
int TQ_ISO_TRZ(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2, double* x3,
               double* y3, double* z3, double* step, int* segCount, double* segs, int* segCap);
// Prepares tracing: block [0..5] the extent (min x, y, z, max x, y, z),
// [9] the length below which consecutive contour points are merged;
// work1 receives the point numbers ordered by x, work2 their ranks (when the
// point count fits the room).
int TQ_JI_NDX(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, char* flags,
              int* work1, int* room, int* work2, double* block);
// Trace the contour at `level` through the triangles (neighbour links
// followed, linear time): header records (-999998, c) closed / (-999997, c)
// open, then c points (x, y). Open contours run between border sides; higher
// ground lies to the left. Return the number of records, negative when the
// room is too small or the input is invalid. ISO_2SD counts a vertex exactly
// on the level as below it (so the lowest level, equal to the lowest vertex,
// is still traced), ISO_2SU as above it.
int TQ_ISO_2SD(double* buf, int* stride, int* xc, int* yc, int* zc, double* level, double* merge,
               int* tris, int* nbrs, int* triCount, double* recs, int* recCap);
int TQ_ISO_2SU(double* buf, int* stride, int* xc, int* yc, int* zc, double* level, double* merge,
               int* tris, int* nbrs, int* triCount, double* recs, int* recCap);

// ---- Clipping and point location ---------------------------------------------
// Nodes a polyline at its self-crossings: crossing points are appended (z
// interpolated when z column > 0) and inserted into the list at each passage.
int TQ_JJ_CRLI(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap, int* list,
               int* listCount, int* listCap, double* tol);
// Prepares a contour list in place: drops repeated consecutive points and
// orients it counter-clockwise (the list keeps its closing entry).
int TQ_JJ_CRI(double* buf, int* stride, int* xc, int* yc, int* list, int* count);
// Replaces the object list by its runs inside the contour (parts on the
// contour count as inside), pieces separated by 0; crossings appended with
// the object's interpolated z.
int TQ_J_STRL(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap, char* work,
              double* tol, int* contour, int* contourCount, int* contourCap, int* object,
              int* objectCount, int* objectCap);
// Contours of the area common to two contours, each closed (first point
// repeated), separated by 0.
int TQ_JJ_CR1S(double* buf, int* stride, int* xc, int* yc, int* count, int* cap, int* first,
               int* firstCount, int* firstCap, int* second, int* secondCount, int* secondCap,
               int* result, int* resultCount, int* resultCap, double* tol, int* work, int* workCap);
// 0 outside, 1 inside, 2 within tol of the contour; 4 for an invalid list.
int TQ_MM_KKKA(int* list, int* count, double* buf, int* stride, int* xc, int* yc, double* px,
               double* py, double* tol);
// TQ_MM_KKKA in two halves, for many points in one contour: KKKP writes the
// ring it locates in (x, y pairs: the list's first piece without repeated
// consecutive points or its closing entry) into `ring`, room for *ringCap
// pairs; 0, 4 for a list KKKA refuses, TQ_NATIVE_NO_ROOM when the ring
// does not fit. KKKR then answers as KKKA for each point, allocating
// nothing; 4 for fewer than two pairs.
int TQ_MM_KKKP(int* list, int* count, double* buf, int* stride, int* xc, int* yc, double* ring,
               int* ringCount, int* ringCap);
int TQ_MM_KKKR(double* ring, int* ringCount, double* px, double* py, double* tol);
// Segment and box (closed). Outputs after the eight inputs: before-flag,
// the part before the box (4), inside flag, the part in the box (4),
// after-flag, the part after the box (4).
int TQ_J_CLP1(double* minx, double* miny, double* maxx, double* maxy, double* sx, double* sy,
              double* ex, double* ey, int* beforeFlag, double* b1x, double* b1y, double* b2x,
              double* b2y, int* inFlag, double* c1x, double* c1y, double* c2x, double* c2y,
              int* afterFlag, double* a1x, double* a1y, double* a2x, double* a2y);
// Splits a line into its runs inside and outside a contour.
int TQ_J_CLP3(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap,
              int* contour, int* contourCount, int* line, int* lineCount, int* inside,
              int* insideCount, int* insideCap, int* outside, int* outsideCount, int* outsideCap);
// Point and box given by two opposite corners (any order): 0 outside,
// 1 inside, 2 on its border.
int TQ_MM_KA4(double* px, double* py, double* ax, double* ay, double* bx, double* by);

// ---- Point sets --------------------------------------------------------------
// Search structure: work[0..n-1] the point numbers ordered by x.
int TQ_MM_XSHT(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, double* tol,
               int* work);
// The lowest 1-based number of a stored point within tol in x and y (and
// within tol2 in z when z column > 0), 0 when none.
int TQ_JJ_XSHT(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, double* tol,
               double* tol2, int* work, double* x, double* y, double* z);
// Marks with -9 every point within tol (in plan) of an earlier unmarked
// point; returns the number marked.
int TQ_II_DENT(double* buf, int* stride, int* xc, int* yc, int* count, double* tol, char* marks,
               int* work);
// Removes the points whose mark equals value, keeping order.
int TQ_J_CLNT(double* buf, int* stride, int* count, int* value, char* marks);
// Centre of mass of the polygon (area-weighted; the mean of the vertices
// when the area vanishes).
int TQ_MM_CMS(double* pairs, int* count, double* x, double* y);
// Orders the records (x, y, value) by distance from the base point, the int
// values with them; each value becomes that distance. A record closer than
// `minGap` to the one kept before it is dropped (count updated).
int TQ_NJ_SRTL(double* recs, int* values, int* count, double* bx, double* by, double* minGap);

// ---- Elements and maps -------------------------------------------------------
// Foot of the perpendicular on a segment / on an arc given by ends and bulge
// (tangent of a quarter of the included angle, counter-clockwise positive).
// Return 1 with foot and signed offset (positive to the right of the
// element's direction); 0 when the foot falls outside the element.
int TQ_JCL_F47(double* sx, double* sy, double* ex, double* ey, double* px, double* py, double* fx,
               double* fy, double* offset);
int TQ_JCL_F46(double* sx, double* sy, double* ex, double* ey, double* bulge, double* px,
               double* py, double* fx, double* fy, double* offset);
// Affine map of the plane taking three source points to three targets,
// applied to one point; 1 when written, 0 for collinear source points.
int TQ_J_AFFTR(double* s1x, double* s1y, double* s2x, double* s2y, double* s3x, double* s3y,
               double* px, double* py, double* t1x, double* t1y, double* t2x, double* t2y,
               double* t3x, double* t3y, double* rx, double* ry);
// Degrees, minutes, seconds: the sign of the first non-zero part is the
// angle's sign.
double TQ_FM_GRD(int* degrees, int* minutes, double* seconds);
int TQ_JM_GRMS(double* angle, int* degrees, int* minutes, double* seconds);
double TQ_FM_GRRD(double* degrees);
double TQ_FM_RDGR(double* radians);

// ---- Parameter lists fixed by the pass-through class -------------------------
// The routines that no caller in the system defines answer
// TQ_NATIVE_NOT_PROVIDED (NaN for the double routines) and write nothing
// (tqnativenotprovided.cpp); the others here belong to the families that
// define them. TQ_J_OKR3U is declared by the arc family.
int TQ_ISO_TR2(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*);
int TQ_ISO_TR4(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, double*);
int TQ_J_TRS4S(double*, int*, double*, int*, double*, int*, double*, double*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*);
int TQ_JJ_SLJ(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*);
int TQ_J_STRP(double*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
              int*, int*, int*, int*, int*, double*);
int TQ_J_SECR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
              int*, int*, int*, int*, int*, double*, int*);
int TQ_JJ_CR29(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*);
int TQ_JJ_CR5R(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               double*, int*, int*, int*, int*, int*, int*);
int TQ_JJ_CR5P(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               double*, int*, int*, int*, int*, int*, int*, int*, int*);
int TQ_JZ_NTR(double*, int*, int*, int*, int*, int*, int*, double*, double*);
int TQ_JM_LINP(double*, int*, int*, int*, int*, int*, double*, double*, double*, double*, int*,
               double*, int*, int*, double*);
int TQ_JM_LJNP(double*, int*, int*, int*, int*, int*, double*, double*, double*, double*, double*,
               int*, int*);
int TQ_J_DLOO(int*, int*);
int TQ_JJ_SLI(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
              double*);
int TQ_J_LMPT(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*);
int TQ_JJ_SECA(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, double*, double*);
int TQ_NN_XYW(double*, int*, double*, double*, double*, double*);
int TQ_NJ_LC(double*, int*, double*, int*, double*, double*);
int TQ_NJ_OSJ(double*, int*, double*, double*);
int TQ_NJ_MC(double*, int*, double*, double*, int*, double*, double*);
int TQ_NJ_MC1(double*, int*, double*, double*, double*, double*, double*, double*, double*);
int TQ_NJ_PRF2(double*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*, double*,
               int*, int*, double*, double*, char*, int*, int*, double*);
int TQ_J_TS6(double*, int*, int*, int*, int*, int*, int*);
double TQ_ZJ_TR(int*, int*, double*, int*, int*, int*, int*, double*, double*);
double TQ_ZH_TR(int*, double*, int*, int*, int*, int*, double*, double*, int*);
int TQ_IX_TRD2(int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, double*, int*);
int TQ_J_GRTR(double*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, int*, int*, int*);
int TQ_J_TRGR(double*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
              double*, double*, double*, double*, double*, int*, int*, int*);
int TQ_J_G1OUT(double*, double*, double*, double*, double*, double*, int*, int*, int*, int*,
               double*, double*, double*);
int TQ_J_TRP(double*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
             int*, double*);
int TQ_J_TRP2(double*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
              int*, double*);
int TQ_JZ_TRIG(double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*);
int TQ_JV_PRFM(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, double*, int*, int*, char*, int*, int*, double*);
int TQ_JV_SS(double*, int*, int*, int*, int*, int*, double*, double*);
int TQ_JJ_CRT3(double*, int*, int*, int*, int*, int*);
int TQ_JJ_FLP2(double*, double*, double*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*);
int TQ_JN_MTR2(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
               double*, double*, double*, double*);
int TQ_IN_MTR2(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, double*, double*, double*, double*, double*);
int TQ_IN_MTR1(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, double*, double*, double*, double*, double*, double*);
int TQ_JN_MTR3(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, double*, double*, double*, double*, double*, double*,
               double*);
int TQ_IN_MTR3(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, double*, double*, double*, double*, double*, double*);
int TQ_JN_MTR5(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, double*, int*);
int TQ_JN_MTR7(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
               int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
               int*);
int TQ_J_CRTR4(double*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, double*);
int TQ_JV_PRZM(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, int*, double*, int*, int*, double*, int*, int*, double*, int*, int*);
int TQ_IX_D3TR(double*, int*, int*, double*, int*, int*, int*, int*, int*, double*);
int TQ_J_RTR1(double*, int*, int*, int*, int*, int*);
int TQ_J_RTR6(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*);
int TQ_J_RTR7(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*);
int TQ_IX_D2LI(int*, int*, int*, int*, int*, int*, int*, int*);
int TQ_J_ADTR(double*, int*, int*, int*, int*, int*, int*, char*, double*, int*, int*, int*, int*,
              double*, double*, double*);
int TQ_J_ADTR2(double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*,
               int*, int*, int*, double*, double*, double*, double*);
int TQ_J_MOVTR(double*, int*, int*, int*, int*, int*, int*, int*, double*, double*);
int TQ_J_DEPTR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*);
int TQ_J_ADDTR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, char*);
int TQ_J_DETR1(int*, int*, int*, int*);
int TQ_JI_FLPG(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*);
int TQ_JJ_GEN0(double*, int*, int*, double*);
int TQ_ISO_X3(double*, int*, double*, int*, int*, double*, double*, int*, int*);
int TQ_JJ_BR10(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, double*, int*, int*, int*);
int TQ_JJ_BR30(double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
               int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, double*, int*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
               int*);
int TQ_JJ_BR01(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*,
               int*, int*, int*, int*, double*, int*, int*, int*);
int TQ_JJ_BR03(double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
               int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
               int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, double*, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, int*);
int TQ_IX_D2TR(double*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, double*);
int TQ_JZ_CLO3(double*, double*, double*, double*, double*, double*, double*, double*, int*, int*,
               double*, double*, double*, double*, double*, double*, double*, double*);
int TQ_JZ_CL3S(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               int*, double*, double*, int*, int*, double*, double*, double*, double*, double*,
               double*, double*, double*);
int TQ_JZ_CLO3D(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                int*, double*, double*, int*, int*, double*, double*, double*, double*, double*,
                double*, double*, double*);
int TQ_JZ_CLO4(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, int*, int*, double*, double*, double*,
               double*, double*, double*, double*, double*);
int TQ_J_CLPA1(double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*);
int TQ_JV_PRFC(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
               int*, int*, double*, int*, double*, char*, int*, int*, double*, double*);

#ifdef __cplusplus
}
#endif
