// Grading of a footprint to an elevation and to a triangulated surface: every
// daylight point lies on the target at the record's slope from its footprint
// point, in the slope's plan direction; crossings lie on the footprint and the
// target; polygons ring each run of cut or fill records; rooms are kept and a
// failed call writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "grade_support.h"
#include "tqmathematicsnative/tqnativegradefootprint.h"
#include "tqmathematicsnative/tqnativesurface.h"

namespace {

constexpr double kOnTarget = 1e-8;
// Negative, so it cannot be mistaken for a count or a point number, both of which start at 0 or
// above.
constexpr int kSentinel = -77;
constexpr double kPi = 3.14159265358979323846;

// cut and fill are plan distance per unit of height: a value of 2 moves 2 in plan for each 1 of
// rise or fall, and 0 is a vertical wall. angle is the plan direction in radians from +x.
struct Foot {
    double x, y, z, cut, fill, angle;
    unsigned char flag = 0;
};

// All buffers of one call, pre-filled with sentinels so that writes show.
struct FootCall {
    // Number of records each buffer is built for. The tests later lower the separate caps, while
    // the buffers keep this size.
    int room;
    std::vector<double> points, footprints, topoValues;
    std::vector<unsigned char> flags, indexFlags1, indexFlags2;
    std::vector<int> topoNumbers, pairs1, index1, pairs2, index2, ints1, ints2;
    // Counts start at the sentinel rather than 0, so a failed call that stores even a zero count
    // is noticed.
    int pointCount = kSentinel, topoCount = kSentinel, pairCount1 = kSentinel,
        indexCount1 = kSentinel, intCount1 = kSentinel, pairCount2 = kSentinel,
        indexCount2 = kSentinel, intCount2 = kSentinel;
    // One cap per output list lets a test make a single list too small and leave the others roomy.
    int pointCap, pairCap1, indexCap1, intCap1, pairCap2, indexCap2, intCap2;
    int footprintCount;

    // A point takes three doubles and a pair two ints, hence the 3 * c and 2 * c sizes. The other
    // output lists take one entry per record.
    FootCall(const std::vector<Foot>& feet, int c)
        : room(c),
          points(3 * size_t(c), -7.0),
          topoValues(size_t(c), -7.0),
          indexFlags1(size_t(c), 99),
          indexFlags2(size_t(c), 99),
          topoNumbers(size_t(c), kSentinel),
          pairs1(2 * size_t(c), kSentinel),
          index1(size_t(c), kSentinel),
          pairs2(2 * size_t(c), kSentinel),
          index2(size_t(c), kSentinel),
          ints1(size_t(c), kSentinel),
          ints2(size_t(c), kSentinel),
          pointCap(c),
          pairCap1(c),
          indexCap1(c),
          intCap1(c),
          pairCap2(c),
          indexCap2(c),
          intCap2(c),
          footprintCount(int(feet.size())) {
        for (const Foot& f : feet) {
            // The order of these six values is the record layout that the refusal tests index
            // into: entry 3 is the first cut slope, and entry 7 is the second record's y.
            footprints.insert(footprints.end(), {f.x, f.y, f.z, f.cut, f.fill, f.angle});
            flags.push_back(f.flag);
        }
    }

    // A tol of 0 or less selects the routine's own level tolerance. The triangle lists ints1 and
    // ints2 are not part of this call, so their counts keep the sentinel.
    int elevation(double level, double tol = 0.0) {
        return TQ_JS_D03W(points.data(), &pointCount, &pointCap, footprints.data(), &footprintCount,
                          flags.data(), topoValues.data(), topoNumbers.data(), &topoCount,
                          pairs1.data(), &pairCount1, &pairCap1, index1.data(), &indexCount1,
                          &indexCap1, indexFlags1.data(), pairs2.data(), &pairCount2, &pairCap2,
                          index2.data(), &indexCount2, &indexCap2, indexFlags2.data(), &tol,
                          &level);
    }

