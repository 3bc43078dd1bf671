// The factory label styles of the networks module. Their texts name the
// values the network label features supply: a name changed here is a label
// that shows nothing.
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqutilities/tqutcolors.h"

namespace {

// The value kinds the factory texts use.
constexpr int kFieldText = 1;
// These numbers are passed straight to tqstDefaultValue to choose the kind of value, so they must
// keep matching what it expects.
constexpr int kFieldDouble = 2;
constexpr int kFieldDistance = 3;
constexpr int kFieldStation = 11;

constexpr const wchar_t* kColourByBlock = L"BYBLOCK";
constexpr double kTextHeight = 2.6;
constexpr double kBorderGap = 0.3;
// The labelled object's first location.
constexpr unsigned kAnchorPoint = 1;

// How a distance field shows: its unit and decimals.
struct FieldFormat {
    // A negative member means "leave what the default value has". The tests in field() are for
    // zero and above, so an enumerator equal to 0 still counts as set.
    int unit = -1;
    int precision = -1;
    int output = -1;
};
constexpr FieldFormat kWholeMillimetres{TqSt::kDistanceMillimetre, TqSt::kPrecision0};
constexpr FieldFormat kMetresOneDecimal{TqSt::kDistanceMetre, TqSt::kPrecision1};
// Changes the output form alone; unit and precision stay with the default value.
constexpr FieldFormat kStationNumber{-1, -1, TqSt::kOutputStationNumber};

// The field of a new default value of the kind and name, after the format.
CString field(int kind, const wchar_t* name, FieldFormat format = {}) {
    // The value is a temporary owned here: it is adjusted, turned into text and deleted. Settings
    // must be applied before formatString is read, as the text is all that remains. Without a
    // default value the field is empty and the label keeps only its fixed text.
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    if (auto* number = dynamic_cast<TqStValueDouble*>(value)) {
        if (format.precision >= 0)
            number->setPrecision(static_cast<TqSt::PrecisionType>(format.precision));
        if (format.output >= 0) number->setOutput(static_cast<TqSt::OutputType>(format.output));
    }
    if (auto* distance = dynamic_cast<TqStValueDistance*>(value))
        if (format.unit >= 0) distance->setUnit(static_cast<TqSt::DistanceUnitType>(format.unit));
    const CString text = value->formatString();
    delete value;
    return text;
}

struct TextRow {
    const wchar_t* name;
    double x, y;
    unsigned attachment;
    const wchar_t* colour;
};

void append(TqDbLabelStyle* style, TqRsLabelEntity* component) {
    // A component the layout refuses (its name taken) is not left to leak.
    if (!style->layout().append(component)) delete component;
}

void text(TqDbLabelStyle* style, const TextRow& row, const CString& contents) {
    auto* component = new TqRsLabelEntityText(nullptr);
    // Names must differ within one style, since the layout refuses a second component of the same
    // name and append then deletes it.
    component->setName(row.name);
    component->contents() = contents;
    component->anchorEntity() = CString(TqSt::kLabelAnchorObject);
    component->anchorPoint() = kAnchorPoint;
    component->height() = kTextHeight;
    component->angle() = 0.0;
    component->offsetX() = row.x;
    component->offsetY() = row.y;
    component->attachment() = row.attachment;
    component->color() = tqedStringToColor(row.colour);
    component->maskVisibility() = true;
    component->maskWipeout() = true;
    component->borderGap() = kBorderGap;
    append(style, component);
}

// The tick across the labelled point, one unit each side.
void tick(TqDbLabelStyle* style) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(L"Риска");
    line->startPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->startPointAnchorPoint() = kAnchorPoint;
    // Both ends use the same anchor, so 1.0 here and -1.0 below put them 2.0 apart.
    line->startPointYOffset() = 1.0;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->endPointAnchorPoint() = kAnchorPoint;
    line->endPointYOffset() = -1.0;
    line->color() = tqedStringToColor(L"7");
    append(style, line);
}

// The style belongs to the caller until it is stored in a drawing.
TqDbLabelStyle* named(const CString& name) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    return style;
}

