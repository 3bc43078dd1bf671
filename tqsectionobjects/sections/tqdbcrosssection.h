#pragma once
// TqDbCrossSection: the cross section of one cross-section source along one
// sample line: points (offset across the alignment, elevation) kept in
// ascending offset, each with a code, a description and a visibility flag.
// It has no graphics where it lies: it draws itself into every section view
// of its sample line, measures cut and fill against the existing-ground
// (black) section of the same line, and keeps per-view overrides of its
// style and labels. Its points come from outside (the corridors module,
// command modules, the conversion of old drawings); it keeps, queries,
// draws and files them.
#include <cstdint>
#include <vector>

#include "afx/cmap.h"
#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqrscrosssectionoverride.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqDbCrossSectionSource;
class TqDbSampleLine;
class TqDbSectionStyleSection;
class TqDbSectionView;
class ZcDbPolyline;
class ZcGePolyline2d;
class ZcGiWorldDraw;

class TqDbCrossSection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCrossSection, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    // What an elevation without value is.
    static constexpr double kNoValue = -1e20;

    // One selection marker of the last drawing: the marker, its kind (0)
    // and the position of its view in the sample line's list of views.
    struct GsMarkerData {
        std::int32_t marker = 0;
        std::int32_t kind = 0;
        std::int32_t viewIndex = -1;
    };
    using GsMarkerMap = CMap<int, int, GsMarkerData, const GsMarkerData&>;

    // What one grip carries: its glyph (1 for a point with a code, else 0),
    // the point and the view (their places in the lists) and the sub-entity
    // path it was asked for (empty for the whole entity's grips).
    struct GripAppData {
        std::int32_t type = 0;
        std::int32_t pointIndex = -1;
        std::int32_t viewIndex = -1;
        ZcDbFullSubentPath path;
        // The same glyph, point and view.
        bool sameGrip(const GripAppData& other) const;
    };
    // The glyph of a grip: shape 3 for a point without code, 0 with one.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);

    TqDbCrossSection();
    // A section of the source on the sample line, on the layer: the source's
    // name, numbers, tooltip, style and label set; dynamic unless the
    // source is a manual one. A label set that does not open leaves the
    // section's empty.
    TqDbCrossSection(TqDbCrossSectionSource* source, const ZcDbObjectId& sampleLineId,
                     const ZcDbObjectId& layerId);
    TqDbCrossSection(const TqDbCrossSection& other);
    TqDbCrossSection& operator=(const TqDbCrossSection& other);
    ~TqDbCrossSection() override;
    TqDbCrossSection* clone() const override;

    CString objectTypeName() const override;
    // The source's name while the source opens, else its own.
    CString name() const override;
    CString sourceName() const { return name(); }
    bool isDrawingOnlyObject() const override { return false; }
    bool isPlanar() const override { return true; }
    // The class's identifier {3D10B1E0-D00C-4679-92DE-693EEE6CF8C2}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // ---- Its data.
    ZcDbObjectId sampleLineId() const;
    void setSampleLineId(const ZcDbObjectId& id);
    ZcDbObjectId sourceId() const;
    void setSourceId(const ZcDbObjectId& id);
    std::int32_t sourceNumber() const;
    void setSourceNumber(std::int32_t number);
    std::int32_t sectionNumber() const;
    void setSectionNumber(std::int32_t number);
    bool showTooltip() const;
    void setShowTooltip(bool show);
    bool isDinamicMode() const;
    void setIsDinamicMode(bool dynamic);
    TqDbCrossSectionLabelSet* labelSet() const { return m_labelSet; }

    // ---- Related objects, each opened in the mode (the caller closes it);
    // null when it does not open.
    TqDbSampleLine* sampleLine(ZcDb::OpenMode mode) const;
    TqDbCrossSectionSource* source(ZcDb::OpenMode mode) const;
    // The source's type; 0 when it does not open.
    int sourceType() const;
    // The line's station; -1e20 when it does not open.
    double station() const;
    // The line's number; -1 when it does not open.
    int sampleLineNumber() const;
    // The section of the existing ground on the same sample line: the one
    // named by the source's black source name.
    TqDbCrossSection* blackSection(ZcDb::OpenMode mode) const;
    // The section's own style opened for read.
    TqDbSectionStyleSection* style() const;

    // ---- Points, in ascending offset.
    int pointCount() const;
    // No bounds check: 0 <= index < pointCount().
    TqRsCrossSectionPoint* pointAt(int index) const;
    TqRsCrossSectionPoint* pointAppend(double offset, double elevation);
    TqRsCrossSectionPoint* pointAppend(const ZcGePoint2d& point);
    // Takes the record over.
    bool pointAppend(TqRsCrossSectionPoint* point);
    // False, nothing changed, for an index outside the list.
    bool pointRemoveAt(int index);
    void pointRemoveAll();
    // An exchange sort by offset (equal offsets are never exchanged with
    // each other directly).
    void sortPoints();
    // Letter case aside.
    bool pointIsContains(const CString& code) const;
    // Within the host's equal-point tolerance.
    bool pointIsExist(double offset, double elevation) const;
    bool pointOffsetExist(double offset) const;
    // Of the first and last point; 0 without points.
    double startOffset() const;
    double endOffset() const;
    // -1e20 without points.
    double minElevation() const;
    double maxElevation() const;
    // A new host polyline through the points (only the visible ones when
    // asked), owned by the caller; null when no point qualifies.
    ZcDbPolyline* polyline(bool visibleOnly) const;
    bool polyline(ZcGePoint2dArray& points, bool visibleOnly) const;

    // ---- Queries.
    // Linear between the neighbouring points; -1e20 outside the first to
    // last offset or without points. At an offset two points share (a
    // vertical step) the first of them in list order answers.
    double elevationAt(double offset) const;
    // dy/dx of the segment the offset falls on (the segment leaving a
    // vertex for a vertex's offset, the last segment at the last point);
    // -1e20 where elevationAt has none. A vertical step is skipped to the
    // segment after it.
    double gradeAt(double offset) const;
    // Appends the point offsets (only the visible ones when asked), dropping
    // each that lies closer than the tolerance to the last one kept; true
    // when the array is not empty.
    bool getPointOffset(ZcGeDoubleArray& offsets, double tolerance, bool visibleOnly) const;
    // The line's offsets and the elevation range of the points; false with
    // 0 and 20 when no point has an elevation; false, untouched, without
    // line.
    bool getBoundaries(double& left, double& right, double& minElevation,
                       double& maxElevation) const;
    // The same, the elevations widened to steps of 5 on success.
    bool getBoundariesView(double& left, double& right, double& minElevation,
                           double& maxElevation) const;

    // ---- Overrides, one per section view.
    // A new record for the view with the default style and label set; null
    // when the view has one.
    TqRsCrossSectionOverride* overrideAppend(const ZcDbObjectId& viewId);
    // Takes the record; false (not taken) when its view has one.
    bool overrideAppend(TqRsCrossSectionOverride* record);
    TqRsCrossSectionOverride* override(const ZcDbObjectId& viewId) const;
    bool isOverrideContains(const ZcDbObjectId& viewId) const;
    int overrideCount() const;
    TqRsCrossSectionOverride* overrideAt(int index) const;
    // True without record.
    bool overrideDrawSection(const ZcDbObjectId& viewId) const;
    ZcDbObjectId overrideStyleId(const ZcDbObjectId& viewId) const;
    // The style that applies in the view, opened for read (the caller
    // closes it): the record's when it overrides and opens, else the
    // section's own; null when neither opens.
    TqDbSectionStyleSection* overrideStyle(const ZcDbObjectId& viewId) const;
    TqDbCrossSectionLabelSet* overrideLabelSet(const ZcDbObjectId& viewId) const;
    void overrideRemoveAt(const ZcDbObjectId& viewId);
    void overrideRemoveAll();

    // ---- References and erasing.
    // With the sample-line switch off: an override for every view of the
    // line and this section in the line's list; the own line is opened when
    // none is given. False when it does not open.
    bool updateReferences(TqDbSampleLine* line = nullptr);

    // ---- Cut and fill against another section (normally the black one):
    // both cut to their common offsets and split where they cross; where
    // this section lies above, fill, below, cut. Polygons (new
    // ZcGePolyline2d in (offset, elevation), owned by the caller) are
    // appended to the arrays given. False, both areas 0, when the sections
    // do not share offsets.
    bool getVolumeArea(const TqDbCrossSection* other, double& fillArea, double& cutArea,
                       ZcArray<void*>* fillPolygons, ZcArray<void*>* cutPolygons) const;
    // Hatches and totals of the areas and the elevation differences with the
    // black section, drawn into the view by the style.
    void drawProjectData(ZcGiWorldDraw* draw, TqDbSectionStyleSection* style, TqDbSectionView* view,
                         TqDbCrossSection* blackSection);

    // Host entities for the labels of the section's own label set in every
    // view of its sample line (overrides aside); hiding switches each of its
    // generators off afterwards. False when the line does not open.
    bool modelLabels(ZcDbVoidPtrArray& entities, int hideGenerators) override;

    // ---- In section views.
    // The labels of the label set that applies to the view (the override's
    // when it overrides), each generator of a copy of it in turn.
    void drawLabels(ZcGiWorldDraw* draw, const ZcDbObjectId& viewId, TqDbSampleLine* line,
                    TqDbSectionView* view);
    // The outline along the section clipped to the view's offsets, closed
    // down to the datum at both ends, in drawing coordinates; false for
    // fewer than two positions.
    bool getBoundaryForClip(ZcGePolyline2d& boundary, TqDbSectionView* view) const;
    // The markers of the last drawing.
    const GsMarkerMap& markerMap() const { return m_markers; }
    // The points being dragged (their indices); drawing then shows only them.
    const ZcArray<int>& draggedPoints() const { return m_dragged; }
    void setDraggedPoints(const ZcArray<int>& indices) { m_dragged = indices; }

    // Class-wide, for outside modules.
    static bool eraseEnable();
    static void setEraseEnable(bool enable);
    static void resetEraseEnable();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Into every section view of the sample line; false without points or
    // without line.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Per view: a grip at every point set and inside the view's window;
    // none for a dynamic section or outside the active project (status 1).
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                   ZcDbGripDataPtrArray& grips,
                                                   double curViewUnitSize, int gripSize,
                                                   const ZcGeVector3d& curViewDir,
                                                   int bitflags) const override;
    // A point moves through its grip's view and stays when it would leave
    // the window; its index joins the dragged points either way.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    // The same, one grip given twice moving once.
    Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                     const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset,
                                                     int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    void subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) override;
    Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) override;
    // A drawn view is the class sub-entity of its marker (24 for a marker
    // of 0 or less, 230 for another type).
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    // The snaps of the section's line at the segment picked, in its view.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // With another cross section drawn in the view of this marker, or with
    // a marked segment of a section view (20 for no entity, 1 for a marker
    // not drawn or another kind of entity; with a plane, 1 for a view).
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;

