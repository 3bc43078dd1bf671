// The statement of an alignment's turning angles: its rows for plans of
// straights, curves, spirals and compound curves in the three break modes,
// its values, range, filing and default style.
#include "tqalignmentobjects/tqdbtabledataalignmentpi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "statementtesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "zrx/db.h"

namespace {

using PITable = TqDbTableDataAlignmentPI;
using PIRow = TqDbTableDataAlignmentPI::TableItem;
// The azimuth of east, counted from north, which is the direction the walks start in.
constexpr double kPIQuarter = std::numbers::pi / 2;

// Re-declares the build steps as public, so the tests can stop between start and finish and read
// the rows of an open build.
class PIProbe : public PITable {
public:
    using PITable::finishCreateTable;
    using PITable::itemCount;
    using PITable::layout_FeatureGetValue;
    using PITable::startCreateTable;
};

// Fixture of the turning-angle tests: it builds the rows for an alignment and also opens the
// alignment's own plan, so that the numbers in the rows can be held against the elements they come
// from.
struct PIStatement : aligntest::StatementDrawing {
    // Builds with a fresh table, so that settings do not carry over between calls. Mode 0 keeps a
    // compound curve in one row, 1 splits it by curve and 2 by element.
    std::vector<PIRow> rowsOf(const ZcDbObjectId& id, int mode = 0) {
        PIProbe table;
        table.setAlignmentId(id);
        table.setBreakMultiCurveType(static_cast<TqAg::BreakMultiCurveType>(mode));
        return rowsOf(table);
    }
    // Takes a table the test has set up itself, for example with a range. The rows are copied from
    // the static list before finishCreateTable ends the build.
    std::vector<PIRow> rowsOf(PIProbe& table) {
        std::vector<PIRow> rows;
        EXPECT_TRUE(table.startCreateTable(nullptr));
        for (int i = 0; i < table.itemCount(); ++i)
            rows.push_back(*PITable::feature_table_data.at(i));
        EXPECT_EQ(table.approximateItemCount(), table.itemCount());
        table.finishCreateTable(nullptr);
        return rows;
    }
    // The plan of the drawing's alignment.
    const TqRsAlignmentPlan& planOf(const ZcDbObjectId& id) {
        // The returned reference points into the alignment, so the pointer that holds it open is
        // kept in the fixture. The reference is good until open is reset or planOf is called
        // again.
        open = std::make_unique<ZcDbObjectPointer<TqDbAlignment>>(id, ZcDb::kForRead);
        EXPECT_EQ(open->openStatus(), Zcad::eOk);
        return (*open)->plan();
    }
    // Holds the alignment open for reading after planOf. A test resets it when it is done with the
    // plan, before it has the table open the same alignment.
    std::unique_ptr<ZcDbObjectPointer<TqDbAlignment>> open;
};

// The mark of a number the row does not have, as opposed to a real zero such as the station of the
// start.
constexpr double kPINone = -1e20;

// A straight, a right curve of radius 200 through 0.3 rad, a spiral from
// radius 200 to 100 of length 40, a right curve of radius 100 through 0.4
// rad and a straight.
void piCompound(aligntest::PlanWalk& w) {
    // The curves are 200 * 0.3 = 60 and 100 * 0.4 = 40 long, so the first runs over stations 100
    // to 160, the spiral to 200 and the second curve to 240; the plan ends at 340.
    w.straight(100)
        .curve(200, 0.3, true)
        .spiral(200, 100, 40, true)
        .curve(100, 0.4, true)
        .straight(100);
}

TEST_F(PIStatement, DefaultsAndSettersThatMarkOnlyChanges) {
    PITable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость углов поворота"));
    EXPECT_EQ(table.documentType(), 513);
    // This statement can be limited to a range of stations, which the range test below relies on.
    EXPECT_TRUE(table.isDataUsingRange());
    EXPECT_EQ(table.breakMultiCurveType(), TqAg::kBreakMultiCurveNone);
    // Cleared first, so that a mark seen later comes from the setters. The mode and the null id
    // set next are the values the table already has.
    table.setNeedUpdate(false);
    table.setBreakMultiCurveType(TqAg::kBreakMultiCurveNone);
    table.setAlignmentId(ZcDbObjectId::kNull);
    EXPECT_FALSE(table.isNeedUpdate());
    table.setBreakMultiCurveType(TqAg::kBreakMultiCurveByElement);
    EXPECT_TRUE(table.isNeedUpdate());
}

// A plan with no turn still gives two rows. The start carries the data of the straight that
// follows it, and the end has nothing after it to describe.
TEST_F(PIStatement, OneStraightGivesItsStartAndEnd) {
    const ZcDbObjectId id = addAlignment([](aligntest::PlanWalk& w) { w.straight(100); });
    const std::vector<PIRow> rows = rowsOf(id);
    ASSERT_EQ(rows.size(), 2u);
    const PIRow& start = rows[0];
    EXPECT_EQ(start.piType, CString(L"НТ"));
    // The start counts as the first PI, so the end of a single straight is number 2.
    EXPECT_EQ(start.piNumber, 1);
    EXPECT_EQ(start.station, 0.0);
    // Distance and straight length agree here because no curve takes up a part of the way between
    // the two points.
    EXPECT_NEAR(start.distanceToNext, 100, 1e-9);
    EXPECT_NEAR(start.straightLength, 100, 1e-9);
    EXPECT_NEAR(start.straightDirection, kPIQuarter, 1e-9) << "east is the azimuth 90°";
    EXPECT_EQ(start.leftTurn, kPINone);
    EXPECT_EQ(start.curveAngle, kPINone);
    const PIRow& end = rows[1];
    EXPECT_EQ(end.number, 2);
    EXPECT_EQ(end.piType, CString(L"КТ"));
    EXPECT_EQ(end.piNumber, 2);
    EXPECT_NEAR(end.station, 100, 1e-9);
    EXPECT_NEAR(end.easting, 100, 1e-9);
    EXPECT_NEAR(end.northing, 0, 1e-9);
    // The end keeps its number, station and coordinates, and the fields that describe a turn or
    // the way to a next point stay unset.
    for (double v : {end.distanceToNext, end.leftTurn, end.rightTurn, end.curveAngle, end.radius,
                     end.tangentIn, end.curveLength, end.straightLength, end.straightDirection})
        EXPECT_EQ(v, kPINone);
}

TEST_F(PIStatement, StraightsMeetingAtTwoPointsOfIntersection) {
    // A positive turn goes left and a negative one right. The plan turns 30° left at station 100
    // and 45° right at station 200, with no curve at either corner.
    const ZcDbObjectId id = addAlignment([](aligntest::PlanWalk& w) {
        w.straight(100)
            .turn(std::numbers::pi / 6)
            .straight(100)
            .turn(-std::numbers::pi / 4)
            .straight(100);
    });
    const std::vector<PIRow> rows = rowsOf(id);
    ASSERT_EQ(rows.size(), 4u);
    const wchar_t* types[] = {L"НТ", L"ВУ1", L"ВУ2", L"КТ"};
    for (int i = 0; i < 4; ++i) {
        // The caption counts the corners alone, while piNumber counts the start as well, so "ВУ1"
        // is number 2 and "ВУ2" is number 3.
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].piType, CString(types[i])) << i;
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].piNumber, i + 1) << "ВУ1 is the second PI";
    }
    const PIRow& first = rows[1];
    EXPECT_NEAR(first.station, 100, 1e-9);
    EXPECT_NEAR(first.easting, 100, 1e-9);
    // The turn is stored as a positive angle in the column of its side, and the other side stays
    // unset. curveAngle holds the same angle with a sign: minus for left, plus for right.
    EXPECT_NEAR(first.leftTurn, std::numbers::pi / 6, 1e-9);
    EXPECT_EQ(first.rightTurn, kPINone);
    EXPECT_NEAR(first.curveAngle, -std::numbers::pi / 6, 1e-9);
    EXPECT_NEAR(first.distanceToNext, 100, 1e-9);
    const PIRow& second = rows[2];
    EXPECT_NEAR(second.station, 200, 1e-9);
    EXPECT_NEAR(second.rightTurn, std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(second.leftTurn, kPINone);
    EXPECT_NEAR(second.curveAngle, std::numbers::pi / 4, 1e-9);
    // A corner without a curve has no tangents, radius or curve stations, and these are marked as
    // missing and not given as 0.
    for (const PIRow* row : {&first, &second})
        for (double v : {row->tangentIn, row->tangentOut, row->bisector, row->domer, row->radius,
                         row->curveStartStation, row->curveEndStation, row->circularStartStation})
            EXPECT_EQ(v, kPINone);
    EXPECT_NEAR(rows[0].straightLength, 100, 1e-9);
}

