/*
 * Ties the geology module to its host at four moments: module start and end, and the load and
 * unload of a drawing. Start creates one database reactor, shared by the drawings, and hands the
 * style layer a placement converter; end takes both back before the code goes. Loading a drawing
 * builds its style and object nodes first, then attaches the reactor, then converts older data,
 * since the later steps work on what the earlier ones set up. Class registration and its undoing
 * walk the same constant table, forwards and backwards. The rest passes calls on to callback slots
 * and keeps two global switches.
 */
#include "tqgeologyobjects/tqgoobjectsapp.h"

#include <cwchar>
#include <memory>

#include "tqbase/tqbsdatabasereactors.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgodatabasereactor.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/rx/zrxdictionary.h"
#include "zrx/rx/zrxdynamiclinker.h"

namespace {

// One registered class: its name, its registration and the slot that holds
// its descriptor once registered.
struct GeologyClassRow {
    // Must equal the name under which init registers the class, because registration and removal
    // both look the class up by it.
    const wchar_t* name;
    void (*init)();
    // Points at the class's static descriptor pointer, not at its value: the table is constant and
    // built before registration, so the descriptor has to be read through it afterwards.
    ZcRxClass** slot;
};

// Expands the class list into one row per class, in the order given. Each type must offer
// kRxClassName, rxInit and gpDesc. The lambda captures nothing, so it converts to the plain
// function pointer of the row.
template <class... Classes>
struct GeologyClassList {
    static constexpr GeologyClassRow rows[] = {
        {Classes::kRxClassName, [] { Classes::rxInit(); }, &Classes::gpDesc}...};
};

// The module's classes in registration order (TqGo::g_classOrder).
using GeologyClasses = GeologyClassList<
    TqDbGeologySite, TqDbGeologyClassGround, TqDbGeologyClassGeoindex, TqDbGeologyElement,
    TqDbGeologyElementStyle, TqDbGeologyAquifer, TqDbGeologyBorehole, TqDbGeologyBoreholeStyle,
    TqDbGeologyBoreholeView, TqDbGeologyBoreholeViewStyle, TqDbGeologyBoreholeViewColumnSet,
    TqDbGeologyBoreholeViewColumnStyle, TqDbGeologyBoreholeViewColumnStyleAquifer,
    TqDbGeologyBoreholeViewColumnStyleElement, TqDbGeologyBoreholeViewColumnStyleConsistency,
    TqDbGeologyBoreholeViewColumnStyleProbe, TqDbGeologyBoreholeViewColumnStyleGraph,
    TqDbGeologySampleLine, TqDbGeologySampleLineStyle, TqDbGeologySection, TqDbGeologySectionStyle,
    TqDbGeologySectionView, TqDbGeologyViewLabel, TqDbGeologySectionViewStyle,
    TqDbGeologySectionViewBandSet, TqDbGeologySectionViewBandStyle,
    TqDbGeologySectionViewBandStyleSection, TqDbSettingsGeology, TqDbGeologyExtendedData>;

constexpr int kGeologyRowCount = static_cast<int>(std::size(GeologyClasses::rows));
// Adding or dropping a class in the list above breaks the build until kClassCount is changed as
// well.
static_assert(kGeologyRowCount == TqGo::kClassCount, "the module registers its 29 classes");

// The module-wide reactor switches.
bool g_geologyReactorActive = true;
bool g_geologySectionReactorActive = true;

// The transforms of a section view answer (-1e20, -1e20) when they have no result; this recognises
// that answer before it is used as a coordinate.
bool isGeologyNoPoint(const ZcGePoint2d& point) {
    return point.isEqualTo(ZcGePoint2d(-1e20, -1e20));
}

// Returns null without a document manager, without a current document or when that document has no
// database. The document is handed back too, for callers that must test it.
ZcDbDatabase* geologyCurrentDatabase(ZcApDocument*& document) {
    document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

// Appends the label to the working drawing's model space and closes it;
// the null id, the label deleted, when the drawing refuses it.
ZcDbObjectId appendGeologyLabel(ZcDbEntity* label) {
    // Takes over the label on every path: after the call the caller may use only the returned id,
    // as the label has been either closed or given up.
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    ZcDbObjectId id;
    ZcDbBlockTable* table = nullptr;
    if (database && database->getBlockTable(table, ZcDb::kForRead) == Zcad::eOk) {
        ZcDbBlockTableRecord* space = nullptr;
        const Zcad::ErrorStatus es = table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
        // Closed before the result is tested, so the table does not stay open on failure; the
        // model space record is open in its own right and is not affected.
        table->close();
        if (es == Zcad::eOk) {
            if (space->appendZcDbEntity(id, label) != Zcad::eOk) id.setNull();
            space->close();
        }
    }
    if (id.isNull()) {
        // Only a label that belongs to no database may be deleted here; one that a database holds
        // is that database's to free.
        if (!label->database()) delete label;
        return id;
    }
    // A successful append leaves the label open; until it is closed others cannot open it by its
    // id.
    label->close();
    return id;
}

// Turns the old label records of one view into label entities; the ids of
// the labels made are appended to `made`.
void convertViewLabels(TqDbGeologySectionView* view, ZcDbObjectIdArray& made) {
    TqRsGeologySectionViewLabelSet& labels = view->labelSet();
    // The index moves only past a refused record, because removing one brings the next into its
    // place. With three records of which the second is refused: index 0 is converted and removed,
    // index 0 is refused, index 1 is converted and removed, and the loop ends with one record
    // left.
    for (int i = 0; i < labels.countOld();) {
        const TqRsGeologySectionViewLabel* record = labels.atOld(i);
        auto* label =
            new TqDbGeologyViewLabel(record->styleId(), ZcDbObjectId::kNull, view->objectId());
        label->setType(TqGo::kSectionViewLabelPoint);
        const ZcGePoint2d at = record->positionSE();
        label->placement().initGeologySE(at.x, at.y);
        const ZcDbObjectId id = appendGeologyLabel(label);
        // A refused label is gone; its record stays for the next load.
        if (id.isNull()) {
            ++i;
            continue;
        }
        labels.append(id);
        made.append(id);
        // Last, after the label's id is in the view's set, so that a record is never dropped
        // without its replacement. The record pointer must not be used past this line.
        labels.removeAtOld(i);
    }
}

}  // namespace

TqGoObjectsApp::TqGoObjectsApp() = default;

// Does not free the reactor: that happens in OnkUnloadAppMsg, while the open drawings can still be
// detached from it.
TqGoObjectsApp::~TqGoObjectsApp() = default;

const ZCHAR* TqGoObjectsApp::GetModuleName() {
    return TqGo::kModuleName;
}

// The returned list is one static object, shared by all callers and owned by none. It is emptied
// first, as a second call would otherwise return four entries instead of two.
CStringArray* TqGoObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqProfileObjects");
    dependencies.Add(L"TqSectionObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqGoObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the reactor it has.
    if (!m_pReactor) m_pReactor = new TqGoDatabaseReactor();
    // A converter another module holds for the kind stays.
    TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementGeologySE,
                                                      &geologyPlacementConvertLocation);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqGoObjectsApp::OnkUnloadAppMsg() {
    // The style layer outlives the module: it must not call the module's
    // converter once the module's code is gone.
    TqStPlacement::removePlacementConvertLocationFunc(TqSt::kPlacementGeologySE,
                                                      &geologyPlacementConvertLocation);
    // Must come before the delete: a drawing still holding the pointer would notify a freed
    // object.
    tqbsRemoveReactorFromOpenDrawings(m_pReactor);
    delete m_pReactor;
    m_pReactor = nullptr;
    // The outside geology modules go with the module; one that is not
    // loaded is not asked about.
    for (const wchar_t* outside : {TqGo::kOutsideComModule, TqGo::kOutsideEngineModule})
        if (zcrxAppIsLoaded(outside)) zcrxUnloadModule(outside, true);
    return ZcRx::kRetOK;
}

// Works on the current document's drawing and reports success even when it does nothing. It may
// run again for the same drawing, so each step has to bear repetition.
ZcRx::AppRetCode TqGoObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = geologyCurrentDatabase(document);
    // A drawing this build cannot use gets nothing of the module.
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    m_styleManager.createDatabase(database);
    m_objectManager.createDatabase(database);
    m_objectManager.createStyleReferences();
    if (m_pReactor) {
        // One attachment per drawing, however often it is loaded.
        database->removeReactor(m_pReactor);
        database->addReactor(m_pReactor);
    }
    m_objectManager.refactorDB();
    convertSectionViewLabels();
    return ZcRx::kRetOK;
}

