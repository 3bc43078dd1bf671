// How a 2D slope shows itself: the drawing in plan and in other views seen
// through a recording context, the explode, the plan model, the listing, and
// the style bringing its slopes up to date.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtpslopetesting.h"
#include "tqtptesting.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbwipeout.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using Kind = tqheadless::RecordedPrimitive::Kind;
using tqheadless::RecordedPrimitive;
using tqtptest::slopePolyline;
using tqtptest::SlopeVertex;

// The helpers feed each other: shape gives a slope its two lines, drawn runs it through a
// recording context and returns the primitives in drawing order, and countMarked picks out those
// of one marker. With nc crest and nt toe vertices, crest segments carry markers from 1, toe
// segments from nc, and all strokes share nc + nt - 1. For the shape used here that makes 1 and 2,
// 3, and 4. Tests compare the recorded primitives with what modelShade() holds.
struct SlopeDraw : tqtptest::SlopeDrawing {
    // A crest of 3 vertices below a straight toe of 2.
    static void shape(TqDbSlope2d& slope) {
        // Both polylines die when this function returns while the tests go on using the slope, so
        // the slope must not depend on these pointers afterwards.
        std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0}, {10, 0}, {20, 5}}));
        std::unique_ptr<ZcDbPolyline> toe(slopePolyline({{0, 10}, {20, 12}}));
        slope.SetPolyline(crest.get(), true);
        slope.SetPolyline(toe.get(), false);
    }
    // Each call records into a fresh context, so primitives of an earlier drawing cannot mix in.
    // The regen type and the dragging flag have to be set before drawEntity, because the slope
    // chooses what to draw from them.
    static std::vector<RecordedPrimitive> drawn(TqDbSlope2d& slope,
                                                ZcGiRegenType regen = kZcGiStandardDisplay,
                                                bool dragging = false) {
        tqheadless::RecordingWorldDraw wd;
        wd.setRegenType(regen);
        wd.setDragging(dragging);
        wd.drawEntity(&slope);
        return wd.primitives();
    }
    // The primitives drawn with the marker, outside the block.
    static std::size_t countMarked(const std::vector<RecordedPrimitive>& all, std::int64_t marker) {
        // count_if returns a signed difference; the cast lets the result be compared with
        // container sizes and unsigned literals without a signedness mismatch.
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(),
                          [&](const RecordedPrimitive& p) { return p.marker == marker; }));
    }
};

// A failed ASSERT in here leaves only this helper, and the calling test runs on. Callers must
// therefore not index the list on the strength of this check alone.
void expectRedBlockFirst(const std::vector<RecordedPrimitive>& all) {
    ASSERT_FALSE(all.empty());
    const RecordedPrimitive& block = all.front();
    EXPECT_EQ(block.kind, Kind::kPolygon);
    EXPECT_EQ(block.traits.colorIndex, 1);
    EXPECT_EQ(block.traits.fillType, kZcGiFillAlways);
    ASSERT_EQ(block.points.size(), 4u);
    // The extents of crest and toe together, at z = 0.
    EXPECT_TRUE(block.points[0].isEqualTo(ZcGePoint3d(0, 0, 0)));
    // The crest spans y from 0 to 5 and the toe from 10 to 12, both x from 0 to 20, so the common
    // box is 20 by 12. Its corners run from the lower left up, across and down.
    EXPECT_TRUE(block.points[1].isEqualTo(ZcGePoint3d(0, 12, 0)));
    EXPECT_TRUE(block.points[2].isEqualTo(ZcGePoint3d(20, 12, 0)));
    EXPECT_TRUE(block.points[3].isEqualTo(ZcGePoint3d(20, 0, 0)));
}

