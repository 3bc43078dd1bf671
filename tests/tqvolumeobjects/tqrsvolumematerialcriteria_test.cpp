/*
 * Checks a criterion, a named list of items that each hold a value, a type and an upper switch.
 * Adding makes a value unique within its type by a numbered suffix, and lookups, renames and
 * removals then find items by value and type or by index. A criterion works alone, but one added
 * through a material also follows a limit set by the material's type. The filing tests read
 * records written by the class itself and records put together by hand, some of them cut short.
 */
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"

#include <cstdint>
#include <string>

#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "vltesting.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using Criteria = TqRsVolumeMaterialCriteria;
using Data = TqRsVolumeMaterialCriteria::Data;

struct VolumeCriteria : tqvltest::LoadedVolumes {};

Data item(const wchar_t* value, int type, int upper = 0) {
    return Data{CString(value), type, upper};
}

// A record's fields by hand, in their filed order: version, name, count,
// then one item (value, type, upper switch).
void writeCriteria(ZcDbDwgFiler& filer, std::uint32_t version, const wchar_t* name,
                   std::uint32_t count, const wchar_t* value, int type, int upper) {
    filer.writeUInt32(version);
    filer.writeString(name);
    // The count is not tied to the single item below, so a test can announce more items than
    // follow.
    filer.writeUInt32(count);
    filer.writeString(value);
    filer.writeInt32(type);
    filer.writeInt32(upper);
    // Back to the start, so that the caller can read at once.
    filer.rewind();
}

TEST_F(VolumeCriteria, AddDataMakesTheValueFreeWithinItsType) {
    Criteria criterion;
    const struct {
        const wchar_t* value;
        int type;
        int index;
        const wchar_t* stored;
    } rows[] = {
        {L"EG", TqVl::kDataSurface, 0, L"EG"},
        {L"EG", TqVl::kDataSurface, 1, L"EG (1)"},
        {L"EG", TqVl::kDataSurface, 2, L"EG (2)"},
        // Another type does not collide.
        {L"EG", TqVl::kDataSection, 3, L"EG"},
        // Letter case counts.
        {L"eg", TqVl::kDataSurface, 4, L"eg"},
        {L"EG (1)", TqVl::kDataSurface, 5, L"EG (1) (1)"},
    };
    // The rows share one criterion and build on each other, so each index equals the row's place.
    // The last row finds "EG (1)" taken by the second and puts its suffix after the whole text:
    // "EG (1) (1)".
    for (const auto& row : rows) {
        EXPECT_EQ(criterion.addData(item(row.value, row.type, 1)), row.index) << row.value;
        const Data stored = criterion.dataAt(row.index);
        EXPECT_EQ(stored.value, CString(row.stored)) << row.value;
        EXPECT_EQ(stored.type, row.type) << row.value;
        EXPECT_EQ(stored.upper, 1) << row.value;
    }
    EXPECT_EQ(criterion.dataCount(), 6);
}

TEST_F(VolumeCriteria, TheLastSuffixTakenRefusesTheItem) {
    Criteria criterion;
    ASSERT_EQ(criterion.addData(item(L"v", 0)), 0);
    // Takes every suffix from 1 to 9998. Each value is still free when added, so it is stored
    // unchanged at index k.
    for (int k = 1; k <= 9998; ++k) {
        CString value;
        value.Format(L"v (%d)", k);
        ASSERT_EQ(criterion.addData(Data{value, 0, 0}), k);
    }
    // The plain value and all suffixes up to 9998 are taken: the item is refused with -1 and the
    // count stays at 1 + 9998 = 9999.
    EXPECT_EQ(criterion.addData(item(L"v", 0)), -1);
    EXPECT_EQ(criterion.dataCount(), 9999);
    // In another type the value is free.
    EXPECT_EQ(criterion.addData(item(L"v", 1)), 9999);
    // With one suffix free again, it is the one taken.
    ASSERT_TRUE(criterion.removeData(L"v (9998)", 0));
    EXPECT_EQ(criterion.addData(item(L"v", 0)), 9999);
    EXPECT_EQ(criterion.dataAt(9999).value, CString(L"v (9998)"));
}

