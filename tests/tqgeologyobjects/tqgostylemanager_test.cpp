/*
 * Tests the style manager that builds, reads and upgrades the geology branch of a drawing's style
 * tree. A kind of style is a number, which styleRoot turns into a node and styleType finds again
 * from a node or style. The fixture's drawing already holds a complete branch, so tests of older
 * or altered drawings change or replace it and then call createDatabase again. Two recursive
 * helpers, one writing the branch as text and one counting its nodes, make before and after
 * comparable. Objects are held by pointers that close them at the end of their scope, so the inner
 * blocks and early close calls release an object before other code opens it.
 */
#include "tqgeologyobjects/tqgostylemanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Node = ZcDbObjectPointer<TqDbTreeNode>;

struct GeologyStyleTree : gotest::LoadedGeology {
    // The manager is handed out as const, and the calls that create nodes or folders work through
    // it as well, since what they change is the drawing.
    const TqGoStyleManager& manager() const { return *app()->styleManager(); }
    // An object entered under the key in the node, owned by it.
    ZcDbObjectId enter(const ZcDbObjectId& nodeId, const wchar_t* key, ZcDbObject* object) {
        ZcDbObjectId id;
        // Once added, the object belongs to the database and stays open, so it is closed next and
        // must from then on be reached through its id. Callers set its values before they pass it
        // in.
        EXPECT_EQ(db()->addZcDbObject(id, object), Zcad::eOk);
        object->close();
        Node node(nodeId, ZcDb::kForWrite);
        // A result below zero would mean the entry was not made. The last argument makes the node
        // the object's owner, which matters here because the type of a label style depends on
        // where it is filed.
        EXPECT_GE(node->setAt(CString(key), id, true), 0);
        return id;
    }
    // Looks only among the node's direct entries; a node that cannot be opened gives the null id.
    ZcDbObjectId child(const ZcDbObjectId& nodeId, const wchar_t* key) {
        Node node(nodeId, ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->at(CString(key)) : ZcDbObjectId::kNull;
    }
};

// The branch below the node as "key(caption,data,sorted)[children]", in order.
std::wstring branchText(const ZcDbObjectId& id) {
    Node node(id, ZcDb::kForRead);
    // The mark ends up in the compared text, so an unreadable node shows in the failure message at
    // the place where it stands.
    if (node.openStatus() != Zcad::eOk) return L"?";
    std::wstring text = std::wstring(node->key().GetString()) + L"(" + node->caption().GetString() +
                        L"," + std::to_wstring(node->data()) + L"," +
                        (node->needSort() ? L"s" : L"-") + L")";
    // An empty node gets no brackets, as in Class_Ground(Грунты,0,s).
    if (node->count() == 0) return text;
    text += L"[";
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId entry;
        node->at(i, key, entry);
        if (i) text += L" ";
        // Opened as a plain object, because an entry may be a node or a style. The cast below
        // tells them apart: nodes are written out in full by recursion, anything else by its key
        // alone.
        ZcDbObjectPointer<ZcDbObject> object(entry, ZcDb::kForRead);
        if (object.openStatus() == Zcad::eOk && TqDbTreeNode::cast(object.object())) {
            // Closed before the recursion, which opens the same entry through a pointer of its
            // own.
            object.close();
            text += branchText(entry);
        } else {
            text += key.GetString();
        }
    }
    return text + L"]";
}

// Counts the node itself and the nodes below it, but not styles or settings. A root with two empty
// child nodes gives 3, and a node that cannot be opened gives 0.
int allNodes(const ZcDbObjectId& id) {
    Node node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return 0;
    int count = 1;
    for (int i = 0; i < node->count(); ++i) {
        ZcDbObjectPointer<ZcDbObject> object(node->at(i), ZcDb::kForRead);
        if (object.openStatus() == Zcad::eOk && TqDbTreeNode::cast(object.object())) {
            object.close();
            count += allNodes(node->at(i));
        }
    }
    return count;
}

