#pragma once
// Slope hachure family of the numeric library (JS): the regions of an
// embankment or cut slope between its crest (upper edge) and toe (lower
// edge), and the hachure strokes laid across it.
//
// Shared conventions (beside those of the umbrella header):
// - Edge record: three doubles per vertex, x, y and the bulge of the segment
//   that starts there (tangent of a quarter of the included angle,
//   counter-clockwise positive). An edge is closed when its first and last
//   vertices coincide; otherwise open.
// - Result points: records of three doubles (x, y, 0). The crest's vertices
//   come first (crest order), then the toe's vertices in the crest's
//   direction of travel, then the extra points named below.
// - Kept buffers: what TQ_JS_F05W leaves for TQ_JS_F9FS.
//   K1: the crest chain, the 1-based result point number of every crest
//       vertex in order (count = crest vertices used).
//   K2: the toe chain in the crest's direction, the same way.
//   K3: three ints per region: first and last crest vertex (0-based, in the
//       K1 chain) and 1 when joining lines bound the region at both ends, 0
//       for the one region of a closed ring without breaks.
//   Bulge buffer (c doubles): per result point, the bulge of the chain
//       segment (crest or toe) that starts at it; 0 elsewhere.
//   Vertex buffer (4c doubles): per crest vertex i, four doubles: its arc
//       length along the crest, the arc length along the toe chain of the
//       toe point it is paired with, and that toe point's x and y.
// - Strokes: records of four doubles x1, y1, x2, y2. A long stroke runs from
//   its far end to its crest point (x2, y2 on the crest); a short stroke runs
//   from its crest point (x1, y1) to its far end.

#include "tqmathematicsnative/tqnativesurface.h"  // the TQ_NATIVE_* codes

#ifdef __cplusplus
extern "C" {
#endif

// Answer of TQ_JS_F05W with a complete result when the toe runs against the
// crest and was taken in the opposite direction.
#define TQ_NATIVE_SLOPE_TOE_REVERSED (-1)

// Geometry of a slope: result points, regions, their outlines and the
// joining lines, plus the kept buffers for TQ_JS_F9FS.
// - Input: crest and toe as edge records (at least 2 vertices each, counts at
//   most the capacity `pointCap`). Consecutive vertices closer than `tol`
//   count as one. When both are closed the slope is a ring; otherwise both
//   are read as open lines (a closing vertex is then an ordinary vertex).
// - Direction: an open toe whose last vertex is nearer to the crest's first
//   vertex than its own first vertex is taken reversed; a ring toe turning
//   the other way than the crest is taken reversed. The answer is then
//   TQ_NATIVE_SLOPE_TOE_REVERSED (-1) instead of 0, with a complete result.
// - Pairing: every crest vertex is paired with a toe point: an open slope
//   pairs its crest ends with the toe ends; every other crest vertex takes
//   the nearest toe point, kept in order along the toe (a point behind the
//   previous vertex's is moved up to it). A ring starts its toe chain at the
//   toe point nearest to the crest's first vertex. Between vertices, crest
//   and toe are paired in proportion of arc length.
// - Flags: byte i (i below the crest's vertex count) belongs to crest vertex
//   i; a non-zero byte breaks the slope there into two regions (ignored at
//   the ends of an open crest). A ring with breaks starts at its first
//   flagged vertex.
// - Regions: the stretches of the crest between breaks (a single one when
//   there is none). The index line list holds, per region, its outline over
//   the result points, then 0; `pairs` receives per region the 1-based first
//   and last list positions of its outline (0 not included). The outline of
//   a bounded region is one closed line: crest forward, the toe back, the
//   crest's first point again; a ring without breaks has two closed lines,
//   the crest and the toe, separated by 0. Arcs are traced by chords of at
//   most pi/36, coarser when the capacity would not hold them.
// - Joining pairs: (toe point, crest point) 1-based, one line per open end
//   and per break; a ring without breaks has none. Paired points coincide:
//   no line.
// - Capacity `pointCap` bounds result points and K1, K2, K3, bulge and flag
//   buffers (c) and the vertex buffer (4c); `listCap` the list,
//   `pairCap` and `joinCap` the pairs (two ints each). `k2Cap` and `k3Cap`
//   bound K2 and K3. The work buffers are not used.
// Returns 0 or -1 with a complete answer; TQ_NATIVE_BAD_INPUT for bad
// counts, capacities, a non-finite value or a tolerance not above 0;
// TQ_NATIVE_FAILED when the crest or the toe has no length;
// TQ_NATIVE_NO_ROOM when a capacity is too small (outputs incomplete).
int TQ_JS_F05W(double* crest, int* crestCount, double* toe, int* toeCount, int* k1, int* k1Count,
               double* points, int* pointCount, int* pointCap, int* k2, int* k2Count, int* k2Cap,
               double* bulges, int* k3, int* k3Count, int* k3Cap, double* tol, int* list,
               int* listCount, int* listCap, int* pairs, int* pairCount, int* pairCap,
               double* vertexData, int* work1, int* work2, char* flags, int* joins, int* joinCount,
               int* joinCap);

// Strokes of region `region` (1-based, of `regionCount`) of a slope prepared
// by TQ_JS_F05W, from the points (layout stride, x, y; `pointCount` of
// `pointCap`) and the kept buffers.
// - Positions: along the region's crest stretch, one every `step` (above 0)
//   of crest arc length, starting at the stretch's start for a positive
//   `mode` and at its end (running backwards) for a negative one; with
//   `halfStep` non-zero the first position lies half a step in. A position
//   on a joining line (the run's start of a bounded region) is counted in the
//   pattern but gets no stroke; the far end of the run gets none.
// - Full stroke: from the crest point of a position to its paired toe point;
//   a position whose full stroke is shorter than 1e-9 gets none.
// - Pattern, counted from the run's start: |mode| 2 alternates long and
//   short strokes (long first); |mode| 20 lays one long and two short ones.
//   Long strokes go to the first buffer, short ones to the second.
// - Lengths: `method` 0 takes the length as given (0 or less: no stroke of
//   that kind); 1 to 4 take |length| percent of a reference: 1 the full
//   stroke itself, 2 the longest full stroke of the whole slope, 3 the
//   longest of the region, 4 the mean over the region's crest segments of the
//   longest full stroke on each. A stroke never passes `reach` (above 0)
//   times its full stroke: 1.0 stops it at the toe.
// - Dead zone `deadMethod`: 0 keeps every stroke; 1 and 2 drop a stroke whose
//   toe point lies closer than half a step to that of the last stroke kept;
//   1 keeps counting dropped positions in the pattern, 2 counts kept strokes
//   only, so the alternation stays regular.
// - At most `cap1` / `cap2` strokes in the two buffers.
// The index line list and the region pairs are accepted for symmetry with the
// outline and not read. Returns 0; TQ_NATIVE_BAD_INPUT for a bad layout,
// count, region, mode, method, step, reach or kept buffer;
// TQ_NATIVE_NO_ROOM when a stroke buffer is full (counts = strokes written).
int TQ_JS_F9FS(double* points, int* stride, int* xc, int* yc, int* pointCount, int* pointCap,
               double* step, int* mode, double* length1, int* method1, double* length2,
               int* method2, int* deadMethod, double* reach, int* halfStep, int* list, int* pairs,
               double* vertexData, int* region, int* regionCount, int* k2, int* k2Count, int* k3,
               int* k3Count, int* k1, int* k1Count, double* bulges, double* strokes1,
               int* strokes1Count, int* strokes1Cap, double* strokes2, int* strokes2Count,
               int* strokes2Cap);

#ifdef __cplusplus
}
#endif
