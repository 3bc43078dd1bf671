// How a geological section is edited in the views that show it: grips on
// pinch-out, lens and borehole nodes, their drags, the snaps of its network
// and the borders of an element picked in it.
#include <algorithm>
#include <cstdlib>

#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

// One value serves all sections. Building grips sets it back to free, the grip's context menu
// changes it, and a drag of a pinch-out node reads it to choose between moving and sliding.
TqDbGeologySection::ThinningMoveMode TqDbGeologySection::m_eThinningMoveMode =
    TqDbGeologySection::kThinningMoveFree;
// The section that last finished building grips. The pointer is borrowed and gives no ownership.
TqDbGeologySection* TqDbGeologySection::m_pStaticSection = nullptr;

namespace {

// Grips, drags and snaps all work on this one set of the network. A grip record stores a plain
// index into it, so the set used to build the grips and the one used to drag them must be the
// same.
constexpr TqGo::SectionDrawMode kGripSet = TqGo::kSectionDrawMode0;
// Tells the caller that nothing was done: no style, hidden borders, no extended data, a view with
// faults, or several grips dragged at once.
constexpr Zcad::ErrorStatus kGripNone = static_cast<Zcad::ErrorStatus>(1);

// Drops the height so that a drawing point can be tested against the flat bounds of a view.
ZcGePoint2d gripFlat(const ZcGePoint3d& point) {
    return ZcGePoint2d(point.x, point.y);
}

}  // namespace

void TqDbGeologySection::setStyleId(const ZcDbObjectId& id) {
    TqDbStyleEntity::setStyleId(id);
}

// Names the borehole of the last accepted drag of a borehole node. It is read together with the
// layer indices and powers, which hold the edits that drag asks for.
ZcDbObjectId TqDbGeologySection::draggedBoreholeId() const {
    assertReadEnabled();
    return m_draggedBoreholeId;
}

// Runs parallel to layerEditPowers(): entry i here is the layer that gets power i there. A drag of
// an inner boundary gives two entries, a drag of the last bottom one, and a drag beyond the
// neighbouring boundaries none.
const ZcArray<int>& TqDbGeologySection::layerEditIndices() const {
    assertReadEnabled();
    return m_layerEditIndices;
}

const ZcArray<double>& TqDbGeologySection::layerEditPowers() const {
    assertReadEnabled();
    return m_layerEditPowers;
}

// The nodes a pinch-out could slide along in the last slide drag, in the section's own coordinates
// and in path order.
const ZcArray<ZcGePoint2d>& TqDbGeologySection::admissiblePath() const {
    assertReadEnabled();
    return m_admissiblePath;
}

// ---- Grip callbacks

ZcDbGripData* TqDbGeologySection::grip_create(const ZcGePoint3d& point,
                                              GripAppData* appData) const {
    // The grip only carries a pointer to the record. The section keeps the record in m_gripAppData
    // and deletes it itself, so the record has to be registered here or it would never be freed.
    auto* grip = new ZcDbGripData(point, appData);
    grip->setToolTipFunc(&TqDbGeologySection::grip_toolTipFunc);
    grip->setWorldDraw(&TqDbGeologySection::grip_worldDraw);
    m_gripAppData.append(appData);
    return grip;
}

bool TqDbGeologySection::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                        const ZcDbObjectId& entityId,
                                        ZcDbGripOperations::DrawType type,
                                        ZcGePoint3d* imageGripPoint, double gripSize) {
    // A grip without a record, or with a kind not listed below, is left undrawn and still reported
    // as handled.
    const auto* data = grip ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    if (!data) return true;
    int glyph = 0;
    switch (data->kind) {
        case kGripBoreholeNode:
            glyph = 6;
            break;
        case kGripPinchOutNode:
            glyph = 5;
            break;
        case kGripLensNode:
            glyph = 0;
            break;
        default:
            return true;
    }
    return tqobGripWorldDraw(glyph, grip, draw, entityId, type, imageGripPoint, gripSize,
                             ZcGeVector2d::kXAxis);
}

void TqDbGeologySection::grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                           ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}

const ZCHAR* TqDbGeologySection::grip_toolTipFunc(ZcDbGripData*) {
    return nullptr;
}

