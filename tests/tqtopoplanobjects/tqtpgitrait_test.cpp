// The point-sign drawer through the recording drawing context: the model
// transform, each command's primitives, widths, fills, texts, and the traits
// it leaves as it found them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqtopoplanobjects/tqtpgitrait.h"
#include "zrx/db.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using tqheadless::RecordedPrimitive;
using Kind = RecordedPrimitive::Kind;

constexpr double kDrawTol = 1e-9;

// A drawing with a line to own the signs, and a recording context.
struct SignDrawing : ::testing::Test {
    ZcDbDatabase database;
    ZcDbObjectId ownerId;
    ZcDbEntity* owner = nullptr;
    tqheadless::RecordingWorldDraw draw;

    void SetUp() override {
        ownerId = tqtest::addToModelSpace(
            &database, new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)));
        // The line stays open for read during the whole test, as the drawers refer to it as their
        // owner, and is closed in TearDown, before the database member is destroyed.
        ASSERT_EQ(zcdbOpenObject(owner, ownerId, ZcDb::kForRead), Zcad::eOk);
    }
    void TearDown() override {
        if (owner) owner->close();
    }

    // The drawer of `sign` placed at (10, 20) at scale 1, owned by the line.
    TqTpGiTrait drawerOf(const CTpDataTrait& sign) {
        // With this position, scale 1 and no turn, a sign's point (x, y) is expected at (10 + x,
        // 20 + y) in the tests below.
        TqTpGiTrait drawer(sign);
        drawer.setOwner(owner);
        drawer.setPosition(ZcGePoint3d(10, 20, 0));
        return drawer;
    }
    std::vector<RecordedPrimitive> drawn(const TqTpGiTrait& drawer) {
        // Clearing first keeps earlier drawings out of the result. Tests that set traits before
        // calling this depend on `clear` leaving the traits alone.
        draw.clear();
        EXPECT_TRUE(drawer.worldDraw(&draw));
        return draw.primitives();
    }
};

// Codes as the tests use them: 6 sets the fill, 7 the width, 8 the colour, 9 moves the current
// point; 10 draws a line, 11 a line from the current point, 12 a polygon, 13 a polygon from the
// current point, 14 a circle, 16 an arc. Codes 20, 22 and 23, for text, font and readability, take
// records instead; see textSign.
CTpDataTrait signOf(std::initializer_list<std::pair<int, ZcGeDoubleArray>> commands) {
    CTpDataTrait sign;
    sign.SetName(L"Знак");
    for (const auto& [code, numbers] : commands) EXPECT_EQ(sign.AddCommand(code, numbers), 1);
    return sign;
}

void expectAt(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kDrawTol);
    EXPECT_NEAR(p.y, y, kDrawTol);
}

TEST_F(SignDrawing, ASignWithoutCommandsDrawsNothingAndLeavesTheTraits) {
    // The traits get known values first, so that a drawer which sets its own and does not put them
    // back is noticed.
    draw.traits().setColor(3);
    draw.traits().setFillType(kZcGiFillAlways);
    const ZcDbObjectId linetype = database.byLayerLinetype();
    draw.traits().setLineType(linetype);
    EXPECT_TRUE(drawn(drawerOf(signOf({}))).empty());
    EXPECT_EQ(draw.traits().color(), 3);
    EXPECT_EQ(draw.traits().fillType(), kZcGiFillAlways);
    EXPECT_EQ(draw.traits().lineTypeId(), linetype);
}

TEST_F(SignDrawing, WithoutAnOwnerNothingIsDrawn) {
    // Made directly, since drawerOf would set an owner. The refusal has to show in the return
    // value as well as in the empty record.
    TqTpGiTrait drawer(signOf({{10, {0, 0, 1, 0}}}));
    EXPECT_FALSE(drawer.worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(SignDrawing, TheSignIsShiftedScaledTurnedAndPlaced) {
    TqTpGiTrait drawer = drawerOf(signOf({{10, {0, 0, 1, 0}}}));
    drawer.setShift(ZcGeVector2d(1, 0));
    drawer.setScale(2.0);
    // The two angles add up to 90°, so leaving out either one shows. The second point goes from
    // (1, 0) by the shift to (2, 0), by the scale to (4, 0), by the turn to (0, 4) and so to (10,
    // 24).
    drawer.setSignAngle(std::numbers::pi / 4);
    drawer.setDirectionAngle(std::numbers::pi / 4);
    const auto lines = drawn(drawer);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].kind, Kind::kPline);
    ASSERT_EQ(lines[0].points.size(), 2u);
    // (0, 0) shifted to (1, 0), scaled to (2, 0), turned by 90° to (0, 2).
    expectAt(lines[0].points[0], 10, 22);
    expectAt(lines[0].points[1], 10, 24);
    EXPECT_EQ(lines[0].traits.linetype, database.continuousLinetype());
}

