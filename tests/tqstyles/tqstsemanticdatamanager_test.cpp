// Semantic data: the storage of the registry's values, the links on the
// objects and the manager that finds the general tree of a drawing.
#include "tqstyles/tqstsemanticdatamanager.h"

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstvalue.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

// A drawing of its own made current, with the general tree as the
// topographic module builds it: "General" under the styles root, the
// semantic root under it with the registry ("Реестр показателей": Depth
// integer 1..10 default 3, Flag Boolean, Note text) and the group root.
struct SemanticTree : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId stylesRoot, generalId, semanticRoot, registryId, groupRoot;
    void SetUp() override {
        tqstylestest::registerClasses();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        zcdbHostApplicationServices()->setWorkingDatabase(db());
        stylesRoot = tqstGetStylesRoot(db());
        ASSERT_FALSE(stylesRoot.isNull());
        buildTree();
    }
    void TearDown() override { zcDocManager->closeAll(); }
    ZcDbDatabase* db() const { return doc->database(); }

    void buildTree() {
        {
            ZcDbObjectPointer<TqDbTreeNode> styles(stylesRoot, ZcDb::kForWrite);
            generalId = styles->create(TqSt::g_strGeneralKey, L"Общие", 0, false);
        }
        {
            ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
            semanticRoot = general->create(TqSt::g_strSemanticDataKey, L"Семантика", 0, false);
        }
        ZcDbObjectPointer<TqDbTreeNode> root(semanticRoot, ZcDb::kForWrite);
        groupRoot = root->create(TqSt::g_strSemanticGroupKey, L"Группы", 0, true);
        auto* registry = new TqDbDataPropertySet(true);
        ASSERT_EQ(db()->addZcDbObject(registryId, registry), Zcad::eOk);
        registry->setName(L"Реестр показателей");
        auto* depth = new TqRsDataPropertyInteger(L"Depth");
        depth->setUseRange(true);
        depth->setRangeMinimum(1);
        depth->setRangeMaximum(10);
        depth->setDefaultValue(3);
        registry->append(depth);
        registry->append(new TqRsDataPropertyBoolean(L"Flag"));
        registry->append(new TqRsDataPropertyString(L"Note"));
        registry->close();
        root->setAt(TqSt::g_strSemanticRegistryKey, registryId, true);
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForWrite);
        ASSERT_TRUE(set->createStorage());
        ASSERT_TRUE(set->updateStorage());
    }
    ZcDbObjectId object() {
        ZcDbObjectId id;
        auto* record = new ZcDbXrecord();
        EXPECT_EQ(db()->addZcDbObject(id, record), Zcad::eOk);
        record->close();
        return id;
    }
    ZcDbObjectId group(std::initializer_list<int> numbers) {
        auto* g = new TqDbSemanticPropertyGroup();
        ZcDbObjectId id;
        EXPECT_EQ(db()->addZcDbObject(id, g), Zcad::eOk);
        for (int n : numbers) g->append(n);
        g->close();
        ZcDbObjectPointer<TqDbTreeNode> root(groupRoot, ZcDb::kForWrite);
        root->setAt(CString(L"G") + CString(std::to_wstring(root->count()).c_str()), id, true);
        return id;
    }
    int references() {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        return set->referenceEntityCount();
    }
    ZcArray<int> links(const ZcDbObjectId& id) {
        ZcArray<int> numbers;
        ZcDbObjectPointer<ZcDbObject> o(id, ZcDb::kForRead, true);
        resbuf* list = o->xData(TqSt::g_strAppSemanticData.GetString());
        for (const resbuf* item = list; item; item = item->rbnext)
            if (item->restype == 1071) numbers.append(item->resval.rlong);
        zcutRelRb(list);
        return numbers;
    }
    static TqStSemanticDataManager* sd() { return TqStSemanticDataManager::instance(); }
    long intOf(const COleVariant& v) {
        return v.vt == VT_I4 ? v.lVal : v.vt == VT_I2 ? v.iVal : -999;
    }
};

TEST_F(SemanticTree, TheManagerFindsTheTreeAndLinksByNumber) {
    EXPECT_EQ(sd()->semanticDataRoot(db()), semanticRoot);
    EXPECT_EQ(sd()->semanticDataRegistry(db()), registryId);
    EXPECT_EQ(sd()->semanticDataGroupRoot(db()), groupRoot);
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    EXPECT_TRUE(sd()->objectAppendProperty(pipe, 1, db())) << "held already: nothing changes";
    EXPECT_FALSE(sd()->objectAppendProperty(pipe, 7, db())) << "no record of 7";
    EXPECT_EQ(links(pipe).length(), 1);
    EXPECT_EQ(links(pipe)[0], 1);
    COleVariant value;
    ASSERT_TRUE(sd()->getValue(pipe, L"depth", value, db()));
    EXPECT_EQ(intOf(value), 3) << "the default";
    EXPECT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(8)), false));
    EXPECT_FALSE(sd()->setValue(pipe, L"Depth", COleVariant(long(11)), false)) << "range";
    EXPECT_FALSE(sd()->setValue(pipe, L"Note", COleVariant(L"x"), false)) << "not carried";
    EXPECT_FALSE(sd()->getValue(pipe, L"Note", value, db()));
    ASSERT_TRUE(sd()->getValue(pipe, L"Depth", value, db()));
    EXPECT_EQ(intOf(value), 8);
    EXPECT_TRUE(sd()->objectIsPropertyExist(pipe, 1));
    EXPECT_FALSE(sd()->objectIsPropertyExist(pipe, 2));
    EXPECT_EQ(references(), 1);
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        EXPECT_EQ(set->atNumber(1)->referenceCount(), 1);
        EXPECT_EQ(set->atNumber(2)->referenceCount(), 0);
    }
}

