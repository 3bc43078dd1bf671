// Object-data storages: one record per object of a property set's values,
// following the set's properties, checked against their ranges and filed;
// and semantic property groups.
#include "tqstyles/tqdbdatastorage.h"

#include <vector>

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqgedwgio.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using tqstylestest::Drawing;

// A set in the drawing with its storage: Depth (integer 1-10, default 3)
// and Flag (Boolean).
struct ObjectDataStorage : Drawing {
    // Both are kept as ids, not open pointers, so each test opens the set and the storage itself
    // and has them closed again where the smart pointer's scope ends.
    ZcDbObjectId setId, storageId;
    void SetUp() override {
        // The set joins the drawing first and is then reopened for write, so createStorage below
        // runs on a set that already has an id; that id is what the storage reports as its owner.
        setId = add(new TqDbDataPropertySet());
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForWrite);
        set->setName(L"Колодцы");
        auto* depth = new TqRsDataPropertyInteger(L"Depth");
        // The range and the default fix the numbers used below: 3 is what a new record answers, 7,
        // 8, 9 and 5 lie within 1 to 10, and 11 is just past the maximum.
        depth->setUseRange(true);
        depth->setRangeMinimum(1);
        depth->setRangeMaximum(10);
        depth->setDefaultValue(3);
        set->append(depth);
        set->append(new TqRsDataPropertyBoolean(L"Flag"));
        // A fatal failure here ends SetUp and the test body is not run, so no test starts with a
        // storage id that was never set.
        ASSERT_TRUE(set->createStorage());
        storageId = set->storageId();
    }
    // Each call makes a new empty xrecord, so a call inside an argument, as in
    // removeObject(object()), names an object that has no record in the storage.
    ZcDbObjectId object() { return add(new ZcDbXrecord()); }
};

// Reads the integer from either a 4-byte or a 2-byte variant. Any other type gives -999, a number
// no test expects, so a value of the wrong type fails the comparison.
long intOf(const COleVariant& v) {
    return v.vt == VT_I4 ? v.lVal : v.vt == VT_I2 ? v.iVal : -999;
}

// Follows one record from its creation to its removal. The refused calls stand between setting 7
// and reading it back, so a refusal that changed the record after all would show.
TEST_F(ObjectDataStorage, RecordsHoldTheDefaultsAndKeepTheirValues) {
    ASSERT_FALSE(storageId.isNull());
    const ZcDbObjectId pipe = object();
    ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
    ASSERT_EQ(storage.openStatus(), Zcad::eOk);
    EXPECT_EQ(storage->ownerId(), setId);
    ASSERT_TRUE(storage->appendObject(pipe));
    EXPECT_TRUE(storage->isObjectExist(pipe));
    COleVariant value;
    // The property was appended as Depth; the lower-case name must find the same value.
    ASSERT_TRUE(storage->getValue(pipe, L"depth", value)) << "names in any case";
    EXPECT_EQ(intOf(value), 3);
    EXPECT_TRUE(storage->setValue(pipe, L"Depth", COleVariant(long(7))));
    // 11 exceeds the maximum of 10, so the call answers false and the 7 set on the line before has
    // to stay.
    EXPECT_FALSE(storage->setValue(pipe, L"Depth", COleVariant(long(11)))) << "out of range";
    EXPECT_FALSE(storage->setValue(pipe, L"Width", COleVariant(long(5))));
    // The record already exists. Were it built anew, Depth would fall back to the default 3 and
    // the read below would not give 7.
    EXPECT_FALSE(storage->appendObject(pipe)) << "a second record is refused";
    ASSERT_TRUE(storage->getValue(pipe, L"Depth", value));
    EXPECT_EQ(intOf(value), 7);
    EXPECT_FALSE(storage->getValue(pipe, L"Width", value));
    EXPECT_FALSE(storage->removeObject(object()));
    {
        // The storage is still open for write here. appendObject has to record the reference in
        // the set, and opening the set for write succeeds only if the storage closed it
        // afterwards.
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForWrite);
        EXPECT_EQ(set.openStatus(), Zcad::eOk) << "the set was closed again";
        // One object was accepted; the refused second append and the failed removal must not
        // change the count.
        EXPECT_EQ(set->referenceEntityCount(), 1);
    }
    EXPECT_TRUE(storage->removeObject(pipe));
    EXPECT_FALSE(storage->isObjectExist(pipe));
}

