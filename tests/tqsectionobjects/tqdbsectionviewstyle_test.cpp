// The section view style: its 36 components by position, its title and axis
// defaults, its filing (older component lists and versions), the values its
// texts show, and the frame it draws: ticks by the first-tick rule and the
// two runs from offset 0, marked lines found again by marker, clipping of the
// grids only, and only the axis lines while the host drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ed/zedsysvars.h"
#include "support/recordtesting.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using SvStyle = TqDbSectionViewStyle;

// Gives a test the component list, to cut it to what an older drawing held.
struct SvsStored : SvStyle {
    // Returns the style's own list by reference, so whatever a test removes here is gone from the
    // style itself.
    ZcArray<TqRsDisplayStyle*>& plan() { return m_arrDisplayStyles2d; }
    // Cuts from the end, so the components that stay keep their positions: cutTo(35) on a new
    // style removes position 35 alone. The list holds raw pointers, so each component is deleted
    // before its entry is dropped. A list already at or under `keep` is left as it is.
    void cutTo(int keep) {
        while (plan().length() > keep) {
            delete plan().last();
            plan().removeLast();
        }
    }
};

// The object style part of `stored`, then the version word and the rest of
// what `stored` writes after its own version.
ZcDbDwgFiler svsStream(const SvStyle& stored, std::uint32_t version, bool withFields = true) {
    ZcDbDwgFiler stream;
    // The qualified call writes the base class part alone. A plain dwgOutFields would go to the
    // section view style's own override and put its version word in the stream, leaving no room to
    // choose another.
    stored.TqDbObjectStyle::dwgOutFields(&stream);
    stream.writeUInt32(version);
    // Without fields the stream ends right after the version word, so a reader that tries to go on
    // has nothing to read. The tests use this for version 0 and for version 3.
    if (withFields) {
        // The fields as version 2 writes them.
        stream.writeHardPointerId(ZcDbHardPointerId(stored.titleTextStyle()));
        stream.writeDouble(stored.titleTextHeight());
        stream.writeString(stored.titleContent().GetString());
        stream.writeUInt8(stored.titleLocation());
        stream.writeUInt8(stored.titleAttachment());
        stream.writeDouble(stored.titleOffsetX());
        stream.writeDouble(stored.titleOffsetY());
        stream.writeDouble(stored.titleBorderGap());
        stream.writeBool(stored.clipHorizontalGrid());
        stream.writeBool(stored.clipVerticalGrid());
        // The axes follow one another as left, right, top, bottom with no separator or count. One
        // value too many or too few in an axis would shift every value read after it.
        for (const SvStyle::Axe* axe :
             {&stored.axeLeft(), &stored.axeRight(), &stored.axeTop(), &stored.axeBottom()}) {
            stream.writeUInt8(axe->kind);
            stream.writeHardPointerId(ZcDbHardPointerId(axe->textStyleId));
            stream.writeString(axe->title.GetString());
            stream.writeDouble(axe->titleHeight);
            stream.writeUInt8(axe->titlePosition);
            stream.writeDouble(axe->titleOffsetX);
            stream.writeDouble(axe->titleOffsetY);
            stream.writeDouble(axe->majorInterval);
            stream.writeDouble(axe->majorTickSize);
            stream.writeDouble(axe->majorTextHeight);
            stream.writeDouble(axe->majorReserved);
            stream.writeString(axe->majorTextContent.GetString());
            // The flag sits in the middle of the axis record. In a version 1 stream the minor
            // interval comes directly after the major text content, so writing the flag there
            // would put the rest out of step.
            if (version >= 2) stream.writeBool(axe->skipStartTick);
            stream.writeDouble(axe->minorInterval);
            stream.writeDouble(axe->minorTickSize);
            stream.writeDouble(axe->minorTextHeight);
            stream.writeDouble(axe->minorReserved);
            stream.writeString(axe->minorTextContent.GetString());
        }
    }
    // The filer is both written and read, so it has to go back to its start before a style can
    // read from it.
    stream.rewind();
    return stream;
}

// Builds the default value for the kind and name, keeps only its format string and deletes the
// value. A null value gives an empty string, so a wrong name shows up as a failed comparison and
// not as a crash.
CString svsFieldCode(int kind, const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(kind, name);
    const CString code = value ? value->formatString() : CString();
    delete value;
    return code;
}

// ---- Data and filing

using SectionViewStyles = sctest::LoadedSections;

