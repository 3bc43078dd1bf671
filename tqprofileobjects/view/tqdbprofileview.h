#pragma once
// TqDbProfileView: the profile grid window, a rectangular graph placed in
// the drawing in which the profiles of one alignment, their elements, bands
// and view labels are drawn. Stations run along it, elevations up it; it
// owns the mapping between (station, elevation) and drawing points, which
// everything drawn in the view goes through. The graph may be drawn
// reversed (stations growing to the left, by its style) and broken into
// fault sub-views: at chosen stations the elevation grid restarts at
// another elevation, each piece with a view style of its own.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge.h"

class TqDbAlignment;
class TqDbProfile;
class TqDbProfileViewBandSet;
class TqRsProfileViewLabelSet;

class TqDbProfileView : public TqDbBaseView {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileView, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 8;

    TqDbProfileView();
    // A full copy (its own band set and label set); transient drawing
    // state is not copied.
    TqDbProfileView(const TqDbProfileView& other);
    TqDbProfileView& operator=(const TqDbProfileView& other);
    ~TqDbProfileView() override;

    // A grip the view hands out, kept until the host drops its grips.
    struct ViewGripRecord {
        std::int32_t kind = 0;
        // The label's index for a label grip, -1 for the view's own.
        std::int32_t index = -1;
        ZcDbFullSubentPath path;
    };
    // The kinds of grip: the view's own (0 to 6) and its labels' (7 to 11).
    enum GripKind : std::int32_t {
        kGripMove = 0,
        kGripEndStationReversed = 1,
        kGripEndStation = 2,
        kGripEndElevation = 3,
        kGripEndElevationReversed = 4,
        kGripEndsReversed = 5,
        kGripEnds = 6,
        kGripLabelPoint = 7,
        kGripLabelPointOther = 8,
        kGripLabelStart = 9,
        kGripLabelMiddle = 10,
        kGripLabelEnd = 11,
    };

    CString objectTypeName() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    bool isPlanar() const override;

    // ---- The alignment. The id is stored without a write check (the
    // module's reactor sets it while the view is appended).
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // Opened for read; the caller closes it. Null without an alignment or
    // for an erased one; any other failed open is reported as fatal and
    // answers null.
    TqDbAlignment* alignment() const;

    // ---- Ranges. A setter that would invert its range is refused (false).
    double startStation() const;
    bool setStartStation(double station);
    double endStation() const;
    bool setEndStation(double station);
    double startElevation() const;
    bool setStartElevation(double elevation);
    double endElevation() const;
    bool setEndElevation(double elevation);
    // All four, unchecked.
    bool setStationElevation(double startStation, double startElevation, double endStation,
                             double endElevation);
    // The stations at the graph's left and right edges.
    double leftStation() const;
    double rightStation() const;
    bool isStationDynamic() const;
    void setStationDynamic(bool dynamic);
    bool isElevationDynamic() const;
    void setElevationDynamic(bool dynamic);
    // The station range from the alignment (or its profiles when it has no
    // length); true when it changed. Writes the range on a view open for
    // read: drawing calls it.
    bool updateStationDynamic() const;
    // The elevation range around the profiles, elements and geology,
    // widened to tens with a margin; true when it changed.
    bool updateElevationDynamic() const;
    bool isStationValid(double station) const;
    bool isElevationValid(double elevation) const;
    // In the graph, or in one of its fault sub-views when faults are used.
    bool containsStEl(const ZcGePoint2d& point) const;

    // ---- Scales (drawing units per station or elevation unit) and position.
    // 0 and non-finite scales are refused (false, nothing changed).
    [[nodiscard]] bool setScale(double horizontal, double vertical, double ground);
    [[nodiscard]] bool setScaleHorizontal(double scale);
    [[nodiscard]] bool setScaleVertical(double scale);
    [[nodiscard]] bool setScaleGround(double scale);
    void setPosition(const ZcGePoint3d& position);

    // ---- Flags and ids
    void setShowTooltip(bool show);
    bool showTooltipCurveDistance() const;
    void setShowTooltipCurveDistance(bool show);
    bool clipLabels() const;
    void setClipLabels(bool clip);
    bool autoUpdate() const;
    void setAutoUpdate(bool update);
    int clipProfile() const;
    void setClipProfile(int index);
    void setUseFaults(bool use);
    bool useWipeoutInView() const;
    void setUseWipeoutInView(bool use);
    bool useWipeoutInBand() const;
    void setUseWipeoutInBand(bool use);
    void setShowGeology(bool show);
    void setOverloadStyle(bool overload);
    void setSectionStyleId(const ZcDbObjectId& id);
    double groundOffset() const;
    void setGroundOffset(double offset);
    TqDbProfileViewBandSet* bandSet() const;
    TqRsProfileViewLabelSet* labelSet() const;

