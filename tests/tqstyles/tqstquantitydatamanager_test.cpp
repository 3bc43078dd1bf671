// Quantity take-off: the registry with its definitions and categories, the
// groups, the storage with the values objects carry, their computation and
// the manager that links objects to quantities.
#include "tqstyles/tqstquantitydatamanager.h"

#include <gtest/gtest.h>

#include <memory>

#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqgedwgio.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstvalue.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

// A drawing of its own made current, with the quantity part of the general
// tree as the topographic module builds it: "General", under it
// "General_Quantity_Data" holding the registry "Реестр материалов" (with its
// storage) and the group root. The registry holds Бетон (number 1), Арматура
// (2, per metre, 0.5) and Краска (3, per square metre, 2).
struct QuantityTree : ::testing::Test {
    // Not owned by the fixture: the document manager closes it in TearDown. A test that closes the
    // drawing early has to point this at the next one.
    ZcApDocument* doc = nullptr;
    // Filled by buildTree() from the outside in, since each node is created under the one before.
    ZcDbObjectId generalId, quantityRoot, registryId, groupRoot;
    // The order matters: the classes are registered before any object of theirs is created, and
    // the new drawing is made the working one before the tree is built in it.
    void SetUp() override {
        tqstylestest::registerClasses();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        zcdbHostApplicationServices()->setWorkingDatabase(db());
        buildTree();
    }
    // Closing the documents also ends the databases in which the tests placed their objects, so
    // nothing added to a drawing is deleted by hand.
    void TearDown() override { zcDocManager->closeAll(); }
    ZcDbDatabase* db() const { return doc->database(); }

    // As the topographic module's default registry: named, with its storage,
    // stored under its key; null when the key is taken already.
    ZcDbObjectId createDefaultQuantityDataRegistry() {
        ZcDbObjectPointer<TqDbTreeNode> node(quantityRoot, ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk || !node->at(TqSt::g_strQuantityRegistryKey).isNull())
            return ZcDbObjectId();
        auto* registry = new TqDbQuantityDataRegistry();
        registry->setName(L"Реестр материалов");
        ZcDbObjectId id;
        // From here on the database holds the registry, which stays open until close() below. It
        // gets its id before its storage is made, as the storage is owned by the registry's id.
        EXPECT_EQ(db()->addZcDbObject(id, registry), Zcad::eOk);
        EXPECT_TRUE(registry->createStorage());
        // Closed before the id is handed out, because the callers open the registry again through
        // that id.
        registry->close();
        // Only now does the key lead to the registry. A second call finds the key taken and
        // returns null, which buildTree() checks.
        node->setAt(TqSt::g_strQuantityRegistryKey, id, true);
        return id;
    }
    // A failed ASSERT returns from this method, not from its caller. Within SetUp that still
    // counts as a fatal failure, and Google Test then skips the body of the test.
    void buildTree() {
        {
            ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
            ASSERT_EQ(styles.openStatus(), Zcad::eOk);
            generalId = styles->create(TqSt::g_strGeneralKey, L"ОБЩЕЕ", 0, false);
        }
        {
            // Each node is opened in a block of its own, so it is closed again before a later step
            // opens it or one of its children.
            ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
            quantityRoot =
                general->create(TqSt::g_strQuantityDataKey, L"Объемы материалов", 0, false);
        }
        // No node may be open at this point: the method opens the quantity root for writing
        // itself.
        registryId = createDefaultQuantityDataRegistry();
        ASSERT_FALSE(registryId.isNull());
        EXPECT_TRUE(createDefaultQuantityDataRegistry().isNull()) << "one registry a drawing";
        {
            ZcDbObjectPointer<TqDbTreeNode> root(quantityRoot, ZcDb::kForWrite);
            groupRoot = root->create(TqSt::g_strQuantityGroupKey, L"Группы материалов", 0, true);
        }
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
        // The numbers follow the order of these calls, and the tests use them as plain 1, 2 and 3.
        // This definition keeps the defaults of a new one. The registry takes over what is created
        // in it, so the pointers below are borrowed.
        TqDbQuantityDataRegistry::createQuantity(L"Бетон", registry.object());
        TqRsQuantityDefinition* rebar =
            TqDbQuantityDataRegistry::createQuantity(L"Арматура", registry.object());
        rebar->setDefaultQuantityAttachType(TqSt::kQuantityAttachLength);
        // Consumption is kept per attach type. Setting it for length has an effect only because
        // length was also made the default type above.
        rebar->setConsumption(TqSt::kQuantityAttachLength, 0.5);
        rebar->setUnitString(L"м");
        TqRsQuantityDefinition* paint =
            TqDbQuantityDataRegistry::createQuantity(L"Краска", registry.object());
        paint->setDefaultQuantityAttachType(TqSt::kQuantityAttachArea);
        paint->setConsumption(TqSt::kQuantityAttachArea, 2.0);
        // Gives the storage a record for each definition. Without it the numbers would exist in
        // the registry but could not be attached to an object.
        ASSERT_TRUE(registry->updateStorage());
    }
    ZcDbObjectId addEntity(ZcDbEntity* entity) { return tqtest::addToModelSpace(db(), entity); }
    // A straight polyline of 10 m.
    ZcDbObjectId line() {
        auto* p = new ZcDbPolyline();
        p->addVertexAt(0, ZcGePoint2d(0, 0));
        p->addVertexAt(1, ZcGePoint2d(6, 8));
        return addEntity(p);
    }
    // A closed outline of 2 m by 2 m.
    ZcDbObjectId square() {
        auto* p = new ZcDbPolyline();
        p->addVertexAt(0, ZcGePoint2d(0, 0));
        p->addVertexAt(1, ZcGePoint2d(2, 0));
        p->addVertexAt(2, ZcGePoint2d(2, 2));
        p->addVertexAt(3, ZcGePoint2d(0, 2));
        // Closed, so that the outline has an area: 4, which at 2 per square metre makes the 8
        // expected for Краска.
        p->setClosed(true);
        return addEntity(p);
    }
    // A sloping 3D polyline: 8 m in plan, 10 m along its slope.
    ZcDbObjectId slope() {
        ZcGePoint3dArray points;
        points.append(ZcGePoint3d(0, 0, 0));
        points.append(ZcGePoint3d(8, 0, 6));
        return addEntity(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points));
    }
    // An object without length or area, for tests that need nothing but a carrier of the link. It
    // also serves where a measure has to be missing.
    ZcDbObjectId object() { return tqstylestest::addObject(db(), new ZcDbXrecord()); }
    // The group is created under the group root, where the manager looks for groups. The order of
    // the numbers is the order in which they are attached.
    ZcDbObjectId group(std::initializer_list<int> numbers) {
        return tqstylestest::addGroup<TqDbQuantityDataGroup>(db(), groupRoot, numbers);
    }
    ZcDbObjectId storageId() {
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
        return registry->storageId();
    }
    // Counts the objects the registry lists as carriers, not the attachments: an object with two
    // quantities counts once.
    int references() {
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
        return registry->referenceEntityCount();
    }
    // The numbers of the object's link.
    ZcArray<int> links(const ZcDbObjectId& id) {
        ZcArray<int> numbers;
        // The last argument opens erased objects too, so a link can still be read after its object
        // was erased.
        ZcDbObjectPointer<ZcDbObject> o(id, ZcDb::kForRead, true);
        // The chain belongs to the caller and is released below. An object without a link gives
        // none, and the loop then yields an empty list.
        resbuf* list = o->xData(TqSt::g_strAppQuantityData.GetString());
        // The application name shares the chain with the numbers, so only the items of the integer
        // code are taken, in link order.
        for (const resbuf* item = list; item; item = item->rbnext)
            if (item->restype == 1071) numbers.append(item->resval.rlong);
        zcutRelRb(list);
        return numbers;
    }
    // Reads the value stored for the object and lets it compute itself against that same object.
    // Plan 1 measures lengths in plan, 0 along the slope. If nothing is stored, the failure is
    // recorded and a default value computes instead.
    double calculate(const ZcDbObjectId& id, int number, int plan = 1) {
        TqRsQuantityValue value;
        EXPECT_TRUE(qd()->getValue(id, number, value, db()));
        return value.calculateValue(id, number, plan);
    }
    // One instance serves all tests, so what it caches about a drawing outlives the fixture.
    static TqStQuantityDataManager* qd() { return TqStQuantityDataManager::instance(); }
};

