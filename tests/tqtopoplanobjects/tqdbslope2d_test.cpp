// The 2D slope's data: defaults, the checks of its setters, copying, crest
// and toe from drawing objects, the outline, the style link and cloning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/drawingtesting.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtpslopetesting.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdblineweight.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqtptest::slope3dPolyline;
using tqtptest::slopePoints;
using tqtptest::slopePolyline;

// Gives these tests a suite name of their own; the set-up is all in SlopeDrawing.
struct SlopeData : tqtptest::SlopeDrawing {};

// The caller passes the continuous linetype because it is an object of the drawing, and its id
// differs from one drawing to the next.
void expectSlopeDefaults(const TqDbSlope2d& slope, const ZcDbObjectId& continuous) {
    EXPECT_EQ(slope.slopeType(), TqDbSlope2d::kReinforced);
    EXPECT_EQ(slope.buildMethod(), TqDbSlope2d::kBuildByStep);
    EXPECT_EQ(slope.shadeDirection(), TqDbSlope2d::kShadeForward);
    EXPECT_EQ(slope.shadeDeadMethod(), 2);
    EXPECT_EQ(slope.percentMethodLong(), TqDbSlope2d::kPercentOfStroke);
    EXPECT_EQ(slope.percentMethodShort(), TqDbSlope2d::kPercentOfStroke);
    EXPECT_EQ(slope.stepShading(), 2.0);
    EXPECT_EQ(slope.lengthLong(), 1e10);
    EXPECT_EQ(slope.lengthShort(), 1.5);
    for (ZcDb::LineWeight weight : {slope.lineWeightUp(), slope.lineWeightDown(),
                                    slope.lineWeightLong(), slope.lineWeightShort()})
        EXPECT_EQ(weight, ZcDb::kLnWtByLayer);
    EXPECT_EQ(slope.linetypeUp(), continuous);
    EXPECT_EQ(slope.linetypeDown(), continuous);
    EXPECT_EQ(slope.backgroundFill(), 0);
    EXPECT_EQ(slope.weedAngle(), 0.0);
}

TEST_F(SlopeData, ANewSlopeHasTheDefaultsAndNoStrokes) {
    TqDbSlope2d slope;
    expectSlopeDefaults(slope, db()->continuousLinetype());
    // If the drawing had no such linetype, the comparison of the defaults would pass with two null
    // ids.
    EXPECT_FALSE(db()->continuousLinetype().isNull());
    EXPECT_TRUE(slope.styleId().isNull());
    EXPECT_EQ(slope.modelShade().valid, 0);
    EXPECT_EQ(slope.modelShade().crossing, 0);
    // A slope without a crest answers an empty polyline, so callers can ask for the vertex count
    // without checking first.
    EXPECT_EQ(slope.GetPolyline(true).numVerts(), 0u);
    CLSID id{};
    // COM clients find the entity's wrapper by this class id, so its value is pinned part by part
    // and must stay the same.
    ASSERT_EQ(slope.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x44F5E297u);
    EXPECT_EQ(id.Data2, 0x341B);
    EXPECT_EQ(id.Data3, 0x4C45);
    const unsigned char tail[8] = {0x8C, 0x1D, 0x4B, 0x1A, 0xD2, 0x15, 0xD7, 0x57};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], tail[i]);
    EXPECT_STREQ(TqDbSlope2d::percentMethodText(TqDbSlope2d::kPercentOfStroke),
                 L"от текущей длины полного штриха");
    EXPECT_STREQ(TqDbSlope2d::percentMethodText(TqDbSlope2d::kPercentOfPolygonMax),
                 L"от макс.длины штриха по полигону");
    EXPECT_STREQ(TqDbSlope2d::percentMethodText(TqDbSlope2d::kPercentOfRegionMax),
                 L"от макс.длины штриха по области");
    EXPECT_STREQ(TqDbSlope2d::percentMethodText(TqDbSlope2d::kPercentOfRegionMeanMax),
                 L"от средн.макс.длины штриха по области");
    // The methods run from 0 to 3. A number outside them gives an empty text and not a null
    // pointer, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(TqDbSlope2d::percentMethodText(static_cast<TqDbSlope2d::PercentMethod>(4)), L"");
}

