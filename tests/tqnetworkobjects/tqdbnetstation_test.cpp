// Stationing of a network: stations from plan distances and back in both
// orders, the station texts, the picket ticks with their texts, the station
// extension lines and their drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbconnector.h"
#include "tqnetworkobjects/tqdbextensionline.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbtext.h"

namespace {

using Prim = tqheadless::RecordedPrimitive;

// The tests keep what the network hands out: its calls append bare pointers to new entities, and a
// test passes the list to take, which holds them in owned until the test ends.
struct NetStation : nttest::NetworkDrawing {
    TqDbNet net;
    // The entities of a list, owned by the test.
    std::vector<std::unique_ptr<ZcDbEntity>> owned;
    void take(ZcDbVoidPtrArray& entities) {
        for (int i = 0; i < entities.length(); ++i)
            owned.emplace_back(static_cast<ZcDbEntity*>(entities[i]));
        entities.removeAll();
    }
    // Plan length 250 from station 1000, pickets of 100.
    void buildLong() {
        nttest::buildNet(net, {{0, 0}, {150, 0}, {150, 100}});
        net.setStartStation(1000.0);
        net.setStationInterval(100.0);
    }
};

TEST_F(NetStation, StationsGrowFromTheStartOrFromTheEnd) {
    buildLong();
    double s = 0.0;
    ASSERT_EQ(net.getStationAtDist(0.0, s), 1);
    EXPECT_DOUBLE_EQ(s, 1000.0);
    ASSERT_EQ(net.getStationAtDist(250.0, s), 1);
    EXPECT_DOUBLE_EQ(s, 1250.0);
    // An overshoot of rounding size past the end is still taken, a whole unit is not.
    EXPECT_EQ(net.getStationAtDist(250.0 + 1e-11, s), 1);
    EXPECT_EQ(net.getStationAtDist(251.0, s), 0);
    EXPECT_EQ(net.getStationAtDist(-0.5, s), 0);
    EXPECT_EQ(net.stationEquationAtDist(251.0), -1.0);
    // The point lies 150 + 50 along the course, and parameter 1.5 is half way along the second
    // span of 100, so both give 1000 + 200.
    EXPECT_DOUBLE_EQ(net.station(ZcGePoint3d(150, 50, 0)), 1200.0);
    EXPECT_DOUBLE_EQ(net.station(1.5), 1200.0);
    // -1e20 stands for a point that is not on the course; it comes back as the station itself, so
    // callers must compare for it.
    EXPECT_EQ(net.station(ZcGePoint3d(500, 500, 0)), -1e20);

    ZcGeDoubleArray dists;
    ASSERT_EQ(net.getStationDist(dists), 1);
    ASSERT_EQ(dists.length(), 3);
    EXPECT_DOUBLE_EQ(dists[0], 0.0);
    EXPECT_DOUBLE_EQ(dists[1], 100.0);
    EXPECT_DOUBLE_EQ(dists[2], 200.0);

    // With order 1 the start station belongs to the last vertex, and stations fall along the
    // travel: distance 0 is 1000 + 250.
    net.setStationOrder(1);
    ASSERT_EQ(net.getStationAtDist(0.0, s), 1);
    EXPECT_DOUBLE_EQ(s, 1250.0);
    ASSERT_EQ(net.getStationAtDist(250.0, s), 1);
    EXPECT_DOUBLE_EQ(s, 1000.0);
    double d = 0.0;
    // 1100 is 100 from the far end, so the distance from the first vertex is 250 - 100 = 150.
    ASSERT_EQ(net.getDistAtStation(1100.0, d), 1);
    EXPECT_DOUBLE_EQ(d, 150.0);
    EXPECT_EQ(net.getDistAtStation(999.0, d), 0);
    EXPECT_EQ(net.getDistAtStation(1251.0, d), 0);
    ASSERT_EQ(net.getStationDist(dists), 1);
    ASSERT_EQ(dists.length(), 3);
    // The pickets stay in order of station, so the distances now fall: 1000 at 250, 1100 at 150,
    // 1200 at 50.
    EXPECT_DOUBLE_EQ(dists[0], 250.0);
    EXPECT_DOUBLE_EQ(dists[2], 50.0);
}

// The network keeps its working polyline between queries: every kind of
// edit must give the next query the new course. Each case asks a station
// first (so the old course is kept), edits, and asks again.
TEST_F(NetStation, AStationFollowsAnEditOfTheNetwork) {
    struct Case {
        const char* edit;
        void (*apply)(TqDbNet&);
        ZcGePoint3d point;
        double before, after;
    };
    // The expected stations are 1000 plus the length up to the point, or -1e20 where the course
    // misses it. Moving the node to (100, 0) makes a first span of 100 and a second of √12500 with
    // the point at its middle. Moving it to (150, -50) makes a first span of √(150² + 50²) =
    // 50√10, followed by 100 up to the point. Without the first vertex the course starts at (150,
    // 0), 50 before the point.
    const Case cases[] = {
        {"last vertex moved up", [](TqDbNet& n) { n.setPointAt(2, ZcGePoint2d(150, 200)); },
         ZcGePoint3d(150, 150, 0), -1e20, 1300.0},
        {"first vertex moved back", [](TqDbNet& n) { n.setPointAt(0, ZcGePoint3d(-50, 0, 0)); },
         ZcGePoint3d(150, 50, 0), 1200.0, 1250.0},
        {"node moved by itself",
         [](TqDbNet& n) { n.vertex(1)->setCoordinate(ZcGePoint2d(100, 0)); },
         ZcGePoint3d(125, 50, 0), -1e20, 1100.0 + std::sqrt(12500.0) / 2},
        {"node moved by itself off the point",
         [](TqDbNet& n) { n.vertex(1)->setCoordinate(ZcGePoint2d(150, -50)); },
         ZcGePoint3d(150, 50, 0), 1200.0, 1100.0 + 50 * std::sqrt(10.0)},
        {"first vertex removed", [](TqDbNet& n) { n.removeVertexAt(0); }, ZcGePoint3d(150, 50, 0),
         1200.0, 1050.0},
        {"vertex added at the end",
         [](TqDbNet& n) { n.addVertexAt(3, ZcGePoint2d(250, 100), TqDbVertex::kVertex, 9); },
         ZcGePoint3d(200, 100, 0), -1e20, 1300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        TqDbNet fresh;
        nttest::buildNet(fresh, {{0, 0}, {150, 0}, {150, 100}});
        fresh.setStartStation(1000.0);
        fresh.setStationInterval(100.0);
        double length = 0.0;
        ASSERT_EQ(fresh.getDistAtParam(2, length), Zcad::eOk);
        EXPECT_NEAR(fresh.station(c.point), c.before, 1e-9);
        c.apply(fresh);
        EXPECT_NEAR(fresh.station(c.point), c.after, 1e-9);
        // The length the stations are measured on follows as well.
        double after = 0.0;
        // The last parameter is taken from the vertex count, since two of the edits change it.
        ASSERT_EQ(fresh.getDistAtParam(fresh.numVerts() - 1, after), Zcad::eOk);
        double end = 0.0;
        EXPECT_EQ(fresh.getStationAtDist(after, end), 1);
        EXPECT_NEAR(end, 1000.0 + after, 1e-9);
        EXPECT_EQ(fresh.getStationAtDist(after + 1.0, end), 0);
    }
}

// The working polyline runs through the sides of a chamber, so it takes the
// chamber's drawn size, the pipes' offsets at it and whether a lamp breaks
// the pipe from the nodes. A change made on the node alone, without any
// write of the network, must reach the next query: the network then answers
// as one built with the node so from the start, which never kept a course.
TEST_F(NetStation, AChangeMadeOnANodeAloneReachesTheNextQuery) {
    struct Case {
        const char* edit;
        TqDbVertex::TypeVertex kind;
        void (*apply)(TqDbVertex&);
    };
    const Case cases[] = {
        {"chamber drawn larger", TqDbVertex::kChamber,
         [](TqDbVertex& v) { static_cast<TqDbShaft&>(v).setDrawChamberSize(9.0, 7.0); }},
        {"pipe offset at the chamber", TqDbVertex::kChamber,
         [](TqDbVertex& v) { static_cast<TqDbConnector&>(v).setOffsetSegment(0, 1.5); }},
        {"chamber turned", TqDbVertex::kChamber,
         [](TqDbVertex& v) { static_cast<TqDbShaft&>(v).setVectorAxis(ZcGeVector2d(1, 1)); }},
        {"chamber copied from a larger one", TqDbVertex::kChamber,
         [](TqDbVertex& v) {
             TqDbNet other;
             nttest::buildNet(other, {{0, 0}, {10, 0}, {20, 0}});
             auto* large = static_cast<TqDbShaft*>(other.addShaft(1, TqDbVertex::kChamber));
             large->setDrawChamberSize(8.0, 8.0);
             v.copyFrom(large);
         }},
    };
    // A bend at the node, so that its sides change the course's length.
    auto build = [](TqDbNet& net, const Case& c, bool edited) {
        nttest::buildNet(net, {{0, -40}, {40, 0}, {80, -40}});
        TqDbVertex* node = net.addShaft(1, c.kind);
        if (edited) c.apply(*node);
        return node;
    };
    // Takes three measures to compare: the length to the last vertex, the station of (60, -20),
    // which is the middle of the second span as built, and the conversion of parameter 2.
    auto measures = [](const TqDbNet& net) {
        double length = 0.0;
        EXPECT_EQ(net.getDistAtParam(2, length), Zcad::eOk);
        return std::vector<double>{length, net.station(ZcGePoint3d(60, -20, 0)),
                                   net.convertParamToGlobal(2.0)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        TqDbNet kept, fresh;
        TqDbVertex* node = build(kept, c, false);
        ASSERT_NE(node, nullptr);
        // This query must come before the edit: it makes the kept network hold a course that the
        // edit then has to outdate.
        const std::vector<double> before = measures(kept);
        c.apply(*node);
        build(fresh, c, true);
        const std::vector<double> after = measures(kept), expected = measures(fresh);
        // An edit that left the length alone would let a stale course pass the comparison below.
        EXPECT_NE(before[0], expected[0]) << "the edit changes the course";
        // Exact equality is meant: both networks have the same vertices and node values, so the
        // same calculation must give the same result to the last bit.
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(after[k], expected[k]) << k;
    }
}

TEST_F(NetStation, TheStationSettingsNeedNoOpenModeOfTheirOwn) {
    auto* made = new TqDbNet();
    nttest::buildNet(*made, {{0, 0}, {150, 0}, {150, 100}});
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
    zrx::clearAbortLog();
    {
        // Set and read on a network held open for read only: the host would
        // end the process at a failed open-mode check; ours records it.
        ZcDbObjectPointer<TqDbNet> read(id, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        read->setStartStation(1000.0);
        read->setStationOrder(1);
        // The status is kept as a switch: 5 is read back as 1.
        read->setStationDrawingStatus(5);
        read->setStationInterval(50.0);
        EXPECT_EQ(read->startStation(), 1000.0);
        EXPECT_EQ(read->stationOrder(), 1);
        EXPECT_EQ(read->StationDrawingStatus(), 1);
        EXPECT_EQ(read->stationInterval(), 50.0);
        double s = 0.0;
        ASSERT_EQ(read->getStationAtDist(0.0, s), 1);
        EXPECT_DOUBLE_EQ(s, 1250.0);
    }
    EXPECT_TRUE(zrx::abortLog().empty());
    // The inner block has closed the network, so this second opening shows that the values went
    // into the stored object and not just into what the first pointer saw.
    ZcDbObjectPointer<TqDbNet> again(id, ZcDb::kForRead);
    ASSERT_EQ(again.openStatus(), Zcad::eOk);
    EXPECT_EQ(again->startStation(), 1000.0);
    EXPECT_EQ(again->stationInterval(), 50.0);
}

TEST_F(NetStation, StationTextsArePicketsPlusUnits) {
    net.setStationInterval(100.0);
    // 1234.5 is 12 whole intervals of 100 and 34.5 over, with the fraction left out of the text.
    // The units are not padded, and below zero both parts carry the sign: -150 is -1 and -50.
    EXPECT_EQ(net.stationToString(1234.5), CString(L"12+34"));
    EXPECT_EQ(net.stationToString(-150.0), CString(L"-1+-50"));
    EXPECT_EQ(net.stationToString(0.0), CString(L"0+0"));
    // The prefix ПК is added and the first м taken out, wherever it stands: in the second text the
    // м after the 1 goes and the last one stays.
    EXPECT_EQ(net.correctStationString(L"12+34.50м"), CString(L"ПК12+34.50"));
    EXPECT_EQ(net.correctStationString(L"1м+2м"), CString(L"ПК1+2м"));
    // The interval divides: none of 0 or less is taken.
    net.setStationInterval(0.0);
    net.setStationInterval(-5.0);
    EXPECT_EQ(net.stationInterval(), 100.0);
}

TEST_F(NetStation, PicketTicksComeInPairsWithTheirTexts) {
    buildLong();
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(net.getStation(L"Standard", L"1", L"0", 2.0, entities), 1);
    take(entities);
    // Three pickets fit between 1000 and 1250, and each gives a tick followed by its text, so
    // index 2k is a tick and 2k + 1 its text.
    ASSERT_EQ(owned.size(), 6u);
    const wchar_t* expected[] = {L"ПК10", L"ПК11", L"ПК12"};
    for (int k = 0; k < 3; ++k) {
        const auto* tick = ZcDbPolyline::cast(owned[2 * k].get());
        const auto* text = ZcDbText::cast(owned[2 * k + 1].get());
        ASSERT_NE(tick, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->textString(), expected[k]);
        EXPECT_EQ(text->height(), 2.0);
        EXPECT_EQ(text->colorIndex(), 1);
        double width = 0.0;
        ASSERT_EQ(tick->getConstantWidth(width), Zcad::eOk);
        EXPECT_EQ(width, 0.2);
    }
    // The tick at 100 crosses the first span, the text two units beside it.
    ZcGePoint2d a, b;
    const auto* second = ZcDbPolyline::cast(owned[2].get());
    second->getPointAt(0, a);
    second->getPointAt(1, b);
    EXPECT_NEAR(a.x, 100.0, 1e-9);
    EXPECT_NEAR(b.x, 100.0, 1e-9);
    // The ends lie at y = 1 and y = -1: the tick is two units long and centred on the span, which
    // runs along y = 0.
    EXPECT_NEAR(std::fabs(a.y - b.y), 2.0, 1e-9);
    EXPECT_NEAR(a.y + b.y, 0.0, 1e-9);
    const ZcGePoint3d at = ZcDbText::cast(owned[3].get())->position();
    EXPECT_NEAR(at.x, 100.0, 1e-9);
    EXPECT_NEAR(std::fabs(at.y), 2.0, 1e-9);
}

TEST_F(NetStation, AMissingTextStyleStopsTheTicksAndLeavesWhatWasMade) {
    buildLong();
    ZcDbVoidPtrArray entities;
    // The first tick is in the list before the missing style stops the call, so a return of 0 does
    // not mean an empty list. The caller owns that entity too and must take it or leak it.
    EXPECT_EQ(net.getStation(L"Нет такого стиля", L"1", L"0", 2.0, entities), 0);
    take(entities);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_NE(ZcDbPolyline::cast(owned[0].get()), nullptr);
}

TEST_F(NetStation, NoTickStandsOnAWell) {
    nttest::buildNet(net, {{0, 0}, {100, 0}, {200, 0}});
    ASSERT_NE(net.addShaft(1, TqDbVertex::kShaft), nullptr);
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(net.getStation(L"Standard", L"7", L"0", 2.0, entities), 1);
    take(entities);
    std::vector<std::wstring> texts;
    for (const auto& e : owned)
        if (const auto* text = ZcDbText::cast(e.get())) texts.push_back(text->textString());
    // The well stands at distance 100, just where ПК1 would be, so that picket is left out while
    // its neighbours stay. The interval is not set here, and the texts show a default of 100.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"ПК0", L"ПК2"}));
}

TEST_F(NetStation, TwoPlainVerticesFromZeroGiveOneExtensionLineAtTheEnd) {
    nttest::buildNet(net, {{0, 0}, {50, 0}});
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(net.createStationObjects(entities), 1);
    take(entities);
    ASSERT_EQ(owned.size(), 1u);
    const auto* line = dynamic_cast<TqDbExtensionLine*>(owned[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetBasePoint(), ZcGePoint3d(50, 0, 0));
    // The cross point lies (-10, -20) from the base: ten back along the travel and twenty to its
    // right.
    EXPECT_EQ(line->GetCrossPoint(), ZcGePoint3d(40, -20, 0));
    EXPECT_EQ(line->GetFirstText(), CString(L"ПК0+50"));
    EXPECT_EQ(line->GetSecondText(), CString());
    EXPECT_FALSE(line->GetVertical());
    EXPECT_TRUE(line->GetAutoInclination());
    EXPECT_EQ(line->GetTextStyle(), CString(L"Standard"));
    EXPECT_EQ(line->GetTextHeight(), 2.6);
    EXPECT_EQ(line->GetSpaceHeight(), 1.0);
}

TEST_F(NetStation, ConnectorsGetTheirStationAndCornersTheirTurn) {
    // A joined connector at the start and a connector at a right-angle corner.
    nttest::buildNet(net, {{0, 0}, {40, 0}, {40, 30}});
    net.setStartStation(100.0);
    auto* joined = dynamic_cast<TqDbConnector*>(net.changeTypeVertex(0, TqDbVertex::kConnector));
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->addJoinedNet(L"Ввод", 3), 1);
    ASSERT_NE(net.changeTypeVertex(1, TqDbVertex::kConnector), nullptr);
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(net.createStationObjects(entities), 1);
    take(entities);
    std::vector<std::pair<CString, CString>> texts;
    for (const auto& e : owned) {
        const auto* line = dynamic_cast<TqDbExtensionLine*>(e.get());
        ASSERT_NE(line, nullptr);
        texts.emplace_back(line->GetFirstText(), line->GetSecondText());
    }
    ASSERT_EQ(texts.size(), 4u);
    // The start station is 100, so the first vertex has a line of its own, unlike a plain start at
    // 0. The joined connector there adds a second, which pairs ПК0+0.00 with the station ПК1+0.
    // The corner is at 100 + 40 and the end at 100 + 70.
    EXPECT_EQ(texts[0], std::make_pair(CString(L"ПК1+0"), CString()));
    EXPECT_EQ(texts[1], std::make_pair(CString(L"ПК0+0.00"), CString(L"ПК1+0")));
    EXPECT_EQ(texts[2],
              std::make_pair(net.getStringCornerVertex(net.vertex(1), 1), CString(L"ПК1+40")));
    EXPECT_EQ(texts[3], std::make_pair(CString(L"ПК1+70"), CString()));
    // The corner's line runs 22 units along the bisector, outside the turn.
    const auto* corner = dynamic_cast<TqDbExtensionLine*>(owned[2].get());
    const ZcGeVector3d out = corner->GetCrossPoint() - corner->GetBasePoint();
    EXPECT_NEAR(out.length(), 22.0, 1e-9);
    // The course turns left from +X to +Y, so the outside is towards +X and -Y: both parts are
    // equal in size, about 15.56, with x positive and y negative.
    EXPECT_NEAR(out.x, -out.y, 1e-4);
    EXPECT_GT(out.x, 0.0);
}

TEST_F(NetStation, ThePlanDrawingShowsTheMarksWhenAsked) {
    buildLong();
    auto texts = [&] {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(net.draw2d(&wd));
        std::vector<std::wstring> out;
        for (const Prim& p : wd.primitives())
            // Picket texts; the station lines write "ПК0+50".
            if (p.kind == Prim::Kind::kText && p.text.rfind(L"ПК", 0) == 0 &&
                p.text.find(L'+') == std::wstring::npos)
                out.push_back(p.text);
        return out;
    };
    EXPECT_TRUE(texts().empty());
    net.setStationDrawingStatus(1);
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"ПК10", L"ПК11", L"ПК12"}));
}

TEST_F(NetStation, PicketTextsTurnByTheCommonRotationWhenItIsOn) {
    buildLong();
    net.setStationDrawingStatus(1);
    auto directions = [&] {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(net.draw2d(&wd));
        std::vector<double> out;
        for (const Prim& p : wd.primitives())
            if (p.kind == Prim::Kind::kText && p.text.rfind(L"ПК", 0) == 0 &&
                p.text.find(L'+') == std::wstring::npos)
                out.push_back(std::atan2(p.direction.y, p.direction.x));
        return out;
    };
    // With the rotation off the text ignores its span: ПК12 stands at (150, 50) on the vertical
    // span and still has angle 0.
    for (double angle : directions()) EXPECT_NEAR(angle, 0.0, 1e-9) << "along the UCS X axis";
    TqDbNet::m_bUseRotate = 1;
    TqDbNet::m_dUCSRotationAngle = 0.5;
    const std::vector<double> turned = directions();
    // These settings are static and shared by every network, so they are put back before the
    // assertion below, which could end the test and leave them on for others.
    TqDbNet::m_bUseRotate = 0;
    TqDbNet::m_dUCSRotationAngle = 0.0;
    ASSERT_EQ(turned.size(), 3u);
    for (double angle : turned) EXPECT_NEAR(angle, 0.5, 1e-9);
}

}  // namespace
