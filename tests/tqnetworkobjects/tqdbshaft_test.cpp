// The well: its sizes and their setters, top and bottom, picking, the size
// grip, copying and filing; and how the network turns a node into a well.
#include <gtest/gtest.h>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbchamber.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// Fixture whose one network is shared by the steps of a test. A test lays out plain vertices,
// turns one into a well with addShaft and works on the returned pointer, which the network goes on
// holding as its vertex. Wells built straight from a constructor stand outside any vertex and
// serve to check defaults, setters, copies and reading. Sizes are held in drawing-independent
// units, and the output scale comes in only when points are compared with the drawing, so tests
// that pick or drag set the scale first.
struct WellNode : nttest::NetworkDrawing {
    TqDbNet net;
    // (0,0), (10,0), (20,0); runs 100 → 99 and 98.5 → 98.
    void threeVertices() {
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
        // Run i joins vertex i to vertex i + 1. The drop from 99 to 98.5 at the middle vertex
        // gives it two different pipe ends, so its top and bottom can be told apart.
        nttest::setRunElevations(net, 0, 100, 99);
        nttest::setRunElevations(net, 1, 98.5, 98);
    }
};

// The well has no network here, so none of these getters may depend on one.
TEST_F(WellNode, ANewWellHasItsDefaults) {
    TqDbShaft well(nullptr);
    EXPECT_EQ(well.zLotka(), 0.0);
    // An undefined tray also reads as 0.0, so only this flag tells it from a tray set at elevation
    // 0.
    EXPECT_EQ(well.isZLotkaDefined(), 0);
    EXPECT_EQ(well.vectorAxis(), ZcGeVector2d(0, 0));
    EXPECT_EQ(well.shaftDiameter(), 1.0);
    EXPECT_EQ(well.drawShaftDiameter(), 1.0);
    double a = 0, b = 0;
    well.getChamberSize(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 2.0);
    well.getDrawChamberSize(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(well.shaftNumber(), 0);
    EXPECT_EQ(well.versionTqDbShaft(), 1);
    EXPECT_EQ(well.typeRing(), CString());
}

// A refused size is dropped silently and the previous value stays. Zero is a valid shaft diameter
// but not a valid chamber side.
TEST_F(WellNode, SettersIgnoreSizesOutOfRange) {
    TqDbShaft well(nullptr);
    well.setShaftDiameter(0);
    EXPECT_EQ(well.shaftDiameter(), 0.0);
    well.setShaftDiameter(-1);
    EXPECT_EQ(well.shaftDiameter(), 0.0);
    // The rows run in order on one well, so a refused row expects what was there before it. A pair
    // is taken or refused as a whole: in {3, -1} the side 3 is valid by itself, yet both sides
    // stay at 2.
    const struct {
        double a, b;
        double expectA, expectB;
    } chambers[] = {{0, 2, 2, 2}, {3, -1, 2, 2}, {3, 1.5, 3, 1.5}};
    for (const auto& row : chambers) {
        well.setChamberSize(row.a, row.b);
        double a = 0, b = 0;
        well.getChamberSize(a, b);
        EXPECT_EQ(a, row.expectA) << row.a << " " << row.b;
        EXPECT_EQ(b, row.expectB);
    }
    well.setDrawShaftDiameter(-0.5);
    EXPECT_EQ(well.drawShaftDiameter(), 1.0);
    well.setDrawChamberSize(-1, 3);
    double a = 0, b = 0;
    well.getDrawChamberSize(a, b);
    EXPECT_EQ(a, 2.0);
    // The argument is the new state of the flag: 1 marks the tray as defined and 0 as undefined.
    well.undefineZLotka(1);
    EXPECT_EQ(well.isZLotkaDefined(), 1);
    well.undefineZLotka(0);
    EXPECT_EQ(well.isZLotkaDefined(), 0);
}

TEST_F(WellNode, DrawSizesMoveTheInscriptionOutward) {
    TqDbShaft well(nullptr);
    well.setDrawShaftDiameter(3);
    EXPECT_EQ(well.vectorInscription(), ZcGeVector3d(3, 0, 0));
    // A second new well, so that its shift starts from the default inscription and not from the
    // one already moved by the diameter.
    TqDbShaft chamber(nullptr);
    chamber.setDrawChamberSize(4, 1);
    EXPECT_EQ(chamber.vectorInscription(), ZcGeVector3d(3, 0, 0));
    // A vector of no length stays where it is.
    TqDbShaft flat(nullptr);
    // A zero vector has no direction to be lengthened along. The sizes themselves are still
    // stored, as the diameter 5 shows.
    flat.setVectorInscription(ZcGeVector3d(0, 0, 0));
    flat.setDrawShaftDiameter(5);
    flat.setDrawChamberSize(6, 6);
    EXPECT_EQ(flat.vectorInscription(), ZcGeVector3d(0, 0, 0));
    EXPECT_EQ(flat.drawShaftDiameter(), 5.0);
}

TEST_F(WellNode, TopAndBottomComeFromThePipesTheDesignTopAndTheTray) {
    nttest::buildNet(net, {{0, 0}});
    TqDbShaft* single = net.addShaft(0, TqDbVertex::kShaft);
    ASSERT_NE(single, nullptr);
    // No pipe gives an elevation here, so the top falls back to 1.0 over a bottom of 0.0 until a
    // design top is set.
    EXPECT_EQ(single->zTop(), 1.0);
    single->setZRedTop(3.0);
    EXPECT_EQ(single->zTop(), 3.0);
    EXPECT_EQ(single->zBottom(), 0.0);
    // With no pipes the tray alone lowers the bottom.
    single->setZLotka(-0.5);
    EXPECT_EQ(single->zBottom(), -0.5);

    TqDbNet line;
    nttest::buildNet(line, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(line, 0, 100, 99);
    nttest::setRunElevations(line, 1, 98.5, 98);
    TqDbShaft* first = line.addShaft(0, TqDbVertex::kShaft);
    TqDbShaft* middle = line.addShaft(1, TqDbVertex::kShaft);
    TqDbShaft* last = line.addShaft(2, TqDbVertex::kShaft);
    // An end vertex meets a single pipe end, so top and bottom are the same elevation.
    EXPECT_EQ(first->zTop(), 100.0);
    EXPECT_EQ(first->zBottom(), 100.0);
    // The top is the highest pipe end, max(99, 98.5) = 99, and the bottom the lowest, 98.5.
    EXPECT_EQ(middle->zTop(), 99.0);
    EXPECT_EQ(middle->zBottom(), 98.5);
    EXPECT_EQ(last->zTop(), 98.0);
    middle->setZLotka(99.5);
    EXPECT_EQ(middle->zBottom(), 98.5) << "a tray above the pipes does not raise the bottom";
    // Below the lowest pipe end of 98.5, the tray reads back exactly as it was set.
    middle->setZLotka(97.0);
    EXPECT_EQ(middle->zLotka(), 97.0);

    TqDbNet atThree;
    nttest::buildNet(atThree, {{0, 0}, {10, 0}});
    nttest::setRunElevations(atThree, 0, 3.0, 3.0);
    TqDbShaft* well = atThree.addShaft(1, TqDbVertex::kShaft);
    // The getter is capped as well: a tray of 5.0 over pipes at 3.0 reads back as min(5.0, 3.0) =
    // 3.0.
    well->setZLotka(5.0);
    EXPECT_EQ(well->zLotka(), 3.0);

    // This well knows the network but is not one of its vertices, so the pipe elevations of the
    // line do not reach it.
    TqDbShaft stray(&line);
    stray.setZRedTop(7.0);
    EXPECT_EQ(stray.zTop(), 7.0) << "not in its network: the design top";
    EXPECT_EQ(stray.zBottom(), 0.0);
}

TEST_F(WellNode, TheNetworkMakesWellsAndChambersOnly) {
    threeVertices();
    // The defaults have to be in place before addShaft, because the new node is expected to carry
    // them as soon as it is returned.
    net.setDrawShaftDiamDefault(1.5);
    net.setDrawChamberSizeDefault(3.0, 2.0);
    // Vertex 1 exists and is still a plain node, so the type alone causes this refusal.
    EXPECT_EQ(net.addShaft(1, static_cast<TqDbVertex::TypeVertex>(4)), nullptr);
    // Three vertices give the indexes 0 to 2, so 3 is one past the end.
    EXPECT_EQ(net.addShaft(3, TqDbVertex::kShaft), nullptr);
    EXPECT_EQ(net.addShaft(-1, TqDbVertex::kShaft), nullptr);
    TqDbShaft* chamber = net.addShaft(1, TqDbVertex::kChamber);
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(chamber->typeVertex(), TqDbVertex::kChamber);
    // The new object takes over the place of the old vertex. The refused calls before it must have
    // left the node as it was.
    EXPECT_EQ(net.vertex(1), chamber);
    EXPECT_EQ(chamber->id(), 1);
    EXPECT_EQ(chamber->drawShaftDiameter(), 1.5);
    double a = 0, b = 0;
    chamber->getDrawChamberSize(a, b);
    EXPECT_EQ(a, 3.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(net.addShaft(1, TqDbVertex::kShaft), nullptr) << "already of the well family";
    TqDbShaft* well = net.addShaft(0, TqDbVertex::kShaft);
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->typeVertex(), TqDbVertex::kShaft);
}

// The pick radius is the whole draw diameter times the output scale, which is twice the radius of
// the drawn circle.
TEST_F(WellNode, APointWithinTheDrawDiameterIsInside) {
    threeVertices();
    tqobSetOutputScale(2.0, db());
    TqDbShaft* well = net.addShaft(1, TqDbVertex::kShaft);
    well->setDrawShaftDiameter(1.5);
    // 2.0 * 1.5 = 3, so the point 2.7 away is inside and the one 3.03 away is outside.
    const double reach = 2.0 * 1.5;
    EXPECT_TRUE(well->isPointInside(ZcGePoint2d(10 + 0.9 * reach, 0)));
    EXPECT_FALSE(well->isPointInside(ZcGePoint2d(10, 1.01 * reach)));
    well->nodeScheme()->setScheme(L"Узел");
    // An offset far larger than the reach of 3: if picking followed the scheme, the node's own
    // centre would no longer be hit.
    well->nodeScheme()->setOffset(100, 0);
    EXPECT_TRUE(well->isPointInside(ZcGePoint2d(10, 0))) << "without the scheme's offset";
    // In virtual mode even the centre is not picked.
    well->setVirtualMode(1);
    EXPECT_FALSE(well->isPointInside(ZcGePoint2d(10, 0)));
}

TEST_F(WellNode, TheSizeGripSetsTheDrawDiameter) {
    threeVertices();
    tqobSetOutputScale(2.0, db());
    TqDbShaft* well = net.addShaft(1, TqDbVertex::kShaft);
    ZcGePoint3dArray points;
    // These arrays run parallel to points: entry i of each describes grip i.
    ZcArray<int> types, kinds, ids;
    ZcGeVector2dArray directions;
    ASSERT_EQ(well->getGripPoints(points, &types, &directions, &kinds, &ids), 1);
    ASSERT_EQ(points.length(), 1) << "numbers hidden: the size grip only";
    // The default draw diameter 1 at scale 2 has a drawn radius of 1, so the grip lies at 10 - 1 =
    // 9. Its height is the top of the well, 99.
    EXPECT_EQ(points[0], ZcGePoint3d(9, 0, 99));
    EXPECT_EQ(types[0], 3);
    EXPECT_EQ(directions[0], ZcGeVector2d(1, 0));
    EXPECT_EQ(kinds[0], 2);
    EXPECT_EQ(ids[0], 1);

    // Dragged 2 units further out: the radius 3 is 1.5 output units.
    ASSERT_EQ(well->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(-2, 0, 0)), 1);
    // The grip went from x = 9 to x = 7, a radius of 3. Divided by the scale 2 that is 1.5, and
    // doubled it is the diameter 3.
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 3.0);
    EXPECT_EQ(well->vectorInscription(), ZcGeVector3d(3, 0, 0));
    // Dropped on the centre: nothing changes.
    well->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(3, 0, 0));
    // The grip at x = 7 moved by 3 lands on x = 10. A radius of zero must not be stored as a size.
    EXPECT_DOUBLE_EQ(well->drawShaftDiameter(), 3.0);

    // A shown scheme turns with the grip.
    well->nodeScheme()->setScheme(L"Узел");
    // Only the direction of this vector places the grip. Its length 2 has no part in the distance,
    // which stays the drawn radius.
    well->nodeScheme()->setVectorMainWay(ZcGeVector2d(0, 2));
    points.removeAll();
    well->getGripPoints(points);
    // Diameter 3 at scale 2 gives the radius 3, now measured along (0, 1).
    EXPECT_EQ(points[0], ZcGePoint3d(10, 3, 99));
    well->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(1, 1, 0));
    // The grip at (0, 3) from the centre moved by (1, 1) ends at (1, 4), and that vector is kept
    // as it is, without being normalized.
    EXPECT_EQ(well->nodeScheme()->vectorMainWay(), ZcGeVector2d(1, 4));

    // The inscription's grip follows the size grip and moves the text.
    TqDbNet::PrefixMap prefixes;
    // The number has to have a prefix and be switched on before the well offers a grip for its
    // text.
    prefixes.SetAt(TqDbVertex::kNumberShaft, L"К");
    net.setPrefixMap(prefixes);
    net.setNumberShaftVisible(1);
    // The arrays are emptied first, so the lengths below count the grips of this call alone.
    points.removeAll();
    types.removeAll();
    ASSERT_EQ(well->getGripPoints(points, &types), 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(types[1], 2);
    // Taken after the scheme's drag, which may itself have changed the size and the inscription.
    // The last drag is compared with this state.
    const ZcGeVector3d before = well->vectorInscription();
    const double diameter = well->drawShaftDiameter();
    well->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(4, 0, 0));
    // The inscription is held in output units, so 4 drawing units at scale 2 move it by 2.
    EXPECT_EQ(well->vectorInscription(), before + ZcGeVector3d(2, 0, 0));
    EXPECT_EQ(well->drawShaftDiameter(), diameter);
}

