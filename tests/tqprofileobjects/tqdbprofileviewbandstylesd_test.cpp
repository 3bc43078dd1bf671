/*
 * Tests for the band style that draws station data, either points or ranges, in a band under a
 * profile view. Most tests call the style directly: a fixture builds a view, a profile and two
 * records, then checks the drawn texts or calls the layout callbacks by hand. Those callbacks read
 * their row from the static SdStyle::layout_data, which drawBand also writes, so the fixture
 * clears it before and after each test. The later fixture goes through a database instead: it
 * stores the objects, appends a band to the view and draws that band, which brings in the lookup
 * of records and styles by name.
 */
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using SdStyle = TqDbProfileViewBandStyleSD;

// The band is 8 units high, the same as the style's default height, so it runs from y = -20 to y =
// -12 and its middle is at -16.
constexpr double kSdBottom = -20.0;
constexpr double kSdTop = kSdBottom + 8.0;

// A layout of one plain text, so that the drawing shows which layout drew.
void sdMark(TqRsLabelLayout& layout, const wchar_t* text, unsigned anchor) {
    // Emptying the layout first means that the mark is its sole component, even if createDefault
    // has already filled it.
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    component->anchorPoint() = anchor;
    // A failed ASSERT leaves just this helper, not the calling test, so the test would carry on
    // with an empty layout.
    ASSERT_TRUE(layout.append(component));
}

// Gathers the texts in drawing order, which lets a test compare both what was drawn and in which
// sequence. Primitives without text are skipped.
std::vector<std::wstring> sdShown(const RecordingWorldDraw& wd) {
    std::vector<std::wstring> out;
    for (const RecordedPrimitive& p : wd.primitives())
        if (!p.shown.empty()) out.push_back(p.shown);
    return out;
}

// The view maps station s to x = s and elevation e to y = 5 (e - 90).
struct SdBandDraw : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        // The context is static and outlives a fixture, so each test starts from an empty one.
        SdStyle::layout_data = SdStyle::LayoutData();
        view.setStationElevation(0, 90, 400, 120);
        EXPECT_TRUE(view.setScale(1, 5, 1));
        // The profile rises 4 units to station 200 and falls back by 400. Station 100 is therefore
        // at 100 + 4 * 100 / 200 = 102, the elevation expected further down.
        profile = proftest::profileOf({{0, 100}, {200, 104}, {400, 100}});
        points.setName(L"Колодцы");
        // This flag decides how a row is read: a point row has one station, a range row has a
        // start and an end.
        points.setIsValueRange(false);
        ranges.setName(L"Слои");
        ranges.setIsValueRange(true);
        // Both records get the same three text columns, so column indexes 0 to 2 are valid in
        // either one.
        for (TqRsProfileStationData* data : {&points, &ranges})
            for (const wchar_t* caption : {L"Тип", L"Номер", L"Глубина"})
                ASSERT_TRUE(data->columnAppend(caption, TqSt::kValueString, CString()));
    }
    void TearDown() override {
        // layout_data may still hold raw pointers to the fixture's view, profile and records. It
        // is cleared here because those members are destroyed after TearDown.
        SdStyle::layout_data = SdStyle::LayoutData();
        // The working database must go back to the previous one before the fixture's own database
        // is destroyed.
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }
    // Appends a row and returns it, so that a test can go on to hide it, move it or fill more of
    // its cells.
    TqRsProfileStationDataValue* point(double station, const wchar_t* type = L"К") {
        TqRsProfileStationDataValue* row = points.newValue();
        row->setStation(station);
        row->setValue(0, CString(type));
        return row;
    }
    // The ends are passed on as given, without sorting, so a test can also build a range whose
    // start is greater than its end.
    TqRsProfileStationDataValue* range(double from, double to, const wchar_t* type = L"С") {
        TqRsProfileStationDataValue* row = ranges.newValue();
        row->setStartStation(from);
        row->setEndStation(to);
        row->setValue(0, CString(type));
        return row;
    }
    // With the default index of -1 the whole record is drawn, otherwise just the row named. The
    // recorder is emptied first, so what sdShown returns afterwards belongs to this call alone.
    int draw(SdStyle& style, TqRsProfileStationData& data, int index = -1,
             TqRsStyleSelector* selector = nullptr, double from = 0, double to = 400) {
        wd.clear();
        return style.drawBand(&wd, kSdBottom, &view, profile.get(), from, to, &data, selector,
                              index);
    }
    // The context the callbacks read, on the row of the record.
    void onRow(TqRsProfileStationData& data, int index) {
        // Fills the shared context as a draw would, which lets the callbacks be called without
        // drawing. The reference points at the static itself, so the settings last until the next
        // onRow, draw or reset.
        SdStyle::LayoutData& d = SdStyle::layout_data;
        d.view = &view;
        d.profile = profile.get();
        d.stationData = &data;
        d.valueIndex = index;
        d.bandBottomY = kSdBottom;
        d.bandTopY = kSdTop;
    }
    int valueOf(const wchar_t* name, COleVariant& value) {
        return SdStyle::layout_FeatureGetValue(CString(name), value, nullptr);
    }

    // Members are destroyed in reverse order, so the database, declared first, outlives the view,
    // the profile and the records.
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    TqDbProfileView view;
    std::unique_ptr<TqDbProfile> profile;
    TqRsProfileStationData points, ranges;
    RecordingWorldDraw wd;
};

