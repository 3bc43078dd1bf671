// The extension line: its shelf and texts as drawn, the diameter and degree
// marks, its accessors, grips, snap and transform, and its DWG and DXF
// records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbextensionline.h"
#include "tqnttesting.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbtext.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

using ExtensionLineTest = nttest::NetworkDrawing;
using Prim = tqheadless::RecordedPrimitive;

// The drawing's "Standard" style at a height (its own size for 0).
ZcGiTextStyle standardStyle(double height) {
    ZcGiTextStyle style;
    ZcDbObjectId id;
    // The style is loaded only when the lookup succeeds; otherwise it stays as constructed.
    if (tqdbGetTextStyleIdFromString(L"Standard", id) == Zcad::eOk) fromZcDbTextStyle(style, id);
    if (height != 0) style.setTextSize(height);
    return style;
}

double extent(const ZcGiTextStyle& style, const wchar_t* text) {
    return style.extents(text, false, -1, false).x;
}

// The space the style leaves between two neighbouring letters: the width of a pair less two single
// widths. If "a" were 1.5 wide and "aa" 3.4, the gap would be 0.4. The expected shelf lengths
// below are built from this value.
double gapOf(const ZcGiTextStyle& style) {
    return extent(style, L"aa") - 2 * extent(style, L"a");
}

// The default height matches standardStyle(2.0), with which most widths below are measured; a test
// that passes another height has to measure at that height too. The closing 1.0 is the space
// between shelf and text that the position checks count on.
TqDbExtensionLine makeLine(const ZcGePoint3d& base, const ZcGePoint3d& cross, const wchar_t* first,
                           const wchar_t* second, bool autoInclination = true,
                           double height = 2.0) {
    return TqDbExtensionLine(base, cross, first, second, false, L"Standard", autoInclination,
                             height, 1.0);
}

// Each call draws into a recorder of its own, so results do not pile up between calls. The line is
// not const because drawing may change it: the first drawing fixes the shelf direction.
std::vector<Prim> drawn(TqDbExtensionLine& line, Prim::Kind kind) {
    tqheadless::RecordingWorldDraw draw;
    line.worldDraw(&draw);
    return draw.ofKind(kind);
}

// The leader and shelf: the polyline of three vertices.
std::vector<ZcGePoint3d> shelfOf(TqDbExtensionLine& line) {
    // The number of vertices tells the leader from the stroke of a diameter mark, which is a
    // polyline of two vertices. The order returned is base point, cross point, shelf end.
    for (const Prim& p : drawn(line, Prim::Kind::kPolyline))
        if (p.points.size() == 3) return p.points;
    return {};
}

TEST_F(ExtensionLineTest, EmptyTextsDrawTheLeaderAndAShelfOfTwoGaps) {
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L"", L"");
    const double c = gapOf(standardStyle(2.0));
    const std::vector<ZcGePoint3d> shelf = shelfOf(line);
    ASSERT_EQ(shelf.size(), 3u);
    EXPECT_TRUE(shelf[0].isEqualTo({0, 0, 0}));
    EXPECT_TRUE(shelf[1].isEqualTo({10, 5, 0}));
    EXPECT_TRUE(shelf[2].isEqualTo({10 + 2 * c, 5, 0}));
    EXPECT_TRUE(drawn(line, Prim::Kind::kText).empty());
}

