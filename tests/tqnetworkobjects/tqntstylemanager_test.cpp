// The networks branch of the style tree as the style manager builds it: the
// nodes of a new drawing, a second build that makes nothing, older drawings
// completed or converted from the "Net" layout, the lookups (also on a
// drawing without the branch), the kinds of styles and nodes, the network
// settings and the factory label styles.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "afx/cstringarray.h"
#include "tqnetworkobjects/tqdbsettingsnetwork.h"
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"
#include "tqnetworkobjects/tqntobjectmanager.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqnttesting.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedistance.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using M = TqNtStyleManager;
using Kind = TqNt::StyleType;
// Both the key in a collection and the name of the style kept there. It is spelled out here and
// not taken from the module, so that a changed spelling in the module fails.
constexpr const wchar_t* kStandard = L"Стандартный";

// Gives the keys in the order in which the node hands them out by index, without sorting them, so
// the tests can check the order itself. A node that cannot be opened counts as a failure and gives
// an empty list.
std::vector<std::wstring> keysOf(const ZcDbObjectId& nodeId) {
    std::vector<std::wstring> keys;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    EXPECT_EQ(node.openStatus(), Zcad::eOk);
    // The expectation above does not end the function, so the node that failed to open must be
    // kept from being read.
    if (node.openStatus() != Zcad::eOk) return keys;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId id;
        node->at(i, key, id);
        keys.push_back(key.GetString());
    }
    return keys;
}

// Gives null both for a node that cannot be opened and for a missing key, without a failure, so
// tests can use it to show that something is absent.
ZcDbObjectId childOf(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->at(key) : ZcDbObjectId::kNull;
}

// A fatal assertion ends only this helper, not the test that called it. Asking for the key first
// makes a mistyped key fail here, where the test would otherwise go on with a tree that was never
// changed.
void removeKey(const ZcDbObjectId& nodeId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    ASSERT_TRUE(node->isKeyExist(key)) << key;
    node->remove(CString(key));
}

// Every id of the subtree: entries, storages and everything below them.
void collect(const ZcDbObjectId& id, std::set<ZcDbObjectId>& ids) {
    // The insertion doubles as the check for a visit: an id already in the set is not followed
    // again, so an entry reachable by two ways is walked once and a loop would end.
    if (id.isNull() || !ids.insert(id).second) return;
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    // Styles and the settings are no tree nodes and fail to open as one. Their ids are already in
    // the set by then, so they simply end the descent.
    if (node.openStatus() != Zcad::eOk) return;
    std::vector<ZcDbObjectId> children;
    for (int i = 0; i < node->count(); ++i) children.push_back(node->at(i));
    const ZcDbObjectId storage = node->expressionStorageId();
    // The children are copied out first and the node is closed before the descent, so no parent
    // stays open while its subtree is read.
    node.close();
    for (const ZcDbObjectId& child : children) collect(child, ids);
    if (!storage.isNull()) ids.insert(storage);
}

// The branch as a set of object ids. Comparing two such sets shows more than comparing keys: an
// object replaced by an equal one has a new id and counts as a change.
std::set<ZcDbObjectId> branchIds(ZcDbDatabase* db) {
    std::set<ZcDbObjectId> ids;
    collect(M::root(db), ids);
    return ids;
}

// A name of its own for the test group; everything else comes from the drawing fixture.
struct NetworkStyleTree : nttest::NetworkDrawing {};

// ---- The branch of a new drawing

TEST_F(NetworkStyleTree, ANewDrawingGetsTheNodesWithTheirCaptionsSortingAndOrder) {
    // This test holds the plan of the whole branch: first which keys stand below which node and in
    // what order, then each node's own data, and last the styles a new drawing starts with. A
    // build that succeeds answers 1.
    ASSERT_EQ(M::createDatabase(db()), 1);
    EXPECT_EQ(keysOf(M::root(db())),
              (std::vector<std::wstring>{L"Network", L"Trench", L"Network_Settings"}));
    EXPECT_EQ(keysOf(M::rootNetwork(db())),
              (std::vector<std::wstring>{L"Network_Label_Styles", L"Network_Table_Styles"}));
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleLabels, db())),
              (std::vector<std::wstring>{L"Network_Label_Vertex", L"Network_Label_Segment",
                                         L"Network_Label_Point_On", L"Network_Label_Case",
                                         L"Network_Label_Intersection"}));
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleTrenchTables, db())),
              (std::vector<std::wstring>{L"Trench_Table_Segment", L"Trench_Table_Ditch",
                                         L"Trench_Table_Summary"}));
    // The nodes that hold styles are marked as sorted, the nodes that only group others are not.
    // An expression storage belongs to the label kinds and the two network tables; the trench
    // tables have none. The pit's key says Ditch although its kind says pit.
    const struct {
        Kind type;
        const wchar_t* key;
        const wchar_t* caption;
        bool sorted;
        bool storage;
    } nodes[] = {
        {TqNt::kStyleRoot, L"Network_Root", L"СЕТИ", false, false},
        {TqNt::kStyleNetwork, L"Network", L"Сеть", false, false},
        {TqNt::kStyleLabels, L"Network_Label_Styles", L"Стили подписей", false, false},
        {TqNt::kStyleLabelVertex, L"Network_Label_Vertex", L"Вершина", true, true},
        {TqNt::kStyleLabelSegment, L"Network_Label_Segment", L"Участок", true, true},
        {TqNt::kStyleLabelPointOn, L"Network_Label_Point_On", L"Точка на сети", true, true},
        {TqNt::kStyleLabelCase, L"Network_Label_Case", L"Футляр", true, true},
        {TqNt::kStyleLabelIntersection, L"Network_Label_Intersection", L"Пересечка", true, true},
        {TqNt::kStyleTables, L"Network_Table_Styles", L"Стили ведомостей", false, false},
        {TqNt::kStyleTableEntity, L"Network_Table_Entity", L"Элементы сети", true, true},
        {TqNt::kStyleTableWell, L"Network_Table_Well", L"Колодцы", true, true},
        {TqNt::kStyleTrench, L"Trench", L"Траншея", false, false},
        {TqNt::kStyleTrenchTables, L"Trench_Table_Styles", L"Стили таблиц", false, false},
        {TqNt::kStyleTrenchTableSegment, L"Trench_Table_Segment", L"Участок", true, false},
        {TqNt::kStyleTrenchTablePit, L"Trench_Table_Ditch", L"Котлован", true, false},
        {TqNt::kStyleTrenchTableSummary, L"Trench_Table_Summary", L"Сводная", true, false},
    };
    for (const auto& row : nodes) {
        const ZcDbObjectId id = M::styleRoot(row.type, db());
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        // Fatal, because the checks after it read through the pointer and a missing node would
        // otherwise be read as well.
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << row.key;
        EXPECT_EQ(node->key(), CString(row.key));
        EXPECT_EQ(node->caption(), CString(row.caption)) << row.key;
        EXPECT_EQ(node->needSort(), row.sorted) << row.key;
        EXPECT_EQ(node->data(), 0) << row.key;
        EXPECT_EQ(!node->expressionStorageId().isNull(), row.storage) << row.key;
        node.close();
        // The way back from the node to its kind. Together with the lookup above it shows that the
        // two directions agree for each row.
        EXPECT_EQ(M::styleType(id), row.type) << row.key;
    }
    // The object style node is looked up, never made by the module.
    EXPECT_TRUE(M::styleRoot(TqNt::kStyleNetworkObject, db()).isNull());
    // The node is marked as sorted, yet its entries come out by index with the standard style
    // first, which is not their alphabetical order. Code that needs an alphabetical list cannot
    // rely on the mark alone.
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleTableEntity, db())),
              (std::vector<std::wstring>{kStandard, L"Вершины", L"Участки"}));
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleTableWell, db())),
              (std::vector<std::wstring>{kStandard}));
    // The kind for points on the network is left out here, since its collection holds four styles;
    // it has a test of its own further down.
    for (Kind type : {TqNt::kStyleLabelVertex, TqNt::kStyleLabelSegment, TqNt::kStyleLabelCase,
                      TqNt::kStyleLabelIntersection})
        EXPECT_EQ(keysOf(M::styleRoot(type, db())), (std::vector<std::wstring>{kStandard}));
}

