// Semantic data: the storage of the registry's values, the links on the
// objects and the manager that finds the general tree of a drawing.
#include "tqstyles/tqstsemanticdatamanager.h"

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

// A drawing of its own made current, with the general tree as the
// topographic module builds it: "General" under the styles root, the
// semantic root under it with the registry ("Реестр показателей": Depth
// integer 1..10 default 3, Flag Boolean, Note text) and the group root.
struct SemanticTree : ::testing::Test {
    // Owned by the document manager and never deleted here. db() goes through it, so a test that
    // closes the drawing has to point it at another document before it uses db() again.
    ZcApDocument* doc = nullptr;
    // Valid for the drawing that buildTree() last ran on; running it again on a new drawing
    // overwrites them all.
    ZcDbObjectId stylesRoot, generalId, semanticRoot, registryId, groupRoot;
    ZcDbObjectId objectRoot, pipesId;
    // The order matters: the classes must be registered before a drawing holds objects of them,
    // and the styles root must exist before buildTree() hangs nodes under it. A fatal failure here
    // makes the framework skip the test body, so tests can rely on the ids without checking them.
    void SetUp() override {
        tqstylestest::registerClasses();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        // Calls that get no database, such as setValue() with its last argument left out, act on
        // the working one.
        zcdbHostApplicationServices()->setWorkingDatabase(db());
        stylesRoot = tqstGetStylesRoot(db());
        ASSERT_FALSE(stylesRoot.isNull());
        buildTree();
    }
    // Closes the further drawings that some tests open as well, so those tests leave their
    // documents open at the end.
    void TearDown() override { zcDocManager->closeAll(); }
    ZcDbDatabase* db() const { return doc->database(); }

    // Works from the top down, as each node's id comes from create() on its parent. The inner
    // blocks close a node as soon as its children are made, before the next one is opened.
    void buildTree() {
        {
            ZcDbObjectPointer<TqDbTreeNode> styles(stylesRoot, ZcDb::kForWrite);
            generalId = styles->create(TqSt::g_strGeneralKey, L"Общие", 0, false);
        }
        {
            ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
            semanticRoot = general->create(TqSt::g_strSemanticDataKey, L"Семантика", 0, false);
            objectRoot = general->create(TqSt::g_strObjectDataKey, L"Данные", 0, true);
        }
        // Needs objectRoot from the block above, because the Pipes set is entered under it.
        buildPipes();
        ZcDbObjectPointer<TqDbTreeNode> root(semanticRoot, ZcDb::kForWrite);
        groupRoot = root->create(TqSt::g_strSemanticGroupKey, L"Группы", 0, true);
        // Constructed with true, unlike the Pipes set. The storage made for this set opens as a
        // TqDbSemanticStorage, which the storage tests depend on.
        auto* registry = new TqDbDataPropertySet(true);
        // From here the database owns the set, which stays open for write until close().
        ASSERT_EQ(db()->addZcDbObject(registryId, registry), Zcad::eOk);
        registry->setName(L"Реестр показателей");
        auto* depth = new TqRsDataPropertyInteger(L"Depth");
        depth->setUseRange(true);
        depth->setRangeMinimum(1);
        depth->setRangeMaximum(10);
        depth->setDefaultValue(3);
        // Numbers follow the order of appending: Depth is 1, Flag 2 and Note 3. Tests link by
        // these numbers, while removeAt() counts positions from zero, so a new property belongs at
        // the end.
        registry->append(depth);
        registry->append(new TqRsDataPropertyBoolean(L"Flag"));
        registry->append(new TqRsDataPropertyString(L"Note"));
        // Must come before the set is opened again by id below, since an object open for write
        // can't be opened a second time. After this the raw pointer is not used any more.
        registry->close();
        root->setAt(TqSt::g_strSemanticRegistryKey, registryId, true);
        // The storage is made only now, when the set has its id, its properties and its place in
        // the tree.
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForWrite);
        ASSERT_TRUE(set->createStorage());
        ASSERT_TRUE(set->updateStorage());
    }
    // The object-data set "Pipes": Depth (integer 1..10, default 3), Flag.
    void buildPipes() {
        // Has a Depth of its own with the same range and default as the registry, so a test that
        // mixes up the two managers shows only when it stores different values in them.
        auto* pipes = new TqDbDataPropertySet();
        ASSERT_EQ(db()->addZcDbObject(pipesId, pipes), Zcad::eOk);
        pipes->setName(L"Pipes");
        auto* depth = new TqRsDataPropertyInteger(L"Depth");
        depth->setUseRange(true);
        depth->setRangeMinimum(1);
        depth->setRangeMaximum(10);
        depth->setDefaultValue(3);
        pipes->append(depth);
        pipes->append(new TqRsDataPropertyBoolean(L"Flag"));
        // Closed before the set is opened for write by id to get its storage.
        pipes->close();
        {
            ZcDbObjectPointer<TqDbTreeNode> root(objectRoot, ZcDb::kForWrite);
            root->setAt(L"Pipes", pipesId, true);
        }
        ZcDbObjectPointer<TqDbDataPropertySet> set(pipesId, ZcDb::kForWrite);
        ASSERT_TRUE(set->createStorage());
    }
    // A plain record with no links, used as the carrier of extended data. Each call adds a new
    // one, so objects in a test never share links.
    ZcDbObjectId object() { return tqstylestest::addObject(db(), new ZcDbXrecord()); }
    ZcDbObjectId group(std::initializer_list<int> numbers) {
        return tqstylestest::addGroup<TqDbSemanticPropertyGroup>(db(), groupRoot, numbers);
    }
    // Counts objects, not links: an object with three properties adds one.
    int references() {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        return set->referenceEntityCount();
    }
    // Reads the property numbers straight from the object's extended data, without the manager, so
    // a test can compare what is stored with what the manager answers.
    ZcArray<int> links(const ZcDbObjectId& id) {
        ZcArray<int> numbers;
        // The last argument also opens erased objects, which lets a test read the link after
        // erase().
        ZcDbObjectPointer<ZcDbObject> o(id, ZcDb::kForRead, true);
        resbuf* list = o->xData(TqSt::g_strAppSemanticData.GetString());
        // The chain begins with the 1001 item that names the application, so only the 1071 items,
        // the long integers, are collected. Without extended data of this application the loop
        // does not run and the result is empty.
        for (const resbuf* item = list; item; item = item->rbnext)
            if (item->restype == 1071) numbers.append(item->resval.rlong);
        zcutRelRb(list);
        return numbers;
    }
    // One manager serves the whole test run and outlives each drawing, so what it remembers of one
    // drawing must not leak into the next test.
    static TqStSemanticDataManager* sd() { return TqStSemanticDataManager::instance(); }
    static TqStObjectDataManager* od() { return TqStObjectDataManager::instance(); }
    // The counterpart of links() for object data: here a link is a 1005 item, the handle of a
    // property set. Repeated handles are counted each time.
    int handles(const ZcDbObjectId& id) {
        int n = 0;
        ZcDbObjectPointer<ZcDbObject> o(id, ZcDb::kForRead, true);
        resbuf* list = o->xData(TqSt::g_strAppObjectData.GetString());
        for (const resbuf* item = list; item; item = item->rbnext) n += item->restype == 1005;
        zcutRelRb(list);
        return n;
    }
    // Accepts both integer widths, as Depth comes back as a long and Flag as a short. The number
    // -999 is outside the values the tests store, so a variant of another type fails the
    // comparison.
    long intOf(const COleVariant& v) {
        return v.vt == VT_I4 ? v.lVal : v.vt == VT_I2 ? v.iVal : -999;
    }
};

