#include "tqstyles/tqststylesapp.h"

#include "internal/tqststylehandlers.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdblabelset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqdbsettings.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqdbstylecopyhelper.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdatabasereactor.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ed.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

constexpr const wchar_t* kStylesVersionKey = L"DRAWING_VERSION";
constexpr const wchar_t* kReactorsKey = L"Reactors";

// One row of the class table: the runtime class's name, its initialiser and
// its descriptor. The module's classes that do not exist yet keep their
// place in the order by being absent.
struct StylesClassRow {
    const wchar_t* name;
    void (*init)();
    ZcRxClass* (*desc)();
};

const StylesClassRow kStylesClassTable[] = {
    {L"TqDbStyleCopyHelper", static_cast<void (*)()>(&TqDbStyleCopyHelper::rxInit),
     &TqDbStyleCopyHelper::desc},
    {L"TqDbStyleObject", &TqDbStyleObject::rxInit, &TqDbStyleObject::desc},
    {L"TqDbStyleEntity", &TqDbStyleEntity::rxInit, &TqDbStyleEntity::desc},
    {L"TqDbStyleCurve", &TqDbStyleCurve::rxInit, &TqDbStyleCurve::desc},
    {L"TqDbBaseView", static_cast<void (*)()>(&TqDbBaseView::rxInit), &TqDbBaseView::desc},
    {L"TqDbLabeling", static_cast<void (*)()>(&TqDbLabeling::rxInit), &TqDbLabeling::desc},
    {L"TqDbLabel", static_cast<void (*)()>(&TqDbLabel::rxInit), &TqDbLabel::desc},
    {L"TqDbSettings", static_cast<void (*)()>(&TqDbSettings::rxInit), &TqDbSettings::desc},
    {L"TqDbSettingsBase", static_cast<void (*)()>(&TqDbSettingsBase::rxInit),
     &TqDbSettingsBase::desc},
    {L"TqDbStorageMap", static_cast<void (*)()>(&TqDbStorageMap::rxInit), &TqDbStorageMap::desc},
    {L"TqDbTreeNode", static_cast<void (*)()>(&TqDbTreeNode::rxInit), &TqDbTreeNode::desc},
    {L"TqDbObjectStyle", &TqDbObjectStyle::rxInit, &TqDbObjectStyle::desc},
    {L"TqDbStationDataSet", static_cast<void (*)()>(&TqDbStationDataSet::rxInit),
     &TqDbStationDataSet::desc},
    {L"TqDbMarkerStyle", static_cast<void (*)()>(&TqDbMarkerStyle::rxInit), &TqDbMarkerStyle::desc},
    {L"TqDbStorage", static_cast<void (*)()>(&TqDbStorage::rxInit), &TqDbStorage::desc},
    {L"TqDbSemanticPropertyGroup", static_cast<void (*)()>(&TqDbSemanticPropertyGroup::rxInit),
     &TqDbSemanticPropertyGroup::desc},
    {L"TqDbDataPropertySet", static_cast<void (*)()>(&TqDbDataPropertySet::rxInit),
     &TqDbDataPropertySet::desc},
    {L"TqDbDataStorage", static_cast<void (*)()>(&TqDbDataStorage::rxInit), &TqDbDataStorage::desc},
    {L"TqDbSemanticStorage", static_cast<void (*)()>(&TqDbSemanticStorage::rxInit),
     &TqDbSemanticStorage::desc},
    {L"TqDbExpressionStorage", static_cast<void (*)()>(&TqDbExpressionStorage::rxInit),
     &TqDbExpressionStorage::desc},
    {L"TqDbQuantityDataRegistry", static_cast<void (*)()>(&TqDbQuantityDataRegistry::rxInit),
     &TqDbQuantityDataRegistry::desc},
    {L"TqDbQuantityDataGroup", static_cast<void (*)()>(&TqDbQuantityDataGroup::rxInit),
     &TqDbQuantityDataGroup::desc},
    {L"TqDbQuantityStorage", static_cast<void (*)()>(&TqDbQuantityStorage::rxInit),
     &TqDbQuantityStorage::desc},
    {L"TqDbLabelStyle", static_cast<void (*)()>(&TqDbLabelStyle::rxInit), &TqDbLabelStyle::desc},
    {L"TqDbLabelSet", static_cast<void (*)()>(&TqDbLabelSet::rxInit), &TqDbLabelSet::desc},
    {L"TqDbTableStyle", static_cast<void (*)()>(&TqDbTableStyle::rxInit), &TqDbTableStyle::desc},
    {L"TqDbTableDataSource", static_cast<void (*)()>(&TqDbTableDataSource::rxInit),
     &TqDbTableDataSource::desc},
    {L"TqDbTableData", static_cast<void (*)()>(&TqDbTableData::rxInit), &TqDbTableData::desc},
};

constexpr int kStylesClassCount = static_cast<int>(std::size(kStylesClassTable));

