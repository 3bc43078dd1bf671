// Property sets: numbering, free names, look-ups, moves, filing and the
// names the properties take from the set that holds them.
#include "tqstyles/tqdbdatapropertyset.h"

#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using tqstylestest::Drawing;

// Given a set, createProperty both makes the property and appends it, so the returned pointer is
// for looking only and must not be deleted by the test.
TqRsDataProperty* appendNamed(TqDbDataPropertySet& set, const wchar_t* name) {
    return TqDbDataPropertySet::createProperty(TqSt::kDataPropertyDouble, name, &set);
}

TEST_F(Drawing, PropertySetNumbersNeverRepeatAndNamesStayUnique) {
    TqDbDataPropertySet set;
    for (const wchar_t* name : {L"Length", L"Width", L"Depth"})
        ASSERT_NE(appendNamed(set, name), nullptr);
    EXPECT_EQ(set.numberByName(L"Length"), 1);
    // Names are looked up without regard to case.
    EXPECT_EQ(set.numberByName(L"width"), 2);
    EXPECT_EQ(set.numberByName(L"Depth"), 3);
    // Index 1 is Width, number 2. The next property gets 4, not the freed 2, so a number once
    // given never comes to mean another property.
    set.removeAt(1);
    auto* height = new TqRsDataPropertyInteger(L"Height");
    ASSERT_TRUE(set.append(height));
    EXPECT_EQ(height->number(), 4);
    EXPECT_EQ(set.atNumber(4), height);
    EXPECT_EQ(height->ownerDbObject(), &set);

    // Differs from Length only in case and so counts as a duplicate. The refusal leaves its number
    // at -1 and the set at three properties.
    TqRsDataPropertyString upper(L"LENGTH");
    EXPECT_FALSE(set.append(&upper)) << "the caller keeps a refused property";
    EXPECT_EQ(upper.number(), -1);
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.nextName(L"LENGTH"), CString(L"LENGTH (1)"));
    // Unlike append, createProperty does not refuse a taken name but appends under the next free
    // one, here Length (1). That is why nextName moves on to (2).
    ASSERT_NE(appendNamed(set, L"Length"), nullptr);
    EXPECT_TRUE(set.isExistByName(L"Length (1)"));
    EXPECT_EQ(set.nextName(L"Length"), CString(L"Length (2)"));
    EXPECT_EQ(set.nextName(L"Free"), CString(L"Free"));
    // Numbers start at 1, so 0 can stand for a name that was not found.
    EXPECT_EQ(set.numberByName(L"Unknown"), 0);
    CString guid = L"kept";
    EXPECT_FALSE(set.getGuidByName(L"Unknown", guid));
    EXPECT_EQ(guid, CString(L"kept"));
}

TEST_F(Drawing, PropertySetMakesKindsAndMovesWithinItsEnds) {
    TqDbDataPropertySet set;
    // An empty name still yields a property of the asked kind, but it stays outside the set. The
    // test owns it and has to delete it below.
    TqRsDataProperty* unnamed =
        TqDbDataPropertySet::createProperty(TqSt::kDataPropertyDouble, CString(), &set);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_NE(unnamed->asDouble(), nullptr);
    EXPECT_TRUE(unnamed->name().IsEmpty());
    EXPECT_EQ(set.count(), 0) << "an unnamed property is not appended";
    delete unnamed;
    // No property kind has the value 7, so nothing is made and the set is not touched.
    EXPECT_EQ(
        TqDbDataPropertySet::createProperty(static_cast<TqSt::DataPropertyType>(7), L"X", &set),
        nullptr);
    // Without a set the caller owns the property, and its name in expressions is the bare name, as
    // there is no set to qualify it.
    std::unique_ptr<TqRsDataProperty> loose(
        TqDbDataPropertySet::createProperty(TqSt::kDataPropertyHyperlink, L"Sheet", nullptr));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->name(), CString(L"Sheet"));
    EXPECT_EQ(loose->nameForExpression(), CString(L"Sheet"));

    for (const wchar_t* name : {L"A", L"B", L"C"}) appendNamed(set, name);
    // The first property cannot go up nor the last down; both calls answer false and keep the
    // order.
    EXPECT_FALSE(set.movePropertyUp(0));
    EXPECT_FALSE(set.movePropertyDown(2));
    EXPECT_EQ(set.at(0)->name(), CString(L"A"));
    // A B C becomes B A C when index 0 moves down, then B C A when index 2 moves up.
    EXPECT_TRUE(set.movePropertyDown(0));
    EXPECT_TRUE(set.movePropertyUp(2));
    EXPECT_EQ(set.at(0)->name(), CString(L"B"));
    EXPECT_EQ(set.at(1)->name(), CString(L"C"));
    EXPECT_EQ(set.at(2)->name(), CString(L"A"));

    CString guid;
    ASSERT_TRUE(set.getGuidByName(L"c", guid));
    EXPECT_TRUE(set.isExistByGuid(guid.MakeLower()));
    EXPECT_TRUE(set.isExistByGuid(guid.MakeUpper()));
    EXPECT_FALSE(set.isExistByGuid(L"{00000000-0000-0000-0000-000000000000}"));
}

