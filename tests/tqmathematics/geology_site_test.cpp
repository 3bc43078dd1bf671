// The site member: the guards in order, the sound mouth check, write-back
// that replaces old items on success and leaves every array as it was on
// failure; the member for one borehole giving that borehole's part.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "math_testing.h"
#include "tqmathematics/tqgegeology.h"
#include "tqmathematicsnative/tqnativegeology.h"

namespace {
// The capacities the member hands the routine (points, contents, edges).
int gSeenCapacity[3] = {0, 0, 0};
// Those the member for one borehole hands its routine (points, edges).
int gSeenOneCapacity[2] = {0, 0};
}  // namespace

// A forwarding stand-in that notes the capacities (in the routine table).
namespace {
namespace standin {
int TQ_IG_H1(int* layerInts, double* powers, int* layerCount, int* holes, double* mouths,
             int* holeCount, int* descriptions, double* points, int* pointCount, int* pointCap,
             int* entries, int* entryCount, int* entryCap, int* edges, int* edgeCount,
             int* edgeCap) {
    gSeenCapacity[0] = *pointCap;
    gSeenCapacity[1] = *entryCap;
    gSeenCapacity[2] = *edgeCap;
    return mathtest::realRoutine<decltype(&TQ_IG_H1)>("TQ_IG_H1")(
        layerInts, powers, layerCount, holes, mouths, holeCount, descriptions, points, pointCount,
        pointCap, entries, entryCount, entryCap, edges, edgeCount, edgeCap);
}
int TQ_IG_H1B(int* layerInts, double* powers, int* layerCount, int* hole, double* mouth,
              int* descriptions, double* points, int* pointCount, int* pointCap, int* edges,
              int* edgeCount, int* edgeCap) {
    gSeenOneCapacity[0] = *pointCap;
    gSeenOneCapacity[1] = *edgeCap;
    return mathtest::realRoutine<decltype(&TQ_IG_H1B)>("TQ_IG_H1B")(
        layerInts, powers, layerCount, hole, mouth, descriptions, points, pointCount, pointCap,
        edges, edgeCount, edgeCap);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsSite = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_IG_H1, &standin::TQ_IG_H1),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_H1B, &standin::TQ_IG_H1B)});

namespace {

struct SiteArrays {
    SiteArrays() {
        layers.append({1, 0, 1, 2.0});
        layers.append({1, 0, 2, 3.0});
        layers.append({2, 0, 1, 1.0});
        layers.append({2, 0, 2, 4.0});
        boreholes = {1, 2};
        mouths = {ZcGePoint3d(0, 0, 100), ZcGePoint3d(50, 0, 99)};
        // Stale results of an earlier analysis.
        adjectives.append({9, 9, 9, 9, 9});
        points = {ZcGePoint3d(1, 1, 1)};
        contents.append({9, 9, 9});
        from = {7, 7, 7, 7, 7, 7, 7, 7};
        to = {8};
    }
    int call() {
        return TqGeGeology::math_CreateBoreholeDescriptiveAdjectives(
            layers, boreholes, mouths, adjectives, points, contents, from, to);
    }
    bool outputsUntouched() const {
        return adjectives.length() == 1 && adjectives[0].boreholeNumber == 9 &&
               points.length() == 1 && contents.length() == 1 && from.length() == 8 &&
               to.length() == 1;
    }
    ZcArray<BoreholeElementInfo> layers;
    ZcArray<int> boreholes;
    ZcArray<ZcGePoint3d> mouths;
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> points;
    ZcArray<ContentsList> contents;
    ZcArray<int> from, to;
};

}  // namespace

