#include "zrx/db/zdb3dpolyline.h"

#include <algorithm>
#include <cmath>

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"
#include "zrx/db/zdbsplinecontrol.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDb3dPolyline, L"AcDb3dPolyline", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDb3dPolyline()); }, L"POLYLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDb3dPolyline);

namespace {
// Counts beyond this cannot be a drawing's polyline; vertices are read one by
// one in any case, so a short stream stops the reader with the filer's error.
constexpr std::int32_t kMaxFiled3dVertices = 1 << 26;
}  // namespace

ZcDb3dPolyline::ZcDb3dPolyline() = default;

ZcDb3dPolyline::ZcDb3dPolyline(ZcDb::Poly3dType type, const ZcGePoint3dArray& vertices, bool closed)
    : m_type(type), m_closed(closed) {
    for (const auto& p : vertices) m_vertices.push_back(std::make_unique<ZcDb3dPolylineVertex>(p));
}

ZcDb3dPolyline::~ZcDb3dPolyline() = default;

Zcad::ErrorStatus ZcDb3dPolyline::appendVertex(ZcDb3dPolylineVertex* vertex) {
    if (!vertex) return Zcad::eNullObjectPointer;
    assertWriteEnabled();
    m_vertices.emplace_back(vertex);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::appendVertex(ZcDbObjectId& id, ZcDb3dPolylineVertex* vertex) {
    Zcad::ErrorStatus es = appendVertex(vertex);
    if (es == Zcad::eOk) id = vertex->objectId();
    return es;
}

ZcDbObjectIterator* ZcDb3dPolyline::vertexIterator() const {
    assertReadEnabled();
    std::vector<ZcDbEntity*> items;
    for (const auto& v : m_vertices) items.push_back(v.get());
    return new ZcDbObjectIterator(std::move(items));
}

std::vector<ZcDb3dPolylineVertex*> ZcDb3dPolyline::shapeVertices() const {
    std::vector<ZcDb3dPolylineVertex*> out;
    for (const auto& v : m_vertices)
        if (!v->isErased() && v->vertexType() != ZcDb::k3dControlVertex) out.push_back(v.get());
    return out;
}

void ZcDb3dPolyline::getShapePoints(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    for (const auto* v : shapeVertices()) points.append(v->position());
}

ZcDb::Poly3dType ZcDb3dPolyline::polyType() const {
    assertReadEnabled();
    return m_type;
}
Zcad::ErrorStatus ZcDb3dPolyline::setPolyType(ZcDb::Poly3dType type) {
    assertWriteEnabled();
    m_type = type;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDb3dPolyline::makeClosed() {
    assertWriteEnabled();
    m_closed = true;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDb3dPolyline::makeOpen() {
    assertWriteEnabled();
    m_closed = false;
    return Zcad::eOk;
}
bool ZcDb3dPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

bool ZcDb3dPolyline::subCurvePath(zdbi::CurvePath& path) const {
    ZcGePoint3dArray pts;
    for (const auto* v : shapeVertices()) pts.append(v->position());
    const int n = pts.length();
    if (n == 0) return true;
    if (n == 1) {
        path.addLine(pts[0], pts[0], 0.0, 0.0);
        return true;
    }
    const int segs = m_closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) path.addLine(pts[i], pts[(i + 1) % n], i, i + 1);
    path.closed = m_closed;
    return true;
}

Zcad::ErrorStatus ZcDb3dPolyline::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    if (m_type != ZcDb::k3dQuadSplinePoly && m_type != ZcDb::k3dCubicSplinePoly)
        return ZcDbCurve::getSpline(spline);
    ZcGePoint3dArray control, all;
    for (const auto& v : m_vertices) {
        if (v->isErased()) continue;
        all.append(v->position());
        if (v->vertexType() == ZcDb::k3dControlVertex) control.append(v->position());
    }
    ZcDbSpline* made = zdbi::makeControlSpline(control.isEmpty() ? all : control,
                                               m_type == ZcDb::k3dQuadSplinePoly ? 2 : 3, m_closed);
    if (!made) return Zcad::eNotApplicable;
    made->setPropertiesFrom(this);
    spline = made;
    return Zcad::eOk;
}

ZcDbCurve* ZcDb3dPolyline::subPieceBetween(double from, double to) const {
    zdbi::CurvePath path;
    subCurvePath(path);
    const int segs = static_cast<int>(path.pieces.size());
    auto* piece = new ZcDb3dPolyline();
    if (segs == 0) return piece;
    constexpr double eps = 1e-12;
    auto pointAt = [&](double p) {
        int k = static_cast<int>(std::floor(p + eps));
        if (!m_closed && k >= segs) k = segs - 1;
        const int seg = ((k % segs) + segs) % segs;
        return path.pieces[seg].pointAtNatural(p - k);
    };
    piece->m_vertices.push_back(std::make_unique<ZcDb3dPolylineVertex>(pointAt(from)));
    for (double k = std::floor(from + eps) + 1.0; k < to - eps; k += 1.0)
        piece->m_vertices.push_back(std::make_unique<ZcDb3dPolylineVertex>(pointAt(k)));
    piece->m_vertices.push_back(std::make_unique<ZcDb3dPolylineVertex>(pointAt(to)));
    return piece;
}

Zcad::ErrorStatus ZcDb3dPolyline::getOffsetCurves(double offsetDist,
                                                  ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    subCurvePath(path);
    ZcGePlane plane;
    if (path.pieces.size() < 1 || !path.plane(plane)) return Zcad::eNotApplicable;
    ZcDbPolyline lw;
    if (lw.setFromPath(path, plane.normal()) != Zcad::eOk) return Zcad::eNotApplicable;
    ZcDbVoidPtrArray made;
    Zcad::ErrorStatus es = lw.getOffsetCurves(offsetDist, made);
    if (es != Zcad::eOk) return es;
    for (void* m : made) {
        std::unique_ptr<ZcDbPolyline> off(static_cast<ZcDbPolyline*>(m));
        auto* out = new ZcDb3dPolyline();
        for (unsigned int i = 0; i < off->numVerts(); ++i) {
            ZcGePoint3d p;
            off->getPointAt(i, p);
            out->m_vertices.push_back(std::make_unique<ZcDb3dPolylineVertex>(p));
        }
        out->m_closed = off->isClosed();
        out->setPropertiesFrom(this);
        offsetCurves.append(out);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::extend(double newParam) {
    assertWriteEnabled();
    auto verts = shapeVertices();
    const int n = static_cast<int>(verts.size());
    if (m_closed || n < 2) return Zcad::eNotApplicable;
    if (newParam < 0.0) {
        const ZcGePoint3d a = verts[0]->position(), b = verts[1]->position();
        verts[0]->setPosition(a + (b - a) * newParam);
    } else if (newParam > n - 1) {
        const ZcGePoint3d a = verts[n - 2]->position(), b = verts[n - 1]->position();
        verts[n - 1]->setPosition(a + (b - a) * (newParam - (n - 2)));
    } else {
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    auto verts = shapeVertices();
    const int n = static_cast<int>(verts.size());
    if (m_closed || n < 2) return Zcad::eNotApplicable;
    const ZcGePoint3d a = verts[extendStart ? 0 : n - 2]->position(),
                      b = verts[extendStart ? 1 : n - 1]->position();
    const ZcGeVector3d d = b - a;
    if (d.isZeroLength()) return Zcad::eNotApplicable;
    const double f = (toPoint - a).dotProduct(d) / d.lengthSqrd();
    if ((a + d * f).distanceTo(toPoint) > ZcGeContext::gTol.equalPoint())
        return Zcad::eInvalidInput;
    if (extendStart ? f > 0.0 : f < 1.0) return Zcad::eInvalidInput;
    verts[extendStart ? 0 : n - 1]->setPosition(toPoint);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::reverseCurve() {
    assertWriteEnabled();
    std::reverse(m_vertices.begin(), m_vertices.end());
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (auto& v : m_vertices) v->setPosition(xform * v->position());
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    subCurvePath(path);
    for (const auto& p : path.pieces) {
        if (p.u.isZeroLength()) continue;
        auto* line = new ZcDbLine(p.pointAtNatural(0.0), p.pointAtNatural(1.0));
        line->setPropertiesFrom(this);
        entitySet.append(line);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                   ZcDbIntArray&) const {
    assertReadEnabled();
    for (const auto* v : shapeVertices()) gripPoints.append(v->position());
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    filer->writeBool(m_closed);
    filer->writeInt32(static_cast<std::int32_t>(m_vertices.size()));
    for (const auto& v : m_vertices) {
        es = v->dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDb3dPolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int16_t type = 0;
    bool closed = false;
    std::int32_t count = 0;
    filer->readInt16(&type);
    filer->readBool(&closed);
    filer->readInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (type < 0 || type > 2 || count < 0 || count > kMaxFiled3dVertices) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    std::vector<std::unique_ptr<ZcDb3dPolylineVertex>> vertices;
    for (std::int32_t i = 0; i < count; ++i) {
        auto v = std::make_unique<ZcDb3dPolylineVertex>();
        es = v->dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        vertices.push_back(std::move(v));
    }
    m_vertices = std::move(vertices);
    m_type = static_cast<ZcDb::Poly3dType>(type);
    m_closed = closed;
    return Zcad::eOk;
}
