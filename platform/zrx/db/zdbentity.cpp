/*
 * Carries what drawable objects have in common: colour, layer, line type and its scale, line
 * weight and visibility, together with their DWG and DXF forms. Setters check their input, then
 * call assertWriteEnabled, then store. Layer and line type are kept as ids, and names are resolved
 * through the symbol tables of a database. Public geometry and drawing calls forward to sub...
 * methods, whose defaults here either refuse or give an empty answer; several defaults build on
 * others, so one override can serve several calls. Bounding box intersection works from the
 * extents alone.
 */
#include "zrx/db/zdbentity.h"

#include <cmath>
#include <memory>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdbsymboltablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbEntity, L"AcDbEntity", L"AcDbObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbEntity);

namespace {

// The name of a symbol table record read directly: the entity's getters are
// const and must not open records that may be open for write elsewhere.
const std::wstring* recordName(ZcDbObjectId id) {
    ZcDbDatabase* db = id.database();
    // The result points into the record itself, so it is good only while the record lives and
    // keeps its name. Null means the id has no database or its slot holds no symbol table record.
    auto* rec = db ? ZcDbSymbolTableRecord::cast(db->slotObject(id.slotIndex())) : nullptr;
    return rec ? &rec->name() : nullptr;
}

// Finds a record by name in the given table. A missing database or table leaves the id null, which
// the callers report as eKeyNotFound.
ZcDbObjectId lookUpRecord(ZcDbDatabase* db, ZcDbObjectId tableId, const ZCHAR* name) {
    auto* table = db ? ZcDbSymbolTable::cast(db->slotObject(tableId.slotIndex())) : nullptr;
    ZcDbObjectId id;
    // The table was fetched by slot index alone, so the id itself is tested before the table is
    // used.
    if (table && !tableId.isNull()) table->lookUp(name, id, false);
    return id;
}

}  // namespace

// The database names are looked up in: the entity's own, else that of the
// layer it already has (set by setDatabaseDefaults), else the working one.
static ZcDbDatabase* lookupDatabase(const ZcDbEntity* ent, ZcDbObjectId layer) {
    if (ent->database()) return ent->database();
    if (ZcDbDatabase* db = layer.database()) return db;
    return ent->databaseOrWorking();
}

ZcDbEntity::ZcDbEntity() = default;

void ZcDbEntity::recordGraphicsModified(bool setModified) {
    // Every close draws the entity afresh here; only the modification is kept.
    assertWriteEnabled(setModified, setModified);
}
ZcDbEntity::~ZcDbEntity() = default;

ZcCmColor ZcDbEntity::color() const {
    assertReadEnabled();
    return m_color;
}

// The second argument, like the trailing flags of the other property setters, has no effect here.
Zcad::ErrorStatus ZcDbEntity::setColor(const ZcCmColor& color, bool) {
    assertWriteEnabled();
    m_color = color;
    return Zcad::eOk;
}

std::uint16_t ZcDbEntity::colorIndex() const {
    assertReadEnabled();
    return static_cast<std::uint16_t>(m_color.colorIndex());
}

Zcad::ErrorStatus ZcDbEntity::setColorIndex(std::uint16_t colorIndex, bool) {
    // Accepts 0 to 256, both ends included, so the cast to a signed 16-bit value below cannot
    // overflow. 257 is refused before the entity is touched.
    if (colorIndex > 256) return Zcad::eInvalidInput;
    assertWriteEnabled();
    return m_color.setColorIndex(static_cast<std::int16_t>(colorIndex));
}

// Gives getters that return a bare pointer somewhere to keep the text. There is one buffer per
// entity, shared by layer() and linetype(), so a later call to either replaces the text; copy the
// first name before asking for the second. A null name yields an empty string, not a null pointer.
const ZCHAR* ZcDbEntity::cachedName(const std::wstring* name) const {
    if (!m_nameCache) m_nameCache = std::make_unique<std::wstring>();
    m_nameCache->assign(name ? *name : std::wstring());
    return m_nameCache->c_str();
}