TEST_F(GeologyStyleTree, ANewDrawingGetsEveryNodeInOrderAndTheSettings) {
    // One text fixes keys, captions, data, sort flags, nesting and order together. The two class
    // nodes start empty, the other sorted nodes hold a standard style, and the band data node has
    // two more. The settings come last and appear as a bare key because they are not a node.
    EXPECT_EQ(
        branchText(manager().root(db())),
        L"Geology(ГЕОЛОГИЯ,0,-)["
        L"Classifier(Классификаторы,0,-)[Class_Ground(Грунты,0,s) Class_Geoindex(Геоиндексы,0,s)] "
        L"Element(Элемент,0,-)[Element_Object_Styles(Стили элемента,0,s)[Стандартный]] "
        L"Borehole(Выработка,0,-)[Borehole_Object_Styles(Стили выработки,0,s)[Стандартный] "
        L"Borehole_Label_Styles(Стили "
        L"подписей,0,-)[Borehole_Label_Borehole(Выработка,0,s)[Стандартный]]] "
        L"Borehole_View(Окно колонки,0,-)[Borehole_View_Object_Styles(Стили окна "
        L"колонки,0,s)[Стандартный] "
        L"Borehole_View_Column_Styles(Стили столбцов,0,-)["
        L"Borehole_View_Column_Set(Набор столбцов,0,s)[Стандартный] "
        L"Borehole_View_Column_Element(Данные элементов,0,s)[Стандартный] "
        L"Borehole_View_Column_Consistency(Данные консистенции,0,s)[Стандартный] "
        L"Borehole_View_Column_Probe(Данные проб,0,s)[Стандартный] "
        L"Borehole_View_Column_Aquifer(Данные горизонтов,0,s)[Стандартный] "
        L"Borehole_View_Column_Graph(Данные зондирования,0,s)[Стандартный]]] "
        L"Sample_Line(Линия разреза,0,-)[Line_Object_Styles(Стили линии разреза,0,s)[Стандартный] "
        L"Line_Label_Styles(Стили подписей,0,-)[Line_Label_Line(Линия разреза,0,s)[Стандартный]]] "
        L"Section(Разрез,0,-)[Section_Object_Styles(Стили разреза,0,s)[Стандартный] "
        L"Section_Label_Styles(Стили "
        L"подписей,0,-)[Section_Label_Borehole(Выработка,0,s)[Стандартный] "
        L"Section_Label_Probe(Проба,0,s)[Стандартный] "
        L"Section_Label_Aquifer(Горизонт,0,s)[Стандартный] "
        L"Section_Label_Element(Элемент,0,s)[Стандартный]]] "
        L"Section_View(Окно разреза,0,-)[Section_View_Object_Styles(Стили окна "
        L"разреза,0,s)[Стандартный] "
        L"Section_View_Label_Styles(Стили подписей,0,-)["
        L"Section_View_Label_Point(Точка на разрезе,0,s)[Стандартный]] "
        L"Section_View_Band_Styles(Стили полосок,0,-)[Section_View_Band_Set(Набор "
        L"полосок,0,s)[Стандартный] "
        L"Section_View_Band_Section(Данные разреза,0,s)[Стандартный Отметки Расстояния]]] "
        L"Geology_Settings]");
    ZcDbObjectPointer<TqDbSettingsGeology> settings(manager().settings(db()), ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    EXPECT_EQ(settings->layerName(TqGo::kObjectBorehole), CString(L"Т_ГЕОЛОГИЯ_ВЫРАБОТКА"));
    // The manager's default style for a kind must be the one stored in the drawing's settings.
    EXPECT_EQ(manager().styleDefault(TqGo::kBoreholeObjectStyles, db()),
              settings->styleId(TqGo::kBoreholeObjectStyles));
}

// Walks through a table of kinds and expected keys, checks the way from kind to node and back, and
// then compares the number of kinds with the size of the tree, so a node without a row here makes
// the test fail.
TEST_F(GeologyStyleTree, EachKindFindsItsNodeAndTheAccessorsTheirGroups) {
    // Every kind with a node of its own in a new drawing.
    const struct {
        TqGo::StyleType type;
        const wchar_t* key;
    } cases[] = {{TqGo::kGeology, L"Geology"},
                 {TqGo::kClassifier, L"Classifier"},
                 {TqGo::kClassGround, L"Class_Ground"},
                 {TqGo::kClassGeoindex, L"Class_Geoindex"},
                 {TqGo::kElement, L"Element"},
                 {TqGo::kElementObjectStyles, L"Element_Object_Styles"},
                 {TqGo::kBorehole, L"Borehole"},
                 {TqGo::kBoreholeObjectStyles, L"Borehole_Object_Styles"},
                 {TqGo::kBoreholeLabelStyles, L"Borehole_Label_Styles"},
                 {TqGo::kBoreholeLabelBorehole, L"Borehole_Label_Borehole"},
                 {TqGo::kBoreholeView, L"Borehole_View"},
                 {TqGo::kBoreholeViewObjectStyles, L"Borehole_View_Object_Styles"},
                 {TqGo::kBoreholeViewColumnStyles, L"Borehole_View_Column_Styles"},
                 {TqGo::kBoreholeViewColumnSet, L"Borehole_View_Column_Set"},
                 {TqGo::kBoreholeViewColumnElement, L"Borehole_View_Column_Element"},
                 {TqGo::kBoreholeViewColumnConsistency, L"Borehole_View_Column_Consistency"},
                 {TqGo::kBoreholeViewColumnProbe, L"Borehole_View_Column_Probe"},
                 {TqGo::kBoreholeViewColumnAquifer, L"Borehole_View_Column_Aquifer"},
                 {TqGo::kBoreholeViewColumnGraph, L"Borehole_View_Column_Graph"},
                 {TqGo::kSampleLine, L"Sample_Line"},
                 {TqGo::kLineObjectStyles, L"Line_Object_Styles"},
                 {TqGo::kLineLabelStyles, L"Line_Label_Styles"},
                 {TqGo::kLineLabelLine, L"Line_Label_Line"},
                 {TqGo::kSection, L"Section"},
                 {TqGo::kSectionObjectStyles, L"Section_Object_Styles"},
                 {TqGo::kSectionLabelStyles, L"Section_Label_Styles"},
                 {TqGo::kSectionLabelBorehole, L"Section_Label_Borehole"},
                 {TqGo::kSectionLabelElement, L"Section_Label_Element"},
                 {TqGo::kSectionLabelProbe, L"Section_Label_Probe"},
                 {TqGo::kSectionLabelAquifer, L"Section_Label_Aquifer"},
                 {TqGo::kSectionView, L"Section_View"},
                 {TqGo::kSectionViewObjectStyles, L"Section_View_Object_Styles"},
                 {TqGo::kSectionViewLabelStyles, L"Section_View_Label_Styles"},
                 {TqGo::kSectionViewLabelPoint, L"Section_View_Label_Point"},
                 {TqGo::kSectionViewBandStyles, L"Section_View_Band_Styles"},
                 {TqGo::kSectionViewBandSet, L"Section_View_Band_Set"},
                 {TqGo::kSectionViewBandSection, L"Section_View_Band_Section"}};
    // Each node once: the kinds name different nodes.
    std::vector<ZcDbObjectId> seen;
    for (const auto& c : cases) {
        Node node(manager().styleRoot(c.type, db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << c.type;
        EXPECT_EQ(node->key(), CString(c.key)) << c.type;
        node.close();
        // The way back must give the number the node was found by, and the next check makes sure
        // that no earlier kind led to the same node.
        EXPECT_EQ(manager().styleType(manager().styleRoot(c.type, db())), c.type) << c.type;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), manager().styleRoot(c.type, db())), 0)
            << c.type;
        seen.push_back(manager().styleRoot(c.type, db()));
    }
    // Together with the uniqueness check this shows that the table covers the whole branch: as
    // many different nodes were reached as the tree contains.
    EXPECT_EQ(static_cast<int>(seen.size()), allNodes(manager().root(db())));
    // The import folders are made only when asked for.
    for (int type : {int{TqGo::kUnknown}, int{TqGo::kClassGroundImport},
                     int{TqGo::kClassGeoindexImport}, 2, 49, 77})
        EXPECT_TRUE(manager().styleRoot(type, db()).isNull()) << type;
    // The named accessors must lead to the same nodes as the plain numbers 40, 70 and 14.
    EXPECT_EQ(manager().rootBoreholeView(db()), manager().styleRoot(40, db()));
    EXPECT_EQ(manager().rootSectionView(db()), manager().styleRoot(70, db()));
    EXPECT_EQ(manager().rootClassGeoindex(db()), manager().styleRoot(14, db()));
    // Every collection has its standard style; a kind without a node has none.
    EXPECT_EQ(manager().styleStandard(31, db()),
              child(manager().styleRoot(31, db()), L"Стандартный"));
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_FALSE(manager().styleStandard(31, db()).isNull());
    EXPECT_TRUE(manager().styleStandard(0, db()).isNull());
}