TEST_F(SignDrawing, AWidthIsDrawnTimesTheOutputScaleWhateverTheSignsScale) {
    // The width is 0.5 * 2 = 1 and does not take the sign's scale of 4, while the end point does:
    // 10 + 1 * 4 = 14.
    TqTpGiTrait drawer = drawerOf(signOf({{7, {0.5}}, {10, {0, 0, 1, 0}}}));
    drawer.setScale(4.0);
    drawer.setOutputScale(2.0);
    const auto lines = drawn(drawer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].plineWidth, 1.0, kDrawTol);
    expectAt(lines[0].points[1], 14, 20);
}

TEST_F(SignDrawing, PolygonsArePlainWhenThinOrFilledAndWideOutlinesOtherwise) {
    const ZcGeDoubleArray square{0, 0, 1, 0, 1, 1, 0, 1};
    struct Case {
        double width;
        double fill;
        Kind kind;
        ZcGiFillType fillType;
    };
    // Only the last case, wide and not filled, needs an outline with a width. A filled polygon
    // stays a plain polygon even at width 0.2.
    const Case cases[] = {{0.0, 0, Kind::kPolygon, kZcGiFillNever},
                          {0.0, 1, Kind::kPolygon, kZcGiFillAlways},
                          {0.2, 1, Kind::kPolygon, kZcGiFillAlways},
                          {0.2, 0, Kind::kPline, kZcGiFillNever}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.fill);
        // The width and the fill come before the polygon because they act on the commands after
        // them.
        const auto shapes = drawn(drawerOf(signOf({{7, {c.width}}, {6, {c.fill}}, {12, square}})));
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].kind, c.kind);
        EXPECT_EQ(shapes[0].traits.fillType, c.fillType);
        if (c.kind == Kind::kPolygon) {
            EXPECT_EQ(shapes[0].points.size(), 4u);
            continue;
        }
        // The outline runs on over its first two corners, so that it closes mitred.
        ASSERT_EQ(shapes[0].points.size(), 6u);
        // Points 4 and 5 repeat the corners (0, 0) and (1, 0). That overlap closes the shape, so
        // the closed flag stays off.
        expectAt(shapes[0].points[4], 10, 20);
        expectAt(shapes[0].points[5], 11, 20);
        EXPECT_FALSE(shapes[0].closed);
    }
}

TEST_F(SignDrawing, PolygonsAndLinesFromTheCurrentPointStartWhereAMoveLeftIt) {
    // The move goes to (9, 19), which becomes the first corner of the polygon before its two own
    // points. Three corners and the first two again make the five points of the wide outline.
    const auto wide =
        drawn(drawerOf(signOf({{7, {0.2}}, {9, {-1, -1}}, {13, {1, 0, 1, 1}}, {11, {5, 5}}})));
    ASSERT_EQ(wide.size(), 2u);
    ASSERT_EQ(wide[0].points.size(), 5u);
    expectAt(wide[0].points[0], 9, 19);
    expectAt(wide[0].points[3], 9, 19);
    expectAt(wide[0].points[4], 11, 20);
    ASSERT_EQ(wide[1].points.size(), 2u);
    // The line starts at (9, 19) again, so drawing the polygon must not move the current point.
    expectAt(wide[1].points[0], 9, 19);
    expectAt(wide[1].points[1], 15, 25);
    const auto plain = drawn(drawerOf(signOf({{9, {-1, -1}}, {13, {1, 0, 1, 1}}})));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].kind, Kind::kPolygon);
    ASSERT_EQ(plain[0].points.size(), 3u);
    expectAt(plain[0].points[0], 9, 19);
}

