#pragma once
// Geological section family of the numeric library (IG).
//
// Shared conventions (beside those of the umbrella header): boreholes,
// elements and points are 1-based numbers, 0 for none. A description record
// is five ints: borehole number, depth order of the point in its column
// (0 at the mouth), element code top * 1000 + bottom (the elements above and
// below the point), and two ints (written as 0 by TQ_IG_H1; see the section
// model for the section's). A contents record is three
// ints: content, first, last (1-based, inclusive). An edge is two ints, the
// point numbers of its ends.

// ---- The geological section model made by the section routines ----------
//
// Plane: x = station along the section, y = elevation. Tolerance: two
// positions closer than 1e-6 drawing units (tqgeonet::kTolerance) are one node.
//
// Points. TQ_IG_G3GG writes the borehole nodes first: column 1 top down
// (collar, then the foot of each layer), column 2, ...; one description per
// borehole node (descriptionCount = number of borehole nodes). Free nodes
// (pinch-out points, depth-extrapolation ends, profile and extension nodes)
// follow, without descriptions. The routines that remove nodes remove only
// free nodes numbered above every borehole node, so the numbers of borehole
// nodes, and the contents list over them, never change.
//
// Section descriptions (5 ints per borehole node): site borehole number;
// depth order in the column (0 at the collar); element code top * 1000 +
// bottom (the layers above and below the node, 0 for none); the column
// number (1-based entry of the borehole contents list); 1 when the borehole's
// depth extrapolation is on, else 0.
//
// Borehole contents list: one entry per column, in section order (stations
// strictly increasing): content = site borehole number, first..last = its
// nodes from the collar down to the foot of its last layer.
//
// Edges: (from, to) pairs of 1-based point numbers. A from entry may carry a
// sign; every routine reads its absolute value and writes positive numbers.
// The edges form a connected planar straight-line network: two edges meet
// only at a shared end node, no node lies inside another edge. It holds the
// column edges (consecutive nodes of one contents run: edge (k, k+1) is the
// layer of element bottom(k) in that column), the correlation lines between
// columns, the top line (ground) and the bottom line (section bottom).
// The top line runs from the top of the leftmost vertical to the top of the
// rightmost one along the upper side of the outer boundary; the bottom line
// likewise along the lower side.
//
// Correlation (TQ_IG_G3GG): between two neighbouring columns the layers are
// matched by element in order (longest common subsequence; mode 2: most
// matched layers; mode 3 and above: most matched thickness; only elements of
// the correlation list when that list is not empty). A matched layer's top
// and bottom are joined column to column. Layers of one column that have no
// match in the other pinch out: their boundaries run to one pinch-out point
// P at the middle station of the two columns, halfway between the lines
// that bound the unmatched run; where both columns have unmatched layers
// between the same matched ones, both fans meet at P, and the matched layers
// above and below bend through P. Next to the ground and the section bottom
// P lies on that line, which stays straight. A column whose borehole has
// depth extrapolation on and whose foot lies above the deepest foot of the
// section gets a free node straight below, at that deepest elevation: its
// last layer is taken to go on down to it.
//
// Point tags (TQ_IG_G3GG, one per point): 1 borehole node, 2 pinch-out
// point, 3 depth-extrapolation end. Stations (one per column): (station,
// collar elevation). G3GG stations are the plan distances along the
// boreholes in list order, the first borehole at 0; TQ_IG_H7Q moves the
// columns to the stations of the section line.
//
// Border list (TQ_IG_L35Q, TQ_IG_L36): each border is one closed ring of
// point numbers, counter-clockwise (stratum on the left, positive area),
// its LAST entry REPEATING its FIRST; rings follow one another in the flat
// list without separators (a ring ends where its first point comes back).
// Border contents entry: content = element number of the stratum inside
// (0 when unknown), first..last = the ring's positions in the flat list
// (last - first + 1 = distinct points + 1, at least 4). The rings are the
// faces of the edge network: they do not overlap and together cover the
// section between the top and the bottom line; a stratum crossed by a
// column is one ring on each side of it.
//
// Element of a border (TQ_IG_L35Q): the element of the column edges on its
// ring (the longest total length wins; an edge from a column's foot straight
// down, the depth extrapolation, counts with the column's last layer); a
// border without column edges takes the integer of the first input segment
// whose midpoint lies strictly inside it; otherwise 0.
//
// Segment list (TQ_IG_L35Q output, renaming input and output): segment k
// belongs to border k (same order and count as the border contents list): a
// horizontal segment strictly inside the border's ring whose midpoint is an
// interior point of the stratum; its integer is the border's element number
// (equal to the border's content). A renaming that changes the content of
// border k should write the same number into segment k's integer: the next
// polygon build gives that number again to a border without column edges
// that contains the segment's midpoint (a border with column edges always
// takes the column's element).
//
// firstList / secondList (TQ_IG_L35Q): the point numbers of the top line and
// of the bottom line, each left to right, without 0 entries.
//
// Profile list (TQ_IG_H7Q output, TQ_IG_L35Q input): the point numbers of the
// top line left to right after the profile adaptation. The polygon builder
// takes it as its top line (firstList) when it is still a chain of edges from
// the left to the right end of the outer boundary, else it derives the top
// line anew.

