/*
 * Tells a label style which values and anchor places it may use for corridor points, links or
 * shapes, then answers the label's questions while it is laid out. The connect functions put one
 * kind's tables and three shared callbacks into the style's feature data. The callbacks have no
 * object to work from, so they read the static record layout_data, which must hold the current
 * label's element beforehand. The location callback also leaves a mark in edgeUsed that the
 * direction callback reads, so location has to be asked before direction.
 */
#include "tqcorridorobjects/tqrscorridorgenerator.h"

#include <cmath>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// Pairs a value's name with the value kind that tqstDefaultValue turns into its default format
// when the feature is connected.
struct GeneratorFeature {
    const wchar_t* name;
    int kind;
};
constexpr int kGenText = TqSt::kValueString;
constexpr int kGenDistance = TqSt::kValueDistance;
constexpr int kGenElevation = TqSt::kValueElevation;

// The values of each kind in the order of their lists; the spellings are
// what label styles keep.
constexpr GeneratorFeature kGeneratorPointValues[] = {
    {L"Текущий код точки", kGenText},
    {L"Все коды точки", kGenText},
    {L"Описание текущего кода точки", kGenText},
    {L"Смещение точки элемента конструкции", kGenDistance},
    {L"Направление смещения точки элемента конструкции", kGenText},
    {L"Относительная отметка точки элемента конструкции", kGenElevation},
    {L"Абсолютная отметка точки элемента конструкции", kGenElevation},
};
// Each name must match a comparison in generatorAnswer letter for letter. A spelling changed in
// only one of the two places leaves the value without an answer, and label styles that keep the
// old spelling no longer find it.
constexpr GeneratorFeature kGeneratorLinkValues[] = {
    {L"Текущий код звена", kGenText},
    {L"Все коды звена", kGenText},
    {L"Описание текущего кода зена", kGenText},
    {L"Длина звена", kGenDistance},
    {L"Длина откоса звена", kGenDistance},
    {L"Уклон", TqSt::kValueGrade},
    {L"Смещение начальной точки звена", kGenDistance},
    {L"Направление смещения начальной точки звеня", kGenText},
    {L"Относительная отметка начальной точки звена", kGenElevation},
    {L"Абсолютная отметка начальной точки звена", kGenElevation},
    {L"Смещение конечной точки звена", kGenDistance},
    {L"Направление смещения конечной точки звеня", kGenText},
    {L"Относительная отметка конечной точки звена", kGenElevation},
    {L"Абсолютная отметка конечной точки звена", kGenElevation},
    {L"Изменение отметки звена", kGenElevation},
};
constexpr GeneratorFeature kGeneratorShapeValues[] = {
    {L"Текущий код фигуры", kGenText},
    {L"Все коды фигуры", kGenText},
    {L"Описание текущего кода фигуры", kGenText},
    {L"Площадь фигуры", TqSt::kValueArea},
};

// The caption is what the style offers; the number is what layout_FeatureGetLocation gets back and
// switches on.
struct GeneratorLocation {
    const wchar_t* caption;
    unsigned number;
};
constexpr GeneratorLocation kGeneratorPointLocations[] = {
    {L"Положение метки", 0}, {L"Верхний край вида сечения", 1}, {L"Нижний край вида сечения", 2}};
// The numbers go on from the point list, because one callback serves the three kinds and sees only
// the number. A new location needs a number not yet used and a case in that callback.
constexpr GeneratorLocation kGeneratorLinkLocations[] = {
    {L"Начало", 3},
    {L"Середина", 4},
    {L"Конец", 5},
    {L"Верхний край вида сечения - в начале", 6},
    {L"Верхний край вида сечения - посередине", 7},
    {L"Верхний край вида сечения - в конце", 8},
    {L"Нижний край вида сечения - в начале", 9},
    {L"Нижний край вида сечения - посередине", 10},
    {L"Нижний край вида сечения - в конце", 11},
};
// Shapes share number 0 with points, so their label sits at anchorStart.
constexpr GeneratorLocation kGeneratorShapeLocations[] = {{L"Положение метки", 0}};

