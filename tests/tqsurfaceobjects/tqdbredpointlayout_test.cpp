// The design point's layout, drawing and the setters' offset rules.
#include <cmath>
#include <vector>

#include "sftesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "zrx/db/zdbpoint.h"

namespace {

using Layout = tqsftest::LoadedSurface;
using V3 = ZcGeVector3d;
using P3 = ZcGePoint3d;
using Kind = tqheadless::RecordedPrimitive::Kind;

// The marker gap and the line gap at the default text height of 2.6; the first test below pins
// them to 2.0 and 1.2, and later tests use either form.
constexpr double kMark = 2.6 * 0.7692307692307692;
constexpr double kLine = 2.6 * 0.4615384615384615;

// A point at the origin with its board at `board`, every item shown.
void setUpPoint(TqDbRedPoint& point, const P3& board) {
    // Only the plane place is set, so the z of `board` is ignored and the height stays that of the
    // marker. The mask is set by the setter that does not reset the offsets.
    point.setTextPosition(ZcGePoint2d(board.x, board.y));
    point.setVisibilityMask(0x1F);
}

tagDataForDraw drawingLayout(const TqDbRedPoint& point) {
    tagDataForDraw d;
    point.calcData(d, TqDbRedPoint::kDrawingLayout);
    return d;
}

TEST_F(Layout, TheGapsAreFixedPartsOfTheTextHeight) {
    EXPECT_NEAR(kMark, 2.0, 1e-12);
    EXPECT_NEAR(kLine, 1.2, 1e-12);
    TqDbRedPoint point;
    const tagDataForDraw d = drawingLayout(point);
    EXPECT_DOUBLE_EQ(d.markGap, kMark);
    EXPECT_DOUBLE_EQ(d.lineGap, kLine);
    // Nothing shown: no board width.
    EXPECT_EQ(d.boardWidth, 0.0);
}

TEST_F(Layout, AllVisibleAtLocationZeroTheTextsSurroundTheBoardPoint) {
    TqDbRedPoint point;
    const P3 tp(10, 5, 0);
    setUpPoint(point, tp);
    const tagDataForDraw d = drawingLayout(point);
    EXPECT_EQ(d.flipped, 0);
    // With the board at (10, 5) the red text starts at (12, 6.2) and the black one at (12, 1.2), a
    // text height and a gap below the board.
    EXPECT_NEAR(d.redTextPoint.x, tp.x + 2.0, 1e-9);
    EXPECT_NEAR(d.redTextPoint.y, tp.y + 1.2, 1e-9);
    EXPECT_NEAR(d.blackTextPoint.x, tp.x + 2.0, 1e-9);
    EXPECT_NEAR(d.blackTextPoint.y, tp.y - 3.8, 1e-9);
    // Work and description end where the marker gap begins.
    EXPECT_NEAR(d.workTextPoint.x + d.workTextExtents.x, tp.x - 2.0, 1e-9);
    EXPECT_NEAR(d.workTextPoint.y, d.redTextPoint.y, 1e-9);
    EXPECT_NEAR(d.descriptionTextPoint.x + d.descriptionTextExtents.x, tp.x - 2.0, 1e-9);
    EXPECT_NEAR(d.descriptionTextPoint.y, d.blackTextPoint.y, 1e-9);
    // Only the red and black texts lie on the board's side; the work and description texts on the
    // other side must not widen it.
    EXPECT_DOUBLE_EQ(d.boardWidth, std::max(d.redTextExtents.x, d.blackTextExtents.x));
    EXPECT_EQ(d.textDirection, V3::kXAxis);
    EXPECT_EQ(d.boardDirection, V3::kXAxis);
}

TEST_F(Layout, ABackwardLeaderMirrorsTheTextsOnlyWithTextTurn) {
    TqDbRedPoint point;
    const P3 tp(-10, 5, 0);
    setUpPoint(point, tp);
    // A plain offset of (3, 4), so that the mirrored and the unmirrored place can be worked out by
    // hand.
    point.setRedPosition(tp + V3(3, 4, 0));
    tagDataForDraw d = drawingLayout(point);
    EXPECT_EQ(d.flipped, 1);
    // Mirrored, the text ends 3 to the left of the board point, at x = -13, and starts its own
    // width before that. Only x is mirrored, and the letters still read from left to right.
    EXPECT_NEAR(d.redTextPoint.x, tp.x - 3 - d.redTextExtents.x, 1e-9);
    EXPECT_NEAR(d.redTextPoint.y, tp.y + 4, 1e-9);
    EXPECT_EQ(d.boardDirection, -V3::kXAxis);
    // Without text turn the same backward leader leaves the texts alone, and the red one starts at
    // -10 + 3 = -7.
    point.setTextTurn(false);
    d = drawingLayout(point);
    EXPECT_EQ(d.flipped, 0);
    EXPECT_NEAR(d.redTextPoint.x, tp.x + 3, 1e-9);
}

TEST_F(Layout, TheColumnLayoutStacksTheTextsAndIgnoresTheOffsets) {
    TqDbRedPoint point;
    const P3 tp(10, 0, 0);
    setUpPoint(point, tp);
    // Far from any column place, so that the checks below would fail if the column layout used the
    // stored offset.
    point.setRedPosition(tp + V3(30, 30, 0));
    point.setColumnIndicator(true);
    point.setVerticalLine(true);
    EXPECT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardBelowTexts), Zcad::eOk);
    tagDataForDraw d = drawingLayout(point);
    // One row takes a text height and a line gap, 3.8. Below the board the rows count down from
    // the red one at -3.8 to the description at -15.2.
    const double step = 2.6 + kLine;
    EXPECT_NEAR(d.redTextPoint.y, -step, 1e-9);
    EXPECT_NEAR(d.descriptionTextPoint.y, -4 * step, 1e-9);
    EXPECT_NEAR(d.redTextPoint.x, tp.x + kMark, 1e-9);
    EXPECT_EQ(point.setBoardLocation(TqDbRedPoint::kBoardAboveTexts), Zcad::eOk);
    d = drawingLayout(point);
    EXPECT_NEAR(d.blackTextPoint.y, kLine, 1e-9);
    // Above the board the lowest row is the black text, one gap up at 1.2, and the description is
    // three rows higher: 3 * 3.8 + 1.2 = 12.6.
    EXPECT_NEAR(d.descriptionTextPoint.y, 3 * step + kLine, 1e-9);
    // No vertical line with the column layout: only the leader's polyline.
    point.setVisibilityMask(TqDbRedPoint::kShowLeader);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(point.worldDraw(&wd));
    EXPECT_EQ(wd.count(Kind::kPolyline), 2u);  // the marker dot and the leader
}

