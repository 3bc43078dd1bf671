// Grade surface and grade elevation operations: capacities and packing of
// what reaches the grading routines, unpacking of their answer, failure paths
// that leave the outputs alone, the guard, and the geometric facts of the
// answer with the library's own routines. Scripted answers come from
// stand-ins of the two routines in the module's routine table for this
// file's tests; unscripted, they forward to the library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tqmathematics/tqmt3dgrade.h"
#include "tqmathematicsnative/tqnativegradefootprint.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "zrx/rx.h"
#include "math_testing.h"

namespace {

// Every pointer a grading routine receives; the surface part only from
// TQ_JS_D02W.
struct FootArgs {
    double* points;
    int *pointCount, *pointCap;
    double* footprints;
    int* footprintCount;
    unsigned char* flags;
    double* topoValues;
    int *topoNumbers, *topoCount;
    // Each pair is a first and last position in the index list, both counted from 1 and both
    // included. The index entries are point numbers, also counted from 1.
    int *pairs1, *pairCount1, *pairCap1, *index1, *indexCount1, *indexCap1;
    unsigned char* indexFlags1;
    // Null when the call comes from TQ_JS_D03W, which has no int lists. A script shared by both
    // routines has to test for that before writing.
    int *ints1 = nullptr, *intCount1 = nullptr, *intCap1 = nullptr;
    int *pairs2, *pairCount2, *pairCap2, *index2, *indexCount2, *indexCap2;
    unsigned char* indexFlags2;
    int *ints2 = nullptr, *intCount2 = nullptr, *intCap2 = nullptr;
    double* surf = nullptr;
    int *stride = nullptr, *xc = nullptr, *yc = nullptr, *zc = nullptr, *surfCount = nullptr;
    int *corners = nullptr, *nbrs = nullptr, *faceCount = nullptr;
    // Filled only from TQ_JS_D03W; the positional list of TQ_JS_D02W ends at faceCount and leaves
    // both null.
    double *levelTol = nullptr, *elevation = nullptr;
};

// State kept for one routine name: the scripted answer, if there is one, and the number of calls,
// which goes up for scripted and forwarded calls alike.
struct FootScript {
    std::function<int(FootArgs&)> answer;  // empty: forward to the library
    int calls = 0;
};
std::map<std::string, FootScript>& footScripts() {
    static std::map<std::string, FootScript> s;
    return s;
}

int footAnswer(const char* name, FootArgs& a) {
    FootScript& s = footScripts()[name];
    ++s.calls;
    return s.answer(a);
}

// Looks up with find so that asking creates no entry. An entry made only by counting calls has an
// empty answer and gives false here.
bool footScripted(const char* name) {
    auto it = footScripts().find(name);
    return it != footScripts().end() && it->second.answer;
}

// Fetches the library's routine as the given function type. A missing one throws here rather than
// being called through a null pointer.
template <class Fn>
Fn footReal(const char* name) {
    auto real = mathtest::realRoutine<Fn>(name);
    if (!real) throw std::logic_error("no real routine");
    return real;
}

}  // namespace

namespace {
namespace standin {
int TQ_JS_D02W(double* a1, int* a2, int* a3, double* a4, int* a5, unsigned char* a6, double* a7,
               int* a8, int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
               unsigned char* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
               int* a23, int* a24, int* a25, unsigned char* a26, int* a27, int* a28, int* a29,
               double* a30, int* a31, int* a32, int* a33, int* a34, int* a35, int* a36, int* a37,
               int* a38) {
    if (!footScripted("TQ_JS_D02W")) {
        // Counting here as well lets the geometry tests check that the library routine was reached
        // exactly once.
        ++footScripts()["TQ_JS_D02W"].calls;
        return footReal<decltype(&TQ_JS_D02W)>("TQ_JS_D02W")(
            a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19,
            a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36,
            a37, a38);
    }
    FootArgs a{a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13,
               a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26,
               a27, a28, a29, a30, a31, a32, a33, a34, a35, a36, a37, a38};
    return footAnswer("TQ_JS_D02W", a);
}

int TQ_JS_D03W(double* a1, int* a2, int* a3, double* a4, int* a5, unsigned char* a6, double* a7,
               int* a8, int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15,
               unsigned char* a16, int* a17, int* a18, int* a19, int* a20, int* a21, int* a22,
               unsigned char* a23, double* a24, double* a25) {
    if (!footScripted("TQ_JS_D03W")) {
        ++footScripts()["TQ_JS_D03W"].calls;
        return footReal<decltype(&TQ_JS_D03W)>("TQ_JS_D03W")(
            a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19,
            a20, a21, a22, a23, a24, a25);
    }
    // TQ_JS_D03W has no int lists and no surface part, so its parameters drift from the field
    // order after a16 and are assigned by name. The empty braces leave the fields it does not
    // supply null.
    FootArgs a{};
    a.points = a1;
    a.pointCount = a2;
    a.pointCap = a3;
    a.footprints = a4;
    a.footprintCount = a5;
    a.flags = a6;
    a.topoValues = a7;
    a.topoNumbers = a8;
    a.topoCount = a9;
    a.pairs1 = a10;
    a.pairCount1 = a11;
    a.pairCap1 = a12;
    a.index1 = a13;
    a.indexCount1 = a14;
    a.indexCap1 = a15;
    a.indexFlags1 = a16;
    // From here the positions differ between the routines: a17 is the second pair list in this
    // one, but the first int list in TQ_JS_D02W.
    a.pairs2 = a17;
    a.pairCount2 = a18;
    a.pairCap2 = a19;
    a.index2 = a20;
    a.indexCount2 = a21;
    a.indexCap2 = a22;
    a.indexFlags2 = a23;
    a.levelTol = a24;
    a.elevation = a25;
    return footAnswer("TQ_JS_D03W", a);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsFootprint = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JS_D02W, &standin::TQ_JS_D02W),
               mathtest::standIn(&TqNativeRoutines::TQ_JS_D03W, &standin::TQ_JS_D03W)});

