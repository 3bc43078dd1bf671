/*
 * Stores a planar polyline as a list of owned vertex entities plus the plane, thickness and closed
 * flag they share, and hands much of the curve work to a temporary lightweight polyline. Queries
 * copy the shape into that helper and convert its results; edits run on the helper and are copied
 * back when they succeed. Spline requests and transforms walk the vertex list themselves, since
 * control vertices count there but are absent from the copied shape. Filing writes the shared
 * fields first and the vertices after them, and reading expects the same order.
 */
#include "zrx/db/zdb2dpolyline.h"

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"
#include "zrx/db/zdbsplinecontrol.h"

// The lambda makes an empty object for the runtime class. ZcDb3dPolyline passes the same
// L"POLYLINE", so that name alone does not tell the two classes apart.
ZCRX_DEFINE_MEMBERS_WITH(
    ZcDb2dPolyline, L"AcDb2dPolyline", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDb2dPolyline()); }, L"POLYLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDb2dPolyline);

namespace {
// The most vertices a stream may announce per byte left is not known to
// this reader, so vertices are read one by one and a short stream stops it;
// this bound only refuses counts no drawing could hold.
constexpr std::int32_t kMaxFiled2dVertices = 1 << 26;
}  // namespace

ZcDb2dPolyline::ZcDb2dPolyline() = default;

ZcDb2dPolyline::ZcDb2dPolyline(ZcDb::Poly2dType type, const ZcGePoint3dArray& vertices,
                               double elevation, bool closed, double defStartWidth,
                               double defEndWidth, const ZcGeDoubleArray* bulges)
    : m_type(type),
      m_closed(closed),
      m_elevation(elevation),
      m_defStartWidth(defStartWidth),
      m_defEndWidth(defEndWidth) {
    for (int i = 0; i < vertices.length(); ++i) {
        // The bulge array may be shorter than the vertex list: vertices beyond its end get 0, a
        // straight segment.
        const double b = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
        // The z of the input gives way to the elevation, so (3, 4, 9) at elevation 2 is stored as
        // (3, 4, 2).
        const ZcGePoint3d p(vertices[i].x, vertices[i].y, elevation);
        m_vertices.push_back(std::make_unique<ZcDb2dVertex>(p, b, defStartWidth, defEndWidth));
    }
}

ZcDb2dPolyline::~ZcDb2dPolyline() = default;

