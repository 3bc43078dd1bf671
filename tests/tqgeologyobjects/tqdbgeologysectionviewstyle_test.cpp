// The geological section view style: its defaults (title, the four axes,
// the 27 display components) and its filing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"

namespace gsvstest {

using ViewStyleT = TqDbGeologySectionViewStyle;
using Axe = ViewStyleT::Axe;

// Checks what a freshly built section view style holds, and that its title, axes and components
// survive filing and copying. Each test builds its own styles on the stack; the filing and copy
// tests first push a style away from its defaults through changeAll, so a field that was lost
// shows up as a default. Filing goes through an in-memory ZcDbDwgFiler: write, rewind, then read
// with dwgInFields or field by field in stream order. Two tests assemble a record by hand, one
// with a higher version and one cut short, and compare the reading style with a new one.
struct ViewStyle : gotest::LoadedGeology {};

// Gives the text of the default value for a kind and name, so the axis tests need not spell out
// the format string. The unique_ptr takes ownership of the returned value, which is used
// unchecked: the pair passed in must be one that yields a value.
CString fieldOf(int kind, const wchar_t* name) {
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value->formatString();
}

TEST_F(ViewStyle, ANewStyleHasTheTitleDefaults) {
    ViewStyleT style;
    EXPECT_EQ(style.titleTextHeight(), 5.0);
    EXPECT_EQ(style.titleContent(), CString(L"Окно разреза"));
    EXPECT_EQ(style.titleLocation(), TqSt::kAnchorTopCenter);
    EXPECT_EQ(style.titleAttachment(), TqSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style.titleOffsetX(), 0.0);
    EXPECT_EQ(style.titleOffsetY(), 25.0);
    EXPECT_EQ(style.titleBorderGap(), 3.75);
}

TEST_F(ViewStyle, ANewStyleHasTwentySevenComponentsOnlyInTheTwoDimensionalList) {
    ViewStyleT style;
    // An assertion that stops the test, because the loop and the table below index up to 26.
    ASSERT_EQ(style.displayStyle2dCount(), 27);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
    EXPECT_EQ(style.displayHatchStyle3dCount(), 0);
    // Indexes of the components that start invisible: 10 of the 27, so the other 17 must be
    // visible.
    const std::set<int> hidden = {5, 9, 11, 17, 21, 22, 23, 24, 25, 26};
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), hidden.count(i) == 0) << i;
    // The accessors answer the components of their places.
    const std::pair<TqRsDisplayStyle*, int> places[] = {
        {style.displayTitleText(), 0},           {style.displayTitleBorder(), 1},
        {style.displayLeftAxeLine(), 2},         {style.displayLeftAxeMinorText(), 5},
        {style.displayLeftAxeMinorTick(), 7},    {style.displayRightAxeLine(), 8},
        {style.displayRightAxeTitle(), 9},       {style.displayRightAxeMinorTick(), 13},
        {style.displayTopAxeLine(), 14},         {style.displayTopAxeMinorText(), 17},
        {style.displayBottomAxeLine(), 20},      {style.displayBottomAxeTitle(), 21},
        {style.displayBottomAxeMinorTick(), 25}, {style.displayFaultGrid(), 26},
    };
    // Compares pointers, so an accessor must return the very component in the list, not an equal
    // copy.
    for (const auto& [component, index] : places)
        EXPECT_EQ(component, style.displayStyle2dAt(index)) << index;
    EXPECT_EQ(style.displayStyle2dAt(0)->name(), CString(L"Заголовок окна - текст"));
    EXPECT_EQ(style.displayStyle2dAt(26)->name(), CString(L"Линии сбросов"));
}