TEST_F(SdBandDraw, TheDefaultsLayoutsAndFeatures) {
    SdStyle style;
    EXPECT_DOUBLE_EQ(style.height(), 8.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Пикетажные данные"));
    ASSERT_EQ(style.displayStyle2dCount(), SdStyle::kComponentCount);
    EXPECT_EQ(style.displayStation()->name(), CString(L"Точечные значения"));
    EXPECT_EQ(style.displayRangeStation()->name(), CString(L"Диапазонные значения"));
    EXPECT_TRUE(style.displayStation()->visible());
    EXPECT_STREQ(SdStyle::desc()->dxfName(), L"TQDBPROFILEVIEWBANDSTYLESD");
    // Both layouts serve in either draw-label mode, point first.
    for (auto mode : {TqPf::kBandDrawLabelMode0, TqPf::kBandDrawLabelMode1}) {
        ASSERT_EQ(style.layoutCount(mode), 2);
        EXPECT_EQ(style.layoutObjectAt(0, mode), &style.layoutStation());
        EXPECT_EQ(style.layoutNameAt(1, mode), CString(L"Диапазонные значения"));
    }
    // The constructor makes no components.
    EXPECT_EQ(style.layoutStation().count(), 0);
    EXPECT_EQ(style.layoutRangeStation().count(), 0);

    struct Expected {
        TqRsLabelLayout* layout;
        // The last 21 fields are the same in both layouts: the unnumbered data value and those
        // numbered 1 to 20. Before them come 5 fields for a point (26 - 21) and 7 for a range (28
        // - 21), which is why the checks below count back from the end.
        int values;
        const wchar_t* first;
        // Codes 80 to 88 form a grid of three rows by three columns. A point has no length, so it
        // offers just the middle column: 81, 84 and 87.
        std::vector<unsigned> locations;
    };
    for (const Expected& e :
         {Expected{&style.layoutStation(), 26, L"Пикет - значение", {81, 84, 87}},
          Expected{&style.layoutRangeStation(),
                   28,
                   L"Пикет начала - значение",
                   {80, 81, 82, 83, 84, 85, 86, 87, 88}}}) {
        const TqStFeatureData& data = e.layout->featureData();
        // The count has to be fatal, since the lines below index the fields by it.
        ASSERT_EQ(data.valueCount(), e.values);
        EXPECT_EQ(data.valueAt(0)->name(), CString(e.first));
        EXPECT_EQ(data.valueAt(0)->valueType(), TqSt::kValueStation);
        EXPECT_EQ(data.valueAt(e.values - 21)->name(), CString(L"Значение данных"));
        EXPECT_EQ(data.valueAt(e.values - 20)->name(), CString(L"Значение данных 1"));
        EXPECT_EQ(data.valueAt(e.values - 1)->name(), CString(L"Значение данных 20"));
        EXPECT_EQ(data.valueAt(e.values - 1)->valueType(), TqSt::kValueString);
        ASSERT_EQ(data.locationCount(), static_cast<int>(e.locations.size()));
        for (int i = 0; i < data.locationCount(); ++i)
            EXPECT_EQ(data.locationNumber(i), e.locations[static_cast<std::size_t>(i)]);
    }
}

TEST_F(SdBandDraw, TheDefaultComponents) {
    SdStyle style;
    style.createDefault();
    style.createDefault();  // again: replaced, not doubled
    ASSERT_EQ(style.layoutStation().count(), 1);
    auto* text = dynamic_cast<TqRsLabelEntityText*>(style.layoutStation().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), CString(L"Значение"));
    EXPECT_EQ(text->anchorPoint().value(), 81u);
    EXPECT_NEAR(text->angle().value(), std::numbers::pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(text->height().value(), 2.0);
    EXPECT_DOUBLE_EQ(text->offsetY().value(), -1.5);
    EXPECT_EQ(text->attachment().value(), 5u);
    // Find returns -1 when the text is absent. The check asks that the contents mention the field,
    // and leaves the rest of the format open.
    EXPECT_NE(CString(text->contents().value()).Find(L"Значение данных"), -1);
    ASSERT_EQ(style.layoutRangeStation().count(), 3);
    // Each line joins the top and bottom anchors of one column: 80 to 86 closes the range at its
    // start, 82 to 88 at its end.
    const unsigned ends[2][2] = {{80, 86}, {82, 88}};
    for (int i = 0; i < 2; ++i) {
        auto* line = dynamic_cast<TqRsLabelEntityLine*>(style.layoutRangeStation().at(i));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->startPointAnchorPoint().value(), ends[i][0]);
        EXPECT_TRUE(line->useEndPointAnchor().value());
        EXPECT_EQ(line->endPointAnchorPoint().value(), ends[i][1]);
    }
    auto* rangeText = dynamic_cast<TqRsLabelEntityText*>(style.layoutRangeStation().at(2));
    ASSERT_NE(rangeText, nullptr);
    EXPECT_EQ(rangeText->anchorPoint().value(), 84u);
    EXPECT_DOUBLE_EQ(rangeText->height().value(), 1.5);
    EXPECT_EQ(rangeText->attachment().value(), 4u);
}

