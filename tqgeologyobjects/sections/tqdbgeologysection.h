#pragma once
// A geological section: the layers of a site's geology model cut along the
// sample object of its geology extended data. Its analysis correlates the
// layers of the projected boreholes into a network of nodes and edges
// fitted to the ground line; its polygons are the strata outlines built
// from that network, with the section's top and bottom borders. A drag of
// a borehole's layer boundaries in the section is kept pending until the
// geology reactor hands it to the borehole. It keeps two independent sets
// of node, border and stratum records (draw modes 0 and 1); the analysis
// computes, and drawing and grips use, set 0; set 1 is filled by callers.
// Records name each other by number within their set.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqgeologysectionrecordlookup.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqmathematics/tqgegeology.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/rx/zcarray.h"

class TqDbBaseView;
class TqDbGeologyBorehole;
class TqDbGeologyExtendedData;
class TqDbGeologySectionStyle;
class TqRsGeologySectionLabelSet;
class TqRsGeologySectionPoint;
class TqRsGeologySectionBorder;
class TqRsGeologySectionStratum;

class TqDbGeologySection : public TqDbStyleEntity, public TqGeologySectionRecordLookup {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySection, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 7;

    // What a node of the network is, for its grip.
    enum SectionPointLocation : int {
        kSectionPointPinchOut = 0,
        kSectionPointLens = 1,
        kSectionPointBorehole = 2,
    };
    // How a dragged pinch-out node moves: freely, or sliding along its
    // admissible path (the path routine takes the mode).
    enum ThinningMoveMode : int {
        kThinningMoveFree = 0,
        kThinningMoveSlide = 1,
        kThinningMoveSlideOther = 2,
    };
    // The kinds of node that have grips.
    enum GripKind : int {
        kGripBoreholeNode = 0,
        kGripPinchOutNode = 1,
        kGripLensNode = 2,
    };
    // What one grip stands for: the view (its place in the sample object's
    // views), the kind, the node's place in set 0 and, for a borehole node,
    // the layer boundary it marks (-1 otherwise).
    struct GripAppData {
        std::int32_t reserved = 0;
        std::int32_t viewIndex = 0;
        std::int32_t kind = 0;
        std::int32_t pointIndex = 0;
        std::int32_t layerBoundary = -1;
    };

    // The move mode of the pinch-out grips, set by their context menu and
    // reset whenever grips are made.
    static ThinningMoveMode m_eThinningMoveMode;
    // The section whose grips were made last; for callers.
    static TqDbGeologySection* m_pStaticSection;

    TqDbGeologySection();
    // The records, the computed arrays and the extended data are copied;
    // placed labels are not: a copy's label set is empty.
    TqDbGeologySection(const TqDbGeologySection& other);
    TqDbGeologySection& operator=(const TqDbGeologySection& other);
    ~TqDbGeologySection() override;

    ZcRxObject* clone() const override;
    CString objectTypeName() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    void setStyleId(const ZcDbObjectId& id) override;

    // ---- Records of a set; a mode other than 0 or 1 selects none: nothing
    // is stored (the caller keeps the record), counts are 0, lookups null.
    // The section owns what it stores.
    void stratumAppend(TqRsGeologySectionStratum* stratum, TqGo::SectionDrawMode mode);
    void borderAppend(TqRsGeologySectionBorder* border, TqGo::SectionDrawMode mode);
    void pointAppend(TqRsGeologySectionPoint* point, TqGo::SectionDrawMode mode);
    TqRsGeologySectionStratum* stratumAt(int index, TqGo::SectionDrawMode mode) const;
    TqRsGeologySectionBorder* borderAt(int index, TqGo::SectionDrawMode mode) const;
    TqRsGeologySectionPoint* pointAt(int index, TqGo::SectionDrawMode mode) const;
    TqRsGeologySectionStratum* stratumAtNumber(int number,
                                               TqGo::SectionDrawMode mode) const override;
    TqRsGeologySectionBorder* borderAtNumber(int number, TqGo::SectionDrawMode mode) const override;
    TqRsGeologySectionPoint* pointAtNumber(int number, TqGo::SectionDrawMode mode) const override;
    int stratumCount(TqGo::SectionDrawMode mode) const;
    int borderCount(TqGo::SectionDrawMode mode) const;
    int pointCount(TqGo::SectionDrawMode mode) const;
    // Removing a record also takes its number out of the records that list
    // it, so that no stale number stays behind.
    void stratumRemoveAt(int index, TqGo::SectionDrawMode mode);
    void borderRemoveAt(int index, TqGo::SectionDrawMode mode);
    void pointRemoveAt(int index, TqGo::SectionDrawMode mode);
    void stratumRemoveAll(TqGo::SectionDrawMode mode);
    void borderRemoveAll(TqGo::SectionDrawMode mode);
    void pointRemoveAll(TqGo::SectionDrawMode mode);
    // The edges of a set: edge i joins the 1-based nodes |start i| and end i.
    void getEdges(ZcArray<int>& starts, ZcArray<int>& ends, TqGo::SectionDrawMode mode) const;
    void setEdges(const ZcArray<int>& starts, const ZcArray<int>& ends, TqGo::SectionDrawMode mode);

