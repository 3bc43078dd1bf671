#pragma once
// TqDbProfileEntityCurveParabolic: a symmetric parabolic vertical curve of a
// profile: from its start point with the start grade, the grade changing at
// an even rate over its projected length to the end grade. The curve's
// parameter is the projected offset from the start, 0 to the length.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqgeparabola.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbgripdata.h"

class ZcDbDimension;
class ZcDbSpline;

class TqDbProfileEntityCurveParabolic : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveParabolic, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::int32_t kDefaultSegmentCount = 100;

    // The six edit locks, in their filed order.
    enum BlockType : int {
        kBlockLengthProj = 0,
        kBlockRadius = 1,
        kBlockStartPoint = 2,
        kBlockEndPoint = 3,
        kBlockStartGrade = 4,
        kBlockEndGrade = 5,
    };
    static constexpr int kBlockCount = 6;

    // With the defaults: start (0, 0), grades 0 and 1, length 1.
    explicit TqDbProfileEntityCurveParabolic(const ZcGePoint2d& start = ZcGePoint2d(0.0, 0.0),
                                             double startGrade = 0.0, double endGrade = 1.0,
                                             double lengthProj = 1.0);
    // Through three points; built from the end when the first point's
    // station is the larger, so that the length is positive.
    TqDbProfileEntityCurveParabolic(const ZcGePoint2d& p1, const ZcGePoint2d& pm,
                                    const ZcGePoint2d& p2);
    // Through p and q with the slope of v at p, starting at the lower
    // station; a vertical v gives the default curve.
    TqDbProfileEntityCurveParabolic(const ZcGePoint2d& p, const ZcGeVector2d& v,
                                    const ZcGePoint2d& q);
    explicit TqDbProfileEntityCurveParabolic(const TqGeParabola& parabola);
    TqDbProfileEntityCurveParabolic(const TqDbProfileEntityCurveParabolic& other);
    TqDbProfileEntityCurveParabolic& operator=(const TqDbProfileEntityCurveParabolic& other);
    ~TqDbProfileEntityCurveParabolic() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    TqGeParabola parabola() const;
    void set(const TqGeParabola& parabola);
    void set(const ZcGePoint2d& start, double startGrade, double endGrade, double lengthProj);
    void setParabola(const TqGeParabola& parabola);
    std::int32_t segmentCount() const;
    void setSegmentCount(std::int32_t count);
    bool blockByType(BlockType type) const;
    // Stores the lock (nothing for a type outside the six) and then the
    // locks it implies: both end points lock the projected length, and with
    // the radius also both grades. Clearing a lock clears nothing else.
    void setBlockByType(BlockType type, bool on);

    // ---- Constrained edits under the locks
    // Whether the matching edit below may be done under the locks in force.
    bool enableRadius() const;
    bool enableLengthProj() const;
    bool enableStartGrade() const;
    bool enableEndGrade() const;
    bool enableStartPoint() const;
    bool enableEndPoint() const;
    // One quantity set keeping the locked ones: true when done, false
    // (nothing changed) when the locks refuse it or no curve with a positive
    // length results. Where the end point is locked and the start must move,
    // it goes back from the end by the mean of the new grades.
    bool setRadiusByBlockType(double radius);
    bool setLengthProjectionByBlockType(double length);
    bool setStartGradeByBlockType(double grade);
    bool setEndGradeByBlockType(double grade);
    bool setStartPointByBlockType(double station, double elevation);
    bool setEndPointByBlockType(double station, double elevation);
    bool setStartStationByBlockType(double station);
    bool setStartElevationByBlockType(double elevation);
    bool setEndStationByBlockType(double station);
    bool setEndElevationByBlockType(double elevation);

    // ---- The element's operations
    int profileEntityType() const override { return kCurveParabolic; }
    double lengthProj() const;
    // The arc length from start to end.
    double lengthFull() const;
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    // A new start on the station axis cuts or lengthens the curve there
    // with its grade there; refused (0, nothing changed) at or beyond the
    // end station, where no length would be left.
    int setStartStationElevation(double station, double elevation);
    // The curve through the start, the old curve's point halfway to the new
    // end station and the new end; refused at or before the start station.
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
    double minElevation() const override;
    double maxElevation() const override;
    // A parabolic curve keeps its direction.
    void flip();
    // On the curve within the host's point tolerance; the second argument
    // is not used.
    int isOn(const ZcGePoint2d& point, int extended) const;

    bool isCrest() const;
    ZcGePoint2d middlePoint() const;
    // Where the normals at both ends meet; (-1e20, -1e20) for equal grades.
    ZcGePoint2d centerStationElevation() const;
    // The curve's point at the station, also off the curve; eOk within the
    // curve's stations, else eInvalidInput.
    Zcad::ErrorStatus pointByStation(double station, ZcGePoint2d& point) const;
    // `count` points at equal projected steps in the drawing (none for
    // fewer than 2); the list untouched when the owner view does not open.
    void getSampleAcadPointsByProj(int count, ZcGePoint3dArray& points) const;
    // The points at from, from + step, ... below `to`, then at `to`, those
    // within the curve, with their offsets; nothing for a step that is not
    // positive.
    void getSampleAcadPointsByProj(double from, double to, double step, ZcGePoint3dArray& points,
                                   ZcGeDoubleArray& offsets) const;
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;
    // Ascending three-way comparison, for sorting.
    static int compareDbl(const void* a, const void* b);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- The host's curve protocol in the owner view's drawing; the
    // parameter is the projected offset from the start.
    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point,
                                    ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point,
                                     ZcGeVector3d& secondDeriv) const override;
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
    // Pieces between the sorted parameters within the curve (the length
    // appended), pieces shorter than the point tolerance dropped; the
    // caller owns them.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    // Along the same parabola beyond an end; eInvalidInput within the curve
    // or for a point off the parabola.
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getArea(double& area) const override;

    // The sampled curve as a lightweight or a 3D polyline with the
    // element's properties and a continuous linetype; false when the owner
    // view does not open.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    bool drawingPoints(ZcGePoint3dArray& points) const override;

    // ---- Grips: the ends and the middle point moved freely, the ends slid
    // along the parabola, the end grades turned and the whole curve moved,
    // each but the slides with a dynamic dimension taking a typed value.
    // Neither drags nor typed values consult the locks.
    enum GripKind : int {
        kGripSlideStart = 1,
        kGripSlideEnd = 2,
        kGripMove = 3,
        kGripStart = 4,
        kGripEnd = 5,
        kGripMiddle = 6,
        kGripStartGrade = 7,
        kGripEndGrade = 8,
    };
    using GripAppData = GripRecord;

    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripAppData* record) const;
    // The glyph of the grip's kind; false (the host's grip) for a kind
    // outside the eight.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType drawType,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimensionScale, ZcArray<ZcDbDimData*>& dimensionData);
    // A typed value applied by the grip's kind; the offset comes back as it
    // was.
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dimensionData, ZcDbEntity* entity,
                                            double value, const ZcGeVector3d& offset);
    // Editable, focal, applying typed values to the element; it owns the
    // dimension.
    static ZcDbDimData* dim_createData(const ZcDbObjectId& entityId, ZcDbDimension* dimension);

