#pragma once
// What the general labels share: the tables of the values and locations a
// label style of theirs offers, and the filling of a style's feature data
// from them.
#include <initializer_list>

#include "zrx/ge/zcgepoint2d.h"

class TqStFeatureData;

namespace tqtp {

// The system's no-value marker and the null point made of it.
inline constexpr double kGeneralLabelNoValue = -1e20;
bool isNullLabelPoint(const ZcGePoint2d& point);

struct GeneralLabelValue {
    const wchar_t* caption;
    int valueType;
};

struct GeneralLabelLocation {
    const wchar_t* caption;
    unsigned int number;
};

// Appends the values (usable in the editor, not expressions) and the
// locations (`insertion` marks the label's own point), then attaches the
// expression storage of the style type of the working drawing.
void appendGeneralLabelFeatures(TqStFeatureData& data,
                                std::initializer_list<GeneralLabelValue> values,
                                std::initializer_list<GeneralLabelLocation> locations,
                                unsigned int insertion, int styleType);

}  // namespace tqtp
