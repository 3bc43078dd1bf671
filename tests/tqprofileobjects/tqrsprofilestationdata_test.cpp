/*
 * Exercises a table of station data whose columns each carry a caption, a type, a format and three
 * kinds of default, and whose rows hold one cell per column. The tests change the table and then
 * look at its rows, because adding, removing or replacing columns has to refit the cells of rows
 * that already exist. Filing is checked by a round trip of the table's own bytes and by records
 * written field by field to imitate older, newer and damaged data. The table owns its rows and
 * binds them to itself, so the Row pointers used here are borrowed.
 */
#include "tqprofileobjects/tqrsprofilestationdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using Table = TqRsProfileStationData;
using Row = TqRsProfileStationDataValue;

struct ProfileStationData : proftest::ProfileTest {};
// For the tests that look up a type's format in the drawing returned by db().
struct ProfileStationDataInDrawing : proftest::LoadedDrawingTest {};

// A std::wstring compares by content with a wide literal, and gtest can print it when a check
// fails.
std::wstring sdText(const CString& s) {
    return s.GetString();
}

// A table with an integer, a text and an elevation column.
void sdThreeColumns(Table& table) {
    // A failed ASSERT leaves only this helper, so the calling test would run on with fewer
    // columns. The arguments are the caption, the type and the format.
    ASSERT_TRUE(table.columnAppend(L"Номер", 0, L"n"));
    ASSERT_TRUE(table.columnAppend(L"Описание", 1, L"t"));
    ASSERT_TRUE(table.columnAppend(L"Отметка", 5, L"e"));
}

// The table's fields written as a table of `version` writes them, columns
// included, with no rows.
std::vector<std::uint8_t> sdTableRecord(std::uint32_t version) {
    // The order of the writes is the record layout, so a write moved or left out makes the reader
    // take later values for the wrong fields.
    ZcDbDwgFiler f;
    f.writeUInt32(version);
    f.writeString(L"Старая");
    f.writeString(L"описание");
    f.writeBool(true);
    // Version 3 brings the elevation switch and its default. Both differ from a new table's true
    // and 0.0, which lets a test tell a value that was read from one left alone.
    if (version >= 3) {
        f.writeBool(false);
        f.writeDouble(12.5);
    }
    // Version 4 adds the start and the end elevation, each as a switch followed by its default.
    if (version >= 4) {
        f.writeBool(true);
        f.writeDouble(1.5);
        f.writeBool(true);
        f.writeDouble(2.5);
    }
    // The single column: caption, type in one byte, format, then the integer, real and text
    // defaults.
    f.writeInt32(1);
    f.writeString(L"Глубина");
    f.writeUInt8(3);
    f.writeString(L"fmt");
    f.writeInt32(4);
    f.writeDouble(0.75);
    f.writeString(L"нет");
    f.writeInt32(0);
    return f.bytes();
}

TEST_F(ProfileStationData, ANewTableHasItsDefaults) {
    Table t;
    EXPECT_TRUE(t.name().IsEmpty());
    EXPECT_FALSE(t.isValueRange());
    EXPECT_TRUE(t.useElevation());
    EXPECT_FALSE(t.useStartElevation());
    EXPECT_FALSE(t.useEndElevation());
    EXPECT_EQ(t.elevationDefault(), 0.0);
    EXPECT_EQ(t.columnCount(), 0);
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.at(0), nullptr);
}

