// The 3D fence: its class row, sizes, gates with their clearances, grips,
// splitting, offsetting, models, snaps and filing.
#include "tqsiteplanobjects/tqdb3dfence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "fencetesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using cvtest::P3;
using Access = TqDb3dFenceTestAccess;
using Tag = ZcDbDwgFiler::Tag;

// Base fixture for the tests that build fences through make and add; it only contributes the
// random generator. zigzag is static, takes its randomness from the caller so that one seeded
// engine drives a whole test, and hands ownership of the fence to the caller.
struct Fence : cvtest::FenceTest {
    // A random fence of zigzags that fold back within a few metres of the
    // last leg, some legs arcs, now and then closed, with a random post and
    // linetype scale.
    static std::unique_ptr<TqDb3dFence> zigzag(int vertices, std::mt19937& random) {
        // One unit distribution is scaled into every range below: legs run 4 to 14 in x,
        // alternately right and left, and rise 0.5 to 3.5 in y. Successive legs therefore lie
        // close together in plan although their parameters are far apart, which a check comparing
        // only neighbours along the line would miss.
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        auto fence = std::make_unique<TqDb3dFence>();
        double x = 0.0, y = 0.0;
        for (int v = 0; v < vertices; ++v) {
            const double bulge = unit(random) < 0.3 ? unit(random) - 0.5 : 0.0;
            // EXPECT rather than ASSERT, because the fatal gtest macros can only be used in
            // functions that return void, and this one returns the fence.
            EXPECT_EQ(fence->addVertexAt(v, P3(x, y, unit(random)), bulge), Zcad::eOk);
            x += (v % 2 ? -1.0 : 1.0) * (4.0 + unit(random) * 10.0);
            y += 0.5 + unit(random) * 3.0;
        }
        fence->setClosed(unit(random) < 0.2);
        // The post side ends up between 0.1 and 0.7 and the linetype scale between 0.5 and 1.5.
        // Both enter the clearances, so the same gates may fit on one fence and not on another.
        fence->setLenthSqure(0.1 + unit(random) * 0.6);
        fence->setLinetypeScale(unit(random) < 0.5 ? 1.0 : 0.5 + unit(random));
        return fence;
    }
};

TEST_F(Fence, RegistersItsRowAfterTheStairsPlaceAndBeforeTheSettings) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDb3dFence");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(TqDb3dFence::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"TqDb3dPolyline");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDB3DFENCE");
    EXPECT_EQ(std::wstring(cls->appName()),
              std::wstring(L"\"TqSitePlanObjects\t\t\t\t\t\t |Product Desc:     Object of "
                           L"TqDb3dFence\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t "
                           L"|WEB Address:      www.tarvina.ru\""));
    // Minus one stands for a class not found. The ASSERT below is needed because a missing fence
    // row would still be below any settings index; a missing settings row fails the comparison by
    // itself, since no index is below -1.
    int fence = -1, settings = -1;
    for (int i = 0; i < tqcvRegisteredClassCount(); ++i) {
        if (std::wstring(tqcvRegisteredClassName(i)) == L"TqDb3dFence") fence = i;
        if (std::wstring(tqcvRegisteredClassName(i)) == L"TqDbSettingsCivil") settings = i;
    }
    ASSERT_GE(fence, 0);
    EXPECT_LT(fence, settings);

    TqDb3dFence made;
    EXPECT_EQ(made.typeString(), CString(L"Ограждение"));
    EXPECT_EQ(static_cast<int>(made.entityType()), 507);
    EXPECT_EQ(made.approximateArc(), 1.0);
    EXPECT_EQ(made.approximateLine(), 0.0);
    // The class ID is compared field by field, as CLSID is a plain struct with no printing support
    // in gtest. The loop over the last eight bytes reports which one differs.
    CLSID id{};
    ASSERT_EQ(made.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xA2CEC947u);
    EXPECT_EQ(id.Data2, 0x0EB6);
    EXPECT_EQ(id.Data3, 0x49DE);
    const unsigned char tail[8] = {0x9C, 0xEB, 0x04, 0x5B, 0x1E, 0x06, 0x8F, 0x72};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], tail[i]) << i;
    // A null target is answered with an error status and not written through.
    EXPECT_EQ(made.subGetClassID(nullptr), Zcad::eInvalidInput);
}

TEST_F(Fence, SizesStartAtTheirDefaultsAndEverySetterKeepsItsValue) {
    TqDb3dFence fence;
    EXPECT_EQ(fence.lenthLittleLine(), 0.5);
    EXPECT_EQ(fence.distBetWeenLines(), 3.0);
    EXPECT_EQ(fence.reservedValue1(), 3.0);
    EXPECT_EQ(fence.widthGate2d(), 1.0);
    EXPECT_EQ(fence.lenthSquare(), 0.5);
    EXPECT_EQ(fence.reservedValue2(), 0.0);
    EXPECT_EQ(fence.getHeight3d(), 2.0);
    EXPECT_EQ(fence.widthLines(), 0.1);
    EXPECT_EQ(fence.countGates(), 0);
    // With no gates, index 0 is already out of range: the width comes back as 0.0 and the point as
    // the origin, so a caller cannot tell a missing gate from these values alone and has to look
    // at countGates first.
    EXPECT_EQ(fence.gateWidthByIndex(0), 0.0);
    EXPECT_EQ(fence.coordinate(0), ZcGePoint3d::kOrigin);

    // Setters check nothing: even a negative size is kept.
    fence.setLenthLittleLine(-0.7);
    fence.setDistBetWeenLines(4.5);
    fence.setWidthLines(0.25);
    fence.setWidthGate2d(1.5);
    fence.setLenthSqure(0.3);
    EXPECT_EQ(fence.lenthLittleLine(), -0.7);
    EXPECT_EQ(fence.distBetWeenLines(), 4.5);
    EXPECT_EQ(fence.widthLines(), 0.25);
    EXPECT_EQ(fence.widthGate2d(), 1.5);
    EXPECT_EQ(fence.lenthSquare(), 0.3);
    fence.setHeight3d(2.5);
    EXPECT_EQ(fence.heightFence(), 2.5);
    // The two pairs of height accessors share one value: what setHeight3d stores is read by
    // heightFence, and what SetHeightFence stores is read by getHeight3d.
    fence.SetHeightFence(1.8);
    EXPECT_EQ(fence.getHeight3d(), 1.8);
}

