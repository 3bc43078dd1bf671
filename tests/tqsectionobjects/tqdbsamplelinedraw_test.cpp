// A sample line drawn by its style (line, vertices, station point, reached
// sample points), labelled in plan through its label style; where other
// curves cross it; and its class identifier.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using Prim = tqheadless::RecordedPrimitive;
using DrawnLine = ZcDbObjectPointer<TqDbSampleLine>;
// A right angle in radians. Passed to setGeometryPoints, it stands the line square to the
// alignment.
constexpr double kDrawSquare = 1.5707963267948966;

// VIEWDIR holds a 3D point, so the buffer is tagged RT3DPOINT before its three coordinates are
// handed over. A failed assertion leaves only this helper: the calling test is marked as failed
// but runs on.
void sldSetViewDir(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

// The middle of a two-point stroke.
ZcGePoint3d sldMiddle(const Prim& p) {
    // Half the vector from the first point to the last is added to the first. For a stroke of a
    // cross this gives the place the cross marks.
    return p.points.front() + (p.points.back() - p.points.front()) * 0.5;
}

// The fixture keeps object ids, not open pointers. Each helper and test opens the line for just as
// long as it needs it, so a later open for write is not refused because of an earlier one.
struct SampleLineDrawing : sctest::AlignmentSections {
    void SetUp() override {
        AlignmentSections::SetUp();
        // The tests start in plan, because the components shown below are the 2D ones, which apply
        // when looking straight down.
        sldSetViewDir(0, 0, 1);
        auto* style = new TqDbSampleLineStyle();
        // Only the 2D display styles are switched on. The ones used in other views are left as
        // they are, and a later test relies on their being hidden.
        for (int i = 0; i < TqDbSampleLineStyle::kComponentCount; ++i)
            style->displayStyle2dAt(i)->setVisible(true);
        // The style has to be in the database before the line is made, since the lambda below
        // passes its id on.
        styleId = tqtest::addObject(db(), style);
        // Sample points at -8 and 6 at station 50, across the alignment.
        lineId = addLine(50, [this](TqDbSampleLine& l) {
            l.setGeometryPoints(kDrawSquare);
            l.setStyleId(styleId);
            l.setName(L"Линия 5");
        });
        // addLine returned an id, so the line is opened again to take its sample points. The smart
        // pointer closes it when SetUp ends.
        DrawnLine line(lineId, ZcDb::kForWrite);
        // The first number is the offset from the alignment and the second the elevation, so the
        // points lie on opposite sides of the station point.
        line->samplePointAppend(-8.0, 101.5);
        line->samplePointAppend(6.0, 99.0);
    }
    void TearDown() override {
        // The view direction outlives a test, and some tests turn it away from plan, so it is put
        // back here even when a test stopped early.
        sldSetViewDir(0, 0, 1);
        AlignmentSections::TearDown();
    }
    // What the line draws into a new recording context.
    bool draw(tqheadless::RecordingWorldDraw& into) {
        // The line is open only during this call, so callers may open it for write right
        // afterwards. The result is the one drawEntity gives, which is false for a line without a
        // style and true for one whose components are all hidden.
        DrawnLine line(lineId, ZcDb::kForRead);
        EXPECT_EQ(line.openStatus(), Zcad::eOk);
        return into.drawEntity(line.object());
    }
    // A label style whose one text shows the line's name at its station point.
    ZcDbObjectId addLabelStyle(bool visible) {
        auto* style = new TqDbLabelStyle();
        style->layout().useScale() = false;
        auto* text = new TqRsLabelEntityText();
        text->setName(L"Название");
        // The text is set up further through the same pointer after this call, so those settings
        // count only as long as the layout keeps this very object and not a copy.
        EXPECT_TRUE(style->layout().append(text));
        // The text hangs on the labelled object itself, not on another component of the label.
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = 11u;
        // The bracketed field is replaced by the line's name when the label is drawn, so "Линия 5"
        // is the text to expect.
        text->contents() = CString(L"<[Название линии сечения]>");
        // This flag shows or hides the label as a whole, leaving its text component as it is.
        style->visibility() = visible;
        return tqtest::addObject(db(), style);
    }
    // The write open ends on return, so draw can open the line next. A caller that still holds the
    // line open must close it first.
    void setLabelStyle(const ZcDbObjectId& id) {
        DrawnLine line(lineId, ZcDb::kForWrite);
        line->setLabelStyleId(id);
    }

    ZcDbObjectId styleId, lineId;
};

TEST_F(SampleLineDrawing, EveryShownComponentDrawsWhereTheLineStands) {
    tqheadless::RecordingWorldDraw drawn;
    ASSERT_TRUE(draw(drawn));
    DrawnLine line(lineId, ZcDb::kForRead);
    // This is a reference into the open line, so the line has to stay open while the points are
    // compared.
    const ZcGePoint2dArray& points = line->linePoints();
    ASSERT_EQ(points.length(), 2);
    const std::vector<Prim> strokes = drawn.ofKind(Prim::Kind::kPolyline);
    // The line, then two strokes of a cross at each of its two points and
    // at the station point.
    ASSERT_EQ(strokes.size(), 1u + 2u * 3u);
    ASSERT_EQ(strokes[0].points.size(), 2u);
    EXPECT_TRUE(strokes[0].points[0].isEqualTo(ZcGePoint3d(points[0].x, points[0].y, 0)));
    EXPECT_TRUE(strokes[0].points[1].isEqualTo(ZcGePoint3d(points[1].x, points[1].y, 0)));
    // Strokes 1 and 2 form the first cross, 3 and 4 the second, 5 and 6 the third. The odd indices
    // therefore pick one stroke of each cross, and its middle is the marked point.
    EXPECT_TRUE(sldMiddle(strokes[1]).isEqualTo(ZcGePoint3d(points[0].x, points[0].y, 0)));
    EXPECT_TRUE(sldMiddle(strokes[3]).isEqualTo(ZcGePoint3d(points[1].x, points[1].y, 0)));
    EXPECT_TRUE(sldMiddle(strokes[5]).isEqualTo(ZcGePoint3d(50, 0, 0)));
    const std::vector<Prim> circles = drawn.ofKind(Prim::Kind::kCircle);
    ASSERT_EQ(circles.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Circles come in the order of the sample points. Each stands at its point's elevation,
        // while the line and its crosses lie at zero.
        const TqRsSamplePoint* point = line->samplePointAt(i);
        EXPECT_DOUBLE_EQ(circles[i].radius, 1.0);
        EXPECT_TRUE(circles[i].center.isEqualTo(
            ZcGePoint3d(point->coordinate().x, point->coordinate().y, point->elevation())));
        EXPECT_EQ(circles[i].traits.fillType, kZcGiFillNever);
    }
}

TEST_F(SampleLineDrawing, HiddenComponentsAndUnreachedPointsDrawNothing) {
    {
        TqDbSampleLineStyle* style = nullptr;
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
        // Hiding the vertices removes four of the seven strokes and hiding the station point two
        // more, which leaves the line alone.
        style->displayStyle2dAt(TqDbSampleLineStyle::kVertex)->setVisible(false);
        style->displayStyle2dAt(TqDbSampleLineStyle::kPosition)->setVisible(false);
        // A plain pointer does not close itself, and the style must be closed before drawing reads
        // it.
        style->close();
        DrawnLine line(lineId, ZcDb::kForWrite);
        // An invalid sample point loses its circle, so one of the two remains.
        line->samplePointAt(0)->setIsValid(false);
    }
    tqheadless::RecordingWorldDraw drawn;
    ASSERT_TRUE(draw(drawn));
    EXPECT_EQ(drawn.count(Prim::Kind::kPolyline), 1u);
    EXPECT_EQ(drawn.count(Prim::Kind::kCircle), 1u);
    // Away from plan the hidden copies apply: the line draws nothing.
    sldSetViewDir(1, -1, 1);
    tqheadless::RecordingWorldDraw other;
    // Drawing still succeeds here: hidden components are no failure, unlike the missing style in
    // the next test.
    EXPECT_TRUE(draw(other));
    EXPECT_TRUE(other.primitives().empty());
}

TEST_F(SampleLineDrawing, WithoutAStyleOrWhileNotValidTheLineDrawsNothing) {
    {
        DrawnLine line(lineId, ZcDb::kForWrite);
        line->setStyleId(ZcDbObjectId::kNull);
    }
    tqheadless::RecordingWorldDraw unstyled;
    EXPECT_FALSE(draw(unstyled));
    EXPECT_TRUE(unstyled.primitives().empty());
    // This line was never added to the database and has no id, so it is drawn directly and not
    // through the fixture's helper.
    TqDbSampleLine invalid;
    tqheadless::RecordingWorldDraw nothing;
    EXPECT_FALSE(nothing.drawEntity(&invalid));
    EXPECT_TRUE(nothing.primitives().empty());
}

TEST_F(SampleLineDrawing, TheLabelDrawsInPlanWithItsMarkerWhileItsStyleIsShown) {
    setLabelStyle(addLabelStyle(true));
    tqheadless::RecordingWorldDraw drawn;
    ASSERT_TRUE(draw(drawn));
    DrawnLine line(lineId, ZcDb::kForRead);
    const std::vector<Prim> texts = drawn.ofKind(Prim::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].shown, std::wstring(line->name().GetString()));
    EXPECT_EQ(texts[0].marker, static_cast<std::int64_t>(INT32_MIN));
    // Once drawn, the label functions answer for no line.
    EXPECT_EQ(TqDbSampleLine::labelLine(), nullptr);
    // The line is closed here because setLabelStyle below opens it for write.
    line.close();

    sldSetViewDir(1, -1, 1);
    tqheadless::RecordingWorldDraw other;
    draw(other);
    EXPECT_EQ(other.count(Prim::Kind::kText), 0u);
    // Back in plan, the last check can only find the text missing because its style is hidden, not
    // because of the view.
    sldSetViewDir(0, 0, 1);

    setLabelStyle(addLabelStyle(false));
    tqheadless::RecordingWorldDraw hidden;
    draw(hidden);
    EXPECT_EQ(hidden.count(Prim::Kind::kText), 0u);
}

