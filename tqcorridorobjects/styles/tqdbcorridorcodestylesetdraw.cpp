// The drawing of corridor points, links and shapes through a code style set:
// the row of each element, its object drawn with the row's object style and
// its labels through the corridor label generator.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorgenerator.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

using CodeSet = TqDbCorridorCodeStyleSet;
using Layout = TqRsCorridorGenerator::LayoutData;

// The settings of the working drawing open for read while in scope.
struct CodeSetSettings {
    // The member initialiser does the opening, so declaring the struct is enough. The pointer may
    // be null, which the destructor checks here and drawLabel checks before it reads a scale type.
    // It must not be used after the struct leaves scope.
    TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead);
    ~CodeSetSettings() {
        if (settings) settings->close();
    }
};

// Works for points, links and shapes alike, since it needs only codesCount and codeAt. The order
// of the element's codes is kept because chooseRow takes the first suitable one.
template <class Element>
ZcArray<CString> codeSetCodes(const Element& element) {
    ZcArray<CString> codes;
    for (int i = 0; i < element.codesCount(); ++i) codes.append(element.codeAt(i));
    return codes;
}

// Codes "A" and "B" give "A, B"; a single code stands alone and an empty list gives an empty
// string.
CString codeSetJoined(const ZcArray<CString>& codes) {
    CString joined;
    for (int i = 0; i < codes.length(); ++i) {
        if (i > 0) joined += L", ";
        joined += codes.at(i);
    }
    return joined;
}

// The scales serve as divisors in the layout data, so a null view answers 1.0 and leaves distances
// as they are.
double codeSetScaleH(const TqDbSectionView* view) {
    return view ? view->scaleHorizontal() : 1.0;
}
double codeSetScaleV(const TqDbSectionView* view) {
    return view ? view->scaleVertical() : 1.0;
}

// The elevation of a design section's origin; the entities drawn through
// the set here are no design sections.
// Labels of a design cross section give absolute elevations from its origin;
// elements drawn for anything else have no base.
double codeSetBaseElevation(ZcDbEntity* entity) {
    const TqDbRedSection* section = TqDbRedSection::cast(entity);
    return section ? section->originPoint().z : -1e20;
}

}  // namespace

// Tries the codes in their order. An element with one code takes its row even when that row is
// hidden, so the caller draws nothing instead of turning to the default entry. With several codes
// a hidden row is passed over: for A hidden and B shown, B is chosen.
const TqRsCorridorCodeStyle* TqDbCorridorCodeStyleSet::chooseRow(Kind kind,
                                                                 const ZcArray<CString>& codes,
                                                                 bool& fallback) const {
    const TqRsCorridorCodeStyle* found = nullptr;
    for (const CString& code : codes) {
        found = at(kind, code);
        if (found && (codes.length() <= 1 || found->visibility())) break;
    }
    fallback = found == nullptr;
    // An empty list never enters the loop, so found stays null and the element gets the no-code
    // entry; codes of which none has a row lead to the default entry.
    if (fallback) return codes.isEmpty() ? codeNoCodes(kind) : codeDefault(kind);
    return found;
}

