#pragma once
// TqMtMathematics: clipping by boxes and contours, point location against a
// contour, and the welding of cartogram polygons into shared vertices.
// Geometry is packed into flat point buffers with point-number lists for the
// numeric library; pieces come back as new host polylines that the caller
// owns.
#include "zrx/ge.h"

class TqMtMathematics {
public:
    TqMtMathematics();
    ~TqMtMathematics();
    TqMtMathematics& operator=(const TqMtMathematics& other);

    // Part of the segment in the box: the ends take that part's x and y
    // (z kept). False, ends untouched, when no part lies in the box.
    static bool tqmtClipLine(const ZcGeBoundBlock2d& box, ZcGePoint3d& first, ZcGePoint3d& second);
    // Pieces (new ZcGePolyline2d) of the line inside, or outside, the contour.
    static bool tqmtClipPlines(const ZcArray<ZcGePoint2d>& contour,
                               const ZcArray<ZcGePoint2d>& line, ZcArray<void*>& pieces,
                               bool inside);
    static bool tqmtClipPlines(const ZcGePolyline2d& contour, const ZcGePolyline2d& line,
                               ZcArray<void*>& pieces, bool inside);
    // Pieces (new ZcGePolyline3d) of the object inside the contour; codes
    // 0 done, 1 short contour, 2 short object, 3 nothing inside, negative
    // for a failed step.
    int tqmtClippingObject(const ZcGePolyline3d& contour, const ZcGePolyline3d& object,
                           ZcArray<void*>& pieces);
    // Contours (new ZcGePolyline3d, z = 0) of the area common to two contours.
    int tqmtClippingContour(const ZcGePolyline3d& first, const ZcGePolyline3d& second,
                            ZcArray<void*>& pieces);
    // location: 0 outside, 1 inside, 2 on the contour (z ignored).
    int tqmtPointLocationContour(const ZcGePolyline3d& contour, const ZcGePoint3d& point,
                                 int& location);
    // Welds the polygons' vertices (x and y within the tolerance) into points;
    // indexes lists each polygon's vertex positions, then INT_MIN.
    static void tqmtGetCartogramPolygonsTopologyIndexes(const ZcArray<ZcGePolyline3d>& polygons,
                                                        ZcArray<ZcGePoint3d>& points,
                                                        ZcArray<int>& indexes, double tolerance);

    double tolerance() const { return mTolerance; }

private:
    // The tolerance handed to the clipping and location routines.
    double mTolerance;
};