// Follows one object from no link to a changed value. A value exists only for a linked property:
// Depth is linked and starts at its default, while Note is in the registry but refused because
// this object does not carry it.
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
    // The lower-case name finds Depth, so the lookup ignores case.
    ASSERT_TRUE(sd()->getValue(pipe, L"depth", value, db()));
    EXPECT_EQ(intOf(value), 3) << "the default";
    EXPECT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(8)), false));
    EXPECT_FALSE(sd()->setValue(pipe, L"Depth", COleVariant(long(11)), false)) << "range";
    EXPECT_FALSE(sd()->setValue(pipe, L"Note", COleVariant(L"x"), false)) << "not carried";
    EXPECT_FALSE(sd()->getValue(pipe, L"Note", value, db()));
    // Still 8: the refused 11 lies outside 1..10 and left the earlier value in place.
    ASSERT_TRUE(sd()->getValue(pipe, L"Depth", value, db()));
    EXPECT_EQ(intOf(value), 8);
    EXPECT_TRUE(sd()->objectIsPropertyExist(pipe, 1));
    EXPECT_FALSE(sd()->objectIsPropertyExist(pipe, 2));
    EXPECT_EQ(references(), 1);
    {
        // The two counts differ in kind: references() counts objects of the whole set,
        // referenceCount() the objects of one property. Depth has the pipe, Flag has none.
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        EXPECT_EQ(set->atNumber(1)->referenceCount(), 1);
        EXPECT_EQ(set->atNumber(2)->referenceCount(), 0);
    }
}

// A group is applied number by number without rollback, so false can mean partly done.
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
    // Both groups are found, also the one whose numbers could not all be appended, because the
    // list comes from the tree and not from the objects.
    sd()->getAllPropertyGroupArray(groups, db());
    EXPECT_EQ(groups.length(), 2);
}

// An object stays on the registry as long as one of its properties is linked. The pipe goes from
// three links to two and back, and the count of objects stays at 2 until the last link goes.
TEST_F(SemanticTree, RemovingAllTakesTheObjectOffTheRegistry) {
    const ZcDbObjectId pipe = object(), keep = object();
    EXPECT_FALSE(sd()->objectRemoveAll(pipe, db())) << "no link";
    for (int n : {1, 2, 3}) ASSERT_TRUE(sd()->objectAppendProperty(pipe, n, db()));
    ASSERT_TRUE(sd()->objectAppendProperty(keep, 2, db()));
    // Four links, but two objects.
    EXPECT_EQ(references(), 2);
    EXPECT_TRUE(sd()->objectRemoveProperty(pipe, 2, db()));
    EXPECT_EQ(references(), 2) << "two properties left";
    EXPECT_FALSE(sd()->objectRemoveProperty(pipe, 2, db())) << "gone already";
    // Linked again so that objectRemoveAll() has three properties to take off, after a removal
    // from the middle.
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 2, db()));
    EXPECT_TRUE(sd()->objectRemoveAll(pipe, db()));
    EXPECT_EQ(links(pipe).length(), 0);
    EXPECT_EQ(references(), 1);
    ZcArray<ZcDbObjectId> all;
    sd()->getAllObjectIdArray(all, db());
    ASSERT_EQ(all.length(), 1);
    EXPECT_EQ(all[0], keep);
}

