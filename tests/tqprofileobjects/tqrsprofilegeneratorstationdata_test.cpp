// A profile generator's station-data labels: the feature set of station
// data label styles, its values and locations for point and range rows, and
// the labels drawn for a table's rows, one style per row by a column's text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"

namespace {

using Gen = TqRsProfileGenerator;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// The module loaded; a view of stations 0 to 400 and elevations 0 to 20
// drawn 1 : 5 (station s at x = s, elevation e at y = 5 e); a profile from
// 10 at 0 to 14 at 400 with a point table (wells) and a range table
// (layers), each of a text "Тип", a text "Номер" and an elevation "Глубина"
// column.
struct StationDataLabels : proftest::LoadedDrawingTest {
    // The base fixture loads the module first, and a fatal failure there ends the set-up before
    // db() is used. The tables go into the profile while the test still owns it. After release()
    // the database holds it, and the object is reached again by opening its id. The profile climbs
    // 4 over 400, so its elevation at station s is 10 + s / 100, which gives the 11 at 100 and the
    // 12 at 200 that the tests expect.
    void SetUp() override {
        proftest::LoadedDrawingTest::SetUp();
        if (HasFatalFailure()) return;
        auto* v = new TqDbProfileView();
        v->setStyleId(TqPfStyleManager::styleStandardIfAny(TqPf::kStyleView, db()));
        EXPECT_TRUE(v->setScale(1.0, 5.0, 1.0));
        v->setStationElevation(0, 0, 400, 20);
        viewId = tqtest::addToModelSpace(db(), v);
        auto made = proftest::profileOf({{0, 10}, {400, 14}});
        for (bool range : {false, true}) {
            auto* table = new TqRsProfileStationData();
            table->setName(range ? L"Слои" : L"Колодцы");
            table->setIsValueRange(range);
            table->columnAppend(L"Тип", TqSt::kValueString, CString());
            table->columnAppend(L"Номер", TqSt::kValueString, CString());
            table->columnAppend(L"Глубина", TqSt::kValueElevation, CString());
            made->stationDataSet().append(table);
        }
        profileId = tqtest::addToModelSpace(db(), made.release());
        ASSERT_EQ(zcdbOpenObject(profile, profileId, ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForRead), Zcad::eOk);
    }
    // A failed open in SetUp leaves its pointer null, hence the tests before closing. The layout
    // data is static and may still point at this test's generator, row, profile and view, so it is
    // cleared here and does not reach the next test.
    void TearDown() override {
        if (profile) profile->close();
        if (view) view->close();
        Gen::clearLayout();
        proftest::LoadedDrawingTest::TearDown();
    }
    // The tables are found by the names given in SetUp and dereferenced without a test, so a
    // renamed table there must be renamed here too.
    TqRsProfileStationData& wells() { return *profile->stationDataSet().at(L"Колодцы"); }
    TqRsProfileStationData& layers() { return *profile->stationDataSet().at(L"Слои"); }
    // Indices 0 and 2 follow the order in which SetUp appended the columns. The text column
    // between them stays unset, and a test that needs it sets it itself.
    TqRsProfileStationDataValue* well(double station, const wchar_t* type, double depth = 0.0) {
        TqRsProfileStationDataValue* row = wells().newValue();
        row->setStation(station);
        row->setValue(0, CString(type));
        row->setValue(2, depth);
        return row;
    }
    TqRsProfileStationDataValue* layer(double from, double to, const wchar_t* type) {
        TqRsProfileStationDataValue* row = layers().newValue();
        row->setStartStation(from);
        row->setEndStation(to);
        row->setValue(0, CString(type));
        return row;
    }
    // A station-data label style of one text showing the field at the
    // location, entered under the name in the kind-38 node.
    ZcDbObjectId addStyle(const wchar_t* name, const wchar_t* text, unsigned location = 60) {
        auto* style = new TqDbLabelStyle();
        style->setName(name);
        auto* component = new TqRsLabelEntityText(nullptr);
        component->setName(L"Текст");
        component->contents() = CString(text);
        component->anchorEntity() = CString(TqSt::kLabelAnchorObject);
        component->anchorPoint() = location;
        component->height() = 2.5;
        // The layout owns the component once append accepts it. On a refusal it is still ours, and
        // deleting it here avoids a leak.
        if (!style->layout().append(component)) delete component;
        ZcDbObjectId id;
        EXPECT_EQ(db()->addZcDbObject(id, style), Zcad::eOk);
        // The style is closed as soon as it has its id. From then on the tree node and the
        // generators refer to it by that id and not by this pointer.
        style->close();
        ZcDbObjectPointer<TqDbTreeNode> node(
            TqPfStyleManager::styleRoot(TqPf::kStyleLabelStationData, db()), ZcDb::kForWrite);
        EXPECT_EQ(node.openStatus(), Zcad::eOk);
        if (node.openStatus() == Zcad::eOk) EXPECT_GE(node->setAt(CString(name), id, true), 0);
        return id;
    }
    // The generator's labels: the texts drawn, in order.
    std::vector<std::wstring> labelsOf(const Gen& g) {
        RecordingWorldDraw draw;
        g.generateLabels(&draw, profile, view);
        std::vector<std::wstring> out;
        // Text primitives alone are kept, in drawing order, so a label shows up as one string and
        // the comparisons below depend on the order of the table's rows.
        for (const RecordedPrimitive& p : draw.ofKind(RecordedPrimitive::Kind::kText))
            out.push_back(p.shown);
        lastDraw = draw.ofKind(RecordedPrimitive::Kind::kText);
        return out;
    }
    Gen generatorOf(const wchar_t* table, const ZcDbObjectId& style) {
        Gen g;
        g.setGeneratorType(Gen::kStationData);
        g.setStationDataName(table);
        g.setStyleId(style);
        return g;
    }
    // The drawing context on a row, as a generation sets it.
    void onRow(Gen& g, TqRsProfileStationDataValue* row) {
        // The layout data keeps the address of the generator, so g must outlive the queries made
        // after this call. The other profile is not set here. It keeps whatever value it had, and
        // a test that needs one sets and clears it itself.
        Gen::layout_data.generator = &g;
        Gen::layout_data.profile = profile;
        Gen::layout_data.view = view;
        Gen::layout_data.stationDataValue = row;
    }
    // The result is 1 when the name is answered and 0 when it is refused for the current row. No
    // label component is passed, so names that need one cannot be asked this way.
    int valueOf(const wchar_t* name, COleVariant& value) {
        return Gen::layout_FeatureGetValueStationData(CString(name), value, nullptr);
    }

