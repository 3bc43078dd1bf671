#pragma once
// What the networks module's demonstrations share: networks built from
// plain points.
#include <initializer_list>

#include "tqnetworkobjects/tqdbnet.h"

// Plain nodes at the points, their ids counted from the first; false when
// the network refuses one.
inline bool networkDemoAddVertices(TqDbNet& net, std::initializer_list<ZcGePoint2d> points,
                                   int firstId) {
    int id = firstId;
    for (const ZcGePoint2d& p : points)
        if (!net.addVertexAt(net.numVerts(), p, TqDbVertex::kVertex, id++)) return false;
    return true;
}