// The object is erased directly and no manager is called, so the values can go only because the
// erasing itself is noticed.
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
    // The link is in the extended data of the erased object, which links() can still open.
    EXPECT_EQ(links(pipe).length(), 2);
    EXPECT_EQ(references(), 0);
}

TEST_F(SemanticTree, TheReactorSwitchComesBackAsItWas) {
    const ZcDbObjectId pipe = object();
    {
        // The pause lasts as long as this variable. It needs a name: an unnamed temporary would
        // end on the same line.
        const TqStSemanticDataManager::ReactorPause outer;
        ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
        // The append may pause and resume on its own; what it must put back is the state it found,
        // here off, and not simply on.
        EXPECT_FALSE(TqStSemanticDataManager::isSemanticDataReactorActive())
            << "the record's own edit does not switch it on";
    }
    EXPECT_TRUE(TqStSemanticDataManager::isSemanticDataReactorActive());
}

// The manager keeps the copied values between the two calls, so copyValuesFrom() has to come
// first. The targets need no link beforehand: a has none and gets Depth with its value.
TEST_F(SemanticTree, PastingGivesTheSourcesValuesToTheOthers) {
    const ZcDbObjectId source = object(), a = object(), b = object();
    ASSERT_TRUE(sd()->objectAppendProperty(source, 1, db()));
    ASSERT_TRUE(sd()->setValue(source, L"Depth", COleVariant(long(9)), false));
    ASSERT_TRUE(sd()->objectAppendProperty(b, 3, db()));
    sd()->copyValuesFrom(source);
    ZcArray<ZcDbObjectId> only;
    only.append(source);
    // The source does not count as a target, so a list with nothing else in it has nothing to
    // paste into.
    EXPECT_FALSE(sd()->pasteValuesTo(only));
    ZcArray<ZcDbObjectId> targets;
    targets.append(a);
    // Placed between the two targets, so that skipping the source must not end the loop before b.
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
    // The type -1 selects all properties, in the order of the registry; a type constant keeps only
    // those of that type.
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
        // The expected caption is asked from the property itself, so the test does not depend on
        // its wording. The cast holds because Flag was created as a Boolean property.
        yes = static_cast<TqRsDataPropertyBoolean*>(set->atName(L"Flag"))->captionValue(true);
    }
    ASSERT_EQ(caption.vt, VT_BSTR);
    EXPECT_EQ(CString(caption.bstrVal), yes);
    // On success the caller owns the returned value and deletes it. The pointer is reset
    // afterwards, so that the failing calls don't get a dangling one.
    TqStValue* typed = nullptr;
    ASSERT_TRUE(sd()->getPropertyTqStValue(L"SD:Depth", typed, db()));
    ASSERT_NE(typed, nullptr);
    delete typed;
    typed = nullptr;
    // The prefix is required here, unlike in getValue(); a name with the prefix still has to exist
    // in the registry.
    EXPECT_FALSE(sd()->getPropertyTqStValue(L"Depth", typed, db()));
    EXPECT_FALSE(sd()->getPropertyTqStValue(L"SD:Width", typed, db()));
}

// A change in the registry reaches the objects and groups through updateStorage(). The pipe holds
// only numbers 2 and 3, so losing both leaves it without links and off the registry.
TEST_F(SemanticTree, RemovingARegistryPropertyCleansLinksAndGroups) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 2, db()));
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 3, db()));
    const ZcDbObjectId g = group({1, 2, 3});
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForWrite);
        // Positions count from zero and close up: the first call removes Flag at 1, Note moves
        // from 2 to 1, and the second call removes it.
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
    // The arguments are pairs of type and value, ended by 0: the application name, then the link
    // to property 1.
    resbuf* list = zcutBuildList(1001, TqSt::g_strAppSemanticData.GetString(), 1071, 1, 0);
    // The application name has to be registered in the drawing before extended data under it is
    // accepted there.
    zcdbRegApp(db(), TqSt::g_strAppSemanticData.GetString());
    copy->setXData(list);
    zcutRelRb(list);
    ZcDbObjectId id;
    ASSERT_EQ(db()->addZcDbObject(id, copy), Zcad::eOk);
    // Works on the open object, so it is called before close(). The link exists but the storage
    // has no entry for this id, which is the state that a copied object arrives in.
    sd()->fixValues(copy);
    copy->close();
    COleVariant value;
    ASSERT_TRUE(sd()->getValue(id, L"Depth", value, db()));
    EXPECT_EQ(intOf(value), 3);
    EXPECT_EQ(links(id).length(), 1) << "the link is not written again";
}

