// The connector nodes: the joined-network lists with their refusals in
// virtual mode, copying, and the filing of the three kinds.
#include <gtest/gtest.h>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbconnector.h"
#include "tqnetworkobjects/tqdbconnectortobuliding.h"
#include "tqnetworkobjects/tqdbconnectortoconstruction.h"
#include "tqnetworkobjects/tqdblight.h"
#include "tqnttesting.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using ConnectorNode = nttest::NetworkDrawing;

// Three vertices with runs (100 → 101.2) and (101.5 → 102): a connector in
// the middle.
TqDbConnector* connectorOn(TqDbNet& net) {
    // The order matters: the vertices first, then elevations for the runs between them, then the
    // change of kind.
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100, 101.2);
    nttest::setRunElevations(net, 1, 101.5, 102);
    // The cast is a checked one, so null comes back if the vertex did not become a connector.
    return dynamic_cast<TqDbConnector*>(net.changeTypeVertex(1, TqDbVertex::kConnector));
}

TEST_F(ConnectorNode, ANewConnectorHasNoJoins) {
    // A connector may stand without a network; its lists and side values are then still usable.
    TqDbConnector node(nullptr);
    EXPECT_EQ(node.numJoinNet(), 0);
    EXPECT_EQ(node.joinOffset(0), 0.0);
    // The preset name shows that a refused getJoinedNet leaves it as it was.
    CString name = L"x";
    int id = 5;
    EXPECT_EQ(node.getJoinedNet(0, name, id), 0);
    EXPECT_EQ(name, CString(L"x"));
    EXPECT_EQ(node.versionTqDbConnector(), 1);
    EXPECT_EQ(node.offsetSegment(1), 0.0);
}

TEST_F(ConnectorNode, JoinsAreToldApartByNameAndId) {
    TqDbNet net;
    TqDbConnector* node = connectorOn(net);
    ASSERT_NE(node, nullptr);
    // Three separate joins: the second differs from the first by id alone, the third by the case
    // of its first letter alone.
    ASSERT_EQ(node->addJoinedNet(L"Ввод", 4), 1);
    ASSERT_EQ(node->addJoinedNet(L"Ввод", 9), 1);
    ASSERT_EQ(node->addJoinedNet(L"ввод", 4), 1);
    EXPECT_EQ(node->numJoinNet(), 3);
    // No one set this elevation: addJoinedNet took it from the runs meeting at the node, the
    // smaller of 101.2 and 101.5.
    EXPECT_EQ(node->elevationJoinSegment(0), 101.2) << "the lower pipe end at the node";
    // Preset to a value that is neither answer, so both the 1 of a hit and the -1 of a miss are
    // seen to be written.
    int index = 7;
    ASSERT_EQ(node->getJoinIndex(L"Ввод", 9, index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(node->getJoinIndex(L"ВВОД", 9, index), 0) << "names keep their case";
    EXPECT_EQ(index, -1);
    ASSERT_EQ(node->setJoinOffset(1, 0.5), 1);
    ASSERT_EQ(node->setJoinProjection(1, 0.25), 1);
    // Valid indices are 0 to 2. One past the end is refused by the setter, and the getter answers
    // 0.0 instead of reading beyond the list.
    EXPECT_EQ(node->setJoinOffset(3, 0.5), 0);
    EXPECT_EQ(node->joinProjection(3), 0.0);

    // Deleting by name takes the first match and no more. Entry 9 moves from index 1 to 0, and its
    // offset 0.5 and projection 0.25 must move too, or they would belong to another network.
    ASSERT_EQ(node->delJoinedNet(CString(L"Ввод")), 1);
    ASSERT_EQ(node->numJoinNet(), 2);
    CString name;
    int id = 0;
    ASSERT_EQ(node->getJoinedNet(0, name, id), 1);
    EXPECT_EQ(name, CString(L"Ввод"));
    EXPECT_EQ(id, 9) << "the first of the name went";
    EXPECT_EQ(node->joinOffset(0), 0.5) << "every list shifted with it";
    EXPECT_EQ(node->joinProjection(0), 0.25);
    EXPECT_EQ(node->delJoinedNet(CString(L"Другой")), 0);
    // An int argument deletes by index; with two joins left, 5 is out of range and the lists stay.
    EXPECT_EQ(node->delJoinedNet(5), 0);
    ASSERT_EQ(node->delJoinedNet(1), 1);
    EXPECT_EQ(node->numJoinNet(), 1);
}

TEST_F(ConnectorNode, AVirtualConnectorRefusesToChangeItsJoins) {
    TqDbNet net;
    TqDbConnector* node = connectorOn(net);
    // The join is made before virtual mode is switched on, since afterwards addJoinedNet answers
    // 0.
    ASSERT_EQ(node->addJoinedNet(L"А", 1), 1);
    node->setVirtualMode(1);
    EXPECT_EQ(node->addJoinedNet(L"Б", 2), 0);
    EXPECT_EQ(node->numJoinNet(), 1);
    CString name;
    // In virtual mode the search gives up before writing the index, so 5 remains; an ordinary miss
    // would have set it to -1.
    int id = 0, index = 5;
    EXPECT_EQ(node->getJoinedNet(0, name, id), 0);
    EXPECT_EQ(node->getJoinIndex(L"А", 1, index), 0);
    EXPECT_EQ(index, 5) << "untouched";
    EXPECT_EQ(node->delJoinedNet(CString(L"А")), 0);
    // Offsets stay writable in virtual mode while projections are refused; the two setters do not
    // share one rule.
    EXPECT_EQ(node->setJoinOffset(0, 3.0), 1);
    EXPECT_EQ(node->joinOffset(0), 3.0);
    EXPECT_EQ(node->setJoinProjection(0, 3.0), 0);
    // The elevation is stored although the getter answers 0.0 for as long as the mode is on.
    // Switching the mode off below brings out the 90.0.
    EXPECT_EQ(node->setElevationJoinSegment(0, 90.0), 1);
    EXPECT_EQ(node->elevationJoinSegment(0), 0.0);
    node->setVirtualMode(0);
    EXPECT_EQ(node->elevationJoinSegment(0), 90.0);
    EXPECT_EQ(node->delJoinedNet(0), 1);
}

TEST_F(ConnectorNode, SegmentOffsetsAndProjectionsHaveTwoSides) {
    TqDbConnector node(nullptr);
    node.setOffsetSegment(1, 1.5);
    node.setOffsetSegment(0, -0.5);
    // A side other than 0 counts as side 1: the value given to side 7 is read back from side 1.
    node.setProjectionSegment(7, 2.0);
    node.setProjectionSegment(0, 3.0);
    EXPECT_EQ(node.offsetSegment(1), 1.5);
    EXPECT_EQ(node.offsetSegment(0), -0.5);
    EXPECT_EQ(node.projectionSegment(1), 2.0);
    EXPECT_EQ(node.projectionSegment(0), 3.0);
}

TEST_F(ConnectorNode, ACopyTakesTheJoinsWithoutTheirElevations) {
    TqDbNet net;
    TqDbConnector* source = connectorOn(net);
    source->addJoinedNet(L"А", 1);
    source->setJoinOffset(0, 0.7);
    source->setJoinProjection(0, 0.3);
    source->setOffsetSegment(1, 2.0);
    TqDbConnector copy(&net);
    // An entry of its own from before, to show that copying replaces the list: one join is left
    // afterwards, not two.
    copy.addJoinedNet(L"Старый", 8);
    copy.copyFrom(source);
    ASSERT_EQ(copy.numJoinNet(), 1);
    CString name;
    int id = 0;
    ASSERT_EQ(copy.getJoinedNet(0, name, id), 1);
    EXPECT_EQ(name, CString(L"А"));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(copy.joinOffset(0), 0.7);
    EXPECT_EQ(copy.joinProjection(0), 0.3);
    // The source holds 101.2 here. The copy gets an entry of the same length in the elevation
    // list, but with 0.0.
    EXPECT_EQ(copy.elevationJoinSegment(0), 0.0);
    EXPECT_EQ(copy.offsetSegment(1), 2.0);

    // From a virtual connector the entries come without names and ids.
    source->setVirtualMode(1);
    TqDbConnector blank(&net);
    blank.copyFrom(source);
    // Virtual mode has to be off on the copy before getJoinedNet will answer at all.
    blank.setVirtualMode(0);
    ASSERT_EQ(blank.numJoinNet(), 1);
    ASSERT_EQ(blank.getJoinedNet(0, name, id), 1);
    EXPECT_EQ(name, CString());
    EXPECT_EQ(blank.joinOffset(0), 0.7);

    // A lamp is no connector to the kind tests: nothing of its joins.
    TqDbLight lamp(&net);
    TqDbConnector fromLamp(&net);
    fromLamp.addJoinedNet(L"Свой", 2);
    // The whole join part is skipped, so the connector's own entry survives; an empty list copied
    // over it would have left 0.
    fromLamp.copyFrom(&lamp);
    EXPECT_EQ(fromLamp.numJoinNet(), 1);
}

TEST_F(ConnectorNode, TheJoinsAreFiledAndReadBack) {
    TqDbNet net;
    TqDbConnector* node = connectorOn(net);
    node->addJoinedNet(L"Канализация", 3);
    node->addJoinedNet(L"Водопровод", 12);
    // Set on the second join and on one side each, so a value filed in the wrong place would be
    // noticed on reading.
    node->setJoinOffset(1, 0.4);
    node->setOffsetSegment(0, 1.25);
    node->setProjectionSegment(1, -2.5);
    ZcDbDwgFiler stream;
    ASSERT_EQ(node->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbConnector back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // The reader must consume exactly what the writer put down, or whatever is filed after this
    // node would be read from the wrong position.
    EXPECT_EQ(stream.bytesLeft(), 0u);
    ASSERT_EQ(back.numJoinNet(), 2);
    CString name;
    int id = 0;
    ASSERT_EQ(back.getJoinedNet(1, name, id), 1);
    EXPECT_EQ(name, CString(L"Водопровод"));
    EXPECT_EQ(id, 12);
    EXPECT_EQ(back.joinOffset(1), 0.4);
    // Elevations are filed with the joins, though copyFrom leaves them out.
    EXPECT_EQ(back.elevationJoinSegment(0), 101.2);
    EXPECT_EQ(back.offsetSegment(0), 1.25);
    EXPECT_EQ(back.projectionSegment(1), -2.5);
    EXPECT_EQ(back.versionTqDbConnector(), 1);
}

// A connector's own part after the node's fields, made by hand.
struct ConnectorStream {
    ZcDbDwgFiler f;
    explicit ConnectorStream(TqDbNet& net) { TqDbVertex(&net).dwgOutFields(&f); }
    // The count is written apart from the id and value arrays, so a row can make them disagree.
    // After the version come four doubles for the offsets and projections of the two sides.
    void part(std::int16_t version, int count, ZcArray<int> ids, ZcArray<double> values) {
        f.writeInt16(version);
        for (int i = 0; i < 4; ++i) f.writeDouble(i);
        f.writeInt32(count);
        // A negative count writes no names; the count itself is what the reader must refuse.
        for (int i = 0; i < count; ++i) f.writeString(L"Сеть");
        ZcGeDwgIO::outFields(&f, ids);
        // The same values serve all three lists of doubles that follow the ids: offsets,
        // projections and elevations.
        for (int k = 0; k < 3; ++k) ZcGeDwgIO::outFields(&f, values);
        f.rewind();
    }
};

TEST_F(ConnectorNode, BadJoinListsFailTheReadAndKeepTheNode) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // Lists that do not match the count, or a count below zero, are invalid input. A newer version
    // is a separate answer, eMakeMeProxy, because the data may be sound but its layout is unknown.
    const struct {
        const char* what;
        std::int16_t version;
        int count;
        ZcArray<int> ids;
        ZcArray<double> values;
        Zcad::ErrorStatus expected;
    } rows[] = {{"good", 1, 2, {1, 2}, {0.5, 0.5}, Zcad::eOk},
                {"an id short", 1, 2, {1}, {0.5, 0.5}, Zcad::eInvalidInput},
                {"values short", 1, 2, {1, 2}, {0.5}, Zcad::eInvalidInput},
                {"negative count", 1, -1, {}, {}, Zcad::eInvalidInput},
                {"newer version", 2, 0, {}, {}, Zcad::eMakeMeProxy}};
    for (const auto& row : rows) {
        ConnectorStream stream(net);
        stream.part(row.version, row.count, row.ids, row.values);
        TqDbConnector node(&net);
        // One join beforehand against two in the good row: the count afterwards tells whether the
        // node took the stream or kept its own list.
        node.addJoinedNet(L"Прежняя", 1);
        EXPECT_EQ(node.dwgInFields(&stream.f), row.expected) << row.what;
        EXPECT_EQ(node.numJoinNet(), row.expected == Zcad::eOk ? 2 : 1) << row.what;
    }
}

TEST_F(ConnectorNode, OldStreamsReadTheConnectorWithoutItsVersion) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbConnector source(&net);
    source.addJoinedNet(L"А", 1);
    ZcDbDwgFiler stream;
    ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);
    // The same record as a stream of version 5 held it: no version of the
    // node nor of the connector.
    TqNtNetAccess::setStreamVersion(net, 5);
    ZcDbDwgFiler old;
    old.writeBoolean(false);
    old.writeInt32(3);
    old.writeDouble(0);
    old.writeDouble(0);
    old.writeVector3d(ZcGeVector3d(2, 0, 0));
    old.writeInt32(-1);
    // The connector's part begins here, with the two offsets and two projections and no version in
    // front.
    for (int i = 0; i < 4; ++i) old.writeDouble(0.5);
    // One join: its name, its id and one value in each of the three lists.
    old.writeInt32(1);
    old.writeString(L"А");
    ZcGeDwgIO::outFields(&old, ZcArray<int>({1}));
    for (int k = 0; k < 3; ++k) ZcGeDwgIO::outFields(&old, ZcArray<double>({0.0}));
    old.rewind();
    TqDbConnector back(&net);
    ASSERT_EQ(back.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(back.versionTqDbConnector(), 0);
    EXPECT_EQ(back.numJoinNet(), 1);
    EXPECT_EQ(back.offsetSegment(0), 0.5);
    EXPECT_EQ(old.bytesLeft(), 0u);
}

TEST_F(ConnectorNode, ABuildingConnectorReadsNothingBeforeStreamTen) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbConnectorToBuliding source(&net);
    // The default direction is 1, which makes the node an outlet. With 0 it is an inlet, so the
    // kind number shows whether the direction was read.
    source.setDirectionConnector(0);
    source.setZRedTop(55.0);
    ZcDbDwgFiler stream;
    ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);

    stream.rewind();
    TqDbConnectorToBuliding back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.directionConnector(), 0);
    EXPECT_EQ(back.typeVertexNumber(), TqDbVertex::kNumberInlet);
    EXPECT_EQ(back.zRedTop(), 55.0);
    EXPECT_EQ(stream.bytesLeft(), 0u);

    // The version belongs to the network, so it governs whatever is read on it from here on, until
    // it is set again.
    TqNtNetAccess::setStreamVersion(net, 9);
    stream.rewind();
    TqDbConnectorToBuliding untouched(&net);
    ASSERT_EQ(untouched.dwgInFields(&stream), Zcad::eOk);
    // Below stream 10 the read succeeds without touching the stream. The node keeps its default
    // direction and answers as an outlet.
    EXPECT_EQ(stream.position(), 0u) << "nothing read";
    EXPECT_EQ(untouched.directionConnector(), 1);
    EXPECT_EQ(untouched.typeVertexNumber(), TqDbVertex::kNumberOutlet);

    TqNtNetAccess::setStreamVersion(net, 21);
    // A version 2 record is complete with its number and the direction. The read must not go on to
    // look for the elevations.
    ZcDbDwgFiler two;
    two.writeInt16(2);
    two.writeBoolean(false);
    two.rewind();
    TqDbConnectorToBuliding directionOnly(&net);
    ASSERT_EQ(directionOnly.dwgInFields(&two), Zcad::eOk);
    EXPECT_EQ(directionOnly.directionConnector(), 0);
    EXPECT_EQ(directionOnly.versionTqDbConnectorToBuilding(), 2);

    ZcDbDwgFiler newer;
    // Refused on the version alone: nothing follows it in the stream, and the answer is still
    // eMakeMeProxy, not a read error.
    newer.writeInt16(4);
    newer.rewind();
    TqDbConnectorToBuliding future(&net);
    EXPECT_EQ(future.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST_F(ConnectorNode, AConstructionConnectorKeepsItsOwnInscription) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    auto* node = dynamic_cast<TqDbConnectorToConstruction*>(
        net.changeTypeVertex(1, TqDbVertex::kConnectorToConstruction));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->versionToConstruction(), 2);
    node->setDwgInscription(L"Камера К-3");
    // The hidden numbers are a condition of the next checks: this node still shows its own text
    // and offers its one grip, where a chamber offers no inscription grip.
    ASSERT_EQ(net.isNumberShaftVisible(), 0);
    EXPECT_EQ(node->textInscription(), CString(L"Камера К-3"));
    ZcGePoint3dArray grips;
    EXPECT_EQ(node->getGripPoints(grips), 0) << "gripped with numbers hidden";
    EXPECT_EQ(grips.length(), 1);

    ZcDbDwgFiler stream;
    ASSERT_EQ(node->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbConnectorToConstruction back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // The text is filed after the inherited fields, and the stream has to be used up to the end.
    EXPECT_EQ(back.dwgInscription(), CString(L"Камера К-3"));
    EXPECT_EQ(stream.bytesLeft(), 0u);

    TqDbConnectorToConstruction copy(&net);
    EXPECT_EQ(copy.copyFrom(node), 1);
    EXPECT_EQ(copy.dwgInscription(), CString(L"Камера К-3"));

    // A version 1 record holds the text and nothing else, so the read has to stop there and leave
    // the inherited fields alone.
    ZcDbDwgFiler one;
    one.writeInt16(1);
    one.writeString(L"Только текст");
    one.rewind();
    TqDbConnectorToConstruction textOnly(&net);
    ASSERT_EQ(textOnly.dwgInFields(&one), Zcad::eOk);
    EXPECT_EQ(textOnly.dwgInscription(), CString(L"Только текст"));
    ZcDbDwgFiler newer;
    // The node writes version 2, so 3 is the first number it cannot know.
    newer.writeInt16(3);
    newer.rewind();
    EXPECT_EQ(TqDbConnectorToConstruction(&net).dwgInFields(&newer), Zcad::eMakeMeProxy);
}

}  // namespace