TEST_F(SampleLineDrawing, ALabelStyleThatDoesNotOpenLeavesTheLineUnlabelledAndDrawn) {
    const ZcDbObjectId gone = addLabelStyle(true);
    {
        TqDbLabelStyle* style = nullptr;
        ASSERT_EQ(zcdbOpenObject(style, gone, ZcDb::kForWrite), Zcad::eOk);
        // The id stays non-null after the erase, but an ordinary open of it fails. That is the
        // case wanted here, as opposed to a line with no label style at all.
        style->erase();
        style->close();
    }
    setLabelStyle(gone);
    tqheadless::RecordingWorldDraw drawn;
    EXPECT_TRUE(draw(drawn));
    EXPECT_EQ(drawn.count(Prim::Kind::kText), 0u);
    EXPECT_GE(drawn.count(Prim::Kind::kPolyline), 1u);
    // The line held for the label functions has to be cleared on this path too, or they would go
    // on answering for it after the drawing.
    EXPECT_EQ(TqDbSampleLine::labelLine(), nullptr);
}

TEST_F(SampleLineDrawing, ACurveCrossingTheLineProjectsAtItsOffsetAndElevation) {
    // A 3D polyline along the alignment, rising from 100 to 110 over 100 m,
    // crosses the line at its station point; one beside the line does not.
    auto* along =
        new ZcDb3dPolyline(ZcDb::k3dSimplePoly, ZcGePoint3dArray({{0, 0, 100}, {100, 0, 110}}));
    auto* across =
        new ZcDb3dPolyline(ZcDb::k3dSimplePoly, ZcGePoint3dArray({{40, -3, 20}, {60, -3, 30}}));
    auto* beside =
        new ZcDb3dPolyline(ZcDb::k3dSimplePoly, ZcGePoint3dArray({{0, 40, 5}, {100, 40, 5}}));
    // The line stands at x = 50 and reaches 8 to one side and 6 to the other, so a curve at y = -3
    // meets it and one at y = 40 passes beyond its end.
    DrawnLine line(lineId, ZcDb::kForRead);
    ZcGePoint2dArray crossings;
    ASSERT_TRUE(line->getProjection(along, crossings));
    ASSERT_EQ(crossings.length(), 1);
    EXPECT_NEAR(crossings[0].x, 0.0, 1e-9);
    // Halfway along the 100 m the polyline has risen by half of its 10, from 100 to 105.
    EXPECT_NEAR(crossings[0].y, 105.0, 1e-9);
    ASSERT_TRUE(line->getProjection(across, crossings));
    // Crossings are appended to what the array already holds, so the second call brings the length
    // to two.
    ASSERT_EQ(crossings.length(), 2);
    // Only the distance is compared, so the test does not depend on which side counts as positive.
    EXPECT_NEAR(std::fabs(crossings[1].x), 3.0, 1e-9);
    EXPECT_NEAR(crossings[1].y, 25.0, 1e-9);
    // A curve that misses the line gives false and leaves the earlier crossings in place.
    EXPECT_FALSE(line->getProjection(beside, crossings));
    EXPECT_EQ(crossings.length(), 2);
    EXPECT_FALSE(line->getProjection(nullptr, crossings));
    // The polylines were never added to a database, so they still belong to the test.
    delete along;
    delete across;
    delete beside;
}

