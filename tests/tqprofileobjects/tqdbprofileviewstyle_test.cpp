/*
 * Checks what a profile view style holds and how it is stored: its defaults, its component layout,
 * its drawing record and its copies. The storing tests fill a filer, either from a style or field
 * by field, and have proftest::readBack load the bytes into a second style whose state is then
 * compared. Older component layouts are imitated by cutting a style's own lists before it writes
 * itself, and older versions by helpers that write the fields one by one. Those helpers and the
 * expected tag list repeat the record's order, so a change of the record has to be carried into
 * both.
 */
#include "tqprofileobjects/tqdbprofileviewstyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiletesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using PvsAxe = TqDbProfileViewStyle::Axe;
using PvsTag = ZcDbDwgFiler::Tag;

// A style whose component lists a test may cut or pad, as older drawings
// stored them.
struct PvsStored : TqDbProfileViewStyle {
    // The lists hold raw pointers, so each component is deleted before its slot is removed; the
    // other way round the pointer would be lost. The loops only shorten: a count at or above the
    // present length leaves that list as it is.
    void keepComponents(int plain, int hatch) {
        while (m_arrDisplayStyles2d.length() > plain) {
            delete m_arrDisplayStyles2d.last();
            m_arrDisplayStyles2d.removeLast();
        }
        while (m_arrDisplayHatchStyles2d.length() > hatch) {
            delete m_arrDisplayHatchStyles2d.last();
            m_arrDisplayHatchStyles2d.removeLast();
        }
    }
    // Adds at the end, so a component's position follows from the order of the calls. The style
    // takes over the new object, which keepComponents deletes like the built-in ones.
    void appendComponent(const wchar_t* name, bool visible) {
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, visible, false));
    }
    void appendHatch(const wchar_t* name) {
        m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(name, this));
    }
    // The lists as drawings of 35, 36 or 39 components stored them: an old
    // component at position 34, then the points, then the regions.
    void oldLayout(int count) {
        // A current style has 38 components: 34 for the title and the four axes, then the points
        // at position 34 and the regions at 35 to 37. Cutting to 34 keeps the part that all
        // layouts share. The hatches go completely, since only the longest layout brings its own.
        keepComponents(34, 0);
        // Stored visible, while the points on the next line are stored hidden. The visibility
        // found after reading therefore tells which of the two the points were given.
        appendComponent(L"Старый компонент", true);
        if (count >= 36) appendComponent(L"Точки горизонтальной геометрии", false);
        // The counts add up as 34 + 1 = 35, + 1 = 36 and + 3 = 39. In the longest layout the
        // regions stand at 36 to 38, one place later than in the current one.
        if (count >= 39) {
            for (const wchar_t* name : {L"Область горизонтальной геометрии - Прямые",
                                        L"Область горизонтальной геометрии - Кривые",
                                        L"Область горизонтальной геометрии - Клотоиды"}) {
                appendComponent(name, true);
                appendHatch(name);
            }
        }
    }
    // The position must lie below the present length, so a test renames after it has built the
    // layout.
    void renameComponent(int at, const wchar_t* name) { m_arrDisplayStyles2d[at]->setName(name); }
};

// Writes one axis record. Versions 2 and 3 carry the skip flag between the major format and the
// minor numbers, version 1 does not. The doubles all differ from each other (7, then 1 to 6, then
// 10 to 13), so a value read one place off shows as a wrong number.
void pvsWriteAxe(ZcDbDwgFiler& filer, std::uint8_t type, bool withSkip) {
    filer.writeUInt8(type);
    filer.writeHardPointerId(ZcDbObjectId());
    filer.writeString(L"Ось");
    filer.writeDouble(7.0);
    filer.writeUInt8(2);
    // The last of the six, 6.0, is the one the version 1 test expects in majorReserved.
    for (int i = 0; i < 6; ++i) filer.writeDouble(1.0 + i);
    filer.writeString(L"major");
    // Written as false because the left axis skips by default: a reader that ignored the flag
    // would leave true there.
    if (withSkip) filer.writeBool(false);
    for (int i = 0; i < 4; ++i) filer.writeDouble(10.0 + i);
    filer.writeString(L"minor");
}

