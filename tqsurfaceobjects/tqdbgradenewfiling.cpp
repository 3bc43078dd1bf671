// The grading object's DWG record (version 6; versions 1 to 6 read) and its
// DXF record, which carries the version only.
#include <string>
#include <utility>

#include "internal/tqsfgradeshared.h"
#include "tqbase/tqbsfiling.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// Smallest stored size of a corner record, which bounds its count.
constexpr std::size_t kGradeCornerBytes = 12;

// Reads an enum filed as a 32-bit integer, whatever its size in memory. It is the counterpart of
// the writeInt32 calls for the contour output settings.
template <class Enum>
void readGradeInt(ZcDbDwgFiler* filer, Enum& value) {
    tqbsReadEnum<std::int32_t>(filer, value);
}

// Files points first, then the three index arrays. The record has no field tags, so
// readGradeSurface must keep exactly this order.
void writeGradeSurface(ZcDbDwgFiler* filer, const TqDbGradeNew::GradeSurface& surface) {
    ZcGeDwgIO::outFields(filer, surface.points);
    ZcGeDwgIO::outFields(filer, surface.index1);
    ZcGeDwgIO::outFields(filer, surface.index2);
    ZcGeDwgIO::outFields(filer, surface.index3);
}

void readGradeSurface(ZcDbDwgFiler* filer, TqDbGradeNew::GradeSurface& surface) {
    ZcGeDwgIO::inFields(filer, surface.points);
    ZcGeDwgIO::inFields(filer, surface.index1);
    ZcGeDwgIO::inFields(filer, surface.index2);
    ZcGeDwgIO::inFields(filer, surface.index3);
}

// The display block of versions 1 to 3, read and dropped.
void skipGradeLegacyDisplay(ZcDbDwgFiler* filer) {
    // The values land in locals only to move the filer forward. The block holds 8 colours, 5 ids
    // and 11 flags in total, and reading one item too few or too many would shift all the geometry
    // that follows.
    ZcCmColor colour;
    ZcDbSoftPointerId id;
    bool flag = false;
    for (int i = 0; i < 5; ++i) {
        colour.dwgIn(filer);
        filer->readSoftPointerId(&id);
        filer->readBool(&flag);
    }
    for (int i = 0; i < 3; ++i) {
        colour.dwgIn(filer);
        filer->readBool(&flag);
    }
    for (int i = 0; i < 3; ++i) filer->readBool(&flag);
}

}  // namespace

// The order of these calls is the file format, and readFields must mirror it. A new field needs a
// higher version number and a matching version test there, or existing drawings will be misread.
// Single writes are not checked; a filer failure shows up in the status returned at the end.
Zcad::ErrorStatus TqDbGradeNew::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes before all own fields, since the reader needs it to decide which blocks
    // follow. It is the current number even for an object that was read from an older record.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    tqsfgrade::writeByte(filer, m_gradeSide);
    filer->writeDouble(m_baseElevation);
    filer->writeDouble(m_stepElevation);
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
    // Cut comes before fill in each pair. The lists hold two element types, polylines and
    // segments, so the reader takes them in three groups but in this same sequence.
    tqsfgrade::writeGeometry(filer, m_cutDaylights);
    tqsfgrade::writeGeometry(filer, m_fillDaylights);
    tqsfgrade::writeGeometry(filer, m_cutProjections);
    tqsfgrade::writeGeometry(filer, m_fillProjections);
    tqsfgrade::writeGeometry(filer, m_cutPolygons);
    tqsfgrade::writeGeometry(filer, m_fillPolygons);
    tqsfgrade::writeGeometry(filer, m_reservedPolylines);
    tqsfgrade::writeGeometry(filer, m_boundaries);
    filer->writeDouble(m_cutDeltaElevation);
    filer->writeDouble(m_fillDeltaElevation);
    filer->writeDouble(m_slopeLongLength);
    filer->writeDouble(m_slopeLongPercent);
    filer->writeDouble(m_slopeShortLength);
    filer->writeDouble(m_slopeShortPercent);
    // The short flag comes first.
    filer->writeInt32(m_slopeShortLengthByPercent ? 1 : 0);
    filer->writeInt32(m_slopeLongLengthByPercent ? 1 : 0);
    filer->writeInt32(m_reservedValue);
    filer->writeDouble(m_slopeShadingStep);
    // A soft pointer records a reference without owning its target, and the id is translated when
    // objects are copied between drawings.
    filer->writeSoftPointerId(m_contourId);
    m_contour.dwgOutFields(filer);
    filer->writeString(m_contourSurfaceName.GetString());
    filer->writeInt32(m_contourOutMode);
    filer->writeInt32(m_contourOutGradeType);
    filer->writeInt32(m_contourOutElevationType);
    filer->writeSoftPointerId(m_footprintObjectId);
    filer->writeBool(m_updateFromObject);
    filer->writeDouble(m_footprintStartParam);
    filer->writeDouble(m_footprintEndParam);
    // The count precedes the records, and each record is three 32-bit integers. Two corners
    // therefore take 4 + 2 * 12 = 28 bytes.
    filer->writeInt32(m_cornerSlovingArray.length());
    for (int i = 0; i < m_cornerSlovingArray.length(); ++i) {
        filer->writeInt32(m_cornerSlovingArray[i].cornerType);
        filer->writeInt32(m_cornerSlovingArray[i].cornerReserved);
        filer->writeInt32(m_cornerSlovingArray[i].solvingMethod);
    }
    // Only the style's fields are filed, without an object header, which is what the reader
    // expects from version 6 on.
    es = m_style.dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Here fill comes before cut, the reverse of the geometry lists above. The reader follows the
    // same order, so the two must be changed together.
    writeGradeSurface(filer, m_footprintSurface);
    writeGradeSurface(filer, m_fillSurface);
    writeGradeSurface(filer, m_cutSurface);
    return filer->filerStatus();
}

