/*
 * Keeps one projected object of a sample line: its own copy of a projection source and the points
 * that source gave. updateProjection turns the one into the other: it opens the source's entity,
 * projects it through the owning line and then settles each point's elevation by the source's
 * rule. setFromOldProjection fills the record from an older mark and ends in the same call. Both
 * work through the owner, so the record must have been given its sample line first. Filing puts
 * the version ahead of the record's fields and the source last, and reading gathers it all in
 * locals before it touches the record.
 */
#include "tqsectionobjects/tqrsprojectionsection.h"

#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "../internal/tqscprojection.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqrsprojectionsectionset.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

TqRsProjectionSection::TqRsProjectionSection(const TqRsProjectionSource* source, ZcDbObject* owner)
    : TqRsObject(owner), m_points(0, 8) {
    // From here on m_source is never null: setOwnerDbObject, source, operator= and the filing
    // methods all dereference it without a check.
    m_source = source ? new TqRsProjectionSource(*source) : new TqRsProjectionSource();
    m_source->setOwnerDbObject(owner);
}

// The empty source is allocated before the assignment because operator= copies into *m_source and
// does not create one.
TqRsProjectionSection::TqRsProjectionSection(const TqRsProjectionSection& other)
    : TqRsObject(other), m_points(0, 8), m_source(new TqRsProjectionSource()) {
    *this = other;
}

TqRsProjectionSection& TqRsProjectionSection::operator=(const TqRsProjectionSection& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    m_type = other.m_type;
    m_points = other.m_points;
    m_visibility = other.m_visibility;
    m_styleId = other.m_styleId;
    m_pointLabelStyleId = other.m_pointLabelStyleId;
    m_segmentLabelStyleId = other.m_segmentLabelStyleId;
    *m_source = *other.m_source;
    // Comes after the copy, so that the source ends up with this record's owner whatever the
    // assignment left in it.
    m_source->setOwnerDbObject(ownerDbObject());
    return *this;
}

TqRsProjectionSection::~TqRsProjectionSection() {
    // Each record holds a source of its own, since both constructors allocate one and assignment
    // copies the contents, not the pointer. Deleting it here therefore leaves other records
    // intact.
    delete m_source;
}

void TqRsProjectionSection::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_source->setOwnerDbObject(owner);
}

TQSC_FIELD_GETTER(TqRsProjectionSection, CString, name, m_name)
TQSC_FIELD_ACCESSORS(TqRsProjectionSection, CString, const CString&, description, setDescription,
                     m_description)
TQSC_FIELD_ACCESSORS(TqRsProjectionSection, TqSt::ProjectionType, TqSt::ProjectionType, type,
                     setType, m_type)
TQSC_FIELD_ACCESSORS(TqRsProjectionSection, bool, bool, visibility, setVisibility, m_visibility)
TQSC_FIELD_ACCESSORS(TqRsProjectionSection, ZcDbObjectId, const ZcDbObjectId&, styleId, setStyleId,
                     m_styleId)
TQSC_FIELD_ACCESSORS(TqRsProjectionSection, ZcDbObjectId, const ZcDbObjectId&, pointLabelStyleId,
                     setPointLabelStyleId, m_pointLabelStyleId)
TQSC_FIELD_ACCESSORS(TqRsProjectionSection, ZcDbObjectId, const ZcDbObjectId&, segmentLabelStyleId,
                     setSegmentLabelStyleId, m_segmentLabelStyleId)

bool TqRsProjectionSection::setName(const CString& name) {
    assertReadEnabled();
    // A change of letter case alone is refused as well: with "Axis" stored, "AXIS" answers false
    // and the old spelling stays.
    if (name.IsEmpty() || m_name.CompareNoCase(name) == 0) return false;
    // The record's own name was ruled out above, so a hit in the set is another record. Without an
    // owning line there is nothing to compare with and the name is taken.
    if (const TqDbSampleLine* line = ownerSampleLine())
        if (line->projectionSet().contains(name)) return false;
    // Write access is asked for only once the name is accepted; a refused name needs no more than
    // read access.
    assertWriteEnabled();
    m_name = name;
    return true;
}

int TqRsProjectionSection::pointCount() const {
    assertReadEnabled();
    return m_points.length();
}

