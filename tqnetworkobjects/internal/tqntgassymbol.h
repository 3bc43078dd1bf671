#pragma once
// What the three gas fittings share: where the node stands on its network
// and the outline of a symbol, drawn as thin lines while dragging and as
// one wide polyline otherwise.
#include <cstdint>

#include "zrx/ge/zcgepoint3d.h"

class TqDbNet;
class TqDbVertex;
class ZcGiWorldDraw;

struct TqNtGasPlace {
    const TqDbNet* net = nullptr;
    int index = -1;
    // The node's plan point (z 0), the output scale and the network
    // distance of the point (0 when the network has no length there).
    ZcGePoint3d point;
    double scale = 1.0;
    double dist = 0.0;
};

// False when the node has no network or is not in its vertex list.
bool tqntGasPlace(const TqDbVertex& node, TqNtGasPlace& place);

// The network's plan point at the distance (z 0); false off the network.
bool tqntGasPointAt(const TqNtGasPlace& place, double dist, ZcGePoint3d& point);

// The plan direction of the span at the node (towards the next vertex, or
// from the previous one at the last), unit length; (1, 0) when the node has
// no span of any length.
ZcGeVector3d tqntGasSpanDirection(const TqNtGasPlace& place);

// The outline through the points: while dragging one host line per side in
// `dragColour`; otherwise one polyline (closed when asked) of width output
// scale × the network's linetype scale × its node line width in the node's
// colour on the traits' layer.
void tqntDrawGasOutline(const TqDbVertex& node, const TqNtGasPlace& place, ZcGiWorldDraw* draw,
                        const ZcGePoint3d* points, int count, bool closed,
                        std::uint16_t dragColour);