// The base point is put first to the left and then to the right of the cross point at x = 10. The
// shelf has to run away from it each time, while the texts keep reading from left to right.
TEST_F(ExtensionLineTest, TheShelfLeavesTheBasePointAndTheTextsStartAGapInFromTheLeft) {
    const ZcGiTextStyle style = standardStyle(2.0);
    const double c = gapOf(style);
    const double f = extent(style, L"ПК1+20"), g = extent(style, L"К1");
    for (bool fromLeft : {true, false}) {
        TqDbExtensionLine line =
            makeLine({fromLeft ? 0.0 : 20.0, 0, 0}, {10, 5, 0}, L"ПК1+20", L"К1");
        const std::vector<ZcGePoint3d> shelf = shelfOf(line);
        ASSERT_EQ(shelf.size(), 3u);
        // The wider of the two texts decides the length, with one gap at each end.
        const double length = 2 * c + std::max(f, g);
        EXPECT_NEAR(shelf[2].x, fromLeft ? 10 + length : 10 - length, 1e-9) << fromLeft;
        // The left end is the cross point when the shelf runs right and the shelf end when it runs
        // left. With a length of 8 the second case spans 2 to 10, and the texts start at 2 + c.
        const double left = std::min(shelf[1].x, shelf[2].x);
        const std::vector<Prim> texts = drawn(line, Prim::Kind::kText);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, L"ПК1+20");
        EXPECT_NEAR(texts[0].center.x, left + c, 1e-9) << fromLeft;
        EXPECT_NEAR(texts[0].center.y, 5 + 1.0, 1e-9) << "the space above the shelf";
        EXPECT_NEAR(texts[1].center.x, left + c, 1e-9);
        // The recorded point is the foot of the text: 5 - 2 - 1 = 2, so a text 2 high ends at 4,
        // one unit under the shelf.
        EXPECT_NEAR(texts[1].center.y, 5 - 2.0 - 1.0, 1e-9) << "a height and the space below";
        EXPECT_NEAR(texts[0].direction.x, 1, 1e-12);
    }
}

TEST_F(ExtensionLineTest, AZeroHeightTakesTheTextStylesSize) {
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L"A", L"", true, 0.0);
    const double size = standardStyle(0).textSize();
    EXPECT_DOUBLE_EQ(line.GetTextHeight(), size);
    const std::vector<Prim> texts = drawn(line, Prim::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].height, size, 1e-12);
}

// A '$' becomes a circle with a stroke and an '@' a small circle. Both take the same width, a
// height plus a gap, when the shelf is measured, although the small circle fills far less of it.
TEST_F(ExtensionLineTest, TheDiameterAndDegreeMarksAreDrawnAndMeasured) {
    const double h = 2.0;
    const ZcGiTextStyle style = standardStyle(h);
    const double c = gapOf(style);
    TqDbExtensionLine diameter = makeLine({0, 0, 0}, {10, 5, 0}, L"$", L"");
    std::vector<ZcGePoint3d> shelf = shelfOf(diameter);
    ASSERT_EQ(shelf.size(), 3u);
    // For h = 2 the shelf is 2 + 3c long: two end gaps, the mark's height and the gap after it.
    EXPECT_NEAR(shelf[2].x - 10, 2 * c + h + c, 1e-9) << "the mark is a height and a gap wide";
    const std::vector<Prim> circles = drawn(diameter, Prim::Kind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].radius, h / 2, 1e-12);
    std::vector<Prim> strokes;
    for (const Prim& p : drawn(diameter, Prim::Kind::kPolyline))
        if (p.points.size() == 2) strokes.push_back(p);
    ASSERT_EQ(strokes.size(), 1u);
    const ZcGePoint3d middle =
        strokes[0].points[0] + (strokes[0].points[1] - strokes[0].points[0]) / 2;
    EXPECT_TRUE(middle.isEqualTo(circles[0].center)) << "the stroke runs through the centre";

    TqDbExtensionLine degree = makeLine({0, 0, 0}, {10, 5, 0}, L"@x", L"");
    shelf = shelfOf(degree);
    ASSERT_EQ(shelf.size(), 3u);
    EXPECT_NEAR(shelf[2].x - 10, 2 * c + h + c + extent(style, L"x"), 1e-9);
    const std::vector<Prim> texts = drawn(degree, Prim::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    // The drawn text follows after half the mark's measured width, so it begins at 10 + c + 1 + c
    // / 2 for h = 2.
    EXPECT_NEAR(texts[0].center.x, 10 + c + (h + c) / 2, 1e-9) << "the mark advances half";
    ASSERT_EQ(drawn(degree, Prim::Kind::kCircle).size(), 1u);
    EXPECT_NEAR(drawn(degree, Prim::Kind::kCircle)[0].radius, h / 5, 1e-12);
}

