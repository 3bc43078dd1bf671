#pragma once
// TqMtContourLocation: a contour made ready once for locating many points in
// it. Each point gets the answer TqMtMathematics::tqmtPointLocationContour
// gives with the same tolerance, but the contour is not packed and noded
// again for every point, and a location allocates nothing.
#include <vector>

#include "zrx/ge.h"

class TqMtContourLocation {
public:
    TqMtContourLocation(const ZcGePolyline3d& contour, double tolerance);

    // As tqmtPointLocationContour: 0 with the location (0 outside, 1
    // inside, 2 on the contour; z ignored), 1 for a contour of fewer than
    // three points, -10 when it could not be noded, -20 when the point
    // could not be located.
    int locate(const ZcGePoint3d& point, int& location) const;

private:
    int m_status = 0;
    double m_tolerance;
    std::vector<double> m_ring;
    int m_ringCount = 0;
};
