#pragma once
// One count of the changes of sample lines' stations in the process, moved
// by every change wherever it is made (the line's one station setter, which
// its setter, rebuild, grips, copy, filing and undo go through), whatever
// the module's reactor switches say, by every erasure of a line and its
// return and by every open of a line for write, with the line of each of
// the latest changes. A sections container
// keeps its lines' stations keyed by the count it saw: when the count has
// moved, it reads again only the lines that moved since, or every line once
// the changes since are no longer all kept.
#include <cstdint>
#include <vector>

#include "zrx/db/zdbobjectid.h"

namespace tqsc {

class StationStamp {
public:
    // The changes so far.
    static std::uint64_t now();
    // The line's station went from `was` to `is`: a change when the two
    // differ bit for bit and the line is in a drawing (a line out of one is
    // listed nowhere).
    static void moved(const ZcDbObjectId& line, double was, double is);
    // The line is being erased or brought back: whether it opens changes,
    // which its station, as a container holds it, follows.
    static void erasing(const ZcDbObjectId& line);
    // The line is being opened for write, or its open switched to write:
    // until it is closed it does not open for anyone else, and a container
    // stops counting it by its station.
    static void opening(const ZcDbObjectId& line);
    // `lines` becomes the line of each change after the count `since`,
    // oldest first; false, and `lines` empty, when they are not all kept.
    static bool movedSince(std::uint64_t since, std::vector<ZcDbObjectId>& lines);
};

}  // namespace tqsc
