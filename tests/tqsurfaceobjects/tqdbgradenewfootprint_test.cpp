// The grading object's footprint source, contour clipping and side questions,
// and its pairing with the source curve in a drawing saved and opened again.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "gradenewtesting.h"
#include "sftesting.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "tqsurfaceobjects/tqsfgrdreactor.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using GradeNewFootprint = tqsftest::LoadedSurface;
using gradenewtest::bulgesOf;
using gradenewtest::makePolyline;
using gradenewtest::verticesOf;
using FP = ZcGePoint3d;

// Vertex indexes follow the order of the list, so list position also gives the curve parameter of
// each point. The polyline is not deleted here: it is handed to the drawing, and callers keep only
// the id, opening the object through it when they need it.
ZcDbObjectId addGradeCurve(ZcDbDatabase* db, std::initializer_list<ZcGePoint2d> points,
                           bool closed = false) {
    auto* polyline = new ZcDbPolyline();
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setClosed(closed);
    return tqtest::addToModelSpace(db, polyline);
}

// Five vertices along the X axis, 10 apart.
ZcDbObjectId addOpenSource(ZcDbDatabase* db) {
    // With equal spacing a parameter p falls at x = 10p, which is how the expected values below
    // are worked out: parameter 2.5 is (25, 0), and the curve runs from 0 to 4.
    return addGradeCurve(db, {ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), ZcGePoint2d(20, 0),
                              ZcGePoint2d(30, 0), ZcGePoint2d(40, 0)});
}

// A counter-clockwise square of side 10.
ZcDbObjectId addClosedSource(ZcDbDatabase* db) {
    // Sides follow the vertex numbers: parameters 0 to 1 run along the bottom, 1 to 2 up the right
    // side, 2 to 3 along the top, and 3 to 4 down the closing side back to (0, 0).
    return addGradeCurve(
        db, {ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), ZcGePoint2d(10, 10), ZcGePoint2d(0, 10)}, true);
}

// Comparing x alone is enough for sources lying along the X axis, and it leaves out y and z, so
// tests that move a vertex sideways check that separately.
std::vector<double> gradeXs(const TqDbGradeNew& grade) {
    std::vector<double> xs;
    for (const FP& p : verticesOf(*grade.footprint())) xs.push_back(p.x);
    return xs;
}

// One stretch of a source curve and the vertices it must give. The start and end are curve
// parameters, not lengths, and -1e20 in both means no limits were chosen. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct GradeStretchCase {
    const char* name;
    bool closed;
    double start, end;
    std::vector<FP> footprint;
};

class GradeNewStretch : public GradeNewFootprint,
                        public ::testing::WithParamInterface<GradeStretchCase> {};

// Updating from the object is switched off before the parameters are set, so the explicit load is
// the step whose return value and result are checked. The corner array must come out with one
// entry per footprint vertex, interpolated ends included.
TEST_P(GradeNewStretch, TheFootprintIsTheStretchTheParametersChoose) {
    const GradeStretchCase& c = GetParam();
    TqDbGradeNew grade;
    grade.setFootprintObjectId(c.closed ? addClosedSource(db()) : addOpenSource(db()));
    grade.setUpdateFromObject(false);
    grade.setFootprintParams(c.start, c.end);
    ASSERT_EQ(grade.loadFootprintFromObject(), 1);
    EXPECT_EQ(verticesOf(*grade.footprint()), c.footprint);
    EXPECT_EQ(grade.cornerSlovingArray().length(), static_cast<int>(c.footprint.size()));
}

