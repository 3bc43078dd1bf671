// A 2D slope edited in the drawing: its grips, what moving each does, the
// transformation and the object snap on crest and toe.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtpslopetesting.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

using tqtptest::slopePoints;
using tqtptest::slopePolyline;
using tqtptest::SlopeVertex;

// A test gives the slope its lines with shape, collects grips with takeGrips, then moves one and
// reads the lines back through line and bulge. The grip list is a snapshot: a move changes the
// slope, but the grips keep their old positions until takeGrips is called again.
struct SlopeEdit : tqtptest::SlopeDrawing {
    TqDbSlope2d slope;
    ZcDbGripDataPtrArray grips;

    // The fixture deletes the grips it collected, then tells the slope that they are gone. The
    // base teardown comes last, so both steps run while the drawing is still set up.
    void TearDown() override {
        for (ZcDbGripData* grip : grips) delete grip;
        slope.gripStatus(ZcDb::kGripsToBeDeleted);
        tqtptest::SlopeDrawing::TearDown();
    }
    void shape(const std::vector<SlopeVertex>& crest, const std::vector<SlopeVertex>& toe) {
        std::unique_ptr<ZcDbPolyline> c(slopePolyline(crest));
        std::unique_ptr<ZcDbPolyline> t(slopePolyline(toe));
        slope.SetPolyline(c.get(), true);
        slope.SetPolyline(t.get(), false);
    }
    // Grips of an earlier call are deleted and the list emptied first, so repeated calls neither
    // leak nor mix old grips with new ones.
    void takeGrips() {
        for (ZcDbGripData* grip : grips) delete grip;
        grips.removeAll();
        ASSERT_EQ(slope.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    }
    // The cast is valid only because the list holds nothing but grips made by the slope, whose app
    // data are of this type.
    const TqDbSlope2d::GripAppData& record(int i) const {
        return *static_cast<const TqDbSlope2d::GripAppData*>(grips[i]->appData());
    }
    // The slope is handed the grip's app data and not its number, so the record alone must say
    // which vertex, arc or line is to move.
    void move(int grip, const ZcGeVector3d& offset) {
        ZcDbVoidPtrArray data;
        data.append(grips[grip]->appData());
        ASSERT_EQ(slope.moveGripPointsAt(data, offset, 0), Zcad::eOk);
    }
    std::vector<ZcGePoint2d> line(bool up) const {
        return slopePoints(*slope.GetPolyline(up).polyline());
    }
    // The index names the vertex at which the segment starts, as the bulge is stored there.
    double bulge(bool up, int i) const {
        double b = 0.0;
        slope.GetPolyline(up).polyline()->getBulgeAt(static_cast<unsigned>(i), b);
        return b;
    }
};

TEST_F(SlopeEdit, GripsRunOverCrestThenToeThenTheTwoArrows) {
    shape({{0, 0, 0.5}, {10, 0}, {20, 0}}, {{0, 10}, {20, 10}});
    takeGrips();
    // Three crest vertices, one arc middle, two toe vertices and two arrows make 8.
    ASSERT_EQ(grips.length(), 3 + 1 + 2 + 2);
    // Kind 0 is a vertex, 1 an arc's middle, 2 the crest arrow and 3 the toe arrow; side 0 is the
    // crest and 1 the toe. The arc's middle follows its start vertex and shares its index, so from
    // there on grip numbers run ahead of vertex indices.
    const int kinds[] = {0, 1, 0, 0, 0, 0, 2, 3};
    const int sides[] = {0, 0, 0, 0, 1, 1, 0, 1};
    const int indices[] = {0, 0, 1, 2, 0, 1, 0, 0};
    for (int i = 0; i < grips.length(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record(i).number, i);
        EXPECT_EQ(record(i).kind, kinds[i]);
        EXPECT_EQ(record(i).side, sides[i]);
        EXPECT_EQ(record(i).index, indices[i]);
        // Plain vertex grips bring no drawing function of their own; arc and arrow grips do.
        EXPECT_EQ(grips[i]->worldDraw() != nullptr, kinds[i] != 0);
    }
    // The arc's middle lies a sagitta of 0.5 * 5 below its chord.
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(ZcGePoint3d(5, -2.5, 0), ZcGeTol(1e-9, 1e-9)));
    // The arrows at the vertex means, pointing across to the other line.
    EXPECT_TRUE(grips[6]->gripPoint().isEqualTo(ZcGePoint3d(10, 0, 0)));
    // The mean is taken over vertices alone. For the crest it is (0 + 10 + 20) / 3 = 10 with y =
    // 0, although the arc dips to -2.5.
    EXPECT_TRUE(grips[7]->gripPoint().isEqualTo(ZcGePoint3d(10, 10, 0)));
    EXPECT_TRUE(record(6).direction.isEqualTo(ZcGeVector3d(0, 1, 0)));
    EXPECT_TRUE(record(7).direction.isEqualTo(ZcGeVector3d(0, -1, 0)));
    EXPECT_STREQ(grips[6]->toolTipFunc()(grips[6]), L"Бровка");
    EXPECT_STREQ(grips[7]->toolTipFunc()(grips[7]), L"Подошва");
}