TEST_F(ObjectDataStorage, UndoDropsEachCommandsRecordsAndReferences) {
    const ZcDbObjectId a = object(), b = object(), c = object();
    // Reads both sides of the link, the records in the storage and the references listed by the
    // set. Both objects are closed when the lambda returns, so none of them is open during an
    // undo.
    auto state = [&](bool& hasA, bool& hasB, bool& hasC, int& listed) {
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForRead);
        hasA = storage->isObjectExist(a);
        hasB = storage->isObjectExist(b);
        hasC = storage->isObjectExist(c);
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForRead);
        listed = set->referenceEntityCount();
    };
    // Drops the undo records left by the fixture, so the two groups that follow are the whole
    // history this test steps back through.
    database.clearUndoHistory();
    database.startUndoGroup(L"ONE");
    {
        // The inner scope closes the storage before the undo group ends, so the changes belong to
        // this group.
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
        ASSERT_TRUE(storage->appendObject(a));
        ASSERT_TRUE(storage->setValue(a, L"Depth", COleVariant(long(7))));
    }
    database.endUndoGroup();
    database.startUndoGroup(L"TWO");
    {
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
        // Of the four ids, a already has a record from the first group and the second b repeats
        // the first, so b and c are added and the result is 2.
        EXPECT_EQ(storage->appendObjects(ZcDbObjectIdArray{b, c, a, b}), 2);
    }
    database.endUndoGroup();
    bool hasA = false, hasB = false, hasC = false;
    int listed = 0;
    state(hasA, hasB, hasC, listed);
    EXPECT_TRUE(hasA && hasB && hasC);
    EXPECT_EQ(listed, 3);

    // Takes back the second group alone: the records of b and c go together with their references,
    // and the count falls from 3 to 1.
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    state(hasA, hasB, hasC, listed);
    EXPECT_TRUE(hasA);
    EXPECT_FALSE(hasB || hasC);
    EXPECT_EQ(listed, 1);
    {
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForRead);
        COleVariant value;
        // The 7 was set in the first group, so undoing the second must not bring back the default
        // 3.
        ASSERT_TRUE(storage->getValue(a, L"Depth", value));
        EXPECT_EQ(intOf(value), 7);
    }
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    state(hasA, hasB, hasC, listed);
    EXPECT_FALSE(hasA || hasB || hasC);
    EXPECT_EQ(listed, 0);
}

TEST_F(ObjectDataStorage, RecordsFollowTheSetsProperties) {
    const ZcDbObjectId a = object(), b = object();
    {
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
        storage->appendObject(a);
        storage->appendObject(b);
        // Only a gets a value of its own; b keeps its defaults, so the change of properties is
        // tried on both sorts of record.
        storage->setValue(a, L"Depth", COleVariant(long(9)));
    }
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForWrite);
        auto* note = new TqRsDataPropertyString(L"Note");
        note->setDefaultValue(L"нет");
        set->append(note);
        // Flag is looked up by name and compared with the first entry, which gives index 0 or 1.
        // This relies on the new Note standing behind the first two properties.
        set->removeAt(set->atName(L"Flag") == set->at(0) ? 0 : 1);
        // Hands the changed property list on to the storage, which is opened only after the set's
        // scope has ended.
        ASSERT_TRUE(set->updateStorage());
    }
    ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForRead);
    // Both records existed before Note was added, so each must have received its default, and each
    // must have lost Flag.
    for (const ZcDbObjectId& id : {a, b}) {
        COleVariant value;
        ASSERT_TRUE(storage->getValue(id, L"Note", value));
        EXPECT_EQ(CString(value.bstrVal), CString(L"нет"));
        EXPECT_FALSE(storage->getValue(id, L"Flag", value)) << "its values went with it";
    }
    COleVariant depth;
    ASSERT_TRUE(storage->getValue(a, L"Depth", depth));
    EXPECT_EQ(intOf(depth), 9) << "other values stay";
}

