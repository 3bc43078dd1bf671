/*
 * Ties the sections module to its host: application messages create and delete one database
 * reactor and install the label placement converter, and drawing messages attach that reactor to
 * the current drawing or detach it. Loading a drawing also builds its style tree, runs the
 * one-time conversions and then mends its groups. Class registration and removal both rest on one
 * table built on first use. The reactor switches live in the application object, and the free
 * functions and the guard class reach them through tqscGetApplication, allowing for a module that
 * is not loaded.
 */
#include "tqsectionobjects/tqscobjectsapp.h"

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbsdatabasereactors.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsection.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylepoint.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionstylesurface.h"
#include "tqsectionobjects/tqdbsectionstylevolume.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewgroup.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqscconversion.h"
#include "tqsectionobjects/tqscdatabasereactor.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// The module's runtime classes in registration order (TqSc::g_classOrder
// gives all 23); a class joins the table when it exists.
const TqBsClassTable& sectionClasses() {
    // Being local to the function, the table is built at the first call, whichever caller comes
    // first, and then shared by registration, removal and the two query functions at the end.
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbSampleLineStyle, TqDbSampleLine, TqDbSectionViewGroup, TqDbSampleGroup,
        TqDbCrossSectionSource, TqDbSections, TqDbSectionStyleSection, TqDbSectionStylePoint,
        TqDbSectionStyleSurface, TqDbSectionStyleVolume, TqDbSectionStyleSet, TqDbSection,
        TqDbCrossSection, TqDbSectionViewBandStyle, TqDbSectionViewBandStyleSection,
        TqDbSectionViewBandStyleSegment, TqDbSectionViewBandSet, TqDbGroupPlotStyle,
        TqDbSectionViewStyle, TqDbSectionView, TqDbSettingsSection, TqDbCrossSectionLabelSet,
        TqDbSectionViewLabel>(TqSc::kServiceName);
    return table;
}

// Compares the texts, not the pointers, because the names asked for come from another list than
// the table's own.
bool tableHasClass(const wchar_t* name) {
    for (int i = 0; i < sectionClasses().count(); ++i)
        if (std::wcscmp(sectionClasses().name(i), name) == 0) return true;
    return false;
}

// The placement kinds labels take inside a section view.
constexpr TqSt::PlacementType kSectionViewPlacements[] = {TqSt::kPlacementOffsetElevation,
                                                          TqSt::kPlacementGradeOE};

// These two constants fill the abort message in OnkLoadDwgMsg, which begins "!tqscobjectsapp@152:
// ". The number is fixed, so it does not move when code above it is edited.
constexpr const wchar_t* kScAppSource = L"tqscobjectsapp";
constexpr int kScAppSectionNodeLine = 152;

// A view conversion that finds no place answers with this point. Near 1e20 neighbouring doubles
// lie 16384 apart, so with any usual tolerance this is an exact match.
bool isNoLocation(const ZcGePoint2d& point) {
    return point.isEqualTo(ZcGePoint2d(-1e20, -1e20));
}

// The drawing messages carry no document, so their handlers take the current one. Both the result
// and `document` are null when there is no document manager or no current document.
ZcDbDatabase* currentDrawingDatabase(ZcApDocument*& document) {
    document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

}  // namespace

// The switch array has no initialiser in the class, so without this loop the switches would start
// with indeterminate values.
TqScObjectsApp::TqScObjectsApp() {
    for (bool& on : m_switches) on = true;
}

// After OnkUnloadAppMsg the pointer is already null and the delete does nothing.
TqScObjectsApp::~TqScObjectsApp() {
    delete m_pReactor;
    m_pReactor = nullptr;
}

const ZCHAR* TqScObjectsApp::GetModuleName() {
    return TqSc::kModuleName;
}

