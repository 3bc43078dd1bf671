/*
 * Declares a drawing entity that stores little more than two points and answers the host's full
 * curve and entity interface from them. Length and azimuth have no fields, so their setters can
 * take effect only by moving m_start or m_end. Grip editing is a conversation with the host: it
 * asks for grips, gets dimensions through the static callbacks, then moves grips by an offset,
 * with m_grips as the state shared between those calls.
 */
#pragma once
// The straight element ("tangent") of plan geometry: a start and an end
// point, drawn with a direction arrow at its middle, with a lock that says
// which point stays put when its length or azimuth is edited, and a number
// its owner gives it. Every curve question goes to a temporary host line.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqdbcurve.h"
#include "zrx/db/zdbline.h"

class TqDb3dPolyline;
class ZcDbDimData;
namespace tqobjects {
// Only declared here, so code that deletes or reads a record must include its full definition
// first.
struct PlanGripRecord;
}

class TqDbLine : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbLine);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The point that stays when the length or the azimuth is set.
    enum BlockType : int { kMiddle = 0, kStart = 1, kEnd = 2 };

    // A constructor that sets nothing else leaves kStart locked, the arrow shown and the number at
    // -1, from the initialisers at the fields.
    TqDbLine();
    TqDbLine(const ZcGePoint3d& start, const ZcGePoint3d& end);
    // m_grips holds raw pointers, so a memberwise copy would leave two elements pointing at the
    // same records. Duplicates are made through clone() instead.
    TqDbLine(const TqDbLine&) = delete;
    TqDbLine& operator=(const TqDbLine&) = delete;
    ~TqDbLine() override;

    // Takes both ends at once, so no mixed state arises. Moving (0,0)-(10,0) to (100,0)-(110,0)
    // with the two single setters would pass through (100,0)-(10,0), which points backwards.
    Zcad::ErrorStatus set(const ZcGePoint3d& start, const ZcGePoint3d& end);
    ZcGePoint3d startPoint() const;
    ZcGePoint3d endPoint() const;
    virtual Zcad::ErrorStatus setStartPoint(const ZcGePoint3d& p);
    virtual Zcad::ErrorStatus setEndPoint(const ZcGePoint3d& p);
    // A segment of a 3D polyline, its vertices lifted to their elevations.
    virtual Zcad::ErrorStatus setLine(TqDb3dPolyline* polyline, int index);
    // A derived class that overrides just one setLine() hides the other overload unless it adds a
    // using declaration.
    virtual Zcad::ErrorStatus setLine(ZcDbLine* line);
    virtual Zcad::ErrorStatus setEntity(ZcDbCurve* curve);

    int number() const;
    void setNumber(int number);
    bool arrowVisibility() const;
    Zcad::ErrorStatus setArrowVisibility(bool visible);
    BlockType blockType() const;
    Zcad::ErrorStatus setBlockType(BlockType type);

    double getLength() const;
    // Degrees clockwise from +Y, in [0, 360).
    double getAzimuth() const;
    // The locked point decides the result. Turning (0,0)-(0,10) to 90 with its length kept gives
    // (0,0)-(10,0) under kStart, (-5,5)-(5,5) under kMiddle and (-10,10)-(0,10) under kEnd.
    Zcad::ErrorStatus setAzimuth(double degrees);
    // Setting 20 on (0,0)-(10,0) gives (0,0)-(20,0) under kStart, (-5,0)-(15,0) under kMiddle and
    // (-10,0)-(10,0) under kEnd. Coincident ends have no direction to lengthen along.
    Zcad::ErrorStatus setLength(double length);

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    ZcRxObject* clone() const override;
    // The filer is a sequential stream, so fields must be read in the same order and with the same
    // types as dwgOutFields() writes them.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    // The host's form of startPoint(): the point comes back through the reference, and is to be
    // used only when the status is eOk.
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
    // With extend the element counts as an endless line. For (0,0)-(10,0) and the given point
    // (15,3), the closest point is (10,0) without it and (15,0) with it.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                        ZcGePoint3d& closest, bool extend = false) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                        ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal, double distance,
                                                      ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    // Points are expected in order along the element. Splitting (0,0)-(10,0) at (4,0) yields two
    // pieces, (0,0)-(4,0) and (4,0)-(10,0).
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    // Unlike the const queries, both extend() overloads change the element. An extended temporary
    // line is not enough: its new ends must be written back to m_start and m_end, or the change is
    // lost.
    Zcad::ErrorStatus extend(double param) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getArea(double& area) const override;

    // Dynamic dimensions of the grips.
    static void hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                        double dimensionScale, ZcArray<ZcDbDimData*>& dimData);
    static void hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                          double dimensionScale, ZcArray<ZcDbDimData*>& dimData);
    // Takes the parameters of the two callbacks above plus the hover flag that tells them apart.
    // All three are static because the host calls through plain function pointers, so the element
    // has to be reached through entityId.
    static void gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimensionScale, ZcArray<ZcDbDimData*>& dimData,
                                           bool hover);
    // Turns a value typed into a grip dimension into a displacement vector for the grip.
    static ZcGeVector3d setDimValueCbackFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                             const ZcGeVector3d& offset);
    bool updateDimensions(ZcArray<ZcDbDimData*>* dims, const ZcGeVector3d& offset);
    int gripRecordCount() const { return m_grips.length(); }

protected:
    // A true result tells the graphics system that this drawing serves every viewport; false makes
    // it ask for viewport-specific drawing too.
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // Azimuth follows from the points, so a rotation changes it: turning the element 30 degrees
    // counter-clockwise in plan takes azimuth 90 to 60.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int flags) override;
    using TqDbCurve::subGetGripPoints;
    using TqDbCurve::subMoveGripPointsAt;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    // The host line's: the world's, and a host line for the one edge.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;
    void subGripStatus(ZcDb::GripStat status) override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    // Intersects as projected on the plane, so elements that cross in plan at different elevations
    // can meet here though they do not touch in space.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;

private:
    // The host line's curves as plan straights of this kind; 150 when none.
    Zcad::ErrorStatus replaceLines(Zcad::ErrorStatus es, int first, ZcDbVoidPtrArray& curves) const;

    // The order of the two points carries the direction; swapping them turns the azimuth by 180
    // degrees.
    ZcGePoint3d m_start;
    ZcGePoint3d m_end;
    BlockType m_blockType = kStart;
    bool m_arrow = true;
    int m_number = -1;
    // Mutable because subGetGripPoints() is const. A record that a live grip still refers to must
    // not be freed before the host has finished with that grip.
    mutable ZcArray<tqobjects::PlanGripRecord*> m_grips;
};
