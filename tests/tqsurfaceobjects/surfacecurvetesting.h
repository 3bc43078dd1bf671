#pragma once
// Shared pieces of the boundary's and the breakline's tests: a line built
// from 3D vertices, its elevations as a list, the drawing settings of the
// working drawing and the pieces a split or an offset hands back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqobobjectsapp.h"
#include "zrx/db/zdbarrays.h"

namespace sfcurvetest {

// A new line of the class with the given type through the vertices
// (straight segments); the elevations are the points' z.
template <class Curve>
std::unique_ptr<Curve> makeCurve(int type, std::initializer_list<ZcGePoint3d> points,
                                 bool closed = false) {
    auto curve = std::make_unique<Curve>(type);
    int i = 0;
    for (const ZcGePoint3d& p : points) curve->TqDb3dPolyline::addVertexAt(i++, p, 0.0);
    if (closed) curve->setClosed(true);
    return curve;
}

inline std::vector<double> elevationsOf(const TqDb3dPolyline& curve) {
    std::vector<double> z;
    for (unsigned i = 0; i < curve.numVerts(); ++i) z.push_back(curve.elevationAt(i));
    return z;
}

// The settings the surface entities read in the working drawing.
inline TqObSettingsDrawing& workingSettings() {
    TqObSettingsDrawing* settings = tqobSettingsDrawing(nullptr);
    EXPECT_NE(settings, nullptr);
    static TqObSettingsDrawing none(nullptr);
    return settings ? *settings : none;
}

// Entities handed back by a split, an offset or an explode, deleted with
// the holder.
struct Handed {
    ZcDbVoidPtrArray items;
    Handed() = default;
    Handed(const Handed&) = delete;
    Handed& operator=(const Handed&) = delete;
    ~Handed() {
        for (int i = 0; i < items.length(); ++i) delete static_cast<ZcRxObject*>(items[i]);
    }
    int count() const { return items.length(); }
    template <class T>
    T* as(int i) const {
        return T::cast(static_cast<ZcRxObject*>(items[i]));
    }
};

}  // namespace sfcurvetest
