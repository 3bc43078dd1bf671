// The sections branch of the style tree: what a new drawing gets, how older
// trees are taken in, the lookups by kind and the kinds of styles, default
// styles on request, and a damaged tree that answers null instead of
// stopping the host.
#include "tqsectionobjects/tqscstylemanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "afx/afxmessagebox.h"
#include "sectionstesting.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqrscrosssectiongenerator.h"
#include "tqsectionobjects/tqrssectionviewband.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/rx/zrxabort.h"

namespace sctree {

using StyleTree = sctest::LoadedSections;
using Node = ZcDbObjectPointer<TqDbTreeNode>;

// Serves both as the key under which a style lies in its node and as the name the style reports,
// since the tests look it up with childOf and compare it with name().
constexpr const wchar_t* kStandard = L"Стандартный";

// The branch as the module's tree holds it: kind, key, parent kind (0: the
// styles root), caption, sort flag.
struct TreeRow {
    // The kind number: styleRoot takes it to find the node, and styleType gives it back for that
    // node's id.
    int type;
    const wchar_t* key;
    int parent;
    const wchar_t* caption;
    bool sorted;
};
// A parent stands before its children, so a test that walks the rows in order has already checked
// the node it starts from: row 21 hangs on 20, 20 on 10, 10 on 1. The rows with the sort flag set
// are exactly the kinds of kStyles; the eight group nodes are unsorted.
const TreeRow kTree[] = {
    {1, L"Sections_Root", 0, L"СЕЧЕНИЯ", false},
    {10, L"Sample_Line", 1, L"Линия сечения", false},
    {15, L"Line_Object_Styles", 10, L"Стили линии сечения", true},
    {20, L"Line_Label_Styles", 10, L"Стили подписей", false},
    {21, L"Line_Label_Line", 20, L"Линия сечения", true},
    {30, L"Section", 1, L"Сечение", false},
    {31, L"Section_Object_Styles", 30, L"Стили сечения", true},
    {50, L"Section_Label_Styles", 30, L"Стили подписей", false},
    {51, L"Section_Label_Set", 50, L"Наборы подписей", true},
    {52, L"Section_Label_Point", 50, L"Точка", true},
    {53, L"Section_Label_Surface", 50, L"Прямая", true},
    {55, L"Section_Label_Offset", 50, L"Смещение", true},
    {60, L"Section_View", 1, L"Окно сечения", false},
    {65, L"View_Object_Styles", 60, L"Стили окна сечения", true},
    {70, L"View_GroupPlot_Styles", 60, L"Стили размещения", true},
    {80, L"View_Label_Styles", 60, L"Стили подписей", false},
    {81, L"View_Label_OffsetElevation", 80, L"Смещение - Отметка", true},
    {82, L"View_Label_Grade", 80, L"Уклон", true},
    {83, L"View_Label_Alignment", 80, L"Ось трассы", true},
    {84, L"View_Label_Intertrack", 80, L"Междупутье", true},
    {85, L"View_Label_Projection", 80, L"Проекция объекта", true},
    {90, L"View_Band_Styles", 60, L"Стили полосок", false},
    {91, L"View_Band_Set", 90, L"Набор полосок", true},
    {92, L"View_Band_Section", 90, L"Данные сечения", true},
    {93, L"View_Band_Segment", 90, L"Сегменты сечения", true},
};

// The kinds that hold styles, their type texts and help pages.
struct StyleRow {
    int type;
    const wchar_t* typeText;
    const wchar_t* help;
};
// A kind of kTree is missing here when its node groups other nodes, such as 10, 50 or 80. The
// tests use such missing numbers as the cases that must be refused.
const StyleRow kStyles[] = {
    {15, L"Стиль линии сечения", L"pop_lin_style.htm"},
    {21, L"Стиль подписей линии сечения", L"pop_podp_style.htm"},
    {31, L"Стиль сечения", L"pop0402.htm"},
    {51, L"Набор подписей сечения", L"pop_podp_pop.htm"},
    {52, L"Стиль подписей сечения - Точка", L"pop_podp_pop.htm"},
    {53, L"Стиль подписей сечения - Прямая", L"pop_podp_pop.htm"},
    {55, L"Стиль подписей сечения - Смещение", L"pop_podp_pop.htm"},
    {65, L"Стиль окна сечения", L"pop_win_style.htm"},
    {70, L"Стиль размещения окон сечения", L"gos_reorg_styles.htm"},
    {81, L"Стиль подписей окна сечения - Смещение - Отметка", L"pop07.htm"},
    {82, L"Стиль подписей окна сечения - Уклон", L"pop07.htm"},
    {83, L"Стиль подписей окна сечения - Ось трассы", L"pop07.htm"},
    {84, L"Стиль подписей окна сечения - Междупутье", L"pop07.htm"},
    {85, L"Стиль подписей окна сечения - Проекция объекта", L"pop07.htm"},
    {91, L"Набор полосок окна сечения", L"pop_band.htm"},
    {92, L"Стиль полоски окна сечения - Данные сечения", L"pop_band.htm"},
    {93, L"Стиль полоски окна сечения - Сегменты сечения", L"pop_band.htm"},
};

// Kind 51 is left out although it sits beside the label kinds: its node holds sets that refer to
// label styles, so it has no expression storage and createDefaultLabelStyle refuses it.
bool isLabelType(int type) {
    for (int label : {21, 52, 53, 55, 81, 82, 83, 84, 85})
        if (label == type) return true;
    return false;
}

// The application is reached through a pointer that is not checked, so this may be called only
// while the module is loaded, which the fixture sees to. The reference is const, hence even
// createDatabase and createDefault are called as const methods.
const TqScStyleManager& manager() {
    return *tqscGetApplication()->styleManager();
}

// The child under a key, walking down from the styles root.
ZcDbObjectId childOf(const ZcDbObjectId& parentId, const wchar_t* key) {
    Node parent(parentId, ZcDb::kForRead);
    return parent.openStatus() == Zcad::eOk ? parent->at(CString(key)) : ZcDbObjectId::kNull;
}

// -1 stands for a node that does not open, which keeps it apart from a node that opens and holds
// 0. On the line node the value is the version stamp of the branch.
int nodeData(const ZcDbObjectId& id) {
    Node node(id, ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->data() : -1;
}

void setNodeData(const ZcDbObjectId& id, int data) {
    Node node(id, ZcDb::kForWrite);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    node->setData(data);
}

// The keys come in the order of the node's own index, so comparing the result checks order as well
// as content. A node that does not open gives the same empty list as an empty node; a comparison
// with a list of expected names fails on both.
std::vector<std::wstring> keysOf(const ZcDbObjectId& id) {
    std::vector<std::wstring> keys;
    Node node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return keys;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId child;
        node->at(i, key, child);
        keys.emplace_back(key.GetString());
    }
    return keys;
}

// The name the drawing's user is known by, for comparison with the author stamped on a style. It
// stays empty when the variable cannot be read or is not a string.
CString loginName() {
    resbuf rb{};
    CString name;
    if (zcedGetVar(L"LOGINNAME", &rb) == RTNORM && rb.restype == RTSTR && rb.resval.rstring) {
        // The CString takes its own copy first, since the buffer handed over in the resbuf is
        // released right after.
        name = rb.resval.rstring;
        delete[] rb.resval.rstring;
    }
    return name;
}

// Takes the module's branch out of the style tree again.
void dropSectionsBranch(ZcDbDatabase* database) {
    Node styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
    ASSERT_EQ(styles.openStatus(), Zcad::eOk);
    styles->remove(CString(L"Sections_Root"));
}

// Aborts throw while it lives, so that a test sees any of them.
struct AbortsThrow {
    // The log is emptied first, so a later check that it is empty speaks only of the calls made
    // since. The tests therefore create this object after their own preparation and just before
    // the calls they judge.
    AbortsThrow() {
        zrx::clearAbortLog();
        zrx::setAbortThrows(true);
    }
    // Throwing is switched off outright and not set back to an earlier state, so one of these
    // objects should not live inside the scope of another.
    ~AbortsThrow() { zrx::setAbortThrows(false); }
};

// The fixture hands over a drawing whose branch is already built, so nothing is created here. Each
// node is reached in two ways, by its key from the parent and by its kind through the manager, and
// both must give the same id.
TEST_F(StyleTree, ANewDrawingGetsEveryNodeWithItsCaptionAndSortFlag) {
    for (const TreeRow& row : kTree) {
        SCOPED_TRACE(row.type);
        // Parent 0 has no kind of its own and stands for the styles root of the drawing. For row
        // 15 the start is the node of kind 10, which an earlier pass has compared with its key
        // path.
        const ZcDbObjectId parent =
            row.parent ? manager().styleRoot(row.parent, db()) : tqstGetStylesRoot(db());
        const ZcDbObjectId id = childOf(parent, row.key);
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(manager().styleRoot(row.type, db()), id);
        Node node(id, ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        EXPECT_EQ(node->caption(), CString(row.caption));
        EXPECT_EQ(node->needSort(), row.sorted);
        EXPECT_EQ(node->key(), CString(row.key));
        node.close();
        EXPECT_EQ(manager().styleType(id), row.type);
    }
    // The named roots are shorthands for kinds 1, 10, 30 and 60 and must not drift away from the
    // lookup by number.
    EXPECT_EQ(manager().root(db()), manager().styleRoot(1, db()));
    EXPECT_EQ(manager().lineRoot(db()), manager().styleRoot(10, db()));
    EXPECT_EQ(manager().sectionRoot(db()), manager().styleRoot(30, db()));
    EXPECT_EQ(manager().viewRoot(db()), manager().styleRoot(60, db()));
    // Group nodes hold only nodes; the nodes come in the order of the table.
    EXPECT_EQ(keysOf(manager().styleRoot(80, db())),
              (std::vector<std::wstring>{L"View_Label_OffsetElevation", L"View_Label_Grade",
                                         L"View_Label_Alignment", L"View_Label_Intertrack",
                                         L"View_Label_Projection"}));
    // Besides 0 and a number far outside, these are gaps right next to used kinds: 16 follows 15,
    // 54 lies between 53 and 55, 94 follows 93. A lookup that rounds to a neighbour or a group
    // would show up here.
    for (int unknown : {0, 2, 16, 54, 94, 1000})
        EXPECT_TRUE(manager().styleRoot(unknown, db()).isNull()) << unknown;
}

TEST_F(StyleTree, ANewDrawingGetsOneStandardOfEveryKindTypedAndStamped) {
    const CString login = loginName();
    // If the user's login were the same as the factory author, the author check further down could
    // not tell the two apart, so the test stops here.
    ASSERT_NE(login, CString(kTqStFactoryAuthor));
    for (const StyleRow& row : kStyles) {
        SCOPED_TRACE(row.type);
        const ZcDbObjectId nodeId = manager().styleRoot(row.type, db());
        const std::vector<std::wstring> keys = keysOf(nodeId);
        // Kind 92 is the one exception among the style kinds: it starts with three styles, the
        // others with the standard alone. The whole list is compared, so an extra style fails as
        // much as a missing one.
        if (row.type == 92)
            EXPECT_EQ(keys, (std::vector<std::wstring>{kStandard, L"Отметки", L"Расстояния"}));
        else
            EXPECT_EQ(keys, std::vector<std::wstring>{kStandard});
        const ZcDbObjectId standard = manager().styleStandard(row.type, db());
        ASSERT_FALSE(standard.isNull());
        EXPECT_EQ(manager().styleType(standard), row.type);
        ZcDbObjectPointer<TqDbStyleObject> style(standard, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), CString(kStandard));
        EXPECT_EQ(style->typeString(), CString(row.typeText));
        // The owner must be the node itself, because the manager derives the kind of label styles
        // and storages from their owner.
        EXPECT_EQ(style->ownerId(), nodeId);
        // The data band styles are the user's, the others the maker's.
        EXPECT_EQ(style->createdName(), row.type == 92 ? login : CString(kTqStFactoryAuthor));
        style.close();
        // Every label node, and only those, carries an expression storage.
        const ZcDbObjectId storage = manager().styleExpressionStorage(row.type, db());
        // One comparison covers both directions: kind 21 must have a storage (false equals false),
        // kind 15 must have none (true equals true).
        EXPECT_EQ(storage.isNull(), !isLabelType(row.type));
        if (!storage.isNull()) {
            ZcDbObjectPointer<TqDbExpressionStorage> held(storage, ZcDb::kForRead);
            ASSERT_EQ(held.openStatus(), Zcad::eOk);
            EXPECT_EQ(held->ownerId(), nodeId);
            EXPECT_EQ(held->createdName(), CString(kTqStFactoryAuthor));
            // The storage is let go before its id goes to the manager, so that the answer does not
            // depend on a pointer held here.
            held.close();
            EXPECT_EQ(manager().styleType(storage), row.type);
        }
    }
}

TEST_F(StyleTree, TheDataBandsAreElevationsTwiceAndDistancesOnce) {
    const ZcDbObjectId node = manager().styleRoot(92, db());
    // The height tells the contents apart: the standard and "Отметки" share 15.0, "Расстояния" has
    // 10.0. Each band is fetched by its key, so the order within the node plays no part.
    const std::pair<const wchar_t*, double> heights[] = {
        {kStandard, 15.0}, {L"Отметки", 15.0}, {L"Расстояния", 10.0}};
    for (const auto& [name, height] : heights) {
        ZcDbObjectPointer<TqDbSectionViewBandStyleSection> band(childOf(node, name),
                                                                ZcDb::kForRead);
        ASSERT_EQ(band.openStatus(), Zcad::eOk) << CString(name).GetString();
        EXPECT_DOUBLE_EQ(band->height(), height);
        EXPECT_EQ(band->createdName(), loginName());
    }
}

TEST_F(StyleTree, TheSetsAndSettingsFindTheStandards) {
    // The band set's default band and the label set's generators take the
    // standards made before them.
    {
        ZcDbObjectPointer<TqDbSectionViewBandSet> set(manager().styleStandard(91, db()),
                                                      ZcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Zcad::eOk);
        // The count is asserted before the first band is taken, as an empty set would have none to
        // dereference. One band also proves that the set refers to the standard alone and not to
        // all three data band styles.
        ASSERT_EQ(set->bandBottomCount(), 1);
        EXPECT_EQ(set->bandBottomFirst()->style(), manager().styleStandard(92, db()));
    }
    {
        ZcDbObjectPointer<TqDbCrossSectionLabelSet> set(manager().styleStandard(51, db()),
                                                        ZcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Zcad::eOk);
        // Exactly two generators, checked before they are indexed. Their order counts: the point
        // style (52) comes first, the straight one (53) second, and the offset style (55) is not
        // part of the standard set.
        ASSERT_EQ(set->count(), 2);
        EXPECT_EQ(set->at(0)->styleId(), manager().styleStandard(52, db()));
        EXPECT_EQ(set->at(1)->styleId(), manager().styleStandard(53, db()));
    }
    // The settings are no style kind and have no node of their own. They lie as a plain entry
    // under "Section_Settings" in the line node, beside its child nodes, and that node owns them.
    const ZcDbObjectId settingsId = manager().settings(db());
    ASSERT_FALSE(settingsId.isNull());
    EXPECT_EQ(settingsId, childOf(manager().lineRoot(db()), L"Section_Settings"));
    ZcDbObjectPointer<TqDbSettingsSection> settings(settingsId, ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    EXPECT_EQ(settings->ownerId(), manager().lineRoot(db()));
    EXPECT_EQ(settings->sourceManual_Style(), manager().styleStandard(31, db()));
    EXPECT_EQ(settings->sourceManual_LabelSet(), manager().styleStandard(51, db()));
    // The data of the line node serves as the version stamp of the whole branch; 2 is the current
    // one.
    EXPECT_EQ(nodeData(manager().lineRoot(db())), 2);
}

TEST_F(StyleTree, OlderGroupNodesMoveBelowTheModuleRootAndOnlyThere) {
    dropSectionsBranch(db());
    ZcDbObjectId old[3];
    {
        // The three group nodes are put directly below the styles root, where older trees kept
        // them. The scope closes the styles node before createDatabase needs to change it.
        Node styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        // The 2 becomes the node's data, so this old tree already carries the current stamp on its
        // line node; the other two nodes get 0.
        old[0] = styles->create(CString(L"Sample_Line"), L"Линия сечения", 2, false);
        old[1] = styles->create(CString(L"Section"), L"Сечение", 0, false);
        old[2] = styles->create(CString(L"Section_View"), L"Окно сечения", 0, false);
    }
    ASSERT_EQ(manager().createDatabase(db()), 1);
    const ZcDbObjectId moduleRoot = childOf(tqstGetStylesRoot(db()), L"Sections_Root");
    ASSERT_FALSE(moduleRoot.isNull());
    // The old places must be empty, otherwise a node would be reachable by two paths.
    for (const wchar_t* key : {L"Sample_Line", L"Section", L"Section_View"})
        EXPECT_TRUE(childOf(tqstGetStylesRoot(db()), key).isNull()) << CString(key).GetString();
    // The ids are compared, not just the keys: the nodes themselves are moved, so whatever refers
    // to them by id stays valid. Building new nodes with equal keys would fail here.
    EXPECT_EQ(childOf(moduleRoot, L"Sample_Line"), old[0]);
    EXPECT_EQ(childOf(moduleRoot, L"Section"), old[1]);
    EXPECT_EQ(childOf(moduleRoot, L"Section_View"), old[2]);
    for (const ZcDbObjectId& id : old) {
        Node node(id, ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        // Besides the entry in the new parent the owner has to follow, or a walk upwards from the
        // node would still end at the old place.
        EXPECT_EQ(node->ownerId(), moduleRoot);
    }
    // A branch of the current version gets its settings and keeps version 2.
    EXPECT_FALSE(manager().settings(db()).isNull());
    EXPECT_EQ(nodeData(old[0]), 2);
}

TEST_F(StyleTree, AnExistingBranchGetsItsSettingsAndOnlyACurrentOneTheStamp) {
    // The stamp written into the line node before the run and the one expected after it.
    struct Case {
        int stored;
        int after;
    };
    // A newer tree and an older one (of today's shape: version 0 trees have
    // their own) are both brought to the current version.
    for (const Case& c : {Case{3, 2}, Case{2, 2}, Case{1, 2}}) {
        SCOPED_TRACE(c.stored);
        // Both ids are fetched anew on each pass, because the pass before has replaced the
        // settings object.
        const ZcDbObjectId line = manager().lineRoot(db());
        const ZcDbObjectId settings = manager().settings(db());
        ASSERT_FALSE(settings.isNull());
        {
            // Scoped so that the line node is closed again before createDatabase, which writes the
            // stamp into this same node.
            Node node(line, ZcDb::kForWrite);
            node->setData(c.stored);
            node->remove(CString(L"Section_Settings"));
        }
        {
            // Taking the entry out of the node leaves the object in the drawing, so it is erased
            // as well. Settings found after the run must then be a new object, which the
            // comparison of ids confirms.
            ZcDbObjectPointer<ZcDbObject> stray(settings, ZcDb::kForWrite);
            ASSERT_EQ(stray.openStatus(), Zcad::eOk);
            stray->erase();
        }
        // The data band node is the sample for the rest of the tree, since it holds three styles.
        // A second build of the standards would change this list.
        const std::vector<std::wstring> before = keysOf(manager().styleRoot(92, db()));
        EXPECT_EQ(manager().createDatabase(db()), 1);
        EXPECT_EQ(nodeData(line), c.after);
        const ZcDbObjectId made = manager().settings(db());
        EXPECT_FALSE(made.isNull());
        EXPECT_NE(made, settings);
        // Nothing else is built again.
        EXPECT_EQ(keysOf(manager().styleRoot(92, db())), before);
        // Settings it has are kept.
        EXPECT_EQ(manager().createDatabase(db()), 1);
        EXPECT_EQ(manager().settings(db()), made);
    }
}

TEST_F(StyleTree, TheDefaultOfAKindIsWhatTheSettingsHold) {
    // In a new drawing the settings hold the standard of all seventeen style kinds, so default and
    // standard are the same id at first.
    for (const StyleRow& row : kStyles)
        EXPECT_EQ(manager().styleDefault(row.type, db()), manager().styleStandard(row.type, db()))
            << row.type;
    // Another style set as the default is answered; kinds the settings do
    // not keep answer null.
    const ZcDbObjectId second = manager().createDefault(65, L"Второй", db());
    {
        ZcDbObjectPointer<TqDbSettingsSection> settings(manager().settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        settings->setStyleId(TqSc::kStyleViewObject, second);
    }
    EXPECT_EQ(manager().styleDefault(65, db()), second);
    // None of these numbers holds styles: they are group nodes such as 10, 20 and 50, or numbers
    // without a node.
    for (int other : {0, 1, 10, 16, 20, 50, 94})
        EXPECT_TRUE(manager().styleDefault(other, db()).isNull()) << other;
    // Settings held open elsewhere, or none at all: null, nothing stopped.
    AbortsThrow aborts;
    {
        // While this pointer holds the settings for write, the manager cannot open them for read.
        // The answer must be null, and not the style read a moment ago.
        ZcDbObjectPointer<TqDbSettingsSection> held(manager().settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Zcad::eOk);
        EXPECT_TRUE(manager().styleDefault(65, db()).isNull());
    }
    {
        // Now the entry itself is gone, so the lookup already ends at the line node. The scope
        // closes that node first; otherwise the null could come from the node being locked.
        Node line(manager().lineRoot(db()), ZcDb::kForWrite);
        line->remove(CString(L"Section_Settings"));
    }
    EXPECT_TRUE(manager().styleDefault(65, db()).isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(StyleTree, TheSettingsOfAnExistingBranchAreBroughtToTheirLayout) {
    // Settings saved before any layout had a number: the label sets and the
    // later label styles are filled in, what they held stays.
    auto* older = new TqDbSettingsSection(db());
    ASSERT_EQ(older->savedSettingsVersion(), 0);
    ZcDbObjectId olderId;
    ASSERT_EQ(db()->addZcDbObject(olderId, older), Zcad::eOk);
    // An object added to the database stays open until it is closed. Without this the manager
    // could not open the settings to bring them up to date.
    older->close();
    {
        Node line(manager().lineRoot(db()), ZcDb::kForWrite);
        // The entry is replaced under the key the manager looks for, so the run below finds
        // settings already there and has to upgrade them.
        ASSERT_GE(line->setAt(CString(L"Section_Settings"), olderId, true), 0);
    }
    ASSERT_EQ(manager().createDatabase(db()), 1);
    // The same id: the settings are upgraded in place, and what the user had set in them is not
    // lost to a new object.
    EXPECT_EQ(manager().settings(db()), olderId);
    {
        ZcDbObjectPointer<TqDbSettingsSection> settings(olderId, ZcDb::kForRead);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        EXPECT_EQ(settings->savedSettingsVersion(), TqDbSettingsSection::kCurrentSettingsVersion);
        EXPECT_EQ(settings->styleId(TqSc::kStyleSectionLabelSet),
                  manager().styleStandard(51, db()));
        EXPECT_EQ(settings->styleId(TqSc::kStyleViewLabelAlignment),
                  manager().styleStandard(83, db()));
        // An entry that belonged to the first layout is left as it was, even though it is null
        // here. The upgrade fills in what later layouts added and does not treat every empty entry
        // as missing.
        EXPECT_TRUE(settings->styleId(TqSc::kStyleLineObject).isNull());
    }
    EXPECT_EQ(nodeData(manager().lineRoot(db())), 2);
}

TEST_F(StyleTree, StyleTypeJudgesLabelStylesAndStoragesByTheirOwner) {
    EXPECT_EQ(manager().styleType(manager().styleExpressionStorage(82, db())), 82);
    EXPECT_EQ(manager().styleType(ZcDbObjectId::kNull), 0);
    // A label style without owner.
    auto* loose = new TqDbLabelStyle();
    ZcDbObjectId looseId;
    ASSERT_EQ(db()->addZcDbObject(looseId, loose), Zcad::eOk);
    loose->close();
    EXPECT_EQ(manager().styleType(looseId), 0);
    // A child of a label style is of its parent's kind.
    ZcDbObjectId childId;
    {
        ZcDbObjectPointer<TqDbLabelStyle> parent(manager().styleStandard(84, db()),
                                                 ZcDb::kForWrite);
        ASSERT_EQ(parent.openStatus(), Zcad::eOk);
        // The child is owned by its parent style and not by the node, so the manager has to look
        // further up than the direct owner to arrive at kind 84.
        childId = parent->create(CString(L"Вариант"));
    }
    ASSERT_FALSE(childId.isNull());
    EXPECT_EQ(manager().styleType(childId), 84);
    // A label style in a node that is no label node, or outside the branch.
    auto* misplaced = new TqDbLabelStyle();
    ZcDbObjectId misplacedId;
    ASSERT_EQ(db()->addZcDbObject(misplacedId, misplaced), Zcad::eOk);
    misplaced->close();
    {
        // Node 15 is a known kind, yet it is no label node. The object's class and its place
        // contradict each other, and the answer is 0 and not 15.
        Node node(manager().styleRoot(15, db()), ZcDb::kForWrite);
        ASSERT_GE(node->setAt(CString(L"Чужой"), misplacedId, true), 0);
    }
    EXPECT_EQ(manager().styleType(misplacedId), 0);
    // Nodes by their exact key.
    ZcDbObjectId other;
    {
        Node node(manager().styleRoot(15, db()), ZcDb::kForWrite);
        // Differs from "Line_Object_Styles" in letter case alone. Keys of the branch are compared
        // exactly, unlike the names of styles, where a different case still counts as taken.
        other = node->create(CString(L"line_object_styles"), L"x", 0, false);
    }
    EXPECT_EQ(manager().styleType(other), 0);
    EXPECT_EQ(manager().styleType(tqstGetStylesRoot(db())), 0);
}

TEST_F(StyleTree, TypeTextsAndHelpPagesByKind) {
    for (const StyleRow& row : kStyles) {
        EXPECT_EQ(manager().styleTypeString(row.type), CString(row.typeText)) << row.type;
        EXPECT_EQ(manager().styleHelpTheme(row.type), CString(row.help)) << row.type;
    }
    // Group nodes, the retired 35 and unused numbers share one fallback text and get an empty help
    // page, so a caller has to expect both.
    for (int other : {0, 1, 10, 20, 35, 50, 60, 80, 90, 94}) {
        EXPECT_EQ(manager().styleTypeString(other), CString(L"Неизвестный стиль")) << other;
        EXPECT_TRUE(manager().styleHelpTheme(other).IsEmpty()) << other;
    }
}

TEST_F(StyleTree, OldKindsTellTheUserAndAnswerNull) {
    const std::pair<int, const wchar_t*> old[] = {
        {35, L"Ошибка обращения к типу TqSc::kSectionStyleSet"},
        {40, L"Ошибка обращения к типу kSectionObjectStyles"},
        {41, L"Ошибка обращения к типу kSectionObjectStylePoint"},
        {42, L"Ошибка обращения к типу kSectionObjectStyleSection"},
        {43, L"Ошибка обращения к типу kSectionObjectStyleVolume"},
    };
    for (const auto& [type, message] : old) {
        // Cleared for every kind, so that the count of one below means one message for this lookup
        // and not a sum over the loop.
        afx::clearShownMessageBoxes();
        EXPECT_TRUE(manager().styleRoot(type, db()).isNull()) << type;
        const auto boxes = afx::shownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << type;
        EXPECT_EQ(boxes[0].text, std::wstring(message));
        // The mask leaves the icon bits to compare; which buttons the box shows is not judged.
        EXPECT_EQ(boxes[0].style & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
    }
    afx::clearShownMessageBoxes();
    // 44 directly follows the retired kinds. It is merely unknown, so it answers null without
    // troubling the user.
    EXPECT_TRUE(manager().styleRoot(44, db()).isNull());
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
}

TEST_F(StyleTree, DefaultsOnRequestTakeFreeNamesOnly) {
    // Every kind that holds styles makes a second one under a new name.
    for (const StyleRow& row : kStyles) {
        SCOPED_TRACE(row.type);
        const ZcDbObjectId id = manager().createDefault(row.type, L"Второй", db());
        ASSERT_FALSE(id.isNull());
        // The returned id must be the entry in the node of this very kind, so a style made but
        // filed elsewhere would fail.
        EXPECT_EQ(childOf(manager().styleRoot(row.type, db()), L"Второй"), id);
        EXPECT_EQ(manager().styleType(id), row.type);
        ZcDbObjectPointer<TqDbStyleObject> style(id, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), CString(L"Второй"));
        EXPECT_EQ(style->typeString(), CString(row.typeText));
        style.close();
        // A taken name (in any letter case) is not made again.
        EXPECT_TRUE(manager().createDefault(row.type, L"второй", db()).isNull());
        EXPECT_TRUE(manager().createDefault(row.type, kStandard, db()).isNull());
    }
    // "Третий" has not been used in any node, so the refusal can only come from the kind.
    for (int other : {0, 1, 10, 20, 30, 35, 50, 60, 80, 90, 94})
        EXPECT_TRUE(manager().createDefault(other, L"Третий", db()).isNull()) << other;
}

TEST_F(StyleTree, ALabelNodeWithoutStorageGetsOneEvenWhenTheNameIsTaken) {
    const ZcDbObjectId nodeId = manager().styleRoot(83, db());
    ZcDbObjectId oldStorage;
    {
        Node node(nodeId, ZcDb::kForWrite);
        // The old id is kept to show later that a new storage was made and the detached one was
        // not simply hooked up again.
        oldStorage = node->expressionStorageId();
        node->setExpressionStorageId(ZcDbObjectId::kNull);
    }
    // The call fails because the standard exists, but it still repairs the node on the way. Moving
    // the name check ahead of the storage step in createDefault would break this.
    EXPECT_TRUE(manager().createDefault(83, kStandard, db()).isNull());
    const ZcDbObjectId storage = manager().styleExpressionStorage(83, db());
    EXPECT_FALSE(storage.isNull());
    EXPECT_NE(storage, oldStorage);
    EXPECT_EQ(manager().styleType(storage), 83);
}

TEST_F(StyleTree, LabelStylesOnRequestAreNotInTheDrawing) {
    for (int type : {21, 52, 53, 55, 81, 82, 83, 84, 85}) {
        // The style belongs to no database, so the caller owns it and has to delete it; the
        // unique_ptr does that.
        std::unique_ptr<TqDbLabelStyle> style(manager().createDefaultLabelStyle(type, L"Мой"));
        ASSERT_NE(style, nullptr) << type;
        EXPECT_EQ(style->database(), nullptr);
        // Without a database the style has a null id, for which styleType answers 0. The kind
        // asked for cannot be read back in this way.
        EXPECT_EQ(manager().styleType(style->objectId()), 0);
    }
    // Most of these kinds do hold styles, but none that are label styles: 51 and 91 are sets, 92
    // and 93 are bands. Null is the refusal here, so callers must check the pointer.
    for (int type : {0, 15, 31, 51, 65, 70, 91, 92, 93})
        EXPECT_EQ(manager().createDefaultLabelStyle(type, L"Мой"), nullptr) << type;
}

// ---- A damaged tree

TEST_F(StyleTree, ANodeThatDoesNotOpenBuildsNothingFurtherAndStopsNothing) {
    dropSectionsBranch(db());
    // A module root without "Sample_Line" whose view node is held open
    // elsewhere.
    ZcDbObjectId view;
    {
        Node styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        const ZcDbObjectId moduleRoot =
            styles->create(CString(L"Sections_Root"), L"СЕЧЕНИЯ", 0, false);
        styles.close();
        Node root(moduleRoot, ZcDb::kForWrite);
        root->create(CString(L"Section"), L"Сечение", 0, false);
        // The view node exists and is empty, so whatever is found in it at the end would have been
        // put there by the run.
        view = root->create(CString(L"Section_View"), L"Окно сечения", 0, false);
    }
    // Held for write until the test ends, so each attempt of the manager to open this node fails
    // while all others succeed.
    Node held(view, ZcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Zcad::eOk);
    AbortsThrow aborts;
    // 0 reports that the branch was not completed, against 1 for a full run.
    EXPECT_EQ(manager().createDatabase(db()), 0);
    // The nodes before the view's were made; nothing of the view, no
    // settings, no stamp.
    EXPECT_FALSE(manager().styleStandard(31, db()).isNull());
    EXPECT_FALSE(manager().styleStandard(51, db()).isNull());
    EXPECT_TRUE(manager().settings(db()).isNull());
    // 0 and not -1: the missing line node was made and opens, but carries no stamp. The stamp goes
    // on after the rest is built, so a branch that was cut short does not pass for a current one.
    EXPECT_EQ(nodeData(manager().lineRoot(db())), 0);
    // Lookups through the node answer null.
    EXPECT_TRUE(manager().styleRoot(65, db()).isNull());
    EXPECT_TRUE(manager().styleStandard(65, db()).isNull());
    EXPECT_TRUE(manager().styleExpressionStorage(81, db()).isNull());
    EXPECT_TRUE(manager().createDefault(65, L"Новый", db()).isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
    // Read through the pointer that is still open, since no other could look into the node now.
    EXPECT_EQ(held->count(), 0);
}

TEST_F(StyleTree, LookupsInADrawingWithoutTheBranchAnswerNull) {
    dropSectionsBranch(db());
    AbortsThrow aborts;
    // A sample across the branch: a group node, then style kinds below the line, section and view
    // roots.
    for (int type : {10, 15, 21, 31, 65, 92}) {
        EXPECT_TRUE(manager().styleRoot(type, db()).isNull()) << type;
        EXPECT_TRUE(manager().styleStandard(type, db()).isNull()) << type;
        EXPECT_TRUE(manager().styleExpressionStorage(type, db()).isNull()) << type;
        // Asking for a style does not build missing nodes; that is left to createDatabase.
        EXPECT_TRUE(manager().createDefault(type, L"Новый", db()).isNull()) << type;
    }
    EXPECT_TRUE(manager().settings(db()).isNull());
    // Without the module root the styles root stands in for it.
    EXPECT_EQ(manager().root(db()), tqstGetStylesRoot(db()));
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(StyleTree, ADrawingWithoutAStylesRootGetsNothing) {
    // Made without the default drawing contents and without a document, so it has not even a
    // styles root to hang a branch on.
    ZcDbDatabase bare(false, true);
    AbortsThrow aborts;
    EXPECT_EQ(manager().createDatabase(&bare), 0);
    // In the test before, the styles root stood in for the missing module root. Here there is none
    // either, so root() has nothing to fall back on.
    EXPECT_TRUE(manager().root(&bare).isNull());
    EXPECT_TRUE(manager().styleRoot(52, &bare).isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace sctree
