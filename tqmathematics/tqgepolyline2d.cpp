/*
 * Stores plan vertices with one shared elevation and a closed flag, and moves them between
 * archives, point arrays and the host's lightweight polyline. The conversions empty the vertex
 * list before refilling it. Storing and loading go through the flag, the elevation, the count and
 * the vertices in the same order, which must stay matched.
 */
#include "tqmathematics/tqgepolyline2d.h"

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePolyline2d, TqGePolyline, tqmath::kRecordSchema)

namespace {
// The archive form of one plan vertex.
constexpr ULONGLONG kVertex2dBytes = 16;
}  // namespace

TqGePolyline2d::TqGePolyline2d(int n) {
    SetSize(n);
}

TqGePolyline2d::TqGePolyline2d(const TqGePolyline2d& other)
    : TqGePolyline(other),
      m_elevation(other.m_elevation),
      m_closed(other.m_closed),
      m_vertices(other.m_vertices) {}

TqGePolyline2d& TqGePolyline2d::operator=(const TqGePolyline2d& other) {
    m_elevation = other.m_elevation;
    m_closed = other.m_closed;
    m_vertices = other.m_vertices;
    return *this;
}

void TqGePolyline2d::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_closed << m_elevation << GetCount();
        for (TqGePoint2d& v : m_vertices) v.Serialize(ar);
        return;
    }
    ar >> m_closed >> m_elevation;
    // The count helper is given the 16 bytes one vertex takes, two doubles of 8. The list is sized
    // before the loop so that each vertex reads itself in place.
    SetSize(tqmath::readRecordCount(ar, kVertex2dBytes));
    for (TqGePoint2d& v : m_vertices) v.Serialize(ar);
}

TqGePoint3d TqGePolyline2d::GetPoint3dAt(int i) const {
    const TqGePoint2d& v = m_vertices[i];
    return TqGePoint3d(v.x, v.y, m_elevation);
}

void TqGePolyline2d::RemoveFirst() {
    if (!m_vertices.isEmpty()) m_vertices.removeFirst();
}

void TqGePolyline2d::RemoveLast() {
    if (!m_vertices.isEmpty()) m_vertices.removeLast();
}

void TqGePolyline2d::RemoveAt(int i) {
    if (i >= 0 && i < GetCount()) m_vertices.removeAt(i);
}

void TqGePolyline2d::ConvertFromPolyline(ZcDbPolyline* polyline) {
    RemoveAll();
    if (!polyline) return;
    const int n = static_cast<int>(polyline->numVerts());
    SetSize(n);
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d p;
        polyline->getPointAt(static_cast<unsigned>(i), p);
        // The z of the point is dropped; the elevation for all vertices is taken from the polyline
        // below.
        m_vertices[i].Set(p.x, p.y);
    }
    m_closed = polyline->isClosed() ? 1 : 0;
    m_elevation = polyline->elevation();
}

void TqGePolyline2d::ConvertFromPoint2dArray(ZcArray<ZcGePoint2d>& points, double elevation,
                                             int closed) {
    RemoveAll();
    for (const ZcGePoint2d& p : points) Add(p.x, p.y);
    m_elevation = elevation;
    m_closed = closed;
}

void TqGePolyline2d::ConvertFromPoint3dArray(ZcArray<ZcGePoint3d>& points, int closed) {
    RemoveAll();
    for (const ZcGePoint3d& p : points) Add(p.x, p.y);
    // One elevation serves the whole polyline, so the first point decides: heights 5, 7 and 9 all
    // become 5, and an empty array gives 0.
    m_elevation = points.isEmpty() ? 0.0 : points[0].z;
    m_closed = closed;
}

ZcDbPolyline* TqGePolyline2d::GetAcDbPolyline() const {
    const int n = GetCount();
    if (n == 0) return nullptr;
    auto* polyline = new ZcDbPolyline(static_cast<unsigned>(n));
    // A bulge of 0 makes each segment straight.
    for (int i = 0; i < n; ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), m_vertices[i].GetAcGePoint2d(), 0.0, -1.0,
                              -1.0, 0);
    polyline->setElevation(m_elevation);
    polyline->setClosed(IsClosed() != 0);
    return polyline;
}