TEST_F(ViewStyle, TheAxesDifferOnlyInSideTitleIntervalsFormatsAndTitleOffsets) {
    ViewStyleT style;
    const Axe& left = style.axeLeft();
    const Axe& top = style.axeTop();
    EXPECT_EQ(left.side, Axe::kLeft);
    EXPECT_EQ(left.title, CString(L"Отметки"));
    EXPECT_EQ(left.titleOffsetX, -15.0);
    EXPECT_EQ(left.titleOffsetY, 0.0);
    EXPECT_EQ(left.majorInterval, 10.0);
    EXPECT_EQ(left.minorInterval, 2.5);
    EXPECT_EQ(left.majorTextFormat, fieldOf(5, L"Значение отметки"));
    EXPECT_EQ(top.side, Axe::kTop);
    EXPECT_EQ(top.title, CString(L"Пикеты"));
    EXPECT_EQ(top.titleOffsetX, 0.0);
    EXPECT_EQ(top.titleOffsetY, 10.0);
    EXPECT_EQ(top.majorInterval, 100.0);
    EXPECT_EQ(top.minorInterval, 25.0);
    EXPECT_EQ(top.majorTextFormat, fieldOf(11, L"Значение пикета"));
    // These values are shared by the left and top axes; the right and bottom axes are covered
    // further down by comparing them whole.
    for (const Axe* axe : {&left, &top}) {
        EXPECT_EQ(axe->titleTextHeight, 5.0);
        EXPECT_EQ(axe->titleLocation, 1);
        EXPECT_EQ(axe->majorTickSize, 2.5);
        EXPECT_EQ(axe->majorTextHeight, 2.5);
        // 1.6 has no exact binary form, so this passes only while the style holds the same double
        // as the literal; a value that went through float would fail.
        EXPECT_EQ(axe->minorTickSize, 1.6);
        EXPECT_EQ(axe->minorTextHeight, 1.6);
        EXPECT_EQ(axe->minorTextFormat, CString());
        EXPECT_EQ(axe->textStyle, style.titleTextStyle());
    }
    // A copy, not a reference, so the edits below leave the style alone. Once the side and the
    // offset (15.0 to -15.0) are turned to the left axis's values, the two axes must compare
    // equal, which shows that nothing else differs.
    Axe right = style.axeRight();
    EXPECT_EQ(right.side, Axe::kRight);
    EXPECT_EQ(right.titleOffsetX, 15.0);
    right.side = Axe::kLeft;
    right.titleOffsetX = -15.0;
    EXPECT_EQ(right, left);
    // The same method for the bottom axis: with its side and its offset (-10.0 to 10.0) changed,
    // it must equal the top one.
    Axe bottom = style.axeBottom();
    EXPECT_EQ(bottom.side, Axe::kBottom);
    EXPECT_EQ(bottom.titleOffsetY, -10.0);
    bottom.side = Axe::kTop;
    bottom.titleOffsetY = 10.0;
    EXPECT_EQ(bottom, top);
}

// A style whose every title field and axis differs from the defaults.
void changeAll(ViewStyleT& style) {
    style.setTitleTextHeight(7.5);
    style.setTitleContent(L"Разрез <[Название]>");
    style.setTitleLocation(TqSt::kAnchorBottomRight);
    style.setTitleAttachment(TqSt::kTextAttachmentTopLeft);
    style.setTitleOffsetX(-3);
    style.setTitleOffsetY(4);
    style.setTitleBorderGap(1.25);
    int n = 0;
    // The order left, right, top, bottom gives n from 1 to 4, and the filing tests rely on it. The
    // top axis, for example, is n = 3: title "Ось 3", major interval 21.0, minor interval 1.5,
    // minor format "f3".
    for (Axe* axe : {&style.axeLeft(), &style.axeRight(), &style.axeTop(), &style.axeBottom()}) {
        ++n;
        axe->title = CString(L"Ось ") + CString(std::to_wstring(n).c_str());
        axe->majorInterval = 7.0 * n;
        axe->minorInterval = 0.5 * n;
        axe->minorTextFormat = L"f" + CString(std::to_wstring(n).c_str());
        // Cycles through 1, 2, 0, 1, so the left and bottom axes keep the default 1 and differ
        // from a new style by their other fields.
        axe->titleLocation = static_cast<std::uint8_t>(n % 3);
        axe->majorReserved = n;
    }
}

