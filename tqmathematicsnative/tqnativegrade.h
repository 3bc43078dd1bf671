#pragma once
// Grading family of the numeric library: crossings of a plan polyline with an
// infinite line and the lines where two triangulated surfaces meet.
//
// Shared conventions (beside those of the umbrella header and the surface
// family): a layout descriptor is four ints (stride, x column, y column, third
// column), columns 1-based; point numbers in index line lists are 1-based and
// an entry below 1 ends the current line.

#ifdef __cplusplus
extern "C" {
#endif

// Crossings of the straight segments of a polyline (vertices v[0..count-1],
// consecutive vertices joined; no closing segment) with the infinite line
// through (x1, y1) and (x2, y2).
// - Third column (zc): above 0 the vertex z, interpolated along the segment
//   into each crossing; 0 gives crossings z = 0.
// - `order`: 0 keeps the polyline's order; any other value orders the
//   crossings by their position along the line from (x1, y1) towards (x2, y2).
// - `tol`: plan distance within which two crossings count as one (a vertex on
//   the line is met by both its segments); 0 or less means 1e-9.
// - A segment lying on the line contributes its two ends.
// Writes at most `cap` records of three doubles (stride 3) to `res`; answers
// TQ_NATIVE_NO_ROOM (count = records written) when more would be needed,
// TQ_NATIVE_BAD_INPUT for a coincident line definition or a bad descriptor.
int TQ_JM_LINP(double* v, int* stride, int* xc, int* yc, int* zc, int* count, double* x1,
               double* y1, double* x2, double* y2, int* order, double* res, int* resCount, int* cap,
               double* tol);
// As TQ_JM_LINP, but the third column of each vertex is the bulge of the
// segment that starts there (tangent of a quarter of the included angle,
// counter-clockwise positive), so arc segments are met as arcs. Crossings come
// in polyline order, along each arc in the arc's direction; z = 0.
int TQ_JM_LJNP(double* v, int* stride, int* xc, int* yc, int* bc, int* count, double* x1,
               double* y1, double* x2, double* y2, double* res, int* resCount, int* cap);
// Lines where two triangulated surfaces meet. p1 holds the first surface's
// `p` points (layout 1), t1 its `f` triangles (three 1-based numbers each);
// p2 / t2 / g the second surface (layout 2, point count not needed: the
// corner numbers bound it). Each pair of non-coplanar triangles that meet
// contributes the segment common to both; segments are joined end to end
// into lines. The line points are appended to p1 after its points (ends
// closer than `tol` count as one point; `p` is raised) and `lines` receives,
// per line, its point numbers in order (a closed line repeats its first
// number at the end) and then 0. Coplanar overlaps contribute nothing.
// At most `cap` points in p1 and `linesCap` entries; TQ_NATIVE_NO_ROOM when
// more are needed (outputs then incomplete). `work` is not used.
int TQ_J_CRTR4(double* p1, int* stride1, int* xc1, int* yc1, int* zc1, int* p, int* cap, int* t1,
               int* f, double* p2, int* stride2, int* xc2, int* yc2, int* zc2, int* t2, int* g,
               int* lines, int* lineCount, int* linesCap, int* work, double* tol);

// Cuts the loops out of a chain whose self-crossings TQ_JJ_CRLI has noded
// (a crossing then appears twice in the list). A loop is the stretch of the
// list between two passages of one point, the shortest first.
// - Open chain (first and last entries differ): every loop is cut out, the
//   crossing kept once.
// - Closed chain (last entry repeats the first): the stretch and the rest of
//   the chain are both closed; the one turning the wanted way is kept
//   (`clockwise` not 0: clockwise, else counter-clockwise); when both turn
//   alike the smaller in area is cut out.
// Rewrites the list and its count in place; the points are not changed.
int TQ_J_DLOO6(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap, int* list,
               int* listCount, int* listCap, int* clockwise);

#ifdef __cplusplus
}
#endif
