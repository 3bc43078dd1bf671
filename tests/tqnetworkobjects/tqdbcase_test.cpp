// The records a pipe run and a node hold: casings, the channel and the node
// scheme, their data and their streams.
#include <gtest/gtest.h>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbchannel.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"

namespace {

using RunRecords = nttest::NetworkDrawing;

// The wall is the fixed term: setting either diameter makes the other one follow by two walls.
// With a wall of 0.01, inner 0.3 gives outer 0.32, and outer 0.5 gives inner 0.48.
TEST_F(RunRecords, CasingDiametersKeepOuterEqualToInnerPlusTwoWalls) {
    TqDbCase casing;
    EXPECT_EQ(casing.versionTqDbCase(), 2);
    casing.setDiameterInner(0.3);
    casing.setWallWidth(0.01);
    EXPECT_NEAR(casing.diameterOuter(), 0.32, 1e-12);
    casing.setDiameterOuter(0.5);
    EXPECT_NEAR(casing.diameterInner(), 0.48, 1e-12);
    // The conditional diameter is held apart from the other two, so the outer one stays 0.5.
    casing.setDiameterConditional(0.45);
    EXPECT_NEAR(casing.diameterOuter(), 0.5, 1e-12);

    // The id is set before the copy and must survive it: copyFrom takes the sizes but leaves the
    // record its own identity.
    TqDbCase copy;
    copy.setId(4);
    copy.copyFrom(&casing);
    EXPECT_EQ(copy.id(), 4u);
    EXPECT_EQ(copy.diameterConditional(), 0.45);
}

TEST_F(RunRecords, ACasingReadsNothingFromAnOldNetworkAndRefusesANewerVersion) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbSegmentInfo* run = net.segmentInfo(0);
    TqDbCase source(run);
    source.setId(3);
    source.setStartDist(1.0);
    source.setEndDist(4.0);
    source.setTypePipe(L"Футляр");
    source.setTag2(L"t2");
    ZcDbDwgFiler stream;
    ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbCase back(run);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.id(), 3u);
    EXPECT_EQ(back.endDist(), 4.0);
    EXPECT_EQ(back.typePipe(), CString(L"Футляр"));
    EXPECT_EQ(back.tag2(), CString(L"t2"));
    // Nothing may be left over: a reader that takes fewer bytes than the writer filed would shift
    // whatever is read next from the same stream.
    EXPECT_EQ(stream.bytesLeft(), 0u);

    // The stream holds only a version one above the current 2, so the refusal has to come from
    // that number alone, before any other field is read.
    ZcDbDwgFiler newer;
    newer.writeInt16(3);
    newer.rewind();
    TqDbCase refused(run);
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);

    // A version 1 record is a 16-bit version, a 32-bit id and four doubles, the last being the
    // outer diameter. The inner one ends at 0 beside it, and the casing reports the version it
    // read, not the current 2.
    ZcDbDwgFiler version1;
    version1.writeInt16(1);
    version1.writeInt32(8);
    for (double v : {0.5, 2.5, 0.0, 0.6}) version1.writeDouble(v);
    version1.rewind();
    TqDbCase old(run);
    ASSERT_EQ(old.dwgInFields(&version1), Zcad::eOk);
    EXPECT_EQ(old.versionTqDbCase(), 1);
    EXPECT_EQ(old.diameterOuter(), 0.6);
    EXPECT_EQ(old.diameterInner(), 0.0);

    // This comes last because the casings above share this network, whose stream version decides
    // whether they read at all. At 5 an empty stream is enough, and the version becomes 0.
    TqNtNetAccess::setStreamVersion(net, 5);
    ZcDbDwgFiler nothing;
    TqDbCase ancient(run);
    ASSERT_EQ(ancient.dwgInFields(&nothing), Zcad::eOk);
    EXPECT_EQ(ancient.versionTqDbCase(), 0);
}

TEST_F(RunRecords, TheChannelFilesItsSizesAndRefusesANewerVersion) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbChannel* channel = net.segmentInfo(0)->getChannel();
    EXPECT_EQ(channel->versionTqDbChannel(), 1);
    channel->setId(6);
    channel->setWidth(1.4);
    channel->setHeight(0.8);
    channel->setBulge(0.3);
    ZcDbDwgFiler stream;
    ASSERT_EQ(channel->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    // The owner matters here: a channel without one reads nothing, as the end of this test shows.
    TqDbChannel back(net.segmentInfo(0));
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.id(), 6u);
    EXPECT_EQ(back.width(), 1.4);
    EXPECT_EQ(back.height(), 0.8);
    EXPECT_EQ(back.bulge(), 0.0) << "not filed";

    ZcDbDwgFiler newer;
    newer.writeInt16(2);
    newer.rewind();
    // The refused read goes into a channel already loaded, to show that its width of 1.4 is kept.
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(back.width(), 1.4);

    TqDbChannel loose;
    ZcDbDwgFiler empty;
    EXPECT_EQ(loose.dwgInFields(&empty), Zcad::eOk) << "without an owner nothing is read";
    EXPECT_EQ(loose.ownerNet(), nullptr);
}

// isDefined follows the scheme's name: copyDrawingParam brings the block name and main direction
// yet leaves it 0, and only copyFrom, which brings the name too, turns it to 1.
TEST_F(RunRecords, TheNodeSchemeCopiesItsLookApartFromItsName) {
    TqDbNodeScheme scheme(nullptr);
    EXPECT_EQ(scheme.isDefined(), 0);
    EXPECT_EQ(scheme.offsetVector(), ZcGeVector2d(0, 0));
    TqDbNodeScheme source(nullptr);
    source.setScheme(L"Схема 2");
    source.setBlockName(L"УЗЕЛ");
    source.setVectorMainWay(ZcGeVector2d(0, 1));
    scheme.copyDrawingParam(&source);
    EXPECT_EQ(scheme.isDefined(), 0);
    EXPECT_EQ(scheme.blockName(), CString(L"УЗЕЛ"));
    EXPECT_EQ(scheme.vectorMainWay(), ZcGeVector2d(0, 1));
    scheme.copyFrom(&source);
    EXPECT_EQ(scheme.isDefined(), 1);

    TqDbNet net;
    TqDbNodeScheme filed(&net);
    ZcDbDwgFiler stream;
    ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ASSERT_EQ(filed.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(filed.scheme(), CString(L"Схема 2"));
    EXPECT_EQ(filed.blockName(), CString(L"УЗЕЛ"));

    ZcDbDwgFiler newer;
    newer.writeInt16(2);
    newer.rewind();
    EXPECT_EQ(filed.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(filed.scheme(), CString(L"Схема 2"));

    // For a network this old the read succeeds without touching the stream: the version drops to 0
    // while the name loaded earlier stays.
    TqNtNetAccess::setStreamVersion(net, 4);
    ZcDbDwgFiler nothing;
    ASSERT_EQ(filed.dwgInFields(&nothing), Zcad::eOk);
    EXPECT_EQ(filed.versionTqDbNodeScheme(), 0);
    EXPECT_EQ(filed.scheme(), CString(L"Схема 2"));
}

}  // namespace