// On the open curve 3 to 1 gives the same stretch as 1 to 3, because the ends are put in order. On
// the closed one the order chooses the way round: 1 to 3 passes vertex 2 at (10, 10), while 3 to 1
// runs over the closing side through vertex 0. Equal ends give the whole curve, not an empty
// stretch. A fractional end adds a point of its own, as 2.5 does with (25, 0).
INSTANTIATE_TEST_SUITE_P(
    Stretches, GradeNewStretch,
    ::testing::Values(
        GradeStretchCase{"OpenWhole",
                         false,
                         -1e20,
                         -1e20,
                         {FP(0, 0, 0), FP(10, 0, 0), FP(20, 0, 0), FP(30, 0, 0), FP(40, 0, 0)}},
        GradeStretchCase{"OpenEqual",
                         false,
                         2,
                         2,
                         {FP(0, 0, 0), FP(10, 0, 0), FP(20, 0, 0), FP(30, 0, 0), FP(40, 0, 0)}},
        GradeStretchCase{"OpenMiddle", false, 1, 3, {FP(10, 0, 0), FP(20, 0, 0), FP(30, 0, 0)}},
        GradeStretchCase{"OpenSwapped", false, 3, 1, {FP(10, 0, 0), FP(20, 0, 0), FP(30, 0, 0)}},
        GradeStretchCase{"OpenFromStart", false, 0, 2, {FP(0, 0, 0), FP(10, 0, 0), FP(20, 0, 0)}},
        GradeStretchCase{"OpenToEnd", false, 2.5, 4, {FP(25, 0, 0), FP(30, 0, 0), FP(40, 0, 0)}},
        GradeStretchCase{"ClosedWhole",
                         true,
                         -1e20,
                         -1e20,
                         {FP(0, 0, 0), FP(10, 0, 0), FP(10, 10, 0), FP(0, 10, 0)}},
        GradeStretchCase{"ClosedFirst", true, 1, 3, {FP(10, 0, 0), FP(10, 10, 0), FP(0, 10, 0)}},
        GradeStretchCase{"ClosedSecond", true, 3, 1, {FP(0, 10, 0), FP(0, 0, 0), FP(10, 0, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

// No load is called here: setting the parameters is enough to refresh the footprint, and the
// getter shows which end value was stored. The open source has five vertices and ends at parameter
// 4, so 12 is past both limits and is stored as 4.
TEST_F(GradeNewFootprint, AnEndParameterBeyondTheCurveIsCorrectedAndStored) {
    TqDbGradeNew grade;
    grade.setFootprintObjectId(addOpenSource(db()));
    grade.setFootprintParams(-1e20, 12);
    EXPECT_EQ(grade.footprintEndParam(), 4.0);
    EXPECT_EQ(gradeXs(grade), (std::vector<double>{0, 10, 20, 30, 40}));
    // Up to the vertex count it is kept and the curve's end taken.
    grade.setFootprintParams(1, 5);
    EXPECT_EQ(grade.footprintEndParam(), 5.0);
    EXPECT_EQ(gradeXs(grade), (std::vector<double>{10, 20, 30, 40}));
    // A closed curve's is reset to 0: the whole curve.
    grade.setFootprintObjectId(addClosedSource(db()));
    // The square's parameters end at 4 on the closing side, so 9 lies beyond it. Four vertices in
    // the footprint show that the start point is not repeated at the end.
    grade.setFootprintParams(-1e20, 9);
    EXPECT_EQ(grade.footprintEndParam(), 0.0);
    EXPECT_EQ(grade.footprint()->numVerts(), 4u);
}

// A footprint loaded by hand must survive each failed read. Three sources are tried in turn: no id
// at all, the id of an erased curve, and an ellipse. Every call reports 0, and the two vertices
// are still there at the end.
TEST_F(GradeNewFootprint, WithoutItsSourceTheFootprintStays) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(*makePolyline({FP(1, 1, 1), FP(2, 2, 2)}));
    TqDb3dPolyline polyline;
    EXPECT_EQ(grade.getObjectPolyline(polyline), 0);
    EXPECT_EQ(grade.loadFootprintFromObject(), 0);
    const ZcDbObjectId erased = addOpenSource(db());
    {
        // The inner block closes the curve before its id is used again; the grading then meets an
        // erased object, not one still open for writing.
        ZcDbObjectPointer<ZcDbEntity> curve(erased, ZcDb::kForWrite);
        curve->erase();
    }
    // An erased object's id is not null, so a check for a null id alone would not catch this case.
    // Contour updating and clipping must give up as well, since both need the source.
    grade.setFootprintObjectId(erased);
    EXPECT_EQ(grade.loadFootprintFromObject(), 0);
    EXPECT_EQ(grade.updateContour(), 0);
    EXPECT_EQ(grade.clipFootprintByContour(), 0);
    EXPECT_EQ(verticesOf(*grade.footprint()), (std::vector<FP>{FP(1, 1, 1), FP(2, 2, 2)}));
    // A curve of a kind the grading does not read.
    grade.setFootprintObjectId(tqtest::addToModelSpace(
        db(), new ZcDbEllipse(FP(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d(5, 0, 0), 0.5)));
    EXPECT_EQ(grade.getObjectPolyline(polyline), 0);
    // The output polyline must be left empty on failure, so a caller that ignores the return value
    // finds no half-read vertices.
    EXPECT_EQ(polyline.numVerts(), 0u);
    EXPECT_EQ(grade.loadFootprintFromObject(), 0);
    EXPECT_EQ(grade.footprint()->numVerts(), 2u);
}

// The contour's ends at x = 10 and x = 30 fall on the source at parameters 1 and 3, and these
// become the stored footprint parameters. Its peak at (20, 15) has no influence on the cut. Both
// drawing directions must give the same footprint.
TEST_F(GradeNewFootprint, AContourCutsTheStretchBetweenItsEndsOutOfAnOpenSource) {
    for (bool against : {false, true}) {
        SCOPED_TRACE(against);
        const ZcDbObjectId contour =
            against
                ? addGradeCurve(db(), {ZcGePoint2d(30, 5), ZcGePoint2d(20, 15), ZcGePoint2d(10, 5)})
                : addGradeCurve(db(),
                                {ZcGePoint2d(10, 5), ZcGePoint2d(20, 15), ZcGePoint2d(30, 5)});
        TqDbGradeNew grade;
        grade.setFootprintObjectId(addOpenSource(db()));
        grade.setGradeTarget(TqDbGradeNew::kTargetContour);
        grade.setContourId(contour);
        ASSERT_EQ(grade.updateContour(), 1);
        EXPECT_EQ(gradeXs(grade), (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(grade.footprintStartParam(), 1.0);
        EXPECT_EQ(grade.footprintEndParam(), 3.0);
        // A contour drawn against the source is turned to run along it.
        ASSERT_EQ(grade.contour()->numVerts(), 3u);
        EXPECT_EQ(grade.contour()->positionAt(0).x, 10.0);
        EXPECT_EQ(grade.contour()->positionAt(2).x, 30.0);
        // Once clipped, the contour's ends sit on the footprint's ends, not inside its range, so
        // asking again gives 0 and an update does not keep cutting.
        EXPECT_EQ(grade.isNeedClipFootprint(*grade.contour()), 0);
    }
}

// Two points split a closed curve into two pieces, so the ends alone do not settle which one is
// meant. Here the choice is between the short piece on the right side and the long way round
// through the other three sides. The right side covers parameters 1 to 2, so y = 2 gives 1.2 and y
// = 8 gives 1.8.
TEST_F(GradeNewFootprint, OnAClosedSourceThePieceInsideTheContoursRingIsTaken) {
    // A bump on the square's right side from (10, 2) to (10, 8).
    const ZcDbObjectId contour =
        addGradeCurve(db(), {ZcGePoint2d(10, 2), ZcGePoint2d(15, 5), ZcGePoint2d(10, 8)});
    TqDbGradeNew grade;
    grade.setFootprintObjectId(addClosedSource(db()));
    grade.setContourId(contour);
    ASSERT_EQ(grade.updateContour(), 1);
    const std::vector<FP> footprint = verticesOf(*grade.footprint());
    ASSERT_EQ(footprint.size(), 2u);
    // The cut points are computed, not copied from vertices, so they are compared within a
    // tolerance.
    EXPECT_TRUE(footprint[0].isEqualTo(FP(10, 2, 0)));
    EXPECT_TRUE(footprint[1].isEqualTo(FP(10, 8, 0)));
    EXPECT_NEAR(grade.footprintStartParam(), 1.2, 1e-12);
    EXPECT_NEAR(grade.footprintEndParam(), 1.8, 1e-12);
    EXPECT_TRUE(grade.contour()->positionAt(0).isEqualTo(FP(10, 2, 0)));
}

// Four drawn vertices become five: the last repeats the first although the closed flag is set too.
// Code that walks this contour has to expect a closing segment of zero length.
TEST_F(GradeNewFootprint, AClosedContourIsClosedAndEndsOnItsStart) {
    const ZcDbObjectId contour = addGradeCurve(
        db(), {ZcGePoint2d(12, -2), ZcGePoint2d(18, -2), ZcGePoint2d(18, 2), ZcGePoint2d(12, 2)},
        true);
    TqDbGradeNew grade;
    grade.setFootprintObjectId(addOpenSource(db()));
    grade.setContourId(contour);
    ASSERT_EQ(grade.updateContour(), 1);
    EXPECT_TRUE(grade.contour()->isClosed());
    EXPECT_EQ(grade.contour()->numVerts(), 5u);
    EXPECT_EQ(grade.contour()->positionAt(4), FP(12, -2, 0));
}

// The footprint runs along +X, so positive y is on its left. At y = 0.3 the point is still given
// to the right side, and at 0.8 to the left; the band's edge lies somewhere between. The band
// works on one side only: points with negative y are on the right anyway.
TEST_F(GradeNewFootprint, APointNearSide0WithinTheBandCountsAsSide1) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(*makePolyline({FP(0, 0, 0), FP(40, 0, 0)}));
    // Left of the direction is side 0.
    EXPECT_EQ(grade.getSideByPoint(FP(20, 0.3, 0)), TqDbGradeNew::kSideRight);
    EXPECT_EQ(grade.getSideByPoint(FP(20, 0.8, 0)), TqDbGradeNew::kSideLeft);
    EXPECT_EQ(grade.getSideByPoint(FP(20, -3, 0)), TqDbGradeNew::kSideRight);
}

// What counts is where the contour's ends fall along the footprint, not how far off they are. Ends
// at or past the limits need no cut, and one end inside is enough to need it, as x = 10 or x =
// 39.9 shows. The 1e-12 case keeps rounding noise from triggering a cut, and an empty contour asks
// for none.
TEST_F(GradeNewFootprint, OnlyEndsInsideTheFootprintsRangeNeedClipping) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(
        *makePolyline({FP(0, 0, 0), FP(10, 0, 0), FP(20, 0, 0), FP(30, 0, 0), FP(40, 0, 0)}));
    EXPECT_EQ(grade.isNeedClipFootprint(*makePolyline({FP(0, 5, 0), FP(40, 5, 0)})), 0);
    EXPECT_EQ(grade.isNeedClipFootprint(*makePolyline({FP(-5, 5, 0), FP(45, -5, 0)})), 0);
    EXPECT_EQ(grade.isNeedClipFootprint(*makePolyline({FP(40 - 1e-12, 5, 0), FP(0, 5, 0)})), 0);
    EXPECT_EQ(grade.isNeedClipFootprint(*makePolyline({FP(10, 5, 0), FP(40, 5, 0)})), 1);
    EXPECT_EQ(grade.isNeedClipFootprint(*makePolyline({FP(0, 5, 0), FP(39.9, 5, 0)})), 1);
    EXPECT_EQ(grade.isNeedClipFootprint(TqDb3dPolyline()), 0);
}

// Bulge i belongs to the segment leaving vertex i, so reversing cannot simply flip the list. From
// 0.5, -0.25, 0.75 the new first segment is the old middle one run backwards, giving 0.25, then
// the old first gives -0.5. The closing segment stays last and only changes sign, to -0.75, on
// open polylines as well. Heights 1, 2, 3 show that z travels with its vertex.
TEST_F(GradeNewFootprint, ReversingTurnsVerticesAndBulgesAndTwiceRestores) {
    for (bool closed : {false, true}) {
        auto polyline =
            makePolyline({FP(0, 0, 1), FP(10, 0, 2), FP(10, 10, 3)}, {0.5, -0.25, 0.75}, closed);
        TqDbGradeNew::reversePoly(*polyline);
        EXPECT_EQ(verticesOf(*polyline),
                  (std::vector<FP>{FP(10, 10, 3), FP(10, 0, 2), FP(0, 0, 1)}));
        EXPECT_EQ(bulgesOf(*polyline), (std::vector<double>{0.25, -0.5, -0.75}));
        EXPECT_EQ(polyline->isClosed(), closed);
        // Equal areas confirm the signs: without the negation each arc would swell to the other
        // side of its chord and the enclosed area would change.
        double area = 0.0;
        if (closed) {
            // The same region, run the other way.
            auto original =
                makePolyline({FP(0, 0, 1), FP(10, 0, 2), FP(10, 10, 3)}, {0.5, -0.25, 0.75}, true);
            double before = 0.0;
            original->getArea(before);
            polyline->getArea(area);
            EXPECT_NEAR(area, before, 1e-9);
        }
        TqDbGradeNew::reversePoly(*polyline);
        EXPECT_EQ(verticesOf(*polyline),
                  (std::vector<FP>{FP(0, 0, 1), FP(10, 0, 2), FP(10, 10, 3)}));
        EXPECT_EQ(bulgesOf(*polyline), (std::vector<double>{0.5, -0.25, 0.75}));
    }
}

// Position 1 means inside and 0 outside, and a point on the edge counts as inside. Side and
// position convert both ways, but the link depends on the direction of travel: going
// counter-clockwise keeps the interior on the left.
TEST_F(GradeNewFootprint, TheInsideOfACounterClockwiseSquareIsItsLeftSide) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(
        *makePolyline({FP(0, 0, 0), FP(10, 0, 0), FP(10, 10, 0), FP(0, 10, 0)}, {}, true));
    EXPECT_EQ(grade.isPointInside(FP(5, 5, 0)), 1);
    EXPECT_EQ(grade.isPointInside(FP(10, 5, 0)), 1);
    EXPECT_EQ(grade.isPointInside(FP(15, 5, 0)), 0);
    EXPECT_EQ(grade.getPositionBySide(TqDbGradeNew::kSideLeft), 1);
    EXPECT_EQ(grade.getPositionBySide(TqDbGradeNew::kSideRight), 0);
    TqDbGradeNew::GradeSide side = TqDbGradeNew::kSideRight;
    ASSERT_TRUE(grade.getSideByPosition(1, side));
    EXPECT_EQ(side, TqDbGradeNew::kSideLeft);
    ASSERT_TRUE(grade.getSideByPosition(0, side));
    EXPECT_EQ(side, TqDbGradeNew::kSideRight);
    // Starting from -1, which no check expects, proves that the call writes the flag. It is not a
    // plain distance test: 0.5 inside gives 0, while 1 outside gives 1, so read it together with
    // the returned position.
    int near = -1;
    EXPECT_EQ(grade.getPointFootprintPosition(FP(5, 0.03, 0), near), 1);
    EXPECT_EQ(near, 1);
    EXPECT_EQ(grade.getPointFootprintPosition(FP(5, 0.5, 0), near), 1);
    EXPECT_EQ(near, 0);
    EXPECT_EQ(grade.getPointFootprintPosition(FP(5, -1, 0), near), 0);
    EXPECT_EQ(near, 1);
    // No footprint: nothing to decide by.
    TqDbGradeNew empty;
    // The bool result is what tells failure apart here. The 0 from the opposite question is the
    // same value as outside, so it cannot signal a missing footprint.
    EXPECT_FALSE(empty.getSideByPosition(1, side));
    EXPECT_EQ(empty.getPositionBySide(TqDbGradeNew::kSideLeft), 0);
}

// Runs the full life of a pair: build, save, close, reopen, edit the curve, erase the curve. The
// steps depend on each other, so the ones later steps need are asserted and stop the test.
TEST_F(GradeNewFootprint, ASavedDrawingOpensWithItsGradingPairedToItsCurve) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("tqdbgradenewfootprint_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::wstring path = (folder / "grading.dwg").wstring();
    tqsftest::CountingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    const ZcDbObjectId curve = addOpenSource(db());
    auto* made = new TqDbGradeNew();
    {
        ZcDbObjectPointer<ZcDbPolyline> source(curve, ZcDb::kForRead);
        made->init(source.object(), curve);
    }
    // Everything is set while the grading is still outside the drawing; afterwards it is reached
    // only through its id.
    made->setFootprintParams(1, 3);
    made->setTargetSurfaceName(L"Рельеф");
    const ZcDbObjectId grade = tqtest::addToModelSpace(db(), made);
    // Object ids are valid only while the drawing is loaded, whereas handles are saved with it.
    // They are taken before closing and turned back into ids after opening.
    const ZcDbHandle curveHandle = curve.handle(), gradeHandle = grade.handle();
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
    ASSERT_EQ(zcDocManager->closeDocument(doc), Zcad::eOk);
    // Closing must drop the pairs, or the reactor would keep ids of a database that is gone.
    EXPECT_TRUE(app()->grdReactor->footprintIds.isEmpty());

    ASSERT_EQ(zcDocManager->openDocument(path.c_str(), doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    ZcDbObjectId openedCurve, openedGrade;
    ASSERT_EQ(db()->getZcDbObjectId(openedCurve, false, curveHandle), Zcad::eOk);
    ASSERT_EQ(db()->getZcDbObjectId(openedGrade, false, gradeHandle), Zcad::eOk);
    TqSfGrdReactor* reactor = app()->grdReactor;
    // The two id arrays are parallel: the same index in both makes one pair. No call here builds
    // it, so opening the drawing has to.
    ASSERT_EQ(reactor->footprintIds.length(), 1);
    EXPECT_EQ(reactor->footprintIds[0], openedCurve);
    EXPECT_EQ(reactor->gradeIds[0], openedGrade);
    {
        ZcDbObjectPointer<TqDbGradeNew> opened(openedGrade, ZcDb::kForRead);
        ASSERT_EQ(opened.openStatus(), Zcad::eOk);
        EXPECT_EQ(opened->footprintObjectId(), openedCurve);
        EXPECT_EQ(opened->footprintStartParam(), 1.0);
        EXPECT_EQ(gradeXs(*opened.object()), (std::vector<double>{10, 20, 30}));
    }
    // Editing the curve re-reads the stretch and recalculates.
    {
        // The change is checked only after the block has closed the curve. With parameters 1 to 3,
        // source vertex 2 is footprint vertex 1, which is where y = 7 must turn up.
        ZcDbObjectPointer<ZcDbPolyline> source(openedCurve, ZcDb::kForWrite);
        source->setPointAt(2, ZcGePoint2d(20, 7));
    }
    // One edit must cause exactly one recalculation, and it must ask for the surface name that was
    // saved with the grading.
    EXPECT_EQ(mathematics.surfaceRequests, 1);
    EXPECT_EQ(mathematics.lastName, CString(L"Рельеф"));
    {
        ZcDbObjectPointer<TqDbGradeNew> opened(openedGrade, ZcDb::kForRead);
        ASSERT_EQ(opened->footprint()->numVerts(), 3u);
        EXPECT_EQ(opened->footprint()->positionAt(1).y, 7.0);
    }
    // Erasing the curve unlinks the grading.
    {
        ZcDbObjectPointer<ZcDbEntity> source(openedCurve, ZcDb::kForWrite);
        ASSERT_EQ(source->erase(), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<TqDbGradeNew> opened(openedGrade, ZcDb::kForRead);
        // Unlinking clears three things together: the update flag, the source id and the end
        // parameter, which returns to the unset value -1e20.
        EXPECT_FALSE(opened->updateFromObject());
        EXPECT_TRUE(opened->footprintObjectId().isNull());
        EXPECT_EQ(opened->footprintEndParam(), -1e20);
    }
    // The error_code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Moving a source vertex must repeat the contour cut, not just reload the curve: a plain reload
// would bring back all five vertices instead of three. The ends stay at x = 10 and x = 30 while
// the middle vertex follows the edit to y = -4.
TEST_F(GradeNewFootprint, EditingTheSourceOfAContourGradingClipsItAgain) {
    tqsftest::CountingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    const ZcDbObjectId curve = addOpenSource(db());
    const ZcDbObjectId contour =
        addGradeCurve(db(), {ZcGePoint2d(10, 5), ZcGePoint2d(20, 15), ZcGePoint2d(30, 5)});
    auto* made = new TqDbGradeNew();
    made->setFootprintObjectId(curve);
    made->setGradeTarget(TqDbGradeNew::kTargetContour);
    made->setContourId(contour);
    const ZcDbObjectId grade = tqtest::addToModelSpace(db(), made);
    // This drawing is never reopened, so the load handler is called directly before the edit,
    // after the grading has been added.
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    {
        ZcDbObjectPointer<ZcDbPolyline> source(curve, ZcDb::kForWrite);
        source->setPointAt(2, ZcGePoint2d(20, -4));
    }
    EXPECT_EQ(mathematics.surfaceRequests, 1);
    ZcDbObjectPointer<TqDbGradeNew> opened(grade, ZcDb::kForRead);
    const std::vector<FP> footprint = verticesOf(*opened->footprint());
    ASSERT_EQ(footprint.size(), 3u);
    EXPECT_EQ(footprint[0].x, 10.0);
    EXPECT_EQ(footprint[1], FP(20, -4, 0));
    EXPECT_EQ(footprint[2].x, 30.0);
}

}  // namespace
