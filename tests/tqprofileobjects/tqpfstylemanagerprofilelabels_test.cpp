// The factory label styles of the profile and view label kinds, component by
// component, and the standards a new drawing receives.
#include "tqprofileobjects/tqpfstylemanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "profiletesting.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Pfm = TqPfStyleManager;
// The tables in this file state angles in degrees while the components hold radians, so the checks
// convert with this: 90 becomes about 1.5708.
constexpr double kPi = 3.14159265358979323846;
// Anchor name that stands for the labelled object itself instead of another component. Lines drawn
// by length and angle are expected to hold it as their end anchor too.
constexpr const wchar_t* kObj = L"<ОБЪЕКТ>";
// A property the style leaves at the component's own default.
constexpr const wchar_t* kOwn = nullptr;
// NaN marks "not stated" because 0 is a real expected angle, as in the radius text of kind 35. It
// compares unequal even to itself, so test for it with std::isnan and not with ==.
const double kOwnAngle = NAN;

// The field as a text refers to it: the value's format string, which names
// the value and nothing else.
CString dlField(int kind, const wchar_t* name) {
    // The caller owns the value that tqstDefaultValue returns. When there is none for the kind and
    // name, the placeholder text comes back instead, so the later comparison of contents fails
    // with a readable message and nothing is dereferenced.
    const std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    if (!value) return CString(L"<no value>");
    const CString field = value->formatString();
    CString named;
    // The name is parsed back out of the format string to prove that the field refers to the value
    // asked for. These are EXPECT checks, so a mismatch is reported and the field is still
    // returned.
    EXPECT_EQ(TqStValue::getNameValue(field, named), 1) << CString(name).GetString();
    EXPECT_EQ(named, CString(name));
    return field;
}

// One expected component; lines use the end anchor or length and angle,
// texts the text fields.
struct DlWant {
    // Selects which group of fields below counts: the caller runs dlExpectLine when true and
    // dlExpectText when false, and neither looks at the other's group.
    bool line = true;
    const wchar_t* name = nullptr;
    const wchar_t* anchor = nullptr;
    // Point number on the anchor. In the table below it is 0 to 2 on another component and 10 or
    // more on the labelled object, so it means nothing without the anchor beside it.
    unsigned point = 0;
    const wchar_t* colour = nullptr;  // kOwn: the component's default colour
    // Lines.
    bool useEnd = false;
    // Compared even when useEnd is false, because a line keeps the number it holds while length
    // and angle shape it.
    unsigned endPoint = 0;
    // Length and degrees are compared only when useEnd is false.
    double length = 0;
    double degrees = 0;
    bool visible = true;
    // Whether the line shows while the label is dragged. Only the line of kind 82 expects true.
    bool draggedVisible = false;
    // Texts.
    double height = 0;
    double textDegrees = 0;  // kOwnAngle: the component's default angle
    double offsetX = 0;
    double offsetY = 0;
    unsigned attachment = 0;
    CString contents;
};

// Expects a line that ends at a point of the labelled object. Length and degrees stay 0 and are
// not compared, since useEnd is set.
DlWant dlLineTo(const wchar_t* name, const wchar_t* anchor, unsigned point, unsigned end,
                const wchar_t* colour) {
    DlWant w;
    w.line = true;
    w.name = name;
    w.anchor = anchor;
    w.point = point;
    w.colour = colour;
    w.useEnd = true;
    w.endPoint = end;
    return w;
}

// Expects a line that leaves its start by a length and an angle in degrees. useEnd stays false,
// which is what makes dlExpectLine compare both.
DlWant dlLineBy(const wchar_t* name, const wchar_t* anchor, unsigned point, double length,
                double degrees, const wchar_t* colour) {
    DlWant w;
    w.line = true;
    w.name = name;
    w.anchor = anchor;
    w.point = point;
    w.colour = colour;
    w.endPoint = 10;  // what a PVI leader keeps behind its length and angle
    w.length = length;
    w.degrees = degrees;
    return w;
}

