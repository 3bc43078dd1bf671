// The factory label styles of the alignment module, component by component:
// names and order, anchors, offsets, lengths, angles, attachments, colours,
// contents joined from the default values' fields, the style switches, and
// every property a builder leaves alone equal to a fresh component's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "afx/cstringarray.h"
#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutcolors.h"

namespace {

using LabelsM = TqAgStyleManager;
// Marks a number that a row does not give. Zero cannot do this, being a real offset and angle in
// the rows. NaN compares unequal even to itself, so it has to be tested with isnan.
constexpr double kLabelsUnset = std::numeric_limits<double>::quiet_NaN();
constexpr double kLabelsDegree = 3.14159265358979323846 / 180.0;
const CString kLabelsObject = L"<ОБЪЕКТ>";

// The field of a default value after the setters, as the styles name it.
CString labelsField(int kind, const wchar_t* name, int precision = -1, int sign = -1,
                    int output = -1) {
    // The expected text is taken from the value itself rather than spelled out, so the rows check
    // which value and settings a builder chose. The object belongs to this function, which deletes
    // it before returning.
    TqStValue* value = tqstDefaultValue(kind, name);
    EXPECT_NE(value, nullptr);
    if (!value) return CString();
    // Null for a value that is not a double; the settings are then passed over without an error.
    auto* number = dynamic_cast<TqStValueDouble*>(value);
    // An argument of -1 leaves the setting as the default value has it, while 0 is a real choice.
    // The call with precision 0 and sign 3 for the radius changes those two and keeps the output.
    if (number && precision >= 0) number->setPrecision(static_cast<TqSt::PrecisionType>(precision));
    if (number && sign >= 0) number->setSign(static_cast<TqSt::SignType>(sign));
    if (number && output >= 0) number->setOutput(static_cast<TqSt::OutputType>(output));
    // The field text carries the settings, so it is read only after the setters have run.
    const CString field = value->formatString();
    delete value;
    return field;
}

// One row of expectations for either a line or a text, with `isText` deciding which members are
// read. The helpers below fill the first seven members by position, so their order must not
// change. The plain pointers own nothing, and the strings behind them must outlive the row.
struct LabelsComponent {
    const wchar_t* name;
    bool isText;
    const wchar_t* anchor;  // start anchor of a line
    unsigned point;
    double x, y;  // start offsets of a line, offsets of a text
    const wchar_t* colour;
    // Lines: the end anchor (null: not used, then the length and angle).
    const wchar_t* endAnchor = nullptr;
    unsigned endPoint = 0;
    double endX = kLabelsUnset, endY = kLabelsUnset;
    double length = kLabelsUnset, angle = kLabelsUnset;
    unsigned mainLocation = 0;  // the unused end anchor's location
    // Texts.
    double textAngle = kLabelsUnset;
    unsigned attachment = 0;
    CString contents = CString();
};

// A line given by its start anchor, length and angle in degrees. It has no end anchor, and `main`
// is the location that the unused end anchor is still expected to name.
LabelsComponent labelsLineFrom(const wchar_t* name, const wchar_t* anchor, unsigned point,
                               double length, double angle, unsigned main,
                               const wchar_t* colour = L"7") {
    LabelsComponent c{name, false, anchor, point, kLabelsUnset, kLabelsUnset, colour};
    c.length = length;
    c.angle = angle;
    c.mainLocation = main;
    return c;
}

// A line drawn between two anchored points. Length and angle stay unset, so the check wants them
// equal to those of a fresh line.
LabelsComponent labelsLineBetween(const wchar_t* name, const wchar_t* anchor, unsigned point,
                                  double x, double y, const wchar_t* endAnchor, unsigned endPoint,
                                  double endX, double endY) {
    LabelsComponent c{name, false, anchor, point, x, y, L"7"};
    c.endAnchor = endAnchor;
    c.endPoint = endPoint;
    c.endX = endX;
    c.endY = endY;
    return c;
}

// A text with its angle in degrees. The height is not part of the row, because the check expects
// 2.5 for each text.
LabelsComponent labelsText(const wchar_t* name, const wchar_t* anchor, unsigned point, double x,
                           double y, double angle, unsigned attachment, const wchar_t* colour,
                           const CString& contents) {
    LabelsComponent c{name, true, anchor, point, x, y, colour};
    c.textAngle = angle;
    c.attachment = attachment;
    c.contents = contents;
    return c;
}

// The same text as kLabelsObject, but as a plain pointer, which is what the rows store for
// anchors.
const wchar_t* const kObj = L"<ОБЪЕКТ>";

// An expected value of NaN means that the row leaves the property out, and the value of a fresh
// component is wanted instead.
void labelsExpectDouble(const TqStPropertyDouble& actual, double expected, double fresh,
                        const char* what) {
    EXPECT_NEAR(actual.value(), std::isnan(expected) ? fresh : expected, 1e-12) << what;
}

bool labelsSameColour(const ZcCmColor& a, const ZcCmColor& b) {
    // The index alone is not enough: by-block and by-layer are compared too, so a plain index
    // cannot pass for either of them.
    return a.isByBlock() == b.isByBlock() && a.isByLayer() == b.isByLayer() &&
           a.colorIndex() == b.colorIndex();
}

// The component as the row gives it; what the row does not give as fresh.
void labelsExpectComponent(TqRsLabelEntity* component, const LabelsComponent& row) {
    SCOPED_TRACE(CString(row.name).ToUtf8());
    // Stops this helper only; the calling test goes on to its next component.
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->name(), CString(row.name));
    if (row.isText) {
        TqRsLabelEntityText* text = component->asText();
        ASSERT_NE(text, nullptr);
        // A newly made text supplies the defaults, so the expectations follow the class when its
        // defaults change and need no list of their own.
        TqRsLabelEntityText fresh(nullptr);
        EXPECT_EQ(text->anchorEntity().value(), CString(row.anchor));
        EXPECT_EQ(text->anchorPoint().value(), row.point);
        labelsExpectDouble(text->offsetX(), row.x, fresh.offsetX().value(), "offsetX");
        labelsExpectDouble(text->offsetY(), row.y, fresh.offsetY().value(), "offsetY");
        EXPECT_DOUBLE_EQ(text->height().value(), 2.5);
        // NaN times the degree factor is still NaN, so an angle left out of the row still falls
        // back to the fresh one.
        labelsExpectDouble(text->angle(), row.textAngle * kLabelsDegree, fresh.angle().value(),
                           "angle");
        EXPECT_EQ(text->attachment().value(), row.attachment);
        EXPECT_TRUE(labelsSameColour(text->color().value(), tqedStringToColor(row.colour)));
        // Compared as a whole, so a lost prefix, space or line break between the joined fields
        // fails as surely as a wrong field.
        EXPECT_EQ(text->contents().value(), row.contents)
            << CString(text->contents().value()).ToUtf8();
        // Left alone.
        EXPECT_EQ(text->justification().value(), fresh.justification().value());
        EXPECT_EQ(text->lineweight().value(), fresh.lineweight().value());
        EXPECT_EQ(text->emptyValueMode().value(), fresh.emptyValueMode().value());
        EXPECT_EQ(text->allowCurvedText().value(), fresh.allowCurvedText().value());
        EXPECT_EQ(text->draggedShelfMode().value(), fresh.draggedShelfMode().value());
        EXPECT_EQ(text->maskVisibility().value(), fresh.maskVisibility().value());
        EXPECT_DOUBLE_EQ(text->maskGap().value(), fresh.maskGap().value());
        EXPECT_EQ(text->borderVisibility().value(), fresh.borderVisibility().value());
        EXPECT_EQ(text->borderType().value(), fresh.borderType().value());
        EXPECT_DOUBLE_EQ(text->borderGap().value(), fresh.borderGap().value());
        EXPECT_EQ(text->visibility().value(), fresh.visibility().value());
        EXPECT_EQ(text->draggedVisibility().value(), fresh.draggedVisibility().value());
        EXPECT_EQ(text->displayMode().value(), fresh.displayMode().value());
        // A text is finished here; the checks below need a line.
        return;
    }
    TqRsLabelEntityLine* line = component->asLine();
    ASSERT_NE(line, nullptr);
    // Serves the line checks as the fresh text serves those above.
    TqRsLabelEntityLine fresh(nullptr);
    EXPECT_EQ(line->startPointAnchorEntity().value(), CString(row.anchor));
    EXPECT_EQ(line->startPointAnchorPoint().value(), row.point);
    labelsExpectDouble(line->startPointXOffset(), row.x, fresh.startPointXOffset().value(), "sx");
    labelsExpectDouble(line->startPointYOffset(), row.y, fresh.startPointYOffset().value(), "sy");
    // The switch must agree with the row: on when an end anchor is given, off when length and
    // angle describe the line.
    EXPECT_EQ(line->useEndPointAnchor().value(), row.endAnchor != nullptr);
    if (row.endAnchor) {
        EXPECT_EQ(line->endPointAnchorEntity().value(), CString(row.endAnchor));
        EXPECT_EQ(line->endPointAnchorPoint().value(), row.endPoint);
    } else {
        // The unused end anchor names the style's main location.
        EXPECT_EQ(line->endPointAnchorEntity().value(), kLabelsObject);
        EXPECT_EQ(line->endPointAnchorPoint().value(), row.mainLocation);
    }
    // The end offsets are checked for both sorts of line. A row with length and angle leaves them
    // unset, so they must then be as in a fresh line.
    labelsExpectDouble(line->endPointXOffset(), row.endX, fresh.endPointXOffset().value(), "ex");
    labelsExpectDouble(line->endPointYOffset(), row.endY, fresh.endPointYOffset().value(), "ey");
    // For a line between two anchors both values are unset, which shows that the builder did not
    // touch them.
    labelsExpectDouble(line->length(), row.length, fresh.length().value(), "length");
    labelsExpectDouble(line->angle(), row.angle * kLabelsDegree, fresh.angle().value(), "angle");
    EXPECT_TRUE(labelsSameColour(line->color().value(), tqedStringToColor(row.colour)));
    EXPECT_EQ(line->lineweight().value(), fresh.lineweight().value());
    EXPECT_EQ(line->visibility().value(), fresh.visibility().value());
    EXPECT_EQ(line->displayMode().value(), fresh.displayMode().value());
}

