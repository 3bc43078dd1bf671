#pragma once
// A geological section: the layers of a site's geology model cut along the
// sample object of its geology extended data. Its analysis correlates the
// layers of the projected boreholes into a network of nodes and edges
// fitted to the ground line; its polygons are the strata outlines built
// from that network, with the section's top and bottom borders. A drag of
// a borehole's layer boundaries in the section is kept pending until the
// geology reactor hands it to the borehole. The node, border and stratum
// records, drawing, grips and filing of the computed data come later: the
// nodes are kept as positions and the section files its base part only.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqmathematics/tqgegeology.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologyExtendedData;

class TqDbGeologySection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySection, TqBsAppNameCallback);

    TqDbGeologySection();
    ~TqDbGeologySection() override;

    ZcDbObjectId geologyExtendedDataId() const;
    // Also gives the extended data this section's id, when they open for
    // write.
    void setGeologyExtendedDataId(const ZcDbObjectId& id);

    // The strata polygons are valid.
    bool isCorrect() const;
    int autoCorrelationMode() const;
    void setAutoCorrelationMode(int mode);
    void correlationElementAppend(int element);
    int correlationElementCount() const;
    void correlationElementRemoveAll();

    // The node positions (station, elevation) in node order; the mode
    // selects the computed set 0, any other mode gives none.
    void getPointCoordiante(ZcArray<ZcGePoint2d>& points, int mode = 0) const;
    // The top border appended; 1.
    int getSectionSurfaceBorder(ZcArray<ZcGePoint2d>& points) const;
    // Pieces are parted by (-1e20, -1e20).
    void getSectionBottomBorder(ZcArray<ZcGePoint2d>& points) const;
    // The strata outlines: per border its element number and its run of
    // 1-based node numbers.
    int polygonCount() const;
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
    // Applies the pending drag to the borehole with the geology reactor off,
    // then analyses its site and this section again.
    void transformExtendedData();

private:
    bool m_bCorrect = false;
    int m_autoCorrelationMode = 1;
    ZcArray<DescriptiveAdjectives> m_descriptiveAdjectives;
    ZcArray<ContentsList> m_contentsList;
    ZcArray<ZcGePoint2d> m_analysisPoints;
    ZcArray<int> m_analysisIndices;
    ZcArray<int> m_fragmentDescription;
    ZcArray<ZcGePoint2d> m_nodes;
    ZcArray<int> m_edgeStarts;
    ZcArray<int> m_edgeEnds;
    bool m_bBoreholeElementDraging = false;
    ZcDbObjectId m_draggedBoreholeId;
    ZcArray<int> m_layerEditIndices;
    ZcArray<double> m_layerEditPowers;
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
};