TEST_F(ProfileStationData, NewRowsTakeEachColumnsDefaults) {
    Table t;
    sdThreeColumns(t);
    EXPECT_TRUE(t.setDefaultValue(0, 5));
    EXPECT_TRUE(t.setDefaultValue(1, CString(L"скважина")));
    EXPECT_TRUE(t.setDefaultValue(2, 101.25));
    // Each kind of default is kept whatever the column's type.
    EXPECT_TRUE(t.setDefaultValue(2, 9));
    // newValue appends the row and returns a pointer to it, so the caller must not delete it.
    Row* row = t.newValue();
    ASSERT_EQ(t.count(), 1);
    EXPECT_EQ(t.at(0), row);
    EXPECT_EQ(row->parentData(), &t);
    ASSERT_EQ(row->cellCount(), 3);
    EXPECT_EQ(row->valueInteger(0), 5);
    EXPECT_EQ(sdText(row->valueString(1)), L"скважина");
    EXPECT_EQ(row->valueDouble(2), 101.25);
    // Column 2 answers 101.25 as a real and 9 as an integer: a cell holds its kinds side by side,
    // and setting one leaves the others.
    EXPECT_EQ(row->valueInteger(2), 9);
    EXPECT_EQ(t.defaultValueInteger(0), 5);
    double d = 0.0;
    EXPECT_TRUE(t.getDefaultValue(2, d));
    EXPECT_EQ(d, 101.25);
    // Three columns have indexes 0 to 2, so both 3 and -1 are refused instead of growing the
    // table.
    EXPECT_FALSE(t.setDefaultValue(3, 1));
    EXPECT_FALSE(t.getDefaultValue(-1, d));
}

TEST_F(ProfileStationData, CaptionsAreKeysComparedExactly) {
    Table t;
    sdThreeColumns(t);
    EXPECT_EQ(t.columnIndex(L"Отметка"), 2);
    EXPECT_EQ(t.columnIndex(L"отметка"), -1);
    EXPECT_EQ(t.valueType(CString(L"Описание")), 1);
    EXPECT_EQ(t.valueType(CString(L"Нет такой")), -1);
    // A caption is refused when it is empty, when some column already has it (even the very column
    // being renamed), or when the index names no column. "номер" is accepted for column 0 because
    // it differs from "Номер" in case. The cases run in order on one table, so each accepted
    // caption is in force for the next.
    const struct {
        int column;
        const wchar_t* caption;
        bool accepted;
    } cases[] = {{0, L"Номер", false}, {0, L"", false},       {0, L"Описание", false},
                 {5, L"Новая", false}, {-1, L"Новая", false}, {0, L"номер", true},
                 {1, L"Текст", true}};
    for (const auto& c : cases) {
        // Read for indexes 5 and -1 as well; whatever it gives there must be the same after the
        // refused call.
        const CString before = t.valueCaption(c.column);
        EXPECT_EQ(t.setValueCaption(c.column, c.caption), c.accepted) << c.column;
        EXPECT_EQ(sdText(t.valueCaption(c.column)), c.accepted ? c.caption : sdText(before));
    }
}

TEST_F(ProfileStationData, ColumnsComeAndGoWithEveryRowsCells) {
    Table t;
    t.columnRemoveAt(0);
    EXPECT_EQ(t.columnCount(), 0);
    t.newValue();
    t.newValue()->setValue(0, 3);  // no cell yet: nothing written
    // The two rows exist before the columns do, so each append has to hand them a new cell. The 3
    // written above went nowhere, and cell 0 reads 0.
    sdThreeColumns(t);
    ASSERT_EQ(t.at(1)->cellCount(), 3);
    EXPECT_EQ(t.at(1)->valueInteger(0), 0);
    t.at(1)->setValue(2, 44.0);
    // The indexes just outside the valid 0 to 2. Neither a column nor a cell may go, or rows and
    // columns would fall out of step.
    for (int bad : {-1, 3}) {
        t.columnRemoveAt(bad);
        EXPECT_EQ(t.columnCount(), 3) << bad;
        EXPECT_EQ(t.at(0)->cellCount(), 3) << bad;
    }
    // Columns and cells shift left together: "Отметка" goes from column 2 to column 1, and the
    // 44.0 stored under it goes from cell 2 to cell 1.
    t.columnRemoveAt(0);
    ASSERT_EQ(t.columnCount(), 2);
    EXPECT_EQ(sdText(t.valueCaption(0)), L"Описание");
    EXPECT_EQ(sdText(t.valueFormat(1)), L"e");
    ASSERT_EQ(t.at(1)->cellCount(), 2);
    EXPECT_EQ(t.at(1)->valueDouble(1), 44.0);
}

