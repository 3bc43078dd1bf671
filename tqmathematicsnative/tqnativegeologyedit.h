#pragma once
// Geological section family of the numeric library (IG): editing, queries
// and element renaming on a built section.
//
// The section is the one that the section routines build (see the section
// model in tqnativegeology.h): borehole nodes first, one description each;
// contents records (borehole, first, last) over the columns; edges whose
// `from` may carry a sign that is read by its absolute value; borders as
// closed rings of point numbers (a repeated first point at the end, or an
// implicit closing edge; entries 0 are skipped) indexed by contents records
// (element, first, last); segment k belonging to border k. A point inside
// some column's first..last is a borehole node: it never moves, merges or
// disappears. An edit writes every edge it rewrites with positive numbers.
//
// Fragment description: one int per edge, lo * 1000 + hi, where lo <= hi
// are the elements of the borders on the edge's two sides (0 for a side with
// no border); -1 for an edge that lies on no border.
//
// Tolerance: two positions closer than 1e-6 drawing units are one node, and
// a position that close to an edge lies on it (the section routines' node
// tolerance).
//
// Codes (beside the umbrella's conventions): 0 success; TQ_NATIVE_BAD_INPUT
// a count, number or record out of range; TQ_NATIVE_NO_ROOM a capacity too
// small; TQ_NATIVE_FAILED the edit or query has no answer here (no node or
// edge at the given position, an edit that would make lines cross); every
// failure leaves the buffers and counts as they were.

#include "tqmathematicsnative/tqnativesurface.h"  // TQ_NATIVE_* codes

