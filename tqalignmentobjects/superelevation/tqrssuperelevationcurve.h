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

class TqAgTableSuperElevation;
class TqDbAlignment;
class TqRsPlanEntity;
class TqRsPlanEntityCurve;
class TqRsPlanEntitySpiral;
class TqRsSuperElevation;
class ZcGePoint2d;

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
    // The first station of exactly that value.
    void removeAt(double station);
    int findCriticalStationByStation(double station) const;
    // -1 when no station is of that kind.
    int findCriticalStationByType(int type) const;
    // The stations before the curve (kinds below 100) or after it (above).
    void removeStationsOnStart();
    void removeStationsOnEnd();

    // The records before and after this one in its superelevation, found by
    // number; null at the ends or outside a superelevation.
    TqRsSuperElevationCurve* prev() const;
    TqRsSuperElevationCurve* next() const;

    // The road's normal crown: negative normal grades on both sides, the
    // lanes' total and the shoulders' widths; no owner.
    TqRsSuperElevationCriticalStation createDefaultCriticalStation() const;
    // The section at `station` between the critical stations; 0 and `out`
    // untouched outside them.
    int createInterpolatedCriticalStation(double station,
                                          TqRsSuperElevationCriticalStation& out) const;
    // "Кривая n" for the n-th circular curve of the plan.
    void createName();
    // Rebuilds the stations of the sides asked for (non-zero); names the
    // record first when it has no name.
    void calculate(int start, int end);
    // The norm table of that name in the module's table manager; null when
    // there is none or it has no grade rows (a file of another version).
    static TqAgTableSuperElevation* findTable(const CString& name);

    // 1 for a tangent, or a circular curve flatter than the table's largest
    // radius: such an element gets no superelevation.
    static int isTangent(const TqRsPlanEntity* entity, const TqAgTableSuperElevation* table);

protected:
    void calculateTwoSideOneLaneRoad(int start, int end);
    void calcTwoSideOneLaneRoadStartNormal(const TqRsPlanEntityCurve* curve, int index,
                                           const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadEndNormal(const TqRsPlanEntityCurve* curve, int index,
                                         const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadStartShortLineSameDirected(const TqRsPlanEntityCurve* curve,
                                                          int index,
                                                          const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadEndShortLineSameDirected(const TqRsPlanEntityCurve* curve, int index,
                                                        const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(
        const TqRsPlanEntityCurve* curve, int index, const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(const TqRsPlanEntityCurve* curve,
                                                              int index,
                                                              const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadStartWidth(const TqRsPlanEntityCurve* curve, int index,
                                          const TqAgTableSuperElevation* table);
    void calcTwoSideOneLaneRoadEndWidth(const TqRsPlanEntityCurve* curve, int index,
                                        const TqAgTableSuperElevation* table);

    // 1 when both are curves or spirals turning the same way.
    static int isSameDirected(const TqRsPlanEntity* first, const TqRsPlanEntity* second);
    static int isSameDirectedLocal(const TqRsPlanEntityCurve* first,
                                   const TqRsPlanEntityCurve* second);
    static int isSameDirectedLocal(const TqRsPlanEntityCurve* first,
                                   const TqRsPlanEntitySpiral* second);
    static int isSameDirectedLocal(const TqRsPlanEntitySpiral* first,
                                   const TqRsPlanEntitySpiral* second);

private:
    // The runoff length L and the full-superelevation station S (start) or
    // E (end) of a side; false, with the event, when the transition would
    // leave the alignment.
    bool startTransitionReach(const TqRsPlanEntityCurve* curve, int index,
                              const TqAgTableSuperElevation* table, double& length,
                              double& full) const;
    bool endTransitionReach(const TqRsPlanEntityCurve* curve, int index,
                            const TqAgTableSuperElevation* table, double& length,
                            double& full) const;
    void chooseStartTransition(const TqRsPlanEntityCurve* curve, int index,
                               const TqAgTableSuperElevation* table);
    void chooseEndTransition(const TqRsPlanEntityCurve* curve, int index,
                             const TqAgTableSuperElevation* table);
    // A copy of the working station with that type and station value at the
    // end of the list (the transitions are built in station order).
    void appendTransitionRow(TqRsSuperElevationCriticalStation& work, int type, double station);
    TqRsSuperElevationCriticalStation transitionStation() const;
    // A widening control station filled from the stations around it; false
    // when the station lies outside them.
    bool appendWideningControl(int type, double station, const CString& first,
                               const CString& second, const ZcGePoint2d& point);
    // The widths of station j widened by d on the inner (and, when asked,
    // the outer) side.
    void widenStation(int index, double widening, const TqAgTableSuperElevation* table,
                      bool outerLeft);
    // "ПК start - ПК end" of the plan curve.
    CString curveStationsText(const TqRsPlanEntityCurve* curve) const;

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
