// The segment band style: its components, layouts and filing, its default
// items, and which segments of a section it marks with which layout.
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using tqheadless::RecordingWorldDraw;
using SegmentStyles = sctest::LoadedSections;
using Segment = TqDbSectionViewBandStyleSegment;

// A layout that shows one plain text, so that a drawing tells which
// layout drew.
void sgMark(TqRsLabelLayout& layout, const wchar_t* text) {
    // Clearing the layout first lets a second call replace the mark. The selector test marks the
    // uphill layout with U and then with W, and just W is drawn.
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    // 54 is the fifth of the nine locations numbered from 50, the middle of the segment's box, so
    // the anchor exists for any of the three layouts.
    component->anchorPoint() = 54u;
    component->height() = 1.0;
    // ASSERT_TRUE compiles here because the helper returns void. A failure ends this helper alone,
    // and the calling test carries on with an empty layout.
    ASSERT_TRUE(layout.append(component));
}

// With one letter per direction, the joined texts of a drawing read as the list of its drawn
// segments: UD means a rise followed by a fall.
void sgMarkAll(Segment& style) {
    sgMark(style.layoutUphillSegment(), L"U");
    sgMark(style.layoutDownhillSegment(), L"D");
    sgMark(style.layoutHorizontalSegment(), L"H");
}

// What drawBand answered, together with the recorded texts joined in drawing order. The two are
// kept apart because a band can answer 1 and still draw no mark.
struct SgDrawn {
    int result;
    std::wstring marks;
};

SgDrawn sgDraw(Segment& style, TqDbCrossSection& section,
               const TqRsStyleSelector* selector = nullptr) {
    TqDbSectionView view;
    RecordingWorldDraw wd;
    SgDrawn drawn;
    drawn.result = style.drawBand(&wd, 50.0, &view, &section, selector);
    // The texts are joined without a separator, so a segment that gets no item leaves no trace in
    // the string.
    for (const std::wstring& text : wd.texts()) drawn.marks += text;
    return drawn;
}

TEST_F(SegmentStyles, ANewStyleHasItsComponentsLayoutsAndTitle) {
    Segment style;
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Сегменты сечения"));
    EXPECT_EQ(style.gradePrecision(), 4);
    ASSERT_EQ(style.displayStyle2dCount(), 6);
    const wchar_t* names[] = {L"Восходящий сегмент", L"Нисходящий сегмент",
                              L"Горизонтальный сегмент"};
    // The three segment components take indices 3 to 5, behind three others, while their layouts
    // count from 0. Component 3 + i and layout i therefore share a name.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(3 + i)->name(), CString(names[i]));
        EXPECT_TRUE(style.displayStyle2dAt(3 + i)->visible());
        EXPECT_EQ(style.layoutNameAt(i), CString(names[i]));
    }
    EXPECT_EQ(style.displayUphillSegment(), style.displayStyle2dAt(3));
    EXPECT_EQ(style.displayHorizontalSegment(), style.displayStyle2dAt(5));
    ASSERT_EQ(style.layoutCount(), 3);
    EXPECT_EQ(style.layoutObjectAt(1), &style.layoutDownhillSegment());
    const TqStFeatureData& data = style.layoutUphillSegment().featureData();
    ASSERT_EQ(data.valueCount(), 8);
    EXPECT_EQ(data.valueAt(2)->name(), CString(L"Уклон"));
    EXPECT_EQ(data.valueAt(7)->name(), CString(L"Изменение отметки"));
    ASSERT_EQ(data.locationCount(), 9);
    EXPECT_EQ(data.locationNumber(0), 50u);
    EXPECT_EQ(data.locationNumber(8), 58u);
    EXPECT_EQ(data.locationCaption(4), CString(L"Середина по центру"));
    EXPECT_EQ(style.layoutUphillSegment().count(), 0);
}

TEST_F(SegmentStyles, TheDefaultItemsAreABoxAStrokeAndTwoTextsEach) {
    Segment style;
    // The second call must replace the items or leave them alone. If it added to them, the counts
    // below would be 10 and not 5.
    style.createDefault();
    style.createDefault();
    for (TqRsLabelLayout* layout : {&style.layoutUphillSegment(), &style.layoutDownhillSegment(),
                                    &style.layoutHorizontalSegment()}) {
        ASSERT_EQ(layout->count(), 5);
        EXPECT_EQ(layout->at(0)->name(), CString(L"Левая граница"));
        EXPECT_EQ(layout->at(3)->name(), CString(L"Уклон (Текст)"));
        EXPECT_EQ(layout->at(4)->name(), CString(L"Расстояние (Текст)"));
    }
    auto* grade =
        dynamic_cast<TqRsLabelEntityText*>(style.layoutDownhillSegment().at(L"Уклон (Текст)"));
    // The cast gives null both when no item has this name and when the item is of another kind, so
    // the test has to stop here before it reads the fields.
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->anchorPoint().value(), 52u);
    EXPECT_EQ(grade->attachment().value(), 2u);
    EXPECT_DOUBLE_EQ(grade->offsetX().value(), -0.5);
    EXPECT_DOUBLE_EQ(grade->height().value(), 1.6);
    EXPECT_NE(grade->contents().value().Find(L"Уклон"), -1);
}