// The same curve is walked to both sides. Apart from the side of the turn and the sign of
// curveAngle, the two rows must have the same numbers.
TEST_F(PIStatement, ACurveTurningRightOrLeft) {
    for (bool right : {true, false}) {
        const ZcDbObjectId id = addAlignment([right](aligntest::PlanWalk& w) {
            w.straight(100).curve(100, std::numbers::pi / 3, right).straight(100);
        });
        const std::vector<PIRow> rows = rowsOf(id);
        ASSERT_EQ(rows.size(), 3u);
        const PIRow& pi = rows[1];
        const double turn = std::numbers::pi / 3;
        // With radius 100 and a turn of 60°, t = 100 * tan(30°) = 57.74 and k = 104.72. That makes
        // the bisector 15.47 and the domer 2 * 57.74 - 104.72 = 10.75.
        const double t = 100 * std::tan(turn / 2), k = 100 * turn;
        EXPECT_NEAR(right ? pi.rightTurn : pi.leftTurn, turn, 1e-9) << right;
        EXPECT_EQ(right ? pi.leftTurn : pi.rightTurn, kPINone) << right;
        EXPECT_NEAR(pi.curveAngle, right ? turn : -turn, 1e-9) << right;
        // The radius is positive for a left turn too.
        EXPECT_NEAR(pi.radius, 100, 1e-9);
        EXPECT_NEAR(pi.tangentIn, t, 1e-6);
        EXPECT_NEAR(pi.tangentOut, t, 1e-6);
        EXPECT_NEAR(pi.curveLength, k, 1e-6);
        EXPECT_NEAR(pi.bisector, 100 * (1 / std::cos(turn / 2) - 1), 1e-6);
        EXPECT_NEAR(pi.domer, 2 * t - k, 1e-6);
        // The station of the PI is the curve's start plus the tangent, 157.74. It is measured
        // along the tangent and not along the arc, which ends at 204.72.
        EXPECT_NEAR(pi.station, 100 + t, 1e-6);
        EXPECT_NEAR(pi.curveStartStation, 100, 1e-6);
        EXPECT_NEAR(pi.curveEndStation, 100 + k, 1e-6);
        // Without spirals the circular part is the whole curve, so its two stations repeat those
        // of the curve, and the spiral fields stay unset.
        EXPECT_NEAR(pi.circularStartStation, 100, 1e-6);
        EXPECT_NEAR(pi.circularEndStation, 100 + k, 1e-6);
        EXPECT_EQ(pi.spiralInLength, kPINone);
        EXPECT_EQ(pi.spiralInStartStation, kPINone);
        // The distance runs from point to point and so takes in the tangent, 157.74, while
        // straightLength is the 100 between curves.
        EXPECT_NEAR(rows[0].distanceToNext, 100 + t, 1e-6);
        EXPECT_NEAR(pi.straightLength, 100, 1e-6);
    }
}

