// How the horizontal-geometry band draws its two diagram modes: PI, break
// and combination labels, then element by element the border ticks, the
// diagram line (mid-height for tangents, shifted for curves, sloped or
// shifted for spirals) and the element's label; and which of the three
// forms drawBand runs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

constexpr double kBhdPi = 3.14159265358979323846;
// Must stay equal to kBhfNoValue in the defaults file: the combination loop here writes it into
// comboX, and layout_FeatureGetLocationCombo compares against that constant.
constexpr double kBhdNoValue = -1e20;
// Tangents and curves drawn narrower than this are left out.
constexpr double kBhdNarrowest = 0.001;

using HG = TqDbProfileViewBandStyleHG;

// The components and layout of an element kind 0 to 8.
struct BhdKindRow {
    // Component index of the diagram line. It decides visibility and line traits and is the same
    // in both label modes.
    int graph;
    // Component and layout for the extended mode, followed by the pair for the simple mode. A
    // component index answers whether the label is shown; a layout index selects an entry of
    // m_layouts.
    int extendedLabel;
    int extendedLayout;
    int simpleLabel;
    int simpleLayout;
};
// Indexed directly by element kind, so the order of rows matters. In the extended mode the
// component is the kind plus 7 and the layout is the kind itself: kind 3 gives 10 and 3. In the
// simple mode kinds 0, 2 and 5 keep that pair, while the others share three pairs, so kind 3 gives
// 23 and 16, as does kind 6.
constexpr BhdKindRow kBhdKinds[9] = {
    {4, 7, 0, 7, 0},    {6, 8, 1, 21, 14},  {5, 9, 2, 9, 2},
    {6, 10, 3, 23, 16}, {6, 11, 4, 21, 14}, {5, 12, 5, 12, 5},
    {6, 13, 6, 23, 16}, {6, 14, 7, 22, 15}, {6, 15, 8, 22, 15},
};

// Tells whether a curve has to be joined to the mid-height line on this side: there is no
// neighbour (-1), or it is a tangent or a break. Next to any other kind the curve's line runs to
// its border at full shift.
bool bhdOpen(int kind) {
    return kind == -1 || kind == TqMtProfile::kElementTangent || kind == TqMtProfile::kElementBreak;
}

// The borrowed profiles are dropped when a drawing ends, so that a later
// callback gives no profile values instead of reaching a closed profile.
struct BhdContextGuard {
    ~BhdContextGuard() {
        HG::layout_data.profile1 = nullptr;
        HG::layout_data.profile2 = nullptr;
    }
};

}  // namespace

// The project graphic setting takes precedence over the label mode and needs the band's current
// alignment. Without a draw context, a view or, for that form, an alignment, nothing is drawn and
// 0 is returned.
int TqDbProfileViewBandStyleHG::drawBand(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                                         TqDbProfile* profile1, TqDbProfile* profile2, double start,
                                         double end, TqRsStyleSelector* selector) {
    assertReadEnabled();
    if (!draw || !view) return 0;
    if (m_settings.useProjectGraphic) {
        TqDbAlignment* alignment = TqMtProfile::alignmentBandHG();
        if (!alignment) return 0;
        return drawBandProj(draw, bottom, view, alignment->plan(), start, end);
    }
    if (drawLabelMode() != TqPf::kBandDrawLabelMode0)
        return drawBandFullExtend(draw, bottom, view, profile1, profile2, selector, start, end);
    return drawBandFullSimple(draw, bottom, view, profile1, profile2, selector, start, end);
}

// Uses the same mode test as drawBand, so the index belongs to the label that would be drawn.
// Kinds outside 0 to 8 give -1.
int TqDbProfileViewBandStyleHG::labelComponent(int kind) const {
    assertReadEnabled();
    if (kind < 0 || kind > 8) return -1;
    const BhdKindRow& row = kBhdKinds[kind];
    return drawLabelMode() != TqPf::kBandDrawLabelMode0 ? row.extendedLabel : row.simpleLabel;
}

int TqDbProfileViewBandStyleHG::graphComponent(int kind) {
    return kind < 0 || kind > 8 ? -1 : kBhdKinds[kind].graph;
}

// ---- The shared steps