// Each kind's standard style is found through its kind and then has to answer that kind again,
// carry the kind's type text and the factory's stamp, and be owned by the collection it lies in.
// The trench kinds are checked in their own test near the end.
TEST_F(NetworkStyleTree, FactoryStylesCarryTheirKindTypeAndStamp) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    for (Kind type : {TqNt::kStyleLabelVertex, TqNt::kStyleLabelSegment, TqNt::kStyleLabelPointOn,
                      TqNt::kStyleLabelCase, TqNt::kStyleLabelIntersection, TqNt::kStyleTableEntity,
                      TqNt::kStyleTableWell}) {
        const ZcDbObjectId id = M::styleStandard(type, db());
        ASSERT_FALSE(id.isNull()) << type;
        EXPECT_EQ(M::styleType(id), type);
        ZcDbObjectPointer<TqDbStyleObject> style(id, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), CString(kStandard));
        EXPECT_EQ(style->typeString(), M::styleTypeString(type));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        // Ownership matters beyond tidiness: a plain table style without an owner has no kind, as
        // a later test shows.
        EXPECT_EQ(style->ownerId(), M::styleRoot(type, db()));
    }
    // The expression storage of a kind answers the kind.
    EXPECT_EQ(M::styleType(M::styleExpressionStorage(TqNt::kStyleLabelVertex, db())),
              TqNt::kStyleLabelVertex);
    EXPECT_EQ(M::styleType(M::styleExpressionStorage(TqNt::kStyleTableWell, db())),
              TqNt::kStyleTableWell);
}

// The build runs at every load, so a second run has to find everything in place. The ids before
// and after are compared, which also catches a style that was thrown away and made anew under the
// same key.
TEST_F(NetworkStyleTree, LoadingTwiceBuildsNothingTheSecondTime) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const std::set<ZcDbObjectId> first = branchIds(db());
    // Keeps an empty branch from passing as unchanged. The branch the other tests describe has 16
    // nodes, 15 styles, 7 expression storages and the settings, 39 ids in all.
    EXPECT_GT(first.size(), 30u);
    ASSERT_EQ(M::createDatabase(db()), 1);
    EXPECT_EQ(branchIds(db()), first);
}

// A repeated build works by node and not by style. The missing tables node is made again with its
// collections and their styles, but a label style removed from a collection that still exists
// stays away, so a style the user deleted does not come back with the next load.
TEST_F(NetworkStyleTree, ANetworkWithoutTableNodesGetsThemButNoLabelStyles) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    removeKey(M::rootNetwork(db()), L"Network_Table_Styles");
    removeKey(M::styleRoot(TqNt::kStyleLabelPointOn, db()), L"Тип сети");
    ASSERT_EQ(M::createDatabase(db()), 1);
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleTableEntity, db())),
              (std::vector<std::wstring>{kStandard, L"Вершины", L"Участки"}));
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleTableWell, db())),
              (std::vector<std::wstring>{kStandard}));
    EXPECT_EQ(M::styleType(M::styleStandard(TqNt::kStyleTableWell, db())), TqNt::kStyleTableWell);
    EXPECT_TRUE(childOf(M::styleRoot(TqNt::kStyleLabelPointOn, db()), L"Тип сети").isNull());
}

// The trench is treated more coarsely than the tables of the network: once its node exists,
// nothing below it is looked at, and a missing collection is not made again. An incomplete trench
// branch therefore stays incomplete.
TEST_F(NetworkStyleTree, AnExistingTrenchIsNotExamined) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    removeKey(M::styleRoot(TqNt::kStyleTrenchTables, db()), L"Trench_Table_Ditch");
    ASSERT_EQ(M::createDatabase(db()), 1);
    EXPECT_EQ(keysOf(M::styleRoot(TqNt::kStyleTrenchTables, db())),
              (std::vector<std::wstring>{L"Trench_Table_Segment", L"Trench_Table_Summary"}));
}

// ---- The older layout

ZcDbObjectId addNode(const ZcDbObjectId& parentId, const wchar_t* key, const wchar_t* caption) {
    // Makes a node with the data 0 and without the sorting mark. As the function returns a value
    // it cannot use a fatal assertion, so the failed opening is reported and answered with null.
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForWrite);
    EXPECT_EQ(parent.openStatus(), Zcad::eOk);
    return parent.openStatus() == Zcad::eOk ? parent->create(key, caption, 0, false)
                                            : ZcDbObjectId::kNull;
}

// The key and the style's name are separate arguments, so that a test can make a style filed under
// one text and named with another, as the older layout may hold.
ZcDbObjectId addTableStyle(ZcDbDatabase* db, const ZcDbObjectId& nodeId, const wchar_t* key,
                           const wchar_t* name) {
    auto* style = new TqDbTableStyle();
    style->setName(name);
    ZcDbObjectId id;
    EXPECT_EQ(db->addZcDbObject(id, style), Zcad::eOk);
    // The database owns the style from here on. It is closed before the node is changed, and only
    // its id is used afterwards.
    style->close();
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    EXPECT_EQ(node.openStatus(), Zcad::eOk);
    node->setAt(key, id, true);
    return id;
}

