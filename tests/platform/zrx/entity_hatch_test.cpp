// The hatch: loops with bulges, removing loops and evaluating again, solid
// fill drawn as filled polygons, transforms and filing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/timelimit.h"
#include "headless/recordingworlddraw.h"
#include "wincore/codepage.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Corners run counterclockwise from the lower left, so the sides are bottom, right, top and left.
// A bulge at index i belongs to the side that starts at corner i, which is how the tests below
// pick a side.
ZcGePoint2dArray square(double x0, double y0, double size) {
    return {ZcGePoint2d(x0, y0), ZcGePoint2d(x0 + size, y0), ZcGePoint2d(x0 + size, y0 + size),
            ZcGePoint2d(x0, y0 + size)};
}

TEST(ZcDbHatch, KeepsLoopsAndRefusesBadOnes) {
    ZcDbHatch hatch;
    EXPECT_TRUE(hatch.isSolidFill());
    // Without a loop there is nothing to evaluate, which counts as an error and not as an empty
    // result.
    EXPECT_EQ(hatch.evaluateHatch(), Zcad::eInvalidInput);
    // A single vertex encloses nothing and a NaN coordinate has no place, so both loops are
    // refused and are not counted by numLoops below.
    EXPECT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline, {ZcGePoint2d(0, 0)}, {}), Zcad::eInvalidInput);
    EXPECT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline,
                               {ZcGePoint2d(0, 0), ZcGePoint2d(std::nan(""), 0)}, {}),
              Zcad::eInvalidInput);
    // A closing vertex equal to the first is dropped.
    ZcGePoint2dArray closed = square(0, 0, 2);
    closed.append(ZcGePoint2d(0, 0));
    ASSERT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline, closed, {0.5}), Zcad::eOk);
    ASSERT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline, square(5, 5, 1), {}), Zcad::eOk);
    ASSERT_EQ(hatch.numLoops(), 2);
    std::int32_t type = 0;
    ZcGePoint2dArray v;
    ZcGeDoubleArray b;
    ASSERT_EQ(hatch.getLoopAt(0, type, v, b), Zcad::eOk);
    EXPECT_EQ(v.length(), 4);
    // One bulge was given for four vertices, so the missing ones are filled with 0, which stands
    // for straight sides.
    const ZcGeDoubleArray bulges{0.5, 0, 0, 0};
    EXPECT_EQ(b, bulges);
    // Two loops have the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(hatch.getLoopAt(2, type, v, b), Zcad::eInvalidIndex);
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L""), Zcad::eInvalidInput);
    // The name "solid" is recognised without regard to case and selects the fill, while another
    // pattern name turns the fill off.
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L"solid"), Zcad::eOk);
    EXPECT_TRUE(hatch.isSolidFill());
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L"ANSI31"), Zcad::eOk);
    EXPECT_FALSE(hatch.isSolidFill());
}