TEST_F(WellNode, CopiesTakeTheEffectiveTrayAndTheSizes) {
    threeVertices();
    TqDbShaft* source = net.addShaft(1, TqDbVertex::kShaft);
    source->setZLotka(120.0);  // above the pipes: the bottom stays 98.5
    source->setVectorAxis(ZcGeVector2d(0, 1));
    source->setMaterialRing(L"Железобетон");
    source->setTypeRing(L"КС-10");
    source->setShaftDiameter(1.5);
    source->setDrawShaftDiameter(2.0);
    source->setChamberSize(3, 4);
    source->setDrawChamberSize(5, 6);
    source->setShaftNumber(17);
    // The copy belongs to the network by pointer only and sits at no vertex, so what it reports
    // has to come from the source.
    TqDbShaft copy(&net);
    copy.copyFrom(source);
    EXPECT_EQ(copy.isZLotkaDefined(), 1);
    copy.undefineZLotka(1);
    EXPECT_EQ(copy.vectorAxis(), ZcGeVector2d(0, 1));
    EXPECT_EQ(copy.materialRing(), CString(L"Железобетон"));
    EXPECT_EQ(copy.typeRing(), CString(L"КС-10"));
    EXPECT_EQ(copy.shaftDiameter(), 1.5);
    EXPECT_EQ(copy.drawShaftDiameter(), 2.0);
    EXPECT_EQ(copy.shaftNumber(), 0) << "not copied";
    double a = 0, b = 0;
    // The draw sides 5 and 6 differ from each other and from the real sides 3 and 4, so a swapped
    // side or a mixed-up pair would show.
    copy.getDrawChamberSize(a, b);
    EXPECT_EQ(a, 5.0);
    EXPECT_EQ(b, 6.0);

    // The narrower copy takes the look of the symbol only. The source's real diameter of 1.5 must
    // leave the default 1.0 alone.
    TqDbShaft look(&net);
    EXPECT_EQ(look.copyDrawingParam(source), 1);
    EXPECT_EQ(look.drawShaftDiameter(), 2.0);
    EXPECT_EQ(look.vectorAxis(), ZcGeVector2d(0, 1));
    EXPECT_EQ(look.shaftDiameter(), 1.0) << "a real size is no drawing parameter";
}

