/*
 * Stores four corners and four edge flags and answers the entity calls for transforming,
 * measuring, gripping, intersecting and filing them. The corners are independent values, so most
 * operations simply run over m_v. A triangle has no flag of its own: it is a face whose last two
 * corners coincide at construction, and every loop still handles four corners. dwgOutFields and
 * dwgInFields must keep the same field order.
 */
#include "zrx/db/zdbface.h"

#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbFace, L"AcDbFace", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbFace()); }, L"3DFACE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbFace);

ZcDbFace::ZcDbFace() = default;

ZcDbFace::ZcDbFace(const ZcGePoint3d& pt0, const ZcGePoint3d& pt1, const ZcGePoint3d& pt2,
                   const ZcGePoint3d& pt3, bool e0vis, bool e1vis, bool e2vis, bool e3vis)
    : m_v{pt0, pt1, pt2, pt3}, m_visible{e0vis, e1vis, e2vis, e3vis} {}

// The third corner fills the fourth slot too, so index 3 stays valid for a triangle. The corners
// are not tied together afterwards: moving vertex 2 with setVertexAt leaves vertex 3 where it was.
ZcDbFace::ZcDbFace(const ZcGePoint3d& pt0, const ZcGePoint3d& pt1, const ZcGePoint3d& pt2,
                   bool e0vis, bool e1vis, bool e2vis, bool e3vis)
    : m_v{pt0, pt1, pt2, pt2}, m_visible{e0vis, e1vis, e2vis, e3vis} {}

ZcDbFace::~ZcDbFace() = default;

Zcad::ErrorStatus ZcDbFace::getVertexAt(int index, ZcGePoint3d& point) const {
    assertReadEnabled();
    if (index < 0 || index > 3) return Zcad::eInvalidIndex;
    point = m_v[index];
    return Zcad::eOk;
}
// The index is tested before assertWriteEnabled, so a refused call does not touch the write state;
// the two edge setters do the same.
Zcad::ErrorStatus ZcDbFace::setVertexAt(int index, const ZcGePoint3d& point) {
    if (index < 0 || index > 3) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_v[index] = point;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbFace::isEdgeVisibleAt(int index, bool& visible) const {
    assertReadEnabled();
    if (index < 0 || index > 3) return Zcad::eInvalidIndex;
    visible = m_visible[index];
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbFace::makeEdgeVisibleAt(int index) {
    if (index < 0 || index > 3) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_visible[index] = true;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbFace::makeEdgeInvisibleAt(int index) {
    if (index < 0 || index > 3) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_visible[index] = false;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbFace::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (auto& v : m_v) v = xform * v;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbFace::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // Starting from an empty box drops whatever the caller passed in; a triangle's repeated corner
    // changes nothing.
    extents = ZcDbExtents();
    for (const auto& v : m_v) extents.addPoint(v);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbFace::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                             ZcDbIntArray&) const {
    assertReadEnabled();
    for (const auto& v : m_v) gripPoints.append(v);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbFace::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                             ZcGePoint3dArray& points, ZcGsMarker,
                                             ZcGsMarker) const {
    assertReadEnabled();
    if (!ent) return Zcad::eNullEntityPointer;
    // The face's edges against the other entity's geometry.
    zdbi::CurvePath mine, theirs;
    zdbi::entityPath(this, mine);
    // An entity that yields no path cannot be intersected here; points is left as it was.
    if (!zdbi::entityPath(ent, theirs)) return Zcad::eNotApplicable;
    // Only extension of the other entity is taken from intType; the face's own path is given
    // default flags.
    const bool extArg = intType == ZcDb::kExtendArg || intType == ZcDb::kExtendBoth;
    mine.intersect(theirs, {}, {extArg, extArg}, points);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbFace::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    for (const auto& v : m_v) filer->writePoint3d(v);
    for (bool b : m_visible) filer->writeBool(b);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbFace::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Corners and flags are read into locals and copied to the members only once the filer reports
    // success, so a stream that breaks off halfway leaves the old corners and flags. The base
    // class part has been read by then.
    ZcGePoint3d v[4];
    bool vis[4] = {true, true, true, true};
    for (auto& p : v) filer->readPoint3d(&p);
    for (auto& b : vis) filer->readBool(&b);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    for (int i = 0; i < 4; ++i) {
        m_v[i] = v[i];
        m_visible[i] = vis[i];
    }
    return Zcad::eOk;
}
