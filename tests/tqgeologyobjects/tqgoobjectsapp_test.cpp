/*
 * Exercises the geology module's application object inside a loaded module with an open drawing,
 * both of which come from the shared fixture. The first tests cover the dependency list, the
 * callback slots and the two global reactor switches. The load tests call OnkLoadDwgMsg by hand
 * and read the drawing's tree nodes back through the small helpers below, because a load reports
 * success even when it creates nothing. The last groups drive the placement converter in both
 * directions and the conversion of old label records into label objects. Tests that change
 * process-wide state, such as the switches or the loaded module, put it back before they end.
 */
#include "tqgeologyobjects/tqgoobjectsapp.h"

#include <gtest/gtest.h>

#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqgodatabasereactor.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using AppGeology = gotest::LoadedGeology;

// A node that cannot be opened counts as not having the key, so a false result alone does not tell
// a missing entry from a null or unreadable node.
bool nodeHas(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk && node->isKeyExist(CString(key));
}

// The ASSERT leaves only this helper, not the calling test, so a caller carries on after a failed
// open. Removing an entry needs the node open for write.
void dropNode(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    node->remove(CString(key));
}

// Gives -1 for a node that cannot be opened, which keeps that case apart from an empty node's 0.
int childCount(const ZcDbObjectId& nodeId) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->count() : -1;
}

TEST_F(AppGeology, TheModuleNamesItselfAndDependsOnProfilesAndSections) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqGeologyObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    // The list belongs to the application object and is handed out by pointer. After "Stray" is
    // added it holds three entries, yet the next call must return the same pointer with exactly
    // two, so the list has to be refilled on each call and not appended to.
    CStringArray* first = app()->GetModuleDependencies();
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 2);
    EXPECT_EQ(again->GetAt(0), CString(L"TqProfileObjects"));
    EXPECT_EQ(again->GetAt(1), CString(L"TqSectionObjects"));
    // Both came with it.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbProfile"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbSampleLine"), nullptr);
    EXPECT_NE(app()->reactor(), nullptr);
}

// What the slots of a test saw.
int g_profileCalls = 0;
ZcDbObjectId g_formId;

// Ignores the extended data, which lets the test pass null. It returns 1 so that the answer
// differs from the 0 of an empty slot, and it appends one point without clearing the array.
int answerProfile(const TqDbGeologyExtendedData*, ZcArray<ZcGePoint2d>& profile) {
    ++g_profileCalls;
    profile.append(ZcGePoint2d(0, 100));
    return 1;
}

// Serves both form slots, so the test has to reset g_formId between calls to know which slot was
// used.
void noteForm(const ZcDbObjectId& id) {
    g_formId = id;
}

TEST_F(AppGeology, EmptySlotsAreSkippedAndFilledOnesCalled) {
    // A separate instance is used because its slots are still empty; it has no reactor either,
    // unlike the loaded module's own object.
    TqGoObjectsApp fresh;
    EXPECT_EQ(fresh.reactor(), nullptr);
    ZcArray<ZcGePoint2d> profile;
    EXPECT_EQ(fresh.getSampleLineProfileBySurface(nullptr, profile), 0);
    EXPECT_TRUE(profile.isEmpty());
    ZcDbObjectId some;
    // The number only has to make a non-null id that can be recognised later; the test compares
    // the id and never opens it.
    some.setFromOldId(42);
    g_formId = ZcDbObjectId::kNull;
    fresh.updateBoreholeForm(some);
    fresh.updateProfileListSampleLineForm(some);
    EXPECT_TRUE(g_formId.isNull());

    g_profileCalls = 0;
    fresh.setGetSampleLineProfileBySurfaceFunc(&answerProfile);
    EXPECT_EQ(fresh.getSampleLineProfileBySurface(nullptr, profile), 1);
    EXPECT_EQ(g_profileCalls, 1);
    EXPECT_EQ(profile.length(), 1);
    fresh.setUpdateBoreholeFormFunc(&noteForm);
    fresh.updateBoreholeForm(some);
    EXPECT_EQ(g_formId, some);
    // The borehole slot is filled by now and the profile list slot is not. With the id cleared, a
    // call sent to the wrong slot would show up as a non-null g_formId.
    g_formId = ZcDbObjectId::kNull;
    fresh.updateProfileListSampleLineForm(some);
    EXPECT_TRUE(g_formId.isNull());
    fresh.setUpdateProfileListSampleLineFormFunc(&noteForm);
    fresh.updateProfileListSampleLineForm(some);
    EXPECT_EQ(g_formId, some);
}