ZcDbGripOperations::ReturnValue TqDbGeologySection::grip_hotGripFunc(ZcDbGripData*,
                                                                     const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbGeologySection::grip_hoverFunc(ZcDbGripData*,
                                                                   const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbGeologySection::grip_rtClk(ZcDbGripData*, const ZcDbObjectId&,
                                                               int) {
    return ZcDbGripOperations::eOk;
}

void TqDbGeologySection::grip_gripOpStatFunc(ZcDbGripData*, const ZcDbObjectId&,
                                             ZcDbGripOperations::GripStatus) {}

// Menu items count from 1 and modes from 0, so item 1 selects mode 0 and item 2 mode 1. Index 0
// leaves the mode as it is.
void TqDbGeologySection::grip_contextMenuItemIndexFunc(unsigned int index) {
    if (index >= 1) m_eThinningMoveMode = static_cast<ThinningMoveMode>(index - 1);
}

// ---- Grips

Zcad::ErrorStatus TqDbGeologySection::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                       const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // A mode chosen from the menu lasts only until grips are next built; each new set starts with
    // free movement.
    m_eThinningMoveMode = kThinningMoveFree;
    // The style comes back open, so each way out of this method from here on has to close it.
    TqDbGeologySectionStyle* gripStyle = style();
    if (!gripStyle) return kGripNone;
    // Grips belong to the element borders: when these are hidden, or the style has no such
    // component, none are offered.
    const TqRsDisplayStyle* borders = gripStyle->display2dElementBorder();
    if (!borders || !borders->visible()) {
        gripStyle->close();
        return kGripNone;
    }
    ZcArray<ZcDbObjectId> views;
    {
        // The ids are copied out so that the extended data can be closed before any view is
        // opened.
        TqDbGeologyExtendedData* data = extendedData();
        if (!data) {
            gripStyle->close();
            return kGripNone;
        }
        data->sampleObjectViewArray(views);
        data->close();
    }
    // The caller's array and the section's records may already hold entries. These two marks let a
    // later refusal take back just what this call added.
    const int firstGrip = grips.length();
    const int firstRecord = m_gripAppData.length();
    for (int v = 0; v < views.length(); ++v) {
        ZcDbObjectPointer<TqDbBaseView> view(views[v], ZcDb::kForRead);
        // A view that cannot be opened is skipped, but v still counts it. The stored index
        // therefore fits the full list, which a drag reads again from the extended data.
        if (view.openStatus() != Zcad::eOk) continue;
        if (view->useFaults()) {
            // No grips at all: those made for earlier views go again.
            for (int i = firstGrip; i < grips.length(); ++i) delete grips[i];
            grips.setLogicalLength(firstGrip);
            // Records are owned by the section and not by the grips, so they are deleted
            // separately.
            for (int i = firstRecord; i < m_gripAppData.length(); ++i) delete m_gripAppData[i];
            m_gripAppData.setLogicalLength(firstRecord);
            gripStyle->close();
            return kGripNone;
        }
        const ZcGeBoundBlock2d bound = view->acadBound();
        // The drag makes the same call before it transforms a node, so a grip and its drag place
        // the node against the same top border.
        view->setGeologyTopProfile(m_topBorder);
        for (int j = 0; j < pointCount(kGripSet); ++j) {
            const TqRsGeologySectionPoint* point = pointAt(j, kGripSet);
            if (!point) continue;
            int boundary = -1;
            // Stays -1 when the style switches this sort of grip off or the node does not qualify,
            // and then no grip is made.
            int kind = -1;
            switch (sectionPointLocation(point, boundary)) {
                case kSectionPointPinchOut:
                    if (gripStyle->showGripThinning()) kind = kGripPinchOutNode;
                    break;
                case kSectionPointLens:
                    if (gripStyle->showGripThinningLens()) kind = kGripLensNode;
                    break;
                case kSectionPointBorehole:
                    // The collar has no layer above it, and a node outside
                    // every run has no layers to edit.
                    if (gripStyle->showGripBoreholeElement() && boundary > 0)
                        kind = kGripBoreholeNode;
                    break;
            }
            if (kind < 0) continue;
            const ZcGePoint3d at = view->transToAcadForGeology(point->position());
            // A node outside the view's bounds gets no grip. A drag applies the same test to the
            // place the node is moved to.
            if (!bound.contains(gripFlat(at))) continue;
            auto* record = new GripAppData;
            record->viewIndex = v;
            record->kind = kind;
            record->pointIndex = j;
            // Only a borehole drag needs to know which boundary it moves; the other kinds carry
            // -1.
            record->layerBoundary = kind == kGripBoreholeNode ? boundary : -1;
            grips.append(grip_create(at, record));
        }
    }
    gripStyle->close();
    m_pStaticSection = const_cast<TqDbGeologySection*>(this);
    return Zcad::eOk;
}

void TqDbGeologySection::subGripStatus(ZcDb::GripStat status) {
    // The other statuses must leave the records alone, because the grips still point at them and a
    // drag still reads them.
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (GripAppData* record : m_gripAppData) delete record;
    m_gripAppData.setLogicalLength(0);
}

Zcad::ErrorStatus TqDbGeologySection::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                          const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // Grips are dragged one at a time. An empty list passes this test and ends below with just the
    // aquifer border rebuilt.
    if (gripAppData.length() > 1) return kGripNone;
    ZcDbObjectPointer<TqDbGeologySectionStyle> moveStyle(styleId(), ZcDb::kForRead);
    if (moveStyle.openStatus() != Zcad::eOk) return Zcad::eOk;
    ZcArray<ZcDbObjectId> views;
    {
        TqDbGeologyExtendedData* data = extendedData();
        if (!data) return kGripNone;
        data->sampleObjectViewArray(views);
        data->close();
    }
    const auto* record =
        gripAppData.isEmpty() ? nullptr : static_cast<const GripAppData*>(gripAppData[0]);
    // The record holds indices, not pointers, so both are checked against the present network and
    // view list before use.
    const TqRsGeologySectionPoint* node =
        record && record->pointIndex >= 0 && record->pointIndex < pointCount(kGripSet)
            ? pointAt(record->pointIndex, kGripSet)
            : nullptr;
    if (!record || !node || record->viewIndex < 0 || record->viewIndex >= views.length()) {
        createAquiferBorder();
        return Zcad::eOk;
    }
    const ZcGePoint2d oldPosition = node->position();
    ZcGePoint2d newPosition;
    {
        ZcDbObjectPointer<TqDbBaseView> view(views[record->viewIndex], ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) {
            createAquiferBorder();
            return Zcad::eOk;
        }
        view->setGeologyTopProfile(m_topBorder);
        // The offset is in drawing coordinates while the node is in section coordinates. The node
        // is therefore taken into the drawing, shifted there and brought back.
        const ZcGePoint3d moved = view->transToAcadForGeology(oldPosition) + offset;
        newPosition = view->transToViewForGeology(moved);
        // A node is not dragged out of the graph.
        if (!view->acadBound().contains(gripFlat(moved))) return Zcad::eOk;
    }

    // The geometry routines work on this copy of the coordinates and on the edge copies below. The
    // section's own data changes only in takeMoved, after a routine has returned 0.
    ZcArray<ZcGePoint2d> nodes;
    getPointCoordiante(nodes, kGripSet);
    // The routines change the edges they are given only when they succeed.
    ZcArray<int> starts = m_set0.edgeStarts, ends = m_set0.edgeEnds;
    // Commits a finished move. The polygons are rebuilt last, when both the new edges and the new
    // coordinates are in place.
    const auto takeMoved = [&] {
        m_set0.edgeStarts = starts;
        m_set0.edgeEnds = ends;
        syncPoint(nodes);
        createPolygon();
    };
    switch (record->kind) {
        case kGripLensNode:
            // A nonzero result means the move is impossible: the section stays as it was, and the
            // drag still reports success to the host.
            if (TqGeGeology::math_MoveSectionPoint(nodes, m_contentsList, oldPosition, newPosition,
                                                   starts, ends) != 0)
                return Zcad::eOk;
            takeMoved();
            break;
        case kGripPinchOutNode:
            if (m_eThinningMoveMode == kThinningMoveFree) {
                if (TqGeGeology::math_MoveSectionPoint(nodes, m_contentsList, oldPosition,
                                                       newPosition, starts, ends) != 0)
                    return Zcad::eOk;
                takeMoved();
            } else if (m_eThinningMoveMode == kThinningMoveSlide ||
                       m_eThinningMoveMode == kThinningMoveSlideOther) {
                ZcArray<int> path, pathTags;
                // Finds the nodes along which this pinch-out may slide. The mode is passed on, so
                // the two slide modes can get different paths from the same position.
                if (TqGeGeology::math_getAdmissibleMovementPolyline(
                        nodes, m_contentsList, starts, ends, m_fragmentDescription, oldPosition,
                        path, pathTags, 1.0, m_eThinningMoveMode) != 0)
                    return Zcad::eOk;
                m_admissiblePath.setLogicalLength(0);
                ZcDbPolyline line;
                for (int number : path) {
                    // Path entries are node numbers counted from 1 and may carry a sign: -7 stands
                    // for index 6. A 0 gives -1 and is skipped.
                    const int at = std::abs(number) - 1;
                    if (at < 0 || at >= nodes.length()) continue;
                    m_admissiblePath.append(nodes[at]);
                    line.addVertexAt(line.numVerts(), nodes[at]);
                }
                ZcGePoint3d closest;
                // The cursor position is projected onto the path, so the node slides along it
                // however far the cursor strays. The false argument keeps the result between the
                // ends of the path instead of on its extension.
                if (line.numVerts() > 0 &&
                    line.getClosestPointTo(ZcGePoint3d(newPosition.x, newPosition.y, 0.0), closest,
                                           false) == Zcad::eOk) {
                    if (TqGeGeology::math_SlideNode(nodes, m_contentsList, starts, ends, path,
                                                    pathTags, gripFlat(closest)) != 0)
                        return Zcad::eOk;
                    takeMoved();
                }
            }
            break;
        // A borehole drag does not touch the network. It works out new layer powers and leaves
        // them for draggedBoreholeId() and the two layer lists to hand on.
        case kGripBoreholeNode: {
            ZcDbObjectPointer<TqDbGeologyBorehole> borehole(node->boreholeId(), ZcDb::kForRead);
            if (borehole.openStatus() != Zcad::eOk) {
                m_bBoreholeElementDraging = true;
                // Emptied so that edits from an earlier drag are not taken for this one.
                m_layerEditIndices.setLogicalLength(0);
                m_layerEditPowers.setLogicalLength(0);
                break;
            }
            // Boundary k lies between layers k - 1 and k. With n = 3, boundary 1 separates layers
            // 0 and 1, and boundary 3 is the bottom of layer 2.
            const int n = borehole->elementCount();
            const int k = record->layerBoundary;
            // Only the height counts: a boundary moves up or down its borehole, and sideways
            // movement is ignored.
            const double y = newPosition.y;
            ZcArray<int> layers;
            ZcArray<double> powers;
            Zcad::ErrorStatus refused = Zcad::eOk;
            const auto edit = [&](int layer, double power) {
                // The layer's own setter judges the power, on a record of
                // its own: a power it would refuse could not reach the
                // borehole, and half a drag would leave the layers below
                // out of place.
                TqRsGeologyBoreholeElement trial;
                const Zcad::ErrorStatus es = trial.setPower(power);
                if (es != Zcad::eOk) refused = es;
                layers.append(layer);
                powers.append(power);
            };
            if (k == n && n > 0) {
                // The bottom of the last layer.
                const double upper = borehole->elementAt(n - 1)->elevationUpperAbsolute();
                // With the top at 100 and the cursor at 92 the layer gets power 8. At or above its
                // top no edit is made, so a layer cannot be dragged to zero or less.
                if (upper > y) edit(n - 1, upper - y);
            } else if (k >= 1 && k < n) {
                const double upperTop = borehole->elementAt(k - 1)->elevationUpperAbsolute();
                const double lowerBottom = borehole->elementAt(k)->elevationBottomAbsolute();
                // Both layers change so that their outer boundaries stay put. With a top at 100, a
                // bottom at 90 and the cursor at 96 the powers become 4 and 6, still 10 together.
                if (lowerBottom < y && upperTop > y) {
                    edit(k - 1, upperTop - y);
                    edit(k, y - lowerBottom);
                }
            }
            // A refused drag records nothing: the section stays as it was.
            if (refused != Zcad::eOk) return refused;
            // Reached even when no edit was made, so empty lists replace those of the previous
            // drag.
            m_bBoreholeElementDraging = true;
            m_draggedBoreholeId = borehole->objectId();
            m_layerEditIndices = layers;
            m_layerEditPowers = powers;
            break;
        }
        default:
            break;
    }
    createAquiferBorder();
    return Zcad::eOk;
}

