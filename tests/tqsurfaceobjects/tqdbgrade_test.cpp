// The first-generation grading: its defaults and display parts, the
// footprint from curves and the per-footprint data, the hand-over to the
// grading mathematics, drawing, listing, grips, copies and filing.
#include "tqsurfaceobjects/tqdbgrade.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sftesting.h"
#include "surfacecurvetesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/ax/zaxupdate.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using Grade = tqsftest::LoadedSurface;
using GP = ZcGePoint3d;
using GradeKind = tqheadless::RecordedPrimitive::Kind;

constexpr double kGradePi = 3.14159265358979323846;
constexpr double kGradeHalfPi = kGradePi / 2.0;

// Returns a raw pointer made with new; the callers hand it straight to one of the grading's lists.
ZcGePolyline3d* gradeLine(std::initializer_list<GP> points) {
    ZcGePoint3dArray array;
    for (const GP& p : points) array.append(p);
    return new ZcGePolyline3d(array);
}

// Fills every list with something of its own, as an outside computation
// would: a daylight line per side, a stroke per side, a polygon per side,
// a reserved polyline and a boundary.
class FillingGrade : public TqMtGrade {
public:
    // The list members are pointers that the grading sets to its own lists before the call, so
    // appending here writes directly into the grading. Nothing is cleared here: the grading has to
    // empty its lists before a run, or results would pile up.
    std::int32_t calculate() override {
        // Lets the tests count how often a grading really asked for a computation.
        ++calculations;
        cutDaylights->append(gradeLine({GP(0, 1, 1), GP(10, 1, 1)}));
        fillDaylights->append(gradeLine({GP(0, -1, -1), GP(10, -1, -1)}));
        cutProjections->append(new ZcGeLineSeg3d(GP(5, 0, 0), GP(5, 1, 1)));
        fillProjections->append(new ZcGeLineSeg3d(GP(5, 0, 0), GP(5, -1, -1)));
        cutPolygons->append(gradeLine({GP(0, 0, 0), GP(10, 0, 0), GP(10, 1, 1), GP(0, 1, 1)}));
        fillPolygons->append(gradeLine({GP(0, 0, 0), GP(10, 0, 0), GP(10, -1, -1)}));
        // The points of this list and of the next have y of 7 or more, and the other lists stay at
        // 1 or below. The drawing test uses that gap to show these two are not drawn.
        reservedPolylines->append(gradeLine({GP(7, 7, 7), GP(8, 8, 8)}));
        boundaries->append(gradeLine({GP(9, 9, 9), GP(9, 8, 9)}));
        return 17;
    }
    int calculations = 0;
};

// The source line is gone when the function returns, so the grading works from the vertices init
// took into its own footprint: (0, 0, 2) and (10, 0, 4).
std::unique_ptr<TqDbGrade> lineGrade() {
    auto grade = std::make_unique<TqDbGrade>();
    ZcDbLine line(GP(0, 0, 2), GP(10, 0, 4));
    grade->init(&line);
    return grade;
}

// The grading's footprint from a closed plan polyline through the points.
void initClosed(TqDbGrade& grade, std::initializer_list<ZcGePoint2d> points) {
    ZcDbPolyline plan;
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) plan.addVertexAt(i++, p);
    // Must be set before init, which takes over the closed state together with the vertices.
    plan.setClosed(true);
    grade.init(&plan);
}

// The order is fixed, as the tests compare by position: cut before fill for daylights, strokes and
// polygons, then the reserved polylines, with the boundaries last.
std::vector<int> resultCounts(TqDbGrade& g) {
    return {g.cutDaylights().length(),      g.fillDaylights().length(), g.cutProjections().length(),
            g.fillProjections().length(),   g.cutPolygons().length(),   g.fillPolygons().length(),
            g.reservedPolylines().length(), g.boundaries().length()};
}