private:
    void appendGrips(TqDbSectionView* view, int viewIndex, const ZcDbFullSubentPath& path,
                     ZcArray<GripAppData*>& list, ZcDbGripDataPtrArray& grips) const;
    Zcad::ErrorStatus moveGrips(const ZcDbVoidPtrArray& gripAppData, const ZcGeVector3d& offset,
                                bool once, int line);
    // The section with a marked segment of a view it is drawn in, in the
    // view's drawing coordinates.
    Zcad::ErrorStatus intersectViewSegment(TqDbSectionView* view, ZcGePoint3dArray& points,
                                           ZcGsMarker viewMarker) const;
    Zcad::ErrorStatus intersectSections(const ZcDbEntity* entity, ZcGePoint3dArray& points,
                                        ZcGsMarker thisMarker, ZcGsMarker otherMarker,
                                        int line) const;
    void deleteGrips();
    void copyFrom(const TqDbCrossSection& other);
    void deletePoints();
    void deleteOverrides();
    // The index of the segment whose span holds the offset, by the rule of
    // elevationAt; -1 when none.
    int segmentAt(double offset) const;
    bool isPrefixSorted() const;
    // A point changed in place (its record assigned): the order is no longer
    // known.
    friend class TqRsCrossSectionPoint;
    void pointsReordered() {
        flushPoints();
        m_pointsInOrder = false;
    }
    // The point list as every reader sees it: appends still waiting are put
    // in their places first.
    ZcArray<TqRsCrossSectionPoint*>& points() const {
        if (!m_pendingPoints.empty()) flushPoints();
        return m_pointList;
    }
    // Puts the waiting appends where one append at a time would have left
    // them; a point's offset must not change while it waits.
    void flushPoints() const;

    ZcDbObjectId m_sampleLineId;
    std::int32_t m_sourceNumber = -1;
    ZcDbObjectId m_sourceId;
    std::int32_t m_sectionNumber = -1;
    // Read through points() only.
    mutable ZcArray<TqRsCrossSectionPoint*> m_pointList;
    // Appends to a list in order that did not go to its end, in the order
    // they came: placed all at once when the list is next read, so a section
    // filled in any order costs n log n instead of a pass per point.
    mutable std::vector<TqRsCrossSectionPoint*> m_pendingPoints;
    // The points are known to be in order of offset, none of them not a
    // number: set by pointAppend, which leaves them so, and dropped by
    // everything else that fills or moves them.
    bool m_pointsInOrder = false;
    TqDbCrossSectionLabelSet* m_labelSet = nullptr;
    bool m_showTooltip = true;
    ZcArray<TqRsCrossSectionOverride*> m_overrides;
    bool m_dynamicMode = true;
    // Not filed.
    GsMarkerMap m_markers;
    ZcArray<int> m_dragged;
    mutable ZcArray<GripAppData*> m_grips;
    mutable ZcArray<GripAppData*> m_subentGrips;
    static bool s_eraseEnable;
};