// The array sizes are deduced from the tables, so a row added to a table is connected without a
// change here.
template <std::size_t V, std::size_t L>
void connectGeneratorFeatures(TqDbLabelStyle* style, const GeneratorFeature (&values)[V],
                              const GeneratorLocation (&locations)[L]) {
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    // Emptied first, so that connecting a style twice, or to another kind, does not leave doubled
    // or foreign features behind.
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqRsCorridorGenerator::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqRsCorridorGenerator::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqRsCorridorGenerator::layout_FeatureGetDirection);
    for (const GeneratorFeature& value : values)
        data.valueAppend(tqstDefaultValue(value.kind, value.name), 1, 0, 0);
    for (const GeneratorLocation& location : locations)
        data.locationAppend(location.caption, location.number, false);
}

// The database whose settings the rounding of grades and elevations goes by; null when the host
// gives no services.
ZcDbDatabase* generatorDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// An offset of exactly 0 counts as right: 0.0 gives the right side, -0.01 the left.
const wchar_t* generatorSide(double offset) {
    return offset >= 0.0 ? L"Право" : L"Лево";
}

// The answer of the value name, or false for a name of no list.
bool generatorAnswer(const CString& name, COleVariant& value) {
    const TqRsCorridorGenerator::LayoutData& d = TqRsCorridorGenerator::layout_data;
    // Compare is exact and minds letter case, so a name that differs in one letter falls through
    // to the last branch.
    auto is = [&name](const wchar_t* text) { return name.Compare(text) == 0; };
    if (is(L"Текущий код точки") || is(L"Текущий код звена") || is(L"Текущий код фигуры")) {
        value = COleVariant(d.currentCode);
    } else if (is(L"Все коды точки") || is(L"Все коды звена") || is(L"Все коды фигуры")) {
        value = COleVariant(d.allCodes);
    } else if (is(L"Описание текущего кода точки") || is(L"Описание текущего кода зена") ||
               is(L"Описание текущего кода фигуры")) {
        value = COleVariant(d.codeDescription);
    } else if (is(L"Смещение точки элемента конструкции")) {
        value = COleVariant(d.pointOffset);
    } else if (is(L"Направление смещения точки элемента конструкции")) {
        // The side of a point comes ready from the record, while the sides of a link's ends are
        // worked out below from the sign of their x.
        value = COleVariant(d.pointSide);
    } else if (is(L"Относительная отметка точки элемента конструкции")) {
        value = COleVariant(d.pointRelElev);
    } else if (is(L"Абсолютная отметка точки элемента конструкции")) {
        // Elevations in the record are relative to baseElevation: a base of 120.0 and a relative
        // -0.35 give 119.65.
        value = COleVariant(d.baseElevation + d.pointRelElev);
    } else if (is(L"Длина звена")) {
        // In link points x is the offset and y the relative elevation, so this is the horizontal
        // length. A link from (2, 0) to (5, -4) has length 3 here and slope length 5 in the next
        // branch.
        value = COleVariant(std::fabs(d.linkEnd.x - d.linkStart.x));
    } else if (is(L"Длина откоса звена")) {
        value = COleVariant(d.linkStart.distanceTo(d.linkEnd));
    } else if (is(L"Уклон")) {
        // The run keeps its sign, so the grade follows the direction from start to end. With
        // elevations 0.10 and 0.02 left unchanged by rounding, offsets 2 to 6 give -0.08 / 4 =
        // -0.02, and offsets -2 to -6 give +0.02. An upright link has no run and answers 0 instead
        // of dividing by zero.
        const double run = d.linkEnd.x - d.linkStart.x;
        ZcDbDatabase* db = generatorDatabase();
        value = COleVariant(run == 0.0 ? 0.0
                                       : (tqstRoundSectionGradeElevation(d.linkEnd.y, db) -
                                          tqstRoundSectionGradeElevation(d.linkStart.y, db)) /
                                             run);
    } else if (is(L"Смещение начальной точки звена")) {
        value = COleVariant(d.linkStart.x);
    } else if (is(L"Направление смещения начальной точки звеня")) {
        value = COleVariant(generatorSide(d.linkStart.x));
    } else if (is(L"Относительная отметка начальной точки звена")) {
        value = COleVariant(d.linkStart.y);
    } else if (is(L"Абсолютная отметка начальной точки звена")) {
        value = COleVariant(d.baseElevation + d.linkStart.y);
    } else if (is(L"Смещение конечной точки звена")) {
        value = COleVariant(d.linkEnd.x);
    } else if (is(L"Направление смещения конечной точки звеня")) {
        value = COleVariant(generatorSide(d.linkEnd.x));
    } else if (is(L"Относительная отметка конечной точки звена")) {
        value = COleVariant(d.linkEnd.y);
    } else if (is(L"Абсолютная отметка конечной точки звена")) {
        value = COleVariant(d.baseElevation + d.linkEnd.y);
    } else if (is(L"Изменение отметки звена")) {
        ZcDbDatabase* db = generatorDatabase();
        // Each end is rounded before the subtraction, so the change agrees with the rounded
        // elevations. With rounding to two places, 1.004 and 1.006 become 1.00 and 1.01 and the
        // change is 0.01, not 0.002.
        value = COleVariant(tqstRoundSectionElevation(d.linkEnd.y, db) -
                            tqstRoundSectionElevation(d.linkStart.y, db));
    } else if (is(L"Площадь фигуры")) {
        value = COleVariant(d.shapeArea);
    } else {
        // The value is left as the caller passed it.
        return false;
    }
    return true;
}

}  // namespace

