// The setting-out statement of an alignment: its settings and filing, the
// rows it lists for plans of every kind, its values and its default style.
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

#include "alignmenttesting.h"
#include "com/colevariant.h"
#include "statementtesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db.h"

namespace {

using SettingOut = TqDbTableDataAlignmentEntity;

// The statement with its build steps within reach.
class SettingOutProbe : public SettingOut {
public:
    using SettingOut::finishCreateTable;
    using SettingOut::itemCount;
    using SettingOut::layout_FeatureGetValue;
    using SettingOut::startCreateTable;
};

// Fixture of the statement's tests. rowsOf runs one whole build, from startCreateTable to
// finishCreateTable, and returns copies, so a test can change a setting, build again and compare
// the lists with no build left open in between.
struct SettingOutStatement : aligntest::StatementDrawing {
    // The rows a build of the table lists, copied.
    std::vector<SettingOut::TableItem> rowsOf(SettingOutProbe& table,
                                              TqDbTableStyle* style = nullptr) {
        std::vector<SettingOut::TableItem> rows;
        // The rows land in the static feature_table_data, which belongs to the class and not to
        // one table, so they are read out before another build begins. The checks are EXPECT
        // because gtest's ASSERT forms need a function that returns void.
        EXPECT_TRUE(table.startCreateTable(style));
        for (int i = 0; i < table.itemCount(); ++i)
            rows.push_back(*SettingOut::feature_table_data.at(i));
        // The estimate can also be asked for outside a build, so it is held against the rows
        // really listed. The comparison comes before finishCreateTable, while the build being
        // counted is still open.
        EXPECT_EQ(table.approximateItemCount(), table.itemCount());
        table.finishCreateTable(style);
        return rows;
    }
};

// Straight 100, a left curve of radius 100 through a quarter turn, straight 50.
void settingOutBend(aligntest::PlanWalk& w) {
    // The walk starts at (0, 0) heading east. The curve turns left about (100, 100) and ends at
    // (200, 100) heading north, and the last straight ends at (200, 150). The whole length is 100
    // + 157.08 + 50 = 307.08.
    w.straight(100).curve(100, std::numbers::pi / 2, false).straight(50);
}

TEST_F(SettingOutStatement, DefaultsAndSettersThatMarkOnlyChanges) {
    SettingOut table;
    EXPECT_EQ(table.name(), CString(L"Разбивочная ведомость"));
    EXPECT_EQ(table.documentType(), 512);
    EXPECT_FALSE(table.isDataUsingRange());
    EXPECT_TRUE(table.useEntityMinLength());
    EXPECT_EQ(table.entityMinLength(), 1.0);
    EXPECT_FALSE(table.usePointOnCurve());
    EXPECT_EQ(table.pointOnCurveStep(), 10.0);
    // The mark is cleared first, so what isNeedUpdate reports below comes from the setters alone
    // and not from the making of the table.
    table.setNeedUpdate(false);
    table.setUseEntityMinLength(true);
    // 1 + 1e-12 is a different double from 1, yet it has to count as unchanged: the length is
    // compared with a tolerance, not for exact equality.
    table.setEntityMinLength(1.0 + 1e-12);
    table.setUsePointOnCurve(false);
    table.setPointOnCurveStep(10.0);
    // The table has no alignment yet, so null replaces null and must not mark it either.
    table.setAlignmentId(ZcDbObjectId::kNull);
    EXPECT_FALSE(table.isNeedUpdate()) << "unchanged values mark nothing";
    // The lower limit of 1 takes effect when the rows are listed, not here: the setter stores 0.5
    // and marks the table, as 0.5 differs from 10.
    table.setPointOnCurveStep(0.5);
    EXPECT_TRUE(table.isNeedUpdate());
    EXPECT_EQ(table.pointOnCurveStep(), 0.5) << "a step below 1 is kept as given";
}

// A point stands in for an object of the wrong kind. Its id is real, but setAlignmentId does not
// take it, so the calls below work from a table without an alignment.
TEST_F(SettingOutStatement, AnAlignmentThatDoesNotOpenBuildsNothing) {
    SettingOutProbe table;
    const ZcDbObjectId point = tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(1, 2, 0)));
    table.setAlignmentId(point);
    // The setter reports nothing here; that the id was refused shows in alignmentId, which is
    // still null.
    EXPECT_EQ(table.alignmentId(), ZcDbObjectId::kNull);
    EXPECT_EQ(table.approximateItemCount(), 0);
    // A start that returns false leaves no build behind: no current alignment and no rows. That is
    // why no finishCreateTable follows.
    EXPECT_FALSE(table.startCreateTable(nullptr));
    EXPECT_EQ(SettingOut::feature_current_alignment, nullptr);
    EXPECT_TRUE(SettingOut::feature_table_data.isEmpty());
}

