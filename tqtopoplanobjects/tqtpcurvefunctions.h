#pragma once
// Curve services of the rule-drawn lines: a polyline bulge turned into a
// circular arc and back, and the thinning of runs of straight segments by
// turning angle or by distance, as a drawing's optimisation settings ask.
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecompositecurve3d.h"
#include "zrx/ge/zcgelineseg3d.h"

// The arc of bulge `bulge` (tan of a quarter of the included angle, positive
// counter-clockwise) over the chord, in the XY plane. False, the arc
// unchanged, when no arc can be made: a chord of zero length, or a bulge of 0
// (the three points through which the arc would pass lie on one line).
bool makeArcFromBulge(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord, double bulge);

// The bulge of a circular arc (negative when its normal points down); 0 for
// any other curve. Always true.
bool bulgeOfArc(const ZcGeCurve3d& curve, double& bulge);

// Drops the inner points at which the line turns by less than `angle`
// (radians) from the direction since the last point kept; the ends stay.
void weedPointsByAngle(ZcGePoint3dArray& points, double angle);
// Drops the inner points whose way from the last point kept and on to the
// next point is shorter than `distance`; the ends stay.
void weedPointsByDistance(ZcGePoint3dArray& points, double distance);

// The runs of line segments of the curve thinned as above; arcs stay as
// they are, curves of other kinds are dropped.
void simplifyByAngle(ZcGeCompositeCurve3d& curve, double angle);
void simplifyByDistance(ZcGeCompositeCurve3d& curve, double distance);
