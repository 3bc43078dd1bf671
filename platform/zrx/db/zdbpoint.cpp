/*
 * Keeps a point's position, thickness, normal and rotation, and uses them to answer transforms,
 * extents, grips, snaps and filing. The accessors assert that the object is open for read or
 * write, so callers must open it accordingly. setNormal() and transforms store a unit vector,
 * which lets the extents multiply it by the thickness to get a true distance. dwgOutFields() and
 * dwgInFields() share one field order and must change together.
 */
#include "zrx/db/zdbpoint.h"

#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbPoint, L"AcDbPoint", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbPoint()); }, L"POINT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbPoint);

ZcDbPoint::ZcDbPoint() = default;
ZcDbPoint::ZcDbPoint(const ZcGePoint3d& position) : m_position(position) {}
ZcDbPoint::~ZcDbPoint() = default;

ZcGePoint3d ZcDbPoint::position() const {
    assertReadEnabled();
    return m_position;
}
Zcad::ErrorStatus ZcDbPoint::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Zcad::eOk;
}
double ZcDbPoint::thickness() const {
    assertReadEnabled();
    return m_thickness;
}
Zcad::ErrorStatus ZcDbPoint::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbPoint::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbPoint::setNormal(const ZcGeVector3d& normal) {
    // A zero vector has no direction to bring to length 1, so it is refused before the write
    // check; (0, 0, 5) is stored as (0, 0, 1).
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}
double ZcDbPoint::ecsRotation() const {
    assertReadEnabled();
    return m_ecsRotation;
}
Zcad::ErrorStatus ZcDbPoint::setEcsRotation(double rotation) {
    assertWriteEnabled();
    m_ecsRotation = rotation;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_position = xform * m_position;
    const ZcGeVector3d n = xform * m_normal;
    // A matrix that flattens the normal to zero leaves the old one in place, since there is no
    // direction left to normalise.
    if (!n.isZeroLength()) m_normal = n.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents = ZcDbExtents(m_position, m_position + m_normal * m_thickness);
    // A negative thickness can put the second corner below the first: position (0, 0, 0), normal
    // (0, 0, 1) and thickness -2 give (0, 0, -2). Adding the points one by one sorts them into
    // minimum and maximum.
    if (!extents.isValid()) {
        extents = ZcDbExtents();
        extents.addPoint(m_position);
        extents.addPoint(m_position + m_normal * m_thickness);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                              ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker,
                                               const ZcGePoint3d&, const ZcGePoint3d&,
                                               const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    // Other snap modes add nothing and still answer eOk.
    if (osnapMode == ZcDb::kOsModeNode) snapPoints.append(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_position);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_ecsRotation);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d p;
    double t = 0, r = 0;
    ZcGeVector3d n;
    // Values go into locals first, so a failing read leaves the point's own four fields as they
    // were.
    filer->readPoint3d(&p);
    filer->readDouble(&t);
    filer->readVector3d(&n);
    filer->readDouble(&r);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_position = p;
    m_thickness = t;
    m_normal = zdbi::filedNormal(n);
    m_ecsRotation = r;
    return Zcad::eOk;
}