// Without the tree the calls have to return null ids or false instead of failing on a missing
// node.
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
    // The lambda runs at once. Its call of fixValues() checks only that an object in a drawing
    // without semantic data passes through unharmed.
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

// The manager remembers roots by drawing, and a new database may be allocated at the address of a
// closed one. A remembered root that survived the closing would then be given out for the wrong
// drawing.
TEST_F(SemanticTree, AClosedDrawingsRootIsForgotten) {
    // Makes the manager look up the root, so there is something to forget.
    ASSERT_EQ(sd()->semanticDataRoot(db()), semanticRoot);
    // Kept for its address alone; it is compared below and never dereferenced after closeAll().
    ZcDbDatabase* closed = db();
    zcDocManager->closeAll();
    ZcApDocument* next = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(next), Zcad::eOk);
    // The old document is gone, so db() must go through the new one from here on.
    doc = next;
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    stylesRoot = tqstGetStylesRoot(db());
    ASSERT_FALSE(stylesRoot.isNull());
    // Whether the address is used again depends on the allocator, so this check runs only when it
    // is; the lookup at the end runs either way.
    if (next->database() == closed) {
        EXPECT_TRUE(sd()->semanticDataRoot(next->database()).isNull())
            << "the same address, another drawing";
    }
    buildTree();
    EXPECT_EQ(sd()->semanticDataRoot(db()), semanticRoot);
}

// Covers three reads into the same storage: its own output, a version it doesn't know, and an
// entry without an object. The order matters, as each read starts from the records the previous
// one left.
TEST_F(SemanticTree, TheStorageFilesItsRecordsAndRefusesNewerVersions) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(6)), false));
    ZcDbObjectId storageId;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        storageId = set->storageId();
    }
    ZcDbObjectPointer<TqDbSemanticStorage> storage(storageId, ZcDb::kForWrite);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk) << "the registry's storage is a semantic one";
    ZcDbDwgFiler filer;
    ASSERT_EQ(storage->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // Changes the stored 6 to 2 after writing, so that reading 6 back proves the records came from
    // the filer.
    ASSERT_TRUE(storage->setValue(pipe, L"Depth", COleVariant(long(2))));
    ASSERT_EQ(storage->dwgInFields(&filer), Zcad::eOk);
    COleVariant value;
    ASSERT_TRUE(storage->getValue(pipe, L"Depth", value));
    EXPECT_EQ(intOf(value), 6);
    ZcArray<ZcDbObjectId> ids;
    storage->getObjectIdArray(2, ids);
    EXPECT_EQ(ids.length(), 0);
    storage->getObjectIdArray(99, ids);
    EXPECT_EQ(ids.length(), 0) << "no record: the list stays";

    ZcDbDwgFiler newer;
    // The qualified call writes only the base part, so the fields after it can be made up by hand.
    // Here the version is 2, where the storage accepts 1.
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(storage->dwgInFields(&newer)), 301);
    EXPECT_TRUE(storage->getValue(pipe, L"Depth", value)) << "records untouched";

    // An entry whose object vanished before saving is not loaded.
    ZcDbDwgFiler gone;
    // The fields are version 1, one record, number 1, record version 1 and one object; then its
    // null pointer, type code 3 and the value 4.
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&gone), Zcad::eOk);
    gone.writeUInt32(1);
    gone.writeInt32(1);
    gone.writeInt32(1);
    gone.writeUInt32(1);
    gone.writeInt32(1);
    // The entry is dropped, yet its type code and value still have to be read to keep the position
    // in the filer, and the read as a whole succeeds.
    gone.writeSoftPointerId(ZcDbSoftPointerId());
    gone.writeUInt8(3);
    gone.writeInt32(4);
    gone.rewind();
    ASSERT_EQ(storage->dwgInFields(&gone), Zcad::eOk);
    // Emptied first, because getObjectIdArray() may leave the list as it was.
    ids.setLogicalLength(0);
    storage->getObjectIdArray(1, ids);
    EXPECT_EQ(ids.length(), 0);
}

// Linking the same set twice succeeds but changes nothing: one handle in the extended data, and
// the value 7 is not reset to the default 3.
TEST_F(SemanticTree, ObjectDataLinksOnceAndKeepsValues) {
    EXPECT_EQ(od()->objectDataRoot(db()), objectRoot);
    EXPECT_EQ(od()->propertySetIdByName(L"PIPES", db()), pipesId);
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(od()->objectAppendPropertySet(pipe, pipesId));
    ASSERT_TRUE(od()->setValue(pipe, pipesId, L"Depth", COleVariant(long(7)), false));
    ASSERT_TRUE(od()->objectAppendPropertySet(pipe, pipesId));
    EXPECT_EQ(handles(pipe), 1);
    COleVariant value;
    ASSERT_TRUE(od()->getValue(pipe, pipesId, L"depth", value));
    EXPECT_EQ(intOf(value), 7) << "a second link keeps the values";
    // 70 is outside Depth's range of 1..10.
    EXPECT_FALSE(od()->setValue(pipe, pipesId, L"Depth", COleVariant(long(70)), false));
    EXPECT_TRUE(od()->objectIsPropertySetExist(pipe, pipesId));
    EXPECT_EQ(od()->propertyType(pipesId, L"Flag"), TqSt::kDataPropertyBoolean);
    EXPECT_EQ(od()->propertyType(pipesId, L"Width"), -1);

    const ZcDbObjectId never = object();
    // Removing needs an existing link: an object that was never linked and one already unlinked
    // both answer false.
    EXPECT_FALSE(od()->objectRemovePropertySet(never, pipesId));
    ASSERT_TRUE(od()->objectRemovePropertySet(pipe, pipesId));
    EXPECT_EQ(handles(pipe), 0);
    EXPECT_FALSE(od()->getValue(pipe, pipesId, L"Depth", value)) << "the record went";
    EXPECT_FALSE(od()->objectRemovePropertySet(pipe, pipesId));
}

