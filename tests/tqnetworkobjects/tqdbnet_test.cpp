// The network entity: registration, defaults, properties, reset, the copy of
// drawing parameters, and the vertex and span bookkeeping nodes rely on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "internal/tqntnetaccess.h"
#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/rx.h"

namespace {

using NetworkEntity = nttest::NetworkDrawing;

// Looks the class up by name in the runtime registry and compares its entry with exact values. The
// application text is compared as a whole, so a changed tab, blank or quotation mark fails the
// test.
TEST_F(NetworkEntity, RegistersWithItsApplicationTextToTheCharacter) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbNet");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, TqDbNet::desc());
    EXPECT_STREQ(cls->parentName(), L"TqDbCurve");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBNET");
    const std::wstring tabsBlank = L"\t\t\t\t\t\t ";
    EXPECT_EQ(std::wstring(cls->appName()), L"\"TqNetworkObjects" + tabsBlank +
                                                L"|Product Desc:     Object of TqDbNet" +
                                                tabsBlank + L"|Company:          ТАРВИНА" +
                                                tabsBlank + L"|WEB Address:      www.tarvina.ru\"");
    // create() hands over a new object that belongs to the caller, so the smart pointer deletes
    // it.
    std::unique_ptr<ZcRxObject> made(cls->create());
    ASSERT_NE(TqDbNet::cast(made.get()), nullptr);
    EXPECT_EQ(TqDbNet::cast(nullptr), nullptr);
    EXPECT_TRUE(made->isKindOf(TqDbCurve::desc()));
}

TEST_F(NetworkEntity, ANewNetworkHasTheDefaults) {
    TqDbNet net;
    EXPECT_EQ(net.numVerts(), 0);
    EXPECT_EQ(net.numSegments(), 0);
    EXPECT_EQ(net.versionTqDbNet(), 21);
    EXPECT_EQ(net.textStyle(), CString(L"Standard"));
    // The style has a default name but no id yet; a new network has not looked the name up in a
    // drawing.
    EXPECT_TRUE(net.textStyleId().isNull());
    EXPECT_EQ(net.pipeDiamDefault(), 0.15);
    EXPECT_EQ(net.stationInterval(), 100.0);
    EXPECT_EQ(net.pipeLineWidth(), 0.5);
    EXPECT_EQ(net.nameTextHeight(), 1.8);
    double a = 0, b = 0;
    net.getDrawChamberSizeDefault(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(net.direction(), 1);
    EXPECT_EQ(net.pipeAligment(), TqNt::kPipeAligmentTray);
    EXPECT_EQ(net.approximateByArc(), 5.0);
    EXPECT_EQ(net.isViewNodeScheme(), 1);
    EXPECT_EQ(net.drawFireAction(), 1);
    // What the entity never set is cleared.
    EXPECT_EQ(net.isDesigned(), 0);
    EXPECT_EQ(net.isNetTrack(), 0);
    EXPECT_EQ(net.minBias(), 0.0);
    EXPECT_EQ(net.isPipe(), 0);
    EXPECT_EQ(net.isUseNetWidthInChannel(), 0);
    EXPECT_EQ(net.isUseNetWidthInCase(), 0);
    // The label set points back to the network that contains it. The clone test at the end checks
    // the same link on a copy.
    EXPECT_EQ(net.labelSet().ownerDbObject(), &net);
    EXPECT_EQ(net.typeString(), CString(L"Инженерная сеть"));
    EXPECT_EQ(net.entityType(), 508);
    CLSID id{};
    ASSERT_EQ(net.subGetClassID(&id), Zcad::eOk);
    // Spot checks at the two ends of the class id: its first field and its last byte.
    EXPECT_EQ(id.Data1, 0x87A3CC6Bu);
    EXPECT_EQ(id.Data4[7], 0x5C);
}

TEST_F(NetworkEntity, PropertiesKeepTheirRules) {
    TqDbNet net;
    // A negative diameter is ignored and the previous value stays, while zero is accepted.
    net.setPipeDiamDefault(-1.0);
    EXPECT_EQ(net.pipeDiamDefault(), 0.15);
    net.setPipeDiamDefault(0.0);
    EXPECT_EQ(net.pipeDiamDefault(), 0.0);
    // The value is kept in 16 signed bits: 70000 - 65536 = 4464, and 0xFFFF reads back as -1.
    net.setTypeCase(70000);
    EXPECT_EQ(net.typeCase(), 4464);
    net.setTypeCase(0xFFFF);
    EXPECT_EQ(net.typeCase(), -1);
    net.setIsDesigned(1);
    EXPECT_EQ(net.netStatus(), CString(L"проектируемая"));
    net.setIsDesigned(0);
    EXPECT_EQ(net.netStatus(), CString(L"существующая"));
    EXPECT_EQ(net.netTraceType(), CString(L"подключение"));
    // A value other than 1 also counts as set.
    net.setIsNetTrack(5);
    EXPECT_EQ(net.netTraceType(), CString(L"трасса"));
    net.setDirection(-3);
    EXPECT_EQ(net.direction(), 1);
    // Zero and negative intervals are both ignored, so the default of 100 remains. A station
    // interval has to be positive.
    net.setStationInterval(0.0);
    net.setStationInterval(-5.0);
    EXPECT_EQ(net.stationInterval(), 100.0);

    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 5}});
    net.setBulgeAt(0, 0.5);
    // Three vertices make two spans, 0 and 1. The write to span 2 is dropped, and reading it gives
    // 0 instead of failing.
    net.setBulgeAt(2, 0.7);  // no span 2
    EXPECT_EQ(net.bulgeAt(0), 0.5);
    EXPECT_EQ(net.bulgeAt(2), 0.0);
    // Straightens the network by clearing the bulges of its spans.
    net.setLinearNet();
    EXPECT_EQ(net.bulgeAt(0), 0.0);
}