// A blank at either end counts as wide as "x", while the one inside stays a blank. So " a b " has
// the width of "xa bx".
TEST_F(ExtensionLineTest, EndBlanksAreMeasuredAsTheLetterX) {
    const ZcGiTextStyle style = standardStyle(2.0);
    const double c = gapOf(style);
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L" a b ", L"");
    const std::vector<ZcGePoint3d> shelf = shelfOf(line);
    ASSERT_EQ(shelf.size(), 3u);
    EXPECT_NEAR(shelf[2].x - 10, 2 * c + extent(style, L"xa bx"), 1e-9);
}

TEST_F(ExtensionLineTest, AccessorsKeepTheShapeAndTheAutoInclinationRule) {
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L"", L"", false);
    // Moving the base point carries the cross point along: going from (0, 0) to (1, 1) shifts (10,
    // 5) to (11, 6).
    line.SetBasePoint({1, 1, 0});
    EXPECT_TRUE(line.GetCrossPoint().isEqualTo({11, 6, 0}));
    line.SetTextStyle(L"");
    EXPECT_EQ(line.GetTextStyle(), CString(L"Standard"));
    shelfOf(line);
    EXPECT_TRUE(line.directionsValid()) << "the first drawing fixes the shelf direction";
    // The rule was already off, yet setting it drops the stored directions, so a later drawing has
    // to fix them anew.
    line.SetAutoInclination(false);
    EXPECT_FALSE(line.directionsValid());
    line.SetAutoInclination(true);
    EXPECT_TRUE(line.GetAutoInclination());
    line.SetAutoInclination(true);
    EXPECT_TRUE(line.GetAutoInclination());
    line.dragStatus(ZcDb::kDragStart);
    EXPECT_TRUE(line.isDragging());
    line.dragStatus(ZcDb::kDragEnd);
    EXPECT_FALSE(line.isDragging());
}

TEST_F(ExtensionLineTest, GripsSnapsAndTransformsFollowTheShelfRules) {
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L"A", L"", false);
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(line.getGripPoints(grips, modes, ids), Zcad::eOk);
    ASSERT_EQ(grips.length(), 3) << "the shelf end without auto inclination";
    ZcGePoint3d end;
    ASSERT_EQ(line.getSecondPoint(end), 1);
    EXPECT_TRUE(grips[2].isEqualTo(end));
    // Dragging the shelf end up turns the shelf.
    ZcDbIntArray moved;
    moved.append(2);
    // The end is lifted by the shelf's own length L, from (10 + L, 5) to (10 + L, 5 + L). Seen
    // from the cross point that is (L, L), a turn of 45 degrees.
    ASSERT_EQ(line.moveGripPointsAt(moved, ZcGeVector3d(0, end.x - 10, 0)), Zcad::eOk);
    EXPECT_TRUE(line.xDirection().isEqualTo(ZcGeVector3d(1, 1, 0).normal()));
    // The y direction is the x direction turned a quarter counter-clockwise.
    EXPECT_TRUE(line.yDirection().isEqualTo(ZcGeVector3d(-1, 1, 0).normal()));
    // A rotation moves the points and keeps the direction.
    ASSERT_EQ(line.transformBy(ZcGeMatrix3d::rotation(std::numbers::pi / 2, ZcGeVector3d::kZAxis,
                                                      ZcGePoint3d::kOrigin)),
              Zcad::eOk);
    // A quarter turn about the origin takes (10, 5) to (-5, 10).
    EXPECT_TRUE(line.GetCrossPoint().isEqualTo({-5, 10, 0}));
    EXPECT_TRUE(line.xDirection().isEqualTo(ZcGeVector3d(1, 1, 0).normal()));

    TqDbExtensionLine automatic = makeLine({0, 0, 0}, {10, 5, 0}, L"A", L"");
    grips.removeAll();
    automatic.getGripPoints(grips, modes, ids);
    EXPECT_EQ(grips.length(), 2);
    ZcGePoint3dArray snaps;
    ASSERT_EQ(
        automatic.getOsnapPoints(ZcDb::kOsModeEnd, 0, {10, 5, 0}, {}, ZcGeMatrix3d(), snaps, ids),
        Zcad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    // The end snap answers the base point even though the pick lies on the cross point.
    EXPECT_TRUE(snaps[0].isEqualTo({0, 0, 0}));
    snaps.removeAll();
    automatic.getOsnapPoints(ZcDb::kOsModeCen, 0, {10, 5, 0}, {}, ZcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 0);
}

