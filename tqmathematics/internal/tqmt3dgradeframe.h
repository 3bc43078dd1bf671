#pragma once
// What the grading operations of TqMt3dGrade share: the buffer capacities of
// each operation, the surface in the flat form the grading routines read, and
// the unpacking of index line lists.
#include <vector>

#include "tqmathematics/tqgesurface.h"
#include "zrx/rx/zcarray.h"

namespace tqgrade {

// Capacities of the operations, from the sizes of their inputs.
inline int surfaceSurfacePointCapacity(int p, int q) {
    return 3 * (p + q + 2000);
}
inline int surfaceSurfaceTriangleCapacity(int f, int g) {
    return 3 * (f + g + 2000);
}
inline int loopCapacity(int fitPoints) {
    return 20 * fitPoints + 2000;
}
inline int boundaryCapacity(int points) {
    return 10 * points + 2000;
}
inline int xlineCapacity(int vertices) {
    return vertices + 10;
}
inline int xlineArcCapacity(int vertices) {
    return 2 * vertices + 10;
}

// Appends the lines of an index line list over a point buffer (stride 3):
// an entry of 1 or more adds that point, an entry below 1 ends the line;
// lines of at least 2 points become new ZcGePolyline3d. Entries pointing
// outside the buffer's `pointCount` points end the line too.
void appendIndexLines(const int* list, int count, const double* points, int pointCount,
                      ZcArray<void*>& lines);

// Capacities of the operations above; 0 when the inputs are too large
// for buffers sized from an int (the operation then fails).
int surfaceFromPolylinesCapacity(long long fitPoints);
int surfaceInBoundaryCapacity(long long boundaryPoints, long long fitPoints);
// The point buffer holds the surface's points too: the face count is
// replaced by the point count when that is larger.
int surfacePolylineCapacity(long long faces, long long points, long long fitPoints);
int elevationCapacity(long long first, long long second);
int sectionCapacity(long long polygon, long long first, long long second, long long values);

// The surface's points as records of x, y, z, zero-filled up to `cap`.
std::vector<double> packSurfacePoints(const TqGeSurface& s, int cap);
// Corners (and links) plus 1, zero-filled up to 3 * cap. False when a face
// names a point outside the surface: the routines would read past the point
// buffer.
bool packSurfaceFaces(const TqGeSurface& s, int cap, std::vector<int>& corners,
                      std::vector<int>* links);

}  // namespace tqgrade