TEST_F(SemanticTree, ObjectDataPassesTheRegistryOnAndCopiesValues) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(5)), false));
    COleVariant value;
    // Given the registry's id, the object data manager returns the semantic value, although the
    // pipe has no object data link.
    ASSERT_TRUE(od()->getValue(pipe, registryId, L"Depth", value));
    EXPECT_EQ(intOf(value), 5);

    const ZcDbObjectId from = object(), to = object(), bare = object();
    ASSERT_TRUE(od()->objectAppendPropertySet(from, pipesId));
    ASSERT_TRUE(od()->objectAppendPropertySet(to, pipesId));
    ASSERT_TRUE(od()->setValue(from, pipesId, L"Depth", COleVariant(long(9)), false));
    COleVariant yes(short(1), VT_I2);
    ASSERT_TRUE(od()->setValue(from, pipesId, L"Flag", yes, false));
    // One call brings over both Depth and Flag. The target must be linked to the set already, as
    // the copy into bare below shows.
    EXPECT_TRUE(od()->copyValue(from, to, pipesId, L"", false));
    ASSERT_TRUE(od()->getValue(to, pipesId, L"Depth", value));
    EXPECT_EQ(intOf(value), 9);
    ASSERT_TRUE(od()->getValue(to, pipesId, L"Flag", value));
    EXPECT_EQ(intOf(value), 1);
    EXPECT_FALSE(od()->copyValue(from, bare, pipesId, L"", false)) << "no record to copy into";
    EXPECT_TRUE(od()->copyValue(bare, to, pipesId, L"", false)) << "nothing to copy";

    COleVariant caption;
    ASSERT_TRUE(od()->getValueForCaption(to, pipesId, L"Flag", caption));
    ASSERT_EQ(caption.vt, VT_BSTR);
    ZcDbObjectPointer<TqDbDataPropertySet> set(pipesId, ZcDb::kForRead);
    // The caption for true also shows that copying from the object without values left the
    // target's Flag as it was.
    EXPECT_EQ(CString(caption.bstrVal),
              static_cast<TqRsDataPropertyBoolean*>(set->atName(L"Flag"))->captionValue(true));
}

// The full name has three parts: prefix, set and property. Each refused name breaks one of them,
// and the pointer stays null each time.
TEST_F(SemanticTree, ObjectDataTypedValuesByName) {
    TqStValue* typed = nullptr;
    ASSERT_TRUE(od()->getPropertyTqStValue(L"OD:Pipes:Depth", typed));
    ASSERT_NE(typed, nullptr);
    delete typed;
    typed = nullptr;
    EXPECT_FALSE(od()->getPropertyTqStValue(L"OD:Pipes", typed)) << "no second colon";
    EXPECT_FALSE(od()->getPropertyTqStValue(L"OD:Wells:Depth", typed));
    EXPECT_FALSE(od()->getPropertyTqStValue(L"OD:Pipes:Width", typed));
    EXPECT_EQ(typed, nullptr);
}

// The values are held per object in the set's storage and not in the extended data. A copy
// therefore brings the link but not the 8, and erasing the copy leaves the source's 8 alone.
TEST_F(SemanticTree, ACopyGetsDefaultsAndErasingItDropsThemButKeepsTheLink) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(od()->objectAppendPropertySet(pipe, pipesId));
    ASSERT_TRUE(od()->setValue(pipe, pipesId, L"Depth", COleVariant(long(8)), false));
    // The copy carries the source's extended data, the link included.
    ZcDbObjectId copyId;
    {
        ZcDbObjectPointer<ZcDbObject> source(pipe, ZcDb::kForRead);
        auto* copy = new ZcDbXrecord();
        resbuf* list = source->xData(TqSt::g_strAppObjectData.GetString());
        copy->setXData(list);
        zcutRelRb(list);
        ASSERT_EQ(db()->addZcDbObject(copyId, copy), Zcad::eOk);
        // Called while the copy is open and already in the drawing, since the values are filed
        // under its id.
        od()->fixValues(copy);
        copy->close();
    }
    COleVariant value;
    ASSERT_TRUE(od()->getValue(copyId, pipesId, L"Depth", value));
    EXPECT_EQ(intOf(value), 3) << "the copy starts from the defaults";
    {
        ZcDbObjectPointer<ZcDbObject> copy(copyId, ZcDb::kForWrite);
        ASSERT_EQ(copy->erase(), Zcad::eOk);
    }
    EXPECT_FALSE(od()->getValue(copyId, pipesId, L"Depth", value));
    EXPECT_EQ(handles(copyId), 1) << "the link stays";
    ASSERT_TRUE(od()->getValue(pipe, pipesId, L"Depth", value));
    EXPECT_EQ(intOf(value), 8);
}

