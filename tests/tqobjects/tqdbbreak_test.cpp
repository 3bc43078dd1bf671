/*
 * Checks an entity made of a point, a start and an end angle, a display radius and a normal. The
 * setters and set() normalise what they are given while the constructor stores it raw, so the
 * tests go through both. Drawing goes to a recording world draw whose primitives are read back,
 * and explode, transforms, filing and listing are checked against the same few fields. The listing
 * test also depends on the fixture's database for its precision and on the shared command-line
 * transcript.
 */
#include <cmath>
#include <memory>

#include "tqobjects/tqdbbreak.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using P3 = ZcGePoint3d;
using V3 = ZcGeVector3d;
using Kind = tqheadless::RecordedPrimitive::Kind;

using RailwayBreak = tqobjectstest::LoadedObjects;

TEST_F(RailwayBreak, AnglesAreReducedByAFullTurnKeepingTheirSign) {
    TqDbBreak b;
    EXPECT_EQ(b.displayRadius(), 0.2);
    EXPECT_EQ(b.normal(), V3::kZAxis);
    b.setStartAngle(7.0);
    EXPECT_NEAR(b.startAngle(), 7.0 - 2 * M_PI, 1e-12);
    EXPECT_NEAR(b.startAngle(), 0.7168, 1e-4);
    b.setStartAngle(-1.0);
    EXPECT_EQ(b.startAngle(), -1.0);
    b.setEndAngle(-8.0);
    EXPECT_NEAR(b.endAngle(), -8.0 + 2 * M_PI, 1e-12);
    b.setAngles(13.0, 0.5);
    EXPECT_NEAR(b.startAngle(), 13.0 - 4 * M_PI, 1e-12);
    EXPECT_EQ(b.endAngle(), 0.5);
}

// A difference of 5.5 loses one half turn and gives 2.358, and -5.5 gives -2.358, so the sign of
// start minus end is kept.
TEST_F(RailwayBreak, TheTurnIsStartMinusEndReducedByAHalfTurn) {
    struct Case {
        double start, end, turn;
    } cases[] = {{0.3, 0.1, 0.2}, {0.1, 0.3, -0.2}, {6.0, 0.5, 5.5 - M_PI}, {0.5, 6.0, M_PI - 5.5}};
    for (const Case& c : cases) {
        TqDbBreak b;
        b.setAngles(c.start, c.end);
        EXPECT_NEAR(b.turnAngle(), c.turn, 1e-12) << c.start << " " << c.end;
    }
    TqDbBreak b;
    b.setAngles(6.0, 0.5);
    EXPECT_NEAR(b.turnAngle(), 2.358, 1e-3);
    b.setStartAngle(0.3);
    // setTurnAngle works back from the start angle: the end becomes 0.3 - 0.2 = 0.1. The start
    // therefore has to be set first.
    b.setTurnAngle(0.2);
    EXPECT_NEAR(b.endAngle(), 0.1, 1e-12);
}

TEST_F(RailwayBreak, TheConstructorKeepsItsValuesWhileSetReducesThem) {
    TqDbBreak raw(P3(1, 2, 3), 7.0, -7.0, -0.5, V3(0, 0, 2));
    EXPECT_EQ(raw.startAngle(), 7.0);
    EXPECT_EQ(raw.endAngle(), -7.0);
    EXPECT_EQ(raw.displayRadius(), -0.5);
    EXPECT_EQ(raw.normal(), V3(0, 0, 2));
    // The arguments are the constructor's, so each difference below comes from set(): 7.0 drops to
    // about 0.717, the radius loses its sign and the normal gets unit length.
    raw.set(P3(1, 2, 3), 7.0, -7.0, -0.5, V3(0, 0, 2));
    EXPECT_NEAR(raw.startAngle(), 7.0 - 2 * M_PI, 1e-12);
    EXPECT_NEAR(raw.endAngle(), -7.0 + 2 * M_PI, 1e-12);
    EXPECT_EQ(raw.displayRadius(), 0.5);
    EXPECT_EQ(raw.normal(), V3::kZAxis);
    raw.setNormal(V3(0, 3, 0));
    EXPECT_EQ(raw.normal(), V3::kYAxis);
}

