#include "tqgeologyobjects/tqgostylemanager.h"

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"

TqGoStyleManager::~TqGoStyleManager() = default;

ZcDbObjectId TqGoStyleManager::root(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForRead);
    if (styles.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return styles->at(CString(TqGo::kStylesNodeKey));
}

int TqGoStyleManager::createDatabase(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
    if (styles.openStatus() != Zcad::eOk) return 0;
    if (!styles->isKeyExist(CString(TqGo::kStylesNodeKey)))
        styles->create(CString(TqGo::kStylesNodeKey), TqGo::kStylesNodeCaption, 0, false);
    return 1;
}
