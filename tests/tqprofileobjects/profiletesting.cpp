#include "profiletesting.h"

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
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "zrx/rx.h"

namespace proftest {

void registerProfileClasses() {
    // The alignment module loads the style module before it; another suite
    // may have unloaded them since the last test.
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    TqDbProfileLabelSet::rxInit();
    TqDbProfileStationDataSet::rxInit();
    TqDbProfileStyle::rxInit();
    TqDbProfileViewStyle::rxInit();
    TqDbProfileViewBandSet::rxInit();
    TqDbProfileView::rxInit();
    TqDbProfile::rxInit();
    TqDbProfileEntity::rxInit();
    TqDbProfileEntityTangent::rxInit();
    TqDbProfileEntityCurveParabolic::rxInit();
    TqDbProfileEntityCurveCircular::rxInit();
    TqDbProfileEntityCurveAsymmetric::rxInit();
    TqDbProfileEntityCurve::rxInit();
    zcrxBuildClassHierarchy();
}

void ProfileTest::SetUp() {
    registerProfileClasses();
    zrx::clearAbortLog();
}

std::unique_ptr<TqDbProfile> profileOf(std::initializer_list<ZcGePoint2d> points) {
    auto profile = std::make_unique<TqDbProfile>();
    for (const ZcGePoint2d& p : points) EXPECT_NE(profile->pviAppend(p.x, p.y), nullptr);
    EXPECT_TRUE(profile->calculate());
    return profile;
}

double tolerance() {
    return ZcGeContext::gTol.equalPoint();
}

}  // namespace proftest
