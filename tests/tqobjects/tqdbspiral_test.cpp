/*
 * Exercises the clothoid plan entity through its public calls, from construction, listing and
 * filing to intersections, splitting and transformation. Many tests start from the same 120 m
 * transition and compare results with closed-form values or with points sampled from the curve
 * itself. The cached approximation is the state to watch: it is a two-vertex placeholder until
 * worldDraw fills it, and explode hands out whatever it holds at that moment. Calls such as
 * explode, getSplitCurves and getOffsetCurves return raw entities that the test owns, and
 * deleteAll releases them.
 */
#include <cmath>
#include <memory>

#include "tqobjects/tqdbspiral.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbxline.h"
#include "tqutilities/tqutnumbers.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using P2 = ZcGePoint2d;
using P3 = ZcGePoint3d;
using V2 = ZcGeVector2d;
using Tag = ZcDbDwgFiler::Tag;

// A transition from a straight into radius 100 over 120 m, from the origin east.
std::unique_ptr<TqDbSpiral> transition(double offset = 0.0) {
    // A radius of 1e20 stands for the straight, and the listing prints it as infinity. Twenty
    // segments give a drawn chain of 21 vertices, the number the explode test counts.
    return std::make_unique<TqDbSpiral>(P2(0, 0), V2(1, 0), 1e20, 100.0, 120.0, offset, 20);
}

// The array holds untyped pointers, so each one is cast back to an entity before deletion.
// Emptying the array afterwards lets the same array serve a second explode without leaving
// dangling pointers in it.
void deleteAll(ZcDbVoidPtrArray& curves) {
    for (void* p : curves) delete static_cast<ZcDbEntity*>(p);
    curves.removeAll();
}

using PlanSpiral = tqobjectstest::LoadedObjects;

// An object created through the class descriptor gets no arguments, so the first block pins the
// default values. The second block pins what the full constructor and set() do with the same
// arguments.
TEST_F(PlanSpiral, PseudoConstructorAndConstructionValues) {
    std::unique_ptr<TqDbSpiral> made(TqDbSpiral::cast(TqDbSpiral::desc()->create()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->basePoint(), P2(0, 0));
    EXPECT_EQ(made->startDirection(), V2(1, 0));
    EXPECT_EQ(made->startRadius(), 1e20);
    EXPECT_EQ(made->endRadius(), 1.0);
    EXPECT_EQ(made->baseLength(), 1.0);
    EXPECT_EQ(made->segmentCount(), 10);
    EXPECT_TRUE(made->arrowVisibility());
    TqDbSpiral s(P2(1, 2), V2(0, 1), 1e20, -50, 80, 0, 10);
    // The constructor stores the end radius without its sign, so -50 becomes 50, while set() keeps
    // -50. A test that needs a negative end radius therefore has to call set() after construction.
    EXPECT_EQ(s.endRadius(), 50.0);
    s.set(P2(1, 2), V2(0, 1), 1e20, -50, 80, 0, 10);
    EXPECT_EQ(s.endRadius(), -50.0);
    // With a zero offset the total length equals the base length, here 80.
    EXPECT_NEAR(s.length(), 80.0, 1e-12);
    EXPECT_EQ(s.typeString(), CString(L"Клотоида плана"));
    EXPECT_EQ(static_cast<int>(s.entityType()), 502);
    CLSID id{};
    s.subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x08CA5165u);
    EXPECT_EQ(id.Data4[7], 0xC9);
}

