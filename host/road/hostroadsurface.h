#pragma once
// The drawing's surface as the road commands see it: the triangles SURFACE
// leaves on its layer "Треугольники" (closed 3D polylines of three
// vertices), each a plane over its plan triangle. A line over it is cut
// where it enters and leaves each triangle; the parts it covers are the
// section of the surface along the line.
#include <string>
#include <vector>

#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbDatabase;

namespace dozuv::road {

class RoadSurface {
public:
    // Reads the triangles of the drawing's model space; false, with the
    // error set, when it has none (no SURFACE was run in it).
    bool read(ZcDbDatabase* db, std::wstring& error);
    // The triangles read.
    std::size_t triangleCount() const { return m_triangles.size(); }

    // A point of the surface along a line: the parameter along it (0 at the
    // start, 1 at the end) and the elevation there.
    struct LinePoint {
        double t = 0.0;
        double z = 0.0;
    };
    // The surface along the segment from a to b, one point where the segment
    // enters or leaves a triangle, in order along it (points closer than a
    // millimetre taken as one). Each run of triangles the segment crosses
    // without leaving the surface is one piece; a segment that misses the
    // surface gives none.
    std::vector<std::vector<LinePoint>> along(const ZcGePoint2d& a, const ZcGePoint2d& b) const;

private:
    struct Triangle {
        ZcGePoint3d p[3];
        double minX, minY, maxX, maxY;
    };
    std::vector<Triangle> m_triangles;
};

}  // namespace dozuv::road
