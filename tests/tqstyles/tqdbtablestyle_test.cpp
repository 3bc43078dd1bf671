/*
 * Checks the table style by itself: how a column's content becomes cell text, which settings
 * affect each other, and how a style is written and read back. The cell tests need a working
 * document, because some replacements for missing values come from the drawing's settings; their
 * fixture connects a style to the static items of TestReport and asks for the text of one column
 * at a time. The remaining tests use styles that belong to no database. Filing is checked by
 * writing to a filer, rewinding it and reading into a second style, also with hand-written data in
 * older layouts.
 */
#include "tqstyles/tqdbtablestyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reporttablestesting.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstsettingsdrawing.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtablestyle.h"

namespace {

using reporttest::TestReport;

// A document as the working drawing, with the test module's items.
struct TableStyleCells : tqstylestest::WorkingDocument {
    // A plain member that is never added to the database, so it needs no opening or closing and
    // each test starts with a newly constructed one.
    TqDbTableStyle style;

    static void SetUpTestSuite() {
        tqstylestest::Drawing::SetUpTestSuite();
        TestReport::registerClass();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        // The names say which fields are known, the items which of them have a value. The tests
        // below rely on the difference: a known field without a value and an unknown name are
        // handled differently.
        TestReport::names = {L"L", L"N"};
        TestReport::items = {{{L"L", L"12.5"}, {L"N", L"ab"}}};
        // Cell text is made for the current item. There is one item, so the index is 0, and tests
        // that replace the items keep a single one for that reason.
        TqDbTableData::setCurrentItem(0);
        reporttest::connectReportValues(style.featureData());
    }
    void TearDown() override {
        // Cuts the connections to the report values before the document they were made for is torn
        // down.
        style.featureData().clearData();
        WorkingDocument::TearDown();
    }
    // The cell of a column of the style for the current item.
    CString cell(const CString& content, int mode = 0) {
        auto* column = new TqRsTableStyleColumn(L"Заголовок", content, false, 0.0);
        // The mode comes in as a plain number, so that a test can run through the modes in a table
        // of cases.
        column->setEmptyValueMode(static_cast<TqSt::TableUnknownValueMode>(mode));
        // The column has to be in the style while its text is made, since the values and the text
        // for empty cells come from its owner. append returns the index that removeAt needs.
        const int at = style.append(column);
        // The text is copied out before the column is removed.
        const CString text = TestReport::cellText(style.at(at));
        style.removeAt(at);
        return text;
    }
};

TEST_F(TableStyleCells, AContentWithoutFieldsShowsDollarsAsDiameters) {
    // The dollar sign is replaced even when the content has no field at all.
    EXPECT_EQ(cell(L"$ 100 мм"), CString(L"\u00D8 100 мм"));
    EXPECT_EQ(cell(L""), CString(L""));
}

TEST_F(TableStyleCells, KnownFieldsAreFilledEverywhere) {
    EXPECT_EQ(cell(L"<[N]> м"), CString(L"ab м"));
    EXPECT_EQ(cell(L"<[N]>-<[N]>"), CString(L"ab-ab")) << "a field twice is filled twice";
    // Both fields and the dollar sign are replaced in one content, and the text between them stays
    // as it is.
    EXPECT_EQ(cell(L"<[N]>/<[L]>$"), CString(L"ab/12.5\u00D8"));
}

TEST_F(TableStyleCells, AMissingValueFollowsTheColumnsMode) {
    tqstSettingsDrawing(doc->database())->setEmptyValueString(L"н/д");
    // The drawing's string is used by mode 3 alone; the other modes must give their results
    // although it is set.
    TestReport::items = {{{L"N", L"ab"}}};  // no "L"
    // Mode 0 drops the field and keeps the rest, 1 blanks the whole cell, 2 puts the style's text
    // in place of the whole cell, 3 fills only the field with the drawing's string, and 7 leaves
    // the field as written.
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L" m"}, {1, L""}, {2, L"---"}, {3, L"н/д m"}, {7, L"<[L]> m"}};
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ(cell(L"<[L]> m", mode), CString(expected)) << mode;
    style.setEmptyCellText(L"нет");
    // The dollar sign of the content is gone too: the style's text replaces the cell and is not
    // added to it.
    EXPECT_EQ(cell(L"<[L]> $", 2), CString(L"нет")) << "the style's text as it stands";
}

