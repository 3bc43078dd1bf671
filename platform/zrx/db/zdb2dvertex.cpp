/*
 * Holds the data of one polyline vertex and files it. Getters and setters are plain member access
 * behind the read and write assertions, and the setters store values as given, without range
 * checks. Filing puts the ZcDbVertex part first and this class's fields after it; reading takes
 * them in that order into locals, so a failed read leaves these fields unchanged.
 */
#include "zrx/db/zdb2dvertex.h"

#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDb2dVertex, L"AcDb2dVertex", L"AcDbVertex", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDb2dVertex()); }, L"VERTEX", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDb2dVertex);

ZcDb2dVertex::ZcDb2dVertex() = default;
// The type is not a parameter: a new vertex is a k2dVertex until setVertexType is called.
ZcDb2dVertex::ZcDb2dVertex(const ZcGePoint3d& position, double bulge, double startWidth,
                           double endWidth, double tangent)
    : m_position(position),
      m_bulge(bulge),
      m_startWidth(startWidth),
      m_endWidth(endWidth),
      m_tangent(tangent) {}
ZcDb2dVertex::~ZcDb2dVertex() = default;

ZcDb::Vertex2dType ZcDb2dVertex::vertexType() const {
    assertReadEnabled();
    return m_type;
}
void ZcDb2dVertex::setVertexType(ZcDb::Vertex2dType type) {
    assertWriteEnabled();
    // k2dSplineCtlVertex takes the vertex out of ZcDb2dPolyline's shape and grips, and lowers the
    // curve parameter of the shape vertices after it by one.
    m_type = type;
}
ZcGePoint3d ZcDb2dVertex::position() const {
    assertReadEnabled();
    return m_position;
}
Zcad::ErrorStatus ZcDb2dVertex::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    // z is stored, but ZcDb2dPolyline::vertexPosition uses the polyline's elevation instead.
    m_position = position;
    return Zcad::eOk;
}
double ZcDb2dVertex::bulge() const {
    assertReadEnabled();
    return m_bulge;
}
Zcad::ErrorStatus ZcDb2dVertex::setBulge(double bulge) {
    assertWriteEnabled();
    // The bulge is the tangent of a quarter of the arc's angle: 0 is a straight segment, 1 a half
    // circle.
    m_bulge = bulge;
    return Zcad::eOk;
}
double ZcDb2dVertex::startWidth() const {
    assertReadEnabled();
    return m_startWidth;
}
Zcad::ErrorStatus ZcDb2dVertex::setStartWidth(double width) {
    assertWriteEnabled();
    m_startWidth = width;
    return Zcad::eOk;
}
double ZcDb2dVertex::endWidth() const {
    assertReadEnabled();
    return m_endWidth;
}
Zcad::ErrorStatus ZcDb2dVertex::setEndWidth(double width) {
    assertWriteEnabled();
    m_endWidth = width;
    return Zcad::eOk;
}
double ZcDb2dVertex::tangent() const {
    assertReadEnabled();
    return m_tangent;
}
Zcad::ErrorStatus ZcDb2dVertex::setTangent(double tangent) {
    assertWriteEnabled();
    m_tangent = tangent;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dVertex::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbVertex::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_position);
    filer->writeDouble(m_bulge);
    filer->writeDouble(m_startWidth);
    filer->writeDouble(m_endWidth);
    filer->writeDouble(m_tangent);
    // The type is filed last and as 16 bits; dwgInFields depends on both.
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDb2dVertex::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbVertex::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d p;
    double b = 0, sw = 0, ew = 0, t = 0;
    std::int16_t type = 0;
    filer->readPoint3d(&p);
    filer->readDouble(&b);
    filer->readDouble(&sw);
    filer->readDouble(&ew);
    filer->readDouble(&t);
    filer->readInt16(&type);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Values outside 0 to 3 are refused before the cast to the enum.
    if (type < 0 || type > 3) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_position = p;
    m_bulge = b;
    m_startWidth = sw;
    m_endWidth = ew;
    m_tangent = t;
    m_type = static_cast<ZcDb::Vertex2dType>(type);
    return Zcad::eOk;
}
