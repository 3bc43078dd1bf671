// Older sections branches brought up to the current style version: a tree
// of version 0 with its surface styles, old groups and old field names, a
// tree of version 1 that only lacks storages and settings, a newer tree
// that keeps its number, and a tree whose needed node is missing.
#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionstylesurface.h"
#include "tqsectionobjects/tqdbsectionstylevolume.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Node = ZcDbObjectPointer<TqDbTreeNode>;

// The upgrade's own steps, reached as the style manager's subclasses reach them.
struct Upgrader : TqScStyleManager {
    using TqScStyleManager::fixDatabaseOldStyles;
    using TqScStyleManager::styleRootOld;
};

// The helpers work straight on the fixture's drawing. Where a node is opened in a temporary, it
// closes at the end of that statement, so the next helper or the upgrade itself can open it again.
// Ids gathered here stay usable after the upgrade, even for objects it erases.
struct StyleUpgrade : sctest::LoadedSections {
    TqScStyleManager& manager() { return *app()->styleManager(); }
    // A parent that cannot be opened gives a null id rather than a failure, so the tests can ask
    // for keys below nodes that may be gone.
    ZcDbObjectId child(const ZcDbObjectId& parent, const wchar_t* key) {
        Node node(parent, ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->at(CString(key)) : ZcDbObjectId::kNull;
    }
    ZcDbObjectId makeNode(const ZcDbObjectId& parent, const wchar_t* key, const wchar_t* caption,
                          bool sorted) {
        Node node(parent, ZcDb::kForWrite);
        return node->create(CString(key), caption, 0, sorted);
    }
    // The id is looked up first, because after the removal the key no longer leads to the object.
    // The inner scope closes the parent before the child is opened for erasing. For a key that is
    // not there the id cannot be opened and nothing is erased.
    void removeKey(const ZcDbObjectId& parent, const wchar_t* key) {
        const ZcDbObjectId id = child(parent, key);
        {
            Node node(parent, ZcDb::kForWrite);
            node->remove(CString(key));
        }
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
        if (object.openStatus() == Zcad::eOk) object->erase();
    }
    // The object joins the database first, since the node can only enter it by its id. The
    // returned id is what the tests compare after the upgrade.
    ZcDbObjectId enter(const ZcDbObjectId& node, const wchar_t* name, ZcDbObject* object) {
        const ZcDbObjectId id = tqtest::addObject(db(), object);
        Node(node, ZcDb::kForWrite)->setAt(CString(name), id, true);
        return id;
    }
    // Both switches are set to the opposite of what the version 0 upgrade leaves in the offset and
    // grade labels: use-scale goes from true to false, can-be-dragged from false to true. A label
    // still holding these values was not touched.
    ZcDbObjectId labelStyle(const ZcDbObjectId& node, const wchar_t* name,
                            const wchar_t* contents) {
        auto* style = new TqDbLabelStyle();
        style->setName(name);
        style->layout().useScale() = true;
        style->draggedState().canBeDragged() = false;
        auto* text = new TqRsLabelEntityText(nullptr);
        text->contents() = CString(contents);
        style->layout().append(text);
        return enter(node, name, style);
    }
    // The last argument opens erased objects too; without it an erased object would fail to open
    // and look like one that is still there. A null id gives false, so a check for true cannot
    // pass on an object that was never made.
    static bool erased(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead, true);
        return object.openStatus() == Zcad::eOk && object->isErased();
    }
    // The style version is the plain data number of the line root node, so writing it is enough to
    // make the tree count as an older or newer one.
    void setVersion(int version) {
        Node(manager().lineRoot(db()), ZcDb::kForWrite)->setData(version);
    }
    int version() { return Node(manager().lineRoot(db()), ZcDb::kForRead)->data(); }
    // Takes the settings away, so that the upgrade has to make them.
    void dropSettings() { removeKey(manager().lineRoot(db()), L"Section_Settings"); }
    // Takes the expression storages of the label nodes away.
    void dropStorages() {
        for (int type : {21, 52, 53, 55, 81, 82, 83, 84, 85})
            Node(manager().styleRoot(type, db()), ZcDb::kForWrite)
                ->setExpressionStorageId(ZcDbObjectId::kNull);
    }
    // Stops at the first node that does not open or has no storage. The type list has to match the
    // one in dropStorages, or a test could pass on a storage that was never taken away.
    bool allStorages() {
        for (int type : {21, 52, 53, 55, 81, 82, 83, 84, 85}) {
            Node node(manager().styleRoot(type, db()), ZcDb::kForRead);
            if (node.openStatus() != Zcad::eOk || node->expressionStorageId().isNull())
                return false;
        }
        return true;
    }
    // The component at the index must be a text one, as the result of asText is used unchecked.
    // Index 0 suits the layouts built here, which hold a single text.
    static CString textOf(TqRsLabelLayout& layout, int index = 0) {
        return layout.at(index)->asText()->contents().value();
    }

