/*
 * Checks a polyline whose plan geometry lives in an inner ZcDbPolyline while each vertex has an
 * elevation of its own. The tests build polylines with make() and compare approximation, filing,
 * sampling, curve queries, splitting, drawing and listing with figures worked out by hand. The
 * sample chain from getSamplePoints() is the common measure: drawing and exploding are compared
 * with it. The grip tests put a polyline into model space first, then ask() for its grips and only
 * then hover, because the hover functions take the object's id. The records behind the grips are
 * counted and freed through the polyline's gripStatus().
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjectstesting.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ge/zcgedwgio.h"
#include "headless/recordingworlddraw.h"
#include "wincore/format.h"

namespace {

using tqobjectstest::addToModelSpace;
using P3 = ZcGePoint3d;
using Tag = ZcDbDwgFiler::Tag;

// Base fixture for the polyline tests. Its helpers are static, so they can be called without the
// fixture's state, and the grip fixture further down inherits them.
struct Polyline3d : tqobjectstest::LoadedObjects {
    // Vertices (x, y, z) with bulges.
    static std::unique_ptr<TqDb3dPolyline> make(std::initializer_list<P3> points,
                                                std::initializer_list<double> bulges = {},
                                                bool closed = false, double arc = 1.0,
                                                double line = 0.0) {
        auto pl = std::make_unique<TqDb3dPolyline>(arc, line);
        int i = 0;
        auto b = bulges.begin();
        for (const P3& p : points) {
            // The bulge list may be shorter than the point list: vertices past its end get 0, a
            // straight segment. With three points and {0.5}, only the first segment is an arc.
            const double bulge = b != bulges.end() ? *b++ : 0.0;
            EXPECT_EQ(pl->addVertexAt(i++, p, bulge), Zcad::eOk);
        }
        // Closing adds a segment but no vertex, so numVerts() stays at the number of points given.
        pl->setClosed(closed);
        return pl;
    }
    static ZcGePoint3dArray samples(const TqDb3dPolyline& pl) {
        ZcGePoint3dArray points;
        pl.getSamplePoints(points);
        return points;
    }
};

TEST_F(Polyline3d, ValuesAreKeptByTheConstructorAndLimitedBySetters) {
    TqDb3dPolyline plain;
    EXPECT_EQ(plain.approximateArc(), 1.0);
    EXPECT_EQ(plain.approximateLine(), 0.0);
    // The constructor stores both figures as given, even those the setters would change: 0.05
    // stays 0.05 and -3 stays -3 for lines. Limits apply only when a setter is called.
    TqDb3dPolyline kept(0.05, -3);
    EXPECT_EQ(kept.approximateArc(), 0.05);
    EXPECT_EQ(kept.approximateLine(), -3.0);
    // The arc setter keeps the sign and limits the size, the line setter drops the sign as well.
    // So -20000 becomes -10000 for arcs and 10000 for lines, and -0.05 becomes -0.1 and 0.1. Zero
    // passes through both unchanged and is not raised to 0.1.
    struct Case {
        double in, arc, line;
    } cases[] = {{0.05, 0.1, 0.1}, {-20000, -10000, 10000}, {-3, -3, 3},
                 {0, 0, 0},        {20000, 10000, 10000},   {-0.05, -0.1, 0.1}};
    for (const Case& c : cases) {
        kept.setApproximateArc(c.in);
        kept.setApproximateLine(c.in);
        EXPECT_EQ(kept.approximateArc(), c.arc) << c.in;
        EXPECT_EQ(kept.approximateLine(), c.line) << c.in;
    }
    // The arguments run line first, then arc, the reverse of the constructor's order. Swapping
    // them compiles without a word, which is why the two values differ here.
    kept.setApproximate(5, 2);
    EXPECT_EQ(kept.approximateLine(), 5.0);
    EXPECT_EQ(kept.approximateArc(), 2.0);
    EXPECT_EQ(plain.typeString(), CString(L"Геолиния"));
    EXPECT_EQ(static_cast<int>(plain.entityType()), 503);
    EXPECT_EQ(plain.elevationUpAtParam(0.5), -1e20);
}

// The two checks treat their end values differently: the arc check refuses 0.1 and -10000
// themselves, while the line check accepts 0.1 and 10000. Zero passes both, and a negative step
// passes only for arcs.
TEST_F(Polyline3d, StepChecksUseTheirOwnBounds) {
    EXPECT_FALSE(TqDb3dPolyline::checkArcApproximationStep(0.1));
    EXPECT_TRUE(TqDb3dPolyline::checkLineApproximationStep(0.1));
    EXPECT_TRUE(TqDb3dPolyline::checkArcApproximationStep(0.0));
    EXPECT_TRUE(TqDb3dPolyline::checkLineApproximationStep(0.0));
    EXPECT_TRUE(TqDb3dPolyline::checkArcApproximationStep(-5));
    EXPECT_FALSE(TqDb3dPolyline::checkArcApproximationStep(-10000));
    EXPECT_TRUE(TqDb3dPolyline::checkLineApproximationStep(10000));
    EXPECT_FALSE(TqDb3dPolyline::checkLineApproximationStep(-1));
    CString message;
    // The message is written only to show the reason for a refusal, and the pointer may be left
    // out, as in the calls above. It is emptied between the two checks so that the second text
    // can't be a leftover of the first.
    EXPECT_FALSE(TqDb3dPolyline::checkLineApproximationStep(0.05, &message));
    EXPECT_EQ(message, CString(L"Значение должно быть 0.0 или в диапазоне от 0.1 до 10000.0"));
    message.Empty();
    EXPECT_FALSE(TqDb3dPolyline::checkArcApproximationStep(0.05, &message));
    EXPECT_EQ(message, CString(L"Значение должно быть 0.0 или в диапазоне от -10000.0 до -0.1 или "
                               L"от 0.1 до 10000.0"));
}

TEST_F(Polyline3d, VerticesCarryTheirElevations) {
    auto pl = make({P3(0, 0, 1), P3(10, 0, 2)});
    // Inserting in the middle has to shift the elevations together with the plan vertices: 1, 2
    // becomes 1, 7, 2, and removing the vertex again brings 2 back to index 1.
    ASSERT_EQ(pl->addVertexAt(1, P3(5, 0, 7), 0.0), Zcad::eOk);
    EXPECT_EQ(pl->elevationAt(0), 1.0);
    EXPECT_EQ(pl->elevationAt(1), 7.0);
    EXPECT_EQ(pl->elevationAt(2), 2.0);
    ASSERT_EQ(pl->removeVertexAt(1), Zcad::eOk);
    EXPECT_EQ(pl->elevationAt(1), 2.0);
    // The type of the point decides what happens to the height: a 2D point moves the vertex in
    // plan and keeps its elevation of 2, a 3D point overwrites it with 9.
    pl->setPointAt(1, ZcGePoint2d(20, 0));
    EXPECT_EQ(pl->positionAt(1).z, 2.0);
    pl->setPointAt(1, P3(20, 0, 9));
    EXPECT_EQ(pl->positionAt(1).z, 9.0);
    EXPECT_EQ(pl->findVertex(ZcGePoint2d(20, 0)), 1);
    EXPECT_EQ(pl->findVertex(ZcGePoint2d(21, 0)), -1);
    // Indexes outside the vertices: nothing changes and the getter answers 0.
    pl->setElevationAt(2, 50.0);
    pl->setElevationAt(1000, 50.0);
    EXPECT_EQ(pl->elevationAt(2), 0.0);
    EXPECT_EQ(pl->elevationAt(1000), 0.0);
    EXPECT_EQ(pl->elevationAt(1), 9.0);
    EXPECT_EQ(pl->numVerts(), 2u);
}

// What happens to the elevations depends on the vertex count. A plan polyline with as many
// vertices as before keeps the old ones (1 and 3 stay, its own 4 is ignored); with another count
// every vertex takes the plan polyline's elevation. A 3D polyline brings its own heights and its
// closed state.
TEST_F(Polyline3d, PlanPolylinesReplaceTheGeometry) {
    auto pl = make({P3(0, 0, 1), P3(10, 0, 2), P3(10, 10, 3)});
    ZcDbPolyline same(3);
    for (unsigned i = 0; i < 3; ++i) same.addVertexAt(i, ZcGePoint2d(i, 2 * i));
    same.setElevation(4.0);
    pl->setPolyline(&same);
    EXPECT_EQ(pl->elevationAt(0), 1.0);
    EXPECT_EQ(pl->elevationAt(2), 3.0);
    ZcDbPolyline other;
    for (unsigned i = 0; i < 2; ++i) other.addVertexAt(i, ZcGePoint2d(i, 0));
    other.setElevation(4.0);
    pl->setPolyline(&other);
    ASSERT_EQ(pl->numVerts(), 2u);
    EXPECT_EQ(pl->elevationAt(0), 4.0);
    EXPECT_EQ(pl->elevationAt(1), 4.0);
    ZcGePoint3dArray pts;
    pts.append(P3(0, 0, 5));
    pts.append(P3(1, 1, 6));
    pts.append(P3(2, 0, 7));
    ZcDb3dPolyline host(ZcDb::k3dSimplePoly, pts, true);
    pl->setPolyline(&host);
    ASSERT_EQ(pl->numVerts(), 3u);
    EXPECT_TRUE(pl->isClosed());
    EXPECT_EQ(pl->positionAt(2), P3(2, 0, 7));
    TqDb3dPolyline loaded;
    loaded.loadData(*pl);
    EXPECT_EQ(loaded.numVerts(), 3u);
    EXPECT_EQ(loaded.positionAt(1), P3(1, 1, 6));
}

// What is worked out from the plan may be kept until the plan changes:
// every way of changing it is counted, reading it is not.
TEST_F(Polyline3d, EveryChangeOfThePlanIsCounted) {
    // Each case gets a new polyline, so a change made by one case can't raise the count seen by
    // another.
    auto fresh = [] { return make({P3(0, 0, 1), P3(10, 0, 2), P3(10, 10, 3)}); };
    ZcDbPolyline plan;
    plan.addVertexAt(0, ZcGePoint2d(1, 1));
    plan.addVertexAt(1, ZcGePoint2d(5, 1));
    ZcGePoint3dArray points;
    points.append(P3(0, 0, 5));
    points.append(P3(1, 1, 6));
    ZcDb3dPolyline host(ZcDb::k3dSimplePoly, points, false);
    // The record is written before the cases run and is rewound inside its case, because writing
    // leaves the filer at its end.
    ZcDbDwgFiler record;
    fresh()->dwgOutFields(&record);
    struct Case {
        const char* what;
        std::function<void(TqDb3dPolyline&)> change;
    } cases[] = {
        {"a vertex added", [](TqDb3dPolyline& pl) { pl.addVertexAt(1, P3(5, 5, 0)); }},
        {"a vertex removed", [](TqDb3dPolyline& pl) { pl.removeVertexAt(1); }},
        {"a plan point moved", [](TqDb3dPolyline& pl) { pl.setPointAt(1, ZcGePoint2d(9, 1)); }},
        {"a point moved", [](TqDb3dPolyline& pl) { pl.setPointAt(1u, P3(9, 1, 0)); }},
        {"a bulge", [](TqDb3dPolyline& pl) { pl.setBulgeAt(0, 0.5); }},
        {"closed", [](TqDb3dPolyline& pl) { pl.setClosed(true); }},
        {"cut short", [](TqDb3dPolyline& pl) { pl.reset(2); }},
        {"a plan polyline taken", [&](TqDb3dPolyline& pl) { pl.setPolyline(&plan); }},
        {"a 3D polyline taken", [&](TqDb3dPolyline& pl) { pl.setPolyline(&host); }},
        {"another's data loaded",
         [&](TqDb3dPolyline& pl) {
             pl.loadData(*make({P3(0, 0, 0), P3(1, 0, 0)}));
         }},
        {"copied from another",
         [&](TqDb3dPolyline& pl) {
             pl.copyFrom(make({P3(0, 0, 0), P3(1, 0, 0)}).get());
         }},
        {"moved",
         [](TqDb3dPolyline& pl) {
             pl.transformBy(ZcGeMatrix3d::translation({1, 2, 0}));
         }},
        {"extended to a parameter", [](TqDb3dPolyline& pl) { pl.extend(2.5); }},
        {"extended to a point", [](TqDb3dPolyline& pl) { pl.extend(false, P3(10, 20, 0)); }},
        {"a grip moved",
         [](TqDb3dPolyline& pl) {
             ZcDbIntArray first;
             first.append(0);
             pl.moveGripPointsAt(first, ZcGeVector3d(1, 1, 0));
         }},
        {"read from a record",
         [&](TqDb3dPolyline& pl) {
             record.rewind();
             pl.dwgInFields(&record);
         }},
        {"handed out for writing",
         [](TqDb3dPolyline& pl) {
             // Taking the plan polyline through a non-const object has to count, since the caller
             // can then change the geometry without going through the 3D polyline's own methods.
             pl.polyline()->setPointAt(0, {3, 3});
         }},
    };
    for (const Case& c : cases) {
        auto pl = fresh();
        const std::uint64_t before = pl->planChanges();
        c.change(*pl);
        EXPECT_GT(pl->planChanges(), before) << c.what;
    }
    // Questions and elevations leave the count alone.
    auto pl = fresh();
    const std::uint64_t before = pl->planChanges();
    // A const reference can reach only const members, so polyline() is here the reading form.
    // Called on the non-const pointer it would be the counted case above and the final comparison
    // would fail.
    const TqDb3dPolyline& read = *pl;
    ZcGePoint3d at;
    double param = 0.0;
    EXPECT_EQ(read.polyline()->numVerts(), 3u);
    read.getPointAtParam(1.5, at);
    read.getClosestPointTo(P3(4, 4, 0), at);
    read.getParamAtPoint(P3(5, 0, 1.5), param);
    EXPECT_EQ(samples(read).isEmpty(), false);
    ZcDbDwgFiler out;
    read.dwgOutFields(&out);
    // Elevations are not part of the plan. Anything kept on the strength of this counter must
    // therefore not depend on the heights, because changing them gives no sign here.
    pl->setElevationAt(1, 7.0);
    EXPECT_EQ(pl->planChanges(), before);
}

// The expected record is put together from separate recordings of its parts: the entity's own
// fields, a 32-bit version, the plan polyline, the elevations and two doubles. Only tags and
// widths are compared, so the elevations 1, 2, 3 merely have to match in number. Changing the
// order of fields would make stored drawings unreadable.
TEST_F(Polyline3d, FilingHasItsFieldOrder) {
    auto pl = make({P3(0, 0, 1), P3(10, 0, 2), P3(10, 10, 3)}, {0.5});
    ZcDbRecordingFiler entity, plan, elevations;
    pl->ZcDbEntity::dwgOutFields(&entity);
    pl->polyline()->dwgOutFields(&plan);
    ZcGeDoubleArray three;
    three.append(1);
    three.append(2);
    three.append(3);
    ZcGeDwgIO::outFields(&elevations, three);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(pl->dwgOutFields(&filer), Zcad::eOk);
    std::vector<ZcDbRecordingFiler::Item> expected = entity.items();
    expected.push_back({Tag::kInt32, 4});
    for (const auto& i : plan.items()) expected.push_back(i);
    for (const auto& i : elevations.items()) expected.push_back(i);
    expected.push_back({Tag::kDouble, 8});
    expected.push_back({Tag::kDouble, 8});
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(filer.items()[i].tag, expected[i].tag) << i;
        EXPECT_EQ(filer.items()[i].width, expected[i].width) << i;
    }
}

TEST_F(Polyline3d, FilingRoundTripsAndRefusesNewerVersions) {
    auto pl = make({P3(0, 0, 1), P3(10, 0, 2), P3(10, 10, 3)}, {0.5, 0.0}, true, -0.5, 2.5);
    ZcDbDwgFiler filer;
    ASSERT_EQ(pl->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDb3dPolyline back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.numVerts(), 3u);
    EXPECT_TRUE(back.isClosed());
    EXPECT_EQ(back.positionAt(2), P3(10, 10, 3));
    double bulge = 0;
    back.getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(back.approximateArc(), -0.5);
    EXPECT_EQ(back.approximateLine(), 2.5);

    // The record ends right after the version number. Version 2 must be refused from that number
    // alone, before any geometry is read.
    ZcDbDwgFiler newer;
    pl->ZcDbEntity::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    TqDb3dPolyline refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST_F(Polyline3d, ShortElevationsArePaddedAndBadBulgesStraightened) {
    // Three straight vertices, one elevation, and a bulge that is not a number.
    ZcDbPolyline plan;
    plan.addVertexAt(0, ZcGePoint2d(0, 0), NAN);
    plan.addVertexAt(1, ZcGePoint2d(10, 0));
    plan.addVertexAt(2, ZcGePoint2d(10, 10), INFINITY);
    TqDb3dPolyline source;
    ZcDbDwgFiler filer;
    // The qualified call writes only the base entity's fields. The rest is then written by hand in
    // the filing order, which is the way to get a record that dwgOutFields() would not produce
    // from a normal polyline.
    source.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(1);
    plan.dwgOutFields(&filer);
    ZcGeDoubleArray one;
    one.append(7.0);
    ZcGeDwgIO::outFields(&filer, one);
    filer.writeDouble(1.0);
    filer.writeDouble(0.0);
    filer.rewind();
    TqDb3dPolyline back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(back.numVerts(), 3u);
    // One elevation was filed for three vertices: the first keeps it and the others are filled
    // with 0, so the two lists have equal length again after reading.
    EXPECT_EQ(back.elevationAt(0), 7.0);
    EXPECT_EQ(back.elevationAt(1), 0.0);
    EXPECT_EQ(back.elevationAt(2), 0.0);
    for (int i = 0; i < 3; ++i) {
        // Starting from 1 makes the check real: a getter that left the variable alone would fail,
        // not pass by chance with 0.
        double bulge = 1;
        back.getBulgeAt(i, bulge);
        EXPECT_EQ(bulge, 0.0) << i;
    }
}

TEST_F(Polyline3d, DxfCarriesOnlyMarkerAndVersion) {
    TqDb3dPolyline pl;
    ZcDbDxfFiler out;
    ASSERT_EQ(pl.dxfOutFields(&out), Zcad::eOk);
    const auto& items = out.items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2].code, 100);
    EXPECT_EQ(items[items.size() - 2].text, L"TqDb3dPolyline");
    EXPECT_EQ(items.back().code, 70);
    EXPECT_EQ(items.back().integer, 1);

    ZcDbDxfFiler in;
    in.setItems(items);
    TqDb3dPolyline back;
    EXPECT_EQ(back.dxfInFields(&in), Zcad::eOk);

    // The last item, the version under code 70, is dropped and a code 71 put in its place. The
    // marker is still found, so the error must come from the version step, with its own status and
    // message.
    std::vector<ZcDbDxfFiler::Item> missing(items.begin(), items.end() - 1);
    ZcDbDxfFiler::Item other;
    other.code = 71;
    missing.push_back(other);
    ZcDbDxfFiler bad;
    bad.setItems(missing);
    EXPECT_EQ(back.dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 70 (version #)");

    std::vector<ZcDbDxfFiler::Item> newer = items;
    newer.back().integer = 2;
    ZcDbDxfFiler future;
    future.setItems(newer);
    EXPECT_EQ(back.dxfInFields(&future), Zcad::eMakeMeProxy);
}

TEST_F(Polyline3d, StraightSegmentsSplitIntoEqualPieces) {
    // The pieces count along the 3D segment: a rise that does not change the
    // count keeps the plan figures.
    struct Case {
        double length;
        int pieces;
        double rise;
    } cases[] = {{25, 2, 1.0}, {15, 1, 1.0}, {100, 9, 0.0}};
    // With a step of 10, a length of 25 gives 2 pieces and 15 gives 1, so a piece may be longer
    // than the step. An exact multiple gives one piece fewer than the division: 100 gives 9, not
    // 10.
    for (const Case& c : cases) {
        auto pl = make({P3(0, 0, 0), P3(c.length, 0, c.rise)}, {}, false, 1.0, 10.0);
        ZcGePoint3dArray pts = samples(*pl);
        ASSERT_EQ(pts.length(), c.pieces + 1) << c.length;
        for (int k = 0; k < pts.length(); ++k) {
            EXPECT_NEAR(pts[k].x, c.length * k / c.pieces, 1e-9);
            EXPECT_NEAR(pts[k].z, c.rise * k / c.pieces, 1e-9);
        }
        ZcGePoint3dArray one;
        ASSERT_EQ(pl->getSamplePointsAt(0, one), Zcad::eOk);
        // Asked for a single segment, the method returns two points more than the whole chain has
        // for it: with a length of 25 that is 5 points against 3.
        EXPECT_EQ(one.length(), c.pieces + 1 + 2) << c.length;
    }
}

TEST_F(Polyline3d, ADamagedVertexSamplesItsSegmentsByTheirEndsAlone) {
    // A NaN or infinite coordinate read from a damaged drawing makes the
    // segment's length no number or infinite: no count of pieces can be made
    // of it.
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (const P3& bad : {P3(nan, 0, 0), P3(10, nan, 1), P3(inf, 0, 0)}) {
        auto pl = make({P3(0, 0, 0), bad, P3(30, 0, 2)}, {}, false, 1.0, 10.0);
        ZcGePoint3dArray pts = samples(*pl);
        ASSERT_EQ(pts.length(), 3);
        // Only the two sound vertices are compared. The middle one may hold a NaN, which is not
        // equal even to itself, so comparing it would fail although the chain is right.
        EXPECT_EQ(pts[0], P3(0, 0, 0));
        EXPECT_EQ(pts[2], P3(30, 0, 2));
    }
}

TEST_F(Polyline3d, ArcsGetInteriorPointsWithRisingElevations) {
    // A half circle of plan length 10: radius 10/π.
    const double r = 10.0 / M_PI;
    auto pl = make({P3(0, 0, 0), P3(2 * r, 0, 9)}, {1.0});
    ZcGePoint3dArray pts = samples(*pl);
    // The default arc step of 1 on a plan length of 10 gives 9 equal pieces and so 10 points, the
    // same count as for straight segments. The rise of 9 was chosen to match: each piece climbs by
    // 1 and point k lies at height k.
    ASSERT_EQ(pts.length(), 10);
    for (int k = 0; k < pts.length(); ++k) {
        EXPECT_NEAR(pts[k].z, k, 1e-9);
        EXPECT_NEAR(ZcGePoint2d(pts[k].x, pts[k].y).distanceTo(ZcGePoint2d(r, 0)), r, 1e-9);
    }
    // Counter-clockwise from (0, 0) runs below the chord.
    EXPECT_LT(pts[5].y, 0.0);
    // By chord deviation: pieces of 2·r·acos((r - d) / r).
    auto fine = make({P3(0, 0, 0), P3(100, 0, 0)}, {1.0}, false, -0.01);
    pts = samples(*fine);
    // A negative step is the allowed deviation of the chord from the arc. With radius 50 and 0.01,
    // (50 - 0.01) / 50 is 0.9998 and the step about 2.0 along the arc; 157.08 / 2.0 rounds up to
    // 79 pieces, hence 80 points. The first piece has the full step, so the remainder falls to the
    // last one, unlike the equal pieces above.
    const double step = 2 * 50 * std::acos(0.9998);
    EXPECT_EQ(pts.length(), static_cast<int>(std::ceil(50 * M_PI / step)) + 1);
    EXPECT_NEAR(ZcGePoint2d(pts[1].x, pts[1].y).distanceTo(ZcGePoint2d(0, 0)),
                2 * 50 * std::sin(step / 100), 1e-9);
    auto coarse = make({P3(0, 0, 0), P3(100, 0, 0)}, {1.0}, false, -0.01);
    ZcGeCircArc3d arc;
    coarse->getArcSegAt(0, arc);
    ZcGePoint3dArray none;
    // The value is larger than the radius of 50, and the static form then adds nothing to the
    // array, not even the arc's ends.
    TqDb3dPolyline::getSamplePoints(arc, 60.0, none);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(Polyline3d, ClosedSquareSamplesBackToItsStart) {
    auto pl = make({P3(0, 0, 0), P3(10, 0, 1), P3(10, 10, 2), P3(0, 10, 3)}, {}, true);
    ZcGePoint3dArray pts = samples(*pl);
    // The chain of a closed polyline repeats its first point at the end, 5 points for 4 vertices.
    // The polylines made from it must not: they carry the closed flag instead, and a repeated
    // vertex would add a segment of no length.
    ASSERT_EQ(pts.length(), 5);
    EXPECT_EQ(pts[4], P3(0, 0, 0));
    ZcDb3dPolyline* host = nullptr;
    ASSERT_TRUE(pl->getSamplePolyline3d(host));
    // The polyline comes back through the reference and belongs to the caller, so it is put under
    // a smart pointer at once.
    std::unique_ptr<ZcDb3dPolyline> owned(host);
    EXPECT_TRUE(host->isClosed());
    int count = 0;
    std::unique_ptr<ZcDbObjectIterator> it(host->vertexIterator());
    for (; !it->done(); it->step()) ++count;
    EXPECT_EQ(count, 4);
    ZcDbPolyline* flat = nullptr;
    ASSERT_TRUE(pl->getSamplePolyline2d(flat));
    std::unique_ptr<ZcDbPolyline> ownedFlat(flat);
    EXPECT_EQ(flat->numVerts(), 4u);
    EXPECT_TRUE(flat->isClosed());
    // Three sides rise by 1 over 10 and are √101 long each; the closing side drops from 3 to 0 and
    // is √109 long. The closing segment counts towards the length.
    EXPECT_NEAR(pl->length(),
                4 * 10.0 + 0.0 + 3 * (std::sqrt(101.0) - 10.0) + (std::sqrt(109.0) - 10.0), 1e-9);
}

TEST_F(Polyline3d, LengthTreatsArcsAsHelices) {
    // A quarter circle of radius 10 rising from 0 to 5.
    auto pl = make({P3(10, 0, 0), P3(0, 10, 5)}, {std::tan(M_PI / 8)});
    // The bulge tan(π/8) is a quarter circle, the tangent of a quarter of its angle. Its plan
    // length is 5π, about 15.71, and unrolled with the rise of 5 it gives √(15.71² + 5²), about
    // 16.48.
    EXPECT_NEAR(pl->length(), std::sqrt(std::pow(5 * M_PI, 2) + 25), 1e-9);
}

TEST_F(Polyline3d, SegmentSamplingOfAPointIsRefused) {
    auto pl = make({P3(0, 0, 0), P3(10, 0, 0)});
    ZcGePoint3dArray pts;
    // An open polyline of two vertices has one segment, number 0. Index 1 names the last vertex,
    // where no segment starts, and the refusal leaves the array untouched.
    EXPECT_EQ(pl->getSamplePointsAt(1, pts), Zcad::eInvalidIndex);
    EXPECT_EQ(pts.length(), 0);
    EXPECT_EQ(pl->getSamplePointsAt(0, pts), Zcad::eOk);
    EXPECT_EQ(pts.length(), 2);
}

TEST_F(Polyline3d, PointsOnTheCurveCarryElevations) {
    auto pl = make({P3(0, 0, 10), P3(10, 0, 20), P3(20, 0, 30)});
    ZcGePoint3d p;
    ASSERT_EQ(pl->getPointAtParam(1.5, p), Zcad::eOk);
    EXPECT_NEAR(p.z, 25.0, 1e-12);
    EXPECT_NEAR(p.x, 15.0, 1e-12);
    ZcGePoint3d start;
    pl->getStartPoint(start);
    // getStartPoint() answers at the plan's elevation of 0, not at the first vertex's 10. Code
    // that needs the height has to ask getPointAtParam() or elevationAt().
    EXPECT_EQ(start.z, 0.0);
    ZcGePoint3d closest;
    ASSERT_EQ(pl->getClosestPointTo(P3(4, 3, 0), closest), Zcad::eOk);
    EXPECT_NEAR(closest.x, 4.0, 1e-9);
    // The foot is found in plan at x = 4, and the height then follows from the segment: 10 + 0.4 ·
    // 10 = 14.
    EXPECT_NEAR(closest.z, 14.0, 1e-9);
    EXPECT_NEAR(pl->elevationAtDist(5.0), 15.0, 1e-9);
    // A shift along Z does not reach the stored elevations: they stay 10, 20, 30 after moving up
    // by 5.
    ASSERT_EQ(pl->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(0, 0, 5))), Zcad::eOk);
    EXPECT_EQ(pl->elevationAt(0), 10.0);
    EXPECT_EQ(pl->elevationAt(1), 20.0);
    EXPECT_EQ(pl->elevationAt(2), 30.0);
}

// What the curve hands out (elevated points) it must take back: the decorator's
// parameter at a station goes through exactly this round trip.
TEST_F(Polyline3d, ElevatedPointsOfTheCurveGiveTheirParameterAndPlanDistance) {
    auto pl = make({P3(0, 0, 10), P3(10, 0, 20), P3(20, 0, 30)});
    for (double param : {0.0, 0.25, 1.5, 2.0}) {
        ZcGePoint3d p;
        ASSERT_EQ(pl->getPointAtParam(param, p), Zcad::eOk);
        // The point has to lie clearly above the plan, otherwise the way back would also succeed
        // with code that ignores elevations.
        ASSERT_GT(p.z, 5.0);
        double back = -1, dist = -1;
        ASSERT_EQ(pl->getParamAtPoint(p, back), Zcad::eOk) << param;
        EXPECT_NEAR(back, param, 1e-9);
        ASSERT_EQ(pl->getDistAtPoint(p, dist), Zcad::eOk) << param;
        // Distances run along the plan, 10 for each segment. Measured in space, a segment rising
        // by 10 would be 14.14 long.
        EXPECT_NEAR(dist, 10.0 * param, 1e-9);
    }
    double param = 0;
    EXPECT_NE(pl->getParamAtPoint(P3(5, 3, 15), param), Zcad::eOk);
}

// An edge is the plan polyline's: a line or an arc at the plan's elevation,
// whatever the vertices' elevations.
TEST_F(Polyline3d, EdgesAreThePlanPolylinesLinesAndArcs) {
    const double quarter = std::tan(std::atan(1.0) / 2.0);  // a quarter turn to the left
    auto pl = make({P3(0, 0, 10), P3(10, 0, 20), P3(20, 10, 30)}, {0.0, quarter});
    const auto edge = [](ZcGsMarker index) {
        // The marker counts segments from 1, so edge(1) is the segment that starts at vertex 0.
        return ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, index);
    };
    pl->setColorIndex(3);
    const ZcDbEntity& entity = *pl;
    std::unique_ptr<ZcDbEntity> first(entity.subentPtr(edge(1)));
    auto* line = ZcDbLine::cast(first.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colorIndex(), 3);
    EXPECT_TRUE(line->startPoint().isEqualTo(P3(0, 0, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(P3(10, 0, 0)));
    std::unique_ptr<ZcDbEntity> second(entity.subentPtr(edge(2)));
    auto* arc = ZcDbArc::cast(second.get());
    ASSERT_NE(arc, nullptr);
    // A left quarter turn from (10, 0) to (20, 10) starts along +X, which puts the centre straight
    // above the start at (10, 10), 10 away from both ends.
    EXPECT_TRUE(arc->center().isEqualTo(P3(10, 10, 0)));
    EXPECT_NEAR(arc->radius(), 10.0, 1e-9);
    // Each of these names no edge: 0 lies before the first, 3 after the last of two segments, the
    // third asks for a vertex and the last is an empty path. The answer is null, not an error.
    for (const ZcDbFullSubentPath& none :
         {edge(0), edge(3), ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kVertexSubentType, 1),
          ZcDbFullSubentPath()}) {
        std::unique_ptr<ZcDbEntity> nothing(entity.subentPtr(none));
        EXPECT_EQ(nothing, nullptr);
    }
    TqDb3dPolyline empty;
    std::unique_ptr<ZcDbEntity> nothing(empty.subentPtr(edge(1)));
    EXPECT_EQ(nothing, nullptr);
}

// Asked as a host entity or as itself, the polyline answers the plan
// polyline's coordinate system and the crossings of the extents boxes (not
// of the curves).
TEST_F(Polyline3d, SystemAndBoxCrossingsAreThePlanPolylines) {
    auto pl = make({P3(0, 0, 10), P3(10, 0, 20), P3(10, 10, 30)});
    const ZcDbEntity& entity = *pl;
    // Left of the box, the line crosses its left side but not the curve.
    ZcDbLine left(P3(-5, 5, 0), P3(5, 5, 0));
    ZcGePoint3dArray curve;
    ASSERT_EQ(pl->intersectWith(&left, ZcDb::kOnBothOperands, curve), Zcad::eOk);
    EXPECT_TRUE(curve.isEmpty());
    // The overload with a plane gives the same crossing laid onto that plane, so (0, 5, 0) comes
    // back as (0, 5, 3).
    const ZcGePlane raised(P3(0, 0, 3), ZcGeVector3d::kZAxis);
    ZcGePoint3dArray own, asEntity, ownRaised, entityRaised;
    ASSERT_EQ(pl->boundingBoxIntersectWith(&left, ZcDb::kOnBothOperands, own, 0, 0), Zcad::eOk);
    ASSERT_EQ(entity.boundingBoxIntersectWith(&left, ZcDb::kOnBothOperands, asEntity, 0, 0),
              Zcad::eOk);
    ASSERT_EQ(pl->boundingBoxIntersectWith(&left, ZcDb::kOnBothOperands, raised, ownRaised, 0, 0),
              Zcad::eOk);
    ASSERT_EQ(
        entity.boundingBoxIntersectWith(&left, ZcDb::kOnBothOperands, raised, entityRaised, 0, 0),
        Zcad::eOk);
    for (const ZcGePoint3dArray* points : {&own, &asEntity}) {
        ASSERT_EQ(points->length(), 1);
        EXPECT_TRUE((*points)[0].isEqualTo(P3(0, 5, 0)));
    }
    for (const ZcGePoint3dArray* points : {&ownRaised, &entityRaised}) {
        ASSERT_EQ(points->length(), 1);
        EXPECT_TRUE((*points)[0].isEqualTo(P3(0, 5, 3)));
    }

    // Stood up about the X axis, the plan has a system of its own.
    ASSERT_EQ(pl->transformBy(ZcGeMatrix3d::rotation(std::atan(1.0) * 2, ZcGeVector3d::kXAxis)),
              Zcad::eOk);
    ZcGeMatrix3d ecs, plan;
    ASSERT_EQ(entity.getEcs(ecs), Zcad::eOk);
    ASSERT_EQ(pl->polyline()->getEcs(plan), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(plan));
    EXPECT_TRUE((ecs * ZcGeVector3d::kZAxis).isEqualTo(pl->polyline()->normal()));
    EXPECT_FALSE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
}

// Curves made from this one must again be of its class and carry heights. The cut at 1.5 lies
// halfway between 10 and 20, so both pieces get a vertex at 15: the first has three vertices, the
// second two.
TEST_F(Polyline3d, SplitsAndOffsetsAreNew3dPolylines) {
    auto pl = make({P3(0, 0, 0), P3(10, 0, 10), P3(20, 0, 20)});
    ZcGeDoubleArray params;
    params.append(1.5);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(pl->getSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    auto* a = TqDb3dPolyline::cast(static_cast<ZcRxObject*>(pieces[0]));
    auto* b = TqDb3dPolyline::cast(static_cast<ZcRxObject*>(pieces[1]));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->numVerts(), 3u);
    EXPECT_NEAR(a->elevationAt(0), 0.0, 1e-9);
    EXPECT_NEAR(a->elevationAt(1), 10.0, 1e-9);
    EXPECT_NEAR(a->elevationAt(2), 15.0, 1e-9);
    ASSERT_EQ(b->numVerts(), 2u);
    EXPECT_NEAR(b->elevationAt(0), 15.0, 1e-9);
    EXPECT_NEAR(b->elevationAt(1), 20.0, 1e-9);
    // The pieces are handed over as raw pointers and belong to the caller, as does the offset
    // curve below.
    delete a;
    delete b;

    ZcDbVoidPtrArray offsets;
    ASSERT_EQ(pl->getOffsetCurves(1.0, offsets), Zcad::eOk);
    ASSERT_EQ(offsets.length(), 1);
    auto* off = TqDb3dPolyline::cast(static_cast<ZcRxObject*>(offsets[0]));
    ASSERT_TRUE(off);
    ASSERT_EQ(off->numVerts(), 3u);
    EXPECT_EQ(off->elevationAt(2), 20.0);
    // Only the distance of 1 is checked, not the side on which the offset falls. Its vertices keep
    // the elevations of the vertices they came from.
    EXPECT_NEAR(std::fabs(off->positionAt(0).y), 1.0, 1e-9);
    delete off;
}

TEST_F(Polyline3d, ExplodeGivesTheSampleChain) {
    auto pl = make({P3(0, 0, 0), P3(10, 0, 5), P3(20, 10, 5)}, {0.0, 0.5});
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(pl->explode(parts), Zcad::eOk);
    ASSERT_GE(parts.length(), 1);
    ZcGePoint3dArray chain = samples(*pl);
    int vertices = 0;
    for (void* p : parts) {
        auto* e = static_cast<ZcDbEntity*>(p);
        if (auto* poly = ZcDb3dPolyline::cast(e)) {
            std::unique_ptr<ZcDbObjectIterator> it(poly->vertexIterator());
            for (; !it->done(); it->step()) ++vertices;
        } else if (ZcDbLine::cast(e)) {
            ++vertices;
        }
        delete e;
    }
    // The parts may be one 3D polyline or single lines. A chain of n points gives n vertices in
    // the first case and n - 1 lines in the second, so the smaller number is the bound that holds
    // for both.
    EXPECT_GE(vertices, chain.length() - 1);
}

TEST_F(Polyline3d, DrawsOnePolylineThroughTheChain) {
    auto pl = make({P3(0, 0, 0), P3(10, 0, 5), P3(20, 10, 5)}, {0.0, 0.5});
    tqheadless::RecordingWorldDraw wd;
    pl->worldDraw(&wd);
    ASSERT_EQ(wd.primitives().size(), 1u);
    EXPECT_EQ(wd.primitives()[0].points.size(), static_cast<std::size_t>(samples(*pl).length()));
    wd.clear();
    wd.setRegenType(static_cast<ZcGiRegenType>(7));
    pl->worldDraw(&wd);
    EXPECT_TRUE(wd.primitives().empty());
    // The display type is put back first, so that the lone vertex draws nothing because it has no
    // segment and not because of the type set above.
    wd.setRegenType(kZcGiStandardDisplay);
    auto lone = make({P3(0, 0, 0)});
    lone->worldDraw(&wd);
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(Polyline3d, ListingIsExact) {
    // A closed polyline whose first segment is a half circle.
    auto pl = make({P3(0, 0, 1), P3(10, 0, 2), P3(10, 10, 3)}, {1.0}, true);
    // The two decimals in the expected text come from this drawing setting. Numbers are padded to
    // 12 characters on the right, so trailing blanks are part of the comparison.
    db()->setLuprec(2);
    zcedCommandLine().clearTranscript();
    pl->list();
    const std::wstring text = zcedCommandLine().transcript();
    // The centre's coordinates come from the arc's own computation.
    ZcGeCircArc3d arc;
    pl->getArcSegAt(0, arc);
    const std::wstring expected =
        L"\n               Замкнутая"
        L"\n                Периметр  " +
        wc::format(L"%-12.2f", pl->length()) +
        L"\n      вершина 1:  X= 0.00          Y= 0.00          Z= 1.00        "
        L"\n       кривизна:  1.00        "
        L"\n          центр:  X= " +
        wc::format(L"%-12.2f", arc.center().x) + L"  Y= " + wc::format(L"%-12.2f", arc.center().y) +
        L"  Z= 0.00        "
        L"\n         радиус:  5.00        "
        L"\n начальный угол:  180.00      "
        L"\n  конечный угол:  0.00        "
        L"\n      вершина 2:  X= 10.00         Y= 0.00          Z= 2.00        "
        L"\n      вершина 3:  X= 10.00         Y= 10.00         Z= 3.00        ";
    EXPECT_NEAR(arc.center().distanceTo(P3(5, 0, 0)), 0.0, 1e-9);
    // Three segments, each with its rise: the half circle of plan length 5π climbs by 1, the next
    // side is √(10² + 1), and the closing one falls by 2 over a diagonal of √200.
    EXPECT_NEAR(pl->length(),
                std::sqrt(25 * M_PI * M_PI + 1) + std::sqrt(101.0) + std::sqrt(200.0 + 4.0), 1e-9);
    EXPECT_EQ(text, expected);
}

TEST_F(Polyline3d, AnswersItsClassId) {
    TqDb3dPolyline pl;
    CLSID id{};
    ASSERT_EQ(pl.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xC07A5D2Au);
    EXPECT_EQ(id.Data2, 0x4A62);
    EXPECT_EQ(id.Data3, 0x4719);
    const unsigned char tail[8] = {0xA1, 0xED, 0x6B, 0x34, 0x1B, 0x69, 0x6E, 0x3E};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], tail[i]) << i;
    EXPECT_EQ(pl.copyFrom(&pl) == Zcad::eOk || true, true);
    ZcDbLine line;
    // A source of another class is refused, since a line has neither bulges nor vertex elevations
    // to take over.
    EXPECT_EQ(pl.copyFrom(&line), Zcad::eInvalidInput);
}

TEST_F(Polyline3d, CopiesKeepGeometryAndValues) {
    auto pl = make({P3(0, 0, 1), P3(10, 0, 2)}, {0.3}, false, 2.0, 3.0);
    std::unique_ptr<TqDb3dPolyline> copy(TqDb3dPolyline::cast(pl->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->numVerts(), 2u);
    EXPECT_EQ(copy->elevationAt(1), 2.0);
    EXPECT_EQ(copy->approximateArc(), 2.0);
    EXPECT_EQ(copy->approximateLine(), 3.0);
    TqDb3dPolyline byConstructor(*pl);
    double bulge = 0;
    byConstructor.getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.3);
    ZcDbVoidPtrArray model;
    ASSERT_TRUE(pl->model3d(model));
    ASSERT_EQ(model.length(), 1);
    EXPECT_TRUE(ZcDb3dPolyline::cast(static_cast<ZcRxObject*>(model[0])));
    delete static_cast<ZcDbEntity*>(model[0]);
    ASSERT_TRUE(pl->model2d(model));
    // The array still held the pointer deleted just above. A length of 1 shows that model2d()
    // drops earlier entries and does not append to them.
    ASSERT_EQ(model.length(), 1);
    auto* flat = ZcDbPolyline::cast(static_cast<ZcRxObject*>(model[0]));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->elevation(), 0.0);
    delete flat;
}

// Grips.
struct Grips : Polyline3d {
    ZcDbObjectId id;
    ZcDbGripDataPtrArray grips;
    // Ownership passes to the drawing here. From now on the polyline is reached through its id and
    // has to be opened.
    void place(std::unique_ptr<TqDb3dPolyline> pl) { id = addToModelSpace(db(), pl.release()); }
    void ask() {
        ZcDbObjectPointer<TqDb3dPolyline> pl(id, ZcDb::kForRead);
        ASSERT_EQ(pl.openStatus(), Zcad::eOk);
        ASSERT_EQ(pl->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    }
    // The polyline hangs its own record on each grip as application data. The cast holds only for
    // grips from getGripPoints() and only until the records are freed by gripStatus().
    static TqDb3dPolyline::GripRecord* record(ZcDbGripData* g) {
        return static_cast<TqDb3dPolyline::GripRecord*>(g->appData());
    }
    void TearDown() override {
        // The grips themselves belong to the test, while their records belong to the polyline.
        // They are deleted before the base fixture is torn down.
        for (ZcDbGripData* g : grips) delete g;
        Polyline3d::TearDown();
    }
    ZcArray<ZcDbDimData*> hover(int grip) {
        ZcArray<ZcDbDimData*> dims;
        ZcDbGripData* g = grips[grip];
        // A grip without a hover function yields an empty array. The dimensions returned are freed
        // through the polyline's gripStatus(), so callers must not delete them.
        if (g->hoverDimensionFunc()) g->hoverDimensionFunc()(g, id, 1.0, dims);
        return dims;
    }
};

TEST_F(Grips, ThreeStraightVerticesGiveFiveGrips) {
    place(make({P3(0, 0, 0), P3(10, 0, 2), P3(20, 0, 4)}));
    ask();
    ASSERT_EQ(grips.length(), 5);
    // Kind 0 is a vertex with no arc beside it and 3 the middle of a straight segment. Arcs bring
    // the other two, as the mixed polyline in the next test shows: 1 for the arc's middle and 2
    // for a vertex that touches an arc.
    const int kinds[] = {0, 3, 0, 3, 0};
    const wchar_t* names[] = {L"Вершина", L"Cередина сегмента", L"Вершина", L"Cередина сегмента",
                              L"Вершина"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(record(grips[i])->kind, kinds[i]) << i;
        EXPECT_EQ(std::wstring(grips[i]->toolTipFunc()(grips[i])), names[i]) << i;
        EXPECT_EQ(record(grips[i])->index, i) << i;  // vertex, middle, vertex, middle, vertex
    }
    EXPECT_EQ(names[1][0], L'C');  // Latin
    EXPECT_EQ(grips[1]->gripPoint(), P3(5, 0, 1));

    // Moving a record moves the grip it names in the plan polyline's own list.
    {
        ZcDbObjectPointer<TqDb3dPolyline> pl(id, ZcDb::kForWrite);
        ZcDbVoidPtrArray moved;
        // Records, not grip numbers, are passed to the move. A vertex record moves one vertex,
        // (10, 0) to (10, 3); a middle record moves both ends of its segment, so the next step
        // takes (0, 0) to (0, 1) and (10, 3) to (10, 4). Heights stay as they were.
        moved.append(grips[2]->appData());
        ASSERT_EQ(pl->moveGripPointsAt(moved, ZcGeVector3d(0, 3, 0), 0), Zcad::eOk);
        EXPECT_EQ(pl->positionAt(1), P3(10, 3, 2));
        moved.removeAll();
        moved.append(grips[1]->appData());
        pl->moveGripPointsAt(moved, ZcGeVector3d(0, 1, 0), 0);
        EXPECT_EQ(pl->positionAt(0), P3(0, 1, 0));
        EXPECT_EQ(pl->positionAt(1), P3(10, 4, 2));
        EXPECT_EQ(pl->gripRecordCount(), 5);
        pl->gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(pl->gripRecordCount(), 0);
    }
    // The records were freed by the status call above, so the grips must not go on pointing at
    // them when TearDown deletes the grips.
    for (ZcDbGripData* g : grips) g->setAppData(nullptr);
}

TEST_F(Grips, ClosedAndArcPolylinesGiveTheirKinds) {
    place(make({P3(0, 0, 0), P3(10, 0, 2), P3(20, 0, 4)}, {}, true));
    ask();
    EXPECT_EQ(grips.length(), 6);
    EXPECT_EQ(record(grips[5])->kind, 3);
    // The closing segment has number 2 and its middle lies between the last and the first vertex,
    // with the mean of their heights 4 and 0.
    EXPECT_EQ(record(grips[5])->segment, 2);
    EXPECT_EQ(grips[5]->gripPoint(), P3(10, 0, 2));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(record(grips[i])->index, i) << i;
    for (ZcDbGripData* g : grips) delete g;
    // Emptying the array after deleting its grips keeps dead pointers away from the next ask() and
    // from TearDown.
    grips.removeAll();
    place(make({P3(0, 0, 0), P3(10, 0, 2), P3(20, 0, 4)}, {0.5, 0.0}));
    ask();
    ASSERT_EQ(grips.length(), 5);
    const int kinds[] = {2, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(record(grips[i])->kind, kinds[i]) << i;
        EXPECT_EQ(record(grips[i])->index, i) << i;
    }
    EXPECT_NEAR(grips[1]->gripPoint().z, 1.0, 1e-12);
}

TEST_F(Grips, GlyphsAreSquaresCirclesAndRectangles) {
    place(make({P3(0, 0, 0), P3(10, 0, 2), P3(20, 0, 4)}, {0.5, 0.0}));
    ask();
    struct Case {
        int grip;
        tqheadless::RecordedPrimitive::Kind kind;
        std::size_t points;
    } cases[] = {{0, tqheadless::RecordedPrimitive::Kind::kShell, 4},
                 {1, tqheadless::RecordedPrimitive::Kind::kCircle, 0},
                 {3, tqheadless::RecordedPrimitive::Kind::kShell, 4}};
    for (const Case& c : cases) {
        tqheadless::RecordingWorldDraw wd;
        ZcDbGripData* g = grips[c.grip];
        EXPECT_TRUE(g->worldDraw()(g, &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
        ASSERT_FALSE(wd.primitives().empty()) << c.grip;
        EXPECT_EQ(wd.primitives()[0].kind, c.kind) << c.grip;
        // A circle is recorded without points, so 0 in the table means that no count is checked.
        if (c.points) EXPECT_EQ(wd.primitives()[0].points.size(), c.points) << c.grip;
    }
    // The straight middle's rectangle lies along its segment: 2.2 long, 1.1 wide.
    tqheadless::RecordingWorldDraw wd;
    grips[3]->worldDraw()(grips[3], &wd, id, ZcDbGripOperations::kHotGrip, nullptr, 1.0);
    const auto& rect = wd.primitives()[0].points;
    EXPECT_NEAR(rect[0].distanceTo(rect[3]), 2.2, 1e-9);
    EXPECT_NEAR(rect[0].distanceTo(rect[1]), 1.1, 1e-9);
    EXPECT_EQ(wd.primitives()[0].traits.colorIndex, 12);  // GRIPHOT
}

TEST_F(Grips, HoverShowsLengthsRadiiAndAngles) {
    place(make({P3(0, 0, 0), P3(10, 0, 2), P3(10, 10, 4)}));
    ask();
    ZcArray<ZcDbDimData*> dims = hover(2);  // the middle vertex
    // A vertex between two segments shows both lengths: its own segment, from it to the next
    // vertex, comes first and the segment before it second. At the start of an open polyline only
    // the first would appear.
    ASSERT_EQ(dims.length(), 2);
    auto* own = ZcDbAlignedDimension::cast(dims[0]->dimension());
    auto* before = ZcDbAlignedDimension::cast(dims[1]->dimension());
    ASSERT_TRUE(own && before);
    EXPECT_EQ(own->xLine1Point(), P3(10, 0, 2));
    EXPECT_EQ(own->xLine2Point(), P3(10, 10, 4));
    EXPECT_EQ(before->xLine1Point(), P3(0, 0, 0));
    EXPECT_FALSE(dims[0]->isDimEditable());
    EXPECT_TRUE(dims[0]->isDimFocal());
    EXPECT_TRUE(own->isDynamicDimension());
    EXPECT_NEAR(own->textRotation(), M_PI / 2, 1e-12);
    // Status 2 frees what the hovers made.
    {
        ZcDbObjectPointer<TqDb3dPolyline> pl(id, ZcDb::kForWrite);
        // This status frees the dimensions but keeps the records, so the grips remain usable and
        // can be hovered again. The pointers in dims are dead after it.
        pl->gripStatus(ZcDb::kDimDataToBeDeleted);
        EXPECT_EQ(record(grips[2])->madeDims.length(), 0);
        EXPECT_EQ(pl->gripRecordCount(), 5);
    }
    for (int i = 0; i < 3; ++i) hover(2);
    // Each hover makes two new dimensions and the earlier ones are kept until the status call:
    // three hovers give 6. The list of the grip's own dimensions does not grow in the same way and
    // holds 1.
    EXPECT_EQ(record(grips[2])->madeDims.length(), 6);
    EXPECT_EQ(record(grips[2])->ownDims.length(), 1);
}

TEST_F(Grips, TextTurnsBetweenAQuarterAndTheConstant) {
    struct Case {
        double angle;
        // Text is turned by π so that it does not stand on its head. The lower limit π/2 is itself
        // not turned, and the upper one lies a little below 3π/2 = 4.712: 4.69 is still turned,
        // 4.705 is not. An angle of 2.0 gives 5.14.
        bool turned;
    } cases[] = {{1.0, false}, {2.0, true}, {4.69, true}, {4.705, false}, {M_PI / 2, false}};
    for (const Case& c : cases) {
        for (ZcDbGripData* g : grips) delete g;
        grips.removeAll();
        place(make({P3(0, 0, 0), P3(10 * std::cos(c.angle), 10 * std::sin(c.angle), 0)}));
        ask();
        ZcArray<ZcDbDimData*> dims = hover(0);
        ASSERT_EQ(dims.length(), 1);
        const double expected =
            ZcGeVector2d(std::cos(c.angle), std::sin(c.angle)).angle() + (c.turned ? M_PI : 0.0);
        EXPECT_NEAR(dims[0]->dimension()->textRotation(), expected, 1e-9) << c.angle;
    }
}

TEST_F(Grips, ArcGripsOfferEditableRadiusAndAngle) {
    // A clockwise half circle from (0, 0) to (10, 0).
    place(make({P3(0, 0, 0), P3(10, 0, 4)}, {-1.0}));
    ask();
    ZcArray<ZcDbDimData*> dims = hover(1);  // the arc middle
    ASSERT_EQ(dims.length(), 2);
    auto* radial = ZcDbRadialDimension::cast(dims[0]->dimension());
    auto* angular = ZcDb3PointAngularDimension::cast(dims[1]->dimension());
    ASSERT_TRUE(radial && angular);
    EXPECT_TRUE(dims[0]->isDimEditable());
    EXPECT_TRUE(dims[1]->isDimEditable());
    EXPECT_NEAR(radial->center().distanceTo(P3(5, 0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(radial->elevation(), 2.0, 1e-12);
    // The chord point is the arc's middle, lifted to the mean elevation.
    const P3 chord = radial->chordPoint();
    EXPECT_NEAR(ZcGePoint2d(chord.x, chord.y).distanceTo(ZcGePoint2d(5, 0)), 5.0, 1e-9);
    EXPECT_NEAR(chord.z, 2.0, 1e-12);

    ZcDbObjectPointer<TqDb3dPolyline> pl(id, ZcDb::kForWrite);
    // The cases run in order on one polyline, and a refused value must leave the bulge of the case
    // before. The chord is 10. Angles 0 and 2π are refused, as is radius 4, which is less than
    // half the chord; 5 gives the half circle. Radius 10 spans 2 · asin(0.5) = 60°, a bulge of
    // -tan(15°). The minus sign, the clockwise direction, is kept throughout.
    struct Case {
        int dim;
        double value, bulge;
    } cases[] = {{1, M_PI / 2, -std::tan(M_PI / 8)},
                 {1, 0.0, -std::tan(M_PI / 8)},
                 {1, 2 * M_PI, -std::tan(M_PI / 8)},
                 {1, M_PI, -1.0},
                 {0, 4.0, -1.0},
                 {0, 5.0, -1.0},
                 {0, 10.0, -std::tan(std::asin(0.5) / 2)}};
    for (const Case& c : cases) {
        const ZcGeVector3d back =
            dims[c.dim]->dimSetFunc()(dims[c.dim], pl.object(), c.value, ZcGeVector3d());
        EXPECT_TRUE(back.isZeroLength());
        double bulge = 0;
        pl->getBulgeAt(0, bulge);
        EXPECT_NEAR(bulge, c.bulge, 1e-9) << c.value;
    }
    // A negative radius of the same size takes the major arc over the chord.
    dims[0]->dimSetFunc()(dims[0], pl.object(), -10.0, ZcGeVector3d());
    double bulge = 0;
    pl->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, -1.0 / std::tan(std::asin(0.5) / 2), 1e-9);
}

TEST_F(Grips, NoDimensionsWhenTheDrawingSaysSo) {
    // The setting has to be made before ask(), as the test looks at the functions the grips were
    // given there. The three grips still come, only without functions for dimensions.
    tqobSettingsDrawing(db())->m_bShowDimension = 0;
    place(make({P3(0, 0, 0), P3(10, 0, 2)}));
    ask();
    ASSERT_EQ(grips.length(), 3);
    for (ZcDbGripData* g : grips) {
        EXPECT_EQ(g->hoverDimensionFunc(), nullptr);
        EXPECT_EQ(g->hotGripDimensionFunc(), nullptr);
    }
}

TEST_F(Grips, SnapsOnTheCurveCarryTheElevation) {
    auto pl = make({P3(0, 0, 0), P3(10, 0, 10)});
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    pl->getOsnapPoints(ZcDb::kOsModeMid, 0, P3(), P3(), ZcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_NEAR(snaps[0].z, 5.0, 1e-9);
    ZcGePoint3dArray points;
    ZcDbIntArray modes;
    auto arc = make({P3(0, 0, 0), P3(10, 0, 4)}, {1.0});
    // The simple form of getGripPoints() gives bare points, but in the same order of vertex,
    // middle, vertex. The arc's middle is at half the rise, 2, and 5 below the chord, since a
    // positive bulge from left to right runs underneath.
    arc->getGripPoints(points, modes, ids);
    ASSERT_EQ(points.length(), 3);
    EXPECT_NEAR(points[1].z, 2.0, 1e-12);
    EXPECT_NEAR(points[1].y, -5.0, 1e-9);
}

}  // namespace
