#pragma once
// TqDbProfile: the longitudinal profile of one alignment: an ordered list of
// PVIs (TqRsProfilePVI) with their vertical curves, tied to the alignment by
// id, shown in profile views (one display override per view). A profile has
// PVIs of its own, or is superimposed from another profile by sampling, or
// offset from a part of another profile by a constant; the source lists its
// dependants. Stations and elevations are drawing units, grades fractions;
// -1e20 is the no-value number.
#include <cstdint>
#include <memory>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrslabelmarkerfactory.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbenums.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class TqDbProfileEntity;
class TqDbProfileStyle;
class TqDbProfileView;
class TqPfReachIndex;
class TqRsProfileOverride;
class ZcGePolyline2d;
class ZcDbDimData;
class ZcGiWorldDraw;

class TqDbProfile : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfile, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 14;

    TqDbProfile();
    TqDbProfile(const TqDbProfile& other);
    // Every filed field and the marker factory; the PVIs are copied anew
    // and numbered 1, 2, ...; the transient state is not copied.
    TqDbProfile& operator=(const TqDbProfile& other);
    ~TqDbProfile() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    CString objectTypeName() const override;
    // Stores only a name that differs from the current one.
    void setName(const CString& name) override;
    bool isDrawingOnlyObject() const override;
    bool isPlanar() const override;
    // One class identifier for every profile.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    // A profile has no sub-entity objects of its own: null, as the host's
    // entity answers.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& path) const override;
    // The line in each view as a lightweight polyline of the points inside
    // the view's ranges (none for a view the line does not enter); false
    // without a style. model3d gives the same.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    // What each label generator draws in each view, as plain entities; with
    // `hide` set the generators are switched invisible after.
    bool modelLabels(ZcDbVoidPtrArray& entities, int hide) override;

    // ---- Per view: the override's style or label set where the override
    // switches it on, else the profile's own.
    // Open for read (the caller closes it), or null.
    TqDbProfileStyle* overrideStyle(int viewIndex) const;
    ZcDbObjectId overrideStyleId(int viewIndex) const;
    TqDbProfileLabelSet& overrideLabelSet(int viewIndex);
    // Has the host regenerate every view of the profile; a view whose name
    // the host does not give is skipped.
    void viewUpdateAll() const;
    void viewGetObjectIdArray(ZcDbObjectIdArray& ids) const;
    // Open the alignment and close it again: stations and parameters are
    // one along a profile's alignment.
    void updateParamAtStation();
    void updateStationAtParam();

    // ---- Bulk edits over the stations [from, to], ends included. Each
    // recalculates once and restores the PVIs when that fails (false).
    // Raises (relative) or sets the PVIs' elevations.
    bool changeElevation(double value, bool relative, double from, double to);
    // Grades before the PVIs, from the first forwards.
    bool changeGradeIn(double grade, double from, double to);
    // Grades after the PVIs, from the last backwards.
    bool changeGradeOut(double grade, double from, double to);
    // Plan coordinates of the PVIs from their stations; false, nothing
    // changed, when a station does not lie on the alignment.
    bool updateCoordinatePlan();
    // Stations of the PVIs from their plan coordinates, tried on a copy
    // first; false, nothing changed, when a coordinate does not project or
    // the copy does not calculate.
    bool updateStationByCoordinate();

    // ---- The alignment, opened for read (the caller closes it); a failed
    // open is reported as fatal and answers null.
    TqDbAlignment* alignment() const;

    // ---- Plain fields
    int profileNumber() const;
    void setProfileNumber(int number);
    ZcDbObjectId alignmentId() const;
    // No write check: the module's reactor sets it while the profile is
    // appended.
    void setAlignmentId(const ZcDbObjectId& id);
    std::uint32_t nextPVINumber() const;
    ZcDbObjectId driverId() const;
    void setDriverId(const ZcDbObjectId& id);
    bool showTooltip() const;
    void setShowTooltip(bool show);
    ZcDbObjectId profileOtherId() const;
    void setProfileOtherId(const ZcDbObjectId& id);
    bool showTooltipProfileOther() const;
    void setShowTooltipProfileOther(bool show);
    bool showTooltipProfileDifference() const;
    void setShowTooltipProfileDifference(bool show);
    CString surfaceName() const;
    void setSurfaceName(const CString& name);
    bool updateDynamic() const;
    void setUpdateDynamic(bool update);
    int tableFixingNumber() const;
    bool useRangeStation() const;
    void setUseRangeStation(bool use);
    double rangeStartStation() const;
    double rangeEndStation() const;
    void setRangeStation(double start, double end);
    int outBorderMode() const;
    void setOutBorderMode(int mode);
    double outBorderElevation() const;
    void setOutBorderElevation(double elevation);
    TqPf::ProfileType profileType() const;
    void setProfileType(TqPf::ProfileType type);
    ZcDbObjectId profileSourceId() const;
    void setProfileSourceId(const ZcDbObjectId& id);
    TqPf::ProfileSamplePointType superimposedSampleType() const;
    void setSuperimposedSampleType(TqPf::ProfileSamplePointType type);
    double superimposedCurveStep() const;
    void setSuperimposedCurveStep(double step);
    double superimposedStationStep() const;
    void setSuperimposedStationStep(double step);
    double superimposedStartStation() const;
    void setSuperimposedStartStation(double station);
    double superimposedEndStation() const;
    void setSuperimposedEndStation(double station);
    bool isAddPointsStations() const;
    void setIsAddPointsStations(bool add);
    bool isAddPointsStartEnd() const;
    void setIsAddPointsStartEnd(bool add);
    bool isAddPointsByStep() const;
    double pointsStep() const;
    void setIsAddPointsByStep(bool add, double step);
    bool isAddPointsIntersect() const;
    void setIsAddPointsIntersect(bool add);
    bool isAddPointsFixingTable() const;
    void setIsAddPointsFixingTable(bool add, int number);
    bool isAddPointsVGP() const;
    int profileVGPNumber() const;
    void setIsAddPointsVGP(bool add, int number);
    bool isAddPointsHGP() const;
    void setIsAddPointsHGP(bool add);
    bool isRoundElevation() const;
    int roundPrecitionElevation() const;
    void setIsRoundElevation(bool round, int decimals);
    double alignmentOffset() const;
    void setAlignmentOffset(double offset);
    // No access check either way.
    bool isRecalculated() const;
    void setRecalcualted(bool recalculated);
    bool recreateProfile() const;
    void setRecreateProfile(bool recreate);
    double offset() const;
    void setOffset(double offset);
    double offsetStartStation() const;
    void setOffsetStartStation(double station);
    double offsetEndStation() const;
    void setOffsetEndStation(double station);
    CString workStationDataName() const;
    void setWorkStationDataName(const CString& name);
    bool isCreatedModeAdvanced() const;
    void setIsCreatedModeAdvanced(bool advanced);
    double advancedCurveStep() const;
    void setAdvancedCurveStep(double step);
    CString startPVIDescription() const;
    void setStartPVIDescription(const CString& text);
    CString endPVIDescription() const;
    void setEndPVIDescription(const CString& text);
    CString midPVIDescription() const;
    void setMidPVIDescription(const CString& text);
    bool skipUserPVIDescription() const;
    void setSkipUserPVIDescription(bool skip);
    bool isClearGradePoints() const;
    void setIsClearGradePoints(bool clear);
    bool isClearOffsetPoints() const;
    void setIsClearOffsetPoints(bool clear);
    double clearGradeValue() const;
    void setClearGradeValue(double value);
    double clearOffsetValue() const;
    void setClearOffsetValue(double value);

    // ---- Owned members
    TqDbProfileLabelSet& labelSet();
    const TqDbProfileLabelSet& labelSet() const;
    TqDbProfileStationDataSet& stationDataSet();
    const TqDbProfileStationDataSet& stationDataSet() const;
    TqRsLabelMarkerFactory& markerFactory();
    const TqRsLabelMarkerFactory& markerFactory() const;

    // ---- Dependants: superimposed and offset profiles built from this one
    int profileSuperimposedCount() const;
    ZcDbObjectId profileSuperimposedAt(int index) const;
    void profileSuperimposedAppend(const ZcDbObjectId& id);
    void profileSuperimposedRemove(int index);
    void profileSuperimposedRemove(const ZcDbObjectId& id);
    void profileSuperimposedRemoveAll();
    int profileOffsetCount() const;
    ZcDbObjectId profileOffsetAt(int index) const;
    void profileOffsetAppend(const ZcDbObjectId& id);
    void profileOffsetRemove(int index);
    void profileOffsetRemove(const ZcDbObjectId& id);
    void profileOffsetRemoveAll();

    // ---- Offset parts, sorted by start station
    int offsetPartCount() const;
    TqPf::ProfileOffsetPart offsetPartGetAt(int index) const;
    // Overwrites without any check.
    void offsetPartSetAt(int index, const TqPf::ProfileOffsetPart& part);
    // Refused when either end lies in an existing part; a part enclosing
    // another is accepted.
    bool offsetPartAppend(const TqPf::ProfileOffsetPart& part);
    void offsetPartRemoveAt(int index);
    void offsetPartRemoveAll();

    // ---- Views and their display overrides
    int viewCount() const;
    ZcDbObjectId viewIdAt(int index) const;
    // The view opened in the mode (the caller closes it); null for an index
    // out of range, a null id or a failed open.
    TqDbProfileView* viewAt(int index, ZcDb::OpenMode mode) const;
    TqRsProfileOverride* override(const ZcDbObjectId& viewId) const;
    TqRsProfileOverride* overrideAt(int index) const;
    // Takes the override (a new default one when null); no write check.
    void viewAppend(const ZcDbObjectId& viewId, TqRsProfileOverride* record = nullptr);
    void viewRemove(const ZcDbObjectId& viewId);
    void viewRemoveAll();
    void overrideRemoveAll();

    // ---- PVIs
    int pviCount() const;
    TqRsProfilePVI* pviAt(int index) const;
    TqRsProfilePVI* pviFirst() const;
    TqRsProfilePVI* pviLast() const;
    // The first PVI at exactly that station, else null.
    TqRsProfilePVI* pviAt(double station) const;
    bool pviContains(double station) const;
    TqRsProfilePVI* pviFindByNumber(int number) const;
    // Takes the record when its station is above the last; false otherwise
    // (the record stays the caller's). Does not recalculate.
    bool pviAppend(TqRsProfilePVI* pvi);
    TqRsProfilePVI* pviAppend(double station, double elevation);
    void pviRemoveAll();
    // Copies of the other profile's PVIs, numbers included.
    void loadPVIs(const TqDbProfile* other);
    // The nearest PVI to the point, the first of equally near ones.
    TqRsProfilePVI* pviFindClosest(double station, double elevation) const;
    // Inserts a new PVI at its place in station order (a station already
    // taken is refused), or at the index; the profile is recalculated and
    // restored when that fails: null then.
    TqRsProfilePVI* pviInsert(double station, double elevation);
    TqRsProfilePVI* pviInsertAt(int index, double station, double elevation);
    // Removes a PVI (out of range: nothing); the ends lose their curves; the
    // profile is recalculated and restored when that fails.
    void pviRemoveAt(int index);
    // -1e20 for fewer than two PVIs.
    double minElevation() const;
    double maxElevation() const;
    // The profile's style opened for read (the caller closes it), or null.
    TqDbProfileStyle* style() const;
    double startStation() const;
    double startElevation() const;
    double endStation() const;
    double endElevation() const;

    // ---- Calculation: refits every curve in order; a profile of its own
    // PVIs then marks itself recalculated.
    bool calculate();
    bool calculateSimple();
    // Rebuilds a superimposed profile from its source (null: the one of
    // profileSourceId) by sampling it; true also when the source yields no
    // point (the PVIs are then kept).
    bool calculateSuperimposed(TqDbProfile* source);
    // Rebuilds an offset profile from the part of its source between the
    // offset stations, raised by the offset; false when no element is left.
    bool calculateOffset(TqDbProfile* source);
    // Points of the profile at stations chosen by the type; -1e20 for a
    // start or end station not given. False with no points for a step that
    // is not above 0, which would never end.
    bool getProfileSamplePoints(TqPf::ProfileSamplePointType type, double step,
                                ZcGePoint2dArray& points, double startStation, double endStation,
                                TqDbAlignment* otherAlignment) const;

    // ---- Geometry. Elements and pieces are new; the caller deletes them.
    // Element entities (TqDbProfileEntity) in station order over the whole
    // profile, or over the pieces that reach into [from, to].
    void getProfileDbEntities(ZcArray<void*>& elements, const ZcDbObjectId& viewId) const;
    void getProfileDbEntities(ZcArray<void*>& elements, const ZcDbObjectId& viewId, double from,
                              double to) const;
    // Pieces: ZcGeLineSeg2d (kind 0), ZcGeCircArc2d (1), TqGeParabola (2).
    void getProfileGeEntities(ZcArray<void*>& pieces, ZcArray<int>& kinds, double from,
                              double to) const;
    static void deleteGeEntities(ZcArray<void*>& pieces, ZcArray<int>& kinds);
    // The line sampled by the style, running exactly from `from` to `to`
    // where the profile covers them.
    void getPolyline(double from, double to, const TqDbProfileStyle* style,
                     ZcGePoint2dArray& points) const;
    // Where this profile's line crosses the other's, each point once.
    bool intersectWithOtherProfile(const TqDbProfile* other, ZcGePoint2dArray& points) const;
    // Fill (this profile above the other) and cut areas between this profile
    // and the other in their first common view, and when asked the polygon
    // of each interval (new ZcGePolyline2d, the caller's); false without a
    // common view or an interval.
    bool getVolumeArea(const TqDbProfileStyle* style, const TqDbProfile* other,
                       const TqDbProfileStyle* otherStyle, double& fill, double& cut,
                       ZcArray<void*>* fillPolygons, ZcArray<void*>* cutPolygons) const;
    // A copy of the element nearest to the drawing point in any of the
    // profile's views, with the view it won in as its owner view; null
    // without views.
    TqDbProfileEntity* getClosestEntityTo(const ZcGePoint3d& point) const;
    // The line in the view's drawing coordinates closed down to the view's
    // bottom; false (the output untouched) for fewer than two points.
    bool getBoundaryForClip(ZcGePolyline2d& boundary, TqDbProfileView* view,
                            TqDbProfileStyle* style) const;

    // ---- Drawing in one view with one style: the line of the listed PVIs
    // (all of them for a null list) clipped to the view's graph, runs of
    // consecutive indexes as one polyline each, then each PVI's own marks;
    // a marker other than 0 is set first. Always true.
    bool worldDrawProfileLine(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style,
                              const int* indexes, int count, int marker);

    // ---- Grips. Each grip the profile hands out carries a record, kept
    // until the host drops the grips; the dimension data belong to the host.
    enum GripKind : std::int32_t {
        kGripPVI = 0,
        kGripTangentMid = 1,
        kGripCurveStart = 2,
        kGripCurveMid = 3,
        kGripCurveEnd = 4,
        kGripCurveThrough = 5,
        kGripAsymmetricJunction = 6,
    };
    struct GripRecord {
        std::int32_t kind = 0;
        std::int32_t viewIndex = 0;
        std::int32_t pviIndex = 0;
        ZcDbDimData* radius = nullptr;
        ZcDbDimData* gradeBefore = nullptr;
        ZcDbDimData* gradeAfter = nullptr;
        double dimensionScale = 1.0;
    };
    int gripRecordCount() const { return m_gripRecords.length(); }
    // The PVIs a grip drag redraws, ascending.
    const ZcArray<int>& draggedPVIs() const { return m_draggedPVIs; }
    // A new grip at the point with the profile's callbacks; the record
    // (a GripRecord) joins the profile's list.
    ZcDbGripData* grip_create(const ZcGePoint3d& point, void* record) const;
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
    static void grip_contextMenuItemIndexFunc(unsigned int index);
    // The radius dimension of a curve grip, or the grade dimensions of the
    // tangents on either side of a PVI grip, made when the grip turns hot.
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimensionScale, ZcDbDimDataPtrArray& dimensions);
    // A typed radius (its size) or grade.
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                            const ZcGeVector3d& offset);

    // ---- Station queries
    double elevationAt(double station) const;
    // The int is the caller's grade precision; the grade is never rounded.
    double gradeAt(double station, int precision = -1) const;
    bool getProfileDataAtStation(double station, double& elevation, double& grade,
                                 double* radius) const;
    // Forgets where the PVIs answer stations; a PVI calls it on every change
    // of its own, the profile on every change of the list.
    void dropReachIndex() const;
    // -1e20 for equal stations.
    double areaAt(double station1, double station2, double shift) const;
    ZcGeVector2d directionAt(double station, TqDbProfileView* view) const;
    bool isStationValid(double station) const;
    double length() const;
    bool isCurveExist() const;
    void getPVIPoints(ZcGePoint2dArray& points) const;
    void getVGPoints(ZcGePoint2dArray& points) const;
    void getPVIStation(ZcGeDoubleArray& stations, double spacing, bool includeHidden) const;
    void getVGPStation(ZcGeDoubleArray& stations, double spacing, bool includeHidden) const;
    void getExtremumPoints(ZcGePoint2dArray& points) const;
    void getExtremumHighPoints(ZcGePoint2dArray& points) const;
    void getExtremumLowPoints(ZcGePoint2dArray& points) const;
    // A new element the caller deletes, or null.
    TqDbProfileEntity* getEntityOnStation(double station) const;

