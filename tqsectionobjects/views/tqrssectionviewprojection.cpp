/*
 * Holds the projection of one drawing object onto a section view: a point of offset and elevation,
 * its label settings and notes, and the kind, name and layer last taken from the source entity.
 * updateProjection does the main work: it refreshes the entity's data through
 * setProjectionEntityId, finds the offset on the sample line in a way that depends on the kind,
 * and then settles the elevation by the elevation type. Renaming goes through the owning set's
 * check for duplicates. Reading from a filer works on a copy that replaces the object's fields
 * only after the whole record has been read.
 */
#include "tqsectionobjects/tqrssectionviewprojection.h"

#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "../internal/tqscprojection.h"
#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbpoint.h"
#include "tqobjects/tqdbspiral.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Matches the class itself and not classes derived from it; a null class descriptor matches
// nothing, here and in the next function.
bool projectionIsExactly(const ZcDbEntity* entity, ZcRxClass* cls) {
    return cls && entity->isA() == cls;
}

bool projectionIsKindOf(const ZcDbEntity* entity, ZcRxClass* cls) {
    return cls && entity->isKindOf(cls);
}

// The kind of a projected object by its class, the first test that holds.
TqSt::ProjectionObjectType projectionKindOf(const ZcDbEntity* entity) {
    // The order of the rows matters, as the first match wins. An exact row lets derived classes
    // pass on to later rows: an entity of a class derived from ZcDbPoint is not a platform point
    // and, if no later row fits, ends as kProjectionObject.
    const struct {
        ZcRxClass* cls;
        bool exact;
        TqSt::ProjectionObjectType type;
    } tests[] = {
        {ZcDbPoint::desc(), true, TqSt::kProjectionPlatformPoint},
        {ZcDbMInsertBlock::desc(), true, TqSt::kProjectionPlatformBlock},
        {ZcDbBlockReference::desc(), true, TqSt::kProjectionPlatformBlock},
        {ZcDbPolyline::desc(), true, TqSt::kProjectionPolyline2d},
        {ZcDb3dPolyline::desc(), true, TqSt::kProjectionPolyline3d},
        {ZcDbSpline::desc(), true, TqSt::kProjectionSpline},
        {TqDbPoint::desc(), true, TqSt::kProjectionGeopoint},
        {TqDb3dPolyline::desc(), false, TqSt::kProjectionGeoline},
        {ZcDbLine::desc(), false, TqSt::kProjectionPlatformLine},
        {TqDbLine::desc(), false, TqSt::kProjectionLine},
        {ZcDbArc::desc(), false, TqSt::kProjectionPlatformArc},
        {ZcDbCircle::desc(), false, TqSt::kProjectionPlatformArc},
        {TqDbArc::desc(), false, TqSt::kProjectionArc},
        {TqDbSpiral::desc(), false, TqSt::kProjectionClothoid},
        {TqDbNet::desc(), false, TqSt::kProjectionNetwork},
    };
    for (const auto& test : tests)
        if (test.exact ? projectionIsExactly(entity, test.cls)
                       : projectionIsKindOf(entity, test.cls))
            return test.type;
    // Also the kind of an entity that cannot be opened; updateProjection keeps the stored offset
    // for it.
    return TqSt::kProjectionObject;
}

}  // namespace

TqRsSectionViewProjection::TqRsSectionViewProjection(double offset, double elevation,
                                                     ZcDbObject* owner)
    : TqRsObject(owner), m_position(offset, elevation) {}

