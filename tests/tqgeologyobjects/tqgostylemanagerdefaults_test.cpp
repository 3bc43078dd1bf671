// The standard geology styles of a new drawing and the factories that make
// new styles, classifier classes and label styles on request.
#include <gtest/gtest.h>

#include <memory>

#include "geologytesting.h"
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Checks the styles a style manager keeps in a drawing and the ones it makes on request,
// addressing each kind by its numeric type. The fixture turns a type into its collection's size
// and an object id into the object's class or type text, and the tests compare these with literal
// tables. Standard styles are looked up in the drawing and matched against the ids held in the
// geology settings. New styles take two routes: createDefault files one in the drawing and answers
// its id, while createDefaultLabelStyle only builds an object in memory. Tests that create
// something therefore also count the entries, to show what was added or refused.
struct StandardStyles : gotest::LoadedGeology {
    const TqGoStyleManager& manager() const { return *app()->styleManager(); }
    int entries(int type) {
        ZcDbObjectPointer<TqDbTreeNode> node(manager().styleRoot(type, db()), ZcDb::kForRead);
        // A collection that does not open gives -1, so it cannot pass for an empty one with 0
        // entries.
        return node.openStatus() == Zcad::eOk ? node->count() : -1;
    }
    // The class of the object under the id; null when it does not open.
    const ZcRxClass* classOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
        // isA names the object's own class, so comparing the result with a desc() pointer is an
        // exact match: an object of a derived class would not pass.
        return object.openStatus() == Zcad::eOk ? object->isA() : nullptr;
    }
    // An object that does not open gives "?", which keeps a failed open from looking like a style
    // with an empty type text.
    CString typeTextOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbStyleObject> object(id, ZcDb::kForRead);
        return object.openStatus() == Zcad::eOk ? object->typeString() : CString(L"?");
    }
};

