// The strokes of a 2D slope: what a slope hands the slope mathematics and
// what it makes of the answer (seen through a recording stand-in), the
// crossing tests, the regions, and the strokes built from the crest vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "internal/tqtpslopemath.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtpslopetesting.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using tqtptest::slopePoints;
using tqtptest::slopePolyline;
using tqtptest::SlopeVertex;

// What the last call of the mathematics was handed, and what it answers.
struct SlopeCallRecord {
    // The first group is overwritten by every call; the answers further down are filled by a test
    // before it evaluates the slope.
    int calls = 0;
    double step = 0.0;
    int type = 0;
    double lengthLong = 0.0, lengthShort = 0.0;
    // The methods and the half step begin at -1 because 0 is a value the tests expect; a call that
    // never happened can't look like one that passed 0.
    int methodLong = -1, methodShort = -1, deadMethod = -1;
    double reach = 0.0;
    int halfStep = -1;
    int crestVertices = 0;
    // Answered: strokes as (start, end) pairs, regions, the result code.
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> longStrokes, shortStrokes;
    std::vector<std::vector<SlopeVertex>> regions;
    // 0 stands for success; the failure test answers 7 and looks for that number in the printed
    // message.
    int result = 0;
};
SlopeCallRecord gSlopeCall;

// Takes the place of the slope mathematics: notes its arguments, then plays back the prepared
// answer. The toe and the integer array are neither recorded nor changed.
int recordSlopeCall(const ZcDbPolyline* crest, const ZcDbPolyline*, double step,
                    ZcArray<TqMtSlope::Stroke>& longStrokes,
                    ZcArray<TqMtSlope::Stroke>& shortStrokes, ZcArray<void*>& regions, int& flag,
                    ZcArray<int>&, int type, double lengthLong, int methodLong, double lengthShort,
                    int methodShort, int deadMethod, double reach, int halfStep) {
    SlopeCallRecord& r = gSlopeCall;
    ++r.calls;
    r.step = step;
    r.type = type;
    r.lengthLong = lengthLong;
    r.methodLong = methodLong;
    r.lengthShort = lengthShort;
    r.methodShort = methodShort;
    r.deadMethod = deadMethod;
    r.reach = reach;
    r.halfStep = halfStep;
    r.crestVertices = static_cast<int>(crest->numVerts());
    // The flag is an output, so it gets a defined value on every call.
    flag = 0;
    // Handed back by value, as the mathematics does: the ends in the plan.
    for (const auto& s : r.longStrokes)
        longStrokes.append({s.first.x, s.first.y, s.second.x, s.second.y});
    for (const auto& s : r.shortStrokes)
        shortStrokes.append({s.first.x, s.first.y, s.second.x, s.second.y});
    // Each region is a newly made polyline and the record keeps no pointer to it, so releasing it
    // falls to whoever receives the array.
    for (const auto& region : r.regions) regions.append(slopePolyline(region));
    // The code comes back after the strokes and regions have been filled in, so a failing answer
    // can still carry strokes. The failure test depends on that.
    return r.result;
}