TEST_F(SectionViewStyles, ANewStyleHoldsItsThirtySixComponentsInTheirPlacesAndShowing) {
    SvStyle style;
    // Stops the test when the count is wrong, because the rows below index the list directly.
    ASSERT_EQ(style.displayStyle2dCount(), 36);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    struct Row {
        int position;
        const wchar_t* name;
        bool visible;
    };
    // Each axis takes eight places in the same order, starting at 2, 10, 18 and 26. The major grid
    // is the seventh part, so it is 2 + 6 = 8 on the left and 10 + 6 = 16 on the right. The rows
    // take samples from each block and the two components after them.
    const Row rows[] = {
        {0, L"Заголовок окна - текст", true},
        {1, L"Заголовок окна - граница", true},
        {2, L"Левая ось - линия", true},
        {5, L"Левая ось - текст вспомогательных штрихов", false},
        {8, L"Левая ось - сетка главных штрихов", true},
        {9, L"Левая ось - сетка вспомогательных штрихов", false},
        {11, L"Правая ось - заголовок", false},
        {16, L"Правая ось - сетка главных штрихов", true},
        {19, L"Верхняя ось - заголовок", true},
        {23, L"Верхняя ось - отрезок вспомогательных штрихов", true},
        {25, L"Верхняя ось - сетка вспомогательных штрихов", false},
        {26, L"Нижняя ось - линия", true},
        {27, L"Нижняя ось - заголовок", false},
        {30, L"Нижняя ось - отрезок главных штрихов", false},
        {33, L"Нижняя ось - сетка вспомогательных штрихов", false},
        {34, L"Центральная линия", false},
        {35, L"Точки горизонтальной геометрии", true},
    };
    for (const Row& row : rows) {
        const TqRsDisplayStyle* component = style.displayStyle2dAt(row.position);
        EXPECT_EQ(std::wstring(component->name().GetString()), row.name) << row.position;
        EXPECT_EQ(component->visible(), row.visible) << row.position;
        // Compares addresses: a component must name this very style as its owner, not merely some
        // style.
        EXPECT_EQ(component->ownerDbObject(), &style) << row.position;
    }
    // The named accessors must give the same objects as the positions, not equal copies. The minor
    // text of the top axis, for example, is 18 + 3 = 21.
    EXPECT_EQ(style.displayLeftAxeMajorGrid(), style.displayStyle2dAt(8));
    EXPECT_EQ(style.displayRightAxeLine(), style.displayStyle2dAt(10));
    EXPECT_EQ(style.displayTopAxeMinorText(), style.displayStyle2dAt(21));
    EXPECT_EQ(style.displayBottomAxeMinorGrid(), style.displayStyle2dAt(33));
    EXPECT_EQ(style.displayCenterline(), style.displayStyle2dAt(34));
}