TEST_F(Layout, TheLeaderRunsAlongTheBoardWhenAnElevationShows) {
    TqDbRedPoint point;
    const P3 tp(10, 5, 0);
    point.setTextPosition(ZcGePoint2d(tp.x, tp.y));
    // Type 0 draws no marker, so each polyline recorded below is the leader's.
    point.setType(0);
    // The work and description texts are shown on purpose: they do not lengthen the leader, which
    // ends at the board point with two vertices.
    point.setVisibilityMask(TqDbRedPoint::kShowLeader | TqDbRedPoint::kShowWork |
                            TqDbRedPoint::kShowDescription);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(point.worldDraw(&wd));
    auto leaders = wd.ofKind(Kind::kPolyline);
    ASSERT_EQ(leaders.size(), 1u);
    ASSERT_EQ(leaders[0].points.size(), 2u);
    EXPECT_EQ(leaders[0].points[0], P3(0, 0, 0));
    EXPECT_EQ(leaders[0].points[1], tp);
    EXPECT_EQ(drawingLayout(point).boardWidth, 0.0);

    point.setVisibilityMask(point.visibilityMask() | TqDbRedPoint::kShowRed);
    // The recorder keeps adding primitives, so without this the first drawing's leader would be
    // counted again.
    wd.clear();
    ASSERT_TRUE(point.worldDraw(&wd));
    leaders = wd.ofKind(Kind::kPolyline);
    ASSERT_EQ(leaders.size(), 1u);
    ASSERT_EQ(leaders[0].points.size(), 3u);
    const tagDataForDraw d = drawingLayout(point);
    // Once an elevation on the board's side shows, a third vertex carries the leader to the end of
    // the red text: the marker gap plus the text's width beyond the board point.
    EXPECT_NEAR(leaders[0].points[2].x, tp.x + kMark + d.redTextExtents.x, 1e-9);
    EXPECT_EQ(wd.texts().size(), 3u);
}

TEST_F(Layout, TheWorkTextIsSignedAndAnEmptyDescriptionIsADot) {
    // The expected strings have two decimals, so the precision is set here and not left to
    // whatever the drawing has.
    tqobSetPrecision(2, db());
    TqDbRedPoint point;
    point.setVisibilityMask(0x1E);
    point.setRedElevation(100.5);
    point.setBlackElevation(100.0);
    tagDataForDraw d = drawingLayout(point);
    // The sign is written for positive values too: 100.5 - 100.0 gives "+0.50", while the red and
    // black texts carry none.
    EXPECT_EQ(d.workText, CString(L"+0.50"));
    EXPECT_EQ(d.redText, CString(L"100.50"));
    EXPECT_EQ(d.blackText, CString(L"100.00"));
    EXPECT_EQ(d.descriptionText, CString(L"."));
    point.setRedElevation(98.8);
    d = drawingLayout(point);
    EXPECT_EQ(d.workText, CString(L"-1.20"));
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(point.worldDraw(&wd));
    const std::vector<std::wstring> texts = wd.texts();
    // Compared as a whole list, so the order of drawing is checked too: red, black, work,
    // description.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"98.80", L"100.00", L"-1.20", L"."}));
    // The description is measured as drawn.
    EXPECT_GT(d.descriptionTextExtents.x, 0.0);
}

