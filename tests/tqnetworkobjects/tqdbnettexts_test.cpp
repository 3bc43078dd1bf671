// The network's texts: name inscriptions kept clear of wells and of each
// other, text style parameters, corner turn texts, number texts and the
// tolerant ceiling.
#include <gtest/gtest.h>

#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"

namespace {

using NetworkTexts = nttest::NetworkDrawing;

// A stored parameter is a segment index plus a fraction along it, so 0.999 on the first 100-unit
// segment is the point 99.9 and 1.5 is the point 150. The well sits on vertex 1, at 100.
TEST_F(NetworkTexts, InscriptionsKeepClearOfWellsAndOfEachOther) {
    TqDbNet net;
    net.setTypeNet(L"В1");
    nttest::buildNet(net, {{0, 0}, {100, 0}, {200, 0}});
    net.addShaft(1, TqDbVertex::kShaft);
    // 99.9 lies on the well; 50 and 51 lie one unit apart; 150 is clear.
    const ZcArray<double> stored({0.999, 0.5, 0.51, 1.5});
    ZcArray<double> params = stored;
    EXPECT_EQ(net.testInscription(params, 0), 0);
    EXPECT_EQ(params, stored) << "unchanged without fix";
    // With the fix flag the offending entries are dropped and the result is 1. 0.999 goes because
    // of the well, and 0.51 goes because 0.5 comes before it and is kept. One pass is enough: the
    // check that follows accepts the list.
    ASSERT_EQ(net.testInscription(params, 1), 1);
    EXPECT_EQ(params, ZcArray<double>({0.5, 1.5}));
    EXPECT_EQ(net.testInscription(params, 0), 1);
    // A parameter outside the network is not measured against wells.
    ZcArray<double> outside({7.0});
    EXPECT_EQ(net.testInscription(outside, 0), 1);
}

TEST_F(NetworkTexts, TheTextStyleParametersOrTheLookupsStatus) {
    TqDbNet net;
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* slanted = new ZcDbTextStyleTableRecord();
    slanted->setName(L"Наклонный");
    slanted->setObliquingAngle(0.25);
    slanted->setXScale(0.8);
    ZcDbObjectId slantedId;
    ASSERT_EQ(table->add(slantedId, slanted), Zcad::eOk);
    slanted->close();
    auto* shape = new ZcDbTextStyleTableRecord();
    shape->setName(L"Знаки");
    // A shape-file record is in the table under its name, yet the lookup must answer eKeyNotFound
    // for it, just as for a name that does not exist.
    shape->setIsShapeFile(true);
    ASSERT_EQ(table->add(shape), Zcad::eOk);
    shape->close();
    table->close();

    ZcDbObjectId id;
    double oblique = 9, width = 9;
    ASSERT_EQ(net.getTextStyleParam(L"Наклонный", id, oblique, width), Zcad::eOk);
    EXPECT_EQ(id, slantedId);
    EXPECT_EQ(oblique, 0.25);
    EXPECT_EQ(width, 0.8);
    // Both outputs are reset to 9 so that the check after the failed lookups can tell an untouched
    // value from one written before the failure.
    oblique = width = 9;
    EXPECT_EQ(net.getTextStyleParam(L"Знаки", id, oblique, width), Zcad::eKeyNotFound);
    EXPECT_EQ(net.getTextStyleParam(L"Нет", id, oblique, width), Zcad::eKeyNotFound);
    EXPECT_EQ(oblique, 9.0) << "untouched on failure";
}

TEST_F(NetworkTexts, ACornerVertexNamesItsTurnAndSide) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {20, -10}});
    // The course runs straight on at vertex 1, giving 0, then turns from +x to -y at vertex 2,
    // giving 90 to the right. Passing 0 as the second argument names the opposite side for that
    // same turn. An end vertex has no turn and yields an empty text.
    EXPECT_EQ(net.getStringCornerVertex(net.vertex(1), 1), CString(L"УП0@лев."));
    EXPECT_EQ(net.getStringCornerVertex(net.vertex(2), 1), CString(L"УП90@прав."));
    EXPECT_EQ(net.getStringCornerVertex(net.vertex(2), 0), CString(L"УП90@лев."));
    EXPECT_EQ(net.getStringCornerVertex(net.vertex(0), 1), CString());
    EXPECT_EQ(net.getStringCornerVertex(net.vertex(3), 1), CString());
    TqDbVertex stray(&net);
    EXPECT_EQ(net.getStringCornerVertex(&stray, 1), CString());
    EXPECT_EQ(net.getStringCornerVertex(nullptr, 1), CString());
}

TEST_F(NetworkTexts, TheTurnDirectionIsTheSideOfTheThirdPoint) {
    TqDbNet net;
    const ZcGePoint2d a(0, 0), b(10, 0);
    // The cross product of (10, 0) and (5, -5) is -50, so the third point lies to the right and
    // the result is 1. Left gives -1; a collinear point or a zero-length first leg gives 0.
    EXPECT_EQ(net.directionTurn(a, b, ZcGePoint2d(15, -5)), 1);
    EXPECT_EQ(net.directionTurn(a, b, ZcGePoint2d(15, 5)), -1);
    EXPECT_EQ(net.directionTurn(a, b, ZcGePoint2d(15, 0)), 0);
    EXPECT_EQ(net.directionTurn(a, a, ZcGePoint2d(15, 5)), 0);
}

TEST_F(NetworkTexts, NumberTextsAndTheCeiling) {
    TqDbNet net;
    const struct {
        const wchar_t* text;
        int result;
        double value;
    } rows[] = {{L"12.5", 1, 12.5}, {L"-3", 1, -3}, {L"1-2", 1, 1},  {L"--3", 0, 77},
                {L"1a", 0, 77},     {L"", 0, 77},   {L"++1", 0, 77}, {L"..5", 0, 77},
                {L"+4", 1, 4},      {L"-", 1, 0.0}};
    for (const auto& row : rows) {
        // 77 is a marker value: rows with result 0 expect it back, so a rejected text must leave
        // the output alone. "1-2" is accepted as 1, and a lone "-" as 0.
        double value = 77;
        EXPECT_EQ(net.tqobStrToDouble(row.text, value), row.result) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }
    // An excess of 1e-11 counts as rounding noise and stays at 2, while 1.2 goes up to 2. -1.5 is
    // expected to give 0, where std::ceil gives -1.
    EXPECT_EQ(net.ceil(2.00000000001), 2.0);
    EXPECT_EQ(net.ceil(1.2), 2.0);
    EXPECT_EQ(net.ceil(3.0), 3.0);
    EXPECT_EQ(net.ceil(-1.5), 0.0);
}

}  // namespace
