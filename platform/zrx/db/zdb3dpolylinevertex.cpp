/*
 * Keeps a single polyline vertex as a point and a type, and files both behind the base class's own
 * fields. The accessors assert that the entity is open for read or write before they touch a
 * member. Writing and reading must agree on order and width, and reading refuses a type outside
 * the known range.
 */
#include "zrx/db/zdb3dpolylinevertex.h"

#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDb3dPolylineVertex, L"AcDb3dPolylineVertex", L"AcDbVertex", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDb3dPolylineVertex()); }, L"VERTEX", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDb3dPolylineVertex);

ZcDb3dPolylineVertex::ZcDb3dPolylineVertex() = default;
ZcDb3dPolylineVertex::ZcDb3dPolylineVertex(const ZcGePoint3d& position) : m_position(position) {}
ZcDb3dPolylineVertex::~ZcDb3dPolylineVertex() = default;

ZcDb::Vertex3dType ZcDb3dPolylineVertex::vertexType() const {
    assertReadEnabled();
    return m_type;
}
void ZcDb3dPolylineVertex::setVertexType(ZcDb::Vertex3dType type) {
    assertWriteEnabled();
    m_type = type;
}
ZcGePoint3d ZcDb3dPolylineVertex::position() const {
    assertReadEnabled();
    return m_position;
}
Zcad::ErrorStatus ZcDb3dPolylineVertex::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolylineVertex::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The matrix acts on a point, so its translation counts too; the type is left as it was.
    m_position = xform * m_position;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolylineVertex::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbVertex::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_position);
    // The type goes out as 16 bits after the point; dwgInFields reads in this same order.
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDb3dPolylineVertex::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbVertex::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Read into locals first, so a failed read leaves the position and type as they were, though
    // the base fields have been read by then.
    ZcGePoint3d p;
    std::int16_t type = 0;
    filer->readPoint3d(&p);
    filer->readInt16(&type);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // 0 to 2 pass; a 3 or a -1 fails the filer as well as the call, before the cast could make a
    // value outside the enumeration.
    if (type < 0 || type > 2) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_position = p;
    m_type = static_cast<ZcDb::Vertex3dType>(type);
    return Zcad::eOk;
}