TEST_F(ProfileStationData, RowsAreInsertedOnlyInsideTheList) {
    Table t;
    sdThreeColumns(t);
    Row* first = t.newValue();
    // Held by a unique_ptr because a refused insert leaves ownership with the caller. If the table
    // kept the row too, it would be deleted twice.
    auto stray = std::make_unique<Row>();
    // With one row the valid positions are 0 and 1, where 1 means after the last row.
    for (int bad : {-1, 2}) {
        EXPECT_FALSE(t.insertAt(bad, stray.get())) << bad;
        EXPECT_EQ(t.count(), 1);
        EXPECT_EQ(stray->parentData(), nullptr);
    }
    // Allocated without a smart pointer because the accepted insert passes the row to the table.
    auto* row = new Row();
    row->setStation(7.0);
    ASSERT_TRUE(t.insertAt(0, row));
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.at(0), row);
    EXPECT_EQ(t.at(1), first);
    EXPECT_EQ(row->parentData(), &t);
    // A row from outside is given a cell per column.
    EXPECT_EQ(row->cellCount(), 3);
    ASSERT_TRUE(t.insertAt(2, new Row()));
    EXPECT_EQ(t.count(), 3);
    // Index 3 equals the count, which is a valid place to insert but names no row to remove.
    t.removeAt(3);
    EXPECT_EQ(t.count(), 3);
    t.removeAt(0);
    EXPECT_EQ(t.at(0), first);
    t.removeAll();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.columnCount(), 3);
}

TEST_F(ProfileStationData, ACopyOwnsCopiesOfTheRowsBoundToItself) {
    auto owner = proftest::profileOf({{0, 10}, {100, 12}});
    Table source(owner.get());
    sdThreeColumns(source);
    source.setName(L"Скважины");
    source.setUseEndElevation(true);
    source.newValue()->setValue(1, CString(L"С-1"));
    Table copy;
    // Gives the target a row of its own, so a count of 1 afterwards shows that assignment replaced
    // the rows and did not add to them.
    copy.newValue();
    copy = source;
    EXPECT_EQ(sdText(copy.name()), L"Скважины");
    EXPECT_TRUE(copy.useEndElevation());
    ASSERT_EQ(copy.count(), 1);
    // Different addresses and the new parent show that the rows were cloned. Shared rows would be
    // destroyed by both tables.
    EXPECT_NE(copy.at(0), source.at(0));
    EXPECT_EQ(copy.at(0)->parentData(), &copy);
    EXPECT_EQ(copy.at(0)->ownerDbObject(), copy.ownerDbObject());
    EXPECT_EQ(sdText(copy.at(0)->valueString(1)), L"С-1");
    // Self-assignment goes through a reference so that the compiler does not warn about it. An
    // assignment that cleared its rows before copying them would end with none.
    Table& same = copy;
    copy = same;
    EXPECT_EQ(copy.count(), 1);
    Table constructed(source);
    // The copy constructor takes the rows and settings but not the owner, although the source has
    // one.
    EXPECT_EQ(constructed.ownerDbObject(), nullptr);
    EXPECT_EQ(constructed.at(0)->parentData(), &constructed);
    // A new owner reaches every row.
    constructed.setOwnerDbObject(owner.get());
    EXPECT_EQ(constructed.at(0)->ownerDbObject(), owner.get());
}