TEST_F(PlanSpiral, ListingIsExact) {
    // Both radii are infinite here. The constructor drops the sign of the end radius -1e20, and
    // the listing shows that radius without a sign, while the start radius gets an explicit plus.
    TqDbSpiral s(P2(1.5, 2), V2(1, 0), 1e20, -1e20, 80, 0.25, 12);
    // Two decimals are requested from the database, which is why 1.5 is listed as 1.50. The
    // transcript is cleared next so that the comparison sees this listing alone.
    db()->setLuprec(2);
    zcedCommandLine().clearTranscript();
    s.list();
    // The text is compared whole, tabs and spaces included. The total length depends on the offset
    // of 0.25, so it is taken from length() and formatted to the same two decimals.
    EXPECT_EQ(zcedCommandLine().transcript(),
              L"\n----- ПАРАМЕТРЫ КЛОТОИДЫ -----"
              L"\n\tНачальная точка\t\t\t= (1.50, 2.00)"
              L"\n\tНаправление\t\t\t\t= (1.00, 0.00)"
              L"\n\tНачальный радиус\t\t= +Бесконечность"
              L"\n\tКонечный радиус\t\t\t= Бесконечность"
              L"\n\tДлина (базовая)\t\t\t= 80.00"
              L"\n\tДлина (общая)\t\t\t= " +
                  std::wstring(tqutDoubleToStr(s.length(), 2, true)) +
                  L"\n\tСмещение\t\t\t\t= 0.25"
                  L"\n\tКоличество сегментов    = 12");
    // set() is used so that the same object can be listed again with a start radius of -1e20,
    // which must show a minus sign. The finite end radius is printed as a plain number.
    s.set(P2(0, 0), V2(1, 0), -1e20, 30, 80, 0, 12);
    zcedCommandLine().clearTranscript();
    s.list();
    EXPECT_NE(zcedCommandLine().transcript().find(L"= -Бесконечность"), std::wstring::npos);
    EXPECT_NE(zcedCommandLine().transcript().find(L"\t= 30.00"), std::wstring::npos);
}

// An azimuth is a quarter turn minus the usual counterclockwise angle, brought into the range from
// 0 to 2π. West has the angle π, which gives -π/2 and so 3π/2 after the wrap.
TEST_F(PlanSpiral, AzimuthsAreClockwiseFromNorth) {
    struct Case {
        V2 direction;
        double azimuth;
    } cases[] = {{V2(-1, 0), 1.5 * M_PI}, {V2(0, -1), M_PI}, {V2(1, 0), M_PI / 2}, {V2(0, 1), 0}};
    for (const Case& c : cases) {
        TqDbSpiral s(P2(0, 0), c.direction, 1e20, 100, 50, 0, 10);
        EXPECT_NEAR(s.startAzimuth(), c.azimuth, 1e-9);
    }
    // Turning right into the curve: the end azimuth has grown by L / 2R.
    auto s = transition();
    // The curvature grows evenly from 0 to 1/100 over 120 m, so its mean of 1/200 times 120 gives
    // a turn of 0.6 rad. Only the size of the turn is compared.
    const double turn = s->endAzimuth() - s->startAzimuth();
    EXPECT_NEAR(std::fabs(turn), 120.0 / 200.0, 1e-6);
}

// There is a single grip, index 0, at the base point. A list that names only index 1 must leave
// the spiral alone, and the z part of a move is dropped because the base point is a plan point.
TEST_F(PlanSpiral, GripMovesTheBasePointOnly) {
    auto s = transition();
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(s->getGripPoints(grips, modes, ids), Zcad::eOk);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0], P3(0, 0, 0));
    ZcDbIntArray zero, other;
    zero.append(0);
    other.append(1);
    s->moveGripPointsAt(other, ZcGeVector3d(5, -2, 0));
    EXPECT_EQ(s->basePoint(), P2(0, 0));
    s->moveGripPointsAt(zero, ZcGeVector3d(5, -2, 3));
    EXPECT_EQ(s->basePoint(), P2(5, -2));
}

