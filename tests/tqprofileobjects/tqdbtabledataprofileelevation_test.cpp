// The statement of a profile's elevations: its stations from the sources
// switched on, the rows on a black and a red profile of known straight
// grades, its values, filing and default style.
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiledrawtesting.h"
#include "support/workbooktesting.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db/zdbobjectpointer.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqststationequations.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using ElevationTable = TqDbTableDataProfileElevation;
using ElevationRow = TqDbTableDataProfileElevation::TableItem;
// Marks a value a row does not have. It is stored and compared exactly, so it must match the
// table's own number to the last bit.
constexpr double kElevationNone = -1e20;

// Makes the building steps and the value callback callable from the tests, which can then look at
// the rows between start and finish.
struct ElevationProbe : ElevationTable {
    using ElevationTable::finishCreateTable;
    using ElevationTable::itemCount;
    using ElevationTable::layout_FeatureGetValue;
    using ElevationTable::startCreateTable;
};

// Every station source off.
void elevationSourcesOff(ElevationTable& t) {
    // Only these four are on in a new table; the extremum, PVI, horizontal and manual sources
    // start off, as the defaults test checks.
    t.setUseMajorStation(false);
    t.setUseAdditionalStation(false);
    t.setUseBlackGeometry(false);
    t.setUseRedGeometry(false);
}

struct Elevations : proftest::ProfileDrawTest {
    // A straight plan from station 0 to `length`.
    ZcDbObjectId addAlignment(double length) {
        auto* alignment = new TqDbAlignment();
        // The tangent runs along the x axis from the origin, so a station equals its x coordinate.
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, length, 0));
        return tqtest::addToModelSpace(&database, alignment);
    }
    // Each point is a station and an elevation, and the profile runs at a straight grade between
    // neighbours. The callback ties the profile to the alignment it is measured along.
    ZcDbObjectId profileOn(const ZcDbObjectId& alignment, std::initializer_list<ZcGePoint2d> pvis) {
        return addProfile(pvis, addStyle({}), {},
                          [&](TqDbProfile& p) { p.setAlignmentId(alignment); });
    }
    // Builds the table and returns its rows. They live in data shared by all tables of the class,
    // which finishCreateTable empties, so they are copied by value before that call.
    std::vector<ElevationRow> rowsOf(ElevationProbe& table) {
        std::vector<ElevationRow> rows;
        EXPECT_TRUE(table.startCreateTable(nullptr));
        for (int i = 0; i < table.itemCount(); ++i)
            rows.push_back(*ElevationTable::feature_table_data.at(i));
        // The estimate has to match the rows really built.
        EXPECT_EQ(table.approximateItemCount(), table.itemCount());
        table.finishCreateTable(nullptr);
        return rows;
    }
    std::vector<double> stationsOf(ElevationProbe& table) {
        std::vector<double> s;
        for (const ElevationRow& r : rowsOf(table)) s.push_back(r.station);
        return s;
    }
};

TEST_F(Elevations, DefaultsAndSettersThatMarkOnlyChanges) {
    ElevationTable t;
    EXPECT_EQ(t.name(), CString(L"Ведомость отметок профиля"));
    EXPECT_EQ(t.documentType(), 522);
    EXPECT_TRUE(t.isDataUsingRange());
    EXPECT_TRUE(t.useMajorStation());
    EXPECT_TRUE(t.useAdditionalStation());
    EXPECT_EQ(t.additionalStationStep(), 20.0);
    EXPECT_FALSE(t.useHorizontalGeometry());
    EXPECT_TRUE(t.useBlackGeometry());
    EXPECT_FALSE(t.useBlackExtremum());
    EXPECT_FALSE(t.useBlackPVI());
    EXPECT_TRUE(t.useRedGeometry());
    EXPECT_FALSE(t.useRedExtremum());
    EXPECT_FALSE(t.useRedPVI());
    EXPECT_FALSE(t.useManualStation());
    EXPECT_TRUE(t.arrayManualStation().isEmpty());
    // The flag is cleared first, so that the calls below, which pass the values already held, can
    // show that they leave it alone.
    t.setNeedUpdate(false);
    t.setUseMajorStation(true);
    t.setAlignmentId(ZcDbObjectId::kNull);
    // The result says that the step is acceptable, not that it changed: 20 over 20 returns true
    // and marks nothing.
    EXPECT_TRUE(t.setAdditionalStationStep(20.0));
    EXPECT_FALSE(t.isNeedUpdate());
    t.setUseRedPVI(true);
    EXPECT_TRUE(t.isNeedUpdate());
    t.setNeedUpdate(false);
    t.setArrayManualStation(t.arrayManualStation());
    EXPECT_TRUE(t.isNeedUpdate()) << "the manual list always marks";
    // A step that is not positive would never end the list.
    for (double bad : {0.0, -5.0, std::nan("")}) {
        // NaN fails every comparison, so a test for `step <= 0` would let it through; only a check
        // that the step is greater than 0 refuses all three. A refused step leaves the old one in
        // force.
        EXPECT_FALSE(t.setAdditionalStationStep(bad));
        EXPECT_EQ(t.additionalStationStep(), 20.0);
    }
}

