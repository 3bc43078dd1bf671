#pragma once
// Shared pieces of the networks module's tests: the style module loaded as
// the host loads it, the module's classes registered, one new drawing per
// test, and networks built from plain points.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/ap.h"
#include "zrx/db.h"

class TqDbNetTrench;
class TqRsNetTrenchDitch;

namespace nttest {

// Loads the style module once (with the modules below it) and registers the
// module's classes once, without loading the module itself (a suite that
// loads it through a script registers nothing else).
void registerNetworkClasses();

struct NetworkDrawing : ::testing::Test {
    ZcApDocument* doc = nullptr;
    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const { return doc->database(); }
};

struct NetPoint {
    double x, y;
};

// Plain nodes at the points, ids 0, 1, …; run i from starts[i] to ends[i]
// when given.
void buildNet(TqDbNet& net, std::initializer_list<NetPoint> points);
void setRunElevations(TqDbNet& net, int span, double start, double end);

// A new pit of the trench at a rectangular well: A 2, B 1, height 1, slope 1
// (top 4 by 3).
TqRsNetTrenchDitch* addRectangularPit(TqDbNetTrench& trench);

}  // namespace nttest
