/*
 * Pins down the profile view band style: its defaults, its filed record through versions 1 to 3,
 * the label layouts it lists by draw mode, and how it draws a band's frame and title. A new style
 * takes the Standard text style of the working database, so the fixture switches databases first.
 * Record tests build bytes by hand from the common version 1 fields plus what later versions add.
 * Drawing tests send the style to a recording world draw and compare edges, markers and texts with
 * a fixed rectangle.
 */
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "support/recordtesting.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using PvbP2 = ZcGePoint2d;

// A kind that counts how often the mode reaches it.
struct PvbsKind : TqDbProfileViewBandStyle {
    void updateDisplayStyleForDrawLabelMode() override {
        TqDbProfileViewBandStyle::updateDisplayStyleForDrawLabelMode();
        ++modeUpdates;
    }
    int modeUpdates = 0;
};

// Band styles made in a drawing of their own, so that the standard text
// style is a real record.
struct ProfileViewBandStyle : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        // Styles made after this point find their default text styles in this database; the id
        // looked up next is what they are compared with.
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        tqdbGetTextStyleIdFromString(L"Standard", standard);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId standard;
};

// The fields every version carries.
void pvbsWriteV1(ZcDbDwgFiler& filer, const ZcDbObjectId& textStyle) {
    // Height, text style, title width, title offset, title text height, title text style and title
    // text: the order is the format, as the reader takes the values in sequence. The numbers 12,
    // 60, 3 and 2.5 differ from the defaults 8, 80, 5 and 2, so a field that was not read shows.
    filer.writeDouble(12.0);
    filer.writeHardPointerId(textStyle);
    filer.writeDouble(60.0);
    filer.writeDouble(3.0);
    filer.writeDouble(2.5);
    filer.writeHardPointerId(textStyle);
    filer.writeString(L"Отметки");
}

TEST_F(ProfileViewBandStyle, DefaultsAndTheThreeComponents) {
    TqDbProfileViewBandStyle style;
    EXPECT_EQ(style.height(), 8.0);
    EXPECT_FALSE(standard.isNull());
    EXPECT_EQ(style.textStyle(), standard);
    EXPECT_EQ(style.titleTextStyle(), standard);
    EXPECT_EQ(style.titleWidth(), 80.0);
    EXPECT_EQ(style.titleOffset(), 5.0);
    EXPECT_EQ(style.titleTextHeight(), 2.0);
    EXPECT_EQ(style.titleTextContent(), L"Заголовок");
    EXPECT_EQ(style.titleTextAttachmentType(), TqSt::kTextAttachmentMiddleCenter);
    EXPECT_EQ(style.titleTextOffset(), 1.0);
    EXPECT_EQ(style.drawLabelMode(), TqPf::kBandDrawLabelMode0);
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode0), 0);

    ASSERT_EQ(style.displayStyle2dCount(), 3);
    struct Row {
        TqRsDisplayStyle* component;
        const wchar_t* name;
        const wchar_t* color;
    };
    const Row rows[] = {{style.displayBandBorder(), L"Граница полоски", L"5"},
                        {style.displayTitleBorder(), L"Граница заголовка", L"5"},
                        {style.displayTitleText(), L"Текст заголовка", L"7"}};
    for (int i = 0; i < 3; ++i) {
        // The named accessor and the index must lead to the same object, not to two equal ones.
        ASSERT_EQ(rows[i].component, style.displayStyle2dAt(i));
        EXPECT_EQ(rows[i].component->name(), rows[i].name);
        EXPECT_TRUE(rows[i].component->visible());
        EXPECT_FALSE(rows[i].component->isHidden());
        EXPECT_EQ(rows[i].component->color(), tqedStringToColor(CString(rows[i].color))) << i;
    }
    // Guards the colour comparisons above: a converter that gave one colour for all strings would
    // pass them.
    EXPECT_NE(style.displayBandBorder()->color(), style.displayTitleText()->color());
}

TEST_F(ProfileViewBandStyle, ADefaultStyleFilesItsFieldsInOrder) {
    TqDbProfileViewBandStyle style;
    const auto expected = proftest::styleRecord(style, 3, [&](ZcDbDwgFiler& f) {
        f.writeDouble(8.0);
        f.writeHardPointerId(standard);
        f.writeDouble(80.0);
        f.writeDouble(5.0);
        f.writeDouble(2.0);
        f.writeHardPointerId(standard);
        f.writeString(L"Заголовок");
        // The attachment takes one byte, 4 for middle centre, while the mode takes four bytes.
        f.writeUInt8(4);
        f.writeDouble(1.0);
        f.writeInt32(0);
    });
    EXPECT_SAME_RECORD(proftest::filedBytes(style), expected);
}