// The style classes whose entries the migration keys by name, in the order
// they are tested; looked up by name, so a class whose module part is not
// there yet is simply never met.
constexpr const wchar_t* kKeyedByNameClasses[] = {L"TqDbObjectStyle", L"TqDbLabelSet",
                                                  L"TqDbStationDataSet", L"TqDbLabelStyle"};

bool isKeyedByName(const ZcDbObject* object) {
    for (const wchar_t* name : kKeyedByNameClasses) {
        const ZcRxClass* cls = zcrxFindZcRxClass(name);
        if (cls && object->isKindOf(cls)) return true;
    }
    return false;
}

void stylesReport(const wchar_t* text) {
    zcutPrintf(L"\nTqStyles: %s\n", text);
}

// Enters a new empty node (caption = key) in the root, replacing what the
// key held. The root is open for write.
void enterNewNode(ZcDbDictionary* root, const wchar_t* key) {
    auto* node = new TqDbTreeNode(key, 0);
    ZcDbObjectId id;
    if (root->setAt(key, node, id) == Zcad::eOk)
        node->close();
    else
        delete node;
}

// The node under the key opened for write; a missing entry gets a new node,
// one that is no tree node (or cannot be opened) is replaced by a new one.
// `migrate` runs the style-key migration on an existing node not yet marked.
void prepareNode(ZcDbDictionary* root, const wchar_t* key, bool examine, bool migrate) {
    ZcDbObjectId id;
    if (root->getAt(key, id) != Zcad::eOk) {
        enterNewNode(root, key);
        return;
    }
    if (!examine) return;
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) {
        node.close();
        enterNewNode(root, key);
        return;
    }
    if (migrate && node->data() == 0) {
        TqStStylesApp::fixStyleNodeKeys(node.object());
        node->setData(1);
    }
}

}  // namespace

TqStStylesApp::TqStStylesApp() {
    ZcGeContext::gTol.setEqualPoint(1e-8);
}

TqStStylesApp::~TqStStylesApp() {
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
    delete m_pDatabaseReactor;
    m_pDatabaseReactor = nullptr;
}

const ZCHAR* TqStStylesApp::GetModuleName() {
    return L"TqStyles";
}

CStringArray* TqStStylesApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqStStylesApp::OnkInitAppMsg() {
    // A second initialisation keeps what it has.
    if (!m_pSettingsManager) m_pSettingsManager = new TqStSettingsDrawingManager();
    if (!m_pDatabaseReactor) m_pDatabaseReactor = new TqStDatabaseReactor();
    tqstyles::registerStyleObjectHandlers(true);
    // Label placements by station and offset along any host curve.
    TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementCurveSO,
                                                      &tqstPlacementConvertCurveSO);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqStStylesApp::OnkUnloadAppMsg() {
    // The registry outlives the module's code: take back what it registered.
    TqStPlacement::removePlacementConvertLocationFunc(TqSt::kPlacementCurveSO,
                                                      &tqstPlacementConvertCurveSO);
    tqstyles::registerStyleObjectHandlers(false);
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
    if (m_pDatabaseReactor && zcDocManager) {
        // A drawing still open must not call a deleted reactor.
        ZcApDocumentIterator* it = zcDocManager->newZcApDocumentIterator();
        for (; it && !it->done(); it->step())
            if (it->document() && it->document()->database())
                it->document()->database()->removeReactor(m_pDatabaseReactor);
        delete it;
    }
    delete m_pDatabaseReactor;
    m_pDatabaseReactor = nullptr;
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqStStylesApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (!document || !document->database()) return ZcRx::kRetOK;
    ZcDbDatabase* database = document->database();
    // The document tree's branches follow the prepared root, each only when
    // the one before it was built.
    if (prepareDatabase(database)) TqStDocumentManager::instance().createDatabase(database);
    if (m_pDatabaseReactor) database->addReactor(m_pDatabaseReactor);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqStStylesApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (document && document->database() && m_pDatabaseReactor)
        document->database()->removeReactor(m_pDatabaseReactor);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqStStylesApp::OnkSaveMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    if (document && working && tqstIsDrawingVersionValid(tqstDrawingVersion(document))) {
        ZcDbObjectId rootId, recordId;
        {
            ZcDbObjectPointer<ZcDbDictionary> named(working->namedObjectsDictionaryId(),
                                                    ZcDb::kForRead);
            if (named.openStatus() == Zcad::eOk)
                named->getAt(TqSt::g_strRootKey.GetString(), rootId);
        }
        if (!rootId.isNull()) {
            ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
            if (root.openStatus() == Zcad::eOk) root->getAt(kStylesVersionKey, recordId);
        }
        if (!recordId.isNull()) {
            ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
            if (record.openStatus() == Zcad::eOk) {
                resbuf* data = zcutBuildList(90, kTqStCurrentDrawingVersion, 0);
                record->setFromRbChain(data);
                zcutRelRb(data);
            }
        }
    }
    if (m_pSettingsManager && working) {
        if (TqStSettingsDrawing* settings = m_pSettingsManager->findData(working))
            settings->saveSettings();
    }
    return ZcRx::kRetOK;
}