TEST_F(SdBandDraw, ASuperimposedProfileDrawsNothing) {
    SdStyle style;
    sdMark(style.layoutStation(), L"P", 84);
    point(100);
    // The same row is first drawn with an ordinary profile, so that the empty result below can
    // come from nothing but the change of profile type.
    EXPECT_EQ(draw(style, points), 1);
    EXPECT_EQ(sdShown(wd).size(), 1u);
    profile->setProfileType(TqPf::kProfileSuperimposed);
    EXPECT_EQ(draw(style, points), 0);
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(SdBandDraw, TheDefaultPointTextShowsTheRowsFirstColumnAtItsStation) {
    SdStyle style;
    style.createDefault();
    // The type goes into column 0, which the unnumbered data value field of the default text
    // reads.
    point(100, L"Колодец");
    ASSERT_EQ(draw(style, points), 1);
    const auto texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].shown, L"Колодец");
}

TEST_F(SdBandDraw, ARangeIsDrawnOnlyWhenLongerThanAThousandthOfAUnit) {
    SdStyle style;
    sdMark(style.layoutRangeStation(), L"R", 84);
    // A thousandth of a drawing unit per station: the drawn length is
    // exactly the station length over a thousand.
    EXPECT_TRUE(view.setScale(0.001, 5, 1));
    // One station at this scale is 0.001 long, exactly the limit. The comparison is strict, so the
    // range is left out.
    range(0, 1);
    // The result is 1 although nothing was drawn: it does not tell whether a row appeared. Compare
    // the 0 for a superimposed profile.
    EXPECT_EQ(draw(style, ranges), 1);
    EXPECT_TRUE(sdShown(wd).empty());
    ranges.removeAll();
    // 1.1 stations make 0.0011 drawn units, just over the limit.
    range(0, 1.1);
    EXPECT_EQ(draw(style, ranges), 1);
    EXPECT_EQ(sdShown(wd).size(), 1u);
}

