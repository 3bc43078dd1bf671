// TqMtSurface: triangulation from points, structure lines and boundaries,
// the contour preview and whole contours with their level arithmetic.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "tqmathematics/tqmtsurface.h"

namespace {

struct Surface {
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> v1, v2, v3, n1, n2, n3;
};

int rebuild(const ZcArray<ZcGePoint3d>& pts, Surface& s,
            const ZcArray<ZcGePolyline3d*>& structure = {},
            const ZcArray<ZcGePolyline3d*>& boundaries = {}) {
    return TqMtSurface::rebuildSurfase(pts, structure, boundaries, s.points, s.v1, s.v2, s.v3, s.n1,
                                       s.n2, s.n3);
}

std::vector<std::unique_ptr<ZcGePolyline3d>> take(ZcArray<void*>& a) {
    std::vector<std::unique_ptr<ZcGePolyline3d>> v;
    for (int i = 0; i < a.length(); ++i) v.emplace_back(static_cast<ZcGePolyline3d*>(a[i]));
    return v;
}

// A tilted plane: z = 10.2 + 3.7 * x / 100 over [0, 100] x [0, 50].
ZcArray<ZcGePoint3d> slope() {
    ZcArray<ZcGePoint3d> p;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 5; ++j)
            p.append(ZcGePoint3d(i * 10.0, j * 10.0, 10.2 + 3.7 * i / 10.0));
    return p;
}

TEST(SurfaceContours, TwoPointsBuildNothingAndThreeBuildOneTriangle) {
    Surface s;
    EXPECT_EQ(rebuild(ZcArray<ZcGePoint3d>{{0, 0, 0}, {1, 1, 1}}, s), 0);
    ASSERT_EQ(rebuild(ZcArray<ZcGePoint3d>{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}, s), 1);
    ASSERT_EQ(s.v1.length(), 1);
    EXPECT_EQ(s.v1[0], 0);
    EXPECT_EQ(s.v2[0], 1);
    EXPECT_EQ(s.v3[0], 2);
    EXPECT_EQ(s.n1[0], -1);
    EXPECT_EQ(s.n2[0], -1);
    EXPECT_EQ(s.n3[0], -1);
    EXPECT_EQ(s.points.length(), 3);
}