Zcad::ErrorStatus ZcDb2dPolyline::appendVertex(ZcDb2dVertex* vertex) {
    if (!vertex) return Zcad::eNullObjectPointer;
    assertWriteEnabled();
    // The unique_ptr in the list now deletes the vertex, so the caller must not, and the same
    // vertex must not be appended twice.
    m_vertices.emplace_back(vertex);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::appendVertex(ZcDbObjectId& id, ZcDb2dVertex* vertex) {
    Zcad::ErrorStatus es = appendVertex(vertex);
    if (es == Zcad::eOk) id = vertex->objectId();
    return es;
}

ZcDbObjectIterator* ZcDb2dPolyline::vertexIterator() const {
    assertReadEnabled();
    // The iterator gets raw pointers while the polyline keeps ownership, so they end with the
    // polyline or when fromLightweight or dwgInFields replaces the vertices. Erased and control
    // vertices are listed too.
    std::vector<ZcDbEntity*> items;
    for (const auto& v : m_vertices) {
        // A vertex changed through the pointer handed out changes its
        // polyline's drawing (ZcDbObject::assertWriteEnabled).
        if (v->ownerId() != objectId()) v->setOwnerId(objectId());
        items.push_back(v.get());
    }
    return new ZcDbObjectIterator(std::move(items));
}

ZcGePoint3d ZcDb2dPolyline::vertexPosition(const ZcDb2dVertex& vertex) const {
    assertReadEnabled();
    const ZcGePoint3d p = vertex.position();
    // The vertex's own z is ignored in favour of m_elevation, which is why setElevation can leave
    // the vertices alone.
    return ZcGeMatrix3d::planeToWorld(m_normal) * ZcGePoint3d(p.x, p.y, m_elevation);
}

void ZcDb2dPolyline::getShapeVertices(VertexList& list) const {
    assertReadEnabled();
    for (const auto& v : m_vertices) {
        // Skipping shifts the numbering: for vertices A, control, B the list is A, B, and B has
        // index 1 although it stands third in m_vertices.
        if (v->isErased() || v->vertexType() == ZcDb::k2dSplineCtlVertex) continue;
        list.push_back({v->position(), v->bulge(), v->startWidth(), v->endWidth()});
    }
}

ZcDb::Poly2dType ZcDb2dPolyline::polyType() const {
    assertReadEnabled();
    return m_type;
}
Zcad::ErrorStatus ZcDb2dPolyline::setPolyType(ZcDb::Poly2dType type) {
    assertWriteEnabled();
    // Changes the label alone; no vertex is added, removed or retyped. getSpline reads it to
    // choose the degree.
    m_type = type;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDb2dPolyline::makeClosed() {
    assertWriteEnabled();
    // The closing segment exists through this flag; the first vertex is not repeated at the end of
    // the list.
    m_closed = true;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDb2dPolyline::makeOpen() {
    assertWriteEnabled();
    m_closed = false;
    return Zcad::eOk;
}
bool ZcDb2dPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}
double ZcDb2dPolyline::elevation() const {
    assertReadEnabled();
    return m_elevation;
}
Zcad::ErrorStatus ZcDb2dPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
    return Zcad::eOk;
}
ZcGeVector3d ZcDb2dPolyline::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDb2dPolyline::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // Stored at unit length: (0, 0, 5) becomes (0, 0, 1). A zero vector has no direction and was
    // refused before anything changed.
    m_normal = normal.normal();
    return Zcad::eOk;
}
double ZcDb2dPolyline::thickness() const {
    assertReadEnabled();
    return m_thickness;
}
Zcad::ErrorStatus ZcDb2dPolyline::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return Zcad::eOk;
}
double ZcDb2dPolyline::defaultStartWidth() const {
    assertReadEnabled();
    return m_defStartWidth;
}
double ZcDb2dPolyline::defaultEndWidth() const {
    assertReadEnabled();
    return m_defEndWidth;
}
Zcad::ErrorStatus ZcDb2dPolyline::setDefaultStartWidth(double width) {
    assertWriteEnabled();
    // Vertices that the constructor gave the old default width keep it.
    m_defStartWidth = width;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDb2dPolyline::setDefaultEndWidth(double width) {
    assertWriteEnabled();
    m_defEndWidth = width;
    return Zcad::eOk;
}

// Expects an empty lw, as vertices are inserted from index 0 up. Entity properties such as layer
// and colour are not copied, hence the setPropertiesFrom calls in getOffsetCurves and subExplode.
void ZcDb2dPolyline::toLightweight(ZcDbPolyline& lw) const {
    VertexList list;
    getShapeVertices(list);
    for (size_t i = 0; i < list.size(); ++i)
        lw.addVertexAt(static_cast<unsigned int>(i),
                       ZcGePoint2d(list[i].position.x, list[i].position.y), list[i].bulge,
                       list[i].startWidth, list[i].endWidth);
    lw.setClosed(m_closed);
    lw.setElevation(m_elevation);
    lw.setNormal(m_normal);
    lw.setThickness(m_thickness);
}

Zcad::ErrorStatus ZcDb2dPolyline::fromLightweight(const ZcDbPolyline& lw) {
    // Tested before the clearing, because the helper holds no control vertices and writing it back
    // would lose them; a refused call changes nothing.
    for (const auto& v : m_vertices)
        if (v->vertexType() == ZcDb::k2dSplineCtlVertex) return Zcad::eNotApplicable;
    // The old entities are deleted here, erased ones included, and new ones take their place.
    // m_type and the default widths stay.
    m_vertices.clear();
    for (unsigned int i = 0; i < lw.numVerts(); ++i) {
        ZcGePoint2d p;
        double b = 0, sw = 0, ew = 0;
        lw.getPointAt(i, p);
        lw.getBulgeAt(i, b);
        lw.getWidthsAt(i, sw, ew);
        m_vertices.push_back(
            std::make_unique<ZcDb2dVertex>(ZcGePoint3d(p.x, p.y, lw.elevation()), b, sw, ew));
    }
    m_closed = lw.isClosed();
    m_elevation = lw.elevation();
    m_normal = lw.normal();
    m_thickness = lw.thickness();
    return Zcad::eOk;
}

bool ZcDb2dPolyline::subCurvePath(zdbi::CurvePath& path) const {
    ZcDbPolyline lw;
    toLightweight(lw);
    return lw.getCurvePath(path);
}

Zcad::ErrorStatus ZcDb2dPolyline::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    if (m_type != ZcDb::k2dQuadSplinePoly && m_type != ZcDb::k2dCubicSplinePoly)
        return ZcDbCurve::getSpline(spline);
    // Both lists are filled in one pass, because whether any control vertex exists is known only
    // at its end.
    ZcGePoint3dArray control, all;
    for (const auto& v : m_vertices) {
        if (v->isErased()) continue;
        all.append(vertexPosition(*v));
        if (v->vertexType() == ZcDb::k2dSplineCtlVertex) control.append(vertexPosition(*v));
    }
    ZcDbSpline* made = zdbi::makeControlSpline(control.isEmpty() ? all : control,
                                               m_type == ZcDb::k2dQuadSplinePoly ? 2 : 3, m_closed);
    // The caller's pointer has not been touched yet, so a failure leaves it as it was.
    if (!made) return Zcad::eNotApplicable;
    made->setPropertiesFrom(this);
    spline = made;
    return Zcad::eOk;
}