TEST_F(TableStyleCells, AnUnknownNameShowsItsBareFieldOnlyWhenAsked) {
    TqStSettingsDrawing* settings = tqstSettingsDrawing(doc->database());
    settings->setShowBrokenPropertyName(1);
    // X is not among the names. The part in round brackets is dropped from what is shown, so the
    // reader sees the bare name that could not be found.
    EXPECT_EQ(cell(L"a <[X(P2|RN)]> b"), CString(L"a <[X]> b"));
    settings->setShowBrokenPropertyName(0);
    // The field disappears, but the blanks on both sides of it stay, hence two in a row.
    EXPECT_EQ(cell(L"a <[X(P2|RN)]> b"), CString(L"a  b"));
    // Without the closing "]>" this is ordinary text, even with the setting off.
    EXPECT_EQ(cell(L"a <[X"), CString(L"a <[X")) << "an unclosed field stays";
}

TEST_F(TableStyleCells, FieldsWithBlanksInsideTheirBracketsAreFilledWhereTheyStand) {
    TqStSettingsDrawing* settings = tqstSettingsDrawing(doc->database());
    // Blanks around a name are ignored when it is looked up, and a broken name is shown without
    // them. The third case also has a format in round brackets, which turns "ab" into "AB".
    const struct {
        int showBroken;
        const wchar_t* content;
        const wchar_t* shown;
    } cases[] = {
        {1, L"<[ N ]>|<[ Нет ]>", L"ab|<[Нет]>"},
        {0, L"<[ N ]>|<[ Нет ]>", L"ab|"},
        {1, L"<[N]>/<[ N ]>/<[ N(Cu) ]>", L"ab/ab/AB"},
        // A bare broken name shown in place is not taken for the later field.
        {1, L"<[NX ]> <[N]>", L"<[NX]> ab"},
    };
    for (const auto& c : cases) {
        settings->setShowBrokenPropertyName(c.showBroken);
        // The content is added to the message, since the same loop line reports all the cases.
        EXPECT_EQ(cell(c.content), CString(c.shown)) << CString(c.content).GetString();
    }
}

TEST_F(TableStyleCells, VariantsNeedTheModulesCallbackAndAKnownIndex) {
    style.setMultiContent(true);
    // The names must be there before the column is appended, because the append brings the
    // column's list of variant contents to the same length. Otherwise the two assignments below
    // would have no elements to write to.
    style.arrayMultiContentName().Add(L"Первый");
    style.arrayMultiContentName().Add(L"Второй");
    auto* column = new TqRsTableStyleColumn(L"H", L"<[N]>", false, 0.0);
    const int at = style.append(column);
    ASSERT_EQ(style.at(at)->arrayMultiContentValue().GetSize(), 2) << "padded to the names";
    style.at(at)->arrayMultiContentValue()[0] = L"один <[N]>";
    style.at(at)->arrayMultiContentValue()[1] = L"два <[N]>";
    // With variants switched on, the column's ordinary content "<[N]>" is no longer used, so the
    // cell is empty and not "ab".
    EXPECT_EQ(TestReport::cellText(style.at(at)), CString(L"")) << "no variants, no callback";

    for (int i = 0; i < 2; ++i) {
        // Each variant has its own feature data and needs its own connection to the values; the
        // one made in SetUp covers only the style's main data.
        auto* sub = new TqStFeatureData();
        reporttest::connectReportValues(*sub);
        style.featureData().multiTypeAppend(sub);
    }
    EXPECT_EQ(TestReport::cellText(style.at(at)), CString(L"")) << "no variant callback";
    // Static, so that the lambda can read it without a capture while the loop changes it between
    // calls.
    static int chosen = 0;
    style.featureData().setFeatureGetMultiTypeFeatureIndexFunc([](int& index) {
        index = chosen;
        return 1;
    });
    // The two variants have the indices 0 and 1. One past the end, a negative number and a far too
    // large one must all give an empty cell and not read outside the list.
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"один ab"}, {1, L"два ab"}, {2, L""}, {-1, L""}, {57, L""}};
    for (const auto& [index, expected] : cases) {
        chosen = index;
        EXPECT_EQ(TestReport::cellText(style.at(at)), CString(expected)) << index;
    }
}