// One fence (0,0)-(20,0)-(20,10), linetype scale 1, post side 0.5; each
// addition in order, with the gates there before it.
TEST_F(Fence, AdditionsKeepClearOfVerticesAndOtherGates) {
    // The rule behind the table: a gate must be farther than width/2 + side x scale from each
    // vertex, and farther than both half widths + 2 x side x scale from each other gate. For width
    // 1.0 that is 0.5 + 0.5 = 1.0 and 0.5 + 0.5 + 1.0 = 2.0. Both limits are strict, so a gate
    // exactly at the distance is refused.
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0), P3(20, 10, 0)});
    struct Case {
        const char* what;
        P3 at;
        double width;
        int added;
    } cases[] = {
        {"in the middle", P3(10, 0, 0), 1.0, 1},
        {"0.9 from a vertex (1.0 needed)", P3(0.9, 0, 0), 1.0, 0},
        {"exactly at the vertex clearance", P3(1.0, 0, 0), 1.0, 0},
        {"just beyond the vertex clearance", P3(1.01, 0, 0), 1.0, 1},
        {"overlapping the middle gate (2.0 needed)", P3(11.9, 0, 0), 1.0, 0},
        {"exactly at the gate clearance", P3(8.0, 0, 0), 1.0, 0},
        {"clear of the middle gate", P3(12.01, 0, 0), 1.0, 1},
        {"wide, near the corner (1.5 needed)", P3(20, 1.4, 0), 2.0, 0},
        {"wide, clear of the corner", P3(20, 2.6, 0), 2.0, 1},
        {"beside the line, projected onto it", P3(16, 3, 0), 1.0, 1},
    };
    int count = 0;
    // The cases depend on their order, because every accepted gate stays for the later ones. The
    // gate at 10 is what refuses 11.9 (1.9 away) and 8.0 (exactly 2.0 away), while 12.01 is 2.01
    // away and fits. Moving or dropping a row can change the answers of the rows after it.
    for (const Case& c : cases) {
        EXPECT_EQ(add(*fence, c.at, c.width), c.added) << c.what;
        count += c.added;
        ASSERT_EQ(fence->countGates(), count) << c.what;
        // Parameters and widths are parallel arrays, one entry per gate at the same index, so an
        // addition has to extend both or neither.
        ASSERT_EQ(fence->gateWidths().length(), fence->gateParams().length());
    }
    // The projected gate lies on the fence below the point given.
    EXPECT_TRUE(fence->coordinate(count - 1).isEqualTo(P3(16, 0, 0)));
    // A new gate goes to the end of the arrays, so count - 1 is the one just added. Its place is
    // kept as a curve parameter: the whole part is the segment and the fraction the way along it,
    // here 16 of 20 on segment 0, which gives 0.8.
    EXPECT_NEAR(fence->gateParams()[count - 1], 0.8, 1e-9);
    for (int i = 0; i < fence->countGates(); ++i) EXPECT_EQ(fence->TestFromMoveGRP(), 1) << i;

    // A larger linetype scale widens the clearances of an addition.
    auto scaled = make({P3(0, 0, 0), P3(20, 0, 0)});
    // The scale multiplies the post side only, not the gate width. With scale 2 the vertex
    // clearance becomes 0.5 + 0.5 x 2 = 1.5, and two gates of 1.0 need 0.5 + 0.5 + 2 x 0.5 x 2 =
    // 3.0. The gate at 1.6 thus refuses 4.5 (2.9 away) and lets in 4.7 (3.1 away).
    scaled->setLinetypeScale(2.0);
    EXPECT_EQ(add(*scaled, P3(1.4, 0, 0), 1.0), 0) << "1.5 from the vertex needed";
    EXPECT_EQ(add(*scaled, P3(1.6, 0, 0), 1.0), 1);
    EXPECT_EQ(add(*scaled, P3(4.5, 0, 0), 1.0), 0) << "3.0 from the gate needed";
    EXPECT_EQ(add(*scaled, P3(4.7, 0, 0), 1.0), 1);
}

TEST_F(Fence, AGateIsHitWithinHalfItsWidthAndThePostSide) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0)});
    ASSERT_EQ(add(*fence, P3(10, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(15, 0, 0), 2.0), 1);
    // The reach of a hit is width/2 + side, 1.0 for the first gate and 1.5 for the second. Unlike
    // the clearance for an addition, the limit itself still counts: 11.0 hits and 11.01 does not.
    // A miss is reported as -1.0.
    EXPECT_EQ(fence->getWidthGate(P3(10, 0, 0)), 1.0);
    EXPECT_EQ(fence->getWidthGate(P3(11.0, 0, 0)), 1.0) << "at the edge of the hit";
    EXPECT_EQ(fence->getWidthGate(P3(11.01, 0, 0)), -1.0);
    EXPECT_EQ(fence->getWidthGate(P3(15, 1.4, 0)), 2.0);
    EXPECT_EQ(fence->getWidthGate(P3(5, 5, 0)), -1.0);

    EXPECT_EQ(fence->removeGate(P3(3, 0, 0)), 0);
    EXPECT_EQ(fence->countGates(), 2);
    // The pick is 0.5 from the gate at 10 and so within its reach of 1.0. After the removal the
    // later gate moves down to index 0, so gate indices must not be kept across a removal.
    EXPECT_EQ(fence->removeGate(P3(10.5, 0, 0)), 1);
    ASSERT_EQ(fence->countGates(), 1);
    EXPECT_EQ(fence->gateWidthByIndex(0), 2.0);
    EXPECT_TRUE(fence->coordinate(0).isEqualTo(P3(15, 0, 0)));
}

// A 5.0 straight with s 1: each gate of 1.0 needs 1.0 + 2·0.5 + 0.2.
TEST_F(Fence, ASegmentHoldsOnlyTheGatesItHasRoomFor) {
    auto fence = make({P3(0, 0, 0), P3(5, 0, 0), P3(5, 5, 0)});
    // Each gate takes its width, a post side on either side and 0.2 more, 2.2 in all. This sum per
    // segment is a condition of its own, beside the distances to vertices and between gates.
    const double need = 1.0 + 2 * 0.5 + 0.2;
    struct Case {
        std::initializer_list<double> params, widths;
        int valid;
    } cases[] = {
        {{0.25, 0.5, 0.75}, {1, 1, 1}, 0},  // 6.6 on 5.0
        {{0.25, 0.75}, {1, 1}, 1},          // 4.4 on 5.0
        {{0.25, 1.5}, {1, 1}, 1},           // one on each segment
        {{0.1, 0.75}, {1, 1}, 0},           // a vertex inside the first gate's zone
    };
    for (const Case& c : cases) {
        // setGates puts the parameters and widths in place directly, so that layouts which an
        // addition would refuse can be handed to the check.
        Access::setGates(*fence, c.params, c.widths);
        EXPECT_EQ(fence->TestFromMoveGRP(), c.valid) << c.params.size() << " gates";
    }
    // Ties the table to the rule: three gates need 6.6 and overrun the 5.0 segment, two need 4.4
    // and fit.
    EXPECT_GT(3 * need, 5.0);
    EXPECT_LE(2 * need, 5.0);

    // The protected checks, by hand: gates at 1.25 and 3.75.
    Access::setGates(*fence, {0.25, 0.75}, {1, 1});
    // The last argument is the index of the gate being placed, which is left out of the
    // comparison. Gate 0 stands at 1.25 itself and would otherwise be refused for being at
    // distance zero from itself.
    EXPECT_EQ(Access::testInsertGate(*fence, P3(1.25, 0, 0), 0), 1);
    EXPECT_EQ(Access::testInsertGate(*fence, P3(1.75, 0, 0), 0), 0) << "2.0 from the other gate";
    EXPECT_EQ(Access::testInsertGate(*fence, P3(0.9, 0, 0), 0), 0) << "1.0 from the vertex";
    // The zone kept free around a gate reaches width/2 + side x scale from its middle, edge
    // included. Around the gate at 1.25 that ends at 2.25, so 2.3 is free. With scale 2 the reach
    // is 1.5, and 2.3 is then 1.05 from one gate and 1.45 from the other.
    EXPECT_EQ(Access::isDrawLittle(*fence, P3(2.25, 0, 0)), 0) << "on the zone's edge";
    EXPECT_EQ(Access::isDrawLittle(*fence, P3(2.3, 0, 0)), 1);
    fence->setLinetypeScale(2.0);
    EXPECT_EQ(Access::isDrawLittle(*fence, P3(2.3, 0, 0)), 0) << "the zone grows with the scale";
}