TEST_F(SlopeEdit, VertexZeroOfARingMovesTheRepeatedLastVertexAndRefitsTheClosingArc) {
    // The ring is made by repeating the first vertex at the end. Segment 2, from (10, 10) back to
    // (0, 0), is the closing arc.
    shape({{0, 0}, {10, 0}, {10, 10, 0.4}, {0, 0}}, {{-5, -5}, {15, -5}});
    takeGrips();
    // The arc is copied out before the move, because the move reshapes it.
    const ZcGeCircArc3d before = [&] {
        ZcGeCircArc3d arc;
        slope.GetPolyline(true).getArcSegAt(2, arc);
        return arc;
    }();
    ZcGeInterval interval;
    before.getInterval(interval);
    // On a circular arc the middle of the parameter interval is also the middle of its length.
    const ZcGePoint3d middle =
        before.evalPoint(0.5 * (interval.lowerBound() + interval.upperBound()));
    move(0, ZcGeVector3d(-1, -2, 0));
    const auto crest = line(true);
    // Both ends must land on the same point, or the ring would open.
    EXPECT_TRUE(crest.front().isEqualTo(ZcGePoint2d(-1, -2)));
    EXPECT_TRUE(crest.back().isEqualTo(ZcGePoint2d(-1, -2)));
    // The closing arc still passes through its old middle.
    ZcGeCircArc3d after;
    slope.GetPolyline(true).getArcSegAt(2, after);
    // A point lies on the circle when its distance from the centre equals the radius, so this
    // holds whatever centre the refit arrives at.
    EXPECT_NEAR(after.center().distanceTo(middle), after.radius(), 1e-9);
    EXPECT_TRUE(after.endPoint().isEqualTo(ZcGePoint3d(-1, -2, 0)));
}

TEST_F(SlopeEdit, AVertexAfterAZeroLengthSegmentStaysAndAnArcGripOnlyBends) {
    // Vertices 1 and 2 coincide, which makes segment 1 zero length. No arc comes before them, so
    // grip 2 is still vertex 2.
    shape({{0, 0}, {5, 0}, {5, 0}, {10, 0, 0.5}, {20, 0}}, {{0, 10}, {20, 10}});
    takeGrips();
    // The call reports success although the vertex stays where it was.
    move(2, ZcGeVector3d(0, 3, 0));
    EXPECT_TRUE(line(true)[2].isEqualTo(ZcGePoint2d(5, 0)));

    // Grip 4 is the middle of the arc from (10, 0).
    ASSERT_EQ(record(4).kind, 1);
    // A bulge is the arc's height over half its chord: 2.5 / 5 = 0.5 before the move and 5 / 5 = 1
    // after it. The end vertices must not follow the grip.
    move(4, ZcGeVector3d(0, -2.5, 0));
    const auto crest = line(true);
    EXPECT_TRUE(crest[3].isEqualTo(ZcGePoint2d(10, 0)));
    EXPECT_TRUE(crest[4].isEqualTo(ZcGePoint2d(20, 0)));
    // Middle 2.5 + 2.5 below the chord of 10: a half circle.
    EXPECT_NEAR(bulge(true, 3), 1.0, 1e-9);
}

TEST_F(SlopeEdit, ArrowGripsMoveOneWholeLine) {
    shape({{0, 0}, {10, 0}}, {{0, 10}, {10, 10}});
    takeGrips();
    // The toe arrow is the last grip and the crest arrow the one before it, whatever the number of
    // vertices.
    move(grips.length() - 1, ZcGeVector3d(0, 5, 0));
    EXPECT_TRUE(line(false)[0].isEqualTo(ZcGePoint2d(0, 15)));
    EXPECT_TRUE(line(false)[1].isEqualTo(ZcGePoint2d(10, 15)));
    EXPECT_TRUE(line(true)[0].isEqualTo(ZcGePoint2d(0, 0)));
    // The grips are not taken again: the first move changed no vertex count, so the crest arrow's
    // record still names its line.
    move(grips.length() - 2, ZcGeVector3d(1, 0, 0));
    EXPECT_TRUE(line(true)[1].isEqualTo(ZcGePoint2d(11, 0)));
    EXPECT_TRUE(line(false)[1].isEqualTo(ZcGePoint2d(10, 15)));
}