// The one record shared by all generators and connected styles; filling it for a second label
// replaces the answers of the first.
TqRsCorridorGenerator::LayoutData TqRsCorridorGenerator::layout_data;

TqRsCorridorGenerator::TqRsCorridorGenerator(ZcDbObject* owner) : TqRsLabelGenerator(owner) {}

// The base is built empty and the assignment then copies its part and the kind, so the rule for
// what a copy takes stands in one place.
TqRsCorridorGenerator::TqRsCorridorGenerator(const TqRsCorridorGenerator& other)
    : TqRsLabelGenerator() {
    *this = other;
}

TqRsCorridorGenerator& TqRsCorridorGenerator::operator=(const TqRsCorridorGenerator& other) {
    if (this == &other) return *this;
    TqRsLabelGenerator::operator=(other);
    m_generatorType = other.m_generatorType;
    return *this;
}

TqRsCorridorGenerator::~TqRsCorridorGenerator() = default;

TqRsCorridorGenerator::GeneratorType TqRsCorridorGenerator::generatorType() const {
    assertReadEnabled();
    return m_generatorType;
}

// Kind and label style are set together. The style is not tested against the kind, so the caller
// has to pass a matching one.
void TqRsCorridorGenerator::setGeneratorType(GeneratorType type, const ZcDbObjectId& labelStyleId) {
    assertWriteEnabled();
    m_generatorType = type;
    setStyleId(labelStyleId);
}

void TqRsCorridorGenerator::connectToLabelStyle(TqDbLabelStyle* style) const {
    assertReadEnabled();
    switch (m_generatorType) {
        case kPoints:
            connectToLabelStylePoint(style);
            break;
        case kLinks:
            connectToLabelStyleLink(style);
            break;
        case kShapes:
            connectToLabelStyleShape(style);
            break;
        default:
            break;
    }
}

void TqRsCorridorGenerator::connectToLabelStylePoint(TqDbLabelStyle* style) {
    connectGeneratorFeatures(style, kGeneratorPointValues, kGeneratorPointLocations);
}