// A damaged record may place a gate anywhere: one past any index or not a
// number names no segment, and the fence still answers and draws.
TEST_F(Fence, AGateOffEveryIndexNamesNoSegment) {
    auto fence = make({P3(0, 0, 0), P3(5, 0, 0), P3(5, 5, 0)});
    // Beside one good gate at 0.25 stand a huge, a not-a-number and a hugely negative parameter.
    // None of these fits an int, and converting such a double to int is undefined in C++, so a
    // segment index must be range checked before the conversion.
    Access::setGates(*fence, {0.25, 1e308, std::nan(""), -1e308}, {1, 2, 3, 4});
    ZcArray<double> widths;
    EXPECT_EQ(fence->GetGateForSeg(0, widths).length(), 1);
    ASSERT_EQ(widths.length(), 1);
    EXPECT_EQ(widths[0], 1.0);
    // The answer is left unchecked on purpose of the case: what counts is that the call returns
    // with such parameters. The widths 1 to 4 differ so that the assertion above can tell which
    // gate was found on segment 0.
    fence->TestFromMoveGRP();
    tqheadless::RecordingWorldDraw recorder;
    fence->worldDraw(&recorder);
    EXPECT_FALSE(recorder.primitives().empty());
}

TEST_F(Fence, TheLayoutCheckAnswersAsEveryGateAgainstEveryOtherDoes) {
    // Random fences, some folded back on themselves so that gates far apart
    // along the line stand close in plan, some with arcs; gates laid at
    // random, often too close. The check must agree with the long way
    // round on every one.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int held = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        // Gives 2 to 9 vertices; further down, 0 to 11 gates with widths between 0.2 and 2.7.
        // Rounds without gates are part of the test, as an empty layout needs an answer too.
        const int vertices = 2 + static_cast<int>(unit(random) * 8);
        auto fence = zigzag(vertices, random);
        double end = 0.0;
        ASSERT_EQ(fence->getEndParam(end), Zcad::eOk);
        const int gates = static_cast<int>(unit(random) * 12);
        std::vector<double> params, widths;
        for (int g = 0; g < gates; ++g) {
            params.push_back(unit(random) * end);
            widths.push_back(0.2 + unit(random) * 2.5);
        }
        Access::setGates(*fence, params, widths);
        // everyPairHolds is the plain reference that the answer of TestFromMoveGRP is measured
        // against. A change to the clearance rule has to be made in both, or the two disagree
        // here.
        const int expected = Access::everyPairHolds(*fence);
        EXPECT_EQ(fence->TestFromMoveGRP(), expected) << "round " << round;
        (expected ? held : refused) += 1;
    }
    // Both answers were tried often.
    EXPECT_GT(held, 40);
    EXPECT_GT(refused, 40);
}

// Random fences, some folded back on themselves so that gates far apart
// along the line stand close in plan, some with arcs, take gates one after
// another: on the line, beside it, next to a gate or a vertex. Between the
// additions the plan and the gates change in every way there is. Each
// addition and each hit must answer as every gate and every vertex looked
// at in turn do.
TEST_F(Fence, AdditionsAndHitsAnswerAsEveryGateAndVertexLookedAtDo) {
    std::mt19937 random(20251216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Gives an index from 0 to n - 1. For n = 0 it gives -1, so the places that pick a gate first
    // make sure that there is one.
    auto pick = [&](int n) { return std::min(n - 1, static_cast<int>(unit(random) * n)); };
    // Moves a point by up to the given distance in x and in y separately, so the result lies in a
    // square around it, and sets its elevation to 0.
    auto near = [&](const P3& at, double by) {
        return P3(at.x + by * (2.0 * unit(random) - 1.0), at.y + by * (2.0 * unit(random) - 1.0),
                  0);
    };
    constexpr int kKinds = 14;
    int added = 0, refused = 0, hit = 0, changes[kKinds] = {};
    for (int round = 0; round < 150; ++round) {
        const int vertices = 2 + pick(9);
        auto fence = zigzag(vertices, random);
        // Everything that only looks at the fence goes through this const reference and can call
        // const members only, so changes are made solely where fence itself is named.
        const TqDb3dFence& read = *fence;
        ZcDbDwgFiler saved;
        for (int step = 0; step < 60; ++step) {
            // One snapshot per round, taken before the addition of step 20. Kind 11 below reads it
            // back and so swaps plan, gates and sizes all at once.
            if (step == 20) ASSERT_EQ(fence->dwgOutFields(&saved), Zcad::eOk);
            // Taken anew in every step, because the change at the end of the previous step may
            // have added or removed gates and vertices. The indices picked from these counts would
            // otherwise run out of range.
            const int gates = read.countGates(), count = static_cast<int>(read.numVerts());
            double end = 0.0;
            read.polyline()->getEndParam(end);
            P3 on, vertex;
            read.polyline()->getPointAtParam(unit(random) * end, on);
            read.polyline()->getPointAt(static_cast<unsigned>(pick(count)), vertex);
            // Four ways with equal chance: on the line, up to 2.0 beside it, near an existing
            // gate, or near a vertex. While there are no gates the third falls through to the
            // fourth. The last two aim at the edges of the clearances, where a wrong answer is
            // most likely.
            const int way = pick(4);
            const P3 p = way == 0                ? on
                         : way == 1              ? near(on, 2.0)
                         : way == 2 && gates > 0 ? near(read.coordinate(pick(gates)), 2.5)
                                                 : near(vertex, 1.5);
            // Now and then a width no layout would have.
            const double odd[] = {0.0, -0.4, 1e3, std::nan("")};
            // About one width in seventeen is an odd one. With not-a-number every ordered
            // comparison is false, so asking whether there is room and asking whether room is
            // lacking give different answers; the fence and the reference must come out alike here
            // too.
            const double width = unit(random) < 0.06 ? odd[pick(4)] : 0.2 + unit(random) * 2.5;
            // The reference has to be asked before the addition. Afterwards the new gate would
            // itself stand at p and the answer would always speak of a different layout.
            const int expected = Access::clearEveryWay(read, p, width) ? 1 : 0;
            ASSERT_EQ(add(*fence, p, width), expected) << "round " << round << " step " << step;
            (expected ? added : refused) += 1;
            // Probed after the addition, so that the gate just added can be the one hit. Where
            // several gates are in reach, the one with the lowest index is expected, and -1 where
            // none is.
            const P3 probe = near(p, 1.5);
            const int first = Access::firstHitEveryWay(read, probe);
            ASSERT_EQ(Access::hitGate(read, probe), first) << "round " << round << " step " << step;
            hit += first >= 0 ? 1 : 0;
            // Two steps in five go on to a change. That makes about 9000 x 0.4 = 3600 changes over
            // 14 kinds, some 257 of each, well above the 100 asked for at the end.
            if (unit(random) < 0.6) continue;
            const int kind = pick(kKinds);
            // Counted when picked, whether or not there was something to act on, such as a gate to
            // remove or a third vertex to spare.
            ++changes[kind];
            const int g = read.countGates() ? pick(read.countGates()) : -1;
            const unsigned v = static_cast<unsigned>(pick(count));
            int accepted = 0;
            ZcGePoint3dArray grips;
            ZcDbIntArray modes, ids, index;
            switch (kind) {
                case 0:
                    fence->setPointAt(v, near(vertex, 1.0));
                    break;
                case 1:
                    // Changes the plan polyline directly and not through a setter of the fence.
                    // The next addition must still see the moved vertex, so nothing derived from
                    // the plan may rely on the fence's own setters being called.
                    fence->polyline()->setPointAt(v, ZcGePoint2d(vertex.x + 1.0, vertex.y));
                    break;
                case 2:
                    fence->addVertexAt(pick(count + 1), near(on, 1.0));
                    break;
                case 3:
                    // A fence needs two vertices to have a segment, so the last two are left
                    // alone.
                    if (count > 2) fence->removeVertexAt(static_cast<int>(v));
                    break;
                case 4:
                    fence->setBulgeAt(static_cast<int>(v), unit(random) - 0.5);
                    break;
                case 5:
                    fence->setClosed(!read.isClosed());
                    break;
                case 6:
                    fence->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(3, -2, 0)) *
                                       ZcGeMatrix3d::rotation(unit(random), ZcGeVector3d::kZAxis));
                    break;
                case 7:
                    if (g >= 0) fence->removeGate(read.coordinate(g));
                    break;
                case 8:
                    if (g >= 0) fence->setGateByIndex(g, 0.2 + unit(random) * 3.0);
                    break;
                case 9:
                    if (g >= 0) fence->editGate(read.coordinate(g), 0.2 + unit(random), accepted);
                    break;
                case 10:
                    // Leaves plan and gates as they are and alters only the reach of every
                    // clearance and hit, which must not be remembered from an earlier scale or
                    // side.
                    fence->setLinetypeScale(0.5 + unit(random));
                    fence->setLenthSqure(0.1 + unit(random) * 0.6);
                    break;
                case 11:
                    if (step > 20) {
                        // The same snapshot may be read several times in a round, so the filer has
                        // to go back to its start first.
                        saved.rewind();
                        ASSERT_EQ(fence->dwgInFields(&saved), Zcad::eOk);
                    }
                    break;
                default:
                    // A vertex grip, or a gate's (after the polyline's own).
                    ASSERT_EQ(read.getGripPoints(grips, modes, ids), Zcad::eOk);
                    // Gate grips come last and in gate order, so gate g is found by counting from
                    // the end. With 3 gates among 12 grips, gate 1 is at 12 - 3 + 1 = 10. Without
                    // any gate the vertex index is used for both kinds.
                    index.append(kind == 12 || g < 0 ? static_cast<int>(v)
                                                     : grips.length() - read.countGates() + g);
                    // The result is not looked at, as the move may be taken or turned down. Either
                    // way the next step compares additions and hits against whatever layout the
                    // fence has now.
                    fence->moveGripPointsAt(index, ZcGeVector3d(2.0 * unit(random), 1.0, 0));
                    break;
            }
        }
    }
    // Both answers often, hits found, and every kind of change made.
    EXPECT_GT(added, 400);
    EXPECT_GT(refused, 1000);
    EXPECT_GT(hit, 1000);
    for (int kind = 0; kind < kKinds; ++kind) EXPECT_GT(changes[kind], 100) << kind;
}

