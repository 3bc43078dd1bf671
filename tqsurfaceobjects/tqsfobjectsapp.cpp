/*
 * Ties the surface module to the host: it registers the database classes and keeps one reactor
 * attached to the right objects as drawings come and go. Loading a drawing selects its grading
 * objects, opens each with its footprint curve, adds the reactor to both and records the pair.
 * Unloading a drawing undoes this for the current database, and unloading the module undoes it for
 * all recorded pairs. The reactor is shared by all drawings, so its lists can mix ids of several
 * databases. The plain functions at the end reach the application object's settings and the class
 * table.
 */
#include "tqsurfaceobjects/tqsfobjectsapp.h"

#include <memory>

#include "tqbase/tqbsclasstable.h"
#include "tqsurfaceobjects/tqdbboundary.h"
#include "tqsurfaceobjects/tqdbbreakline.h"
#include "tqsurfaceobjects/tqdbcontourpreview.h"
#include "tqsurfaceobjects/tqdbgrade.h"
#include "tqsurfaceobjects/tqdbgrademarker.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqsurfaceobjects/tqsfgrdreactor.h"
#include "tqutilities/tqutselection.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedselection.h"

namespace {

// The module's runtime classes in registration order. The grading style is
// not among them: each grading object files its own.
const TqBsClassTable& surfaceClasses() {
    // Built once on first use, so registering, unregistering and the count and name queries all
    // work from the same table and order.
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbBreakline, TqDbBoundary, TqDbRedPoint, TqDbGradeMarker,
                           TqDbContourPreview, TqDbGrade, TqDbGradeNew>(TqSf::kServiceName);
    return table;
}

ZcDbDatabase* surfaceCurrentDatabase() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

// The drawing's entities of that DXF name, in the selection's order.
void surfaceSelectByDxfName(const wchar_t* dxfName, ZcDbObjectIdArray& ids) {
    // The result buffer list belongs to this function; the smart pointer releases it with
    // zcutRelRb on each way out.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return;
    ads_name ss = {0, 0};
    // "_X" searches the whole drawing without asking the user. When nothing matches, the call does
    // not return RTNORM, and ids stays as the caller passed it.
    if (zcedSSGet(L"_X", nullptr, nullptr, filter.get(), ss) != RTNORM) return;
    tqdbAdsNameToObjectId(ss, ids);
    // The host has a limited number of selection sets, so this one is freed as soon as its ids are
    // taken.
    zcedSSFree(ss);
}

}  // namespace

TqSfObjectsApp::TqSfObjectsApp() : grdReactor(new TqSfGrdReactor()) {}

TqSfObjectsApp::~TqSfObjectsApp() {
    delete grdReactor;
    grdReactor = nullptr;
}

const ZCHAR* TqSfObjectsApp::GetModuleName() {
    return TqSf::kModuleName;
}

CStringArray* TqSfObjectsApp::GetModuleDependencies() {
    // Static because the caller receives a pointer that must outlive the call. It is emptied first
    // so that repeated calls do not pile up the same name.
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqStyles");
    return &dependencies;
}

ZcRx::AppRetCode TqSfObjectsApp::OnkUnloadAppMsg() {
    // Drawings still open must not call a reactor whose code is gone.
    detachEverywhere();
    return ZcRx::kRetOK;
}

void TqSfObjectsApp::detachEverywhere() {
    if (!grdReactor) return;
    for (int i = grdReactor->footprintIds.length() - 1; i >= 0; --i) {
        // The last argument opens erased objects too: an erased object stays in its database and
        // can be unerased, and would then still hold a pointer to the reactor.
        ZcDbObjectPointer<ZcDbObject> curve(grdReactor->footprintIds[i], ZcDb::kForWrite, true);
        if (curve.openStatus() == Zcad::eOk) curve->removeReactor(grdReactor);
        ZcDbObjectPointer<ZcDbObject> grade(grdReactor->gradeIds[i], ZcDb::kForWrite, true);
        if (grade.openStatus() == Zcad::eOk) grade->removeReactor(grdReactor);
    }
    // Both lists are emptied together, so a second call finds nothing to detach.
    grdReactor->footprintIds.setLogicalLength(0);
    grdReactor->gradeIds.setLogicalLength(0);
}