// Gives the text of a kind's default value, so that expected label contents can be put together
// without spelling out the field format. The value belongs to the caller and is freed here; a name
// without a value gives an empty string.
CString defaultsField(int kind, const wchar_t* name) {
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

TEST_F(StandardStyles, EveryCollectionOfANewDrawingHoldsItsStandardStyleAndTheSettingsKnowIt) {
    // Seven of these kinds share the class TqDbLabelStyle, so the class check cannot tell one
    // label kind from another. That is why the type text and the id in the settings are compared
    // as well.
    const struct {
        int type;
        const ZcRxClass* cls;
    } kinds[] = {
        {21, TqDbGeologyElementStyle::desc()},
        {31, TqDbGeologyBoreholeStyle::desc()},
        {33, TqDbLabelStyle::desc()},
        {41, TqDbGeologyBoreholeViewStyle::desc()},
        {43, TqDbGeologyBoreholeViewColumnSet::desc()},
        {44, TqDbGeologyBoreholeViewColumnStyleElement::desc()},
        {45, TqDbGeologyBoreholeViewColumnStyleConsistency::desc()},
        {46, TqDbGeologyBoreholeViewColumnStyleProbe::desc()},
        {47, TqDbGeologyBoreholeViewColumnStyleAquifer::desc()},
        {48, TqDbGeologyBoreholeViewColumnStyleGraph::desc()},
        {51, TqDbGeologySampleLineStyle::desc()},
        {53, TqDbLabelStyle::desc()},
        {61, TqDbGeologySectionStyle::desc()},
        {63, TqDbLabelStyle::desc()},
        {64, TqDbLabelStyle::desc()},
        {65, TqDbLabelStyle::desc()},
        {66, TqDbLabelStyle::desc()},
        {71, TqDbGeologySectionViewStyle::desc()},
        {73, TqDbLabelStyle::desc()},
        {75, TqDbGeologySectionViewBandSet::desc()},
        {76, TqDbGeologySectionViewBandStyleSection::desc()},
    };
    ZcDbObjectPointer<TqDbSettingsGeology> settings(manager().settings(db()), ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    for (const auto& k : kinds) {
        const ZcDbObjectId standard = manager().styleStandard(k.type, db());
        // A missing standard style ends the test here, since the checks below all work on this id
        // or its collection; the streamed type says which kind it was.
        ASSERT_FALSE(standard.isNull()) << k.type;
        // The section data band styles also hold "Отметки" and "Расстояния".
        EXPECT_EQ(entries(k.type), k.type == 76 ? 3 : 1) << k.type;
        EXPECT_EQ(classOf(standard), k.cls) << k.type;
        EXPECT_EQ(typeTextOf(standard), manager().styleTypeString(k.type)) << k.type;
        // The settings hold their own id for each kind, and it has to name the same object that
        // the manager finds.
        EXPECT_EQ(settings->styleId(static_cast<TqGo::StyleType>(k.type)), standard) << k.type;
    }
    // No classifier class is made for a new drawing.
    EXPECT_TRUE(manager().styleStandard(12, db()).isNull());
    // Types 12 and 14 can still be made on request, as the createDefault test below shows; only
    // the standard entry is absent.
    EXPECT_TRUE(manager().styleStandard(14, db()).isNull());
}

TEST_F(StandardStyles, TheDefaultColumnSetHasItsElementColumnOnTheStandardColumnStyle) {
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnSet> set(manager().styleStandard(43, db()),
                                                            ZcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Zcad::eOk);
    // The count has to be settled first, because at(0) is dereferenced in the lines that follow.
    ASSERT_EQ(set->count(), 1);
    EXPECT_EQ(set->at(0)->type(), TqRsGeologyBoreholeViewColumn::kElement);
    // The column refers to the standard style of kind 44 by id, so it is that very object and not
    // an equal copy.
    EXPECT_EQ(set->at(0)->style(), manager().styleStandard(44, db()));
    EXPECT_EQ(set->at(0)->gap(), 5.0);
    // The standard column styles come with their default labels.
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyleProbe> probe(
        manager().styleStandard(46, db()), ZcDb::kForRead);
    ASSERT_EQ(probe.openStatus(), Zcad::eOk);
    EXPECT_EQ(probe->layoutWater().count(), 1);
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyleGraph> graph(
        manager().styleStandard(48, db()), ZcDb::kForRead);
    ASSERT_EQ(graph.openStatus(), Zcad::eOk);
    EXPECT_TRUE(graph->showGridText());
}

// Running createDatabase on a drawing that already has its styles must neither replace nor add
// any. An equal id shows that the style was not replaced, and an unchanged count that no second
// one was put beside it.
TEST_F(StandardStyles, ASecondLoadKeepsEveryStandardStyle) {
    const int kinds[] = {21, 31, 33, 43, 44, 48, 53, 61, 73, 76};
    ZcDbObjectIdArray before;
    // The ids are taken before the second call and in the order of kinds, so before[i] belongs to
    // kinds[i] in the loop below.
    for (int type : kinds) before.append(manager().styleStandard(type, db()));
    ASSERT_EQ(manager().createDatabase(db()), 1);
    for (int i = 0; i < static_cast<int>(std::size(kinds)); ++i) {
        EXPECT_EQ(manager().styleStandard(kinds[i], db()), before[i]) << kinds[i];
        EXPECT_EQ(entries(kinds[i]), kinds[i] == 76 ? 3 : 1) << kinds[i];
    }
}

TEST_F(StandardStyles, ANewStyleTakesAFreeNameAndTheValuesOfItsKind) {
    // The borehole style count is taken beforehand to show that making an element style leaves
    // another kind's collection alone.
    const int boreholeStyles = entries(31);
    const ZcDbObjectId made = manager().createDefault(21, L"Новый", db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(entries(21), 2);
    EXPECT_EQ(entries(31), boreholeStyles);
    {
        // The block closes the style again before the next createDefault calls work on the same
        // collection.
        ZcDbObjectPointer<TqDbGeologyElementStyle> style(made, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->color3d(), TqDbGeologyElementStyle::kColorElement);
        EXPECT_EQ(style->name(), CString(L"Новый"));
        EXPECT_EQ(style->typeString(), CString(L"Стиль элемента"));
    }
    // A taken name in any case of letters is refused and nothing is made.
    EXPECT_TRUE(manager().createDefault(21, L"НОВЫЙ", db()).isNull());
    EXPECT_TRUE(manager().createDefault(21, L"стандартный", db()).isNull());
    EXPECT_EQ(entries(21), 2);
    // Classifier classes have factories too; the graph column style and
    // unknown kinds have none here.
    EXPECT_EQ(classOf(manager().createDefault(12, L"Песок", db())), TqDbGeologyClassGround::desc());
    EXPECT_EQ(classOf(manager().createDefault(14, L"Q4", db())), TqDbGeologyClassGeoindex::desc());
    // Type 48 does have a standard style in the drawing, yet none can be made here; its count of 1
    // below confirms that the refused call added nothing.
    for (int type : {48, 0, 1, 42, 77}) {
        EXPECT_TRUE(manager().createDefault(type, L"Другой", db()).isNull()) << type;
    }
    EXPECT_EQ(entries(48), 1);
    EXPECT_EQ(classOf(manager().createDefault(53, L"Подпись", db())), TqDbLabelStyle::desc());
    // The standard label style and the one just made give 2.
    EXPECT_EQ(entries(53), 2);
}

TEST_F(StandardStyles, LabelStylesAreBuiltByTheirKindsTable) {
    // Type 41 is a known style kind but not a label kind, so it gets null just as the unknown type
    // 0 does.
    EXPECT_EQ(manager().createDefaultLabelStyle(41, L"Подпись"), nullptr);
    EXPECT_EQ(manager().createDefaultLabelStyle(0, L"Подпись"), nullptr);
    // No database is passed, so the new style belongs to the caller and the unique_ptr has to free
    // it.
    std::unique_ptr<TqDbLabelStyle> borehole(manager().createDefaultLabelStyle(33, L"Подпись"));
    ASSERT_NE(borehole, nullptr);
    EXPECT_EQ(borehole->name(), CString(L"Подпись"));
    EXPECT_EQ(borehole->typeString(), CString(L"Стиль подписей выработки"));
    EXPECT_FALSE(borehole->layout().useScale().value());
    ASSERT_EQ(borehole->layout().count(), 1);
    // The layout hands out its entities by a base type; the cast both proves that this one is a
    // text and gives access to the text properties checked below.
    auto* text = dynamic_cast<TqRsLabelEntityText*>(borehole->layout().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), CString(L"Данные (Текст)"));
    // The contents are two lines, each a caption followed by a field: the number first, then the
    // absolute elevation after the line break.
    EXPECT_EQ(text->contents().value(), CString(L"Номер: ") + defaultsField(1, L"Номер выработки") +
                                            L"\nОтметка: " +
                                            defaultsField(5, L"Абсолютная отметка"));
    EXPECT_EQ(text->anchorPoint().value(), 12u);
    EXPECT_EQ(text->height().value(), 0.5);
    EXPECT_EQ(text->attachment().value(), 6u);
    EXPECT_TRUE(text->color().value().isByBlock());

    // Anchors and attachments run in parallel, one pair per text. Type 53 has two texts, the first
    // at anchor 30 with attachment 5 and the second at anchor 32 with attachment 3; the other
    // kinds have one.
    const struct {
        int type;
        std::vector<unsigned int> anchors;
        double height;
        std::vector<unsigned int> attachments;
    } cases[] = {{53, {30, 32}, 5.0, {5, 3}}, {63, {80}, 0.5, {4}}, {64, {90}, 0.5, {4}},
                 {65, {60}, 0.5, {4}},        {66, {70}, 0.5, {4}}, {73, {40}, 0.5, {4}}};
    for (const auto& c : cases) {
        std::unique_ptr<TqDbLabelStyle> style(manager().createDefaultLabelStyle(c.type, L"Х"));
        ASSERT_NE(style, nullptr) << c.type;
        EXPECT_EQ(style->typeString(), manager().styleTypeString(c.type)) << c.type;
        // This must stop the test on a mismatch, because the loop below uses the layout's count to
        // index the expected vectors.
        ASSERT_EQ(style->layout().count(), static_cast<int>(c.anchors.size())) << c.type;
        for (int i = 0; i < style->layout().count(); ++i) {
            auto* t = dynamic_cast<TqRsLabelEntityText*>(style->layout().at(i));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->anchorPoint().value(), c.anchors[i]) << c.type;
            EXPECT_EQ(t->height().value(), c.height) << c.type;
            EXPECT_EQ(t->attachment().value(), c.attachments[i]) << c.type;
        }
    }
}

}  // namespace
