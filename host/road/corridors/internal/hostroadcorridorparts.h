#pragma once
// What the corridor's plan and its surfaces both ask of the corridor data:
// a description by its name with every interval of the corridor, and the
// contour's points.
#include <string>

#include "tqcorridorobjects/tqdbcorridordata.h"
#include "zrx/ge/zcgepoint3d.h"

namespace dozuv::road {

// The corridor's description of that name (`made` when it is new, with
// only its name set), covering every interval of the corridor with its
// sampling stations in place of those it had.
template <class Description>
Description& corridorDescription(TqDbCorridorData& data, const std::wstring& name,
                                 int (TqDbCorridorData::*count)() const,
                                 Description& (TqDbCorridorData::*at)(int),
                                 int (TqDbCorridorData::*create)(), bool& made) {
    int index = -1;
    for (int i = 0; i < (data.*count)() && index < 0; ++i)
        if ((data.*at)(i).name() == CString(name.c_str())) index = i;
    made = index < 0;
    if (made) {
        index = (data.*create)();
        (data.*at)(index).setName(name.c_str());
    }
    Description& description = (data.*at)(index);
    while (description.intervalCount() > 0) description.removeIntervalAt(0);
    for (int i = 0; i < data.intervalCount(); ++i)
        description.addInterval(static_cast<int>(data.intervalAt(i).number()), true);
    return description;
}

// The points without a repeat of the one before, in space or (`inPlan`)
// in plan: the contour densified at the sampling stations repeats the
// sections' own points there.
ZcGePoint3dArray corridorDistinct(const ZcGePoint3dArray& points, bool inPlan);

// The contour as one closed line: along the right edge and back along the
// left.
ZcGePoint3dArray corridorOutline(const ZcGePoint3dArray& right, const ZcGePoint3dArray& left);

}  // namespace dozuv::road