// A gate far wider than the others already there: later additions near any
// part of it are refused, clear of it taken.
TEST_F(Fence, AGateFarWiderThanTheOthersKeepsItsWholeWidth) {
    auto fence = make({P3(0, 0, 0), P3(1000, 0, 0)});
    // Nineteen narrow gates from 10 to 190 come first. A search that looked only as far as the
    // usual gate width would pass over the wide one added next, although its edge is near.
    for (double x = 10.0; x < 200.0; x += 10.0) ASSERT_EQ(add(*fence, P3(x, 0, 0), 1.0), 1) << x;
    ASSERT_EQ(add(*fence, P3(500, 0, 0), 100.0), 1);
    // 51.5 needed from its middle: 50 + 0.5 + 2 x 0.5.
    EXPECT_EQ(add(*fence, P3(448.6, 0, 0), 1.0), 0);
    EXPECT_EQ(add(*fence, P3(551.4, 0, 0), 1.0), 0);
    EXPECT_EQ(add(*fence, P3(551.6, 0, 0), 1.0), 1);
    EXPECT_EQ(add(*fence, P3(448.4, 0, 0), 1.0), 1);
    // Hit within 50.5 of its middle.
    EXPECT_EQ(fence->getWidthGate(P3(450, 0, 0)), 100.0);
    // At 449 the wide gate's middle is 51 away and out of its reach of 50.5, while the gate added
    // at 448.4 is 0.6 away. At 450 it is the other way round: 50 from the wide gate and 1.6 from
    // the narrow one, whose reach is 1.0.
    EXPECT_EQ(fence->getWidthGate(P3(449, 0, 0)), 1.0) << "the gate beside it";
}

