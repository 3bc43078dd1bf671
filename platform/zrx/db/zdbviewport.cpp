/*
 * Keeps a rectangle on the sheet and the view shown in it, and draws, transforms, measures and
 * files them. The setters and dwgInFields admit only positive, finite sheet sizes and view
 * heights, which is what lets customScale divide without a test of its own. The scale is not
 * stored: it follows from the two heights, so setting either one changes it. Setters that can
 * refuse a value do so before asserting write access.
 */
#include "zrx/db/zdbviewport.h"

#include <cmath>

#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbViewport, L"AcDbViewport", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbViewport()); }, L"VIEWPORT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbViewport);

namespace {
// NaN fails the comparison and infinity the second test, so both are refused along with zero and
// negatives.
bool usableSize(double v) {
    return v > 0.0 && std::isfinite(v);
}
}  // namespace

ZcDbViewport::ZcDbViewport() = default;
ZcDbViewport::~ZcDbViewport() = default;

ZcGePoint3d ZcDbViewport::centerPoint() const {
    assertReadEnabled();
    return m_centre;
}
Zcad::ErrorStatus ZcDbViewport::setCenterPoint(const ZcGePoint3d& centre) {
    assertWriteEnabled();
    m_centre = centre;
    return Zcad::eOk;
}
double ZcDbViewport::width() const {
    assertReadEnabled();
    return m_width;
}
Zcad::ErrorStatus ZcDbViewport::setWidth(double width) {
    if (!usableSize(width)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_width = width;
    return Zcad::eOk;
}
double ZcDbViewport::height() const {
    assertReadEnabled();
    return m_height;
}
Zcad::ErrorStatus ZcDbViewport::setHeight(double height) {
    if (!usableSize(height)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Zcad::eOk;
}
ZcGePoint2d ZcDbViewport::viewCenter() const {
    assertReadEnabled();
    return m_viewCentre;
}
Zcad::ErrorStatus ZcDbViewport::setViewCenter(const ZcGePoint2d& centre) {
    assertWriteEnabled();
    m_viewCentre = centre;
    return Zcad::eOk;
}
double ZcDbViewport::viewHeight() const {
    assertReadEnabled();
    return m_viewHeight;
}
Zcad::ErrorStatus ZcDbViewport::setViewHeight(double height) {
    if (!usableSize(height)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_viewHeight = height;
    return Zcad::eOk;
}
double ZcDbViewport::twistAngle() const {
    assertReadEnabled();
    return m_twist;
}
// Any finite angle is kept as given, not reduced to one turn: 7.0 stays 7.0.
Zcad::ErrorStatus ZcDbViewport::setTwistAngle(double angle) {
    if (!std::isfinite(angle)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_twist = angle;
    return Zcad::eOk;
}
double ZcDbViewport::customScale() const {
    assertReadEnabled();
    return m_height / m_viewHeight;
}
Zcad::ErrorStatus ZcDbViewport::setCustomScale(double scale) {
    // The quotient is tested too: a tiny scale can overflow it to infinity, and a huge one can
    // underflow it to zero.
    if (!usableSize(scale) || !usableSize(m_height / scale)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // With a sheet height of 100, a scale of 0.25 makes the view height 400, and customScale then
    // gives 100 / 400 = 0.25 back.
    m_viewHeight = m_height / scale;
    return Zcad::eOk;
}

// The number is counted on each call by walking the owner's entities, so it depends on the
// viewports listed before this one. It is also -1 when the owner does not open or does not list
// this object.
int ZcDbViewport::number() const {
    assertReadEnabled();
    if (!database() || objectId().isNull()) return -1;
    ZcDbBlockTableRecord* block = nullptr;
    if (zcdbOpenObject(block, ownerId(), ZcDb::kForRead) != Zcad::eOk) return -1;
    int n = 0, found = -1;
    for (const ZcDbObjectId& id : block->entityIds()) {
        // The class must match exactly. Other entities do not advance the count: in line,
        // viewport, circle, viewport, the last one is number 2.
        if (id.objectClass() != ZcDbViewport::desc()) continue;
        ++n;
        if (id == objectId()) {
            found = n;
            break;
        }
    }
    // The loop breaks rather than returns so that the block is closed on both outcomes.
    block->close();
    return found;
}

bool ZcDbViewport::subWorldDraw(ZcGiWorldDraw* mode) {
    const double hw = m_width / 2, hh = m_height / 2;
    // Five points for four corners: the first is repeated at the end to close the outline.
    ZcGePoint3d border[5] = {
        m_centre + ZcGeVector3d(-hw, -hh, 0), m_centre + ZcGeVector3d(hw, -hh, 0),
        m_centre + ZcGeVector3d(hw, hh, 0), m_centre + ZcGeVector3d(-hw, hh, 0),
        m_centre + ZcGeVector3d(-hw, -hh, 0)};
    mode->geometry().polyline(5, border);
    return true;
}

// Only the centre goes through the whole matrix; the sizes take its scale factor alone, so the
// border stays parallel to the x and y axes even under a rotation. The view fields are left as
// they are: at a view height of 400, scaling a sheet height of 200 by 2 raises the custom scale
// from 0.5 to 1.
Zcad::ErrorStatus ZcDbViewport::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    const double factor = xform.scale();
    // Tested before the first assignment, so a refused matrix changes nothing.
    if (!usableSize(factor)) return Zcad::eInvalidInput;
    m_centre = xform * m_centre;
    m_width *= factor;
    m_height *= factor;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbViewport::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // The box is flat: both corners have the centre's z.
    extents = ZcDbExtents(m_centre - ZcGeVector3d(m_width / 2, m_height / 2, 0),
                          m_centre + ZcGeVector3d(m_width / 2, m_height / 2, 0));
    return Zcad::eOk;
}

// The order and types of these writes must match the reads in dwgInFields, which tells the values
// apart by position alone.
Zcad::ErrorStatus ZcDbViewport::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_centre);
    filer->writeDouble(m_width);
    filer->writeDouble(m_height);
    filer->writePoint2d(m_viewCentre);
    filer->writeDouble(m_viewHeight);
    filer->writeDouble(m_twist);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbViewport::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // The values are read into locals first, so a failed or refused read leaves this class's
    // fields as they were. The base class's fields have already been read by then.
    ZcGePoint3d centre;
    ZcGePoint2d viewCentre;
    double w = 0, h = 0, vh = 0, twist = 0;
    filer->readPoint3d(&centre);
    filer->readDouble(&w);
    filer->readDouble(&h);
    filer->readPoint2d(&viewCentre);
    filer->readDouble(&vh);
    filer->readDouble(&twist);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // The setters' rules are applied here as well, because the fields are assigned directly below.
    if (!usableSize(w) || !usableSize(h) || !usableSize(vh) || !std::isfinite(twist))
        return Zcad::eInvalidInput;
    m_centre = centre;
    m_width = w;
    m_height = h;
    m_viewCentre = viewCentre;
    m_viewHeight = vh;
    m_twist = twist;
    return Zcad::eOk;
}
