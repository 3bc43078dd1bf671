// The module's style branches: what a new drawing gets, the repair of older
// branches, the lookups by style type and the style type of an object.
#include "tqtopoplanobjects/tqtcstylemanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

// Fixture for the style branches. A branch is a tree of nodes whose root stores a version as its
// data. The repair tests take the branches of a new drawing, remove entries and lower the version
// to imitate an older one, run createDatabaseGeneral() or createDatabaseTopoplan(), and compare
// the keys with what is expected.
struct StyleBranches : tqtptest::LoadedTopoPlan {
    TqTcStyleManager styles;

    // The keys of a node's entries in their order.
    std::vector<std::wstring> keysOf(const ZcDbObjectId& nodeId) const {
        std::vector<std::wstring> keys;
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves with an empty list.
        EXPECT_EQ(node.openStatus(), Zcad::eOk);
        if (node.openStatus() != Zcad::eOk) return keys;
        for (int i = 0; i < node->count(); ++i) {
            CString key;
            ZcDbObjectId id;
            // Fills both the key and the id; only the key is wanted, and the index order is the
            // order being tested.
            node->at(i, key, id);
            keys.emplace_back(key.GetString());
        }
        return keys;
    }
    // For a type without a node the root is null, so the open fails and the test is marked as
    // failed.
    std::vector<std::wstring> keysOf(int type) const {
        return keysOf(styles.styleRoot(type, db()));
    }
    // The answer -1 stands for a node that cannot be opened; it equals none of the versions the
    // tests expect.
    int dataOf(const ZcDbObjectId& nodeId) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->data() : -1;
    }
    // On the root of a branch the data is its version, so this makes the branch look older or
    // newer than it is.
    void setData(const ZcDbObjectId& nodeId, int data) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        node->setData(data);
    }
    void removeFrom(const ZcDbObjectId& nodeId, std::initializer_list<const wchar_t*> keys) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        for (const wchar_t* key : keys) {
            // A key that is not there fails at once, so a misspelt key cannot leave the branch
            // whole and let a repair test pass for nothing.
            ASSERT_TRUE(node->isKeyExist(key)) << key;
            node->remove(CString(key));
        }
    }
    // The question mark equals none of the expected captions, so a failed open shows up as a
    // mismatch.
    CString captionOf(const ZcDbObjectId& nodeId) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->caption() : CString(L"?");
    }
};

using Keys = std::vector<std::wstring>;

