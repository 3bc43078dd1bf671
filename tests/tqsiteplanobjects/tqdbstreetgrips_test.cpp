// Grips of a plan street against geometry worked out by hand: their order
// and places, what dragging each kind does, the refusals, and the dynamic
// dimensions with their texts and typed values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "headless/scriptedinput.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimension.h"

namespace gripstest {

using streettest::Record;
using streettest::vertex;

constexpr double kEps = 1e-7;

Record streetOf(std::initializer_list<ZcGePoint2d> points, std::vector<double> widths,
                double radius = 0.0, TqJoinType join = kTqJoinSharp) {
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, widths, widths, radius, join));
    r.colors.resize(widths.size());
    return r;
}

// The grips of a street; the host's grip objects are let go at once.
struct Grips {
    std::vector<TqGpData*> data;
    explicit Grips(const TqDbStreet& street) {
        ZcDbGripDataPtrArray grips;
        EXPECT_EQ(street.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        for (ZcDbGripData* g : grips) {
            data.push_back(static_cast<TqGpData*>(g->appData()));
            EXPECT_EQ(g->gripPoint(), data.back()->gripPoint);
            delete g;
        }
    }
    std::vector<int> kinds() const {
        std::vector<int> out;
        for (const TqGpData* d : data) out.push_back(d->gripKind);
        return out;
    }
    TqGpData* find(int kind, int vertex, int offset = 0) const {
        for (TqGpData* d : data)
            if (d->gripKind == kind && d->vertexIndex == vertex && d->offsetIndex == offset)
                return d;
        return nullptr;
    }
};

void expectAt(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
}

void move(TqDbStreet& street, TqGpData* grip, const ZcGeVector3d& t) {
    ASSERT_NE(grip, nullptr);
    ZcDbVoidPtrArray list;
    list.append(grip);
    EXPECT_EQ(street.moveGripPointsAt(list, t, 0), Zcad::eOk);
}

ZcGePoint3d at(const TqDbStreet& s, int i) {
    return s.getVertexAt(i)->getVertex();
}

struct StreetGrips : cvtest::LoadedSitePlan {};

// A left turn at (10, 0) rounded with radius 2; the left width 3 is the
// inner outermost one, so the corner arc has radius 5 about (5, 5).
TEST_F(StreetGrips, ThreeVerticesWithARoundedMiddleGiveTheirGripsInOrder) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {10, 0}, {10, 10}}, {0, 3.0}, 2.0, kTqJoinRounded)));
    const Grips g(*s);
    using K = TqGpData;
    EXPECT_EQ(g.kinds(),
              (std::vector<int>{K::kVertex, K::kWidth, K::kWidth, K::kArcStart, K::kArcEnd,
                                K::kArcMiddle, K::kVertex, K::kLegMiddle, K::kWidth, K::kWidth,
                                K::kVertex, K::kLegMiddle, K::kWidth, K::kWidth}));
    ASSERT_EQ(g.data.size(), 14u);
    const double h = 5.0 / std::sqrt(2.0);
    const struct {
        double x, y;
        int vertex, offset;
    } expected[] = {{0, 0, 0, 0},    {0, -3, 0, -1},       {0, 3, 0, 1},   {5, 0, 1, 0},
                    {10, 5, 1, 0},   {5 + h, 5 - h, 1, 0}, {10, 0, 1, 0},  {2.5, 0, 1, 0},
                    {5, -3, 1, -1},  {5, 3, 1, 1},         {10, 10, 2, 0}, {10, 7.5, 2, 0},
                    {13, 10, 2, -1}, {7, 10, 2, 1}};
    for (std::size_t i = 0; i < g.data.size(); ++i) {
        SCOPED_TRACE(i);
        expectAt(g.data[i]->gripPoint, expected[i].x, expected[i].y);
        EXPECT_EQ(g.data[i]->vertexIndex, expected[i].vertex);
        EXPECT_EQ(g.data[i]->offsetIndex, expected[i].offset);
    }
    // The arc grips lie on the arc of the left width.
    for (int i = 3; i < 6; ++i)
        EXPECT_NEAR(ZcGePoint2d(g.data[i]->gripPoint.x, g.data[i]->gripPoint.y)
                        .distanceTo(ZcGePoint2d(5, 5)),
                    5.0, kEps);
    // Kept until the host lets them go: status 2 frees nothing, 1 all.
    EXPECT_EQ(s->numGripData(), 14);
    s->gripStatus(ZcDb::kDimDataToBeDeleted);
    EXPECT_EQ(s->numGripData(), 14);
    s->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(s->numGripData(), 0);
}

