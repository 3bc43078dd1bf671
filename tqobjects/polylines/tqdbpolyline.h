/*
 * Declares the curve entity that holds the elements and the operations that add, re-solve, delete,
 * draw and file them. For a floating arc a const solver comes first: it reads the neighbour and
 * works out the arc's points, or reports that no arc fits. The matching add method then builds the
 * element, links it and its neighbour to one another by identifier, trims the neighbour if the
 * touch point has moved along it, and appends the element last. A refused floating arc therefore
 * leaves the chain as it was. In the links, identifier 0 means no neighbour.
 */
#pragma once
// The element-built plan polyline: a chain of tangents, curves and splines
// linked by identifiers. Fixed elements keep their own points, floating
// elements hang on one neighbour and free elements are solved between two;
// moving a grip solves the dependent elements again. Curve questions are
// answered by a host lightweight polyline built from the chain on demand.
#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqrspolyentity.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDb2dPolyline;
class ZcDbArc;
class ZcDbPolyline;
class ZcDbSpline;
class TqRsPolyEntityCurve;
class TqRsPolyEntityTangent;
class TqRsPolyEntitySpline;

// Two orders meet here: an element's position in the list, and its place along the path, which the
// before and after identifiers give. Code that follows the path has to go by the links, since an
// arc put in front of its neighbour goes through the same append as one put behind it.
class TqDbPolyline : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbPolyline);

    enum { kCurrentVersionNumber = 1 };
    // What a grip is to its element.
    enum PointType : int {
        kFirstPoint = 0,
        kMiddlePoint = 1,
        kSecondPassPoint = 2,
        kLastPoint = 3,
        kCirclePoint = 4,
        kCentre = 5,
        kQuadrant0 = 6,
        kQuadrant90 = 7,
        kQuadrant180 = 8,
        kQuadrant270 = 9,
        kFitPoint = 10,
        kNoPoint = 11
    };

    TqDbPolyline();
    TqDbPolyline(const TqDbPolyline& other);
    // Member-wise assignment would leave two polylines holding pointers to the same elements, so
    // it is ruled out.
    TqDbPolyline& operator=(const TqDbPolyline&) = delete;
    ~TqDbPolyline() override;

    ZcRxObject* clone() const override;

    // Data model and look-ups.
    int numSegments() const;
    // The element at a list position, none outside the list.
    TqRsPolyEntity* segmentAt(int index) const;
    virtual void setPolyline(ZcDbSpline* spline);
    virtual void setPolyline(ZcDb2dPolyline* polyline);
    virtual void setPolyline(ZcDbPolyline* polyline);
    bool getSegmentById(TqRsPolyEntity*& element, int id) const;
    bool getSegmentByCenter(TqRsPolyEntityCurve*& curve, const ZcGePoint3d& center) const;
    // Looks for the neighbour on one side of an element: true asks for the side before it, false
    // for the side after it. The arc methods take a result above 0 as an identifier and use what
    // find returns for it directly, so it has to name an element of the list.
    int checkEntityBefore(const TqRsPolyEntity* element, bool before) const;
    bool idOfSegments(ZcArray<int>& ids, const ZcGePoint3d& point) const;
    int indexInArrayById(int id) const;
    int idByIndexInArray(int index) const;
    bool showDirection() const;

    // Supplies the second of the three points by which an arc element is stored; the arc code sets
    // its z to 0 afterwards.
    static ZcGePoint3d midPoint(const ZcDbArc& arc);
    static ZcGePoint2d asPoint2d(const ZcGePoint3d& point);
    static double angleBetweenVectors(const ZcGeVector2d& a, const ZcGeVector2d& b);

    // Host arc constructions.
    void getDbArc(ZcDbArc& arc, const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                  const ZcGePoint3d& p3) const;
    // Builds the arc from two points and the direction at one of them, the start when atStart is
    // true. The arc code reads a radius that is not above 0 as no such arc. Where the direction is
    // known at the end, the floating solvers pass it against the travel, pointing back into the
    // arc.
    void getDbArc(ZcDbArc& arc, const ZcGePoint3d& start, const ZcGePoint3d& end,
                  const ZcGeVector3d& tangent, bool atStart) const;
    // Works out the middle point again after an end has moved. finishFloating sets the new end
    // first and then passes the direction at the end that stays, with atStart telling which one
    // that is; for a staying end point it passes the direction reversed.
    void updateSecondPoint(TqRsPolyEntity*& element, const ZcGeVector3d& tangent, bool atStart);

    // Line elements.
    bool addFixedLine1(const ZcGePoint3d& start, const ZcGePoint3d& end);
    bool addFixedLine2(int id, double length);
    bool isOkAddFloatingLine1(int id, ZcGePoint3d& tangentPoint, const ZcGePoint3d& throughPoint,
                              bool after) const;
    bool addFloatingLine1(int id, const ZcGePoint3d& throughPoint, bool after);
    bool isOkAddFloatingLine2(int id, double length, ZcGePoint3d& junction, ZcGeVector3d& direction,
                              bool after) const;
    bool addFloatingLine2(int id, double length, bool after);
    ZcGePoint3dArray pntOfLine(int idBefore, int idAfter) const;
    bool addFreeLine(int idBefore, int idAfter);

    // Fixed curves.
    bool addFixedCurve1(int beforeId, const ZcGePoint3d& start, const ZcGePoint3d& middle,
                        const ZcGePoint3d& end);
    // Stores a whole circle. A radius that is zero, negative, infinite or not a number is refused.
    bool addFixedCurve2(const ZcGePoint3d& centre, double radius, bool clockwise);
    bool addFixedCurve3(const ZcGePoint3d& centre, const ZcGePoint3d& point, bool clockwise);
    // The arc leaves start along direction; false when start, end and direction allow no arc.
    bool addFixedCurve4(const ZcGePoint3d& start, const ZcGeVector3d& direction,
                        const ZcGePoint3d& end);
    // As addFixedCurve4, but the direction holds at the end point.
    bool addFixedCurve5(const ZcGePoint3d& start, const ZcGePoint3d& end,
                        const ZcGeVector3d& direction);
    // The chord must be longer than the tolerance and no longer than the diameter plus the
    // tolerance. Of the two arcs that fit, the shorter one is made, so the result is at most a
    // half circle.
    bool addFixedCurve6(const ZcGePoint3d& start, const ZcGePoint3d& end, double radius,
                        bool clockwise);
    // The result is a full circle that passes through point along direction. Its centre lies to
    // the right of the direction when clockwise is true and to the left otherwise.
    bool addFixedCurve7(const ZcGePoint3d& point, const ZcGeVector3d& direction, double radius,
                        bool clockwise);
    // Carries on from the end point of element beforeId, tangent to it, up to end. Fails when
    // there is no such element, when it gives no direction at its end, or when end lies on its
    // tangent line.
    bool addFixedCurve8(int beforeId, const ZcGePoint3d& end);

    // Floating-curve solvers and floating curves.
    ZcGePoint3dArray pntOfArc(int neighbourId, const ZcGePoint3d& point, double radius,
                              bool greatArc, bool sameSense, bool atEnd) const;
    // Does not look at the neighbour's links, so a true result does not mean that the side is
    // still free; AddFloatingCurve2 checks that itself.
    bool isOkAddFloatingCurve2(int neighbourId, ZcGePoint3d& middle, const ZcGePoint3d& end,
                               bool atEnd) const;
    // The arc carries on from the neighbour's end, or leads into its start when atEnd is false.
    // Like the other array solvers for floating arcs, it returns start, middle and end in the
    // order of travel, or an empty array.
    ZcGePoint3dArray pntOfArc(int neighbourId, double radius, double length, bool clockwise,
                              bool atEnd) const;
    // direction is the travel direction at point, which is the arc's end when atEnd is true and
    // its start otherwise. Its length does not matter, because it is made a unit vector first; a
    // zero vector gives no arc.
    ZcGePoint3dArray pntOfArc(int neighbourId, const ZcGePoint3d& point,
                              const ZcGeVector3d& direction, bool atEnd) const;
    // Refused when the neighbour already has an element on the chosen side, as in the other three
    // floating adders. greatArc asks for more than a half turn. sameSense tells whether the arc
    // turns the same way as a curved neighbour; for a straight neighbour the solver does not read
    // it.
    bool AddFloatingCurve1(int neighbourId, const ZcGePoint3d& point, double radius, bool greatArc,
                           bool sameSense, bool atEnd);
    // end is taken by non-const reference, yet it is read and not changed.
    bool AddFloatingCurve2(int neighbourId, ZcGePoint3d& end, bool atEnd);
    // The length is measured along the arc, so the turn is length divided by radius; both have to
    // be above 0.
    bool AddFloatingCurve3(int neighbourId, double radius, double length, bool clockwise,
                           bool atEnd);
    // The touch point need not lie between the neighbour's present ends: the neighbour is
    // lengthened or shortened to reach it.
    bool AddFloatingCurve4(int neighbourId, const ZcGePoint3d& point, const ZcGeVector3d& direction,
                           bool atEnd);

    // Free curves.
    ZcGePoint3dArray pntOfArc(int prevId, int nextId, int unused, double radius, bool greatArc,
                              int turn) const;
    ZcGePoint3dArray pntOfArc(int prevId, int nextId, const ZcGePoint3d& point) const;
    bool AddFreeCurve1(int prevId, int nextId, int unused, double radius, bool greatArc, int turn);
    bool AddFreeCurve2(int prevId, int nextId, const ZcGePoint3d& point);

    // Splines and deletion.
    bool addSpline(int prevId, int nextId, const ZcGePoint3dArray& points, int order,
                   const ZcGeVector3d& startDirection, const ZcGeVector3d& endDirection,
                   double angleAtStart, double angleAtEnd);
    bool deleteSegment(int id);
    bool addToEnd(const TqRsPolyEntity* element) const;
    bool isModified(const TqRsPolyEntity* element) const;
    void reLoadData(TqRsPolyEntity*& element, bool endSide);

    // Neighbour re-solving.
    bool reBuildRightSegment(int id, const ZcGePoint3d& point, const ZcGeVector3d& offset);
    bool reBuildLeftSegment(int id, const ZcGePoint3d& point, const ZcGeVector3d& offset);
    bool changeNeighbour(TqRsPolyEntity* element);
    bool updateTangents(int id, bool towardsStart);

    // Grips.
    void getPointAndTypesByIndex(int index, ZcGePoint3d& point, PointType& type) const;
    void saveOldPoly(ZcDbVoidPtrArray& copies) const;

    // Filing.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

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
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& point, ZcGePoint3d& result,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& point, const ZcGeVector3d& direction,
                                        ZcGePoint3d& result, bool extend = false) const override;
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
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus extend(double param) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getArea(double& area) const override;

    // The host polyline of the chain, filled into an empty one.
    void getAcPoly(ZcDbPolyline& out) const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsMarker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& points,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& grips, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& retVal) const override;
    using ZcDbCurve::subGetGripPoints;
    using ZcDbCurve::subMoveGripPointsAt;

