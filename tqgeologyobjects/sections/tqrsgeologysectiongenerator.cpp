/*
 * Draws the labels of one kind along a section: boreholes, probes, aquifers or element layers.
 * generateLabels notes the section in the static layout_data, and generateLabelsOfKind connects
 * the label style to the static callbacks, fills layout_data for one label after another and draws
 * each. The callbacks receive no generator, so layout_data is how they get the current values and
 * location. It is shared by all generators, so its fields must be filled before each drawLabel
 * call and two runs must not overlap. The style is disconnected after the last label.
 */
#include "tqgeologyobjects/tqrsgeologysectiongenerator.h"

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqrsgeologyboreholeaquifer.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologyboreholeprobe.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

// Nothing resets this between labels, so a field holds whatever was last written to it. Each kind
// has to set all the fields its own names read, or a label shows values of an earlier one.
TqRsGeologySectionGenerator::LayoutData TqRsGeologySectionGenerator::layout_data;

namespace {

using Generator = TqRsGeologySectionGenerator;

// This must stay the same value that marks a missing number elsewhere, because isNoValue compares
// for exact equality.
constexpr double kNoValue = -1e20;

// The value kinds of the feature data.
constexpr int kKindInteger = 0;
constexpr int kKindText = 1;
constexpr int kKindDouble = 2;
constexpr int kKindDistance = 3;
constexpr int kKindCoordinate = 4;
constexpr int kKindElevation = 5;

// The feature names, as label styles in drawings refer to them.
constexpr const wchar_t* kBoreholeName = L"Название";
// These texts are lookup keys as well as captions: the connect tables offer them and
// layout_FeatureGetValue compares against them. Changing even one letter makes a different key,
// which label styles already using the old text no longer match.
constexpr const wchar_t* kBoreholeX = L"Координата X";
constexpr const wchar_t* kBoreholeY = L"Координата Y";
constexpr const wchar_t* kBoreholeElevation = L"Отметка лотка";
constexpr const wchar_t* kBoreholeDepth = L"Глубина";
constexpr const wchar_t* kBoreholeStartDate = L"Дата начала работ";
constexpr const wchar_t* kBoreholeEndDate = L"Дата окончание работ";
constexpr const wchar_t* kProbeAbsolute = L"Абсолютная отметка пробы";
constexpr const wchar_t* kProbeRelative = L"Относительная отметка пробы";
constexpr const wchar_t* kProbeNumber = L"Номер";
constexpr const wchar_t* kAquiferAbsolute = L"Абсолютная отметка горизонта";
constexpr const wchar_t* kAquiferRelative = L"Отметка относительно устья";
constexpr const wchar_t* kAquiferDepth = L"Глубина горизонта";
constexpr const wchar_t* kAquiferDate = L"Дата определения";
constexpr const wchar_t* kElementNumber = L"Номер ИГЭ";
constexpr const wchar_t* kElementDescription = L"Описание ИГЭ";
constexpr const wchar_t* kElementPower = L"Мощность ИГЭ";
constexpr const wchar_t* kElementBottomAbsolute = L"Абсолютная отметка подошвы ИГЭ";
constexpr const wchar_t* kElementUpperAbsolute = L"Абсолютная отметка коровли ИГЭ";
constexpr const wchar_t* kElementBottomRelative = L"Относительная отметка подошвы ИГЭ";
constexpr const wchar_t* kElementUpperRelative = L"Относительная отметка коровли ИГЭ";
constexpr const wchar_t* kLocationOnBorehole = L"Точка на выработке";

// One name offered to a label style, with the kind of its value. A name added to a table also
// needs an entry in layout_FeatureGetValue, which otherwise leaves the value as it was passed in.
struct ValueName {
    const wchar_t* name;
    int kind;
};

// One place a label can be attached to. The style shows the name, while layout_FeatureGetLocation
// receives the number.
struct LocationName {
    const wchar_t* name;
    unsigned int number;
};

// The array sizes are deduced from the arguments, so the loops cover a table of any length and no
// count has to be kept in step with it.
template <std::size_t V, std::size_t L>
void connectTable(TqDbLabelStyle* style, const ValueName (&values)[V],
                  const LocationName (&locations)[L]) {
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    // Entries of an earlier connection are cleared before the new ones are added, so connecting
    // twice does not list the names twice. The callbacks are set after the clearing.
    data.removeAll();
    data.setFeatureGetLocationFunc(&Generator::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&Generator::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&Generator::layout_FeatureGetDirection);
    for (const ValueName& value : values)
        data.valueAppend(tqstDefaultValue(value.kind, value.name, nullptr), 1, 0, 0);
    for (const LocationName& location : locations)
        data.locationAppend(location.name, location.number, false);
}

// The view turns a station and an elevation into a drawing point. The z of the result is dropped,
// as label locations are two-dimensional.
ZcGePoint2d drawingPoint(TqDbBaseView* view, double station, double elevation) {
    const ZcGePoint3d point = view->transToAcadForGeology(station, elevation);
    return ZcGePoint2d(point.x, point.y);
}

// The comparison is exact, so it recognises the marker only if no arithmetic has changed it: a
// marker scaled by 2 is -2e20 and does not match.
bool isNoValue(double value) {
    return value == kNoValue;
}

}  // namespace