// Structure lines that cross each other thousands of times add more points
// than the triangulation's first room holds: the surface is still built whole.
TEST(SurfaceContours, LinesCrossingThousandsOfTimesStillGiveTheWholeSurface) {
    ZcArray<ZcGePoint3d> pts{{0, 0, 1}, {100, 0, 2}, {100, 100, 3}, {0, 100, 4}, {50, 50, 9}};
    constexpr int kLinesEachWay = 60;
    std::vector<std::unique_ptr<ZcGePolyline3d>> lines;
    ZcArray<ZcGePolyline3d*> structure;
    for (int i = 0; i < kLinesEachWay; ++i) {
        const double at = 1.0 + i * 98.0 / (kLinesEachWay - 1);
        for (bool across : {false, true}) {
            lines.push_back(std::make_unique<ZcGePolyline3d>());
            lines.back()->appendFitPoint(across ? ZcGePoint3d(0.5, at, 5)
                                                : ZcGePoint3d(at, 0.5, 5));
            lines.back()->appendFitPoint(across ? ZcGePoint3d(99.5, at, 5)
                                                : ZcGePoint3d(at, 99.5, 5));
            structure.append(lines.back().get());
        }
    }
    Surface s;
    ASSERT_EQ(rebuild(pts, s, structure), 1);
    EXPECT_GE(s.points.length(), 5 + 4 * kLinesEachWay + kLinesEachWay * kLinesEachWay);
    double area = 0;
    for (int t = 0; t < s.v1.length(); ++t) {
        const ZcGePoint3d a = s.points[s.v1[t]], b = s.points[s.v2[t]], c = s.points[s.v3[t]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 100.0 * 100.0, 1e-6);
}

TEST(SurfaceContours, StructureLinesAndBoundariesShapeTheSurface) {
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> u(0, 100);
    ZcArray<ZcGePoint3d> pts;
    for (int i = 0; i < 400; ++i) pts.append(ZcGePoint3d(u(rng), u(rng), 5.0));
    ZcGePolyline3d ridge, boundary, shortLine;
    ridge.appendFitPoint({10, 50, 20});
    ridge.appendFitPoint({50, 55, 25});
    ridge.appendFitPoint({90, 50, 20});
    for (ZcGePoint3d p : {ZcGePoint3d(5, 5, 0), ZcGePoint3d(95, 5, 0), ZcGePoint3d(95, 95, 0),
                          ZcGePoint3d(5, 95, 0), ZcGePoint3d(5, 5, 0)})
        boundary.appendFitPoint(p);
    Surface s;
    ASSERT_EQ(rebuild(pts, s, ZcArray<ZcGePolyline3d*>{&ridge, nullptr},
                      ZcArray<ZcGePolyline3d*>{&boundary}),
              1);
    std::set<std::pair<int, int>> edges;
    double area = 0;
    for (int t = 0; t < s.v1.length(); ++t) {
        int v[3] = {s.v1[t], s.v2[t], s.v3[t]};
        int n[3] = {s.n1[t], s.n2[t], s.n3[t]};
        ZcGePoint3d a = s.points[v[0]], b = s.points[v[1]], c = s.points[v[2]];
        area += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        for (int k = 0; k < 3; ++k) {
            edges.insert({std::min(v[k], v[(k + 1) % 3]), std::max(v[k], v[(k + 1) % 3])});
            if (n[k] < 0) continue;
            // The neighbour shares the side from vertex k to vertex k+1.
            int w[3] = {s.v1[n[k]], s.v2[n[k]], s.v3[n[k]]};
            int shared = 0;
            for (int j = 0; j < 3; ++j) shared += w[j] == v[k] || w[j] == v[(k + 1) % 3];
            EXPECT_EQ(shared, 2);
        }
    }
    EXPECT_NEAR(area, 90.0 * 90.0, 1e-6);
    // The ridge's vertices are surface points joined along the ridge (its
    // segments may be split where points lie on them).
    auto find = [&](ZcGePoint3d p) {
        for (int i = 0; i < s.points.length(); ++i)
            if (s.points[i] == p) return i;
        return -1;
    };
    int r0 = find(ridge.fitPointAt(0)), r1 = find(ridge.fitPointAt(1)),
        r2 = find(ridge.fitPointAt(2));
    ASSERT_GE(r0, 0);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_TRUE(edges.count({std::min(r0, r1), std::max(r0, r1)}));
    EXPECT_TRUE(edges.count({std::min(r1, r2), std::max(r1, r2)}));
    // Fewer than three structure-line points in all: no lines inserted, still built.
    shortLine.appendFitPoint({1, 1, 0});
    shortLine.appendFitPoint({99, 99, 0});
    EXPECT_EQ(rebuild(pts, s, ZcArray<ZcGePolyline3d*>{&shortLine}), 1);
}

TEST(SurfaceContours, LongStructureLinesWithASmallBoundaryStillBuild) {
    // 2500 structure-line points against a chain room of 4 x 10 + 2000.
    ZcGePolyline3d zigzag, boundary;
    for (int i = 0; i < 2500; ++i)
        zigzag.appendFitPoint({1 + i * 0.0392, i % 2 ? 30.0 : 70.0, double(i % 7)});
    for (ZcGePoint3d p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0), ZcGePoint3d(100, 100, 0),
                          ZcGePoint3d(0, 100, 0)})
        boundary.appendFitPoint(p);
    Surface s;
    ASSERT_EQ(rebuild(ZcArray<ZcGePoint3d>(), s, ZcArray<ZcGePolyline3d*>{&zigzag},
                      ZcArray<ZcGePolyline3d*>{&boundary}),
              1);
    EXPECT_GE(s.points.length(), 2504);
    EXPECT_GT(s.v1.length(), 2500);
}

TEST(SurfaceContours, LevelTableBetweenTenPointTwoAndThirteenPointNine) {
    Surface s;
    ASSERT_EQ(rebuild(slope(), s), 1);
    ZcArray<void*> ordinary, major;
    ASSERT_EQ(
        TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major, 0.5, 2.5),
        1);
    auto ord = take(ordinary);
    auto maj = take(major);
    std::map<double, int> levels;
    for (auto& p : ord) levels[p->fitPointAt(0).z] += 1;
    ASSERT_EQ(maj.size(), 1u);
    EXPECT_EQ(maj[0]->fitPointAt(0).z, 12.5);
    std::vector<double> expected{10.5, 11.0, 11.5, 12.0, 13.0, 13.5};
    ASSERT_EQ(levels.size(), expected.size());
    size_t i = 0;
    for (auto& [level, count] : levels) {
        EXPECT_DOUBLE_EQ(level, expected[i++]);
        EXPECT_EQ(count, 1) << "one open contour across the slope";
    }
    // On a plane a contour is the straight line x = (L - 10.2) / 0.037.
    for (auto& p : ord) {
        double x = (p->fitPointAt(0).z - 10.2) / 0.037;
        for (int k = 0; k < p->numFitPoints(); ++k) EXPECT_NEAR(p->fitPointAt(k).x, x, 1e-9);
        double y0 = p->fitPointAt(0).y, y1 = p->fitPointAt(p->numFitPoints() - 1).y;
        EXPECT_NEAR(std::min(y0, y1), 0, 1e-9);
        EXPECT_NEAR(std::max(y0, y1), 50, 1e-9) << "ends on the border";
    }
}

