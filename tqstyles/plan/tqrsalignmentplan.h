#pragma once
// The horizontal geometry of an alignment: the chain of plan elements it
// owns, numbers, links and files, turning the elements' local answers into
// answers for the whole chain. Plan stations start at 0 at the first element
// and add up the elements' own lengths; those sums are kept once per change
// of the chain or of an element, so that station queries on long alignments
// search them instead of adding them up again. Two flags ask the elements
// for their full-length geometry, in which spirals hand their length over.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqstyles/tqrsplanentity.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace TqSt {
// The kind of a point of intersection of an alignment plan.
enum PIType : int {
    kPINone = -1,
    kPITangents = 0,
    kPICurve = 1,
    kPISpirals = 2,
    kPISpiralCurve = 3,
    kPICompound = 4,
    kPIPlanEnd = 5,
    kPIBreak = 6,
    kPICurveJoint = 7,
};
}  // namespace TqSt

class ZcDbCurve;
class ZcDbPolyline;
class TqDb3dPolyline;

namespace tqstyles {
class PlanBoxIndex;
}

class TqRsAlignmentPlan : public TqRsObject {
    friend class TqRsPlanEntity;

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    // One point of intersection of the route's tangents with the group of
    // elements that rounds it, or a single point (the plan's ends, a break,
    // the joint of two curves that do not share a point of intersection).
    struct PIInfo {
        ZcGePoint2d piPoint{-1e20, -1e20};
        double piStation = -1e20;
        double planStation = -1e20;
        ZcGePoint2d startPoint{-1e20, -1e20};
        ZcGePoint2d endPoint{-1e20, -1e20};
        std::int32_t startIndex = -1;
        std::int32_t endIndex = -1;
        std::int32_t isCounterClockwise = 0;
        TqSt::PIType type = TqSt::kPINone;
        std::int32_t isPointOnly = 0;
        std::int32_t isSplit = 0;
        std::int32_t isCurvePI = 0;
        std::int32_t isEditable = 0;
        double radius = -1e20;
        double spiralInLength = -1e20;
        double spiralOutLength = -1e20;
    };
    // The largest distance between the end of the chain and the start of an
    // element appended to it.
    static constexpr double kAppendTolerance = 1e-5;

    explicit TqRsAlignmentPlan(ZcDbObject* pOwner = nullptr);
    TqRsAlignmentPlan(const TqRsAlignmentPlan& that);
    // A plan of a host line, arc, lightweight polyline or 3D polyline of the
    // system; empty for any other curve.
    TqRsAlignmentPlan(const ZcDbCurve* curve, ZcDbObject* pOwner);
    TqRsAlignmentPlan& operator=(const TqRsAlignmentPlan& that);
    ~TqRsAlignmentPlan() override;

    void setOwnerDbObject(ZcDbObject* pOwner) override;

    // ---- Elements ---------------------------------------------------------
    int count() const;
    TqRsPlanEntity* at(int index) const;
    TqRsPlanEntity* first() const;
    TqRsPlanEntity* last() const;
    TqRsPlanEntity* atNumber(int number) const;
    // Takes a free element at the end of the chain (reversed when its end
    // touches the chain); 0, and the element still the caller's, when
    // neither end touches it or one of its numbers is not finite.
    int append(TqRsPlanEntity* entity);
    // Pieces attached at the plan's end in whichever direction touches it
    // (another plan only in its own); 0, and nothing added, when neither does.
    int append(ZcDbPolyline* polyline);
    int append(TqDb3dPolyline* polyline);
    int append(const ZcGePolyline2d& polyline);
    int append(TqRsAlignmentPlan* other);
    void removeAt(int index);
    void removeFirst();
    void removeLast();
    void removeAll();

    // ---- Stations and geometry ----------------------------------------------
    double startStation() const;
    double endStation() const;
    double length() const;
    ZcGePoint2d startPoint() const;
    ZcGePoint2d endPoint() const;
    double startDirection() const;
    double endDirection() const;
    // (plan station, offset) of a point: the nearest element that the point
    // projects onto; the unset point when none.
    virtual ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    virtual void stationOffset(const ZcGePoint2d& point, double& station, double& offset) const;
    virtual ZcGePoint2d pointLocation(const ZcGePoint2d& stationOffset) const;
    virtual ZcGePoint2d pointLocation(double station, double offset) const;
    // The unit direction of travel at a station.
    virtual ZcGeVector2d direction(double station) const;
    virtual double degree(double station) const;
    // The index of the element holding the station, -1 when none; the
    // fraction of that element's length at the station.
    int findEntity(double station, double* fraction = nullptr) const;
    int findEntity(const ZcGePoint2d& point, double* fraction = nullptr) const;
    // Each element covers one unit of parameter, from 0 at the start.
    double paramAtStation(double station) const;
    double stationAtParam(double param) const;
    int intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const;
    int intersectWith(const ZcGeLine2d& line, const ZcGePoint2d& near, ZcGePoint2d& found) const;
    // Stations of the joints (0 first), with the normal angle at each and
    // the kind of each element ending there.
    int getHorizontalGeometryPoints(ZcArray<double>& stations, ZcArray<double>* normals,
                                    ZcArray<int>* kinds, int outward) const;