TEST_F(ProfileViewBandStyle, EveryFiledFieldComesBack) {
    TqDbProfileViewBandStyle style;
    // The values set here all differ from the constructor's, so a field the reader skipped would
    // show. The field code in the title must come back as written, not replaced.
    style.setHeight(11.0);
    style.setTextStyle(proftest::idOf(77));
    style.setTitleWidth(66.0);
    style.setTitleOffset(4.0);
    style.setTitleTextHeight(3.5);
    style.setTitleTextStyle(proftest::idOf(78));
    style.setTitleTextContent(L"<[Стиль полоски]>");
    style.setTitleTextAttachmentType(TqSt::kTextAttachmentBottomRight);
    style.setTitleTextOffset(0.5);
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    style.displayTitleText()->setVisible(false);

    TqDbProfileViewBandStyle read;
    ASSERT_EQ(proftest::readBack(read, proftest::filedBytes(style)), Zcad::eOk);
    EXPECT_EQ(read.height(), 11.0);
    EXPECT_EQ(read.textStyle(), proftest::idOf(77));
    EXPECT_EQ(read.titleWidth(), 66.0);
    EXPECT_EQ(read.titleOffset(), 4.0);
    EXPECT_EQ(read.titleTextHeight(), 3.5);
    EXPECT_EQ(read.titleTextStyle(), proftest::idOf(78));
    EXPECT_EQ(read.titleTextContent(), L"<[Стиль полоски]>");
    EXPECT_EQ(read.titleTextAttachmentType(), TqSt::kTextAttachmentBottomRight);
    EXPECT_EQ(read.titleTextOffset(), 0.5);
    EXPECT_EQ(read.drawLabelMode(), TqPf::kBandDrawLabelMode1);
    ASSERT_EQ(read.displayStyle2dCount(), 3);
    EXPECT_FALSE(read.displayTitleText()->visible());
    EXPECT_SAME_RECORD(proftest::filedBytes(read), proftest::filedBytes(style));
}

TEST_F(ProfileViewBandStyle, OlderRecordsKeepWhatTheyLackAndTakeMode1) {
    struct Case {
        std::uint32_t version;
        bool hasAttachment;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        TqDbProfileViewBandStyle source;
        // Version 2 adds the attachment and its offset, version 3 the draw mode. Absent values
        // stay as constructed, so version 1 keeps middle centre and 1.0. The mode is the
        // exception: a new style has mode 0, but a record without the field reads as mode 1.
        const auto bytes = proftest::styleRecord(source, c.version, [&](ZcDbDwgFiler& f) {
            pvbsWriteV1(f, proftest::idOf(90));
            if (c.hasAttachment) {
                f.writeUInt8(6);
                f.writeDouble(2.25);
            }
        });
        TqDbProfileViewBandStyle read;
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk) << c.version;
        EXPECT_EQ(read.height(), 12.0);
        EXPECT_EQ(read.textStyle(), proftest::idOf(90));
        EXPECT_EQ(read.titleWidth(), 60.0);
        EXPECT_EQ(read.titleOffset(), 3.0);
        EXPECT_EQ(read.titleTextHeight(), 2.5);
        EXPECT_EQ(read.titleTextStyle(), proftest::idOf(90));
        EXPECT_EQ(read.titleTextContent(), L"Отметки");
        EXPECT_EQ(read.titleTextAttachmentType(), c.hasAttachment
                                                      ? TqSt::kTextAttachmentBottomLeft
                                                      : TqSt::kTextAttachmentMiddleCenter);
        EXPECT_EQ(read.titleTextOffset(), c.hasAttachment ? 2.25 : 1.0);
        EXPECT_EQ(read.drawLabelMode(), TqPf::kBandDrawLabelMode1) << c.version;
    }
}