    // Point and triangle counts are derived from the vector sizes, so surf must hold whole triples
    // and tris three corners per triangle. Passing zc = 0 means there is no height column, which
    // is refused.
    int surface(std::vector<double>& surf, std::vector<int>& tris, int zc = 3) {
        int stride = 3, xc = 1, yc = 2, n = int(surf.size() / 3), f = int(tris.size() / 3);
        std::vector<int> nbrs(tris.size(), 0);
        return TQ_JS_D02W(points.data(), &pointCount, &pointCap, footprints.data(), &footprintCount,
                          flags.data(), topoValues.data(), topoNumbers.data(), &topoCount,
                          pairs1.data(), &pairCount1, &pairCap1, index1.data(), &indexCount1,
                          &indexCap1, indexFlags1.data(), ints1.data(), &intCount1, &intCap1,
                          pairs2.data(), &pairCount2, &pairCap2, index2.data(), &indexCount2,
                          &indexCap2, indexFlags2.data(), ints2.data(), &intCount2, &intCap2,
                          surf.data(), &stride, &xc, &yc, &zc, &n, tris.data(), nbrs.data(), &f);
    }

    // Every output still holds its sentinel.
    bool untouched() const {
        for (int v : {pointCount, topoCount, pairCount1, indexCount1, intCount1, pairCount2,
                      indexCount2, intCount2})
            if (v != kSentinel) return false;
        // Exact comparison is right here, since -7.0 was stored directly and no arithmetic touches
        // it.
        for (double v : points)
            if (v != -7.0) return false;
        for (const std::vector<int>* l :
             {&topoNumbers, &pairs1, &index1, &pairs2, &index2, &ints1, &ints2})
            for (int v : *l)
                if (v != kSentinel) return false;
        for (unsigned char v : indexFlags1)
            if (v != 99) return false;
        return true;
    }