TEST_F(NetworkEntity, TheTextStyleMustBeATextStyleOfTheDrawing) {
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId plainId, shapeId;
    auto* plain = new ZcDbTextStyleTableRecord();
    plain->setName(L"Чертёжный");
    // Adding the record makes the table its owner, so it is closed afterwards and not deleted.
    ASSERT_EQ(table->add(plainId, plain), Zcad::eOk);
    plain->close();
    auto* shape = new ZcDbTextStyleTableRecord();
    shape->setName(L"Знаки");
    shape->setIsShapeFile(true);
    ASSERT_EQ(table->add(shapeId, shape), Zcad::eOk);
    shape->close();
    // The table is open for writing and must be closed before the network can open it to look up a
    // style by name.
    table->close();

    TqDbNet net;
    net.setTextStyle(L"Чертёжный");
    EXPECT_EQ(net.textStyle(), CString(L"Чертёжный"));
    EXPECT_EQ(net.textStyleId(), plainId);
    // A shape file is a text style record too, but it holds symbols instead of a font, so it is
    // refused just like an unknown name. Both the name and the id keep their last good values.
    net.setTextStyle(L"Знаки");
    net.setTextStyle(L"Нет такого");
    EXPECT_EQ(net.textStyle(), CString(L"Чертёжный"));
    EXPECT_EQ(net.textStyleId(), plainId);
}

TEST_F(NetworkEntity, ResetKeepsBreaksAndResetGeometryKeepsTheDefaults) {
    TqDbNet net;
    net.setUniqueName(L"К1");
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    ASSERT_EQ(net.addBreakOfNet(1.2, 1.8), 1);
    TqNtNetAccess::appendInscription(net, 0.5);
    net.setPipeDiamDefault(0.3);
    net.setPipeLineWidth(0.8);
    // The block table's id merely serves as a valid object id. The same id goes into both lists,
    // so the counts below tell which list is cleared.
    net.labelSet().labelAppend(ZcDbObjectId(db()->blockTableId()));
    net.labelSet().referenceAppend(ZcDbObjectId(db()->blockTableId()));
    // Makes the network look as if it had been read from an older stream, so that the reset has a
    // version to restore.
    TqNtNetAccess::setStreamVersion(net, 12);

    TqDbNet geometry;
    nttest::buildNet(geometry, {{0, 0}, {10, 0}});
    geometry.setPipeDiamDefault(0.3);
    // Removes the vertices and runs but leaves settings alone: the diameter stays 0.3, where the
    // full reset below returns it to 0.15.
    geometry.resetGeometry();
    EXPECT_EQ(geometry.numVerts(), 0);
    EXPECT_EQ(geometry.numSegments(), 0);
    EXPECT_EQ(geometry.pipeDiamDefault(), 0.3);

    net.reset();
    EXPECT_EQ(net.numVerts(), 0);
    EXPECT_EQ(net.numSegments(), 0);
    // The break, the unique name and the label references survive a reset, while vertices,
    // inscriptions, labels and drawing settings do not. The break therefore remains although the
    // span it lay on is gone.
    EXPECT_EQ(net.numBreakOfNet(), 1);
    EXPECT_EQ(net.numberInscriptions(), 0);
    EXPECT_EQ(net.pipeDiamDefault(), 0.15);
    EXPECT_EQ(net.pipeLineWidth(), 0.5);
    EXPECT_EQ(net.uniqueName(), CString(L"К1"));
    EXPECT_EQ(net.labelSet().labelCount(), 0);
    EXPECT_EQ(net.labelSet().referenceCount(), 1);
    EXPECT_EQ(net.versionTqDbNet(), 21);
}

TEST_F(NetworkEntity, ThePrefixMapIsCopiedBothWays) {
    TqDbNet net;
    TqDbNet::PrefixMap source;
    source.SetAt(0, L"К-");
    source.SetAt(25, L"Кам.");
    EXPECT_EQ(net.setPrefixMap(source), 1);
    TqDbNet::PrefixMap target;
    // An entry that the network does not have. It must be gone afterwards, since getPrefixMap
    // replaces the target's content and does not merge into it.
    target.SetAt(7, L"старое");
    EXPECT_EQ(net.getPrefixMap(target), 1);
    ASSERT_EQ(target.GetCount(), 2);
    CString text;
    EXPECT_TRUE(target.Lookup(25, text));
    EXPECT_EQ(text, CString(L"Кам."));
    EXPECT_FALSE(target.Lookup(7, text));
}

TEST_F(NetworkEntity, VerticesNodesAndRunsStayInStep) {
    TqDbNet net;
    ASSERT_NE(net.addVertexAt(0, ZcGePoint2d(0, 0), TqDbVertex::kVertex, 10), nullptr);
    // Runs number one less than vertices: the first vertex creates none, the second creates run 0.
    EXPECT_EQ(net.numSegments(), 0);
    ASSERT_NE(net.addVertexAt(1, ZcGePoint2d(10, 0), TqDbVertex::kShaft, 11), nullptr);
    EXPECT_EQ(net.numSegments(), 1);
    // With two vertices the valid positions are 0 to 2, where 2 appends. Positions 3 and -1 return
    // null and add nothing.
    EXPECT_EQ(net.addVertexAt(3, ZcGePoint2d(30, 0), TqDbVertex::kVertex, 12), nullptr);
    EXPECT_EQ(net.addVertexAt(-1, ZcGePoint2d(30, 0), TqDbVertex::kVertex, 12), nullptr);
    nttest::setRunElevations(net, 0, 5.0, 4.0);
    TqNtNetAccess::appendInscription(net, 0.5);
    // Inserting between two vertices splits run 0 in two and moves the shaft with id 11 from index
    // 1 to index 2.
    ASSERT_NE(net.addVertexAt(1, ZcGePoint2d(5, 0), TqDbVertex::kVertex, 12), nullptr);
    EXPECT_EQ(net.numVerts(), 3);
    EXPECT_EQ(net.numSegments(), 2);
    // The new run takes over the start elevation 5.0 of the run that was split, not a height
    // interpolated at the new vertex.
    EXPECT_EQ(net.segmentInfo(1)->zInStartOfSegment(), 5.0);
    // The inscription keeps its position value 0.5, so it is now halfway along the shorter first
    // run.
    EXPECT_EQ(net.inscription(0), 0.5);
    EXPECT_EQ(net.segmentInfo(2), nullptr);
    EXPECT_EQ(net.segmentIndex(net.segmentInfo(1)), 1);
    int index = -1;
    ASSERT_EQ(net.getVertexIndex(11, index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(net.vertexById(11)->typeVertex(), TqDbVertex::kShaft);
    EXPECT_EQ(net.getVertexIndex(99, index), 0);

    double z = 0;
    EXPECT_EQ(net.getZInVertex(1, z), 0) << "the two runs disagree";
    // Writes 4.5 to the end of run 0 and the start of run 1. Once both agree, getZInVertex can
    // report a single elevation.
    EXPECT_EQ(net.setZInVertex(1, 4.5), 1);
    EXPECT_EQ(net.getZInVertex(1, z), 1);
    EXPECT_EQ(z, 4.5);
    EXPECT_EQ(net.setZInVertex(3, 1.0), 0);
    ZcGePoint3d start, end;
    // Starts at 1 so that the 0 checked below can only come from getSegment.
    double bulge = 1;
    ASSERT_EQ(net.getSegment(1, start, end, bulge), 1);
    EXPECT_EQ(start, ZcGePoint3d(5, 0, 4.5));
    EXPECT_EQ(end, ZcGePoint3d(10, 0, 4.0));
    EXPECT_EQ(bulge, 0.0);
    EXPECT_EQ(net.getSegment(2, start, end, bulge), 0);

    // Vertices 0 and 2 now share id 11. Ids are not forced to be unique, and the lookup settles it
    // by taking the first match.
    ASSERT_EQ(net.setVertexId(0, 11), 1);
    ASSERT_EQ(net.getVertexIndex(11, index), 1);
    EXPECT_EQ(index, 0) << "the lowest index of a shared id";
}

TEST_F(NetworkEntity, BreaksLieWithinOneSpan) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // A break is a pair of positions, with the span index before the point and the fraction along
    // the span after it: 1.2 to 1.8 lies within span 1.
    EXPECT_EQ(net.addBreakOfNet(1.2, 1.8), 1);
    EXPECT_EQ(net.addBreakOfNet(1.8, 1.2), 0);
    // Runs from span 0 into span 1 across vertex 1, so it is refused.
    EXPECT_EQ(net.addBreakOfNet(0.5, 1.5), 0);
    // A break of zero length at the last vertex is accepted, since 2.0 is still a position on the
    // network.
    EXPECT_EQ(net.addBreakOfNet(2.0, 2.0), 1);
    EXPECT_EQ(net.addBreakOfNet(-0.1, 0.2), 0);
    double s = 0, e = 0;
    EXPECT_EQ(net.getBreakOfNet(5, s, e), 0);
    // On a bad index the outputs are set to -1, which is no valid position, so a stale value
    // cannot be taken for a break.
    EXPECT_EQ(s, -1.0);
    // Later breaks move down by one, so the break at 2.0 is now at index 0.
    EXPECT_EQ(net.removeBreakOfNet(0), 1);
    ASSERT_EQ(net.getBreakOfNet(0, s, e), 1);
    EXPECT_EQ(s, 2.0);
}

TEST_F(NetworkEntity, CopyDrawingParamCarriesTheLookThroughSharedNodeIds) {
    TqDbNet source;
    source.setPipeLineWidth(0.9);
    source.setTypeCase(2);
    TqDbNet empty;
    TqDbNet target;
    nttest::buildNet(target, {{0, 0}, {10, 0}});
    TqNtNetAccess::appendInscription(target, 0.5);
    target.copyDrawingParam(&empty);
    EXPECT_EQ(target.pipeLineWidth(), 0.5) << "a source without vertices changes nothing";
    EXPECT_EQ(target.numberInscriptions(), 1);

    // Ids 0, 1, 2 in the source; the target holds ids 5, 7, 1 and 2.
    nttest::buildNet(source, {{0, 0}, {10, 0}, {20, 0}});
    TqNtNetAccess::appendInscription(source, 0.5);   // vertex 0: id 0, not in the target
    TqNtNetAccess::appendInscription(source, 1.25);  // vertex 1: id 1, target index 2
    TqNtNetAccess::appendInscription(source, 2.0);   // the last vertex: id 2, target index 3
    ASSERT_EQ(source.addBreakOfNet(1.2, 1.4), 1);
    source.vertex(1)->setVectorInscription(ZcGeVector3d(0, 5, 0));
    source.vertex(1)->setColorIndex(2);
    source.setIsSelfFlowing(true);
    TqNtNetAccess::appendViewProfilePoint(source, ZcGePoint2d(3, 4));

    TqDbNet other;
    other.addVertexAt(0, ZcGePoint2d(0, 0), TqDbVertex::kVertex, 5);
    other.addVertexAt(1, ZcGePoint2d(10, 0), TqDbVertex::kVertex, 7);
    other.addVertexAt(2, ZcGePoint2d(20, 0), TqDbVertex::kVertex, 1);
    other.addVertexAt(3, ZcGePoint2d(30, 0), TqDbVertex::kVertex, 2);
    other.copyDrawingParam(&source);
    EXPECT_EQ(other.pipeLineWidth(), 0.9);
    EXPECT_EQ(other.typeCase(), 2);
    EXPECT_TRUE(other.isSelfFlowing());
    ASSERT_EQ(other.numberInscriptions(), 2);
    // The vertex is matched by id and the fraction is kept: 1.25 is a quarter past id 1, which
    // sits at index 2 here, giving 2.25. The position 0.5 belongs to id 0, which this network
    // lacks, so two of the three inscriptions arrive.
    EXPECT_DOUBLE_EQ(other.inscription(0), 2.25);
    EXPECT_DOUBLE_EQ(other.inscription(1), 3.0);
    ASSERT_EQ(other.numBreakOfNet(), 1);
    double s = 0, e = 0;
    other.getBreakOfNet(0, s, e);
    // Both ends of the break shift with id 1 from index 1 to index 2, so 1.2 to 1.4 becomes 2.2 to
    // 2.4.
    EXPECT_DOUBLE_EQ(s, 2.2);
    EXPECT_DOUBLE_EQ(e, 2.4);
    // The inscription offset and the colour of a node follow its id as well, from index 1 in the
    // source to index 2 here.
    EXPECT_EQ(other.vertex(2)->vectorInscription(), ZcGeVector3d(0, 5, 0));
    EXPECT_EQ(other.vertex(2)->getColorIndex(), 2);
    ASSERT_EQ(TqNtNetAccess::viewProfilePoints(other).length(), 1);

    // Ids that occur nowhere: the settings come, the inscriptions go.
    TqDbNet stranger;
    stranger.addVertexAt(0, ZcGePoint2d(0, 0), TqDbVertex::kVertex, 40);
    stranger.addVertexAt(1, ZcGePoint2d(5, 0), TqDbVertex::kVertex, 41);
    TqNtNetAccess::appendInscription(stranger, 0.3);
    stranger.copyDrawingParam(&source);
    EXPECT_EQ(stranger.pipeLineWidth(), 0.9);
    // The target's own inscription at 0.3 is gone too: the list is replaced, even when nothing
    // from the source can be placed.
    EXPECT_EQ(stranger.numberInscriptions(), 0);
    EXPECT_EQ(stranger.numBreakOfNet(), 0);
}

TEST_F(NetworkEntity, ACloneIsANetworkOfItsOwn) {
    TqDbNet net;
    std::unique_ptr<ZcRxObject> copy(net.clone());
    ASSERT_NE(TqDbNet::cast(copy.get()), nullptr);
    EXPECT_NE(copy.get(), &net);
    // The copy's label set must name the copy as its owner. A link carried over from the source
    // would dangle once the source is destroyed.
    EXPECT_EQ(TqDbNet::cast(copy.get())->labelSet().ownerDbObject(), copy.get());
}

}  // namespace
