/*
 * Implements a line as two points, a unit normal and a thickness. The curve parameter is a length
 * along the direction from start to end, which the path, the pieces and both forms of extend rely
 * on. Methods that yield a new line build it from computed points and then copy normal and
 * thickness, since the constructor takes points only. Grips and stretch points are addressed by
 * their position in the list that the matching getter fills.
 */
#include "zrx/db/zdbline.h"

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgelineseg3d.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbLine, L"AcDbLine", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbLine()); }, L"LINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbLine);

ZcDbLine::ZcDbLine() = default;
ZcDbLine::ZcDbLine(const ZcGePoint3d& start, const ZcGePoint3d& end) : m_start(start), m_end(end) {}
ZcDbLine::~ZcDbLine() = default;

ZcGePoint3d ZcDbLine::startPoint() const {
    assertReadEnabled();
    return m_start;
}

Zcad::ErrorStatus ZcDbLine::setStartPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_start = point;
    return Zcad::eOk;
}

ZcGePoint3d ZcDbLine::endPoint() const {
    assertReadEnabled();
    return m_end;
}

Zcad::ErrorStatus ZcDbLine::setEndPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_end = point;
    return Zcad::eOk;
}

double ZcDbLine::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

Zcad::ErrorStatus ZcDbLine::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return Zcad::eOk;
}

ZcGeVector3d ZcDbLine::normal() const {
    assertReadEnabled();
    return m_normal;
}

// The vector is stored at unit length, which subTransformBy needs to read a scale from it; a zero
// vector has no direction and is refused.
Zcad::ErrorStatus ZcDbLine::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}

bool ZcDbLine::subCurvePath(zdbi::CurvePath& path) const {
    const ZcGeVector3d d = m_end - m_start;
    const double len = d.length();
    // A unit direction makes the parameter equal the distance, so it runs from 0 to the length. A
    // line with coincident ends gets the identity vector instead of a division by zero.
    path.addRay(m_start, len > 0.0 ? d / len : ZcGeVector3d::kIdentity, 0.0, len);
    return true;
}

// Both limits are distances from the start: on a line from (0,0,0) to (10,0,0), 2 and 5 give the
// piece from x = 2 to x = 5. Entity properties are not copied here, unlike in getOffsetCurves.
ZcDbCurve* ZcDbLine::subPieceBetween(double from, double to) const {
    const ZcGeVector3d d = (m_end - m_start).normal();
    auto* line = new ZcDbLine(m_start + d * from, m_start + d * to);
    line->m_normal = m_normal;
    line->m_thickness = m_thickness;
    return line;
}

Zcad::ErrorStatus ZcDbLine::getOffsetCurves(double offsetDist,
                                            ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    const ZcGeVector3d d = m_end - m_start;
    if (d.isZeroLength()) return Zcad::eCannotOffset;
    // Direction (1,0,0) with normal (0,0,1) gives (0,-1,0), so a distance of 2 shifts the line to
    // y = -2 and a distance of -2 to y = 2.
    ZcGeVector3d side = d.crossProduct(m_normal);
    // A line along its own normal has no side in its plane: use the arbitrary axis.
    if (side.isZeroLength()) side = d.perpVector();
    side = side.normal() * offsetDist;
    auto* line = new ZcDbLine(m_start + side, m_end + side);
    line->m_normal = m_normal;
    line->m_thickness = m_thickness;
    line->setPropertiesFrom(this);
    // The array holds bare pointers, so the new line passes to the caller, who has to add it to a
    // database or delete it.
    offsetCurves.append(line);
    return Zcad::eOk;
}

