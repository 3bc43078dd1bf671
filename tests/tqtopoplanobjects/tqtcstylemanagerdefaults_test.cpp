// The content of the module's default styles: the texts of the label
// styles, the table styles filled by their tables, the extra point-table
// styles, the explication set, the expression storages with "Объем", and a
// drawing loaded twice keeping one of everything.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Adds a style manager to the loaded-module fixture. The helpers open tree nodes and storages
// through object pointers that close them at the end of the scope and hand back only counts and
// ids. No helper leaves an object open, so a test may open the same node for write afterwards.
struct DefaultStyles : tqtptest::LoadedTopoPlan {
    TqTcStyleManager styles;

    // Answers -1 when the node cannot be opened, which keeps a missing node apart from an empty
    // one, whose count is 0. Comparisons of before and after still hold for a type without a node,
    // as -1 equals -1.
    int entries(int type) const {
        ZcDbObjectPointer<TqDbTreeNode> node(styles.styleRoot(type, db()), ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->count() : -1;
    }
    // A null id has two meanings here: the node did not open, or it opened and has no storage.
    // Tests that expect a storage need only check for null.
    ZcDbObjectId storageOf(int type) const {
        ZcDbObjectPointer<TqDbTreeNode> node(styles.styleRoot(type, db()), ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->expressionStorageId() : ZcDbObjectId();
    }
    // Goes through storageOf, so a node without a storage ends in a failed open of a null id and
    // gives -1, while an existing storage without expressions gives 0.
    int expressions(int type) const {
        ZcDbObjectPointer<TqDbExpressionStorage> storage(storageOf(type), ZcDb::kForRead);
        return storage.openStatus() == Zcad::eOk ? storage->count() : -1;
    }
    // The entry counts of every node of the General branch, by node key.
    void countTree(const ZcDbObjectId& nodeId, std::map<std::wstring, int>& counts) const {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return;
        // The key alone, not the path, is the map's index. A leaf's count is the number of its
        // styles, so a style created twice shows up as a larger number here.
        counts[node->key().GetString()] = node->count();
        // The child ids are copied out first, so that the node can be closed before the descent
        // and no chain of open ancestors builds up while the tree is walked.
        ZcDbObjectIdArray children;
        for (int i = 0; i < node->count(); ++i) {
            CString key;
            ZcDbObjectId id;
            node->at(i, key, id);
            children.append(id);
        }
        node.close();
        for (int i = 0; i < children.length(); ++i) {
            ZcDbObjectPointer<TqDbTreeNode> child(children[i], ZcDb::kForRead);
            // Entries of a leaf are styles, not tree nodes. The typed open fails on them, which
            // ends the recursion there; they are still counted in their parent.
            if (child.openStatus() != Zcad::eOk) continue;
            // Closed again at once, because countTree opens the same id itself.
            child.close();
            countTree(children[i], counts);
        }
    }
};

// Reads the standard style of each label kind from the drawing, then builds a curve style in
// memory with createDefaultLabelStyle to look closer at its texts.
TEST_F(DefaultStyles, TheLabelStylesCarryTheirTexts) {
    struct Case {
        int type;
        int components;
        // Null where only the kind and anchor of the text are checked, not its beginning.
        const wchar_t* first;
    };
    for (const Case c : {Case{TqTc::kStyleGeneralLabelNote, 1, L"Заметка"},
                         Case{TqTc::kStyleGeneralLabelTwoPoints, 2, nullptr},
                         Case{TqTc::kStyleGeneralLabelTangent, 2, nullptr},
                         Case{TqTc::kStyleGeneralLabelCurve, 2, L"K-"},
                         Case{TqTc::kStyleGeneralLabelSO, 1, L"ПИКЕТ: "},
                         Case{TqTc::kStyleGeneralLabelPointOn, 2, nullptr}}) {
        SCOPED_TRACE(c.type);
        ZcDbObjectPointer<TqDbLabelStyle> style(styles.styleStandard(c.type, db()), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_TRUE(style->layout().useScale().value());
        EXPECT_TRUE(style->draggedState().canBeDragged().value());
        EXPECT_EQ(style->typeString(), TqTcStyleManager::styleTypeString(c.type));
        // Fatal on a mismatch, because the next step indexes the layout with this count.
        ASSERT_EQ(style->layout().count(), c.components);
        // The last component is a text in all six styles. With one component that is index 0; with
        // two it is index 1, as in the point-on style, where index 0 is the tick, or in the curve
        // style, where index 0 holds the angle and radius.
        TqRsLabelEntityText* text = style->layout().at(c.components - 1)->asText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->anchorEntity().value(), CString(TqSt::kLabelAnchorObject));
        // Position 0 means the contents start with the expected text. A text found further on
        // gives a larger number, and a missing one gives -1.
        if (c.first) EXPECT_EQ(CString(text->contents().value()).Find(c.first), 0);
    }
    // The curve's letters are Latin, and the radius has no decimals.
    TqDbLabelStyle* curve = TqTcStyleManager::createDefaultLabelStyle(34, L"Проба");
    ASSERT_NE(curve, nullptr);
    const CString first = curve->layout().at(0)->asText()->contents().value();
    EXPECT_EQ(first.Left(2), CString(L"Y-"));
    EXPECT_NE(first.Find(L" P-"), -1);
    // Letters are compared by code, so a Cyrillic letter of the same shape would fail here though
    // it looks the same in the drawing.
    EXPECT_EQ(first[0], L'Y') << "a Latin Y";
    EXPECT_NE(CString(curve->layout().at(1)->asText()->contents().value()).Find(L" T-"), -1);
    EXPECT_EQ(curve->layout().at(0)->name(), CString(L"Угол и радиус (Текст)"));
    // The style was built without a database, so no database owns it and the test has to free it.
    delete curve;
    // 41 is a table type. The label factory answers null for it instead of building a style of
    // another kind.
    EXPECT_EQ(TqTcStyleManager::createDefaultLabelStyle(41, L"Проба"), nullptr);
    // The point-on style's tick goes from point 10 to the object's point 40.
    ZcDbObjectPointer<TqDbLabelStyle> pointOn(
        styles.styleStandard(TqTc::kStyleGeneralLabelPointOn, db()), ZcDb::kForRead);
    EXPECT_EQ(pointOn->layout().at(0)->name(), CString(L"Риска"));
}

// Covers the path where createDefault adds no style: the name is taken, yet the node must come out
// of the call with an expression storage.
TEST_F(DefaultStyles, ASecondCreationKeepsOneStyleWithAStorage) {
    const int before = entries(TqTc::kStyleGeneralLabelNote);
    EXPECT_FALSE(storageOf(TqTc::kStyleGeneralLabelNote).isNull());
    {
        // The node lost its storage: a creation refused by name still makes one.
        ZcDbObjectPointer<TqDbTreeNode> node(styles.styleRoot(TqTc::kStyleGeneralLabelNote, db()),
                                             ZcDb::kForWrite);
        // The write ends with this scope. createDefault works on the same node and needs it
        // closed.
        node->setExpressionStorageId(ZcDbObjectId::kNull);
    }
    // The lower-case spelling counts as the name already taken, so the null id is the expected
    // answer and the entry count stays as it was.
    EXPECT_TRUE(styles.createDefault(TqTc::kStyleGeneralLabelNote, L"стандартный", db()).isNull());
    EXPECT_EQ(entries(TqTc::kStyleGeneralLabelNote), before);
    EXPECT_FALSE(storageOf(TqTc::kStyleGeneralLabelNote).isNull());
}

TEST_F(DefaultStyles, EachKindHasAMemberOfItsOwn) {
    using Member = ZcDbObjectId (TqTcStyleManager::*)(const CString&, ZcDbDatabase*) const;
    // One row pairs a type number with the member function that creates its default style, so
    // every creator goes through the same checks.
    struct Case {
        int type;
        Member make;
        const wchar_t* typeText;  // null: the type's text, given elsewhere
    };
    const Case cases[] = {
        {21, &TqTcStyleManager::createDefaultGeneralMarkerObjectStyle,
         L"Мультицелевой стиль - Маркер"},
        {31, &TqTcStyleManager::createDefaultGeneralLabelStyleNote, nullptr},
        {32, &TqTcStyleManager::createDefaultGeneralLabelStyleTwoPoints, nullptr},
        {33, &TqTcStyleManager::createDefaultGeneralLabelStyleTangent, nullptr},
        {34, &TqTcStyleManager::createDefaultGeneralLabelStyleCurve, nullptr},
        {35, &TqTcStyleManager::createDefaultGeneralLabelStyleSO, nullptr},
        {36, &TqTcStyleManager::createDefaultGeneralLabelStylePointOn, nullptr},
        {120, &TqTcStyleManager::createDefaultSlope2dObjectStyle, L"Стиль 2D откоса"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int before = entries(c.type);
        // The parentheses are needed, since a call binds tighter than the .* operator. c.make is
        // read first, then bound to styles, then called.
        const ZcDbObjectId made = (styles.*c.make)(L"Проба", db());
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(entries(c.type), before + 1);
        EXPECT_EQ(styles.styleByName(c.type, L"Проба", db()), made);
        // The way back: the type is found from the new style's id alone and must be the one it was
        // created for.
        EXPECT_EQ(styles.styleType(made), c.type);
        {
            // The scope closes both styles before the second creation below runs.
            ZcDbObjectPointer<TqDbStyleObject> style(made, ZcDb::kForRead);
            ZcDbObjectPointer<TqDbStyleObject> standard(styles.styleStandard(c.type, db()),
                                                        ZcDb::kForRead);
            ASSERT_EQ(style.openStatus(), Zcad::eOk);
            ASSERT_EQ(standard.openStatus(), Zcad::eOk);
            EXPECT_EQ(style->isA(), standard->isA()) << "the kind of the standard style";
            EXPECT_EQ(style->name(), CString(L"Проба"));
            // Rows 21 and 120 bring their own text; the label rows 31 to 36 are compared with what
            // styleTypeString gives for the type.
            EXPECT_EQ(style->typeString(),
                      c.typeText ? CString(c.typeText) : TqTcStyleManager::styleTypeString(c.type));
            EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
            // The cast gives null for a style that is no label, which skips the component count. A
            // label made under a new name must have as many components as the standard one.
            if (auto* label = TqDbLabelStyle::cast(style.object()))
                EXPECT_EQ(label->layout().count(),
                          TqDbLabelStyle::cast(standard.object())->layout().count());
        }
        // The name is taken, case aside: nothing more is made.
        EXPECT_TRUE((styles.*c.make)(L"ПРОБА", db()).isNull());
        EXPECT_EQ(entries(c.type), before + 1);
    }
    // Groups are not made by the style manager.
    const int semanticGroups = entries(TqTc::kStyleGeneralSemanticDataGroup);
    const int quantityGroups = entries(TqTc::kStyleGeneralQuantityDataGroup);
    // The null id alone would not show that nothing was left behind, so the counts of both group
    // nodes are compared as well.
    EXPECT_TRUE(styles.createDefaultGeneralSemanticSet(L"Группа", db()).isNull());
    EXPECT_TRUE(styles.createDefaultGeneralQuantityGroup(L"Группа", db()).isNull());
    EXPECT_EQ(entries(TqTc::kStyleGeneralSemanticDataGroup), semanticGroups);
    EXPECT_EQ(entries(TqTc::kStyleGeneralQuantityDataGroup), quantityGroups);
}

TEST_F(DefaultStyles, TheTableStyleMemberMakesTableStylesOnly) {
    for (const int type : {41, 42, 43, 44, 45, 46, 47, 73, 74, 81}) {
        SCOPED_TRACE(type);
        const int before = entries(type);
        const ZcDbObjectId made = styles.createDefaultGeneralTableStyle(type, L"Проба", db());
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(entries(type), before + 1);
        EXPECT_EQ(styles.styleByName(type, L"Проба", db()), made);
        ZcDbObjectPointer<TqDbTableStyle> style(made, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        // A style of the same type built outside the drawing serves as the measure: the member
        // that adds to the drawing must give the same number of columns. The unique_ptr frees it,
        // as no database owns it.
        const std::unique_ptr<TqDbTableStyle> plain(
            TqTcStyleManager::createDefaultTableStyle(type, L"Проба"));
        EXPECT_EQ(style->count(), plain->count());
        EXPECT_EQ(style->typeString(), TqTcStyleManager::styleTypeString(type));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        // Closed before the repeated creation, which is refused because the lower-case name
        // differs from the taken one in case only.
        style.close();
        EXPECT_TRUE(styles.createDefaultGeneralTableStyle(type, L"проба", db()).isNull());
    }
    // "Объем" stays single in the storages that have it.
    EXPECT_EQ(expressions(TqTc::kStyleGeneralTableEntityLine), 1);
    EXPECT_EQ(expressions(TqTc::kStyleGeneralTableEntityArea), 1);
    // The intersection table has no node; other types are no table.
    EXPECT_TRUE(styles.createDefaultGeneralTableStyle(48, L"Проба", db()).isNull());
    // For these types the null id must come with an unchanged node, so a refusal cannot leave a
    // half-made entry.
    for (const int type : {21, 31, 60, 120, 99}) {
        SCOPED_TRACE(type);
        const int before = entries(type);
        EXPECT_TRUE(styles.createDefaultGeneralTableStyle(type, L"Не таблица", db()).isNull());
        EXPECT_EQ(entries(type), before);
    }
}

TEST_F(DefaultStyles, TableStylesAreFilledByTheirTables) {
    struct Case {
        int type;
        int columns;
    };
    for (const Case c : {Case{41, 6}, Case{46, 6}, Case{47, 6}, Case{73, 13}, Case{74, 12}}) {
        SCOPED_TRACE(c.type);
        ZcDbObjectPointer<TqDbTableStyle> style(styles.styleStandard(c.type, db()), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->count(), c.columns);
    }
    // Type 48 can be built in memory, though the manager adds no such style to a drawing. The
    // temporary unique_ptr frees it at the end of the statement.
    EXPECT_TRUE(std::unique_ptr<TqDbTableStyle>(
                    TqTcStyleManager::createDefaultTableStyle(48, L"Пересечения")) != nullptr);
    EXPECT_EQ(TqTcStyleManager::createDefaultTableStyle(31, L"Нет"), nullptr);
    // The explication's name is compared with case: another case gets the
    // ordinary line table and a set without properties.
    TqDbTableStyle* ordinary = TqTcStyleManager::createDefaultTableStyle(42, L"Проба");
    // Differs from the explication's name in its first letter only, and so falls back to the
    // columns of the ordinary table.
    TqDbTableStyle* lower =
        TqTcStyleManager::createDefaultTableStyle(42, L"экспликация зданий и сооружений");
    TqDbTableStyle* explication =
        TqTcStyleManager::createDefaultTableStyle(42, L"Экспликация зданий и сооружений");
    EXPECT_EQ(lower->count(), ordinary->count());
    EXPECT_NE(explication->count(), ordinary->count());
    for (TqDbTableStyle* s : {ordinary, lower, explication}) delete s;
    // The suffix keeps this name apart from the explication set the drawing already has, so a new
    // set is created; it gets none of that set's three properties.
    const ZcDbObjectId set =
        styles.createDefaultGeneralPropertySet(L"ЭКСПЛИКАЦИЯ ЗДАНИЙ И СООРУЖЕНИЙ (копия)", db());
    ASSERT_FALSE(set.isNull());
    ZcDbObjectPointer<TqDbDataPropertySet> other(set, ZcDb::kForRead);
    EXPECT_EQ(other->count(), 0);
}

TEST_F(DefaultStyles, TheExplicationSetAndTheRegistriesHaveTheirStorage) {
    ZcDbObjectPointer<TqDbDataPropertySet> set(
        styles.styleByName(TqTc::kStyleGeneralObjectData, L"Экспликация зданий и сооружений", db()),
        ZcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Zcad::eOk);
    ASSERT_EQ(set->count(), 3);
    EXPECT_EQ(set->at(0)->name(), CString(L"№"));
    EXPECT_EQ(set->at(1)->name(), CString(L"Описание"));
    // at() gives the general property type, while the list of allowed values belongs to the string
    // property. The cast also proves the kind, as it is null for another one.
    const auto* kind = dynamic_cast<const TqRsDataPropertyString*>(set->at(2));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->name(), CString(L"Тип"));
    ASSERT_EQ(kind->domenCount(), 2);
    EXPECT_EQ(kind->domenAt(0), CString(L"Проектный"));
    EXPECT_EQ(kind->domenAt(1), CString(L"Существующий"));
    EXPECT_EQ(kind->domenType(), TqSt::kDomenList);
    EXPECT_FALSE(set->storageId().isNull());
    EXPECT_TRUE(styles.createDefault(TqTc::kStyleGeneralObjectData, L"Набор объектных данных", db())
                    .isNull());
    // styleRoot answers for the registry too. Opening it under the registry's class checks that
    // this object, not a plain tree node, stands at the root.
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(
        styles.styleRoot(TqTc::kStyleGeneralQuantityDataRegistry, db()), ZcDb::kForRead);
    ASSERT_EQ(registry.openStatus(), Zcad::eOk);
    EXPECT_FALSE(registry->storageId().isNull());
}

TEST_F(DefaultStyles, TheExtraPointStylesAreNotFactoryStyles) {
    struct Case {
        const wchar_t* name;
        const wchar_t* third;
    };
    for (const Case c : {Case{L"Ведомости геоточек", L"Описание"},
                         Case{L"Ведомости опорных точек", L"Имя прверхности"}}) {
        SCOPED_TRACE(CString(c.name).GetString());
        ZcDbObjectPointer<TqDbTableStyle> style(
            styles.styleByName(TqTc::kStyleGeneralTableEntityPoint, c.name, db()), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        ASSERT_EQ(style->count(), 10);
        // The third column's header tells the two styles apart; both have ten columns.
        EXPECT_EQ(style->at(2)->headerText(), CString(c.third));
        EXPECT_EQ(style->at(1)->upperHeaderText(), CString(L"Общие"));
        EXPECT_NE(style->createdName(), CString(kTqStFactoryAuthor))
            << "made by the module, yet not a factory style";
    }
    ZcDbObjectPointer<TqDbTableStyle> standard(
        styles.styleStandard(TqTc::kStyleGeneralTableEntityPoint, db()), ZcDb::kForRead);
    // The standard style of the same type does carry the author, so the difference above lies in
    // the two styles and not in their type.
    EXPECT_EQ(standard->createdName(), CString(kTqStFactoryAuthor));
}

TEST_F(DefaultStyles, VolumeIsAddedOnceAndEverythingExistsOnceAfterTwoLoads) {
    EXPECT_EQ(expressions(TqTc::kStyleGeneralTableEntityLine), 1);
    EXPECT_EQ(expressions(TqTc::kStyleGeneralTableEntityArea), 1);
    {
        // Read in a scope of its own, so the storage is closed when the content is created again
        // below.
        ZcDbObjectPointer<TqDbExpressionStorage> storage(
            storageOf(TqTc::kStyleGeneralTableEntityArea), ZcDb::kForRead);
        const TqRsExpression* volume = storage->at(0);
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->name(), CString(L"_Объем")) << "the storage marks its names";
        EXPECT_EQ(volume->expression(), CString(L"{Площадь} * 1.0"));
        EXPECT_EQ(static_cast<int>(volume->type()), 9);
    }
    std::map<std::wstring, int> first, second;
    countTree(styles.rootGeneral(db()), first);
    // The repeated default content of a second load, and of creations run again.
    ASSERT_EQ(styles.createDatabase(db()), 1);
    // The returned ids are not needed: the names are taken. What counts is that these calls add no
    // second expression to the storages.
    for (int type : {42, 43}) styles.createDefault(type, TqTc::kStandardStyleName, db());
    countTree(styles.rootGeneral(db()), second);
    // Equal maps mean the same keys with the same counts, so a node added, a node lost or a style
    // doubled would each show.
    EXPECT_EQ(first, second);
    EXPECT_EQ(expressions(TqTc::kStyleGeneralTableEntityLine), 1);
    // countTree adds nothing when the root does not open, and two empty maps would be equal; this
    // rules that case out.
    EXPECT_FALSE(first.empty());
}

}  // namespace