// Builds the older layout by hand: a node Net with Net_Tables below it and three collections in
// the order pit, run, summary. The build has to turn these very nodes into the trench, with new
// keys, captions, order and owner, and not make new ones beside them.
TEST_F(NetworkStyleTree, TheOldNetNodeBecomesTheTrenchWithTheCurrentKeys) {
    const ZcDbObjectId styles = tqstGetStylesRoot(db());
    const ZcDbObjectId net = addNode(styles, L"Net", L"Сети");
    const ZcDbObjectId tables = addNode(net, L"Net_Tables", L"Таблицы");
    addNode(tables, L"Net_Table_Trench_Ditch", L"К");
    const ZcDbObjectId segment = addNode(tables, L"Net_Table_Trench_Segment", L"У");
    addNode(tables, L"Net_Table_Trench_Summary", L"С");
    // The style is filed under the standard key but bears another name, which the conversion has
    // to bring into line.
    const ZcDbObjectId oldStyle = addTableStyle(db(), segment, kStandard, L"Старое имя");

    ASSERT_EQ(M::createDatabase(db()), 1);
    // The old key must be gone from the styles root, or the next load would find an older layout
    // once more.
    EXPECT_TRUE(childOf(styles, L"Net").isNull());
    EXPECT_EQ(keysOf(M::root(db())),
              (std::vector<std::wstring>{L"Network", L"Trench", L"Network_Settings"}));
    // Comparing ids shows that the nodes were renamed where they are. Whatever refers to them by
    // id, such as a table that uses a style, keeps pointing to the right object.
    EXPECT_EQ(M::trenchRoot(db()), net);
    EXPECT_EQ(M::styleRoot(TqNt::kStyleTrenchTables, db()), tables);
    EXPECT_EQ(keysOf(tables),
              (std::vector<std::wstring>{L"Trench_Table_Segment", L"Trench_Table_Ditch",
                                         L"Trench_Table_Summary"}));
    // All five nodes take the current keys and captions, so the texts given by the older layout,
    // such as К or У, do not survive.
    for (Kind type : {TqNt::kStyleTrench, TqNt::kStyleTrenchTables, TqNt::kStyleTrenchTableSegment,
                      TqNt::kStyleTrenchTablePit, TqNt::kStyleTrenchTableSummary}) {
        ZcDbObjectPointer<TqDbTreeNode> node(M::styleRoot(type, db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << type;
        EXPECT_EQ(node->key(), M::styleNodeKey(type));
        EXPECT_EQ(node->caption(), M::styleNodeCaption(type));
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(net, ZcDb::kForRead);
        EXPECT_EQ(node->ownerId(), M::root(db()));
    }
    // The user's own style remains the standard one of its collection and no factory style takes
    // its place. Only its name changes, from Старое имя to the text of its key.
    EXPECT_EQ(M::styleStandard(TqNt::kStyleTrenchTableSegment, db()), oldStyle);
    ZcDbObjectPointer<TqDbTableStyle> style(oldStyle, ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    EXPECT_EQ(style->name(), CString(kStandard));
    style.close();
    // The network part is built as for a new drawing.
    EXPECT_FALSE(M::styleStandard(TqNt::kStyleLabelVertex, db()).isNull());
}

// ---- Lookups

TEST_F(NetworkStyleTree, OnADrawingWithoutTheBranchEveryLookupIsNull) {
    // Nothing is built first, so this is a drawing the module has never completed. The lookups
    // have to answer null for each of these kinds, groups and collections alike, without making
    // anything or failing.
    EXPECT_TRUE(M::root(db()).isNull());
    EXPECT_TRUE(M::rootNetwork(db()).isNull());
    EXPECT_TRUE(M::trenchRoot(db()).isNull());
    EXPECT_TRUE(M::settings(db()).isNull());
    for (int type : {1, 10, 20, 30, 31, 32, 33, 34, 35, 50, 51, 52, 300, 320, 321, 322, 323}) {
        const auto kind = static_cast<Kind>(type);
        EXPECT_TRUE(M::styleRoot(kind, db()).isNull()) << type;
        EXPECT_TRUE(M::styleStandard(kind, db()).isNull()) << type;
        EXPECT_TRUE(M::styleDefault(kind, db()).isNull()) << type;
        EXPECT_TRUE(M::styleByName(kind, L"Пикет целый", db()).isNull()) << type;
        EXPECT_TRUE(M::styleExpressionStorage(kind, db()).isNull()) << type;
        // Making a style does not build the missing branch either: without a collection to put it
        // in, the answer is null.
        EXPECT_TRUE(M::createDefault(kind, L"Новый", db()).isNull()) << type;
    }
    // A null database is accepted and treated like a drawing without the branch.
    EXPECT_TRUE(M::root(nullptr).isNull());
    TqNtObjectManager objects;
    // Without settings the layer is 0, which gives new tables a usable layer even in such a
    // drawing.
    EXPECT_EQ(objects.objectLayer(TqNt::kObjectTableWell, db()), CString(L"0"));
}

// A name that is missing leads to the collection's standard style and not to null, so a caller who
// needs to know whether the name itself exists has to look in the node.
TEST_F(NetworkStyleTree, StyleByNameFallsBackToTheStandardStyle) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const ZcDbObjectId pointOn = M::styleRoot(TqNt::kStyleLabelPointOn, db());
    const ZcDbObjectId integer = childOf(pointOn, L"Пикет целый");
    ASSERT_FALSE(integer.isNull());
    EXPECT_EQ(M::styleByName(TqNt::kStyleLabelPointOn, L"Пикет целый", db()), integer);
    removeKey(pointOn, L"Пикет целый");
    EXPECT_EQ(M::styleByName(TqNt::kStyleLabelPointOn, L"Пикет целый", db()),
              M::styleStandard(TqNt::kStyleLabelPointOn, db()));
    // Without this the comparison above would also pass with null on both sides.
    EXPECT_FALSE(M::styleStandard(TqNt::kStyleLabelPointOn, db()).isNull());
}

// A node's kind is found from its key, compared letter for letter, so a node called network is not
// the Network one. Whatever has no kind answers 0: the null id, an object that is no style or
// node, and a plain table style that lies in no collection.
TEST_F(NetworkStyleTree, TheKindOfNodesIsTheirExactKey) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    EXPECT_EQ(M::styleType(M::styleRoot(TqNt::kStyleTables, db())), TqNt::kStyleTables);
    const ZcDbObjectId lower = addNode(tqstGetStylesRoot(db()), L"network", L"сеть");
    ASSERT_FALSE(lower.isNull());
    EXPECT_EQ(M::styleType(lower), 0);
    EXPECT_EQ(M::styleType(ZcDbObjectId::kNull), 0);
    EXPECT_EQ(M::styleType(db()->layerZero()), 0);
    // A table style without an owner has no kind.
    auto* loose = new TqDbTableStyle();
    // Added to the database but to no node, so there is no owner whose key could tell the kind.
    ZcDbObjectId looseId;
    ASSERT_EQ(db()->addZcDbObject(looseId, loose), Zcad::eOk);
    loose->close();
    EXPECT_EQ(M::styleType(looseId), 0);
}

// Needs no drawing, because both texts depend on the kind alone. The codes are given as numbers so
// that one that is no kind, -1, can be asked too; it gets the same answers as the groups 1 and 50,
// the text for an unknown style and an empty topic.
TEST(NetworkStyleTexts, TypeStringsAndHelpTopicsByKind) {
    const struct {
        int type;
        const wchar_t* typeString;
        const wchar_t* help;
    } rows[] = {
        {31, L"Стиль подписей сети - Вершина", L"cug_labels24.htm"},
        {32, L"Стиль подписей сети - Участок", L"cug_labels24.htm"},
        {33, L"Стиль подписей сети - Точка на сети", L"cug_labels24.htm"},
        {34, L"Стиль подписей сети - Футляр", L"cug_labels24.htm"},
        {35, L"Стиль подписей сети - Пересечка", L"cug_labels24.htm"},
        {51, L"Стиль таблицы сетей - Элементы сети", L"ved_netw.htm"},
        {52, L"Стиль таблицы сетей - Таблица колодцев", L"vedkol.htm"},
        {321, L"Стиль таблицы траншеи - Участок", L".htm"},
        {322, L"Стиль таблицы траншеи - Котлован", L".htm"},
        {323, L"Стиль таблицы траншеи - Сводная", L".htm"},
        {20, L"Неизвестный стиль", L""},
        {1, L"Неизвестный стиль", L""},
        {50, L"Неизвестный стиль", L""},
        {-1, L"Неизвестный стиль", L""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(M::styleTypeString(static_cast<Kind>(row.type)), CString(row.typeString))
            << row.type;
        EXPECT_EQ(M::styleHelpTheme(static_cast<Kind>(row.type)), CString(row.help)) << row.type;
    }
}

// Asking for a name that is taken gives null, not the existing style, so null does not mean that
// no such style exists. A free name is added beside the others, and the kinds that group other
// nodes refuse any name.
TEST_F(NetworkStyleTree, CreateDefaultNeverReplacesAStyle) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const ZcDbObjectId node = M::styleRoot(TqNt::kStyleLabelVertex, db());
    const ZcDbObjectId standard = M::styleStandard(TqNt::kStyleLabelVertex, db());
    const std::set<ZcDbObjectId> before = branchIds(db());
    EXPECT_TRUE(M::createDefault(TqNt::kStyleLabelVertex, kStandard, db()).isNull());
    // The refusal must leave nothing behind. A style that had been added to the branch and not
    // removed again would show here as a new id.
    EXPECT_EQ(branchIds(db()), before);
    EXPECT_EQ(M::styleStandard(TqNt::kStyleLabelVertex, db()), standard);

    const ZcDbObjectId made = M::createDefault(TqNt::kStyleLabelVertex, L"Второй", db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(childOf(node, L"Второй"), made);
    EXPECT_EQ(M::styleType(made), TqNt::kStyleLabelVertex);
    const ZcDbObjectId table = M::createDefault(TqNt::kStyleTableWell, L"Второй", db());
    EXPECT_EQ(M::styleType(table), TqNt::kStyleTableWell);
    // None of these kinds has a collection in this drawing that styles can be made in, so the call
    // must answer null and not file the style in a neighbouring node.
    for (int type : {1, 10, 20, 30, 50, 300, 320})
        EXPECT_TRUE(M::createDefault(static_cast<Kind>(type), L"Третий", db()).isNull()) << type;
}

// The default style of a kind is what the settings hold, which in a new drawing is the standard
// style. When the setting is emptied the answer is null: unlike the lookup by name, this one does
// not fall back to the standard style.
TEST_F(NetworkStyleTree, TheDefaultStylesComeFromTheSettings) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    for (Kind type : {TqNt::kStyleLabelVertex, TqNt::kStyleLabelCase, TqNt::kStyleTableEntity})
        EXPECT_EQ(M::styleDefault(type, db()), M::styleStandard(type, db())) << type;
    {
        // The pointer lives in a block of its own so that the settings, open for writing, are
        // closed before the lookups below read them.
        ZcDbObjectPointer<TqDbSettingsNetwork> settings(M::settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        settings->setStyleId(TqNt::kStyleLabelCase, ZcDbObjectId::kNull);
    }
    EXPECT_TRUE(M::styleDefault(TqNt::kStyleLabelCase, db()).isNull());
    TqNtObjectManager objects;
    EXPECT_EQ(objects.objectLayer(TqNt::kObjectTableWell, db()),
              CString(L"BP_ВЕДОМОСТИ_КОЛОДЦЕВ_СЕТИ"));
    // The table layers are changed through the object manager and kept in the settings, so the new
    // name is read back from there.
    objects.setObjectLayer(TqNt::kObjectTableEntity, L"Мой слой", db());
    EXPECT_EQ(objects.objectLayer(TqNt::kObjectTableEntity, db()), CString(L"Мой слой"));
    // Labels answer layer 0 even with settings in the drawing, because their layers are kept by
    // operation and not by kind of object.
    EXPECT_EQ(objects.objectLayer(TqNt::kObjectNetworkLabel, db()), CString(L"0"));
}

// ---- Settings

TEST_F(NetworkStyleTree, SettingsDefaultsByOperationAndObjectType) {
    // The codes 0 to 7 go in pairs that share one field, so 0 and 1 give the same layer and style,
    // as do 2 and 3. The codes 8, 9 and 10 have a field each. Outside 0 to 10 the layer is empty
    // and the style null.
    ASSERT_EQ(M::createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbSettingsNetwork> s(M::settings(db()), ZcDb::kForRead);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    const ZcDbObjectId pointOn = M::styleRoot(TqNt::kStyleLabelPointOn, db());
    const ZcDbObjectId type = childOf(pointOn, L"Тип сети");
    const ZcDbObjectId integer = childOf(pointOn, L"Пикет целый");
    // The station operations 2 and 3 start with this fractional style, not with the collection's
    // standard one, which shows the network's type.
    const ZcDbObjectId fractional = childOf(pointOn, L"Пикет дробный");
    const struct {
        int code;
        const wchar_t* layer;
        ZcDbObjectId style;
    } rows[] = {
        {0, L"BP_ПОДПИСИ_ТИП_СЕТИ", type},
        {1, L"BP_ПОДПИСИ_ТИП_СЕТИ", type},
        {2, L"BP_ПОДПИСИ_ПИКЕТ", fractional},
        {3, L"BP_ПОДПИСИ_ПИКЕТ", fractional},
        {4, L"BP_ПОДПИСИ_ВЕРШИНА", M::styleStandard(TqNt::kStyleLabelVertex, db())},
        {5, L"BP_ПОДПИСИ_ВЕРШИНА", M::styleStandard(TqNt::kStyleLabelVertex, db())},
        {6, L"BP_ПОДПИСИ_УЧАСТОК", M::styleStandard(TqNt::kStyleLabelSegment, db())},
        {7, L"BP_ПОДПИСИ_УЧАСТОК", M::styleStandard(TqNt::kStyleLabelSegment, db())},
        {8, L"BP_ПОДПИСИ_ТОЧКА_НА_СЕТИ", M::styleStandard(TqNt::kStyleLabelPointOn, db())},
        {9, L"BP_ПОДПИСИ_ФУТЛЯР", M::styleStandard(TqNt::kStyleLabelCase, db())},
        {10, L"BP_ПОДПИСИ_ПЕРЕСЕЧКА", M::styleStandard(TqNt::kStyleLabelIntersection, db())},
        {11, L"", ZcDbObjectId::kNull},
        {-1, L"", ZcDbObjectId::kNull},
    };
    for (const auto& row : rows) {
        const auto code = static_cast<TqNt::AddLabelNetworkOperationType>(row.code);
        EXPECT_EQ(s->labelLayerName(code), CString(row.layer)) << row.code;
        EXPECT_EQ(s->labelStyleId(code), row.style) << row.code;
        // The expected ids were looked up in the drawing too, so a missing style would be null on
        // both sides and pass unnoticed.
        if (row.code >= 0 && row.code <= 10) EXPECT_FALSE(row.style.isNull()) << row.code;
    }
    EXPECT_EQ(s->layerName(TqNt::kObjectTableEntity), CString(L"BP_ВЕДОМОСТИ_ЭЛЕМЕНТОВ_СЕТИ"));
    EXPECT_EQ(s->layerName(TqNt::kObjectTableWell), CString(L"BP_ВЕДОМОСТИ_КОЛОДЦЕВ_СЕТИ"));
    EXPECT_EQ(s->layerName(TqNt::kObjectNetwork), CString(L"0"));
    // Labelling many stations uses three styles. The ordinary ones and the first one show whole
    // stations, the last one the fractional station.
    EXPECT_EQ(s->networkLabelStyleStationMulti(), integer);
    EXPECT_EQ(s->networkLabelStyleStationMultiStart(), integer);
    EXPECT_EQ(s->networkLabelStyleStationMultiEnd(), fractional);
    EXPECT_EQ(s->styleId(TqNt::kStyleTableWell), M::styleStandard(TqNt::kStyleTableWell, db()));
    // Kinds without a field answer their collection's standard style.
    EXPECT_TRUE(s->styleId(TqNt::kStyleNetwork).isNull());
    // The settings of a new drawing carry the number 2, the same one an upgrade writes, so they
    // are not upgraded at the next load.
    EXPECT_EQ(s->savedSettingsVersion(), 2);
    EXPECT_EQ(s->showTooltip(TqNt::kObjectNetwork), 0);
    EXPECT_EQ(s->newObjectTooltip(TqNt::kObjectNetwork), 0);
    // Ties the number of registered values to its constant; a new value has to raise both.
    EXPECT_EQ(s->registeredCount(), TqDbSettingsNetwork::kRegisteredValueCount);
}

// The defaults are taken from the drawing's styles by name, so a missing style is replaced by the
// collection's standard one. Only the two fields that use the whole station are affected; the last
// station still finds its own style.
TEST_F(NetworkStyleTree, SettingsWithoutTheIntegerStationStyleTakeTheStandardOne) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const ZcDbObjectId pointOn = M::styleRoot(TqNt::kStyleLabelPointOn, db());
    removeKey(pointOn, L"Пикет целый");
    // A settings object outside the database is enough: createDefault reads the styles from the
    // drawing it is given and writes only into the object itself.
    TqDbSettingsNetwork s;
    s.createDefault(db());
    const ZcDbObjectId standard = M::styleStandard(TqNt::kStyleLabelPointOn, db());
    EXPECT_EQ(s.networkLabelStyleStationMulti(), standard);
    EXPECT_EQ(s.networkLabelStyleStationMultiStart(), standard);
    EXPECT_EQ(s.networkLabelStyleStationMultiEnd(), childOf(pointOn, L"Пикет дробный"));
}

// A code without a field is ignored in silence: the setter has no answer to check, and the getter
// goes on giving its fixed value. Code that adds a new kind has to add its field first, or its
// settings vanish without a message.
TEST(NetworkSettings, SettersIgnoreCodesWithoutAField) {
    TqDbSettingsNetwork s;
    // A fresh object has the number 0 and empty layer names until the defaults are made or a
    // record is read.
    EXPECT_EQ(s.savedSettingsVersion(), 0);
    EXPECT_EQ(s.labelLayerName(TqNt::kAddLabelVertex), CString());
    // Set through the code for many vertices and read through the one for a single vertex: both
    // mean one field.
    s.setLabelLayerName(TqNt::kAddLabelVertexMulti, L"В");
    EXPECT_EQ(s.labelLayerName(TqNt::kAddLabelVertex), CString(L"В"));
    s.setLabelLayerName(static_cast<TqNt::AddLabelNetworkOperationType>(11), L"X");
    s.setLayerName(TqNt::kObjectNetwork, L"X");
    s.setShowTooltip(TqNt::kObjectNetwork, 1);
    EXPECT_EQ(s.showTooltip(TqNt::kObjectNetwork), 0);
    // Looks through all eleven label fields, since a write with the code 11 could have landed in
    // any of them.
    for (int code = 0; code <= 10; ++code)
        EXPECT_NE(s.labelLayerName(static_cast<TqNt::AddLabelNetworkOperationType>(code)),
                  CString(L"X"));
    EXPECT_EQ(s.layerName(TqNt::kObjectNetwork), CString(L"0"));
}

// A settings record as an older or newer build filed it: the given values
// by name, then the class's own version.
struct StoredValue {
    std::wstring name;
    // Says what follows in the record: 0 for a whole number and 2 for a text. These are the two
    // types the helper below can write; another type would be filed without a value, and the
    // reader would lose its place.
    int type;
    std::int32_t integer = 0;
    std::wstring text;
};

// Writes a record by hand in the order the reader expects: the base object's fields, the number of
// the general settings class, the count of values, then a name, a type and a value for each, and
// last the network class's own number. A step added or moved here has to match the reader.
void fileStored(ZcDbDwgFiler& filer, const std::vector<StoredValue>& values,
                std::uint32_t ownVersion) {
    TqDbSettings plain;
    // The qualified call files only the fields of the base object. A plain call would also write
    // the settings' own values, which are to follow by hand.
    plain.ZcDbObject::dwgOutFields(&filer);
    filer.writeUInt32(TqDbSettings::kCurrentVersionNumber);
    filer.writeInt32(static_cast<std::int32_t>(values.size()));
    for (const StoredValue& v : values) {
        filer.writeString(v.name);
        filer.writeInt32(v.type);
        // The value's form depends on its type, and just one of the two is written.
        if (v.type == 0) filer.writeInt32(v.integer);
        if (v.type == 2) filer.writeString(v.text);
    }
    // This number describes the layout of the record. It is a different thing from the value
    // SavedSettingsVersion above it, which tells how old the defaults are.
    filer.writeUInt32(ownVersion);
    // Back to the start, so that the caller can read the record at once.
    filer.rewind();
}

// The upgrade looks at the saved number. From 1 it resets the layers and styles of the two tables
// and leaves the user's label layer alone; from 3, above the current 2, it changes nothing but the
// number. In both cases 2 is what remains.
TEST_F(NetworkStyleTree, UpgradingResetsTablesOfVersionOneAndOnlyTheVersionAboveTwo) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    for (int saved : {1, 3}) {
        ZcDbDwgFiler filer;
        // Three values are enough, since values are matched by name. The table styles are left out
        // on purpose: they stay null after reading, which shows later whether the upgrade filled
        // them.
        fileStored(filer,
                   {{L"LayerNameNetworkLabelType", 2, 0, L"Мои типы"},
                    {L"LayerNameNetworkTableWell", 2, 0, L"Старые колодцы"},
                    {L"SavedSettingsVersion", 0, saved, L""}},
                   1);
        TqDbSettingsNetwork s;
        ASSERT_EQ(s.dwgInFields(&filer), Zcad::eOk);
        // Reading alone does not upgrade; the saved number is still the old one until
        // upgradeDefault is called.
        EXPECT_EQ(s.savedSettingsVersion(), saved);
        s.upgradeDefault(db());
        EXPECT_EQ(s.savedSettingsVersion(), 2);
        EXPECT_EQ(s.labelLayerName(TqNt::kAddLabelNetworkType), CString(L"Мои типы"));
        if (saved == 1) {
            // The user's name for the layer, Старые колодцы, is replaced by the default here,
            // while the other branch keeps it.
            EXPECT_EQ(s.layerName(TqNt::kObjectTableWell), CString(L"BP_ВЕДОМОСТИ_КОЛОДЦЕВ_СЕТИ"));
            EXPECT_EQ(s.layerName(TqNt::kObjectTableEntity),
                      CString(L"BP_ВЕДОМОСТИ_ЭЛЕМЕНТОВ_СЕТИ"));
            EXPECT_EQ(s.styleId(TqNt::kStyleTableEntity),
                      M::styleStandard(TqNt::kStyleTableEntity, db()));
            EXPECT_FALSE(s.styleId(TqNt::kStyleTableWell).isNull());
        } else {
            EXPECT_EQ(s.layerName(TqNt::kObjectTableWell), CString(L"Старые колодцы"));
            // Still null, because nothing was filed for it and the upgrade from 3 gives no
            // defaults.
            EXPECT_TRUE(s.styleId(TqNt::kStyleTableEntity).isNull());
        }
    }
}

// The class's own number is 2 here, one above the 1 that it files itself, and the reader answers
// 301 in place of OK. The saved number of 2 is an ordinary one, so the refusal comes from the
// class's number alone.
TEST(NetworkSettings, ANewerClassVersionIsRefused) {
    ZcDbDwgFiler filer;
    fileStored(filer, {{L"SavedSettingsVersion", 0, 2, L""}}, 2);
    TqDbSettingsNetwork s;
    EXPECT_EQ(static_cast<int>(s.dwgInFields(&filer)), 301);
}

// The record is read back piece by piece and not through the settings class, so a change to its
// layout shows even if writer and reader were changed together. Order, types and the closing
// number are all checked.
TEST_F(NetworkStyleTree, SettingsFileAllValuesInTheirRegistrationOrder) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbSettingsNetwork> s(M::settings(db()), ZcDb::kForRead);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    ZcDbDwgFiler filer;
    ASSERT_EQ(s->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettings plain;
    // Reads past the base object's fields only, which leaves the filer at the first value the
    // settings wrote.
    ASSERT_EQ(plain.ZcDbObject::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    std::int32_t count = 0;
    filer.readInt32(&count);
    const wchar_t* order[] = {L"LayerNameNetworkLabelType",
                              L"LayerNameNetworkLabelStation",
                              L"LayerNameNetworkLabelVertex",
                              L"LayerNameNetworkLabelSegment",
                              L"LayerNameNetworkLabelPointOn",
                              L"LayerNameNetworkLabelCase",
                              L"LayerNameNetworkLabelIntersection",
                              L"NetworkLabelStyleType",
                              L"NetworkLabelStyleStation",
                              L"NetworkLabelStyleVertex",
                              L"NetworkLabelStyleSegment",
                              L"NetworkLabelStylePointOn",
                              L"NetworkLabelStyleCase",
                              L"NetworkLabelStyleIntersection",
                              L"NetworkLabelStyleStationMulti",
                              L"NetworkLabelStyleStationMultiStart",
                              L"NetworkLabelStyleStationMultiEnd",
                              L"LayerNameNetworkTableEntity",
                              L"LayerNameNetworkTableWell",
                              L"NetworkTableStyleEntity",
                              L"NetworkTableStyleWell",
                              L"SavedSettingsVersion"};
    // Twenty-two values: seven label layers, seven label styles, three for many stations, two
    // table layers, two table styles and the saved number. A different count would shift every
    // later read, so the test stops.
    ASSERT_EQ(count, static_cast<std::int32_t>(std::size(order)));
    for (const wchar_t* name : order) {
        std::wstring got;
        // Starts at a value that is no type, so a read that fails is not taken for a whole number.
        std::int32_t type = -1;
        filer.readString(got);
        filer.readInt32(&type);
        EXPECT_EQ(got, name);
        if (type == 0) {
            std::int32_t v = 0;
            filer.readInt32(&v);
            // The only whole number among the names is the saved number, and it is 2.
            EXPECT_EQ(v, 2);
        } else if (type == 2) {
            std::wstring v;
            filer.readString(v);
            EXPECT_FALSE(v.empty()) << name;
        } else {
            // Fatal, since the length of an unknown type is not known and nothing after it could
            // be read in step. The styles are filed as hard pointers, and in a new drawing none of
            // them is null.
            ASSERT_EQ(type, 3) << name;
            ZcDbHardPointerId v;
            filer.readHardPointerId(&v);
            EXPECT_FALSE(ZcDbObjectId(v).isNull()) << name;
        }
    }
    std::uint32_t own = 0;
    filer.readUInt32(&own);
    EXPECT_EQ(own, 1u);
    // Nothing may follow the class's own number; a value filed after it would be left over here.
    EXPECT_TRUE(filer.atEnd());
}

// ---- Factory label styles

struct Component {
    // What a label style is made of, in short: the name of the component and whether it is a text.
    // Components that are not texts, such as the tick, have no fields to read.
    std::wstring name;
    bool text;
};

// Takes the components in the order of the layout, so a test that compares the list checks the
// order as well.
std::vector<Component> componentsOf(TqDbLabelStyle& style) {
    std::vector<Component> out;
    for (int i = 0; i < style.layout().count(); ++i) {
        TqRsLabelEntity* c = style.layout().at(i);
        out.push_back({c->name().GetString(), c->asText() != nullptr});
    }
    return out;
}

// Null has two causes, no component at the index or one that is not a text. The tests check the
// pointer before they go further.
TqRsLabelEntityText* textOf(TqDbLabelStyle& style, int index) {
    TqRsLabelEntity* c = style.layout().at(index);
    return c ? c->asText() : nullptr;
}

// The collection for points on the network is the only label collection that starts with more than
// the standard style. The test checks its names, then what each style is made of and how it
// behaves when its label is dragged.
TEST_F(NetworkStyleTree, ThePointOnCollectionHoldsTheFourStyles) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const ZcDbObjectId pointOn = M::styleRoot(TqNt::kStyleLabelPointOn, db());
    std::vector<std::wstring> keys = keysOf(pointOn);
    // Compared as a set because the order does not matter here. A set hides a key that occurs
    // twice, so the number of keys is checked after it.
    EXPECT_EQ(std::set<std::wstring>(keys.begin(), keys.end()),
              (std::set<std::wstring>{kStandard, L"Тип сети", L"Пикет целый", L"Пикет дробный"}));
    EXPECT_EQ(keys.size(), 4u);
    // The standard style has the same component as the one for the network's type. The whole
    // station style is the one without the factory's stamp, so the stamp cannot be used to tell
    // whether a style came with the drawing.
    const struct {
        const wchar_t* name;
        bool stamped;
        std::vector<std::wstring> components;
    } rows[] = {
        {kStandard, true, {L"Тип сети (Текст)"}},
        {L"Тип сети", true, {L"Тип сети (Текст)"}},
        {L"Пикет целый", false, {L"Пикет (Текст)", L"Риска"}},
        {L"Пикет дробный", true, {L"Пикет (Текст)", L"Риска"}},
    };
    for (const auto& row : rows) {
        ZcDbObjectPointer<TqDbLabelStyle> style(childOf(pointOn, row.name), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << row.name;
        EXPECT_EQ(style->name(), CString(row.name));
        EXPECT_EQ(style->createdName() == CString(kTqStFactoryAuthor), row.stamped) << row.name;
        EXPECT_EQ(style->typeString(), CString(L"Стиль подписей сети - Точка на сети"));
        EXPECT_TRUE(style->layout().useScale().value()) << row.name;
        // The state of a dragged label is the same in all four: it can be dragged, and its mask is
        // shown with a gap of 0.3 to the text.
        TqRsLabelDraggedState& dragged = style->draggedState();
        EXPECT_TRUE(dragged.canBeDragged().value());
        EXPECT_TRUE(dragged.maskVisibility().value());
        EXPECT_TRUE(dragged.maskWipeout().value());
        EXPECT_DOUBLE_EQ(dragged.borderGap().value(), 0.3);
        std::vector<std::wstring> names;
        for (const Component& c : componentsOf(*style.object())) names.push_back(c.name);
        EXPECT_EQ(names, row.components) << row.name;
        EXPECT_EQ(M::styleType(style->objectId()), TqNt::kStyleLabelPointOn);
    }
}

// Turns a field as it stands in a text into a value that carries the field's own unit and
// precision. The kind has to fit the field: 3 gives a distance, 11 a station. The callers take the
// result into a unique_ptr and so own it.
TqStValue* valueOfField(int kind, const CString& field) {
    return tqstDefaultValue(kind, nullptr, field.GetString());
}

// The style is made without a drawing, so the caller owns it and no database has to close it. Its
// text joins fixed parts and two fields: the outer diameter in millimetres and the length in
// metres.
TEST(NetworkLabelStyles, TheCasingTextShowsMillimetresAndMetres) {
    std::unique_ptr<TqDbLabelStyle> style(
        M::createDefaultLabelStyle(TqNt::kStyleLabelCase, L"Футляр"));
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->layout().count(), 2);
    TqRsLabelEntityText* text = textOf(*style, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), CString(L"Футляр (Текст)"));
    // The two lists run side by side: names[0] is the value that fields[0] shows. The contents are
    // then compared with the fields themselves, so the test does not depend on how a field is
    // written.
    CStringArray names, fields;
    text->getValueList(names, fields);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"Футляр.Наружный диаметр"));
    EXPECT_EQ(names[1], CString(L"Футляр.Длина 3D"));
    EXPECT_EQ(text->contents().value(),
              CString(L"Футляр $") + fields[0] + L"мм L=" + fields[1] + L"м");
    // The unit is kept in each field, so one text can show 0.42 m as 420 and a length beside it in
    // metres. The letters мм and м are plain text in the contents and have to be changed together
    // with the unit here.
    const struct {
        int index;
        TqSt::DistanceUnitType unit;
        TqSt::PrecisionType precision;
    } units[] = {{0, TqSt::kDistanceMillimetre, TqSt::kPrecision0},
                 {1, TqSt::kDistanceMetre, TqSt::kPrecision1}};
    for (const auto& u : units) {
        std::unique_ptr<TqStValue> value(valueOfField(3, fields[u.index]));
        // A checked cast, since the value comes from reading a text and could be of another kind.
        auto* distance = dynamic_cast<TqStValueDistance*>(value.get());
        ASSERT_NE(distance, nullptr);
        EXPECT_EQ(distance->unit(), u.unit) << u.index;
        EXPECT_EQ(distance->precision(), u.precision) << u.index;
    }
    EXPECT_DOUBLE_EQ(text->height().value(), 2.6);
    EXPECT_DOUBLE_EQ(text->offsetY().value(), 1.5);
    EXPECT_EQ(text->attachment().value(), 7u);
    EXPECT_TRUE(text->maskVisibility().value());
    EXPECT_DOUBLE_EQ(text->borderGap().value(), 0.3);
    // The tick is a line from 1.0 above to 1.0 below, two units long, with an anchor for its end
    // point too. Without that anchor the end offset would have nothing of its own to refer to.
    TqRsLabelEntity* tick = style->layout().at(1);
    ASSERT_NE(tick->asLine(), nullptr);
    EXPECT_EQ(tick->name(), CString(L"Риска"));
    EXPECT_TRUE(tick->asLine()->useEndPointAnchor().value());
    EXPECT_DOUBLE_EQ(tick->asLine()->startPointYOffset().value(), 1.0);
    EXPECT_DOUBLE_EQ(tick->asLine()->endPointYOffset().value(), -1.0);
    EXPECT_EQ(style->typeString(), CString(L"Стиль подписей сети - Футляр"));
    EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
}