void TqStStylesApp::RegisterDatabaseObjects() {
    for (const StylesClassRow& row : kStylesClassTable) row.init();
    zcrxRegisterService(kTqStylesService);
    zcrxBuildClassHierarchy();
}

void TqStStylesApp::UnregisterDatabaseObjects() {
    for (int i = kStylesClassCount - 1; i >= 0; --i) {
        const StylesClassRow& row = kStylesClassTable[i];
        ZcRxClass* cls = row.desc();
        if (!cls) cls = zcrxFindZcRxClass(row.name);
        deleteZcRxClass(cls);
    }
    if (ZcRxDictionary* services = zcrxServiceDictionary())
        delete services->remove(kTqStylesService);
}

bool TqStStylesApp::prepareDatabase(ZcDbDatabase* database) {
    if (!database) return false;
    const wchar_t* rootKey = TqSt::g_strRootKey.GetString();
    ZcDbObjectPointer<ZcDbDictionary> root;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(database->namedObjectsDictionaryId(),
                                                ZcDb::kForWrite);
        if (named.openStatus() != Zcad::eOk) {
            stylesReport(
                L"the named-objects dictionary cannot be opened; the drawing's root was "
                L"not prepared");
            return false;
        }
        ZcDbObjectId rootId;
        if (named->getAt(rootKey, rootId) != Zcad::eOk) {
            auto* created = new ZcDbDictionary();
            if (named->setAt(rootKey, created, rootId) != Zcad::eOk) {
                delete created;
                stylesReport(
                    L"the root \"VELMORA\" cannot be entered; the drawing was not prepared");
                return false;
            }
            created->close();
        }
        // Another kind of object under the key is kept as it is: replacing it
        // would lose whatever it holds.
        if (root.open(rootId, ZcDb::kForWrite) != Zcad::eOk) {
            stylesReport(
                L"the entry \"VELMORA\" is no dictionary or cannot be opened; the "
                L"drawing's root was not prepared");
            return false;
        }
    }

    ZcDbObjectId versionId;
    if (root->getAt(kStylesVersionKey, versionId) != Zcad::eOk) {
        auto* record = new ZcDbXrecord();
        if (root->setAt(kStylesVersionKey, record, versionId) == Zcad::eOk) {
            resbuf* data = zcutBuildList(90, kTqStCurrentDrawingVersion, 0);
            record->setFromRbChain(data);
            zcutRelRb(data);
            record->close();
        } else {
            delete record;
        }
        // A tree without a version is older than any this module reads.
        root->remove(TqSt::g_strObjectsKey.GetString());
        root->remove(TqSt::g_strStylesKey.GetString());
    }
    prepareNode(root.object(), TqSt::g_strObjectsKey.GetString(), true, false);
    prepareNode(root.object(), TqSt::g_strDocumentsKey.GetString(), false, false);
    prepareNode(root.object(), TqSt::g_strStylesKey.GetString(), true, true);

    ZcDbObjectId reactorsId;
    if (root->getAt(kReactorsKey, reactorsId) == Zcad::eOk) {
        ZcDbObjectPointer<ZcDbDictionary> reactors(reactorsId, ZcDb::kForWrite);
        if (reactors.openStatus() == Zcad::eOk) {
            if (reactors->has(L"Profile_Reactor")) reactors->remove(L"Profile_Reactor");
            if (reactors->has(L"Profile_View_Reactor")) reactors->remove(L"Profile_View_Reactor");
        }
    }
    return true;
}

void TqStStylesApp::fixStyleNodeKeys(const ZcDbObjectId& nodeId) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return;
    fixStyleNodeKeys(node.object());
}

void TqStStylesApp::fixStyleNodeKeys(TqDbTreeNode* node) {
    if (!node) return;
    for (int i = 0; i < node->count(); ++i) {
        const ZcDbObjectId childId = node->at(i);
        CString newKey;
        bool nested = false;
        {
            ZcDbObjectPointer<ZcDbObject> child(childId, ZcDb::kForRead);
            if (child.openStatus() != Zcad::eOk) continue;
            if (TqDbTreeNode::cast(child.object())) {
                nested = true;
            } else if (isKeyedByName(child.object())) {
                if (const TqDbStyleObject* style = TqDbStyleObject::cast(child.object()))
                    newKey = style->name();
                else
                    continue;
            } else {
                continue;
            }
        }
        if (nested) {
            fixStyleNodeKeys(childId);
            continue;
        }
        // An entry whose name another entry already holds as its key keeps
        // its own key: both stay reachable.
        const int holder = node->index(newKey);
        if (holder >= 0 && holder != i) continue;
        node->setAtKey(i, newKey);
    }
}

int tqstRegisteredClassCount() {
    return kStylesClassCount;
}

const wchar_t* tqstRegisteredClassName(int index) {
    return index >= 0 && index < kStylesClassCount ? kStylesClassTable[index].name : nullptr;
}
