// The factory label styles of the alignment module. Their texts name the
// values and their anchors the locations under which the alignment label
// features supply them: a name changed here is a label that shows nothing.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"

namespace {

// A value the table leaves to the component's default.
constexpr double kLabelBuilderUnset = std::numeric_limits<double>::quiet_NaN();
// The integer setters need a marker of their own, since NaN has no int form. labelField compares
// each argument with it and skips the matching setter, so no enumerator passed there may equal -1.
constexpr int kLabelBuilderNoSetter = -1;

// The feature locations of the labelled alignment.
constexpr unsigned kLabelAtStation = 10;
// These numbers are written unchanged into the anchor point of components anchored to the labelled
// object. A component anchored to another component uses 0, 1 or 2 in the same property instead,
// so a location means nothing without the object as its entity.
constexpr unsigned kLabelAtPI = 20;
constexpr unsigned kLabelAtEquation = 30;
constexpr unsigned kLabelAtInsertion = 40;
constexpr unsigned kLabelAtElement = 50;

// Colours are kept as strings and go through tqedStringToColor when a component is built, which
// lets index colours and BYBLOCK share one parameter type.
constexpr const wchar_t* kLabelColourWhite = L"7";
constexpr const wchar_t* kLabelColourMagenta = L"6";
constexpr const wchar_t* kLabelColourByBlock = L"BYBLOCK";
constexpr double kLabelTextHeight = 2.5;

// An anchor with its offsets: the labelled object (a location number) or a
// component (0 start, 1 middle, 2 end).
struct LabelBuilderAnchor {
    // Either TqSt::kLabelAnchorObject or the name of another component of the same style. The
    // pointer is borrowed: the builders copy it into a CString, so the string must live until the
    // builder call returns.
    const wchar_t* entity;
    unsigned point;
    // NaN means the offset is not written at all and the component keeps its default. That differs
    // from 0.0, which is written and replaces the default.
    double x = kLabelBuilderUnset;
    double y = kLabelBuilderUnset;
};

LabelBuilderAnchor labelOnObject(unsigned location, double x = kLabelBuilderUnset,
                                 double y = kLabelBuilderUnset) {
    return {TqSt::kLabelAnchorObject, location, x, y};
}

// Tests with isnan because NaN compares unequal even to itself, so a plain comparison with
// kLabelBuilderUnset would let it through into the property.
void labelBuilderSet(TqStPropertyDouble& property, double value) {
    if (!std::isnan(value)) property = value;
}

// The tables in this file are in degrees while the property takes radians: -90 is stored as about
// -1.5708. An unset angle leaves the default alone, as with the offsets.
void labelBuilderSetAngle(TqStPropertyDouble& property, double degrees) {
    if (!std::isnan(degrees)) property = tqutDegToRad(degrees);
}

// A component the layout refuses (its name taken) is the builder's fault;
// it is not left to leak.
void labelBuilderAppend(TqDbLabelStyle* style, TqRsLabelEntity* component) {
    // An accepted component belongs to the layout from here on, and this function frees only a
    // refused one. Names must therefore differ within a style, or the later component is missing
    // from the label.
    if (!style->layout().append(component)) delete component;
}

// A line that runs from its start anchor by length and angle; its unused end
// anchor names the style's main location on the object.
void labelLineFrom(TqDbLabelStyle* style, const wchar_t* name, const LabelBuilderAnchor& start,
                   double length, double angleDegrees, unsigned mainLocation,
                   const wchar_t* colour = kLabelColourWhite) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(start.entity);
    line->startPointAnchorPoint() = start.point;
    labelBuilderSet(line->startPointXOffset(), start.x);
    labelBuilderSet(line->startPointYOffset(), start.y);
    line->useEndPointAnchor() = false;
    line->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->endPointAnchorPoint() = mainLocation;
    line->length() = length;
    // Length and angle decide where this line ends, because the end anchor has just been switched
    // off.
    labelBuilderSetAngle(line->angle(), angleDegrees);
    line->color() = tqedStringToColor(colour);
    labelBuilderAppend(style, line);
}

