/*
 * Checks the plan arc TqDbArc through its public calls: building it from points, centre and angles
 * or a host arc, editing it, sampling it, turning it into a ZcDbArc, filing, drawing and listing
 * it. Tests build their own small arcs, mostly a quarter circle of radius 10 about the origin, so
 * expected numbers can be worked out by hand. Which edits are accepted depends on the lock set by
 * setBlockType, so several tests set the lock first and then try the edit. The listing test also
 * relies on state outside the arc: the precision of the fixture's database and the command line
 * transcript.
 */
#include <cmath>
#include <memory>
#include <type_traits>

#include "tqobjects/tqdbarc.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "wincore/format.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using P3 = ZcGePoint3d;
using Tag = ZcDbDwgFiler::Tag;
using PlanArc = tqobjectstest::LoadedObjects;

// Compares coordinate by coordinate, so the tolerance bounds each axis and not the distance
// between the points. The checks are non-fatal, and a failure is reported at the lines in here
// rather than at the caller.
void expectNear(const P3& a, const P3& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(PlanArc, ThreePointsTurningClockwiseStoreTheLastAsStart) {
    // The points run from 90° through 0° to -90°, which is clockwise. The arc is stored
    // counter-clockwise instead, so the last point becomes the start and the normal still points
    // up.
    TqDbArc cw(P3(0, 10, 0), P3(10, 0, 0), P3(0, -10, 0));
    EXPECT_EQ(cw.startPoint(), P3(0, -10, 0));
    EXPECT_EQ(cw.endPoint(), P3(0, 10, 0));
    EXPECT_FALSE(cw.isClockWise());
    EXPECT_GT(cw.normal().z, 0.0);
    expectNear(cw.center(), P3(0, 0, 0));
    EXPECT_NEAR(cw.totalAngle(), M_PI, 1e-9);
    TqDbArc ccw(P3(10, 0, 0), P3(0, 10, 0), P3(-10, 0, 0));
    EXPECT_EQ(ccw.startPoint(), P3(10, 0, 0));
    // The middle point lies slightly off the radius 10 circle about the origin (100 + 0.25 against
    // 100), so the fitted sweep is only close to 1.5π. That is why the tolerance is as loose as
    // 1e-2.
    TqDbArc big(P3(10, 0, 0), P3(-10, 0.5, 0), P3(0, -10, 0));
    EXPECT_TRUE(big.isGreaterPI());
    EXPECT_NEAR(big.totalAngle(), 1.5 * M_PI, 1e-2);
    TqDbArc bad;
    // Collinear points and a repeated point define no circle, so both are refused.
    EXPECT_EQ(bad.set(P3(0, 0, 0), P3(1, 1, 0), P3(2, 2, 0)), Zcad::eInvalidInput);
    EXPECT_EQ(bad.set(P3(0, 0, 0), P3(0, 0, 0), P3(2, 2, 0)), Zcad::eInvalidInput);
    // Three points in a vertical plane have no plan arc: refused, nothing set.
    EXPECT_EQ(bad.set(P3(0, 0, 0), P3(5, 0, 5), P3(10, 0, 0)), Zcad::eInvalidInput);
    // The normal is still the zero vector of a default arc, which shows that the refused calls
    // left the object alone.
    EXPECT_TRUE(bad.normal().isZeroLength());
}

TEST_F(PlanArc, ConstructionsFromCentreAndAngles) {
    TqDbArc arc(P3(1, 1, 0), 5.0, 0.0, M_PI / 2, false);
    expectNear(arc.startPoint(), P3(6, 1, 0));
    expectNear(arc.endPoint(), P3(1, 6, 0));
    EXPECT_FALSE(arc.isGreaterPI());
    EXPECT_NEAR(arc.length(), 2.5 * M_PI, 1e-9);
    // Same centre and angles as above, but run clockwise from 0 to π/2 the arc goes the long way
    // round: 2π - π/2 = 1.5π.
    TqDbArc cw(P3(1, 1, 0), 5.0, 0.0, M_PI / 2, true);
    EXPECT_TRUE(cw.isGreaterPI());
    EXPECT_NEAR(cw.totalAngle(), 1.5 * M_PI, 1e-9);
    EXPECT_EQ(arc.set(P3(), -1.0, 0, 1, false), Zcad::eInvalidInput);
    EXPECT_EQ(arc.set(P3(), ZcGeVector3d(), 1.0, 0, 1, false), Zcad::eInvalidInput);
    // With three points and a flag the order is start, centre, end; without the flag the middle
    // argument is a point on the arc.
    TqDbArc sce(P3(5, 0, 0), P3(0, 0, 0), P3(0, 5, 0), false);
    EXPECT_EQ(sce.normal(), ZcGeVector3d::kZAxis);
    EXPECT_FALSE(sce.isGreaterPI());
    ZcDbArc host(P3(0, 0, 0), 3.0, 0.0, M_PI);
    TqDbArc from;
    EXPECT_EQ(from.setArc(&host), Zcad::eOk);
    EXPECT_NEAR(from.radius(), 3.0, 1e-12);
    EXPECT_EQ(from.setArc(nullptr), static_cast<Zcad::ErrorStatus>(15));
    ZcDbLine line(P3(), P3(1, 0, 0));
    EXPECT_EQ(from.setEntity(&line), Zcad::eNotApplicable);
    TqDbArc none;
    EXPECT_TRUE(none.normal().isZeroLength());
}

TEST_F(PlanArc, FlagsAndChordEdits) {
    TqDbArc arc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    // The result tells whether anything changed: a quarter arc is already below π, so this returns
    // false and the direction stays.
    EXPECT_FALSE(arc.setIsGreaterPI(false));
    EXPECT_FALSE(arc.isClockWise());
    // The long arc is reached by reversing the direction while the start stays at (10, 0), so the
    // sweep grows from π/2 to 1.5π and the clockwise flag flips with it.
    EXPECT_TRUE(arc.setIsGreaterPI(true));
    EXPECT_TRUE(arc.isClockWise());
    expectNear(arc.startPoint(), P3(10, 0, 0));
    EXPECT_NEAR(arc.totalAngle(), 1.5 * M_PI, 1e-9);
    arc.setIsClockWise(true);
    expectNear(arc.startPoint(), P3(10, 0, 0));
    // Changing the direction flag behaves differently from the call above: the start moves to the
    // former end, (0, 10).
    arc.setIsClockWise(false);
    expectNear(arc.startPoint(), P3(0, 10, 0));

    TqDbArc chord(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    // Without a lock there is no rule for what to keep when the chord changes, so the edit is
    // refused whatever its value.
    EXPECT_EQ(chord.setHorda(5), Zcad::eNotApplicable);
    chord.setBlockType(TqDbArc::kTangentAngle);
    // 20 is exactly the diameter of the radius 10 arc, so the upper limit itself is accepted. The
    // next check reads the radius again, because the edit may have changed it, and goes just past
    // the limit.
    EXPECT_EQ(chord.setHorda(20.0), Zcad::eOk);
    EXPECT_NEAR(chord.horda(), 20.0, 1e-9);
    EXPECT_EQ(chord.setHorda(2 * chord.radius() + 1e-6), Zcad::eInvalidInput);
    EXPECT_EQ(chord.setHorda(0.0), Zcad::eInvalidInput);
}

TEST_F(PlanArc, TotalAngleNeedsTheTangentPointLock) {
    TqDbArc arc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    // 0 and π are out of range even under the right lock, as shown below, yet here they give
    // eNotApplicable. The lock is therefore tested before the value.
    for (auto type : {TqDbArc::kNone, TqDbArc::kTangentAngle})
        for (double v : {0.0, 1.0, M_PI}) {
            arc.setBlockType(type);
            EXPECT_EQ(arc.setTotalAngle(v), Zcad::eNotApplicable) << v;
        }
    arc.setBlockType(TqDbArc::kTangentPoint);
    // At π the end tangents are parallel and have no meeting point to hold, and at 0 there is no
    // arc, so both ends of the range are excluded.
    EXPECT_EQ(arc.setTotalAngle(M_PI), Zcad::eInvalidInput);
    EXPECT_EQ(arc.setTotalAngle(0.0), Zcad::eInvalidInput);
    ZcGePoint3d v;
    ASSERT_TRUE(arc.centerBlockPoint(v));
    // The tangents at (10, 0) and (0, 10) meet at (10, 10). The tangent length is 10·tan(π/4) =
    // 10, and the bisector is the rest of the way from the arc to that point, 10√2 - 10.
    expectNear(v, P3(10, 10, 0));
    EXPECT_NEAR(arc.tangent(), 10.0, 1e-9);
    EXPECT_NEAR(arc.bisector(), 10 * std::sqrt(2.0) - 10, 1e-9);
    EXPECT_EQ(arc.setTotalAngle(M_PI / 3), Zcad::eOk);
    EXPECT_NEAR(arc.totalAngle(), M_PI / 3, 1e-9);
}

TEST_F(PlanArc, DomerOfAStraightArcIsRefused) {
    TqDbArc arc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    arc.setBlockType(TqDbArc::kTangentAngle);
    const double t = M_PI / 2;
    EXPECT_EQ(arc.setDomer(1.0), Zcad::eOk);
    // The angle is held and the radius solved from the domer, which is twice the tangent less the
    // arc length: R(2·tan(t/2) - t). For t = π/2 and a domer of 1 that gives 1 / (2 - 1.5708) ≈
    // 2.33.
    EXPECT_NEAR(arc.radius(), 1.0 / (2 * std::tan(t / 2) - t), 1e-9);
    // No central angle: the difference names no radius.
    TqDbArc flat(P3(0, 0, 0), 10.0, 0.3, 0.3, false);
    flat.setBlockType(TqDbArc::kTangentAngle);
    const P3 start = flat.startPoint();
    EXPECT_EQ(flat.setDomer(1.0), Zcad::eInvalidInput);
    // Exact equality is intended: a refused edit must not touch the stored points.
    EXPECT_EQ(flat.startPoint(), start);
    EXPECT_EQ(arc.setDomer(-1.0), Zcad::eInvalidInput);
}

TEST_F(PlanArc, RadiusFollowsTheLock) {
    TqDbArc arc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    EXPECT_EQ(arc.setRadius(0.0), Zcad::eInvalidInput);
    ASSERT_EQ(arc.setRadius(5.0), Zcad::eOk);
    // With no lock the centre is held and the ends slide along their radii.
    expectNear(arc.startPoint(), P3(5, 0, 0));
    expectNear(arc.center(), P3(0, 0, 0));
    arc.setBlockType(TqDbArc::kTangentPoint);
    // The tangent point of the radius 5 quarter is (5, 5). Under this lock it has to stay there
    // when the radius doubles, so the centre moves instead.
    ASSERT_EQ(arc.setRadius(10.0), Zcad::eOk);
    ZcGePoint3d v;
    arc.centerBlockPoint(v);
    expectNear(v, P3(5, 5, 0));
    EXPECT_NEAR(arc.radius(), 10.0, 1e-9);
    arc.setBlockType(TqDbArc::kNone);
    EXPECT_EQ(arc.setLength(5.0), Zcad::eNotApplicable);
}

TEST_F(PlanArc, SamplingStepIsLimited) {
    TqDbArc arc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    struct Case {
        // Zero is stored as given and, as checked below, turns sampling off. The negative step
        // comes back as 0.1 and the oversized one as 10000.
        double in, stored;
    } cases[] = {{0, 0}, {-0.05, 0.1}, {20000, 10000}, {2.5, 2.5}};
    for (const Case& c : cases) {
        arc.setApproximateArc(c.in);
        EXPECT_EQ(arc.ApproximateArc(), c.stored);
    }
    arc.setApproximateArc(0);
    ZcGePoint3dArray points;
    // A leftover point is put in first, so the empty result proves that getSamplePoints clears the
    // array even when it has nothing to add.
    points.append(P3());
    arc.getSamplePoints(points);
    EXPECT_EQ(points.length(), 0);
    arc.setApproximateArc(1.0);
    arc.getSamplePoints(points);
    // 5π ≈ 15.7: 16 pieces of the arc, 18 points with both ends.
    ASSERT_EQ(points.length(), 18);
    for (const P3& p : points) EXPECT_NEAR(p.distanceTo(P3(0, 0, 0)), 10.0, 1e-9);
    expectNear(points[0], P3(10, 0, 0));
    expectNear(points[17], P3(0, 10, 0));
}

TEST_F(PlanArc, HostArcRunsCounterClockwiseOverTheArc) {
    // Clockwise quarter from (0, 10) to (10, 0) about the origin.
    TqDbArc cw(P3(0, 10, 0), P3(0, 0, 0), P3(10, 0, 0), true);
    EXPECT_FALSE(cw.isGreaterPI());
    P3 p;
    ASSERT_EQ(cw.getStartPoint(p), Zcad::eOk);
    // getStartPoint answers in the arc's own direction, while parameters follow the
    // counter-clockwise host arc. For a clockwise arc the start parameter therefore gives the
    // other end, (10, 0).
    EXPECT_EQ(p, P3(0, 10, 0));
    double start = 0;
    cw.getStartParam(start);
    ASSERT_EQ(cw.getPointAtParam(start, p), Zcad::eOk);
    expectNear(p, P3(10, 0, 0));
    ZcDbArc host;
    cw.getDbArc(host);
    EXPECT_NEAR(host.endAngle() - host.startAngle(), M_PI / 2, 1e-9);
    // Exactly half a turn: the arc that curve3d describes.
    struct Case {
        // At a sweep of exactly π both directions share the same ends and angles, so only the
        // direction flag can tell which half is meant. The middle point exposes a wrong choice.
        bool clockwise;
        P3 middle;
    } cases[] = {{false, P3(0, 10, 0)}, {true, P3(0, -10, 0)}};
    for (const Case& c : cases) {
        TqDbArc half(P3(0, 0, 0), 10.0, 0.0, M_PI, c.clockwise);
        ZcDbArc h;
        half.getDbArc(h);
        double a = 0, b = 0;
        h.getStartParam(a);
        h.getEndParam(b);
        P3 mid;
        h.getPointAtParam((a + b) / 2, mid);
        expectNear(mid, c.middle, 1e-6);
        expectNear(mid, half.middlePoint(), 1e-6);
    }
}

// Asked as a host entity, the plan curve answers as its host arc: the
// frame of its normal, in which the host arc's angles run, and the host arc
// as its one edge.
TEST_F(PlanArc, AsAHostEntityItAnswersAsItsHostArc) {
    // The type of a pointer to member names the class that declares the function, so this holds
    // only while TqDbArc inherits getEcs and does not declare its own. The extra parentheses keep
    // the comma away from the macro.
    EXPECT_TRUE((std::is_same_v<decltype(&TqDbArc::getEcs), decltype(&ZcDbEntity::getEcs)>));
    for (const ZcGeVector3d& normal :
         {ZcGeVector3d(0, 0, 1), ZcGeVector3d(0, 1, 1), ZcGeVector3d(1, 0, 0)}) {
        TqDbArc arc(P3(1, 2, 3), normal, 5.0, 0.25, 2.0, false);
        arc.setColorIndex(3);
        const ZcDbEntity& entity = arc;
        ZcGeMatrix3d ecs;
        ASSERT_EQ(entity.getEcs(ecs), Zcad::eOk);
        EXPECT_TRUE((ecs * ZcGeVector3d::kZAxis).isCodirectionalTo(normal));
        ZcDbArc host;
        arc.getDbArc(host);
        P3 start;
        ASSERT_EQ(host.getStartPoint(start), Zcad::eOk);
        // The start is taken relative to the centre and brought into the entity frame. There it
        // must lie in the XY plane at the host's start angle, which fixes the frame's X axis as
        // well as its normal.
        const ZcGeVector3d local = ecs.inverse() * (start - host.center());
        EXPECT_NEAR(local.z, 0.0, 1e-9);
        EXPECT_NEAR(std::atan2(local.y, local.x), host.startAngle(), 1e-9);

        // The caller owns the returned entity, hence the unique_ptr. Index 1 is the arc's one edge
        // and carries its colour; index 2 must give null.
        std::unique_ptr<ZcDbEntity> edge(
            entity.subentPtr(ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, 1)));
        const auto* hostEdge = ZcDbArc::cast(edge.get());
        ASSERT_NE(hostEdge, nullptr);
        EXPECT_EQ(hostEdge->colorIndex(), 3);
        expectNear(hostEdge->center(), P3(1, 2, 3));
        EXPECT_NEAR(hostEdge->radius(), 5.0, 1e-9);
        P3 edgeStart, edgeEnd, arcEnd;
        ASSERT_EQ(hostEdge->getStartPoint(edgeStart), Zcad::eOk);
        ASSERT_EQ(hostEdge->getEndPoint(edgeEnd), Zcad::eOk);
        ASSERT_EQ(host.getEndPoint(arcEnd), Zcad::eOk);
        expectNear(edgeStart, start);
        expectNear(edgeEnd, arcEnd);
        std::unique_ptr<ZcDbEntity> none(
            entity.subentPtr(ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, 2)));
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(PlanArc, FilingHasTwelveItems) {
    TqDbArc arc(P3(0, 0, 1), 10.0, 0.0, M_PI / 2, true);
    arc.setNumber(4);
    ZcDbRecordingFiler entity, filer;
    // The base class files its own items first. Recording them separately gives the number to
    // skip, so the test does not depend on how many there are.
    arc.ZcDbEntity::dwgOutFields(&entity);
    ASSERT_EQ(arc.dwgOutFields(&filer), Zcad::eOk);
    // The order is the stored layout, which dwgInFields has to read back in the same sequence.
    // Moving or retyping an item here means a changed file format.
    const std::vector<Tag> expected = {Tag::kInt32,   Tag::kBool,    Tag::kBool,     Tag::kBool,
                                       Tag::kInt8,    Tag::kDouble,  Tag::kVector3d, Tag::kPoint3d,
                                       Tag::kPoint3d, Tag::kPoint3d, Tag::kInt32};
    const std::size_t skip = entity.items().size();
    ASSERT_EQ(filer.items().size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[skip + i].tag, expected[i]) << i;
    ZcDbDwgFiler stream;
    arc.dwgOutFields(&stream);
    // Writing and reading share one position in the stream, so it must be rewound before the arc
    // is read back.
    stream.rewind();
    TqDbArc back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.startPoint(), arc.startPoint());
    EXPECT_TRUE(back.isClockWise());
    EXPECT_EQ(back.number(), 4);
    ZcDbDwgFiler newer;
    arc.ZcDbEntity::dwgOutFields(&newer);
    // A 2 takes the place of the arc's leading integer, with no arc data behind it. The reader
    // must answer eMakeMeProxy rather than try to interpret the rest.
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    CLSID id{};
    arc.subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x0D0D046Du);
    EXPECT_EQ(id.Data4[7], 0xE8);
    EXPECT_EQ(arc.typeString(), CString(L"Кривая плана"));
    EXPECT_EQ(static_cast<int>(arc.entityType()), 501);
}