// One style with its builder, its two switches and its components in the order the layout must
// hold them.
struct LabelsStyleRow {
    const char* what;
    TqDbLabelStyle* (*build)(const CString&);
    bool draggable, curvedText;
    std::vector<LabelsComponent> components;
    std::vector<bool> draggedVisible = {};  // per component; empty: as made
};

struct DefaultLabelStyles : aligntest::AlignmentDrawing {};

TEST_F(DefaultLabelStyles, EveryStyleHoldsItsComponentsAsTabled) {
    const CString station = labelsField(11, L"Значение пикета");
    // Output 10 is the one difference from the field above, and only the row of the station style
    // uses it.
    const CString stationOut10 = labelsField(11, L"Значение пикета", -1, -1, 10);
    constexpr unsigned kEnd = 2, kMiddle = 1;
    // Anchors name either the object or an earlier component of the same style. In the break style
    // the leader is 15 long at 0 degrees, its end (2) carries a shelf 30 long at -90 degrees, and
    // the middle (1) of that shelf carries the text. Only the "point on" row fills the last list,
    // because its tick too stays visible when dragged, which the usual rule for lines would deny.
    const std::vector<LabelsStyleRow> rows = {
        {"station",
         &LabelsM::createDefaultLabelStyleStation,
         false,
         false,
         {labelsLineBetween(L"Риска", kObj, 10, kLabelsUnset, 1.0, kObj, 10, kLabelsUnset, -1.0),
          labelsText(L"Пикет (Текст)", kObj, 10, 0.0, 1.5, 0.0, 7, L"BYBLOCK",
                     L"ПК " + stationOut10)}},
        {"start-end",
         &LabelsM::createDefaultLabelStyleStartEnd,
         false,
         false,
         {labelsLineBetween(L"Риска", kObj, 10, kLabelsUnset, 1.0, kObj, 10, kLabelsUnset, -1.0),
          labelsText(L"Пикет (Текст)", kObj, 10, 0.0, 1.5, 0.0, 7, L"BYBLOCK", L"ПК " + station)}},
        {"profile geometry point",
         &LabelsM::createDefaultLabelStyleProfileVGP,
         false,
         false,
         {labelsLineBetween(L"Риска", kObj, 10, kLabelsUnset, 1.0, kObj, 10, kLabelsUnset, -1.0),
          labelsText(L"Отметка (Текст)", kObj, 10, 0.0, 1.5, 0.0, 7, L"BYBLOCK",
                     L"Отметка = " + labelsField(5, L"Отметка Профиля 1"))}},
        {"point on",
         &LabelsM::createDefaultLabelStylePointOn,
         true,
         true,
         {labelsLineBetween(L"Риска", kObj, 10, kLabelsUnset, 1.0, kObj, 10, kLabelsUnset, -1.0),
          labelsText(L"Пикет (Текст)", kObj, 10, 0.0, 1.5, 0.0, 7, L"BYBLOCK", L"ПК " + station)},
         {true, true}},
        {"geometry point",
         &LabelsM::createDefaultLabelStyleHGP,
         false,
         false,
         {labelsLineFrom(L"Полка", kObj, 10, 20.0, 0.0, 10),
          labelsText(L"Пикет (Текст)", kObj, 10, 1.0, 1.0, 0.0, 6, L"BYBLOCK", station)}},
        {"PI",
         &LabelsM::createDefaultLabelStylePI,
         true,
         false,
         {labelsLineFrom(L"Полка", kObj, 20, 20.0, 0.0, 20),
          labelsText(L"Пикет (Текст)", kObj, 20, 1.0, 1.0, 0.0, 6, L"BYBLOCK",
                     labelsField(11, L"ВУ - Пикет"))}},
        {"tangent-curve",
         &LabelsM::createDefaultLabelStyleHGPCaseTangentCurve,
         false,
         false,
         {labelsLineFrom(L"Вертикальная риска", kObj, 10, 1.5, 0.0, 10),
          labelsLineBetween(L"Горизонтальная риска", L"Вертикальная риска", kEnd, 0.0, 1.5,
                            L"Вертикальная риска", kEnd, 0.0, -1.5)}},
        {"tangent-spiral",
         &LabelsM::createDefaultLabelStyleHGPCaseTangentSpiral,
         false,
         false,
         {labelsLineFrom(L"Вертикальная риска", kObj, 10, 1.0, 0.0, 10),
          labelsLineBetween(L"Горизонтальная риска 1", L"Вертикальная риска", kEnd, 0.0, 1.5,
                            L"Вертикальная риска", kEnd, 0.0, -1.5),
          labelsLineBetween(L"Горизонтальная риска 2", L"Вертикальная риска", kEnd, 0.5, 1.5,
                            L"Вертикальная риска", kEnd, 0.5, -1.5)}},
        {"equation",
         &LabelsM::createDefaultLabelStyleEquation,
         false,
         false,
         {labelsLineFrom(L"Полка", kObj, 30, 50.0, 90.0, 30),
          labelsText(L"Пикет (Текст)", kObj, 30, 1.0, 1.0, 90.0, 0, L"BYBLOCK",
                     L"Резаный пикет: " + labelsField(3, L"Длина пикета"))}},
        {"station-offset",
         &LabelsM::createDefaultLabelStyleSO,
         true,
         false,
         {labelsText(
             L"Пикет - Смещение (Текст)", kObj, 40, 1.0, 1.0, kLabelsUnset, 7, L"7",
             L"ПИКЕТ: " + station + L"\nСМЕЩЕНИЕ: " + labelsField(3, L"Значение смещения"))}},
        {"tangent",
         &LabelsM::createDefaultLabelStyleTangent,
         true,
         false,
         {labelsText(L"Направление (Текст)", kObj, 50, 0.0, 1.0, 0.0, 7, L"BYBLOCK",
                     labelsField(7, L"Направление")),
          labelsText(L"Длина (Текст)", kObj, 50, 0.0, -1.0, 0.0, 1, L"BYBLOCK",
                     labelsField(3, L"Длина"))}},
        {"curve",
         &LabelsM::createDefaultLabelStyleCurve,
         true,
         true,
         {labelsText(
              L"Угол и радиус (Текст)", kObj, 50, 0.0, 1.0, kLabelsUnset, 7, L"7",
              L"Y-" + labelsField(6, L"Угол кривой") + L" P-" + labelsField(3, L"Радиус", 0, 3)),
          labelsText(L"Длина и тангенс (Текст)", kObj, 50, 0.0, -1.0, kLabelsUnset, 1, L"7",
                     L"K-" + labelsField(3, L"Длина", -1, 3) + L" T-" +
                         labelsField(3, L"Тангенс", -1, 3))}},
        {"spiral",
         &LabelsM::createDefaultLabelStyleSpiral,
         true,
         true,
         {labelsText(L"Длина (Текст)", kObj, 50, 0.0, 1.0, kLabelsUnset, 7, L"7",
                     L"l-" + labelsField(3, L"Длина"))}},
        {"break",
         &LabelsM::createDefaultLabelStyleBreak,
         true,
         false,
         {labelsLineFrom(L"Выноска", kObj, 50, 15.0, 0.0, 50),
          labelsLineFrom(L"Полка", L"Выноска", kEnd, 30.0, -90.0, 50),
          labelsText(L"Угол излома (Текст)", L"Полка", kMiddle, 0.0, 1.0, 0.0, 7, L"BYBLOCK",
                     L"Y - " + labelsField(6, L"Угол поворота", 4))}},
    };
    for (const LabelsStyleRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The builder returns a new style that is not in the drawing, so the test deletes it at
        // the end of the pass.
        TqDbLabelStyle* style = row.build(L"Имя");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->name(), CString(L"Имя"));
        EXPECT_EQ(style->draggedState().canBeDragged().value(), row.draggable);
        EXPECT_EQ(style->layout().allowCurvedText(), row.curvedText);
        // The same for every row; the grade break style, tested further down, expects 2.
        EXPECT_EQ(style->layout().orientationReference().value(), 0u);
        // Has to stop the test on a mismatch, because the loop below uses the layout's count to
        // index the row's components.
        ASSERT_EQ(style->layout().count(), static_cast<int>(row.components.size()));
        for (int i = 0; i < style->layout().count(); ++i) {
            labelsExpectComponent(style->layout().at(i), row.components[i]);
            // Texts are made visible when dragged, lines not.
            const bool dragged =
                row.draggedVisible.empty() ? row.components[i].isText : bool(row.draggedVisible[i]);
            // Checked here and not with the other properties, since the helper compares only the
            // texts' ordinary visibility settings and this one depends on the style's row.
            EXPECT_EQ(style->layout().at(i)->draggedVisibility().value(), dragged) << i;
        }
        delete style;
    }
}