TEST_F(Grade, ANewGradingHasItsDefaults) {
    TqDbGrade grade;
    EXPECT_EQ(grade.gradeSide(), TqDbGradeNew::kSideRight);
    EXPECT_DOUBLE_EQ(grade.stepElevation(), 1.0);
    EXPECT_EQ(grade.coordType(), TqDbGradeNew::kCoordNorthEast);
    EXPECT_EQ(grade.gradeTarget(), TqDbGradeNew::kTargetElevation);
    EXPECT_DOUBLE_EQ(grade.targetElevation(), 10.0);
    EXPECT_DOUBLE_EQ(grade.targetDistance(), 10.0);
    EXPECT_EQ(grade.targetDistanceType(), TqDbGradeNew::kDistanceFill);
    EXPECT_DOUBLE_EQ(grade.cutSlopeValue(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(grade.fillSlopeValue(), 2.0 / 3.0);
    EXPECT_EQ(static_cast<int>(grade.convexType()), 3);
    EXPECT_DOUBLE_EQ(grade.stepLine(), 5.0);
    EXPECT_DOUBLE_EQ(grade.stepArc(), 5.0);
    EXPECT_TRUE(grade.gripFootprint() && grade.gripTargetRegion() && grade.gripSlopeTag() &&
                grade.gripSlopeValue());
    EXPECT_EQ(grade.footprint()->numVerts(), 0u);
    EXPECT_EQ(resultCounts(grade), std::vector<int>(8, 0));
    // Both arrays are indexed by DisplayPart: footprint, the two daylights, the two strokes, inner
    // surface, and the cut and fill surfaces. 256 means ByLayer and 0 ByBlock; the three surfaces
    // start hidden.
    const int colours[] = {256, 5, 1, 5, 1, 0, 5, 1};
    const bool visible[] = {true, true, true, true, true, false, false, false};
    // Any ByBlock part now has to answer 3, which no entry of the table has.
    grade.setColorIndex(3);
    for (int p = 0; p < TqDbGrade::kPartCount; ++p) {
        const auto part = static_cast<TqDbGrade::DisplayPart>(p);
        // The stored ByBlock colour of the inner surface answers the entity's.
        EXPECT_EQ(grade.partColor(part).colorIndex(), colours[p] == 0 ? 3 : colours[p]) << p;
        EXPECT_EQ(grade.partVisible(part), visible[p]) << p;
        EXPECT_EQ(grade.partLinetype(part), db()->byLayerLinetype()) << p;
    }
}

TEST_F(Grade, ColoursAndLinetypesResolveByBlockToTheEntitys) {
    TqDbGrade grade;
    grade.setColorIndex(4);
    // 0 is ByBlock, so the getter answers the entity's colour 4.
    grade.setColorCutDaylight(0);
    EXPECT_EQ(grade.colorCutDaylight().colorIndex(), 4);
    // 256, ByLayer, is handed back as it is and not resolved to a colour number.
    grade.setColorCutDaylight(256);
    EXPECT_TRUE(grade.colorCutDaylight().isByLayer());
    ZcCmColor red;
    red.setColorIndex(1);
    grade.setColorFillSurface(red);
    EXPECT_EQ(grade.colorFillSurface().colorIndex(), 1);
    grade.setLinetype(db()->continuousLinetype());
    grade.setLinetypeFillDaylight(db()->byBlockLinetype());
    EXPECT_EQ(grade.linetypeFillDaylight(), db()->continuousLinetype());
    // A name that is not in the drawing falls back to ByLayer.
    grade.setLinetypeCutDaylight(L"НетТакогоТипа");
    EXPECT_EQ(grade.linetypeCutDaylight(), db()->byLayerLinetype());
    grade.setLinetypeCutProjection(L"CONTINUOUS");
    EXPECT_EQ(grade.linetypeCutProjection(), db()->continuousLinetype());
}

// The footprint from curves.
TEST_F(Grade, ALineGivesTwoVerticesOneRegionTwoTagsAndTwoConvexEntries) {
    auto grade = lineGrade();
    grade->setCutSlopeValue(1.5);
    // Rebuilds regions, slope tags and convex entries from the current parameters, so it has to
    // follow setCutSlopeValue for the tags to carry 1.5.
    grade->resetInternalArrays();
    // The second pass shows that another reset replaces the entries and doesn't add to them: still
    // one region and two tags.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(grade->footprint()->numVerts(), 2u);
        EXPECT_EQ(grade->footprint()->positionAt(1), GP(10, 0, 4));
        ASSERT_EQ(grade->targetRegions().length(), 1);
        const TqDbGrade::TargetRegion& region = grade->targetRegions()[0];
        // The region covers the whole footprint, whose two vertices give parameters 0 to 1, and
        // takes the grading's own target and elevation.
        EXPECT_EQ(region.startParam, 0.0);
        EXPECT_EQ(region.endParam, 1.0);
        EXPECT_EQ(region.gradeTarget, TqDbGradeNew::kTargetElevation);
        EXPECT_EQ(region.elevation, 10.0);
        ASSERT_EQ(grade->slopeTags().length(), 2);
        // A tag packs three numbers in a point: x is the footprint parameter, y the cut slope and
        // z the fill slope.
        EXPECT_EQ(grade->slopeTags()[0], GP(0, 1.5, 2.0 / 3.0));
        EXPECT_EQ(grade->slopeTags()[1], GP(1, 1.5, 2.0 / 3.0));
        EXPECT_EQ(grade->convexTypes().length(), 2);
        EXPECT_EQ(grade->convexTypes()[0], 3);
        EXPECT_EQ(grade->convexTypes()[1], 3);
        grade->resetInternalArrays();
    }
}

TEST_F(Grade, VerticalAndHorizontalSlopesBecomeTinyAndHugeTags) {
    auto grade = lineGrade();
    grade->setCutSlopeType(TqDbGradeNew::kSlopeVertical);
    grade->setFillSlopeType(TqDbGradeNew::kSlopeHorizontal);
    grade->resetInternalArrays();
    // The slope types override the numeric slope values: y stands for the vertical cut and z for
    // the horizontal fill. The listing below must show the words and not these numbers.
    EXPECT_EQ(grade->slopeTags()[0].y, 1e-200);
    EXPECT_EQ(grade->slopeTags()[0].z, 1e+200);
    // Cleared just before the listing, so the search can't find text from earlier output.
    zcedCommandLine().clearTranscript();
    grade->list();
    const std::wstring text = zcedCommandLine().transcript();
    EXPECT_NE(text.find(L"Уклон выемки: Вертикальный, Уклон насыпи: Горизонтальный"),
              std::wstring::npos);
}

TEST_F(Grade, AnArcsBulgeTurnsWithItsNormalAndACircleBecomesTwoHalves) {
    struct Row {
        double normalZ;
        double sign;
    };
    for (const Row& row : {Row{1.0, 1.0}, Row{-1.0, -1.0}}) {
        // A quarter circle from 0 to 90 degrees. A bulge is the tangent of a quarter of the
        // included angle, so tan(22.5 degrees), about 0.4142, is expected, negative when the
        // normal points down and the arc runs clockwise in plan.
        ZcDbArc arc(GP(0, 0, 0), ZcGeVector3d(0, 0, row.normalZ), 5.0, 0.0, kGradeHalfPi);
        TqDbGrade grade;
        grade.init(&arc);
        ASSERT_EQ(grade.footprint()->numVerts(), 2u);
        double bulge = 0.0;
        grade.footprint()->getBulgeAt(0, bulge);
        EXPECT_NEAR(bulge, row.sign * std::tan(kGradeHalfPi / 4.0), 1e-12) << row.normalZ;
        ZcGePoint3d start;
        // The start comes from the arc itself, because a reversed normal also changes where angle
        // 0 lies in world coordinates.
        arc.getStartPoint(start);
        EXPECT_TRUE(grade.footprint()->positionAt(0).isEqualTo(start));
    }
    ZcDbCircle circle(GP(1, 2, 3), ZcGeVector3d::kZAxis, 4.0);
    TqDbGrade grade;
    grade.init(&circle);
    ASSERT_EQ(grade.footprint()->numVerts(), 2u);
    EXPECT_TRUE(grade.footprint()->isClosed());
    double length = 0.0, end = 0.0;
    grade.footprint()->getEndParam(end);
    // The distance at the end parameter is the full length, 2 * pi * 4, about 25.13, so the
    // closing half counts as well.
    grade.footprint()->getDistAtParam(end, length);
    EXPECT_NEAR(length, 2 * kGradePi * 4.0, 1e-9);
    // A closed footprint of two vertices has two segments, hence 2 here where the open line has 1.
    EXPECT_EQ(grade.targetRegions()[0].endParam, 2.0);
}

// Calculation.
TEST_F(Grade, WithoutMathematicsTheGradingKeepsOnlyItsFootprint) {
    auto grade = lineGrade();
    // A leftover result: calculate must empty the lists even when there are no mathematics to fill
    // them again.
    grade->cutDaylights().append(gradeLine({GP(0, 0, 0), GP(1, 1, 1)}));
    grade->setTargetElevation(4.0);
    grade->calculate();
    EXPECT_EQ(resultCounts(*grade), std::vector<int>(8, 0));
    EXPECT_DOUBLE_EQ(grade->targetElevation(), 4.0);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(grade->worldDraw(&wd));
    // One primitive, the footprint; with empty lists the visible daylights and strokes add
    // nothing.
    EXPECT_EQ(wd.primitives().size(), 1u);
}

TEST_F(Grade, TheMathematicsFillsTheListsAndThePartsAreDrawnInOrder) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    auto grade = lineGrade();
    // Cut and fill surfaces are hidden by default; with both switched on, seven parts are drawn
    // instead of five.
    grade->setVisibleCutSurface(true);
    grade->setVisibleFillSurface(true);
    grade->calculate();
    EXPECT_EQ(mathematics.calculations, 1);
    // calculate hands over itself and the addresses of its lists, which is what lets the
    // mathematics append to them directly.
    EXPECT_EQ(mathematics.grade, grade.get());
    EXPECT_EQ(mathematics.boundaries, &grade->boundaries());
    EXPECT_EQ(resultCounts(*grade), std::vector<int>(8, 1));
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(grade->worldDraw(&wd));
    const auto& drawn = wd.primitives();
    // Footprint, cut and fill daylights, cut and fill strokes, cut and fill
    // surfaces; the reserved polyline and the boundary are not drawn.
    ASSERT_EQ(drawn.size(), 7u);
    // In drawing order, the default part colours without the hidden inner surface: the footprint
    // ByLayer, then 5 for cut and 1 for fill, three times over.
    const int colours[] = {256, 5, 1, 5, 1, 5, 1};
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].traits.colorIndex, colours[i]) << i;
    EXPECT_TRUE(drawn[1].points[0].isEqualTo(GP(0, 1, 1)));
    EXPECT_TRUE(drawn[4].points[1].isEqualTo(GP(5, -1, -1)));
    EXPECT_EQ(drawn[5].kind, GradeKind::kShell);
    EXPECT_EQ(drawn[5].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
    // Every point of the reserved polyline and of the boundary has y of at least 7, so one drawn
    // by mistake would fail here.
    for (const auto& p : drawn)
        for (const GP& at : p.points) EXPECT_LT(at.y, 7.0);
    tqheadless::RecordingWorldDraw other;
    other.setRegenType(eZcGiRegenTypeInvalid);
    ASSERT_TRUE(grade->worldDraw(&other));
    EXPECT_TRUE(other.primitives().empty());
}