TEST_F(PIStatement, SpiralCurveSpiralGivesBothSpiralsAndFourStations) {
    auto* alignment = new TqDbAlignment();
    ASSERT_TRUE(aligntest::roundedCorner(alignment->plan(), std::numbers::pi / 3,
                                         TqSt::kPISpiralCurve, 100, 30, 40));
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), alignment);
    const std::vector<PIRow> rows = rowsOf(id);
    ASSERT_EQ(rows.size(), 3u);
    const TqRsAlignmentPlan& plan = planOf(id);
    // The corner becomes five elements: straight, spiral, curve, spiral, straight. Indexes 1, 2
    // and 3 below are the spiral in, the arc and the spiral out.
    ASSERT_EQ(plan.count(), 5);
    const PIRow& pi = rows[1];
    // The row is held against the plan's own elements first and then against the requested 30 and
    // 40, so a mix-up of the two spirals would show.
    EXPECT_NEAR(pi.spiralInLength, plan.at(1)->length(1), 1e-9);
    EXPECT_NEAR(pi.spiralOutLength, plan.at(3)->length(1), 1e-9);
    EXPECT_NEAR(pi.spiralInLength, 30, 1e-6);
    EXPECT_NEAR(pi.spiralOutLength, 40, 1e-6);
    // The four stations follow one another along the plan: start of the first spiral, start and
    // end of the arc, end of the second spiral.
    EXPECT_NEAR(pi.spiralInStartStation, plan.at(1)->startStation(1), 1e-9);
    EXPECT_NEAR(pi.circularStartStation, plan.at(2)->startStation(1), 1e-9);
    EXPECT_NEAR(pi.circularEndStation, plan.at(2)->endStation(1), 1e-9);
    EXPECT_NEAR(pi.spiralOutEndStation, plan.at(3)->endStation(1), 1e-9);
    EXPECT_NEAR(pi.radius, 100, 1e-9);
    // With spirals present the curve length is that of the arc alone, while the turn below is the
    // 60° of the whole corner.
    EXPECT_NEAR(pi.curveLength, plan.at(2)->length(1), 1e-9);
    EXPECT_NEAR(pi.leftTurn, std::numbers::pi / 3, 1e-6);
}

