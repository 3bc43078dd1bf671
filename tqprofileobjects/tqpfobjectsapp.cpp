/*
 * Ties the profiles module to its host: it registers the runtime classes, lends out callbacks at
 * initialisation, and prepares each usable drawing as it is loaded. Loading builds the style tree,
 * attaches the one shared database reactor, then converts old objects. The reactor pointer and the
 * list of watched database serials are the state the handlers share. Initialisation has to come
 * before the first drawing if that drawing is to be watched, and the module's unload detaches the
 * reactor from each watched database still open before deleting it.
 */
#include "tqprofileobjects/tqpfobjectsapp.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "tqbase/tqbsclasstable.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileentitycurve.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqprofileobjects/tqdbtabledataprofileentity.h"
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"
#include "tqprofileobjects/tqpfdatabasereactor.h"
#include "tqprofileobjects/tqpflegacyconversion.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

// The module's runtime classes in registration order; a class of the
// module's list joins the table where the list puts it once it exists.
const TqBsClassTable& profileClasses() {
    // Built on the first call and kept for the life of the module, so registration, removal and
    // the query functions at the end all read the same table. A class added here also needs its
    // name in kPfaRemovalOrder, or the removal loop will pass it by.
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbProfileStationDataSet, TqDbProfileStyle, TqDbProfileLabelSet, TqDbProfile,
        TqDbProfileViewStyle, TqDbProfileViewBandSet, TqDbProfileViewBandStyle,
        TqDbProfileViewBandStyleProfile, TqDbProfileViewBandStyleVG, TqDbProfileViewBandStyleHG,
        TqDbProfileViewBandStyleSD, TqDbProfileViewBandStyleError, TqDbProfileView,
        TqDbProfileViewLabel, TqDbSettingsProfile, TqDbProfileEntity, TqDbProfileEntityTangent,
        TqDbProfileEntityCurveParabolic, TqDbProfileEntityCurveCircular,
        TqDbProfileEntityCurveAsymmetric, TqDbProfileEntityCurve, TqDbTableDataProfileElevation,
        TqDbTableDataProfileEntity, TqDbTableDataProfileStationData>(TqPf::kServiceName);
    return table;
}

// The order the classes leave in: each before the classes it derives from.
constexpr const wchar_t* kPfaRemovalOrder[] = {L"TqDbTableDataProfileStationData",
                                               L"TqDbTableDataProfileEntity",
                                               L"TqDbTableDataProfileElevation",
                                               L"TqDbSettingsProfile",
                                               L"TqDbProfile",
                                               L"TqDbProfileLabelSet",
                                               L"TqDbProfileStyle",
                                               L"TqDbProfileStationDataSet",
                                               L"TqDbProfileViewLabel",
                                               L"TqDbProfileView",
                                               L"TqDbProfileViewBandStyleError",
                                               L"TqDbProfileViewBandStyleSD",
                                               L"TqDbProfileViewBandStyleHG",
                                               L"TqDbProfileViewBandStyleVG",
                                               L"TqDbProfileViewBandStyleProfile",
                                               L"TqDbProfileViewBandStyle",
                                               L"TqDbProfileViewBandSet",
                                               L"TqDbProfileViewStyle",
                                               L"TqDbProfileEntityTangent",
                                               L"TqDbProfileEntityCurveParabolic",
                                               L"TqDbProfileEntityCurveCircular",
                                               L"TqDbProfileEntityCurveAsymmetric",
                                               L"TqDbProfileEntity",
                                               L"TqDbProfileEntityCurve"};

// Exact, case-sensitive search by class name. UnregisterDatabaseObjects uses it to skip names of
// the removal list that were never put in the table.
bool pfaTableHas(const wchar_t* name) {
    for (int i = 0; i < profileClasses().count(); ++i)
        if (std::wcscmp(profileClasses().name(i), name) == 0) return true;
    return false;
}

// The placement kinds a label takes inside a profile view, in the order
// the converter is registered for them.
constexpr TqSt::PlacementType kPfaViewPlacements[] = {TqSt::kPlacementStationElevation,
                                                      TqSt::kPlacementGradeSE};

// Gives both results from the current document, because the load and unload messages carry no
// drawing of their own. The document is set even when null is returned: it is null without a
// document manager or a current document, and callers need it for the validity test.
ZcDbDatabase* pfaCurrentDatabase(ZcApDocument*& document) {
    document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

}  // namespace

TqPfObjectsApp::TqPfObjectsApp() = default;

// Unload deleted the reactor.
TqPfObjectsApp::~TqPfObjectsApp() = default;

const ZCHAR* TqPfObjectsApp::GetModuleName() {
    return TqPf::kModuleName;
}