// Fields 3 to 19 with the given title location and attachment.
void pvsWriteFrom3(ZcDbDwgFiler& filer, std::uint8_t location, std::uint8_t attachment,
                   bool axesWithSkip) {
    // From here on versions 1, 2 and 3 share the same field order. A version 3 record puts the
    // direction and the negate flag in front, and its caller writes those two itself.
    filer.writeHardPointerId(ZcDbObjectId());
    filer.writeDouble(6.0);
    filer.writeString(L"Заголовок");
    filer.writeUInt8(location);
    filer.writeUInt8(attachment);
    filer.writeDouble(1.0);
    filer.writeDouble(2.0);
    filer.writeDouble(3.0);
    filer.writeBool(true);
    filer.writeBool(true);
    filer.writeBool(true);
    filer.writeDouble(8.0);
    filer.writeDouble(9.0);
    // The loop counter serves as the stored axis type, in the order left 0, right 1, top 2, bottom
    // 3.
    for (std::uint8_t t = 0; t < 4; ++t) pvsWriteAxe(filer, t, axesWithSkip);
}

using ProfileViewStyle = proftest::ProfileTest;

// Older records leave out fields, and reading them keeps the values the style already has. The
// defaults checked here are thus also what a new style shows after reading such a record.
TEST_F(ProfileViewStyle, DefaultsOfTheStyleAndItsAxes) {
    TqDbProfileViewStyle style;
    EXPECT_EQ(style.graphDirection(), TqPf::kGraphLeftToRight);
    EXPECT_FALSE(style.isGraphReversed());
    EXPECT_TRUE(style.useNegateOffset());
    EXPECT_EQ(style.titleTextHeight(), 5.0);
    EXPECT_EQ(style.titleContent(), L"Окно профиля");
    EXPECT_EQ(style.titleLocation(), TqSt::kAnchorTopCenter);
    EXPECT_EQ(style.titleAttachment(), TqSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style.titleOffsetY(), 25.0);
    EXPECT_EQ(style.titleBorderGap(), 3.75);
    EXPECT_FALSE(style.clipHorizontalGrid());

    // Holds a reference to the axis rather than a copy, so the style has to outlive the table.
    struct AxeDefaults {
        const PvsAxe& axe;
        int type;
        const wchar_t* title;
        double offsetX, offsetY, major, minor;
        bool skip;
    };
    // The two elevation axes share their intervals and mirror their title offset in x, and the two
    // station axes mirror theirs in y. Only the left axis skips its first tick.
    const AxeDefaults axes[] = {
        {style.axeLeft(), 0, L"Отметки", -15, 0, 10, 2.5, true},
        {style.axeRight(), 1, L"Отметки", 15, 0, 10, 2.5, false},
        {style.axeTop(), 2, L"Пикеты", 0, 10, 100, 25, false},
        {style.axeBottom(), 3, L"Пикеты", 0, -10, 100, 25, false},
    };
    for (const AxeDefaults& a : axes) {
        EXPECT_EQ(a.axe.type, a.type);
        EXPECT_EQ(a.axe.titleContent, a.title) << a.type;
        EXPECT_EQ(a.axe.titleOffsetX, a.offsetX) << a.type;
        EXPECT_EQ(a.axe.titleOffsetY, a.offsetY) << a.type;
        EXPECT_EQ(a.axe.majorInterval, a.major) << a.type;
        EXPECT_EQ(a.axe.minorInterval, a.minor) << a.type;
        EXPECT_EQ(a.axe.skipFirstTick, a.skip) << a.type;
        EXPECT_EQ(a.axe.titlePosition, 1);
        EXPECT_EQ(a.axe.majorTickSize, 2.5);
        EXPECT_EQ(a.axe.minorTextHeight, 1.6);
        EXPECT_TRUE(a.axe.minorTextFormat.IsEmpty());
    }
    // The elevation and station formats of the default values.
    EXPECT_FALSE(style.axeLeft().majorTextFormat.IsEmpty());
    // Only equality is checked, not the text: one format serves both elevation axes and another
    // one the stations.
    EXPECT_EQ(style.axeLeft().majorTextFormat, style.axeRight().majorTextFormat);
    EXPECT_NE(style.axeLeft().majorTextFormat, style.axeTop().majorTextFormat);
}