// A line between two anchors.
TqRsLabelEntityLine* labelLineBetween(TqDbLabelStyle* style, const wchar_t* name,
                                      const LabelBuilderAnchor& start,
                                      const LabelBuilderAnchor& end) {
    // Length and angle are left at the component's defaults, since both ends come from anchors.
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(start.entity);
    line->startPointAnchorPoint() = start.point;
    labelBuilderSet(line->startPointXOffset(), start.x);
    labelBuilderSet(line->startPointYOffset(), start.y);
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(end.entity);
    line->endPointAnchorPoint() = end.point;
    labelBuilderSet(line->endPointXOffset(), end.x);
    labelBuilderSet(line->endPointYOffset(), end.y);
    line->color() = tqedStringToColor(kLabelColourWhite);
    labelBuilderAppend(style, line);
    // The line is already in the layout when it is returned. The pointer is for further settings,
    // as labelStationFamily does with the dragged visibility, and not for deleting.
    return line;
}

// The strings are borrowed for the length of the labelText call, so temporaries made in the call
// expression are good enough.
struct LabelBuilderText {
    const wchar_t* name;
    LabelBuilderAnchor anchor;
    // In degrees. kLabelBuilderUnset keeps the component's default angle, while 0.0 writes a zero
    // angle explicitly.
    double angleDegrees;
    // The point of the text that is laid on the anchor. Bottom attachments go with positive y
    // offsets and top ones with negative offsets in most styles here, so the text grows away from
    // the anchor.
    unsigned attachment;
    const wchar_t* colour;
};

void labelText(TqDbLabelStyle* style, const LabelBuilderText& text, const CString& contents) {
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(text.name);
    component->contents() = contents;
    component->anchorEntity() = CString(text.anchor.entity);
    component->anchorPoint() = text.anchor.point;
    component->height() = kLabelTextHeight;
    labelBuilderSetAngle(component->angle(), text.angleDegrees);
    labelBuilderSet(component->offsetX(), text.anchor.x);
    labelBuilderSet(component->offsetY(), text.anchor.y);
    component->attachment() = text.attachment;
    component->color() = tqedStringToColor(text.colour);
    labelBuilderAppend(style, component);
}

// The field of a default value of the kind and name after the setters.
CString labelField(int kind, const wchar_t* name, int precision = kLabelBuilderNoSetter,
                   int sign = kLabelBuilderNoSetter, int output = kLabelBuilderNoSetter) {
    // The value is created for this call and is deleted below, once its format string has been
    // copied out. An unknown kind and name give an empty string, and the label then shows just the
    // literal text around the field.
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    // Precision, sign and output exist on numeric values only. For another kind, such as the
    // profile name string, the arguments are passed over without notice.
    if (auto* number = dynamic_cast<TqStValueDouble*>(value)) {
        if (precision != kLabelBuilderNoSetter)
            number->setPrecision(static_cast<TqSt::PrecisionType>(precision));
        if (sign != kLabelBuilderNoSetter) number->setSign(static_cast<TqSt::SignType>(sign));
        if (output != kLabelBuilderNoSetter)
            number->setOutput(static_cast<TqSt::OutputType>(output));
    }
    // Has to come after the setters: the string carries their effect, and nothing else of the
    // value outlives this function.
    const CString field = value->formatString();
    delete value;
    return field;
}

// The new style is not added to anything here. It travels as a raw pointer through the builders
// and out of the createDefault functions, so whoever calls those takes it over.
TqDbLabelStyle* labelStyleNamed(const CString& name) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    return style;
}

void labelDraggable(TqDbLabelStyle* style, bool curvedText) {
    style->draggedState().canBeDragged() = true;
    // Only ever switches curved text on. Passing false leaves the layout's own default and does
    // not force it off.
    if (curvedText) style->layout().setAllowCurvedText(true);
}