    // Turns today's branch of the fixture's drawing into one of version 0:
    // the section styles in an old group with its point, surface and volume
    // collections, style sets, section labels of surfaces and volumes, no
    // view labels of alignments, intertracks and projections, labels and
    // bands naming surfaces.
    void makeVersionZero() {
        // dropStorages opens the nodes of all its types, and some of those nodes are removed
        // further down, so it has to run before the removals.
        setVersion(0);
        dropSettings();
        dropStorages();
        const ZcDbObjectId section = manager().sectionRoot(db());
        // Today's collection and the old group share one key. The present node must go before the
        // group is made under that key; the group then has an id of its own, which the tests use
        // to tell the two apart.
        removeKey(section, L"Section_Object_Styles");
        styleSets = makeNode(section, L"Section_Style_Sets", L"Наборы стилей", true);
        group = makeNode(section, L"Section_Object_Styles", L"Стили сечения", false);
        makeNode(group, L"Section_Object_Point", L"Точки", true);
        surfaces = makeNode(group, L"Section_Object_Surface", L"Поверхности", true);
        volumes = makeNode(group, L"Section_Object_Volume", L"Объемы", true);
        // The ids are appended in the order of the names, and a later test relies on it:
        // surfaceStyles[0] is "Земля" and surfaceStyles[1] is "Проект".
        for (const wchar_t* name : {L"Земля", L"Проект"}) {
            auto* style = new TqDbSectionStyleSurface();
            style->setName(name);
            surfaceStyles.append(enter(surfaces, name, style));
        }
        enter(volumes, L"Объем", new TqDbSectionStyleVolume());

        const ZcDbObjectId labels = manager().styleRoot(50, db());
        removeKey(labels, L"Section_Label_Set");
        removeKey(labels, L"Section_Label_Offset");
        labelVolumes = makeNode(labels, L"Section_Label_Volume", L"Объем", true);
        // The node itself stays in the old tree and only its caption is set back; the upgrade is
        // expected to turn it into "Прямая".
        Node(manager().styleRoot(53, db()), ZcDb::kForWrite)->setCaption(L"Поверхность");
        // This text names no surface. The label shows that the styles of type 52 lose use-scale
        // but keep their dragging switch.
        pointLabel = labelStyle(manager().styleRoot(52, db()), L"Точки", L"<[Отметка точки]>");

        const ZcDbObjectId viewLabels = manager().styleRoot(80, db());
        for (const wchar_t* key :
             {L"View_Label_Alignment", L"View_Label_Intertrack", L"View_Label_Projection"})
            removeKey(viewLabels, key);
        // Three fields with five mentions of a surface between them. The first changes its leading
        // word as well, from "Код" to "Название", so replacing the surface word alone would not
        // give the expected text.
        offsetLabel = labelStyle(manager().styleRoot(81, db()), L"Старая",
                                 L"<[Код Поверхности 1]> <[Отметка Поверхности 2]> "
                                 L"<[Разность отметок Поверхность 2 - Поверхность 1]>");
        // The same first field as in the offset label, but under type 82, where the text must
        // survive. It catches a rename that reaches beyond the labels of type 81.
        gradeLabel = labelStyle(manager().styleRoot(82, db()), L"Уклон", L"<[Код Поверхности 1]>");

        auto* band = new TqDbSectionViewBandStyleSection();
        band->setName(L"Старая");
        // Only component 5 gets a name that mentions a surface. Component 6 is left as it is, and
        // the test ties the unchanged second point layout to that.
        band->displayStyle2dAt(5)->setName(L"Точки Поверхности 1");
        // Clears the layout before adding the text, so that the new component is at index 0, where
        // textOf reads it.
        auto text = [](TqRsLabelLayout& layout, const wchar_t* contents) {
            layout.removeAll();
            auto* component = new TqRsLabelEntityText(nullptr);
            component->contents() = CString(contents);
            layout.append(component);
        };
        // Two fields of surface 1 in one text: the elevation field is to be renamed, the code
        // field is to stay, unlike in the offset label.
        text(band->layoutSurface1Point(), L"<[Отметка Поверхности 1]> <[Код Поверхности 1]>");
        text(band->layoutSurface2Point(), L"<[Отметка Поверхности 2]>");
        text(band->layoutMajorOffset(), L"<[Разность отметок Поверхность 1 - Поверхность 2]>");
        dataBand = enter(manager().styleRoot(92, db()), L"Старая", band);
    }