// An empty plan is not a failure for this statement. The start returns true with zero rows, and
// the build it opened still has to be finished.
TEST_F(SettingOutStatement, AnEmptyPlanGivesNoRows) {
    SettingOutProbe table;
    table.setAlignmentId(tqtest::addToModelSpace(db(), new TqDbAlignment()));
    EXPECT_TRUE(table.startCreateTable(nullptr));
    EXPECT_EQ(table.itemCount(), 0);
    // From start to finish the static feature_current_alignment points at the alignment being
    // listed, and finishCreateTable sets it back to null. A pointer left over would outlast the
    // build that opened the alignment.
    EXPECT_NE(SettingOut::feature_current_alignment, nullptr);
    table.finishCreateTable(nullptr);
    EXPECT_EQ(SettingOut::feature_current_alignment, nullptr);
    EXPECT_EQ(table.approximateItemCount(), 0);
}

// Each of the three elements gives a row for its starting point, carrying that element's data, and
// the plan's end adds one more: 3 + 1 = 4 rows.
TEST_F(SettingOutStatement, TangentCurveTangentListsItsStartsAndTheEnd) {
    const ZcDbObjectId id = addAlignment(settingOutBend);
    SettingOutProbe table;
    table.setAlignmentId(id);
    const std::vector<SettingOut::TableItem> rows = rowsOf(table);
    // ASSERT stops the test here on a wrong count, as the indexing below would otherwise run past
    // the vector.
    ASSERT_EQ(rows.size(), 4u);
    // A caption at a joint names the end of one element and, in brackets, the start of the next:
    // at station 100 the straight ends and the curve begins, which gives "КП (НКК)". The first and
    // last points have one mark each.
    const wchar_t* types[] = {L"НП", L"КП (НКК)", L"ККК (НП)", L"КП"};
    // The arc is 100 * pi / 2 = 157.08 long, so the joints lie at stations 100 and 257.08 and the
    // end at 307.08.
    const double arc = 50 * std::numbers::pi;
    const double stations[] = {0, 100, 100 + arc, 150 + arc};
    const ZcGePoint2d points[] = {{0, 0}, {100, 0}, {200, 100}, {200, 150}};
    for (int i = 0; i < 4; ++i) {
        const SettingOut::TableItem& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.number, i + 1);
        EXPECT_EQ(row.pointType, CString(types[i])) << i;
        EXPECT_NEAR(row.station, stations[i], 1e-6) << i;
        EXPECT_NEAR(row.easting, points[i].x, 1e-6) << i;
        EXPECT_NEAR(row.northing, points[i].y, 1e-6) << i;
    }
    // The first straight runs east (azimuth 90°), the second north (0°).
    EXPECT_EQ(rows[0].entityType, CString(L"Прямая"));
    EXPECT_NEAR(rows[0].direction, std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(rows[0].entityLength, 100, 1e-9);
    // -1e20 marks a number the row does not have. Zero could not serve for that, since 0 is a real
    // station and also the direction north.
    EXPECT_EQ(rows[0].curveRadius, -1e20);
    EXPECT_EQ(rows[1].entityType, CString(L"Круговая кривая"));
    EXPECT_NEAR(std::fabs(rows[1].curveRadius), 100, 1e-9);
    EXPECT_NEAR(rows[1].curveAngle, std::numbers::pi / 2, 1e-9);
    // The tangent and bisector of a left curve take its radius's sign.
    EXPECT_LT(rows[1].curveRadius, 0);
    // The size is R * tan(45°) = 100 for the quarter turn, and the minus comes from the left turn.
    // The bisector below is 100 * (1 / cos(45°) - 1) = 41.42, signed in the same way.
    EXPECT_NEAR(rows[1].curveTangent, -100, 1e-6);
    EXPECT_NEAR(rows[1].curveLength, arc, 1e-6);
    EXPECT_NEAR(rows[1].curveBisector, -100 * (std::sqrt(2.0) - 1), 1e-6);
    // Twice the tangent less the arc, 200 - 157.08 = 42.92. It stays positive although the tangent
    // and bisector of this row are negative.
    EXPECT_NEAR(rows[1].curveDomer, 200 - arc, 1e-6);
    // A curve has no single direction, and its length is filed as curveLength, so both fields of
    // the straight stay unset.
    EXPECT_EQ(rows[1].direction, -1e20);
    EXPECT_EQ(rows[1].entityLength, -1e20);
    EXPECT_EQ(rows[2].entityType, CString(L"Прямая"));
    EXPECT_NEAR(rows[2].entityLength, 50, 1e-9);
    // North may come out as 0 or as a full turn; adding 2 * pi and taking the remainder brings
    // both to 0.
    EXPECT_NEAR(std::fmod(rows[2].direction + 2 * std::numbers::pi, 2 * std::numbers::pi), 0, 1e-9);
    // The end row carries no element data.
    const SettingOut::TableItem& end = rows[3];
    EXPECT_TRUE(end.entityType.IsEmpty());
    for (double v : {end.direction, end.entityLength, end.curveAngle, end.curveRadius,
                     end.curveTangent, end.curveLength, end.curveBisector, end.curveDomer})
        EXPECT_EQ(v, -1e20);
}