namespace {

// The labels of an element: with the fallback entry at most one, else one
// per code whose row shows and has a label style. `fill` writes the
// element's members of the layout data.
void drawCodeSetLabels(const CodeSet& set, CodeSet::Kind kind, const ZcArray<CString>& codes,
                       const TqRsCorridorCodeStyle& chosen, bool fallback, ZcGiWorldDraw* draw,
                       ZcDbEntity* entity, const TqDbSectionView* view,
                       const TqDbSettingsCorridor* settings, const std::function<void()>& fill,
                       void (*connect)(TqDbLabelStyle*)) {
    // Outside a plan view this returns before the shared layout data is touched, so the element
    // keeps the geometry its caller has drawn but gets no label.
    if (!tqutIsPlanView(draw)) return;
    ZcArray<const TqRsCorridorCodeStyle*> rows;
    if (fallback) {
        rows.append(&chosen);
    } else {
        // Each code is looked up again instead of using the chosen row alone: an element with
        // codes A and B can carry two labels although its geometry is drawn once, with one row.
        // Codes without a row add nothing.
        for (const CString& code : codes)
            if (const TqRsCorridorCodeStyle* row = set.at(kind, code)) rows.append(row);
    }
    for (const TqRsCorridorCodeStyle* row : rows) {
        // Hidden rows can be in the list, because the lookup above does not test visibility.
        if (!row->visibility() || row->labelStyleId().isNull()) continue;
        // A label style that does not open is left out.
        ZcDbObjectPointer<TqDbLabelStyle> style(row->labelStyleId(), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) continue;
        // The label style has a visibility switch of its own, independent of the row's; both must
        // be on.
        if (!style->visibility().value()) continue;
        // One static object serves all labels, so whatever a label needs from it must be written
        // before that label is drawn, and the next pass overwrites it.
        Layout& d = TqRsCorridorGenerator::layout_data;
        // Each label starts afresh: an earlier label's view or view-edge
        // anchoring is not carried over.
        d.viewKnown = 0;
        d.edgeUsed = 0;
        // Must follow the two resets: fill may set viewKnown to 1 again through codeSetViewRange.
        fill();
        if (row->code().Compare(CodeSet::kCodeNoCodes) == 0 && !codes.isEmpty()) {
            d.currentCode = codes.at(0);
            const TqRsCorridorCodeStyle* first = set.at(kind, codes.at(0));
            d.codeDescription = first ? first->description() : CString();
        } else {
            // Code and description belong to this label's row, while allCodes, written by fill,
            // lists all codes of the element. For a fallback entry the code is the entry's own
            // text, not one of the element's.
            d.currentCode = row->code();
            d.codeDescription = row->description();
        }
        // Has to come before drawLabel, which works on a copy of the style taken at that moment.
        connect(style.object());
        TqRsLabel label(nullptr);
        set.drawLabel(label, draw, *style.object(), entity, view, settings);
        // Undoes the connection while the style is still open. The checks that skip a row all
        // stand before connect, so no connected style misses this call.
        style->disconnectFeatureData();
    }
}

// With a view the range is the view's own, from datum to maximum elevation. Without one it shrinks
// to the element's elevations, and viewKnown keeps the 0 that drawCodeSetLabels gave it.
void codeSetViewRange(Layout& d, const TqDbSectionView* view, double lower, double upper) {
    if (view) {
        d.viewKnown = 1;
        d.viewLower = view->datumElevation();
        d.viewUpper = view->maximumElevation();
    } else {
        d.viewLower = lower;
        d.viewUpper = upper;
    }
}

}  // namespace

