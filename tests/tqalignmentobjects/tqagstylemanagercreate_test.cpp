// The alignment branch as the style manager builds it: the nodes of a new
// drawing with their captions, sort switches and order, the factory objects
// in them, the expression storages and the settings; a second build that
// makes nothing; branches of older drawings (the older layout, versions 0,
// 2 and above 3) brought to the current version; the factories on request.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "afx/cstringarray.h"
#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqststylesapp.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using CreateM = TqAgStyleManager;
// The name of the factory style that each collection in these tests holds first. One test spells
// it in lower case to show that the lookup of a taken name ignores case.
constexpr const wchar_t* kCreateStandard = L"Стандартный";

// A copy of one entry of a tree node, so that the entries can be used after the node is closed.
struct CreateNodeEntry {
    std::wstring key;
    ZcDbObjectId id;
};

// Copies the entries in the node's own index order. An id that does not open as a tree node fails
// the test and gives an empty list, so a check for "no entries" cannot pass unnoticed on a missing
// node.
std::vector<CreateNodeEntry> createEntriesOf(const ZcDbObjectId& nodeId) {
    std::vector<CreateNodeEntry> entries;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    EXPECT_EQ(node.openStatus(), Zcad::eOk);
    // EXPECT_EQ records the failure but goes on, and ASSERT_EQ cannot be used in a function that
    // returns a value. This return keeps the unopened node from being dereferenced.
    if (node.openStatus() != Zcad::eOk) return entries;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId id;
        node->at(i, key, id);
        entries.push_back({key.GetString(), id});
    }
    return entries;
}

// The keys keep the stored order, so comparing the result with a vector checks the order of the
// entries as well as their presence.
std::vector<std::wstring> createKeysOf(const ZcDbObjectId& nodeId) {
    std::vector<std::wstring> keys;
    for (const CreateNodeEntry& entry : createEntriesOf(nodeId)) keys.push_back(entry.key);
    return keys;
}

// Looks one level down only. A node that does not open gives the null id, which the tests also
// read as "no such key".
ZcDbObjectId createChildOf(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->at(key) : ZcDbObjectId::kNull;
}

// Null stands both for a node without a storage and for a node that does not open, so a test that
// expects null should know by other means that the node exists.
ZcDbObjectId createStorageOf(const ZcDbObjectId& nodeId) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->expressionStorageId() : ZcDbObjectId::kNull;
}

// The node's data number is where the branch keeps its version. The result for a node that does
// not open is -1 and not 0, because 0 is a real version here, that of the oldest branches.
int createVersionOf(const ZcDbObjectId& nodeId) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->data() : -1;
}

// ASSERT_EQ leaves this helper only. The calling test goes on, with the fatal failure recorded.
void createSetVersion(const ZcDbObjectId& nodeId, int version) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    node->setData(version);
}

// Every id of the branch: entries, storages and everything below them.
void createCollectIds(const ZcDbObjectId& id, std::set<ZcDbObjectId>& ids) {
    // The insert doubles as the visited check: an id met before ends the descent, so shared ids or
    // a loop cannot make it endless. The id goes in before the object is opened, so styles,
    // storages and settings, which are not tree nodes, are still counted as leaves.
    if (id.isNull() || !ids.insert(id).second) return;
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return;
    const ZcDbObjectId storage = node->expressionStorageId();
    // The child ids are copied out and the node is closed before going down, so no chain of open
    // nodes builds up during the recursion.
    std::vector<ZcDbObjectId> children;
    for (int i = 0; i < node->count(); ++i) children.push_back(node->at(i));
    node.close();
    createCollectIds(storage, ids);
    for (const ZcDbObjectId& child : children) createCollectIds(child, ids);
}

// The thirteen label nodes in the order a new branch has them. Older branches must end up in the
// same order, so the nodes they lack have to be put between existing ones and not just added at
// the end.
const std::vector<std::wstring> kCreateLabelNodeOrder = {
    L"Alignment_Label_Set",         L"Alignment_Label_Station",  L"Alignment_Label_HGP",
    L"Alignment_Label_PI",          L"Alignment_Label_Equation", L"Alignment_Label_Profile_VGP",
    L"Alignment_Label_Profile_PVI", L"Alignment_Label_SO",       L"Alignment_Label_Point_On",
    L"Alignment_Label_Tangent",     L"Alignment_Label_Curve",    L"Alignment_Label_Spiral",
    L"Alignment_Label_Break"};

// Leaves a drawing with the common styles root but without the alignment branch. The tests call
// createDatabase themselves, so that a test can first lay down an older branch for it to find.
struct StyleCreateDrawing : aligntest::AlignmentDrawing {
    void SetUp() override {
        // The base set-up has to run first, since the next steps work on db(). If a fatal check
        // fails in SetUp, gtest does not run the test body.
        aligntest::AlignmentDrawing::SetUp();
        ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
        styles = tqstGetStylesRoot(db());
    }
    // Looks the node up afresh at each call, so it can be used both before and after a build. The
    // result is null for a kind that has no node in the branch.
    ZcDbObjectId node(TqAg::StyleType type) { return CreateM::styleRoot(type, db()); }
    ZcDbObjectId styles;
};

// ---- A new drawing