TEST_F(SlopeEdit, APickOnAStrokeSnapsToTheNearerLineAndToTheToeOnATie) {
    shape({{0, 0}, {10, 0}, {20, 0}}, {{0, 10}, {20, 10}});
    // All strokes share this marker, here 4, so it names no single segment and the snap has to
    // choose a line by distance.
    const ZcGsMarker strokes = 3 + 2 - 1;
    auto nearest = [&](const ZcGePoint3d& pick) {
        ZcGePoint3dArray points;
        ZcDbIntArray ids;
        EXPECT_EQ(slope.getOsnapPoints(ZcDb::kOsModeNear, strokes, pick, pick,
                                       ZcGeMatrix3d::kIdentity, points, ids),
                  Zcad::eOk);
        // With no snap point found, a point far from every expected one is returned, so the
        // comparison fails without indexing an empty array.
        return points.isEmpty() ? ZcGePoint3d(-99, -99, -99) : points[0];
    };
    // The picks lie 3, 7 and 5 above the crest and so 7, 3 and 5 below the toe; the last one is
    // the tie.
    EXPECT_TRUE(nearest(ZcGePoint3d(15, 3, 0)).isEqualTo(ZcGePoint3d(15, 0, 0)));
    EXPECT_TRUE(nearest(ZcGePoint3d(15, 7, 0)).isEqualTo(ZcGePoint3d(15, 10, 0)));
    EXPECT_TRUE(nearest(ZcGePoint3d(15, 5, 0)).isEqualTo(ZcGePoint3d(15, 10, 0)));
}

TEST_F(SlopeEdit, TransformingMovesLinesAndStrokesAndLeavesThePlanAtElevationZero) {
    shape({{0, 0}, {10, 0}, {20, 0}}, {{0, 10}, {20, 10}});
    // The evaluation comes first so that there is a stroke whose movement can be checked.
    ASSERT_EQ(slope.evaluateSlope(), 1);
    // A copy, since the stroke itself is moved by the transformation.
    const ZcGePoint3d firstStroke = slope.modelShade().longTouches.front()->startPoint();
    ASSERT_EQ(slope.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(3, 4, 5))), Zcad::eOk);
    EXPECT_TRUE(line(true)[0].isEqualTo(ZcGePoint2d(3, 4)));
    // The offset has z = 5, but the two lines take only its x and y. The strokes take all three,
    // as the last check shows.
    EXPECT_EQ(slope.GetPolyline(true).polyline()->elevation(), 0.0);
    EXPECT_EQ(slope.GetPolyline(false).polyline()->elevation(), 0.0);
    EXPECT_TRUE(slope.modelShade().longTouches.front()->startPoint().isEqualTo(
        firstStroke + ZcGeVector3d(3, 4, 5)));
}

TEST_F(SlopeEdit, ANewLinetypeScaleRecomputesTheStrokesAtOnceASettingChangeDoesNot) {
    const auto strokes = [](const TqDbSlope2d& s) {
        return s.modelShade().longTouches.size() + s.modelShade().shortTouches.size();
    };
    shape({{0, 0}, {40, 0}}, {{0, 10}, {40, 10}});
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const std::size_t atScaleOne = strokes(slope);
    // Enough strokes are needed for the later drop at the doubled scale to be visible.
    ASSERT_GT(atScaleOne, 4u);

    const double step = slope.stepShading();
    // The setter leaves the stroke count alone because nothing recomputes it. The step is then put
    // back, so that the comparison with the reference slope starts from the same settings.
    ASSERT_EQ(slope.setStepShading(step * 2.0), Zcad::eOk);
    EXPECT_EQ(strokes(slope), atScaleOne);
    ASSERT_EQ(slope.setStepShading(step), Zcad::eOk);

    // The host refuses the scale: its error, nothing recomputed.
    EXPECT_EQ(slope.setLinetypeScale(0.0), Zcad::eInvalidInput);
    // The refused call must leave the old scale in place as well as the strokes.
    EXPECT_EQ(slope.linetypeScale(), 1.0);
    EXPECT_EQ(strokes(slope), atScaleOne);

    // Twice the scale, twice the step: the strokes of a slope evaluated at that
    // scale from the start.
    ASSERT_EQ(slope.setLinetypeScale(2.0), Zcad::eOk);
    // A second slope with the same lines gets its scale before its only evaluation, so it holds
    // what a full computation gives. Equal counts and an equal last stroke show that the setter's
    // recomputation arrives at the same result.
    TqDbSlope2d reference;
    {
        std::unique_ptr<ZcDbPolyline> c(slopePolyline({{0, 0}, {40, 0}}));
        std::unique_ptr<ZcDbPolyline> t(slopePolyline({{0, 10}, {40, 10}}));
        reference.SetPolyline(c.get(), true);
        reference.SetPolyline(t.get(), false);
    }
    ASSERT_EQ(reference.setLinetypeScale(2.0), Zcad::eOk);
    ASSERT_EQ(reference.evaluateSlope(), 1);
    EXPECT_LT(strokes(slope), atScaleOne);
    EXPECT_EQ(strokes(slope), strokes(reference));
    EXPECT_TRUE(slope.modelShade().longTouches.back()->startPoint().isEqualTo(
        reference.modelShade().longTouches.back()->startPoint()));
}