// Nothing here calls evaluateSlope, which is the state under test: lines are set but no strokes
// exist yet.
TEST_F(SlopeDraw, ANeverComputedSlopeShowsTheRedBlockThenTheToeInPlan) {
    TqDbSlope2d slope;
    shape(slope);
    const auto plan = drawn(slope);
    expectRedBlockFirst(plan);
    // The toe's one segment (marker nc + 0); no crest line, no strokes.
    EXPECT_EQ(countMarked(plan, 3), 1u);
    // Marker 1 is the first crest segment. The stroke marker below works out as 3 + 2 - 1 = 4.
    EXPECT_EQ(countMarked(plan, 1), 0u);
    EXPECT_EQ(countMarked(plan, 3 + 2 - 1), 0u);
    // Starts at 1 because entry 0 is the block itself; no later primitive may be solidly filled.
    for (std::size_t i = 1; i < plan.size(); ++i)
        EXPECT_NE(plan[i].traits.fillType, kZcGiFillAlways);

    // In a shaded view the block stands alone: the toe line that plan adds is left out.
    const auto shaded = drawn(slope, kZcGiHideOrShadeCommand);
    expectRedBlockFirst(shaded);
    EXPECT_EQ(shaded.size(), 1u);
}

TEST_F(SlopeDraw, CrossingLinesShowTheBlockAndBothLinesInTheirOwnTraits) {
    TqDbSlope2d slope;
    // The two lines are the diagonals of a 20 by 12 rectangle and cross at (10, 6).
    std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0}, {20, 12}}));
    std::unique_ptr<ZcDbPolyline> toe(slopePolyline({{0, 12}, {20, 0}}));
    slope.SetPolyline(crest.get(), true);
    slope.SetPolyline(toe.get(), false);
    // Two different weights let the checks below tell that each line is drawn with its own traits
    // and not with the other's.
    EXPECT_EQ(slope.setLineWeightUp(ZcDb::kLnWt050), Zcad::eOk);
    EXPECT_EQ(slope.setLineWeightDown(ZcDb::kLnWt030), Zcad::eOk);
    // Crossing lines make the evaluation return 0 instead of 1, and the crossing flag in the model
    // gives the reason.
    EXPECT_EQ(slope.evaluateSlope(), 0);
    ASSERT_EQ(slope.modelShade().crossing, 1);
    const auto all = drawn(slope);
    // Block, crest and toe and nothing more, so no stroke was drawn. The size is asserted because
    // the entries are indexed next.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kind, Kind::kPolygon);
    // Crest segment 1, then the toe's segment 0 at nc + 0.
    EXPECT_EQ(all[1].marker, 1);
    EXPECT_EQ(all[1].traits.lineWeight, ZcDb::kLnWt050);
    EXPECT_EQ(all[2].marker, 2);
    EXPECT_EQ(all[2].traits.lineWeight, ZcDb::kLnWt030);
}

TEST_F(SlopeDraw, AComputedSlopeDrawsStrokesCrestAndToeInPlanAndRegionsElsewhere) {
    TqDbSlope2d slope;
    shape(slope);
    EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kReinforced), Zcad::eOk);
    // The type and length are set before the evaluation, since the strokes are computed there. The
    // asserts after it make sure that long strokes, short strokes and regions all exist, or the
    // counts below would prove little.
    slope.setLengthLong(4.0);
    ASSERT_EQ(slope.evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    ASSERT_FALSE(shade.longTouches.empty());
    ASSERT_FALSE(shade.shortTouches.empty());
    ASSERT_FALSE(shade.regions.empty());

    // Once the slope is computed the red block is gone, so the first primitive is no longer a
    // polygon.
    const auto plan = drawn(slope);
    EXPECT_NE(plan.front().kind, Kind::kPolygon);
    const std::size_t strokes =
        shade.longTouches.size() + shade.shortTouches.size() + shade.dots.length();
    // Strokes and dots share marker nc + nt - 1 = 4; the crest line's two
    // segments 1 and 2, the toe's segment 3.
    EXPECT_EQ(countMarked(plan, 4), strokes);
    EXPECT_EQ(countMarked(plan, 1), 1u);
    EXPECT_EQ(countMarked(plan, 2), 1u);
    EXPECT_EQ(countMarked(plan, 3), 1u);

    // Both views show one polyline per region and nothing else: the equal size rules out any
    // stroke, crest or toe line.
    for (ZcGiRegenType regen : {kZcGiHideOrShadeCommand, kZcGiRenderCommand}) {
        const auto shaded = drawn(slope, regen);
        EXPECT_EQ(shaded.size(), shade.regions.size());
        for (const auto& p : shaded) EXPECT_EQ(p.kind, Kind::kPline);
    }

    // While dragging, only the two outlines are drawn, strokes being left out. The point counts
    // identify them: 3 for the crest, which comes first, and 2 for the toe.
    const auto dragged = drawn(slope, kZcGiStandardDisplay, true);
    ASSERT_EQ(dragged.size(), 2u);
    EXPECT_EQ(dragged[0].points.size(), 3u);
    EXPECT_EQ(dragged[1].points.size(), 2u);
}