const ZCHAR* ZcDbEntity::layer() const {
    assertReadEnabled();
    const std::wstring* name = recordName(m_layer);
    return cachedName(name);
}

ZcDbObjectId ZcDbEntity::layerId() const {
    assertReadEnabled();
    return m_layer;
}

// Resolves the name to an id and leaves the checking and storing to the id overload. Without a
// database the result is eNoDatabase, and for an unknown name eKeyNotFound; neither changes the
// entity.
Zcad::ErrorStatus ZcDbEntity::setLayer(const ZCHAR* newLayerName, bool doSubents,
                                       bool allowHiddenLayer) {
    ZcDbDatabase* db = lookupDatabase(this, m_layer);
    if (!db) return Zcad::eNoDatabase;
    ZcDbObjectId id = lookUpRecord(db, db->layerTableId(), newLayerName);
    if (id.isNull()) return Zcad::eKeyNotFound;
    return setLayer(id, doSubents, allowHiddenLayer);
}

Zcad::ErrorStatus ZcDbEntity::setLayer(ZcDbObjectId newLayerId, bool, bool) {
    if (newLayerId.isNull()) return Zcad::eNullObjectId;
    // The name is fetched only to prove that the id leads to a symbol table record. The test
    // precedes the write check, so a refused id leaves the entity as it was.
    if (!recordName(newLayerId)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_layer = newLayerId;
    return Zcad::eOk;
}

const ZCHAR* ZcDbEntity::linetype() const {
    assertReadEnabled();
    const std::wstring* name = recordName(m_linetype);
    return cachedName(name);
}

ZcDbObjectId ZcDbEntity::linetypeId() const {
    assertReadEnabled();
    return m_linetype;
}

Zcad::ErrorStatus ZcDbEntity::setLinetype(const ZCHAR* newLinetypeName, bool doSubents) {
    // The layer id is passed here too, not the line type: it is the layer that tells
    // lookupDatabase where an entity without a database of its own belongs.
    ZcDbDatabase* db = lookupDatabase(this, m_layer);
    if (!db) return Zcad::eNoDatabase;
    ZcDbObjectId id = lookUpRecord(db, db->linetypeTableId(), newLinetypeName);
    if (id.isNull()) return Zcad::eKeyNotFound;
    // The qualified call binds to this class's overload even where a derived class has its own.
    // dxfInFields relies on this when it restores a stored line type.
    return ZcDbEntity::setLinetype(id, doSubents);
}

Zcad::ErrorStatus ZcDbEntity::setLinetype(ZcDbObjectId newLinetypeId, bool) {
    if (newLinetypeId.isNull()) return Zcad::eNullObjectId;
    if (!recordName(newLinetypeId)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_linetype = newLinetypeId;
    return Zcad::eOk;
}

double ZcDbEntity::linetypeScale() const {
    assertReadEnabled();
    return m_linetypeScale;
}

Zcad::ErrorStatus ZcDbEntity::setLinetypeScale(double scale, bool) {
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_linetypeScale = scale;
    return Zcad::eOk;
}

ZcDb::LineWeight ZcDbEntity::lineWeight() const {
    assertReadEnabled();
    return m_lineWeight;
}

Zcad::ErrorStatus ZcDbEntity::setLineWeight(ZcDb::LineWeight weight, bool) {
    // Both limits are themselves accepted; anything outside them is refused before the write
    // check.
    if (weight < ZcDb::kLnWtByLwDefault || weight > ZcDb::kLnWt211) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_lineWeight = weight;
    return Zcad::eOk;
}

ZcDb::Visibility ZcDbEntity::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

Zcad::ErrorStatus ZcDbEntity::setVisibility(ZcDb::Visibility v, bool) {
    assertWriteEnabled();
    m_visibility = v;
    return Zcad::eOk;
}

// Gives the entity the current drawing properties of db, or of its own or the working database
// when db is null. With no database at all it returns quietly and changes nothing. Visibility is
// not part of the defaults.
void ZcDbEntity::setDatabaseDefaults(ZcDbDatabase* db) {
    if (!db) db = databaseOrWorking();
    if (!db) return;
    assertWriteEnabled();
    // An unset current layer falls back to layer zero. The line type below falls back to the
    // by-layer one in the same way, and a current scale that is not positive becomes 1.
    m_layer = db->clayer().isNull() ? db->layerZero() : db->clayer();
    m_linetype = db->celtype().isNull() ? db->byLayerLinetype() : db->celtype();
    m_color = db->cecolor();
    m_linetypeScale = db->celtscale() > 0.0 ? db->celtscale() : 1.0;
    m_lineWeight = db->celweight();
    // Called last, when the common properties are already in place, so a derived class can read or
    // replace them.
    subSetDatabaseDefaults(db);
}

// Copies the six common properties and no geometry. The values are taken straight from the other
// entity's fields, without going through the setters and their checks.
Zcad::ErrorStatus ZcDbEntity::setPropertiesFrom(const ZcDbEntity* entity, bool) {
    if (!entity) return Zcad::eNullEntityPointer;
    entity->assertReadEnabled();
    assertWriteEnabled();
    m_color = entity->m_color;
    m_layer = entity->m_layer;
    m_linetype = entity->m_linetype;
    m_linetypeScale = entity->m_linetypeScale;
    m_lineWeight = entity->m_lineWeight;
    m_visibility = entity->m_visibility;
    return Zcad::eOk;
}

// From here to deleteSubentPaths the public methods only forward to their sub... counterparts.
// Derived classes change behaviour by overriding those, and any open-state check is left to them,
// since none is made here.
bool ZcDbEntity::worldDraw(ZcGiWorldDraw* mode) {
    return subWorldDraw(mode);
}
void ZcDbEntity::viewportDraw(ZcGiViewportDraw* mode) {
    subViewportDraw(mode);
}
Zcad::ErrorStatus ZcDbEntity::highlight(const ZcDbFullSubentPath& subId, bool highlightAll) const {
    return subHighlight(subId, highlightAll);
}
Zcad::ErrorStatus ZcDbEntity::unhighlight(const ZcDbFullSubentPath& subId,
                                          bool highlightAll) const {
    return subUnhighlight(subId, highlightAll);
}
void ZcDbEntity::list() const {
    subList();
}
Zcad::ErrorStatus ZcDbEntity::transformBy(const ZcGeMatrix3d& xform) {
    return subTransformBy(xform);
}
Zcad::ErrorStatus ZcDbEntity::getTransformedCopy(const ZcGeMatrix3d& xform,
                                                 ZcDbEntity*& ent) const {
    return subGetTransformedCopy(xform, ent);
}
Zcad::ErrorStatus ZcDbEntity::getGeomExtents(ZcDbExtents& extents) const {
    return subGetGeomExtents(extents);
}
Zcad::ErrorStatus ZcDbEntity::explode(ZcDbVoidPtrArray& entitySet) const {
    return subExplode(entitySet);
}
Zcad::ErrorStatus ZcDbEntity::getGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                            ZcDbIntArray& geomIds) const {
    return subGetGripPoints(gripPoints, osnapModes, geomIds);
}
Zcad::ErrorStatus ZcDbEntity::getGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                            int gripSize, const ZcGeVector3d& curViewDir,
                                            int bitflags) const {
    return subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}
