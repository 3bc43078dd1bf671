// Alignments made of an alignment: pieces between parameters or points and
// parallel alignments at an offset.
#include <cmath>
#include <memory>
#include <numbers>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace {

// Checks how an alignment is cut into pieces and how parallel copies of it are made. The fixture
// holds one source alignment with a five-entity plan, and the tests call the split and offset
// methods on it or on small plans built on the spot. Split results land in the shared array of
// pieces, which also takes the offsets made in the loop over distances, so that TearDown can free
// them. Expected values come from the source plan itself: a parameter becomes a length along the
// plan, and the length becomes a point.
struct AlignmentSplit : aligntest::AlignmentDrawing {
    std::unique_ptr<TqDbAlignment> alignment = std::make_unique<TqDbAlignment>();
    ZcArray<TqDbAlignment*> pieces;
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        aligntest::buildSpiralPlan(alignment->plan());
        alignment->setStartInternalStation(1000);
        // The symbol, the tooltip flag and the colour are set because the first split test looks
        // for them on each piece.
        alignment->setNegativeSymbol(L"м");
        alignment->setShowTooltip(false);
        alignment->setColorIndex(3);
    }
    void TearDown() override {
        // The array holds bare pointers and the test owns what they point to, so each one is
        // deleted by hand before the base fixture's TearDown runs.
        for (int i = 0; i < pieces.length(); ++i) delete pieces[i];
        aligntest::AlignmentDrawing::TearDown();
    }
    // The result is a length from the start of the plan, without the starting station of 1000; the
    // tests add or subtract that themselves.
    double stationAt(double param) const { return alignment->plan().stationAtParam(param); }
    ZcGePoint2d pointAt(double param) const {
        return alignment->plan().pointLocation(stationAt(param), 0);
    }
};

