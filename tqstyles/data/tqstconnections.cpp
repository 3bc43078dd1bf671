/*
 * Keeps links from one drawing object to others as handles in its extended data, and computes
 * class breaks for a set of numbers. The link functions open the object, take its data under the
 * application name as a chain of resbuf nodes, and close the object again before returning. One
 * shared helper turns a handle back into an object id in the object's own database, so entries
 * that lead nowhere are passed over. An edit is made on the chain in memory and reaches the object
 * through setXData. The break computation is independent of the links and works on a sorted copy
 * of the values.
 */
#include "tqstyles/tqstconnections.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhandle.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"

namespace {

// Extended data starts with a 1001 entry naming its application; a 1005 entry holds a handle as
// hexadecimal text.
constexpr short kConnectionAppGroup = 1001;
constexpr short kConnectionHandleGroup = 1005;

// The object a recorded handle leads to in `database`; null when none.
ZcDbObjectId connectionTarget(ZcDbDatabase* database, const resbuf* item) {
    ZcDbObjectId id;
    // The type is tested before the string is read, because resval is a union and rstring means
    // something only for text entries. This also skips the 1001 entry at the head.
    if (!database || item->restype != kConnectionHandleGroup || !item->resval.rstring) return id;
    const ZcDbHandle handle(item->resval.rstring);
    // With false, an unknown handle is an error and no new id is made for it.
    if (handle.isNull() || database->getZcDbObjectId(id, false, handle) != Zcad::eOk)
        return ZcDbObjectId();
    return id;
}

}  // namespace

bool tqstLabelIsConnectionExist(const CString& appName, const ZcDbObjectId& object,
                                const ZcDbObjectId& connected) {
    ZcDbObject* owner = nullptr;
    // The last argument also lets an erased object be opened, so its links can still be queried.
    if (zcdbOpenObject(owner, object, ZcDb::kForRead, true) != Zcad::eOk) return false;
    resbuf* list = owner->xData(appName.GetString());
    bool found = false;
    for (const resbuf* item = list; item && !found; item = item->rbnext) {
        const ZcDbObjectId target = connectionTarget(owner->database(), item);
        // Without the null test, a null `connected` would match an entry whose handle leads
        // nowhere.
        found = !target.isNull() && target == connected;
    }
    zcutRelRb(list);
    owner->close();
    return found;
}

bool tqstLabelAppendConnection(const CString& appName, const ZcDbObjectId& object,
                               const ZcDbObjectId& connected, ZcDbObjectReactor* reactor) {
    // Asked before the object is opened for write below, since the check opens the same object for
    // read.
    const bool exists = tqstLabelIsConnectionExist(appName, object, connected);
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    if (reactor) owner->addReactor(reactor);
    if (!exists) {
        // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
        ZCHAR handleText[17] = {};
        connected.handle().getIntoAsciiBuffer(handleText);
        resbuf* list = owner->xData(appName.GetString());
        if (!list) {
            // The application name must be registered in the database before extended data can be
            // set under it.
            zcdbRegApp(owner->database(), appName.GetString());
            list = zcutBuildList(kConnectionAppGroup, appName.GetString(), 0);
        }
        // The chain has at least its 1001 entry here, so the walk to the end starts from a real
        // node.
        resbuf* last = list;
        while (last->rbnext) last = last->rbnext;
        last->rbnext = zcutBuildList(kConnectionHandleGroup, handleText, 0);
        owner->setXData(list);
        zcutRelRb(list);
    }
    owner->close();
    return true;
}

bool tqstLabelRemoveConnection(const CString& appName, const ZcDbObjectId& object,
                               const ZcDbObjectId& connected) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(appName.GetString());
    bool removed = false;
    // The walk looks one node ahead: the predecessor is needed to unlink an entry, and the 1001
    // entry at the head is never a candidate.
    for (resbuf* before = list; before && before->rbnext; before = before->rbnext) {
        resbuf* item = before->rbnext;
        const ZcDbObjectId target = connectionTarget(owner->database(), item);
        if (target.isNull() || target != connected) continue;
        before->rbnext = item->rbnext;
        // zcutRelRb frees a whole chain, so the node is cut off first; otherwise the entries after
        // it, still part of `list`, would be freed too.
        item->rbnext = nullptr;
        zcutRelRb(item);
        removed = true;
        break;
    }
    if (removed) owner->setXData(list);
    zcutRelRb(list);
    owner->close();
    return removed;
}