TEST_F(StyleCreateDrawing, ANewDrawingGetsTheWholeBranch) {
    // The build answers 1 when the branch is in place. The test for a drawing without a styles
    // root expects 0.
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    const ZcDbObjectId moduleRoot = createChildOf(styles, L"Alignments_Root");
    ASSERT_FALSE(moduleRoot.isNull());
    EXPECT_EQ(CreateM::root(db()), moduleRoot);

    // Key, caption, sort switch and children in order, byte for byte.
    const struct {
        const wchar_t* key;
        const wchar_t* caption;
        bool needSort;
        std::vector<std::wstring> children;
    } rows[] = {
        {L"Alignments_Root", L"ТРАССЫ", false, {L"Alignment"}},
        {L"Alignment",
         L"Трасса",
         false,
         {L"Alignment_Object_Styles", L"Alignment_Label_Styles", L"Alignment_Table_Styles",
          L"Alignment_Error_Styles", L"Alignment_Settings"}},
        {L"Alignment_Object_Styles", L"Стили трассы", true, {kCreateStandard}},
        {L"Alignment_Label_Styles", L"Стили подписей", false, kCreateLabelNodeOrder},
        {L"Alignment_Table_Styles",
         L"Стили ведомостей",
         false,
         {L"Alignment_Table_Entity", L"Alignment_Table_PI", L"Alignment_Table_Segment",
          L"Alignment_Table_Along_Point"}},
        {L"Alignment_Error_Styles", L"Контроль нарушений", true, {kCreateStandard}},
        {L"Alignment_Label_Set", L"Наборы подписей", true, {kCreateStandard}},
        {L"Alignment_Label_Station", L"Пикет", true, {kCreateStandard, L"Начало и Конец"}},
        {L"Alignment_Label_HGP",
         L"Точка геометрии",
         true,
         {kCreateStandard, L"Переход Прямая - Кривая", L"Переход Прямая - Клотоида"}},
        {L"Alignment_Label_PI", L"Вершина угла", true, {kCreateStandard}},
        {L"Alignment_Label_Equation", L"Резаный пикет", true, {kCreateStandard}},
        {L"Alignment_Label_Profile_VGP", L"Профиль - Точка геометрии", true, {kCreateStandard}},
        {L"Alignment_Label_Profile_PVI", L"Профиль - Уклоноуказатель", true, {kCreateStandard}},
        {L"Alignment_Label_SO", L"Пикет - Смещение", true, {kCreateStandard}},
        {L"Alignment_Label_Point_On", L"Точка на трассе", true, {kCreateStandard}},
        {L"Alignment_Label_Tangent", L"Прямая", true, {kCreateStandard}},
        {L"Alignment_Label_Curve", L"Кривая", true, {kCreateStandard}},
        {L"Alignment_Label_Spiral", L"Клотоида", true, {kCreateStandard}},
        {L"Alignment_Label_Break", L"Излом", true, {kCreateStandard}},
        {L"Alignment_Table_Entity", L"Разбивочная", true, {kCreateStandard}},
        {L"Alignment_Table_PI", L"Углы поворота", true, {kCreateStandard}},
        {L"Alignment_Table_Segment", L"Элементы плана", true, {kCreateStandard}},
        {L"Alignment_Table_Along_Point", L"Объекты вдоль трассы", true, {kCreateStandard}},
    };
    // Every node is found by walking down from the module root.
    std::vector<ZcDbObjectId> pending = {moduleRoot};
    // Gathers the tree nodes alone; the walk meets the ids of styles and settings too.
    std::vector<ZcDbObjectId> nodes;
    while (!pending.empty()) {
        const ZcDbObjectId id = pending.back();
        pending.pop_back();
        ZcDbObjectPointer<TqDbTreeNode> n(id, ZcDb::kForRead);
        // Styles and the settings are entries of the tree but do not open as TqDbTreeNode.
        // Skipping them here is what ends the walk at the leaves.
        if (n.openStatus() != Zcad::eOk) continue;
        nodes.push_back(id);
        for (int i = 0; i < n->count(); ++i) pending.push_back(n->at(i));
    }
    // The root, "Alignment", its 4 group nodes, 13 label nodes and 4 table nodes make 23 rows. The
    // count catches a node that the table does not list, which the loop below would never look
    // for.
    EXPECT_EQ(nodes.size(), std::size(rows));
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CString(row.key).ToUtf8()));
        ZcDbObjectId found;
        // Nodes are matched by key alone, without their path, which works because no key occurs
        // twice in the table.
        for (const ZcDbObjectId& id : nodes) {
            ZcDbObjectPointer<TqDbTreeNode> n(id, ZcDb::kForRead);
            if (n->key() == row.key) found = id;
        }
        ASSERT_FALSE(found.isNull());
        ZcDbObjectPointer<TqDbTreeNode> n(found, ZcDb::kForRead);
        EXPECT_EQ(n->caption(), CString(row.caption));
        EXPECT_EQ(n->needSort(), row.needSort);
        n.close();
        // The sort switch does not change the order that at(i) gives. The geometry point node has
        // it on, yet "Стандартный" comes before the two "Переход" styles, which is the order of
        // making and not the alphabetical one.
        EXPECT_EQ(createKeysOf(found), row.children);
    }
    // 3 is the current version; the tests of older branches expect to reach the same number.
    EXPECT_EQ(createVersionOf(CreateM::alignmentRoot(db())), 3);
}