protected:
    // In each view whose override draws it (marker: the view's position
    // plus one; the areas and work texts under the smallest marker), and a
    // profile of a project as its 3D chain in plan (the largest marker).
    // False only when a profile of a project has no alignment.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // Unlinks the profile from its alignment, views, source and dependants.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Marker k: the elements in view k - 1 (of the profile's alignment); the
    // node snap also takes every PVI.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // None for superimposed and offset profiles; views with faults or of
    // another alignment stop the collection.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    void subGripStatus(ZcDb::GripStat status) override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    // Through the first view; refused without views and for superimposed
    // and offset profiles, restored when the result does not calculate.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Markers >= 0 and the areas' marker are refused (eInvalidInput); any
    // other marker is one class sub-entity of that index.
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker marker,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) override;
    Zcad::ErrorStatus subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                   ZcDbGripDataPtrArray& grips,
                                                   double curViewUnitSize, int gripSize,
                                                   const ZcGeVector3d& curViewDir,
                                                   int bitflags) const override;
    // Remembers the paths' indexes as the profile's markers; moves nothing.
    Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                     const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset,
                                                     int bitflags) override;
    // With views, the profile as drawn in its first view.
    Zcad::ErrorStatus subHighlight(const ZcDbFullSubentPath& path,
                                   bool highlightAll) const override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& entity) const override;
    // The host entity's: the world's.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& ecs) const override;
    // The views' diagonals; eNotImplementedYet outside the active project
    // and for superimposed and offset profiles.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // Markers are 1-based view indexes: the profile's elements in those
    // views crossed with the entity; 20 for a null entity.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;

