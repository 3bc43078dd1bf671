// The grading service's call frame for surfaces from polylines, draping and
// the elevation section: capacities, packing of groups and markers, how
// answers are taken (accepted codes, 0-based faces, index line lists, pair
// lists), the checks that refuse inputs before any routine runs, and the
// guard. Routines are replaced in the module's routine table by this file's
// stand-ins, which record what they receive; unscripted, they forward to
// the library's own routine.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "internal/tqmt3dgradeframe.h"
#include "tqmathematics/tqmt3dgrade.h"
#include "tqmathematicsnative/tqnativegrade.h"
#include "zrx/rx.h"
#include "math_testing.h"

namespace {

using Rec = std::array<double, 3>;

// Checked by runScripted in a fixed order: the call is counted, then throws wins over answer, and
// with neither set the library's own routine runs. A default entry therefore means forward and
// count.
struct GradeFrameScript {
    int calls = 0;
    bool throws = false;
    std::function<int()> answer;  // replaces the routine when set
};
// The map lives inside the function, so it is built on first use and does not depend on the
// start-up order of other statics.
std::map<std::string, GradeFrameScript>& gradeFrameScripts() {
    static std::map<std::string, GradeFrameScript> s;
    return s;
}

// Copies n triples into values of their own, so a test can compare them after the call has
// returned. With n at 0, as for an empty group, buf is not read.
std::vector<Rec> records(const double* buf, int n) {
    std::vector<Rec> out;
    for (int i = 0; i < n; ++i) out.push_back({buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]});
    return out;
}

// What the last call of each routine received, and where it answers.
struct Trs4Seen {
    // The records, tol, layout and rooms are copies and can be checked after the call. The
    // pointers below lead into the caller's own buffers, so only an answer running inside the call
    // should write through them.
    std::vector<Rec> groups[3];
    double tol = 0;
    std::vector<int> layout, rooms;
    double* res = nullptr;
    int *resCount = nullptr, *tris = nullptr, *nbrs = nullptr, *triCount = nullptr;
} gTrs4;
struct Trs5Seen {
    std::vector<Rec> boundary, lines;
    double tol = 0;
    std::vector<int> rooms;
    double* res = nullptr;
    int *resCount = nullptr, *tris = nullptr, *nbrs = nullptr, *triCount = nullptr, *list = nullptr,
        *listCount = nullptr;
} gTrs5;
struct PrzzSeen {
    int f = 0, n = 0, c = 0;
    std::vector<Rec> q;
    double *ra = nullptr, *rb = nullptr;
    int *raCount = nullptr, *rbCount = nullptr;
} gPrzz;
struct Pr1Seen {
    int a = 0, b = 0, cap = 0;
    double* res = nullptr;
    int* count = nullptr;
} gPr1;
struct Pr2Seen {
    int p = 0, a = 0, b = 0, d = 0, cap = 0;
    // Crossing records flattened, five doubles each: the value, then x and y of the first plan
    // point, then x and y of the second.
    std::vector<double> d5;
    double* poly = nullptr;
    int *pCount = nullptr, *o1 = nullptr, *n1 = nullptr, *o2 = nullptr, *n2 = nullptr,
        *o3 = nullptr, *n3 = nullptr;
} gPr2;

// Fn must be the pointer type of the routine called name, because it types the pointer that
// realRoutine hands back. Counting comes before the throw, so a throwing routine still shows one
// call.
template <class Fn, class... A>
int runScripted(const char* name, A... args) {
    GradeFrameScript& s = gradeFrameScripts()[name];
    ++s.calls;
    if (s.throws) throw std::runtime_error("scripted failure");
    if (s.answer) return s.answer();
    // Reached only when the script neither throws nor answers. A failed lookup raises an error
    // here instead of calling through a null pointer.
    auto real = mathtest::realRoutine<Fn>(name);
    if (!real) throw std::logic_error("no real routine");
    return real(args...);
}

}  // namespace

