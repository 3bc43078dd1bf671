#pragma once
// Records of the grade surface and grade elevation operations of
// TqMt3dGrade. The class packs and unpacks them; their values follow the
// grading routines' convention (tqmathematicsnative/tqnativegradefootprint.h),
// summarised at each record.
#include "zrx/rx/zcarray.h"

// One footprint point with its slopes. The records of one call form an open
// chain (a closed footprint repeats its first record at the end).
struct FootprintData {
    // x, y, z of the footprint point; cut slope m and fill slope m (horizontal
    // run per unit of height, 0 for a vertical wall); plan direction of the
    // slope in radians, counter-clockwise from the x axis.
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // Bit 1 switches the cut slope off at this point, bit 2 the fill slope.
    unsigned char flag = 0;
};

// What the slope of one footprint record became, in record order.
struct FootprintTopology {
    // 1 cut (target above the point), 2 fill (below), 0 the point lies on the
    // target, 3 the slope needed is switched off, 4 the slope does not meet
    // the surface (or the point lies outside it).
    int number = 0;
    // Plan width of the slope: distance from the footprint point to its
    // daylight point (0 unless cut or fill).
    double value = 0.0;
};

// One cut or fill polygon: a closed ring over the returned points.
struct GradePolygonData {
    int number = 0;  // 1-based position in its list
    int first = 0;   // 0-based first and last positions in the routine's index list
    int last = 0;
    // 0-based numbers in the returned point list (the ring, its first point
    // repeated at the end) and, per kept point, the routine's flag byte:
    // 1 footprint point, 2 daylight point, 3 on both footprint and target.
    // Copying a record copies both arrays element by element.
    ZcArray<int> pointIndexes = ZcArray<int>(0, 8);
    ZcArray<int> pointFlags = ZcArray<int>(0, 8);
};