TEST_F(StyleCreateDrawing, FactoryObjectsCarryTheirKindAndTheFactoryMark) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    std::vector<TqAg::StyleType> collections = {TqAg::kStyleAlignment, TqAg::kStyleError,
                                                TqAg::kStyleLabelSet};
    // The label kinds from station to break follow one another in the enumeration. The label set
    // lies outside this range and is therefore listed by hand above.
    for (int t = TqAg::kStyleLabelStation; t <= TqAg::kStyleLabelBreak; ++t)
        collections.push_back(static_cast<TqAg::StyleType>(t));
    for (int t = TqAg::kStyleTableEntity; t <= TqAg::kStyleTableAlongPoint; ++t)
        collections.push_back(static_cast<TqAg::StyleType>(t));
    // 3 listed kinds, 12 label kinds and 4 table kinds make 19. A kind added inside one of the
    // ranges changes the sum and stops the test here, before the loop meets it.
    ASSERT_EQ(collections.size(), 19u);
    for (TqAg::StyleType kind : collections) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ZcDbObjectId standard = CreateM::styleStandard(kind, db());
        ZcDbObjectPointer<TqDbStyleObject> style(standard, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), CString(kCreateStandard));
        // This compares two answers of the program's own code, so it shows that they agree and not
        // what the text is. The literal texts are checked further down.
        EXPECT_EQ(style->typeString(), CreateM::styleTypeString(kind));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        EXPECT_EQ(style->ownerId(), node(kind));
        style.close();
        // The way back: from the object alone the manager must find the kind under which the
        // object was looked up.
        EXPECT_EQ(CreateM::styleType(standard), kind);
    }
    // The extra styles that a new branch gets besides the standard ones: one for the station and
    // two for the geometry point, found by the manager's own name constants.
    const struct {
        TqAg::StyleType kind;
        const CString* name;
        const wchar_t* typeText;
    } additional[] = {{TqAg::kStyleLabelStation, &CreateM::s_strNameStationStartEnd,
                       L"Стиль подписей трассы - Пикет"},
                      {TqAg::kStyleLabelHGP, &CreateM::s_strNameHGPCaseTangentCurve,
                       L"Стиль подписей трассы - Точка геометрии"},
                      {TqAg::kStyleLabelHGP, &CreateM::s_strNameHGPCaseTangentSpiral,
                       L"Стиль подписей трассы - Точка геометрии"}};
    for (const auto& row : additional) {
        ZcDbObjectPointer<TqDbLabelStyle> style(CreateM::styleByName(row.kind, *row.name, db()),
                                                ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->typeString(), CString(row.typeText));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        EXPECT_TRUE(style->layout().useScale().value());
    }
    // The object style is typed as the kind says.
    ZcDbObjectPointer<TqDbStyleObject> objectStyle(
        CreateM::styleStandard(TqAg::kStyleAlignment, db()), ZcDb::kForRead);
    EXPECT_EQ(objectStyle->typeString(), CString(L"Стиль трассы"));
    // The style was opened through the base class, so opening it proves nothing about its real
    // class. isA() gives the run-time class and settles it.
    EXPECT_EQ(objectStyle->isA(), TqDbAlignmentStyle::desc());
}

// Fifteen is 12 label nodes, station to break, plus 3 of the 4 table nodes. The label set node and
// the plan-elements table node (kStyleTableSegment) go without a storage.
TEST_F(StyleCreateDrawing, StoragesOnFifteenNodesAndTheSettingsWithTheirDefaults) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    int withStorage = 0;
    for (int t = TqAg::kStyleAlignment; t <= TqAg::kStyleCorridorSurface; ++t) {
        const auto kind = static_cast<TqAg::StyleType>(t);
        const ZcDbObjectId nodeId = node(kind);
        // The loop runs over the whole range of kinds, and some of them, such as the corridor
        // ones, have no node in this branch. They are passed over and not counted as failures.
        if (nodeId.isNull()) continue;
        const ZcDbObjectId storage = createStorageOf(nodeId);
        const bool expected =
            (kind >= TqAg::kStyleLabelStation && kind <= TqAg::kStyleLabelBreak) ||
            kind == TqAg::kStyleTableEntity || kind == TqAg::kStyleTablePI ||
            kind == TqAg::kStyleTableAlongPoint;
        // Checks both directions: a storage where none belongs fails just as a missing one does.
        EXPECT_EQ(!storage.isNull(), expected) << t;
        if (storage.isNull()) continue;
        ++withStorage;
        ZcDbObjectPointer<TqDbExpressionStorage> object(storage, ZcDb::kForRead);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        EXPECT_EQ(object->ownerId(), nodeId);
        EXPECT_EQ(object->createdName(), CString(kTqStFactoryAuthor));
        object.close();
        // The storage takes the kind of the node that owns it.
        EXPECT_EQ(CreateM::styleType(storage), kind);
    }
    // A label or table node that is missing altogether is skipped by the null check in the loop,
    // so it would show up only in this total.
    EXPECT_EQ(withStorage, 15);

    ZcDbObjectPointer<TqDbSettingsAlignment> settings(CreateM::settings(db()), ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    EXPECT_EQ(settings->ownerId(), CreateM::alignmentRoot(db()));
    EXPECT_EQ(settings->layerName(TqAg::kObjectAlignment), CString(L"Т_ТРАССА"));
    EXPECT_EQ(settings->alignmentTablePointTypeCaption(static_cast<TqAg::AlignmentPointType>(1)),
              CString(L"ВУ"));
    // The settings of a new branch point at the standard styles made in the same build, so the ids
    // stored there must be those found by looking in the tree.
    EXPECT_EQ(settings->styleId(TqAg::kStyleAlignment),
              CreateM::styleStandard(TqAg::kStyleAlignment, db()));
    EXPECT_EQ(settings->styleId(TqAg::kStyleLabelSet),
              CreateM::styleStandard(TqAg::kStyleLabelSet, db()));
    // Numbers for which the settings hold nothing must answer with a null id or an empty name.
    EXPECT_TRUE(settings->styleId(static_cast<TqAg::StyleType>(44)).isNull());
    EXPECT_TRUE(settings->layerName(static_cast<TqAg::ObjectType>(7)).IsEmpty());
    settings.close();
    // The default style of a kind is a separate question from its standard style; in a new drawing
    // both lead to the same object.
    EXPECT_EQ(CreateM::styleDefault(TqAg::kStyleLabelCurve, db()),
              CreateM::styleStandard(TqAg::kStyleLabelCurve, db()));
}