TEST_F(TableStyleCells, TheTitleShowsTheReportTableAndStyleNames) {
    TestReport report;
    report.TqDbStyleEntity::setName(L"Ведомость углов");
    report.setDescription(L"описание");
    style.setName(L"Стиль");
    // Sets the title to the field for the report table's name, which the first check reads. The
    // style's own name, set just before, is left alone and appears in the second check.
    style.makeDefault();
    EXPECT_EQ(style.titleTextValue(&report), CString(L"Ведомость углов"));
    // A title is filled like a cell: fields are replaced where they stand and the dollar sign
    // becomes the diameter sign.
    style.setTitleTextContent(L"<[Название стиля]>: <[Описание ведомости]> $");
    EXPECT_EQ(style.titleTextValue(&report), CString(L"Стиль: описание \u00D8"));
}

TEST_F(TableStyleCells, MakeDefaultNamesTheStandardHostStyleWhenThereIsOne) {
    // The style is first moved away from its defaults in several places, so the checks show that
    // makeDefault resets them and does not merely find them unchanged.
    style.setAcadTableStyle(ZcDbObjectId::kNull);
    style.append(new TqRsTableStyleColumn());
    style.setMultiContent(true);
    style.arrayMultiContentName().Add(L"x");
    style.setDataRowHeight(3.0);
    style.makeDefault();
    EXPECT_FALSE(style.acadTableStyleId().isNull());
    EXPECT_EQ(style.acadTableStyleName(), CString(L"Standard"));
    EXPECT_EQ(style.count(), 0);
    EXPECT_FALSE(style.isMultiContent());
    EXPECT_EQ(style.arrayMultiContentName().GetSize(), 0);
    EXPECT_EQ(style.dataRowHeight(), 8.0);
    // The expected title is made with the same function that formats fields, so the check does not
    // depend on how a field is spelled.
    EXPECT_EQ(style.titleTextContent(),
              tqstDefaultValueFormatString(TqSt::kValueString, L"Название ведомости"));

    // Without "Standard" the host style stays null.
    {
        // The dictionary pointer closes itself at the end of the scope; the inner dictionary comes
        // from getAt as a raw open pointer and must be closed by hand. Both have to be closed
        // before makeDefault looks for the style again.
        ZcDbObjectPointer<ZcDbDictionary> nod(doc->database()->namedObjectsDictionaryId(),
                                              ZcDb::kForWrite);
        ZcDbDictionary* styles = nullptr;
        ASSERT_EQ(nod->getAt(L"ACAD_TABLESTYLE", styles, ZcDb::kForWrite), Zcad::eOk);
        styles->remove(L"Standard");
        styles->close();
    }
    style.makeDefault();
    // The id found by the first makeDefault must not survive: a failed search sets it back to
    // null.
    EXPECT_TRUE(style.acadTableStyleId().isNull());
    EXPECT_EQ(style.acadTableStyleName(), CString());
}