// explode does not compute the arcs itself. Before the first drawing it returns the placeholder
// polyline, whose second vertex is (0, 1); after worldDraw it returns the real chain.
TEST_F(PlanSpiral, ExplodeHandsOutTheLastApproximation) {
    auto s = transition();
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(s->explode(parts), Zcad::eOk);
    ASSERT_EQ(parts.length(), 1);
    auto* placeholder = ZcDbPolyline::cast(static_cast<ZcRxObject*>(parts[0]));
    ASSERT_TRUE(placeholder);
    ASSERT_EQ(placeholder->numVerts(), 2u);
    ZcGePoint2d p;
    placeholder->getPointAt(1, p);
    EXPECT_EQ(p, P2(0, 1));
    deleteAll(parts);
    // Drawn once: the arcs of the spiral, ending at its end point.
    tqheadless::RecordingWorldDraw wd;
    // This call fills the cache that the next explode copies from. Without it the second explode
    // would return the two-vertex placeholder again.
    s->worldDraw(&wd);
    ASSERT_EQ(s->explode(parts), Zcad::eOk);
    auto* arcs = ZcDbPolyline::cast(static_cast<ZcRxObject*>(parts[0]));
    // Neighbouring segments share a vertex, so 20 segments need 21 vertices and index 20 is the
    // last one.
    ASSERT_EQ(arcs->numVerts(), 21u);
    arcs->getPointAt(20, p);
    EXPECT_NEAR(p.distanceTo(s->endPoint()), 0.0, 1e-6);
    EXPECT_TRUE(arcs->hasBulges());
    deleteAll(parts);
    // The chain and the three strokes of the arrow.
    EXPECT_EQ(wd.primitives().size(), 4u);
    EXPECT_EQ(wd.primitives()[0].points.size(), 21u);
}

// The source is drawn first, so its cache holds the full chain, and the target starts with
// different values and its arrow switched off. That makes copied fields distinguishable from those
// the target keeps.
TEST_F(PlanSpiral, CopiesTakeTheGeometryButNotTheArrowOrTheCache) {
    auto s = transition(0.5);
    s->setColorIndex(4);
    tqheadless::RecordingWorldDraw wd;
    s->worldDraw(&wd);
    TqDbSpiral target(P2(9, 9), V2(0, 1), 5, 5, 5, 5, 5);
    target.setArrowVisibility(false);
    ASSERT_EQ(target.copyFrom(s.get()), Zcad::eOk);
    EXPECT_EQ(target.basePoint(), P2(0, 0));
    EXPECT_EQ(target.offset(), 0.5);
    EXPECT_EQ(target.segmentCount(), 20);
    EXPECT_FALSE(target.arrowVisibility());
    EXPECT_EQ(target.colorIndex(), 4);
    // Two vertices mean that the target has the placeholder and not the drawn chain of the source.
    // It has to be drawn before explode can give its arcs.
    EXPECT_EQ(target.approximation().numVerts(), 2u);
    // copyFrom accepts a spiral as its source; a line is refused with eInvalidInput.
    ZcDbLine line;
    EXPECT_EQ(target.copyFrom(&line), Zcad::eInvalidInput);
    std::unique_ptr<TqDbSpiral> copy(TqDbSpiral::cast(s->clone()));
    ASSERT_TRUE(copy);
    EXPECT_NEAR(copy->length(), s->length(), 1e-12);
    EXPECT_EQ(copy->approximation().numVerts(), 2u);
}

// The stored count is returned exactly as it was set, even 0, -5 or 50000000. The limit applies
// when the chain is built, so drawing and extents still work.
TEST_F(PlanSpiral, SegmentCountsOutOfReasonAreKeptButNotObeyed) {
    for (int count : {0, -5, 50000000}) {
        auto s = transition();
        s->setSegmentCount(count);
        tqheadless::RecordingWorldDraw wd;
        s->worldDraw(&wd);
        ASSERT_FALSE(wd.primitives().empty()) << count;
        const std::size_t n = wd.primitives()[0].points.size();
        // At least one segment and at most 100000 may be drawn, which means 2 to 100001 points.
        // The upper bound keeps a huge count from producing a vertex for each requested segment.
        EXPECT_GE(n, 2u) << count;
        EXPECT_LE(n, 100001u) << count;
        EXPECT_EQ(s->segmentCount(), count);
        ZcDbExtents extents;
        EXPECT_EQ(s->getGeomExtents(extents), Zcad::eOk) << count;
        // The curve starts at the origin and runs east, so its smallest x is 0 whatever the
        // segment count.
        EXPECT_NEAR(extents.minPoint().x, 0.0, 1e-9);
    }
}