TEST_F(SdBandDraw, TheBandsRangeBoundsAreIncludedWithinTheTolerance) {
    SdStyle style;
    sdMark(style.layoutStation(), L"P", 84);
    sdMark(style.layoutRangeStation(), L"R", 84);
    const double tol = proftest::tolerance();
    struct Case {
        double station;
        bool drawn;
    };
    // Half a tolerance outside either bound still counts as inside, while a tenth of a station
    // does not.
    for (const Case& c : {Case{100.0, true}, Case{100.0 - tol / 2, true}, Case{99.9, false},
                          Case{300.0, true}, Case{300.0 + tol / 2, true}, Case{300.1, false}}) {
        SCOPED_TRACE(c.station);
        points.removeAll();
        point(c.station);
        draw(style, points, -1, nullptr, 100, 300);
        EXPECT_EQ(sdShown(wd).size(), c.drawn ? 1u : 0u);
    }
    // A range needs both ends inside.
    range(100, 300);
    // This range starts one station before the band's bound of 100. It is dropped whole, not
    // clipped, so one text remains.
    range(99, 200);
    draw(style, ranges, -1, nullptr, 100, 300);
    EXPECT_EQ(sdShown(wd).size(), 1u);
    // Stations beyond the view's are not drawn either.
    points.removeAll();
    // The caller's bounds of 0 to 500 would admit station 450, but the view ends at 400 and the
    // narrower limit holds.
    point(450);
    draw(style, points, -1, nullptr, 0, 500);
    EXPECT_TRUE(sdShown(wd).empty());
}

TEST_F(SdBandDraw, HiddenRowsAndHiddenComponentsAreNeverDrawn) {
    SdStyle style;
    sdMark(style.layoutStation(), L"P", 84);
    point(100);
    point(200)->setVisibility(false);
    point(300);
    draw(style, points);
    EXPECT_EQ(sdShown(wd).size(), 2u);
    draw(style, points, 1);
    EXPECT_TRUE(sdShown(wd).empty()) << "also when the index names it";
    draw(style, points, 2);
    EXPECT_EQ(sdShown(wd).size(), 1u);
    // After drawing a single row, the shared context still names that row by its index in the
    // record, not by its place among the visible rows.
    EXPECT_EQ(SdStyle::layout_data.valueIndex, 2);
    style.displayStation()->setVisible(false);
    draw(style, points);
    EXPECT_TRUE(sdShown(wd).empty());
}

TEST_F(SdBandDraw, ASelectorChoosesTheRangeStyleByTheDrawnLength) {
    SdStyle style;
    sdMark(style.layoutRangeStation(), L"own", 84);
    auto* other = new SdStyle();
    sdMark(other->layoutRangeStation(), L"other", 84);
    // The selector holds an id, not a pointer, so the other style has to be in a database before
    // it can be chosen.
    const ZcDbObjectId otherId = tqtest::addObject(&database, other);
    // The horizontal scale is 1, so drawn lengths equal station lengths. 50 falls within the
    // selector's 0 to 100 and takes the other style; 200 matches no entry and falls back to the
    // style being drawn.
    range(0, 50);     // drawn 50 long
    range(100, 300);  // drawn 200 long
    TqRsStyleSelector selector;
    selector.setUseSelector(true);
    ASSERT_TRUE(selector.append(0, 100, otherId));
    draw(style, ranges, -1, &selector);
    EXPECT_EQ(sdShown(wd), (std::vector<std::wstring>{L"other", L"own"}));
    // A choice that does not open leaves the range undrawn.
    ASSERT_TRUE(selector.setAt(0, TqRsStyleSelector::Range(0, 100, proftest::idOf(999999))));
    draw(style, ranges, -1, &selector);
    EXPECT_EQ(sdShown(wd), (std::vector<std::wstring>{L"own"}));
    // Points never ask the selector.
    sdMark(style.layoutStation(), L"point", 84);
    // The selector still holds the id that does not open, so the text appears because the point
    // goes straight to its own style.
    point(20);
    draw(style, points, -1, &selector);
    EXPECT_EQ(sdShown(wd), (std::vector<std::wstring>{L"point"}));
}