void TqRsCorridorGenerator::connectToLabelStyleLink(TqDbLabelStyle* style) {
    connectGeneratorFeatures(style, kGeneratorLinkValues, kGeneratorLinkLocations);
}

void TqRsCorridorGenerator::connectToLabelStyleShape(TqDbLabelStyle* style) {
    connectGeneratorFeatures(style, kGeneratorShapeValues, kGeneratorShapeLocations);
}

void TqRsCorridorGenerator::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

// Works in two steps: numbers 0, 3, 4 and 5 depend on the anchors alone and are answered at once,
// the others also need the view's limits. With anchors (2, 1) and (6, 3), number 4 gives (4, 2);
// with viewUpper at 10, number 7 gives (4, 10). Where no case applies, or the view is not known,
// the point stays as the caller passed it.
int TqRsCorridorGenerator::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                     const TqRsLabelEntity*) {
    LayoutData& d = layout_data;
    const double middleX = (d.anchorStart.x + d.anchorEnd.x) / 2.0;
    switch (number) {
        case 0:
        case 3:
            point = d.anchorStart;
            return 1;
        case 4:
            point = ZcGePoint2d(middleX, (d.anchorStart.y + d.anchorEnd.y) / 2.0);
            return 1;
        case 5:
            point = d.anchorEnd;
            return 1;
        default:
            break;
    }
    // The view's edges only once a label is drawn in a view.
    if (!d.viewKnown) return 1;
    switch (number) {
        case 1:
        case 6:
            point = ZcGePoint2d(d.anchorStart.x, d.viewUpper);
            break;
        case 7:
            point = ZcGePoint2d(middleX, d.viewUpper);
            break;
        case 8:
            point = ZcGePoint2d(d.anchorEnd.x, d.viewUpper);
            break;
        case 2:
        case 9:
            point = ZcGePoint2d(d.anchorStart.x, d.viewLower);
            break;
        case 10:
            point = ZcGePoint2d(middleX, d.viewLower);
            break;
        case 11:
            point = ZcGePoint2d(d.anchorEnd.x, d.viewLower);
            break;
        default:
            // An unknown number leaves before the mark below is set, so it does not turn the
            // label's direction.
            return 1;
    }
    // Tells layout_FeatureGetDirection that the label hangs on a view edge. No callback clears it,
    // so the record must have it at 0 again before the next label is laid out.
    d.edgeUsed = 1;
    return 1;
}

// The answer of generatorAnswer is not passed on: for an unknown name the caller gets 1 and its
// own value back unchanged.
int TqRsCorridorGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                  const TqStValue*) {
    generatorAnswer(name, value);
    return 1;
}

// A label at a view edge is laid horizontally, since the edge is level whatever the slope of the
// element; elsewhere it follows the element's direction.
int TqRsCorridorGenerator::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    direction = layout_data.edgeUsed ? ZcGeVector2d(1.0, 0.0) : layout_data.direction;
    return 1;
}

// The base's fields go first, then this class's own version and the kind as one byte. dwgInFields
// depends on this order.
Zcad::ErrorStatus TqRsCorridorGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqRsLabelGenerator::dwgOutFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    filer->writeUInt8(m_generatorType);
    return filer->filerStatus();
}

// The base part is read straight into the object, so a failure after it leaves the base changed
// and the kind as it was.
Zcad::ErrorStatus TqRsCorridorGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqRsLabelGenerator::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    std::uint8_t type = 0;
    if (Zcad::ErrorStatus es = filer->readUInt8(&type); es != Zcad::eOk) return es;
    // The byte is taken without a range test. A value outside 0 to 2 is kept, and
    // connectToLabelStyle then matches no case and connects nothing.
    m_generatorType = static_cast<GeneratorType>(type);
    return filer->filerStatus();
}
