/*
 * Runs the module by the host's messages: the start message hangs the reactors on the host,
 * loading a drawing prepares its data and redraws it, unloading a drawing drops what was kept for
 * it, and unloading the module takes the reactors away before the library goes. The constructor
 * makes the cache and the line-type objects, so they exist before a message arrives, while the
 * editor reactor lives between start and unload. One static class table serves registration,
 * removal and the class lookups. The lock count stands outside the application object and decides
 * when the host is asked to unlock the module.
 */
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"

#include <memory>

#include "tqbase/tqbsclasstable.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstmanagers.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqdbgenerallabelnote.h"
#include "tqtopoplanobjects/tqdbgenerallabeltwopoints.h"
#include "tqtopoplanobjects/tqdbpolylineparam.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtopoplanobjects/tqdbtabledatacommoncomplex.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityarea.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitysummary.h"
#include "tqtopoplanobjects/tqdbtabledatacommonlayersummary.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitysegment.h"
#include "tqtopoplanobjects/tqdbtabledataquantitydetailed.h"
#include "tqtopoplanobjects/tqdbtabledataquantitysummary.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtceventlinetypemanager.h"
#include "tqtopoplanobjects/tqtcobconvertobjects.h"
#include "tqtopoplanobjects/tqtcobeditorreactor.h"
#include "tqtopoplanobjects/tqtcobeventlinetype.h"
#include "tqtopoplanobjects/tqtcobimplinetypeeventmanager.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqutilities/tqutselection.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zededitor.h"
#include "zrx/ed/zedselection.h"
#include "zrx/rx/zrxdictionary.h"
#include "zrx/rx/zrxdynamiclinker.h"

// Counts over all callers of setObjectEnable together, not per caller: from 0, calls with 1, 1, 0,
// 0 give 1, 2, 1, 0, so only the last of them unlocks.
std::int32_t moduleLockCount = 0;

namespace {

// The module's runtime classes in registration order; a class joins the
// table in its place when it exists.
const TqBsClassTable& topoPlanClasses() {
    // Built once, at the first call, then shared by registration, removal and the index lookups.
    // Moving a type in this list moves its place in the registration order and so the index under
    // which it is found.
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbGeneralLabelNote, TqDbGeneralLabelTwoPoints, TqDbGeneralLabelEntity,
                           TqDbTableDataCommonEntityPoint, TqDbTableDataCommonEntityLine,
                           TqDbTableDataCommonEntityArea, TqDbTableDataCommonEntitySummary,
                           TqDbTableDataCommonLayerSummary, TqDbTableDataCurveEntitySegment,
                           TqDbTableDataCurveEntityPointOn, TqDbTableDataQuantitySummary,
                           TqDbTableDataQuantityDetailed, TqDbTableDataCommonComplex, TqDbTrait,
                           TqDbRule, TqDbPolylineParam, TqDb3dPolylineParam, TqDbSlope2d,
                           TqDbSlope2dStyle, TqDbSettingsGeneral, TqDbSettingsTopoplan>(
            TqTp::kServiceName);
    return table;
}

// Looks the editor up in the host's registry at each call instead of keeping the pointer; start
// and unload both skip their editor step when it is null.
ZcEditor* topoPlanEditor() {
    ZcRxDictionary* registry = zcrxSysRegistry();
    return registry ? ZcEditor::cast(registry->at(L"ZcEditor")) : nullptr;
}

ZcRxDynamicLinker* topoPlanDynamicLinker() {
    ZcRxObject* object = zcrxSysRegistry()->at(L"DynamicLinker");
    // static_cast checks nothing at run time, so the class of the registry entry is tested first.
    // An entry of another class counts as no linker, and setObjectEnable then only keeps its
    // count.
    if (!object || !object->isA()->isDerivedFrom(ZcRxDynamicLinker::desc())) return nullptr;
    return static_cast<ZcRxDynamicLinker*>(object);
}

// "(-4 . "<OR") (5020 . name) ... (-4 . "OR>")": the list builder files a
// DXF name under 0, so the names are given their filter code afterwards.
resbuf* topoPlanRedrawFilter() {
    // The caller owns the list and has to release it with zcutRelRb. The -4 markers make the
    // filter accept either name; without them the conditions would be joined by AND, and no entity
    // has both names.
    resbuf* filter = zcutBuildList(-4, L"<OR", RTDXF0, TqTp::k3dPolylineParamDxfName, RTDXF0,
                                   TqTp::kSlope2dDxfName, -4, L"OR>", 0);
    for (resbuf* rb = filter; rb; rb = rb->rbnext)
        if (rb->restype == 0) rb->restype = RTDXF0;
    return filter;
}

}  // namespace