// The style-wide switches of an additional point-on-network style.
void finishAdditional(TqDbLabelStyle* style, bool stamp) {
    // The additional styles live in the point-on collection, so they carry its type text. The
    // switches repeat those of createDefaultLabelStyle, which these styles do not pass through.
    style->setTypeString(TqNtStyleManager::styleTypeString(TqNt::kStyleLabelPointOn));
    style->layout().useScale() = true;
    TqRsLabelDraggedState& dragged = style->draggedState();
    dragged.canBeDragged() = true;
    dragged.maskVisibility() = true;
    dragged.maskWipeout() = true;
    dragged.borderGap() = kBorderGap;
    if (stamp) style->updateCreated(true);
}

void stationText(TqDbLabelStyle* style, FieldFormat format) {
    // The text offset of 1.5 lies 0.5 beyond the tick's end at 1.0, so the two stay apart. The
    // segment and case labels use the same pair of distances.
    text(style, {L"Пикет (Текст)", 0, 1.5, 7, kColourByBlock},
         CString(L"ПК ") + field(kFieldStation, L"Точка.Пикет", format));
    tick(style);
}

}  // namespace

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleVertex(const CString& name) {
    TqDbLabelStyle* style = named(name);
    // The two fields are joined without a separator: prefix "К" and number "12" read "К12". An
    // empty prefix leaves the number alone.
    text(style, {L"Вершина (Текст)", 1.0, 1.0, 6, kColourByBlock},
         field(kFieldText, L"Вершина.Префикс") +
             field(kFieldText, L"Вершина.Пользовательский номер"));
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleSegment(const CString& name) {
    TqDbLabelStyle* style = named(name);
    // For a pipe 159 mm across with a 5 mm wall the text reads "$159x5". Both numbers are shown
    // without decimals, and no unit is written.
    text(style, {L"Участок (Текст)", 0, 1.5, 7, kColourByBlock},
         CString(L"$") + field(kFieldDistance, L"Труба.Наружный диаметр", kWholeMillimetres) +
             L"x" + field(kFieldDistance, L"Труба.Толщина стенки", kWholeMillimetres));
    tick(style);
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStylePointOn(const CString& name) {
    TqDbLabelStyle* style = named(name);
    // createDefaultLabelStyleNetworkType builds on this layout too, so a change here alters both
    // styles.
    text(style, {L"Тип сети (Текст)", 0, 0, 4, kColourByBlock}, field(kFieldText, L"Сеть.Тип"));
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleCase(const CString& name) {
    TqDbLabelStyle* style = named(name);
    // The units "мм" and "м" are fixed text beside the fields and must agree with the formats: a
    // 325 mm casing 12.5 m long reads "Футляр $325мм L=12.5м". Changing a format's unit alone
    // would make the label state a wrong size.
    text(style, {L"Футляр (Текст)", 0, 1.5, 7, kColourByBlock},
         CString(L"Футляр $") +
             field(kFieldDistance, L"Футляр.Наружный диаметр", kWholeMillimetres) + L"мм L=" +
             field(kFieldDistance, L"Футляр.Длина 3D", kMetresOneDecimal) + L"м");
    tick(style);
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleIntersection(const CString& name) {
    TqDbLabelStyle* style = named(name);
    // This message and the next share one position and differ in name, colour and field. They
    // would overprint each other if both fields gave text for the same intersection.
    text(style, {L"Сообщение - ОК (Текст)", 0, 2.0, 7, L"3"},
         field(kFieldText, L"Общее.Сообщение ОК"));
    text(style, {L"Сообщение - Нарушение (Текст)", 0, 2.0, 7, L"1"},
         field(kFieldText, L"Общее.Сообщение о нарушении"));
    text(style, {L"Разность отметок (Текст)", 0, 0, 4, kColourByBlock},
         CString(L"Разность: ") + field(kFieldDouble, L"Общее.Разность отметок"));
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleNetworkType() {
    TqDbLabelStyle* style = createDefaultLabelStylePointOn(s_strNameNetworkType);
    finishAdditional(style, true);
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleStationInteger() {
    TqDbLabelStyle* style = named(s_strNameStationInteger);
    finishAdditional(style, false);
    // Differs from the fractional style only in the output form of the station; the "ПК " prefix,
    // position and tick are shared through stationText.
    stationText(style, kStationNumber);
    return style;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyleStationDouble() {
    TqDbLabelStyle* style = named(s_strNameStationDouble);
    finishAdditional(style, true);
    // The empty format leaves every member at -1, so the station shows in the default value's own
    // form.
    stationText(style, {});
    return style;
}