TEST_F(ObjectDataStorage, FilingKeepsTheKindsAndDropsVanishedObjects) {
    const ZcDbObjectId kept = object();
    ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
    storage->appendObject(kept);
    COleVariant one;
    // The Boolean is given as a 16-bit integer 1, so that the type as well as the number can be
    // compared after filing.
    one.vt = VT_I2;
    one.iVal = 1;
    ASSERT_TRUE(storage->setValue(kept, L"Flag", one));
    ZcDbDwgFiler filer;
    ASSERT_EQ(storage->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // This storage stands outside the drawing and starts without records, so what it holds
    // afterwards came from the filer.
    TqDbDataStorage read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(read.isObjectExist(kept));
    // Read back into the set's storage, the Boolean is the 16-bit 1.
    ZcDbDwgFiler again;
    ASSERT_EQ(read.dwgOutFields(&again), Zcad::eOk);
    again.rewind();
    // Flag is overwritten with 0 first. Getting 1 afterwards shows that reading replaced the
    // record instead of leaving it.
    storage->setValue(kept, L"Flag", COleVariant(long(0)));
    ASSERT_EQ(storage->dwgInFields(&again), Zcad::eOk);
    COleVariant flag;
    ASSERT_TRUE(storage->getValue(kept, L"Flag", flag));
    EXPECT_EQ(flag.vt, VT_I2);
    EXPECT_EQ(intOf(flag), 1);

    // A record whose object was erased before saving reads back with a null id.
    ZcDbDwgFiler gone;
    // The qualified call writes only the base class's part. The rest is written by hand: version
    // 1, one record, a null object id, the record's own version 1 and no values.
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&gone), Zcad::eOk);
    gone.writeUInt32(1);
    gone.writeInt32(1);
    gone.writeSoftPointerId(ZcDbSoftPointerId());
    gone.writeUInt32(1);
    gone.writeInt32(0);
    gone.rewind();
    TqDbDataStorage none;
    ASSERT_EQ(none.dwgInFields(&gone), Zcad::eOk);
    EXPECT_FALSE(none.isObjectExist(ZcDbObjectId()));

    ZcDbDwgFiler newer;
    ASSERT_EQ(storage->TqDbStorage::dwgOutFields(&newer), Zcad::eOk);
    // Version 2 in place of the storage's version 1 must stop the reading with 301, before the
    // records read earlier are touched.
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    EXPECT_TRUE(read.isObjectExist(kept)) << "a newer version leaves the records";
}