TEST_F(Elevations, IdsOfObjectsOfAnotherClassOrNoneAreNull) {
    const ZcDbObjectId a = addAlignment(100);
    const ZcDbObjectId p = profileOn(a, {{0, 10}, {100, 20}});
    ElevationTable t;
    // The classes are crossed on purpose: a profile goes in as the alignment and the alignment as
    // the black profile. Both getters then answer null, while the red id, a real profile, comes
    // back unchanged.
    t.setAlignmentId(p);
    t.setProfileBlackId(a);
    t.setProfileRedId(p);
    EXPECT_TRUE(t.alignmentId().isNull());
    EXPECT_TRUE(t.profileBlackId().isNull());
    EXPECT_EQ(t.profileRedId(), p);
    ElevationProbe none;
    // Without an alignment there is nothing to measure along: the start fails, the estimate is 0
    // and the end of the range is the mark for no value.
    EXPECT_FALSE(none.startCreateTable(nullptr));
    EXPECT_EQ(none.approximateItemCount(), 0);
    EXPECT_EQ(none.rangeEndValue(), kElevationNone);
}

TEST_F(Elevations, StationSources) {
    const ZcDbObjectId a95 = addAlignment(95);
    struct Case {
        const char* what;
        bool step;
        std::vector<double> manual;
        std::vector<double> expected;
    };
    // The next double above 30. Only equal stations are merged, so 30 and this one must both stay;
    // a tolerance in the comparison would lose a row.
    const double tiny = std::nextafter(30.0, 100.0);
    // The start and end of the range are listed whatever the sources. With step 20 the multiples 0
    // to 80 fit, 100 is past the end, and 95 comes in as the end itself.
    const Case cases[] = {
        {"every source off: the range's start and end", false, {}, {0, 95}},
        {"step 20 up to 95", true, {}, {0, 20, 40, 60, 80, 95}},
        {"a manual station given twice", false, {50, 50}, {0, 50, 95}},
        {"stations apart by the least amount", false, {30, tiny}, {0, 30, tiny, 95}},
    };
    for (const Case& c : cases) {
        ElevationProbe t;
        t.setAlignmentId(a95);
        elevationSourcesOff(t);
        t.setUseAdditionalStation(c.step);
        // Filled even when the case has no manual stations; the list is then empty and its source
        // stays off.
        ZcGeDoubleArray manual;
        for (double m : c.manual) manual.append(m);
        t.setUseManualStation(!c.manual.empty());
        t.setArrayManualStation(manual);
        EXPECT_EQ(stationsOf(t), c.expected) << c.what;
    }
}

TEST_F(Elevations, TheAlignmentsStationingGivesTheMajorStations) {
    // A picket 120 m long: 1+00 at 100 and 2+00 at 220, as the alignment's
    // stationing names them, and the further ones every 100 m after it.
    auto* alignment = new TqDbAlignment();
    alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 400, 0));
    TqStStationEquation::Value equation;
    // Ties picket 1 at length 100 to picket 2 at length 220, which makes that picket 20 m longer
    // than the usual 100.
    equation.startNumber = 1;
    equation.startLength = 100;
    equation.endNumber = 2;
    equation.endLength = 220;
    alignment->setUseEquations(true);
    ASSERT_TRUE(alignment->equations().at(TqSt::kStationDigits2).append(equation));
    const ZcDbObjectId a = tqtest::addToModelSpace(&database, alignment);
    struct Case {
        const char* what;
        bool step;
        double every;
        std::vector<double> expected;
    };
    // Major stations follow the pickets, not multiples of 100: after 220 come 320 and then the end
    // at 400, as 420 is past it. The additional step starts afresh at each picket, giving 100,
    // 150, 200 and then 220, 270. Counted from 0 throughout, it would give 250 and 300 instead. In
    // the first case the 20 has no effect, since that source is off.
    const Case cases[] = {
        {"the major stations alone", false, 20.0, {0, 100, 220, 320, 400}},
        {"with stations every 50 m within each picket",
         true,
         50.0,
         {0, 50, 100, 150, 200, 220, 270, 320, 370, 400}},
    };
    for (const Case& c : cases) {
        ElevationProbe t;
        t.setAlignmentId(a);
        elevationSourcesOff(t);
        t.setUseMajorStation(true);
        t.setUseAdditionalStation(c.step);
        ASSERT_TRUE(t.setAdditionalStationStep(c.every));
        EXPECT_EQ(stationsOf(t), c.expected) << c.what;
    }
}

