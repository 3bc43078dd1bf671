// The openings an offset line leaves where other streets start or end on
// it, and the corner arcs shortened to them.
#include "tqsiteplanobjects/tqdbstreet.h"

int TqDbStreet::findIntersectionPoints(int, int, int, int& startFree, int& endFree,
                                       const ZcGePoint3d&, const ZcGePoint3d&,
                                       ZcGiWorldDraw*) const {
    startFree = 1;
    endFree = 1;
    return 0;
}

int TqDbStreet::trimArcByFindingIntersectionPoints(int, ZcGeCircArc2d&, int) const {
    return 1;
}