TqRsSectionViewProjection::TqRsSectionViewProjection(const TqRsSectionViewProjection& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewProjection& TqRsSectionViewProjection::operator=(
    const TqRsSectionViewProjection& other) {
    if (this == &other) return *this;
    // The link to the set is not among the fields copied here: a target keeps its own, and its new
    // name is not checked against the set.
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    m_position = other.m_position;
    m_visibility = other.m_visibility;
    m_labelStyleId = other.m_labelStyleId;
    m_objectType = other.m_objectType;
    m_semanticMaterial = other.m_semanticMaterial;
    m_semanticDiameter = other.m_semanticDiameter;
    m_semanticCount = other.m_semanticCount;
    m_semanticNote = other.m_semanticNote;
    m_elevationType = other.m_elevationType;
    m_elevationDelta = other.m_elevationDelta;
    m_elevationSurface = other.m_elevationSurface;
    m_projectionEntityId = other.m_projectionEntityId;
    m_objectName = other.m_objectName;
    m_objectLayerName = other.m_objectLayerName;
    return *this;
}

TqRsSectionViewProjection::~TqRsSectionViewProjection() = default;

// The kind, object name and layer have getters only, because they follow from the entity and are
// set with its id. The setters of the name and the id are written out below, as they do more than
// store a value. offset and elevation are the x and y of the position, so setting either changes
// the point that position() returns.
TQSC_FIELD_GETTER(TqRsSectionViewProjection, CString, name, m_name)
TQSC_FIELD_GETTER(TqRsSectionViewProjection, TqSt::ProjectionObjectType, objectType, m_objectType)
TQSC_FIELD_GETTER(TqRsSectionViewProjection, ZcDbObjectId, projectionEntityId, m_projectionEntityId)
TQSC_FIELD_GETTER(TqRsSectionViewProjection, CString, objectName, m_objectName)
TQSC_FIELD_GETTER(TqRsSectionViewProjection, CString, objectLayerName, m_objectLayerName)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, CString, const CString&, description,
                     setDescription, m_description)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, ZcGePoint2d, const ZcGePoint2d&, position,
                     setPosition, m_position)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, double, double, offset, setOffset, m_position.x)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, double, double, elevation, setElevation,
                     m_position.y)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, bool, bool, visibility, setVisibility, m_visibility)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, ZcDbObjectId, const ZcDbObjectId&, labelStyleId,
                     setLabelStyleId, m_labelStyleId)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, CString, const CString&, semanticMaterial,
                     setSemanticMaterial, m_semanticMaterial)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, double, double, semanticDiameter,
                     setSemanticDiameter, m_semanticDiameter)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, int, int, semanticCount, setSemanticCount,
                     m_semanticCount)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, CString, const CString&, semanticNote,
                     setSemanticNote, m_semanticNote)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, TqSt::ProjectionElevationType,
                     TqSt::ProjectionElevationType, elevationType, setElevationType,
                     m_elevationType)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, double, double, elevationDelta, setElevationDelta,
                     m_elevationDelta)
TQSC_FIELD_ACCESSORS(TqRsSectionViewProjection, CString, const CString&, elevationSurface,
                     setElevationSurface, m_elevationSurface)

bool TqRsSectionViewProjection::setName(const CString& name) {
    // Write access is asserted only once the name is known to change, so a refused name needs read
    // access alone. The comparison ignores case: "Pipe" cannot be renamed to "PIPE".
    assertReadEnabled();
    if (name.IsEmpty() || m_name.CompareNoCase(name) == 0) return false;
    if (m_set && m_set->contains(name)) return false;
    assertWriteEnabled();
    m_name = name;
    return true;
}

bool TqRsSectionViewProjection::isValid() const {
    assertReadEnabled();
    // -1e20 in either coordinate marks a missing value. The test is exact, so the marker has to be
    // assigned as it is and not come out of arithmetic.
    return m_position.x != -1e20 && m_position.y != -1e20;
}