TEST_F(SectionViewStyles, ANewStyleHasTheTitleAndTheFourAxesOfItsDefaults) {
    SvStyle style;
    EXPECT_EQ(style.titleTextHeight(), 5.0);
    EXPECT_EQ(style.titleContent(), svsFieldCode(1, L"Название окна сечения"));
    EXPECT_EQ(style.titleLocation(), TqSt::kAnchorTopCenter);
    EXPECT_EQ(style.titleAttachment(), TqSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style.titleOffsetX(), 0.0);
    EXPECT_EQ(style.titleOffsetY(), 25.0);
    EXPECT_EQ(style.titleBorderGap(), 3.75);
    EXPECT_TRUE(style.clipHorizontalGrid());
    EXPECT_TRUE(style.clipVerticalGrid());

    const SvStyle::Axe& left = style.axeLeft();
    const SvStyle::Axe& right = style.axeRight();
    const SvStyle::Axe& top = style.axeTop();
    const SvStyle::Axe& bottom = style.axeBottom();
    // Each axis carries its own kind number, and the four differ, so an axis filled from another
    // one's defaults is noticed here.
    EXPECT_EQ((std::vector<int>{left.kind, right.kind, top.kind, bottom.kind}),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(left.title, CString(L"Отметки"));
    EXPECT_EQ(right.title, CString(L"Отметки"));
    EXPECT_EQ(top.title, CString(L"Смещения"));
    EXPECT_EQ(bottom.title, CString(L"Смещения"));
    EXPECT_EQ((std::vector<double>{left.titleOffsetX, right.titleOffsetX, top.titleOffsetX,
                                   bottom.titleOffsetX}),
              (std::vector<double>{-15, 15, 0, 0}));
    EXPECT_EQ((std::vector<double>{left.titleOffsetY, right.titleOffsetY, top.titleOffsetY,
                                   bottom.titleOffsetY}),
              (std::vector<double>{0, 0, 10, -10}));
    // Only the left axis leaves out its start tick by default. The tick tests below count on this
    // difference between left and right.
    EXPECT_EQ((std::vector<bool>{left.skipStartTick, right.skipStartTick, top.skipStartTick,
                                 bottom.skipStartTick}),
              (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(left.majorTextContent, svsFieldCode(5, L"Значение отметки"));
    EXPECT_EQ(right.majorTextContent, left.majorTextContent);
    EXPECT_EQ(top.majorTextContent, svsFieldCode(3, L"Значение смещения"));
    EXPECT_EQ(bottom.majorTextContent, top.majorTextContent);
    for (const SvStyle::Axe* axe : {&left, &right, &top, &bottom}) {
        EXPECT_EQ(axe->titleHeight, 5.0);
        EXPECT_EQ(axe->titlePosition, 1);
        EXPECT_EQ(axe->majorInterval, 10.0);
        EXPECT_EQ(axe->majorTickSize, 2.5);
        EXPECT_EQ(axe->majorTextHeight, 2.5);
        EXPECT_EQ(axe->minorInterval, 2.5);
        EXPECT_EQ(axe->minorTickSize, 1.6);
        EXPECT_EQ(axe->minorTextHeight, 1.6);
        EXPECT_TRUE(axe->minorTextContent.IsEmpty());
        // The axes start with the text style of the title, so all texts of a new style share one
        // style.
        EXPECT_EQ(axe->textStyleId, style.titleTextStyle());
    }
}

// Every value set here differs from the default of a new style. A field that is not filed would
// come back as the default and fail its check.
TEST_F(SectionViewStyles, AStyleFilesEveryFieldAndReadsItBackAlike) {
    SvStyle stored;
    stored.setTitleContent(L"Окно");
    stored.setTitleOffsetY(-7.5);
    stored.setTitleLocation(TqSt::kAnchorBottomRight);
    stored.setClipVerticalGrid(false);
    stored.axeBottom().majorInterval = 4.0;
    stored.axeRight().skipStartTick = true;
    stored.axeTop().minorTextContent = L"м";
    stored.displayStyle2dAt(34)->setVisible(true);
    ZcDbDwgFiler stream;
    ASSERT_EQ(stored.dwgOutFields(&stream), Zcad::eOk);
    // Reading starts where the filer stands, which after writing is the end.
    stream.rewind();
    SvStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.titleContent(), CString(L"Окно"));
    EXPECT_EQ(back.titleOffsetY(), -7.5);
    EXPECT_EQ(back.titleLocation(), TqSt::kAnchorBottomRight);
    EXPECT_FALSE(back.clipVerticalGrid());
    EXPECT_EQ(back.axeBottom().majorInterval, 4.0);
    EXPECT_TRUE(back.axeRight().skipStartTick);
    EXPECT_EQ(back.axeTop().minorTextContent, CString(L"м"));
    EXPECT_TRUE(back.displayCenterline()->visible());
    // `back` already had its 36 components before it read 36 more. The count shows that reading
    // replaces the list and does not add to it.
    EXPECT_EQ(back.displayStyle2dCount(), 36);
    // What it read writes the same again.
    ZcDbDwgFiler again;
    // Comparing the two records byte for byte also covers the fields that have no check of their
    // own above.
    ASSERT_EQ(back.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), stream.bytes());
}

TEST_F(SectionViewStyles, AStyleOfThirtyFiveComponentsIsReadWithTheThirtySixth) {
    SvsStored stored;
    // Removes position 35, so the stream lists 35 components, while its version word and fields
    // are those of version 2. The list length alone is what makes it old.
    stored.cutTo(35);
    ZcDbDwgFiler stream = svsStream(stored, 2);
    SvStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.displayStyle2dCount(), 36);
    EXPECT_EQ(back.displayStyle2dAt(35)->name(), CString(L"Точки горизонтальной геометрии"));
    EXPECT_TRUE(back.displayStyle2dAt(35)->visible());
    // The component that was filled in must belong to the style that read the stream, just like
    // those of a new style.
    EXPECT_EQ(back.displayStyle2dAt(35)->ownerDbObject(), &back);
}

TEST_F(SectionViewStyles, VersionOneKeepsEachSkipStartTickAndANewerVersionIsRefused) {
    SvStyle stored;
    // Both flags are set to the opposite of their defaults, left true and top false. If the reader
    // took them from somewhere, or reset them wrongly, the checks below would see it.
    stored.axeLeft().skipStartTick = false;
    stored.axeTop().skipStartTick = true;
    stored.axeTop().majorInterval = 20.0;
    ZcDbDwgFiler older = svsStream(stored, 1);
    SvStyle back;
    ASSERT_EQ(back.dwgInFields(&older), Zcad::eOk);
    // The top axis comes third, after two axis records without the flag. A reader that expected
    // the flag in version 1 would be out of step by now and would not find 20 here.
    EXPECT_EQ(back.axeTop().majorInterval, 20.0);
    // The flags stay as the new style had them.
    EXPECT_TRUE(back.axeLeft().skipStartTick);
    EXPECT_FALSE(back.axeTop().skipStartTick);

    // Version 0 has no fields after its version word. Reading it succeeds and leaves the style's
    // values alone, so the offset 3 set beforehand is still there.
    ZcDbDwgFiler none = svsStream(stored, 0, false);
    SvStyle untouched;
    untouched.setTitleOffsetX(3.0);
    ASSERT_EQ(untouched.dwgInFields(&none), Zcad::eOk);
    EXPECT_EQ(untouched.titleOffsetX(), 3.0);

    // A version above 2 must be refused before any field is touched. The border gap of 9 set
    // beforehand shows that the refused style was not partly overwritten.
    ZcDbDwgFiler newer = svsStream(stored, 3, false);
    SvStyle refused;
    refused.setTitleBorderGap(9.0);
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
    EXPECT_EQ(refused.titleBorderGap(), 9.0);
}

