// The frame of a geological section view as its style draws it: nothing
// outside a plan view, only the axis lines while dragging, ticks from the
// first value of each range by the interval, minor ticks off the major
// ones, the axis titles and the view's title with its border, the fault
// lines within the stations, and the order of the selection markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using GvfStyle = TqDbGeologySectionViewStyle;
using GvfPrimitive = tqheadless::RecordedPrimitive;

// Gives the format text of the default value for a kind and a name, ready to be put into a style's
// text format. A null value gives an empty string, so a wrong pair fails an expectation instead of
// crashing.
CString gvfField(int kind, const wchar_t* name) {
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

// Holds one view and one style open for write for the whole test. With both scales at 1, station s
// lies at x = 1000 + s and elevation e at y = 500 + e - 100, so the graph spans (1000, 500) to
// (1200, 530). The expected coordinates below come from this.
struct GeologyViewFrame : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        viewId = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
        styleId = tqtest::addObject(db(), new GvfStyle());
        ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        EXPECT_TRUE(view->setScale(1.0, 1.0));
        view->setStationElevation(0, 100, 200, 130);
    }
    void TearDown() override {
        // A failed assertion in SetUp leaves a pointer null, hence the checks. Both objects are
        // closed before the base fixture takes down the drawing, and the static layout data is
        // reset so that one test's drawing does not reach the next.
        if (view) view->close();
        if (style) style->close();
        GvfStyle::layout_data = GvfStyle::LayoutData();
        gotest::LoadedGeology::TearDown();
    }
    // Sets the visibility of each 2d component, so a second call replaces the earlier choice
    // instead of adding to it. The numbers are the style's component constants, used as indices.
    void showOnly(std::initializer_list<int> components) {
        for (int i = 0; i < style->displayStyle2dCount(); ++i)
            style->displayStyle2dAt(i)->setVisible(
                std::find(components.begin(), components.end(), i) != components.end());
    }
    // The marker and the two point arrays are members that a draw changes, and clearing the
    // recorder leaves them alone. Tests that check them therefore draw once.
    void draw() { style->drawView(&wd, view, marker, starts, ends, nullptr); }
    // Two-point lines of the given length across the axis: the y of
    // horizontal ticks (vertical axes), the x of vertical ones.
    std::vector<double> ticks(double length, bool horizontal) const {
        std::vector<double> at;
        for (const GvfPrimitive& p : wd.ofKind(GvfPrimitive::Kind::kPolyline)) {
            if (p.points.size() != 2) continue;
            const ZcGeVector3d d = p.points[1] - p.points[0];
            const double along = horizontal ? d.x : d.y;
            const double other = horizontal ? d.y : d.x;
            // The length is compared with its sign, so only ticks running towards larger x or y
            // count. For ticks(2.5, true) a line from (998.75, 510) to (1001.25, 510) gives 510,
            // while the axis line, 30 high and of no width, is passed over.
            if (std::fabs(other) > 1e-9 || std::fabs(along - length) > 1e-9) continue;
            at.push_back(horizontal ? p.points[0].y : p.points[0].x);
        }
        return at;
    }

    tqheadless::RecordingWorldDraw wd;
    int marker = 1;
    ZcGePoint2dArray starts, ends;
    ZcDbObjectId viewId, styleId;
    TqDbGeologySectionView* view = nullptr;
    GvfStyle* style = nullptr;
};

TEST_F(GeologyViewFrame, NothingIsDrawnOutsideAPlanView) {
    // A view direction of (1, 1, 1) is oblique to the plan. The style must then leave the
    // selection points empty too, not just the picture.
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = 1;
    rb.resval.rpoint[1] = 1;
    rb.resval.rpoint[2] = 1;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
    draw();
    EXPECT_TRUE(wd.primitives().empty());
    EXPECT_EQ(starts.length(), 0);
}