    TqRsGeologySectionLabelSet& labelSet() const;
    // The section's extended data or style opened for read; null when they
    // do not open. The caller closes them.
    TqDbGeologyExtendedData* extendedData() const;
    TqDbGeologySectionStyle* style() const;

    ZcDbObjectId geologyExtendedDataId() const;
    // Also gives the extended data this section's id, when they open for
    // write.
    void setGeologyExtendedDataId(const ZcDbObjectId& id);

    // The strata polygons are valid.
    bool isCorrect() const;
    int autoCorrelationMode() const;
    void setAutoCorrelationMode(int mode);
    void correlationElementAppend(int element);
    int correlationElementAt(int index) const;
    // An index outside the list is passed over.
    void correlationElementRemoveAt(int index);
    int correlationElementCount() const;
    void correlationElementRemoveAll();

    // The node positions (station, elevation) of a set in node order.
    void getPointCoordiante(ZcArray<ZcGePoint2d>& points, int mode = 0) const;
    // The top border appended; 1.
    int getSectionSurfaceBorder(ZcArray<ZcGePoint2d>& points) const;
    // Pieces are parted by (-1e20, -1e20).
    void getSectionBottomBorder(ZcArray<ZcGePoint2d>& points) const;
    // The (station, elevation) extents a view needs: the stations of the
    // first and last borehole (-30, 30 without data or boreholes), the least
    // elevation of the bottom border and the greatest of the top border (0,
    // 20 without nodes). The separators between bottom pieces take no part.
    void getBoundaries(double& stationMin, double& stationMax, double& elevationMin,
                       double& elevationMax) const;
    // The same with the elevations widened outwards to multiples of 5.
    void getBoundariesView(double& stationMin, double& stationMax, double& elevationMin,
                           double& elevationMax) const;
    // Picking on set 0, in (station, elevation). The node nearest to (x, y)
    // closer than maxDistance (0 for any distance); the only node whatever
    // its distance; null without nodes.
    TqRsGeologySectionPoint* findClosestNode(double x, double y, double maxDistance) const;
    // The first edge (of the listed indices when given) nearer than
    // maxDistance, its index and its point nearest to (x, y); false when no
    // edge is that near.
    bool findClosestBoundaryLine(double x, double y, int& edgeIndex, ZcGePoint2d& closestPoint,
                                 const ZcArray<int>* edgeSubset = nullptr,
                                 double maxDistance = 1e10) const;
    bool findClosestPoint(double x, double y, ZcGePoint2d& closestPoint,
                          double maxDistance = 1e10) const;
    // A node without borehole on 3 or more edges is a pinch-out, else a
    // lens; a borehole node gets the boundary it marks in its borehole's run
    // (0 at the collar), -1 when no run holds it.
    SectionPointLocation sectionPointLocation(const TqRsGeologySectionPoint* point,
                                              int& layerBoundary) const;
    // Appends the index of every edge that starts or ends at the point;
    // answers 1.
    int boundaryLineByNode(const ZcGePoint2d& point, ZcArray<int>& edgeIndices) const;
    // The borders of the element under the (station, elevation) point as
    // new 3D polylines (z 0) the caller owns: every border of its stratum,
    // or (allBorders false) the borders the lookup names, refused when one
    // of them passes through a borehole node. False when no element is
    // there.
    bool getClosestElementBoreder(double x, double y, ZcDbVoidPtrArray& entities,
                                  bool allBorders) const;
    // The strata outlines: per border its element number and its run of
    // 1-based node numbers.
    int polygonCount() const;
    // The element of the stratum whose polygon holds the (station,
    // elevation) point; null outside every polygon.
    ZcDbObjectId getElementByPoint(const ZcGePoint2d& point) const;
    void getPolygon(int index, int& element, ZcArray<int>& nodes) const;

