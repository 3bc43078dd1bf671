// The band style base of section views: its defaults and components, its
// filing, the register of its kind's layouts, its redraw of the views that
// use it, and the border and title it draws for a band.
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqrssectionviewband.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using BandStyles = sctest::LoadedSections;
using SvbP2 = ZcGePoint2d;

// No object stands behind such an id. It serves for fields that are only stored, filed and
// compared, not opened.
ZcDbObjectId svbId(std::int64_t raw) {
    ZcDbObjectId id;
    id.setFromOldId(raw);
    return id;
}

std::vector<std::uint8_t> svbBytes(const TqDbSectionViewBandStyle& style) {
    ZcDbDwgFiler filer;
    // The whole record is taken, the object style's part included, so comparing two results covers
    // the components as well as the band style's own fields.
    EXPECT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

// The object style's part of a record, the version word and `rest`.
template <class Rest>
std::vector<std::uint8_t> svbRecord(const TqDbSectionViewBandStyle& style, std::uint32_t version,
                                    Rest&& rest) {
    ZcDbDwgFiler filer;
    // The qualified call writes the base part alone. The version word comes right after it, and
    // from there a test can lay out fields that the style itself would not write.
    EXPECT_EQ(style.TqDbObjectStyle::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(version);
    rest(filer);
    return filer.bytes();
}

Zcad::ErrorStatus svbRead(TqDbSectionViewBandStyle& style, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    return style.dwgInFields(&filer);
}

// The fields of version 1.
void svbWriteV1(ZcDbDwgFiler& f, const ZcDbObjectId& textStyle) {
    // In order: height, text style, title width, title offset, title text height, title text style
    // and title text. Version 2 keeps these seven and adds the attachment byte and the text offset
    // after them.
    f.writeDouble(12.0);
    f.writeHardPointerId(textStyle);
    f.writeDouble(60.0);
    f.writeDouble(3.0);
    f.writeDouble(2.5);
    f.writeHardPointerId(textStyle);
    f.writeString(L"Отметки");
}

// A kind with two layouts, registered as the section kinds register theirs.
int svbLocation(unsigned int, ZcGePoint2d&, const TqRsLabelEntity*) {
    return 1;
}
// The test looks only at the address of this function, to see that registering passes it on to the
// layout.
int svbValue(const CString&, COleVariant&, const TqStValue*) {
    return 1;
}

struct TwoLayoutKind : TqDbSectionViewBandStyle {
    TwoLayoutKind() { connect(); }
    // The base copy takes over no registered layouts, so the copy has to register its own two. The
    // layouts are copied first, because registering then readies them in place.
    TwoLayoutKind(const TwoLayoutKind& other) : TqDbSectionViewBandStyle(other) {
        first = other.first;
        second = other.second;
        connect();
    }
    // This runs in the constructor body, when the two members already exist. The register holds
    // their addresses, so they have to live as long as the style, and the order of the calls gives
    // the indexes 0 and 1.
    void connect() {
        layoutRegister(&first, L"Первый", &svbLocation, &svbValue,
                       {{TqSt::kValueDistance, L"Смещение"}, {TqSt::kValueElevation, L"Отметка"}},
                       {{L"Верх", 50}, {L"Низ", 56}});
        layoutRegister(&second, L"Второй", &svbLocation, &svbValue,
                       {{TqSt::kValueDistance, L"Расстояние"}}, {{L"Центр", 54}});
    }
    TqRsLabelLayout first, second;
};

TEST_F(BandStyles, DefaultsAndTheThreeComponents) {
    ZcDbObjectId standard;
    tqdbGetTextStyleIdFromString(L"Standard", standard);
    // The checks below would mean little if the drawing had no such text style, since null ids
    // would compare as equal.
    ASSERT_FALSE(standard.isNull());
    TqDbSectionViewBandStyle style;
    EXPECT_EQ(style.height(), 8.0);
    EXPECT_EQ(style.textStyle(), standard);
    EXPECT_EQ(style.titleTextStyle(), standard);
    EXPECT_EQ(style.titleWidth(), 80.0);
    EXPECT_EQ(style.titleOffset(), 5.0);
    EXPECT_EQ(style.titleTextHeight(), 2.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Заголовок"));
    EXPECT_EQ(style.titleTextAttachmentType(), TqSt::kTextAttachmentMiddleCenter);
    EXPECT_EQ(style.titleTextOffset(), 1.0);
    EXPECT_EQ(style.layoutCount(), 0);
    EXPECT_EQ(style.layoutObjectAt(0), nullptr);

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
        // The named accessor and the index must lead to the same object, not to two alike ones.
        // The order of the rows is therefore also the order of the components in the style.
        ASSERT_EQ(rows[i].component, style.displayStyle2dAt(i));
        EXPECT_EQ(rows[i].component->name(), CString(rows[i].name));
        EXPECT_TRUE(rows[i].component->visible());
        EXPECT_FALSE(rows[i].component->isHidden());
        EXPECT_EQ(rows[i].component->color(), tqedStringToColor(CString(rows[i].color))) << i;
    }
    // The base fills no layouts: its default changes nothing.
    const auto before = svbBytes(style);
    style.createDefault();
    EXPECT_EQ(svbBytes(style), before);
}

TEST_F(BandStyles, AStyleFilesItsTenFieldsInOrderAndReadsThemBack) {
    TqDbSectionViewBandStyle style;
    const ZcDbObjectId standard = style.textStyle();
    // The ten fields are the version word, written by the helper, and the nine below. The record
    // is put together by hand, so a change of order fails here even if writer and reader change
    // together.
    const auto expected = svbRecord(style, 2, [&](ZcDbDwgFiler& f) {
        f.writeDouble(8.0);
        f.writeHardPointerId(standard);
        f.writeDouble(80.0);
        f.writeDouble(5.0);
        f.writeDouble(2.0);
        f.writeHardPointerId(standard);
        f.writeString(L"Заголовок");
        // The attachment takes a single byte; the default, middle centre, is number 4.
        f.writeUInt8(4);
        f.writeDouble(1.0);
    });
    EXPECT_EQ(svbBytes(style), expected);

    style.setHeight(11.0);
    // The two text styles get different ids, 77 here and 78 for the title, so that a reader that
    // swaps them is noticed.
    style.setTextStyle(svbId(77));
    style.setTitleWidth(66.0);
    style.setTitleOffset(4.0);
    style.setTitleTextHeight(3.5);
    style.setTitleTextStyle(svbId(78));
    style.setTitleTextContent(L"<[Стиль полоски]>");
    style.setTitleTextAttachmentType(TqSt::kTextAttachmentBottomRight);
    style.setTitleTextOffset(0.5);
    style.displayTitleText()->setVisible(false);
    TqDbSectionViewBandStyle read;
    ASSERT_EQ(svbRead(read, svbBytes(style)), Zcad::eOk);
    EXPECT_EQ(read.height(), 11.0);
    EXPECT_EQ(read.textStyle(), svbId(77));
    EXPECT_EQ(read.titleWidth(), 66.0);
    EXPECT_EQ(read.titleOffset(), 4.0);
    EXPECT_EQ(read.titleTextHeight(), 3.5);
    EXPECT_EQ(read.titleTextStyle(), svbId(78));
    EXPECT_EQ(read.titleTextContent(), CString(L"<[Стиль полоски]>"));
    EXPECT_EQ(read.titleTextAttachmentType(), TqSt::kTextAttachmentBottomRight);
    EXPECT_EQ(read.titleTextOffset(), 0.5);
    // The visibility of a component belongs to the object style's part of the record, ahead of the
    // version word.
    EXPECT_FALSE(read.displayTitleText()->visible());
    // Writing the read style again gives the same bytes, which also covers the fields not compared
    // one by one.
    EXPECT_EQ(svbBytes(read), svbBytes(style));
}

TEST_F(BandStyles, AVersionOneRecordKeepsTheAttachmentAndTextOffsetItLacks) {
    TqDbSectionViewBandStyle source;
    // The id 90 is used for both text styles, and the record ends after the title text.
    const auto v1 = svbRecord(source, 1, [&](ZcDbDwgFiler& f) { svbWriteV1(f, svbId(90)); });
    TqDbSectionViewBandStyle read;
    ASSERT_EQ(svbRead(read, v1), Zcad::eOk);
    EXPECT_EQ(read.height(), 12.0);
    EXPECT_EQ(read.textStyle(), svbId(90));
    EXPECT_EQ(read.titleWidth(), 60.0);
    EXPECT_EQ(read.titleOffset(), 3.0);
    EXPECT_EQ(read.titleTextHeight(), 2.5);
    EXPECT_EQ(read.titleTextContent(), CString(L"Отметки"));
    EXPECT_EQ(read.titleTextAttachmentType(), TqSt::kTextAttachmentMiddleCenter);
    EXPECT_EQ(read.titleTextOffset(), 1.0);
    // Values held before the read stay.
    TqDbSectionViewBandStyle held;
    // This separates keeping a value from resetting it: had the read put the defaults back, the
    // attachment would be middle centre and the offset 1, not top left and 0.25.
    held.setTitleTextAttachmentType(TqSt::kTextAttachmentTopLeft);
    held.setTitleTextOffset(0.25);
    ASSERT_EQ(svbRead(held, v1), Zcad::eOk);
    EXPECT_EQ(held.titleTextAttachmentType(), TqSt::kTextAttachmentTopLeft);
    EXPECT_EQ(held.titleTextOffset(), 0.25);
    // Version 0 carries nothing more.
    TqDbSectionViewBandStyle empty;
    empty.setHeight(3.0);
    // The record ends at the version word. That is a good read and no error, and the height of 3
    // set before stays.
    ASSERT_EQ(svbRead(empty, svbRecord(source, 0, [](ZcDbDwgFiler&) {})), Zcad::eOk);
    EXPECT_EQ(empty.height(), 3.0);
}

TEST_F(BandStyles, ANewerOrCutRecordChangesNothing) {
    TqDbSectionViewBandStyle source;
    // This record is complete and even has the layout of version 2, so only its version number, 3,
    // can be the reason for refusing it.
    const auto newer = svbRecord(source, 3, [&](ZcDbDwgFiler& f) {
        svbWriteV1(f, svbId(90));
        f.writeUInt8(0);
        f.writeDouble(9.0);
    });
    // Only the last field, the title text offset, is absent. All the others can be read, so a
    // reader that stored each field as it came would have changed the style before the failure
    // showed.
    const auto cut = svbRecord(source, 2, [&](ZcDbDwgFiler& f) {
        svbWriteV1(f, svbId(90));
        f.writeUInt8(0);
    });
    for (const auto* bytes : {&newer, &cut}) {
        TqDbSectionViewBandStyle read;
        // The record holds 12 for the height and another title, so 5.5 and the title set here
        // survive only if the reader keeps the values aside until the whole record has been read.
        read.setHeight(5.5);
        read.setTitleTextContent(L"Моя полоса");
        EXPECT_NE(svbRead(read, *bytes), Zcad::eOk);
        EXPECT_EQ(read.height(), 5.5);
        EXPECT_EQ(read.titleTextContent(), CString(L"Моя полоса"));
        EXPECT_EQ(read.titleTextAttachmentType(), TqSt::kTextAttachmentMiddleCenter);
    }
    TqDbSectionViewBandStyle read;
    // A version that is too new has its own status, 301. For the cut record any failure will do.
    EXPECT_EQ(static_cast<int>(svbRead(read, newer)), 301);
}

TEST_F(BandStyles, RegisteringALayoutReadiesItForTheKindsValuesAndPlaces) {
    TwoLayoutKind kind;
    ASSERT_EQ(kind.layoutCount(), 2);
    EXPECT_EQ(kind.layoutObjectAt(0), &kind.first);
    EXPECT_EQ(kind.layoutObjectAt(1), &kind.second);
    EXPECT_EQ(kind.layoutNameAt(1), CString(L"Второй"));
    // An index outside the register is no error: the object comes back as null and the name as an
    // empty string.
    EXPECT_EQ(kind.layoutObjectAt(2), nullptr);
    EXPECT_TRUE(kind.layoutNameAt(-1).IsEmpty());
    const TqStFeatureData& data = kind.first.featureData();
    EXPECT_TRUE(kind.first.useScale() == false);
    // Registering also hands the style's current text style to the layout, so a layout has the
    // right one before anyone sets it.
    EXPECT_EQ(kind.first.textStyle().value(), kind.textStyle());
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Смещение"));
    EXPECT_EQ(data.valueAt(1)->name(), CString(L"Отметка"));
    for (int i = 0; i < 2; ++i) {
        // The caller gives only a kind and a name for each value; registering marks it as offered
        // in the editor and as no expression.
        EXPECT_EQ(data.valueUseInEditor(i), 1);
        EXPECT_EQ(data.valueIsExpression(i), 0);
    }
    EXPECT_EQ(data.featureGetValueFunc(), &svbValue);
    ASSERT_EQ(data.locationCount(), 2);
    EXPECT_EQ(data.locationCaption(1), CString(L"Низ"));
    EXPECT_EQ(data.locationNumber(1), 56u);
    EXPECT_EQ(kind.second.featureData().valueCount(), 1);

    // The text style reaches both layouts.
    kind.setTextStyle(svbId(55));
    EXPECT_EQ(kind.first.textStyle().value(), svbId(55));
    EXPECT_EQ(kind.second.textStyle().value(), svbId(55));

    // A copy registers its own layouts, not the source's; a plain base copy
    // or assignment registers none.
    TwoLayoutKind copy(kind);
    ASSERT_EQ(copy.layoutCount(), 2);
    // The copy must point at its own member. An entry that pointed at the source's layout would be
    // left dangling once the source is gone.
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.first);
    EXPECT_EQ(copy.first.featureData().valueCount(), 2);
    // The base has no layouts of its own to point at, so copying or assigning from a kind brings
    // the plain fields, such as the text style 55, but leaves the register empty.
    TqDbSectionViewBandStyle base(kind);
    EXPECT_EQ(base.layoutCount(), 0);
    EXPECT_EQ(base.textStyle(), svbId(55));
    TqDbSectionViewBandStyle assigned;
    assigned = kind;
    EXPECT_EQ(assigned.layoutCount(), 0);
    EXPECT_EQ(kind.layoutCount(), 2);
}

TEST_F(BandStyles, AStyleRedrawsTheSectionViewsOnlyWhileABandRefersToIt) {
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbSectionViewBandStyle());
    ZcEdCommandLine& line = zcedCommandLine();
    {
        TqDbSectionViewBandStyle* style = nullptr;
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForRead), Zcad::eOk);
        EXPECT_EQ(style->referenceCount(), 0);
        const int before = line.updateDisplayCount();
        // Nothing refers to the style yet, so the request must not cost a redraw.
        style->referenceUpdate();
        EXPECT_EQ(line.updateDisplayCount(), before);
        // A style opened by id stays open until it is closed, so this is done before the view that
        // will refer to it is added.
        style->close();
    }
    // A view whose band takes the style refers to it.
    auto* view = new TqDbSectionView();
    auto* band = new TqRsSectionViewBand();
    // The band holds the style by its id, and this is the reference that the style later finds.
    band->setStyle(styleId);
    view->bandSet().append(band, 1);
    tqtest::addToModelSpace(db(), view);
    TqDbSectionViewBandStyle* style = nullptr;
    ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_GT(style->referenceCount(), 0);
    const int before = line.updateDisplayCount();
    style->referenceUpdate();
    // One call asks for exactly one redraw, however many references were counted.
    EXPECT_EQ(line.updateDisplayCount(), before + 1);
    style->close();
}

