/*
 * Draws the alignment and answers the host's questions about its picked parts. subWorldDraw opens
 * the style, gathers the visible components into a draw pass, and sends the solid line, the
 * elements with their arrows and the PI marks through it, followed by the design check and the
 * labels. Selection markers tie drawing and picking together: elements carry 1 to n, the PI marks
 * share one marker after them, and labels use negative ones. The subentity and snap methods read
 * those markers back, so the numbering must stay the same on both sides.
 */
#include "tqalignmentobjects/tqdbalignment.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/rx/zrxabort.h"

namespace {

// These three only name the place in the abort messages of subGetSubentPathsAtGsMarker.
constexpr const wchar_t* kAlignmentDrawingSource = L"tqalignmentobjects/tqdbalignment";
constexpr int kAlignmentModelSpaceLine = 2043;
constexpr int kAlignmentPaperSpaceLine = 2045;
// One arrow at the middle of each element: its length and half width in
// percent of the element's length.
constexpr double kAlignmentArrowLength = 8.5;
// On an element 200 units long the arrow is 17 long, with a half width of 2.4.
constexpr double kAlignmentArrowWidth = 1.2;
// Circular curves join the solid line by points about a unit apart.
constexpr double kAlignmentSolidCurveStep = 1.0;
constexpr int kAlignmentSampleCount = 10;
// The label markers are -(position + 1); this one is no label.
constexpr ZcGsMarker kAlignmentNoLabelMarker = INT_MIN;

// The style's spiral segment count as drawing uses it: a stored 0 would
// divide a spiral's length by zero, so at least one segment is drawn.
int alignmentSpiralSegments(const TqDbAlignmentStyle& style) {
    // The upper bound keeps the cast positive: a stored 4000000000 becomes 2147483647 and not a
    // negative count.
    const std::uint32_t stored = style.spiralSegmentCount();
    return static_cast<int>(std::clamp<std::uint32_t>(stored, 1, INT_MAX));
}

ZcGePoint3d alignmentFlat(const ZcGePoint2d& point) {
    return ZcGePoint3d(point.x, point.y, 0.0);
}

// One drawing of an alignment: the context, the style and, per component,
// whether it shows (asked once: it looks the component's layer up).
class AlignmentDrawPass {
public:
    // Picks the plan or the 3D set of components by the view. The pass keeps pointers into the
    // style, so the style must stay open as long as the pass is in use.
    AlignmentDrawPass(ZcGiWorldDraw* draw, const TqDbAlignmentStyle& style,
                      TqDbAlignment* alignment)
        : m_draw(draw), m_alignment(alignment) {
        const bool planView = style.isView2D(draw);
        const int count = planView ? style.displayStyle2dCount() : style.displayStyle3dCount();
        for (int i = 0; i < TqDbAlignmentStyle::kComponentCount; ++i) {
            // A damaged style may hold fewer components: those it lacks do not show.
            if (i >= count) continue;
            TqRsDisplayStyle* component =
                planView ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i);
            // A component that is missing or not visible keeps its null entry, which is all that
            // shows() tests.
            if (component && component->visibleForDraw(alignment)) m_components[i] = component;
        }
    }

    bool shows(int index) const { return m_components[index] != nullptr; }
    // Call only after shows() has said yes for the same index: a component that does not show has
    // no pointer to use here.
    void apply(int index) const {
        m_components[index]->setSubEntityTraits(&m_draw->subEntityTraits(), m_alignment);
    }
    // The marker holds for all geometry drawn after it, until the next one is set.
    void marker(ZcGsMarker marker) const { m_draw->subEntityTraits().setSelectionMarker(marker); }
    void polyline(const ZcGePoint3d* points, int count) const {
        m_draw->geometry().polyline(static_cast<std::uint32_t>(count), points, nullptr, -1);
    }
    void arrow(ZcDbLine& line) const {
        TqDbObjectStyle::worldDrawArrow(m_draw, line, nullptr, 1, kAlignmentArrowLength,
                                        kAlignmentArrowWidth);
    }
    void arrow(ZcDbPolyline& polyline) const {
        TqDbObjectStyle::worldDrawArrow(m_draw, polyline, nullptr, 1, kAlignmentArrowLength,
                                        kAlignmentArrowWidth);
    }
    void cross(const ZcGePoint2d& point) const {
        TqDbObjectStyle::worldDrawCross(m_draw, alignmentFlat(point), nullptr, 0.0);
    }
    ZcGiWorldDraw* draw() const { return m_draw; }

private:
    // Neither pointer is owned; the pass lives only within one subWorldDraw call.
    ZcGiWorldDraw* m_draw;
    TqDbAlignment* m_alignment;
    TqRsDisplayStyle* m_components[TqDbAlignmentStyle::kComponentCount] = {};
};