TEST(ZcDbHatch, AreaCountsNestedLoopsByTheEvenOddRule) {
    ZcDbHatch hatch;
    // An odd starting value shows that a failed call leaves the output alone.
    double area = -7;
    EXPECT_EQ(hatch.getArea(area), Zcad::eInvalidInput);
    EXPECT_EQ(area, -7);
    // Outer square given clockwise, a hole, an island in the hole, and a
    // separate square: 100 - 4 + 1 + 1.
    ZcGePoint2dArray outer = square(0, 0, 10);
    // Reversed, the signed area of the outer loop would be negative. The result must not depend on
    // the direction in which a loop is given.
    outer.reverse();
    hatch.appendLoop(ZcDbHatch::kExternal, outer, {});
    hatch.appendLoop(ZcDbHatch::kPolyline, square(2, 2, 2), {});
    hatch.appendLoop(ZcDbHatch::kPolyline, square(2.5, 2.5, 1), {});
    hatch.appendLoop(ZcDbHatch::kPolyline, square(20, 20, 1), {});
    ASSERT_EQ(hatch.getArea(area), Zcad::eOk);
    EXPECT_NEAR(area, 98, 1e-9);
    // Index 2 is the island of area 1, so 100 - 4 + 1 = 97 remains.
    hatch.removeLoopAt(2);
    ASSERT_EQ(hatch.getArea(area), Zcad::eOk);
    EXPECT_NEAR(area, 97, 1e-9);
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 or -1 is a half circle, and the
// sign tells on which side of the chord it lies.
TEST(ZcDbHatch, AreaTakesArcsExactly) {
    const double pi = std::acos(-1.0);
    struct BulgedCase {
        double first, second, expected;
    };
    // A full circle of radius 1 from two half arcs; a half disc on either
    // side of its chord; a square with one side bulged out and one in.
    for (const BulgedCase& c : {BulgedCase{1, 1, pi}, BulgedCase{1, 0, pi / 2},
                                BulgedCase{-1, 0, pi / 2}, BulgedCase{0, -1, pi / 2}}) {
        ZcDbHatch hatch;
        // The chord is 2 long, so a half circle on it has radius 1 and area pi / 2. Two of them on
        // opposite sides, with bulges 1 and 1, make the full disc.
        hatch.appendLoop(ZcDbHatch::kPolyline, {ZcGePoint2d(0, 0), ZcGePoint2d(2, 0)},
                         {c.first, c.second});
        double area = 0;
        ASSERT_EQ(hatch.getArea(area), Zcad::eOk);
        EXPECT_NEAR(area, c.expected, 1e-9) << c.first << " " << c.second;
    }
    ZcDbHatch sides;
    // The square runs counterclockwise, so the positive bulge on the bottom adds a half disc
    // outside and the negative one on the top cuts one out: 4 + pi / 2 - pi / 2 = 4.
    sides.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {1, 0, -1, 0});
    double area = 0;
    ASSERT_EQ(sides.getArea(area), Zcad::eOk);
    EXPECT_NEAR(area, 4, 1e-9);
    ZcDbHatch out;
    // Just the right side is bulged, and outwards, which adds pi / 2 to the area of 4.
    out.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {0, 1, 0, 0});
    ASSERT_EQ(out.getArea(area), Zcad::eOk);
    EXPECT_NEAR(area, 4 + pi / 2, 1e-9);
}

TEST(ZcDbHatch, RemovingALoopAndEvaluatingAgain) {
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {});
    hatch.appendLoop(ZcDbHatch::kPolyline, square(5, 5, 1), {});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    EXPECT_EQ(hatch.evaluatedLoops().size(), 2u);
    // The refused index must not remove anything: the next removal still finds the first square at
    // 0.
    EXPECT_EQ(hatch.removeLoopAt(5), Zcad::eInvalidIndex);
    ASSERT_EQ(hatch.removeLoopAt(0), Zcad::eOk);
    // The loops have changed, so the hatch is evaluated again before the result is read. The
    // second square has moved up to index 0.
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    ASSERT_EQ(hatch.evaluatedLoops().size(), 1u);
    EXPECT_TRUE(hatch.evaluatedLoops()[0][0].isEqualTo(ZcGePoint3d(5, 5, 0)));
}

TEST(ZcDbHatch, ABulgedLoopIsEvaluatedAlongItsArc) {
    ZcDbHatch hatch;
    // A disc of radius 1 about (1,0) as two half circles.
    hatch.appendLoop(ZcDbHatch::kPolyline, {ZcGePoint2d(0, 0), ZcGePoint2d(2, 0)}, {1.0, 1.0});
    // The loop is flat in 2D and the elevation gives its outline the z value, hence the centre (1,
    // 0, 3) in the distances below.
    hatch.setElevation(3.0);
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    const ZcGePoint3dArray& outline = hatch.evaluatedLoops()[0];
    // The loop has just two vertices, so a longer outline shows that the arcs were sampled.
    ASSERT_GT(outline.length(), 8);
    // The radius check alone would also pass if both arcs ran on the same side of the chord, so a
    // point well below and one well above are required.
    bool below = false, above = false;
    for (const ZcGePoint3d& p : outline) {
        EXPECT_NEAR(p.distanceTo(ZcGePoint3d(1, 0, 3)), 1.0, 1e-9);
        below = below || p.y < -0.5;
        above = above || p.y > 0.5;
    }
    EXPECT_TRUE(below && above);
}

