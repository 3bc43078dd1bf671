#include "tqprofileobjects/tqpfobjectsapp.h"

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
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"

namespace {

// The module's runtime classes in registration order; the view label and the
// report tables take their places in it as they come.
const TqBsClassTable& profileClasses() {
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbProfileStationDataSet, TqDbProfileStyle, TqDbProfileLabelSet, TqDbProfile,
        TqDbProfileViewStyle, TqDbProfileViewBandSet, TqDbProfileViewBandStyle,
        TqDbProfileViewBandStyleProfile, TqDbProfileView, TqDbSettingsProfile, TqDbProfileEntity,
        TqDbProfileEntityTangent, TqDbProfileEntityCurveParabolic, TqDbProfileEntityCurveCircular,
        TqDbProfileEntityCurveAsymmetric, TqDbProfileEntityCurve>(TqPf::kServiceName);
    return table;
}

}  // namespace

TqPfObjectsApp::TqPfObjectsApp() = default;

TqPfObjectsApp::~TqPfObjectsApp() = default;

const ZCHAR* TqPfObjectsApp::GetModuleName() {
    return TqPf::kModuleName;
}

CStringArray* TqPfObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqAlignmentObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkInitAppMsg() {
    tqpfInstallProfileQueries();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkUnloadAppMsg() {
    tqpfRemoveProfileQueries();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcDbDatabase* database = document ? document->database() : nullptr;
    // A drawing this build cannot use gets nothing of the module.
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    styleManager.createDatabase(database);
    return ZcRx::kRetOK;
}

void TqPfObjectsApp::RegisterDatabaseObjects() {
    profileClasses().registerClasses();
}

void TqPfObjectsApp::UnregisterDatabaseObjects() {
    profileClasses().unregisterClasses(
        {L"TqDbSettingsProfile", L"TqDbProfile", L"TqDbProfileLabelSet", L"TqDbProfileStyle",
         L"TqDbProfileStationDataSet", L"TqDbProfileView", L"TqDbProfileViewBandSet",
         L"TqDbProfileViewBandStyleProfile", L"TqDbProfileViewStyle", L"TqDbProfileEntityTangent",
         L"TqDbProfileEntityCurveParabolic", L"TqDbProfileEntityCurveCircular",
         L"TqDbProfileEntityCurveAsymmetric", L"TqDbProfileEntityCurve", L"TqDbProfileEntity"});
}

int tqpfRegisteredClassCount() {
    return profileClasses().count();
}

const wchar_t* tqpfRegisteredClassName(int index) {
    return profileClasses().name(index);
}