TEST_F(Grade, AClosedFootprintShowsItsInnerSurfaceWhenAsked) {
    TqDbGrade grade;
    initClosed(grade,
               {ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), ZcGePoint2d(10, 10), ZcGePoint2d(0, 10)});
    grade.setVisibleFootprintSurface(true);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(grade.worldDraw(&wd));
    const auto shells = wd.ofKind(GradeKind::kShell);
    ASSERT_EQ(shells.size(), 1u);
    // Five corners for four vertices: the closing point is added to the face once more.
    EXPECT_EQ(shells[0].faces, (std::vector<std::int32_t>{5, 0, 1, 2, 3, 4}));
}

TEST_F(Grade, AGripMoveRecalculatesEvenWithTheFootprintGripsOff) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    auto grade = lineGrade();
    ZcGePoint3dArray points;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(grade->getGripPoints(points, modes, ids), Zcad::eOk);
    EXPECT_EQ(points.length(), 2);
    ZcDbIntArray first;
    // Index 0 is the grip of the first vertex, which moves from (0, 0, 2) to (0, 3, 2).
    first.append(0);
    ASSERT_EQ(grade->moveGripPointsAt(first, ZcGeVector3d(0, 3, 0)), Zcad::eOk);
    EXPECT_TRUE(grade->footprint()->positionAt(0).isEqualTo(GP(0, 3, 2)));
    EXPECT_EQ(mathematics.calculations, 1);
    grade->setGripFootprint(false);
    // Empties the array, so that the check below sees just what the second query adds.
    points.setLogicalLength(0);
    ASSERT_EQ(grade->getGripPoints(points, modes, ids), Zcad::eOk);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(grade->moveGripPointsAt(first, ZcGeVector3d(0, 3, 0)), Zcad::eOk);
    // With the grips off the vertex stays at y = 3 instead of going on to 6, yet the calculation
    // count still rises to 2.
    EXPECT_TRUE(grade->footprint()->positionAt(0).isEqualTo(GP(0, 3, 2)));
    EXPECT_EQ(mathematics.calculations, 2);
}