// The glyphs of the custom grips: a filled disc at an arc's middle, an arrow
// at each line's mean pointing away from the other line; each in the grip
// colour of its state, then outlined in colour 8.
TEST_F(SlopeEdit, CustomGripsDrawTheirGlyphFilledInTheStateColourThenOutlined) {
    using Kind = tqheadless::RecordedPrimitive::Kind;
    // This is the shape of the grip order test, so grip 1 is the arc's middle and grips 6 and 7
    // are the arrows.
    shape({{0, 0, 0.5}, {10, 0}, {20, 0}}, {{0, 10}, {20, 10}});
    takeGrips();
    const double s = 0.4;
    // The context is returned by owning pointer, so its recorded primitives stay valid for the
    // checks after the call.
    const auto drawGrip = [&](int i, ZcDbGripOperations::DrawType type) {
        auto draw = std::make_unique<tqheadless::RecordingWorldDraw>();
        EXPECT_TRUE(grips[i]->worldDraw()(grips[i], draw.get(), ZcDbObjectId(), type, nullptr, s));
        return draw;
    };
    const auto disc = drawGrip(1, ZcDbGripOperations::kWarmGrip);
    ASSERT_EQ(disc->primitives().size(), 2u);
    for (const auto& p : disc->primitives()) {
        EXPECT_EQ(p.kind, Kind::kCircle);
        EXPECT_TRUE(p.center.isEqualTo(grips[1]->gripPoint()));
        // The disc's radius is the grip size itself, with no further scaling.
        EXPECT_DOUBLE_EQ(p.radius, s);
    }
    EXPECT_EQ(disc->primitives()[0].traits.colorIndex, 150);  // GRIPCOLOR
    EXPECT_EQ(disc->primitives()[0].traits.fillType, kZcGiFillAlways);
    EXPECT_EQ(disc->primitives()[1].traits.colorIndex, 8);
    EXPECT_EQ(disc->primitives()[1].traits.fillType, kZcGiFillNever);

    struct ArrowCase {
        int grip;
        ZcDbGripOperations::DrawType type;
        std::uint16_t colour;
    };
    // Hovering gives colour 11, while a hot grip and its drag image share 12.
    const ArrowCase arrows[] = {{6, ZcDbGripOperations::kHoverGrip, 11},
                                {7, ZcDbGripOperations::kHotGrip, 12},
                                {7, ZcDbGripOperations::kDragImageGrip, 12}};
    // For s = 0.4, c is about 0.566. The base centre b then lies 0.283 from the grip towards the
    // other line and the tip 0.849 on the far side, so the arrow is 2c, about 1.131, long.
    const double c = s * std::sqrt(2.0);
    for (const ArrowCase& a : arrows) {
        SCOPED_TRACE(a.grip);
        const auto arrow = drawGrip(a.grip, a.type);
        ASSERT_EQ(arrow->primitives().size(), 2u);
        const ZcGePoint3d g = grips[a.grip]->gripPoint();
        const ZcGeVector3d d = record(a.grip).direction;  // towards the other line
        const ZcGePoint3d b = g + d * (c / 2);
        for (const auto& p : arrow->primitives()) {
            ASSERT_EQ(p.kind, Kind::kPolygon);
            ASSERT_EQ(p.points.size(), 3u);
            // The tip lies away from the other line; the base is 2c wide
            // across the direction.
            EXPECT_TRUE(p.points[1].isEqualTo(g - d * (1.5 * c), ZcGeTol(1e-9, 1e-9)));
            // This and the next check put the first base corner at distance c from b, square to
            // the direction. The last check makes b the midpoint of both corners, so either of
            // them may come first.
            EXPECT_NEAR(p.points[0].distanceTo(b), c, 1e-9);
            EXPECT_NEAR((p.points[0] - b).dotProduct(d), 0.0, 1e-9);
            EXPECT_TRUE((p.points[0] + p.points[2].asVector())
                            .isEqualTo(b + b.asVector(), ZcGeTol(1e-9, 1e-9)));
        }
        EXPECT_EQ(arrow->primitives()[0].traits.colorIndex, a.colour);
        EXPECT_EQ(arrow->primitives()[0].traits.fillType, kZcGiFillAlways);
        EXPECT_EQ(arrow->primitives()[1].traits.colorIndex, 8);
        EXPECT_EQ(arrow->primitives()[1].traits.fillType, kZcGiFillNever);
    }
}

}  // namespace
