// The style manager's lookups on both layouts of the alignment branch: the
// current one under "Alignments_Root" and the older one with "Alignment"
// right under "Styles"; the kinds of styles, storages and nodes by exact
// class and case-sensitive key; the kinds' texts and help topics.
#include <gtest/gtest.h>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using StyleManagerKind = TqAg::StyleType;

// Runs its tests on both layouts: true builds the current one with the module root, false the
// older one. Lookups have to give the same nodes on both, apart from the root itself.
struct StyleManagerLayout : aligntest::AlignmentDrawing, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        // The base comes first, because building the branch needs the drawing that `db()` returns.
        aligntest::AlignmentDrawing::SetUp();
        branch = aligntest::buildStyleBranch(db(), GetParam());
    }
    aligntest::StyleBranch branch;
};

TEST_P(StyleManagerLayout, RootsAreFoundOnEitherLayout) {
    const ZcDbObjectId root = TqAgStyleManager::root(db());
    // The root is the node that holds "Alignment": the module's own node in the current layout and
    // the "Styles" node in the older one. The remaining lookups start from it, so they need not
    // know the layout.
    EXPECT_EQ(root, GetParam() ? branch.moduleRoot : branch.styles);
    EXPECT_EQ(TqAgStyleManager::alignmentRoot(db()), branch.alignment);
    EXPECT_EQ(TqAgStyleManager::styleRoot(TqAg::kStyleAlignmentRoot, db()), branch.alignment);
    EXPECT_EQ(TqAgStyleManager::styleRoot(TqAg::kStyleAlignment, db()), branch.objectStyles);
    EXPECT_EQ(TqAgStyleManager::styleRoot(TqAg::kStyleLabelCurve, db()), branch.curveNode);
    EXPECT_EQ(TqAgStyleManager::styleStandard(TqAg::kStyleAlignment, db()), branch.standardStyle);
    EXPECT_EQ(TqAgStyleManager::styleByName(TqAg::kStyleLabelStation, L"стандартный", db()),
              branch.standardStation);
    // The branch is built without settings and corridor nodes. Both are optional, so their absence
    // gives null and leaves the abort log empty.
    EXPECT_TRUE(TqAgStyleManager::settings(db()).isNull());
    EXPECT_TRUE(TqAgStyleManager::corridorRoot(db()).isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
}

// The edge cases of the kinds, as one table on each layout.
TEST_P(StyleManagerLayout, KindsOfStylesStoragesAndNodes) {
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    // The id comes from the manager, so the row that uses it also depends on `styleRoot` finding
    // the node.
    const ZcDbObjectId labelSetNode = TqAgStyleManager::styleRoot(TqAg::kStyleLabelSet, db());
    // A node and the styles kept under it answer the same kind, as the label set and alignment
    // style rows show. Objects outside the style tree and a null id answer unknown without a
    // report.
    const struct {
        const char* what;
        ZcDbObjectId id;
        StyleManagerKind kind;
    } rows[] = {
        {"standard station label style", branch.standardStation, TqAg::kStyleLabelStation},
        {"curve node's expression storage", branch.curveStorage, TqAg::kStyleLabelCurve},
        {"\"Alignment\" node", branch.alignment, TqAg::kStyleAlignmentRoot},
        {"\"Alignment_Label_Set\" node", labelSetNode, TqAg::kStyleLabelSet},
        {"standard label set", branch.standardLabelSet, TqAg::kStyleLabelSet},
        {"standard alignment style", branch.standardStyle, TqAg::kStyleAlignment},
        {"object styles node", branch.objectStyles, TqAg::kStyleAlignment},
        {"an alignment", alignment, TqAg::kStyleUnknown},
        {"null id", ZcDbObjectId::kNull, TqAg::kStyleUnknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TqAgStyleManager::styleType(row.id), row.kind) << row.what;
    // The older layout has no module root of its own; its root is the general "Styles" node.
    if (GetParam()) {
        EXPECT_EQ(TqAgStyleManager::styleType(branch.moduleRoot), TqAg::kStyleModuleRoot);
    }
    // Numbers that name no node are cast to the enum on purpose: the lookup has to answer null for
    // them and leave the abort log empty.
    for (int kind : {0, 1, 99})
        EXPECT_TRUE(TqAgStyleManager::styleRoot(static_cast<StyleManagerKind>(kind), db()).isNull())
            << kind;
    // A kind without an expression storage answers null, in contrast to the curve labels, whose
    // node has one.
    EXPECT_TRUE(TqAgStyleManager::styleExpressionStorage(TqAg::kStyleTableSegment, db()).isNull());
    EXPECT_EQ(TqAgStyleManager::styleExpressionStorage(TqAg::kStyleLabelCurve, db()),
              branch.curveStorage);
    EXPECT_TRUE(zrx::abortLog().empty());
}

// Node keys are compared with case by the kind lookup, without it by the
// tree's own lookups.
TEST_P(StyleManagerLayout, KeyCaseCountsForTheKindOnly) {
    {
        // The key is held twice, in the node itself and in the parent's entry, and both are
        // changed. The inner blocks close the nodes opened for write before the lookups open them
        // again.
        ZcDbObjectPointer<TqDbTreeNode> node(branch.alignment, ZcDb::kForWrite);
        node->setKey(L"alignment");
    }
    {
        // The parent's entry is the key lookups go by.
        ZcDbObjectPointer<TqDbTreeNode> parent(GetParam() ? branch.moduleRoot : branch.styles,
                                               ZcDb::kForWrite);
        parent->renameKey(L"Alignment", L"alignment");
    }
    // `styleType` reads the node's own key, and "alignment" is not "Alignment", so the kind is
    // lost. The two lookups by path still reach the node, and the object styles below it, through
    // the renamed entry.
    EXPECT_EQ(TqAgStyleManager::styleType(branch.alignment), TqAg::kStyleUnknown);
    EXPECT_EQ(TqAgStyleManager::styleRoot(TqAg::kStyleAlignmentRoot, db()), branch.alignment);
    EXPECT_EQ(TqAgStyleManager::styleRoot(TqAg::kStyleAlignment, db()), branch.objectStyles);
}

// A table style owned by an object that is not a node takes that object's kind.
TEST_P(StyleManagerLayout, TableStyleOfAnOtherOwnerTakesTheOwnersKind) {
    auto* table = new TqDbTableStyle();
    ZcDbObjectId id;
    ASSERT_EQ(db()->addZcDbObject(id, table), Zcad::eOk);
    // Set by hand, since the style is added to the drawing without going through a node. It must
    // be closed afterwards so that `styleType` can open it. The answer is the kind of the
    // alignment style that owns it and not a table kind.
    table->setOwnerId(branch.standardStyle);
    table->close();
    EXPECT_EQ(TqAgStyleManager::styleType(id), TqAg::kStyleAlignment);
}

// An owner that does not open is said, not fatal: the style has no kind.
TEST_P(StyleManagerLayout, StyleWhoseOwnerDoesNotOpenHasNoKind) {
    // The owner starts as an ordinary line in model space and is erased after the style has been
    // given its id. The id is then not null but no longer opens, which is a different case from
    // having no owner.
    const ZcDbObjectId owner =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
    auto* table = new TqDbTableStyle();
    ZcDbObjectId id;
    ASSERT_EQ(db()->addZcDbObject(id, table), Zcad::eOk);
    table->setOwnerId(owner);
    table->close();
    {
        ZcDbObjectPointer<ZcDbEntity> line(owner, ZcDb::kForWrite);
        ASSERT_EQ(line->erase(), Zcad::eOk);
    }
    EXPECT_EQ(TqAgStyleManager::styleType(id), TqAg::kStyleUnknown);
    EXPECT_TRUE(zrx::abortLog().empty());
}

// `Bool()` supplies false and true, so the tests of `StyleManagerLayout` run twice.
INSTANTIATE_TEST_SUITE_P(BothLayouts, StyleManagerLayout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits or underscores, so they contain no blanks.
                             return info.param ? "ModuleRoot" : "OlderLayout";
                         });

using StyleManagerDrawing = aligntest::AlignmentDrawing;

// Without the corridor nodes (nothing makes them) the corridor kinds have
// none, and nothing is reported.
TEST_F(StyleManagerDrawing, CorridorKindsWithoutTheirNodesAreNull) {
    aligntest::buildStyleBranch(db(), true);
    // Root, standard style and expression storage are asked for each corridor kind, because the
    // latter two must also cope with a missing root node.
    for (auto kind : {TqAg::kStyleCorridorRoot, TqAg::kStyleCorridorStyleSet,
                      TqAg::kStyleCorridorPolyline, TqAg::kStyleCorridorSurface}) {
        EXPECT_TRUE(TqAgStyleManager::styleRoot(kind, db()).isNull()) << kind;
        EXPECT_TRUE(TqAgStyleManager::styleStandard(kind, db()).isNull()) << kind;
        EXPECT_TRUE(TqAgStyleManager::styleExpressionStorage(kind, db()).isNull()) << kind;
    }
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(StyleManagerDrawing, CorridorNodesAreFoundWhenSomeoneMadeThem) {
    // Builds the current layout and adds the corridor node with one child under it. The ids are
    // kept outside the blocks so that the nodes are closed before the manager looks them up.
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    ZcDbObjectId corridor, polyline;
    {
        ZcDbObjectPointer<TqDbTreeNode> root(branch.moduleRoot, ZcDb::kForWrite);
        corridor = root->create(L"Corridor", L"Коридор", 0, false);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(corridor, ZcDb::kForWrite);
        polyline = node->create(L"Corridor_Polyline", L"Струна", 0, true);
    }
    EXPECT_EQ(TqAgStyleManager::corridorRoot(db()), corridor);
    EXPECT_EQ(TqAgStyleManager::styleRoot(TqAg::kStyleCorridorPolyline, db()), polyline);
    EXPECT_EQ(TqAgStyleManager::styleType(corridor), TqAg::kStyleCorridorRoot);
    EXPECT_EQ(TqAgStyleManager::styleType(polyline), TqAg::kStyleCorridorPolyline);
    // Finding the corridor node does not imply its children: the surface node was not created, so
    // that kind stays null.
    EXPECT_TRUE(TqAgStyleManager::styleRoot(TqAg::kStyleCorridorSurface, db()).isNull());
}

// Without the branch a node that must open is reported as fatal; the
// answer is null.
TEST_F(StyleManagerDrawing, MissingBranchIsReportedAndAnswersNull) {
    // The fixture alone builds no style branch, so the first lookup already fails. Here the
    // missing node is a required one and is logged, unlike the corridor and settings nodes.
    EXPECT_TRUE(TqAgStyleManager::root(db()).isNull());
    EXPECT_TRUE(TqAgStyleManager::styleStandard(TqAg::kStyleAlignment, db()).isNull());
    ASSERT_FALSE(zrx::abortLog().empty());
    // `rfind` with position 0 tests whether the message starts with this prefix. What follows the
    // `@` is not compared, so the check does not depend on it.
    EXPECT_EQ(zrx::abortLog().back().rfind(L"!tqalignmentobjects/tqagstylemanager@", 0), 0u);
}

// The default style of a kind is the settings' choice; without settings,
// or with settings that do not open, there is none and the host goes on.
TEST_F(StyleManagerDrawing, DefaultStylesComeFromTheSettings) {
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    // Asked before the settings exist: the branch already has a standard style, but it is not used
    // as a fallback for the default.
    EXPECT_TRUE(TqAgStyleManager::styleDefault(TqAg::kStyleAlignment, db()).isNull());
    auto* settings = new TqDbSettingsAlignment(db());
    // Called with the branch already built, as the defaults expected below are the branch's own
    // standard styles.
    settings->createDefault(db());
    // The manager finds the settings by this key under the alignment node, so the object has to be
    // entered there and not merely added to the drawing.
    const ZcDbObjectId settingsId = aligntest::addOwnedByNode(
        db(), branch.alignment, TqAgStyleManager::kNodeKey_Alignment_Settings, settings);
    EXPECT_EQ(TqAgStyleManager::settings(db()), settingsId);
    EXPECT_EQ(TqAgStyleManager::styleDefault(TqAg::kStyleAlignment, db()), branch.standardStyle);
    EXPECT_EQ(TqAgStyleManager::styleDefault(TqAg::kStyleLabelSet, db()), branch.standardLabelSet);
    // The drawing has no corridor nodes, so the settings have no style set to name.
    EXPECT_TRUE(TqAgStyleManager::styleDefault(TqAg::kStyleCorridorStyleSet, db()).isNull());
    {
        // Something else under the settings key.
        ZcDbObjectPointer<TqDbTreeNode> node(branch.alignment, ZcDb::kForWrite);
        // The entry is removed before a plain tree node is created under the same key. The lookup
        // by key then succeeds, but the object is not of the settings class, and the default has
        // to come back null with nothing logged.
        node->remove(TqAgStyleManager::kNodeKey_Alignment_Settings);
        node->create(TqAgStyleManager::kNodeKey_Alignment_Settings, L"x", 0, false);
    }
    EXPECT_TRUE(TqAgStyleManager::styleDefault(TqAg::kStyleAlignment, db()).isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST(StyleManagerTexts, TypeTextsAndHelpTopics) {
    // Kinds are given as numbers and not by enum name, so a shift in the enum's values shows up as
    // a wrong text. Numbers without a kind, such as 0, 30, 50 and 99, give the unknown text and an
    // empty topic. Topics need not be unique: 31 and 35 share one although their texts differ.
    const struct {
        int kind;
        const wchar_t* text;
        const wchar_t* topic;
    } rows[] = {
        {20, L"Стиль трассы", L"trass_style.htm"},
        {30, L"Неизвестный стиль", L""},
        {31, L"Набор подписей трассы", L"trass_podp1.htm"},
        {34, L"Стиль подписей трассы - Вершина угла", L"ugol_tr.htm"},
        {35, L"Стиль подписей трассы - Резаный пикет", L"trass_podp1.htm"},
        {38, L"Стиль подписей трассы - Пикет - Смещение", L"trass_podp2.htm"},
        {43, L"Стиль подписей трассы - Излом", L"segm_tr.htm"},
        {50, L"Неизвестный стиль", L""},
        {54, L"Стиль ведомостей трассы - Объекты вдоль трассы", L"tabl_align_along.htm"},
        {60, L"Стиль отображения нарушений трассы", L"trass_error.htm"},
        {72, L"Стиль объекта коридора - Струна", L"style_corridor.htm"},
        {0, L"Неизвестный стиль", L""},
        {99, L"Неизвестный стиль", L""},
    };
    for (const auto& row : rows) {
        const auto kind = static_cast<TqAg::StyleType>(row.kind);
        EXPECT_EQ(TqAgStyleManager::styleTypeString(kind), CString(row.text)) << row.kind;
        EXPECT_EQ(TqAgStyleManager::styleHelpTheme(kind), CString(row.topic)) << row.kind;
    }
    // Pins the style version, so that changing it takes a deliberate edit here too.
    EXPECT_EQ(TqAgStyleManager::kCurrentStyleVersion, 3);
}

}  // namespace
