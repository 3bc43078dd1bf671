// Structure lines added to a surface in two or three calls, each call handed
// the triangulation and the edge chain the one before returned: the earlier
// lines stay constrained, in the triangulation handed in and when the
// routine triangulates every point again. The answer must be the one call
// with all the lines gives: the same triangles and the same constrained
// sides, once the vertices are matched by place (a crossing with an earlier
// line is taken from the piece of it the chain lists, so it may differ from
// the one-call crossing by a rounding unit).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "surface_support.h"

using namespace surfacetest;

namespace {

using StepLine = std::vector<Pt>;
using StepGroups = std::vector<std::vector<StepLine>>;

// The routine's tolerance for line ends.
constexpr double kStepEndTolerance = 0.001;
// Vertices of the two answers closer than this are the same vertex.
constexpr double kSamePlace = 1e-7;

// How the later calls meet the triangulation: taken over as handed in,
// triangulated again (one triangle listed the wrong way round), or
// triangulated again because its border is concave.
enum class Path { kGiven, kAgain, kConcave };

const char* stepPathName(Path p) {
    return p == Path::kGiven ? "Given" : p == Path::kAgain ? "TriangulatedAgain" : "ConcaveBorder";
}

void PrintTo(Path p, std::ostream* os) {
    *os << stepPathName(p);
}

// Maps each vertex the triangles of `a` use to the vertex of `b` at its
// place (0 when none is, or more than one).
std::vector<int> matchByPlace(const Tin& a, const Tin& b) {
    std::vector<std::pair<double, int>> byX;
    for (int i = 0; i < b.count; ++i)
        if (b.flags[size_t(i)]) byX.push_back({b.xy(i + 1)[0], i + 1});
    std::sort(byX.begin(), byX.end());
    std::vector<int> to(size_t(a.count) + 1, 0);
    for (int i = 1; i <= a.count; ++i) {
        if (!a.flags[size_t(i - 1)]) continue;
        const double* p = a.xy(i);
        auto it = std::lower_bound(byX.begin(), byX.end(), std::pair{p[0] - kSamePlace, 0});
        int found = 0, seen = 0;
        for (; it != byX.end() && it->first <= p[0] + kSamePlace; ++it)
            if (std::fabs(b.xy(it->second)[1] - p[1]) <= kSamePlace) {
                found = it->second;
                ++seen;
            }
        to[size_t(i)] = seen == 1 ? found : 0;
    }
    return to;
}

std::set<std::array<int, 3>> triangleSet(const Tin& t, const std::vector<int>& to) {
    std::set<std::array<int, 3>> s;
    for (int i = 0; i < t.triCount; ++i) {
        std::array<int, 3> v{};
        for (int k = 0; k < 3; ++k) v[size_t(k)] = to[size_t(t.tris[3 * size_t(i) + k])];
        std::sort(v.begin(), v.end());
        s.insert(v);
    }
    return s;
}

std::set<std::pair<int, int>> mappedEdges(const std::set<std::pair<int, int>>& edges,
                                          const std::vector<int>& to) {
    std::set<std::pair<int, int>> s;
    for (const auto& [a, b] : edges) s.insert(edge(to[size_t(a)], to[size_t(b)]));
    return s;
}

std::vector<int> identity(const Tin& t) {
    std::vector<int> to(size_t(t.count) + 1);
    for (int i = 0; i <= t.count; ++i) to[size_t(i)] = i;
    return to;
}

// A random line of `segments` segments about 70 long from p, within the
// middle of the site.
StepLine walk(std::mt19937_64& rng, Pt p, int segments) {
    std::uniform_real_distribution<double> a(0, 2 * M_PI);
    StepLine line{p};
    for (int k = 0; k < segments; ++k) {
        const double d = a(rng);
        line.push_back({std::clamp(line.back().x + 70 * std::cos(d), 150.0, 850.0),
                        std::clamp(line.back().y + 70 * std::sin(d), 150.0, 850.0),
                        line.back().z + 1});
    }
    return line;
}

Pt anywhere(std::mt19937_64& rng, double z) {
    std::uniform_real_distribution<double> u(200, 800);
    return {u(rng), u(rng), z};
}

// A point of the line a fraction of the way along one of its segments.
Pt along(const StepLine& line, std::mt19937_64& rng, double z) {
    std::uniform_real_distribution<double> f(0.2, 0.8);
    const size_t s = size_t(std::uniform_int_distribution<int>(0, int(line.size()) - 2)(rng));
    const double t = f(rng);
    const Pt &a = line[s], &b = line[s + 1];
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), z};
}

// Within the end tolerance of p (half of it, any direction).
Pt beside(const Pt& p, std::mt19937_64& rng, double z) {
    const double a = std::uniform_real_distribution<double>(0, 2 * M_PI)(rng);
    return {p.x + 0.5 * kStepEndTolerance * std::cos(a),
            p.y + 0.5 * kStepEndTolerance * std::sin(a), z};
}

struct StepCase {
    std::string name;
    StepGroups groups;  // the lines of each call
};

std::vector<StepCase> stepCases(std::mt19937_64& rng) {
    std::vector<StepCase> cases;
    auto randomLines = [&](int count, double z) {
        std::vector<StepLine> lines;
        for (int i = 0; i < count; ++i) lines.push_back(walk(rng, anywhere(rng, z), 4));
        return lines;
    };
    {
        StepCase c{"later lines cross earlier ones", {randomLines(12, 60), randomLines(12, 70)}};
        cases.push_back(c);
    }
    {
        StepCase c{"later lines end on earlier ones", {randomLines(10, 60), {}}};
        for (const StepLine& l : c.groups[0]) {
            c.groups[1].push_back({along(l, rng, 70), anywhere(rng, 71)});
            c.groups[1].push_back(walk(rng, along(l, rng, 72), 3));
        }
        cases.push_back(c);
    }
    {
        StepCase c{"later lines end within the tolerance of earlier line ends",
                   {randomLines(10, 60), {}}};
        for (const StepLine& l : c.groups[0]) {
            c.groups[1].push_back({beside(l.front(), rng, 70), anywhere(rng, 71)});
            c.groups[1].push_back(walk(rng, beside(l.back(), rng, 72), 3));
        }
        cases.push_back(c);
    }
    {
        // Three calls: the third crosses both earlier ones, ends on a line
        // of the second and beside an end of the first.
        StepCase c{"three calls", {randomLines(8, 60), randomLines(8, 70), randomLines(8, 80)}};
        for (size_t i = 0; i < 8; ++i) {
            c.groups[2].push_back({along(c.groups[1][i], rng, 81), anywhere(rng, 82)});
            c.groups[2].push_back({beside(c.groups[0][i].back(), rng, 83), anywhere(rng, 84)});
        }
        cases.push_back(c);
    }
    return cases;
}

// The base triangulation of each path.
Tin stepBase(Path path, const std::vector<Pt>& pts) {
    if (path != Path::kConcave) return triangulate(pts);
    // Its notch lies beyond the lines.
    const StepLine border{{0, 0, 50},     {1000, 0, 50},   {1000, 880, 50},
                          {880, 880, 50}, {880, 1000, 50}, {0, 1000, 50}};
    return triangulate(pts, {border});
}

// The lines into t in one call, the way the path hands it in.
int stepInsert(Tin& t, Path path, const std::vector<StepLine>& lines) {
    if (path == Path::kAgain) t = retriangulated(t);
    return insertLines(t, lines);
}

// Counter-clockwise, linked both ways, every side the chain lists present,
// Delaunay elsewhere, and Euler's count of triangles for a triangulated disk
// with its vertices and border sides.
void expectSound(const Tin& t) {
    const std::set<std::pair<int, int>> listed = chainEdges(t);
    const Check k = check(t, listed);
    EXPECT_EQ(k.notCounterClockwise, 0);
    EXPECT_EQ(k.brokenLinks, 0);
    EXPECT_EQ(k.notDelaunay, 0);
    std::set<std::pair<int, int>> sides;
    for (int i = 0; i < t.triCount; ++i)
        for (int k3 = 0; k3 < 3; ++k3)
            sides.insert(edge(t.tris[3 * size_t(i) + k3], t.tris[3 * size_t(i) + (k3 + 1) % 3]));
    int missing = 0;
    for (const auto& e : listed) missing += !sides.count(e);
    EXPECT_EQ(missing, 0) << "of " << listed.size() << " sides the chain lists";
    int used = 0, border = 0;
    for (int i = 0; i < t.count; ++i) used += t.flags[size_t(i)] != 0;
    for (int i = 0; i < 3 * t.triCount; ++i) border += t.nbrs[size_t(i)] == 0;
    EXPECT_EQ(t.triCount, 2 * used - border - 2);
}

