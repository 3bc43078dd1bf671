/*
 * Sets up and tears down the state the profile tests run in. One fixture registers the profile
 * classes by hand over the loaded alignment module; the other loads the profile module itself and
 * makes a new document current and working. Helpers then build calculated profiles from points and
 * enter styles in the drawing's style tree. Modules, the working database and the abort log are
 * shared by the whole process, so each set-up establishes them again.
 */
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
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqprofileobjects/tqdbtabledataprofileentity.h"
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"

namespace proftest {

// A failed load returns from this function alone, but gtest counts it as a fatal failure of the
// set-up, so the test body does not run.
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
    TqDbProfileViewBandStyle::rxInit();
    TqDbProfileViewBandStyleProfile::rxInit();
    TqDbProfileViewBandStyleVG::rxInit();
    TqDbProfileViewBandStyleHG::rxInit();
    TqDbProfileViewBandStyleSD::rxInit();
    TqDbProfileViewBandStyleError::rxInit();
    TqDbProfileView::rxInit();
    TqDbProfileViewLabel::rxInit();
    TqDbProfile::rxInit();
    TqDbProfileEntity::rxInit();
    TqDbProfileEntityTangent::rxInit();
    TqDbProfileEntityCurveParabolic::rxInit();
    TqDbProfileEntityCurveCircular::rxInit();
    TqDbProfileEntityCurveAsymmetric::rxInit();
    TqDbProfileEntityCurve::rxInit();
    TqDbTableDataProfileElevation::rxInit();
    TqDbTableDataProfileEntity::rxInit();
    TqDbTableDataProfileStationData::rxInit();
    // Comes last: rxInit only records each class, and this call links them to their parents, which
    // isKindOf and lookups by class need.
    zcrxBuildClassHierarchy();
}

void ProfileTest::SetUp() {
    registerProfileClasses();
    // Tests read the log to see what their own calls reported, so messages from loading or earlier
    // tests must be gone.
    zrx::clearAbortLog();
}

// Stations must rise strictly: points at 0, 100, 100 record a failure for the third. The failures
// are not fatal, so the caller still gets a profile.
std::unique_ptr<TqDbProfile> profileOf(std::initializer_list<ZcGePoint2d> points) {
    auto profile = std::make_unique<TqDbProfile>();
    for (const ZcGePoint2d& p : points) EXPECT_NE(profile->pviAppend(p.x, p.y), nullptr);
    EXPECT_TRUE(profile->calculate());
    return profile;
}

void LoadedDrawingTest::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(L"TqProfileObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    // Taken before the new document's database replaces it, so that TearDown can put it back.
    previous = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    zrx::clearAbortLog();
}

// The order matters: the working database is switched back before its document closes, and the
// documents close before the modules whose classes their objects use are unloaded.
void LoadedDrawingTest::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

ZcDbDatabase* LoadedDrawingTest::db() const {
    return doc->database();
}

// The drawing takes the object first, since the node stores its id. If the node does not open, the
// failure shows the kind and the id is returned all the same.
ZcDbObjectId LoadedDrawingTest::addStandard(int kind, ZcDbObject* style) {
    const ZcDbObjectId id = tqtest::addObject(db(), style);
    ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, db()), ZcDb::kForWrite);
    EXPECT_EQ(node.openStatus(), Zcad::eOk) << kind;
    if (node.openStatus() == Zcad::eOk) node->setAt(L"Стандартный", id, true);
    return id;
}

double tolerance() {
    return ZcGeContext::gTol.equalPoint();
}

}  // namespace proftest
