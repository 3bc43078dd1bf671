/*
 * Models a plan arc as a database curve whose shape rests on three stored points, a normal and two
 * flags for sense and size; radius, angles and length have no field of their own. Most curve
 * queries flow from those fields into getDbArc, which fills a temporary host arc that gives the
 * answer. An extension flows the other way: the host arc is changed and takeHostArc copies its
 * centre and ends back. Grip editing joins subGetGripPoints, subMoveGripPointsAt and subGripStatus
 * through the records in m_grips, which must outlive the grips that point to them.
 */
#pragma once
// The circular curve of plan geometry: centre, start, end and the plane's
// normal kept explicitly, with the sense of travel (clockwise or not), a flag
// that picks the arc of more than half a turn, an edit lock, an arrow, a
// sampling step and a number. Road designers edit it by radius, central
// angle, chord, tangent length, bisector, the difference of tangents and
// curve, and by its start and end angles and azimuths. Curve questions go
// to a temporary host arc that runs counter-clockwise over it.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqdbcurve.h"
#include "zrx/db/zdbarc.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecircarc3d.h"

class ZcDbDimData;
namespace tqobjects {
// Known here by name alone, which is enough because m_grips holds pointers; code that reads a
// record's kind or dims needs the internal header that defines it.
struct PlanGripRecord;
}

// Whoever changes the centre, start or end has to keep both ends equally far from the centre and
// then bring m_greaterPI up to date, since the fields are stored independently of each other.
class TqDbArc : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbArc);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The edit lock: none, the tangents' intersection fixed, the angle
    // between the tangents fixed.
    enum BlockType : int { kNone = 0, kTangentPoint = 1, kTangentAngle = 2 };

    TqDbArc();
    TqDbArc(const ZcGePoint3d& centre, double radius, double startAngle, double endAngle,
            bool clockwise);
    TqDbArc(const ZcGePoint3d& centre, const ZcGeVector3d& normal, double radius, double startAngle,
            double endAngle, bool clockwise);
    TqDbArc(const ZcGePoint3d& p1, const ZcGePoint3d& p2, const ZcGePoint3d& p3);
    TqDbArc(const ZcGePoint3d& start, const ZcGePoint3d& centre, const ZcGePoint3d& end,
            bool clockwise);
    // Copies go through clone() instead, which subGetTransformedCopy and subExplode call when they
    // need a second arc.
    TqDbArc(const TqDbArc&) = delete;
    TqDbArc& operator=(const TqDbArc&) = delete;
    ~TqDbArc() override;

    Zcad::ErrorStatus set(const ZcGePoint3d& centre, double radius, double startAngle,
                          double endAngle, bool clockwise);
    // The angles come in the order of travel: takeHostCurves passes a host arc's end angle first
    // when the new arc is clockwise, and its start angle first otherwise.
    Zcad::ErrorStatus set(const ZcGePoint3d& centre, const ZcGeVector3d& normal, double radius,
                          double startAngle, double endAngle, bool clockwise);
    // Three points that turn counter-clockwise or clockwise seen from above;
    // points in a vertical plane have no plan arc and are refused.
    Zcad::ErrorStatus set(const ZcGePoint3d& p1, const ZcGePoint3d& p2, const ZcGePoint3d& p3);
    Zcad::ErrorStatus set(const ZcGePoint3d& start, const ZcGePoint3d& centre,
                          const ZcGePoint3d& end, bool clockwise);
    virtual Zcad::ErrorStatus setArc(ZcDbArc* arc);
    virtual Zcad::ErrorStatus setEntity(ZcDbCurve* curve);

    int number() const;
    double radius() const;
    ZcGePoint3d center() const;
    double startAngle() const;
    double endAngle() const;
    // In radians: the listing multiplies it by radius() to get the arc length.
    double totalAngle() const;
    ZcGeVector3d normal() const;
    bool isClockWise() const;
    bool arrowVisibility() const;
    bool isGreaterPI() const;
    BlockType blockType() const;
    double domer() const;
    double horda() const;
    double bisector() const;
    double tangent() const;
    double length() const;
    double curvature() const;
    ZcGePoint3d startPoint() const;
    ZcGePoint3d endPoint() const;
    double ApproximateArc() const;
    // The intersection of the tangents at start and end (none for a half circle).
    bool centerBlockPoint(ZcGePoint3d& point) const;
    ZcGePoint2d midPoint2d() const;
    // Has to lie on the travelled side of the chord, because drawing, grips and the bulges of both
    // models take the arc's side and size from this point together with start and end.
    ZcGePoint3d middlePoint() const;
    static double angleBetweenVectors(const ZcGeVector2d& first, const ZcGeVector2d& second);
    Zcad::ErrorStatus getSamplePoints(ZcGePoint3dArray& points) const;
    ZcGeCircArc2d curve2d() const;
    // Settles the half turn in getDbArc, where start and end alone fit two arcs equally well.
    ZcGeCircArc3d curve3d() const;
    double startAzimuth() const;
    double endAzimuth() const;

    void setNumber(int number);
    void setArrowVisibility(bool visible);
    bool setBlockType(BlockType type);
    bool setNormal(const ZcGeVector3d& normal);
    void setIsClockWise(bool clockwise);
    bool setIsGreaterPI(bool greater);
    Zcad::ErrorStatus setRadius(double radius);
    Zcad::ErrorStatus setCenter(const ZcGePoint3d& centre);
    Zcad::ErrorStatus setTangent(double tangent);
    Zcad::ErrorStatus setBisector(double bisector);
    Zcad::ErrorStatus setDomer(double domer);
    Zcad::ErrorStatus setHorda(double chord);
    Zcad::ErrorStatus setLength(double length);
    // The angular grip dimension passes its typed value here, and the radial one passes its value
    // to setRadius.
    Zcad::ErrorStatus setTotalAngle(double angle);
    bool setStartAngle(double angle);
    bool setEndAngle(double angle);
    Zcad::ErrorStatus setStartPoint(const ZcGePoint3d& point);
    Zcad::ErrorStatus setEndPoint(const ZcGePoint3d& point);
    bool setStartAzimuth(double azimuth);
    bool setEndAzimuth(double azimuth);
    Zcad::ErrorStatus setApproximateArc(double step);

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    // Parameters belong to the host arc, which runs counter-clockwise, so they do not follow the
    // sense of travel as getStartPoint and getEndPoint do.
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
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                        ZcGePoint3d& closest, bool extend = false) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                        ZcDbCurve*& projected) const override;
    // Like both forms of getSplitCurves, appends new arcs of this class to the caller's array and
    // leaves them to the caller to own.
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus extend(double param) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getArea(double& area) const override;

    // Dynamic dimensions of the grips.
    static void hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                        double dimensionScale, ZcArray<ZcDbDimData*>& dimData);
    // Static because the host hands over an entity id and not an object; the arc is opened from
    // that id.
    static void hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                          double dimensionScale, ZcArray<ZcDbDimData*>& dimData);
    static void gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimensionScale, ZcArray<ZcDbDimData*>& dimData,
                                           bool hover);
    static ZcGeVector3d setDimValueCbackFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                             const ZcGeVector3d& offset);
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* wd, const ZcDbObjectId& entityId,
                               ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                               double gripSize);
    // Moves existing dimensions to the current geometry without building new ones; false means the
    // list was null or empty.
    bool updateDimensions(ZcArray<ZcDbDimData*>* dims);
    // Grows by three with each subGetGripPoints call until the records are released through
    // subGripStatus.
    int gripRecordCount() const { return m_grips.length(); }

    // The host arc that runs counter-clockwise over this arc.
    void getDbArc(ZcDbArc& arc) const;

