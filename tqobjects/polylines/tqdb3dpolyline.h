#pragma once
// The system's 3D polyline with arc segments: a lightweight polyline held by
// value gives the plan geometry (vertices, bulges, closed flag) and one
// elevation per vertex lifts every vertex into 3D, while arcs stay circular
// arcs in plan. Two sampling values say how finely arcs and straight
// segments become chains of 3D points for drawing and for other modules.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqdbcurve.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDb2dPolyline;
class ZcDb3dPolyline;
class ZcDbDimData;
class ZcDbDimension;

class TqDb3dPolyline : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDb3dPolyline, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum TqSegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    // The application data of one grip and of every dimension made for it.
    struct GripRecord {
        int kind = 0;  // 0 vertex, 1 arc middle, 2 vertex at an arc, 3 straight middle
        int index = -1;
        int segment = -1;
        ZcGeVector2d direction = ZcGeVector2d::kXAxis;
        CString name;
        ZcArray<ZcDbDimData*> ownDims;
        ZcArray<ZcDbDimData*> neighbourDims;
        // Every dimension data made for the grip, freed with the record or
        // when the host says it is done with them.
        ZcArray<ZcDbDimData*> madeDims;
        ~GripRecord();
        void freeDimensions();
    };

    // The values are kept as given, without the setters' limits.
    explicit TqDb3dPolyline(double arc = 1.0, double line = 0.0);
    TqDb3dPolyline(const TqDb3dPolyline& source);
    TqDb3dPolyline& operator=(const TqDb3dPolyline&) = delete;
    ~TqDb3dPolyline() override;

    // Geometry and sampling values of the source, one elevation per vertex;
    // the entity properties stay.
    void loadData(const TqDb3dPolyline& source);

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    virtual void reset(int count);
    virtual void setPolyline(ZcDb3dPolyline* source);
    virtual void setPolyline(ZcDb2dPolyline* source);
    virtual void setPolyline(ZcDbPolyline* source);
    virtual void setClosed(bool closed);
    // -1e20: this class has no upper elevation.
    virtual double elevationUpAtParam(double param) const;

    // The plan polyline itself; a caller that changes its vertex count keeps
    // the elevations in step. Handing it out for writing counts as a change
    // of the plan (planChanges): a caller does not keep the pointer to change
    // the plan after other calls on this polyline.
    ZcDbPolyline* polyline();
    const ZcDbPolyline* polyline() const;
    // Goes up with every change of the plan polyline, so that what is worked
    // out from the plan can be kept until the plan changes.
    std::uint64_t planChanges() const { return m_planChanges; }

    double approximateArc() const;
    double approximateLine() const;
    void setApproximateArc(double value);
    void setApproximateLine(double value);
    void setApproximate(double line, double arc);
    static bool checkLineApproximationStep(double value, CString* message = nullptr);
    static bool checkArcApproximationStep(double value, CString* message = nullptr);

    // Vertices and elevations.
    Zcad::ErrorStatus addVertexAt(int index, const ZcGePoint3d& point, double bulge = 0.0);
    Zcad::ErrorStatus removeVertexAt(int index);
    Zcad::ErrorStatus setPointAt(unsigned index, const ZcGePoint2d& point);
    Zcad::ErrorStatus setPointAt(unsigned index, const ZcGePoint3d& point);
    Zcad::ErrorStatus setBulgeAt(int index, double bulge);
    // An index outside the vertices changes nothing.
    void setElevationAt(unsigned index, double z);
    unsigned numVerts() const;
    Zcad::ErrorStatus getPointAt(int index, ZcGePoint3d& point) const;
    ZcGePoint3d positionAt(int index) const;
    // 0.0 for an index outside the vertices.
    double elevationAt(unsigned index) const;
    Zcad::ErrorStatus getBulgeAt(int index, double& bulge) const;
    int findVertex(const ZcGePoint2d& point) const;
    TqSegType segType(int index) const;
    Zcad::ErrorStatus getLineSegAt(int index, ZcGeLineSeg3d& seg) const;
    Zcad::ErrorStatus getLineSegAt(int index, ZcGeLineSeg2d& seg) const;
    Zcad::ErrorStatus getArcSegAt(int index, ZcGeCircArc2d& arc) const;
    Zcad::ErrorStatus getArcSegAt(int index, ZcGeCircArc3d& arc) const;
    double elevationAtParam(double param) const;
    double elevationAtPoint(const ZcGePoint3d& point) const;
    double elevationAtDist(double dist) const;
    // The 3D length; arcs count as helices.
    double length() const;

    // Sampling: the whole curve, one arc by chord deviation, one segment with
    // both ends. Points are appended.
    void getSamplePoints(ZcGePoint3dArray& points) const;
    static void getSamplePoints(const ZcGeCircArc3d& arc, double deviation,
                                ZcGePoint3dArray& points);
    Zcad::ErrorStatus getSamplePointsAt(int index, ZcGePoint3dArray& points) const;
    bool getSamplePolyline2d(ZcDbPolyline*& out) const;
    bool getSamplePolyline3d(ZcDb3dPolyline*& out) const;

    // Forwarded to the plan polyline without overriding anything of the host.
    Zcad::ErrorStatus boundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const;
    Zcad::ErrorStatus boundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                               ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const;

    // The curve protocol.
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
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus extend(double param) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getArea(double& area) const override;
    Zcad::ErrorStatus getZcGeCurve(ZcGeCurve3d*& curve,
                                   const ZcGeTol& tol = ZcGeContext::gTol) const override;

    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    // The class identifier the host's automation layer knows the class by.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // The grip callbacks handed to the host with each grip.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* wd, const ZcDbObjectId& entityId,
                               ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                               double gripSize);
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimensionScale, ZcArray<ZcDbDimData*>& dimData);
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                            const ZcGeVector3d& offset);

    // The grip records handed out so far (kept until the host deletes the grips).
    int gripRecordCount() const { return m_grips.length(); }

protected:
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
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
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int flags) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The plan polyline's coordinate system.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& paths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    // The plan polyline's edge: a line or an arc at the plan's elevation.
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
    void deleteAllGripAppData();
    void freeGripDimensions();
    // Start and end elevation of segment i.
    double segmentStartZ(int i) const;
    double segmentEndZ(int i) const;
    // Interior sample points of segment i for the whole-curve chain.
    void appendInterior(int i, ZcGePoint3dArray& points) const;
    // A new 3D polyline made from a host piece of the plan polyline.
    TqDb3dPolyline* fromPiece(ZcDbPolyline* piece) const;
    void refitDimensions(const GripRecord& record);

    ZcDbPolyline m_polyline;
    std::uint64_t m_planChanges = 0;
    double m_dApproximateArc = 1.0;
    double m_dApproximateLine = 0.0;
    ZcGeDoubleArray m_elevations;
    mutable ZcArray<GripRecord*> m_grips;
};