TEST(TableStyle, DefaultsAsTheProductShipsThem) {
    // These are the values of the constructor, not of makeDefault. The title is fixed text here
    // and no host style is set, while makeDefault writes a field and looks for "Standard" in the
    // drawing.
    TqDbTableStyle style;
    EXPECT_TRUE(style.isTitleVisible());
    EXPECT_TRUE(style.isHeaderVisible());
    EXPECT_FALSE(style.isHeaderNumberVisible());
    EXPECT_TRUE(style.acadTableStyleId().isNull());
    EXPECT_EQ(style.titleTextContent(), CString(L"Ведомость"));
    EXPECT_EQ(style.emptyCellText(), CString(L"---"));
    EXPECT_EQ(style.titleRowHeight(), 10.0);
    EXPECT_EQ(style.headerNumberRowHeight(), 8.0);
    EXPECT_EQ(style.dataRowHeight(), 8.0);
    EXPECT_EQ(style.sortColumnIndexExtra(), 1);
    EXPECT_EQ(style.excelRowHeightScale(), 2.8);
    EXPECT_EQ(style.coordinateUCSName(), CString(L"STROYSETKA"));
    EXPECT_TRUE(style.applyExtraFilterWithAnd());
    EXPECT_TRUE(style.isSplitRepeatTitle());
    TqRsTableStyleColumn column;
    EXPECT_EQ(column.textJustificationMode(), TqSt::kTextJustifyCenter);
    EXPECT_EQ(column.width(), 0.0);
}

TEST(TableStyle, SortingAndShiftingExcludeEachOther) {
    TqDbTableStyle style;
    // Whichever of the two is switched on last wins. Sorting on turns shifting off, then shifting
    // on turns sorting off again.
    style.setCanBeShifted(true);
    style.setCanBeSorted(true);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    style.setCanBeShifted(true);
    EXPECT_FALSE(style.canBeSorted());
    style.setCanBeShifted(false);
    EXPECT_FALSE(style.canBeSorted()) << "turning one off leaves the other";

    // A column is shifted only while its style allows it.
    auto* column = new TqRsTableStyleColumn(L"H", L"", true, 0.0);
    // The column was made with its shift flag set, but the style does not allow shifting now, so
    // it reads as false. The flag itself is kept: allowing it below brings it back without
    // touching the column.
    style.append(column);
    EXPECT_FALSE(column->isShifted());
    EXPECT_FALSE(style.isContainShifted());
    style.setCanBeShifted(true);
    EXPECT_TRUE(column->isShifted());
    EXPECT_TRUE(style.isContainShifted());
}

TEST(TableStyle, ColumnsMoveButNotPastTheEnds) {
    TqDbTableStyle style;
    // In an empty style index 0 does not exist, so the moves must refuse it instead of reaching
    // into the list.
    EXPECT_FALSE(style.moveColumnUp(0));
    EXPECT_FALSE(style.moveColumnDown(0));
    for (const wchar_t* h : {L"A", L"B", L"C"})
        style.append(new TqRsTableStyleColumn(h, L"", false, 0));
    // Joins the headers into one string, so that a single comparison shows the whole order.
    auto headers = [&style] {
        std::wstring s;
        for (int i = 0; i < style.count(); ++i) s += style.at(i)->headerText().GetString();
        return s;
    };
    EXPECT_FALSE(style.moveColumnUp(0));
    EXPECT_FALSE(style.moveColumnDown(2));
    EXPECT_EQ(headers(), L"ABC");
    // Swaps the column with its neighbour: C changes places with B and gives ACB. Moving index 0
    // down then swaps A and C to CAB, and removing index 1 takes out the A.
    EXPECT_TRUE(style.moveColumnUp(2));
    EXPECT_EQ(headers(), L"ACB");
    EXPECT_TRUE(style.moveColumnDown(0));
    EXPECT_EQ(headers(), L"CAB");
    style.removeAt(1);
    EXPECT_EQ(headers(), L"CB");
    // The link back to the style must still hold after columns have been moved and removed around
    // it.
    EXPECT_EQ(style.at(0)->ownerStyle(), &style);
    EXPECT_FALSE(style.isContainUpperHeader());
    style.at(1)->setUpperHeaderText(L"U");
    EXPECT_TRUE(style.isContainUpperHeader());
    style.removeAll();
    EXPECT_EQ(style.count(), 0);
}