TEST_F(Fence, AnEditThatLeavesNoRoomIsUndoneAndRefused) {
    // Gates of 1.0 at 1.25 and 3.625 on a 5.0 straight: the second one can
    // grow to 1.6 before its segment is full (2.2 + 1.6 + 1.2 = 5.0), while
    // its clearances would hold up to 1.75.
    auto fence = make({P3(0, 0, 0), P3(5, 0, 0), P3(5, 5, 0)});
    ASSERT_EQ(add(*fence, P3(1.25, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(3.625, 0, 0), 1.0), 1);
    int accepted = -1;
    // Picked beside the gate, away from the corner.
    EXPECT_EQ(fence->editGate(P3(3.625, 0.9, 0), 1.55, accepted), 1);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(fence->gateWidthByIndex(1), 1.55);
    // Here only the room on the segment is lacking, 2.2 + 1.65 + 1.2 = 5.05. The distances would
    // do: 0.825 + 0.5 = 1.325 against 1.375 to the corner, and 0.5 + 0.825 + 1.0 = 2.325 against
    // 2.375 to the other gate.
    EXPECT_EQ(fence->editGate(P3(3.625, 0.9, 0), 1.65, accepted), 0);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(fence->gateWidthByIndex(1), 1.55) << "the old width is back";
    EXPECT_EQ(fence->TestFromMoveGRP(), 1);
    // Picked too close to a vertex for the new width.
    EXPECT_EQ(fence->editGate(P3(1.25, 0, 0), 2.0, accepted), 0);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(fence->gateWidthByIndex(0), 1.0);
    // No gate there: nothing changes, and nothing was refused.
    EXPECT_EQ(fence->editGate(P3(5, 3, 0), 0.5, accepted), 0);
    EXPECT_EQ(accepted, 1);
    fence->setGateByIndex(0, 0.8);
    EXPECT_EQ(fence->gateWidthByIndex(0), 0.8);
}

TEST_F(Fence, GatesOfASegmentComeInTheirOrderAlongIt) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0), P3(20, 20, 0)});
    // Added from the far end to the near one, with widths 3, 2 and 1, so that the stored order is
    // the reverse of the order along the segment. The sorted result must carry each width along
    // with its point.
    for (double x : {15.0, 10.0, 5.0}) ASSERT_EQ(add(*fence, P3(x, 0, 0), x / 5.0), 1);
    ASSERT_EQ(add(*fence, P3(20, 10, 0), 1.0), 1);
    ZcArray<double> widths;
    // The width array is appended to and not cleared, whereas the points come back in a fresh
    // array. A caller reusing the array has to allow for the offset, as the i + 1 below does.
    widths.append(-1.0);
    const ZcArray<ZcGePoint3d> points = fence->GetGateForSeg(0, widths);
    ASSERT_EQ(points.length(), 3);
    ASSERT_EQ(widths.length(), 4) << "appended after what was there";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(points[i].isEqualTo(P3(5.0 * (i + 1), 0, 0))) << i;
        EXPECT_EQ(widths[i + 1], i + 1.0) << i;
    }
    ZcArray<double> second;
    EXPECT_EQ(fence->GetGateForSeg(1, second).length(), 1);
    EXPECT_EQ(fence->GetGateForSeg(2, second).length(), 0);
    // The gate points in gate order, on the plan and on the 3D polyline.
    fence->setElevationAt(1, 4.0);
    // The last argument chooses the curve: 1 the flat plan, 0 the lifted polyline. Both follow the
    // stored order, so index 0 is the gate at 15 and index 2 the gate at 5. With 4.0 at the second
    // vertex they rise to 4 x 15/20 = 3 and 4 x 5/20 = 1.
    const ZcArray<ZcGePoint3d> plan = Access::pointsFromParams(*fence, 1);
    const ZcArray<ZcGePoint3d> lifted = Access::pointsFromParams(*fence, 0);
    ASSERT_EQ(plan.length(), 4);
    ASSERT_EQ(lifted.length(), 4);
    EXPECT_TRUE(plan[0].isEqualTo(P3(15, 0, 0)));
    EXPECT_NEAR(lifted[0].z, 3.0, 1e-9) << "three quarters of the way up to 4";
    EXPECT_NEAR(lifted[2].z, 1.0, 1e-9);
}

TEST_F(Fence, ClearanceEndsLieAroundEachGateAlongLinesAndArcs) {
    TqDb3dFence fence;
    ZcGePoint3dArray centres;
    centres.append(P3(4, 0, 0));
    ZcGeDoubleArray widths;
    widths.append(1.0);
    // The result is the start, then two ends for each gate, then the end of the segment. The ends
    // lie width/2 + side = 1.0 either side of the middle, so a gate at 4 gives 3 and 5. The fence
    // needs no vertices here, since the segment is passed in.
    const ZcGePoint3dArray line =
        Access::setLineSegments(fence, centres, P3(0, 0, 0), P3(10, 0, 0), widths);
    ASSERT_EQ(line.length(), 4);
    EXPECT_TRUE(line[1].isEqualTo(P3(3, 0, 0)));
    EXPECT_TRUE(line[2].isEqualTo(P3(5, 0, 0)));
    EXPECT_TRUE(line[3].isEqualTo(P3(10, 0, 0)));

    // A half circle of radius 5 from (5,0) through (0,5) to (-5,0).
    ZcGeCircArc3d arc(P3(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 5.0, 0.0, M_PI);
    ZcGePoint3dArray top;
    top.append(P3(0, 5, 0));
    const ZcGePoint3dArray around = Access::setArcSeg(fence, top, arc, widths);
    ASSERT_EQ(around.length(), 4);
    const double angle = 1.0 / 5.0;  // an arc length of 1.0 either side
    // On an arc the distance is measured along the curve, so 1.0 on radius 5 turns by 0.2 rad.
    // From the top at (0,5) this gives about (0.993, 4.900) before the gate and (-0.993, 4.900)
    // after it, in the direction of the arc.
    EXPECT_TRUE(around[1].isEqualTo(P3(-5 * std::sin(-angle), 5 * std::cos(angle), 0)));
    EXPECT_TRUE(around[2].isEqualTo(P3(-5 * std::sin(angle), 5 * std::cos(angle), 0)));
    EXPECT_TRUE(around[3].isEqualTo(P3(-5, 0, 0)));
}

struct FenceGrips : cvtest::FenceTest {
    // Loads the fence's data into a plain polyline and counts the grips that one gives. As the
    // gate grips follow these, the count is also the index of the first gate grip.
    static int ownGrips(const TqDb3dFence& fence) {
        TqDb3dPolyline plain;
        plain.loadData(fence);
        ZcGePoint3dArray points;
        ZcDbIntArray modes, ids;
        plain.getGripPoints(points, modes, ids);
        return points.length();
    }
};

TEST_F(FenceGrips, EveryGateHasAGripAfterThePolylinesOwn) {
    auto fence = make({P3(0, 0, 1), P3(10, 0, 3), P3(10, 10, 3)});
    ASSERT_EQ(add(*fence, P3(5, 0, 0), 1.0), 1);
    ZcGePoint3dArray points;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(fence->getGripPoints(points, modes, ids), Zcad::eOk);
    const int own = ownGrips(*fence);
    ASSERT_EQ(points.length(), own + 1);
    // The gate was given at elevation 0, but its grip sits on the lifted polyline, halfway between
    // 1 and 3.
    EXPECT_TRUE(points[own].isEqualTo(P3(5, 0, 2))) << "at the elevation there";

    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(fence->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_GE(grips.length(), 2);
    // Each gate grip carries a record in its appData. Kind 5 marks a gate and the gate member says
    // which one; index and segment stay at -1 since they do not apply to it.
    auto* record = static_cast<TqDb3dFence::GateGripRecord*>(grips.last()->appData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, 5);
    EXPECT_EQ(record->gate, 0);
    EXPECT_EQ(record->index, -1);
    EXPECT_EQ(record->segment, -1);
    EXPECT_TRUE(grips.last()->gripPoint().isEqualTo(P3(5, 0, 2)));
    EXPECT_EQ(fence->gateGripRecordCount(), 1);
    fence->gripStatus(ZcDb::kGripsDone);
    EXPECT_EQ(fence->gateGripRecordCount(), 1) << "only deletion frees them";
    // The fence owns the records and frees them here, so the record pointer above must not be used
    // any more. The ZcDbGripData objects belong to the caller and are deleted separately below.
    fence->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(fence->gateGripRecordCount(), 0);
    EXPECT_EQ(fence->gripRecordCount(), 0);
    for (ZcDbGripData* grip : grips) delete grip;
}

TEST_F(FenceGrips, AGateDraggedGoesAlongTheFenceUnlessItMeetsAnother) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0), P3(20, 10, 0)});
    ASSERT_EQ(add(*fence, P3(5, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(12, 0, 0), 1.0), 1);
    const int own = ownGrips(*fence);
    ZcDbIntArray first;
    first.append(own);
    // Dragged beside the fence: to the closest point of it.
    ASSERT_EQ(fence->moveGripPointsAt(first, ZcGeVector3d(2, 3, 0)), Zcad::eOk);
    EXPECT_TRUE(fence->coordinate(0).isEqualTo(P3(7, 0, 0)));
    EXPECT_NEAR(fence->gateParams()[0], 0.35, 1e-9);
    // Dragged onto the other gate: it stays.
    ASSERT_EQ(fence->moveGripPointsAt(first, ZcGeVector3d(5, 0, 0)), Zcad::eOk);
    EXPECT_TRUE(fence->coordinate(0).isEqualTo(P3(7, 0, 0)));
    EXPECT_TRUE(fence->coordinate(1).isEqualTo(P3(12, 0, 0)));
    // Round the corner onto the second segment.
    ASSERT_EQ(fence->moveGripPointsAt(first, ZcGeVector3d(13, 5, 0)), Zcad::eOk);
    EXPECT_TRUE(fence->coordinate(0).isEqualTo(P3(20, 5, 0)));
    EXPECT_EQ(fence->TestFromMoveGRP(), 1);
}

