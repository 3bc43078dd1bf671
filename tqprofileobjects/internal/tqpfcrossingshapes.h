#pragma once
// The shapes another entity stands for in a profile view's (station,
// elevation), for the crossings of the parabolic elements: a profile
// tangent or a host or system line its segment, a circular element or a
// host or system arc its arc through start, middle and end, a parabolic
// element its parabola, an asymmetric one its two halves in order.
#include <vector>

#include "tqprofileobjects/tqgeparabola.h"
#include "zrx/db/zdbenums.h"
#include "zrx/ge.h"

class TqDbProfileView;
class ZcDbEntity;

struct TqPfCrossingShapes {
    std::vector<ZcGeLineSeg2d> segments;
    std::vector<ZcGeCircArc2d> arcs;
    std::vector<TqGeParabola> parabolas;

    // The shapes of the entity (none for another kind), points taken into
    // the open view.
    void collect(const ZcDbEntity* entity, TqDbProfileView& view);
    // Where the parabola crosses them, appended shape by shape.
    void crossings(const TqGeParabola& parabola, ZcDb::Intersect type,
                   ZcGePoint2dArray& found) const;
};