TqRsGeologySectionGenerator::TqRsGeologySectionGenerator(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsGeologySectionGenerator::TqRsGeologySectionGenerator(const TqRsGeologySectionGenerator& other)
    : TqRsObject(other), m_generatorType(other.m_generatorType), m_labelStyle(other.m_labelStyle) {}

TqRsGeologySectionGenerator& TqRsGeologySectionGenerator::operator=(
    const TqRsGeologySectionGenerator& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_generatorType = other.m_generatorType;
    m_labelStyle = other.m_labelStyle;
    return *this;
}

TqRsGeologySectionGenerator::~TqRsGeologySectionGenerator() = default;

TqRsGeologySectionGenerator::GeneratorType TqRsGeologySectionGenerator::generatorType() const {
    assertReadEnabled();
    return m_generatorType;
}

// The type and the style are set together because the type decides which names the style is given
// when it is connected.
void TqRsGeologySectionGenerator::setGeneratorType(GeneratorType type,
                                                   const ZcDbObjectId& labelStyle) {
    assertWriteEnabled();
    m_generatorType = type;
    m_labelStyle = labelStyle;
}

ZcDbObjectId TqRsGeologySectionGenerator::labelStyle() const {
    assertReadEnabled();
    return m_labelStyle;
}

void TqRsGeologySectionGenerator::setLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labelStyle = id;
}

// The four element types share one table, since their labels differ in where they are placed and
// not in what they can show. A type outside the list connects nothing.
void TqRsGeologySectionGenerator::connectToLabelStyle(TqDbLabelStyle* style) const {
    switch (generatorType()) {
        case kBorehole:
            connectToLabelStyleBorehole(style);
            break;
        case kProbe:
            connectToLabelStyleProbe(style);
            break;
        case kAquifer:
            connectToLabelStyleAquifer(style);
            break;
        case kElementLeft:
        case kElementUpper:
        case kElementBottom:
        case kElementRight:
            connectToLabelStyleElement(style);
            break;
        default:
            break;
    }
}

void TqRsGeologySectionGenerator::connectToLabelStyleBorehole(TqDbLabelStyle* style) {
    static constexpr ValueName values[] = {
        {kBoreholeName, kKindText},      {kBoreholeX, kKindCoordinate},
        {kBoreholeY, kKindCoordinate},   {kBoreholeElevation, kKindElevation},
        {kBoreholeDepth, kKindDistance}, {kBoreholeStartDate, kKindText},
        {kBoreholeEndDate, kKindText},
    };
    // Borehole, probe and aquifer labels offer their location under this same name but with
    // different numbers. The callback sees only the number, and that is how it picks the right
    // point.
    static constexpr LocationName locations[] = {{kLocationOnBorehole, kLocationBorehole}};
    connectTable(style, values, locations);
}

