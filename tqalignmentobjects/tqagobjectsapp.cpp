/*
 * Starts and stops the alignments module in its host and prepares the drawings the host reports.
 * Initialisation makes one database reactor and registers the placement converter; loading a
 * drawing attaches that reactor, unloading the drawing detaches it, and unloading the module takes
 * it off the open drawings before deleting it. One class table serves registration, its reversal
 * and the count and name queries. Questions about profiles, borders and survey objects are passed
 * to function pointers set from outside. The converter at the end translates both ways between a
 * drawing point and the parameters of a placement.
 */
#include "tqalignmentobjects/tqagobjectsapp.h"

#include "internal/tqaglabelfeatures.h"
#include "tqalignmentobjects/tqagdatabasereactor.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"
#include "tqalignmentobjects/tqdbtabledataalignmentpi.h"
#include "tqalignmentobjects/tqdbtabledataalignmentsegment.h"
#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbsdatabasereactors.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqstplacement.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/ap.h"
#include "zrx/db.h"

// There is one switch for the whole process, not one per drawing. Code that turns it off should
// put back the value it found, so that nested uses do not turn it on too early.
unsigned char alignmentRactorActive = 1;

namespace {

// The module's runtime classes in registration order (TqAg::g_classOrder
// gives all fourteen); a class joins the table when it exists.
const TqBsClassTable& alignmentClasses() {
    // Built at the first call and kept, so all users see the same list. The order matters: a class
    // has to stand after any parent it has in the list, because a runtime class is registered on
    // top of its parent.
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbAlignment, TqDbAlignmentStyle, TqDbAlignmentErrorStyle, TqDbAlignmentLabelSet,
        TqDbSettingsAlignment, TqDbCorridor, TqDbCorridorStyleSet, TqDbCorridorStylePolyline,
        TqDbCorridorStyleSurface, TqDbAlignmentLabel, TqDbTableDataAlignmentEntity,
        TqDbTableDataAlignmentPI, TqDbTableDataAlignmentSegment, TqDbTableDataAlignmentAlongPoint>(
        TqAg::kServiceName);
    return table;
}

// The placement kinds the module converts, in the order it registers them.
constexpr TqSt::PlacementType kAlignmentPlacements[] = {
    TqSt::kPlacementStationOffset, TqSt::kPlacementElement, TqSt::kPlacementPIIndex};

bool isNoPoint(const ZcGePoint2d& point) {
    // A failed location is marked by hugely negative coordinates, tested with a limit instead of
    // for equality. Both must be beyond it: (-1e20, -1e20) is no point, while (-1e20, 5) still
    // counts as one.
    return point.x <= -1e19 && point.y <= -1e19;
}

ZcDbDatabase* currentDrawingDatabase(ZcApDocument*& document) {
    // The document is handed back along with its database, so the caller's validity check concerns
    // the same drawing. It is set to null when there is no document manager, never left as it was.
    document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

}  // namespace

TqAgObjectsApp::TqAgObjectsApp() {
    // Room is added in steps of eight, so the few functions that modules append do not each cause
    // a new allocation.
    ractorModifiedFuncs.setGrowLength(8);
    ractorErasedFuncs.setGrowLength(8);
}

TqAgObjectsApp::~TqAgObjectsApp() {
    getProfileDataAtStationFunc = nullptr;
    getProfileSegmentAtStationFunc = nullptr;
    getProfileDataVGPFunc = nullptr;
    getProfileDataExtremumFunc = nullptr;
    getProfileDataPVIFunc = nullptr;
    getProfileErrorDataFunc = nullptr;
    getBorderErrorDataFunc = nullptr;
    subEraseFunc = nullptr;
    // A physical length of zero gives the storage back, where a logical length of zero would only
    // empty the list.
    ractorModifiedFuncs.setPhysicalLength(0);
    ractorErasedFuncs.setPhysicalLength(0);
    m_tableSuperElevationManager.removeAll();
    // After a regular unload the pointer is already null and this does nothing; it matters when
    // the object goes away without that message.
    delete m_pReactor;
    m_pReactor = nullptr;
}

const ZCHAR* TqAgObjectsApp::GetModuleName() {
    return TqAg::kModuleName;
}

CStringArray* TqAgObjectsApp::GetModuleDependencies() {
    // The caller receives a pointer, so the array has to outlive the call. Being static it also
    // keeps its contents, and without the emptying below a second call would list the dependency
    // twice.
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqStyles");
    return &dependencies;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the reactor it has.
    if (!m_pReactor) m_pReactor = new TqAgDatabaseReactor();
    tqag::resetLabelDrawContexts();
    // The layout data is static and not tied to this object, so it is emptied here and again at
    // unload; neither a new start nor a later one finds leftovers.
    TqRsAlignmentGenerator::layout_data.clear();
    for (TqSt::PlacementType type : kAlignmentPlacements)
        TqStPlacement::appendPlacementConvertLocationFunc(type, &alignmentPlacementConvertLocation);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkUnloadAppMsg() {
    // The style layer outlives the module: it must not call the module's
    // converter once the module's code is gone.
    for (TqSt::PlacementType type : kAlignmentPlacements)
        TqStPlacement::removePlacementConvertLocationFunc(type, &alignmentPlacementConvertLocation);
    // This has to come before the delete: a database that still listed the reactor would notify a
    // destroyed object at its next change.
    tqbsRemoveReactorFromOpenDrawings(m_pReactor);
    delete m_pReactor;
    // With the pointer null, later drawing messages skip the reactor and a new initialisation
    // makes a fresh one.
    m_pReactor = nullptr;
    tqag::releaseLabelDrawContexts();
    TqRsAlignmentGenerator::layout_data.clear();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = currentDrawingDatabase(document);
    // A drawing this build cannot use gets nothing of the module.
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    // Only the project layout depends on an active project. The style layout below is made in
    // either case.
    if (active) m_objectManager.createDatabase(database);
    TqAgStyleManager::createDatabase(database);
    // Style references follow the style layout, since the lists they fill belong to styles.
    m_objectManager.createStyleReferences();
    // Attached only now, so the reactor is not told of the objects made by the steps above. The
    // label conversion that follows does run under it.
    if (m_pReactor) database->addReactor(m_pReactor);
    fixDatabaseOldLabels();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = currentDrawingDatabase(document);
    // The message also comes for drawings that loading turned away, which never received the
    // reactor. After a module unload the pointer is null and nothing is tried.
    if (database && m_pReactor) database->removeReactor(m_pReactor);
    return ZcRx::kRetOK;
}

void TqAgObjectsApp::RegisterDatabaseObjects() {
    alignmentClasses().registerClasses();
}

void TqAgObjectsApp::UnregisterDatabaseObjects() {
    alignmentClasses().unregisterClasses();
}

int TqAgObjectsApp::getProfileDataAtStation(ZcDbObject* profile, double station, double& elevation,
                                            double& grade) const {
    // Without the hook the elevation and grade stay as the caller left them, so they must not be
    // taken for an answer when the result is 0. The same holds for the output arguments of the
    // other profile calls.
    return getProfileDataAtStationFunc
               ? getProfileDataAtStationFunc(profile, station, elevation, grade)
               : 0;
}

int TqAgObjectsApp::getProfileSegmentAtStation(ZcDbObject* profile, double station, double& length,
                                               double& grade, double& radius) const {
    return getProfileSegmentAtStationFunc
               ? getProfileSegmentAtStationFunc(profile, station, length, grade, radius)
               : 0;
}

int TqAgObjectsApp::getProfileDataVGP(ZcDbObject* profile, ZcArray<double>& stations) const {
    return getProfileDataVGPFunc ? getProfileDataVGPFunc(profile, stations) : 0;
}

int TqAgObjectsApp::getProfileDataExtremum(ZcDbObject* profile, ZcArray<double>& stations) const {
    return getProfileDataExtremumFunc ? getProfileDataExtremumFunc(profile, stations) : 0;
}

int TqAgObjectsApp::getProfileDataPVI(ZcDbObject* profile, ZcArray<double>* station,
                                      ZcArray<double>* elevation, ZcArray<double>* gradeIn,
                                      ZcArray<double>* gradeOut, ZcArray<double>* gradeDifference,
                                      ZcArray<double>* lengthBefore, ZcArray<double>* lengthAfter,
                                      ZcArray<double>* curveElevation, ZcArray<double>* radius,
                                      ZcArray<double>* curveLength, ZcArray<double>* angle,
                                      ZcArray<double>* degree, ZcArray<double>* tangent,
                                      ZcArray<double>* chord, ZcArray<double>* middleOrdinate,
                                      ZcArray<double>* bisectrix) const {
    if (!getProfileDataPVIFunc) return 0;
    // All the arrays have the same type, so the compiler cannot notice two that are swapped; the
    // order has to follow ProfileDataPVIFunc exactly. The two nulls stand for the curve start and
    // end points.
    return getProfileDataPVIFunc(profile, station, elevation, gradeIn, gradeOut, gradeDifference,
                                 lengthBefore, lengthAfter, curveElevation, radius, curveLength,
                                 angle, degree, tangent, chord, middleOrdinate, bisectrix, nullptr,
                                 nullptr);
}

int TqAgObjectsApp::getProfileErrorData(ZcDbObject* profile, TqDbAlignmentErrorStyle* style,
                                        ZcArray<std::int32_t>& kinds, ZcArray<double>& stations,
                                        ZcArray<CString>& messages,
                                        ZcArray<ZcGePoint2d>& curveZones,
                                        ZcArray<CString>& curveMessages,
                                        ZcArray<ZcGePoint2d>& gradeZones,
                                        ZcArray<CString>& gradeMessages) const {
    return getProfileErrorDataFunc
               ? getProfileErrorDataFunc(profile, style, kinds, stations, messages, curveZones,
                                         curveMessages, gradeZones, gradeMessages)
               : 0;
}

int TqAgObjectsApp::getBorderErrorData(TqDbAlignment* alignment, const ZcDbObjectId& borderLayer,
                                       ZcGePoint3dArray& points) const {
    return getBorderErrorDataFunc ? getBorderErrorDataFunc(alignment, borderLayer, points) : 0;
}

int TqAgObjectsApp::alignmentSubErase(const ZcDbObjectId& surveyObject) const {
    return subEraseFunc ? subEraseFunc(surveyObject) : 0;
}

void TqAgObjectsApp::riseEvent(int type, const CString& text1, const CString& text2,
                               const CString& text3, const ZcGePoint2d* point) const {
    // Listeners always get the null id from here. Code that has an object to report must call the
    // hook itself.
    if (riseEventFunc) riseEventFunc(type, text1, text2, text3, point, ZcDbObjectId::kNull);
}

bool alignmentPlacementConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                       ZcGePoint2d& point, int toPoint) {
    // The cast gives null for an entity of another class, which ends the call before the placement
    // is looked at.
    const TqDbAlignment* alignment = TqDbAlignment::cast(entity);
    if (!alignment) return false;
    switch (placement.placementType()) {
        case TqSt::kPlacementStationOffset: {
            if (toPoint) {
                const ZcGePoint2d at =
                    alignment->pointLocation(placement.station(), placement.offset());
                // The result is checked in a local first, so the caller's point keeps its value
                // when the station lies where the alignment has no location.
                if (isNoPoint(at)) return false;
                point = at;
                return true;
            }
            const ZcGePoint2d stationOffset = alignment->stationOffset(point);
            // The returned pair holds the station in x and the offset in y. The station alone
            // tells failure, and it is tested before either value reaches the placement, so a
            // placement is never half changed.
            if (stationOffset.x <= -1e19) return false;
            placement.setStation(stationOffset.x);
            placement.setOffset(stationOffset.y);
            return true;
        }
        case TqSt::kPlacementElement: {
            const TqRsAlignmentPlan& plan = alignment->plan();
            if (toPoint) {
                // The placement stores the element's number, which is looked up here; the other
                // direction below finds elements by their position in the plan. The two must not
                // be mixed.
                const TqRsPlanEntity* element = plan.atNumber(placement.elementIndex());
                if (!element) return false;
                const ZcGePoint2d at = element->pointAtParam(placement.elementParam());
                if (isNoPoint(at)) return false;
                point = at;
                return true;
            }
            const ZcGePoint2d stationOffset = alignment->stationOffset(point);
            if (stationOffset.x <= -1e19) return false;
            const double param = plan.paramAtStation(stationOffset.x);
            if (param <= -1e19) return false;
            // The whole part of the parameter is the element's position and the rest is the place
            // within it: 2.25 means position 2 and parameter 0.25. In a plan of three elements a
            // parameter of 3.0 gives position 3, which the next test refuses.
            const int index = static_cast<int>(param);
            if (index < 0 || index >= plan.count()) return false;
            const TqRsPlanEntity* element = plan.at(index);
            // A placement stays with its element. A point whose station falls on a neighbouring
            // element is refused instead of moving the placement over to it.
            if (!element || element->number() != placement.elementIndex()) return false;
            placement.setElementParam(param - index);
            return true;
        }
        case TqSt::kPlacementPIIndex: {
            ZcArray<TqRsAlignmentPlan::PIInfo> pis;
            // Both directions build the list with the same arguments, so an index stored from a
            // point means the same intersection when it is read back. Changing the arguments in
            // one use would shift stored indices.
            alignment->plan().getTangentIntersectionPoints(pis, 1, 0, 0);
            const int index = placement.vertexIndex();
            // Tested before the direction is known, so the placement's present index has to be
            // valid even when a new one is about to be found. It also ensures that the search
            // below has at least one point.
            if (index < 0 || index >= pis.length()) return false;
            if (toPoint) {
                point = pis[index].piPoint;
                return true;
            }
            // The first of equally near points wins.
            double nearest = 1e10;
            // The index is stored at each improvement. For distances 5, 3 and 3 it becomes 0, then
            // 1, and stays 1. If no point is nearer than 1e10, the earlier index remains and the
            // call still succeeds.
            for (int i = 0; i < pis.length(); ++i) {
                const double distance = pis[i].piPoint.distanceTo(point);
                if (distance < nearest) {
                    nearest = distance;
                    placement.setVertexIndex(i);
                }
            }
            return true;
        }
        default:
            // The cases match the kinds in kAlignmentPlacements. A new kind needs an entry there
            // and a case here: without the entry the converter is not registered for it, without
            // the case it ends here.
            return false;
    }
}

int tqagRegisteredClassCount() {
    return alignmentClasses().count();
}

const wchar_t* tqagRegisteredClassName(int index) {
    // Indices run from 0 to one below tqagRegisteredClassCount, in the order of the class table.
    return alignmentClasses().name(index);
}