namespace {
namespace standin {
int TQ_J_TRS4T(double* g1, int* n1, double* g2, int* n2, double* g3, int* n3, double* tol,
               double* res, int* stride, int* xc, int* yc, int* zc, int* resCount, int* cap,
               int* w1, int* k1, int* c1, int* w2, int* k2, int* c2, int* w3, int* k3, int* c3,
               int* tris, int* nbrs, int* triCount, int* triCap, int* w4, int* k4, int* c4,
               int* w5) {
    // Starts from a blank record so nothing from an earlier call survives. The fields must be
    // filled before runScripted, since a scripted answer finds the output buffers through gTrs4.
    gTrs4 = Trs4Seen{};
    gTrs4.groups[0] = records(g1, *n1);
    gTrs4.groups[1] = records(g2, *n2);
    gTrs4.groups[2] = records(g3, *n3);
    gTrs4.tol = *tol;
    gTrs4.layout = {*stride, *xc, *yc, *zc};
    // Order matters to the tests: result room, the three work rooms c1 to c3, triangle room, then
    // c4.
    gTrs4.rooms = {*cap, *c1, *c2, *c3, *triCap, *c4};
    gTrs4.res = res, gTrs4.resCount = resCount, gTrs4.tris = tris, gTrs4.nbrs = nbrs;
    gTrs4.triCount = triCount;
    return runScripted<decltype(&TQ_J_TRS4T)>(
        "TQ_J_TRS4T", g1, n1, g2, n2, g3, n3, tol, res, stride, xc, yc, zc, resCount, cap, w1, k1,
        c1, w2, k2, c2, w3, k3, c3, tris, nbrs, triCount, triCap, w4, k4, c4, w5);
}
int TQ_J_TRS5T(double* b, int* nb, double* l, int* nl, double* tol, double* res, int* stride,
               int* xc, int* yc, int* zc, int* resCount, int* cap, int* w1, int* k1, int* c1,
               int* w2, int* k2, int* c2, int* tris, int* nbrs, int* triCount, int* triCap,
               int* list, int* listCount, int* listCap, int* w3) {
    gTrs5 = Trs5Seen{};
    gTrs5.boundary = records(b, *nb);
    gTrs5.lines = records(l, *nl);
    gTrs5.tol = *tol;
    // Five rooms in the order result, c1, c2, triangles, index list; the boundary form test
    // compares them as one vector.
    gTrs5.rooms = {*cap, *c1, *c2, *triCap, *listCap};
    gTrs5.res = res, gTrs5.resCount = resCount, gTrs5.tris = tris, gTrs5.nbrs = nbrs;
    gTrs5.triCount = triCount, gTrs5.list = list, gTrs5.listCount = listCount;
    return runScripted<decltype(&TQ_J_TRS5T)>("TQ_J_TRS5T", b, nb, l, nl, tol, res, stride, xc, yc,
                                              zc, resCount, cap, w1, k1, c1, w2, k2, c2, tris, nbrs,
                                              triCount, triCap, list, listCount, listCap, w3);
}
int TQ_JV_PRZZ(int* t, int* nb, int* f, double* p, int* stride, int* xc, int* yc, int* zc, int* n,
               int* c, int* b, int* bn, double* q, int* qn, int* i1, int* i2, double* d, double* ra,
               int* na, int* ca, double* rb, int* nrb, int* cb, double* rc, int* nc, int* cc) {
    gPrzz = PrzzSeen{};
    gPrzz.f = *f, gPrzz.n = *n, gPrzz.c = *c;
    // The polyline is kept with its trailing marker record, because qn counts the marker too.
    gPrzz.q = records(q, *qn);
    gPrzz.ra = ra, gPrzz.rb = rb, gPrzz.raCount = na, gPrzz.rbCount = nrb;
    return runScripted<decltype(&TQ_JV_PRZZ)>("TQ_JV_PRZZ", t, nb, f, p, stride, xc, yc, zc, n, c,
                                              b, bn, q, qn, i1, i2, d, ra, na, ca, rb, nrb, cb, rc,
                                              nc, cc);
}
int TQ_IG_PR1(double* a, int* na, double* b, int* nb, double* r, int* n, int* cap) {
    // Filled by position, so this list has to follow the field order of Pr1Seen: both input
    // counts, the room, then the result buffer and its count.
    gPr1 = Pr1Seen{*na, *nb, *cap, r, n};
    return runScripted<decltype(&TQ_IG_PR1)>("TQ_IG_PR1", a, na, b, nb, r, n, cap);
}
int TQ_IG_PR2(double* p, int* stride, int* xc, int* yc, int* zc, int* pn, int* cap, double* a,
              int* na, double* b, int* nb, double* d, int* nd, int* o1, int* n1, int* c1, int* o2,
              int* n2, int* c2, int* o3, int* n3, int* c3) {
    gPr2 = Pr2Seen{};
    // The input counts are copied by value because pn serves both ways: an answer writes the new
    // polygon size through the same pointer, which would otherwise overwrite the 5 that the
    // section test checks.
    gPr2.p = *pn, gPr2.a = *na, gPr2.b = *nb, gPr2.d = *nd, gPr2.cap = *cap;
    gPr2.d5.assign(d, d + 5 * *nd);
    // The polygon buffer is input and output at once, so an answer replaces the polygon by writing
    // over p from its start.
    gPr2.poly = p, gPr2.pCount = pn, gPr2.o1 = o1, gPr2.n1 = n1, gPr2.o2 = o2, gPr2.n2 = n2;
    gPr2.o3 = o3, gPr2.n3 = n3;
    return runScripted<decltype(&TQ_IG_PR2)>("TQ_IG_PR2", p, stride, xc, yc, zc, pn, cap, a, na, b,
                                             nb, d, nd, o1, n1, c1, o2, n2, c2, o3, n3, c3);
}
}  // namespace standin
}  // namespace

// Only the initialiser's effect is wanted: it registers the five replacements for this file before
// the tests run. The value itself is not read, hence maybe_unused.
[[maybe_unused]] static const bool kStandIns = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_J_TRS4T, &standin::TQ_J_TRS4T),
               mathtest::standIn(&TqNativeRoutines::TQ_J_TRS5T, &standin::TQ_J_TRS5T),
               mathtest::standIn(&TqNativeRoutines::TQ_JV_PRZZ, &standin::TQ_JV_PRZZ),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_PR1, &standin::TQ_IG_PR1),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_PR2, &standin::TQ_IG_PR2)});