TEST_F(GeologyViewFrame, WhileDraggingOnlyTheShownAxisLinesAreDrawn) {
    for (int i = 0; i < style->displayStyle2dCount(); ++i)
        style->displayStyle2dAt(i)->setVisible(true);
    style->displayBottomAxeLine()->setVisible(false);
    // Station 50 is within the view, so this fault line would be drawn if dragging did not hold it
    // back. With the other components shown as well, a total of three primitives proves that
    // texts, ticks and faults are all left out.
    view->faultNew(50, 110);
    wd.setDragging(true);
    draw();
    const auto lines = wd.ofKind(GvfPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(wd.primitives().size(), 3u);
    // Left up the graph's left side, right up its right side, top along it.
    EXPECT_TRUE(lines[0].points[0].isEqualTo(ZcGePoint3d(1000, 500, 0)));
    EXPECT_TRUE(lines[0].points[1].isEqualTo(ZcGePoint3d(1000, 530, 0)));
    EXPECT_TRUE(lines[1].points[0].isEqualTo(ZcGePoint3d(1200, 500, 0)));
    EXPECT_TRUE(lines[2].points[1].isEqualTo(ZcGePoint3d(1200, 530, 0)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].marker, i + 1);
    // The marker comes back as the next free number, one past the three lines drawn.
    EXPECT_EQ(marker, 4);
    EXPECT_EQ(starts.length(), 3);
}

TEST_F(GeologyViewFrame, TicksStartAtTheFirstValueAndTheirTextsShowValueAndOffset) {
    // 93.5 is no multiple of the interval 10, so ticks placed at round elevations would be
    // noticed. The run is 93.5, 103.5, 113.5, 123.5; the next, 133.5, is above 130.
    view->setStationElevation(0, 93.5, 200, 130);
    showOnly({GvfStyle::kLeftAxeMajorTick, GvfStyle::kLeftAxeMajorText});
    style->axeLeft().majorTextFormat =
        gvfField(5, L"Значение отметки") + L"|" + gvfField(2, L"Значение по оси ординат");
    draw();
    const std::vector<double> expected = {93.5, 103.5, 113.5, 123.5};
    std::vector<double> got = ticks(2.5, true);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], 500 + expected[i] - 93.5, 1e-9);
    const auto texts = wd.ofKind(GvfPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 4u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The bar parts the elevation from the offset along the axis: the last text reads 123.5
        // before it and 30 after it. The tolerance of 0.005 leaves room for rounding to two
        // decimals.
        const std::wstring shown = texts[i].text;
        const std::size_t bar = shown.find(L'|');
        ASSERT_NE(bar, std::wstring::npos) << shown;
        EXPECT_NEAR(std::stod(shown.substr(0, bar)), expected[i], 0.005) << shown;
        EXPECT_NEAR(std::stod(shown.substr(bar + 1)), 10.0 * i, 0.005) << shown;
        // Ending left of the tick by half its size and 1.
        EXPECT_NEAR(texts[i].center.x + texts[i].width, 1000 - 1.25 - 1.0, 1e-6);
    }
}

TEST_F(GeologyViewFrame, AnInvertedRangeHasLinesAndTitlesButNoTicks) {
    view->setStationElevation(0, 130, 200, 100);
    showOnly({GvfStyle::kLeftAxeLine, GvfStyle::kLeftAxeTitle, GvfStyle::kLeftAxeMajorTick,
              GvfStyle::kLeftAxeMinorTick, GvfStyle::kRightAxeLine, GvfStyle::kRightAxeMajorTick});
    draw();
    // The two polylines are the left and right axis lines. Ticks would have come out as further
    // two-point polylines, and the selection points confirm the count.
    EXPECT_EQ(wd.ofKind(GvfPrimitive::Kind::kPolyline).size(), 2u);
    EXPECT_FALSE(wd.ofKind(GvfPrimitive::Kind::kText).empty());
    EXPECT_EQ(starts.length(), 2);
}

TEST_F(GeologyViewFrame, MinorTicksKeepOffTheMajorOnesUnlessTheMajorsAreHidden) {
    showOnly({GvfStyle::kLeftAxeMajorTick, GvfStyle::kLeftAxeMinorTick});
    draw();
    std::vector<double> minors = ticks(1.6, true);
    // 100 to 130 by 2.5, less the majors at 100, 110, 120, 130.
    std::vector<double> expected;
    // 2.5 and its multiples are exact in binary, so the loop does reach 130 and the remainder test
    // is exact. Thirteen values less four majors leave nine.
    for (double v = 100; v <= 130; v += 2.5)
        if (std::fmod(v, 10.0) != 0.0) expected.push_back(500 + v - 100);
    ASSERT_EQ(minors.size(), expected.size());
    for (std::size_t i = 0; i < minors.size(); ++i) EXPECT_NEAR(minors[i], expected[i], 1e-9);
    EXPECT_EQ(ticks(2.5, true).size(), 4u);

    // Without clearing, the nine minor ticks of the first draw would be counted along with the
    // thirteen of the second.
    wd.clear();
    showOnly({GvfStyle::kLeftAxeMinorTick});
    draw();
    EXPECT_EQ(ticks(1.6, true).size(), 13u);
}

TEST_F(GeologyViewFrame, AnIntervalOfZeroDrawsNoTicks) {
    // Neither interval moves forward from the first value, so a loop stepping by it would never
    // reach the end of the range. The one primitive left is the axis line; the major texts go with
    // their ticks.
    style->axeLeft().majorInterval = 0.0;
    style->axeLeft().minorInterval = -2.5;
    showOnly({GvfStyle::kLeftAxeLine, GvfStyle::kLeftAxeMajorTick, GvfStyle::kLeftAxeMinorTick,
              GvfStyle::kLeftAxeMajorText});
    draw();
    EXPECT_EQ(wd.primitives().size(), 1u);
    // A run that would pass the cap stops there.
    style->axeLeft().majorInterval = 1e-6;
    wd.clear();
    // The range of 30 by 1e-6 would make some 30 million ticks, so the count checked below is the
    // cap itself.
    draw();
    EXPECT_EQ(ticks(2.5, true).size(), 10000u);
}

