// The first-generation grading's DWG record (version 2, versions 0 to 2
// read) and its DXF record, which carries only the version.
#include "internal/tqsfgradeshared.h"
#include "tqsurfaceobjects/tqdbgrade.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

// The record is a plain sequence without field tags, so the order here has to match readFields()
// item by item. A field added, dropped or moved on one side alone shifts everything read after it.
Zcad::ErrorStatus TqDbGrade::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version comes right after the base class's data, because the reader needs it before it
    // can interpret the rest. Later writes are not checked one by one; the filer's status at the
    // end answers for them.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    tqsfgrade::writeByte(filer, m_gradeSide);
    filer->writeDouble(m_baseElevation);
    filer->writeDouble(m_stepElevation);
    // The footprint files its own fields in the middle of this record, so its layout is part of
    // this one.
    m_footprint.dwgOutFields(filer);
    tqsfgrade::writeByte(filer, m_coordType);
    tqsfgrade::writeByte(filer, m_gradeTarget);
    filer->writeString(m_targetSurfaceName.GetString());
    filer->writeDouble(m_targetElevation);
    tqsfgrade::writeByte(filer, m_targetElevationType);
    filer->writeDouble(m_targetDistance);
    tqsfgrade::writeByte(filer, m_targetDistanceType);
    tqsfgrade::writeRegions(filer, m_targetRegions);
    filer->writeDouble(m_minimalRegionLength);
    tqsfgrade::writeByte(filer, m_cutSlopeType);
    filer->writeDouble(m_cutSlopeValue);
    tqsfgrade::writeByte(filer, m_fillSlopeType);
    filer->writeDouble(m_fillSlopeValue);
    ZcGeDwgIO::outFields(filer, m_slopeTags);
    tqsfgrade::writeByte(filer, m_convexType);
    ZcGeDwgIO::outFields(filer, m_convexTypes);
    tqsfgrade::writeByte(filer, m_accuracyType);
    filer->writeDouble(m_stepLine);
    filer->writeDouble(m_stepArc);
    // Parts are filed in the order of their enumeration. The footprint has no visible flag, and
    // only the parts up to kPartFillDaylight carry a linetype. Reordering or extending the
    // enumeration therefore changes the record's layout.
    for (int p = 0; p < kPartCount; ++p) {
        if (p != kPartFootprint) filer->writeBool(m_parts[p].visible);
        m_parts[p].color.dwgOut(filer);
        if (p <= kPartFillDaylight) filer->writeSoftPointerId(m_parts[p].linetype);
    }
    filer->writeBool(m_gripFootprint);
    filer->writeBool(m_gripTargetRegion);
    filer->writeBool(m_gripSlopeTag);
    filer->writeBool(m_gripSlopeValue);
    // The calculated geometry is saved as well, so a loaded grading can be drawn without
    // calculating again.
    tqsfgrade::writeGeometry(filer, m_cutDaylights);
    tqsfgrade::writeGeometry(filer, m_fillDaylights);
    tqsfgrade::writeGeometry(filer, m_cutProjections);
    tqsfgrade::writeGeometry(filer, m_fillProjections);
    tqsfgrade::writeGeometry(filer, m_cutPolygons);
    tqsfgrade::writeGeometry(filer, m_fillPolygons);
    tqsfgrade::writeGeometry(filer, m_reservedPolylines);
    tqsfgrade::writeGeometry(filer, m_boundaries);
    return filer->filerStatus();
}

// Reads in three steps: the base class's data, the version, then the fields through readFields().
// The old contents are cleared only once the version has been accepted.
Zcad::ErrorStatus TqDbGrade::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A newer record is refused before anything changes.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    clearData();
    // Version 0 is not read into fields: the object has been cleared, and the status asks the host
    // to keep it as a proxy.
    if (version == 0) return Zcad::eMakeMeProxy;
    es = readFields(filer, version);
    // A damaged record leaves no half-read results behind.
    if (es != Zcad::eOk) clearData();
    return es;
}

