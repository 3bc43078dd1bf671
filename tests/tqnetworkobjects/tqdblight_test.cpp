// The lighting pole: kinds and numbering, the plan symbol of each
// luminaire type (plain circles while dragging), the 3D pole with caps and
// brackets, the rotation grip, the inscription without a number, and the
// stream with its own fields first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdblight.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"

namespace {

using LightPrim = tqheadless::RecordedPrimitive;
using LightKind = LightPrim::Kind;

// Fixture shared by the tests of this suite: a three-vertex network along the x axis whose middle
// vertex, at (10, 0), is turned into a lighting pole. The network owns the pole, so the pointer is
// borrowed and must not be deleted. plan(), solid() and of() turn a drawing call into a list of
// recorded primitives that a test can filter and measure, so expected positions are offsets from
// (10, 0) in plan and from elevation 50 in 3D.
struct LightNode : nttest::NetworkDrawing {
    TqDbNet net;
    TqDbLight* pole = nullptr;
    void SetUp() override {
        nttest::NetworkDrawing::SetUp();
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
        nttest::setRunElevations(net, 0, 100, 99);
        nttest::setRunElevations(net, 1, 99, 98);
        // Gives both runs that meet at vertex 1 the elevation 50, replacing the 99 set above. The
        // 3D tests count on this base: a hanger height of 5 ends at z 55.
        net.setZInVertex(1, 50.0);
        pole = dynamic_cast<TqDbLight*>(net.changeTypeVertex(1, TqDbVertex::kLight));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the pole
        // without checking it for null.
        ASSERT_NE(pole, nullptr);
    }
    // Records the plan symbol on a fresh draw context. With dragging set, the pole takes its
    // simplified branch and emits circles instead of polylines and fills.
    std::vector<LightPrim> plan(bool dragging = false) const {
        tqheadless::RecordingWorldDraw wd;
        wd.setDragging(dragging);
        EXPECT_TRUE(pole->draw2d(&wd));
        return wd.primitives();
    }
    std::vector<LightPrim> solid() const {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(pole->draw3d(&wd));
        // The pole's tubes are circles extruded by the thickness trait. It has to be back at zero
        // afterwards, or whatever is drawn next in the same context would be extruded as well.
        EXPECT_EQ(wd.traits().current().thickness, 0.0);
        return wd.primitives();
    }
    static std::vector<LightPrim> of(const std::vector<LightPrim>& drawn, LightKind kind) {
        std::vector<LightPrim> out;
        for (const LightPrim& p : drawn)
            if (p.kind == kind) out.push_back(p);
        return out;
    }
    // A closed two-vertex polyline's centre and radius (a ring).
    static std::pair<ZcGePoint3d, double> ring(const LightPrim& p) {
        EXPECT_EQ(p.points.size(), 2u);
        return {p.points[0] + (p.points[1] - p.points[0]) / 2,
                p.points[0].distanceTo(p.points[1]) / 2};
    }
};

TEST_F(LightNode, ANewPoleHasItsDefaultsAndKinds) {
    // Type -1 means that no luminaire has been chosen yet. Several tests below rely on it as the
    // starting value.
    EXPECT_EQ(pole->typeLight(), -1);
    EXPECT_EQ(pole->angleRotation(), 0.0);
    EXPECT_EQ(pole->scale(), 1.0);
    EXPECT_EQ(pole->isIntersected(), 1);
    EXPECT_EQ(pole->isBreakEntity(), 1);
    EXPECT_EQ(pole->hangerHeight(), 5.0);
    EXPECT_EQ(pole->bracketSize(), 1.0);
    EXPECT_EQ(pole->setBracketSize(1.0), 1);
    EXPECT_EQ(pole->versionTqDbLight(), 2);
    EXPECT_EQ(pole->typeVertex(), TqDbVertex::kLight);
    EXPECT_EQ(pole->typeVertexNumber(), TqDbVertex::kNumberOutlet) << "kind 3";
    // Of the codes 0 to 22, the pole answers to 0 and 6 and to no other.
    for (int code = 0; code <= 22; ++code)
        EXPECT_EQ(pole->isKindOf(static_cast<TqDbVertex::TypeVertex>(code)),
                  code == 0 || code == 6 ? 1 : 0)
            << code;
    // The number kind is the luminaire type plus 4, so types 0 to 8 take the kinds 4 to 12. The
    // unset type -1 gives 3 by the same sum, which is the outlet kind checked above.
    for (int type = 0; type <= 8; ++type) {
        pole->setTypeLight(type);
        EXPECT_EQ(pole->typeVertexNumber(), type + 4);
    }
    // The break flag has no value of its own here: clearing the intersected flag clears it too.
    pole->setIntersected(0);
    EXPECT_EQ(pole->isBreakEntity(), 0);
}

TEST_F(LightNode, ANewPoleDrawsOnlyItsCentreDotInPlanAndItsPoleIn3d) {
    const std::vector<LightPrim> drawn = plan();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].kind, LightKind::kPline);
    EXPECT_TRUE(drawn[0].closed);
    const auto [centre, radius] = ring(drawn[0]);
    EXPECT_TRUE(centre.isEqualTo(ZcGePoint3d(10, 0, 0)));
    // The dot is a thick ring: a centre line of radius 0.175 drawn 0.35 wide covers everything
    // from 0 to 0.35, so the outer radius is twice the one measured here.
    EXPECT_NEAR(radius, 0.175, 1e-12);
    EXPECT_NEAR(drawn[0].plineWidth, 0.35, 1e-12) << "a filled dot of radius 0.35";

    const std::vector<LightPrim> model = solid();
    const auto circles = of(model, LightKind::kCircle);
    ASSERT_EQ(circles.size(), 2u);
    // The pole is two stacked tubes. With a hanger height of 5 the lower one is 5 / 1.5 = 3.333
    // high, and the upper one takes the remaining 1.667 / 1.2 = 1.389. The top is thus at 54.722,
    // a little below the hanger height at 55.
    const double h1 = 5.0 / 1.5, h2 = (5.0 - h1) / 1.2;
    EXPECT_NEAR(circles[0].radius, 0.05, 1e-12);
    EXPECT_NEAR(circles[0].traits.thickness, h1, 1e-12);
    EXPECT_TRUE(circles[0].center.isEqualTo(ZcGePoint3d(10, 0, 50)));
    EXPECT_NEAR(circles[1].radius, 0.03, 1e-12);
    EXPECT_NEAR(circles[1].traits.thickness, h2, 1e-12);
    EXPECT_NEAR(circles[1].center.z, 50 + h1, 1e-12);
    // An extruded circle has no lid, so a polygon closes each tube: one at the joint at 53.333,
    // one at the top at 54.722.
    const auto caps = of(model, LightKind::kPolygon);
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_NEAR(caps[0].points[0].z, 50 + h1, 1e-9);
    EXPECT_NEAR(caps[1].points[0].z, 50 + h1 + h2, 1e-9);
    // Two tubes and two caps make up the whole model, so a pole without a luminaire type has no
    // brackets or lamp bodies.
    EXPECT_EQ(model.size(), 4u);
}