bool tqstLabelGetConnectedIdArray(const CString& appName, const ZcDbObjectId& object,
                                  ZcDbObjectIdArray& ids) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForRead, true) != Zcad::eOk) return false;
    resbuf* list = owner->xData(appName.GetString());
    // An object with no data under this name answers false at once, whatever `ids` already holds.
    if (!list) {
        owner->close();
        return false;
    }
    for (const resbuf* item = list; item; item = item->rbnext) {
        const ZcDbObjectId target = connectionTarget(owner->database(), item);
        if (!target.isNull()) ids.append(target);
    }
    zcutRelRb(list);
    owner->close();
    return !ids.isEmpty();
}

int compareDoubles(const double* first, const double* second) {
    if (*first < *second) return -1;
    if (*first == *second) return 0;
    return 1;
}

void tqstСreateGroups(const ZcArray<double>& values, ZcArray<double>& breaks, int method,
                      int groups) {
    // Emptied before the checks, so refused input leaves no breaks from an earlier call.
    breaks.setLogicalLength(0);
    // A count below one would divide by zero: no breaks.
    if (values.isEmpty() || method < 0 || method > 2 || groups < 1) return;
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end(),
              [](double a, double b) { return compareDoubles(&a, &b) < 0; });
    const double low = sorted.front(), high = sorted.back();
    const int count = static_cast<int>(sorted.size());
    if (method == 0) {
        breaks.append(low);
        // Gives one break more than there are groups: values from 0 to 10 in 4 groups give 0, 2.5,
        // 5, 7.5 and 10.
        for (int i = 1; i <= groups; ++i) breaks.append(low + (high - low) / groups * i);
    } else if (method == 1) {
        // With more groups than values the division gives 0, and a step of 0 would keep `p` in
        // place; the minimum of 1 makes the loop end.
        const int step = std::max(1, count / groups);
        breaks.append(sorted[0]);
        for (int p = step;; p += step) {
            // An inner break is set only if a full step still fits after it, so the last group
            // takes the remainder: 11 values in 3 groups have step 3 and breaks at sorted
            // positions 0, 3, 6 and 10.
            if (p < count - 1 && p + step < count) {
                breaks.append(sorted[p]);
            } else {
                breaks.append(sorted.back());
                break;
            }
        }
    } else {
        double sum = 0.0;
        for (double v : sorted) sum += v;
        const double mean = sum / count;
        // Breaks come in pairs around the mean, so an odd count is rounded up: 5 groups give 3
        // pairs.
        const int half = (groups + 1) / 2;
        // The largest squared distance from the mean, split evenly over the pairs; the last pair
        // therefore lies as far out as the farthest value.
        const double q =
            std::max((low - mean) * (low - mean), (high - mean) * (high - mean)) / half;
        std::vector<double> made;
        for (int i = 1; i <= half; ++i) {
            made.push_back(mean - std::sqrt(i * q));
            made.push_back(mean + std::sqrt(i * q));
        }
        std::sort(made.begin(), made.end());
        while (made.size() > 2 && low > made[1]) made.erase(made.begin());
        while (made.size() > 2 && made[made.size() - 2] > high) made.pop_back();
        // The outer breaks are pinned to the data's ends after those lying wholly outside were
        // dropped, so fewer groups than asked may remain. For 0, 2 and 10 in 4 groups the mean is
        // 4 and q is 18, giving -2, -0.24, 8.24 and 10; -2 is dropped, -0.24 becomes 0, and the
        // breaks are 0, 8.24 and 10.
        made.front() = low;
        made.back() = high;
        for (double b : made) breaks.append(b);
    }
}
