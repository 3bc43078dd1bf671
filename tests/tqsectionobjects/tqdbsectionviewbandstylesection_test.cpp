// The section data band style: its components, layouts, defaults and
// filing across its three versions, and its drawing: offset steps,
// weeding, bounding offsets, spans, mute distances and missing sections.
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using tqheadless::RecordingWorldDraw;
using DataStyles = sctest::LoadedSections;
using Data = TqDbSectionViewBandStyleSection;

// A layout that shows its value field (or a plain text).
void sdMark(TqRsLabelLayout& layout, const CString& contents) {
    // Emptying the layout first leaves it with exactly one component, so every item drawn through
    // it gives exactly one text, and the drawing tests can count texts to count items. A failed
    // ASSERT_TRUE here returns from this helper only; the calling test carries on.
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = contents;
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    component->anchorPoint() = 54u;
    component->height() = 1.0;
    ASSERT_TRUE(layout.append(component));
}

// Draws the band once into a fresh recorder, so the texts returned belong to this call alone and
// come in drawing order. The result is checked with EXPECT because the ASSERT macros need a
// function that returns void.
std::vector<std::wstring> sdTexts(Data& style, TqDbSectionView& view, TqDbCrossSection* s1,
                                  TqDbCrossSection* s2, double weeding = 0.0,
                                  const TqRsStyleSelector* selector = nullptr) {
    RecordingWorldDraw wd;
    EXPECT_EQ(style.drawBand(&wd, 0.0, &view, s1, s2, weeding, selector), 1);
    return wd.texts();
}

// Only the one component of the index shown among the items.
void sdShowOnly(Data& style, int index) {
    // Components 0 to 2 come from the base style and are left as they are. The section items start
    // at 3, where component 3 + i goes with layout i, so index 7 is the distances.
    for (int i = 3; i < Data::kComponentCount; ++i)
        style.displayStyle2dAt(i)->setVisible(i == index);
}