// Expects a text. The visibility fields are left alone because dlExpectText requires each text to
// be visible, whatever they say.
DlWant dlText(const wchar_t* name, const wchar_t* anchor, unsigned point, double height,
              double degrees, double offsetX, double offsetY, unsigned attachment,
              const CString& contents, const wchar_t* colour) {
    DlWant w;
    w.line = false;
    w.name = name;
    w.anchor = anchor;
    w.point = point;
    w.colour = colour;
    w.height = height;
    w.textDegrees = degrees;
    w.offsetX = offsetX;
    w.offsetY = offsetY;
    w.attachment = attachment;
    w.contents = contents;
    return w;
}

// Expected state of one label kind. EachKindGetsItsComponentsInOrder walks these rows and compares
// each with a freshly made style.
struct DlKind {
    int kind;
    // Null where the wording is not pinned here; the style is then compared only with what
    // Pfm::styleTypeString returns.
    const wchar_t* typeString;
    bool draggable;
    bool stationData;
    // The order matters: entry i is compared with the component at index i of the layout.
    std::vector<DlWant> components;
};

// Builds the expected table on each call. Because it is a function and not a constant, dlField
// runs inside the calling test and its EXPECT checks count towards that test.
std::vector<DlKind> dlKinds() {
    const CString grade = dlField(10, L"Уклон");
    // Shared by the two texts of kind 38, one for points and one for ranges.
    const CString data = dlField(1, L"Значение данных");
    // Invisible, yet still needed: the range text of kind 38 is anchored to point 1 of this line,
    // so the line places the text without being drawn. It is built beforehand because dlLineTo
    // takes no visibility.
    DlWant hidden = dlLineTo(L"Отрезок для текста (Диапазонные)", kObj, 67, 71, L"BYLAYER");
    hidden.visible = false;
    // The line of kind 82 has to stay visible in the dragged state, which dlLineTo leaves false.
    DlWant dragged = dlLineTo(L"Линия", kObj, 92, 94, L"7");
    dragged.draggedVisible = true;
    return {
        {32,
         L"Стиль подписей профиля - Пикет",
         false,
         false,
         {dlText(L"Пикет (Текст)", kObj, 20, 2.5, 90, 0, 0.75, 3, dlField(11, L"Значение пикета"),
                 L"BYBLOCK")}},
        {33,
         L"Стиль подписей профиля - Точка перелома",
         false,
         false,
         {dlLineTo(L"Отрезок к низу окна", kObj, 10, 13, L"BYLAYER"),
          dlLineBy(L"Выноска", kObj, 10, 30, 90, L"6"),
          dlLineBy(L"Отметка (Выноска)", L"Выноска", 2, 4, 0, L"1"),
          dlLineBy(L"Отметка (Полка)", L"Отметка (Выноска)", 0, 20, -90, L"1"),
          dlText(L"Отметка (Текст)", L"Отметка (Полка)", 0, 2.5, kOwnAngle, 1, 1, 6,
                 L"H = " + dlField(5, L"Отметка точки перелома"), L"7"),
          dlLineBy(L"Пикет (Выноска)", L"Отметка (Выноска)", 2, 4, 0, L"5"),
          dlLineBy(L"Пикет (Полка)", L"Пикет (Выноска)", 0, 20, -90, L"5"),
          dlText(L"Пикет (Текст)", L"Пикет (Полка)", 0, 2.5, kOwnAngle, 1, 1, 6,
                 L"ПК " + dlField(11, L"Пикет точки перелома"), L"7")}},
        {34,
         nullptr,
         false,
         false,
         {dlText(L"Уклон (Текст)", kObj, 31, 2.5, kOwnAngle, 0, 0.75, 7, grade, L"BYBLOCK")}},
        {35,
         L"Стиль подписей профиля - Вертикальная кривая",
         false,
         false,
         {dlLineTo(L"Начальный отрезок", kObj, 40, 44, kOwn),
          dlLineTo(L"Конечный отрезок", kObj, 41, 46, kOwn),
          dlLineTo(L"Размерный отрезок", kObj, 44, 46, kOwn),
          dlText(L"Радиус (Текст)", L"Размерный отрезок", 1, 2.5, 0, 0, 0.75, 7,
                 dlField(3, L"Радиус кривой"), L"BYBLOCK")}},
        {36,
         nullptr,
         false,
         false,
         {dlText(L"Пикет (Текст)", kObj, 160, 2.5, 90, 0, 0.75, 3, dlField(11, L"Значение пикета"),
                 L"BYBLOCK")}},
        {37,
         nullptr,
         false,
         false,
         {dlLineTo(L"Отрезок между профилями", kObj, 50, 52, L"BYLAYER"),
          dlText(L"Рабочая отметка (Текст)", kObj, 50, 2.0, 90, 0, 0.75, 3,
                 dlField(5, L"Разность отметок Этот - Другой"), L"BYLAYER")}},
        {38,
         nullptr,
         false,
         true,
         {dlLineTo(L"Отрезок на пикете (Точечные)", kObj, 60, 63, L"BYLAYER"),
          dlText(L"Значение данных (Точечные)", kObj, 63, 2.0, 90, -1, 1, 6, data, L"BYLAYER"),
          dlLineTo(L"Отрезок на пикете начала (Диапазонные)", kObj, 64, 67, L"BYLAYER"),
          dlLineTo(L"Отрезок на пикете конца (Диапазонные)", kObj, 68, 71, L"BYLAYER"), hidden,
          dlText(L"Значение данных (Диапазонные)", L"Отрезок для текста (Диапазонные)", 1, 2.0, 0,
                 0, 1, 7, data, L"BYLAYER")}},
        {81,
         nullptr,
         true,
         false,
         {dlText(L"Пикет - Отметка (Текст)", kObj, 90, 2.5, kOwnAngle, 1, 1, 7,
                 L"ПК " + dlField(11, L"Пикет точки вставки") + L"\nH = " +
                     dlField(5, L"Отметка точки вставки"),
                 L"7")}},
        {82,
         nullptr,
         true,
         false,
         {dragged, dlText(L"Уклон (Текст)", kObj, 95, 2.5, kOwnAngle, 0, 1, 7,
                          L"Уклон: " + dlField(10, L"Уклон между Точкой 1 и Точкой 2"), L"7")}},
    };
}

