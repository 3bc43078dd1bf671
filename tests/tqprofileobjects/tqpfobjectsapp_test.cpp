/*
 * Loads the profiles module the way the host does and checks what it does to drawings: the
 * standard styles it builds, the conversions through a profile view, the linking of appended
 * profiles to an alignment, and what unloading takes back. The tests share the host's document
 * manager, working database and loaded modules, which the base fixture sets up and puts back
 * around each test. A derived fixture adds an active project and a matching alignment. Watching is
 * checked from two sides: the module's own answer, and whether a profile appended to the drawing
 * ends up linked.
 */
#include "tqprofileobjects/tqpfobjectsapp.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxdictionary.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "tqutilities/tqutoutputscale.h"

namespace {

// The module loaded as the host loads it, with a new drawing current.
struct LoadedProfiles : ::testing::Test {
    // The module comes first, so that the new drawing already has the module's styles when a test
    // body starts. A failed ASSERT ends this method early; gtest then skips the test body but
    // still runs TearDown.
    void SetUp() override {
        ASSERT_TRUE(zcrxLoadModule(L"TqProfileObjects23.zrx", false))
            << zcrxDynamicLinker()->lastError();
        previous = zcdbHostApplicationServices()->workingDatabase();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        zcDocManager->setCurDocument(doc);
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    }
    // The working database is set back while the test's drawing still exists, the drawings are
    // closed while the module that supplies their objects' code is still loaded, and the modules
    // go after that. Taking the sent strings last keeps them from reaching the next test.
    void TearDown() override {
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
    }
    ZcDbDatabase* db() const { return doc->database(); }

    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

TEST_F(LoadedProfiles, ADrawingGetsTheStandardStyles) {
    const ZcDbObjectId profileStyle = TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db());
    ASSERT_FALSE(profileStyle.isNull());
    {
        ZcDbObjectPointer<TqDbProfileStyle> style(profileStyle, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), L"Стандартный");
        EXPECT_EQ(style->typeString(), L"Стиль профиля");
    }
    ZcDbObjectPointer<TqDbProfileViewStyle> viewStyle(
        TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db()), ZcDb::kForRead);
    ASSERT_EQ(viewStyle.openStatus(), Zcad::eOk);
    EXPECT_EQ(viewStyle->typeString(), L"Стиль окна профиля");
    EXPECT_FALSE(
        TqPfStyleManager::styleExpressionStorage(TqPf::kStyleViewLabelStationElevation, db())
            .isNull());
    EXPECT_FALSE(
        TqPfStyleManager::styleExpressionStorage(TqPf::kStyleViewLabelDepth, db()).isNull());
    EXPECT_FALSE(TqPfStyleManager::styleRoot(TqPfStyleManager::kStyleBandSet, db()).isNull());
    // A style kind the manager does not know gives a null id, not an error.
    EXPECT_TRUE(TqPfStyleManager::styleRoot(12345, db()).isNull());
    // A second build finds everything in place.
    EXPECT_EQ(tqpfGetApplication()->styleManager.createDatabase(db()), 1);
    // The same id as before shows that the second build kept the style and did not replace it.
    EXPECT_EQ(TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db()), profileStyle);
}

TEST_F(LoadedProfiles, AnOverridesStyleFallsBackToTheStandardOneOfItsDrawing) {
    const ZcDbObjectId standard = TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db());
    auto* profile = new TqDbProfile();
    tqtest::addToModelSpace(db(), profile);
    ZcDbObjectPointer<TqDbProfile> open(profile->objectId(), ZcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    TqRsProfileOverride owned(open.object());
    EXPECT_EQ(owned.styleId(), standard);
    // A null style id is accepted by an override that has an owner. The next one has no owner,
    // hence no drawing to take a standard style from, and so its style stays null.
    owned.setStyleId(ZcDbObjectId());
    TqRsProfileOverride alone;
    EXPECT_TRUE(alone.styleId().isNull());
    // Rebinding gives the record and its label set the new owner.
    TqRsProfileOverride moved(alone);
    moved.setOwnerDbObject(open.object());
    EXPECT_EQ(moved.ownerDbObject(), open.object());
    EXPECT_EQ(moved.labelSet().ownerDbObject(), open.object());
    EXPECT_EQ(moved.styleId(), standard);
}