// ---- registry

TEST_F(QuantityTree, NamesTakenInAnotherCaseGetTheNextSuffix) {
    // Names are compared in any case but kept as typed, and the lowest free suffix is taken.
    // "БЕТОН" collides with "Бетон" and becomes "БЕТОН (1)". For "бетон" both the name and suffix
    // 1 are then taken, which leaves "(2)".
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
    TqRsQuantityDefinition* first =
        TqDbQuantityDataRegistry::createQuantity(L"БЕТОН", registry.object());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), CString(L"БЕТОН (1)"));
    EXPECT_EQ(first->number(), 4);
    TqRsQuantityDefinition* second =
        TqDbQuantityDataRegistry::createQuantity(L"бетон", registry.object());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), CString(L"бетон (2)"));
    EXPECT_EQ(registry->count(), 5);
    // Renaming leaves the definition itself out of the search for collisions; without that,
    // changing the case of a name would be refused. An empty name is refused, and the number 5
    // stays through all of it.
    EXPECT_FALSE(second->setName(L"арматура")) << "another definition's name";
    EXPECT_TRUE(second->setName(L"БЕТОН (2)")) << "its own name in another case";
    EXPECT_FALSE(second->setName(L""));
    EXPECT_EQ(registry->numberByName(L"бетон (2)"), 5);
    EXPECT_EQ(registry->numberByName(L"Щебень"), 0);
    CString guid;
    ASSERT_TRUE(registry->getGuidByName(L"Краска", guid));
    // The text form of a GUID with its braces: 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(guid.GetLength(), 38);
    guid.MakeLower();
    EXPECT_TRUE(registry->isExistByGuid(guid)) << "GUID texts compare in any case";

    // Made without a registry, so there is nothing to check the name against and no number to
    // give.
    TqRsQuantityDefinition* loose = TqDbQuantityDataRegistry::createQuantity(L"Бетон", nullptr);
    EXPECT_EQ(loose->name(), CString(L"Бетон")) << "no registry: the name stays";
    EXPECT_EQ(loose->number(), -1);
    EXPECT_FALSE(registry->append(loose)) << "taken: the caller keeps it";
    // A successful append would have passed the definition to the registry. After the refusal it
    // still has to be deleted here.
    delete loose;
}

// The counter does not go back when a definition is removed: Песок gets 1, is removed, and the
// next Песок gets 2. Links and groups refer to definitions by number, so a number used again would
// attach a different material to them.
TEST_F(QuantityTree, NumbersAreNeverGivenTwice) {
    // Never added to a database, so it is deleted directly at the end of the test.
    auto* fresh = new TqDbQuantityDataRegistry();
    TqRsQuantityDefinition* a = TqDbQuantityDataRegistry::createQuantity(L"Песок", fresh);
    EXPECT_EQ(a->number(), 1);
    fresh->removeAt(0);
    // An index past the end is ignored, not reported.
    fresh->removeAt(7);
    EXPECT_EQ(fresh->count(), 0);
    TqRsQuantityDefinition* b = TqDbQuantityDataRegistry::createQuantity(L"Песок", fresh);
    EXPECT_EQ(b->number(), 2);
    EXPECT_EQ(b->quantityRegistry(), fresh);
    TqDbQuantityDataRegistry::createQuantity(L"Щебень", fresh);
    // Moving past either end is refused. Of the two definitions, the first cannot go up and the
    // second cannot go down.
    EXPECT_FALSE(fresh->moveDefinitionUp(0));
    EXPECT_FALSE(fresh->moveDefinitionDown(1));
    EXPECT_TRUE(fresh->moveDefinitionDown(0));
    EXPECT_EQ(fresh->at(0)->name(), CString(L"Щебень"));
    // A definition with an empty name is not appended: the caller owns it.
    std::unique_ptr<TqRsQuantityDefinition> unnamed(
        TqDbQuantityDataRegistry::createQuantity(L"", fresh));
    EXPECT_EQ(unnamed->number(), -1) << "an empty name is not appended";
    EXPECT_EQ(fresh->count(), 2);
    delete fresh;
}

