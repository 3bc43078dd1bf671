// The offset of chains of segments and arcs: corners cut and extended,
// collapsed pieces dropped, translations of parts and points, and the
// distance of every translated piece from its base piece.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <type_traits>
#include <vector>

#include "tqtopoplanobjects/tqgeoffsetcurve3d.h"
#include "tqtopoplanobjects/tqtpcurvefunctions.h"
#include "zrx/ge/zcgecircarc3d.h"

namespace {

// Allowed error for coordinates and radii worked out by hand in the tests. The random chains use a
// looser 1e-7 of their own.
constexpr double kOffsetTol = 1e-9;

// Checked when the test is compiled, so making the class copyable breaks the build and not a run.
// Helpers therefore take the offset by reference.
static_assert(!std::is_copy_constructible_v<TqGeOffsetCurve3d>);
static_assert(!std::is_copy_assignable_v<TqGeOffsetCurve3d>);

// The chain through the points, straight.
ZcGeCompositeCurve3d polylineOf(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<ZcGePoint3d> points;
    for (const auto& [x, y] : xy) points.emplace_back(x, y, 0);
    // Owns the segments while the list holds bare pointers to them. They are destroyed on return,
    // so the composite handed back must not lean on them.
    std::vector<std::unique_ptr<ZcGeCurve3d>> pieces;
    ZcGeVoidPointerArray list;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        pieces.push_back(std::make_unique<ZcGeLineSeg3d>(points[i], points[i + 1]));
        list.append(pieces.back().get());
    }
    return ZcGeCompositeCurve3d(list);
}

// The base piece `index` of the curve, translated; null when it has none.
std::unique_ptr<ZcGeCurve3d> translatedPiece(const TqGeOffsetCurve3d& offset,
                                             const ZcGeCompositeCurve3d& base, int index) {
    // The pieces taken from the composite are put under unique_ptr at once: this function frees
    // them after the call. The index counts base pieces, including those the offset drops.
    ZcGeVoidPointerArray list;
    base.getCurveList(list);
    std::vector<std::unique_ptr<ZcGeCurve3d>> owned;
    for (void* p : list) owned.emplace_back(static_cast<ZcGeCurve3d*>(p));
    // A deliberately bad starting address. The call must overwrite it on failure too, with null,
    // and the check below compares that with the returned count. A null start would hide a call
    // that leaves the pointer alone.
    ZcGeCurve3d* out = reinterpret_cast<ZcGeCurve3d*>(1);
    const int made = offset.shift_translate(*owned[static_cast<std::size_t>(index)], out);
    EXPECT_EQ(made != 0, out != nullptr);
    // The translated piece belongs to the caller, so it is wrapped before it leaves.
    return std::unique_ptr<ZcGeCurve3d>(out);
}

void expectEnds(const ZcGeCurve3d* curve, double x0, double y0, double x1, double y1) {
    // A dropped piece arrives here as null. The assertion ends just this helper, and the test goes
    // on with its next check.
    ASSERT_NE(curve, nullptr);
    ZcGeInterval range;
    ZcGePoint3d start, end;
    // The ends are compared in the curve's own direction, so a piece that came out reversed fails
    // even if it lies in the right place. The z coordinate is not compared.
    curve->getInterval(range, start, end);
    EXPECT_NEAR(start.x, x0, kOffsetTol);
    EXPECT_NEAR(start.y, y0, kOffsetTol);
    EXPECT_NEAR(end.x, x1, kOffsetTol);
    EXPECT_NEAR(end.y, y1, kOffsetTol);
}

