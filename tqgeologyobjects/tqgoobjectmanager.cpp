#include "tqgeologyobjects/tqgoobjectmanager.h"

#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// Drawings from this data version on keep the geology entities in their
// styles' reference lists.
constexpr unsigned kGeologyStyleReferencesVersion = 37;
constexpr const wchar_t* kGeologyStyledDxfNames[] = {
    L"TQDBGEOLOGYBOREHOLE", L"TQDBGEOLOGYBOREHOLEVIEW", L"TQDBGEOLOGYSAMPLELINE",
    L"TQDBGEOLOGYSECTION", L"TQDBGEOLOGYSECTIONVIEW"};
constexpr const wchar_t* kGeologyLabelDxfName = L"TQDBGEOLOGYVIEWLABEL";

}  // namespace

int TqGoObjectManager::createDatabase(ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(database), ZcDb::kForWrite);
    if (objects.openStatus() != Zcad::eOk) return 0;
    if (!objects->isKeyExist(CString(TqGo::kRootNodeKey)))
        objects->create(CString(TqGo::kRootNodeKey), TqGo::kRootNodeKey, 1, false);
    return 1;
}

ZcDbObjectId TqGoObjectManager::root(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(database), ZcDb::kForRead);
    if (objects.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return objects->at(CString(TqGo::kRootNodeKey));
}

bool TqGoObjectManager::getObjectArray(TqGo::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                                       ZcDbDatabase* database) const {
    const ZcDbObjectId rootId = root(database);
    if (rootId.isNull()) return false;
    ZcArray<ZcDbObjectId> sites;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(rootId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return false;
        node->getObjectArray(sites, false);
    }
    if (sites.isEmpty()) return false;
    if (type == TqGo::kObjectSite) {
        ids = sites;
        return !ids.isEmpty();
    }
    for (const ZcDbObjectId& siteId : sites) {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) continue;
        ZcDbObjectIdArray members;
        switch (type) {
            case TqGo::kObjectElement:
                site->elementObjectIdArray(members);
                break;
            case TqGo::kObjectAquifer:
                site->aquiferObjectIdArray(members);
                break;
            case TqGo::kObjectBorehole:
                site->boreholeObjectIdArray(members);
                break;
            case TqGo::kObjectSampleLine:
                site->sampleLineObjectIdArray(members);
                break;
            case TqGo::kObjectExtendedData:
                site->extendedDataObjectIdArray(members);
                break;
            default:
                // Views, sections and labels are reached through the
                // boreholes, extended data and sample lines that keep them.
                break;
        }
        ids.append(members);
    }
    return !ids.isEmpty();
}

void TqGoObjectManager::updateObjects(TqGo::ObjectType type, ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, database);
    for (const ZcDbObjectId& id : ids) {
        ads_name name = {0, 0};
        if (zcdbGetAdsName(name, id) != RTNORM) continue;
        zcdbEntUpd(name);
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForWrite) != Zcad::eOk || !entity) continue;
        entity->recordGraphicsModified(true);
        entity->close();
    }
    zcedUpdateDisplay();
}

int TqGoObjectManager::geologyNewNumber(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> node(root(database), ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->data() : -1;
}

void TqGoObjectManager::setGeologyNewNumber(int number, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(database), ZcDb::kForWrite);
    if (node.openStatus() == Zcad::eOk) node->setData(number);
}

void TqGoObjectManager::createStyleReferences() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // An absent version (-1) compares as the largest.
    if (static_cast<unsigned>(tqstDrawingVersion(document)) >= kGeologyStyleReferencesVersion)
        return;
    ZcDbObjectIdArray styled;
    for (const wchar_t* dxfName : kGeologyStyledDxfNames)
        styled.append(selectGeologyByDxf(dxfName));
    for (const ZcDbObjectId& id : styled) {
        ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() == Zcad::eOk) entity->appendStyleReferences();
    }
    for (const ZcDbObjectId& id : selectGeologyByDxf(kGeologyLabelDxfName)) {
        ZcDbObjectPointer<TqDbLabel> label(id, ZcDb::kForRead);
        if (label.openStatus() == Zcad::eOk) label->appendStyleReferences();
    }
}

void TqGoObjectManager::refactorDB() {
    // Geological sample lines of the old layout carry their section data
    // themselves; moving it into extended data comes with those classes.
}

void tqgoUpdateObjects(std::initializer_list<TqGo::ObjectType> types, ZcDbDatabase* database) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!app) return;
    for (TqGo::ObjectType type : types) app->objectManager()->updateObjects(type, database);
}