TEST_F(PIStatement, ACompoundCurveByBreakMode) {
    const ZcDbObjectId id = addAlignment(piCompound);
    {
        const TqRsAlignmentPlan& plan = planOf(id);
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        // The rows rest on these records, so the test first makes sure that the plan reports
        // start, one compound group and end. If the group were split here, the break modes would
        // have nothing to divide.
        ASSERT_TRUE(plan.getTangentIntersectionPoints(records, 1, 1, 0));
        ASSERT_EQ(records.length(), 3);
        ASSERT_EQ(records[1].type, TqSt::kPICompound);
        open.reset();
    }
    const TqRsAlignmentPlan& plan = planOf(id);
    // 60 + 40 + 40 = 140, the two curves and the spiral between them.
    const double sum = plan.at(1)->length(1) + plan.at(2)->length(1) + plan.at(3)->length(1);
    // Half of the spiral's 40 is added to its start at 160, which puts the middle at station 180.
    const double spiralMiddle = plan.at(2)->startStation(0) + 20;
    open.reset();

    // One row: the group's length is the sum of its three elements.
    std::vector<PIRow> rows = rowsOf(id, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].piType, CString(L"ВУ1"));
    EXPECT_NEAR(rows[1].curveLength, sum, 1e-6);
    // The turns add up to 1 rad: 0.3 and 0.4 from the curves and 0.3 from the spiral.
    EXPECT_NEAR(rows[1].rightTurn, 0.3 + 0.4 + 0.3, 1e-6) << "both curves and the spiral's turn";

    // By curve: two rows meeting at the spiral's middle.
    rows = rowsOf(id, 1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].piType, CString(L"ВУ1-1"));
    EXPECT_EQ(rows[2].piType, CString(L"ВУ1-2"));
    // Both rows belong to the same PI and keep its number; the part is told by the suffix of the
    // caption.
    EXPECT_EQ(rows[1].piNumber, 2);
    EXPECT_EQ(rows[2].piNumber, 2);
    EXPECT_NEAR(rows[1].curveEndStation, spiralMiddle, 1e-6);
    EXPECT_NEAR(rows[2].curveStartStation, spiralMiddle, 1e-6);
    EXPECT_NEAR(rows[1].radius, 200, 1e-9);
    EXPECT_NEAR(rows[2].radius, 100, 1e-9);
    // The spiral is shared by the two rows: its full 40 shows as the spiral out of the first and
    // as the spiral in of the second, so adding up the columns would count it twice.
    EXPECT_NEAR(rows[1].spiralOutLength, 40, 1e-6);
    EXPECT_NEAR(rows[2].spiralInLength, 40, 1e-6);
    EXPECT_NEAR(rows[1].distanceToNext, rows[2].tangentIn + rows[1].tangentOut, 1e-6)
        << "from one sub-PI to the next along the line through the spiral's middle";
    EXPECT_EQ(rows[1].straightLength, kPINone) << "the straight follows the last row";
    EXPECT_NEAR(rows[2].straightLength, 100, 1e-6);

    // By element: a row for the spiral between the curves.
    rows = rowsOf(id, 2);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].piType, CString(L"ВУ1-2"));
    EXPECT_EQ(rows[3].piType, CString(L"ВУ1-3"));
    // The spiral's row gives its length as a spiral in. It has no radius, since the radius changes
    // from 200 to 100 along it.
    EXPECT_NEAR(rows[2].spiralInLength, 40, 1e-6);
    EXPECT_EQ(rows[2].radius, kPINone);
    // The turn is the length times the mean curvature: 40 * (0.005 + 0.01) / 2 = 0.3.
    EXPECT_NEAR(rows[2].rightTurn, 0.3, 1e-6) << "the spiral turns from 1/200 to 1/100 over 40";
}