TEST_F(SignDrawing, AWideCircleIsTwoHalfCircleVertices) {
    const auto thin = drawn(drawerOf(signOf({{14, {1, 2, 0.5}}})));
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_EQ(thin[0].kind, Kind::kCircle);
    expectAt(thin[0].center, 11, 22);
    EXPECT_NEAR(thin[0].radius, 0.5, kDrawTol);
    // The two vertices are the ends of the level diameter, 11 - 0.5 and 11 + 0.5. A bulge of 1 is
    // a half circle, and the closed flag adds the second half back to the start.
    const auto wide = drawn(drawerOf(signOf({{7, {0.1}}, {14, {1, 2, 0.5}}})));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].kind, Kind::kPline);
    EXPECT_TRUE(wide[0].closed);
    ASSERT_EQ(wide[0].points.size(), 2u);
    expectAt(wide[0].points[0], 10.5, 22);
    expectAt(wide[0].points[1], 11.5, 22);
    EXPECT_EQ(wide[0].bulges, (std::vector<double>{1.0, 1.0}));
}

TEST_F(SignDrawing, AnArcIsAnOutlineWithTheBulgeOfItsSweep) {
    for (double z : {1.0, -1.0}) {
        TqTpGiTrait drawer = drawerOf(signOf({{16, {0, 0, 1, 0, std::numbers::pi / 2}}}));
        drawer.setNormal(ZcGeVector3d(0, 0, z));
        const auto arcs = drawn(drawer);
        ASSERT_EQ(arcs.size(), 1u);
        ASSERT_EQ(arcs[0].bulges.size(), 2u);
        // A quarter circle has the bulge tan(90° / 4), about 0.414, and a normal of -Z reverses
        // its sign. The last vertex has bulge 0, as no segment leaves it.
        EXPECT_NEAR(arcs[0].bulges[0], z * std::tan(std::numbers::pi / 8), kDrawTol);
        EXPECT_EQ(arcs[0].bulges[1], 0.0);
    }
}

// A sign of one text at (2, 1) with the justification.
CTpDataTrait textSign(std::int32_t justification, bool keepReadable = false) {
    CTpDataTrait sign = signOf({});
    // Records go in as `void*`, so the compiler cannot check that the type fits the code: a
    // FontRecord for 22, an int32 for 23, a TextRecord for 20. The font and the flag come before
    // the text they apply to.
    CTpDataTraitCmd::FontRecord font{L"txt.shx", 1.0, 1.0, 0.0};
    EXPECT_EQ(sign.AddCommand(22, static_cast<void*>(&font)), 1);
    std::int32_t readable = keepReadable ? 1 : 0;
    EXPECT_EQ(sign.AddCommand(23, static_cast<void*>(&readable)), 1);
    CTpDataTraitCmd::TextRecord text{2.0, 1.0, L"Кол", justification};
    EXPECT_EQ(sign.AddCommand(20, static_cast<void*>(&text)), 1);
    return sign;
}

TEST_F(SignDrawing, TextsArePlacedByTheirExtentsAndJustification) {
    const auto right = drawn(drawerOf(textSign(4)));
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(right[0].kind, Kind::kText);
    EXPECT_EQ(right[0].text, L"Кол");
    EXPECT_NEAR(right[0].height, 1.0, kDrawTol);
    // With a width of 0 the right, left and middle placements would fall together and the checks
    // would tell nothing.
    EXPECT_GT(right[0].width, 0.0);
    // The text's width depends on the font, so the test adds it to the start and expects the sum
    // at 10 + 2 = 12.
    EXPECT_NEAR(right[0].center.x + right[0].width, 12.0, kDrawTol) << "ends at x";
    const auto left = drawn(drawerOf(textSign(3)));
    ASSERT_EQ(left.size(), 1u);
    expectAt(left[0].center, 12, 21);
    const auto middle = drawn(drawerOf(textSign(0)));
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_NEAR(middle[0].center.x + middle[0].width / 2, 12.0, kDrawTol);
}

