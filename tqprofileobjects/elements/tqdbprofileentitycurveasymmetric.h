#pragma once
// TqDbProfileEntityCurveAsymmetric: an asymmetric vertical curve of a
// profile, two parabolic halves of their own projected lengths that meet at
// the shift point with a common grade. It stores the start point, the three
// grades (start, shift, end) and the two lengths; the halves, the shift
// point and the end follow from them. Its parameter is the station offset
// from the start: the first half up to the first length, then the second.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqgeparabola.h"
#include "zrx/db/zdbgripdata.h"

class ZcDbSpline;

class TqDbProfileEntityCurveAsymmetric : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveAsymmetric, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::int32_t kDefaultSegmentCount = 100;

    // Start (0, 0), grades 0, 0.5 and 1, both lengths 1.
    TqDbProfileEntityCurveAsymmetric();
    TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& start, double startGrade, double shiftGrade,
                                     double endGrade, double lengthProj1, double lengthProj2);
    // Through four points taken in station order: the first half through
    // the first three (the third the shift point), the second half on to
    // the fourth. Points whose stations do not increase give the element
    // of the default constructor.
    TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                     const ZcGePoint2d& p3, const ZcGePoint2d& p4);
    // From the lowest of the three points in the direction's grade through
    // the middle one (the shift point) on to the highest; points whose
    // stations do not increase give the element of the default constructor.
    TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& start, const ZcGeVector2d& direction,
                                     const ZcGePoint2d& p2, const ZcGePoint2d& p3);
    // As set(first, end); the default element when that refuses.
    TqDbProfileEntityCurveAsymmetric(const TqGeParabola& first, const ZcGePoint2d& end);
    // The second half of the length leaving the first with its end grade
    // and arriving with the end grade.
    TqDbProfileEntityCurveAsymmetric(const TqGeParabola& first, double lengthProj2,
                                     double endGrade);
    TqDbProfileEntityCurveAsymmetric(const TqDbProfileEntityCurveAsymmetric& other);
    TqDbProfileEntityCurveAsymmetric& operator=(const TqDbProfileEntityCurveAsymmetric& other);
    ~TqDbProfileEntityCurveAsymmetric() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // The first half and the end of the second, which leaves the first with
    // its end grade: 1, or 0 (nothing changed) when the end is not beyond
    // the first half.
    int set(const TqGeParabola& first, const ZcGePoint2d& end);
    // The first half and the second's length and end grade, as given.
    void set(const TqGeParabola& first, double lengthProj2, double endGrade);

    TqGeParabola parabola1() const;
    TqGeParabola parabola2() const;
    ZcGePoint2d shiftPoint() const;
    double shiftGrade() const;
    double lengthProj() const;
    double lengthProj1() const;
    double lengthProj2() const;
    // The arc lengths of both halves.
    double lengthFull() const;
    std::int32_t segmentCount() const;
    void setSegmentCount(std::int32_t count);

    // ---- The element's operations
    int profileEntityType() const override { return kCurveAsymmetric; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    // A new start before the shift station cuts or lengthens the first half
    // there; one in the second half makes the piece of the second half from
    // it to halfway to the end the new first half. The second half is then
    // rebuilt to the old end. 0 (nothing changed) at or beyond the end.
    int setStartStationElevation(double station, double elevation);
    // A new end beyond the shift station keeps the first half; one within
    // the first half moves the shift point halfway between the start and
    // the new end. 0 (nothing changed) at or before the start.
    int setEndStationElevation(double station, double elevation);
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    double startGrade() const override;
    double endGrade() const override;
    // The grade alone is stored; 1.
    int setStartGrade(double grade);
    int setEndGrade(double grade);
    // Among the start, shift and end elevations and the vertex of each half
    // that lies within it.
    double minElevation() const override;
    double maxElevation() const override;
    // An asymmetric curve keeps its direction.
    void flip();
    // On either half within the host's point tolerance; the second argument
    // is not used.
    int isOn(const ZcGePoint2d& point, int extended) const;
    // The parts over the first and the second half added.
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;
    // `count` points of one half at equal station steps in the drawing; the
    // list untouched when the owner view does not open.
    void getSampleAcadPointsFormParabola1ByProj(int count, ZcGePoint3dArray& points) const;
    void getSampleAcadPointsFormParabola2ByProj(int count, ZcGePoint3dArray& points) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- The host's curve protocol in the owner view's drawing; the
    // parameter is the station offset from the start.
    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    // The parameter of the curve point nearest to the point, on whichever
    // half that point lies.
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    // By the point's station alone.
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point,
                                    ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point,
                                     ZcGeVector3d& secondDeriv) const override;
    // The nearer half's nearest point; with `extend` the curve continues
    // beyond its start and its end only, never past the shift point.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                        const ZcGeVector3d& direction, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projectedCurve) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                        const ZcGeVector3d& projectionDirection,
                                        ZcDbCurve*& projectedCurve) const override;
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    // Parabolic pieces, and an asymmetric piece for the span holding the
    // shift point; pieces shorter than the point tolerance are dropped. The
    // caller owns them.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus getArea(double& area) const override;
    // The curve continued beyond an end: to the station of a point (the
    // start with `extendStart`, else the end), or to a parameter before 0 or
    // beyond the end; eInvalidInput (nothing changed) for a station or
    // parameter within the curve or at the other end. The curve keeps its
    // parabolas: the point's elevation is not used.
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus extend(double newParam) override;
    // The first half rebuilt through its start, its middle point and the
    // new shift point, the second on to the end: 1, or 0 (nothing changed)
    // for a station outside the element or not beyond the first half's
    // middle, where no such half exists.
    int setShiftPoint(const ZcGePoint2d& point);

    // ---- Grips: the start, end, shift point and the middle of each half
    // moved, the ends slid along the curve. No dimensions, no locks.
    enum GripKind : int {
        kGripSlideStart = 1,
        kGripSlideEnd = 2,
        kGripStart = 3,
        kGripEnd = 4,
        kGripMiddle1 = 5,
        kGripMiddle2 = 6,
        kGripShift = 7,
    };
    using GripAppData = GripRecord;

    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripAppData* record) const;
    // The glyph of the grip's kind; false (the host's grip) for a kind
    // outside the seven.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType drawType,
                               ZcGePoint3d* imageGripPoint, double gripSize);

    // Both halves sampled as a lightweight or a 3D polyline; false when the
    // owner view does not open.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    bool drawingPoints(ZcGePoint3dArray& points) const override;