TEST_F(ViewStyle, AWrittenStyleReadsBackWithEachAxisInItsPlace) {
    ViewStyleT written;
    changeAll(written);
    // The fault grid starts hidden, so finding it visible after reading shows that component state
    // is filed too.
    written.displayFaultGrid()->setVisible(true);
    ZcDbDwgFiler stream;
    ASSERT_EQ(written.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ViewStyleT read;
    ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(read.titleTextHeight(), 7.5);
    EXPECT_EQ(read.titleContent(), CString(L"Разрез <[Название]>"));
    EXPECT_EQ(read.titleLocation(), TqSt::kAnchorBottomRight);
    EXPECT_EQ(read.titleAttachment(), TqSt::kTextAttachmentTopLeft);
    EXPECT_EQ(read.titleOffsetX(), -3.0);
    EXPECT_EQ(read.titleOffsetY(), 4.0);
    EXPECT_EQ(read.titleBorderGap(), 1.25);
    EXPECT_EQ(read.titleTextStyle(), written.titleTextStyle());
    EXPECT_EQ(read.axeLeft(), written.axeLeft());
    EXPECT_EQ(read.axeRight(), written.axeRight());
    EXPECT_EQ(read.axeTop(), written.axeTop());
    EXPECT_EQ(read.axeBottom(), written.axeBottom());
    EXPECT_EQ(read.axeTop().title, CString(L"Ось 3"));
    EXPECT_TRUE(read.displayFaultGrid()->visible());
    // The reading style already had 27 components from its constructor; reading must replace them,
    // not append to them.
    EXPECT_EQ(read.displayStyle2dCount(), 27);
}

TEST_F(ViewStyle, TheFileHoldsTheTitleThenTheAxesLeftRightTopBottom) {
    ViewStyleT written;
    changeAll(written);
    ZcDbDwgFiler stream;
    ASSERT_EQ(written.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ViewStyleT base;
    // The qualified call reads only the base class part and leaves the stream at the view style's
    // own version number.
    ASSERT_EQ(base.TqDbObjectStyle::dwgInFields(&stream), Zcad::eOk);
    std::uint32_t version = 0;
    stream.readUInt32(&version);
    EXPECT_EQ(version, 1u);
    ZcDbHardPointerId id;
    double d = 0;
    std::wstring text;
    std::uint8_t byte = 0;
    bool flag = false;
    stream.readHardPointerId(&id);
    stream.readDouble(&d);
    EXPECT_EQ(d, 7.5);
    stream.readString(text);
    EXPECT_EQ(text, L"Разрез <[Название]>");
    stream.readUInt8(&byte);
    EXPECT_EQ(byte, TqSt::kAnchorBottomRight);
    stream.readUInt8(&byte);
    EXPECT_EQ(byte, TqSt::kTextAttachmentTopLeft);
    // Reads offset X, offset Y and border gap into one variable; only the last, 1.25, is checked.
    for (int i = 0; i < 3; ++i) stream.readDouble(&d);
    EXPECT_EQ(d, 1.25);
    // A flag and two doubles lie between the title and the first axis; they are read only to move
    // the stream on.
    stream.readBool(&flag);
    stream.readDouble(&d);
    stream.readDouble(&d);
    // Each axis: side, text style, title, title height, title location,
    // title offsets, the major interval, tick size, text height and
    // reserve, the major format, then the same four and format for minor.
    const std::uint8_t sides[] = {Axe::kLeft, Axe::kRight, Axe::kTop, Axe::kBottom};
    // changeAll numbers the axes from 1, hence n + 1 in the expected values.
    for (int n = 0; n < 4; ++n) {
        stream.readUInt8(&byte);
        EXPECT_EQ(byte, sides[n]);
        stream.readHardPointerId(&id);
        stream.readString(text);
        EXPECT_EQ(text, L"Ось " + std::to_wstring(n + 1));
        stream.readDouble(&d);
        stream.readUInt8(&byte);
        // Two title offsets, then the major interval, which is what stays in d.
        for (int k = 0; k < 3; ++k) stream.readDouble(&d);
        EXPECT_EQ(d, 7.0 * (n + 1));  // the major interval
        // Tick size, text height and reserve, skipped to reach the major format.
        for (int k = 0; k < 3; ++k) stream.readDouble(&d);
        stream.readString(text);
        stream.readDouble(&d);
        EXPECT_EQ(d, 0.5 * (n + 1));  // the minor interval
        for (int k = 0; k < 3; ++k) stream.readDouble(&d);
        stream.readString(text);
        EXPECT_EQ(text, L"f" + std::to_wstring(n + 1));
    }
    // The reads above ignore their results, so the filer's status is what tells whether they went
    // through.
    EXPECT_EQ(stream.filerStatus(), Zcad::eOk);
}

TEST_F(ViewStyle, ANewerVersionIsRefusedAndTheStyleKeepsItsFields) {
    ViewStyleT written;
    changeAll(written);
    // The base part as written, then version 2.
    ZcDbDwgFiler stream;
    // The base part has to come first, or the reader would not find the version where it expects
    // it.
    written.TqDbObjectStyle::dwgOutFields(&stream);
    stream.writeUInt32(2);
    stream.rewind();
    ViewStyleT read;
    EXPECT_EQ(read.dwgInFields(&stream), static_cast<Zcad::ErrorStatus>(301));
    // An untouched style supplies the expected values. Only title and axis fields are compared,
    // not what the base part holds.
    const ViewStyleT fresh;
    EXPECT_EQ(read.titleContent(), fresh.titleContent());
    EXPECT_EQ(read.titleTextHeight(), 5.0);
    EXPECT_EQ(read.axeLeft(), fresh.axeLeft());
    EXPECT_EQ(read.axeTop(), fresh.axeTop());
}

TEST_F(ViewStyle, ABrokenRecordLeavesTheStyleAsItWas) {
    ViewStyleT written;
    changeAll(written);
    // The record up to the title's content, then nothing more.
    ZcDbDwgFiler stream;
    written.TqDbObjectStyle::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeHardPointerId(ZcDbObjectId());
    // The height and the content are complete and readable, and the record ends after them. A
    // reader that assigned fields as it went would leave 9.0 in the style instead of 5.0, so
    // values must be stored only once the whole record has been read.
    stream.writeDouble(9.0);
    stream.writeString(L"Обрыв");
    stream.rewind();
    ViewStyleT read;
    // Any error will do here; the test does not fix which one.
    EXPECT_NE(read.dwgInFields(&stream), Zcad::eOk);
    const ViewStyleT fresh;
    EXPECT_EQ(read.titleTextHeight(), 5.0);
    EXPECT_EQ(read.titleContent(), fresh.titleContent());
    EXPECT_EQ(read.titleTextStyle(), fresh.titleTextStyle());
    EXPECT_EQ(read.axeLeft(), fresh.axeLeft());
    EXPECT_EQ(read.axeBottom(), fresh.axeBottom());
}

TEST_F(ViewStyle, ACopyCarriesTheTitleAndTheAxes) {
    ViewStyleT original;
    // Without this, a copy constructor that merely set defaults would pass; with it, the border
    // gap must be 1.25 and not 3.75.
    changeAll(original);
    const ViewStyleT copy(original);
    EXPECT_EQ(copy.titleContent(), original.titleContent());
    EXPECT_EQ(copy.titleBorderGap(), 1.25);
    EXPECT_EQ(copy.axeRight(), original.axeRight());
    EXPECT_EQ(copy.axeBottom(), original.axeBottom());
}

}  // namespace gsvstest