TEST_F(SignDrawing, KeepReadableTurnsTextsThatWouldReadUpsideDown) {
    struct Case {
        double direction;
        bool keep;
        double drawnAngle;
    };
    const double pi = std::numbers::pi;
    // At 135° a text would read upside down, so keeping it readable takes off 180° and gives -45°.
    // At 45° it reads well and is left as it is.
    const Case cases[] = {{3 * pi / 4, true, 3 * pi / 4 - pi},
                          {3 * pi / 4, false, 3 * pi / 4},
                          {pi / 4, true, pi / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        TqTpGiTrait drawer = drawerOf(textSign(3, c.keep));
        drawer.setDirectionAngle(c.direction);
        const auto texts = drawn(drawer);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(std::atan2(texts[0].direction.y, texts[0].direction.x), c.drawnAngle, 1e-9);
    }
}

TEST_F(SignDrawing, AColourInsideASignDoesNotReachTheNextSign) {
    draw.traits().setColor(5);
    const CTpDataTrait coloured = signOf({{8, {1}}, {10, {0, 0, 1, 0}}});
    const auto first = drawn(drawerOf(coloured));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].traits.colorIndex, 1);
    // This sign has no colour command, so it shows the colour the context was left with: 5, not
    // the 1 of the sign before.
    const auto second = drawn(drawerOf(signOf({{10, {0, 0, 1, 0}}})));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].traits.colorIndex, 5);
    EXPECT_EQ(draw.traits().color(), 5);
}

TEST_F(SignDrawing, CommandsWithoutDrawingAndListFormRecordsDrawNothing) {
    // The line at the end shows that the drawer goes on past all the commands before it, and the
    // count of one shape that none of them drew.
    const CTpDataTrait sign = signOf({{1, {1, 1}},
                                      {5, {1}},
                                      {15, {1}},
                                      {17, {1, 2, 3}},
                                      {18, {1, 2, 3, 4, 5, 6}},
                                      {19, {1, 2, 3, 4}},
                                      {21, {1}},
                                      {20, {1, 2, 3}},
                                      {22, {}},
                                      {23, {1}},
                                      {10, {0, 0, 1, 0}}});
    const auto shapes = drawn(drawerOf(sign));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, Kind::kPline);
}

TEST_F(SignDrawing, CommandsReadWithAnotherKindOrCountAreSkipped) {
    // Code 10 holding a double, code 14 holding two numbers, code 12 an odd
    // count, code 8 a double: as a damaged or foreign file may give them.
    ZcDbDwgFiler filer;
    // The fields have to be written in the order and with the types in which dwgInFields reads
    // them; the 5 is the number of commands that follow.
    filer.writeString(L"S");
    filer.writePoint2d(ZcGePoint2d());
    filer.writeUInt8(1);
    filer.writePoint2d(ZcGePoint2d());
    filer.writeDouble(0.0);
    filer.writePoint2d(ZcGePoint2d());
    filer.writePoint2d(ZcGePoint2d());
    filer.writeInt16(5);
    // Each command is its code, then a byte for the kind of value, then the value: kind 8 is
    // followed by a double, kind 9 by a list of numbers.
    filer.writeUInt8(10), filer.writeUInt8(8), filer.writeDouble(1.0);
    filer.writeUInt8(14), filer.writeUInt8(9), ZcGeDwgIO::outFields(&filer, ZcGeDoubleArray{1, 2});
    filer.writeUInt8(12), filer.writeUInt8(9),
        ZcGeDwgIO::outFields(&filer, ZcGeDoubleArray{0, 0, 1, 0, 1});
    filer.writeUInt8(8), filer.writeUInt8(8), filer.writeDouble(1.0);
    filer.writeUInt8(10), filer.writeUInt8(9),
        ZcGeDwgIO::outFields(&filer, ZcGeDoubleArray{0, 0, 1, 0});
    filer.rewind();
    CTpDataTrait sign;
    ASSERT_EQ(sign.dwgInFields(&filer), Zcad::eOk);
    // All five commands are read in, so it is the drawer that has to skip the unfit ones. Only the
    // last, a proper line, is drawn, and in colour 4, as the unfit colour command has no effect.
    ASSERT_EQ(sign.GetCountCommand(), 5);
    draw.traits().setColor(4);
    const auto shapes = drawn(drawerOf(sign));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].traits.colorIndex, 4);
}

}  // namespace
