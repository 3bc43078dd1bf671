/*
 * Runs the corridor style manager on the fixture's drawing, from building the style tree to
 * answering questions about it. createDatabase builds the nodes, standard styles and settings; the
 * tests then look ids up through styleRoot, styleStandard and settings, open the objects and
 * compare them with fixed expectations. The outcome depends on order: a linetype the styles should
 * pick up has to exist before the build, and an object open for write must be closed before the
 * manager can reach it. The last test turns that second rule round and holds nodes open to make
 * the build fail.
 */
#include "tqcorridorobjects/tqcrstylemanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedescstyle.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluedistance.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

// The id `dashed` stays null until addDashed has run, so only a test that calls it may compare
// linetypes against it.
struct CorridorStyleTree : tqcrtest::LoadedCorridor {
    TqCrStyleManager* manager() const { return tqcrStyleManager(); }
    ZcDbObjectId dashed;
    // Call this before createDatabase, since the build looks for the linetype while it makes the
    // link styles. An ASSERT that fails here leaves only this helper, not the test that called it;
    // the test then carries on with `dashed` still null.
    void addDashed() {
        ZcDbLinetypeTable* types = nullptr;
        ASSERT_EQ(db()->getLinetypeTable(types, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbLinetypeTableRecord();
        record->setName(L"Dashed");
        ASSERT_EQ(types->add(dashed, record), Zcad::eOk);
        // Once added, the record belongs to the database, so it is closed and not deleted. The
        // table is closed too, because left open for write it would be out of reach for the build
        // that follows.
        record->close();
        types->close();
    }
};

// The tree below the node as lines: nodes with caption and sort flag,
// other entries with their class.
void dumpCorridorTree(const ZcDbObjectId& id, const std::wstring& indent, std::wstring& out) {
    // Walks depth first in the order the node hands out its entries, indenting two more spaces per
    // level. A node that does not open adds no lines, so the failure shows up as a difference from
    // the expected text.
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId child;
        node->at(i, key, child);
        // An entry may be a further node or a style, so it is opened as a plain object and the
        // cast below decides which line it gets.
        ZcDbObjectPointer<ZcDbObject> object(child, ZcDb::kForRead);
        ASSERT_EQ(object.openStatus(), Zcad::eOk) << key.GetString();
        if (TqDbTreeNode* sub = TqDbTreeNode::cast(object.object())) {
            out += indent + key.GetString() + L" «" + sub->caption().GetString() + L"»" +
                   (sub->needSort() ? L" sorted" : L"") + L"\n";
            // `sub` points into this object and must not be used past the close. The recursive
            // call opens the child again by its id.
            object.close();
            dumpCorridorTree(child, indent + L"  ", out);
        } else {
            const ZcRxClass* cls = object->isA();
            out += indent + key.GetString() + L": " + (cls ? cls->name() : L"?") + L"\n";
        }
    }
}

// A missing tree gives the text "(no root)" and no failure of its own, so the caller's comparison
// reports it. The root's key is written out here because keys come from the parent's entries, and
// the walk starts at the root itself. The root is closed before dumpCorridorTree opens it again.
std::wstring corridorTree(ZcDbDatabase* db) {
    std::wstring out;
    ZcDbObjectPointer<TqDbTreeNode> root(tqcrStyleManager()->root(db), ZcDb::kForRead);
    if (root.openStatus() != Zcad::eOk) return L"(no root)";
    out += std::wstring(L"Corridor_root «") + root->caption().GetString() + L"»\n";
    root.close();
    dumpCorridorTree(tqcrStyleManager()->root(db), L"  ", out);
    return out;
}

// The tree of a new drawing, written from the tree's description (the
// assembly style node stays empty for now).
const wchar_t* const kCorridorGoldenTree =
    L"Corridor_root «КОРИДОРЫ»\n"
    L"  Common «Общие»\n"
    L"    Style_Set «Набор стилей кодов» sorted\n"
    L"      Стандартный: TqDbCorridorCodeStyleSet\n"
    L"    Object «Стили объектов»\n"
    L"      Object_Point_Style «Точка» sorted\n"
    L"        Стандартный: TqDbCorridorPointStyle\n"
    L"        Помеченная точка: TqDbCorridorPointStyle\n"
    L"      Object_Link_Style «Звено» sorted\n"
    L"        Стандартный: TqDbCorridorLinkStyle\n"
    L"        Компоновка: TqDbCorridorLinkStyle\n"
    L"        Компоновка - да: TqDbCorridorLinkStyle\n"
    L"        Компоновка - нет: TqDbCorridorLinkStyle\n"
    L"      Object_Shape_Style «Фигура» sorted\n"
    L"        Стандартный: TqDbCorridorShapeStyle\n"
    L"    Label «Стили подписей»\n"
    L"      Label_Point_Style «Точка» sorted\n"
    L"        Стандартный: TqDbLabelStyle\n"
    L"      Label_Link_Style «Звено» sorted\n"
    L"        Стандартный: TqDbLabelStyle\n"
    L"      Label_Shape_Style «Фигура» sorted\n"
    L"        Стандартный: TqDbLabelStyle\n"
    L"  Surface_description «Описание поверхностей»\n"
    L"    Object_Slope_Style «Стили откосов» sorted\n"
    L"      Стандартный: TqDbCorridorSlopeStyle\n"
    L"    Object_Surface_Desc_Style «Стили описания поверхностей» sorted\n"
    L"      Стандартный: TqDbCorridorSurfaceDescStyle\n"
    L"  Assembly «Конструкция»\n"
    L"    Assembly_style «Стили конструкций» sorted\n"
    L"      Стандартный: TqDbCorridorAssemblyStyle\n"
    L"  Corridor_Settings: TqDbSettingsCorridor\n";

// The second build must also return 1 and leave the same text. A node or style made twice under
// another key would appear as an extra line in the second dump.
TEST_F(CorridorStyleTree, ANewDrawingGetsTheWholeTreeOnceAndSecondCallsAddNothing) {
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(corridorTree(db()), kCorridorGoldenTree);
    EXPECT_EQ(manager()->createDatabase(db()), 1);
    EXPECT_EQ(corridorTree(db()), kCorridorGoldenTree);
    // The standard styles carry their type text and are stamped.
    ZcDbObjectPointer<TqDbStyleObject> point(
        manager()->styleStandard(TqCr::kStyleObjectPoint, db()), ZcDb::kForRead);
    // Both name and type text are read from the object itself, whereas the tree dump only shows
    // the key under which the node holds it.
    ASSERT_EQ(point.openStatus(), Zcad::eOk);
    EXPECT_EQ(point->name(), CString(L"Стандартный"));
    EXPECT_EQ(point->typeString(), CString(L"Стиль объекта точка"));
    point.close();
    // The settings take the standard code style set; no assembly style yet.
    TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead);
    // This is a raw pointer, not a smart one, so the test has to close the settings by hand at its
    // end.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->styleId(TqCr::kStyleCodeStyleSet),
              manager()->styleStandard(TqCr::kStyleCodeStyleSet, db()));
    // The comparison above would also hold if both ids were null, so the id is checked for being
    // set as well. The assembly style below gets the same pair of checks.
    EXPECT_FALSE(settings->styleId(TqCr::kStyleCodeStyleSet).isNull());
    // The standard assembly style is the settings' assembly style.
    EXPECT_EQ(settings->styleId(TqCr::kStyleAssembly),
              manager()->styleStandard(TqCr::kStyleAssembly, db()));
    EXPECT_FALSE(settings->styleId(TqCr::kStyleAssembly).isNull());
    settings->close();
}

