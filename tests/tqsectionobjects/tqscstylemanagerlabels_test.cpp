// The factory label styles of the sections module's nine label kinds,
// component by component, and the standards a new drawing receives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sectionstesting.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace sclabels {

using LabelStyles = sctest::LoadedSections;

// As an anchor name this means the labelled object itself. Any other anchor in the tables is the
// name of a component in the same layout.
constexpr const wchar_t* kObj = L"<ОБЪЕКТ>";

const TqScStyleManager& manager() {
    return *tqscGetApplication()->styleManager();
}

// The field as a text refers to it: the value's format string, which names
// the value and nothing else.
CString field(int kind, const wchar_t* name) {
    const std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    // A text that matches no real contents, so an unknown value shows up as a failed comparison
    // and not as a crash.
    if (!value) return CString(L"<no value>");
    const CString text = value->formatString();
    CString named;
    EXPECT_EQ(TqStValue::getNameValue(text, named), 1) << CString(name).GetString();
    EXPECT_EQ(named, CString(name));
    return text;
}

// One expected component: a line between two anchors of the object with
// its end offsets, or a text.
struct Want {
    // Decides which of the two groups of fields below is filled and which check, expectLine or
    // expectText, reads them.
    bool line = true;
    const wchar_t* name = nullptr;
    const wchar_t* anchor = nullptr;
    unsigned point = 0;
    // Colour as text, such as "7" or "BYBLOCK". It is converted before comparing, so its spelling
    // need not match what the library prints.
    const wchar_t* colour = nullptr;
    // Lines.
    unsigned endPoint = 0;
    double startX = 0, startY = 0, endX = 0, endY = 0;
    // Read for lines only. A text is compared with the default of a fresh component instead.
    bool draggedVisible = false;
    // Texts.
    CString contents;
    double height = 0;
    double offsetX = 0, offsetY = 0;
    unsigned attachment = 0;
};

// Both ends hang on the object, each at its own anchor point, and the offsets shift them from
// there. The axis of kind 83 runs from point 73 to 5.0 above point 71, as only its last offset is
// set.
Want line(const wchar_t* name, unsigned start, unsigned end, double startX = 0, double startY = 0,
          double endX = 0, double endY = 0) {
    Want w;
    w.name = name;
    w.anchor = kObj;
    w.point = start;
    w.endPoint = end;
    w.startX = startX;
    w.startY = startY;
    w.endX = endX;
    w.endY = endY;
    w.colour = L"7";
    return w;
}

// Clearing the line flag is what sends the component to expectText. The anchor is given by the
// caller, because a text may hang on another component as well as on the object.
Want text(const wchar_t* name, const CString& contents, const wchar_t* anchor, unsigned point,
          double height, double offsetX, double offsetY, unsigned attachment,
          const wchar_t* colour) {
    Want w;
    w.line = false;
    w.name = name;
    w.contents = contents;
    w.anchor = anchor;
    w.point = point;
    w.height = height;
    w.offsetX = offsetX;
    w.offsetY = offsetY;
    w.attachment = attachment;
    w.colour = colour;
    return w;
}

// What a whole style must show: the two flags are compared with canBeDragged and useScale, the
// components one by one in their order.
struct Kind {
    int type;
    bool draggable;
    bool scaled;
    std::vector<Want> components;
};