TEST_F(SegmentStyles, AStyleFilesItsLayoutsAndPrecision) {
    Segment style;
    style.createDefault();
    // -1 differs from the 4 a new style starts with, so reading it back proves that the precision
    // was filed and not just left at its default.
    style.setGradePrecision(-1);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Segment read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.gradePrecision(), -1);
    EXPECT_EQ(read.layoutHorizontalSegment().count(), 5);
    // Writing the read style again and comparing the bytes also covers the fields that have no
    // check of their own above.
    ZcDbDwgFiler again;
    ASSERT_EQ(read.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), filer.bytes());
    // The clone's layout list has to point at the clone's own layouts. A pointer copied from the
    // source would tie the two styles together and dangle once the source is gone.
    std::unique_ptr<Segment> clone(static_cast<Segment*>(read.clone()));
    EXPECT_EQ(clone->layoutObjectAt(0), &clone->layoutUphillSegment());
    EXPECT_EQ(clone->layoutUphillSegment().count(), 5);

    ZcDbDwgFiler newer;
    // The qualified call writes just the base class's part. The 2 that follows stands where the
    // segment style's own part begins, and reading it must answer 301 instead of eOk.
    style.TqDbSectionViewBandStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

TEST_F(SegmentStyles, TheRoundedGradeChoosesTheLayout) {
    struct Case {
        int precision;
        double rise;
        const wchar_t* marks;
    };
    // The run is 1, so the rise is the grade. At two decimals 0.004 rounds to 0.00 and counts as
    // level, while 0.006 rounds to 0.01 and counts as uphill. Precision -1 leaves the grade
    // unrounded, so even 0.00004 is uphill.
    const Case cases[] = {{4, 0.00004, L"H"}, {-1, 0.00004, L"U"}, {4, -0.5, L"D"},
                          {2, 0.004, L"H"},   {2, 0.006, L"U"},    {4, 0.0, L"H"}};
    for (const Case& c : cases) {
        Segment style;
        sgMarkAll(style);
        style.setGradePrecision(c.precision);
        TqDbCrossSection section;
        section.pointAppend(0.0, 100.0);
        section.pointAppend(1.0, 100.0 + c.rise);
        EXPECT_EQ(sgDraw(style, section).marks, c.marks) << c.precision << " " << c.rise;
    }
}

TEST_F(SegmentStyles, NarrowOutsideAndHiddenSegmentsGetNoItem) {
    Segment style;
    sgMarkAll(style);
    TqDbCrossSection section;
    // -40..-20 reaches past the view's left edge; 0..0 has no width; the
    // hidden point at 10 drops out, joining 0 to 20.
    for (auto [offset, elevation] : std::vector<std::pair<double, double>>{
             {-40, 100}, {-20, 101}, {0, 99}, {0, 98}, {10, 120}, {20, 96}})
        section.pointAppend(offset, elevation);
    section.pointAt(4)->setVisibility(false);
    // What remains is -20 to 0, falling from 101 to 99, and 0 to 20, falling from 98 to 96. If the
    // hidden point counted, 98 to 120 to 96 would give U and D in place of the second D.
    EXPECT_EQ(sgDraw(style, section).marks, L"DD");
    style.displayDownhillSegment()->setVisible(false);
    EXPECT_EQ(sgDraw(style, section).marks, L"");
}

TEST_F(SegmentStyles, OnePointDrawsNothingAndNoneAnswersZero) {
    Segment style;
    sgMarkAll(style);
    TqDbCrossSection one;
    one.pointAppend(0.0, 100.0);
    // One visible point is enough for the answer 1, though it makes no segment. Hidden points do
    // not count, so two hidden ones answer 0 like an empty section.
    EXPECT_EQ(sgDraw(style, one).result, 1);
    EXPECT_EQ(sgDraw(style, one).marks, L"");
    TqDbCrossSection hidden;
    hidden.pointAppend(0.0, 100.0)->setVisibility(false);
    hidden.pointAppend(5.0, 101.0)->setVisibility(false);
    EXPECT_EQ(sgDraw(style, hidden).result, 0);
    TqDbCrossSection none;
    EXPECT_EQ(sgDraw(style, none).result, 0);
    // Outside a plan view nothing is drawn at all.
    TqDbSectionView view;
    RecordingWorldDraw wd;
    wd.setRegenType(kZcGiHideOrShadeCommand);
    // The same section answers 1 in a plan view, so the 0 comes from the regeneration type alone.
    EXPECT_EQ(style.drawBand(&wd, 0.0, &view, &one, nullptr), 0);
}

