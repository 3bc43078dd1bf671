#pragma once
// The grading object of the second generation: an earthwork slope built
// outward from a design crest line, its footprint, until it meets a target (a
// terrain surface, an elevation, a horizontal distance or a contour). The
// object owns its copy of the footprint, its parameters, its display style
// and every result of the last calculation (daylight lines, hatching strokes,
// slope outlines, boundary, three triangulated surfaces); all of it is filed
// with the object, so a drawing opens without recalculating. The footprint
// may follow a curve of the drawing (its source), and for the contour target
// a stretch of that curve cut out by the contour.
#include <cstdint>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbentity.h"
#include "tqsurfaceobjects/tqdbgradenewstyle.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"

class ZcDb2dPolyline;
class ZcDb3dPolyline;
class ZcDbArc;
class ZcDbCircle;
class ZcDbCurve;
class ZcDbLine;
class ZcDbPolyline;
class ZcGeLineSeg3d;
class ZcGePolyline3d;

class TqDbGradeNew : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGradeNew, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 6;
    // A curve parameter not given.
    static constexpr double kNoParam = -1e20;

    // Left (0) or right (1) of the footprint's direction; of a closed
    // footprint the lists call them outward and inward.
    enum GradeSide : std::uint8_t { kSideLeft = 0, kSideRight = 1 };
    // How the listing orders coordinates.
    enum CoordType : std::uint8_t { kCoordXY = 0, kCoordNorthEast = 1 };
    // What the slopes run to.
    enum GradeTarget : std::uint8_t {
        kTargetSurface = 0,
        kTargetElevation = 1,
        kTargetDistance = 2,
        kTargetContour = 3,
    };
    // A height difference from the footprint, or an absolute elevation.
    enum ElevationType : std::uint8_t { kElevationRelative = 0, kElevationAbsolute = 1 };
    // The side a distance target builds.
    enum DistanceType : std::uint8_t { kDistanceCut = 0, kDistanceFill = 1 };
    // How a slope is shown; the value is always m of 1:m.
    enum SlopeType : std::uint8_t {
        kSlopeRatio = 0,
        kSlopePercent = 1,
        kSlopeVertical = 2,
        kSlopeHorizontal = 3,
    };
    // Kept and filed; nothing else reads it.
    enum ConvexType : std::uint8_t { kConvexDefault = 1 };
    // Listed only: 0 a fixed sampling, any other value automatic.
    enum GradeAccuracy : std::uint8_t { kAccuracyFixed = 0, kAccuracyAutomatic = 1 };
    // Slope offsets measured to the contour (0) or the daylight line along it.
    enum ContourOutMode : std::int32_t { kContourOffsets = 0, kContourFollow = 1 };
    // 0 cut, any other value fill.
    enum ContourOutGradeType : std::int32_t { kContourCut = 0, kContourFill = 1 };
    // Kept and filed; nothing else reads it.
    enum ContourOutElevationType : std::int32_t { kContourElevationDefault = 0 };

    // The target along one stretch of the footprint.
    struct TargetRegion {
        double startParam = 0.0;
        double endParam = 0.0;
        GradeTarget gradeTarget = kTargetElevation;
        CString surfaceName;
        double elevation = 10.0;
        ElevationType elevationType = kElevationRelative;
        double distance = 10.0;
        DistanceType distanceType = kDistanceFill;
    };
    // One per footprint vertex. Corner types: 0 a straight vertex or an open
    // end, 1 an inner corner, 2 an outer corner on the grading side. Methods
    // of closing an outer corner: 0 mitre, 1 none, 2 rounded.
    struct CornerSolving {
        std::int32_t cornerType = 0;
        std::int32_t cornerReserved = 2;
        std::int32_t solvingMethod = 1;
    };
    // A triangulated surface: triangle k joins the points whose indices stand
    // at position k of the three lists.
    struct GradeSurface {
        ZcGePoint3dArray points;
        ZcGeIntArray index1;
        ZcGeIntArray index2;
        ZcGeIntArray index3;
        void clear();
    };

    TqDbGradeNew();
    TqDbGradeNew(const TqDbGradeNew&) = delete;
    TqDbGradeNew& operator=(const TqDbGradeNew&) = delete;
    ~TqDbGradeNew() override;

    // Texts.
    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);

    // The side the slopes are built on; setting it rebuilds the corner records.
    GradeSide gradeSide() const;
    void setGradeSide(GradeSide side);
    // Added to the footprint's elevations in the listing only.
    double baseElevation() const;
    void setBaseElevation(double elevation);
    double stepElevation() const;
    void setStepElevation(double step);
    CoordType coordType() const;
    void setCoordType(CoordType type);

    // The design crest, for reading and editing.
    TqDb3dPolyline* footprint();
    const TqDb3dPolyline* footprint() const;

    // The curve the footprint is read from; null when none.
    ZcDbObjectId footprintObjectId() const;
    void setFootprintObjectId(const ZcDbObjectId& id);
    // Whether the footprint follows that curve; while it does there are no grips.
    bool updateFromObject() const;
    void setUpdateFromObject(bool on);
    // The used part of the curve (kNoParam: not given).
    double footprintStartParam() const;
    void setFootprintStartParam(double param);
    double footprintEndParam() const;
    void setFootprintEndParam(double param);
    // Stores both and, while the footprint follows the curve, re-reads it.
    void setFootprintParams(double start, double end);

    // The target.
    GradeTarget gradeTarget() const;
    void setGradeTarget(GradeTarget target);
    CString targetSurfaceName() const;
    void setTargetSurfaceName(const CString& name);
    double targetElevation() const;
    void setTargetElevation(double elevation);
    ElevationType targetElevationType() const;
    void setTargetElevationType(ElevationType type);
    double targetDistance() const;
    void setTargetDistance(double distance);
    DistanceType targetDistanceType() const;
    void setTargetDistanceType(DistanceType type);
    ZcArray<TargetRegion>& targetRegions();
    const ZcArray<TargetRegion>& targetRegions() const;
    double minimalRegionLength() const;
    void setMinimalRegionLength(double length);

    // Slopes, as m of 1:m.
    SlopeType cutSlopeType() const;
    void setCutSlopeType(SlopeType type);
    double cutSlopeValue() const;
    void setCutSlopeValue(double m);
    SlopeType fillSlopeType() const;
    void setFillSlopeType(SlopeType type);
    double fillSlopeValue() const;
    void setFillSlopeValue(double m);
    // Slope changes: x the footprint parameter, y the cut m, z the fill m.
    ZcGePoint3dArray& slopeTags();
    const ZcGePoint3dArray& slopeTags() const;
    ConvexType convexType() const;
    void setConvexType(ConvexType type);
    ZcGeIntArray& convexTypes();
    const ZcGeIntArray& convexTypes() const;

    // Sampling.
    GradeAccuracy accuracyType() const;
    void setAccuracyType(GradeAccuracy type);
    double stepLine() const;
    void setStepLine(double step);
    double stepArc() const;
    void setStepArc(double step);

    // Search heights (1e-10: that side is not built), the orientation of a
    // closed footprint (1 clockwise, 2 counter-clockwise, not filed) and the
    // hatching settings: read and set without access checks, as the
    // calculation and its dialogs use them on objects open either way.
    double cutDeltaElevation() const;
    void setCutDeltaElevation(double height);
    double fillDeltaElevation() const;
    void setFillDeltaElevation(double depth);
    std::int32_t getClockWise() const;
    void setClockWise(std::int32_t orientation);
    double slopeLongLength() const;
    void setSlopeLongLength(double length);
    double slopeLongPercent() const;
    void setSlopeLongPercent(double fraction);
    double slopeShortLength() const;
    void setSlopeShortLength(double length);
    double slopeShortPercent() const;
    void setSlopeShortPercent(double fraction);
    bool slopeLongLengthByPercent() const;
    void setSlopeLongLengthByPercent(bool on);
    bool slopeShortLengthByPercent() const;
    void setSlopeShortLengthByPercent(bool on);
    double slopeShadingStep() const;
    void setSlopeShadingStep(double step);
    std::int32_t reservedValue() const;

    // The contour target.
    ZcDbObjectId contourId() const;
    void setContourId(const ZcDbObjectId& id);
    CString contourSurfaceName() const;
    void setContourSurfaceName(const CString& name);
    ContourOutMode contourOutMode() const;
    void setContourOutMode(ContourOutMode mode);
    ContourOutGradeType contourOutGradeType() const;
    void setContourOutGradeType(ContourOutGradeType type);
    ContourOutElevationType contourOutElevationType() const;
    void setContourOutElevationType(ContourOutElevationType type);
    // The object's copy of the contour.
    const TqDb3dPolyline* contour() const;
    void setContour(const TqDb3dPolyline& contour);

    ZcArray<CornerSolving>& cornerSlovingArray();
    const ZcArray<CornerSolving>& cornerSlovingArray() const;

    const TqDbGradeNewStyle& style() const;
    void setStyle(const TqDbGradeNewStyle& style);

    // The results, each element a heap object the grading owns.
    ZcArray<ZcGePolyline3d*>& cutDaylights();
    ZcArray<ZcGePolyline3d*>& fillDaylights();
    ZcArray<ZcGeLineSeg3d*>& cutProjections();
    ZcArray<ZcGeLineSeg3d*>& fillProjections();
    ZcArray<ZcGePolyline3d*>& cutPolygons();
    ZcArray<ZcGePolyline3d*>& fillPolygons();
    ZcArray<ZcGePolyline3d*>& reservedPolylines();
    ZcArray<ZcGePolyline3d*>& boundaries();
    GradeSurface& fillSurface();
    GradeSurface& cutSurface();
    GradeSurface& footprintSurface();
    const GradeSurface& fillSurface() const;
    const GradeSurface& cutSurface() const;
    const GradeSurface& footprintSurface() const;

    // Deletes every result and empties the result lists and the surfaces;
    // parameters, regions, slope tags, corner records and footprint stay.
    void clearData();
    // After the footprint changed: one region over the whole footprint with
    // the object's target, two slope tags at its ends, one convex entry per
    // vertex, the surfaces emptied.
    void resetInternalArrays();

    // The footprint from a curve of the drawing whose id is given; the
    // results are cleared, duplicate points removed and the per-footprint
    // data reset. An open polyline ending on its start is closed.
    void init(ZcDbPolyline* source, const ZcDbObjectId& id);
    void init(ZcDb3dPolyline* source, const ZcDbObjectId& id);
    void init(const TqDb3dPolyline* source, const ZcDbObjectId& id);
    void init(ZcDb2dPolyline* source, const ZcDbObjectId& id);
    void init(const ZcDbLine* source, const ZcDbObjectId& id);
    void init(const ZcDbArc* source, const ZcDbObjectId& id);
    // A closed footprint of two half circles.
    void init(const ZcDbCircle* source, const ZcDbObjectId& id);

    // Removes each vertex equal in plan to the one kept before it, and the
    // last vertex of a closed polyline that repeats the first. 1, or 0 when
    // a vertex could not be removed.
    int deleteDublicatePoint(TqDb3dPolyline* polyline) const;
    // Rebuilds one corner record per footprint vertex from the footprint and
    // the grading side (existing records keep their method). 1.
    int updateCornerType();

    // The source curve (`curve` when the caller holds it open, else opened by
    // id) as a polyline, duplicate points removed: 1, or 0 when it cannot be
    // opened or is no curve the grading reads.
    int getObjectPolyline(TqDb3dPolyline& polyline, const ZcDbCurve* curve = nullptr) const;
    // Re-reads the footprint between the stored parameters: 1, or 0 when the
    // source cannot be read (the footprint stays).
    int loadFootprintFromObject(const ZcDbCurve* curve = nullptr);
    // Re-reads the contour and clips the footprint by it: 1, or 0 when the
    // contour cannot be opened. `footprintCurve` as for getObjectPolyline.
    int updateContour(const ZcDbCurve* footprintCurve = nullptr);
    // The footprint as the stretch of the source between the contour's ends:
    // 1, or 0 when it cannot clip.
    int clipFootprintByContour(const ZcDbCurve* footprintCurve = nullptr);
    // 1 when an end of the polyline projects inside the footprint's
    // parameter range (beyond 1e-10 of its ends).
    int isNeedClipFootprint(const TqDb3dPolyline& polyline) const;
    // Reverses the polyline in place, bulges following.
    static void reversePoly(TqDb3dPolyline& polyline);

    // The side of the footprint the point lies on.
    GradeSide getSideByPoint(const ZcGePoint3d& point) const;
    // 1 when the point lies inside or on the footprint taken as closed.
    int isPointInside(const ZcGePoint3d& point) const;
    // The side that is inside (position 1) or outside (0); false when the
    // footprint gives no offset to decide by.
    bool getSideByPosition(int position, GradeSide& side) const;
    // 1 when that side is the footprint's inside.
    int getPositionBySide(GradeSide side) const;
    // Whether the point is inside or on the footprint; `near` is 0 when the
    // point lies more than 0.05 off on side 0, else 1.
    int getPointFootprintPosition(const ZcGePoint3d& point, int& near) const;

    // Result builders of the calculation.
    // Triangulates the slope between the footprint and the daylight pieces
    // into the point and index lists (emptied first) and replaces the
    // polygons (deleted) by the slopes' plan outlines. 1, also when the
    // triangulation fails (the lists are then empty).
    int createGradeSurface(const ZcGePolyline3d& footprint,
                           const ZcArray<ZcGePolyline3d*>& daylights, ZcGePoint3dArray& points,
                           ZcGeIntArray& index1, ZcGeIntArray& index2, ZcGeIntArray& index3,
                           ZcArray<ZcGePolyline3d*>& polygons) const;
    // Hatching strokes of the slope between the crest and one daylight piece,
    // appended as new segments; direction 2 fill, -2 cut. False when an end
    // projection fails or no crest is found.
    bool getShadingForPart(const TqDb3dPolyline& sampledFootprint, const ZcGePolyline3d& daylight,
                           ZcArray<ZcGeLineSeg3d*>& strokes, int direction) const;
    // Splits the line at its crossings with the footprint into cut pieces
    // (above the footprint) and fill pieces, appended as new polylines.
    bool getPartOfPolyline(const TqDb3dPolyline& line, const ZcGePoint3dArray& crossings,
                           ZcArray<ZcGePolyline3d*>& cutParts,
                           ZcArray<ZcGePolyline3d*>& fillParts) const;
    // Appends one closed outline of the whole grading: 1, or 0 without
    // daylight pieces.
    int getBoundaries(const TqDb3dPolyline& sampledFootprint,
                      const ZcArray<ZcGePolyline3d*>& daylights,
                      ZcArray<ZcGePolyline3d*>& boundaries) const;
    // The nearest plan hit of a ray from the point along the direction with
    // the contour: 1, or 0 when it misses.
    int getContourProjectionByDirect(const ZcGePoint3d& point, const ZcGeVector3d& direction,
                                     ZcGePoint3d& result) const;
    // 1 when `to` lies counter-clockwise from `from` within a half turn, else -1.
    static int directionRound(const ZcGeVector3d& from, const ZcGeVector3d& to);
    // A new geometric polyline of the vertices (the caller's), the first
    // repeated at the end of a closed one.
    static ZcGePolyline3d* convertDbToGePolyline(const TqDb3dPolyline& polyline);
    // The polyline rebuilt from the fit points; a last point on the first
    // closes it.
    static void convertGeToDbPolyline(const ZcGePolyline3d& geometric, TqDb3dPolyline& polyline);
    // The points appended. 1.
    static int getPolylinePoints(const ZcGePolyline3d& polyline, ZcGePoint3dArray& points);
    static int getPolylinePoints(const TqDb3dPolyline& polyline, ZcGePoint3dArray& points);
    // Nothing: corners are closed by the calculation itself.
    void getCornerPoint(int index, const ZcGeVector3d& a, const ZcGeVector3d& b,
                        ZcGePoint3dArray& points) const;

    // Recomputes every result from the parameters: the slopes from the
    // footprint to the target, their hatching, surfaces and outlines, the
    // surface inside a closed footprint and the outline of the whole. A stop
    // (a zero slope or step, a failed numeric step) leaves what was built.
    void calculate();

    // The grading an interactive editor works on while the user edits its
    // footprint (not owned; cleared when that grading is destroyed).
    static void SetRecalculateForEditor(TqDbGradeNew* grade);
    static TqDbGradeNew* gradeForEditor();
    // With a grading set: its results cleared, the polyline as its
    // footprint, the per-footprint data reset.
    static void initForEditor(const TqDb3dPolyline& polyline);
    // With a grading set: recalculated, and the automation layer told.
    static void calculateForEditor();
    static void ReCalculateGrade(const TqDb3dPolyline& polyline);

    // A host clone with every parameter, record, the footprint, contour,
    // style and surfaces copied explicitly.
    ZcRxObject* clone() const override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    // The stored results through the style's components: the footprint
    // (marker 1), cut daylights (marker 2), then fill daylights, hatching in
    // plan, surfaces and elevation labels (marker 3); while dragging only
    // daylights and hatching.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subList() const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    // The footprint's grips, only while it does not follow a curve.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    // Moves footprint grips; a grading in a drawing is recalculated.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int flags) override;
    // Marker 1 the footprint's snaps; 2 and 3 the cut and the fill daylight
    // lines: nearest, or every vertex for end.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& points,
                                        ZcDbIntArray& geomIds) const override;
    // Not provided: answers eNotImplementedYet and finds nothing.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;

