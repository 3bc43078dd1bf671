#pragma once
// Alignment fragments from surveyed points: sorting route points, fitting
// arc fragments, filling a corner, assembling a preliminary alignment.
//
// Conventions:
// - Points come as a flat point buffer with its layout (stride, x column,
//   y column, columns from 1). Point numbers in index pairs and triples are
//   1-based; a pair (0, 0) ends a list.
// - A fragment record is three points (start, middle, end: six doubles) of a
//   straight (kind 0), arc (kind 1) or spiral piece (kind 2).
// - Result: 0 success, a positive code with no answer (1 and 3 of TQ_NJ_BI
//   are answers, see there).

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TQ_ALIGNMENT_OK = 0,
    TQ_ALIGNMENT_BAD_INPUT = 11,
    TQ_ALIGNMENT_CAPACITY = 17,
    TQ_ALIGNMENT_INTERNAL = 16,
};

// The length of an alignment of n fragments (records of six doubles, kinds
// 0 straight measured along its chord, others along the arc through their
// three points) plus `startChainage` (the chainage of its start): the
// chainage of its end. -1 for n < 0.
double TQ_SS_PRFC(double* records, int* kinds, int* n, double* startChainage);

// Orders points along the route: the chain starts at the point nearest the
// reference and goes on to the nearest point not yet taken. Records are four
// doubles (x, y in, then x, y of the next point of the route out; the last
// keeps its own). A point within `duplicate` of one already taken is dropped
// (the count shrinks). The ids of points after which the route jumps farther
// than `gap` go to the list (breaks of the survey). 0 or a positive code.
int TQ_NJ_SORT(double* records, int* ids, int* count, double* refx, double* refy, double* gap,
               double* duplicate, int* list, int* listCount, int* capacity);
// The ids of the route's points where its direction turns by more than
// `angle` degrees (the vertices of the tangent polygon) go to the list.
int TQ_NJ_ANCR(double* records, int* ids, int* count, double* angle, int* list, int* listCount,
               int* capacity);

// For each index pair (first, last) of the k pairs: the arc through the
// run's first, middle and last points (a straight where they are collinear)
// when every point of the run lies within `tolerance` of it; answered as a
// fragment record. The work buffers are scratch space of `workCapacity`.
int TQ_NJ_CLO(double* points, int* stride, int* xcol, int* ycol, int* n, int* pairs, int* k,
              int* workPairs, int* workCapacity, double* workDoubles, int* workInts,
              int* workPairs2, int* workCapacity2, double* tolerance, double* fragments,
              int* fragmentCount, int* capacity);

// The arc of radius r1 in the corner p1, p2 (vertex), p3: its tangent
// points (start, end), its bulge (tangent of a quarter of its angle,
// counter-clockwise positive), the tangent length (vertex to tangent point)
// and the arc length. Code 0; 1 when there is no arc: the corner turns less
// than `minDeflection` radians or the arc leaves less than `keep1` of the
// first or `keep2` of the second tangent; 3 (answer written) when r1 is below
// the design minimum r2; 11 for bad input.
int TQ_NJ_BI(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
             double* r1, double* r2, double* keep1, double* keep2, double* sx, double* sy,
             double* ex, double* ey, double* bulge, double* tangentLength, double* arcLength,
             double* minDeflection);

// A preliminary alignment from the points: straight fragments over the index
// ranges of pairsB (nB of them), the arc fragments D over the ranges of
// pairsC and the spiral fragments F over those of pairsE (one range per
// fragment, in order). Every fragment at least `minLength` long (chord) is
// answered, ordered by its first point, with the triple (first, last, kind).
int TQ_NJ_LTS(double* points, int* stride, int* xcol, int* ycol, int* pairsB, int* nB, int* pairsC,
              double* fragmentsD, int* nD, int* pairsE, double* fragmentsF, int* nF, int* triples,
              double* fragments, int* count, int* capacity, double* minLength);

// Attaches fragments to a preliminary alignment: the m fragments and their
// triples (first, last, kind) are ordered by first point, and a fragment
// whose range lies within the previous one's or whose ends lie farther than
// `tolerance` from its first and last points is dropped; m shrinks.
int TQ_NJ_CL1(double* points, int* stride, int* xcol, int* ycol, int* triples, double* fragments,
              int* m, double* tolerance);

#ifdef __cplusplus
}
#endif