TEST_F(SdBandDraw, LocationsOfPointsAndRanges) {
    point(100);
    range(100, 300);
    ZcGePoint2d at;
    onRow(points, 0);
    const double middle = kSdBottom + 4.0;
    struct Case {
        unsigned code;
        double x, y;
    };
    // The x is the point's station and the y goes from the band's top through its middle to its
    // bottom.
    for (const Case& c : {Case{81, 100, kSdTop}, Case{84, 100, middle}, Case{87, 100, kSdBottom}}) {
        ASSERT_EQ(SdStyle::layout_FeatureGetLocation(c.code, at, nullptr), 1) << c.code;
        EXPECT_DOUBLE_EQ(at.x, c.x);
        EXPECT_DOUBLE_EQ(at.y, c.y);
    }
    // 80, 82 and 86 are corners that exist for a range but not for a point; 89 is past the grid
    // for both.
    for (unsigned code : {80u, 82u, 86u, 89u})
        EXPECT_EQ(SdStyle::layout_FeatureGetLocation(code, at, nullptr), 0) << code;
    onRow(ranges, 0);
    // A code is 80 + 3 * row + column, with rows from the top and columns from the start. For
    // example, 85 = 80 + 3 * 1 + 2 is the middle row at the end, (300, -16), and 87 is the bottom
    // row halfway along, (200, -20).
    for (const Case& c : {Case{80, 100, kSdTop}, Case{81, 200, kSdTop}, Case{82, 300, kSdTop},
                          Case{83, 100, middle}, Case{85, 300, middle}, Case{86, 100, kSdBottom},
                          Case{87, 200, kSdBottom}, Case{88, 300, kSdBottom}}) {
        ASSERT_EQ(SdStyle::layout_FeatureGetLocation(c.code, at, nullptr), 1) << c.code;
        EXPECT_DOUBLE_EQ(at.x, c.x);
        EXPECT_DOUBLE_EQ(at.y, c.y);
    }
    EXPECT_EQ(SdStyle::layout_FeatureGetLocation(79, at, nullptr), 0);
    EXPECT_EQ(SdStyle::layout_FeatureGetLocation(89, at, nullptr), 0);
    onRow(ranges, 1);
    EXPECT_EQ(SdStyle::layout_FeatureGetLocation(80, at, nullptr), 0) << "no such row";
    onRow(ranges, 0);
    // Without a view there is nothing to turn a station into x, so the callback returns 0.
    SdStyle::layout_data.view = nullptr;
    EXPECT_EQ(SdStyle::layout_FeatureGetLocation(80, at, nullptr), 0);
}

TEST_F(SdBandDraw, TheDataValueFieldsNameTheirColumns) {
    TqRsProfileStationDataValue* row = point(100, L"Колодец");
    row->setValue(1, CString(L"12"));
    row->setValue(2, CString(L"1.5"));
    onRow(points, 0);
    struct Case {
        const wchar_t* name;
        int result;
        const wchar_t* text;  // null: the value untouched
    };
    // The number in a field name counts columns from 1, so 2 reads column index 1, and no number
    // means the first column. 0, 4 and X name no column and give 0. An unrelated name gives 1 and
    // leaves the value alone, whereas a name that has the phrase in it but does not begin with it
    // gives 0.
    for (const Case& c :
         {Case{L"Значение данных", 1, L"Колодец"}, Case{L"Значение данных 1", 1, L"Колодец"},
          Case{L"Значение данных 2", 1, L"12"}, Case{L"Значение данных 3", 1, L"1.5"},
          Case{L"Значение данных 0", 0, nullptr}, Case{L"Значение данных 4", 0, nullptr},
          Case{L"Значение данных X", 0, nullptr}, Case{L"Другое поле", 1, nullptr},
          Case{L"Моё Значение данных", 0, nullptr}}) {
        SCOPED_TRACE(c.name);
        // A known starting value makes it visible when the callback leaves its argument untouched.
        COleVariant value(L"прежнее");
        EXPECT_EQ(valueOf(c.name, value), c.result);
        EXPECT_EQ(CString(value.bstrVal), CString(c.text ? c.text : L"прежнее"));
    }
    // With two columns the third is none.
    points.columnRemoveAt(2);
    COleVariant value;
    EXPECT_EQ(valueOf(L"Значение данных 3", value), 0);
    // An unset cell shows "." and is no value.
    row->setValue(1, CString(L"."));
    EXPECT_EQ(valueOf(L"Значение данных 2", value), 0);
    // No record, no row.
    SdStyle::layout_data.stationData = nullptr;
    EXPECT_EQ(valueOf(L"Значение данных", value), 0);
}