TEST_F(SlopeData, EnumerationSettersCheckTheLowEightBits) {
    // One setter call on a new slope: the number passed, the status wanted and the number stored
    // afterwards. On a refusal the stored number is the default of that property.
    struct Case {
        const char* name;
        // Plain function pointers are enough, as the lambdas below capture nothing and convert to
        // them.
        Zcad::ErrorStatus (*set)(TqDbSlope2d&, int);
        int (*get)(const TqDbSlope2d&);
        int value;
        Zcad::ErrorStatus status;
        int stored;
    };
    // The setters are called through int, so that numbers with no enumerator can reach them.
    auto setType = [](TqDbSlope2d& s, int v) {
        return s.setSlopeType(static_cast<TqDbSlope2d::SlopeType>(v));
    };
    auto getType = [](const TqDbSlope2d& s) { return static_cast<int>(s.slopeType()); };
    auto setMethod = [](TqDbSlope2d& s, int v) {
        return s.setBuildMethod(static_cast<TqDbSlope2d::BuildMethod>(v));
    };
    auto getMethod = [](const TqDbSlope2d& s) { return static_cast<int>(s.buildMethod()); };
    auto setDirection = [](TqDbSlope2d& s, int v) {
        return s.setShadeDirection(static_cast<TqDbSlope2d::ShadeDirection>(v));
    };
    auto getDirection = [](const TqDbSlope2d& s) { return static_cast<int>(s.shadeDirection()); };
    auto setDead = [](TqDbSlope2d& s, int v) {
        return s.setShadeDeadMethod(static_cast<TqDbSlope2d::ShadeDeadMethod>(v));
    };
    auto getDead = [](const TqDbSlope2d& s) { return static_cast<int>(s.shadeDeadMethod()); };
    auto setLong = [](TqDbSlope2d& s, int v) {
        return s.setPercentMethodLong(static_cast<TqDbSlope2d::PercentMethod>(v));
    };
    auto getLong = [](const TqDbSlope2d& s) { return static_cast<int>(s.percentMethodLong()); };
    auto setShort = [](TqDbSlope2d& s, int v) {
        return s.setPercentMethodShort(static_cast<TqDbSlope2d::PercentMethod>(v));
    };
    auto getShort = [](const TqDbSlope2d& s) { return static_cast<int>(s.percentMethodShort()); };
    // Only the low byte counts, and it is also what gets stored. For the slope type, 256 has the
    // low byte 0 and is taken as 0, and 259 is 256 + 3 and is taken as 3. The number 4 is past the
    // last type, so it is refused and the default 1 stays.
    const Case cases[] = {
        {"type 4", setType, getType, 4, Zcad::eInvalidInput, 1},
        {"type 256", setType, getType, 256, Zcad::eOk, 0},
        {"type 3", setType, getType, 3, Zcad::eOk, 3},
        {"type 259", setType, getType, 259, Zcad::eOk, 3},
        {"method 2", setMethod, getMethod, 2, Zcad::eInvalidInput, 0},
        {"method 1", setMethod, getMethod, 1, Zcad::eOk, 1},
        {"direction 2", setDirection, getDirection, 2, Zcad::eInvalidInput, 0},
        {"direction 1", setDirection, getDirection, 1, Zcad::eOk, 1},
        {"dead 3", setDead, getDead, 3, Zcad::eInvalidInput, 2},
        {"dead 0", setDead, getDead, 0, Zcad::eOk, 0},
        {"long 4", setLong, getLong, 4, Zcad::eInvalidInput, 0},
        {"long 3", setLong, getLong, 3, Zcad::eOk, 3},
        {"short 5", setShort, getShort, 5, Zcad::eInvalidInput, 0},
        {"short 2", setShort, getShort, 2, Zcad::eOk, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new slope for each case, because a refused value is checked against the default and
        // not against what the case before stored.
        TqDbSlope2d slope;
        EXPECT_EQ(c.set(slope, c.value), c.status);
        EXPECT_EQ(c.get(slope), c.stored);
    }
}

TEST_F(SlopeData, NumberSettersKeepTheirValueOnBadInput) {
    TqDbSlope2d slope;
    // The step has to be above zero. A refused value leaves the old one in place, here the default
    // 2.0.
    EXPECT_EQ(slope.setStepShading(0.0), Zcad::eInvalidInput);
    EXPECT_EQ(slope.setStepShading(-1.0), Zcad::eInvalidInput);
    EXPECT_EQ(slope.stepShading(), 2.0);
    EXPECT_EQ(slope.setStepShading(0.5), Zcad::eOk);
    EXPECT_EQ(slope.stepShading(), 0.5);
    // The lengths have no such check: negative numbers and zero are stored as given.
    EXPECT_EQ(slope.setLengthLong(-50.0), Zcad::eOk);
    EXPECT_EQ(slope.lengthLong(), -50.0);
    EXPECT_EQ(slope.setLengthShort(0.0), Zcad::eOk);
    EXPECT_EQ(slope.lengthShort(), 0.0);

    // 24 lies in the range of lineweights but is none of the listed ones, the nearest being 25.
    // Below, -4 is past the last special value, -3. Both are refused and ByLayer stays.
    EXPECT_EQ(slope.setLineWeightUp(static_cast<ZcDb::LineWeight>(24)), Zcad::eInvalidInput);
    EXPECT_EQ(slope.lineWeightUp(), ZcDb::kLnWtByLayer);
    EXPECT_EQ(slope.setLineWeightUp(ZcDb::kLnWt050), Zcad::eOk);
    EXPECT_EQ(slope.setLineWeightDown(ZcDb::kLnWtByBlock), Zcad::eOk);
    EXPECT_EQ(slope.setLineWeightLong(static_cast<ZcDb::LineWeight>(-4)), Zcad::eInvalidInput);
    EXPECT_EQ(slope.setLineWeightShort(ZcDb::kLnWt030), Zcad::eOk);
    EXPECT_EQ(slope.lineWeightUp(), ZcDb::kLnWt050);
    EXPECT_EQ(slope.lineWeightDown(), ZcDb::kLnWtByBlock);
    EXPECT_EQ(slope.lineWeightLong(), ZcDb::kLnWtByLayer);
    EXPECT_EQ(slope.lineWeightShort(), ZcDb::kLnWt030);

    // The setter returns no status, so an ignored value shows only in the unchanged angle. 0.6 is
    // above the limit of about 0.5236. NaN is false in every ordered comparison, so a check that
    // only asks for too small or too large would let it through.
    for (double ignored : {0.6, -0.1, 1e300, std::nan("")}) {
        slope.setWeedAngle(ignored);
        EXPECT_EQ(slope.weedAngle(), 0.0) << ignored;
    }
    // The limit itself is accepted. It is pi/6, or 30 degrees.
    slope.setWeedAngle(TqDbSlope2dSettings::kMaxWeedAngle);
    EXPECT_EQ(slope.weedAngle(), 0.5235987755982988);
    slope.setBackgroundFill(5);
    // The flag is kept as 0 or 1, so 5 becomes 1.
    EXPECT_EQ(slope.backgroundFill(), 1);
    slope.setBackgroundFill(0);
    EXPECT_EQ(slope.backgroundFill(), 0);
}

TEST_F(SlopeData, LinetypesByNameComeFromTheWorkingDrawing) {
    TqDbSlope2d slope;
    // An id that stands for no linetype: the setter taking an id stores it unchecked, while the
    // one taking a name has to look the name up.
    const ZcDbObjectId stored = ZcDbObjectId().setFromOldId(12345);
    EXPECT_EQ(slope.setLinetypeUp(stored), Zcad::eOk);
    EXPECT_EQ(slope.linetypeUp(), stored);
    EXPECT_EQ(slope.setLinetypeUp(L"ByLayer"), Zcad::eOk);
    EXPECT_EQ(slope.linetypeUp(), db()->byLayerLinetype());
    // An unknown name is answered with an error, and the linetype set before stays.
    EXPECT_NE(slope.setLinetypeDown(L"НетТакого"), Zcad::eOk);
    EXPECT_EQ(slope.linetypeDown(), db()->continuousLinetype());
    // The slope is in no drawing, so names are looked up in the working one. With none set the
    // call must answer an error instead of following a null pointer.
    zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(slope.setLinetypeDown(L"ByLayer"), Zcad::eNullObjectPointer);
    // Pins the number behind the name, for callers that see the status as an integer.
    EXPECT_EQ(static_cast<int>(Zcad::eNullObjectPointer), 15);
    EXPECT_EQ(slope.linetypeDown(), db()->continuousLinetype());
    // Put back so that the rest of the fixture finds its drawing again. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
}

TEST_F(SlopeData, CopyFromTakesEverythingAndRefusesAnotherClass) {
    TqDbSlope2d source;
    std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0}, {10, 0}, {20, 5}}));
    std::unique_ptr<ZcDbPolyline> toe(slopePolyline({{0, -5}, {20, -5}}));
    // The polylines stay with their unique_ptrs, so the slope has to take over their geometry and
    // not the pointers.
    source.SetPolyline(crest.get(), true);
    source.SetPolyline(toe.get(), false);
    EXPECT_EQ(source.setSlopeType(TqDbSlope2d::kMiningBench), Zcad::eOk);
    source.setLengthShort(3.0);
    source.setWeedAngle(0.2);
    source.setBackgroundFill(1);
    EXPECT_EQ(source.setLinetypeDown(db()->byLayerLinetype()), Zcad::eOk);
    // modelShade() gives only a const view, so the probe is used to fill in strokes as if they had
    // been calculated.
    TqDbSlope2dProbe::shade(source).valid = 1;
    TqDbSlope2dProbe::shade(source).longTouches.push_back(
        std::make_unique<ZcGeLineSeg3d>(ZcGePoint3d(1, 0, 0), ZcGePoint3d(1, -5, 0)));
    TqDbSlope2dProbe::shade(source).dots.append(ZcGePoint3d(2, -1, 0));
    TqDbSlope2dProbe::shade(source).regions.push_back(
        std::unique_ptr<ZcDbPolyline>(slopePolyline({{0, 0}, {1, 0}, {1, 1}})));

    TqDbSlope2d copy;
    ASSERT_EQ(copy.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(copy.slopeType(), TqDbSlope2d::kMiningBench);
    EXPECT_EQ(copy.lengthShort(), 3.0);
    EXPECT_EQ(copy.weedAngle(), 0.2);
    EXPECT_EQ(copy.backgroundFill(), 1);
    EXPECT_EQ(copy.linetypeDown(), db()->byLayerLinetype());
    EXPECT_EQ(copy.GetPolyline(true).numVerts(), 3u);
    EXPECT_EQ(copy.GetPolyline(false).numVerts(), 2u);
    const TqDbSlope2d::ModelShade& shade = copy.modelShade();
    EXPECT_EQ(shade.valid, 1);
    ASSERT_EQ(shade.longTouches.size(), 1u);
    // The segments and regions are owned through unique_ptr, so the copy must make its own. The
    // pointers differ while the points are equal.
    EXPECT_NE(shade.longTouches[0].get(), TqDbSlope2dProbe::shade(source).longTouches[0].get());
    EXPECT_EQ(shade.longTouches[0]->endPoint(), ZcGePoint3d(1, -5, 0));
    EXPECT_EQ(shade.dots.length(), 1);
    ASSERT_EQ(shade.regions.size(), 1u);
    EXPECT_EQ(shade.regions[0]->numVerts(), 3u);

    zrx::clearAbortLog();
    ZcDbLine line;
    // A line is an entity too, but not a slope. The call reports the mismatch in the abort log,
    // answers eInvalidInput and leaves the target as it was, which the slope type below confirms.
    EXPECT_EQ(copy.copyFrom(&line), Zcad::eInvalidInput);
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    EXPECT_EQ(copy.slopeType(), TqDbSlope2d::kMiningBench);
}