Zcad::ErrorStatus ZcDbEntity::moveGripPointsAt(const ZcDbIntArray& indices,
                                               const ZcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}
Zcad::ErrorStatus ZcDbEntity::moveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                               const ZcGeVector3d& offset, int bitflags) {
    return subMoveGripPointsAt(gripAppData, offset, bitflags);
}
Zcad::ErrorStatus ZcDbEntity::getStretchPoints(ZcGePoint3dArray& stretchPoints) const {
    return subGetStretchPoints(stretchPoints);
}
Zcad::ErrorStatus ZcDbEntity::moveStretchPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset) {
    return subMoveStretchPointsAt(indices, offset);
}
Zcad::ErrorStatus ZcDbEntity::getOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                             const ZcGePoint3d& pickPoint,
                                             const ZcGePoint3d& lastPoint,
                                             const ZcGeMatrix3d& viewXform,
                                             ZcGePoint3dArray& snapPoints,
                                             ZcDbIntArray& geomIds) const {
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                             snapPoints, geomIds);
}
Zcad::ErrorStatus ZcDbEntity::intersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                            ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                            ZcGsMarker otherGsMarker) const {
    return subIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}
Zcad::ErrorStatus ZcDbEntity::intersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                            const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                            ZcGsMarker thisGsMarker,
                                            ZcGsMarker otherGsMarker) const {
    return subIntersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker);
}
Zcad::ErrorStatus ZcDbEntity::getSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                       const ZcGePoint3d& pickPoint,
                                                       const ZcGeMatrix3d& viewXform, int& numPaths,
                                                       ZcDbFullSubentPath*& subentPaths,
                                                       int numInserts,
                                                       ZcDbObjectId* entAndInsertStack) const {
    return subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths,
                                       numInserts, entAndInsertStack);
}
Zcad::ErrorStatus ZcDbEntity::getGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                       ZcArray<ZcGsMarker>& gsMarkers) const {
    return subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}
