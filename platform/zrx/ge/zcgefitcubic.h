#pragma once
// The C2 cubic through fit points that the host's fit splines and NURBS
// curves share: the parameter at a fit point is the chord length from the
// first one, and each end is free (natural) or takes a given direction.
#include <vector>

#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace zcge::fitcubic {

// The points without repeated neighbours, and their chord-length knots.
void prepare(const std::vector<ZcGePoint3d>& points, std::vector<ZcGePoint3d>& fit,
             std::vector<double>& knots);
// The first derivative at every fit point (Thomas algorithm on the
// tridiagonal system of second-derivative continuity). A non-zero end
// tangent clamps its end to that direction (as a unit vector); a zero one
// leaves the end free. At least 2 fit points.
std::vector<ZcGeVector3d> tangents(const std::vector<ZcGePoint3d>& fit,
                                   const std::vector<double>& knots,
                                   const ZcGeVector3d& startTangent,
                                   const ZcGeVector3d& endTangent);

}  // namespace zcge::fitcubic