// Prefix and number stand side by side with nothing between them, so the prefix К and the number 1
// read as К1. A blank or a dash put into the contents would change every vertex label made with
// the factory style.
TEST(NetworkLabelStyles, TheVertexTextJoinsPrefixAndNumberWithoutASeparator) {
    std::unique_ptr<TqDbLabelStyle> style(
        M::createDefaultLabelStyle(TqNt::kStyleLabelVertex, L"В"));
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->layout().count(), 1);
    TqRsLabelEntityText* text = textOf(*style, 0);
    ASSERT_NE(text, nullptr);
    CStringArray names, fields;
    text->getValueList(names, fields);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"Вершина.Префикс"));
    EXPECT_EQ(names[1], CString(L"Вершина.Пользовательский номер"));
    // Comparing with the two fields joined shows that there is neither a separator nor any other
    // fixed text.
    EXPECT_EQ(text->contents().value(), fields[0] + fields[1]);
    EXPECT_DOUBLE_EQ(text->offsetX().value(), 1.0);
    EXPECT_EQ(text->attachment().value(), 6u);
}

// Lists the components of the other kinds and the values their texts show, both in the order of
// the layout. A crossing has separate texts for the good and the violated verdict and a third for
// the difference in elevation.
TEST(NetworkLabelStyles, EachKindHasItsComponentsAndValues) {
    const struct {
        Kind type;
        std::vector<std::wstring> components;
        std::vector<std::wstring> values;
    } rows[] = {
        {TqNt::kStyleLabelSegment,
         {L"Участок (Текст)", L"Риска"},
         {L"Труба.Наружный диаметр", L"Труба.Толщина стенки"}},
        {TqNt::kStyleLabelPointOn, {L"Тип сети (Текст)"}, {L"Сеть.Тип"}},
        {TqNt::kStyleLabelIntersection,
         {L"Сообщение - ОК (Текст)", L"Сообщение - Нарушение (Текст)", L"Разность отметок (Текст)"},
         {L"Общее.Сообщение ОК", L"Общее.Сообщение о нарушении", L"Общее.Разность отметок"}},
    };
    for (const auto& row : rows) {
        std::unique_ptr<TqDbLabelStyle> style(M::createDefaultLabelStyle(row.type, L"С"));
        ASSERT_NE(style, nullptr);
        std::vector<std::wstring> components, values;
        for (int i = 0; i < style->layout().count(); ++i) {
            TqRsLabelEntity* c = style->layout().at(i);
            components.push_back(c->name().GetString());
            // Only texts have values; the tick of the run's style is counted among the components
            // and skipped here.
            if (TqRsLabelEntityText* text = c->asText()) {
                CStringArray names, fields;
                text->getValueList(names, fields);
                for (INT_PTR n = 0; n < names.GetSize(); ++n)
                    values.push_back(names[n].GetString());
            }
        }
        EXPECT_EQ(components, row.components) << row.type;
        EXPECT_EQ(values, row.values) << row.type;
    }
    std::unique_ptr<TqDbLabelStyle> segment(
        M::createDefaultLabelStyle(TqNt::kStyleLabelSegment, L"С"));
    CStringArray names, fields;
    textOf(*segment, 0)->getValueList(names, fields);
    ASSERT_EQ(fields.GetSize(), 2);
    EXPECT_EQ(textOf(*segment, 0)->contents().value(),
              CString(L"$") + fields[0] + L"x" + fields[1]);
    // Each factory answers null for a kind of the other sort, so a caller has to check the result
    // before naming or filing the style.
    EXPECT_EQ(M::createDefaultLabelStyle(TqNt::kStyleTableEntity, L"С"), nullptr);
    EXPECT_EQ(M::createDefaultTableStyle(TqNt::kStyleLabelVertex, L"С"), nullptr);
}

}  // namespace

