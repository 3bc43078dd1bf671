#pragma once
// The points a profile sheet writes its elevations at. The compact
// elevation band writes a value for every point of every kind it collects,
// so a station that is a mark and a PVI both, or a PVI without a curve
// (its own curve's ends), would get its value twice, the second pushed
// beside the first. The sheet gathers its points itself, each station once
// and in order, into a profile through them at the design's elevations, and
// its elevation bands write at that profile's PVIs alone.
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;
class TqDbProfileViewBandStyleProfile;

namespace dozuv::road {

// An elevation band of the sheet writes at the PVIs of its points profile
// alone: the first profile's, or the second's for the ground's elevations.
void sheetPointsStyle(TqDbProfileViewBandStyleProfile& style, bool atSecond);

// The points profile of the design on the alignment, by the mark spacing
// and precision of the band style, with the crossings of the ground when
// asked; filed in the drawing outside model space like the sheets' breaks.
// Null without a design or when it does not calculate.
ZcDbObjectId sheetPointsProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment,
                                const ZcDbObjectId& style, const ZcDbObjectId& design,
                                const ZcDbObjectId& ground, bool crossings);

}  // namespace dozuv::road
