// The trench table style and its columns: the default columns of each table
// type, the column list operations at and past its ends, the host table
// style it builds with, copies with columns of their own, and filing.
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqnttesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtablestyle.h"

namespace trenchtablestyletest {

using Style = TqDbNetTrenchTableStyle;
using Column = TqRsNetTrenchTableColumn;
using Run = TqRsNetTrenchSegment;
using Pit = TqRsNetTrenchDitch;

struct TrenchTableStyle : nttest::NetworkDrawing {};

// Collects the captions of hidden columns in column order, so one comparison checks both how many
// are hidden and which ones.
std::vector<std::wstring> invisibleOf(const Style& style) {
    std::vector<std::wstring> names;
    for (int i = 0; i < style.count(); ++i)
        if (!style.at(i)->visibility()) names.emplace_back(style.at(i)->caption().GetString());
    return names;
}

// The column types in list order serve as a fingerprint of the list: tests compare it before and
// after moves, removals and filing.
std::vector<int> typesOf(const Style& style) {
    std::vector<int> types;
    for (int i = 0; i < style.count(); ++i) types.push_back(style.at(i)->typeAsInt());
    return types;
}

TEST_F(TrenchTableStyle, ANewStyleHasTheDefaults) {
    Style style;
    // -1 stands for no table type chosen yet. Without columns the style also counts as not
    // initialised.
    EXPECT_EQ(style.tableType(), -1);
    EXPECT_EQ(style.separator(), CString(L"; "));
    EXPECT_DOUBLE_EQ(style.rowHeight(), 5.0);
    EXPECT_TRUE(style.totalValuesEnabled());
    EXPECT_TRUE(style.groupByTypeNet());
    EXPECT_FALSE(style.singleRow());
    EXPECT_EQ(style.emptyItemText(), CString(L""));
    EXPECT_EQ(style.cadTableStyle(), CString(L""));
    EXPECT_EQ(style.count(), 0);
    EXPECT_EQ(style.isInited(), 0);
    EXPECT_EQ(Style(Style::kTableTrenchDitch).tableType(), Style::kTableTrenchDitch);
}

TEST_F(TrenchTableStyle, TheRunTableHasTwentyNineColumnsThreeHidden) {
    Style style(Style::kTableTrenchSegment);
    style.createDefault();
    ASSERT_EQ(style.count(), 29);
    EXPECT_EQ(style.isInited(), 1);
    EXPECT_EQ(style.typeString(), CString(L"Стиль таблицы участков траншеи"));
    EXPECT_EQ(
        invisibleOf(style),
        (std::vector<std::wstring>{L"Средняя глубина", L"Объем подсыпки песка", L"Местный грунт"}));
    // In the default list a column's index equals its property type, and its caption is the
    // property's name. A run column answers -1 when asked for its pit type, so the two sets of
    // types cannot be mixed up.
    for (int i = 0; i < 29; ++i) {
        const Column* column = style.at(i);
        EXPECT_EQ(column->typeAsInt(), i);
        EXPECT_EQ(column->typeAsTrenchSegment(), i);
        EXPECT_EQ(column->typeAsTrenchDitch(), -1);
        EXPECT_EQ(column->caption(), Run::propertyName(static_cast<Run::PropertyType>(i)));
        EXPECT_DOUBLE_EQ(column->width(), 50.0);
        EXPECT_FALSE(column->totalValueEnabled());
    }
    // A sample of the columns, picked so that the different value types come up. The three
    // editable rows here, shortage, density and description, are also the only editable ones among
    // all 29, as the count below confirms.
    const struct {
        Run::PropertyType type;
        TqSt::ValueType value;
        bool editable;
    } rows[] = {
        {Run::kNumber, TqSt::kValueInteger, false},
        {Run::kStartStations, TqSt::kValueStation, false},
        {Run::kStartElevation, TqSt::kValueElevation, false},
        {Run::kMiddleSectionArea, TqSt::kValueArea, false},
        {Run::kGrade, TqSt::kValueGrade, false},
        {Run::kShortage, TqSt::kValueDistance, true},
        {Run::kTrenchVolume, TqSt::kValueVolume, false},
        {Run::kExcessWeight, TqSt::kValueDouble, false},
        {Run::kDensity, TqSt::kValueDouble, true},
        {Run::kDescription, TqSt::kValueString, true},
    };
    for (const auto& row : rows) {
        const Column* column = style.columnByType(row.type);
        ASSERT_NE(column, nullptr) << row.type;
        EXPECT_EQ(column->valueType(), row.value) << row.type;
        EXPECT_EQ(column->editable(), row.editable) << row.type;
    }
    int editable = 0;
    for (int i = 0; i < style.count(); ++i) editable += style.at(i)->editable() ? 1 : 0;
    EXPECT_EQ(editable, 3);
    EXPECT_EQ(style.columnByType(99), nullptr);
}

TEST_F(TrenchTableStyle, ThePitTableHasTwentySixColumnsOneHidden) {
    Style style(Style::kTableTrenchDitch);
    style.createDefault();
    ASSERT_EQ(style.count(), 26);
    EXPECT_EQ(style.typeString(), CString(L"Стиль таблицы котлованов"));
    EXPECT_EQ(invisibleOf(style), (std::vector<std::wstring>{L"Номер колодца"}));
    EXPECT_EQ(style.at(5)->caption(), CString(L"A"));
    EXPECT_EQ(style.at(25)->caption(), CString(L"Описание"));
    // The reverse of the run table: a pit column gives -1 as a run type and its own index as a pit
    // type.
    EXPECT_EQ(style.at(3)->typeAsTrenchSegment(), -1);
    EXPECT_EQ(style.at(3)->typeAsTrenchDitch(), 3);
    int editable = 0;
    for (int i = 0; i < style.count(); ++i) editable += style.at(i)->editable() ? 1 : 0;
    // Mark, slope, sand base, density, shortage and description.
    EXPECT_EQ(editable, 6);
    EXPECT_EQ(style.columnByType(Pit::kSandBaseHeight)->valueType(), TqSt::kValueDistance);
    EXPECT_EQ(style.columnByType(Pit::kGrade)->valueType(), TqSt::kValueGrade);
}

TEST_F(TrenchTableStyle, ASummaryOrUnknownTableHasNoColumns) {
    // No type in this list has default columns. createDefault must leave the list empty, and the
    // style must go on reporting itself as not initialised.
    for (int type : {2, -1, 7}) {
        Style style(static_cast<Style::TableType>(type));
        style.createDefault();
        EXPECT_EQ(style.count(), 0) << type;
        EXPECT_EQ(style.isInited(), 0) << type;
    }
    // A default again replaces the columns rather than adding to them.
    Style runs(Style::kTableTrenchSegment);
    runs.createDefault();
    runs.createDefault();
    EXPECT_EQ(runs.count(), 29);
    // The style still holds 29 run columns at this point. Asking for the defaults of a table type
    // that has none must remove them.
    runs.setTableType(Style::kTableTrenchSummary);
    runs.createDefault();
    EXPECT_EQ(runs.count(), 0);
    EXPECT_EQ(Column::name(2, 0), CString(L""));
}

TEST_F(TrenchTableStyle, CaptionsShowThePropertyNameUntilSet) {
    Style style(Style::kTableTrenchSegment);
    // A created column belongs to the caller until it is inserted, hence the unique_ptr, even
    // though it already names the style as its owner object.
    std::unique_ptr<Column> column(style.createNewSegmentColumn(Run::kLength));
    EXPECT_EQ(column->caption(), CString(L"Длина"));
    EXPECT_EQ(column->name(), CString(L"Длина"));
    column->setCaption(L"L, м");
    EXPECT_EQ(column->caption(), CString(L"L, м"));
    // An empty caption that was set on purpose stays empty and does not fall back to the property
    // name. Never set and set to empty are thus two different states.
    column->setCaption(L"");
    EXPECT_EQ(column->caption(), CString(L""));
    EXPECT_EQ(column->name(), CString(L"Длина"));
    // A new column is not in the list until appended.
    EXPECT_EQ(style.count(), 0);
    EXPECT_EQ(column->ownerDbObject(), &style);
}

TEST_F(TrenchTableStyle, MovesRemovalsAndInsertionsStayInTheList) {
    Style style(Style::kTableTrenchDitch);
    style.createDefault();
    const std::vector<int> order = typesOf(style);
    const int last = style.count() - 1;
    // Moves off either end, or from an index outside the list, return 0 and leave the order as it
    // was.
    EXPECT_EQ(style.moveColumnUp(0), 0);
    EXPECT_EQ(style.moveColumnDown(last), 0);
    EXPECT_EQ(style.moveColumnUp(-3), 0);
    EXPECT_EQ(style.moveColumnUp(last + 1), 0);
    EXPECT_EQ(style.moveColumnDown(-1), 0);
    EXPECT_EQ(typesOf(style), order);
    // Swaps the columns at 2 and 1. The result 1 means that a move took place and is not the new
    // index: moveColumnDown(1) below also returns 1, though its column ends up at 2. That second
    // move undoes the first.
    EXPECT_EQ(style.moveColumnUp(2), 1);
    EXPECT_EQ(style.at(1)->typeAsInt(), 2);
    EXPECT_EQ(style.at(2)->typeAsInt(), 1);
    EXPECT_EQ(style.moveColumnDown(1), 1);
    EXPECT_EQ(typesOf(style), order);

    EXPECT_EQ(style.at(-1), nullptr);
    EXPECT_EQ(style.at(last + 1), nullptr);
    style.removeAt(last + 1);
    style.removeAt(-1);
    EXPECT_EQ(style.count(), last + 1);
    style.removeAt(0);
    EXPECT_EQ(style.at(0)->typeAsInt(), 1);

    Column* number = style.createNewDitchColumn(Pit::kNumber);
    // A refused insertion leaves the column with the caller, which is why the same pointer can be
    // inserted on the next line. Positions run from 0 up to and including the count, where
    // inserting means appending.
    EXPECT_FALSE(style.insertAt(style.count() + 1, number));
    EXPECT_TRUE(style.insertAt(0, number));
    // Column 0 was removed above and a new one of the same type now stands in its place, so the
    // types match the starting order again.
    EXPECT_EQ(typesOf(style), order);
    Column* tail = style.createNewDitchColumn(Pit::kNumber);
    EXPECT_TRUE(style.insertAt(style.count(), tail));
    EXPECT_EQ(style.at(style.count() - 1), tail);
    // The first of two columns of a type is found.
    EXPECT_EQ(style.columnByType(Pit::kNumber), number);
    style.removeAll();
    EXPECT_EQ(style.count(), 0);
}

TEST_F(TrenchTableStyle, ACopyHasColumnsOfItsOwn) {
    auto original = std::make_unique<Style>(Style::kTableTrenchSegment);
    original->createDefault();
    original->setSeparator(L", ");
    original->setCadTableStyle(L"Ведомости");
    original->at(0)->setCaption(L"№");
    Style copy(*original);
    Style assigned;
    assigned = *original;
    // The source is destroyed before anything is checked. Had the copies shared its column
    // objects, the loop below would read freed memory.
    original.reset();
    for (const Style* style : {&copy, &assigned}) {
        ASSERT_EQ(style->count(), 29);
        EXPECT_EQ(style->at(0)->caption(), CString(L"№"));
        EXPECT_EQ(style->separator(), CString(L", "));
        EXPECT_EQ(style->cadTableStyle(), CString(L"Ведомости"));
        EXPECT_EQ(style->tableType(), Style::kTableTrenchSegment);
        // Copied columns must name their new style as owner, and not the destroyed one. Index 28
        // is the last of the 29.
        EXPECT_EQ(style->at(28)->ownerDbObject(), style);
    }
}

TEST_F(TrenchTableStyle, TheHostTableStyleByNameOrTheCurrentOne) {
    // cadTableStyleId takes no database argument, so the test's drawing is made the working one
    // before the style looks up a name.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    const ZcDbObjectId current = db()->tablestyle();
    ASSERT_FALSE(current.isNull());
    Style style(Style::kTableTrenchSegment);
    style.setCadTableStyle(L"Нет такого");
    // A name the drawing does not have falls back to the current table style instead of giving a
    // null id.
    EXPECT_EQ(style.cadTableStyleId(), current);
    ZcDbObjectId own;
    {
        ZcDbDictionary* styles = nullptr;
        ASSERT_EQ(db()->getTableStyleDictionary(styles, ZcDb::kForWrite), Zcad::eOk);
        auto* host = new ZcDbTableStyle();
        host->setName(L"Ведомости");
        ASSERT_EQ(styles->setAt(L"Ведомости", host, own), Zcad::eOk);
        // The new host style and its dictionary were open for writing. Both are closed before the
        // lookup below has to read them.
        host->close();
        styles->close();
    }
    style.setCadTableStyle(L"Ведомости");
    EXPECT_EQ(style.cadTableStyleId(), own);
    // The current style follows the drawing's setting.
    ASSERT_EQ(db()->setTablestyle(own), Zcad::eOk);
    // With no name set, the result is the drawing's current style, which has just been changed to
    // the new one. The id is therefore looked up at the time of the call, not remembered.
    style.setCadTableStyle(L"");
    EXPECT_EQ(style.cadTableStyleId(), own);
}

TEST_F(TrenchTableStyle, FilingRoundTripNewerVersionsAndDamage) {
    Style style(Style::kTableTrenchDitch);
    style.createDefault();
    // The settings that follow differ from the defaults, for example a row height of 8 against 5
    // and totals off instead of on. A field left out of the record would show up as a default
    // after reading.
    style.setEmptyItemText(L"-");
    style.setRowHeight(8);
    style.setCadTableStyle(L"Ведомости");
    style.setSeparator(L" / ");
    style.setTotalValuesEnabled(false);
    style.setSingleRow(true);
    style.setGroupByTypeNet(false);
    Column* column = style.at(4);
    column->setCaption(L"D");
    column->setWidth(22);
    column->setPrefix(L"Ø");
    column->setSuffix(L" м");
    column->setFormatString(L"%.2f");
    column->setTotalValueEnabled(true);
    column->setEditable(true);
    // Takes the edited column from index 4 to 3, so the record also has to keep the order. After
    // reading, index 3 must hold type 4 with its caption D.
    style.moveColumnUp(4);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // A style with columns of its own reads them away first.
    Style read(Style::kTableTrenchSegment);
    read.createDefault();
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.tableType(), Style::kTableTrenchDitch);
    EXPECT_EQ(read.emptyItemText(), CString(L"-"));
    EXPECT_DOUBLE_EQ(read.rowHeight(), 8);
    EXPECT_EQ(read.cadTableStyle(), CString(L"Ведомости"));
    EXPECT_EQ(read.separator(), CString(L" / "));
    EXPECT_FALSE(read.totalValuesEnabled());
    EXPECT_TRUE(read.singleRow());
    EXPECT_FALSE(read.groupByTypeNet());
    ASSERT_EQ(read.count(), 26);
    EXPECT_EQ(typesOf(read), typesOf(style));
    const Column* back = read.at(3);
    EXPECT_EQ(back->typeAsTrenchDitch(), 4);
    EXPECT_EQ(back->caption(), CString(L"D"));
    EXPECT_DOUBLE_EQ(back->width(), 22);
    EXPECT_EQ(back->prefix(), CString(L"Ø"));
    EXPECT_EQ(back->suffix(), CString(L" м"));
    EXPECT_EQ(back->formatString(), CString(L"%.2f"));
    EXPECT_TRUE(back->totalValueEnabled());
    EXPECT_TRUE(back->editable());
    EXPECT_EQ(back->valueType(), TqSt::kValueDistance);
    EXPECT_EQ(back->ownerDbObject(), &read);
    // This column's caption was never set, and it must still show the property name after filing.
    EXPECT_EQ(read.at(0)->caption(), CString(L"Номер"));

