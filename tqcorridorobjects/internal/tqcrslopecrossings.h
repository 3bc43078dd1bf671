#pragma once
// Where a cross line of the alignment meets a slope's edge lines: the point
// of their segments (in plan) nearest to the cross line's origin, with its
// elevation interpolated along the segment hit. A slope draws a stroke
// every metre and a half along the road between its two edges, so the
// segments near the origin are found through a box tree over them; the
// answer is the one looking at every segment in turn gives (scanNearest)
// wherever that one lies within the reach asked.
#include <vector>

#include "tqmathematics/tqgeboxtree.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqCrSlopeCrossings {
public:
    // Over the segments of the lines, which must outlive it.
    TqCrSlopeCrossings(const ZcArray<ZcGePoint3d>* const* lines, int lineCount);

    // The nearest point where the line through the origin along `across`
    // meets a segment; false when it meets none. Among equally near points
    // the first met (by line, then segment) stays.
    bool scanNearest(const ZcGePoint2d& origin, const ZcGeVector2d& across,
                     ZcGePoint3d& found) const;
    // The same point when it lies within `reach` of the origin; otherwise
    // false, or a point farther than `reach`.
    bool nearest(const ZcGePoint2d& origin, const ZcGeVector2d& across, double reach,
                 ZcGePoint3d& found) const;

private:
    // A segment: its line and first point.
    struct Segment {
        int line = 0, index = 0;
    };

    // Tries the segment against the best so far, as the scan does.
    void tryHit(const Segment& segment, const ZcGePoint2d& origin, const ZcGeVector2d& across,
                bool& any, double& best, ZcGePoint3d& found) const;

    const ZcArray<ZcGePoint3d>* const* m_lines;
    std::vector<Segment> m_segments;
    TqGeBoxTree m_tree;    // over the segments' plan extents
    bool m_finite = true;  // every point a number: else only ever scanned
};
