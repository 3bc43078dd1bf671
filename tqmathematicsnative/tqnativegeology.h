#pragma once
// Geological section family of the numeric library (IG).
//
// Shared conventions (beside those of the umbrella header): boreholes,
// elements and points are 1-based numbers, 0 for none. A description record
// is five ints: borehole number, depth order of the point in its column
// (0 at the mouth), element code top * 1000 + bottom (the elements above and
// below the point), and two ints written as 0. A contents record is three
// ints: content, first, last (1-based, inclusive). An edge is two ints, the
// point numbers of its ends.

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

#ifdef __cplusplus
}
#endif