class SurfaceStructureSteps : public ::testing::TestWithParam<Path> {};

TEST_P(SurfaceStructureSteps, LinesAddedInStepsEqualAllTheLinesInOneCall) {
    const Path path = GetParam();
    const std::vector<Pt> pts = randomPoints(2000, 83);
    std::mt19937_64 rng(84);
    const Tin base = stepBase(path, pts);
    ASSERT_EQ(base.code, 0);
    for (const StepCase& c : stepCases(rng)) {
        SCOPED_TRACE(c.name);
        std::vector<StepLine> all;
        for (const auto& g : c.groups) all.insert(all.end(), g.begin(), g.end());
        Tin once = base;
        ASSERT_EQ(stepInsert(once, path, all), 0);
        Tin steps = base;
        for (const auto& g : c.groups) ASSERT_EQ(stepInsert(steps, path, g), 0);
        expectSound(once);
        expectSound(steps);
        // Every line crossing or meeting an earlier one adds a vertex.
        int usedOnce = 0, usedSteps = 0;
        for (int i = 0; i < once.count; ++i) usedOnce += once.flags[size_t(i)] != 0;
        for (int i = 0; i < steps.count; ++i) usedSteps += steps.flags[size_t(i)] != 0;
        EXPECT_EQ(usedSteps, usedOnce);
        EXPECT_EQ(steps.triCount, once.triCount);
        const std::vector<int> to = matchByPlace(steps, once);
        EXPECT_EQ(std::count(to.begin() + 1, to.end(), 0),
                  std::count(steps.flags.begin(), steps.flags.begin() + steps.count, 0))
            << "every vertex of the steps at the place of one of the single call";
        EXPECT_TRUE(mappedEdges(chainEdges(steps), to) == chainEdges(once))
            << "the same sides constrained";
        EXPECT_TRUE(triangleSet(steps, to) == triangleSet(once, identity(once)))
            << "the same triangles";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SurfaceStructureSteps,
                         ::testing::Values(Path::kGiven, Path::kAgain, Path::kConcave),
                         [](const ::testing::TestParamInfo<Path>& info) {
                             return std::string(stepPathName(info.param));
                         });

TEST(SurfaceStructureStepsCrossing, LinesOfTheChainStayWhenALaterLineCrossesThem) {
    // A small fixture: one line across a square of points, then a second
    // one across it at right angles. The first line's sides stay, the
    // second is cut where they cross, and the chain runs through the
    // crossing on both.
    std::vector<Pt> pts;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            pts.push_back(
                {100.0 * i + 7.0 * ((i * 7 + j * 3) % 5), 100.0 * j + 5.0 * ((i + j) % 3), 10.0});
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "triangulated again" : "given");
        Tin t = triangulate(pts);
        ASSERT_EQ(t.code, 0);
        ASSERT_EQ(insertLines(t, {{{150, 510, 20}, {850, 490, 20}}}), 0);
        if (again) t = retriangulated(t);
        ASSERT_EQ(insertLines(t, {{{505, 150, 30}, {495, 850, 30}}}), 0);
        // The lines' four ends, and the crossing, with z along both.
        ASSERT_EQ(t.count, int(pts.size()) + 5);
        const double* x = t.xy(t.count);
        EXPECT_NEAR(x[0], 500.0, 1e-9);
        EXPECT_NEAR(x[1], 500.0, 1e-9);
        EXPECT_NEAR(x[2], 25.0, 1e-9);
        const int first0 = int(pts.size()) + 1, first1 = first0 + 1, cross = t.count;
        const int second0 = first0 + 2, second1 = first0 + 3;
        EXPECT_TRUE(hasEdge(t, first0, cross));
        EXPECT_TRUE(hasEdge(t, cross, first1));
        EXPECT_TRUE(hasEdge(t, second0, cross));
        EXPECT_TRUE(hasEdge(t, cross, second1));
        const std::vector<int> chain(t.chain.begin(), t.chain.begin() + t.chainCount);
        EXPECT_EQ(chain, (std::vector<int>{first0, cross, first1, 0, second0, cross, second1, 0}));
        expectSound(t);
    }
}

}  // namespace
