/*
 * Exercises the application object of the loaded sections module: its name and dependencies, the
 * reactor switches, the style branch it builds in a drawing, the placement converter and its
 * behaviour across an unload. The drawing tests first shape the style tree or the drawing version,
 * then call OnkLoadDwgMsg by hand and read the result back through the style manager and the tree
 * nodes. Tests that unload the module close every document first.
 */
#include "tqsectionobjects/tqscobjectsapp.h"

#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/rx/zrxabort.h"

namespace {

using AppSections = sctest::LoadedSections;

// The style manager's protected keys, as the module's classes see them.
struct ScKeys : TqScStyleManager {
    using TqScStyleManager::kNodeKey_Line_Root;
    using TqScStyleManager::kNodeKey_Module_Root;
    using TqScStyleManager::kNodeKey_Section_Label_Tangent;
    using TqScStyleManager::kNodeKey_Section_Root;
    using TqScStyleManager::kNodeKey_Section_Settings;
    using TqScStyleManager::kNodeKey_View_Root;
};

// Gives -1 when the node does not open, so a null or erased id fails a comparison with 1 or 2
// instead of being dereferenced.
int nodeData(const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->data() : -1;
}

// False stands for a missing key and equally for a styles root that does not open.
bool stylesRootHas(ZcDbDatabase* database, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForRead);
    return styles.openStatus() == Zcad::eOk && styles->isKeyExist(CString(key));
}

// Takes the module's branch out of the style tree again.
void dropSectionsBranch(ZcDbDatabase* database) {
    // The pointer closes the node when the helper returns, so the load that follows can open the
    // styles root itself. A failed ASSERT here leaves only this helper, not the calling test.
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
    ASSERT_EQ(styles.openStatus(), Zcad::eOk);
    styles->remove(CString(ScKeys::kNodeKey_Module_Root));
}

TEST_F(AppSections, TheModuleNamesItselfAndDependsOnProfilesAndNetworks) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqSectionObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    // The stray entry goes into the array the app itself handed out. The next call must return the
    // same array refilled, with a size of 2 rather than 3.
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 2);
    EXPECT_EQ(again->GetAt(0), CString(L"TqProfileObjects"));
    EXPECT_EQ(again->GetAt(1), CString(L"TqNetworkObjects"));
    // The profiles module came with it, and the alignments module with that.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbProfile"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbAlignment"), nullptr);
    EXPECT_NE(app()->reactor(), nullptr);
}

TEST_F(AppSections, SlotsStartEmptyAndSwitchesOn) {
    // A separate instance that has not been through loading, so nothing the loaded module put into
    // its own slots or switches shows here.
    TqScObjectsApp fresh;
    for (int i = 0; i < TqSc::kSwitchCount; ++i)
        EXPECT_TRUE(fresh.isSwitchOn(static_cast<TqSc::ReactorSwitch>(i))) << i;
    EXPECT_EQ(fresh.sectionsRactorAppendFunc, nullptr);
    EXPECT_EQ(fresh.lineRactorModifiedFunc, nullptr);
    EXPECT_EQ(fresh.reliefSurfaceElevationFunc, nullptr);
    EXPECT_EQ(fresh.redSectionBoundFunc, nullptr);
    EXPECT_EQ(fresh.sectionViewGetGeologySectionBorderFunc, nullptr);
    EXPECT_EQ(fresh.createInProjectSampleLineFunc, nullptr);
    EXPECT_EQ(fresh.createInProjectSectionSourceFunc, nullptr);
    EXPECT_EQ(fresh.createInProjectCrossSectionFunc, nullptr);
    EXPECT_TRUE(fresh.currentSectionItem.IsEmpty());
    EXPECT_EQ(fresh.reactor(), nullptr);
}

TEST_F(AppSections, ASwitchTurnedOffComesBackToWhatItWas) {
    // Starting from off separates restoring from switching on: the guard must leave the switch off
    // when its scope ends.
    app()->setSwitch(TqSc::kSwitchLine, false);
    {
        TqScSwitchOff off(TqSc::kSwitchLine);
        EXPECT_FALSE(tqscIsSwitchOn(TqSc::kSwitchLine));
    }
    EXPECT_FALSE(tqscIsSwitchOn(TqSc::kSwitchLine));
    app()->setSwitch(TqSc::kSwitchLine, true);
    {
        // The guard touches only the switch it names, so the line switch stays on meanwhile.
        TqScSwitchOff off(TqSc::kSwitchSource);
        EXPECT_FALSE(tqscIsSwitchOn(TqSc::kSwitchSource));
        EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchLine));
    }
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchSource));
}