namespace {

// A record with kSep in its three coordinates ends a line, and one with kClosed ends a closed one.
// Tests compare them exactly, so they must match the values the module packs.
constexpr double kSep = -999999.0, kClosed = -999998.0;
const Rec kSepRec{kSep, kSep, kSep}, kClosedRec{kClosed, kClosed, kClosed};

struct GradeFrame : ::testing::Test {
    void SetUp() override {
        // Scripts and the abort log outlive a single test, so both are emptied here; otherwise
        // call counts and reports would carry over from the test before.
        gradeFrameScripts().clear();
        zrx::clearAbortLog();
    }
    void TearDown() override {
        gradeFrameScripts().clear();
        // The cast is valid only if every stored pointer really is a ZcGePolyline3d. Tests also
        // push polylines returned by the members under test here, and each pointer may be added
        // once only, or it would be deleted twice.
        for (void* p : owned) delete static_cast<ZcGePolyline3d*>(p);
    }
    // Looking up a routine that was not called inserts a default entry, so the result is 0 and not
    // an error.
    static int calls(const char* routine) { return gradeFrameScripts()[routine].calls; }
    static void answer(const char* routine, std::function<int()> f) {
        gradeFrameScripts()[routine].answer = std::move(f);
    }
    // A polyline of n fit points along y = row, owned by the fixture.
    ZcGePolyline3d* line(int n, double row) {
        // Points are (i, row, row + 0.5 i), so line(3, 1) gives (0,1,1), (1,1,1.5), (2,1,2).
        // Different rows give different records, which lets a test tell which polyline landed in
        // which group. With n at 0 the polyline is empty.
        ZcGePoint3dArray pts;
        for (int i = 0; i < n; ++i) pts.append(ZcGePoint3d(i, row, row + 0.5 * i));
        auto* p = new ZcGePolyline3d(pts);
        owned.push_back(p);
        return p;
    }
    std::vector<void*> owned;
};

// Builds the expected packing of one polyline: its fit points in order, then one separator. An
// empty polyline still yields the separator. The argument must not be null.
std::vector<Rec> withSeparator(const ZcGePolyline3d* p) {
    std::vector<Rec> r;
    for (int i = 0; i < p->numFitPoints(); ++i)
        r.push_back({p->fitPointAt(i).x, p->fitPointAt(i).y, p->fitPointAt(i).z});
    r.push_back(kSepRec);
    return r;
}

// A triangle answer: three points, one face, neighbour numbers as given.
std::function<int()> oneTriangle(double*& res, int*& resCount, int*& tris, int*& nbrs,
                                 int*& triCount, int code, std::array<int, 3> links = {0, 0, 0}) {
    return [&res, &resCount, &tris, &nbrs, &triCount, code, links] {
        double pts[] = {0, 0, 1, 4, 0, 2, 0, 3, 3};
        std::copy(pts, pts + 9, res);
        *resCount = 3;
        // Point numbers are 1-based here, as are the links, where 0 means no neighbour. The module
        // has to subtract one.
        tris[0] = 1, tris[1] = 2, tris[2] = 3;
        std::copy(links.begin(), links.end(), nbrs);
        *triCount = 1;
        return code;
    };
}

// Two recognisable points show what a call did to the surface: a count of 2 means untouched, 3
// means replaced by the triangle answer, and 5 would mean appended.
void seed(TqGeSurface& s) {
    s.GetSurfacePoints().Add(9, 9, 9);
    s.GetSurfacePoints().Add(8, 8, 8);
}

TEST_F(GradeFrame, CapacitiesFollowTheInputs) {
    // The expected numbers fit 2000 + 10 per point for the surfaces (50 points give 2500, 4 + 10
    // give 2140) and 1000 + 3 per input item for elevation and section (2 + 3 give 1015). Draping
    // fits 3 * (larger of faces and points + polyline points + 2000), so 10, 8 and 4 give 3 *
    // 2014. Sizes that are negative or too large give 0.
    struct Case {
        const char* name;
        int got, want;
    } cases[] = {
        {"five polylines of 10", tqgrade::surfaceFromPolylinesCapacity(50), 2500},
        {"boundary 4, lines 10", tqgrade::surfaceInBoundaryCapacity(4, 10), 2140},
        {"elevation 2 and 3", tqgrade::elevationCapacity(2, 3), 1015},
        {"section 5, 2, 3, 1", tqgrade::sectionCapacity(5, 2, 3, 1), 1033},
        {"drape, faces dominate", tqgrade::surfacePolylineCapacity(10, 8, 4), 3 * 2014},
        {"drape, points dominate", tqgrade::surfacePolylineCapacity(1, 7000, 2), 3 * 9002},
        {"too large", tqgrade::surfaceFromPolylinesCapacity(1LL << 40), 0},
        {"negative", tqgrade::elevationCapacity(-5, 3), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST_F(GradeFrame, FirstAndLastFormPacksThreeGroups) {
    ZcArray<void*> list;
    for (int i = 0; i < 5; ++i) list.append(line(10, i));
    TqGeSurface s(L"S");
    // Answering 0 without writing anything is a success with no triangle, so the member returns 1
    // and only the packing is under test.
    answer("TQ_J_TRS4T", [] { return 0; });
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, -1, -1), 1);
    // Room is worked out from the 50 fit points alone: 2000 + 10 * 50. The five separators packed
    // with them are not counted, or the figure would be 2550.
    EXPECT_EQ(gTrs4.rooms, (std::vector<int>{2500, 2500, 2500, 2500, 2500, 2500}));
    // Three doubles to a point, with x, y and z in columns 1, 2 and 3, counted from 1.
    EXPECT_EQ(gTrs4.layout, (std::vector<int>{3, 1, 2, 3}));
    EXPECT_EQ(gTrs4.tol, 0.00001);

    ZcArray<void*> three;
    for (int i = 0; i < 3; ++i) three.append(list[i]);
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(three, s, -1, -1), 1);
    // With -1 for both numbers, polyline 0 becomes group 1, the last one group 2, and whatever
    // lies between goes to group 3.
    auto p = [&](int i) { return static_cast<ZcGePolyline3d*>(three[i]); };
    EXPECT_EQ(gTrs4.groups[0], withSeparator(p(0)));
    EXPECT_EQ(gTrs4.groups[1], withSeparator(p(2)));
    EXPECT_EQ(gTrs4.groups[2], withSeparator(p(1)));

    // A null entry gives neither points nor a separator; a null group 1 is empty.
    ZcArray<void*> holes;
    holes.append(nullptr);
    holes.append(list[1]);
    holes.append(nullptr);
    holes.append(list[3]);
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(holes, s, -1, -1), 1);
    // The ends are chosen by position: the null at index 0 is still the first polyline, and the
    // next real one is not moved up in its place but stays in group 3.
    EXPECT_TRUE(gTrs4.groups[0].empty());
    EXPECT_EQ(gTrs4.groups[1], withSeparator(static_cast<ZcGePolyline3d*>(list[3])));
    EXPECT_EQ(gTrs4.groups[2], withSeparator(static_cast<ZcGePolyline3d*>(list[1])));
    EXPECT_EQ(calls("TQ_J_TRS4T"), 3);
}