TEST_F(SemanticTree, GroupsAppendInOrderUpToTheFirstFailure) {
    const ZcDbObjectId pipe = object();
    EXPECT_FALSE(sd()->objectAppendPropertyGroup(pipe, group({2, 9, 1}), db()));
    const ZcArray<int> numbers = links(pipe);
    ASSERT_EQ(numbers.length(), 1) << "2 went in, 9 failed, 1 was not tried";
    EXPECT_EQ(numbers[0], 2);
    const ZcDbObjectId other = object();
    EXPECT_TRUE(sd()->objectAppendPropertyGroup(other, group({3, 1}), db()));
    ASSERT_EQ(links(other).length(), 2);
    EXPECT_EQ(links(other)[0], 3);
    EXPECT_EQ(links(other)[1], 1);
    ZcArray<ZcDbObjectId> groups;
    sd()->getAllPropertyGroupArray(groups, db());
    EXPECT_EQ(groups.length(), 2);
}

TEST_F(SemanticTree, RemovingAllTakesTheObjectOffTheRegistry) {
    const ZcDbObjectId pipe = object(), keep = object();
    EXPECT_FALSE(sd()->objectRemoveAll(pipe, db())) << "no link";
    for (int n : {1, 2, 3}) ASSERT_TRUE(sd()->objectAppendProperty(pipe, n, db()));
    ASSERT_TRUE(sd()->objectAppendProperty(keep, 2, db()));
    EXPECT_EQ(references(), 2);
    EXPECT_TRUE(sd()->objectRemoveProperty(pipe, 2, db()));
    EXPECT_EQ(references(), 2) << "two properties left";
    EXPECT_FALSE(sd()->objectRemoveProperty(pipe, 2, db())) << "gone already";
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 2, db()));
    EXPECT_TRUE(sd()->objectRemoveAll(pipe, db()));
    EXPECT_EQ(links(pipe).length(), 0);
    EXPECT_EQ(references(), 1);
    ZcArray<ZcDbObjectId> all;
    sd()->getAllObjectIdArray(all, db());
    ASSERT_EQ(all.length(), 1);
    EXPECT_EQ(all[0], keep);
}

TEST_F(SemanticTree, ErasingDropsTheValuesAndKeepsTheLink) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 2, db()));
    {
        ZcDbObjectPointer<ZcDbObject> o(pipe, ZcDb::kForWrite);
        ASSERT_EQ(o->erase(), Zcad::eOk);
    }
    COleVariant value;
    EXPECT_FALSE(sd()->getValue(pipe, L"Depth", value, db()));
    EXPECT_EQ(links(pipe).length(), 2);
    EXPECT_EQ(references(), 0);
}

TEST_F(SemanticTree, TheReactorSwitchComesBackAsItWas) {
    const ZcDbObjectId pipe = object();
    {
        const TqStSemanticDataManager::ReactorPause outer;
        ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
        EXPECT_FALSE(TqStSemanticDataManager::isSemanticDataReactorActive())
            << "the record's own edit does not switch it on";
    }
    EXPECT_TRUE(TqStSemanticDataManager::isSemanticDataReactorActive());
}

TEST_F(SemanticTree, PastingGivesTheSourcesValuesToTheOthers) {
    const ZcDbObjectId source = object(), a = object(), b = object();
    ASSERT_TRUE(sd()->objectAppendProperty(source, 1, db()));
    ASSERT_TRUE(sd()->setValue(source, L"Depth", COleVariant(long(9)), false));
    ASSERT_TRUE(sd()->objectAppendProperty(b, 3, db()));
    sd()->copyValuesFrom(source);
    ZcArray<ZcDbObjectId> only;
    only.append(source);
    EXPECT_FALSE(sd()->pasteValuesTo(only));
    ZcArray<ZcDbObjectId> targets;
    targets.append(a);
    targets.append(source);
    targets.append(b);
    ASSERT_TRUE(sd()->pasteValuesTo(targets));
    for (const ZcDbObjectId& id : {a, b}) {
        COleVariant value;
        ASSERT_TRUE(sd()->getValue(id, L"Depth", value, db()));
        EXPECT_EQ(intOf(value), 9);
    }
    EXPECT_TRUE(sd()->objectIsPropertyExist(b, 3)) << "its own property stays";
}