TEST_F(RailwayBreak, TheDotAndTheExplodeScaleWithTheLinetypeScale) {
    TqDbBreak b;
    b.setPosition(P3(10, 20, 0));
    b.setDisplayRadius(-0.5);
    EXPECT_EQ(b.displayRadius(), 0.5);
    b.setLinetypeScale(2.0);
    tqheadless::RecordingWorldDraw wd;
    // The drawing answers what the circle primitive answered: not aborted.
    EXPECT_FALSE(b.worldDraw(&wd));
    const auto circles = wd.ofKind(Kind::kCircle);
    // The drawn radius is the display radius times the linetype scale, 0.5 × 2.0 = 1.0.
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].radius, 1.0, 1e-12);
    EXPECT_EQ(circles[0].traits.fillType, kZcGiFillAlways);
    EXPECT_EQ(wd.traits().fillType(), kZcGiFillNever);  // restored
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(b.explode(parts), Zcad::eOk);
    ASSERT_EQ(parts.length(), 1);
    auto* pl = ZcDbPolyline::cast(static_cast<ZcRxObject*>(parts[0]));
    ASSERT_NE(pl, nullptr);
    ASSERT_EQ(pl->numVerts(), 2u);
    ZcGePoint2d a, c;
    pl->getPointAt(0, a);
    pl->getPointAt(1, c);
    // Half-circle arcs between two vertices 1.0 apart give a centre line of radius 0.5. A width of
    // 1.0 on it covers everything from the centre out to 1.0, which is the radius of the circle
    // drawn above.
    EXPECT_NEAR(a.distanceTo(c), 1.0, 1e-12);
    EXPECT_EQ(a, ZcGePoint2d(10.5, 20));
    double start = 0, end = 0, bulge = 0;
    pl->getWidthsAt(0, start, end);
    pl->getBulgeAt(0, bulge);
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 1.0);
    EXPECT_EQ(bulge, 1.0);
    EXPECT_TRUE(pl->isClosed());
    delete pl;
}

TEST_F(RailwayBreak, RotationAddsAndMirrorTurnsTheDirections) {
    TqDbBreak b;
    b.setPosition(P3(5, 5, 0));
    b.setAngles(0.0, 0.3);
    // The rotation is about the entity's own position, so the point stays put while a quarter turn
    // is added to both angles.
    ASSERT_EQ(b.transformBy(ZcGeMatrix3d::rotation(M_PI / 2, V3::kZAxis, P3(5, 5, 0))), Zcad::eOk);
    EXPECT_NEAR(b.startAngle(), M_PI / 2, 1e-12);
    EXPECT_NEAR(b.endAngle(), M_PI / 2 + 0.3, 1e-12);
    EXPECT_TRUE(b.position().isEqualTo(P3(5, 5, 0)));
    TqDbBreak m;
    // Mirroring in the YZ plane sends the direction at angle 0, along +X, to -X, which is angle π.
    ASSERT_EQ(m.transformBy(ZcGeMatrix3d::mirroring(ZcGePlane(P3(0, 0, 0), V3::kXAxis))),
              Zcad::eOk);
    EXPECT_NEAR(m.startAngle(), M_PI, 1e-12);
    ZcDbEntity* copy = nullptr;
    ASSERT_EQ(b.getTransformedCopy(ZcGeMatrix3d::translation(V3(1, 0, 0)), copy), Zcad::eOk);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(TqDbBreak::cast(copy)->position().isEqualTo(P3(6, 5, 0)));
    delete copy;
}