// Positions are part of the stored layout, so each name is checked against its position. Title
// text and border take 0 and 1, then every axis takes eight: left from 2, right from 10, top from
// 18, bottom from 26. The minor tick of the top axis, for example, is 18 + 5 = 23.
TEST_F(ProfileViewStyle, ComponentsByPositionNameAndVisibility) {
    TqDbProfileViewStyle style;
    // Asserted rather than expected, because the rows below index the list up to position 37.
    ASSERT_EQ(style.displayStyle2dCount(), 38);
    ASSERT_EQ(style.displayHatchStyle2dCount(), 3);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    struct Row {
        TqRsDisplayStyle* component;
        int position;
        const wchar_t* name;
        bool visible;
    };
    const Row rows[] = {
        {style.displayTitleText(), 0, L"Заголовок окна - текст", true},
        {style.displayTitleBorder(), 1, L"Заголовок окна - граница", true},
        {style.displayLeftAxeLine(), 2, L"Левая ось - линия", true},
        {style.displayLeftAxeMinorGrid(), 9, L"Левая ось - сетка вспомогательных штрихов", false},
        {style.displayRightAxeTitle(), 11, L"Правая ось - заголовок", false},
        {style.displayRightAxeMajorText(), 12, L"Правая ось - текст главных штрихов", true},
        {style.displayTopAxeMinorTick(), 23, L"Верхняя ось - отрезок вспомогательных штрихов",
         true},
        {style.displayBottomAxeTitle(), 27, L"Нижняя ось - заголовок", false},
        {style.displayBottomAxeLine(), 26, L"Нижняя ось - линия", true},
        {style.displayBottomAxeMajorTick(), 30, L"Нижняя ось - отрезок главных штрихов", false},
        {style.displayHGPGrid(), 34, L"Точки горизонтальной геометрии", false},
        {style.displayRegionSpiral(), 37, L"Область горизонтальной геометрии - Клотоиды", false},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.component, nullptr) << r.position;
        // The named accessor and the position must lead to the same object, not merely to one with
        // an equal name.
        EXPECT_EQ(r.component, style.displayStyle2dAt(r.position));
        EXPECT_EQ(r.component->name(), r.name) << r.position;
        EXPECT_EQ(r.component->visible(), r.visible) << r.position;
        EXPECT_STREQ(TqDbProfileViewStyle::componentName(r.position), r.name);
    }
    EXPECT_EQ(style.displayHatchRegionCurve()->name(),
              L"Область горизонтальной геометрии - Кривые");
    // Position 38 is one past the last component and gives null instead of a name.
    EXPECT_EQ(TqDbProfileViewStyle::componentName(38), nullptr);
}

// A stored layout and the visibility of the points after reading.
struct PvsUpgrade {
    int count;
    bool pointsVisible;
    bool regionsVisible;
};

TEST_F(ProfileViewStyle, OlderComponentListsReadToTheCurrentLayout) {
    // With 35 components only the old one at position 34 can pass on its visibility, so the points
    // become visible although their default is hidden. With 36 and 39 the stored points are hidden
    // and stay so. The regions are visible only where the record held them, with 39; otherwise
    // they are added with their hidden default.
    const PvsUpgrade cases[] = {{35, true, false}, {36, false, false}, {39, false, true}};
    for (const PvsUpgrade& c : cases) {
        PvsStored stored;
        stored.oldLayout(c.count);
        // Position 9 is the minor grid of the left axis. Its current name is expected after
        // reading, so names come from the position and not from the record.
        stored.renameComponent(9, L"Старое имя");
        ASSERT_EQ(stored.displayStyle2dCount(), c.count);
        ZcDbDwgFiler filer;
        ASSERT_EQ(stored.dwgOutFields(&filer), Zcad::eOk);
        TqDbProfileViewStyle read;
        ASSERT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eOk) << c.count;
        // Whatever the stored count, the list ends at 38: 35 gains three regions, 36 swaps the old
        // component for the third region, and 39 loses the old one.
        ASSERT_EQ(read.displayStyle2dCount(), 38) << c.count;
        ASSERT_EQ(read.displayHatchStyle2dCount(), 3) << c.count;
        EXPECT_EQ(read.displayHGPGrid()->name(), L"Точки горизонтальной геометрии") << c.count;
        EXPECT_EQ(read.displayHGPGrid()->visible(), c.pointsVisible) << c.count;
        EXPECT_EQ(read.displayLeftAxeMinorGrid()->name(),
                  L"Левая ось - сетка вспомогательных штрихов");
        EXPECT_EQ(read.displayRegionTangent()->name(),
                  L"Область горизонтальной геометрии - Прямые");
        EXPECT_EQ(read.displayRegionCurve()->visible(), c.regionsVisible) << c.count;
        EXPECT_EQ(read.displayHatchRegionSpiral()->name(),
                  L"Область горизонтальной геометрии - Клотоиды");
    }
}

