#pragma once
// The sampling rules of a corridor interval: the steps along plan elements
// and vertical curves, which geometry points count, and the additional
// stations with their descriptions (ascending, no two equal, each inside
// the parent interval). A step of 0 or less means no stepping. Embedded in
// its interval and filed inside the interval's record.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsCorridorInterval;
class ZcDbDwgFiler;
class ZcDbObject;

class TqRsCorridorIntervalSampleData : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr double kDefaultStep = 25.0;

    explicit TqRsCorridorIntervalSampleData(TqRsCorridorInterval* parent = nullptr,
                                            ZcDbObject* owner = nullptr);
    // Steps, switches, stations and descriptions; the copy has no parent
    // until one is set.
    TqRsCorridorIntervalSampleData(const TqRsCorridorIntervalSampleData& other);
    // The same, keeping this record's parent.
    TqRsCorridorIntervalSampleData& operator=(const TqRsCorridorIntervalSampleData& other);
    ~TqRsCorridorIntervalSampleData() override;

    double curveStep() const;
    void setCurveStep(double step);
    double tangentStep() const;
    void setTangentStep(double step);
    double spiralStep() const;
    void setSpiralStep(double step);
    double vericalCurveStep() const;
    void setVerticalCurveStep(double step);
    bool usePlanGeomPoints() const;
    void setUsePlanGeomPoints(bool use);
    bool useProfileGeomPoints() const;
    void setUseProfileGeomPoints(bool use);
    bool usePVIPoints() const;
    void setUsePVIPoints(bool use);
    bool useHorisontalTargetGeomPoints() const;
    void setUseHorisontalTargetGeomPoints(bool use);
    bool useVerticalTargetGeomPoints() const;
    void setUseVerticalTargetGeomPoints(bool use);
    bool interpolate() const;
    void setInterpolate(bool interpolate);

    // ---- Additional stations
    int additionalStaionCount() const;
    // The index given to the station; -1, nothing changed, for a station
    // held already, outside the parent interval or not a number.
    int addAdditionalStaion(double station, const CString& description);
    // Valid indexes only.
    double additionalStation(int index) const;
    CString additionalStationDesctription(int index) const;
    // Of the station exactly equal to the value; empty for none.
    CString additionalStationDesctription(double station) const;
    // An index outside the list changes nothing.
    void setAdditionalStationSedDescription(int index, const CString& description);
    void removeAdditionalStationAt(int index);
    void removeAdditionalStationAt(double station);
    // Keeps only the stations strictly inside the parent interval.
    void removeOutsideAdditionalStations();
    void clearAdditionalStations();

    TqRsCorridorInterval* parentInterval() const { return m_parent; }
    void setParentInterval(TqRsCorridorInterval* parent) { m_parent = parent; }

    // ---- Filing. The reader answers eMakeMeProxy for a newer version and
    // the failing read's status (eInvalidInput for a count the stream
    // cannot hold); the record changes only when all of it was read.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    double m_curveStep = kDefaultStep;
    double m_tangentStep = kDefaultStep;
    double m_spiralStep = kDefaultStep;
    double m_verticalCurveStep = kDefaultStep;
    bool m_usePlanGeomPoints = true;
    bool m_useProfileGeomPoints = true;
    bool m_usePVIPoints = false;
    bool m_useHorisontalTargetGeomPoints = false;
    bool m_useVerticalTargetGeomPoints = false;
    bool m_interpolate = true;
    ZcArray<double> m_stations;
    ZcArray<CString> m_descriptions;
    TqRsCorridorInterval* m_parent = nullptr;
};
