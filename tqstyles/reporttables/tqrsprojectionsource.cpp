/*
 * Keeps the record of one projected object as plain values behind get/set pairs and files them in
 * one fixed order. The drawing entity is held by id, so the record can outlive it; objectLayerName
 * opens the entity when asked and has a fallback text. A name change depends on m_pOwnerSet, which
 * TqRsProjectionSourceSet::append fills in, because setName asks that set about duplicates. The
 * object and elevation kinds are stored as integers and cast to their enumerations on the way out.
 */
#include "tqstyles/tqrsprojectionsource.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrsprojectionsourceset.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Indexed by TqSt::ProjectionObjectType, so the order must follow the enumerators 0 to 13: entry 3
// names kProjectionPolyline2d and entry 13 kProjectionNetwork. A new kind needs its entry at the
// matching position.
const wchar_t* const kProjectionObjectNames[] = {L"Проекция",        L"Точка платформы",
                                                 L"Блок платформы",  L"2D полилиния",
                                                 L"3D полилиния",    L"Сплайн",
                                                 L"Геоточка",        L"Геолиния",
                                                 L"Линия платформы", L"Линия",
                                                 L"Дуга платформы",  L"Дуга",
                                                 L"Клотоида",        L"Сеть"};

}  // namespace

TqRsProjectionSource::TqRsProjectionSource(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsProjectionSource::TqRsProjectionSource(const TqRsProjectionSource& other)
    : TqRsObject(nullptr) {
    *this = other;
    m_pOwnerSet = nullptr;
}

// Leaves m_pOwnerSet alone, so the target stays in the set it belongs to; the name arrives without
// setName's check against that set.
TqRsProjectionSource& TqRsProjectionSource::operator=(const TqRsProjectionSource& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_nObjectType = other.m_nObjectType;
    m_strSemanticMaterial = other.m_strSemanticMaterial;
    m_dSemanticDiameter = other.m_dSemanticDiameter;
    m_nSemanticCount = other.m_nSemanticCount;
    m_strSemanticNote = other.m_strSemanticNote;
    m_nElevationType = other.m_nElevationType;
    m_dElevationDelta = other.m_dElevationDelta;
    m_strElevationObjectName = other.m_strElevationObjectName;
    m_idProjectionEntity = other.m_idProjectionEntity;
    m_strObjectName = other.m_strObjectName;
    return *this;
}

TqRsProjectionSource::~TqRsProjectionSource() = default;

CString TqRsProjectionSource::name() const {
    assertReadEnabled();
    return m_strName;
}

// The set is asked only if the source is in one; a free source can take any name that passes the
// first test. With sources A and B in one set, renaming A to B returns false, while C is stored
// and returns true.
bool TqRsProjectionSource::setName(const CString& name) {
    assertWriteEnabled();
    if (name.IsEmpty() || name.CompareNoCase(m_strName) == 0) return false;
    if (m_pOwnerSet && m_pOwnerSet->contains(name)) return false;
    m_strName = name;
    return true;
}

CString TqRsProjectionSource::description() const {
    assertReadEnabled();
    return m_strDescription;
}
void TqRsProjectionSource::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}
// A plain cast without a range check: a number read from a drawing comes back as it was filed,
// even outside the enumerators.
TqSt::ProjectionObjectType TqRsProjectionSource::objectType() const {
    assertReadEnabled();
    return static_cast<TqSt::ProjectionObjectType>(m_nObjectType);
}
void TqRsProjectionSource::setObjectType(TqSt::ProjectionObjectType type) {
    assertWriteEnabled();
    m_nObjectType = type;
}
CString TqRsProjectionSource::semanticMaterial() const {
    assertReadEnabled();
    return m_strSemanticMaterial;
}
void TqRsProjectionSource::setSemanticMaterial(const CString& material) {
    assertWriteEnabled();
    m_strSemanticMaterial = material;
}
double TqRsProjectionSource::semanticDiameter() const {
    assertReadEnabled();
    return m_dSemanticDiameter;
}
void TqRsProjectionSource::setSemanticDiameter(double diameter) {
    assertWriteEnabled();
    m_dSemanticDiameter = diameter;
}
int TqRsProjectionSource::semanticCount() const {
    assertReadEnabled();
    return m_nSemanticCount;
}
void TqRsProjectionSource::setSemanticCount(int count) {
    assertWriteEnabled();
    m_nSemanticCount = count;
}
CString TqRsProjectionSource::semanticNote() const {
    assertReadEnabled();
    return m_strSemanticNote;
}
void TqRsProjectionSource::setSemanticNote(const CString& note) {
    assertWriteEnabled();
    m_strSemanticNote = note;
}
TqSt::ProjectionElevationType TqRsProjectionSource::elevationType() const {
    assertReadEnabled();
    return static_cast<TqSt::ProjectionElevationType>(m_nElevationType);
}
void TqRsProjectionSource::setElevationType(TqSt::ProjectionElevationType type) {
    assertWriteEnabled();
    m_nElevationType = type;
}
double TqRsProjectionSource::elevationDelta() const {
    assertReadEnabled();
    return m_dElevationDelta;
}
void TqRsProjectionSource::setElevationDelta(double delta) {
    assertWriteEnabled();
    m_dElevationDelta = delta;
}
CString TqRsProjectionSource::elevationObjectName() const {
    assertReadEnabled();
    return m_strElevationObjectName;
}
void TqRsProjectionSource::setElevationObjectName(const CString& name) {
    assertWriteEnabled();
    m_strElevationObjectName = name;
}
ZcDbObjectId TqRsProjectionSource::projectionEntityId() const {
    assertReadEnabled();
    return m_idProjectionEntity;
}
void TqRsProjectionSource::setProjectionEntityId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idProjectionEntity = id;
}
CString TqRsProjectionSource::objectName() const {
    assertReadEnabled();
    return m_strObjectName;
}
void TqRsProjectionSource::setObjectName(const CString& name) {
    m_strObjectName = name;
}

