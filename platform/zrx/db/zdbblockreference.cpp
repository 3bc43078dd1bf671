/*
 * Places a block's shared entities in the world through one matrix and looks after the attributes
 * that belong to this placement alone. Drawing, extents and exploding all fetch the block's entity
 * ids, open each entity in turn and apply blockTransform to it. Attributes are kept as ids in
 * m_attributes and already hold world geometry, so they are drawn and measured untransformed, but
 * must be moved and erased along with the reference. Objects that do not open are skipped, not
 * reported as errors. The scale factors stay finite and non-zero through the checks in the setter
 * and in dwgInFields.
 */
#include "zrx/db/zdbblockreference.h"

#include <cmath>
#include <memory>

#include "zrx/db/zdbattribute.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectiterator.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgibuiltindraw.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"
#include "../gi/internal/zgienclosingtraits.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbBlockReference, L"AcDbBlockReference", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbBlockReference()); }, L"INSERT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbBlockReference);

namespace {
// Negative factors pass, since they express mirroring. Zero would flatten the block, and NaN or
// infinity would spoil every point put through the transform.
bool usableFactor(double f) {
    return std::isfinite(f) && f != 0.0;
}

// The block's entity ids and its origin; empty when the block does not open.
std::vector<ZcDbObjectId> blockEntities(ZcDbObjectId blockId, ZcGePoint3d& origin) {
    ZcDbBlockTableRecord* block = nullptr;
    if (zcdbOpenObject(block, blockId, ZcDb::kForRead) != Zcad::eOk) return {};
    // The ids are copied out so that the block can be closed before the caller opens its entities.
    std::vector<ZcDbObjectId> ids = block->entityIds();
    origin = block->origin();
    block->close();
    return ids;
}
}  // namespace

ZcDbBlockReference::ZcDbBlockReference() = default;
ZcDbBlockReference::ZcDbBlockReference(const ZcGePoint3d& position, ZcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}
ZcDbBlockReference::~ZcDbBlockReference() = default;

ZcDbObjectId ZcDbBlockReference::blockTableRecord() const {
    assertReadEnabled();
    return m_block;
}
Zcad::ErrorStatus ZcDbBlockReference::setBlockTableRecord(ZcDbObjectId blockId) {
    assertWriteEnabled();
    m_block = blockId;
    return Zcad::eOk;
}
ZcGePoint3d ZcDbBlockReference::position() const {
    assertReadEnabled();
    return m_position;
}
Zcad::ErrorStatus ZcDbBlockReference::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Zcad::eOk;
}
double ZcDbBlockReference::rotation() const {
    assertReadEnabled();
    return m_rotation;
}
Zcad::ErrorStatus ZcDbBlockReference::setRotation(double angle) {
    if (!std::isfinite(angle)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // Stored as given, in radians, without reduction to one turn: 7.0 stays 7.0.
    m_rotation = angle;
    return Zcad::eOk;
}
ZcGeScale3d ZcDbBlockReference::scaleFactors() const {
    assertReadEnabled();
    return m_scale;
}
Zcad::ErrorStatus ZcDbBlockReference::setScaleFactors(const ZcGeScale3d& scale) {
    // All three factors are checked before any is stored, so a refused scale leaves the old one
    // whole.
    if (!usableFactor(scale.sx) || !usableFactor(scale.sy) || !usableFactor(scale.sz))
        return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_scale = scale;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbBlockReference::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbBlockReference::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length, as the frame built from it in blockTransform must not add a scale of
    // its own.
    m_normal = normal.normal();
    return Zcad::eOk;
}

ZcGeMatrix3d ZcDbBlockReference::blockTransform() const {
    assertReadEnabled();
    ZcGePoint3d origin;
    ZcDbBlockTableRecord* block = nullptr;
    if (zcdbOpenObject(block, m_block, ZcDb::kForRead) == Zcad::eOk) {
        origin = block->origin();
        block->close();
    }
    // Applied from right to left: block origin to zero, scale, turn about Z, tilt to the normal,
    // move to the position. With origin (1,0,0), factors of 2, a quarter turn, normal Z and
    // position (10,0,0), the point (3,0,0) goes to (2,0,0), (4,0,0), (0,4,0) and ends at (10,4,0).
    // Swapping the scale and the turn would stretch along the wrong axes when the factors differ.
    return ZcGeMatrix3d::translation(m_position.asVector()) * ZcGeMatrix3d::planeToWorld(m_normal) *
           ZcGeMatrix3d::rotation(m_rotation, ZcGeVector3d::kZAxis) *
           ZcGeMatrix3d::scaling(m_scale) * ZcGeMatrix3d::translation(-origin.asVector());
}

// The checks run before the attribute is touched, and each returns its own error with id already
// null. A reference that is not open for write is reported as a status here, ahead of the
// assertion.
Zcad::ErrorStatus ZcDbBlockReference::appendAttribute(ZcDbObjectId& id, ZcDbAttribute* attribute) {
    id.setNull();
    if (!attribute) return Zcad::eNullEntityPointer;
    if (!database()) return Zcad::eNoDatabase;
    if (attribute->database()) return Zcad::eAlreadyInDb;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    assertWriteEnabled();
    // A layer already chosen is kept; an attribute without one takes the reference's layer.
    if (attribute->layerId().isNull()) attribute->setLayer(layerId());
    attribute->setOwnerId(objectId());
    Zcad::ErrorStatus es = database()->addZcDbObject(id, attribute);
    if (es != Zcad::eOk) return es;
    // Recorded only once the database has accepted the attribute, so a failed add leaves no id in
    // the list.
    m_attributes.push_back(id);
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbBlockReference::appendAttribute(ZcDbAttribute* attribute) {
    ZcDbObjectId id;
    return appendAttribute(id, attribute);
}

ZcDbObjectIterator* ZcDbBlockReference::attributeIterator() const {
    assertReadEnabled();
    return new ZcDbObjectIterator(m_attributes);
}

bool ZcDbBlockReference::subWorldDraw(ZcGiWorldDraw* mode) {
    ZcGePoint3d origin;
    // The origin filled in here goes unused: blockTransform opens the block again and reads it for
    // itself.
    const std::vector<ZcDbObjectId> ids = blockEntities(m_block, origin);
    // The block's entities and the attributes resolve "by block" and the
    // layer "0" against this reference.
    const ZcGiEnclosingTraitsScope enclosing(this);
    mode->geometry().pushModelTransform(blockTransform());
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        // A definition stays in its block; the reference shows its attributes.
        if (e->isA()->name() != std::wstring(L"AcDbAttributeDefinition")) zcgiDrawEntity(e, mode);
        e->close();
    }
    mode->geometry().popModelTransform();
    // Drawn after the pop because attributes are already in world coordinates; inside the pushed
    // transform they would be placed twice.
    for (const ZcDbObjectId& id : m_attributes) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        zcgiDrawEntity(e, mode);
        e->close();
    }
    return true;
}