// The whole alignment as one polyline: tangents by their start points
// (the last also by its end), curves and spirals by their sample points,
// each but the last without its end point, which the next element starts at.
void drawAlignmentSolidLine(const AlignmentDrawPass& pass, const TqRsAlignmentPlan& plan,
                            int spiralSegments) {
    // For a tangent A-B, a curve B-C and a last tangent C-D the list becomes A, then B and the
    // curve's inner points without C, then C and D. Every joint is there once.
    ZcGePoint2dArray points;
    const int count = plan.count();
    for (int i = 0; i < count; ++i) {
        const TqRsPlanEntity* element = plan.at(i);
        const bool last = i == count - 1;
        // Samples are appended to the common list, so the old length is needed to tell whether
        // this element gave any.
        const int before = points.length();
        switch (element->type()) {
            case TqSt::kPlanEntityTangent:
                points.append(element->startPoint());
                if (last) points.append(element->endPoint());
                continue;
            case TqSt::kPlanEntityCurve:
                element->getSamplePoints(points, TqSt::kFixingStep, kAlignmentSolidCurveStep,
                                         kAlignmentSampleCount, 1);
                break;
            case TqSt::kPlanEntitySpiral:
                element->getSamplePoints(points, TqSt::kFixingStep, spiralSegments,
                                         kAlignmentSampleCount, 1);
                break;
            default:
                continue;
        }
        // Only a point this element added is dropped.
        if (!last && points.length() > before) points.removeLast();
    }
    // A single point makes no line; an empty plan ends here too.
    if (points.length() < 2) return;
    std::vector<ZcGePoint3d> line;
    line.reserve(points.length());
    for (const ZcGePoint2d& point : points) line.push_back(alignmentFlat(point));
    // The caller has already checked that the solid line component shows, as apply() needs.
    pass.apply(TqDbAlignmentStyle::kSolidLine);
    pass.polyline(line.data(), static_cast<int>(line.size()));
}

// Rebuilds the element as a temporary host line or polyline, because the arrow routine places its
// arrow along one of those. The temporary itself is not drawn here, only the arrow on it.
void drawAlignmentElementArrow(const AlignmentDrawPass& pass, TqRsPlanEntity* element,
                               int spiralSegments) {
    switch (element->type()) {
        case TqSt::kPlanEntityTangent: {
            ZcDbLine line(alignmentFlat(element->startPoint()), alignmentFlat(element->endPoint()));
            pass.arrow(line);
            return;
        }
        case TqSt::kPlanEntityCurve: {
            ZcDbPolyline polyline;
            // The bulge on the first vertex makes the segment an arc, so the arrow sits on the
            // curve and not on its chord.
            polyline.addVertexAt(0, element->startPoint(), element->asCurve()->bulge(), -1, -1);
            polyline.addVertexAt(1, element->endPoint(), 0.0, -1, -1);
            pass.arrow(polyline);
            return;
        }
        case TqSt::kPlanEntitySpiral: {
            ZcArray<ZcGePoint3d> samples;
            // The spacing is the length over the segment count: a spiral of 100 with 20 segments
            // is sampled every 5 units. The count must be at least 1, which
            // alignmentSpiralSegments ensures.
            element->asSpiral()->spiral().math_getPolyline(element->length() / spiralSegments,
                                                           samples);
            if (samples.length() < 2) return;
            ZcDbPolyline polyline;
            for (int i = 0; i < samples.length(); ++i)
                polyline.addVertexAt(static_cast<unsigned>(i),
                                     ZcGePoint2d(samples[i].x, samples[i].y), 0.0, -1, -1);
            pass.arrow(polyline);
            return;
        }
        default:
            return;
    }
}