TEST(ZcDbHatch, SolidFillIsDrawnAsFilledPolygons) {
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {});
    hatch.evaluateHatch();
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&hatch);
    auto polygons = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The fill is asked for regardless of the drawing's fill mode.
    EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
}

TEST(ZcDbHatch, MovesWithATransformAndFiles) {
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {0.25});
    ASSERT_EQ(hatch.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(10, 0, 4))), Zcad::eOk);
    // The translation is split up: its z part goes into the elevation and its x part into the 2D
    // vertices.
    EXPECT_EQ(hatch.elevation(), 4.0);
    std::int32_t type = 0;
    ZcGePoint2dArray v;
    ZcGeDoubleArray b;
    hatch.getLoopAt(0, type, v, b);
    EXPECT_TRUE(v[0].isEqualTo(ZcGePoint2d(10, 0)));
    hatch.transformBy(
        ZcGeMatrix3d::mirroring(ZcGePlane(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kXAxis)));
    hatch.getLoopAt(0, type, v, b);
    // Mirroring reverses the sense of an arc, so the bulge changes its sign but not its size.
    EXPECT_EQ(b[0], -0.25);

    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    ASSERT_EQ(hatch.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at its end, so it is set back before the same bytes are read.
    filer.rewind();
    ZcDbHatch back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ZcGePoint2dArray v2;
    ZcGeDoubleArray b2;
    back.getLoopAt(0, type, v2, b2);
    // Compared without a tolerance: filing has to keep the doubles exactly.
    EXPECT_EQ(v2, v);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(back.elevation(), hatch.elevation());

    std::vector<std::uint8_t> cut = filer.bytes();
    // With the last byte gone the data ends too early. The read has to fail and must leave the
    // hatch without loops, not with those read so far.
    cut.pop_back();
    ZcDbDwgFiler damaged(ZcDb::kFileFiler);
    damaged.setBytes(cut);
    ZcDbHatch none;
    EXPECT_NE(none.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(none.numLoops(), 0);
}

// Pattern files in a support folder of their own for the tests below.
class HatchPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("zrx-hatch-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // The support folders belong to the host services and not to this fixture, so the old list
        // is kept and put back in TearDown.
        saved = zcdbHostApplicationServices()->supportFolders();
        zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    }
    void TearDown() override {
        zcdbHostApplicationServices()->setSupportFolders(saved);
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& file, const std::string& text) {
        // Binary mode writes the line ends just as the test gives them. The temporary stream
        // closes at the end of the statement, so the file is complete before a pattern is looked
        // up.
        std::ofstream(folder / file, std::ios::binary) << text;
    }
    struct Segment {
        ZcGePoint2d a, b;
    };
    // Pairs the start and end points, which the hatch returns in two arrays of equal length. The
    // data is that of the last evaluation, so evaluateHatch has to run before this.
    static std::vector<Segment> lines(const ZcDbHatch& hatch) {
        ZcGePoint2dArray s, e;
        EXPECT_EQ(hatch.getHatchLineData(s, e), Zcad::eOk);
        EXPECT_EQ(s.length(), e.length());
        std::vector<Segment> out;
        for (int i = 0; i < s.length(); ++i) out.push_back({s[i], e[i]});
        return out;
    }
    std::filesystem::path folder;
    std::vector<std::wstring> saved;
};

TEST_F(HatchPatternTest, HorizontalFamilyOverASquareGivesOneSegmentPerInnerHeight) {
    // A pattern line gives the angle, the origin x and y, and the offset x and y to the next line,
    // followed by optional dash lengths. This one is horizontal through (0, 0) with rows 1 apart.
    write("rows.pat", "; rows\r\n*ROWS, one line per unit\r\n0, 0,0, 0,1\r\n");
    ZcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
    EXPECT_EQ(hatch.numPatternDefinitions(), 1);
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 5), {});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    // The bottom edge is hatched, the top edge (y = 5) is not.
    const auto got = lines(hatch);
    ASSERT_EQ(got.size(), 5u);
    std::vector<double> heights;
    for (const Segment& s : got) {
        // A segment may run either way, so its ends are compared by minimum and maximum.
        EXPECT_DOUBLE_EQ(std::min(s.a.x, s.b.x), 0.0);
        EXPECT_DOUBLE_EQ(std::max(s.a.x, s.b.x), 5.0);
        EXPECT_DOUBLE_EQ(s.a.y, s.b.y);
        heights.push_back(s.a.y);
    }
    // The order of the rows is not part of what is tested, hence the sorting before they are
    // compared with 0 to 4.
    std::sort(heights.begin(), heights.end());
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(heights[i], double(i), 1e-12);
}