TEST_F(SlopeDraw, TheStyleComponentsHideTheirPartsAndDotsFollowTheShortStrokes) {
    // The style is set up through the raw pointer only until it is added to the drawing; from then
    // on it is reached through its id.
    auto* style = new TqDbSlope2dStyle();
    EXPECT_EQ(style->setSlopeType(TqDbSlope2d::kReinforced), Zcad::eOk);
    style->setBackgroundFill(0);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite);
    shape(*slope);
    slope->setStyleId(styleId);
    ASSERT_EQ(slope->evaluateSlope(), 1);
    const TqDbSlope2d::ModelShade& shade = slope->modelShade();
    // The counts are taken once, before any part is hidden. No evaluateSlope follows the later
    // style changes, so hiding a part affects what is drawn and not which strokes were computed.
    const std::size_t longs = shade.longTouches.size(), shorts = shade.shortTouches.size(),
                      dots = static_cast<std::size_t>(shade.dots.length());
    ASSERT_GT(longs, 0u);
    ASSERT_GT(shorts, 0u);
    EXPECT_EQ(countMarked(drawn(*slope), 4), longs + shorts + dots);
    // The smart pointer closes the style when the lambda returns, so it is no longer open for
    // write when the slope is next drawn.
    auto component = [&](int index, bool visible) {
        ZcDbObjectPointer<TqDbSlope2dStyle> opened(styleId, ZcDb::kForWrite);
        opened->displayStyle2dAt(index)->setVisible(visible);
    };
    component(TqDbSlope2dStyle::kLongTouches, false);
    // The dots stay while only the long strokes are hidden.
    EXPECT_EQ(countMarked(drawn(*slope), 4), shorts + dots);
    component(TqDbSlope2dStyle::kLongTouches, true);
    // Long strokes are switched back on first, so that this step hides the short ones alone. The
    // dots go with them, which leaves exactly the long count.
    component(TqDbSlope2dStyle::kShortTouches, false);
    EXPECT_EQ(countMarked(drawn(*slope), 4), longs);
    component(TqDbSlope2dStyle::kShortTouches, true);
    component(TqDbSlope2dStyle::kUpperBorder, false);
    component(TqDbSlope2dStyle::kBottomBorder, false);
    const auto lines = drawn(*slope);
    // The counts are unsigned, so a sum of zero means that each of the three segments is missing.
    EXPECT_EQ(countMarked(lines, 1) + countMarked(lines, 2) + countMarked(lines, 3), 0u);
}