TEST_F(SlopeData, CrestAndToeComeFromDrawingObjectsOfFourKinds) {
    TqDbSlope2d slope;
    // A line or a circle is no crest: 0, nothing changes.
    const ZcDbObjectId line =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 0, 0)));
    const ZcDbObjectId circle = tqtest::addToModelSpace(
        db(), new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 2.0));
    EXPECT_EQ(slope.SetPolylineId(line, true), 0);
    EXPECT_EQ(slope.SetPolylineId(circle, false), 0);
    EXPECT_EQ(slope.GetPolyline(true).numVerts(), 0u);
    EXPECT_EQ(slope.GetPolyline(false).numVerts(), 0u);
    // An object that cannot be opened: 1, nothing changes.
    EXPECT_EQ(slope.SetPolylineId(ZcDbObjectId(), true), 1);
    // 1 is also the answer when a polyline was taken, as for the square below. The vertex count is
    // what shows that nothing changed.
    EXPECT_EQ(slope.GetPolyline(true).numVerts(), 0u);

    // A flagged-closed square is closed explicitly: five vertices.
    const ZcDbObjectId square =
        tqtest::addToModelSpace(db(), slopePolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true));
    EXPECT_EQ(slope.SetPolylineId(square, true), 1);
    // GetPolyline returns a separate object, so it has to be asked again after each SetPolylineId;
    // an earlier result does not follow the change.
    TqDb3dPolyline crest = slope.GetPolyline(true);
    ASSERT_EQ(crest.numVerts(), 5u);
    // The fifth vertex repeats the first, so the closing side no longer depends on a closed flag.
    EXPECT_EQ(crest.positionAt(4), ZcGePoint3d(0, 0, 0));

    // A 3D polyline of the system gives its plan only.
    auto* lifted = new TqDb3dPolyline(slope3dPolyline({{0, 0}, {3, 0}, {3, 3}}));
    // Raises the middle vertex to 7 so that the loss of height can be seen: the toe must have (3,
    // 0, 0) there and not (3, 0, 7).
    lifted->setElevationAt(1, 7.0);
    const ZcDbObjectId liftedId = tqtest::addToModelSpace(db(), lifted);
    EXPECT_EQ(slope.SetPolylineId(liftedId, false), 1);
    TqDb3dPolyline toe = slope.GetPolyline(false);
    ASSERT_EQ(toe.numVerts(), 3u);
    EXPECT_EQ(toe.positionAt(1), ZcGePoint3d(3, 0, 0));

    // An old-style 2D polyline and a host 3D polyline.
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(0, 0, 0));
    points.append(ZcGePoint3d(6, 0, 0));
    points.append(ZcGePoint3d(6, 2, 0));
    const ZcDbObjectId old2d =
        tqtest::addToModelSpace(db(), new ZcDb2dPolyline(ZcDb::k2dSimplePoly, points));
    EXPECT_EQ(slope.SetPolylineId(old2d, true), 1);
    EXPECT_EQ(slope.GetPolyline(true).numVerts(), 3u);
    EXPECT_EQ(slope.GetPolyline(true).positionAt(2), ZcGePoint3d(6, 2, 0));
    // Makes four points whose last equals the first, in a polyline not flagged as closed. The
    // three points used before had different ends and stayed three.
    points.append(ZcGePoint3d(0, 0, 0));
    const ZcDbObjectId host3d =
        tqtest::addToModelSpace(db(), new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points));
    EXPECT_EQ(slope.SetPolylineId(host3d, false), 1);
    // Its ends coincide while it is open: one more copy of the first point.
    EXPECT_EQ(slope.GetPolyline(false).numVerts(), 5u);
}