TEST_F(SectionViewStyles, ACopyHasEveryFieldAxisAndComponent) {
    SvStyle original;
    original.setTitleTextHeight(7.0);
    original.axeLeft().minorInterval = 1.0;
    original.displayStyle2dAt(3)->setVisible(false);
    // The copy constructor and clone() are two ways to a copy, and both are checked. The hidden
    // component at position 3 shows by default, so its state in the copy must come from the
    // original.
    SvStyle copy(original);
    EXPECT_EQ(copy.titleTextHeight(), 7.0);
    EXPECT_EQ(copy.axeLeft().minorInterval, 1.0);
    EXPECT_FALSE(copy.displayStyle2dAt(3)->visible());
    EXPECT_EQ(copy.displayStyle2dCount(), 36);
    // The clone is a new object in no database, so the test owns it and the pointer deletes it at
    // the end.
    std::unique_ptr<ZcRxObject> cloned(original.clone());
    auto* clone = SvStyle::cast(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->axeLeft().minorInterval, 1.0);
}

// ---- Values of the texts

struct SvsValues : sctest::AlignmentSections {
    void TearDown() override {
        // layout_data is static and points at a view that lives on the stack of the test body. It
        // is emptied here so that no later test can reach a view that is gone.
        SvStyle::layout_data = SvStyle::LayoutData();
        sctest::AlignmentSections::TearDown();
    }
};

// Asks the field callback for one value by name. The variant starts empty, so VT_EMPTY afterwards
// means that the callback put nothing in it; its return code goes to `answered` when the caller
// wants it.
COleVariant svsValue(const wchar_t* name, int* answered = nullptr) {
    COleVariant value;
    const int result = SvStyle::layout_FeatureGetValue(name, value, nullptr);
    if (answered) *answered = result;
    return value;
}

TEST_F(SvsValues, TheScalesShowAsOneThousandOverTheScaleAndAZeroScaleShowsNone) {
    TqDbSectionView view;
    // 1000 / 3 is 333.33, shown as the whole number 333 in a VT_I4 variant. The vertical scale of
    // 0 allows no division, and the callback returns 0 for it.
    view.setScale(3.0, 0.0);
    SvStyle::layout_data.view = &view;
    int answered = 0;
    const COleVariant horizontal = svsValue(L"Масштаб горизонтальный", &answered);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(horizontal.vt, VT_I4);
    EXPECT_EQ(horizontal.lVal, 333);
    svsValue(L"Масштаб вертикальный", &answered);
    EXPECT_EQ(answered, 0);
}

TEST_F(SvsValues, TheWindowValuesComeFromTheViewBeingDrawn) {
    TqDbSectionView view;
    // The arguments are left and right offset, then lower and upper elevation. The width is 18 -
    // (-12) = 30 and the range 130 - 95 = 35; the base elevation and the lower elevation are both
    // 95.
    view.setOffsetElevation(-12.0, 18.0, 95.0, 130.0);
    view.setName(L"Окно 1");
    SvStyle::layout_data.view = &view;
    struct Row {
        const wchar_t* name;
        double value;
    };
    const Row rows[] = {{L"Базовая отметка окна", 95.0}, {L"Ширина окна смещений", 30.0},
                        {L"Левое смещение", -12.0},      {L"Правое смещение", 18.0},
                        {L"Диапазон отметок", 35.0},     {L"Нижняя отметка", 95.0},
                        {L"Верхняя отметка", 130.0}};
    for (const Row& row : rows) {
        const COleVariant value = svsValue(row.name);
        // The variant is a union, so dblVal means something only when the type is VT_R8.
        EXPECT_EQ(value.vt, VT_R8) << CString(row.name).GetString();
        EXPECT_EQ(value.dblVal, row.value) << CString(row.name).GetString();
    }
    EXPECT_EQ(CString(svsValue(L"Название окна сечения").bstrVal), CString(L"Окно 1"));
    // The two values differ on purpose. They show that the elevation and offset names read
    // tickValue, while the two axis names read axisValue.
    SvStyle::layout_data.tickValue = 110.0;
    SvStyle::layout_data.axisValue = 10.0;
    EXPECT_EQ(svsValue(L"Значение отметки").dblVal, 110.0);
    EXPECT_EQ(svsValue(L"Значение смещения").dblVal, 110.0);
    EXPECT_EQ(svsValue(L"Значение по оси ординат").dblVal, 10.0);
    EXPECT_EQ(svsValue(L"Значение по оси абсцисс").dblVal, 10.0);
    int answered = 0;
    // An unknown name still returns 1 but leaves the variant empty. A return of 1 alone is
    // therefore no proof that there is a value.
    const COleVariant unknown = svsValue(L"Неизвестно", &answered);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(unknown.vt, VT_EMPTY);
}