// Mirrors dwgOutFields() and relies on dwgInFields() to clear the object before and, on failure,
// after. Simple fields are read without a check each; the filer's status is looked at before the
// geometry lists and again at the end.
Zcad::ErrorStatus TqDbGrade::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    tqsfgrade::readText(filer, m_name);
    tqsfgrade::readText(filer, m_description);
    tqsfgrade::readByte(filer, m_gradeSide);
    filer->readDouble(&m_baseElevation);
    filer->readDouble(&m_stepElevation);
    // The nested footprint and the regions report their own status, and reading stops there, since
    // the position of every later field depends on them.
    Zcad::ErrorStatus es = m_footprint.dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    tqsfgrade::readByte(filer, m_coordType);
    tqsfgrade::readByte(filer, m_gradeTarget);
    tqsfgrade::readText(filer, m_targetSurfaceName);
    filer->readDouble(&m_targetElevation);
    tqsfgrade::readByte(filer, m_targetElevationType);
    filer->readDouble(&m_targetDistance);
    tqsfgrade::readByte(filer, m_targetDistanceType);
    if ((es = tqsfgrade::readRegions(filer, m_targetRegions)) != Zcad::eOk) return es;
    filer->readDouble(&m_minimalRegionLength);
    tqsfgrade::readByte(filer, m_cutSlopeType);
    filer->readDouble(&m_cutSlopeValue);
    tqsfgrade::readByte(filer, m_fillSlopeType);
    filer->readDouble(&m_fillSlopeValue);
    ZcGeDwgIO::inFields(filer, m_slopeTags);
    tqsfgrade::readByte(filer, m_convexType);
    ZcGeDwgIO::inFields(filer, m_convexTypes);
    tqsfgrade::readByte(filer, m_accuracyType);
    filer->readDouble(&m_stepLine);
    filer->readDouble(&m_stepArc);
    // The same two conditions as in the writer decide which parts have a visible flag and a
    // linetype.
    for (int p = 0; p < kPartCount; ++p) {
        if (p != kPartFootprint) filer->readBool(&m_parts[p].visible);
        m_parts[p].color.dwgIn(filer);
        if (p <= kPartFillDaylight) {
            ZcDbSoftPointerId id;
            filer->readSoftPointerId(&id);
            m_parts[p].linetype = id;
        }
    }
    filer->readBool(&m_gripFootprint);
    filer->readBool(&m_gripTargetRegion);
    filer->readBool(&m_gripSlopeTag);
    filer->readBool(&m_gripSlopeValue);
    // A failure among the simple fields ends the read here, before any geometry list is built.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The three loops follow the writer's order: daylights, projections, then the polygons with
    // the reserved polylines. The lists are grouped by element type, because segments are read
    // with a different size constant from polylines.
    for (ZcArray<ZcGePolyline3d*>* list : {&m_cutDaylights, &m_fillDaylights})
        if ((es = tqsfgrade::readGeometry(filer, *list, tqsfgrade::kPolylineBytes)) != Zcad::eOk)
            return es;
    for (ZcArray<ZcGeLineSeg3d*>* list : {&m_cutProjections, &m_fillProjections})
        if ((es = tqsfgrade::readGeometry(filer, *list, tqsfgrade::kSegmentBytes)) != Zcad::eOk)
            return es;
    for (ZcArray<ZcGePolyline3d*>* list : {&m_cutPolygons, &m_fillPolygons, &m_reservedPolylines})
        if ((es = tqsfgrade::readGeometry(filer, *list, tqsfgrade::kPolylineBytes)) != Zcad::eOk)
            return es;
    // The first records had no boundaries.
    if (version >= 2) es = tqsfgrade::readGeometry(filer, m_boundaries, tqsfgrade::kPolylineBytes);
    return es != Zcad::eOk ? es : filer->filerStatus();
}

Zcad::ErrorStatus TqDbGrade::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The subclass marker must stay the same text that dxfInFields() passes to readDxfVersion().
    filer->writeString(100, L"TqDbGrade");
    filer->writeInt32(90, static_cast<std::int32_t>(kCurrentVersionNumber));
    return filer->filerStatus();
}

// Past the base class's data only the version is read; no field of the grading is assigned here.
Zcad::ErrorStatus TqDbGrade::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer);
    if (es != Zcad::eOk) return filer->filerStatus();
    return tqsfgrade::readDxfVersion(filer, L"TqDbGrade", kCurrentVersionNumber);
}
