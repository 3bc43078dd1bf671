// The factory layouts of the profile labels: stations, PVIs, grades, curves,
// geometry points and station data. Every anchor names a location the
// profile's feature data publishes and every field a value it answers: a
// name changed here leaves the label empty.
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"

namespace {

// Turns a named default value into the field text that a label's contents hold. The name must be
// one known for that kind. Without a match the result is empty, so a caption such as "H = " would
// stand alone.
CString pflsField(int kind, const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    const CString field = value->formatString();
    // The value belongs to the caller, and its format string has been copied by now.
    delete value;
    return field;
}

// The style is a plain heap object outside any drawing, and the caller owns it.
TqDbLabelStyle* pflsNamed(const CString& name) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    return style;
}

// Takes over the component in both cases: the layout owns it after a successful append, and a
// refused one is deleted. Callers must not free it afterwards.
void pflsAppend(TqDbLabelStyle* style, TqRsLabelEntity* component) {
    if (!style->layout().append(component)) delete component;
}

// The anchor: a location of the labelled object, or a point (0 start, 1
// middle, 2 end) of an earlier component named `entity`.
struct PflsAnchor {
    // Either kLabelAnchorObject or the exact name of a component. Renaming a component means
    // changing the anchors that refer to it.
    const wchar_t* entity;
    unsigned point;
};

PflsAnchor pflsObject(unsigned location) {
    return {TqSt::kLabelAnchorObject, location};
}

// A line from `start` to the object's location `endLocation`.
TqRsLabelEntityLine* pflsLine(const wchar_t* name, PflsAnchor start, unsigned endLocation) {
    // The end is anchored too, so length and angle are not set here. pflsLeader switches that off
    // and sets them.
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(start.entity);
    line->startPointAnchorPoint() = start.point;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->endPointAnchorPoint() = endLocation;
    return line;
}

// A line from `start` by a length and an angle in degrees. The end anchor
// keeps the PVI as a fallback should the end anchor be switched on.
TqRsLabelEntityLine* pflsLeader(const wchar_t* name, PflsAnchor start, double length,
                                double degrees) {
    TqRsLabelEntityLine* line = pflsLine(name, start, 10);
    line->useEndPointAnchor() = false;
    line->length() = length;
    // Angles are stored in radians, so 90 degrees becomes about 1.571.
    line->angle() = tqutDegToRad(degrees);
    return line;
}

// Gathers the settings of one text component so that a label can list them in one braced block.
// The order of the fields is therefore the order of the values in each such block.
struct PflsText {
    const wchar_t* name;
    PflsAnchor anchor;
    double height;
    const double* degrees;  // null keeps the component's own angle
    double offsetX;
    double offsetY;
    TqSt::TextAttachmentType attachment;
    const wchar_t* colour;
};

void pflsText(TqDbLabelStyle* style, const PflsText& t, const CString& contents) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(t.name);
    text->contents() = contents;
    text->anchorEntity() = CString(t.anchor.entity);
    text->anchorPoint() = t.anchor.point;
    text->height() = t.height;
    // With a null pointer the angle is not written at all, which differs from passing kPflsLevel,
    // where 0 is set explicitly.
    if (t.degrees) text->angle() = tqutDegToRad(*t.degrees);
    text->offsetX() = t.offsetX;
    text->offsetY() = t.offsetY;
    text->attachment() = t.attachment;
    text->color() = tqedStringToColor(CString(t.colour));
    pflsAppend(style, text);
}

// A null colour leaves the line with the colour it was constructed with, as the curve label does.
// The line is handed over to the style or deleted.
void pflsColoured(TqDbLabelStyle* style, TqRsLabelEntityLine* line, const wchar_t* colour) {
    if (colour) line->color() = tqedStringToColor(CString(colour));
    pflsAppend(style, line);
}

// Named constants instead of literals, because PflsText holds a pointer to the angle and needs an
// address that stays valid.
constexpr double kPflsUpright = 90.0;
constexpr double kPflsLevel = 0.0;

// A station upright at the object's location, as the station and the
// horizontal geometry point labels show it.
TqDbLabelStyle* pflsStationAt(const CString& name, unsigned location) {
    TqDbLabelStyle* style = pflsNamed(name);
    pflsText(style,
             {L"Пикет (Текст)", pflsObject(location), 2.5, &kPflsUpright, 0.0, 0.75,
              TqSt::kTextAttachmentMiddleLeft, L"BYBLOCK"},
             pflsField(TqSt::kValueStation, L"Значение пикета"));
    return style;
}

}  // namespace

// Differs from the horizontal geometry point label just in the location it is anchored to.
TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleStation(const CString& name) {
    return pflsStationAt(name, 20);
}

TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStylePVI(const CString& name) {
    TqDbLabelStyle* style = pflsNamed(name);
    pflsColoured(style, pflsLine(L"Отрезок к низу окна", pflsObject(10), 13), L"BYLAYER");
    // The stem of the label. The elevation leader starts at its end, and the station leader at the
    // end of the elevation leader, so the appends must keep this order.
    pflsColoured(style, pflsLeader(L"Выноска", pflsObject(10), 30.0, 90.0), L"6");
    // Starts at point 2, the end of the stem, and runs 4 units at 0 degrees.
    pflsColoured(style, pflsLeader(L"Отметка (Выноска)", {L"Выноска", 2}, 4.0, 0.0), L"1");
    // Starts at point 0 of the short leader, thus also at the end of the stem, and is 20 units
    // long at -90 degrees. The text below sits at the start of this line.
    pflsColoured(style, pflsLeader(L"Отметка (Полка)", {L"Отметка (Выноска)", 0}, 20.0, -90.0),
                 L"1");
    pflsText(style,
             {L"Отметка (Текст)",
              {L"Отметка (Полка)", 0},
              2.5,
              nullptr,
              1.0,
              1.0,
              TqSt::kTextAttachmentBottomLeft,
              L"7"},
             L"H = " + pflsField(TqSt::kValueElevation, L"Отметка точки перелома"));
    // Continues from the end of the elevation leader by another 4 units at 0 degrees, so the
    // station shelf begins 4 units beside the elevation shelf and the two texts stay apart.
    pflsColoured(style, pflsLeader(L"Пикет (Выноска)", {L"Отметка (Выноска)", 2}, 4.0, 0.0), L"5");
    pflsColoured(style, pflsLeader(L"Пикет (Полка)", {L"Пикет (Выноска)", 0}, 20.0, -90.0), L"5");
    pflsText(style,
             {L"Пикет (Текст)",
              {L"Пикет (Полка)", 0},
              2.5,
              nullptr,
              1.0,
              1.0,
              TqSt::kTextAttachmentBottomLeft,
              L"7"},
             L"ПК " + pflsField(TqSt::kValueStation, L"Пикет точки перелома"));
    return style;
}

// No angle is given, so the text keeps the component's own one instead of being forced level or
// upright.
TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleTangent(const CString& name) {
    TqDbLabelStyle* style = pflsNamed(name);
    pflsText(style,
             {L"Уклон (Текст)", pflsObject(31), 2.5, nullptr, 0.0, 0.75,
              TqSt::kTextAttachmentBottomCenter, L"BYBLOCK"},
             pflsField(TqSt::kValueGrade, L"Уклон"));
    return style;
}

TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleCurve(const CString& name) {
    TqDbLabelStyle* style = pflsNamed(name);
    pflsColoured(style, pflsLine(L"Начальный отрезок", pflsObject(40), 44), nullptr);
    pflsColoured(style, pflsLine(L"Конечный отрезок", pflsObject(41), 46), nullptr);
    // Joins locations 44 and 46, where the two lines above end. The three lines together look like
    // a dimension.
    pflsColoured(style, pflsLine(L"Размерный отрезок", pflsObject(44), 46), nullptr);
    // Anchored to point 1, the middle of the dimension line, and therefore appended after it.
    pflsText(style,
             {L"Радиус (Текст)",
              {L"Размерный отрезок", 1},
              2.5,
              &kPflsLevel,
              0.0,
              0.75,
              TqSt::kTextAttachmentBottomCenter,
              L"BYBLOCK"},
             pflsField(TqSt::kValueDistance, L"Радиус кривой"));
    return style;
}

// The station layout at another location. A change in pflsStationAt alters both labels.
TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleHGP(const CString& name) {
    return pflsStationAt(name, 160);
}

TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleVGP(const CString& name) {
    TqDbLabelStyle* style = pflsNamed(name);
    // Joins the two profiles at the geometry point. The text below is anchored to the object's
    // location 50, where this line starts, and not to the line itself.
    pflsColoured(style, pflsLine(L"Отрезок между профилями", pflsObject(50), 52), L"BYLAYER");
    pflsText(style,
             {L"Рабочая отметка (Текст)", pflsObject(50), 2.0, &kPflsUpright, 0.0, 0.75,
              TqSt::kTextAttachmentMiddleLeft, L"BYLAYER"},
             pflsField(TqSt::kValueElevation, L"Разность отметок Этот - Другой"));
    return style;
}

TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleStationData(const CString& name) {
    TqDbLabelStyle* style = pflsNamed(name);
    // One style serves both point-wise and range data, so it carries the components for both.
    style->layout().setAllowStationData(true);
    // Built once, as the two value texts show the same field.
    const CString data = pflsField(TqSt::kValueString, L"Значение данных");
    // Point-wise data: a line down to the view's bottom, the value upright.
    pflsColoured(style, pflsLine(L"Отрезок на пикете (Точечные)", pflsObject(60), 63), L"BYLAYER");
    // Anchored to location 63, the end of the line above, so the value stands at the foot of that
    // line.
    pflsText(style,
             {L"Значение данных (Точечные)", pflsObject(63), 2.0, &kPflsUpright, -1.0, 1.0,
              TqSt::kTextAttachmentBottomLeft, L"BYLAYER"},
             data);
    // Range data: both ends marked, the value over a hidden line between.
    pflsColoured(style, pflsLine(L"Отрезок на пикете начала (Диапазонные)", pflsObject(64), 67),
                 L"BYLAYER");
    pflsColoured(style, pflsLine(L"Отрезок на пикете конца (Диапазонные)", pflsObject(68), 71),
                 L"BYLAYER");
    // Runs between locations 67 and 71, where the two end marks stop. Its middle gives the text a
    // place centred on the range.
    TqRsLabelEntityLine* under = pflsLine(L"Отрезок для текста (Диапазонные)", pflsObject(67), 71);
    // Hidden but kept in the layout, because the text below is anchored to it by name.
    under->visibility() = false;
    pflsColoured(style, under, L"BYLAYER");
    pflsText(style,
             {L"Значение данных (Диапазонные)",
              {L"Отрезок для текста (Диапазонные)", 1},
              2.0,
              &kPflsLevel,
              0.0,
              1.0,
              TqSt::kTextAttachmentBottomCenter,
              L"BYLAYER"},
             data);
    return style;
}
