#include "hostroadsheetplan.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemoview.h"
#include "hostroadprofiles.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

using HG = TqDbProfileViewBandStyleHG;
using Prim = tqheadless::RecordedPrimitive;

// How far a label's texts keep inside the view's sides (drawing units), and
// how close two texts' boxes come before they meet.
constexpr double kInset = 0.5;
constexpr double kTouch = 0.001;
// How far a band's stretch stops short of an element's end (metres) so
// that the element beyond it is not drawn as a sliver of no width.
constexpr double kShort = 1e-6;

// Whether the band leaves out a piece of the element's kind that its
// stretch cuts to no width: a tangent's or a curve's, not a spiral's, whose
// lines across the band would be drawn once more where the plan band and
// the bands over it meet.
bool slivered(int kind) {
    return kind != TqMtProfile::kElementTangent && kind != TqMtProfile::kElementCurveRight &&
           kind != TqMtProfile::kElementCurveLeft;
}

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool meets(const Box& o) const {
        return x0 < o.x1 - kTouch && o.x0 < x1 - kTouch && y0 < o.y1 - kTouch && o.y0 < y1 - kTouch;
    }
    Box moved(double dx) const { return {x0 + dx, y0, x1 + dx, y1}; }
};

Box textBox(const Prim& p) {
    const ZcGeVector3d along =
        p.direction.isZeroLength() ? ZcGeVector3d::kXAxis : p.direction.normal();
    const ZcGeVector3d up(-along.y, along.x, 0.0);
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const ZcGePoint3d& q : {p.center, p.center + along * p.width, p.center + up * p.height,
                                 p.center + along * p.width + up * p.height}) {
        box.x0 = std::min(box.x0, q.x), box.x1 = std::max(box.x1, q.x);
        box.y0 = std::min(box.y0, q.y), box.y1 = std::max(box.y1, q.y);
    }
    return box;
}

// An element of the plan band in the view: its kind, its stations and the
// drawing X of its part in the view, the texts standing over that part.
struct Element {
    int kind = -1;
    double start = 0, end = 0;
    double left = 0, right = 0;
    std::vector<Box> texts;
    double shift = 0;  // how far its label moves along the band
    bool crossesLeft = false, crossesRight = false, dropped = false;
};

// The names of the copies of the plan band's style: the diagram's, and
// each label's before its component and shift.
constexpr const wchar_t* kDiagramCopy = L"Лист: план, без подписей";
constexpr const wchar_t* kLabelCopy = L"Лист: план, подпись ";

// A copy of the plan band's style, made once, showing of the components
// listed those the plan band shows (a line the plan band leaves out, the
// lines across it at its elements' ends, is left out over it too), its
// texts moved along the band by the shift. It is the host's: one filed
// before is brought to that form again each time.
ZcDbObjectId planCopy(ZcDbDatabase* db, const ZcDbObjectId& plan, const std::wstring& name,
                      const std::vector<int>& shown, double shift) {
    ZcDbObjectPointer<HG> source(plan, ZcDb::kForRead);
    if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id = profileStyleNamed(TqPf::kStyleBandHG, name.c_str(), db);
    if (id.isNull()) id = newProfileStyle(TqPf::kStyleBandHG, name.c_str(), db);
    // A copy takes the plan band's name with the rest, and renaming it in the
    // style tree would rename the first entry of that name, the plan band's
    // own. So the copy is made outside the drawing, named there, and
    // brought in: the copy's name stays its key, by which it is found again.
    std::unique_ptr<HG> named(HG::cast(source->clone()));
    if (!named) return ZcDbObjectId::kNull;
    named->setName(name.c_str());
    ZcDbObjectPointer<HG> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk || style->copyFrom(named.get()) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    for (int i = 0; i < HG::kComponentCount; ++i)
        if (TqRsDisplayStyle* component = style->displayStyle2dAt(i))
            component->setVisible(component->visible() &&
                                  std::find(shown.begin(), shown.end(), i) != shown.end());
    if (shift != 0.0)
        for (int i = 0; i < HG::kLayoutCount; ++i)
            if (TqRsLabelLayout* layout = style->layoutAt(i))
                for (int k = 0; k < layout->count(); ++k)
                    if (auto* text = dynamic_cast<TqRsLabelEntityText*>(layout->at(k)))
                        text->offsetX() = text->offsetX().value() + shift;
    return id;
}

