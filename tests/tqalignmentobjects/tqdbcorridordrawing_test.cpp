// How a plan corridor draws into the recording context: regions and their
// markers, the choice of style by code, strings with their vertex crosses,
// surface strips with their shell, hatch, slope strokes and border, and the
// extents.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "corridortesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstcolors.h"
#include "zrx/db/zdbextents.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;

constexpr std::int16_t kColourNoCode = 5;
constexpr std::int16_t kColourDefault = 6;
constexpr std::int16_t kColourEdge = 7;
constexpr std::int64_t kStripMarker = 2147483647;

struct CorridorDrawing : aligntest::AlignmentDrawing {
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        draw.recordingContext().setDatabase(db());
        noCodeStyle = corridortest::addLineStyle(db(), kColourNoCode, true);
        defaultStyle = corridortest::addLineStyle(db(), kColourDefault);
        edgeStyle = corridortest::addLineStyle(db(), kColourEdge);
        surfaceStyle = corridortest::addSurfaceStyle(db());
        savedScale = tqobGetOutputScale(db());
    }
    // The objects module keeps a drawing's output scale by the drawing's
    // address, beyond the test: the next test's drawing may stand there.
    void TearDown() override {
        tqobSetOutputScale(savedScale, db());
        aligntest::AlignmentDrawing::TearDown();
    }
    TqRsCorridorRegion* region() {
        TqRsCorridorRegion* made = corridortest::newRegion(corridor, noCodeStyle, surfaceStyle);
        made->styleSet().polylineCodeDefault()->setObjectStyleId(defaultStyle);
        return made;
    }
    std::vector<RecordedPrimitive> inColour(std::int16_t colour, Kind kind) const {
        std::vector<RecordedPrimitive> found;
        for (const RecordedPrimitive& p : draw.primitives())
            if (p.traits.colorIndex == colour && p.kind == kind && p.depth == 0) found.push_back(p);
        return found;
    }
    // The slope strokes: two-point lines in the slope component's colour.
    std::vector<RecordedPrimitive> strokes() const { return inColour(3, Kind::kPolyline); }

    RecordingWorldDraw draw;
    TqDbCorridor corridor;
    ZcDbObjectId noCodeStyle, defaultStyle, edgeStyle, surfaceStyle;
    double savedScale = 1.0;
};

TEST_F(CorridorDrawing, NoRegionsDrawNothingAndHaveNoExtents) {
    EXPECT_TRUE(corridor.worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
    ZcDbExtents extents;
    EXPECT_EQ(corridor.getGeomExtents(extents), Zcad::eInvalidExtents);
    // Regions that hold nothing draw nothing either.
    region();
    EXPECT_TRUE(corridor.worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_EQ(corridor.getGeomExtents(extents), Zcad::eInvalidExtents);
}

TEST_F(CorridorDrawing, AHiddenRegionDrawsNothingButCountsInTheExtents) {
    TqRsCorridorRegion* shown = region();
    shown->polylineAppend(corridortest::newString(L"A", {{0, 0, 0}, {10, 0, 1}}));
    TqRsCorridorRegion* hidden = region();
    hidden->polylineAppend(corridortest::newString(L"B", {{-20, 40, 2}, {5, 5, 3}}));
    hidden->surfaceAppend(corridortest::newStrip(L"S", 0, 50));
    hidden->setVisibility(false);
    corridor.worldDraw(&draw);
    for (const RecordedPrimitive& p : draw.primitives()) EXPECT_NE(p.points.front().x, -20.0);
    // The shown string: a cross of two strokes at each of its points, its line.
    EXPECT_EQ(inColour(kColourNoCode, Kind::kPolyline).size(), 5u);
    ZcDbExtents extents;
    ASSERT_EQ(corridor.getGeomExtents(extents), Zcad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(ZcGePoint3d(-20, -5, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(50, 40, 10)));
}

TEST_F(CorridorDrawing, CodesPickTheirEntryWithoutRegardToCase) {
    TqRsCorridorRegion* one = region();
    one->styleSet().polylineAppend(L"EDGE")->setObjectStyleId(edgeStyle);
    one->polylineAppend(corridortest::newString(L"edge", {{0, 0, 0}, {10, 0, 0}}));
    one->polylineAppend(corridortest::newString(L"CROWN", {{0, 1, 0}, {10, 1, 0}}));
    corridor.worldDraw(&draw);
    const auto edge = inColour(kColourEdge, Kind::kPolyline);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].marker, 1) << "the first string of its region";
    // A code in no entry draws with "<БЕЗ КОДА>", never "<ПО УМОЛЧАНИЮ>".
    const auto lines = inColour(kColourNoCode, Kind::kPolyline);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().marker, 2);
    EXPECT_TRUE(inColour(kColourDefault, Kind::kPolyline).empty());
}

