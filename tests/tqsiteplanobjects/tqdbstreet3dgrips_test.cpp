// Grips of a 3D street: their order and places (corner arcs of the radius
// plus the left width), their glyph routines, the moves, and the
// dimensions: the leg ending at a vertex and a radius that cannot be
// edited, refitted after a move.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cvtesting.h"
#include "support/drawingtesting.h"
#include "headless/scriptedinput.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimension.h"

namespace grips3dtest {

constexpr double kEps = 1e-7;

// A single section with one band of 2 on each side, so the left width that enters every corner arc
// below is 2.
TqRsStreetSection twoWide() {
    TqRsStreetSection::TqBand band;
    band.width = 2.0;
    TqRsStreetSection::COneSection one;
    one.name = L"two";
    one.leftBands = {band};
    one.rightBands = {band};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

// Returns a street the caller must own: the tests hold it in a unique_ptr or hand it to the
// drawing. The radius goes on every vertex, the two ends included, though an end has no corner to
// round and gets no arc grips. A radius of 0 makes all the joins sharp.
TqDbStreet3D* street(const std::vector<ZcGePoint2d>& points, double radius) {
    auto* s = new TqDbStreet3D;
    s->setSection(twoWide());
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(points[i].x, points[i].y, 0));
        v->setSectionIndex(0);
        v->setRadius(radius);
        v->setJoinType(radius > 0 ? kTqJoinRounded : kTqJoinSharp);
        s->appendVertex(std::move(v));
    }
    return s;
}

// Asks the street for its grips and keeps what the tests need in three parallel lists, index for
// index. The host's grip records are deleted here, while the TqGpData behind them stays with the
// street, so the pointers remain usable after the loop.
struct Taken {
    std::vector<TqGpData*> data;
    std::vector<bool> glyph, hot;
    explicit Taken(const TqDbStreet3D& s) {
        ZcDbGripDataPtrArray grips;
        EXPECT_EQ(s.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        for (ZcDbGripData* g : grips) {
            data.push_back(static_cast<TqGpData*>(g->appData()));
            glyph.push_back(g->worldDraw() != nullptr);
            hot.push_back(g->hotGripFunc() != nullptr);
            delete g;
        }
    }
};

void expectAt(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, 0.0, kEps);
}

struct Street3DGrips : cvtest::LoadedSitePlan {};

// A left turn at (10, 0): radius 2 plus the left width 2, about (6, 4).
TEST_F(Street3DGrips, TheGripsOfARoundedCornerStandOnTheArcOfTheLeftWidth) {
    std::unique_ptr<TqDbStreet3D> s(street({{0, 0}, {10, 0}, {10, 10}}, 2.0));
    const Taken t(*s);
    using K = TqGpData;
    std::vector<int> kinds;
    for (const TqGpData* d : t.data) kinds.push_back(d->gripKind);
    // The start vertex comes first. Vertex 1 then gives its three arc grips, its own grip and the
    // middle of the leg that ends at it; the last vertex has no arc and gives only the last two.
    EXPECT_EQ(kinds, (std::vector<int>{K::kVertex, K::kArcStart, K::kArcEnd, K::kArcMiddle,
                                       K::kVertex, K::kLegMiddle, K::kVertex, K::kLegMiddle}));
    ASSERT_EQ(t.data.size(), 8u);
    // The arc radius is 2 + 2 = 4, and at a right angle the tangent length equals it: the arc
    // leaves the first leg at 10 - 4 = 6 and joins the second at y = 4.
    expectAt(t.data[1]->gripPoint, 6, 0);
    expectAt(t.data[2]->gripPoint, 10, 4);
    expectAt(t.data[3]->gripPoint, 6 + 4 / std::sqrt(2.0), 4 - 4 / std::sqrt(2.0));
    // Leg middles halve the straight part only: 0 to 6 gives 3, and 4 to 10 on the second leg
    // gives 7.
    expectAt(t.data[5]->gripPoint, 3, 0);
    expectAt(t.data[7]->gripPoint, 10, 7);
    // Glyphs: arcs and the rounded vertex; the other vertices and the legs
    // are left to the host. Vertex grips carry a hot-grip routine.
    EXPECT_EQ(t.glyph, (std::vector<bool>{false, true, true, true, true, false, false, false}));
    EXPECT_EQ(t.hot, (std::vector<bool>{true, false, false, false, true, false, true, false}));
    EXPECT_EQ(s->numGripData(), 8);
    // Dropping the dimension data must leave the grips in place; only the second status empties
    // the list.
    s->gripStatus(ZcDb::kDimDataToBeDeleted);
    EXPECT_EQ(s->numGripData(), 8);
    s->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(s->numGripData(), 0);
}