TEST_F(SlopeData, TheOutlineJoinsTheCrestEndToTheNearerToeEnd) {
    struct Case {
        const char* name;
        std::vector<tqtptest::SlopeVertex> toe;
        std::vector<ZcGePoint2d> outline;
    };
    // The toe is entered at whichever end lies nearer the crest end (10, 0). In the first case
    // (10, -5) is 5 away and (0, -5) about 11.2, so the toe runs backwards from its last point. In
    // the third case (5, -5) and (15, -5) are both about 7.07 away, and the tie also starts from
    // the last point.
    const Case cases[] = {
        // Drawn alike, the toe is taken backwards; drawn against the crest, in order.
        {"same direction", {{0, -5}, {10, -5}}, {{0, 0}, {10, 0}, {10, -5}, {0, -5}}},
        {"opposite", {{10, -5}, {0, -5}}, {{0, 0}, {10, 0}, {10, -5}, {0, -5}}},
        {"equal distances go backwards", {{5, -5}, {15, -5}}, {{0, 0}, {10, 0}, {15, -5}, {5, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TqDbSlope2d slope;
        std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0}, {10, 0}}));
        std::unique_ptr<ZcDbPolyline> toe(slopePolyline(c.toe));
        slope.SetPolyline(crest.get(), true);
        slope.SetPolyline(toe.get(), false);
        const ZcDbPolyline* outline = slope.GetContour();
        ASSERT_NE(outline, nullptr);
        // Closed by its flag, with no repeated first point, hence four vertices: two from the
        // crest and two from the toe.
        EXPECT_TRUE(outline->isClosed());
        EXPECT_EQ(slopePoints(*outline), c.outline);
        EXPECT_EQ(slope.GetContour(), outline);  // the same buffer, refilled
        // The second call has filled the buffer again. It must be emptied first, or there would be
        // eight vertices. Callers do not own the outline and should not rely on it after the next
        // call.
        EXPECT_EQ(outline->numVerts(), 4u);
    }
}