CString TqRsProjectionSource::objectTypeName() const {
    assertReadEnabled();
    const int type = m_nObjectType;
    const int known = static_cast<int>(std::size(kProjectionObjectNames));
    // Numbers outside the table fall back to entry 0: type 13 gives the last name, while 14 and -1
    // both give the first.
    return kProjectionObjectNames[type >= 0 && type < known ? type : 0];
}

// Opens the entity for reading on each call, so the answer follows its present layer; the smart
// pointer closes it again on return.
CString TqRsProjectionSource::objectLayerName() const {
    assertReadEnabled();
    ZcDbObjectPointer<ZcDbEntity> entity(m_idProjectionEntity, ZcDb::kForRead);
    // A null id or an erased entity ends here, before the pointer is used.
    if (entity.openStatus() != Zcad::eOk) return L"<НЕТ ЗНАЧЕНИЯ>";
    return tqstGetLayerName(entity->layerId());
}

// The order and types of these writes are the filed layout and must match dwgInFields step for
// step. Only the version write is checked on the spot; later failures come back through the
// filer's status.
Zcad::ErrorStatus TqRsProjectionSource::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_strName.GetString());
    filer->writeString(m_strDescription.GetString());
    filer->writeInt32(m_nObjectType);
    filer->writeString(m_strSemanticMaterial.GetString());
    filer->writeDouble(m_dSemanticDiameter);
    filer->writeInt32(m_nSemanticCount);
    filer->writeString(m_strSemanticNote.GetString());
    filer->writeInt32(m_nElevationType);
    filer->writeDouble(m_dElevationDelta);
    filer->writeString(m_strElevationObjectName.GetString());
    filer->writeSoftPointerId(m_idProjectionEntity);
    filer->writeString(m_strObjectName.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProjectionSource::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // For another version that tqbsReadVersion lets through, the fields keep their former values.
    // A new layout needs its own branch here besides a higher kCurrentVersionNumber.
    if (version != 1) return filer->filerStatus();
    std::wstring text;
    filer->readString(text);
    m_strName = text.c_str();
    filer->readString(text);
    m_strDescription = text.c_str();
    filer->readInt32(&m_nObjectType);
    filer->readString(text);
    m_strSemanticMaterial = text.c_str();
    filer->readDouble(&m_dSemanticDiameter);
    filer->readInt32(&m_nSemanticCount);
    filer->readString(text);
    m_strSemanticNote = text.c_str();
    filer->readInt32(&m_nElevationType);
    filer->readDouble(&m_dElevationDelta);
    filer->readString(text);
    m_strElevationObjectName = text.c_str();
    // The filer reads into a soft pointer id, so a local of that type takes the value before the
    // member, a plain object id, receives it.
    ZcDbSoftPointerId entity;
    filer->readSoftPointerId(&entity);
    m_idProjectionEntity = entity;
    filer->readString(text);
    m_strObjectName = text.c_str();
    return filer->filerStatus();
}
