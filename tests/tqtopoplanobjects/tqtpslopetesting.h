#pragma once
// What the 2D slope's tests share: a drawing with the topographic module
// loaded, polylines made from points, and the probe that reaches the slope's
// preparation helpers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/ap.h"
#include "zrx/db.h"

struct TqDbSlope2dProbe {
    static void AdjustClose(ZcDbPolyline* p) { TqDbSlope2d::AdjustClose(p); }
    static void weed(const TqDb3dPolyline& s, TqDb3dPolyline& r, double a) {
        TqDbSlope2d::weed(s, r, a);
    }
    static int IsSelfCrossing(const ZcDbPolyline* p) { return TqDbSlope2d::IsSelfCrossing(p); }
    static int IsCrossing(const ZcDbPolyline* a, const ZcDbPolyline* b) {
        return TqDbSlope2d::IsCrossing(a, b);
    }
    static void cleanRegion(ZcDbPolyline& p) { TqDbSlope2d::cleanRegion(p); }
    static int getLineWeightValue(const TqDbSlope2d& s, int w) { return s.getLineWeightValue(w); }
    static TqDbSlope2d::ModelShade& shade(TqDbSlope2d& s) { return s.m_shade; }
    static void calculate(TqDbSlope2d& s) { s.calculateModelShade(); }
    static void loadFromStyle(TqDbSlope2d& s) { s.LoadFromStyle(); }
};

namespace tqtptest {

// A vertex of a test polyline: plan point and bulge.
struct SlopeVertex {
    double x, y, bulge = 0.0;
};

// A lightweight polyline through the vertices (flagged closed when asked).
ZcDbPolyline* slopePolyline(const std::vector<SlopeVertex>& vertices, bool closed = false);
// The same as a 3D polyline (elevations 0).
TqDb3dPolyline slope3dPolyline(const std::vector<SlopeVertex>& vertices, bool closed = false);
// The plan points of a polyline, in order.
std::vector<ZcGePoint2d> slopePoints(const ZcDbPolyline& polyline);

// The topographic module loaded, a new document current and its database
// the working one.
struct SlopeDrawing : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const { return doc->database(); }
};

}  // namespace tqtptest