// The station family: a tick across the station point and a text above it.
TqDbLabelStyle* labelStationFamily(const CString& name, const wchar_t* textName,
                                   const CString& contents, bool pointOn) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    if (pointOn) labelDraggable(style, true);
    // The two ends differ only in y, 1.0 and -1.0, which gives a tick 2 long centred on the
    // station. The x offsets stay unset.
    TqRsLabelEntityLine* tick =
        labelLineBetween(style, L"Риска", labelOnObject(kLabelAtStation, kLabelBuilderUnset, 1.0),
                         labelOnObject(kLabelAtStation, kLabelBuilderUnset, -1.0));
    // A label that can be dragged keeps its tick visible in the dragged state; for the other
    // styles of the family the component's default stands.
    if (pointOn) tick->draggedVisibility() = true;
    // The bottom centre of the text sits at y 1.5, which leaves 0.5 between it and the tick's
    // upper end at 1.0.
    labelText(style,
              {textName, labelOnObject(kLabelAtStation, 0.0, 1.5), 0.0,
               TqSt::kTextAttachmentBottomCenter, kLabelColourByBlock},
              contents);
    return style;
}

constexpr int kLabelStationOutput = TqSt::kOutputStationNumber;

// With false the output setting of the default station value is kept. That is the only difference
// between the text of the station style and that of the start/end and point-on styles.
CString labelStationField(bool withOutput) {
    return labelField(TqSt::kValueStation, L"Значение пикета", kLabelBuilderNoSetter,
                      kLabelBuilderNoSetter,
                      withOutput ? kLabelStationOutput : kLabelBuilderNoSetter);
}

// A shelf from a point of the object with the station above its start.
TqDbLabelStyle* labelShelfStyle(const CString& name, unsigned location, const wchar_t* valueName) {
    // The location and the value name must belong together, because the field finds its value by
    // that name among those supplied at the location: the PI style pairs location 20 with its own
    // station name.
    TqDbLabelStyle* style = labelStyleNamed(name);
    labelLineFrom(style, L"Полка", labelOnObject(location), 20.0, 0.0, location);
    // Offset 1 along and 1 above the shelf's start and attached by its bottom left corner, so the
    // text runs along the 20 long shelf and does not straddle the point.
    labelText(style,
              {L"Пикет (Текст)", labelOnObject(location, 1.0, 1.0), 0.0,
               TqSt::kTextAttachmentBottomLeft, kLabelColourByBlock},
              labelField(TqSt::kValueStation, valueName));
    return style;
}

// The ticks of a transition: a short line from the point and cross ticks at
// its end, one a given x offset.
TqDbLabelStyle* labelTransitionStyle(
    const CString& name, double length,
    std::initializer_list<std::pair<const wchar_t*, double>> ticks) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    constexpr const wchar_t* kStem = L"Вертикальная риска";
    // The stem has to carry exactly the name the ticks use as their anchor entity, which is why
    // both take it from kStem.
    labelLineFrom(style, kStem, labelOnObject(kLabelAtStation), length, 0.0, kLabelAtStation);
    // Each tick is 3 long, from y 1.5 to y -1.5 about the stem's end. With x 0.5 both of its ends
    // shift by 0.5, so it stands parallel to a tick at x 0.0.
    for (const auto& [tickName, x] : ticks)
        labelLineBetween(style, tickName, {kStem, TqRsLabelEntity::kAnchorEnd, x, 1.5},
                         {kStem, TqRsLabelEntity::kAnchorEnd, x, -1.5});
    return style;
}

