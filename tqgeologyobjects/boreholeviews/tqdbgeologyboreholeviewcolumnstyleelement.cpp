/*
 * Draws a borehole strip with one rectangle per layer: a background fill, the hatches of the main
 * and inclusion soils, a frame and a label. The label is a layout whose fields and anchor points
 * are registered by connectToLayout and answered by two static callbacks. Those callbacks have no
 * access to the style being drawn, so drawColumn puts the layer and its rectangle into the shared
 * layout_data before it draws the layout. Filing stores the base's data, a version, the colour
 * switch and the layout, and reading replaces the switch and the layout once both have been read
 * successfully.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"

#include <cmath>
#include <memory>

#include "../internal/tqgosegments.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutnumbers.h"
#include "com/colevariant.h"
#include "zrx/db.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleElement,
                     L"TqDbGeologyBoreholeViewColumnStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT",
                     {TqGo::kModuleName, L"Стиль колонки ИГЭ", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleElement::LayoutData
    TqDbGeologyBoreholeViewColumnStyleElement::layout_data;

namespace {

// The constructor and the assignment must register the layout under the same name, hence the
// constant.
constexpr const wchar_t* kElementLayoutName = L"Подпись элемента";
constexpr const wchar_t* kElementBackgroundName = L"Подложка элемента";

// Lets the value callback switch on a code instead of comparing a chain of strings; the table
// below ties each entry to its field name.
enum class ElementFeature {
    kName,
    kDescription,
    kPower,
    kNumber,
    kUpperAbsolute,
    kUpperRelative,
    kBottomAbsolute,
    kBottomRelative,
    kMainName,
    kMainDescription,
    kIncludeName,
    kIncludeDescription,
    kConsistency,
    kGeoindexName,
    kGeoindexDescription,
    kGeoindexIndex,
};

// The kind is what tqstDefaultValue needs to build the field's default value, and the name is the
// key by which the label asks for it.
struct ElementFeatureRow {
    int kind;
    const wchar_t* name;
    ElementFeature what;
};

// Serves both registration in connectToLayout and lookup in layout_FeatureGetValue, so a field
// added here also needs its case in that switch. Names must stay unique, and requests under an old
// name find nothing after a row is renamed.
const ElementFeatureRow kElementFeatures[] = {
    {1, L"Название", ElementFeature::kName},
    {1, L"Описание", ElementFeature::kDescription},
    {3, L"Мощность", ElementFeature::kPower},
    {0, L"Порядковый номер", ElementFeature::kNumber},
    {5, L"Отметка кровли абсолютная", ElementFeature::kUpperAbsolute},
    {5, L"Отметка кровли относительная", ElementFeature::kUpperRelative},
    {5, L"Отметка подошвы абсолютная", ElementFeature::kBottomAbsolute},
    {5, L"Отметка подошвы относительная", ElementFeature::kBottomRelative},
    {1, L"Грунт основной - Название", ElementFeature::kMainName},
    {1, L"Грунт основной - Описание", ElementFeature::kMainDescription},
    {1, L"Грунт-включение - Название", ElementFeature::kIncludeName},
    {1, L"Грунт-включение - Описание", ElementFeature::kIncludeDescription},
    {1, L"Консистенция", ElementFeature::kConsistency},
    {1, L"Геоиндекс - Название", ElementFeature::kGeoindexName},
    {1, L"Геоиндекс - Описание", ElementFeature::kGeoindexDescription},
    {1, L"Геоиндекс - Индекс", ElementFeature::kGeoindexIndex},
};

struct ElementAnchorRow {
    const wchar_t* caption;
    unsigned int number;
};

// The numbers run row by row from the top left, three to a row. layout_FeatureGetLocation computes
// the point from the number alone, so neither the numbers nor their order can change without
// changing that arithmetic.
const ElementAnchorRow kElementAnchors[] = {
    {L"Вверх влево", 10},    {L"Вверх по центру", 11},    {L"Вверх вправо", 12},
    {L"Середина влево", 13}, {L"Середина по центру", 14}, {L"Середина вправо", 15},
    {L"Вниз влево", 16},     {L"Вниз по центру", 17},     {L"Вниз вправо", 18},
};

// The formatted field of a value of the kind and name, as label contents hold it.
CString elementField(int kind, const wchar_t* name) {
    // The default value is needed just long enough to format it and is freed on return. If none
    // can be made for the kind, the field is an empty string.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name, 0));
    return value ? value->formatString() : CString();
}

// One soil's main hatch over the layer's rectangle, in the soil's colour
// for the layer; nothing when the soil class does not open.
void drawElementSoilHatch(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                          TqRsDisplayStyle* component, const ZcDbObjectId& soilId,
                          const ZcCmColor& color, const ZcGePoint2dArray& loop,
                          const ZcGeDoubleArray& bulges) {
    // A null id does not open either, so an element without inclusion soil simply gets no second
    // hatch.
    ZcDbObjectPointer<TqDbGeologyClassGround> soil(soilId, ZcDb::kForRead);
    if (soil.openStatus() != Zcad::eOk) return;
    auto hatch = std::make_unique<ZcDbHatch>();
    hatch->appendLoop(ZcDbHatch::kPolyline, loop, bulges);
    // Angle and scale first: the pattern is laid out when it is set.
    hatch->setPatternAngle(soil->hatchMainAngle());
    hatch->setPatternScale(soil->hatchMainScale());
    hatch->setPattern(ZcDbHatch::kPreDefined, soil->hatchMainName().GetString());
    hatch->setAssociative(false);
    hatch->setElevation(0.0);
    hatch->evaluateHatch();
    component->setSubEntityTraits(&draw->subEntityTraits(), view);
    component->setEntityProperties(hatch.get(), view);
    // The soil's colour is set after the component's traits and properties, on the drawing traits
    // and on the hatch itself, so that it wins over a colour the component has put there.
    draw->subEntityTraits().setTrueColor(color);
    hatch->setColor(color, true);
    if (tqbsIsDrawPreview())
        hatch->worldDraw(draw);
    else
        draw->geometry().draw(hatch.get());
}

}  // namespace

// The accessors find components by place, so the order border, label, hatch must stay as it is.
// The background comes last because dwgInFields appends it at the end of older styles, and both
// ways must give the same place.
TqDbGeologyBoreholeViewColumnStyleElement::TqDbGeologyBoreholeViewColumnStyleElement()
    : m_layoutLabel(nullptr) {
    setWidth(60.0);
    setTitleTextContent(L"ИГЭ");
    for (const wchar_t* name : {L"Границы элемента", L"Подпись элемента", L"Штриховка элемента"})
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
    appendBackgroundComponent();
    connectToLayout(&m_layoutLabel, kElementLayoutName);
}

// Starts from an unconnected layout and no components of its own; the assignment copies the
// components, the label and the colour switch, and registers the layout.
TqDbGeologyBoreholeViewColumnStyleElement::TqDbGeologyBoreholeViewColumnStyleElement(
    const TqDbGeologyBoreholeViewColumnStyleElement& other)
    : TqDbGeologyBoreholeViewColumnStyle(), m_layoutLabel(nullptr) {
    *this = other;
}

TqDbGeologyBoreholeViewColumnStyleElement& TqDbGeologyBoreholeViewColumnStyleElement::operator=(
    const TqDbGeologyBoreholeViewColumnStyleElement& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbGeologyBoreholeViewColumnStyle::operator=(other);
    m_useClassGroundColor = other.m_useClassGroundColor;
    // The callbacks and field lists are set again by the connectToLayout call below, so the copy
    // need not be relied on for them.
    m_layoutLabel = other.m_layoutLabel;
    // The base emptied its registry; the layout enters it once again.
    connectToLayout(&m_layoutLabel, kElementLayoutName);
    return *this;
}

TqDbGeologyBoreholeViewColumnStyleElement::~TqDbGeologyBoreholeViewColumnStyleElement() = default;

ZcRxObject* TqDbGeologyBoreholeViewColumnStyleElement::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBoreholeViewColumnStyleElement(*this);
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleElement::copyFrom(const ZcRxObject* other) {
    return copyFromOwnClass(*this, other);
}

// Shared by the constructor and dwgInFields, so a component added to an older style is the same as
// the one a new style has.
void TqDbGeologyBoreholeViewColumnStyleElement::appendBackgroundComponent() {
    m_arrDisplayStyles2d.append(
        new TqRsDisplayStyle(CString(kElementBackgroundName), this, true, false));
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleElement::displayBorder() const {
    return component(kBorder);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleElement::displayLabel() const {
    return component(kLabel);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleElement::displayHatch() const {
    return component(kHatch);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleElement::displayBackground() const {
    return component(kBackground);
}

TqRsLabelLayout& TqDbGeologyBoreholeViewColumnStyleElement::layoutLabel() {
    return m_layoutLabel;
}

// When set, drawColumn takes the colours from the layer's soils; otherwise from the hatch and
// background components.
bool TqDbGeologyBoreholeViewColumnStyleElement::useClassGroundColor() const {
    assertReadEnabled();
    return m_useClassGroundColor;
}

void TqDbGeologyBoreholeViewColumnStyleElement::setUseClassGroundColor(bool use) {
    assertWriteEnabled();
    m_useClassGroundColor = use;
}

// May run more than once on the same layout, as it does on assignment, so the feature lists are
// emptied before being filled; without that each field and anchor would be listed again.
void TqDbGeologyBoreholeViewColumnStyleElement::connectToLayout(TqRsLabelLayout* layout,
                                                                const CString& name) {
    TqDbGeologyBoreholeViewColumnStyle::connectToLayout(layout, name);
    TqStFeatureData& data = layout->featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    for (const ElementFeatureRow& row : kElementFeatures)
        data.valueAppend(tqstDefaultValue(row.kind, row.name, 0), 1, 0, 0);
    for (const ElementAnchorRow& row : kElementAnchors)
        data.locationAppend(CString(row.caption), row.number, false);
}

// Turns the anchor number into a cell of a three by three grid: the remainder picks the column,
// the quotient the row from the top. Number 15 is cell 5, so column 2 and row 1, the right end of
// the middle line. A number outside 10 to 18 returns 0 and leaves the point alone.
int TqDbGeologyBoreholeViewColumnStyleElement::layout_FeatureGetLocation(unsigned int number,
                                                                         ZcGePoint2d& point,
                                                                         const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    const double xs[3] = {d.leftX, d.centerX, d.rightX};
    const double ys[3] = {d.topY, d.middleY, d.bottomY};
    if (number < 10 || number > 18) return 0;
    const unsigned int cell = number - 10;
    point.set(xs[cell % 3], ys[cell / 3]);
    return 1;
}

// Answers one field for the layer in layout_data. The element, its main soil and its geoindex must
// all open before the name is even looked at, so 0 comes back for any field if one of them does
// not. A name not in the table returns 1 with the value untouched.
int TqDbGeologyBoreholeViewColumnStyleElement::layout_FeatureGetValue(const CString& name,
                                                                      COleVariant& value,
                                                                      const TqStValue*) {
    TqRsGeologyBoreholeElement* record = layout_data.record;
    if (!record) return 0;
    ZcDbObjectPointer<TqDbGeologyElement> element(record->elementId(), ZcDb::kForRead);
    if (element.openStatus() != Zcad::eOk) return 0;
    ZcDbObjectPointer<TqDbGeologyClassGround> main(element->groundMain(), ZcDb::kForRead);
    if (main.openStatus() != Zcad::eOk) return 0;
    // An inclusion soil is optional, so a null id is accepted here; an id that is set but does not
    // open ends the call like the other objects do.
    const bool hasInclude = !element->groundInclude().isNull();
    ZcDbObjectPointer<TqDbGeologyClassGround> include;
    if (hasInclude) {
        include.open(element->groundInclude(), ZcDb::kForRead);
        if (include.openStatus() != Zcad::eOk) return 0;
    }
    ZcDbObjectPointer<TqDbGeologyClassGeoindex> geoindex(element->geoindex(), ZcDb::kForRead);
    if (geoindex.openStatus() != Zcad::eOk) return 0;

    const ElementFeatureRow* found = nullptr;
    for (const ElementFeatureRow& row : kElementFeatures)
        if (name == row.name) found = &row;
    if (!found) return 1;
    switch (found->what) {
        case ElementFeature::kName:
            value = element->name();
            break;
        case ElementFeature::kDescription:
            value = element->description();
            break;
        case ElementFeature::kPower:
            value = record->power();
            break;
        // The number is the layer's place in the borehole counted from 1, found by an exact match
        // of the top elevation. With tops 100, 98 and 95, a record at 98 gives 2. If two layers
        // share a top, the first one counts.
        case ElementFeature::kNumber: {
            const TqDbGeologyBorehole* borehole = record->ownerBorehole();
            if (!borehole) return 0;
            const double top = record->elevationUpperAbsolute();
            for (int i = 0; i < borehole->elementCount(); ++i)
                if (borehole->elementAt(i)->elevationUpperAbsolute() == top) {
                    value = COleVariant(i + 1);
                    break;
                }
            break;
        }
        case ElementFeature::kUpperAbsolute:
            value = record->elevationUpperAbsolute();
            break;
        case ElementFeature::kUpperRelative:
            value = record->elevationUpperRelative();
            break;
        case ElementFeature::kBottomAbsolute:
            value = record->elevationBottomAbsolute();
            break;
        case ElementFeature::kBottomRelative:
            value = record->elevationBottomRelative();
            break;
        case ElementFeature::kMainName:
            value = main->name();
            break;
        case ElementFeature::kMainDescription:
            value = main->description();
            break;
        // An element without inclusion soil has nothing to show there.
        case ElementFeature::kIncludeName:
            if (!hasInclude) return 0;
            value = include->name();
            break;
        case ElementFeature::kIncludeDescription:
            if (!hasInclude) return 0;
            value = include->description();
            break;
        case ElementFeature::kConsistency:
            value = tqgoConsistencyTypeString(element->consistency());
            break;
        case ElementFeature::kGeoindexName:
            value = geoindex->name();
            break;
        case ElementFeature::kGeoindexDescription:
            value = geoindex->description();
            break;
        case ElementFeature::kGeoindexIndex:
            value = geoindex->indexFormat();
            break;
    }
    return 1;
}

// Replaces all label components with a single text, so a label set up earlier is lost.
void TqDbGeologyBoreholeViewColumnStyleElement::createDefault() {
    assertWriteEnabled();
    m_layoutLabel.removeAll();
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"ИГЭ (Текст)");
    // Three lines: the element's name, the main soil's name and the thickness. The names and kinds
    // passed to elementField must match rows of kElementFeatures, or the value callback would not
    // recognise the fields.
    text->contents() =
        tqutStringFormat(L"%s\n%s\nМощность: %s", elementField(1, L"Название").GetString(),
                         elementField(1, L"Грунт основной - Название").GetString(),
                         elementField(3, L"Мощность").GetString());
    text->anchorEntity() = CString(L"<ОБЪЕКТ>");
    // Anchor 10 is the top left corner of the layer's rectangle.
    text->anchorPoint() = 10u;
    text->angle() = 0.0;
    text->height() = 2.0;
    text->offsetX() = 2.0;
    text->offsetY() = -2.0;
    text->attachment() = 0u;
    text->color() = tqedStringToColor(L"7");
    text->maskVisibility() = true;
    text->borderVisibility() = true;
    text->borderGap() = 1.0;
    // The layout takes over the text when append succeeds; after a refusal it still belongs to
    // this method and has to be freed here.
    if (!m_layoutLabel.append(text)) delete text;
}

// Draws each layer completely before the next, from back to front: background, main hatch,
// inclusion hatch, frame, label. Changing that order would let the fill cover the hatches or the
// frame. A layer whose element does not open is left out entirely.
int TqDbGeologyBoreholeViewColumnStyleElement::drawColumn(ZcGiWorldDraw* draw,
                                                          TqDbGeologyBoreholeView* view,
                                                          TqDbGeologyBorehole* borehole,
                                                          TqRsGeologyBoreholeViewColumn* column,
                                                          int& marker, ZcGePoint2dArray& starts,
                                                          ZcGePoint2dArray& ends) {
    assertReadEnabled();
    if (!draw || !isView2D(draw)) return 0;
    if (!view || !borehole || !column) return 1;
    const ZcGeBoundBlock2d box = column->acadBound();
    const double x0 = box.minPoint().x, x1 = box.maxPoint().x;
    if (borehole->elementCount() == 0) return 1;
    TqRsDisplayStyle* border = displayBorder();
    TqRsDisplayStyle* label = displayLabel();
    TqRsDisplayStyle* hatch = displayHatch();
    TqRsDisplayStyle* background = displayBackground();
    tqgo::SegmentRecorder record{draw, marker, starts, ends};
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    for (int i = 0; i < borehole->elementCount(); ++i) {
        TqRsGeologyBoreholeElement* layer = borehole->elementAt(i);
        ZcDbObjectPointer<TqDbGeologyElement> element(layer->elementId(), ZcDb::kForRead);
        if (element.openStatus() != Zcad::eOk) continue;
        const double upper = layer->elevationUpperAbsolute();
        // The thickness is subtracted as an elevation, before the conversion to drawing
        // coordinates: a top of 120.5 and a thickness of 2.5 give the elevation 118.0.
        const double bottom = view->transElevationToAcad(upper - layer->power());
        const double top = view->transElevationToAcad(upper);

        // Without soil colours both hatches share the hatch component's colour, so main soil and
        // inclusion then differ by pattern alone.
        ZcCmColor mainColor, includeColor, backgroundColor;
        if (m_useClassGroundColor) {
            tqgoGetElementColors(element.object(), &mainColor, &includeColor, &backgroundColor,
                                 draw);
        } else {
            if (background) backgroundColor = background->color();
            if (hatch) mainColor = includeColor = hatch->color();
        }

        if (background && background->visibleForDraw(view)) {
            traits.setTrueColor(backgroundColor);
            // Filling is switched on for the background shell and off again right after it, so
            // that it does not carry over to what is drawn next.
            traits.setFillType(kZcGiFillAlways);
            const ZcGePoint3d corners[4] = {ZcGePoint3d(x0, bottom, 0.0), ZcGePoint3d(x0, top, 0.0),
                                            ZcGePoint3d(x1, top, 0.0),
                                            ZcGePoint3d(x1, bottom, 0.0)};
            // A face list entry starts with its number of corners, here 4, followed by their
            // indexes; the 5 passed to shell is the length of this list.
            const std::int32_t faces[5] = {4, 0, 1, 2, 3};
            draw->geometry().shell(4, corners, 5, faces);
            traits.setFillType(kZcGiFillNever);
        }

        if (hatch && hatch->visibleForDraw(view)) {
            // The closed outline, five points with the first repeated and a zero bulge for each,
            // serves both soil hatches.
            ZcGePoint2dArray loop;
            for (const ZcGePoint2d& p :
                 {ZcGePoint2d(x0, bottom), ZcGePoint2d(x0, top), ZcGePoint2d(x1, top),
                  ZcGePoint2d(x1, bottom), ZcGePoint2d(x0, bottom)})
                loop.append(p);
            ZcGeDoubleArray bulges;
            for (int k = 0; k < loop.length(); ++k) bulges.append(0.0);
            drawElementSoilHatch(draw, view, hatch, element->groundMain(), mainColor, loop, bulges);
            // The inclusion is hatched with its own main hatch, over the main soil.
            drawElementSoilHatch(draw, view, hatch, element->groundInclude(), includeColor, loop,
                                 bulges);
        }

        if (border && border->visibleForDraw(view)) {
            // The soil hatches and the fill have changed the traits, so the frame's own must be
            // set before its segments.
            border->setSubEntityTraits(&traits, view);
            const ZcGePoint2d a(x0, bottom), b(x1, bottom), c(x0, top), d(x1, top);
            record.segment(a, b);
            record.segment(a, c);
            record.segment(b, d);
            record.segment(c, d);
        }

        if (label && label->visibleForDraw(view)) {
            // The callbacks read this static data while drawLayout runs, so every member has to be
            // set for the current layer first. Being shared by all styles of the class, it must
            // not be overwritten before the layout is done.
            layout_data.record = layer;
            layout_data.leftX = x0;
            // For a strip from 10 to 70 the centre is 10 + 60 * 0.5 = 40; the middle height below
            // is worked out the same way from the bottom up.
            layout_data.centerX = x0 + std::fabs(x1 - x0) * 0.5;
            layout_data.rightX = x1;
            layout_data.topY = top;
            layout_data.middleY = bottom + std::fabs(top - bottom) * 0.5;
            layout_data.bottomY = bottom;
            m_layoutLabel.drawLayout(draw, view);
        }
    }
    return 1;
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleElement::dwgOutFields(
    ZcDbDwgFiler* filer) const {
    // The order base data, version, colour switch, layout is the record's format, and dwgInFields
    // depends on it.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeBool(m_useClassGroundColor);
    m_layoutLabel.dwgOutFields(filer);
    return filer->filerStatus();
}

// The base's data is read straight into the style, but the switch and the layout go into locals
// first and are taken over after the last status check. The count tested below is the base's three
// components plus border, label and hatch: a style with six lacks the background, one with seven
// has it.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleElement::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Styles stored before the background component existed gain it.
    if (displayStyle2dCount() == 6) appendBackgroundComponent();
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The fields below belong to version 1; for another accepted version nothing more is read and
    // the present switch and layout stay.
    if (version != 1) return filer->filerStatus();
    bool use = m_useClassGroundColor;
    filer->readBool(&use);
    es = filer->filerStatus();
    if (es != Zcad::eOk) return es;
    // Read apart, so that a damaged record keeps the label's components.
    TqRsLabelLayout read(nullptr);
    read.setOwnerStyle(this);
    if ((es = read.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_useClassGroundColor = use;
    // The local layout was never passed to connectToLayout, so assigning it could lose the
    // registered fields, anchors and callbacks. They are saved before the assignment and put back
    // after it.
    const TqStFeatureData features = m_layoutLabel.featureData();
    m_layoutLabel = read;
    m_layoutLabel.featureData() = features;
    m_layoutLabel.setOwnerStyle(this);
    return Zcad::eOk;
}