private:
    friend struct TqDbPolylineAccess;
    // The first element with the identifier, none when no element has it.
    TqRsPolyEntity* find(int id) const;
    // Taken before the new element is appended. It must not give 0, because 0 in a link stands for
    // no neighbour.
    unsigned int nextId() const;
    // The last step of the arc adders, once points, flags and links are set. Until this call a new
    // element belongs to the method that made it, which has to delete it if it gives up.
    void append(TqRsPolyEntity* element);
    void clearElements();
    TqRsPolyEntity* copyOf(const TqRsPolyEntity* element, ZcDbObject* owner) const;
    // The element's direction at a point; when the point lies beyond its
    // defining arc, evaluated on a copy whose pass-through point on that
    // side (3 for the end side, 1 for the start side) is the point.
    bool derivAt(const TqRsPolyEntity* element, const ZcGePoint3d& at, bool endSide,
                 ZcGeVector3d& deriv) const;
    // Called for the fixed arcs made from two end points (addFixedCurve4 to addFixedCurve6), which
    // take no neighbour identifier, before the arc is appended.
    void linkByTouchingEnds(TqRsPolyEntity* element);
    // The grip list of one element, in the grip table's order.
    void gripsOf(const TqRsPolyEntity* element, ZcGePoint3dArray& points,
                 ZcArray<int>* types) const;
    // Turns a full circle into an arc that ends at touch when atEnd is true and starts there
    // otherwise. The circle's link on the other side decides how much is kept: with none the piece
    // is a half circle, with one the far end point stays.
    void cutCircle(TqRsPolyEntityCurve* circle, const ZcGePoint3d& touch,
                   const ZcGeVector3d& newCurveDirAtTouch, bool atEnd, bool recomputeKept);
    void trimCircleForLine(TqRsPolyEntityCurve* circle, const ZcGePoint3d& x,
                           const ZcGeVector3d& lineDir, bool circlePrecedes);
    bool trimOtherCurveToStart(TqRsPolyEntity* curve, const ZcGePoint3d& newEnd);
    bool trimOtherCurveToEnd(TqRsPolyEntity* curve, const ZcGePoint3d& newStart);
    // Takes over the solved curve from the caller, links it and appends it. stayDirection is the
    // direction at the neighbour's end that does not move; it has to be read before the call,
    // because the neighbour is trimmed in here. A zero vector leaves the points of an arc
    // neighbour alone.
    void finishFloating(TqRsPolyEntityCurve* curve, TqRsPolyEntity* neighbour, bool atEnd,
                        bool trimNeighbour, const ZcGeVector3d& stayDirection);
    bool addFree(TqRsPolyEntityCurve* curve, TqRsPolyEntity* prev, TqRsPolyEntity* next,
                 bool cutCircles);
    void releaseSide(TqRsPolyEntity* element, bool endSide);
    int resolveStep(TqRsPolyEntity* p, TqRsPolyEntity* b, bool towardsStart);
    void drawElements(ZcGiWorldDraw* mode) const;
    void drawArrow(ZcGiWorldDraw* mode, const TqRsPolyEntity* element) const;
    Zcad::ErrorStatus moveGrip(int index, const ZcGeVector3d& offset);

    // Elements refer to one another by identifier and not by address, so the links of a copied
    // chain hold as long as the identifiers are copied too.
    ZcArray<TqRsPolyEntity*> m_elements;
    bool m_showDirection = false;
};