TEST_F(SemanticTree, NamesCaptionsAndTypedValues) {
    CStringArray all, flags;
    sd()->getAllPropertyNameArray(all, -1, db());
    sd()->getAllPropertyNameArray(flags, TqSt::kDataPropertyBoolean, db());
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(all[2], CString(L"Note"));
    ASSERT_EQ(flags.GetSize(), 1);
    EXPECT_EQ(flags[0], CString(L"Flag"));
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 2, db()));
    ASSERT_TRUE(sd()->setValue(pipe, L"Flag", COleVariant(short(1), VT_I2), false));
    COleVariant caption;
    ASSERT_TRUE(sd()->getValueForCaption(pipe, L"Flag", caption, db()));
    CString yes;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        yes = static_cast<TqRsDataPropertyBoolean*>(set->atName(L"Flag"))->captionValue(true);
    }
    ASSERT_EQ(caption.vt, VT_BSTR);
    EXPECT_EQ(CString(caption.bstrVal), yes);
    TqStValue* typed = nullptr;
    ASSERT_TRUE(sd()->getPropertyTqStValue(L"SD:Depth", typed, db()));
    ASSERT_NE(typed, nullptr);
    delete typed;
    typed = nullptr;
    EXPECT_FALSE(sd()->getPropertyTqStValue(L"Depth", typed, db()));
    EXPECT_FALSE(sd()->getPropertyTqStValue(L"SD:Width", typed, db()));
}

TEST_F(SemanticTree, RemovingARegistryPropertyCleansLinksAndGroups) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 2, db()));
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 3, db()));
    const ZcDbObjectId g = group({1, 2, 3});
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForWrite);
        set->removeAt(1);
        set->removeAt(1);
        ASSERT_EQ(set->count(), 1);
        ASSERT_TRUE(set->updateStorage());
    }
    EXPECT_EQ(links(pipe).length(), 0);
    EXPECT_EQ(references(), 0);
    ZcDbObjectPointer<TqDbSemanticPropertyGroup> left(g, ZcDb::kForRead);
    ASSERT_EQ(left->count(), 1) << "two adjacent numbers both go";
    EXPECT_EQ(left->at(0), 1);
}

TEST_F(SemanticTree, AnAppendedObjectWithALinkGetsItsValues) {
    // A copy carries the link: the style layer's reactor gives it defaults.
    auto* copy = new ZcDbXrecord();
    resbuf* list = zcutBuildList(1001, TqSt::g_strAppSemanticData.GetString(), 1071, 1, 0);
    zcdbRegApp(db(), TqSt::g_strAppSemanticData.GetString());
    copy->setXData(list);
    zcutRelRb(list);
    ZcDbObjectId id;
    ASSERT_EQ(db()->addZcDbObject(id, copy), Zcad::eOk);
    sd()->fixValues(copy);
    copy->close();
    COleVariant value;
    ASSERT_TRUE(sd()->getValue(id, L"Depth", value, db()));
    EXPECT_EQ(intOf(value), 3);
    EXPECT_EQ(links(id).length(), 1) << "the link is not written again";
}

TEST_F(SemanticTree, ADrawingWithoutTheGeneralTreeAnswersNothing) {
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(stylesRoot, ZcDb::kForWrite);
        styles->remove(TqSt::g_strGeneralKey);
    }
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    ZcDbDatabase* bare = other->database();
    zcdbHostApplicationServices()->setWorkingDatabase(bare);
    EXPECT_TRUE(sd()->semanticDataRoot(bare).isNull());
    EXPECT_TRUE(sd()->semanticDataRegistry(bare).isNull());
    const ZcDbObjectId id = [&] {
        ZcDbObjectId made;
        auto* record = new ZcDbXrecord();
        bare->addZcDbObject(made, record);
        sd()->fixValues(record);
        record->close();
        return made;
    }();
    EXPECT_FALSE(sd()->objectAppendProperty(id, 1, bare));
    COleVariant value;
    EXPECT_FALSE(sd()->getValue(id, L"Depth", value, bare));
}

TEST_F(SemanticTree, AClosedDrawingsRootIsForgotten) {
    ASSERT_EQ(sd()->semanticDataRoot(db()), semanticRoot);
    ZcDbDatabase* closed = db();
    zcDocManager->closeAll();
    ZcApDocument* next = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(next), Zcad::eOk);
    doc = next;
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    stylesRoot = tqstGetStylesRoot(db());
    ASSERT_FALSE(stylesRoot.isNull());
    if (next->database() == closed) {
        EXPECT_TRUE(sd()->semanticDataRoot(next->database()).isNull())
            << "the same address, another drawing";
    }
    buildTree();
    EXPECT_EQ(sd()->semanticDataRoot(db()), semanticRoot);
}

}  // namespace