TEST_F(SlopeData, AToeArcRunBackwardsKeepsItsBulgeOnTheOutline) {
    TqDbSlope2d slope;
    std::unique_ptr<ZcDbPolyline> crest(slopePolyline({{0, 0}, {10, 0}}));
    // A half circle below the crest, drawn from left to right.
    std::unique_ptr<ZcDbPolyline> toe(slopePolyline({{0, -5, 1.0}, {10, -5}}));
    slope.SetPolyline(crest.get(), true);
    slope.SetPolyline(toe.get(), false);
    const ZcDbPolyline* outline = slope.GetContour();
    ASSERT_EQ(outline->numVerts(), 4u);
    double bulge = 0.0;
    // A bulge belongs to the vertex its segment starts from and is the tangent of a quarter of the
    // arc's angle, so 1 is a half circle. Run the other way, the arc starts at outline vertex 2,
    // and the same curve needs the opposite sign, -1.
    outline->getBulgeAt(2, bulge);  // (10,-5) back to (0,-5)
    EXPECT_NEAR(bulge, -1.0, 1e-9);
    // Vertex 3 starts the closing side back to the crest. The arc has been used up, so this side
    // must be straight.
    outline->getBulgeAt(3, bulge);
    EXPECT_EQ(bulge, 0.0);
}