TEST_F(SvsValues, TheSampleLineValuesNeedTheLineItsContainerAndItsAlignment) {
    TqDbSectionView view;
    SvStyle::layout_data.view = &view;
    int answered = -1;
    // The view has no sample line yet, so none of the three names can be answered. The start value
    // of -1 makes sure that the first 0 comes from the callback.
    for (const wchar_t* name :
         {L"Название линии сечения", L"Описание линии сечения", L"Пикет линии сечения"}) {
        svsValue(name, &answered);
        EXPECT_EQ(answered, 0) << CString(name).GetString();
    }
    const ZcDbObjectId lineId =
        addLine(40.0, [](TqDbSampleLine& line) { line.setName(L"Линия 40"); });
    view.setSampleLineId(lineId);
    EXPECT_EQ(CString(svsValue(L"Название линии сечения", &answered).bstrVal),
              CString(L"Линия 40"));
    EXPECT_EQ(answered, 1);
    // The station comes as text, already formatted, and not as a number like the offsets and
    // elevations.
    const COleVariant station = svsValue(L"Пикет линии сечения", &answered);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(station.vt, VT_BSTR);
    {
        // The line is open for write only within this block. The pointer closes it at the brace,
        // before the callback has to open it again.
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        // Without its container the line has no way to an alignment, so the station can no longer
        // be answered although the line itself is still there.
        line->setSectionsId(ZcDbObjectId::kNull);
    }
    svsValue(L"Пикет линии сечения", &answered);
    EXPECT_EQ(answered, 0);
}

TEST_F(SvsValues, TheConnectionsListTheirValuesInOrder) {
    TqStFeatureData data;
    SvStyle::connectToTitleData(data);
    EXPECT_EQ(data.valueCount(), 14);
    // The same data object is connected four times and its count goes 14, 8, 2, 2. Each connection
    // replaces the earlier values and does not add to them.
    SvStyle::connectToAxeTitleData(data);
    EXPECT_EQ(data.valueCount(), 8);
    SvStyle::connectToTickHorizontalData(data);
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Значение смещения"));
    SvStyle::connectToTickVerticalData(data);
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(1)->name(), CString(L"Значение по оси ординат"));
}

// ---- The frame

// A view at (1000, 500), scales 1, and its style, both in the drawing.
struct SvsFrame : sctest::LoadedSections {
    // The base class goes first because it provides the drawing. View and style stay open for
    // write until TearDown, so the tests can change them through plain pointers.
    void SetUp() override {
        sctest::LoadedSections::SetUp();
        viewId = tqtest::addToModelSpace(db(), new TqDbSectionView());
        styleId = tqtest::addObject(db(), new SvStyle());
        ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
        // The left offset and lower elevation are measured from this point. With a window of -30
        // to 30 and 100 to 120, its lower left corner is (970, 500) and its upper right corner
        // (1030, 520).
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        view->setScale(1.0, 1.0);
    }
    void TearDown() override {
        // Either pointer can still be null when an ASSERT in SetUp failed. Both objects are closed
        // before the base class takes the drawing down.
        if (view) view->close();
        if (style) style->close();
        SvStyle::layout_data = SvStyle::LayoutData();
        sctest::LoadedSections::TearDown();
    }
    // Sets every component, not just the listed ones, so those that show by default are hidden
    // too. A recording then holds nothing but the parts asked for.
    void showOnly(std::initializer_list<int> positions) {
        for (int i = 0; i < style->displayStyle2dCount(); ++i)
            style->displayStyle2dAt(i)->setVisible(
                std::find(positions.begin(), positions.end(), i) != positions.end());
    }
    // Takes 0 to 3 for left, right, top and bottom; any other number also draws the bottom axis.
    // marker, starts and ends belong to the fixture, so several draws in one test go on counting.
    void drawAxis(int axis, ZcGiClipBoundary* clip = nullptr) {
        switch (axis) {
            case 0:
                style->drawAxeLeft(&wd, view, marker, starts, ends, clip);
                break;
            case 1:
                style->drawAxeRight(&wd, view, marker, starts, ends, clip);
                break;
            case 2:
                style->drawAxeTop(&wd, view, marker, starts, ends, clip);
                break;
            default:
                style->drawAxeBottom(&wd, view, marker, starts, ends, clip);
        }
    }
    // The values of the ticks drawn as lines of the given length: elevations
    // of horizontal ticks, offsets of vertical ones, in drawing order.
    std::vector<double> ticks(double length, bool vertical) const {
        std::vector<double> values;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
            if (p.points.size() != 2) continue;
            const ZcGeVector3d d = p.points[1] - p.points[0];
            const double along = vertical ? d.x : d.y;
            const double across = vertical ? d.y : d.x;
            // Keeps lines that run exactly across the axis and have the asked length, whichever
            // way they point. Major ticks are 2.5 and minor ones 1.6 by default, so the length
            // alone tells them apart.
            if (std::fabs(along) > 1e-9 || std::fabs(std::fabs(across) - length) > 1e-9) continue;
            // The midpoint gives the same value from either end of the tick. The view then turns
            // it back into offset and elevation: with a lower elevation of 100, a tick at y = 510
            // stands for 110.
            const ZcGePoint3d mid = p.points[0] + d * 0.5;
            const ZcGePoint2d at = view->transToOfEl(mid);
            values.push_back(vertical ? at.x : at.y);
        }
        return values;
    }

    ZcDbObjectId viewId, styleId;
    TqDbSectionView* view = nullptr;
    SvStyle* style = nullptr;
    RecordingWorldDraw wd;
    // Markers start at 1, so marker m belongs to index m - 1 of starts and ends.
    int marker = 1;
    ZcGePoint2dArray starts, ends;
};