CStringArray* TqPfObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    // The array is static because the caller gets a pointer to it. Emptying it first keeps
    // repeated calls from listing the dependency twice.
    dependencies.RemoveAll();
    dependencies.Add(L"TqAlignmentObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the reactor it has.
    if (!databaseReactor) databaseReactor = new TqPfDatabaseReactor();
    // Each placement kind registered here is taken back by the same loop in OnkUnloadAppMsg; both
    // walk kPfaViewPlacements, so a kind added there is covered at both ends.
    for (TqSt::PlacementType type : kPfaViewPlacements)
        TqStPlacement::appendPlacementConvertLocationFunc(type, &tqpfProfileViewConvertLocation);
    tqpfInstallProfileQueries();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkUnloadAppMsg() {
    tqpfRemoveProfileQueries();
    // The style layer outlives the module: it must not call the module's
    // converter once the module's code is gone.
    for (TqSt::PlacementType type : kPfaViewPlacements)
        TqStPlacement::removePlacementConvertLocationFunc(type, &tqpfProfileViewConvertLocation);
    // No drawing that is still open may call the deleted reactor.
    for (std::uint32_t serial : m_watched)
        if (ZcDbDatabase* database = ZcDbDatabase::bySerial(serial))
            database->removeReactor(databaseReactor);
    // The serials go with the reactor they describe; if kept, isWatching would still answer true
    // for drawings that nothing watches after a new initialisation.
    m_watched.clear();
    // Deleted only after the loop above has detached it. The null that follows lets a later
    // initialisation create a new reactor and makes the drawing handlers skip theirs.
    delete databaseReactor;
    databaseReactor = nullptr;
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = pfaCurrentDatabase(document);
    // A drawing this build cannot use gets nothing of the module.
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    // Styles are built before the reactor is attached and before old objects are converted, so on
    // a first load the reactor is not yet on the database while the tree is made.
    styleManager.createDatabase(database);
    if (databaseReactor) {
        database->addReactor(databaseReactor);
        // A database loaded again keeps a single entry: with serial 7 already listed, a second
        // load leaves the list as it was.
        if (!isWatching(database)) m_watched.push_back(database->serial());
    }
    // The counts both conversions return are not needed here. What could not be converted stays in
    // the drawing, and the load still reports success.
    convertProfileEntityCurves();
    convertProfileViewLabels();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = pfaCurrentDatabase(document);
    if (!database) return ZcRx::kRetOK;
    // Done for unusable drawings too, which never got the reactor; for those the erase below finds
    // no serial and changes nothing.
    if (databaseReactor) database->removeReactor(databaseReactor);
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), database->serial()),
                    m_watched.end());
    return ZcRx::kRetOK;
}

// Compares serials, not pointers, and answers false for null.
bool TqPfObjectsApp::isWatching(const ZcDbDatabase* database) const {
    return database &&
           std::find(m_watched.begin(), m_watched.end(), database->serial()) != m_watched.end();
}

CString TqPfObjectsApp::geologyElementName(const ZcDbObjectId& geologyData,
                                           const ZcGePoint2d& point, ZcDbEntity* view) const {
    // No geology module needs to be present: without an installed function the name is simply
    // empty.
    if (!geologyElementNameFunc) return CString();
    return geologyElementNameFunc(geologyData, point, view);
}

void TqPfObjectsApp::RegisterDatabaseObjects() {
    profileClasses().registerClasses();
}

// Must run while the table still holds its names, since the loop asks it about each one.
void TqPfObjectsApp::UnregisterDatabaseObjects() {
    // In the module's own order; a class of the list that the table does not
    // hold yet is not the module's to remove.
    for (const wchar_t* name : kPfaRemovalOrder)
        if (pfaTableHas(name)) deleteZcRxClass(zcrxFindZcRxClass(name));
    profileClasses().unregisterClasses();
}

int tqpfRegisteredClassCount() {
    return profileClasses().count();
}

// The index goes to the table unchecked here; callers stay below tqpfRegisteredClassCount.
const wchar_t* tqpfRegisteredClassName(int index) {
    return profileClasses().name(index);
}

// Taken from the array itself, so it follows edits to the list. It counts names, including any
// that the table does not hold.
int tqpfRemovedClassCount() {
    return static_cast<int>(std::size(kPfaRemovalOrder));
}

// Null outside the list: with its 24 names, 0 to 23 give a name, while -1 and 24 give null.
const wchar_t* tqpfRemovedClassName(int index) {
    return index >= 0 && index < tqpfRemovedClassCount() ? kPfaRemovalOrder[index] : nullptr;
}
