#pragma once
// What the plan and the 3D street do after a junction search: a street met
// before the search or by it that the street no longer joins takes the
// street out of its list of joining streets. The list changes only here,
// where the search already holds the street open for write, so that the
// change is recorded for undo; drawing reads the list and never writes it.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqcvstreet {

// Each street of `met` (once, null ids aside) that `joins` says the street
// `self` no longer joins, and that lists `id`, drops it: `self` itself
// through `dropOwn()`, another street through `dropFrom(street)`, which
// opens it for write. A street that does not list `id` is only read, so it
// is not marked changed.
template <class Street, class Joins, class DropOwn, class DropFrom>
void leaveStreetsNotJoined(const Street& self, const ZcDbObjectId& id,
                           std::initializer_list<ZcDbObjectId> met, Joins joins, DropOwn dropOwn,
                           DropFrom dropFrom) {
    if (id.isNull()) return;
    std::vector<ZcDbObjectId> left;
    for (const ZcDbObjectId& other : met)
        if (!other.isNull() && std::find(left.begin(), left.end(), other) == left.end())
            left.push_back(other);
    for (const ZcDbObjectId& other : left) {
        if (joins(other)) continue;
        if (other == id) {
            if (self.findSoftPtrIdStreets(id) >= 0) dropOwn();
            continue;
        }
        {
            ZcDbObjectPointer<Street> street(other, ZcDb::kForRead);
            if (street.openStatus() != Zcad::eOk || street->findSoftPtrIdStreets(id) < 0) continue;
        }
        dropFrom(other);
    }
}

// A junction search of either street (`search`, for its start or its end)
// and, after it, the leaving of the streets met before or by it that the
// street no longer joins (`leave` with their ids).
template <class Street, class Search, class Leave>
int searchThenLeave(const Street& street, Search search, Leave leave) {
    const ZcDbObjectId startMet = street.getStartId(), endMet = street.getEndId();
    const int found = search();
    leave({startMet, endMet, street.getStartId(), street.getEndId()});
    return found;
}

}  // namespace tqcvstreet