TqDbTableStyle& filledTableStyle(TqDbTableStyle& style) {
    // The values differ from the defaults where a check depends on them, so a setting lost in
    // filing shows up. The extra filter, for one, is joined with "and" by default and is therefore
    // set to false here.
    style.setName(L"Стиль");
    style.setHeaderNumberVisible(true);
    style.setTitleTextContent(L"Т");
    style.setCanBeSorted(true);
    style.setSortColumnIndex(2);
    style.setFilterData(true);
    style.setFilterValue(L"5");
    style.setFilterType(TqSt::kTableFilterGreater);
    style.setApplyExtraFilterWithAnd(false);
    style.setFilterValueExtra(L"x");
    style.setExcelStartRowShift(3);
    style.setCoordinateReference(TqSt::kCoordinateReferenceNamedUCS);
    style.setMultiContent(true);
    style.arrayMultiContentName().Add(L"v1");
    auto* a = new TqRsTableStyleColumn(L"A", L"<[N]>", false, 12.5);
    a->setUpperHeaderText(L"U");
    a->setVerticalHeaderText(true);
    a->setTextJustificationMode(TqSt::kTextJustifyRight);
    a->setEmptyValueMode(TqSt::kTableUnknownValueStyleText);
    style.append(a);
    // Possible only after the append, which gave the column one variant slot for the single name
    // "v1". The pointer stays good because the style keeps this very column object.
    a->arrayMultiContentValue()[0] = L"<[L]>";
    style.append(new TqRsTableStyleColumn(L"B", L"b", true, 0));
    return style;
}

TEST(TableStyle, FilesEveryFieldAndColumn) {
    TqDbTableStyle style;
    filledTableStyle(style);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at its end; reading has to start from the beginning.
    filer.rewind();
    TqDbTableStyle back;
    // A column that is not in the data. It must be gone after the read, or the count checked below
    // would be 3.
    back.append(new TqRsTableStyleColumn());
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // The read must take exactly what was written. A value written but not read, or read twice,
    // would move everything that follows it.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.name(), CString(L"Стиль"));
    EXPECT_TRUE(back.isHeaderNumberVisible());
    EXPECT_EQ(back.titleTextContent(), CString(L"Т"));
    EXPECT_TRUE(back.canBeSorted());
    EXPECT_EQ(back.sortColumnIndex(), 2);
    EXPECT_TRUE(back.filterData());
    EXPECT_EQ(back.filterType(), TqSt::kTableFilterGreater);
    EXPECT_EQ(back.filterValue(), CString(L"5"));
    EXPECT_FALSE(back.applyExtraFilterWithAnd());
    EXPECT_EQ(back.filterValueExtra(), CString(L"x"));
    EXPECT_EQ(back.excelStartRowShift(), 3);
    EXPECT_EQ(back.coordinateReference(), TqSt::kCoordinateReferenceNamedUCS);
    ASSERT_EQ(back.arrayMultiContentName().GetSize(), 1);
    ASSERT_EQ(back.count(), 2) << "the read replaces the columns";
    const TqRsTableStyleColumn* a = back.at(0);
    EXPECT_EQ(a->ownerStyle(), &back);
    EXPECT_EQ(a->upperHeaderText(), CString(L"U"));
    EXPECT_EQ(a->headerText(), CString(L"A"));
    EXPECT_EQ(a->contentValue(), CString(L"<[N]>"));
    EXPECT_EQ(a->arrayMultiContentValue()[0], CString(L"<[L]>"));
    EXPECT_TRUE(a->isVerticalHeaderText());
    EXPECT_EQ(a->textJustificationMode(), TqSt::kTextJustifyRight);
    EXPECT_EQ(a->width(), 12.5);
    EXPECT_EQ(a->emptyValueMode(), TqSt::kTableUnknownValueStyleText);
    EXPECT_EQ(back.at(1)->arrayMultiContentValue().GetSize(), 1) << "padded when it was appended";

    TqDbTableStyle copy(style);
    ASSERT_EQ(copy.count(), 2);
    // Had the copy shared the column objects, editing one style would change the other and each
    // would claim to own them.
    EXPECT_NE(copy.at(0), style.at(0)) << "copies are deep";
    EXPECT_EQ(copy.at(0)->ownerStyle(), &copy);
}