TEST_F(SemanticTree, WithoutTheGeneralNodeObjectDataAnswersNothing) {
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    ZcDbDatabase* bare = other->database();
    zcdbHostApplicationServices()->setWorkingDatabase(bare);
    EXPECT_TRUE(od()->objectDataRoot(bare).isNull());
    EXPECT_TRUE(od()->propertySetIdByName(L"Pipes", bare).isNull());
    ZcArray<ZcDbObjectId> sets;
    od()->getAllPropertySetArray(sets, bare);
    EXPECT_EQ(sets.length(), 0);
    // Neither call is given a drawing; the working one is bare here, and both have to cope with
    // the absent tree.
    od()->createDataConnection();
    sd()->createDataConnection();
}

// The reactors live in memory and are not part of the saved file, so createDataConnection() must
// attach them after opening. Erasing both objects directly is the proof: without reactors their
// values would stay.
TEST_F(SemanticTree, AfterSaveAndOpenTheReactorsAreAttachedAgain) {
    const ZcDbObjectId pipe = object(), mark = object();
    ASSERT_TRUE(od()->objectAppendPropertySet(pipe, pipesId));
    ASSERT_TRUE(sd()->objectAppendProperty(mark, 1, db()));
    // Handles are saved with the drawing, while object ids hold only for the session, so the
    // objects are found again by handle.
    const ZcDbHandle pipeHandle = pipe.handle(), markHandle = mark.handle();
    const std::string path = ::testing::TempDir() + "semantic_reopen.dwg";
    // Widens the path one char at a time, which is right for ASCII characters.
    const CString file(std::wstring(path.begin(), path.end()).c_str());
    ASSERT_EQ(db()->saveAs(file.GetString()), Zcad::eOk);
    zcDocManager->closeAll();
    ASSERT_EQ(zcDocManager->openDocument(file.GetString(), doc), Zcad::eOk);
    // Set before the connections are made, because createDataConnection() takes no drawing.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    od()->createDataConnection();
    sd()->createDataConnection();
    ZcDbObjectId pipeAgain, markAgain;
    ASSERT_EQ(db()->getZcDbObjectId(pipeAgain, false, pipeHandle), Zcad::eOk);
    ASSERT_EQ(db()->getZcDbObjectId(markAgain, false, markHandle), Zcad::eOk);
    const ZcDbObjectId setAgain = od()->propertySetIdByName(L"Pipes", db());
    ASSERT_FALSE(setAgain.isNull());
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(setAgain, ZcDb::kForRead);
        EXPECT_EQ(set->referenceEntityCount(), 1) << "the set still lists its object";
    }
    COleVariant value;
    ASSERT_TRUE(od()->getValue(pipeAgain, setAgain, L"Depth", value));
    ASSERT_TRUE(sd()->getValue(markAgain, L"Depth", value, db()));
    for (const ZcDbObjectId& id : {pipeAgain, markAgain}) {
        ZcDbObjectPointer<ZcDbObject> o(id, ZcDb::kForWrite);
        ASSERT_EQ(o->erase(), Zcad::eOk);
    }
    EXPECT_FALSE(od()->getValue(pipeAgain, setAgain, L"Depth", value));
    EXPECT_FALSE(sd()->getValue(markAgain, L"Depth", value, db()));
}

TEST_F(SemanticTree, UnlinkingTakesOnlyTheFirstMatchingHandle) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(od()->objectAppendPropertySet(pipe, pipesId));
    {
        // A second entry of the same handle, as an older drawing may hold.
        ZcDbObjectPointer<ZcDbObject> o(pipe, ZcDb::kForWrite);
        resbuf* list = o->xData(TqSt::g_strAppObjectData.GetString());
        // Room for the 16 hexadecimal digits of a 64-bit handle and the closing zero.
        ZCHAR handle[17] = {};
        pipesId.handle().getIntoAsciiBuffer(handle);
        resbuf* last = list;
        while (last->rbnext) last = last->rbnext;
        // Joined to the existing chain without another 1001 item, so it belongs to the same
        // application. The release below then frees the whole chain, this item included.
        last->rbnext = zcutBuildList(1005, handle, 0);
        o->setXData(list);
        zcutRelRb(list);
    }
    ASSERT_EQ(handles(pipe), 2);
    ASSERT_TRUE(od()->objectRemovePropertySet(pipe, pipesId));
    // One call removes one handle but the whole storage record, so the object still counts as
    // linked while its value is gone.
    EXPECT_EQ(handles(pipe), 1);
    EXPECT_TRUE(od()->objectIsPropertySetExist(pipe, pipesId));
    COleVariant value;
    EXPECT_FALSE(od()->getValue(pipe, pipesId, L"Depth", value)) << "the record went";
}

