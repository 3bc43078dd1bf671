// The network's grip list and the grip data it hands the host: the order of
// casings, plan, inscriptions, nodes and breaks, the kinds and ids, wells at
// their bottom, arcs, closed networks, blocked networks, the records' life,
// the glyphs, the right-click hook and the object snaps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "internal/tqntnetaccess.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnttesting.h"

namespace {

// One grip of the list with everything the list gives for it.
struct ListedGrip {
    ZcGePoint3d point;
    // Type and kind must be read together. Kind 1 is a vertex and kind 2 a well's size grip, kind
    // 3 a casing end and kind 4 the casing's inscription. Kind 0 covers span middles (type 11
    // straight, type 1 arc), inscriptions (type 2) and break ends (type 4).
    int type, kind, id;
    ZcGeVector2d direction;
};

std::vector<ListedGrip> listGrips(const TqDbNet& net) {
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    ZcArray<int> types, kinds, ids;
    ZcGeVector2dArray directions;
    // Types, kinds and ids are all integer arrays, so the compiler would not notice two of them
    // swapped here; the directions stand second among the four.
    EXPECT_EQ(net.getGripPoints(points, modes, geomIds, &types, &directions, &kinds, &ids),
              Zcad::eOk);
    std::vector<ListedGrip> grips;
    // The points set the count and the other arrays are indexed without a check, so this relies on
    // the list giving one entry in each of them per grip.
    for (int i = 0; i < points.length(); ++i)
        grips.push_back({points[i], types[i], kinds[i], ids[i], directions[i]});
    return grips;
}

// Plays the host's part, which owns the grip data it is given and deletes them. The records behind
// their appData belong to the network and are not deleted here.
struct GripData {
    ZcDbGripDataPtrArray grips;
    ~GripData() {
        for (ZcDbGripData* grip : grips) delete grip;
    }
};

using NetworkGrips = nttest::NetworkDrawing;

TEST_F(NetworkGrips, AnOpenStraightSpanGivesTwoVerticesAndItsMiddle) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    const std::vector<ListedGrip> grips = listGrips(net);
    ASSERT_EQ(grips.size(), 3u);
    // Vertices and middles alternate along the network. A middle's id is its span's index, so the
    // ids run 0, 0, 1 and not 0, 1, 2.
    const int types[] = {0, 11, 0}, kinds[] = {1, 0, 1}, ids[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grips[i].type, types[i]) << i;
        EXPECT_EQ(grips[i].kind, kinds[i]) << i;
        EXPECT_EQ(grips[i].id, ids[i]) << i;
    }
    EXPECT_TRUE(grips[1].point.isEqualTo(ZcGePoint3d(5, 0, 0)));
    // A straight middle's direction is the span's tangent.
    EXPECT_NEAR(grips[1].direction.y, 0.0, 1e-12);
    // The sign matters: the tangent runs from the first vertex to the second, and the check of y
    // alone would accept the reverse.
    EXPECT_GT(grips[1].direction.x, 0.0);

    // The index form lists the same points.
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    // Called through the base class, so that the form with three arrays is chosen and not the
    // network's longer one.
    ASSERT_EQ(static_cast<const ZcDbEntity&>(net).getGripPoints(points, modes, geomIds), Zcad::eOk);
    EXPECT_EQ(points.length(), 3);
}

TEST_F(NetworkGrips, AClosedNetworkHasNoGripForItsLastVertex) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    // The fourth vertex lies on the first. Open, the same four vertices and three spans would give
    // seven grips; closing drops the one for the last vertex.
    net.setClosed(true);
    const std::vector<ListedGrip> grips = listGrips(net);
    ASSERT_EQ(grips.size(), 6u);  // three vertices, three middles
    std::vector<int> vertexIds;
    for (const ListedGrip& g : grips)
        if (g.kind == 1) vertexIds.push_back(g.id);
    EXPECT_EQ(vertexIds, (std::vector<int>{0, 1, 2}));
}