#ifdef __cplusplus
extern "C" {
#endif

// ---- Shared routines of the edits ------------------------------------------

// Check of an edited section. Rejects (TQ_NATIVE_BAD_INPUT) a negative
// count, a point with a non-finite coordinate, an edge or contents record
// that names a point outside 1..pointCount, a contents record with
// first > last; rejects (TQ_NATIVE_FAILED) two edges that cross at a point
// inside both (touching and collinear overlap are accepted: pinched layers
// run together). Accepted: the section stays as it was except that edges
// joining a point to itself and repeated edges are removed (the edge count
// drops; the edges kept keep their order) and every `from` is written
// positive. Nothing is written on rejection.
int TQ_IG_R24(double* points, int* pointCount, int* contents, int* contentsCount, int* edges,
              int* edgeCount);

// Flat point list to edges: each pair of consecutive non-zero entries of a
// run is one edge; a run ends at an entry 0 and where it comes back to its
// first point (a closed border), and a run of more than two points that does
// not come back is closed by an edge from its last point to its first (a
// border whose ring is implicit). An edge met twice (the side shared by two
// borders) is kept once. TQ_NATIVE_NO_ROOM beyond `capacity` edges.
int TQ_IG_L21(int* list, int* listCount, int* edges, int* edgeCount, int* capacity);

// Edges to a flat point list: the lines of the edge list, one contents
// record (0, first, last) per line. A line is a maximal chain of edges
// through points where exactly two edges meet, from one end point to the
// other; a closed chain starts and ends at its lowest point number and
// repeats it at the end. Every line is followed by an entry 0 in the list.
// `work` (workCapacity ints) is used for point degrees and must hold the
// largest point number. TQ_NATIVE_NO_ROOM beyond either capacity.
int TQ_IG_L22(double* points, int* edges, int* edgeCount, int* list, int* listCount,
              int* listCapacity, int* work, int* workCapacity, int* contents, int* contentsCount,
              int* contentsCapacity);

// ---- Edits -----------------------------------------------------------------

// Inserts the straight fragment from a to b. Each end must be a node (within
// the tolerance) or lie on an edge, which is then split by a new point at
// the foot of the end on it. The fragment must not cross an edge, pass
// through a node or repeat an edge. Adds at most two points and three edges.
int TQ_IG_R21(double* points, int* pointCount, int* capacity, int* contents, int* contentsCount,
              double* ax, double* ay, double* bx, double* by, int* edges, int* edgeCount,
              int* edgeCapacity);

// Deletes the fragment at p: the edge nearest to p (within the tolerance)
// and the edges that continue it through free nodes where exactly two edges
// meet. A fragment with an edge between two points of one borehole column is
// refused. Free nodes left without edges are removed when no borehole node
// follows them (numbers of borehole nodes never change).
int TQ_IG_R22(double* points, int* pointCount, int* contents, int* contentsCount, double* px,
              double* py, int* edges, int* edgeCount);

// Moves the free node at the old position to the new one. A borehole node is
// refused, and so is a move onto another node or one that makes an edge of
// the node cross another edge. A new position on an edge that does not end
// at the node splits that edge at the node (one edge added).
int TQ_IG_R23S(double* points, int* pointCount, int* contents, int* contentsCount, double* oldX,
               double* oldY, double* newX, double* newY, int* edges, int* edgeCount,
               int* edgeCapacity);

// Moves a window of nodes: c and d are opposite corners of a window (the
// routine rewrites them as its lower-left and upper-right corners), and every
// free node inside it moves by x times the displacement from a to b. Refused
// when x or a coordinate is not finite, when no free node lies in the window
// (the corners are still rewritten) or when an edge would cross another.
int TQ_IG_R13(double* points, int* pointCount, int* capacity, int* contents, int* contentsCount,
              int* edges, int* edgeCount, int* edgeCapacity, double* ax, double* ay, double* bx,
              double* by, double* cx, double* cy, double* dx, double* dy, double* x);

// Splits node n (a point number) in two: a new point at p takes over the
// edges from n to the points listed in `nodes`, and a new edge joins n to
// it. Every listed point must share an edge with n, and n must keep at least
// one edge of its own; a split whose edges would cross is refused.
int TQ_IG_R16(double* points, int* pointCount, int* capacity, int* contents, int* contentsCount,
              int* edges, int* edgeCount, int* edgeCapacity, int* nodes, int* nodeCount, int* n,
              double* px, double* py);

// Slides the node of an admissible path (the path's only negative entry,
// made by TQ_IG_R19) to p, a point on the path's polyline. pathTags[k] must
// still be the number of the edge between |path[k]| and |path[k+1]| (a
// stale path is refused). The nodes between the node's old place and p are
// handed from the line on one side of the node to the other: the edge before
// the node on the path is replaced by one that skips it, the path edge at p
// is split by the node, and the node's other edges follow it.
int TQ_IG_R18(double* points, int* pointCount, int* capacity, int* contents, int* contentsCount,
              int* edges, int* edgeCount, int* edgeCapacity, int* path, int* pathCount,
              int* pathTags, int* pathTagCount, double* px, double* py);

// Route along the section's lines from the node at a to the node at b: the
// point numbers of the shortest chain of edges by length, a first. `value`
// in: 1 to pass only through free nodes between the ends, 0 through any;
// out: the number of edges on the route. TQ_NATIVE_FAILED when no route.
int TQ_IG_R15(double* points, int* pointCount, int* contents, int* contentsCount, int* edges,
              int* edgeCount, double* ax, double* ay, double* bx, double* by, int* path,
              int* pathCount, int* capacity, int* value);

// Admissible movement of the pinch-out node at p (a free node on three or
// more edges). The pinched layer is the sector between consecutive edges of
// the node with the smallest angle; its two edges start the upper and lower
// lines of the layer, the edge most nearly opposite them starts the merged
// line. Each line is followed, from the node, along edges of the same
// fragment description through nodes where it continues alone, and stops at
// a borehole node, at a node farther from p than `factor` times the
// section's size, or where it branches. path = the upper line (mode 1) or
// the lower line (mode 2) from its far end, then the node (its number
// negated), then the merged line; pathTags[k] = the edge number from
// |path[k]| to |path[k+1]| (pathCount - 1 entries). TQ_NATIVE_BAD_INPUT for
// another mode or a factor not above 0.
int TQ_IG_R19(double* points, int* pointCount, int* contents, int* contentsCount, int* edges,
              int* fragments, int* edgeCount, double* px, double* py, double* factor, int* path,
              int* pathCount, int* pathCapacity, int* pathTags, int* pathTagCount,
              int* pathTagCapacity, int* mode);

// Automatic pinching-out: the edge list is made anew from the borehole
// columns. descriptions: one record per point (zero records for points
// without one); a column's layers are the bottom elements of its points top
// down. Neighbouring columns (by the station of their top point) are joined
// along an alignment of their layer sequences (fewest unmatched layers; a
// layer against a different one is joined as if matched). A layer missing on
// one side pinches out: when its element lies in i1..i2 (both 0: every
// element) its bounding lines meet at a new point at the fraction d of the
// distance between the columns, otherwise they meet at the other column.
// Points after the last borehole node are dropped before the new pinch-out
// points are appended. TQ_NATIVE_BAD_INPUT when d is not inside (0, 1).
int TQ_IG_R32(int* descriptions, double* points, int* pointCount, int* capacity, int* contents,
              int* contentsCount, int* i1, int* i2, double* d, int* edges, int* edgeCount,
              int* edgeCapacity);

// ---- Queries ---------------------------------------------------------------

// Upper and lower border of the section: for each connected piece of the
// edge list (pieces in order of their leftmost station), the walk along its
// outside from its leftmost to its rightmost node, over the top for the
// upper border and under the bottom for the lower one (highest and lowest of
// equal stations). Pieces are separated by an entry 0 and the code is then
// -1 (a complete answer); 0 for one piece. Edges must name points in
// 1..capacity.
int TQ_IG_H6(double* points, int* edges, int* edgeCount, int* work, int* upper, int* upperCount,
             int* upperCapacity, int* lower, int* lowerCount, int* lowerCapacity);

// Fragment description: description[k] for each edge k as described above,
// from the borders (rings of the border list, located by their contents
// records; positions must lie in 1..the list's length as the caller
// guarantees).
int TQ_IG_L37(int* borderPoints, int* borders, int* borderCount, int* edges, int* edgeCount,
              int* description);

// Station point of each borehole column: the column's top point; (0, 0) for
// a record with first < 1 or last < first.
int TQ_IG_H8(double* points, int* contents, int* contentsCount, double* stations);

// Contact points: the numbers of the column points between two different
// elements (top and bottom of the element code both non-zero and unequal),
// columns in contents order, top down.
int TQ_IG_H9(int* descriptions, int* descriptionCount, int* contents, int* contentsCount,
             int* contacts, int* contactCount);

// Element under p, from a border list: `tags` is the flat ring list that the
// border records `contents` index (as for TQ_IG_IG3). valueA = the element
// of the stratum at p, valueB = the number of its smallest ring around p;
// -1 and 0 when p lies in no stratum (code 0 all the same).
int TQ_IG_IG2(double* points, int* tags, int* contents, int* contentsCount, double* px, double* py,
              int* valueA, int* valueB);

// Stratum under p. A ring contains p by the crossing rule; p lies in element
// e when an odd number of the rings of e contain it (rings of one element
// nested inside each other are its holes). Of several such elements the one
// with the smallest containing ring wins. element = e, borderNumbers = its
// smallest containing ring, then the rings of e inside that ring (its
// holes). element -1 and no numbers when p lies in no stratum (code 0).
// `work` receives 1 for each ring around p, else 0.
int TQ_IG_IG3(double* points, int* borderPoints, int* borders, int* borderCount, double* px,
              double* py, int* borderNumbers, int* borderNumberCount, int* work, int* element);

// ---- Element renaming --------------------------------------------------------
// `tags` is the flat ring list that the border records index; `contents` is
// the borehole contents list. The stratum at p is found as by TQ_IG_IG3.
// Renaming sets the element of the renamed rings to the new number and the
// integer of segment k to it for every renamed ring k (segment k belongs to
// border k). `value` carries the new element in and the old one out.
// TQ_NATIVE_FAILED when p lies in no stratum, TQ_NATIVE_BAD_INPUT for a new
// number outside 0..999; nothing changes then.

// With descriptions (one per borehole node, no count): a column edge (k,
// k+1) on a renamed ring is a layer of the renamed stratum, so the bottom
// element of node k and the top element of node k+1 become the new number
// (the polygon builder takes a ring's element from its column edges).
// option 0: the stratum at p (its ring and holes); 1: every ring of its
// element. listOut = the numbers of the renamed borders.
int TQ_IG_R25Q(int* descriptions, double* points, int* contents, int* contentsCount, int* tags,
               int* borders, int* borderCount, double* px, double* py, int* value, int* listOut,
               int* listCount, int* work1, int* work2, int* segmentCount, double* segments,
               int* segmentTags, int* option);

// The stratum at p only, without descriptions.
int TQ_IG_R27(double* points, int* contents, int* contentsCount, int* tags, int* borders,
              int* borderCount, double* px, double* py, int* value, int* segmentCount,
              double* segments, int* segmentTags);

// Every border and segment of element a becomes element b.
// TQ_NATIVE_FAILED when no border carries a; TQ_NATIVE_BAD_INPUT for b
// outside 0..999.
int TQ_IG_R26(double* points, int* contents, int* contentsCount, int* tags, int* borders,
              int* borderCount, int* a, int* b, int* segmentCount, double* segments,
              int* segmentTags);

#ifdef __cplusplus
}
#endif