TEST_F(SlopeData, TheStyleLinkKeepsTheStyleReferencesAndLoadsTheSettings) {
    auto* style = new TqDbSlope2dStyle();
    // Values different from a new slope's, so that it shows when the slope loads them.
    ASSERT_EQ(style->setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
    style->setWeedAngle(0.1);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    {
        ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite);
        ASSERT_EQ(slope.openStatus(), Zcad::eOk);
        // Only links the two objects. The slope keeps its old settings until it is next evaluated.
        slope->setStyleId(styleId);
        EXPECT_EQ(slope->styleId(), styleId);
        // Not reloaded by the link itself.
        EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kReinforced);
        // The style is loaded before the crest is looked at: the answer is 0 for want of a crest,
        // yet the settings below have already changed.
        EXPECT_EQ(slope->evaluateSlope(), 0);  // no crest yet
        EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kDesign);
        EXPECT_EQ(slope->weedAngle(), 0.1);
        // The test never set the length or the fill on the style. They come from the style's
        // defaults, 100 and 1, in place of the slope's 1e10 and 0.
        EXPECT_EQ(slope->lengthLong(), 100.0);
        EXPECT_EQ(slope->backgroundFill(), 1);
    }
    // Opens the style afresh for each question and closes it on return. Left open, it would be in
    // the way when the slope has to change the list of references.
    auto referencing = [&] {
        ZcDbObjectPointer<TqDbSlope2dStyle> opened(styleId, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        opened->referenceEntityGetArray(ids);
        return ids;
    };
    ASSERT_EQ(referencing().length(), 1);
    EXPECT_EQ(referencing()[0], slopeId);
    {
        ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite);
        // Erasing the slope must also take its id off the style's list, or the style would go on
        // pointing at an erased entity.
        ASSERT_EQ(slope->erase(), Zcad::eOk);
    }
    EXPECT_EQ(referencing().length(), 0);
    {
        // The last argument allows an erased object to be opened; without it the slope could not
        // be reached to bring it back.
        ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite, true);
        ASSERT_EQ(slope->erase(false), Zcad::eOk);
    }
    // Unerasing removes the reference too.
    EXPECT_EQ(referencing().length(), 0);
    {
        ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite);
        // With no style linked there is nothing to add or remove, and both calls answer true, so
        // callers need not check for a null style first.
        slope->setStyleId(ZcDbObjectId());
        EXPECT_TRUE(slope->appendStyleReferences());
        EXPECT_TRUE(slope->removeStyleReferences());
    }
}

