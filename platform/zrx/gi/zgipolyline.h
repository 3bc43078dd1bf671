#pragma once
// A polyline description handed to a geometry's polyline primitive: the
// vertices with an optional normal and base selection marker.
#include <cstdint>

#include "zrx/db/zdbsubentid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

class ZcGiPolyline {
public:
    ZcGiPolyline(std::uint32_t nbPoints, const ZcGePoint3d* vertices,
                 const ZcGeVector3d* normal = nullptr, ZcGsMarker baseSubEntMarker = -1)
        : m_count(nbPoints), m_points(vertices), m_normal(normal), m_marker(baseSubEntMarker) {}
    std::uint32_t points() const { return m_count; }
    const ZcGePoint3d* vertexList() const { return m_points; }
    const ZcGeVector3d* normal() const { return m_normal; }
    ZcGsMarker baseSubEntMarker() const { return m_marker; }

private:
    std::uint32_t m_count;
    const ZcGePoint3d* m_points;
    const ZcGeVector3d* m_normal;
    ZcGsMarker m_marker;
};