// The expected numbers follow from a view at x = 10 that draws a station at half size and an
// elevation five times enlarged: 10 + 2000 * 0.5 = 1010 and 50 * 5 = 250. Vectors take the scales
// but not the position, so (10, 1) becomes (5, 5).
TEST_F(LoadedProfiles, ConvertersGoThroughTheView) {
    auto* view = new TqDbProfileView();
    view->setPosition(ZcGePoint3d(10, 0, 0));
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    const ZcGePoint3d point = tqpfGetAcadPoint(ZcGePoint2d(2000, 50), viewId);
    EXPECT_NEAR(point.x, 1010, 1e-9);
    EXPECT_NEAR(point.y, 250, 1e-9);
    const ZcGePoint2d back = tqpfGetStElPoint(ZcGePoint3d(1010, 250, 0), viewId);
    EXPECT_NEAR(back.x, 2000, 1e-9);
    EXPECT_NEAR(back.y, 50, 1e-9);
    const ZcGeVector3d vector = tqpfGetAcadVector(ZcGeVector2d(10, 1), viewId);
    EXPECT_NEAR(vector.x, 5, 1e-9);
    EXPECT_NEAR(vector.y, 5, 1e-9);
    const ZcGeVector2d change = tqpfGetStElVector(ZcGeVector3d(5, 5, 0), viewId);
    EXPECT_NEAR(change.x, 10, 1e-9);
    EXPECT_NEAR(change.y, 1, 1e-9);
    // With a null view id the four converters return zeros, so a caller cannot tell that result
    // from a genuine zero point.
    const ZcDbObjectId missing;
    EXPECT_EQ(tqpfGetAcadPoint(ZcGePoint2d(5, 5), missing), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(tqpfGetStElPoint(ZcGePoint3d(5, 5, 0), missing), ZcGePoint2d(0, 0));
    EXPECT_EQ(tqpfGetAcadVector(ZcGeVector2d(5, 5), missing), ZcGeVector3d(0, 0, 0));
    EXPECT_EQ(tqpfGetStElVector(ZcGeVector3d(5, 5, 0), missing), ZcGeVector2d(0, 0));
}

TEST_F(LoadedProfiles, NumbersAreTypedAsTheDrawingsPlainNumber) {
    const CString text = tqpfDoubleToString(12.5);
    ASSERT_FALSE(text.IsEmpty());
    // Whatever the precision, the text reads back close to the number.
    std::wstring plain(text.GetString());
    // The drawing may write a decimal comma, while wcstod in the default C locale expects a point.
    for (wchar_t& c : plain)
        if (c == L',') c = L'.';
    // The tolerance lets a drawing with no decimals pass: 12.5 rounded to 12 or 13 is off by 0.5,
    // just under 0.51.
    EXPECT_NEAR(std::wcstod(plain.c_str(), nullptr), 12.5, 0.51);
}

// A profile numbered for alignment 1, appended to the drawing; whether the
// module linked it to that alignment.
bool appendedProfileIsLinked(ZcDbDatabase* db) {
    auto* profile = new TqDbProfile();
    profile->setNumber(1);
    const ZcDbObjectId id = tqtest::addToModelSpace(db, profile);
    // The profile is opened again by its id, so the answer comes from the object as the drawing
    // holds it after the append.
    ZcDbObjectPointer<TqDbProfile> read(id, ZcDb::kForRead);
    return read.openStatus() == Zcad::eOk && !read->alignmentId().isNull();
}

const GUID kAppProject = {
    0x0B1C2D3E, 0x4F50, 0x6172, {0x83, 0x94, 0xA5, 0xB6, 0xC7, 0xD8, 0xE9, 0xFA}};

// The active project's drawing with alignment 1 in it.
struct LinkedProfiles : LoadedProfiles {
    // The project is made active before the module and the drawing exist. An ASSERT that fails in
    // the base method returns from that method alone, so without the check the alignment would be
    // added through a document that may not be there.
    void SetUp() override {
        tqutSetProjectData(1, kAppProject);
        LoadedProfiles::SetUp();
        if (HasFatalFailure()) return;
        addAlignment(db());
    }
    // Project data live outside the fixture, so they are cleared here, once the drawings and
    // modules that could read them are gone.
    void TearDown() override {
        LoadedProfiles::TearDown();
        tqutSetProjectData(0, GUID{});
    }
    // The number agrees with the one appendedProfileIsLinked gives its profile, and the GUID with
    // the active project. It takes the database as an argument so that a test can prepare a second
    // drawing as well.
    static void addAlignment(ZcDbDatabase* db) {
        auto* alignment = new TqDbAlignment();
        alignment->setNumber(1);
        alignment->setHasProject(true);
        alignment->setProjectGUID(kAppProject);
        tqtest::addToModelSpace(db, alignment);
    }
    TqPfObjectsApp* app() const { return tqpfGetApplication(); }
};

TEST_F(LinkedProfiles, AUsableDrawingIsWatchedByTheReactor) {
    EXPECT_NE(app()->databaseReactor, nullptr);
    EXPECT_TRUE(app()->isWatching(db()));
    EXPECT_TRUE(appendedProfileIsLinked(db()));
}

TEST_F(LinkedProfiles, ADrawingOfDataVersionOneOrNoneGetsNoReactor) {
    for (int version : {1, -1}) {
        SCOPED_TRACE(version);
        // The fixture's drawing is already watched on the first pass, so it is unloaded before its
        // version changes; otherwise the old watch would hide what the load does. On the second
        // pass nothing is watched, and the message still returns kRetOK.
        ASSERT_EQ(app()->OnkUnloadDwgMsg(), ZcRx::kRetOK);
        EXPECT_FALSE(app()->isWatching(db()));
        tqtest::setDrawingVersion(db(), version);
        ASSERT_FALSE(tqstIsDrawingValid(doc));
        ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
        EXPECT_FALSE(app()->isWatching(db()));
        EXPECT_FALSE(appendedProfileIsLinked(db()));
    }
}

TEST_F(LinkedProfiles, AnUnloadedDrawingIsNoLongerWatched) {
    ASSERT_EQ(app()->OnkUnloadDwgMsg(), ZcRx::kRetOK);
    EXPECT_FALSE(app()->isWatching(db()));
    EXPECT_FALSE(appendedProfileIsLinked(db()));
    // Loading it again watches it once more.
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_TRUE(appendedProfileIsLinked(db()));
}

TEST_F(LinkedProfiles, UnloadTakesTheReactorOffEveryDrawingBeforeDeletingIt) {
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    addAlignment(second->database());
    EXPECT_TRUE(app()->isWatching(second->database()));
    // The first drawing is current: the unload message of the module comes
    // without a drawing's own unload.
    zcDocManager->setCurDocument(doc);
    // One message has to take the reactor off both drawings, the current one and the other.
    // Deleting it while still attached would leave a drawing calling freed memory at the next
    // append.
    ASSERT_EQ(app()->OnkUnloadAppMsg(), ZcRx::kRetOK);
    EXPECT_EQ(app()->databaseReactor, nullptr);
    EXPECT_FALSE(app()->isWatching(db()));
    EXPECT_FALSE(app()->isWatching(second->database()));
    // Neither drawing calls the deleted reactor.
    EXPECT_FALSE(appendedProfileIsLinked(db()));
    EXPECT_FALSE(appendedProfileIsLinked(second->database()));
    // The application is initialised again so that TearDown unloads a module in its usual state.
    ASSERT_EQ(app()->OnkInitAppMsg(), ZcRx::kRetOK);
}

TEST_F(LoadedProfiles, UnloadTakesBackTheSixQueriesAndTheConverters) {
    // This application belongs to the alignments module, which stays loaded, so the pointer can
    // still be read after the profiles module has gone.
    TqAgObjectsApp* alignments = tqagApplication();
    ASSERT_NE(alignments, nullptr);
    for (TqSt::PlacementType type : {TqSt::kPlacementStationElevation, TqSt::kPlacementGradeSE})
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type),
                  &tqpfProfileViewConvertLocation);
    EXPECT_NE(alignments->getProfileDataAtStationFunc, nullptr);
    EXPECT_NE(alignments->getProfileSegmentAtStationFunc, nullptr);
    EXPECT_NE(alignments->getProfileDataVGPFunc, nullptr);
    EXPECT_NE(alignments->getProfileDataExtremumFunc, nullptr);
    EXPECT_NE(alignments->getProfileDataPVIFunc, nullptr);
    EXPECT_NE(alignments->getProfileErrorDataFunc, nullptr);
    // Drawings are closed before the unload, so that none still holds objects of the module's
    // classes.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqProfileObjects23.zrx"));
    EXPECT_EQ(alignments->getProfileDataAtStationFunc, nullptr);
    EXPECT_EQ(alignments->getProfileSegmentAtStationFunc, nullptr);
    EXPECT_EQ(alignments->getProfileDataVGPFunc, nullptr);
    EXPECT_EQ(alignments->getProfileDataExtremumFunc, nullptr);
    EXPECT_EQ(alignments->getProfileDataPVIFunc, nullptr);
    EXPECT_EQ(alignments->getProfileErrorDataFunc, nullptr);
    for (TqSt::PlacementType type : {TqSt::kPlacementStationElevation, TqSt::kPlacementGradeSE})
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type), nullptr);
}

}  // namespace