void svsExpectValues(const std::vector<double>& got, const std::vector<double>& expected) {
    // The sizes are compared first because the loop indexes both lists. The order counts too,
    // since the runs are drawn in a fixed order.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

// The left axis skips its start tick, so its majors are 110 and 120. The right one keeps it and
// begins at 100. The minors step by 2.5 from 100 and leave out 100, 110 and 120 on both axes.
TEST_F(SvsFrame, ElevationAxesTickByTheirFirstTickRuleAndMinorsKeepOffTheMajors) {
    view->setOffsetElevation(-30, 30, 100, 120);
    showOnly({6, 7});
    drawAxis(0);
    svsExpectValues(ticks(2.5, false), {110, 120});
    svsExpectValues(ticks(1.6, false), {102.5, 105, 107.5, 112.5, 115, 117.5});
    wd.clear();
    showOnly({14, 15});
    drawAxis(1);
    svsExpectValues(ticks(2.5, false), {100, 110, 120});
    svsExpectValues(ticks(1.6, false), {102.5, 105, 107.5, 112.5, 115, 117.5});
}

TEST_F(SvsFrame, WithoutAShownMajorTheMinorsTakeEveryValue) {
    view->setOffsetElevation(-30, 30, 100, 110);
    // Only the minor ticks of the right axis show. Minors give way to visible majors alone, so 100
    // and 110 are now drawn as minors.
    showOnly({15});
    drawAxis(1);
    svsExpectValues(ticks(1.6, false), {100, 102.5, 105, 107.5, 110});
}

TEST_F(SvsFrame, ADatumBetweenMultiplesStartsAtTheNextOneAbove) {
    struct Case {
        double datum, first;
    };
    for (const Case& c : {Case{95, 100}, Case{-25, -20}, Case{-20, -10}, Case{0, 10}}) {
        // With the skip, a datum that is itself a multiple moves on by one interval: -20 gives -10
        // and 0 gives 10. A datum in between goes up to the next multiple in any case: -25 gives
        // -20, not -30.
        EXPECT_EQ(SvStyle::firstVerticalTick(c.datum, 10.0, true), c.first) << c.datum;
        EXPECT_EQ(SvStyle::firstVerticalTick(c.datum, 10.0, false),
                  c.datum == -20 || c.datum == 0 ? c.datum : c.first)
            << c.datum;
    }
    // At 95 no tick falls on the datum, so the left axis has nothing to skip. Both axes give the
    // same three values, left first in the recording.
    view->setOffsetElevation(-30, 30, 95, 121);
    showOnly({6, 14});
    drawAxis(0);
    drawAxis(1);
    svsExpectValues(ticks(2.5, false), {100, 110, 120, 100, 110, 120});
}

TEST_F(SvsFrame, OffsetAxesRunRightFromZeroThenLeftAndSkipTheStartWhenAsked) {
    // The right run goes from 0 to 30. The left run starts at -10 and ends at -20, because -30
    // lies outside the window.
    view->setOffsetElevation(-25, 30, 0, 20);
    showOnly({22});
    drawAxis(2);
    svsExpectValues(ticks(2.5, true), {0, 10, 20, 30, -10, -20});
    wd.clear();
    // The start tick is the leftmost one. It is the last of the left run, so -20 goes and 0 stays.
    style->axeTop().skipStartTick = true;
    drawAxis(2);
    svsExpectValues(ticks(2.5, true), {0, 10, 20, 30, -10});
    wd.clear();
    style->axeTop().skipStartTick = false;
    // With 0 to the right of the window there is no right run at all, only the left one from -10.
    view->setOffsetElevation(-30, -5, 0, 20);
    drawAxis(2);
    svsExpectValues(ticks(2.5, true), {-10, -20, -30});
    wd.clear();
    // A window right of 0 still ticks from 0, outside it.
    view->setOffsetElevation(5, 30, 0, 20);
    drawAxis(2);
    svsExpectValues(ticks(2.5, true), {0, 10, 20, 30});
}

TEST_F(SvsFrame, TopMinorsKeepOffTheMajorsOfTheirOwnRun) {
    view->setOffsetElevation(-10, 10, 0, 20);
    // Copies the whole axis record, the kind included, so the kind has to be set back to 3 for the
    // bottom axis.
    style->axeBottom() = style->axeTop();
    style->axeBottom().kind = 3;
    // With a step of 5 the right run meets 0, 5 and 10, and the left run -5 and -10. The majors
    // stand at 0, 10 and -10, which leaves 5 and -5.
    style->axeBottom().minorInterval = 5.0;
    showOnly({30, 31});
    drawAxis(3);
    svsExpectValues(ticks(2.5, true), {0, 10, -10});
    svsExpectValues(ticks(1.6, true), {5, -5});
}

TEST_F(SvsFrame, AnIntervalOfZeroOrLessDrawsNoRunAndEnds) {
    view->setOffsetElevation(-30, 30, 0, 20);
    // A step of zero would never reach the end of the axis, and a negative one would move away
    // from it. Both must draw nothing and return.
    style->axeLeft().majorInterval = 0.0;
    style->axeLeft().minorInterval = -2.0;
    style->axeTop().majorInterval = 0.0;
    showOnly({6, 7, 22});
    drawAxis(0);
    drawAxis(2);
    EXPECT_TRUE(wd.primitives().empty());
    // A tiny interval stops at the cap.
    style->axeLeft().majorInterval = 1e-9;
    showOnly({6});
    drawAxis(0);
    EXPECT_EQ(static_cast<int>(wd.primitives().size()), SvStyle::kMaxTickCount);
}

// The text a tick shows for an axis value, as the field callback fills it.
std::wstring svsAxisText(double axisValue) {
    TqStFeatureData data;
    SvStyle::connectToTickVerticalData(data);
    // Writes to the same shared layout_data that drawing uses, so the expected text goes through
    // the same callback as the text drawn by a tick.
    SvStyle::layout_data.axisValue = axisValue;
    return tqstContentToDisplay(svsFieldCode(2, L"Значение по оси ординат"), &data).GetString();
}

TEST_F(SvsFrame, TickTextsShowTheirValueLessTheFirstOfTheirRun) {
    // The left axis skips 100, so its run is 110 and 120 and its texts show 0 and 10. The values
    // count from the first tick drawn, not from the datum.
    view->setOffsetElevation(-25, 30, 100, 120);
    style->axeLeft().majorTextContent = svsFieldCode(2, L"Значение по оси ординат");
    style->axeTop().majorTextContent = svsFieldCode(2, L"Значение по оси абсцисс");
    showOnly({4});
    drawAxis(0);
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{svsAxisText(0), svsAxisText(10)}));
    wd.clear();
    showOnly({20});
    drawAxis(2);
    const std::vector<std::wstring> top = wd.texts();
    ASSERT_EQ(top.size(), 6u);
    // 0, 10, 20, 30, then -10 (first of the left run) and -20.
    EXPECT_EQ(top[1], svsAxisText(10));
    EXPECT_EQ(top[4], svsAxisText(0));
    EXPECT_EQ(top[5], svsAxisText(-10));
}

