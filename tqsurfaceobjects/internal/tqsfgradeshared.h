#pragma once
// What both generations of grading share: the filing of texts and one-byte
// enumerations, of the target regions and of the result lists of host
// geometry (each count checked against the bytes left before anything is
// made), the DXF record that carries only a version, and the listing's slope
// texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/rx/zcarray.h"

namespace tqsfgrade {

// Smallest stored sizes, which bound a count against the bytes left.
inline constexpr std::size_t kRegionBytes = 16;
inline constexpr std::size_t kPolylineBytes = 4;
inline constexpr std::size_t kSegmentBytes = 48;

// The statuses of a DXF record out of its form.
inline constexpr auto kDxfOrder = static_cast<Zcad::ErrorStatus>(50);
inline constexpr auto kDxfFailed = static_cast<Zcad::ErrorStatus>(51);
inline constexpr auto kDxfEnd = static_cast<Zcad::ErrorStatus>(41);

inline void readText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring value;
    if (filer->readString(value) == Zcad::eOk) text = value.c_str();
}

template <class Enum>
void readByte(ZcDbDwgFiler* filer, Enum& value) {
    tqbsReadEnum<std::uint8_t>(filer, value);
}

template <class Enum>
void writeByte(ZcDbDwgFiler* filer, Enum value) {
    filer->writeUInt8(static_cast<std::uint8_t>(value));
}

inline void writeRegions(ZcDbDwgFiler* filer, const ZcArray<TqDbGradeNew::TargetRegion>& regions) {
    filer->writeInt32(regions.length());
    for (int i = 0; i < regions.length(); ++i) {
        const TqDbGradeNew::TargetRegion& region = regions[i];
        filer->writeDouble(region.startParam);
        filer->writeDouble(region.endParam);
        writeByte(filer, region.gradeTarget);
        filer->writeString(region.surfaceName.GetString());
        filer->writeDouble(region.elevation);
        writeByte(filer, region.elevationType);
        filer->writeDouble(region.distance);
        writeByte(filer, region.distanceType);
    }
}

// The regions read replace the list's contents.
inline Zcad::ErrorStatus readRegions(ZcDbDwgFiler* filer,
                                     ZcArray<TqDbGradeNew::TargetRegion>& regions) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, kRegionBytes);
    if (es != Zcad::eOk) return es;
    regions.setLogicalLength(0);
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        TqDbGradeNew::TargetRegion region;
        filer->readDouble(&region.startParam);
        filer->readDouble(&region.endParam);
        readByte(filer, region.gradeTarget);
        readText(filer, region.surfaceName);
        filer->readDouble(&region.elevation);
        readByte(filer, region.elevationType);
        filer->readDouble(&region.distance);
        readByte(filer, region.distanceType);
        regions.append(region);
    }
    return filer->filerStatus();
}

template <class T>
void writeGeometry(ZcDbDwgFiler* filer, const ZcArray<T*>& list) {
    filer->writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i) ZcGeDwgIO::outFields(filer, *list[i]);
}

// Appends the stored elements to `list`; one that fails to read is freed
// and the failure answered.
template <class T>
Zcad::ErrorStatus readGeometry(ZcDbDwgFiler* filer, ZcArray<T*>& list, std::size_t bytes) {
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

// After the subclass marker: group 90 with the version, and nothing else of
// the grading. Newer versions answer eMakeMeProxy; a missing version group
// is pushed back and named in the filer's error.
inline Zcad::ErrorStatus readDxfVersion(ZcDbDxfFiler* filer, const wchar_t* subclass,
                                        std::uint32_t current) {
    if (!filer->atSubclassData(subclass)) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    Zcad::ErrorStatus es = filer->readItem(item);
    if (es == Zcad::eOk && item.code == 90) {
        if (item.integer > static_cast<std::int64_t>(current)) return Zcad::eMakeMeProxy;
        // The record ends here; an item after it belongs to whoever reads on.
        es = filer->readItem(item);
        if (es == Zcad::eOk)
            filer->pushBackItem();
        else if (es != kDxfEnd && es != Zcad::eEndOfFile)
            return kDxfFailed;
        return filer->filerStatus();
    }
    if (es == Zcad::eOk) filer->pushBackItem();
    filer->setError(kDxfOrder, L"\nError: expected group code %d (version #)", 90);
    return filer->filerStatus();
}

// A slope as the listings show it; the value is m of 1:m.
inline CString slopeText(TqDbGradeNew::SlopeType type, double m) {
    switch (type) {
        case TqDbGradeNew::kSlopeVertical:
            return L"Вертикальный";
        case TqDbGradeNew::kSlopeHorizontal:
            return L"Горизонтальный";
        case TqDbGradeNew::kSlopePercent:
            return tqutLinearToString(100.0 / m);
        default:
            return CString(L"1:") + tqutLinearToString(m);
    }
}

}  // namespace tqsfgrade