    // The plan sampled between two stations (-1e20 for either end); 1 when
    // the result has more than one point.
    int getPolyline(ZcGePolyline2d& result, double fromStation, double toStation,
                    TqSt::FixingType tangentMode, double tangentStep, int tangentCount,
                    TqSt::FixingType curveMode, double curveStep, int curveCount,
                    TqSt::FixingType spiralMode, double spiralStep, int spiralCount) const;
    // ---- Validity ---------------------------------------------------------
    int isValid() const;
    int isStationValid(double station) const;
    // The end points of elements after which the direction breaks (switches
    // skipped); 1 when there are none.
    int isTangentValid(ZcGePoint2dArray& breaks);
    // The end points of elements after which the curvature jumps by more
    // than maxJump; 1 when there are none.
    int isDegreeValid(double maxJump, ZcGePoint2dArray& jumps);

    // ---- Points of intersection ----------------------------------------------
    // Every point of intersection in order, with the plan's ends and its
    // breaks and curve joints when asked; always 1.
    int getTangentIntersectionPoints(ZcArray<PIInfo>& pis, int honourFullLength, int withEnds,
                                     int withBreaks) const;
    // Only tangent vertices and tangent-curve-tangent groups, appended to
    // parallel arrays; always 1.
    int getTangentIntersectionPoints(ZcGePoint2dArray& points, ZcArray<double>& stations,
                                     ZcArray<int>& turns, ZcGePoint2dArray* startPoints = nullptr,
                                     ZcGePoint2dArray* endPoints = nullptr,
                                     ZcArray<int>* startIndexes = nullptr,
                                     ZcArray<int>* endIndexes = nullptr);

    void move(const ZcGeVector2d& offset);
    void rotateBy(double angle, const ZcGePoint2d& base);

    // ---- Flags --------------------------------------------------------------
    int blockStartPoint() const;
    void setBlockStartPoint(int on);
    int blockStartDirection() const;
    void setBlockStartDirection(int on);
    int blockEndPoint() const;
    void setBlockEndPoint(int on);
    int blockEndDirection() const;
    void setBlockEndDirection(int on);
    bool useFullLength() const { return m_useFullLength; }
    void setUseFullLength(bool on);
    bool useFullLengthExcludeLast() const { return m_useFullLengthExcludeLast; }
    void setUseFullLengthExcludeLast(bool on);
    // The number the next unnumbered element receives.
    int lastNumber() const;
    void setLastNumber(int number);

    // ---- Filing -------------------------------------------------------------
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    // The record (or the two halves of a group turning by half a revolution
    // or more) of one group of elements; the group holds TqRsPlanEntity*.
    void createCurvePIInfo(const ZcArray<void*>& group, int firstIndex, ZcArray<PIInfo>& pis,
                           TqSt::PIType type, int honourFullLength, int isSplit, double radius,
                           double spiralIn, double spiralOut) const;

private:
    // Cuts a group where its elements stop sharing a point of intersection.
    void cutPIGroup(int from, int to, ZcArray<PIInfo>& pis, int honourFullLength,
                    int withBreaks) const;
    void closePIGroup(int from, int to, ZcArray<PIInfo>& pis, int honourFullLength,
                      int withBreaks) const;
    // Links the element after the current last one and numbers it.
    void takeElement(TqRsPlanEntity* entity);
    void relink();
    // stationOffset asked of the elements from index `from` to `to` only
    // (the same rules); of every element when none of them answers.
    ZcGePoint2d stationOffsetNear(const ZcGePoint2d& point, int from, int to) const;
    template <class Polyline>
    int appendSegments(const Polyline& polyline);
    // The elements that are not switches, in order.
    std::vector<TqRsPlanEntity*> jointElements() const;
    void stationsChanged() const {
        m_stationsValid = false;
        m_boxIndex.reset();
    }
    // The element boxes, built on the first query after a change.
    const tqstyles::PlanBoxIndex& boxIndex() const;
    // starts[i] is the plan station of element i; starts[count] the end.
    const std::vector<double>& starts() const;

    std::vector<TqRsPlanEntity*> m_entities;
    std::int32_t m_lastNumber = 1;
    bool m_blockStartPoint = true;
    bool m_blockStartDirection = true;
    bool m_blockEndPoint = true;
    bool m_blockEndDirection = true;
    bool m_useFullLength = false;
    bool m_useFullLengthExcludeLast = false;
    mutable std::vector<double> m_starts;
    mutable bool m_stationsValid = false;
    mutable std::shared_ptr<const tqstyles::PlanBoxIndex> m_boxIndex;
};