// The next number is the lowest one free from 0 upwards, not the highest plus one: {0, 1, 3} gives
// 2 and {5, 7} gives 0. Unlike definition numbers, category numbers can therefore come back after
// a removal.
TEST_F(QuantityTree, CategoriesNumberAndNameThemselves) {
    struct CategoryCase {
        std::initializer_list<int> numbers;
        int next;
    };
    for (const CategoryCase& c : {CategoryCase{{}, 0}, CategoryCase{{0, 1, 3}, 2},
                                  CategoryCase{{5, 7}, 0}, CategoryCase{{0, 1, 2}, 3}}) {
        // A fresh registry for each row, so the numbers of one row do not fill gaps in the next.
        TqDbQuantityDataRegistry registry;
        for (int n : c.numbers)
            ASSERT_EQ(registry.categoryAppend(CString(std::to_wstring(n).c_str()), n), 1);
        EXPECT_EQ(registry.nextCategoryNumber(), c.next);
    }
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
    // A number of -1 asks the registry to choose, and in an empty list that is 0.
    EXPECT_EQ(registry->categoryAppend(L"Бетонные работы", -1), 1);
    EXPECT_EQ(registry->categoryNumberAt(0), 0);
    // Name and number must each be new. The first refusal has a free number, the second has a name
    // that differs by case and so passes as new, which leaves the number as its cause.
    EXPECT_EQ(registry->categoryAppend(L"Бетонные работы", 4), 0) << "the name";
    EXPECT_EQ(registry->categoryAppend(L"бетонные работы", 0), 0) << "the number";
    EXPECT_EQ(registry->categoryAppend(L"", 4), 0);
    EXPECT_EQ(registry->categoryAppend(L"Отделка", 4), 1);
    // Category names are compared with their case, unlike definition names: "отделка" counts as
    // free beside "Отделка".
    EXPECT_EQ(registry->nextCategoryName(L"Отделка"), CString(L"Отделка (1)"));
    EXPECT_EQ(registry->nextCategoryName(L"отделка"), CString(L"отделка")) << "exact comparison";
    // Looking up by number answers a placeholder text for an unknown category, looking up by index
    // an empty string. The two accept different arguments: a number need not be an index.
    EXPECT_EQ(registry->categoryName(17), CString(L"<БЕЗ КАТЕГОРИИ>"));
    EXPECT_EQ(registry->categoryNameAt(17), CString(L""));
    EXPECT_EQ(registry->categoryNumberAt(17), -1);
    EXPECT_EQ(registry->categoryNumber(L"Отделка"), 4);
    EXPECT_EQ(registry->categoryNumber(L"отделка"), -1);
    EXPECT_EQ(registry->categorySetName(4, L"Бетонные работы"), 0) << "used";
    EXPECT_EQ(registry->categorySetName(4, L"Отделка"), 0) << "its own name counts as used";
    EXPECT_EQ(registry->categorySetName(4, L"Покраска"), 1);
    EXPECT_EQ(registry->categoryName(4), CString(L"Покраска"));

    // Occupies category 0. While a definition points to a category, that category cannot be
    // removed.
    registry->atName(L"Бетон")->setCategoryNumber(0);
    EXPECT_EQ(registry->isCategoryEmpty(0), 0);
    EXPECT_EQ(registry->categoryRemove(0), 0) << "a definition is in it";
    // Moving the definition turns the situation round: category 4 is now the blocked one and 0 can
    // go.
    registry->atName(L"Бетон")->setCategoryNumber(4);
    EXPECT_EQ(registry->categoryRemove(4), 0);
    EXPECT_EQ(registry->categoryRemove(0), 1);
    EXPECT_EQ(registry->categoryCount(), 1);
    registry->categoryAppend(L"Земляные работы", 9);
    // The list is 4, 9 before the swap and 9, 4 after it. The places change; the numbers stay with
    // their names.
    registry->categorySwap(0, 1);
    EXPECT_EQ(registry->categoryNumberAt(0), 9);
    EXPECT_EQ(registry->categoryNameAt(1), CString(L"Покраска"));
    registry->categorySwap(0, 5);
    EXPECT_EQ(registry->categoryNumberAt(0), 9) << "a bad index swaps nothing";
    EXPECT_EQ(registry->categoryRemove(L"Нет такой"), 0);
    // Does not ask whether the categories are in use, unlike the removal of one: Бетон still
    // carries number 4 at this point.
    registry->categoryRemoveAll();
    EXPECT_EQ(registry->categoryCount(), 0);
}

TEST_F(QuantityTree, DefinitionsShowUnitsAndDescribeTheirKinds) {
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
    // Found in spite of the different case. The pointer belongs to the registry and is good only
    // while the registry keeps the definition.
    const TqRsQuantityDefinition* concrete = registry->atName(L"бетон");
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->unitString(), CString(L"шт"));
    EXPECT_EQ(concrete->quantityUnit(), TqSt::kQuantityUnitInteger);
    // Two decimals are shown even though the unit kind is the integer one.
    EXPECT_EQ(concrete->valueToDisplayString(3.0), CString(L"3.00 шт"));
    double read = 0;
    // Blanks around the text and the unit after the number are skipped. The return value tells
    // success, and the out value is written in that case only.
    EXPECT_NE(concrete->displayStringToValue(L"  12.5 шт ", read), 0);
    EXPECT_DOUBLE_EQ(read, 12.5);
    EXPECT_EQ(concrete->displayStringToValue(L"много шт", read), 0);
    EXPECT_DOUBLE_EQ(read, 12.5) << "kept when unread";
    EXPECT_EQ(TqRsQuantityDefinition::quantityUnitStringValue(TqSt::kQuantityUnitInteger),
              CString(L"Целое"));
    EXPECT_EQ(TqRsQuantityDefinition::quantityUnitStringValue(TqSt::kQuantityUnitReal),
              CString(L"Вещественное"));
    // A value outside the enumeration gets a text of its own here, while the attach types below
    // answer with an empty string.
    EXPECT_EQ(
        TqRsQuantityDefinition::quantityUnitStringValue(static_cast<TqSt::QuantityUnitType>(7)),
        CString(L"Не определено"));
    EXPECT_EQ(TqRsQuantityValue::quantityAttachTypeStringValue(TqSt::kQuantityAttachCount),
              CString(L"Количество, шт"));
    EXPECT_EQ(TqRsQuantityValue::quantityAttachTypeStringValue(TqSt::kQuantityAttachLength),
              CString(L"Длина, м"));
    EXPECT_EQ(TqRsQuantityValue::quantityAttachTypeStringValue(TqSt::kQuantityAttachArea),
              CString(L"Площадь, м2"));
    EXPECT_EQ(
        TqRsQuantityValue::quantityAttachTypeStringValue(static_cast<TqSt::QuantityAttachType>(3)),
        CString());
    // The default value takes the definition's attach type together with the consumption set for
    // that type, here length and 0.5. Without a definition it falls back to counting with a
    // consumption of 1.
    const TqRsQuantityValue rebar = registry->atName(L"Арматура")->defaultQuantityValue();
    EXPECT_EQ(rebar.attachType(), TqSt::kQuantityAttachLength);
    EXPECT_DOUBLE_EQ(rebar.consumption(), 0.5);
    const TqRsQuantityValue none(nullptr);
    EXPECT_EQ(none.attachType(), TqSt::kQuantityAttachCount);
    EXPECT_DOUBLE_EQ(none.consumption(), 1.0);
    TqStValue* typed = nullptr;
    concrete->getTqStValue(typed);
    EXPECT_EQ(typed, nullptr);
    EXPECT_FALSE(qd()->getPropertyTqStValue(L"SD:Бетон", typed, db()));
}

