#pragma once
// The application data of one street grip: where it stands, what it moves
// (a corner arc's middle, start or end, a vertex, a leg or an offset's
// width), and the dynamic dimensions shown for it. Made by the street's
// grip collection, kept by the street until the host lets the grips go.
#include <cstdint>

#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class ZcDbDimension;

struct TqGpData {
    enum Kind : std::int32_t {
        kArcMiddle = 0,
        kArcStart = 1,
        kArcEnd = 2,
        kVertex = 3,
        kLegMiddle = 4,
        kWidth = 5,
    };
    // What a recorded dimension measures.
    enum DimKind : std::int32_t {
        kLegBefore = -1,
        kLegAfter = 1,
        kCornerRadius = 2,
    };

    ZcGePoint3d gripPoint;
    std::int32_t gripKind = kVertex;
    // The vertex of the grip; a leg grip's leg ends at it.
    std::int32_t vertexIndex = 0;
    // Width grips: +j for left offset line j, -j for right offset line j.
    std::int32_t offsetIndex = 0;
    // The dimension last made for the grip (owned by its dimension data).
    ZcDbDimension* dimension = nullptr;
    // Dimension data made while the grip is hot, and what each measures;
    // the host owns the data.
    ZcArray<ZcDbDimData*> dimDataList;
    ZcArray<std::int32_t> dimKinds;
};
