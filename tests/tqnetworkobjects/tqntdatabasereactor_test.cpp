// The networks module's reactor and outside callback: style references of
// appended networks, labels kept up to date by modified networks and
// labels under the two switches, and the callback's single instance.
#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqntcallback.h"
#include "tqnetworkobjects/tqntdatabasereactor.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnttesting.h"
#include "zrx/db.h"

// A class of an outside module built on the network.
class TqTestDerivedNet : public TqDbNet {
public:
    ZCRX_DECLARE_MEMBERS(TqTestDerivedNet);
};
ZCRX_DXF_DEFINE_MEMBERS(TqTestDerivedNet, TqDbNet, 33, 55, 0, TQTESTDERIVEDNET, "TqTest")

namespace {

using Label = TqDbNetworkLabel;

struct NetworkReactorTest : nttest::NetworkDrawing {
    TqNtDatabaseReactor reactor;
    void SetUp() override {
        nttest::NetworkDrawing::SetUp();
        db()->addReactor(&reactor);
    }
    void TearDown() override {
        db()->removeReactor(&reactor);
        tqntSetNetworkRactorActive(true);
        tqntSetNetworkLabelRactorActive(true);
        nttest::NetworkDrawing::TearDown();
    }
    int referencesOf(const ZcDbObjectId& style) {
        ZcDbObjectPointer<TqDbNetworkStyle> s(style, ZcDb::kForRead);
        return s.openStatus() == Zcad::eOk ? s->referenceEntityCount() : -1;
    }
    TqDbNet* straight(TqDbNet* net, nttest::NetPoint a, nttest::NetPoint b, double z) {
        nttest::buildNet(*net, {{a.x, a.y}, {b.x, b.y}});
        net->segmentInfo(0)->setTypePipe(L"ПЭ");
        net->segmentInfo(0)->setPipeDiam(0.2);
        nttest::setRunElevations(*net, 0, z, z);
        return net;
    }
    // A sewer along X, a water pipe along Y at x 70, a crossing label on the
    // sewer listed by both.
    struct Pair {
        ZcDbObjectId sewer, water, label;
    };
    Pair crossing() {
        Pair p;
        p.sewer = tqtest::addToModelSpace(db(), straight(new TqDbNet(), {0, 0}, {100, 0}, 98));
        p.water = tqtest::addToModelSpace(db(), straight(new TqDbNet(), {70, -50}, {70, 50}, 99));
        const NtSwitches quiet;
        p.label = tqtest::addToModelSpace(
            db(), new TqDbNetworkLabel(ZcDbObjectId(), p.water, 0.5, 0.5, p.sewer));
        ZcDbObjectPointer<TqDbNet> s(p.sewer, ZcDb::kForWrite), w(p.water, ZcDb::kForWrite);
        s->labelSet().labelAppend(p.label);
        w->labelSet().referenceAppend(p.label);
        return p;
    }
    // Both switches off while the test sets its drawing up.
    struct NtSwitches {
        NtSwitches() { tqntSetNetworkRactorActive(false); }
        ~NtSwitches() { tqntSetNetworkRactorActive(true); }
    };
    double labelParam(const ZcDbObjectId& label) {
        ZcDbObjectPointer<TqDbNetworkLabel> l(label, ZcDb::kForRead);
        return l->placement().param();
    }
    void touch(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForWrite);
        e->recordGraphicsModified(true);
    }
};

TEST_F(NetworkReactorTest, AppendedNetworksEnterTheirStylesReferences) {
    const ZcDbObjectId style = tqtest::addObject(db(), new TqDbNetworkStyle());
    auto* net = new TqDbNet();
    net->setStyleId(style);
    EXPECT_EQ(referencesOf(style), 0) << "not in a drawing yet";
    const ZcDbObjectId netId = tqtest::addToModelSpace(db(), net);
    EXPECT_EQ(referencesOf(style), 1);
    auto* derived = new TqTestDerivedNet();
    derived->setStyleId(style);
    tqtest::addToModelSpace(db(), derived);
    EXPECT_EQ(referencesOf(style), 2);
    // A label enters nothing.
    tqtest::addToModelSpace(db(),
                            new TqDbNetworkLabel(Label::kPointOn, ZcDbObjectId(), 0.5, netId));
    EXPECT_EQ(referencesOf(style), 2);
}