TEST_F(Elevations, ARangeDropsTheStationsOutsideIt) {
    const ZcDbObjectId a = addAlignment(95);
    ElevationProbe t;
    t.setAlignmentId(a);
    elevationSourcesOff(t);
    t.setUseAdditionalStation(true);
    // Both automatic ends are switched off, so the range is 30 to 70 and not the alignment's 0 to
    // 95.
    t.setUseRangeAutoStart(false);
    t.setRangeStartValue(30);
    t.setUseRangeAutoEnd(false);
    t.setRangeEndValue(70);
    EXPECT_EQ(t.rangeEndValue(), 70);
    // Steps are counted from the alignment's start, not the range's: 0, 20, 40, 60 and 80 are cut
    // down to 40 and 60, then the range's own ends are added. Counting from 30 would give 50
    // instead.
    EXPECT_EQ(stationsOf(t), (std::vector<double>{30, 40, 60, 70}));
}

// Black: 10 at 0 rising to 20 at 100 (0.1). Red: 12 at 0, 15 at 50 (0.06),
// 16 at 100 (0.02). At 50 both are 15.
struct ElevationRows : Elevations {
    void SetUp() override {
        Elevations::SetUp();
        alignment = addAlignment(100);
        black = profileOn(alignment, {{0, 10}, {100, 20}});
        red = profileOn(alignment, {{0, 12}, {50, 15}, {100, 16}});
        table.setAlignmentId(alignment);
        table.setProfileBlackId(black);
        table.setProfileRedId(red);
        // The geometry sources stay on, so the black profile gives 0 and 100 and the red one 0, 50
        // and 100. With the two manual stations and the repeats merged, the rows are 0, 20, 50, 80
        // and 100.
        table.setUseMajorStation(false);
        table.setUseAdditionalStation(false);
        ZcGeDoubleArray manual;
        // One station on each side of the crossing at 50. At 20 the red is 13.2 over a black 12, a
        // fill of 1.2; at 80 it is 15.6 under 18, a cut of 2.4.
        manual.append(20);
        manual.append(80);
        table.setUseManualStation(true);
        table.setArrayManualStation(manual);
    }
    ZcDbObjectId alignment, black, red;
    ElevationProbe table;
};

