// Gradings to an elevation, a distance and a contour, saved in a drawing
// here, opened by the host program's script and drawn as SVG and PNG
// pictures from their stored results; and the same gradings made by the
// host's GRADING demonstration, as the sample script draws them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/hostsession.h"
#include "sftesting.h"
#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx.h"

namespace {

using GradingDrawing = dozuvtest::HostSessionTest;

ZcDbObjectId addGradingCurve(ZcDbDatabase* db, std::initializer_list<ZcGePoint2d> points,
                             double elevation) {
    auto* polyline = new ZcDbPolyline();
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setElevation(elevation);
    return tqtest::addToModelSpace(db, polyline);
}

// A grading of the curve, set up by `prepare`, calculated and added.
template <class Prepare>
void addGrading(ZcDbDatabase* db, const ZcDbObjectId& curve, Prepare&& prepare) {
    auto* grade = new TqDbGradeNew();
    {
        ZcDbObjectPointer<ZcDbPolyline> source(curve, ZcDb::kForRead);
        grade->init(source.object(), curve);
    }
    prepare(*grade);
    grade->calculate();
    tqtest::addToModelSpace(db, grade);
}

void writeGradingDrawing(const std::filesystem::path& file) {
    tqsftest::DrawingToSave drawing;
    ZcDbDatabase* db = drawing.db();
    ASSERT_NE(db, nullptr);
    // A closed pad graded 3 down to an absolute elevation, rounded corners.
    const ZcDbObjectId pad = addGradingCurve(
        db, {ZcGePoint2d(0, 0), ZcGePoint2d(20, 0), ZcGePoint2d(20, 12), ZcGePoint2d(0, 12)},
        100.0);
    {
        ZcDbObjectPointer<ZcDbPolyline> closing(pad, ZcDb::kForWrite);
        closing->setClosed(true);
    }
    addGrading(db, pad, [](TqDbGradeNew& g) {
        for (int i = 0; i < g.cornerSlovingArray().length(); ++i)
            g.cornerSlovingArray()[i].solvingMethod = 2;
        g.setTargetElevationType(TqDbGradeNew::kElevationAbsolute);
        g.setTargetElevation(97.0);
    });
    // A road edge cut 6 wide.
    const ZcDbObjectId edge =
        addGradingCurve(db, {ZcGePoint2d(40, 0), ZcGePoint2d(60, 5), ZcGePoint2d(80, 0)}, 50.0);
    addGrading(db, edge, [](TqDbGradeNew& g) {
        g.setGradeTarget(TqDbGradeNew::kTargetDistance);
        g.setTargetDistanceType(TqDbGradeNew::kDistanceCut);
        g.setTargetDistance(6.0);
    });
    // A bank filled out to a contour on its left.
    const ZcDbObjectId bank = addGradingCurve(db, {ZcGePoint2d(0, 30), ZcGePoint2d(80, 30)}, 20.0);
    const ZcDbObjectId contour =
        addGradingCurve(db, {ZcGePoint2d(0, 36), ZcGePoint2d(40, 44), ZcGePoint2d(80, 38)}, 15.0);
    addGrading(db, bank, [&](TqDbGradeNew& g) {
        g.setGradeSide(TqDbGradeNew::kSideLeft);
        g.setGradeTarget(TqDbGradeNew::kTargetContour);
        g.setContourId(contour);
        g.updateContour();
    });
    drawing.save(file);
}

TEST_F(GradingDrawing, AScriptOpensGradingsAndDrawsTheirStoredSlopes) {
    std::filesystem::create_directories(out);
    writeGradingDrawing(out / "gradings.tqdwg");
    const std::wstring t = transcriptOf(
        "LOAD TqSurfaceObjects23.zrx\nOPEN gradings.tqdwg\nLIST\nSVG gradings.svg\n"
        "PNG gradings.png\nCLOSE\n");
    // The three gradings were read back.
    EXPECT_EQ(tqsftest::occurrences<std::wstring>(t, L"TqDbGradeNew"), 3);
    const std::string svg = tqsftest::readWholeFile(out / "gradings.svg");
    ASSERT_FALSE(svg.empty());
    // Crests, daylight lines and many hatching strokes; the pad's labels.
    EXPECT_GT(tqsftest::occurrences<std::string>(svg, "<polyline") +
                  tqsftest::occurrences<std::string>(svg, "<path"),
              40);
    EXPECT_GE(tqsftest::occurrences<std::string>(svg, "<text"), 4);
    EXPECT_GT(std::filesystem::file_size(out / "gradings.png"), 1000u);
}

TEST_F(GradingDrawing, TheDemonstrationNeedsTheModule) {
    const std::wstring t = transcriptOf("NEW\nGRADING\n", 1);
    EXPECT_NE(t.find(L"Error: GRADING needs the surface module: LOAD TqSurfaceObjects23.zrx first"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

// The sample's gradings: calculated from curves in the drawing, each with a
// daylight line, drawn from their results.
TEST_F(GradingDrawing, TheDemonstrationCalculatesGradingsFromCurvesAndDrawsThem) {
    const std::wstring t = transcriptOf(
        "LOAD TqSurfaceObjects23.zrx\nNEW\nGRADING\nLIST\nSVG grading.svg\n"
        "PNG grading.png\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"GRADING");
    for (const wchar_t* line :
         {L"  pad at 100 to the elevation 97: 0 cut and 1 fill daylight line(s)",
          L"  road edge at 50 cut 6 wide: 1 cut and 0 fill daylight line(s)",
          L"  bank at 20 filled to the contour at 15: 0 cut and 1 fill daylight line(s)",
          L"  7 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_EQ(tqsftest::occurrences<std::wstring>(t, L"TqDbGradeNew"), 3);
    const std::string svg = tqsftest::readWholeFile(out / "grading.svg");
    ASSERT_FALSE(svg.empty());
    EXPECT_GT(tqsftest::occurrences<std::string>(svg, "<polyline") +
                  tqsftest::occurrences<std::string>(svg, "<path"),
              40);
    EXPECT_GT(std::filesystem::file_size(out / "grading.png"), 1000u);
}

}  // namespace
