/*
 * Checks a set of station tables through lookup, sorting, merging, clearing, copying and filing.
 * Most tests build tables with sdsRecord, append them to a set and never delete them afterwards.
 * Filing is checked by turning a set into bytes and reading those bytes into another set, while
 * damaged and older records are written field by field into a filer.
 */
#include "tqprofileobjects/tqdbprofilestationdataset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiletesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

struct ProfileStationDataSet : proftest::ProfileTest {};

// A table of the name with the columns (caption, type, format) and one row.
TqRsProfileStationData* sdsRecord(const wchar_t* name,
                                  std::initializer_list<const wchar_t*> columns, int type = 2) {
    auto* record = new TqRsProfileStationData();
    record->setName(name);
    // Captions in one call must differ, because columnAppend refuses a repeated one and the
    // expectation here would then fail. The format is derived from the caption, so column q
    // carries "f-q", which the merge test looks for.
    for (const wchar_t* caption : columns)
        EXPECT_TRUE(
            record->columnAppend(caption, type, std::wstring(L"f-").append(caption).c_str()));
    TqRsProfileStationDataValue* row = record->newValue();
    row->setStation(12.5);
    return record;
}

std::vector<std::wstring> sdsNames(const TqDbProfileStationDataSet& set) {
    // Names are collected in index order, so comparing the result checks the order of the tables
    // as well as which ones are there.
    std::vector<std::wstring> names;
    for (int i = 0; i < set.count(); ++i) names.emplace_back(set.at(i)->name().GetString());
    return names;
}

TEST_F(ProfileStationDataSet, TablesAreFoundByTheirExactName) {
    TqDbProfileStationDataSet set;
    set.append(sdsRecord(L"Скважины", {}));
    EXPECT_EQ(set.at(CString(L"Скважины")), set.at(0));
    // Neither a change of case nor a trailing space may match; a failed lookup gives a null
    // pointer.
    EXPECT_EQ(set.at(CString(L"скважины")), nullptr);
    EXPECT_EQ(set.at(CString(L"Скважины ")), nullptr);
    EXPECT_TRUE(set.isExist(L"Скважины"));
    EXPECT_FALSE(set.isExist(L"СКВАЖИНЫ"));
}

TEST_F(ProfileStationDataSet, SortComparesNamesOrdinally) {
    TqDbProfileStationDataSet set;
    for (const wchar_t* name : {L"B", L"a", L"A"}) set.append(sdsRecord(name, {}));
    set.sort();
    // The order follows character codes: A is 65, B is 66 and a is 97. A sort that ignored case
    // would put a before B.
    EXPECT_EQ(sdsNames(set), (std::vector<std::wstring>{L"A", L"B", L"a"}));
}

TEST_F(ProfileStationDataSet, AMergeAddsMissingColumnsAndCopiesMissingTables) {
    TqDbProfileStationDataSet mine;
    mine.append(sdsRecord(L"X", {L"p"}));
    TqDbProfileStationDataSet other;
    // Type 5 differs from the 2 used in the first set, so the checks can tell which side a
    // column's type came from.
    other.append(sdsRecord(L"X", {L"p", L"q"}, 5));
    other.append(sdsRecord(L"Y", {L"r"}));
    mine.append(&other);
    ASSERT_EQ(mine.count(), 2);
    TqRsProfileStationData* x = mine.at(CString(L"X"));
    ASSERT_EQ(x->columnCount(), 2);
    EXPECT_EQ(x->valueType(0), 2);  // p keeps its own type
    EXPECT_EQ(std::wstring(x->valueCaption(1).GetString()), L"q");
    EXPECT_EQ(x->valueType(1), 5);
    EXPECT_EQ(std::wstring(x->valueFormat(1).GetString()), L"f-q");
    ASSERT_EQ(x->count(), 1);  // values are not merged
    // The existing row must grow with the table: one cell for p plus one for the added q.
    EXPECT_EQ(x->at(0)->cellCount(), 2);
    TqRsProfileStationData* y = mine.at(CString(L"Y"));
    ASSERT_NE(y, nullptr);
    // The missing table arrives as a separate object with its rows, and those rows must name the
    // copy as their parent, not the table they were copied from.
    EXPECT_NE(y, other.at(1));
    ASSERT_EQ(y->count(), 1);
    EXPECT_EQ(y->at(0)->station(), 12.5);
    EXPECT_EQ(y->at(0)->parentData(), y);
}

TEST_F(ProfileStationDataSet, ClearDataKeepsTablesAndColumns) {
    TqDbProfileStationDataSet set;
    set.append(sdsRecord(L"X", {L"p", L"q"}));
    set.append(sdsRecord(L"Y", {L"r"}));
    set.clearData();
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.at(0)->count(), 0);
    EXPECT_EQ(set.at(0)->columnCount(), 2);
    EXPECT_EQ(set.at(1)->columnCount(), 1);
}

