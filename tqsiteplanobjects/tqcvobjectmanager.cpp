/*
 * Ties the three statement kinds to their class and DXF names, and uses those names to find,
 * classify, layer and redraw the statements. Where the kind matters, a value without a DXF name
 * leads to layer "0", an empty list or no write. Layer names live in the site-plan settings,
 * reached through the style manager for a given database. The searches go through an editor
 * selection instead, so they cover the current drawing whatever database is passed.
 */
#include "tqsiteplanobjects/tqcvobjectmanager.h"

#include <memory>

#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqsiteplanobjects/tqdbsettingscivil.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutselection.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxerrorstatus.h"

namespace {

constexpr const wchar_t* kObjectManagerSource = L"tqsiteplanobjects/tqcvobjectmanager";
constexpr const wchar_t* kObjectsRootKey = L"Civli_Root";

// objectType() looks runtime classes up by these names, while the DXF names in the next function
// serve the selection filters. A new kind needs an entry in both, or it can be found but not
// classified, or the reverse.
const wchar_t* statementClassName(int type) {
    switch (type) {
        case TqCv::kObjectTablePavement:
            return L"TqDbTableDataCivilCommonPavement";
        case TqCv::kObjectTableArchitectural:
            return L"TqDbTableDataCivilCommonArchitectural";
        case TqCv::kObjectTableLandscape:
            return L"TqDbTableDataCivilCommonLandscape";
        default:
            return nullptr;
    }
}

const wchar_t* statementDxfName(int type) {
    switch (type) {
        case TqCv::kObjectTablePavement:
            return L"TQDBTABLEDATACIVILCOMMONPAVEMENT";
        case TqCv::kObjectTableArchitectural:
            return L"TQDBTABLEDATACIVILCOMMONARCHITECTURAL";
        case TqCv::kObjectTableLandscape:
            return L"TQDBTABLEDATACIVILCOMMONLANDSCAPE";
        default:
            return nullptr;
    }
}

bool isStatementKind(int type) {
    // The DXF table decides what counts as a statement kind, so the layer methods accept exactly
    // the values getObjectArray() can search for.
    return statementDxfName(type) != nullptr;
}

}  // namespace

TqCvObjectManager& TqCvObjectManager::instance() {
    static TqCvObjectManager manager;
    return manager;
}

TqCvObjectManager::~TqCvObjectManager() = default;

int TqCvObjectManager::createDatabase(ZcDbDatabase*) const {
    return 1;
}

ZcDbObjectId TqCvObjectManager::root(ZcDbDatabase* database) const {
    if (!database) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(database), ZcDb::kForRead);
    // A drawing whose objects root does not open is treated like one without the site-plan node:
    // the caller gets a null id and has to test for it.
    if (objects.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return objects->at(CString(kObjectsRootKey));
}

CString TqCvObjectManager::objectLayer(int type, ZcDbDatabase* database) const {
    if (!isStatementKind(type)) return L"0";
    ZcDbObjectPointer<TqDbSettingsCivil> settings(TqCvStyleManager::instance().settings(database),
                                                  ZcDb::kForRead);
    if (settings.openStatus() != Zcad::eOk) return L"0";
    // An empty layer name in the settings is returned as it is; only objectLayerId(int) turns it
    // into "0".
    return settings->layerName(static_cast<TqCv::ObjectType>(type));
}

void TqCvObjectManager::setObjectLayer(int type, const CString& name,
                                       ZcDbDatabase* database) const {
    if (!isStatementKind(type)) return;
    ZcDbObjectPointer<TqDbSettingsCivil> settings(TqCvStyleManager::instance().settings(database),
                                                  ZcDb::kForWrite);
    // If the settings do not open for writing, the drawing stays as it was and the caller is not
    // told.
    if (settings.openStatus() == Zcad::eOk)
        settings->setLayerName(static_cast<TqCv::ObjectType>(type), name);
}