TEST_F(VolumeCriteria, AMaterialThatPairsItsBoundariesTakesTwoItems) {
    for (TqVl::CriteriaType type :
         {TqVl::kCriteriaCut, TqVl::kCriteriaSlope, TqVl::kCriteriaAdditionalSlope,
          TqVl::kCriteriaCutAndSlope, TqVl::kCriteriaShapes}) {
        TqRsVolumeMaterial material;
        material.setType(type);
        // The limit depends on the owner's type, so the criterion has to come from the material;
        // the one without an owner above took far more than two items.
        TqRsVolumeMaterialCriteria* criterion = material.addCriteria(L"Границы");
        ASSERT_EQ(criterion->volumeMaterial(), &material);
        EXPECT_EQ(criterion->addData(item(L"EG", 0, 0)), 0) << type;
        EXPECT_EQ(criterion->addData(item(L"FG", 0, 1)), 1) << type;
        // Value and type both differ from the first two items, so a refusal can only come from the
        // limit and not from a collision.
        const int third = criterion->addData(item(L"DG", 1, 1));
        if (type == TqVl::kCriteriaCutAndSlope) {
            EXPECT_EQ(third, -1);
            EXPECT_EQ(criterion->dataCount(), 2);
        } else {
            EXPECT_EQ(third, 2) << type;
            EXPECT_EQ(criterion->dataCount(), 3) << type;
        }
    }
}