// One half of the grade-break label, down (angles as given) or up (the
// leader and the two grade shelves turned over).
void labelPVIGroup(TqDbLabelStyle* style, const CString& side, bool up) {
    // Both halves go into one style, where a name can be used once. The side in front keeps them
    // apart and also makes each half's anchors find its own lines, as in "Вниз - Выноска".
    auto named = [&side](const wchar_t* part) { return side + L" - " + part; };
    // These four names are held in locals because later components anchor to them, and the anchors
    // keep only a pointer to the characters.
    const CString leader = named(L"Выноска");
    const CString gradeIn = named(L"Входной уклон (Полка)");
    const CString gradeOut = named(L"Выходной уклон (Полка)");
    const CString levelLeader = named(L"Отметка (Выноска)");
    // Multiplies the angles of the leader and the two grade shelves only. Going up, the leader's
    // -90 becomes 90, the incoming shelf's -90 becomes 90 and the outgoing shelf's 90 becomes -90.
    const double turn = up ? -1.0 : 1.0;
    constexpr auto kEnd = TqRsLabelEntity::kAnchorEnd;
    constexpr auto kMiddle = TqRsLabelEntity::kAnchorMiddle;
    auto line = [&](const CString& name, const LabelBuilderAnchor& start, double length,
                    double angle) {
        labelLineFrom(style, name, start, length, angle, kLabelAtStation, kLabelColourMagenta);
    };
    auto text = [&](const CString& name, const LabelBuilderAnchor& anchor, double angle,
                    unsigned attachment, const CString& contents) {
        labelText(style, {name, anchor, angle, attachment, kLabelColourMagenta}, contents);
    };
    constexpr int kP0 = TqSt::kPrecision0, kP1 = TqSt::kPrecision1, kP2 = TqSt::kPrecision2;
    constexpr int kNoSign = TqSt::kSignNone;
    line(leader, labelOnObject(kLabelAtStation), 200.0, -90.0 * turn);
    // The radius and tangent texts share an anchor 20 back from the leader's end and lie on either
    // side of it, at y -1 and y 1. Their angle and offsets are not multiplied by turn, so they are
    // the same in both halves.
    text(named(L"Кривая (Текст радиуса)"), {leader, kEnd, -20.0, -1.0}, 180.0,
         TqSt::kTextAttachmentBottomLeft,
         L"Рв - " + labelField(TqSt::kValueDistance, L"Радиус кривой", kP0));
    text(named(L"Кривая (Текст тангенса)"), {leader, kEnd, -20.0, 1.0}, 180.0,
         TqSt::kTextAttachmentTopLeft,
         L"Тв - " + labelField(TqSt::kValueDistance, L"Тангенс", kP2, kNoSign));
    line(gradeIn, {leader, kEnd}, 15.0, -90.0 * turn);
    // The angle is left unset here and in the other three grade shelf texts, so the component's
    // default applies, unlike the fixed 180 and 90 used elsewhere in this group.
    text(named(L"Входной уклон (Текст уклона)"), {gradeIn, kMiddle, 0.0, -1.0}, kLabelBuilderUnset,
         TqSt::kTextAttachmentTopCenter, labelField(TqSt::kValueGrade, L"Входной уклон", kP1));
    text(named(L"Входной уклон (Текст длины)"), {gradeIn, kMiddle, 0.0, 1.0}, kLabelBuilderUnset,
         TqSt::kTextAttachmentBottomCenter,
         labelField(TqSt::kValueDistance, L"Длина входного уклона", kP0));
    line(gradeOut, {leader, kEnd}, 15.0, 90.0 * turn);
    // Offsets and attachments are swapped against the incoming shelf, which runs the opposite way:
    // there the grade is at y -1 and the length at y 1, here the grade is at y 1 and the length at
    // y -1.
    text(named(L"Выходной уклон (Текст уклона)"), {gradeOut, kMiddle, 0.0, 1.0}, kLabelBuilderUnset,
         TqSt::kTextAttachmentBottomCenter, labelField(TqSt::kValueGrade, L"Выходной уклон", kP1));
    text(named(L"Выходной уклон (Текст длины)"), {gradeOut, kMiddle, 0.0, -1.0}, kLabelBuilderUnset,
         TqSt::kTextAttachmentTopCenter,
         labelField(TqSt::kValueDistance, L"Длина выходного уклона", kP0));
    // Not turned: the level leader leaves the main leader's end at angle 0 in both halves, and its
    // two shelves keep -90 and 90.
    line(levelLeader, {leader, kEnd}, 18.0, 0.0);
    line(named(L"Отметка (Полка влево)"), {levelLeader, kEnd}, 15.0, -90.0);
    line(named(L"Отметка (Полка вправо)"), {levelLeader, kEnd}, 15.0, 90.0);
    text(named(L"Отметка (Текст)"), {levelLeader, kEnd, 1.0, 0.0}, 90.0,
         TqSt::kTextAttachmentTopCenter,
         labelField(TqSt::kValueString, L"Название профиля") + L" " +
             labelField(TqSt::kValueElevation, L"Отметка точки перелома", kP2));
}

}  // namespace