TEST_F(ProfileViewStyle, ADamagedComponentListIsPaddedWithTheDefaults) {
    PvsStored stored;
    // Twenty components match none of the known layouts. Positions 20 to 37 and two of the three
    // hatches have to be supplied by the reader; the bottom axis line at 26 is one of them.
    stored.keepComponents(20, 1);
    ZcDbDwgFiler filer;
    ASSERT_EQ(stored.dwgOutFields(&filer), Zcad::eOk);
    TqDbProfileViewStyle read;
    ASSERT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eOk);
    ASSERT_EQ(read.displayStyle2dCount(), 38);
    ASSERT_EQ(read.displayHatchStyle2dCount(), 3);
    EXPECT_EQ(read.displayBottomAxeLine()->name(), L"Нижняя ось - линия");
    EXPECT_TRUE(read.displayBottomAxeLine()->visible());
    EXPECT_NE(read.displayHatchRegionSpiral(), nullptr);
}

// Each setter gets a value that differs from the default where the defaults test fixes one, so a
// member left out of the record would come back as its default and be noticed.
TEST_F(ProfileViewStyle, AVersion3RoundTripReproducesEveryMember) {
    TqDbProfileViewStyle style;
    style.setGraphDirection(TqPf::kGraphRightToLeft);
    style.setUseNegateOffset(false);
    style.setTitleTextStyle(proftest::idOf(41));
    style.setTitleTextHeight(3.5);
    style.setTitleContent(L"Профиль по оси <[Имя]>");
    style.setTitleLocation(TqSt::kAnchorBottomRight);
    style.setTitleAttachment(TqSt::kTextAttachmentTopLeft);
    style.setTitleOffsetX(-4);
    style.setTitleOffsetY(12);
    style.setTitleBorderGap(1.25);
    style.setClipHorizontalGrid(true);
    style.setClipVerticalGrid(true);
    PvsAxe* axes[] = {&style.axeLeft(), &style.axeRight(), &style.axeTop(), &style.axeBottom()};
    // The numbers grow by one from member to member and from axis to axis. Two neighbouring
    // members swapped, or two axes swapped, would therefore change a compared value.
    for (int i = 0; i < 4; ++i) {
        PvsAxe& a = *axes[i];
        a.textStyle = proftest::idOf(50 + i);
        a.titleContent = CString(L"Ось ") + CString(std::to_wstring(i).c_str());
        a.titleTextHeight = 1 + i;
        a.titlePosition = static_cast<std::uint8_t>(i % 3);
        a.titleOffsetX = 2 + i;
        a.titleOffsetY = 3 + i;
        a.majorInterval = 4 + i;
        a.majorTickSize = 5 + i;
        a.majorTextHeight = 6 + i;
        a.majorReserved = 7 + i;
        a.majorTextFormat = L"M";
        // Gives true, false, true, false. For left and right this equals the default, so the top
        // axis is the one that shows the flag was really read.
        a.skipFirstTick = i % 2 == 0;
        a.minorInterval = 8 + i;
        a.minorTickSize = 9 + i;
        a.minorTextHeight = 10 + i;
        a.minorReserved = 11 + i;
        a.minorTextFormat = L"m";
    }
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    TqDbProfileViewStyle read;
    ASSERT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eOk);
    EXPECT_TRUE(read.isGraphReversed());
    EXPECT_FALSE(read.useNegateOffset());
    EXPECT_EQ(read.titleTextStyle(), proftest::idOf(41));
    EXPECT_EQ(read.titleTextHeight(), 3.5);
    EXPECT_EQ(read.titleContent(), L"Профиль по оси <[Имя]>");
    EXPECT_EQ(read.titleLocation(), TqSt::kAnchorBottomRight);
    EXPECT_EQ(read.titleAttachment(), TqSt::kTextAttachmentTopLeft);
    EXPECT_EQ(read.titleOffsetX(), -4);
    EXPECT_EQ(read.titleOffsetY(), 12);
    EXPECT_EQ(read.titleBorderGap(), 1.25);
    EXPECT_TRUE(read.clipHorizontalGrid());
    EXPECT_TRUE(read.clipVerticalGrid());
    const PvsAxe* readAxes[] = {&read.axeLeft(), &read.axeRight(), &read.axeTop(),
                                &read.axeBottom()};
    for (int i = 0; i < 4; ++i) {
        const PvsAxe& a = *axes[i];
        const PvsAxe& b = *readAxes[i];
        // The type is never set above, so this compares the value each axis was constructed with.
        EXPECT_EQ(b.type, a.type) << i;
        EXPECT_EQ(b.textStyle, a.textStyle) << i;
        EXPECT_EQ(b.titleContent, a.titleContent) << i;
        EXPECT_EQ(b.titleTextHeight, a.titleTextHeight) << i;
        EXPECT_EQ(b.titlePosition, a.titlePosition) << i;
        EXPECT_EQ(b.titleOffsetX, a.titleOffsetX) << i;
        EXPECT_EQ(b.titleOffsetY, a.titleOffsetY) << i;
        EXPECT_EQ(b.majorInterval, a.majorInterval) << i;
        EXPECT_EQ(b.majorTickSize, a.majorTickSize) << i;
        EXPECT_EQ(b.majorTextHeight, a.majorTextHeight) << i;
        EXPECT_EQ(b.majorReserved, a.majorReserved) << i;
        EXPECT_EQ(b.majorTextFormat, a.majorTextFormat) << i;
        EXPECT_EQ(b.skipFirstTick, a.skipFirstTick) << i;
        EXPECT_EQ(b.minorInterval, a.minorInterval) << i;
        EXPECT_EQ(b.minorTickSize, a.minorTickSize) << i;
        EXPECT_EQ(b.minorTextHeight, a.minorTextHeight) << i;
        EXPECT_EQ(b.minorReserved, a.minorReserved) << i;
        EXPECT_EQ(b.minorTextFormat, a.minorTextFormat) << i;
    }
}

