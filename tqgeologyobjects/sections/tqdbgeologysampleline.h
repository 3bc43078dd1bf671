#pragma once
// A geological sample line: the plan line through boreholes along which a
// geological section is cut when it is cut along no alignment or
// cross-section sample line. Its vertices are the plan points of the
// boreholes its geology extended data lists, in their order; stations run
// from 0 at the first vertex, offsets are positive to the right. It belongs
// to a geology site, keeps the section views drawn for it, its label style
// and its extended data. A line read from a drawing older than the extended
// data still holds its section data itself until the drawing's load moves
// it into extended data. It has no grips: it moves only with its boreholes
// and by transformation.
#include <climits>
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbGeologySectionView;
class TqDbLabelStyle;
class TqRsLabelEntity;
class TqStValue;
class ZcGiWorldDraw;

class TqDbGeologySampleLine : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySampleLine, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;
    // The selection marker of the line's label.
    static constexpr std::int32_t gsMarkerLabel = INT_MIN;
    // The label anchors the line offers.
    static constexpr unsigned int kAnchorStart = 30;
    static constexpr unsigned int kAnchorMiddle = 31;
    static constexpr unsigned int kAnchorEnd = 32;
    // Names tried by `viewNextName` count up to this.
    static constexpr int kViewNameCounterLast = 999999;

    // The section data a line of a drawing older than version 4 kept in
    // itself. The kind is that of the extended data's sample object: 0 the
    // line itself, 1 an alignment, 2 a cross-section sample line.
    struct OldSectionData {
        std::int32_t sampleObjectType = 0;
        ZcDbObjectId sampleObjectId;
        ZcDbObjectId sectionId;
        ZcDbObjectId alignmentProfileId;
        CString surfaceName;
        bool isNeedRecalculateSection = false;
        ZcDbObjectIdArray boreholeIds;
    };

    TqDbGeologySampleLine();
    ~TqDbGeologySampleLine() override;

    CString objectTypeName() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    ZcDbObjectId geologySiteId() const;
    // Also enters the line in the site's list of sample lines (once).
    void setGeologySiteId(const ZcDbObjectId& id);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    ZcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const ZcDbObjectId& id);
    // Enters the line in its site's list of sample lines (once).
    void updateReferences();

    // At least two vertices.
    bool isValid() const;
    int vertexCount() const;
    // The vertices appended (z 0 for the 3D form); false and nothing
    // appended for a line that is not valid.
    bool getSampleLineForSection(ZcArray<ZcGePoint2d>& points) const;
    bool getSampleLineForSection(ZcArray<ZcGePoint3d>& points) const;
    // (station, offset) of a plan point, and the plan point of a station
    // and offset, along the polyline; (-1e20, -1e20) where the plan of the
    // line gives none.
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    void stationOffset(const ZcGePoint2d& point, double& station, double& offset) const;
    ZcGePoint2d pointLocation(double station, double offset) const;
    ZcGePoint2d pointLocation(const ZcGePoint2d& stationOffset) const;
    // The vertices again through the plan points of the extended data's
    // boreholes in their order; a borehole that does not open leaves none,
    // extended data that do not open leave the line empty.
    void updateLine();
    // Adds to the drawing the entity of each element of the plan that
    // stations and offsets are measured along, to look at.
    void drawTestPlan();

    // Distance from the start to the end; 0 for a line that is not valid.
    double length() const;
    // (0, 0) for a line that is not valid. The middle point is the point at
    // half the end parameter: the middle vertex of an odd count, else the
    // middle of the middle segment.
    ZcGePoint2d startPoint() const;
    ZcGePoint2d middlePoint() const;
    ZcGePoint2d endPoint() const;
    // The line's direction there; the X axis for a line that is not valid.
    ZcGeVector2d startDirection() const;
    ZcGeVector2d middleDirection() const;
    ZcGeVector2d endDirection() const;

    // The line's name split at its first "-"; false, and both left as they
    // were, for a name without one.
    bool splitName(CString& first, CString& second) const;

    // The curve operations of the line's polyline.
    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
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
    virtual Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const;
    virtual Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const;
    virtual Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const;
    virtual Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& deriv) const;
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                const ZcGeVector3d& direction,
                                                ZcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                ZcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    virtual Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                                     ZcDbCurve*& projectedCurve) const;
    virtual Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                                const ZcGeVector3d& projectionDirection,
                                                ZcDbCurve*& projectedCurve) const;
    // 0 on success, 1 on failure.
    virtual Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                              ZcDbVoidPtrArray& offsetCurves) const;
    virtual Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const;
    // 0 on success, 1 on failure.
    virtual Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                             ZcDbVoidPtrArray& curveSegments) const;
    virtual Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                             ZcDbVoidPtrArray& curveSegments) const;
    virtual Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint);
    virtual Zcad::ErrorStatus extend(double newParam);
    virtual Zcad::ErrorStatus getArea(double& area) const;

    // The entity questions of the line's polyline.
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;

    int viewCount() const;
    ZcDbObjectId viewAt(int index) const;
    // The view at the index opened in the mode (the caller closes it); null
    // for an index outside the list, a null id or a view that does not open.
    TqDbGeologySectionView* viewAt(int index, ZcDb::OpenMode mode) const;
    // A view already listed is not listed again.
    void viewAppend(const ZcDbObjectId& id);
    void viewRemove(const ZcDbObjectId& id);
    void viewRemoveAll();
    // Replaces the array's content with the view ids.
    void viewGetObjectIdArray(ZcArray<ZcDbObjectId>& ids) const;
    // Whether a view of the line has the name, compared as names are for
    // "already exists" (wc::nameKey: case, and joiners and selectors that
    // show nothing, aside); views that do not open are passed over.
    bool viewIsNameExist(const CString& name) const;
    // The base name when free, else the base with " (n)" for the first free
    // n from 1; n stops at 999999, taken or not.
    CString viewNextName(const CString& baseName) const;
    // Each view that opens is drawn again.
    void viewUpdateAll();

    // Kind 7 lists the views; any other kind nothing.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;

    // The section data of an older drawing; null for a line of the current
    // layout.
    const OldSectionData* oldSectionData() const;
    // Lets the older section data go once the load has moved them into
    // extended data, so that they are moved only once.
    void clearOldSectionData();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The features and anchors of the line's label, answered from the line
    // being drawn; nothing while none is.
    static void connectToLabelStyleLine(TqDbLabelStyle* labelStyle);
    static void disconnectFromLabelStyle(TqDbLabelStyle* labelStyle);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