TEST_F(StreetGrips, ABorrowedStartVertexHasNoGripsAndTheNextNoLegGrip) {
    Record r = streetOf({{-10, 0}, {0, 0}, {10, 0}}, {0, 3.0});
    r.startContinued = true;
    std::unique_ptr<TqDbStreet> s(streettest::read(r));
    const Grips g(*s);
    for (const TqGpData* d : g.data) EXPECT_NE(d->vertexIndex, 0);
    EXPECT_EQ(g.find(TqGpData::kLegMiddle, 1), nullptr);
    EXPECT_NE(g.find(TqGpData::kLegMiddle, 2), nullptr);
    EXPECT_NE(g.find(TqGpData::kVertex, 1), nullptr);
}

TEST_F(StreetGrips, WidthGripsStoreTheBandWidthNeverBelowZero) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {10, 0}, {20, 0}}, {0, 3.5, 2.0})));
    const Grips g(*s);
    // Left offset 2 of vertex 1 at (10, 5.5), dragged out to y = 7: band 2
    // becomes 7 - 3.5.
    move(*s, g.find(TqGpData::kWidth, 1, 2), ZcGeVector3d(0, 1.5, 0));
    EXPECT_NEAR(s->getVertexAt(1)->getWidthRelative(2, 1), 3.5, kEps);
    // Dragged inward past band 1: 0.
    move(*s, g.find(TqGpData::kWidth, 1, 2), ZcGeVector3d(0, -5, 0));
    EXPECT_EQ(s->getVertexAt(1)->getWidthRelative(2, 1), 0.0);
    // The right side of vertex 0, measured from the axis by its distance.
    move(*s, g.find(TqGpData::kWidth, 0, -1), ZcGeVector3d(0, -1, 0));
    EXPECT_NEAR(s->getVertexAt(0)->getWidthRelative(1, -1), 4.5, kEps);
    EXPECT_NEAR(s->getVertexAt(0)->getWidthRelative(1, 1), 3.5, kEps);
}

TEST_F(StreetGrips, LegDragsMoveTheFirstLegAndSlideAMiddleLegAlongItsNeighbours) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {0, 1.0})));
    const Grips g(*s);
    // The first leg moves across itself by 2; vertex 1 slides up x = 10.
    move(*s, g.find(TqGpData::kLegMiddle, 1), ZcGeVector3d(3, 2, 0));
    expectAt(at(*s, 0), 0, 2);
    expectAt(at(*s, 1), 10, 2);
    // The middle leg x = 10 moves to x = 13 along y = 2 and y = 10.
    move(*s, g.find(TqGpData::kLegMiddle, 2), ZcGeVector3d(3, 1, 0));
    expectAt(at(*s, 1), 13, 2);
    expectAt(at(*s, 2), 13, 10);
    expectAt(at(*s, 3), 20, 10);
    // The last leg moves its end vertex across: y = 10 to y = 12.
    move(*s, g.find(TqGpData::kLegMiddle, 3), ZcGeVector3d(5, 2, 0));
    expectAt(at(*s, 2), 13, 12);
    expectAt(at(*s, 3), 20, 12);
}

// A leg moved beside a neighbour running on in its direction: no crossing
// with that neighbour, so the moved end itself is taken there.
TEST_F(StreetGrips, ALegBesideAParallelNeighbourTakesItsMovedEnd) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {10, 0}, {20, 0}, {20, 10}}, {0, 1.0})));
    const Grips g(*s);
    move(*s, g.find(TqGpData::kLegMiddle, 2), ZcGeVector3d(4, 2, 0));
    expectAt(at(*s, 0), 0, 0);
    expectAt(at(*s, 1), 10, 2);
    expectAt(at(*s, 2), 20, 2);
    expectAt(at(*s, 3), 20, 10);
}

TEST_F(StreetGrips, AVertexDroppedOnItsNeighbourOrDraggedDuringCreationStays) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {10, 0}, {10, 10}}, {0, 1.0})));
    const Grips g(*s);
    move(*s, g.find(TqGpData::kVertex, 1), ZcGeVector3d(0, 10, 0));
    expectAt(at(*s, 1), 10, 0);
    move(*s, g.find(TqGpData::kVertex, 1), ZcGeVector3d(0, -3, 0));
    expectAt(at(*s, 1), 10, -3);

    setCreationProcess(1);
    tqheadless::ScriptedInput in;
    move(*s, g.find(TqGpData::kVertex, 2), ZcGeVector3d(4, 0, 0));
    setCreationProcess(0);
    expectAt(at(*s, 2), 10, 10);
    EXPECT_NE(in.transcript().find(L"\nЗавершите построение предыдущего проезда\n"),
              std::wstring::npos);
}