// A positive distance lies to the left of the direction of travel and a negative one to the right:
// along +X, 3 gives y = 3 and -3 gives y = -3. side() carries that sign.
TEST(OffsetCurve, OneSegmentGivesThePlainParallel) {
    const ZcGeCompositeCurve3d base = polylineOf({{0, 0}, {10, 0}});
    const TqGeOffsetCurve3d offset(base, 3.0);
    EXPECT_EQ(offset.side(), 1);
    EXPECT_EQ(offset.distance(), 3.0);
    EXPECT_EQ(offset.GetOffsetCurve(), nullptr);
    expectEnds(translatedPiece(offset, base, 0).get(), 0, 3, 10, 3);
    ZcGeCurve3d* part = nullptr;
    // A part of a base piece may be translated too, and it keeps its own extent: x from 2 to 5
    // stays, and y moves to 3. The result is new and is deleted here by the caller.
    ASSERT_EQ(
        offset.shift_translate(ZcGeLineSeg3d(ZcGePoint3d(2, 0, 0), ZcGePoint3d(5, 0, 0)), part), 1);
    expectEnds(part, 2, 3, 5, 3);
    delete part;
    const TqGeOffsetCurve3d right(base, -3.0);
    EXPECT_EQ(right.side(), -1);
    expectEnds(translatedPiece(right, base, 0).get(), 0, -3, 10, -3);
}

// The chain turns left and is offset to the left, so the parallels y = 1 and x = 9 cross before
// their ends. The first loses x from 9 to 10 and the second y from 0 to 1, and both meet at (9,
// 1).
TEST(OffsetCurve, AnInnerCornerCutsBothPiecesAtTheCornerPoint) {
    const ZcGeCompositeCurve3d base = polylineOf({{0, 0}, {10, 0}, {10, 10}});
    const TqGeOffsetCurve3d offset(base, 1.0);
    expectEnds(translatedPiece(offset, base, 0).get(), 0, 1, 9, 1);
    expectEnds(translatedPiece(offset, base, 1).get(), 9, 1, 9, 10);
    ZcGePoint3d out(7, 7, 7);
    // The point would go to (9.5, 1), past the cut at x = 9, so it has no image and the call
    // returns 0.
    EXPECT_EQ(offset.shift_translate(ZcGePoint3d(9.5, 0, 0), out), 0)
        << "the joining cut that place away";
    ASSERT_EQ(offset.shift_translate(ZcGePoint3d(5, 0, 0), out), 1);
    EXPECT_NEAR(out.distanceTo(ZcGePoint3d(5, 1, 0)), 0.0, kOffsetTol);
    ASSERT_EQ(offset.shift_translate(ZcGePoint3d(10, 4, 0), out), 1);
    EXPECT_NEAR(out.distanceTo(ZcGePoint3d(9, 4, 0)), 0.0, kOffsetTol);
}

// The same chain offset to the right: the parallels y = -1 and x = 11 stop short of each other and
// are lengthened to their crossing at (11, -1).
TEST(OffsetCurve, AnOuterCornerExtendsBothPiecesToTheMitreCorner) {
    const ZcGeCompositeCurve3d base = polylineOf({{0, 0}, {10, 0}, {10, 10}});
    const TqGeOffsetCurve3d offset(base, -1.0);
    expectEnds(translatedPiece(offset, base, 0).get(), 0, -1, 11, -1);
    expectEnds(translatedPiece(offset, base, 1).get(), 11, -1, 11, 10);
    ZcGePoint3d out;
    // The corner belongs to both base pieces, and their translations differ: the first would give
    // (10, -1), the second (11, 0). The expected point is the second piece's, not the mitre
    // corner.
    ASSERT_EQ(offset.shift_translate(ZcGePoint3d(10, 0, 0), out), 1);
    EXPECT_NEAR(out.distanceTo(ZcGePoint3d(11, 0, 0)), 0.0, kOffsetTol);
}