TEST_F(ProfileStationData, SetAndGetDataHandOverEverythingButTheRows) {
    Table t;
    t.newValue();
    ZcArray<CString> captions, formats, texts;
    ZcArray<std::int32_t> types, integers;
    ZcArray<double> doubles;
    // The six arrays run in parallel: index 1 in each describes the second column, here "b" of
    // type 11 with the defaults 4, 1.5 and "y".
    captions.append(L"a");
    captions.append(L"b");
    types.append(0);
    types.append(11);
    formats.append(L"f");
    formats.append(L"g");
    integers.append(3);
    integers.append(4);
    doubles.append(0.5);
    doubles.append(1.5);
    texts.append(L"x");
    texts.append(L"y");
    t.setData(L"Имя", L"Описание", true, false, 1.0, true, 2.0, true, 3.0, 2, captions, types,
              formats, integers, doubles, texts);
    CString name, description;
    // The receiving variables start with values other than the expected ones, so an output that is
    // never written shows up. The range flag is handed over as an int, and true arrives as 1.
    int range = 0, count = 0;
    bool useElevation = true, useStart = false, useEnd = false;
    double elevation = 0, start = 0, end = 0;
    ZcArray<CString> c2, f2, t2;
    ZcArray<std::int32_t> ty2, i2;
    ZcArray<double> d2;
    t.getData(name, description, range, useElevation, elevation, useStart, start, useEnd, end,
              count, c2, ty2, f2, i2, d2, t2);
    EXPECT_EQ(sdText(name), L"Имя");
    EXPECT_EQ(sdText(description), L"Описание");
    EXPECT_EQ(range, 1);
    EXPECT_FALSE(useElevation);
    EXPECT_EQ(elevation, 1.0);
    EXPECT_TRUE(useStart && useEnd);
    EXPECT_EQ(start, 2.0);
    EXPECT_EQ(end, 3.0);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(ty2.length(), 2);
    EXPECT_EQ(ty2[1], 11);
    EXPECT_EQ(sdText(t2[1]), L"y");
    // The row already there is fitted to the new columns with their defaults.
    ASSERT_EQ(t.at(0)->cellCount(), 2);
    EXPECT_EQ(t.at(0)->valueInteger(1), 4);
    // A column count beyond the arrays keeps the columns index for index.
    texts.removeLast();
    t.setData(L"Имя", L"", false, true, 0, false, 0, false, 0, 2, captions, types, formats,
              integers, doubles, texts);
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.at(0)->cellCount(), 1);
}

TEST_F(ProfileStationDataInDrawing, EmptyFormatsAndNewTypesTakeTheDrawingsTemplate) {
    const TqStValue* station = tqstSettingsValue(11, db());
    const TqStValue* grade = tqstSettingsValue(10, db());
    ASSERT_NE(station, nullptr);
    ASSERT_NE(grade, nullptr);
    // If the two types had the same format, the checks below could not tell which template was
    // used.
    ASSERT_NE(station->formatString(), grade->formatString());
    Table t;
    ASSERT_TRUE(t.columnAppend(L"Пикет", 11, CString()));
    EXPECT_EQ(t.valueFormat(0), station->formatString());
    // The caption is taken, and a different type does not make it new. The next append therefore
    // lands at index 1.
    EXPECT_FALSE(t.columnAppend(L"Пикет", 10, CString()));
    ASSERT_TRUE(t.columnAppend(L"Свой", 10, L"мой"));
    EXPECT_EQ(sdText(t.valueFormat(1)), L"мой");
    Row* row = t.newValue();
    row->setValue(0, 150.0);
    // Fills all three kinds of default, so that the reset further down can be seen in each.
    t.setDefaultValue(0, 2.0);
    t.setDefaultValue(0, 2);
    t.setDefaultValue(0, CString(L"д"));
    // The same type changes nothing.
    t.setValueFormat(0, L"свой");
    // Type 11 is what the column already has. Treating this as a change would replace the format
    // "свой" and clear the default 2.0.
    t.setValueType(0, 11);
    EXPECT_EQ(sdText(t.valueFormat(0)), L"свой");
    EXPECT_EQ(t.defaultValueDouble(0), 2.0);
    // A new type: the template's format, the defaults reset, the cells kept.
    t.setValueType(0, 10);
    EXPECT_EQ(t.valueType(0), 10);
    EXPECT_EQ(t.valueFormat(0), grade->formatString());
    EXPECT_EQ(t.defaultValueDouble(0), 0.0);
    EXPECT_EQ(t.defaultValueInteger(0), 0);
    EXPECT_TRUE(t.defaultValueString(0).IsEmpty());
    EXPECT_EQ(row->valueDouble(0), 150.0);
}

TEST_F(ProfileStationDataInDrawing, ATypeWithoutAValueKindKeepsAnEmptyFormatAndShowsItsText) {
    Table t;
    ASSERT_TRUE(t.columnAppend(L"Странный", 13, CString()));
    EXPECT_TRUE(t.valueFormat(0).IsEmpty());
    ASSERT_TRUE(t.columnAppend(L"Текст", 1, CString()));
    t.setValueType(1, 40);
    EXPECT_TRUE(t.valueFormat(1).IsEmpty());
    Row* row = t.newValue();
    // The cell gets a text and a real, and the display has to choose the text although the real
    // was written last.
    row->setValue(0, CString(L"как есть"));
    row->setValue(0, 12.0);
    EXPECT_EQ(sdText(row->valueDisplay(0)), L"как есть");
}