TEST_F(NetworkReactorTest, AModifiedNetworkUpdatesItsLabelsUnderItsSwitch) {
    const Pair p = crossing();
    EXPECT_EQ(labelParam(p.label), 0.5);
    // With the network switch off nothing follows.
    tqntSetNetworkRactorActive(false);
    touch(p.sewer);
    touch(p.label);
    EXPECT_EQ(labelParam(p.label), 0.5);
    tqntSetNetworkRactorActive(true);
    // With only the label switch off a network still updates its labels,
    // and leaves the switch on.
    tqntSetNetworkLabelRactorActive(false);
    touch(p.sewer);
    EXPECT_NEAR(labelParam(p.label), 0.7, 1e-9);
    EXPECT_TRUE(tqntIsNetworkLabelRactorActive());
    // The other network moved: its reference list brings the label along.
    {
        ZcDbObjectPointer<TqDbNet> w(p.water, ZcDb::kForWrite);
        w->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(-40, 0, 0)));
    }
    EXPECT_NEAR(labelParam(p.label), 0.3, 1e-9);
}

TEST_F(NetworkReactorTest, AModifiedLabelFollowsItsNetwork) {
    const Pair p = crossing();
    {
        const NtSwitches quiet;
        ZcDbObjectPointer<Label> l(p.label, ZcDb::kForWrite);
        l->placement().setParam(0.1);
    }
    EXPECT_EQ(labelParam(p.label), 0.1);
    touch(p.label);
    EXPECT_NEAR(labelParam(p.label), 0.7, 1e-9);
    // With the label switch off it stays where it is put.
    tqntSetNetworkLabelRactorActive(false);
    {
        ZcDbObjectPointer<Label> l(p.label, ZcDb::kForWrite);
        l->placement().setParam(0.2);
    }
    EXPECT_EQ(labelParam(p.label), 0.2);
}

TEST_F(NetworkReactorTest, ADerivedNetworkUpdatesNoLabelsAndErasedLabelsAreSkipped) {
    const Pair p = crossing();
    auto* derived = straight(new TqTestDerivedNet(), {0, 0}, {100, 0}, 98);
    const ZcDbObjectId derivedId = tqtest::addToModelSpace(db(), derived);
    {
        const NtSwitches quiet;
        ZcDbObjectPointer<TqDbNet> d(derivedId, ZcDb::kForWrite);
        d->labelSet().labelAppend(p.label);
        ZcDbObjectPointer<Label> l(p.label, ZcDb::kForWrite);
        l->placement().setParam(0.1);
    }
    touch(derivedId);
    EXPECT_EQ(labelParam(p.label), 0.1);
    // An erased label in the list is skipped; the next one still follows.
    const NtSwitches* quiet = new NtSwitches();
    const ZcDbObjectId gone =
        tqtest::addToModelSpace(db(), new Label(ZcDbObjectId(), p.water, 0.5, 0.5, p.sewer));
    {
        ZcDbObjectPointer<TqDbNet> s(p.sewer, ZcDb::kForWrite);
        s->labelSet().labelRemoveAll();
        s->labelSet().labelAppend(gone);
        s->labelSet().labelAppend(p.label);
    }
    {
        ZcDbObjectPointer<Label> g(gone, ZcDb::kForWrite);
        g->setEraseByOwner(true);
        ASSERT_EQ(g->erase(true), Zcad::eOk);
    }
    delete quiet;
    touch(p.sewer);
    EXPECT_NEAR(labelParam(p.label), 0.7, 1e-9);
}

// An outside module's provider.
struct Provider : TqNtCallback {
    double distance = 0;
    bool getStandardDistanceProfile(const CString&, const CString&, double& d) override {
        d = distance;
        return true;
    }
};

TEST(NetworkCallback, TheFirstInstanceStaysAndWithoutOneBothServicesAnswerFalse) {
    TqNtCallback asker;
    double distance = 7;
    ZcDbObjectId chosen;
    // The instance stays for the process (the module's library stays
    // mapped): only the test's first run in it finds none.
    static bool firstRun = true;
    if (firstRun) {
        // No instance yet in this program (the module installs none).
        EXPECT_FALSE(asker.getStandardDistanceProfile(L"К", L"В", distance));
        EXPECT_EQ(distance, 7);
        EXPECT_FALSE(asker.pickObjectStyle(ZcDbObjectId(), ZcDbObjectId(), 1, nullptr, chosen));
        EXPECT_TRUE(chosen.isNull());
        firstRun = false;
    }
    static Provider a, b;
    a.distance = 0.4;
    b.distance = 0.9;
    TqNtCallback::setInstance(nullptr);
    TqNtCallback::setInstance(&a);
    TqNtCallback::setInstance(&b);
    EXPECT_EQ(&TqNtCallback::instance(), &a);
    EXPECT_TRUE(asker.getStandardDistanceProfile(L"К", L"В", distance));
    EXPECT_EQ(distance, 0.4);
    // The provider keeps the base's style choice: it has none to give, and
    // asking does not come back to itself.
    EXPECT_FALSE(asker.pickObjectStyle(ZcDbObjectId(), ZcDbObjectId(), 1, nullptr, chosen));
}

}  // namespace