TEST_F(WellNode, TheWellIsFiledAndReadBack) {
    threeVertices();
    TqDbShaft* well = net.addShaft(1, TqDbVertex::kShaft);
    // Below the lowest pipe end of 98.5, so the cap on the tray does not come into play when it is
    // written.
    well->setZLotka(97.25);
    well->setVectorAxis(ZcGeVector2d(1, 1));
    well->setMaterialRing(L"Кирпич");
    well->setTypeRing(L"КЦ");
    well->setShaftDiameter(2.0);
    well->setDrawShaftDiameter(1.2);
    well->setChamberSize(3, 2.5);
    well->setDrawChamberSize(2.5, 1.5);
    well->addJoinedNet(L"Выпуск", 4);
    ZcDbDwgFiler stream;
    ASSERT_EQ(well->dwgOutFields(&stream), Zcad::eOk);
    // Writing leaves the filer at its end, so it has to be rewound before the same bytes can be
    // read.
    stream.rewind();
    TqDbShaft back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // Nothing left over means the reader takes exactly the fields that were written. One field too
    // few or too many would shift whatever follows the well in a drawing.
    EXPECT_EQ(stream.bytesLeft(), 0u);
    EXPECT_EQ(back.isZLotkaDefined(), 1);
    EXPECT_EQ(back.vectorAxis(), ZcGeVector2d(1, 1));
    EXPECT_EQ(back.materialRing(), CString(L"Кирпич"));
    EXPECT_EQ(back.typeRing(), CString(L"КЦ"));
    EXPECT_EQ(back.shaftDiameter(), 2.0);
    EXPECT_EQ(back.drawShaftDiameter(), 1.2);
    // Joined networks travel with the well's other fields.
    EXPECT_EQ(back.numJoinNet(), 1);
    double a = 0, b = 0;
    back.getChamberSize(a, b);
    EXPECT_EQ(b, 2.5);
    back.getDrawChamberSize(a, b);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(b, 1.5);
}