TEST_F(AppGeology, TheSwitchesStartOnAndKeepWhatTheyAreSetTo) {
    EXPECT_TRUE(tqgoIsReactorActive());
    EXPECT_TRUE(tqgoIsSectionReactorActive());
    // Only the first switch goes off here, and the second must stay on, which shows that the two
    // are held separately.
    tqgoSetReactorActive(false);
    EXPECT_FALSE(tqgoIsReactorActive());
    EXPECT_TRUE(tqgoIsSectionReactorActive());
    tqgoSetSectionReactorActive(false);
    EXPECT_FALSE(tqgoIsSectionReactorActive());
    // The switches are global, and this test itself expects to find them on at its start, so both
    // are turned back on for whatever runs next.
    tqgoSetReactorActive(true);
    tqgoSetSectionReactorActive(true);
    EXPECT_TRUE(tqgoIsReactorActive());
}

TEST_F(AppGeology, AUsableDrawingGetsTheRootNodeAndTheBranchOnce) {
    const ZcDbObjectId objects = tqstGetObjectsRoot(db());
    const ZcDbObjectId styles = tqstGetStylesRoot(db());
    ASSERT_TRUE(nodeHas(objects, L"Geology_Root"));
    ASSERT_TRUE(nodeHas(styles, L"Geology"));
    TqGoObjectManager* manager = app()->objectManager();
    const ZcDbObjectId root = manager->root(db());
    ASSERT_FALSE(root.isNull());
    // Numbering starts at 1. Moving it to 5 makes a root that was rebuilt by the second load
    // visible, since a fresh one would be back at 1.
    EXPECT_EQ(manager->geologyNewNumber(db()), 1);
    manager->setGeologyNewNumber(5, db());
    // Counts are taken before the second load, because a duplicate node would raise them even if
    // the ids checked above stayed the same.
    const int objectsCount = childCount(objects), stylesCount = childCount(styles);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(manager->root(db()), root);
    EXPECT_EQ(manager->geologyNewNumber(db()), 5);
    EXPECT_EQ(childCount(objects), objectsCount);
    EXPECT_EQ(childCount(styles), stylesCount);
    // No sites yet: nothing is listed and the list given stays as it was.
    ZcArray<ZcDbObjectId> ids;
    ids.append(root);
    EXPECT_FALSE(manager->getObjectArray(TqGo::kObjectSite, ids, db()));
    EXPECT_EQ(ids.length(), 1);
}

TEST_F(AppGeology, ADrawingThisBuildCannotUseGetsNothing) {
    for (int version : {1, 44, -1}) {
        // The drawing already has both nodes when the test starts. They are dropped before the
        // load, or finding them afterwards would say nothing about what the load did.
        dropNode(tqstGetObjectsRoot(db()), L"Geology_Root");
        dropNode(tqstGetStylesRoot(db()), L"Geology");
        tqtest::setDrawingVersion(db(), version);
        // Confirms the precondition: the drawing must count as unusable before the load's refusal
        // to build anything means something. The load still returns kRetOK.
        ASSERT_FALSE(tqstIsDrawingValid(doc)) << version;
        ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
        EXPECT_FALSE(nodeHas(tqstGetObjectsRoot(db()), L"Geology_Root")) << version;
        EXPECT_FALSE(nodeHas(tqstGetStylesRoot(db()), L"Geology")) << version;
        EXPECT_TRUE(app()->objectManager()->root(db()).isNull()) << version;
    }
}

