#pragma once
// Builders the grading object's tests share: 3D polylines from points and
// bulges, and a grading with a little of everything in its result lists.
#include <initializer_list>
#include <memory>
#include <vector>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/ge.h"

namespace gradenewtest {

// Vertices (x, y, elevation) with the bulges of their segments (missing: 0).
std::unique_ptr<TqDb3dPolyline> makePolyline(std::initializer_list<ZcGePoint3d> points,
                                             std::initializer_list<double> bulges = {},
                                             bool closed = false);
// The vertices as points (plan position and elevation).
std::vector<ZcGePoint3d> verticesOf(const TqDb3dPolyline& polyline);
std::vector<double> bulgesOf(const TqDb3dPolyline& polyline);
// A grading whose every field differs from its default and whose result
// lists and surfaces each hold something.
void fillEverything(TqDbGradeNew& grade);
// Whether two gradings agree in every field, list and surface.
void expectSameGrading(const TqDbGradeNew& a, const TqDbGradeNew& b);

}  // namespace gradenewtest