ZcGePoint2d TqRsProjectionSection::pointAt(int index) const {
    assertReadEnabled();
    return m_points[index];
}

void TqRsProjectionSection::setPointAt(int index, const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_points[index] = point;
}

void TqRsProjectionSection::appendPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_points.append(point);
}

void TqRsProjectionSection::removePointAt(int index) {
    assertWriteEnabled();
    m_points.removeAt(index);
}

void TqRsProjectionSection::removePointALL() {
    assertWriteEnabled();
    // Sets the length only; the array keeps its buffer for the points that follow.
    m_points.setLogicalLength(0);
}

TqRsProjectionSource& TqRsProjectionSection::source() {
    return *m_source;
}

const TqRsProjectionSource& TqRsProjectionSection::source() const {
    return *m_source;
}

TqDbSampleLine* TqRsProjectionSection::ownerSampleLine() const {
    return TqDbSampleLine::cast(ownerDbObject());
}

// Works in two passes. The first replaces the points by a new projection of the entity, the second
// applies the elevation rule to each point. For kProjectionObject the first pass is left out, and
// the points already stored go straight to the second.
bool TqRsProjectionSection::updateProjection() {
    assertWriteEnabled();
    const TqDbSampleLine* line = ownerSampleLine();
    if (!line) return false;
    const TqSt::ProjectionObjectType kind = m_source->objectType();
    const TqSt::ProjectionElevationType rule = m_source->elevationType();
    const double delta = m_source->elevationDelta();
    if (kind != TqSt::kProjectionObject) {
        ZcDbObjectPointer<ZcDbEntity> entity(m_source->projectionEntityId(), ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) return false;
        // Cleared only after the entity has opened, as the return above has to leave the old
        // points in place. From here on the old points are gone, even if the projection gives
        // none.
        m_points.setLogicalLength(0);
        if (kind == TqSt::kProjectionPlatformPoint || kind == TqSt::kProjectionPlatformBlock ||
            kind == TqSt::kProjectionGeopoint) {
            // An object not of a point kind yields no point.
            ZcGePoint3d position;
            // Preset to the no-value mark, which ends up in y unless projectionPointOf supplies an
            // elevation.
            double elevation = tqsc::kProjectionNoValue, offset = 0.0;
            if (tqsc::projectionPointOf(entity.object(), position, elevation) &&
                line->getProjection(position, offset))
                m_points.append(ZcGePoint2d(offset, elevation));
        } else if (const ZcDbCurve* curve = ZcDbCurve::cast(entity.object())) {
            line->getProjection(curve, m_points);
            // Passes y by reference, so the elevation for offset x is settled in place before the
            // second pass looks at it.
            for (int i = 0; i < m_points.length(); ++i)
                tqsc::projectionNetworkElevation(entity.object(), line, m_points[i].x, rule,
                                                 m_points[i].y);
        }
    }
    // Reached with an empty list also by a kProjectionObject record without stored points, and by
    // an entity that is neither of a point kind nor a curve.
    if (m_points.isEmpty()) return false;
    for (int i = 0; i < m_points.length(); ++i) {
        ZcGePoint2d& point = m_points[i];
        switch (rule) {
            // These rules add the delta to the y already there, which is right only once per
            // projection. A projected y of 101.5 with delta 0.3 gives 101.8 on every update, since
            // the first pass starts afresh. A stored point would climb to 101.8, then 102.1, which
            // is why kProjectionObject is left out.
            case TqSt::kProjectionElevationPipeHalf:
            case TqSt::kProjectionElevationPipeFull:
            case TqSt::kProjectionElevationPipe:
                // Points entered by hand stay as stored; an absent elevation
                // stays absent.
                if (kind != TqSt::kProjectionObject && point.y != tqsc::kProjectionNoValue)
                    point.y += delta;
                break;
            // Sets y outright instead of adding to it, so stored points can be included and
            // repeated updates agree: a found elevation of 98.2 with delta 0.5 gives 98.7 each
            // time. Where none is found at this offset, y stays as it was.
            case TqSt::kProjectionElevationSection: {
                double elevation = 0.0;
                if (tqsc::projectionSectionElevation(line, m_source->elevationObjectName(), point.x,
                                                     elevation))
                    point.y = elevation + delta;
                break;
            }
            case TqSt::kProjectionElevationSurface: {
                double elevation = 0.0;
                if (tqsc::projectionSurfaceElevation(line, m_source->elevationObjectName(), point.x,
                                                     elevation))
                    point.y = elevation + delta;
                break;
            }
            // Under other rules y stays as the first pass or the stored list gave it, and the
            // delta is not used.
            default:
                break;
        }
    }
    return true;
}