namespace {

// Both station styles have the same text, ПК and one field, and the same value. They differ only
// in the output setting inside the field: the station number alone or the station in full. Copying
// the contents from one to the other would therefore change what is shown.
TEST_F(NetworkStyleTree, TheIntegerStationStyleShowsTheStationNumberOnly) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const ZcDbObjectId pointOn = M::styleRoot(TqNt::kStyleLabelPointOn, db());
    const struct {
        const wchar_t* name;
        TqSt::OutputType output;
    } rows[] = {{L"Пикет целый", TqSt::kOutputStationNumber},
                {L"Пикет дробный", TqSt::kOutputFull}};
    for (const auto& row : rows) {
        ZcDbObjectPointer<TqDbLabelStyle> style(childOf(pointOn, row.name), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << row.name;
        TqRsLabelEntityText* text = textOf(*style.object(), 0);
        ASSERT_NE(text, nullptr);
        CStringArray names, fields;
        text->getValueList(names, fields);
        ASSERT_EQ(names.GetSize(), 1);
        EXPECT_EQ(names[0], CString(L"Точка.Пикет"));
        EXPECT_EQ(text->contents().value(), CString(L"ПК ") + fields[0]);
        // Read as a station, kind 11. The station value is a kind of number, which is why the cast
        // below goes to the number's class, where the output setting is kept.
        std::unique_ptr<TqStValue> value(valueOfField(11, fields[0]));
        auto* number = dynamic_cast<TqStValueDouble*>(value.get());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->output(), row.output) << row.name;
    }
}

}  // namespace