    // Numbers count from 1. With n footprint records, 1..n are the footprint points, n + 1..2n
    // their daylight points in the same order, and numbers above 2n the crossings.
    const double* point(int number) const { return &points[3 * size_t(number - 1)]; }
};

// ---- Surfaces ----------------------------------------------------------------

using gradetest::Grid;

// Height in triangle t (1-based) at a plan point, with the barycentric
// coordinates' least value (negative outside).
double heightIn(const Grid& g, int t, double x, double y, double* inside = nullptr) {
    const double* a = &g.pts[3 * size_t(g.tris[3 * size_t(t - 1)] - 1)];
    const double* b = &g.pts[3 * size_t(g.tris[3 * size_t(t - 1) + 1] - 1)];
    const double* c = &g.pts[3 * size_t(g.tris[3 * size_t(t - 1) + 2] - 1)];
    // Twice the signed plan area of the triangle. It must not be zero, because both coordinates
    // below are divided by it.
    double det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    double u = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / det;
    double v = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / det;
    // u and v are the weights of b and c, and a has the rest. The least of the three is below 0
    // outside the triangle and 0 on a side.
    if (inside) *inside = std::min({u, v, 1 - u - v});
    return a[2] + u * (b[2] - a[2]) + v * (c[2] - a[2]);
}

// Tries the triangles in order and takes the first that holds the point. On a shared side either
// neighbour gives the same height, up to rounding.
double heightAt(const Grid& g, double x, double y) {
    for (int t = 1; t <= int(g.tris.size() / 3); ++t) {
        double in;
        double z = heightIn(g, t, x, y, &in);
        if (in >= -1e-12) return z;
    }
    // NAN fails every near or greater-than expectation, so a point off the surface cannot pass a
    // height check by accident.
    return NAN;
}

// ---- Checks shared by both targets --------------------------------------------

// The daylight of record j: in the slope's plan direction, at the record's
// slope from the footprint point, with the topology's width.
void expectSlope(const FootCall& c, const std::vector<Foot>& feet, int j) {
    SCOPED_TRACE("record " + std::to_string(j));
    int n = int(feet.size());
    const Foot& f = feet[size_t(j)];
    const double* fp = c.point(j + 1);
    // The daylight of record j sits n places after its footprint point.
    const double* d = c.point(n + j + 1);
    // Footprint coordinates must come back exactly as given, so these use equality and no
    // tolerance.
    EXPECT_EQ(fp[0], f.x);
    EXPECT_EQ(fp[1], f.y);
    EXPECT_EQ(fp[2], f.z);
    int code = c.topoNumbers[size_t(j)];
    double w = std::hypot(d[0] - f.x, d[1] - f.y);
    // Level, missed and switched-off records have no slope. Their daylight stays on the footprint
    // point in plan, with width 0.
    if (code != TQ_GRADE_CUT && code != TQ_GRADE_FILL) {
        EXPECT_EQ(c.topoValues[size_t(j)], 0.0);
        EXPECT_EQ(w, 0.0);
        return;
    }
    EXPECT_NEAR(w, c.topoValues[size_t(j)], kOnTarget);
    double m = code == TQ_GRADE_CUT ? f.cut : f.fill;
    double rise = d[2] - f.z;
    // Height difference times slope gives the plan width. From z = 8 up to 10 at a cut slope of 2
    // the width is 4.
    EXPECT_NEAR(std::fabs(rise) * m, w, kOnTarget);
    // A cut climbs from the footprint to a higher target, and a fill drops to a lower one.
    EXPECT_EQ(rise > 0, code == TQ_GRADE_CUT);
    // A vertical wall has width 0 and so no direction. Without this test the lines below would
    // divide by zero.
    if (w > 0) {  // along the plan direction
        EXPECT_NEAR((d[0] - f.x) / w, std::cos(f.angle), 1e-9);
        EXPECT_NEAR((d[1] - f.y) / w, std::sin(f.angle), 1e-9);
    }
}

// One polygon taken out of the shared lists: point numbers with the matching flag at the same
// position.
struct Ring {
    std::vector<int> index;
    std::vector<unsigned char> flags;
};

std::vector<Ring> rings(const std::vector<int>& pairs, int pairCount, const std::vector<int>& index,
                        const std::vector<unsigned char>& flags) {
    std::vector<Ring> out;
    for (int m = 0; m < pairCount; ++m) {
        Ring r;
        // A pair holds the first and last position in the index list, both included and counted
        // from 1, so each is lowered by one.
        for (int k = pairs[2 * size_t(m)] - 1; k <= pairs[2 * size_t(m) + 1] - 1; ++k) {
            r.index.push_back(index[size_t(k)]);
            r.flags.push_back(flags[size_t(k)]);
        }
        out.push_back(r);
    }
    return out;
}

// Every ring is closed, names footprint points of its own kind with flag 1,
// their daylight points with flag 2, points on both with flag 3, and the
// pair lists tile the index lists.
void expectRings(const FootCall& c, int n, int kind, const std::vector<int>& pairs, int pairCount,
                 const std::vector<int>& index, int indexCount,
                 const std::vector<unsigned char>& flags) {
    // Ranges must follow each other without gap or overlap. Rings of 4 and 3 entries give the
    // pairs (1, 4) and (5, 7), and next ends at 8.
    int next = 1;
    for (int m = 0; m < pairCount; ++m) {
        EXPECT_EQ(pairs[2 * size_t(m)], next);
        next = pairs[2 * size_t(m) + 1] + 1;
    }
    // Also holds for no rings at all: next stays 1, so the index count must be 0.
    EXPECT_EQ(next - 1, indexCount);
    for (const Ring& r : rings(pairs, pairCount, index, flags)) {
        // The shortest ring comes from a run of one record: footprint point, daylight point,
        // footprint point again.
        ASSERT_GE(r.index.size(), 3u);
        EXPECT_EQ(r.index.front(), r.index.back());
        for (size_t k = 0; k < r.index.size(); ++k) {
            int p = r.index[k];
            ASSERT_GE(p, 1);
            ASSERT_LE(p, c.pointCount);
            if (r.flags[k] == TQ_GRADE_ON_FOOTPRINT) {
                ASSERT_LE(p, n);
                EXPECT_EQ(c.topoNumbers[size_t(p - 1)], kind);
            } else if (r.flags[k] == TQ_GRADE_ON_DAYLIGHT) {
                ASSERT_GT(p, n);
                ASSERT_LE(p, 2 * n);
                // Takes the daylight number back to its record: with n = 6, point 9 belongs to
                // record 3, stored at position 2.
                EXPECT_EQ(c.topoNumbers[size_t(p - n - 1)], kind);
            } else {
                EXPECT_EQ(r.flags[k], TQ_GRADE_ON_BOTH);
                // Only two kinds of point lie on both lines: a crossing, numbered above 2n, or a
                // footprint point that is itself level with the target. The number test comes
                // first, so crossings are not looked up as records.
                EXPECT_TRUE(p > 2 * n || c.topoNumbers[size_t(p - 1)] == TQ_GRADE_LEVEL);
            }
        }
    }
}

// ---- Elevation -----------------------------------------------------------------

// A footprint along x rising from 8 to 12 through the target 10, slopes to
// the left (+y).
std::vector<Foot> risingFootprint() {
    std::vector<Foot> feet;
    // Heights are 8, 8.8, 9.6, 10.4, 11.2 and 12, so against the target 10 the first three records
    // are cut and the last three fill.
    for (int i = 0; i <= 5; ++i) feet.push_back({2.0 * i, 0.0, 8 + 0.8 * i, 2.0, 1.5, kPi / 2});
    return feet;
}

TEST(GradeFootprintElevation, DaylightLiesOnTheElevationAtTheSlope) {
    std::vector<Foot> feet = risingFootprint();
    // The width depends on height and slope only, so turning the angle moves the daylight point
    // without changing its distance.
    feet[1].angle = kPi / 3;  // any direction the caller chooses
    feet[4].fill = 0.0;       // a vertical wall
    FootCall c(feet, 100);
    ASSERT_EQ(c.elevation(10.0), 0);
    int n = int(feet.size());
    ASSERT_EQ(c.topoCount, n);
    const int codes[] = {TQ_GRADE_CUT,  TQ_GRADE_CUT,  TQ_GRADE_CUT,
                         TQ_GRADE_FILL, TQ_GRADE_FILL, TQ_GRADE_FILL};
    for (int j = 0; j < n; ++j) {
        EXPECT_EQ(c.topoNumbers[size_t(j)], codes[j]);
        // Equality is meant: the daylight height must be the given elevation itself, not a value
        // rounded on the way down the slope.
        EXPECT_EQ(c.point(n + j + 1)[2], 10.0);  // exactly on the elevation
        expectSlope(c, feet, j);
    }
    // With a fill slope of 0 the width is 11.2 - 10 = 1.2 times 0, yet the record still counts as
    // fill.
    EXPECT_EQ(c.topoValues[4], 0.0);
    // One crossing, at x = 5 where the footprint passes 10.
    ASSERT_EQ(c.pointCount, 2 * n + 1);
    const double* x = c.point(2 * n + 1);
    // Between x = 4 at 9.6 and x = 6 at 10.4 the target is halfway, which gives x = 5.
    EXPECT_NEAR(x[0], 5.0, 1e-12);
    EXPECT_EQ(x[1], 0.0);
    EXPECT_EQ(x[2], 10.0);
    ASSERT_EQ(c.pairCount1, 1);
    ASSERT_EQ(c.pairCount2, 1);
    expectRings(c, n, TQ_GRADE_CUT, c.pairs1, c.pairCount1, c.index1, c.indexCount1, c.indexFlags1);
    expectRings(c, n, TQ_GRADE_FILL, c.pairs2, c.pairCount2, c.index2, c.indexCount2,
                c.indexFlags2);
    // The cut ring: footprint 1..3, the crossing, daylight 9..7, closed.
    std::vector<int> cut(c.index1.begin(), c.index1.begin() + c.indexCount1);
    EXPECT_EQ(cut, (std::vector<int>{1, 2, 3, 13, 9, 8, 7, 1}));
    std::vector<int> fill(c.index2.begin(), c.index2.begin() + c.indexCount2);
    // Point 13 is the crossing, 2n + 1 with n = 6. Both rings use it, so the cut and fill polygons
    // meet there without a gap.
    EXPECT_EQ(fill, (std::vector<int>{13, 4, 5, 6, 12, 11, 10, 13}));
}

TEST(GradeFootprintElevation, LevelAndSwitchedOffRecordsBreakTheRuns) {
    std::vector<Foot> feet = risingFootprint();
    feet[2].z = 10.0 + 5e-10;  // on the target within the default tolerance
    feet[4].flag = TQ_GRADE_NO_FILL;
    // The flag switches off fill only. This record is below the target and needs cut, so it is
    // unaffected.
    feet[0].flag = TQ_GRADE_NO_FILL;  // the cut slope is still built there
    FootCall c(feet, 100);
    ASSERT_EQ(c.elevation(10.0), 0);
    int n = int(feet.size());
    const int codes[] = {TQ_GRADE_CUT,  TQ_GRADE_CUT, TQ_GRADE_LEVEL,
                         TQ_GRADE_FILL, TQ_GRADE_OFF, TQ_GRADE_FILL};
    for (int j = 0; j < n; ++j) {
        EXPECT_EQ(c.topoNumbers[size_t(j)], codes[j]);
        expectSlope(c, feet, j);
    }
    // The change from cut to fill passes through the level record, which already is the meeting
    // point, so only the 12 footprint and daylight points remain.
    EXPECT_EQ(c.pointCount, 2 * n);  // no cut-fill segment, no crossing
    std::vector<int> cut(c.index1.begin(), c.index1.begin() + c.indexCount1);
    EXPECT_EQ(cut, (std::vector<int>{1, 2, 3, 8, 7, 1}));  // ends at the level point
    ASSERT_EQ(c.pairCount2, 2);
    auto fills = rings(c.pairs2, c.pairCount2, c.index2, c.indexFlags2);
    // Level point 3 also closes the cut ring above, so it takes the role a crossing has elsewhere.
    EXPECT_EQ(fills[0].index, (std::vector<int>{3, 4, 10, 3}));
    // Record 5 is switched off and splits the fill run, which leaves record 6 alone with a ring
    // that goes out and back.
    EXPECT_EQ(fills[1].index, (std::vector<int>{6, 12, 6}));
    EXPECT_EQ(fills[0].flags, (std::vector<unsigned char>{3, 1, 2, 3}));
    expectRings(c, n, TQ_GRADE_FILL, c.pairs2, c.pairCount2, c.index2, c.indexCount2,
                c.indexFlags2);
}

TEST(GradeFootprintElevation, TheLevelToleranceIsTheCallersWhenPositive) {
    std::vector<Foot> feet = risingFootprint();
    FootCall wide(feet, 100);
    // With a tolerance of 0.5, heights 9.6 and 10.4 are 0.4 away and count as level, while 8.8 is
    // 1.2 away and does not.
    ASSERT_EQ(wide.elevation(10.0, 0.5), 0);
    EXPECT_EQ(wide.topoNumbers[2], TQ_GRADE_LEVEL);  // 9.6
    EXPECT_EQ(wide.topoNumbers[3], TQ_GRADE_LEVEL);  // 10.4
    EXPECT_EQ(wide.topoNumbers[1], TQ_GRADE_CUT);    // 8.8
    FootCall tight(feet, 100);
    // A negative tolerance is not an error. The default applies, and 9.6 is cut again.
    ASSERT_EQ(tight.elevation(10.0, -1.0), 0);
    EXPECT_EQ(tight.topoNumbers[2], TQ_GRADE_CUT);
}

TEST(GradeFootprintElevation, RoomsAreKeptAndAFailureWritesNothing) {
    std::vector<Foot> feet = risingFootprint();  // 13 points, rings of 8 entries
    struct Case {
        const char* what;
        // Runs on a finished FootCall just before the call. It changes only what is announced or
        // one input value, so the sentinels stay in place for the check afterwards.
        std::function<void(FootCall&)> shrink;
        int code;
    } cases[] = {
        {"points", [](FootCall& c) { c.pointCap = 12; }, TQ_NATIVE_NO_ROOM},
        {"cut pairs", [](FootCall& c) { c.pairCap1 = 0; }, TQ_NATIVE_NO_ROOM},
        {"cut entries", [](FootCall& c) { c.indexCap1 = 7; }, TQ_NATIVE_NO_ROOM},
        {"fill entries", [](FootCall& c) { c.indexCap2 = 7; }, TQ_NATIVE_NO_ROOM},
        {"fill pairs", [](FootCall& c) { c.pairCap2 = 0; }, TQ_NATIVE_NO_ROOM},
        {"one record", [](FootCall& c) { c.footprintCount = 1; }, TQ_NATIVE_BAD_INPUT},
        {"negative slope", [](FootCall& c) { c.footprints[3] = -1.0; }, TQ_NATIVE_BAD_INPUT},
        {"no number", [](FootCall& c) { c.footprints[7] = NAN; }, TQ_NATIVE_BAD_INPUT},
        {"infinite angle", [](FootCall& c) { c.footprints[11] = INFINITY; }, TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh set of buffers for each case, so that a write in one case cannot hide or cause a
        // failure in the next.
        FootCall c(feet, 100);
        k.shrink(c);
        EXPECT_EQ(c.elevation(10.0), k.code);
        EXPECT_TRUE(c.untouched());
    }
    // Caps equal to the need must be accepted: 13 points, one cut ring and its 8 entries. One less
    // in the cases above is refused.
    FootCall exact(feet, 100);
    exact.pointCap = 13;
    exact.indexCap1 = 8;
    exact.pairCap1 = 1;
    EXPECT_EQ(exact.elevation(10.0), 0);
    FootCall nan(feet, 100);
    // The target elevation is checked like the footprint values, and again before anything is
    // written.
    EXPECT_EQ(nan.elevation(NAN), TQ_NATIVE_BAD_INPUT);
    EXPECT_TRUE(nan.untouched());
}

// ---- Surface -------------------------------------------------------------------

// A bowl z = 0.05 (x^2 + y^2) over [-10, 10]^2 and a level footprint along x
// at z = 1.5 grading towards +y: fill in the middle, cut beyond |x| = sqrt(30).
struct BowlCase {
    Grid bowl = gradetest::makeGrid(16, -10, 10, -10, 10, false,
                                    [](double x, double y) { return 0.05 * (x * x + y * y); });
    std::vector<Foot> feet;
    BowlCase() {
        // Nine records at x = -8 to 8 in steps of 2. Those at |x| = 6 and 8 lie under the bowl's
        // surface and are cut, and the five between lie over it and are fill.
        for (int i = 0; i <= 8; ++i) feet.push_back({-8.0 + 2.0 * i, 0.3, 1.5, 1.0, 2.0, kPi / 2});
    }
};

TEST(GradeFootprintSurface, DaylightLiesOnTheSurfaceAtTheSlope) {
    BowlCase b;
    // One slope leaves the common direction, so its daylight is not straight across from the
    // footprint.
    b.feet[3].angle = kPi / 2 + 0.4;
    FootCall c(b.feet, 200);
    ASSERT_EQ(c.surface(b.bowl.pts, b.bowl.tris), 0);
    int n = int(b.feet.size());
    ASSERT_EQ(c.topoCount, n);
    // Both triangle lists hold one entry per record, whether or not the slope reaches the surface.
    ASSERT_EQ(c.intCount1, n);
    ASSERT_EQ(c.intCount2, n);
    for (int j = 0; j < n; ++j) {
        const Foot& f = b.feet[size_t(j)];
        // No record is near the change: sqrt(30) is about 5.48, between x = 4 and x = 6.
        bool cut = std::fabs(f.x) > std::sqrt(30.0);
        EXPECT_EQ(c.topoNumbers[size_t(j)], cut ? TQ_GRADE_CUT : TQ_GRADE_FILL) << j;
        expectSlope(c, b.feet, j);
        const double* d = c.point(n + j + 1);
        EXPECT_NEAR(d[2], heightAt(b.bowl, d[0], d[1]), kOnTarget);
        // The triangles named hold the daylight point and the footprint point.
        double in;
        // ints1 names the triangle under the daylight point, so its plane must give that point's
        // height. ints2 names the one under the footprint point.
        EXPECT_NEAR(heightIn(b.bowl, c.ints1[size_t(j)], d[0], d[1], &in), d[2], kOnTarget);
        EXPECT_GE(in, -1e-9);
        heightIn(b.bowl, c.ints2[size_t(j)], f.x, f.y, &in);
        EXPECT_GE(in, -1e-9);
        // The first meeting: before it the slope stays on its own side.
        double w = c.topoValues[size_t(j)], m = cut ? f.cut : f.fill, s = cut ? 1.0 : -1.0;
        // Samples 39 places strictly between footprint and daylight. The ends are left out because
        // the difference is 0 at the daylight point.
        for (int k = 1; k < 40; ++k) {
            double t = w * k / 40.0;
            double px = f.x + t * std::cos(f.angle), py = f.y + t * std::sin(f.angle);
            // After plan distance t the slope has changed height by t / m, since m is plan
            // distance per unit of height.
            EXPECT_GT(s * (heightAt(b.bowl, px, py) - (f.z + s * t / m)), 0.0) << j << " " << k;
        }
    }
    // Two crossings, where the footprint enters and leaves the bowl's level 1.5.
    ASSERT_EQ(c.pointCount, 2 * n + 2);
    for (int k = 2 * n + 1; k <= c.pointCount; ++k) {
        const double* x = c.point(k);
        // The footprint runs level along y = 0.3, so a crossing on it must keep that y and the
        // height 1.5.
        EXPECT_EQ(x[1], 0.3);
        EXPECT_NEAR(x[2], 1.5, 1e-12);
        EXPECT_NEAR(heightAt(b.bowl, x[0], x[1]), 1.5, kOnTarget);
    }
    // Records 1-2 and 8-9 form separate cut runs, with records 3-7 as the fill run between them.
    EXPECT_EQ(c.pairCount1, 2);  // the two cut ends
    EXPECT_EQ(c.pairCount2, 1);  // the fill middle
    expectRings(c, n, TQ_GRADE_CUT, c.pairs1, c.pairCount1, c.index1, c.indexCount1, c.indexFlags1);
    expectRings(c, n, TQ_GRADE_FILL, c.pairs2, c.pairCount2, c.index2, c.indexCount2,
                c.indexFlags2);
}

TEST(GradeFootprintSurface, SlopesThatMissTheSurfaceAreMarked) {
    BowlCase b;
    b.feet[0].x = -12.0;     // outside the surface in plan
    // Up to the border at y = 10 the slope gains under 0.01 in height, while the bowl at x = 8 is
    // at least 3.2 high.
    b.feet[8].cut = 1000.0;  // nearly flat: leaves the bowl before meeting it
    b.feet[4].fill = 0.0;    // a vertical wall stands on the footprint
    b.feet[5].flag = TQ_GRADE_NO_FILL;
    FootCall c(b.feet, 200);
    ASSERT_EQ(c.surface(b.bowl.pts, b.bowl.tris), 0);
    int n = int(b.feet.size());
    EXPECT_EQ(c.topoNumbers[0], TQ_GRADE_MISSED);
    // With no surface under the footprint point, neither triangle is known, and 0 stands for none.
    EXPECT_EQ(c.ints1[0], 0);
    EXPECT_EQ(c.ints2[0], 0);
    EXPECT_EQ(c.topoNumbers[8], TQ_GRADE_MISSED);
    EXPECT_EQ(c.ints1[8], 0);
    // The footprint point of record 9 is on the surface, so its triangle is named even though the
    // slope never arrives.
    EXPECT_GT(c.ints2[8], 0);
    EXPECT_EQ(c.topoNumbers[5], TQ_GRADE_OFF);
    EXPECT_EQ(c.ints1[5], 0);
    EXPECT_EQ(c.topoNumbers[4], TQ_GRADE_FILL);
    // Daylight of the fifth record. With a slope of 0 it lies straight below the footprint point,
    // so x and y match exactly and only the height changes.
    const double* wall = c.point(n + 5);
    EXPECT_EQ(wall[0], b.feet[4].x);
    EXPECT_EQ(wall[1], b.feet[4].y);
    EXPECT_NEAR(wall[2], heightAt(b.bowl, wall[0], wall[1]), kOnTarget);
    for (int j = 0; j < n; ++j) expectSlope(c, b.feet, j);
    expectRings(c, n, TQ_GRADE_CUT, c.pairs1, c.pairCount1, c.index1, c.indexCount1, c.indexFlags1);
    expectRings(c, n, TQ_GRADE_FILL, c.pairs2, c.pairCount2, c.index2, c.indexCount2,
                c.indexFlags2);
}

TEST(GradeFootprintSurface, RoomsAndInputsAreChecked) {
    BowlCase b;
    // The needs behind these numbers are 20 points, 9 entries in each triangle list, two cut
    // rings, and a fill ring with far more than 3 entries. The first four caps are each one too
    // small.
    struct Case {
        const char* what;
        std::function<void(FootCall&)> change;
        int zc;
        int code;
    } cases[] = {
        {"points", [](FootCall& c) { c.pointCap = 19; }, 3, TQ_NATIVE_NO_ROOM},
        {"first ints", [](FootCall& c) { c.intCap1 = 8; }, 3, TQ_NATIVE_NO_ROOM},
        {"second ints", [](FootCall& c) { c.intCap2 = 8; }, 3, TQ_NATIVE_NO_ROOM},
        {"cut pairs", [](FootCall& c) { c.pairCap1 = 1; }, 3, TQ_NATIVE_NO_ROOM},
        {"fill entries", [](FootCall& c) { c.indexCap2 = 3; }, 3, TQ_NATIVE_NO_ROOM},
        {"no z column", [](FootCall&) {}, 0, TQ_NATIVE_BAD_INPUT},
        {"one record", [](FootCall& c) { c.footprintCount = 1; }, 3, TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FootCall c(b.feet, 200);
        k.change(c);
        EXPECT_EQ(c.surface(b.bowl.pts, b.bowl.tris, k.zc), k.code);
        EXPECT_TRUE(c.untouched());
    }
    std::vector<int> bad = b.bowl.tris;
    // Position 5 is the third corner of the second triangle. Valid corner numbers end at the point
    // count, so this is the first one out of range.
    bad[5] = int(b.bowl.pts.size() / 3) + 1;  // a corner past the points
    FootCall c(b.feet, 200);
    EXPECT_EQ(c.surface(b.bowl.pts, bad), TQ_NATIVE_BAD_INPUT);
    EXPECT_TRUE(c.untouched());
}

}  // namespace