TEST_F(BandStyles, TheTitleTextStandsByColumnAndRow) {
    TqDbSectionViewBandStyle style;
    style.setTitleTextOffset(1.5);
    const SvbP2 lower(200.0, 40.0), upper(500.0, 48.0);
    // The title box stands to the left of the band, apart from it by the title offset: its right
    // edge is 200 - 5 = 195 and its left edge 195 - 80 = 115. The right end of the band, 500, does
    // not matter.
    const double left = 200.0 - 5.0 - 80.0, right = 200.0 - 5.0, top = 48.0, h = 8.0;
    struct Case {
        TqSt::TextAttachmentType type;
        // The text offset of 1.5 moves the text inwards from an edge it is attached to: top left
        // gives (116.5, 46.5) and bottom right (193.5, 41.5). A centred direction ignores it, so
        // middle centre gives (155, 44).
        double x, y;
    };
    const Case cases[] = {
        {TqSt::kTextAttachmentTopLeft, left + 1.5, top - 1.5},
        {TqSt::kTextAttachmentBottomRight, right - 1.5, top - h + 1.5},
        {TqSt::kTextAttachmentMiddleCenter, (left + right) / 2, (40.0 + 48.0) / 2},
        {TqSt::kTextAttachmentTopCenter, (left + right) / 2, top - 1.5},
        {TqSt::kTextAttachmentMiddleRight, right - 1.5, top - h / 2},
        {TqSt::kTextAttachmentBottomLeft, left + 1.5, top - h + 1.5},
    };
    for (const Case& c : cases) {
        style.setTitleTextAttachmentType(c.type);
        const SvbP2 at = style.titleTextLocation(lower, upper);
        EXPECT_NEAR(at.x, c.x, 1e-9) << c.type;
        EXPECT_NEAR(at.y, c.y, 1e-9) << c.type;
    }
    // An attachment no text has is refused.
    style.setTitleTextAttachmentType(static_cast<TqSt::TextAttachmentType>(9));
    EXPECT_EQ(style.titleTextAttachmentType(), TqSt::kTextAttachmentBottomLeft);
}