TEST(SurfaceContours, StepsChooseOrdinaryOrMajor) {
    Surface s;
    ASSERT_EQ(rebuild(slope(), s), 1);
    ZcArray<void*> ordinary, major;
    ASSERT_EQ(
        TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major, 0.0, 1.0),
        1);
    EXPECT_EQ(take(ordinary).size(), 0u);
    EXPECT_EQ(take(major).size(), 3u);  // 11, 12, 13
    ASSERT_EQ(
        TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major, 1.0, 0.0),
        1);
    EXPECT_EQ(take(ordinary).size(), 3u);
    EXPECT_EQ(take(major).size(), 0u);
    EXPECT_EQ(
        TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major, 0.0, 0.0),
        0);
}

TEST(SurfaceContours, UnusableStepsAreRefused) {
    Surface s;
    ASSERT_EQ(rebuild(slope(), s), 1);
    ZcArray<void*> ordinary, major;
    for (double g : {-0.5, double(NAN), double(INFINITY), 1e-9}) {
        SCOPED_TRACE(g);
        EXPECT_EQ(
            TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major, g, 2.5),
            0);
        take(ordinary);
        take(major);
    }
    ZcArray<ZcGePoint3d> starts, ends;
    for (double step : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(TqMtSurface::buildContourPreview(s.points, s.v1, s.v2, s.v3, step, starts, ends),
                  0);
    }
}

// The major step only sorts the levels: a negative or zero h still traces
// every level of g, sorted by R = fmod(L, h) being 0 or h.
TEST(SurfaceContours, MajorStepOfAnySignOnlySortsTheLevels) {
    Surface s;
    ASSERT_EQ(rebuild(slope(), s), 1);
    struct Case {
        double g, h;
        int result;
        size_t ordinary, major;
    } cases[] = {
        {1.0, -5.0, 1, 3, 0},  // 11, 12, 13: none a multiple of 5
        {1.0, -1.0, 1, 0, 3},  // every level a multiple of 1
        {1.0, -3.0, 1, 2, 1},  // 12 is a multiple of 3
        {0.5, -2.5, 1, 6, 1},  // as with h = 2.5: 12.5 is major
        {0.0, -1.0, 0, 0, 0},  // the levels would step down for ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g << " " << c.h);
        ZcArray<void*> ordinary, major;
        EXPECT_EQ(TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major,
                                                     c.g, c.h),
                  c.result);
        EXPECT_EQ(take(ordinary).size(), c.ordinary);
        EXPECT_EQ(take(major).size(), c.major);
    }
}

TEST(SurfaceContours, LowestHeightOnAStepIsTheFirstLevel) {
    // A pyramid from 0 to 10: the level 0 runs round the base, closed.
    ZcArray<ZcGePoint3d> pts{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 10}};
    ZcArray<int> v1{0, 1, 2, 3}, v2{1, 2, 3, 0}, v3{4, 4, 4, 4};
    ZcArray<void*> ordinary, major;
    ASSERT_EQ(TqMtSurface::buildNoSmoothContours(pts, v1, v2, v3, ordinary, major, 5.0, 10.0), 1);
    auto ord = take(ordinary);
    auto maj = take(major);
    ASSERT_EQ(maj.size(), 1u);  // 0 round the base; 10 collapses onto the apex and gives nothing
    ASSERT_EQ(ord.size(), 1u);  // 5
    EXPECT_EQ(maj[0]->fitPointAt(0).z, 0.0);
    // A closed contour of c points becomes c + 1 points, the last the first.
    ASSERT_EQ(maj[0]->numFitPoints(), 5);
    EXPECT_EQ(maj[0]->fitPointAt(0), maj[0]->fitPointAt(4));
    ASSERT_EQ(ord[0]->numFitPoints(), 5);
    for (int k = 0; k < 4; ++k) {
        ZcGePoint3d p = ord[0]->fitPointAt(k);
        EXPECT_NEAR(std::max(std::fabs(p.x - 5), std::fabs(p.y - 5)), 2.5, 1e-12) << "half way up";
    }
}