TEST_F(SlopeData, AStyleThatCannotBeOpenedMakesTheEraseAnswerTwo) {
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbSlope2dStyle());
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite);
    // The link is made while the style is still free; from the next line on it is held open.
    slope->setStyleId(styleId);
    // Held open for writing, the style cannot be opened by anyone else, so the erase cannot take
    // the slope's reference off it.
    ZcDbObjectPointer<TqDbSlope2dStyle> held(styleId, ZcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Zcad::eOk);
    EXPECT_EQ(slope->erase(), Zcad::eNotApplicable);
    // The name of this status says little here; what counts is the number 2 that the erase passes
    // on.
    EXPECT_EQ(static_cast<int>(Zcad::eNotApplicable), 2);
}

TEST_F(SlopeData, ASlopeIsDeepClonedOnlyIntoItsOwnOwner) {
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForRead);
    // The owner must be open for writing, since the clone is added to it.
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(slope->ownerId(), ZcDb::kForWrite);
    ZcDbIdMapping mapping;
    ZcDbObject* clone = nullptr;
    EXPECT_EQ(slope->deepClone(space.object(), clone, mapping), Zcad::eOk);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(TqDbSlope2d::cast(clone), nullptr);
    // deepClone hands the clone back open. Until it is closed, nobody else could open it for
    // writing.
    clone->close();

    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Блок");
    ZcDbObjectId blockId;
    {
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        // From here the table owns the block, so both are closed and neither is deleted.
        ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
        block->close();
        table->close();
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> other(blockId, ZcDb::kForWrite);
    ZcDbIdMapping otherMapping;
    // A pointer that is neither null nor usable, so the null found afterwards can only have been
    // set by deepClone. The test never follows it.
    ZcDbObject* none = reinterpret_cast<ZcDbObject*>(1);
    // Cloning into another block makes nothing but still answers eOk. A caller has to look at the
    // pointer and not at the status.
    EXPECT_EQ(slope->deepClone(other.object(), none, otherMapping), Zcad::eOk);
    EXPECT_EQ(none, nullptr);
}

