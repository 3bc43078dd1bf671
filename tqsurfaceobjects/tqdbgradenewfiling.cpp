// The grading object's DWG record (version 6; versions 1 to 6 read) and its
// DXF record, which carries the version only.
#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// The statuses of a DXF record out of its form.
constexpr auto kGradeNewDxfOrder = static_cast<Zcad::ErrorStatus>(50);
constexpr auto kGradeNewDxfFailed = static_cast<Zcad::ErrorStatus>(51);
constexpr auto kGradeNewDxfEnd = static_cast<Zcad::ErrorStatus>(41);

// Smallest stored sizes, which bound a count against the bytes left.
constexpr std::size_t kGradeRegionBytes = 16;
constexpr std::size_t kGradeListBytes = 4;
constexpr std::size_t kGradeSegmentBytes = 48;
constexpr std::size_t kGradeCornerBytes = 12;

void readGradeText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring value;
    if (filer->readString(value) == Zcad::eOk) text = value.c_str();
}

template <class Enum>
void readGradeByte(ZcDbDwgFiler* filer, Enum& value) {
    tqbsReadEnum<std::uint8_t>(filer, value);
}

template <class Enum>
void writeGradeByte(ZcDbDwgFiler* filer, Enum value) {
    filer->writeUInt8(static_cast<std::uint8_t>(value));
}

template <class Enum>
void readGradeInt(ZcDbDwgFiler* filer, Enum& value) {
    tqbsReadEnum<std::int32_t>(filer, value);
}

template <class T>
void writeGradeGeometry(ZcDbDwgFiler* filer, const ZcArray<T*>& list) {
    filer->writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i) ZcGeDwgIO::outFields(filer, *list[i]);
}

// Reads a whole list into `list` (emptied first); elements read before a
// failure are freed with the failure.
template <class T>
Zcad::ErrorStatus readGradeGeometry(ZcDbDwgFiler* filer, ZcArray<T*>& list, std::size_t bytes) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, bytes);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* item = new T();
        if (ZcGeDwgIO::inFields(filer, *item) != Zcad::eOk || filer->filerStatus() != Zcad::eOk) {
            delete item;
            return filer->filerStatus() != Zcad::eOk ? filer->filerStatus() : Zcad::eInvalidInput;
        }
        list.append(item);
    }
    return filer->filerStatus();
}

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

Zcad::ErrorStatus TqDbGradeNew::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    writeGradeByte(filer, m_gradeSide);
    filer->writeDouble(m_baseElevation);
    filer->writeDouble(m_stepElevation);
    m_footprint.dwgOutFields(filer);
    writeGradeByte(filer, m_coordType);
    writeGradeByte(filer, m_gradeTarget);
    filer->writeString(m_targetSurfaceName.GetString());
    filer->writeDouble(m_targetElevation);
    writeGradeByte(filer, m_targetElevationType);
    filer->writeDouble(m_targetDistance);
    writeGradeByte(filer, m_targetDistanceType);
    filer->writeInt32(m_targetRegions.length());
    for (int i = 0; i < m_targetRegions.length(); ++i) {
        const TargetRegion& region = m_targetRegions[i];
        filer->writeDouble(region.startParam);
        filer->writeDouble(region.endParam);
        writeGradeByte(filer, region.gradeTarget);
        filer->writeString(region.surfaceName.GetString());
        filer->writeDouble(region.elevation);
        writeGradeByte(filer, region.elevationType);
        filer->writeDouble(region.distance);
        writeGradeByte(filer, region.distanceType);
    }
    filer->writeDouble(m_minimalRegionLength);
    writeGradeByte(filer, m_cutSlopeType);
    filer->writeDouble(m_cutSlopeValue);
    writeGradeByte(filer, m_fillSlopeType);
    filer->writeDouble(m_fillSlopeValue);
    ZcGeDwgIO::outFields(filer, m_slopeTags);
    writeGradeByte(filer, m_convexType);
    ZcGeDwgIO::outFields(filer, m_convexTypes);
    writeGradeByte(filer, m_accuracyType);
    filer->writeDouble(m_stepLine);
    filer->writeDouble(m_stepArc);
    writeGradeGeometry(filer, m_cutDaylights);
    writeGradeGeometry(filer, m_fillDaylights);
    writeGradeGeometry(filer, m_cutProjections);
    writeGradeGeometry(filer, m_fillProjections);
    writeGradeGeometry(filer, m_cutPolygons);
    writeGradeGeometry(filer, m_fillPolygons);
    writeGradeGeometry(filer, m_reservedPolylines);
    writeGradeGeometry(filer, m_boundaries);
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
    filer->writeInt32(m_cornerSlovingArray.length());
    for (int i = 0; i < m_cornerSlovingArray.length(); ++i) {
        filer->writeInt32(m_cornerSlovingArray[i].cornerType);
        filer->writeInt32(m_cornerSlovingArray[i].cornerReserved);
        filer->writeInt32(m_cornerSlovingArray[i].solvingMethod);
    }
    es = m_style.dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    writeGradeSurface(filer, m_footprintSurface);
    writeGradeSurface(filer, m_fillSurface);
    writeGradeSurface(filer, m_cutSurface);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGradeNew::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    clearData();
    if (version == 0) return Zcad::eMakeMeProxy;
    // Read into a copy, so that a short or damaged record leaves the object
    // as it was; fields an older version lacks keep their values.
    TqDbGradeNew read;
    read.copyFieldsFrom(*this);
    if ((es = read.readFields(filer, version)) != Zcad::eOk) return es;
    copyFieldsFrom(read);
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