TEST_F(LightNode, TheParkLuminaireHasADiscInsteadOfADot) {
    pole->setTypeLight(4);
    const std::vector<LightPrim> drawn = plan();
    ASSERT_EQ(drawn.size(), 2u);
    const auto [c0, r0] = ring(drawn[0]);
    const auto [c1, r1] = ring(drawn[1]);
    // The first ring is the outline, of radius 1.25. The second is a filled disc built like the
    // centre dot: 0.3125 plus half the width of 0.625 reaches out to 0.625.
    EXPECT_NEAR(r0, 1.25, 1e-12);
    EXPECT_NEAR(r1, 0.3125, 1e-12);
    EXPECT_NEAR(drawn[1].plineWidth, 0.625, 1e-12);
    EXPECT_TRUE(c1.isEqualTo(ZcGePoint3d(10, 0, 0)));
    std::vector<double> radii;
    for (const LightPrim& p : plan(true)) {
        ASSERT_EQ(p.kind, LightKind::kCircle);
        radii.push_back(p.radius);
    }
    // While dragging, the outline and the disc become circles of their outer radii, and the centre
    // circle of 0.35 is drawn too, although the full symbol has no dot.
    EXPECT_EQ(radii, std::vector<double>({1.25, 0.625, 0.35}));
    EXPECT_EQ(of(solid(), LightKind::kPolygon).size(), 2u) << "caps only";
}

