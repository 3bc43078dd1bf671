/*
 * Implements a line without an end as a base point and a unit direction, for concrete classes to
 * build on. Those classes choose at construction whether the start is unbounded too, and supply
 * newEmpty() for offsets. The direction is normalised wherever it is set, read or transformed, so
 * the other methods use it as a unit vector.
 */
#include "zrx/db/zdbunboundedline.h"

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdwgfiler.h"

namespace zdbi {

UnboundedLine::UnboundedLine(bool unboundedStart) : m_unboundedStart(unboundedStart) {}
UnboundedLine::~UnboundedLine() = default;

ZcGePoint3d UnboundedLine::basePoint() const {
    assertReadEnabled();
    return m_base;
}
void UnboundedLine::setBasePoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_base = point;
}
ZcGeVector3d UnboundedLine::unitDir() const {
    assertReadEnabled();
    return m_dir;
}
Zcad::ErrorStatus UnboundedLine::setUnitDir(const ZcGeVector3d& direction) {
    if (direction.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_dir = direction.normal();
    return Zcad::eOk;
}
ZcGePoint3d UnboundedLine::secondPoint() const {
    assertReadEnabled();
    return m_base + m_dir;
}
void UnboundedLine::setSecondPoint(const ZcGePoint3d& point) {
    // Only the direction to the point is kept, not its distance. From base (0,0,0), the point
    // (3,4,0) gives the direction (0.6,0.8,0), and secondPoint() then returns (0.6,0.8,0).
    setUnitDir(point - basePoint());
}

bool UnboundedLine::subCurvePath(zdbi::CurvePath& path) const {
    path.addRay(m_base, m_dir, 0.0, 1.0);
    path.unboundedStart = m_unboundedStart;
    path.unboundedEnd = true;
    return true;
}

Zcad::ErrorStatus UnboundedLine::getOffsetCurves(double offsetDist,
                                                 ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    // Direction × Z points to the right: (1,0,0) gives (0,-1,0), so a distance of 2 moves the base
    // to y = -2 and a negative distance goes left. A vertical direction makes the product zero and
    // needs another perpendicular.
    ZcGeVector3d side = m_dir.crossProduct(ZcGeVector3d::kZAxis);
    if (side.isZeroLength()) side = m_dir.perpVector();
    auto* made = newEmpty();
    made->m_base = m_base + side.normal() * offsetDist;
    made->m_dir = m_dir;
    made->setPropertiesFrom(this);
    // The new entity passes to the caller through the array; nothing here keeps or deletes it.
    offsetCurves.append(made);
    return Zcad::eOk;
}

Zcad::ErrorStatus UnboundedLine::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    const ZcGeVector3d d = xform * m_dir;
    // Tested before the base point moves, so a transform that flattens the direction changes
    // nothing.
    if (d.isZeroLength()) return Zcad::eInvalidInput;
    m_base = xform * m_base;
    m_dir = d.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus UnboundedLine::subGetGeomExtents(ZcDbExtents&) const {
    assertReadEnabled();
    return Zcad::eInvalidExtents;  // unbounded
}

Zcad::ErrorStatus UnboundedLine::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                  ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_base);
    gripPoints.append(m_base + m_dir);
    return Zcad::eOk;
}

Zcad::ErrorStatus UnboundedLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The unbounded start is not filed: the concrete class fixes it when the object is made.
    filer->writePoint3d(m_base);
    filer->writeVector3d(m_dir);
    return filer->filerStatus();
}

Zcad::ErrorStatus UnboundedLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d p;
    ZcGeVector3d d;
    filer->readPoint3d(&p);
    filer->readVector3d(&d);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A zero direction could not be normalised, so it is refused on the filer as well as in the
    // return value, before either member is replaced.
    if (d.isZeroLength()) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_base = p;
    m_dir = d.normal();
    return Zcad::eOk;
}

}  // namespace zdbi