// Takes the kind, name and layer from the entity along with its id. They are reset first, so an
// entity that does not open leaves kProjectionObject and empty names, while the id held before
// stays, as the new one is stored at the very end.
void TqRsSectionViewProjection::setProjectionEntityId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_objectType = TqSt::kProjectionObject;
    m_objectName.Empty();
    m_objectLayerName.Empty();
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return;
    m_objectType = projectionKindOf(entity.object());
    // The casts here and below rest on projectionKindOf, which gives these two kinds only to a
    // TqDbPoint and to a TqDbNet or a class derived from it. Other kinds keep an empty object
    // name.
    if (m_objectType == TqSt::kProjectionGeopoint)
        m_objectName = static_cast<const TqDbPoint*>(entity.object())->GetName();
    if (m_objectType == TqSt::kProjectionNetwork)
        m_objectName = static_cast<const TqDbNet*>(entity.object())->uniqueName();
    m_objectLayerName = tqstGetLayerName(entity->layerId());
    m_projectionEntityId = id;
}

CString TqRsSectionViewProjection::objectTypeName() const {
    // The captions are the projection sources' own.
    TqRsProjectionSource caption;
    caption.setObjectType(objectType());
    return caption.objectTypeName();
}

TqDbSectionView* TqRsSectionViewProjection::ownerSectionView() const {
    return TqDbSectionView::cast(ownerDbObject());
}

// Recomputes the position on the sample line; false when there is no line or no offset or
// elevation can be found. The entity's kind and names are refreshed even when the answer is false.
bool TqRsSectionViewProjection::updateProjection(const TqDbSampleLine* line) {
    assertWriteEnabled();
    // Has to come first: the entity may have been changed or erased since the last update, and the
    // branches below choose by the kind set here.
    setProjectionEntityId(m_projectionEntityId);
    if (!line) return false;
    // Both start as missing, so a branch that finds nothing needs no flag of its own.
    double offset = tqsc::kProjectionNoValue;
    double z = tqsc::kProjectionNoValue;
    if (m_objectType == TqSt::kProjectionObject) {
        // With no known way to project such an object its offset stays and z is still missing. The
        // elevation can then come only from the stored value, a section or a surface; with a pipe
        // type the update ends in false.
        offset = m_position.x;
    } else {
        ZcDbObjectPointer<ZcDbEntity> entity(m_projectionEntityId, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) return false;
        if (m_objectType == TqSt::kProjectionPlatformPoint ||
            m_objectType == TqSt::kProjectionPlatformBlock ||
            m_objectType == TqSt::kProjectionGeopoint) {
            ZcGePoint3d position;
            double at = 0.0;
            // The offset is taken only when the entity yields a point and the line can project it;
            // otherwise it stays missing and the update stops below.
            if (tqsc::projectionPointOf(entity.object(), position, z) &&
                line->getProjection(position, at))
                offset = at;
        } else if (const ZcDbCurve* curve = ZcDbCurve::cast(entity.object())) {
            ZcGePoint2dArray crossings;
            if (line->getProjection(curve, crossings) && !crossings.isEmpty()) {
                // The first crossing alone counts, x as the offset and y as the elevation, even
                // when the curve meets the line several times.
                offset = crossings[0].x;
                z = crossings[0].y;
                tqsc::projectionNetworkElevation(entity.object(), line, offset, m_elevationType, z);
            }
        }
    }
    // Leaves before the position is touched, so an object that misses the line keeps its old
    // place.
    if (offset == tqsc::kProjectionNoValue) return false;
    m_position.x = offset;
    double elevation = 0.0;
    switch (m_elevationType) {
        case TqSt::kProjectionElevationObject:
            // The stored elevation wins over the one found above: when the entity moves, only the
            // offset follows.
            z = m_position.y;
            break;
        // The delta is added to the elevation found on the object: 120 with a delta of -0.5 gives
        // 119.5. The three types are treated alike here; which one it is matters only to
        // projectionNetworkElevation above.
        case TqSt::kProjectionElevationPipeHalf:
        case TqSt::kProjectionElevationPipeFull:
        case TqSt::kProjectionElevationPipe:
            // An absent elevation stays absent whatever the delta.
            if (z != tqsc::kProjectionNoValue) z += m_elevationDelta;
            break;
        // The section's elevation replaces the object's and the delta is added to it: an object at
        // 98, a section at 101 and a delta of 0.5 give 101.5. When the section has no answer, z
        // stays 98 without the delta. The surface type below works the same way.
        case TqSt::kProjectionElevationSection:
            if (tqsc::projectionSectionElevation(line, m_elevationSurface, offset, elevation))
                z = elevation + m_elevationDelta;
            break;
        case TqSt::kProjectionElevationSurface:
            if (tqsc::projectionSurfaceElevation(line, m_elevationSurface, offset, elevation))
                z = elevation + m_elevationDelta;
            break;
        default:
            break;
    }
    // The new offset has already been stored by now, so a false answer from here comes with the
    // old elevation and the new offset.
    if (z == tqsc::kProjectionNoValue) return false;
    m_position.y = z;
    return true;
}