TEST_F(LightNode, WhileDraggingLampsArePlainCircles) {
    struct Case {
        int type;
        std::size_t circles;
        bool centre;
    };
    // The count is the number of lamps plus one for the centre circle where there is one. Type 0
    // has four lamps and a centre, which makes 5; type 8 has one lamp and no centre, which makes
    // 1.
    const Case cases[] = {{-1, 1, true}, {0, 5, true}, {3, 2, true}, {8, 1, false}, {6, 3, true}};
    for (const Case& c : cases) {
        pole->setTypeLight(c.type);
        const std::vector<LightPrim> drawn = plan(true);
        EXPECT_EQ(drawn.size(), c.circles) << c.type;
        bool centre = false;
        for (const LightPrim& p : drawn) {
            EXPECT_EQ(p.kind, LightKind::kCircle);
            centre = centre || (p.radius == 0.35 && p.center.isEqualTo(ZcGePoint3d(10, 0, 0)));
        }
        EXPECT_EQ(centre, c.centre) << c.type;
    }
    pole->setTypeLight(8);
    const std::vector<LightPrim> lamp = plan(true);
    ASSERT_EQ(lamp.size(), 1u);
    // An unrotated single lamp sits 1.8 below the pole in plan. The crescent and rotation tests
    // use the same offset.
    EXPECT_TRUE(lamp[0].center.isEqualTo(ZcGePoint3d(10, -1.8, 0)));
    EXPECT_EQ(lamp[0].radius, 1.25);
}

TEST_F(LightNode, EachTypeDrawsItsRingsInnerArcsAndNightCrescents) {
    net.setColorIndex(3);
    struct Case {
        int type;
        std::size_t lamps;
    };
    // Type 4 is left out because its symbol is a disc without inner arcs; it has a test of its
    // own.
    for (const Case c : {Case{0, 4}, Case{1, 2}, Case{2, 2}, Case{3, 1}, Case{5, 4}, Case{6, 2},
                         Case{7, 2}, Case{8, 1}}) {
        pole->setTypeLight(c.type);
        const std::vector<LightPrim> drawn = plan();
        std::size_t rings = 0, arcs = 0;
        for (const LightPrim& p : of(drawn, LightKind::kPline)) {
            EXPECT_EQ(p.traits.colorIndex, 3) << "the network's colour";
            // The closed flag is tested first because ring() expects a two-vertex ring. The exact
            // radius separates lamps from the centre dot, whose ring measures 0.175.
            if (p.closed && ring(p).second == 1.25) ++rings;
            if (!p.closed) {
                ++arcs;
                // The sign of a bulge gives the side to which the arc bends, and that may differ
                // from lamp to lamp, so the magnitude is compared.
                EXPECT_NEAR(std::fabs(p.bulges[0]), 0.433, 1e-12);
                // Both ends on a lamp ring.
                bool onRing = false;
                // Tries the lamp rings in turn, because the arc does not say which lamp it belongs
                // to. Both ends must lie at 1.25 from the same centre; ends on two different lamps
                // would not count.
                for (const LightPrim& r : of(drawn, LightKind::kPline))
                    if (r.closed && ring(r).second == 1.25)
                        onRing = onRing ||
                                 (std::fabs(ring(r).first.distanceTo(p.points[0]) - 1.25) < 1e-3 &&
                                  std::fabs(ring(r).first.distanceTo(p.points[1]) - 1.25) < 1e-3);
                EXPECT_TRUE(onRing) << c.type;
            }
        }
        EXPECT_EQ(rings, c.lamps) << c.type;
        EXPECT_EQ(arcs, c.lamps) << c.type;
        const auto fills = of(drawn, LightKind::kPolygon);
        // Types 5 to 8 are the night variants, with one filled crescent for each lamp. Type 5, for
        // example, gives four fills, while types 0 to 3 give none.
        EXPECT_EQ(fills.size(), c.type >= 5 ? c.lamps : 0u) << c.type;
        for (const LightPrim& f : fills) {
            EXPECT_EQ(f.traits.fillType, kZcGiFillAlways);
            EXPECT_EQ(f.traits.colorIndex, 3);
        }
    }
    // The one night lamp's crescent lies within its ring, below the pole.
    pole->setTypeLight(8);
    const auto crescent = of(plan(), LightKind::kPolygon);
    ASSERT_EQ(crescent.size(), 1u);
    // A point within 1.25 of the lamp's centre lies inside its ring. The extra 0.001 leaves room
    // for rounding on the edge.
    for (const ZcGePoint3d& p : crescent[0].points)
        EXPECT_LE(p.distanceTo(ZcGePoint3d(10, -1.8, 0)), 1.25 + 1e-3);
}