int gSlopeRegionsAnswer = 1;
int recordSlopeRegions(const ZcDbPolyline*, const ZcDbPolyline*, ZcArray<int>&, int& flag,
                       ZcArray<void*>& regions) {
    flag = 0;
    // An answer of 0 comes with no region at all; otherwise one closed unit triangle is handed
    // over, so a successful by-vertices slope ends up with exactly one region.
    if (gSlopeRegionsAnswer) regions.append(slopePolyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
    return gSlopeRegionsAnswer;
}

// The stand-ins in place for one test.
struct SlopeShade : tqtptest::SlopeDrawing {
    // The routines found at SetUp, put back at TearDown. One test also reinstalls them to run
    // against the generated strokes.
    tqtp::SlopeCalculate keptCalculate = nullptr;
    tqtp::SlopeBuildRegions keptRegions = nullptr;
    void SetUp() override {
        tqtptest::SlopeDrawing::SetUp();
        gSlopeCall = SlopeCallRecord();
        gSlopeRegionsAnswer = 1;
        // The current routines must be saved before the next lines overwrite them, since the
        // accessors give access to the one shared setting.
        keptCalculate = tqtp::slopeCalculateRoutine();
        keptRegions = tqtp::slopeBuildRegionsRoutine();
        tqtp::slopeCalculateRoutine() = &recordSlopeCall;
        tqtp::slopeBuildRegionsRoutine() = &recordSlopeRegions;
        // Messages printed earlier would otherwise show up in printed(), which one test compares
        // for equality.
        zcedCommandLine().clearTranscript();
    }
    void TearDown() override {
        tqtp::slopeCalculateRoutine() = keptCalculate;
        tqtp::slopeBuildRegionsRoutine() = keptRegions;
        tqtptest::SlopeDrawing::TearDown();
    }
    // A slope between two polylines.
    static void shape(TqDbSlope2d& slope, const std::vector<SlopeVertex>& crest,
                      const std::vector<SlopeVertex>& toe) {
        // Both polylines are freed when this function returns, and the tests evaluate the slope
        // afterwards, so it must work from what it took over during the two SetPolyline calls. The
        // flag tells them apart: true for the crest, false for the toe.
        std::unique_ptr<ZcDbPolyline> c(slopePolyline(crest));
        std::unique_ptr<ZcDbPolyline> t(slopePolyline(toe));
        slope.SetPolyline(c.get(), true);
        slope.SetPolyline(t.get(), false);
    }
    // The crest bends at (10, 0) and then rises by 0.5 per unit, so x = 15 lies at y = 2.5 and x =
    // 18 at y = 4. The stroke tests place their crest ends by these numbers.
    static void plainShape(TqDbSlope2d& slope) {
        shape(slope, {{0, 0}, {10, 0}, {20, 5}}, {{0, -10}, {20, -10}});
    }
    static std::wstring printed() { return zcedCommandLine().transcript(); }
};

TEST_F(SlopeShade, WhatEachKindOfSlopeHandsTheMathematics) {
    struct Case {
        const char* name;
        TqDbSlope2d::SlopeType type;
        bool backward;
        double lengthLong, lengthShort;
        TqDbSlope2d::PercentMethod methodLong;
        int wantType;
        double wantLong;
        int wantMethodLong;
        double wantShort;
        int wantMethodShort;
    };
    // The sign of the type carries the direction: backward turns 3 into -3. A method is passed on
    // just for a negative length, a percentage: -50 goes with 3 and -20 with 1, while a length of
    // 0 goes with 0 although the region method was set. A design slope sends 0 for the short
    // length. The line weight of 0.30 is set in every row, yet it is the reinforced one whose 1.5
    // grows to 2.1.
    const Case cases[] = {
        {"backward mining bench", TqDbSlope2d::kMiningBench, true, 1e10, 1.5,
         TqDbSlope2d::kPercentOfStroke, -3, 1e10, 0, 1.5, 0},
        {"design", TqDbSlope2d::kDesign, false, 1e10, 1.5, TqDbSlope2d::kPercentOfStroke, 1, 1e10,
         0, 0.0, 0},
        {"long -50 of the region's longest", TqDbSlope2d::kUnreinforced, false, -50.0, -20.0,
         TqDbSlope2d::kPercentOfRegionMax, 2, -50.0, 3, -20.0, 1},
        {"long 0", TqDbSlope2d::kUnreinforced, false, 0.0, 1.5, TqDbSlope2d::kPercentOfRegionMax, 2,
         0.0, 0, 1.5, 0},
        {"reinforced, 0.30 mm", TqDbSlope2d::kReinforced, false, 1e10, 1.5,
         TqDbSlope2d::kPercentOfStroke, 2, 1e10, 0, 2.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per row keeps the call count at 1 and stops a value from the row before
        // satisfying the checks.
        gSlopeCall = SlopeCallRecord();
        TqDbSlope2d slope;
        plainShape(slope);
        EXPECT_EQ(slope.setSlopeType(c.type), Zcad::eOk);
        EXPECT_EQ(slope.setShadeDirection(c.backward ? TqDbSlope2d::kShadeBackward
                                                     : TqDbSlope2d::kShadeForward),
                  Zcad::eOk);
        slope.setLengthLong(c.lengthLong);
        slope.setLengthShort(c.lengthShort);
        EXPECT_EQ(slope.setPercentMethodLong(c.methodLong), Zcad::eOk);
        EXPECT_EQ(slope.setLineWeightShort(ZcDb::kLnWt030), Zcad::eOk);
        EXPECT_EQ(slope.setStepShading(2.5), Zcad::eOk);
        EXPECT_EQ(slope.evaluateSlope(), 1);
        ASSERT_EQ(gSlopeCall.calls, 1);
        EXPECT_EQ(gSlopeCall.type, c.wantType);
        EXPECT_EQ(gSlopeCall.lengthLong, c.wantLong);
        EXPECT_EQ(gSlopeCall.methodLong, c.wantMethodLong);
        // Compared with a tolerance because the 2.1 of the reinforced row is a computed length.
        EXPECT_NEAR(gSlopeCall.lengthShort, c.wantShort, 1e-12);
        EXPECT_EQ(gSlopeCall.methodShort, c.wantMethodShort);
        EXPECT_EQ(gSlopeCall.step, 2.5);
        // This value, the reach and the half step are the same in every row, whatever the slope's
        // own settings are.
        EXPECT_EQ(gSlopeCall.deadMethod, 2);
        EXPECT_EQ(gSlopeCall.reach, 1.0);
        EXPECT_EQ(gSlopeCall.halfStep, 0);
        EXPECT_EQ(gSlopeCall.crestVertices, 3);
    }
}

TEST_F(SlopeShade, ReinforcedShortStrokesBecomeTouchesAndDots) {
    TqDbSlope2d slope;
    plainShape(slope);
    EXPECT_EQ(slope.setLineWeightShort(ZcDb::kLnWt030), Zcad::eOk);
    // The strokes measure 2.1, 1.0 and 0.5 and become touches of 0.9, 0.9 and 0.5: longer ones are
    // cut to 0.9, a shorter one keeps its length. The full 2.1 stroke also leaves a dot at its far
    // end; the other two stop short of that and leave none. No type is set, so this is the slope's
    // default kind.
    gSlopeCall.shortStrokes = {
        {{2, 0, 0}, {2, -2.1, 0}}, {{4, 0, 0}, {4, -1.0, 0}}, {{6, 0, 0}, {6, -0.5, 0}}};
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    ASSERT_EQ(shade.shortTouches.size(), 3u);
    const double lengths[] = {0.9, 0.9, 0.5};
    for (int i = 0; i < 3; ++i) {
        // The touches keep the crest ends of their strokes, at x = 2, 4 and 6.
        EXPECT_EQ(shade.shortTouches[i]->startPoint(), ZcGePoint3d(2.0 + 2 * i, 0, 0));
        EXPECT_NEAR(shade.shortTouches[i]->length(), lengths[i], 1e-12) << i;
    }
    ASSERT_EQ(shade.dots.length(), 1);
    EXPECT_TRUE(shade.dots[0].isEqualTo(ZcGePoint3d(2, -2.1, 0)));
    EXPECT_EQ(shade.valid, 1);
    EXPECT_EQ(shade.crossing, 0);
}

TEST_F(SlopeShade, UnreinforcedShortStrokesRunBackAndLongOnesFromTheCrest) {
    TqDbSlope2d slope;
    plainShape(slope);
    EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kUnreinforced), Zcad::eOk);
    slope.setLengthLong(-30.0);  // no correction
    // The long strokes are given from toe to crest and must come out turned round. The one at x =
    // 5 stands before the one at x = 1 on purpose, to show that the order is left alone.
    gSlopeCall.longStrokes = {{{5, -10, 0}, {5, 0, 0}}, {{1, -10, 0}, {1, 0, 0}}};
    gSlopeCall.shortStrokes = {{{3, 0, 0}, {3, -1, 0}}};
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    // Not reordered without the correction; each from its crest end.
    ASSERT_EQ(shade.longTouches.size(), 2u);
    EXPECT_EQ(shade.longTouches[0]->startPoint(), ZcGePoint3d(5, 0, 0));
    EXPECT_EQ(shade.longTouches[1]->startPoint(), ZcGePoint3d(1, 0, 0));
    ASSERT_EQ(shade.shortTouches.size(), 1u);
    // Given from the crest at (3, 0) down to (3, -1), the short stroke comes out starting at its
    // far end.
    EXPECT_EQ(shade.shortTouches[0]->startPoint(), ZcGePoint3d(3, -1, 0));
    // The crest line in the shade has the same vertices as the crest the slope was given.
    EXPECT_TRUE(slopePoints(shade.crestLine) ==
                (std::vector<ZcGePoint2d>{{0, 0}, {10, 0}, {20, 5}}));
}