TEST_F(VolumeCriteria, LookupsMatchTheValueExactlyAndTheTypeOrAnyType) {
    Criteria criterion;
    criterion.addData(item(L"EG", TqVl::kDataSurface, 1));
    criterion.addData(item(L"Разрез", TqVl::kDataSection, 0));
    criterion.addData(item(L"Any", TqVl::kDataAny, 1));
    const struct {
        const wchar_t* value;
        int type;
        bool found;
        // The type of the item found, which differs from the type asked for when either of the two
        // is kDataAny.
        int storedType;
    } rows[] = {
        {L"EG", TqVl::kDataSurface, true, TqVl::kDataSurface},
        {L"EG", TqVl::kDataAny, true, TqVl::kDataSurface},
        {L"EG", TqVl::kDataSection, false, 0},
        {L"eg", TqVl::kDataAny, false, 0},
        {L"Разрез", TqVl::kDataSection, true, TqVl::kDataSection},
        {L"Разрез", TqVl::kDataShapeCode, false, 0},
        // An item stored with any type answers every typed request.
        {L"Any", TqVl::kDataShapeCode, true, TqVl::kDataAny},
        {L"Нет", TqVl::kDataAny, false, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(criterion.dataContains(row.value, row.type), row.found)
            << row.value << " " << row.type;
        // Must agree with dataContains for the same pair; the returned type shows which item
        // matched.
        const Data found = criterion.dataAt(row.value, row.type);
        if (row.found) {
            EXPECT_EQ(found.value, CString(row.value));
            EXPECT_EQ(found.type, row.storedType);
        } else {
            // Nothing matched: the empty item.
            EXPECT_TRUE(found.value.IsEmpty());
            EXPECT_EQ(found.type, 0);
            EXPECT_EQ(found.upper, 0);
        }
    }
}

TEST_F(VolumeCriteria, ItemsAreReplacedRenamedAndRemoved) {
    Criteria criterion;
    criterion.addData(item(L"A", 0));
    criterion.addData(item(L"B", 1));
    criterion.addData(item(L"A", 2));
    // Two items hold "A", of types 0 and 2. The type picks the one at index 2 and leaves the one
    // at index 0 alone.
    EXPECT_TRUE(criterion.renameDataValue(L"A", L"C", TqVl::kDataShapeCode));
    EXPECT_EQ(criterion.dataAt(2).value, CString(L"C"));
    EXPECT_EQ(criterion.dataAt(0).value, CString(L"A"));
    // The "A" that remains has type 0, so a request for a section finds nothing and reports false.
    EXPECT_FALSE(criterion.renameDataValue(L"A", L"D", TqVl::kDataSection));
    criterion.renameDataValue(1, L"B2");
    EXPECT_EQ(criterion.dataAt(1).value, CString(L"B2"));
    // Replaces the whole item: value, type and upper switch.
    criterion.setDataAt(0, item(L"Z", 1, 1));
    EXPECT_EQ(criterion.dataAt(0).value, CString(L"Z"));
    EXPECT_EQ(criterion.dataAt(0).type, 1);
    EXPECT_EQ(criterion.dataAt(0).upper, 1);
    // Indexes outside the list change nothing.
    criterion.setDataAt(3, item(L"Q", 0));
    criterion.renameDataValue(-1, L"Q");
    EXPECT_TRUE(criterion.dataAt(7).value.IsEmpty());
    // An index past the end also returns true, so the result does not tell whether an item went;
    // the count stays at 3.
    EXPECT_TRUE(criterion.removeData(5));
    EXPECT_EQ(criterion.dataCount(), 3);
    // Z was stored with type 1, so the surface request misses it and any type finds it. Index 0 is
    // then B2, and after its removal only C is left.
    EXPECT_FALSE(criterion.removeData(L"Z", TqVl::kDataSurface));
    EXPECT_TRUE(criterion.removeData(L"Z", TqVl::kDataAny));
    EXPECT_TRUE(criterion.removeData(0));
    ASSERT_EQ(criterion.dataCount(), 1);
    EXPECT_EQ(criterion.dataAt(0).value, CString(L"C"));
}

TEST_F(VolumeCriteria, TheRecordReadsBackAndACutRecordIsReported) {
    TqRsVolumeMaterial material;
    Criteria criterion;
    criterion.setName(L"Слой");
    criterion.addData(item(L"EG", 0, 1));
    criterion.addData(item(L"Ось", 1, 0));
    // A negative switch value is filed with its sign and not reduced to 0 or 1.
    criterion.addData(item(L"Pave", 2, -3));
    ZcDbDwgFiler filer;
    ASSERT_EQ(criterion.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Criteria read;
    // The owner and one old item are set before reading: the owner must survive, the item must be
    // gone, leaving three items and not four.
    read.setOwnerVolumeMaterial(&material, false);
    read.addData(item(L"старое", 0));
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.name(), CString(L"Слой"));
    ASSERT_EQ(read.dataCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.dataAt(i).value, criterion.dataAt(i).value) << i;
        EXPECT_EQ(read.dataAt(i).type, criterion.dataAt(i).type) << i;
        EXPECT_EQ(read.dataAt(i).upper, criterion.dataAt(i).upper) << i;
    }
    // The owner material is not filed.
    EXPECT_EQ(read.volumeMaterial(), &material);

    // The fields in their order: version, name, count, then the items.
    ZcDbDwgFiler byHand;
    writeCriteria(byHand, 7, L"Вручную", 1, L"X", 2, 1);
    Criteria manual;
    // Every version reads the same fields.
    ASSERT_EQ(manual.dwgInFields(&byHand), Zcad::eOk);
    EXPECT_EQ(manual.name(), CString(L"Вручную"));
    ASSERT_EQ(manual.dataCount(), 1);
    EXPECT_EQ(manual.dataAt(0).type, 2);

    // A count larger than the items there: the items read are kept and the
    // failure is said.
    ZcDbDwgFiler cut;
    // A million items are announced and one follows. Reading has to stop at the end of the data
    // instead of trusting the count.
    writeCriteria(cut, 1, L"Обрыв", 1000000, L"Y", 0, 0);
    Criteria damaged;
    EXPECT_NE(damaged.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(damaged.dataCount(), 1);
    ZcDbDwgFiler empty;
    Criteria none;
    // With nothing filed, already the first field fails.
    EXPECT_NE(none.dwgInFields(&empty), Zcad::eOk);
}

}  // namespace
