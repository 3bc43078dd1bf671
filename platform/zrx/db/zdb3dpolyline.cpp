/*
 * Stores a polyline of straight segments in space in one of two forms: bare lists of positions and
 * types, or one entity per vertex. The bare form serves as long as no vertex needs an entity of
 * its own; asking for an iterator or appending an entity switches to the other, and m_entities
 * says which one holds. Much of the code uses index-based accessors that hide the difference.
 * Curve work goes through a path of line pieces whose parameters count shape vertices. Reading a
 * record chooses the form anew.
 */
#include "zrx/db/zdb3dpolyline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdatabase.h"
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

// A vertex read from a file that has nothing of an entity of its own (no
// layer, colour, extended data ...) is kept as a position: written out again
// through a fresh vertex, it gives the bytes it was read from.
bool isPlain3dVertex(const ZcDb3dPolylineVertex& v, const ZcDb3dPolylineVertex& fresh) {
    // One difference is enough to make the vertex an entity. Position and type are not compared,
    // as the bare lists keep those.
    return v.color() == fresh.color() && v.layerId() == fresh.layerId() &&
           v.linetypeId() == fresh.linetypeId() && v.linetypeScale() == fresh.linetypeScale() &&
           v.lineWeight() == fresh.lineWeight() && v.visibility() == fresh.visibility() &&
           v.extensionDictionary().isNull() && v.persistentReactors().empty() &&
           v.xDataApplications().empty();
}

// The bytes a plain vertex files ahead of its position and type, as the
// last plain vertex read showed them, with what they were read through: a
// vertex whose record starts with the same bytes, read through the same kind
// of filer, is the same plain vertex but for its position and type, which are
// then read alone. A million contour and triangle vertices are read without
// making a vertex entity for each of them.
struct PlainVertexHead {
    // Null until a plain vertex has been read on this thread; dwgInFields tests it before
    // comparing.
    const std::type_info* filer = nullptr;
    std::uint32_t database = 0;  // its serial number: never one of another database
    ZcDb::FilerType type = ZcDb::kFileFiler;
    std::vector<std::uint8_t> bytes;
};

PlainVertexHead& plainVertexHead() {
    // One head per thread, so readers on different threads need no lock and do not mix their
    // bytes.
    thread_local PlainVertexHead head;
    return head;
}

// A filed position and vertex type: a tagged point and a tagged 16-bit number.
constexpr std::size_t kFiledPositionAndType = (1 + 3 * sizeof(double)) + (1 + 2);

std::unique_ptr<ZcDb3dPolylineVertex> new3dVertex(const ZcGePoint3d& position,
                                                  ZcDb::Vertex3dType type) {
    auto v = std::make_unique<ZcDb3dPolylineVertex>(position);
    if (type != ZcDb::k3dSimpleVertex) v->setVertexType(type);
    return v;
}
}  // namespace

ZcDb3dPolyline::ZcDb3dPolyline() = default;

ZcDb3dPolyline::ZcDb3dPolyline(ZcDb::Poly3dType type, const ZcGePoint3dArray& vertices, bool closed)
    : m_type(type), m_closed(closed) {
    // Starts in the bare form with m_types empty, which means that every vertex is simple.
    m_positions.assign(vertices.begin(), vertices.end());
}

ZcDb3dPolyline::~ZcDb3dPolyline() = default;

// Const because the storage changes and not the polyline, so that vertexIterator can call it. No
// method here but dwgInFields goes back to the bare form.
void ZcDb3dPolyline::makeVertexEntities() const {
    if (m_entities) return;
    m_vertices.reserve(m_positions.size());
    // vertexCount and typeAt read the bare lists while m_entities is false, so the flag must not
    // be set before this loop is done.
    for (int i = 0; i < vertexCount(); ++i)
        m_vertices.push_back(new3dVertex(m_positions[i], typeAt(i)));
    m_positions = {};
    m_types = {};
    m_entities = true;
}

int ZcDb3dPolyline::vertexCount() const {
    // Counts erased and control vertices too; shapeVertices gives those that form the curve.
    return static_cast<int>(m_entities ? m_vertices.size() : m_positions.size());
}
ZcGePoint3d ZcDb3dPolyline::positionAt(int i) const {
    // No range check: i must lie in 0 to vertexCount() - 1, as for the other accessors below.
    return m_entities ? m_vertices[i]->position() : m_positions[i];
}
ZcDb::Vertex3dType ZcDb3dPolyline::typeAt(int i) const {
    if (m_entities) return m_vertices[i]->vertexType();
    // m_types is either empty, meaning all simple, or as long as m_positions.
    return m_types.empty() ? ZcDb::k3dSimpleVertex : m_types[i];
}
bool ZcDb3dPolyline::erasedAt(int i) const {
    // A bare position has no erased state; only an entity can be erased.
    return m_entities && m_vertices[i]->isErased();
}
void ZcDb3dPolyline::setPositionAt(int i, const ZcGePoint3d& position) {
    if (m_entities)
        m_vertices[i]->setPosition(position);
    else
        m_positions[i] = position;
}
void ZcDb3dPolyline::appendPlain(const ZcGePoint3d& position) {
    if (m_entities)
        m_vertices.push_back(std::make_unique<ZcDb3dPolylineVertex>(position));
    else {
        m_positions.push_back(position);
        // Keeps the two lists equally long once m_types is in use.
        if (!m_types.empty()) m_types.push_back(ZcDb::k3dSimpleVertex);
    }
}