TEST_F(PlanArc, DrawsArcAndArrow) {
    TqDbArc arc(P3(0, 0, 0), 10.0, 0.0, M_PI / 2, false);
    tqheadless::RecordingWorldDraw wd;
    arc.worldDraw(&wd);
    ASSERT_EQ(wd.primitives().size(), 2u);
    EXPECT_EQ(wd.primitives()[0].kind, tqheadless::RecordedPrimitive::Kind::kArc);
    EXPECT_EQ(wd.primitives()[1].points.size(), 4u);
    wd.clear();
    // Start and end coincide, so there is no sweep: a single polyline is drawn, with neither an
    // arc nor an arrow.
    TqDbArc dot(P3(0, 0, 0), P3(1, 0, 0), P3(0, 0, 0), false);
    dot.worldDraw(&wd);
    ASSERT_EQ(wd.primitives().size(), 1u);
    EXPECT_EQ(wd.primitives()[0].kind, tqheadless::RecordedPrimitive::Kind::kPolyline);
}

TEST_F(PlanArc, ListingOfAClockwiseArcStartsAtItsEnd) {
    TqDbArc cw(P3(0, 10, 0), P3(0, 0, 0), P3(10, 0, 0), true);
    // The listing formats its numbers with the database precision, and the expected text below
    // assumes two decimals.
    db()->setLuprec(2);
    // The transcript accumulates, so earlier output has to be cleared for the whole-string
    // comparison.
    zcedCommandLine().clearTranscript();
    cw.list();
    const std::wstring t = zcedCommandLine().transcript();
    double area = 0;
    cw.getArea(area);
    // The end points are listed swapped for this clockwise arc, starting at (10, 0), while the
    // angles still run from 1.57 to 0.00. The other values follow from R = 10 and t = π/2, for
    // example the domer 10·(2 - 1.5708) = 4.29. The area is taken from getArea, so only its
    // formatting is checked here. Tabs and spaces count in the comparison.
    const std::wstring expected =
        L"\n\tНачальная точка: \t\t 10.00,\t0.00,\t0.00"
        L"\n\tЦентр:           \t\t 0.00,\t0.00,\t0.00"
        L"\n\tКонечная точка:  \t\t 0.00,\t10.00,\t0.00"
        L"\n\tРадиус:          \t\t 10.00"
        L"\n\tНачальный угол:   \t \t 1.57"
        L"\n\tКонечный угол:   \t\t 0.00"
        L"\n\tЦентральный угол:   \t\t 1.57  "
        L"\n\tДлина дуги:         \t\t 15.71"
        L"\n\tПлощадь:            \t\t " +
        wc::format(L"%.2f", area) +
        L"\n\tНормаль:            \t\t 0.00,\t0.00,\t1.00"
        L"\n\tДомер:              \t\t 4.29"
        L"\n\tХорда:              \t\t 14.14"
        L"\n\tБиссектриса:        \t\t 4.14"
        L"\n\tТангенс:            \t\t 10.00"
        L"\n\tКривизна:           \t\t 0.10"
        L"\n Ориентировать по часовой стрелке\t\tДА"
        L"\n Показывать направление дуги\t\t\t\t\t\t\t ДА"
        L"\n Центральный угол > 180 градусов\t       НЕТ"
        L"\n\n        БЛОКИРОВКА :\n Нет ";
    EXPECT_EQ(t, expected);
}

}  // namespace