// The middle segment is 1 long and the distance is 2. Its parallel x = 8 would have to run from y
// = 2 down to about y = -0.35, against the base direction, so it is dropped. The neighbours are
// then joined directly, at about (2.11, 2).
TEST(OffsetCurve, TheCollapsedMiddleOfAZigzagIsDroppedAndItsNeighboursJoined) {
    const ZcGeCompositeCurve3d base = polylineOf({{0, 0}, {10, 0}, {10, 1}, {0, 5}});
    const TqGeOffsetCurve3d offset(base, 2.0);
    EXPECT_TRUE(offset.piece(1).isEmpty());
    EXPECT_EQ(translatedPiece(offset, base, 1), nullptr);
    const auto first = translatedPiece(offset, base, 0);
    const auto last = translatedPiece(offset, base, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    ZcGeInterval range;
    ZcGePoint3d firstStart, corner, lastStart, lastEnd;
    first->getInterval(range, firstStart, corner);
    last->getInterval(range, lastStart, lastEnd);
    EXPECT_NEAR(corner.distanceTo(lastStart), 0.0, kOffsetTol) << "joined at one corner";
    EXPECT_NEAR(corner.y, 2.0, kOffsetTol);
    // The corner keeps the distance from the last base piece's line.
    const ZcGeVector3d along = ZcGeVector3d(-10, 4, 0).normal();
    // With a unit direction, the z of the cross product is the distance from the line, here to be
    // 2.
    EXPECT_NEAR(std::fabs(along.crossProduct(corner - ZcGePoint3d(10, 1, 0)).z), 2.0, kOffsetTol);
    EXPECT_GT(corner.x, 0.0);
    EXPECT_LT(corner.x, 10.0);
}

// A quarter circle about the origin, counterclockwise from (radius, 0) to (0, radius). Its left
// side is the inside, so a positive distance makes the radius smaller.
ZcGeCompositeCurve3d arcOf(double radius) {
    const ZcGeCircArc3d arc(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis,
                            radius, 0.0, std::numbers::pi / 2);
    ZcGeVoidPointerArray list;
    // The list holds plain void pointers, so the const has to be cast away. The arc is a local,
    // and the composite returned must not lean on it.
    list.append(const_cast<ZcGeCircArc3d*>(&arc));
    return ZcGeCompositeCurve3d(list);
}

// The new radius is 5 - d: 0 at d = 5, where the piece is dropped, 0.1 at 4.9, and 7 at -2. The
// angles stay as they were, because the arc shrinks or grows about the same centre.
TEST(OffsetCurve, AnArcOffsetToItsCentreVanishesAtItsRadius) {
    const ZcGeCompositeCurve3d base = arcOf(5.0);
    const TqGeOffsetCurve3d gone(base, 5.0);
    EXPECT_TRUE(gone.piece(0).isEmpty());
    EXPECT_EQ(translatedPiece(gone, base, 0), nullptr);
    const TqGeOffsetCurve3d small(base, 4.9);
    const auto arc = translatedPiece(small, base, 0);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->type(), ZcGe::kCircArc3d);
    const auto& made = static_cast<const ZcGeCircArc3d&>(*arc);
    EXPECT_NEAR(made.radius(), 0.1, kOffsetTol);
    EXPECT_NEAR(made.startAng(), 0.0, kOffsetTol);
    EXPECT_NEAR(made.endAng(), std::numbers::pi / 2, kOffsetTol);
    const TqGeOffsetCurve3d outside(base, -2.0);
    const auto wide = translatedPiece(outside, base, 0);
    ASSERT_NE(wide, nullptr);
    EXPECT_NEAR(static_cast<const ZcGeCircArc3d&>(*wide).radius(), 7.0, kOffsetTol);
}

