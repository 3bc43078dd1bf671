/*
 * Draws a borehole strip that groups consecutive layers of equal consistency into runs and gives
 * each run a hatch and a frame. The constructor fills the component lists in a fixed order, and
 * the accessors and drawColumn find components by their place in them. drawColumn first walks the
 * layers and collects runs as elevations, then converts each run to drawing coordinates, hatches
 * it through hatchOf and frames it. Copying and filing lean on the base class, since the style has
 * no fields of its own; the record adds just a version number after the base's data.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"

#include <memory>

#include "../internal/tqgosegments.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "zrx/db.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleConsistency,
                     L"TqDbGeologyBoreholeViewColumnStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY",
                     {TqGo::kModuleName, L"Стиль колонки консистенции", TqGo::kFillerTabsBlank})

namespace {

// The hatch components by consistency code.
const wchar_t* const
    kConsistencyHatchNames[TqDbGeologyBoreholeViewColumnStyleConsistency::kHatchCount] = {
        L"Твердая (маловлажная)",     L"Полутвердая",     L"Тугопластичная",
        L"Пластичная (влажная)",      L"Мягкопластичная", L"Текучепластичная",
        L"Текучая (насыщенная водой)"};

// Layers of one consistency, top to bottom, as elevations.
struct ConsistencyRun {
    // Taken from the element as it is, so it may lie outside 0 to 6; hatchOf sorts that out when
    // the run is drawn.
    int code;
    double top;
    double bottom;
};

}  // namespace

// The order of the appends is a rule: the border and then the hatch must land on kBorder and
// kHatch behind the base's three components, and the hatch styles must follow the consistency
// codes, because hatchOf uses the code as index.
TqDbGeologyBoreholeViewColumnStyleConsistency::TqDbGeologyBoreholeViewColumnStyleConsistency() {
    setWidth(15.0);
    setTitleTextContent(L"Консистенция");
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(L"Границы штриховки", this, true, false));
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(L"Штриховка", this, true, false));
    for (const wchar_t* name : kConsistencyHatchNames)
        m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(CString(name), this));
}

// The base is default-constructed and no components are appended here; the assignment has to bring
// them over from the other style.
TqDbGeologyBoreholeViewColumnStyleConsistency::TqDbGeologyBoreholeViewColumnStyleConsistency(
    const TqDbGeologyBoreholeViewColumnStyleConsistency& other)
    : TqDbGeologyBoreholeViewColumnStyle() {
    *this = other;
}

TqDbGeologyBoreholeViewColumnStyleConsistency&
TqDbGeologyBoreholeViewColumnStyleConsistency::operator=(
    const TqDbGeologyBoreholeViewColumnStyleConsistency& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbGeologyBoreholeViewColumnStyle::operator=(other);
    return *this;
}

TqDbGeologyBoreholeViewColumnStyleConsistency::~TqDbGeologyBoreholeViewColumnStyleConsistency() =
    default;

ZcRxObject* TqDbGeologyBoreholeViewColumnStyleConsistency::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBoreholeViewColumnStyleConsistency(*this);
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleConsistency::copyFrom(const ZcRxObject* other) {
    return copyFromOwnClass(*this, other);
}

// The code is checked against the actual length of the list as well as kHatchCount, so a style
// holding fewer hatch components gives null instead of reading past the end. With seven
// components, code 6 gives the last one and codes -1 and 7 give null.
TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::hatchOf(int code) const {
    assertReadEnabled();
    return code >= 0 && code < kHatchCount && code < displayHatchStyle2dCount()
               ? displayHatchStyle2dAt(code)
               : nullptr;
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayBorder() const {
    return component(kBorder);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatch() const {
    return component(kHatch);
}

// This and the six accessors below are fixed codes passed to hatchOf, 0 here up to 6 in
// displayHatchRun, so callers must expect null from them too.
TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchSolid() const {
    return hatchOf(0);
}

TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchHalfsolid()
    const {
    return hatchOf(1);
}

TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchHardplastic()
    const {
    return hatchOf(2);
}

TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchPlastic() const {
    return hatchOf(3);
}

TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchSoftplastic()
    const {
    return hatchOf(4);
}

TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchRunplastic()
    const {
    return hatchOf(5);
}

TqRsDisplayHatchStyle* TqDbGeologyBoreholeViewColumnStyleConsistency::displayHatchRun() const {
    return hatchOf(6);
}

// There is no label to rebuild, so the components keep whatever settings they have.
void TqDbGeologyBoreholeViewColumnStyleConsistency::createDefault() {
    assertWriteEnabled();
}

// Works in two passes: the layers are merged into runs first, and drawing starts once all runs are
// known. Layers with codes 2, 2, 5 and bounds 100 to 98, 98 to 95 and 95 to 90 give two runs: code
// 2 from 100 to 95 and code 5 from 95 to 90.
int TqDbGeologyBoreholeViewColumnStyleConsistency::drawColumn(ZcGiWorldDraw* draw,
                                                              TqDbGeologyBoreholeView* view,
                                                              TqDbGeologyBorehole* borehole,
                                                              TqRsGeologyBoreholeViewColumn* column,
                                                              int& marker, ZcGePoint2dArray& starts,
                                                              ZcGePoint2dArray& ends) {
    assertReadEnabled();
    if (!draw || !isView2D(draw)) return 0;
    if (!view || !borehole || !column) return 1;
    TqRsDisplayStyle* hatchComponent = displayHatch();
    // The hatch component switches the whole column, borders included.
    if (borehole->elementCount() == 0 || !hatchComponent || !hatchComponent->visibleForDraw(view))
        return 1;
    // The box gives just the left and right edges; the heights come from the elevations of the
    // runs.
    const ZcGeBoundBlock2d box = column->acadBound();
    const double x0 = box.minPoint().x, x1 = box.maxPoint().x;

    // Layers whose element does not open are passed over and break no run.
    ZcArray<ConsistencyRun> runs;
    // Tells whether current holds a started run. Code 0 is a real consistency, so the zeroed
    // struct could not show this by itself.
    bool open = false;
    ConsistencyRun current{};
    for (int i = 0; i < borehole->elementCount(); ++i) {
        const TqRsGeologyBoreholeElement* layer = borehole->elementAt(i);
        ZcDbObjectPointer<TqDbGeologyElement> element(layer->elementId(), ZcDb::kForRead);
        if (element.openStatus() != Zcad::eOk) continue;
        const int code = element->consistency();
        if (!open) {
            current.code = code;
            current.top = layer->elevationUpperAbsolute();
            current.bottom = current.top - layer->power();
            open = true;
        } else if (code != current.code) {
            // A change of code closes the run with the bottom of the last opened layer and starts
            // the next at this layer's top.
            runs.append(current);
            current.code = code;
            current.top = layer->elevationUpperAbsolute();
        }
        // Each opened layer moves the bottom down, so a run also spans a passed-over layer lying
        // between two layers of its code.
        current.bottom = layer->elevationBottomAbsolute();
    }
    // The last run has no change of code after it to close it. If no element opened, there is
    // nothing to append.
    if (open) runs.append(current);

    TqRsDisplayStyle* border = displayBorder();
    tqgo::SegmentRecorder record{draw, marker, starts, ends};
    for (const ConsistencyRun& run : runs) {
        // The rectangle is held by two corners: a is bottom left and b is top right.
        const ZcGePoint2d a(x0, view->transElevationToAcad(run.bottom));
        const ZcGePoint2d b(x1, view->transElevationToAcad(run.top));
        // A code without hatch component (none, or out of range) leaves the
        // run unhatched.
        if (TqRsDisplayHatchStyle* pattern = hatchOf(run.code)) {
            // The outline returns to its first corner, which makes five points. The bulge list
            // needs one entry per point, and zero means a straight edge.
            ZcGePoint2dArray loop;
            for (const ZcGePoint2d& p : {a, ZcGePoint2d(a.x, b.y), b, ZcGePoint2d(b.x, a.y), a})
                loop.append(p);
            ZcGeDoubleArray bulges;
            for (int k = 0; k < loop.length(); ++k) bulges.append(0.0);
            auto hatch = std::make_unique<ZcDbHatch>();
            hatch->appendLoop(ZcDbHatch::kPolyline, loop, bulges);
            // Angle and scale first: the pattern is laid out when it is set.
            hatch->setPatternAngle(pattern->angle());
            hatch->setPatternScale(pattern->scale());
            hatch->setPattern(pattern->type(), pattern->hatchName().GetString());
            hatch->setAssociative(false);
            hatch->setElevation(0.0);
            hatch->evaluateHatch();
            hatchComponent->setSubEntityTraits(&draw->subEntityTraits(), view);
            hatchComponent->setEntityProperties(hatch.get(), view);
            if (tqbsIsDrawPreview())
                hatch->worldDraw(draw);
            else
                draw->geometry().draw(hatch.get());
        }
        // The frame comes after the hatch so that it lies on top, and it is drawn for unhatched
        // runs as well.
        if (border && border->visibleForDraw(view)) {
            border->setSubEntityTraits(&draw->subEntityTraits(), view);
            // The two remaining corners: ab is bottom right, ba is top left.
            const ZcGePoint2d ab(b.x, a.y), ba(a.x, b.y);
            record.segment(a, ab);
            record.segment(a, ba);
            record.segment(ab, b);
            record.segment(ba, b);
        }
    }
    return 1;
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleConsistency::dwgOutFields(
    ZcDbDwgFiler* filer) const {
    // The version follows the base's data even though no fields come after it; dwgInFields must
    // read the two in the same order.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleConsistency::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