// Built anew on each call, since the texts come from field() and need the loaded library. The
// order of components is part of the expectation: they are compared by index, and a component used
// as an anchor stands before the one that hangs on it.
std::vector<Kind> kinds() {
    // Shared by kinds 52 and 55, whose layouts must be equal. The offset and the elevation stand
    // on one line, divided by a comma.
    const Want pointText = text(L"Смещение - Отметка (Текст)",
                                field(3, L"Смещение точки") + L", " + field(5, L"Отметка точки"),
                                kObj, 20, 1.0, 1.0, 1.0, 7, L"7");
    Want gradeLine = line(L"Линия", 62, 64);
    // The one line in the tables that stays visible while its label is dragged.
    gradeLine.draggedVisible = true;
    // Two examples of the geometry. In kind 83 the axis ends 5.0 above point 71 and the name sits
    // at 6.0 above the same point, which leaves a gap of 1.0. In kind 84 each tick starts and ends
    // at one anchor point with offsets of -1.5 and 1.5 in both directions, a slanting stroke 3.0
    // wide and 3.0 high with the point in its middle.
    return {
        {21,
         false,
         true,
         {text(L"Название (Текст)", field(1, L"Название линии сечения"), kObj, 10, 2.5, 0, 0.75, 6,
               L"BYBLOCK")}},
        {52, false, false, {pointText}},
        {53,
         false,
         false,
         {text(L"Уклон (Текст)", field(10, L"Уклон"), kObj, 31, 2.5, 0, 0.75, 7, L"BYBLOCK")}},
        {55, false, false, {pointText}},
        {81,
         true,
         false,
         {text(L"Смещение - Отметка (Текст)",
               L"СМЕЩЕНИЕ = " + field(3, L"Смещение точки вставки") + L"\nОТМЕТКА = " +
                   field(5, L"Отметка точки вставки"),
               kObj, 60, 2.5, 1.0, 1.0, 7, L"7")}},
        {82,
         true,
         false,
         {gradeLine,
          text(L"Уклон (Текст)", L"Уклон: " + field(10, L"Уклон между Точкой 1 и Точкой 2"), kObj,
               67, 2.5, 0, 1.0, 7, L"7")}},
        {83,
         false,
         false,
         {line(L"Ось (Линия)", 73, 71, 0, 0, 0, 5.0),
          text(L"Название (Текст)", field(1, L"Трасса - Название"), kObj, 71, 2.5, 0, 6.0, 7, L"7"),
          text(L"Отметка (Текст)", field(5, L"Отметка профиля"), L"Ось (Линия)", 0, 2.5, 5.0, -1.0,
               0, L"7")}},
        {84,
         false,
         false,
         {line(L"Размер (Линия)", 83, 85), line(L"Засечка1 (Линия)", 83, 83, -1.5, -1.5, 1.5, 1.5),
          line(L"Засечка2 (Линия)", 85, 85, -1.5, -1.5, 1.5, 1.5),
          text(L"Междупутье (Текст)", field(3, L"Значение междупутья"), L"Размер (Линия)", 1, 2.5,
               0, 1.0, 7, L"7")}},
        {85,
         false,
         false,
         {text(L"Название (Текст)", field(1, L"Название проекции"), kObj, 90, 2.5, 0, 1.0, 7, L"7"),
          text(L"Отметка (Текст)", L"Отметка: " + field(5, L"Отметка"), kObj, 90, 2.5, 0, -3.5, 7,
               L"7")}},
    };
}

// The expected colour takes the same way through the library as the actual one, so two spellings
// of one colour compare equal.
CString colourText(const wchar_t* colour) {
    return tqedColorToString(tqedStringToColor(CString(colour)));
}

void expectLine(TqRsLabelEntity* component, const Want& w) {
    // The cast is the check of the component's class: anything that is not a line gives null, and
    // the check ends there.
    auto* l = dynamic_cast<TqRsLabelEntityLine*>(component);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->startPointAnchorEntity().value(), CString(w.anchor));
    EXPECT_EQ(l->startPointAnchorPoint().value(), w.point);
    // The tables give the end of a line as an anchor point, so the switch for that has to be on as
    // well as the anchor itself being right.
    EXPECT_TRUE(l->useEndPointAnchor().value());
    EXPECT_EQ(l->endPointAnchorEntity().value(), CString(kObj));
    EXPECT_EQ(l->endPointAnchorPoint().value(), w.endPoint);
    EXPECT_DOUBLE_EQ(l->startPointXOffset().value(), w.startX);
    EXPECT_DOUBLE_EQ(l->startPointYOffset().value(), w.startY);
    EXPECT_DOUBLE_EQ(l->endPointXOffset().value(), w.endX);
    EXPECT_DOUBLE_EQ(l->endPointYOffset().value(), w.endY);
    EXPECT_EQ(tqedColorToString(l->color().value()), colourText(w.colour));
    EXPECT_EQ(l->draggedVisibility().value(), w.draggedVisible);
}