// The record holds the base class fields, a version number, the spiral's own fields and finally
// the complete record of the approximation polyline. Readers depend on this order, because the
// values in the stream carry no names.
TEST_F(PlanSpiral, FilingCarriesTheApproximationLast) {
    auto s = transition(0.5);
    // The base class and the polyline are filed into separate recorders first. Their layouts are
    // then taken from the objects themselves and need not be spelled out here.
    ZcDbRecordingFiler entity, approximation, filer;
    s->ZcDbEntity::dwgOutFields(&entity);
    s->approximation().dwgOutFields(&approximation);
    ASSERT_EQ(s->dwgOutFields(&filer), Zcad::eOk);
    std::vector<Tag> expected = {Tag::kInt32,  Tag::kPoint2d, Tag::kVector2d,
                                 Tag::kDouble, Tag::kDouble,  Tag::kDouble,
                                 Tag::kDouble, Tag::kInt32,   Tag::kBool};
    // The tags of the polyline's own record follow directly after the arrow flag.
    for (const auto& item : approximation.items()) expected.push_back(item.tag);
    const std::size_t skip = entity.items().size();
    ASSERT_EQ(filer.items().size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[skip + i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    s->dwgOutFields(&stream);
    stream.rewind();
    // The receiving spiral is built with other values, so a field that was not read would show up
    // as a 9 or a 5.
    TqDbSpiral back(P2(9, 9), V2(0, 1), 5, 5, 5, 5, 5);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.basePoint(), P2(0, 0));
    EXPECT_EQ(back.offset(), 0.5);
    EXPECT_EQ(back.segmentCount(), 20);
    // Neither stream holds anything after the version number, so the reader has to decide on that
    // number alone. Version 0 returns eOk and version 2 asks for a proxy, and in both cases the
    // base point stays at (9, 9).
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler other;
        s->ZcDbEntity::dwgOutFields(&other);
        other.writeUInt32(version);
        other.rewind();
        TqDbSpiral kept(P2(9, 9), V2(0, 1), 5, 5, 5, 5, 5);
        EXPECT_EQ(kept.dwgInFields(&other), version == 0 ? Zcad::eOk : Zcad::eMakeMeProxy);
        EXPECT_EQ(kept.basePoint(), P2(9, 9));
    }
}

// The parameter is the distance divided by the length: 0.5 on 120 m lies at 60 m.
TEST_F(PlanSpiral, NormalisedParameter) {
    auto s = transition();
    double d = 0, t = 0;
    ASSERT_EQ(s->getDistAtParam(0.5, d), Zcad::eOk);
    EXPECT_NEAR(d, 60.0, 1e-9);
    // Distances beyond the end are not clamped, so 240 m on a spiral of 120 m gives the parameter
    // 2.
    ASSERT_EQ(s->getParamAtDist(240, t), Zcad::eOk);
    EXPECT_NEAR(t, 2.0, 1e-12);
    ZcGeVector3d deriv;
    ASSERT_EQ(s->getFirstDeriv(0.3, deriv), Zcad::eOk);
    // The derivative is a unit tangent. It is not scaled by the length, as a derivative by the
    // normalised parameter would be.
    EXPECT_NEAR(deriv.length(), 1.0, 1e-12);
    EXPECT_EQ(deriv.z, 0.0);
    P3 p;
    ASSERT_EQ(s->getPointAtParam(0.5, p), Zcad::eOk);
    ASSERT_EQ(s->getParamAtPoint(p, t), Zcad::eOk);
    EXPECT_NEAR(t, 0.5, 1e-6);
    double start = -1, end = -1;
    s->getStartParam(start);
    s->getEndParam(end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 1.0);
    // A spiral of no length has no parameters.
    TqDbSpiral flat(P2(0, 0), V2(1, 0), 1e20, 100, 0.0, 0, 10);
    EXPECT_EQ(flat.getParamAtDist(10, t), Zcad::eNotApplicable);
    EXPECT_EQ(flat.getParamAtPoint(P3(0, 0, 0), t), Zcad::eNotApplicable);
    // The parameter itself is valid, so the refusal comes from the zero length, and no piece may
    // be left in the array.
    ZcGeDoubleArray half;
    half.append(0.5);
    ZcDbVoidPtrArray pieces;
    EXPECT_EQ(flat.getSplitCurves(half, pieces), Zcad::eNotApplicable);
    EXPECT_EQ(pieces.length(), 0);
}