// Plan elements with markers 1..n, each drawn by its component, then its arrow.
void drawAlignmentElements(const AlignmentDrawPass& pass, TqRsAlignmentPlan& plan,
                           int spiralSegments) {
    const int count = plan.count();
    // Counting from 1 makes the loop variable the marker itself; the element sits one position
    // lower. subGetOsnapPoints undoes the same shift.
    for (int i = 1; i <= count; ++i) {
        TqRsPlanEntity* element = plan.at(i - 1);
        // Stays at -1 for a type that has no component, and such an element is not drawn.
        int component = -1;
        bool withArrow = true;
        switch (element->type()) {
            case TqSt::kPlanEntityTangent:
                component = TqDbAlignmentStyle::kTangent;
                break;
            case TqSt::kPlanEntityCurve:
                component = TqDbAlignmentStyle::kCurve;
                break;
            case TqSt::kPlanEntitySpiral:
                component = TqDbAlignmentStyle::kSpiral;
                break;
            case TqSt::kPlanEntityBreak:
                component = TqDbAlignmentStyle::kBreak;
                withArrow = false;
                break;
            default:
                break;
        }
        // A skipped element still uses up its number, so a marker always tells the element's
        // position in the plan, whatever is visible.
        if (component < 0 || !pass.shows(component)) continue;
        pass.marker(i);
        // Set on the element before draw(), so that the spiral and its arrow are cut into the same
        // number of segments.
        if (TqRsPlanEntitySpiral* spiral = element->asSpiral())
            spiral->setDrawSegmentCount(spiralSegments);
        pass.apply(component);
        element->draw(pass.draw());
        if (withArrow && pass.shows(TqDbAlignmentStyle::kArrow)) {
            // The arrow gets its own component's traits but keeps the element's marker, so picking
            // the arrow picks the element.
            pass.apply(TqDbAlignmentStyle::kArrow);
            drawAlignmentElementArrow(pass, element, spiralSegments);
        }
    }
}

// The tangent extensions and crosses of the points of intersection, and the
// crosses at the plan's ends, all with the marker after the elements.
void drawAlignmentPIs(const AlignmentDrawPass& pass, const TqRsAlignmentPlan& plan) {
    // Without a marker of their own these marks would carry the last element's, and picking a PI
    // would seem to pick that element.
    pass.marker(TqDbAlignment::kMarkerAfterElements);
    const bool extensions = pass.shows(TqDbAlignmentStyle::kExtension);
    const bool crosses = pass.shows(TqDbAlignmentStyle::kPI);
    if (extensions || crosses) {
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        plan.getTangentIntersectionPoints(records, 0, 0, 0);
        for (const TqRsAlignmentPlan::PIInfo& record : records) {
            // Extensions are drawn for compound PIs and curve PIs only. If the start and end
            // points coincide there is nothing to extend, and the lines are left out.
            if (extensions && (record.type == TqSt::kPICompound || record.isCurvePI) &&
                !record.startPoint.isEqualTo(record.endPoint, ZcGeContext::gTol)) {
                pass.apply(TqDbAlignmentStyle::kExtension);
                // Two separate lines, from the start point to the PI and from the PI to the end
                // point.
                const ZcGePoint3d in[2] = {alignmentFlat(record.startPoint),
                                           alignmentFlat(record.piPoint)};
                const ZcGePoint3d out[2] = {alignmentFlat(record.piPoint),
                                            alignmentFlat(record.endPoint)};
                pass.polyline(in, 2);
                pass.polyline(out, 2);
            }
            if (crosses) {
                pass.apply(TqDbAlignmentStyle::kPI);
                pass.cross(record.piPoint);
            }
        }
    }
    // The plan's ends get crosses of the same component as the PIs. A plan that is not valid has
    // no ends to mark.
    if (crosses && plan.isValid()) {
        pass.apply(TqDbAlignmentStyle::kPI);
        pass.cross(plan.startPoint());
        pass.cross(plan.endPoint());
    }
}

}  // namespace