// The caller gets a pointer to one shared array and must not delete it. It is emptied first
// because it outlives the call: without that, a second call would list four entries instead of
// two.
CStringArray* TqScObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqProfileObjects");
    dependencies.Add(L"TqNetworkObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqScObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the reactor it has.
    if (!m_pReactor) m_pReactor = new TqScDatabaseReactor();
    for (TqSt::PlacementType type : kSectionViewPlacements)
        TqStPlacement::appendPlacementConvertLocationFunc(type,
                                                          &sectionViewPlacementConvertLocation);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqScObjectsApp::OnkUnloadAppMsg() {
    // The style layer outlives the module: it must not call the module's
    // converter once the module's code is gone.
    for (TqSt::PlacementType type : kSectionViewPlacements)
        TqStPlacement::removePlacementConvertLocationFunc(type,
                                                          &sectionViewPlacementConvertLocation);
    // The reactor has to leave the open drawings before it is deleted, or they would go on
    // notifying a freed object.
    tqbsRemoveReactorFromOpenDrawings(m_pReactor);
    delete m_pReactor;
    m_pReactor = nullptr;
    return ZcRx::kRetOK;
}

// The order matters: the style tree must exist before its "Section" node is opened, and the
// conversions run before the groups are mended.
ZcRx::AppRetCode TqScObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = currentDrawingDatabase(document);
    // A drawing this build cannot use gets nothing of the module.
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    if (m_pReactor) database->addReactor(m_pReactor);
    m_styleManager.createDatabase(database);
    // The one-time flag of the drawing's conversions lives on "Section"; it
    // is set before they run, so that they run at most once per drawing
    // even when they stop early.
    TqDbTreeNode* section = nullptr;
    const Zcad::ErrorStatus es =
        zcdbOpenObject(section, m_styleManager.sectionRoot(database), ZcDb::kForRead);
    if (es != Zcad::eOk || !section) {
        zcrx_abort(L"!%s@%d: %s", kScAppSource, kScAppSectionNodeLine,
                   zcadErrorStatusText(es == Zcad::eOk ? Zcad::eWrongObjectType : es));
        return ZcRx::kRetOK;
    }
    bool convert = false;
    // A drawing whose flag is already set is only read here. If the upgrade to write access fails,
    // the flag stays 0 and the next load tries again.
    if (section->data() == 0 && section->upgradeOpen() == Zcad::eOk) {
        section->setData(1);
        convert = true;
    }
    // The node is closed before the conversions start, since an object open for write cannot be
    // opened by other code.
    section->close();
    if (convert) {
        tqscConvertOldSections();
        tqscConvertOldSectionViewLabels();
    }
    fixUpDrawing(database);
    return ZcRx::kRetOK;
}

// Runs at each load, not once per drawing like the conversions. An object that cannot be opened is
// skipped and the rest are still handled.
void TqScObjectsApp::fixUpDrawing(ZcDbDatabase* database) {
    TqAgObjectManager* manager = tqagObjectManager();
    if (!manager) return;
    // Every view knows its group again.
    ZcDbObjectIdArray ids;
    if (manager->getObjectArray(TqAg::kObjectSectionViewGroup, ids, database))
        for (int i = 0; i < ids.length(); ++i) {
            ZcDbObjectPointer<TqDbSectionViewGroup> group(ids[i], ZcDb::kForRead);
            if (group.openStatus() == Zcad::eOk) group->fixReferences();
        }
    // The group of all lines keeps its name.
    ids.setLogicalLength(0);
    if (manager->getObjectArray(TqAg::kObjectSampleGroup, ids, database))
        for (int i = 0; i < ids.length(); ++i) {
            // The type is known only once the group is open, so groups of other types are opened
            // for write too but left unchanged. A different name given to the group of all lines
            // lasts until the next load.
            ZcDbObjectPointer<TqDbSampleGroup> group(ids[i], ZcDb::kForWrite);
            if (group.openStatus() == Zcad::eOk && group->type() == TqSc::kGroupAllLines)
                group->setName(TqSc::kAllLinesGroupName);
        }
}