// Runs in two halves. The first compares the kinds of the written fields; since all four axes have
// the same kinds, the second decodes the bytes and uses the type in each axis record to prove
// their order.
TEST_F(ProfileViewStyle, TheRecordHoldsItsFieldsInOrderAndTheAxesLeftRightTopBottom) {
    TqDbProfileViewStyle style;
    ZcDbRecordingFiler base;
    // The qualified call writes the base class's part alone. Its length is the offset at which the
    // style's own fields begin in the whole record.
    ASSERT_EQ(style.TqDbObjectStyle::dwgOutFields(&base), Zcad::eOk);
    ZcDbRecordingFiler whole;
    ASSERT_EQ(style.dwgOutFields(&whole), Zcad::eOk);
    const std::vector<PvsTag> axe = {
        PvsTag::kInt8,   PvsTag::kHardPointerId, PvsTag::kString, PvsTag::kDouble, PvsTag::kInt8,
        PvsTag::kDouble, PvsTag::kDouble,        PvsTag::kDouble, PvsTag::kDouble, PvsTag::kDouble,
        PvsTag::kDouble, PvsTag::kString,        PvsTag::kBool,   PvsTag::kDouble, PvsTag::kDouble,
        PvsTag::kDouble, PvsTag::kDouble,        PvsTag::kString};
    // The version word and 15 plain fields make 16 tags. Each axis adds 18, so 16 + 4 * 18 = 88
    // entries must follow the base part.
    std::vector<PvsTag> expected = {
        PvsTag::kInt32,  PvsTag::kInt8,   PvsTag::kBool,   PvsTag::kHardPointerId,
        PvsTag::kDouble, PvsTag::kString, PvsTag::kInt8,   PvsTag::kInt8,
        PvsTag::kDouble, PvsTag::kDouble, PvsTag::kDouble, PvsTag::kBool,
        PvsTag::kBool,   PvsTag::kBool,   PvsTag::kDouble, PvsTag::kDouble};
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), axe.begin(), axe.end());
    const auto& items = whole.items();
    // The sizes are asserted first because the loop below indexes the items without a further
    // check.
    ASSERT_EQ(items.size(), base.items().size() + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items[base.items().size() + i].tag, expected[i]) << i;

    // The axis records follow in the order left, right, top, bottom.
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    ZcDbDwgFiler reader;
    reader.setBytes(filer.bytes());
    TqDbProfileViewStyle scratch;
    // Reading the base part into a throwaway style leaves the reader standing on the version word.
    ASSERT_EQ(scratch.TqDbObjectStyle::dwgInFields(&reader), Zcad::eOk);
    std::uint32_t version = 0;
    ASSERT_EQ(reader.readUInt32(&version), Zcad::eOk);
    EXPECT_EQ(version, 3u);
    // Skip the 15 plain fields.
    std::uint8_t byte = 0;
    bool flag = false;
    double number = 0;
    std::wstring text;
    ZcDbHardPointerId id;
    // These reads must match the written fields in kind and number. Their results are not checked;
    // a slip would show as a wrong axis type below.
    reader.readUInt8(&byte);
    reader.readBool(&flag);
    reader.readHardPointerId(&id);
    reader.readDouble(&number);
    reader.readString(text);
    reader.readUInt8(&byte);
    reader.readUInt8(&byte);
    for (int i = 0; i < 3; ++i) reader.readDouble(&number);
    for (int i = 0; i < 3; ++i) reader.readBool(&flag);
    for (int i = 0; i < 2; ++i) reader.readDouble(&number);
    for (std::uint8_t expectedType : {0, 1, 2, 3}) {
        PvsAxe axeRead;
        // The axis gets the version of the record, 3, and reads on from where the previous axis
        // ended.
        ASSERT_EQ(axeRead.dwgInFields(&reader, 3), Zcad::eOk);
        EXPECT_EQ(axeRead.type, expectedType);
    }
}