// The order and widths must match dwgInFields; the version comes first because it decides how much
// is read.
Zcad::ErrorStatus TqRsSectionViewProjection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeDouble(m_position.x);
    filer->writeDouble(m_position.y);
    filer->writeBool(m_visibility);
    // A hard pointer keeps the style from being purged while the projection uses it. The entity
    // further down gets a soft pointer, which does not protect it, so it may be gone when the
    // projection is next updated.
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeInt32(m_objectType);
    filer->writeString(m_semanticMaterial.GetString());
    filer->writeDouble(m_semanticDiameter);
    filer->writeInt32(m_semanticCount);
    filer->writeString(m_semanticNote.GetString());
    filer->writeInt32(m_elevationType);
    filer->writeDouble(m_elevationDelta);
    filer->writeString(m_elevationSurface.GetString());
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_projectionEntityId));
    // These two stay at the end of the record: dwgInFields reads them from version 2 on and stops
    // before them in version 1.
    filer->writeString(m_objectName.GetString());
    filer->writeString(m_objectLayerName.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewProjection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1 && version != 2) return filer->filerStatus();
    // The fields are read into a copy, so a filer that fails midway leaves this object as it was.
    // The copy starts with the present values, which remain for whatever the record does not hold.
    TqRsSectionViewProjection read(*this);
    std::wstring name, description, material, note, surface, objectName, layerName;
    ZcDbSoftPointerId entity;
    filer->readString(name);
    filer->readString(description);
    filer->readDouble(&read.m_position.x);
    filer->readDouble(&read.m_position.y);
    filer->readBool(&read.m_visibility);
    tqsc::readHardId(filer, read.m_labelStyleId);
    // The enumerations are read as 32-bit integers, the width dwgOutFields writes.
    tqbsReadEnum<std::int32_t>(filer, read.m_objectType);
    filer->readString(material);
    filer->readDouble(&read.m_semanticDiameter);
    filer->readInt32(&read.m_semanticCount);
    filer->readString(note);
    tqbsReadEnum<std::int32_t>(filer, read.m_elevationType);
    filer->readDouble(&read.m_elevationDelta);
    filer->readString(surface);
    filer->readSoftPointerId(&entity);
    if (version >= 2) {
        filer->readString(objectName);
        filer->readString(layerName);
    }
    // One check stands for all the reads above; the strings and the id are moved into the copy
    // only after it.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    read.m_name = name.c_str();
    read.m_description = description.c_str();
    read.m_semanticMaterial = material.c_str();
    read.m_semanticNote = note.c_str();
    read.m_elevationSurface = surface.c_str();
    read.m_projectionEntityId = entity;
    // For version 1 the object name and layer stay as they were until the next
    // setProjectionEntityId or updateProjection takes them from the entity.
    if (version >= 2) {
        read.m_objectName = objectName.c_str();
        read.m_objectLayerName = layerName.c_str();
    }
    // The assignment below also runs the base class's, so the owner is remembered here and set
    // again afterwards; without it ownerSectionView could lose the view.
    ZcDbObject* owner = ownerDbObject();
    *this = read;
    setOwnerDbObject(owner);
    return Zcad::eOk;
}