// Both sides of a colour check go through tqedColorToString, so a table entry such as "7" or
// "BYLAYER" is compared in the same spelling as the component's colour. A null entry (kOwn) gives
// the fallback's spelling instead.
CString dlColour(const wchar_t* colour, const ZcCmColor& fallback) {
    return colour ? tqedColorToString(tqedStringToColor(CString(colour)))
                  : tqedColorToString(fallback);
}

// Checks one line component. It returns void because the ASSERT macros leave by a plain return,
// and that return ends only this helper: the caller goes on with the next component.
void dlExpectLine(const TqRsLabelEntity* component, const DlWant& w) {
    auto* line = dynamic_cast<const TqRsLabelEntityLine*>(component);
    ASSERT_NE(line, nullptr);
    // The component arrives as const; the cast lets its property accessors be called, and here
    // they are only read.
    auto& l = const_cast<TqRsLabelEntityLine&>(*line);
    // An untouched component supplies the default colour that kOwn stands for, so the test follows
    // the class's default without repeating it.
    const TqRsLabelEntityLine fresh(nullptr);
    auto& f = const_cast<TqRsLabelEntityLine&>(fresh);
    EXPECT_EQ(l.startPointAnchorEntity().value(), CString(w.anchor));
    EXPECT_EQ(l.startPointAnchorPoint().value(), w.point);
    EXPECT_EQ(l.useEndPointAnchor().value(), w.useEnd);
    EXPECT_EQ(l.endPointAnchorEntity().value(), CString(kObj));
    EXPECT_EQ(l.endPointAnchorPoint().value(), w.endPoint);
    // With an end anchor, length and angle do not shape the line, so the table leaves them at 0
    // and they are skipped.
    if (!w.useEnd) {
        EXPECT_DOUBLE_EQ(l.length().value(), w.length);
        // The tolerance covers the rounding of the conversion: -90 degrees gives -90 * kPi / 180,
        // about -1.5708.
        EXPECT_NEAR(l.angle().value(), w.degrees * kPi / 180.0, 1e-12);
    }
    EXPECT_EQ(tqedColorToString(l.color().value()), dlColour(w.colour, f.color().value()));
    EXPECT_EQ(l.visibility().value(), w.visible);
    EXPECT_EQ(l.draggedVisibility().value(), w.draggedVisible);
}