ZcRx::AppRetCode TqSfObjectsApp::OnkLoadDwgMsg() {
    if (!grdReactor) return ZcRx::kRetOK;
    ZcDbObjectIdArray grades;
    surfaceSelectByDxfName(TqSf::kGradeNewDxfName, grades);
    for (int i = 0; i < grades.length(); ++i) {
        ZcDbObjectPointer<TqDbGradeNew> grade(grades[i], ZcDb::kForWrite);
        if (grade.openStatus() != Zcad::eOk) continue;
        ZcDbObjectPointer<ZcDbCurve> curve(grade->footprintObjectId(), ZcDb::kForWrite);
        // A grading object without a footprint curve has a null id, which cannot be opened, so it
        // is passed over and not watched.
        if (curve.openStatus() != Zcad::eOk) continue;
        // The reactor goes on both objects: the curve reports edits and erasure, the grading
        // object its own erasure. The pair is recorded only once both are open, so each recorded
        // pair had the reactor added on both sides.
        curve->addReactor(grdReactor);
        grade->addReactor(grdReactor);
        grdReactor->append(grades[i], curve->objectId());
    }
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqSfObjectsApp::OnkUnloadDwgMsg() {
    if (!grdReactor) return ZcRx::kRetOK;
    ZcDbDatabase* current = surfaceCurrentDatabase();
    // Runs from the end because removeAt moves later entries down. With pairs 0 to 3, removing 2
    // moves 3 into its place, which has already been visited; 1 and 0 keep their indexes.
    for (int i = grdReactor->footprintIds.length() - 1; i >= 0; --i) {
        ZcDbObjectPointer<ZcDbCurve> curve(grdReactor->footprintIds[i], ZcDb::kForWrite);
        // Pairs of other open drawings share these lists and have to stay attached, so only curves
        // of the current database are released.
        if (curve.openStatus() != Zcad::eOk || curve->database() != current) continue;
        curve->removeReactor(grdReactor);
        ZcDbObjectPointer<ZcDbObject> grade(grdReactor->gradeIds[i], ZcDb::kForWrite);
        if (grade.openStatus() == Zcad::eOk) grade->removeReactor(grdReactor);
        grade.close();
        grdReactor->footprintIds.removeAt(i);
        // Both lists lose the same index in the same pass; otherwise later lookups would pair a
        // curve with a foreign grading object.
        grdReactor->gradeIds.removeAt(i);
    }
    return ZcRx::kRetOK;
}

void TqSfObjectsApp::RegisterDatabaseObjects() {
    surfaceClasses().registerClasses();
}

void TqSfObjectsApp::UnregisterDatabaseObjects() {
    surfaceClasses().unregisterClasses();
}

void tqsfSetMathematicsGrade(TqMtGrade* grade) {
    if (TqSfObjectsApp* app = tqsfGetApplication()) app->mathematicsGrade = grade;
}

TqMtGrade* tqsfGetMathematicsGrade() {
    TqSfObjectsApp* app = tqsfGetApplication();
    return app ? app->mathematicsGrade : nullptr;
}

int tqsfGetRedPointTrimPrecison() {
    TqSfObjectsApp* app = tqsfGetApplication();
    // Without an application object the answer is 2, the same as the member's initial value.
    return app ? app->redPointTrimPrecision : 2;
}

void tqsfSetRedPointTrimPrecison(int precision) {
    if (TqSfObjectsApp* app = tqsfGetApplication()) app->redPointTrimPrecision = precision;
}

int tqsfRegisteredClassCount() {
    return surfaceClasses().count();
}

const wchar_t* tqsfRegisteredClassName(int index) {
    return surfaceClasses().name(index);
}