// All fields are given values other than the defaults, so one left out or read out of order would
// show. Both definitions are made without a registry and are deleted by the test.
TEST_F(QuantityTree, DefinitionsFileTheirFieldsAndReadTheFirstVersion) {
    TqRsQuantityDefinition* made = TqDbQuantityDataRegistry::createQuantity(L"Щебень", nullptr);
    made->setDescription(L"фракция 20-40");
    made->setCategoryNumber(3);
    made->setQuantityUnit(TqSt::kQuantityUnitReal);
    made->setUnitString(L"м3");
    made->setDefaultQuantityAttachType(TqSt::kQuantityAttachArea);
    made->setConsumption(TqSt::kQuantityAttachArea, 0.15);
    made->setExpression(TqSt::kQuantityAttachLength, L"{Длина}*2");
    made->setValueFormat(L"<[(P3)]>");
    // Filed as a flag, so 5 comes back as 1.
    made->setHintShow(5);
    ZcDbDwgFiler filer;
    ASSERT_EQ(made->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsQuantityDefinition* back = TqDbQuantityDataRegistry::createQuantity(L"x", nullptr);
    ASSERT_EQ(back->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back->quantityGUIDString(), made->quantityGUIDString());
    EXPECT_EQ(back->name(), made->name());
    EXPECT_EQ(back->description(), made->description());
    EXPECT_EQ(back->categoryNumber(), 3);
    EXPECT_EQ(back->quantityUnit(), TqSt::kQuantityUnitReal);
    EXPECT_EQ(back->unitString(), CString(L"м3"));
    EXPECT_EQ(back->defaultQuantityAttachType(), TqSt::kQuantityAttachArea);
    EXPECT_DOUBLE_EQ(back->consumption(TqSt::kQuantityAttachArea), 0.15);
    EXPECT_EQ(back->expression(TqSt::kQuantityAttachLength), CString(L"{Длина}*2"));
    EXPECT_EQ(back->valueFormat(), CString(L"<[(P3)]>"));
    EXPECT_EQ(back->hintShow(), 1);

    // Version 1 has no attach type byte.
    ZcDbDwgFiler old;
    // An old record built by hand has to follow the reading order exactly, as the filer is read
    // from front to back.
    old.writeUInt32(1);
    TqGeDwgIO::outFields(&old, made->quantityGUID());
    old.writeInt32(7);
    old.writeInt32(2);
    old.writeString(L"Старый");
    old.writeString(L"");
    old.writeUInt8(2);
    old.writeString(L"т");
    // One consumption per attach type, in the order count, length, area. The second one, 2.5, is
    // therefore expected for length.
    for (double c : {1.5, 2.5, 3.5}) old.writeDouble(c);
    for (const wchar_t* e : {L"", L"", L""}) old.writeString(e);
    old.writeString(L"");
    old.writeBool(false);
    old.rewind();
    ASSERT_EQ(back->dwgInFields(&old), Zcad::eOk);
    // The definition held area from the round trip above. The missing byte has to mean counting,
    // not "leave what was there".
    EXPECT_EQ(back->defaultQuantityAttachType(), TqSt::kQuantityAttachCount);
    EXPECT_EQ(back->number(), 7);
    EXPECT_EQ(back->name(), CString(L"Старый"));
    EXPECT_DOUBLE_EQ(back->consumption(TqSt::kQuantityAttachLength), 2.5);

    ZcDbDwgFiler newer;
    // The version is all this record holds: the refusal must come before any field is read or
    // changed.
    newer.writeUInt32(3);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back->dwgInFields(&newer)), 301);
    EXPECT_EQ(back->name(), CString(L"Старый")) << "untouched";
    delete made;
    delete back;
}

// After the removal the definitions 1 and 3 remain. Reading back keeps that gap, since links in
// the drawing refer to these numbers.
TEST_F(QuantityTree, TheRegistryFilesDefinitionsAndCategories) {
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
    registry->categoryAppend(L"Бетонные работы", 2);
    // An index, not a number: this takes out Арматура, which has number 2.
    registry->removeAt(1);
    ZcDbDwgFiler filer;
    ASSERT_EQ(registry->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbQuantityDataRegistry back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(1)->name(), CString(L"Краска"));
    EXPECT_EQ(back.at(1)->number(), 3);
    // The definitions read are tied to the registry that read them. Keeping the source as their
    // owner would make a later rename check names in the wrong list.
    EXPECT_EQ(back.at(1)->quantityRegistry(), &back);
    EXPECT_EQ(back.storageId(), registry->storageId());
    EXPECT_EQ(back.categoryName(2), CString(L"Бетонные работы"));
    EXPECT_EQ(TqDbQuantityDataRegistry::createQuantity(L"Новый", &back)->number(), 4)
        << "the next number is filed";

    // A definition record that does not read ends the read with its status.
    ZcDbDwgFiler broken;
    // Reading starts with the base class's part, so a record made by hand has to begin with it as
    // well.
    ASSERT_EQ(registry->TqDbStyleObject::dwgOutFields(&broken), Zcad::eOk);
    broken.writeUInt32(1);
    // Announces two definitions. The first is good, the second breaks off at a version that is not
    // known.
    broken.writeInt32(2);
    registry->at(0)->dwgOutFields(&broken);
    broken.writeUInt32(9);
    broken.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&broken)), 301);
    // The registry held three definitions before this read, so the old list was emptied first. A
    // failed read therefore does not bring back the former contents.
    EXPECT_EQ(back.count(), 1) << "what was read before stays";

    ZcDbDwgFiler newer;
    ASSERT_EQ(registry->TqDbStyleObject::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(registry->dwgInFields(&newer)), 301);
    // Here the old list is intact: the registry's own version is checked before anything is
    // emptied.
    EXPECT_EQ(registry->count(), 2);
}

// Order is kept as appended, duplicates are refused, and moving past either end fails. From 5, 2
// the last move makes 2, 5, and that order has to survive filing.
TEST_F(QuantityTree, AGroupListsANumberOnce) {
    TqDbQuantityDataGroup g;
    EXPECT_TRUE(g.append(5));
    EXPECT_FALSE(g.append(5));
    EXPECT_TRUE(g.append(2));
    EXPECT_FALSE(g.moveDefinitionUp(0));
    EXPECT_FALSE(g.moveDefinitionDown(1));
    EXPECT_TRUE(g.moveDefinitionUp(1));
    EXPECT_EQ(g.at(0), 2);
    // Out of range, so nothing is removed.
    g.removeAt(9);
    EXPECT_EQ(g.count(), 2);
    ZcDbDwgFiler filer;
    ASSERT_EQ(g.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbQuantityDataGroup back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(1), 5);
    EXPECT_TRUE(back.isExist(5));
    back.removeAll();
    EXPECT_EQ(back.count(), 0);
}

// ---- values