TEST_F(SlopeDraw, ExplodeGivesWipeoutsOnlyForRegionsOfMoreThanTwoVertices) {
    TqDbSlope2d slope;
    shape(slope);
    slope.setBackgroundFill(1);
    ASSERT_EQ(slope.evaluateSlope(), 1);
    std::size_t wide = 0;
    // The comparison adds 1 for a region of three or more vertices and 0 for a two-vertex one,
    // which encloses no area. The assert below keeps the final comparison from passing as 0
    // against 0.
    for (const auto& region : slope.modelShade().regions) wide += region->numVerts() > 2;
    ASSERT_GT(wide, 0u);
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(slope.explode(entities), Zcad::eOk);
    std::size_t wipeouts = 0;
    // The exploded entities belong to the caller, so each is deleted here, after the cast has
    // looked at its type.
    for (void* e : entities) {
        wipeouts += ZcDbWipeout::cast(static_cast<ZcDbEntity*>(e)) != nullptr;
        delete static_cast<ZcDbEntity*>(e);
    }
    EXPECT_EQ(wipeouts, wide);
}

TEST_F(SlopeDraw, ThePlanModelIsCrestAndToeInTheSlopesPropertiesWithAContinuousLinetype) {
    TqDbSlope2d slope;
    shape(slope);
    slope.setColorIndex(3);
    slope.setLineWeight(ZcDb::kLnWt035);
    ZcDbVoidPtrArray entities;
    // If model2d only appended, the length would be 3 instead of 2, and the assert would stop the
    // test before the loop reached the null.
    entities.append(nullptr);  // emptied first
    ASSERT_TRUE(slope.model2d(entities));
    ASSERT_EQ(entities.length(), 2);
    for (void* e : entities) {
        // Takes over the entity, so it is freed at the end of each pass.
        std::unique_ptr<ZcDbEntity> entity(static_cast<ZcDbEntity*>(e));
        EXPECT_EQ(entity->layerId(), slope.layerId());
        EXPECT_EQ(entity->colorIndex(), 3);
        EXPECT_EQ(entity->lineWeight(), ZcDb::kLnWt035);
        EXPECT_EQ(entity->linetypeId(), db()->continuousLinetype());
    }
}

TEST_F(SlopeDraw, TheListingPrintsTheSettingsAndTheVertices) {
    TqDbSlope2d slope;
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 180 degrees. On a chord
    // of 10 that gives radius 5 and centre (5, 0).
    std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0, 1.0}, {10, 0}}));
    std::unique_ptr<ZcDbPolyline> toe(slopePolyline({{0, 10}, {10, 10}}));
    slope.SetPolyline(crest.get(), true);
    slope.SetPolyline(toe.get(), false);
    // A negative length is a percentage: -50 is listed below as 50.0000%, followed by the wording
    // for the chosen percent method.
    slope.setLengthLong(-50.0);
    EXPECT_EQ(slope.setPercentMethodLong(TqDbSlope2d::kPercentOfRegionMax), Zcad::eOk);
    // The raw weights -2 and -3 are listed as BYBLOCK and Default. The weight of the short strokes
    // is left unset and comes out as BYLAYER.
    EXPECT_EQ(slope.setLineWeightUp(static_cast<ZcDb::LineWeight>(-2)), Zcad::eOk);
    EXPECT_EQ(slope.setLineWeightDown(static_cast<ZcDb::LineWeight>(-3)), Zcad::eOk);
    EXPECT_EQ(slope.setLineWeightLong(ZcDb::kLnWt025), Zcad::eOk);
    zcedCommandLine().clearTranscript();
    static_cast<const ZcDbEntity&>(slope).list();
    const std::wstring text = zcedCommandLine().transcript();
    // Uses EXPECT, so one missing piece of text does not hide the others.
    auto has = [&](const std::wstring& part) {
        EXPECT_NE(text.find(part), std::wstring::npos) << std::string(part.begin(), part.end());
    };
    // Settings right-aligned in 32 places, vertex labels in 16.
    auto setting = [](const std::wstring& caption, const std::wstring& value) {
        // The caption must not be longer than 32 characters, or the unsigned subtraction wraps.
        // The longest one used has 27 and gets 5 spaces.
        return L"\n" + std::wstring(32 - caption.size(), L' ') + caption + L" " + value;
    };
    auto labelled = [](const std::wstring& label, const std::wstring& value) {
        return L"\n" + std::wstring(16 - label.size(), L' ') + label + L"  " + value;
    };
    has(setting(L"Длина длинных штрихов:", L"50.0000% от макс.длины штриха по области"));
    has(setting(L"Вес линии бровки:", L"BYBLOCK"));
    has(setting(L"Вес линии подошвы:", L"Default"));
    has(setting(L"Вес линии длинных штрихов:", L"0.25"));
    has(setting(L"Вес линии коротких штрихов:", L"BYLAYER"));
    has(L"\nКоординаты точек бровки откоса:\n");
    has(L"\n\nКоординаты точек подошвы откоса:\n");
    // The half circle from (0, 0) to (10, 0): bulge, centre, radius, angles.
    has(labelled(L"точка 1:", L"X= 0.0000  Y= 0.0000  Z= 0.0000"));
    has(labelled(L"кривизна:", L"1.0000"));
    has(labelled(L"радиус:", L"5.0000"));
    // Seen from the centre (5, 0), the start point (0, 0) lies in the direction of 180 degrees.
    has(labelled(L"начальный угол:", L"180.0000"));
    has(labelled(L"точка 2:", L"X= 10.0000  Y= 0.0000  Z= 0.0000"));
    // The check stops before the y value, which is zero up to rounding and might be printed with
    // either sign.
    EXPECT_NE(text.find(labelled(L"центр:", L"X= 5.0000  Y= ")), std::wstring::npos);
}

