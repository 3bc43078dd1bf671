#pragma once
// A sample line: the entity that marks one place across an alignment where
// cross sections are taken. It stands at a station (or at a plan point from
// which the station follows), runs across the alignment at a cross angle,
// and gets its shape from its sample points, from two widths or from a
// polyline of the user's. It belongs to the sections container of its
// alignment and reaches the alignment only through it. Its rebuild
// (updateLine) computes its place, its dynamic name and its line points, the
// plan polyline from left end to right end that cross sections, section
// views and the corridors, volumes and geology modules read; a copy of them,
// the mirror polyline, answers the host's geometry questions.
#include <cstdint>

#include "tqsectionobjects/tqrsprojectionsectionset.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class TqDbCrossSection;
class TqDbSectionView;
class TqDbSections;
class TqRsLabelEntity;
class ZcDbCurve;
class ZcDbDimData;
class ZcDbSpline;
class ZcGePlane;
class ZcDbGripData;
class TqRsSamplePoint;
class TqStFeatureData;
class TqStValue;
class COleVariant;

class TqDbSampleLine : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSampleLine);

    static constexpr std::uint32_t kCurrentVersionNumber = 6;

    TqDbSampleLine();
    TqDbSampleLine(const TqDbSampleLine& other);
    TqDbSampleLine& operator=(const TqDbSampleLine& other);
    ~TqDbSampleLine() override;
    TqDbSampleLine* clone() const override;
    Zcad::ErrorStatus copyFrom(const TqDbSampleLine& other);

    CString objectTypeName() const override;
    bool isDrawingOnlyObject() const override { return false; }
    // The class's identifier {91AB5018-85E9-4EA6-8C85-FE9DD7A75CE1}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // ---- Its data.
    std::int32_t sampleLineNumber() const;
    void setSampleLineNumber(std::int32_t number);
    // Whether the last rebuild found the line's place on its alignment.
    bool isValid() const;
    TqSc::SampleLineType type() const;
    bool setType(TqSc::SampleLineType type);
    double station() const;
    void setStation(double station);
    // The station point, where the line crosses its alignment.
    ZcGePoint2d coordinate() const;
    void setCoordinate(const ZcGePoint2d& point);
    ZcGePoint2d middlePoint() const { return coordinate(); }
    bool isDynamicName() const;
    void setIsDynamicName(bool dynamic);
    CString nameContent() const;
    void setNameContent(const CString& content);
    TqSc::SampleGeometryType geometryType() const;
    double crossAngle() const;
    // Stored negative; every computation takes its absolute value.
    double leftWidth() const;
    double rightWidth() const;
    // Each sets the geometry mode; none rebuilds the line.
    bool setGeometryPoints(double angle);
    bool setGeometryWidth(double angle, double left, double right);
    bool setGeometryPolyline(const ZcGePoint2dArray& points);
    // The computed line, from its left end to its right end.
    const ZcGePoint2dArray& linePoints() const;
    // The plan points of a line given by a polyline.
    const ZcGePoint2dArray& userPolyline() const;

    // ---- Sample points; appending and removing one rebuild the line.
    int countSamplePoint() const;
    // Null outside the list.
    TqRsSamplePoint* samplePointAt(int index) const;
    TqRsSamplePoint* samplePointAppend(double offset, double elevation);
    TqRsSamplePoint* samplePointAppend(const ZcGePoint2d& point, double elevation);
    // Takes the record over; numbered when it has no number.
    bool samplePointAppend(TqRsSamplePoint* point);
    // False, nothing changed, for an index outside the list.
    bool samplePointRemoveAt(int index);
    // Does not rebuild: the caller does.
    void samplePointRemoveAll();
    std::int32_t lastNumber() const;
    void setLastNumber(std::int32_t number);

    // ---- Related objects.
    ZcDbObjectId sectionsId() const;
    void setSectionsId(const ZcDbObjectId& id);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    ZcDbObjectId redSectionId() const;
    void setRedSectionId(const ZcDbObjectId& id);
    ZcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const ZcDbObjectId& id);
    int viewCount() const;
    ZcDbObjectId viewAt(int index) const;
    // Appends without looking for the id; true.
    bool viewAppend(const ZcDbObjectId& id);
    void viewRemove(const ZcDbObjectId& id);
    void viewRemoveAll();
    int sectionCount() const;
    ZcDbObjectId sectionAt(int index) const;
    // Appends without looking for the id; true.
    bool sectionAppend(const ZcDbObjectId& id);
    // Removes the first entry of the id.
    void sectionRemove(const ZcDbObjectId& id);
    // The first cross section whose name is the text, letter case aside;
    // null for an empty text or none.
    ZcDbObjectId sectionAtName(const CString& name) const;
    // The first cross section made from the source; null for none.
    ZcDbObjectId sectionAtSource(const ZcDbObjectId& sourceId) const;
    // An index outside the list changes nothing.
    void sectionRemoveAt(int index);
    void sectionRemoveAll();
    // Opened in the mode (the caller closes it); null when it does not open.
    TqDbCrossSection* section(int index, ZcDb::OpenMode mode) const;
    TqDbCrossSection* section(const CString& name, ZcDb::OpenMode mode) const;
    // False for an empty name.
    bool sectionIsNameExist(const CString& name) const;
    // The name, else the first free of name + " (1)", " (2)", ... up to
    // 999999 (the last tried when all are taken); letter case aside.
    CString sectionNextName(const CString& name) const;
    ZcDbObjectId sectionAtNumber(int number) const;
    TqDbSectionView* view(int index, ZcDb::OpenMode mode) const;
    // Letter case aside; an empty name is compared like any other.
    bool viewIsNameExist(const CString& name) const;
    CString viewNextName(const CString& name) const;
    // Kind 4 the cross sections, 5 the views, 12 the views' labels (added
    // to what the list holds); any other kind empties the list.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    // A cross section, the design section or a view on a locked layer.
    bool isChildObjectsOnLockedLayer() const override;
    // The line's offsets and the elevations of its sections (and of the
    // design section's bound function), 0 and 20 without any; false then.
    bool getSectionBoundaries(double& left, double& right, double& minimum, double& maximum) const;
    // The same widened to steps of 5 for a view's grid.
    bool getSectionBoundariesView(double& left, double& right, double& minimum,
                                  double& maximum) const;
    // The names of the sections that open (without the dynamic ones when
    // asked), sorted by collation without regard to case when asked.
    void sectionGetNameArray(ZcArray<CString>& names, bool skipDynamic, bool sort) const;
    // A copy of the list, ordered by name by collation without regard to
    // case when asked; entries that do not open keep their place.
    void sectionGetObjectIdArray(ZcDbObjectIdArray& ids, bool sort) const;
    void viewGetObjectIdArray(ZcDbObjectIdArray& ids, bool sort) const;
    // Each section and view opened for write and seen modified so that
    // what draws or computes them refreshes them; views with dynamic ranges
    // recompute them unless asked to keep them, and their labels follow.
    void updateAllSection() const;
    void updateAllView(bool keepRanges) const;
    // The host regenerates the design section; nothing without one.
    void updateRedSection() const;
    // The line and, when asked, its sections, design section, volume
    // sections and views.
    void setErasedFromProject(bool erased, bool withChildren) override;
    // The volume sections of the volumes module.
    int volumeSectionCount() const;
    ZcDbObjectId volumeSectionAt(int index) const;
    void volumeSectionAppend(const ZcDbObjectId& id);
    // Removes the first entry of the id.
    void volumeSectionRemove(const ZcDbObjectId& id);
    // An index outside the list changes nothing.
    void volumeSectionRemoveAt(int index);
    void volumeSectionRemoveAll();
    TqRsProjectionSectionSet& projectionSet();
    const TqRsProjectionSectionSet& projectionSet() const;

    // ---- Rebuild.
    // Through the container's alignment; nothing when either does not open.
    void updateLine();
    void updateLine(TqDbAlignment* alignment);
    // Enters the line in its container's list (the given container, held
    // open for write, or its own, opened here; false when that does not
    // open), puts the list in station order and rebuilds the line on the
    // given alignment or the container's.
    bool updateReferences(TqDbSections* sections = nullptr, TqDbAlignment* alignment = nullptr);

    // The name template's values: an empty feature data gets the three
    // features and the value function; the module-wide name data is filled
    // from a line, or from an alignment, a station and a number, and cleared.
    static void connectToSampleLineNameData(TqStFeatureData& featureData);
    static void fillSampleLineNameData(TqDbAlignment* alignment, double station,
                                       std::int32_t number);
    static void fillSampleLineNameData(TqDbSampleLine* sampleLine);
    static void clearSampleLineNameData();
    // The name template's value function: 1 with the value of a feature of
    // the name data, 0 without a value (no name data, an alignment that does
    // not open, a name it does not know).
    static int layout_FeatureGetValueName(const CString& name, COleVariant& value,
                                          const TqStValue* format);

    // ---- Its label.
    // An empty feature data gets the line's six values, its three anchor
    // points ("Начало" 10, "Середина" 11, "Конец" 12), the three functions
    // and the expression storage of the line label styles.
    static void connectToLabelStyleDataLine(TqStFeatureData& featureData);
    // The line the label functions answer for (null: they answer nothing).
    static void setLabelLine(const TqDbSampleLine* line);
    static const TqDbSampleLine* labelLine();
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // ---- Grips. What each grip the line hands out carries: its kind (0 the
    // station point of a line placed by station, 1 by station point, 2 and 3
    // the left and right end of a line by widths, 4 a vertex of the user's
    // polyline), the vertex, where it stands, the direction its glyph
    // points, the width dimensions it shows and their scale.
    struct GripBlock {
        std::int32_t kind = -1;
        std::int32_t index = -1;
        ZcGePoint2d point;
        ZcGeVector2d direction;
        ZcDbDimData* leftDimension = nullptr;
        ZcDbDimData* rightDimension = nullptr;
        double dimensionScale = 1.0;
    };
    // The blocks handed out since the host last deleted its grips.
    int gripBlockCount() const { return m_gripBlocks.length(); }
    // The grip callbacks: the glyph of the block's kind; the rest do nothing.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static ZcDbGripOperations::ReturnValue grip_hotGripFunc(ZcDbGripData* grip,
                                                            const ZcDbObjectId& entityId,
                                                            int contextFlags);
    static ZcDbGripOperations::ReturnValue grip_hoverFunc(ZcDbGripData* grip,
                                                          const ZcDbObjectId& entityId,
                                                          int contextFlags);
    static ZcDbGripOperations::ReturnValue grip_rtClk(ZcDbGripData* grip,
                                                      const ZcDbObjectId& entityId,
                                                      int contextFlags);
    static void grip_gripOpStatFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                    ZcDbGripOperations::GripStatus status);
    static void grip_viewportDraw(ZcDbGripData* grip, ZcGiViewportDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, int gripSize);
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);
    // The width dimension of a left or right end grip of a line by widths.
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimensionScale, ZcDbDimDataPtrArray& dimensions);
    // A width typed into that dimension: its absolute value on that side.
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dimension, ZcDbEntity* entity,
                                            double value, const ZcGeVector3d& offset);

    // ---- Geometry queries.
    // The container opened in the mode, or null (the caller closes it).
    TqDbSections* sections(ZcDb::OpenMode mode) const;
    // The alignment through the container, or null (the caller closes it).
    TqDbAlignment* alignment(ZcDb::OpenMode mode) const;
    ZcDbObjectId alignmentId() const;
    // The line's ends while it is valid; the origin otherwise.
    ZcGePoint2d startPoint() const;
    ZcGePoint2d endPoint() const;
    // The line's direction at its start, station point and end while it is
    // valid; the X axis otherwise.
    ZcGeVector2d startDirection() const;
    ZcGeVector2d middleDirection() const;
    ZcGeVector2d endDirection() const;
    // Signed distances along the line from the station point to its ends
    // (the left one zero or negative), and the line's length; 0 while it is
    // not valid.
    double leftOffset() const;
    double rightOffset() const;
    double width() const;
    // The line points while the line is valid; false, the list untouched,
    // otherwise.
    bool getSampleLineForSection(ZcGePoint2dArray& points) const;
    bool getSampleLineForSection(ZcGePoint3dArray& points) const;
    bool getSampleLineForSection(ZcGePolyline2d& polyline) const;
    // Through the user polyline of a line given by a polyline.
    ZcGePolyline2d polyline() const;
    // The plan point at a signed distance along the line from the station point.
    ZcGePoint2d pointLocation(double offset) const;
    // The signed distance along the line from the station point to the
    // point's foot; -1e20 when the foot falls beside the line.
    double pointOffset(const ZcGePoint2d& point) const;
    bool getProjection(const ZcGePoint3d& point, double& offset) const;
    // Where a curve crosses the line in plan, as (offset, elevation) pairs
    // appended to `points`: a network answers through its own polyline and
    // its elevation at the crossing, another curve by its first meeting with
    // a vertical line there; a crossing without offset or elevation is left
    // out. True when anything was appended.
    bool getProjection(const ZcDbCurve* curve, ZcGePoint2dArray& points) const;
    // A new host polyline through the line points (the caller owns it) while
    // the line is valid.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    // The copy of the line points the host's geometry questions go to.
    const ZcDbPolyline& mirror() const { return m_mirror; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- The host's curve operations, answered by the mirror polyline; the
    // offsets and splits answer 0 when it made them and 1 otherwise, and the
    // extends ask write access (they change only the mirror).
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
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given,
                                                const ZcGeVector3d& direction, ZcGePoint3d& onCurve,
                                                bool extend = false) const;
    virtual Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& onCurve,
                                                bool extend = false) const;
    virtual Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                                     ZcDbCurve*& projected) const;
    virtual Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                                const ZcGeVector3d& direction,
                                                ZcDbCurve*& projected) const;
    virtual Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const;
    virtual Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const;
    virtual Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                             ZcDbVoidPtrArray& curves) const;
    virtual Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                             ZcDbVoidPtrArray& curves) const;
    virtual Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint);
    virtual Zcad::ErrorStatus extend(double newParam);
    virtual Zcad::ErrorStatus getArea(double& area) const;

    // ---- The host's entity geometry, also the mirror polyline's answers.
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;

