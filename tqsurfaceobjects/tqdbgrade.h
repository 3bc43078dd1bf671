#pragma once
// The grading object of the first generation: an earthwork slope from a
// design crest line, its footprint, on one side of it to a terrain surface,
// an elevation or a horizontal distance. The object keeps its own copy of
// the footprint, the parameters, how each drawn part shows and the results
// of the last calculation, which the grading mathematics an outside module
// installs (tqsfSetMathematicsGrade) computes into its eight result lists.
// The results are filed with the object and drawn from storage.
#include <cstdint>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbentity.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"

class ZcDb2dPolyline;
class ZcDb3dPolyline;
class ZcDbArc;
class ZcDbCircle;
class ZcDbLine;
class ZcDbPolyline;
class ZcGeLineSeg3d;
class ZcGePolyline3d;

class TqDbGrade : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGrade, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    // The slope tag values that stand for a vertical and a horizontal slope.
    static constexpr double kSlopeTagVertical = 1e-200;
    static constexpr double kSlopeTagHorizontal = 1e+200;

    // Both generations of grading share their enumerations and their target
    // region record (the first generation knows the targets 0 to 2).
    using GradeSide = TqDbGradeNew::GradeSide;
    using CoordType = TqDbGradeNew::CoordType;
    using GradeTarget = TqDbGradeNew::GradeTarget;
    using ElevationType = TqDbGradeNew::ElevationType;
    using DistanceType = TqDbGradeNew::DistanceType;
    using SlopeType = TqDbGradeNew::SlopeType;
    using ConvexType = TqDbGradeNew::ConvexType;
    using GradeAccuracy = TqDbGradeNew::GradeAccuracy;
    using TargetRegion = TqDbGradeNew::TargetRegion;

    // The drawn parts in drawing and filing order.
    enum DisplayPart : int {
        kPartFootprint = 0,
        kPartCutProjection,
        kPartFillProjection,
        kPartCutDaylight,
        kPartFillDaylight,
        kPartFootprintSurface,
        kPartCutSurface,
        kPartFillSurface,
        kPartCount
    };

    TqDbGrade();
    TqDbGrade(const TqDbGrade&) = delete;
    TqDbGrade& operator=(const TqDbGrade&) = delete;
    ~TqDbGrade() override;

    ZcRxObject* clone() const override;

    // Texts and parameters.
    CString name() const;
    void setName(const wchar_t* name);
    CString description() const;
    void setDescription(const wchar_t* description);
    GradeSide gradeSide() const;
    void setGradeSide(GradeSide side);
    double baseElevation() const;
    void setBaseElevation(double value);
    double stepElevation() const;
    void setStepElevation(double value);
    // The footprint itself, for editing in place.
    TqDb3dPolyline* footprint() { return &m_footprint; }
    const TqDb3dPolyline* footprint() const { return &m_footprint; }
    CoordType coordType() const;
    void setCoordType(CoordType type);
    GradeTarget gradeTarget() const;
    void setGradeTarget(GradeTarget target);
    CString targetSurfaceName() const;
    void setTargetSurfaceName(const wchar_t* name);
    double targetElevation() const;
    void setTargetElevation(double value);
    ElevationType targetElevationType() const;
    void setTargetElevationType(ElevationType type);
    double targetDistance() const;
    void setTargetDistance(double value);
    DistanceType targetDistanceType() const;
    void setTargetDistanceType(DistanceType type);
    ZcArray<TargetRegion>& targetRegions();
    double minimalRegionLength() const;
    void setMinimalRegionLength(double value);
    SlopeType cutSlopeType() const;
    void setCutSlopeType(SlopeType type);
    double cutSlopeValue() const;
    void setCutSlopeValue(double value);
    SlopeType fillSlopeType() const;
    void setFillSlopeType(SlopeType type);
    double fillSlopeValue() const;
    void setFillSlopeValue(double value);
    // x the footprint parameter, y the cut slope, z the fill slope.
    ZcGePoint3dArray& slopeTags();
    ConvexType convexType() const;
    void setConvexType(ConvexType type);
    ZcGeIntArray& convexTypes();
    GradeAccuracy accuracyType() const;
    void setAccuracyType(GradeAccuracy type);
    double stepLine() const;
    void setStepLine(double value);
    double stepArc() const;
    void setStepArc(double value);

    // How the parts show. A stored ByBlock colour answers the entity's
    // colour, a stored ByBlock line type the entity's line type; a line type
    // name the working drawing lacks stores ByLayer.
    ZcCmColor partColor(DisplayPart part) const;
    void setPartColor(DisplayPart part, const ZcCmColor& color);
    void setPartColor(DisplayPart part, int index);
    ZcDbObjectId partLinetype(DisplayPart part) const;
    void setPartLinetype(DisplayPart part, const ZcDbObjectId& id);
    void setPartLinetype(DisplayPart part, const wchar_t* name);
    // The footprint always shows.
    bool partVisible(DisplayPart part) const;
    void setPartVisible(DisplayPart part, bool visible);

    ZcCmColor colorFootprint() const { return partColor(kPartFootprint); }
    void setColorFootprint(const ZcCmColor& c) { setPartColor(kPartFootprint, c); }
    void setColorFootprint(int index) { setPartColor(kPartFootprint, index); }
    ZcDbObjectId linetypeFootprint() const { return partLinetype(kPartFootprint); }
    void setLinetypeFootprint(const ZcDbObjectId& id) { setPartLinetype(kPartFootprint, id); }
    void setLinetypeFootprint(const wchar_t* name) { setPartLinetype(kPartFootprint, name); }
    bool visibleCutProjection() const { return partVisible(kPartCutProjection); }
    void setVisibleCutProjection(bool on) { setPartVisible(kPartCutProjection, on); }
    ZcCmColor colorCutProjection() const { return partColor(kPartCutProjection); }
    void setColorCutProjection(const ZcCmColor& c) { setPartColor(kPartCutProjection, c); }
    void setColorCutProjection(int index) { setPartColor(kPartCutProjection, index); }
    ZcDbObjectId linetypeCutProjection() const { return partLinetype(kPartCutProjection); }
    void setLinetypeCutProjection(const ZcDbObjectId& id) {
        setPartLinetype(kPartCutProjection, id);
    }
    void setLinetypeCutProjection(const wchar_t* name) {
        setPartLinetype(kPartCutProjection, name);
    }
    bool visibleFillProjection() const { return partVisible(kPartFillProjection); }
    void setVisibleFillProjection(bool on) { setPartVisible(kPartFillProjection, on); }
    ZcCmColor colorFillProjection() const { return partColor(kPartFillProjection); }
    void setColorFillProjection(const ZcCmColor& c) { setPartColor(kPartFillProjection, c); }
    void setColorFillProjection(int index) { setPartColor(kPartFillProjection, index); }
    ZcDbObjectId linetypeFillProjection() const { return partLinetype(kPartFillProjection); }
    void setLinetypeFillProjection(const ZcDbObjectId& id) {
        setPartLinetype(kPartFillProjection, id);
    }
    void setLinetypeFillProjection(const wchar_t* name) {
        setPartLinetype(kPartFillProjection, name);
    }
    bool visibleCutDaylight() const { return partVisible(kPartCutDaylight); }
    void setVisibleCutDaylight(bool on) { setPartVisible(kPartCutDaylight, on); }
    ZcCmColor colorCutDaylight() const { return partColor(kPartCutDaylight); }
    void setColorCutDaylight(const ZcCmColor& c) { setPartColor(kPartCutDaylight, c); }
    void setColorCutDaylight(int index) { setPartColor(kPartCutDaylight, index); }
    ZcDbObjectId linetypeCutDaylight() const { return partLinetype(kPartCutDaylight); }
    void setLinetypeCutDaylight(const ZcDbObjectId& id) { setPartLinetype(kPartCutDaylight, id); }
    void setLinetypeCutDaylight(const wchar_t* name) { setPartLinetype(kPartCutDaylight, name); }
    bool visibleFillDaylight() const { return partVisible(kPartFillDaylight); }
    void setVisibleFillDaylight(bool on) { setPartVisible(kPartFillDaylight, on); }
    ZcCmColor colorFillDaylight() const { return partColor(kPartFillDaylight); }
    void setColorFillDaylight(const ZcCmColor& c) { setPartColor(kPartFillDaylight, c); }
    void setColorFillDaylight(int index) { setPartColor(kPartFillDaylight, index); }
    ZcDbObjectId linetypeFillDaylight() const { return partLinetype(kPartFillDaylight); }
    void setLinetypeFillDaylight(const ZcDbObjectId& id) { setPartLinetype(kPartFillDaylight, id); }
    void setLinetypeFillDaylight(const wchar_t* name) { setPartLinetype(kPartFillDaylight, name); }
    bool visibleFootprintSurface() const { return partVisible(kPartFootprintSurface); }
    void setVisibleFootprintSurface(bool on) { setPartVisible(kPartFootprintSurface, on); }
    ZcCmColor colorFootprintSurface() const { return partColor(kPartFootprintSurface); }
    void setColorFootprintSurface(const ZcCmColor& c) { setPartColor(kPartFootprintSurface, c); }
    void setColorFootprintSurface(int index) { setPartColor(kPartFootprintSurface, index); }
    bool visibleCutSurface() const { return partVisible(kPartCutSurface); }
    void setVisibleCutSurface(bool on) { setPartVisible(kPartCutSurface, on); }
    ZcCmColor colorCutSurface() const { return partColor(kPartCutSurface); }
    void setColorCutSurface(const ZcCmColor& c) { setPartColor(kPartCutSurface, c); }
    void setColorCutSurface(int index) { setPartColor(kPartCutSurface, index); }
    bool visibleFillSurface() const { return partVisible(kPartFillSurface); }
    void setVisibleFillSurface(bool on) { setPartVisible(kPartFillSurface, on); }
    ZcCmColor colorFillSurface() const { return partColor(kPartFillSurface); }
    void setColorFillSurface(const ZcCmColor& c) { setPartColor(kPartFillSurface, c); }
    void setColorFillSurface(int index) { setPartColor(kPartFillSurface, index); }

    bool gripFootprint() const;
    void setGripFootprint(bool on);
    bool gripTargetRegion() const;
    void setGripTargetRegion(bool on);
    bool gripSlopeTag() const;
    void setGripSlopeTag(bool on);
    bool gripSlopeValue() const;
    void setGripSlopeValue(bool on);

    // The results, each element a heap object the grading owns.
    ZcArray<ZcGePolyline3d*>& cutDaylights();
    ZcArray<ZcGePolyline3d*>& fillDaylights();
    ZcArray<ZcGeLineSeg3d*>& cutProjections();
    ZcArray<ZcGeLineSeg3d*>& fillProjections();
    ZcArray<ZcGePolyline3d*>& cutPolygons();
    ZcArray<ZcGePolyline3d*>& fillPolygons();
    ZcArray<ZcGePolyline3d*>& reservedPolylines();
    ZcArray<ZcGePolyline3d*>& boundaries();

    // The footprint from a curve, then the per-footprint data rebuilt. An
    // arc's bulge turns with the sign of its normal's Z; a circle becomes a
    // closed footprint of two half circles.
    void init(ZcDbPolyline* polyline);
    void init(ZcDb3dPolyline* polyline);
    void init(ZcDb2dPolyline* polyline);
    void init(const TqDb3dPolyline* polyline);
    void init(ZcDbLine* line);
    void init(ZcDbArc* arc);
    void init(ZcDbCircle* circle);
    // Deletes every result and empties the eight lists.
    void clearData();
    // One region over the whole footprint, slope tags at both ends, a convex
    // entry 3 per vertex.
    void resetInternalArrays();
    // Empties the results and, with grading mathematics installed, hands it
    // this grading and its lists to fill; its answer is not examined.
    void calculate();

    // The grading an interactive editor recalculates (not owned; it forgets
    // a grading that is deleted).
    static void SetRecalculateForEditor(TqDbGrade* grade);
    static TqDbGrade* recalculateForEditor();
    static void initForEditor(const TqDb3dPolyline& polyline);
    static void calculateForEditor();
    static void ReCalculateGrade(const TqDb3dPolyline& polyline);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;