TEST_F(RailwayBreak, GripsSnapsAndPlane) {
    TqDbBreak b;
    b.setPosition(P3(1, 1, 1));
    ZcDbIntArray other;
    other.append(1);
    // Index 1 moves nothing. Once 0 is in the list as well, the point moves by the offset a single
    // time, from x = 1 to x = 2, not once per index.
    b.moveGripPointsAt(other, V3(1, 0, 0));
    EXPECT_EQ(b.position(), P3(1, 1, 1));
    other.append(0);
    b.moveGripPointsAt(other, V3(1, 0, 0));
    EXPECT_EQ(b.position(), P3(2, 1, 1));
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    b.getOsnapPoints(ZcDb::kOsModeEnd, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 0);
    b.getOsnapPoints(ZcDb::kOsModeNode, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], P3(2, 1, 1));
    ZcGePlane plane;
    // Starts at another value, so the 0 checked below must have been written by getPlane.
    ZcDb::Planarity planarity = ZcDb::kPlanar;
    ASSERT_EQ(b.getPlane(plane, planarity), Zcad::eOk);
    EXPECT_EQ(static_cast<int>(planarity), 0);
    EXPECT_TRUE(plane.isOn(P3(2, 1, 1)));
}

TEST_F(RailwayBreak, DwgFilingVersionOneAndOthers) {
    TqDbBreak b(P3(1, 2, 3), 0.25, 0.75, 0.4, V3::kZAxis);
    ZcDbDwgFiler f;
    ASSERT_EQ(b.dwgOutFields(&f), Zcad::eOk);
    f.rewind();
    TqDbBreak back;
    ASSERT_EQ(back.dwgInFields(&f), Zcad::eOk);
    EXPECT_EQ(back.position(), P3(1, 2, 3));
    EXPECT_EQ(back.startAngle(), 0.25);
    EXPECT_EQ(back.endAngle(), 0.75);
    EXPECT_EQ(back.displayRadius(), 0.4);
    struct Case {
        std::uint32_t version;
        Zcad::ErrorStatus status;
    } cases[] = {{0, Zcad::eOk}, {2, Zcad::eMakeMeProxy}};
    for (const Case& c : cases) {
        ZcDbDwgFiler other;
        // The qualified call files the base entity's part alone. The version and a point then
        // follow by hand, in the order dwgInFields reads them.
        b.ZcDbEntity::dwgOutFields(&other);
        other.writeUInt32(c.version);
        other.writePoint3d(P3(9, 9, 9));
        other.rewind();
        TqDbBreak fresh;
        // Version 0 is accepted without taking its data and version 2 is refused, so in both cases
        // the defaults stay and (9, 9, 9) must not show up.
        EXPECT_EQ(fresh.dwgInFields(&other), c.status) << c.version;
        EXPECT_EQ(fresh.position(), P3(0, 0, 0));
        EXPECT_EQ(fresh.displayRadius(), 0.2);
    }
    CLSID id{};
    b.subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x3E5217F5u);
    EXPECT_EQ(id.Data4[7], 0x6F);
}

TEST_F(RailwayBreak, ListingShowsTheTurn) {
    TqDbBreak b;
    b.setAngles(0.3, 0.1);
    db()->setLuprec(3);
    zcedCommandLine().clearTranscript();
    b.list();
    const std::wstring t = zcedCommandLine().transcript();
    EXPECT_NE(t.find(L"\n\t\tМестоположение     = (0.000,0.000,0.000)"), std::wstring::npos) << t;
    EXPECT_NE(t.find(L"\n\t\tПоворот            = "), std::wstring::npos);
    // The ratio is the tangent of the turn: tan(0.2) ≈ 0.2027, listed as 0.203 with the three
    // places set through setLuprec. The plain angle would read 0.200.
    EXPECT_NE(t.find(L" (1:0.203)"), std::wstring::npos) << t;
    EXPECT_NE(t.find(L"\n\n\t\tРадиус отображения = 0.200"), std::wstring::npos);
}

}  // namespace