// What one band border drew.
struct SvbDrawn {
    std::vector<RecordedPrimitive> lines;
    std::wstring text;
    // Goes in as the first marker to use and comes out as the next free one.
    int marker;
    // One entry for each border edge that took a marker, in the order of the markers.
    ZcArray<SvbP2> starts, ends;
};

SvbDrawn svbDraw(TqDbSectionViewBandStyle& style, RecordingWorldDraw& wd, int firstMarker,
                 TqRsSectionViewBand* band = nullptr) {
    TqDbSectionView view;
    SvbDrawn drawn;
    // The draw call gets this field by reference and advances it, so the first marker has to be in
    // place before the call.
    drawn.marker = firstMarker;
    style.drawBandBorder(&wd, &view, band, SvbP2(200.0, 40.0), SvbP2(500.0, 48.0), drawn.marker,
                         drawn.starts, drawn.ends);
    drawn.lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    // A title may be drawn in several pieces, so they are joined before they are compared.
    for (const std::wstring& t : wd.texts()) drawn.text += t;
    return drawn;
}

TEST_F(BandStyles, TheBorderTakesFourMarkersAndTheTitleBoxNone) {
    TqDbSectionViewBandStyle style;
    style.setTitleTextContent(L"Полоса <[Стиль полоски]>");
    style.setName(L"Отметки земли");
    RecordingWorldDraw wd;
    const SvbDrawn drawn = svbDraw(style, wd, 7);
    // The four border edges take 7 to 10, which leaves 11 for whatever is drawn next.
    EXPECT_EQ(drawn.marker, 11);
    ASSERT_EQ(drawn.starts.length(), 4);
    ASSERT_EQ(drawn.ends.length(), 4);
    ASSERT_EQ(drawn.lines.size(), 8u);
    // The fifth point repeats the first, so edge i runs from frame[i] to frame[i + 1] and the last
    // one closes the frame.
    const SvbP2 frame[5] = {{200, 40}, {200, 48}, {500, 48}, {500, 40}, {200, 40}};
    for (int i = 0; i < 4; ++i) {
        const RecordedPrimitive& edge = drawn.lines[i];
        EXPECT_EQ(edge.marker, 7 + i);
        ASSERT_EQ(edge.points.size(), 2u);
        EXPECT_EQ(SvbP2(edge.points[0].x, edge.points[0].y), frame[i]) << i;
        EXPECT_EQ(SvbP2(edge.points[1].x, edge.points[1].y), frame[i + 1]) << i;
        // The marker and the two arrays have to stay in step: edge i with marker 7 + i has its
        // ends at index i, which lets a picked marker be traced back to its edge.
        EXPECT_EQ(drawn.starts[i], frame[i]) << i;
        EXPECT_EQ(drawn.ends[i], frame[i + 1]) << i;
    }
    // The title box: left of the band by the offset, as wide as the title.
    const SvbP2 box[5] = {{115, 40}, {115, 48}, {195, 48}, {195, 40}, {115, 40}};
    for (int i = 0; i < 4; ++i) {
        const RecordedPrimitive& edge = drawn.lines[4 + i];
        // Title edges must not go on with the numbers 11 to 14, because the caller is free to give
        // those to other things.
        EXPECT_NE(edge.marker, 11 + i);
        EXPECT_EQ(SvbP2(edge.points[0].x, edge.points[0].y), box[i]) << i;
        EXPECT_EQ(SvbP2(edge.points[1].x, edge.points[1].y), box[i + 1]) << i;
    }
    // The style's name is put in place of the value field and the text before it stays. No band
    // was passed, so this field has to work without one.
    EXPECT_EQ(drawn.text, L"Полоса Отметки земли");
}

