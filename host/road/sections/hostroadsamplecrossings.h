#pragma once
// Neighbouring sample lines that cross each other in plan: on a curve whose
// radius is less than the lines' width on its inner side, each line reaches
// past the curve's centre into its neighbour's, and the areas between them
// are counted twice. SECTIONSALONG and MATERIALVOLUMES warn of them.
#include <string>
#include <vector>

#include "zrx/db/zdbobjectid.h"

class TqDbAlignment;

namespace dozuv::road {

// Two sample lines next to each other by station that cross.
struct SampleLineCrossing {
    double stationFrom = 0.0, stationTo = 0.0;  // their plan lengths, in order
    // Where they cross: the signed distance along the first line from its
    // station point (negative to the left of the alignment).
    double offset = 0.0;
    // The wider of the two lines' reach on the side where they cross.
    double width = 0.0;
    // The smallest radius of the alignment between the two stations; 0 on a
    // stretch without a curve or clothoid.
    double radius = 0.0;
};

// The neighbouring pairs of the lines (by station) that cross, in order.
std::vector<SampleLineCrossing> sampleLineCrossings(const TqDbAlignment& alignment,
                                                    const std::vector<ZcDbObjectId>& lines);

// The lines of a listing that say which lines cross, the side and how far
// the width reaches past the radius; none when no lines cross.
std::vector<std::wstring> sampleLineCrossingWarnings(TqDbAlignment& alignment,
                                                     const std::vector<SampleLineCrossing>& found);

}  // namespace dozuv::road