TEST_F(GradeFrame, IndexListFormPutsListedPolylinesInGroupTwo) {
    ZcArray<void*> list;
    for (int i = 0; i < 5; ++i) list.append(line(3, i));
    TqGeSurface s(L"S");
    answer("TQ_J_TRS4T", [] { return 0; });
    ZcArray<int> g2;
    // The numbers go in as 3, 1, 2 while group 2 is expected as 1, 3, so packing that followed the
    // index list instead of the polyline list would fail.
    g2.append(3);
    g2.append(1);
    g2.append(2);  // the group-1 polyline itself stays in group 1
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, g2, 2), 1);
    // Joins the packed records of the given polylines in the order named, each with its own
    // separator.
    auto rec = [&](std::initializer_list<int> idx) {
        std::vector<Rec> r;
        for (int i : idx) {
            auto w = withSeparator(static_cast<ZcGePolyline3d*>(list[i]));
            r.insert(r.end(), w.begin(), w.end());
        }
        return r;
    };
    EXPECT_EQ(gTrs4.groups[0], rec({2}));
    EXPECT_EQ(gTrs4.groups[1], rec({1, 3}));  // list order
    EXPECT_EQ(gTrs4.groups[2], rec({0, 4}));
}

TEST_F(GradeFrame, RefusedInputsCallNoRoutine) {
    TqGeSurface s(L"S");
    // In this test -1 is the accepted default for first and last, so the outside cases use 2
    // against two polylines, 7, and -2.
    ZcArray<void*> one, two, many;
    one.append(line(4, 0));
    two.append(line(4, 0));
    two.append(line(4, 1));
    ZcArray<int> bad;
    bad.append(5);
    // Records beyond the room: 2003 empty polylines give 2001 separators in
    // group 3 against a capacity of 2000.
    for (int i = 0; i < 2003; ++i) many.append(line(0, 0));
    ZcArray<void*> outLines;
    // The members are called while this table is being built, so by the time the loop runs the
    // call counts already cover every case.
    struct Case {
        const char* name;
        int got;
    } cases[] = {
        {"one polyline", TqMt3dGrade::tqutCreateSurfaceFromPolylines(one, s, -1, -1)},
        {"first outside", TqMt3dGrade::tqutCreateSurfaceFromPolylines(two, s, 2, -1)},
        {"last outside", TqMt3dGrade::tqutCreateSurfaceFromPolylines(two, s, -1, -2)},
        {"listed index outside", TqMt3dGrade::tqutCreateSurfaceFromPolylines(two, s, bad, -1)},
        {"list form first outside",
         TqMt3dGrade::tqutCreateSurfaceFromPolylines(two, s, ZcArray<int>(), 7)},
        {"more records than room", TqMt3dGrade::tqutCreateSurfaceFromPolylines(many, s, -1, -1)},
        {"no boundary", TqMt3dGrade::tqutCreateSurfaceFromPolylines(nullptr, two, s, outLines, 0)},
        {"short boundary",
         TqMt3dGrade::tqutCreateSurfaceFromPolylines(line(1, 0), two, s, outLines, 0)},
        {"no lines",
         TqMt3dGrade::tqutCreateSurfaceFromPolylines(line(4, 0), ZcArray<void*>(), s, outLines, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, 0) << c.name;
    // Nothing is scripted here, so an input that slipped past the checks would reach the real
    // routine and show up as a count above 0.
    EXPECT_EQ(calls("TQ_J_TRS4T"), 0);
    EXPECT_EQ(calls("TQ_J_TRS5T"), 0);
}

TEST_F(GradeFrame, AnswersBecomeFacesWithZeroBasedNumbers) {
    ZcArray<void*> list;
    list.append(line(3, 0));
    list.append(line(3, 1));
    TqGeSurface s(L"S");
    // One triangle comes back but a link names triangle 2, so the whole answer must be refused
    // before the seeded points are touched.
    answer("TQ_J_TRS4T", oneTriangle(gTrs4.res, gTrs4.resCount, gTrs4.tris, gTrs4.nbrs,
                                     gTrs4.triCount, 0, {0, 2, 1}));
    // A neighbour number beyond the returned triangles is refused.
    seed(s);
    EXPECT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, -1, -1), 0);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 2);
    answer("TQ_J_TRS4T", oneTriangle(gTrs4.res, gTrs4.resCount, gTrs4.tris, gTrs4.nbrs,
                                     gTrs4.triCount, 0, {0, 1, 0}));
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, -1, -1), 1);
    // Three points and not five: an accepted answer replaces the seeded points instead of adding
    // to them.
    ASSERT_EQ(s.GetSurfacePoints().GetCount(), 3);
    EXPECT_EQ(s.GetSurfacePoints()[1].x, 4.0);
    EXPECT_EQ(s.GetSurfacePoints()[2].z, 3.0);
    ASSERT_EQ(s.GetSurfaceFaces().GetCount(), 1);
    const TqGeFace& f = s.GetSurfaceFaces()[0];
    EXPECT_EQ(f.GetIndex(0), 0);
    EXPECT_EQ(f.GetIndex(1), 1);
    EXPECT_EQ(f.GetIndex(2), 2);
    // Links 0, 1, 0 become -1, 0, -1: no neighbour turns into -1 and triangle 1 into face 0. Here
    // that is the face itself, which passes because it lies within the returned triangles.
    EXPECT_EQ(f.GetLink(0), -1);
    EXPECT_EQ(f.GetLink(1), 0);
    EXPECT_EQ(f.GetLink(2), -1);
    EXPECT_EQ(f.GetOwnerSurface(), &s);
}

