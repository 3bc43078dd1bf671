#pragma once
// The surface in the flat form the grading routines read, shared by the
// grading operations of TqMt3dGrade.
#include <vector>

#include "tqmathematics/tqgesurface.h"

namespace tqgrade {

// The surface's points as records of x, y, z, zero-filled up to `cap`.
std::vector<double> packSurfacePoints(const TqGeSurface& s, int cap);
// Corners (and links) plus 1, zero-filled up to 3 * cap. False when a face
// names a point outside the surface: the routines would read past the point
// buffer.
bool packSurfaceFaces(const TqGeSurface& s, int cap, std::vector<int>& corners,
                      std::vector<int>* links);

}  // namespace tqgrade