// Moves the mark's fields into the source first, then into the record, because updateProjection
// reads kind, entity, rule and delta from the source.
bool TqRsProjectionSection::setFromOldProjection(const TqRsSectionViewProjection* old) {
    if (!old) return false;
    assertWriteEnabled();
    m_source->setName(old->name());
    m_source->setDescription(old->description());
    m_source->setProjectionEntityId(old->projectionEntityId());
    m_source->setObjectType(old->objectType());
    m_source->setObjectName(old->objectName());
    m_source->setElevationType(old->elevationType());
    m_source->setElevationObjectName(old->elevationSurface());
    m_source->setElevationDelta(old->elevationDelta());
    m_source->setSemanticMaterial(old->semanticMaterial());
    m_source->setSemanticDiameter(old->semanticDiameter());
    m_source->setSemanticCount(old->semanticCount());
    m_source->setSemanticNote(old->semanticNote());
    // Stored directly and not through setName, so the name is not compared with those of the set
    // here.
    m_name = old->name();
    m_description = old->description();
    m_points.setLogicalLength(0);
    // The old position seeds the list. For kProjectionObject it is the point the elevation rule
    // then works on; for other kinds the new projection replaces it, but it remains if the entity
    // does not open.
    m_points.append(old->position());
    m_pointLabelStyleId = old->labelStyleId();
    // A false answer undoes nothing: the fields taken from the old mark stay.
    return updateProjection();
}

Zcad::ErrorStatus TqRsProjectionSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order of the writes below is the file format; dwgInFields must read the same fields with
    // the same widths.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeInt8(m_type);
    filer->writeInt32(m_points.length());
    for (int i = 0; i < m_points.length(); ++i) filer->writePoint2d(m_points[i]);
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(ZcDbHardPointerId(m_styleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_pointLabelStyleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_segmentLabelStyleId));
    // Stops before the source when a write has already failed.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    return m_source->dwgOutFields(filer);
}

Zcad::ErrorStatus TqRsProjectionSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // The reads below know the current layout only, so with another version nothing is read and
    // the record stays as it is.
    if (version != kCurrentVersionNumber) return filer->filerStatus();
    std::wstring name, description;
    TqSt::ProjectionType type = TqSt::kProjectionTypeNone;
    ZcGePoint2dArray points(0, 8);
    bool visibility = true;
    ZcDbObjectId style, pointLabelStyle, segmentLabelStyle;
    filer->readString(name);
    filer->readString(description);
    tqbsReadEnum<std::int8_t>(filer, type);
    // The points one by one, so that a damaged count sizes nothing.
    Zcad::ErrorStatus es = tqbsReadList(filer, [&] {
        ZcGePoint2d point;
        const Zcad::ErrorStatus read = filer->readPoint2d(&point);
        if (read == Zcad::eOk) points.append(point);
        return read;
    });
    if (es != Zcad::eOk) return es;
    filer->readBool(&visibility);
    tqsc::readHardId(filer, style);
    tqsc::readHardId(filer, pointLabelStyle);
    tqsc::readHardId(filer, segmentLabelStyle);
    // The single reads before and after the points are not checked one by one; the filer's status
    // answers for them together, before the source is read.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The source too is read into a local, so a failure inside it still leaves the record whole.
    TqRsProjectionSource source;
    if ((es = source.dwgInFields(filer)) != Zcad::eOk) return es;
    m_name = name.c_str();
    m_description = description.c_str();
    m_type = type;
    m_points = points;
    m_visibility = visibility;
    m_styleId = style;
    m_pointLabelStyleId = pointLabelStyle;
    m_segmentLabelStyleId = segmentLabelStyle;
    *m_source = source;
    // The local source was made without an owner, so the record's owner is set again after the
    // copy.
    m_source->setOwnerDbObject(ownerDbObject());
    return filer->filerStatus();
}
