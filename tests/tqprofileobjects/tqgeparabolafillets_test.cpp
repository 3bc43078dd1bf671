/*
 * Checks the static fillet members of TqGeParabola, which fit a parabola between two tangent
 * lines, against curves whose numbers can be worked by hand. Most tests share one crest, built
 * from kFilletUp and kFilletDown, and reach it by length, radius, end point or a point on the
 * curve. The members report 1 or 0, and the tests separate two kinds of 0: a curve that misses a
 * segment is still written, while vertical or parallel tangents leave the output as it was. The
 * latter is seen by filling the output with kFilletSentinel before the call. Later tests rebuild
 * known or random curves, then check the two-part asymmetric fillet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "parabolatesting.h"
#include "tqprofileobjects/tqgeparabola.h"

namespace {

using parabolatest::expectCurve;
using parabolatest::expectPointNear;
using parabolatest::expectSameCurve;
using parabolatest::heightOver;

constexpr double kFilletTestTol = 1e-8;

// The tangents of the worked crest: 2 % up to the PVI (100, 2), 2 % down.
const ZcGeLineSeg2d kFilletUp(ZcGePoint2d(0.0, 0.0), ZcGePoint2d(100.0, 2.0));
const ZcGeLineSeg2d kFilletDown(ZcGePoint2d(100.0, 2.0), ZcGePoint2d(200.0, 0.0));

// What an untouched output holds.
const TqGeParabola kFilletSentinel(ZcGePoint2d(-3.0, 7.0), 0.3, -0.2, 11.0);

// The expected numbers follow from the PVI (100, 2) and a projected length of 100. The curve runs
// 50 to each side, so it starts at (50, 1) and ends at (150, 1). The isOn check also ties the end
// to the second segment itself, not just to a coordinate pair.
void expectWorkedCrest(const TqGeParabola& c, double tol = kFilletTestTol) {
    expectCurve(c, ZcGePoint2d(50.0, 1.0), 0.02, -0.02, 100.0, tol);
    expectPointNear(c.endPoint(), ZcGePoint2d(150.0, 1.0), tol);
    EXPECT_TRUE(kFilletDown.isOn(c.endPoint(), ZcGeTol(1e-8, 1e-8)));
}

// Every tangent member, run on one pair of tangents.
using FilletCall = std::function<int(const ZcGeLineSeg2d&, const ZcGeLineSeg2d&, TqGeParabola&)>;

// The name goes into the trace message, so a failure inside the loop over kFilletMembers tells
// which member was running.
struct FilletMember {
    const char* name;
    FilletCall call;
};

// The extra argument of each member is fixed here so that one pair of tangents is enough to call
// it. The numbers (100, 2500, (100, 1.5)) suit the worked crest; points and directions are taken
// from the pair itself.
const FilletMember kFilletMembers[] = {
    {"PointStart",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         return TqGeParabola::fillet_TT_PointStart(a, b, a.midPoint(), out);
     }},
    {"PointEnd",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         // The trailing 1 lets the start lie beyond the first segment, so a 0 from this entry
         // cannot come from that limit.
         return TqGeParabola::fillet_TT_PointEnd(a, b, b.midPoint(), out, 1);
     }},
    {"LenProj",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         return TqGeParabola::fillet_TT_LenProj(a, b, 100.0, out);
     }},
    {"Length", [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b,
                  TqGeParabola& out) { return TqGeParabola::fillet_TT_Length(a, b, 100.0, out); }},
    {"Radius", [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b,
                  TqGeParabola& out) { return TqGeParabola::fillet_TT_Radius(a, b, 2500.0, out); }},
    {"PointOn",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         return TqGeParabola::fillet_TT_PointOn(a, b, ZcGePoint2d(100.0, 1.5), out);
     }},
    {"VT_PointStart",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         return TqGeParabola::fillet_VT_PointStart(a.endPoint() - a.startPoint(), a.midPoint(), b,
                                                   out);
     }},
    {"TV_PointEnd",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         return TqGeParabola::fillet_TV_PointEnd(a, b.endPoint() - b.startPoint(), b.midPoint(),
                                                 out);
     }},
    {"Asymmetrical",
     [](const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, TqGeParabola& out) {
         // FilletCall has room for one output only, so the second half is held here. It starts as
         // the sentinel and is compared on refusal, because the caller sees nothing but the first
         // half.
         TqGeParabola second = kFilletSentinel;
         const int res = TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(a, b, 40.0, 60.0, 0.0,
                                                                              out, second, 1, 1);
         if (res == 0) expectSameCurve(second, kFilletSentinel);
         return res;
     }},
};

}  // namespace

// The three inputs describe one curve. With a grade change of 0.04, a length of 100 gives the
// radius 100 / 0.04 = 2500, and at the PVI the crest lies 0.04 · 100 / 8 = 0.5 below the tangents,
// at (100, 1.5).
TEST(TqGeParabolaFillets, WorkedCrestFromLengthRadiusAndPointOn) {
    TqGeParabola out;
    EXPECT_EQ(TqGeParabola::fillet_TT_LenProj(kFilletUp, kFilletDown, 100.0, out), 1);
    expectWorkedCrest(out);
    // A fresh parabola before each further call keeps the result of the previous one from
    // satisfying the checks.
    out = TqGeParabola();
    EXPECT_EQ(TqGeParabola::fillet_TT_Radius(kFilletUp, kFilletDown, 2500.0, out), 1);
    expectWorkedCrest(out);
    EXPECT_NEAR(out.topRadius(), 2500.0, 1e-6);
    out = TqGeParabola();
    EXPECT_EQ(TqGeParabola::fillet_TT_PointOn(kFilletUp, kFilletDown, ZcGePoint2d(100.0, 1.5), out),
              1);
    expectWorkedCrest(out);
}

TEST(TqGeParabolaFillets, WorkedCrestFromItsEndsAndArcLength) {
    TqGeParabola out;
    EXPECT_EQ(
        TqGeParabola::fillet_TT_PointStart(kFilletUp, kFilletDown, ZcGePoint2d(50.0, 1.0), out), 1);
    expectWorkedCrest(out);
    out = TqGeParabola();
    EXPECT_EQ(
        TqGeParabola::fillet_TT_PointEnd(kFilletUp, kFilletDown, ZcGePoint2d(150.0, 1.0), out), 1);
    expectWorkedCrest(out);
    out = TqGeParabola();
    EXPECT_EQ(TqGeParabola::fillet_VT_PointStart(ZcGeVector2d(1.0, 0.02), ZcGePoint2d(50.0, 1.0),
                                                 kFilletDown, out),
              1);
    expectWorkedCrest(out);
    out = TqGeParabola();
    // The vector (3, -0.06) is not of unit length and has a different scale from the one above.
    // Its grade is still -0.06 / 3 = -0.02, so only the direction may count.
    EXPECT_EQ(TqGeParabola::fillet_TV_PointEnd(kFilletUp, ZcGeVector2d(3.0, -0.06),
                                               ZcGePoint2d(150.0, 1.0), out),
              1);
    expectWorkedCrest(out);
    // The length along the curve is about 100.0067 for a projected length of 100. That gap is far
    // above the 1e-6 allowed below, so mixing up the two lengths would fail the test.
    const double arc = TqGeParabola(ZcGePoint2d(50.0, 1.0), 0.02, -0.02, 100.0).length();
    out = TqGeParabola();
    EXPECT_EQ(TqGeParabola::fillet_TT_Length(kFilletUp, kFilletDown, arc, out), 1);
    expectWorkedCrest(out, 1e-6);
    EXPECT_NEAR(out.length(), arc, 1e-8);
}

// A return of 0 here does not mean an untouched output. When the tangents do meet, the curve is
// computed and written, and the 0 only says that it does not fit the segments.
TEST(TqGeParabolaFillets, EndBeyondTheSecondTangentIsWrittenAndFails) {
    TqGeParabola out;
    // From (-50, -1) on the first tangent's line the end falls at x = 250.
    EXPECT_EQ(
        TqGeParabola::fillet_TT_PointStart(kFilletUp, kFilletDown, ZcGePoint2d(-50.0, -1.0), out),
        0);
    // The start is 150 before the PVI station, so the end is 150 after it and the projected length
    // is 300. The second segment stops at x = 200.
    expectCurve(out, ZcGePoint2d(-50.0, -1.0), 0.02, -0.02, 300.0, kFilletTestTol);
    // The same curve asked for by its end: its start lies off the first
    // segment, on its line; extend lifts only that.
    out = TqGeParabola();
    EXPECT_EQ(
        TqGeParabola::fillet_TT_PointEnd(kFilletUp, kFilletDown, ZcGePoint2d(250.0, -1.0), out), 0);
    expectCurve(out, ZcGePoint2d(-50.0, -1.0), 0.02, -0.02, 300.0, kFilletTestTol);
    // The given end at x = 250 is past the second segment too, and the call still returns 1 once
    // extend is set.
    EXPECT_EQ(
        TqGeParabola::fillet_TT_PointEnd(kFilletUp, kFilletDown, ZcGePoint2d(250.0, -1.0), out, 1),
        1);
    // From a point above the tangents the start falls off the first line:
    // refused also with extend, the curve written.
    EXPECT_EQ(
        TqGeParabola::fillet_TT_PointEnd(kFilletUp, kFilletDown, ZcGePoint2d(150.0, 5.0), out, 1),
        0);
    // The end is 50 past the PVI station, so the length is 100. The mean grade is 0, which puts
    // the start at the same height of 5, while the first tangent is at height 1 there.
    expectCurve(out, ZcGePoint2d(50.0, 5.0), 0.02, -0.02, 100.0, kFilletTestTol);
    // Too long a curve starts before the first segment.
    EXPECT_EQ(TqGeParabola::fillet_TT_LenProj(kFilletUp, kFilletDown, 250.0, out), 0);
    // A length of 250 runs from x = -25 to x = 225. The zero tolerance asks for the length exactly
    // as passed in, and since the previous call left 100, it also proves that this one wrote its
    // curve.
    EXPECT_NEAR(out.lengthProj(), 250.0, 0.0);
}

// Without a finite grade on both sides, or with equal grades, there is no curve to write. Each
// member must return 0 and leave every output at the sentinel.
TEST(TqGeParabolaFillets, VerticalOrParallelTangentsAreRefusedAndLeaveTheOutput) {
    const ZcGeLineSeg2d vertical(ZcGePoint2d(100.0, 2.0), ZcGePoint2d(100.0, 8.0));
    // This segment has the grade 0.02 of kFilletUp and even lies on its line, since 0.02 · 150 =
    // 3. The two therefore have no single point of intersection.
    const ZcGeLineSeg2d parallel(ZcGePoint2d(150.0, 3.0), ZcGePoint2d(250.0, 5.0));
    struct Pair {
        const char* what;
        ZcGeLineSeg2d first;
        ZcGeLineSeg2d second;
    };
    const Pair pairs[] = {{"vertical first", vertical, kFilletDown},
                          {"vertical second", kFilletUp, vertical},
                          {"parallel", kFilletUp, parallel}};
    for (const Pair& pair : pairs) {
        for (const FilletMember& member : kFilletMembers) {
            SCOPED_TRACE(std::string(pair.what) + " " + member.name);
            TqGeParabola out = kFilletSentinel;
            EXPECT_EQ(member.call(pair.first, pair.second, out), 0);
            expectSameCurve(out, kFilletSentinel);
        }
    }
    TqGeParabola out = kFilletSentinel;
    // In the loop the vertical first tangent has its start point at the PVI station x = 100. Here
    // the start is at x = 50, so the refusal has to come from the direction alone.
    EXPECT_EQ(TqGeParabola::fillet_VT_PointStart(ZcGeVector2d(0.0, 1.0), ZcGePoint2d(50.0, 1.0),
                                                 kFilletDown, out),
              0);
    expectSameCurve(out, kFilletSentinel);
}

TEST(TqGeParabolaFillets, PointOnFollowsThePointOnCrestsAndSags) {
    // Crest and sag pairs, and a horizontal second tangent whose line the
    // horizontal reach from the first never meets.
    struct Case {
        const char* what;
        ZcGeLineSeg2d first;
        ZcGeLineSeg2d second;
        ZcGePoint2d point;
    };
    // The points lie on the inner side of the tangents: below them for a crest, above them for a
    // sag. For the first case the tangent is at 1.8 over x = 90, and the point at 1.4 needs a
    // length of about 116.57, from x = 41.72 to 158.28.
    const Case cases[] = {
        {"crest", kFilletUp, kFilletDown, ZcGePoint2d(90.0, 1.4)},
        {"sag", ZcGeLineSeg2d(ZcGePoint2d(0.0, 4.0), ZcGePoint2d(100.0, 1.0)),
         ZcGeLineSeg2d(ZcGePoint2d(100.0, 1.0), ZcGePoint2d(200.0, 3.0)), ZcGePoint2d(110.0, 1.6)},
        {"horizontal second", ZcGeLineSeg2d(ZcGePoint2d(0.0, 0.0), ZcGePoint2d(100.0, 3.0)),
         ZcGeLineSeg2d(ZcGePoint2d(100.0, 3.0), ZcGePoint2d(200.0, 3.0)), ZcGePoint2d(100.0, 2.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TqGeParabola out;
        EXPECT_EQ(TqGeParabola::fillet_TT_PointOn(c.first, c.second, c.point, out), 1);
        EXPECT_NEAR(heightOver(out, c.point), 0.0, 1e-8);
        EXPECT_TRUE(c.first.isOn(out.basePoint(), ZcGeTol(1e-8, 1e-8)));
        EXPECT_TRUE(c.second.isOn(out.endPoint(), ZcGeTol(1e-8, 1e-8)));
        const ZcGeVector2d d1 = c.first.endPoint() - c.first.startPoint();
        const ZcGeVector2d d2 = c.second.endPoint() - c.second.startPoint();
        EXPECT_NEAR(out.gradeIn(), d1.y / d1.x, 1e-12);
        EXPECT_NEAR(out.gradeOut(), d2.y / d2.x, 1e-12);
    }
}

TEST(TqGeParabolaFillets, PointOnFindsTheCurveOfKnownLengthWhateverTheSignsOfTheGrades) {
    // Tangents from a PVI's neighbours to it and on, and a point of the curve
    // of a known projected length between them (the curve runs from L/2
    // before the PVI to L/2 after it); the search must find that length
    // again. Curves that would run past a tangent's end are not there.
    struct Case {
        const char* what;
        ZcGePoint2d before, pvi, after;
        double lengthProj;
        double at;  // the point's station
        bool fits;
    };
    // All cases have the PVI at x = 100, so a curve covers 100 - L/2 to 100 + L/2. The length 199
    // spans 0.5 to 199.5 and just fits, while 250 spans -25 to 225 and must be refused.
    const Case cases[] = {
        {"rising sag", {0, 0}, {100, 2}, {200, 5}, 80, 90, true},
        {"rising sag, point past the PVI", {0, 0}, {100, 2}, {200, 5}, 150, 160, true},
        {"rising crest", {0, 0}, {100, 5}, {200, 6}, 120, 130, true},
        {"falling crest", {0, 100}, {100, 99}, {300, 91}, 150, 60, true},
        {"falling sag", {0, 10}, {100, 5}, {200, 4}, 60, 110, true},
        {"crest of opposite grades", {0, 0}, {100, 2}, {200, 0}, 100, 90, true},
        {"sag of opposite grades", {0, 3}, {100, 0}, {200, 1}, 60, 95, true},
        {"nearly the whole tangents", {0, 0}, {100, 2}, {200, 5}, 199, 10, true},
        {"longer than the tangents", {0, 0}, {100, 2}, {200, 5}, 250, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZcGeLineSeg2d first(c.before, c.pvi);
        const ZcGeLineSeg2d second(c.pvi, c.after);
        const double g1 = (c.pvi.y - c.before.y) / (c.pvi.x - c.before.x);
        const double g2 = (c.after.y - c.pvi.y) / (c.after.x - c.pvi.x);
        const double startX = c.pvi.x - c.lengthProj / 2;
        // The start is set back by L/2 along the first tangent, which puts the known curve's end
        // on the second tangent without further work.
        const TqGeParabola known(ZcGePoint2d(startX, c.pvi.y - g1 * c.lengthProj / 2), g1, g2,
                                 c.lengthProj);
        const ZcGePoint2d point = known.pointAtLengthProj(c.at - startX);
        TqGeParabola out;
        const int res = TqGeParabola::fillet_TT_PointOn(first, second, point, out);
        if (!c.fits) {
            EXPECT_EQ(res, 0);
            continue;
        }
        ASSERT_EQ(res, 1);
        // The search meets the point's height to 1e-8; the height at the
        // point changes with L by |g1 - g2|·(1/8 - u²/(2L²)), u the point's
        // distance from the PVI, which bounds how near L comes.
        const double u = c.at - c.pvi.x;
        // The rate stays above zero as long as the point is inside the curve, because it reaches
        // zero at u = L/2. For the first case it is 0.01 · (0.125 - 100 / 12800) = 0.00117, which
        // allows an error in L of about 1.7e-5.
        const double rate =
            std::fabs(g1 - g2) * (0.125 - u * u / (2.0 * c.lengthProj * c.lengthProj));
        EXPECT_NEAR(out.lengthProj(), c.lengthProj, 2e-8 / rate);
        EXPECT_NEAR(heightOver(out, point), 0.0, 1e-8);
        EXPECT_TRUE(first.isOn(out.basePoint(), ZcGeTol(1e-8, 1e-8)));
        EXPECT_TRUE(second.isOn(out.endPoint(), ZcGeTol(1e-8, 1e-8)));
    }
    // The worked point: (90, 1.85625) lies on the curve of 80 between the
    // grades 0.02 and 0.03 through (100, 2).
    TqGeParabola out;
    // From the start (60, 1.2), the point is 30 along: 1.2 + 0.02 · 30 + 0.01 · 30² / (2 · 80) =
    // 1.85625.
    ASSERT_EQ(
        TqGeParabola::fillet_TT_PointOn(ZcGeLineSeg2d(ZcGePoint2d(0, 0), ZcGePoint2d(100, 2)),
                                        ZcGeLineSeg2d(ZcGePoint2d(100, 2), ZcGePoint2d(200, 5)),
                                        ZcGePoint2d(90, 1.85625), out),
        1);
    EXPECT_NEAR(out.lengthProj(), 80.0, 2e-5);
    // The start moves by half of any change in length, hence half the tolerance of the line above.
    expectPointNear(out.basePoint(), ZcGePoint2d(60, 1.2), 1e-5);
}

TEST(TqGeParabolaFillets, CurvesBetweenRandomTangentsTouchBoth) {
    // The fixed seed repeats the same tangents on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(1231);
    std::uniform_real_distribution<double> grade(-0.06, 0.06);
    std::uniform_real_distribution<double> fraction(0.1, 0.9);
    int built = 0;
    for (int i = 0; i < 30; ++i) {
        const double g1 = grade(rng);
        double g2 = grade(rng);
        // Nearly equal grades would make the radius L / |g1 - g2| very large and the length hard
        // to recover from it. This keeps the grade change at 0.005 or more.
        if (std::fabs(g1 - g2) < 0.005) g2 = g1 - 0.01;
        const ZcGePoint2d pvi(500.0, 100.0);
        const ZcGeLineSeg2d first(pvi - ZcGeVector2d(200.0, 200.0 * g1), pvi);
        const ZcGeLineSeg2d second(pvi, pvi + ZcGeVector2d(200.0, 200.0 * g2));
        // The length stays between 30 and 270, so each half is at most 135 and fits the 200 that
        // both segments reach from the PVI. That is why every call below must return 1.
        const double lengthProj = 300.0 * fraction(rng);
        TqGeParabola out;
        ASSERT_EQ(TqGeParabola::fillet_TT_LenProj(first, second, lengthProj, out), 1);
        EXPECT_NEAR(out.lengthProj(), lengthProj, 0.0);
        EXPECT_TRUE(first.isOn(out.basePoint(), ZcGeTol(1e-8, 1e-8)));
        EXPECT_TRUE(second.isOn(out.endPoint(), ZcGeTol(1e-8, 1e-8)));
        // A symmetric curve: its ends are equally far from the PVI's station.
        EXPECT_NEAR(pvi.x - out.basePoint().x, out.endPoint().x - pvi.x, 1e-8);
        TqGeParabola byRadius;
        // The radius goes in as a magnitude, so the same call serves crests and sags. Together
        // with the arc length below, it must lead back to the projected length that built the
        // curve.
        ASSERT_EQ(
            TqGeParabola::fillet_TT_Radius(first, second, std::fabs(out.topRadius()), byRadius), 1);
        EXPECT_NEAR(byRadius.lengthProj(), lengthProj, 1e-8);
        TqGeParabola byLength;
        ASSERT_EQ(TqGeParabola::fillet_TT_Length(first, second, out.length(), byLength), 1);
        EXPECT_NEAR(byLength.lengthProj(), lengthProj, 1e-6);
        ++built;
    }
    EXPECT_EQ(built, 30);
}

// With equal halves and no shift, the pair must match the worked crest cut at its top: the grade
// falls from 0.02 to 0 at (100, 1.5), then to -0.02.
TEST(TqGeParabolaFillets, AsymmetricCurveWithoutShiftMeetsAtThePviStation) {
    TqGeParabola first = kFilletSentinel;
    TqGeParabola second = kFilletSentinel;
    EXPECT_EQ(TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFilletUp, kFilletDown, 50.0,
                                                                   50.0, 0.0, first, second),
              1);
    expectCurve(first, ZcGePoint2d(50.0, 1.0), 0.02, 0.0, 50.0, kFilletTestTol);
    expectPointNear(first.endPoint(), ZcGePoint2d(100.0, 1.5), kFilletTestTol);
    expectCurve(second, ZcGePoint2d(100.0, 1.5), 0.0, -0.02, 50.0, kFilletTestTol);
    EXPECT_NEAR(first.gradeOut(), second.gradeIn(), 1e-12);
}

TEST(TqGeParabolaFillets, AsymmetricHalvesJoinSmoothlyAndReachTheTangents) {
    struct Case {
        double length1, length2, shift;
    };
    // The halves meet at x = 100 + shift, and the lengths are measured from there. For 60, 20 and
    // 10 they meet at x = 110 and the curve runs from 50 to 130. For 30, 70 and 0 the shared grade
    // at the joint is -0.008, so it need not be level.
    const Case cases[] = {{30.0, 70.0, 0.0}, {60.0, 20.0, 10.0}, {40.0, 40.0, -15.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length1);
        TqGeParabola first;
        TqGeParabola second;
        EXPECT_EQ(TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(
                      kFilletUp, kFilletDown, c.length1, c.length2, c.shift, first, second),
                  1);
        EXPECT_NEAR(first.endPoint().x, 100.0 + c.shift, 1e-9);
        expectPointNear(second.basePoint(), first.endPoint(), 1e-12);
        EXPECT_NEAR(first.gradeOut(), second.gradeIn(), 1e-12);
        EXPECT_NEAR(first.gradeIn(), 0.02, 1e-12);
        EXPECT_NEAR(second.gradeOut(), -0.02, 1e-9);
        EXPECT_TRUE(kFilletUp.isOn(first.basePoint(), ZcGeTol(1e-8, 1e-8)));
        EXPECT_TRUE(kFilletDown.isOn(second.endPoint(), ZcGeTol(1e-8, 1e-8)));
    }
    // Off the segments: refused unless extended, and written all the same.
    TqGeParabola first;
    TqGeParabola second;
    // The first half would start at x = -50, before the first segment. Without the two trailing
    // flags, the call behaves as not extended.
    EXPECT_EQ(TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFilletUp, kFilletDown, 150.0,
                                                                   50.0, 0.0, first, second),
              0);
    EXPECT_NEAR(first.lengthProj(), 150.0, 0.0);
    EXPECT_EQ(TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFilletUp, kFilletDown, 150.0,
                                                                   50.0, 0.0, first, second, 1, 0),
              1);
    // The flags are separate, the first for the first tangent and the second for the second. Here
    // the curve ends at x = 250, past the second segment, so only the last flag can turn the 0
    // into a 1.
    EXPECT_EQ(TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFilletUp, kFilletDown, 50.0,
                                                                   150.0, 0.0, first, second, 0, 0),
              0);
    EXPECT_EQ(TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFilletUp, kFilletDown, 50.0,
                                                                   150.0, 0.0, first, second, 0, 1),
              1);
}