// Fixes the state of a style before any default content is created. Other tests rely on these
// values, such as the intervals of 10 and 5 and surface1UsePoint being the only use flag that is
// on.
TEST_F(DataStyles, ANewStyleHasItsComponentsLayoutsAndSettings) {
    Data style;
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Данные сечения"));
    EXPECT_EQ(style.precision(), 4);
    EXPECT_EQ(style.majorOffsetInterval(), 10.0);
    EXPECT_EQ(style.minorOffsetInterval(), 5.0);
    EXPECT_TRUE(style.surface1UsePoint());
    for (bool flag : {style.centerlineUse(), style.alignmentExistingUse(),
                      style.alignmentDesignedUse(), style.majorOffsetUse(), style.minorOffsetUse(),
                      style.surface2UsePoint(), style.projectionUse()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(style.muteDistance(), 0.0);
    // One list serves both the components and the layouts, because the two must stay in the same
    // order: the name at i belongs to component 3 + i and to layout i.
    const wchar_t* names[7] = {L"Главные смещения", L"Дополнительные смещения",
                               L"Точки Сечения 1",  L"Точки Сечения 2",
                               L"Расстояния",       L"Проекции",
                               L"Оси трасс"};
    // Three base components and seven of the section style make ten. Both counts are asserted
    // before the loop, since it indexes by them.
    ASSERT_EQ(style.displayStyle2dCount(), 10);
    ASSERT_EQ(style.layoutCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(3 + i)->name(), CString(names[i]));
        EXPECT_EQ(style.displayStyle2dAt(3 + i)->visible(), i < 2) << i;
        EXPECT_EQ(style.layoutNameAt(i), CString(names[i]));
    }
    // Compares addresses, not contents: the indexed access has to hand out the member itself, so
    // that a change through one route is seen through the other.
    EXPECT_EQ(style.layoutObjectAt(4), &style.layoutDistance());
    struct Offers {
        TqRsLabelLayout* layout;
        int values;
        int locations;
        const wchar_t* firstValue;
    };
    // The value and location counts differ by kind of item: the distance layout offers 3 values
    // but 9 locations, while the two offset-like layouts share 5 and 3. The first value's name
    // also shows that each layout got its own list.
    const Offers offers[] = {{&style.layoutMajorOffset(), 5, 3, L"Значение смещения"},
                             {&style.layoutSurface2Point(), 5, 3, L"Значение смещения"},
                             {&style.layoutDistance(), 3, 9, L"Смещение начала"},
                             {&style.layoutProjection(), 10, 3, L"Смещение"},
                             {&style.layoutAlignment(), 8, 3, L"Смещение оси"}};
    for (const Offers& o : offers) {
        EXPECT_EQ(o.layout->featureData().valueCount(), o.values) << o.firstValue;
        EXPECT_EQ(o.layout->featureData().locationCount(), o.locations) << o.firstValue;
        EXPECT_EQ(o.layout->featureData().valueAt(0)->name(), CString(o.firstValue));
    }
    EXPECT_EQ(style.layoutProjection().featureData().valueAt(4)->name(), CString(L"Тип объекта"));
    EXPECT_EQ(style.layoutMajorOffset().featureData().locationNumber(2), 57u);
}

// Default content is created twice on purpose. The second call must add nothing, so the counts
// stay at one component per layout and three for the distances instead of doubling.
TEST_F(DataStyles, DefaultsFillEachLayoutOnceAndTheVariantsShowTheirItems) {
    Data style;
    style.createDefault();
    style.createDefault();
    const int counts[7] = {1, 1, 1, 1, 3, 1, 1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(style.layoutObjectAt(i)->count(), counts[i]) << i;
    auto* second =
        dynamic_cast<TqRsLabelEntityText*>(style.layoutSurface2Point().at(L"Отметка (Сечение 1)"));
    ASSERT_NE(second, nullptr);
    // Find returns -1 when the text is absent, so this asks only that the contents mention the
    // elevation of section 1, whatever format surrounds it.
    EXPECT_NE(second->contents().value().Find(L"Отметка Сечения 1"), -1);
    EXPECT_EQ(second->anchorPoint().value(), 57u);
    // The angle is held in radians, so a quarter turn is pi / 2; the small tolerance allows for
    // rounding.
    EXPECT_NEAR(second->angle().value(), 3.14159265358979 / 2, 1e-12);
    EXPECT_EQ(second->attachment().value(), 3u);
    auto* minor = dynamic_cast<TqRsLabelEntityText*>(style.layoutMinorOffset().at(0));
    ASSERT_NE(minor, nullptr);
    EXPECT_EQ(minor->attachment().value(), 5u);

    // The projections start hidden and are switched on here by hand. Their flag is then expected
    // to be true after both variants, so neither variant may turn this component off.
    style.displayProjection()->setVisible(true);
    style.createDefaultElevation();
    EXPECT_EQ(style.height(), 15.0);
    const bool elevation[7] = {false, false, true, true, false, true, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(style.displayStyle2dAt(3 + i)->visible(), elevation[i]) << i;
    // Applied on top of the elevation variant, so it has to hide the points of both sections again
    // as well as show the distances, and bring the height back from 15 to 10.
    style.createDefaultDistance();
    EXPECT_EQ(style.height(), 10.0);
    const bool distance[7] = {false, false, false, false, true, true, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(style.displayStyle2dAt(3 + i)->visible(), distance[i]) << i;
    // The layouts were already filled by createDefault, so running the variants afterwards must
    // not append a second set of distance components.
    EXPECT_EQ(style.layoutDistance().count(), 3);
}

TEST_F(DataStyles, AStyleFilesItsFieldsAndReadsThemBack) {
    Data style;
    style.createDefault();
    // Each value set here differs from that of a new style, for example precision 2 against 4 and
    // surface1UsePoint false against true. A field lost in filing would therefore show up as its
    // default in the style read back.
    style.setPrecision(2);
    style.setMajorOffsetInterval(20.0);
    style.setMinorOffsetInterval(2.5);
    style.setAlignmentDesignedUse(true);
    style.setProjectionUse(true);
    style.setSurface1UsePoint(false);
    style.setMuteDistance(7.5);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    // The filer keeps one position for writing and reading, so it must go back to the start before
    // the record is read.
    filer.rewind();
    Data read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.precision(), 2);
    EXPECT_EQ(read.majorOffsetInterval(), 20.0);
    EXPECT_EQ(read.minorOffsetInterval(), 2.5);
    EXPECT_TRUE(read.alignmentDesignedUse());
    EXPECT_TRUE(read.projectionUse());
    EXPECT_FALSE(read.surface1UsePoint());
    EXPECT_EQ(read.muteDistance(), 7.5);
    // No default content was created for this style, so the component found here can only have
    // come from the record.
    EXPECT_EQ(read.layoutAlignment().count(), 1);
    // Filing the style that was read must give the same bytes again. This covers the fields that
    // have no check of their own above.
    ZcDbDwgFiler again;
    ASSERT_EQ(read.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), filer.bytes());
    std::unique_ptr<Data> clone(static_cast<Data*>(read.clone()));
    // The clone's indexed access must lead to the clone's own layout. If it still led to the
    // source, editing the copy would change the original, and the pointer would dangle once the
    // original was gone.
    EXPECT_EQ(clone->layoutObjectAt(6), &clone->layoutAlignment());
    EXPECT_EQ(clone->muteDistance(), 7.5);
}

// The base band style with the eight components older records held.
struct SdEightComponents : TqDbSectionViewBandStyle {
    // The base constructor supplies three components and these five bring the count to eight. The
    // projections and the alignment axes are left out, which is what makes the filed record look
    // like an older one.
    SdEightComponents() {
        for (const wchar_t* name : {L"Главные смещения", L"Дополнительные смещения",
                                    L"Точки Сечения 1", L"Точки Сечения 2", L"Расстояния"})
            m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
    }
};

// A record of an older version: the eight-component base, five layouts
// and what `rest` writes.
template <class Rest>
std::vector<std::uint8_t> sdOlderRecord(std::uint32_t version, Rest&& rest) {
    // The order of writing is the order of the record: base fields, the version number of the
    // section style, five layouts, then the settings. The version stands after the base part, so
    // the base is read before the version is known.
    SdEightComponents eight;
    ZcDbDwgFiler filer;
    EXPECT_EQ(eight.dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(version);
    TqRsLabelLayout layout;
    // One empty layout is filed five times, since the older versions had no layouts for
    // projections and alignments. Reading seven here would run into the settings.
    for (int i = 0; i < 5; ++i) layout.dwgOutFields(&filer);
    rest(filer);
    return filer.bytes();
}

// A projection of the object type, as a drawing files it.
void sdProjectionOfType(TqRsSectionViewProjection& projection, std::int32_t type) {
    // Builds the record by hand, field by field, so the order and the width of every write must
    // match what dwgInFields reads. Only the type varies; the rest is neutral filler.
    ZcDbDwgFiler f;
    f.writeUInt32(TqRsSectionViewProjection::kCurrentVersionNumber);
    f.writeString(L"П1");
    f.writeString(L"");
    f.writeDouble(0.0);
    f.writeDouble(0.0);
    f.writeBool(true);
    f.writeHardPointerId(ZcDbHardPointerId());
    f.writeInt32(type);
    f.writeString(L"");
    f.writeDouble(0.0);
    f.writeInt32(0);
    f.writeString(L"");
    f.writeInt32(0);
    f.writeDouble(0.0);
    f.writeString(L"");
    f.writeSoftPointerId(ZcDbSoftPointerId());
    f.writeString(L"");
    f.writeString(L"");
    f.rewind();
    ASSERT_EQ(projection.dwgInFields(&f), Zcad::eOk);
    // Confirms that the type landed in its own field. It also shows that a number without a known
    // name, such as 40 in the values test, is kept as filed and not replaced on reading.
    ASSERT_EQ(static_cast<int>(projection.objectType()), type);
}

TEST_F(DataStyles, OlderRecordsAddTheTwoHiddenComponentsAndKeepWhatTheyLack) {
    // Version 2: precision, intervals, seven flags, mute.
    const auto v2 = sdOlderRecord(2, [](ZcDbDwgFiler& f) {
        // Every setting differs from the defaults. The sixth and seventh flags are points 1 and 2,
        // checked below as false and true, so a reader that mixed up their order would fail.
        f.writeInt32(3);
        f.writeDouble(25.0);
        f.writeDouble(12.5);
        for (bool flag : {true, true, true, true, true, false, true}) f.writeBool(flag);
        f.writeDouble(1.5);
    });
    Data read2;
    ZcDbDwgFiler f2;
    f2.setBytes(v2);
    ASSERT_EQ(read2.dwgInFields(&f2), Zcad::eOk);
    // Eight components come from the record and the reader adds the last two. They must be hidden,
    // so that an old drawing does not suddenly show items it never had.
    ASSERT_EQ(read2.displayStyle2dCount(), 10);
    EXPECT_EQ(read2.displayStyle2dAt(8)->name(), CString(L"Проекции"));
    EXPECT_FALSE(read2.displayStyle2dAt(8)->visible());
    EXPECT_EQ(read2.displayStyle2dAt(9)->name(), CString(L"Оси трасс"));
    EXPECT_FALSE(read2.displayStyle2dAt(9)->visible());
    // This version files no flag for projections, so the value of a new style remains.
    EXPECT_FALSE(read2.projectionUse());
    EXPECT_TRUE(read2.alignmentExistingUse());
    EXPECT_FALSE(read2.surface1UsePoint());
    EXPECT_TRUE(read2.surface2UsePoint());
    EXPECT_EQ(read2.muteDistance(), 1.5);
    EXPECT_EQ(read2.layoutProjection().count(), 0);
    EXPECT_EQ(read2.layoutAlignment().count(), 0);

    // Version 1: no alignment flags; centre, major, minor, point 1, point 2.
    const auto v1 = sdOlderRecord(1, [](ZcDbDwgFiler& f) {
        // Only five flags are filed in this version. If seven were read, the reader would be out
        // of step and the mute distance would not come out as 2.5. The alternating flags reveal a
        // swap of neighbours.
        f.writeInt32(3);
        f.writeDouble(25.0);
        f.writeDouble(12.5);
        for (bool flag : {true, false, true, false, true}) f.writeBool(flag);
        f.writeDouble(2.5);
    });
    Data read1;
    ZcDbDwgFiler f1;
    f1.setBytes(v1);
    ASSERT_EQ(read1.dwgInFields(&f1), Zcad::eOk);
    EXPECT_EQ(read1.precision(), 3);
    EXPECT_TRUE(read1.centerlineUse());
    EXPECT_FALSE(read1.majorOffsetUse());
    EXPECT_TRUE(read1.minorOffsetUse());
    EXPECT_FALSE(read1.surface1UsePoint());
    EXPECT_TRUE(read1.surface2UsePoint());
    EXPECT_FALSE(read1.alignmentExistingUse());
    EXPECT_FALSE(read1.alignmentDesignedUse());
    EXPECT_EQ(read1.muteDistance(), 2.5);
    EXPECT_EQ(read1.displayStyle2dCount(), 10);

    // The qualified call files only the base part, and a version above the latest one, 3, follows
    // it. Nothing comes after the number, so the reader has to refuse with 301 on the version
    // alone.
    ZcDbDwgFiler newer;
    Data().TqDbSectionViewBandStyle::dwgOutFields(&newer);
    newer.writeUInt32(4);
    newer.rewind();
    Data read;
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

TEST_F(DataStyles, OffsetStepsRunFromZeroOutwardsStrictlyInside) {
    struct Case {
        double interval, left, right;
        std::vector<double> steps;
    };
    // Zero comes first, then the steps to the left, then those to the right. With interval 10 the
    // edges at -30 and 30 are left out; with 7 the last step is 28, as 35 lies outside. Zero
    // itself is given even when it is an edge of the view. An interval of zero or below gives no
    // steps, not even zero, since stepping by it would never reach an edge.
    const Case cases[] = {
        {10, -30, 30, {0, -10, -20, 10, 20}},
        {7, -30, 30, {0, -7, -14, -21, -28, 7, 14, 21, 28}},
        {10, 0, 30, {0, 10, 20}},
        {10, -30, 0, {0, -10, -20}},
        {0, -30, 30, {}},
        {-5, -30, 30, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Data::offsetSteps(c.interval, c.left, c.right), c.steps) << c.interval;
}

TEST_F(DataStyles, WeedingAndMergingKeepTheFirstOfNeighbours) {
    // The gap is measured from the last point kept, not from the previous point. With 0.4, the
    // point 0.3 is dropped, and 0.5 stays because it is 0.5 from 0, although it is only 0.2 from
    // the dropped one.
    std::vector<double> points = {0, 0.3, 0.5, 2};
    Data::weed(points, 0.4);
    EXPECT_EQ(points, (std::vector<double>{0, 0.5, 2}));
    // A gap equal to the weeding distance is enough, so 0.4 stays. Then 0.6 is only 0.2 from it
    // and goes, and 1.0 is 0.6 away and stays.
    std::vector<double> exact = {0, 0.4, 0.6, 1.0};
    Data::weed(exact, 0.4);
    EXPECT_EQ(exact, (std::vector<double>{0, 0.4, 1.0}));
    // A weeding distance of zero turns weeding off.
    std::vector<double> kept = {0, 0.1};
    Data::weed(kept, 0.0);
    EXPECT_EQ(kept.size(), 2u);

    // Sorting comes first and gives 1, 5.001, 5.004. With a tolerance of 0.01 the last two are
    // 0.003 apart and merge into the lower one, even though 5.004 was first in the input. With
    // 0.0001 both remain.
    std::vector<double> coarse = {5.004, 1, 5.001};
    Data::sortAndMerge(coarse, 0.01);
    EXPECT_EQ(coarse, (std::vector<double>{1, 5.001}));
    std::vector<double> fine = {5.004, 1, 5.001};
    Data::sortAndMerge(fine, 0.0001);
    EXPECT_EQ(fine, (std::vector<double>{1, 5.001, 5.004}));
}

TEST_F(DataStyles, OffsetItemsAndPointsAreDrawnInsideTheView) {
    Data style;
    // Each layout gets a single text, so the sizes below are counts of drawn items.
    sdMark(style.layoutMajorOffset(), L"M");
    sdMark(style.layoutMinorOffset(), L"m");
    sdMark(style.layoutSurface1Point(), L"1");
    sdMark(style.layoutSurface2Point(), L"2");
    TqDbSectionView view;  // -30..30
    // Majors 0, ±10, ±20; minors 0, ±5 … ±25, the majors among them drawn too.
    sdShowOnly(style, 3);
    EXPECT_EQ(sdTexts(style, view, nullptr, nullptr).size(), 5u);
    sdShowOnly(style, 4);
    EXPECT_EQ(sdTexts(style, view, nullptr, nullptr).size(), 11u);
    // Zero switches the major offsets off altogether, including the one at offset 0.
    style.setMajorOffsetInterval(0.0);
    sdShowOnly(style, 3);
    EXPECT_TRUE(sdTexts(style, view, nullptr, nullptr).empty());

    TqDbCrossSection ground, design;
    // The point at -40 is outside the view and is never counted. The other four are drawn without
    // weeding; with 0.4 the point at 0.3 drops out and three remain.
    for (double offset : {-40.0, 0.0, 0.3, 0.5, 2.0}) ground.pointAppend(offset, 100.0);
    design.pointAppend(1.0, 101.0);
    sdShowOnly(style, 5);
    EXPECT_EQ(sdTexts(style, view, &ground, &design, 0.4).size(), 3u);
    EXPECT_EQ(sdTexts(style, view, &ground, &design).size(), 4u);
    // Adds the second section's component to the one already shown: four ground points and one
    // design point make five. The design section was passed before too, but its hidden component
    // drew nothing.
    style.displaySurface2Point()->setVisible(true);
    EXPECT_EQ(sdTexts(style, view, &ground, &design).size(), 5u);
    // Without the second section its points are not drawn.
    EXPECT_EQ(sdTexts(style, view, &ground, nullptr).size(), 4u);
}

TEST_F(DataStyles, SpansAreClampedToTheViewAndNarrowOrOutsideOnesSkipped) {
    Data style;
    style.setSurface1UsePoint(true);
    sdMark(style.layoutDistance(), L"<[Расстояние(Uftt|P3|RN|AP|GC|UN|SN|OF)]>");
    sdShowOnly(style, 7);
    TqDbSectionView view;  // -30..30 at scale 10
    TqDbCrossSection section;
    // Whichever of the two points near -25 survives the merge, the spans differ from 5 and 35 by
    // at most 0.00001, which the two decimals of the text do not show.
    for (double offset : {-40.0, -35.0, -25.0, -25.00001, 10.0}) section.pointAppend(offset, 100.0);
    // -40..-35 outside, -35..-25 clamped to -30..-25, -25..-25.00001 merged,
    // -25..10 whole.
    const std::vector<std::wstring> texts = sdTexts(style, view, &section, nullptr);
    // Asserted and not merely expected, because the next lines index the vector.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"5.00");
    EXPECT_EQ(texts[1], L"35.00");
}

TEST_F(DataStyles, TheValuesFollowTheCurrentItem) {
    TqDbCrossSection ground, design;
    ground.pointAppend(0.0, 100.0);
    ground.pointAppend(10.0, 110.0);
    design.pointAppend(0.0, 102.0);
    design.pointAppend(10.0, 102.0);
    // The values are looked up through one static record that stands for the item being drawn. It
    // is cleared before use, so that nothing from an earlier drawing leaks into the results.
    Data::LayoutData& d = Data::layout_data;
    d = {};
    d.section1 = &ground;
    d.section2 = &design;
    d.offset = 5.0;
    // An elevation of -1e20 means that none was given, and the value is then interpolated from the
    // section at the offset. At offset 5 the ground between 100 and 110 gives 105 and the level
    // design gives 102, so the differences are 3 and -3.
    d.elevation1 = d.elevation2 = -1e20;
    // Checks the return code, 1 for a value found and 0 for none, and passes on the number. A
    // result that is not a double comes back as -1e20, which no expectation below can match by
    // accident.
    const auto number = [](const wchar_t* name, int expected = 1) {
        COleVariant value;
        EXPECT_EQ(Data::layout_FeatureGetValue(name, value, nullptr), expected) << name;
        return value.vt == VT_R8 ? value.dblVal : -1e20;
    };
    EXPECT_DOUBLE_EQ(number(L"Значение смещения"), 5.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка Сечения 1"), 105.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка Сечения 2"), 102.0);
    EXPECT_DOUBLE_EQ(number(L"Разность отметок Сечение 1 - Сечение 2"), 3.0);
    EXPECT_DOUBLE_EQ(number(L"Разность отметок Сечение 2 - Сечение 1"), -3.0);
    // An elevation given with the item takes precedence over the interpolated 105.
    d.elevation1 = 99.5;
    EXPECT_DOUBLE_EQ(number(L"Отметка Сечения 1"), 99.5);
    // A second section that did not open gives no second values.
    d.section2 = nullptr;
    number(L"Отметка Сечения 2", 0);
    number(L"Разность отметок Сечение 1 - Сечение 2", 0);
    number(L"Разность отметок Сечение 2 - Сечение 1", 0);
    // Offset 50 is beyond the ground's last point at 10, so there is nothing to interpolate. The
    // given elevation has to be cleared as well, or 99.5 would still be returned.
    d.offset = 50.0;
    d.elevation1 = -1e20;
    number(L"Отметка Сечения 1", 0);

    // The mute distance hides a span equal to it within the tolerance.
    d.muteDistance = 20.0;
    d.tolerance = 0.0001;
    d.startOffset = 1.0;
    // The span is 20.00004 long, over the mute distance by 0.00004 and so within the tolerance of
    // 0.0001: it counts as equal and is hidden. The next end makes it 20.0002, which is over by
    // more than the tolerance and is shown.
    d.endOffset = 21.00004;
    number(L"Расстояние", 0);
    d.endOffset = 21.0002;
    EXPECT_NEAR(number(L"Расстояние"), 20.0002, 1e-9);
    // A name that is not among the values is reported as not found.
    number(L"Другое", 0);

    // Projection texts, with a type the list does not know shown as the user's.
    TqRsSectionViewProjection projection;
    sdProjectionOfType(projection, 13);
    d.projection = &projection;
    COleVariant type;
    ASSERT_EQ(Data::layout_FeatureGetValue(L"Тип объекта", type, nullptr), 1);
    EXPECT_EQ(CString(type.bstrVal), CString(L"Инженерная сеть"));
    sdProjectionOfType(projection, 40);
    ASSERT_EQ(Data::layout_FeatureGetValue(L"Тип объекта", type, nullptr), 1);
    EXPECT_EQ(CString(type.bstrVal), CString(L"Пользовательский"));
    // The static record still points at the sections and the projection of this test, which end
    // with it, so it must be cleared before another test can use it.
    d = {};
}

TEST_F(DataStyles, ASelectorStyleOfAnotherClassDrawsNoDistance) {
    // The selector refers to styles by object id, so both candidates are put into the database.
    // This one is a band style of a different class and serves the last case.
    const ZcDbObjectId segment = tqtest::addObject(db(), new TqDbSectionViewBandStyleSegment());
    auto* wide = new Data();
    sdMark(wide->layoutDistance(), L"W");
    const ZcDbObjectId wideId = tqtest::addObject(db(), wide);
    Data style;
    sdMark(style.layoutDistance(), L"d");
    sdShowOnly(style, 7);
    TqDbSectionView view;
    TqDbCrossSection section;
    // Gives two spans, 1 and 19 wide, drawn from left to right, so the joined texts tell which
    // style drew which span.
    for (double offset : {-20.0, -19.0, 0.0}) section.pointAppend(offset, 100.0);
    std::wstring plain;
    for (const std::wstring& t : sdTexts(style, view, &section, nullptr)) plain += t;
    EXPECT_EQ(plain, L"dd");
    TqRsStyleSelector selector(nullptr);
    selector.setUseSelector(true);
    // Neither bare width reaches 100, so the range is not compared with the width as such. With
    // the view scale of 10 the spans become 10 and 190, which fits the result: the short one keeps
    // the style's own layout and the long one takes the chosen style's.
    selector.append(100.0, 1000.0, wideId);
    std::wstring chosen;
    for (const std::wstring& t : sdTexts(style, view, &section, nullptr, 0.0, &selector))
        chosen += t;
    EXPECT_EQ(chosen, L"dW");
    TqRsStyleSelector other(nullptr);
    other.setUseSelector(true);
    // This range covers both spans, but the style it names has no section distance layout. Such a
    // span is left undrawn; it does not fall back to the style's own layout.
    other.append(0.0, 1000.0, segment);
    EXPECT_TRUE(sdTexts(style, view, &section, nullptr, 0.0, &other).empty());
}

}  // namespace