TEST_F(GradeFrame, MinusFiveIsAcceptedByTheFirstAndThirdFormsOnly) {
    ZcArray<void*> list;
    list.append(line(3, 0));
    list.append(line(3, 1));
    TqGeSurface a(L"A"), b(L"B"), c(L"C");
    // Both list forms run this same routine and get the same -5, so the difference between them
    // below comes from the member and not from the answer.
    answer("TQ_J_TRS4T",
           oneTriangle(gTrs4.res, gTrs4.resCount, gTrs4.tris, gTrs4.nbrs, gTrs4.triCount, -5));
    answer("TQ_J_TRS5T",
           oneTriangle(gTrs5.res, gTrs5.resCount, gTrs5.tris, gTrs5.nbrs, gTrs5.triCount, -5));
    EXPECT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, a, -1, -1), 1);
    EXPECT_EQ(a.GetSurfaceFaces().GetCount(), 1);
    seed(b);
    // The ZcArray<int> argument picks the index list form even when it is empty, and this form
    // refuses -5.
    EXPECT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, b, ZcArray<int>(), -1), 0);
    EXPECT_EQ(b.GetSurfacePoints().GetCount(), 2);  // unchanged
    ZcArray<void*> outlines;
    EXPECT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(line(3, 5), list, c, outlines, 1e-5), 1);
    EXPECT_EQ(c.GetSurfaceFaces().GetCount(), 1);
    // Any other code leaves the surface as it was.
    answer("TQ_J_TRS4T", [] { return 4; });
    // The three points left by the accepted call above must survive this failure.
    EXPECT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, a, -1, -1), 0);
    EXPECT_EQ(a.GetSurfacePoints().GetCount(), 3);
}

TEST_F(GradeFrame, NoTriangleLeavesTheSurfaceAsItWas) {
    ZcArray<void*> list;
    list.append(line(3, 0));
    list.append(line(3, 1));
    TqGeSurface s(L"S");
    seed(s);
    answer("TQ_J_TRS4T", [] { return 0; });
    // Returns 1 even though the surface was not filled, so a caller cannot take success as proof
    // that there are new faces.
    EXPECT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, -1, -1), 1);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 2);
    EXPECT_EQ(s.GetSurfacePoints()[0].x, 9.0);
}

TEST_F(GradeFrame, BoundaryFormPacksAndTurnsTheIndexListIntoLines) {
    ZcArray<void*> list;
    list.append(line(5, 1));
    list.append(nullptr);
    list.append(line(5, 2));
    TqGeSurface s(L"S");
    answer("TQ_J_TRS5T", [] {
        double pts[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0};
        std::copy(pts, pts + 18, gTrs5.res);
        *gTrs5.resCount = 6;
        // A 0 ends a line. The list splits into 1 2 3, then 4 alone, then 5 6 with no closing 0:
        // the single point is dropped and the open last run is kept, which gives the two outlines
        // expected below.
        int l[] = {1, 2, 3, 0, 4, 0, 5, 6};
        std::copy(l, l + 8, gTrs5.list);
        *gTrs5.listCount = 8;
        return 0;
    });
    ZcArray<void*> outlines;
    outlines.append(nullptr);  // emptied, not deleted
    ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(line(4, 0), list, s, outlines, 0.25), 1);
    EXPECT_EQ(gTrs5.rooms, (std::vector<int>{2140, 2140, 2140, 2140, 2140}));
    // The boundary is packed as its four points with no separator, unlike the lines, where two
    // polylines of 5 make 12 records and the null entry adds none.
    EXPECT_EQ(gTrs5.boundary.size(), 4u);
    EXPECT_EQ(gTrs5.lines.size(), 12u);
    EXPECT_EQ(gTrs5.lines[5], kSepRec);
    EXPECT_EQ(gTrs5.lines[11], kSepRec);
    EXPECT_EQ(gTrs5.tol, 0.25);
    ASSERT_EQ(outlines.length(), 2);
    // The new polylines belong to the caller, so the fixture takes them over for deletion.
    for (int i = 0; i < 2; ++i) owned.push_back(outlines[i]);
    auto* first = static_cast<ZcGePolyline3d*>(outlines[0]);
    auto* second = static_cast<ZcGePolyline3d*>(outlines[1]);
    EXPECT_EQ(first->numFitPoints(), 3);
    EXPECT_EQ(second->numFitPoints(), 2);
    EXPECT_EQ(second->fitPointAt(1).x, 5.0);
    EXPECT_EQ(s.GetSurfaceFaces().GetCount(), 0);  // no triangle: surface kept
}