void expectText(TqRsLabelEntity* component, const Want& w) {
    auto* t = dynamic_cast<TqRsLabelEntityText*>(component);
    ASSERT_NE(t, nullptr);
    // A component with nothing set, to read the defaults from. The test then needs no numbers of
    // its own for them and follows if the library changes a default.
    TqRsLabelEntityText fresh(nullptr);
    EXPECT_EQ(t->anchorEntity().value(), CString(w.anchor));
    EXPECT_EQ(t->anchorPoint().value(), w.point);
    EXPECT_EQ(t->contents().value(), w.contents);
    EXPECT_DOUBLE_EQ(t->height().value(), w.height);
    EXPECT_DOUBLE_EQ(t->offsetX().value(), w.offsetX);
    EXPECT_DOUBLE_EQ(t->offsetY().value(), w.offsetY);
    EXPECT_EQ(t->attachment().value(), w.attachment);
    EXPECT_EQ(tqedColorToString(t->color().value()), colourText(w.colour));
    // What the tables do not name keeps the component's own default.
    EXPECT_DOUBLE_EQ(t->angle().value(), fresh.angle().value());
    EXPECT_EQ(t->draggedVisibility().value(), fresh.draggedVisibility().value());
    EXPECT_TRUE(t->visibility().value());
}

void expectLayout(TqDbLabelStyle& style, const Kind& k) {
    EXPECT_EQ(style.layout().useScale().value(), k.scaled);
    EXPECT_EQ(style.draggedState().canBeDragged().value(), k.draggable);
    // Asserted before the loop, because the loop runs over the style's components and indexes the
    // table with the same number; a longer layout would read past its end.
    ASSERT_EQ(style.layout().count(), static_cast<int>(k.components.size()));
    for (int i = 0; i < style.layout().count(); ++i) {
        const Want& w = k.components[i];
        SCOPED_TRACE(CString(w.name).GetString());
        TqRsLabelEntity* component = style.layout().at(i);
        EXPECT_EQ(component->name(), CString(w.name));
        // The table and not the component decides which check runs, so a text in the place of a
        // line is reported and not quietly accepted.
        if (w.line)
            expectLine(component, w);
        else
            expectText(component, w);
    }
}

// The layout as the bytes it would be saved with, written to a filer in memory. Comparing these
// covers every field that is filed, also those the tables do not name.
std::vector<std::uint8_t> filed(const TqRsLabelLayout& layout) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(layout.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

TEST_F(LabelStyles, EachKindGetsItsComponentsInOrder) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.type);
        std::unique_ptr<TqDbLabelStyle> style(manager().createDefaultLabelStyle(k.type, L"Мой"));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->name(), CString(L"Мой"));
        EXPECT_EQ(style->typeString(), manager().styleTypeString(k.type));
        // A style made on request carries the factory author too, although the user asked for it
        // and chose its name.
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        expectLayout(*style, k);
    }
}

TEST_F(LabelStyles, ANewDrawingsStandardsCarryTheLayouts) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.type);
        // Opened for write because expectLayout takes a style that is not const; nothing in it is
        // changed.
        ZcDbObjectPointer<TqDbLabelStyle> style(manager().styleStandard(k.type, db()),
                                                ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), CString(L"Стандартный"));
        EXPECT_EQ(style->createdName(), CString(kTqStFactoryAuthor));
        expectLayout(*style.object(), k);
    }
}