TEST_F(AlignmentSplit, TwoRisingParametersGiveThreePiecesInOrder) {
    ZcArray<double> params;
    // The whole part of a parameter picks an entity and the fraction a place in it, so 1.5 lies
    // inside the second entity and 3.0 at the start of the fourth.
    params.append(1.5);
    params.append(3.0);
    ASSERT_EQ(alignment->getAlignmentSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    // Two cuts and the two ends bound three pieces: piece i runs from cuts[i] to cuts[i + 1].
    const double cuts[] = {0, stationAt(1.5), stationAt(3), alignment->plan().length()};
    for (int i = 0; i < 3; ++i) {
        const TqDbAlignment* piece = pieces[i];
        EXPECT_EQ(piece->isA(), TqDbAlignment::desc());
        EXPECT_NEAR(piece->plan().length(), cuts[i + 1] - cuts[i], 1e-6) << i;
        EXPECT_NEAR(piece->startInternalStation(), 1000 + cuts[i], 1e-9) << i;
        EXPECT_EQ(piece->stationOrder(), TqSt::kStationIncreasing);
        EXPECT_TRUE(piece->plan().startPoint().isEqualTo(
            alignment->plan().pointLocation(cuts[i], 0), ZcGeTol(1e-6, 1e-6)))
            << i;
        EXPECT_EQ(piece->negativeSymbol(), CString(L"м"));
        EXPECT_FALSE(piece->showTooltip());
        EXPECT_EQ(piece->colorIndex(), 3);
    }
    // The cut at 1.5 halves the first clothoid; 3 is the joint after the curve.
    EXPECT_EQ(pieces[0]->plan().count(), 2);
    // Half a clothoid and the whole curve; the piece after it is the second clothoid and the
    // closing straight.
    EXPECT_EQ(pieces[1]->plan().count(), 2);
    EXPECT_EQ(pieces[2]->plan().count(), 2);
    EXPECT_NEAR(std::fabs(pieces[1]->plan().at(1)->asCurve()->radius()), 80, 1e-6);
}

// Pieces follow the parameters in the order given, without sorting: from the start to 3, back from
// 3 to 1, then from 1 to the end. The stretch between 1 and 3 is covered three times, so the
// lengths add up to more than the source.
TEST_F(AlignmentSplit, AFallingParameterGivesAReversedPieceOfTheOppositeOrder) {
    ZcArray<double> params;
    params.append(3.0);
    params.append(1.0);
    ASSERT_EQ(alignment->getAlignmentSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    const TqDbAlignment* middle = pieces[1];
    EXPECT_EQ(middle->stationOrder(), TqSt::kStationDecreasing);
    // The reversed piece begins at parameter 3, so it starts at the higher station and counts down
    // to 1000 + stationAt(1).
    EXPECT_NEAR(middle->startInternalStation(), 1000 + stationAt(3), 1e-9);
    EXPECT_NEAR(middle->plan().length(), stationAt(3) - stationAt(1), 1e-6);
    EXPECT_TRUE(middle->plan().startPoint().isEqualTo(pointAt(3), ZcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(middle->plan().endPoint().isEqualTo(pointAt(1), ZcGeTol(1e-6, 1e-6)));
    EXPECT_EQ(middle->plan().count(), 2);
    // The last piece runs on from parameter 1 to the end.
    EXPECT_NEAR(pieces[2]->plan().length(), alignment->plan().length() - stationAt(1), 1e-6);
    // A descending source turns the reversed piece ascending.
    for (int i = 0; i < pieces.length(); ++i) delete pieces[i];
    // The pointers just deleted are still in the array; without this TearDown would delete them
    // again.
    pieces.removeAll();
    alignment->setStationOrder(TqSt::kStationDecreasing);
    ASSERT_EQ(alignment->getAlignmentSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_EQ(pieces[1]->stationOrder(), TqSt::kStationIncreasing);
    // In a descending source the station falls as the length grows, hence the minus.
    EXPECT_NEAR(pieces[1]->startInternalStation(), 1000 - stationAt(3), 1e-9);
}

TEST_F(AlignmentSplit, ParametersOffTheAlignmentOrNoneMakeNothing) {
    // Five entities give parameters from 0 to 5, so 5.5 and -0.5 lie outside. NaN compares false
    // with both bounds, so a plain below-or-above test would let it pass.
    const double bad[][2] = {{1.0, 5.5}, {-0.5, 2.0}, {1.0, std::nan("")}};
    for (const auto& pair : bad) {
        ZcArray<double> params;
        params.append(pair[0]);
        params.append(pair[1]);
        EXPECT_EQ(alignment->getAlignmentSplitCurves(params, pieces), Zcad::eInvalidInput);
        // The good parameter of the pair must not leave a piece behind: the call gives all pieces
        // or none.
        EXPECT_TRUE(pieces.isEmpty());
    }
    EXPECT_EQ(alignment->getAlignmentSplitCurves(ZcArray<double>(), pieces), Zcad::eInvalidInput);
    EXPECT_TRUE(pieces.isEmpty());
}

TEST_F(AlignmentSplit, PointsSplitAtTheirParameters) {
    ZcArray<ZcGePoint3d> points;
    // Parameter 2.5 is halfway along the curve, which leaves half the curve, a clothoid and a
    // straight for the second piece.
    const ZcGePoint2d at = pointAt(2.5);
    points.append(ZcGePoint3d(at.x, at.y, 0));
    ASSERT_EQ(alignment->getAlignmentSplitCurves(points, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_NEAR(pieces[0]->plan().length(), stationAt(2.5), 1e-6);
    EXPECT_EQ(pieces[1]->plan().count(), 3);
}

// Every sampled point of the offset lies at |distance| from the source, on
// the side the sign asks for (positive: right).
void expectParallel(const TqDbAlignment& source, const TqDbAlignment& offset, double distance) {
    const TqRsAlignmentPlan& plan = offset.plan();
    // Inside the ends, whose feet on the source may fall a rounding beyond it.
    for (int k = 0; k < 40; ++k) {
        const ZcGePoint2d point = plan.pointLocation(plan.length() * (k + 0.5) / 40.0, 0);
        double station = 0, side = 0;
        source.plan().stationOffset(point, station, side);
        // The side is compared with its sign, so an offset laid on the wrong side fails even at
        // the right distance.
        EXPECT_NEAR(side, distance, 1e-6) << k;
    }
}

TEST_F(AlignmentSplit, OffsetsAreParallelAndKeepTheStationing) {
    struct Case {
        double distance;
        double radius;
    };
    // The group turns left: its inside is on the left.
    const Case cases[] = {{0.0, 80.0}, {10.0, 90.0}, {-10.0, 70.0}};
    for (const Case& c : cases) {
        TqDbAlignment* result = nullptr;
        ASSERT_EQ(alignment->getAlignmentOffsetCurves(c.distance, result), Zcad::eOk) << c.distance;
        ASSERT_NE(result, nullptr);
        // Stored before the other checks, because a fatal assertion leaves the test at once and
        // the result would leak.
        pieces.append(result);
        ASSERT_EQ(result->plan().count(), 5);
        EXPECT_NEAR(std::fabs(result->plan().at(2)->asCurve()->radius()), c.radius, 1e-6);
        // The plan sets out along +x, so its right is -y and a distance of 10 starts at (0, -10).
        EXPECT_TRUE(result->plan().startPoint().isEqualTo(ZcGePoint2d(0, -c.distance)));
        EXPECT_EQ(result->startInternalStation(), 1000);
        expectParallel(*alignment, *result, c.distance);
    }
    EXPECT_NEAR(pieces[0]->plan().length(), alignment->plan().length(), 1e-9);
}

TEST_F(AlignmentSplit, AnOffsetBeyondTheInnerRadiusFails) {
    TqDbAlignment* result = nullptr;
    // An offset of 90 to the inside would leave the curve a radius of 80 - 90 = -10.
    EXPECT_EQ(alignment->getAlignmentOffsetCurves(-90, result), Zcad::eInvalidInput);
    EXPECT_EQ(result, nullptr);
    TqDbAlignment empty;
    // An empty alignment succeeds and still gives no object, so callers have to test the pointer
    // as well as the status.
    EXPECT_EQ(empty.getAlignmentOffsetCurves(5, result), Zcad::eOk);
    EXPECT_EQ(result, nullptr);
}

TEST_F(AlignmentSplit, StraightsMeetAtTheirOffsetsAndBreaksFollow) {
    // The second straight turns left by 45 degrees and the offset runs on the outer side, so the
    // first one grows by 10 * tan(22.5 degrees), about 4.14, and the offsets meet near (104.14,
    // -10).
    const double corner = 100 + 10 * std::tan(std::numbers::pi / 8);
    // A plain corner, a break at the corner, and a zero-length straight
    // before the break.
    for (int variant = 0; variant < 3; ++variant) {
        TqDbAlignment source;
        TqRsAlignmentPlan& plan = source.plan();
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
        if (variant == 2) ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(100, 0, 100, 0)), 1);
        if (variant >= 1)
            ASSERT_EQ(
                plan.append(new TqRsPlanEntityBreak(ZcGePoint2d(100, 0), 0, std::numbers::pi / 4)),
                1);
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(100, 0, 200, 100)), 1);
        TqDbAlignment* result = nullptr;
        ASSERT_EQ(source.getAlignmentOffsetCurves(10, result), Zcad::eOk) << variant;
        std::unique_ptr<TqDbAlignment> owned(result);
        const TqRsAlignmentPlan& offset = result->plan();
        // The zero-length straight of the last variant has no counterpart in the offset, so both
        // variants with a break give straight, break, straight.
        ASSERT_EQ(offset.count(), variant == 0 ? 2 : 3) << variant;
        EXPECT_TRUE(offset.at(0)->endPoint().isEqualTo(ZcGePoint2d(corner, -10)));
        if (variant >= 1) {
            ASSERT_NE(offset.at(1)->asBreak(), nullptr);
            EXPECT_TRUE(offset.at(1)->asBreak()->position().isEqualTo(ZcGePoint2d(corner, -10)));
        }
        EXPECT_TRUE(offset.last()->startPoint().isEqualTo(ZcGePoint2d(corner, -10)));
    }
}

TEST_F(AlignmentSplit, AnInnerCornerThatSwallowsAStraightFails) {
    // The first straight is shorter than the pull-back of its end.
    TqDbAlignment source;
    // A left turn of 90 degrees offset by 10 to the inside pulls the end back by 10 * tan(45
    // degrees) = 10, but the straight is only 2 long.
    ASSERT_EQ(source.plan().append(new TqRsPlanEntityTangent(0, 0, 2, 0)), 1);
    ASSERT_EQ(source.plan().append(new TqRsPlanEntityTangent(2, 0, 2, 100)), 1);
    TqDbAlignment* result = nullptr;
    EXPECT_EQ(source.getAlignmentOffsetCurves(-10, result), Zcad::eInvalidInput);
    EXPECT_EQ(result, nullptr);
}

TEST_F(AlignmentSplit, CompareDblComparesTheValues) {
    // The third value equals the first but has its own address, so a comparison of pointers would
    // not give 0.
    const double low = 1.0, high = 2.0, same = 1.0;
    EXPECT_EQ(TqDbAlignment::compareDbl(&low, &high), -1);
    EXPECT_EQ(TqDbAlignment::compareDbl(&high, &low), 1);
    EXPECT_EQ(TqDbAlignment::compareDbl(&low, &same), 0);
}

}  // namespace