// The curve runs from station 50 to 75. Steps of 10 from its start give points at 60 and 70, and
// 80 would lie past the end, so the six rows stand at 0, 50, 60, 70, 75 and 125.
TEST_F(SettingOutStatement, PointsOnCurveEveryStepCarryTheCurve) {
    // A curve of length 25 (radius 100 through 0.25 rad).
    const ZcDbObjectId id = addAlignment(
        [](aligntest::PlanWalk& w) { w.straight(50).curve(100, 0.25, true).straight(50); });
    SettingOutProbe table;
    table.setAlignmentId(id);
    table.setUsePointOnCurve(true);
    table.setPointOnCurveStep(10);
    std::vector<SettingOut::TableItem> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].pointType, CString(L"КП (НКК)"));
    for (int k : {2, 3}) {
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].pointType, CString(L"ТК"));
        // Row 2 lies at 50 + 10 = 60 and row 3 at 50 + 20 = 70: the steps count from the start of
        // the curve, not from the start of the plan.
        EXPECT_NEAR(rows[static_cast<std::size_t>(k)].station, 50 + 10 * (k - 1), 1e-6);
        // An inner point repeats the data of the whole curve, so the length is 25 in both rows and
        // not what remains from the point on.
        EXPECT_NEAR(rows[static_cast<std::size_t>(k)].curveLength, 25, 1e-9);
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].entityType, CString(L"Круговая кривая"));
    }
    EXPECT_EQ(rows[4].pointType, CString(L"ККК (НП)"));
    // The points on the curve take part in the numbering, so the end row is number 6.
    EXPECT_EQ(rows[5].number, 6);

    // A step below 1 would never advance: no points on the curve.
    table.setPointOnCurveStep(0.5);
    // The points are dropped for this build although usePointOnCurve is still on, which leaves the
    // four rows of the elements and the end. The setting itself is not corrected.
    rows = rowsOf(table);
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(table.pointOnCurveStep(), 0.5);
}