TEST_F(Drawing, PropertyNamesAreCheckedAndQualifiedByTheirSet) {
    TqDbDataPropertySet pipes;
    pipes.setName(L"Pipes");
    TqRsDataProperty* diameter = appendNamed(pipes, L"Diameter");
    appendNamed(pipes, L"Length");
    // An ordinary set puts OD: and its own name before the property's name.
    EXPECT_EQ(diameter->nameForExpression(), CString(L"OD:Pipes:Diameter"));
    // A refused rename, whether to a taken or an empty name, leaves the old name in place.
    EXPECT_FALSE(diameter->setName(L"LENGTH")) << "another property has it";
    EXPECT_FALSE(diameter->setName(CString()));
    EXPECT_EQ(diameter->name(), CString(L"Diameter"));
    // The uniqueness check has to skip the property being renamed, or a mere change of case would
    // clash with itself.
    EXPECT_TRUE(diameter->setName(L"DIAMETER")) << "its own name in another case";
    EXPECT_EQ(diameter->name(), CString(L"DIAMETER"));

    // The flag makes the set the semantic registry, whose properties are written with SD: and no
    // set name.
    TqDbDataPropertySet registry(true);
    EXPECT_TRUE(registry.isSemanticRegistry());
    TqRsDataProperty* code = appendNamed(registry, L"Code");
    EXPECT_EQ(code->nameForExpression(), CString(L"SD:Code"));
    EXPECT_EQ(code->referenceCount(), 0);
}

TEST_F(Drawing, PropertySetFilingKeepsNumbersAndTheNextNumber) {
    TqDbDataPropertySet set;
    set.setName(L"Трубы");
    for (const wchar_t* name : {L"Length", L"Width", L"Depth"}) appendNamed(set, name);
    // Removing Depth leaves a gap at number 3, and the flag property takes 4. Numbers taken from
    // positions after reading would make it 3, so the gap shows whether the stored ones are kept.
    set.removeAt(2);
    auto* flag = new TqRsDataPropertyBoolean(L"Проектный");
    set.append(flag);
    const CString flagGuid = flag->propertyGUIDString();
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbDataPropertySet read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.name(), CString(L"Трубы"));
    EXPECT_EQ(read.numberByName(L"Width"), 2);
    EXPECT_EQ(read.numberByName(L"Проектный"), 4);
    EXPECT_NE(read.atName(L"Проектный")->asBoolean(), nullptr);
    EXPECT_TRUE(read.isExistByGuid(flagGuid));
    // The owner is set anew on reading: it is the set being read, not the one that was written.
    EXPECT_EQ(read.at(0)->ownerDbObject(), &read);
    EXPECT_FALSE(read.isSemanticRegistry());
    // Three properties are present, so counting them would give 4, which is already taken; the set
    // has to resume from 5.
    TqRsDataProperty* next = appendNamed(read, L"Height");
    EXPECT_EQ(next->number(), 5) << "the sequence continues after reading";
}