// One row from chooseRow decides the marker, then drawCodeSetLabels looks up the label rows by
// itself. The lambda hands over the point's values and is run anew for each label, since the
// layout data is shared.
void TqDbCorridorCodeStyleSet::drawSinglePoint(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                               const ZcGePoint2d& base,
                                               const TqRsCorridorPoint& point,
                                               const TqDbSectionView* view) const {
    if (!draw) return;
    const ZcArray<CString> codes = codeSetCodes(point);
    bool fallback = false;
    const TqRsCorridorCodeStyle* row = chooseRow(kPoints, codes, fallback);
    // A hidden row ends the drawing here, labels included.
    if (!row->visibility()) return;
    {
        // A style that does not open draws no marker; the labels still show.
        ZcDbObjectPointer<TqDbCorridorPointStyle> style(row->objectStyleId(), ZcDb::kForRead);
        TqRsDisplayStyle* component =
            style.openStatus() == Zcad::eOk ? style->displayMarker(draw) : nullptr;
        // The traits must be set before drawMarker, so that the marker comes out with the
        // component's properties.
        if (component && component->visibleForDraw(entity)) {
            component->setSubEntityTraits(&draw->subEntityTraits(), entity);
            style->drawMarker(point.asPoint3d(), style->markerRotation(), draw);
        }
    }
    CodeSetSettings open;
    const double x = point.offset(), y = point.elevation();
    drawCodeSetLabels(
        *this, kPoints, codes, *row, fallback, draw, entity, view, open.settings,
        [&] {
            Layout& d = TqRsCorridorGenerator::layout_data;
            d.allCodes = codeSetJoined(codes);
            // The offset is a distance without sign, and pointSide carries the side. Dividing by
            // the view's scale takes its exaggeration out: with base.x 100, x 110 and a horizontal
            // scale of 2 the offset is 5 on the right. A point exactly at the base counts as
            // right.
            d.pointOffset = std::fabs(base.x - x) / codeSetScaleH(view);
            d.pointSide = x >= base.x ? L"Право" : L"Лево";
            d.pointRelElev = (y - base.y) / codeSetScaleV(view);
            d.baseElevation = codeSetBaseElevation(entity);
            // Both anchors are the point itself, in drawn coordinates that are not divided by the
            // scales. A point has no direction of its own, so the horizontal one is given.
            d.anchorStart = d.anchorEnd = ZcGePoint2d(x, y);
            d.direction = ZcGeVector2d(1.0, 0.0);
            codeSetViewRange(d, view, y, y);
        },
        &TqRsCorridorGenerator::connectToLabelStylePoint);
}

void TqDbCorridorCodeStyleSet::drawSingleLink(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                              const ZcGePoint2d& base, const TqRsCorridorLink& link,
                                              const TqDbSectionView* view) const {
    // A link may lack an end point; without both there is neither a line nor an anchor for labels,
    // so nothing is drawn.
    if (!draw || !link.startPoint() || !link.endPoint()) return;
    const ZcArray<CString> codes = codeSetCodes(link);
    bool fallback = false;
    const TqRsCorridorCodeStyle* row = chooseRow(kLinks, codes, fallback);
    if (!row->visibility()) return;
    // Opened before the line is drawn, unlike for points, because drawLink needs the settings for
    // its line type scale.
    CodeSetSettings open;
    {
        ZcDbObjectPointer<TqDbCorridorLinkStyle> style(row->objectStyleId(), ZcDb::kForRead);
        TqRsDisplayStyle* component =
            style.openStatus() == Zcad::eOk ? style->displayView3d(draw) : nullptr;
        if (component && component->visibleForDraw(entity)) {
            component->setSubEntityTraits(&draw->subEntityTraits(), entity);
            style->drawLink(draw, link.startPoint()->asPoint3d(), link.endPoint()->asPoint3d(),
                            view, open.settings);
        }
    }
    const ZcGePoint2d start = link.startPoint()->asPoint2d();
    const ZcGePoint2d end = link.endPoint()->asPoint2d();
    drawCodeSetLabels(
        *this, kLinks, codes, *row, fallback, draw, entity, view, open.settings,
        [&] {
            Layout& d = TqRsCorridorGenerator::layout_data;
            const double sH = codeSetScaleH(view), sV = codeSetScaleV(view);
            d.allCodes = codeSetJoined(codes);
            d.baseElevation = codeSetBaseElevation(entity);
            d.anchorStart = start;
            d.anchorEnd = end;
            // Anchors and direction stay in drawn coordinates, so that a label follows the line as
            // it appears in an exaggerated view.
            d.direction = end - start;
            // Ends relative to the base with the view's scales taken out, keeping their signs.
            // With base (100, 50), scales 2 and 10 and a drawn end at (110, 70) the result is (5,
            // 2).
            d.linkStart = ZcGePoint2d((start.x - base.x) / sH, (start.y - base.y) / sV);
            d.linkEnd = ZcGePoint2d((end.x - base.x) / sH, (end.y - base.y) / sV);
            // A link may run downwards, so its ends are sorted to keep the lower limit below the
            // upper one.
            codeSetViewRange(d, view, std::min(start.y, end.y), std::max(start.y, end.y));
        },
        &TqRsCorridorGenerator::connectToLabelStyleLink);
}