TEST_F(SettingOutStatement, ShortElementsAndBreaksAreLeftOut) {
    // The last element below the minimum: skipped, and no end row.
    SettingOutProbe table;
    // 0.5 is below the default minimum of 1. The end row depends on the last element being listed,
    // so it goes with it and one row is left.
    table.setAlignmentId(
        addAlignment([](aligntest::PlanWalk& w) { w.straight(100).straight(0.5); }));
    std::vector<SettingOut::TableItem> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pointType, CString(L"НП"));
    table.setUseEntityMinLength(false);
    EXPECT_EQ(rowsOf(table).size(), 3u) << "the short straight is listed without the minimum";

    // A short curve between two straights: the second starts after the
    // first's end caption.
    table.setUseEntityMinLength(true);
    // The curve is 10 * 0.05 = 0.5 long and is left out. The caption between its neighbours then
    // joins the two straights, "КП (НП)", with no mark of a curve.
    table.setAlignmentId(addAlignment(
        [](aligntest::PlanWalk& w) { w.straight(100).curve(10, 0.05, false).straight(50); }));
    rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].pointType, CString(L"КП (НП)"));
    EXPECT_EQ(rows[2].pointType, CString(L"КП"));

    // A break is never listed.
    auto* alignment = new TqDbAlignment();
    TqRsAlignmentPlan& plan = alignment->plan();
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    // The break stands for the corner at (100, 0) between an eastward and a northward straight. It
    // is an entity of the plan, but gives no row and does not show in the caption of the joint.
    ASSERT_EQ(plan.append(new TqRsPlanEntityBreak(ZcGePoint2d(100, 0), 0, std::numbers::pi / 2)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(100, 0, 100, 50)), 1);
    table.setAlignmentId(tqtest::addToModelSpace(db(), alignment));
    rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].pointType, CString(L"КП (НП)"));
}

// Values are read from the open build: setCurrentItem picks the row, counted from 0, and
// layout_FeatureGetValue looks a field up by its name. So the reads stand between start and
// finish.
TEST_F(SettingOutStatement, ValuesOfARowAndOfTheEndRow) {
    SettingOutProbe table;
    table.setAlignmentId(addAlignment(settingOutBend));
    ASSERT_TRUE(table.startCreateTable(nullptr));
    COleVariant value;
    TqDbTableData::setCurrentItem(1);
    // Item 1 is the second row, and its number counts from 1, hence 2.
    EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(L"Номер строки", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 2);
    EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(L"Точка - Тип", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"КП (НКК)"));
    // The station comes back as text, while a radius or a coordinate comes back as a double.
    EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(L"Точка - Пикет", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(L"Кривая - Радиус", value, nullptr), 1);
    EXPECT_NEAR(std::fabs(value.dblVal), 100, 1e-9);
    TqDbTableData::setCurrentItem(3);
    // One variant serves all the reads that must write nothing, so a single check at the end
    // covers them.
    COleVariant untouched;
    for (const wchar_t* key : {L"Элемент - Тип", L"Элемент - Длина", L"Кривая - Домер"})
        EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(key, untouched, nullptr), 0) << key;
    EXPECT_EQ(untouched.vt, VT_EMPTY);
    // An unknown name returns 1, like a value that was found, but leaves the variant empty. A
    // result of 1 alone therefore does not prove that something was written.
    EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(L"Нет такого", untouched, nullptr), 1);
    EXPECT_EQ(untouched.vt, VT_EMPTY);
    EXPECT_EQ(SettingOutProbe::layout_FeatureGetValue(L"Точка - Север", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 150, 1e-9);
    table.finishCreateTable(nullptr);
}

TEST_F(SettingOutStatement, RowsTakeTheCoordinatesOfTheStyleBeingBuilt) {
    SettingOutProbe table;
    table.setAlignmentId(addAlignment(settingOutBend));
    // What an earlier build left: shown coordinates shifted by (1000, 2000).
    TqStFeatureData::g_matrixUCS = ZcGeMatrix3d::translation(ZcGeVector3d(1000, 2000, 0));
    std::vector<SettingOut::TableItem> rows = rowsOf(table);
    // The curve starts at 100 in the plan, and the matrix left in the global adds 1000.
    EXPECT_NEAR(rows[1].easting, 1100, 1e-6) << "without a style the reference stays";
    TqDbTableStyle style;
    SettingOut::makeDefaultTableStyle(&style);
    // The shift is set again so that the second build starts from the same wrong reference,
    // whatever the calls in between did to it.
    TqStFeatureData::g_matrixUCS = ZcGeMatrix3d::translation(ZcGeVector3d(1000, 2000, 0));
    rows = rowsOf(table, &style);
    EXPECT_NEAR(rows[1].easting, 100, 1e-6) << "the style's own (world) reference";
    EXPECT_NEAR(rows[1].northing, 0, 1e-6);
}

