// The grading service on real routines: surfaces built from polylines hold
// their vertices and edges, a draped polyline lies on the surface with its
// side crossings added, elevation crossings lie on both polylines, and the
// section polygon splits the contour into cut and fill as documented.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "math_testing.h"
#include "tqmathematics/tqmt3dgrade.h"

namespace {

constexpr double kOnSurfacePolylines = 1e-8;

ZcGePolyline3d* polyline(std::initializer_list<ZcGePoint3d> pts) {
    ZcGePoint3dArray a;
    for (const ZcGePoint3d& p : pts) a.append(p);
    return new ZcGePolyline3d(a);
}

void release(ZcArray<void*>& list) {
    for (int i = 0; i < list.length(); ++i) delete static_cast<ZcGePolyline3d*>(list[i]);
    list.setLogicalLength(0);
}

int pointNumber(const TqGeSurface& s, const ZcGePoint3d& p) {
    const TqGeSurfacePoints& pts = s.GetSurfacePoints();
    for (int i = 0; i < pts.GetCount(); ++i)
        if (std::hypot(pts[i].x - p.x, pts[i].y - p.y) < 1e-9) return i;
    return -1;
}

bool hasSide(const TqGeSurface& s, int u, int w) {
    const TqGeSurfaceFaces& f = s.GetSurfaceFaces();
    for (int t = 0; t < f.GetCount(); ++t)
        for (int k = 0; k < 3; ++k) {
            int a = f[t].GetIndex(k), b = f[t].GetIndex((k + 1) % 3);
            if ((a == u && b == w) || (a == w && b == u)) return true;
        }
    return false;
}

// Every vertex is a surface point and every segment a side of a face.
void expectHeld(const TqGeSurface& s, const ZcGePolyline3d& pl) {
    for (int i = 0; i < pl.numFitPoints(); ++i) {
        int v = pointNumber(s, pl.fitPointAt(i));
        ASSERT_GE(v, 0) << "vertex " << i;
        EXPECT_EQ(s.GetSurfacePoints()[v].z, pl.fitPointAt(i).z);
        if (i > 0) {
            int u = pointNumber(s, pl.fitPointAt(i - 1));
            if (u != v) {
                EXPECT_TRUE(hasSide(s, u, v)) << "segment " << i - 1;
            }
        }
    }
}

double planArea(const TqGeSurface& s) {
    const TqGeSurfacePoints& p = s.GetSurfacePoints();
    const TqGeSurfaceFaces& f = s.GetSurfaceFaces();
    double a = 0;
    for (int t = 0; t < f.GetCount(); ++t) {
        const TqGePoint3d &u = p[f[t].GetIndex(0)], &v = p[f[t].GetIndex(1)],
                          &w = p[f[t].GetIndex(2)];
        a += 0.5 * ((v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x));
    }
    return a;
}

TEST(GradePolylines, GradeSurfaceFromFootprintAndOffsetLineHoldsBoth) {
    // As the grading calculation calls it: footprint first, offset line last.
    ZcArray<void*> list;
    list.append(polyline({{0, 0, 10}, {10, 0, 10}, {20, 5, 11}, {30, 5, 11}}));
    list.append(polyline({{0, -6, 7}, {11, -6, 7}, {21, -1, 8}, {30, -1, 8}}));
    TqGeSurface s(L"GRADE_SURFACE");
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, -1, -1), 1);
    for (int i = 0; i < 2; ++i) expectHeld(s, *static_cast<ZcGePolyline3d*>(list[i]));
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 8);
    // The strip between the two lines, nothing more.
    double strip = 0;
    double ring[][2] = {{0, 0}, {10, 0}, {20, 5}, {30, 5}, {30, -1}, {21, -1}, {11, -6}, {0, -6}};
    for (int i = 0; i < 8; ++i)
        strip += ring[i][0] * ring[(i + 1) % 8][1] - ring[(i + 1) % 8][0] * ring[i][1];
    EXPECT_NEAR(planArea(s), std::fabs(strip) / 2, 1e-9);
    // Links are mutual: the surface can be walked and intersected.
    const TqGeSurfaceFaces& f = s.GetSurfaceFaces();
    for (int t = 0; t < f.GetCount(); ++t)
        for (int k = 0; k < 3; ++k)
            if (f[t].GetLink(k) >= 0) {
                EXPECT_GE(f[f[t].GetLink(k)].FindLink(t), 0);
            }
    release(list);
}