    ZcDbObjectId viewId, profileId;
    TqDbProfile* profile = nullptr;
    TqDbProfileView* view = nullptr;
    std::vector<RecordedPrimitive> lastDraw;
};

TEST_F(StationDataLabels, TheFeatureSetOfStationDataStyles) {
    TqStFeatureData data;
    TqDbLabelStyle style;
    Gen g;
    g.setGeneratorType(Gen::kStationData);
    // The view has to be in the layout data before the connection, because the style's layout
    // takes its horizontal and vertical scales from it.
    Gen::layout_data.view = view;
    Gen::connectToLabelStyleDataStationData(data, &style);
    EXPECT_DOUBLE_EQ(style.layout().scaleViewHorizontalSD(), view->scaleHorizontal());
    EXPECT_DOUBLE_EQ(style.layout().scaleViewVerticalSD(), view->scaleVertical());
    ASSERT_EQ(data.valueCount(), 59);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Название трассы"));
    EXPECT_EQ(data.valueAt(3)->name(), CString(L"Пикет - значение"));
    EXPECT_EQ(data.valueAt(3)->valueType(), TqSt::kValueStation);
    EXPECT_EQ(data.valueAt(38)->name(), CString(L"Значение данных"));
    // The last index, 58, lies twenty places past the unnumbered data value at 38, which leaves
    // room for the numbers 1 to 20.
    EXPECT_EQ(data.valueAt(58)->name(), CString(L"Значение данных 20"));
    ASSERT_EQ(data.locationCount(), 38);
    // The order counts as well as the set: location numbers are not sorted, and an index stands
    // for the number at that place. The first ten and the last of the 38 are pinned down.
    const unsigned first[] = {60, 140, 144, 148, 61, 72, 62, 63, 73, 1100};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(data.locationNumber(i), first[i]) << i;
    EXPECT_EQ(data.locationNumber(37), 1102u);
}

TEST_F(StationDataLabels, PointAndRangeGroupsAnswerOnlyForTheirKindOfRow) {
    Gen g;
    g.setGeneratorType(Gen::kStationData);
    TqRsProfileStationDataValue* point = well(100, L"К");
    TqRsProfileStationDataValue* range = layer(100, 300, L"С");
    COleVariant value;
    ZcGePoint2d at;
    onRow(g, point);
    ASSERT_EQ(valueOf(L"Пикет - отметка на профиле", value), 1);
    // At station 100 the profile is at 10 + 100 / 100 = 11. The location on the profile below is
    // the same point in the drawing, at y = 5 * 11 = 55.
    EXPECT_DOUBLE_EQ(value.dblVal, 11.0);
    for (const wchar_t* name : {L"Пикет начала - значение", L"Пикет середины - отметка на профиле",
                                L"Пикет конца - разность отметок Этот - Другой"})
        EXPECT_EQ(valueOf(name, value), 0) << name;
    ASSERT_EQ(Gen::layout_FeatureGetLocation(60, at, nullptr), 1);
    EXPECT_DOUBLE_EQ(at.x, 100.0);
    EXPECT_DOUBLE_EQ(at.y, 55.0);
    ASSERT_EQ(Gen::layout_FeatureGetLocation(62, at, nullptr), 1);
    // The view ends at elevation 20, drawn five times as high, so its top is at y = 100 whatever
    // the profile's elevation is.
    EXPECT_DOUBLE_EQ(at.y, 100.0) << "the view's top";
    for (unsigned n : {64u, 100u, 68u, 141u, 71u})
        EXPECT_EQ(Gen::layout_FeatureGetLocation(n, at, nullptr), 0) << n;
    onRow(g, range);
    ASSERT_EQ(valueOf(L"Пикет середины - отметка на профиле", value), 1);
    // The row runs from 100 to 300, so its middle is station 200, where the profile is at 12.
    // Location 100 below gives the same station as x.
    EXPECT_DOUBLE_EQ(value.dblVal, 12.0);
    EXPECT_EQ(valueOf(L"Пикет - значение", value), 0);
    EXPECT_EQ(valueOf(L"Пикет - отметка на профиле", value), 0);
    ASSERT_EQ(Gen::layout_FeatureGetLocation(100, at, nullptr), 1);
    EXPECT_DOUBLE_EQ(at.x, 200.0);
    ASSERT_EQ(Gen::layout_FeatureGetLocation(70, at, nullptr), 1);
    EXPECT_DOUBLE_EQ(at.x, 300.0);
    EXPECT_DOUBLE_EQ(at.y, 100.0);
    for (unsigned n : {60u, 62u, 140u, 142u, 146u, 150u})
        EXPECT_EQ(Gen::layout_FeatureGetLocation(n, at, nullptr), 0) << n;
    // The row's own elevation does not depend on the kind of table.
    range->setElevation(7.5);
    ASSERT_EQ(valueOf(L"Отметка", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 7.5);
}

TEST_F(StationDataLabels, DataValuesNameTheirColumns) {
    Gen g;
    // Column 0 holds the type and column 1 the number, so the unnumbered name reads the first
    // column and number 2 the second.
    TqRsProfileStationDataValue* row = well(100, L"Колодец");
    row->setValue(1, CString(L"К-7"));
    onRow(g, row);
    struct Case {
        const wchar_t* name;
        int result;
        const wchar_t* text;  // null: untouched
    };
    // Numbers count from 1, so 0 is refused, as are a number that is not a number and a fourth
    // column in a table of three. The words must also stand at the start of the name. A name with
    // nothing of the data value in it gives 1 and leaves the value alone, so a result of 1 does
    // not by itself mean that the value was written.
    for (const Case& c :
         {Case{L"Значение данных", 1, L"Колодец"}, Case{L"Значение данных 2", 1, L"К-7"},
          Case{L"Значение данных 0", 0, nullptr}, Case{L"Значение данных X", 0, nullptr},
          Case{L"Значение данных 4", 0, nullptr}, Case{L"Прочее Значение данных", 0, nullptr},
          Case{L"Прочее", 1, nullptr}}) {
        // The value starts with a known text, which shows whether a refused name has written to
        // it.
        COleVariant value(L"прежнее");
        EXPECT_EQ(valueOf(c.name, value), c.result) << c.name;
        EXPECT_EQ(CString(value.bstrVal), CString(c.text ? c.text : L"прежнее")) << c.name;
    }
    // A cell holding a single dot counts as having no value: the name is refused although the
    // column exists.
    row->setValue(1, CString(L"."));
    COleVariant value;
    EXPECT_EQ(valueOf(L"Значение данных 2", value), 0);
    // The third column is an elevation.
    ASSERT_EQ(valueOf(L"Значение данных 3", value), 1);
}

TEST_F(StationDataLabels, DifferencesAgainstTheOtherProfile) {
    ZcDbObjectId otherId;
    {
        // The other profile is flat at elevation 0, so a difference against it equals the
        // elevation it is taken from: 8.25 for the row and 11 for the profile at station 100.
        auto other = proftest::profileOf({{0, 0}, {400, 0}});
        otherId = tqtest::addToModelSpace(db(), other.release());
    }
    Gen g;
    TqRsProfileStationDataValue* row = well(100, L"К");
    row->setElevation(8.25);
    onRow(g, row);
    COleVariant value(L"прежнее");
    EXPECT_EQ(valueOf(L"Разность отметок Отметка - Другой", value), 1);
    EXPECT_EQ(value.vt, VT_BSTR) << "empty without an other profile";
    TqDbProfile* other = nullptr;
    ASSERT_EQ(zcdbOpenObject(other, otherId, ZcDb::kForRead), Zcad::eOk);
    Gen::layout_data.otherProfile = other;
    ASSERT_EQ(valueOf(L"Разность отметок Отметка - Другой", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 8.25);
    ASSERT_EQ(valueOf(L"Разность отметок Этот - Отметка", value), 1);
    // The second name in the label is subtracted from the first: the profile's 11 less the row's
    // 8.25 is 2.75. Swapping the order would change the sign.
    EXPECT_DOUBLE_EQ(value.dblVal, 11.0 - 8.25);
    ASSERT_EQ(valueOf(L"Пикет - разность отметок Этот - Другой", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 11.0);
    ZcGePoint2d at;
    ASSERT_EQ(Gen::layout_FeatureGetLocation(72, at, nullptr), 1);
    EXPECT_DOUBLE_EQ(at.y, 0.0);
    // A table without elevations has none.
    wells().setUseElevation(false);
    EXPECT_EQ(valueOf(L"Отметка", value), 0);
    // The layout's pointer is dropped before the object is closed, so it does not refer to a
    // closed profile.
    Gen::layout_data.otherProfile = nullptr;
    other->close();
}

TEST_F(StationDataLabels, AColumnValueGivesTheDepthBelowTheProfile) {
    Gen g;
    onRow(g, well(100, L"К", 1.5));
    TqRsLabelEntityText component(nullptr);
    // The component names the column whose value places the label. Locations 1100 and 73 read the
    // same 1.5 differently. The first takes it down from the profile, 11 - 1.5 = 9.5, drawn at y =
    // 47.5. The second takes it as an elevation, drawn at y = 7.5.
    component.elevationSD() = CString(L"Глубина");
    ZcGePoint2d at;
    ASSERT_EQ(Gen::layout_FeatureGetLocation(1100, at, &component), 1);
    EXPECT_DOUBLE_EQ(at.x, 100.0);
    EXPECT_DOUBLE_EQ(at.y, 5.0 * (11.0 - 1.5));
    ASSERT_EQ(Gen::layout_FeatureGetLocation(73, at, &component), 1);
    EXPECT_DOUBLE_EQ(at.y, 5.0 * 1.5);
    // Without a component, a caption, or with a column of another type.
    EXPECT_EQ(Gen::layout_FeatureGetLocation(1100, at, nullptr), 0);
    component.elevationSD() = CString(L"Тип");
    EXPECT_EQ(Gen::layout_FeatureGetLocation(1100, at, &component), 0);
    COleVariant value;
    EXPECT_EQ(Gen::layout_FeatureGetStationData(L"Тип", TqSt::kValueString, value), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"К"));
    // The column exists but holds text. The type asked for must be the column's own, and no
    // conversion is tried.
    EXPECT_EQ(Gen::layout_FeatureGetStationData(L"Тип", TqSt::kValueElevation, value), 0);
    EXPECT_EQ(Gen::layout_FeatureGetStationData(L"Нет", TqSt::kValueString, value), 0);
}

TEST_F(StationDataLabels, TheGraphIsReversedOnlyForStationDataAndBothFlags) {
    Gen g;
    g.setGeneratorType(Gen::kPVI);
    onRow(g, nullptr);
    // Starting from true separates the two ways of giving 0: another kind of generator leaves the
    // flag as it was, while a station-data one writes false into it.
    bool reversed = true;
    EXPECT_EQ(Gen::layout_FeatureGetIsGraphReversed(reversed), 0);
    EXPECT_TRUE(reversed) << "untouched for another kind";
    g.setGeneratorType(Gen::kStationData);
    EXPECT_EQ(Gen::layout_FeatureGetIsGraphReversed(reversed), 0);
    EXPECT_FALSE(reversed);
    // A view style drawn right to left that negates offsets.
    auto* style = new TqDbProfileViewStyle();
    style->setGraphDirection(TqPf::kGraphRightToLeft);
    style->setUseNegateOffset(true);
    ZcDbObjectId styleId;
    ASSERT_EQ(db()->addZcDbObject(styleId, style), Zcad::eOk);
    style->close();
    // The fixture holds the view open for reading, so it is raised to writing for the change of
    // style and lowered again before the generator looks at it.
    view->upgradeOpen();
    view->setStyleId(styleId);
    view->downgradeOpen();
    EXPECT_EQ(Gen::layout_FeatureGetIsGraphReversed(reversed), 1);
    EXPECT_TRUE(reversed);
}

TEST_F(StationDataLabels, EveryVisibleRowInTheViewIsLabelled) {
    well(100, L"К");
    well(200, L"К")->setVisibility(false);
    well(300, L"К");
    well(500, L"К");
    Gen g = generatorOf(L"Колодцы", addStyle(L"Простой", L"P"));
    // Of the four rows, 200 is hidden and 500 lies past the view's end at 400, which leaves 100
    // and 300.
    EXPECT_EQ(labelsOf(g), (std::vector<std::wstring>{L"P", L"P"}));
    // With the use-end flag off the generator's own end counts. An end of 250 drops the row at
    // 300, and the hidden row at 200 stays out, so one label is left.
    g.setUseEnd(false);
    g.setEnd(250);
    EXPECT_EQ(labelsOf(g).size(), 1u);
    EXPECT_TRUE(labelsOf(generatorOf(L"Нет", addStyle(L"Другой", L"P"))).empty());
}

// After the hash the style's name gives a column, and each row's text there is looked up as a
// style name. The lookup ignores case, so КАМЕРА finds Камера. A text that names no style leaves
// its row without a label, and the hash style does not stand in: no H is drawn for the row at 300.
TEST_F(StationDataLabels, AHashStyleLabelsEachRowWithTheStyleItsCellNames) {
    well(100, L"Колодец");
    well(200, L"КАМЕРА");
    well(300, L"Нет такого");
    addStyle(L"Колодец", L"W");
    addStyle(L"Камера", L"C");
    Gen g = generatorOf(L"Колодцы", addStyle(L"#Тип", L"H"));
    EXPECT_EQ(labelsOf(g), (std::vector<std::wstring>{L"W", L"C"}));
    // On a numeric column, or a column the table lacks, the style serves
    // every row itself.
    EXPECT_EQ(labelsOf(generatorOf(L"Колодцы", addStyle(L"#Глубина", L"N"))),
              (std::vector<std::wstring>{L"N", L"N", L"N"}));
    EXPECT_EQ(labelsOf(generatorOf(L"Колодцы", addStyle(L"#Нет", L"M"))),
              (std::vector<std::wstring>{L"M", L"M", L"M"}));
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace
