#pragma once
// Grading family of the numeric library: crossings of a plan polyline with an
// infinite line, the lines where two triangulated surfaces meet, loop removal,
// triangulation of slope polylines, draping a polyline on a surface, and the
// elevation crossings of two polylines with the section polygon built on them.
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

// ---- Slope triangulation -----------------------------------------------------
// Shared meaning of TQ_J_TRS4T and TQ_J_TRS5T. Every point buffer (groups,
// boundary, lines, result) is read and written through the layout descriptor;
// a record whose x, y (and z, when there is a z column) all equal -999999 ends
// an open chain, all equal -999998 a closed one; a chain whose first and last
// points lie within `tol` in plan is closed as well. Points within `tol` in
// plan count as one (the first keeps its z).
// - Crest: one chain (the boundary / the first chain of group 1; further
//   chains of group 1 count as structure lines). Slope lines: the lines /
//   the chains of group 2. Structure lines (group 3): edges only.
// - Region covered by the triangles:
//   * an open slope line l0..lk: the polygon l0..lk, P(lk), the crest's
//     vertices back to P(l0), where P is the nearest point of the crest in
//     plan (a crest vertex within `tol`, else a new point on the crest with z
//     interpolated). On a closed crest the stretch between P(l0) and P(lk)
//     that holds the nearest point to the line's middle (its middle vertex, or
//     the middle of its one segment) is taken. The union of these polygons.
//   * closed slope lines: the area inside an odd number of them, the closed
//     crest counted with them (so a closed crest and a closed slope line
//     around it give the ring between).
//   * no slope line: inside the closed crest, else the convex hull.
// - Every segment of every chain (and the joins from a slope line's ends to
//   the crest) is an edge of the triangulation; chains that cross are split
//   at the crossing, which becomes a new point with the mean of the two
//   chains' interpolated z.
// - Result points: the points that some triangle uses, in input order (crest,
//   slope lines, structure lines), then the added points. Triangles
//   counter-clockwise, three 1-based point numbers each; neighbour slot k
//   holds the 1-based triangle across the side from corner k to corner k+1,
//   0 on the border.
// - Codes: 0; -5 (a complete answer) when chains crossed and crossing points
//   were added; TQ_NATIVE_BAD_INPUT for a bad descriptor, count or
//   coordinate; TQ_NATIVE_NO_ROOM when points, triangles or list entries
//   exceed their room (outputs then incomplete); TQ_NATIVE_DEGENERATE when no
//   triangle lies in the region. The work buffers are not used.
int TQ_J_TRS4T(double* group1, int* count1, double* group2, int* count2, double* group3,
               int* count3, double* tol, double* res, int* stride, int* xc, int* yc, int* zc,
               int* resCount, int* cap, int* work1, int* work1Count, int* work1Cap, int* work2,
               int* work2Count, int* work2Cap, int* work3, int* work3Count, int* work3Cap,
               int* tris, int* nbrs, int* triCount, int* triCap, int* work4, int* work4Count,
               int* work4Cap, int* work5);
// As TQ_J_TRS4T with the boundary (one chain, no end record needed) as crest
// and the lines as slope lines; no structure lines. Besides the triangles it
// returns in `list` the outlines of the covered region: for every border loop
// of the triangles its 1-based result point numbers counter-clockwise, the
// first repeated at the end, then 0.
int TQ_J_TRS5T(double* boundary, int* boundaryCount, double* lines, int* lineCount, double* tol,
               double* res, int* stride, int* xc, int* yc, int* zc, int* resCount, int* cap,
               int* work1, int* work1Count, int* work1Cap, int* work2, int* work2Count,
               int* work2Cap, int* tris, int* nbrs, int* triCount, int* triCap, int* list,
               int* listCount, int* listCap, int* work);

// ---- Draping ------------------------------------------------------------------
// Lays the polyline q (records through the layout; the last record -999998
// closes it, -999999 leaves it open) on the triangulated surface (t: f
// triangles of 1-based corners over the n points of p). Every segment is cut
// where it enters, crosses and leaves triangles in plan; z comes from the
// plane of the triangle holding each point, so every point lies on the
// surface. Parts of the plan path outside the triangles are left out: each
// part inside becomes one line, ended by a record of three -999999; a closed
// polyline inside all along repeats its first point at the end, and one that
// leaves the surface has its last part joined to its first.
// - ra: every point of the draped path: the polyline's vertices and the
//   points where it crosses triangle sides.
// - rb: the same lines through the polyline's own vertices and each line's
//   two ends only (the profile at the polyline's vertices).
// - rc: for every record of ra, the 1-based triangle, the 1-based segment
//   and the parameter along that segment (0 to 1); separators in place.
// Lines of fewer than two points are left out. nbrs, boundary, the search
// structure of TQ_JI_NDX (i1, i2, block) are accepted for the calling
// convention and not read: triangles are found through a bucket grid.
// TQ_NATIVE_NO_ROOM when a result exceeds its room; TQ_NATIVE_BAD_INPUT for
// corners outside the points or a bad descriptor.
int TQ_JV_PRZZ(int* tris, int* nbrs, int* triCount, double* p, int* stride, int* xc, int* yc,
               int* zc, int* n, int* cap, int* boundary, int* boundaryCount, double* q, int* qCount,
               int* i1, int* i2, double* block, double* ra, int* raCount, int* raCap, double* rb,
               int* rbCount, int* rbCap, double* rc, int* rcCount, int* rcCap);

// ---- Elevation crossings and section polygon ------------------------------------
// Both polylines (records x, y, z, stride 3) are measured by their relative
// plan length s, 0 at the first point and 1 at the last; z is linear between
// vertices. A crossing is a place s where the sign of zA(s) - zB(s) changes
// (differences within 1e-10 count as 0; a run of zeros between two signs
// puts the crossing at its start; touching without a change is none). Each
// crossing gives a record of five doubles: s, then x and y of polyline A at
// s, then x and y of polyline B at s, in increasing s.
// TQ_NATIVE_BAD_INPUT for fewer than 2 points; TQ_NATIVE_DEGENERATE for a
// polyline without plan length; TQ_NATIVE_NO_ROOM beyond `cap` records.
int TQ_IG_PR1(double* a, int* aCount, double* b, int* bCount, double* res, int* resCount, int* cap);
// Section polygon over the crossings of TQ_IG_PR1 (records of five doubles,
// only their first value s is read; s outside [0, 1] is bad input). The
// polygon p is rebuilt (its incoming points are not read), through the
// layout: polyline A's points with a point inserted at every crossing (at
// its s, z interpolated), then polyline B's points likewise; `pCount` is set.
// - o1: the 1-based polygon numbers of A's part in order.
// - o2: the 1-based polygon numbers of B's part in order, signed: positive
//   where B lies above A (cut: the slope rises from A to B) or level with it,
//   negative where below (fill). Between two crossings one sign holds, taken
//   at the place of that stretch where the two differ most; a crossing point
//   carries the sign of the stretch it ends.
// - o3: per crossing, a pair of 0-based polygon numbers: B's crossing point,
//   then its partner, A's crossing point.
int TQ_IG_PR2(double* p, int* stride, int* xc, int* yc, int* zc, int* pCount, int* cap, double* a,
              int* aCount, double* b, int* bCount, double* d, int* dCount, int* o1, int* o1Count,
              int* o1Cap, int* o2, int* o2Count, int* o2Cap, int* o3, int* o3Count, int* o3Cap);

#ifdef __cplusplus
}
#endif
