#include "tqscstationstamp.h"

#include <bit>

namespace tqsc {

namespace {

// The latest changes kept: a container asked after more have been made
// reads all its lines once, for a container of real size (a few thousand
// lines) fewer reads than the changes were.
constexpr std::uint64_t kStationChangesKept = 1u << 14;

struct StationChanges {
    std::uint64_t count = 0;
    // The line of change k (from 1) at k - 1 modulo the number kept; grown
    // as changes come, so that a session of few changes holds few.
    std::vector<ZcDbObjectId> lines;
};

// The host calls the module on its one command thread.
StationChanges& stationChanges() {
    static StationChanges changes;
    return changes;
}

void recordChange(const ZcDbObjectId& line) {
    if (line.isNull()) return;
    StationChanges& changes = stationChanges();
    if (changes.lines.size() < kStationChangesKept)
        changes.lines.push_back(line);
    else
        changes.lines[changes.count % kStationChangesKept] = line;
    ++changes.count;
}

}  // namespace

std::uint64_t StationStamp::now() {
    return stationChanges().count;
}

void StationStamp::moved(const ZcDbObjectId& line, double was, double is) {
    if (std::bit_cast<std::uint64_t>(was) != std::bit_cast<std::uint64_t>(is)) recordChange(line);
}

void StationStamp::erasing(const ZcDbObjectId& line) {
    recordChange(line);
}

void StationStamp::opening(const ZcDbObjectId& line) {
    recordChange(line);
}

bool StationStamp::movedSince(std::uint64_t since, std::vector<ZcDbObjectId>& lines) {
    lines.clear();
    const StationChanges& changes = stationChanges();
    if (since > changes.count || changes.count - since > kStationChangesKept) return false;
    for (std::uint64_t k = since; k < changes.count; ++k)
        lines.push_back(changes.lines[k % kStationChangesKept]);
    return true;
}

}  // namespace tqsc