// Fixes the exact order of the entries as well as their presence. The repair tests below get a
// different order in places, because there the entries are added to a branch that already exists.
TEST_F(StyleBranches, ANewDrawingGetsBothBranchesInTableOrder) {
    const ZcDbObjectId general = styles.rootGeneral(db());
    const ZcDbObjectId topoplan = styles.rootTopoplan(db());
    ASSERT_FALSE(general.isNull());
    ASSERT_FALSE(topoplan.isNull());
    EXPECT_EQ(dataOf(general), 6);
    EXPECT_EQ(dataOf(topoplan), 1);
    EXPECT_EQ(captionOf(general), L"ОБЩЕЕ");
    EXPECT_EQ(captionOf(topoplan), L"ТОПОПЛАН");
    EXPECT_EQ(keysOf(general),
              (Keys{L"General_Object_Styles", L"General_Label_Styles", L"General_Table_Styles",
                    L"General_Semantic_Data", L"General_Object_Data", L"General_Quantity_Data",
                    L"General_Settings"}));
    EXPECT_EQ(keysOf(20), (Keys{L"General_Object_Marker"}));
    EXPECT_EQ(keysOf(30),
              (Keys{L"General_Label_Note", L"General_Label_Two_Points", L"General_Label_Tangent",
                    L"General_Label_Curve", L"General_Label_SO", L"General_Label_Point_On"}));
    EXPECT_EQ(keysOf(40), (Keys{L"General_Table_Entity_Point", L"General_Table_Entity_Line",
                                L"General_Table_Entity_Area", L"General_Table_Entity_Summary",
                                L"General_Table_Layer_Summary", L"General_Table_Segment",
                                L"General_Table_Point_On", L"General_Table_QTO_Summary",
                                L"General_Table_QTO_Detailed", L"General_Table_Complex"}));
    // Type 80 is the General_Table_Complex entry of the tables node and has two nodes of its own.
    EXPECT_EQ(keysOf(80), (Keys{L"General_Table_Complex_Styles", L"General_Table_Data_Source"}));
    EXPECT_EQ(keysOf(50),
              (Keys{L"General_Semantic_Data_Registry", L"General_Semantic_Data_Group"}));
    EXPECT_EQ(keysOf(70),
              (Keys{L"General_Quantity_Data_Registry", L"General_Quantity_Data_Group"}));
    // From type 60 on, the keys checked here are names of styles, not of nodes; types 110 and the
    // topoplan root are the exceptions.
    EXPECT_EQ(keysOf(60), (Keys{L"Набор объектных данных", L"Экспликация зданий и сооружений"}));
    EXPECT_EQ(keysOf(41),
              (Keys{L"Стандартный", L"Ведомости геоточек", L"Ведомости опорных точек"}));
    EXPECT_EQ(keysOf(42), (Keys{L"Стандартный", L"Экспликация зданий и сооружений"}));
    EXPECT_EQ(keysOf(topoplan), (Keys{L"Slope2d_Root", L"Topoplan_Settings"}));
    EXPECT_EQ(keysOf(110), (Keys{L"Slope2d_Styles"}));
    EXPECT_EQ(keysOf(120), (Keys{L"Стандартный", L"Неукрепленный", L"Укрепленный", L"Проектный",
                                 L"Добычного уступа"}));
    // Neither number has a node in a new drawing, although type 48 does have a text in the table
    // of the last test.
    EXPECT_TRUE(styles.styleRoot(48, db()).isNull());
    EXPECT_TRUE(styles.styleRoot(12345, db()).isNull());
    EXPECT_FALSE(styles.styleRoot(51, db()).isNull());
    EXPECT_FALSE(styles.styleRoot(71, db()).isNull());
    EXPECT_FALSE(styles.settingsGeneral(db()).isNull());
    EXPECT_FALSE(styles.settingsTopoplan(db()).isNull());
}

