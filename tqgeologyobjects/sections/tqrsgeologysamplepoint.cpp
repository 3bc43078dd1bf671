/*
 * Turns one defining point of a sample line into a plan position and a distance along that line.
 * The position comes from a borehole or from the stored coordinate and elevation, depending on the
 * type, and station() hands it to the owning line to be measured. The owner is found by casting
 * the owning object, so a point outside a sample line keeps its values but has no station. Filing
 * uses one fixed field order and stores nothing until the whole record has been read.
 */
#include "tqgeologyobjects/tqrsgeologysamplepoint.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "zrx/db/zdbobjectpointer.h"

TqRsGeologySamplePoint::TqRsGeologySamplePoint(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsGeologySamplePoint::TqRsGeologySamplePoint(const TqRsGeologySamplePoint& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsGeologySamplePoint& TqRsGeologySamplePoint::operator=(const TqRsGeologySamplePoint& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    // The fields are copied directly instead of through the setters, so assigning a point does not
    // rebuild the owning line.
    m_type = other.m_type;
    m_boreholeId = other.m_boreholeId;
    m_coordinate = other.m_coordinate;
    m_elevation = other.m_elevation;
    return *this;
}

TqRsGeologySamplePoint::~TqRsGeologySamplePoint() = default;

TqGo::SamplePointType TqRsGeologySamplePoint::type() const {
    assertReadEnabled();
    return m_type;
}

ZcDbObjectId TqRsGeologySamplePoint::boreholeId() const {
    assertReadEnabled();
    return m_boreholeId;
}

void TqRsGeologySamplePoint::setBoreholeId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_boreholeId = id;
    // The id is kept for every type, but position() reads it only for a borehole point. It is
    // stored before the rebuild so that a line asking for this point's position meets the new
    // borehole.
    if (m_type == TqGo::kSamplePointBorehole) updateOwnerLine();
}

ZcGePoint2d TqRsGeologySamplePoint::coordinate() const {
    assertReadEnabled();
    return m_coordinate;
}

void TqRsGeologySamplePoint::setCoordinate(const ZcGePoint2d& coordinate) {
    assertWriteEnabled();
    m_coordinate = coordinate;
    // A kSamplePointCoordinateFixed point also takes its position from the coordinate, yet storing
    // one here does not rebuild the line.
    if (m_type == TqGo::kSamplePointCoordinate) updateOwnerLine();
}

double TqRsGeologySamplePoint::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

void TqRsGeologySamplePoint::setElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
}

ZcGePoint3d TqRsGeologySamplePoint::position() const {
    assertReadEnabled();
    // Only x and y carry the marker, and z is an ordinary 0, so test x or y to recognise a missing
    // position.
    const ZcGePoint3d none(kNoValue, kNoValue, 0.0);
    switch (m_type) {
        case TqGo::kSamplePointBorehole: {
            ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholeId, ZcDb::kForRead);
            return borehole.openStatus() == Zcad::eOk ? borehole->position() : none;
        }
        case TqGo::kSamplePointCoordinate:
        case TqGo::kSamplePointCoordinateFixed:
            return ZcGePoint3d(m_coordinate.x, m_coordinate.y, m_elevation);
    }
    // Reached when the type matches none of the cases.
    return none;
}

double TqRsGeologySamplePoint::station() const {
    TqDbGeologySampleLine* line = ownerSampleLine();
    if (!line) return kNoValue;
    double distance = 0.0;
    // A position the line cannot measure ends in the same marker as a missing line, so callers
    // cannot tell the two apart.
    return line->getDistAtPoint(position(), distance) == Zcad::eOk ? distance : kNoValue;
}

TqDbGeologySampleLine* TqRsGeologySamplePoint::ownerSampleLine() const {
    return TqDbGeologySampleLine::cast(ownerDbObject());
}

void TqRsGeologySamplePoint::updateOwnerLine() {
    if (TqDbGeologySampleLine* line = ownerSampleLine()) line->updateLine();
}

Zcad::ErrorStatus TqRsGeologySamplePoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // dwgInFields reads these fields in the same order and widths, so a change here needs the same
    // change there and a new version number.
    filer->writeUInt8(m_type);
    filer->writeHardPointerId(ZcDbHardPointerId(m_boreholeId));
    filer->writePoint2d(m_coordinate);
    filer->writeDouble(m_elevation);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySamplePoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // The values are read into locals and stored only after the status check, so a failed read
    // leaves the point as it was.
    std::uint8_t type = TqGo::kSamplePointCoordinate;
    ZcDbObjectId borehole;
    ZcGePoint2d coordinate;
    double elevation = 0.0;
    filer->readUInt8(&type);
    tqgo::readHardId(filer, borehole);
    filer->readPoint2d(&coordinate);
    filer->readDouble(&elevation);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_type = static_cast<TqGo::SamplePointType>(type);
    m_boreholeId = borehole;
    m_coordinate = coordinate;
    m_elevation = elevation;
    return Zcad::eOk;
}