TEST(SurfaceContours, RandomTerrainContoursCloseOrEndOnTheBorder) {
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> u(0, 1000);
    ZcArray<ZcGePoint3d> pts;
    for (int i = 0; i < 10000; ++i) {
        double x = u(rng), y = u(rng);
        pts.append(ZcGePoint3d(x, y, 100 + 30 * std::sin(x / 120) * std::cos(y / 90) + 0.02 * x));
    }
    Surface s;
    ASSERT_EQ(rebuild(pts, s), 1);
    // Border sides: those without a neighbour.
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> border;
    for (int t = 0; t < s.v1.length(); ++t) {
        int v[3] = {s.v1[t], s.v2[t], s.v3[t]}, n[3] = {s.n1[t], s.n2[t], s.n3[t]};
        for (int k = 0; k < 3; ++k)
            if (n[k] < 0) border.push_back({s.points[v[k]], s.points[v[(k + 1) % 3]]});
    }
    auto onBorder = [&](const ZcGePoint3d& p) {
        for (auto& [a, b] : border) {
            ZcGeLineSeg2d seg(ZcGePoint2d(a.x, a.y), ZcGePoint2d(b.x, b.y));
            if (seg.distanceTo(ZcGePoint2d(p.x, p.y)) < 1e-9) return true;
        }
        return false;
    };
    ZcArray<void*> ordinary, major;
    ASSERT_EQ(
        TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major, 5.0, 25.0),
        1);
    auto ord = take(ordinary);
    auto maj = take(major);
    ASSERT_GT(ord.size(), 20u);
    ASSERT_GT(maj.size(), 3u);
    int open = 0, closed = 0;
    for (auto* list : {&ord, &maj})
        for (auto& p : *list) {
            ZcGePoint3d a = p->fitPointAt(0), b = p->fitPointAt(p->numFitPoints() - 1);
            if (a == b) {
                ++closed;
            } else {
                ++open;
                EXPECT_TRUE(onBorder(a) && onBorder(b)) << "an open contour ends on the border";
            }
        }
    EXPECT_GT(open, 0);
    EXPECT_GT(closed, 0);
}

