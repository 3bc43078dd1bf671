// A network takes no vertex at a point that is not finite: adding and moving
// a vertex refuse it with their failure answer, and a filed network with
// such a point is refused with what the network held kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tqnttesting.h"

namespace {

using NetNonFinite = nttest::NetworkDrawing;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const ZcGePoint2d kBadPoints[] = {{kNan, 0}, {0, kNan}, {kInf, 0}, {0, -kInf}, {kNan, kInf}};

std::vector<ZcGePoint2d> pointsOf(const TqDbNet& net) {
    std::vector<ZcGePoint2d> points;
    for (int i = 0; i < net.numVerts(); ++i) {
        ZcGePoint2d p;
        net.getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

TEST_F(NetNonFinite, AddingOrMovingAVertexRefusesAPointThatIsNotFinite) {
    for (const ZcGePoint2d& bad : kBadPoints) {
        SCOPED_TRACE(testing::Message() << bad.x << ", " << bad.y);
        TqDbNet net;
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 5}});
        const std::vector<ZcGePoint2d> before = pointsOf(net);
        for (int index : {0, 1, 3}) {
            EXPECT_EQ(net.addVertexAt(index, bad, TqDbVertex::kVertex, 40 + index), nullptr);
            EXPECT_EQ(net.addVertexAt(index, ZcGePoint3d(bad.x, bad.y, 0), TqDbVertex::kVertex,
                                      40 + index),
                      nullptr);
        }
        EXPECT_EQ(net.setPointAt(1, bad), 0);
        EXPECT_EQ(net.setPointAt(1, ZcGePoint3d(bad.x, bad.y, 7)), 0);
        EXPECT_EQ(pointsOf(net), before);
        EXPECT_EQ(net.numSegments(), 2);
        int index = -1;
        EXPECT_EQ(net.getVertexIndex(41, index), 0);
    }
    // A finite point is still taken.
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    EXPECT_NE(net.addVertexAt(2, ZcGePoint2d(20, 0), TqDbVertex::kVertex, 9), nullptr);
    EXPECT_EQ(net.setPointAt(1, ZcGePoint2d(10, 1)), 1);
}

// The bytes of a network whose vertex (10, 0) is filed at the point given.
std::vector<std::uint8_t> filedWithPoint(double x, double y) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 5}});
    ZcDbDwgFiler filer;
    EXPECT_EQ(net.dwgOutFields(&filer), Zcad::eOk);
    std::vector<std::uint8_t> bytes = filer.bytes();
    std::uint8_t item[17] = {static_cast<std::uint8_t>(ZcDbDwgFiler::Tag::kPoint2d)};
    const double from[2] = {10.0, 0.0}, to[2] = {x, y};
    std::memcpy(item + 1, from, sizeof from);
    int found = 0;
    for (std::size_t i = 0; i + sizeof item <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, item, sizeof item) != 0) continue;
        std::memcpy(bytes.data() + i + 1, to, sizeof to);
        ++found;
    }
    EXPECT_GE(found, 1);
    return bytes;
}

TEST_F(NetNonFinite, AFiledPointThatIsNotFiniteIsRefusedAndTheNetworkKept) {
    for (const ZcGePoint2d& bad : kBadPoints) {
        SCOPED_TRACE(testing::Message() << bad.x << ", " << bad.y);
        TqDbNet net;
        nttest::buildNet(net, {{5, 5}, {15, 5}});
        ZcDbDwgFiler filer;
        filer.setBytes(filedWithPoint(bad.x, bad.y));
        EXPECT_NE(net.dwgInFields(&filer), Zcad::eOk);
        const std::vector<ZcGePoint2d> kept = pointsOf(net);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0], ZcGePoint2d(5, 5));
        EXPECT_EQ(kept[1], ZcGePoint2d(15, 5));
    }
    // The same bytes with a finite point read.
    TqDbNet net;
    ZcDbDwgFiler filer;
    filer.setBytes(filedWithPoint(11, 1));
    ASSERT_EQ(net.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(net.numVerts(), 3);
    EXPECT_EQ(pointsOf(net)[1], ZcGePoint2d(11, 1));
}

}  // namespace