TEST_F(ProfileViewBandStyle, ANewerOrDamagedRecordChangesNothing) {
    TqDbProfileViewBandStyle source;
    // The body is a full version 3 one, so the refusal can come only from the number 4.
    const auto newer = proftest::styleRecord(source, 4, [&](ZcDbDwgFiler& f) {
        pvbsWriteV1(f, proftest::idOf(90));
        f.writeUInt8(0);
        f.writeDouble(9.0);
        f.writeInt32(1);
    });
    // A version 3 record cut off in its last field.
    const auto cut = proftest::styleRecord(source, 3, [&](ZcDbDwgFiler& f) {
        pvbsWriteV1(f, proftest::idOf(90));
        // The text offset and the mode are both left out, so reading fails after eight fields have
        // come through.
        f.writeUInt8(0);
    });
    for (const auto* bytes : {&newer, &cut}) {
        TqDbProfileViewBandStyle read;
        // Values unlike the defaults prove that a failed read neither overwrites nor resets the
        // style. The cut record delivers a height of 12 before it fails, so values must be held
        // back until the whole record is read.
        read.setHeight(5.5);
        read.setTitleTextContent(L"Моя полоса");
        const Zcad::ErrorStatus es = proftest::readBack(read, *bytes);
        EXPECT_NE(es, Zcad::eOk);
        EXPECT_EQ(read.height(), 5.5);
        EXPECT_EQ(read.titleTextContent(), L"Моя полоса");
        EXPECT_EQ(read.titleTextAttachmentType(), TqSt::kTextAttachmentMiddleCenter);
        EXPECT_EQ(read.drawLabelMode(), TqPf::kBandDrawLabelMode0);
    }
    TqDbProfileViewBandStyle read;
    EXPECT_EQ(proftest::readBack(read, newer), Zcad::eMakeMeProxy);
}

TEST_F(ProfileViewBandStyle, TheRegistryListsLayoutsByMode) {
    TqDbProfileViewBandStyle style;
    TqRsLabelLayout layouts[4];
    const TqPf::ViewBandDrawLabelMode modes[4] = {
        TqPf::kBandDrawLabelMode0, TqPf::kBandDrawLabelModeBoth, TqPf::kBandDrawLabelMode1,
        TqPf::kBandDrawLabelModeBoth};
    const wchar_t* names[4] = {L"Первый", L"Второй", L"Третий", L"Четвёртый"};
    // The style keeps addresses of layouts that live on this stack, and it hands the same
    // addresses back.
    for (int i = 0; i < 4; ++i) style.layoutAppend(&layouts[i], names[i], modes[i]);

    // Layouts marked for both modes count in each. Mode 0 lists places 0, 1 and 3, so index 2 is
    // layouts[3]; mode 1 lists 1, 2 and 3. Asking for both returns just the two marked so, not the
    // union of four.
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode0), 3);
    EXPECT_EQ(style.layoutObjectAt(2, TqPf::kBandDrawLabelMode0), &layouts[3]);
    EXPECT_EQ(style.layoutNameAt(1, TqPf::kBandDrawLabelMode0), L"Второй");
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode1), 3);
    EXPECT_EQ(style.layoutObjectAt(0, TqPf::kBandDrawLabelMode1), &layouts[1]);
    EXPECT_EQ(style.layoutObjectAt(1, TqPf::kBandDrawLabelMode1), &layouts[2]);
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelModeBoth), 2);
    // Past either end: no layout and no name, never an error.
    for (int index : {-1, 3, 100}) {
        EXPECT_EQ(style.layoutObjectAt(index, TqPf::kBandDrawLabelMode1), nullptr) << index;
        EXPECT_TRUE(style.layoutNameAt(index, TqPf::kBandDrawLabelMode1).IsEmpty()) << index;
    }

    // The new text style has to go to the registered layouts as well, whatever their mode.
    style.setTextStyle(proftest::idOf(55));
    for (TqRsLabelLayout& layout : layouts)
        EXPECT_EQ(layout.textStyle().value(), proftest::idOf(55));

    // Assignment takes over the text style but leaves the registry empty, even of the layout the
    // target had before. The copy constructor likewise takes no layouts.
    TqDbProfileViewBandStyle copy;
    copy.layoutAppend(&layouts[0], L"Свой", TqPf::kBandDrawLabelMode0);
    copy = style;
    EXPECT_EQ(copy.textStyle(), proftest::idOf(55));
    for (auto mode : modes) EXPECT_EQ(copy.layoutCount(mode), 0);
    TqDbProfileViewBandStyle copied(style);
    EXPECT_EQ(copied.layoutCount(TqPf::kBandDrawLabelMode0), 0);
    // The source keeps its registry.
    EXPECT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode0), 3);
}

TEST_F(ProfileViewBandStyle, TheModeReachesTheKind) {
    PvbsKind kind;
    // The setter must go through the virtual method, and just once.
    kind.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    EXPECT_EQ(kind.drawLabelMode(), TqPf::kBandDrawLabelMode1);
    EXPECT_EQ(kind.modeUpdates, 1);
}