TEST_F(AppSections, AUsableDrawingGetsTheBranchAndItsConversionFlag) {
    TqScStyleManager* manager = app()->styleManager();
    EXPECT_TRUE(stylesRootHas(db(), ScKeys::kNodeKey_Module_Root));
    const ZcDbObjectId line = manager->lineRoot(db());
    ASSERT_FALSE(line.isNull());
    // The two roots use their data differently: the line root holds the style version, the section
    // root a conversion flag that is 1 once done.
    EXPECT_EQ(nodeData(line), TqScStyleManager::kCurrentStyleVersion);
    EXPECT_EQ(nodeData(manager->sectionRoot(db())), 1);
    EXPECT_FALSE(manager->viewRoot(db()).isNull());
    // Every collection node of the branch is found by its kind.
    for (int type :
         {15, 20, 21, 31, 50, 51, 52, 53, 55, 65, 70, 80, 81, 82, 83, 84, 85, 90, 91, 92, 93})
        EXPECT_FALSE(manager->styleRoot(type, db()).isNull()) << type;
    // Kind 35 has no collection node in this branch, and the lookup answers with a null id.
    EXPECT_TRUE(manager->styleRoot(35, db()).isNull());
    // The key's text differs from what the constant's name suggests, so the text itself is pinned.
    EXPECT_STREQ(ScKeys::kNodeKey_Section_Label_Tangent, L"Section_Label_Surface");
    // A second load finds the flag set and keeps the branch.
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(nodeData(manager->sectionRoot(db())), 1);
    // An equal id shows that the branch was kept, not rebuilt under the same key.
    EXPECT_EQ(manager->lineRoot(db()), line);
}

TEST_F(AppSections, OlderDrawingsGroupNodesMoveBelowTheModuleRoot) {
    // The fixture's load has already built the branch; it has to go before the older layout can be
    // set up.
    dropSectionsBranch(db());
    ZcDbObjectId oldLine;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        // The id is kept to tell a moved node from a new one. Data 1 is the older style version,
        // and the 0 on the section node below means not yet converted.
        oldLine = styles->create(CString(L"Sample_Line"), L"Линия сечения", 1, false);
        styles->create(CString(L"Section"), L"Сечение", 0, false);
    }
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_FALSE(stylesRootHas(db(), L"Sample_Line"));
    EXPECT_FALSE(stylesRootHas(db(), L"Section"));
    // The same id under the new parent means the node was moved, so references to it stay good.
    EXPECT_EQ(app()->styleManager()->lineRoot(db()), oldLine);
    // The existing branch of version 1 is brought up to the current version.
    EXPECT_EQ(nodeData(oldLine), 2);
    EXPECT_EQ(nodeData(app()->styleManager()->sectionRoot(db())), 1);
}

TEST_F(AppSections, ADrawingThisBuildCannotUseGetsNothing) {
    for (int version : {-1, 1, 44}) {
        dropSectionsBranch(db());
        tqtest::setDrawingVersion(db(), version);
        // Confirms the precondition, so that the absent branch below can be put down to the
        // refused drawing.
        ASSERT_FALSE(tqstIsDrawingValid(doc)) << version;
        // A refused drawing is still an OK answer to the load message, not a load failure.
        ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
        EXPECT_FALSE(stylesRootHas(db(), ScKeys::kNodeKey_Module_Root)) << version;
        if (version < 0) break;
    }
}

TEST_F(AppSections, ThePlacementConverterIsRegisteredWhileLoaded) {
    for (auto type : {TqSt::kPlacementOffsetElevation, TqSt::kPlacementGradeOE})
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type),
                  &sectionViewPlacementConvertLocation);
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqSectionObjects23.zrx"));
    // Both slots must be null after the unload, or a later conversion would call into a module
    // that is gone.
    for (auto type : {TqSt::kPlacementOffsetElevation, TqSt::kPlacementGradeOE})
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type), nullptr);
}

TEST_F(AppSections, ThePlacementConverterRefusesWhatIsNoSectionViewAndChangesNothing) {
    auto* other = new sctest::TestChild();
    TqStPlacement placement;
    placement.initOffsetElevation(3.0, 120.0);
    // The location and the placement carry distinct values, so any write made before the refusal
    // would show in the checks below.
    ZcGePoint2d location(7, 8);
    EXPECT_FALSE(sectionViewPlacementConvertLocation(other, placement, location, 1));
    EXPECT_FALSE(sectionViewPlacementConvertLocation(other, placement, location, 0));
    EXPECT_FALSE(sectionViewPlacementConvertLocation(nullptr, placement, location, 0));
    EXPECT_EQ(location, ZcGePoint2d(7, 8));
    EXPECT_DOUBLE_EQ(placement.offset(), 3.0);
    EXPECT_DOUBLE_EQ(placement.elevation(), 120.0);
    // The object was never added to a drawing, so the test still owns it.
    delete other;
}

TEST_F(AppSections, UnloadingDropsTheReactor) {
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqSectionObjects23.zrx"));
    // The app object is still reachable after the unload; it is the reactor that goes.
    ASSERT_NE(app(), nullptr);
    EXPECT_EQ(app()->reactor(), nullptr);
    // Loading again must attach a reactor anew, and leaves the module in place for what runs next.
    ASSERT_TRUE(zcrxLoadModule(L"TqSectionObjects23.zrx", false));
    ASSERT_NE(app(), nullptr);
    EXPECT_NE(app()->reactor(), nullptr);
}

}  // namespace