// Goes through the types that have a standard style and checks the way there and back: from the
// type to its style, and from that style's id to the same type.
TEST_F(StyleBranches, TheStandardStylesCarryTheirTypeTextsAndTheFactoryStamp) {
    for (const int type :
         {21, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45, 46, 47, 73, 74, 81, 120}) {
        ZcDbObjectPointer<TqDbStyleObject> style(styles.styleStandard(type, db()), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << type;
        EXPECT_EQ(style->name(), L"Стандартный") << type;
        EXPECT_EQ(style->typeString(), TqTcStyleManager::styleTypeString(type)) << type;
        EXPECT_EQ(styles.styleType(style->objectId()), type);
    }
    // Asked with a small first letter while the key has a capital one: lookup by name ignores
    // case. The slope type shows that this style has settings of its own and is not just a renamed
    // standard one.
    ZcDbObjectPointer<TqDbSlope2dStyle> mining(styles.styleByName(120, L"добычного уступа", db()),
                                               ZcDb::kForRead);
    ASSERT_EQ(mining.openStatus(), Zcad::eOk);
    EXPECT_EQ(mining->slopeType(), TqDbSlope2d::kMiningBench);
}

// Removes each entry that the later versions add and sets the version to 2, so the repair has to
// bring all of them back.
TEST_F(StyleBranches, AGeneralBranchOfVersionTwoGainsWhatLaterVersionsBrought) {
    const ZcDbObjectId general = styles.rootGeneral(db());
    // The branch as a version-2 build left it.
    removeFrom(
        styles.styleRoot(40, db()),
        {L"General_Table_QTO_Summary", L"General_Table_QTO_Detailed", L"General_Table_Complex"});
    removeFrom(general, {L"General_Quantity_Data"});
    removeFrom(styles.styleRoot(41, db()), {L"Ведомости геоточек", L"Ведомости опорных точек"});
    removeFrom(styles.styleRoot(42, db()), {L"Экспликация зданий и сооружений"});
    removeFrom(styles.styleRoot(60, db()), {L"Экспликация зданий и сооружений"});
    // The version decides which steps run; at 6 the removed entries would not be looked for, as
    // the topoplan test shows for its own branch.
    setData(general, 2);
    ASSERT_EQ(styles.createDatabaseGeneral(db()), 1);
    EXPECT_EQ(dataOf(general), 6);
    // The order differs from a new drawing: the two QTO entries go in after
    // General_Table_Entity_Summary, the detailed one first, while a new drawing has them after
    // General_Table_Point_On with the summary first.
    EXPECT_EQ(keysOf(40), (Keys{L"General_Table_Entity_Point", L"General_Table_Entity_Line",
                                L"General_Table_Entity_Area", L"General_Table_Entity_Summary",
                                L"General_Table_QTO_Detailed", L"General_Table_QTO_Summary",
                                L"General_Table_Layer_Summary", L"General_Table_Segment",
                                L"General_Table_Point_On", L"General_Table_Complex"}));
    EXPECT_EQ(keysOf(70),
              (Keys{L"General_Quantity_Data_Registry", L"General_Quantity_Data_Group"}));
    // The removed complex entry comes back together with its two nodes.
    EXPECT_EQ(keysOf(80), (Keys{L"General_Table_Complex_Styles", L"General_Table_Data_Source"}));
    EXPECT_EQ(keysOf(41),
              (Keys{L"Стандартный", L"Ведомости геоточек", L"Ведомости опорных точек"}));
    EXPECT_EQ(keysOf(60), (Keys{L"Набор объектных данных", L"Экспликация зданий и сооружений"}));
    EXPECT_FALSE(styles.styleByName(42, L"Экспликация зданий и сооружений", db()).isNull());
    // The tables that were removed with their nodes have their standard styles again.
    for (const int type : {73, 74, 81}) EXPECT_FALSE(styles.styleStandard(type, db()).isNull());
}

// Starts from version 0 with whole nodes missing, so the table node has to be made first and then
// extended by the later steps.
TEST_F(StyleBranches, AGeneralBranchOfVersionZeroIsBroughtUpStepByStep) {
    const ZcDbObjectId general = styles.rootGeneral(db());
    // The branch as the first build left it: markers and labels only.
    removeFrom(general, {L"General_Table_Styles", L"General_Semantic_Data", L"General_Object_Data",
                         L"General_Quantity_Data"});
    setData(general, 0);
    ASSERT_EQ(styles.createDatabaseGeneral(db()), 1);
    EXPECT_EQ(dataOf(general), 6);
    // The four nodes that were removed are added at the end, so General_Settings now stands before
    // them and is no longer last.
    EXPECT_EQ(keysOf(general),
              (Keys{L"General_Object_Styles", L"General_Label_Styles", L"General_Settings",
                    L"General_Table_Styles", L"General_Semantic_Data", L"General_Object_Data",
                    L"General_Quantity_Data"}));
    // The same order as after the repair from version 2, since the QTO entries are again inserted
    // into a table node that already exists.
    EXPECT_EQ(keysOf(40), (Keys{L"General_Table_Entity_Point", L"General_Table_Entity_Line",
                                L"General_Table_Entity_Area", L"General_Table_Entity_Summary",
                                L"General_Table_QTO_Detailed", L"General_Table_QTO_Summary",
                                L"General_Table_Layer_Summary", L"General_Table_Segment",
                                L"General_Table_Point_On", L"General_Table_Complex"}));
    EXPECT_EQ(keysOf(50),
              (Keys{L"General_Semantic_Data_Registry", L"General_Semantic_Data_Group"}));
    EXPECT_EQ(keysOf(60), (Keys{L"Набор объектных данных", L"Экспликация зданий и сооружений"}));
    for (const int type : {41, 42, 43, 44, 45, 46, 47, 73, 74, 81})
        EXPECT_FALSE(styles.styleStandard(type, db()).isNull()) << type;
    // The settings kept their styles of the removed tables: they are only
    // brought up by their own layout version, which is current.
    ZcDbObjectPointer<TqDbSettingsGeneral> settings(styles.settingsGeneral(db()), ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    // The settings object has a version of its own, separate from the branch version of 6.
    EXPECT_EQ(settings->savedSettingsVersion(), 5);
}

// With 9, a number above the current version, no step has anything to add: the keys and the
// settings object stay the same, and only the version goes back to 6.
TEST_F(StyleBranches, ACurrentBranchOnlyHasItsVersionWrittenAgain) {
    const ZcDbObjectId general = styles.rootGeneral(db());
    // Taken before the call, so the comparison is with the branch itself and not with a fixed
    // list.
    const Keys before40 = keysOf(40), before41 = keysOf(41);
    const ZcDbObjectId settings = styles.settingsGeneral(db());
    setData(general, 9);
    ASSERT_EQ(styles.createDatabaseGeneral(db()), 1);
    EXPECT_EQ(dataOf(general), 6);
    EXPECT_EQ(keysOf(40), before40);
    EXPECT_EQ(keysOf(41), before41);
    EXPECT_EQ(styles.settingsGeneral(db()), settings);
}

// The version is left at 6, so this shows that missing settings are made even when the branch is
// current.
TEST_F(StyleBranches, ARepairedBranchWithoutSettingsGetsThemFiledUnderItsEntry) {
    const ZcDbObjectId general = styles.rootGeneral(db());
    removeFrom(general, {L"General_Settings"});
    ASSERT_EQ(styles.createDatabaseGeneral(db()), 1);
    const ZcDbObjectId settings = styles.settingsGeneral(db());
    ZcDbObjectPointer<TqDbSettingsGeneral> open(settings, ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    // The settings belong to the branch root directly. The style check that follows shows that
    // they are filled with the standard styles and not left blank.
    EXPECT_EQ(open->ownerId(), general);
    EXPECT_EQ(open->styleId(TqTc::kStyleGeneralLabelSO), styles.styleStandard(35, db()));
}

TEST_F(StyleBranches, ATopoplanBranchOfVersionZeroGetsItsCaptionAndTheExtraSlopeStyles) {
    const ZcDbObjectId topoplan = styles.rootTopoplan(db());
    // The id is used again after the repair, which adds to this same node and does not put another
    // in its place.
    const ZcDbObjectId slopes = styles.styleRoot(120, db());
    removeFrom(slopes, {L"Неукрепленный", L"Укрепленный", L"Проектный", L"Добычного уступа"});
    {
        ZcDbObjectPointer<TqDbTreeNode> node(topoplan, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        // The caption in mixed case stands for the old one; the repair has to write it in
        // capitals.
        node->setCaption(L"Топоплан");
        node->setData(0);
    }
    ASSERT_EQ(styles.createDatabaseTopoplan(db()), 1);
    EXPECT_EQ(captionOf(topoplan), L"ТОПОПЛАН");
    EXPECT_EQ(dataOf(topoplan), 1);
    // The four removed styles return after the standard one in the order of a new drawing.
    EXPECT_EQ(keysOf(120), (Keys{L"Стандартный", L"Неукрепленный", L"Укрепленный", L"Проектный",
                                 L"Добычного уступа"}));
    // A current branch keeps its styles as they are.
    removeFrom(slopes, {L"Проектный"});
    // The version is now 1, so no step runs and the style removed just before stays away. A user
    // who deletes a style from a current drawing therefore does not get it back.
    ASSERT_EQ(styles.createDatabaseTopoplan(db()), 1);
    EXPECT_EQ(keysOf(120),
              (Keys{L"Стандартный", L"Неукрепленный", L"Укрепленный", L"Добычного уступа"}));
}

// A label style does not hold its type; it is found from the owner. The test tries an owner that
// is a label style, an owner node with an unknown key, and no owner at all.
TEST_F(StyleBranches, TheStyleTypeOfALabelStyleFollowsItsOwner) {
    const ZcDbObjectId so = styles.styleStandard(35, db());
    EXPECT_EQ(styles.styleType(so), TqTc::kStyleGeneralLabelSO);
    // A label style owned by another label style takes the owner's type.
    auto* inner = new TqDbLabelStyle();
    ZcDbObjectId innerId;
    ASSERT_EQ(db()->addZcDbObject(innerId, inner), Zcad::eOk);
    // The owner is the standard style and not a node, so the type has to be looked up one level
    // further: inner, then the standard style, then its node.
    inner->setOwnerId(so);
    // A newly added object is still open for write and must be closed before styleType() can open
    // it.
    inner->close();
    EXPECT_EQ(styles.styleType(innerId), TqTc::kStyleGeneralLabelSO);
    // Under a node of a key the module does not know: none.
    ZcDbObjectId strangeId;
    {
        ZcDbObjectPointer<TqDbTreeNode> general(styles.rootGeneral(db()), ZcDb::kForWrite);
        // The node is a proper child of the general root, so only its key can make the type
        // unknown.
        strangeId = general->create(L"General_Strange", L"Чужой", 0, true);
    }
    auto* stray = new TqDbLabelStyle();
    ZcDbObjectId strayId;
    ASSERT_EQ(db()->addZcDbObject(strayId, stray), Zcad::eOk);
    stray->close();
    {
        ZcDbObjectPointer<TqDbTreeNode> strange(strangeId, ZcDb::kForWrite);
        // Filing the style under the node gives it the owner that the next check depends on.
        strange->setAt(L"Стиль", strayId, true);
    }
    EXPECT_EQ(styles.styleType(strayId), TqTc::kStyleUnknown);
    EXPECT_EQ(styles.styleType(strangeId), TqTc::kStyleUnknown);
    // Unowned: none.
    auto* loose = new TqDbLabelStyle();
    ZcDbObjectId looseId;
    // Added to the database only, not to any node, so there is no owner to take a type from.
    ASSERT_EQ(db()->addZcDbObject(looseId, loose), Zcad::eOk);
    loose->close();
    EXPECT_EQ(styles.styleType(looseId), TqTc::kStyleUnknown);
    EXPECT_EQ(styles.styleType(ZcDbObjectId::kNull), TqTc::kStyleUnknown);
}

// First checks the round trip from type to node and back, then renames one key to show that
// finding a node ignores letter case while telling its type does not.
TEST_F(StyleBranches, NodesAnswerTheirTypesByTheirExactKeys) {
    EXPECT_EQ(styles.styleType(styles.rootGeneral(db())), TqTc::kStyleGeneralRoot);
    EXPECT_EQ(styles.styleType(styles.rootTopoplan(db())), TqTc::kStyleTopoplanRoot);
    for (const int type :
         {20, 21, 30, 31, 36, 40, 41, 45, 50, 52, 60, 70, 72, 73, 74, 80, 81, 82, 110, 120})
        EXPECT_EQ(styles.styleType(styles.styleRoot(type, db())), type);
    // A key differing in letter case only: the lookup finds the node, the
    // type of the node and of its styles is none.
    const ZcDbObjectId standard = styles.styleStandard(31, db());
    {
        ZcDbObjectPointer<TqDbTreeNode> labels(styles.styleRoot(30, db()), ZcDb::kForWrite);
        // The key is held twice, in the parent's entry and in the node itself, so both are changed
        // to keep them in step.
        labels->renameKey(L"General_Label_Note", L"GENERAL_LABEL_NOTE");
        ZcDbObjectPointer<TqDbTreeNode> node(labels->at(L"GENERAL_LABEL_NOTE"), ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        node->setKey(L"GENERAL_LABEL_NOTE");
    }
    const ZcDbObjectId note = styles.styleRoot(31, db());
    ASSERT_FALSE(note.isNull());
    // The same style is still found through the renamed node, but its type is now unknown, because
    // the type comes from the key of the owner.
    EXPECT_EQ(styles.styleStandard(31, db()), standard);
    EXPECT_EQ(styles.styleType(note), TqTc::kStyleUnknown);
    EXPECT_EQ(styles.styleType(standard), TqTc::kStyleUnknown);
}

TEST_F(StyleBranches, TheDefaultStylesAreTheSettingsOnes) {
    // Types 30 and 60 do have nodes, but no default style, so the answer is null.
    EXPECT_TRUE(styles.styleDefault(30, db()).isNull());
    EXPECT_TRUE(styles.styleDefault(60, db()).isNull());
    EXPECT_EQ(styles.styleDefault(120, db()), styles.styleStandard(120, db()));
    // Needed beside the comparison above, since two null ids would also be equal. For the types in
    // the loop below, the test of the standard styles already opens each of them.
    EXPECT_FALSE(styles.styleDefault(120, db()).isNull());
    for (const int type : {21, 31, 35, 41, 47, 73, 74, 81})
        EXPECT_EQ(styles.styleDefault(type, db()), styles.styleStandard(type, db())) << type;
    EXPECT_TRUE(styles.styleDefault(48, db()).isNull());
}

// For the group types 52 and 72 and the unknown type 99, createDefault() answers null, and for 52
// the list of keys is compared to show that nothing was added.
TEST_F(StyleBranches, GroupsAndUnknownTypesAreNotCreated) {
    const Keys before = keysOf(52);
    EXPECT_TRUE(styles.createDefault(52, L"Группа", db()).isNull());
    EXPECT_TRUE(styles.createDefault(72, L"Группа", db()).isNull());
    EXPECT_TRUE(styles.createDefault(99, L"Группа", db()).isNull());
    EXPECT_EQ(keysOf(52), before);
    // An existing name, case aside, is kept and nothing is made.
    EXPECT_TRUE(styles.createDefault(31, L"стандартный", db()).isNull());
    // With a free name the style is made and filed under the node of its type, so it can be found
    // by name and answers the type it was made for.
    const ZcDbObjectId made = styles.createDefault(31, L"Моя заметка", db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(styles.styleByName(31, L"Моя заметка", db()), made);
    EXPECT_EQ(styles.styleType(made), TqTc::kStyleGeneralLabelNote);
}

// A new drawing has no data sources, so the list stays empty. With the node removed the call adds
// nothing and leaves the id that was already in the array.
TEST_F(StyleBranches, TheDataSourcesOfComplexTablesAreListedByKey) {
    ZcDbObjectIdArray ids;
    styles.getAllTableDataSources(ids, db());
    EXPECT_EQ(ids.length(), 0);
    removeFrom(styles.styleRoot(80, db()), {L"General_Table_Data_Source"});
    ZcDbObjectId kept;
    // Any id that is not null will do; it only marks an entry that has to survive the call.
    kept.setFromOldId(5);
    ids.append(kept);
    styles.getAllTableDataSources(ids, db());
    EXPECT_EQ(ids.length(), 1);
}

// Without the General entry each lookup gives a null id and writes to the abort log. The three
// lookups are told apart by the number after the @ sign in the message, so these numbers have to
// match the messages of the style manager.
TEST_F(StyleBranches, LookupsInAMissingBranchReportTheLineAndAnswerNull) {
    {
        ZcDbObjectPointer<TqDbTreeNode> root(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        root->remove(CString(L"General"));
    }
    // The log is shared, so it is cleared before each lookup; otherwise the last message could
    // come from an earlier one.
    zrx::clearAbortLog();
    EXPECT_TRUE(styles.styleStandard(31, db()).isNull());
    ASSERT_FALSE(zrx::abortLog().empty());
    // Position 0 means that the message begins with this text. What follows the colon is not
    // compared.
    EXPECT_EQ(zrx::abortLog().back().find(L"!tqtopoplanobjects/tqtcstylemanager@566: "), 0u);
    zrx::clearAbortLog();
    EXPECT_TRUE(styles.styleDefault(31, db()).isNull());
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back().find(L"!tqtopoplanobjects/tqtcstylemanager@623: "), 0u);
    zrx::clearAbortLog();
    EXPECT_TRUE(styles.styleRoot(20, db()).isNull());
    // This lookup must leave exactly one message, while for the two above only the last one is
    // looked at.
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog().back().find(L"!tqtopoplanobjects/tqtcstylemanager@389: "), 0u);
}

// One expected result: the style type, its text and its help topic.
struct StyleTextRow {
    int type;
    const wchar_t* text;
    const wchar_t* help;
};

// A plain test without the fixture, because both functions are static and need no drawing.
TEST(StyleTypeTexts, EveryTypeHasItsTextAndHelpTopic) {
    // The last five rows are types without a text of their own. They get the text for an unknown
    // style and a help topic that is only the extension, and this covers types such as 20 and 50
    // that do have nodes.
    const StyleTextRow rows[] = {
        {21, L"Мультицелевой стиль - Маркер", L"marker_styles.htm"},
        {31, L"Стиль общей подписи - Заметка", L"cug_labels24.htm"},
        {32, L"Стиль общей подписи - Две точки", L"cug_labels24.htm"},
        {33, L"Стиль общей подписи - Прямая", L"cug_labels24.htm"},
        {34, L"Стиль общей подписи - Кривая", L"cug_labels24.htm"},
        {35, L"Стиль общей подписи - Пикет - Смещение", L"cug_labels24.htm"},
        {36, L"Стиль общей подписи - Точка на объекте", L"cug_labels24.htm"},
        {41, L"Стиль общей ведомости - Точечные объекты", L"tab_styles.htm"},
        {42, L"Стиль общей ведомости - Линейные объекты", L"tab_styles.htm"},
        {43, L"Стиль общей ведомости - Площадные объекты", L"tab_styles.htm"},
        {44, L"Стиль общей ведомости - Объекты чертежа", L"tab_styles.htm"},
        {45, L"Стиль общей ведомости - Суммарная по слоям", L"tab_styles.htm"},
        {46, L"Стиль общей ведомости - Сегменты объекта", L"tab_styles.htm"},
        {47, L"Стиль общей ведомости - Точки на объекте", L"tab_styles.htm"},
        {48, L"Стиль общей ведомости - Пересечения с объектом", L"tab_styles.htm"},
        {52, L"Группа показателей", L"gr_semant_props.htm"},
        {60, L"Набор объектных данных", L"semant_nabor.htm"},
        {71, L"Реестр материалов", L"mat_reestr.htm"},
        {72, L"Группа материалов", L"mat_groups.htm"},
        {73, L"Стиль общей ведомости - Суммарная по материалам", L"mat_ved_sum.htm"},
        {74, L"Стиль общей ведомости - Детальная по объектам", L"mat_ved_obj.htm"},
        {80, L"Обобщенная", L"univers_ved.htm"},
        {81, L"Стили обобщенных ведомостей", L"univers_ved.htm"},
        {82, L"Источники данных обобщенных ведомостей", L"univers_ved.htm"},
        {120, L"Стиль 2D откоса", L"h03030323.htm"},
        {10, L"Неизвестный стиль", L".htm"},
        {20, L"Неизвестный стиль", L".htm"},
        {50, L"Неизвестный стиль", L".htm"},
        {100, L"Неизвестный стиль", L".htm"},
        {0, L"Неизвестный стиль", L".htm"},
    };
    for (const StyleTextRow& row : rows) {
        // The type is added to the message, so a failure names its row.
        EXPECT_EQ(TqTcStyleManager::styleTypeString(row.type), row.text) << row.type;
        EXPECT_EQ(TqTcStyleManager::styleHelpTheme(row.type), row.help) << row.type;
    }
    // Fixes the current versions. The tests above expect 6 and 1 as plain numbers, so raising a
    // version means changing them too and covering the new repair step.
    EXPECT_EQ(TqTcStyleManager::kCurrentStyleVersionGeneral, 6);
    EXPECT_EQ(TqTcStyleManager::kCurrentStyleVersionTopoplan, 1);
}

}  // namespace
