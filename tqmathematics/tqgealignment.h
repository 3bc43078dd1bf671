#pragma once
// TqGeAlignment: fitting a plan alignment to chains of surveyed points.
// Sorting route points, fitting arc fragments to a polyline, filling the
// corner of two tangents, building a preliminary alignment from fragments
// and attaching fragments to it, measuring its length. Static members; each
// packs host arrays into flat buffers and calls the numeric library.
//
// A fragment is a heap ZcGePolyline2d through three fit points (start,
// middle, end); fragments travel in arrays of untyped pointers, null entries
// are skipped on input, and those handed out belong to the array's holder.
// Index pairs travel as points holding whole numbers, index triples come
// back as 3D points.
#include "zrx/ge.h"

class TqGeAlignment {
public:
    TqGeAlignment() {}
    ~TqGeAlignment() {}
    TqGeAlignment& operator=(const TqGeAlignment&) { return *this; }

    // 1 with the chainage at the end of the fragments (value: the chainage
    // of the start) in `length`; 0 when the arrays differ in length or
    // after an unexpected error.
    static int service_getAlignmentLength(const ZcArray<ZcGePoint2d>& first,
                                          const ZcArray<ZcGePoint2d>& second,
                                          const ZcArray<ZcGePoint2d>& third,
                                          const ZcArray<int>& kinds, double& length, double value);
    // Points ordered along the route from the one nearest the reference;
    // kinds 1 after a gap longer than d1, 2 at a turn of more than d2
    // degrees; points within d3 of one taken are dropped. 1 or 0.
    static int sortAlignmentPoints(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& ids,
                                   const ZcGePoint3d& reference, ZcArray<ZcGePoint2d>& outFirst,
                                   ZcArray<ZcGePoint2d>& outSecond, ZcArray<int>& outIds,
                                   ZcArray<int>& outKinds, double d1, double d2, double d3);
    // Arc fragments over the index ranges of `pairs` within `value` of the
    // fit points. 1 or 0; fragments is emptied (not deleted) first.
    static int getSpiralAlignment(const ZcGePolyline2d& polyline, const ZcArray<ZcGePoint2d>& pairs,
                                  ZcArray<void*>& fragments, double value);
    // The arc of radius r1 in the corner; the routine's code (1: no arc, the
    // arc untouched). out1: tangent length, out2: arc length.
    static int filletTangentAlignment(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                      const ZcGePoint2d& p3, double r1, double r2,
                                      ZcGeCircArc2d& arc, double& out1, double& out2, double a,
                                      double b, double c);
    // The routine's code; 0 also for fewer than two points (nothing touched).
    static int createPreviouslyAlignment(
        const ZcArray<ZcGePoint2d>& points, const ZcArray<ZcGePoint2d>& pairsB,
        const ZcArray<ZcGePoint2d>& pairsC, const ZcArray<void*>& fragmentsD,
        const ZcArray<ZcGePoint2d>& pairsE, const ZcArray<void*>& fragmentsF,
        ZcArray<ZcGePoint3d>& triples, ZcArray<void*>& fragments, double value);
    // Rewrites the triples and fragments (deleting the fragments replaced).
    static int attachmentFragmentsPreviouslyAlignment(const ZcArray<ZcGePoint2d>& points,
                                                      ZcArray<ZcGePoint3d>& triples,
                                                      ZcArray<void*>& fragments, double value);
};
