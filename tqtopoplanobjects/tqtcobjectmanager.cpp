/*
 * Turns an object kind into what the module needs for it: the settings object that keeps its layer
 * name, or the DXF names from which a selection filter is built. Updating, name checks and style
 * references all start from getObjectArray, whose selection goes through the editor and therefore
 * covers the current drawing whatever database is passed. Label connections run separately: one
 * reactor is attached to the labelled objects, whose ids are collected in m_watched so that it can
 * be taken off them later.
 */
#include "tqtopoplanobjects/tqtcobjectmanager.h"

#include <memory>

#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqdbgenerallabelnote.h"
#include "tqtopoplanobjects/tqdbgenerallabeltwopoints.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqtcgenerallabelreactor.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqutilities/tqutselection.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbsymboltable.h"
#include "zrx/ed/zedprompts.h"

namespace {

// One switch shared by all managers and drawings. It is only stored and reported here; attaching
// and detaching the reactor do not consult it.
bool g_generalLabelReactorActive = true;

// The two ranges rely on the numeric order of TqTc::ObjectType: a kind inserted between the ends
// of a range counts as a general one without a change here.
bool isGeneralSettingsKind(TqTc::ObjectType kind) {
    return (kind >= TqTc::kObjectGeneralLabelNote && kind <= TqTc::kObjectGeneralLabelEntity) ||
           (kind >= TqTc::kObjectTableCommonEntityPoint &&
            kind <= TqTc::kObjectTableQuantityDetailed) ||
           kind == TqTc::kObjectTableCommonComplex;
}

ZcDbDatabase* objectsWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The DXF names a kind selects; none for a kind without objects to select.
std::vector<const wchar_t*> objectsDxfNames(TqTc::ObjectType kind) {
    switch (kind) {
        case TqTc::kObjectGeneralLabels:
            return {L"TQDBGENERALLABELNOTE", L"TQDBGENERALLABELTWOPOINTS",
                    L"TQDBGENERALLABELENTITY"};
        case TqTc::kObjectGeneralLabelNote:
            return {L"TQDBGENERALLABELNOTE"};
        case TqTc::kObjectGeneralLabelTwoPoints:
            return {L"TQDBGENERALLABELTWOPOINTS"};
        case TqTc::kObjectGeneralLabelEntity:
            return {L"TQDBGENERALLABELENTITY"};
        case TqTc::kObjectSlope2d:
            return {TqTp::kSlope2dDxfName};
        default:
            return {};
    }
}

// Every object of the current drawing of one of the DXF names, in
// selection order.
void objectsSelect(const std::vector<const wchar_t*>& names, ZcDbObjectIdArray& ids) {
    // An empty list has to stop here, since the "_X" selection without a filter would return every
    // object of the drawing.
    if (names.empty()) return;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // Links one node at a time behind the last, so the filter keeps the order of the calls. The
    // tail's rbnext is overwritten, so a chain of several nodes must not be passed.
    auto append = [&head, &tail](resbuf* rb) {
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    };
    // Conditions in a filter are joined by AND, and no object has two types at once, so several
    // names need an OR group. Three names give five nodes: "<OR", the three names, "OR>"; a single
    // name gives just its own node.
    const bool several = names.size() > 1;
    if (several) append(zcutBuildList(-4, L"<OR", 0));
    for (const wchar_t* name : names) {
        // Built as a plain string node and then retyped to the entity type group, which is what
        // the filter matches the DXF name against.
        resbuf* rb = zcutBuildList(RTSTR, name, 0);
        rb->restype = RTDXF0;
        append(rb);
    }
    if (several) append(zcutBuildList(-4, L"OR>", 0));
    // Owns the whole chain from here on, so it is released on the early return below as well.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(head, zcutRelRb);
    ads_name ss = {0, 0};
    // Finding nothing also gives a result other than RTNORM. There is then no set to free, and ids
    // stays as the caller passed it.
    if (zcedSSGet(L"_X", nullptr, nullptr, filter.get(), ss) != RTNORM) return;
    tqdbAdsNameToObjectId(ss, ids);
    // The host allows only a limited number of open selection sets, so this one is given back as
    // soon as its ids are copied out.
    zcedSSFree(ss);
}

// The child of a tree node under the key; null when missing.
ZcDbObjectId objectsChild(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    // A null node id fails to open too, so calls can be chained: a missing parent comes out as a
    // null child, as in rootLabel().
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(key));
}

// The layer of the name in the drawing, made when missing; `fallback`
// when it can be neither found nor made.
ZcDbObjectId objectsLayer(ZcDbDatabase* database, const CString& name,
                          const ZcDbObjectId& fallback) {
    if (!database) return fallback;
    ZcDbObjectPointer<ZcDbLayerTable> layers(database->layerTableId(), ZcDb::kForRead);
    if (layers.openStatus() != Zcad::eOk) return fallback;
    ZcDbObjectId id;
    if (layers->getAt(name, id) == Zcad::eOk) return id;
    // The table is opened for reading first and upgraded only when the layer is missing, so the
    // usual case needs no write access.
    if (layers->upgradeOpen() != Zcad::eOk) return fallback;
    auto* record = new ZcDbLayerTableRecord();
    record->setName(name);
    // Once added, the record belongs to the database and must only be closed. If adding fails it
    // is still owned here and has to be deleted.
    if (layers->add(id, record) != Zcad::eOk) {
        delete record;
        return fallback;
    }
    record->close();
    return id;
}

}  // namespace