// Undoes the addReactor call of OnkLoadDwgMsg. Once the module's unload message has deleted the
// reactor, there is nothing left to detach.
ZcRx::AppRetCode TqScObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = currentDrawingDatabase(document);
    if (database && m_pReactor) database->removeReactor(m_pReactor);
    return ZcRx::kRetOK;
}

void TqScObjectsApp::RegisterDatabaseObjects() {
    sectionClasses().registerClasses();
}

void TqScObjectsApp::UnregisterDatabaseObjects() {
    // In the module's own removal order; the service leaves the registry's
    // service dictionary only when the registry holds one.
    for (const wchar_t* name : TqSc::g_classRemovalOrder)
        if (tableHasClass(name)) deleteZcRxClass(zcrxFindZcRxClass(name));
    ZcRxDictionary* registry = zcrxSysRegistry();
    ZcRxObject* services = registry ? registry->at(L"ServiceDictionary") : nullptr;
    // The dictionary hands back the entry it removes, and deleting null is harmless when there was
    // none.
    if (services && services->isKindOf(ZcRxDictionary::desc()))
        delete static_cast<ZcRxDictionary*>(services)->remove(TqSc::kServiceName);
}

// The value indexes the switch array unchecked, so it must be below kSwitchCount.
bool tqscIsSwitchOn(TqSc::ReactorSwitch which) {
    const TqScObjectsApp* app = tqscGetApplication();
    return !app || app->isSwitchOn(which);
}

// Saving the old value lets guards nest: the outer one saves true, the inner one saves false and
// puts false back, and only the end of the outer one turns the switch on again.
TqScSwitchOff::TqScSwitchOff(TqSc::ReactorSwitch which) : m_which(which) {
    if (TqScObjectsApp* app = tqscGetApplication()) {
        m_saved = app->isSwitchOn(which);
        app->setSwitch(which, false);
    }
}

// The application is asked for again instead of being remembered, so a module unloaded in the
// meantime is not touched.
TqScSwitchOff::~TqScSwitchOff() {
    if (TqScObjectsApp* app = tqscGetApplication()) app->setSwitch(m_which, m_saved);
}

bool sectionViewPlacementConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                         ZcGePoint2d& location, int toLocation) {
    // Section views are the module's own; until their class is registered no
    // entity is one.
    ZcRxClass* viewClass = zcrxFindZcRxClass(L"TqDbSectionView");
    if (!entity || !viewClass || !entity->isKindOf(viewClass)) return false;
    auto* view = TqDbBaseView::cast(entity);
    if (!view) return false;
    // Both kinds are converted through offset and elevation alone.
    const int type = placement.placementType();
    if (type != TqSt::kPlacementOffsetElevation && type != TqSt::kPlacementGradeOE) return false;
    if (toLocation) {
        const ZcGePoint2d at(placement.offset(), placement.elevation());
        // The window is tested in the view's own coordinates: if it spans offsets -10 to 10 and
        // elevations 100 to 120, a placement at (5, 130) is refused.
        if (!view->bound().contains(at)) return false;
        const ZcGePoint3d point = view->transToAcad(at.x, at.y, false);
        const ZcGePoint2d drawn(point.x, point.y);
        if (isNoLocation(drawn)) return false;
        // Assigned only after every test has passed, so a refused call leaves the caller's point
        // as it was.
        location = drawn;
        return true;
    }
    // In this direction the window is tested in drawing coordinates, before the point is
    // converted.
    if (!view->acadBound().contains(location)) return false;
    const ZcGePoint2d at = view->transToView(ZcGePoint3d(location.x, location.y, 0.0));
    if (isNoLocation(at)) return false;
    placement.setOffset(at.x);
    placement.setElevation(at.y);
    return true;
}

int tqscRegisteredClassCount() {
    return sectionClasses().count();
}

// The index is passed on unchecked; valid values run from 0 to tqscRegisteredClassCount() - 1.
const wchar_t* tqscRegisteredClassName(int index) {
    return sectionClasses().name(index);
}
