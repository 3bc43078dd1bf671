/*
 * Keeps a polygon as a 2D boundary in a unit image, together with an origin and two edge vectors
 * that place the image in the world. worldBoundary combines them, and both drawing and extents
 * take their points from it. setOrientation and subTransformBy refuse edge vectors that are zero
 * or parallel, since the image would then collapse to a line or a point. fitPointsToImage goes the
 * other way, turning points of a plane into image coordinates.
 */
#include "zrx/db/zdbwipeout.h"

#include <algorithm>
#include <cmath>

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbWipeout, L"AcDbWipeout", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbWipeout()); }, L"WIPEOUT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbWipeout);

namespace {
// A boundary read from a file larger than this is taken as damage.
constexpr std::uint32_t kMaxBoundaryPoints = 1u << 20;
}  // namespace

ZcDbWipeout::ZcDbWipeout() = default;
ZcDbWipeout::~ZcDbWipeout() = default;

// Rewrites the points in place, dividing by the larger side of their bounding box so that their
// proportions are kept. Points (10, 20) and (14, 22) give minPoint (10, 20) and scale 4, and
// become (0, 0) and (1, 0.5), or (0, 1) and (1, 0.5) with bFlipY.
bool ZcDbWipeout::fitPointsToImage(ZcGePoint2dArray& points, ZcGePoint2d& minPoint, double& scale,
                                   bool bFlipY) {
    if (points.length() < 2) return false;
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const ZcGePoint2d& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const double size = std::max(x1 - x0, y1 - y0);
    // Coincident points give size 0, and the negated test also catches NaN. The points are still
    // unchanged at this stage.
    if (!(size > 0) || !std::isfinite(size)) return false;
    for (ZcGePoint2d& p : points) {
        const double y = (p.y - y0) / size;
        p.set((p.x - x0) / size, bFlipY ? 1.0 - y : y);
    }
    minPoint.set(x0, y0);
    scale = size;
    return true;
}

Zcad::ErrorStatus ZcDbWipeout::setClipBoundary(ClipBoundaryType type,
                                               const ZcGePoint2dArray& points) {
    // A rectangle is given by two opposite corners, a polygon by at least three points; no other
    // type can be set.
    if ((type == kRect && points.length() != 2) || (type == kPoly && points.length() < 3) ||
        (type != kRect && type != kPoly))
        return Zcad::eInvalidInput;
    for (const ZcGePoint2d& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_type = type;
    m_boundary = points;
    return Zcad::eOk;
}

ZcDbWipeout::ClipBoundaryType ZcDbWipeout::clipBoundaryType() const {
    assertReadEnabled();
    return m_type;
}

// The reference is to the member itself, so what it shows changes with the next setClipBoundary or
// dwgInFields.
const ZcGePoint2dArray& ZcDbWipeout::clipBoundary() const {
    assertReadEnabled();
    return m_boundary;
}

void ZcDbWipeout::getOrientation(ZcGePoint3d& origin, ZcGeVector3d& u, ZcGeVector3d& v) const {
    assertReadEnabled();
    origin = m_origin;
    u = m_u;
    v = m_v;
}

Zcad::ErrorStatus ZcDbWipeout::setOrientation(const ZcGePoint3d& origin, const ZcGeVector3d& u,
                                              const ZcGeVector3d& v) {
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_origin = origin;
    m_u = u;
    m_v = v;
    return Zcad::eOk;
}

// A rectangle's two corners are expanded to four; other boundaries map point for point. With
// origin (0, 0, 0), u (4, 0, 0) and v (0, 2, 0), image point (0.5, 0.25) lands at (2, 1.5, 0).
ZcGePoint3dArray ZcDbWipeout::worldBoundary() const {
    assertReadEnabled();
    // Image y runs down from the top of the unit image.
    auto place = [&](double x, double y) { return m_origin + m_u * x + m_v * (1.0 - y); };
    ZcGePoint3dArray out;
    if (m_type == kRect && m_boundary.length() == 2) {
        const ZcGePoint2d a = m_boundary[0], b = m_boundary[1];
        // The corners go round the outline; taking them out of turn would make the polygon cross
        // itself.
        out.append(place(a.x, a.y));
        out.append(place(b.x, a.y));
        out.append(place(b.x, b.y));
        out.append(place(a.x, b.y));
    } else {
        for (const ZcGePoint2d& p : m_boundary) out.append(place(p.x, p.y));
    }
    return out;
}

bool ZcDbWipeout::subWorldDraw(ZcGiWorldDraw* mode) {
    ZcGePoint3dArray pts = worldBoundary();
    // Fewer than three points enclose no area, so nothing is drawn.
    if (pts.length() < 3) return true;
    // The last point of a closed polygon repeats the first.
    if (pts.length() > 3 && pts[0].isEqualTo(pts[pts.length() - 1])) pts.removeLast();
    // At least three points are left here, as a closing point is removed only from four or more.
    mode->geometry().polygon(static_cast<std::uint32_t>(pts.length()), pts.asArrayPtr());
    return true;
}

// The boundary stays in image coordinates; transforming the origin and the edge vectors carries it
// along, scale and rotation included.
Zcad::ErrorStatus ZcDbWipeout::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    const ZcGeVector3d u = xform * m_u, v = xform * m_v;
    // The new vectors are tested while still in locals, so a matrix that flattens the image leaves
    // the object unchanged.
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return Zcad::eInvalidInput;
    m_origin = xform * m_origin;
    m_u = u;
    m_v = v;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbWipeout::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents = ZcDbExtents();
    const ZcGePoint3dArray pts = worldBoundary();
    // An empty boundary has no extents; the caller's box has been reset by then.
    if (pts.isEmpty()) return Zcad::eInvalidExtents;
    for (const ZcGePoint3d& p : pts) extents.addPoint(p);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbWipeout::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_origin);
    filer->writeVector3d(m_u);
    filer->writeVector3d(m_v);
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    // The count goes ahead of the points because dwgInFields needs it to know how many to read.
    filer->writeUInt32(static_cast<std::uint32_t>(m_boundary.length()));
    for (const ZcGePoint2d& p : m_boundary) filer->writePoint2d(p);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbWipeout::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d origin;
    ZcGeVector3d u, v;
    std::int16_t type = 0;
    std::uint32_t count = 0;
    filer->readPoint3d(&origin);
    filer->readVector3d(&u);
    filer->readVector3d(&v);
    filer->readInt16(&type);
    filer->readUInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // The type is tested before its cast to the enum, and the count before the loop, so a damaged
    // count cannot start a huge read.
    if (type < kInvalid || type > kPoly || count > kMaxBoundaryPoints) return Zcad::eInvalidInput;
    ZcGePoint2dArray boundary;
    for (std::uint32_t i = 0; i < count; ++i) {
        ZcGePoint2d p;
        // Stops at the first point that fails, with the object's own fields still untouched.
        if (filer->readPoint2d(&p) != Zcad::eOk) return filer->filerStatus();
        boundary.append(p);
    }
    m_origin = origin;
    m_u = u;
    m_v = v;
    m_type = static_cast<ClipBoundaryType>(type);
    m_boundary = boundary;
    return Zcad::eOk;
}
