#include "tqgeologyobjects/tqdbgeologysection.h"

#include <algorithm>

#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqutilities/tqutmessages.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySection, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYSECTION",
                     {TqGo::kModuleName, L"Разрез", TqGo::kFillerTabsBlank})

namespace {

constexpr double kSectionNoValue = -1e20;
// The message box's exclamation sign.
constexpr unsigned kSectionExclamation = 48;
constexpr const wchar_t* kSectionNoLithology =
    L"Не возможно произвести рассчет. В одной из выработок отсутствует литология.";

// The node of a 1-based number; null outside the list.
const ZcGePoint2d* sectionNode(const ZcArray<ZcGePoint2d>& nodes, int number) {
    return number >= 1 && number <= nodes.length() ? &nodes[number - 1] : nullptr;
}

}  // namespace

TqDbGeologySection::TqDbGeologySection() = default;

TqDbGeologySection::~TqDbGeologySection() = default;

// ---- Plain fields

ZcDbObjectId TqDbGeologySection::geologyExtendedDataId() const {
    assertReadEnabled();
    return m_geologyExtendedDataId;
}

void TqDbGeologySection::setGeologyExtendedDataId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_geologyExtendedDataId = id;
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
    if (data.openStatus() == Zcad::eOk) data->setSecionId(objectId());
}

bool TqDbGeologySection::isCorrect() const {
    assertReadEnabled();
    return m_bCorrect;
}

int TqDbGeologySection::autoCorrelationMode() const {
    assertReadEnabled();
    return m_autoCorrelationMode;
}

void TqDbGeologySection::setAutoCorrelationMode(int mode) {
    assertWriteEnabled();
    m_autoCorrelationMode = mode;
}

void TqDbGeologySection::correlationElementAppend(int element) {
    assertWriteEnabled();
    m_correlationElements.append(element);
}

int TqDbGeologySection::correlationElementCount() const {
    assertReadEnabled();
    return m_correlationElements.length();
}

void TqDbGeologySection::correlationElementRemoveAll() {
    assertWriteEnabled();
    m_correlationElements.setLogicalLength(0);
}

void TqDbGeologySection::getPointCoordiante(ZcArray<ZcGePoint2d>& points, int mode) const {
    assertReadEnabled();
    points.setLogicalLength(0);
    if (mode == 0) points = m_nodes;
}

int TqDbGeologySection::getSectionSurfaceBorder(ZcArray<ZcGePoint2d>& points) const {
    assertReadEnabled();
    points.append(m_topBorder);
    return 1;
}

void TqDbGeologySection::getSectionBottomBorder(ZcArray<ZcGePoint2d>& points) const {
    assertReadEnabled();
    points = m_bottomBorder;
}

int TqDbGeologySection::polygonCount() const {
    assertReadEnabled();
    return m_polygonContents.length();
}

void TqDbGeologySection::getPolygon(int index, int& element, ZcArray<int>& nodes) const {
    assertReadEnabled();
    nodes.setLogicalLength(0);
    element = 0;
    if (index < 0 || index >= m_polygonContents.length()) return;
    const ContentsList& run = m_polygonContents[index];
    element = run.content;
    for (int p = run.first - 1; p <= run.last - 1; ++p)
        if (p >= 0 && p < m_polygonNodes.length()) nodes.append(m_polygonNodes[p]);
}

// ---- Analysis