TEST_F(HatchPatternTest, PatternAngleAndScaleTurnAndSpreadTheFamily) {
    write("rows.pat", "*ROWS\r\n0,0,0,0,1\r\n");
    ZcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
    // A scale of 0 would put every row in the same place, so it is refused.
    EXPECT_EQ(hatch.setPatternScale(0.0), Zcad::eInvalidInput);
    ASSERT_EQ(hatch.setPatternScale(2.0), Zcad::eOk);
    // The quarter turn makes the horizontal rows vertical, and the scale of 2 widens their
    // distance from 1 to 2.
    ASSERT_EQ(hatch.setPatternAngle(3.14159265358979323846 / 2), Zcad::eOk);
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0.5, 0, 5), {});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    const auto got = lines(hatch);
    // Vertical lines every 2 units: x = 2 and 4 inside 0.5 .. 5.5.
    ASSERT_EQ(got.size(), 2u);
    for (const Segment& s : got) {
        EXPECT_NEAR(s.a.x, s.b.x, 1e-12);
        EXPECT_NEAR(std::fabs(s.a.y - s.b.y), 5.0, 1e-9);
        EXPECT_NEAR(std::fmod(s.a.x, 2.0), 0.0, 1e-9);
    }
}

TEST_F(HatchPatternTest, DashesAndDotsRepeatFromTheFamilyOrigin) {
    // Rows are 10 apart, so only the one at y = 0.5 meets the square. A positive number is a dash
    // and a negative one a gap: 1, -1 repeats every 2 units and gives 0 to 1, 2 to 3 and 4 to 5.
    write("dash.pat", "*DASH\r\n0, 0,0.5, 0,10, 1,-1\r\n*DOTS\r\n0, 0,0.5, 0,10, 0,-2\r\n");
    ZcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"dash"), Zcad::eOk);
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 5), {});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    auto got = lines(hatch);
    ASSERT_EQ(got.size(), 3u);
    std::sort(got.begin(), got.end(),
              [](const Segment& l, const Segment& r) { return l.a.x < r.a.x; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i].a.x, 2.0 * i, 1e-12);
        EXPECT_NEAR(got[i].b.x, 2.0 * i + 1, 1e-12);
        EXPECT_NEAR(got[i].a.y, 0.5, 1e-12);
    }
    // A file is found by the pattern's name, so the DOTS entry in dash.pat does not serve and
    // needs a file of its own. A length of 0 is a dot, repeated here after a gap of 2.
    write("dots.pat", "*DOTS\r\n0, 0,0.5, 0,10, 0,-2\r\n");
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"dots"), Zcad::eOk);
    // The loop has stayed the same but the pattern is new, so the lines are made again before they
    // are read.
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    got = lines(hatch);
    ASSERT_EQ(got.size(), 3u);  // x = 0, 2 and 4
    for (const Segment& s : got) EXPECT_TRUE(s.a.isEqualTo(s.b));
}

TEST_F(HatchPatternTest, ABulgedLoopClipsAlongTheArc) {
    // Rows are 0.25 apart. Those at -1 and 1 merely touch the disc in a point, so seven remain
    // from -0.75 to 0.75.
    write("rows.pat", "*ROWS\r\n0,0,0,0,0.25\r\n");
    ZcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
    // A disc of radius 1 about (1, 0) as two half circles.
    hatch.appendLoop(ZcDbHatch::kPolyline, {ZcGePoint2d(0, 0), ZcGePoint2d(2, 0)}, {1.0, 1.0});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    const auto got = lines(hatch);
    ASSERT_EQ(got.size(), 7u);  // y = -0.75 .. 0.75
    for (const Segment& s : got)
        for (const ZcGePoint2d& p : {s.a, s.b}) {
            // Segment ends have to lie on the circle: at y = 0.75, for instance, at x = 1 - 0.661
            // and 1 + 0.661.
            const double r = p.distanceTo(ZcGePoint2d(1, 0));
            EXPECT_LE(r, 1.0 + 1e-9);
            EXPECT_GT(r, 0.99);  // on the sampled arc, not on a chord of the loop
        }
}

