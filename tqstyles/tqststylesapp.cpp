/*
 * Runs the module's life in the host: class registration, start and unload, and the work on each
 * drawing that is loaded, closed or saved. On load, prepareDatabase builds or upgrades the root
 * dictionary of the current document's database; the document tree is created only if that
 * succeeds, and the shared database reactor is attached last. Drawing unload detaches the reactor
 * again, and module unload removes it from open drawings before deleting it. Saving writes the
 * version record first and the drawing settings second.
 */
#include "tqstyles/tqststylesapp.h"

#include "internal/tqststylehandlers.h"
#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbsdatabasereactors.h"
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

namespace {

constexpr const wchar_t* kStylesVersionKey = L"DRAWING_VERSION";
constexpr const wchar_t* kReactorsKey = L"Reactors";

// The module's runtime classes in registration order.
const TqBsClassTable& stylesClasses() {
    // Built on the first call and kept for the life of the module, so registration, unregistration
    // and the two query functions at the end of the file all work from the same list and order.
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbStyleCopyHelper, TqDbStyleObject, TqDbStyleEntity, TqDbStyleCurve, TqDbBaseView,
        TqDbLabeling, TqDbLabel, TqDbSettings, TqDbSettingsBase, TqDbStorageMap, TqDbTreeNode,
        TqDbObjectStyle, TqDbStationDataSet, TqDbMarkerStyle, TqDbStorage,
        TqDbSemanticPropertyGroup, TqDbDataPropertySet, TqDbDataStorage, TqDbSemanticStorage,
        TqDbExpressionStorage, TqDbQuantityDataRegistry, TqDbQuantityDataGroup, TqDbQuantityStorage,
        TqDbLabelStyle, TqDbLabelSet, TqDbTableStyle, TqDbTableDataSource, TqDbTableData>(
        kTqStylesService);
    return table;
}

// The style classes whose entries the migration keys by name, in the order
// they are tested; looked up by name, so a class whose module part is not
// there yet is simply never met.
constexpr const wchar_t* kKeyedByNameClasses[] = {L"TqDbObjectStyle", L"TqDbLabelSet",
                                                  L"TqDbStationDataSet", L"TqDbLabelStyle"};

// Derived classes count too, because isKindOf follows the class chain upwards. The lookup by name
// is repeated on every call, so a class registered later is recognised from then on.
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
    // The new node belongs to this function until setAt succeeds. After that the database owns it
    // and it may only be closed; after a failure nothing else refers to it, so it has to be
    // deleted here.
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
    // Without `examine` an existing entry is accepted as it stands, whatever kind of object it is,
    // and `migrate` has no effect.
    if (!examine) return;
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) {
        node.close();
        enterNewNode(root, key);
        return;
    }
    // The node's data value serves as the migration mark: 0 means the keys have not been changed
    // yet, and 1 is written after the walk so that later loads of the drawing skip it. The node is
    // already open for write here, so the pointer overload is called instead of the one that opens
    // by id.
    if (migrate && node->data() == 0) {
        TqStStylesApp::fixStyleNodeKeys(node.object());
        node->setData(1);
    }
}

}  // namespace

TqStStylesApp::TqStStylesApp() {
    // The value formatters pass this same global tolerance to their zero and whole-number tests,
    // so a change here can alter shown text as well as geometry.
    ZcGeContext::gTol.setEqualPoint(1e-8);
}

// After a normal unload both pointers are already null and the deletes do nothing; they matter
// when the object is destroyed without that message.
TqStStylesApp::~TqStStylesApp() {
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
    delete m_pDatabaseReactor;
    m_pDatabaseReactor = nullptr;
}

const ZCHAR* TqStStylesApp::GetModuleName() {
    return L"TqStyles";
}