void TqDbProfileViewBandStyleHG::beginFull(double bottom, TqDbProfileView* view,
                                           TqDbProfile* profile1, TqDbProfile* profile2) {
    // Both full modes call this before any label, because the anchor and value callbacks read the
    // band heights, the reversal and the profiles from the shared layout_data.
    LayoutData& d = layout_data;
    d.profile1 = profile1;
    d.profile2 = profile2;
    d.bandTopY = bottom + height();
    d.bandBottomY = bottom;
    // Cleared before its address is passed to the view, so a flag from the previous drawing cannot
    // carry over.
    d.useNegateOffset = false;
    d.graphReversed = view->isGraphReversed(&d.useNegateOffset);
}

// Labels the PIs by side: side 10 uses layout 19 if component 25 is shown, side 11 uses layout 20
// if component 26 is shown, and other sides get no label. The arrays run in parallel, and a
// missing entry falls back to 0, -1 or an empty text.
void TqDbProfileViewBandStyleHG::drawPILabels(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                              double from, double to) {
    const bool left = shows(25, view);
    const bool right = shows(26, view);
    if (!left && !right) return;
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    ZcArray<int> sides, numbers, curves, spiralsIn, spiralsOut;
    ZcArray<CString> descriptions;
    if (!TqMtProfile::getAlignmentBandHG_PI_Data(pis, sides, numbers, descriptions, curves,
                                                 spiralsIn, spiralsOut))
        return;
    LayoutData& d = layout_data;
    // Makes layout_FeatureGetValue answer from the PI instead of from a plan element.
    d.elementIndex = -1;
    TqDbAlignment* alignment = TqMtProfile::alignmentBandHG();
    for (int i = 0; i < pis.length(); ++i) {
        const TqRsAlignmentPlan::PIInfo& pi = pis[i];
        const double s = pi.piStation;
        if (!view->isStationValid(s)) continue;
        bool hasCurve = false;
        if (alignment) {
            const TqRsAlignmentPlan& plan = alignment->plan();
            // The PI's range of elements is cut to the plan's bounds before it is searched. Only a
            // curve sets the flag, so a PI made of spirals alone is not hidden by
            // curvePIVisibility.
            for (int e = std::max(0, pi.startIndex); e <= pi.endIndex && e < plan.count(); ++e)
                if (plan.at(e) && plan.at(e)->type() == TqSt::kPlanEntityCurve) hasCurve = true;
        }
        if ((hasCurve && !m_settings.curvePIVisibility) || !inRange(s, from, to)) continue;
        // Start and end coincide, so the three grid columns fall on the PI's x and point 84 is the
        // PI at mid-height. This and the fields below must be set before drawLayout, whose
        // callbacks read them.
        d.segmentStartX = d.segmentEndX = view->transToAcad(s, 0.0, false).x;
        d.piNumber = i < numbers.length() ? numbers[i] : 0;
        d.piInfo = pi;
        d.piDescription = i < descriptions.length() ? descriptions[i] : CString();
        d.curveIndex = i < curves.length() ? curves[i] : -1;
        d.spiral1Index = i < spiralsIn.length() ? spiralsIn[i] : -1;
        d.spiral2Index = i < spiralsOut.length() ? spiralsOut[i] : -1;
        const int side = i < sides.length() ? sides[i] : 0;
        if (side == 10 && left)
            m_layouts[19].drawLayout(draw, view);
        else if (side == 11 && right)
            m_layouts[20].drawLayout(draw, view);
    }
}

void TqDbProfileViewBandStyleHG::drawElementLabel(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                                  int layout, TqRsStyleSelector* selector) {
    const LayoutData& d = layout_data;
    ZcDbObjectId chosen;
    // The selector decides by drawn width, not by station length. The segment has already been cut
    // to the drawn range, so an element at the edge is judged by its visible part.
    if (selector && selector->useSelector() &&
        selector->getStyleId(std::fabs(d.segmentEndX - d.segmentStartX), chosen)) {
        // The chosen style draws its layout of the same role; one that does
        // not open leaves the element unlabelled.
        ZcDbObjectPointer<TqDbProfileViewBandStyleHG> other(chosen, ZcDb::kForRead);
        if (other.openStatus() != Zcad::eOk) return;
        if (TqRsLabelLayout* l = other->layoutAt(layout)) l->drawLayout(draw, view);
        return;
    }
    m_layouts[layout].drawLayout(draw, view);
}