TEST_F(FenceGrips, AVertexThatLeavesTooLittleRoomSnapsBack) {
    auto fence = make({P3(0, 0, 0), P3(5, 0, 0), P3(5, 5, 0)});
    ASSERT_EQ(add(*fence, P3(1.25, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(3.75, 0, 0), 1.0), 1);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(fence->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    // Finds a grip's record by position, or null when no grip is there. The move by records takes
    // these pointers, not grip indices.
    auto recordAt = [&](const P3& at) -> void* {
        for (ZcDbGripData* grip : grips)
            if (grip->gripPoint().isEqualTo(at)) return grip->appData();
        return nullptr;
    };
    void* corner = recordAt(P3(5, 0, 0));
    void* gate = recordAt(P3(1.25, 0, 0));
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(gate, nullptr);
    // Confirms that the record found at the corner is one of the polyline's own, since gate
    // records have kind 5.
    ASSERT_LE(static_cast<TqDb3dPolyline::GripRecord*>(corner)->kind, 3);

    // 4.4 needed on the first segment: 4.0 is too short, 4.5 is enough.
    ZcDbVoidPtrArray vertex;
    vertex.append(corner);
    // The fence is first changed and then checked with TestFromMoveGRP's kind of rule: at length
    // 4.0 the gates would also come to stand at 1 and 3, exactly 1.0 from the vertices.
    ASSERT_EQ(fence->moveGripPointsAt(vertex, ZcGeVector3d(-1, 0, 0), 0), Zcad::eOk);
    ZcGePoint3d at;
    fence->getPointAt(1, at);
    EXPECT_TRUE(at.isEqualTo(P3(5, 0, 0))) << "snapped back";
    // The corner at (5,-1) makes the segment about 5.10 long, more than the 4.4 needed. The same
    // record serves for several moves, because the records live until the grips are given up
    // below.
    ASSERT_EQ(fence->moveGripPointsAt(vertex, ZcGeVector3d(0, -1, 0), 0), Zcad::eOk);
    fence->getPointAt(1, at);
    EXPECT_TRUE(at.isEqualTo(P3(5, -1, 0))) << "the longer segment holds both";

    // A vertex and a gate together: nothing moves.
    ZcDbVoidPtrArray both;
    both.append(corner);
    both.append(gate);
    const ZcGePoint3d gateBefore = fence->coordinate(0);
    // A mixed selection is left alone as a whole and still answered with eOk, so neither the
    // vertex nor the gate is moved by half of the request.
    ASSERT_EQ(fence->moveGripPointsAt(both, ZcGeVector3d(0, 1, 0), 0), Zcad::eOk);
    fence->getPointAt(1, at);
    EXPECT_TRUE(at.isEqualTo(P3(5, -1, 0)));
    EXPECT_TRUE(fence->coordinate(0).isEqualTo(gateBefore));
    fence->gripStatus(ZcDb::kGripsToBeDeleted);
    for (ZcDbGripData* grip : grips) delete grip;
}

TEST_F(Fence, SplittingBetweenTwoGatesGivesTwoFencesWithOneGateEach) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 2)});
    fence->setHeight3d(1.6);
    fence->setLenthLittleLine(0.9);
    fence->setColorIndex(3);
    ASSERT_EQ(add(*fence, P3(5, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(15, 0, 0), 2.0), 1);
    ZcGePoint3dArray at;
    at.append(P3(10, 0, 0));
    ZcDbVoidPtrArray pieces;
    // The split point is given at elevation 0, although the fence is at 1.0 there. The parameter
    // of a gate refers to its own piece: the gate at 5 was at 0.25 on the whole fence and is at
    // 0.5 on the first piece.
    ASSERT_EQ(fence->getSplitCurves(at, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (int i = 0; i < 2; ++i) {
        // The pieces are handed over as untyped pointers that the caller owns, so each goes
        // straight into a unique_ptr.
        std::unique_ptr<TqDb3dFence> piece(TqDb3dFence::cast(static_cast<ZcRxObject*>(pieces[i])));
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_EQ(piece->getHeight3d(), 1.6);
        EXPECT_EQ(piece->colorIndex(), 3);
        // Height and colour are carried over to the pieces, but the 0.9 set above is not. A size
        // that should survive a split would have to be copied explicitly.
        EXPECT_EQ(piece->lenthLittleLine(), 0.5) << "other sizes keep their defaults";
        ASSERT_EQ(piece->countGates(), 1) << i;
        EXPECT_EQ(piece->gateWidthByIndex(0), i == 0 ? 1.0 : 2.0);
        EXPECT_TRUE(piece->coordinate(0).isEqualTo(P3(i == 0 ? 5 : 15, 0, 0))) << i;
        EXPECT_EQ(piece->TestFromMoveGRP(), 1);
    }

    // A cut beside a gate drops it from the piece where it has no room.
    ZcGeDoubleArray params;
    params.append(0.27);  // at 5.4, inside the first gate's clearance
    ZcDbVoidPtrArray close;
    ASSERT_EQ(fence->getSplitCurves(params, close), Zcad::eOk);
    ASSERT_EQ(close.length(), 2);
    int gates = 0;
    for (void* p : close) {
        std::unique_ptr<TqDb3dFence> piece(TqDb3dFence::cast(static_cast<ZcRxObject*>(p)));
        ASSERT_NE(piece, nullptr);
        gates += piece->countGates();
    }
    // The cut makes a new vertex at 5.4, only 0.4 from the gate at 5, which needs 1.0. The first
    // piece loses its gate, and the second keeps the one at 15.
    EXPECT_EQ(gates, 1);
}

TEST_F(Fence, GatesFollowThePolylineWhenItIsTransformed) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0), P3(20, 10, 0)});
    ASSERT_EQ(add(*fence, P3(5, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(20, 4, 0), 2.0), 1);
    const ZcGeMatrix3d turn = ZcGeMatrix3d::translation(ZcGeVector3d(3, 4, 0)) *
                              ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d::kZAxis);
    // The rotation is applied before the translation: (5,0) turns to (0,5) and moves to (3,9), and
    // (20,4) turns to (-4,20) and moves to (-1,24). Gates are stored as parameters, so they follow
    // without being changed themselves.
    ASSERT_EQ(fence->transformBy(turn), Zcad::eOk);
    EXPECT_TRUE(fence->coordinate(0).isEqualTo(P3(3, 9, 0)));
    EXPECT_TRUE(fence->coordinate(1).isEqualTo(P3(-1, 24, 0)));
    EXPECT_EQ(fence->TestFromMoveGRP(), 1);
}

