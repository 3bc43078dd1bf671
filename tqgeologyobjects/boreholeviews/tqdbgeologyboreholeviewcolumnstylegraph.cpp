/*
 * Draws the sounding column of a borehole: frontal and lateral resistance as two broken lines,
 * their values at the points, and a grid with texts of its own. drawColumn gets y from the view
 * and x offsets from transResistanceToAcad, whose scale comes from graphDivisor. For a label it
 * fills the static layout_data and then draws the layout, whose callbacks, registered by
 * connectToLayout, read that data back. The data is shared by all objects of the class, so filling
 * and drawing must stay together. Assignment and reading from a drawing have to leave the layout
 * connected, or its texts lose their values.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"

#include <cmath>
#include <memory>

#include "../internal/tqgosegments.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "com/colevariant.h"
#include "zrx/db.h"
#include "zrx/gi.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleGraph, L"TqDbGeologyBoreholeViewColumnStyle",
                     0, L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH",
                     {TqGo::kModuleName, L"Стиль колонки графика горизонта",
                      TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleGraph::LayoutData
    TqDbGeologyBoreholeViewColumnStyleGraph::layout_data;

namespace {

// Stands for "no place": transResistanceToAcad returns it, and drawColumn compares the view's y
// values with it by plain ==. It must therefore stay exactly the same double as the view's own
// marker, not a near one.
constexpr double kGraphNoValue = -1e20;

// The name under which the layout enters the base's registry; the constructor and operator= must
// pass the same one.
constexpr const wchar_t* kGraphLayoutName = L"Данные зондирования";
// The two value names tie three places together: connectToLayout registers them, createDefault
// builds the label texts from them and layout_FeatureGetValue compares with them. Use the
// constants, since a retyped name that differs by a letter would leave the value unset.
constexpr const wchar_t* kGraphFrontal = L"Лобовое сопротивление";
constexpr const wchar_t* kGraphLateral = L"Боковое сопротивление";
// Anchor numbers work the same way: registered in connectToLayout, set in the default texts, and
// answered by layout_FeatureGetLocation. The two must differ, or both texts would land on one
// point.
constexpr unsigned int kGraphAnchorFrontal = 92;
constexpr unsigned int kGraphAnchorLateral = 93;
// More grid lines than this in one run only paint the strip over.
constexpr int kGraphMaxGridLines = 100000;

// The divisor of the resistance scale: the range rounded out to whole units.
double graphDivisor(const TqDbGeologyBorehole* borehole) {
    // These start values stand if resistanceRange leaves them alone; the divisor is then trunc(11)
    // - max(trunc(-1), 0) = 11.
    double minimum = 0.0, maximum = 10.0;
    borehole->resistanceRange(minimum, maximum);
    // Adding 1 before cutting leaves room above a whole maximum too: 12.4 and 12 both give 13.
    const double upper = std::trunc(maximum + 1.0);
    // The lower bound never goes under 0: a minimum of 0.4 gives trunc(-0.6), which is held at 0.
    // A minimum below 2 thus leaves the divisor equal to the upper bound.
    const double lower = std::max(std::trunc(minimum - 1.0), 0.0);
    // Can be 0 or negative when the maximum is below 0: a maximum of -0.5 gives trunc(0.5) - 0 =
    // 0, one of -5 gives -4. Callers test for this before dividing.
    return upper - lower;
}

}  // namespace

// Components are found by place, so the names below must keep the order of the index constants:
// after the base's three, the first name lands at kFrontal = 3 and the fourth at kLabel = 6. A new
// component belongs at the end.
TqDbGeologyBoreholeViewColumnStyleGraph::TqDbGeologyBoreholeViewColumnStyleGraph()
    : m_layoutLabel(nullptr) {
    setWidth(15.0);
    setTitleTextContent(L"Графики зондирования");
    // The grid's name begins with the Latin C, as stored drawings have it.
    for (const wchar_t* name : {L"График лобового сопротивления", L"График бокового сопротивления",
                                L"Cетка", L"Подписи графиков"})
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
    connectToLayout(&m_layoutLabel, kGraphLayoutName);
}

// Appends no components of its own: the body leaves the whole copy to operator=, and the plan list
// is left to the base's assignment. Appending the four names here as well would risk doubling
// them.
TqDbGeologyBoreholeViewColumnStyleGraph::TqDbGeologyBoreholeViewColumnStyleGraph(
    const TqDbGeologyBoreholeViewColumnStyleGraph& other)
    : TqDbGeologyBoreholeViewColumnStyle(), m_layoutLabel(nullptr) {
    *this = other;
}

// Copies the base part first, then the grid settings and the label, and connects the label last.
// The copied layout may bring registered values with it, but connectToLayout clears them before
// registering, so one set remains.
TqDbGeologyBoreholeViewColumnStyleGraph& TqDbGeologyBoreholeViewColumnStyleGraph::operator=(
    const TqDbGeologyBoreholeViewColumnStyleGraph& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbGeologyBoreholeViewColumnStyle::operator=(other);
    m_gridElevationStep = other.m_gridElevationStep;
    m_gridResistanceStep = other.m_gridResistanceStep;
    m_showGridText = other.m_showGridText;
    m_layoutLabel = other.m_layoutLabel;
    // The base emptied its registry; the layout enters it once again.
    connectToLayout(&m_layoutLabel, kGraphLayoutName);
    return *this;
}

TqDbGeologyBoreholeViewColumnStyleGraph::~TqDbGeologyBoreholeViewColumnStyleGraph() = default;

// The copy constructor runs operator=, so the new object has its own connected layout; it belongs
// to the caller.
ZcRxObject* TqDbGeologyBoreholeViewColumnStyleGraph::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBoreholeViewColumnStyleGraph(*this);
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleGraph::copyFrom(const ZcRxObject* other) {
    return copyFromOwnClass(*this, other);
}

// The four accessors look up a component by its place in the plan list. drawColumn checks such a
// result for null before use.
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleGraph::displayFrontal() const {
    return component(kFrontal);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleGraph::displayLateral() const {
    return component(kLateral);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleGraph::displayGrid() const {
    return component(kGrid);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleGraph::displayLabel() const {
    return component(kLabel);
}

double TqDbGeologyBoreholeViewColumnStyleGraph::gridResistanceStep() const {
    assertReadEnabled();
    return m_gridResistanceStep;
}
// Stored without a range check, as is the elevation step. drawColumn tests the steps with "> 0.0",
// which also turns away NaN.
void TqDbGeologyBoreholeViewColumnStyleGraph::setGridResistanceStep(double step) {
    assertWriteEnabled();
    m_gridResistanceStep = step;
}
double TqDbGeologyBoreholeViewColumnStyleGraph::gridElevationStep() const {
    assertReadEnabled();
    return m_gridElevationStep;
}
void TqDbGeologyBoreholeViewColumnStyleGraph::setGridElevationStep(double step) {
    assertWriteEnabled();
    m_gridElevationStep = step;
}
bool TqDbGeologyBoreholeViewColumnStyleGraph::showGridText() const {
    assertReadEnabled();
    return m_showGridText;
}
void TqDbGeologyBoreholeViewColumnStyleGraph::setShowGridText(bool show) {
    assertWriteEnabled();
    m_showGridText = show;
}

// Hands out the member itself, so edits to the texts show at the next drawColumn.
TqRsLabelLayout& TqDbGeologyBoreholeViewColumnStyleGraph::layoutLabel() {
    return m_layoutLabel;
}

// Hooks the layout to this class: the base registers it under its name, then its feature data is
// refilled with the callbacks, the two values and the two anchors.
void TqDbGeologyBoreholeViewColumnStyleGraph::connectToLayout(TqRsLabelLayout* layout,
                                                              const CString& name) {
    TqDbGeologyBoreholeViewColumnStyle::connectToLayout(layout, name);
    TqStFeatureData& data = layout->featureData();
    // Emptied first because operator= connects a layout that has been connected before; otherwise
    // the values and anchors would be listed twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    // Registered as texts; the default label shows them as plain numbers.
    data.valueAppend(tqstDefaultValue(1, kGraphFrontal, 0), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(1, kGraphLateral, 0), 1, 0, 0);
    data.locationAppend(L"Точка лобового сопротивления", kGraphAnchorFrontal, false);
    data.locationAppend(L"Точка бокового сопротивления", kGraphAnchorLateral, false);
}

// Answers where an anchor lies, from the layout_data set just before the draw. Both anchors share
// one y and differ in x. For another number the point stays as the caller passed it.
int TqDbGeologyBoreholeViewColumnStyleGraph::layout_FeatureGetLocation(unsigned int number,
                                                                       ZcGePoint2d& point,
                                                                       const TqRsLabelEntity*) {
    if (number == kGraphAnchorFrontal) point.set(layout_data.frontalX, layout_data.y);
    if (number == kGraphAnchorLateral) point.set(layout_data.lateralX, layout_data.y);
    return 1;
}

// Gives the raw resistance as a number and ignores the format argument. An unknown name leaves
// value untouched and still answers 1.
int TqDbGeologyBoreholeViewColumnStyleGraph::layout_FeatureGetValue(const CString& name,
                                                                    COleVariant& value,
                                                                    const TqStValue*) {
    if (name == kGraphFrontal) value = layout_data.frontal;
    if (name == kGraphLateral) value = layout_data.lateral;
    return 1;
}

// Gives an offset, not a coordinate: drawColumn adds the strip's left edge. Both graphs and the
// grid use it, which keeps the curves in step with the grid lines.
double TqDbGeologyBoreholeViewColumnStyleGraph::transResistanceToAcad(
    double value, TqDbGeologyBorehole* borehole) const {
    assertReadEnabled();
    if (!borehole) return kGraphNoValue;
    const double divisor = graphDivisor(borehole);
    // A range that rounds to nothing (or less) has no scale.
    if (!(divisor > 0.0)) return kGraphNoValue;
    // With a width of 15 and a divisor of 11, a value of 5.5 lies at 15 * 5.5 / 11 = 7.5.
    return width() * value / divisor;
}

// Resets the grid settings and rebuilds the label from two texts, one for each resistance, each
// anchored at its own curve.
void TqDbGeologyBoreholeViewColumnStyleGraph::createDefault() {
    assertWriteEnabled();
    m_gridElevationStep = 1.0;
    m_gridResistanceStep = 1.0;
    m_showGridText = true;
    // Without this a second call would add another pair of texts on top of the first.
    m_layoutLabel.removeAll();
    const struct {
        const wchar_t* name;
        const wchar_t* value;
        unsigned int anchor;
    } texts[] = {{L"Значение лобового сопротивления", kGraphFrontal, kGraphAnchorFrontal},
                 {L"Значение бокового сопротивления", kGraphLateral, kGraphAnchorLateral}};
    for (const auto& t : texts) {
        auto* text = new TqRsLabelEntityText(nullptr);
        text->setName(t.name);
        {
            // The value is made just to get its format string and is deleted at the end of this
            // block. Without a value the text gets empty contents.
            std::unique_ptr<TqStValue> value(tqstDefaultValue(2, t.value, 0));
            text->contents() = value ? value->formatString() : CString();
        }
        text->anchorEntity() = CString(L"<ОБЪЕКТ>");
        text->anchorPoint() = t.anchor;
        text->angle() = 0.0;
        text->height() = 1.0;
        text->offsetX() = 0.0;
        text->offsetY() = 0.5;
        text->attachment() = 7u;
        text->color() = tqedStringToColor(L"7");
        // An accepted text passes to the layout; a refused one is still owned here and has to be
        // deleted.
        if (!m_layoutLabel.append(text)) delete text;
    }
}

// Draws segment by segment down the sounding points, with the labels in the same pass, and then
// the grid over them. Marker and end points of selectable lines go through the recorder.
int TqDbGeologyBoreholeViewColumnStyleGraph::drawColumn(ZcGiWorldDraw* draw,
                                                        TqDbGeologyBoreholeView* view,
                                                        TqDbGeologyBorehole* borehole,
                                                        TqRsGeologyBoreholeViewColumn* column,
                                                        int& marker, ZcGePoint2dArray& starts,
                                                        ZcGePoint2dArray& ends) {
    assertReadEnabled();
    if (!draw || !isView2D(draw)) return 0;
    if (!view || !borehole || !column) return 1;
    const ZcGeBoundBlock2d box = column->acadBound();
    const double left = box.minPoint().x, right = box.maxPoint().x;
    const double bottom = box.minPoint().y, top = box.maxPoint().y;
    const double elevation = borehole->elevation();
    // Without a resistance scale there is no graph and no grid text.
    const bool scaled = graphDivisor(borehole) > 0.0;
    tqgo::SegmentRecorder record{draw, marker, starts, ends};
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Gives the component if it exists and is visible in this view, else null, so one call serves
    // as test and as lookup.
    const auto shows = [&](int index) {
        TqRsDisplayStyle* c = component(index);
        return c && c->visibleForDraw(view) ? c : nullptr;
    };
    // The argument order is lateral before frontal for positions and values, as in LayoutData; the
    // braces below fill that struct by position, so a changed field order would swap the two
    // silently.
    const auto label = [&](double lateralX, double frontalX, double y, double lateral,
                           double frontal) {
        layout_data = LayoutData{lateralX, frontalX, y, lateral, frontal};
        m_layoutLabel.drawLayout(draw, view);
    };

    // Goes over pairs of neighbours: n points give n - 1 segments, and a single point gives none.
    // Without a scale the loop is skipped.
    for (int i = 0; scaled && i < borehole->resistanceCount() - 1; ++i) {
        const int j = i + 1;
        const double yi = view->transElevationToAcad(elevation - borehole->resistanceDepthAt(i));
        const double yj = view->transElevationToAcad(elevation - borehole->resistanceDepthAt(j));
        // A segment needs both its ends. A point without a place in the view therefore drops the
        // segment before it and the one after it.
        const bool placed = yi != kGraphNoValue && yj != kGraphNoValue;
        // Frontal and lateral values share one scale, so the two curves can be compared directly.
        const double fi = left + transResistanceToAcad(borehole->frontalValueAt(i), borehole);
        const double fj = left + transResistanceToAcad(borehole->frontalValueAt(j), borehole);
        const double li = left + transResistanceToAcad(borehole->lateralValueAt(i), borehole);
        const double lj = left + transResistanceToAcad(borehole->lateralValueAt(j), borehole);
        if (TqRsDisplayStyle* frontal = shows(kFrontal); frontal && placed) {
            // Set anew for each segment, because the other graph and the labels of the same pass
            // change the traits in between.
            frontal->setSubEntityTraits(&traits, view);
            record.segment(ZcGePoint2d(fi, yi), ZcGePoint2d(fj, yj));
        }
        if (TqRsDisplayStyle* lateral = shows(kLateral); lateral && placed) {
            lateral->setSubEntityTraits(&traits, view);
            record.segment(ZcGePoint2d(li, yi), ZcGePoint2d(lj, yj));
        }
        if (TqRsDisplayStyle* labels = shows(kLabel)) {
            labels->setSubEntityTraits(&traits, view);
            // Labels the upper point of the pair, even if the lower one has no place.
            if (yi != kGraphNoValue)
                label(li, fi, yi, borehole->lateralValueAt(i), borehole->frontalValueAt(i));
            // The last point is never the upper one of a pair, so the last pair labels it as well.
            // With 3 points, i = 0 labels point 0, and i = 1 labels points 1 and 2: none is missed
            // or labelled twice.
            if (j == borehole->resistanceCount() - 1 && yj != kGraphNoValue)
                label(lj, fj, yj, borehole->lateralValueAt(j), borehole->frontalValueAt(j));
        }
    }

    // Leaving here with a hidden grid also drops the grid texts, which are drawn in the resistance
    // loop below.
    TqRsDisplayStyle* grid = shows(kGrid);
    if (!grid) return 1;
    // The grid is one selectable part: its marker goes with its first line.
    bool marked = false;
    const auto gridLine = [&](const ZcGePoint2d& from, const ZcGePoint2d& to) {
        grid->setSubEntityTraits(&traits, view);
        if (!marked) {
            marked = true;
            record.segment(from, to);
            return;
        }
        // Later lines go straight to the geometry with marker -1, so they do not become selectable
        // parts of their own.
        const ZcGePoint3d points[2] = {ZcGePoint3d(from.x, from.y, 0.0),
                                       ZcGePoint3d(to.x, to.y, 0.0)};
        draw->geometry().polyline(2, points, nullptr, -1);
    };
    // A step of 0 or less would never reach the end of its run.
    if (scaled && m_gridResistanceStep > 0.0) {
        const double w = width();
        for (int k = 1; k <= kGraphMaxGridLines; ++k) {
            // Multiplied from k rather than summed up, so rounding errors do not pile up over many
            // lines.
            const double r = k * m_gridResistanceStep;
            const double d = transResistanceToAcad(r, borehole);
            // A line on the right edge is still drawn: with width 15, divisor 11 and step 1, k =
            // 11 gives 15 and k = 12 gives 16.36, which ends the loop. Written with "!" so that
            // NaN ends it too.
            if (!(d <= w)) break;
            gridLine(ZcGePoint2d(left + d, top), ZcGePoint2d(left + d, bottom));
            if (m_showGridText) {
                // Both anchors and both values are given the same place and number, so a layout
                // using either of them shows the resistance of this line. It does not depend on
                // the label component being visible.
                label(left + d, left + d, top, r, r);
                grid->setSubEntityTraits(&traits, view);
            }
        }
    }
    // Depth lines need no resistance scale, so they are drawn for a borehole without one too.
    if (m_gridElevationStep > 0.0) {
        const double depth = borehole->depth();
        for (int k = 1; k <= kGraphMaxGridLines; ++k) {
            const double c = k * m_gridElevationStep;
            // A depth of 5.5 with step 1 gives lines at 1 to 5; a depth of exactly 5 still gets
            // the line at 5.
            if (c > depth) break;
            const double y = view->transElevationToAcad(elevation - c);
            // Skips just this line; a deeper one may have a place again.
            if (y == kGraphNoValue) continue;
            gridLine(ZcGePoint2d(left, y), ZcGePoint2d(right, y));
        }
    }
    return 1;
}

// The order of the writes is the record's format: base part, version, label, elevation step,
// resistance step, text flag. dwgInFields must read in the same order, and a new field needs a
// higher version number.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleGraph::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_layoutLabel.dwgOutFields(filer);
    filer->writeDouble(m_gridElevationStep);
    filer->writeDouble(m_gridResistanceStep);
    filer->writeBool(m_showGridText);
    return filer->filerStatus();
}

// Reads into locals and changes the label and grid members after the last status check. The base
// part has already been read by then, so it is not covered by this.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleGraph::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Read apart, so that a damaged record keeps the label and the grid.
    TqRsLabelLayout read(nullptr);
    read.setOwnerStyle(this);
    if ((es = read.dwgInFields(filer)) != Zcad::eOk) return es;
    double elevationStep = m_gridElevationStep, resistanceStep = m_gridResistanceStep;
    bool showText = m_showGridText;
    filer->readDouble(&elevationStep);
    filer->readDouble(&resistanceStep);
    filer->readBool(&showText);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The layout read from the file was never connected. The member's own callbacks and registered
    // values are therefore kept aside and put back after the assignment; without them the texts
    // would find neither values nor anchors.
    const TqStFeatureData features = m_layoutLabel.featureData();
    m_layoutLabel = read;
    m_layoutLabel.featureData() = features;
    m_layoutLabel.setOwnerStyle(this);
    m_gridElevationStep = elevationStep;
    m_gridResistanceStep = resistanceStep;
    m_showGridText = showText;
    return Zcad::eOk;
}