TqRsProfileViewBand* overBand(const ZcDbObjectId& style, double height, double from, double to) {
    auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeHorizontalGeometry);
    band->setStyle(style);
    band->setDescription(L"План трассы у края листа");
    band->setGap(-height);
    band->setUseStartStation(true);
    band->setStartStation(from);
    band->setUseEndStation(true);
    band->setEndStation(to);
    return band;
}

}  // namespace

bool sheetPlanCopy(const std::wstring& name) {
    return name == kDiagramCopy || name.starts_with(kLabelCopy);
}

SheetPlanLabels::~SheetPlanLabels() {
    for (TqRsProfileViewBand* band : over) delete band;
}

SheetPlanLabels sheetPlanLabelsInside(ZcDbDatabase* db, TqDbProfileView& sheet,
                                      const std::vector<Prim>& drawn,
                                      const ZcDbObjectId& planStyle) {
    SheetPlanLabels result;
    if (planStyle.isNull()) return result;

    double from = 0, to = 0, frameLeft = 0, frameRight = 0, height = 0;
    // The component that labels each kind of element (0 to 8), by the
    // plan band's label mode, and those of the band's diagram: the lines
    // across it at the elements' ends and each kind's line.
    int labels[9] = {};
    std::vector<int> diagramComponents{HG::kComponentVerticalTick};
    std::vector<Element> elements;
    std::vector<Box> others;  // the band's texts over no element (PIs, breaks)
    {
        TqDbProfileView* view = &sheet;
        from = view->startStation(), to = view->endStation();
        const auto X = [&](double s) { return view->transToAcad(s, 0.0, false).x; };
        frameLeft = std::min(X(from), X(to)), frameRight = std::max(X(from), X(to));
        double bottom = 0, top = 0;
        bool found = false;
        TqDbProfileViewBandSet* set = view->bandSet();
        for (int i = 0; set && i < set->bandBottomCount() && !found; ++i)
            if (const TqRsProfileViewBand* band = set->bandBottomAt(i);
                band && band->style() == planStyle) {
                ZcGePoint2d lo, hi;
                band->acadBound().getMinMaxPoints(lo, hi);
                bottom = lo.y, top = hi.y, height = band->height(), found = true;
            }
        if (!found) return result;
        {
            ZcDbObjectPointer<HG> style(planStyle, ZcDb::kForRead);
            if (style.openStatus() != Zcad::eOk) return result;
            for (int kind = 0; kind < 9; ++kind) {
                labels[kind] = style->labelComponent(kind);
                const int graph = HG::graphComponent(kind);
                if (std::find(diagramComponents.begin(), diagramComponents.end(), graph) ==
                    diagramComponents.end())
                    diagramComponents.push_back(graph);
            }
        }
        TqDbAlignment* alignment = nullptr;
        if (zcdbOpenObject(alignment, view->alignmentId(), ZcDb::kForRead) != Zcad::eOk)
            return result;
        TqMtProfile::openAlignmentBandHG(alignment);
        ZcArray<int> kinds, indexes;
        ZcArray<double> starts, ends;
        const bool listed = TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes);
        TqMtProfile::closeAlignmentBandHG();
        if (!listed) return result;
        for (int i = 0; i < kinds.length(); ++i) {
            if (ends[i] < from || starts[i] > to) continue;
            Element e;
            e.kind = kinds[i], e.start = starts[i], e.end = ends[i];
            e.left = X(std::max(e.start, from)), e.right = X(std::min(e.end, to));
            if (e.left > e.right) std::swap(e.left, e.right);
            elements.push_back(e);
        }
        for (const Prim& p : drawn) {
            if (p.kind != Prim::Kind::kText ||
                p.shown.find_first_not_of(L' ') == std::wstring::npos)
                continue;
            const Box box = textBox(p);
            const double middleY = (box.y0 + box.y1) / 2, middleX = (box.x0 + box.x1) / 2;
            if (middleY < bottom || middleY > top) continue;
            const auto own = std::find_if(elements.begin(), elements.end(), [&](const Element& e) {
                return middleX >= e.left && middleX <= e.right;
            });
            (own == elements.end() ? others : own->texts).push_back(box);
        }
    }

    // Which labels cross a side, and where each then goes: moved inside, or
    // left to the next sheet when that shows more of its element, or left
    // out where it would stand over a label drawn before it.
    const double inLeft = frameLeft + kInset, inRight = frameRight - kInset;
    int firstRight = -1, lastLeft = -1;
    std::vector<Box> kept = others;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        Element& e = elements[k];
        if (e.texts.empty()) continue;
        double low = 1e300, high = -1e300;
        for (const Box& b : e.texts) low = std::min(low, b.x0), high = std::max(high, b.x1);
        e.crossesLeft = low < frameLeft;
        e.crossesRight = high > frameRight;
        if ((e.crossesLeft || e.crossesRight) && high - low <= inRight - inLeft) {
            e.shift = low < inLeft ? inLeft - low : high > inRight ? inRight - high : 0.0;
            const double shown = std::min(e.end, to) - std::max(e.start, from);
            const bool cut = e.start < from || e.end > to;
            e.dropped = cut && shown < (e.end - e.start) / 2.0;
            for (const Box& b : e.texts)
                for (const Box& o : kept) e.dropped = e.dropped || b.moved(e.shift).meets(o);
        }
        if (e.crossesRight && firstRight < 0) firstRight = static_cast<int>(k);
        if (e.crossesLeft) lastLeft = static_cast<int>(k);
        if (!e.dropped)
            for (const Box& b : e.texts) kept.push_back(b.moved(e.shift));
    }
    if (firstRight < 0 && lastLeft < 0) return result;
    if (firstRight >= 0 && lastLeft >= firstRight) return result;

    // The plan band stops short of the elements at the sides; bands over it
    // draw their diagram and, one by one, their labels.
    std::vector<TqRsProfileViewBand*>& over = result.over;
    const ZcDbObjectId diagram = planCopy(db, planStyle, kDiagramCopy, diagramComponents, 0.0);
    double bandFrom = from, bandTo = to;
    const auto labelOf = [&](const Element& e, double a, double b) {
        if (e.dropped || e.texts.empty() || e.kind < 0 || e.kind > 8) return;
        const int component = labels[e.kind];
        char shift[32];
        std::snprintf(shift, sizeof shift, "%.3f", e.shift);
        const std::wstring name =
            kLabelCopy + std::to_wstring(component) + L" " +
            std::wstring(shift, shift + std::char_traits<char>::length(shift));
        const ZcDbObjectId style = planCopy(db, planStyle, name, {component}, e.shift);
        if (!style.isNull()) over.push_back(overBand(style, height, a, b));
    };
    // Where the plan band stops and the bands over it go on: at the end of
    // the elements at the side, or past the spirals next to them, so that
    // neither draws a spiral cut to no width there.
    if (lastLeft >= 0) {
        int last = lastLeft;
        while (last + 1 < static_cast<int>(elements.size()) - 1 &&
               slivered(elements[last + 1].kind) && (firstRight < 0 || last + 1 < firstRight))
            ++last;
        bandFrom = elements[last].end + kShort;
        if (!diagram.isNull()) over.push_back(overBand(diagram, height, from, elements[last].end));
        for (int k = 0; k <= last; ++k) {
            const Element& e = elements[k];
            // Its end in the stretch, which keeps it whole; the element
            // before it is cut off.
            labelOf(e, std::max(e.start, from) + (e.start >= from ? kShort : 0.0), e.end);
        }
        lastLeft = last;
    }
    if (firstRight >= 0) {
        int first = firstRight;
        while (first - 1 > std::max(lastLeft, 0) && slivered(elements[first - 1].kind)) --first;
        bandTo = elements[first].start - kShort;
        if (!diagram.isNull()) over.push_back(overBand(diagram, height, elements[first].start, to));
        for (std::size_t k = first; k < elements.size(); ++k) {
            const Element& e = elements[k];
            labelOf(e, e.start, std::min(e.end, to) - (e.end <= to ? kShort : 0.0));
        }
    }
    result.plan = planStyle;
    result.from = bandFrom;
    result.to = bandTo;
    return result;
}

void sheetPlanLabelsApply(TqDbProfileView& view, SheetPlanLabels& labels) {
    TqDbProfileViewBandSet* set = view.bandSet();
    if (!set || labels.plan.isNull()) return;
    for (int i = 0; i < set->bandBottomCount(); ++i)
        if (TqRsProfileViewBand* band = set->bandBottomAt(i);
            band && band->style() == labels.plan) {
            band->setUseStartStation(true);
            band->setStartStation(labels.from);
            band->setUseEndStation(true);
            band->setEndStation(labels.to);
            break;
        }
    for (TqRsProfileViewBand*& band : labels.over) {
        set->bandBottomAppend(band);
        band = nullptr;
    }
    labels.over.clear();
}

}  // namespace dozuv::road