// Records are filed in the order of their objects' ids, and each record's
// values in the order of their GUID texts, whatever order they came in.
TEST_F(ObjectDataStorage, RecordsFileInTheOrderOfTheirIdsAndGuidTexts) {
    const ZcDbObjectId a = object(), b = object(), c = object(), d = object();
    // The filed order expected below is a, b, c, d, so the ids have to ascend as the objects are
    // created. If they did not, the test would stop here rather than blame the storage.
    ASSERT_LT(a, b);
    ASSERT_LT(b, c);
    ASSERT_LT(c, d);
    ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
    // c goes in before a, so one record is added at the end and the next has to go in front of it;
    // the duplicate check is tried in both places.
    ASSERT_TRUE(storage->appendObject(c));
    EXPECT_FALSE(storage->appendObject(c)) << "the last record again";
    ASSERT_TRUE(storage->appendObject(a));
    EXPECT_FALSE(storage->appendObject(a)) << "a record before the last again";
    // d and b are new, c is already there and the second d is a repeat, which leaves 2 added.
    EXPECT_EQ(storage->appendObjects(ZcDbObjectIdArray{d, b, c, d}), 2);
    ASSERT_TRUE(storage->setValue(b, L"Depth", COleVariant(long(8))));

    CString guids[2];
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForRead);
        ASSERT_EQ(set->count(), 2);
        // Index 0 is Depth, the first property the fixture appended; the value check in the loop
        // relies on that.
        for (int i = 0; i < 2; ++i) guids[i] = set->at(i)->propertyGUIDString();
    }
    ZcDbDwgFiler filer;
    ASSERT_EQ(storage->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbDataStorage base;  // reads the part before the records
    // Moves the filer past the base part, so the following reads start at the storage's own
    // version and record count.
    ASSERT_EQ(base.TqDbStorage::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    std::int32_t records = 0;
    filer.readUInt32(&version);
    filer.readInt32(&records);
    ASSERT_EQ(records, 4);
    const ZcDbObjectId order[] = {a, b, c, d};
    for (const ZcDbObjectId& expected : order) {
        ZcDbSoftPointerId id;
        ASSERT_EQ(filer.readSoftPointerId(&id), Zcad::eOk);
        EXPECT_EQ(ZcDbObjectId(id), expected);
        std::int32_t values = 0;
        // Each record has its own version after the object id, read into the same variable because
        // its value is not checked.
        filer.readUInt32(&version);
        filer.readInt32(&values);
        ASSERT_EQ(values, 2);
        std::vector<CString> filed;
        for (int k = 0; k < values; ++k) {
            std::wstring guid;
            ASSERT_EQ(filer.readString(guid), Zcad::eOk);
            COleVariant value;
            ASSERT_EQ(TqGeDwgIO::inFields(&filer, value), Zcad::eOk);
            filed.emplace_back(guid.c_str());
            // For Depth, b must give the 8 set above and the other three records the default 3.
            if (filed.back() == guids[0]) EXPECT_EQ(intOf(value), expected == b ? 8 : 3);
        }
        EXPECT_TRUE(filed[0] < filed[1]);
        // Which of the two GUID texts sorts first is not known beforehand, so either pairing is
        // accepted as long as both properties appear.
        EXPECT_TRUE((filed[0] == guids[0] && filed[1] == guids[1]) ||
                    (filed[0] == guids[1] && filed[1] == guids[0]));
    }
    EXPECT_EQ(filer.filerStatus(), Zcad::eOk);
}

TEST_F(ObjectDataStorage, ACopiedSetGetsItsOwnEmptyStorage) {
    const ZcDbObjectId pipe = object();
    {
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
        storage->appendObject(pipe);
        storage->setValue(pipe, L"Depth", COleVariant(long(5)));
    }
    ZcDbObjectId copyId;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> source(setId, ZcDb::kForRead);
        // The copy constructor takes the storage id over as well, so for the moment two sets name
        // one storage.
        copyId = add(new TqDbDataPropertySet(*source.object()));
    }
    ZcDbObjectId copyStorage;
    {
        ZcDbObjectPointer<TqDbDataPropertySet> copy(copyId, ZcDb::kForWrite);
        EXPECT_EQ(copy->storageId(), storageId) << "a plain copy shares the storage";
        // This step parts the copy from its source: it gets a new storage of its own, while its
        // two properties stay.
        ASSERT_TRUE(copy->cleanupAfterDeepClone());
        copyStorage = copy->storageId();
        EXPECT_EQ(copy->count(), 2);
    }
    ASSERT_FALSE(copyStorage.isNull());
    EXPECT_NE(copyStorage, storageId);
    // The new storage belongs to the copy and holds no record for pipe; the record with 5 stays in
    // the source's storage.
    ZcDbObjectPointer<TqDbDataStorage> mine(copyStorage, ZcDb::kForRead);
    ASSERT_EQ(mine.openStatus(), Zcad::eOk);
    EXPECT_FALSE(mine->isObjectExist(pipe));
    EXPECT_EQ(mine->ownerId(), copyId);
    ZcDbObjectPointer<TqDbDataStorage> theirs(storageId, ZcDb::kForRead);
    ASSERT_EQ(theirs.openStatus(), Zcad::eOk) << "the source's storage is left alone";
    COleVariant value;
    ASSERT_TRUE(theirs->getValue(pipe, L"Depth", value));
    EXPECT_EQ(intOf(value), 5);
}