TEST_F(Fence, OffsetsAreFencesWithoutGates) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0)});
    fence->setHeight3d(3.0);
    ASSERT_EQ(add(*fence, P3(10, 0, 0), 1.0), 1);
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(fence->getOffsetCurves(2.0, curves), Zcad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<TqDb3dFence> offset(TqDb3dFence::cast(static_cast<ZcRxObject*>(curves[0])));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->countGates(), 0);
    EXPECT_EQ(offset->getHeight3d(), 3.0);
    ZcGePoint3d start;
    offset->getStartPoint(start);
    // Only the distance is checked, since the side depends on the sign convention of the offset.
    EXPECT_NEAR(std::fabs(start.y), 2.0, 1e-9);
}

TEST_F(Fence, ModelsAreThePlanPolylineAndA3dPolylineOfItsSamples) {
    auto fence = make({P3(0, 0, 0), P3(10, 0, 2), P3(10, 10, 4)}, {0.0, 0.0}, true);
    ZcDbVoidPtrArray plan, solid;
    ASSERT_TRUE(fence->model2d(plan));
    ASSERT_TRUE(fence->model3d(solid));
    ASSERT_EQ(plan.length(), 1);
    ASSERT_EQ(solid.length(), 1);
    std::unique_ptr<ZcDbPolyline> flat(ZcDbPolyline::cast(static_cast<ZcRxObject*>(plan[0])));
    std::unique_ptr<ZcDb3dPolyline> lifted(
        ZcDb3dPolyline::cast(static_cast<ZcRxObject*>(solid[0])));
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(flat->numVerts(), 3u);
    EXPECT_TRUE(flat->isClosed());
    EXPECT_TRUE(lifted->isClosed()) << "the samples return to the start";
    ZcGePoint3dArray points;
    lifted->getShapePoints(points);
    ASSERT_GE(points.length(), 3);
    // A closed polyline joins its last point to its first by itself. The repeated end sample
    // therefore has to be left out, or the closing segment would have no length.
    EXPECT_FALSE(points.first().isEqualTo(points.last()));
}

TEST_F(Fence, SnapsAreAskedForTheSegmentUnderThePick) {
    auto fence = make({P3(0, 0, 0), P3(10, 0, 2), P3(10, 10, 4)});
    TqDb3dPolyline plain;
    plain.loadData(*fence);
    const ZcGeMatrix3d view;
    struct Case {
        ZcDb::OsnapMode mode;
        P3 pick;
        ZcGsMarker segment;
    } cases[] = {{ZcDb::kOsModeEnd, P3(10.2, 6, 0), 2},
                 {ZcDb::kOsModeMid, P3(3, 0.1, 0), 1},
                 {ZcDb::kOsModeNear, P3(10.2, 6, 0), 2}};
    for (const Case& c : cases) {
        // The marker the host gives is replaced by the pick's segment.
        ZcGePoint3dArray got, expected;
        ZcDbIntArray ids;
        // Marker 7 names no segment of this two-segment fence, so the right points can only come
        // from the pick. The plain polyline, given the segment number directly and counting from
        // 1, supplies what is expected.
        ASSERT_EQ(fence->getOsnapPoints(c.mode, 7, c.pick, P3(0, 0, 0), view, got, ids), Zcad::eOk);
        ASSERT_EQ(plain.getOsnapPoints(c.mode, c.segment, c.pick, P3(0, 0, 0), view, expected, ids),
                  Zcad::eOk);
        ASSERT_FALSE(got.isEmpty()) << c.mode;
        ASSERT_EQ(got.length(), expected.length()) << c.mode;
        for (int i = 0; i < got.length(); ++i) EXPECT_TRUE(got[i].isEqualTo(expected[i])) << c.mode;
    }
}

// A fence with everything set to values other than the defaults.
std::unique_ptr<TqDb3dFence> fullFence() {
    auto fence = cvtest::FenceTest::make({P3(0, 0, 1), P3(20, 0, 2), P3(20, 10, 3)});
    int accepted = 0;
    // The gates come before the sizes are changed, so they are placed under the default post side
    // of 0.5. They get the parameters 0.3 and 1.5. The accepted flag is not looked at here; the
    // tests that count two gates would notice a refusal.
    fence->addGate(P3(6, 0, 0), 1.5, accepted);
    fence->addGate(P3(20, 5, 0), 2.0, accepted);
    fence->setHeight3d(1.7);
    fence->setLenthLittleLine(0.6);
    fence->setDistBetWeenLines(2.5);
    fence->setWidthGate2d(1.2);
    fence->setLenthSqure(0.4);
    fence->setWidthLines(0.05);
    fence->setReservedValues(7.0, -1.5);
    return fence;
}

void expectSameFence(const TqDb3dFence& a, const TqDb3dFence& b) {
    EXPECT_EQ(a.numVerts(), b.numVerts());
    for (int i = 0; i < static_cast<int>(a.numVerts()); ++i)
        EXPECT_EQ(a.positionAt(i), b.positionAt(i)) << i;
    // Fatal, because the loop reads both fences by the same index and would run past the end of
    // the shorter one. It leaves only this helper, and the calling test goes on.
    ASSERT_EQ(a.countGates(), b.countGates());
    for (int i = 0; i < a.countGates(); ++i) {
        // Compared exactly, as a value that is filed or copied must come back bit for bit.
        EXPECT_EQ(a.gateParams()[i], b.gateParams()[i]) << i;
        EXPECT_EQ(a.gateWidths()[i], b.gateWidths()[i]) << i;
    }
    EXPECT_EQ(a.getHeight3d(), b.getHeight3d());
    EXPECT_EQ(a.lenthLittleLine(), b.lenthLittleLine());
    EXPECT_EQ(a.distBetWeenLines(), b.distBetWeenLines());
    EXPECT_EQ(a.widthGate2d(), b.widthGate2d());
    EXPECT_EQ(a.lenthSquare(), b.lenthSquare());
    EXPECT_EQ(a.widthLines(), b.widthLines());
    EXPECT_EQ(a.reservedValue1(), b.reservedValue1());
    EXPECT_EQ(a.reservedValue2(), b.reservedValue2());
}

TEST_F(Fence, FilingWritesTheVersionWordThenHeightGatesAndEightSizes) {
    auto fence = fullFence();
    TqDb3dPolyline base;
    base.loadData(*fence);
    ZcDbRecordingFiler baseItems;
    ASSERT_EQ(base.dwgOutFields(&baseItems), Zcad::eOk);
    ZcDbRecordingFiler arrays;
    // The two arrays are filed on their own to learn which items they produce, so the expectation
    // does not depend on how ZcGeDwgIO lays out an array.
    ZcGeDwgIO::outFields(&arrays, fence->gateParams());
    ZcGeDwgIO::outFields(&arrays, fence->gateWidths());
    ZcDbRecordingFiler filer;
    ASSERT_EQ(fence->dwgOutFields(&filer), Zcad::eOk);
    std::vector<ZcDbRecordingFiler::Item> expected = baseItems.items();
    // The 2 is the item's width in bytes and not the version number. Only tags and widths are
    // compared, so swapping two of the eight sizes would go unnoticed here; the round trip below
    // does not show it either when writer and reader agree.
    expected.push_back({Tag::kInt16, 2});
    expected.push_back({Tag::kDouble, 8});
    for (const auto& item : arrays.items()) expected.push_back(item);
    for (int i = 0; i < 8; ++i) expected.push_back({Tag::kDouble, 8});
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(filer.items()[i].tag, expected[i].tag) << i;
        EXPECT_EQ(filer.items()[i].width, expected[i].width) << i;
    }

    filer.rewind();
    TqDb3dFence back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    expectSameFence(*fence, back);

    // The copy constructor and the clone carry the same.
    TqDb3dFence copied(*fence);
    expectSameFence(*fence, copied);
    EXPECT_EQ(copied.gateGripRecordCount(), 0);
    std::unique_ptr<TqDb3dFence> cloned(TqDb3dFence::cast(fence->clone()));
    ASSERT_NE(cloned, nullptr);
    expectSameFence(*fence, *cloned);
}