// Guards the order of turning first and drawing second: the first drawing may fix a direction only
// where none has been set.
TEST_F(ExtensionLineTest, AShelfTurnedBeforeTheFirstDrawingStaysTurned) {
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L"A", L"", false);
    ZcGePoint3d end;
    ASSERT_EQ(line.getSecondPoint(end), 1);
    EXPECT_FALSE(line.directionsValid()) << "the shelf end comes from a copy's drawing";
    ZcDbIntArray moved;
    moved.append(2);
    ASSERT_EQ(line.moveGripPointsAt(moved, ZcGeVector3d(0, end.x - 10, 0)), Zcad::eOk);
    const std::vector<ZcGePoint3d> shelf = shelfOf(line);
    ASSERT_EQ(shelf.size(), 3u);
    const ZcGeVector3d along = shelf[2] - shelf[1];
    EXPECT_NEAR(along.x, along.y, 1e-9) << "turned by 45 degrees";
}

TEST_F(ExtensionLineTest, ExplodingGivesTheLineAndTextsInTheStyle) {
    TqDbExtensionLine line = makeLine({0, 0, 0}, {10, 5, 0}, L"ПК0+50", L"К1");
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(line.explode(pieces), Zcad::eOk);
    ZcDbObjectId standard;
    tqdbGetTextStyleIdFromString(L"Standard", standard);
    int texts = 0, polylines = 0;
    for (int i = 0; i < pieces.length(); ++i) {
        // The exploded pieces arrive as raw pointers owned by the caller; the unique_ptr frees
        // each at the end of its pass, also when a check fails.
        std::unique_ptr<ZcDbEntity> piece(static_cast<ZcDbEntity*>(pieces[i]));
        if (auto* text = ZcDbText::cast(piece.get())) {
            ++texts;
            EXPECT_EQ(text->textStyle(), standard);
        } else if (ZcDbPolyline::cast(piece.get())) {
            ++polylines;
        }
    }
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(polylines, 1);
}