TEST_F(HatchPatternTest, AHoleIsLeftOutByTheEvenOddRule) {
    write("rows.pat", "*ROWS\r\n0,0,0,0,1\r\n");
    ZcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
    hatch.appendLoop(ZcDbHatch::kExternal, square(0, 0, 6), {});
    // The hole spans y from 1.5 to 3.5, so rows 2 and 3 cross it and none runs along its edge.
    hatch.appendLoop(ZcDbHatch::kDefault, square(2, 1.5, 2), {});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    double inHole = 0, total = 0;
    for (const Segment& s : lines(hatch)) {
        total += s.a.distanceTo(s.b);
        // Looks for a segment that crosses x = 3, the middle of the hole, at one of the hole's
        // heights. Rows 2 and 3 should instead be split into 0 to 2 and 4 to 6.
        if (s.a.y > 1.5 && s.a.y < 3.5 && std::min(s.a.x, s.b.x) < 3 && std::max(s.a.x, s.b.x) > 3)
            ++inHole;
    }
    EXPECT_EQ(inHole, 0);
    EXPECT_NEAR(total, 6 * 6 - 2 * 2, 1e-9);  // rows y = 0..5; y = 2, 3 lose 2 each
}

TEST_F(HatchPatternTest, UnknownOrBadPatternsAnswerAndKeepTheOldOne) {
    // This line has four numbers, but a definition needs at least five, so the file is found and
    // refused as invalid.
    write("four.pat", "*FOUR\r\n0,0,0,1\r\n");
    write("rows.pat", "*ROWS\r\n0,0,0,0,1 ; a comment\r\n");
    ZcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"missing"), Zcad::eKeyNotFound);
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"four"), Zcad::eInvalidInput);
    // Here the file exists but holds no entry of the requested name, which is answered like a
    // missing file.
    write("other.pat", "*SOMETHING\r\n0,0,0,0,1\r\n");
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, L"other"), Zcad::eKeyNotFound);
    // After three refusals the name, the type and the definitions are still those of the last
    // pattern that was accepted.
    EXPECT_STREQ(hatch.patternName(), L"rows");
    EXPECT_EQ(hatch.patternType(), ZcDbHatch::kCustomDefined);
    EXPECT_EQ(hatch.numPatternDefinitions(), 1);
}

TEST_F(HatchPatternTest, PredefinedPatternsComeFromTheSupportFileAndSolidIsAFill) {
    // Written in code page 1251: "ЛИНИИ" as its bytes.
    write("zwcadiso.pat", std::string("*SOLID, fill\r\n45,0,0,0,.125\r\n*") +
                              "\xcb\xc8\xcd\xc8\xc8" + ", lines\r\n0,0,0,0,1\r\n");
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {});
    // The file has the name in capitals, so it is matched without regard to case after decoding,
    // for Cyrillic letters as well.
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L"линии"), Zcad::eOk);
    EXPECT_EQ(hatch.numPatternDefinitions(), 1);
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    // Rows at y = 0 and y = 1. The top edge at y = 2 is not hatched.
    EXPECT_EQ(hatch.numHatchLines(), 2);
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&hatch);
    EXPECT_TRUE(draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPolygon).empty());

    // The file also defines SOLID as a family of lines, but the name selects the fill and the
    // definitions are dropped.
    ASSERT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L"Solid"), Zcad::eOk);
    EXPECT_EQ(hatch.numPatternDefinitions(), 0);
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    EXPECT_TRUE(hatch.isSolidFill());
    EXPECT_EQ(hatch.numHatchLines(), 0);
    // A fill has no lines, but its outline is still evaluated, as that is what gets drawn.
    EXPECT_EQ(hatch.evaluatedLoops().size(), 1u);
}