TEST_F(Grade, TheEditorGradingIsRecalculatedAndForgottenWhenDeleted) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    auto grade = std::make_unique<TqDbGrade>();
    // Stores a plain pointer in static state shared by all gradings; the static calls below work
    // on whatever grading was set here.
    TqDbGrade::SetRecalculateForEditor(grade.get());
    TqDb3dPolyline footprint(1.0, 0.0);
    footprint.addVertexAt(0, GP(0, 0, 0));
    footprint.addVertexAt(1, GP(5, 0, 0));
    footprint.addVertexAt(2, GP(5, 5, 0));
    // Passes the new footprint to the remembered grading and calculates it. The per-vertex data
    // must be rebuilt on the way, hence three convex entries where a line has two.
    TqDbGrade::ReCalculateGrade(footprint);
    EXPECT_EQ(grade->footprint()->numVerts(), 3u);
    EXPECT_EQ(grade->convexTypes().length(), 3);
    EXPECT_EQ(grade->cutDaylights().length(), 1);
    // Destruction has to clear both the editor pointer and the pointers held by the mathematics,
    // which would otherwise refer to a deleted object and its lists.
    grade.reset();
    EXPECT_EQ(TqDbGrade::recalculateForEditor(), nullptr);
    EXPECT_EQ(mathematics.grade, nullptr);
    EXPECT_EQ(mathematics.cutDaylights, nullptr);
    // Nothing to recalculate now.
    TqDbGrade::ReCalculateGrade(footprint);
    // Still 1: without a remembered grading the call does nothing.
    EXPECT_EQ(mathematics.calculations, 1);
}

