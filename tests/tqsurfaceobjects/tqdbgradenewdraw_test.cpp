// The grading object's drawing, listing, explode, grips, snaps and editor
// entry points.
#include <memory>
#include <string>

#include "gradenewtesting.h"
#include "sftesting.h"
#include "headless/recordingworlddraw.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/ax/zaxupdate.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using GradeNewDraw = tqsftest::LoadedSurface;
using gradenewtest::makePolyline;
using DP = ZcGePoint3d;
using DrawKind = tqheadless::RecordedPrimitive::Kind;

// A grading with both sides built: a cut at 1:1 to a distance of 4 ...
std::unique_ptr<TqDbGradeNew> drawnGrade(bool closed = false) {
    // The grading is built outside any drawing, so tests can use it as it stands or hand it to a
    // database with release().
    auto grade = std::make_unique<TqDbGradeNew>();
    // The open footprint is an L with vertices at parameters 0, 1 and 2; the closed one is a
    // square listed clockwise. Both lie level at elevation 10, so daylight heights and offsets are
    // easy to work out by hand.
    auto footprint =
        closed
            ? makePolyline({DP(0, 0, 10), DP(0, 20, 10), DP(20, 20, 10), DP(20, 0, 10)}, {}, true)
            : makePolyline({DP(0, 0, 10), DP(20, 0, 10), DP(20, 20, 10)});
    // A null id means that no drawing object stands behind the footprint. The target settings come
    // after init and before calculate, which turns them into daylights, projections and surfaces.
    grade->init(footprint.get(), ZcDbObjectId::kNull);
    grade->setGradeTarget(TqDbGradeNew::kTargetDistance);
    grade->setTargetDistanceType(TqDbGradeNew::kDistanceCut);
    grade->setTargetDistance(4.0);
    grade->calculate();
    return grade;
}

// ... and one with a fill 3 down.
std::unique_ptr<TqDbGradeNew> fillGrade(bool closed = false) {
    auto grade = drawnGrade(closed);
    grade->setGradeTarget(TqDbGradeNew::kTargetElevation);
    grade->setTargetElevation(-3.0);
    // The grading already holds the cut results from drawnGrade. This second calculation must
    // replace them, and the snap and listing tests rely on finding no cut left beside the fill.
    grade->calculate();
    return grade;
}