TEST_F(SettingOutStatement, WithoutTheAlignmentSettingsNothingIsBuilt) {
    // A drawing without the alignment branch.
    ZcDbDatabase bare;
    // The captions come from the settings of the drawing, so the working database is switched to
    // one that has none. The alignment is made by hand to put it there and not in the fixture's
    // drawing.
    zcdbHostApplicationServices()->setWorkingDatabase(&bare);
    auto* alignment = new TqDbAlignment();
    aligntest::PlanWalk walk{alignment->plan()};
    settingOutBend(walk);
    const ZcDbObjectId id = tqtest::addToModelSpace(&bare, alignment);
    SettingOutProbe table;
    table.setAlignmentId(id);
    EXPECT_FALSE(table.startCreateTable(nullptr));
    EXPECT_EQ(table.itemCount(), 0);
    EXPECT_EQ(table.approximateItemCount(), 4) << "the count needs no captions";
    // An object still held open cannot be opened for writing, so eOk shows that the failed start
    // let go of it.
    ZcDbObjectPointer<TqDbAlignment> closed(id, ZcDb::kForWrite);
    EXPECT_EQ(closed.openStatus(), Zcad::eOk) << "the alignment was closed again";
    // bare is a local and is destroyed when the test ends, so the host must be given back the
    // fixture's drawing before that.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
}

