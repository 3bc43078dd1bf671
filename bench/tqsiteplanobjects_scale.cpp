// The site plan's fences and buildings at 1e2 to 1e4 items.
//
// FenceLayoutCheck: a staircase fence of N/10 legs of 40, ten gates of 1.0
// on each leg clear of one another and of the corners; one run is one
// layout check (TestFromMoveGRP), which finds the gates and vertices near
// each gate through grids. The figure is the time per gate: it is meant to
// stay flat as the fence grows. Every run checks that the layout holds.
//
// FenceAddGate: the same staircase with two places in every hundred left
// free; one run fills them, the last gate added being the N-th, each gate
// checked against the gates and vertices near it rather than against all
// of them. The fence is copied anew before each run and its first free
// place filled without the clock, as the additions before it in a run of
// additions would have done; the others are timed. The figure is the time
// per gate added: it is meant to stay flat as the fence grows. Every run
// checks that each gate was taken where it was put.
//
// FenceDrawPlan: the staircase with every place taken, drawn in plan as the
// host draws it (line with its openings, ticks, posts and bars). The figure
// is the time per gate: it is meant to stay flat as the fence grows. Every
// run checks that the ticks drawn are those at the samples of each leg that
// no gate's zone holds.
//
// BuildingAddAperture: a closed circle of N vertices (radius N/2π, so the
// segments stay about 1.0 long) with ten windows already in it; one run
// adds a window in the middle of a segment and takes it out again. The
// wall axis is kept between queries, so a run is meant to cost about the
// same whatever the number of vertices; the window's extent is measured
// anew in every run (one taken out leaves nothing in the building's memo of
// extents), the ten others' come from the memo. Every run checks that the
// window was taken and removed.
//
// BuildingWallAxisQuery: the building's curve questions (a point at a
// parameter) on the same circles: the time of one question.
//
// BuildingWhole: what the host's BUILDING does with a file of N vertices
// short of drawing: a closed square with a vertex every metre takes its
// outline, a window every tenth segment of its south side (N/40 of them),
// and is walked at 16 points a segment as the host measures its area. The
// figure is the time per vertex. Every run checks the windows and the walk.
//
// StreetAppend: a plan street of N vertices zigzagging by 30 degrees, two
// offsets a side and corner radii of 5, built by appending one vertex after
// another; each append checks the corner it makes and the new end, not the
// whole outline again. The figure is the time per vertex. Every run checks
// the count and the end point of the outer left offset.
//
// Street3DAppend: the same zigzag as a 3D street of one section (its bands
// at 3.5 and 5.5 from the axis), built through its checked append, each
// corner judged as the plan street's is. The figure is the time per vertex:
// it is meant to stay flat as the street grows. Every run checks the count
// and the same end point.
//
// StreetSplit: the zigzag of StreetAppend, as a plan street or a 3D street
// of the section of Street3DAppend, or as a 3D street holding a corner that
// cannot be made (its first leg 1 long, read as a file of an older build
// holds it); one run cuts it into ten pieces in the middle of legs. The
// pieces are made by the checked appends, whose walk kept stands from one
// vertex to the next, or (the unmade corner) taken as the street holds
// them after the appends refused it. The figure is the time per vertex: it
// is meant to stay flat as the street grows. Every run checks that the
// pieces hold every vertex of the street and each cut point twice.
//
// StreetJunction: a drawing of N streets in blocks of ten, nine side
// streets ending every 19 on the main street of their block; one run is
// the end junction of one side street, looked for among the streets the
// document's index gives near its end (not by measuring the distance to
// every street of the drawing); the document's list of streets counts its
// changes, so the index does not compare it again while it stays as it
// was. The figure is the time of one search.
// Every run checks that the end joined the main street of its block.
//
// StreetJunctionOnLongStreet: one main street of N vertices (legs of 20
// turning 30 degrees left and right in turn, corners rounded with radius 5,
// bands of 3.5 and 2 a side) and 1,000 side streets coming square onto it
// from either side, each ending about the middle of a leg; one run is the
// end junction of every side street. The street met is asked for its axis
// and its offset lines near each junction: what it keeps of its walks
// answers, in about the logarithm of its vertices, rather than every fillet
// made again for each question. The figure is the time of one search
// (per_search): it is meant to stay flat as the main street grows. Every run
// checks that each end joined the main street, its offsets of 3.5 landing
// on the leg's offset of 3.5.
//
// StreetJunctionsAsTheCommandFindsThem: what the host's STREETS does for
// each side street of a long main street (the zigzag of
// StreetJunctionOnLongStreet with legs of 40, N vertices, streets named and
// coupled as the command names them, junction radius 6): half of the 1,000
// side streets end on the main street and half start there, and each looks
// for the start and the end junction of each of its offsets. The side
// streets joining the main street change its list of joining streets, not
// its outline, so what it keeps of its walks stands from one side street
// to the next. The runs find every junction again on streets already
// joined, with what the main street keeps of its walks made before them:
// the searches' steady state. The figure is the time per side street
// (per_side_street): it is meant to stay flat as the main street grows.
// The command's whole path, from its file to its pictures, is timed by
// bench_tqsiteplanobjects_streetscommand. Every run checks that
// each side street joined the main street, its offsets of 3.5 landing on
// the main street's offset of 3.5 along the leg.
//
// StreetsDrawnAsTheCommandDrawsThem: the drawing of
// StreetJunctionsAsTheCommandFindsThem (N vertices, 1,000 side streets, every
// junction found, N up to 100,000): the main street drawn in plan as
// STREETS draws it (the side streets' drawings do not grow with it). Each
// corner arc of its offset lines asks which landing points of the streets
// joining it cut the arc: only the points near the arc are looked at,
// through a tree of the points split by their place in plan. The figure is
// the time per vertex (per_vertex): it is meant to stay flat as the main
// street grows. Every run checks that the offset lines of 3.5 are drawn
// through the middle of each leg no side street lands on, and are open
// where each side street's axis crosses them.
//
// StreetStartsOnSharpZigzag: a main street of N vertices 20 apart in x,
// 2 above and 2 below the x axis in turn, its corners sharp (no radius),
// named and coupled as STREETS names them, and N/10 side streets of 40
// each leaving the middle of a leg square to it, from either side. One run
// is what STREETS does for each side street's start: the start junction of
// every offset, in a drawing where no side street has joined yet. The
// street met is searched only where its pieces come near the joining
// offset line, and is not copied to be searched again when its own ends
// are free (the copy would answer alike). With the junction radius of 6
// (STREETS' own) an arc that leaves an offset of the side street (3.5 and
// 5.5 beside its axis) would end 11.5 along the leg, past its middle's 10
// to the corner: no start joins, and every search tries the pieces near
// the landing and finds nothing; with a radius of 0 every start joins,
// and every search but the first changes the main street's list of
// joining streets. The figure is the time per side street
// (per_side_street), meant to stay flat as the main street grows. Every
// run checks that each start stayed free (radius 6), or joined the main
// street with its offsets of 3.5 on the main street's offset of 3.5
// along the leg (radius 0).
//
// Street3DJunction: the same drawing of N 3D streets (one section of bands
// 2 wide a side); one run is the end junction of every side street, each
// found among the 3D streets the same index gives near its end. The time
// of a run is meant to grow about as N (a search that measured every
// street would make it grow as N squared). Every run checks that each end
// joined the main street of its block.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqsiteplanobjects/tqdb3dfence.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"
#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// The time per vertex: meant to stay flat as the street grows.
void countPerVertex(benchmark::State& state, int n) {
    state.counters["per_vertex"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}

// Vertex v of the staircase.
ZcGePoint3d stairVertex(int v) {
    return ZcGePoint3d(40.0 * ((v + 1) / 2), 40.0 * (v / 2), 0.0);
}

// Place g of the staircase: ten on each leg of 40, clear of one another and
// of the corners.
ZcGePoint3d gatePlace(int g) {
    const int leg = g / 10;
    const double along = 3.5 + 3.8 * (g % 10);
    const double x = 40.0 * ((leg + 1) / 2) + (leg % 2 ? 0.0 : along);
    const double y = 40.0 * (leg / 2) + (leg % 2 ? along : 0.0);
    return ZcGePoint3d(x, y, 0.0);
}

// A staircase of places / 10 legs turning right angles, with a gate of 1.0
// at each place `taken` says.
template <class Taken>
std::unique_ptr<TqDb3dFence> stairFence(int places, Taken&& taken) {
    auto fence = std::make_unique<TqDb3dFence>();
    const int legs = places / 10;
    for (int v = 0; v <= legs; ++v) fence->addVertexAt(v, stairVertex(v));
    for (int g = 0; g < places; ++g) {
        int accepted = 0;
        if (taken(g)) fence->addGate(gatePlace(g), 1.0, accepted);
    }
    return fence;
}

// Every place taken.
TqDb3dFence& fenceOf(int gates) {
    static std::map<int, std::unique_ptr<TqDb3dFence>> fences;
    auto& fence = fences[gates];
    if (!fence) fence = stairFence(gates, [](int) { return true; });
    return *fence;
}

void BM_FenceLayoutCheck(benchmark::State& state) {
    const int gates = static_cast<int>(state.range(0));
    const TqDb3dFence& fence = fenceOf(gates);
    if (fence.countGates() != gates) {
        state.SkipWithError("the fence did not take every gate");
        return;
    }
    for (auto _ : state) {
        const int holds = fence.TestFromMoveGRP();
        benchmark::DoNotOptimize(holds);
        if (holds != 1) {
            state.SkipWithError("a layout of clear gates was refused");
            break;
        }
    }
    state.counters["per_gate"] = benchmark::Counter(
        static_cast<double>(gates),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(gates);
}

// The ticks a plan drawing holds: lines of the tick's length (0.5) across
// the staircase's legs, which run along x or y.
int ticksDrawn(TqDb3dFence& fence) {
    tqheadless::RecordingWorldDraw recorder;
    fence.worldDraw(&recorder);
    int ticks = 0;
    for (const tqheadless::RecordedPrimitive& p : recorder.primitives()) {
        if (p.kind != tqheadless::RecordedPrimitive::Kind::kPline || p.points.size() != 2) continue;
        if (std::fabs((p.points[1] - p.points[0]).length() - 0.5) < 1e-9) ++ticks;
    }
    return ticks;
}

// The ticks the plan of the staircase of `gates` places, every one taken,
// should hold, found from the layout without the fence: on each leg
// trunc(40 / 3.0) samples (the default spacing) evenly spaced, a tick at
// each but the last that lies farther than a gate's half width (0.5) and
// the default clearance (0.5) from every gate.
int ticksExpected(int gates) {
    const int legs = gates / 10;
    const int n = static_cast<int>(std::trunc(40.0 / 3.0));
    int ticks = 0;
    for (int k = 0; k < legs; ++k) {
        const ZcGePoint3d a = stairVertex(k), b = stairVertex(k + 1);
        for (int j = 0; j + 1 < n; ++j) {
            const ZcGePoint3d sample = a + (b - a) * (static_cast<double>(j) / (n - 1));
            bool inZone = false;
            // Only the gates of this leg and its neighbours come near.
            for (int g = std::max(0, 10 * (k - 1)); g < std::min(gates, 10 * (k + 2)); ++g)
                inZone = inZone || sample.distanceTo(gatePlace(g)) <= 1.0;
            if (!inZone) ++ticks;
        }
    }
    return ticks;
}

void BM_FenceDrawPlan(benchmark::State& state) {
    const int gates = static_cast<int>(state.range(0));
    TqDb3dFence& fence = fenceOf(gates);
    const int expected = ticksExpected(gates);
    for (auto _ : state) {
        const int ticks = ticksDrawn(fence);
        if (expected <= 0 || ticks != expected) {
            state.SkipWithError("the plan did not draw the ticks outside the gates' zones");
            break;
        }
    }
    state.counters["per_gate"] = benchmark::Counter(
        static_cast<double>(gates),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(gates);
}

// The free places of FenceAddGate.
bool freePlace(int g) {
    return g % 100 == 50 || g % 100 == 51;
}

void BM_FenceAddGate(benchmark::State& state) {
    const int gates = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<TqDb3dFence>> bases;
    auto& base = bases[gates];
    if (!base) base = stairFence(gates, [](int g) { return !freePlace(g); });
    std::vector<int> free;
    for (int g = 0; g < gates; ++g)
        if (freePlace(g)) free.push_back(g);
    if (base->countGates() + static_cast<int>(free.size()) != gates) {
        state.SkipWithError("the fence did not take every gate but the free places");
        return;
    }
    std::unique_ptr<TqDb3dFence> fence;
    for (auto _ : state) {
        state.PauseTiming();
        fence = std::make_unique<TqDb3dFence>(*base);
        int accepted = 0;
        int added = fence->addGate(gatePlace(free.front()), 1.0, accepted);
        state.ResumeTiming();
        for (std::size_t k = 1; k < free.size(); ++k)
            added += fence->addGate(gatePlace(free[k]), 1.0, accepted);
        if (added != static_cast<int>(free.size()) || fence->countGates() != gates ||
            !fence->coordinate(gates - 1).isEqualTo(gatePlace(free.back()))) {
            state.SkipWithError("a gate at a free place was refused, or taken elsewhere");
            break;
        }
    }
    state.counters["per_gate"] = benchmark::Counter(
        static_cast<double>(free.size() - 1),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(gates);
}

ZcCmColor byLayer() {
    ZcCmColor c;
    c.setColorIndex(256);
    return c;
}

int addWindow(TqDbBuilding& b, const ZcGePoint3d& at) {
    return b.addAperture(at, at, 0.3, TqDbBuilding::kApertureCenter, 0.4, 0.05, 2.0, byLayer(),
                         byLayer(), 1.5, 0.0, 0.0, 0.3, 0, 0, 0);
}

// The middle of segment k of the circle of n vertices.
ZcGePoint3d middleOf(int n, int k) {
    const double r = n / (2.0 * std::numbers::pi);
    const double a0 = 2.0 * std::numbers::pi * k / n, a1 = 2.0 * std::numbers::pi * (k + 1) / n;
    return ZcGePoint3d(r * (std::cos(a0) + std::cos(a1)) / 2.0,
                       r * (std::sin(a0) + std::sin(a1)) / 2.0, 0.0);
}

TqDbBuilding& buildingOf(int n) {
    static std::map<int, std::unique_ptr<TqDbBuilding>> buildings;
    auto& b = buildings[n];
    if (b) return *b;
    b = std::make_unique<TqDbBuilding>();
    ZcDbPolyline outline;
    const double r = n / (2.0 * std::numbers::pi);
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        outline.addVertexAt(i, ZcGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    outline.setClosed(true);
    b->setPolyline(outline);
    b->setJustLine(TqDbBuilding::kJustLineAxis);
    b->setHouseWidth(0.3);
    for (int w = 0; w < 10; ++w) addWindow(*b, middleOf(n, w * (n / 10)));
    return *b;
}

void BM_BuildingAddAperture(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TqDbBuilding& b = buildingOf(n);
    if (b.apertureCount() != 10) {
        state.SkipWithError("the building did not take its ten windows");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        // Segments between the windows, visited in turn.
        const int segment = 1 + static_cast<int>((k++ * 7919LL) % (n / 10 - 1));
        const ZcGePoint3d at = middleOf(n, segment);
        if (addWindow(b, at) != 1 || b.apertureCount() != 11 || b.RemoveAperture(at) != 1 ||
            b.apertureCount() != 10) {
            state.SkipWithError("a window in the middle of a free segment was refused");
            break;
        }
    }
    state.SetComplexityN(n);
}

void BM_BuildingWallAxisQuery(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbBuilding& b = buildingOf(n);
    const double r = n / (2.0 * std::numbers::pi);
    int k = 0;
    for (auto _ : state) {
        const int vertex = static_cast<int>((k++ * 7919LL) % n);
        ZcGePoint3d p;
        if (b.getPointAtParam(vertex, p) != Zcad::eOk ||
            std::fabs(std::hypot(p.x, p.y) - r) > 1e-6 * r) {
            state.SkipWithError("a vertex of the wall axis off the circle");
            break;
        }
        benchmark::DoNotOptimize(p);
    }
    state.SetComplexityN(n);
}

void BM_BuildingWhole(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int side = n / 4;
    ZcDbPolyline outline;
    for (int i = 0; i < n; ++i) {
        const int leg = i / side, at = i % side;
        const double along = static_cast<double>(at);
        const ZcGePoint2d corners[4] = {{along, 0.0},
                                        {static_cast<double>(side), along},
                                        {side - along, static_cast<double>(side)},
                                        {0.0, side - along}};
        outline.addVertexAt(i, corners[leg]);
    }
    outline.setClosed(true);
    for (auto _ : state) {
        TqDbBuilding b;
        b.setPolyline(outline);
        b.setJustLine(TqDbBuilding::kJustLineAxis);
        b.setHouseWidth(0.3);
        int windows = 0;
        for (int k = 0; k + 10 <= side; k += 10)
            windows += addWindow(b, ZcGePoint3d(k + 0.5, 0.0, 0.0));
        double end = 0.0, twice = 0.0;
        b.getEndParam(end);
        const int steps = 16 * static_cast<int>(end);
        ZcGePoint3d a, c;
        b.getPointAtParam(0.0, a);
        for (int i = 1; i <= steps; ++i) {
            b.getPointAtParam(end * i / steps, c);
            twice += a.x * c.y - c.x * a.y;
            a = c;
        }
        const double area = static_cast<double>(side) * side;
        if (windows != side / 10 || b.apertureCount() != windows ||
            std::fabs(twice / 2.0 - area) > 1e-6 * area) {
            state.SkipWithError("a window refused, or the walk off the square's area");
            break;
        }
    }
    countPerVertex(state, n);
}

TqRsStreetVertex* streetVertex(double x, double y) {
    auto* v = new TqRsStreetVertex();
    v->setVertex(ZcGePoint3d(x, y, 0.0));
    for (const double w : {0.0, 3.5, 2.0}) v->appendWidth(w, w);
    v->setRadius(5.0);
    return v;
}

// The zigzag's last leg runs down (n even) or up: its outer left offset
// ends 5.5 to its left at the last vertex.
bool endsOnOuterOffset(int n, double dx, double dy, double x, double y) {
    const double sx = (n - 1) * dx, sy = ((n - 1) % 2) * dy;
    const double sign = (n - 1) % 2 ? 1.0 : -1.0;
    const double ex = sx - 5.5 * sign * dy / 20.0, ey = sy + 5.5 * dx / 20.0;
    return std::hypot(x - ex, y - ey) <= 1e-6;
}

void BM_StreetAppend(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Legs of 20 turning 30 degrees left and right in turn.
    const double dx = 20.0 * std::cos(std::numbers::pi / 12),
                 dy = 20.0 * std::sin(std::numbers::pi / 12);
    for (auto _ : state) {
        TqDbStreet street;
        int taken = 0;
        for (int i = 0; i < n; ++i)
            taken += street.appendVertex(streetVertex(i * dx, (i % 2) * dy));
        const ZcGePoint2d end = street.getLeftEnd(2);
        if (taken != n || street.numVerts() != n || !endsOnOuterOffset(n, dx, dy, end.x, end.y)) {
            state.SkipWithError("a vertex refused, or the end off the outer offset");
            break;
        }
    }
    countPerVertex(state, n);
}

// The section of the 3D zigzag: bands at 3.5 and 5.5 from the axis (a
// section's band lies at its width from the axis).
TqRsStreetSection zigzagSections() {
    TqRsStreetSection::TqBand road, walk;
    road.width = 3.5;
    walk.width = 5.5;
    TqRsStreetSection::COneSection one;
    one.name = L"bands";
    one.leftBands = {road, walk};
    one.rightBands = {road, walk};
    TqRsStreetSection sections;
    sections.appendSection(one);
    return sections;
}

void BM_Street3DAppend(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double dx = 20.0 * std::cos(std::numbers::pi / 12),
                 dy = 20.0 * std::sin(std::numbers::pi / 12);
    const TqRsStreetSection sections = zigzagSections();
    for (auto _ : state) {
        TqDbStreet3D street;
        street.setSection(sections);
        int taken = 0;
        for (int i = 0; i < n; ++i) {
            auto v = std::make_unique<TqRsStreetVertex>();
            v->setVertex(ZcGePoint3d(i * dx, (i % 2) * dy, 0.0));
            v->setRadius(5.0);
            v->setSectionIndex(0);
            v->setOwnerDbObject(&street);
            if (street.appendVertex(v.get()) == 1) {
                v.release();
                ++taken;
            }
        }
        const ZcGePoint3d end = street.getLeftEnd(2);
        if (taken != n || street.numVerts() != n || !endsOnOuterOffset(n, dx, dy, end.x, end.y)) {
            state.SkipWithError("a vertex refused, or the end off the outer offset");
            break;
        }
    }
    countPerVertex(state, n);
}

// The pieces of a split: how many, and how many vertices they hold in all.
template <class Street>
std::pair<int, int> splitInto(const Street& street, const ZcGeDoubleArray& params) {
    ZcDbVoidPtrArray curves;
    if (street.getSplitCurves(params, curves) != Zcad::eOk) return {-1, -1};
    int vertices = 0;
    for (int i = 0; i < curves.length(); ++i) {
        std::unique_ptr<Street> piece(static_cast<Street*>(curves[i]));
        vertices += piece->numVerts();
    }
    return {curves.length(), vertices};
}

void BM_StreetSplit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const double dx = 20.0 * std::cos(std::numbers::pi / 12),
                 dy = 20.0 * std::sin(std::numbers::pi / 12);
    // The zigzag of StreetAppend; with kind 2, its first leg 1 long, too
    // short for the arcs of its first corner, held as a file holds it.
    auto at = [&](int i) {
        if (i == 0 && kind == 2) return ZcGePoint3d(dx - dx / 20.0, dy - dy / 20.0, 0.0);
        return ZcGePoint3d(i * dx, (i % 2) * dy, 0.0);
    };
    TqDbStreet plan;
    TqDbStreet3D street;
    street.setSection(zigzagSections());
    for (int i = 0; i < n; ++i) {
        if (kind == 0) {
            TqRsStreetVertex* v = streetVertex(0.0, 0.0);
            v->setVertex(at(i));
            if (plan.appendVertex(v) != 1) delete v;
            continue;
        }
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(at(i));
        v->setRadius(5.0);
        v->setSectionIndex(0);
        v->setOwnerDbObject(&street);
        if (kind == 2) {
            street.appendVertex(std::move(v));
        } else if (street.appendVertex(v.get()) == 1) {
            v.release();
        }
    }
    // Ten pieces, cut in the middle of legs (its corners are sharp, the
    // axis parameter runs from one vertex to the next).
    ZcGeDoubleArray params;
    for (int k = 1; k < 10; ++k) params.append(k * n / 10 + 0.5);
    const int drawn = kind == 0 ? plan.numVerts() : street.numVerts();
    for (auto _ : state) {
        const std::pair<int, int> made =
            kind == 0 ? splitInto(plan, params) : splitInto(street, params);
        // Every vertex of the street in a piece, and each cut point in the
        // two pieces it parts.
        if (drawn != n || made.first != 10 || made.second != n + 18) {
            state.SkipWithError("a piece missing, or a vertex lost or doubled");
            break;
        }
    }
    countPerVertex(state, n);
}

ZcDbObjectId inModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    if (space.openStatus() != Zcad::eOk || space->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return id;
    }
    entity->close();
    return id;
}

struct JunctionDrawing {
    std::vector<ZcDbObjectId> mainIds, sides, mainOf;
    // StreetJunctionOnLongStreet: the leg of the main street each side
    // street ends on.
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> legOf;
};

TqDbStreet3D* street3dOf(double x0, double y0, double x1, double y1) {
    TqRsStreetSection::TqBand band;
    band.width = 2.0;
    TqRsStreetSection::COneSection one;
    one.name = L"band";
    one.leftBands = {band};
    one.rightBands = {band};
    TqRsStreetSection sections;
    sections.appendSection(one);
    auto* street = new TqDbStreet3D();
    street->setSection(sections);
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(x, y, 0.0));
        v->setRadius(3.0);
        v->setSectionIndex(0);
        street->appendVertex(std::move(v));
    }
    return street;
}

// A street from (x0, y0) to (x1, y1), in plan or in 3D.
ZcDbEntity* junctionStreet(bool in3d, double x0, double y0, double x1, double y1) {
    if (in3d) return street3dOf(x0, y0, x1, y1);
    auto* street = new TqDbStreet();
    street->appendVertex(streetVertex(x0, y0));
    street->appendVertex(streetVertex(x1, y1));
    return street;
}

// A junction drawing built before, current and working again.
void makeCurrent(const JunctionDrawing& drawing) {
    ZcApDocument* doc = zcDocManager->document(drawing.sides.front().database());
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

// A new drawing, current and working, that records no undo.
ZcDbDatabase* newJunctionDatabase() {
    ZcApDocument* doc = nullptr;
    zcDocManager->newDocument(doc);
    zcDocManager->setCurDocument(doc);
    ZcDbDatabase* db = doc->database();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    db->disableUndoRecording(true);
    return db;
}

// The drawing of `streets` streets of the kind, built once and made current
// again on later calls. Blocks of 200 by 60: a main street along the bottom
// of each, nine side streets coming down onto it.
JunctionDrawing& junctionDrawingOf(int streets, bool in3d) {
    static std::map<std::pair<int, bool>, JunctionDrawing> drawings;
    static const bool loaded = zcrxLoadModule(L"TqSitePlanObjects23.zrx", false);
    (void)loaded;
    auto found = drawings.find({streets, in3d});
    if (found != drawings.end()) {
        makeCurrent(found->second);
        return found->second;
    }
    ZcDbDatabase* db = newJunctionDatabase();
    JunctionDrawing& made = drawings[{streets, in3d}];
    for (int block = 0; block < streets / 10; ++block) {
        const double x0 = 200.0 * (block % 100), y0 = 60.0 * (block / 100);
        made.mainIds.push_back(inModelSpace(db, junctionStreet(in3d, x0, y0, x0 + 190.0, y0)));
        addAllStreetId(made.mainIds.back());
        for (int i = 1; i < 10; ++i) {
            made.sides.push_back(inModelSpace(
                db, junctionStreet(in3d, x0 + 19.0 * i, y0 + 40.0, x0 + 19.0 * i, y0)));
            made.mainOf.push_back(made.mainIds.back());
            addAllStreetId(made.sides.back());
        }
    }
    return made;
}

void BM_StreetJunction(benchmark::State& state) {
    const int streets = static_cast<int>(state.range(0));
    const JunctionDrawing& drawing = junctionDrawingOf(streets, false);
    int k = 0;
    for (auto _ : state) {
        const std::size_t at = (k++ * 7919LL) % drawing.sides.size();
        const ZcDbObjectId id = drawing.sides[at];
        ZcDbObjectPointer<TqDbStreet> side(id, ZcDb::kForWrite);
        if (side.openStatus() != Zcad::eOk || side->findIntersectionEnd(id, 1) != 1 ||
            side->getEndId() != drawing.mainOf[at]) {
            state.SkipWithError("a side street's end did not join the main street");
            break;
        }
    }
    state.SetComplexityN(streets);
}

// The drawing kept under `vertices`, made current again; or, the first
// time, a new drawing (`fresh`, made current) whose streets the caller adds.
JunctionDrawing& keptDrawingOf(std::map<int, JunctionDrawing>& drawings, int vertices,
                               ZcDbDatabase*& fresh) {
    static const bool loaded = zcrxLoadModule(L"TqSitePlanObjects23.zrx", false);
    (void)loaded;
    fresh = nullptr;
    auto found = drawings.find(vertices);
    if (found != drawings.end()) {
        makeCurrent(found->second);
        return found->second;
    }
    fresh = newJunctionDatabase();
    return drawings[vertices];
}

// A zigzag of rounded corners: vertex i at (i dx, dy for odd i).
void appendZigzag(TqDbStreet& street, int vertices, double dx, double dy) {
    for (int i = 0; i < vertices; ++i) {
        TqRsStreetVertex* v = streetVertex(i * dx, (i % 2) * dy);
        v->setJoinType(kTqJoinRounded);
        street.appendVertex(v);
    }
}

// The drawing of StreetJunctionOnLongStreet with a main street of
// `vertices`, built once and made current again on later calls.
JunctionDrawing& longStreetDrawingOf(int vertices) {
    constexpr int kSideStreets = 1000;
    static std::map<int, JunctionDrawing> drawings;
    ZcDbDatabase* db = nullptr;
    JunctionDrawing& made = keptDrawingOf(drawings, vertices, db);
    if (!db) return made;
    // The zigzag of StreetAppend, its corners rounded.
    const double dx = 20.0 * std::cos(std::numbers::pi / 12),
                 dy = 20.0 * std::sin(std::numbers::pi / 12);
    auto* main = new TqDbStreet();
    appendZigzag(*main, vertices, dx, dy);
    made.mainIds.push_back(inModelSpace(db, main));
    addAllStreetId(made.mainIds.back());
    for (int j = 0; j < kSideStreets; ++j) {
        // Leg k, at a place between 0.45 and 0.55 of it (the side street's
        // bands land clear of the corners), from either side.
        const int k = static_cast<int>((j * 7919LL) % (vertices - 1));
        const double t = 0.45 + 0.01 * ((j * 31) % 11);
        const ZcGePoint2d a(k * dx, (k % 2) * dy), b((k + 1) * dx, ((k + 1) % 2) * dy);
        const ZcGePoint2d end = a + (b - a) * t;
        const ZcGeVector2d across = (b - a).normal().perpVector() * (j % 2 ? 40.0 : -40.0);
        auto* side = new TqDbStreet();
        side->appendVertex(streetVertex(end.x + across.x, end.y + across.y));
        side->appendVertex(streetVertex(end.x, end.y));
        made.sides.push_back(inModelSpace(db, side));
        made.mainOf.push_back(made.mainIds.back());
        made.legOf.emplace_back(a, b);
        addAllStreetId(made.sides.back());
    }
    return made;
}

// The distance of `p` from the line through `a` and `b`.
double offLine(const ZcGePoint2d& p, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    const ZcGeVector2d along = (b - a).normal(), to = p - a;
    return std::fabs(along.x * to.y - along.y * to.x);
}

// The side street at `at` joined the main street, and both its offsets of
// 3.5 land on the main street's offset of 3.5 along the leg, at the end of
// a curb arc whose radius is the band outside them (2): 5.5 off the side
// street's axis.
bool landedOnTheLeg(const JunctionDrawing& drawing, std::size_t at, TqDbStreet& side) {
    if (side.getEndJoin() != TqDbStreet::kJoinOther || side.getEndId() != drawing.mainOf[at])
        return false;
    const auto& [a, b] = drawing.legOf[at];
    const ZcGePoint2d from = ZcGePoint2d(side.getVertexAt(0)->getVertex().x,
                                         side.getVertexAt(0)->getVertex().y),
                      to = ZcGePoint2d(side.getVertexAt(1)->getVertex().x,
                                       side.getVertexAt(1)->getVertex().y);
    for (const ZcGePoint2d& p : {side.getLeftEnd(1), side.getRightEnd(1)})
        if (std::fabs(offLine(p, a, b) - 3.5) > 1e-6 ||
            std::fabs(offLine(p, from, to) - 5.5) > 1e-6)
            return false;
    return true;
}

void BM_StreetJunctionOnLongStreet(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const JunctionDrawing& drawing = longStreetDrawingOf(vertices);
    for (auto _ : state) {
        bool joined = true;
        for (std::size_t at = 0; joined && at < drawing.sides.size(); ++at) {
            const ZcDbObjectId id = drawing.sides[at];
            ZcDbObjectPointer<TqDbStreet> side(id, ZcDb::kForWrite);
            joined = side.openStatus() == Zcad::eOk && side->findIntersectionEnd(id, 1) == 1 &&
                     landedOnTheLeg(drawing, at, *side.object());
        }
        if (!joined) {
            state.SkipWithError("a side street's end did not land on the long main street");
            break;
        }
    }
    state.counters["per_search"] = benchmark::Counter(
        static_cast<double>(drawing.sides.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(vertices);
}

// The side street at `at` met the main street at the end of it that lies
// on the main street, and its offsets of 3.5 landed on the main street's
// offset of 3.5 along the leg.
bool joinedAsTheCommandJoinsIt(const JunctionDrawing& drawing, std::size_t at, TqDbStreet& side) {
    const bool ends = at % 2 == 0;
    const int join = ends ? side.getEndJoin() : side.getStartJoin();
    const ZcDbObjectId met = ends ? side.getEndId() : side.getStartId();
    if (join != TqDbStreet::kJoinOther || met != drawing.mainOf[at]) return false;
    const auto& [a, b] = drawing.legOf[at];
    for (const ZcGePoint2d& p : ends ? std::vector{side.getLeftEnd(1), side.getRightEnd(1)}
                                     : std::vector{side.getLeftStart(1), side.getRightStart(1)})
        if (std::fabs(offLine(p, a, b) - 3.5) > 1e-6) return false;
    return true;
}

// What STREETS does for every side street, one after another: the start and
// the end junction of each offset; true when each joined the main street.
bool findEveryJunction(const JunctionDrawing& drawing) {
    for (std::size_t at = 0; at < drawing.sides.size(); ++at) {
        const ZcDbObjectId id = drawing.sides[at];
        ZcDbObjectPointer<TqDbStreet> side(id, ZcDb::kForWrite);
        if (side.openStatus() != Zcad::eOk) return false;
        for (int k = 1; k < side->getWidthNum(); ++k)
            if (side->findIntersectionStart(id, k) != 1 || side->findIntersectionEnd(id, k) != 1)
                return false;
        if (!joinedAsTheCommandJoinsIt(drawing, at, *side.object())) return false;
    }
    return true;
}

// The drawing of StreetJunctionsAsTheCommandFindsThem with a main street
// of `vertices`, built once and made current again on later calls: the
// streets as the host's STREETS makes them (named offsets coupled by name,
// junction radius 6), the main street's own junctions and then every side
// street's found as the command finds them. The first side street's search
// makes what the main street keeps of its walks (in time linear in its
// vertices, once for the command); the runs find every junction again.
JunctionDrawing& commandStreetDrawingOf(int vertices) {
    constexpr int kSideStreets = 1000;
    static std::map<int, JunctionDrawing> drawings;
    ZcDbDatabase* db = nullptr;
    JunctionDrawing& made = keptDrawingOf(drawings, vertices, db);
    if (!db) return made;
    auto named = [](TqDbStreet* street) {
        CStringArray names;
        for (const wchar_t* name : {L"Ось", L"Смещение 1", L"Смещение 2"}) names.Add(name);
        street->setOffsetNames(names);
        street->setNameOffsetCoupling(names);
        for (int k = 0; k < 3; ++k) street->addBorderColor(ZcCmColor());
        street->setLeftStartRadius(6.0);
        street->setRightStartRadius(6.0);
        street->setLeftEndRadius(6.0);
        street->setRightEndRadius(6.0);
        return street;
    };
    // The zigzag of StreetJunctionOnLongStreet with legs of 40: a side
    // street's junction arcs (radius 6 beyond its band of 2) land on the
    // leg, clear of the corner arcs.
    const double dx = 40.0 * std::cos(std::numbers::pi / 12),
                 dy = 40.0 * std::sin(std::numbers::pi / 12);
    auto* main = named(new TqDbStreet());
    appendZigzag(*main, vertices, dx, dy);
    const ZcDbObjectId mainId = inModelSpace(db, main);
    made.mainIds.push_back(mainId);
    addAllStreetId(mainId);
    for (int j = 0; j < kSideStreets; ++j) {
        // Leg k (not the first or the last), between 0.4 and 0.61 of it;
        // the even ones end on the main street, the odd ones start there,
        // never where another ends; from either side.
        const int k = 1 + static_cast<int>((j * 7919LL) % (vertices - 3));
        const double t = 0.4 + 0.02 * ((j * 31) % 11) + (j % 2 ? 0.01 : 0.0);
        const ZcGePoint2d a(k * dx, (k % 2) * dy), b((k + 1) * dx, ((k + 1) % 2) * dy);
        const ZcGePoint2d on = a + (b - a) * t;
        const ZcGeVector2d across = (b - a).normal().perpVector() * ((j / 2) % 2 ? 40.0 : -40.0);
        const ZcGePoint2d off = on + across;
        const bool ends = j % 2 == 0;
        auto* side = named(new TqDbStreet());
        side->appendVertex(streetVertex(ends ? off.x : on.x, ends ? off.y : on.y));
        side->appendVertex(streetVertex(ends ? on.x : off.x, ends ? on.y : off.y));
        made.sides.push_back(inModelSpace(db, side));
        made.mainOf.push_back(mainId);
        made.legOf.emplace_back(a, b);
        addAllStreetId(made.sides.back());
    }
    {
        ZcDbObjectPointer<TqDbStreet> street(mainId, ZcDb::kForWrite);
        for (int k = 1; k < street->getWidthNum(); ++k) {
            street->findIntersectionStart(mainId, k);
            street->findIntersectionEnd(mainId, k);
        }
    }
    findEveryJunction(made);
    return made;
}

void BM_StreetJunctionsAsTheCommandFindsThem(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const JunctionDrawing& drawing = commandStreetDrawingOf(vertices);
    for (auto _ : state) {
        if (!findEveryJunction(drawing)) {
            state.SkipWithError("a side street did not join the long main street");
            break;
        }
    }
    state.counters["per_side_street"] = benchmark::Counter(
        static_cast<double>(drawing.sides.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(vertices);
}

// The plan segments of what a drawing recorded (polylines, and arcs by
// their sampled outlines), sorted by their least x, to ask whether a point
// lies on or near one.
class DrawnSegments {
public:
    explicit DrawnSegments(const tqheadless::RecordingWorldDraw& recorder) {
        for (const tqheadless::RecordedPrimitive& p : recorder.primitives()) {
            const std::vector<ZcGePoint3d>& points = p.outline.empty() ? p.points : p.outline;
            for (std::size_t i = 1; i < points.size(); ++i)
                m_segments.emplace_back(ZcGePoint2d(points[i - 1].x, points[i - 1].y),
                                        ZcGePoint2d(points[i].x, points[i].y));
        }
        std::sort(m_segments.begin(), m_segments.end(), [](const Segment& a, const Segment& b) {
            return std::min(a.first.x, a.second.x) < std::min(b.first.x, b.second.x);
        });
        for (const Segment& s : m_segments) {
            m_lowX.push_back(std::min(s.first.x, s.second.x));
            m_longest = std::max(m_longest, std::fabs(s.first.x - s.second.x));
        }
    }
    // The least distance from the point to a drawn segment.
    double distanceTo(const ZcGePoint2d& p) const {
        double best = 1e300;
        const auto from = std::lower_bound(m_lowX.begin(), m_lowX.end(), p.x - m_longest - 1.0);
        for (auto at = from; at != m_lowX.end() && *at <= p.x + 1.0; ++at) {
            const Segment& s = m_segments[static_cast<std::size_t>(at - m_lowX.begin())];
            best = std::min(best, ZcGeLineSeg2d(s.first, s.second).distanceTo(p));
        }
        return best;
    }

private:
    using Segment = std::pair<ZcGePoint2d, ZcGePoint2d>;
    std::vector<Segment> m_segments;
    std::vector<double> m_lowX;
    double m_longest = 0.0;
};

// Whether the main street's drawing shows its offset lines of 3.5 through
// the middle of each leg no side street lands on, open where each side
// street's axis crosses them.
bool drawnWithItsOpenings(const JunctionDrawing& drawing,
                          const tqheadless::RecordingWorldDraw& recorder) {
    ZcDbObjectPointer<TqDbStreet> street(drawing.mainIds.front(), ZcDb::kForRead);
    const auto main = std::make_unique<DrawnSegments>(recorder);
    std::set<std::pair<double, double>> landed;
    for (std::size_t at = 0; at < drawing.sides.size(); ++at) {
        const auto& [a, b] = drawing.legOf[at];
        landed.insert({a.x, a.y});
        ZcDbObjectPointer<TqDbStreet> side(drawing.sides[at], ZcDb::kForRead);
        const ZcGePoint3d p0 = side->getVertexAt(0)->getVertex(),
                          p1 = side->getVertexAt(1)->getVertex();
        const ZcGePoint2d s0(p0.x, p0.y), s1(p1.x, p1.y);
        // The end on the main street, and the way the side street leaves it.
        const bool ends = offLine(s1, a, b) < offLine(s0, a, b);
        const ZcGePoint2d on = ends ? s1 : s0;
        const ZcGeVector2d away = ((ends ? s0 : s1) - on).normal();
        if (main->distanceTo(on + away * 3.5) < 1.0) return false;
    }
    // Every leg of the main street but the first and the last, known by its
    // first vertex as the side streets' legs hold it.
    for (int k = 1; k + 2 < street->numVerts(); ++k) {
        const ZcGePoint3d pa = street->getVertexAt(k)->getVertex(),
                          pb = street->getVertexAt(k + 1)->getVertex();
        if (landed.count({pa.x, pa.y})) continue;
        const ZcGePoint2d a(pa.x, pa.y), b(pb.x, pb.y);
        const ZcGePoint2d middle = a + (b - a) * 0.5;
        const ZcGeVector2d across = (b - a).normal().perpVector() * 3.5;
        if (main->distanceTo(middle + across) > 1e-6 || main->distanceTo(middle - across) > 1e-6)
            return false;
    }
    return true;
}

void BM_StreetsDrawnAsTheCommandDrawsThem(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const JunctionDrawing& drawing = commandStreetDrawingOf(vertices);
    // One recorder for every run, emptied before each: the memory of what
    // it records is the host's to find once, not the street's each time.
    tqheadless::RecordingWorldDraw recorder;
    recorder.recordingContext().setDatabase(drawing.mainIds.front().database());
    for (auto _ : state) {
        state.PauseTiming();
        recorder.clear();
        state.ResumeTiming();
        bool drawn = false;
        {
            ZcDbObjectPointer<TqDbStreet> street(drawing.mainIds.front(), ZcDb::kForRead);
            drawn = street.openStatus() == Zcad::eOk && recorder.drawEntity(street.object());
        }
        state.PauseTiming();
        const bool shown = drawn && drawnWithItsOpenings(drawing, recorder);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("a leg's offset line not drawn, or not open at a side street");
            break;
        }
    }
    state.counters["per_vertex"] = benchmark::Counter(
        static_cast<double>(vertices),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(vertices);
}

// The side streets of StreetStartsOnSharpZigzag, each with the leg it
// leaves.
struct SharpZigzag {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId mainId;
    std::vector<ZcDbObjectId> sides;
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> legOf;
};

// Vertex i of the sharp zigzag.
ZcGePoint2d sharpZigzagVertex(int i) {
    return ZcGePoint2d(20.0 * i, i % 2 ? 2.0 : -2.0);
}

// A street named and coupled as STREETS names its streets, with the
// junction radius at both ends.
TqDbStreet* namedAsTheCommandNames(TqDbStreet* street, double radius) {
    CStringArray names;
    for (const wchar_t* name : {L"Ось", L"Смещение 1", L"Смещение 2"}) names.Add(name);
    street->setOffsetNames(names);
    street->setNameOffsetCoupling(names);
    for (int k = 0; k < 3; ++k) street->addBorderColor(ZcCmColor());
    street->setLeftStartRadius(radius);
    street->setRightStartRadius(radius);
    street->setLeftEndRadius(radius);
    street->setRightEndRadius(radius);
    return street;
}

// A new drawing of the sharp zigzag of `vertices` and its side streets,
// none joined yet, every street with the junction radius; current and
// working.
SharpZigzag sharpZigzagDrawing(int vertices, double radius) {
    static const bool loaded = zcrxLoadModule(L"TqSitePlanObjects23.zrx", false);
    (void)loaded;
    SharpZigzag made;
    ZcDbDatabase* db = newJunctionDatabase();
    made.doc = zcDocManager->curDocument();
    auto* main = namedAsTheCommandNames(new TqDbStreet(), radius);
    for (int i = 0; i < vertices; ++i) {
        const ZcGePoint2d p = sharpZigzagVertex(i);
        TqRsStreetVertex* v = streetVertex(p.x, p.y);
        v->setRadius(0.0);
        v->setJoinType(kTqJoinSharp);
        main->appendVertex(v);
    }
    made.mainId = inModelSpace(db, main);
    addAllStreetId(made.mainId);
    for (int j = 0; j < vertices / 10; ++j) {
        // Leg k (not the first or the last), from either side.
        const int k = 1 + static_cast<int>((j * 7919LL) % (vertices - 3));
        const ZcGePoint2d a = sharpZigzagVertex(k), b = sharpZigzagVertex(k + 1);
        const ZcGePoint2d on = a + (b - a) * 0.5;
        const ZcGePoint2d off = on + (b - a).normal().perpVector() * (j % 2 ? 40.0 : -40.0);
        auto* side = namedAsTheCommandNames(new TqDbStreet(), radius);
        side->appendVertex(streetVertex(on.x, on.y));
        side->appendVertex(streetVertex(off.x, off.y));
        made.sides.push_back(inModelSpace(db, side));
        made.legOf.emplace_back(a, b);
        addAllStreetId(made.sides.back());
    }
    return made;
}

// What STREETS does for each side street's start, every offset's junction;
// true when each start stayed free (`joins` false), or joined the main
// street with its offsets of 3.5 on the main street's offset of 3.5 along
// the leg.
bool startEverySideStreet(const SharpZigzag& drawing, bool joins) {
    for (std::size_t at = 0; at < drawing.sides.size(); ++at) {
        const ZcDbObjectId id = drawing.sides[at];
        ZcDbObjectPointer<TqDbStreet> side(id, ZcDb::kForWrite);
        if (side.openStatus() != Zcad::eOk) return false;
        for (int k = 1; k < side->getWidthNum(); ++k)
            if (side->findIntersectionStart(id, k) != 1) return false;
        if (!joins) {
            if (side->getStartJoin() != TqDbStreet::kJoinFree) return false;
            continue;
        }
        if (side->getStartJoin() != TqDbStreet::kJoinOther || side->getStartId() != drawing.mainId)
            return false;
        const auto& [a, b] = drawing.legOf[at];
        for (const ZcGePoint2d& p : {side->getLeftStart(1), side->getRightStart(1)})
            if (std::fabs(offLine(p, a, b) - 3.5) > 1e-6) return false;
    }
    return true;
}

void BM_StreetStartsOnSharpZigzag(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const double radius = static_cast<double>(state.range(1));
    std::size_t sides = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SharpZigzag drawing = sharpZigzagDrawing(vertices, radius);
        sides = drawing.sides.size();
        state.ResumeTiming();
        const bool held = startEverySideStreet(drawing, radius == 0.0);
        state.PauseTiming();
        zcDocManager->closeDocument(drawing.doc);
        state.ResumeTiming();
        if (!held) {
            state.SkipWithError("a side street's start did not start as the sharp zigzag allows");
            break;
        }
    }
    state.counters["per_side_street"] = benchmark::Counter(
        static_cast<double>(sides),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Street3DJunction(benchmark::State& state) {
    const int streets = static_cast<int>(state.range(0));
    const JunctionDrawing& drawing = junctionDrawingOf(streets, true);
    for (auto _ : state) {
        bool joined = true;
        for (std::size_t at = 0; joined && at < drawing.sides.size(); ++at) {
            const ZcDbObjectId id = drawing.sides[at];
            ZcDbObjectPointer<TqDbStreet3D> side(id, ZcDb::kForWrite);
            joined = side.openStatus() == Zcad::eOk && side->findIntersectionEnd(id, 1) == 1 &&
                     side->getEndJoin() == TqDbStreet3D::kJoinOther &&
                     side->getEndId() == drawing.mainOf[at];
        }
        if (!joined) {
            state.SkipWithError("a 3D side street's end did not join the main street");
            break;
        }
    }
    state.SetComplexityN(streets);
}

BENCHMARK(BM_FenceLayoutCheck)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_FenceAddGate)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_FenceDrawPlan)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_BuildingAddAperture)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_BuildingWallAxisQuery)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_BuildingWhole)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_StreetAppend)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_Street3DAppend)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
// The vertices of the street and its kind: a plan street, a 3D street, a
// 3D street holding a corner that cannot be made.
BENCHMARK(BM_StreetSplit)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetJunction)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_StreetJunctionOnLongStreet)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_StreetJunctionsAsTheCommandFindsThem)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_StreetsDrawnAsTheCommandDrawsThem)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// The vertices of the main street and the junction radius.
BENCHMARK(BM_StreetStartsOnSharpZigzag)
    ->ArgsProduct({{1000, 10000, 100000}, {6, 0}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Street3DJunction)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