private:
    friend struct TqPfProfileFiling;

    // Whether the profile may be shown and edited now: a profile of a
    // project only while that project is active and it is not erased from it.
    bool isInActiveProject() const;
    GripRecord* ownGripRecord(void* record) const;
    void freeGripRecords() const;
    void drawLabels(ZcGiWorldDraw* draw, int viewIndex, TqDbProfileView* view);
    void drawAreas(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style,
                   int viewIndex);
    void drawWorkTexts(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style,
                       int viewIndex);
    // The stations the style asks work texts at, unsorted, repeats kept.
    void workStations(TqDbProfileView* view, TqDbProfileStyle* style, int viewIndex,
                      TqDbProfile* other, ZcGeDoubleArray& stations);
    void drawChain3d(ZcGiWorldDraw* draw);
    // Copy, change, calculate, restore on failure.
    template <class Change>
    bool bulkEdit(Change&& change);

    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version);
    void deletePVIs();
    void adoptPVI(TqRsProfilePVI* pvi);

    ZcDbObjectId m_alignmentId;
    std::int32_t m_profileNumber = -1;
    std::uint32_t m_nextPVINumber = 1;
    ZcDbObjectIdArray m_viewIds;
    ZcArray<TqRsProfileOverride*> m_overrides;
    ZcArray<TqRsProfilePVI*> m_pvis;
    ZcDbObjectId m_driverId;
    bool m_showTooltip = true;
    TqRsLabelMarkerFactory m_markerFactory;
    TqDbProfileLabelSet m_labelSet;
    TqDbProfileStationDataSet m_stationDataSet;
    ZcDbObjectId m_profileOtherId;
    bool m_showTooltipProfileOther = false;
    bool m_showTooltipProfileDifference = false;
    CString m_surfaceName;
    bool m_updateDynamic = false;
    std::int32_t m_tableFixingNumber = -1;
    bool m_useRangeStation = false;
    double m_rangeStartStation = -1e20;
    double m_rangeEndStation = -1e20;
    std::uint8_t m_outBorderMode = 0;
    double m_outBorderElevation = 0.0;
    TqPf::ProfileType m_profileType = TqPf::kProfilePVI;
    ZcDbObjectId m_profileSourceId;
    ZcDbObjectIdArray m_superimposedIds;
    double m_superimposedCurveStep = 10.0;
    double m_superimposedStartStation = -1e20;
    double m_superimposedEndStation = -1e20;
    bool m_isAddPointsStations = false;
    bool m_isAddPointsStartEnd = true;
    bool m_isAddPointsByStep = false;
    double m_pointsStep = 10.0;
    bool m_isAddPointsIntersect = true;
    bool m_isAddPointsFixingTable = false;
    bool m_isAddPointsVGP = false;
    std::int32_t m_profileVGPNumber = -1;
    bool m_isRoundElevation = false;
    std::uint8_t m_roundPrecitionElevation = 2;
    double m_alignmentOffset = 0.0;
    bool m_isRecalculated = false;
    bool m_recreateProfile = true;
    double m_offset = 0.0;
    ZcArray<TqPf::ProfileOffsetPart> m_offsetParts;
    double m_offsetStartStation = -1e20;
    double m_offsetEndStation = -1e20;
    ZcDbObjectIdArray m_offsetIds;
    CString m_workStationDataName;
    TqPf::ProfileSamplePointType m_superimposedSampleType = TqPf::kSampleAtCurves;
    double m_superimposedStationStep = 20.0;
    bool m_isCreatedModeAdvanced = false;
    double m_advancedCurveStep = 10.0;
    CString m_startPVIDescription = L"НП";
    CString m_endPVIDescription = L"КП";
    CString m_midPVIDescription;
    bool m_skipUserPVIDescription = false;
    bool m_isAddPointsHGP = true;
    bool m_isClearGradePoints = false;
    bool m_isClearOffsetPoints = false;
    double m_clearGradeValue = 0.1;
    double m_clearOffsetValue = 0.5;
    // Transient: grips being dragged, and the records of the grips handed out.
    ZcArray<int> m_draggedPVIs;
    mutable ZcArray<GripRecord*> m_gripRecords;
    // Transient: where the PVIs answer stations, built by the first query
    // after a change.
    mutable std::unique_ptr<TqPfReachIndex> m_reachIndex;
};