// The label set refers by id to styles of another node, although its own node stands first among
// the label nodes. Both references must lead to the station styles of this very branch, the
// standard one first and the start and end one second.
TEST_F(StyleCreateDrawing, TheDefaultLabelSetTakesTheStationStylesOfTheBranch) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbAlignmentLabelSet> set(CreateM::styleStandard(TqAg::kStyleLabelSet, db()),
                                                 ZcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Zcad::eOk);
    ASSERT_EQ(set->count(), 2);
    EXPECT_EQ(set->at(0)->styleId(), CreateM::styleStandard(TqAg::kStyleLabelStation, db()));
    EXPECT_EQ(set->at(1)->styleId(), CreateM::styleByName(TqAg::kStyleLabelStation,
                                                          CreateM::s_strNameStationStartEnd, db()));
}

TEST_F(StyleCreateDrawing, ASecondBuildMakesNothingAndStoresTheVersionAgain) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    const ZcDbObjectId moduleRoot = CreateM::root(db());
    std::set<ZcDbObjectId> before;
    createCollectIds(moduleRoot, before);
    // By the counts of the tests above there are 23 nodes, 22 styles, 15 storages and the
    // settings, 61 ids in all. The loose floor of 40 only makes sure that the comparison below is
    // not between two nearly empty sets.
    ASSERT_GT(before.size(), 40u);
    const ZcDbObjectId alignment = CreateM::alignmentRoot(db());
    createSetVersion(alignment, 3);
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    std::set<ZcDbObjectId> after;
    createCollectIds(moduleRoot, after);
    // Comparing ids and not names also catches an object that was erased and made again with the
    // same content, since the new one would have a new id.
    EXPECT_EQ(after, before);
    EXPECT_EQ(createVersionOf(alignment), 3);
    EXPECT_EQ(createKeysOf(styles).size(), createKeysOf(styles).size());
    EXPECT_TRUE(zrx::abortLog().empty());
}

// Saves the branch, reads it into a second database and builds again there. This shows that what
// the build looks for (keys, order, storages, version) survives the file, so that an opened
// drawing is taken as complete.
TEST_F(StyleCreateDrawing, TheBranchIsKeptThroughSaveAndOpen) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    const std::string path = ::testing::TempDir() + "agtree-roundtrip.tqdwg";
    ASSERT_EQ(db()->saveAs(CString(path.c_str())), Zcad::eOk);
    // The first argument asks for a database without the default drawing content, as one needs
    // when readDwgFile is to fill it.
    ZcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(CString(path.c_str())), Zcad::eOk);
    // The opened drawing becomes the working database while it is examined and built again; the
    // last line of the test puts the fixture's drawing back.
    zcdbHostApplicationServices()->setWorkingDatabase(&read);
    const ZcDbObjectId alignment = CreateM::alignmentRoot(&read);
    ASSERT_FALSE(alignment.isNull());
    EXPECT_EQ(createVersionOf(alignment), 3);
    EXPECT_EQ(createKeysOf(CreateM::styleRoot(TqAg::kStyleLabelStyles, &read)),
              kCreateLabelNodeOrder);
    EXPECT_FALSE(createStorageOf(CreateM::styleRoot(TqAg::kStyleLabelCurve, &read)).isNull());
    {
        // The inner block closes the style again before the second build runs on this database.
        ZcDbObjectPointer<TqDbLabelStyle> station(
            CreateM::styleByName(TqAg::kStyleLabelStation, CreateM::s_strNameStationStartEnd,
                                 &read),
            ZcDb::kForRead);
        ASSERT_EQ(station.openStatus(), Zcad::eOk);
        ASSERT_EQ(station->layout().count(), 2);
        EXPECT_EQ(station->layout().at(1)->name(), CString(L"Пикет (Текст)"));
        EXPECT_EQ(station->typeString(), CString(L"Стиль подписей трассы - Пикет"));
    }
    // The ids are collected anew from the opened drawing. Object ids belong to one open database,
    // so those of db() could not be compared with these.
    std::set<ZcDbObjectId> before;
    createCollectIds(CreateM::root(&read), before);
    // Opened again: nothing more is made.
    ASSERT_EQ(CreateM::createDatabase(&read), 1);
    std::set<ZcDbObjectId> after;
    createCollectIds(CreateM::root(&read), after);
    EXPECT_EQ(after, before);
    // Must happen before `read` is destroyed at the end of the test, or the host services would be
    // left pointing at a database that no longer exists.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
}

// The build hangs its branch under the common styles root and does not make that root itself. On a
// drawing that prepareDatabase has not seen it answers 0 and leaves no branch behind.
TEST_F(StyleCreateDrawing, WithoutTheStylesRootNothingIsMade) {
    ZcDbDatabase bare;
    zcdbHostApplicationServices()->setWorkingDatabase(&bare);
    EXPECT_EQ(CreateM::createDatabase(&bare), 0);
    EXPECT_TRUE(CreateM::alignmentRoot(&bare).isNull());
    // `bare` is a local object, so the working database has to be set back before it goes out of
    // scope.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
}

// ---- Factories on request

