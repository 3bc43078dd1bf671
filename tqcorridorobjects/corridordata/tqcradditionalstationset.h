#pragma once
// A station range with a full set of sampling rules and additional
// stations, as the older stand-alone surface descriptions kept their
// sampling settings. Held by value and filed inside its owner's record.
#include <cstdint>

#include "afx/carray.h"
#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class TqCrAdditionalStationSet {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqCrAdditionalStationSet(double start = 0.0, double end = 0.0);
    TqCrAdditionalStationSet(const TqCrAdditionalStationSet& other);
    TqCrAdditionalStationSet& operator=(const TqCrAdditionalStationSet& other);
    ~TqCrAdditionalStationSet();

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // eMakeMeProxy, set untouched, for a newer version; a failing read or a
    // count the stream cannot hold stops with its status, the stations and
    // descriptions read before it kept. The caption comes with version 2.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    double stationStart = 0.0;
    double stationEnd = 0.0;
    double curveStep = 25.0;
    double tangentStep = 25.0;
    double spiralStep = 25.0;
    double verticalCurveStep = 25.0;
    bool usePlanGeomPoints = true;
    bool useProfileGeomPoints = true;
    bool usePVIPoints = false;
    bool useHorisontalTargetGeomPoints = false;
    bool useVerticalTargetGeomPoints = false;
    bool interpolate = true;
    CString caption;
    CArray<double, double> additionalStations;
    // Parallel to the stations.
    CArray<CString, const CString&> additionalStationDescriptions;
};
