#pragma once
// TqDbProfileEntityTangent: a straight grade line of a profile between two
// (station, elevation) points. Two locks steer its constrained edits: the
// line lock names the point an edit holds, the grade lock the quantity.
#include <cstdint>
#include <memory>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbgripdata.h"

class ZcDbAlignedDimension;
class ZcDbDimData;
class ZcDbDimension;
class ZcDbLine;
class ZcDbSpline;

class TqDbProfileEntityTangent : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityTangent, TqBsAppNameChange);

    // The version before the current one; the current one is set when the
    // module loads (one above it).
    static constexpr std::uint32_t kLastPrevVersionNumber = 1;
    static std::uint32_t kCurrentVersionNumber;

    enum BlockType : std::uint8_t {
        kBlockMiddlePoint = 0,
        kBlockStartPoint = 1,
        kBlockEndPoint = 2,
    };
    enum BlockGradeType : std::uint8_t {
        kBlockStation = 0,
        kBlockElevation = 1,
        kBlockLength = 2,
        kBlockGrade = 3,
    };

    TqDbProfileEntityTangent();
    explicit TqDbProfileEntityTangent(const ZcGeLineSeg2d& segment);
    TqDbProfileEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end);
    TqDbProfileEntityTangent(const TqDbProfileEntityTangent& other);
    TqDbProfileEntityTangent& operator=(const TqDbProfileEntityTangent& other);
    ~TqDbProfileEntityTangent() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    int profileEntityType() const override { return kTangent; }
    double lengthProj() const;
    double lengthFull() const;
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    int setStartStationElevation(double station, double elevation);
    int setEndStationElevation(double station, double elevation);
    int setStartStation(double station);
    int setEndStation(double station);
    int setStartElevation(double elevation);
    int setEndElevation(double elevation);
    double startGrade() const override;
    double endGrade() const override;
    int setStartGrade(double grade);
    int setEndGrade(double grade);
    double minElevation() const override;
    double maxElevation() const override;
    // Swaps start and end.
    void flip();
    // On the segment, or with `unbounded` on its whole line, within the
    // host's global tolerance.
    int isOn(const ZcGePoint2d& point, int unbounded) const;

    // Rise over the absolute run; 0 without run. A tangent drawn toward
    // lower stations that rises toward its end has a positive grade.
    double grade() const;
    // Turns the tangent about its midpoint to the grade, whatever the locks;
    // it then runs toward increasing stations with its length kept.
    int setGrade(double grade);
    ZcGePoint2d center() const;
    ZcGeLineSeg2d tangent() const;
    // eOk and the point at the station, or eInvalidInput (3) off the segment.
    Zcad::ErrorStatus pointByStation(double station, ZcGePoint2d& point) const;
    // The area between the tangent raised by the shift and elevation 0 over
    // the stations, clipped to the tangent's extent in either direction.
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

    // The ends in drawing coordinates of the owner view; the open status
    // when the view does not open.
    Zcad::ErrorStatus getAcadPoints(ZcGePoint3d& start, ZcGePoint3d& end, bool inFaultView) const;
    Zcad::ErrorStatus setAcadPoints(ZcGePoint3d start, ZcGePoint3d end);

    BlockType blockType() const;
    Zcad::ErrorStatus setBlockType(BlockType type);
    BlockGradeType blockGradeType() const;
    Zcad::ErrorStatus setBlockGradeType(BlockGradeType type);

    // Constrained edits under the two locks: true when applied; refused
    // edits (and edits that would divide by zero) change nothing.
    bool setStartStationByBlockType(double station);
    bool setStartElevationByBlockType(double elevation);
    bool setEndStationByBlockType(double station);
    bool setEndElevationByBlockType(double elevation);
    bool setLengthProjectionByBlockType(double length);
    bool setLengthWholeByBlockType(double length);
    // True when the grade is held or imposed; false only where the grade
    // cannot be reached (no run, no length, grade 0 under the elevation lock).
    bool setGradeByBlockType(double grade);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- Grips: the start, the end and the middle, moved without regard
    // to the locks, each showing one aligned dimension.
    enum GripKind : int { kGripMove = 1, kGripStart = 2, kGripEnd = 3 };
    // The record every grip carries (the element's shared record).
    using GripAppData = GripRecord;

    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripAppData* record) const;
    // The square glyph for the tangent's own grips; false (the host's grip)
    // for others.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType drawType,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimensionScale, ZcArray<ZcDbDimData*>& dimensionData);
    // A typed distance: the middle grip moves the tangent that far along the
    // drag, an end grip makes it that long toward the dragged end. Nothing
    // changes without a drag direction or for a text the format refuses.
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dimensionData, ZcDbEntity* entity,
                                            double value, const ZcGeVector3d& offset);
    // Editable, focal, applying typed values to the entity; it owns the
    // dimension.
    static ZcDbDimData* dim_createData(const ZcDbObjectId& entityId, ZcDbDimension* dimension);

    // The two drawing points as a lightweight or a 3D polyline with the
    // tangent's properties and a continuous linetype; false (nothing made)
    // when the owner view does not open.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    bool isClosed() const override;
    bool isPeriodic() const override;
    // True when the owner view opens.
    bool isPlanar() const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;

    // The host's curve protocol. Parameters and distances are those of the
    // (station, elevation) line, points and vectors are answered in the
    // owner view's drawing; the rest is the drawing line's answer.
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point,
                                    ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point,
                                     ZcGeVector3d& secondDeriv) const override;
    // Found in (station, elevation) through the fault sub-views the point
    // lies in, and taken back the same way.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                        const ZcGeVector3d& direction, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // Offsets and pieces are new tangents (owned by the caller) with this
    // tangent's locks and view; eCannotOffset when none results.
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(
        const ZcGeVector3d& normal, double offsetDist,
        ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projectedCurve) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                        const ZcGeVector3d& projectionDirection,
                                        ZcDbCurve*& projectedCurve) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    Zcad::ErrorStatus getArea(double& area) const override;