Zcad::ErrorStatus TqDbGradeNew::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    Zcad::ErrorStatus es = Zcad::eOk;
    readGradeText(filer, m_name);
    readGradeText(filer, m_description);
    readGradeByte(filer, m_gradeSide);
    filer->readDouble(&m_baseElevation);
    filer->readDouble(&m_stepElevation);
    if ((es = m_footprint.dwgInFields(filer)) != Zcad::eOk) return es;
    readGradeByte(filer, m_coordType);
    readGradeByte(filer, m_gradeTarget);
    readGradeText(filer, m_targetSurfaceName);
    filer->readDouble(&m_targetElevation);
    readGradeByte(filer, m_targetElevationType);
    filer->readDouble(&m_targetDistance);
    readGradeByte(filer, m_targetDistanceType);
    std::int32_t count = 0;
    if ((es = tqbsReadCount(filer, count, kGradeRegionBytes)) != Zcad::eOk) return es;
    m_targetRegions.setLogicalLength(0);
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        TargetRegion region;
        filer->readDouble(&region.startParam);
        filer->readDouble(&region.endParam);
        readGradeByte(filer, region.gradeTarget);
        readGradeText(filer, region.surfaceName);
        filer->readDouble(&region.elevation);
        readGradeByte(filer, region.elevationType);
        filer->readDouble(&region.distance);
        readGradeByte(filer, region.distanceType);
        m_targetRegions.append(region);
    }
    filer->readDouble(&m_minimalRegionLength);
    readGradeByte(filer, m_cutSlopeType);
    filer->readDouble(&m_cutSlopeValue);
    readGradeByte(filer, m_fillSlopeType);
    filer->readDouble(&m_fillSlopeValue);
    ZcGeDwgIO::inFields(filer, m_slopeTags);
    readGradeByte(filer, m_convexType);
    ZcGeDwgIO::inFields(filer, m_convexTypes);
    readGradeByte(filer, m_accuracyType);
    filer->readDouble(&m_stepLine);
    filer->readDouble(&m_stepArc);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if (version <= 3) skipGradeLegacyDisplay(filer);
    for (ZcArray<ZcGePolyline3d*>* list : {&m_cutDaylights, &m_fillDaylights})
        if ((es = readGradeGeometry(filer, *list, kGradeListBytes)) != Zcad::eOk) return es;
    for (ZcArray<ZcGeLineSeg3d*>* list : {&m_cutProjections, &m_fillProjections})
        if ((es = readGradeGeometry(filer, *list, kGradeSegmentBytes)) != Zcad::eOk) return es;
    for (ZcArray<ZcGePolyline3d*>* list :
         {&m_cutPolygons, &m_fillPolygons, &m_reservedPolylines, &m_boundaries})
        if ((es = readGradeGeometry(filer, *list, kGradeListBytes)) != Zcad::eOk) return es;
    if (version >= 2) {
        filer->readDouble(&m_cutDeltaElevation);
        filer->readDouble(&m_fillDeltaElevation);
    }
    if (version >= 3) {
        filer->readDouble(&m_slopeLongLength);
        filer->readDouble(&m_slopeLongPercent);
        filer->readDouble(&m_slopeShortLength);
        filer->readDouble(&m_slopeShortPercent);
        std::int32_t shortFlag = 0, longFlag = 0;
        if (filer->readInt32(&shortFlag) == Zcad::eOk) m_slopeShortLengthByPercent = shortFlag != 0;
        if (filer->readInt32(&longFlag) == Zcad::eOk) m_slopeLongLengthByPercent = longFlag != 0;
        filer->readInt32(&m_reservedValue);
        filer->readDouble(&m_slopeShadingStep);
    }
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if (version <= 3) {
        updateCornerType();
        return Zcad::eOk;
    }
    ZcDbSoftPointerId contourId, footprintId;
    filer->readSoftPointerId(&contourId);
    m_contourId = contourId;
    if ((es = m_contour.dwgInFields(filer)) != Zcad::eOk) return es;
    readGradeText(filer, m_contourSurfaceName);
    readGradeInt(filer, m_contourOutMode);
    readGradeInt(filer, m_contourOutGradeType);
    readGradeInt(filer, m_contourOutElevationType);
    filer->readSoftPointerId(&footprintId);
    m_footprintObjectId = footprintId;
    filer->readBool(&m_updateFromObject);
    filer->readDouble(&m_footprintStartParam);
    filer->readDouble(&m_footprintEndParam);
    if ((es = tqbsReadCount(filer, count, kGradeCornerBytes)) != Zcad::eOk) return es;
    m_cornerSlovingArray.setLogicalLength(0);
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
    readGradeSurface(filer, m_footprintSurface);
    readGradeSurface(filer, m_fillSurface);
    readGradeSurface(filer, m_cutSurface);
    return filer->filerStatus();
}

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
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbGradeNew")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    es = filer->readItem(item);
    if (es == Zcad::eOk && item.code == 90) {
        if (item.integer > static_cast<std::int64_t>(kCurrentVersionNumber))
            return Zcad::eMakeMeProxy;
        // The record ends here; an item after it belongs to whoever reads on.
        es = filer->readItem(item);
        if (es == Zcad::eOk)
            filer->pushBackItem();
        else if (es != kGradeNewDxfEnd && es != Zcad::eEndOfFile)
            return kGradeNewDxfFailed;
        return filer->filerStatus();
    }
    if (es == Zcad::eOk) filer->pushBackItem();
    filer->setError(kGradeNewDxfOrder, L"\nError: expected group code %d (version #)", 90);
    return filer->filerStatus();
}