TEST_F(Fence, TheSecondHeightIsTheOneKept) {
    auto fence = fullFence();
    ZcDbDwgFiler filer;
    // The qualified call bypasses the virtual function and writes only the polyline part, so that
    // the fence's own part can be composed by hand after it.
    static_cast<const TqDb3dPolyline&>(*fence).TqDb3dPolyline::dwgOutFields(&filer);
    filer.writeUInt16(2);
    filer.writeDouble(9.0);
    ZcGeDwgIO::outFields(&filer, fence->gateParams());
    ZcGeDwgIO::outFields(&filer, fence->gateWidths());
    // The sizes in their filed order; the seventh is the height once more. The reader must let
    // this 1.25 replace the 9.0 read earlier. Since the values are written by hand, this also pins
    // the places of the height and of the first reserved value.
    for (double v : {0.6, 2.5, 7.0, 1.2, 0.4, -1.5, 1.25, 0.05}) filer.writeDouble(v);
    filer.rewind();
    TqDb3dFence back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.getHeight3d(), 1.25);
    EXPECT_EQ(back.reservedValue1(), 7.0);
}

TEST_F(Fence, AVersionOneRecordReadsWithDefaultSizes) {
    auto fence = fullFence();
    ZcDbDwgFiler filer;
    static_cast<const TqDb3dPolyline&>(*fence).TqDb3dPolyline::dwgOutFields(&filer);
    filer.writeUInt16(1);
    filer.writeDouble(1.9);
    ZcGeDwgIO::outFields(&filer, fence->gateParams());
    ZcGeDwgIO::outFields(&filer, fence->gateWidths());
    filer.rewind();
    TqDb3dFence back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Version 1 ends after the gate arrays. Reaching the end exactly shows that the reader did not
    // try for the eight sizes, and the one height there is the one kept.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.getHeight3d(), 1.9);
    ASSERT_EQ(back.countGates(), 2);
    EXPECT_EQ(back.gateWidthByIndex(1), 2.0);
    TqDb3dFence defaults;
    EXPECT_EQ(back.lenthLittleLine(), defaults.lenthLittleLine());
    EXPECT_EQ(back.distBetWeenLines(), defaults.distBetWeenLines());
    EXPECT_EQ(back.widthGate2d(), defaults.widthGate2d());
    EXPECT_EQ(back.lenthSquare(), defaults.lenthSquare());
    EXPECT_EQ(back.widthLines(), defaults.widthLines());
    EXPECT_EQ(back.reservedValue1(), 3.0);
}

TEST_F(Fence, ANewerOrDamagedRecordIsRefusedAndTheFenceStaysAsItWas) {
    // The source has other vertices than the kept fence, and all filed sizes are 4.0. Anything
    // taken over before the refusal, even from the polyline part read first, would show up in the
    // comparison.
    auto source = cvtest::FenceTest::make({P3(5, 5, 0), P3(9, 9, 0)});
    struct Case {
        const char* what;
        std::uint16_t version;
        int params, widths;
        Zcad::ErrorStatus status;
    } cases[] = {
        {"version 3", 3, 1, 1, Zcad::eMakeMeProxy},
        {"arrays out of step", 2, 2, 1, Zcad::eInvalidInput},
    };
    for (const Case& c : cases) {
        ZcDbDwgFiler filer;
        static_cast<const TqDb3dPolyline&>(*source).TqDb3dPolyline::dwgOutFields(&filer);
        filer.writeUInt16(c.version);
        filer.writeDouble(4.0);
        ZcGeDoubleArray params, widths;
        for (int i = 0; i < c.params; ++i) params.append(0.5);
        for (int i = 0; i < c.widths; ++i) widths.append(1.0);
        ZcGeDwgIO::outFields(&filer, params);
        ZcGeDwgIO::outFields(&filer, widths);
        for (int i = 0; i < 8; ++i) filer.writeDouble(4.0);
        filer.rewind();
        auto kept = fullFence();
        // A second fence from the same builder serves as the state before the read, so no copying
        // of the fence under test is involved.
        const auto before = fullFence();
        EXPECT_EQ(kept->dwgInFields(&filer), c.status) << c.what;
        expectSameFence(*before, *kept);
    }
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
}

TEST_F(Fence, DxfCarriesTheVersionAndTheHeight) {
    auto fence = fullFence();
    ZcDbDxfFiler out;
    ASSERT_EQ(fence->dxfOutFields(&out), Zcad::eOk);
    const auto& items = out.items();
    ASSERT_GE(items.size(), 3u);
    const std::size_t n = items.size();
    // The items of the polyline come first, so the fence's own are counted from the end: subclass
    // marker, version and height. Nothing follows them, which means that gates and the other sizes
    // are not carried by DXF.
    EXPECT_EQ(items[n - 3].code, 100);
    EXPECT_EQ(items[n - 3].text, L"TqDb3dFence");
    EXPECT_EQ(items[n - 2].code, 70);
    EXPECT_EQ(items[n - 2].integer, 2);
    EXPECT_EQ(items[n - 1].code, 40);
    EXPECT_EQ(items[n - 1].real, 1.7);

    ZcDbDxfFiler in;
    in.setItems(items);
    TqDb3dFence back;
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk);
    EXPECT_EQ(back.getHeight3d(), 1.7);

    std::vector<ZcDbDxfFiler::Item> newer = items;
    newer[n - 2].integer = 3;
    // The changed height shows whether a refused record leaves a trace: 1.7 has to remain, not
    // 5.0.
    newer[n - 1].real = 5.0;
    ZcDbDxfFiler future;
    future.setItems(newer);
    auto kept = fullFence();
    EXPECT_EQ(kept->dxfInFields(&future), Zcad::eMakeMeProxy);
    EXPECT_EQ(kept->getHeight3d(), 1.7);

    // Cuts off version and height but keeps the subclass marker, then puts a height straight after
    // it. The reader thus meets code 40 where it expects 70, reports this through the filer's
    // message and again leaves the height alone.
    std::vector<ZcDbDxfFiler::Item> missing(items.begin(), items.end() - 2);
    ZcDbDxfFiler::Item other;
    other.code = 40;
    other.real = 5.0;
    missing.push_back(other);
    ZcDbDxfFiler bad;
    bad.setItems(missing);
    EXPECT_EQ(kept->dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected object version group code 70");
    EXPECT_EQ(kept->getHeight3d(), 1.7);
}

}  // namespace
