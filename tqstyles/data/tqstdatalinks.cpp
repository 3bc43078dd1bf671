/*
 * Looks up objects in tree nodes and keeps an object's links to numbered definitions in its
 * extended data. Functions that take an id open the object, copy out what they need and close it
 * before returning. The lookups build on each other, from the test for one number down to a scan
 * of the resbuf chain. Linking and unlinking edit the chain obtained from xData, hand it back with
 * setXData and then free it.
 */
#include "tqstyles/tqstdatalinks.h"

#include <cstdint>

#include "../internal/tqstdatamanagers.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdataobjectreactor.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"

namespace tqstyles {

namespace {

constexpr short kDataLinkAppGroup = 1001;
constexpr short kDataLinkNumberGroup = 1071;

void appendLinkedNumbers(const resbuf* list, ZcArray<int>& numbers) {
    // Other entries, such as the 1001 one at the head, are skipped, and a null chain appends
    // nothing. The type test comes first because rlong shares a union with the other value types.
    for (const resbuf* item = list; item; item = item->rbnext)
        if (item->restype == kDataLinkNumberGroup) numbers.append(item->resval.rlong);
}

}  // namespace

ZcDbDatabase* dataWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

ZcDbDatabase* dataDatabaseOr(ZcDbDatabase* db) {
    return db ? db : dataWorkingDatabase();
}

// ---- trees

ZcDbObjectId treeChild(const ZcDbObjectId& node, const CString& key) {
    TqDbTreeNode* tree = nullptr;
    if (zcdbOpenObject(tree, node, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    const ZcDbObjectId id = tree->at(key);
    tree->close();
    return id;
}

bool treeObjects(const ZcDbObjectId& node, ZcArray<ZcDbObjectId>& ids) {
    TqDbTreeNode* tree = nullptr;
    if (zcdbOpenObject(tree, node, ZcDb::kForRead) != Zcad::eOk) return false;
    ids.setLogicalLength(0);
    tree->getObjectArray(ids, true);
    tree->close();
    return true;
}

// ---- links

void linkedNumbers(const ZcDbObject* object, const CString& app, ZcArray<int>& numbers) {
    resbuf* list = object->xData(app.GetString());
    appendLinkedNumbers(list, numbers);
    zcutRelRb(list);
}

bool linkedNumbers(const ZcDbObjectId& object, const CString& app, ZcArray<int>& numbers) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForRead, true) != Zcad::eOk) return false;
    linkedNumbers(owner, app, numbers);
    owner->close();
    // Judges the whole array, so numbers the caller already had in it count as well.
    return !numbers.isEmpty();
}

bool isNumberLinked(const ZcDbObjectId& object, const CString& app, int number) {
    // A fresh array, because linkedNumbers appends and an older number in it would pass for a
    // link.
    ZcArray<int> numbers;
    return linkedNumbers(object, app, numbers) && numbers.contains(number);
}

bool linkNumber(const ZcDbObjectId& object, const CString& app, int number,
                TqStDataObjectReactor* reactor) {
    // Done before the open for write, since the check opens the object itself. A number already
    // linked ends here, without attaching the reactor.
    if (isNumberLinked(object, app, number)) return false;
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(app.GetString());
    if (!list) {
        // Registration has to come before setXData, which needs a registered application name.
        zcdbRegApp(owner->database(), app.GetString());
        list = zcutBuildList(kDataLinkAppGroup, app.GetString(), 0);
    }
    resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    // zcutBuildList takes variable arguments, so the value must be passed with exactly the 32-bit
    // type that group 1071 expects. Linking 7 to an object that has 3 leaves the order 3, 7.
    last->rbnext = zcutBuildList(kDataLinkNumberGroup, static_cast<std::int32_t>(number), 0);
    owner->setXData(list);
    zcutRelRb(list);
    // Uses the overload for an open object, while `owner` is still open; the one taking an id
    // would have to open it again.
    if (reactor) reactor->attach(owner);
    owner->close();
    return true;
}

bool unlinkNumber(const ZcDbObjectId& object, const CString& app, int number) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(app.GetString());
    // Only the chain in memory changes here; the object is written below if an entry was taken
    // out, and stays as it was otherwise.
    const bool removed = removeFirstListItem(list, [number](const resbuf* item) {
        return item->restype == kDataLinkNumberGroup && item->resval.rlong == number;
    });
    if (removed) owner->setXData(list);
    zcutRelRb(list);
    owner->close();
    return removed;
}

}  // namespace tqstyles