bool TqDbGeologySection::analysis(bool correlate) {
    assertWriteEnabled();
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_geologyExtendedDataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return false;
    for (int i = 0; i < data->boreholeCount(); ++i) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(i), ZcDb::kForRead);
        if (borehole.openStatus() == Zcad::eOk && borehole->elementCount() == 0) {
            data.close();
            tqutMessage(kSectionNoLithology, kSectionExclamation);
            return false;
        }
    }
    ZcArray<DescriptiveAdjectives> siteAdjectives;
    ZcArray<ZcGePoint3d> sitePoints;
    ZcArray<ContentsList> siteContents;
    ZcDbObjectIdArray siteBoreholes;
    {
        // A section whose site is gone cannot be computed; the drawing goes on.
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) return false;
        site->getDescriptiveAdjectives(siteAdjectives, sitePoints, siteContents);
        site->boreholeObjectIdArray(siteBoreholes);
    }
    ZcArray<ZcGePoint2d> nodes;
    if (correlate) {
        ZcArray<int> boreholes;
        for (int i = 0; i < data->boreholeCount(); ++i) {
            const ZcDbObjectId id = data->boreholeId(i);
            int sign = 1;
            {
                ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
                if (borehole.openStatus() == Zcad::eOk && !borehole->depthExtrapolation())
                    sign = -1;
            }
            const int at = siteBoreholes.find(id);
            if (at < 0) break;
            boreholes.append(sign * (at + 1));
        }
        m_descriptiveAdjectives.setLogicalLength(0);
        m_contentsList.setLogicalLength(0);
        m_edgeStarts.setLogicalLength(0);
        m_edgeEnds.setLogicalLength(0);
        if (TqGeGeology::math_CreateSectionDescriptiveAdjectives(
                siteAdjectives, sitePoints, siteContents, boreholes, m_descriptiveAdjectives, nodes,
                m_contentsList, m_edgeStarts, m_edgeEnds, m_analysisPoints, m_analysisIndices,
                m_correlationElements, m_autoCorrelationMode + 2) != 0)
            return false;
    } else {
        nodes = m_nodes;
    }
    ZcArray<ZcGePoint2d> boreholePoints;
    for (int i = 0; i < data->boreholeCount(); ++i) {
        const ZcGePoint3d own = data->boreholePosition(i, 1);
        const double station = data->stationOffset(ZcGePoint2d(own.x, own.y)).x;
        boreholePoints.append(ZcGePoint2d(station, data->boreholePosition(i, 0).z));
    }
    m_topBorder.setLogicalLength(0);
    data->getSectionProfile(m_topBorder);
    data.close();
    if (TqGeGeology::math_RecalculateSectionByProfile(nodes, m_contentsList, m_edgeStarts,
                                                      m_edgeEnds, m_profileNodeData, boreholePoints,
                                                      m_topBorder, 1.0) != 0)
        return false;
    m_nodes = nodes;
    updateSectionByStyle();
    createAquiferBorder();
    return true;
}

bool TqDbGeologySection::createPolygon() {
    assertWriteEnabled();
    m_polygonNodes.setLogicalLength(0);
    m_polygonContents.setLogicalLength(0);
    m_bCorrect = false;
    const ZcArray<ZcGePoint2d> nodes = m_nodes;
    ZcArray<int> upper, lower;
    TqGeGeology::math_CreatePolygon(m_descriptiveAdjectives, nodes, m_contentsList, m_edgeStarts,
                                    m_edgeEnds, m_profileNodeData, m_polygonNodes,
                                    m_polygonContents, upper, lower, m_polygonPoints1,
                                    m_polygonPoints2, m_polygonData);
    upper.setLogicalLength(0);
    lower.setLogicalLength(0);
    const int found =
        TqGeGeology::math_GetSectionBorder(nodes, m_edgeStarts, m_edgeEnds, upper, lower);
    // A top border naming no node keeps the one there is; so does a failed
    // computation.
    bool topComplete = found == 0 && !upper.isEmpty();
    for (int number : upper)
        if (!sectionNode(nodes, number)) topComplete = false;
    if (topComplete) {
        m_topBorder.setLogicalLength(0);
        for (int number : upper) m_topBorder.append(*sectionNode(nodes, number));
    }
    m_bottomBorder.setLogicalLength(0);
    for (int number : lower) {
        const ZcGePoint2d* node = sectionNode(nodes, number);
        m_bottomBorder.append(node ? *node : ZcGePoint2d(kSectionNoValue, kSectionNoValue));
    }
    if (found != 0) return false;
    if (TqGeGeology::math_getFragmentDescription(m_polygonNodes, m_polygonContents, m_edgeStarts,
                                                 m_edgeEnds, m_fragmentDescription) != 0)
        return false;
    m_bCorrect = true;
    return true;
}

