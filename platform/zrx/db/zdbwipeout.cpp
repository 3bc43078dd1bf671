#include "zrx/db/zdbwipeout.h"

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbWipeout, L"AcDbWipeout", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbWipeout()); }, L"WIPEOUT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbWipeout);

namespace {
// The polygon kind of clip boundary.
constexpr int kPolygonBoundary = 2;
// A boundary larger than this is damage, not a drawing.
constexpr std::uint32_t kMaxBoundaryPoints = 1u << 20;
}  // namespace

ZcDbWipeout::ZcDbWipeout() = default;
ZcDbWipeout::~ZcDbWipeout() = default;

Zcad::ErrorStatus ZcDbWipeout::setClipBoundary(int kind, const ZcGePoint2dArray& points) {
    if (kind != kPolygonBoundary || points.length() < 3) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_boundary = points;
    return Zcad::eOk;
}

const ZcGePoint2dArray& ZcDbWipeout::clipBoundary() const {
    assertReadEnabled();
    return m_boundary;
}

bool ZcDbWipeout::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (m_boundary.isEmpty()) return true;
    ZcGePoint3dArray outline;
    for (const ZcGePoint2d& p : m_boundary) outline.append(ZcGePoint3d(p.x, p.y, 0.0));
    ZcGiSubEntityTraits& traits = mode->subEntityTraits();
    const ZcGiFillType fill = traits.fillType();
    traits.setFillType(kZcGiFillAlways);
    mode->geometry().polygon(static_cast<std::uint32_t>(outline.length()), outline.asArrayPtr());
    traits.setFillType(fill);
    return true;
}

Zcad::ErrorStatus ZcDbWipeout::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (ZcGePoint2d& p : m_boundary) {
        const ZcGePoint3d q = xform * ZcGePoint3d(p.x, p.y, 0.0);
        p.set(q.x, q.y);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbWipeout::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    if (m_boundary.isEmpty()) return Zcad::eInvalidExtents;
    extents = ZcDbExtents();
    for (const ZcGePoint2d& p : m_boundary) extents.addPoint(ZcGePoint3d(p.x, p.y, 0.0));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbWipeout::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(static_cast<std::uint32_t>(m_boundary.length()));
    for (const ZcGePoint2d& p : m_boundary) filer->writePoint2d(p);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbWipeout::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (count > kMaxBoundaryPoints) return Zcad::eInvalidInput;
    ZcGePoint2dArray points;
    for (std::uint32_t i = 0; i < count; ++i) {
        ZcGePoint2d p;
        if (filer->readPoint2d(&p) != Zcad::eOk) return filer->filerStatus();
        points.append(p);
    }
    m_boundary = points;
    return Zcad::eOk;
}