TEST_F(AppGeology, UnloadingWithoutTheOutsideModulesIsSilentAndDropsReactorAndConverter) {
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementGeologySE),
              &geologyPlacementConvertLocation);
    // Drawings are closed first, so that none is left open with objects of the module's classes
    // when the module goes.
    zcDocManager->closeAll();
    zcedCommandLine().clearTranscript();
    // The transcript is cleared and the last loader error kept, so the comparisons below show only
    // what the unload itself added.
    const std::wstring lastError = zcrxDynamicLinker()->lastError();
    ASSERT_TRUE(zcrxUnloadModule(L"TqGeologyObjects23.zrx"));
    EXPECT_TRUE(zcedCommandLine().transcript().empty());
    EXPECT_EQ(zcrxDynamicLinker()->lastError(), lastError);
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementGeologySE), nullptr);
    ASSERT_NE(app(), nullptr);
    EXPECT_EQ(app()->reactor(), nullptr);
    // Loads the module again for the tests that follow and shows that the reactor dropped by the
    // unload is made anew.
    ASSERT_TRUE(zcrxLoadModule(L"TqGeologyObjects23.zrx", false));
    EXPECT_NE(app()->reactor(), nullptr);
}

// ---- The placement converter.

// A view at (100, 50) showing stations 0 to 200 and elevations 90 to 110 at
// half a unit a metre of station and a unit a metre of elevation.
ZcDbObjectId addGeologyView(ZcDbDatabase* db) {
    auto* view = new TqDbGeologySectionView();
    view->setPosition(ZcGePoint3d(100, 50, 0));
    // The arguments run start station, start elevation, end station, end elevation.
    view->setStationElevation(0, 90, 200, 110);
    // EXPECT is used and not ASSERT, because an ASSERT cannot return from a function that gives
    // back a value.
    EXPECT_TRUE(view->setScale(0.5, 1.0));
    return tqtest::addToModelSpace(db, view);
}

TEST_F(AppGeology, TheConverterPlacesAStationAndElevationInsideTheView) {
    ZcDbObjectPointer<TqDbGeologySectionView> view(addGeologyView(db()), ZcDb::kForRead);
    TqStPlacement placement;
    placement.initGeologySE(40, 100);
    ZcGePoint2d location(7, 8);
    // A last argument of 1 turns the placement into a drawing point. Station 40 gives x = 100 + 40
    // * 0.5 = 120, and elevation 100 gives y = 50 + (100 - 90) * 1 = 60.
    ASSERT_TRUE(geologyPlacementConvertLocation(view.object(), placement, location, 1));
    EXPECT_EQ(location, ZcGePoint2d(120, 60));

    // Back from a drawing point inside the view.
    location = ZcGePoint2d(130, 55);
    // A last argument of 0 goes the other way and writes into the placement. The station is (130 -
    // 100) / 0.5 = 60 and the elevation 90 + (55 - 50) = 95.
    ASSERT_TRUE(geologyPlacementConvertLocation(view.object(), placement, location, 0));
    EXPECT_DOUBLE_EQ(placement.station(), 60.0);
    EXPECT_DOUBLE_EQ(placement.elevation(), 95.0);
    EXPECT_EQ(placement.placementType(), TqSt::kPlacementGeologySE);
}

TEST_F(AppGeology, TheConverterRefusesPointsOutsideTheViewAndForeignCases) {
    ZcDbObjectPointer<TqDbGeologySectionView> view(addGeologyView(db()), ZcDb::kForRead);
    TqStPlacement placement;
    placement.initGeologySE(300, 100);
    ZcGePoint2d location(7, 8);
    // Station 300 lies past the view's end at 200. A refusal must leave the output alone, which is
    // why location starts at the recognisable (7, 8).
    EXPECT_FALSE(geologyPlacementConvertLocation(view.object(), placement, location, 1));
    EXPECT_EQ(location, ZcGePoint2d(7, 8));
    // A drawing point outside the view's window.
    location = ZcGePoint2d(50, 55);
    // The view covers x from 100 to 200 and y from 50 to 70, so x = 50 falls to its left, and the
    // placement must keep its old station.
    EXPECT_FALSE(geologyPlacementConvertLocation(view.object(), placement, location, 0));
    EXPECT_DOUBLE_EQ(placement.station(), 300.0);
    // Another kind of placement, and no view at all.
    TqStPlacement other;
    other.initOffsetElevation(3, 100);
    location = ZcGePoint2d(130, 55);
    // This point lies inside the view and converted well in the test above, so only the kind of
    // placement can cause the refusal.
    EXPECT_FALSE(geologyPlacementConvertLocation(view.object(), other, location, 0));
    EXPECT_DOUBLE_EQ(other.offset(), 3.0);
    EXPECT_FALSE(geologyPlacementConvertLocation(nullptr, placement, location, 1));
}