TEST_F(LightNode, Scale2DoublesThePlanSymbolAndLeavesThe3dModel) {
    pole->setTypeLight(5);
    // A rotation other than zero shows that scaling and turning combine about the same point, the
    // pole.
    pole->setAngleRotation(0.3);
    const std::vector<LightPrim> once = plan();
    const std::vector<LightPrim> model = solid();
    pole->setScale(2.0);
    const std::vector<LightPrim> twice = plan();
    ASSERT_EQ(once.size(), twice.size());
    const ZcGePoint3d p(10, 0, 0);
    for (std::size_t i = 0; i < once.size(); ++i) {
        ASSERT_EQ(once[i].kind, twice[i].kind);
        EXPECT_NEAR(twice[i].plineWidth, 2 * once[i].plineWidth, 1e-12);
        if (once[i].kind == LightKind::kPline) {
            ASSERT_EQ(once[i].points.size(), twice[i].points.size());
            // Offsets from the pole double while bulges stay equal, since a bulge is a ratio that
            // describes the arc's shape and not its size.
            for (std::size_t k = 0; k < once[i].points.size(); ++k)
                EXPECT_TRUE((twice[i].points[k] - p)
                                .isEqualTo((once[i].points[k] - p) * 2, ZcGeTol(1e-9, 1e-9)));
            EXPECT_EQ(once[i].bulges, twice[i].bulges);
        } else {
            // The crescents: their extents double about the pole.
            auto extent = [&](const LightPrim& f) {
                double far = 0;
                for (const ZcGePoint3d& q : f.points) far = std::max(far, q.distanceTo(p));
                return far;
            };
            EXPECT_NEAR(extent(twice[i]), 2 * extent(once[i]), 1e-6);
        }
    }
    const std::vector<LightPrim> again = solid();
    ASSERT_EQ(again.size(), model.size());
    // Comparing the dumps covers the recorded data of each primitive at once, so a scale that
    // leaked into the 3D model would show up.
    for (std::size_t i = 0; i < model.size(); ++i)
        EXPECT_EQ(tqheadless::dumpPrimitive(again[i]), tqheadless::dumpPrimitive(model[i]));
}

TEST_F(LightNode, TheSymbolTurnsWithTheRotation) {
    pole->setTypeLight(3);
    pole->setAngleRotation(std::numbers::pi / 2);
    const auto rings = of(plan(), LightKind::kPline);
    // The lamp at (0, -1.8) turned a quarter lies at (1.8, 0).
    bool found = false;
    for (const LightPrim& r : rings)
        if (r.closed && ring(r).second == 1.25)
            found = ring(r).first.isEqualTo(ZcGePoint3d(11.8, 0, 0), ZcGeTol(1e-9, 1e-9));
    EXPECT_TRUE(found);
}