TEST_F(ProfileViewBandStyle, RangesIncludeTheirEndsWithinTheTolerance) {
    const double tol = proftest::tolerance();
    struct Case {
        double x;
        int expected;
    };
    // Both ends belong to the range. Half a tolerance outside still counts and four tolerances
    // outside do not, which leaves the exact cut-off open.
    const Case cases[] = {{100.0, 1},
                          {150.0, 1},
                          {200.0, 1},
                          {200.0 + tol * 0.5, 1},
                          {100.0 - tol * 0.5, 1},
                          {99.0, 0},
                          {200.0 + tol * 4, 0},
                          {250.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TqDbProfileViewBandStyle::inRange(c.x, 100.0, 200.0), c.expected) << c.x;
}

TEST_F(ProfileViewBandStyle, TheTitleTextStandsByColumnAndRow) {
    TqDbProfileViewBandStyle style;
    style.setTitleTextOffset(1.5);
    const PvbP2 lower(200.0, 40.0), upper(500.0, 48.0);
    // The title box ends 5 to the left of the band's edge at 200 and is 80 wide, so it runs from
    // 115 to 195. Its height is the default 8, from y 40 to 48.
    const double left = 200.0 - 5.0 - 80.0, right = 200.0 - 5.0, top = 48.0, h = 8.0;
    struct Case {
        TqSt::TextAttachmentType type;
        double x, y;
    };
    // The text offset of 1.5 moves the text inward from a side or edge and has no part along a
    // centred direction. Top left gives 116.5 and 46.5, bottom right 193.5 and 41.5, and middle
    // centre 155 and 44.
    const Case cases[] = {
        {TqSt::kTextAttachmentMiddleCenter, (left + right) / 2, top - h / 2},
        {TqSt::kTextAttachmentTopLeft, left + 1.5, top - 1.5},
        {TqSt::kTextAttachmentBottomRight, right - 1.5, top - h + 1.5},
        {TqSt::kTextAttachmentTopCenter, (left + right) / 2, top - 1.5},
        {TqSt::kTextAttachmentMiddleRight, right - 1.5, top - h / 2},
    };
    for (const Case& c : cases) {
        style.setTitleTextAttachmentType(c.type);
        const PvbP2 at = style.titleTextLocation(lower, upper);
        EXPECT_NEAR(at.x, c.x, 1e-9) << c.type;
        EXPECT_NEAR(at.y, c.y, 1e-9) << c.type;
    }
    // An attachment no text has is refused.
    style.setTitleTextAttachmentType(static_cast<TqSt::TextAttachmentType>(9));
    // Middle right was the last case set in the loop, so it has to stand.
    EXPECT_EQ(style.titleTextAttachmentType(), TqSt::kTextAttachmentMiddleRight);
}

// What one band border drew.
struct PvbsDrawn {
    std::vector<RecordedPrimitive> lines;
    std::vector<std::wstring> texts;
    // The first marker not used by the drawing.
    int marker;
    // Edge i of the frame runs from starts[i] to ends[i].
    ZcArray<PvbP2> starts, ends;
};

// Draws one frame over the rectangle from (200, 40) to (500, 48) in a new view. The marker goes in
// by reference and comes back advanced. The caller owns the recorder, so it can set the
// regeneration type beforehand.
PvbsDrawn pvbsDraw(TqDbProfileViewBandStyle& style, RecordingWorldDraw& wd, int firstMarker) {
    TqDbProfileView view;
    PvbsDrawn drawn;
    drawn.marker = firstMarker;
    style.drawBandBorder(&wd, &view, nullptr, PvbP2(200.0, 40.0), PvbP2(500.0, 48.0), drawn.marker,
                         drawn.starts, drawn.ends);
    drawn.lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    drawn.texts = wd.texts();
    return drawn;
}

TEST_F(ProfileViewBandStyle, TheBandFrameTakesFourMarkersAndTheTitleNone) {
    tqheadless::ScopedDocument doc;
    TqDbProfileViewBandStyle style;
    style.setTitleTextContent(L"Полоса <[Стиль полоски]>");
    style.setName(L"Отметки земли");
    RecordingWorldDraw wd;
    const PvbsDrawn drawn = pvbsDraw(style, wd, 7);
    // Four frame edges take 7 to 10, which leaves 11 as the next; the title's four edges take
    // none.
    EXPECT_EQ(drawn.marker, 11);
    ASSERT_EQ(drawn.starts.length(), 4);
    ASSERT_EQ(drawn.ends.length(), 4);
    ASSERT_EQ(drawn.lines.size(), 8u);
    const PvbP2 frame[5] = {{200, 40}, {200, 48}, {500, 48}, {500, 40}, {200, 40}};
    for (int i = 0; i < 4; ++i) {
        const RecordedPrimitive& edge = drawn.lines[i];
        EXPECT_EQ(edge.marker, 7 + i);
        ASSERT_EQ(edge.points.size(), 2u);
        EXPECT_EQ(PvbP2(edge.points[0].x, edge.points[0].y), frame[i]) << i;
        EXPECT_EQ(PvbP2(edge.points[1].x, edge.points[1].y), frame[i + 1]) << i;
        EXPECT_EQ(drawn.starts[i], frame[i]) << i;
        EXPECT_EQ(drawn.ends[i], frame[i + 1]) << i;
    }
    // The title box: left of the band by the offset, as wide as the title.
    const PvbP2 box[5] = {{115, 40}, {115, 48}, {195, 48}, {195, 40}, {115, 40}};
    for (int i = 0; i < 4; ++i) {
        const RecordedPrimitive& edge = drawn.lines[4 + i];
        EXPECT_EQ(PvbP2(edge.points[0].x, edge.points[0].y), box[i]) << i;
        EXPECT_EQ(PvbP2(edge.points[1].x, edge.points[1].y), box[i + 1]) << i;
    }
    // The title can arrive as several texts, so they are joined before searching. The code between
    // the brackets must have given way to the style's name.
    std::wstring all;
    for (const std::wstring& t : drawn.texts) all += t;
    EXPECT_NE(all.find(L"Отметки земли"), std::wstring::npos) << all;
    EXPECT_EQ(all.find(L"<["), std::wstring::npos) << all;
}

TEST_F(ProfileViewBandStyle, HiddenComponentsAndOtherViewsDrawLess) {
    tqheadless::ScopedDocument doc;
    {
        TqDbProfileViewBandStyle style;
        // A hidden frame takes no markers and fills no end points, yet the title box and its text
        // are still drawn.
        style.displayBandBorder()->setVisible(false);
        RecordingWorldDraw wd;
        const PvbsDrawn drawn = pvbsDraw(style, wd, 1);
        EXPECT_EQ(drawn.marker, 1);
        EXPECT_EQ(drawn.starts.length(), 0);
        EXPECT_EQ(drawn.lines.size(), 4u);
        EXPECT_FALSE(drawn.texts.empty());
    }
    {
        TqDbProfileViewBandStyle style;
        // The frame alone uses 1 to 4, so the marker ends at 5.
        style.displayTitleBorder()->setVisible(false);
        style.displayTitleText()->setVisible(false);
        RecordingWorldDraw wd;
        const PvbsDrawn drawn = pvbsDraw(style, wd, 1);
        EXPECT_EQ(drawn.marker, 5);
        EXPECT_EQ(drawn.lines.size(), 4u);
        EXPECT_TRUE(drawn.texts.empty());
    }
    {
        TqDbProfileViewBandStyle style;
        RecordingWorldDraw wd;
        // For this regeneration type the whole drawing is skipped, title included, and the marker
        // and the end points stay as they were.
        wd.setRegenType(kZcGiHideOrShadeCommand);
        const PvbsDrawn drawn = pvbsDraw(style, wd, 1);
        EXPECT_EQ(drawn.marker, 1);
        EXPECT_EQ(drawn.ends.length(), 0);
        EXPECT_TRUE(wd.primitives().empty());
    }
}

TEST_F(ProfileViewBandStyle, TheTitleFeaturesAnswerOnlyWhileABandIsDrawn) {
    TqStFeatureData data;
    TqDbProfileViewBandStyle::connectToTitleData(data);
    ASSERT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.valueAt(0)->name(), L"Тип полоски");
    EXPECT_EQ(data.valueAt(1)->name(), L"Описание полоски");
    EXPECT_EQ(data.valueAt(2)->name(), L"Стиль полоски");
    EXPECT_EQ(data.valueUseInEditor(2), 1);
    EXPECT_EQ(data.valueIsExpression(2), 0);
    EXPECT_EQ(data.featureGetValueFunc(), &TqDbProfileViewBandStyle::layout_FeatureGetValue);
    // Outside drawing no style is current: the value stays empty.
    COleVariant value;
    // The return value is 1 for a known and for an unknown name alike, so it does not tell whether
    // a value was filled in; the variant's type does.
    EXPECT_EQ(TqDbProfileViewBandStyle::layout_FeatureGetValue(L"Стиль полоски", value, nullptr),
              1);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(TqDbProfileViewBandStyle::layout_FeatureGetValue(L"Другое", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_EMPTY);
}

}  // namespace