TEST_F(SvsFrame, EveryMarkedLineFindsItsEndsAtItsMarkerLessOne) {
    view->setOffsetElevation(-30, 30, 100, 120);
    // The centreline is hidden by default and has to be shown for the checks on the last entry.
    style->displayCenterline()->setVisible(true);
    style->drawView(&wd, view, marker, starts, ends, nullptr);
    int marked = 0;
    for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
        // Lines with a marker below 1 cannot be picked and have no entry in starts and ends.
        if (p.marker < 1) continue;
        ++marked;
        ASSERT_LE(p.marker, starts.length());
        const int k = static_cast<int>(p.marker) - 1;
        EXPECT_TRUE(ZcGePoint2d(p.points[0].x, p.points[0].y).isEqualTo(starts[k])) << p.marker;
        EXPECT_TRUE(ZcGePoint2d(p.points[1].x, p.points[1].y).isEqualTo(ends[k])) << p.marker;
    }
    // Equal counts mean that no entry lacks its line. After drawing, `marker` is the next free
    // number, one above the last one used.
    EXPECT_EQ(marked, starts.length());
    EXPECT_EQ(marker, starts.length() + 1);
    EXPECT_EQ(ends.length(), starts.length());
    // The centreline is the last of them, at offset 0.
    EXPECT_TRUE(starts.last().isEqualTo(ZcGePoint2d(1000, 500)));
    EXPECT_TRUE(ends.last().isEqualTo(ZcGePoint2d(1000, 520)));
}

TEST_F(SvsFrame, WhileDraggingOnlyTheFourAxisLinesAreDrawn) {
    view->setOffsetElevation(-30, 30, 100, 120);
    wd.setDragging(true);
    style->drawView(&wd, view, marker, starts, ends, nullptr);
    ASSERT_EQ(wd.primitives().size(), 4u);
    EXPECT_EQ(starts.length(), 4);
    // The corners follow from the position: 1000 - 30 = 970, 1000 + 30 = 1030 and 500 + (120 -
    // 100) = 520. Vertical lines run upwards and horizontal ones to the right, in the order left,
    // right, top, bottom.
    const ZcGePoint2d lowerLeft(970, 500), upperLeft(970, 520), upperRight(1030, 520),
        lowerRight(1030, 500);
    EXPECT_TRUE(starts[0].isEqualTo(lowerLeft) && ends[0].isEqualTo(upperLeft));
    EXPECT_TRUE(starts[1].isEqualTo(lowerRight) && ends[1].isEqualTo(upperRight));
    EXPECT_TRUE(starts[2].isEqualTo(upperLeft) && ends[2].isEqualTo(upperRight));
    EXPECT_TRUE(starts[3].isEqualTo(lowerLeft) && ends[3].isEqualTo(lowerRight));
}

