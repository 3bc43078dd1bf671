#pragma once
// The horizontal alignment: a curve made of plan elements held in its plan,
// with its stationing (own station equations, a station index, or stations
// borrowed from another alignment), its label set, its superelevation, the
// descriptions of its points of intersection, and the links to what other
// modules attach to it (profiles, profile views, sections, corridor,
// geology, materials, projection sources). Lengths run along the plan from 0
// at its start; only lengthToStation, stationToLength and the station texts
// cross over to the stations users see. (-1e20, -1e20) is the no point.
#include <cstdint>

#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqststationequations.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignmentStyle;
class TqDbStyleEntity;
class TqRsProjectionSourceSet;
class TqStFeatureData;
class TqStValue;
class COleVariant;
class ZcDbDimData;
class ZcDbGripData;
class ZcDbDatabase;
class ZcDbEntity;
class ZcGeMatrix3d;
class ZcGiWorldDraw;

class TqDbAlignment : public TqDbStyleCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbAlignment, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 13;

    TqDbAlignment();
    TqDbAlignment(const TqDbAlignment& other);
    // Filed fields and the design-check arrays; projection source sets are
    // made anew as copies; grip records are not copied. Assigning an
    // alignment to itself changes nothing.
    TqDbAlignment& operator=(const TqDbAlignment& other);
    ~TqDbAlignment() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Kinds 1 (profiles), 2 (profile views), 3 (sample lines) and 7 (sample
    // line groups, both of the sections container); empty otherwise.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;

    // The alignment's style opened for read, or null when it does not open
    // as an alignment style; the caller closes it.
    TqDbAlignmentStyle* style() const;

    // The marker everything drawn after the plan elements carries
    // (extensions, crosses); element i (from 1) is drawn with marker i.
    static constexpr ZcGsMarker kMarkerAfterElements = 2147483647;

    // ---- Plain fields
    bool isCompound() const;
    void setIsCompound(bool compound);
    int startNumberPI() const;
    void setStartNumberPI(int number);
    double startInternalStation() const;
    void setStartInternalStation(double station);
    TqSt::StationOrderType stationOrder() const;
    void setStationOrder(TqSt::StationOrderType order);
    bool useEquations() const;
    void setUseEquations(bool use);
    bool useStationIndex() const;
    void setUseStationIndex(bool use);
    double stationIndex() const;
    void setStationIndex(double index);
    bool useStationAlignment() const;
    void setUseStationAlignment(bool use);
    bool stationAlignmentUseStationIndex() const;
    void setStationAlignmentUseStationIndex(bool use);
    double stationAlignmentStationIndex() const;
    void setStationAlignmentStationIndex(double index);
    bool showTooltip() const;
    void setShowTooltip(bool show);
    bool showTooltipProfile1() const;
    void setShowTooltipProfile1(bool show);
    bool showTooltipProfile2() const;
    void setShowTooltipProfile2(bool show);
    bool showTooltipProfileDifference() const;
    void setShowTooltipProfileDifference(bool show);
    // The stored profile while it still opens as a styled entity; else null.
    ZcDbObjectId tooltipProfile1() const;
    void setTooltipProfile1(const ZcDbObjectId& id);
    ZcDbObjectId tooltipProfile2() const;
    void setTooltipProfile2(const ZcDbObjectId& id);
    bool checkError() const;
    void setCheckError(bool check);
    ZcDbObjectId errorStyleId() const;
    void setErrorStyleId(const ZcDbObjectId& id);
    ZcDbObjectId errorProfileId() const;
    void setErrorProfileId(const ZcDbObjectId& id);
    CString negativeSymbol() const;
    void setNegativeSymbol(const CString& symbol);

    // ---- Embedded parts
    TqRsAlignmentPlan& plan();
    const TqRsAlignmentPlan& plan() const;
    TqRsAlignmentPlan& stationAlignmentPlan();
    const TqRsAlignmentPlan& stationAlignmentPlan() const;
    TqStStationEquations& stationAlignmentEquations();
    const TqStStationEquations& stationAlignmentEquations() const;
    TqDbAlignmentLabelSet& labelSet();
    const TqDbAlignmentLabelSet& labelSet() const;
    TqRsSuperElevation& superElevation();
    const TqRsSuperElevation& superElevation() const;
    // Filled by the design-check drawing; no read check.
    ZcArray<int>& errorGsMarkerArray() { return m_errorGsMarkers; }
    ZcArray<CString>& errorStringArray() { return m_errorStrings; }
    ZcGePoint3dArray& errorBorderArray() { return m_errorBorder; }

    // ---- Links to other modules' objects
    // The sections container opened in the mode, or null; the caller closes it.
    TqDbStyleEntity* sections(ZcDb::OpenMode mode) const;
    // The sample lines and sample line groups of the sections container;
    // empty when it does not open.
    void lineGetObjectIdArray(ZcDbObjectIdArray& ids) const;
    void groupGetObjectIdArray(ZcDbObjectIdArray& ids) const;
    // Outdated: say so and answer nothing.
    int lineCount() const;
    ZcDbObjectId lineAt(int index) const;
    // The lengths at which stations fall, by the stationing in use (borrowed
    // stations converted onto this alignment, minor ticks kept negative).
    // A step of 0 is 5 m without the second switch.
    bool getStationLength(ZcArray<double>& lengths, int first, int second, double step,
                          TqSt::StationDelimiterDigitType digits);
    // With borrowed stationing: each pair of neighbouring stations whose
    // spacing here differs from their spacing on the station alignment by the
    // tolerance or more is appended (start, end, spacing there). False, the
    // lists untouched, with own stationing or without station lengths.
    bool getIrregularStation(ZcArray<double>& starts, ZcArray<double>& ends,
                             ZcArray<double>& spacings, double tolerance);
    ZcDbObjectId sectionsId() const;
    void setSectionsId(const ZcDbObjectId& id);
    ZcDbObjectId corridorDataId() const;
    void setCorridorDataId(const ZcDbObjectId& id);
    ZcDbObjectId idCorridorSurfaceDescTree() const;
    // Forgets the tree's root; erases nothing.
    void corridorSurfaceDescRemoveId();
    // Makes the root of the corridor surface descriptions, owned by the
    // alignment, once; nothing when it exists.
    void createCorridorSurfaceDescTreeRoot(ZcDbDatabase* database);
    ZcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const ZcDbObjectId& id);
    ZcDbObjectId materialDataId() const;
    void setMaterialDataId(const ZcDbObjectId& id);
    ZcDbObjectId currentProfile() const;
    void setCurrentProfile(const ZcDbObjectId& id);
    // Spelled as callers have always called it.
    ZcDbObjectId surveyObejctId() const;
    void setSurveyObjectId(const ZcDbObjectId& id);
    bool isSurveyAlignment() const;

    // ---- Projection source sets (names unique, compared without case)
    int projectionSourceSetCount() const;
    TqRsProjectionSourceSet* projectionSourceSetAt(int index) const;
    bool projectionSourceSetIsNameExist(const CString& name) const;
    CString projectionSourceSetNextName(const CString& name) const;
    TqRsProjectionSourceSet* projectionSourceSetAppend(const CString& name,
                                                       const CString& description);
    void projectionSourceSetRemove(const CString& name);
    void projectionSourceSetRemoveAt(int index);
    // No write check: destruction, assignment and reading use it.
    void projectionSourceSetRemoveAll();

    // ---- Descriptions of the points of intersection (stored parts)
    const ZcArray<CString>& descriptionPI() const;
    void setDescriptionPI(const ZcArray<CString>& descriptions);
    const ZcGePoint2dArray& coordinatesPI() const;
    // Spelled as callers have always called it.
    void setCoordiantesPI(const ZcGePoint2dArray& coordinates);
    CString descriptionPIStart() const;
    void setDescriptionPIStart(const CString& text);
    CString descriptionPIEnd() const;
    void setDescriptionPIEnd(const CString& text);
    CString descriptionPIFormatString() const;
    void setDescriptionPIFormatString(const CString& text);
    bool skipPIRedefinedDescIndexing() const;
    void setSkipPIRedefinedDescIndexing(bool skip);

    // ---- Descriptions of the points of intersection
    // Index 0 the start description, the last index the end description,
    // else the PI's own text or, for "%def%", the one made from the format
    // string. An index outside the list gives the empty text.
    CString descriptionPI(int index) const;
    ZcGePoint2d descriptionPICoordinate(int index) const;
    // Index 0 sets the start, the last index the end description; an index
    // outside the list changes nothing.
    void setDescriptionPI(int index, const CString& text);
    void removeDescriptionPI(int index);
    bool isDescriptionPIChanged(int index) const;
    // The coordinates follow the PIs while their number stays the same.
    void updatePICoordinates();
    // When the number of PIs changed, each PI keeps the description found
    // by its coordinates and new ones get "%def%"; with `eraseLabels` the
    // PI labels of the label set go.
    void updateInfoPI(bool eraseLabels);
    // The feature data a PI description is formatted with.
    static void connectToPIDescriptionData(TqStFeatureData& data);

    // What the description's fields read while it is formatted.
    struct LayoutData {
        double station = 0.0;
        std::int32_t counter = 0;
    };
    static LayoutData layout_data;

    // ---- Grips
    // The record every grip of the alignment carries.
    struct GripAppData {
        explicit GripAppData(const ZcDbFullSubentPath& path = ZcDbFullSubentPath());
        std::int32_t gripKind = -1;
        std::int32_t piIndex = -1;
        ZcDbFullSubentPath path;
        std::int32_t elementIndex = -1;
        ZcDbDimData* dimData = nullptr;
        CString tooltipText;
        double dimScale = 0.0;
        std::int32_t auxIndex = -1;
        ZcGeVector2d offsetVector = ZcGeVector2d::kXAxis;
        ZcGePoint2d piPoint{0.0, 0.0};
        // The alternate base point the grip data points at.
        ZcGePoint3d basePoint;
        // Every dimension data made for the grip, freed with it.
        ZcArray<ZcDbDimData*> madeDimData;
    };
    const ZcArray<GripAppData*>& gripDataArray() const { return m_gripDataArray; }

    static bool grip_worldDraw(ZcDbGripData* gripData, ZcGiWorldDraw* worldDraw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType drawType,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* gripData);
    static void dim_gripDimensionFunc(ZcDbGripData* gripData, const ZcDbObjectId& entityId,
                                      double dimScale, ZcArray<ZcDbDimData*>& dimDataArray);
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dimData, ZcDbEntity* entity, double value,
                                            const ZcGeVector3d& offset);

    // ---- Stationing
    // The own station equations, refreshed from the start station, order,
    // plan length and use flag.
    TqStStationEquations& equations();
    const TqStStationEquations& equations() const;
    // The equations stations are taken from: the station alignment's when
    // stationing is borrowed.
    TqStStationEquations* workEquations();
    const TqStStationEquations* workEquations() const;
    double lengthToStation(double length) const;
    double stationToLength(double station) const;
    // A length onto the station alignment (true) or back; unchanged when
    // stationing is not borrowed; -1e20 when there is no counterpart.
    double convertLength(double length, bool toStationAlignment) const;
    // (length, offset) of a point; the no point when it has none.
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    void stationOffset(const ZcGePoint2d& point, double& length, double& offset) const;
    ZcGePoint2d pointLocation(double length, double offset) const;
    ZcGePoint2d pointLocation(const ZcGePoint2d& lengthOffset) const;
    ZcGeVector2d direction(double length) const;
    double degree(double length) const;
    // Any spiral of the plan with an offset other than 0 (a NaN counts).
    bool сontainSpiralOffset() const;
    // A diagnostic: prints the smoothing and spiral records of the plan as
    // a polyline and marks its vertices with temporary crosses.
    void testPolyline(int flag) const;

    // ---- Profiles
    int profileCount() const;
    ZcDbObjectId profileAt(int index) const;
    // The first listed profile whose name matches without regard to case;
    // profiles that do not open are skipped.
    ZcDbObjectId profileAtName(const CString& name) const;
    void profileAppend(const ZcDbObjectId& id);
    void profileRemove(const ZcDbObjectId& id);
    void profileRemoveAll();
    void profileUpdateAll() const;
    void profileGetObjectIdArray(ZcDbObjectIdArray& ids) const;

    // ---- Profile views
    int viewCount() const;
    ZcDbObjectId viewAt(int index) const;
    void viewAppend(const ZcDbObjectId& id);
    void viewRemove(const ZcDbObjectId& id);
    void viewRemoveAll();
    void viewUpdateAll() const;
    void viewGetObjectIdArray(ZcDbObjectIdArray& ids) const;
    // Whether a listed view has the name (case ignored). A listed view that
    // does not open is reported as fatal and counts as not having it.
    bool viewIsNameExist(const CString& name) const;
    // The name, else the name with " (1)", " (2)"... up to " (999999)".
    CString viewNextName(const CString& name) const;

    // The alignment and, with children, its profiles and sections.
    void setErasedFromProject(bool erased, bool children) override;

    // ---- The host's view of the alignment
    ZcRxObject* clone() const override;
    CString typeString() const override;
    CString objectTypeName() const override;
    TqSt::EntityType entityType() const override;
    bool isDrawingOnlyObject() const override;
    // The alignment's class identifier; what the host's files name it by.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    // One lightweight polyline along the plan: arcs by their bulges, spirals
    // by their sample points. False for an empty plan.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    // The label entities and the generators' labels recorded as plain
    // entities; a non-zero `hide` then hides the labels and switches the
    // generators off.
    bool modelLabels(ZcDbVoidPtrArray& entities, int hide) override;

    // ---- The host's curve protocol. Parameters run from 0 to the number of
    // plan elements, one per element; distances are plan lengths. A plan of
    // zero length answers 1 (eNotImplementedYet) to every measuring query.
    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    // A parameter outside 0 … element count answers eInvalidInput.
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point,
                                    ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point,
                                     ZcGeVector3d& secondDeriv) const override;
    // The nearest point of the tangents, curves and clothoids; `extend` is
    // not used: the alignment does not run on past its ends.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // Only along the world Z axis; eGeneralModelingFailure otherwise.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                        const ZcGeVector3d& direction, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projectedCurve) const override;
    // The alignment lies in its plan: a copy of it, whatever the plane.
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane,
                                        const ZcGeVector3d& projectionDirection,
                                        ZcDbCurve*& projectedCurve) const override;
    // The offsets of a lightweight polyline following the plan (clothoids
    // by their segments).
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(
        const ZcGeVector3d& normal, double offsetDist,
        ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    // The host's splits are refused: alignments split into alignments
    // through getAlignmentSplitCurves.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curveSegments) const override;
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus getArea(double& area) const override;

    // ---- Derived alignments (new, in no database, the caller's)
    // The pieces between the parameters in their order: a parameter lower
    // than the one before gives a reversed piece. eInvalidInput for no
    // parameters or one outside 0 … element count (then nothing is made);
    // eDwgNeedsRecovery (340) when a piece cannot be built.
    virtual Zcad::ErrorStatus getAlignmentSplitCurves(const ZcArray<double>& params,
                                                      ZcArray<TqDbAlignment*>& pieces) const;
    // The same at the parameters of the points.
    virtual Zcad::ErrorStatus getAlignmentSplitCurves(const ZcArray<ZcGePoint3d>& points,
                                                      ZcArray<TqDbAlignment*>& pieces) const;
    // The parallel alignment at the distance (positive to the right of travel,
    // as the plan's offsets).
    // eInvalidInput when an element cannot be offset so; null result for an
    // empty plan.
    Zcad::ErrorStatus getAlignmentOffsetCurves(double distance, TqDbAlignment*& result) const;
    // Three-way comparison of the doubles the pointers point to.
    static int compareDbl(const void* first, const void* second);

protected:
    // Erasing (and unerasing) takes the alignment's dependants and labels
    // with it and the labels of other alignments that name it. A survey
    // alignment stays while the survey module does not allow erasing.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Through the PIs: radii and clothoid lengths stay. A compound
    // alignment, offset clothoids or a kept curve group refuse.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    // Only while the alignment's project is the active one and it is shown there.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // Element by element; the alignment itself is never extended.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    // Whether the alignment belongs to a project that is not the active one
    // or is erased from it: then it has no extents and no grips.
    bool isHiddenByProject() const;
    // Rebuilds the plan through the PI records; 1 with the new plan, 0 with
    // the plan as it was.
    int calculatePlan(const ZcArray<TqRsAlignmentPlan::PIInfo>& records);
    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripAppData* record) const;

    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    Zcad::ErrorStatus subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                   ZcDbGripDataPtrArray& grips,
                                                   double curViewUnitSize, int gripSize,
                                                   const ZcGeVector3d& curViewDir,
                                                   int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                     const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset,
                                                     int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    void subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) override;
    using TqDbStyleCurve::subGetGripPoints;
    using TqDbStyleCurve::subMoveGripPointsAt;

    // Draws by the style: the solid line, the elements with their arrows,
    // the tangent extensions and crosses. False while dragged with recorded
    // markers (the viewport drawing then shows it).
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // Label markers (negative) give one path of the alignment's class.
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    // Index 0 stands for every plan element (markers 1..n).
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    Zcad::ErrorStatus subHighlight(const ZcDbFullSubentPath& subId,
                                   bool highlightAll) const override;
    // Removes the labels that label markers name, each position once.
    Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) override;
    // A node snap gives the nearest point of intersection; the element under
    // the marker gives its own snaps.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