TEST(GradePolylines, GradeSurfaceMeetsFlatGroundAlongTheDaylight) {
    // A crest at 10 and an offset line 15 out and 15 down: a 1:1 slope that
    // meets level ground at 0 ten units out, as the grading calculation finds
    // its daylight.
    ZcArray<void*> list;
    list.append(polyline({{0, 0, 10}, {10, 0, 10}, {20, 0, 10}}));
    list.append(polyline({{0, -15, -5}, {10, -15, -5}, {20, -15, -5}}));
    TqGeSurface grade(L"GRADE_SURFACE"), ground(L"Ground");
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, grade, -1, -1), 1);
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) ground.GetSurfacePoints().Add(-5 + 7.5 * i, -20 + 7.5 * j, 0);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            int a = j * 5 + i;
            TqGeFace f1, f2;
            f1.Set(a, a + 1, a + 6, -1, -1, -1);
            f2.Set(a, a + 6, a + 5, -1, -1, -1);
            ground.GetSurfaceFaces().Add(f1);
            ground.GetSurfaceFaces().Add(f2);
        }
    ZcArray<void*> daylight;
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithSurface(ground, grade, daylight), 1);
    ASSERT_EQ(daylight.length(), 1);
    auto* d = static_cast<ZcGePolyline3d*>(daylight[0]);
    ASSERT_GE(d->numFitPoints(), 2);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < d->numFitPoints(); ++i) {
        EXPECT_NEAR(d->fitPointAt(i).z, 0.0, 1e-9);
        EXPECT_NEAR(d->fitPointAt(i).y, -10.0, 1e-9);
        lo = std::min(lo, d->fitPointAt(i).x);
        hi = std::max(hi, d->fitPointAt(i).x);
    }
    EXPECT_NEAR(lo, 0.0, 1e-9);  // along the whole strip
    EXPECT_NEAR(hi, 20.0, 1e-9);
    release(daylight);
    release(list);
}

TEST(GradePolylines, SlopeSurfaceFromBoundaryGivesClosedOutlines) {
    // A closed footprint with one closed daylight around it.
    ZcGePolyline3d* crest = polyline({{0, 0, 5}, {8, 0, 5}, {8, 8, 5}, {0, 8, 5}, {0, 0, 5}});
    ZcArray<void*> daylights;
    daylights.append(polyline({{-4, -4, 1}, {12, -4, 1}, {12, 12, 1}, {-4, 12, 1}, {-4, -4, 1}}));
    TqGeSurface s(L"TEMP");
    ZcArray<void*> outlines;
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(crest, daylights, s, outlines, 1e-5), 1);
    expectHeld(s, *crest);
    expectHeld(s, *static_cast<ZcGePolyline3d*>(daylights[0]));
    EXPECT_NEAR(planArea(s), 256.0 - 64.0, 1e-9);
    // The ring's two border loops, each closed.
    ASSERT_EQ(outlines.length(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* o = static_cast<ZcGePolyline3d*>(outlines[i]);
        ASSERT_EQ(o->numFitPoints(), 5);
        EXPECT_TRUE(o->fitPointAt(0).isEqualTo(o->fitPointAt(4)));
    }
    release(outlines);
    release(daylights);
    delete crest;
}

// A regular grid with a curved top.
void hillGrid(TqGeSurface& s, int cells, double size) {
    mathtest::gridSurface(s, cells, 0, size, 0, size,
                          [](double x, double y) { return 0.04 * x * x - 0.2 * y + 0.01 * x * y; });
}

// True when the plan point lies on a side of some face.
bool onSide(const TqGeSurface& s, const ZcGePoint3d& q) {
    const TqGeSurfacePoints& p = s.GetSurfacePoints();
    const TqGeSurfaceFaces& f = s.GetSurfaceFaces();
    for (int t = 0; t < f.GetCount(); ++t)
        for (int k = 0; k < 3; ++k) {
            const TqGePoint3d &a = p[f[t].GetIndex(k)], &b = p[f[t].GetIndex((k + 1) % 3)];
            double dx = b.x - a.x, dy = b.y - a.y;
            double u = ((q.x - a.x) * dx + (q.y - a.y) * dy) / (dx * dx + dy * dy);
            if (u < -1e-12 || u > 1 + 1e-12) continue;
            if (std::hypot(a.x + u * dx - q.x, a.y + u * dy - q.y) < 1e-9) return true;
        }
    return false;
}