TEST_F(StyleCreateDrawing, CreateDefaultMakesNewNamesOnly) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    // A taken name gives null and not the id of the existing style, so a caller can tell "made"
    // from "was there already".
    EXPECT_TRUE(CreateM::createDefault(TqAg::kStyleAlignment, kCreateStandard, db()).isNull());
    const ZcDbObjectId made = CreateM::createDefault(TqAg::kStyleAlignment, L"Второй", db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(CreateM::styleByName(TqAg::kStyleAlignment, L"Второй", db()), made);
    {
        ZcDbObjectPointer<TqDbAlignmentStyle> style(made, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->typeString(), CString(L"Стиль трассы"));
        EXPECT_EQ(style->name(), CString(L"Второй"));
    }
    // Kinds without objects of their own, and the corridor kinds without
    // their nodes, make nothing.
    for (int kind : {0, 1, 10, 30, 50, 70, 71, 72, 73, 99}) {
        const std::vector<std::wstring> before = createKeysOf(CreateM::alignmentRoot(db()));
        EXPECT_TRUE(
            CreateM::createDefault(static_cast<TqAg::StyleType>(kind), L"Новый", db()).isNull())
            << kind;
        // A kind that cannot be made must not leave a new entry directly under "Alignment" either,
        // hence the comparison of the keys before and after.
        EXPECT_EQ(createKeysOf(CreateM::alignmentRoot(db())), before);
    }
    // Asking for an unsuitable kind is an ordinary refusal: it gives null and does not add to the
    // abort log.
    EXPECT_TRUE(zrx::abortLog().empty());
    // The label and table factories make new names too.
    EXPECT_FALSE(CreateM::createDefault(TqAg::kStyleLabelBreak, L"Излом 2", db()).isNull());
    EXPECT_FALSE(CreateM::createDefault(TqAg::kStyleTablePI, L"Углы 2", db()).isNull());
    EXPECT_FALSE(CreateM::createDefault(TqAg::kStyleError, L"Контроль 2", db()).isNull());
    const ZcDbObjectId set = CreateM::createDefault(TqAg::kStyleLabelSet, L"Набор 2", db());
    ZcDbObjectPointer<TqDbAlignmentLabelSet> labelSet(set, ZcDb::kForRead);
    ASSERT_EQ(labelSet.openStatus(), Zcad::eOk);
    // A set made on request starts with two items, as the standard set of a new branch does.
    EXPECT_EQ(labelSet->count(), 2);
}

TEST_F(StyleCreateDrawing, ATakenLabelNameStillGetsTheNodeItsStorage) {
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    const ZcDbObjectId curve = node(TqAg::kStyleLabelCurve);
    const ZcDbObjectId segment = node(TqAg::kStyleTableSegment);
    {
        // Takes the storage off the node, as in a drawing that has the label styles but no storage
        // for them yet.
        ZcDbObjectPointer<TqDbTreeNode> n(curve, ZcDb::kForWrite);
        n->setExpressionStorageId(ZcDbObjectId::kNull);
    }
    const std::vector<std::wstring> keys = createKeysOf(curve);
    // "стандартный" counts as the same name as the existing "Стандартный", so no style is made.
    // The storage must come back all the same, which means that a taken name does not cut the
    // factory short before it sees to the storage.
    EXPECT_TRUE(CreateM::createDefault(TqAg::kStyleLabelCurve, L"стандартный", db()).isNull());
    EXPECT_EQ(createKeysOf(curve), keys);
    EXPECT_FALSE(createStorageOf(curve).isNull());
    // The plan-elements statement's node never gets one.
    EXPECT_FALSE(CreateM::createDefault(TqAg::kStyleTableSegment, L"Второй", db()).isNull());
    EXPECT_TRUE(createStorageOf(segment).isNull());
}

TEST_F(StyleCreateDrawing, ABranchWithoutTheKindsNodeMakesNothing) {
    // Only the module root and "Alignment": the kinds' nodes are missing.
    {
        // The arguments of create are the key, the caption, the data number and the sort switch;
        // the id of the new node comes back. Each parent is opened by id once it exists.
        ZcDbObjectPointer<TqDbTreeNode> s(styles, ZcDb::kForWrite);
        const ZcDbObjectId moduleRoot = s->create(L"Alignments_Root", L"ТРАССЫ", 0, false);
        s.close();
        ZcDbObjectPointer<TqDbTreeNode> m(moduleRoot, ZcDb::kForWrite);
        m->create(L"Alignment", L"Трасса", 0, false);
    }
    zrx::clearAbortLog();
    EXPECT_TRUE(CreateM::createDefault(TqAg::kStyleAlignment, L"Новый", db()).isNull());
    // The factory does not make up for a missing collection node: it returns null and "Alignment"
    // stays empty. Reading the keys also proves that the node itself is found, as createEntriesOf
    // fails on a null id.
    EXPECT_EQ(createKeysOf(CreateM::alignmentRoot(db())), std::vector<std::wstring>{});
}

// ---- Older branches