// One row of the marker table: a marker type and how many primitives its shape takes, so that a
// new type needs only a new row.
struct MarkerCase {
    unsigned char type;
    std::size_t primitives;  // besides the leader
};

TEST_F(Layout, EachMarkerTypeDrawsItsShapeAndZeroOrSixDrawNone) {
    const MarkerCase cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 0}};
    for (const MarkerCase& c : cases) {
        TqDbRedPoint point;
        point.setPosition(P3(3, 4, 0));
        point.setTextPosition(ZcGePoint2d(10, 10));
        point.setType(c.type);
        point.setVisibilityMask(TqDbRedPoint::kShowLeader);
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(point.worldDraw(&wd));
        // The one added is the leader, the only other item that the mask shows.
        EXPECT_EQ(wd.primitives().size(), c.primitives + 1) << int(c.type);
    }
    // The cross's bars are centred on the position.
    TqDbRedPoint cross;
    cross.setPosition(P3(3, 4, 0));
    // The mask is left at 0 here: the marker does not depend on it and is drawn all the same.
    cross.setType(2);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(cross.worldDraw(&wd));
    const auto bars = wd.ofKind(Kind::kPline);
    ASSERT_EQ(bars.size(), 2u);
    // Half the length of a bar, 0.5 * 1.5 = 0.75, so around (3, 4) the bars start at (2.25, 4) and
    // (3, 3.25).
    const double s = 0.5 * 0.5769230769230769 * 2.6;
    EXPECT_NEAR(bars[0].points[0].distanceTo(P3(3 - s, 4, 0)), 0.0, 1e-9);
    EXPECT_NEAR(bars[1].points[0].distanceTo(P3(3, 4 - s, 0)), 0.0, 1e-9);
}