// Sets the direction from which the drawing code takes its view: (0, 0, 1) is plan, anything
// tilted is a 3D view. The ASSERT ends only this helper when the variable is refused; the calling
// test carries on.
void setGradeViewDir(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

// The markers separate the parts of one recorded drawing, so each part can be counted without
// regard to the order in which it was drawn.
TEST_F(GradeNewDraw, APlanDrawingShowsFootprintDaylightsHatchingAndLabels) {
    auto grade = drawnGrade();
    ASSERT_EQ(grade->cutDaylights().length(), 1);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(grade->worldDraw(&wd));
    // The footprint draws itself with marker 1, the cut daylight with 2.
    EXPECT_FALSE(wd.withMarker(1).empty());
    const auto cut = wd.withMarker(2);
    ASSERT_EQ(cut.size(), 1u);
    // The daylight goes out as one polyline through its own fit points, not as separate segments
    // or a resampled curve.
    EXPECT_EQ(cut[0].points.size(),
              static_cast<std::size_t>(grade->cutDaylights()[0]->numFitPoints()));
    // Marker 3: the hatching strokes, then one label per vertex; no surface
    // in plan.
    const auto rest = wd.withMarker(3);
    // Hatching and labels share marker 3 and are told apart by kind: a stroke is a polyline of
    // exactly two points, a label is a text.
    std::size_t strokes = 0, texts = 0;
    for (const auto& p : rest) {
        if (p.kind == DrawKind::kPolyline && p.points.size() == 2) ++strokes;
        if (p.kind == DrawKind::kText) ++texts;
    }
    // Each cut projection segment gives one stroke, so a lost or doubled stroke shows up as a
    // difference between the two counts.
    EXPECT_EQ(strokes, static_cast<std::size_t>(grade->cutProjections().length()));
    EXPECT_EQ(texts, 3u);
    EXPECT_EQ(wd.count(DrawKind::kShell), 0u);
    const std::vector<std::wstring> labels = wd.texts();
    ASSERT_EQ(labels.size(), 3u);
    // Outside a drawing with two decimals.
    EXPECT_EQ(labels[0], L"10.00");
    // A regeneration kind outside the drawn ones draws nothing.
    tqheadless::RecordingWorldDraw other;
    // The refusal must come before anything is drawn: worldDraw returns false and the recorder
    // stays empty.
    other.setRegenType(eZcGiRegenTypeInvalid);
    EXPECT_FALSE(grade->worldDraw(&other));
    EXPECT_TRUE(other.primitives().empty());
}

TEST_F(GradeNewDraw, ALabelStyleThatDoesNotExistFallsBackToStandard) {
    auto grade = drawnGrade();
    // The style is copied, changed and set back, so the unknown text style reaches the grading
    // through setStyle as a user's choice would.
    TqDbGradeNewStyle style = grade->style();
    style.setFootprintTextStyle(L"Нет такого");
    grade->setStyle(style);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(grade->worldDraw(&wd));
    // The labels are the proof of the fallback: one for each of the three vertices, although the
    // named text style cannot be found.
    EXPECT_EQ(wd.texts().size(), 3u);
}

// Goes through the cases that decide between surfaces and hatching: a 3D view, a drag in the same
// view, and an open footprint instead of a closed one.
TEST_F(GradeNewDraw, OutsideThePlanSurfacesShowAndHatchingDoesNot) {
    auto grade = drawnGrade(true);
    setGradeViewDir(1, 1, 1);
    tqheadless::RecordingWorldDraw wd;
    // Even with the 3D hatching switched on.
    grade->style().displayHatchCut(&wd)->setVisible(true);
    ASSERT_TRUE(grade->worldDraw(&wd));
    std::size_t strokes = 0;
    for (const auto& p : wd.withMarker(3))
        if (p.kind == DrawKind::kPolyline && p.points.size() == 2) ++strokes;
    // The view direction overrules the visibility switch: the hatching was turned on above and
    // still gives no stroke.
    EXPECT_EQ(strokes, 0u);
    // The cut surface and, the footprint being closed, the footprint surface.
    EXPECT_EQ(wd.count(DrawKind::kShell), 2u);
    // While dragging the hatching shows in any view, surfaces and labels not.
    tqheadless::RecordingWorldDraw drag;
    // The view is still (1, 1, 1) here, so the strokes counted below come from the dragging state
    // and not from a return to plan.
    drag.setDragging(true);
    grade->style().displayHatchCut(&drag)->setVisible(true);
    ASSERT_TRUE(grade->worldDraw(&drag));
    EXPECT_EQ(drag.count(DrawKind::kShell), 0u);
    EXPECT_TRUE(drag.texts().empty());
    std::size_t dragged = 0;
    for (const auto& p : drag.primitives())
        if (p.kind == DrawKind::kPolyline && p.points.size() == 2) ++dragged;
    // This count runs over the primitives of every marker, so it also fails if another part of the
    // drawing emits a two-point polyline during a drag.
    EXPECT_EQ(dragged, static_cast<std::size_t>(grade->cutProjections().length()));
    // An open footprint has no footprint surface to draw.
    auto open = drawnGrade(false);
    // Still in the tilted view. The cut surface alone remains, which makes one shell against the
    // two of the closed square.
    tqheadless::RecordingWorldDraw openDraw;
    ASSERT_TRUE(open->worldDraw(&openDraw));
    EXPECT_EQ(openDraw.count(DrawKind::kShell), 1u);
    // VIEWDIR is set through the editor and does not belong to the grading, so it is put back to
    // plan; the plan test above sets no view of its own.
    setGradeViewDir(0, 0, 1);
}

TEST_F(GradeNewDraw, ExplodingGivesTheDrawnEntities) {
    auto grade = drawnGrade();
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(grade->explode(entities), Zcad::eOk);
    // Only a lower bound is checked. The three labels alone would give 3, so anything above that
    // shows that lines were handed over as well.
    EXPECT_GT(entities.length(), 3);
    // The caller owns the exploded entities. The array holds void pointers, and the cast is needed
    // because deleting through void* would not run the destructors.
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
}

TEST_F(GradeNewDraw, GripsShowOnlyWhileTheFootprintIsFreeAndMovingOneRecalculates) {
    // release() gives up ownership before the grading enters model space; a unique_ptr still
    // holding it would delete an object that the database now refers to. From here on it is
    // reached through its id.
    auto* made = drawnGrade().release();
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
    ZcDbObjectPointer<TqDbGradeNew> grade(id, ZcDb::kForWrite);
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    ASSERT_EQ(grade->getGripPoints(points, modes, geomIds), Zcad::eOk);
    // A new grading follows its source object, so it offers no grips; the call still succeeds and
    // leaves the array empty. Turning the update off below frees the footprint for editing.
    EXPECT_TRUE(points.isEmpty());
    grade->setUpdateFromObject(false);
    ASSERT_EQ(grade->getGripPoints(points, modes, geomIds), Zcad::eOk);
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points[0], DP(0, 0, 10));
    // The point is copied now because moving a grip recalculates the grading and replaces the
    // daylights.
    const DP before = grade->cutDaylights()[0]->fitPointAt(0);
    ZcDbIntArray first;
    first.append(0);
    // Vertex 0 goes from (0, 0, 10) to (-5, 0, 10), along the line of the first segment. That
    // segment keeps its direction, so the daylight keeps its offset and its first point shifts by
    // the same -5 in x, as checked below.
    ASSERT_EQ(grade->moveGripPointsAt(first, ZcGeVector3d(-5, 0, 0)), Zcad::eOk);
    EXPECT_EQ(grade->footprint()->positionAt(0).x, -5.0);
    ASSERT_EQ(grade->cutDaylights().length(), 1);
    EXPECT_NEAR(grade->cutDaylights()[0]->fitPointAt(0).x, before.x - 5, 1e-9);
    // Outside a drawing the footprint moves and the results stay as they were.
    auto loose = drawnGrade();
    // This grading was never added to a database. The flag is turned off as before, so that being
    // outside a drawing is the only difference between the two cases.
    loose->setUpdateFromObject(false);
    const DP kept = loose->cutDaylights()[0]->fitPointAt(0);
    ASSERT_EQ(loose->moveGripPointsAt(first, ZcGeVector3d(-5, 0, 0)), Zcad::eOk);
    EXPECT_EQ(loose->footprint()->positionAt(0).x, -5.0);
    EXPECT_EQ(loose->cutDaylights()[0]->fitPointAt(0), kept);
    // A grip moved onto its neighbour leaves no duplicate behind.
    const unsigned count = loose->footprint()->numVerts();
    // Vertex 0 stands at x = -5 after the last move, and 25 more puts it at 20, exactly on vertex
    // 1 at (20, 0, 10). The two merge, three vertices become two, and vertex 0 is then that shared
    // point.
    ASSERT_EQ(loose->moveGripPointsAt(first, ZcGeVector3d(25, 0, 0)), Zcad::eOk);
    EXPECT_EQ(loose->footprint()->numVerts(), count - 1);
    EXPECT_EQ(loose->footprint()->positionAt(0), DP(20, 0, 10));
}