TEST_F(SlopeShade, TheCorrectionOrdersStrokesAndStandsCornerStrokesOffTheCrest) {
    TqDbSlope2d slope;
    plainShape(slope);
    // The long length stays at its default here; the test above had to set -30 to keep the
    // correction out.
    EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
    // Given out of order: the corner stroke first.
    gSlopeCall.longStrokes = {{{7, -4, 0}, {10, 0, 0}}, {{1, -10, 0}, {1, 0, 0}}};
    // The first stroke ends on the crest vertex (10, 0), which makes it the corner stroke. The
    // second meets the crest at x = 1.
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    ASSERT_EQ(shade.longTouches.size(), 2u);
    // Ordered by place along the crest, the stroke at 1 now comes before the one at 10, and both
    // run from crest to toe.
    EXPECT_EQ(shade.longTouches[0]->startPoint(), ZcGePoint3d(1, 0, 0));
    EXPECT_EQ(shade.longTouches[0]->endPoint(), ZcGePoint3d(1, -10, 0));
    // Lengthened along its own line by 1e10 / sin(alpha), cut back at the toe.
    EXPECT_EQ(shade.longTouches[1]->startPoint(), ZcGePoint3d(10, 0, 0));
    // From (10, 0) towards (7, -4) the line moves 3 to the left for every 4 down. At the toe, 10
    // down, it has moved 7.5 and ends at (2.5, -10).
    EXPECT_TRUE(shade.longTouches[1]->endPoint().isEqualTo(ZcGePoint3d(2.5, -10, 0)))
        << shade.longTouches[1]->endPoint().x << "," << shade.longTouches[1]->endPoint().y;
}