// A well's own part after the connector's fields.
ZcDbDwgFiler& connectorPart(ZcDbDwgFiler& f, TqDbNet& net) {
    // A temporary connector writes the inherited fields in the current layout. Returning the filer
    // lets the caller chain the well's version right after them.
    TqDbConnector(&net).dwgOutFields(&f);
    return f;
}

// The reader has to check the version before it takes any of the well's fields. An unknown layout
// is answered with eMakeMeProxy, and the members keep their defaults.
TEST_F(WellNode, ANewerWellVersionIsRefusedAndOldStreamsReadVersionOne) {
    threeVertices();
    ZcDbDwgFiler newer;
    // 2 is one above the version that a new well reports.
    connectorPart(newer, net).writeInt16(2);
    // The tray flag comes first after the version. Had the reader gone on, this true would have
    // marked the tray as defined.
    newer.writeBoolean(true);
    newer.rewind();
    TqDbShaft refused(&net);
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(refused.isZLotkaDefined(), 0) << "only the version was read";
    EXPECT_EQ(refused.drawShaftDiameter(), 1.0);

    // Set before reading, because the network's stream version decides whether a version number is
    // expected in front of each part.
    TqNtNetAccess::setStreamVersion(net, 5);
    // Built by hand, since dwgOutFields writes the current layout. The order of the writes below
    // is the order in which the reader takes them.
    ZcDbDwgFiler old;
    old.writeBoolean(false);  // node: virtual mode, id, tops, inscription, number
    old.writeInt32(30);
    old.writeDouble(0);
    old.writeDouble(0);
    old.writeVector3d(ZcGeVector3d(2, 0, 0));
    old.writeInt32(-1);
    for (int i = 0; i < 4; ++i) old.writeDouble(0);  // connector
    old.writeInt32(0);
    ZcGeDwgIO::outFields(&old, ZcArray<int>());
    for (int k = 0; k < 3; ++k) ZcGeDwgIO::outFields(&old, ZcArray<double>());
    // With the flag false no tray elevation follows, and the axis comes next.
    old.writeBoolean(false);  // the well, version 1 layout without the version
    old.writeVector2d(ZcGeVector2d(0, 1));
    // The draw diameter comes first, then the two draw sides. The real diameter 1.6 follows only
    // after the strings, so a mix-up of drawn and real sizes would show.
    old.writeDouble(0.8);
    old.writeDouble(2.2);
    old.writeDouble(1.1);
    old.writeString(L"М");
    // The second string is the ring type. The two differ so that a swap is noticed.
    old.writeString(L"Т");
    old.writeDouble(1.6);
    old.writeDouble(2.0);
    old.writeDouble(2.0);
    old.rewind();
    TqDbShaft back(&net);
    ASSERT_EQ(back.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(old.bytesLeft(), 0u);
    // 0 marks a well read from a stream that carried no version of its own.
    EXPECT_EQ(back.versionTqDbShaft(), 0);
    EXPECT_EQ(back.drawShaftDiameter(), 0.8);
    EXPECT_EQ(back.shaftDiameter(), 1.6);
    EXPECT_EQ(back.typeRing(), CString(L"Т"));
}

}  // namespace
