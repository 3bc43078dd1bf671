#include "tqtopoplanobjects/tqtcgenerallabelreactor.h"

#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbresbuf.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqtcobjectmanager.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The labels the object's record names. Read from the object in hand: it
// is open for write or notify while it tells, so it cannot be opened again.
ZcDbObjectIdArray generalLabelsOf(const ZcDbObject* object) {
    ZcDbObjectIdArray ids;
    ZcDbDatabase* database = object->database();
    resbuf* list = object->xData(TqDbGeneralLabelEntity::kConnectionApp);
    for (const resbuf* item = list; item && database; item = item->rbnext) {
        if (item->restype != 1005 || !item->resval.rstring) continue;
        const ZcDbHandle handle(item->resval.rstring);
        ZcDbObjectId id;
        if (!handle.isNull() && database->getZcDbObjectId(id, false, handle) == Zcad::eOk)
            ids.append(id);
    }
    if (list) zcutRelRb(list);
    return ids;
}

}  // namespace

void TqTcGeneralLabelReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

void TqTcGeneralLabelReactor::erased(const ZcDbObject* object, bool erasing) {
    if (!TqTcObjectManager::isGeneralLabelReactorActive() || !object || !erasing) return;
    const ZcDbObjectIdArray ids = generalLabelsOf(object);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbLabel> label(ids[i], ZcDb::kForWrite);
        if (label.openStatus() != Zcad::eOk) continue;
        label->setEraseByOwner(true);
        label->erase();
        label->setEraseByOwner(false);
    }
}

void TqTcGeneralLabelReactor::modified(const ZcDbObject* object) {
    if (!TqTcObjectManager::isGeneralLabelReactorActive() || !object || object->isUndoing() ||
        object->isErased())
        return;
    const ZcDbObjectIdArray ids = generalLabelsOf(object);
    for (int i = 0; i < ids.length(); ++i) {
        // Only general labels of an object are connected; another label
        // under the record is left as it is.
        ZcDbObjectPointer<TqDbGeneralLabelEntity> label(ids[i], ZcDb::kForWrite);
        if (label.openStatus() != Zcad::eOk) continue;
        // The object tells while it is open for notify: the label takes the
        // element from it rather than opening it again.
        label->takeStyleOfElement(ZcDbCurve::cast(object));
    }
}