// The counterpart of dlExpectLine for texts, with the angle as well as the colour able to fall
// back to the component's default.
void dlExpectText(const TqRsLabelEntity* component, const DlWant& w) {
    auto* text = dynamic_cast<const TqRsLabelEntityText*>(component);
    ASSERT_NE(text, nullptr);
    auto& t = const_cast<TqRsLabelEntityText&>(*text);
    const TqRsLabelEntityText fresh(nullptr);
    auto& f = const_cast<TqRsLabelEntityText&>(fresh);
    EXPECT_EQ(t.anchorEntity().value(), CString(w.anchor));
    EXPECT_EQ(t.anchorPoint().value(), w.point);
    EXPECT_EQ(t.contents().value(), w.contents);
    EXPECT_DOUBLE_EQ(t.height().value(), w.height);
    // kOwnAngle takes the angle of the fresh text, already in radians; a stated angle is converted
    // from degrees.
    const double angle =
        std::isnan(w.textDegrees) ? f.angle().value() : w.textDegrees * kPi / 180.0;
    EXPECT_NEAR(t.angle().value(), angle, 1e-12);
    EXPECT_DOUBLE_EQ(t.offsetX().value(), w.offsetX);
    EXPECT_DOUBLE_EQ(t.offsetY().value(), w.offsetY);
    EXPECT_EQ(t.attachment().value(), w.attachment);
    EXPECT_EQ(tqedColorToString(t.color().value()), dlColour(w.colour, f.color().value()));
    EXPECT_TRUE(t.visibility().value());
}

// Adds nothing to its base, from which the standards test takes db().
struct DefaultLabelStyles : proftest::LoadedDrawingTest {};

TEST_F(DefaultLabelStyles, EachKindGetsItsComponentsInOrder) {
    for (const DlKind& k : dlKinds()) {
        SCOPED_TRACE(k.kind);
        // The style is made without being added to a drawing, so the test owns it and the
        // unique_ptr deletes it.
        std::unique_ptr<TqDbLabelStyle> style(Pfm::createDefaultLabelStyle(k.kind, L"Мой"));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->name(), CString(L"Мой"));
        // Compared first with the manager's own answer and then, where the table has one, with the
        // literal text. The second check catches a wording that changed in both places at once.
        EXPECT_EQ(style->typeString(), Pfm::styleTypeString(k.kind));
        if (k.typeString) EXPECT_EQ(style->typeString(), CString(k.typeString));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        EXPECT_FALSE(style->layout().useScale().value());
        EXPECT_EQ(style->layout().allowStationData(), k.stationData);
        EXPECT_EQ(style->draggedState().canBeDragged().value(), k.draggable);
        // This has to be an ASSERT: the loop below indexes k.components by the layout's count, and
        // a longer layout would read past the end of the vector.
        ASSERT_EQ(style->layout().count(), static_cast<int>(k.components.size()));
        for (int i = 0; i < style->layout().count(); ++i) {
            const DlWant& w = k.components[i];
            // Nested with the trace of the kind, this names the component in failures raised
            // inside the helpers, whose own line numbers are the same for each component.
            SCOPED_TRACE(CString(w.name).GetString());
            const TqRsLabelEntity* component = style->layout().at(i);
            EXPECT_EQ(component->name(), CString(w.name));
            if (w.line)
                dlExpectLine(component, w);
            else
                dlExpectText(component, w);
        }
    }
}