// The parameter must fall outside the line. With ends at x = 0 and x = 10, a value of -5 moves the
// start to x = -5 and 15 moves the end to x = 15; anything from 0 to 10 is refused.
Zcad::ErrorStatus ZcDbLine::extend(double newParam) {
    assertWriteEnabled();
    const ZcGeVector3d d = m_end - m_start;
    const double len = d.length();
    if (len == 0.0) return Zcad::eNotApplicable;
    if (newParam < 0.0) {
        // d has the full length of the line, so the distance is divided by len to become a
        // fraction of it.
        m_start = m_start + d * (newParam / len);
    } else if (newParam > len) {
        m_end = m_start + d * (newParam / len);
    } else {
        return Zcad::eInvalidInput;  // inside the line: nothing to extend
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    const ZcGeVector3d d = m_end - m_start;
    if (d.isZeroLength()) return Zcad::eNotApplicable;
    // The point must lie on the line's extension beyond the chosen end.
    const ZcGeVector3d u = d.normal();
    // t is the signed distance of the point's projection from the start. The next test measures
    // how far the point lies from that projection and refuses one off the line by more than the
    // tolerance.
    const double t = (toPoint - m_start).dotProduct(u);
    if ((m_start + u * t).distanceTo(toPoint) > ZcGeContext::gTol.equalPoint())
        return Zcad::eInvalidInput;
    if (extendStart) {
        // A new start has to lie at or behind the old one, and a new end at or past the old end,
        // so this method never shortens the line beyond the tolerance.
        if (t > 0.0) return Zcad::eInvalidInput;
        m_start = toPoint;
    } else {
        if (t < d.length()) return Zcad::eInvalidInput;
        m_end = toPoint;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::reverseCurve() {
    assertWriteEnabled();
    std::swap(m_start, m_end);
    return Zcad::eOk;
}

// Accepts line segments only. The kind test must come before the static_cast, which checks nothing
// itself. With a null or zero-length normal the line keeps the one it has.
Zcad::ErrorStatus ZcDbLine::setFromZcGeCurve(const ZcGeCurve3d& curve, ZcGeVector3d* normal,
                                             const ZcGeTol&) {
    assertWriteEnabled();
    if (!curve.isKindOf(ZcGe::kLineSeg3d)) return Zcad::eNotApplicable;
    const auto& seg = static_cast<const ZcGeLineSeg3d&>(curve);
    m_start = seg.startPoint();
    m_end = seg.endPoint();
    if (normal && !normal->isZeroLength()) m_normal = normal->normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_start = xform * m_start;
    m_end = xform * m_end;
    const ZcGeVector3d n = xform * m_normal;
    // If the transform flattens the normal to nothing, the old direction stays, so m_normal does
    // not become a zero vector.
    if (!n.isZeroLength()) m_normal = n.normal();
    // The normal had unit length, so the length of its image is the scale along it: a uniform
    // scale by 2 turns a thickness of 3 into 6.
    m_thickness *= n.length();
    if (xform.det() < 0.0) m_thickness = -m_thickness;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                             ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_start);
    gripPoints.append(m_start + (m_end - m_start) * 0.5);
    gripPoints.append(m_end);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // The indices follow the order of subGetGripPoints: 0 start, 1 middle, 2 end. Other values are
    // ignored.
    for (int i : indices) {
        if (i == 0) m_start += offset;
        if (i == 2) m_end += offset;
        if (i == 1) {
            // The middle grip moves the whole line.
            m_start += offset;
            m_end += offset;
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::subGetStretchPoints(ZcGePoint3dArray& stretchPoints) const {
    assertReadEnabled();
    stretchPoints.append(m_start);
    stretchPoints.append(m_end);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLine::subMoveStretchPointsAt(const ZcDbIntArray& indices,
                                                   const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // Stretch points have no middle, so index 1 is the end here, whereas among the grips it is the
    // middle.
    for (int i : indices) {
        if (i == 0) m_start += offset;
        if (i == 1) m_end += offset;
    }
    return Zcad::eOk;
}

// The order of the four values is the record's layout and must match dwgInFields. Write errors
// collect in the filer's status, which is why it is checked once at the end.
Zcad::ErrorStatus ZcDbLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_thickness);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Values are read into locals and copied over after the status check, so a failed read leaves
    // the line's own geometry unchanged.
    ZcGePoint3d s, e;
    ZcGeVector3d n;
    double t = 0.0;
    filer->readPoint3d(&s);
    filer->readPoint3d(&e);
    filer->readVector3d(&n);
    filer->readDouble(&t);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_start = s;
    m_end = e;
    m_normal = zdbi::filedNormal(n);
    m_thickness = t;
    return Zcad::eOk;
}

ZcDbEntity* ZcDbLine::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    const ZcDbSubentId& subent = id.subentId();
    if (subent.type() != ZcDb::kEdgeSubentType || subent.index() != 1) return nullptr;
    // The caller receives a separate line that is not tied to this one; later changes to either do
    // not reach the other.
    auto* line = new ZcDbLine(m_start, m_end);
    line->m_normal = m_normal;
    line->m_thickness = m_thickness;
    line->setPropertiesFrom(this);
    return line;
}