void TqRsGeologySectionGenerator::connectToLabelStyleProbe(TqDbLabelStyle* style) {
    static constexpr ValueName values[] = {
        {kProbeAbsolute, kKindElevation},
        {kProbeRelative, kKindElevation},
        {kProbeNumber, kKindInteger},
    };
    static constexpr LocationName locations[] = {{kLocationOnBorehole, kLocationProbe}};
    connectTable(style, values, locations);
}

void TqRsGeologySectionGenerator::connectToLabelStyleAquifer(TqDbLabelStyle* style) {
    static constexpr ValueName values[] = {
        {kAquiferAbsolute, kKindElevation},
        {kAquiferRelative, kKindElevation},
        {kAquiferDepth, kKindElevation},
        {kAquiferDate, kKindText},
    };
    static constexpr LocationName locations[] = {{kLocationOnBorehole, kLocationAquifer}};
    connectTable(style, values, locations);
}

void TqRsGeologySectionGenerator::connectToLabelStyleElement(TqDbLabelStyle* style) {
    static constexpr ValueName values[] = {
        {kElementNumber, kKindText},
        {kElementDescription, kKindText},
        {kElementPower, kKindDouble},
        {kElementBottomAbsolute, kKindElevation},
        {kElementUpperAbsolute, kKindElevation},
        {kElementBottomRelative, kKindElevation},
        {kElementUpperRelative, kKindElevation},
    };
    static constexpr LocationName locations[] = {
        {L"Местоположение элемента", kLocationElement},
        {L"Местоположение выноски элемента", kLocationElementLeader},
    };
    connectTable(style, values, locations);
}

// Undoes connectToLabelStyle. It needs no generator, because the connected functions are the same
// for every kind.
void TqRsGeologySectionGenerator::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

void TqRsGeologySectionGenerator::generateLabels(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                                                 TqDbBaseView* view) const {
    // This has to come before any label is drawn, because the value and location callbacks return
    // 0 while the section is null.
    layout_data.section = section;
    switch (generatorType()) {
        case kBorehole:
            generateLabelBorehole(draw, section, view);
            break;
        case kProbe:
            generateLabelProbe(draw, section, view);
            break;
        case kAquifer:
            generateLabelAquifer(draw, section, view);
            break;
        case kElementLeft:
        case kElementRight:
            generateLabelElement(draw, section, view);
            break;
        case kElementUpper:
            generateLabelElementUpper(draw, section, view);
            break;
        case kElementBottom:
            generateLabelElementBottom(draw, section, view);
            break;
        default:
            break;
    }
}

// This method and the five after it all lead to generateLabelsOfKind, which reads the kind from
// generatorType() again. The method called therefore does not choose the labels: on a generator of
// type kProbe, this one would draw probe labels. Calling it directly also skips the step in
// generateLabels that sets layout_data.section.
void TqRsGeologySectionGenerator::generateLabelBorehole(ZcGiWorldDraw* draw,
                                                        TqDbGeologySection* section,
                                                        TqDbBaseView* view) const {
    generateLabelsOfKind(draw, section, view);
}

void TqRsGeologySectionGenerator::generateLabelProbe(ZcGiWorldDraw* draw,
                                                     TqDbGeologySection* section,
                                                     TqDbBaseView* view) const {
    generateLabelsOfKind(draw, section, view);
}

void TqRsGeologySectionGenerator::generateLabelAquifer(ZcGiWorldDraw* draw,
                                                       TqDbGeologySection* section,
                                                       TqDbBaseView* view) const {
    generateLabelsOfKind(draw, section, view);
}