void TqDbCorridorCodeStyleSet::drawSingleShape(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                               const ZcGePoint2d& base,
                                               const TqRsCorridorShape& shape,
                                               const TqDbSectionView* view) const {
    // The check for points also protects the closing of the outline and the division by the number
    // of points below.
    if (!draw || shape.points().isEmpty()) return;
    const ZcArray<CString> codes = codeSetCodes(shape);
    bool fallback = false;
    const TqRsCorridorCodeStyle* row = chooseRow(kShapes, codes, fallback);
    if (!row->visibility()) return;
    CodeSetSettings open;
    {
        ZcDbObjectPointer<TqDbCorridorShapeStyle> style(row->objectStyleId(), ZcDb::kForRead);
        const bool opened = style.openStatus() == Zcad::eOk;
        TqRsDisplayStyle* border = opened ? style->displayBorder(draw) : nullptr;
        TqRsDisplayStyle* area = opened ? style->displayArea(draw) : nullptr;
        // One visible component of the two is enough to build the outline.
        if ((border && border->visibleForDraw(entity)) || (area && area->visibleForDraw(entity))) {
            ZcGePoint3dArray outline;
            for (const TqRsCorridorPoint* p : shape.points()) outline.append(p->asPoint3d());
            // Repeats the first point to close the outline: a triangle is passed on as four
            // vertices.
            outline.append(outline.at(0));
            style->drawShape(draw, entity, outline, view, open.settings);
        }
    }
    // The label anchor is the mean of the corner points, not the centroid of the area. Corners (0,
    // 0), (4, 0), (4, 2) and (0, 2) give (2, 1); additional points along one side would pull the
    // anchor towards that side.
    double cx = 0.0, cy = 0.0;
    for (const TqRsCorridorPoint* p : shape.points()) {
        cx += p->offset();
        cy += p->elevation();
    }
    cx /= shape.points().length();
    cy /= shape.points().length();
    drawCodeSetLabels(
        *this, kShapes, codes, *row, fallback, draw, entity, view, open.settings,
        [&] {
            Layout& d = TqRsCorridorGenerator::layout_data;
            d.allCodes = codeSetJoined(codes);
            d.pointOffset = std::fabs(base.x - cx) / codeSetScaleH(view);
            d.pointSide = cx >= base.x ? L"Право" : L"Лево";
            d.pointRelElev = (cy - base.y) / codeSetScaleV(view);
            d.anchorStart = d.anchorEnd = ZcGePoint2d(cx, cy);
            d.direction = ZcGeVector2d(1.0, 0.0);
            d.shapeArea = shape.area();
        },
        &TqRsCorridorGenerator::connectToLabelStyleShape);
}

void TqDbCorridorCodeStyleSet::drawSimplePoint(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                               const TqRsCorridorPoint& point) const {
    if (!draw) return;
    bool fallback = false;
    const TqRsCorridorCodeStyle* row = chooseRow(kPoints, codeSetCodes(point), fallback);
    if (!row->visibility()) return;
    ZcDbObjectPointer<TqDbCorridorPointStyle> style(row->objectStyleId(), ZcDb::kForRead);
    // Without labels to draw, a style that does not open ends the work here, where drawSinglePoint
    // would go on.
    if (style.openStatus() != Zcad::eOk) return;
    if (TqRsDisplayStyle* component = style->displayMarker(draw))
        component->setSubEntityTraits(&draw->subEntityTraits(), entity);
    style->drawMarker(point.asPoint3d(), style->markerRotation(), draw);
}