TEST_F(DefaultLabelStyles, TheStationFieldOnlyOfTheStationStyleHasItsOutput) {
    TqDbLabelStyle* standard = LabelsM::createDefaultLabelStyleStation(L"Стандартный");
    TqDbLabelStyle* startEnd = LabelsM::createDefaultLabelStyleStartEnd(L"Начало и Конец");
    // The tick is component 0 and the text component 1 in both styles.
    const CString a = standard->layout().at(1)->asText()->contents().value();
    const CString b = startEnd->layout().at(1)->asText()->contents().value();
    EXPECT_EQ(a.Left(3), CString(L"ПК "));
    EXPECT_EQ(b.Left(3), CString(L"ПК "));
    // Both texts start alike and show the same value, so the difference has to lie inside the
    // field.
    EXPECT_NE(a, b);
    // Find gives -1 when the piece is absent, so 0 or more means found and a negative result means
    // not found.
    EXPECT_GE(a.Find(L"l_s"), 0) << a.ToUtf8();
    EXPECT_LT(b.Find(L"l_s"), 0) << b.ToUtf8();
    CStringArray names, fields;
    // Reads the value names back out of the text. The changed output must not hide which value the
    // field shows.
    standard->layout().at(1)->asText()->getValueList(names, fields);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], CString(L"Значение пикета"));
    delete standard;
    delete startEnd;
}