void TqRsGeologySectionGenerator::generateLabelElement(ZcGiWorldDraw* draw,
                                                       TqDbGeologySection* section,
                                                       TqDbBaseView* view) const {
    generateLabelsOfKind(draw, section, view);
}

void TqRsGeologySectionGenerator::generateLabelElementUpper(ZcGiWorldDraw* draw,
                                                            TqDbGeologySection* section,
                                                            TqDbBaseView* view) const {
    generateLabelsOfKind(draw, section, view);
}

void TqRsGeologySectionGenerator::generateLabelElementBottom(ZcGiWorldDraw* draw,
                                                             TqDbGeologySection* section,
                                                             TqDbBaseView* view) const {
    generateLabelsOfKind(draw, section, view);
}

namespace {

// The widths and shown switches of the element columns beside a borehole,
// in drawing units; all widths 0 when the section's style does not open.
struct ElementColumns {
    double left = 0.0, right = 0.0, consistency = 0.0;
    bool leftShown = false, rightShown = false, consistencyShown = false;
};

// Reads the widths and switches out of the section's style into plain values, so the style can be
// closed before the labels are drawn. Widths run along the section, hence the horizontal scale: a
// column of width 10 at scale 2 takes 20 drawing units.
ElementColumns elementColumns(ZcGiWorldDraw* draw, TqDbGeologySection* section,
                              TqDbBaseView* view) {
    ElementColumns columns;
    TqDbGeologySectionStyle* style = section->style();
    // The default columns have zero widths and are not shown, so without a style no left or right
    // element label is drawn.
    if (!style) return columns;
    const double scale = view->scaleHorizontal();
    columns.left = style->leftElementColumnWidth() * scale;
    columns.right = style->rightElementColumnWidth() * scale;
    columns.consistency = style->consistencyColumnWidth() * scale;
    // A component the style does not supply counts as hidden.
    const auto shown = [](TqRsDisplayStyle* component) {
        return component && component->visible();
    };
    columns.leftShown = shown(style->displayBoreholeLeftElementColumn(draw));
    columns.rightShown = shown(style->displayBoreholeRightElementColumn(draw));
    columns.consistencyShown = shown(style->displayBoreholeConsistencyElementColumn(draw));
    // The components belong to the style, so their visibility is read before it is closed.
    style->close();
    return columns;
}

}  // namespace