protected:
    // By its style: the line, its vertices, its station point and its
    // reached sample points, each as far as its component shows; in plan
    // views also its label. False, nothing drawn, while the line is not
    // valid or its style does not open.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subList() const override;
    // Moves only the mirror polyline; the line's data stays until its next
    // rebuild.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The insertion snap is the station point; the others the mirror's.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    // Refused (87) while a child lies on a locked layer. Erased on its own,
    // the line leaves its container's list (and comes back unerased); its
    // cross sections, design section, volume sections (unless the
    // container erases it) and views are erased or unerased with it.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Opened for write, the line no longer opens for others: its container
    // stops counting it by its station until it opens again.
    Zcad::ErrorStatus subOpen(ZcDb::OpenMode mode) override;
    // The mirror polyline's answers; the transformed copy is a host polyline.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& retVal) const override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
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

private:
    // A host grip at the point (z = 0), the block as its data, no flags and
    // the line's callbacks.
    ZcDbGripData* grip_create(const ZcGePoint2d& point, GripBlock* block) const;
    void copyPointsFrom(const TqDbSampleLine& other);
    // Every write of the station, whatever makes it (setter, copy, filing
    // and undo, rebuild, grips): the containers that hold the line's
    // station learn that it moved.
    void moveStationTo(double station);
    void rebuildMirror();
    // The line points as a plan measured from the left end; false while the
    // line is not valid or has fewer than two points.
    bool linePlanStation(const ZcGePoint2d& point, double& station) const;
    Zcad::ErrorStatus readSamplePoints(ZcDbDwgFiler* filer);

    std::int32_t m_number = -1;
    bool m_valid = false;
    TqSc::SampleLineType m_type = TqSc::kSampleLineByStation;
    double m_station = -1e20;
    ZcGePoint2d m_coordinate{-1e20, -1e20};
    bool m_dynamicName = false;
    CString m_nameContent;
    TqSc::SampleGeometryType m_geometryType = TqSc::kSampleGeometryWidth;
    double m_crossAngle = 1.5707963267948966;
    double m_leftWidth = 30.0;
    double m_rightWidth = 30.0;
    ZcGePoint2dArray m_userPolyline;
    ZcGePoint2dArray m_linePoints;
    std::int32_t m_lastNumber = 1;
    ZcArray<TqRsSamplePoint*> m_samplePoints;
    ZcDbObjectIdArray m_views;
    ZcDbObjectId m_labelStyleId;
    ZcDbObjectId m_redSectionId;
    ZcDbObjectIdArray m_volumes;
    ZcDbObjectId m_geologyExtendedDataId;
    ZcDbObjectId m_sectionsId;
    ZcDbObjectIdArray m_sections;
    TqRsProjectionSectionSet* m_projectionSet = nullptr;
    ZcDbPolyline m_mirror;
    // Not filed: the grips handed out, deleted when the host drops them.
    mutable ZcArray<GripBlock*> m_gripBlocks;
};