// Reads the base class part and the version itself, and leaves the remaining fields to readFields
// on a temporary object. The results are taken over only after that has succeeded.
Zcad::ErrorStatus TqDbGradeNew::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    clearData();
    // No record layout exists for version 0. This status asks the host to keep the object as a
    // proxy, with its data preserved, instead of failing the load.
    if (version == 0) return Zcad::eMakeMeProxy;
    // Read into a copy, so that a short or damaged record leaves the object
    // as it was; fields an older version lacks keep their values.
    TqDbGradeNew read;
    // With a version 1 record, for example, readFields never assigns m_cutDeltaElevation, so the
    // value copied in here is the one that comes back.
    read.copyFieldsFrom(*this);
    if ((es = read.readFields(filer, version)) != Zcad::eOk) return es;
    copyFieldsFrom(read);
    // These lists hold raw pointers. Swapping hands the new geometry to this object without
    // copying, and leaves the temporary with whatever this object held, so no pointer ends up in
    // two owners.
    std::swap(m_cutDaylights, read.m_cutDaylights);
    std::swap(m_fillDaylights, read.m_fillDaylights);
    std::swap(m_cutProjections, read.m_cutProjections);
    std::swap(m_fillProjections, read.m_fillProjections);
    std::swap(m_cutPolygons, read.m_cutPolygons);
    std::swap(m_fillPolygons, read.m_fillPolygons);
    std::swap(m_reservedPolylines, read.m_reservedPolylines);
    std::swap(m_boundaries, read.m_boundaries);
    return Zcad::eOk;
}