TEST(GeologySite, TwoBoreholesGiveTwoColumns) {
    SiteArrays s;
    ASSERT_EQ(s.call(), 0);
    ASSERT_EQ(s.adjectives.length(), 6);
    ASSERT_EQ(s.points.length(), 6);
    ASSERT_EQ(s.contents.length(), 2);
    ASSERT_EQ(s.from.length(), 4);
    ASSERT_EQ(s.to.length(), 4);
    EXPECT_EQ(s.contents[1].content, 2);
    EXPECT_EQ(s.contents[1].first, 4);
    EXPECT_EQ(s.contents[1].last, 6);
    // The bottom of each column lies the sum of its thicknesses below the mouth.
    EXPECT_DOUBLE_EQ(s.points[2].z, 95.0);
    EXPECT_DOUBLE_EQ(s.points[5].z, 94.0);
    EXPECT_EQ(s.adjectives[4].elementCode, 1002);  // between elements 1 and 2
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(s.to[e], s.from[e] + 1);
        EXPECT_EQ(s.adjectives[s.from[e] - 1].boreholeNumber,
                  s.adjectives[s.to[e] - 1].boreholeNumber);
    }
}

// The mouth list is refused only when a borehole has no mouth; extra mouths
// change nothing. The routine is given room for what it writes: a point per
// mouth and per layer foot, a contents entry per borehole, an edge per layer;
// and it fills that room exactly.
TEST(GeologySite, ExtraMouthsAreHarmlessAndTheRoomIsWhatTheRoutineWrites) {
    SiteArrays plain;
    ASSERT_EQ(plain.call(), 0);
    EXPECT_EQ(gSeenCapacity[0], 4 + 2);
    EXPECT_EQ(gSeenCapacity[1], 2);
    EXPECT_EQ(gSeenCapacity[2], 4);
    EXPECT_EQ(plain.points.length(), gSeenCapacity[0]);
    EXPECT_EQ(plain.contents.length(), gSeenCapacity[1]);
    EXPECT_EQ(plain.from.length(), gSeenCapacity[2]);
    SiteArrays longer;
    longer.mouths.append(ZcGePoint3d(900, 900, -5));
    longer.mouths.append(ZcGePoint3d(-1, 7, 3));
    ASSERT_EQ(longer.call(), 0);
    ASSERT_EQ(longer.points.length(), plain.points.length());
    for (int i = 0; i < plain.points.length(); ++i) EXPECT_EQ(longer.points[i], plain.points[i]);
    EXPECT_EQ(longer.from.length(), plain.from.length());
    // Three boreholes of one layer pair each.
    SiteArrays three;
    three.layers.append({3, 0, 1, 1.5});
    three.layers.append({3, 0, 2, 2.5});
    three.boreholes.append(3);
    three.mouths.append(ZcGePoint3d(100, 0, 98));
    ASSERT_EQ(three.call(), 0);
    EXPECT_EQ(gSeenCapacity[0], 6 + 3);
    EXPECT_EQ(gSeenCapacity[1], 3);
    EXPECT_EQ(gSeenCapacity[2], 6);
}