TEST_F(ProfileStationData, ARoundTripRestoresSettingsColumnsAndRows) {
    Table t;
    // The settings get values that a new table does not have, so one skipped while writing or
    // reading cannot pass by matching its default.
    t.setName(L"Геология");
    t.setDescription(L"скважины");
    t.setIsValueRange(true);
    t.setUseElevation(false);
    t.setElevationDefault(101.0);
    t.setUseStartElevation(true);
    t.setStartElevationDefault(102.0);
    t.setUseEndElevation(true);
    t.setEndElevationDefault(103.0);
    sdThreeColumns(t);
    t.setDefaultValue(1, CString(L"—"));
    // The rows differ from each other so that a mixed order shows: row 1 starts at 10.0, ends at
    // PVI 1, holds 101.5 in cell 2 and is the only hidden one.
    for (int i = 0; i < 3; ++i) {
        Row* row = t.newValue();
        row->setStartStation(10.0 * i);
        row->setEndStationPVI(i);
        row->setValue(0, i);
        row->setValue(2, 100.5 + i);
        row->setVisibility(i != 1);
    }
    const auto bytes = proftest::filedBytes(t);
    Table read;
    // Reading must discard this row: the count ends at 3, not 4.
    read.newValue();
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    // Filing the result again and comparing the bytes also covers fields that are not checked by
    // name below.
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    EXPECT_EQ(sdText(read.description()), L"скважины");
    EXPECT_TRUE(read.isValueRange());
    EXPECT_FALSE(read.useElevation());
    EXPECT_EQ(read.elevationDefault(), 101.0);
    EXPECT_TRUE(read.useStartElevation());
    EXPECT_EQ(read.startElevationDefault(), 102.0);
    EXPECT_TRUE(read.useEndElevation());
    EXPECT_EQ(read.endElevationDefault(), 103.0);
    ASSERT_EQ(read.columnCount(), 3);
    EXPECT_EQ(sdText(read.defaultValueString(1)), L"—");
    ASSERT_EQ(read.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.at(i)->parentData(), &read);
        EXPECT_EQ(read.at(i)->endStationPVI(), i);
        EXPECT_EQ(read.at(i)->valueDouble(2), 100.5 + i);
        EXPECT_EQ(read.at(i)->visibility(), i != 1);
    }
}

TEST_F(ProfileStationData, OlderTablesKeepWhatTheyDoNotHold) {
    const struct {
        std::uint32_t version;
        bool useElevation;
        double elevation;
        bool useStart;
        double start;
    } cases[] = {
        {2, true, -7.0, false, -8.0}, {3, false, 12.5, false, -8.0}, {4, false, 12.5, true, 1.5}};
    for (const auto& c : cases) {
        Table read;
        // These values appear in none of the records, so finding them after the read proves the
        // fields were left alone and not reset to 0.0. Version 2 leaves both, version 3 replaces
        // the first with 12.5, and version 4 also replaces the second with 1.5.
        read.setElevationDefault(-7.0);
        read.setStartElevationDefault(-8.0);
        ASSERT_EQ(proftest::readBack(read, sdTableRecord(c.version)), Zcad::eOk) << c.version;
        EXPECT_EQ(sdText(read.name()), L"Старая");
        EXPECT_TRUE(read.isValueRange());
        EXPECT_EQ(read.useElevation(), c.useElevation) << c.version;
        EXPECT_EQ(read.elevationDefault(), c.elevation) << c.version;
        EXPECT_EQ(read.useStartElevation(), c.useStart) << c.version;
        EXPECT_EQ(read.startElevationDefault(), c.start) << c.version;
        ASSERT_EQ(read.columnCount(), 1);
        EXPECT_EQ(sdText(read.valueCaption(0)), L"Глубина");
        EXPECT_EQ(read.valueType(0), 3);
        EXPECT_EQ(read.defaultValueInteger(0), 4);
        EXPECT_EQ(read.defaultValueDouble(0), 0.75);
    }
}