    ZcDbObjectId styleSets, group, surfaces, volumes, labelVolumes, pointLabel, offsetLabel,
        gradeLabel, dataBand;
    ZcDbObjectIdArray surfaceStyles;
};

// Checks the lookup alone, before any upgrade step has changed the tree. The Upgrader is a second
// manager working on the same drawing, so its answers can be compared with those of the
// application's manager.
TEST_F(StyleUpgrade, TheOldWalkFindsTheNodesOfTheOldShape) {
    makeVersionZero();
    Upgrader old;
    EXPECT_EQ(old.styleRootOld(35, db()), styleSets);
    EXPECT_EQ(old.styleRootOld(40, db()), group);
    // Type 31 is looked up by the key that the old tree gives to the group, so types 31 and 40
    // lead to the same node here. After the upgrade type 31 must lead to a new node instead.
    EXPECT_EQ(old.styleRootOld(31, db()), group) << "the collection's key was the group's";
    EXPECT_EQ(old.styleRootOld(41, db()), child(group, L"Section_Object_Point"));
    EXPECT_TRUE(old.styleRootOld(42, db()).isNull()) << "not made yet";
    // These nodes have the same place in both shapes, so the old and the present lookup must agree
    // on them.
    for (int type : {10, 15, 21, 50, 52, 53, 60, 81, 92})
        EXPECT_EQ(old.styleRootOld(type, db()), manager().styleRoot(type, db())) << type;
    EXPECT_TRUE(old.styleRootOld(83, db()).isNull());
    EXPECT_TRUE(old.styleRootOld(43, db()).isNull());
    EXPECT_TRUE(old.styleRootOld(7, db()).isNull());
}