TEST_F(ProfileViewStyle, OlderVersionsKeepWhatTheyLack) {
    TqDbProfileViewStyle source;
    // Version 0: nothing past the version word.
    {
        TqDbProfileViewStyle read;
        // A title unlike the default tells a reader that leaves the member alone from one that
        // resets it.
        read.setTitleContent(L"до чтения");
        const auto bytes = proftest::styleRecord(source, 0, [](ZcDbDwgFiler&) {});
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        EXPECT_EQ(read.titleContent(), L"до чтения");
        EXPECT_TRUE(read.axeLeft().skipFirstTick);
    }
    // Version 1: no direction, no negate flag, no skip flag on the axes.
    {
        TqDbProfileViewStyle read;
        const auto bytes = proftest::styleRecord(
            source, 1, [](ZcDbDwgFiler& f) { pvsWriteFrom3(f, 5, 2, false); });
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        EXPECT_EQ(read.graphDirection(), TqPf::kGraphLeftToRight);
        EXPECT_TRUE(read.useNegateOffset());
        EXPECT_EQ(read.titleContent(), L"Заголовок");
        EXPECT_EQ(read.titleLocation(), TqSt::kAnchorTopRight);
        EXPECT_TRUE(read.axeLeft().skipFirstTick);
        EXPECT_FALSE(read.axeRight().skipFirstTick);
        // This string is the last field of an axis. It only arrives whole if no byte was taken for
        // a skip flag that version 1 does not store.
        EXPECT_EQ(read.axeTop().minorTextFormat, L"minor");
        EXPECT_EQ(read.axeBottom().majorReserved, 6.0);
    }
    // Version 2: the axes carry the skip flag.
    {
        TqDbProfileViewStyle read;
        const auto bytes =
            proftest::styleRecord(source, 2, [](ZcDbDwgFiler& f) { pvsWriteFrom3(f, 5, 2, true); });
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        EXPECT_FALSE(read.axeLeft().skipFirstTick);
        EXPECT_EQ(read.axeLeft().minorTextFormat, L"minor");
    }
    // Newer than this build: refused.
    {
        TqDbProfileViewStyle read;
        // The record ends after the version word, so the refusal has to come from the number 4
        // alone.
        const auto bytes = proftest::styleRecord(source, 4, [](ZcDbDwgFiler&) {});
        EXPECT_EQ(proftest::readBack(read, bytes), Zcad::eMakeMeProxy);
        EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    }
}