TEST_F(DefaultLabelStyles, TheStationOffsetTextBreaksOnceBeforeTheOffset) {
    TqDbLabelStyle* style = LabelsM::createDefaultLabelStyleSO(L"Стандартный");
    const CString text = style->layout().at(0)->asText()->contents().value();
    const std::wstring s = text.GetString();
    // Exactly one break, so neither the prefixes nor the fields bring in another.
    EXPECT_EQ(std::count(s.begin(), s.end(), L'\n'), 1);
    const size_t feed = s.find(L'\n');
    // The ten characters are the eight letters of the word, the colon and the space.
    EXPECT_EQ(s.substr(feed + 1, 10), L"СМЕЩЕНИЕ: ");
    // The station field closes right in front of the break, with no space left between them.
    EXPECT_EQ(s.substr(feed - 2, 2), L"]>");
    EXPECT_EQ(s.substr(0, 7), L"ПИКЕТ: ");
    delete style;
}

TEST_F(DefaultLabelStyles, TheGradeBreakStyleHasTwoMirroredGroups) {
    TqDbLabelStyle* style = LabelsM::createDefaultLabelStyleProfilePVI(L"Стандартный");
    TqRsLabelLayout& layout = style->layout();
    EXPECT_EQ(layout.orientationReference().value(), 2u);
    EXPECT_FALSE(style->draggedState().canBeDragged().value());
    // Two notches shared by both groups, then 13 components for the lower group and 13 for the
    // upper: 2 + 13 + 13 = 28.
    ASSERT_EQ(layout.count(), 28);
    std::set<std::wstring> names;
    for (int i = 0; i < layout.count(); ++i) {
        TqRsLabelEntity* c = layout.at(i);
        // The insert reports false for a name already met. Names must be unique, because
        // components find their anchors by name.
        EXPECT_TRUE(names.insert(c->name().GetString()).second) << c->name().ToUtf8();
        // Every anchor names the object or a component that comes earlier.
        const CString anchor = c->asText() ? c->asText()->anchorEntity().value()
                                           : c->asLine()->startPointAnchorEntity().value();
        if (anchor != kLabelsObject) {
            const int at = layout.indexByName(anchor);
            // A negative index means that no component has the anchor's name.
            EXPECT_GE(at, 0) << anchor.ToUtf8();
            // An anchor that comes earlier also rules out circles, in which components would wait
            // for each other's position.
            EXPECT_LT(at, i) << c->name().ToUtf8();
        }
        const ZcCmColor colour =
            c->asText() ? c->asText()->color().value() : c->asLine()->color().value();
        // Unlike the other styles, this one gives all its components a single colour, the texts
        // included.
        EXPECT_EQ(colour.colorIndex(), 6) << i;
        if (c->asText()) EXPECT_DOUBLE_EQ(c->asText()->height().value(), 2.5);
    }
    // The notches and the leader hang on the object. The shelves and the texts of the curve hang
    // on the end of the leader, and the remaining texts on the middle of their shelf. The
    // elevation has a leader of its own, 18 long, whose end carries two shelves and a text. The
    // list holds 15 rows, matching layout positions 0 to 14.
    const std::vector<LabelsComponent> head = {
        labelsLineFrom(L"Засечка 1", kObj, 10, 1.5, 45.0, 10, L"6"),
        labelsLineFrom(L"Засечка 2", kObj, 10, 1.5, -135.0, 10, L"6"),
        labelsLineFrom(L"Вниз - Выноска", kObj, 10, 200.0, -90.0, 10, L"6"),
        labelsText(L"Вниз - Кривая (Текст радиуса)", L"Вниз - Выноска", 2, -20.0, -1.0, 180.0, 6,
                   L"6", L"Рв - " + labelsField(3, L"Радиус кривой", 0)),
        labelsText(L"Вниз - Кривая (Текст тангенса)", L"Вниз - Выноска", 2, -20.0, 1.0, 180.0, 0,
                   L"6", L"Тв - " + labelsField(3, L"Тангенс", 2, 3)),
        labelsLineFrom(L"Вниз - Входной уклон (Полка)", L"Вниз - Выноска", 2, 15.0, -90.0, 10,
                       L"6"),
        labelsText(L"Вниз - Входной уклон (Текст уклона)", L"Вниз - Входной уклон (Полка)", 1, 0.0,
                   -1.0, kLabelsUnset, 1, L"6", labelsField(10, L"Входной уклон", 1)),
        labelsText(L"Вниз - Входной уклон (Текст длины)", L"Вниз - Входной уклон (Полка)", 1, 0.0,
                   1.0, kLabelsUnset, 7, L"6", labelsField(3, L"Длина входного уклона", 0)),
        labelsLineFrom(L"Вниз - Выходной уклон (Полка)", L"Вниз - Выноска", 2, 15.0, 90.0, 10,
                       L"6"),
        labelsText(L"Вниз - Выходной уклон (Текст уклона)", L"Вниз - Выходной уклон (Полка)", 1,
                   0.0, 1.0, kLabelsUnset, 7, L"6", labelsField(10, L"Выходной уклон", 1)),
        labelsText(L"Вниз - Выходной уклон (Текст длины)", L"Вниз - Выходной уклон (Полка)", 1, 0.0,
                   -1.0, kLabelsUnset, 1, L"6", labelsField(3, L"Длина выходного уклона", 0)),
        labelsLineFrom(L"Вниз - Отметка (Выноска)", L"Вниз - Выноска", 2, 18.0, 0.0, 10, L"6"),
        labelsLineFrom(L"Вниз - Отметка (Полка влево)", L"Вниз - Отметка (Выноска)", 2, 15.0, -90.0,
                       10, L"6"),
        labelsLineFrom(L"Вниз - Отметка (Полка вправо)", L"Вниз - Отметка (Выноска)", 2, 15.0, 90.0,
                       10, L"6"),
        labelsText(L"Вниз - Отметка (Текст)", L"Вниз - Отметка (Выноска)", 2, 1.0, 0.0, 90.0, 1,
                   L"6",
                   labelsField(1, L"Название профиля") + L" " +
                       labelsField(5, L"Отметка точки перелома", 2)),
    };
    // Checks the notches and the lower group, whose positions in the layout are the same as in the
    // list.
    for (size_t i = 0; i < head.size(); ++i) labelsExpectComponent(layout.at(int(i)), head[i]);
    // The upper group: the same components named and anchored "Вверх", three
    // angles turned over.
    for (size_t i = 2; i < head.size(); ++i) {
        // A copy, so the lower group's row stays as it is. Whatever is not changed below, offsets
        // and contents among it, must be the same in both groups.
        LabelsComponent up = head[i];
        // These strings have to live until the check is done, since the row keeps only pointers
        // into them. The pointers are taken after the replacing, which makes the text a letter
        // longer and may move it.
        std::wstring name = std::wstring(up.name), anchor = std::wstring(up.anchor);
        // Four letters give way to five: "Вниз - Выноска" becomes "Вверх - Выноска".
        name.replace(0, 4, L"Вверх");
        // A test for a beginning: position 0 is the only place searched. The leader itself is
        // anchored to the object, so its anchor stays.
        if (anchor.rfind(L"Вниз", 0) == 0) anchor.replace(0, 4, L"Вверх");
        up.name = name.c_str();
        up.anchor = anchor.c_str();
        // These are the leader and the two slope shelves. The leader and the incoming shelf go
        // from -90 to 90 degrees, the outgoing shelf from 90 to -90; all other angles are shared.
        if (i == 2 || i == 5 || i == 8) up.angle = -up.angle;
        // The upper group starts after the 15 rows, so row 2 is matched with position 15 and row
        // 14 with 27, the last one.
        labelsExpectComponent(layout.at(int(i + 13)), up);
    }
    delete style;
}

