/*
 * Answers questions about the network objects of a drawing by three routes. Single ids are
 * classified by opening the object and comparing its runtime class. Lists come from a selection by
 * DXF name, which updateObjects then walks to redraw each entity. Layer names live in the network
 * settings object that TqNtStyleManager finds, so they depend on the drawing having its style
 * tree. The class itself holds no data between calls.
 */
#include "tqnetworkobjects/tqntobjectmanager.h"

#include <memory>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsettingsnetwork.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqutilities/tqutselection.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// The names must equal the DXF names in kClassRegistrations, or the selection finds nothing. Null
// marks a type that cannot be selected, such as the tables 30 and 31, and getObjectArray then
// answers false.
const wchar_t* objectManagerDxfName(TqNt::ObjectType type) {
    switch (type) {
        case TqNt::kObjectNetwork:
            return L"TQDBNET";
        case TqNt::kObjectNetworkLabel:
            return L"TQDBNETWORKLABEL";
        default:
            return nullptr;
    }
}

}  // namespace

int TqNtObjectManager::createDatabase(ZcDbDatabase*) {
    return 1;
}

ZcDbObjectId TqNtObjectManager::root(ZcDbDatabase*) const {
    return ZcDbObjectId::kNull;
}

TqNt::ObjectType TqNtObjectManager::objectType(const ZcDbObjectId& id) const {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk || !object)
        return TqNt::kObjectNone;
    // The exact class is compared instead of using cast, so an object of a derived class gives
    // kObjectNone.
    const ZcRxClass* cls = object->isA();
    TqNt::ObjectType type = TqNt::kObjectNone;
    if (cls && cls == TqDbNet::desc())
        type = TqNt::kObjectNetwork;
    else if (cls && cls == TqDbNetworkLabel::desc())
        type = TqNt::kObjectNetworkLabel;
    // An object opened through the raw pointer has to be closed by hand; both matches and misses
    // pass through here.
    object->close();
    return type;
}

// The database argument is ignored, because the selection works on the current drawing whatever
// database is passed. The list is emptied first, so a false result leaves no ids from an earlier
// call.
bool TqNtObjectManager::getObjectArray(TqNt::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                                       ZcDbDatabase*) const {
    ids.removeAll();
    const wchar_t* dxfName = objectManagerDxfName(type);
    if (!dxfName) return false;
    // The filter is a linked list allocated by the host; the deleter releases it on each way out.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    ads_name selection = {0, 0};
    // The X mode searches the whole drawing without asking the user. Finding nothing also gives a
    // status other than RTNORM, so an empty drawing ends here.
    if (!filter || zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection) != RTNORM)
        return false;
    ZcDbObjectIdArray selected;
    tqdbAdsNameToObjectId(selection, selected);
    // The host keeps only a limited number of selection sets, so the set is freed once its ids are
    // copied out.
    zcedSSFree(selection);
    ids.append(selected);
    return !ids.isEmpty();
}

void TqNtObjectManager::updateObjects(TqNt::ObjectType type, ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    // The result can be ignored, since on failure the list is empty and the loop does nothing.
    getObjectArray(type, ids, database);
    for (const ZcDbObjectId& id : ids) {
        // An entity the host cannot name is left as it is; the others still
        // regenerate.
        ads_name name = {0, 0};
        if (zcdbGetAdsName(name, id) != RTNORM) continue;
        zcdbEntUpd(name);
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForWrite) != Zcad::eOk || !entity) continue;
        // Marking the graphics as modified needs the entity open for write; it must be closed
        // again before other code can open it.
        entity->recordGraphicsModified(true);
        entity->close();
    }
    zcedUpdateDisplay();
}

CString TqNtObjectManager::objectLayer(TqNt::ObjectType type, ZcDbDatabase* database) const {
    const ZcDbObjectId id = TqNtStyleManager::settings(database);
    if (id.isNull()) return L"0";
    ZcDbObjectPointer<TqDbSettingsNetwork> settings(id, ZcDb::kForRead);
    return settings.openStatus() == Zcad::eOk ? settings->layerName(type) : CString(L"0");
}

// Without settings, or when they do not open for write, the name is dropped silently.
void TqNtObjectManager::setObjectLayer(TqNt::ObjectType type, const CString& name,
                                       ZcDbDatabase* database) {
    const ZcDbObjectId id = TqNtStyleManager::settings(database);
    if (id.isNull()) return;
    ZcDbObjectPointer<TqDbSettingsNetwork> settings(id, ZcDb::kForWrite);
    if (settings.openStatus() == Zcad::eOk) settings->setLayerName(type, name);
}

// The type plays no part; the layer depends on the pattern and the two texts alone.
ZcDbObjectId TqNtObjectManager::objectLayerId(TqNt::ObjectType, const CString& pattern,
                                              const CString& starText, const CString& hashText,
                                              ZcDbDatabase* database) const {
    return tqdbLayerIdByPattern(database, pattern.GetString(), starText.GetString(),
                                hashText.GetString());
}