// Entities refer to their style by id. The upgrade therefore has to put a section style under each
// old surface style's id; a new style under a new id would leave the entities pointing at an
// erased one.
TEST_F(StyleUpgrade, VersionZeroSurfaceStylesBecomeSectionStylesUnderTheirIds) {
    makeVersionZero();
    // An entity of the user's drawn with the first surface style.
    auto* section = new TqDbCrossSection();
    section->setStyleId(surfaceStyles[0]);
    const ZcDbObjectId user = tqtest::addToModelSpace(db(), section);

    ASSERT_EQ(manager().createDatabase(db()), 1);
    // The key is the same before and after, so finding a node proves little. It must differ from
    // the old group and, as checked below, hang directly under the section root.
    const ZcDbObjectId moved = manager().styleRoot(31, db());
    ASSERT_FALSE(moved.isNull());
    EXPECT_NE(moved, group);
    {
        Node node(moved, ZcDb::kForRead);
        EXPECT_EQ(node->key(), CString(L"Section_Object_Styles"));
        EXPECT_EQ(node->caption(), CString(L"Стили сечения"));
        EXPECT_EQ(node->ownerId(), manager().sectionRoot(db()));
        EXPECT_EQ(node->count(), 2);
        const wchar_t* names[] = {L"Земля", L"Проект"};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(node->at(CString(names[i])), surfaceStyles[i]) << i;
            ZcDbObjectPointer<TqDbSectionStyleSection> style(surfaceStyles[i], ZcDb::kForRead);
            // Opening through a pointer of this class fails for an object of another class, so
            // success already shows that the surface style was replaced. The check is a fatal one
            // because the lines after it use the object.
            ASSERT_EQ(style.openStatus(), Zcad::eOk) << "the old id holds a section style";
            EXPECT_EQ(style->isA(), TqDbSectionStyleSection::desc());
            EXPECT_EQ(style->name(), CString(names[i]));
            EXPECT_EQ(style->ownerId(), moved);
        }
    }
    // The entity was not touched after the upgrade; its stored id alone must still lead to the
    // right style.
    EXPECT_EQ(ZcDbObjectPointer<TqDbCrossSection>(user, ZcDb::kForRead)->styleId(),
              surfaceStyles[0]);
    EXPECT_EQ(manager().styleType(surfaceStyles[0]), 31) << "the entity's style is a section style";
    // The old group, its surface and volume collections and the style sets
    // are gone.
    for (const ZcDbObjectId& id : {group, surfaces, volumes, styleSets}) EXPECT_TRUE(erased(id));
    EXPECT_TRUE(child(manager().sectionRoot(db()), L"Section_Style_Sets").isNull());
    EXPECT_EQ(version(), 2);
    EXPECT_FALSE(manager().settings(db()).isNull());
    EXPECT_TRUE(allStorages());
}

// Follows the label and band steps, each with a counterpart that must stay unchanged, so that both
// a missing rename and one that goes too far are noticed.
TEST_F(StyleUpgrade, VersionZeroLabelCollectionsAndFieldsFollowTheSections) {
    makeVersionZero();
    ASSERT_EQ(manager().createDatabase(db()), 1);
    // The section labels: no volumes, sets and offsets with their standards,
    // the tangent node's caption.
    const ZcDbObjectId labels = manager().styleRoot(50, db());
    // Two separate things are asked: the key has left the parent, and the object behind it is
    // erased too.
    EXPECT_TRUE(child(labels, L"Section_Label_Volume").isNull());
    EXPECT_TRUE(erased(labelVolumes));
    EXPECT_FALSE(manager().styleStandard(51, db()).isNull());
    EXPECT_FALSE(manager().styleStandard(55, db()).isNull());
    EXPECT_EQ(Node(manager().styleRoot(53, db()), ZcDb::kForRead)->caption(), CString(L"Прямая"));
    {
        Node node(labels, ZcDb::kForRead);
        // The set node was removed and is made anew by the upgrade, yet it has to come before the
        // nodes that stayed.
        EXPECT_EQ(node->at(0), manager().styleRoot(51, db())) << "the sets stand first";
    }
    // The view labels of later versions, each with its standard.
    for (int type : {83, 84, 85})
        EXPECT_FALSE(manager().styleStandard(type, db()).isNull()) << type;
    // The six renames of the offset-elevation labels, the switches of both.
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(offsetLabel, ZcDb::kForRead);
        EXPECT_EQ(textOf(style->layout()), CString(L"<[Название Сечения 1]> <[Отметка Сечения 2]> "
                                                   L"<[Разность отметок Сечение 2 - Сечение 1]>"));
        EXPECT_FALSE(style->layout().useScale().value());
        EXPECT_TRUE(style->draggedState().canBeDragged().value());
    }
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(gradeLabel, ZcDb::kForRead);
        EXPECT_EQ(textOf(style->layout()), CString(L"<[Код Поверхности 1]>")) << "no renames";
        EXPECT_FALSE(style->layout().useScale().value());
        EXPECT_TRUE(style->draggedState().canBeDragged().value());
    }
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(pointLabel, ZcDb::kForRead);
        EXPECT_FALSE(style->layout().useScale().value());
        EXPECT_FALSE(style->draggedState().canBeDragged().value()) << "use-scale only";
    }
    // The data band: the component's name and the elevation fields.
    ZcDbObjectPointer<TqDbSectionViewBandStyleSection> band(dataBand, ZcDb::kForRead);
    // The band follows its component names. Component 5 named surface 1, so it is renamed and the
    // elevation in the first point layout follows; the second point layout keeps its surface field
    // although the major offset layout has both numbers changed.
    EXPECT_EQ(band->displayStyle2dAt(5)->name(), CString(L"Точки Сечения 1"));
    EXPECT_EQ(textOf(band->layoutSurface1Point()),
              CString(L"<[Отметка Сечения 1]> <[Код Поверхности 1]>"));
    EXPECT_EQ(textOf(band->layoutSurface2Point()), CString(L"<[Отметка Поверхности 2]>"))
        << "component 6 named no surface";
    EXPECT_EQ(textOf(band->layoutMajorOffset()),
              CString(L"<[Разность отметок Сечение 1 - Сечение 2]>"));
}