namespace {

// The using declaration lets the tests call this factory by name; nothing else is added to the
// manager.
struct ManagerFactories : TqNtStyleManager {
    using TqNtStyleManager::createDefaultNetworkObjectStyle;
};

// The module looks for the node of network object styles but does not make it, so the first call
// has no place for its style and answers null. Once a node with that key stands below Network, the
// same call makes the style there.
TEST_F(NetworkStyleTree, NetworkObjectStylesGoOnlyIntoANodeSomeoneElseMade) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    EXPECT_TRUE(ManagerFactories::createDefaultNetworkObjectStyle(L"Сеть 1", db()).isNull());
    const ZcDbObjectId node = addNode(M::rootNetwork(db()), L"Network_Object_Styles", L"Стили");
    ASSERT_EQ(M::styleRoot(TqNt::kStyleNetworkObject, db()), node);
    const ZcDbObjectId made = ManagerFactories::createDefaultNetworkObjectStyle(L"Сеть 1", db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(childOf(node, L"Сеть 1"), made);
    // The name is taken now, and as with the other factories a second call gives null and leaves
    // the first style alone.
    EXPECT_TRUE(ManagerFactories::createDefaultNetworkObjectStyle(L"Сеть 1", db()).isNull());
    ZcDbObjectPointer<TqDbStyleObject> style(made, ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    EXPECT_EQ(style->name(), CString(L"Сеть 1"));
    // The kind has no type text of its own, so the style bears the one for an unknown style,
    // although it is stamped and named like the others.
    EXPECT_EQ(style->typeString(), CString(L"Неизвестный стиль"));
    EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
    EXPECT_EQ(style->ownerId(), node);
}

}  // namespace

namespace {

// The expected columns are made by the table's own class, so a column added there does not break
// this test; what it checks is that the manager uses that class for each of the three styles.
TEST_F(NetworkStyleTree, TheElementTableStylesHaveTheTablesColumns) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    const ZcDbObjectId node = M::styleRoot(TqNt::kStyleTableEntity, db());
    const struct {
        const wchar_t* name;
        bool standard;
    } rows[] = {{kStandard, true}, {L"Вершины", false}, {L"Участки", false}};
    for (const auto& row : rows) {
        TqDbTableStyle expected;
        // The standard style has a maker of its own, the two others are made by name. A name the
        // maker did not know would show in the count of columns.
        if (row.standard)
            TqDbTableDataNetworkEntity::makeDefaultTableStyle(&expected);
        else
            TqDbTableDataNetworkEntity::makeTableStyle(&expected, row.name);
        ZcDbObjectPointer<TqDbTableStyle> style(childOf(node, row.name), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << row.name;
        // Two empty styles would agree in their counts, so the style must have columns at all.
        EXPECT_GT(style->count(), 0) << row.name;
        EXPECT_EQ(style->count(), expected.count()) << row.name;
        EXPECT_EQ(style->typeString(), CString(L"Стиль таблицы сетей - Элементы сети"));
    }
}

// The standard well table style has the well table's sixteen columns, the
// first header upright and the others vertical.
TEST_F(NetworkStyleTree, TheWellTableStyleHasTheTablesColumns) {
    ASSERT_EQ(M::createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbTableStyle> style(M::styleStandard(TqNt::kStyleTableWell, db()),
                                            ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    // Fatal, since the checks below read the columns 0 and 15, the two ends of the sixteen.
    ASSERT_EQ(style->count(), 16);
    EXPECT_DOUBLE_EQ(style->headerRowHeight(), 100);
    EXPECT_EQ(style->at(0)->headerText(), CString(TqNt::kWellNumber));
    // The first header is the exception to the vertical ones, and the last column also has a
    // header above its own, which reads Люк.
    EXPECT_FALSE(style->at(0)->isVerticalHeaderText());
    EXPECT_TRUE(style->at(15)->isVerticalHeaderText());
    EXPECT_EQ(style->at(15)->upperHeaderText(), CString(L"Люк"));
}

}  // namespace

namespace {

// A new drawing's trench collections each hold a standard style of their
// table type with its default columns; a style's kind follows its table
// type, wherever it is kept.
TEST_F(NetworkStyleTree, TheTrenchCollectionsHoldTheirStandardStyles) {
    // Covers three rules: each trench collection starts with one standard style of its table type,
    // a taken name is refused as elsewhere, and the kind of such a style comes from its table type
    // and not from the node that holds it.
    ASSERT_EQ(M::createDatabase(db()), 1);
    // The counts are those of the default columns: 29 for runs, 26 for pits and none for the
    // summary, whose style is made and filed all the same.
    const struct {
        Kind type;
        TqDbNetTrenchTableStyle::TableType table;
        int columns;
        const wchar_t* typeString;
    } rows[] = {
        {TqNt::kStyleTrenchTableSegment, TqDbNetTrenchTableStyle::kTableTrenchSegment, 29,
         L"Стиль таблицы траншеи - Участок"},
        {TqNt::kStyleTrenchTablePit, TqDbNetTrenchTableStyle::kTableTrenchDitch, 26,
         L"Стиль таблицы траншеи - Котлован"},
        {TqNt::kStyleTrenchTableSummary, TqDbNetTrenchTableStyle::kTableTrenchSummary, 0,
         L"Стиль таблицы траншеи - Сводная"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(keysOf(M::styleRoot(row.type, db())), (std::vector<std::wstring>{kStandard}));
        const ZcDbObjectId id = M::styleStandard(row.type, db());
        EXPECT_EQ(M::styleType(id), row.type);
        ZcDbObjectPointer<TqDbNetTrenchTableStyle> style(id, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << row.type;
        EXPECT_EQ(style->tableType(), row.table);
        EXPECT_EQ(style->count(), row.columns);
        EXPECT_EQ(style->name(), CString(kStandard));
        EXPECT_EQ(style->typeString(), CString(row.typeString));
        EXPECT_TRUE(childOf(M::styleRoot(row.type, db()), L"Стандартный") == id);
    }
    // A second standard is refused; another name is made.
    EXPECT_TRUE(M::createDefault(TqNt::kStyleTrenchTablePit, kStandard, db()).isNull());
    const ZcDbObjectId second = M::createDefault(TqNt::kStyleTrenchTablePit, L"Котлованы", db());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(M::styleType(second), TqNt::kStyleTrenchTablePit);

    // Kept in the runs' collection, a pit table style is still a pit one,
    // and a table type outside the three is no kind.
    ZcDbObjectId moved;
    {
        ZcDbObjectPointer<TqDbTreeNode> runs(M::styleRoot(TqNt::kStyleTrenchTableSegment, db()),
                                             ZcDb::kForWrite);
        ASSERT_EQ(runs.openStatus(), Zcad::eOk);
        // Made for pits but filed among the runs, so that node and table type disagree and the
        // answer shows which of them counts.
        auto* pits = new TqDbNetTrenchTableStyle(TqDbNetTrenchTableStyle::kTableTrenchDitch);
        ASSERT_EQ(db()->addZcDbObject(moved, pits), Zcad::eOk);
        pits->close();
        runs->setAt(L"Котлованы", moved, true);
    }
    // A plain table style takes its kind from its owner; this class does not. Moving a trench
    // style to another collection therefore leaves its type text and kind as they were.
    EXPECT_EQ(M::styleType(moved), TqNt::kStyleTrenchTablePit);
    {
        ZcDbObjectPointer<TqDbNetTrenchTableStyle> odd(moved, ZcDb::kForWrite);
        // The cast sets a table type outside the three known ones. The style then has no kind and
        // answers 0, although it still lies in a collection that has one.
        odd->setTableType(static_cast<TqDbNetTrenchTableStyle::TableType>(5));
    }
    EXPECT_EQ(M::styleType(moved), 0);
}

}  // namespace
