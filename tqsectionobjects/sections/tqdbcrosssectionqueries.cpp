// The cross section's questions about its points: elevation and grade at
// an offset, the offsets of its points, and its bounds for section views.
#include <algorithm>
#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/ge/zcgecontext.h"

namespace {

bool sameOffset(double a, double b) {
    return isEqual(a, b, ZcGeContext::gTol);
}

// A vertical line through the offset meets the polyline of the points first,
// in the order of its segments, at `vertex` (a point's own offset) or inside
// segment `segment`. False when it does not meet it.
struct Meeting {
    int vertex = -1;
    int segment = -1;
};

// `inOrder`: the offsets are known to be ascending, none of them not a
// number; the meeting is then found by halving instead of by walking.
bool firstMeeting(const ZcArray<TqRsCrossSectionPoint*>& points, double offset, Meeting& at,
                  double (*offsetOf)(const TqRsCrossSectionPoint*), bool inOrder = false) {
    const int n = points.length();
    if (n == 0) return false;
    if (n == 1) {
        if (!sameOffset(offsetOf(points[0]), offset)) return false;
        at.vertex = 0;
        return true;
    }
    if (inOrder && !std::isnan(offset)) {
        // Ascending offsets fall into those below the offset and not the
        // same, those the same (one run), and those above and not the same.
        // The walk below stops at the first point of the run, or in the
        // segment that leads to it when that point lies above the offset;
        // with no run, in the segment across the offset.
        int low = 0, high = n;  // first point the same or above
        while (low < high) {
            const int middle = low + (high - low) / 2;
            const double x = offsetOf(points[middle]);
            if (sameOffset(offset, x) || x > offset)
                high = middle;
            else
                low = middle + 1;
        }
        if (low == n) return false;
        const double x = offsetOf(points[low]);
        if (low == 0) {
            if (!sameOffset(offset, x)) return false;
            at.vertex = 0;
        } else if (x > offset) {
            at.segment = low - 1;
        } else {
            at.vertex = low;
        }
        return true;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const double x0 = offsetOf(points[i]);
        const double x1 = offsetOf(points[i + 1]);
        if (sameOffset(offset, x0)) {
            at.vertex = i;
            return true;
        }
        if ((x0 < offset && offset < x1) || (x1 < offset && offset < x0)) {
            at.segment = i;
            return true;
        }
        if (sameOffset(offset, x1)) {
            at.vertex = i + 1;
            return true;
        }
    }
    return false;
}

}  // namespace

int TqDbCrossSection::segmentAt(double offset) const {
    Meeting at;
    if (!firstMeeting(
            points(), offset, at, [](const TqRsCrossSectionPoint* p) { return p->m_offset; },
            m_pointsInOrder))
        return -1;
    return at.segment >= 0 ? at.segment : at.vertex;
}

double TqDbCrossSection::elevationAt(double offset) const {
    assertReadEnabled();
    Meeting at;
    if (!firstMeeting(
            points(), offset, at, [](const TqRsCrossSectionPoint* p) { return p->m_offset; },
            m_pointsInOrder))
        return kNoValue;
    if (at.vertex >= 0) return points()[at.vertex]->m_elevation;
    const TqRsCrossSectionPoint* a = points()[at.segment];
    const TqRsCrossSectionPoint* b = points()[at.segment + 1];
    const double t = (offset - a->m_offset) / (b->m_offset - a->m_offset);
    return a->m_elevation + t * (b->m_elevation - a->m_elevation);
}

double TqDbCrossSection::gradeAt(double offset) const {
    assertReadEnabled();
    Meeting at;
    if (!firstMeeting(
            points(), offset, at, [](const TqRsCrossSectionPoint* p) { return p->m_offset; },
            m_pointsInOrder))
        return kNoValue;
    const int segments = points().length() - 1;
    if (segments < 1) return kNoValue;
    // A vertex takes the segment that leaves it (the last point the last
    // segment), as a polyline's derivative at a vertex parameter does.
    int segment = at.segment >= 0 ? at.segment : std::min(at.vertex, segments - 1);
    auto run = [&](int i) { return points()[i + 1]->m_offset - points()[i]->m_offset; };
    int chosen = -1;
    for (int i = segment; i < segments && chosen < 0; ++i)
        if (run(i) != 0.0) chosen = i;
    for (int i = segment - 1; i >= 0 && chosen < 0; --i)
        if (run(i) != 0.0) chosen = i;
    if (chosen < 0) return kNoValue;
    return (points()[chosen + 1]->m_elevation - points()[chosen]->m_elevation) / run(chosen);
}

bool TqDbCrossSection::getPointOffset(ZcGeDoubleArray& offsets, double tolerance,
                                      bool visibleOnly) const {
    assertReadEnabled();
    bool kept = false;
    double last = 0.0;
    for (int i = 0; i < points().length(); ++i) {
        const TqRsCrossSectionPoint* point = points()[i];
        if (visibleOnly && !point->m_visibility) continue;
        if (kept && tolerance != 0.0 && std::fabs(point->m_offset - last) < tolerance) continue;
        offsets.append(point->m_offset);
        last = point->m_offset;
        kept = true;
    }
    return !offsets.isEmpty();
}

bool TqDbCrossSection::getBoundaries(double& left, double& right, double& minElevationOut,
                                     double& maxElevationOut) const {
    assertReadEnabled();
    {
        TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
        if (!line) return false;
        left = line->leftOffset();
        right = line->rightOffset();
        line->close();
    }
    double low = kNoValue;
    double high = kNoValue;
    for (int i = 0; i < points().length(); ++i) {
        const double elevation = points()[i]->m_elevation;
        if (elevation == kNoValue) continue;
        if (low == kNoValue || elevation < low) low = elevation;
        if (high == kNoValue || elevation > high) high = elevation;
    }
    if (low != kNoValue && high != kNoValue) {
        minElevationOut = low;
        maxElevationOut = high;
        return true;
    }
    minElevationOut = 0.0;
    maxElevationOut = 20.0;
    return false;
}

bool TqDbCrossSection::getBoundariesView(double& left, double& right, double& minElevationOut,
                                         double& maxElevationOut) const {
    if (!getBoundaries(left, right, minElevationOut, maxElevationOut)) return false;
    const double low = std::trunc(minElevationOut / 5.0);
    const double high = std::trunc(maxElevationOut / 5.0);
    minElevationOut = 5.0 * (minElevationOut >= 0.0 ? low - 1.0 : low - 2.0);
    maxElevationOut = 5.0 * (maxElevationOut >= 0.0 ? high + 2.0 : high + 1.0);
    return true;
}