// Versions 1 to 3 carry the legacy display block. Version 2 adds the delta elevations, version 3
// the long and short slope settings, and version 4 the contour, footprint link, corners, style and
// surfaces. On an error the object may be half filled, which is why dwgInFields runs this on a
// temporary.
Zcad::ErrorStatus TqDbGradeNew::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    Zcad::ErrorStatus es = Zcad::eOk;
    tqsfgrade::readText(filer, m_name);
    tqsfgrade::readText(filer, m_description);
    tqsfgrade::readByte(filer, m_gradeSide);
    filer->readDouble(&m_baseElevation);
    filer->readDouble(&m_stepElevation);
    if ((es = m_footprint.dwgInFields(filer)) != Zcad::eOk) return es;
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
    // The plain reads above are not checked one by one. A failure among them is caught here,
    // before list sizes are taken from the record.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if (version <= 3) skipGradeLegacyDisplay(filer);
    // The element size passed along differs between polylines and segments, so the lists are read
    // in groups of one type.
    for (ZcArray<ZcGePolyline3d*>* list : {&m_cutDaylights, &m_fillDaylights})
        if ((es = tqsfgrade::readGeometry(filer, *list, tqsfgrade::kPolylineBytes)) != Zcad::eOk)
            return es;
    for (ZcArray<ZcGeLineSeg3d*>* list : {&m_cutProjections, &m_fillProjections})
        if ((es = tqsfgrade::readGeometry(filer, *list, tqsfgrade::kSegmentBytes)) != Zcad::eOk)
            return es;
    for (ZcArray<ZcGePolyline3d*>* list :
         {&m_cutPolygons, &m_fillPolygons, &m_reservedPolylines, &m_boundaries})
        if ((es = tqsfgrade::readGeometry(filer, *list, tqsfgrade::kPolylineBytes)) != Zcad::eOk)
            return es;
    if (version >= 2) {
        filer->readDouble(&m_cutDeltaElevation);
        filer->readDouble(&m_fillDeltaElevation);
    }
    if (version >= 3) {
        filer->readDouble(&m_slopeLongLength);
        filer->readDouble(&m_slopeLongPercent);
        filer->readDouble(&m_slopeShortLength);
        filer->readDouble(&m_slopeShortPercent);
        // The flags are filed as integers and any nonzero value counts as true. A failed read
        // keeps the existing flag instead of turning it off.
        std::int32_t shortFlag = 0, longFlag = 0;
        if (filer->readInt32(&shortFlag) == Zcad::eOk) m_slopeShortLengthByPercent = shortFlag != 0;
        if (filer->readInt32(&longFlag) == Zcad::eOk) m_slopeLongLengthByPercent = longFlag != 0;
        filer->readInt32(&m_reservedValue);
        filer->readDouble(&m_slopeShadingStep);
    }
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Older records end here. They hold no corner records, so updateCornerType() is called
    // instead, once the footprint is in place. Contour, style and surfaces keep the values the
    // object already had.
    if (version <= 3) {
        updateCornerType();
        return Zcad::eOk;
    }
    // The ids are read into soft pointer locals, the type readSoftPointerId works with, and then
    // assigned to the members.
    ZcDbSoftPointerId contourId, footprintId;
    filer->readSoftPointerId(&contourId);
    m_contourId = contourId;
    if ((es = m_contour.dwgInFields(filer)) != Zcad::eOk) return es;
    tqsfgrade::readText(filer, m_contourSurfaceName);
    readGradeInt(filer, m_contourOutMode);
    readGradeInt(filer, m_contourOutGradeType);
    readGradeInt(filer, m_contourOutElevationType);
    filer->readSoftPointerId(&footprintId);
    m_footprintObjectId = footprintId;
    filer->readBool(&m_updateFromObject);
    filer->readDouble(&m_footprintStartParam);
    filer->readDouble(&m_footprintEndParam);
    std::int32_t count = 0;
    // The record size lets a damaged count be rejected before the loop: with 120 bytes left, at 12
    // bytes each, no more than 10 corners can follow.
    if ((es = tqbsReadCount(filer, count, kGradeCornerBytes)) != Zcad::eOk) return es;
    // The array may hold entries copied from the target object, and append would add the filed
    // corners behind them.
    m_cornerSlovingArray.setLogicalLength(0);
    // Stops at the first filer error. A record read only in part may still be appended, but the
    // status check after the loop then makes the caller discard the whole object.
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        CornerSolving record;
        filer->readInt32(&record.cornerType);
        filer->readInt32(&record.cornerReserved);
        filer->readInt32(&record.solvingMethod);
        m_cornerSlovingArray.append(record);
    }
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Versions 4 and 5 filed the style as a whole object, header included.
    es = version >= 6 ? m_style.dwgInFields(filer) : m_style.dwgIn(filer);
    if (es != Zcad::eOk) return es;
    // Footprint, fill, cut: the order in which dwgOutFields files them.
    readGradeSurface(filer, m_footprintSurface);
    readGradeSurface(filer, m_fillSurface);
    readGradeSurface(filer, m_cutSurface);
    return filer->filerStatus();
}

// Writes the subclass marker under group 100, followed by the version under group 90. Footprint,
// settings and results are not carried over, so a DXF round trip does not restore the grade.
Zcad::ErrorStatus TqDbGradeNew::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"TqDbGradeNew");
    filer->writeInt32(90, static_cast<std::int32_t>(kCurrentVersionNumber));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGradeNew::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer);
    if (es != Zcad::eOk) return filer->filerStatus();
    // The class name has to equal the marker written by dxfOutFields, since it identifies this
    // class's section. No other member is assigned here.
    return tqsfgrade::readDxfVersion(filer, L"TqDbGradeNew", kCurrentVersionNumber);
}