Zcad::ErrorStatus ZcDb3dPolyline::appendVertex(ZcDb3dPolylineVertex* vertex) {
    if (!vertex) return Zcad::eNullObjectPointer;
    assertWriteEnabled();
    // The caller keeps the entity's pointer: the vertices become entities.
    makeVertexEntities();
    // The list now owns the vertex and deletes it.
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
    // Must come before the loop: in the bare form m_vertices is empty and there is nothing to
    // point to. The polyline keeps ownership of the entities listed.
    makeVertexEntities();
    std::vector<ZcDbEntity*> items;
    items.reserve(m_vertices.size());
    for (const auto& v : m_vertices) {
        // A vertex changed through the pointer handed out changes its
        // polyline's drawing (ZcDbObject::assertWriteEnabled).
        if (v->ownerId() != objectId()) v->setOwnerId(objectId());
        items.push_back(v.get());
    }
    return new ZcDbObjectIterator(std::move(items));
}

// Gives indexes rather than points so that extend can write back through setPositionAt. For
// vertices A, control, B the result is {0, 2}, and B has curve parameter 1.
std::vector<int> ZcDb3dPolyline::shapeVertices() const {
    std::vector<int> out;
    const int n = vertexCount();
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (!erasedAt(i) && typeAt(i) != ZcDb::k3dControlVertex) out.push_back(i);
    return out;
}

void ZcDb3dPolyline::getShapePoints(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    for (int i : shapeVertices()) points.append(positionAt(i));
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
    for (int i : shapeVertices()) pts.append(positionAt(i));
    const int n = pts.length();
    // An empty path still counts as success, so callers look at the number of pieces themselves.
    if (n == 0) return true;
    if (n == 1) {
        // A lone vertex becomes one zero-length piece at parameter 0.
        path.addLine(pts[0], pts[0], 0.0, 0.0);
        return true;
    }
    // Four vertices give three pieces when open and four when closed; the modulo sends the last
    // one, parameters 3 to 4, from vertex 3 back to vertex 0.
    const int segs = m_closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) path.addLine(pts[i], pts[(i + 1) % n], i, i + 1);
    path.closed = m_closed;
    return true;
}

Zcad::ErrorStatus ZcDb3dPolyline::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    if (m_type != ZcDb::k3dQuadSplinePoly && m_type != ZcDb::k3dCubicSplinePoly)
        return ZcDbCurve::getSpline(spline);
    // Marked control vertices win; without them all unerased vertices serve, which can be decided
    // only after the whole list has been seen.
    ZcGePoint3dArray control, all;
    for (int i = 0; i < vertexCount(); ++i) {
        if (erasedAt(i)) continue;
        all.append(positionAt(i));
        if (typeAt(i) == ZcDb::k3dControlVertex) control.append(positionAt(i));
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
    // Splits p into a piece number and a fraction; eps lets 1.9999999999999 count as the start of
    // piece 2. The end parameter of an open polyline has no piece of its own and is taken as
    // fraction 1 of the last. On a closed one the number wraps: with 4 pieces, 5.25 is piece 1 at
    // 0.25.
    auto pointAt = [&](double p) {
        int k = static_cast<int>(std::floor(p + eps));
        if (!m_closed && k >= segs) k = segs - 1;
        const int seg = ((k % segs) + segs) % segs;
        return path.pieces[seg].pointAtNatural(p - k);
    };
    piece->appendPlain(pointAt(from));
    // Adds the vertices strictly between the ends. From 3.5 to 5.25 on a closed polyline of 4
    // pieces the points are those at 3.5, 4, 5 and 5.25. A start at exactly 2 makes the loop begin
    // at 3, so vertex 2 is not doubled.
    for (double k = std::floor(from + eps) + 1.0; k < to - eps; k += 1.0)
        piece->appendPlain(pointAt(k));
    piece->appendPlain(pointAt(to));
    return piece;
}