TEST_F(CorridorDrawing, StringsDrawTheirSegmentsWithAVertexCrossAtEachPoint) {
    TqRsCorridorRegion* one = region();
    TqRsCorridorPolyline* string =
        corridortest::newString(L"X", {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}});
    one->polylineAppend(string);
    corridor.worldDraw(&draw);
    const auto drawn = inColour(kColourNoCode, Kind::kPolyline);
    // Three crosses of two strokes, then the line through the points.
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn.back().points.size(), 3u);
    EXPECT_TRUE(drawn.back().points[2].isEqualTo(ZcGePoint3d(20, 5, 0)));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(drawn[i].points.size(), 2u);
    // A hidden entry hides the strings that use it.
    one->styleSet().polylineCodeNoCodes()->setVisibility(false);
    draw.clear();
    corridor.worldDraw(&draw);
    EXPECT_TRUE(draw.primitives().empty());
    // An entry whose style is not a string style draws nothing.
    one->styleSet().polylineCodeNoCodes()->setVisibility(true);
    one->styleSet().polylineCodeNoCodes()->setObjectStyleId(surfaceStyle);
    draw.clear();
    corridor.worldDraw(&draw);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(CorridorDrawing, RegionsAndStripsCarryTheirMarkers) {
    region();
    TqRsCorridorRegion* second = region();
    second->surfaceAppend(corridortest::newStrip(L"S", 0, 30));
    second->polylineAppend(corridortest::newString(L"X", {{0, 0, 0}, {1, 0, 0}}));
    corridor.worldDraw(&draw);
    ASSERT_FALSE(draw.primitives().empty());
    for (const RecordedPrimitive& p : draw.primitives())
        EXPECT_TRUE(p.marker == 1 || p.marker == kStripMarker) << p.marker;
    EXPECT_EQ(inColour(2, Kind::kShell).front().marker, kStripMarker);
}

TEST_F(CorridorDrawing, AStripWithoutBoundariesDrawsOnlyItsShell) {
    TqRsCorridorSurface* strip = corridortest::newStrip(L"S", 0, 30);
    strip->setStartBoundary(ZcGePolyline3d());
    region()->surfaceAppend(strip);
    corridor.worldDraw(&draw);
    ASSERT_EQ(draw.primitives().size(), 1u);
    const RecordedPrimitive& shell = draw.primitives().front();
    EXPECT_EQ(shell.kind, Kind::kShell);
    EXPECT_EQ(shell.points.size(), 4u);
    EXPECT_EQ(shell.faces, (std::vector<std::int32_t>{3, 0, 1, 2, 3, 0, 2, 3}));
}