TEST_F(SlopeShade, AFanStrokeAtRightAnglesToTheCrestGoesUnlessTheFanEndsTheList) {
    struct Case {
        const char* name;
        std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> strokes;
        std::size_t kept;
    };
    // Two strokes share the crest vertex (10, 0) and form the fan: one straight down, one slanting
    // to (0, -10). With strokes following at x = 15 and x = 18, five become 4; with the slanting
    // one last in the list, all 3 remain.
    const Case cases[] = {
        {"mid-list fan",
         {{{2, -10, 0}, {2, 0, 0}},
          {{10, -10, 0}, {10, 0, 0}},  // at right angles to the segment ending there
          {{0, -10, 0}, {10, 0, 0}},
          {{15, -10, 0}, {15, 2.5, 0}},
          {{18, -10, 0}, {18, 4, 0}}},
         4},
        {"the fan ends the list",
         {{{2, -10, 0}, {2, 0, 0}}, {{10, -10, 0}, {10, 0, 0}}, {{0, -10, 0}, {10, 0, 0}}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TqDbSlope2d slope;
        plainShape(slope);
        EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
        gSlopeCall.longStrokes = c.strokes;
        ASSERT_EQ(slope.evaluateSlope(), 1);
        // The count alone is compared, so this check doesn't tell which stroke of the fan was
        // dropped.
        EXPECT_EQ(slope.modelShade().longTouches.size(), c.kept);
    }
}

TEST_F(SlopeShade, RegionsAreCleanedAndKeptWhenTheyHaveTwoVertices) {
    TqDbSlope2d slope;
    plainShape(slope);
    // The first ring has a vertex in the middle of each side and starts on one of them. Cleaning
    // leaves the four corners with (10, 0) as start and repeated end. The second has a single
    // vertex and is dropped, so one region remains.
    gSlopeCall.regions = {
        {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}, {0, 0}, {5, 0}},
        {{3, 3}},
    };
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    ASSERT_EQ(shade.regions.size(), 1u);
    EXPECT_EQ(slopePoints(*shade.regions[0]),
              (std::vector<ZcGePoint2d>{{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}));
}

TEST_F(SlopeShade, TheStateAfterEachKindOfComputation) {
    // A failing mathematics: cleared, crest line set, the code printed.
    {
        TqDbSlope2d slope;
        plainShape(slope);
        // A dot from an earlier computation is planted; the failing one has to remove it.
        TqDbSlope2dProbe::shade(slope).dots.append(ZcGePoint3d(9, 9, 0));
        gSlopeCall.result = 7;
        // Strokes are answered together with the error code, and none of them may reach the shade.
        gSlopeCall.longStrokes = {{{1, -10, 0}, {1, 0, 0}}};
        EXPECT_EQ(slope.evaluateSlope(), 0);
        EXPECT_EQ(slope.modelShade().valid, 0);
        EXPECT_EQ(slope.modelShade().crossing, 0);
        EXPECT_TRUE(slope.modelShade().longTouches.empty());
        EXPECT_EQ(slope.modelShade().dots.length(), 0);
        // The crest line is filled in although the computation failed, with all three vertices of
        // the plain crest.
        EXPECT_EQ(slope.modelShade().crestLine.numVerts(), 3u);
        EXPECT_NE(printed().find(L"\nОшибка расчета откоса. Код ошибки: 7"), std::wstring::npos);
    }
    // Crest or toe of one vertex: the old strokes no longer belong to them.
    {
        // Resetting the record takes back the 7 and the call count, so the zero calls checked at
        // the end of this block mean that the mathematics was not reached.
        gSlopeCall = SlopeCallRecord();
        TqDbSlope2d slope;
        shape(slope, {{0, 0}}, {{0, -10}, {20, -10}});
        // Marked valid with an old dot beforehand, to show that the early exit still clears both.
        TqDbSlope2dProbe::shade(slope).valid = 1;
        TqDbSlope2dProbe::shade(slope).dots.append(ZcGePoint3d(9, 9, 0));
        EXPECT_EQ(slope.evaluateSlope(), 0);
        EXPECT_EQ(slope.modelShade().valid, 0);
        EXPECT_EQ(slope.modelShade().dots.length(), 0);
        EXPECT_EQ(gSlopeCall.calls, 0);
    }
    // By vertices without regions: touches kept, no regions, the message.
    {
        zcedCommandLine().clearTranscript();
        TqDbSlope2d slope;
        shape(slope, {{0, 0}, {20, 0}}, {{0, 2}, {20, 2}});
        EXPECT_EQ(slope.setBuildMethod(TqDbSlope2d::kBuildByVertices), Zcad::eOk);
        // Now the region routine fails rather than the stroke building, so the touches are already
        // there when the evaluation gives up.
        gSlopeRegionsAnswer = 0;
        EXPECT_EQ(slope.evaluateSlope(), 0);
        EXPECT_EQ(slope.modelShade().valid, 0);
        EXPECT_FALSE(slope.modelShade().longTouches.empty());
        EXPECT_TRUE(slope.modelShade().regions.empty());
        EXPECT_NE(printed().find(L"\nНе могу получить регионы двумерного откоса! "),
                  std::wstring::npos);
        // The same slope is evaluated again once regions are available: the earlier failure leaves
        // nothing behind that blocks it, and there is one region.
        gSlopeRegionsAnswer = 1;
        EXPECT_EQ(slope.evaluateSlope(), 1);
        EXPECT_EQ(slope.modelShade().regions.size(), 1u);
    }
}

TEST_F(SlopeShade, CrossingLinesStopTheComputationWithTheirMessage) {
    struct Case {
        const char* name;
        std::vector<SlopeVertex> crest, toe;
        const wchar_t* message;
    };
    // The second row fits two messages at once: the crest crosses itself and the toe cuts through
    // it at (5, 5). The message for crest and toe wins, which fixes the order of the tests.
    const Case cases[] = {
        {"crest and toe cross",
         {{0, 0}, {10, 0}},
         {{5, 5}, {5, -5}},
         L"\nПересечение бровки и подошвы..."},
        {"the crest crosses itself and the toe crosses it",
         {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}},
         {{5, 20}, {5, -20}},
         L"\nПересечение бровки и подошвы..."},
        {"the crest crosses itself",
         {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}},
         {{-5, -5}, {20, -5}},
         L"\nСамопересечение бровки..."},
        {"the toe crosses itself",
         {{-5, -5}, {20, -5}},
         {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}},
         L"\nСамопересечение подошвы..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is compared for equality below, so the text of the previous row has to go
        // first.
        zcedCommandLine().clearTranscript();
        TqDbSlope2d slope;
        shape(slope, c.crest, c.toe);
        // Seeded with an old valid state and one touch. Crossing lines withdraw the valid mark but
        // leave the old touch in place, unlike the failures above, which empty the shade.
        TqDbSlope2dProbe::shade(slope).valid = 1;
        TqDbSlope2dProbe::shade(slope).longTouches.push_back(
            std::make_unique<ZcGeLineSeg3d>(ZcGePoint3d(1, 0, 0), ZcGePoint3d(1, -1, 0)));
        EXPECT_EQ(slope.evaluateSlope(), 0);
        EXPECT_EQ(slope.modelShade().crossing, 1);
        EXPECT_EQ(slope.modelShade().valid, 0);
        EXPECT_EQ(slope.modelShade().longTouches.size(), 1u);
        // Equality, not a search: exactly one message may be printed, even where two would apply.
        EXPECT_EQ(printed(), std::wstring(c.message));
        // The crossing tests come before the mathematics, which is never called for such lines.
        EXPECT_EQ(gSlopeCall.calls, 0);
    }
}