TEST(SurfaceContours, PreviewGivesSegmentsAtEveryStepInsideEachTriangle) {
    ZcArray<ZcGePoint3d> pts{{0, 0, 0}, {10, 0, 10}, {0, 10, 5}, {10, 10, 10}};
    ZcArray<int> v1{0, 1}, v2{1, 3}, v3{2, 2};
    ZcArray<ZcGePoint3d> starts, ends;
    starts.append(ZcGePoint3d(1, 1, 1));
    ASSERT_EQ(TqMtSurface::buildContourPreview(pts, v1, v2, v3, 2.5, starts, ends), 1);
    // Triangle 1: levels 2.5, 5 and 7.5 (10 only touches a vertex); triangle 2:
    // 7.5 and 10, which runs along its side at that height (5 only touches).
    ASSERT_EQ(starts.length(), ends.length());
    EXPECT_EQ(starts.length(), 5);
    for (int i = 0; i < starts.length(); ++i) {
        EXPECT_EQ(starts[i].z, ends[i].z);
        EXPECT_EQ(std::fmod(starts[i].z, 2.5), 0.0);
    }
    // A flat triangle exactly on a level: the routine decides; nothing breaks.
    ZcArray<ZcGePoint3d> flat{{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    ZcArray<int> a{0}, b{1}, c{2};
    EXPECT_EQ(TqMtSurface::buildContourPreview(flat, a, b, c, 5.0, starts, ends), 1);
    EXPECT_EQ(starts.length(), 0);
    ZcArray<ZcGePoint3d> two{{0, 0, 0}, {1, 1, 1}};
    EXPECT_EQ(TqMtSurface::buildContourPreview(two, a, b, c, 1.0, starts, ends), 0);
}

TEST(SurfaceContours, LevelRoundingIgnoresTheLocale) {
    auto check = [] {
        EXPECT_EQ(TqMtSurface::roundLevel(12.34567891), 12.345679);
        EXPECT_EQ(TqMtSurface::roundLevel(10.5 + 0.5), 11.0);
        EXPECT_EQ(TqMtSurface::roundLevel(0.1 + 0.2), 0.3);
        EXPECT_EQ(TqMtSurface::roundLevel(-0.0000004), 0.0);
    };
    check();
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    // Where a comma-decimal locale is installed, the same numbers come out.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            SCOPED_TRACE(name);
            check();
        }
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace

// The trace of a level does not depend on the levels traced before it: with
// a step of 5 and of 10 over the same terrain, every level both trace (but
// the first of each, traced the other way) gives the same contours point
// for point. A record left over from an earlier level would show here.
TEST(SurfaceContours, ALevelTracesTheSameWhateverLevelsCameBefore) {
    std::mt19937_64 rng(41);
    std::uniform_real_distribution<double> u(0, 600);
    ZcArray<ZcGePoint3d> pts;
    for (int i = 0; i < 4000; ++i) {
        double x = u(rng), y = u(rng);
        pts.append(ZcGePoint3d(x, y, 100 + 30 * std::sin(x / 70) * std::cos(y / 50) + 0.03 * x));
    }
    Surface s;
    ASSERT_EQ(rebuild(pts, s), 1);
    using Lines = std::map<double, std::vector<std::vector<ZcGePoint3d>>>;
    auto trace = [&](double step) {
        ZcArray<void*> ordinary, major;
        EXPECT_EQ(TqMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, ordinary, major,
                                                     step, 0.0),
                  1);
        Lines lines;
        for (auto& p : take(ordinary)) {
            std::vector<ZcGePoint3d> run;
            for (int k = 0; k < p->numFitPoints(); ++k) run.push_back(p->fitPointAt(k));
            lines[run.front().z].push_back(run);
        }
        return lines;
    };
    const Lines fine = trace(5.0), coarse = trace(10.0);
    ASSERT_GT(coarse.size(), 3u);
    int compared = 0;
    for (auto it = std::next(coarse.begin()); it != coarse.end(); ++it) {
        const auto found = fine.find(it->first);
        if (found == fine.end() || found == fine.begin()) continue;
        EXPECT_EQ(found->second, it->second) << "level " << it->first;
        ++compared;
    }
    EXPECT_GT(compared, 2);
}

// A survey point read twice, 6e-6 apart with heights 5 m apart, in either
// order among a grid: the surface is made of the reading given first, so
// its height there is that reading's.
TEST(SurfaceContours, OfTwoReadingsOfAPointTheSurfaceKeepsTheFirst) {
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ZcArray<ZcGePoint3d> pts;
        for (int x = 0; x <= 6; ++x)
            for (int y = 0; y <= 6; ++y) pts.append(ZcGePoint3d(x * 10.0, y * 10.0, 1.0));
        const double a = i * 0.7;
        const ZcGePoint3d reading(13.0 + i, 27.0 + (i % 7) * 3, 12.0),
            again(reading.x + 6e-6 * std::cos(a), reading.y + 6e-6 * std::sin(a), 17.0);
        const bool againFirst = i % 2 == 1;
        pts.insertAt(i % pts.length(), againFirst ? again : reading);
        pts.append(againFirst ? reading : again);
        const ZcGePoint3d& first = againFirst ? again : reading;
        const int firstAt = i % (pts.length() - 1), secondAt = pts.length() - 1;
        Surface s;
        ASSERT_EQ(rebuild(pts, s), 1);
        ASSERT_EQ(s.points.length(), pts.length());
        bool usesFirst = false, usesSecond = false;
        for (int t = 0; t < s.v1.length(); ++t)
            for (int v : {s.v1[t], s.v2[t], s.v3[t]}) {
                usesFirst = usesFirst || v == firstAt;
                usesSecond = usesSecond || v == secondAt;
            }
        EXPECT_TRUE(usesFirst);
        EXPECT_FALSE(usesSecond);
        EXPECT_EQ(s.points[firstAt], first);
        // The height at the point: the plane of a triangle holding it.
        double height = std::nan("");
        for (int t = 0; t < s.v1.length() && std::isnan(height); ++t) {
            const ZcGePoint3d &p = s.points[s.v1[t]], &q = s.points[s.v2[t]],
                              &r = s.points[s.v3[t]];
            auto cross = [](const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
                return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            };
            const double wp = cross(q, r, first), wq = cross(r, p, first), wr = cross(p, q, first);
            if (wp >= 0 && wq >= 0 && wr >= 0)
                height = (wp * p.z + wq * q.z + wr * r.z) / (wp + wq + wr);
        }
        EXPECT_NEAR(height, first.z, 1e-9);
    }
}