// Walks the section's boreholes and draws the labels of this generator's kind. For each label it
// fills the fields of layout_data that the kind's names and location need, then calls drawLabel,
// which can fetch them back through the callbacks.
void TqRsGeologySectionGenerator::generateLabelsOfKind(ZcGiWorldDraw* draw,
                                                       TqDbGeologySection* section,
                                                       TqDbBaseView* view) const {
    if (!section || !view) return;
    ZcDbObjectPointer<TqDbLabelStyle> style(labelStyle(), ZcDb::kForRead);
    // Leaving here, when the style does not open or is switched off, comes before the extended
    // data is opened, so there is nothing to close.
    if (style.openStatus() != Zcad::eOk || !style->visibility().value()) return;
    const GeneratorType kind = generatorType();
    ElementColumns columns;
    // Only the left and right element labels stand in the columns beside the borehole; the other
    // kinds do not need the section's style.
    if (kind == kElementLeft || kind == kElementRight)
        columns = elementColumns(draw, section, view);
    // The data stays open until the close() at the end. The loop below must therefore skip with
    // continue and not return, or the data would stay open and the style connected.
    TqDbGeologyExtendedData* data = section->extendedData();
    if (!data) return;
    connectToLabelStyle(style.object());
    TqRsLabel label;
    LayoutData& d = layout_data;
    // The label takes its content from layout_data when it is drawn, so this comes last, after all
    // fields of the label are set.
    const auto drawOne = [&] { label.drawLabel(draw, style.object(), section); };
    for (int i = 0; i < data->boreholeCount(); ++i) {
        const ZcDbObjectId boreholeId = data->boreholeId(i);
        // A null id or a borehole that does not open is passed over, and the remaining boreholes
        // still get their labels.
        if (boreholeId.isNull()) continue;
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
        if (borehole.openStatus() != Zcad::eOk) continue;
        const ZcGePoint3d plan = borehole->position();
        // Only the x of the result is used, as the station along the section. How far the borehole
        // lies to the side of it has no effect on the label.
        const double station = data->stationOffset(ZcGePoint2d(plan.x, plan.y)).x;
        // This elevation is the zero for everything drawn at the borehole: depths and relative
        // elevations below are applied to it. The index is the one used for boreholeId, so both
        // calls speak of the same borehole.
        const double z0 = data->boreholePosition(i, 0).z;
        switch (kind) {
            case kBorehole: {
                d.boreholeName = borehole->name();
                d.boreholeCoordinate = ZcGePoint2d(plan.x, plan.y);
                d.boreholeElevation = z0;
                d.boreholeDepth = borehole->depth();
                d.boreholeLocation = drawingPoint(view, station, z0);
                // The zeros fail the range check in shortDateText, so a start date that getDate
                // does not fill in gives an empty text and not an arbitrary one.
                short month = 0, day = 0, year = 0;
                borehole->startDate().getDate(month, day, year);
                // getDate fills month, day, year, while shortDateText takes year, month, day. All
                // are integers, so a wrong order would compile without complaint.
                d.boreholeStartDate = shortDateText(year, month, day);
                borehole->endDate().getDate(month, day, year);
                d.boreholeEndDate = shortDateText(year, month, day);
                drawOne();
                break;
            }
            case kProbe:
                for (int p = 0; p < borehole->probeCount(); ++p) {
                    const TqRsGeologyBoreholeProbe* probe = borehole->probeAt(p);
                    // Depth counts downwards from the top of the borehole. With z0 at 120.5 and a
                    // depth of 3.2, the probe is placed and reported at 117.3, and its relative
                    // elevation is -3.2.
                    const double depth = probe->depth();
                    d.probeLocation = drawingPoint(view, station, z0 - depth);
                    d.probeElevationAbsolute = z0 - depth;
                    d.probeElevationRelative = -depth;
                    d.probeNumber = probe->number();
                    drawOne();
                }
                break;
            case kAquifer:
                for (int a = 0; a < borehole->aquiferCount(); ++a) {
                    const TqRsGeologyBoreholeAquifer* aquifer = borehole->aquiferAt(a);
                    // The same depth is reported in three ways: with z0 at 100 and a depth of 4.5,
                    // the absolute elevation is 95.5, the relative one -4.5 and the depth itself
                    // stays a positive 4.5.
                    const double depth = aquifer->depth();
                    d.aquiferLocation = drawingPoint(view, station, z0 - depth);
                    d.aquiferElevationAbsolute = z0 - depth;
                    d.aquiferElevationRelative = -depth;
                    d.aquiferDepth = depth;
                    d.aquiferDate = aquifer->detectionDateString();
                    drawOne();
                }
                break;
            default: {
                // Layers store absolute elevations measured against the borehole's own elevation,
                // which may differ from z0. Subtracting it gives a relative roof that can then be
                // placed from z0.
                const double own = borehole->elevation();
                for (int e = 0; e < borehole->elementCount(); ++e) {
                    const TqRsGeologyBoreholeElement* layer = borehole->elementAt(e);
                    // With an own elevation of 100, z0 at 102 and a roof at 97, the relative roof
                    // is -3 and the roof is drawn at 99. The label still reports 97, the layer's
                    // own value.
                    const double roofRelative = layer->elevationUpperAbsolute() - own;
                    const ZcGePoint2d bottom =
                        drawingPoint(view, station, z0 + layer->elevationBottomRelative());
                    const ZcGePoint2d top = drawingPoint(view, station, z0 + roofRelative);
                    d.elementUpperAbsolute = layer->elevationUpperAbsolute();
                    // The bottom is derived from the roof and the thickness: a roof at 97 and a
                    // power of 2.5 give 94.5.
                    d.elementBottomAbsolute = layer->elevationUpperAbsolute() - layer->power();
                    d.elementUpperRelative = roofRelative;
                    d.elementBottomRelative = layer->elevationBottomRelative();
                    d.elementPower = layer->power();
                    // A layer whose element does not open shows no element
                    // rather than the one of the layer before.
                    d.elementNumber.Empty();
                    d.elementDescription.Empty();
                    // The pointer lives for one pass of the loop, so the element is closed again
                    // before the next layer, also when continue ends the pass early.
                    ZcDbObjectPointer<TqDbGeologyElement> element(layer->elementId(),
                                                                  ZcDb::kForRead);
                    if (element.openStatus() == Zcad::eOk) {
                        d.elementNumber = element->name();
                        d.elementDescription = element->description();
                    }
                    // Roof and bottom labels sit on the borehole's axis at the layer's boundary,
                    // so the column widths and switches do not affect them.
                    if (kind == kElementUpper) {
                        d.elementLocation = top;
                        drawOne();
                        continue;
                    }
                    if (kind == kElementBottom) {
                        d.elementLocation = bottom;
                        drawOne();
                        continue;
                    }
                    // The middle is taken between the drawn points, after the view's
                    // transformation: a top at 99 and a bottom at 96.5 in the drawing give 97.75.
                    const double y = top.y - (top.y - bottom.y) * 0.5;
                    // The consistency column lies across the borehole's axis, so half its width
                    // separates the axis from the side columns. When it is hidden, they move up to
                    // the axis.
                    const double c = columns.consistencyShown ? columns.consistency * 0.5 : 0.0;
                    // A column that is hidden or has no positive width gets no label, though the
                    // layer's fields have been filled.
                    if (kind == kElementRight && columns.right > 0.0 && !isNoValue(columns.right) &&
                        columns.rightShown) {
                        // Aims at the centre of the right column: a width of 20 with a shown
                        // consistency column of 6 puts the label 10 + 3 = 13 units right of the
                        // axis, or 10 when that column is hidden.
                        d.elementLocation = ZcGePoint2d(top.x + columns.right * 0.5 + c, y);
                        drawOne();
                    }
                    if (kind == kElementLeft && columns.left > 0.0 && !isNoValue(columns.left) &&
                        columns.leftShown) {
                        // The mirror image of the right side, with both half widths subtracted.
                        d.elementLocation = ZcGePoint2d(top.x - columns.left * 0.5 - c, y);
                        drawOne();
                    }
                }
                break;
            }
        }
    }
    // Every path past connectToLabelStyle arrives here, so the style does not keep the callbacks
    // once the run is over.
    disconnectFromLabelStyle(style.object());
    data->close();
}

