#pragma once
// The window in which a geological section is shown: a rectangular graph
// with stations along its horizontal axis and elevations along its vertical
// axis at its own scales, its lower left corner at its position. It belongs
// to a geological sample line, shows one geological section and keeps the
// ids of its labels (and the label records of older drawings) in its label
// set. Its faults cut the section into blocks drawn at their own
// elevations; its wipeouts are kept for other modules.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologysectionviewlabelset.h"
#include "tqstyles/tqdbbaseview.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/ge/zcgearrays.h"

class TqDbGeologySampleLine;
class TqDbGeologySectionViewBandSet;

class TqDbGeologySectionView : public TqDbBaseView {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionView, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // What one grip of the view stands for: its kind, the label's index in
    // the label set (-1 for the view's own grips) and the label's path
    // (empty for the view's own grips).
    struct GripRecord {
        int kind = 0;
        int labelIndex = -1;
        ZcDbFullSubentPath path;
    };

    TqDbGeologySectionView();
    TqDbGeologySectionView(const TqDbGeologySectionView& other);
    // Copies the view's data and the ids of its labels; the drawn segments
    // stay.
    TqDbGeologySectionView& operator=(const TqDbGeologySectionView& other);
    ~TqDbGeologySectionView() override;

    ZcRxObject* clone() const override;
    CString objectTypeName() const override;
    void setName(const CString& name) override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    bool isPlanar() const override;

    ZcDbObjectId sampleLineId() const;
    void setSampleLineId(const ZcDbObjectId& id);
    ZcDbObjectId sectionId() const;
    void setSectionId(const ZcDbObjectId& id);
    // Opened for reading, null when it does not open; the caller closes it.
    TqDbGeologySampleLine* sampleLine() const;
    // A place that is not finite, or so far out that the graph's far corner
    // could not be placed (beyond 1e150), leaves the view where it was (its
    // reader would refuse the view).
    void setPosition(const ZcGePoint3d& position);

    double startStation() const;
    double startElevation() const;
    double endStation() const;
    double endElevation() const;
    // Each refuses (false, nothing changed) a value that would put the start
    // beyond the end, one that is not a number, and one the reader refuses
    // (infinite, beyond 1e150, or taking the graph's far corner there);
    // equal start and end are accepted.
    [[nodiscard]] bool setStartStation(double station);
    [[nodiscard]] bool setStartElevation(double elevation);
    [[nodiscard]] bool setEndStation(double station);
    [[nodiscard]] bool setEndElevation(double elevation);
    // All four at once, their order unchecked; an end that is not a number
    // marks a range to be derived. Refuses (false, nothing changed) what the
    // reader refuses, as the single setters do.
    bool setStationElevation(double startStation, double startElevation, double endStation,
                             double endElevation);
    // Drawing units per unit of station and of elevation. A scale that is
    // not a positive number is refused (false, nothing changed): the
    // inverse transforms divide by it; so is one beyond 1e150 or one that
    // would take the graph's far corner there.
    [[nodiscard]] bool setScale(double horizontal, double vertical);
    [[nodiscard]] bool setScaleHorizontal(double scale);
    [[nodiscard]] bool setScaleVertical(double scale);

    bool isStationDynamic() const;
    void setStationDynamic(bool dynamic);
    bool isElevationDynamic() const;
    void setElevationDynamic(bool dynamic);
    // True when that range has an end that is not a number; nothing changes.
    bool updateStationDynamic() const;
    bool updateElevationDynamic() const;
    double minStation() const;
    double maxStation() const;
    double minElevation() const;
    double maxElevation() const;
    // Between start and end; the station with the global tolerance at the
    // ends, the elevation without.
    bool isStationValid(double station) const;
    bool isElevationValid(double elevation) const;

    void setShowTooltip(bool show);
    bool clipLabels() const;
    void setClipLabels(bool clip);
    bool autoUpdate() const;
    void setAutoUpdate(bool update);
    void setUseFaults(bool use);
    bool useWipeoutInView() const;
    void setUseWipeoutInView(bool use);
    bool useWipeoutInBand() const;
    void setUseWipeoutInBand(bool use);
    TqGo::SectionDrawMode sectionDarwMode() const;
    void setSectionDrawMode(TqGo::SectionDrawMode mode);
    void setOverloadStyle(bool overload);
    void setSectionStyleId(const ZcDbObjectId& id);

    // Faults (station, elevation), kept in ascending station.
    int faultCount() const;
    // (0, 0) outside the list, as wipeoutAt.
    ZcGePoint2d faultAt(int index) const;
    // Nothing outside the list.
    void faultDelete(int index);
    // The index of the new fault, -1 (nothing added) when one has exactly
    // that station or the point is not finite or beyond 1e150.
    int faultNew(double station, double elevation);
    // Wipeout points in the order added.
    int wipeoutCount() const;
    ZcGePoint2d wipeoutAt(int index) const;
    void wipeoutDelete(int index);
    // The index of the new point; -1 (nothing added) for a point that is not
    // finite or beyond 1e150.
    int wipeoutNew(double x, double y);