TEST_F(PIStatement, ARangeThatStartsLaterDropsTheStartRow) {
    PIProbe table;
    table.setAlignmentId(addAlignment([](aligntest::PlanWalk& w) {
        w.straight(100).curve(100, std::numbers::pi / 3, true).straight(100);
    }));
    // The start value is used once the automatic start is off. At 10 it leaves out the start row
    // at station 0 and keeps the PI at 157.74 and the end.
    table.setUseRangeAutoStart(false);
    table.setRangeStartValue(10);
    const std::vector<PIRow> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].piType, CString(L"ВУ1"));
    // The row number restarts with the rows that are listed, but the caption and piNumber still
    // follow the whole plan, so a PI keeps its name whatever the range.
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].piNumber, 2);
}

TEST_F(PIStatement, NothingWithoutAPlan) {
    PIProbe table;
    table.setAlignmentId(tqtest::addToModelSpace(db(), new TqDbAlignment()));
    // Unlike the setting-out statement, which opens a build with no rows, this one refuses an
    // empty plan. No build is left behind, so nothing has to be finished.
    EXPECT_FALSE(table.startCreateTable(nullptr));
    EXPECT_EQ(PITable::feature_current_alignment, nullptr);
    EXPECT_EQ(table.approximateItemCount(), 0);
}