TEST_F(Layout, TheVerticalLineCrossesTheBoardPointAcrossTheBoard) {
    TqDbRedPoint point;
    point.setTextPosition(ZcGePoint2d(10, 5));
    point.setType(0);
    point.setVerticalLine(true);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(point.worldDraw(&wd));
    const auto lines = wd.ofKind(Kind::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    // The line reaches a text height and a gap to either side of the board point, here from y =
    // 8.8 down to 1.2. It shows although the mask is 0.
    const double half = 2.6 + kLine;
    EXPECT_NEAR(lines[0].points[0].distanceTo(P3(10, 5 + half, 0)), 0.0, 1e-9);
    EXPECT_NEAR(lines[0].points[1].distanceTo(P3(10, 5 - half, 0)), 0.0, 1e-9);
}

TEST_F(Layout, TheMarkerTurnsWithTheTextsOrByItsOwnAngle) {
    // The triangle's side: 2.0 at the default text height, doubled to 4.0 by the marker factor of
    // 2.
    const double w = 0.7692307692307692 * 2.6 * 2.0;
    // Each pass gives the quarter turn to one angle and 0 to the other, so the same picture shows
    // that the marker follows the right angle.
    for (const bool withTexts : {true, false}) {
        TqDbRedPoint point;
        point.setPosition(P3(5, 5, 0));
        point.setType(4);
        point.setKoefMarkerText(2.0);
        point.setTextDirAngle(withTexts ? M_PI / 2 : 0.0);
        point.setMarkerTurn(withTexts);
        point.setMarkerDirAngle(withTexts ? 0.0 : M_PI / 2);
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(point.worldDraw(&wd));
        const auto triangles = wd.ofKind(Kind::kPline);
        ASSERT_EQ(triangles.size(), 1u);
        ASSERT_EQ(triangles[0].points.size(), 2u);
        // The triangle's axis turned a quarter: from the position towards -X.
        EXPECT_NEAR(triangles[0].points[0].distanceTo(P3(5, 5, 0)), 0.0, 1e-9);
        // The far end of the axis lies at the height of an equilateral triangle, 4.0 * sin 60° =
        // 3.464, so at x = 1.536.
        EXPECT_NEAR(triangles[0].points[1].distanceTo(P3(5 - w * std::sin(M_PI / 3), 5, 0)), 0.0,
                    1e-9)
            << withTexts;
    }
    // The disc is a closed pair of half circles, not turned.
    TqDbRedPoint disc;
    disc.setType(3);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(disc.worldDraw(&wd));
    const auto discs = wd.ofKind(Kind::kPline);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_TRUE(discs[0].closed);
    ASSERT_EQ(discs[0].bulges.size(), 2u);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 stands for a half circle. Two
    // of them between the points at +0.125 and -0.125 close the disc.
    EXPECT_EQ(discs[0].bulges[0], 1.0);
    const double d = 0.09615384615384615 * 2.6;
    EXPECT_NEAR(discs[0].points[0].x, d / 2, 1e-12);
    EXPECT_NEAR(discs[0].points[1].x, -d / 2, 1e-12);
}

TEST_F(Layout, OutsideTheDrawingRegenerationsNothingIsDrawn) {
    TqDbRedPoint point;
    point.setVisibilityMask(0x1F);
    tqheadless::RecordingWorldDraw wd;
    wd.setRegenType(static_cast<ZcGiRegenType>(1));
    // Returns true although nothing is drawn: an unsuitable regeneration type is not a failure.
    EXPECT_TRUE(point.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(Layout, AChangedElevationKeepsTheWorkTextEndingAtTheGap) {
    tqobSetPrecision(2, db());
    TqDbRedPoint point;
    setUpPoint(point, P3(10, 5, 0));
    point.setRedElevation(5.0);
    // Raising the red elevation by 1000 lengthens the work text, so its offset must be worked out
    // again from the new width. The text then still ends at 10 - 2.0 = 8.0 and does not run into
    // the gap.
    point.setRedElevation(1005.0);
    tagDataForDraw d = drawingLayout(point);
    EXPECT_NEAR(d.workTextPoint.x + d.workTextExtents.x, 10 - kMark, 1e-9);
    point.setDescription(L"длинное описание");
    d = drawingLayout(point);
    EXPECT_NEAR(d.descriptionTextPoint.x + d.descriptionTextExtents.x, 10 - kMark, 1e-9);
}

TEST_F(Layout, InAFlippedLayoutAMovedTextKeepsItsStart) {
    tqobSetPrecision(2, db());
    TqDbRedPoint point;
    const P3 tp(-10, 5, 0);
    setUpPoint(point, tp);
    point.setRedPosition(tp + V3(4, 3, 0));
    const P3 before = drawingLayout(point).redTextPoint;
    // In the mirrored layout the start is the board's x less the offset and the width. When the
    // red text grows by some width, the setter has to take as much off the stored x offset, or the
    // start would slide to the left.
    point.setRedElevation(123456.5);
    const P3 after = drawingLayout(point).redTextPoint;
    EXPECT_NEAR(after.distanceTo(before), 0.0, 1e-9);
}

TEST_F(Layout, ExplodingGivesTheDrawnEntitiesAndModelsArePoints) {
    TqDbRedPoint point;
    point.setPosition(P3(2, 3, 4));
    setUpPoint(point, P3(12, 3, 4));
    point.setPosition(P3(2, 3, 4));
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(point.explode(parts), Zcad::eOk);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(point.worldDraw(&wd));
    // Exploding gives one entity for each primitive drawn, which the caller then owns and deletes.
    EXPECT_EQ(parts.length(), static_cast<int>(wd.primitives().size()));
    for (int i = 0; i < parts.length(); ++i) delete static_cast<ZcDbEntity*>(parts[i]);

    ZcDbVoidPtrArray models;
    ASSERT_TRUE(point.model2d(models));
    ASSERT_TRUE(point.model3d(models));
    ASSERT_EQ(models.length(), 2);
    // Both calls append to the same array. The plane model puts the marker at height 0, the
    // spatial one keeps its z of 4.
    EXPECT_EQ(static_cast<ZcDbPoint*>(models[0])->position(), P3(2, 3, 0));
    EXPECT_EQ(static_cast<ZcDbPoint*>(models[1])->position(), P3(2, 3, 4));
    for (int i = 0; i < models.length(); ++i) delete static_cast<ZcDbEntity*>(models[i]);
}

TEST_F(Layout, ATransformMovesBothPointsButNotTheAngles) {
    TqDbRedPoint point;
    setUpPoint(point, P3(10, 0, 0));
    point.setTextDirAngle(0.2);
    ZcGeMatrix3d turn;
    turn.setToRotation(M_PI / 2, V3::kZAxis);
    ASSERT_EQ(point.transformBy(turn), Zcad::eOk);
    EXPECT_NEAR(point.textPosition().distanceTo(P3(0, 10, 0)), 0.0, 1e-9);
    // The board goes from (10, 0) to (0, 10), but the text angle stays at 0.2: a rotation moves
    // the two points and does not turn the texts.
    EXPECT_EQ(point.textDirAngle(), 0.2);
    EXPECT_EQ(point.position(), P3(0, 0, 0));
}

}  // namespace