TEST_F(DefaultLabelStyles, TheFactoryStyleOfAKindIsMarkedAndScaled) {
    // Walks through the kinds by number, so each number from the station to the break kind needs a
    // builder. A kind added between them without one fails at the null check.
    for (int t = TqAg::kStyleLabelStation; t <= TqAg::kStyleLabelBreak; ++t) {
        const auto kind = static_cast<TqAg::StyleType>(t);
        TqDbLabelStyle* style = LabelsM::createDefaultLabelStyle(kind, L"Стандартный");
        ASSERT_NE(style, nullptr) << t;
        // The general entry point adds the type, the author mark and the scale switch, which the
        // table of builders above does not check.
        EXPECT_EQ(style->typeString(), LabelsM::styleTypeString(kind));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        EXPECT_TRUE(style->layout().useScale().value());
        // Guards against a kind that gets its marks but no components.
        EXPECT_GT(style->layout().count(), 0);
        delete style;
    }
    // The kind picks its builder: the station style's two components, the
    // break style's three.
    TqDbLabelStyle* station = LabelsM::createDefaultLabelStyle(TqAg::kStyleLabelStation, L"С");
    // The first component's name is enough to tell that the station builder ran.
    EXPECT_EQ(station->layout().at(0)->name(), CString(L"Риска"));
    delete station;
    TqDbLabelStyle* brk = LabelsM::createDefaultLabelStyle(TqAg::kStyleLabelBreak, L"И");
    EXPECT_EQ(brk->layout().count(), 3);
    delete brk;
    // A number without a label builder has to give null, not some default style, so a caller can
    // tell that the kind is not one of labels.
    for (int other : {0, 31, 44, 51})
        EXPECT_EQ(LabelsM::createDefaultLabelStyle(static_cast<TqAg::StyleType>(other), L"Х"),
                  nullptr)
            << other;
    // The same rule for table styles: a number that is no table kind builds nothing.
    for (int other : {50, 55, 32})
        EXPECT_EQ(LabelsM::createDefaultTableStyle(static_cast<TqAg::StyleType>(other), L"Х"),
                  nullptr)
            << other;
    TqDbTableStyle* table = LabelsM::createDefaultTableStyle(TqAg::kStyleTablePI, L"Т");
    ASSERT_NE(table, nullptr);
    // The type is a readable text that depends on the kind, whereas the name is whatever the
    // caller passed in.
    EXPECT_EQ(table->typeString(), CString(L"Стиль ведомостей трассы - Углы поворота"));
    EXPECT_EQ(table->name(), CString(L"Т"));
    delete table;
}

}  // namespace