// Only detaches the reactor; the nodes and entities made at load stay in the drawing.
ZcRx::AppRetCode TqGoObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = geologyCurrentDatabase(document);
    if (database && m_pReactor) database->removeReactor(m_pReactor);
    return ZcRx::kRetOK;
}

// Stops at the first class that fails, leaving the earlier ones registered and the service and
// class hierarchy untouched. UnregisterDatabaseObjects copes with such a partial state by testing
// each slot.
void TqGoObjectsApp::RegisterDatabaseObjects() {
    for (const GeologyClassRow& row : GeologyClasses::rows) {
        row.init();
        // A name the host knows under another descriptor was reported as a
        // class mismatch: the module cannot go on registering.
        if (!*row.slot || zcrxFindZcRxClass(row.name) != *row.slot) return;
    }
    zcrxRegisterService(TqGo::kServiceName);
    // Needed after the rxInit calls: the runtime class tree does not take in new classes until it
    // is rebuilt.
    zcrxBuildClassHierarchy();
}

// Runs backwards so that a class goes before those registered ahead of it, which it may derive
// from. Every slot ends null, so a second call deletes no class twice.
void TqGoObjectsApp::UnregisterDatabaseObjects() {
    for (int i = kGeologyRowCount; i-- > 0;) {
        const GeologyClassRow& row = GeologyClasses::rows[i];
        // Only the module's own descriptor: a foreign class under the name
        // is not the module's to delete.
        if (*row.slot && zcrxFindZcRxClass(row.name) == *row.slot) deleteZcRxClass(*row.slot);
        *row.slot = nullptr;
    }
    // The service leaves the registry's service dictionary only when the
    // registry holds one.
    ZcRxDictionary* registry = zcrxSysRegistry();
    ZcRxObject* services = registry ? registry->at(L"ServiceDictionary") : nullptr;
    if (services && services->isKindOf(ZcRxDictionary::desc()))
        delete static_cast<ZcRxDictionary*>(services)->remove(TqGo::kServiceName);
}