TEST_F(Grade, AnEditorRecalculationTellsTheAutomationLayer) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    // The grading needs a database id here, because the update log records ids. release() passes
    // the object on to the drawing.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), lineGrade().release());
    ZcDbObjectPointer<TqDbGrade> grade(id, ZcDb::kForWrite);
    ASSERT_EQ(grade.openStatus(), Zcad::eOk);
    TqDbGrade::SetRecalculateForEditor(grade.object());
    // Emptied after the grading is added and opened, so the single entry expected below comes from
    // the calculation.
    zrx::clearAxUpdateLog();
    TqDbGrade::calculateForEditor();
    ASSERT_EQ(zrx::axUpdateLog().size(), 1u);
    EXPECT_EQ(zrx::axUpdateLog()[0], id);
    EXPECT_EQ(grade->fillPolygons().length(), 1);
    // The grading lives on in the drawing when this test's pointer closes, so the static pointer
    // is cleared by hand.
    TqDbGrade::SetRecalculateForEditor(nullptr);
}

// Listing.
TEST_F(Grade, AClosedFootprintIsListedWithItsClosingPoint) {
    TqDbGrade grade;
    initClosed(grade, {ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), ZcGePoint2d(10, 10)});
    grade.setName(L"Площадка");
    grade.setBaseElevation(100.0);
    grade.setGradeSide(TqDbGradeNew::kSideLeft);
    zcedCommandLine().clearTranscript();
    grade.list();
    const std::wstring text = zcedCommandLine().transcript();
    EXPECT_NE(text.find(L"        Имя: Площадка"), std::wstring::npos);
    EXPECT_NE(text.find(L"\nНаправление: Наружу"), std::wstring::npos);
    EXPECT_NE(text.find(L"\nПроектная бровка: Замкнута"), std::wstring::npos);
    EXPECT_NE(text.find(L"\n          Вершин: 3"), std::wstring::npos);
    // Three vertices but four coordinate lines, as the closing point is listed again; the vertex
    // count above stays 3.
    EXPECT_EQ(tqsftest::occurrences<std::wstring>(text, L"\nС: "), 4);
    // The closing point repeats the first one with the full length as its station: 10 + 10 +
    // 14.1421 = 34.1421. Its Z is the base elevation of 100 on top of the plan polyline's 0.
    EXPECT_NE(text.find(L"\nС: 0.0000, В: 0.0000, Z: 100.0000, Пикет: 34.1421"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"Условие: Относительная отметка <10.0000>"), std::wstring::npos);
    EXPECT_NE(text.find(L"\nТочек изменения уклонов: 2"), std::wstring::npos);
    // The default slope 2/3, printed with four decimals.
    EXPECT_NE(text.find(L"Уклон выемки: 1:0.6667"), std::wstring::npos);
}