// The editor reactor stays null here, since making it attaches it to the host's editor; that waits
// for OnkInitAppMsg.
TqTopoPlanObjectsApp::TqTopoPlanObjectsApp()
    : m_dataCache(new TqTcObDataCache()),
      m_lineTypeEventImplementation(new TqTcObImpLineTypeEventManager()),
      m_ownLineTypeListener(new TqTcObEventLineType()),
      m_lineTypeEventManager(new TqTcEventLineTypeManager()) {}

// After a normal unload the editor reactor is already null, and deleting null does nothing.
TqTopoPlanObjectsApp::~TqTopoPlanObjectsApp() {
    // A module ended without its unload message must not leave the editor
    // holding a reactor whose code goes with the library.
    delete m_editorReactor;
    m_editorReactor = nullptr;
    // Without an unload message the manager still has the listener registered, so the manager goes
    // before the listener.
    delete m_lineTypeEventManager;
    m_lineTypeEventManager = nullptr;
    delete m_ownLineTypeListener;
    m_ownLineTypeListener = nullptr;
    delete m_lineTypeEventImplementation;
    m_lineTypeEventImplementation = nullptr;
    delete m_dataCache;
    m_dataCache = nullptr;
}

const ZCHAR* TqTopoPlanObjectsApp::GetModuleName() {
    return TqTp::kModuleName;
}

CStringArray* TqTopoPlanObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    // The array is static and refilled at each call, so it holds one entry however often it is
    // asked for. The caller gets a pointer to it and must not delete it.
    dependencies.RemoveAll();
    dependencies.Add(L"TqStyles");
    return &dependencies;
}

