#pragma once
// The curve of a spline-fit polyline's control vertices: the uniform B-spline
// of the polyline's degree (2 for a quadratic, 3 for a cubic spline polyline),
// clamped at both ends of an open polyline and periodic on a closed one. The
// host's spline of such a polyline interpolates points sampled densely on it.
#include "zrx/ge/zcgearrays.h"

class ZcDbSpline;

namespace zdbi {

// Points on the B-spline of `control`, `perSpan` to a knot span, from its
// start to its end (a closed curve ends on its start point). The degree is
// lowered to fit fewer control points; fewer than two give nothing.
void controlSplineSamples(const ZcGePoint3dArray& control, int degree, bool closed, int perSpan,
                          ZcGePoint3dArray& samples);

// A new host spline through samples of that curve, or nullptr for fewer than
// two distinct control points.
ZcDbSpline* makeControlSpline(const ZcGePoint3dArray& control, int degree, bool closed);

}  // namespace zdbi
