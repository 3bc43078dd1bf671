// The labels a network's grips show: lengths (with slopes in a pipe
// network) and elevations at a vertex, after a drag step lengths only, a
// well's diameter, a casing's length, nothing for plain grips; and who frees
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

// Builds a three-vertex network in a drawing, collects its grips and reads back the labels that
// each grip's hover function makes. A test calls place() first, finds a grip with gripOf(), then
// calls ask() to fill shown; drag() moves the grip, and texts() or at() then read the same labels
// again. Each helper that opens the network closes it before returning, so that the next one can
// open it, for write if need be.
struct NetworkGripLabels : nttest::NetworkDrawing {
    ZcDbObjectId id;
    // Owned by the fixture and deleted in TearDown(). The records their appData points to belong
    // to the network instead.
    ZcDbGripDataPtrArray grips;
    // Borrowed pointers, replaced by each ask(). The grip's record keeps the labels and frees
    // them, so nothing here deletes them.
    ZcArray<ZcDbDimData*> shown;

    void TearDown() override {
        for (ZcDbGripData* grip : grips) delete grip;
        nttest::NetworkDrawing::TearDown();
    }
    // Three vertices 10 and 20 apart; runs 6 → 5 and 5 → 3.
    void place(bool pipe, bool well = false, bool casing = false) {
        auto* net = new TqDbNet();
        nttest::buildNet(*net, {{0, 0}, {10, 0}, {30, 0}});
        nttest::setRunElevations(*net, 0, 6.0, 5.0);
        nttest::setRunElevations(*net, 1, 5.0, 3.0);
        // The stored slopes are set apart from the elevations: run 1 falls 2 over 20, which is
        // 0.10, yet 0.125 is stored, so a label reading 0.13 must come from the stored value.
        net->segmentInfo(0)->setBias(0.1);
        net->segmentInfo(1)->setBias(0.125);
        net->setIsPipe(pipe ? 1 : 0);
        if (well) net->addShaft(1, TqDbVertex::kShaft);
        if (casing) {
            auto* c = new TqDbCase();
            c->setId(4);
            // Distances run from the start of segment 1 at x = 10, so the casing spans x = 12 to
            // 16.5 and is 4.5 long.
            c->setStartDist(2.0);
            c->setEndDist(6.5);
            net->segmentInfo(1)->addCase(c);
        }
        id = tqtest::addToModelSpace(db(), net);
        TqDbNet* open = nullptr;
        ASSERT_EQ(zcdbOpenObject(open, id, ZcDb::kForRead), Zcad::eOk);
        ASSERT_EQ(open->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        open->close();
    }
    TqDbNet::GripRecord* record(int i) const {
        return static_cast<TqDbNet::GripRecord*>(grips[i]->appData());
    }
    // Index of a grip of the given kind after passing over skip earlier ones, or -1 if there are
    // too few. The kind is tested first, so only matching grips use up skip: gripOf(1, 1) is the
    // middle vertex.
    int gripOf(int kind, int skip = 0) const {
        for (int i = 0; i < grips.length(); ++i)
            if (record(i)->kind == kind && skip-- == 0) return i;
        return -1;
    }
    std::vector<std::wstring> ask(int grip) {
        // Only the pointers are dropped, so that texts() sees just the labels of this request.
        shown.removeAll();
        grips[grip]->hoverDimensionFunc()(grips[grip], id, 1.0, shown);
        return texts();
    }
    std::vector<std::wstring> texts() const {
        std::vector<std::wstring> out;
        for (ZcDbDimData* d : shown) out.push_back(d->dimension()->dimensionText());
        return out;
    }
    ZcGePoint3d net3d(int vertex) const {
        TqDbNet* net = nullptr;
        EXPECT_EQ(zcdbOpenObject(net, id, ZcDb::kForRead), Zcad::eOk);
        const ZcGePoint3d p = net->vertex(vertex)->coordinate3d();
        net->close();
        return p;
    }
    static std::wstring lengthText(double value) {
        return static_cast<const wchar_t*>(tqutDoubleToStr(value, 2, true));
    }
    ZcGePoint3d at(int label) const {
        return ZcDbAlignedDimension::cast(shown[label]->dimension())->xLine1Point();
    }
    // Moves one grip as a drag step would, handing over its record rather than its index. Labels
    // already in shown are updated in place, so ask() must come before it.
    void drag(int grip, const ZcGeVector3d& by) {
        TqDbNet* net = nullptr;
        ASSERT_EQ(zcdbOpenObject(net, id, ZcDb::kForWrite), Zcad::eOk);
        ZcDbVoidPtrArray moved;
        moved.append(grips[grip]->appData());
        EXPECT_EQ(net->moveGripPointsAt(moved, by, 0), Zcad::eOk);
        net->close();
    }
};

TEST_F(NetworkGripLabels, AMiddleVertexShowsTwoBareLengthsAndTwoElevations) {
    place(false);
    const int vertex = gripOf(1, 1);
    EXPECT_EQ(ask(vertex),
              (std::vector<std::wstring>{L"20.00", L"10.00", L"Отметка: 5.00", L"Отметка: 5.00"}));
    const double k = tqobGetOutputScale();
    const ZcGePoint3d vertexPoint = net3d(1);
    // Both elevations read 5.00, so only their positions tell them apart: one stands on the side
    // of the following run, the other on that of the preceding run.
    EXPECT_NEAR(at(2).distanceTo(vertexPoint), 5 * k, 1e-9);
    EXPECT_GT(at(2).x, vertexPoint.x);
    EXPECT_NEAR(at(3).distanceTo(vertexPoint), 5 * k, 1e-9);
    EXPECT_LT(at(3).x, vertexPoint.x);
    // The first label belongs to the following run, whose middle is (10 + 30) / 2 = 20.
    EXPECT_NEAR(at(0).x, 20.0, 1e-9);
    for (ZcDbDimData* d : shown) {
        EXPECT_EQ(d->bitFlags(), 4u);
        EXPECT_EQ(d->appData(), record(vertex));
        EXPECT_EQ(d->ownerId(), id);
        // Not editable: a typed value comes back as the offset.
        const ZcGeVector3d offset(1, 2, 3);
        EXPECT_EQ(d->dimSetFunc()(d, nullptr, 7.0, offset), offset);
    }
    EXPECT_EQ(record(vertex)->dims.length(), 4);
    // The ends show one length and one elevation.
    EXPECT_EQ(ask(gripOf(1, 0)), (std::vector<std::wstring>{L"10.00", L"Отметка: 6.00"}));
    EXPECT_EQ(ask(gripOf(1, 2)), (std::vector<std::wstring>{L"20.00", L"Отметка: 3.00"}));
}

TEST_F(NetworkGripLabels, APipeNetworkAddsTheSlopesAndADragLeavesLengthsOnly) {
    place(true);
    const int vertex = gripOf(1, 1);
    EXPECT_EQ(ask(vertex), (std::vector<std::wstring>{L"Длина: 20.00\n Уклон: 0.13",
                                                      L"Длина: 10.00\n Уклон: 0.10",
                                                      L"Отметка: 5.00", L"Отметка: 5.00"}));
    drag(vertex, ZcGeVector3d(0, 5, 0));
    // Read without a new ask(), which would build fresh labels and hide what the drag did to the
    // old ones.
    const std::vector<std::wstring> after = texts();
    EXPECT_EQ(after[0].substr(0, 7), L"Длина: ");
    // The vertex is now at (10, 5), so the runs measure about 20.62 and 11.18. Comparing the whole
    // text also proves that the slope part is gone.
    EXPECT_EQ(after[0], L"Длина: " + lengthText(std::sqrt(400.0 + 25.0)));
    EXPECT_EQ(after[1], L"Длина: " + lengthText(std::sqrt(100.0 + 25.0)));
    EXPECT_FALSE(shown[0]->isDimInvisible());
    EXPECT_TRUE(shown[2]->isDimInvisible());
    EXPECT_TRUE(shown[3]->isDimInvisible());
    // The length label follows its run: the middle of (0, 0) and (10, 5) has y = 2.5.
    EXPECT_NEAR(at(1).y, 2.5, 1e-9);
}

TEST_F(NetworkGripLabels, AWellShowsItsDiameterInMillimetres) {
    place(false, true);
    const int size = gripOf(2);
    ASSERT_GE(size, 0);
    // place() sets no diameter, so this is the one a newly added shaft has.
    EXPECT_EQ(ask(size), (std::vector<std::wstring>{L"D=1000.00"}));
}

TEST_F(NetworkGripLabels, ACasingShowsItsLengthAndPlainGripsNothing) {
    place(false, false, true);
    const int end = gripOf(3, 1);
    EXPECT_EQ(ask(end), (std::vector<std::wstring>{L"Длина: 4.50"}));
    // One output unit from the middle, along the casing (which falls with
    // its span).
    const ZcGePoint3d middle = grips[gripOf(4)]->gripPoint();
    EXPECT_NEAR(at(0).distanceTo(middle), tqobGetOutputScale(), 1e-9);
    EXPECT_LT(at(0).x, middle.x);
    EXPECT_NEAR(at(0).y, 0.0, 1e-12);
    drag(end, ZcGeVector3d(1, 0, 0));
    // The end moved from 6.5 to 7.5 while the start stayed at 2, which gives 5.5.
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Длина: 5.50"}));
    // After the step it stands beside the casing's new middle.
    EXPECT_NEAR(at(0).x, 10.0 + (2.0 + 7.5) / 2, 1e-9);
    EXPECT_GT(std::fabs(at(0).y), 0.9 * tqobGetOutputScale());
    const int whole = gripOf(4);
    EXPECT_EQ(ask(whole).size(), 1u);
    drag(whole, ZcGeVector3d(1, 0, 0));
    // Moving the whole casing leaves its length as it was, and the label is hidden rather than
    // removed from shown.
    EXPECT_TRUE(shown[0]->isDimInvisible());
    // Even a plain grip needs a hover function, since ask() calls it unconditionally; it just adds
    // no label.
    EXPECT_TRUE(ask(gripOf(0)).empty());
}

TEST_F(NetworkGripLabels, LabelsAreFreedOnTheNextRequestAndWhenTheHostIsDone) {
    place(false);
    const int vertex = gripOf(1, 1);
    ask(vertex);
    EXPECT_EQ(record(vertex)->madeDims.length(), 4);
    ask(vertex);
    // Still 4 and not 8: the second request released the first set before making its own.
    EXPECT_EQ(record(vertex)->madeDims.length(), 4);
    TqDbNet* net = nullptr;
    ASSERT_EQ(zcdbOpenObject(net, id, ZcDb::kForWrite), Zcad::eOk);
    // Labels go first and the records stay, so record() still works for the next two checks. After
    // kGripsToBeDeleted it must not be called.
    net->gripStatus(ZcDb::kDimDataToBeDeleted);
    EXPECT_EQ(record(vertex)->madeDims.length(), 0);
    EXPECT_EQ(record(vertex)->dims.length(), 0);
    net->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(net->gripRecordCount(), 0);
    net->close();
    // The records are gone, so the grips must not carry pointers to them into TearDown().
    for (ZcDbGripData* grip : grips) grip->setAppData(nullptr);
}

}  // namespace