// The distance is counted from the curve as already offset: a spiral at 1.0 offset by 2.0 gives
// one new spiral with offset 3.0, and the base geometry needs no change.
TEST_F(PlanSpiral, OffsetsAddUp) {
    auto s = transition(1.0);
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(s->getOffsetCurves(2.0, curves), Zcad::eOk);
    ASSERT_EQ(curves.length(), 1);
    auto* off = TqDbSpiral::cast(static_cast<ZcRxObject*>(curves[0]));
    ASSERT_TRUE(off);
    EXPECT_EQ(off->offset(), 3.0);
    deleteAll(curves);
}

// Where the spiral crosses the circle, found by bisection on sampled points.
std::vector<P2> sampledCrossings(const TqDbSpiral& s, const P2& centre, double r) {
    std::vector<P2> out;
    // For the 120 m transition one step is 0.06 m. Two crossings inside a single step would cancel
    // out and be missed, so the circle must be crossed at points further apart than that.
    const int n = 2000;
    const double L = s.length();
    // Signed distance to the circle: negative inside, positive outside.
    auto f = [&](double d) {
        P3 p;
        s.getPointAtDist(d, p);
        return P2(p.x, p.y).distanceTo(centre) - r;
    };
    for (int i = 0; i < n; ++i) {
        double a = L * i / n, b = L * (i + 1) / n;
        // Testing the signs, with zero counted as outside, reports a crossing that falls exactly
        // on a sample once and not in both neighbouring steps.
        if ((f(a) < 0) == (f(b) < 0)) continue;
        // Each pass halves the bracket, moving whichever end lies on the same side of the circle
        // as the midpoint. Eighty passes take a step of 0.06 m down to the limit of double
        // precision.
        for (int k = 0; k < 80; ++k) {
            const double m = (a + b) / 2;
            ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
        }
        P3 p;
        s.getPointAtDist(a, p);
        out.push_back(P2(p.x, p.y));
    }
    return out;
}