// Element loop shared by the two full modes. For each element it fills layout_data, computes the
// graph segment, then draws ticks, diagram and label in that order. The extended flag chooses the
// component and layout pair, and drawnCombos is null in the simple mode.
int TqDbProfileViewBandStyleHG::drawElements(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                             TqRsStyleSelector* selector, double from, double to,
                                             bool extended, const ZcArray<int>* drawnCombos) {
    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends;
    if (!TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes)) return 0;
    LayoutData& d = layout_data;
    const auto X = [view](double station) { return view->transToAcad(station, 0.0, false).x; };
    const int count = kinds.length();
    for (int i = 0; i < count; ++i) {
        const int kind = kinds[i];
        d.elementIndex = i < indexes.length() ? indexes[i] : -1;
        double start = starts[i], end = ends[i];
        if (!view->isStationValid(start) && !view->isStationValid(end)) continue;
        if (!inRange(start, from, to) && !inRange(end, from, to)) continue;
        // Cuts the element to the drawn range: 80 to 150 within 100 to 200 becomes 100 to 150.
        // Diagram, ticks and label position all use the cut ends.
        start = std::max(start, from);
        end = std::min(end, to);
        d.segmentStartX = X(start);
        d.segmentEndX = X(end);
        // A tangent or curve skipped here loses its ticks and label too. Spirals are kept whatever
        // their width.
        if (std::fabs(d.segmentEndX - d.segmentStartX) < kBhdNarrowest &&
            (kind == TqMtProfile::kElementTangent || kind == TqMtProfile::kElementCurveRight ||
             kind == TqMtProfile::kElementCurveLeft))
            continue;
        // With drawComboOnly, elements covered by a drawn combination label are skipped entirely.
        // The numbers in drawnCombos are positions in piArray: if record 2 spans elements 5 to 7
        // and was drawn, these three are left out, while a combination that was not drawn hides
        // nothing.
        if (extended && m_settings.drawComboOnly && drawnCombos && !d.piArray.isEmpty()) {
            bool inCombo = false;
            for (int k = 0; k < d.piArray.length() && !inCombo; ++k) {
                const TqRsAlignmentPlan::PIInfo& pi = d.piArray[k];
                if (d.elementIndex >= pi.startIndex && d.elementIndex <= pi.endIndex &&
                    drawnCombos->contains(k))
                    inCombo = true;
            }
            if (inCombo) continue;
        }
        // Neighbours come from the full list, including elements that are skipped or lie outside
        // the range. A curve beside a spiral thus keeps its plain end even when the spiral itself
        // is not drawn.
        const int previous = i > 0 ? kinds[i - 1] : -1;
        const int next = i + 1 < count ? kinds[i + 1] : -1;
        // Has to run before the label is drawn, since points 1090 to 1092 and the label direction
        // are taken from this segment.
        calculateGrahpSegment(kind, previous, next);
        if (shows(kComponentVerticalTick, view)) {
            displayGraphVerticalTick()->setSubEntityTraits(&draw->subEntityTraits(), view);
            const ZcGePoint3d a[2] = {ZcGePoint3d(d.segmentStartX, d.bandBottomY, 0.0),
                                      ZcGePoint3d(d.segmentStartX, d.bandTopY, 0.0)};
            const ZcGePoint3d b[2] = {ZcGePoint3d(d.segmentEndX, d.bandBottomY, 0.0),
                                      ZcGePoint3d(d.segmentEndX, d.bandTopY, 0.0)};
            draw->geometry().polyline(2, a);
            draw->geometry().polyline(2, b);
        }
        // Comes after the ticks, so an element of a kind without a table row still gets its
        // borders but no diagram or label.
        if (kind < 0 || kind > 8) continue;
        const BhdKindRow& row = kBhdKinds[kind];
        if (shows(row.graph, view)) {
            component(row.graph)->setSubEntityTraits(&draw->subEntityTraits(), view);
            drawFullBandGrahp(draw, kind, previous, next);
        }
        const int label = extended ? row.extendedLabel : row.simpleLabel;
        if (shows(label, view))
            drawElementLabel(draw, view, extended ? row.extendedLayout : row.simpleLayout,
                             selector);
    }
    return 1;
}