TEST_F(CorridorDrawing, AStripWithoutFacesDrawsAnEmptyShellHatchStrokesAndBorder) {
    TqRsCorridorSurface* strip = corridortest::newStrip(L"S", 0, 30);
    strip->setFaceIndex(ZcGeIntArray(), ZcGeIntArray(), ZcGeIntArray());
    region()->surfaceAppend(strip);
    corridor.worldDraw(&draw);
    const auto shells = inColour(2, Kind::kShell);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_TRUE(shells[0].faces.empty());
    // The hatch draws as a nested drawable, inside the loop of both
    // boundaries.
    bool hatched = false;
    for (const RecordedPrimitive& p : draw.primitives())
        if (p.depth == 1) {
            hatched = true;
            for (const ZcGePoint3d& q : p.points) {
                EXPECT_GE(q.x, -1e-9);
                EXPECT_LE(q.x, 30 + 1e-9);
                EXPECT_LE(std::abs(q.y), 5 + 1e-9);
            }
        }
    EXPECT_TRUE(hatched);
    EXPECT_FALSE(strokes().empty());
    const auto border = inColour(1, Kind::kPolyline);
    ASSERT_EQ(border.size(), 4u);
    EXPECT_TRUE(border[2].points[0].isEqualTo(ZcGePoint3d(0, 5, 10)));
    EXPECT_TRUE(border[2].points[1].isEqualTo(ZcGePoint3d(0, -5, 0)));
    EXPECT_TRUE(border[3].points[0].isEqualTo(ZcGePoint3d(30, 5, 10)));
    EXPECT_TRUE(border[3].points[1].isEqualTo(ZcGePoint3d(30, -5, 0)));
}

TEST_F(CorridorDrawing, FacesOutsideTheVerticesOrTheShortestListAreLeftOut) {
    TqRsCorridorSurface* strip = corridortest::newStrip(L"S", 0, 30);
    ZcGeIntArray first, second, third;
    for (int v : {0, 0, 9, 1, 0}) first.append(v);
    for (int v : {1, 2, 1, -1, 1}) second.append(v);
    for (int v : {2, 3, 2, 2}) third.append(v);
    strip->setFaceIndex(first, second, third);
    region()->surfaceAppend(strip);
    corridor.worldDraw(&draw);
    const auto shells = inColour(2, Kind::kShell);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].faces, (std::vector<std::int32_t>{3, 0, 1, 2, 3, 0, 2, 3}));
}

// The strokes of the default style along a straight of 30 across a strip
// between y = 5 (elevation 10) and y = -5 (elevation 0).
TEST_F(CorridorDrawing, DefaultStrokesReach95And33PercentFromTheHigherBoundary) {
    tqobSetOutputScale(2.0, db());
    const double step = 1.5 * tqstOutputScale(db());
    ASSERT_DOUBLE_EQ(step, 3.0);
    region()->surfaceAppend(corridortest::newStrip(L"S", -1, 31));
    corridor.worldDraw(&draw);
    const auto drawn = strokes();
    ASSERT_EQ(drawn.size(), 10u) << "stations 0, 3, ... 27 below the end station 30";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const RecordedPrimitive& s = drawn[i];
        ASSERT_EQ(s.points.size(), 2u);
        EXPECT_TRUE(s.points[0].isEqualTo(ZcGePoint3d(3.0 * i, 5, 10))) << i;
        const double t = i % 2 == 0 ? 0.95 : 0.33;
        EXPECT_TRUE(s.points[1].isEqualTo(ZcGePoint3d(3.0 * i, 5 - 10 * t, 10 - 10 * t))) << i;
        EXPECT_EQ(s.traits.lineWeight, ZcDb::kLnWtByLayer);
    }
}

TEST_F(CorridorDrawing, AMissedStationKeepsTheKindThatWasDue) {
    tqobSetOutputScale(2.0, db());
    // The boundaries begin at 4: stations 0 and 3 find nothing to cross.
    region()->surfaceAppend(corridortest::newStrip(L"S", 4, 31));
    corridor.worldDraw(&draw);
    const auto drawn = strokes();
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_DOUBLE_EQ(drawn[0].points[0].x, 6.0);
    EXPECT_NEAR(drawn[0].points[1].y, 5 - 9.5, 1e-9) << "a long stroke first";
    EXPECT_NEAR(drawn[1].points[1].y, 5 - 3.3, 1e-9);
}