ZcRx::AppRetCode TqTopoPlanObjectsApp::OnkInitAppMsg() {
    TqTcObjectManager::setGeneralLabelReactorActive(true);
    // A repeated start message replaces the reactor instead of leaving two attached to the editor.
    delete m_editorReactor;
    m_editorReactor = new TqTcObEditorReactor();
    // The reactors added here belong to m_lineTypeEventImplementation, so OnkUnloadAppMsg has to
    // remove the same pointers before the destructor deletes that object.
    if (zcDocManager) zcDocManager->addReactor(m_lineTypeEventImplementation->docManagerReactor());
    if (ZcEditor* editor = topoPlanEditor())
        editor->addReactor(m_lineTypeEventImplementation->editorReactor());
    m_lineTypeEventManager->addEvent(m_ownLineTypeListener);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqTopoPlanObjectsApp::OnkUnloadAppMsg() {
    // A table creation the host abandoned must not leave its curve open
    // for read after the module is gone.
    TqDbTableDataCurveEntityPointOn::releaseCurrentCurve();
    TqDbTableDataCurveEntitySegment::releaseCurrentCurve();
    TqDbGeneralLabelEntity::releaseDrawContext();
    // No object may keep a reactor whose code goes with the library.
    TqTcObjectManager::setGeneralLabelReactorActive(false);
    m_objectManager.detachGeneralLabelReactor();
    delete m_editorReactor;
    // Cleared so that editorReactor() gives null from here on and the destructor does not delete
    // the reactor a second time.
    m_editorReactor = nullptr;
    m_lineTypeEventManager->removeEvent(m_ownLineTypeListener);
    if (ZcEditor* editor = topoPlanEditor())
        editor->removeReactor(m_lineTypeEventImplementation->editorReactor());
    if (zcDocManager)
        zcDocManager->removeReactor(m_lineTypeEventImplementation->docManagerReactor());
    // Drawings still open must not keep a reactor whose code goes with the library.
    m_lineTypeEventImplementation->detachAll();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqTopoPlanObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // A drawing this build cannot use gets no style branches and no data
    // connections; the cache and the redraw run whatever it is.
    if (document && document->database() && tqstIsDrawingValid(document)) {
        ZcDbDatabase* database = document->database();
        // The Topoplan branch is tried only when the General one succeeded; the connections below
        // are made whatever the two calls return.
        if (m_styleManager.createDatabaseGeneral(database))
            m_styleManager.createDatabaseTopoplan(database);
        m_objectManager.createLabelConnection();
        m_objectManager.createStyleReferences();
        tqstSemanticDataManager()->createDataConnection();
        tqstObjectDataManager()->createDataConnection();
        tqstQuantityDataManager()->createDataConnection();
    }
    // The cache is filled before the redraw, which relies on it, and the redraw follows the
    // conversion so that its selection is taken from the drawing as the conversion left it.
    m_dataCache->LoadData(zcdbHostApplicationServices()->workingDatabase());
    TqTcObConvertObjects().convertObjects();
    redrawTopographicObjects();
    m_lineTypeEventImplementation->attachDatabase();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqTopoPlanObjectsApp::OnkUnloadDwgMsg() {
    // The reactors and the cache record are dropped for the working database, so that must still
    // be the drawing being closed when the message arrives.
    m_objectManager.detachGeneralLabelReactor(zcdbHostApplicationServices()->workingDatabase());
    m_dataCache->UnLoadData(zcdbHostApplicationServices()->workingDatabase());
    m_lineTypeEventImplementation->detachDatabase();
    return ZcRx::kRetOK;
}

int TqTopoPlanObjectsApp::getGraphView() const {
    return m_dataCache->getLineView();
}

void TqTopoPlanObjectsApp::setGraphView(int view) {
    m_dataCache->setLineView(view);
}

// The flag keeps the last value passed, the count keeps the balance: after 1, 1, 0 the flag is 0
// but the count is 1, and no unlock has been asked for.
void TqTopoPlanObjectsApp::setObjectEnable(int enable) {
    m_objectEnable = enable;
    ZcRxDynamicLinker* linker = topoPlanDynamicLinker();
    if (enable != 0) {
        // Counted even when no linker is found, so that later calls with 0 still balance.
        ++moduleLockCount;
        if (linker) linker->lockApplication(GetAppID());
        return;
    }
    // The count goes down at every call with 0, but only reaching exactly 0 unlocks: the steps
    // from 2 to 1 and from 0 to -1 ask for nothing.
    if (--moduleLockCount == 0 && linker) linker->unlockApplication(GetAppID());
}

void TqTopoPlanObjectsApp::redrawTopographicObjects() {
    // The deleter releases the filter list on every way out, the early return below included.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(topoPlanRedrawFilter(), zcutRelRb);
    if (!filter) return;
    ads_name ss = {0, 0};
    // "_X" searches the whole drawing, not just what is in view. Any result but RTNORM, such as
    // when nothing matches, leaves no selection set to free.
    if (zcedSSGet(L"_X", nullptr, nullptr, filter.get(), ss) != RTNORM) return;
    ZcDbObjectIdArray ids;
    tqdbAdsNameToObjectId(ss, ids);
    for (int i = 0; i < ids.length(); ++i) {
        // Marking needs the entity open for write; the pointer object closes it at the end of each
        // pass. An entity that cannot be opened, for instance on a locked layer, is passed over
        // and the loop goes on.
        ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForWrite);
        if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
    }
    // The ids were copied out, but the host keeps the selection set itself until it is freed, and
    // the number of open sets is limited.
    zcedSSFree(ss);
}

void TqTopoPlanObjectsApp::RegisterDatabaseObjects() {
    topoPlanClasses().registerClasses();
}

// Names the same classes as the table, except that the three label classes come after the
// table-data classes instead of before them. A class added to the table needs its place here as
// well.
void TqTopoPlanObjectsApp::UnregisterDatabaseObjects() {
    // The classes leave in the module's own order (signs before rules).
    topoPlanClasses().unregisterClasses({L"TqDbTableDataCommonEntityPoint",
                                         L"TqDbTableDataCommonEntityLine",
                                         L"TqDbTableDataCommonEntityArea",
                                         L"TqDbTableDataCommonEntitySummary",
                                         L"TqDbTableDataCommonLayerSummary",
                                         L"TqDbTableDataCurveEntitySegment",
                                         L"TqDbTableDataCurveEntityPointOn",
                                         L"TqDbTableDataQuantitySummary",
                                         L"TqDbTableDataQuantityDetailed",
                                         L"TqDbTableDataCommonComplex",
                                         L"TqDbGeneralLabelNote",
                                         L"TqDbGeneralLabelTwoPoints",
                                         L"TqDbGeneralLabelEntity",
                                         L"TqDbTrait",
                                         L"TqDbRule",
                                         L"TqDbPolylineParam",
                                         L"TqDb3dPolylineParam",
                                         L"TqDbSlope2d",
                                         L"TqDbSlope2dStyle",
                                         L"TqDbSettingsGeneral",
                                         L"TqDbSettingsTopoplan"});
}

int tqtpRegisteredClassCount() {
    return topoPlanClasses().count();
}

const wchar_t* tqtpRegisteredClassName(int index) {
    return topoPlanClasses().name(index);
}
