/*
 * Stores a mesh as vertices plus face records and turns them into a shell for drawing, separate
 * faces for exploding and a flat sequence for filing. Records keep signed 1-based numbers, so
 * drawing and exploding take the absolute value and subtract one to index the vertex list. They do
 * so without a range check because validFace() guards both ways in, appendFaceRecord() and
 * dwgInFields(). Vertices must therefore be appended before the faces that name them, and a method
 * that removed vertices would have to revise the faces too.
 */
#include "zrx/db/zdbpolyfacemesh.h"

#include <cstdlib>

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbface.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbPolyFaceMesh, L"AcDbPolyFaceMesh", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbPolyFaceMesh()); }, L"POLYLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbPolyFaceMesh);

ZcDbPolyFaceMesh::ZcDbPolyFaceMesh() = default;
ZcDbPolyFaceMesh::~ZcDbPolyFaceMesh() = default;

Zcad::ErrorStatus ZcDbPolyFaceMesh::appendVertex(const ZcGePoint3d& position) {
    // 32767 is the largest signed 16-bit number, so the count also fits the 16-bit field it is
    // filed in.
    if (m_vertices.length() >= 32767) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_vertices.append(position);
    return Zcad::eOk;
}

bool ZcDbPolyFaceMesh::validFace(const FaceRecord& f, int vertexCount) const {
    for (int i = 0; i < 4; ++i) {
        // Widening to int first matters for -32768, whose absolute value does not fit 16 bits; as
        // an int, 32768 simply fails the range test.
        const int v = std::abs(int(f[i]));
        // Only the fourth number may be 0: with 4 vertices, {1, -2, 3, 0} passes and {1, 0, 3, 4}
        // fails.
        if (i == 3 && v == 0) continue;
        if (v < 1 || v > vertexCount) return false;
    }
    return true;
}

Zcad::ErrorStatus ZcDbPolyFaceMesh::appendFaceRecord(std::int16_t v1, std::int16_t v2,
                                                     std::int16_t v3, std::int16_t v4) {
    const FaceRecord f{v1, v2, v3, v4};
    if (!validFace(f, m_vertices.length())) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_faces.push_back(f);
    return Zcad::eOk;
}

std::int16_t ZcDbPolyFaceMesh::numVertices() const {
    assertReadEnabled();
    return static_cast<std::int16_t>(m_vertices.length());
}
std::int16_t ZcDbPolyFaceMesh::numFaces() const {
    assertReadEnabled();
    return static_cast<std::int16_t>(m_faces.size());
}
ZcGePoint3d ZcDbPolyFaceMesh::vertexAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_vertices.length() ? m_vertices[index] : ZcGePoint3d::kOrigin;
}
Zcad::ErrorStatus ZcDbPolyFaceMesh::setVertexAt(int index, const ZcGePoint3d& position) {
    if (index < 0 || index >= m_vertices.length()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_vertices[index] = position;
    return Zcad::eOk;
}
ZcDbPolyFaceMesh::FaceRecord ZcDbPolyFaceMesh::faceAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < int(m_faces.size()) ? m_faces[index] : FaceRecord{0, 0, 0, 0};
}

bool ZcDbPolyFaceMesh::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode || m_faces.empty()) return true;
    std::vector<std::int32_t> list;
    for (const FaceRecord& f : m_faces) {
        // The shell list holds a count, then that many 0-based indices: {1, 2, 3, 0} becomes 3, 0,
        // 1, 2 and {1, 2, 3, 4} becomes 4, 0, 1, 2, 3.
        const int n = f[3] == 0 ? 3 : 4;
        list.push_back(n);
        for (int i = 0; i < n; ++i) list.push_back(std::abs(int(f[i])) - 1);
    }
    mode->geometry().shell(std::uint32_t(m_vertices.length()), m_vertices.asArrayPtr(),
                           std::uint32_t(list.size()), list.data());
    return true;
}

Zcad::ErrorStatus ZcDbPolyFaceMesh::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (ZcGePoint3d& p : m_vertices) p = xform * p;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyFaceMesh::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // Without this test an empty mesh would answer eOk with extents that hold no point.
    if (m_vertices.isEmpty()) return Zcad::eInvalidExtents;
    extents = ZcDbExtents();
    for (const ZcGePoint3d& p : m_vertices) extents.addPoint(p);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyFaceMesh::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    for (const FaceRecord& f : m_faces) {
        const ZcGePoint3d a = m_vertices[std::abs(f[0]) - 1], b = m_vertices[std::abs(f[1]) - 1],
                          c = m_vertices[std::abs(f[2]) - 1];
        // A triangle repeats its third corner as the fourth.
        const ZcGePoint3d d = f[3] == 0 ? c : m_vertices[std::abs(f[3]) - 1];
        auto* face = new ZcDbFace(a, b, c, d);
        for (int i = 0; i < 4; ++i)
            if (f[i] < 0) face->makeEdgeInvisibleAt(i);
        face->setPropertiesFrom(this);
        // The array holds plain pointers, so the new faces pass to the caller, who must add them
        // to a database or delete them.
        entitySet.append(face);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyFaceMesh::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeInt16(static_cast<std::int16_t>(m_vertices.length()));
    filer->writeInt16(static_cast<std::int16_t>(m_faces.size()));
    for (const ZcGePoint3d& p : m_vertices) filer->writePoint3d(p);
    for (const FaceRecord& f : m_faces)
        for (std::int16_t v : f) filer->writeInt16(v);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbPolyFaceMesh::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int16_t nv = 0, nf = 0;
    filer->readInt16(&nv);
    filer->readInt16(&nf);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A point takes three 8-byte doubles and a face four 2-byte numbers, so 8 vertices and 6 faces
    // need 192 + 48 = 240 bytes. Checking first keeps damaged counts from driving long reads and
    // allocations.
    if (nv < 0 || nf < 0 || std::size_t(nv) * 24 + std::size_t(nf) * 8 > filer->bytesLeft()) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    // Both lists are built aside and moved in at the end, so a failed read leaves the mesh's
    // vertices and faces as they were.
    ZcGePoint3dArray vertices;
    std::vector<FaceRecord> faces;
    for (int i = 0; i < nv; ++i) {
        ZcGePoint3d p;
        if (filer->readPoint3d(&p) != Zcad::eOk) return filer->filerStatus();
        vertices.append(p);
    }
    for (int i = 0; i < nf; ++i) {
        FaceRecord f{};
        for (std::int16_t& v : f)
            if (filer->readInt16(&v) != Zcad::eOk) return filer->filerStatus();
        // A face naming a vertex that is not there is damage.
        if (!validFace(f, nv)) {
            filer->setFilerStatus(Zcad::eFilerError);
            return filer->filerStatus();
        }
        faces.push_back(f);
    }
    m_vertices = std::move(vertices);
    m_faces = std::move(faces);
    return Zcad::eOk;
}
