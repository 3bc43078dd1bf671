// The slope service: capacities, edge and flag packing, region outlines,
// joining lines, the hachure types and their stroke lists, the status codes
// and the unexpected-error guard. Chosen answers come from scripted
// stand-ins of the two slope routines in the module's routine table
// for this file's tests; unscripted, they forward to the library's own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "math_testing.h"
#include "tqmathematics/tqmtslope.h"
#include "tqmathematicsnative/tqnativeslope.h"
#include "support/sanitizers.h"
#include "zrx/rx.h"

namespace {

struct SlopeScript {
    enum Mode { Forward, Throw, Replace } mode = Forward;
    // Replace: answers in place of the routine, given its arguments and the
    // 1-based number of the call.
    std::function<int(const std::vector<void*>&, int)> answer;
    // Forward: looks at the arguments before the call.
    std::function<void(const std::vector<void*>&, int)> before;
    // Counted in every mode and before the mode acts, so a call that throws is counted too and the
    // first call passes 1 to the callbacks.
    int calls = 0;
};
// Looking a name up with [] creates a forwarding script, so no registration is needed. Clearing
// the map drops the modes, the callbacks and the call counts together.
std::map<std::string, SlopeScript>& slopeScripts() {
    static std::map<std::string, SlopeScript> s;
    return s;
}

template <class Fn, class... A>
int slopeScripted(const char* name, A... args) {
    SlopeScript& s = slopeScripts()[name];
    ++s.calls;
    // Each argument is a pointer, so they all fit one vector of void* whatever they point to.
    // Scripts therefore work on the caller's own memory: what they write through these pointers is
    // what the service reads as the routine's output.
    const std::vector<void*> seen{static_cast<void*>(args)...};
    if (s.mode == SlopeScript::Throw) throw std::runtime_error("scripted failure");
    if (s.mode == SlopeScript::Replace) return s.answer(seen, s.calls);
    if (s.before) s.before(seen, s.calls);
    auto real = mathtest::realRoutine<Fn>(name);
    // A missing library routine raises logic_error instead of calling through null. It is a
    // different type from the scripted runtime_error, which tells the two apart in a debugger.
    if (!real) throw std::logic_error("no real routine");
    return real(args...);
}

int& ia(const std::vector<void*>& a, int argNo) {
    return *static_cast<int*>(a[size_t(argNo - 1)]);
}
// The same for a scalar argument declared D.
double& da(const std::vector<void*>& a, int argNo) {
    return *static_cast<double*>(a[size_t(argNo - 1)]);
}
// For int arguments that are arrays: the pointer itself is returned and the caller keeps within
// the room the service allotted.
int* ip(const std::vector<void*>& a, int argNo) {
    return static_cast<int*>(a[size_t(argNo - 1)]);
}
double* dp(const std::vector<void*>& a, int argNo) {
    return static_cast<double*>(a[size_t(argNo - 1)]);
}

}  // namespace