TEST_F(SvsFrame, OnlyGridLinesAreClippedAndOnlyWhileTheStyleClipsThem) {
    view->setOffsetElevation(-30, 30, 100, 120);
    ZcGePolyline2d outline;
    for (const ZcGePoint2d& p :
         {ZcGePoint2d(970, 500), ZcGePoint2d(1000, 515), ZcGePoint2d(1030, 500)})
        outline.appendFitPoint(p);
    // Ticks and grids without the axis lines: every long line is a grid.
    showOnly({6, 8, 14, 16, 22, 24, 30, 32});
    auto clippedGrids = [&] {
        int clipped = 0, unclipped = 0;
        for (const RecordedPrimitive& p : wd.primitives()) {
            // The window is 60 wide and 20 high, so grid lines are at least 20 long and ticks only
            // 2.5. The small allowance keeps a vertical grid line of exactly 20 from being lost to
            // rounding.
            const bool grid = p.kind == RecordedPrimitive::Kind::kPolyline &&
                              p.points.size() == 2 &&
                              (p.points[1] - p.points[0]).length() >= 20.0 - 1e-9;
            if (!grid) {
                // Ticks must carry no clip boundary even when an outline was passed in.
                EXPECT_TRUE(p.clip.empty());
                continue;
            }
            (p.clip.empty() ? unclipped : clipped)++;
        }
        return std::pair{clipped, unclipped};
    };
    style->drawView(&wd, view, marker, starts, ends, &outline);
    auto [clipped, unclipped] = clippedGrids();
    EXPECT_GT(clipped, 0);
    EXPECT_EQ(unclipped, 0);

    wd.clear();
    // Each direction has its own switch. The horizontal grid lines are now free while the vertical
    // ones are still clipped, so both counts are above zero.
    style->setClipHorizontalGrid(false);
    style->drawView(&wd, view, marker, starts, ends, &outline);
    std::tie(clipped, unclipped) = clippedGrids();
    EXPECT_GT(clipped, 0);
    EXPECT_GT(unclipped, 0);

    wd.clear();
    style->setClipVerticalGrid(false);
    style->drawView(&wd, view, marker, starts, ends, &outline);
    std::tie(clipped, unclipped) = clippedGrids();
    EXPECT_EQ(clipped, 0);

    wd.clear();
    style->setClipHorizontalGrid(true);
    style->setClipVerticalGrid(true);
    // With both switches on but no outline there is nothing to clip to, and the grids are drawn
    // whole.
    style->drawView(&wd, view, marker, starts, ends, nullptr);
    std::tie(clipped, unclipped) = clippedGrids();
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(unclipped, 0);
}

TEST_F(SvsFrame, TheTitleHangsOnItsAnchorWithABorderAroundItsExtents) {
    view->setOffsetElevation(-30, 30, 100, 120);
    view->setName(L"Окно ПК 1");
    // Shows only the title text and its border, so the four polylines below can only be the
    // border's sides.
    showOnly({0, 1});
    style->drawView(&wd, view, marker, starts, ends, nullptr);
    const auto texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, L"Окно ПК 1");
    const auto lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 4u);
    // Left side up, top to the right, right side down, bottom to the left.
    EXPECT_GT(lines[0].points[1].y, lines[0].points[0].y);
    EXPECT_GT(lines[1].points[1].x, lines[1].points[0].x);
    EXPECT_LT(lines[2].points[1].y, lines[2].points[0].y);
    EXPECT_LT(lines[3].points[1].x, lines[3].points[0].x);
    // The border stands above the middle of the top axis, by the offset 25.
    const double middle = (lines[1].points[0].x + lines[1].points[1].x) / 2.0;
    // The window runs from -30 to 30 around x = 1000, so a title centred on the top axis has its
    // middle at 1000.
    EXPECT_NEAR(middle, 1000.0, 1e-6);
    // The text's bottom stands 25 above the top axis at 520, which is 545. The border lies a
    // further 3.75 below the text, at 541.25.
    EXPECT_NEAR(lines[3].points[0].y, 520.0 + 25.0 - 3.75, 1e-6);
    // The border's lines take no markers, so they leave no entry in starts.
    EXPECT_EQ(starts.length(), 0);
}

TEST_F(SvsFrame, NothingIsDrawnOutsideAPlanView) {
    view->setOffsetElevation(-30, 30, 100, 120);
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = 1;
    rb.resval.rpoint[1] = 1;
    rb.resval.rpoint[2] = 1;
    // Turns the view direction to (1, 1, 1), away from straight down. Everything else is set up as
    // for a normal drawing, so the direction alone must stop drawView before it draws or records
    // an end point.
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
    style->drawView(&wd, view, marker, starts, ends, nullptr);
    EXPECT_TRUE(wd.primitives().empty());
    EXPECT_EQ(starts.length(), 0);
}

}  // namespace