TEST_F(SegmentStyles, ASelectorStyleDrawsInsteadAndAnotherKindDrawsNothing) {
    auto* wide = new Segment();
    sgMarkAll(*wide);
    sgMark(wide->layoutUphillSegment(), L"W");
    const ZcDbObjectId wideId = tqtest::addObject(db(), wide);
    const ZcDbObjectId otherKind = tqtest::addObject(db(), new TqDbSectionViewBandStyleSection());
    Segment style;
    sgMarkAll(style);
    TqDbCrossSection section;
    section.pointAppend(-25.0, 100.0);
    section.pointAppend(-20.0, 101.0);  // 50 wide in the drawing
    section.pointAppend(0.0, 102.0);    // 200 wide
    TqRsStyleSelector selector(nullptr);
    selector.setUseSelector(true);
    selector.append(100.0, 1000.0, wideId);
    // The range 100 to 1000 is compared with the width in the drawing. The first segment, 50 wide,
    // falls outside and keeps the style's own U; the second, 200 wide, takes W from the selected
    // style.
    EXPECT_EQ(sgDraw(style, section, &selector).marks, L"UW");
    TqRsStyleSelector another(nullptr);
    another.setUseSelector(true);
    // This range covers both segments, but the style it names is not a segment style. The band
    // does not fall back on its own layouts, so nothing is drawn.
    another.append(0.0, 1000.0, otherKind);
    EXPECT_EQ(sgDraw(style, section, &another).marks, L"");
}

TEST_F(SegmentStyles, TheValuesComeFromTheCurrentSegmentAndItsBox) {
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(100.0, 0.0, 0.0));
    // The feature functions are static and read the current segment from this shared record, so a
    // test can fill it by hand without drawing a band.
    Segment::layout_data.view = &view;
    Segment::layout_data.segment =
        ZcGeLineSeg2d(ZcGePoint2d(2.0, 100.004), ZcGePoint2d(6.0, 103.0));
    Segment::layout_data.topY = 60.0;
    Segment::layout_data.bottomY = 50.0;
    ZcGePoint2d point;
    ASSERT_EQ(Segment::layout_FeatureGetLocation(50, point, nullptr), 1);
    // Ten drawing units go to one unit of offset: 100 + 2 * 10 = 120 for the start and 100 + 6 *
    // 10 = 160 for the end. The middle is 140, halfway between 60 and 50 in height.
    EXPECT_EQ(point, ZcGePoint2d(120.0, 60.0));
    ASSERT_EQ(Segment::layout_FeatureGetLocation(54, point, nullptr), 1);
    EXPECT_EQ(point, ZcGePoint2d(140.0, 55.0));
    ASSERT_EQ(Segment::layout_FeatureGetLocation(58, point, nullptr), 1);
    EXPECT_EQ(point, ZcGePoint2d(160.0, 50.0));
    EXPECT_EQ(Segment::layout_FeatureGetLocation(59, point, nullptr), 0);

    const auto number = [](const wchar_t* name) {
        COleVariant value;
        EXPECT_EQ(Segment::layout_FeatureGetValue(name, value, nullptr), 1);
        // A value that is not a double turns into -1e20, which fails the comparisons below.
        return value.vt == VT_R8 ? value.dblVal : -1e20;
    };
    EXPECT_DOUBLE_EQ(number(L"Длина горизонтальной проекции"), 4.0);
    // The slope length uses the elevations as they are, 103.0 - 100.004 = 2.996. The change of
    // elevation and the grade below round both ends before subtracting.
    EXPECT_DOUBLE_EQ(number(L"Длина уклона"), std::hypot(4.0, 2.996));
    EXPECT_DOUBLE_EQ(number(L"Смещение начала"), 2.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка конца"), 103.0);
    const double round1 = tqstRoundSectionElevation(100.004, db());
    EXPECT_DOUBLE_EQ(number(L"Изменение отметки"), tqstRoundSectionElevation(103.0, db()) - round1);
    EXPECT_DOUBLE_EQ(number(L"Уклон"), (tqstRoundSectionGradeElevation(103.0, db()) -
                                        tqstRoundSectionGradeElevation(100.004, db())) /
                                           4.0);
    // Elevations that round alike (the drawing keeps two decimals) make a
    // level grade.
    Segment::layout_data.segment =
        ZcGeLineSeg2d(ZcGePoint2d(0.0, 100.001), ZcGePoint2d(4.0, 100.004));
    EXPECT_EQ(number(L"Уклон"), 0.0);
    EXPECT_EQ(number(L"Изменение отметки"), 0.0);
    // The record is static and outlives the test, while its view pointer refers to a local.
    // Emptying it removes that pointer and also shows that a location is refused without a view.
    Segment::layout_data = {};
    EXPECT_EQ(Segment::layout_FeatureGetLocation(50, point, nullptr), 0);
}

}  // namespace