protected:
    // Runs after the centre or the ends have been replaced, as in takeHostArc, because m_greaterPI
    // depends on them.
    void updateGreatePI();

    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    // Tells the grips apart by the kind in their records: 0 is the start, 1 the end, 2 the middle
    // point.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int flags) override;
    using TqDbCurve::subGetGripPoints;
    using TqDbCurve::subMoveGripPointsAt;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    // The host arc's: its normal's frame, and a host arc for the one edge.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;
    void subGripStatus(ZcDb::GripStat status) override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;

private:
    void resetFields();
    // The counter-clockwise angle about the normal from the start direction
    // to the end direction, in [0, 2π).
    double sweepStartToEnd() const;
    double planeAngle(const ZcGeVector3d& v) const;
    // Passes a failed status straight through; on success it converts the entries from index first
    // onward, so what the caller already had in the array stays.
    Zcad::ErrorStatus takeHostCurves(Zcad::ErrorStatus es, int first,
                                     ZcDbVoidPtrArray& curves) const;
    void takeHostArc(const ZcDbArc& arc);
    bool setAngleGuts(double angle, bool start);

    ZcGePoint3d m_center;
    // Start and end are kept in the order of travel, so on a clockwise arc m_start is the end of
    // the counter-clockwise host arc.
    ZcGePoint3d m_start;
    ZcGePoint3d m_end;
    BlockType m_blockType = kNone;
    // Its length need not be one after a scaling transform, and a zero vector is allowed for:
    // getDbArc then falls back to the world Z axis.
    ZcGeVector3d m_normal;
    bool m_arrow = true;
    bool m_clockwise = true;
    // Depends on the ends and the sense together. From 0 to 270 degrees counter-clockwise the turn
    // is 270 and the flag is true; the same ends travelled clockwise turn by 90 and the flag is
    // false.
    bool m_greaterPI = false;
    double m_step = 1.0;
    // Belongs to this arc alone: takeHostCurves does not hand it on to offset curves or split
    // pieces.
    int m_number = -1;
    // Released through subGripStatus. Mutable because the host asks for grips through a const
    // method, which still has to remember the records it made.
    mutable ZcArray<tqobjects::PlanGripRecord*> m_grips;
};