TEST_F(BandStyles, TheTitleNamesTheBandsTypeAndDescription) {
    struct Case {
        int type;
        const wchar_t* content;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {0, L"<[Тип полоски]>: <[Описание полоски]>", L"Данные сечения: Земля"},
        {1, L"<[Тип полоски]>", L"Сегменты сечения"},
        {2, L"[<[Тип полоски]>]", L"[]"},
        // A title without value fields is drawn as it stands.
        {0, L"Отметки, м", L"Отметки, м"},
    };
    for (const Case& c : cases) {
        TqDbSectionViewBandStyle style;
        style.setTitleTextContent(c.content);
        // The cast lets the table ask for type 2, which has no name: its field becomes empty text
        // and only the brackets around it remain.
        TqRsSectionViewBand band(static_cast<TqRsSectionViewBand::BandType>(c.type));
        band.setDescription(L"Земля");
        RecordingWorldDraw wd;
        EXPECT_EQ(svbDraw(style, wd, 1, &band).text, c.shown) << c.content;
    }
}

TEST_F(BandStyles, HiddenComponentsAndOtherViewsDrawLess) {
    {
        TqDbSectionViewBandStyle style;
        style.displayBandBorder()->setVisible(false);
        RecordingWorldDraw wd;
        const SvbDrawn drawn = svbDraw(style, wd, 3);
        // A hidden border uses up no markers and leaves no edges in the arrays. The title does not
        // depend on it: the four lines left are its box, and the text is drawn too.
        EXPECT_EQ(drawn.marker, 3);
        EXPECT_EQ(drawn.starts.length(), 0);
        EXPECT_EQ(drawn.ends.length(), 0);
        EXPECT_EQ(drawn.lines.size(), 4u);
        EXPECT_FALSE(drawn.text.empty());
    }
    {
        TqDbSectionViewBandStyle style;
        style.displayTitleBorder()->setVisible(false);
        style.displayTitleText()->setVisible(false);
        RecordingWorldDraw wd;
        const SvbDrawn drawn = svbDraw(style, wd, 1);
        // Hiding both title parts changes nothing for the border, which still moves the marker
        // from 1 to 5.
        EXPECT_EQ(drawn.marker, 5);
        EXPECT_EQ(drawn.lines.size(), 4u);
        EXPECT_TRUE(drawn.text.empty());
    }
    {
        TqDbSectionViewBandStyle style;
        RecordingWorldDraw wd;
        // For hiding or shading nothing is drawn at all, and the marker comes back unchanged, as
        // if the band had no border.
        wd.setRegenType(kZcGiHideOrShadeCommand);
        const SvbDrawn drawn = svbDraw(style, wd, 1);
        EXPECT_EQ(drawn.marker, 1);
        EXPECT_TRUE(wd.primitives().empty());
    }
}

TEST_F(BandStyles, TheTitleValuesAnswerOnlyWhileABandIsDrawn) {
    TqStFeatureData data;
    TqDbSectionViewBandStyle::connectToTitleData(data);
    ASSERT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Тип полоски"));
    EXPECT_EQ(data.valueAt(1)->name(), CString(L"Описание полоски"));
    EXPECT_EQ(data.valueAt(2)->name(), CString(L"Стиль полоски"));
    EXPECT_EQ(data.valueUseInEditor(0), 1);
    EXPECT_EQ(data.featureGetValueFunc(), &TqDbSectionViewBandStyle::layout_FeatureGetValue);
    COleVariant value;
    // Outside a draw there is no band or style to speak for. The function still answers 1 and
    // leaves the value empty, so a caller has to look at the value and not only at the answer.
    EXPECT_EQ(TqDbSectionViewBandStyle::layout_FeatureGetValue(L"Стиль полоски", value, nullptr),
              1);
    EXPECT_EQ(value.vt, VT_EMPTY);
    // A name it does not know gets the same treatment: the answer is 1 and the value stays empty.
    EXPECT_EQ(TqDbSectionViewBandStyle::layout_FeatureGetValue(L"Другое", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_EMPTY);
}

}  // namespace