bool TqDbGeologySection::updateSectionByStyle() {
    assertWriteEnabled();
    // The widths belong to the style: without it nothing is extended.
    ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return false;
    // Both sides unextended until the style keeps its side widths.
    const double left = 0.0, right = 0.0;
    ZcArray<ZcGePoint2d> nodes = m_nodes;
    TqGeGeology::math_ExtrapolateSection(nodes, m_contentsList, m_edgeStarts, m_edgeEnds, left,
                                         right, 2);
    syncPoint(nodes);
    return true;
}

bool TqDbGeologySection::syncPoint(const ZcArray<ZcGePoint2d>& points) {
    assertWriteEnabled();
    const int fixed = m_descriptiveAdjectives.length();
    if (points.length() < fixed) return false;
    if (m_nodes.length() > points.length()) m_nodes.setLogicalLength(points.length());
    while (m_nodes.length() < points.length()) m_nodes.append(points[m_nodes.length()]);
    for (int i = fixed; i < points.length(); ++i) m_nodes[i] = points[i];
    return true;
}

// ---- Aquifers

int TqDbGeologySection::aquiferBorderCount() const {
    assertReadEnabled();
    return m_aquiferBorders.length();
}

ZcGePolyline2d TqDbGeologySection::aquiferBorderAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_aquiferBorders.length() ? m_aquiferBorders[index]
                                                           : ZcGePolyline2d();
}

int TqDbGeologySection::setAuqiferByProfile(const ZcArray<ZcGePoint2d>& aquifer,
                                            const ZcArray<ZcGePoint2d>& profile,
                                            ZcArray<ZcGePoint2d>& result) {
    if (aquifer.isEmpty() || profile.isEmpty()) return 0;
    const auto lineThrough = [](const ZcArray<ZcGePoint2d>& points, ZcDbPolyline& line) {
        for (int i = 0; i < points.length(); ++i) line.addVertexAt(i, points[i]);
    };
    ZcDbPolyline water, ground;
    lineThrough(aquifer, water);
    lineThrough(profile, ground);
    ZcGePoint3dArray crossings;
    if (water.intersectWith(&ground, ZcDb::kOnBothOperands, crossings) != Zcad::eOk ||
        crossings.isEmpty()) {
        result.append(aquifer);
        return 1;
    }
    ZcGeDoubleArray waterParams, groundParams;
    for (const ZcGePoint3d& at : crossings) {
        double param = 0.0;
        if (water.getParamAtPoint(at, param) == Zcad::eOk) waterParams.append(param);
        if (ground.getParamAtPoint(at, param) == Zcad::eOk) groundParams.append(param);
    }
    ZcDbVoidPtrArray waterPieces, groundPieces;
    water.getSplitCurves(waterParams, waterPieces);
    ground.getSplitCurves(groundParams, groundPieces);
    for (int i = 0; i < waterPieces.length() && i < groundPieces.length(); ++i) {
        const auto* piece =
            static_cast<const ZcDbCurve*>(i % 2 == 0 ? waterPieces[i] : groundPieces[i]);
        if (const auto* polyline = ZcDbPolyline::cast(piece)) {
            for (unsigned int v = 0; v < polyline->numVerts(); ++v) {
                ZcGePoint2d point;
                polyline->getPointAt(v, point);
                result.append(point);
            }
        } else {
            ZcGePoint3d start, end;
            piece->getStartPoint(start);
            piece->getEndPoint(end);
            result.append(ZcGePoint2d(start.x, start.y));
            result.append(ZcGePoint2d(end.x, end.y));
        }
    }
    // The pieces were made for this cut only.
    for (void* piece : waterPieces) delete static_cast<ZcDbCurve*>(piece);
    for (void* piece : groundPieces) delete static_cast<ZcDbCurve*>(piece);
    return 1;
}

