#pragma once
// The cross-section of one plan station of a superelevated alignment: grades
// and widths of the lanes and shoulders on both sides (an inside and an
// outside value each), the kind of station and the turning direction. The
// station value is kept relative to the owning curve record's plan curve, so
// that critical stations move with it: start-side kinds (below 100) with the
// curve's start, end-side kinds with its end.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class TqRsSuperElevationCurve;

class TqRsSuperElevationCriticalStation : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Kinds of stations; below 100 before the curve, from 100 after it.
    enum StationType : std::int32_t {
        kNormal = 0,
        kAlignmentStart = 1,
        kShoulderOuterStart = 2,
        kRunoffStart = 3,
        kOuterLaneLevelStart = 4,
        kPlaneStart = 5,
        kShoulderInnerStart = 6,
        kFullBefore = 7,
        kWideningInnerBefore = 8,
        kWideningOuterBefore = 9,
        kAddedFirstHalf = 10,
        kFullAfter = 101,
        kShoulderInnerEnd = 102,
        kPlaneEnd = 103,
        kOuterLaneLevelEnd = 104,
        kRunoutEnd = 105,
        kShoulderOuterEnd = 106,
        kAlignmentEnd = 107,
        kWideningInnerAfter = 108,
        kWideningOuterAfter = 109,
        kAddedSecondHalf = 110,
    };

    explicit TqRsSuperElevationCriticalStation(const TqRsSuperElevationCurve* curve = nullptr,
                                               ZcDbObject* owner = nullptr);
    TqRsSuperElevationCriticalStation(const TqRsSuperElevationCriticalStation& other);
    TqRsSuperElevationCriticalStation& operator=(const TqRsSuperElevationCriticalStation& other);
    ~TqRsSuperElevationCriticalStation() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // The stored value plus the plan curve's start (kinds below 100) or end
    // station; the plain stored value without a plan curve.
    double station() const;
    // Set the kind first: the base it is stored against depends on it.
    void setStation(double station);
    StationType stationType() const;
    void setStationType(StationType type);
    double smoothCurveLength() const;
    void setSmoothCurveLength(double length);
    int direction() const;
    void setDirection(int direction);
    const TqRsSuperElevationCurve* superElevationCurve() const { return m_curve; }
    void setSuperElevationCurve(const TqRsSuperElevationCurve* curve) { m_curve = curve; }

#define TQAG_CRITICAL_VALUE(NAME, SETTER) \
    double NAME() const;                  \
    void SETTER(double value);
    TQAG_CRITICAL_VALUE(gradeLaneInsideLeft, setGradeLaneInsideLeft)
    TQAG_CRITICAL_VALUE(gradeLaneOutsideLeft, setGradeLaneOutsideLeft)
    TQAG_CRITICAL_VALUE(gradeLaneInsideRight, setGradeLaneInsideRight)
    TQAG_CRITICAL_VALUE(gradeLaneOutsideRight, setGradeLaneOutsideRight)
    TQAG_CRITICAL_VALUE(gradeShoulderInsideLeft, setGradeShoulderInsideLeft)
    TQAG_CRITICAL_VALUE(gradeShoulderOutsideLeft, setGradeShoulderOutsideLeft)
    TQAG_CRITICAL_VALUE(gradeShoulderInsideRight, setGradeShoulderInsideRight)
    TQAG_CRITICAL_VALUE(gradeShoulderOutsideRight, setGradeShoulderOutsideRight)
    TQAG_CRITICAL_VALUE(widthLaneInsideLeft, setWidthLaneInsideLeft)
    TQAG_CRITICAL_VALUE(widthLaneOutsideLeft, setWidthLaneOutsideLeft)
    TQAG_CRITICAL_VALUE(widthLaneInsideRight, setWidthLaneInsideRight)
    TQAG_CRITICAL_VALUE(widthLaneOutsideRight, setWidthLaneOutsideRight)
    TQAG_CRITICAL_VALUE(widthShoulderInsideLeft, setWidthShoulderInsideLeft)
    TQAG_CRITICAL_VALUE(widthShoulderOutsideLeft, setWidthShoulderOutsideLeft)
    TQAG_CRITICAL_VALUE(widthShoulderInsideRight, setWidthShoulderInsideRight)
    TQAG_CRITICAL_VALUE(widthShoulderOutsideRight, setWidthShoulderOutsideRight)
#undef TQAG_CRITICAL_VALUE

    // The sixteen grades and widths in field order (grades of lanes, of
    // shoulders, widths of lanes, of shoulders; inside left, outside left,
    // inside right, outside right each).
    static constexpr int kValueCount = 16;
    double valueAt(int index) const;
    void setValueAt(int index, double value);

private:
    // The plan station the stored value is relative to.
    double stationBase() const;

    double m_station = 0.0;
    double m_values[kValueCount] = {};
    double m_smoothCurveLength = 0.0;
    StationType m_type = kNormal;
    std::int32_t m_direction = 0;
    const TqRsSuperElevationCurve* m_curve = nullptr;
};