TEST_F(LightNode, BracketsRiseToTheLampsInTheTypesDirections) {
    pole->setTypeLight(0);
    pole->setBracketSize(2.0);
    const std::vector<LightPrim> model = solid();
    std::size_t faces = 0, tops = 0, body = 0;
    std::vector<double> directions;
    for (const LightPrim& p : model) {
        // Polygons without the fill-always trait are the bracket faces, one for each of the four
        // lamps. The tube caps are polygons as well, but filled, and they lie at 53.333 and
        // 54.722, so neither this branch nor the one for z 55 counts them.
        if (p.kind == LightKind::kPolygon && p.traits.fillType != kZcGiFillAlways) {
            ++faces;
            // The apex: B - 0.4 out at the hanger height.
            const ZcGePoint3d apex = p.points[1];
            EXPECT_NEAR(apex.z, 55, 1e-9);
            // The bracket size of 2.0 less 0.4 leaves the apex 1.6 from the pole's axis.
            EXPECT_NEAR(std::hypot(apex.x - 10, apex.y), 1.6, 1e-9);
            directions.push_back(std::atan2(apex.y, apex.x - 10) * 180 / std::numbers::pi);
        } else if (p.kind == LightKind::kPolygon && std::fabs(p.points[0].z - 55) < 1e-9) {
            ++tops;
        } else if (p.kind == LightKind::kPolyline) {
            ++body;
            EXPECT_NEAR(p.traits.thickness, 0.1, 1e-12);
            // A side starts at 54.9 and is extruded by 0.1, so the lamp body ends at 55, flush
            // with its top face.
            EXPECT_NEAR(p.points[0].z, 54.9, 1e-9);
        }
    }
    EXPECT_EQ(faces, 4u);
    EXPECT_EQ(tops, 4u);
    EXPECT_EQ(body, 16u) << "four sides of each lamp body";
    // Sorting makes the check independent of the order in which the brackets are drawn.
    std::sort(directions.begin(), directions.end());
    const std::vector<double> expected{-135, -45, 45, 135};
    ASSERT_EQ(directions.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(directions[i], expected[i], 1e-9);
}

TEST_F(LightNode, TheRotationGripStays2_5UnitsOutAndTurnsThePole) {
    // Two scales show that the grip distance does not grow with the symbol.
    for (double scale : {1.0, 3.0}) {
        pole->setScale(scale);
        pole->setAngleRotation(std::numbers::pi / 2);
        ZcGePoint3dArray grips;
        ZcArray<int> types, kinds, ids;
        ZcGeVector2dArray directions;
        ASSERT_EQ(pole->getGripPoints(grips, &types, &directions, &kinds, &ids), 1);
        ASSERT_GE(grips.length(), 1);
        // At a quarter turn the grip lies straight above the pole in plan, 2.5 away, at the
        // elevation of the pole's top. Its direction (-1, 0) is at right angles to that arm, the
        // way the grip moves as the angle grows.
        EXPECT_TRUE(grips[0].isEqualTo(ZcGePoint3d(10, 2.5, pole->zTop()), ZcGeTol(1e-9, 1e-9)));
        EXPECT_EQ(types[0], 5);
        EXPECT_TRUE(directions[0].isEqualTo(ZcGeVector2d(-1, 0), ZcGeTol(1e-9, 1e-9)));
        EXPECT_EQ(kinds[0], 0);
        EXPECT_EQ(ids[0], 0);
    }
    const ZcGeVector3d inscription = pole->vectorInscription();
    // The grip goes from (10, 2.5) to (12.5, 0), straight to the right of the pole, so the angle
    // falls from a quarter turn to 0.
    ASSERT_EQ(pole->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(2.5, -2.5, 0)), 1);
    EXPECT_NEAR(pole->angleRotation(), 0.0, 1e-12);
    EXPECT_TRUE(pole->vectorInscription().isEqualTo(inscription + ZcGeVector3d(2.5, -2.5, 0)))
        << "the inscription moves with it";
    pole->setVirtualMode(1);
    ZcGePoint3dArray none;
    // In virtual mode the call still reports success but adds no grips, so callers have to look at
    // the array and not at the result.
    EXPECT_EQ(pole->getGripPoints(none), 1);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(LightNode, TheInscriptionCarriesNoNumber) {
    pole->setTypeLight(3);
    pole->setVertexNumber(12);
    TqDbNet::PrefixMap prefixes;
    // Prefixes are looked up by number kind, so the entry must match the type set above: type 3
    // uses the first light kind plus 3.
    prefixes.SetAt(TqDbVertex::kNumberLightFirst + 3, L"Оп<ВЕРШИНА.НОМЕР>");
    net.setPrefixMap(prefixes);
    // The number tag in the prefix becomes two integer placeholders in the format string. The
    // inscription drops that part, so the vertex number 12 does not appear in it.
    EXPECT_EQ(pole->vertexNumberFormatString(), CString(L"Оп%d%d"));
    EXPECT_EQ(pole->textInscription(), CString(L"Оп"));
    pole->setVirtualMode(1);
    EXPECT_TRUE(pole->textInscription().IsEmpty());
}

TEST_F(LightNode, ItsOwnFieldsComeFirstWithTheScaleTwice) {
    pole->setTypeLight(7);
    pole->setAngleRotation(0.5);
    pole->setScale(1.5);
    pole->setHangerHeight(8.0);
    pole->setBracketSize(2.0);
    ZcDbRecordingFiler tags, connector;
    pole->dwgOutFields(&tags);
    // A plain connector on the same network supplies the names of the fields that follow the
    // pole's own, so this test need not list them.
    TqDbConnector(&net).dwgOutFields(&connector);
    EXPECT_EQ(tags.itemNames(),
              L"Int16 Int32 Double Double Double Double Double " + connector.itemNames());
    ZcDbDwgFiler stream;
    ASSERT_EQ(pole->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    std::int16_t version = 0;
    std::int32_t type = 0;
    double values[5] = {};
    stream.readInt16(&version);
    stream.readInt32(&type);
    for (double& v : values) stream.readDouble(&v);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(type, 7);
    // The order is rotation, scale, hanger height, bracket size and the scale again; 1.5 therefore
    // stands in the second and the fifth place.
    EXPECT_EQ(std::vector<double>(values, values + 5), std::vector<double>({0.5, 1.5, 8, 2, 1.5}));

    pole->setIntersected(0);
    // The header was read by hand above, so the stream must go back to its start before the whole
    // object is read.
    stream.rewind();
    TqDbLight back(&net);
    back.setIntersected(0);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // Reaching the end shows that the reader takes exactly as many fields as the writer put out. A
    // field left over would shift whatever follows in a network's stream.
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(back.typeLight(), 7);
    EXPECT_EQ(back.angleRotation(), 0.5);
    EXPECT_EQ(back.scale(), 1.5);
    EXPECT_EQ(back.hangerHeight(), 8.0);
    EXPECT_EQ(back.bracketSize(), 2.0);
    EXPECT_EQ(back.vertexNumber(), pole->vertexNumber());
}

TEST_F(LightNode, AReopenedNetworkHasItsPoleIntersected) {
    pole->setTypeLight(2);
    pole->setIntersected(0);
    ZcDbDwgFiler filer;
    ASSERT_EQ(net.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbNet back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    auto* reopened = dynamic_cast<TqDbLight*>(back.vertex(1));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->typeLight(), 2);
    // The flag was cleared before saving and is set again after reading, so this state does not
    // survive a save. The luminaire type does.
    EXPECT_EQ(reopened->isIntersected(), 1);
}

TEST_F(LightNode, ANewerPoleStreamIsRefusedAndAnOlderOneRead) {
    {
        ZcDbDwgFiler stream;
        // Version 3 is one above the current 2. The reader gives up with the proxy status before
        // it stores the type, which is why the type is still -1 and not the 1 in the stream.
        stream.writeInt16(3);
        stream.writeInt32(1);
        TqDbConnector(&net).dwgOutFields(&stream);
        stream.rewind();
        TqDbLight back(&net);
        EXPECT_EQ(back.dwgInFields(&stream), Zcad::eMakeMeProxy);
        EXPECT_EQ(back.typeLight(), -1);
    }
    ZcDbDwgFiler old;
    old.writeInt16(1);
    old.writeInt32(2);
    // The order matches the current layout, with 1.0 as the first scale and 2.0 as the second.
    // Different values show which one the reader keeps.
    for (double v : {0.25, 1.0, 6.0, 1.5, 2.0}) old.writeDouble(v);
    TqDbConnector(&net).dwgOutFields(&old);
    old.rewind();
    TqDbLight back(&net);
    ASSERT_EQ(back.dwgInFields(&old), Zcad::eOk);
    EXPECT_TRUE(old.atEnd());
    // The object keeps the version it was read with instead of raising it to 2.
    EXPECT_EQ(back.versionTqDbLight(), 1);
    EXPECT_EQ(back.scale(), 2.0) << "the second scale wins";
    EXPECT_EQ(back.hangerHeight(), 6.0);
}

TEST_F(LightNode, CopiesTakeThePolesFields) {
    auto* other = dynamic_cast<TqDbLight*>(net.changeTypeVertex(2, TqDbVertex::kLight));
    ASSERT_NE(other, nullptr);
    other->setTypeLight(5);
    other->setAngleRotation(1.0);
    other->setScale(2.0);
    other->setIntersected(0);
    other->setHangerHeight(7.0);
    other->setBracketSize(3.0);
    // Copying the drawing parameters takes the rotation, the scale and the intersected flag. The
    // luminaire type and the hanger height describe the object itself and stay at -1 and 5.
    EXPECT_EQ(pole->copyDrawingParam(other), 1);
    EXPECT_EQ(pole->typeLight(), -1);
    EXPECT_EQ(pole->angleRotation(), 1.0);
    EXPECT_EQ(pole->scale(), 2.0);
    EXPECT_EQ(pole->isIntersected(), 0);
    EXPECT_EQ(pole->hangerHeight(), 5.0);
    // A full copy also brings the type, the hanger height and the bracket size.
    pole->copyFrom(other);
    EXPECT_EQ(pole->typeLight(), 5);
    EXPECT_EQ(pole->hangerHeight(), 7.0);
    EXPECT_EQ(pole->bracketSize(), 3.0);
}

}  // namespace