// By vertices.

std::vector<ZcGePoint3d> slopeStarts(const std::vector<std::unique_ptr<ZcGeLineSeg3d>>& touches) {
    std::vector<ZcGePoint3d> starts;
    for (const auto& t : touches) starts.push_back(t->startPoint());
    return starts;
}

TEST_F(SlopeShade, ByVerticesPositionsRunOnAcrossTheVertices) {
    TqDbSlope2d slope;
    // The crest is 9 long with its corner at 5. At a spacing of 2 the strokes stand at 2, 4, 6 and
    // 8 along it; 6 lies 1 past the corner, at (5, 1), so the spacing doesn't start afresh at a
    // vertex.
    shape(slope, {{0, 0}, {5, 0}, {5, 4}}, {{0, 2}, {3, 2}, {3, 4}});
    EXPECT_EQ(slope.setBuildMethod(TqDbSlope2d::kBuildByVertices), Zcad::eOk);
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    // Positions 0, 2, 4 on the first segment, 1 and 3 on the second; the
    // first is the end line's. Reinforced: odd positions long.
    const std::vector<ZcGePoint3d> longStarts = slopeStarts(shade.longTouches);
    // Two long strokes, at 4 and 8 along the crest, plus the two end lines.
    ASSERT_EQ(longStarts.size(), 4u);
    EXPECT_EQ(longStarts[0], ZcGePoint3d(0, 0, 0));  // end line W0-T0
    EXPECT_TRUE(longStarts[1].isEqualTo(ZcGePoint3d(4, 0, 0)));
    EXPECT_TRUE(longStarts[2].isEqualTo(ZcGePoint3d(5, 3, 0)));
    EXPECT_EQ(longStarts[3], ZcGePoint3d(5, 4, 0));  // end line Wn-Tm
    EXPECT_EQ(shade.longTouches[0]->endPoint(), ZcGePoint3d(0, 2, 0));
    EXPECT_EQ(shade.longTouches[3]->endPoint(), ZcGePoint3d(3, 4, 0));
    const std::vector<ZcGePoint3d> shortStarts = slopeStarts(shade.shortTouches);
    ASSERT_EQ(shortStarts.size(), 2u);
    EXPECT_TRUE(shortStarts[0].isEqualTo(ZcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(shortStarts[1].isEqualTo(ZcGePoint3d(5, 1, 0)));
    // One dot for each of the two short strokes.
    EXPECT_EQ(shade.dots.length(), 2);
    EXPECT_EQ(shade.regions.size(), 1u);
}

TEST_F(SlopeShade, ByVerticesTheToeDrawnAgainstTheCrestIsTakenReversed) {
    TqDbSlope2d slope;
    shape(slope, {{0, 0}, {20, 0}}, {{20, 2}, {0, 2}});
    EXPECT_EQ(slope.setBuildMethod(TqDbSlope2d::kBuildByVertices), Zcad::eOk);
    EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kMiningBench), Zcad::eOk);
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    const std::vector<ZcGePoint3d> longStarts = slopeStarts(shade.longTouches);
    ASSERT_EQ(longStarts.size(), 6u);
    // The end lines join (0, 0) to (0, 2) and (20, 0) to (20, 2). Taken as drawn, the toe would
    // have made them cross over.
    EXPECT_EQ(shade.longTouches.front()->endPoint(), ZcGePoint3d(0, 2, 0));
    EXPECT_EQ(shade.longTouches.back()->endPoint(), ZcGePoint3d(20, 2, 0));
    // Positions 0, 3, 6, 9 after the end line's: x = 2, 8, 14, 20.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(longStarts[i + 1].isEqualTo(ZcGePoint3d(2.0 + 6 * i, 0, 0))) << i;
    // Ten strokes stand at x = 2 to 20. Every third is long, starting with the first, which leaves
    // 4, 6, 10, 12, 16 and 18 as short ones.
    EXPECT_EQ(shade.shortTouches.size(), 6u);
    // The stored toe is as it was drawn.
    EXPECT_EQ(slope.GetPolyline(false).positionAt(0), ZcGePoint3d(20, 2, 0));
}