TEST_F(NetworkGrips, AWellVertexGripLiesAtTheWellsBottom) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 10.0, 9.0);
    nttest::setRunElevations(net, 1, 9.0, 8.0);
    auto* well = net.addShaft(1, TqDbVertex::kShaft);
    ASSERT_NE(well, nullptr);
    const std::vector<ListedGrip> grips = listGrips(net);
    const ListedGrip* atWell = nullptr;
    // The vertex grip and the size grip both carry the well's id, so the kind is needed to tell
    // them apart.
    for (const ListedGrip& g : grips)
        if (g.kind == 1 && g.id == well->id()) atWell = &g;
    ASSERT_NE(atWell, nullptr);
    EXPECT_DOUBLE_EQ(atWell->point.z, well->zBottom());
    EXPECT_NEAR(atWell->point.x, 10.0, 1e-9);
    // The well's own size grip follows the plan grips: kind 2 with its id.
    bool sizeGrip = false;
    for (const ListedGrip& g : grips) sizeGrip |= g.kind == 2 && g.id == well->id();
    EXPECT_TRUE(sizeGrip);
}

TEST_F(NetworkGrips, AnArcSpanHasAType1MiddleAlongX) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // The sagitta is the bulge times half the chord: 0.5 * 5 = 2.5. The check below takes the
    // absolute value because the sign of the bulge decides the side.
    net.setBulgeAt(0, 0.5);
    const std::vector<ListedGrip> grips = listGrips(net);
    ASSERT_EQ(grips.size(), 3u);
    EXPECT_EQ(grips[1].type, 1);
    EXPECT_EQ(grips[1].kind, 0);
    EXPECT_EQ(grips[1].id, 0);
    EXPECT_EQ(grips[1].direction, ZcGeVector2d(1, 0));
    // The arc's middle lies off the chord by the bulge's sagitta.
    EXPECT_NEAR(grips[1].point.x, 5.0, 1e-9);
    EXPECT_NEAR(std::fabs(grips[1].point.y), 0.5 * 5.0, 1e-9);
}