TEST_F(QuantityTree, ValuesComputeByAttachType) {
    // One object for each kind of measure, so the results below differ by rule and not by
    // accident.
    const ZcDbObjectId straight = line(), outline = square(), sloping = slope();
    struct ComputeCase {
        ZcDbObjectId id;
        int number;
        int plan;
        double expected;
    };
    const ZcDbObjectId anything = object();
    ASSERT_TRUE(qd()->objectAppendProperty(anything, 1, db()));
    // Attaching does not check the measure: an object without an area accepts an area quantity.
    // The lack shows when the value is computed.
    ASSERT_TRUE(qd()->objectAppendProperty(anything, 3, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(straight, 2, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(outline, 3, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(sloping, 2, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(straight, 3, db()));
    TqRsQuantityValue three;
    // Read, change, write back: setting stores the value as a whole, so starting from the stored
    // one keeps its other fields.
    ASSERT_TRUE(qd()->getValue(anything, L"Бетон", three, db()));
    three.setConsumption(3.0);
    ASSERT_TRUE(qd()->setValue(anything, L"Бетон", three, false, db()));
    // The result is the measure times the consumption. Counting: 1 · 3 = 3. Length: 10 · 0.5 = 5.
    // Area: 4 · 2 = 8. The sloping line gives 8 · 0.5 = 4 in plan and 10 · 0.5 = 5 along its
    // slope.
    for (const ComputeCase& c : {ComputeCase{anything, 1, 1, 3.0}, ComputeCase{straight, 2, 1, 5.0},
                                 ComputeCase{outline, 3, 1, 8.0}, ComputeCase{sloping, 2, 1, 4.0},
                                 ComputeCase{sloping, 2, 0, 5.0}}) {
        EXPECT_NEAR(calculate(c.id, c.number, c.plan), c.expected, 1e-9)
            << "definition " << c.number << " plan " << c.plan;
    }
    // A missing measure gives the unset value, not 0, so it can be told from a true quantity of
    // nothing.
    EXPECT_EQ(calculate(anything, 3), TqStValue::kUnsetDouble) << "an object without an area";
    TqRsQuantityValue odd;
    // An attach type outside the enumeration has no rule and computes to 0.
    odd.setAttachType(static_cast<TqSt::QuantityAttachType>(9));
    EXPECT_EQ(odd.calculateValue(straight, 2, 1), 0.0);
}

TEST_F(QuantityTree, ExpressionsReadTheStoredConsumptionAndFallBack) {
    const ZcDbObjectId straight = line();
    ASSERT_TRUE(qd()->objectAppendProperty(straight, 2, db()));
    TqRsQuantityValue stored;
    ASSERT_TRUE(qd()->getValue(straight, 2, stored, db()));
    // 4 is neither the definition's 0.5 nor the 1 of a new value, so the result tells which
    // consumption the expression took.
    stored.setConsumption(4.0);
    ASSERT_TRUE(qd()->setValue(straight, L"Арматура", stored, false, db()));

    TqRsQuantityValue asked;  // consumption 1.0: not the one the expression reads
    asked.setExpression(L"{Расход}");
    EXPECT_DOUBLE_EQ(asked.calculateValue(straight, 2, 1), 4.0);
    // The length 10 times the stored consumption 4, plus 1.
    asked.setExpression(L"{Длина}*{Расход}+1");
    EXPECT_DOUBLE_EQ(asked.calculateValue(straight, 2, 1), 41.0);
    // An open polyline does answer with an area, namely 0, so the expression succeeds and there is
    // no fall-back.
    asked.setExpression(L"{Площадь}");
    EXPECT_DOUBLE_EQ(asked.calculateValue(straight, 2, 1), 0.0) << "an open outline's area";
    const ZcDbObjectId bare = object();
    asked.setConsumption(3.0);
    // The object has no area at all, so the expression fails and the value computes as if it had
    // none: counting, 1 · 3 = 3.
    EXPECT_DOUBLE_EQ(asked.calculateValue(bare, 2, 1), 3.0)
        << "no area at all: the attach-type rule";
    asked.setAttachType(TqSt::kQuantityAttachLength);
    asked.setConsumption(0.5);
    // The fall-back now is length times the value's own consumption, 10 · 0.5 = 5, for an unknown
    // name and for a syntax error alike.
    asked.setExpression(L"{Высота}+1");
    EXPECT_DOUBLE_EQ(asked.calculateValue(straight, 2, 1), 5.0) << "an unknown name";
    asked.setExpression(L"2*(");
    EXPECT_DOUBLE_EQ(asked.calculateValue(straight, 2, 1), 5.0) << "a syntax error";
    COleVariant none;
    asked.setExpression(L"");
    // An empty expression is reported as no value, which leaves the attach-type rule to do the
    // work.
    EXPECT_EQ(asked.expressionValue(straight, 2, none), 0);
    // The context is static and must be cleared after failed evaluations too. Left set, it would
    // look like a running one, and the next evaluation would be refused.
    EXPECT_TRUE(TqRsQuantityValue::g_idCurrent.isNull()) << "the context is idle again";
    EXPECT_EQ(TqRsQuantityValue::g_nCurrentDefNumber, 0);
}

// An expression finds its object and definition through two static variables. A set object id
// therefore means that an evaluation is running, and a second one is refused rather than allowed
// to overwrite them.
TEST_F(QuantityTree, AnEvaluationDoesNotNest) {
    const ZcDbObjectId straight = line();
    TqRsQuantityValue value;
    value.setExpression(L"{Длина}");
    COleVariant result;
    ASSERT_EQ(value.expressionValue(straight, 2, result), 1);
    EXPECT_DOUBLE_EQ(result.dblVal, 10.0);
    // Asked from inside a running evaluation of another object: the running
    // one's context stays.
    const ZcDbObjectId running = object();
    // Stands in for a running evaluation by setting the context by hand.
    TqRsQuantityValue::g_idCurrent = running;
    TqRsQuantityValue::g_nCurrentDefNumber = 3;
    EXPECT_EQ(value.expressionValue(straight, 2, result), 0);
    EXPECT_EQ(TqRsQuantityValue::g_idCurrent, running);
    EXPECT_EQ(TqRsQuantityValue::g_nCurrentDefNumber, 3);
    // The statics outlive the test and must be idle again before the next evaluation.
    TqRsQuantityValue::g_idCurrent = ZcDbObjectId();
    TqRsQuantityValue::g_nCurrentDefNumber = 0;
    TqStFeatureData outer;
    // Offers four named values to the feature data. They hold no numbers of their own but answer
    // from the context at the moment they are asked.
    TqRsQuantityValue::connectToFeatureData(outer, false);
    EXPECT_EQ(outer.valueCount(), 4);
    EXPECT_EQ(outer.valueAt(1)->name(), CString(L"Длина"));
    EXPECT_EQ(outer.valueAt(1)->valueType(), TqSt::kValueDistance);
    EXPECT_EQ(outer.valueAt(3)->valueType(), TqSt::kValueArea);
    COleVariant length;
    EXPECT_EQ(outer.getValue(L"Длина", length, nullptr), 0) << "idle: no object";
    // With an object in the context: its measures; a name the quantities do
    // not offer has no value (and the variant stays as it was).
    TqRsQuantityValue::g_idCurrent = straight;
    EXPECT_EQ(outer.getValue(L"Длина", length, nullptr), 1);
    EXPECT_DOUBLE_EQ(length.dblVal, 10.0);
    COleVariant unknown;
    EXPECT_EQ(outer.getValue(L"Высота", unknown, nullptr), 0);
    EXPECT_EQ(unknown.vt, VT_EMPTY);
    // Consumption belongs to a pair of object and definition, so the object alone is not enough to
    // answer it.
    EXPECT_EQ(outer.getValue(L"Расход", unknown, nullptr), 0) << "no definition number";
    // Put back by hand, since no evaluation ran here that would have done it.
    TqRsQuantityValue::g_idCurrent = ZcDbObjectId();
}

// Setting changes an entry that is there and never attaches a quantity. It fails when the object
// does not carry the definition and when the name is unknown; the name itself is matched in any
// case.
TEST_F(QuantityTree, SetValueChangesOnlyHeldObjects) {
    const ZcDbObjectId pipe = object();
    TqRsQuantityValue value;
    value.setConsumption(7.0);
    value.setDescription(L"по проекту");
    EXPECT_FALSE(qd()->setValue(pipe, L"Бетон", value, false, db())) << "not carried";
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    EXPECT_FALSE(qd()->setValue(pipe, L"Гравий", value, false, db())) << "no such definition";
    EXPECT_TRUE(qd()->setValue(pipe, L"бетон", value, false, db()));
    TqRsQuantityValue back;
    // Finds the entry under the definition's own spelling although it was set through a lower-case
    // name, so both names lead to one number.
    ASSERT_TRUE(qd()->getValueForCaption(pipe, L"Бетон", back, db()));
    EXPECT_DOUBLE_EQ(back.consumption(), 7.0);
    EXPECT_EQ(back.description(), CString(L"по проекту"));
    EXPECT_FALSE(qd()->getValue(pipe, L"Краска", back, db()));
    EXPECT_FALSE(qd()->getValue(pipe, 9, back, db()));
}

// ---- storage

TEST_F(QuantityTree, UpdatingAfterARemovalLeavesNoTraceOfTheNumber) {
    // One object is left with nothing by the removal and the other keeps a quantity, which are the
    // two outcomes the update has to tell apart.
    const ZcDbObjectId only = object(), both = object();
    ASSERT_TRUE(qd()->objectAppendProperty(only, 3, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(both, 1, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(both, 3, db()));
    // Two groups with the removed number at different places, the first asking for it twice.
    const ZcDbObjectId g = group({3, 1, 3});
    const ZcDbObjectId h = group({2, 3});
    // Two carriers for three attachments, as the object with both quantities counts once.
    EXPECT_EQ(references(), 2);
    {
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
        // The index of Краска, whose number is 3. Taking the definition out and updating the
        // storage belong together: after both, the number is gone from the links, the groups and
        // the list of carriers.
        registry->removeAt(2);
        ASSERT_TRUE(registry->updateStorage());
    }
    EXPECT_EQ(links(only).length(), 0);
    ASSERT_EQ(links(both).length(), 1);
    EXPECT_EQ(links(both)[0], 1);
    EXPECT_EQ(references(), 1) << "the object that carried only 3 is off the list";
    {
        ZcDbObjectPointer<TqDbQuantityDataGroup> left(g, ZcDb::kForRead);
        ASSERT_EQ(left->count(), 1);
        EXPECT_EQ(left->at(0), 1);
        ZcDbObjectPointer<TqDbQuantityDataGroup> right(h, ZcDb::kForRead);
        ASSERT_EQ(right->count(), 1);
        EXPECT_EQ(right->at(0), 2);
    }
    ZcArray<ZcDbObjectId> carriers;
    // The removed number has no record any more and simply yields an empty list.
    qd()->getPropertyObjectIdArray(3, carriers, db());
    EXPECT_EQ(carriers.length(), 0);
}

TEST_F(QuantityTree, TheStorageFilesItsRecordsAndCopiesThemDeeply) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 2, db()));
    TqRsQuantityValue value;
    value.setConsumption(6.0);
    value.setExpression(L"{Длина}");
    ASSERT_TRUE(qd()->setValue(pipe, L"Арматура", value, false, db()));
    // Held open for writing through the rest of the test, so the calls below go to the storage
    // itself and not through the manager.
    ZcDbObjectPointer<TqDbQuantityStorage> storage(storageId(), ZcDb::kForWrite);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk);
    ZcDbDwgFiler filer;
    // Saves the state with consumption 6 before the change below, to be read back later.
    ASSERT_EQ(storage->dwgOutFields(&filer), Zcad::eOk);

    TqDbQuantityStorage copy(*storage.object());
    filer.rewind();
    TqRsQuantityValue changed;
    changed.setConsumption(1.0);
    // Changes the original after it was copied. Records shared between the two would make the copy
    // answer 1 as well.
    ASSERT_TRUE(storage->setValue(pipe, L"Арматура", changed));
    TqRsQuantityValue read;
    ASSERT_TRUE(copy.getValue(pipe, 2, read));
    EXPECT_DOUBLE_EQ(read.consumption(), 6.0) << "the copy has records of its own";

    // Reading replaces the records: the 1 set above gives way to the filed 6.
    ASSERT_EQ(storage->dwgInFields(&filer), Zcad::eOk);
    ASSERT_TRUE(storage->getValue(pipe, 2, read));
    EXPECT_DOUBLE_EQ(read.consumption(), 6.0);
    EXPECT_EQ(read.expression(), CString(L"{Длина}"));

    ZcDbDwgFiler newer;
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(storage->dwgInFields(&newer)), 301);
    EXPECT_TRUE(storage->getValue(pipe, 2, read)) << "records untouched";

    // A record naming an object no longer in the drawing reads without it;
    // a record whose value reads as a newer version ends the read.
    ZcDbDwgFiler gone;
    // Built by hand after the base part: version 1 and two records. The first holds one object
    // with a null pointer, the second the real object with a value of version 5.
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&gone), Zcad::eOk);
    gone.writeUInt32(1);
    gone.writeInt32(2);
    gone.writeInt32(1);
    gone.writeUInt32(1);
    gone.writeInt32(1);
    gone.writeSoftPointerId(ZcDbSoftPointerId());
    // The value of the missing object is still in the record and has to be read past. Skipping it
    // would put all the fields after it out of step.
    TqRsQuantityValue().dwgOutFields(&gone);
    gone.writeInt32(2);
    gone.writeUInt32(1);
    gone.writeInt32(1);
    gone.writeSoftPointerId(ZcDbSoftPointerId(pipe));
    gone.writeUInt32(5);
    gone.rewind();
    EXPECT_EQ(static_cast<int>(storage->dwgInFields(&gone)), 301);
    // Record 1 was read, but its entry has no object to belong to and was dropped.
    ZcArray<ZcDbObjectId> ids;
    storage->getObjectIdArray(1, ids);
    EXPECT_EQ(ids.length(), 0);
    EXPECT_FALSE(storage->getValue(pipe, 2, read)) << "the broken record was not kept";
}