TEST_F(GeologyViewFrame, AnAxisTitleAtAnUnknownLocationStandsAtItsOffsetsFromTheOrigin) {
    // The drawing origin is the base here, not the view's position at (1000, 500), so the title
    // lands far from the graph.
    style->axeTop().titleLocation = 3;
    style->axeTop().titleOffsetX = 7.0;
    style->axeTop().titleOffsetY = 9.0;
    showOnly({GvfStyle::kTopAxeTitle});
    draw();
    const auto texts = wd.ofKind(GvfPrimitive::Kind::kText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, L"Пикеты");
    // Bottom centre at (7, 9).
    EXPECT_NEAR(texts[0].center.x + texts[0].width / 2.0, 7.0, 1e-6);
    EXPECT_NEAR(texts[0].center.y, 9.0, 1e-6);
}

TEST_F(GeologyViewFrame, FaultLinesAtTheEndsAndWithinTheStationsOnly) {
    // The ends count as inside: stations 0 and 200 are drawn, while -0.5 and 200.5 are not. The
    // fault's elevation of 110 has no bearing on the line, which runs the full height from 500 to
    // 530.
    for (double station : {0.0, 80.0, 200.0, -0.5, 200.5}) view->faultNew(station, 110);
    showOnly({GvfStyle::kFaultGrid});
    draw();
    std::vector<double> xs;
    for (const GvfPrimitive& p : wd.ofKind(GvfPrimitive::Kind::kPolyline)) {
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_NEAR(p.points[0].y, 500.0, 1e-9);
        EXPECT_NEAR(p.points[1].y, 530.0, 1e-9);
        EXPECT_EQ(p.points[0].x, p.points[1].x);
        xs.push_back(p.points[0].x);
    }
    EXPECT_EQ(xs, std::vector<double>({1000.0, 1080.0, 1200.0}));
    // Fault lines add no selection points, unlike axis lines and ticks.
    EXPECT_EQ(starts.length(), 0);
}

TEST_F(GeologyViewFrame, TheTitleBorderEnclosesTheTextEvenWhenTheTextIsHidden) {
    view->setName(L"Разрез 1-1");
    style->setTitleContent(gvfField(1, L"Название"));
    showOnly({GvfStyle::kTitleText, GvfStyle::kTitleBorder});
    draw();
    const auto texts = wd.ofKind(GvfPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"Разрез 1-1");
    const auto border = wd.ofKind(GvfPrimitive::Kind::kPolyline);
    ASSERT_EQ(border.size(), 4u);
    // The border is four separate lines, the first going up the left side. Its foot is one gap
    // below the text's bottom at 555 and one gap left of the text's start.
    const double gap = style->titleBorderGap();
    // Bottom centre of the text over the top middle by the offset 25.
    EXPECT_NEAR(border[0].points[0].y, 530 + 25 - gap, 1e-6);
    EXPECT_NEAR(border[0].points[0].x, texts[0].center.x - gap, 1e-6);
    EXPECT_NEAR(border[1].points[1].x, texts[0].center.x + texts[0].width + gap, 1e-6);
    EXPECT_NEAR(border[0].points[1].y, 530 + 25 + texts[0].height + gap, 0.5 * texts[0].height);

    wd.clear();
    // The border's size depends on the text, so the text must still be laid out when it is not
    // drawn.
    showOnly({GvfStyle::kTitleBorder});
    draw();
    EXPECT_TRUE(wd.ofKind(GvfPrimitive::Kind::kText).empty());
    EXPECT_EQ(wd.ofKind(GvfPrimitive::Kind::kPolyline).size(), 4u);
}

TEST_F(GeologyViewFrame, LinesAndTicksTakeMarkersInDrawingOrder) {
    showOnly({GvfStyle::kLeftAxeLine, GvfStyle::kLeftAxeMajorTick, GvfStyle::kLeftAxeMinorTick,
              GvfStyle::kRightAxeLine, GvfStyle::kTopAxeLine, GvfStyle::kTopAxeMajorTick,
              GvfStyle::kBottomAxeLine});
    draw();
    const auto lines = wd.ofKind(GvfPrimitive::Kind::kPolyline);
    // Left: line, majors 100..130 (4), minors (9); right: line; top: line,
    // majors 0, 100, 200; bottom: line.
    ASSERT_EQ(lines.size(), 1u + 4 + 9 + 1 + 1 + 3 + 1);
    // A marker m belongs to the points at index m - 1, so a picked line can be found again by its
    // marker. Any line drawn without adding its points would shift the pairs after it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].marker, static_cast<int>(i) + 1);
        EXPECT_TRUE(ZcGePoint3d(starts[i].x, starts[i].y, 0).isEqualTo(lines[i].points[0]));
        EXPECT_TRUE(ZcGePoint3d(ends[i].x, ends[i].y, 0).isEqualTo(lines[i].points[1]));
    }
    // Index 1 is the major tick at 100, index 5 the first minor one at 102.5, since 100 is taken,
    // and index 16 the top tick at station 0, after the right line at 14 and the top line at 15.
    EXPECT_NEAR(lines[1].points[0].y, 500, 1e-9);
    EXPECT_NEAR(lines[5].points[0].y, 502.5, 1e-9);
    EXPECT_NEAR(lines[16].points[0].x, 1000, 1e-9);
}

}  // namespace