TEST_F(ProfileStationDataSet, ARoundTripAndACopyKeepTablesRowsAndCells) {
    TqDbProfileStationDataSet set;
    TqRsProfileStationData* record = sdsRecord(L"Геология", {L"ИГЭ"}, 1);
    record->setIsValueRange(true);
    record->setUseEndElevation(true);
    record->at(0)->setValue(0, CString(L"2а"));
    record->at(0)->setVisibility(false);
    set.append(record);
    // This table has no columns but still one row, so the round trip also covers a row without
    // cells.
    set.append(sdsRecord(L"Пусто", {}));
    const auto bytes = proftest::filedBytes(set);
    TqDbProfileStationDataSet read;
    // Reading must replace what the set already held; this name may not appear among the tables
    // afterwards.
    read.append(sdsRecord(L"Старое", {}));
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    EXPECT_EQ(sdsNames(read), (std::vector<std::wstring>{L"Геология", L"Пусто"}));
    const TqRsProfileStationData* back = read.at(0);
    EXPECT_TRUE(back->isValueRange());
    EXPECT_TRUE(back->useEndElevation());
    ASSERT_EQ(back->count(), 1);
    EXPECT_EQ(std::wstring(back->at(0)->valueString(0).GetString()), L"2а");
    EXPECT_FALSE(back->at(0)->visibility());
    EXPECT_EQ(back->at(0)->parentData(), back);
    // Comparing whole records also covers fields that have no check of their own above.
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    TqDbProfileStationDataSet copy(set);
    EXPECT_SAME_RECORD(proftest::filedBytes(copy), bytes);
    EXPECT_NE(copy.at(0), set.at(0));
}

TEST_F(ProfileStationDataSet, DamagedCountsFailAndTheReadStopsAtAFailingTable) {
    TqDbProfileStationDataSet base;
    for (std::int32_t count : {-1, 40}) {
        ZcDbDwgFiler filer;
        // The qualified call writes just the base class part, so the rest can follow by hand with
        // a bad count: one negative, one promising 40 tables where the record ends.
        ASSERT_EQ(base.TqDbStationDataSet::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(1);
        filer.writeInt32(count);
        TqDbProfileStationDataSet read;
        EXPECT_NE(proftest::readBack(read, filer.bytes()), Zcad::eOk) << count;
        EXPECT_EQ(read.count(), 0);
    }
    TqDbProfileStationDataSet two;
    two.append(sdsRecord(L"A", {L"p"}));
    two.append(sdsRecord(L"B", {L"p"}));
    auto bytes = proftest::filedBytes(two);
    // The lost four bytes belong to table B. Table A has been read completely by then and stays in
    // the set, although the read as a whole reports an error.
    bytes.resize(bytes.size() - 4);
    TqDbProfileStationDataSet read;
    EXPECT_NE(proftest::readBack(read, bytes), Zcad::eOk);
    EXPECT_EQ(sdsNames(read), (std::vector<std::wstring>{L"A"}));
}

TEST_F(ProfileStationDataSet, ATableOfTheFirstLayoutGetsOneColumn) {
    ZcDbDwgFiler filer;
    filer.writeUInt32(1);
    filer.writeString(L"Старая");
    filer.writeString(L"описание");
    filer.writeUInt8(5);
    filer.writeString(L"%.2f");
    filer.writeBool(true);
    filer.writeInt32(7);
    filer.writeDouble(1.5);
    filer.writeString(L"т");
    filer.writeInt32(0);
    TqRsProfileStationData record;
    ASSERT_EQ(proftest::readBack(record, filer.bytes()), Zcad::eOk);
    EXPECT_TRUE(record.isValueRange());
    ASSERT_EQ(record.columnCount(), 1);
    // No caption was written above, so the reader supplies this one itself, while the type 5 and
    // the range flag come from the record.
    EXPECT_EQ(std::wstring(record.valueCaption(0).GetString()), L"Значение");
    EXPECT_EQ(record.valueType(0), 5);
    EXPECT_EQ(record.columnIndex(L"Значение"), 0);
    EXPECT_EQ(record.columnIndex(L"значение"), -1);
}

TEST_F(ProfileStationDataSet, ColumnsNeedAFreshCaption) {
    TqRsProfileStationData record;
    // The row exists before any column, so the cell counts below show that rows follow later
    // column changes.
    record.newValue();
    EXPECT_FALSE(record.columnAppend(CString(), 2, L"x"));
    EXPECT_TRUE(record.columnAppend(L"p", 2, L"x"));
    // The caption alone decides: a different type and format do not make a repeated p acceptable.
    EXPECT_FALSE(record.columnAppend(L"p", 5, L"y"));
    EXPECT_EQ(record.columnCount(), 1);
    EXPECT_EQ(record.at(0)->cellCount(), 1);
    // An index past the end is ignored; index 3 with one column removes nothing.
    record.columnRemoveAt(3);
    EXPECT_EQ(record.columnCount(), 1);
    record.columnRemoveAt(0);
    EXPECT_EQ(record.columnCount(), 0);
    EXPECT_EQ(record.at(0)->cellCount(), 0);
}

}  // namespace