// Copies and filing.
std::unique_ptr<TqDbGrade> filledGrade() {
    // The values set here differ from the defaults, so a field that a copy or a record loses shows
    // up in expectSameParameters.
    auto grade = lineGrade();
    grade->setName(L"Откос");
    grade->setDescription(L"Описание");
    grade->setGradeSide(TqDbGradeNew::kSideLeft);
    grade->setBaseElevation(3.5);
    grade->setGradeTarget(TqDbGradeNew::kTargetSurface);
    grade->setTargetSurfaceName(L"Рельеф");
    grade->setFillSlopeType(TqDbGradeNew::kSlopePercent);
    grade->setStepArc(2.5);
    grade->setVisibleCutDaylight(false);
    grade->setColorFillProjection(30);
    grade->setGripSlopeTag(false);
    // Has to come before the second region is added, because a reset rebuilds the list with a
    // single region.
    grade->resetInternalArrays();
    // A separate copy is changed and then appended, so region 0 keeps its start of 0 and its
    // default distance type.
    TqDbGrade::TargetRegion second = grade->targetRegions()[0];
    second.startParam = 0.5;
    second.distanceType = TqDbGradeNew::kDistanceCut;
    grade->targetRegions().append(second);
    return grade;
}

void expectSameParameters(TqDbGrade& back, TqDbGrade& source) {
    EXPECT_EQ(back.name(), source.name());
    EXPECT_EQ(back.description(), source.description());
    EXPECT_EQ(back.gradeSide(), source.gradeSide());
    EXPECT_EQ(back.baseElevation(), source.baseElevation());
    EXPECT_EQ(back.gradeTarget(), source.gradeTarget());
    EXPECT_EQ(back.targetSurfaceName(), source.targetSurfaceName());
    EXPECT_EQ(back.fillSlopeType(), source.fillSlopeType());
    EXPECT_EQ(back.stepArc(), source.stepArc());
    EXPECT_EQ(back.visibleCutDaylight(), source.visibleCutDaylight());
    EXPECT_EQ(back.colorFillProjection().colorIndex(), 30);
    EXPECT_EQ(back.gripSlopeTag(), source.gripSlopeTag());
    // The ASSERT checks come before the indexed access. A failing one leaves this helper only; the
    // calling test goes on.
    ASSERT_EQ(back.footprint()->numVerts(), 2u);
    EXPECT_EQ(back.footprint()->positionAt(1), source.footprint()->positionAt(1));
    ASSERT_EQ(back.targetRegions().length(), 2);
    EXPECT_EQ(back.targetRegions()[1].startParam, 0.5);
    EXPECT_EQ(back.targetRegions()[1].distanceType, TqDbGradeNew::kDistanceCut);
    EXPECT_EQ(back.slopeTags().length(), 2);
    EXPECT_EQ(back.convexTypes().length(), 2);
}