// Random sites, the layers of the boreholes mixed in the list and the
// boreholes numbered out of order, against the columns built by hand: per
// borehole in list order its mouth, then the foot of each of its layers in
// list order, each description naming the elements above and below.
TEST(GeologySite, RandomSitesGiveTheColumnsOfTheirLayers) {
    std::mt19937 random(2051);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        SiteArrays s;
        s.layers.setLogicalLength(0);
        s.boreholes.setLogicalLength(0);
        s.mouths.setLogicalLength(0);
        const int holes = 2 + static_cast<int>(unit(random) * 40);
        for (int k = 0; k < holes; ++k) {
            s.boreholes.append(3 * holes - 2 * k + static_cast<int>(unit(random) * 2));
            s.mouths.append(ZcGePoint3d(10.0 * k, 5.0 * unit(random), 90.0 + 20.0 * unit(random)));
        }
        const int layerTotal = 2 + static_cast<int>(unit(random) * 200);
        for (int i = 0; i < layerTotal; ++i)
            s.layers.append({s.boreholes[static_cast<int>(unit(random) * holes) % holes], 0,
                             static_cast<int>(unit(random) * 7), 0.1 + 3.0 * unit(random)});
        ASSERT_EQ(s.call(), 0);
        int point = 0, edge = 0;
        ASSERT_EQ(s.contents.length(), holes);
        for (int k = 0; k < holes; ++k) {
            std::vector<int> own;
            for (int i = 0; i < layerTotal; ++i)
                if (s.layers[i].boreholeNumber == s.boreholes[k]) own.push_back(i);
            EXPECT_EQ(s.contents[k].content, s.boreholes[k]);
            EXPECT_EQ(s.contents[k].first, point + 1);
            EXPECT_EQ(s.contents[k].last, point + 1 + static_cast<int>(own.size()));
            double z = s.mouths[k].z;
            for (std::size_t d = 0; d <= own.size(); ++d, ++point) {
                ASSERT_LT(point, s.points.length());
                if (d > 0) z -= s.layers[own[d - 1]].power;
                EXPECT_EQ(s.points[point], ZcGePoint3d(s.mouths[k].x, s.mouths[k].y, z));
                const int above = d > 0 ? s.layers[own[d - 1]].elementNumber : 0;
                const int below = d < own.size() ? s.layers[own[d]].elementNumber : 0;
                EXPECT_EQ(s.adjectives[point].boreholeNumber, s.boreholes[k]);
                EXPECT_EQ(s.adjectives[point].attribute2, static_cast<int>(d));
                EXPECT_EQ(s.adjectives[point].elementCode, above * 1000 + below);
                if (d > 0) {
                    ASSERT_LT(edge, s.from.length());
                    EXPECT_EQ(s.from[edge], point);
                    EXPECT_EQ(s.to[edge], point + 1);
                    ++edge;
                }
            }
        }
        EXPECT_EQ(s.points.length(), point);
        EXPECT_EQ(s.adjectives.length(), point);
        EXPECT_EQ(s.from.length(), edge);
        EXPECT_EQ(s.to.length(), edge);
    }
}