Zcad::ErrorStatus ZcDbEntity::deleteSubentPaths(const ZcDbFullSubentPathArray& paths) {
    return subDeleteSubentPaths(paths);
}

// Defaults: what the host's entity does when a derived class says nothing.
bool ZcDbEntity::subWorldDraw(ZcGiWorldDraw*) {
    return true;
}
void ZcDbEntity::subViewportDraw(ZcGiViewportDraw*) {}

Zcad::ErrorStatus ZcDbEntity::subHighlight(const ZcDbFullSubentPath&, bool) const {
    // The path and the flag are ignored, so the entity is marked as a whole. The method is const
    // and makes no write check: highlighting does not count as a change to the entity.
    m_highlighted = true;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::subDeleteSubentPaths(const ZcDbFullSubentPathArray&) {
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::subUnhighlight(const ZcDbFullSubentPath&, bool) const {
    m_highlighted = false;
    return Zcad::eOk;
}

void ZcDbEntity::subList() const {
    assertReadEnabled();
}

Zcad::ErrorStatus ZcDbEntity::subTransformBy(const ZcGeMatrix3d&) {
    // A class without its own transform refuses here, and subGetTransformedCopy passes the same
    // refusal on.
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                    ZcDbEntity*& ent) const {
    // Cleared first, so on every failure below the caller holds a null pointer and has nothing to
    // delete.
    ent = nullptr;
    std::unique_ptr<ZcDbEntity> copy(ZcDbEntity::cast(clone()));
    if (!copy) return Zcad::eNotApplicable;
    // The copy is transformed, not this entity, which stays as it is. If the transform fails, the
    // unique_ptr deletes the copy on return.
    Zcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Zcad::eOk) return es;
    // From here on the caller owns the copy.
    ent = copy.release();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::subGetGeomExtents(ZcDbExtents&) const {
    // Having no extents is an error, not an empty box. boxOutlinesCross hands this status on, so
    // such an entity cannot take part in a bounding box intersection.
    return Zcad::eInvalidExtents;
}
Zcad::ErrorStatus ZcDbEntity::subExplode(ZcDbVoidPtrArray&) const {
    return Zcad::eNotApplicable;
}
Zcad::ErrorStatus ZcDbEntity::subGetGripPoints(ZcGePoint3dArray&, ZcDbIntArray&,
                                               ZcDbIntArray&) const {
    // Having no grips is a valid answer, unlike the refusals nearby. The grip-data and stretch
    // forms below then succeed with empty lists.
    return Zcad::eOk;
}

// The grip-data form offers the plain grip points as grips without callbacks.
Zcad::ErrorStatus ZcDbEntity::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                               const ZcGeVector3d&, int) const {
    ZcGePoint3dArray points;
    ZcDbIntArray modes, ids;
    // Goes through the point form, so a class that overrides only that one gets grip data as well.
    // On failure the caller's array is left untouched.
    Zcad::ErrorStatus es = subGetGripPoints(points, modes, ids);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i < points.length(); ++i) {
        // Allocated here and passed on by pointer in the array; nothing in this class keeps or
        // deletes it.
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(points[i]);
        // The point's index travels inside the pointer value; it is not an address and must not be
        // dereferenced. The third grip carries 2, and the first carries 0, so a null pointer here
        // is a real index.
        grip->setAppData(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        grips.append(grip);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::subMoveGripPointsAt(const ZcDbIntArray&, const ZcGeVector3d&) {
    return Zcad::eNotApplicable;
}

// Undoes the encoding of the grip-data form: app data holding 2 becomes index 2 for the index
// overload. It therefore fits only grips whose app data is such an index; a class that stores real
// pointers there needs its own version.
Zcad::ErrorStatus ZcDbEntity::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                  const ZcGeVector3d& offset, int) {
    ZcDbIntArray indices;
    for (void* p : gripAppData)
        indices.append(static_cast<int>(reinterpret_cast<std::intptr_t>(p)));
    return subMoveGripPointsAt(indices, offset);
}

Zcad::ErrorStatus ZcDbEntity::subGetStretchPoints(ZcGePoint3dArray& stretchPoints) const {
    ZcDbIntArray modes, ids;
    // Stretch points are the grip points in the same order, and subMoveStretchPointsAt hands its
    // indices to the grip mover on that basis. A class that overrides one of the two has to keep
    // the numbering of the other in step.
    return subGetGripPoints(stretchPoints, modes, ids);
}

Zcad::ErrorStatus ZcDbEntity::subMoveStretchPointsAt(const ZcDbIntArray& indices,
                                                     const ZcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

Zcad::ErrorStatus ZcDbEntity::subGetOsnapPoints(ZcDb::OsnapMode, ZcGsMarker, const ZcGePoint3d&,
                                                const ZcGePoint3d&, const ZcGeMatrix3d&,
                                                ZcGePoint3dArray&, ZcDbIntArray&) const {
    // Success with nothing appended: the entity simply offers no snap points.
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::subIntersectWith(const ZcDbEntity*, ZcDb::Intersect,
                                               ZcGePoint3dArray&, ZcGsMarker, ZcGsMarker) const {
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::subIntersectWith(const ZcDbEntity*, ZcDb::Intersect, const ZcGePlane&,
                                               ZcGePoint3dArray&, ZcGsMarker, ZcGsMarker) const {
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::subGetSubentPathsAtGsMarker(ZcDb::SubentType, ZcGsMarker,
                                                          const ZcGePoint3d&, const ZcGeMatrix3d&,
                                                          int& numPaths,
                                                          ZcDbFullSubentPath*& subentPaths, int,
                                                          ZcDbObjectId*) const {
    // Both outputs are set even though the call is refused, so a caller that looks at them finds
    // an empty list and not stale values.
    numPaths = 0;
    subentPaths = nullptr;
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::getPlane(ZcGePlane&, ZcDb::Planarity&) const {
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::subGetEcs(ZcGeMatrix3d& retVal) const {
    // By default the entity's own coordinate system is the world's.
    retVal = ZcGeMatrix3d::kIdentity;
    return Zcad::eOk;
}

ZcDbEntity* ZcDbEntity::subSubentPtr(const ZcDbFullSubentPath&) const {
    return nullptr;
}

namespace {

// The four sides in plan of an extents box, as start and end points.
void boxSides(const ZcDbExtents& box, ZcGePoint2d (&sides)[4][2]) {
    // Z is dropped and the corners are walked as a closed loop, the first one repeated at the end
    // so that side i runs from corner i to i + 1. The box (0,0)-(2,1) gives (0,0)-(2,0),
    // (2,0)-(2,1), (2,1)-(0,1) and (0,1)-(0,0).
    const ZcGePoint2d a(box.minPoint().x, box.minPoint().y), c(box.maxPoint().x, box.maxPoint().y);
    const ZcGePoint2d b(c.x, a.y), d(a.x, c.y);
    const ZcGePoint2d corners[5] = {a, b, c, d, a};
    for (int i = 0; i < 4; ++i) {
        sides[i][0] = corners[i];
        sides[i][1] = corners[i + 1];
    }
}

// The one point where two sides cross; sides in line with each other meet
// in no single point.
bool sidesCross(const ZcGePoint2d (&p)[2], const ZcGePoint2d (&q)[2], ZcGePoint2d& at) {
    const ZcGeVector2d r = p[1] - p[0], s = q[1] - q[0];
    const double denom = r.x * s.y - r.y * s.x;
    // The cross product vanishes for parallel sides and also for a side of no length, as a flat
    // box has; the division below needs it to be nonzero.
    if (std::fabs(denom) < 1e-12) return false;
    const ZcGeVector2d w = q[0] - p[0];
    // Solves p0 + t r = q0 + u s. For p from (0,0) to (2,0) and q from (1,-1) to (1,1), denom is 4
    // and both t and u come out as 0.5, so the sides meet at (1,0).
    const double t = (w.x * s.y - w.y * s.x) / denom, u = (w.x * r.y - w.y * r.x) / denom;
    const double tol = 1e-12;
    // Both fractions must lie on their sides. The small margin keeps boxes that just touch at a
    // corner or along an edge from being lost to rounding.
    if (t < -tol || t > 1 + tol || u < -tol || u > 1 + tol) return false;
    at = p[0] + r * t;
    return true;
}

// Appends the points where the outlines of two extents boxes cross in plan, with z set to 0. Boxes
// (0,0)-(2,2) and (1,1)-(3,3) give (2,1) and (1,2). A box lying wholly inside the other gives no
// point, yet the call succeeds.
Zcad::ErrorStatus boxOutlinesCross(const ZcDbEntity* self, const ZcDbEntity* other,
                                   ZcGePoint3dArray& points) {
    if (!other) return Zcad::eInvalidInput;
    ZcDbExtents mine, theirs;
    Zcad::ErrorStatus es = self->getGeomExtents(mine);
    if (es != Zcad::eOk) return es;
    if ((es = other->getGeomExtents(theirs)) != Zcad::eOk) return es;
    ZcGePoint2d a[4][2], b[4][2];
    boxSides(mine, a);
    boxSides(theirs, b);
    for (auto& p : a)
        for (auto& q : b) {
            ZcGePoint2d at;
            if (!sidesCross(p, q, at)) continue;
            const ZcGePoint3d point(at.x, at.y, 0.0);
            bool known = false;
            // A crossing at a corner is found by more than one pair of sides. The search covers
            // the whole array, so a point the caller already had in it is not added again either.
            for (const ZcGePoint3d& seen : points) known = known || seen.isEqualTo(point);
            if (!known) points.append(point);
        }
    return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus ZcDbEntity::subBoundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect,
                                                          ZcGePoint3dArray& points, ZcGsMarker,
                                                          ZcGsMarker) const {
    return boxOutlinesCross(this, ent, points);
}

Zcad::ErrorStatus ZcDbEntity::subBoundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect,
                                                          const ZcGePlane& projPlane,
                                                          ZcGePoint3dArray& points, ZcGsMarker,
                                                          ZcGsMarker) const {
    // Crossings are collected in an array of their own, so duplicates are judged in plan, before
    // projection, and a failure leaves the caller's array alone.
    ZcGePoint3dArray crossings;
    const Zcad::ErrorStatus es = boxOutlinesCross(this, ent, crossings);
    if (es != Zcad::eOk) return es;
    // The crossing is still found in plan; only the result is moved to the nearest point of the
    // plane.
    for (const ZcGePoint3d& at : crossings) points.append(projPlane.closestPointTo(at));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath&,
                                                          ZcArray<ZcGsMarker>&) const {
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    m_color.dwgOut(filer);
    // The order of these writes is the file layout and dwgInFields has to match it. Layer and line
    // type go out as ids, not names, so nothing is looked up here.
    filer->writeHardPointerId(m_layer);
    filer->writeHardPointerId(m_linetype);
    filer->writeDouble(m_linetypeScale);
    filer->writeInt16(static_cast<std::int16_t>(m_lineWeight));
    filer->writeInt16(static_cast<std::int16_t>(m_visibility));
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbEntity::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Read into locals first, so a read that fails part way leaves the common properties as they
    // were.
    ZcCmColor color;
    ZcDbHardPointerId layer, linetype;
    double scale = 1.0;
    std::int16_t weight = -1, visibility = 0;
    color.dwgIn(filer);
    filer->readHardPointerId(&layer);
    filer->readHardPointerId(&linetype);
    filer->readDouble(&scale);
    filer->readInt16(&weight);
    filer->readInt16(&visibility);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_color = color;
    // Stored without the setters, which would refuse an id whose record cannot be found at this
    // moment.
    m_layer = layer;
    m_linetype = linetype;
    m_linetypeScale = scale;
    m_lineWeight = static_cast<ZcDb::LineWeight>(weight);
    // Any nonzero number counts as invisible, so the field ends up with one of the two known
    // values whatever was read.
    m_visibility = visibility ? ZcDb::kInvisible : ZcDb::kVisible;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::dxfOutFields(ZcDbDxfFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The marker has to come before the properties: dxfInFields looks for it and reads none of
    // them unless it finds it.
    filer->writeString(100, L"AcDbEntity");
    const std::wstring* layerName = recordName(m_layer);
    // A layer whose record cannot be found is written as layer 0, so group 8 is present in any
    // case. The line type below is left out when its record is missing.
    filer->writeString(8, layerName ? *layerName : L"0");
    const std::wstring* ltName = recordName(m_linetype);
    if (ltName) filer->writeString(6, *ltName);
    m_color.dxfOut(filer);
    filer->writeInt16(370, static_cast<std::int16_t>(m_lineWeight));
    filer->writeDouble(48, m_linetypeScale);
    // Written only for invisible entities. On reading, a missing group leaves the visibility the
    // entity already had.
    if (m_visibility == ZcDb::kInvisible) filer->writeInt16(60, 1);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbEntity::dxfInFields(ZcDbDxfFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dxfInFields(filer);
    if (es != Zcad::eOk) return es;
    // Without the marker nothing is consumed and the properties stay as they are. That is not an
    // error in itself: the filer's status is returned, which is eOk unless something else failed.
    if (!filer->atSubclassData(L"AcDbEntity")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    // Runs until a foreign group code or the end of the items. The end does not touch the filer's
    // status, so data that stops after the common properties still reads as a success.
    while (filer->readItem(item) == Zcad::eOk) {
        switch (item.code) {
            case 8:
                // The returned status is not used: a layer name that is not found leaves the layer
                // the entity had before.
                setLayer(item.text.c_str());
                break;
            case 6:
                // Reading restores the stored line type without an entity's own rules.
                ZcDbEntity::setLinetype(item.text.c_str());
                break;
            case 62:
                m_color.setColorIndex(static_cast<std::int16_t>(item.integer));
                break;
            case 370:
                m_lineWeight = static_cast<ZcDb::LineWeight>(item.integer);
                break;
            case 48:
                m_linetypeScale = item.real;
                break;
            case 60:
                m_visibility = item.integer ? ZcDb::kInvisible : ZcDb::kVisible;
                break;
            default:
                // The item belongs to whoever reads next, such as the marker 100 that opens a
                // derived class's data. Without the push back that marker would be lost and the
                // derived class would not find its section.
                filer->pushBackItem();
                return filer->filerStatus();
        }
    }
    return filer->filerStatus();
}