// The style is returned open for read and the caller must close it. Null means it could not be
// opened, so callers test for that first.
TqDbAlignmentStyle* TqDbAlignment::style() const {
    assertReadEnabled();
    TqDbAlignmentStyle* alignmentStyle = nullptr;
    if (zcdbOpenObject(alignmentStyle, styleId(), ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return alignmentStyle;
}

// Returning true tells the host that drawing is complete; false asks for the viewport drawing to
// follow. An alignment whose style cannot be opened draws nothing and still counts as complete.
bool TqDbAlignment::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return true;
    // Dragged with recorded markers: the viewport drawing takes over; the
    // label set's context is pointed at this alignment all the same.
    if (draw->isDragging() && gsMarkerCount() > 0) {
        m_labelSet.generateLabels(draw, this, ZcArray<int>());
        return false;
    }
    TqDbAlignmentStyle* alignmentStyle = style();
    if (!alignmentStyle) return true;
    {
        // The inner block ends the pass before the style is closed, since the pass points into it.
        const AlignmentDrawPass pass(draw, *alignmentStyle, this);
        const int spiralSegments = alignmentSpiralSegments(*alignmentStyle);
        if (pass.shows(TqDbAlignmentStyle::kSolidLine))
            drawAlignmentSolidLine(pass, m_plan, spiralSegments);
        drawAlignmentElements(pass, m_plan, spiralSegments);
        drawAlignmentPIs(pass, m_plan);
    }
    alignmentStyle->close();
    // The design check, by its own style, when it is on.
    if (m_checkError) {
        TqDbAlignmentErrorStyle* errorStyle = nullptr;
        if (zcdbOpenObject(errorStyle, m_errorStyleId, ZcDb::kForRead) == Zcad::eOk) {
            errorStyle->draw(draw, this, m_errorProfileId);
            errorStyle->close();
        }
    }
    // Labels are drawn in plan views only, and not while dragging.
    if (!draw->isDragging() && tqutIsPlanView(draw)) m_labelSet.drawAll(draw, this);
    return true;
}

// ---- Subentities and snaps

Zcad::ErrorStatus TqDbAlignment::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& subentPaths, int numInserts,
    ZcDbObjectId* entAndInsertStack) const {
    // The outputs are cleared first, so each early return leaves the caller with no paths and
    // nothing to free.
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // For a direct pick, not through a block reference, an owned alignment must lie in model space
    // or paper space. The owner is compared with the ids of both spaces from the block table.
    if (numInserts == 0 && !entAndInsertStack && !ownerId().isNull()) {
        // An owned alignment outside a database has no spaces to be in: a
        // status, not an abort.
        ZcDbDatabase* db = database();
        if (!db) return Zcad::eNullObjectPointer;
        ZcDbBlockTable* table = nullptr;
        Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForRead);
        if (es != Zcad::eOk) {
            zcrx_abort(L"!%s@%d: %s", kAlignmentDrawingSource, kAlignmentModelSpaceLine,
                       zcadErrorStatusText(es));
            return es;
        }
        ZcDbObjectId modelSpace, paperSpace;
        es = table->getAt(L"*Model_Space", modelSpace);
        if (es != Zcad::eOk) {
            // The table is closed before the abort, and likewise before the paper space status is
            // tested below, so no way out leaves it open.
            table->close();
            zcrx_abort(L"!%s@%d: %s", kAlignmentDrawingSource, kAlignmentModelSpaceLine,
                       zcadErrorStatusText(es));
            return es;
        }
        es = table->getAt(L"*Paper_Space", paperSpace);
        table->close();
        if (es != Zcad::eOk) {
            zcrx_abort(L"!%s@%d: %s", kAlignmentDrawingSource, kAlignmentPaperSpaceLine,
                       zcadErrorStatusText(es));
            return es;
        }
        if (ownerId() != modelSpace && ownerId() != paperSpace) return Zcad::eInvalidInput;
    }
    if (type != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    // Only label markers (negative) name subentities.
    if (gsMark >= 0 || gsMark == kAlignmentNoLabelMarker) return Zcad::eInvalidInput;
    // Allocated as an array because the host expects one, even for a single path; it passes to the
    // caller, who must free it with delete[].
    subentPaths = new ZcDbFullSubentPath[1];
    // The marker itself serves as the subentity index: -3 names the label at position 2.
    // subDeleteSubentPaths turns it back into a position.
    subentPaths[0] = ZcDbFullSubentPath(objectId(), ZcDbSubentId(desc(), gsMark));
    numPaths = 1;
    return Zcad::eOk;
}