TEST(GeologySite, GuardsAndRefusalsLeaveTheSiteUnchanged) {
    struct Case {
        const char* name;
        void (*spoil)(SiteArrays&);
        int expected;
    };
    const Case cases[] = {
        {"one layer in all", [](SiteArrays& s) { s.layers.setLogicalLength(1); }, -1},
        {"no layers, one borehole",
         [](SiteArrays& s) {
             s.layers.setLogicalLength(0);
             s.boreholes.setLogicalLength(1);
         },
         -1},
        {"one borehole",
         [](SiteArrays& s) {
             s.boreholes.setLogicalLength(1);
             s.mouths.setLogicalLength(1);
         },
         -2},
        {"a mouth missing", [](SiteArrays& s) { s.mouths.setLogicalLength(1); }, -3},
        {"zero thickness", [](SiteArrays& s) { s.layers[2].power = 0.0; }, TQ_NATIVE_BAD_INPUT},
        {"unknown borehole", [](SiteArrays& s) { s.layers[0].boreholeNumber = 3; },
         TQ_NATIVE_BAD_INPUT},
        {"a borehole listed twice", [](SiteArrays& s) { s.boreholes[1] = 1; }, TQ_NATIVE_BAD_INPUT},
        {"a borehole numbered 0",
         [](SiteArrays& s) {
             s.boreholes[1] = 0;
             s.layers[2].boreholeNumber = 0;
             s.layers[3].boreholeNumber = 0;
         },
         TQ_NATIVE_BAD_INPUT},
        {"an element number past 999", [](SiteArrays& s) { s.layers[3].elementNumber = 1000; },
         TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& c : cases) {
        SiteArrays s;
        c.spoil(s);
        EXPECT_EQ(s.call(), c.expected) << c.name;
        EXPECT_TRUE(s.outputsUntouched()) << c.name;
    }
}

// Random sites: each borehole given alone, its layers in their order,
// gives its part of the site's model (its run of points and descriptions,
// and its edges numbered from its mouth), in room of its mouth and layers,
// and replaces what the arrays held; a borehole without layers needs no
// second one and is its mouth alone.
TEST(GeologySite, OneBoreholeAloneGivesItsPartOfTheSite) {
    std::mt19937 random(4099);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        SiteArrays s;
        s.layers.setLogicalLength(0);
        s.boreholes.setLogicalLength(0);
        s.mouths.setLogicalLength(0);
        const int holes = 2 + below(20);
        for (int k = 0; k < holes; ++k) {
            s.boreholes.append(k + 1);
            s.mouths.append(ZcGePoint3d(below(1000), below(1000), 90 + below(200) / 10.0));
        }
        // Some boreholes may be left without layers.
        const int layerTotal = 2 + below(60);
        for (int i = 0; i < layerTotal; ++i)
            s.layers.append({1 + below(holes), 0, below(12), 0.1 + below(50) / 10.0});
        ASSERT_EQ(s.call(), 0);
        for (int k = 0; k < holes; ++k) {
            ZcArray<BoreholeElementInfo> own;
            for (int i = 0; i < layerTotal; ++i)
                if (s.layers[i].boreholeNumber == k + 1) own.append(s.layers[i]);
            SiteArrays alone;  // stale items, to be replaced
            ASSERT_EQ(
                TqGeGeology::math_CreateOneBoreholeDescriptiveAdjectives(
                    own, k + 1, s.mouths[k], alone.adjectives, alone.points, alone.from, alone.to),
                0);
            EXPECT_EQ(gSeenOneCapacity[0], own.length() + 1);
            EXPECT_EQ(gSeenOneCapacity[1], own.length());
            const ContentsList& part = s.contents[k];
            ASSERT_EQ(part.content, k + 1);
            ASSERT_EQ(alone.points.length(), part.last - part.first + 1);
            ASSERT_EQ(alone.adjectives.length(), alone.points.length());
            for (int p = 0; p < alone.points.length(); ++p) {
                const int at = part.first - 1 + p;
                const DescriptiveAdjectives &a = alone.adjectives[p], &b = s.adjectives[at];
                EXPECT_EQ(alone.points[p], s.points[at]);
                EXPECT_TRUE(a.boreholeNumber == b.boreholeNumber && a.attribute2 == b.attribute2 &&
                            a.elementCode == b.elementCode && a.attribute4 == b.attribute4 &&
                            a.attribute5 == b.attribute5)
                    << p;
            }
            ASSERT_EQ(alone.from.length(), own.length());
            ASSERT_EQ(alone.to.length(), own.length());
            int edge = 0;
            for (int e = 0; e < s.from.length(); ++e) {
                if (s.from[e] < part.first || s.from[e] > part.last) continue;
                ASSERT_LT(edge, alone.from.length());
                EXPECT_EQ(alone.from[edge], s.from[e] - part.first + 1);
                EXPECT_EQ(alone.to[edge], s.to[e] - part.first + 1);
                ++edge;
            }
            EXPECT_EQ(edge, own.length());
        }
    }
}

// What the routine refuses leaves the arrays as they were: a layer of
// another borehole, a thickness of 0, an element past 999, borehole 0.
TEST(GeologySite, OneBoreholeAloneRefusedLeavesTheArrays) {
    struct Case {
        const char* name;
        int borehole;
        BoreholeElementInfo spoilt;
    };
    const Case cases[] = {
        {"a layer of another borehole", 1, {2, 0, 1, 1.0}},
        {"zero thickness", 1, {1, 0, 1, 0.0}},
        {"an element past 999", 1, {1, 0, 1000, 1.0}},
        {"borehole 0", 0, {0, 0, 1, 1.0}},
    };
    for (const Case& c : cases) {
        SiteArrays s;
        ZcArray<BoreholeElementInfo> layers;
        layers.append({c.borehole, 0, 2, 2.0});
        layers.append(c.spoilt);
        EXPECT_EQ(
            TqGeGeology::math_CreateOneBoreholeDescriptiveAdjectives(
                layers, c.borehole, ZcGePoint3d(0, 0, 100), s.adjectives, s.points, s.from, s.to),
            TQ_NATIVE_BAD_INPUT)
            << c.name;
        EXPECT_TRUE(s.outputsUntouched()) << c.name;
    }
}
