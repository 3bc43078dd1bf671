/*
 * Keeps a grid of points as one flat array, row after row, with two sizes and two closed flags
 * beside it, and draws, transforms, measures, explodes and files that grid. Row m, column n is
 * found at m * m_n + n, so the sizes and the array must change together: the constructor and
 * dwgInFields set them as one step, and setVertexAt replaces a point without touching the sizes.
 * An empty mesh has both sizes 0 and no points.
 */
#include "zrx/db/zdbpolygonmesh.h"

#include <cmath>

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbface.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbPolygonMesh, L"AcDbPolygonMesh", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbPolygonMesh()); }, L"POLYLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbPolygonMesh);

ZcDbPolygonMesh::ZcDbPolygonMesh() = default;
ZcDbPolygonMesh::ZcDbPolygonMesh(ZcDb::PolyMeshType type, std::int16_t mSize, std::int16_t nSize,
                                 const ZcGePoint3dArray& vertices, bool mClosed, bool nClosed)
    : m_type(type), m_mClosed(mClosed), m_nClosed(nClosed) {
    // The product is taken as int, since sizes such as 300 by 200 give 60000, more than a signed
    // 16-bit value holds. On a mismatch the sizes stay 0, though the type and the closed flags are
    // kept.
    if (mSize >= 2 && nSize >= 2 && vertices.length() == int(mSize) * int(nSize)) {
        m_m = mSize;
        m_n = nSize;
        m_vertices = vertices;
    }
}
ZcDbPolygonMesh::~ZcDbPolygonMesh() = default;

ZcDb::PolyMeshType ZcDbPolygonMesh::polyMeshType() const {
    assertReadEnabled();
    return m_type;
}
std::int16_t ZcDbPolygonMesh::mSize() const {
    assertReadEnabled();
    return m_m;
}
std::int16_t ZcDbPolygonMesh::nSize() const {
    assertReadEnabled();
    return m_n;
}
bool ZcDbPolygonMesh::isMClosed() const {
    assertReadEnabled();
    return m_mClosed;
}
bool ZcDbPolygonMesh::isNClosed() const {
    assertReadEnabled();
    return m_nClosed;
}
Zcad::ErrorStatus ZcDbPolygonMesh::makeMClosed() {
    assertWriteEnabled();
    m_mClosed = true;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbPolygonMesh::makeMOpen() {
    assertWriteEnabled();
    m_mClosed = false;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbPolygonMesh::makeNClosed() {
    assertWriteEnabled();
    m_nClosed = true;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbPolygonMesh::makeNOpen() {
    assertWriteEnabled();
    m_nClosed = false;
    return Zcad::eOk;
}
ZcGePoint3d ZcDbPolygonMesh::vertexAt(int m, int n) const {
    assertReadEnabled();
    if (m < 0 || n < 0 || m >= m_m || n >= m_n) return ZcGePoint3d::kOrigin;
    return m_vertices[m * m_n + n];
}
Zcad::ErrorStatus ZcDbPolygonMesh::setVertexAt(int m, int n, const ZcGePoint3d& point) {
    if (m < 0 || n < 0 || m >= m_m || n >= m_n) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_vertices[m * m_n + n] = point;
    return Zcad::eOk;
}
const ZcGePoint3dArray& ZcDbPolygonMesh::vertices() const {
    assertReadEnabled();
    return m_vertices;
}

bool ZcDbPolygonMesh::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode && m_m >= 2 && m_n >= 2)
        mode->geometry().mesh(std::uint32_t(m_m), std::uint32_t(m_n), m_vertices.asArrayPtr());
    return true;
}

Zcad::ErrorStatus ZcDbPolygonMesh::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (ZcGePoint3d& p : m_vertices) p = xform * p;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolygonMesh::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    if (m_vertices.isEmpty()) return Zcad::eInvalidExtents;
    // Starts from a fresh box, so what the caller's extents held before does not widen the result.
    extents = ZcDbExtents();
    for (const ZcGePoint3d& p : m_vertices) extents.addPoint(p);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolygonMesh::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    // An open direction has one cell fewer than it has points: 3 by 4 points give 2 * 3 = 6 faces
    // when open and 3 * 4 = 12 when closed both ways. An empty mesh gives limits of 0 or -1, so
    // the loops never reach the modulus by 0.
    const int rows = m_mClosed ? m_m : m_m - 1, cols = m_nClosed ? m_n : m_n - 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int r1 = (r + 1) % m_m, c1 = (c + 1) % m_n;
            // The corners go round the cell rather than row by row, so the outline does not cross
            // itself. The new faces are handed over in the array and not kept here.
            auto* face = new ZcDbFace(m_vertices[r * m_n + c], m_vertices[r * m_n + c1],
                                      m_vertices[r1 * m_n + c1], m_vertices[r1 * m_n + c]);
            face->setPropertiesFrom(this);
            entitySet.append(face);
        }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolygonMesh::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The field order must match dwgInFields. No vertex count is written, because the reader takes
    // it as the product of the two sizes.
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    filer->writeInt16(m_m);
    filer->writeInt16(m_n);
    filer->writeBool(m_mClosed);
    filer->writeBool(m_nClosed);
    for (const ZcGePoint3d& p : m_vertices) filer->writePoint3d(p);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbPolygonMesh::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int16_t type = 0, m = 0, n = 0;
    bool mc = false, nc = false;
    filer->readInt16(&type);
    filer->readInt16(&m);
    filer->readInt16(&n);
    filer->readBool(&mc);
    filer->readBool(&nc);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A damaged size must not make the reader run past the data.
    const std::size_t count = std::size_t(std::max<int>(m, 0)) * std::size_t(std::max<int>(n, 0));
    // 0 by 0 is the valid empty mesh. Otherwise both sizes must be at least 2 and 24 bytes a point
    // must still be left, so 10 by 10 needs 2400.
    if ((m != 0 || n != 0) && (m < 2 || n < 2 || count * 24 > filer->bytesLeft())) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    ZcGePoint3dArray vertices;
    for (std::size_t i = 0; i < count; ++i) {
        ZcGePoint3d p;
        if (filer->readPoint3d(&p) != Zcad::eOk) return filer->filerStatus();
        vertices.append(p);
    }
    // The members change only after every point has been read, so a short stream leaves the old
    // grid whole.
    m_type = static_cast<ZcDb::PolyMeshType>(type);
    m_m = m;
    m_n = n;
    m_mClosed = mc;
    m_nClosed = nc;
    m_vertices = std::move(vertices);
    return Zcad::eOk;
}