TEST_F(SlopeShade, ByVerticesAClosedCrestAroundAClosedToe) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        TqDbSlope2d slope;
        // The toe runs counter-clockwise in both passes, so the clockwise crest also covers lines
        // that wind in opposite directions.
        if (clockwise)
            shape(slope, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
                  {{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}});
        else
            shape(slope, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                  {{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}});
        EXPECT_EQ(slope.setBuildMethod(TqDbSlope2d::kBuildByVertices), Zcad::eOk);
        EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
        ASSERT_EQ(slope.evaluateSlope(), 1);
        const TqDbSlope2d::ModelShade& shade = slope.modelShade();
        // Step 2 around a crest of 40, running on across every vertex: a
        // stroke starts every 2 along the crest (those whose aim misses the
        // toe are left out), the first and the last on the closing vertex,
        // each ending on the toe; no end lines.
        ASSERT_GE(shade.longTouches.size(), 15u);
        // 40 / 2 gives 20 spacings and, with both the first and the last stroke on the closing
        // vertex, at most 21 strokes.
        EXPECT_LE(shade.longTouches.size(), 21u);
        std::unique_ptr<ZcDbPolyline> crest(slopePolyline(
            clockwise ? std::vector<SlopeVertex>{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}
                      : std::vector<SlopeVertex>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
        EXPECT_EQ(shade.longTouches.front()->startPoint(), shade.longTouches.back()->startPoint());
        for (const auto& touch : shade.longTouches) {
            double along = 0.0;
            // Measures on a copy of the crest with the same start and direction. On the closing
            // vertex the distance may be 0 or 40, and both pass as multiples of 2.
            ASSERT_EQ(crest->getDistAtPoint(touch->startPoint(), along), Zcad::eOk);
            // std::remainder goes to the nearest multiple, so a distance slightly under 2 gives a
            // tiny negative number and not almost 2.
            EXPECT_NEAR(std::remainder(along, 2.0), 0.0, 1e-9) << along;
            const ZcGePoint3d end = touch->endPoint();
            // One coordinate must lie on a side line of the toe square, and the point must also be
            // within the square; the second part rules out the extensions of the sides.
            const bool onToe = (std::fabs(end.x - 3) < 1e-9 || std::fabs(end.x - 7) < 1e-9 ||
                                std::fabs(end.y - 3) < 1e-9 || std::fabs(end.y - 7) < 1e-9) &&
                               end.x > 2.999 && end.x < 7.001 && end.y > 2.999 && end.y < 7.001;
            EXPECT_TRUE(onToe) << end.x << "," << end.y;
        }
        EXPECT_EQ(shade.regions.size(), 1u);
    }
}