TEST_F(ElevationRows, ValuesAtEveryStation) {
    const std::vector<ElevationRow> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 5u) << "the PVIs of both profiles, each once, and the manual two";
    const double stations[] = {0, 20, 50, 80, 100};
    for (int i = 0; i < 5; ++i) {
        const ElevationRow& r = rows[static_cast<std::size_t>(i)];
        const double s = stations[i];
        EXPECT_EQ(r.number, i + 1);
        EXPECT_EQ(r.station, s);
        // The distance runs forward to the next row, so the last row has none.
        if (i < 4)
            EXPECT_NEAR(r.distance, stations[i + 1] - s, 1e-12);
        else
            EXPECT_EQ(r.distance, kElevationNone);
        const double existing = 10 + 0.1 * s;
        // The red profile breaks at 50, and each side has its own line: at 20 it is 12 + 1.2 =
        // 13.2, at 80 it is 15 + 0.6 = 15.6.
        const double design = s <= 50 ? 12 + 0.06 * s : 15 + 0.02 * (s - 50);
        EXPECT_NEAR(r.existingElevation, existing, 1e-9) << s;
        EXPECT_NEAR(r.designElevation, design, 1e-9) << s;
        // Grades are plain ratios here; they turn into per mille only in the table's text.
        EXPECT_NEAR(r.existingGrade, 0.1, 1e-9) << s;
        EXPECT_EQ(r.designCurveRadius, kElevationNone) << "a tangent has no radius";
        EXPECT_NEAR(r.workElevation, design - existing, 1e-9) << s;
        // The small allowance keeps the row at 50 on the fill side even if the two formulas above
        // differ by rounding. A cut keeps its minus sign, so at 80 it is -2.4, and a row has
        // either a fill or a cut, not both.
        if (design - existing >= -1e-9) {
            EXPECT_NEAR(r.fill, design - existing, 1e-9) << s;
            EXPECT_EQ(r.cut, kElevationNone) << s;
        } else {
            EXPECT_NEAR(r.cut, design - existing, 1e-9) << s;
            EXPECT_EQ(r.fill, kElevationNone) << s;
        }
    }
    EXPECT_NEAR(rows[1].designGrade, 0.06, 1e-9);
    EXPECT_NEAR(rows[3].designGrade, 0.02, 1e-9);
    // Equal elevations: a fill of 0 and no cut.
    EXPECT_EQ(rows[2].workElevation, 0.0);
    EXPECT_EQ(rows[2].fill, 0.0);
    EXPECT_EQ(rows[2].cut, kElevationNone);
    // The grades in and out only at a design PVI.
    EXPECT_NEAR(rows[2].designGradeIn, 0.06, 1e-9);
    EXPECT_NEAR(rows[2].designGradeOut, 0.02, 1e-9);
    // These are the manual stations, which lie between design PVIs. The first and last rows are
    // not checked here, as they are PVIs with a grade on one side only.
    for (int i : {1, 3}) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].designGradeIn, kElevationNone);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].designGradeOut, kElevationNone);
    }
}

TEST_F(ElevationRows, AStationTheBlackProfileDoesNotCoverHasNoExistingValues) {
    // The black profile now ends at 50, so stations 80 and 100 lie past it. The row count stays 5
    // because the red profile still gives 100.
    table.setProfileBlackId(profileOn(alignment, {{0, 10}, {50, 15}}));
    const std::vector<ElevationRow> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 5u);
    const ElevationRow& r = rows[3];  // 80
    EXPECT_EQ(r.existingElevation, kElevationNone);
    // Work elevation, fill and cut need both profiles, so they go missing along with the existing
    // elevation, while the design value stands.
    EXPECT_EQ(r.workElevation, kElevationNone);
    EXPECT_EQ(r.fill, kElevationNone);
    EXPECT_EQ(r.cut, kElevationNone);
    EXPECT_NEAR(r.designElevation, 15.6, 1e-9);
}

TEST_F(ElevationRows, AStartWithoutFinishDoesNotAddToTheRows) {
    ASSERT_TRUE(table.startCreateTable(nullptr));
    // The second start has to drop the rows of the first. They are shared data, so appending would
    // give 10 here and would mix the rows of one table into another.
    ASSERT_TRUE(table.startCreateTable(nullptr));
    EXPECT_EQ(table.itemCount(), 5);
    table.finishCreateTable(nullptr);
    EXPECT_EQ(table.itemCount(), 0);
    // The shared pointer must not outlive the build, or a later callback could use an alignment
    // already closed.
    EXPECT_EQ(ElevationTable::feature_current_alignment, nullptr);
    // The alignment was closed each time: it opens for writing again.
    ZcDbObjectPointer<TqDbAlignment> writer(alignment, ZcDb::kForWrite);
    EXPECT_EQ(writer.openStatus(), Zcad::eOk);
}

TEST_F(ElevationRows, TheValueCallback) {
    // The callback gets no table: it reads the shared rows and the shared current item. So the
    // rows must be built first, the item set before each call, and finish called last.
    ASSERT_TRUE(table.startCreateTable(nullptr));
    auto valueAt = [](int row, const wchar_t* key, COleVariant& v) {
        ElevationTable::setCurrentItem(row);
        return ElevationProbe::layout_FeatureGetValue(key, v, nullptr);
    };
    COleVariant v;
    EXPECT_EQ(valueAt(1, L"Номер строки", v), 1);
    EXPECT_EQ(v, COleVariant(2));
    EXPECT_EQ(valueAt(1, L"Отметка - Проектная", v), 1);
    EXPECT_NEAR(v.dblVal, 13.2, 1e-9);
    // The 7.0 is a marker: if it is still there after a call, the callback wrote nothing.
    COleVariant untouched(7.0);
    // A missing value returns 0 and leaves the variant alone.
    EXPECT_EQ(valueAt(1, L"Отметка - Рабочая выемка", untouched), 0) << "no cut at 20";
    EXPECT_EQ(untouched, COleVariant(7.0));
    // The distance is an exception to that rule: the last row returns 1 and hands over the mark
    // itself, so code that uses it has to recognise the mark.
    EXPECT_EQ(valueAt(4, L"Расстояние", v), 1) << "given even without a value";
    EXPECT_EQ(v.dblVal, kElevationNone);
    // An unknown key also returns 1 but writes nothing, so a result of 1 alone does not prove that
    // the variant holds a new value.
    EXPECT_EQ(valueAt(1, L"Неизвестно", untouched), 1);
    EXPECT_EQ(untouched, COleVariant(7.0));
    EXPECT_EQ(valueAt(1, L"Пикет", v), 1);
    // A station comes as ready text, not as a number.
    EXPECT_EQ(v.vt, VT_BSTR);
    table.finishCreateTable(nullptr);
}