ZcDbCurve* ZcDb2dPolyline::subPieceBetween(double from, double to) const {
    ZcDbPolyline lw;
    toLightweight(lw);
    // The unique_ptr frees the lightweight piece once it has been converted.
    std::unique_ptr<ZcDbPolyline> lwPiece(lw.pieceBetween(from, to));
    if (!lwPiece) return nullptr;
    ZcDb2dPolyline* out = nullptr;
    lwPiece->convertTo(out, false);
    return out;
}

Zcad::ErrorStatus ZcDb2dPolyline::getOffsetCurves(double offsetDist,
                                                  ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    ZcDbPolyline lw;
    toLightweight(lw);
    // Results go to a local array first, so an error from the helper adds nothing to the caller's
    // array.
    ZcDbVoidPtrArray made;
    Zcad::ErrorStatus es = lw.getOffsetCurves(offsetDist, made);
    if (es != Zcad::eOk) return es;
    for (void* m : made) {
        std::unique_ptr<ZcDbPolyline> piece(static_cast<ZcDbPolyline*>(m));
        ZcDb2dPolyline* out = nullptr;
        piece->convertTo(out, false);
        out->setPropertiesFrom(this);
        offsetCurves.append(out);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::extend(double newParam) {
    assertWriteEnabled();
    // The work is done on a copy, so an error leaves this polyline unchanged. Success on the copy
    // is not enough: fromLightweight still refuses when control vertices exist.
    ZcDbPolyline lw;
    toLightweight(lw);
    Zcad::ErrorStatus es = lw.extend(newParam);
    return es == Zcad::eOk ? fromLightweight(lw) : es;
}

Zcad::ErrorStatus ZcDb2dPolyline::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    ZcDbPolyline lw;
    toLightweight(lw);
    Zcad::ErrorStatus es = lw.extend(extendStart, toPoint);
    return es == Zcad::eOk ? fromLightweight(lw) : es;
}

Zcad::ErrorStatus ZcDb2dPolyline::reverseCurve() {
    assertWriteEnabled();
    ZcDbPolyline lw;
    toLightweight(lw);
    Zcad::ErrorStatus es = lw.reverseCurve();
    return es == Zcad::eOk ? fromLightweight(lw) : es;
}

Zcad::ErrorStatus ZcDb2dPolyline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Every vertex (control vertices too) goes through the lightweight transform.
    ZcDbPolyline lw;
    // Erased vertices are included as well, so index i means the same vertex in lw and in
    // m_vertices when the results are copied back below.
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const ZcGePoint3d p = m_vertices[i]->position();
        lw.addVertexAt(static_cast<unsigned int>(i), ZcGePoint2d(p.x, p.y), m_vertices[i]->bulge());
    }
    lw.setElevation(m_elevation);
    lw.setNormal(m_normal);
    lw.setThickness(m_thickness);
    Zcad::ErrorStatus es = lw.transformBy(xform);
    // Nothing has been written back yet, so a failed transform leaves the vertices in place.
    if (es != Zcad::eOk) return es;
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        ZcGePoint2d p;
        double b = 0.0;
        lw.getPointAt(static_cast<unsigned int>(i), p);
        lw.getBulgeAt(static_cast<unsigned int>(i), b);
        m_vertices[i]->setPosition(ZcGePoint3d(p.x, p.y, lw.elevation()));
        m_vertices[i]->setBulge(b);
    }
    // The new 2D positions refer to the helper's transformed plane, so its elevation and normal
    // must be taken over with them.
    m_elevation = lw.elevation();
    m_normal = lw.normal();
    m_thickness = lw.thickness();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    ZcDbPolyline lw;
    toLightweight(lw);
    ZcDbVoidPtrArray made;
    Zcad::ErrorStatus es = lw.explode(made);
    if (es != Zcad::eOk) return es;
    // The pieces come from a helper that got geometry alone, so they take their properties from
    // this polyline.
    for (void* m : made) static_cast<ZcDbEntity*>(m)->setPropertiesFrom(this);
    entitySet.append(made);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                   ZcDbIntArray&) const {
    assertReadEnabled();
    for (const auto& v : m_vertices)
        if (!v->isErased() && v->vertexType() != ZcDb::k2dSplineCtlVertex)
            gripPoints.append(vertexPosition(*v));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dwgInFields reads these values in the same order and with the same types; a change here
    // needs the same change there.
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    filer->writeBool(m_closed);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_thickness);
    filer->writeDouble(m_defStartWidth);
    filer->writeDouble(m_defEndWidth);
    filer->writeVector3d(m_normal);
    // Erased vertices are counted too, as the loop below writes the whole list.
    filer->writeInt32(static_cast<std::int32_t>(m_vertices.size()));
    for (const auto& v : m_vertices) {
        es = v->dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDb2dPolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int16_t type = 0;
    bool closed = false;
    double elevation = 0, thickness = 0, sw = 0, ew = 0;
    ZcGeVector3d normal;
    std::int32_t count = 0;
    filer->readInt16(&type);
    filer->readBool(&closed);
    filer->readDouble(&elevation);
    filer->readDouble(&thickness);
    filer->readDouble(&sw);
    filer->readDouble(&ew);
    filer->readVector3d(&normal);
    filer->readInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // The type must be 0 to 3 before the cast to the enum below. The filer is marked as failed
    // too, so code that looks at its status sees the error.
    if (type < 0 || type > 3 || count < 0 || count > kMaxFiled2dVertices) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    std::vector<std::unique_ptr<ZcDb2dVertex>> vertices;
    // The list is not sized from count: a large count with little data behind it ends at the first
    // vertex that fails to read.
    for (std::int32_t i = 0; i < count; ++i) {
        auto v = std::make_unique<ZcDb2dVertex>();
        es = v->dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        vertices.push_back(std::move(v));
    }
    // Assigned only after the last vertex has been read, so an error above leaves these fields as
    // they were, though ZcDbCurve has already read its own part.
    m_vertices = std::move(vertices);
    m_type = static_cast<ZcDb::Poly2dType>(type);
    m_closed = closed;
    m_elevation = elevation;
    m_thickness = thickness;
    m_defStartWidth = sw;
    m_defEndWidth = ew;
    m_normal = zdbi::filedNormal(normal);
    return Zcad::eOk;
}