// The storage's fields after its base part: version, count, then each record
// by ascending number (number, record version, object count, then each
// object's soft pointer, the value's type code and its payload).
TEST_F(SemanticTree, TheStorageFilesItsRecordsInTheirLayout) {
    // The numbers are read from the registry, so the first one is Depth by position and not by an
    // assumed number.
    ZcArray<int> numbers;
    sd()->getAllPropertyNumberArray(numbers, db());
    ASSERT_EQ(numbers.length(), 3);
    const ZcDbObjectId held = object();
    ASSERT_TRUE(sd()->objectAppendProperty(held, numbers[0], db()));  // Depth, an integer
    ZcDbObjectId storageId;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        storageId = set->storageId();
    }
    ZcDbObjectPointer<TqDbSemanticStorage> storage(storageId, ZcDb::kForRead);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk);
    // Records the base part alone, to learn how many items to skip in the full output. The layout
    // of the base can then change without breaking this test.
    ZcDbRecordingFiler base;
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&base), Zcad::eOk);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(storage->dwgOutFields(&filer), Zcad::eOk);
    using Tag = ZcDbDwgFiler::Tag;
    // Fourteen items in all: two for the head, six for Depth with one object, three each for Flag
    // and Note. Properties without objects are filed too, with a count of zero.
    const std::vector<Tag> expected = {
        Tag::kInt32,         Tag::kInt32,                // version, 3
        Tag::kInt32,         Tag::kInt32, Tag::kInt32,   // Depth, one object
        Tag::kSoftPointerId, Tag::kInt8,  Tag::kInt32,   // the object, code 3, 3
        Tag::kInt32,         Tag::kInt32, Tag::kInt32,   // Flag, empty
        Tag::kInt32,         Tag::kInt32, Tag::kInt32};  // Note, empty
    const auto& items = filer.items();
    const std::size_t skip = base.items().size();
    // Checked before the loop, which indexes as far as the expected list goes.
    ASSERT_EQ(items.size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items[skip + i].tag, expected[i]) << i;
    // Counted from the end of the base part: version 0, count 1, number 2, record version 3,
    // object count 4, pointer 5, type code 6.
    EXPECT_EQ(items[skip + 6].width, 1u);  // the type code
}

}  // namespace

namespace {

// The callbacks are plain functions without a context argument, so the test hands them the object
// through this variable and sets it before they are used.
ZcDbObjectId g_exprDataObject;
int exprDataObjectInfo(ZcDbObjectId& id) {
    id = g_exprDataObject;
    return 1;
}
// Returns 0 for "no value", so a name can be answered only from semantic data, object data or an
// expression.
int exprNoFeatureValue(const CString&, COleVariant&, const TqStValue*) {
    return 0;
}

// Stores 7 and 4 under the same property name in the two kinds of data, so the sum shows whether
// each prefix reached its own source.
TEST_F(SemanticTree, ExpressionsReadSemanticAndObjectDataOfTheObject) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(7)), false, db()));
    ASSERT_TRUE(od()->objectAppendPropertySet(pipe, pipesId));
    ASSERT_TRUE(od()->setValue(pipe, pipesId, L"Depth", COleVariant(long(4)), false));
    g_exprDataObject = pipe;

    TqStFeatureData data;
    data.setFeatureGetValueFunc(&exprNoFeatureValue);
    data.setFeatureGetDataObjectInfoFunc(&exprDataObjectInfo);
    TqDbExpressionStorage storage;
    storage.initExpressionProperties(data, false);
    // The second call must not add anything twice; the list of sets still has one entry below.
    storage.initExpressionProperties(data, false);
    EXPECT_TRUE(storage.semanticDataPropertyIsExist(L"SD:Depth"));
    EXPECT_FALSE(storage.semanticDataPropertyIsExist(L"SD:depth")) << "exact comparison";
    EXPECT_FALSE(storage.semanticDataPropertyIsExist(L"SD:Flag")) << "numbers only";
    EXPECT_TRUE(storage.objectDataPropertyIsExist(L"OD:Pipes:Depth"));
    ZcDbObjectIdArray& sets = storage.arrayObjectDataPropertySetId();
    ASSERT_EQ(sets.length(), 1);
    EXPECT_EQ(sets[0], pipesId);

    TqRsExpression* e = storage.append(L"Sum");
    e->setExpression(L"{SD:Depth}*10+{OD:Pipes:Depth}");
    double v = 0;
    ASSERT_TRUE(e->getValue(v));
    // 7 * 10 + 4 = 74; the two sources exchanged would give 47.
    EXPECT_EQ(v, 74.0);

    // Feature data resolves the same names itself, and its copy of the
    // storage evaluates the expression.
    COleVariant shown;
    EXPECT_EQ(data.getValue(L"SD:Depth", shown, nullptr), 1);
    data.setExpressionStorage(new TqDbExpressionStorage(storage), true);
    // An expression is asked for with a leading underscore and without regard to case, so _SUM
    // finds Sum.
    EXPECT_EQ(data.getValue(L"_SUM", shown, nullptr), 1);
    EXPECT_EQ(shown.dblVal, 74.0);
}

}  // namespace