TEST_F(ElevationRows, AWorkbookHasTheHeadersAndAnEmptyLastDistance) {
    // Paths on V: lead into this folder, which is how the file saved below is found on disk. It
    // has to live until the workbook has been read back.
    tqtest::DriveFolder drive;
    auto* style = new TqDbTableStyle();
    ElevationTable::makeDefaultTableStyle(style);
    const ZcDbObjectId styleId = tqtest::addObject(&database, style);
    auto* made = new ElevationTable();
    made->setAlignmentId(alignment);
    made->setProfileBlackId(black);
    made->setProfileRedId(red);
    made->setUseMajorStation(false);
    // No manual stations this time, so only the PVIs at 0, 50 and 100 make rows.
    made->setUseAdditionalStation(false);
    const ZcDbObjectId tableId = tqtest::addToModelSpace(&database, made);
    {
        // The inner scope closes the table after the style is set, so that it can be opened again
        // for reading below.
        ZcDbObjectPointer<ElevationTable> table(tableId, ZcDb::kForWrite);
        ASSERT_EQ(table.openStatus(), Zcad::eOk);
        table->TqDbStyleEntity::setStyleId(styleId);
    }
    TqUtExcelDocument document;
    ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
    {
        ZcDbObjectPointer<ElevationTable> table(tableId, ZcDb::kForRead);
        ASSERT_TRUE(table->createExcelSheet(document));
    }
    ASSERT_EQ(document.save(L"V:\\elevations.xlsx", 1), 1);
    // The document is closed before the saved file is opened again for checking.
    document.quit();
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "elevations.xlsx"));

    tqtest::SavedBook book(L"V:\\elevations.xlsx");
    ASSERT_TRUE(book.sheet);
    // Row 1 holds the title, row 2 the headers and row 3 the design columns' own headers under
    // their shared one, so the data starts at row 4.
    EXPECT_EQ(book.text(1, 1), L"Ведомость отметок профиля");
    const wchar_t* plain[] = {L"№", L"Пикет", L"Расстояние, м", L"Отметка земли, м"};
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(book.text(2, c), plain[c - 1]) << c;
    EXPECT_EQ(book.text(2, 5), L"Проектный профиль");
    const wchar_t* design[] = {L"отметка, м", L"рабочая отметка, м", L"насыпь, м",
                               L"выемка, м",  L"уклон, ‰",           L"радиус, м"};
    for (int c = 5; c <= 10; ++c) EXPECT_EQ(book.text(3, c), design[c - 5]) << c;
    // Stations 0, 50 and 100 on rows 4, 6 and 8; the shifted distances
    // between them on rows 5 and 7, none after the last.
    const wchar_t* numbers[] = {L"1", L"2", L"3"};
    const wchar_t* stations[] = {L"0+00.00", L"0+50.00", L"1+00.00"};
    // From red minus black: 12 - 10 = 2 at 0, 15 - 15 = 0 at 50 and 16 - 20 = -4 at 100. The zero
    // is printed as a fill, while missing values leave the cell empty.
    const wchar_t* fills[] = {L"2.00", L"0.00", L""};
    const wchar_t* cuts[] = {L"", L"", L"-4.00"};
    for (int i = 0; i < 3; ++i) {
        // Each item takes two sheet rows, so that the shifted distance column can sit half an item
        // lower, between two stations.
        const int r = 4 + 2 * i;
        EXPECT_EQ(book.text(r, 1), numbers[i]) << r;
        EXPECT_EQ(book.text(r, 2), stations[i]) << r;
        EXPECT_EQ(book.text(r, 7), fills[i]) << r;
        EXPECT_EQ(book.text(r, 8), cuts[i]) << r;
    }
    EXPECT_EQ(book.text(4, 4), L"10.00");
    EXPECT_EQ(book.text(8, 5), L"16.00");
    // The ratio 0.06 times 1000.
    EXPECT_EQ(book.text(4, 9), L"60.0") << "per mille to one decimal";
    EXPECT_EQ(book.text(5, 3), L"50.00");
    EXPECT_EQ(book.text(7, 3), L"50.00");
    // The mark for no value must not reach the sheet as a number, although the callback returns it
    // for this row.
    EXPECT_EQ(book.value(9, 3).vt, VT_EMPTY) << "no distance after the last row";
    EXPECT_EQ(book.value(10, 1).vt, VT_EMPTY) << "nothing past the rows";
}

