/*
 * Owns the labels placed on a geological section, draws them in a view, and starts the generators
 * that label the section's boreholes, probes, aquifers and elements. For a placed label,
 * generateLabels stores the section, view and label in the static layout_data, connects the
 * callbacks to the label's style, draws, and disconnects again. While drawing, the style asks
 * those callbacks for values and positions, and they answer from layout_data, so it has to be
 * filled before drawLabel runs. Generated labels take another path: a temporary
 * TqRsGeologySectionGenerator is set up for each call and nothing of it is stored here.
 */
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqrsgeologysectionlabel.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi.h"

// The callbacks are static and receive no pointer to the set, so this shared record is their only
// link to the label being drawn. It holds one label at a time.
TqRsGeologySectionLabelSet::LayoutData TqRsGeologySectionLabelSet::layout_data;

namespace {

// These names are keys as well as captions: connectToLabelStylePoint registers them and
// layout_FeatureGetValue compares against the same constants. They stand for the element's number,
// description, thickness, bottom elevation and roof elevation.
constexpr const wchar_t* kLabelSetElementNumber = L"Номер ИГЭ";
constexpr const wchar_t* kLabelSetElementDescription = L"Описание ИГЭ";
constexpr const wchar_t* kLabelSetElementPower = L"Мощность ИГЭ";
constexpr const wchar_t* kLabelSetElementBottom = L"Абсолютная отметка подошвы ИГЭ";
constexpr const wchar_t* kLabelSetElementRoof = L"Абсолютная отметка коровли ИГЭ";

// Even-odd test: counts the edges crossed by a ray running from p towards larger x, each crossing
// flipping the result. For a square from (0,0) to (10,10) and p = (5,5), only the side at x = 10
// lies to the right, so one flip gives inside. An empty outline gives false.
bool outlineContains(const ZcArray<ZcGePoint2d>& outline, const ZcGePoint2d& p) {
    bool inside = false;
    const int n = outline.length();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const ZcGePoint2d& a = outline[i];
        const ZcGePoint2d& b = outline[j];
        // The strict comparison on both ends counts a vertex lying level with p once for a
        // boundary passing through it. It also rejects horizontal edges before the division, so
        // b.y - a.y is never zero there.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The roof and the bottom of the stratum around a (station, elevation)
// point, along the vertical through it; false outside every stratum.
bool stratumAround(const TqDbGeologySection& section, const ZcGePoint2d& p, double& roof,
                   double& bottom) {
    ZcArray<ZcGePoint2d> nodes;
    section.getPointCoordiante(nodes, TqGo::kSectionDrawMode0);
    for (int i = 0; i < section.polygonCount(); ++i) {
        int element = -1;
        ZcArray<int> numbers;
        section.getPolygon(i, element, numbers);
        ZcArray<ZcGePoint2d> outline;
        // Polygon numbers are 1-based indices into nodes, so number 1 is nodes[0]. Numbers outside
        // the list are dropped, and an outline left with fewer than three points is passed over.
        for (int number : numbers)
            if (number >= 1 && number <= nodes.length()) outline.append(nodes[number - 1]);
        if (outline.length() < 3 || !outlineContains(outline, p)) continue;
        bool above = false, below = false;
        const int n = outline.length();
        // Each edge spanning p.x is cut by the vertical through p, keeping the nearest cut above
        // and the nearest below. With cuts at 100, 96, 90 and 85 and p.y = 98, the roof is 100 and
        // the bottom 96, so a folded outline yields only the part around p.
        for (int k = 0, j = n - 1; k < n; j = k++) {
            const ZcGePoint2d& a = outline[j];
            const ZcGePoint2d& b = outline[k];
            // Vertical edges are skipped because the interpolation divides by b.x - a.x; their end
            // points are still covered by the neighbouring slanted or level edges.
            if (a.x == b.x || p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) continue;
            // Linear interpolation along the edge: from (0,100) to (20,90) at p.x = 5 it gives 100
            // - 10 * 5 / 20 = 97.5.
            const double y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
            if (y >= p.y && (!above || y < roof)) {
                roof = y;
                above = true;
            }
            if (y <= p.y && (!below || y > bottom)) {
                bottom = y;
                below = true;
            }
        }
        // The first polygon containing p decides, and later ones are not tried. The two outputs
        // are meaningful only when the result is true.
        return above && below;
    }
    return false;
}

ZcGePoint2d drawingPoint(TqDbBaseView* view, const ZcGePoint2d& stationElevation) {
    const ZcGePoint3d point = view->transToAcadForGeology(stationElevation);
    return ZcGePoint2d(point.x, point.y);
}

// The generator lives only for this call. Type and style must be set before generateLabels, which
// works from them.
void runGenerator(ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view,
                  TqRsGeologySectionGenerator::GeneratorType type, const ZcDbObjectId& style) {
    TqRsGeologySectionGenerator generator;
    generator.setGeneratorType(type, style);
    generator.generateLabels(draw, section, view);
}

}  // namespace

TqRsGeologySectionLabelSet::TqRsGeologySectionLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

// The labels are owned through raw pointers and freed in the destructor, so sharing them between
// two sets would delete them twice. A copy therefore starts with no labels, and assignment leaves
// the target's own labels in place.
TqRsGeologySectionLabelSet::TqRsGeologySectionLabelSet(const TqRsGeologySectionLabelSet& other)
    : TqRsObject(other) {}

TqRsGeologySectionLabelSet& TqRsGeologySectionLabelSet::operator=(
    const TqRsGeologySectionLabelSet& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    return *this;
}

TqRsGeologySectionLabelSet::~TqRsGeologySectionLabelSet() {
    for (TqRsGeologySectionLabel* label : m_labels) delete label;
}

int TqRsGeologySectionLabelSet::labelCount() const {
    assertReadEnabled();
    return m_labels.length();
}

// The set keeps ownership of the returned label; the pointer is dead once the label is removed or
// the set is read in again. An index out of range gives null.
TqRsGeologySectionLabel* TqRsGeologySectionLabelSet::labelAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labels.length() ? m_labels[index] : nullptr;
}