TEST_F(StreetGrips, ACornerArcDragRefitsTheRadiusAndAnImpossibleOutlineGoesBack) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {10, 0}, {10, 10}}, {0, 1.0}, 2.0, kTqJoinRounded)));
    const Grips g(*s);
    // The arc of the stored radius 2 starts at (8, 0); from (7, 0) the arc
    // tangent to both legs has radius 3.
    move(*s, g.find(TqGpData::kArcStart, 1), ZcGeVector3d(-1, 0, 0));
    EXPECT_NEAR(s->getVertexAt(1)->getRadius(), 3.0, 1e-6);
    // Vertex 2 moved straight back onto the first leg: the offsets cannot
    // turn there, and the vertex goes back.
    move(*s, g.find(TqGpData::kVertex, 2), ZcGeVector3d(-15, -10, 0));
    expectAt(at(*s, 2), 10, 10);
}

// ---- Dimensions, on a street in the drawing.

struct StreetGripDims : cvtest::LoadedSitePlan {
    ZcDbObjectId id;
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        id = tqtest::addToModelSpace(
            db(), streettest::read(streetOf({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {0, 3.5, 2.0},
                                            2.0, kTqJoinRounded)));
    }
    struct Shown {
        std::vector<std::unique_ptr<ZcDbDimData>> owned;
        std::vector<ZcDbDimData*> data;
    };
    Shown dims(TqGpData* grip, bool hot) {
        ZcDbGripData host;
        host.setAppData(grip);
        ZcDbDimDataPtrArray out;
        if (hot)
            TqDbStreet::hotGripDimensionCbackFunc(&host, id, 10.0, out);
        else
            TqDbStreet::hoverDimensionCbackFunc(&host, id, 10.0, out);
        Shown shown;
        for (ZcDbDimData* d : out) {
            shown.data.push_back(d);
            shown.owned.emplace_back(d);
        }
        return shown;
    }
    std::vector<TqGpData*> gripsOf() {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
        EXPECT_EQ(s.openStatus(), Zcad::eOk);
        return Grips(*s.object()).data;
    }
};

TEST_F(StreetGripDims, VertexAndLegGripsShowTheLegsAroundThem) {
    const std::vector<TqGpData*> grips = gripsOf();
    auto find = [&](int kind, int vertex, int offset = 0) -> TqGpData* {
        for (TqGpData* d : grips)
            if (d->gripKind == kind && d->vertexIndex == vertex && d->offsetIndex == offset)
                return d;
        return nullptr;
    };
    auto lengths = [&](TqGpData* g) {
        std::vector<double> out;
        for (ZcDbDimData* d : dims(g, false).data) {
            auto* aligned = ZcDbAlignedDimension::cast(d->dimension());
            EXPECT_NE(aligned, nullptr);
            EXPECT_FALSE(d->isDimEditable());
            EXPECT_TRUE(d->isDimFocal());
            if (aligned) out.push_back(aligned->xLine1Point().distanceTo(aligned->xLine2Point()));
        }
        return out;
    };
    EXPECT_EQ(lengths(find(TqGpData::kVertex, 0)), (std::vector<double>{10.0}));
    EXPECT_EQ(lengths(find(TqGpData::kVertex, 1)), (std::vector<double>{10.0, 10.0}));
    EXPECT_EQ(lengths(find(TqGpData::kVertex, 3)), (std::vector<double>{10.0}));
    EXPECT_EQ(lengths(find(TqGpData::kLegMiddle, 3)), (std::vector<double>{10.0}));
    EXPECT_EQ(lengths(find(TqGpData::kLegMiddle, 2)), (std::vector<double>{10.0, 10.0}));

    // The leg from (10, 0) up to (10, 10): its dimension line stands a tenth
    // of the dimension scale to the left of the end, at (9, 10).
    const Shown up = dims(find(TqGpData::kVertex, 2), false);
    auto* leg = ZcDbAlignedDimension::cast(up.data[0]->dimension());
    ASSERT_NE(leg, nullptr);
    expectAt(leg->dimLinePoint(), 9, 10);
}

