#pragma once
// What the building's setters, reader and geometry share about its numbers:
// the finite checks the reader holds a record to, and the segment an
// aperture parameter falls on.
#include <cmath>
#include <limits>

#include "tqsiteplanobjects/tqdbbuilding.h"
#include "zrx/db/zdbpolyline.h"

namespace tqcvbuilding {

// The segment a parameter along the wall falls on, or -1 for one that names
// none: not finite, negative or past any index. An aperture may sit past the
// outline's end (a vertex removed after it was placed), so this is where a
// parameter becomes an index, never by a bare cast.
inline int segmentOf(double param) {
    if (!(param >= 0.0 && param < static_cast<double>(std::numeric_limits<int>::max()))) return -1;
    return static_cast<int>(std::floor(param));
}

// An outline whose vertices, bulges, widths or elevation are not finite
// would hand its damage on to every aperture placed along it, and a
// building saved after that would no longer read.
inline bool finiteOutline(const ZcDbPolyline& outline) {
    if (!std::isfinite(outline.elevation())) return false;
    for (unsigned int i = 0; i < outline.numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
        outline.getPointAt(i, p);
        outline.getBulgeAt(i, bulge);
        outline.getWidthsAt(i, startWidth, endWidth);
        for (double v : {p.x, p.y, bulge, startWidth, endWidth})
            if (!std::isfinite(v)) return false;
    }
    return true;
}

inline bool finiteAperture(const TqDbBuilding::Aperture& a) {
    for (double v : {a.point.x, a.point.y, a.point.z, a.param, a.width, a.riskLen, a.riskWidth,
                     a.riskHeight, a.porchLen, a.porchWidth, a.porchLineWidth, a.porchHeight})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace tqcvbuilding