// The array is a function static that is emptied before it is filled, so repeated calls return one
// entry and not a growing list. The caller receives shared storage and must not delete it.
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
    // This and the placement function below are undone one for one in OnkUnloadAppMsg; whatever is
    // added here needs its counterpart there.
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
    // Physical length 0 also gives back the static array's memory, while the module is still
    // loaded.
    TqDbTableData::g_feature_entity_id_array.setPhysicalLength(0);
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
    // The order matters: a database that still listed the reactor after the delete would call
    // through a dangling pointer.
    tqbsRemoveReactorFromOpenDrawings(m_pDatabaseReactor);
    delete m_pDatabaseReactor;
    m_pDatabaseReactor = nullptr;
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqStStylesApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // Having no document or no database is a normal state, not a failure, so the host still gets
    // kRetOK.
    if (!document || !document->database()) return ZcRx::kRetOK;
    ZcDbDatabase* database = document->database();
    // The document tree's branches follow the prepared root, each only when
    // the one before it was built.
    if (prepareDatabase(database)) TqStDocumentManager::instance().createDatabase(database);
    // Attached after both trees are built, so that their first construction does not run through
    // it. It is attached even when the root could not be prepared.
    if (m_pDatabaseReactor) database->addReactor(m_pDatabaseReactor);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqStStylesApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // The counterpart of addReactor in OnkLoadDwgMsg. Once the module has been unloaded the
    // pointer is null and there is nothing to detach.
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
            // Each dictionary is opened for read in its own block and closed before the next
            // object is opened; only the ids leave the blocks, and only the record itself is
            // opened for write.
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
                // One pair, group code 90 with the value 43; the final 0 ends the argument list.
                // The chain stays ours after setFromRbChain and must be released.
                resbuf* data = zcutBuildList(90, kTqStCurrentDrawingVersion, 0);
                record->setFromRbChain(data);
                zcutRelRb(data);
            }
        }
    }
    // Independent of the stamping above: settings are saved even if the drawing's version was not
    // valid or the record was not found.
    if (m_pSettingsManager && working) {
        if (TqStSettingsDrawing* settings = m_pSettingsManager->dbData(working))
            settings->saveSettings();
    }
    return ZcRx::kRetOK;
}

void TqStStylesApp::RegisterDatabaseObjects() {
    stylesClasses().registerClasses();
}

void TqStStylesApp::UnregisterDatabaseObjects() {
    stylesClasses().unregisterClasses();
}

// Works from the top down: root, version record, the three nodes, then the old reactor entries.
// Only trouble up to the opening of the root gives false; later failures do not change the result.
bool TqStStylesApp::prepareDatabase(ZcDbDatabase* database) {
    if (!database) return false;
    const wchar_t* rootKey = TqSt::g_strRootKey.GetString();
    // Declared outside the block so that the root stays open for write after the named-objects
    // dictionary has been closed.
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
            // Closed so that the open for write just below can succeed; a new root and an existing
            // one then take the same path.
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
    // No version record means either a root created a moment ago or a tree from before versions
    // were kept. In the first case the two removals below find nothing.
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
        // Both removed entries are entered again as empty nodes by prepareNode below. The
        // documents entry is not removed.
        root->remove(TqSt::g_strStylesKey.GetString());
    }
    // The flags are `examine` and `migrate`. Objects is checked for being a tree node, Documents
    // is only created when missing, and Styles is checked and also has its keys migrated.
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
        // The findings are carried out of the block because the child must be closed first: the
        // recursion opens the same object for write, which fails while it is still open for read
        // here.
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
        // With two entries both named "Road", the first is keyed "Road"; for the second, index
        // returns the first one's position and it is skipped. If the holder is the entry itself,
        // its key is simply set again.
        if (holder >= 0 && holder != i) continue;
        node->setAtKey(i, newKey);
    }
}

int tqstRegisteredClassCount() {
    return stylesClasses().count();
}

const wchar_t* tqstRegisteredClassName(int index) {
    return stylesClasses().name(index);
}