protected:
    // Nothing, and false, for a line that is not valid or whose style does
    // not open; else segments, vertex crosses, arrows, end ticks and label
    // as the style's components for the view allow.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // Leaves its site (unless the site erases it; an unerase enters it
    // again) and takes its extended data and views along.
    Zcad::ErrorStatus subErase(bool erasing) override;

    // The polyline's answers: the line is its polyline to the editor.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& retVal) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // A copy of the polyline, transformed.
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subBoundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                  ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                                  ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subBoundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                  const ZcGePlane& projPlane,
                                                  ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                                  ZcGsMarker otherGsMarker) const override;
    // No grips, and moving none changes nothing: the line follows its
    // boreholes.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDbStyleEntity::subGetGripPoints;
    using TqDbStyleEntity::subMoveGripPointsAt;

private:
    void drawLabel(ZcGiWorldDraw* draw);

    // The line whose label is being drawn, and the anchor asked for last.
    struct LayoutData {
        const TqDbGeologySampleLine* line = nullptr;
        unsigned int anchor = 0;
    };
    static LayoutData layout_data;

    ZcDbObjectId m_siteId;
    ZcDbPolyline m_polyline;
    ZcDbObjectIdArray m_views;
    ZcDbObjectId m_labelStyleId;
    ZcDbObjectId m_extendedDataId;
    bool m_hasOldData = false;
    OldSectionData m_oldData;
};