Zcad::ErrorStatus ZcDb3dPolyline::getOffsetCurves(double offsetDist,
                                                  ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    subCurvePath(path);
    ZcGePlane plane;
    // The offset is worked out in a plane by the lightweight polyline, so a path without one is
    // refused.
    if (path.pieces.size() < 1 || !path.plane(plane)) return Zcad::eNotApplicable;
    ZcDbPolyline lw;
    if (lw.setFromPath(path, plane.normal()) != Zcad::eOk) return Zcad::eNotApplicable;
    ZcDbVoidPtrArray made;
    Zcad::ErrorStatus es = lw.getOffsetCurves(offsetDist, made);
    if (es != Zcad::eOk) return es;
    for (void* m : made) {
        // Frees the lightweight result at the end of each turn; the caller receives the 3D
        // polyline built from its vertices.
        std::unique_ptr<ZcDbPolyline> off(static_cast<ZcDbPolyline*>(m));
        auto* out = new ZcDb3dPolyline();
        for (unsigned int i = 0; i < off->numVerts(); ++i) {
            ZcGePoint3d p;
            off->getPointAt(i, p);
            out->appendPlain(p);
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
    // A closed polyline has no free end, and a single vertex gives no direction.
    if (m_closed || n < 2) return Zcad::eNotApplicable;
    if (newParam < 0.0) {
        const ZcGePoint3d a = positionAt(verts[0]), b = positionAt(verts[1]);
        // newParam is negative here, so the first vertex moves backwards: with a at (0, 0, 0) and
        // b at (10, 0, 0), -0.5 gives (-5, 0, 0).
        setPositionAt(verts[0], a + (b - a) * newParam);
    } else if (newParam > n - 1) {
        const ZcGePoint3d a = positionAt(verts[n - 2]), b = positionAt(verts[n - 1]);
        // The last segment starts at parameter n - 2. With n = 3 and newParam 2.5 the factor is
        // 1.5, so a segment 10 long becomes 15 long.
        setPositionAt(verts[n - 1], a + (b - a) * (newParam - (n - 2)));
    } else {
        // Parameters from 0 to n - 1 already lie on the curve and extend nothing.
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    auto verts = shapeVertices();
    const int n = static_cast<int>(verts.size());
    if (m_closed || n < 2) return Zcad::eNotApplicable;
    const ZcGePoint3d a = positionAt(verts[extendStart ? 0 : n - 2]),
                      b = positionAt(verts[extendStart ? 1 : n - 1]);
    const ZcGeVector3d d = b - a;
    // Also keeps the division by d.lengthSqrd() below from dividing by zero.
    if (d.isZeroLength()) return Zcad::eNotApplicable;
    // f tells where toPoint projects onto the line, 0 at a and 1 at b: for a at (0, 0, 0), b at
    // (10, 0, 0) and toPoint (15, 0, 0) it is 1.5. The distance test then refuses points off the
    // line.
    const double f = (toPoint - a).dotProduct(d) / d.lengthSqrd();
    if ((a + d * f).distanceTo(toPoint) > ZcGeContext::gTol.equalPoint())
        return Zcad::eInvalidInput;
    // The start may move to f <= 0 and the end to f >= 1, so the curve cannot get shorter; the
    // present end point itself passes.
    if (extendStart ? f > 0.0 : f < 1.0) return Zcad::eInvalidInput;
    setPositionAt(verts[extendStart ? 0 : n - 1], toPoint);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::reverseCurve() {
    assertWriteEnabled();
    if (m_entities)
        std::reverse(m_vertices.begin(), m_vertices.end());
    else {
        std::reverse(m_positions.begin(), m_positions.end());
        // Types must move with their positions; an empty m_types stays empty.
        std::reverse(m_types.begin(), m_types.end());
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Walks the full list and not shapeVertices: control vertices must move with the shape, or
    // getSpline would give the curve at its old place.
    for (int i = 0; i < vertexCount(); ++i) setPositionAt(i, xform * positionAt(i));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    subCurvePath(path);
    // The path of a closed polyline includes the closing segment, so that becomes a line too.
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
    for (int i : shapeVertices()) gripPoints.append(positionAt(i));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb3dPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeInt16(static_cast<std::int16_t>(m_type));
    filer->writeBool(m_closed);
    // Count and vertex records have the same layout in both forms, so the form in memory does not
    // show in the stream.
    filer->writeInt32(vertexCount());
    if (m_entities) {
        for (const auto& v : m_vertices) {
            es = v->dwgOutFields(filer);
            if (es != Zcad::eOk) return es;
        }
        return filer->filerStatus();
    }
    // Plain vertices are written as the fresh entities they stand for.
    ZcDb3dPolylineVertex fresh;
    for (int i = 0; i < vertexCount(); ++i) {
        fresh.setPosition(m_positions[i]);
        // Set on every turn, as fresh is reused and would keep the type of the vertex before.
        fresh.setVertexType(typeAt(i));
        es = fresh.dwgOutFields(filer);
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
    // Tested before the enum cast and before count becomes a std::size_t, where a negative value
    // would turn into a huge one.
    if (type < 0 || type > 2 || count < 0 || count > kMaxFiled3dVertices) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // Positions while every vertex is plain; entities from the first that is
    // not (then all of them are entities, in their order).
    std::vector<ZcGePoint3d> positions;
    std::vector<ZcDb::Vertex3dType> types;
    std::vector<std::unique_ptr<ZcDb3dPolylineVertex>> vertices;
    bool entities = false;
    const ZcDb3dPolylineVertex fresh;
    // Room for the vertices the record can hold (a filed position alone takes
    // 25 bytes): a damaged count does not size the lists.
    const std::size_t room = std::min(std::size_t(count), filer->bytesLeft() / 25);
    // A count of 1,000,000 with 250 bytes left reserves 10.
    positions.reserve(room);
    PlainVertexHead& head = plainVertexHead();
    const std::uint32_t filerDatabase = filer->database() ? filer->database()->serial() : 0;
    // Settled once, before the loop. When false, the plain vertices of this record are read in
    // full and set the head, and a later record can use it.
    const bool sameFiler = head.filer && *head.filer == typeid(*filer) &&
                           head.database == filerDatabase && head.type == filer->filerType() &&
                           !head.bytes.empty();
    std::unique_ptr<ZcDb3dPolylineVertex> v;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = filer->position();
        const std::uint8_t* next = filer->bytes().data() + at;
        // The length test must come before memcmp, which could otherwise read past the end of the
        // buffer. Position and type take 25 + 3 = 28 bytes after the head.
        if (!entities && sameFiler &&
            filer->bytesLeft() >= head.bytes.size() + kFiledPositionAndType &&
            std::memcmp(next, head.bytes.data(), head.bytes.size()) == 0) {
            ZcGePoint3d position;
            std::int16_t filedType = 0;
            filer->setPosition(at + head.bytes.size());
            filer->readPoint3d(&position);
            filer->readInt16(&filedType);
            if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
            // This path bypasses the vertex's own dwgInFields, so the type is checked here.
            if (filedType < 0 || filedType > 2) {
                filer->setFilerStatus(Zcad::eInvalidInput);
                return Zcad::eInvalidInput;
            }
            const auto type = static_cast<ZcDb::Vertex3dType>(filedType);
            // The first type that is not simple fills in those before it: after two simple
            // vertices, a control vertex makes types {simple, simple} and then adds its own entry,
            // level with positions.
            if (type != ZcDb::k3dSimpleVertex && types.empty())
                types.assign(positions.size(), ZcDb::k3dSimpleVertex);
            if (!types.empty()) types.push_back(type);
            positions.push_back(position);
            continue;
        }
        // One scratch vertex serves for successive plain records; once it has been moved into
        // vertices, v is null and a new one is made.
        if (!v) v = std::make_unique<ZcDb3dPolylineVertex>();
        es = v->dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        if (!entities && isPlain3dVertex(*v, fresh)) {
            const std::size_t end = filer->position();
            if (!sameFiler && end >= at + kFiledPositionAndType) {
                const std::uint8_t* read = filer->bytes().data();
                head.filer = &typeid(*filer);
                head.database = filerDatabase;
                head.type = filer->filerType();
                // The head is the record without its last 28 bytes.
                head.bytes.assign(read + at, read + end - kFiledPositionAndType);
            }
            const ZcDb::Vertex3dType type = v->vertexType();
            if (type != ZcDb::k3dSimpleVertex && types.empty())
                types.assign(positions.size(), ZcDb::k3dSimpleVertex);
            if (!types.empty()) types.push_back(type);
            positions.push_back(v->position());
            continue;
        }
        // The first vertex that needs an entity turns the positions read so far into entities
        // before it is added, which keeps the order. From then on both plain paths above are off,
        // as they test this flag.
        if (!entities) {
            vertices.reserve(room);
            for (std::size_t k = 0; k < positions.size(); ++k)
                vertices.push_back(
                    new3dVertex(positions[k], types.empty() ? ZcDb::k3dSimpleVertex : types[k]));
            positions = {};
            types = {};
            entities = true;
        }
        vertices.push_back(std::move(v));
    }
    // Reached only when the whole record has been read, so an error above leaves the old vertices
    // in place.
    m_positions = std::move(positions);
    m_types = std::move(types);
    m_vertices = std::move(vertices);
    m_entities = entities;
    m_type = static_cast<ZcDb::Poly3dType>(type);
    m_closed = closed;
    return Zcad::eOk;
}