TEST_F(Grade, AVersionTwoRoundTripRestoresEveryFieldAndTheEightLists) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    auto grade = filledGrade();
    grade->calculate();
    // Taken away before reading, so the results found in the second grading can come only from the
    // record.
    tqsfSetMathematicsGrade(nullptr);
    ZcDbDwgFiler filer;
    ASSERT_EQ(grade->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbGrade back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    expectSameParameters(back, *grade);
    EXPECT_EQ(resultCounts(back), std::vector<int>(8, 1));
    // The points are those FillingGrade put in, and they show that the lists came back in their
    // own places and not just with the right counts.
    EXPECT_TRUE(back.boundaries()[0]->fitPointAt(1).isEqualTo(GP(9, 8, 9)));
    EXPECT_TRUE(back.reservedPolylines()[0]->fitPointAt(0).isEqualTo(GP(7, 7, 7)));
    EXPECT_TRUE(back.fillProjections()[0]->endPoint().isEqualTo(GP(5, -1, -1)));
}

// A record of the grading under another version word; for version 1 without
// the boundary list.
ZcDbDwgFiler& gradeRecord(ZcDbDwgFiler& filer, TqDbGrade& grade, std::uint32_t version) {
    // The complete record is cut in two: the base class's part plus the version word, measured
    // with a second filer, and the body after them. The body is later put behind a new version
    // word.
    ZcDbDwgFiler whole, head;
    grade.dwgOutFields(&whole);
    grade.TqDbEntity::dwgOutFields(&head);
    // Written for its size, so that the body starts right after the version word of the complete
    // record.
    head.writeUInt32(TqDbGrade::kCurrentVersionNumber);
    std::vector<std::uint8_t> body(whole.bytes().begin() + head.bytes().size(),
                                   whole.bytes().end());
    // The boundary list is the last item, so writing its count and polylines to a filer of their
    // own tells how many bytes to cut from the end of the body.
    if (version == 1) {
        ZcDbDwgFiler tail;
        tail.writeInt32(grade.boundaries().length());
        for (int i = 0; i < grade.boundaries().length(); ++i)
            ZcGeDwgIO::outFields(&tail, *grade.boundaries()[i]);
        body.resize(body.size() - tail.bytes().size());
    }
    ZcDbDwgFiler record;
    grade.TqDbEntity::dwgOutFields(&record);
    record.writeUInt32(version);
    std::vector<std::uint8_t> bytes = record.bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    filer.setBytes(std::move(bytes));
    return filer;
}