    // ---- Reversal: true when the effective style (the first fault's when
    // faults are used, else the view's own) draws the graph reversed. The
    // style's negate-offset flag goes to `useNegateOffset` when given; a
    // style that does not open means not reversed, the flag untouched.
    bool isGraphReversed(bool* useNegateOffset = nullptr) const;

    // ---- Statistics of the profiles shown (from 0).
    double minStation() const;
    double maxStation() const;
    double minElevation() const;
    double maxElevation() const;

    // ---- Profiles shown, in order.
    int profileCount() const;
    // The null id outside the list.
    ZcDbObjectId profileAt(int index) const;
    ZcDbObjectId profileIdAt(int index) const;
    bool profileContains(const ZcDbObjectId& id) const;
    // Opened in the mode (the caller closes it); null for a null id, an
    // index outside the list or a failed open.
    TqDbProfile* profileAt(int index, ZcDb::OpenMode mode) const;
    // Lists the id; no check of the profile (the profile lists the view).
    void profileAppendId(const ZcDbObjectId& id);
    // Lists the profile and gives it an override record for this view with
    // the standard profile style; bands without a profile that opens take
    // it. False when it is listed already (nothing changes) or does not
    // open for write (the id stays listed).
    bool profileAppend(const ZcDbObjectId& id);
    // Removes the id and, when it opens for write, the view from that
    // profile; false when the id is not listed or the profile does not open.
    bool profileRemove(const ZcDbObjectId& id);
    // The entry only; false outside the list.
    bool profileRemoveAt(int index);

    // ---- Element entities drawn in the view
    int entityCount() const;
    // The null id outside the list.
    ZcDbObjectId entityIdAt(int index) const;
    // False when the id is listed already.
    bool entityAppend(const ZcDbObjectId& id);
    // False when the id is not listed.
    bool entityRemove(const ZcDbObjectId& id);
    // False for an index outside the list.
    bool entityRemoveAt(int index);

    // ---- Faults: entry 0 is the placeholder (-1e20, -1e20) that stands for
    // the graph's start; entry k is where segment k starts, with its style.
    int faultCount() const;
    // (-1e20, -1e20) and the null id outside the list.
    ZcGePoint2d faultAt(int index) const;
    ZcDbObjectId faultStyleIdAt(int index) const;
    // The new fault's index; -1 when a fault stands at that station.
    int faultNew(double station, double elevation, const ZcDbObjectId& styleId,
                 const ZcDbObjectId& nextStyleId);
    // The placeholder with the style when there are no faults yet (1), else 0.
    int defaultFaultNew(const ZcDbObjectId& styleId);
    // The fault's new index; -1 when a fault stands at that station or the
    // index is outside the list.
    int setFaultStation(int index, double station);
    bool setFaultElevation(int index, double elevation);
    bool setFaultStyleId(int index, const ZcDbObjectId& styleId);
    // The placeholder and indexes outside the list are refused (false).
    bool faultDelete(int index);

    // ---- Wipeouts: kept and filed for other modules.
    int wipeoutCount() const;
    ZcGePoint2d wipeoutAt(int index) const;
    int wipeoutNew(double station, double elevation);
    bool wipeoutDelete(int index);

    // ---- Lines drawn with a selection marker while the view was drawn, in
    // drawing coordinates; marker k designates line k - 1. Filed with the
    // view, rebuilt by every drawing.
    int lineCount() const;
    ZcGePoint3d lineStartPoint(int index) const;
    ZcGePoint3d lineEndPoint(int index) const;
    void recordLine(const ZcGePoint3d& start, const ZcGePoint3d& end);
    void clearLines();
    const ZcGePoint2dArray& markedSegmentStarts() const { return m_lineStarts; }
    const ZcGePoint2dArray& markedSegmentEnds() const { return m_lineEnds; }

    // ---- Style-entity operations
    void setName(const CString& name) override;
    // Kind 11: the label ids (true when `ids` then holds any); other kinds
    // empty `ids` and answer false.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    // The labels and the bands drawn as plain entities; with `hide` set the
    // labels and bands are hidden after.
    bool modelLabels(ZcDbVoidPtrArray& entities, int hide) override;
    // The frame as a closed polyline.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Versions 1 to 8; a newer one is refused (eMakeMeProxy). Counts that
    // are negative or that the record cannot hold fail the read.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // The records of the grips handed out and not yet dropped.
    int gripRecordCount() const { return m_gripRecords.length(); }
    int subentGripRecordCount() const { return m_subentGripRecords.length(); }