bool TqDbGeologySection::createAquiferBorder() {
    assertWriteEnabled();
    m_aquiferBorders.setLogicalLength(0);
    const ZcArray<ZcGePoint2d> ground = m_topBorder;
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_geologyExtendedDataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return false;
    ZcDbObjectIdArray aquifers;
    {
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) return true;
        site->aquiferObjectIdArray(aquifers);
    }
    for (const ZcDbObjectId& aquiferId : aquifers) {
        {
            ZcDbObjectPointer<TqDbGeologyAquifer> aquifer(aquiferId, ZcDb::kForRead);
            if (aquifer.openStatus() != Zcad::eOk) continue;
        }
        ZcArray<ZcGePoint2d> water;
        const auto flush = [&] {
            if (water.isEmpty()) return;
            ZcArray<ZcGePoint2d> cut;
            const ZcArray<ZcGePoint2d>& line =
                setAuqiferByProfile(water, ground, cut) != 0 ? cut : water;
            m_aquiferBorders.append(ZcGePolyline2d(line));
            water.setLogicalLength(0);
        };
        for (int j = 0; j < data->boreholeCount(); ++j) {
            ZcGePoint3d at;
            double depth = 0.0;
            bool recorded = false;
            {
                ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(j),
                                                                ZcDb::kForRead);
                if (borehole.openStatus() != Zcad::eOk) continue;
                at = borehole->position();
                for (int k = 0; k < borehole->aquiferCount() && !recorded; ++k) {
                    const TqRsGeologyBoreholeAquifer* record = borehole->aquiferAt(k);
                    if (record->aquiferId() != aquiferId) continue;
                    recorded = true;
                    depth = record->depth();
                }
            }
            if (!recorded) {
                flush();
                continue;
            }
            const double station = data->stationOffset(ZcGePoint2d(at.x, at.y)).x;
            water.append(ZcGePoint2d(station, data->boreholePosition(j, 0).z - depth));
        }
        flush();
    }
    return true;
}

// ---- A drag of borehole layers

bool TqDbGeologySection::isBoreholeElementDraging() const {
    assertReadEnabled();
    return m_bBoreholeElementDraging;
}

void TqDbGeologySection::setBoreholeElementDraging(bool dragging) {
    assertWriteEnabled();
    m_bBoreholeElementDraging = dragging;
    m_draggedBoreholeId.setNull();
    m_layerEditIndices.setLogicalLength(0);
    m_layerEditPowers.setLogicalLength(0);
}

void TqDbGeologySection::setBoreholeElementDrag(const ZcDbObjectId& boreholeId,
                                                const ZcArray<int>& layers,
                                                const ZcArray<double>& powers) {
    assertWriteEnabled();
    m_bBoreholeElementDraging = true;
    m_draggedBoreholeId = boreholeId;
    m_layerEditIndices = layers;
    m_layerEditPowers = powers;
}

void TqDbGeologySection::transformExtendedData() {
    assertWriteEnabled();
    ZcDbObjectId siteId;
    {
        // The section's own edit of the borehole is no change for the
        // reactor to follow.
        tqgoSetReactorActive(false);
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_draggedBoreholeId, ZcDb::kForWrite);
        if (borehole.openStatus() == Zcad::eOk) {
            const int edits = std::min(m_layerEditIndices.length(), m_layerEditPowers.length());
            for (int i = 0; i < edits; ++i) {
                const int layer = m_layerEditIndices[i];
                if (layer >= 0 && layer < borehole->elementCount())
                    borehole->elementAt(layer)->setPower(m_layerEditPowers[i]);
            }
            borehole->aquiferValidate();
            siteId = borehole->geologySiteId();
        }
        borehole.close();
        tqgoSetReactorActive(true);
        if (siteId.isNull()) return;
    }
    {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForWrite);
        if (site.openStatus() != Zcad::eOk) return;
        site->analysis();
    }
    if (analysis(true)) createPolygon();
}