    // A style stored by a newer version is refused before anything changes.
    ZcDbDwgFiler newer;
    // The record is put together by hand: the base class part first, through the qualified call,
    // then a version of 2 where the style's own fields begin. Nothing needs to follow, as the
    // version alone decides.
    ASSERT_EQ(style.TqDbTableStyle::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    Style kept(Style::kTableTrenchSegment);
    kept.createDefault();
    EXPECT_EQ(static_cast<int>(kept.dwgInFields(&newer)), 301);
    EXPECT_EQ(kept.count(), 29);
    EXPECT_EQ(kept.tableType(), Style::kTableTrenchSegment);

    // A column stored by a newer version stops the read with 301.
    ZcDbDwgFiler newerColumn;
    ASSERT_EQ(style.TqDbTableStyle::dwgOutFields(&newerColumn), Zcad::eOk);
    // Version 1 is accepted, so the reader goes on through the fields below, which have to match
    // the order and types that dwgOutFields writes. A change to the record means changing this
    // sequence too.
    newerColumn.writeUInt32(1);
    newerColumn.writeInt32(1);
    newerColumn.writeString(L"");
    newerColumn.writeDouble(5);
    newerColumn.writeString(L"");
    newerColumn.writeString(L"; ");
    newerColumn.writeBool(true);
    newerColumn.writeBool(false);
    newerColumn.writeBool(true);
    // One column is announced, and its own version of 2 comes next. The style's version is fine,
    // so the refusal has to come from reading the column.
    newerColumn.writeInt32(1);
    newerColumn.writeUInt32(2);
    newerColumn.writeInt32(0);
    newerColumn.rewind();
    Style refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newerColumn)), 301);
    // The rejected column must not be left in the list half read.
    EXPECT_EQ(refused.count(), 0);

    // A column count the bytes left cannot hold fails the read.
    ZcDbDwgFiler damaged;
    ASSERT_EQ(style.TqDbTableStyle::dwgOutFields(&damaged), Zcad::eOk);
    damaged.writeUInt32(1);
    damaged.writeInt32(0);
    damaged.writeString(L"");
    damaged.writeDouble(5);
    damaged.writeString(L"");
    damaged.writeString(L"; ");
    damaged.writeBool(true);
    damaged.writeBool(false);
    damaged.writeBool(true);
    // A million columns are announced and no data follows. The read must report an error and leave
    // no columns behind.
    damaged.writeInt32(1000000);
    damaged.rewind();
    Style bad;
    EXPECT_NE(bad.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(bad.count(), 0);
}

}  // namespace trenchtablestyletest