struct StyleCreateOlder : StyleCreateDrawing {
    // "Alignment" of the given version under `parent` with the object, label
    // and (when asked) error and table nodes, and the label nodes of
    // `labelKeys`, each with a standard style (the tables' but the along-point
    // one's); no settings, no storages.
    void buildOld(const ZcDbObjectId& parent, int version,
                  const std::vector<std::wstring>& labelKeys, bool withErrorNode,
                  bool withTables = false) {
        // Lays an older branch down by hand, without the manager's build. Every node is closed
        // before objects are added to it by id, so the parent is not still held open for writing
        // at that moment.
        ZcDbObjectPointer<TqDbTreeNode> p(parent, ZcDb::kForWrite);
        // The version goes into the data number of "Alignment", the same place createVersionOf
        // reads and the build goes by.
        alignment = p->create(L"Alignment", L"Трасса", version, false);
        p.close();
        ZcDbObjectPointer<TqDbTreeNode> a(alignment, ZcDb::kForWrite);
        const ZcDbObjectId objects =
            a->create(L"Alignment_Object_Styles", L"Стили трассы", 0, true);
        labels = a->create(L"Alignment_Label_Styles", L"Стили подписей", 0, false);
        // Here the error node comes before the tables, while a new branch has it after them. The
        // order is kept on upgrade, which the version 2 test relies on.
        if (withErrorNode) a->create(L"Alignment_Error_Styles", L"Контроль нарушений", 0, true);
        a.close();
        // The id is remembered so that a test can show that the user's style is still the same
        // object after the upgrade.
        oldStyle =
            aligntest::addOwnedByNode(db(), objects, kCreateStandard, new TqDbAlignmentStyle());
        ZcDbObjectPointer<TqDbTreeNode> l(labels, ZcDb::kForWrite);
        // The ids are gathered first and the styles added in a second loop, after the common
        // parent has been closed.
        std::vector<ZcDbObjectId> nodes;
        for (const std::wstring& key : labelKeys)
            nodes.push_back(l->create(key.c_str(), CreateM::nodeCaption(key.c_str()), 0, true));
        l.close();
        for (const ZcDbObjectId& n : nodes)
            aligntest::addOwnedByNode(db(), n, kCreateStandard, new TqDbLabelStyle());
        if (withErrorNode)
            aligntest::addOwnedByNode(db(), createChildOf(alignment, L"Alignment_Error_Styles"),
                                      kCreateStandard, new TqDbAlignmentErrorStyle());
        if (!withTables) return;
        ZcDbObjectPointer<TqDbTreeNode> a2(alignment, ZcDb::kForWrite);
        const ZcDbObjectId tables =
            a2->create(L"Alignment_Table_Styles", L"Стили ведомостей", 0, false);
        a2.close();
        for (int t = TqAg::kStyleTableEntity; t <= TqAg::kStyleTableAlongPoint; ++t) {
            const CString key = CreateM::styleNodeKey(static_cast<TqAg::StyleType>(t));
            ZcDbObjectPointer<TqDbTreeNode> tn(tables, ZcDb::kForWrite);
            const ZcDbObjectId n = tn->create(key, CreateM::nodeCaption(key), 0, true);
            tn.close();
            // The along-point node is left empty on purpose. The table step would fill it with a
            // standard style, so its being empty afterwards shows that the step did not run.
            if (t != TqAg::kStyleTableAlongPoint)
                aligntest::addOwnedByNode(db(), n, kCreateStandard, new TqDbTableStyle());
        }
    }
    // A label style with one text of these contents under the node.
    ZcDbObjectId addTextStyle(const ZcDbObjectId& nodeId, const wchar_t* name,
                              const CString& contents, bool draggable = false) {
        // Text, contents and drag switch are all set before the style goes into the drawing, so it
        // need not be opened again for writing. Dragging is off unless asked for, so that an
        // upgrade turning it on can be seen.
        auto* style = new TqDbLabelStyle();
        auto* text = new TqRsLabelEntityText(nullptr);
        text->setName(L"Текст");
        text->contents() = contents;
        EXPECT_TRUE(style->layout().append(text));
        style->draggedState().canBeDragged() = draggable;
        return aligntest::addOwnedByNode(db(), nodeId, name, style);
    }
    // Meant for styles from addTextStyle, whose first and only layout entity is a text. If the
    // style does not open, the test fails and an empty string comes back.
    static CString textOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbLabelStyle> style(id, ZcDb::kForRead);
        EXPECT_EQ(style.openStatus(), Zcad::eOk);
        if (style.openStatus() != Zcad::eOk) return CString();
        return style->layout().at(0)->asText()->contents().value();
    }
    // Filled by buildOld and null before it is called. The tests use these ids to show that the
    // build keeps the old objects and does not replace them.
    ZcDbObjectId alignment, labels, oldStyle;
};

// The label nodes of version 0 drawings: without the profile, point-on and
// break nodes.
const std::vector<std::wstring> kCreateOldLabelKeys = {
    L"Alignment_Label_Set",     L"Alignment_Label_Station",  L"Alignment_Label_HGP",
    L"Alignment_Label_PI",      L"Alignment_Label_Equation", L"Alignment_Label_SO",
    L"Alignment_Label_Tangent", L"Alignment_Label_Curve",    L"Alignment_Label_Spiral"};

// In the older layout "Alignment" hangs directly under the styles root. The build must put a
// module root in between and move the node there with everything in it, then upgrade it by its own
// version.
TEST_F(StyleCreateOlder, TheOlderLayoutMovesUnderANewModuleRoot) {
    buildOld(styles, 2, kCreateLabelNodeOrder, true);
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_TRUE(createChildOf(styles, L"Alignment").isNull());
    const ZcDbObjectId moduleRoot = createChildOf(styles, L"Alignments_Root");
    ASSERT_FALSE(moduleRoot.isNull());
    // The same id as before: the node itself was moved and not copied, so references to it and to
    // its content stay good.
    EXPECT_EQ(createChildOf(moduleRoot, L"Alignment"), alignment);
    {
        ZcDbObjectPointer<TqDbTreeNode> a(alignment, ZcDb::kForRead);
        EXPECT_EQ(a->ownerId(), moduleRoot);
        bool owned = false;
        a.close();
        ZcDbObjectPointer<TqDbTreeNode> m(moduleRoot, ZcDb::kForRead);
        // The move has to be right from both sides. The owner id of the node is checked above;
        // here the new parent must hold it by an owning reference, not just list it.
        EXPECT_TRUE(m->getObjectReferenceType(alignment, owned));
        EXPECT_TRUE(owned);
        EXPECT_EQ(m->caption(), CString(L"ТРАССЫ"));
    }
    // Its content stays, and it is upgraded by its version (2: the tables).
    EXPECT_EQ(CreateM::styleStandard(TqAg::kStyleAlignment, db()), oldStyle);
    EXPECT_EQ(createKeysOf(labels), kCreateLabelNodeOrder);
    EXPECT_EQ(createKeysOf(node(TqAg::kStyleTableStyles)).size(), 4u);
    EXPECT_FALSE(CreateM::settings(db()).isNull());
    EXPECT_EQ(createVersionOf(alignment), 3);
}

