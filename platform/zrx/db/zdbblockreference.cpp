#include "zrx/db/zdbblockreference.h"

#include <cmath>

#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbBlockReference, L"AcDbBlockReference", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbBlockReference()); }, L"INSERT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbBlockReference);

ZcDbBlockReference::ZcDbBlockReference() = default;
ZcDbBlockReference::ZcDbBlockReference(const ZcGePoint3d& position, ZcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}
ZcDbBlockReference::~ZcDbBlockReference() = default;

ZcDbObjectId ZcDbBlockReference::blockTableRecord() const {
    assertReadEnabled();
    return m_block;
}
Zcad::ErrorStatus ZcDbBlockReference::setBlockTableRecord(ZcDbObjectId id) {
    assertWriteEnabled();
    m_block = id;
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
Zcad::ErrorStatus ZcDbBlockReference::setRotation(double rotation) {
    assertWriteEnabled();
    m_rotation = rotation;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbBlockReference::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbBlockReference::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}
ZcGeScale3d ZcDbBlockReference::scaleFactors() const {
    assertReadEnabled();
    return m_scale;
}
Zcad::ErrorStatus ZcDbBlockReference::setScaleFactors(const ZcGeScale3d& scale) {
    assertWriteEnabled();
    m_scale = scale;
    return Zcad::eOk;
}

ZcGeMatrix3d ZcDbBlockReference::blockTransform() const {
    assertReadEnabled();
    ZcGePoint3d base = ZcGePoint3d::kOrigin;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(m_block, ZcDb::kForRead);
    if (block.openStatus() == Zcad::eOk) base = block->origin();
    // Block space: moved to its base point, scaled, turned in the plane of
    // the normal and placed at the position.
    return ZcGeMatrix3d::translation(m_position.asVector()) * ZcGeMatrix3d::planeToWorld(m_normal) *
           ZcGeMatrix3d::rotation(m_rotation, ZcGeVector3d::kZAxis) *
           ZcGeMatrix3d::scaling(m_scale) * ZcGeMatrix3d::translation(-base.asVector());
}

bool ZcDbBlockReference::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(m_block, ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk) return true;
    const std::vector<ZcDbObjectId> ids = block->entityIds();
    const ZcGeMatrix3d xform = blockTransform();
    mode->geometry().pushModelTransform(xform);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() == Zcad::eOk) mode->geometry().draw(entity.object());
    }
    mode->geometry().popModelTransform();
    return true;
}

Zcad::ErrorStatus ZcDbBlockReference::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(m_block, ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk) return block.openStatus();
    const ZcGeMatrix3d xform = blockTransform();
    for (const ZcDbObjectId& id : block->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) continue;
        ZcDbEntity* copy = ZcDbEntity::cast(entity->clone());
        if (!copy) continue;
        if (copy->transformBy(xform) != Zcad::eOk) {
            delete copy;
            continue;
        }
        entitySet.append(copy);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    const ZcGeVector3d x =
        xform * (ZcGeMatrix3d::planeToWorld(m_normal) *
                 ZcGeMatrix3d::rotation(m_rotation, ZcGeVector3d::kZAxis) * ZcGeVector3d::kXAxis);
    const ZcGeVector3d n = xform * m_normal;
    if (n.isZeroLength() || x.isZeroLength()) return Zcad::eInvalidInput;
    m_position = xform * m_position;
    m_normal = n.normal();
    const ZcGeVector3d planeX = ZcGeMatrix3d::worldToPlane(m_normal) * x;
    m_rotation = std::atan2(planeX.y, planeX.x);
    const double factor = x.length();
    m_scale = ZcGeScale3d(m_scale.sx * factor, m_scale.sy * factor, m_scale.sz * factor);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeHardPointerId(m_block);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_rotation);
    filer->writeVector3d(m_normal);
    filer->writeScale3d(m_scale);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbBlockReference::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcDbHardPointerId block;
    ZcGePoint3d p;
    double r = 0;
    ZcGeVector3d n;
    ZcGeScale3d s;
    filer->readHardPointerId(&block);
    filer->readPoint3d(&p);
    filer->readDouble(&r);
    filer->readVector3d(&n);
    filer->readScale3d(&s);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_block = block;
    m_position = p;
    m_rotation = r;
    m_normal = zdbi::filedNormal(n);
    m_scale = s;
    return Zcad::eOk;
}