TEST_F(PIStatement, ValuesOfARow) {
    PIProbe table;
    table.setAlignmentId(addAlignment([](aligntest::PlanWalk& w) {
        w.straight(100).curve(100, std::numbers::pi / 3, true).straight(100);
    }));
    // The build stays open while the values are read, as setCurrentItem and layout_FeatureGetValue
    // work on its rows.
    ASSERT_TRUE(table.startCreateTable(nullptr));
    COleVariant value;
    TqDbTableData::setCurrentItem(1);
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"ВУ - Номер", value, nullptr), 1);
    // Item 1 counts from 0 and is the row after the start; its PI number is 2 because the start is
    // number 1.
    EXPECT_EQ(value.lVal, 2);
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"ВУ - Тип", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"ВУ1"));
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"Пикетаж - Начало кривой", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"Кривая - Радиус", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 100, 1e-9);
    COleVariant untouched;
    // The curve turns right and has no spirals, so these two fields are unset: the call returns 0
    // and leaves the variant alone.
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"Поворот влево", untouched, nullptr), 0);
    EXPECT_EQ(
        PIProbe::layout_FeatureGetValue(L"Пикетаж - Начало переходной кривой", untouched, nullptr),
        0);
    // An unknown name returns 1 but writes nothing, so the variant's type has to be looked at as
    // well.
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"Нет такого", untouched, nullptr), 1);
    EXPECT_EQ(untouched.vt, VT_EMPTY);
    TqDbTableData::setCurrentItem(2);
    // The end point has coordinates but no straight after it, so the first read gives a value and
    // the second returns 0.
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"ВУ - Восток", value, nullptr), 1);
    EXPECT_EQ(PIProbe::layout_FeatureGetValue(L"Прямая вставка - Направление", untouched, nullptr),
              0);
    table.finishCreateTable(nullptr);
}

TEST_F(PIStatement, FilesItsBreakModeAndRefusesANewerVersion) {
    PITable written;
    written.setAlignmentId(addAlignment([](aligntest::PlanWalk& w) { w.straight(10); }));
    // Differs from the default mode, so the check after reading fails if the mode is not filed.
    written.setBreakMultiCurveType(TqAg::kBreakMultiCurveByCurve);
    PITable read;
    aligntest::expectFiledBack(written, read);
    EXPECT_EQ(read.alignmentId(), written.alignmentId());
    EXPECT_EQ(read.breakMultiCurveType(), TqAg::kBreakMultiCurveByCurve);

    ZcDbDwgFiler filer;
    ASSERT_EQ(written.TqDbTableData::dwgOutFields(&filer), Zcad::eOk);
    // Version 2 follows the base's fields and nothing comes after it: the refusal has to come from
    // the number itself, before the fields of this class are read.
    filer.writeUInt32(2);
    filer.setBytes(filer.bytes());
    PITable newer;
    EXPECT_EQ(static_cast<int>(newer.dwgInFields(&filer)), 301);
    EXPECT_EQ(newer.breakMultiCurveType(), TqAg::kBreakMultiCurveNone);
}

TEST_F(PIStatement, TheDefaultStyleHasThirteenColumns) {
    TqDbTableStyle* made = TqAgStyleManager::createDefaultTableStyle(TqAg::kStyleTablePI, L"У");
    ASSERT_NE(made, nullptr);
    const TqDbTableStyle& style = *made;
    EXPECT_FALSE(style.canBeSorted());
    EXPECT_TRUE(style.canBeShifted());
    ASSERT_EQ(style.count(), 13);
    const wchar_t* headers[] = {L"№",
                                L"Обозначение точки",
                                L"\u0410",
                                L"\u0411",
                                L"Расстояние между точками",
                                L"Угол",
                                L"Радиус",
                                L"Тангенс",
                                L"Кривая",
                                L"Длина переходной кривой",
                                L"\u041d\u041a",
                                L"K\u041a",
                                L"Прямая вставка"};
    const wchar_t* keys[] = {L"Номер строки",
                             L"ВУ - Тип",
                             L"ВУ - Восток",
                             L"ВУ - Север",
                             L"Расстояние между ВУ",
                             L"Кривая - Угол",
                             L"Кривая - Радиус",
                             L"Кривая - Входной тангенс",
                             L"Кривая - Длина",
                             L"Кривая - Длина начальной клотоиды",
                             L"Пикетаж - Начало кривой",
                             L"Пикетаж - Конец кривой",
                             L"Прямая вставка - Длина"};
    for (int i = 0; i < 13; ++i) {
        const TqRsTableStyleColumn& c = *style.at(i);
        EXPECT_EQ(c.headerText(), CString(headers[i])) << i;
        EXPECT_GE(c.contentValue().Find(keys[i]), 0) << i;
        // Columns 4 and 12, the distance and the straight, belong to the way between two points,
        // so they are shifted to stand between the rows.
        EXPECT_EQ(c.isShifted(), i == 4 || i == 12) << i;
    }
    EXPECT_EQ(style.at(2)->upperHeaderText(), CString(L"Координаты точки"));
    EXPECT_EQ(style.at(9)->upperHeaderText(), CString(L"Элементы кривой"));
    EXPECT_EQ(style.at(11)->upperHeaderText(), CString(L"Пикет"));
    EXPECT_TRUE(style.at(12)->upperHeaderText().IsEmpty());
    // The style was handed to the caller and is in no drawing, so the test frees it.
    delete made;
}