TEST_F(StreetGripDims, CornerAndWidthDimensionsReadAndTakeTypedValues) {
    const std::vector<TqGpData*> grips = gripsOf();
    TqGpData* arcStart = nullptr;
    TqGpData* width = nullptr;
    TqGpData* leg = nullptr;
    for (TqGpData* d : grips) {
        if (d->gripKind == TqGpData::kArcStart && d->vertexIndex == 1) arcStart = d;
        if (d->gripKind == TqGpData::kWidth && d->vertexIndex == 1 && d->offsetIndex == 2)
            width = d;
        if (d->gripKind == TqGpData::kLegMiddle && d->vertexIndex == 1) leg = d;
    }
    ASSERT_NE(arcStart, nullptr);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(leg, nullptr);

    tqheadless::ScriptedInput in;
    const Shown radius = dims(arcStart, true);
    ASSERT_EQ(radius.data.size(), 1u);
    auto* radial = ZcDbRadialDimension::cast(radius.data[0]->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->dimensionText(), std::wstring(L"Радиус внутреннего смещения: 2.00м."));
    EXPECT_TRUE(radius.data[0]->isDimEditable());
    // A left turn: the chord point is the grip itself, on the arc of radius
    // 2 + 5.5 about (2.5, 7.5).
    expectAt(radial->chordPoint(), arcStart->gripPoint.x, arcStart->gripPoint.y);
    expectAt(radial->center(), 2.5, 7.5);
    // Recorded while hot, and the vertex printed.
    EXPECT_EQ(arcStart->dimKinds.length(), 1);
    EXPECT_EQ(arcStart->dimKinds[0], TqGpData::kCornerRadius);
    EXPECT_NE(
        in.transcript().find(L"\nВыбрана вершина номер 1, X=2.500000, Y=0.000000, R=2.000000"),
        std::wstring::npos);
    // Not for a leg grip.
    const std::size_t before = in.transcript().size();
    dims(leg, true);
    EXPECT_EQ(in.transcript().size(), before);

    const Shown shown = dims(width, false);
    ASSERT_EQ(shown.data.size(), 1u);
    EXPECT_EQ(shown.data[0]->dimension()->dimensionText(),
              std::wstring(L"Ширина смещения: 5.50м."));
    {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        // The typed value is band 2's own width; the text shows the offset's
        // distance from the axis.
        TqDbStreet::dim_setDimValueFunc(shown.data[0], s.object(), 3.5, ZcGeVector3d());
        EXPECT_EQ(s->getVertexAt(1)->getWidthRelative(2, 1), 3.5);
        TqDbStreet::dim_changeText(s.object(), width);
        EXPECT_EQ(shown.data[0]->dimension()->dimensionText(),
                  std::wstring(L"Ширина смещения: 7.00м."));
        TqDbStreet::dim_setDimValueFunc(radius.data[0], s.object(), -4.25, ZcGeVector3d());
        EXPECT_EQ(s->getVertexAt(1)->getRadius(), 4.25);
    }
}

}  // namespace gripstest

namespace gripstest {

// Legs running every way: the text turns so that it reads upright.
TEST_F(StreetGrips, LegDimensionTextsTurnByTheDirectionOfTheLeg) {
    const double pi = std::acos(-1.0);
    const ZcDbObjectId id = tqtest::addToModelSpace(
        db(), streettest::read(streetOf({{0, 0}, {10, 10}, {20, 0}, {10, -10}, {0, 0}}, {0})));
    std::vector<TqGpData*> grips;
    {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        grips = Grips(*s.object()).data;
    }
    // The leg ending at each vertex: up-right, down-right, down-left, up-left.
    const struct {
        int vertex;
        double rotation;
    } legs[] = {{1, pi / 4}, {2, -pi / 4}, {3, -3 * pi / 4}, {4, 3 * pi / 4 + pi}};
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.vertex);
        TqGpData* g = nullptr;
        for (TqGpData* d : grips)
            if (d->gripKind == TqGpData::kVertex && d->vertexIndex == leg.vertex) g = d;
        ASSERT_NE(g, nullptr);
        ZcDbGripData host;
        host.setAppData(g);
        ZcDbDimDataPtrArray out;
        TqDbStreet::hoverDimensionCbackFunc(&host, id, 10.0, out);
        ASSERT_GE(out.length(), 1);
        std::unique_ptr<ZcDbDimData> first(out[0]);
        for (int i = 1; i < out.length(); ++i) delete out[i];
        EXPECT_NEAR(first->dimension()->textRotation(), leg.rotation, kEps);
    }
}

}  // namespace gripstest