TEST(GradePolylines, DrapedPolylineLiesOnTheSurfaceAndBendsOnlyAtSides) {
    TqGeSurface s(L"Hill");
    hillGrid(s, 6, 12.0);
    ZcGePolyline3d* pl = polyline({{1.3, 0.7, 50}, {10.9, 4.1, 50}, {5.5, 11.2, 50}});
    ZcArray<void*> lines;
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, *pl, 0, lines), 1);
    ASSERT_EQ(lines.length(), 1);
    auto* d = static_cast<ZcGePolyline3d*>(lines[0]);
    ASSERT_GT(d->numFitPoints(), 10);
    int added = 0;
    for (int i = 0; i < d->numFitPoints(); ++i) {
        ZcGePoint3d q = d->fitPointAt(i);
        EXPECT_NEAR(q.z, mathtest::surfaceHeightAt(s, q.x, q.y), kOnSurfacePolylines);
        bool vertex = false;
        for (int k = 0; k < pl->numFitPoints(); ++k)
            vertex |= q.x == pl->fitPointAt(k).x && q.y == pl->fitPointAt(k).y;
        if (!vertex) {
            ++added;
            EXPECT_TRUE(onSide(s, q)) << q.x << " " << q.y;
        }
    }
    EXPECT_EQ(added, d->numFitPoints() - 3);
    // Between consecutive points the surface is one plane: the chord's middle
    // lies on the surface too.
    for (int i = 0; i + 1 < d->numFitPoints(); ++i) {
        ZcGePoint3d a = d->fitPointAt(i), b = d->fitPointAt(i + 1);
        EXPECT_NEAR(0.5 * (a.z + b.z),
                    mathtest::surfaceHeightAt(s, 0.5 * (a.x + b.x), 0.5 * (a.y + b.y)),
                    kOnSurfacePolylines);
    }
    release(lines);
    // The coarse form: the three vertices with the surface's z.
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, *pl, 1, lines), 1);
    ASSERT_EQ(lines.length(), 1);
    auto* c = static_cast<ZcGePolyline3d*>(lines[0]);
    ASSERT_EQ(c->numFitPoints(), 3);
    EXPECT_NEAR(c->fitPointAt(1).z, mathtest::surfaceHeightAt(s, 10.9, 4.1), kOnSurfacePolylines);
    release(lines);
    delete pl;
}

double elevationOn(const ZcArray<ZcGePoint3d>& l, const ZcGePoint2d& p) {
    for (int i = 0; i + 1 < l.length(); ++i) {
        double dx = l[i + 1].x - l[i].x, dy = l[i + 1].y - l[i].y;
        double t = ((p.x - l[i].x) * dx + (p.y - l[i].y) * dy) / (dx * dx + dy * dy);
        if (t < -1e-12 || t > 1 + 1e-12) continue;
        if (std::hypot(l[i].x + t * dx - p.x, l[i].y + t * dy - p.y) > 1e-9) continue;
        return l[i].z + t * (l[i + 1].z - l[i].z);
    }
    return NAN;
}

TEST(GradePolylines, ElevationCrossingsLieOnBothPolylinesAndSplitTheContour) {
    // Footprint (sampled) rising then falling; the contour beside it at 4.
    ZcArray<ZcGePoint3d> foot{{0, 0, 2}, {5, 0, 6}, {10, 0, 6}, {15, 0, 1}};
    ZcArray<ZcGePoint3d> contour{{0, 4, 4}, {7, 5, 4}, {15, 4, 4}};
    ZcArray<ZcGePoint2d> onFoot, onContour;
    ZcArray<double> values;
    ASSERT_EQ(TqMt3dGrade::math_intersectElevation(foot, contour, onFoot, onContour, values), 1);
    ASSERT_EQ(values.length(), 2);
    for (int j = 0; j < 2; ++j) {
        EXPECT_NEAR(elevationOn(foot, onFoot[j]), 4.0, 1e-9);
        EXPECT_NEAR(elevationOn(contour, onContour[j]), 4.0, 1e-9);
    }
    // The joined list, as the grading calculation passes it.
    ZcArray<ZcGePoint3d> polygon = foot;
    for (int i = 0; i < contour.length(); ++i) polygon.append(contour[i]);
    ZcArray<int> firstList, sequence, crossings, partners;
    ASSERT_EQ(
        TqMt3dGrade::math_getPolygonWithSection(polygon, foot, contour, onFoot, onContour, values,
                                                firstList, sequence, crossings, partners),
        1);
    ASSERT_EQ(polygon.length(), 4 + 2 + 3 + 2);
    EXPECT_EQ(firstList.length(), 6);
    ASSERT_EQ(sequence.length(), 5);
    ASSERT_EQ(crossings.length(), 2);
    ASSERT_EQ(partners.length(), 2);
    // Contour start above the footprint: cut; middle below: fill; end: cut.
    std::vector<int> signs;
    for (int i = 0; i < sequence.length(); ++i) signs.push_back(sequence[i] > 0 ? 1 : -1);
    EXPECT_EQ(signs, (std::vector<int>{1, 1, -1, -1, 1}));
    for (int j = 0; j < 2; ++j) {
        const ZcGePoint3d &c = polygon[crossings[j]], &p = polygon[partners[j]];
        EXPECT_NEAR(c.z, 4.0, 1e-9);
        EXPECT_NEAR(p.z, 4.0, 1e-9);
        EXPECT_NEAR(c.x, onContour[j].x, 1e-12);
        EXPECT_NEAR(p.x, onFoot[j].x, 1e-12);
        EXPECT_EQ(std::abs(sequence[1 + 2 * j]) - 1, crossings[j]);  // its place in the sequence
    }
}

}  // namespace