TEST_F(ProfileStationData, ANewerTableIsRefusedUntouched) {
    Table read;
    sdThreeColumns(read);
    read.newValue();
    // Version 5 is one above the newest the table reads. It has to be refused before anything is
    // stored, which is why the old columns and row are still there.
    EXPECT_EQ(proftest::readBack(read, sdTableRecord(5)), Zcad::eMakeMeProxy);
    EXPECT_EQ(read.columnCount(), 3);
    EXPECT_EQ(read.count(), 1);
}

TEST_F(ProfileStationData, DamagedCountsFailAndKeepTheRowsReadBefore) {
    // A column count that is negative or beyond the data.
    for (std::int32_t columns : {-1, 100000}) {
        ZcDbDwgFiler f;
        // Version 2 has no elevation fields, so the column count follows the range flag directly.
        f.writeUInt32(2);
        f.writeString(L"n");
        f.writeString(L"d");
        f.writeBool(false);
        f.writeInt32(columns);
        Table read;
        EXPECT_NE(proftest::readBack(read, f.bytes()), Zcad::eOk) << columns;
        EXPECT_EQ(read.columnCount(), 0);
    }
    // Two good rows, then one whose cell count is damaged.
    for (std::int32_t cells : {-1, 100000}) {
        ZcDbDwgFiler f;
        f.writeUInt32(2);
        f.writeString(L"n");
        f.writeString(L"d");
        f.writeBool(false);
        f.writeInt32(0);
        // Announces three rows: the two good ones and the damaged one, written by hand so that its
        // cell count can be wrong.
        f.writeInt32(3);
        for (double station : {1.0, 2.0}) {
            Row good;
            good.setStation(station);
            good.dwgOutFields(&f);
        }
        // A row starts with a version of its own, independent of the table's; 5 is the layout
        // written below.
        f.writeUInt32(5);
        f.writeDouble(3.0);  // station
        f.writeInt32(-1);    // its reference
        f.writeDouble(0.0);  // elevation
        f.writeDouble(0.0);  // start
        f.writeInt32(-1);    // its reference
        f.writeDouble(0.0);  // end
        f.writeInt32(-1);    // its reference
        f.writeDouble(0.0);  // start elevation
        f.writeDouble(0.0);  // end elevation
        f.writeBool(true);
        f.writeInt32(cells);
        Table read;
        EXPECT_NE(proftest::readBack(read, f.bytes()), Zcad::eOk) << cells;
        // The read reports failure, yet the two complete rows stay and the half-read third is not
        // added.
        ASSERT_EQ(read.count(), 2) << cells;
        EXPECT_EQ(read.at(1)->station(), 2.0);
    }
}

TEST_F(ProfileStationData, RowsReadShortGetTheColumnsDefaults) {
    // A table of two columns whose one row was filed with a single cell.
    ZcDbDwgFiler f;
    f.writeUInt32(2);
    f.writeString(L"n");
    f.writeString(L"d");
    f.writeBool(false);
    f.writeInt32(2);
    for (const wchar_t* caption : {L"a", L"b"}) {
        f.writeString(caption);
        f.writeUInt8(0);
        f.writeString(L"");
        // The integer default is 1 for column "a" and 2 for "b", so a cell filled from the wrong
        // column would be noticed.
        f.writeInt32(caption[0] == L'a' ? 1 : 2);
        f.writeDouble(0.5);
        f.writeString(L"по умолчанию");
    }
    f.writeInt32(1);
    Row shortRow;
    shortRow.setColumnCount(1);
    shortRow.setValue(0, 9);
    shortRow.dwgOutFields(&f);
    Table read;
    ASSERT_EQ(proftest::readBack(read, f.bytes()), Zcad::eOk);
    ASSERT_EQ(read.count(), 1);
    const Row* row = read.at(0);
    ASSERT_EQ(row->cellCount(), 2);
    // Cell 0 keeps the filed 9 and does not take its column's default 1. Cell 1 was not in the
    // record and takes the defaults of column "b".
    EXPECT_EQ(row->valueInteger(0), 9);
    EXPECT_EQ(row->valueInteger(1), 2);
    EXPECT_EQ(sdText(row->valueString(1)), L"по умолчанию");
    // Nothing reads past the cells a row has.
    EXPECT_EQ(row->valueInteger(2), 0);
    EXPECT_TRUE(row->valueDisplay(5).IsEmpty());
}

}  // namespace