TEST_F(Elevations, FilingKeepsEveryFieldAndRefusesANewerVersion) {
    ElevationTable t;
    // The three ids are checked only through the filed bytes, because the getters give null for
    // ids without an object of the right class.
    t.setAlignmentId(proftest::idOf(11));
    t.setProfileBlackId(proftest::idOf(12));
    t.setProfileRedId(proftest::idOf(13));
    // The fields set from here on move away from their defaults, so a field left out on reading
    // would show. The numbers 12.5, 3.5 and 7.25 are exact in binary and can be compared with ==.
    t.setUseAdditionalStation(false);
    EXPECT_TRUE(t.setAdditionalStationStep(12.5));
    t.setUseBlackExtremum(true);
    t.setUseRedGeometry(false);
    t.setUseManualStation(true);
    ZcGeDoubleArray manual;
    manual.append(3.5);
    manual.append(7.25);
    t.setArrayManualStation(manual);
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(t);
    ElevationTable back;
    ASSERT_EQ(proftest::readBack(back, bytes), Zcad::eOk);
    EXPECT_SAME_RECORD(proftest::filedBytes(back), bytes);
    EXPECT_FALSE(back.useAdditionalStation());
    EXPECT_EQ(back.additionalStationStep(), 12.5);
    EXPECT_TRUE(back.useBlackExtremum());
    EXPECT_FALSE(back.useRedGeometry());
    ASSERT_EQ(back.arrayManualStation().length(), 2);
    EXPECT_EQ(back.arrayManualStation()[1], 7.25);

    ZcDbDwgFiler newer;
    // Only the base part is written, and the 2 takes the place of the table's own version number,
    // so the reader meets the higher version before any of the table's fields.
    ASSERT_EQ(t.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    ElevationTable refused;
    EXPECT_EQ(proftest::readBack(refused, newer.bytes()), static_cast<Zcad::ErrorStatus>(301));
}

TEST(ElevationStyle, TheTenDefaultColumns) {
    // This test has no fixture to prepare the classes, so it registers them itself.
    proftest::registerProfileClasses();
    TqDbTableStyle style;
    ElevationTable::makeDefaultTableStyle(&style);
    EXPECT_FALSE(style.canBeSorted());
    // Shifting must be allowed for the whole style before the single column marked below can use
    // it.
    EXPECT_TRUE(style.canBeShifted());
    ASSERT_EQ(style.count(), 10);
    const wchar_t* headers[] = {L"№",
                                L"Пикет",
                                L"Расстояние, м",
                                L"Отметка земли, м",
                                L"отметка, м",
                                L"рабочая отметка, м",
                                L"насыпь, м",
                                L"выемка, м",
                                L"уклон, ‰",
                                L"радиус, м"};
    for (int i = 0; i < 10; ++i) {
        const TqRsTableStyleColumn* c = style.at(i);
        EXPECT_EQ(c->headerText(), CString(headers[i])) << i;
        // Columns 4 to 9 share one upper header; the first four have none and so keep a single
        // header cell.
        EXPECT_EQ(c->upperHeaderText(), CString(i >= 4 ? L"Проектный профиль" : L"")) << i;
        // Only the distance is shifted, as it belongs to the gap between two stations.
        EXPECT_EQ(c->isShifted(), i == 2) << i;
    }
    // Find gives -1 when the text is absent, so this checks that the grade column refers to the
    // design grade's key.
    EXPECT_NE(style.at(8)->contentValue().Find(L"Уклон - Проектный"), -1);
    EXPECT_NE(style.at(8)->contentValue(), style.at(0)->contentValue());
}

}  // namespace