TEST_F(HatchPatternTest, ADrawingWithAPatternedHatchSavesLoadsAndSavesAlike) {
    // The line is turned by 30 degrees and repeats a dash of 2, a gap of 0.5 and a dot, so angle,
    // origin and dash list have values that could get lost in filing.
    write("rows.pat", "*ROWS\r\n30,0.5,0,0,1,2,-0.5,0\r\n");
    std::vector<std::uint8_t> first;
    {
        ZcDbDatabase db;
        auto* hatch = new ZcDbHatch();
        ASSERT_EQ(hatch->setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
        hatch->setPatternAngle(0.25);
        hatch->setPatternScale(1.5);
        hatch->appendLoop(ZcDbHatch::kPolyline, square(0, 0, 5), {0, 0.3, 0, 0});
        hatch->evaluateHatch();
        ZcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId id;
        ASSERT_EQ(ms->appendZcDbEntity(id, hatch), Zcad::eOk);
        // The drawing owns the hatch from here on, so it is closed and not deleted.
        hatch->close();
        ms->close();
        ASSERT_EQ(db.writeDrawing(first), Zcad::eOk);
    }
    // The pattern travels with the drawing, not with the file.
    std::filesystem::remove(folder / "rows.pat");
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    std::vector<std::uint8_t> second;
    ASSERT_EQ(loaded.writeDrawing(second), Zcad::eOk);
    // Saving what was loaded must give the same bytes, which shows that reading neither loses nor
    // changes anything that is written.
    EXPECT_EQ(first, second);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(loaded.modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(ms->entityIds().size(), 1u);
    // Evaluating writes to the hatch, so it is opened for write here.
    ZcDbObjectPointer<ZcDbHatch> back(ms->entityIds()[0], ZcDb::kForWrite);
    ASSERT_EQ(back.openStatus(), Zcad::eOk);
    EXPECT_EQ(back->numPatternDefinitions(), 1);
    EXPECT_DOUBLE_EQ(back->patternAngle(), 0.25);
    EXPECT_DOUBLE_EQ(back->patternScale(), 1.5);
    // With the pattern file gone, the lines can only come from the definitions stored in the
    // drawing.
    ASSERT_EQ(back->evaluateHatch(), Zcad::eOk);
    EXPECT_GT(back->numHatchLines(), 0);
}

// A hatch read from a drawing is not evaluated yet; opened for read, it draws
// the lines and fill its evaluation gives without writing to itself: no
// abort, not modified, and the drawing saves the same bytes again.
TEST_F(HatchPatternTest, AHatchJustReadDrawsOpenForReadWithoutWritingToItself) {
    write("rows.pat", "*ROWS\r\n30,0.5,0,0,1,2,-0.5,0\r\n");
    struct Drawn {
        std::size_t polylines = 0, polygons = 0;
        std::vector<ZcGePoint3d> points;
    };
    // Draws a hatch into a recorder and keeps the counts and the points of the primitives in
    // drawing order, so that two drawings of a hatch can be compared point by point.
    auto drawnOf = [](const ZcDbHatch& hatch) {
        tqheadless::RecordingWorldDraw draw;
        EXPECT_TRUE(draw.drawEntity(&hatch));
        Drawn d;
        d.polylines = draw.count(tqheadless::RecordedPrimitive::Kind::kPolyline);
        d.polygons = draw.count(tqheadless::RecordedPrimitive::Kind::kPolygon);
        for (const tqheadless::RecordedPrimitive& p : draw.primitives())
            d.points.insert(d.points.end(), p.points.begin(), p.points.end());
        return d;
    };
    std::vector<std::uint8_t> first;
    std::vector<Drawn> expected;
    {
        ZcDbDatabase db;
        ZcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        // One hatch of lines and one of fill, so that both ways of drawing are covered.
        for (const wchar_t* pattern : {L"rows", L"SOLID"}) {
            auto* hatch = new ZcDbHatch();
            // Comparing with a std::wstring compares the text and not the two pointers.
            ASSERT_EQ(hatch->setPattern(pattern == std::wstring(L"rows") ? ZcDbHatch::kCustomDefined
                                                                         : ZcDbHatch::kPreDefined,
                                        pattern),
                      Zcad::eOk);
            hatch->appendLoop(ZcDbHatch::kPolyline, square(0, 0, 5), {0, 0.3, 0, 0});
            ASSERT_EQ(hatch->evaluateHatch(), Zcad::eOk);
            // Recorded while the hatch is evaluated and still in hand, as the model for the
            // drawing after loading.
            expected.push_back(drawnOf(*hatch));
            ZcDbObjectId id;
            ASSERT_EQ(ms->appendZcDbEntity(id, hatch), Zcad::eOk);
            hatch->close();
        }
        ms->close();
        ASSERT_EQ(db.writeDrawing(first), Zcad::eOk);
    }
    // Makes sure that there is something to compare: two empty drawings would also be equal.
    ASSERT_GT(expected[0].polylines, 0u);
    ASSERT_EQ(expected[1].polygons, 1u);

    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    // Cleared after loading, so that an entry found at the end stems from opening or drawing the
    // hatches.
    zrx::clearAbortLog();
    std::vector<ZcDbObjectId> ids;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(loaded.modelSpaceId(), ZcDb::kForRead);
        // The ids are copied, so the block record can be closed before the hatches are opened.
        ids = ms->entityIds();
    }
    ASSERT_EQ(ids.size(), expected.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        ZcDbObjectPointer<ZcDbHatch> hatch(ids[i], ZcDb::kForRead);
        ASSERT_EQ(hatch.openStatus(), Zcad::eOk);
        const Drawn drawn = drawnOf(*hatch);
        EXPECT_EQ(drawn.polylines, expected[i].polylines);
        EXPECT_EQ(drawn.polygons, expected[i].polygons);
        ASSERT_EQ(drawn.points.size(), expected[i].points.size());
        for (std::size_t k = 0; k < drawn.points.size(); ++k)
            EXPECT_TRUE(drawn.points[k].isEqualTo(expected[i].points[k])) << k;
        EXPECT_FALSE(hatch->isModified());
    }
    // The message is only built when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(zrx::abortLog().empty()) << wc::toUtf8(zrx::abortLog().front());
    std::vector<std::uint8_t> second;
    ASSERT_EQ(loaded.writeDrawing(second), Zcad::eOk);
    EXPECT_EQ(first, second);
}

// Far from the origin a line's number plus one, or a position plus a dash, is
// the same double again: the evaluation still ends, with a line per row of
// the loop and dashes only where the pattern can still step.
TEST_F(HatchPatternTest, ALoopFarFromTheOriginIsHatchedInBoundedTime) {
    write("rows.pat", "*ROWS\r\n0,0,0,0,1\r\n");
    write("dash.pat", "*DASH\r\n0,0,0,0,1,1,-1\r\n");
    struct Case {
        const wchar_t* pattern;
        double at, size;
    };
    // Around 7e307 neighbouring doubles are about 1e292 apart, so the first square is roughly one
    // such step wide. At 1e20 they are 16384 apart, so adding the size 5 gives the same number and
    // the square shrinks to a point.
    const Case cases[] = {{L"rows", 7e307, 1e292}, {L"dash", 1e20, 5}, {L"dash", -3e300, 1e290}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ZcDbHatch hatch;
        ASSERT_EQ(hatch.setPattern(ZcDbHatch::kCustomDefined, c.pattern), Zcad::eOk);
        hatch.appendLoop(ZcDbHatch::kPolyline, square(c.at, c.at, c.size), {});
        Zcad::ErrorStatus es = Zcad::eOk;
        // The lambda runs under a limit of 20 seconds and hands its status out through es, which
        // is captured by reference.
        tqtest::endsWithin(std::chrono::seconds(20), "hatching a loop far out",
                           [&] { es = hatch.evaluateHatch(); });
        // A refusal is accepted as well. If the evaluation succeeds, the number of lines has to
        // stay within two million.
        if (es == Zcad::eOk) EXPECT_LE(hatch.numHatchLines(), 2000000);
    }
}

}  // namespace