protected:
    // No grips in a view with faults (eNotImplementedYet) or without a view
    // (its open status).
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int bitflags) const override;
    // The records' drags in order on the working start, middle point and
    // end; a move that would leave no curve is dropped.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int bitflags) override;
    using TqDbStyleCurve::subGetGripPoints;
    using TqDbStyleCurve::subMoveGripPointsAt;

    // The sampled curve and its arrow clipped to the owner view's bound;
    // nothing in a view that does not open or uses faults.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // A move of the drawing moves the start; a matrix that turns is left
    // alone.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix) override;
    // The ends and the vertex (also off the curve; none for equal grades).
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
    // Elements, host and system lines and arcs crossed in (station,
    // elevation); anything else gives no points.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    // End, middle (and centre), perpendicular, tangent and nearest snaps.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

private:
    // The drawing's sample points: segment count + 2 (the count kept within
    // reason); false when the owner view does not open.
    bool samplesInDrawing(ZcGePoint3dArray& points) const;

    // The six locks by their short names.
    struct Locks {
        bool L, R, S, E, Gs, Ge;
    };
    Locks locks() const;
    // Stores the curve when it has finite values and a positive length;
    // false (nothing changed) otherwise.
    bool storeChecked(const TqGeParabola& parabola);
    // New grades and length from the start, or, with the end point locked,
    // back from the end by the mean grade (refused when the start is locked
    // too).
    bool storeKeepingLockedEnd(const Locks& locks, double startGrade, double endGrade,
                               double lengthProj);
    // The edit applied to the start of the curve mirrored about the vertical
    // through its end, the locks mirrored with it, and the result mirrored
    // back.
    template <class Edit>
    bool editMirrored(Edit&& edit);
    // The drag of one record on the working curve.
    void dragRecord(const GripAppData& record, const ZcGeVector2d& d, const TqGeParabola& before,
                    TqGeParabola& work) const;

    TqGeParabola m_parabola;
    std::int32_t m_segmentCount = kDefaultSegmentCount;
    bool m_locks[kBlockCount] = {};
};