// A grid surface of cells x cells squares over [0, size]^2, height 0.1 i j
// at grid node (i, j), and `extraPoints` points off the grid.
void gradeFrameGrid(TqGeSurface& s, int cells, double size, int extraPoints = 0) {
    mathtest::gridSurface(s, cells, 0, size, 0, size, [&](double x, double y) {
        // Rounding turns the coordinates back into node numbers, so the height is exact even where
        // size / cells is not: with 3 cells over 4.0, x = 4/3 gives i = 1.
        return 0.1 * std::round(x * cells / size) * std::round(y * cells / size);
    });
    // These points lie outside the square and belong to no face, so they raise the point count
    // alone.
    for (int k = 0; k < extraPoints; ++k) s.GetSurfacePoints().Add(-1 - k, -1, 0);
}

TEST_F(GradeFrame, DrapedPolylineMarkersFollowItsEnds) {
    TqGeSurface s(L"S");
    gradeFrameGrid(s, 3, 4.0);  // 16 points, 18 faces
    auto make = [](std::initializer_list<Rec> pts) {
        ZcGePoint3dArray a;
        for (const Rec& p : pts) a.append(ZcGePoint3d(p[0], p[1], p[2]));
        return ZcGePolyline3d(a);
    };
    answer("TQ_JV_PRZZ", [] { return 0; });
    ZcArray<void*> lines;
    struct Case {
        const char* name;
        ZcGePolyline3d pl;
        std::vector<Rec> want;
    } cases[] = {
        {"ends differ only in z",
         make({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 1, 5}}),
         {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, kClosedRec}},
        {"open, distinct ends",
         make({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}),
         {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, kSepRec}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, c.pl, 0, lines), 1) << c.name;
        // Closedness is judged in plan: (1,1,0) and (1,1,5) share x and y, so the last point is
        // dropped and the closed marker takes its place. The open polyline keeps its four points
        // and gets a separator.
        EXPECT_EQ(gPrzz.q, c.want) << c.name;
        // Both cases expect the same room because it counts the four fit points given, not the
        // records packed: four for the closed line and five for the open one.
        EXPECT_EQ(gPrzz.c, 3 * (18 + 4 + 2000)) << c.name;
    }
}

TEST_F(GradeFrame, DrapingOnASurfaceOfTwoPointsCallsNothing) {
    TqGeSurface two(L"Two");
    two.GetSurfacePoints().Add(0, 0, 1);
    two.GetSurfacePoints().Add(1, 0, 4);
    ZcGePoint3dArray a;
    a.append(ZcGePoint3d(0, 0, 0));
    a.append(ZcGePoint3d(1, 1, 0));
    ZcGePolyline3d pl(a);
    ZcArray<void*> lines;
    lines.append(nullptr);  // emptied, not deleted
    EXPECT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(two, pl, 0, lines), 0);
    // The output list is emptied even though the input is refused, unlike the section member,
    // which leaves its lists alone on refusal.
    EXPECT_EQ(lines.length(), 0);
    EXPECT_EQ(calls("TQ_JV_PRZZ"), 0);
}

TEST_F(GradeFrame, DrapingCountsTheSurfacePointsInItsRoom) {
    // Far more points than faces: the point buffer must hold them all.
    TqGeSurface s(L"S");
    // One cell gives 4 points and 2 faces, and the extra 7000 make 7004 points. Room based on the
    // faces would be 3 * 2004 = 6012, too small for them.
    gradeFrameGrid(s, 1, 4.0, 7000);
    ZcGePoint3dArray a;
    a.append(ZcGePoint3d(0.5, 0.2, 0));
    a.append(ZcGePoint3d(3.5, 3.0, 0));
    ZcGePolyline3d pl(a);
    ZcArray<void*> lines;
    // No answer is scripted, so this call goes through to the library's routine and yields a real
    // draped line.
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, pl, 0, lines), 1);
    EXPECT_EQ(gPrzz.n, 7004);
    EXPECT_EQ(gPrzz.c, 3 * (7004 + 2 + 2000));
    ASSERT_EQ(lines.length(), 1);
    owned.push_back(lines[0]);
}