TEST_F(LabelStyles, OffsetAndPointStylesOfOneNameHaveEqualLayouts) {
    // All three get the same name, so a difference found below cannot come from that.
    std::unique_ptr<TqDbLabelStyle> point(manager().createDefaultLabelStyle(52, L"Один"));
    std::unique_ptr<TqDbLabelStyle> offset(manager().createDefaultLabelStyle(55, L"Один"));
    std::unique_ptr<TqDbLabelStyle> tangent(manager().createDefaultLabelStyle(53, L"Один"));
    ASSERT_TRUE(point && offset && tangent);
    EXPECT_EQ(filed(point->layout()), filed(offset->layout()));
    // The comparison tells layouts apart.
    EXPECT_NE(filed(point->layout()), filed(tangent->layout()));
}

TEST_F(LabelStyles, TheOffsetElevationTextBreaksBetweenItsFields) {
    std::unique_ptr<TqDbLabelStyle> style(manager().createDefaultLabelStyle(81, L"ОЭ"));
    auto* t = dynamic_cast<TqRsLabelEntityText*>(style->layout().at(0));
    ASSERT_NE(t, nullptr);
    const CString contents = t->contents().value();
    const int feed = contents.Find(L'\n');
    // Greater than 0 rules out both a missing line feed (-1) and one at the very start, which
    // would leave the first line empty.
    ASSERT_GT(feed, 0);
    // The search goes on behind the first feed and must find no other, so the text has exactly two
    // lines.
    EXPECT_EQ(contents.Find(L'\n', feed + 1), -1);
    // Split at the feed, the offset has to be in the first part and the elevation in the second;
    // swapped fields would fail.
    EXPECT_NE(contents.Left(feed).Find(L"Смещение точки вставки"), -1);
    EXPECT_NE(contents.Mid(feed + 1).Find(L"Отметка точки вставки"), -1);
}

TEST_F(LabelStyles, TheAlignmentElevationHangsOnTheAxisStart) {
    std::unique_ptr<TqDbLabelStyle> style(manager().createDefaultLabelStyle(83, L"Ось"));
    TqRsLabelLayout& layout = style->layout();
    auto* elevation = dynamic_cast<TqRsLabelEntityText*>(layout.at(CString(L"Отметка (Текст)")));
    ASSERT_NE(elevation, nullptr);
    const CString anchor = elevation->anchorEntity().value();
    EXPECT_NE(anchor, CString(kObj));
    // The anchor names an earlier component, the axis line, at its start.
    const int axis = layout.indexByName(anchor);
    ASSERT_GE(axis, 0);
    EXPECT_LT(axis, layout.indexByName(CString(L"Отметка (Текст)")));
    EXPECT_NE(dynamic_cast<TqRsLabelEntityLine*>(layout.at(axis)), nullptr);
    // On a component the anchor points have numbers of their own, 0 being the start of the line;
    // they are not the object's points, such as 71 or 73.
    EXPECT_EQ(elevation->anchorPoint().value(), 0u);
}

TEST_F(LabelStyles, OnlyTheGradeLineShowsWhileDragged) {
    const TqRsLabelEntityLine freshLine(nullptr);
    const TqRsLabelEntityText freshText(nullptr);
    // A line is hidden while dragged unless it says otherwise.
    ASSERT_FALSE(freshLine.draggedVisibility().value());
    for (const Kind& k : kinds()) {
        std::unique_ptr<TqDbLabelStyle> style(manager().createDefaultLabelStyle(k.type, L"Т"));
        for (int i = 0; i < style->layout().count(); ++i) {
            TqRsLabelEntity* component = style->layout().at(i);
            const bool isLine = dynamic_cast<TqRsLabelEntityLine*>(component) != nullptr;
            const bool gradeLine = k.type == 82 && isLine;
            // The value a component has when its style says nothing about dragging, taken from a
            // fresh one of the same class.
            const bool own = isLine ? freshLine.draggedVisibility().value()
                                    : freshText.draggedVisibility().value();
            // The grade line must show true, all other components their class default. In kind 82
            // this separates the two components: the line is the exception, the text beside it is
            // not.
            EXPECT_EQ(component->draggedVisibility().value(), gradeLine ? true : own)
                << k.type << " " << i;
        }
    }
}

}  // namespace sclabels