TEST_F(GeologyStyleTree, NodesAndLabelStylesAreTypedByKeyDataAndOwner) {
    const ZcDbObjectId ground = manager().rootClassGround(db());
    // The key is none of the branch's own, so the node can only be recognised by its data, here
    // 11, the number of the ground import folder.
    auto* imported = new TqDbTreeNode(L"Свои", 11);
    const ZcDbObjectId strayFolder = enter(ground, L"Свои", imported);
    EXPECT_EQ(manager().styleType(strayFolder), 11);
    // Data 11 does not overrule the first two keys.
    {
        // The block closes the root before styleType has to open it. The root keeps type 1 because
        // its key is known and goes before the data.
        Node geology(manager().root(db()), ZcDb::kForWrite);
        geology->setData(11);
    }
    EXPECT_EQ(manager().styleType(manager().root(db())), 1);
    // With neither a known key nor data, the type is 0. The node's own key is "x", while it is
    // filed under another one.
    EXPECT_EQ(manager().styleType(enter(ground, L"Другая", new TqDbTreeNode(L"x", 0))), 0);

    // A label style takes its type from the node that owns it. The same class gives 53 under node
    // 53, but 0 in the stray folder and 0 when no node holds it.
    const ZcDbObjectId line =
        enter(manager().styleRoot(53, db()), L"Подпись", new TqDbLabelStyle());
    EXPECT_EQ(manager().styleType(line), 53);
    const ZcDbObjectId elsewhere = enter(strayFolder, L"Подпись", new TqDbLabelStyle());
    EXPECT_EQ(manager().styleType(elsewhere), 0);
    EXPECT_EQ(manager().styleType(tqtest::addObject(db(), new TqDbLabelStyle())), 0);
    // An object style and a ground class, each filed in its own collection, give that collection's
    // number, 31 and 12.
    const ZcDbObjectId style =
        enter(manager().styleRoot(31, db()), L"Стиль", new TqDbGeologyBoreholeStyle());
    EXPECT_EQ(manager().styleType(style), 31);
    EXPECT_EQ(manager().styleType(enter(ground, L"Песок", new TqDbGeologyClassGround())), 12);
    EXPECT_EQ(manager().styleType(ZcDbObjectId::kNull), 0);
    // The settings are filed in the branch too, but they are no style and so have no type.
    EXPECT_EQ(manager().styleType(manager().settings(db())), 0);
}

