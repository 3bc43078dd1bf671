// The table of points on a linear object: its settings and filing, the
// station list from its five sources, the range, duplicates and thinning,
// its safe stepping, the curve it holds while a table is built, and its
// default style.
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "com/colevariant.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using PointOnTable = TqDbTableDataCurveEntityPointOn;
using tqtptest::TableSteps;

struct PointOnTables : tqtptest::GeneralTables {
    // A straight polyline along X through the stations.
    ZcDbObjectId addAlong(std::initializer_list<double> stations) {
        auto* polyline = new ZcDbPolyline();
        unsigned int i = 0;
        // Distances run from the first vertex, so an x value equals its station only when the list
        // begins with 0.
        for (const double s : stations) polyline->addVertexAt(i++, ZcGePoint2d(s, 0));
        return add(polyline);
    }
    // The stations of the table's parameters on its curve.
    std::vector<double> stationsOf(const PointOnTable& table) {
        // The table answers in curve parameters, not in distances. They are turned back into
        // distances on the same curve so that the tests can state plain stations.
        ZcGeDoubleArray params;
        table.getParamArray(params);
        std::vector<double> out;
        ZcDbObjectPointer<ZcDbCurve> curve(table.curveEntityId(), ZcDb::kForRead);
        EXPECT_EQ(curve.openStatus(), Zcad::eOk);
        // The expectation above only records a failure and goes on, so this return is what keeps
        // an unopened curve from being dereferenced below.
        if (curve.openStatus() != Zcad::eOk) return out;
        for (int i = 0; i < params.length(); ++i) {
            double distance = 0.0;
            EXPECT_EQ(curve->getDistAtParam(params[i], distance), Zcad::eOk);
            out.push_back(distance);
        }
        return out;
    }
};