// Shorthand for the two long parameter lists only. Both macros are undefined straight after the
// registration so that single-letter names do not reach the test code.
#define D double*
#define I int*
namespace {
namespace standin {
int TQ_JS_F05W(D a1, I a2, D a3, I a4, I a5, I a6, D a7, I a8, I a9, I a10, I a11, I a12, D a13,
               I a14, I a15, I a16, D a17, I a18, I a19, I a20, I a21, I a22, I a23, D a24, I a25,
               I a26, char* a27, I a28, I a29, I a30) {
    return slopeScripted<decltype(&TQ_JS_F05W)>(
        "TQ_JS_F05W", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17,
        a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30);
}
// Called once for each region. Argument 19 is the region number, 28 and 31 are the two stroke
// buffers, 29 and 32 their counts and 30 and 33 their rooms; the tests address them by these
// numbers.
int TQ_JS_F9FS(D a1, I a2, I a3, I a4, I a5, I a6, D a7, I a8, D a9, I a10, D a11, I a12, I a13,
               D a14, I a15, I a16, I a17, D a18, I a19, I a20, I a21, I a22, I a23, I a24, I a25,
               I a26, D a27, D a28, I a29, I a30, D a31, I a32, I a33) {
    return slopeScripted<decltype(&TQ_JS_F9FS)>(
        "TQ_JS_F9FS", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17,
        a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsSlopeMembers = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JS_F05W, &standin::TQ_JS_F05W),
               mathtest::standIn(&TqNativeRoutines::TQ_JS_F9FS, &standin::TQ_JS_F9FS)});
#undef D
#undef I

namespace {

// Tolerance for coordinates and lengths that are computed. Values that are merely copied through
// are compared exactly with EXPECT_EQ.
constexpr double kOn = 1e-9;

// Each entry is x, y and the bulge of the segment that starts there. The polyline is left open; a
// test that needs the closed flag sets it afterwards.
std::unique_ptr<ZcDbPolyline> edge(std::vector<std::array<double, 3>> v) {
    auto pl = std::make_unique<ZcDbPolyline>();
    for (const auto& p : v) pl->addVertexAt(pl->numVerts(), ZcGePoint2d(p[0], p[1]), p[2]);
    return pl;
}
// A straight edge of n vertices, `length` long along x at height y.
std::unique_ptr<ZcDbPolyline> straight(int n, double length, double y) {
    std::vector<std::array<double, 3>> v;
    // n must be at least 2, because the spacing divides by n - 1. For example straight(3, 10, 0)
    // puts vertices at x = 0, 5 and 10.
    for (int i = 0; i < n; ++i) v.push_back({length * i / (n - 1), y, 0.0});
    return edge(v);
}

// Takes ownership of the entities behind a list of void*. T must be the type that was really
// stored, as the cast is unchecked. The list is emptied afterwards so that a later pass, such as
// the destructor of Lists, does not delete the same entities again. Null entries are harmless.
template <class T>
std::vector<std::unique_ptr<T>> takeMembers(ZcArray<void*>& list) {
    std::vector<std::unique_ptr<T>> owned;
    for (int i = 0; i < list.length(); ++i) owned.emplace_back(static_cast<T*>(list[i]));
    list.setLogicalLength(0);
    return owned;
}

// The service's output lists with an owner. The lists hold bare pointers, so the destructor
// collects them into temporaries that delete them at once: lines in `first` and `second`,
// polylines in `regions`. A test that fails halfway through an ASSERT therefore leaks nothing.
struct Lists {
    ZcArray<void*> first, second, regions;
    ZcArray<int> flags;
    // A value that is neither 0 nor 1, the two results the tests expect, so a flag the service did
    // not write can be recognised.
    int flag = -7;
    ~Lists() {
        takeMembers<ZcDbLine>(first);
        takeMembers<ZcDbLine>(second);
        takeMembers<ZcDbPolyline>(regions);
    }
};

// calculate with the slope entity's usual arguments.
int run(const ZcDbPolyline* crest, const ZcDbPolyline* toe, Lists& l, int type = 2,
        double step = 1.0, double length2 = 1.5) {
    // The lists of void* select the form of calculate that produces host lines. The fixed 1e10 is
    // the first stroke length; together with a step of 1 and a second length of 1.5 it is what the
    // expected numbers in the tests are based on.
    return TqMtSlope::calculate(crest, toe, step, l.first, l.second, l.regions, l.flag, l.flags,
                                type, 1e10, 0, length2, 0, 0, 1.0, 0);
}

// Every test starts with forwarding scripts and an empty abort log, whatever the previous test
// left behind.
struct SlopeMembers : ::testing::Test {
    void SetUp() override {
        slopeScripts().clear();
        zrx::clearAbortLog();
    }
    void TearDown() override {
        slopeScripts().clear();
        // Restored here as well as in the test that sets it, so that an early exit from that test
        // cannot change how later ones behave.
        zrx::setAbortThrows(false);
    }
    static SlopeScript& script(const char* name) { return slopeScripts()[name]; }
    // Changes the mode and the answer but keeps the call count. A test that replaces an answer
    // twice goes on counting, unless it clears the scripts in between.
    static void replace(const char* name,
                        std::function<int(const std::vector<void*>&, int)> answer) {
        script(name).mode = SlopeScript::Replace;
        script(name).answer = std::move(answer);
    }
    // Leaves the mode alone, so the callback runs only while the routine forwards. It sees the
    // arguments as the service prepared them, before the library's routine changes any.
    static void watch(const char* name, std::function<void(const std::vector<void*>&, int)> f) {
        script(name).before = std::move(f);
    }
    // One report naming the service's source and the line of the guarded
    // call of `routine`.
    static bool reportedOnce(const std::string& routine) {
        const std::wstring head = L"Файл - tqmathematics/tqmtslope, строка - ";
        // Exactly one entry is required: a second report of the same failure counts as wrong, just
        // as a missing one does.
        if (zrx::abortLog().size() != 1) return false;
        const std::wstring& text = zrx::abortLog()[0];
        size_t at = text.find(head);
        if (at == std::wstring::npos) return false;
        return std::stoi(text.substr(at + head.size())) == guardLine(routine);
    }
    // Finds the expected line number in the service's source instead of fixing it in the test, so
    // edits to that source do not break the tests. The answer is the 1-based line of the first
    // TQ_GUARDED( that has `routine` on the same line or on one of the next two. If the source
    // cannot be opened or nothing matches, the answer is -1, which no report carries.
    static int guardLine(const std::string& routine) {
        const char* data = std::getenv("TQ_TEST_DATA");
        std::ifstream src(std::string(data ? data : "tests/data") +
                          "/../../tqmathematics/tqmtslope.cpp");
        std::vector<std::string> lines;
        for (std::string t; std::getline(src, t);) lines.push_back(t);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("TQ_GUARDED(") == std::string::npos) continue;
            // The window of three lines allows for a guarded call that is wrapped after the
            // macro's opening parenthesis.
            for (size_t j = i; j < lines.size() && j < i + 3; ++j)
                if (lines[j].find(routine) != std::string::npos) return int(i) + 1;
        }
        return -1;
    }
    // Default edges, both drawn from left to right: the crest from (0, 0) to (10, 0) and the toe
    // five units below it. Equal directions matter, since a toe drawn the other way sets the flag.
    std::unique_ptr<ZcDbPolyline> crest = straight(2, 10, 0), toe = straight(2, 10, -5);
};

// A preparation answer of two regions over four points: outline entries
// 1 2 4 3 1 | 0 | 2 4 0, one joining pair (3, 1).
int twoRegions(const std::vector<void*>& a, int) {
    // Points 1 to 4 are (0, 0), (10, 0), (0, -5) and (10, -5), three doubles each. The lists below
    // name them by these 1-based numbers.
    const double pts[] = {0, 0, 0, 10, 0, 0, 0, -5, 0, 10, -5, 0};
    for (int i = 0; i < 12; ++i) dp(a, 7)[i] = pts[i];
    ia(a, 8) = 4;
    const int list[] = {1, 2, 4, 3, 1, 0, 2, 4, 0};
    for (int i = 0; i < 9; ++i) ip(a, 18)[i] = list[i];
    ia(a, 19) = 9;
    // Each pair gives the first and last position of a region in the outline list, counted from 1.
    // Positions 1 to 5 hold points 1 2 4 3 1, the closed rectangle, and positions 7 to 8 hold
    // points 2 4. The zero at position 6 belongs to neither.
    const int pairs[] = {1, 5, 7, 8};
    for (int i = 0; i < 4; ++i) ip(a, 21)[i] = pairs[i];
    ia(a, 22) = 2;
    // Point 3 is (0, -5) and point 1 is (0, 0), so the joining line runs up from the toe to the
    // crest.
    ip(a, 28)[0] = 3, ip(a, 28)[1] = 1;
    ia(a, 29) = 1;
    return 0;
}

// Writes one stroke (r, r, r, r) into each stroke buffer for region r.
int oneStrokeEach(const std::vector<void*>& a, int) {
    double r = ia(a, 19);
    // The second buffer gets ten times the region number. The x of a stroke thus tells both its
    // region and its buffer: 1 and 10 for region 1, 2 and 20 for region 2.
    for (int k = 0; k < 4; ++k) dp(a, 28)[k] = r, dp(a, 31)[k] = 10 * r;
    ia(a, 29) = 1, ia(a, 32) = 1;
    return 0;
}