TEST_F(ObjectDataStorage, ErasingTheSetErasesItsStorage) {
    {
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForWrite);
        // A set takes its storage along only once something owns it.
        set->setOwnerId(db()->namedObjectsDictionaryId());
        ASSERT_EQ(set->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(storageId.isErased());
    {
        // The third argument lets an erased object be opened, without which the set could not be
        // reached to be restored.
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForWrite, true);
        // Passing false takes the erasure back, and the storage has to return together with its
        // set.
        ASSERT_EQ(set->erase(false), Zcad::eOk);
    }
    EXPECT_FALSE(storageId.isErased());
}

// Semantic property groups: numbers listed once, moves within the ends and
// filing of their versions.

std::vector<int> groupNumbers(const TqDbSemanticPropertyGroup& group) {
    // Collects the numbers by index, so a comparison with the result checks their order as well as
    // their presence.
    std::vector<int> numbers;
    for (int i = 0; i < group.count(); ++i) numbers.push_back(group.at(i));
    return numbers;
}

TEST_F(Drawing, SemanticGroupsListEachNumberOnceAndMoveWithinTheirEnds) {
    TqDbSemanticPropertyGroup group;
    EXPECT_TRUE(group.append(7));
    EXPECT_TRUE(group.append(3));
    EXPECT_FALSE(group.append(7));
    TqRsDataPropertyInteger property(L"Code");
    property.setNumber(12);
    // The property lives on the stack; what the group lists is its number 12, and a second append
    // is refused by that number.
    EXPECT_TRUE(group.append(&property));
    EXPECT_FALSE(group.append(&property));
    EXPECT_EQ(groupNumbers(group), (std::vector<int>{7, 3, 12}));
    EXPECT_FALSE(group.movePropertyUp(0));
    EXPECT_FALSE(group.movePropertyDown(2));
    // Starting from 7, 3, 12, moving index 2 up gives 7, 12, 3, and moving index 0 down then gives
    // 12, 7, 3.
    EXPECT_TRUE(group.movePropertyUp(2));
    EXPECT_TRUE(group.movePropertyDown(0));
    EXPECT_EQ(groupNumbers(group), (std::vector<int>{12, 7, 3}));
    EXPECT_TRUE(group.isExist(3));
    group.removeAt(1);
    EXPECT_FALSE(group.isExist(7));
    group.removeAll();
    EXPECT_EQ(group.count(), 0);
}

TEST_F(Drawing, SemanticGroupsRemovingOutsideTheirEndsChangesNothing) {
    TqDbSemanticPropertyGroup group;
    for (int n : {5, 8}) group.append(n);
    // One index below the start, one equal to the count and one far beyond it; each must leave 5
    // and 8 in place.
    for (int index : {-1, 2, 100}) {
        group.removeAt(index);
        EXPECT_EQ(groupNumbers(group), (std::vector<int>{5, 8})) << index;
    }
    group.removeAt(0);
    EXPECT_EQ(groupNumbers(group), (std::vector<int>{8}));
}

TEST_F(Drawing, SemanticGroupsFileTheirNumbersAndRefuseNewerVersions) {
    TqDbSemanticPropertyGroup group;
    group.setName(L"Колодец");
    // The numbers are deliberately unsorted, so the read-back shows that filing keeps the list's
    // own order.
    for (int n : {4, 1, 9}) group.append(n);
    ZcDbDwgFiler filer;
    ASSERT_EQ(group.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSemanticPropertyGroup read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(groupNumbers(read), (std::vector<int>{4, 1, 9}));
    EXPECT_EQ(read.name(), CString(L"Колодец"));

    ZcDbDwgFiler newer;
    // Only the base part is written, followed by version 2, so the group must refuse at its own
    // version number and keep the three numbers read before.
    ASSERT_EQ(group.TqDbStyleObject::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    EXPECT_EQ(read.count(), 3) << "a refused version keeps the list";

    ZcRxClass* cls = TqDbSemanticPropertyGroup::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSEMANTICPROPERTYSET");
    EXPECT_STREQ(cls->parentName(), L"TqDbStyleObject");
    EXPECT_NE(std::wstring(cls->appName()).find(L"Группа свойств"), std::wstring::npos);
}

}  // namespace