TEST_F(SampleLineDrawing, ANetworkCrossingWithoutElevationIsLeftOut) {
    // A network that meets the line at its vertex 1, where its two runs
    // disagree (99 and 98.5) and so give no elevation, and crosses it again
    // halfway along its third run, which falls from 97 to 96.
    TqDbNet network;
    // The third run goes from (60, 1) to (40, 4) and so passes x = 50 at its middle, (50, 2.5).
    const ZcGePoint2d vertices[] = {{40, -2}, {50, -2}, {60, 1}, {40, 4}};
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(network.addVertexAt(i, vertices[i], TqDbVertex::kVertex, i), nullptr);
    // Each row holds the elevations at the start and end of one run. The first run ends at 99
    // where the second starts at 98.5.
    const double runs[3][2] = {{100, 99}, {98.5, 97}, {97, 96}};
    for (int i = 0; i < 3; ++i) {
        network.segmentInfo(i)->setZInStartOfSegment(runs[i][0]);
        network.segmentInfo(i)->setZInEndOfSegment(runs[i][1]);
    }
    double z = 0.0;
    // This confirms the premise first: the network itself gives no elevation at the shared vertex.
    ASSERT_EQ(network.getZInPoint(ZcGePoint2d(50, -2), z), 0);
    DrawnLine line(lineId, ZcDb::kForRead);
    ZcGePoint2dArray crossings;
    ASSERT_TRUE(line->getProjection(&network, crossings));
    ASSERT_EQ(crossings.length(), 1);
    double offset = 0.0;
    // The overload for a single point supplies the expected offset, so its sign need not be
    // assumed here.
    ASSERT_TRUE(line->getProjection(ZcGePoint3d(50, 2.5, 0), offset));
    EXPECT_NEAR(crossings[0].x, offset, 1e-9);
    EXPECT_NEAR(crossings[0].y, 96.5, 1e-9);
}

TEST_F(SampleLineDrawing, TheLineAnswersItsClassIdentifier) {
    DrawnLine line(lineId, ZcDb::kForRead);
    CLSID id{};
    ASSERT_EQ(line->subGetClassID(&id), Zcad::eOk);
    const CLSID expected{
        0x91AB5018, 0x85E9, 0x4EA6, {0x8C, 0x85, 0xFE, 0x9D, 0xD7, 0xA7, 0x5C, 0xE1}};
    EXPECT_EQ(id.Data1, expected.Data1);
    EXPECT_EQ(id.Data2, expected.Data2);
    EXPECT_EQ(id.Data3, expected.Data3);
    // The eight bytes are compared one at a time, so a failure names the byte that differs.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], expected.Data4[i]) << i;
    EXPECT_EQ(line->subGetClassID(nullptr), Zcad::eInvalidInput);
}

}  // namespace