private:
    int findPIDescription(const ZcGePoint2d& point, CString& text, int remove);
    // The description and coordinate lists as updateInfoPI leaves them,
    // made from the plan and the lists now; true when the number of PIs
    // changed. Filing writes these, so that what reading brings in step is
    // already what was written.
    bool descriptionsInStep(ZcArray<CString>& descriptions, ZcGePoint2dArray& coordinates) const;
    // Erases a node of the corridor surface descriptions with its subtree.
    void removeCorridorDescTreeNode(const ZcDbObjectId& id);
    void removeFromAlignmentRoot() const;
    void eraseLabelsOfOtherAlignments(bool erasing) const;
    // Erases the PI labels of the label set and drops entries that no
    // longer open as alignment labels.
    void erasePILabels();
    CString formatPIDescription(int index) const;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

    void bindParts();
    // The whole record, the base's part first; may stop halfway.
    Zcad::ErrorStatus readRecord(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version);
    ZcDbObjectIdArray sectionChildren(int kind) const;
    // New elements covering the plan between two plan stations (reversed
    // when `from` lies beyond `to`), appended to `elements`; 0 when an
    // element cannot be split.
    int getObjectsSplitCurves(double from, double to, ZcArray<TqRsPlanEntity*>& elements) const;
    // A new alignment of this class with this one's properties, style,
    // switches and plan settings, and the elements (taken over, or deleted
    // when the plan refuses one: then null).
    TqDbAlignment* makeDerived(double startStation, TqSt::StationOrderType order,
                               ZcArray<TqRsPlanEntity*>& elements) const;

    bool m_isCompound = false;
    std::int32_t m_startNumberPI = 1;
    double m_startInternalStation = 0.0;
    TqSt::StationOrderType m_stationOrder = TqSt::kStationIncreasing;
    bool m_useEquations = false;
    bool m_useStationIndex = false;
    double m_stationIndex = 20.0;
    bool m_useStationAlignment = false;
    TqRsAlignmentPlan m_stationAlignmentPlan;
    TqStStationEquations m_stationAlignmentEquations;
    bool m_stationAlignmentUseStationIndex = false;
    double m_stationAlignmentStationIndex = 20.0;
    TqRsAlignmentPlan m_plan;
    mutable TqStStationEquations m_equations;
    ZcDbObjectIdArray m_profileIds;
    ZcDbObjectIdArray m_viewIds;
    ZcDbObjectId m_sectionsId;
    TqDbAlignmentLabelSet m_labelSet;
    bool m_showTooltip = true;
    ZcArray<TqRsProjectionSourceSet*> m_projectionSourceSets;
    ZcArray<CString> m_descriptionPI;
    ZcGePoint2dArray m_coordinatesPI;
    CString m_descriptionPIStart;
    CString m_descriptionPIEnd;
    CString m_descriptionPIFormatString = L"ВУ <[Следующий счетчик(Sn)]>";
    bool m_skipPIRedefinedDescIndexing = true;
    bool m_showTooltipProfile1 = false;
    ZcDbObjectId m_tooltipProfile1;
    bool m_showTooltipProfile2 = false;
    ZcDbObjectId m_tooltipProfile2;
    bool m_showTooltipProfileDifference = false;
    ZcArray<int> m_errorGsMarkers;
    ZcArray<CString> m_errorStrings;
    ZcGePoint3dArray m_errorBorder;
    bool m_checkError = false;
    ZcDbObjectId m_errorStyleId;
    ZcDbObjectId m_errorProfileId;
    ZcDbObjectId m_surveyObjectId;
    ZcDbObjectId m_geologyExtendedDataId;
    ZcDbObjectId m_idCorridorSurfaceDescTree;
    CString m_negativeSymbol = L"-";
    ZcDbObjectId m_currentProfile;
    TqRsSuperElevation m_superElevation;
    ZcDbObjectId m_materialDataId;
    ZcDbObjectId m_corridorDataId;
    mutable ZcArray<GripAppData*> m_gripDataArray;
    mutable ZcArray<GripAppData*> m_subentGripDataArray;
    // Records of earlier grip requests the host may still hold.
    mutable ZcArray<GripAppData*> m_retiredGripData;
};