TEST_F(PlanSpiral, IntersectionsWithHostCurves) {
    auto s = transition();
    // The spiral passes about 60³ / (6 · 100 · 120) = 3 m from the centre, well inside the radius
    // of 10, so it enters and leaves the circle once. The circle lies at elevation 7 to show that
    // the crossing is found in plan.
    ZcDbCircle circle(P3(60, 0, 7), ZcGeVector3d::kZAxis, 10.0);
    ZcGePoint3dArray points;
    ASSERT_EQ(s->intersectWith(&circle, ZcDb::kOnBothOperands, points), Zcad::eOk);
    const std::vector<P2> expected = sampledCrossings(*s, P2(60, 0), 10.0);
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_EQ(points.length(), 2);
    for (const P3& p : points) {
        EXPECT_EQ(p.z, 0.0);
        // The order of the returned points is not fixed here, so each one is matched with the
        // nearest sampled crossing.
        double best = 1e9;
        for (const P2& q : expected) best = std::min(best, P2(p.x, p.y).distanceTo(q));
        EXPECT_LT(best, 1e-6);
    }
    // An ellipse is answered with eOk and no points, unlike the point entity below, which is
    // refused with eIllegalEntityType.
    ZcDbEllipse ellipse(P3(60, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d(10, 0, 0), 0.5);
    points.removeAll();
    EXPECT_EQ(s->intersectWith(&ellipse, ZcDb::kOnBothOperands, points), Zcad::eOk);
    EXPECT_EQ(points.length(), 0);
    // The two rays share their base point and differ only in direction. The array is still empty
    // at this stage, so the single point found later belongs to the ray that heads for the spiral.
    ZcDbRay away;
    away.setBasePoint(P3(60, 20, 0));
    away.setUnitDir(ZcGeVector3d(0, 1, 0));
    EXPECT_EQ(s->intersectWith(&away, ZcDb::kOnBothOperands, points), Zcad::eOk);
    EXPECT_EQ(points.length(), 0);
    ZcDbRay towards;
    towards.setBasePoint(P3(60, 20, 0));
    towards.setUnitDir(ZcGeVector3d(0, -1, 0));
    EXPECT_EQ(s->intersectWith(&towards, ZcDb::kOnBothOperands, points), Zcad::eOk);
    EXPECT_EQ(points.length(), 1);
    ZcDbPoint dot(P3(1, 1, 0));
    EXPECT_EQ(s->intersectWith(&dot, ZcDb::kOnBothOperands, points), Zcad::eIllegalEntityType);
    // This spiral starts 500 to the north, well clear of the first one, and the call answers
    // eNotApplicable rather than eOk with an empty array.
    TqDbSpiral far(P2(0, 500), V2(1, 0), 1e20, 100.0, 120.0, 0, 10);
    EXPECT_EQ(s->intersectWith(&far, ZcDb::kOnBothOperands, points), Zcad::eNotApplicable);
    // At x = 30 the spiral is about 30³ / 72000 = 0.375 off the axis, so a line reaching 10 to
    // either side crosses it once.
    ZcDbLine cross(P3(30, -10, 0), P3(30, 10, 0));
    points.removeAll();
    ASSERT_EQ(s->intersectWith(&cross, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 30.0, 1e-6);
}

// A line standing upright (the host's way of asking a curve for its
// elevation at a plan point) meets the spiral where its foot lies on it.
TEST_F(PlanSpiral, AnUprightLineMeetsTheSpiralAtItsFoot) {
    auto s = transition();
    P3 on;
    ASSERT_EQ(s->getPointAtParam(0.4, on), Zcad::eOk);
    // The heading at this point is only about 0.1 rad from east, so half a metre along y puts the
    // foot nearly half a metre away from the spiral.
    const P3 off(on.x, on.y + 0.5, 0);
    struct Case {
        const char* what;
        P3 foot;
        double low, high;  // the elevations a bounded line reaches; equal: unbounded
        int count;
    } cases[] = {{"unbounded on the spiral", on, 0, 0, 1},
                 {"unbounded beside it", off, 0, 0, 0},
                 {"bounded through elevation 0", on, -5, 5, 1},
                 {"bounded above it", on, 1, 5, 0}};
    for (const Case& c : cases) {
        ZcGePoint3dArray points;
        // Equal elevations select the construction line, which is unbounded both ways. Its base
        // point at elevation 3 shows that the line is followed down to the spiral's plane, while
        // the bounded line from 1 to 5 stops short of it.
        if (c.low == c.high) {
            ZcDbXline upright;
            upright.setBasePoint(P3(c.foot.x, c.foot.y, 3));
            upright.setUnitDir(ZcGeVector3d::kZAxis);
            ASSERT_EQ(s->intersectWith(&upright, ZcDb::kOnBothOperands, points), Zcad::eOk)
                << c.what;
        } else {
            ZcDbLine upright(P3(c.foot.x, c.foot.y, c.low), P3(c.foot.x, c.foot.y, c.high));
            ASSERT_EQ(s->intersectWith(&upright, ZcDb::kOnBothOperands, points), Zcad::eOk)
                << c.what;
        }
        ASSERT_EQ(points.length(), c.count) << c.what;
        // The first point is read only where one is expected; the assertion on the count has
        // already ensured that it exists.
        if (c.count) EXPECT_LT(points[0].distanceTo(P3(on.x, on.y, 0)), 1e-9) << c.what;
    }
}

TEST_F(PlanSpiral, SplitsByParameters) {
    auto s = transition();
    const double L = s->length();
    // A repeated parameter adds no empty piece. Unsorted parameters are followed in the order
    // given: 0.7 and 0.3 produce pieces of 84, 48 and 84 m, and the middle one runs backwards
    // along the original.
    struct Case {
        std::vector<double> params;
        std::vector<std::pair<double, double>> pieces;  // from, to along the original
    } cases[] = {{{0.5}, {{0, 0.5}, {0.5, 1}}},
                 {{0.5, 0.5}, {{0, 0.5}, {0.5, 1}}},
                 {{0.7, 0.3}, {{0, 0.7}, {0.7, 0.3}, {0.3, 1}}}};
    for (const Case& c : cases) {
        ZcGeDoubleArray params;
        for (double t : c.params) params.append(t);
        ZcDbVoidPtrArray pieces;
        ASSERT_EQ(s->getSplitCurves(params, pieces), Zcad::eOk);
        ASSERT_EQ(pieces.length(), static_cast<int>(c.pieces.size()));
        for (int i = 0; i < pieces.length(); ++i) {
            auto* piece = TqDbSpiral::cast(static_cast<ZcRxObject*>(pieces[i]));
            ASSERT_TRUE(piece);
            P3 from, to, a, b;
            s->getPointAtParam(c.pieces[i].first, from);
            s->getPointAtParam(c.pieces[i].second, to);
            piece->getStartPoint(a);
            piece->getEndPoint(b);
            EXPECT_NEAR(a.distanceTo(from), 0.0, 1e-6) << i;
            EXPECT_NEAR(b.distanceTo(to), 0.0, 1e-6) << i;
            // The absolute value covers the piece that runs backwards, from 0.7 to 0.3, whose
            // length is still positive.
            EXPECT_NEAR(piece->length(), std::fabs(c.pieces[i].second - c.pieces[i].first) * L,
                        1e-6);
        }
        deleteAll(pieces);
    }
    // The null entry shows that a refused call also empties the output array, so callers must not
    // keep entities of their own in it.
    ZcDbVoidPtrArray none;
    none.append(nullptr);
    EXPECT_EQ(s->getSplitCurves(ZcGeDoubleArray(), none), Zcad::eInvalidInput);
    EXPECT_EQ(none.length(), 0);
    // The overload for points has to turn each point into a position on the curve; the midpoint
    // splits the spiral into two pieces.
    ZcGePoint3dArray points;
    P3 mid;
    s->getPointAtParam(0.5, mid);
    points.append(mid);
    ZcDbVoidPtrArray byPoint;
    ASSERT_EQ(s->getSplitCurves(points, byPoint), Zcad::eOk);
    EXPECT_EQ(byPoint.length(), 2);
    deleteAll(byPoint);
}

TEST_F(PlanSpiral, ReversedRunsFromTheEnd) {
    auto s = transition();
    // The end point is taken before the reversal because afterwards endPoint() describes the other
    // end.
    const P2 end = s->endPoint();
    ASSERT_EQ(s->reverseCurve(), Zcad::eOk);
    EXPECT_NEAR(s->startPoint().distanceTo(end), 0.0, 1e-6);
    EXPECT_NEAR(s->endPoint().distanceTo(P2(0, 0)), 0.0, 1e-6);
}

TEST_F(PlanSpiral, SnapsAndTransformation) {
    auto s = transition();
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    s->getOsnapPoints(ZcDb::kOsModeEnd, 0, P3(), P3(), ZcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_EQ(snaps[0], P3(0, 0, 0));
    // The array is emptied so that the next count covers the midpoint snap alone.
    snaps.removeAll();
    s->getOsnapPoints(ZcDb::kOsModeMid, 0, P3(), P3(), ZcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    P3 mid;
    s->getPointAtParam(0.5, mid);
    EXPECT_NEAR(snaps[0].distanceTo(mid), 0.0, 1e-9);
    // The factor on the right acts first: the origin moves to (10, 0) and then turns to (0, 10).
    // In the other order it would end at (10, 0). The shift of 4 in z has no effect on the plan
    // point.
    ASSERT_EQ(s->transformBy(ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d::kZAxis) *
                             ZcGeMatrix3d::translation(ZcGeVector3d(10, 0, 4))),
              Zcad::eOk);
    EXPECT_NEAR(s->basePoint().distanceTo(P2(0, 10)), 0.0, 1e-12);
    EXPECT_NEAR(s->startDirection().y, 1.0, 1e-12);
    EXPECT_EQ(s->baseLength(), 120.0);
}

}  // namespace