TEST_F(NetworkGrips, TheListRunsCasingsPlanInscriptionsNodesThenBreakStartsAndEnds) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* casing = new TqDbCase();
    casing->setId(7);
    // Casing distances count from the start of their own span. Span 1 begins at x = 10, so 2 and 5
    // put the end grips at 12 and 15, and the casing's inscription grip lies midway at 13.5.
    casing->setStartDist(2.0);
    casing->setEndDist(5.0);
    net.segmentInfo(1)->addCase(casing);
    TqNtNetAccess::appendInscription(net, 0.5);
    // The whole part of a parameter is the span and the fraction the place in it: 1.2 is 10 + 0.2
    // * 10 = 12. The farther break is added first, so the expected starts 12, 6 and ends 14, 8
    // show the order of adding, not of position.
    ASSERT_EQ(net.addBreakOfNet(1.2, 1.4), 1);
    ASSERT_EQ(net.addBreakOfNet(0.6, 0.8), 1);
    const std::vector<ListedGrip> grips = listGrips(net);
    // Three casing grips, five plan grips, one inscription and two ends for each of two breaks.
    // This has to stop the test on failure, as the loop below indexes tables of exactly 13
    // entries.
    ASSERT_EQ(grips.size(), 3u + 5u + 1u + 4u);
    const int types[] = {4, 4, 2, 0, 11, 0, 11, 0, 2, 4, 4, 4, 4};
    const int kinds[] = {3, 3, 4, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < grips.size(); ++i) {
        EXPECT_EQ(grips[i].type, types[i]) << i;
        EXPECT_EQ(grips[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(grips[0].id, 7);
    EXPECT_NEAR(grips[0].point.x, 12.0, 1e-9);
    EXPECT_NEAR(grips[1].point.x, 15.0, 1e-9);
    EXPECT_NEAR(grips[2].point.x, 13.5, 1e-9);
    EXPECT_NEAR(grips[8].point.x, 5.0, 1e-9);
    // Break starts in break order, then the ends; each points to its
    // span's start (starts) or end vertex (ends).
    EXPECT_NEAR(grips[9].point.x, 12.0, 1e-9);
    EXPECT_NEAR(grips[10].point.x, 6.0, 1e-9);
    EXPECT_NEAR(grips[11].point.x, 14.0, 1e-9);
    EXPECT_NEAR(grips[12].point.x, 8.0, 1e-9);
    EXPECT_LT(grips[9].direction.x, 0.0);
    EXPECT_GT(grips[11].direction.x, 0.0);
}

// A right-click handler as an outside command module installs one.
ZcDbGripOperations::ReturnValue netRightClick(ZcDbGripData*, const ZcDbObjectId&, int) {
    // The body does nothing because the test only compares the function's address with what the
    // grips carry.
    return ZcDbGripOperations::eOk;
}

TEST_F(NetworkGrips, GripDataCarryRecordsUntilTheHostDeletesThem) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // Set before the grips are asked for, since the handler is put into the grip data when they
    // are made.
    tqntSetRtClkHandler(&netRightClick);
    {
        GripData data;
        ASSERT_EQ(net.getGripPoints(data.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        ASSERT_EQ(data.grips.length(), 3);
        EXPECT_EQ(net.gripRecordCount(), 3);
        for (int i = 0; i < 3; ++i) {
            auto* record = static_cast<TqDbNet::GripRecord*>(data.grips[i]->appData());
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->gripIndex, i);
            EXPECT_EQ(data.grips[i]->rtClk(), i == 1 ? nullptr : &netRightClick) << i;
            // Grips 0 and 2 are vertices 0 and 1, hence i / 2; the middle belongs to no single
            // vertex and holds -1.
            EXPECT_EQ(record->vertexIndex, i == 1 ? -1 : i / 2) << i;
            EXPECT_NE(data.grips[i]->hoverDimensionFunc(), nullptr);
        }
        // The glyph of the record's type is drawn.
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(data.grips[1]->worldDraw()(data.grips[1], &wd, ZcDbObjectId(),
                                               ZcDbGripOperations::kHotGrip, nullptr, 1.0));
        EXPECT_FALSE(wd.primitives().empty());
        // The end of a grip edit keeps the records, because the host still holds grip data
        // pointing to them. Only the notice that the grips are to be deleted frees them.
        net.gripStatus(ZcDb::kGripsDone);
        EXPECT_EQ(net.gripRecordCount(), 3);
        net.gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(net.gripRecordCount(), 0);
    }
    tqntSetRtClkHandler(nullptr);
    // Declared after the network, so these grip data are destroyed first and the records they
    // point to afterwards.
    GripData without;
    ASSERT_EQ(net.getGripPoints(without.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    EXPECT_EQ(without.grips[0]->rtClk(), nullptr);
    // Records still held go with the network.
}

TEST_F(NetworkGrips, ABlockedNetworkOffersNoGrips) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setBlocked(true);
    GripData data;
    // The refusal comes before anything is made: the status is not eOk, and neither grip data nor
    // records are left behind.
    EXPECT_EQ(net.getGripPoints(data.grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), 87);
    EXPECT_EQ(data.grips.length(), 0);
    EXPECT_EQ(net.gripRecordCount(), 0);
}

TEST_F(NetworkGrips, ANetworkOfOneVertexHasNoPlanGrips) {
    TqDbNet net;
    nttest::buildNet(net, {{3, 4}});
    EXPECT_TRUE(listGrips(net).empty());
}

TEST_F(NetworkGrips, SnapsAnswerNothingWhileTheNetworkIsDragged) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 5}});
    // Asks for end snaps near the vertex at (10, 0) with fresh arrays each time. The status is eOk
    // in both states, so only the number of points shows whether the network answered.
    auto snaps = [&] {
        ZcGePoint3dArray points;
        ZcDbIntArray geomIds;
        EXPECT_EQ(net.getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(9, 1, 0), ZcGePoint3d(),
                                     ZcGeMatrix3d(), points, geomIds),
                  Zcad::eOk);
        return points.length();
    };
    EXPECT_GT(snaps(), 0);
    tqheadless::RecordingWorldDraw dragging;
    dragging.setDragging(true);
    // The network remembers from its last drawing whether it is being dragged. The snap call gets
    // no such flag, so a drawing without dragging must follow before snaps answer again.
    net.draw2d(&dragging);
    EXPECT_EQ(snaps(), 0);
    tqheadless::RecordingWorldDraw still;
    net.draw2d(&still);
    EXPECT_GT(snaps(), 0);
}

TEST_F(NetworkGrips, SharedRotationAndActiveBounds) {
    TqDbNet net;
    ZcArray<int> bounds;
    bounds.append(3);
    EXPECT_EQ(net.getActiveGripBounds(bounds), 1);
    EXPECT_EQ(net.getActiveGripBounds(ZcArray<int>()), 1);
    TqDbNet::setUCSRotation(1, 0.25, ZcGeVector3d(0, 1, 0));
    EXPECT_EQ(TqDbNet::m_bUseRotate, 1);
    EXPECT_EQ(TqDbNet::m_dUCSRotationAngle, 0.25);
    EXPECT_EQ(TqDbNet::m_objUCSNormal, ZcGeVector3d(0, 1, 0));
    // These values are static and shared by all networks, so they are put back for the tests that
    // follow in the same process.
    TqDbNet::setUCSRotation(0, 0.0, ZcGeVector3d::kZAxis);
}

}  // namespace
