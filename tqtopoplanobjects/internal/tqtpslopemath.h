#pragma once
// The slope mathematics as the 2D slope calls it: through these two slots,
// which hold the mathematics module's routines, so that a test can record
// what a slope hands over and answer with strokes of its own. The strokes
// come back by value: the slope reads only their ends.
#include "tqmathematics/tqmtslope.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx/zcarray.h"

namespace tqtp {

using SlopeCalculate = int (*)(const ZcDbPolyline* crest, const ZcDbPolyline* toe, double step,
                               ZcArray<TqMtSlope::Stroke>& longStrokes,
                               ZcArray<TqMtSlope::Stroke>& shortStrokes, ZcArray<void*>& regions,
                               int& flag, ZcArray<int>& flags, int type, double lengthLong,
                               int methodLong, double lengthShort, int methodShort, int deadMethod,
                               double reach, int halfStep);
using SlopeBuildRegions = int (*)(const ZcDbPolyline* crest, const ZcDbPolyline* toe,
                                  ZcArray<int>& flags, int& flag, ZcArray<void*>& regions);

SlopeCalculate& slopeCalculateRoutine();
SlopeBuildRegions& slopeBuildRegionsRoutine();

}  // namespace tqtp