TEST_F(PIStatement, ExportsToAWorkbookAndIsFiledUnderItsNode) {
    const aligntest::DriveFolder drive;
    auto* made = new PITable();
    made->setAlignmentId(addAlignment([](aligntest::PlanWalk& w) {
        w.straight(100).curve(100, std::numbers::pi / 3, true).straight(100);
    }));
    const ZcDbObjectId tableId = aligntest::appendStatement(db(), made, TqAg::kStyleTablePI);
    ZcArray<ZcDbObjectId> filed;
    // 513 is the documentType of this statement, the node under which the drawing files it.
    TqStDocumentManager::instance().getDocumentArray(513, filed, db());
    ASSERT_EQ(filed.length(), 1);
    EXPECT_EQ(filed[0], tableId);
    aligntest::exportStatement(tableId, L"V:\\pi.xlsx");
    aligntest::SavedBook book(L"V:\\pi.xlsx");
    ASSERT_TRUE(book.sheet);
    EXPECT_EQ(book.text(1, 1), L"Ведомость углов поворота");
    EXPECT_EQ(book.text(2, 3), L"Координаты точки");
    // The upper header of a group is read at its first column: the curve elements start at index 5
    // of the style, which is sheet column 6.
    EXPECT_EQ(book.text(2, 6), L"Элементы кривой");
    EXPECT_EQ(book.text(2, 11), L"Пикет");
    EXPECT_EQ(book.text(3, 3), L"\u0410");
    EXPECT_EQ(book.text(3, 4), L"\u0411");
    EXPECT_EQ(book.text(3, 11), L"\u041d\u041a");
    EXPECT_EQ(book.text(3, 12), L"K\u041a");
    EXPECT_EQ(book.text(2, 13), L"Прямая вставка");
    // НТ, ВУ1, КТ two sheet rows each; the distances between them.
    EXPECT_EQ(book.text(4, 2), L"НТ");
    EXPECT_EQ(book.text(6, 2), L"ВУ1");
    EXPECT_EQ(book.text(8, 2), L"КТ");
    const double t = 100 * std::tan(std::numbers::pi / 6);
    // The distances stand one sheet row below their point: row 5 holds the 157.74 from the start
    // in row 4 to the PI in row 6.
    EXPECT_NEAR(static_cast<double>(book.value(5, 5)), 100 + t, 0.005);
    EXPECT_NEAR(static_cast<double>(book.value(6, 7)), 100, 0.005);
    EXPECT_NEAR(static_cast<double>(book.value(6, 8)), t, 0.005);
    EXPECT_EQ(book.value(4, 7).vt, VT_EMPTY) << "the start has no curve";
    // Row 7 lies between the PI and the end, and holds the straight of 100 that follows the curve.
    EXPECT_NEAR(static_cast<double>(book.value(7, 13)), 100, 0.005);
}

}  // namespace