// Snaps are chosen by marker first and by mode second: the marker picks the part of the grading,
// the mode decides between one nearest point and all vertices.
TEST_F(GradeNewDraw, SnapsFindTheNearestDaylightPointOrEveryVertex) {
    auto grade = fillGrade();
    ASSERT_EQ(grade->fillDaylights().length(), 1);
    const ZcGePolyline3d& fill = *grade->fillDaylights()[0];
    ZcGePoint3dArray points;
    ZcDbIntArray geomIds;
    // A default matrix is the identity, so the view does not alter the pick point.
    const ZcGeMatrix3d view;
    // The footprint starts along the x axis and is graded to its right, towards negative y. The
    // daylight there runs parallel to x, so the point nearest to a pick at (5, -20) keeps x = 5
    // and takes the y of the daylight's first point.
    ASSERT_EQ(
        grade->getOsnapPoints(ZcDb::kOsModeNear, 3, DP(5, -20, 0), DP(), view, points, geomIds),
        Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 5.0, 1e-9);
    EXPECT_NEAR(points[0].y, fill.fitPointAt(0).y, 1e-9);
    points.setLogicalLength(0);
    // End mode does not choose by distance: the pick point is the same as before, yet every fit
    // point of the daylight comes back.
    ASSERT_EQ(
        grade->getOsnapPoints(ZcDb::kOsModeEnd, 3, DP(5, -20, 0), DP(), view, points, geomIds),
        Zcad::eOk);
    EXPECT_EQ(points.length(), fill.numFitPoints());
    // No cut daylights: marker 2 finds nothing; other markers and modes neither.
    points.setLogicalLength(0);
    // The three calls share one array that is checked once after them, so the check covers an
    // empty list, an unsupported mode and an unknown marker together.
    grade->getOsnapPoints(ZcDb::kOsModeEnd, 2, DP(), DP(), view, points, geomIds);
    grade->getOsnapPoints(ZcDb::kOsModeCen, 3, DP(), DP(), view, points, geomIds);
    grade->getOsnapPoints(ZcDb::kOsModeEnd, 7, DP(), DP(), view, points, geomIds);
    EXPECT_TRUE(points.isEmpty());
    // Marker 1: the footprint's own snaps.
    grade->getOsnapPoints(ZcDb::kOsModeEnd, 1, DP(1, 1, 0), DP(), view, points, geomIds);
    EXPECT_FALSE(points.isEmpty());
}