// ---- The two diagram modes

int TqDbProfileViewBandStyleHG::drawBandFullExtend(ZcGiWorldDraw* draw, double bottom,
                                                   TqDbProfileView* view, TqDbProfile* profile1,
                                                   TqDbProfile* profile2,
                                                   TqRsStyleSelector* selector, double from,
                                                   double to) {
    // The order matters: combinations are drawn before the elements so that drawnCombos is
    // complete when drawElements decides what to leave out.
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return 0;
    // Declared before beginFull stores the profiles, so they are dropped on each return from here
    // on, including the early ones.
    const BhdContextGuard guard;
    beginFull(bottom, view, profile1, profile2);
    LayoutData& d = layout_data;
    const auto X = [view](double station) { return view->transToAcad(station, 0.0, false).x; };
    drawPILabels(draw, view, from, to);

    if (shows(24, view)) {
        ZcArray<double> lengths;
        ZcArray<int> turns, indexes;
        // If the breaks cannot be read, only their labels are missing; the rest of the band is
        // still drawn.
        if (TqMtProfile::getAlignmentBandHG_Break(lengths, turns, indexes)) {
            for (int i = 0; i < lengths.length(); ++i) {
                const double s = lengths[i];
                if (!view->isStationValid(s) || !inRange(s, from, to)) continue;
                // Here the index of the break's element is set, so its angle is read from that
                // element rather than from the last PI.
                d.elementIndex = i < indexes.length() ? indexes[i] : -1;
                d.segmentStartX = d.segmentEndX = X(s);
                const bool clockwise = i < turns.length() && turns[i] != 0;
                m_layouts[clockwise ? 18 : 17].drawLayout(draw, view);
            }
        }
    }

    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends, s1s, s1e, cs, ce, s2s, s2e;
    // piArray lives in the shared layout_data and still holds the records of the previous drawing.
    // If the new ones cannot be read, drawing stops here with 0, after the PI and break labels.
    d.piArray.removeAll();
    if (!TqMtProfile::getAlignmentBandHG_PI_Array(d.piArray, kinds, starts, ends, indexes, s1s, s1e,
                                                  cs, ce, s2s, s2e))
        return 0;
    ZcArray<int> drawnCombos;
    for (int c = 0; c < kinds.length(); ++c) {
        // Each group refers to its PI by position in piArray. The same number is recorded below
        // once the label is drawn, so drawElements can find the elements it covers.
        const int record = indexes[c];
        if (record < 0 || record >= d.piArray.length()) continue;
        d.piInfo = d.piArray[record];
        double start = starts[c], end = ends[c];
        if (!view->isStationValid(start) && !view->isStationValid(end)) continue;
        if (!inRange(start, from, to) && !inRange(end, from, to)) continue;
        start = std::max(start, from);
        end = std::min(end, to);
        d.segmentStartX = X(start);
        d.segmentEndX = X(end);
        // Sends value names to the PI and to the curve and spiral indexes set below.
        d.elementIndex = -1;
        // Keeps the marker as it is instead of turning it into an x, so the combination callback
        // can still recognise a missing part.
        const auto part = [&](double s) { return s == kBhdNoValue ? kBhdNoValue : X(s); };
        int label = -1, layout = -1;
        switch (kinds[c]) {
            case TqMtProfile::kGroupSpiralCurveRight:
            case TqMtProfile::kGroupSpiralCurveLeft:
                // The layout is the component less 7: components 16 and 17 use layouts 9 and 10,
                // and the groups of two spirals below use 18 and 19 with 11 and 12.
                label = kinds[c] == TqMtProfile::kGroupSpiralCurveRight ? 16 : 17;
                layout = label - 7;
                // This continue belongs to the loop, not to the switch. A hidden combination is
                // therefore not recorded as drawn, and its elements keep their own labels.
                if (!shows(label, view)) continue;
                // The group is taken as spiral, curve, spiral in plan order: a start index of 4
                // and an end index of 6 give the elements 4, 5 and 6.
                d.spiral1Index = d.piInfo.startIndex;
                d.curveIndex = d.piInfo.startIndex + 1;
                d.spiral2Index = d.piInfo.endIndex;
                d.comboX[0] = part(s1s[c]);
                d.comboX[1] = part(s1e[c]);
                d.comboX[2] = part(cs[c]);
                d.comboX[3] = part(ce[c]);
                d.comboX[4] = part(s2s[c]);
                d.comboX[5] = part(s2e[c]);
                break;
            case TqMtProfile::kGroupSpiralsRight:
            case TqMtProfile::kGroupSpiralsLeft:
                label = kinds[c] == TqMtProfile::kGroupSpiralsRight ? 18 : 19;
                layout = label - 7;
                if (!shows(label, view)) continue;
                d.spiral1Index = d.piInfo.startIndex;
                // There is no curve between the two spirals. Index -1 sends curve names to the
                // general PI query, and the markers make points 120 to 128 return 0.
                d.curveIndex = -1;
                d.spiral2Index = d.piInfo.endIndex;
                d.comboX[0] = part(s1s[c]);
                d.comboX[1] = part(s1e[c]);
                d.comboX[2] = d.comboX[3] = kBhdNoValue;
                d.comboX[4] = part(s2s[c]);
                d.comboX[5] = part(s2e[c]);
                break;
            case TqMtProfile::kGroupCompound:
                label = 20;
                layout = 13;
                if (!shows(label, view)) continue;
                // A compound group names no single curve or spiral, so its values come from the PI
                // record alone.
                d.curveIndex = d.spiral1Index = d.spiral2Index = -1;
                break;
            default:
                continue;
        }
        m_layouts[layout].drawLayout(draw, view);
        drawnCombos.append(record);
    }

    bool any = false;
    // Components 4 to 6 are the diagram lines and 7 to 15 the extended element labels. With none
    // of them shown, the element loop is not run.
    for (int index = 4; index <= 15 && !any; ++index) any = shows(index, view);
    if (!any) return 1;
    return drawElements(draw, view, selector, from, to, true, &drawnCombos);
}