// A version 2 style: the layout without the filters.
void writeTableStyleVersion2(ZcDbDwgFiler& filer, std::int32_t columns = 1) {
    // Used only for the part of the data that the base class writes. Everything after it is
    // written by hand, because the style itself now writes a newer layout.
    TqDbTableStyle source;
    ASSERT_EQ(source.TqDbStyleObject::dwgOutFields(&filer), Zcad::eOk);
    // The version comes right after the base data, and the reader chooses the layout by it. The
    // values carry no names, so the order and the type of each write below must match that layout
    // exactly.
    filer.writeUInt32(2);
    for (bool b : {true, true, true}) filer.writeBool(b);
    filer.writeHardPointerId(ZcDbObjectId::kNull);
    filer.writeString(L"Т2");
    filer.writeString(L"-");
    for (bool b : {true, false, false, false}) filer.writeBool(b);
    // Five different heights, so that a mix-up of the order would be seen; the last is the data
    // row height, read back as 5.0.
    for (double d : {1.0, 2.0, 3.0, 4.0, 5.0}) filer.writeDouble(d);
    filer.writeBool(false);
    filer.writeInt32(0);
    filer.writeBool(true);
    filer.writeBool(false);
    filer.writeInt32(1);
    filer.writeBool(true);
    filer.writeInt32(0);
    filer.writeInt32(0);
    filer.writeDouble(2.8);
    for (bool b : {true, true, true}) filer.writeBool(b);
    filer.writeUInt8(0);
    filer.writeString(L"UCS");
    filer.writeBool(false);
    filer.writeInt32(0);
    // Only the claimed number varies. One column follows whatever it says, which lets a caller
    // make a count that the data does not back up.
    filer.writeInt32(columns);
    TqRsTableStyleColumn(L"H", L"c", false, 0).dwgOutFields(&filer);
    filer.rewind();
}

TEST(TableStyle, OlderVersionsKeepFiltersOrHaveNoColumns) {
    ZcDbDwgFiler filer;
    writeTableStyleVersion2(filer);
    TqDbTableStyle back;
    // Set before the read, because version 2 has nothing to put in their place: the reader must
    // leave these values alone.
    back.setFilterData(true);
    back.setFilterValue(L"keep");
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.titleTextContent(), CString(L"Т2"));
    EXPECT_EQ(back.dataRowHeight(), 5.0);
    EXPECT_TRUE(back.filterData()) << "version 2 has no filters";
    EXPECT_EQ(back.filterValue(), CString(L"keep"));
    ASSERT_EQ(back.count(), 1);

    // These two versions end after the version number here. The read still succeeds, and the
    // column the target had before must be removed.
    for (std::uint32_t version : {1u, 0u}) {
        ZcDbDwgFiler old;
        TqDbTableStyle source;
        ASSERT_EQ(source.TqDbStyleObject::dwgOutFields(&old), Zcad::eOk);
        old.writeUInt32(version);
        old.rewind();
        TqDbTableStyle target;
        target.append(new TqRsTableStyleColumn());
        EXPECT_EQ(target.dwgInFields(&old), Zcad::eOk);
        EXPECT_EQ(target.count(), 0) << version;
    }
    ZcDbDwgFiler newer;
    TqDbTableStyle source;
    ASSERT_EQ(source.TqDbStyleObject::dwgOutFields(&newer), Zcad::eOk);
    // A version above the highest one known. eMakeMeProxy tells the host to keep the object as a
    // proxy, so its data is not lost to a reader that cannot understand it.
    newer.writeUInt32(4);
    newer.rewind();
    TqDbTableStyle target;
    EXPECT_EQ(target.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST(TableStyle, AFileClaimingMoreColumnsThanItHoldsStopsAtItsEnd) {
    ZcDbDwgFiler filer;
    // The data claims a thousand million columns and holds one. A reader that made room for the
    // claimed number, or kept looping after a failed read, would run out of memory or seem to
    // hang.
    writeTableStyleVersion2(filer, 1000000000);
    TqDbTableStyle back;
    EXPECT_NE(back.dwgInFields(&filer), Zcad::eOk) << "the read past the end is reported";
    // The column whose read failed is not kept, so the list holds just the complete one.
    EXPECT_EQ(back.count(), 1) << "the columns that were there";
}

}  // namespace