TEST_F(GradeNewDraw, TheListingGivesSettingsVerticesRegionsAreasAndSlopes) {
    auto grade = fillGrade();
    grade->setName(L"Площадка");
    grade->setCoordType(TqDbGradeNew::kCoordXY);
    // The command line keeps its transcript between calls, so it is cleared to leave only the text
    // of this listing to search.
    zcedCommandLine().clearTranscript();
    grade->list();
    const std::wstring open = zcedCommandLine().transcript();
    EXPECT_NE(open.find(L"        Имя: Площадка"), std::wstring::npos);
    EXPECT_NE(open.find(L"\nНаправление: Вправо"), std::wstring::npos);
    EXPECT_NE(open.find(L"\n   Точность: Фиксированная"), std::wstring::npos);
    EXPECT_NE(open.find(L"\nПроектная бровка: Разомкнута"), std::wstring::npos);
    EXPECT_NE(open.find(L"\n          Вершин: 3"), std::wstring::npos);
    // Setting the coordinate type to XY is what makes the vertex lines begin with X. The open
    // footprint has three vertices and gives three such lines.
    EXPECT_EQ(tqsftest::occurrences<std::wstring>(open, L"\nX: "), 3);
    EXPECT_NE(open.find(L"\nРегионов: 1"), std::wstring::npos);
    // The region as the footprint was read: the default relative elevation.
    EXPECT_NE(open.find(L"Условие: Относительная отметка <"), std::wstring::npos);
    EXPECT_NE(open.find(L"\nПлощадь насыпи: "), std::wstring::npos);
    // An area is listed only for a side that has results: the fill has a line and the cut has
    // none. The cut slope checked further down is a setting and is listed all the same.
    EXPECT_EQ(open.find(L"\nПлощадь выемки: "), std::wstring::npos);
    EXPECT_NE(open.find(L"\nТочек изменения уклонов: 2"), std::wstring::npos);
    EXPECT_NE(open.find(L"Уклон выемки: 1:"), std::wstring::npos);

    auto closed = fillGrade(true);
    // The slope type changes after calculate and no further calculation follows, so the listing
    // must take it from the current setting.
    closed->setFillSlopeType(TqDbGradeNew::kSlopeVertical);
    zcedCommandLine().clearTranscript();
    closed->list();
    const std::wstring ring = zcedCommandLine().transcript();
    EXPECT_NE(ring.find(L"\nНаправление: Внутрь"), std::wstring::npos);
    EXPECT_NE(ring.find(L"\nПроектная бровка: Замкнута"), std::wstring::npos);
    // The coordinate type stays at its default here, hence the different letter. The ring of four
    // vertices gives five of these lines.
    EXPECT_EQ(tqsftest::occurrences<std::wstring>(ring, L"\nС: "), 5);
    EXPECT_NE(ring.find(L"Уклон насыпи: Вертикальный"), std::wstring::npos);
}