#include "tqmathematicsnative/tqnativesurface.h"  // TQ_NATIVE_BAD_INPUT, TQ_NATIVE_NO_ROOM

#ifdef __cplusplus
extern "C" {
#endif

// Contact points of the layers of a site's boreholes.
// - Layers: `layerCount` records; three ints each in `layerInts` (borehole
//   number as listed in `boreholes`, reserved, element number 0..999) and the
//   thickness in `powers` (finite, above 0). The layers of one borehole are
//   taken in input order, top down.
// - Boreholes: `boreholeCount` numbers in `boreholes` (distinct, above 0)
//   with their mouths (x, y, ground elevation) in `mouths`.
// - Output per borehole, in list order: its mouth, then the foot of each of
//   its layers, each at the mouth's plan position and the elevation of the
//   mouth minus the thicknesses above; one description per point (element
//   code: the layer above * 1000 + the layer below); one contents record
//   (content = borehole number, first..last = its points) and one edge per
//   layer joining the layer's top and foot.
// - Needs room for layerCount + boreholeCount points, boreholeCount contents
//   records and layerCount edges.
// Returns 0; TQ_NATIVE_BAD_INPUT for a negative count, an unknown or repeated
// borehole, a bad element number or thickness; TQ_NATIVE_NO_ROOM when a
// capacity is too small (the counts then hold what was written).
int TQ_IG_H1(int* layerInts, double* powers, int* layerCount, int* boreholes, double* mouths,
             int* boreholeCount, int* descriptions, double* points, int* pointCount,
             int* pointCapacity, int* contents, int* contentsCount, int* contentsCapacity,
             int* edges, int* edgeCount, int* edgeCapacity);

// Contact points of one borehole, each point and edge as TQ_IG_H1 makes
// that borehole's among the others (both make a borehole's column alike).
// - Layers: `layerCount` records of the borehole, top down, laid out as in
//   TQ_IG_H1; each names the borehole `*borehole` (above 0).
// - Output: its mouth, then the foot of each layer, one description per
//   point, and one edge per layer, the points numbered from 1 at the mouth.
// - Needs room for layerCount + 1 points and layerCount edges.
// Returns 0; TQ_NATIVE_BAD_INPUT for a negative count, a borehole number not
// above 0, a layer of another borehole, a bad element number or thickness;
// TQ_NATIVE_NO_ROOM when a capacity is too small (the counts then hold what
// was written).
int TQ_IG_H1B(int* layerInts, double* powers, int* layerCount, int* borehole, double* mouth,
              int* descriptions, double* points, int* pointCount, int* pointCapacity, int* edges,
              int* edgeCount, int* edgeCapacity);

// Section of a site along a list of its boreholes (see the section model).
// - Site arrays as TQ_IG_H1 makes them: `siteDescriptions` and `sitePoints`
//   hold *pointCapacity items, located only through the `siteContents` runs
//   (content = site borehole number; every description of a run must name
//   that borehole).
// - `boreholes`: site borehole numbers in section order, negative when the
//   borehole's depth extrapolation is off. A number that the site contents
//   list does not hold is skipped.
// - `mode` 2: correlation by the number of matched layers; 3 and above: by
//   matched thickness. `correlationElements` (count may be 0): when not
//   empty, only layers of these elements are matched.
// - Outputs: descriptions (one per borehole node), points, contents (one per
//   column), edges, one station per column, one tag per point. `edgeWork`,
//   `work1`, `work2` are not used. Every output holds at most *capacity
//   items (the three capacities are the same N).
// Returns 0; -1 with a complete section when a listed borehole was skipped;
// TQ_NATIVE_BAD_INPUT for no usable borehole, a mode below 2, a run outside
// the capacity or not matching its descriptions, an element number outside
// 0..999; TQ_NATIVE_DEGENERATE when two listed boreholes share a plan
// position; TQ_NATIVE_NO_ROOM when an output would exceed its capacity.
int TQ_IG_G3GG(int* siteDescriptions, double* sitePoints, int* siteContents, int* siteContentsCount,
               int* boreholes, int* boreholeCount, int* descriptions, double* points,
               int* descriptionCount, int* pointCount, int* pointCapacity, int* contents,
               int* contentsCount, int* contentsCapacity, int* edges, int* edgeWork, int* edgeCount,
               int* edgeCapacity, int* mode, double* stations, int* pointTags, int* work1,
               int* work2, int* correlationElements, int* correlationCount);

// Adapts a section to the section line and its ground profile.
// - `boreholePoints`: one (station, elevation) per contents entry, stations
//   strictly increasing. Each column moves to its station and up or down so
//   that its collar gets the elevation (layer thicknesses kept). Free nodes
//   between two columns move with the linear blend of the two columns'
//   moves, free nodes beyond an end column with that column.
// - Top line between the first and last column: the polyline through the
//   collars and the profile vertices strictly between them, each profile
//   elevation blended as collar line + factor * (profile - collar line),
//   `factor` in 0..1. Free nodes of the old top line go onto it. Lines of the
//   section that rise above it are cut there (the cut points become top-line
//   nodes); nodes above it and the parts of lines above it go.
// - `profileList` out: the top line's point numbers, left to right.
// - Work buffers are not used.
// Returns 0; TQ_NATIVE_BAD_INPUT for bad counts, runs, edges, a factor
// outside 0..1 or stations not increasing; TQ_NATIVE_FAILED when the new
// top line would reach the bottom line or the network is not planar;
// TQ_NATIVE_NO_ROOM when a capacity would be exceeded.
int TQ_IG_H7Q(double* points, int* pointCount, int* pointCapacity, int* contents,
              int* contentsCount, int* edges, int* edgeCount, int* edgeCapacity,
              double* boreholePoints, double* profile, int* profileCount, double* factor,
              int* work1, int* work1Capacity, int* work2, int* work2Capacity, int* edgeWork,
              int* edgeWorkCapacity, int* profileList, int* profileListCount,
              int* profileListCapacity);

// Extends a section beyond its end columns by `left` and `right` (>= 0).
// An extension made before (free nodes beyond an end column, numbered above
// every borehole node) is removed first, so the routine can be run again.
// Every node on an end column's station gets a line outward to a new node at
// the given distance; the new nodes are joined top to bottom by a vertical
// line. Mode 2: the lines go on level; mode 1: they follow the slope of the
// ground's first (last) stretch, keeping their depths below it. A width 0
// adds nothing on that side.
// Returns 0; TQ_NATIVE_BAD_INPUT for bad counts, runs or edges, a negative
// or non-finite width or another mode; TQ_NATIVE_NO_ROOM when a capacity
// would be exceeded.
int TQ_IG_H4(double* points, int* pointCount, int* pointCapacity, int* contents, int* contentsCount,
             int* edges, int* edgeCount, int* edgeCapacity, double* left, double* right, int* mode);

// Section drawn with borehole columns of width `a` (>= 0), with stations
// scaled by `b` and elevations by `c` (both > 0, the column width is not
// scaled). Each column becomes a strip a wide centred on its station: the
// lines that reach the column from either side stop at the strip's side
// (each column node gives one node on each side, joined across the strip
// by a contact line), and the strip's two sides are drawn as lines.
// Output tags: the 1-based number of the section point that an output
// point copies or stands for (a strip's side node names its column node).
// The descriptions are not read; columns are the contents runs (and any
// node on a run's station). Inputs are not changed.
// Returns 0; TQ_NATIVE_BAD_INPUT for bad counts, runs, edges or numbers;
// TQ_NATIVE_FAILED when a strip would hold a free node or cross a line that
// does not end on its column; TQ_NATIVE_NO_ROOM when the output would exceed
// its capacity.
int TQ_IG_H5(int* descriptions, double* points, int* contents, int* contentsCount, int* edges,
             int* edgeCount, double* a, double* b, double* c, double* outPoints, int* outTags,
             int* outPointCount, int* outPointCapacity, int* outEdges, int* outEdgeCount,
             int* outEdgeCapacity);

// Strata polygons of a section: the faces of its edge network as border
// rings with their elements, the top and bottom lines and one segment per
// border (see the section model). Every buffer holds N items (*edgeCapacity);
// points and descriptions are located through the edges and contents runs.
// The segment list is read (its midpoints name the elements of borders
// without column edges) and rewritten.
// Returns 0; -1 with a complete answer when a border got no element;
// TQ_NATIVE_NO_ROOM; TQ_NATIVE_FAILED when the network is not planar,
// not connected or bounds no area; TQ_NATIVE_DEGENERATE for counts or
// numbers out of range. (Never 1: the caller writes back for codes up to 1.)
int TQ_IG_L35Q(int* descriptions, double* points, int* contents, int* contentsCount, int* edges,
               int* edgeCount, int* edgeCapacity, int* profileList, int* profileCount,
               int* profileCapacity, int* borderPoints, int* borderPointCount,
               int* borderPointCapacity, int* borders, int* borderCount, int* borderCapacity,
               int* firstList, int* firstCount, int* firstCapacity, int* secondList,
               int* secondCount, int* secondCapacity, int* segmentCount, double* segments,
               int* segmentTags);

// Border rings in layout mode: the faces of the network of `pointsB`
// (positions in the layout, with its count) and `edges`, counter-clockwise
// in the layout. `tags` and `pointsA` hold one item per point of `pointsB`:
// the point's element code (top * 1000 + bottom) and its section position.
// A border's element is that of the column edges on its ring: an edge whose
// upper end (in section positions, same station) has bottom element e equal
// to the top element of its lower end (or, for a lower end tagged 0 under an
// upper end with no element below, the upper end's top element: the depth
// extrapolation). Work buffers are not used.
// Returns 0; -1 with a complete answer when a border got no element;
// TQ_NATIVE_FAILED, TQ_NATIVE_DEGENERATE, TQ_NATIVE_NO_ROOM as TQ_IG_L35Q.
int TQ_IG_L36(int* tags, double* pointsA, double* pointsB, int* pointsBCount, int* edges,
              int* edgeCount, int* borderPoints, int* borderPointCount, int* borderPointCapacity,
              int* borders, int* borderCount, int* borderCapacity, int* edgeWork,
              int* edgeWorkCapacity, int* intWork, int* intWorkCapacity, int* contentsWork,
              int* contentsWorkCapacity);

// Corrects a border contents list against the boreholes. `tags` is the flat
// ring list that `borders` indexes; `otherPoints` holds one reference point
// per border (inside it when the caller last saw it, e.g. its segment's
// midpoint). Entries whose ring is not a closed ring of at least three
// distinct points with positive area are removed (the count only falls). A
// border with column edges gets their element; one without keeps its
// content when its reference point lies inside it, else takes the content
// of the first border whose reference point it contains. The caller
// guarantees that every number read lies within the arrays it passes.
// Returns 0; TQ_NATIVE_BAD_INPUT for a negative count.
int TQ_IG_L38(int* descriptions, double* points, int* contents, int* contentsCount,
              double* otherPoints, int* tags, int* borders, int* borderCount);

#ifdef __cplusplus
}
#endif