void TqDbCorridorCodeStyleSet::drawSimpleLink(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                              const TqRsCorridorLink& link) const {
    if (!draw) return;
    bool fallback = false;
    const TqRsCorridorCodeStyle* row = chooseRow(kLinks, codeSetCodes(link), fallback);
    if (!row->visibility()) return;
    ZcDbObjectPointer<TqDbCorridorLinkStyle> style(row->objectStyleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    TqRsDisplayStyle* component = style->displayView3d(draw);
    if (!component || !component->visibleForDraw(entity)) return;
    component->setSubEntityTraits(&draw->subEntityTraits(), entity);
    if (!link.startPoint() || !link.endPoint()) return;
    const ZcGePoint3d ends[2] = {link.startPoint()->asPoint3d(), link.endPoint()->asPoint3d()};
    // Drawn directly rather than through drawLink, so neither a view nor the settings change the
    // line type scale.
    draw->geometry().polyline(2, ends, nullptr, -1);
}

void TqDbCorridorCodeStyleSet::drawLabel(TqRsLabel& label, ZcGiWorldDraw* draw,
                                         const TqDbLabelStyle& style, ZcDbEntity* entity,
                                         const TqDbSectionView* view,
                                         const TqDbSettingsCorridor* settings) const {
    // The scaling below changes text heights and offsets, so it is done on a local copy; the style
    // passed in stays as it is and is not scaled again for the next label.
    TqDbLabelStyle copy(style);
    if (settings && view) {
        const TqCr::ScaleType type = settings->scaleTypeLabel();
        const double sH = view->scaleHorizontal(), sV = view->scaleVertical();
        for (int i = 0; i < copy.layout().count(); ++i) {
            TqRsLabelEntity* component = copy.layout().at(i);
            if (!component || component->type() != 2) continue;
            TqRsLabelEntityText* text = component->asText();
            if (!text) continue;
            // The scale type picks the one factor for the height, while each offset uses the
            // factor of its own axis. With scales 2 and 10 and the horizontal type, height 0.5
            // becomes 1, offset X 3 becomes 6 and offset Y 3 becomes 30.
            if (type == TqCr::kScaleHorizontal)
                text->height().setValue(text->height().value() * sH);
            else if (type == TqCr::kScaleVertical)
                text->height().setValue(text->height().value() * sV);
            if (type != TqCr::kScaleNone) {
                text->offsetX().setValue(text->offsetX().value() * sH);
                text->offsetY().setValue(text->offsetY().value() * sV);
            }
        }
    }
    // The copy ends with this method, so the label has to be drawn before returning.
    label.drawLabel(draw, &copy, entity);
}

void TqDbCorridorCodeStyleSet::drawAll(ZcGiWorldDraw* draw, TqDbSubassembly* subassembly,
                                       bool simple) const {
    if (!draw || !subassembly) return;
    const TqRsAppliedSubassembly* applied = subassembly->appliedSubassembly();
    // A subassembly without an applied result has no elements to draw.
    if (!applied) return;
    if (simple) {
        for (const TqRsCorridorLink* link : applied->links())
            drawSimpleLink(draw, subassembly, *link);
        for (const TqRsCorridorPoint* point : applied->points())
            drawSimplePoint(draw, subassembly, *point);
        return;
    }
    // Offsets and relative elevations in the labels are measured from here; if the assembly does
    // not open, the base stays at the origin.
    ZcGePoint2d base(0.0, 0.0);
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(subassembly->idAssembly(), ZcDb::kForRead);
        if (assembly.openStatus() == Zcad::eOk) base = assembly->position();
    }
    // The null view means scales of 1.0 and label texts at their own size.
    for (const TqRsCorridorPoint* point : applied->points())
        drawSinglePoint(draw, subassembly, base, *point, nullptr);
    for (const TqRsCorridorShape* shape : applied->shapes())
        drawSingleShape(draw, subassembly, base, *shape, nullptr);
    for (const TqRsCorridorLink* link : applied->links())
        drawSingleLink(draw, subassembly, base, *link, nullptr);
}