TEST_F(ExtensionLineTest, TheDwgRecordHoldsItsFifteenItemsAndReadsBack) {
    TqDbExtensionLine line = makeLine({1, 2, 3}, {10, 5, 0}, L"$100", L"@", false, 2.5);
    line.setTemplate(L"<[Пикет]>");
    line.SetVertical(true);
    ZcDbRecordingFiler base, filer;
    // The fields of the base entity are written alone to learn how many items stand ahead of the
    // line's own.
    line.ZcDbEntity::dwgOutFields(&base);
    ASSERT_EQ(line.dwgOutFields(&filer), Zcad::eOk);
    using Tag = ZcDbDwgFiler::Tag;
    // The order is the file format, so a moved or dropped item would make stored records
    // unreadable. The two vectors follow the first bool here, with auto inclination off; the
    // hand-written record of the next test has true there and goes on without them.
    const std::vector<Tag> expected = {Tag::kInt16,  Tag::kString,   Tag::kPoint3d,  Tag::kPoint3d,
                                       Tag::kBool,   Tag::kVector3d, Tag::kVector3d, Tag::kBool,
                                       Tag::kString, Tag::kDouble,   Tag::kDouble,   Tag::kString,
                                       Tag::kString, Tag::kInt16,    Tag::kBool};
    const std::size_t skip = base.items().size();
    ASSERT_EQ(filer.items().size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[skip + i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    line.dwgOutFields(&stream);
    stream.rewind();
    // A default constructed line, so the values compared below can only come from the stream.
    TqDbExtensionLine back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.getTemplate(), CString(L"<[Пикет]>"));
    EXPECT_TRUE(back.GetBasePoint().isEqualTo({1, 2, 3}));
    EXPECT_EQ(back.GetFirstText(), CString(L"$100"));
    EXPECT_EQ(back.GetSecondText(), CString(L"@"));
    EXPECT_TRUE(back.GetVertical());
    EXPECT_FALSE(back.GetAutoInclination());
    EXPECT_TRUE(back.directionsValid());
    EXPECT_DOUBLE_EQ(back.GetTextHeight(), 2.5);
}

TEST_F(ExtensionLineTest, OlderAndNewerDwgRecords) {
    TqDbExtensionLine source = makeLine({1, 2, 0}, {10, 5, 0}, L"ПК1", L"");
    // Version 1: no template.
    ZcDbDwgFiler old;
    // The reader takes the base entity's fields first, so a hand-made record has to begin with
    // them.
    source.ZcDbEntity::dwgOutFields(&old);
    old.writeInt16(1);
    old.writePoint3d({1, 2, 0});
    old.writePoint3d({10, 5, 0});
    old.writeBool(true);
    old.writeBool(false);
    old.writeString(L"Standard");
    old.writeDouble(2.0);
    old.writeDouble(1.0);
    old.writeString(L"ПК1");
    old.writeString(L"");
    old.writeInt16(1);
    old.writeBool(false);
    old.rewind();
    TqDbExtensionLine back;
    // Set beforehand to prove that reading a record without a template clears the old one instead
    // of leaving it.
    back.setTemplate(L"kept?");
    ASSERT_EQ(back.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(back.GetFirstText(), CString(L"ПК1"));
    EXPECT_EQ(back.getTemplate(), CString()) << "version 1 has no template";

    ZcDbDwgFiler newer;
    source.ZcDbEntity::dwgOutFields(&newer);
    // Nothing is written after the 3, so the refusal has to come from the version alone. The
    // status asks the host to keep the record as a proxy.
    newer.writeInt16(3);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST_F(ExtensionLineTest, TheDxfRecordCarriesNoTemplateAndChecksEveryGroupCode) {
    TqDbExtensionLine line = makeLine({1, 2, 0}, {10, 5, 0}, L"ПК1", L"К1", false);
    line.setTemplate(L"<[Пикет]>");
    ZcDbDxfFiler out;
    ASSERT_EQ(line.dxfOutFields(&out), Zcad::eOk);
    out.rewind();
    TqDbExtensionLine back;
    ASSERT_EQ(back.dxfInFields(&out), Zcad::eOk);
    EXPECT_EQ(back.getTemplate(), CString());
    EXPECT_EQ(back.GetSecondText(), CString(L"К1"));
    EXPECT_FALSE(back.GetAutoInclination());
    EXPECT_TRUE(back.directionsValid());

    // A text where the base point belongs: refused, nothing changes.
    ZcDbDxfFiler bad;
    line.ZcDbEntity::dxfOutFields(&bad);
    bad.writeInt16(70, 2);
    bad.writeString(1, L"not a point");
    bad.rewind();
    TqDbExtensionLine kept = makeLine({7, 7, 0}, {8, 8, 0}, L"x", L"");
    EXPECT_EQ(kept.dxfInFields(&bad), Zcad::eBadDxfSequence);
    // A failed read may not leave the line half filled, so values are to be taken over only once
    // the sequence has been accepted.
    EXPECT_TRUE(kept.GetBasePoint().isEqualTo({7, 7, 0}));
    EXPECT_EQ(kept.GetFirstText(), CString(L"x"));
}

}  // namespace