// Stored bytes on the left, the enum values expected after reading on the right.
struct PvsClamp {
    std::uint8_t location;
    std::uint8_t attachment;
    TqSt::AnchorLocationType readLocation;
    TqSt::TextAttachmentType readAttachment;
};

TEST_F(ProfileViewStyle, OutOfRangeTitlePlacesAreReplaced) {
    // Locations 3 to 11 are kept and anything else becomes the top centre; attachments 0 to 8 are
    // kept and anything else becomes the bottom centre. The rows test both edges of each range,
    // and one field is replaced without touching the other: {1, 8} changes the location but keeps
    // the bottom right attachment.
    const PvsClamp cases[] = {
        {0, 9, TqSt::kAnchorTopCenter, TqSt::kTextAttachmentBottomCenter},
        {1, 8, TqSt::kAnchorTopCenter, TqSt::kTextAttachmentBottomRight},
        {2, 0, TqSt::kAnchorTopCenter, TqSt::kTextAttachmentTopLeft},
        {12, 200, TqSt::kAnchorTopCenter, TqSt::kTextAttachmentBottomCenter},
        {3, 4, TqSt::kAnchorTopLeft, TqSt::kTextAttachmentMiddleCenter},
        {11, 7, TqSt::kAnchorBottomRight, TqSt::kTextAttachmentBottomCenter},
    };
    TqDbProfileViewStyle source;
    for (const PvsClamp& c : cases) {
        TqDbProfileViewStyle read;
        const auto bytes = proftest::styleRecord(source, 3, [&](ZcDbDwgFiler& f) {
            // Direction and negate flag, the two fields that version 3 has ahead of the shared
            // ones.
            f.writeUInt8(0);
            f.writeBool(true);
            pvsWriteFrom3(f, c.location, c.attachment, true);
        });
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        EXPECT_EQ(read.titleLocation(), c.readLocation) << int(c.location);
        EXPECT_EQ(read.titleAttachment(), c.readAttachment) << int(c.attachment);
    }
}

TEST_F(ProfileViewStyle, AssigningCopiesTheAxesAndComponents) {
    TqDbProfileViewStyle source;
    source.axeTop().majorReserved = 42;
    source.axeBottom().titleContent = L"Низ";
    source.setGraphDirection(TqPf::kGraphRightToLeft);
    source.displayHGPGrid()->setVisible(true);
    TqDbProfileViewStyle copy;
    copy = source;
    EXPECT_EQ(copy.axeTop().majorReserved, 42);
    EXPECT_EQ(copy.axeBottom().titleContent, L"Низ");
    EXPECT_TRUE(copy.isGraphReversed());
    EXPECT_TRUE(copy.displayHGPGrid()->visible());
    // The copy must own a component of its own, otherwise hiding the points in one style would
    // hide them in the other.
    EXPECT_NE(copy.displayHGPGrid(), source.displayHGPGrid());
    // The copy constructor is a separate path from the assignment above, so it is checked
    // separately.
    TqDbProfileViewStyle constructed(source);
    EXPECT_EQ(constructed.axeBottom().titleContent, L"Низ");
}

}  // namespace