TEST_F(GradeFrame, SelectorChoosesTheSecondListAndSeparatorsEndLines) {
    TqGeSurface s(L"S");
    gradeFrameGrid(s, 2, 4.0);
    ZcGePoint3dArray a;
    a.append(ZcGePoint3d(0.5, 0.5, 0));
    a.append(ZcGePoint3d(3.5, 3.5, 0));
    ZcGePolyline3d pl(a);
    answer("TQ_JV_PRZZ", [] {
        double ra[] = {0, 0, 0, 1, 1, 1, kSep, kSep, kSep};
        // Counts are in records of three doubles, so rb holds 5: the point 5, a separator, then 6,
        // 7 and 8 with no separator after them.
        double rb[] = {5, 5, 5, kSep, kSep, kSep, 6, 6, 6, 7, 7, 7, 8, 8, 8};
        std::copy(ra, ra + 9, gPrzz.ra);
        std::copy(rb, rb + 15, gPrzz.rb);
        *gPrzz.raCount = 3;
        *gPrzz.rbCount = 5;
        return 0;
    });
    ZcArray<void*> lines;
    lines.append(nullptr);
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, pl, 0, lines), 1);
    ASSERT_EQ(lines.length(), 1);
    // Taken over before the next call, which empties the list and would lose the only pointer to
    // this polyline.
    owned.push_back(lines[0]);
    EXPECT_EQ(static_cast<ZcGePolyline3d*>(lines[0])->numFitPoints(), 2);
    // A selector of 7 reads rb where 0 read ra.
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, pl, 7, lines), 1);
    ASSERT_EQ(lines.length(), 1);  // the lone 5 is dropped, the pending line kept
    owned.push_back(lines[0]);
    auto* l = static_cast<ZcGePolyline3d*>(lines[0]);
    ASSERT_EQ(l->numFitPoints(), 3);
    EXPECT_EQ(l->fitPointAt(2).z, 8.0);
    // A failing routine leaves the list emptied.
    answer("TQ_JV_PRZZ", [] { return 2; });
    lines.append(nullptr);
    EXPECT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithPolyline(s, pl, 0, lines), 0);
    EXPECT_EQ(lines.length(), 0);
}