    // The nodes again from the site's model (correlated anew when asked,
    // else the present nodes fitted to the ground line), then widened by
    // the style. False when the data, the site or a routine fail, or a
    // projected borehole has no layers (the user is told).
    bool analysis(bool correlate);
    // The strata outlines and the borders from the nodes; the section is
    // correct afterwards only when all of it succeeded.
    bool createPolygon();
    // The nodes extended sideways by the style's widths; false when the
    // style does not open.
    bool updateSectionByStyle();
    // The free nodes follow the positions given; borehole nodes stay.
    bool syncPoint(const ZcArray<ZcGePoint2d>& points);
    // The water level line of each of the site's aquifers through the
    // boreholes that record it, broken at a borehole that does not and
    // following the ground where the water would stand above it. False when
    // the extended data do not open.
    bool createAquiferBorder();
    // The water line cut by the ground line into `result`: its own stretches
    // and the ground's, turn about, from where they cross; the water line
    // itself where they do not. 0, and nothing appended, when either is
    // empty.
    int setAuqiferByProfile(const ZcArray<ZcGePoint2d>& aquifer,
                            const ZcArray<ZcGePoint2d>& profile, ZcArray<ZcGePoint2d>& result);
    int aquiferBorderCount() const;
    ZcGePolyline2d aquiferBorderAt(int index) const;

    // A drag of layer boundaries of one borehole: the layers' indices and
    // their new powers, applied by `transformExtendedData`.
    bool isBoreholeElementDraging() const;
    // Clearing also drops the pending drag.
    void setBoreholeElementDraging(bool dragging);
    void setBoreholeElementDrag(const ZcDbObjectId& boreholeId, const ZcArray<int>& layers,
                                const ZcArray<double>& powers);
    // The pending drag: the borehole, its layers and their new powers.
    ZcDbObjectId draggedBoreholeId() const;
    const ZcArray<int>& layerEditIndices() const;
    const ZcArray<double>& layerEditPowers() const;
    // The path a pinch-out node slid along in its last drag, shown while
    // dragging.
    const ZcArray<ZcGePoint2d>& admissiblePath() const;
    // Applies the pending drag to the borehole with the geology reactor off,
    // then analyses its site and this section again. A power one of the
    // layers refuses refuses the whole drag with that layer's status: the
    // borehole keeps every power it had and nothing is analysed again.
    [[nodiscard]] Zcad::ErrorStatus transformExtendedData();
    // Asks for write access; computes nothing.
    bool analysisAlternative();

    // The computed arrays a caller may read: node descriptors, the analysis
    // contents list and the fragment description.
    const ZcArray<DescriptiveAdjectives>& descriptiveAdjectives() const;
    const ZcArray<ContentsList>& contentsList() const;
    const ZcArray<int>& fragmentDescription() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Draws the section into one view with one style: while the host drags
    // only the network and the admissible path, otherwise borders,
    // hatches, network, water lines, boreholes and labels.
    void drawObject(ZcGiWorldDraw* draw, TqDbGeologySectionStyle* style, TqDbBaseView* view);
    // The columns of one borehole between its collar and bottom drawing
    // points.
    void drawBoreholeColumn(TqDbGeologyBorehole* borehole, const ZcGePoint3d& top,
                            const ZcGePoint3d& bottom, ZcGiWorldDraw* draw,
                            TqDbGeologySectionStyle* style, TqDbBaseView* view);