TEST_F(GeologyStyleTree, AnExistingBranchGainsNoNodeAndOnlyDraggablePointLabels) {
    {
        // Takes out the full branch so that a sparse one can be built by hand under the same key.
        // Each step below opens one parent for write, adds one node and closes the parent again.
        Node styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        styles->remove(CString(L"Geology"));
    }
    ZcDbObjectId geology, labels, point;
    {
        Node styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        geology = styles->create(CString(L"Geology"), L"ГЕОЛОГИЯ", 0, false);
    }
    {
        Node node(geology, ZcDb::kForWrite);
        // The variable first holds the section view node and is then overwritten with the label
        // styles node created beneath it.
        labels = node->create(CString(L"Section_View"), L"Окно", 0, false);
    }
    {
        Node node(labels, ZcDb::kForWrite);
        labels = node->create(CString(L"Section_View_Label_Styles"), L"Стили", 0, false);
    }
    {
        Node node(labels, ZcDb::kForWrite);
        point = node->create(CString(L"Section_View_Label_Point"), L"Точка", 0, true);
    }
    auto* fixed = new TqDbLabelStyle();
    // Turned off before the style is filed, so that the change made by createDatabase can be seen.
    fixed->draggedState().canBeDragged() = false;
    const ZcDbObjectId label = enter(point, L"Стандартный", fixed);
    // Four nodes: the branch, the section view, its label styles and the point node. The label
    // itself is not a node and is not counted.
    const int before = allNodes(geology);

    ASSERT_EQ(manager().createDatabase(db()), 1);
    EXPECT_EQ(allNodes(geology), before);
    // A borehole node would have been made in a new drawing; in an existing branch the gap stays,
    // and the accessor gives null.
    EXPECT_TRUE(manager().rootBorehole(db()).isNull());
    ZcDbObjectPointer<TqDbLabelStyle> style(label, ZcDb::kForRead);
    EXPECT_TRUE(style->draggedState().canBeDragged().value());
    style.close();
    // The settings missing from the branch are made.
    ZcDbObjectPointer<TqDbSettingsGeology> settings(manager().settings(db()), ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    // New settings come with their defaults filled in, here the tooltip for sections switched on.
    EXPECT_EQ(settings->showTooltip(TqGo::kObjectSection), 1);
}

TEST_F(GeologyStyleTree, ASecondLoadOnlyUpgradesTheSettings) {
    const ZcDbObjectId settingsId = manager().settings(db());
    {
        ZcDbObjectPointer<TqDbSettingsGeology> settings(settingsId, ZcDb::kForWrite);
        // One name is blanked and another set to a custom value, because the upgrade has to fill
        // the first and respect the second.
        settings->setLayerName(TqGo::kObjectSectionViewLabel, L"");
        settings->setLayerName(TqGo::kObjectSection, L"Свой");
    }
    const std::wstring before = branchText(manager().root(db()));
    // The standard point label is draggable from the start, so the load that
    // makes point labels draggable leaves it as it was filed.
    const ZcDbObjectId point = manager().styleStandard(73, db());
    // Files the style's fields into memory and returns the bytes, so a change in any filed field
    // is noticed. The style is opened inside the lambda and closed on return, which leaves it free
    // for createDatabase.
    auto filed = [&] {
        ZcDbObjectPointer<TqDbLabelStyle> style(point, ZcDb::kForRead);
        EXPECT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_TRUE(style->draggedState().canBeDragged().value());
        ZcDbDwgFiler filer;
        style->dwgOutFields(&filer);
        return filer.bytes();
    };
    const std::vector<std::uint8_t> pointBefore = filed();
    ASSERT_EQ(manager().createDatabase(db()), 1);
    EXPECT_EQ(branchText(manager().root(db())), before);
    // Compared inside EXPECT_TRUE, so a failure does not print both byte lists.
    EXPECT_TRUE(filed() == pointBefore);
    // The settings are upgraded in place: the id stays the same, so references to it remain good.
    // The branch text cannot show their contents, hence the layer checks below.
    EXPECT_EQ(manager().settings(db()), settingsId);
    ZcDbObjectPointer<TqDbSettingsGeology> settings(settingsId, ZcDb::kForRead);
    EXPECT_EQ(settings->layerName(TqGo::kObjectSectionViewLabel),
              CString(L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА_ПОДПИСИ"));
    EXPECT_EQ(settings->layerName(TqGo::kObjectSection), CString(L"Свой"));
}

TEST_F(GeologyStyleTree, TheImportFolderIsMadeOnlyWhenAskedAndOnce) {
    const int before = allNodes(manager().root(db()));
    // With 0 the call only looks the folder up and returns null if it is missing; with 1 it
    // creates it.
    EXPECT_TRUE(manager().folderImportGround(db(), 0).isNull());
    EXPECT_EQ(allNodes(manager().root(db())), before);
    const ZcDbObjectId folder = manager().folderImportGround(db(), 1);
    ASSERT_FALSE(folder.isNull());
    EXPECT_EQ(manager().folderImportGround(db(), 1), folder);
    EXPECT_EQ(manager().folderImportGround(db(), 0), folder);
    // Of the four calls so far only the first with 1 added a node; the later ones found the
    // existing folder.
    EXPECT_EQ(allNodes(manager().root(db())), before + 1);
    {
        Node node(folder, ZcDb::kForRead);
        // The data is the folder's type number, 11 for grounds, and the geoindex folder further
        // down is recognised as 13.
        EXPECT_EQ(node->data(), 11);
        EXPECT_EQ(node->caption(), CString(L"Импортированные"));
        EXPECT_TRUE(node->needSort());
    }
    EXPECT_EQ(manager().styleType(folder), 11);
    const ZcDbObjectId index = manager().folderImportGeoindex(db(), 1);
    EXPECT_EQ(manager().styleType(index), 13);
    EXPECT_EQ(child(manager().rootClassGeoindex(db()), L"Импортированные"), index);
}

TEST_F(GeologyStyleTree, ClassesAreFoundByNameBelowAndByTheirNineParts) {
    const ZcDbObjectId folder = manager().folderImportGround(db(), 1);
    const ZcDbObjectId sand = enter(folder, L"Песок", new TqDbGeologyClassGround());
    {
        Node ground(manager().rootClassGround(db()), ZcDb::kForRead);
        // The class lies in the import folder, one level below the node searched, so the search
        // has to go down into folders. It also has to ignore case, since the class was filed as
        // "Песок".
        EXPECT_EQ(manager().findClassGround(ground.object(), L"ПЕСОК"), sand);
        EXPECT_TRUE(manager().findClassGround(ground.object(), L"Глина").isNull());
    }
    const ZcDbObjectId indexes = manager().rootClassGeoindex(db());
    // Sets three of the nine parts, the first, the second and the last, which is why positions
    // three to eight in the search list are empty strings.
    const auto makeIndex = [&](const wchar_t* key, const wchar_t* l3) {
        auto* index = new TqDbGeologyClassGeoindex();
        index->setN1(L"Q");
        index->setH1(L"IV");
        index->setL3(l3);
        return enter(indexes, key, index);
    };
    makeIndex(L"a", L"x");
    const ZcDbObjectId second = makeIndex(L"b", L"x");
    const ZcDbObjectId erased = makeIndex(L"c", L"x");
    makeIndex(L"d", L"y");
    {
        ZcDbObjectPointer<TqDbGeologyClassGeoindex> open(erased, ZcDb::kForWrite);
        // Erased objects can still have an entry in the node, so the search has to pass over this
        // one although its parts match.
        ASSERT_EQ(open->erase(), Zcad::eOk);
    }
    ZcArray<CString> parts;
    for (const wchar_t* part : {L"Q", L"IV", L"", L"", L"", L"", L"", L"", L"x"})
        parts.append(part);
    Node node(indexes, ZcDb::kForRead);
    // Entries a, b and c carry the wanted parts and d does not. With c erased, a and b remain and
    // the later one, b, is the answer.
    EXPECT_EQ(manager().findClassGeoindexByFormat(node.object(), parts), second);
    // One letter in another case is enough to find nothing, so this search is exact, unlike the
    // one for grounds by name.
    parts[0] = L"q";
    EXPECT_TRUE(manager().findClassGeoindexByFormat(node.object(), parts).isNull());
    parts.removeAt(parts.length() - 1);
    EXPECT_TRUE(manager().findClassGeoindexByFormat(node.object(), parts).isNull());
}

// Names and help topics are compared letter for letter with the manager's texts, so a change of
// wording there has to be made here too.
TEST_F(GeologyStyleTree, KindsHaveTheirNamesAndHelpTopics) {
    EXPECT_EQ(manager().styleTypeString(48),
              CString(L"Стиль столбца окна колонки - Графики зондирования"));
    EXPECT_TRUE(manager().styleHelpTheme(48).IsEmpty());
    EXPECT_EQ(manager().styleTypeString(43), CString(L"Набор стобцов окна колонки"));
    EXPECT_EQ(manager().styleHelpTheme(73), CString(L"podp_win_razr.htm"));
    // Kind 1 is the root of the branch and not a style, so it gets the general name for unknown
    // kinds and no help topic.
    EXPECT_EQ(manager().styleTypeString(1), CString(L"Неизвестный стиль"));
    EXPECT_TRUE(manager().styleHelpTheme(1).IsEmpty());
}

}  // namespace
