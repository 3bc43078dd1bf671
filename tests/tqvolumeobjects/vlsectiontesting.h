#pragma once
// Shared pieces of the material-section tests: the section's protected
// computation opened up, point lists written inline, the shoelace area and
// point-list comparison within the global tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "zrx/ge/zcgepoint2d.h"

namespace tqvltest {

struct Probe : TqDbVolumeMaterialSection {
    using TqDbVolumeMaterialSection::calculateRedSectionShapes;
    using TqDbVolumeMaterialSection::calculateSurfaces;
    using TqDbVolumeMaterialSection::createSurfacePolyline;
    using TqDbVolumeMaterialSection::elevationAt;
    using TqDbVolumeMaterialSection::joinSurfacePolyline;
    using TqDbVolumeMaterialSection::setSampleLineId;
    using TqDbVolumeMaterialSection::trimPolyAt;
};

inline ZcGePoint2dArray line(std::initializer_list<ZcGePoint2d> points) {
    ZcGePoint2dArray out;
    for (const ZcGePoint2d& p : points) out.append(p);
    return out;
}

// The area inside a closed point list, by the shoelace formula.
inline double shoelace(const ZcGePoint2dArray& polygon) {
    double twice = 0.0;
    for (int i = 0; i + 1 < polygon.length(); ++i)
        twice += polygon[i].x * polygon[i + 1].y - polygon[i + 1].x * polygon[i].y;
    return std::fabs(0.5 * twice);
}

// A closed ring: at least a triangle, the last point the first.
inline bool isClosedRing(const ZcGePoint2dArray& polygon) {
    return polygon.length() >= 4 && polygon.first().isEqualTo(polygon.last());
}

inline ::testing::AssertionResult samePoints(const ZcGePoint2dArray& got,
                                             const ZcGePoint2dArray& want) {
    auto text = [](const ZcGePoint2dArray& points) {
        std::string out;
        for (const ZcGePoint2d& p : points)
            out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        return out;
    };
    bool same = got.length() == want.length();
    for (int i = 0; same && i < got.length(); ++i) same = got[i].isEqualTo(want[i]);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << text(got) << "want " << text(want);
}

}  // namespace tqvltest