// Takes ownership: the label must be allocated with new and must not be deleted by the caller
// afterwards. It receives the set's owner object, as labels read from a file do. A null label is
// ignored.
void TqRsGeologySectionLabelSet::labelAppend(TqRsGeologySectionLabel* label) {
    if (!label) return;
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    m_labels.append(label);
}

// Deletes the label and moves the later ones down by one, which also changes the selection markers
// they get at the next drawing.
void TqRsGeologySectionLabelSet::labelRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_labels.length()) return;
    delete m_labels[index];
    m_labels.removeAt(index);
}

void TqRsGeologySectionLabelSet::labelRemoveAll() {
    assertWriteEnabled();
    for (TqRsGeologySectionLabel* label : m_labels) delete label;
    m_labels.setLogicalLength(0);
}

// The labels belong to the same database object as the set, so a change of owner has to be passed
// on to them.
void TqRsGeologySectionLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (TqRsGeologySectionLabel* label : m_labels) label->setOwnerDbObject(owner);
}

Zcad::ErrorStatus TqRsGeologySectionLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The count goes ahead of the labels, forming the list that dwgInFields reads back through
    // tqbsReadList.
    filer->writeInt32(m_labels.length());
    for (const TqRsGeologySectionLabel* label : m_labels) label->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Labels are collected here first, so a failure midway frees the ones already read and leaves
    // the present labels untouched. Only after the whole list has been read are the old ones
    // deleted and the new ones handed over.
    std::vector<std::unique_ptr<TqRsGeologySectionLabel>> read;
    es = tqbsReadList(filer, [&] {
        auto label = std::make_unique<TqRsGeologySectionLabel>(ownerDbObject());
        const Zcad::ErrorStatus status = label->dwgInFields(filer);
        read.push_back(std::move(label));
        return status;
    });
    if (es != Zcad::eOk) return es;
    labelRemoveAll();
    for (auto& label : read) m_labels.append(label.release());
    return filer->filerStatus();
}

void TqRsGeologySectionLabelSet::generateLabels(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                                TqDbBaseView* view, ZcArray<int>*) const {
    // Set ahead of the null check, so a call without a view also clears the view kept from an
    // earlier drawing, and layout_FeatureGetLocation then leaves its point alone.
    layout_data.section = section;
    layout_data.view = view;
    if (!view) return;
    const ZcGeBoundBlock2d range = view->bound();
    assertReadEnabled();
    for (int i = 0; i < m_labels.length(); ++i) {
        TqRsGeologySectionLabel* label = m_labels[i];
        // The view's range is tested against the label's main point only; where the offset point
        // lies does not matter.
        if (!label->visibility() || !range.contains(label->positionSE())) continue;
        layout_data.label = label;
        // A label whose style is gone is left out rather than stopping the
        // host.
        ZcDbObjectPointer<TqDbLabelStyle> style(label->styleId(), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) continue;
        if (style->visibility().value()) {
            // Markers are negative and follow the list index: label 0 gets -1, label 4 gets -5,
            // and the index comes back as -1 - marker. Skipped labels still use up their index, so
            // the mapping holds whatever is hidden.
            draw->subEntityTraits().setSelectionMarker(-1 - i);
            connectToLabelStylePoint(style.object());
            label->drawLabel(draw, style.object(), view);
            // The style object can serve other labels, so the callbacks are taken off as soon as
            // this one is drawn.
            disconnectFromLabelStyle(style.object());
        }
    }
}

void TqRsGeologySectionLabelSet::drawAll(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                         TqDbBaseView* view, TqDbProfile*) const {
    generateLabels(draw, section, view);
}

void TqRsGeologySectionLabelSet::connectToLabelStylePoint(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    // Clears whatever an earlier connection left, so the table holds just the features appended
    // below.
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqRsGeologySectionLabelSet::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqRsGeologySectionLabelSet::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqRsGeologySectionLabelSet::layout_FeatureGetDirection);
    struct Feature {
        const wchar_t* name;
        int kind;
    };
    static constexpr Feature features[] = {
        {kLabelSetElementNumber, 1}, {kLabelSetElementDescription, 1}, {kLabelSetElementPower, 2},
        {kLabelSetElementBottom, 5}, {kLabelSetElementRoof, 5},
    };
    for (const Feature& feature : features)
        data.valueAppend(tqstDefaultValue(feature.kind, feature.name, nullptr), 1, 0, 0);
    data.locationAppend(L"Местоположение элемента", kLocationElement, false);
}

void TqRsGeologySectionLabelSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

void TqRsGeologySectionLabelSet::drawGeneratorSectionBorehole(ZcGiWorldDraw* draw,
                                                              TqDbGeologySection* section,
                                                              TqDbBaseView* view,
                                                              const ZcDbObjectId&) const {
    assertReadEnabled();
    if (!section) return;
    TqDbGeologySectionStyle* style = section->style();
    if (!style) return;
    // Unlike the other generators, this one ignores the style id passed in and takes the borehole
    // label style from the section's own style. The id is copied out before the style is closed,
    // and the style is closed before drawing starts.
    const ZcDbObjectId labelStyle = style->boreholeLabelStyle();
    style->close();
    runGenerator(draw, section, view, TqRsGeologySectionGenerator::kBorehole, labelStyle);
}

void TqRsGeologySectionLabelSet::drawGeneratorSectionProbe(ZcGiWorldDraw* draw,
                                                           TqDbGeologySection* section,
                                                           TqDbBaseView* view,
                                                           const ZcDbObjectId& labelStyle) const {
    assertReadEnabled();
    runGenerator(draw, section, view, TqRsGeologySectionGenerator::kProbe, labelStyle);
}

void TqRsGeologySectionLabelSet::drawGeneratorSectionAquifer(ZcGiWorldDraw* draw,
                                                             TqDbGeologySection* section,
                                                             TqDbBaseView* view,
                                                             const ZcDbObjectId& labelStyle) const {
    assertReadEnabled();
    runGenerator(draw, section, view, TqRsGeologySectionGenerator::kAquifer, labelStyle);
}

void TqRsGeologySectionLabelSet::drawGeneratorSectionElementUpper(
    ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view,
    const ZcDbObjectId& labelStyle) const {
    assertReadEnabled();
    runGenerator(draw, section, view, TqRsGeologySectionGenerator::kElementUpper, labelStyle);
}

void TqRsGeologySectionLabelSet::drawGeneratorSectionElementBottom(
    ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view,
    const ZcDbObjectId& labelStyle) const {
    assertReadEnabled();
    runGenerator(draw, section, view, TqRsGeologySectionGenerator::kElementBottom, labelStyle);
}

// The caller chooses the kind here. The left and right element labels have no method of their own
// in this class and are reached this way.
void TqRsGeologySectionLabelSet::drawGeneratorSectionElement(
    ZcGiWorldDraw* draw, TqDbGeologySection* section, TqDbBaseView* view,
    const ZcDbObjectId& labelStyle, TqRsGeologySectionGenerator::GeneratorType type) const {
    assertReadEnabled();
    runGenerator(draw, section, view, type, labelStyle);
}

// Returns 1 in every case; when there is no section or label, the name is unknown, or no stratum
// or element is found, value is simply left as it came in.
int TqRsGeologySectionLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const TqStValue*) {
    const LayoutData& d = layout_data;
    if (!d.section || !d.label) return 1;
    const bool number = name == kLabelSetElementNumber;
    if (name == kLabelSetElementPower || name == kLabelSetElementBottom ||
        name == kLabelSetElementRoof) {
        double roof = 0.0, bottom = 0.0;
        if (!stratumAround(*d.section, d.label->positionSE(), roof, bottom)) return 1;
        // With a roof at 100 and a bottom at 96 the thickness is 4. All three values are taken on
        // the vertical through the label's point, so moving the label along the section can change
        // them.
        value = name == kLabelSetElementPower  ? roof - bottom
                : name == kLabelSetElementRoof ? roof
                                               : bottom;
        return 1;
    }
    if (!number && name != kLabelSetElementDescription) return 1;
    // The section looks its strata up in its own (station, elevation)
    // frame, the frame the label's point is kept in.
    const ZcDbObjectId elementId = d.section->getElementByPoint(d.label->positionSE());
    ZcDbObjectPointer<TqDbGeologyElement> element(elementId, ZcDb::kForRead);
    if (element.openStatus() != Zcad::eOk) return 1;
    value = number ? element->name() : element->description();
    return 1;
}

// Both points are kept as station and elevation and converted to drawing coordinates for the
// current view at each request. An unknown location number leaves point unchanged.
int TqRsGeologySectionLabelSet::layout_FeatureGetLocation(unsigned int location, ZcGePoint2d& point,
                                                          const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    if (!d.view || !d.label) return 1;
    if (location == kLocationElement)
        point = drawingPoint(d.view, d.label->positionSE());
    else if (location == kLocationElementLeader)
        point = drawingPoint(d.view, d.label->positionSEoffset());
    return 1;
}

// The direction is fixed along the positive x axis, whatever the label or the slope of the
// stratum.
int TqRsGeologySectionLabelSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    direction = ZcGeVector2d(1.0, 0.0);
    return 1;
}