// The only style that asks for the station number output.
TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleStation(const CString& name) {
    return labelStationFamily(name, L"Пикет (Текст)", L"ПК " + labelStationField(true), false);
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleStartEnd(const CString& name) {
    return labelStationFamily(name, L"Пикет (Текст)", L"ПК " + labelStationField(false), false);
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleProfileVGP(const CString& name) {
    return labelStationFamily(
        name, L"Отметка (Текст)",
        L"Отметка = " + labelField(TqSt::kValueElevation, L"Отметка Профиля 1"), false);
}

// The only member of the family built with pointOn, which makes it draggable, allows curved text
// and keeps the tick when dragged.
TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStylePointOn(const CString& name) {
    return labelStationFamily(name, L"Пикет (Текст)", L"ПК " + labelStationField(false), true);
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleHGP(const CString& name) {
    return labelShelfStyle(name, kLabelAtStation, L"Значение пикета");
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStylePI(const CString& name) {
    TqDbLabelStyle* style = labelShelfStyle(name, kLabelAtPI, L"ВУ - Пикет");
    labelDraggable(style, false);
    return style;
}

// A stem of 1.5 closed by a single cross tick at its end.
TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleHGPCaseTangentCurve(const CString& name) {
    return labelTransitionStyle(name, 1.5, {{L"Горизонтальная риска", 0.0}});
}

// The stem is 1.0 and the ticks stand at 0.0 and 0.5 from its end, so the farther one is 1.5 from
// the point, the same reach as the stem of the tangent-curve style.
TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleHGPCaseTangentSpiral(const CString& name) {
    return labelTransitionStyle(
        name, 1.0, {{L"Горизонтальная риска 1", 0.0}, {L"Горизонтальная риска 2", 0.5}});
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleEquation(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    // Shelf and text both take 90 degrees; changing one without the other would leave the text
    // across its shelf.
    labelLineFrom(style, L"Полка", labelOnObject(kLabelAtEquation), 50.0, 90.0, kLabelAtEquation);
    labelText(style,
              {L"Пикет (Текст)", labelOnObject(kLabelAtEquation, 1.0, 1.0), 90.0,
               TqSt::kTextAttachmentTopLeft, kLabelColourByBlock},
              L"Резаный пикет: " + labelField(TqSt::kValueDistance, L"Длина пикета"));
    return style;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleSO(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    labelDraggable(style, false);
    // One component holds both values, with the line break inside the contents putting the offset
    // under the station.
    labelText(style,
              {L"Пикет - Смещение (Текст)", labelOnObject(kLabelAtInsertion, 1.0, 1.0),
               kLabelBuilderUnset, TqSt::kTextAttachmentBottomCenter, kLabelColourWhite},
              L"ПИКЕТ: " + labelField(TqSt::kValueStation, L"Значение пикета") + L"\nСМЕЩЕНИЕ: " +
                  labelField(TqSt::kValueDistance, L"Значение смещения"));
    return style;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleTangent(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    labelDraggable(style, false);
    // Direction and length are mirrored about the element's anchor: one hangs by its bottom centre
    // at y 1, the other by its top centre at y -1, so neither grows into the line between them.
    labelText(style,
              {L"Направление (Текст)", labelOnObject(kLabelAtElement, 0.0, 1.0), 0.0,
               TqSt::kTextAttachmentBottomCenter, kLabelColourByBlock},
              labelField(TqSt::kValueDirection, L"Направление"));
    labelText(style,
              {L"Длина (Текст)", labelOnObject(kLabelAtElement, 0.0, -1.0), 0.0,
               TqSt::kTextAttachmentTopCenter, kLabelColourByBlock},
              labelField(TqSt::kValueDistance, L"Длина"));
    return style;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleCurve(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    labelDraggable(style, true);
    constexpr int kNoSign = TqSt::kSignNone;
    labelText(style,
              {L"Угол и радиус (Текст)", labelOnObject(kLabelAtElement, 0.0, 1.0),
               kLabelBuilderUnset, TqSt::kTextAttachmentBottomCenter, kLabelColourWhite},
              L"Y-" + labelField(TqSt::kValueAngle, L"Угол кривой") + L" P-" +
                  labelField(TqSt::kValueDistance, L"Радиус", TqSt::kPrecision0, kNoSign));
    // kLabelBuilderNoSetter fills the precision argument merely to reach the sign that follows it.
    // Length and tangent thus keep the default precision, whereas the radius above is set to
    // kPrecision0.
    labelText(style,
              {L"Длина и тангенс (Текст)", labelOnObject(kLabelAtElement, 0.0, -1.0),
               kLabelBuilderUnset, TqSt::kTextAttachmentTopCenter, kLabelColourWhite},
              L"K-" + labelField(TqSt::kValueDistance, L"Длина", kLabelBuilderNoSetter, kNoSign) +
                  L" T-" +
                  labelField(TqSt::kValueDistance, L"Тангенс", kLabelBuilderNoSetter, kNoSign));
    return style;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleSpiral(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    labelDraggable(style, true);
    labelText(style,
              {L"Длина (Текст)", labelOnObject(kLabelAtElement, 0.0, 1.0), kLabelBuilderUnset,
               TqSt::kTextAttachmentBottomCenter, kLabelColourWhite},
              L"l-" + labelField(TqSt::kValueDistance, L"Длина"));
    return style;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleBreak(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    labelDraggable(style, false);
    labelLineFrom(style, L"Выноска", labelOnObject(kLabelAtElement), 15.0, 0.0, kLabelAtElement);
    // Starts at the end of the leader and not on the object, so moving or lengthening the leader
    // carries the shelf and its text along. The location argument still names the element.
    labelLineFrom(style, L"Полка", {L"Выноска", TqRsLabelEntity::kAnchorEnd}, 30.0, -90.0,
                  kLabelAtElement);
    labelText(style,
              {L"Угол излома (Текст)",
               {L"Полка", TqRsLabelEntity::kAnchorMiddle, 0.0, 1.0},
               0.0,
               TqSt::kTextAttachmentBottomCenter,
               kLabelColourByBlock},
              L"Y - " + labelField(TqSt::kValueAngle, L"Угол поворота", TqSt::kPrecision4));
    return style;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyleProfilePVI(const CString& name) {
    TqDbLabelStyle* style = labelStyleNamed(name);
    style->layout().orientationReference() = 2u;
    // The two notches point 180 degrees apart, 45 and -135, and make one straight stroke 3 long
    // through the station point.
    labelLineFrom(style, L"Засечка 1", labelOnObject(kLabelAtStation), 1.5, 45.0, kLabelAtStation,
                  kLabelColourMagenta);
    labelLineFrom(style, L"Засечка 2", labelOnObject(kLabelAtStation), 1.5, -135.0, kLabelAtStation,
                  kLabelColourMagenta);
    // Both halves are always built into the style, one below and one above the point; nothing here
    // chooses between them.
    labelPVIGroup(style, L"Вниз", false);
    labelPVIGroup(style, L"Вверх", true);
    return style;
}
