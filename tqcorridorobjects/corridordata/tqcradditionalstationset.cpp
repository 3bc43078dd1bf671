/*
 * Holds the settings for extra corridor stations, copies them and files them: a range, steps,
 * switches, a caption and two parallel lists of stations and descriptions. A description belongs
 * to the station with the same index, and one count is filed for both lists. dwgOutFields and
 * dwgInFields must keep the same order field by field, since the values are read back by position
 * alone. Reading replaces the fixed fields as a group first and fills the lists afterwards.
 */
#include "tqcorridorobjects/tqcradditionalstationset.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// A tagged double; a tagged string takes at least its tag.
constexpr std::size_t kStationBytes = 9;
}  // namespace

TqCrAdditionalStationSet::TqCrAdditionalStationSet(double start, double end)
    : stationStart(start), stationEnd(end) {}

TqCrAdditionalStationSet::TqCrAdditionalStationSet(const TqCrAdditionalStationSet& other) {
    *this = other;
}

TqCrAdditionalStationSet& TqCrAdditionalStationSet::operator=(
    const TqCrAdditionalStationSet& other) {
    // Leaves before the arrays would be asked to copy from themselves.
    if (this == &other) return *this;
    stationStart = other.stationStart;
    stationEnd = other.stationEnd;
    curveStep = other.curveStep;
    tangentStep = other.tangentStep;
    spiralStep = other.spiralStep;
    verticalCurveStep = other.verticalCurveStep;
    usePlanGeomPoints = other.usePlanGeomPoints;
    useProfileGeomPoints = other.useProfileGeomPoints;
    usePVIPoints = other.usePVIPoints;
    useHorisontalTargetGeomPoints = other.useHorisontalTargetGeomPoints;
    useVerticalTargetGeomPoints = other.useVerticalTargetGeomPoints;
    interpolate = other.interpolate;
    caption = other.caption;
    additionalStations.Copy(other.additionalStations);
    additionalStationDescriptions.Copy(other.additionalStationDescriptions);
    return *this;
}

TqCrAdditionalStationSet::~TqCrAdditionalStationSet() = default;

Zcad::ErrorStatus TqCrAdditionalStationSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(stationStart);
    filer->writeDouble(stationEnd);
    filer->writeDouble(curveStep);
    filer->writeDouble(tangentStep);
    filer->writeDouble(spiralStep);
    filer->writeDouble(verticalCurveStep);
    filer->writeBool(usePlanGeomPoints);
    filer->writeBool(useProfileGeomPoints);
    filer->writeBool(usePVIPoints);
    filer->writeBool(useHorisontalTargetGeomPoints);
    filer->writeBool(useVerticalTargetGeomPoints);
    filer->writeBool(interpolate);
    const INT_PTR count = additionalStations.GetSize();
    filer->writeUInt32(static_cast<std::uint32_t>(count));
    for (INT_PTR i = 0; i < count; ++i) filer->writeDouble(additionalStations[i]);
    // Exactly count descriptions are written, because the reader expects one per station: three
    // stations with one description file that text and two empty strings. Descriptions beyond the
    // last station are not filed.
    for (INT_PTR i = 0; i < count; ++i)
        filer->writeString(i < additionalStationDescriptions.GetSize()
                               ? additionalStationDescriptions[i].str()
                               : L"");
    filer->writeString(caption.str());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqCrAdditionalStationSet::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The fixed fields are read into temporaries, so a failure among them leaves the set
    // unchanged. The indexes follow the writing order: doubles[2] is curveStep and switches[5] is
    // interpolate.
    double doubles[6] = {};
    bool switches[6] = {};
    for (double& value : doubles)
        if ((es = filer->readDouble(&value)) != Zcad::eOk) return es;
    for (bool& value : switches)
        if ((es = filer->readBool(&value)) != Zcad::eOk) return es;
    stationStart = doubles[0];
    stationEnd = doubles[1];
    curveStep = doubles[2];
    tangentStep = doubles[3];
    spiralStep = doubles[4];
    verticalCurveStep = doubles[5];
    usePlanGeomPoints = switches[0];
    useProfileGeomPoints = switches[1];
    usePVIPoints = switches[2];
    useHorisontalTargetGeomPoints = switches[3];
    useVerticalTargetGeomPoints = switches[4];
    interpolate = switches[5];
    // Emptied before the count is read, since Add would otherwise append to the old entries. A
    // failure from here on leaves the new fixed fields with lists that are empty or partly filled.
    additionalStations.RemoveAll();
    additionalStationDescriptions.RemoveAll();
    std::int32_t count = 0;
    if ((es = tqbsReadCount(filer, count, kStationBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        double station = 0.0;
        if ((es = filer->readDouble(&station)) != Zcad::eOk) return es;
        additionalStations.Add(station);
    }
    // A second loop, because the stream holds all stations before the first description.
    for (std::int32_t i = 0; i < count; ++i) {
        std::wstring text;
        if ((es = filer->readString(text)) != Zcad::eOk) return es;
        additionalStationDescriptions.Add(CString(text));
    }
    // The caption is read only from version 2 on; for an older stream the member keeps the value
    // it had before the read.
    if (version >= 2) {
        std::wstring text;
        if ((es = filer->readString(text)) != Zcad::eOk) return es;
        caption = CString(text);
    }
    return filer->filerStatus();
}
