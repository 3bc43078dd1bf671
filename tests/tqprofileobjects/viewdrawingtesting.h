#pragma once
// A drawing of the test's own made the working one, with profile views
// added to its model space: the default view maps station s to drawing x
// s / 2 and elevation e to y 5 e, its bound from (0, 0) to (1000, 250).
#include <gtest/gtest.h>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace proftest {

// Where the default view draws a station and elevation.
inline ZcGePoint3d drawnInDefaultView(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x / 2, 5 * p.y, 0);
}

struct ViewDrawingTest : ProfileTest {
    void SetUp() override {
        ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
    ZcDbObjectId addView(bool faults = false) {
        auto* view = new TqDbProfileView();
        view->setUseFaults(faults);
        return tqtest::addToModelSpace(&database, view);
    }
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

}  // namespace proftest