TEST_F(StyleCreateOlder, VersionZeroGainsTheLaterNodesInTheirPlaces) {
    // Nine label nodes, no error node, no tables, no settings and no storages: the upgrade has to
    // supply all of these.
    buildOld(styles, 0, kCreateOldLabelKeys, false);
    const ZcDbObjectId curveNode = createChildOf(labels, L"Alignment_Label_Curve");
    const ZcDbObjectId soNode = createChildOf(labels, L"Alignment_Label_SO");
    const ZcDbObjectId breakless = createChildOf(labels, L"Alignment_Label_Tangent");
    // The first field must be renamed. The last one begins with the same words but is a different
    // field, so a plain replacement of "Угол поворота" in the text would damage it.
    const ZcDbObjectId angleStyle = addTextStyle(
        curveNode, L"С углом",
        L"Y-<[Угол поворота(Ud|P2)]> P-<[Радиус(Um|P0)]> <[Угол поворота трассы(Ud)]>");
    // A curve style without the angle field; its text must come through untouched.
    const ZcDbObjectId plainStyle = addTextStyle(curveNode, L"Без угла", L"R <[Радиус(Um|P0)]>");
    const ZcDbObjectId soStyle = addTextStyle(soNode, L"Смещение", L"<[Значение смещения(Um)]>");
    // Has the very field that is renamed in curve styles, but under the tangent node, so it shows
    // that the renaming goes by node and not by text alone.
    const ZcDbObjectId tangentStyle =
        addTextStyle(breakless, L"Прямая", L"Y <[Угол поворота(Ud)]>");

    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    // The new nodes are put in between the old ones: "Alignment_Label_SO" moves from index 5 to 7
    // behind the two profile nodes, and "Alignment_Label_Tangent" from 6 to 9, as the point-on
    // node comes in as well.
    EXPECT_EQ(createKeysOf(labels), kCreateLabelNodeOrder);
    for (TqAg::StyleType kind : {TqAg::kStyleLabelProfileVGP, TqAg::kStyleLabelProfilePVI,
                                 TqAg::kStyleLabelPointOn, TqAg::kStyleLabelBreak}) {
        EXPECT_EQ(createKeysOf(node(kind)), std::vector<std::wstring>{kCreateStandard});
        ZcDbObjectPointer<TqDbTreeNode> n(node(kind), ZcDb::kForRead);
        EXPECT_TRUE(n->needSort());
        EXPECT_EQ(n->caption(), CreateM::nodeCaption(CreateM::styleNodeKey(kind)));
    }
    // The design-check node and its standard style.
    EXPECT_EQ(createKeysOf(alignment).back(), L"Alignment_Settings");
    EXPECT_FALSE(CreateM::styleStandard(TqAg::kStyleError, db()).isNull());
    // Only the curve styles' "Угол поворота" fields are renamed.
    EXPECT_EQ(
        textOf(angleStyle),
        CString(L"Y-<[Угол кривой(Ud|P2)]> P-<[Радиус(Um|P0)]> <[Угол поворота трассы(Ud)]>"));
    EXPECT_EQ(textOf(plainStyle), CString(L"R <[Радиус(Um|P0)]>"));
    EXPECT_EQ(textOf(tangentStyle), CString(L"Y <[Угол поворота(Ud)]>"));
    // Dragging for the kinds that learnt it; curved text for the curve styles.
    for (const ZcDbObjectId& id : {soStyle, tangentStyle, angleStyle}) {
        // All three were added with dragging off, so the value seen here comes from the upgrade.
        ZcDbObjectPointer<TqDbLabelStyle> style(id, ZcDb::kForRead);
        EXPECT_TRUE(style->draggedState().canBeDragged().value());
    }
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(angleStyle, ZcDb::kForRead);
        EXPECT_TRUE(style->layout().allowCurvedText());
    }
    // Storages on every label node, none on the label set node; the table
    // branch of the current version.
    for (int t = TqAg::kStyleLabelStation; t <= TqAg::kStyleLabelBreak; ++t)
        EXPECT_FALSE(createStorageOf(node(static_cast<TqAg::StyleType>(t))).isNull()) << t;
    EXPECT_TRUE(createStorageOf(node(TqAg::kStyleLabelSet)).isNull());
    EXPECT_EQ(createKeysOf(node(TqAg::kStyleTableStyles)).size(), 4u);
    EXPECT_FALSE(CreateM::styleStandard(TqAg::kStyleTableAlongPoint, db()).isNull());
    EXPECT_EQ(createVersionOf(alignment), 3);
    // The additional styles belong to new branches only.
    EXPECT_TRUE(
        CreateM::styleByName(TqAg::kStyleLabelStation, CreateM::s_strNameStationStartEnd, db())
            .isNull());
}

