#pragma once
// The superelevation record of one circular curve of an alignment's plan:
// the parameters of its superelevation (norm table by name, type, rotation
// point, the road's normal cross-section, user lengths and shifts) and its
// critical stations in station order. A change of a calculation parameter
// marks the stations as no longer calculated.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class TqRsPlanEntityCurve;
class TqRsSuperElevation;

class TqRsSuperElevationCurve : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    enum RotationPoint : std::int32_t {
        kRotationCenter = 0,
        kRotationInside = 1,
    };

    explicit TqRsSuperElevationCurve(ZcDbObject* owner = nullptr);
    TqRsSuperElevationCurve(const TqRsSuperElevationCurve& other);
    // Every field, the owning superelevation and the stations (which then
    // belong to this record).
    TqRsSuperElevationCurve& operator=(const TqRsSuperElevationCurve& other);
    ~TqRsSuperElevationCurve() override;

    // The stations take the owner and this record with it.
    void setOwnerDbObject(ZcDbObject* owner) override;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // Only the calculation parameters (not number, curve number, name,
    // calculated flag or stations).
    void setParams(const TqRsSuperElevationCurve& other);

    int number() const;
    void setNumber(int number);
    int alignCurveNumber() const;
    void setAlignCurveNumber(int number);
    CString name() const;
    void setName(const CString& name);
    CString tableSuperElevationName() const;
    void setTableSuperElevationName(CString name);
    TqAg::SuperElevationType alignType() const;
    void setAlignType(TqAg::SuperElevationType type);
    RotationPoint rotationPoint() const;
    void setRotationPoint(RotationPoint point);
    unsigned int laneLeftCount() const;
    void setLaneLeftCount(unsigned int count);
    unsigned int laneRightCount() const;
    void setLaneRightCount(unsigned int count);
    bool isCalculated() const;

#define TQAG_CURVE_PARAM(TYPE, NAME, SETTER) \
    TYPE NAME() const;                       \
    void SETTER(TYPE value);
    TQAG_CURVE_PARAM(double, laneLeftNormalWidth, setLaneLeftNormalWidth)
    TQAG_CURVE_PARAM(double, laneLeftNormalGrade, setLaneLeftNormalGrade)
    TQAG_CURVE_PARAM(double, laneRightNormalWidth, setLaneRightNormalWidth)
    TQAG_CURVE_PARAM(double, laneRightNormalGrade, setLaneRightNormalGrade)
    TQAG_CURVE_PARAM(double, shoulderLeftNormalWidth, setShoulderLeftNormalWidth)
    TQAG_CURVE_PARAM(double, shoulderLeftNormalGrade, setShoulderLeftNormalGrade)
    TQAG_CURVE_PARAM(double, shoulderRightNormalWidth, setShoulderRightNormalWidth)
    TQAG_CURVE_PARAM(double, shoulderRightNormalGrade, setShoulderRightNormalGrade)
    TQAG_CURVE_PARAM(bool, useSmoothCurves, setUseSmoothCurves)
    TQAG_CURVE_PARAM(bool, useWidthChangingForOutsideLine, setUseWidthChangingForOutsideLine)
    TQAG_CURVE_PARAM(bool, useUserLengthOnStart, setUseUserLengthOnStart)
    TQAG_CURVE_PARAM(double, startShift, setStartShift)
    TQAG_CURVE_PARAM(double, startUserLength, setStartUserLength)
    TQAG_CURVE_PARAM(bool, useUserLengthOnEnd, setUseUserLengthOnEnd)
    TQAG_CURVE_PARAM(double, endShift, setEndShift)
    TQAG_CURVE_PARAM(double, endUserLength, setEndUserLength)
#undef TQAG_CURVE_PARAM

    TqRsSuperElevation* superElevation() const {
        return m_superElevation;
    }
    void setSuperElevation(TqRsSuperElevation* superElevation) {
        m_superElevation = superElevation;
    }
    // The alignment of the owning superelevation; null without one.
    TqDbAlignment* alignment() const;
    // The plan curve numbered alignCurveNumber; null when there is none.
    TqRsPlanEntityCurve* curve() const;
    // 1 clockwise, -1 counter-clockwise, 0 without a plan curve.
    int direction() const;
    // The first and last critical station; 0 without stations.
    double stationStart() const;
    double stationEnd() const;

    // The critical stations; indexes must lie in the list.
    int count() const;
    TqRsSuperElevationCriticalStation& at(int index);
    const TqRsSuperElevationCriticalStation& at(int index) const;
    TqRsSuperElevationCriticalStation& first() {
        return at(0);
    }
    // Puts a copy in station order: a station of a kind other than 0, 10
    // and 110 replaces the earlier one of its kind, one at an equal station
    // overwrites that one. The copy's index.
    int append(const TqRsSuperElevationCriticalStation& station);
    TqRsSuperElevationCriticalStation& last() {
        return at(count() - 1);
    }

private:
    std::int32_t m_number = 0;
    std::int32_t m_alignCurveNumber = -1;
    CString m_name;
    CString m_tableName;
    ZcArray<TqRsSuperElevationCriticalStation> m_stations;
    TqRsSuperElevation* m_superElevation = nullptr;
    RotationPoint m_rotationPoint = kRotationCenter;
    TqAg::SuperElevationType m_alignType = TqAg::kSuperElevationTwoSideOneLaneRoad;
    std::uint32_t m_laneLeftCount = 2;
    std::uint32_t m_laneRightCount = 2;
    double m_laneLeftNormalWidth = 5.0;
    double m_laneLeftNormalGrade = 0.02;
    double m_laneRightNormalWidth = 5.0;
    double m_laneRightNormalGrade = 0.02;
    double m_shoulderLeftNormalWidth = 5.0;
    double m_shoulderLeftNormalGrade = 0.04;
    double m_shoulderRightNormalWidth = 5.0;
    double m_shoulderRightNormalGrade = 0.04;
    bool m_useSmoothCurves = false;
    bool m_isCalculated = false;
    bool m_useWidthChangingForOutsideLine = false;
    bool m_useUserLengthOnStart = false;
    double m_startShift = 0.0;
    double m_startUserLength = 10.0;
    bool m_useUserLengthOnEnd = false;
    double m_endShift = 0.0;
    double m_endUserLength = 10.0;
};