TEST_F(Grade, OlderAndNewerRecordsFollowTheirVersions) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    auto grade = filledGrade();
    grade->calculate();
    // A grading with results of its own, which makes it visible whether a refused read leaves them
    // or clears them.
    auto holder = lineGrade();
    holder->calculate();
    tqsfSetMathematicsGrade(nullptr);
    {
        ZcDbDwgFiler filer;
        gradeRecord(filer, *grade, 1);
        TqDbGrade back;
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        // The eighth list is absent from a version 1 record and stays empty; the other seven are
        // read as usual.
        EXPECT_EQ(resultCounts(back), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
        EXPECT_EQ(back.name(), CString(L"Откос"));
    }
    {
        // A newer record changes nothing; version 0 clears the results.
        ZcDbDwgFiler newer;
        // This read has to come first: both reads use the same holder, and the version 0 read
        // empties the lists that this one must leave alone.
        gradeRecord(newer, *grade, 3);
        EXPECT_EQ(holder->dwgInFields(&newer), Zcad::eMakeMeProxy);
        EXPECT_EQ(resultCounts(*holder), std::vector<int>(8, 1));
        ZcDbDwgFiler zero;
        gradeRecord(zero, *grade, 0);
        EXPECT_EQ(holder->dwgInFields(&zero), Zcad::eMakeMeProxy);
        EXPECT_EQ(resultCounts(*holder), std::vector<int>(8, 0));
    }
}

TEST_F(Grade, ACountBeyondTheBytesLeftFailsTheRead) {
    // Not calculated, so the eight lists are empty and the record ends with the zero count of the
    // boundaries.
    auto grade = filledGrade();
    ZcDbDwgFiler filer;
    grade->dwgOutFields(&filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // The last list's count, four bytes before the end of an empty list.
    const std::size_t at = bytes.size() - 4;
    // One count is negative, and the other is far more than a record with no bytes left after it
    // can hold.
    for (std::int32_t bad : {-1, 1000000}) {
        // A fresh copy for each value, so the damage of one run doesn't reach the next.
        std::vector<std::uint8_t> damaged = bytes;
        std::memcpy(&damaged[at], &bad, 4);
        ZcDbDwgFiler in;
        in.setBytes(damaged);
        TqDbGrade back;
        EXPECT_NE(back.dwgInFields(&in), Zcad::eOk) << bad;
        EXPECT_EQ(back.boundaries().length(), 0);
    }
}

TEST_F(Grade, DxfKeepsNoGradingDataAndAMissingVersionChangesNothing) {
    auto grade = filledGrade();
    ZcDbDxfFiler out;
    ASSERT_EQ(grade->dxfOutFields(&out), Zcad::eOk);
    ZcDbDxfFiler in;
    in.setItems(out.items());
    TqDbGrade back;
    // The read succeeds, yet the name and footprint stay as in a new grading, since the groups
    // don't carry them.
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    EXPECT_EQ(back.name(), CString());
    EXPECT_EQ(back.footprint()->numVerts(), 0u);
    std::vector<ZcDbDxfFiler::Item> items = out.items();
    // Renumbering the 90 groups leaves the reader without the version it asks for first.
    for (auto& item : items)
        if (item.code == 90) item.code = 91;
    ZcDbDxfFiler bad;
    bad.setItems(items);
    TqDbGrade kept;
    // A mark set beforehand, to show that the failed read leaves the object as it was.
    kept.setName(L"kept");
    EXPECT_EQ(kept.dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 90 (version #)");
    EXPECT_EQ(kept.name(), CString(L"kept"));
}

TEST_F(Grade, ACloneKeepsEverythingButTheResults) {
    auto grade = filledGrade();
    std::unique_ptr<TqDbGrade> copy(TqDbGrade::cast(grade->clone()));
    ASSERT_NE(copy, nullptr);
    // The second region was appended by hand, so finding it in the clone shows that the lists are
    // copied and not rebuilt from the parameters.
    expectSameParameters(*copy, *grade);
}

TEST_F(Grade, AnExplodeGivesWhatTheGradingDraws) {
    FillingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    auto grade = lineGrade();
    grade->calculate();
    sfcurvetest::Handed parts;
    ASSERT_EQ(grade->explode(parts.items), Zcad::eOk);
    // Footprint, two daylights and two strokes. The surfaces are hidden by default and so give no
    // parts, although their polygons were calculated.
    EXPECT_EQ(parts.count(), 5);
}

}  // namespace
