#pragma once
// TqUtMathematics: plain helpers over point arrays and single elements:
// finding a point, marking and removing duplicates, the foot of the
// perpendicular on a segment or an arc, ordering points and the centre of
// mass of a polygon. Results are 1 for success and 0 for failure unless a
// member says otherwise.
#include "zrx/ge.h"

class TqUtMathematics {
public:
    TqUtMathematics() {}
    ~TqUtMathematics() {}
    TqUtMathematics& operator=(const TqUtMathematics&) { return *this; }

    // index: the 1-based number of the matching point, 0 when none.
    static int findPoint(const ZcArray<ZcGePoint3d>& points, const ZcGePoint3d& point, int& index,
                         double tolerance, double secondTolerance);
    static int findPoint(const ZcArray<ZcGePoint2d>& points, const ZcGePoint2d& point, int& index,
                         double tolerance);
    // marks: the mark value for each point that repeats an earlier one (in
    // plan, within the tolerance), 0 for the others; count: how many.
    static int markDuplicatesPoints3D(const ZcArray<ZcGePoint3d>& points, ZcArray<int>& marks,
                                      int& count, int markValue, double tolerance);
    static int markDuplicatesPoints2D(const ZcArray<ZcGePoint2d>& points, ZcArray<int>& marks,
                                      int& count, int markValue, double tolerance);
    // Removes the points whose mark equals value.
    static int removeDuplicatesPoints3D(ZcArray<ZcGePoint3d>& points, const ZcArray<int>& marks,
                                        int value);
    static int removeDuplicatesPoints2D(ZcArray<ZcGePoint2d>& points, const ZcArray<int>& marks,
                                        int value);
    // Removes the points that repeat an earlier one in plan; count: how many.
    static int removeDuplicatesPoints3D(ZcArray<ZcGePoint3d>& points, int& count, double tolerance);
    static int removeDuplicatesPoints2D(ZcArray<ZcGePoint2d>& points, int& count, double tolerance);
    // The routine's result: 1 with the foot and the signed offset (positive
    // to the right of the element's direction); another value, foot
    // untouched, when the foot falls outside the element; 0 after a throw.
    static int getNormalPoint(const ZcGeLineSeg2d& segment, const ZcGePoint2d& point,
                              ZcGePoint2d& foot, double& offset);
    static int getNormalPoint(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, ZcGePoint2d& foot,
                              double& offset);
    // Points ordered by distance from the base point, each with that
    // distance; values (at least one per point) travel with them; points
    // closer than `parameter` to the one kept before are dropped.
    static int sortPolyline(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& values,
                            const ZcGePoint3d& base, ZcArray<ZcGePoint2d>& sortedPoints,
                            ZcArray<double>& sortedValues, double parameter);
    // (-1e20, -1e20) for fewer than two points or after a throw.
    static ZcGePoint2d getCoordinatesCentreMass(const ZcArray<ZcGePoint2d>& points);
    static ZcGePoint2d getCoordinatesCentreMass(const ZcArray<ZcGePoint3d>& points);
};
