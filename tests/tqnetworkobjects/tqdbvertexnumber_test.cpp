// Node numbering: the names of the numbering kinds and the number text a
// node makes from its kind's template with its tags replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tqnetworkobjects/tqdbconnector.h"
#include "tqnttesting.h"

namespace {

// Each test builds a small network in net and compares the exact text its nodes return. numbered
// puts a single template into a new prefix map, hands it to net and then asks the node for its
// text, so the node must belong to net.
struct VertexNumber : nttest::NetworkDrawing {
    TqDbNet net;
    // The template of the node's own numbering kind.
    CString numbered(TqDbVertex* node, const wchar_t* pattern) {
        TqDbNet::PrefixMap prefixes;
        // The key is read from the node at call time, so a node whose type was changed still finds
        // the template under its current kind.
        prefixes.SetAt(static_cast<int>(node->typeVertexNumber()), pattern);
        net.setPrefixMap(prefixes);
        return node->vertexNumberFormatString();
    }
};

TEST_F(VertexNumber, NumberingKindsHaveTheirNames) {
    EXPECT_EQ(TqDbVertex::textTypeVertexNumber(TqDbVertex::kNumberShaft), CString(L"Колодец"));
    EXPECT_EQ(TqDbVertex::textTypeVertexNumber(TqDbVertex::kNumberConnection),
              CString(L"Точка подключения (без колодца)"));
    EXPECT_EQ(TqDbVertex::textTypeVertexNumber(TqDbVertex::kNumberChamber), CString(L"Камера"));
    // Values cast from plain integers get the general name instead of an empty text.
    for (int other : {-1, 26, 99})
        EXPECT_EQ(
            TqDbVertex::textTypeVertexNumber(static_cast<TqDbVertex::TypeVertexNumber>(other)),
            CString(L"Вершина сети"))
            << other;
}

TEST_F(VertexNumber, WithoutATemplateTheNumberStands) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbVertex* node = net.vertex(0);
    // A node that was never given a number reads as -1.
    EXPECT_EQ(node->vertexNumberFormatString(), CString(L"-1"));
    node->setVertexNumber(12);
    EXPECT_EQ(node->vertexNumberFormatString(), CString(L"12"));
    // The free text of a number is the labels' business, not the template's.
    node->setVertexNumberString(L"А-1");
    EXPECT_EQ(node->vertexNumberFormatString(), CString(L"12"));
}

TEST_F(VertexNumber, TemplatesThatMeanNoNumberGiveNothing) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbVertex* node = net.vertex(0);
    node->setVertexNumber(5);
    // The number 5 is set, so the empty result comes from the template. The empty tag cancels the
    // whole text, including the К before it or the 5 after it.
    for (const wchar_t* pattern : {L"-", L"К<ПУСТО>", L"{ПУСТО}5"})
        EXPECT_EQ(numbered(node, pattern), CString()) << pattern;
}

TEST_F(VertexNumber, NumberTagsBecomeTheNumberOrAFormat) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbVertex* node = net.vertex(1);
    node->setVertexNumber(7);
    EXPECT_EQ(numbered(node, L"К{Вершина.Номер.}"), CString(L"К7"));
    EXPECT_EQ(numbered(node, L"К<ВЕРШИНА.НОМЕР>"), CString(L"К%d%d"));
    // The two bracket forms differ: angle brackets leave %d in the text, while braces put in the
    // number 7.
    EXPECT_EQ(numbered(node, L"<ВЕРШИНА.НОМЕР>-{Вершина.Номер.}"), CString(L"%d-7"));
    net.setUniqueName(L"К1-3");
    net.setTypeNet(L"К1");
    EXPECT_EQ(numbered(node, L"{Сеть.Имя.}/{Сеть.Тип.}"), CString(L"К1-3/К1"));
}

TEST_F(VertexNumber, TheTurnAngleIsInDegreesAndMinutesExceptAtRightAngles) {
    // 30.5 degrees is 30 degrees and 0.5 * 60 = 30 minutes, hence 30@30'. The third point lies 10
    // units from the second in that direction, so the line turns by this angle at node 1.
    const double a = 30.5 * std::numbers::pi / 180.0;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a)}});
    EXPECT_EQ(numbered(net.vertex(1), L"У{Поворот.Угол.}"), CString(L"У30@30'"));
    // An end node has no turn, so the tag goes blank and the letter before it stays.
    EXPECT_EQ(numbered(net.vertex(0), L"У{Поворот.Угол.}"), CString(L"У"));
    TqDbNet square;
    nttest::buildNet(square, {{0, 0}, {10, 0}, {10, 10}});
    // numbered sets its map on the fixture's net, so this second network needs a map of its own.
    TqDbNet::PrefixMap prefixes;
    prefixes.SetAt(static_cast<int>(square.vertex(1)->typeVertexNumber()), L"У{Поворот.Угол.}");
    square.setPrefixMap(prefixes);
    EXPECT_EQ(square.vertex(1)->vertexNumberFormatString(), CString(L"У"));
}

TEST_F(VertexNumber, DistancesStationsAndLevelsHaveTwoDecimals) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 5}});
    // Stations count from 1000 in intervals of 100: node 2 lies 10 + 5 = 15 along the line, so
    // 1015 reads 10+15. The distance tags leave the start station out and give 15.00 and 5.00.
    net.setStartStation(1000.0);
    net.setStationInterval(100.0);
    const wchar_t* pattern =
        L"{Пикет.}|{Расстояние от начала.}|{Расстояние от предыдущей вершины.}";
    EXPECT_EQ(numbered(net.vertex(1), pattern), CString(L"10+10|10.00|10.00"));
    EXPECT_EQ(numbered(net.vertex(2), pattern), CString(L"10+15|15.00|5.00"));
    // The first node has no previous one, so the last tag is blank, while its distance from the
    // start is still written as 0.00.
    EXPECT_EQ(numbered(net.vertex(0), pattern), CString(L"10+0|0.00|"));
    TqDbVertex* node = net.vertex(2);
    node->setZBlackTop(99.456);
    node->setZRedTop(100.0);
    EXPECT_EQ(numbered(node, L"{Черная отметка}/{Красная отметка}"), CString(L"99.46/100.00"));
}

TEST_F(VertexNumber, JoinedNetworksCountOnlyAtConnectors) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* connector = dynamic_cast<TqDbConnector*>(net.changeTypeVertex(1, TqDbVertex::kConnector));
    ASSERT_NE(connector, nullptr);
    // A connector with nothing joined gives a blank, not a zero.
    EXPECT_EQ(numbered(connector, L"({Вершина.Подключения.})"), CString(L"()"));
    ASSERT_EQ(connector->addJoinedNet(L"Ввод 1", 4), 1);
    ASSERT_EQ(connector->addJoinedNet(L"Ввод 2", 5), 1);
    EXPECT_EQ(numbered(connector, L"({Вершина.Подключения.})"), CString(L"(2)"));
    EXPECT_EQ(numbered(net.vertex(0), L"({Вершина.Подключения.})"), CString(L"()"));
}

}  // namespace