TEST_F(GradeFrame, ElevationCrossingsAreAppended) {
    ZcArray<ZcGePoint3d> first{{0, 0, 0}, {1, 0, 0}}, second{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    answer("TQ_IG_PR1", [] {
        // One crossing takes five doubles: the value 7.5, then (1, 2) for the first list and (3,
        // 4) for the second. The count is 1, in crossings and not in doubles.
        double r[] = {7.5, 1, 2, 3, 4};
        std::copy(r, r + 5, gPr1.res);
        *gPr1.count = 1;
        return 0;
    });
    ZcArray<ZcGePoint2d> p1, p2;
    ZcArray<double> values;
    ASSERT_EQ(TqMt3dGrade::math_intersectElevation(first, second, p1, p2, values), 1);
    EXPECT_EQ(gPr1.cap, 1015);
    EXPECT_EQ(gPr1.a, 2);
    EXPECT_EQ(gPr1.b, 3);
    // Called again with the same lists: the second crossing lands at index 1, so callers who want
    // a fresh result must empty the lists themselves.
    ASSERT_EQ(TqMt3dGrade::math_intersectElevation(first, second, p1, p2, values), 1);
    ASSERT_EQ(values.length(), 2);
    EXPECT_EQ(values[1], 7.5);
    EXPECT_EQ(p1[1].x, 1.0);
    EXPECT_EQ(p1[1].y, 2.0);
    EXPECT_EQ(p2[1].x, 3.0);
    EXPECT_EQ(p2[1].y, 4.0);
    ZcArray<ZcGePoint3d> single{{0, 0, 0}};
    // Each chain needs at least two points. The count below stays at 2, so neither refusal reached
    // the routine.
    EXPECT_EQ(TqMt3dGrade::math_intersectElevation(single, second, p1, p2, values), 0);
    EXPECT_EQ(TqMt3dGrade::math_intersectElevation(first, single, p1, p2, values), 0);
    EXPECT_EQ(calls("TQ_IG_PR1"), 2);
    answer("TQ_IG_PR1", [] { return 3; });
    EXPECT_EQ(TqMt3dGrade::math_intersectElevation(first, second, p1, p2, values), 0);
    // A failing code leaves the two crossings gathered earlier in place.
    EXPECT_EQ(values.length(), 2);
}

TEST_F(GradeFrame, SectionPacksRecordsAndSplitsPairs) {
    ZcArray<ZcGePoint3d> polygon{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    ZcArray<ZcGePoint3d> first{{0, 0, 0}, {1, 0, 0}}, second{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    ZcArray<ZcGePoint2d> p1{{1, 2}}, p2{{3, 4}};
    ZcArray<double> values{0.5};
    answer("TQ_IG_PR2", [] {
        *gPr2.pCount = 2;
        double poly[] = {7, 7, 7, 8, 8, 8};
        std::copy(poly, poly + 6, gPr2.poly);
        gPr2.o1[0] = 1, *gPr2.n1 = 1;
        gPr2.o2[0] = -2, gPr2.o2[1] = 3, *gPr2.n2 = 2;
        // The third list comes as pairs, and its count is 2 pairs, not 4 numbers. The first of
        // each pair goes to l3 and the second to l4, giving 1 2 and 4 6.
        int pairs[] = {1, 4, 2, 6};
        std::copy(pairs, pairs + 4, gPr2.o3);
        *gPr2.n3 = 2;
        return 0;
    });
    // The 9s must be gone afterwards: these lists are replaced, not appended to as the crossing
    // lists are.
    ZcArray<int> l1{9}, l2{9}, l3{9}, l4{9};
    ASSERT_EQ(TqMt3dGrade::math_getPolygonWithSection(polygon, first, second, p1, p2, values, l1,
                                                      l2, l3, l4),
              1);
    EXPECT_EQ(gPr2.cap, 1033);
    EXPECT_EQ(gPr2.d5, (std::vector<double>{0.5, 1, 2, 3, 4}));
    EXPECT_EQ(gPr2.p, 5);
    ASSERT_EQ(polygon.length(), 2);
    EXPECT_EQ(polygon[1].x, 8.0);
    EXPECT_EQ(l1, (ZcArray<int>{1}));
    // Numbers are handed over as they come, sign included, with no shift to 0-based as there is
    // for faces.
    EXPECT_EQ(l2, (ZcArray<int>{-2, 3}));
    EXPECT_EQ(l3, (ZcArray<int>{1, 2}));
    EXPECT_EQ(l4, (ZcArray<int>{4, 6}));
}

TEST_F(GradeFrame, SectionRefusesShortInputsBeforeAnyCall) {
    ZcArray<ZcGePoint3d> polygon{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    ZcArray<ZcGePoint3d> first{{0, 0, 0}, {1, 0, 0}}, second{{0, 1, 0}, {1, 1, 0}};
    ZcArray<ZcGePoint2d> p1{{1, 2}}, p2{{3, 4}}, none;
    // With two, there are 2 values but only one point in p1 and p2, so packing five doubles per
    // value would read past the plan points.
    ZcArray<double> one{0.5}, two{0.2, 0.7}, empty;
    ZcArray<int> l1{9}, l2{9}, l3{9}, l4{9};
    struct Case {
        const char* name;
        int got;
    } cases[] = {
        {"no values", TqMt3dGrade::math_getPolygonWithSection(polygon, first, second, p1, p2, empty,
                                                              l1, l2, l3, l4)},
        {"no first points", TqMt3dGrade::math_getPolygonWithSection(polygon, first, second, none,
                                                                    p2, one, l1, l2, l3, l4)},
        {"plan points shorter than values",
         TqMt3dGrade::math_getPolygonWithSection(polygon, first, second, p1, p2, two, l1, l2, l3,
                                                 l4)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, 0) << c.name;
    EXPECT_EQ(calls("TQ_IG_PR2"), 0);
    // Refusal comes before the outputs are cleared, so the 9s and the three polygon points are
    // still there.
    EXPECT_EQ(l1, (ZcArray<int>{9}));
    EXPECT_EQ(l4, (ZcArray<int>{9}));
    EXPECT_EQ(polygon.length(), 3);
}

TEST_F(GradeFrame, AThrowingRoutineIsReportedAndTheMemberFails) {
    const std::string file = "tqmathematics/tqmt3dgrade.cpp";
    ZcArray<void*> list;
    list.append(line(3, 0));
    list.append(line(3, 1));
    TqGeSurface s(L"S"), grid(L"G");
    gradeFrameGrid(grid, 2, 4.0);
    ZcGePoint3dArray a;
    a.append(ZcGePoint3d(0.5, 0.5, 0));
    a.append(ZcGePoint3d(3.5, 3.5, 0));
    ZcGePolyline3d pl(a);
    ZcArray<ZcGePoint3d> polygon{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    ZcArray<ZcGePoint3d> first{{0, 0, 0}, {1, 0, 1}}, second{{0, 1, 1}, {1, 1, 0}};
    ZcArray<ZcGePoint2d> p1{{1, 2}}, p2{{3, 4}};
    ZcArray<double> values{0.5};
    ZcArray<int> l1, l2, l3, l4;
    ZcArray<void*> out;
    struct Case {
        const char* routine;
        // Index into the guarded call lines found for the routine. Both TRS4T cases use 0, so the
        // two list forms are expected to report the same source line.
        size_t site;
        // Held as a function, unlike the tables of results in the other tests, because the throw
        // must be scripted before the member runs.
        std::function<int()> call;
    } cases[] = {
        {"TQ_J_TRS4T", 0,
         [&] { return TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, -1, -1); }},
        {"TQ_J_TRS4T", 0,
         [&] { return TqMt3dGrade::tqutCreateSurfaceFromPolylines(list, s, ZcArray<int>(), 0); }},
        {"TQ_J_TRS5T", 0,
         [&] { return TqMt3dGrade::tqutCreateSurfaceFromPolylines(line(3, 4), list, s, out, 0); }},
        {"TQ_JV_PRZZ", 0,
         [&] { return TqMt3dGrade::tqutSurfaceIntersectWithPolyline(grid, pl, 0, out); }},
        {"TQ_IG_PR1", 0,
         [&] { return TqMt3dGrade::math_intersectElevation(first, second, p1, p2, values); }},
        {"TQ_IG_PR2", 0,
         [&] {
             return TqMt3dGrade::math_getPolygonWithSection(polygon, first, second, p1, p2, values,
                                                            l1, l2, l3, l4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // SetUp runs once per test and not per case, so counts and reports are reset here. It has
        // to come before throws is set, or the setting would be wiped.
        gradeFrameScripts().clear();
        zrx::clearAbortLog();
        gradeFrameScripts()[c.routine].throws = true;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(calls(c.routine), 1);
        std::vector<int> sites = mathtest::guardedCallLines(file, c.routine);
        // Stops the test before sites is indexed when fewer guarded calls are found than the case
        // needs.
        ASSERT_GT(sites.size(), c.site);
        // Exactly one report: the guard must neither stay silent nor report the same failure
        // twice.
        ASSERT_EQ(zrx::abortLog().size(), 1u);
        EXPECT_EQ(zrx::abortLog()[0],
                  mathtest::unexpectedErrorReport(L"tqmathematics/tqmt3dgrade", sites[c.site]));
    }
    // After the six failures the caller's data is as it was: no points added, the one value and
    // the three polygon points kept, and no line handed out.
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 0);
    EXPECT_EQ(values.length(), 1);
    EXPECT_EQ(polygon.length(), 3);
    EXPECT_EQ(out.length(), 0);
}

}  // namespace