TEST_F(SlopeData, LineweightsResolveToHundredthsOfAMillimetre) {
    const ZcDbObjectId layerId = tqtest::addLayer(db(), L"Откосы");
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForWrite);
        layer->setLineWeight(ZcDb::kLnWt070);
    }
    // The current weight differs from the layer's 70, so the two sources cannot be mistaken for
    // each other.
    db()->setCelweight(ZcDb::kLnWt040);
    TqDbSlope2d slope;
    slope.setLayer(layerId);
    struct Case {
        int weight;
        int value;
    };
    // A listed weight such as 35 stands for itself, 24 becomes the listed 25, and 500 is held to
    // the largest, 211. The negative numbers are looked up: -1 gives the layer's 70, -2 the
    // drawing's current 40, and -3 the default weight, 25 at this point.
    const Case cases[] = {{35, 35}, {24, 25}, {-1, 70}, {-2, 40}, {-3, 25}, {500, 211}};
    for (const Case& c : cases)
        EXPECT_EQ(TqDbSlope2dProbe::getLineWeightValue(slope, c.weight), c.value) << c.weight;
    // A layer that cannot be opened, and a drawing whose current weight is Default.
    TqDbSlope2d loose;
    loose.setLayer(ZcDbObjectId(), false);
    resbuf lwdefault{};
    lwdefault.restype = RTSHORT;
    // Different from the 25 that the default gave above, so the answers below must come from
    // LWDEFAULT and not from a fixed number.
    lwdefault.resval.rint = 53;
    ASSERT_EQ(zcedSetVar(L"LWDEFAULT", &lwdefault), RTNORM);
    EXPECT_EQ(TqDbSlope2dProbe::getLineWeightValue(loose, -1), 53);
    // Two steps in a row: -2 leads to the drawing's current weight, and as that is now Default, on
    // to LWDEFAULT.
    db()->setCelweight(ZcDb::kLnWtByLwDefault);
    EXPECT_EQ(TqDbSlope2dProbe::getLineWeightValue(slope, -2), 53);
}

TEST_F(SlopeData, TheEditingHookReplacesTheNamedSide) {
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    std::unique_ptr<ZcDbPolyline> line(slopePolyline({{0, 0}, {10, 0}}));
    // The named slope and side are static and outlive a test, so they are cleared first; the call
    // after this then has nothing to work on.
    TqDbSlope2d::SetCurClass(nullptr, true);
    TqDbSlope2d::RecalcSlope(*line);  // nothing named: nothing happens
    {
        ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForRead);
        EXPECT_EQ(slope->GetPolyline(false).numVerts(), 0u);
        // The false names the toe as the side to replace. What is remembered is the object's id
        // and not the pointer, so the slope may be closed at the end of this block.
        TqDbSlope2d::SetCurClass(slope.object(), false);
    }
    EXPECT_EQ(TqDbSlope2d::m_idSlope2d, slopeId);
    EXPECT_FALSE(TqDbSlope2d::m_bUp);
    // The slope is closed by now, as it must be: the hook finds it by its id and has to change it.
    TqDbSlope2d::RecalcSlope(*line);
    ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForRead);
    EXPECT_EQ(slope->GetPolyline(false).numVerts(), 2u);
    // Only the named side is replaced; the crest stays empty.
    EXPECT_EQ(slope->GetPolyline(true).numVerts(), 0u);
    // Clears the id again, so that a later call of the hook does not reach for a slope of this
    // test's drawing.
    TqDbSlope2d::SetCurClass(nullptr, true);
    EXPECT_TRUE(TqDbSlope2d::m_idSlope2d.isNull());
}

}  // namespace