// The slot keeps a bare function pointer until it is replaced, so a module that supplied one must
// set null before its code is unloaded.
void TqGoObjectsApp::setGetSampleLineProfileBySurfaceFunc(SampleLineProfileBySurfaceFunc func) {
    m_profileBySurfaceFunc = func;
}

void TqGoObjectsApp::setUpdateBoreholeFormFunc(ObjectChangedFunc func) {
    m_updateBoreholeFormFunc = func;
}

void TqGoObjectsApp::setUpdateProfileListSampleLineFormFunc(ObjectChangedFunc func) {
    m_updateProfileListFunc = func;
}

// With an empty slot the profile is left as it was; callers should look at the result before
// reading it.
int TqGoObjectsApp::getSampleLineProfileBySurface(const TqDbGeologyExtendedData* data,
                                                  ZcArray<ZcGePoint2d>& profile) const {
    return m_profileBySurfaceFunc ? m_profileBySurfaceFunc(data, profile) : 0;
}

void TqGoObjectsApp::updateBoreholeForm(const ZcDbObjectId& id) const {
    if (m_updateBoreholeFormFunc) m_updateBoreholeFormFunc(id);
}

void TqGoObjectsApp::updateProfileListSampleLineForm(const ZcDbObjectId& id) const {
    if (m_updateProfileListFunc) m_updateProfileListFunc(id);
}

void TqGoObjectsApp::convertSectionViewLabels() {
    for (const ZcDbObjectId& id : selectGeologyByDxf(TqGo::kSectionViewDxfName)) {
        ZcDbObjectPointer<TqDbGeologySectionView> view(id, ZcDb::kForWrite);
        // A view that cannot be opened for writing keeps its old records, and the other views are
        // still converted.
        if (view.openStatus() != Zcad::eOk) continue;
        ZcDbObjectIdArray made;
        convertViewLabels(view.object(), made);
    }
}

bool tqgoIsReactorActive() {
    return g_geologyReactorActive;
}

// A plain flag without a nesting count: code that turns it off should save the earlier value and
// restore that, or an inner caller would turn the reactor on too early for an outer one.
void tqgoSetReactorActive(bool active) {
    g_geologyReactorActive = active;
}

bool tqgoIsSectionReactorActive() {
    return g_geologySectionReactorActive;
}

void tqgoSetSectionReactorActive(bool active) {
    g_geologySectionReactorActive = active;
}

bool geologyPlacementConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                     ZcGePoint2d& location, int toLocation) {
    auto* view = TqDbGeologySectionView::cast(entity);
    if (!view || placement.placementType() != TqSt::kPlacementGeologySE) return false;
    if (toLocation) {
        const ZcGePoint2d at(placement.station(), placement.elevation());
        // Tested in station and elevation, while the opposite direction tests its point against
        // acadBound, in drawing coordinates.
        if (!view->bound().contains(at)) return false;
        const ZcGePoint3d point = view->transToAcad(at.x, at.y, false);
        location = ZcGePoint2d(point.x, point.y);
        // The location has already been overwritten when this fails, so on false the caller must
        // discard it.
        return !isGeologyNoPoint(location);
    }
    if (!view->acadBound().contains(location)) return false;
    const ZcGePoint2d at = view->transToViewForGeology(ZcGePoint3d(location.x, location.y, 0.0));
    if (isGeologyNoPoint(at)) return false;
    // Both values are set only after the last check, which keeps the placement whole on every
    // failure.
    placement.setStation(at.x);
    placement.setElevation(at.y);
    return true;
}

int tqgoRegisteredClassCount() {
    return kGeologyRowCount;
}

const wchar_t* tqgoRegisteredClassName(int index) {
    // Valid indices are 0 to 28; any other gives null, so a caller can also walk the names until
    // null.
    return index >= 0 && index < kGeologyRowCount ? GeologyClasses::rows[index].name : nullptr;
}