// Called back by the label style to get the value behind a name, taken from the label being
// prepared in layout_data. It returns 0 only when no section is set. A name found in none of the
// tables leaves the value untouched and still returns 1.
int TqRsGeologySectionGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                        const TqStValue*) {
    const LayoutData& d = layout_data;
    if (!d.section) return 0;
    // Pairs a name with a pointer to the text, which saves copying every string for one lookup.
    // The pointers stay valid because layout_data is static.
    struct Text {
        const wchar_t* name;
        const CString* field;
    };
    struct Number {
        const wchar_t* name;
        double field;
    };
    const Text texts[] = {
        {kBoreholeName, &d.boreholeName},       {kBoreholeStartDate, &d.boreholeStartDate},
        {kBoreholeEndDate, &d.boreholeEndDate}, {kAquiferDate, &d.aquiferDate},
        {kElementNumber, &d.elementNumber},     {kElementDescription, &d.elementDescription},
    };
    // The numbers are copied out of layout_data, so this table has to be built anew on each call.
    // Made static, it would keep the values of the first label.
    const Number numbers[] = {
        {kBoreholeX, d.boreholeCoordinate.x},
        {kBoreholeY, d.boreholeCoordinate.y},
        {kBoreholeElevation, d.boreholeElevation},
        {kBoreholeDepth, d.boreholeDepth},
        {kProbeAbsolute, d.probeElevationAbsolute},
        {kProbeRelative, d.probeElevationRelative},
        {kAquiferAbsolute, d.aquiferElevationAbsolute},
        {kAquiferRelative, d.aquiferElevationRelative},
        {kAquiferDepth, d.aquiferDepth},
        {kElementPower, d.elementPower},
        {kElementBottomAbsolute, d.elementBottomAbsolute},
        {kElementUpperAbsolute, d.elementUpperAbsolute},
        {kElementBottomRelative, d.elementBottomRelative},
        {kElementUpperRelative, d.elementUpperRelative},
    };
    // The probe number is handled apart because it is an integer, and the table of numbers would
    // turn it into a double.
    if (name == kProbeNumber) {
        value = static_cast<long>(d.probeNumber);
        return 1;
    }
    for (const Text& text : texts) {
        if (name == text.name) {
            value = *text.field;
            return 1;
        }
    }
    for (const Number& number : numbers) {
        if (name == number.name) {
            value = number.field;
            return 1;
        }
    }
    return 1;
}