TEST_F(Drawing, PropertySetReadingRefusesNewerVersionsAndUnknownKinds) {
    TqDbDataPropertySet set;
    appendNamed(set, L"First");
    {
        ZcDbDwgFiler filer;
        // The qualified call writes only the base class's part. The set's own part can then be
        // written by hand, starting with its version, to make data the set would not write itself.
        ASSERT_EQ(set.TqDbStyleObject::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(2);
        filer.rewind();
        TqDbDataPropertySet read;
        // A property already in the set shows that the version is checked before the old content
        // is dropped.
        appendNamed(read, L"Kept");
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), 301);
        EXPECT_EQ(read.count(), 1) << "a refused version changes nothing";
    }
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.TqDbStyleObject::dwgOutFields(&filer), Zcad::eOk);
    // By hand: version 1, a count of 2, then for each property a kind byte followed by its fields.
    // The first is valid; the second has the unknown kind 7, and reading fails there.
    filer.writeUInt32(1);
    filer.writeInt32(2);
    filer.writeUInt8(TqSt::kDataPropertyDouble);
    set.at(0)->dwgOutFields(&filer);
    filer.writeUInt8(7);
    filer.rewind();
    TqDbDataPropertySet read;
    EXPECT_NE(read.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(read.count(), 1) << "the properties read so far stay";
    EXPECT_EQ(read.at(0)->name(), CString(L"First"));
}

TEST_F(Drawing, PropertySetRemovingOutsideItsEndsChangesNothing) {
    TqDbDataPropertySet set;
    for (const wchar_t* name : {L"Length", L"Width"}) appendNamed(set, name);
    // The indices are one before the start, one just past the end (equal to the count) and one far
    // beyond.
    for (int index : {-1, 2, 100}) {
        set.removeAt(index);
        ASSERT_EQ(set.count(), 2) << index;
        EXPECT_EQ(set.at(0)->name(), CString(L"Length"));
        EXPECT_EQ(set.at(1)->name(), CString(L"Width"));
    }
    set.removeAt(1);
    EXPECT_EQ(set.count(), 1);
}

TEST_F(Drawing, PropertySetReadingEndsAtAPropertyThatDoesNotRead) {
    TqDbDataPropertySet set;
    appendNamed(set, L"First");
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.TqDbStyleObject::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(1);
    // The count promises three properties, but the second breaks off at its version and the third
    // is not written at all. Reading must stop at the first failure and not go on to the count.
    filer.writeInt32(3);
    filer.writeUInt8(TqSt::kDataPropertyDouble);
    set.at(0)->dwgOutFields(&filer);
    // The second property's own part is of a newer version.
    filer.writeUInt8(TqSt::kDataPropertyDouble);
    filer.writeUInt32(9);
    filer.rewind();
    TqDbDataPropertySet read;
    // The property's own error reaches the caller through the set, the same 301 as for a set of a
    // newer version.
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), 301);
    ASSERT_EQ(read.count(), 1) << "the properties read so far stay";
    EXPECT_EQ(read.at(0)->name(), CString(L"First"));
}

TEST_F(Drawing, PropertySetStorageNeedsADatabase) {
    TqDbDataPropertySet loose;
    // A set outside a database has nowhere to put a storage object, so both calls answer false and
    // the storage id stays null.
    EXPECT_FALSE(loose.createStorage());
    EXPECT_FALSE(loose.updateStorage()) << "no storage to follow the properties";
    EXPECT_TRUE(loose.storageId().isNull());
    const ZcDbObjectId id = add(new TqDbDataPropertySet());
    // The pointer opens the object for reading and closes it when it goes out of scope.
    ZcDbObjectPointer<TqDbDataPropertySet> set(id, ZcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Zcad::eOk);
    // The casts to the class itself and to its base both succeed only if the registered hierarchy
    // matches the C++ one.
    EXPECT_EQ(TqDbDataPropertySet::cast(set.object()), set.object());
    EXPECT_EQ(TqDbStyleObject::cast(set.object()), set.object());
    ZcRxClass* cls = TqDbDataPropertySet::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"TQDBDATAPROPERTYSET");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_NE(std::wstring(cls->appName()).find(L"Набор свойств"), std::wstring::npos);
}

}  // namespace