TEST_F(SlopeDraw, AStyleChangeReachesEverySlopeAndRedrawsEveryEntity) {
    auto* style = new TqDbSlope2dStyle();
    EXPECT_EQ(style->setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
    EXPECT_EQ(style->setStepShading(1.0), Zcad::eOk);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    std::vector<ZcDbObjectId> slopes;
    for (int i = 0; i < 2; ++i) {
        slopes.push_back(tqtest::addToModelSpace(db(), new TqDbSlope2d()));
        // Each slope is closed at the end of its pass, so that strokes and the style's update can
        // open it again later.
        ZcDbObjectPointer<TqDbSlope2d> slope(slopes.back(), ZcDb::kForWrite);
        shape(*slope);
        slope->setStyleId(styleId);
        ASSERT_EQ(slope->evaluateSlope(), 1);
    }
    auto strokes = [&](const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbSlope2d> slope(id, ZcDb::kForRead);
        return slope->modelShade().longTouches.size();
    };
    const std::size_t before = strokes(slopes[0]);
    // A line in the list is no slope: it is redrawn all the same.
    const ZcDbObjectId lineId =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)));
    {
        // This block closes the style before it is reopened for the update. Only the line is
        // appended by hand, yet the two slopes are among the updates counted at the end.
        ZcDbObjectPointer<TqDbSlope2dStyle> opened(styleId, ZcDb::kForWrite);
        EXPECT_EQ(opened->setStepShading(0.5), Zcad::eOk);
        opened->referenceEntityAppend(lineId);
    }
    zcedCommandLine().clearTranscript();
    // The updates are compared with this starting count, so earlier ones do not matter.
    const auto updatesBefore = zcedCommandLine().entityUpdates().size();
    {
        ZcDbObjectPointer<TqDbSlope2dStyle> opened(styleId, ZcDb::kForRead);
        opened->referenceUpdate();
    }
    // Half the step should give about twice the strokes. Asking for more than one and a half times
    // leaves room for rounding and the ends: 20 strokes would have to become more than 30.
    EXPECT_GT(strokes(slopes[0]), before + before / 2);
    EXPECT_EQ(strokes(slopes[1]), strokes(slopes[0]));
    // Two slopes and the line make three.
    EXPECT_EQ(zcedCommandLine().entityUpdates().size(), updatesBefore + 3);
}

}  // namespace
