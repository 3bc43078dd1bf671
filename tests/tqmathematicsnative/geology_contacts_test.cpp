// Contact points of a two-borehole site: columns in list order, elevations
// falling by each layer's thickness, element codes linking the layers above
// and below, one edge per layer and the refusals of bad input or no room.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegeology.h"

namespace {

struct Site {
    // Borehole 1: elements 1 (2 m), 2 (3 m); borehole 2: elements 1 (1 m), 3 (4 m), 2 (0.5 m).
    // The layers are interleaved to show that each column keeps its own order.
    std::vector<int> layerInts{1, 0, 1, 2, 0, 1, 1, 0, 2, 2, 0, 3, 2, 0, 2};
    std::vector<double> powers{2.0, 1.0, 3.0, 4.0, 0.5};
    std::vector<int> boreholes{1, 2};
    std::vector<double> mouths{0.0, 0.0, 100.0, 50.0, 10.0, 98.0};
};

struct Out {
    explicit Out(int cap)
        : cap(cap), descriptions(5 * cap), points(3 * cap), contents(3 * cap), edges(2 * cap) {}
    int cap;
    std::vector<int> descriptions;
    std::vector<double> points;
    std::vector<int> contents;
    std::vector<int> edges;
    int pointCount = -7, contentsCount = -7, edgeCount = -7;
};

int run(Site& s, Out& o, int layers = 5) {
    int holes = static_cast<int>(s.boreholes.size());
    int cp = o.cap, cc = o.cap, ce = o.cap;
    return TQ_IG_H1(s.layerInts.data(), s.powers.data(), &layers, s.boreholes.data(),
                    s.mouths.data(), &holes, o.descriptions.data(), o.points.data(), &o.pointCount,
                    &cp, o.contents.data(), &o.contentsCount, &cc, o.edges.data(), &o.edgeCount,
                    &ce);
}

}  // namespace

TEST(GeologyContacts, TwoBoreholeSiteGivesColumnsTopDown) {
    Site s;
    Out o(20);
    ASSERT_EQ(run(s, o), 0);
    ASSERT_EQ(o.pointCount, 7);  // 2 mouths + 5 layer feet
    ASSERT_EQ(o.contentsCount, 2);
    ASSERT_EQ(o.edgeCount, 5);
    const int contents[] = {1, 1, 3, 2, 4, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(o.contents[i], contents[i]) << i;
    // Elevations: the mouth, then the mouth minus the thicknesses above.
    const double z[] = {100.0, 98.0, 95.0, 98.0, 97.0, 93.0, 92.5};
    const int code[] = {1, 1002, 2000, 1, 1003, 3002, 2000};
    const int hole[] = {1, 1, 1, 2, 2, 2, 2};
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(o.points[3 * i + 2], z[i]) << i;
        EXPECT_EQ(o.descriptions[5 * i], hole[i]) << i;
        EXPECT_EQ(o.descriptions[5 * i + 2], code[i]) << i;
        // Every point lies on its borehole's plan position.
        const int k = hole[i] - 1;
        EXPECT_EQ(o.points[3 * i], s.mouths[3 * k]);
        EXPECT_EQ(o.points[3 * i + 1], s.mouths[3 * k + 1]);
    }
    // Each edge joins consecutive points of one column and spans one layer.
    double total = 0.0;
    for (int e = 0; e < o.edgeCount; ++e) {
        const int a = o.edges[2 * e], b = o.edges[2 * e + 1];
        EXPECT_EQ(b, a + 1);
        EXPECT_EQ(o.descriptions[5 * (a - 1)], o.descriptions[5 * (b - 1)]);
        // The element below the top equals the element above the foot.
        EXPECT_EQ(o.descriptions[5 * (a - 1) + 2] % 1000, o.descriptions[5 * (b - 1) + 2] / 1000);
        total += o.points[3 * (a - 1) + 2] - o.points[3 * (b - 1) + 2];
    }
    double thickness = 0.0;
    for (double p : s.powers) thickness += p;
    EXPECT_NEAR(total, thickness, 1e-12);
}

TEST(GeologyContacts, BadInputIsRefused) {
    // 0: borehole of a layer not listed; 1: element 1000; 2: zero thickness;
    // 3: negative thickness; 4: repeated borehole number; 5: NaN thickness.
    for (int c = 0; c < 6; ++c) {
        Site s;
        switch (c) {
            case 0:
                s.layerInts[3] = 5;
                break;
            case 1:
                s.layerInts[2] = 1000;
                break;
            case 2:
                s.powers[1] = 0.0;
                break;
            case 3:
                s.powers[4] = -1.0;
                break;
            case 4:
                s.boreholes[1] = 1;
                break;
            case 5:
                s.powers[0] = std::nan("");
                break;
        }
        Out o(20);
        EXPECT_EQ(run(s, o), TQ_NATIVE_BAD_INPUT) << c;
    }
    Site s;
    Out o(20);
    EXPECT_EQ(run(s, o, -1), TQ_NATIVE_BAD_INPUT);
}

TEST(GeologyContacts, TooLittleRoomStopsWithinTheCapacity) {
    for (int cap = 0; cap < 7; ++cap) {
        Site s;
        Out o(cap + 1);  // vectors one larger: the spare item must stay untouched
        o.cap = cap;
        for (int& v : o.descriptions) v = -5;
        EXPECT_EQ(run(s, o), TQ_NATIVE_NO_ROOM) << cap;
        EXPECT_LE(o.pointCount, cap);
        EXPECT_LE(o.edgeCount, cap);
        EXPECT_EQ(o.descriptions[5 * cap], -5) << cap;
    }
}