void expectPointOnStations(const std::vector<double>& actual, std::vector<double> expected) {
    // The sizes must match before the loop, since it indexes both lists by the length of the
    // first. The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST_F(PointOnTables, ItsSettingsMarkOnlyChangesAndFileWhole) {
    PointOnTable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость точек на объекте"));
    EXPECT_EQ(table.documentType(), 123);
    EXPECT_TRUE(table.isDataUsingRange());
    EXPECT_TRUE(table.useVertexStation());
    EXPECT_TRUE(table.useAdditionalStation());
    EXPECT_EQ(table.additionalStationStep(), 20.0);
    EXPECT_FALSE(table.additionalStationFromRange());
    EXPECT_FALSE(table.useTangentStation());
    EXPECT_EQ(table.tangentPointStep(), 20.0);
    EXPECT_FALSE(table.useCurveStation());
    EXPECT_EQ(table.curveChordHeight(), 0.5);
    EXPECT_FALSE(table.useManualStation());
    EXPECT_TRUE(table.useMinDistance());
    EXPECT_EQ(table.minDistanceBetweenPoint(), 0.05);
    EXPECT_TRUE(table.curveEntityId().isNull());

    // The flag is cleared first, then values equal to the defaults are set. A setter that marked
    // the table without comparing would fail here.
    table.setNeedUpdate(false);
    table.setAdditionalStationStep(20.0);
    table.setUseVertexStation(true);
    EXPECT_FALSE(table.isNeedUpdate());
    // The first call replaces 20 by a NaN and would mark in any case. The second, after the flag
    // is cleared again, sets a NaN over a NaN and still marks, because a NaN is unequal even to
    // itself.
    table.setTangentPointStep(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(table.isNeedUpdate()) << "a NaN always differs";
    table.setNeedUpdate(false);
    table.setTangentPointStep(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(table.isNeedUpdate());
    table.setNeedUpdate(false);
    table.setArrayManualStation(table.arrayManualStation());
    EXPECT_TRUE(table.isNeedUpdate()) << "the manual list always marks";

    // The values checked after reading all differ from the defaults tested above, so a field that
    // is not filed shows up as its default in the table read back.
    table.setTangentPointStep(7.5);
    table.setUseCurveStation(true);
    table.setCurveChordHeight(0.25);
    table.setUseManualStation(true);
    ZcGeDoubleArray manual;
    manual.append(12.5);
    manual.append(44.0);
    table.setArrayManualStation(manual);
    table.setUseMinDistance(false);
    table.setMinDistanceBetweenPoint(0.5);
    table.setAdditionalStationFromRange(true);
    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    PointOnTable read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.tangentPointStep(), 7.5);
    EXPECT_TRUE(read.useCurveStation());
    EXPECT_EQ(read.curveChordHeight(), 0.25);
    EXPECT_TRUE(read.useManualStation());
    ASSERT_EQ(read.arrayManualStation().length(), 2);
    EXPECT_EQ(read.arrayManualStation()[1], 44.0);
    EXPECT_FALSE(read.useMinDistance());
    EXPECT_EQ(read.minDistanceBetweenPoint(), 0.5);
    EXPECT_TRUE(read.additionalStationFromRange());

    ZcDbDwgFiler newer;
    // The qualified call writes the base class's fields alone, and a 2 is put where this class's
    // own part would begin. Reading must stop there with status 301 and leave the settings of this
    // class as constructed.
    ASSERT_EQ(table.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    PointOnTable untouched;
    EXPECT_EQ(static_cast<int>(untouched.dwgInFields(&newer)), 301);
    EXPECT_FALSE(untouched.useManualStation());
}

TEST_F(PointOnTables, TheStationListOfItsSources) {
    struct Case {
        const char* what;
        std::vector<double> vertices;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the table after its curve has been set.
        void (*set)(PointOnTable&);
        std::vector<double> stations;
    };
    // With the defaults, vertices 0, 35, 80 merge with the steps 0, 20, 40, 60, 80, and stations
    // found twice appear once. Thinning drops a station closer than 0.05 to the one before it,
    // even the end of the curve: 40.02 goes because 40 is kept. A list of two stations is left
    // alone, so 0 and 0.04 both stay.
    const Case cases[] = {
        {"defaults", {0, 35, 80}, [](PointOnTable&) {}, {0, 20, 35, 40, 60, 80}},
        {"manual stations thinned",
         {0, 100},
         [](PointOnTable& t) {
             t.setUseManualStation(true);
             // The two stations are 0.03 apart, less than the default 0.05, so only the first
             // survives.
             t.setArrayManualStation(ZcGeDoubleArray{50.0, 50.03});
         },
         {0, 20, 40, 50, 60, 80, 100}},
        {"manual stations not thinned",
         {0, 100},
         [](PointOnTable& t) {
             t.setUseManualStation(true);
             t.setArrayManualStation(ZcGeDoubleArray{50.0, 50.03});
             // With the minimum distance off, the same pair stays whole, as 0.03 is far more than
             // the tolerance for duplicates.
             t.setUseMinDistance(false);
         },
         {0, 20, 40, 50, 50.03, 60, 80, 100}},
        {"two stations are never thinned", {0, 0.04}, [](PointOnTable&) {}, {0, 0.04}},
        {"the end is thinned away", {0, 40.02}, [](PointOnTable&) {}, {0, 20, 40}},
        {"each candidate against its sorted predecessor",
         {0, 100},
         [](PointOnTable& t) {
             // Vertices and steps are off, yet 0 and 100 are still expected: the ends of the range
             // belong to the list whatever its sources.
             t.setUseVertexStation(false);
             t.setUseAdditionalStation(false);
             t.setUseMinDistance(false);
             t.setUseManualStation(true);
             // Sorted, these are 10, 10 + 6e-11 and 10 + 1.2e-10, each 6e-11 after its
             // predecessor, so two of them count as duplicates. The last is 1.2e-10 away from the
             // 10 that stays; measuring against the last kept station would compare that larger
             // gap instead. The helper's tolerance of 1e-9 cannot tell the three apart, so the
             // length of the list decides this case.
             t.setArrayManualStation(ZcGeDoubleArray{10.0 + 1.2e-10, 10.0, 10.0 + 6e-11});
         },
         {0, 10, 100}},
        {"a fixed range keeps its bounds",
         {0, 100},
         [](PointOnTable& t) {
             t.setUseRangeAutoStart(false);
             t.setRangeStartValue(20);
             t.setUseRangeAutoEnd(false);
             t.setRangeEndValue(60);
             t.setUseManualStation(true);
             // The stations 10 and 70 fall outside 20 to 60 and are dropped, as are the vertices 0
             // and 100. Those at 20 and 60 lie on the bounds, which count as inside, and do not
             // double them.
             t.setArrayManualStation(ZcGeDoubleArray{10.0, 20.0, 60.0, 70.0});
         },
         {20, 40, 60}},
        {"steps along straight segments",
         {0, 10, 45},
         [](PointOnTable& t) {
             t.setUseAdditionalStation(false);
             t.setUseVertexStation(false);
             // The default step of 20 starts anew at each segment: the first gives 0 only, as 20
             // is past its end at 10, and the second gives 10 and 30, as 50 is past 45. The 45 is
             // the end of the range.
             t.setUseTangentStation(true);
         },
         {0, 10, 30, 45}},
        {"equal steps from a fixed range start",
         {0, 100},
         [](PointOnTable& t) {
             // Counting from 13 gives 13, 33, 53, 73 and 93; the next, 113, is past the end, so
             // the last interval is only 7 long.
             t.setAdditionalStationFromRange(true);
             t.setUseRangeAutoStart(false);
             t.setRangeStartValue(13);
         },
         {13, 33, 53, 73, 93, 100}},
        {"equal steps from an automatic start begin at 0",
         {0, 50},
         [](PointOnTable& t) { t.setAdditionalStationFromRange(true); },
         {0, 20, 40, 50}},
        {"steps of 0 or less give no stations",
         {0, 30, 50},
         [](PointOnTable& t) {
             // A walk that advances by 0 or by -5 would never reach the end of the curve, so such
             // steps must yield nothing. The vertices 0, 30, 50 remain.
             t.setAdditionalStationStep(0.0);
             t.setUseTangentStation(true);
             t.setTangentPointStep(-5.0);
         },
         {0, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* polyline = new ZcDbPolyline();
        for (std::size_t i = 0; i < c.vertices.size(); ++i)
            polyline->addVertexAt(static_cast<unsigned int>(i), ZcGePoint2d(c.vertices[i], 0));
        PointOnTable table;
        table.setCurveEntityId(add(polyline));
        c.set(table);
        expectPointOnStations(stationsOf(table), c.stations);
        // The count must agree with the list after duplicates and thinning, not with the raw
        // candidates.
        EXPECT_EQ(table.approximateItemCount(), static_cast<int>(c.stations.size()));
    }
}

TEST_F(PointOnTables, ItsRangeEndAndAnUnopenableCurve) {
    PointOnTable table;
    table.setCurveEntityId(addAlong({0, 30, 72.5}));
    // An automatic end follows the length of the curve. Once it is switched off, the value set by
    // hand is returned instead.
    EXPECT_DOUBLE_EQ(table.rangeEndValue(), 72.5);
    table.setUseRangeAutoEnd(false);
    table.setRangeEndValue(40);
    EXPECT_DOUBLE_EQ(table.rangeEndValue(), 40);

    PointOnTable lost;
    lost.setCurveEntityId(add(new ZcDbPoint(ZcGePoint3d(1, 1, 0))));
    EXPECT_TRUE(lost.curveEntityId().isNull()) << "a point is no curve";
    EXPECT_EQ(lost.approximateItemCount(), 0);
    // Without a curve there is no length to take, and the automatic end falls back to -1e20.
    EXPECT_EQ(lost.rangeEndValue(), -1e20);
    // The array is filled beforehand to show that a failed call leaves the caller's contents as
    // they were. Callers that reuse an array cannot take its length as a sign of success.
    ZcGeDoubleArray kept{7.0};
    lost.getParamArray(kept);
    ASSERT_EQ(kept.length(), 1);
    EXPECT_FALSE(TableSteps::start(lost));
}

TEST_F(PointOnTables, ARowPerStationAndTheCurveHeldOnlyWhileBuilding) {
    const ZcDbObjectId curveId = addAlong({0, 35, 80});
    PointOnTable table;
    table.setCurveEntityId(curveId);
    ASSERT_TRUE(TableSteps::start(table));
    ASSERT_EQ(TableSteps::items(table), 6);
    // Row numbers begin at 1, so the item at index 5 has number 6. The rows are the stations 0,
    // 20, 35, 40, 60 and 80.
    EXPECT_EQ(PointOnTable::feature_table_data[5].number, 6);
    ZcDbObjectId held;
    EXPECT_EQ(PointOnTable::layout_FeatureGetDataObjectInfo(held), 1);
    EXPECT_EQ(held, curveId);
    // A creation abandoned without finishing: the next start closes the
    // curve it left open before opening it again.
    ASSERT_TRUE(TableSteps::start(table));
    EXPECT_EQ(TableSteps::items(table), 6);
    TableSteps::finish(table);
    // The rows and the open curve are static, shared by the tables of this class, so finish has to
    // reset both. Otherwise the next build would meet the leftovers of this one.
    EXPECT_EQ(PointOnTable::feature_current_curve_entity, nullptr);
    EXPECT_EQ(TableSteps::items(table), 0);
    // An object still open for reading cannot be opened for writing, so this success shows that no
    // reader is left, including the one from the abandoned start.
    ZcDbObjectPointer<ZcDbCurve> writable(curveId, ZcDb::kForWrite);
    EXPECT_EQ(writable.openStatus(), Zcad::eOk) << "the curve is closed after the build";
}

TEST_F(PointOnTables, EachRowShowsThePointOnTheObjectAtItsStation) {
    // A 3D line at the level 5 along X, then turning north.
    ZcGePoint3dArray vertices;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 5), ZcGePoint3d(40, 0, 5), ZcGePoint3d(40, 30, 5)})
        vertices.append(p);
    const ZcDbObjectId curveId = add(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, vertices));
    PointOnTable table;
    table.setCurveEntityId(curveId);
    ASSERT_TRUE(TableSteps::start(table));
    // The line is 40 + 30 = 70 long. Steps give 0, 20, 40 and 60, the vertices 0, 40 and 70, and
    // the shared ones count once.
    ASSERT_EQ(TableSteps::items(table), 5) << "0, 20, 40, 60, 70";
    struct Case {
        int item;
        double station, x, y, z, azimuth;
    };
    // The direction is an azimuth in radians, clockwise from north, so east is a quarter turn and
    // not 0 as an angle from the X axis would be.
    const double east = M_PI / 2, north = 0.0;
    // Item 2 is left out: it sits on the corner at station 40, where the direction changes from
    // east to north. Item 3 is 60 - 40 = 20 past the corner, hence the point (40, 20).
    for (const Case c : {Case{0, 0, 0, 0, 5, east}, Case{1, 20, 20, 0, 5, east},
                         Case{3, 60, 40, 20, 5, north}, Case{4, 70, 40, 30, 5, north}}) {
        SCOPED_TRACE(c.item);
        TqDbTableData::setCurrentItem(c.item);
        // Both a missing value and one that is not a double become -1e20, far from the expected
        // numbers. A comparison with -1e20 therefore checks that there is no value.
        auto number = [](const wchar_t* name) {
            COleVariant v;
            return PointOnTable::layout_FeatureGetValue(name, v, nullptr) == 1 && v.vt == VT_R8
                       ? v.dblVal
                       : -1e20;
        };
        EXPECT_NEAR(number(L"Расстояние"), c.station, 1e-9);
        EXPECT_NEAR(number(L"Пикет"), c.station, 1e-9);
        EXPECT_NEAR(number(L"Координата - X"), c.x, 1e-9);
        EXPECT_NEAR(number(L"Координата - Y"), c.y, 1e-9);
        EXPECT_NEAR(number(L"Координата - Z"), c.z, 1e-9);
        EXPECT_NEAR(number(L"Направление"), c.azimuth, 1e-9);
        // The plan distance and the 3D distance agree only because z stays 5 along the whole line.
        EXPECT_NEAR(number(L"Расстояние 3D"), c.station, 1e-9) << "on the level";
        EXPECT_EQ(number(L"Отметка - Проектная"), -1e20) << "a row has no label";
        COleVariant row;
        ASSERT_EQ(PointOnTable::layout_FeatureGetValue(L"Номер строки", row, nullptr), 1);
        EXPECT_EQ(tqtptest::variantText(row), std::to_wstring(c.item + 1));
    }
    TableSteps::finish(table);

    // The feature data: the row number, then the label's point-on values.
    TqStFeatureData data;
    PointOnTable::connectToTableStyleData(data);
    EXPECT_EQ(data.valueCount(), 1 + 19);
    EXPECT_EQ(data.locationCount(), 0);
    EXPECT_EQ(data.featureGetValueFunc(), &PointOnTable::layout_FeatureGetValue);
}

TEST_F(PointOnTables, TheDefaultStyleHasSixColumnsTheDistanceShifted) {
    TqDbTableStyle style;
    PointOnTable::makeDefaultTableStyle(&style);
    ASSERT_EQ(style.count(), 6);
    const wchar_t* headers[] = {L"№", L"Расстояние", L"X", L"Y", L"Z", L"Направление"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
    EXPECT_EQ(style.at(2)->upperHeaderText(), CString(L"Координаты"));
    EXPECT_TRUE(style.canBeSorted());
    // The column's own mark does not count while the style forbids shifting, which is why the same
    // column reads differently before and after setCanBeShifted.
    EXPECT_FALSE(style.canBeShifted());
    // The distance is marked shifted; it lies between rows only once the
    // style is allowed to shift.
    EXPECT_FALSE(style.at(1)->isShifted());
    style.setCanBeShifted(true);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(style.at(i)->isShifted(), i == 1) << i;
}

}  // namespace