// ---- manager

TEST_F(QuantityTree, TheManagerFindsTheTreeAndCachesTheRoot) {
    // These calls search the tree by its keys. The first also makes the manager remember the root
    // of this drawing.
    EXPECT_EQ(qd()->quantityDataRoot(db()), quantityRoot);
    EXPECT_EQ(qd()->quantityDataRegistry(db()), registryId);
    EXPECT_EQ(qd()->quantityDataGroupRoot(db()), groupRoot);
    ZcArray<int> numbers;
    qd()->getAllQuantityNumberArray(numbers, db());
    ASSERT_EQ(numbers.length(), 3);
    EXPECT_EQ(numbers[2], 3);
    // Found once, the root is not looked up in the tree again.
    {
        ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
        // Takes the node out of the tree but does not erase it, so its id stays good and only a
        // fresh search would miss it.
        general->remove(TqSt::g_strQuantityDataKey);
    }
    EXPECT_EQ(qd()->quantityDataRoot(db()), quantityRoot);
}

// Attaching a group is not all or nothing: it stops at the first number that fails, and what was
// attached before stays. A caller that gets false must expect part of the group on the object.
TEST_F(QuantityTree, AGroupAttachesInOrderUpToTheFirstFailure) {
    const ZcDbObjectId pipe = object();
    EXPECT_FALSE(qd()->objectAppendPropertyGroup(pipe, group({3, 9, 1}), db()));
    ASSERT_EQ(links(pipe).length(), 1) << "3 went in, 9 failed, 1 was not tried";
    EXPECT_EQ(links(pipe)[0], 3);
    const ZcDbObjectId other = object();
    EXPECT_TRUE(qd()->objectAppendPropertyGroup(other, group({2, 1}), db()));
    ASSERT_EQ(links(other).length(), 2);
    // The link keeps the order of the group, not that of the numbers.
    EXPECT_EQ(links(other)[0], 2);
    EXPECT_EQ(links(other)[1], 1);
    EXPECT_TRUE(qd()->objectAppendPropertyGroup(other, group({}), db())) << "an empty group";
    EXPECT_FALSE(qd()->objectAppendPropertyGroup(other, ZcDbObjectId(), db()));
    ZcArray<ZcDbObjectId> groups;
    qd()->getAllPropertyGroupArray(groups, db());
    // All three groups made in this test, the empty one included.
    EXPECT_EQ(groups.length(), 3);
    ZcArray<ZcDbObjectId> all;
    qd()->getAllObjectIdArray(all, db());
    // The first object counts too, because number 3 was attached to it before the failure.
    EXPECT_EQ(all.length(), 2);
}

// A quantity leaves traces in the object's link, in the storage and in the registry's list of
// carriers, and all three are checked. The second object shares number 1 and must not lose it.
TEST_F(QuantityTree, RemovingAllLeavesNoNumberInTheLink) {
    const ZcDbObjectId pipe = object(), keep = object();
    EXPECT_FALSE(qd()->objectRemoveAll(pipe, db())) << "no link";
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 3, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(keep, 1, db()));
    EXPECT_EQ(references(), 2);
    EXPECT_TRUE(qd()->objectRemoveAll(pipe, db()));
    EXPECT_EQ(links(pipe).length(), 0) << "no number left in the link";
    EXPECT_EQ(references(), 1);
    TqRsQuantityValue value;
    EXPECT_FALSE(qd()->getValue(pipe, 1, value, db()));
    EXPECT_FALSE(qd()->objectRemoveProperty(pipe, 1, db())) << "gone already";
}

// The link is changed before the storage. When that step fails, the entry and the list of carriers
// stay as they are and the call reports false.
TEST_F(QuantityTree, ALinkThatCannotBeChangedKeepsTheEntryAndSaysSo) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    {
        // The link is edited behind the manager's back.
        ZcDbObjectPointer<ZcDbObject> o(pipe, ZcDb::kForWrite);
        // A list with the application name alone: after it the object carries no number for the
        // removal to find.
        resbuf* list = zcutBuildList(1001, TqSt::g_strAppQuantityData.GetString(), 0);
        o->setXData(list);
        zcutRelRb(list);
    }
    EXPECT_FALSE(qd()->objectRemoveProperty(pipe, 1, db()));
    TqRsQuantityValue value;
    EXPECT_TRUE(qd()->getValue(pipe, 1, value, db())) << "the entry stayed";
    EXPECT_EQ(references(), 1);
}

// Attaching again succeeds without doing anything: the link gets no duplicate and the value set in
// between is not put back to the default. Callers may attach without asking first.
TEST_F(QuantityTree, ASecondAttachWritesNoSecondNumber) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    TqRsQuantityValue value;
    value.setConsumption(2.5);
    ASSERT_TRUE(qd()->setValue(pipe, L"Бетон", value, false, db()));
    EXPECT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    EXPECT_EQ(links(pipe).length(), 1);
    ASSERT_TRUE(qd()->getValue(pipe, 1, value, db()));
    EXPECT_DOUBLE_EQ(value.consumption(), 2.5) << "the value stays";
    EXPECT_TRUE(qd()->objectIsPropertyExist(pipe, 1));
    EXPECT_FALSE(qd()->objectIsPropertyExist(pipe, 2));
    EXPECT_FALSE(qd()->objectAppendProperty(pipe, 9, db())) << "no record of 9";
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
    // Counts per definition: the repeated attach added nothing, and an unused definition has 0.
    EXPECT_EQ(registry->atNumber(1)->referenceCount(), 1);
    EXPECT_EQ(registry->atNumber(2)->referenceCount(), 0);
}

// A copy has the link but no entry in the storage, which is kept by object. The entries are made
// afterwards from the numbers in the link and start with the definitions' defaults, so the
// source's 9 does not travel along.
TEST_F(QuantityTree, ACopiedObjectGetsTheSameQuantitiesWithDefaults) {
    const ZcDbObjectId source = line();
    ASSERT_TRUE(qd()->objectAppendProperty(source, 2, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(source, 1, db()));
    TqRsQuantityValue value;
    value.setConsumption(9.0);
    ASSERT_TRUE(qd()->setValue(source, L"Арматура", value, false, db()));
    // The copy carries the source's extended data; the style layer's
    // database reactor hands every appended object to the managers.
    ZcDbObjectId copyId;
    {
        ZcDbObjectPointer<ZcDbEntity> original(source, ZcDb::kForRead);
        auto* copy = static_cast<ZcDbEntity*>(original->clone());
        // The source is closed first, so that nothing that runs when the copy is added finds it
        // open.
        original.close();
        copyId = addEntity(copy);
    }
    // The temporary pointer lives until the end of the whole statement, so the copy stays open
    // while the manager works on it.
    qd()->fixValues(ZcDbObjectPointer<ZcDbObject>(copyId, ZcDb::kForRead).object());
    const ZcArray<int> numbers = links(copyId);
    ASSERT_EQ(numbers.length(), 2) << "the link is not written again";
    EXPECT_EQ(numbers[0], 2);
    ASSERT_TRUE(qd()->getValue(copyId, 2, value, db()));
    // Shows that the value came from the definition, 0.5, and was not taken from the source, which
    // holds 9.
    EXPECT_DOUBLE_EQ(value.consumption(), 0.5) << "the definition's default";
    EXPECT_TRUE(qd()->getValue(copyId, 1, value, db()));
    EXPECT_EQ(references(), 2);
    // The copy carries the reactor: erasing it drops its values.
    {
        ZcDbObjectPointer<ZcDbObject> copy(copyId, ZcDb::kForWrite);
        ASSERT_EQ(copy->erase(), Zcad::eOk);
    }
    EXPECT_FALSE(qd()->getValue(copyId, 2, value, db()));
}

// The values leave the storage and the object leaves the list of carriers, while the numbers stay
// in its extended data. They can be read here because links() also opens erased objects.
TEST_F(QuantityTree, ErasingDropsTheValuesAndKeepsTheLink) {
    const ZcDbObjectId pipe = line();
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 2, db()));
    {
        ZcDbObjectPointer<ZcDbObject> o(pipe, ZcDb::kForWrite);
        ASSERT_EQ(o->erase(), Zcad::eOk);
    }
    TqRsQuantityValue value;
    EXPECT_FALSE(qd()->getValue(pipe, 1, value, db()));
    EXPECT_FALSE(qd()->getValue(pipe, 2, value, db()));
    EXPECT_EQ(links(pipe).length(), 2);
    EXPECT_EQ(references(), 0);
}

// The switch has to return to the state it was found in, not simply to on. Attaching edits the
// object and pauses the reactor in doing so; if it switched the reactor on at its end, the outer
// pause would be cut short.
TEST_F(QuantityTree, TheReactorSwitchComesBackAsItWas) {
    const ZcDbObjectId pipe = object();
    {
        // Pauses for the length of this block and restores the former state when the block ends.
        const TqStQuantityDataManager::ReactorPause outer;
        ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
        EXPECT_FALSE(TqStQuantityDataManager::isQuantityDataReactorActive())
            << "the record's own edit does not switch it on";
    }
    EXPECT_TRUE(TqStQuantityDataManager::isQuantityDataReactorActive());
}

// The working drawing is deliberately a different one from here on. The value must land in the
// drawing passed as the last argument, not in the current one.
TEST_F(QuantityTree, SetValueWritesToTheDrawingItIsGiven) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(other->database());
    TqRsQuantityValue value;
    value.setConsumption(4.0);
    EXPECT_TRUE(qd()->setValue(pipe, L"Бетон", value, true, db()));
    EXPECT_FALSE(qd()->setValue(pipe, L"Бетон", value, false, other->database()))
        << "the other drawing has no quantities";
    // Put back before the value is read, so the check runs under the usual conditions.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    ASSERT_TRUE(qd()->getValue(pipe, 1, value, db()));
    EXPECT_DOUBLE_EQ(value.consumption(), 4.0);
}

// The manager remembers a root per drawing and must drop it when that drawing closes. Otherwise a
// later drawing could be answered with an id from a closed one.
TEST_F(QuantityTree, AClosedDrawingsRootIsForgotten) {
    ASSERT_EQ(qd()->quantityDataRoot(db()), quantityRoot);
    // Kept for comparing addresses only; it must not be used as a database once the drawing is
    // closed.
    ZcDbDatabase* closed = db();
    zcDocManager->closeAll();
    ZcApDocument* next = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(next), Zcad::eOk);
    // The fixture's helpers reach the database through this pointer, so it has to change before
    // db() is called again.
    doc = next;
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    // Memory can be used again, so the new database may get the old one's address. That is the
    // case where a remembered root would do harm, and it cannot be forced, hence the condition.
    if (next->database() == closed) {
        EXPECT_TRUE(qd()->quantityDataRoot(next->database()).isNull())
            << "the same address, another drawing";
    }
    buildTree();
    EXPECT_EQ(qd()->quantityDataRoot(db()), quantityRoot);
}

// Copying a registry takes over its definitions but not the values of objects. The copy gets a new
// storage with no carriers, and the source goes on using its own.
TEST_F(QuantityTree, ACopiedRegistryGetsAnEmptyStorageOfItsOwn) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(qd()->objectAppendProperty(pipe, 1, db()));
    const ZcDbObjectId before = storageId();
    auto* copy = new TqDbQuantityDataRegistry();
    ZcDbObjectId copyId;
    // The copy needs an id before it copies, because its new storage is owned by that id.
    ASSERT_EQ(db()->addZcDbObject(copyId, copy), Zcad::eOk);
    {
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForRead);
        ASSERT_EQ(copy->copyFrom(registry.object()), Zcad::eOk);
    }
    EXPECT_EQ(copy->count(), 3);
    // Read while the copy is still open, as the copy is closed in the next step.
    const ZcDbObjectId own = copy->storageId();
    copy->close();
    EXPECT_FALSE(own.isNull());
    EXPECT_NE(own, before);
    EXPECT_EQ(storageId(), before);
    TqRsQuantityValue value;
    EXPECT_TRUE(qd()->getValue(pipe, 1, value, db())) << "the source's storage is intact";
    ZcDbObjectPointer<TqDbQuantityStorage> fresh(own, ZcDb::kForRead);
    ASSERT_EQ(fresh.openStatus(), Zcad::eOk);
    EXPECT_EQ(fresh->ownerId(), copyId);
    ZcArray<ZcDbObjectId> carriers;
    fresh->getObjectIdArray(1, carriers);
    EXPECT_EQ(carriers.length(), 0);
}

}  // namespace

namespace {

// The storage follows its registry into erasure and back, so undoing the erase brings the values
// back with the definitions.
TEST_F(QuantityTree, TheStorageIsErasedAndUnerasedWithItsRegistry) {
    const ZcDbObjectId storage = storageId();
    // Opens the storage even when it is erased; an ordinary open would fail in the very case this
    // is meant to report.
    auto erased = [&storage] {
        ZcDbObjectPointer<ZcDbObject> o(storage, ZcDb::kForRead, true);
        return o->isErased();
    };
    {
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
        ASSERT_EQ(registry->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(erased());
    {
        // The last argument lets an erased registry be opened, without which it could not be
        // unerased.
        ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite, true);
        ASSERT_EQ(registry->erase(false), Zcad::eOk);
    }
    EXPECT_FALSE(erased());
    ZcDbObjectPointer<TqDbQuantityDataRegistry> registry(registryId, ZcDb::kForWrite);
    // Plays the part of a registry that was just cloned and still names the storage of its source.
    // It is given a new storage; the old one is erased here because it belonged to this same
    // registry.
    ASSERT_TRUE(registry->cleanupAfterDeepClone());
    EXPECT_NE(registry->storageId(), storage) << "a clone gets a storage of its own";
    EXPECT_FALSE(registry->storageId().isNull());
    registry.close();
    EXPECT_TRUE(erased()) << "the one it named before was its own";
}

// The storage's fields after its base part: version, count, then each record
// by ascending number (number, record version, object count, then each
// object's soft pointer and its value: version, attach type, consumption,
// expression, description).
TEST_F(QuantityTree, TheStorageFilesItsRecordsInTheirLayout) {
    ZcArray<int> numbers;
    qd()->getAllQuantityNumberArray(numbers, db());
    ASSERT_EQ(numbers.length(), 3);
    const ZcDbObjectId held = object();
    // Attached to the middle definition, so the filled record has an empty one on either side and
    // a mistake in order or count would show.
    ASSERT_TRUE(qd()->objectAppendProperty(held, numbers[1], db()));
    ZcDbObjectPointer<TqDbQuantityStorage> storage(storageId(), ZcDb::kForRead);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk);
    // The base part is filed on its own just to learn how many items it writes. They are skipped
    // below, so the check does not depend on the base layout.
    ZcDbRecordingFiler base;
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&base), Zcad::eOk);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(storage->dwgOutFields(&filer), Zcad::eOk);
    using Tag = ZcDbDwgFiler::Tag;
    const std::vector<Tag> expected = {
        Tag::kInt32,         Tag::kInt32,               // version, 3
        Tag::kInt32,         Tag::kInt32, Tag::kInt32,  // first, empty
        Tag::kInt32,         Tag::kInt32, Tag::kInt32,  // second, one object
        Tag::kSoftPointerId, Tag::kInt32, Tag::kInt8,  Tag::kDouble, Tag::kString,
        Tag::kString,        Tag::kInt32, Tag::kInt32, Tag::kInt32};  // third, empty
    const auto& items = filer.items();
    const std::size_t skip = base.items().size();
    // Compared first, and fatally, so the loop cannot run past the end of a shorter list.
    ASSERT_EQ(items.size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items[skip + i].tag, expected[i]) << i;
    // Index 10 counts from the storage's own version: two items of header, three of the first
    // record, three of the second, then the pointer and the value's version. The attach type takes
    // a single byte.
    EXPECT_EQ(items[skip + 10].width, 1u);  // the attach type
}

}  // namespace