protected:
    void subList() const override;
    // Draws the segment and its arrow clipped to the owner view's bound;
    // nothing in a view that does not open or uses faults.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // A move of the drawing moves the stations and elevations; a matrix
    // that turns is left alone.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                            ZcDbEntity*& copy) const override;
    // A tangent is never written to another drawing.
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    // Copied within its drawing like any host object.
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    // What its drawing draws, as host entities with its properties.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The drawing line's; the open status, the matrix untouched, when the
    // owner view does not open.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    // The drawing line's (a host line for its one edge); null when the
    // owner view does not open.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& path) const override;
    // The drawing line's; the open status, no markers, when the owner view
    // does not open.
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    // Host entities are crossed with the drawing line; other elements as
    // their base does. Either needs the owner view: its open status when it
    // does not open.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    // The (station, elevation) line's snaps, taken through the fault
    // sub-views both ways.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

    // No grips in a view with faults (eNotImplementedYet) or without a view
    // (its open status).
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int bitflags) override;
    using TqDbStyleCurve::subGetGripPoints;
    using TqDbStyleCurve::subMoveGripPointsAt;

    // Degrees clockwise from rising elevation; 0 for a tangent of no length.
    double azimuth() const;
    // Turns the tangent about the point the line lock holds.
    Zcad::ErrorStatus setAzimuth(double degrees);
    // Sets the ends so that they differ by the vector, about the held point;
    // false (nothing changed) for a line lock outside its values or a vector
    // that is not finite.
    bool setPointsByVector(const ZcGeVector2d& vector);

private:
    // The tangent as a host line in (station, elevation), and in the owner
    // view's drawing (the open status when the view does not open).
    std::unique_ptr<ZcDbLine> stationElevationLine() const;
    Zcad::ErrorStatus drawingLine(std::unique_ptr<ZcDbLine>& line) const;
    // Each host line of the list as a new tangent like this one.
    void tangentsFromLines(const ZcDbVoidPtrArray& lines, ZcDbVoidPtrArray& out) const;

    // One end edit under the locks: the start or the end, its station or
    // its elevation.
    bool setEndPointByBlockType(bool startEnd, bool elevation, double value);

    ZcGePoint2d m_start;
    ZcGePoint2d m_end;
    BlockType m_blockType = kBlockMiddlePoint;
    BlockGradeType m_blockGradeType = kBlockStation;
};