TqTcObjectManager::TqTcObjectManager() : m_generalLabelReactor(new TqTcGeneralLabelReactor()) {}

// The reactor is not taken off any object here. detachGeneralLabelReactor() must have run before,
// or the objects still in m_watched would keep a pointer to a deleted reactor.
TqTcObjectManager::~TqTcObjectManager() {
    delete m_generalLabelReactor;
}

int TqTcObjectManager::createDatabase(ZcDbDatabase*) {
    return 1;
}

ZcDbObjectId TqTcObjectManager::root(ZcDbDatabase* database) const {
    return objectsChild(tqstGetObjectsRoot(database), L"General_Root");
}

ZcDbObjectId TqTcObjectManager::rootLabel(ZcDbDatabase* database) const {
    return objectsChild(root(database), L"General_Label_Root");
}

CString TqTcObjectManager::objectLayer(TqTc::ObjectType kind, ZcDbDatabase* database) const {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    if (!app) return L"0";
    if (isGeneralSettingsKind(kind)) {
        ZcDbObjectPointer<TqDbSettingsGeneral> settings(
            app->styleManager().settingsGeneral(database), ZcDb::kForRead);
        // The name is returned as stored, even when empty; only objectLayerId(kind) replaces an
        // empty name with "0".
        if (settings.openStatus() == Zcad::eOk) return settings->layerName(kind);
    } else if (kind == TqTc::kObjectSlope2d) {
        ZcDbObjectPointer<TqDbSettingsTopoplan> settings(
            app->styleManager().settingsTopoplan(database), ZcDb::kForRead);
        if (settings.openStatus() == Zcad::eOk) return settings->layerName(kind);
    }
    return L"0";
}

// Changes only the name kept in the settings: no layer is made or renamed, and existing objects
// stay on theirs. A kind belonging to neither settings object is ignored.
void TqTcObjectManager::setObjectLayer(TqTc::ObjectType kind, const CString& name,
                                       ZcDbDatabase* database) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    if (!app) return;
    if (isGeneralSettingsKind(kind)) {
        ZcDbObjectPointer<TqDbSettingsGeneral> settings(
            app->styleManager().settingsGeneral(database), ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->setLayerName(kind, name);
    } else if (kind == TqTc::kObjectSlope2d) {
        ZcDbObjectPointer<TqDbSettingsTopoplan> settings(
            app->styleManager().settingsTopoplan(database), ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->setLayerName(kind, name);
    }
}

ZcDbObjectId TqTcObjectManager::objectLayerId(TqTc::ObjectType, const CString& pattern,
                                              const CString& text1, const CString& text2,
                                              ZcDbDatabase* database) const {
    CString name = pattern;
    // The order matters, because a "#" brought in by the first text is replaced as well: "*-x"
    // with "A#" and "7" becomes "A#-x" and then "A7-x".
    name.Replace(L"*", text1);
    name.Replace(L"#", text2);
    // Without a database there is no layer zero to fall back on, so the result is a null id.
    return objectsLayer(database, name, database ? database->layerZero() : ZcDbObjectId::kNull);
}

ZcDbObjectId TqTcObjectManager::objectLayerId(TqTc::ObjectType kind) const {
    ZcDbDatabase* database = objectsWorkingDatabase();
    CString name = L"0";
    if (TqTopoPlanObjectsApp* app = tqtcGetObjectApp()) {
        // Unlike objectLayer(), this sends every kind except the 2D slope to the general settings
        // without a range check, so their layerName() decides what an unexpected kind gets. The
        // settings are closed again before the layer table is opened.
        if (kind == TqTc::kObjectSlope2d) {
            ZcDbObjectPointer<TqDbSettingsTopoplan> settings(
                app->styleManager().settingsTopoplan(database), ZcDb::kForRead);
            if (settings.openStatus() == Zcad::eOk) name = settings->layerName(kind);
        } else {
            ZcDbObjectPointer<TqDbSettingsGeneral> settings(
                app->styleManager().settingsGeneral(database), ZcDb::kForRead);
            if (settings.openStatus() == Zcad::eOk) name = settings->layerName(kind);
        }
    }
    // A layer cannot have an empty name; "0" leads to the layer every drawing has.
    if (name.IsEmpty()) name = L"0";
    return objectsLayer(database, name, database ? database->layerZero() : ZcDbObjectId::kNull);
}

TqTc::ObjectType TqTcObjectManager::objectType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqTc::kObjectUnknown;
    // isA() gives the object's own class, so an object of a class derived from one of these is
    // reported as unknown, just like an id that does not open.
    const ZcRxClass* cls = object->isA();
    if (cls == TqDbGeneralLabelNote::desc()) return TqTc::kObjectGeneralLabelNote;
    if (cls == TqDbGeneralLabelTwoPoints::desc()) return TqTc::kObjectGeneralLabelTwoPoints;
    if (cls == TqDbGeneralLabelEntity::desc()) return TqTc::kObjectGeneralLabelEntity;
    if (cls == TqDbSlope2d::desc()) return TqTc::kObjectSlope2d;
    return TqTc::kObjectUnknown;
}

