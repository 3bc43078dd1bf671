// Contact points of a two-borehole site: columns in list order, elevations
// falling by each layer's thickness, element codes linking the layers above
// and below, one edge per layer and the refusals of bad input or no room;
// one borehole alone made as the site makes it among the others.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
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

namespace {

// One borehole's layers and mouth, run alone.
struct OneBorehole {
    std::vector<int> layerInts;
    std::vector<double> powers;
    int number = 1;
    std::vector<double> mouth{0.0, 0.0, 100.0};
    int run(Out& o) {
        int layers = static_cast<int>(powers.size());
        int cp = o.cap, ce = o.cap;
        return TQ_IG_H1B(layerInts.data(), powers.data(), &layers, &number, mouth.data(),
                         o.descriptions.data(), o.points.data(), &o.pointCount, &cp, o.edges.data(),
                         &o.edgeCount, &ce);
    }
};

}  // namespace

// Random sites, the boreholes' layers interleaved: each borehole run alone
// gives the points and descriptions of its run of the site's, and its
// edges, the site's numbered from its mouth.
TEST(GeologyContacts, OneBoreholeAloneIsItsColumnOfTheSite) {
    std::mt19937 random(77);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Site s;
        const int holes = 1 + below(12), layers = below(40);
        s.boreholes.clear();
        s.mouths.clear();
        for (int k = 0; k < holes; ++k) {
            s.boreholes.push_back(3 * k + 1 + below(3));
            for (int c = 0; c < 3; ++c) s.mouths.push_back(below(2000) / 10.0);
        }
        s.layerInts.clear();
        s.powers.clear();
        for (int i = 0; i < layers; ++i) {
            s.layerInts.insert(
                s.layerInts.end(),
                {s.boreholes[static_cast<std::size_t>(below(holes))], 0, below(1000)});
            s.powers.push_back(0.05 + below(100) / 10.0);
        }
        Out site(layers + holes);
        ASSERT_EQ(run(s, site, layers), 0);
        ASSERT_EQ(site.contentsCount, holes);
        for (int k = 0; k < holes; ++k) {
            OneBorehole one;
            one.number = s.boreholes[static_cast<std::size_t>(k)];
            one.mouth.assign(s.mouths.begin() + 3 * k, s.mouths.begin() + 3 * k + 3);
            for (int i = 0; i < layers; ++i)
                if (s.layerInts[static_cast<std::size_t>(3 * i)] == one.number) {
                    one.layerInts.insert(one.layerInts.end(), s.layerInts.begin() + 3 * i,
                                         s.layerInts.begin() + 3 * i + 3);
                    one.powers.push_back(s.powers[static_cast<std::size_t>(i)]);
                }
            const int count = static_cast<int>(one.powers.size());
            Out alone(count + 1);
            ASSERT_EQ(one.run(alone), 0) << k;
            const int first = site.contents[3 * k + 1], last = site.contents[3 * k + 2];
            ASSERT_EQ(alone.pointCount, last - first + 1) << k;
            ASSERT_EQ(alone.edgeCount, count) << k;
            for (int p = 0; p < alone.pointCount; ++p) {
                const int at = first - 1 + p;
                for (int c = 0; c < 5; ++c)
                    EXPECT_EQ(alone.descriptions[5 * p + c], site.descriptions[5 * at + c]);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(alone.points[3 * p + c], site.points[3 * at + c]);
            }
            // The site's edges of this borehole are those ending in its points.
            int edge = 0;
            for (int e = 0; e < site.edgeCount; ++e) {
                if (site.edges[2 * e] < first || site.edges[2 * e] > last) continue;
                ASSERT_LT(edge, alone.edgeCount);
                EXPECT_EQ(alone.edges[2 * edge], site.edges[2 * e] - first + 1);
                EXPECT_EQ(alone.edges[2 * edge + 1], site.edges[2 * e + 1] - first + 1);
                ++edge;
            }
            EXPECT_EQ(edge, alone.edgeCount);
        }
    }
}

// What the site refuses in a layer the borehole alone refuses too, and a
// layer of another borehole; a borehole without layers is its mouth alone;
// too little room stops within it.
TEST(GeologyContacts, OneBoreholeAloneRefusesAndStopsAsTheSiteDoes) {
    const auto borehole = [] {
        OneBorehole one;
        one.number = 4;
        one.layerInts = {4, 0, 1, 4, 0, 7, 4, 0, 2};
        one.powers = {2.0, 0.5, 3.0};
        return one;
    };
    struct Case {
        const char* name;
        void (*spoil)(OneBorehole&);
    };
    const Case cases[] = {
        {"a layer of another borehole", [](OneBorehole& o) { o.layerInts[3] = 5; }},
        {"element 1000", [](OneBorehole& o) { o.layerInts[5] = 1000; }},
        {"a negative element", [](OneBorehole& o) { o.layerInts[2] = -1; }},
        {"zero thickness", [](OneBorehole& o) { o.powers[1] = 0.0; }},
        {"NaN thickness", [](OneBorehole& o) { o.powers[2] = std::nan(""); }},
        {"borehole 0",
         [](OneBorehole& o) {
             o.number = 0;
             o.layerInts = {0, 0, 1, 0, 0, 7, 0, 0, 2};
         }},
    };
    for (const Case& c : cases) {
        OneBorehole one = borehole();
        c.spoil(one);
        Out o(10);
        EXPECT_EQ(one.run(o), TQ_NATIVE_BAD_INPUT) << c.name;
    }
    OneBorehole bare = borehole();
    bare.layerInts.clear();
    bare.powers.clear();
    Out mouth(1);
    ASSERT_EQ(bare.run(mouth), 0);
    EXPECT_EQ(mouth.pointCount, 1);
    EXPECT_EQ(mouth.edgeCount, 0);
    EXPECT_EQ(mouth.descriptions[0], 4);
    EXPECT_EQ(mouth.descriptions[2], 0);
    EXPECT_EQ(mouth.points[2], 100.0);
    for (int cap = 0; cap < 4; ++cap) {
        OneBorehole one = borehole();
        Out o(cap + 1);  // one item larger: the spare item must stay untouched
        o.cap = cap;
        for (int& v : o.descriptions) v = -5;
        EXPECT_EQ(one.run(o), TQ_NATIVE_NO_ROOM) << cap;
        EXPECT_LE(o.pointCount, cap);
        EXPECT_LE(o.edgeCount, cap);
        EXPECT_EQ(o.descriptions[5 * cap], -5) << cap;
    }
}