// The four settings written differ from the defaults (true, 1, false, 10), so a field that was not
// filed would show up in the table read back.
TEST_F(SettingOutStatement, FilesItsSettingsAndRefusesANewerVersion) {
    SettingOut written;
    written.setAlignmentId(addAlignment(settingOutBend));
    written.setUseEntityMinLength(false);
    written.setEntityMinLength(2.5);
    written.setUsePointOnCurve(true);
    written.setPointOnCurveStep(20);
    SettingOut read;
    aligntest::expectFiledBack(written, read);
    EXPECT_EQ(read.alignmentId(), written.alignmentId());
    EXPECT_FALSE(read.useEntityMinLength());
    EXPECT_EQ(read.entityMinLength(), 2.5);
    EXPECT_TRUE(read.usePointOnCurve());
    EXPECT_EQ(read.pointOnCurveStep(), 20.0);

    // The record of a newer version: the base's fields, then version 2.
    ZcDbDwgFiler filer;
    // The qualified call writes the base's part alone. What follows is written by hand, so the
    // version number can be one the class does not know.
    ASSERT_EQ(written.TqDbTableData::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(2);
    filer.writeSoftPointerId(ZcDbObjectId::kNull);
    // The written bytes are handed back as input, so that the same filer can feed dwgInFields.
    filer.setBytes(filer.bytes());
    SettingOut newer;
    // 7 is neither the default 10 nor the 20 of the written table, so finding it afterwards shows
    // that the refused read changed nothing.
    newer.setPointOnCurveStep(7);
    EXPECT_EQ(static_cast<int>(newer.dwgInFields(&filer)), 301);
    EXPECT_EQ(newer.pointOnCurveStep(), 7.0) << "nothing read";
}

TEST_F(SettingOutStatement, TheDefaultStyleHasFourteenColumns) {
    TqDbTableStyle* made = TqAgStyleManager::createDefaultTableStyle(TqAg::kStyleTableEntity, L"С");
    ASSERT_NE(made, nullptr);
    const TqDbTableStyle& style = *made;
    ASSERT_EQ(style.count(), 14);
    EXPECT_FALSE(style.canBeSorted());
    EXPECT_TRUE(style.canBeShifted());
    const wchar_t* headers[] = {L"№", L"Тип точки", L"Пикетаж", L"X", L"Y", L"Вид участка", L"D",
                                L"L", L"A",         L"R",       L"T", L"K", L"Б",           L"Д"};
    const wchar_t* keys[] = {L"Номер строки",          L"Точка - Тип",      L"Точка - Пикет",
                             L"Точка - Восток",        L"Точка - Север",    L"Элемент - Тип",
                             L"Элемент - Направление", L"Элемент - Длина",  L"Кривая - Угол",
                             L"Кривая - Радиус",       L"Кривая - Тангенс", L"Кривая - Длина",
                             L"Кривая - Биссектриса",  L"Кривая - Домер"};
    // The key is searched for and not compared, as contentValue may hold more than the name of the
    // field.
    for (int i = 0; i < 14; ++i) {
        const TqRsTableStyleColumn& c = *style.at(i);
        EXPECT_EQ(c.headerText(), CString(headers[i])) << i;
        EXPECT_GE(c.contentValue().Find(keys[i]), 0) << i;
        const wchar_t* upper = i == 3 || i == 4 ? L"Координаты точки"
                               : i >= 6         ? L"Параметры участка"
                                                : L"";
        EXPECT_EQ(c.upperHeaderText(), CString(upper)) << i;
        // Columns 5 to 13 describe an element, not a point, so they are shifted to stand between
        // the rows of its two end points.
        EXPECT_EQ(c.isShifted(), i >= 5) << i;
        EXPECT_EQ(c.width(), 0.0);
    }
    // The style was made for the caller and not added to a drawing, so the test deletes it.
    delete made;
}

TEST_F(SettingOutStatement, ExportsToAWorkbookAndIsFiledUnderItsNode) {
    // Declared first and so destroyed last, after the workbook that is read through the V: path.
    const aligntest::DriveFolder drive;
    auto* made = new SettingOut();
    made->setAlignmentId(addAlignment(settingOutBend));
    const ZcDbObjectId tableId = aligntest::appendStatement(db(), made, TqAg::kStyleTableEntity);
    ZcArray<ZcDbObjectId> filed;
    TqStDocumentManager::instance().getDocumentArray(512, filed, db());
    ASSERT_EQ(filed.length(), 1);
    EXPECT_EQ(filed[0], tableId);
    aligntest::exportStatement(tableId, L"V:\\settingout.xlsx");

    aligntest::SavedBook book(L"V:\\settingout.xlsx");
    ASSERT_TRUE(book.sheet);
    // Sheet cells count from 1: the title is in row 1, the headers are in rows 2 and 3 and the
    // points start in row 4. Column i of the style is sheet column i + 1.
    EXPECT_EQ(book.text(1, 1), L"Разбивочная ведомость");
    EXPECT_EQ(book.text(2, 4), L"Координаты точки");
    EXPECT_EQ(book.text(2, 7), L"Параметры участка");
    // Headers without an upper header span both header rows.
    const std::pair<int, const wchar_t*> lower[] = {{4, L"X"},  {5, L"Y"},  {7, L"D"},  {8, L"L"},
                                                    {9, L"A"},  {10, L"R"}, {11, L"T"}, {12, L"K"},
                                                    {13, L"Б"}, {14, L"Д"}};
    for (const auto& [c, header] : lower) EXPECT_EQ(book.text(3, c), header) << c;
    EXPECT_EQ(book.text(2, 1), L"№");
    EXPECT_EQ(book.text(2, 3), L"Пикетаж");
    EXPECT_EQ(book.text(2, 6), L"Вид участка");
    EXPECT_EQ(book.text(2, 2), L"Тип точки");
    // A point a row (two sheet rows high), the element data between the
    // point that starts the element and the next.
    const wchar_t* types[] = {L"НП", L"КП (НКК)", L"ККК (НП)", L"КП"};
    const double eastings[] = {0, 100, 200, 200};
    for (int i = 0; i < 4; ++i) {
        // Point i stands at sheet row 4 + 2 * i, that is at 4, 6, 8 and 10.
        EXPECT_EQ(book.text(4 + 2 * i, 1), std::to_wstring(i + 1));
        EXPECT_EQ(book.text(4 + 2 * i, 2), types[i]) << i;
        EXPECT_NEAR(static_cast<double>(book.value(4 + 2 * i, 4)), eastings[i], 0.005) << i;
    }
    // The shifted columns start one sheet row lower, so the data of the first element is in row 5,
    // between the points in rows 4 and 6.
    EXPECT_EQ(book.text(5, 6), L"Прямая");
    EXPECT_EQ(book.text(7, 6), L"Круговая кривая");
    EXPECT_EQ(book.text(9, 6), L"Прямая");
    EXPECT_NEAR(static_cast<double>(book.value(5, 8)), 100, 0.005);
    EXPECT_NEAR(static_cast<double>(book.value(7, 12)), 50 * std::numbers::pi, 0.005);
    EXPECT_EQ(book.value(5, 12).vt, VT_EMPTY) << "a straight has no curve length";
    // Row 11 is where the element data of the end point would stand.
    EXPECT_EQ(book.value(11, 6).vt, VT_EMPTY) << "nothing after the end point";
}

}  // namespace