int TqDbProfileViewBandStyleHG::drawBandFullSimple(ZcGiWorldDraw* draw, double bottom,
                                                   TqDbProfileView* view, TqDbProfile* profile1,
                                                   TqDbProfile* profile2,
                                                   TqRsStyleSelector* selector, double from,
                                                   double to) {
    // Draws PI labels and elements, but no breaks or combinations.
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return 0;
    const BhdContextGuard guard;
    beginFull(bottom, view, profile1, profile2);
    LayoutData& d = layout_data;
    drawPILabels(draw, view, from, to);
    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends, s1s, s1e, cs, ce, s2s, s2e;
    d.piArray.removeAll();
    // Only piArray is used from this result: the value callback passes it on for element labels.
    // The groups are read and ignored, yet a failed read still ends the drawing with 0.
    if (!TqMtProfile::getAlignmentBandHG_PI_Array(d.piArray, kinds, starts, ends, indexes, s1s, s1e,
                                                  cs, ce, s2s, s2e))
        return 0;
    bool any = false;
    // The three diagram components and the label components found in the simple column of
    // kBhdKinds. Keep this list in step with that table.
    for (int index : {4, 5, 6, 7, 9, 12, 21, 22, 23}) any = any || shows(index, view);
    if (!any) return 1;
    return drawElements(draw, view, selector, from, to, false, nullptr);
}

// ---- The diagram of one element