private:
    // Every field but the result lists, from another grading.
    void copyFieldsFrom(const TqDbGradeNew& source);
    void freeResults();
    void afterGripMove();
    // Elevation labels at the footprint's vertices.
    void drawLabels(ZcGiWorldDraw* draw);
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version);
    // Splits the source at the two parameters and takes the piece the rules
    // say; false when the split fails.
    bool footprintFromPieces(const TqDb3dPolyline& source, double start, double end,
                             bool closedTakesSecond);
    void initFrom(const ZcDbEntity* source, const ZcDbObjectId& id);
    friend class TqSfGradeRun;

    CString m_name;
    CString m_description;
    GradeSide m_gradeSide = kSideRight;
    double m_baseElevation = 0.0;
    double m_stepElevation = 1.0;
    TqDb3dPolyline m_footprint{1.0, 0.0};
    CoordType m_coordType = kCoordNorthEast;
    ZcDbObjectId m_footprintObjectId;
    bool m_updateFromObject = true;
    double m_footprintStartParam = kNoParam;
    double m_footprintEndParam = kNoParam;
    GradeTarget m_gradeTarget = kTargetElevation;
    CString m_targetSurfaceName;
    double m_targetElevation = 10.0;
    ElevationType m_targetElevationType = kElevationRelative;
    double m_targetDistance = 10.0;
    DistanceType m_targetDistanceType = kDistanceFill;
    ZcArray<TargetRegion> m_targetRegions;
    double m_minimalRegionLength = 1.0;
    SlopeType m_cutSlopeType = kSlopeRatio;
    double m_cutSlopeValue = 1.5;
    SlopeType m_fillSlopeType = kSlopeRatio;
    double m_fillSlopeValue = 1.5;
    ZcGePoint3dArray m_slopeTags;
    ConvexType m_convexType = kConvexDefault;
    ZcGeIntArray m_convexTypes;
    GradeAccuracy m_accuracyType = kAccuracyFixed;
    double m_stepLine = 5.0;
    double m_stepArc = 1.0;
    double m_cutDeltaElevation = 1e-10;
    double m_fillDeltaElevation = 1e-10;
    std::int32_t m_clockWise = 1;
    double m_slopeLongLength = 2.0;
    double m_slopeLongPercent = 0.8;
    double m_slopeShortLength = 0.5;
    double m_slopeShortPercent = 0.2;
    bool m_slopeLongLengthByPercent = true;
    bool m_slopeShortLengthByPercent = true;
    std::int32_t m_reservedValue = 5;
    double m_slopeShadingStep = 1.0;
    ZcDbObjectId m_contourId;
    CString m_contourSurfaceName;
    ContourOutMode m_contourOutMode = kContourOffsets;
    ContourOutGradeType m_contourOutGradeType = kContourFill;
    ContourOutElevationType m_contourOutElevationType = kContourElevationDefault;
    TqDb3dPolyline m_contour{1.0, 0.0};
    ZcArray<CornerSolving> m_cornerSlovingArray;
    TqDbGradeNewStyle m_style;
    ZcArray<ZcGePolyline3d*> m_cutDaylights;
    ZcArray<ZcGePolyline3d*> m_fillDaylights;
    ZcArray<ZcGeLineSeg3d*> m_cutProjections;
    ZcArray<ZcGeLineSeg3d*> m_fillProjections;
    ZcArray<ZcGePolyline3d*> m_cutPolygons;
    ZcArray<ZcGePolyline3d*> m_fillPolygons;
    ZcArray<ZcGePolyline3d*> m_reservedPolylines;
    ZcArray<ZcGePolyline3d*> m_boundaries;
    GradeSurface m_fillSurface;
    GradeSurface m_cutSurface;
    GradeSurface m_footprintSurface;
};
