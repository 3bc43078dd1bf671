/*
 * Keeps one bulge beside each vertex of the base class's polyline, so that a polyline with arcs
 * can be edited, filed and turned into host entities. The overrides let the base class change the
 * vertices, then make the same change to the bulges. The three conversions empty both arrays and
 * refill them through the Add that takes a bulge. On the way out the base class builds the host
 * polyline and asks bulgeForHost for the bulges, which gives 0 where the bulge array is the
 * shorter one.
 */
#include "tqmathematics/tqgepolyline3dwitharc.h"

#include <cmath>

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePolyline3dWithArc, TqGePolyline3d, tqmath::kRecordSchema)

namespace {
// The filed size of one double. With 80 bytes left, a count of 11 is refused, as 80 / 8 = 10.
constexpr ULONGLONG kBulgeBytes = 8;
}  // namespace

TqGePolyline3dWithArc::TqGePolyline3dWithArc(int n) {
    TqGePolyline3dWithArc::SetSize(n);
}

TqGePolyline3dWithArc::TqGePolyline3dWithArc(const TqGePolyline3dWithArc& other)
    : TqGePolyline3d(other),
      m_bulges(other.m_bulges),
      m_arcDist(other.m_arcDist),
      m_lineDist(other.m_lineDist) {}

TqGePolyline3dWithArc& TqGePolyline3dWithArc::operator=(const TqGePolyline3dWithArc& other) {
    TqGePolyline3d::operator=(other);
    m_bulges = other.m_bulges;
    m_arcDist = other.m_arcDist;
    m_lineDist = other.m_lineDist;
    return *this;
}

// Reading must follow the writing order: vertices, two step distances, bulge count, bulges. The
// bulges have their own count because it may differ from the vertex count.
void TqGePolyline3dWithArc::Serialize(CArchive& ar) {
    serializeVertices(ar);
    tqmath::serializeFields(ar, m_arcDist, m_lineDist);
    if (ar.IsStoring()) {
        ar << GetBulgeCount();
        for (double b : m_bulges) ar << b;
        return;
    }
    m_bulges.setLogicalLength(tqmath::readRecordCount(ar, kBulgeBytes));
    for (double& b : m_bulges) {
        ar >> b;
        if (!std::isfinite(b)) b = 0.0;
    }
}

void TqGePolyline3dWithArc::RemoveFirst() {
    TqGePolyline3d::RemoveFirst();
    // Point-only additions can leave fewer bulges than vertices, so this array may be empty while
    // vertices remain.
    if (!m_bulges.isEmpty()) m_bulges.removeFirst();
}

void TqGePolyline3dWithArc::RemoveLast() {
    TqGePolyline3d::RemoveLast();
    if (!m_bulges.isEmpty()) m_bulges.removeLast();
}

void TqGePolyline3dWithArc::RemoveAll() {
    TqGePolyline3d::RemoveAll();
    m_bulges.setPhysicalLength(0);
}

void TqGePolyline3dWithArc::RemoveAt(int i) {
    TqGePolyline3d::RemoveAt(i);
    if (i >= 0 && i < m_bulges.length()) m_bulges.removeAt(i);
}

void TqGePolyline3dWithArc::SetSize(int n) {
    TqGePolyline3d::SetSize(n);
    m_bulges.setLogicalLength(n < 0 ? 0 : n);
}

void TqGePolyline3dWithArc::SetAt(int i, const TqGePoint3d& point, double bulge) {
    m_vertices[i] = point;
    // The index must be valid in both arrays; a vertex added without a bulge may have no slot
    // here.
    m_bulges[i] = bulge;
}

int TqGePolyline3dWithArc::Add(const TqGePoint3d& point, double bulge) {
    // The bulge pairs with the new vertex only if both arrays were equally long before.
    m_bulges.append(bulge);
    return m_vertices.append(point);
}

int TqGePolyline3dWithArc::Add(double x, double y, double z, double bulge) {
    return Add(TqGePoint3d(x, y, z), bulge);
}

void TqGePolyline3dWithArc::ConvertFromPolyline(ZcDbPolyline* polyline) {
    m_vertices.setLogicalLength(0);
    m_bulges.setLogicalLength(0);
    // A null polyline leaves no vertices and the closed flag unchanged.
    if (!polyline) return;
    const int n = static_cast<int>(polyline->numVerts());
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d p;
        double bulge = 0.0;
        polyline->getPointAt(static_cast<unsigned>(i), p);
        polyline->getBulgeAt(static_cast<unsigned>(i), bulge);
        Add(TqGePoint3d(p), bulge);
    }
    m_closed = polyline->isClosed() ? 1 : 0;
}

void TqGePolyline3dWithArc::ConvertFrom3dPolyline(ZcDb3dPolyline* polyline) {
    m_vertices.setLogicalLength(0);
    m_bulges.setLogicalLength(0);
    if (!polyline) return;
    ZcArray<ZcGePoint3d> positions;
    walk3dPolyline(polyline, false, positions);
    for (const ZcGePoint3d& p : positions) Add(TqGePoint3d(p), 0.0);
    m_closed = polyline->isClosed() ? 1 : 0;
}

void TqGePolyline3dWithArc::ConvertFromPoint3dArray(ZcArray<ZcGePoint3d>& points, int closed) {
    m_vertices.setLogicalLength(0);
    m_bulges.setLogicalLength(0);
    for (const ZcGePoint3d& p : points) Add(TqGePoint3d(p), 0.0);
    m_closed = closed;
}

ZcDb3dPolyline* TqGePolyline3dWithArc::GetAcDb3dPolyline() const {
    return TqGePolyline3d::GetAcDb3dPolyline();
}

ZcDbPolyline* TqGePolyline3dWithArc::GetAcDbPolyline() const {
    return TqGePolyline3d::GetAcDbPolyline();
}

double TqGePolyline3dWithArc::bulgeForHost(int i) const {
    return i < m_bulges.length() ? m_bulges[i] : 0.0;
}

// Drops the sign and limits the size, but keeps 0: -3 gives 3, 0.05 gives 0.1, 20000 gives 10000.
double TqGePolyline3dWithArc::clampedStep(double distance) {
    double d = std::fabs(distance);
    if (d > 0.0 && d < kMinStepDist) d = kMinStepDist;
    if (d > kMaxStepDist) d = kMaxStepDist;
    return d;
}
