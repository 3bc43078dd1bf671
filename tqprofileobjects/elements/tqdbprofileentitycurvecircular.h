#pragma once
// TqDbProfileEntityCurveCircular: a circular vertical curve of a profile, an
// arc in (station, elevation) from a start to an end point about a centre,
// clockwise or not. The radius is measured from the centre to the start;
// every operation that sets the geometry sets the three points together.
// Grades are measured along the direction of travel from start to end.
#include <cstdint>
#include <memory>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbgripdata.h"

class ZcDbArc;
class ZcDbDimension;
class ZcDbPolyline;
class ZcDbSpline;

class TqDbProfileEntityCurveCircular : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveCircular, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The segment count of new curves, and of those made by angles.
    static constexpr std::int32_t kDefaultSegmentCount = 100;
    static constexpr std::int32_t kPolarSegmentCount = 10;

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

    TqDbProfileEntityCurveCircular();
    // The host arc's start, end, centre and direction.
    explicit TqDbProfileEntityCurveCircular(const ZcGeCircArc2d& arc);
    // From the centre, the radius and the angles of start and end from the
    // station axis.
    TqDbProfileEntityCurveCircular(const ZcGePoint2d& center, double radius, double startAngle,
                                   double endAngle, bool clockwise);
    TqDbProfileEntityCurveCircular(const TqDbProfileEntityCurveCircular& other);
    TqDbProfileEntityCurveCircular& operator=(const TqDbProfileEntityCurveCircular& other);
    ~TqDbProfileEntityCurveCircular() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // ---- The stored geometry
    ZcGePoint2d centerStationElevation() const;
    // Moves the whole arc so that its centre lands on the point.
    void setCenterStationElevation(double station, double elevation);
    void setCenterStationElevation(const ZcGePoint2d& point);
    bool isClockWise() const;
    // The same arc run the other way: start and end swap when the flag
    // changes.
    void setClockWise(bool clockwise);
    // The complementary arc of the circle: the ends stay, the direction turns.
    void negative();
    std::int32_t segmentCount() const;
    void setSegmentCount(std::int32_t count);
    bool blockByType(BlockType type) const;
    // Stores the lock (nothing for a type outside the six) and then the
    // locks it implies: both end points lock the projected length, and with
    // the radius also both grades.
    void setBlockByType(BlockType type, bool on);

    // ---- Constrained edits under the locks
    // Whether the quantity may be edited under the locks in force: 1 or 0.
    int enableLengthProj() const;
    int enableRadius() const;
    int enableStartStation() const;
    int enableStartElevation() const;
    int enableEndStation() const;
    int enableEndElevation() const;
    int enableStartGrade() const;
    int enableEndGrade() const;
    // The primitive edits on the element's circle. Each answers false, with
    // nothing changed, when it finds no arc or would divide by zero.
    // A new radius about the same centre, both end stations kept (a
    // negative one turns the curve over the centre and its direction).
    bool setRadiusFixProj(double radius);
    // A new projected length on the same circle about the old middle
    // station, then shifted back to the kept end.
    bool setProjectionLengthByFixRadius(double length, bool keepStart, bool keepEnd);
    // A new projected length on the same circle from one end (the start
    // when fromStart); shiftBack slides the curve so the other end stays.
    bool setProjectionLengthByGradeFixRadius(double length, bool fromStart, bool shiftBack);
    // A new radius keeping one end with its grade and the projected length;
    // shiftBack keeps the other end too, moving the kept one vertically.
    bool setRadiusByGradeFixLength(double radius, bool atStart, bool shiftBack);
    // One end moved along the circle to the elevation; shiftBack returns it
    // and moves the other end instead.
    bool setElevationByFixGrade(double elevation, bool atStart, bool shiftBack);
    // One end (the end when fixEnd) kept with its grade; the other end the
    // projected length away with the given grade. Without noShift the
    // curve is moved back so that the other end stays. False for the kept
    // end's own grade.
    bool setCurveByFixPrjGrade(double length, double grade, bool fixEnd, bool noShift);
    // One quantity set by the first edit the locks allow; false, with
    // nothing changed, when the quantity is locked, no edit fits or the edit
    // fails.
    bool setLengthProjectionByBlockType(double length);
    bool setRadiusByBlockType(double radius);
    bool setStartStationByBlockType(double station);
    bool setStartElevationByBlockType(double elevation);
    bool setEndStationByBlockType(double station);
    bool setEndElevationByBlockType(double elevation);
    bool setStartGradeByBlockType(double grade);
    bool setEndGradeByBlockType(double grade);

    // ---- Derived quantities
    double radius() const;
    // The angles of the ends about the centre in [0, 2pi): below the
    // centre's elevation measured the long way round.
    double startAngle() const;
    double endAngle() const;
    // The sweep: 2pi for equal angles.
    double totalAngle() const;
    double lengthProj() const;
    double lengthFull() const;
    ZcGePoint2d middlePoint() const;
    bool isCrest() const;
    // At most a half circle, within one half of the circle.
    bool isCurveEnable() const;
    // The top (crest) or bottom point of the circle, always written; whether
    // it lies on the arc.
    bool extremum(ZcGePoint2d& point) const;
    // Unit tangents: backwards from the start, forwards beyond the end.
    ZcGeVector2d startTangent() const;
    ZcGeVector2d endTangent() const;
    double horda() const;
    double domer() const;
    double tangent() const;
    double bisector() const;
    // The same arc drawn about the same centre with the new radius, the
    // ends keeping their angles: 0, or eInvalidInput (nothing changed) for a
    // radius that is not a positive number or an element without a circle.
    int setRadius(double radius);
    // Turns the arc about one end (the start when atStart) until its grade
    // there is the given one. The other end then goes back to its station on
    // the turned circle (keepOtherStation), keeps its radius vector
    // (keepOtherRadius), or else stays where the turn took it, brought onto
    // the horizontal diameter when the arc would leave its half circle;
    // shiftBack then moves the whole arc so that the other end is where it
    // was. False, with nothing changed, when the new grade cannot be reached
    // that way.
    bool rotateByGrade(double grade, bool atStart, bool keepOtherStation, bool shiftBack,
                       bool keepOtherRadius);
    // The grade at one end turned to the given one with the other end, the
    // radius and this end's station kept; false (nothing changed) when no
    // such arc exists.
    bool setStartGrade(double grade);
    bool setEndGrade(double grade);
    // Moves the arc so that its extremum lands on the point.
    void setExtremum(const ZcGePoint2d& point);
    void setExtremum(double station, double elevation);

    // The host arc through start, middle point and end (the whole circle
    // when start and end are equal).
    ZcGeCircArc2d curve() const;
    // The first point of the arc at the station: eOk, or eInvalidInput (3)
    // with the point untouched.
    Zcad::ErrorStatus pointByStation(double station, ZcGePoint2d& point) const;
    // The point where the curve has the grade (along its travel): eOk or 3.
    Zcad::ErrorStatus pointByGrade(double grade, ZcGePoint2d& point) const;
    // The rise per unit of increasing station at the station; false off the
    // arc or where the tangent is vertical.
    bool gradeByStation(double station, double& grade) const;
    bool elevationByStation(double station, double& elevation) const;
    // The arc as a host arc in the station-elevation plane (always counter-
    // clockwise); 1.
    int getDbArc(ZcDbArc& arc) const;

    // The arc in the owner view's drawing: the segment count's points (kept
    // within 1 to 100,000) appended to the new polyline, closed for a whole
    // circle; 0 when the view does not open, else 1.
    int getDbPolyline(ZcDbPolyline& polyline) const;
    // The three points in, or from, the owner view's drawing; the open
    // status when the view does not open.
    Zcad::ErrorStatus getAcadPoints(ZcGePoint3d& start, ZcGePoint3d& end,
                                    ZcGePoint3d& center) const;
    Zcad::ErrorStatus setAcadPoints(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                    const ZcGePoint3d& center);

    // ---- Setting the whole geometry
    // The arc through three points; false (nothing changed) when they make
    // none.
    bool set(const ZcGePoint2d& start, const ZcGePoint2d& middle, const ZcGePoint2d& end);
    // The four values as given.
    void set(const ZcGePoint2d& start, const ZcGePoint2d& center, const ZcGePoint2d& end,
             bool clockwise);
    // As the constructor by angles; the segment count stays.
    void set(const ZcGePoint2d& center, double radius, double startAngle, double endAngle,
             bool clockwise);
    // The circle through both points with the grade at the start (atStart)
    // or at the end; false (nothing changed) when there is none.
    bool set(const ZcGePoint2d& start, const ZcGePoint2d& end, double grade, bool atStart);
    // A circle of the radius through both points, the centre on the side the
    // direction (turned by a negative radius) picks; false when the points
    // are too far apart.
    bool set(const ZcGePoint2d& start, const ZcGePoint2d& end, bool clockwise, double radius);

    // ---- The element's operations
    int profileEntityType() const override { return kCurveCircular; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    // A new end re-fits the arc through it, the old arc's point at the new
    // chord's middle station, and the other end.
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    // The same, 1 when done and 0 (nothing changed) when the point is the
    // other end or the old arc has no point at the chosen station.
    int setStartStationElevation(double station, double elevation);
    int setEndStationElevation(double station, double elevation);
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    double startGrade() const override;
    double endGrade() const override;
    double minElevation() const override;
    double maxElevation() const override;
    // The same arc run the other way.
    void flip();
    // On the arc, or with `extended` on its half circle, within the host's
    // equal-point tolerance.
    int isOn(const ZcGePoint2d& point, int extended) const;
    // The area between the curve raised by the shift and elevation 0 over
    // the stations, clipped to the curve's extent in either direction.
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

    bool isClosed() const override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // The sampled arc as a lightweight or a 3D polyline with the element's
    // properties and a continuous linetype; false (nothing made) when the
    // owner view does not open.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    bool isPeriodic() const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    // The sampled arc in the owner view's drawing, so that crossings with
    // other elements follow the arc and not its stations.
    bool drawingPoints(ZcGePoint3dArray& points) const override;

    // ---- The host's curve protocol. Parameters and distances are those of
    // the getDbArc arc, which always runs counter-clockwise: for a clockwise
    // element a parameter is mirrored about the arc's middle before a point
    // is taken, so that the start parameter is the element's start. Points
    // and vectors are answered in the owner view's drawing.
    // True when the owner view does not open, else whether start, end and
    // centre lie at one drawing height.
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    // The first derivative points along the element's travel; the second
    // toward the centre whichever way it runs.
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point,
                                    ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point,
                                     ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // The direction is not used: the same point as without it.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                        const ZcGeVector3d& direction, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // Those of the drawing polyline (getDbPolyline).
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projectedCurve) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                        const ZcGeVector3d& projectionDirection,
                                        ZcDbCurve*& projectedCurve) const override;
    // Offsets and pieces of the arc are new circular elements (owned by the
    // caller) with this element's direction, segment count, view and locks,
    // the implied locks applied; eCannotOffset when none results.
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(
        const ZcGeVector3d& normal, double offsetDist,
        ZcDbVoidPtrArray& offsetCurves) const override;
    // No spline: eNotImplementedYet.
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    // The arc extended on its circle; the element then takes it.
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    // The segment between the arc and its chord, in profile units.
    Zcad::ErrorStatus getArea(double& area) const override;

    // ---- Grips: the ends and the middle point moved freely, the ends slid
    // along the circle, the end grades turned, the radius changed and the
    // whole curve moved (at the chord's middle and at the extremum when it
    // lies on the arc), each with a dynamic dimension taking a typed value.
    enum GripKind : int {
        kGripRadius = 0,
        kGripSlideStart = 1,
        kGripSlideEnd = 2,
        kGripMove = 3,
        kGripStart = 4,
        kGripEnd = 5,
        kGripMiddle = 6,
        kGripStartGrade = 7,
        kGripEndGrade = 8,
        kGripExtremum = 9,
    };
    using GripAppData = GripRecord;

    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripAppData* record) const;
    // The glyph of the grip's kind; false (the host's grip) for a kind
    // outside the ten.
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
    // The records' drags in order, the arc rebuilt through start, middle
    // point and end after each; an arc that is no valid curve at the end
    // brings the old one back.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int bitflags) override;
    using TqDbStyleCurve::subGetGripPoints;
    using TqDbStyleCurve::subMoveGripPointsAt;

    // The sampled arc and its arrow clipped to the owner view's bound;
    // nothing in a view that does not open or uses faults.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // A move of the drawing moves the stations and elevations; a matrix
    // that turns is left alone.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                            ZcDbEntity*& copy) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    // Its points in the profile and the drawing, length, radius and the
    // grades at both ends.
    void subList() const override;
    // Copied within its drawing like any host object.
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    // An element is never written to another drawing.
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    // The arc's extents in profile units, its corners taken to the drawing.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The drawing polyline's; the open status, the matrix untouched, when
    // the owner view does not open.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    // No entity for a path and no markers for one (eNotApplicable), view or
    // no view.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& path) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    // Another circular element: both arcs crossed in profile units; a
    // tangent: its line crossed with the arc; anything else: crossed with
    // the drawing polyline.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    // The arc's snaps in profile units, taken through the fault sub-views
    // both ways.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