// Plants things that the version 0 steps would remove or rewrite, a style set node and an old
// label text, in a tree marked as version 1. If they survive, those steps were skipped.
TEST_F(StyleUpgrade, VersionOneGetsStoragesAndSettingsOnly) {
    setVersion(1);
    dropStorages();
    // Taken before the upgrade: settings that are already there must be kept under the same id,
    // not made a second time.
    const ZcDbObjectId settings = manager().settings(db());
    const ZcDbObjectId sets =
        makeNode(manager().sectionRoot(db()), L"Section_Style_Sets", L"Наборы", true);
    const ZcDbObjectId label =
        labelStyle(manager().styleRoot(81, db()), L"Старая", L"<[Код Поверхности 1]>");
    ASSERT_EQ(manager().createDatabase(db()), 1);
    EXPECT_TRUE(allStorages());
    EXPECT_EQ(manager().settings(db()), settings);
    EXPECT_EQ(version(), 2);
    EXPECT_FALSE(erased(sets)) << "no step of version 0 ran";
    ZcDbObjectPointer<TqDbLabelStyle> style(label, ZcDb::kForRead);
    EXPECT_EQ(textOf(style->layout()), CString(L"<[Код Поверхности 1]>"));
    EXPECT_TRUE(style->layout().useScale().value());
}

// The number is written as 2 even when it was 3, and missing settings are made whatever the
// version. The storages dropped here stay missing.
TEST_F(StyleUpgrade, ANewerVersionGetsItsSettingsAndTheCurrentNumber) {
    setVersion(3);
    dropSettings();
    dropStorages();
    ASSERT_EQ(manager().createDatabase(db()), 1);
    EXPECT_EQ(version(), 2);
    EXPECT_FALSE(manager().settings(db()).isNull());
    Node node(manager().styleRoot(81, db()), ZcDb::kForRead);
    EXPECT_TRUE(node->expressionStorageId().isNull()) << "storages are for older versions";
}

// Calls the upgrade step itself, not createDatabase, to see its own result: 0 for a tree it cannot
// bring up to date. The version must stay 0 as well, so that the tree still counts as an old one.
TEST_F(StyleUpgrade, AMissingNodeEndsTheUpgradeWithNothingFurtherChanged) {
    makeVersionZero();
    // The old group of section styles is missing.
    removeKey(manager().sectionRoot(db()), L"Section_Object_Styles");
    Upgrader old;
    EXPECT_EQ(old.fixDatabaseOldStyles(db(), manager().lineRoot(db())), 0);
    EXPECT_EQ(version(), 0);
    EXPECT_TRUE(manager().settings(db()).isNull());
    Node node(manager().styleRoot(81, db()), ZcDb::kForRead);
    EXPECT_TRUE(node->expressionStorageId().isNull());
    ZcDbObjectPointer<TqDbLabelStyle> style(offsetLabel, ZcDb::kForRead);
    // labelStyle set this to true and a completed upgrade would have made it false.
    EXPECT_TRUE(style->layout().useScale().value()) << "the label steps did not run";
}

}  // namespace