ZcDbObjectId TqCvObjectManager::objectLayerId(int type) const {
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    CString name = L"0";
    if (isStatementKind(type)) {
        // The inner block ends the read access to the settings before the layer is looked up or
        // made below.
        ZcDbObjectPointer<TqDbSettingsCivil> settings(
            TqCvStyleManager::instance().settings(working), ZcDb::kForRead);
        if (settings.openStatus() == Zcad::eOk)
            name = settings->layerName(static_cast<TqCv::ObjectType>(type));
    }
    // Covers settings that hold an empty name for the kind; an unknown kind or missing settings
    // already left "0" in place.
    if (name.IsEmpty()) name = L"0";
    // A name without "*" or "#" is found or made as it stands.
    return tqdbLayerIdByPattern(working, name.GetString(), L"", L"");
}

// The kind plays no part here: the template and the two texts alone decide the layer, and the
// settings are not read.
ZcDbObjectId TqCvObjectManager::objectLayerId(int, const CString& layerTemplate,
                                              const CString& starText, const CString& hashText,
                                              ZcDbDatabase* database) const {
    return tqdbLayerIdByPattern(database, layerTemplate.GetString(), starText.GetString(),
                                hashText.GetString());
}

TqCv::ObjectType TqCvObjectManager::objectType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqCv::kObjectNone;
    // The exact class counts, not one derived from a statement.
    const ZcRxClass* cls = object->isA();
    // Relies on the kinds being consecutive numbers, 20 to 22. A landscape statement fails the
    // comparison at 20 and 21 and is answered at 22; a kind numbered outside this range would not
    // be tried.
    for (int type = TqCv::kObjectTablePavement; type <= TqCv::kObjectTableLandscape; ++type) {
        // The lookup gives null while a class is not registered, hence the null tests before the
        // pointers are compared.
        const ZcRxClass* statement = zcrxFindZcRxClass(statementClassName(type));
        if (cls && statement && cls == statement) return static_cast<TqCv::ObjectType>(type);
    }
    return TqCv::kObjectNone;
}

bool TqCvObjectManager::getObjectArray(int type, ZcArray<ZcDbObjectId>& ids, ZcDbDatabase*) const {
    // Emptied before anything can fail, so updateObjects() and isNameExists() may ignore the
    // result and simply loop over nothing.
    ids.setLogicalLength(0);
    const wchar_t* dxfName = statementDxfName(type);
    if (!dxfName) return false;
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return false;
    ads_name selection = {0, 0};
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    filter.reset();
    if (status != RTNORM) return false;
    ZcDbObjectIdArray found;
    // Object ids do not depend on the selection set, so the set can be freed as soon as they are
    // collected.
    tqdbAdsNameToObjectId(selection, found);
    zcedSSFree(selection);
    for (const ZcDbObjectId& id : found) ids.append(id);
    return !ids.isEmpty();
}

void TqCvObjectManager::updateObjects(int type, ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, database);
    for (const ZcDbObjectId& id : ids) {
        ads_name name = {0, 0};
        // The ids were collected just above, so one that has no entity name is taken for a broken
        // state: the program stops with the source, the line and the error text.
        if (zcdbGetZdsName(name, id) != RTNORM)
            zcrx_abort(L"!%s@%d: %s", kObjectManagerSource, __LINE__,
                       zcadErrorStatusText(Zcad::eInvalidAdsName));
        // Called while this method does not yet hold the entity open; once it is open for write,
        // the host could not open it again to redraw it.
        zcdbEntUpd(name);
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
    }
    // One display update serves the whole list, and it runs even when the list is empty.
    zcedUpdateDisplay();
}

int TqCvObjectManager::isNameExists(int type, const CString& name, ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, database);
    for (const ZcDbObjectId& id : ids) {
        // Opening through this type also checks the class, so an object that is not a
        // TqDbStyleObject is skipped like one that fails to open.
        ZcDbObjectPointer<TqDbStyleObject> object(id, ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) continue;
        // Letter case is ignored, so "Plan" and "PLAN" count as the same name; the first match
        // ends the search.
        if (wc::compareNoCase(object->name().GetString(), name.GetString()) == 0) return 1;
    }
    return 0;
}