void TqDbProfileViewBandStyleHG::calculateGrahpSegment(int kind, int previous, int next) {
    // Computes the straight segment that stands for the element's diagram when labels are
    // anchored. Spirals are given as a chord even when drawn as arcs, so their middle point is the
    // middle of the chord.
    LayoutData& d = layout_data;
    // Cleared first, so an element of a kind without a segment cannot offer the previous element's
    // points.
    d.graphSegmentValid = false;
    if (kind < 1 || kind > 8) return;
    const double H = height();
    const double yMid = d.bandBottomY + H / 2.0;
    // The shift is a fraction of the band height. With bottom 0, height 10 and a fraction of 0.25,
    // mid-height is 5 and the two shifted levels are 7.5 and 2.5.
    const double shift = H * m_settings.graphCurveShift;
    const double yUp = yMid + shift, yDown = yMid - shift;
    const double x1 = d.segmentStartX, x2 = d.segmentEndX;
    const double w = std::fabs(x2 - x1);
    const double s = d.graphReversed ? -1.0 : 1.0;
    ZcGePoint2d a, b;
    switch (kind) {
        case TqMtProfile::kElementSpiralInRight:
            a.set(x1, yMid), b.set(x2, yUp);
            break;
        case TqMtProfile::kElementSpiralOutRight:
            a.set(x1, yUp), b.set(x2, yMid);
            break;
        case TqMtProfile::kElementSpiralInLeft:
            a.set(x1, yMid), b.set(x2, yDown);
            break;
        case TqMtProfile::kElementSpiralOutLeft:
            a.set(x1, yDown), b.set(x2, yMid);
            break;
        case TqMtProfile::kElementSpiralCompoundRight:
            a.set(x1, yUp), b.set(x2, yUp);
            break;
        case TqMtProfile::kElementSpiralCompoundLeft:
            a.set(x1, yDown), b.set(x2, yDown);
            break;
        default: {
            const double yC = kind == TqMtProfile::kElementCurveRight ? yUp : yDown;
            // Corners are cut off the segment only where drawFullBandGrahp draws quarter circles.
            // With ends 0 and 20, a shift of 2.5 and both sides open, the level part runs from 2.5
            // to 17.5. A rounded curve narrower than twice the shift keeps its full width here.
            const bool round = m_settings.graphRoundCurve && w >= 2.0 * shift;
            a.set(round && bhdOpen(previous) ? x1 + s * shift : x1, yC);
            b.set(round && bhdOpen(next) ? x2 - s * shift : x2, yC);
            break;
        }
    }
    d.graphSegmentValid = true;
    d.graphSegment.set(a, b);
}