TEST_F(GradeNewDraw, TheEditorRecalculatesItsGradingAndForgetsItWhenItGoes) {
    // The update log and the grading registered for the editor are shared by all callers, so both
    // are reset before anything is counted.
    zrx::clearAxUpdateLog();
    TqDbGradeNew::SetRecalculateForEditor(nullptr);
    auto polyline = makePolyline({DP(0, 0, 5), DP(30, 0, 5)});
    TqDbGradeNew::ReCalculateGrade(*polyline);  // nothing set: nothing happens
    auto* made = drawnGrade().release();
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
    {
        ZcDbObjectPointer<TqDbGradeNew> grade(id, ZcDb::kForWrite);
        TqDbGradeNew::SetRecalculateForEditor(grade.object());
        // The polyline passed in becomes the new footprint of the registered grading, which is
        // then recalculated with its own target settings. The two vertices checked next are those
        // of the polyline, in place of the original three.
        TqDbGradeNew::ReCalculateGrade(*polyline);
        EXPECT_EQ(grade->footprint()->numVerts(), 2u);
        ASSERT_EQ(grade->cutDaylights().length(), 1);
        // The distance is still 4, and the slope 1:1.5 raises the daylight by 4 / 1.5 = 2.667
        // above the new footprint's 5, to 7.667.
        EXPECT_NEAR(grade->cutDaylights()[0]->fitPointAt(0).z, 5 + 4 / 1.5, 1e-9);
        // The region has to follow the new footprint: two vertices span parameters 0 to 1, where
        // the former three reached 2.
        EXPECT_EQ(grade->targetRegions()[0].endParam, 1.0);
        // One recalculation asks for exactly one graphics update, and it is logged under the id of
        // the grading in the drawing. The earlier call with nothing registered left no entry.
        ASSERT_EQ(zrx::axUpdateLog().size(), 1u);
        EXPECT_EQ(zrx::axUpdateLog()[0], id);
    }
    {
        // The inner block ends the life of a grading while it is registered. Its destruction must
        // clear the shared pointer, or the calls after the block would reach a deleted object.
        auto temporary = std::make_unique<TqDbGradeNew>();
        TqDbGradeNew::SetRecalculateForEditor(temporary.get());
    }
    EXPECT_EQ(TqDbGradeNew::gradeForEditor(), nullptr);
    TqDbGradeNew::calculateForEditor();
    // The count is still the 1 from the first block: with no grading registered,
    // calculateForEditor returns without asking for an update.
    EXPECT_EQ(zrx::axUpdateLog().size(), 1u);
}

}  // namespace