TEST(OffsetCurve, ASegmentRunningOnIntoAnArcMeetsItWhereItTouches) {
    const ZcGeLineSeg3d line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    // The reference axis points down, so angle 0 is (10, 0), the end of the segment, and a quarter
    // turn leads to (15, 5). The arc leaves along +X, in line with the segment.
    const ZcGeCircArc3d arc(ZcGePoint3d(10, 5, 0), ZcGeVector3d::kZAxis, -ZcGeVector3d::kYAxis, 5.0,
                            0.0, std::numbers::pi / 2);
    ZcGeVoidPointerArray list;
    list.append(const_cast<ZcGeLineSeg3d*>(&line));
    list.append(const_cast<ZcGeCircArc3d*>(&arc));
    const ZcGeCompositeCurve3d base(list);
    for (double d : {1.0, -1.0}) {
        SCOPED_TRACE(d);
        const TqGeOffsetCurve3d offset(base, d);
        // Both parallels pass through (10, d) and touch there without crossing, so nothing is cut
        // or lengthened. For d = 1 the arc has radius 4 and ends at (14, 5); for d = -1 it has
        // radius 6 and ends at (16, 5).
        expectEnds(translatedPiece(offset, base, 0).get(), 0, d, 10, d);
        const auto bend = translatedPiece(offset, base, 1);
        ASSERT_NE(bend, nullptr);
        ASSERT_EQ(bend->type(), ZcGe::kCircArc3d);
        EXPECT_NEAR(static_cast<const ZcGeCircArc3d&>(*bend).radius(), 5.0 - d, kOffsetTol);
        expectEnds(bend.get(), 10, d, 15 - d, 5);
    }
}

// A repeated point makes a piece with no direction, once in the middle of the chain and once at
// its start. It keeps its place in the numbering, so the last piece has index 2 in both chains.
TEST(OffsetCurve, AZeroLengthPieceIsEmptyAndTheChainJoinsAcrossIt) {
    for (const auto& points :
         {std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 0}, {10, 10}},
          {{0, 0}, {0, 0}, {10, 0}, {10, 10}}}) {
        ZcGeVoidPointerArray list;
        std::vector<std::unique_ptr<ZcGeLineSeg3d>> owned;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            owned.push_back(std::make_unique<ZcGeLineSeg3d>(
                ZcGePoint3d(points[i].first, points[i].second, 0),
                ZcGePoint3d(points[i + 1].first, points[i + 1].second, 0)));
            list.append(owned.back().get());
        }
        const ZcGeCompositeCurve3d base(list);
        const TqGeOffsetCurve3d offset(base, 1.0);
        // Finds which piece has no length: index 1 when the second and third points agree,
        // otherwise 0. The piece before the corner is then 0 or 1 accordingly.
        const int empty = points[1] == points[2] ? 1 : 0;
        EXPECT_TRUE(offset.piece(empty).isEmpty());
        const auto before = translatedPiece(offset, base, empty == 1 ? 0 : 1);
        const auto after = translatedPiece(offset, base, 2);
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr);
        // The ends are those of the plain corner chain with no repeated point, so the empty piece
        // leaves no trace in the joining.
        expectEnds(before.get(), 0, 1, 9, 1);
        expectEnds(after.get(), 9, 1, 9, 10);
    }
}

// The counter tells a skipped evaluation from one that gave the same result. Setting 3 again
// leaves it alone; a new distance and a new curve each add one.
TEST(OffsetCurve, SettingTheSameDistanceDoesNotEvaluateAgain) {
    const ZcGeCompositeCurve3d base = polylineOf({{0, 0}, {10, 0}, {10, 10}});
    TqGeOffsetCurve3d offset(base, 3.0);
    const int once = offset.evaluationCount();
    offset.SetOffsetDistance(3.0);
    EXPECT_EQ(offset.evaluationCount(), once);
    offset.SetOffsetDistance(-3.0);
    EXPECT_EQ(offset.evaluationCount(), once + 1);
    EXPECT_EQ(offset.side(), -1);
    // Shows that the new distance reached the pieces: the outer corner is now at (13, -3), where 3
    // would have cut the first piece at x = 7.
    expectEnds(translatedPiece(offset, base, 0).get(), 0, -3, 13, -3);
    offset.SetCurve(polylineOf({{0, 0}, {0, 5}}));
    EXPECT_EQ(offset.evaluationCount(), once + 2);
    EXPECT_EQ(offset.pieceCount(), 1);
}