// Draws with the line traits the caller has already set. The heights repeat the formula of
// calculateGrahpSegment and must stay the same, or labels would no longer sit on the lines.
void TqDbProfileViewBandStyleHG::drawFullBandGrahp(ZcGiWorldDraw* draw, int kind, int previous,
                                                   int next) {
    const LayoutData& d = layout_data;
    const double H = height();
    const double yMid = d.bandBottomY + H / 2.0;
    const double dd = H * m_settings.graphCurveShift;
    const double yUp = yMid + dd, yDown = yMid - dd;
    const double x1 = d.segmentStartX, x2 = d.segmentEndX;
    const double w = std::fabs(x2 - x1);
    const bool reversed = d.graphReversed;
    const double s = reversed ? -1.0 : 1.0;
    const auto line = [draw](double ax, double ay, double bx, double by) {
        const ZcGePoint3d points[2] = {ZcGePoint3d(ax, ay, 0.0), ZcGePoint3d(bx, by, 0.0)};
        draw->geometry().polyline(2, points);
    };
    // An elliptical arc in the normal direction, mirrored about its centre's
    // vertical in a reversed view.
    const auto ellipse = [&](double cx, double rx, double from, double to) {
        // Mirroring turns an angle t into pi - t, which reverses the order, so the ends are
        // swapped to keep the arc increasing. A quarter from pi/2 to pi becomes 0 to pi/2.
        if (reversed) {
            const double a = kBhdPi - to, b = kBhdPi - from;
            from = a;
            to = b;
        }
        // Mirroring can give negative angles: 1.5 pi to 2 pi becomes -pi to -pi/2. Adding a full
        // turn to both gives pi to 1.5 pi, the same arc.
        while (from < 0.0) {
            from += 2.0 * kBhdPi;
            to += 2.0 * kBhdPi;
        }
        tqutDrawEllipticalArc(draw, ZcGePoint3d(cx, yMid, 0.0), rx, dd, from, to);
    };
    // A quarter circle of radius d counter-clockwise from the start angle.
    const auto quarter = [&](double cx, double startAngle) {
        // The arc covers t to t + pi/2, and its mirror image begins at pi/2 - t, because the sweep
        // stays counter-clockwise. A start at pi/2 becomes 0.
        if (reversed) startAngle = kBhdPi / 2.0 - startAngle;
        draw->geometry().circularArc(ZcGePoint3d(cx, yMid, 0.0), dd, ZcGeVector3d::kZAxis,
                                     ZcGeVector3d(std::cos(startAngle), std::sin(startAngle), 0.0),
                                     kBhdPi / 2.0);
    };
    const bool roundSpiral = m_settings.graphRoundSpiral;
    switch (kind) {
        case TqMtProfile::kElementTangent:
            line(x1, yMid, x2, yMid);
            return;
        case TqMtProfile::kElementSpiralInRight:
            // Centred at x2 with the element's width as radius, the arc leaves mid-height at x1
            // and is level when it reaches yUp at x2, where it meets the curve's line. The other
            // three spirals are the matching quarters, centred on the end at full shift.
            roundSpiral ? ellipse(x2, w, kBhdPi / 2.0, kBhdPi) : line(x1, yMid, x2, yUp);
            return;
        case TqMtProfile::kElementSpiralOutRight:
            roundSpiral ? ellipse(x1, w, 0.0, kBhdPi / 2.0) : line(x1, yUp, x2, yMid);
            return;
        case TqMtProfile::kElementSpiralInLeft:
            roundSpiral ? ellipse(x2, w, kBhdPi, 1.5 * kBhdPi) : line(x1, yMid, x2, yDown);
            return;
        case TqMtProfile::kElementSpiralOutLeft:
            roundSpiral ? ellipse(x1, w, 1.5 * kBhdPi, 2.0 * kBhdPi) : line(x1, yDown, x2, yMid);
            return;
        case TqMtProfile::kElementSpiralCompoundRight:
            // Spirals between curves stay at full shift from end to end, so graphRoundSpiral has
            // no effect on them.
            line(x1, yUp, x2, yUp);
            return;
        case TqMtProfile::kElementSpiralCompoundLeft:
            line(x1, yDown, x2, yDown);
            return;
        case TqMtProfile::kElementCurveRight:
        case TqMtProfile::kElementCurveLeft:
            break;
        default:
            return;
    }
    const bool up = kind == TqMtProfile::kElementCurveRight;
    const double yC = up ? yUp : yDown;
    const bool round = m_settings.graphRoundCurve;
    // Two quarter circles of radius dd fit side by side only from a width of 2 * dd. With dd 2.5 a
    // curve 5 wide is just enough; a narrower one gets elliptical arcs.
    const bool wide = w >= 2.0 * dd;
    double from = x1, to = x2;
    if (bhdOpen(previous)) {
        if (!round) {
            // Square form: a vertical step joins the mid-height line to the curve's level.
            line(x1, yMid, x1, yC);
        } else if (wide) {
            // The centre lies dd inside the start, so the arc touches mid-height at x1 and reaches
            // yC above or below the centre. The level line then has to begin at that point.
            quarter(x1 + s * dd, up ? kBhdPi / 2.0 : kBhdPi);
            from = x1 + s * dd;
        } else {
            // The horizontal radius shrinks to half the width while the height stays dd, so the
            // arc still reaches yC, at the middle of the curve.
            ellipse(x1 + s * w / 2.0, w / 2.0, up ? kBhdPi / 2.0 : kBhdPi,
                    up ? kBhdPi : 1.5 * kBhdPi);
        }
    }
    if (bhdOpen(next)) {
        if (!round) {
            line(x2, yMid, x2, yC);
        } else if (wide) {
            // Mirror image of the start: the quarter ends at mid-height on x2, and the level line
            // stops dd before it.
            quarter(x2 - s * dd, up ? 0.0 : 1.5 * kBhdPi);
            to = x2 - s * dd;
        } else {
            ellipse(x2 - s * w / 2.0, w / 2.0, up ? 0.0 : 1.5 * kBhdPi,
                    up ? kBhdPi / 2.0 : 2.0 * kBhdPi);
        }
    }
    // When both sides are open, the two half-width arcs already meet in the middle, so no level
    // part remains.
    if (round && !wide) return;
    // On a side that is not open, the line runs to the element's border and meets the neighbouring
    // spiral or curve there.
    line(from, yC, to, yC);
}