// The reverse of the method above. A path with an index gives back that one marker, while index 0
// stands for the whole alignment and gives the markers of all its elements, 1 to n.
Zcad::ErrorStatus TqDbAlignment::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                             ZcArray<ZcGsMarker>& gsMarkers) const {
    assertReadEnabled();
    if (subPath.subentId().type() != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    const ZcGsMarker index = subPath.subentId().index();
    if (index != 0) {
        gsMarkers.append(index);
        return Zcad::eOk;
    }
    for (int i = 1; i <= m_plan.count(); ++i) gsMarkers.append(i);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignment::subHighlight(const ZcDbFullSubentPath& subId,
                                              bool highlightAll) const {
    // A negative index is a label and is highlighted as asked. Anything else is replaced below by
    // a path with index 0, which subGetGsMarkersAtSubentPath expands to all the elements.
    if (subId.subentId().index() < 0) return ZcDbEntity::subHighlight(subId, highlightAll);
    // Any part of the alignment lights the whole of it.
    return ZcDbEntity::subHighlight(ZcDbFullSubentPath(objectId(), ZcDbSubentId(desc(), 0)),
                                    highlightAll);
}

// Gathers the label positions from all the paths first and removes them afterwards, so positions
// are worked out while the list is still whole. Paths that name no label are passed over, and the
// status is eOk even if nothing was removed.
Zcad::ErrorStatus TqDbAlignment::subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) {
    assertReadEnabled();
    const int labels = m_labelSet.labelCount();
    // Each label once, and only labels that exist: a repeated path or one
    // past the list must not take another label with it.
    std::vector<int> positions;
    for (const ZcDbFullSubentPath& path : paths) {
        const ZcGsMarker index = path.subentId().index();
        if (index >= 0 || index == kAlignmentNoLabelMarker) continue;
        // Marker -1 is position 0 and marker -3 is position 2.
        const ZcGsMarker position = -(index + 1);
        if (position < labels) positions.push_back(static_cast<int>(position));
    }
    // std::unique only drops equal neighbours, so the positions have to be sorted first.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // Removal goes from the highest position down. For 1 and 3, taking 1 first would shift the
    // label at 3 to 2 and the wrong one would go next.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) m_labelSet.labelRemoveAt(*it);
    return Zcad::eOk;
}

// Offers two kinds of snap points. In node mode the PI nearest to the pick is added, whatever
// marker was picked. Then, if the marker names an element, that element's host entity adds its own
// points for the same mode.
Zcad::ErrorStatus TqDbAlignment::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    if (osnapMode == ZcDb::kOsModeNode) {
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        m_plan.getTangentIntersectionPoints(records, 0, 0, 0);
        const ZcGePoint2d pick(pickPoint.x, pickPoint.y);
        // Stays at -1 if the plan has no PIs, and then no node point is offered.
        int nearest = -1;
        double best = 0.0;
        for (int i = 0; i < records.length(); ++i) {
            const double distance = pick.distanceTo(records[i].piPoint);
            // The first of equally near points wins.
            if (nearest < 0 || distance < best) {
                nearest = i;
                best = distance;
            }
        }
        if (nearest >= 0) snapPoints.append(alignmentFlat(records[nearest].piPoint));
    }
    // Label markers are negative and the PI marks lie past the count, so neither is taken for an
    // element.
    if (gsSelectionMark >= 1 && gsSelectionMark <= m_plan.count()) {
        // A temporary entity for the picked element, freed on leaving the block. It is asked with
        // marker 0, since the alignment's numbering means nothing to it.
        std::unique_ptr<ZcDbEntity> element(
            m_plan.at(static_cast<int>(gsSelectionMark) - 1)->acadEntity());
        if (element)
            element->getOsnapPoints(osnapMode, 0, pickPoint, lastPoint, viewXform, snapPoints,
                                    geomIds);
    }
    return Zcad::eOk;
}