void TqDbGeologySection::subDragStatus(ZcDb::DragStat status) {
    TqDbStyleEntity::subDragStatus(status);
    // Moves have already altered the network by the time a drag is cancelled, so the section views
    // of the working database are updated and the graphics marked for redrawing.
    if (status != ZcDb::kDragAbort) return;
    if (TqGoObjectsApp* app = tqgoGetApplication())
        app->objectManager()->updateObjects(TqGo::kObjectSectionView,
                                            zcdbHostApplicationServices()->workingDatabase());
    recordGraphicsModified(true);
}

// ---- Snaps

Zcad::ErrorStatus TqDbGeologySection::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                        const ZcGePoint3d& pickPoint,
                                                        const ZcGePoint3d& lastPoint,
                                                        const ZcGeMatrix3d& viewXform,
                                                        ZcGePoint3dArray& snapPoints,
                                                        ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    ZcArray<ZcDbObjectId> views;
    {
        TqDbGeologyExtendedData* data = extendedData();
        if (!data) return kGripNone;
        data->sampleObjectViewArray(views);
        data->close();
    }
    // Starts and ends are read in pairs, so the shorter array sets the limit.
    const int edges = std::min(m_set0.edgeStarts.length(), m_set0.edgeEnds.length());
    for (const ZcDbObjectId& viewId : views) {
        ZcDbObjectPointer<TqDbBaseView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk || !view->acadBound().contains(gripFlat(pickPoint)))
            continue;
        for (int i = 0; i < edges; ++i) {
            // A start number may be negative, an end number is used as it is; both count from 1.
            // An edge from -5 to 8 joins the points at indices 4 and 7.
            const TqRsGeologySectionPoint* from =
                pointAt(std::abs(m_set0.edgeStarts[i]) - 1, kGripSet);
            const TqRsGeologySectionPoint* to = pointAt(m_set0.edgeEnds[i] - 1, kGripSet);
            if (!from || !to) continue;
            // A temporary line in drawing coordinates lets the host's own line code work out the
            // snaps for the requested mode. It is never added to the database, and the results of
            // all edges gather in the same arrays.
            ZcDbLine line(view->transToAcadForGeology(from->position()),
                          view->transToAcadForGeology(to->position()));
            line.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
        }
    }
    return Zcad::eOk;
}