TEST_F(CorridorDrawing, ElevationsAndTheStyleDecideWhereAStrokeStarts) {
    tqobSetOutputScale(2.0, db());
    TqRsCorridorRegion* one = region();
    // The end boundary higher: strokes start there.
    one->surfaceAppend(corridortest::newStrip(L"S", -1, 31, 0, 10));
    corridor.worldDraw(&draw);
    EXPECT_DOUBLE_EQ(strokes().front().points[0].y, -5.0);
    // Level: from the start boundary, or from the end one when the style
    // says so.
    one->surfaceRemoveAll();
    one->surfaceAppend(corridortest::newStrip(L"S", -1, 31, 4, 4));
    draw.clear();
    corridor.worldDraw(&draw);
    EXPECT_DOUBLE_EQ(strokes().front().points[0].y, 5.0);
    corridortest::changeSurfaceStyle(
        surfaceStyle, [](TqDbCorridorStyleSurface& s) { s.setSlopeFromStart(false); });
    draw.clear();
    corridor.worldDraw(&draw);
    EXPECT_DOUBLE_EQ(strokes().front().points[0].y, -5.0);
}

TEST_F(CorridorDrawing, StrokesByLengthAndTheirOwnLineTypesAndWeights) {
    tqobSetOutputScale(2.0, db());
    corridortest::changeSurfaceStyle(surfaceStyle, [](TqDbCorridorStyleSurface& s) {
        s.setSlopeLongLengthByPercent(false);
        s.setSlopeLongLength(2.0);
        s.setSlopeShortLineWeigth(ZcDb::kLnWt050);
    });
    region()->surfaceAppend(corridortest::newStrip(L"S", -1, 31));
    corridor.worldDraw(&draw);
    const auto drawn = strokes();
    ASSERT_GE(drawn.size(), 3u);
    // Long: 2 along the way from the higher boundary, in the component's traits.
    EXPECT_TRUE(drawn[0].points[1].isEqualTo(ZcGePoint3d(0, 3, 8)));
    EXPECT_EQ(drawn[0].traits.lineWeight, ZcDb::kLnWtByLayer);
    // Short: a third of the way, with its own weight, which the next long
    // stroke keeps.
    EXPECT_EQ(drawn[1].traits.lineWeight, ZcDb::kLnWt050);
    EXPECT_EQ(drawn[2].traits.lineWeight, ZcDb::kLnWt050);
    EXPECT_TRUE(drawn[2].points[1].isEqualTo(ZcGePoint3d(6, 3, 8)));
}

TEST_F(CorridorDrawing, AnOutputScaleOfZeroOrBelowDrawsNoStrokes) {
    region()->surfaceAppend(corridortest::newStrip(L"S", -1, 31));
    for (double scale : {0.0, -1.0}) {
        tqobSetOutputScale(scale, db());
        draw.clear();
        corridor.worldDraw(&draw);
        EXPECT_TRUE(strokes().empty()) << scale;
        EXPECT_EQ(inColour(1, Kind::kPolyline).size(), 4u) << "the border still";
    }
}

TEST_F(CorridorDrawing, RecordsWithoutPointsHaveNoExtents) {
    TqRsCorridorPolyline string;
    ZcDbExtents extents;
    EXPECT_EQ(string.getGeomExtents(extents), Zcad::eInvalidExtents);
    TqRsCorridorSurface strip;
    EXPECT_EQ(strip.getGeomExtents(extents), Zcad::eInvalidExtents);
    // Without a region a record has no style set and draws nothing.
    TqRsCorridorPolyline* loose = corridortest::newString(L"X", {{0, 0, 0}, {1, 1, 1}});
    loose->draw(&draw);
    EXPECT_TRUE(draw.primitives().empty());
    ASSERT_EQ(loose->getGeomExtents(extents), Zcad::eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(1, 1, 1)));
    delete loose;
}

}  // namespace
