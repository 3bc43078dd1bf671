#pragma once
// The clothoid (spiral) of plan geometry: a transition curve between two
// radii from a base point along a start direction, over a base length, at a
// lateral offset. Its geometry is the mathematics module's spiral value made
// from these fields on every call; a lightweight polyline of arcs caches its
// approximation for explode and the direction arrow, rebuilt when drawn.
// The curve parameter is normalised: 0 at the start, 1 at the end.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqmathematics/tqgespiral.h"
#include "tqobjects/tqdbcurve.h"
#include "zrx/db/zdbpolyline.h"

class TqDbSpiral : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSpiral, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The sampling of drawing, extents and snaps keeps to this many pieces
    // whatever the stored count says.
    static constexpr int kMinSegments = 1;
    static constexpr int kMaxSegments = 100000;

    // The end radius is kept as its absolute value.
    TqDbSpiral(const ZcGePoint2d& basePoint, const ZcGeVector2d& startDirection, double startRadius,
               double endRadius, double baseLength, double offset, int segmentCount);
    TqDbSpiral(const TqDbSpiral& other);
    TqDbSpiral& operator=(const TqDbSpiral&) = delete;
    ~TqDbSpiral() override;

    // Every value as given (the end radius keeps its sign).
    Zcad::ErrorStatus set(const ZcGePoint2d& basePoint, const ZcGeVector2d& startDirection,
                          double startRadius, double endRadius, double baseLength, double offset,
                          int segmentCount);
    ZcGePoint2d basePoint() const;
    void setBasePoint(const ZcGePoint2d& p);
    ZcGeVector2d startDirection() const;
    void setStartDirection(const ZcGeVector2d& v);
    double startRadius() const;
    void setStartRadius(double r);
    double endRadius() const;
    void setEndRadius(double r);
    double baseLength() const;
    void setBaseLength(double l);
    double offset() const;
    void setOffset(double o);
    int segmentCount() const;
    void setSegmentCount(int n);
    bool arrowVisibility() const;
    void setArrowVisibility(bool visible);
    // The cached approximation as last drawn or read.
    const ZcDbPolyline& approximation() const;

    TqGeSpiral spiral() const;
    // Takes everything but the offset from the value.
    void setSpiral(const TqGeSpiral& value);
    // The spiral's length; the base length when the mathematics fails.
    double length() const;
    ZcGePoint2d startPoint() const;
    ZcGePoint2d endPoint() const;
    // Radians clockwise from north, in [0, 2π).
    double startAzimuth() const;
    double endAzimuth() const;

    CString typeString() const override;
    TqSt::EntityType entityType() const override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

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
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                        ZcGePoint3d& closest, bool extend = false) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                        ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus reverseCurve() override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDbCurve::subGetGripPoints;
    using TqDbCurve::subMoveGripPointsAt;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;

private:
    // The sample points of drawing and extents; false when fewer than two came.
    bool sample(ZcArray<ZcGePoint3d>& points) const;
    // The length as a divisor: false for a length that is 0 or not finite.
    bool usableLength(double& length) const;
    void setPlaceholder();

    ZcGePoint2d m_basePoint;
    ZcGeVector2d m_startDirection = ZcGeVector2d::kXAxis;
    double m_startRadius = 1e20;
    double m_endRadius = 1.0;
    double m_baseLength = 1.0;
    double m_offset = 0.0;
    int m_segmentCount = 10;
    bool m_arrow = true;
    ZcDbPolyline m_approximation;
};
