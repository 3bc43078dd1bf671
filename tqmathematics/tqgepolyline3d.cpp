/*
 * Keeps spatial vertices with a closed flag, fills them from host polylines, point arrays or
 * archives, and builds new host entities from them. The conversions empty the vertex list, then
 * append one vertex per source position: a lightweight polyline lends its single elevation to each
 * vertex, while a 3D polyline is walked vertex by vertex. The entity builders return null when
 * there are no vertices.
 */
#include "tqmathematics/tqgepolyline3d.h"

#include <cmath>
#include <memory>

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePolyline3d, TqGePolyline, tqmath::kRecordSchema)

namespace {
// The archive form of one spatial vertex.
constexpr ULONGLONG kVertex3dBytes = 24;
}  // namespace

TqGePolyline3d::TqGePolyline3d(int n) {
    // The qualified call names this class's own version, the one a constructor would run in any
    // case.
    TqGePolyline3d::SetSize(n);
}

TqGePolyline3d::TqGePolyline3d(const TqGePolyline3d& other)
    : TqGePolyline(other), m_closed(other.m_closed), m_vertices(other.m_vertices) {}

TqGePolyline3d& TqGePolyline3d::operator=(const TqGePolyline3d& other) {
    m_closed = other.m_closed;
    m_vertices = other.m_vertices;
    return *this;
}

void TqGePolyline3d::Serialize(CArchive& ar) {
    serializeVertices(ar);
}

void TqGePolyline3d::serializeVertices(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_closed << GetCount();
        for (TqGePoint3d& v : m_vertices) v.Serialize(ar);
        return;
    }
    ar >> m_closed;
    // Each vertex is announced as 24 bytes, three doubles of 8.
    m_vertices.setLogicalLength(tqmath::readRecordCount(ar, kVertex3dBytes));
    for (TqGePoint3d& v : m_vertices) {
        // Only z is repaired, x and y are kept as read: (3, 4, NaN) becomes (3, 4, 0).
        TqGePoint3d read;
        read.Serialize(ar);
        // Elevations that are not numbers would poison every later computation.
        if (!std::isfinite(read.z)) read.z = 0.0;
        v = read;
    }
}

void TqGePolyline3d::RemoveFirst() {
    if (!m_vertices.isEmpty()) m_vertices.removeFirst();
}

void TqGePolyline3d::RemoveLast() {
    if (!m_vertices.isEmpty()) m_vertices.removeLast();
}

void TqGePolyline3d::RemoveAll() {
    // Setting the physical length gives the storage back, whereas SetSize(0) only sets the logical
    // length.
    m_vertices.setPhysicalLength(0);
}

void TqGePolyline3d::RemoveAt(int i) {
    if (i >= 0 && i < GetCount()) m_vertices.removeAt(i);
}

void TqGePolyline3d::SetSize(int n) {
    m_vertices.setLogicalLength(n < 0 ? 0 : n);
}

void TqGePolyline3d::ConvertFromPolyline(ZcDbPolyline* polyline) {
    m_vertices.setLogicalLength(0);
    if (!polyline) return;
    const int n = static_cast<int>(polyline->numVerts());
    const double elevation = polyline->elevation();
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d p;
        polyline->getPointAt(static_cast<unsigned>(i), p);
        m_vertices.append(TqGePoint3d(p.x, p.y, elevation));
    }
    m_closed = polyline->isClosed() ? 1 : 0;
}

// Appends vertex positions in the iterator's order. With simpleAndFitOnly set, the control
// vertices of a splined polyline are left out, since they do not lie on the drawn curve in
// general.
void TqGePolyline3d::walk3dPolyline(ZcDb3dPolyline* polyline, bool simpleAndFitOnly,
                                    ZcArray<ZcGePoint3d>& positions) {
    std::unique_ptr<ZcDbObjectIterator> it(polyline->vertexIterator());
    if (!it) return;
    for (it->start(); !it->done(); it->step()) {
        const auto take = [&](ZcDb3dPolylineVertex* vertex) {
            if (!vertex) return;
            const ZcDb::Vertex3dType type = vertex->vertexType();
            if (simpleAndFitOnly && type != ZcDb::k3dSimpleVertex && type != ZcDb::k3dFitVertex)
                return;
            positions.append(vertex->position());
        };
        const ZcDbObjectId id = it->objectId();
        // Vertices of a polyline outside any database have no id and are taken straight from the
        // iterator; the others must be opened for reading, and one that fails to open is skipped.
        if (id.isNull()) {
            take(ZcDb3dPolylineVertex::cast(it->entity()));
            continue;
        }
        ZcDbObjectPointer<ZcDb3dPolylineVertex> vertex(id, ZcDb::kForRead);
        if (vertex.openStatus() == Zcad::eOk) take(vertex.object());
    }
}

void TqGePolyline3d::ConvertFrom3dPolyline(ZcDb3dPolyline* polyline) {
    m_vertices.setLogicalLength(0);
    if (!polyline) return;
    ZcArray<ZcGePoint3d> positions;
    walk3dPolyline(polyline, true, positions);
    for (const ZcGePoint3d& p : positions) m_vertices.append(TqGePoint3d(p));
    m_closed = polyline->isClosed() ? 1 : 0;
}

void TqGePolyline3d::ConvertFromPoint3dArray(ZcArray<ZcGePoint3d>& points, int closed) {
    m_vertices.setLogicalLength(0);
    for (const ZcGePoint3d& p : points) m_vertices.append(TqGePoint3d(p));
    m_closed = closed;
}

ZcDb3dPolyline* TqGePolyline3d::GetAcDb3dPolyline() const {
    if (GetCount() == 0) return nullptr;
    auto* polyline = new ZcDb3dPolyline();
    for (const TqGePoint3d& v : m_vertices)
        polyline->appendVertex(new ZcDb3dPolylineVertex(v.GetAcGePoint3d()));
    if (IsClosed()) polyline->makeClosed();
    return polyline;
}

ZcDbPolyline* TqGePolyline3d::GetAcDbPolyline() const {
    const int n = GetCount();
    if (n == 0) return nullptr;
    auto* polyline = new ZcDbPolyline(static_cast<unsigned>(n));
    // Heights are lost here: a vertex (3, 4, 9) becomes (3, 4) at elevation 0. The bulge of each
    // vertex comes from bulgeForHost.
    for (int i = 0; i < n; ++i)
        polyline->addVertexAt(static_cast<unsigned>(i),
                              ZcGePoint2d(m_vertices[i].x, m_vertices[i].y), bulgeForHost(i), -1.0,
                              -1.0, 0);
    polyline->setElevation(0.0);
    polyline->setClosed(IsClosed() != 0);
    return polyline;
}