// ---- The conversion of older views' label records.

// A view holding label records at (40, 100) and (80, 95).
ZcDbObjectId addViewWithOldLabels(ZcDbDatabase* db, const ZcDbObjectId& style) {
    auto* view = new TqDbGeologySectionView();
    view->setStationElevation(0, 90, 200, 110);
    for (const ZcGePoint2d& at : {ZcGePoint2d(40, 100), ZcGePoint2d(80, 95)}) {
        auto record = std::make_unique<TqRsGeologySectionViewLabel>();
        record->setStyleId(style);
        record->setPositionSE(at);
        // The label set takes over ownership of the record; the local pointer is empty after the
        // move.
        view->labelSet().append(std::move(record));
    }
    return tqtest::addToModelSpace(db, view);
}

TEST_F(AppGeology, LoadingTurnsOldLabelRecordsIntoLabelsOnce) {
    ZcDbObjectId style;
    style.setFromOldId(777);
    const ZcDbObjectId viewId = addViewWithOldLabels(db(), style);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);

    const ZcDbObjectIdArray labels = selectGeologyByDxf(L"TQDBGEOLOGYVIEWLABEL");
    // Has to stop the test on a wrong count, since the loop below indexes the array up to 1.
    ASSERT_EQ(labels.length(), 2);
    const ZcGePoint2d expected[] = {{40, 100}, {80, 95}};
    {
        // The inner block closes the view before the second load, leaving that load free to open
        // it for write.
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForRead);
        ASSERT_EQ(view->labelSet().count(), 2);
        // The records must be gone once converted. That is what keeps the second load from making
        // the same labels again.
        EXPECT_EQ(view->labelSet().countOld(), 0);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(view->labelSet().at(i), labels[i]) << i;
            ZcDbObjectPointer<TqDbGeologyViewLabel> label(labels[i], ZcDb::kForRead);
            ASSERT_EQ(label.openStatus(), Zcad::eOk);
            EXPECT_EQ(label->type(), 73);
            EXPECT_EQ(label->placement().placementType(), TqSt::kPlacementGeologySE);
            EXPECT_DOUBLE_EQ(label->placement().station(), expected[i].x);
            EXPECT_DOUBLE_EQ(label->placement().elevation(), expected[i].y);
            EXPECT_EQ(label->labeledObject(), viewId);
            EXPECT_EQ(label->styleId(), style);
        }
    }
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(selectGeologyByDxf(L"TQDBGEOLOGYVIEWLABEL").length(), 2);
}

TEST_F(AppGeology, ALabelTheDrawingRefusesKeepsItsRecord) {
    const ZcDbObjectId viewId = addViewWithOldLabels(db(), ZcDbObjectId::kNull);
    {
        // Model space held open for write elsewhere refuses the labels.
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Zcad::eOk);
        // Called directly and not through a load, so that the conversion is the only thing that
        // meets the locked model space.
        app()->convertSectionViewLabels();
    }
    {
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForRead);
        EXPECT_EQ(view->labelSet().count(), 0);
        // Nothing may be lost half way: both records remain in their order, the second still at
        // (80, 95), ready for another try.
        ASSERT_EQ(view->labelSet().countOld(), 2);
        EXPECT_EQ(view->labelSet().atOld(1)->positionSE(), ZcGePoint2d(80, 95));
    }
    EXPECT_TRUE(selectGeologyByDxf(L"TQDBGEOLOGYVIEWLABEL").isEmpty());
    // The next load converts them.
    app()->convertSectionViewLabels();
    EXPECT_EQ(selectGeologyByDxf(L"TQDBGEOLOGYVIEWLABEL").length(), 2);
}

}  // namespace