namespace {

// Tolerance for heights on the target and for plan distances in expectGraded.
constexpr double kOnTarget = 1e-8;

// The order of the six values matters: expectGraded reads 3 as the cut ratio, 4 as the fill ratio
// and 5 as the plan angle in radians. Both ratios are plan distance per unit of height.
FootprintData footprint(double x, double y, double z, double cut, double fill, double angle,
                        unsigned char flag = 0) {
    FootprintData f;
    double v[6] = {x, y, z, cut, fill, angle};
    for (int k = 0; k < 6; ++k) f.values[k] = v[k];
    f.flag = flag;
    return f;
}

// The outputs of one call, pre-filled so that a change shows.
struct FootOutputs {
    ZcArray<ZcGePoint3d> points;
    ZcArray<FootprintTopology> topology;
    ZcArray<GradePolygonData> first, second;
    ZcArray<int> firstList, secondList;

    // The second list gets two records and the first only one, and the int lists differ in the
    // same way, so exchanged outputs would show by their lengths.
    FootOutputs() {
        points.append(ZcGePoint3d(9, 9, 9));
        topology.append(FootprintTopology{7, 7.5});
        GradePolygonData g;
        g.number = 42;
        first.append(g);
        second.append(g);
        second.append(g);
        firstList.append(5);
        secondList.append(6);
        secondList.append(7);
    }
    // Checks every length and a sample of the values. Both int lists are included although
    // elevation() does not pass them, so after that call their part holds by itself.
    bool untouched() const {
        return points.length() == 1 && points[0].x == 9 && topology.length() == 1 &&
               topology[0].number == 7 && first.length() == 1 && first[0].number == 42 &&
               second.length() == 2 && firstList.length() == 1 && firstList[0] == 5 &&
               secondList.length() == 2;
    }
    int surface(const TqGeSurface& s, const ZcArray<FootprintData>& fp) {
        return TqMt3dGrade::math_CreateGradeSurface(s, fp, points, topology, first, firstList,
                                                    second, secondList);
    }
    // Hands a and b on in the operation's own order, target elevation first. The int lists are no
    // outputs of this operation.
    int elevation(const ZcArray<FootprintData>& fp, double a, double b) {
        return TqMt3dGrade::math_CreateGradeElevation(fp, a, b, points, topology, first, second);
    }
};

// A square of 4 points and 2 faces, z = x + 2y, links set.
void fillSquare(TqGeSurface& s) {
    s.GetSurfacePoints().Add(0, 0, 0);
    s.GetSurfacePoints().Add(10, 0, 10);
    s.GetSurfacePoints().Add(10, 10, 30);
    s.GetSurfacePoints().Add(0, 10, 20);
    TqGeFace a, b;
    // Three corners counted from 0, then the neighbour across each side in the same order, -1 for
    // a border. Side 2-0 of this face is shared with face 1, which names face 0 across its first
    // side 0-2.
    a.Set(0, 1, 2, -1, -1, 1);
    b.Set(0, 2, 3, 0, -1, -1);
    s.GetSurfaceFaces().Add(a);
    s.GetSurfaceFaces().Add(b);
}

// Gives each test empty scripts, zero call counts and an empty abort log, so no test sees what
// another one left behind.
struct GradeFootprint : ::testing::Test {
    void SetUp() override {
        footScripts().clear();
        zrx::clearAbortLog();
    }
    // Scripts often capture locals of the test by reference; dropping them here keeps an answer
    // from outliving what it refers to.
    void TearDown() override { footScripts().clear(); }
    // Replaces the answer but keeps the call count, so a test can change scripts in a loop.
    static void script(const char* name, std::function<int(FootArgs&)> answer) {
        footScripts()[name].answer = std::move(answer);
    }
    static int calls(const char* name) { return footScripts()[name].calls; }
};

// ---- Early checks and capacities -------------------------------------------------

TEST_F(GradeFootprint, ElevationNeedsTwoRecordsBeforeAnyCall) {
    // This answer reports success, so a result of 0 can only come from the check on the number of
    // records, not from the routine.
    script("TQ_JS_D03W", [](FootArgs&) { return 0; });
    ZcArray<FootprintData> one;
    one.append(footprint(0, 0, 0, 1, 1, 0));
    FootOutputs out;
    EXPECT_EQ(out.elevation(one, 1.5, 2.5), 0);
    EXPECT_EQ(calls("TQ_JS_D03W"), 0);
    EXPECT_TRUE(out.untouched());
}

TEST_F(GradeFootprint, ElevationPacksRecordsAndSwapsItsNumbers) {
    ZcArray<FootprintData> fp;
    for (int i = 0; i < 3; ++i)
        fp.append(footprint(1 + i, 2 + i, 3 + i, 4 + i, 5 + i, 6 + i, (unsigned char)(250 + i)));
    std::vector<double> packed;
    std::vector<int> counts, rooms;
    script("TQ_JS_D03W", [&](FootArgs& a) -> int {
        // Copies the footprint buffer over its full room, 2000 + 10 * 3 = 2030 records of 6
        // numbers, so that the unused tail can be checked after the call.
        packed.assign(a.footprints, a.footprints + 6 * 2030);
        rooms = {*a.pointCap, *a.pairCap1, *a.indexCap1, *a.pairCap2, *a.indexCap2};
        counts = {*a.pointCount,  *a.topoCount,  *a.pairCount1,
                  *a.indexCount1, *a.pairCount2, *a.indexCount2};
        EXPECT_EQ(*a.levelTol, 2.5);   // the operation's second number
        EXPECT_EQ(*a.elevation, 1.5);  // and its first
        EXPECT_EQ(*a.footprintCount, 3);
        // The flags 250 to 252 lie above 127, so they show that the bytes arrive unchanged.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a.flags[i], 250 + i);
        int nonZero = 0;
        for (int i = 3; i < 2030; ++i) nonZero += a.flags[i] != 0;
        EXPECT_EQ(nonZero, 0);
        return 0;
    });
    FootOutputs out;
    // The two result conventions are opposite: the routine reports success with 0, the operation
    // with 1.
    EXPECT_EQ(out.elevation(fp, 1.5, 2.5), 1);
    EXPECT_EQ(calls("TQ_JS_D03W"), 1);
    EXPECT_EQ(rooms, std::vector<int>(5, 2030));
    EXPECT_EQ(counts, std::vector<int>(6, 0));
    ASSERT_EQ(packed.size(), 6u * 2030);
    // Number k of record i was built as 1 + k + i, so record 1 must arrive as 2, 3, 4, 5, 6, 7,
    // starting at position 6.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 6; ++k) EXPECT_EQ(packed[6 * size_t(i) + k], 1 + k + i);
    // The three records take positions 0 to 17; from 18 on the buffer must be zero.
    for (size_t i = 18; i < packed.size(); ++i) ASSERT_EQ(packed[i], 0.0);
    // An answer of nothing empties every output.
    EXPECT_EQ(out.points.length(), 0);
    EXPECT_EQ(out.topology.length(), 0);
    EXPECT_EQ(out.first.length(), 0);
    EXPECT_EQ(out.second.length(), 0);
}

TEST_F(GradeFootprint, SurfacePacksItsFlatFormWithTheCapacity) {
    TqGeSurface s(L"Square");
    fillSquare(s);
    ZcArray<FootprintData> fp;
    for (int i = 0; i < 3; ++i) fp.append(footprint(i, 0, 0, 1, 1, 0));
    std::vector<int> rooms, layout, corners, links;
    std::vector<double> surf;
    int surfCount = -1, faceCount = -1, footprints = -1;
    // The arguments are copied out inside the script because the pointers belong to the running
    // call; the comparisons follow after it returns.
    script("TQ_JS_D02W", [&](FootArgs& a) {
        rooms = {*a.pointCap, *a.pairCap1,  *a.indexCap1, *a.intCap1,
                 *a.pairCap2, *a.indexCap2, *a.intCap2};
        layout = {*a.stride, *a.xc, *a.yc, *a.zc};
        // Reads one point beyond the 4 of the surface, and below one triple beyond its 2 faces, to
        // see that the buffers go on with zeros.
        surf.assign(a.surf, a.surf + 3 * 5);
        corners.assign(a.corners, a.corners + 9);
        links.assign(a.nbrs, a.nbrs + 9);
        surfCount = *a.surfCount;
        faceCount = *a.faceCount;
        footprints = *a.footprintCount;
        EXPECT_EQ(*a.intCount1, 0);
        EXPECT_EQ(*a.intCount2, 0);
        return 0;
    });
    FootOutputs out;
    EXPECT_EQ(out.surface(s, fp), 1);
    EXPECT_EQ(rooms, std::vector<int>(7, 10 * (2 + 4 + 3) + 2000));  // 2090
    // Three numbers per point, with x, y and z at positions 1, 2 and 3 counted from 1.
    EXPECT_EQ(layout, (std::vector<int>{3, 1, 2, 3}));
    EXPECT_EQ(surf, (std::vector<double>{0, 0, 0, 10, 0, 10, 10, 10, 30, 0, 10, 20, 0, 0, 0}));
    // Corners move from counting at 0 to counting at 1, so face (0, 2, 3) arrives as 1, 3, 4.
    EXPECT_EQ(corners, (std::vector<int>{1, 2, 3, 1, 3, 4, 0, 0, 0}));
    // Links shift by one as well, which turns the border mark -1 into 0: the first face's -1, -1,
    // 1 becomes 0, 0, 2.
    EXPECT_EQ(links, (std::vector<int>{0, 0, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(surfCount, 4);
    EXPECT_EQ(faceCount, 2);
    EXPECT_EQ(footprints, 3);
    // The pre-filled entries must be gone: a successful call with nothing to report empties the
    // int lists too.
    EXPECT_EQ(out.firstList.length(), 0);
    EXPECT_EQ(out.secondList.length(), 0);
}

TEST_F(GradeFootprint, CapacitiesFollowTheInputSizes) {
    int room = -1;
    // One lambda serves both routines. Setting room back to -1 before each operation tells which
    // call wrote it and whether there was a call at all.
    auto capture = [&](FootArgs& a) {
        room = *a.pointCap;
        return 0;
    };
    script("TQ_JS_D02W", capture);
    script("TQ_JS_D03W", capture);
    // The surface room is 10 * (faces + points + records) + 2000 and the elevation room 10 *
    // records + 2000. A grid of 2 by 2 cells has 8 faces and 9 points, so 5 records give 2220 and
    // 2050. With fewer than two records the surface operation still calls its routine, the
    // elevation operation does not.
    struct Case {
        int cells;  // 0: the square of 4 points and 2 faces
        int records;
        int surfaceRoom, elevationRoom;  // elevationRoom 0: no call
    } cases[] = {
        {0, 3, 10 * (2 + 4 + 3) + 2000, 2030},     {0, 0, 10 * (2 + 4 + 0) + 2000, 0},
        {0, 1, 10 * (2 + 4 + 1) + 2000, 0},        {2, 5, 10 * (8 + 9 + 5) + 2000, 2050},
        {3, 12, 10 * (18 + 16 + 12) + 2000, 2120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, " + std::to_string(c.records));
        TqGeSurface s(L"S");
        if (c.cells == 0)
            fillSquare(s);
        else
            mathtest::gridSurface(s, c.cells, 0, 10, 0, 10, [](double x, double) { return x; });
        ZcArray<FootprintData> fp;
        for (int i = 0; i < c.records; ++i) fp.append(footprint(i, 1, 0, 1, 1, 0));
        FootOutputs out;
        room = -1;
        EXPECT_EQ(out.surface(s, fp), 1);
        EXPECT_EQ(room, c.surfaceRoom);
        room = -1;
        EXPECT_EQ(out.elevation(fp, 0, 0), c.elevationRoom ? 1 : 0);
        // -1 means that the script did not run, as expected for the cases with 0 or 1 record.
        EXPECT_EQ(room, c.elevationRoom ? c.elevationRoom : -1);
    }
}

TEST_F(GradeFootprint, SurfacesThatCannotBeGradedCallNoGradingRoutine) {
    // Would let the operation succeed if it were reached, so the zeros below must come from the
    // checks on the surface.
    script("TQ_JS_D02W", [](FootArgs&) { return 0; });
    ZcArray<FootprintData> fp;
    fp.append(footprint(0, 0, 0, 1, 1, 0));
    fp.append(footprint(1, 0, 0, 1, 1, 0));
    TqGeSurface none(L"None"), closed(L"Closed"), broken(L"Broken");
    // One point and no face at all.
    none.GetSurfacePoints().Add(0, 0, 0);
    // A tetrahedron: every side has a neighbour, so there is no border loop.
    closed.GetSurfacePoints().Add(0, 0, 0);
    closed.GetSurfacePoints().Add(1, 0, 0);
    closed.GetSurfacePoints().Add(0, 1, 0);
    closed.GetSurfacePoints().Add(0, 0, 1);
    int tet[4][6] = {
        {0, 2, 1, 1, 2, 3}, {0, 1, 3, 0, 2, 3}, {1, 2, 3, 0, 1, 3}, {0, 3, 2, 0, 1, 2}};
    for (auto& f : tet) {
        TqGeFace face;
        face.Set(f[0], f[1], f[2], f[3], f[4], f[5]);
        closed.GetSurfaceFaces().Add(face);
    }
    fillSquare(broken);
    TqGeFace bad;
    // Corner 9 does not exist, as the square has only points 0 to 3. The two good faces before it
    // must not be enough for the surface to pass.
    bad.Set(0, 1, 9, -1, -1, -1);
    broken.GetSurfaceFaces().Add(bad);
    for (TqGeSurface* s : {&none, &closed, &broken}) {
        FootOutputs out;
        EXPECT_EQ(out.surface(*s, fp), 0);
        EXPECT_TRUE(out.untouched());
    }
    EXPECT_EQ(calls("TQ_JS_D02W"), 0);
}

// ---- Unpacking ------------------------------------------------------------------

// A scripted answer: 10 points, 3 topology records and, in both polygon
// lists, the pairs (3, 7), (4, 4), (0, 5) and (8, 10) over an index list
// whose positions 2 to 6 hold 5, 6, 0, 7, 8 and 7 to 9 hold 1, 11, 2.
int scriptedAnswer(FootArgs& a) {
    *a.pointCount = 10;
    // Point i is (i, 10 + i, 20 + i), so a mix-up of coordinates or of points shows in the values.
    for (int i = 0; i < 10; ++i) {
        a.points[3 * i] = i;
        a.points[3 * i + 1] = 10 + i;
        a.points[3 * i + 2] = 20 + i;
    }
    *a.topoCount = 3;
    for (int j = 0; j < 3; ++j) {
        a.topoNumbers[j] = j + 1;
        a.topoValues[j] = 0.5 * j;
    }
    // With both ends counted from 1, (3, 7) covers array positions 2 to 6 and becomes first 2 and
    // last 6 in the record.
    const int pairs[] = {3, 7, 4, 4, 0, 5, 8, 10};
    // The leading 9s are valid point numbers, so a pair (0, 5) that was clamped to the start of
    // the list instead of refused would bring them into its polygon.
    const int index[] = {9, 9, 5, 6, 0, 7, 8, 1, 11, 2};
    for (int* p : {a.pairs1, a.pairs2}) std::copy(pairs, pairs + 8, p);
    for (int* p : {a.index1, a.index2}) std::copy(index, index + 10, p);
    for (int k = 0; k < 10; ++k) {
        // The two lists get different flag bytes for the same positions, which shows whether each
        // polygon took the flags of its own list.
        a.indexFlags1[k] = (unsigned char)(200 + k);
        a.indexFlags2[k] = (unsigned char)(k);
    }
    *a.pairCount1 = *a.pairCount2 = 4;
    *a.indexCount1 = *a.indexCount2 = 10;
    // Only TQ_JS_D02W supplies these lists. Their lengths differ, and the second holds a negative
    // number that must come through unchanged.
    if (a.ints1) {
        *a.intCount1 = 2;
        a.ints1[0] = 4;
        a.ints1[1] = 5;
        *a.intCount2 = 1;
        a.ints2[0] = -3;
    }
    return 0;
}

// Compares one polygon list with the pairs of scriptedAnswer; flagBase is the flag byte at
// position 0 of that list. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectScriptedPolygons(const ZcArray<GradePolygonData>& list, int flagBase) {
    ASSERT_EQ(list.length(), 4);
    struct Want {
        int first, last;
        std::vector<int> indexes, flagPositions;
    } want[] = {
        {2, 6, {4, 5, 6, 7}, {2, 3, 5, 6}},  // the 0 entry is skipped
        {3, 3, {}, {}},                      // first not before last
        {-1, 4, {}, {}},                     // first before the list
        {7, 9, {0, 1}, {7, 9}},              // point 11 of 10 is skipped
    };
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        const GradePolygonData& g = list[m];
        // Records are numbered from 1 by their place in the pair list, and a pair that yields no
        // points still keeps its number and its two ends.
        EXPECT_EQ(g.number, m + 1);
        EXPECT_EQ(g.first, want[m].first);
        EXPECT_EQ(g.last, want[m].last);
        ASSERT_EQ(g.pointIndexes.length(), int(want[m].indexes.size()));
        ASSERT_EQ(g.pointFlags.length(), int(want[m].indexes.size()));
        for (int k = 0; k < g.pointIndexes.length(); ++k) {
            EXPECT_EQ(g.pointIndexes[k], want[m].indexes[size_t(k)]);
            // A skipped index entry must take its flag along. In the first polygon the 0 at
            // position 4 is dropped, so the third point carries the flag of position 5, which is
            // 205 for base 200.
            EXPECT_EQ(g.pointFlags[k], flagBase + want[m].flagPositions[size_t(k)]);
        }
        EXPECT_EQ(g.pointIndexes.growLength(), 8);
        EXPECT_EQ(g.pointFlags.growLength(), 8);
    }
}

TEST_F(GradeFootprint, ElevationUnpacksPointsTopologyAndPolygons) {
    script("TQ_JS_D03W", scriptedAnswer);
    ZcArray<FootprintData> fp;
    // Two records are the fewest with which this operation calls its routine.
    fp.append(footprint(0, 0, 0, 1, 1, 0));
    fp.append(footprint(1, 0, 0, 1, 1, 0));
    FootOutputs out;
    ASSERT_EQ(out.elevation(fp, 0, 0), 1);
    ASSERT_EQ(out.points.length(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(out.points[i].isEqualTo(ZcGePoint3d(i, 10 + i, 20 + i)));
    ASSERT_EQ(out.topology.length(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(out.topology[j].number, j + 1);
        EXPECT_EQ(out.topology[j].value, 0.5 * j);
    }
    expectScriptedPolygons(out.first, 200);  // flag bytes above 127 stay positive
    expectScriptedPolygons(out.second, 0);
    EXPECT_EQ(out.firstList.length(), 1);  // not an output of this operation
}

TEST_F(GradeFootprint, SurfaceUnpacksAlsoItsIntLists) {
    script("TQ_JS_D02W", scriptedAnswer);
    TqGeSurface s(L"Square");
    fillSquare(s);
    ZcArray<FootprintData> fp;
    // A single record is enough for the surface operation.
    fp.append(footprint(1, 1, 0, 1, 1, 0));
    FootOutputs out;
    ASSERT_EQ(out.surface(s, fp), 1);
    EXPECT_EQ(out.points.length(), 10);
    expectScriptedPolygons(out.first, 200);
    expectScriptedPolygons(out.second, 0);
    ASSERT_EQ(out.firstList.length(), 2);
    EXPECT_EQ(out.firstList[0], 4);
    EXPECT_EQ(out.firstList[1], 5);
    ASSERT_EQ(out.secondList.length(), 1);
    EXPECT_EQ(out.secondList[0], -3);
}

TEST_F(GradeFootprint, CountsBeyondTheRoomAreNotRead) {
    // The room for 2 records is 2020, so the answer claims 2070 points and a pair ending at 2060.
    // Its index count stays 0, yet 2020 entries are expected below: the size of the buffer limits
    // the reading, not that count.
    script("TQ_JS_D03W", [](FootArgs& a) {
        *a.pointCount = *a.pointCap + 50;
        *a.topoCount = -4;
        *a.pairCount1 = 1;
        a.pairs1[0] = 1;
        a.pairs1[1] = *a.indexCap1 + 40;  // runs past the index buffer
        // Entry k names point k + 1, which stays within the 2020 points that are kept. No entry is
        // dropped for its value, so only the end of the buffer shortens the polygon.
        for (int k = 0; k < *a.indexCap1; ++k) a.index1[k] = k + 1;
        return 0;
    });
    ZcArray<FootprintData> fp;
    fp.append(footprint(0, 0, 0, 1, 1, 0));
    fp.append(footprint(1, 0, 0, 1, 1, 0));
    FootOutputs out;
    ASSERT_EQ(out.elevation(fp, 0, 0), 1);
    EXPECT_EQ(out.points.length(), 2020);  // the room of 2 records
    // A negative count is taken as none, and the pre-filled record goes.
    EXPECT_EQ(out.topology.length(), 0);
    ASSERT_EQ(out.first.length(), 1);
    EXPECT_EQ(out.first[0].pointIndexes.length(), 2020);
}

// ---- Failures ------------------------------------------------------------------

TEST_F(GradeFootprint, ARoutineFailureLeavesTheOutputs) {
    TqGeSurface s(L"Square");
    fillSquare(s);
    ZcArray<FootprintData> fp;
    fp.append(footprint(1, 1, 0, 1, 1, 0));
    fp.append(footprint(2, 1, 0, 1, 1, 0));
    // A positive and a negative code next to the named one: anything other than 0 counts as
    // failure.
    for (int code : {1, -5, TQ_NATIVE_NO_ROOM}) {
        SCOPED_TRACE(code);
        auto failing = [code](FootArgs& a) {
            // Buffers and counts hold a complete answer by now, so an operation that unpacked
            // before looking at the code would change the outputs.
            scriptedAnswer(a);  // writes all it can, then fails
            return code;
        };
        script("TQ_JS_D02W", failing);
        script("TQ_JS_D03W", failing);
        FootOutputs a, b;
        EXPECT_EQ(a.surface(s, fp), 0);
        EXPECT_TRUE(a.untouched());
        EXPECT_EQ(b.elevation(fp, 1, 2), 0);
        EXPECT_TRUE(b.untouched());
    }
}

TEST_F(GradeFootprint, AThrowingRoutineIsReportedAtItsGuard) {
    TqGeSurface s(L"Square");
    fillSquare(s);
    ZcArray<FootprintData> fp;
    fp.append(footprint(1, 1, 0, 1, 1, 0));
    fp.append(footprint(2, 1, 0, 1, 1, 0));
    auto thrower = [](FootArgs& a) -> int {
        scriptedAnswer(a);
        throw std::runtime_error("scripted failure");
    };
    script("TQ_JS_D02W", thrower);
    script("TQ_JS_D03W", thrower);
    // The expected reports name the line of the guarded call. Looking it up keeps the test valid
    // when lines move in that source.
    const std::vector<int> d02 =
        mathtest::guardedCallLines("tqmathematics/tqmt3dgradefootprint.cpp", "TQ_JS_D02W");
    const std::vector<int> d03 =
        mathtest::guardedCallLines("tqmathematics/tqmt3dgradefootprint.cpp", "TQ_JS_D03W");
    // Exactly one guarded call per routine; this also makes the [0] further down valid.
    ASSERT_EQ(d02.size(), 1u);
    ASSERT_EQ(d03.size(), 1u);
    FootOutputs a, b;
    EXPECT_EQ(a.surface(s, fp), 0);
    EXPECT_TRUE(a.untouched());
    EXPECT_EQ(b.elevation(fp, 1, 2), 0);
    EXPECT_TRUE(b.untouched());
    // One report for each throw, in the order of the two operations.
    ASSERT_EQ(zrx::abortLog().size(), 2u);
    EXPECT_EQ(zrx::abortLog()[0],
              mathtest::unexpectedErrorReport(L"tqmathematics/tqmt3dgradefootprint", d02[0]));
    EXPECT_EQ(zrx::abortLog()[1],
              mathtest::unexpectedErrorReport(L"tqmathematics/tqmt3dgradefootprint", d03[0]));
}

// ---- Records --------------------------------------------------------------------

TEST(GradePolygonRecord, CopiesOwnTheirArrays) {
    GradePolygonData fresh;
    EXPECT_EQ(fresh.pointIndexes.length(), 0);
    EXPECT_EQ(fresh.pointFlags.length(), 0);
    EXPECT_EQ(fresh.pointIndexes.growLength(), 8);
    EXPECT_EQ(fresh.pointFlags.growLength(), 8);
    GradePolygonData a;
    a.number = 2;
    a.first = 3;
    a.last = 9;
    // Eleven entries go beyond the grow length of 8, so the arrays have to grow before they are
    // copied.
    for (int i = 0; i < 11; ++i) {
        a.pointIndexes.append(i);
        a.pointFlags.append(100 + i);
    }
    GradePolygonData b(a);
    GradePolygonData c;
    // The target of the assignment already holds an entry, which has to be replaced rather than
    // kept in front of the copied ones.
    c.pointIndexes.append(77);
    c = a;
    // Both changes are made to the source after copying: one overwrites an element, the other
    // shortens an array. Shared storage or a shared length would show in b or c.
    a.pointIndexes[0] = -1;
    a.pointFlags.setLogicalLength(1);
    for (const GradePolygonData* g : {&b, &c}) {
        EXPECT_EQ(g->number, 2);
        EXPECT_EQ(g->first, 3);
        EXPECT_EQ(g->last, 9);
        ASSERT_EQ(g->pointIndexes.length(), 11);
        ASSERT_EQ(g->pointFlags.length(), 11);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(g->pointIndexes[i], i);
            EXPECT_EQ(g->pointFlags[i], 100 + i);
        }
        EXPECT_EQ(g->pointIndexes.growLength(), 8);
    }
    // A list of records moves them by copy when it grows.
    ZcArray<GradePolygonData> list;
    for (int i = 0; i < 20; ++i) list.append(b);
    EXPECT_EQ(list[0].pointIndexes.length(), 11);
    EXPECT_EQ(list[19].pointFlags[10], 110);
}

// ---- Geometry with the library's routines -------------------------------------

// Each daylight point lies on the target, at the slope of its record from
// the footprint point, in its plan direction; polygons ring footprint and
// daylight points of their own kind.
void expectGraded(const FootOutputs& out, const ZcArray<FootprintData>& fp,
                  const std::function<double(double, double)>& target) {
    // The points come in three blocks: n footprint points, their n daylight points in the same
    // order, and from 2 * n on the extra points where cut changes to fill.
    int n = fp.length();
    ASSERT_EQ(out.topology.length(), n);
    ASSERT_GE(out.points.length(), 2 * n);
    for (int j = 0; j < n; ++j) {
        SCOPED_TRACE(j);
        const double* v = fp[j].values;
        const ZcGePoint3d& f = out.points[j];
        const ZcGePoint3d& d = out.points[n + j];
        EXPECT_TRUE(f.isEqualTo(ZcGePoint3d(v[0], v[1], v[2])));
        int code = out.topology[j].number;
        ASSERT_TRUE(code == TQ_GRADE_CUT || code == TQ_GRADE_FILL);
        // m is the ratio that belongs to the code. A cut record at height 3 with ratio 1.5 and
        // target 5.5 rises by 2.5, so its daylight lies 3.75 away in plan.
        double w = std::hypot(d.x - f.x, d.y - f.y), m = code == TQ_GRADE_CUT ? v[3] : v[4];
        EXPECT_NEAR(out.topology[j].value, w, kOnTarget);
        EXPECT_NEAR(d.z, target(d.x, d.y), kOnTarget);
        EXPECT_NEAR(std::fabs(d.z - f.z) * m, w, kOnTarget);
        // Cut means that the slope climbs from the footprint to the target, fill that it descends.
        EXPECT_EQ(d.z > f.z, code == TQ_GRADE_CUT);
        EXPECT_NEAR(d.x - f.x, w * std::cos(v[5]), 1e-9);
        EXPECT_NEAR(d.y - f.y, w * std::sin(v[5]), 1e-9);
    }
    for (int k = 2 * n; k < out.points.length(); ++k)
        EXPECT_NEAR(out.points[k].z, target(out.points[k].x, out.points[k].y), kOnTarget);
    for (const ZcArray<GradePolygonData>* list : {&out.first, &out.second}) {
        int kind = list == &out.first ? TQ_GRADE_CUT : TQ_GRADE_FILL;
        for (int m = 0; m < list->length(); ++m) {
            const GradePolygonData& g = (*list)[m];
            ASSERT_GE(g.pointIndexes.length(), 3);
            // Rings are closed by repeating the first index at the end. The length check before it
            // also keeps [0] and last() off an empty array.
            EXPECT_EQ(g.pointIndexes[0], g.pointIndexes.last());
            for (int k = 0; k < g.pointIndexes.length(); ++k) {
                int p = g.pointIndexes[k], flag = g.pointFlags[k];
                // The flag says which block an index belongs to. A footprint point uses its index
                // as the record number, a daylight point has n taken off, and a point on both lies
                // in the extra block and has no record to compare.
                if (flag == TQ_GRADE_ON_FOOTPRINT) {
                    EXPECT_EQ(out.topology[p].number, kind);
                } else if (flag == TQ_GRADE_ON_DAYLIGHT) {
                    EXPECT_EQ(out.topology[p - n].number, kind);
                } else {
                    EXPECT_EQ(flag, TQ_GRADE_ON_BOTH);
                    EXPECT_GE(p, 2 * n);
                }
            }
        }
    }
}

TEST_F(GradeFootprint, ElevationDaylightsLieOnTheElevation) {
    // A footprint crossing the level 5 with slopes to its right (-y).
    ZcArray<FootprintData> fp;
    // The heights are 3, 4, 5, 6 and 7, so at target 5.5 the first three records are cut and the
    // last two fill, with the change halfway between records 2 and 3.
    for (int i = 0; i < 5; ++i) fp.append(footprint(3.0 * i, 0, 3 + i, 1.5, 2.0, -M_PI / 2));
    FootOutputs out;
    ASSERT_EQ(out.elevation(fp, 5.5, 0.0), 1);
    EXPECT_EQ(calls("TQ_JS_D03W"), 1);
    expectGraded(out, fp, [](double, double) { return 5.5; });
    // Five footprint points, five daylight points and the crossing, which therefore has index 10.
    EXPECT_EQ(out.points.length(), 11);  // one crossing
    EXPECT_EQ(out.first.length(), 1);
    EXPECT_EQ(out.second.length(), 1);
    // The cut ring: footprint 0..2, the crossing, daylight 7..5, closed.
    const int cut[] = {0, 1, 2, 10, 7, 6, 5, 0};
    ASSERT_EQ(out.first[0].pointIndexes.length(), 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out.first[0].pointIndexes[k], cut[k]);
}

TEST_F(GradeFootprint, SurfaceDaylightsLieOnTheSurface) {
    TqGeSurface hill(L"Hill");
    // The top is at height 4. Ground and footprint height 2.5 meet at a radius of about 6.1,
    // between the first radius 3.0 and the last 7.8, so both kinds occur.
    auto z = [](double x, double y) { return 4.0 - 0.04 * (x * x + y * y); };
    mathtest::gridSurface(hill, 12, -9, 9, -9, 9, z);
    // A spiral of footprint points at 2.5 around the top, grading outward:
    // near the top the ground stands above the footprint (cut), further out
    // below it (fill); the fill slope is steeper than the falling ground.
    ZcArray<FootprintData> fp;
    for (int i = 0; i <= 8; ++i) {
        // One full turn in 8 steps. The last record points the same way as the first but starts at
        // radius 7.8; its daylight falls near 8.5, still inside the grid that ends at 9.
        double a = 2 * M_PI * i / 8, r = 3.0 + 0.6 * i;
        fp.append(footprint(r * std::cos(a), r * std::sin(a), 2.5, 1.5, 0.5, a));
    }
    FootOutputs out;
    ASSERT_EQ(out.surface(hill, fp), 1);
    EXPECT_EQ(calls("TQ_JS_D02W"), 1);
    // The target is the height of the triangulated surface, not the formula z: the flat faces
    // leave the curved hill between grid points by far more than kOnTarget.
    expectGraded(out, fp,
                 [&](double x, double y) { return mathtest::surfaceHeightAt(hill, x, y); });
    EXPECT_GE(out.first.length(), 1);
    EXPECT_GE(out.second.length(), 1);
    // With the library's routine both int lists hold one entry per footprint record.
    ASSERT_EQ(out.firstList.length(), fp.length());
    ASSERT_EQ(out.secondList.length(), fp.length());
    for (int j = 0; j < fp.length(); ++j) {
        // The entries are checked as face numbers counted from 1, so the number of faces is itself
        // a valid value.
        EXPECT_GE(out.firstList[j], 1);
        EXPECT_LE(out.firstList[j], hill.GetSurfaceFaces().GetCount());
    }
}

}  // namespace