// Checks the capacity the routine is actually handed as argument 9, then the two formulas on their
// own. The watchers only look, so the real routines still run and the calls finish normally.
TEST_F(SlopeMembers, CapacitiesFollowTheEdges) {
    int seen = 0;
    watch("TQ_JS_F05W", [&](const std::vector<void*>& a, int) { seen = ia(a, 9); });
    double step = 0.0;
    watch("TQ_JS_F9FS", [&](const std::vector<void*>& a, int) { step = da(a, 7); });
    auto c10 = straight(10, 100, 0), t12 = straight(12, 80, -5);
    Lists l;
    // The longer edge counts: the crest is 100 long and the toe 80. With the step taken as 2 that
    // makes 50 steps, and 5 * 273 = 1365.
    run(c10.get(), t12.get(), l, 2, 0.0);
    EXPECT_EQ(seen, 1365);  // 5 * (100 / 2 + 12 + 10 + 201): a step of 0 is 2
    EXPECT_EQ(step, 2.0);
    auto c3 = straight(3, 10, 0), t4 = straight(4, 10, -5);
    Lists r;
    EXPECT_EQ(TqMtSlope::buildRegions(c3.get(), t4.get(), r.flags, r.flag, r.regions), 1);
    EXPECT_EQ(seen, 1035);  // 5 * (3 + 4 + 200)
    // Both sides are long long so that either capacity function's result can be stored and
    // compared without narrowing.
    struct Case {
        long long got, want;
    } cases[] = {
        {TqMtSlope::regionCapacity(3, 4), 1035},
        {TqMtSlope::strokeCapacity(50, 10, 12), 1365},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Two ways of closing a triangle must give the same length: the closed flag, or a last vertex
// repeating the first. Either adds the diagonal from (10, 10) back to the origin, about 14.14, to
// the 20 of the open edge.
TEST_F(SlopeMembers, ClosedEdgesCountTheirClosingSegment) {
    auto open = edge({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    auto flagged = edge({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    flagged->setClosed(true);
    auto repeated = edge({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
    EXPECT_NEAR(TqMtSlope::edgeLength(*open), 20.0, kOn);
    EXPECT_NEAR(TqMtSlope::edgeLength(*flagged), 20.0 + std::sqrt(200.0), kOn);
    EXPECT_NEAR(TqMtSlope::edgeLength(*repeated), 20.0 + std::sqrt(200.0), kOn);
}

TEST_F(SlopeMembers, EdgesAndFlagsArePackedAsRecordsAndBytes) {
    auto arc = edge({{1, 2, 0.5}, {3, 4, -0.25}, {5, 6, 0}});
    std::vector<double> got;
    std::vector<int> flagBytes, entry;
    double tol = 0;
    watch("TQ_JS_F05W", [&](const std::vector<void*>& a, int) {
        // The buffers are copied inside the callback because they belong to the service and the
        // routine may change them once it runs.
        got.assign(dp(a, 1), dp(a, 1) + 3 * ia(a, 2));
        auto* f = static_cast<unsigned char*>(a[26]);
        flagBytes.assign(f, f + 4);
        tol = da(a, 17);
        // Seven output counts, which must be 0 on entry because the service's buffers live on from
        // call to call.
        entry = {ia(a, 6), ia(a, 8), ia(a, 11), ia(a, 15), ia(a, 19), ia(a, 22), ia(a, 29)};
    });
    Lists l;
    l.flags.append(0x101);
    l.flags.append(0);
    l.flags.append(-1);
    EXPECT_EQ(TqMtSlope::buildRegions(arc.get(), toe.get(), l.flags, l.flag, l.regions), 1);
    EXPECT_EQ(got, (std::vector<double>{1, 2, 0.5, 3, 4, -0.25, 5, 6, 0}));
    // Only the low byte of each flag is kept: 0x101 becomes 1 and -1 becomes 255. The fourth byte
    // lies past the three-entry list and must read 0, not something left by an earlier call.
    EXPECT_EQ(flagBytes, (std::vector<int>{1, 0, 255, 0}));
    EXPECT_EQ(tol, 0.0001);
    EXPECT_EQ(entry, std::vector<int>(7, 0));
}

// Point number n has x = n - 1, so an outline can be read off its x values. In the cases, the
// start -3 with end 8 yields positions 5 to 8, and a pair whose end lies before its start yields
// nothing. In the fourth case zeros split the list into 4 5, 6 and 7 8, and the lone 6 makes no
// outline.
TEST_F(SlopeMembers, RegionPairsCoverAbsolutePositions) {
    double pts[30];
    for (int i = 0; i < 10; ++i) pts[3 * i] = i, pts[3 * i + 1] = 0, pts[3 * i + 2] = 0;
    struct Case {
        std::vector<int> list, pairs;
        std::vector<std::vector<double>> outlines;  // x of the vertices
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {-3, 8}, {{4, 5, 6, 7}}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 2}, {}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 6}, {{1, 2, 3, 4, 5}}},
        {{4, 5, 0, 6, 0, 7, 8}, {1, 7}, {{3, 4}, {6, 7}}},
        {{1, 2, 11, 3, 4}, {1, 5}, {{0, 1}, {2, 3}}},  // a number naming no point ends the line
    };
    for (const Case& c : cases) {
        ZcArray<void*> out;
        TqMtSlope::appendOutlines(c.list.data(), int(c.list.size()), c.pairs.data(),
                                  int(c.pairs.size() / 2), pts, 10, out);
        auto owned = takeMembers<ZcDbPolyline>(out);
        // Must stop the test on a mismatch, because the loop below indexes the expected outlines
        // by the same number.
        ASSERT_EQ(owned.size(), c.outlines.size());
        for (size_t i = 0; i < owned.size(); ++i) {
            ASSERT_EQ(owned[i]->numVerts(), c.outlines[i].size());
            for (unsigned k = 0; k < owned[i]->numVerts(); ++k) {
                ZcGePoint2d p;
                // Starts at 1 so that a bulge that was never read would not pass for the expected
                // 0.
                double b = 1;
                owned[i]->getPointAt(k, p);
                owned[i]->getBulgeAt(k, b);
                EXPECT_EQ(p.x, c.outlines[i][k]);
                EXPECT_EQ(b, 0.0);
            }
        }
    }
}

TEST_F(SlopeMembers, PreparationResultSetsTheFlag) {
    // Only 0 and the reversed-toe code count as success, and the latter differs solely in setting
    // the flag to 1. Any other code fails both entry points, each with its own failure value, and
    // still writes 0 to the flag.
    struct Case {
        int code;
        int flag, regionsResult, calculateResult;
    } cases[] = {
        {TQ_NATIVE_SLOPE_TOE_REVERSED, 1, 1, 0},
        {0, 0, 1, 0},
        {TQ_NATIVE_FAILED, 0, 0, TqMtSlope::kPreparationFailed},
        {-2, 0, 0, TqMtSlope::kPreparationFailed},
    };
    for (const Case& c : cases) {
        replace("TQ_JS_F05W", [&](const std::vector<void*>& a, int n) {
            // The outputs are filled in even when the code says failure, so an empty region list
            // shows that the service goes by the code and not by the counts.
            twoRegions(a, n);
            return c.code;
        });
        replace("TQ_JS_F9FS", oneStrokeEach);
        Lists l;
        l.regions.append(nullptr);  // emptied, not deleted
        EXPECT_EQ(TqMtSlope::buildRegions(crest.get(), toe.get(), l.flags, l.flag, l.regions),
                  c.regionsResult);
        EXPECT_EQ(l.flag, c.flag);
        EXPECT_EQ(l.regions.length(), c.regionsResult ? 2 : 0);
        // The outlines are deleted before the next call, because the service empties the list
        // without deleting what it points to.
        takeMembers<ZcDbPolyline>(l.regions);
        l.flag = -7;
        EXPECT_EQ(run(crest.get(), toe.get(), l), c.calculateResult);
        EXPECT_EQ(l.flag, c.flag);
        // A failure code is an ordinary answer and leaves no abort report; only exceptions do
        // that.
        EXPECT_EQ(zrx::abortLog().size(), 0u);
    }
}

TEST_F(SlopeMembers, HachureTypeChoosesModeLengthsAndLists) {
    // The sign of the type carries over to the mode, and 3 turns 2 into 20. Types 2 and 3 of
    // either sign keep the caller's second length and fill both lists. Types 1 and -1 use 1e10 and
    // put all four strokes in the first list. Types 0 and 7 keep no strokes at all.
    struct Case {
        int type, mode;
        double length2;
        int firstStrokes, secondStrokes;
    } cases[] = {
        {-3, -20, 1.5, 2, 2}, {-2, -2, 1.5, 2, 2}, {-1, -2, 1e10, 4, 0}, {0, 2, 1e10, 0, 0},
        {1, 2, 1e10, 4, 0},   {2, 2, 1.5, 2, 2},   {3, 20, 1.5, 2, 2},   {7, 2, 1e10, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> modes;
        std::vector<double> seconds;
        replace("TQ_JS_F05W", twoRegions);
        replace("TQ_JS_F9FS", [&](const std::vector<void*>& a, int n) {
            modes.push_back(ia(a, 8));
            seconds.push_back(da(a, 11));
            return oneStrokeEach(a, n);
        });
        Lists l;
        ASSERT_EQ(run(crest.get(), toe.get(), l, c.type), 0);
        // Two entries, one for each region: the routine runs even for types whose strokes are then
        // dropped.
        EXPECT_EQ(modes, std::vector<int>(2, c.mode)) << c.type;
        EXPECT_EQ(seconds, std::vector<double>(2, c.length2)) << c.type;
        // The joining line comes first in the first list, then the strokes.
        ASSERT_EQ(l.first.length(), 1 + c.firstStrokes) << c.type;
        EXPECT_EQ(l.second.length(), c.secondStrokes) << c.type;
        EXPECT_EQ(l.regions.length(), 2);
        auto* join = static_cast<ZcDbLine*>(l.first[0]);
        EXPECT_TRUE(join->startPoint().isEqualTo(ZcGePoint3d(0, -5, 0)));
        EXPECT_TRUE(join->endPoint().isEqualTo(ZcGePoint3d(0, 0, 0)));
        if (c.firstStrokes == 4) {
            // Both buffers of region 1, then both of region 2.
            const double want[] = {1, 10, 2, 20};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(static_cast<ZcDbLine*>(l.first[1 + i])->startPoint().x, want[i]);
        }
    }
}

TEST_F(SlopeMembers, StrokeRecordBecomesALineInThePlan) {
    // The record is x1, y1, x2, y2 and the line gets z = 0. The temporary vector lives until the
    // end of this statement, which is long enough only because the line does not need the record
    // afterwards.
    std::unique_ptr<ZcDbLine> line(TqMtSlope::strokeLine(std::vector<double>{1, 2, 3, 4}.data()));
    EXPECT_TRUE(line->startPoint().isEqualTo(ZcGePoint3d(1, 2, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(ZcGePoint3d(3, 4, 0)));
}

// The stroke buffers are reused from region to region (and call to call),
// not cleared: each region starts from counts of 0, the full capacities and
// the prepared point count, and only the strokes it counts are taken.
TEST_F(SlopeMembers, EveryRegionStartsFromZeroCountsAndThePreparedPointCount) {
    replace("TQ_JS_F05W", twoRegions);
    std::vector<bool> clean;
    replace("TQ_JS_F9FS", [&](const std::vector<void*>& a, int n) {
        // Arguments 29 and 32 are the stroke counts, 5 the point count, and 30 and 33 the rooms,
        // which must equal the capacity in argument 6. For the second region this fails if
        // anything the first call wrote is passed on.
        clean.push_back(ia(a, 29) == 0 && ia(a, 32) == 0 && ia(a, 5) == 4 &&
                        ia(a, 30) == ia(a, 6) && ia(a, 33) == ia(a, 6));
        ia(a, 5) = 99;  // a routine that moved the point count
        // Fills the whole of both buffers, four doubles to a stroke, so that reading even one
        // record past the count would yield a visible stroke of 5s.
        for (int k = 0; k < 4 * ia(a, 30); ++k) dp(a, 28)[k] = dp(a, 31)[k] = 5;
        return oneStrokeEach(a, n);
    });
    Lists l;
    ASSERT_EQ(run(crest.get(), toe.get(), l), 0);
    EXPECT_EQ(clean, (std::vector<bool>{true, true}));
    // The joining line, then one stroke of each region; the 5s written past
    // the counts are not read.
    ASSERT_EQ(l.first.length(), 3);
    for (int r = 1; r <= 2; ++r)
        EXPECT_TRUE(
            static_cast<ZcDbLine*>(l.first[r])->startPoint().isEqualTo(ZcGePoint3d(r, r, 0)));
}

// Buffers kept from an earlier, larger call leave nothing behind: a slope
// computed after another gives what it gives on a fresh thread.
TEST_F(SlopeMembers, ACallAfterALargerOneGivesTheSameStrokes) {
    // Flattens a result into plain numbers: the status first, then four coordinates for each
    // stroke, the first list before the second. Two results can then be compared with ==. The
    // lambda deletes the entities itself, as these lists have no owner.
    auto strokes = [](const ZcDbPolyline* c, const ZcDbPolyline* t, ZcArray<int> flags) {
        ZcArray<void*> first, second, regions;
        int flag = 0;
        std::vector<double> out;
        out.push_back(TqMtSlope::calculate(c, t, 0.7, first, second, regions, flag, flags, 2, 3.0,
                                           0, 1.5, 0, 0, 1.0, 0));
        for (auto* list : {&first, &second})
            for (int i = 0; i < list->length(); ++i) {
                auto* s = static_cast<ZcDbLine*>((*list)[i]);
                out.insert(out.end(), {s->startPoint().x, s->startPoint().y, s->endPoint().x,
                                       s->endPoint().y});
                delete s;
            }
        for (int i = 0; i < regions.length(); ++i) delete static_cast<ZcDbPolyline*>(regions[i]);
        return out;
    };
    auto bigCrest = straight(300, 600, 0), bigToe = straight(300, 600, -8);
    auto small = edge({{0, 0, 0}, {5, 1, 0.2}, {10, 0, 0}, {15, 2, 0}});
    auto smallToe = edge({{0, -4, 0}, {15, -4, 0}});
    ZcArray<int> flags;
    flags.append(0), flags.append(1), flags.append(0);
    std::vector<double> fresh;
    // Runs before the large calls and on a thread of its own, whose buffers no other call has
    // used. The join makes the result visible here before it is compared.
    std::thread([&] { fresh = strokes(small.get(), smallToe.get(), flags); }).join();
    ZcArray<int> none;
    ZcArray<int> many;
    // Every seventh vertex from number 3 is flagged, so the large call leaves nonzero bytes well
    // within the part of the flag buffer that the small call uses.
    for (int i = 0; i < 300; ++i) many.append(i % 7 == 3);
    strokes(bigCrest.get(), bigToe.get(), many);
    EXPECT_EQ(strokes(small.get(), smallToe.get(), flags), fresh);
    // The second round has no flags in the large call, so the small one has to bring its own marks
    // into a buffer last used without any.
    strokes(bigCrest.get(), bigToe.get(), none);
    EXPECT_EQ(strokes(small.get(), smallToe.get(), flags), fresh);
    // Sizes are 1 + 4 for each stroke, so more than 8 means at least two strokes. Without this,
    // two empty results would also compare equal.
    EXPECT_GT(fresh.size(), 8u);
}

// The buffers of one call are kept for the next: a second call of the same
// size touches no new memory (it did, 3.5 KB a vertex, when every call
// allocated and cleared its own).
TEST_F(SlopeMembers, ARepeatedCallTouchesNoFreshMemory) {
#ifdef TQ_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so every call touches fresh pages";
#endif
    // The size is chosen to make the buffers dominate: 4000 / 0.5 gives 8000 steps, and 5 * (8000
    // + 8000 + 8000 + 201) = 121005 entries.
    auto crestLong = straight(8000, 4000, 0), toeLong = straight(8000, 4000, -6);
    auto once = [&] {
        ZcArray<void*> first, second, regions;
        ZcArray<int> flags;
        int flag = 0;
        const int rc = TqMtSlope::calculate(crestLong.get(), toeLong.get(), 0.5, first, second,
                                            regions, flag, flags, 2, 1e10, 0, 1.5, 0, 0, 1.0, 0);
        for (auto* list : {&first, &second})
            for (int i = 0; i < list->length(); ++i) delete static_cast<ZcDbLine*>((*list)[i]);
        for (int i = 0; i < regions.length(); ++i) delete static_cast<ZcDbPolyline*>(regions[i]);
        return rc;
    };
    // The first call grows the buffers and takes the page faults for them, so it has to come
    // before the measurement.
    ASSERT_EQ(once(), 0);
    rusage before{}, after{};
    // RUSAGE_THREAD limits the count to this thread, so other threads of the test program do not
    // disturb it. The limit of 2000 below leaves room for the lines and outlines, which are
    // created anew by each call.
    getrusage(RUSAGE_THREAD, &before);
    ASSERT_EQ(once(), 0);
    getrusage(RUSAGE_THREAD, &after);
    // The buffers hold some 120,000 entries of 220 bytes: over 6,000 pages.
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 2000);
}

TEST_F(SlopeMembers, StatusIsTheLastRegionsResult) {
    // A region that fails does not stop the loop: its strokes are dropped and the next region is
    // still laid out. A later success therefore hides an earlier failure in the status, as the
    // first case shows with status 0 and only the stroke of region 2.
    struct Case {
        int first, second, status;
        std::vector<double> strokes;  // x of the first list's strokes
    } cases[] = {
        {TQ_NATIVE_FAILED, 0, 0, {2}},
        {0, TQ_NATIVE_NO_ROOM, TQ_NATIVE_NO_ROOM, {1}},
        {0, 0, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        replace("TQ_JS_F05W", twoRegions);
        replace("TQ_JS_F9FS", [&](const std::vector<void*>& a, int n) {
            // The stroke and the counts are written even when the region is to fail, so a missing
            // stroke proves that the service discarded it.
            oneStrokeEach(a, n);
            return n == 1 ? c.first : c.second;
        });
        Lists l;
        EXPECT_EQ(run(crest.get(), toe.get(), l), c.status);
        ASSERT_EQ(l.first.length(), 1 + int(c.strokes.size()));
        for (size_t i = 0; i < c.strokes.size(); ++i)
            EXPECT_EQ(static_cast<ZcDbLine*>(l.first[1 + int(i)])->startPoint().x, c.strokes[i]);
        // Also resets the call count. Without it the next case would begin at n == 3, and its
        // first region would get the code meant for the second.
        slopeScripts().clear();
    }
}

TEST_F(SlopeMembers, ShortEdgesAnswerTheirCodesAndTouchNothing) {
    auto one = edge({{0, 0, 0}});
    // A missing edge and an edge of one vertex give the same code, and the code tells which side
    // is at fault.
    struct Case {
        const ZcDbPolyline *crest, *toe;
        int status;
    } cases[] = {
        {one.get(), toe.get(), TqMtSlope::kShortCrest},
        {crest.get(), one.get(), TqMtSlope::kShortToe},
        {nullptr, toe.get(), TqMtSlope::kShortCrest},
        {crest.get(), nullptr, TqMtSlope::kShortToe},
    };
    for (const Case& c : cases) {
        Lists l;
        // One null entry in each list serves as a marker: a total still at 3 after the call shows
        // that the edges are checked before any list is emptied.
        l.first.append(nullptr), l.second.append(nullptr), l.regions.append(nullptr);
        EXPECT_EQ(run(c.crest, c.toe, l), c.status);
        EXPECT_EQ(l.first.length() + l.second.length() + l.regions.length(), 3);
        EXPECT_EQ(l.flag, -7);
        l.first.setLogicalLength(0), l.second.setLogicalLength(0), l.regions.setLogicalLength(0);
        l.regions.append(nullptr);
        EXPECT_EQ(TqMtSlope::buildRegions(c.crest, c.toe, l.flags, l.flag, l.regions), 0);
        EXPECT_EQ(l.regions.length(), 1);
        l.regions.setLogicalLength(0);
    }
    // The edges are rejected before the routine is reached, in both entry points.
    EXPECT_EQ(script("TQ_JS_F05W").calls, 0);
}

// The flag list is copied into a byte buffer of the operation's capacity: a
// longer list fails with the member's failure value instead of overrunning it.
TEST_F(SlopeMembers, FlagListLongerThanTheCapacityFails) {
    Lists l;
    // The capacity for two edges of two vertices is 5 * (2 + 2 + 200) = 1020, so 1021 flags are
    // one too many.
    for (int i = 0; i < TqMtSlope::regionCapacity(2, 2) + 1; ++i) l.flags.append(0);
    EXPECT_EQ(TqMtSlope::buildRegions(crest.get(), toe.get(), l.flags, l.flag, l.regions), 0);
    // Unlike the short-edge case, the flag has already been set to 0 when the list is found too
    // long.
    EXPECT_EQ(l.flag, 0);
    l.flags.setLogicalLength(0);
    // calculate has a larger capacity, as it counts steps as well: 5 * (10 + 2 + 2 + 201) = 1075.
    // The list for buildRegions would still fit here, so it is rebuilt with 1076 flags.
    for (int i = 0; i < int(TqMtSlope::strokeCapacity(10, 2, 2)) + 1; ++i) l.flags.append(0);
    EXPECT_EQ(run(crest.get(), toe.get(), l), TqMtSlope::kPreparationFailed);
    EXPECT_EQ(script("TQ_JS_F05W").calls, 0);
    // Exactly the capacity is fine.
    l.flags.setLogicalLength(int(TqMtSlope::strokeCapacity(10, 2, 2)));
    EXPECT_EQ(run(crest.get(), toe.get(), l), 0);
}

TEST_F(SlopeMembers, StepsThatWouldOverflowTheCapacityFail) {
    // An edge 10 long with a step of 1e-12 makes 1e13 steps, far beyond an int, and the negative
    // step gives the same with a minus sign. NAN compares false with any limit, so it has to be
    // turned down explicitly. A step of 0 is a different matter and is replaced by 2.
    struct Case {
        double step;
    } cases[] = {{1e-12}, {-1e-12}, {NAN}};
    for (const Case& c : cases) {
        Lists l;
        EXPECT_EQ(run(crest.get(), toe.get(), l, 2, c.step), TqMtSlope::kPreparationFailed);
    }
    EXPECT_EQ(script("TQ_JS_F05W").calls, 0);
}

TEST_F(SlopeMembers, ExceptionsAreGuarded) {
    Lists l;
    script("TQ_JS_F05W").mode = SlopeScript::Throw;
    // The same exception is treated differently by the two entry points: calculate turns it into a
    // status without a report, while buildRegions reports it and returns 0.
    EXPECT_EQ(run(crest.get(), toe.get(), l), TqMtSlope::kPreparationFailed);
    EXPECT_EQ(zrx::abortLog().size(), 0u);  // not reported here
    EXPECT_EQ(TqMtSlope::buildRegions(crest.get(), toe.get(), l.flags, l.flag, l.regions), 0);
    EXPECT_TRUE(reportedOnce("b.call("));
    zrx::clearAbortLog();
    // Now the report itself throws. buildRegions must still return 0 and let nothing escape to its
    // caller.
    zrx::setAbortThrows(true);
    EXPECT_EQ(TqMtSlope::buildRegions(crest.get(), toe.get(), l.flags, l.flag, l.regions), 0);
    zrx::setAbortThrows(false);
    zrx::clearAbortLog();
    // Puts the preparation back to forwarding, so that the next call gets as far as the stroke
    // routine.
    slopeScripts().clear();
    script("TQ_JS_F9FS").mode = SlopeScript::Throw;
    // An exception in the stroke routine has a status of its own and, unlike one in the
    // preparation, is reported from calculate.
    EXPECT_EQ(run(crest.get(), toe.get(), l), TqMtSlope::kStrokeRoutineThrew);
    EXPECT_TRUE(reportedOnce("TQ_JS_F9FS("));
    EXPECT_EQ(script("TQ_JS_F9FS").calls, 1);
}

// The end-to-end check with both library routines: a crest 10 long and a step of 1 give nine inner
// stroke positions. With type 3 every third one is long and goes to the first list, and the other
// six are short and go to the second.
TEST_F(SlopeMembers, RealRoutinesHachureAStraightSlope) {
    Lists l;
    ASSERT_EQ(run(crest.get(), toe.get(), l, 3), 0);
    EXPECT_EQ(l.flag, 0);
    ASSERT_EQ(l.regions.length(), 1);
    EXPECT_EQ(static_cast<ZcDbPolyline*>(l.regions[0])->numVerts(), 5u);
    // Two joining lines, then the long strokes at 3, 6 and 9 reaching the toe.
    ASSERT_EQ(l.first.length(), 5);
    for (int i = 2; i < 5; ++i) {
        auto* s = static_cast<ZcDbLine*>(l.first[i]);
        EXPECT_NEAR(s->startPoint().y, -5.0, kOn);
        EXPECT_NEAR(s->endPoint().y, 0.0, kOn);
        // The first two entries are joining lines, so i = 2, 3 and 4 give x = 3, 6 and 9.
        EXPECT_NEAR(s->endPoint().x, 3.0 * (i - 1), kOn);
    }
    ASSERT_EQ(l.second.length(), 6);
    for (int i = 0; i < 6; ++i) {
        auto* s = static_cast<ZcDbLine*>(l.second[i]);
        EXPECT_NEAR(s->startPoint().distanceTo(s->endPoint()), 1.5, kOn);
        EXPECT_NEAR(s->startPoint().y, 0.0, kOn);
    }
    // A toe drawn the other way round: the same strokes and the flag set.
    auto back = edge({{10, -5, 0}, {0, -5, 0}});
    Lists r;
    ASSERT_EQ(run(crest.get(), back.get(), r, -1), 0);
    EXPECT_EQ(r.flag, 1);
    // Type -1 puts everything in the first list: the two joining lines and the strokes at all nine
    // positions.
    EXPECT_EQ(r.first.length(), 2 + 9);
    EXPECT_EQ(r.second.length(), 0);
    // buildRegions alone gives the same outline.
    Lists b;
    EXPECT_EQ(TqMtSlope::buildRegions(crest.get(), back.get(), b.flags, b.flag, b.regions), 1);
    EXPECT_EQ(b.flag, 1);
    ASSERT_EQ(b.regions.length(), 1);
}

// The preparation's outputs that have a room argument of their own get the
// room the edges need; a routine that answers no room with it is called
// again with room c for all, and its answer then is the one used.
TEST_F(SlopeMembers, APreparationShortOfRoomIsMadeAgainWithTheFullCapacity) {
    std::vector<std::vector<int>> rooms;  // cap, then the K2, K3, pair and join rooms
    replace("TQ_JS_F05W", [&](const std::vector<void*>& a, int n) {
        rooms.push_back({ia(a, 9), ia(a, 12), ia(a, 16), ia(a, 23), ia(a, 30)});
        // The scripted routine refuses as long as one of these four rooms is smaller than the
        // capacity in argument 9, which forces the second call.
        for (int arg : {12, 16, 23, 30})
            if (ia(a, arg) < ia(a, 9)) return TQ_NATIVE_NO_ROOM;
        return twoRegions(a, n);
    });
    replace("TQ_JS_F9FS", oneStrokeEach);
    Lists l;
    ASSERT_EQ(run(crest.get(), toe.get(), l), 0);
    ASSERT_EQ(rooms.size(), 2u);
    const int c = rooms[0][0];
    // The first attempt must use rooms that are really reduced, yet hold at least two entries, or
    // the retry would not be tested.
    for (int room : {rooms[0][1], rooms[0][2], rooms[0][3], rooms[0][4]}) {
        EXPECT_GE(room, 2);
        EXPECT_LT(room, c);
    }
    EXPECT_EQ(rooms[1], std::vector<int>(5, c));
    // The answer of the second call: two outlines, the joining line and a
    // stroke of each region in each list.
    EXPECT_EQ(l.regions.length(), 2);
    EXPECT_EQ(l.first.length(), 3);
    EXPECT_EQ(l.second.length(), 2);
    // A routine short of room c too fails as before, after those two calls.
    replace("TQ_JS_F05W", [&](const std::vector<void*>&, int) { return TQ_NATIVE_NO_ROOM; });
    Lists f;
    EXPECT_EQ(run(crest.get(), toe.get(), f), TqMtSlope::kPreparationFailed);
    // replace keeps the count, so the two calls of the first run are included. The second run adds
    // two more and then gives up instead of trying a third time.
    EXPECT_EQ(script("TQ_JS_F05W").calls, 4);
}

// The strokes as the routines give them when every buffer has room c, as the
// routines are described: joining lines, then each region's strokes by type.
std::vector<TqMtSlope::Stroke> strokesWithFullRoom(const ZcDbPolyline& crest,
                                                   const ZcDbPolyline& toe, double step, int type,
                                                   const ZcArray<int>& flagList, int& status,
                                                   int& secondFrom) {
    // Calls the library's routines directly, without the service's buffers or its reduced rooms,
    // and so serves as the reference for the comparison below. The step must not be 0 here, since
    // the replacement by 2 is the service's doing.
    const int nc = int(crest.numVerts()), nt = int(toe.numVerts());
    double longer = std::max(TqMtSlope::edgeLength(crest), TqMtSlope::edgeLength(toe));
    const int c = int(TqMtSlope::strokeCapacity((long long)std::trunc(longer / step), nc, nt));
    const size_t n = size_t(c);
    // Sizes per entry: three doubles for a vertex or point, four for a stroke record, two ints for
    // a pair or a join, and one byte for a flag.
    std::vector<double> e1(3 * n), e2(3 * n), pts(3 * n), bulges(n), vd(4 * n);
    std::vector<int> k1(n), k2(n), k3(n), list(n), pairs(2 * n), w1(n), w2(2 * n), joins(2 * n);
    std::vector<char> flags(n, 0);
    // The same reduction to the low byte that the service makes. The list must not be longer than
    // c, as nothing checks it here.
    for (int i = 0; i < flagList.length(); ++i) flags[size_t(i)] = char(flagList[i] & 0xff);
    auto pack = [](const ZcDbPolyline& pl, std::vector<double>& out) {
        for (unsigned i = 0; i < pl.numVerts(); ++i) {
            ZcGePoint2d p;
            double b = 0;
            pl.getPointAt(i, p);
            pl.getBulgeAt(i, b);
            out[3 * i] = p.x, out[3 * i + 1] = p.y, out[3 * i + 2] = b;
        }
    };
    pack(crest, e1), pack(toe, e2);
    int a2 = nc, a4 = nt, k1n = 0, np = 0, k2n = 0, k3n = 0, ln = 0, pn = 0, jn = 0;
    // A variable for each room, because the routine receives them by pointer and one shared
    // variable would tie them together.
    int c1 = c, c2 = c, c3 = c, c4 = c, c5 = c, c6 = c;
    double tol = 0.0001;
    auto prepare = mathtest::realRoutine<decltype(&TQ_JS_F05W)>("TQ_JS_F05W");
    auto lay = mathtest::realRoutine<decltype(&TQ_JS_F9FS)>("TQ_JS_F9FS");
    std::vector<TqMtSlope::Stroke> first, second;
    status = prepare(e1.data(), &a2, e2.data(), &a4, k1.data(), &k1n, pts.data(), &np, &c1,
                     k2.data(), &k2n, &c2, bulges.data(), k3.data(), &k3n, &c3, &tol, list.data(),
                     &ln, &c4, pairs.data(), &pn, &c5, vd.data(), w1.data(), w2.data(),
                     flags.data(), joins.data(), &jn, &c6);
    if (status != 0 && status != TQ_NATIVE_SLOPE_TOE_REVERSED) return {};
    // Joins hold 1-based point numbers and a point takes three doubles, so the pair (3, 1) reads
    // from pts[6] and pts[0].
    for (int j = 0; j < jn; ++j) {
        const double* a = &pts[3 * size_t(joins[2 * j] - 1)];
        const double* b = &pts[3 * size_t(joins[2 * j + 1] - 1)];
        first.push_back({a[0], a[1], b[0], b[1]});
    }
    double length1 = 1e10, length2 = 1.5;
    // The mapping from type to mode is the service's own, so this reference does not verify it;
    // HachureTypeChoosesModeLengthsAndLists does.
    int mode = TqMtSlope::strokeMode(type, length1, length2);
    // Reset so that a reversed toe does not show in the status, which from here on is that of the
    // last region.
    status = 0;
    std::vector<double> s1(4 * n), s2(4 * n);
    for (int r = 1; r <= pn; ++r) {
        // Declared inside the loop, so each region gets zero counts and the prepared point count
        // even if the previous call changed them.
        int n1 = 0, n2 = 0, cap1 = c, cap2 = c, points = np, cap = c, stride = 3, xc = 1, yc = 2,
            region = r, regions = pn, m1 = 0, m2 = 0, dead = 0, half = 0;
        double reach = 1.0, st = step;
        status = lay(pts.data(), &stride, &xc, &yc, &points, &cap, &st, &mode, &length1, &m1,
                     &length2, &m2, &dead, &reach, &half, list.data(), pairs.data(), vd.data(),
                     &region, &regions, k2.data(), &k2n, k3.data(), &k3n, k1.data(), &k1n,
                     bulges.data(), s1.data(), &n1, &cap1, s2.data(), &n2, &cap2);
        // A failed region is skipped, but its code stays in `status` until another region
        // overwrites it, the same rule as in the service.
        if (status != 0) continue;
        auto put = [](const std::vector<double>& s, int count, std::vector<TqMtSlope::Stroke>& to) {
            for (int i = 0; i < count; ++i)
                to.push_back({s[4 * i], s[4 * i + 1], s[4 * i + 2], s[4 * i + 3]});
        };
        const bool both = std::abs(type) == 1;
        // Comes after the call, so types that keep no strokes still take their status from the
        // routine.
        if (type == 0 || std::abs(type) > 3) continue;
        put(s1, n1, first);
        put(s2, n2, both ? first : second);
    }
    // Marks where the second list begins in the joined result. With five strokes in the first list
    // it is 5, and entry 7 is number 2 of the second.
    secondFrom = int(first.size());
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Whatever room the preparation is given, the strokes are those of room c,
// by value and as host lines alike: open and closed edges, arcs, breaks, a
// toe drawn backwards, every hachure type.
TEST_F(SlopeMembers, StrokesByValueAndAsLinesAreThoseOfTheFullCapacity) {
    struct Shape {
        const char* name;
        std::unique_ptr<ZcDbPolyline> crest, toe;
        std::vector<int> flags;
    };
    std::vector<Shape> shapes;
    shapes.push_back({"straight", straight(5, 40, 0), straight(3, 40, -6), {}});
    shapes.push_back({"arcs and breaks",
                      edge({{0, 0, 0.3}, {10, 2, 0}, {20, 0, -0.2}, {30, 3, 0}, {40, 0, 0}}),
                      edge({{0, -8, 0.1}, {20, -9, 0}, {40, -8, 0}}),
                      {0, 1, 0, 1, 0}});
    shapes.push_back({"backward toe", straight(4, 30, 0), edge({{30, -5, 0}, {0, -5, 0}}), {}});
    // Makes n + 1 vertices, closed by repetition and not by the flag. Taking i % n makes the last
    // vertex exactly equal to the first; the cosine and sine of a full turn could differ from
    // those of 0 by rounding.
    auto ring = [](double r, int n) {
        std::vector<std::array<double, 3>> v;
        for (int i = 0; i <= n; ++i) {
            const double t = 2 * M_PI * (i % n) / n;
            v.push_back({r * std::cos(t), r * std::sin(t), 0.0});
        }
        return edge(v);
    };
    shapes.push_back({"ring", ring(20, 12), ring(30, 9), {}});
    // Seven flags for a crest of thirteen vertices: a list shorter than the edge is allowed and
    // the remaining vertices count as unflagged.
    shapes.push_back({"ring with breaks", ring(20, 12), ring(30, 9), {0, 0, 1, 0, 0, 0, 1}});
    size_t compared = 0;
    for (const Shape& shape : shapes)
        for (int type = -3; type <= 3; ++type) {
            // Names the shape and the type in any failure message, since the same assertions run
            // for 35 combinations.
            SCOPED_TRACE(std::string(shape.name) + ", type " + std::to_string(type));
            ZcArray<int> flags;
            for (int f : shape.flags) flags.append(f);
            int wantStatus = 0, secondFrom = 0;
            const std::vector<TqMtSlope::Stroke> want = strokesWithFullRoom(
                *shape.crest, *shape.toe, 0.7, type, flags, wantStatus, secondFrom);
            compared += want.size();
            // Lists of Stroke select the form of calculate that returns plain records, so there
            // are no entities to delete apart from the outlines.
            ZcArray<TqMtSlope::Stroke> first, second;
            ZcArray<void*> regions;
            int flag = -1;
            const int status =
                TqMtSlope::calculate(shape.crest.get(), shape.toe.get(), 0.7, first, second,
                                     regions, flag, flags, type, 1e10, 0, 1.5, 0, 0, 1.0, 0);
            takeMembers<ZcDbPolyline>(regions);
            EXPECT_EQ(status, wantStatus);
            // Both length checks must stop the test, because the loop below uses these lengths to
            // index all the lists.
            ASSERT_EQ(first.length(), secondFrom);
            ASSERT_EQ(first.length() + second.length(), int(want.size()));
            Lists l;
            l.flags = flags;
            ASSERT_EQ(
                TqMtSlope::calculate(shape.crest.get(), shape.toe.get(), 0.7, l.first, l.second,
                                     l.regions, l.flag, l.flags, type, 1e10, 0, 1.5, 0, 0, 1.0, 0),
                wantStatus);
            EXPECT_EQ(l.flag, flag);
            ASSERT_EQ(l.first.length(), first.length());
            ASSERT_EQ(l.second.length(), second.length());
            for (int i = 0; i < int(want.size()); ++i) {
                const bool inFirst = i < first.length();
                const TqMtSlope::Stroke& got = inFirst ? first[i] : second[i - first.length()];
                const auto* line =
                    static_cast<ZcDbLine*>(inFirst ? l.first[i] : l.second[i - first.length()]);
                const TqMtSlope::Stroke& w = want[size_t(i)];
                // Compared exactly, without a tolerance: the same routines with the same input
                // must give identical numbers, and only the room differs.
                ASSERT_TRUE(got.x1 == w.x1 && got.y1 == w.y1 && got.x2 == w.x2 && got.y2 == w.y2)
                    << "stroke " << i;
                ASSERT_TRUE(line->startPoint() == ZcGePoint3d(w.x1, w.y1, 0) &&
                            line->endPoint() == ZcGePoint3d(w.x2, w.y2, 0))
                    << "line " << i;
            }
        }
    // Guards against a comparison that passes because both sides came out empty.
    EXPECT_GT(compared, 1000u);
}

}  // namespace