TEST_F(Street3DGrips, MovesAreCheckedAndRefusedDuringCreation) {
    std::unique_ptr<TqDbStreet3D> s(street({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, 0.0));
    const Taken t(*s);
    // A leg grip carries the index of the vertex its leg ends at, so kLegMiddle with 2 is the leg
    // from vertex 1 to vertex 2.
    auto find = [&](int kind, int vertex) -> TqGpData* {
        for (TqGpData* d : t.data)
            if (d->gripKind == kind && d->vertexIndex == vertex) return d;
        return nullptr;
    };
    // A refused move also returns eOk, so only the vertex position afterwards tells whether it was
    // taken.
    auto move = [&](TqGpData* g, const ZcGeVector3d& by) {
        ZcDbVoidPtrArray list;
        list.append(g);
        EXPECT_EQ(s->moveGripPointsAt(list, by, 0), Zcad::eOk);
    };
    move(find(TqGpData::kLegMiddle, 2), ZcGeVector3d(3, 1, 0));
    // The leg runs along y, so of the shift (3, 1) only the 3 across it counts, and both ends keep
    // their y.
    expectAt(s->getVertexAt(1)->getVertex(), 13, 0);
    expectAt(s->getVertexAt(2)->getVertex(), 13, 10);
    // Onto the neighbour: refused.
    move(find(TqGpData::kVertex, 3), ZcGeVector3d(-7, 0, 0));
    // The leg move has put vertex 2 at (13, 10), exactly where 20 - 7 would bring vertex 3.
    expectAt(s->getVertexAt(3)->getVertex(), 20, 10);
    // Sharply back to (12, 9): the left offsets meet beyond the short last
    // segment, the inner corner cannot be made and the vertex goes back.
    move(find(TqGpData::kVertex, 3), ZcGeVector3d(-8, -1, 0));
    expectAt(s->getVertexAt(3)->getVertex(), 20, 10);
    // The flag outlives the street, so it is set back to 0 right after the move, before the
    // checks. The scripted input has to exist before the move for its transcript to hold the
    // message.
    setCreationProcess(1);
    tqheadless::ScriptedInput in;
    move(find(TqGpData::kVertex, 3), ZcGeVector3d(0, 5, 0));
    setCreationProcess(0);
    expectAt(s->getVertexAt(3)->getVertex(), 20, 10);
    EXPECT_NE(in.transcript().find(L"\nЗавершите построение предыдущего проезда\n"),
              std::wstring::npos);
}

TEST_F(Street3DGrips, DimensionsShowTheLegBeforeAndAFixedRadiusAndFollowAMove) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), street({{0, 0}, {10, 0}, {10, 10}}, 2.0));
    std::vector<TqGpData*> data;
    {
        // The block closes the street again before the callbacks, which get only its id, and
        // before it is opened for write further down.
        ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForRead);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        data = Taken(*s.object()).data;
    }
    ASSERT_EQ(data.size(), 8u);
    // Calls the hover or the hot-grip callback as the host would, with a grip record on the stack
    // that carries the street's data. The dimension data put out is owned by the caller from here
    // on.
    auto show = [&](TqGpData* g, bool hot) {
        ZcDbGripData host;
        host.setAppData(g);
        ZcDbDimDataPtrArray out;
        (hot ? TqDbStreet3D::hotGripDimensionCbackFunc : TqDbStreet3D::hoverDimensionCbackFunc)(
            &host, id, 10.0, out);
        std::vector<std::unique_ptr<ZcDbDimData>> owned;
        for (ZcDbDimData* d : out) owned.emplace_back(d);
        return owned;
    };
    // Vertex 0 shows nothing; vertex 1 only the leg before it.
    EXPECT_TRUE(show(data[0], false).empty());
    // The result stays in scope to the end of the test because its dimension is read again after
    // the move.
    const auto leg = show(data[4], true);
    ASSERT_EQ(leg.size(), 1u);
    auto* aligned = ZcDbAlignedDimension::cast(leg[0]->dimension());
    ASSERT_NE(aligned, nullptr);
    expectAt(aligned->xLine1Point(), 0, 0);
    expectAt(aligned->xLine2Point(), 10, 0);
    const auto radius = show(data[1], true);
    ASSERT_EQ(radius.size(), 1u);
    auto* radial = ZcDbRadialDimension::cast(radius[0]->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_FALSE(radius[0]->isDimEditable());
    EXPECT_EQ(std::wstring(radial->dimensionText()), std::wstring());
    // Centre and chord point are 4 apart: the dimension measures the arc of the left width, not
    // the vertex radius of 2.
    expectAt(radial->center(), 6, 4);
    expectAt(radial->chordPoint(), 6, 0);

    // Vertex 1 moved down by 2: the recorded leg dimension follows.
    {
        ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        ZcDbVoidPtrArray list;
        list.append(data[4]);
        ASSERT_EQ(s->moveGripPointsAt(list, ZcGeVector3d(0, -2, 0), 0), Zcad::eOk);
        expectAt(s->getVertexAt(1)->getVertex(), 10, -2);
    }
    // Nothing is shown again in between: the move itself refits the dimension recorded when the
    // hot grip was shown. Its line point coincides with the second extension point, so the
    // dimension line lies on the leg.
    expectAt(aligned->xLine2Point(), 10, -2);
    expectAt(aligned->dimLinePoint(), 10, -2);
}

}  // namespace grips3dtest