bool TqTcObjectManager::getObjectArray(TqTc::ObjectType kind, ZcDbObjectIdArray& ids,
                                       ZcDbDatabase*) const {
    // Emptied first because a failed selection leaves the array untouched; the caller would
    // otherwise see ids from an earlier call.
    ids.setLogicalLength(0);
    const std::vector<const wchar_t*> names = objectsDxfNames(kind);
    if (names.empty()) return false;
    objectsSelect(names, ids);
    return ids.length() > 0;
}

void TqTcObjectManager::updateObjects(TqTc::ObjectType kind, ZcDbDatabase* database) const {
    ZcDbObjectIdArray ids;
    getObjectArray(kind, ids, database);
    for (int i = 0; i < ids.length(); ++i) {
        ads_name name = {0, 0};
        // An object the host gives no selection name is passed over.
        if (zcdbGetAdsName(name, ids[i]) != Zcad::eOk) continue;
        // Called before the entity is opened for writing, so this code does not hold it open while
        // the host updates it.
        zcdbEntUpd(name);
        ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForWrite);
        // Marking the graphics as modified makes the host regenerate them when the entity closes
        // at the end of this pass. One that cannot be opened for writing gets only the update
        // above.
        if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
    }
    zcedUpdateDisplay();
}

int TqTcObjectManager::isNameExists(TqTc::ObjectType kind, const CString& name,
                                    ZcDbDatabase* database) const {
    ZcDbObjectIdArray ids;
    getObjectArray(kind, ids, database);
    for (int i = 0; i < ids.length(); ++i) {
        // Labels carry their own name; slopes have none to compare.
        ZcDbObjectPointer<TqDbLabel> label(ids[i], ZcDb::kForRead);
        // An object that is not a TqDbLabel does not open through this pointer, which is how it
        // gets skipped.
        if (label.openStatus() != Zcad::eOk) continue;
        if (label->name().CompareNoCase(name) == 0) return 1;
    }
    return 0;
}

void TqTcObjectManager::createLabelConnection() {
    ZcDbObjectIdArray ids;
    objectsSelect({L"TQDBGENERALLABELENTITY"}, ids);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectId labelled;
        {
            ZcDbObjectPointer<TqDbLabel> label(ids[i], ZcDb::kForRead);
            if (label.openStatus() != Zcad::eOk) continue;
            // Only the id leaves this block, so the label is closed again before the connection is
            // made.
            labelled = label->labeledObject();
        }
        // The labelled object is recorded only when the connection is reported as made, because
        // detaching relies on this list alone to find the objects.
        if (tqstLabelAppendConnection(TqDbGeneralLabelEntity::kConnectionApp, labelled, ids[i],
                                      m_generalLabelReactor))
            m_watched.push_back(labelled);
    }
}

void TqTcObjectManager::detachGeneralLabelReactor(ZcDbDatabase* database) {
    std::vector<ZcDbObjectId> kept;
    for (const ZcDbObjectId& id : m_watched) {
        // Ids of other drawings are carried over. With two ids of drawing A and one of B,
        // detaching A keeps the single id of B; a null database keeps none.
        if (database && id.database() != database) {
            kept.push_back(id);
            continue;
        }
        // The last argument opens erased objects too: they still hold the reactor pointer and can
        // return through an undo.
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead, true);
        if (object.openStatus() == Zcad::eOk) object->removeReactor(m_generalLabelReactor);
    }
    // An id that would not open is dropped as well, since only ids of other drawings were put into
    // kept.
    m_watched.swap(kept);
}

ZcDbObjectReactor* TqTcObjectManager::generalLabelReactor() const {
    return m_generalLabelReactor;
}

void TqTcObjectManager::setGeneralLabelReactorActive(bool active) {
    g_generalLabelReactorActive = active;
}

bool TqTcObjectManager::isGeneralLabelReactorActive() {
    return g_generalLabelReactorActive;
}

// Version 36 is processed and 37 is not; -1 turns into the largest unsigned value and so returns
// early too.
void TqTcObjectManager::createStyleReferences() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // Compared unsigned: a drawing without a version (-1) counts as current.
    if (static_cast<unsigned>(tqstDrawingVersion(document)) >= kStyleReferencesVersion) return;
    ZcDbObjectIdArray ids;
    getObjectArray(TqTc::kObjectGeneralLabels, ids);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbLabel> label(ids[i], ZcDb::kForRead);
        if (label.openStatus() == Zcad::eOk) label->appendStyleReferences();
    }
    // The array can be reused because getObjectArray() empties it, so the labels handled above are
    // not visited again as slopes.
    getObjectArray(TqTc::kObjectSlope2d, ids);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbSlope2d> slope(ids[i], ZcDb::kForRead);
        if (slope.openStatus() == Zcad::eOk) slope->appendStyleReferences();
    }
}