// Both ways of copying must give records of their own. If they shared them, the change of the
// source to 2 would show in the copies.
TEST_F(SemanticTree, ACopiedStorageHasRecordsOfItsOwn) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ASSERT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(6)), false, db()));
    ZcDbObjectId storageId;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        storageId = set->storageId();
    }
    ZcDbObjectPointer<TqDbSemanticStorage> storage(storageId, ZcDb::kForWrite);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk);
    TqDbSemanticStorage copy(*storage.object());
    TqDbSemanticStorage assigned;
    assigned = *storage.object();
    ASSERT_TRUE(storage->setValue(pipe, L"Depth", COleVariant(long(2))));
    for (const TqDbSemanticStorage* held : {&copy, &assigned}) {
        ZcArray<ZcDbObjectId> ids;
        held->getObjectIdArray(1, ids);
        ASSERT_EQ(ids.length(), 1);
        EXPECT_EQ(ids[0], pipe);
        // A loose copy has no registry to look names up in: its records are
        // read back into the drawing's storage to see the value it holds.
        ZcDbDwgFiler filer;
        ASSERT_EQ(held->dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        ASSERT_EQ(storage->dwgInFields(&filer), Zcad::eOk);
        COleVariant value;
        ASSERT_TRUE(storage->getValue(pipe, L"Depth", value));
        EXPECT_EQ(intOf(value), 6) << "the copy keeps its value when the source changes";
        // Sets the drawing's storage back to 2, so the second round can't pass on the 6 that the
        // first one read in.
        ASSERT_TRUE(storage->setValue(pipe, L"Depth", COleVariant(long(2))));
    }
}

TEST_F(SemanticTree, ALinkThatCannotBeChangedKeepsTheEntryAndSaysSo) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    {
        // The link is edited behind the manager's back.
        ZcDbObjectPointer<ZcDbObject> o(pipe, ZcDb::kForWrite);
        // An application name with no items after it removes that application's extended data from
        // the object, and the link with it.
        resbuf* list = zcutBuildList(1001, TqSt::g_strAppSemanticData.GetString(), 0);
        o->setXData(list);
        zcutRelRb(list);
    }
    // The link is taken off first in effect: when that is impossible, the storage entry is kept
    // and the call answers false, so the object is still counted.
    EXPECT_FALSE(sd()->objectRemoveProperty(pipe, 1, db()));
    COleVariant value;
    EXPECT_TRUE(sd()->getValue(pipe, L"Depth", value, db())) << "the entry stayed";
    EXPECT_EQ(references(), 1);
}

// An unknown version inside a record acts differently from one in the head: the head is refused
// with the old records intact, while here the old records are already gone when the read stops.
TEST_F(SemanticTree, ARecordThatDoesNotReadEndsTheReadWithItsStatus) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ZcDbObjectId storageId;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(registryId, ZcDb::kForRead);
        storageId = set->storageId();
    }
    ZcDbObjectPointer<TqDbSemanticStorage> storage(storageId, ZcDb::kForWrite);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk);
    // Record 2 reads; record 1's value list is of a newer version. The count
    // promises more records than follow.
    ZcDbDwgFiler broken;
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&broken), Zcad::eOk);
    // Version 1 and a count of three, then record 2 with version 1 and no objects, then record 1
    // with version 5, where the read ends.
    broken.writeUInt32(1);
    broken.writeInt32(3);
    broken.writeInt32(2);
    broken.writeUInt32(1);
    broken.writeInt32(0);
    broken.writeInt32(1);
    broken.writeUInt32(5);
    broken.rewind();
    EXPECT_EQ(static_cast<int>(storage->dwgInFields(&broken)), 301);
    ZcArray<ZcDbObjectId> ids;
    storage->getObjectIdArray(2, ids);
    EXPECT_EQ(ids.length(), 0);
    COleVariant value;
    EXPECT_FALSE(storage->getValue(pipe, L"Depth", value)) << "the broken record was not kept";

    // A value that does not read ends the read too.
    ZcDbDwgFiler badValue;
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&badValue), Zcad::eOk);
    badValue.writeUInt32(1);
    badValue.writeInt32(1);
    badValue.writeInt32(1);
    badValue.writeUInt32(1);
    badValue.writeInt32(1);
    badValue.writeSoftPointerId(ZcDbSoftPointerId(pipe));
    // The fields stop after the object's pointer, so the type code and the value are missing.
    badValue.rewind();
    EXPECT_NE(storage->dwgInFields(&badValue), Zcad::eOk);
}

// A drawing passed in wins over the working one. The two differ here, so a write that went to the
// working drawing would not show up as 4.
TEST_F(SemanticTree, SetValueWritesToTheDrawingItIsGiven) {
    const ZcDbObjectId pipe = object();
    ASSERT_TRUE(sd()->objectAppendProperty(pipe, 1, db()));
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(other->database());
    EXPECT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(4)), true, db()));
    EXPECT_FALSE(sd()->setValue(pipe, L"Depth", COleVariant(long(5)), false, other->database()))
        << "the other drawing has no semantic data";
    // Made current again for the last setValue(), which names no drawing.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    COleVariant value;
    ASSERT_TRUE(sd()->getValue(pipe, L"Depth", value, db()));
    EXPECT_EQ(intOf(value), 4);
    EXPECT_TRUE(sd()->setValue(pipe, L"Depth", COleVariant(long(7)), false))
        << "null: the working one";
    ASSERT_TRUE(sd()->getValue(pipe, L"Depth", value, db()));
    EXPECT_EQ(intOf(value), 7);
}