// Looks at the styles made besides the standard ones. The linetype is added before the build, so
// that the three layout links can be compared with a real id.
TEST_F(CorridorStyleTree, TheExtraStylesCarryTheirSettings) {
    addDashed();
    ASSERT_EQ(manager()->createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbTreeNode> points(manager()->styleRoot(TqCr::kStyleObjectPoint, db()),
                                           ZcDb::kForRead);
    // Two steps lead to a style: styleRoot gives the node of its kind, and the node gives the id
    // stored under the style's name.
    ZcDbObjectPointer<TqDbCorridorPointStyle> marked(points->at(CString(L"Помеченная точка")),
                                                     ZcDb::kForRead);
    ASSERT_EQ(marked.openStatus(), Zcad::eOk);
    EXPECT_EQ(marked->markerType(), TqCr::kMarkerCross);
    EXPECT_EQ(marked->additionalMarkerType(), 3);
    EXPECT_EQ(marked->display2dMarker()->color().colorIndex(), 1);
    ZcDbObjectPointer<TqDbTreeNode> links(manager()->styleRoot(TqCr::kStyleObjectLink, db()),
                                          ZcDb::kForRead);
    // The three layout links share the linetype and the type text and differ only in colour: 1, 1
    // and 5.
    const struct {
        const wchar_t* name;
        int colour;
    } rows[] = {{L"Компоновка", 1}, {L"Компоновка - да", 1}, {L"Компоновка - нет", 5}};
    for (const auto& row : rows) {
        ZcDbObjectPointer<TqDbCorridorLinkStyle> link(links->at(CString(row.name)), ZcDb::kForRead);
        ASSERT_EQ(link.openStatus(), Zcad::eOk) << row.name;
        EXPECT_EQ(link->display2dView3d()->color().colorIndex(), row.colour);
        EXPECT_EQ(link->display2dView3d()->linetypeId(), dashed);
        EXPECT_EQ(link->typeString(), CString(L"Стиль объекта звено"));
    }
    ZcDbObjectPointer<TqDbCorridorLinkStyle> standard(links->at(CString(L"Стандартный")),
                                                      ZcDb::kForRead);
    // The standard link style lies in the same node but must not take the dashed linetype. That
    // shows the linetype is set per style and not for the whole node.
    EXPECT_NE(standard->display2dView3d()->linetypeId(), dashed);
}

// The counterpart of the test above, without addDashed. The build still returns 1, and the layout
// links are made with a null linetype id where they would otherwise hold the dashed one.
TEST_F(CorridorStyleTree, WithoutDashedTheLayoutLinksHaveNoLinetype) {
    ASSERT_EQ(manager()->createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbTreeNode> links(manager()->styleRoot(TqCr::kStyleObjectLink, db()),
                                          ZcDb::kForRead);
    for (const wchar_t* name : {L"Компоновка", L"Компоновка - да", L"Компоновка - нет"}) {
        ZcDbObjectPointer<TqDbCorridorLinkStyle> link(links->at(CString(name)), ZcDb::kForRead);
        ASSERT_EQ(link.openStatus(), Zcad::eOk);
        EXPECT_TRUE(link->display2dView3d()->linetypeId().isNull());
    }
}

// A node made by hand under the parent.
ZcDbObjectId corridorHandNode(const ZcDbObjectId& parent, const wchar_t* key,
                              const wchar_t* caption, bool sorted) {
    // EXPECT is used because gtest's ASSERT macros need a function that returns nothing. The
    // parent closes when `node` goes out of scope, so the next call can open nodes again.
    ZcDbObjectPointer<TqDbTreeNode> node(parent, ZcDb::kForWrite);
    EXPECT_EQ(node.openStatus(), Zcad::eOk);
    return node->create(CString(key), caption, 0, sorted, -1);
}

// Lays down part of the tree by hand, from the root to the link node, with captions and sort flags
// that partly differ from a new drawing's. The build then has to fill the gaps around these nodes
// without replacing what is stored.
TEST_F(CorridorStyleTree, AStoredTreeKeepsWhatItHas) {
    const ZcDbObjectId root =
        corridorHandNode(tqstGetStylesRoot(db()), L"Corridor_root", L"Другое", true);
    const ZcDbObjectId common = corridorHandNode(root, L"Common", L"Общие", false);
    const ZcDbObjectId objects = corridorHandNode(common, L"Object", L"Объекты", true);
    const ZcDbObjectId links = corridorHandNode(objects, L"Object_Link_Style", L"Звено", true);
    {
        // The style joins the database first, because setAt needs its id. From then on the
        // database owns it, hence close and not delete. The braces close the link node before
        // createDatabase has to read it.
        ZcDbObjectPointer<TqDbTreeNode> node(links, ZcDb::kForWrite);
        auto* style = new TqDbCorridorLinkStyle();
        style->setName(L"Стандартный");
        ZcDbObjectId id;
        ASSERT_EQ(db()->addZcDbObject(id, style), Zcad::eOk);
        style->close();
        node->setAt(CString(L"Стандартный"), id, true);
    }
    ASSERT_EQ(manager()->createDatabase(db()), 1);
    ZcDbObjectPointer<TqDbTreeNode> storedRoot(root, ZcDb::kForRead);
    // A new drawing would have "КОРИДОРЫ" here and no sort flag, so both values can only come from
    // the node made by hand.
    EXPECT_EQ(storedRoot->caption(), CString(L"Другое"));
    EXPECT_TRUE(storedRoot->needSort());
    storedRoot.close();
    ZcDbObjectPointer<TqDbTreeNode> linkNode(links, ZcDb::kForRead);
    // A new drawing has four link styles. The stored node held one and still holds one, so the
    // three layout links are not added to a node that was already there.
    EXPECT_EQ(linkNode->count(), 1);
    linkNode.close();
    // The node "Object" keeps its caption but its sort flag is cleared again.
    ZcDbObjectPointer<TqDbTreeNode> objectNode(objects, ZcDb::kForRead);
    EXPECT_EQ(objectNode->caption(), CString(L"Объекты"));
    // The node held only the link node before the build. The point and shape nodes were added
    // beside it, which makes three.
    EXPECT_EQ(objectNode->count(), 3);
    objectNode.close();
    EXPECT_FALSE(manager()->settings(db()).isNull());
}

// Asks for the kind of nodes, of standard styles, and of objects outside the tree. The ids are
// gathered in one table first and then put to styleType one by one.
TEST_F(CorridorStyleTree, KindsOfNodesAndStyles) {
    ASSERT_EQ(manager()->createDatabase(db()), 1);
    auto node = [&](TqCr::StyleType type) { return manager()->styleRoot(type, db()); };
    // The id is taken while the style is alive. The style is erased further down, and the id is
    // then asked about again.
    ZcDbObjectId erased = manager()->styleStandard(TqCr::kStyleObjectShape, db());
    // A label style owned by another object takes that object's kind.
    auto* adopted = manager()->createDefaultLabelStyle(TqCr::kStyleLabelPoint, L"Чужая");
    ASSERT_NE(adopted, nullptr);
    ZcDbObjectId adoptedId;
    ASSERT_EQ(db()->addZcDbObject(adoptedId, adopted), Zcad::eOk);
    // The style was made as a point label, but its owner becomes the standard slope style. Its row
    // below expects kStyleObjectSlope, so the kind follows the owner and not the kind it was
    // created with.
    adopted->setOwnerId(manager()->styleStandard(TqCr::kStyleObjectSlope, db()));
    adopted->close();
    auto* orphan = manager()->createDefaultLabelStyle(TqCr::kStyleLabelPoint, L"Ничья");
    // Made in the same way but given no owner from the style tree, so its row expects kStyleNone.
    const ZcDbObjectId orphanId = tqtest::addObject(db(), orphan);
    const struct {
        ZcDbObjectId id;
        TqCr::StyleType type;
    } rows[] = {
        {manager()->root(db()), TqCr::kStyleRoot},
        {node(TqCr::kStyleAssemblies), TqCr::kStyleAssemblies},
        {node(TqCr::kStyleSurfaceDescription), TqCr::kStyleSurfaceDescription},
        {node(TqCr::kStyleLabelLink), TqCr::kStyleLabelLink},
        {node(TqCr::kStyleCodeStyleSet), TqCr::kStyleCodeStyleSet},
        {manager()->styleStandard(TqCr::kStyleObjectPoint, db()), TqCr::kStyleObjectPoint},
        {manager()->styleStandard(TqCr::kStyleCodeStyleSet, db()), TqCr::kStyleCodeStyleSet},
        {manager()->styleStandard(TqCr::kStyleObjectSlope, db()), TqCr::kStyleObjectSlope},
        {manager()->styleStandard(TqCr::kStyleObjectSurfaceDescription, db()),
         TqCr::kStyleObjectSurfaceDescription},
        {manager()->styleStandard(TqCr::kStyleLabelLink, db()), TqCr::kStyleLabelLink},
        {manager()->styleStandard(TqCr::kStyleLabelShape, db()), TqCr::kStyleLabelShape},
        {adoptedId, TqCr::kStyleObjectSlope},
        {orphanId, TqCr::kStyleNone},
        {manager()->settings(db()), TqCr::kStyleNone},
        {tqstGetStylesRoot(db()), TqCr::kStyleNone},
        {ZcDbObjectId::kNull, TqCr::kStyleNone},
    };
    for (const auto& row : rows) EXPECT_EQ(manager()->styleType(row.id), row.type) << row.type;
    ASSERT_TRUE(tqcrtest::LoadedCorridor::db() != nullptr);
    {
        // The braces close the object after erasing it, so that styleType meets an erased object
        // and not one held open for write. The id itself is still not null.
        ZcDbObjectPointer<ZcDbObject> gone(erased, ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    EXPECT_EQ(manager()->styleType(erased), TqCr::kStyleNone);

    // Numbers without a node of their own give a null id.
    EXPECT_TRUE(node(TqCr::StyleType(2)).isNull());
    EXPECT_TRUE(node(TqCr::StyleType(99)).isNull());
    EXPECT_FALSE(manager()->styleStandard(TqCr::kStyleAssembly, db()).isNull());
    EXPECT_EQ(manager()->styleTypeString(TqCr::kStyleObjectSurfaceDescription),
              CString(L"Стиль объекта описание поверхности"));
    EXPECT_EQ(manager()->styleTypeString(TqCr::kStyleCodeStyleSet), CString(L"Базовый стиль"));
    // kStyleCommon is a kind with a name of its own, yet it shares the text for unknown styles
    // with the bare number 7.
    EXPECT_EQ(manager()->styleTypeString(TqCr::kStyleCommon), CString(L"Неизвестный стиль"));
    EXPECT_EQ(manager()->styleTypeString(TqCr::StyleType(7)), CString(L"Неизвестный стиль"));
    EXPECT_EQ(manager()->styleHelpTheme(TqCr::kStyleObjectPoint), CString());
}

// The first call asks for a kind that is not a label and gets null. The three label kinds each
// give a style with exactly one text component, whose name, contents and anchor point depend on
// the kind.
TEST_F(CorridorStyleTree, DefaultLabelStylesOfTheThreeKinds) {
    EXPECT_EQ(manager()->createDefaultLabelStyle(TqCr::kStyleObjectPoint, L"x"), nullptr);
    const struct {
        TqCr::StyleType type;
        const wchar_t* component;
        const wchar_t* feature;
        int location;
        const wchar_t* typeText;
    } rows[] = {
        {TqCr::kStyleLabelPoint, L"Текст", L"Текущий код точки", 0, L"Стиль подписи точка"},
        {TqCr::kStyleLabelLink, L"Уклон (Текст)", L"Текущий код звена", 4, L"Стиль подписи звено"},
        {TqCr::kStyleLabelShape, L"Площадь (Текст)", L"Текущий код фигуры", 0,
         L"Стиль подписи фигура"},
    };
    for (const auto& row : rows) {
        // These styles never join a database, so the test owns them and unique_ptr deletes them.
        // In the test above the database took them over.
        std::unique_ptr<TqDbLabelStyle> style(manager()->createDefaultLabelStyle(row.type, L"Мой"));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->name(), CString(L"Мой"));
        EXPECT_EQ(style->typeString(), CString(row.typeText));
        EXPECT_FALSE(style->layout().useScale().value());
        ASSERT_EQ(style->layout().count(), 1);
        TqRsLabelEntityText* text = style->layout().at(0)->asText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->name(), CString(row.component));
        // The expected contents are built from the feature's default value, so the row names only
        // the feature and does not repeat its format string. The returned value is owned here.
        std::unique_ptr<TqStValue> value(tqstDefaultValue(TqSt::kValueString, row.feature));
        EXPECT_EQ(text->contents().value(), value->formatString());
        EXPECT_EQ(text->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
        EXPECT_EQ(int(text->anchorPoint().value()), row.location);
        EXPECT_DOUBLE_EQ(text->height().value(), 0.2);
        EXPECT_EQ(int(text->attachment().value()), 7);
        EXPECT_TRUE(text->color().value().isByBlock());
    }
}

// First reads the answers a new drawing gives, then changes the settings and reads them again, to
// show that the module's functions take their answers from the drawing's settings.
TEST_F(CorridorStyleTree, TheSettingsAnswerTheModulesQuestions) {
    ASSERT_EQ(manager()->createDatabase(db()), 1);
    zcedCommandLine().clearTranscript();
    EXPECT_EQ(tqcrUseAutomaticalUpdate(), 1);
    TqCrObjectManager* objects = tqcrObjectManager();
    EXPECT_EQ(objects->objectLayer(TqCr::kObjectRedSection, db()), CString(L"Т_КОРИДОРЫ_СЕЧЕНИЯ"));
    EXPECT_EQ(objects->objectLayer(TqCr::kObjectSubassembly, db()),
              CString(L"Т_КОРИДОРЫ_КОНСТРУКЦИИ"));
    EXPECT_TRUE(objects->objectShowTooltip(TqCr::kObjectSubassembly, db()));
    EXPECT_FALSE(objects->objectShowTooltip(TqCr::kObjectAssembly, db()));
    TqStValueDistance whole;
    whole.setPrecision(TqSt::kPrecision0);
    // Guards the formatter check below: if precision 0 gave the same text for 12.345 as the
    // default format, that check would pass even with the drawing's format ignored.
    ASSERT_NE(whole.valueString(12.345), TqStValueDistance().valueString(12.345));
    {
        // The braces end the use of the settings, and the close inside them matters: while they
        // are open for write, the questions below could not read them.
        TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setNumMaxRedSectionStrings(5);
        settings->setUpdateAutomatically(0);
        settings->setShowRedSectionTooltip(0);
        settings->setValueFormat(TqSt::kValueDistance, whole.formatString());
        settings->close();
    }
    EXPECT_EQ(objects->objectMaxTooltipStrings(TqCr::kObjectRedSection, db()), 5);
    // Only the red section's limit was set to 5. The assembly still answers 2, so the limit is
    // kept per kind of object.
    EXPECT_EQ(objects->objectMaxTooltipStrings(TqCr::kObjectAssembly, db()), 2);
    EXPECT_FALSE(objects->objectShowTooltip(TqCr::kObjectRedSection, db()));
    EXPECT_EQ(tqcrUseAutomaticalUpdate(), 0);
    // The formatters take the drawing's formats and say nothing.
    EXPECT_EQ(tqcrDistanceToString(12.345, 0, CString()), whole.valueString(12.345));
    // The transcript was cleared after the build, so it covers only the questions asked in this
    // test.
    EXPECT_EQ(zcedCommandLine().transcript().find(L"Установки коридора"), std::wstring::npos);
}

// An object open for write cannot be opened a second time, so holding a node stands in for one
// that does not open. The test does this at three depths: the style root, the common node, and the
// node of a single kind.
TEST_F(CorridorStyleTree, ANodeThatDoesNotOpenStopsTheBuildWithAReport) {
    {
        // The style root held: nothing is made, quietly.
        ZcDbObjectPointer<TqDbTreeNode> held(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        EXPECT_EQ(manager()->createDatabase(db()), 0);
    }
    // The failed build left no root behind, and with the hold released the next one succeeds.
    EXPECT_TRUE(manager()->root(db()).isNull());
    ASSERT_EQ(manager()->createDatabase(db()), 1);
    zcedCommandLine().clearTranscript();
    // The id is fetched before the node is held.
    const ZcDbObjectId common = manager()->rootCommon(db());
    {
        ZcDbObjectPointer<TqDbTreeNode> held(common, ZcDb::kForWrite);
        // The tree is complete by now, yet the build still returns 0, because it has to pass
        // through the common node. styleRoot needs the same node to reach the code style sets and
        // gives a null id.
        EXPECT_EQ(manager()->createDatabase(db()), 0);
        EXPECT_TRUE(manager()->styleRoot(TqCr::kStyleCodeStyleSet, db()).isNull());
    }
    const std::wstring said = zcedCommandLine().transcript();
    // The numbers after the @ are part of the expected text, so a change to the numbers the
    // manager reports has to be made here as well.
    EXPECT_NE(said.find(L"!tqcorridorobjects/tqcrstylemanager@44: "), std::wstring::npos);
    EXPECT_NE(said.find(L"!tqcorridorobjects/tqcrstylemanager@324: "), std::wstring::npos);
    const ZcDbObjectId shapes = manager()->styleRoot(TqCr::kStyleObjectShape, db());
    {
        ZcDbObjectPointer<TqDbTreeNode> held(shapes, ZcDb::kForWrite);
        EXPECT_TRUE(manager()->styleStandard(TqCr::kStyleObjectShape, db()).isNull());
    }
    // The transcript still holds the earlier reports, so this one is told apart by its number.
    EXPECT_NE(zcedCommandLine().transcript().find(L"@394: "), std::wstring::npos);
}

}  // namespace
