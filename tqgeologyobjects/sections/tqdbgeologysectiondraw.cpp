// How a geological section sizes the views it is drawn in.
#include <algorithm>
#include <cmath>

#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"

namespace {

// Parts the pieces of the bottom border; not a point of it.
constexpr double kSectionDrawSeparator = -1e20;

// Five times the quotient truncated towards zero.
double sectionDrawFifth(double value) {
    return std::trunc(value / 5.0);
}

}  // namespace

void TqDbGeologySection::getBoundaries(double& stationMin, double& stationMax, double& elevationMin,
                                       double& elevationMax) const {
    assertReadEnabled();
    stationMin = -30.0;
    stationMax = 30.0;
    if (TqDbGeologyExtendedData* data = extendedData()) {
        // Without boreholes there are no stations to take.
        if (const int count = data->boreholeCount(); count > 0) {
            stationMin = data->boreholeStation(0);
            stationMax = data->boreholeStation(count - 1);
        }
        data->close();
    }
    if (pointCount(TqGo::kSectionDrawMode0) > 0) {
        elevationMin = 1e10;
        for (const ZcGePoint2d& point : m_bottomBorder)
            if (!(point.x == kSectionDrawSeparator && point.y == kSectionDrawSeparator))
                elevationMin = std::min(elevationMin, point.y);
        elevationMax = 0.0;
        for (const ZcGePoint2d& point : m_topBorder) elevationMax = std::max(elevationMax, point.y);
    } else {
        elevationMin = 0.0;
        elevationMax = 20.0;
    }
}

void TqDbGeologySection::getBoundariesView(double& stationMin, double& stationMax,
                                           double& elevationMin, double& elevationMax) const {
    getBoundaries(stationMin, stationMax, elevationMin, elevationMax);
    if (pointCount(TqGo::kSectionDrawMode0) <= 0) return;
    const double low = sectionDrawFifth(elevationMin);
    const double high = sectionDrawFifth(elevationMax);
    elevationMin = 5.0 * (elevationMin >= 0.0 ? low - 1.0 : low - 2.0);
    elevationMax = 5.0 * (elevationMax >= 0.0 ? high + 2.0 : high + 1.0);
}