    // A new grip at the point carrying the record, which the section keeps
    // until the host lets its grips go.
    ZcDbGripData* grip_create(const ZcGePoint3d& point, GripAppData* appData) const;
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static void grip_viewportDraw(ZcDbGripData* grip, ZcGiViewportDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, int gripSize);
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);
    static ZcDbGripOperations::ReturnValue grip_hotGripFunc(ZcDbGripData* grip,
                                                            const ZcDbObjectId& entityId,
                                                            int contextFlags);
    static ZcDbGripOperations::ReturnValue grip_hoverFunc(ZcDbGripData* grip,
                                                          const ZcDbObjectId& entityId,
                                                          int contextFlags);
    static ZcDbGripOperations::ReturnValue grip_rtClk(ZcDbGripData* grip,
                                                      const ZcDbObjectId& entityId, int flags);
    static void grip_gripOpStatFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                    ZcDbGripOperations::GripStatus status);
    // Item 1 and after choose the move mode item - 1; item 0 changes nothing.
    static void grip_contextMenuItemIndexFunc(unsigned int index);

protected:
    // Draws into every view of the sample object that shows geology.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // The section's graphics as host entities (placed labels are not).
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    // Grips of pinch-out, lens and borehole nodes in every view; status 1
    // and none when the style or data do not open, the style hides the
    // element borders or a view draws in pieces between faults.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    // A borehole node's drag records the new powers of the layers about the
    // dragged boundary; a power a layer would refuse refuses the drag with
    // the layer's status, and nothing is recorded.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    // An aborted drag updates the section views and redraws the section.
    void subDragStatus(ZcDb::DragStat status) override;
    // The snaps of the network's edges in the views whose graph holds the
    // pick point.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;

    // Erased only by the object erasing it or where the layer lets it be.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // The records of a set, each dropped with the references to it.
    void stratumClear(TqGo::SectionDrawMode mode);
    void borderClear(TqGo::SectionDrawMode mode);
    void pointClear(TqGo::SectionDrawMode mode);

private:
    // One set of records: nodes, borders, strata and the edges between
    // nodes.
    struct RecordSet {
        ZcArray<TqRsGeologySectionStratum*> strata;
        ZcArray<TqRsGeologySectionBorder*> borders;
        ZcArray<TqRsGeologySectionPoint*> points;
        ZcArray<int> edgeStarts;
        ZcArray<int> edgeEnds;
    };
    RecordSet* setOf(TqGo::SectionDrawMode mode);
    const RecordSet* setOf(TqGo::SectionDrawMode mode) const;
    void copyRecords(const RecordSet& from, RecordSet& to);
    // A free node numbered by its place.
    TqRsGeologySectionPoint* newFreePoint(int number, const ZcGePoint2d& position);
    Zcad::ErrorStatus readRecordSet(ZcDbDwgFiler* filer, RecordSet& set, bool withEdges);
    void writeRecordSet(ZcDbDwgFiler* filer, const RecordSet& set) const;

    bool m_bCorrect = false;
    int m_autoCorrelationMode = 1;
    ZcArray<DescriptiveAdjectives> m_descriptiveAdjectives;
    ZcArray<ContentsList> m_contentsList;
    ZcArray<ZcGePoint2d> m_analysisPoints;
    ZcArray<int> m_analysisIndices;
    ZcArray<int> m_fragmentDescription;
    RecordSet m_set0;
    RecordSet m_set1;
    TqRsGeologySectionLabelSet* m_pLabelSet = nullptr;
    bool m_bBoreholeElementDraging = false;
    ZcDbObjectId m_draggedBoreholeId;
    ZcArray<int> m_layerEditIndices;
    ZcArray<double> m_layerEditPowers;
    ZcArray<ZcGePoint2d> m_admissiblePath;
    ZcArray<ZcGePoint2d> m_topBorder;
    ZcArray<ZcGePoint2d> m_bottomBorder;
    ZcArray<ZcGePolyline2d> m_aquiferBorders;
    ZcArray<int> m_correlationElements;
    ZcArray<int> m_polygonNodes;
    ZcArray<ContentsList> m_polygonContents;
    ZcArray<ZcGePoint2d> m_polygonPoints1;
    ZcArray<ZcGePoint2d> m_polygonPoints2;
    ZcArray<int> m_polygonData;
    ZcDbObjectId m_geologyExtendedDataId;
    ZcArray<int> m_profileNodeData;
    mutable ZcArray<GripAppData*> m_gripAppData;
};
