#pragma once
// The host's curve protocol. Parameters, distances, derivatives, closest
// points, projections, offsets, splits, extension and area. A class that does
// not answer a question gets the host's default, eNotApplicable. The host's
// own curves describe their geometry as a path (world coordinates, host
// parameters) and take the generic answers from it.
#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgecurve3d.h"

namespace zdbi {
class CurvePath;
}
class ZcDbSpline;

class ZcDbCurve : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbCurve);
    ~ZcDbCurve() override;

    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;

    virtual Zcad::ErrorStatus getStartParam(double& param) const;
    virtual Zcad::ErrorStatus getEndParam(double& param) const;
    virtual Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const;
    virtual Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const;
    virtual Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const;
    virtual Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const;
    virtual Zcad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Zcad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const;
    virtual Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const;
    virtual Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const;
    virtual Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point,
                                            ZcGeVector3d& firstDeriv) const;
    virtual Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const;
    virtual Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point,
                                             ZcGeVector3d& secondDeriv) const;
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                ZcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    // The point of the curve nearest to the line through givenPoint along the direction.
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                const ZcGeVector3d& direction,
                                                ZcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    virtual Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                                     ZcDbCurve*& projectedCurve) const;
    virtual Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                                const ZcGeVector3d& projectionDirection,
                                                ZcDbCurve*& projectedCurve) const;
    // New curves (owned by the caller) at the signed distance; eCannotOffset (150) when none
    // exists.
    virtual Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                              ZcDbVoidPtrArray& offsetCurves) const;
    virtual Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal,
                                                              double offsetDist,
                                                              ZcDbVoidPtrArray& offsetCurves) const;
    virtual Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const;
    virtual Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                             ZcDbVoidPtrArray& curveSegments) const;
    virtual Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                             ZcDbVoidPtrArray& curveSegments) const;
    virtual Zcad::ErrorStatus extend(double newParam);
    virtual Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint);
    virtual Zcad::ErrorStatus getArea(double& area) const;
    virtual Zcad::ErrorStatus reverseCurve();
    // A new geometry-library curve of the same shape (owned by the caller).
    virtual Zcad::ErrorStatus getZcGeCurve(ZcGeCurve3d*& curve,
                                           const ZcGeTol& tol = ZcGeContext::gTol) const;

    // Takes the shape of a geometry-library curve of a kind this class can
    // hold (a line a segment, an arc or circle a circular arc); eNotApplicable otherwise.
    virtual Zcad::ErrorStatus setFromZcGeCurve(const ZcGeCurve3d& curve,
                                               ZcGeVector3d* normal = nullptr,
                                               const ZcGeTol& tol = ZcGeContext::gTol);

    // Host-internal: the geometry of a built-in curve; false for other classes.
    bool getCurvePath(zdbi::CurvePath& path) const { return subCurvePath(path); }

protected:
    ZcDbCurve();
    virtual bool subCurvePath(zdbi::CurvePath& path) const;

    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    // End, middle, centre, quadrant, nearest and perpendicular points of the
    // pieces of a built-in curve.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // Splitting at sorted, distinct parameters strictly inside the curve: each
    // built-in kind makes pieces of its own kind over [from, to].
    virtual ZcDbCurve* subPieceBetween(double from, double to) const;
};

namespace zdbi {
// The path of any entity that has one: built-in curves and faces (their edges).
bool entityPath(const ZcDbEntity* entity, CurvePath& path);
}  // namespace zdbi