TEST_F(SdBandDraw, StationsAndElevationsOfTheRow) {
    TqRsProfileStationDataValue* row = point(100);
    row->setElevation(55.5);
    onRow(points, 0);
    COleVariant value;
    ASSERT_EQ(valueOf(L"Пикет - отметка на профиле", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 102.0);
    ASSERT_EQ(valueOf(L"Пикет - значение", value), 1);
    // The station arrives as text already formatted, unlike the elevations, which arrive as
    // doubles.
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_FALSE(CString(value.bstrVal).IsEmpty());
    ASSERT_EQ(valueOf(L"Отметка", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 55.5);
    // An elevation the record does not use, or one never set, is no value.
    EXPECT_EQ(valueOf(L"Отметка начала", value), 0);
    points.setUseElevation(false);
    EXPECT_EQ(valueOf(L"Отметка", value), 0);
    points.setUseElevation(true);
    row->setElevation(-1e20);
    EXPECT_EQ(valueOf(L"Отметка", value), 0);
    // A station off the profile has no elevation on it.
    row->setStation(450);
    EXPECT_EQ(valueOf(L"Пикет - отметка на профиле", value), 0);

    // The ends are reversed on purpose. The start field reads the smaller station, 100, at
    // elevation 102; the end field reads 300, which lies on the falling side at 104 - 4 * 100 /
    // 200 = 102.
    TqRsProfileStationDataValue* layer = range(300, 100);
    layer->setStartElevation(1.0);
    ranges.setUseStartElevation(true);
    onRow(ranges, 0);
    ASSERT_EQ(valueOf(L"Пикет начала - отметка на профиле", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 102.0) << "the smaller end";
    ASSERT_EQ(valueOf(L"Пикет конца - отметка на профиле", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 102.0);
    ASSERT_EQ(valueOf(L"Отметка начала", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 1.0);
    // Only the start elevation was set and switched on, so the end one has no value.
    EXPECT_EQ(valueOf(L"Отметка конца", value), 0);
}

TEST_F(SdBandDraw, FilingKeepsTheLayoutsAndReadsOlderAndNewerRecords) {
    SdStyle a;
    a.createDefault();
    sdMark(a.layoutStation(), L"своя", 87);
    SdStyle b;
    ASSERT_EQ(proftest::readBack(b, proftest::filedBytes(a)), Zcad::eOk);
    ASSERT_EQ(b.layoutStation().count(), 1);
    // This is the name sdMark gives; a default component would be called Значение. It shows that
    // the edited layout was read back, not one made anew.
    EXPECT_EQ(b.layoutStation().at(0)->name(), CString(L"Метка"));
    EXPECT_EQ(b.layoutRangeStation().count(), 3);
    // The feature set stays this style's binding.
    EXPECT_EQ(b.layoutStation().featureData().valueCount(), 26);
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler filer;
        // The qualified call writes just the base class's fields. A version number written by hand
        // then stands where the style's own part begins, with no layouts after it.
        a.TqDbProfileViewBandStyle::dwgOutFields(&filer);
        filer.writeUInt32(version);
        SdStyle c;
        const Zcad::ErrorStatus es = proftest::readBack(c, filer.bytes());
        // Version 0 reads without error and leaves the layouts empty. Version 2, newer than the
        // style knows, is refused with an error, and the layouts stay as constructed too.
        EXPECT_EQ(static_cast<int>(es), version == 0 ? 0 : 301);
        EXPECT_EQ(c.layoutStation().count(), 0) << "as constructed";
        EXPECT_EQ(c.layoutRangeStation().featureData().valueCount(), 28);
    }
}

TEST_F(SdBandDraw, ACopyHasItsOwnBoundLayouts) {
    SdStyle a;
    a.createDefault();
    a.setHeight(12.0);
    std::unique_ptr<SdStyle> b(static_cast<SdStyle*>(a.clone()));
    EXPECT_DOUBLE_EQ(b->height(), 12.0);
    EXPECT_EQ(b->layoutRangeStation().count(), 3);
    EXPECT_EQ(b->layoutCount(TqPf::kBandDrawLabelMode0), 2);
    // The copy has to hand out the address of its own layout. If it kept the source's binding,
    // edits made through the copy would reach the source, and the pointer would dangle once the
    // source was gone.
    EXPECT_EQ(b->layoutObjectAt(0, TqPf::kBandDrawLabelMode0), &b->layoutStation());
    EXPECT_EQ(b->layoutStation().featureData().valueCount(), 26);
    SdStyle c;
    EXPECT_EQ(c.copyFrom(&a), Zcad::eOk);
    EXPECT_EQ(c.layoutStation().count(), 1);
}

// The band of a view draws the record it names by its style; a style named
// "#" and a text column's caption draws each row by the style its cell
// names.
struct SdBandInView : proftest::LoadedDrawingTest {
    void SetUp() override {
        proftest::LoadedDrawingTest::SetUp();
        auto* v = new TqDbProfileView();
        v->setStationElevation(0, 90, 400, 120);
        EXPECT_TRUE(v->setScale(1, 5, 1));
        viewId = tqtest::addToModelSpace(db(), v);
        auto* p = new TqDbProfile();
        for (const ZcGePoint2d& q : {ZcGePoint2d(0, 100), ZcGePoint2d(400, 104)})
            p->pviAppend(q.x, q.y);
        ASSERT_TRUE(p->calculate());
        auto* data = new TqRsProfileStationData();
        data->setName(L"Колодцы");
        ASSERT_TRUE(data->columnAppend(L"Тип", TqSt::kValueString, CString()));
        ASSERT_TRUE(data->columnAppend(L"Глубина", TqSt::kValueDouble, CString()));
        // The three cells cover an exact style name, one that differs only in case, and one that
        // matches no style.
        for (const auto& [station, type] :
             {std::pair{100.0, L"Колодец"}, std::pair{200.0, L"камера"},
              std::pair{300.0, L"Нет такого"}}) {
            TqRsProfileStationDataValue* row = data->newValue();
            row->setStation(station);
            row->setValue(0, CString(type));
        }
        p->stationDataSet().append(data);
        profileId = tqtest::addToModelSpace(db(), p);
    }
    ZcDbObjectId addStyle(const wchar_t* name, const wchar_t* mark) {
        const ZcDbObjectId id = TqPfStyleManager().createDefault(TqPf::kStyleBandSD, name, db());
        ZcDbObjectPointer<SdStyle> style(id, ZcDb::kForWrite);
        // A function that returns a value cannot use ASSERT, so the open status is expected here
        // and tested again before the style is used.
        EXPECT_EQ(style.openStatus(), Zcad::eOk);
        if (style.openStatus() == Zcad::eOk) sdMark(style->layoutStation(), mark, 84);
        return id;
    }
    std::vector<std::wstring> drawBand(const ZcDbObjectId& styleId, const wchar_t* record) {
        {
            // The inner scope closes the view after writing, before it is opened again for reading
            // below.
            ZcDbObjectPointer<TqDbProfileView> v(viewId, ZcDb::kForWrite);
            auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeStationData);
            band->setStyle(styleId);
            band->setProfile1(profileId);
            band->setStationDataName(record);
            v->bandSet()->bandBottomAppend(band);
        }
        ZcDbObjectPointer<TqDbProfileView> v(viewId, ZcDb::kForRead);
        // Each call appends one more band to the same view, so the last one is the band just
        // added.
        TqRsProfileViewBand* band = v->bandSet()->bandBottomAt(v->bandSet()->bandBottomCount() - 1);
        RecordingWorldDraw wd;
        int marker = 1;
        ZcArray<ZcGePoint2d> starts, ends;
        band->worldDraw(&wd, marker, starts, ends);
        std::vector<std::wstring> marks;
        for (const RecordedPrimitive& p : wd.primitives())
            if (!p.shown.empty() && p.shown.size() <= 2) marks.push_back(p.shown);
        return marks;
    }
    ZcDbObjectId viewId, profileId;
};

TEST_F(SdBandInView, TheBandDrawsItsRecordByItsStyle) {
    const ZcDbObjectId plain = addStyle(L"Простой", L"P");
    // A plain style ignores the type cell, so all three rows are drawn, including the one whose
    // type names no style.
    EXPECT_EQ(drawBand(plain, L"Колодцы"), (std::vector<std::wstring>{L"P", L"P", L"P"}));
    EXPECT_TRUE(drawBand(plain, L"Нет записи").empty());
}

TEST_F(SdBandInView, AHashStylePicksEachRowsStyleByItsCell) {
    const ZcDbObjectId hash = addStyle(L"#Тип", L"H");
    addStyle(L"Колодец", L"W");
    addStyle(L"Камера", L"C");
    // Names compare without regard to case; a row naming no style is not
    // drawn.
    EXPECT_EQ(drawBand(hash, L"Колодцы"), (std::vector<std::wstring>{L"W", L"C"}));
    // A numeric column or a missing one draws nothing.
    const ZcDbObjectId numeric = addStyle(L"#Глубина", L"N");
    EXPECT_TRUE(drawBand(numeric, L"Колодцы").empty());
    const ZcDbObjectId missing = addStyle(L"#Нет", L"M");
    EXPECT_TRUE(drawBand(missing, L"Колодцы").empty());
    // The bands that draw nothing must do so quietly, without an entry in the abort log.
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace
