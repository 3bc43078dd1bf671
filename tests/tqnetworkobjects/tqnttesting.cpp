/*
 * Sets the stage for the networks tests: the fixture registers the module's classes, then opens a
 * fresh drawing for each test and closes the drawings afterwards. The builders fill a net or a
 * trench that the test has already made. A fatal assertion inside a helper ends that helper alone,
 * and its caller runs on.
 */
#include "tqnttesting.h"

#include "tqnetworkobjects/tqdbextensionline.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbnetworklabelset.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbsettingsnetwork.h"
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"
#include "zrx/rx.h"

namespace nttest {

void registerNetworkClasses() {
    ASSERT_TRUE(zcrxLoadModule(L"TqStyles23.zrx", false)) << zcrxDynamicLinker()->lastError();
    // Every time, not once: a host session test unloads the module, which
    // takes these classes away, and the registration keeps what is there.
    TqDbNet::rxInit();
    TqDbExtensionLine::rxInit();
    TqDbNetTrench::rxInit();
    TqDbNetTrenchTableStyle::rxInit();
    TqDbNetworkStyle::rxInit();
    TqDbNetworkLabel::rxInit();
    TqDbNetworkLabelSet::rxInit();
    TqDbSettingsNetwork::rxInit();
    TqDbTableDataNetworkEntity::rxInit();
    TqDbTableDataNetworkWell::rxInit();
    // The classes registered above are linked into the runtime class tree here, and runtime casts
    // depend on that tree.
    zcrxBuildClassHierarchy();
    ASSERT_NE(TqDbNet::desc(), nullptr);
}

void NetworkDrawing::SetUp() {
    registerNetworkClasses();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
}

void NetworkDrawing::TearDown() {
    zcDocManager->closeAll();
    zcDocManager->takeSentStrings();
}

void buildNet(TqDbNet& net, std::initializer_list<NetPoint> points) {
    int id = 0;
    for (const NetPoint& p : points) {
        // Inserting at numVerts() appends, so the nodes keep the order of the list and the ids
        // count along with it.
        ASSERT_NE(net.addVertexAt(net.numVerts(), ZcGePoint2d(p.x, p.y), TqDbVertex::kVertex, id),
                  nullptr);
        ++id;
    }
}

void setRunElevations(TqDbNet& net, int span, double start, double end) {
    TqDbSegmentInfo* run = net.segmentInfo(span);
    ASSERT_NE(run, nullptr);
    run->setZInStartOfSegment(start);
    run->setZInEndOfSegment(end);
}

TqRsNetTrenchDitch* addRectangularPit(TqDbNetTrench& trench) {
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftA(2);
    pit->setShaftB(1);
    pit->setShaftHeight(1);
    // The widening is 2 × 1 / 1 = 2, which takes the 2 by 1 bottom to 4 by 3 at the top.
    pit->setGrade(1);
    return pit;
}

}  // namespace nttest