Zcad::ErrorStatus ZcDbBlockReference::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Both refusals below come before any member is written, so a transform that collapses the
    // normal or an axis leaves the reference as it was.
    const ZcGeVector3d n = xform * m_normal;
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    // The reference's own x axis tells the new rotation and x scale.
    const ZcGeMatrix3d before = ZcGeMatrix3d::planeToWorld(m_normal) *
                                ZcGeMatrix3d::rotation(m_rotation, ZcGeVector3d::kZAxis);
    const ZcGeVector3d xAxis = xform * (before * ZcGeVector3d::kXAxis);
    const ZcGeVector3d yAxis = xform * (before * ZcGeVector3d::kYAxis);
    const ZcGeVector3d zAxis = xform * (before * ZcGeVector3d::kZAxis);
    const ZcGeVector3d newNormal = n.normal();
    // The new normal brings its own arbitrary-axis frame, and the rotation has to be measured
    // afresh from that frame's X axis.
    const ZcGeVector3d ecsX = ZcGeMatrix3d::planeToWorld(newNormal) * ZcGeVector3d::kXAxis;
    const ZcGeVector3d ecsY = newNormal.crossProduct(ecsX);
    const double sx = xAxis.length(), sy = yAxis.length(), sz = zAxis.length();
    if (sx == 0.0 || sy == 0.0 || sz == 0.0) return Zcad::eInvalidInput;
    // The angle of the transformed x axis within the new frame, between -pi and pi. Its length
    // scales both arguments alike and does not matter.
    m_rotation = std::atan2(xAxis.dotProduct(ecsY), xAxis.dotProduct(ecsX));
    // A mirror shows as a negative x factor.
    const bool mirrored = xAxis.crossProduct(yAxis).dotProduct(newNormal) < 0;
    // The old factors are multiplied by how much each axis grew, and a mirror puts the minus sign
    // on y. Mirroring x to -x on an unrotated reference with unit factors turns its x axis to -X,
    // so the rotation becomes pi and the factors (1,-1,1); together they flip x and leave y alone.
    m_scale =
        ZcGeScale3d(m_scale.sx * sx, m_scale.sy * sy * (mirrored ? -1.0 : 1.0), m_scale.sz * sz);
    m_normal = newNormal;
    m_position = xform * m_position;
    // Attributes hold their own world geometry and would stay behind if only the position,
    // rotation and scale changed.
    for (const ZcDbObjectId& id : m_attributes) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForWrite) != Zcad::eOk) continue;
        e->transformBy(xform);
        e->close();
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents = ZcDbExtents();
    ZcGePoint3d origin;
    const std::vector<ZcDbObjectId> ids = blockEntities(m_block, origin);
    const ZcGeMatrix3d xform = blockTransform();
    bool any = false;
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbExtents part;
        const bool definition = e->isA()->name() == std::wstring(L"AcDbAttributeDefinition");
        if (!definition && e->getGeomExtents(part) == Zcad::eOk) {
            const ZcGePoint3d lo = part.minPoint(), hi = part.maxPoint();
            // The bits of k pick the corner: k = 5 takes hi.x, lo.y and hi.z. All eight are needed
            // because a turn can bring new corners to the edge: a unit square turned by 45 degrees
            // has (0,0) and (1,1) both at x = 0, and only the other two give its width. The box
            // encloses the entity but may be larger than a tight one.
            for (int k = 0; k < 8; ++k)
                extents.addPoint(xform * ZcGePoint3d(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y,
                                                     k & 4 ? hi.z : lo.z));
            any = true;
        }
        e->close();
    }
    for (const ZcDbObjectId& id : m_attributes) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbExtents part;
        if (e->getGeomExtents(part) == Zcad::eOk) {
            // Already a world box, so it is merged without the transform.
            extents.addExt(part);
            any = true;
        }
        e->close();
    }
    // With nothing to measure, the extents shrink to the insertion point and the call still
    // succeeds.
    if (!any) extents.addPoint(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    ZcGePoint3d origin;
    const std::vector<ZcDbObjectId> ids = blockEntities(m_block, origin);
    // Only a null block id is an error. A block that is empty or does not open gives eOk and adds
    // nothing.
    if (ids.empty() && m_block.isNull()) return Zcad::eInvalidInput;
    const ZcGeMatrix3d xform = blockTransform();
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbEntity* copy = nullptr;
        Zcad::ErrorStatus es = e->getTransformedCopy(xform, copy);
        e->close();
        if (es != Zcad::eOk) {
            // One failed copy abandons the whole explode: every entity in the array is deleted and
            // the array emptied, so the caller has no partial result to free.
            for (void* made : entitySet) delete static_cast<ZcDbEntity*>(made);
            entitySet.setLogicalLength(0);
            return es;
        }
        entitySet.append(copy);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                       ZcDbIntArray&) const {
    assertReadEnabled();
    // The insertion point is the single grip; the snap mode and id arrays are left untouched.
    gripPoints.append(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::subErase(bool erasing) {
    // The base goes first, so if it refuses, the attributes keep their state.
    Zcad::ErrorStatus es = ZcDbEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    for (const ZcDbObjectId& id : m_attributes) {
        ZcDbObject* attribute = nullptr;
        // The last argument lets erased objects open too; without it, unerasing the reference
        // could not reach its erased attributes.
        if (zcdbOpenObject(attribute, id, ZcDb::kForWrite, true) != Zcad::eOk) continue;
        if (attribute->isErased() != erasing) attribute->erase(erasing);
        attribute->close();
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeHardPointerId(m_block);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_rotation);
    filer->writeScale3d(m_scale);
    filer->writeVector3d(m_normal);
    // The count goes ahead of the ids because dwgInFields needs it to know how many to read.
    filer->writeUInt32(static_cast<std::uint32_t>(m_attributes.size()));
    for (const ZcDbObjectId& id : m_attributes) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbBlockReference::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcDbHardPointerId block;
    ZcGePoint3d position;
    double rotation = 0.0;
    ZcGeScale3d scale;
    ZcGeVector3d normal;
    std::uint32_t count = 0;
    filer->readHardPointerId(&block);
    filer->readPoint3d(&position);
    filer->readDouble(&rotation);
    filer->readScale3d(&scale);
    filer->readVector3d(&normal);
    filer->readUInt32(&count);
    // Checked before the count is used, so a failed read cannot drive the loop below.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (!usableFactor(scale.sx) || !usableFactor(scale.sy) || !usableFactor(scale.sz) ||
        !std::isfinite(rotation))
        return Zcad::eInvalidInput;
    std::vector<ZcDbObjectId> attributes;
    for (std::uint32_t i = 0; i < count; ++i) {
        ZcDbHardOwnershipId id;
        // Checking each read stops the loop at the first failure, even when the filed count is
        // larger than the data that follows.
        if (filer->readHardOwnershipId(&id) != Zcad::eOk) return filer->filerStatus();
        // Null ids are dropped, so the list may end up shorter than the filed count.
        if (!id.isNull()) attributes.push_back(id);
    }
    // Members are assigned only after every read and check has passed; an error above leaves the
    // reference's own fields unchanged, though the base entity's have been read.
    m_block = block;
    m_position = position;
    m_rotation = rotation;
    m_scale = scale;
    m_normal = zdbi::filedNormal(normal);
    m_attributes = std::move(attributes);
    return Zcad::eOk;
}