// Called back by the label style to learn where a numbered location lies for the current label, in
// drawing coordinates.
int TqRsGeologySectionGenerator::layout_FeatureGetLocation(unsigned int location,
                                                           ZcGePoint2d& point,
                                                           const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    if (!d.section) return 0;
    switch (location) {
        case kLocationBorehole:
            point = d.boreholeLocation;
            break;
        case kLocationProbe:
            point = d.probeLocation;
            break;
        case kLocationAquifer:
            point = d.aquiferLocation;
            break;
        case kLocationElement:
            point = d.elementLocation;
            break;
        default:
            break;
    }
    // A point at the no-value marker in both coordinates means there is no location, which is
    // reported as 0. The comparison uses the library's tolerance, not exact equality.
    return point.isEqualTo(ZcGePoint2d(kNoValue, kNoValue), ZcGeContext::gTol) ? 0 : 1;
}

// The vector is left as the caller passed it, while 1 is returned as by the other callbacks on
// success.
int TqRsGeologySectionGenerator::layout_FeatureGetDirection(ZcGeVector2d&) {
    return 1;
}

// Gives an empty text for a date that does not exist or lies before 1970, so a label shows nothing
// in its place. 5 March 2024 becomes 05.03.2024.
CString TqRsGeologySectionGenerator::shortDateText(int year, int month, int day) {
    // February is listed with 29 days, and the leap year test below turns that day away in
    // ordinary years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CString text;
    // The month is checked before it is used as an index. The conditions are evaluated from left
    // to right, so month 0 or 13 never reaches the table.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return text;
    // Century years are leap years only when divisible by 400: 29 February 2000 is accepted, while
    // in 2100 it gives an empty text.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return text;
    // The drawings' users read dates in the Russian short form.
    text.Format(L"%02d.%02d.%04d", day, month, year);
    return text;
}

Zcad::ErrorStatus TqRsGeologySectionGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The type is filed as one byte, so the values of the enumerators are part of the drawing
    // format. Renumbering them would change the meaning of generators already saved.
    filer->writeUInt8(static_cast<std::uint8_t>(m_generatorType));
    filer->writeHardPointerId(m_labelStyle);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // A version other than 1 leaves the type and style as they were, and the result is the filer's
    // own status.
    if (version != 1) return filer->filerStatus();
    std::uint8_t type = 0;
    ZcDbHardPointerId style;
    filer->readUInt8(&type);
    filer->readHardPointerId(&style);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Both members change only after both reads have succeeded, so a failed read cannot pair a new
    // type with the old style.
    m_generatorType = static_cast<GeneratorType>(type);
    m_labelStyle = style;
    return filer->filerStatus();
}
