#pragma once
// A profile element in a profile view of a drawing of its own, its grips
// taken, hovered, dragged, typed into and released as the host does it.
// VIEWSIZE is 200 while a test runs: grips that stand off a curve stand
// off by multiples of 2 drawing units.
#include <gtest/gtest.h>

#include <initializer_list>

#include "profiletesting.h"
#include "viewdrawingtesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedsysvars.h"

namespace proftest {

template <class Element>
struct ElementGripTest : ViewDrawingTest {
    void SetUp() override {
        ViewDrawingTest::SetUp();
        setViewSize(200);
    }
    void TearDown() override {
        release();
        setViewSize(100);
        ViewDrawingTest::TearDown();
    }
    static void setViewSize(double size) {
        resbuf rb;
        rb.restype = RTREAL;
        rb.resval.rreal = size;
        zcedSetVar(L"VIEWSIZE", &rb);
    }
    // The element in the drawing with its grips taken.
    Zcad::ErrorStatus place(Element* element, const ZcDbObjectId& view) {
        element->setOwnerView(view);
        id = tqtest::addToModelSpace(&database, element);
        ZcDbObjectPointer<Element> open(id, ZcDb::kForRead);
        return open->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    }
    // What the host does when it is done with the grips.
    void release() {
        if (!id.isNull()) {
            ZcDbObjectPointer<Element> open(id, ZcDb::kForWrite);
            if (open.openStatus() == Zcad::eOk) open->gripStatus(ZcDb::kGripsToBeDeleted);
        }
        for (ZcDbGripData* g : grips) delete g;
        grips.removeAll();
        id = ZcDbObjectId();
    }
    ZcArray<ZcDbDimData*> hover(int i) {
        ZcArray<ZcDbDimData*> dims;
        grips[i]->hoverDimensionFunc()(grips[i], id, 1.0, dims);
        return dims;
    }
    Zcad::ErrorStatus drag(std::initializer_list<int> which, const ZcGeVector3d& offset) {
        ZcDbVoidPtrArray records;
        for (int i : which) records.append(grips[i]->appData());
        ZcDbObjectPointer<Element> open(id, ZcDb::kForWrite);
        return open->moveGripPointsAt(records, offset, 0);
    }
    // The typed value applied through the grip's only dimension; the offset
    // comes back unchanged.
    void type(int i, double value, const ZcGeVector3d& offset = ZcGeVector3d(0, 0, 0)) {
        ZcArray<ZcDbDimData*> dims = hover(i);
        ASSERT_EQ(dims.length(), 1);
        ZcDbObjectPointer<Element> open(id, ZcDb::kForWrite);
        ZcGeVector3d result;
        ASSERT_EQ(dims[0]->applyValue(open.object(), value, offset, result), Zcad::eOk);
        EXPECT_TRUE(result.isEqualTo(offset));
    }
    // A copy of the element as it is now.
    Element now() {
        ZcDbObjectPointer<Element> open(id, ZcDb::kForRead);
        return *open.object();
    }
    ZcDbObjectId id;
    ZcDbGripDataPtrArray grips;
};

}  // namespace proftest
