// The strokes of a slope built from the crest vertices towards the toe.
#include "internal/tqtpslopemath.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/ed/zedprompts.h"

void TqDbSlope2d::buildByVertices(const TqDb3dPolyline& crest, const SlopeScale& scale) {
    (void)crest;
    (void)scale;
}