private:
    // The legacy curve hands its locks over as they were.
    friend class TqDbProfileEntityCurve;

    // The getDbArc arc, made new.
    std::unique_ptr<ZcDbArc> stationElevationArc() const;
    // The drawing polyline (getDbPolyline); the open status when the owner
    // view does not open.
    Zcad::ErrorStatus drawingPolyline(std::unique_ptr<ZcDbPolyline>& polyline) const;
    // The host arc's parameter for one of the element's.
    double hostParam(const ZcDbArc& arc, double param) const;
    // Takes the host arc's geometry in this element's direction.
    void setFromHostArc(const ZcDbArc& arc);
    // The host's pieces with each arc replaced by an element like this one
    // (the arcs deleted, other pieces handed on as they are).
    void circularsFromHost(const ZcDbVoidPtrArray& made, ZcDbVoidPtrArray& out) const;
    Zcad::ErrorStatus intersectWithImpl(const ZcDbEntity* entity, ZcDb::Intersect type,
                                        const ZcGePlane* plane, ZcGePoint3dArray& points,
                                        ZcGsMarker thisMarker, ZcGsMarker otherMarker) const;
    // Both end points locked lock the projected length; with the radius
    // also both grades.
    void applyImpliedLocks();

    // The six locks by their short names.
    struct Locks {
        bool L, R, S, E, Gs, Ge;
    };
    Locks locks() const;
    // What a refused edit restores.
    struct Shape {
        ZcGePoint2d start, end, center;
        bool clockwise;
    };
    Shape shape() const;
    void restore(const Shape& shape);
    void shiftBy(const ZcGeVector2d& shift);
    // The half of the circle on the curve's side: the upper for a crest.
    ZcGeCircArc2d halfCircle() const;
    // Its point at the station; false where it has none.
    bool halfCircleAtStation(double station, ZcGePoint2d& point) const;
    // Where the tangent lines at both ends meet; false when parallel.
    bool tangentsMeet(ZcGePoint2d& meet) const;
    // Stations negated and the direction turned: the mirror image.
    void mirrorStations();
    bool setCurveByFixPrjGradeRising(double length, double grade, bool fixEnd, bool noShift);
    bool translateUnlessLocked(const ZcGeVector2d& shift, bool otherLocked);
    // The arc through the new end, the middle point and the other end;
    // false (restored) when it is no valid curve.
    bool refitThroughMiddle(bool atStart, const ZcGePoint2d& point);
    // The projected length once the end takes the station.
    double lengthForStation(double station, bool atStart) const;
    int moveEndWhileRadiusFree(const Locks& locks, bool atStart, const ZcGePoint2d& point);
    bool setStationByBlockType(double station, bool atStart);
    bool setElevationByBlockType(double elevation, bool atStart);
    bool setGradeByBlockType(double grade, bool atStart);

    // The drag of one record on the working start, middle point and end.
    void dragRecord(const GripAppData& record, const ZcGeVector3d& offset, ZcGePoint2d& start,
                    ZcGePoint2d& middle, ZcGePoint2d& end);
    // The live dimension of a single dragged grip.
    void updateDragDimension(const GripAppData& record, const ZcGeVector3d& offset,
                             const Shape& before, double lengthBefore) const;
    // A typed value slid along the circle at one end: the curve that much
    // longer there.
    void slideByTyped(double value, bool atStart);

    // The points sampled evenly along the arc, `count` pieces (kept within
    // 1 to 100,000).
    void samplePoints(std::int32_t count, ZcGePoint2dArray& points) const;
    int refit(bool atStart, const ZcGePoint2d& point);
    // The arc's angle of a point about the centre.
    double angleOf(const ZcGePoint2d& point) const;
    ZcGeVector2d endTangentAt(const ZcGePoint2d& point) const;

    ZcGePoint2d m_start;
    ZcGePoint2d m_end;
    ZcGePoint2d m_center;
    bool m_clockwise = false;
    std::int32_t m_segmentCount = kDefaultSegmentCount;
    bool m_locks[kBlockCount] = {};
};