    // Adds the view to its sample line's views unless it is there already.
    void updateReferences();

    TqDbGeologySectionViewBandSet& bandSet();
    const TqDbGeologySectionViewBandSet& bandSet() const;
    TqRsGeologySectionViewLabelSet& labelSet();
    const TqRsGeologySectionViewLabelSet& labelSet() const;

    TqSt::ViewType type() override;
    ZcDbObjectId planEntityId() override;
    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    ZcGePoint3d position() override;
    bool useFaults() const override;
    // Appends one new view (the caller deletes it) per block between the
    // faults inside the stations, each at the fault's elevation with the
    // view's height, drawn at its own station on the view's base line; one
    // copy without such faults. Answers 1.
    int getFaultViews(ZcDbVoidPtrArray& views) const override;
    bool showTooltip() const override;
    // With clip, a point outside the ranges answers (-1e20, -1e20).
    ZcGePoint3d transToAcad(double station, double elevation, bool clip) override;
    ZcGePoint3d transToAcad(const ZcGePoint2d& point, bool clip) override;
    ZcGePoint2d transToView(const ZcGePoint3d& point) override;
    ZcGeBoundBlock2d bound() override;
    ZcGeBoundBlock2d acadBound() override;
    ZcGeBoundBlock2d acadBoundFull() override;
    ZcGeLineSeg2d acadLeftAxe() override;
    ZcGeLineSeg2d acadRightAxe() override;
    ZcGeLineSeg2d acadTopAxe() override;
    ZcGeLineSeg2d acadBottomAxe() override;
    ZcGeLineSeg2d acadDiagonal() override;
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType anchor) override;
    bool showGeology() const override;
    bool overloadStyle() const override;
    ZcDbObjectId sectionStyleId() override;
    ZcGePoint3d transToAcadForGeology(double station, double elevation) override;
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& point) override;
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& point) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The straight segments of the last drawing: marker m names index m - 1.
    const ZcGePoint2dArray& segmentStarts() const { return m_segmentStarts; }
    const ZcGePoint2dArray& segmentEnds() const { return m_segmentEnds; }
    int gripRecordCount() const { return static_cast<int>(m_gripRecords.size()); }
    int subentGripRecordCount() const { return static_cast<int>(m_subentGripRecords.size()); }

    // A host grip for the view: the record as its data, the view's
    // callbacks, no context menu.
    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripRecord* record) const;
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
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);
    // The glyph of the grip's kind at the grip point.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static void grip_viewportDraw(ZcDbGripData* grip, ZcGiViewportDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, int gripSize);
    static void grip_contextMenuItemIndexFunc(unsigned int index);

protected:
    // Nothing outside a plan view. The frame through the style, then the
    // bands above and below the graph, each line with its own marker; only
    // the axis lines while the host drags, and nothing while labels are
    // dragged. False when the style does not open.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // A marked segment with another entity (20 without one, 1 for a marker
    // the last drawing did not give).
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    // The position and the three other corners of the graph.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    // The labels are sub-entities of class type with the marker -(i + 1).
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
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
    void subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) override;

    // Moves the position only; scales and ranges stay.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // The graph's diagonal; nothing (status 1) for a view of a project that
    // is not the active one.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // Leaves the sample line's views unless the line erases it, and takes
    // the view's labels along.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcGePoint2d corner(double station, double elevation) const;
    Zcad::ErrorStatus intersectSegment(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane* plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker) const;
    void ownSets();

    ZcDbObjectId m_sampleLineId;
    ZcDbObjectId m_sectionId;
    ZcGePoint3d m_position;
    double m_startStation = 0.0;
    double m_startElevation = 0.0;
    double m_endStation = 2000.0;
    double m_endElevation = 50.0;
    bool m_stationDynamic = false;
    bool m_elevationDynamic = false;
    double m_scaleHorizontal = 0.5;
    double m_scaleVertical = 1.0;
    bool m_showTooltip = true;
    bool m_clipLabels = true;
    bool m_autoUpdate = false;
    bool m_useFaults = false;
    ZcGePoint2dArray m_faults;
    bool m_useWipeoutInView = false;
    bool m_useWipeoutInBand = false;
    ZcGePoint2dArray m_wipeouts;
    TqGo::SectionDrawMode m_sectionDrawMode = TqGo::kSectionDrawMode0;
    bool m_overloadStyle = false;
    ZcDbObjectId m_sectionStyleId;
    std::unique_ptr<TqDbGeologySectionViewBandSet> m_bandSet;
    std::unique_ptr<TqRsGeologySectionViewLabelSet> m_labelSet;
    // The straight segments of the last drawing, one pair per marker.
    ZcGePoint2dArray m_segmentStarts;
    ZcGePoint2dArray m_segmentEnds;
    // The records of the view's grips and of its labels' grips, kept until
    // the host lets the grips go; neither is copied nor filed.
    mutable std::vector<std::unique_ptr<GripRecord>> m_gripRecords;
    mutable std::vector<std::unique_ptr<GripRecord>> m_subentGripRecords;
};