TEST_F(DefaultLabelStyles, ThePVIChainStartsOnlyAtTheLeader) {
    std::unique_ptr<TqDbLabelStyle> style(Pfm::createDefaultLabelStyle(33, L"PVI"));
    const TqRsLabelLayout& layout = style->layout();
    // Fixed indices up to 7 are read below, so a shorter layout has to stop the test here.
    ASSERT_EQ(layout.count(), 8);
    // Each of components 3 to 8 hangs on an earlier one other than the line
    // to the view's bottom, so the chain leads back to "Выноска", the only
    // one of them on the PVI itself.
    for (int i = 2; i < 8; ++i) {
        TqRsLabelEntity* component = layout.at(i);
        auto* line = dynamic_cast<TqRsLabelEntityLine*>(component);
        auto* text = dynamic_cast<TqRsLabelEntityText*>(component);
        // A component that is neither a line nor a text would leave both pointers null, and the
        // next statement dereferences one of them.
        ASSERT_TRUE(line || text) << i;
        const CString anchor =
            line ? line->startPointAnchorEntity().value() : text->anchorEntity().value();
        // Stays -1 when no earlier component has the anchor's name, which includes an anchor on
        // the object itself. Requiring at least 1 rejects that and also index 0, the line to the
        // view's bottom. For example, the elevation text at index 4 hangs on "Отметка (Полка)" at
        // index 3.
        int earlier = -1;
        for (int j = 0; j < i; ++j)
            if (layout.at(j)->name() == anchor) earlier = j;
        EXPECT_GE(earlier, 1) << i;
    }
    EXPECT_EQ(layout.at(1)->name(), CString(L"Выноска"));
}

TEST_F(DefaultLabelStyles, ANewDrawingsStandardsCarryTheLayouts) {
    // Kind and component count. These repeat the sizes of the lists in dlKinds, so a component
    // added to a kind has to be entered in both places.
    const std::pair<int, int> counts[] = {{32, 1}, {33, 8}, {34, 1}, {35, 4}, {36, 1},
                                          {37, 2}, {38, 6}, {81, 1}, {82, 2}};
    for (const auto& [kind, count] : counts) {
        // The standard is looked up by kind in the drawing and opened for reading; the pointer
        // object closes it at the end of each pass.
        ZcDbObjectPointer<TqDbLabelStyle> style(Pfm::styleStandardIfAny(kind, db()),
                                                ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << kind;
        EXPECT_EQ(style->name(), CString(L"Стандартный"));
        EXPECT_EQ(style->layout().count(), count) << kind;
        EXPECT_FALSE(style->layout().useScale().value());
    }
    // The station label: one text, upright, at the station's point.
    ZcDbObjectPointer<TqDbLabelStyle> station(Pfm::styleStandardIfAny(32, db()), ZcDb::kForRead);
    // The cast gives null if the first component is not a text, which the ASSERT below turns into
    // a failure before the pointer is used.
    auto* text = dynamic_cast<TqRsLabelEntityText*>(station->layout().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->angle().value(), kPi / 2, 1e-12);
    EXPECT_EQ(text->anchorPoint().value(), 20u);
}

TEST_F(DefaultLabelStyles, TheViewStationElevationTextHoldsTwoLines) {
    std::unique_ptr<TqDbLabelStyle> style(Pfm::createDefaultLabelStyle(81, L"ПК"));
    auto* text = dynamic_cast<TqRsLabelEntityText*>(style->layout().at(0));
    ASSERT_NE(text, nullptr);
    const CString contents = text->contents().value();
    // Find gives -1 when there is no line feed and 0 when the first line is empty; requiring more
    // than 0 excludes both.
    const int feed = contents.Find(L'\n');
    ASSERT_GT(feed, 0);
    // The search restarts just after the first feed, so -1 means that there are exactly two lines.
    EXPECT_EQ(contents.Find(L'\n', feed + 1), -1);
    EXPECT_EQ(contents.Mid(feed + 1, 4), CString(L"H = "));
}

TEST_F(DefaultLabelStyles, KindsOutsideTheLabelsGetNone) {
    // 31 and 39 lie just outside the range 32 to 38, and 80 and 83 just outside the pair 81 and
    // 82, so a range check that is off by one shows up here.
    for (int kind : {0, 31, 39, 41, 80, 83})
        EXPECT_EQ(Pfm::createDefaultLabelStyle(kind, L"x"), nullptr) << kind;
}

}  // namespace
