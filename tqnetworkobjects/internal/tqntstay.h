#pragma once
// What the fixed and the slide stay share: their sizes, their plan symbol
// by drawing type and their stream. The two classes are one design twice;
// they differ in kind codes, accessor names and the ring's drag colour.
#include <cstdint>

#include "zrx/db/zdbdwgfiler.h"

class TqDbVertex;
class ZcGiWorldDraw;

struct TqNtStayShape {
    static constexpr std::int16_t kCurrentVersion = 2;

    std::int16_t version = kCurrentVersion;
    // 0 a bar with a cross at each end, 1 a cross at the node, 2 nothing,
    // 3 a ring; any other value a cross at one end of the bar.
    std::int16_t typeDrawing = 0;
    // Half-lengths: of the bar, of the crosses at its ends, of the cross at
    // the node; the ring's diameter.
    double length = 6.0;
    double across = 2.0;
    double size = 4.0;
    double drawDiam = 2.0;
};

// The symbol of drawing types 0, 1 and others (types 2 and 3 draw none),
// across the pipe at the node: square to it on a straight run, along the
// bisector at a bend.
void tqntDrawStayStrokes(const TqDbVertex& node, const TqNtStayShape& shape, ZcGiWorldDraw* draw);

// The ring of drawing type 3: a plain circle in `dragColour` while dragging,
// else a wide closed polyline in the node's colour.
void tqntDrawStayRing(const TqDbVertex& node, const TqNtStayShape& shape, ZcGiWorldDraw* draw,
                      std::uint16_t dragColour);

// The stay's fields after the node's: version 2, draw diameter, drawing
// type, length, across size, size.
Zcad::ErrorStatus tqntWriteStay(ZcDbDwgFiler* filer, const TqNtStayShape& shape);
// The version is always read; version 1 has no draw diameter, older ones
// nothing more. A newer version answers eMakeMeProxy, since what follows
// in the network's stream could not be found. The shape changes only when
// the whole read succeeds.
Zcad::ErrorStatus tqntReadStay(ZcDbDwgFiler* filer, TqNtStayShape& shape);