    // ---- The base view's interface
    TqSt::ViewType type() override;
    ZcDbObjectId planEntityId() override;
    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    ZcGePoint3d position() override;
    bool useFaults() const override;
    // New views, one per fault segment in station order, which the caller
    // deletes; 0 when there are none.
    int getFaultViews(ZcDbVoidPtrArray& views) const override;
    bool showTooltip() const override;
    // With faults (and the view using them) the sub-view holding the
    // station maps it.
    ZcGePoint3d transToAcad(double station, double elevation, bool faults) override;
    ZcGePoint3d transToAcad(const ZcGePoint2d& point, bool faults) override;
    ZcGePoint2d transToView(const ZcGePoint3d& point) override;
    // In (station, elevation).
    ZcGeBoundBlock2d bound() override;
    // In drawing coordinates.
    ZcGeBoundBlock2d acadBound() override;
    ZcGeBoundBlock2d acadBoundFull() override;
    ZcGeLineSeg2d acadLeftAxe() override;
    ZcGeLineSeg2d acadRightAxe() override;
    ZcGeLineSeg2d acadTopAxe() override;
    ZcGeLineSeg2d acadBottomAxe() override;
    // From the (start station, start elevation) corner to the opposite one.
    ZcGeLineSeg2d acadDiagonal() override;
    // (0, 0) for an anchor it does not know.
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType anchor) override;
    bool showGeology() const override;
    bool overloadStyle() const override;
    ZcDbObjectId sectionStyleId() override;
    // The origin where the geology top line gives no elevation.
    ZcGePoint3d transToAcadForGeology(double station, double elevation) override;
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& point) override;
    // (-1e20, -1e20) where the geology top line gives no elevation.
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& point) override;
    ZcGePoint2d transToStEl(const ZcGePoint3d& point, bool faults);

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subErase(bool erasing) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* other, ZcDb::Intersect kind,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* other, ZcDb::Intersect kind,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    void subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) override;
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
    Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                     const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset,
                                                     int bitflags) override;

public:
    // The grip callbacks: the grip's glyph by its kind; the rest do nothing.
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
    // The label index of a label marker -(i + 1); -1 for any other marker.
    static int labelIndexOfMarker(ZcGsMarker marker);

private:
    // Every field of the view's own but the marked lines and grip records.
    void copyViewFields(const TqDbProfileView& other);
    // Whether the view offers grips now: a project view only to its project.
    bool gripsOffered() const;
    ZcDbGripData* grip_create(const ZcGePoint3d& point, ViewGripRecord* record) const;
    // The clip outline of a (sub-)view by the clip profile; false without one.
    bool clipOutline(TqDbProfileView* view, ZcGePolyline2d& outline) const;
    void deleteGripRecords(ZcArray<ViewGripRecord*>& records) const;
    ZcDbObjectId effectiveStyleId() const;
    ZcGePoint3d plainToAcad(double station, double elevation, bool reversed) const;
    ZcGePoint2d plainToStEl(const ZcGePoint3d& point, bool reversed) const;
    ZcGePoint2d framePoint(bool right, bool top) const;
    void deleteFaultViews(ZcDbVoidPtrArray& views) const;
    void markProfilesModified() const;
    template <class Take>
    double foldProfiles(Take&& take) const;

    ZcDbObjectId m_alignmentId;
    ZcGePoint3d m_position;
    // Mutable: the dynamic updates run on a view open for read.
    mutable double m_startStation = 0.0;
    mutable double m_startElevation = 0.0;
    mutable double m_endStation = 2000.0;
    mutable double m_endElevation = 50.0;
    bool m_stationDynamic = false;
    bool m_elevationDynamic = false;
    double m_scaleHorizontal = 0.5;
    double m_scaleVertical = 5.0;
    double m_scaleGround = 1.0;
    bool m_showTooltip = true;
    bool m_clipLabels = true;
    bool m_autoUpdate = false;
    std::int32_t m_clipProfile = 0;
    bool m_useFaults = false;
    ZcGePoint2dArray m_faults;
    ZcDbObjectIdArray m_faultStyleIds;
    bool m_useWipeoutInView = false;
    bool m_useWipeoutInBand = false;
    ZcGePoint2dArray m_wipeouts;
    ZcDbObjectId m_reservedObjectId;
    ZcDbObjectIdArray m_profileIds;
    ZcDbObjectIdArray m_entityIds;
    bool m_showTooltipCurveDistance = true;
    TqDbProfileViewBandSet* m_bandSet = nullptr;
    TqRsProfileViewLabelSet* m_labelSet = nullptr;
    bool m_showGeology = false;
    bool m_overloadStyle = false;
    ZcDbObjectId m_sectionStyleId;
    double m_groundOffset = 0.0;
    // Filled while drawing.
    ZcGePoint2dArray m_lineStarts;
    ZcGePoint2dArray m_lineEnds;
    // Transient.
    mutable ZcArray<ViewGripRecord*> m_gripRecords;
    mutable ZcArray<ViewGripRecord*> m_subentGripRecords;
};