protected:
    // Both halves and the arrow clipped to the owner view's bound; nothing
    // in a view that does not open or uses faults.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // A move of the drawing moves the start; a matrix that turns is left
    // alone.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix) override;
    // The ends, the shift point and each half's vertex (none for a half of
    // equal grades).
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The host entity's: the world's, whether the owner view opens or not.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    // The host entity's: no entity for a path.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& path) const override;
    // The host entity's: no markers for a path.
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    // The host entity's: a clone moved by the matrix as the element moves.
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                            ZcDbEntity*& copy) const override;
    // Both halves crossed with elements, host and system lines and arcs in
    // (station, elevation), the first half's points first.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    // No grips in a view with faults (eNotImplementedYet) or without a view
    // (its open status).
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int bitflags) const override;
    // The records' drags in order on working halves, the curve rebuilt from
    // the first half to the second's end; a move that would leave a half
    // without a parabola is dropped.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int bitflags) override;
    using TqDbStyleCurve::subGetGripPoints;
    using TqDbStyleCurve::subMoveGripPointsAt;
    // The snaps of a parabolic curve standing for the half nearer the pick.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

private:
    // One record's drag on the working halves; false when it was dropped.
    bool dragRecord(const GripAppData& record, const ZcGeVector2d& d, TqGeParabola& first,
                    TqGeParabola& second) const;
    // Both halves' samples in the drawing, segment count + 2 each (the
    // count kept within reason), the shift point twice; false when the
    // owner view does not open.
    bool samplesInDrawing(ZcGePoint3dArray& points) const;
    // The half holding the parameter and the offset on it.
    TqGeParabola halfAtParam(double param, double& offset) const;
    // The curve's point nearest to a station/elevation point, each half
    // unextended; on a tie the first half when `firstOnTie`. Answers which
    // half (0 or 1).
    int nearestHalf(const ZcGePoint2d& point, bool firstOnTie, ZcGePoint2d& nearest) const;
    void sampleHalfInDrawing(const TqGeParabola& half, int count, ZcGePoint3dArray& points) const;

    ZcGePoint2d m_start = ZcGePoint2d::kOrigin;
    double m_startGrade = 0.0;
    double m_shiftGrade = 0.5;
    double m_endGrade = 1.0;
    double m_lengthProj1 = 1.0;
    double m_lengthProj2 = 1.0;
    std::int32_t m_segmentCount = kDefaultSegmentCount;
};