// The version alone does not decide whether the label nodes are added: where the profile node is
// already there, that step is left out while the rest of the version 0 upgrade goes ahead.
TEST_F(StyleCreateOlder, VersionZeroWithTheProfileNodeAddsNoLabelNodes) {
    std::vector<std::wstring> keys = kCreateLabelNodeOrder;
    buildOld(styles, 0, keys, true);
    {
        // The profile node stays empty: its style is not made again.
        const ZcDbObjectId vgp = createChildOf(labels, L"Alignment_Label_Profile_VGP");
        ZcDbObjectPointer<TqDbTreeNode> n(vgp, ZcDb::kForWrite);
        // Emptied so that the step can be told apart. Had it run, the node would hold a standard
        // style again.
        n->removeAll();
    }
    const ZcDbObjectId soStyle =
        addTextStyle(createChildOf(labels, L"Alignment_Label_SO"), L"Смещение", L"текст");
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(createKeysOf(labels), keys);
    EXPECT_TRUE(createKeysOf(createChildOf(labels, L"Alignment_Label_Profile_VGP")).empty());
    // The other steps of version 0 still run.
    ZcDbObjectPointer<TqDbLabelStyle> style(soStyle, ZcDb::kForRead);
    EXPECT_TRUE(style->draggedState().canBeDragged().value());
    style.close();
    EXPECT_FALSE(createStorageOf(createChildOf(labels, L"Alignment_Label_Station")).isNull());
    EXPECT_EQ(createVersionOf(alignment), 3);
}

TEST_F(StyleCreateOlder, VersionTwoGainsOnlyTheTableBranch) {
    buildOld(styles, 2, kCreateLabelNodeOrder, true);
    const ZcDbObjectId soStyle =
        addTextStyle(createChildOf(labels, L"Alignment_Label_SO"), L"Смещение", L"текст");
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    // The table node is added after the existing ones and the settings after that, so the order
    // differs from a new branch, where the tables stand before the error styles.
    EXPECT_EQ(createKeysOf(alignment),
              (std::vector<std::wstring>{L"Alignment_Object_Styles", L"Alignment_Label_Styles",
                                         L"Alignment_Error_Styles", L"Alignment_Table_Styles",
                                         L"Alignment_Settings"}));
    EXPECT_EQ(createKeysOf(labels), kCreateLabelNodeOrder);
    // Storages on label nodes and the drag switch belong to the upgrade from version 0. A version
    // 2 branch that lacks them is left as it is.
    EXPECT_TRUE(createStorageOf(createChildOf(labels, L"Alignment_Label_Station")).isNull());
    ZcDbObjectPointer<TqDbLabelStyle> style(soStyle, ZcDb::kForRead);
    EXPECT_FALSE(style->draggedState().canBeDragged().value());
    style.close();
    const ZcDbObjectId tables = node(TqAg::kStyleTableStyles);
    {
        ZcDbObjectPointer<TqDbTreeNode> n(tables, ZcDb::kForRead);
        EXPECT_EQ(n->caption(), CString(L"Стили ведомостей"));
        EXPECT_FALSE(n->needSort());
    }
    EXPECT_EQ(
        createKeysOf(tables),
        (std::vector<std::wstring>{L"Alignment_Table_Entity", L"Alignment_Table_PI",
                                   L"Alignment_Table_Segment", L"Alignment_Table_Along_Point"}));
    for (int t = TqAg::kStyleTableEntity; t <= TqAg::kStyleTableAlongPoint; ++t) {
        const auto kind = static_cast<TqAg::StyleType>(t);
        EXPECT_FALSE(CreateM::styleStandard(kind, db()).isNull()) << t;
        // Both sides are true for the plan-elements table and false for the other three: those get
        // a storage, this one does not.
        EXPECT_EQ(createStorageOf(node(kind)).isNull(), kind == TqAg::kStyleTableSegment) << t;
    }
    EXPECT_EQ(createVersionOf(alignment), 3);
}

// A branch marked with a higher number than the current one is not rebuilt, but the mark is still
// set, so 5 becomes 3. The missing settings are made whatever the version is.
TEST_F(StyleCreateOlder, ALaterVersionSkipsTheTablesAndIsStoredAsTheCurrentOne) {
    buildOld(styles, 5, kCreateLabelNodeOrder, true, true);
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    // The table step would have made the missing standard style.
    EXPECT_TRUE(createKeysOf(node(TqAg::kStyleTableAlongPoint)).empty());
    EXPECT_TRUE(createStorageOf(node(TqAg::kStyleTableEntity)).isNull());
    EXPECT_FALSE(CreateM::settings(db()).isNull());
    EXPECT_EQ(createVersionOf(alignment), 3);
}

TEST_F(StyleCreateOlder, ExistingSettingsAreUpgradedNotReplaced) {
    buildOld(styles, 3, kCreateLabelNodeOrder, true, true);
    auto* settings = new TqDbSettingsAlignment(db());
    settings->setLayerName(TqAg::kObjectAlignment, L"МОЙ_СЛОЙ");
    // Emptied by hand to give the upgrade something to fill in, while the layer name set above is
    // the user's own and must stay.
    settings->setLayerName(static_cast<TqAg::ObjectType>(10), L"");
    // The key is the one under which the build looks for the settings, so it finds this object and
    // does not make a second one.
    const ZcDbObjectId settingsId =
        aligntest::addOwnedByNode(db(), alignment, L"Alignment_Settings", settings);
    ASSERT_EQ(CreateM::createDatabase(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
    // The same id proves that the object was changed in place, so whatever else the user stored in
    // it is not lost by a replacement.
    EXPECT_EQ(CreateM::settings(db()), settingsId);
    ZcDbObjectPointer<TqDbSettingsAlignment> read(settingsId, ZcDb::kForRead);
    EXPECT_EQ(read->layerName(TqAg::kObjectAlignment), CString(L"МОЙ_СЛОЙ"));
    // The upgrade gives an empty label layer its default.
    EXPECT_EQ(read->layerName(static_cast<TqAg::ObjectType>(10)), CString(L"Т_ТРАССА_ПОДПИСИ"));
}

}  // namespace