TEST(OffsetCurve, CleaningACompositeEmptiesItsList) {
    // Null is accepted and does nothing; passing means that the call returns.
    TqGeOffsetCurve3d::CleanAcGeCurveSegments(nullptr);
    ZcGeCompositeCurve3d curve = polylineOf({{0, 0}, {1, 0}, {1, 1}});
    TqGeOffsetCurve3d::CleanAcGeCurveSegments(&curve);
    EXPECT_EQ(curve.numCurves(), 0);
}

// Distance of a point from a base piece's infinite line or full circle.
double offsetDistanceFrom(const ZcGeCurve3d& base, const ZcGePoint3d& p) {
    if (base.type() == ZcGe::kLineSeg3d) {
        const auto& line = static_cast<const ZcGeLineSeg3d&>(base);
        const ZcGeVector3d along = (line.endPoint() - line.startPoint()).normal();
        return std::fabs(along.crossProduct(p - line.startPoint()).z);
    }
    const auto& arc = static_cast<const ZcGeCircArc3d&>(base);
    return std::fabs(p.distanceTo(arc.center()) - arc.radius());
}

TEST(OffsetCurve, EveryTranslatedPieceOfRandomChainsLiesAtTheDistance) {
    // A fixed seed repeats the same chains on each run, so a failure named by chain and piece can
    // be found again. Adding or reordering draws changes the chains that follow.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> step(2.0, 12.0), turn(-2.0, 2.0), bulge(-0.8, 0.8),
        distance(-1.5, 1.5);
    std::bernoulli_distribution arcPiece(0.4);
    int translated = 0;
    for (int chain = 0; chain < 60; ++chain) {
        std::vector<std::unique_ptr<ZcGeCurve3d>> pieces;
        ZcGeVoidPointerArray list;
        ZcGePoint3d at(0, 0, 0);
        double heading = 0.0;
        for (int i = 0; i < 8; ++i) {
            heading += turn(random);
            const ZcGePoint3d next =
                at + ZcGeVector3d(std::cos(heading), std::sin(heading), 0) * step(random);
            ZcGeCircArc3d arc;
            // The bulge is drawn only when an arc was chosen. If no arc can be made from it, the
            // piece becomes a straight segment, and the chain stays connected since both forms run
            // from at to next.
            if (arcPiece(random) && makeArcFromBulge(arc, ZcGeLineSeg3d(at, next), bulge(random)))
                pieces.push_back(std::make_unique<ZcGeCircArc3d>(arc));
            else
                pieces.push_back(std::make_unique<ZcGeLineSeg3d>(at, next));
            list.append(pieces.back().get());
            at = next;
        }
        const ZcGeCompositeCurve3d base(list);
        const double d = distance(random);
        const TqGeOffsetCurve3d offset(base, d);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ZcGeCurve3d* out = nullptr;
            // Pieces that collapsed have no image and are passed over; the count after the loops
            // keeps this from emptying the test.
            if (!offset.shift_translate(*pieces[i], out)) continue;
            const std::unique_ptr<ZcGeCurve3d> made(out);
            ++translated;
            ZcGeInterval range;
            made->getInterval(range);
            // Five samples: both ends, where joining may have moved the piece, and the quarter
            // points between them.
            for (int k = 0; k <= 4; ++k) {
                const ZcGePoint3d p = made->evalPoint(range.lowerBound() + range.length() * k / 4);
                EXPECT_NEAR(offsetDistanceFrom(*pieces[i], p), std::fabs(d), 1e-7)
                    << "chain " << chain << " piece " << i;
            }
        }
    }
    // 60 chains of 8 pieces make 480, so more than 300 must have been translated and measured.
    EXPECT_GT(translated, 300);
}

}  // namespace