// ---- The borders of a picked element

bool TqDbGeologySection::getClosestElementBoreder(double x, double y, ZcDbVoidPtrArray& entities,
                                                  bool allBorders) const {
    assertReadEnabled();
    ZcArray<ZcGePoint2d> nodes;
    getPointCoordiante(nodes, kGripSet);
    ZcArray<int> listed;
    int element = -1;
    ZcGePoint2d at(x, y);
    // The point is given in section coordinates, like the nodes. Elements are numbered from 1, so
    // a smaller number means that none was hit.
    if (TqGeGeology::math_getElementByPoint(nodes, m_polygonNodes, m_polygonContents, at, listed,
                                            element) != 0 ||
        element < 1)
        return false;
    const TqRsGeologySectionStratum* stratum = stratumAtNumber(element, kGripSet);
    if (!stratum) return false;
    // Borders are gathered first and turned into polylines afterwards, so a refusal below leaves
    // the caller's array untouched.
    ZcArray<const TqRsGeologySectionBorder*> borders;
    if (allBorders) {
        for (int i = 0; i < stratum->borderCount(); ++i)
            if (const TqRsGeologySectionBorder* border =
                    borderAtNumber(stratum->borderNumberAt(i), stratum->drawMode()))
                borders.append(border);
    } else {
        for (int number : listed) {
            const TqRsGeologySectionBorder* border = borderAtNumber(number, stratum->drawMode());
            if (!border) continue;
            // A border along a borehole is not the element's own to give.
            for (int k = 0; k < border->pointCount(); ++k) {
                const TqRsGeologySectionPoint* point =
                    pointAtNumber(border->pointNumberAt(k), border->drawMode());
                if (point && point->type() == TqRsGeologySectionPoint::kBorehole) return false;
            }
            borders.append(border);
        }
    }
    for (const TqRsGeologySectionBorder* border : borders) {
        // Nothing here keeps the polylines; the caller takes them over with the array.
        auto* polyline = new TqDb3dPolyline();
        // Counts the vertices really added, so a missing point leaves no gap in the numbering.
        int vertex = 0;
        for (int k = 0; k < border->pointCount(); ++k) {
            const TqRsGeologySectionPoint* point =
                pointAtNumber(border->pointNumberAt(k), border->drawMode());
            if (!point) continue;
            polyline->addVertexAt(vertex++,
                                  ZcGePoint3d(point->position().x, point->position().y, 0.0));
        }
        entities.append(polyline);
    }
    return true;
}
