#pragma once
// The plan pictures the road commands draw for a sheet: the alignment's own
// direction arrows are a share of each element's length (a triangle 110 m
// long on a 1.3 km straight), drawn across whatever lies there. On a sheet
// they are made no longer than its smallest text, as an engineer's plan
// draws them, and the alignment's own drawing stays as it is.
#include <cstddef>
#include <vector>

#include "headless/recordedprimitive.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

namespace dozuv::road {

// The entities recorded as on a white sheet (demoRecordOnWhiteSheet), with
// the places of the direction arrows their alignments drew: the first of
// each arrow's three strokes.
struct SheetRecording {
    std::vector<tqheadless::RecordedPrimitive> primitives;
    std::vector<std::size_t> arrows;
};
SheetRecording sheetRecord(ZcDbDatabase* db, const std::vector<ZcDbObjectId>& ids);

// The height of the smallest text that shows something among the
// primitives; 0 without one.
double sheetSmallestText(const std::vector<tqheadless::RecordedPrimitive>& primitives);

// Each arrow longer than the length shrunk about its tip to it (its width
// in proportion); with a length of 0 the arrows are left out. The
// recording's arrows are gone from its list afterwards.
void sheetShrinkArrows(SheetRecording& recording, double length);

}  // namespace dozuv::road
