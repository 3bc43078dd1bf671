#include "tqalignmentobjects/tqagobjectsapp.h"

#include "tqalignmentobjects/tqagdatabasereactor.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqbase/tqbsclasstable.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/ap.h"
#include "zrx/db.h"

unsigned char alignmentRactorActive = 1;

namespace {

// The module's runtime classes in registration order (TqAg::g_classOrder
// gives all fourteen); a class joins the table when it exists.
const TqBsClassTable& alignmentClasses() {
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbAlignment, TqDbAlignmentLabelSet>(TqAg::kServiceName);
    return table;
}

ZcDbDatabase* currentDrawingDatabase(ZcApDocument*& document) {
    document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

}  // namespace

TqAgObjectsApp::TqAgObjectsApp() {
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
    ractorModifiedFuncs.setPhysicalLength(0);
    ractorErasedFuncs.setPhysicalLength(0);
    m_tableSuperElevationManager.removeAll();
    delete m_pReactor;
    m_pReactor = nullptr;
}

const ZCHAR* TqAgObjectsApp::GetModuleName() {
    return TqAg::kModuleName;
}

CStringArray* TqAgObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqStyles");
    return &dependencies;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the reactor it has.
    if (!m_pReactor) m_pReactor = new TqAgDatabaseReactor();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkUnloadAppMsg() {
    if (m_pReactor && zcDocManager) {
        // A drawing still open must not call a deleted reactor.
        ZcApDocumentIterator* it = zcDocManager->newZcApDocumentIterator();
        for (; it && !it->done(); it->step())
            if (it->document() && it->document()->database())
                it->document()->database()->removeReactor(m_pReactor);
        delete it;
    }
    delete m_pReactor;
    m_pReactor = nullptr;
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
    if (active) m_objectManager.createDatabase(database);
    m_objectManager.createStyleReferences();
    if (m_pReactor) database->addReactor(m_pReactor);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqAgObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = nullptr;
    ZcDbDatabase* database = currentDrawingDatabase(document);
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
    if (riseEventFunc) riseEventFunc(type, text1, text2, text3, point, ZcDbObjectId::kNull);
}

int tqagRegisteredClassCount() {
    return alignmentClasses().count();
}

const wchar_t* tqagRegisteredClassName(int index) {
    return alignmentClasses().name(index);
}