TEST_F(SlopeShade, EveryGeneratedLongTouchRunsFromTheCrestToTheToe) {
    tqtp::slopeCalculateRoutine() = keptCalculate;
    tqtp::slopeBuildRegionsRoutine() = keptRegions;
    // The numbers are cast to the build method below, so both ways of building are held to the
    // same rule.
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        TqDbSlope2d slope;
        shape(slope, {{0, 0}, {10, 0}, {20, 3}, {30, 3}}, {{0, 8}, {10, 8}, {20, 11}, {30, 11}});
        EXPECT_EQ(slope.setBuildMethod(static_cast<TqDbSlope2d::BuildMethod>(method)), Zcad::eOk);
        EXPECT_EQ(slope.setStepShading(1.0), Zcad::eOk);
        ASSERT_EQ(slope.evaluateSlope(), 1);
        std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0}, {10, 0}, {20, 3}, {30, 3}}));
        const TqDbSlope2d::ModelShade& shade = slope.modelShade();
        // Guards the loop below from passing on an empty or nearly empty list; the crest is about
        // 30.4 long and the step is 1.
        ASSERT_GT(shade.longTouches.size(), 10u);
        // The toe is the crest moved up by 8.
        auto crestY = [](double x) { return x <= 10 ? 0.0 : x <= 20 ? 0.3 * (x - 10) : 3.0; };
        for (const auto& touch : shade.longTouches) {
            ZcGePoint3d onCrest;
            crest->getClosestPointTo(touch->startPoint(), onCrest);
            EXPECT_LT(onCrest.distanceTo(touch->startPoint()), 1e-6);
            const ZcGePoint3d end = touch->endPoint();
            // The end must lie in the band between crest and toe, not exactly on the toe. At x =
            // 15 the crest is at 1.5, so y may be from 1.5 to 9.5.
            EXPECT_GE(end.y, crestY(end.x) - 1e-6) << end.x << "," << end.y;
            EXPECT_LE(end.y, crestY(end.x) + 8.0 + 1e-6) << end.x << "," << end.y;
        }
    }
}

}  // namespace