private:
    struct DisplayPartData {
        bool visible = true;
        ZcCmColor color;
        ZcDbObjectId linetype;
    };

    void freeResults();
    // The interface handed this grading and its lists.
    void handOver() const;
    void copyParametersFrom(const TqDbGrade& other);
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version);
    // The slope tag value of a slope type and value.
    static double slopeTagValue(SlopeType type, double value);

    CString m_name;
    CString m_description;
    GradeSide m_gradeSide = TqDbGradeNew::kSideRight;
    double m_baseElevation = 0.0;
    double m_stepElevation = 1.0;
    TqDb3dPolyline m_footprint{1.0, 0.0};
    CoordType m_coordType = TqDbGradeNew::kCoordNorthEast;
    GradeTarget m_gradeTarget = TqDbGradeNew::kTargetElevation;
    CString m_targetSurfaceName;
    double m_targetElevation = 10.0;
    ElevationType m_targetElevationType = TqDbGradeNew::kElevationRelative;
    double m_targetDistance = 10.0;
    DistanceType m_targetDistanceType = TqDbGradeNew::kDistanceFill;
    ZcArray<TargetRegion> m_targetRegions;
    double m_minimalRegionLength = 1.0;
    SlopeType m_cutSlopeType = TqDbGradeNew::kSlopeRatio;
    double m_cutSlopeValue = 2.0 / 3.0;
    SlopeType m_fillSlopeType = TqDbGradeNew::kSlopeRatio;
    double m_fillSlopeValue = 2.0 / 3.0;
    ZcGePoint3dArray m_slopeTags;
    ConvexType m_convexType = static_cast<ConvexType>(3);
    ZcGeIntArray m_convexTypes;
    GradeAccuracy m_accuracyType = TqDbGradeNew::kAccuracyFixed;
    double m_stepLine = 5.0;
    double m_stepArc = 5.0;
    DisplayPartData m_parts[kPartCount];
    bool m_gripFootprint = true;
    bool m_gripTargetRegion = true;
    bool m_gripSlopeTag = true;
    bool m_gripSlopeValue = true;
    ZcArray<ZcGePolyline3d*> m_cutDaylights;
    ZcArray<ZcGePolyline3d*> m_fillDaylights;
    ZcArray<ZcGeLineSeg3d*> m_cutProjections;
    ZcArray<ZcGeLineSeg3d*> m_fillProjections;
    ZcArray<ZcGePolyline3d*> m_cutPolygons;
    ZcArray<ZcGePolyline3d*> m_fillPolygons;
    ZcArray<ZcGePolyline3d*> m_reservedPolylines;
    ZcArray<ZcGePolyline3d*> m_boundaries;
};
