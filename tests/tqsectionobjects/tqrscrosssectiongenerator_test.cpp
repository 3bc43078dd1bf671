// The cross-section label generator: which offsets, points and segments it
// labels in a section view, with which style and marker; what its feature
// callbacks answer; its copies, override labels, section link and its
// filing with the minor items nested.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqprofileobjects/tqrsprofilelabel.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrscrosssectiongenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using Generator = TqRsCrossSectionGenerator;
using Prim = tqheadless::RecordedPrimitive;
using Section = ZcDbObjectPointer<TqDbCrossSection>;

// A label's text, as written by the styles below: a tag, then a number.
struct Shown {
    // Everything ahead of the first digit or minus sign, so a style's tag must contain neither.
    std::wstring tag;
    double value = 0.0;
};

// Splits a drawn text at its first digit or minus sign: "M-10" gives the tag M and the value -10.
// Without a number the whole text is the tag and the value is -1e20, which no expected value comes
// near.
Shown xgParse(const std::wstring& text) {
    std::size_t at = 0;
    while (at < text.size() && !(std::iswdigit(text[at]) || text[at] == L'-')) ++at;
    Shown shown;
    shown.tag = text.substr(0, at);
    shown.value = at < text.size() ? std::wcstod(text.c_str() + at, nullptr) : -1e20;
    return shown;
}

// Sets the view direction of the drawing session, which outlasts the call. Section labels appear
// in plan alone, so a test that turns the view has to turn it back.
void xgSetViewDir(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

// Sets up a sample line, a section style and a view window to label in. The view stands at (1000,
// 500) and doubles heights, so an offset o and elevation e end up at x = 1000 + o and y = 500 +
// 2e. Expected coordinates in the tests follow from that.
struct GeneratorLabels : sctest::AlignmentSections {
    void SetUp() override {
        AlignmentSections::SetUp();
        xgSetViewDir(0, 0, 1);
        lineId = addLine(100);
        auto* style = new TqDbSectionStyleSection();
        // With both components shown, a section still has something to draw when its labels are
        // absent.
        for (TqRsDisplayStyle* component : {style->displayPoint(), style->displaySegment()})
            component->setVisible(true);
        sectionStyleId = tqtest::addObject(db(), style);
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        view->setScale(1.0, 2.0);
        // The window spans offsets -20 to 20 and elevations 0 to 20. Points beyond it get no
        // label.
        view->setOffsetElevation(-20, 20, 0, 20);
        // The window stays as set, whatever the sample line and sections say.
        view->setOffsetDynamic(false);
        view->setElevationDynamic(false);
        viewId = tqtest::addToModelSpace(db(), view);
        // The link is made from both sides: the view names its line above, and here the line lists
        // the view.
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
    }
    // Takes pairs of offset and elevation and returns the id of a section built from them. An
    // empty list is allowed and gives a section without points.
    ZcDbObjectId section(std::initializer_list<ZcGePoint2d> points) {
        auto* made = new TqDbCrossSection();
        made->setSampleLineId(lineId);
        made->setStyleId(sectionStyleId);
        for (const ZcGePoint2d& p : points) made->pointAppend(p);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        // Comes after the section has been added to the drawing, and needs it open for write.
        Section(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // A label style whose one text, anchored at the location, shows the tag
    // and the feature's value.
    ZcDbObjectId labelStyle(const wchar_t* tag, const wchar_t* feature,
                            unsigned int location = Generator::kLocationInsertion,
                            bool visible = true) {
        auto* style = new TqDbLabelStyle();
        // The accessors used here return references, so assigning to the call sets the value in
        // the style.
        style->layout().useScale() = false;
        auto* text = new TqRsLabelEntityText();
        text->setName(L"Текст");
        EXPECT_TRUE(style->layout().append(text));
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = location;
        // The tag M with the offset feature gives the contents "M<[Смещение точки]>". The part in
        // brackets is replaced by the number when the label is drawn, and xgParse takes the result
        // apart again.
        text->contents() = CString(tag) + L"<[" + feature + L"]>";
        style->visibility() = visible;
        return tqtest::addObject(db(), style);
    }
    // Returns a new object that the caller must take over, either in a unique_ptr or by passing it
    // to minorAppend. The default step serves callers that label points or segments.
    static Generator* generator(Generator::GeneratorType type, const ZcDbObjectId& style,
                                double step = 100.0) {
        auto* made = new Generator();
        made->setGeneratorType(type);
        made->setStyleId(style);
        made->setStep(step);
        return made;
    }
    // What the generator draws for the section in the view.
    void generate(const Generator& g, const ZcDbObjectId& sectionId,
                  tqheadless::RecordingWorldDraw& draw) {
        // The three objects stay open until the labels are drawn, since the generator gets plain
        // pointers to them.
        Section open(sectionId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        ASSERT_EQ(view.openStatus(), Zcad::eOk);
        g.generateLabels(&draw, open.object(), line.object(), view.object());
    }
    // The labels' texts, parsed.
    std::vector<Shown> shown(const Generator& g, const ZcDbObjectId& sectionId) {
        tqheadless::RecordingWorldDraw draw;
        generate(g, sectionId, draw);
        std::vector<Shown> all;
        // Text primitives alone are collected, so lines drawn with a label do not count.
        for (const Prim& p : draw.ofKind(Prim::Kind::kText)) all.push_back(xgParse(p.shown));
        return all;
    }
    // The values of the labels with the tag, ascending.
    std::vector<double> values(const Generator& g, const ZcDbObjectId& sectionId,
                               const std::wstring& tag) {
        std::vector<double> found;
        for (const Shown& s : shown(g, sectionId))
            if (s.tag == tag) found.push_back(s.value);
        // Majors are worked out from zero outwards, so the order of drawing is not ascending.
        // Sorting makes the lists comparable.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Whole numbers from `from` to `to`, both included, without the skipped ones. From -12 to 17
    // with six majors skipped leaves 30 - 6 = 24 values.
    static std::vector<double> range(int from, int to, std::vector<int> skipped = {}) {
        std::vector<double> all;
        for (int i = from; i <= to; ++i)
            if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) all.push_back(i);
        return all;
    }
    // The size is asserted first, so the loop cannot run past the shorter list. The values were
    // read back from label text, hence a tolerance and not equality.
    void expectNear(const std::vector<double>& got, const std::vector<double>& expected) {
        ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 0.006) << i;
    }

    ZcDbObjectId lineId, viewId, sectionStyleId;
};

// The feature that gives a point's offset. Used as label content, it makes each text say where its
// label belongs.
const wchar_t* const kOffset = L"Смещение точки";

// With a step of 5 between -12 and 17, the multiples run from -10 to 15. Both -15 and 20 lie
// outside the section.
TEST_F(GeneratorLabels, MajorOffsetsRunFromZeroOutwardsWithinTheSection) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    std::unique_ptr<Generator> major(
        generator(Generator::kOffsetMajor, labelStyle(L"M", kOffset), 5.0));
    expectNear(values(*major, id, L"M"), {-10, -5, 0, 5, 10, 15});
}

TEST_F(GeneratorLabels, AMinorItemLabelsTheWholeOffsetsBetweenTheMajors) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    std::unique_ptr<Generator> major(
        generator(Generator::kOffsetMajor, labelStyle(L"M", kOffset), 5.0));
    // The major takes over the minor item and draws it in the same call.
    major->minorAppend(generator(Generator::kOffsetMinor, labelStyle(L"m", kOffset), 1.0));
    // Its walks reach -14 and 19 too, where the section has no elevation.
    expectNear(values(*major, id, L"m"), range(-12, 17, {-10, -5, 0, 5, 10, 15}));
    // Adding a minor item must leave the labels of the major as they were.
    expectNear(values(*major, id, L"M"), {-10, -5, 0, 5, 10, 15});
}

TEST_F(GeneratorLabels, AFirstOffsetWithinTheToleranceOfAMultipleTakesItsPlace) {
    // -10 itself lies outside the section and has no elevation: only the
    // first offset standing in for it gets the label.
    const ZcDbObjectId id = section({{-10 + 1e-12, 5}, {0, 8}, {17, 6}});
    std::unique_ptr<Generator> major(
        generator(Generator::kOffsetMajor, labelStyle(L"M", kOffset), 5.0));
    // The section starts a trillionth inside -10. Judged strictly, the first label would be at -5,
    // so the expected -10 can come from the first offset alone.
    expectNear(values(*major, id, L"M"), {-10, -5, 0, 5, 10, 15});
    // The same at the far end.
    const ZcDbObjectId right = section({{-12, 5}, {0, 8}, {15 - 1e-12, 6}});
    expectNear(values(*major, right, L"M"), {-10, -5, 0, 5, 10, 15});
}

TEST_F(GeneratorLabels, EachMinorItemLabelsOnlyItsOwnStepsWithItsOwnStyle) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    std::unique_ptr<Generator> major(
        generator(Generator::kOffsetMajor, labelStyle(L"M", kOffset), 5.0));
    major->minorAppend(generator(Generator::kOffsetMinor, labelStyle(L"a", kOffset), 1.0));
    major->minorAppend(generator(Generator::kOffsetMinor, labelStyle(L"b", kOffset), 2.5));
    expectNear(values(*major, id, L"a"), range(-12, 17, {-10, -5, 0, 5, 10, 15}));
    // Multiples of 2.5 that are also multiples of 5 belong to the major and drop out. -12.5 lies
    // left of the section's start at -12, and 17.5 right of its end at 17.
    expectNear(values(*major, id, L"b"), {-7.5, -2.5, 2.5, 7.5, 12.5});
}

TEST_F(GeneratorLabels, ASectionRightOfTheAlignmentHasNoLabelsWhereItHasNoElevation) {
    const ZcDbObjectId id = section({{12, 5}, {17, 6}});
    std::unique_ptr<Generator> major(
        generator(Generator::kOffsetMajor, labelStyle(L"M", kOffset), 5.0));
    major->minorAppend(generator(Generator::kOffsetMinor, labelStyle(L"m", kOffset), 1.0));
    // 15 is the single multiple of 5 between 12 and 17. Zero and the steps up to 10 lie where the
    // section has no elevation.
    expectNear(values(*major, id, L"M"), {15});
    expectNear(values(*major, id, L"m"), {12, 13, 14, 16, 17});
    // Within the first step right of zero there are no majors; the minors
    // still label.
    const ZcDbObjectId narrow = section({{1.5, 5}, {3.5, 6}});
    expectNear(values(*major, narrow, L"M"), {});
    // The section spans 1.5 to 3.5, which leaves the whole offsets 2 and 3. The minors do not
    // depend on a major having been labelled first.
    expectNear(values(*major, narrow, L"m"), {2, 3});
}

TEST_F(GeneratorLabels, AStepOfZeroOrLessLabelsNothing) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    // NaN has to be tried apart from zero and negatives: it compares false with everything, so a
    // test for "zero or less" would let it through.
    for (double step : {0.0, -5.0, std::nan("")}) {
        std::unique_ptr<Generator> major(
            generator(Generator::kOffsetMajor, labelStyle(L"M", kOffset), step));
        major->minorAppend(generator(Generator::kOffsetMinor, labelStyle(L"m", kOffset), 1.0));
        // The minor item has a sound step of 1 here, yet it draws nothing either, because the pass
        // of its major does not run.
        EXPECT_TRUE(shown(*major, id).empty()) << step;
        // A minor item of such a step draws nothing beside a sound major.
        major->setStep(5.0);
        // The roles are swapped: now the major is sound and the minor has the bad step, which must
        // not disturb the major's labels.
        major->minorAt(0)->setStep(step);
        expectNear(values(*major, id, L"M"), {-10, -5, 0, 5, 10, 15});
        EXPECT_TRUE(values(*major, id, L"m").empty()) << step;
    }
}

TEST_F(GeneratorLabels, APassStopsAfterAHundredThousandLabels) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    auto* style = new TqDbLabelStyle();
    auto* text = new TqRsLabelEntityText();
    ASSERT_TRUE(style->layout().append(text));
    text->setAnchorEntity(L"<ОБЪЕКТ>");
    // 20 is the plain insertion point, the location the callback tests below ask for by the same
    // number.
    text->anchorPoint() = 20u;
    // Fixed text without a feature, so each label costs little and gives exactly one text
    // primitive.
    text->contents() = CString(L"x");
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    // At this step the 29 units of the section would call for about 29 thousand million labels.
    // The limit has to end the pass, or it would not finish in any useful time.
    std::unique_ptr<Generator> major(generator(Generator::kOffsetMajor, styleId, 1e-9));
    tqheadless::RecordingWorldDraw draw;
    generate(*major, id, draw);
    EXPECT_EQ(draw.count(Prim::Kind::kText),
              static_cast<std::size_t>(Generator::kMaxLabelsPerPass));
}

TEST_F(GeneratorLabels, EveryLabelCarriesTheUnselectableMarker) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    for (auto type : {Generator::kOffsetMajor, Generator::kBreakPoints, Generator::kStraights}) {
        std::unique_ptr<Generator> g(generator(type, labelStyle(L"x", kOffset), 5.0));
        tqheadless::RecordingWorldDraw draw;
        generate(*g, id, draw);
        // An empty drawing would let the loop below pass without checking anything.
        ASSERT_FALSE(draw.primitives().empty()) << type;
        // The smallest 32-bit value is compared as a 64-bit number, the width given to the marker
        // here.
        for (const Prim& p : draw.primitives()) EXPECT_EQ(p.marker, std::int64_t{INT32_MIN});
    }
}

// An item of the minor kind is drawn by its major and does nothing when asked directly.
TEST_F(GeneratorLabels, AMinorItemOnItsOwnAndAnInvisibleGeneratorDrawNothing) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    std::unique_ptr<Generator> minor(
        generator(Generator::kOffsetMinor, labelStyle(L"m", kOffset), 1.0));
    EXPECT_TRUE(shown(*minor, id).empty());
    std::unique_ptr<Generator> points(
        generator(Generator::kBreakPoints, labelStyle(L"p", kOffset)));
    EXPECT_EQ(shown(*points, id).size(), 3u);
    points->setVisibility(false);
    EXPECT_TRUE(shown(*points, id).empty());
    // The generation context is empty again afterwards.
    EXPECT_EQ(Generator::layout_data.section, nullptr);
    // The context is static and holds plain pointers. The helper has closed its objects by now, so
    // a pointer left behind would outlive their use.
    EXPECT_EQ(Generator::layout_data.generator, nullptr);
}

TEST_F(GeneratorLabels, ALabelStyleThatDoesNotOpenOrIsHiddenLeavesOnlyItsPassUndrawn) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    const ZcDbObjectId gone = labelStyle(L"M", kOffset);
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(gone, ZcDb::kForWrite);
        // The id itself stays non-null after erasing. The generator therefore meets an id that is
        // set but does not open.
        ASSERT_EQ(style->erase(), Zcad::eOk);
    }
    std::unique_ptr<Generator> major(generator(Generator::kOffsetMajor, gone, 5.0));
    major->minorAppend(generator(Generator::kOffsetMinor, labelStyle(L"m", kOffset), 2.5));
    // The majors are still worked out, so the minors stop at them.
    expectNear(values(*major, id, L"m"), {-7.5, -2.5, 2.5, 7.5, 12.5});
    EXPECT_TRUE(values(*major, id, L"M").empty());
    // The same outcome by another way: this style opens, but its visibility is off.
    major->setStyleId(labelStyle(L"M", kOffset, Generator::kLocationInsertion, false));
    expectNear(values(*major, id, L"m"), {-7.5, -2.5, 2.5, 7.5, 12.5});
    EXPECT_TRUE(values(*major, id, L"M").empty());
    major->minorAt(0)->setStyleId(gone);
    // Now the major's style is hidden and the minor's is erased, so neither pass has anything to
    // draw.
    EXPECT_TRUE(shown(*major, id).empty());
    for (auto type : {Generator::kBreakPoints, Generator::kStraights}) {
        std::unique_ptr<Generator> g(generator(type, gone));
        EXPECT_TRUE(shown(*g, id).empty()) << type;
    }
}

TEST_F(GeneratorLabels, PointLabelsSkipHiddenPointsPointsOutsideTheViewAndTheRange) {
    const ZcDbObjectId id = section({{-25, 1}, {-12, 5}, {-4, 7}, {0, 8}, {6, 7}, {17, 6}});
    {
        Section open(id, ZcDb::kForWrite);
        // Index 2 is the point at offset -4. Together with -25, which lies left of the window, it
        // is missing from the expected list.
        open->pointAt(2)->setVisibility(false);
    }
    std::unique_ptr<Generator> points(
        generator(Generator::kBreakPoints, labelStyle(L"p", kOffset)));
    expectNear(values(*points, id, L"p"), {-12, 0, 6, 17});
    // The range limits apply where the use flags are off.
    points->setUseStart(false);
    points->setStart(0.0);
    points->setUseEnd(false);
    points->setEnd(10.0);
    // The limits are inclusive: the point at 0 lies on the start and is kept. -12 and 17 fall
    // outside 0 to 10.
    expectNear(values(*points, id, L"p"), {0, 6});
}

TEST_F(GeneratorLabels, PointValuesAndTheWindowLocations) {
    const ZcDbObjectId id = section({{-12, 5}, {6, 7.5}});
    {
        Section open(id, ZcDb::kForWrite);
        // Only the second point gets a code, so the text "cОС" can come from that point alone.
        open->pointAt(1)->setCode(L"ОС");
    }
    std::unique_ptr<Generator> codes(
        generator(Generator::kBreakPoints, labelStyle(L"c", L"Код точки")));
    tqheadless::RecordingWorldDraw draw;
    generate(*codes, id, draw);
    const std::vector<std::wstring> texts = draw.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"cОС"), texts.end());
    // Pairs each location with the elevation where its label should stand: the window's top 20,
    // its bottom 0, or the point's own 7.5. In drawing units that is y = 540, 500 and 515.
    for (const auto& [location, elevation] : {std::pair{Generator::kLocationViewTop, 20.0},
                                              std::pair{Generator::kLocationViewBottom, 0.0},
                                              std::pair{Generator::kLocationInsertion, 7.5}}) {
        std::unique_ptr<Generator> g(
            generator(Generator::kBreakPoints, labelStyle(L"e", L"Отметка точки", location)));
        tqheadless::RecordingWorldDraw at;
        generate(*g, id, at);
        const auto drawn = at.ofKind(Prim::Kind::kText);
        ASSERT_EQ(drawn.size(), 2u) << location;
        // The second point's label stands at its offset, at the location's
        // elevation through the view (x 1000 + 6, y 500 + 2 * elevation).
        const std::wstring value = drawn[1].shown;
        // The value is the elevation of the point wherever the label is placed. Only the position
        // depends on the location.
        EXPECT_NEAR(xgParse(value).value, 7.5, 0.006);
        // The text is laid out around its anchor; its base lies near it.
        EXPECT_NEAR(drawn[1].center.x, 1006.0, 20.0) << location;
        EXPECT_NEAR(drawn[1].center.y, 500.0 + 2.0 * elevation, 8.0) << location;
    }
}

TEST_F(GeneratorLabels, SegmentLabelsWithUseStartOffKeepMiddlesFromTheStart) {
    const ZcDbObjectId id = section({{-10, 5}, {-5, 6}, {0, 8}, {5, 7}, {10, 6}});
    std::unique_ptr<Generator> segments(
        generator(Generator::kStraights, labelStyle(L"s", L"Смещение начала")));
    // Five points make four segments, and each label shows the offset where its segment starts.
    expectNear(values(*segments, id, L"s"), {-10, -5, 0, 5});
    segments->setUseStart(false);
    segments->setStart(0.0);
    // The middles are -7.5, -2.5, 2.5 and 7.5. A start of 0 keeps the last two, whose labels show
    // their starts 0 and 5.
    expectNear(values(*segments, id, L"s"), {0, 5});
    segments->setUseEnd(false);
    segments->setEnd(5.0);
    // An end of 5 also drops the middle at 7.5, which leaves the segment from 0 to 5.
    expectNear(values(*segments, id, L"s"), {0});
    // Without points there are none.
    const ZcDbObjectId empty = section({});
    EXPECT_TRUE(shown(*segments, empty).empty());
}

// The callbacks read the generation context; these set it by hand.
struct Callbacks : GeneratorLabels {
    void SetUp() override {
        GeneratorLabels::SetUp();
        // The grades differ on the two sides, 0.3 up to the middle and -0.2 after it, so a value
        // taken from the wrong segment is noticed.
        sectionId = section({{-10, 5}, {0, 8}, {10, 6}});
        // The objects are members and stay open for the whole test, because the context stores
        // plain pointers to them.
        open.open(sectionId, ZcDb::kForRead);
        view.open(viewId, ZcDb::kForRead);
        line.open(lineId, ZcDb::kForRead);
        // Starts from a fresh context, so no value of an earlier test shows through.
        Generator::layout_data = Generator::LayoutData{};
        Generator::layout_data.section = open.object();
        Generator::layout_data.view = view.object();
        Generator::layout_data.sampleLine = line.object();
        Generator::layout_data.generator = &g;
    }
    void TearDown() override {
        // Cleared before the objects are closed and before the member generator goes away, as the
        // static context would otherwise keep pointing at them.
        Generator::layout_data = Generator::LayoutData{};
        open.close();
        view.close();
        line.close();
        GeneratorLabels::TearDown();
    }
    // Asks for one feature and checks the callback's answer, 1 for a value and 0 for none. Where 0
    // is expected, the call itself is the check and the returned -1e20 can be ignored.
    double number(const wchar_t* name, int expected = 1) {
        COleVariant value;
        EXPECT_EQ(Generator::layout_FeatureGetValue(name, value, nullptr), expected) << name;
        return expected && value.vt == VT_R8 ? value.dblVal : -1e20;
    }
    ZcDbObjectId sectionId;
    Section open;
    ZcDbObjectPointer<TqDbSectionView> view;
    ZcDbObjectPointer<TqDbSampleLine> line;
    Generator g;
};

TEST_F(Callbacks, SegmentValuesAndAVerticalStepWithoutGrade) {
    g.setGeneratorType(Generator::kStraights);
    Generator::layout_data.segment.set(ZcGePoint2d(-10, 5), ZcGePoint2d(0, 8));
    EXPECT_DOUBLE_EQ(number(L"Уклон"), 0.3);
    EXPECT_DOUBLE_EQ(number(L"Длина горизонтальной проекции"), 10.0);
    // The length along the slope: 10 across and 3 up give the root of 100 + 9.
    EXPECT_DOUBLE_EQ(number(L"Длина уклона"), std::sqrt(109.0));
    // The sign runs from start to end as a fall: 5 - 8 = -3, although the grade of the same
    // segment is positive.
    EXPECT_DOUBLE_EQ(number(L"Изменение отметки"), -3.0);
    EXPECT_DOUBLE_EQ(number(L"Смещение конца"), 0.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка начала"), 5.0);
    Generator::layout_data.segment.set(ZcGePoint2d(2, 1), ZcGePoint2d(2, 5));
    // The segment from (2, 1) to (2, 5) has no horizontal length. A grade would mean dividing by
    // zero, so the callback reports no value.
    number(L"Уклон", 0);
    // An offset generator asks the section for its grade there.
    g.setGeneratorType(Generator::kOffsetMajor);
    Generator::layout_data.offset = 5.0;
    // Offset 5 lies between (0, 8) and (10, 6), which gives -2 / 10. The vertical segment still in
    // the context plays no part for an offset generator.
    EXPECT_DOUBLE_EQ(number(L"Уклон"), -0.2);
    // Without a section nothing answers.
    Generator::layout_data.section = nullptr;
    number(L"Уклон", 0);
    ZcGePoint2d point;
    EXPECT_EQ(Generator::layout_FeatureGetLocation(20, point, nullptr), 0);
}

TEST_F(Callbacks, DimensionLocationsFollowTheDimensionTypeAndTheWindowBoundsEveryLocation) {
    g.setGeneratorType(Generator::kOffsetMajor);
    Generator::layout_data.offset = 4.0;
    Generator::layout_data.elevation = 7.0;
    ZcGePoint2d point;
    ASSERT_EQ(Generator::layout_FeatureGetLocation(20, point, nullptr), 1);
    // 1000 + 4 across and 500 + 2 * 7 = 514 up.
    EXPECT_TRUE(point.isEqualTo(ZcGePoint2d(1004, 514)));
    g.setDimensionValue(3.0);
    // The dimension value 3 counts in drawing units above and below the point: 514 + 3 = 517 and
    // 514 - 3 = 511. As an elevation it passes through the view instead: 500 + 2 * 3 = 506.
    const std::pair<Generator::DimensionType, double> cases[] = {
        {Generator::kDimensionAbove, 517.0},
        {Generator::kDimensionElevation, 506.0},
        {Generator::kDimensionBelow, 511.0},
    };
    for (const auto& [type, y] : cases) {
        g.setDimensionType(type);
        // 100 is the dimension location of an offset label, the one that reacts to the type and
        // the value.
        ASSERT_EQ(Generator::layout_FeatureGetLocation(100, point, nullptr), 1) << type;
        EXPECT_TRUE(point.isEqualTo(ZcGePoint2d(1004, y))) << type;
        // The plain insertion point does not move.
        ASSERT_EQ(Generator::layout_FeatureGetLocation(20, point, nullptr), 1);
        EXPECT_NEAR(point.y, 514.0, 1e-9);
    }
    // Outside the window (elevation 25 over a top of 20): no location.
    Generator::layout_data.elevation = 25.0;
    EXPECT_EQ(Generator::layout_FeatureGetLocation(20, point, nullptr), 0);
    // An unknown id and a point without value: none.
    EXPECT_EQ(Generator::layout_FeatureGetLocation(39, point, nullptr), 0);
    // -1e20 marks an offset or elevation that has no value.
    Generator::layout_data.offset = Generator::layout_data.elevation = -1e20;
    EXPECT_EQ(Generator::layout_FeatureGetLocation(20, point, nullptr), 0);
}

TEST_F(Callbacks, SegmentLocationsAndTheDirectionAlongTheSegment) {
    g.setGeneratorType(Generator::kStraights);
    Generator::layout_data.segment.set(ZcGePoint2d(-10, 5), ZcGePoint2d(0, 8));
    // The context's own lowest and highest elevations, which the locations below and above the
    // segment use. They map to y = 510 and y = 516.
    Generator::layout_data.minElevation = 5.0;
    Generator::layout_data.maxElevation = 8.0;
    // 30 to 32 lie on the segment at its start, middle and end; 33 to 35 have the same x at the
    // top, 36 to 38 at the bottom. The middle is (-5, 6.5), drawn at (995, 513). 102 falls on that
    // same point, as the generator's dimension settings are untouched.
    const std::pair<unsigned int, ZcGePoint2d> cases[] = {
        {30, {990, 510}},  {31, {995, 513}},  {32, {1000, 516}}, {33, {990, 516}},
        {34, {995, 516}},  {35, {1000, 516}}, {36, {990, 510}},  {37, {995, 510}},
        {38, {1000, 510}}, {102, {995, 513}},
    };
    for (const auto& [id, expected] : cases) {
        ZcGePoint2d point;
        ASSERT_EQ(Generator::layout_FeatureGetLocation(id, point, nullptr), 1) << id;
        EXPECT_TRUE(point.isEqualTo(expected)) << id << ": " << point.x << "," << point.y;
    }
    ZcGeVector2d direction;
    ASSERT_EQ(Generator::layout_FeatureGetDirection(direction), 1);
    // The direction is taken in the drawing and not in section units: the rise of 3 is doubled by
    // the view, so 10 across goes with 6 up.
    EXPECT_TRUE(direction.isEqualTo(ZcGeVector2d(10, 6).normal()));
    g.setGeneratorType(Generator::kBreakPoints);
    ASSERT_EQ(Generator::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isEqualTo(ZcGeVector2d::kXAxis));
}

TEST_F(Callbacks, TheFeatureDataOfEachKind) {
    TqStFeatureData data;
    Generator::connectToLabelStyleDataOffset(data);
    EXPECT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.locationCount(), 4);
    EXPECT_EQ(data.locationNumber(1), 100u);
    Generator::connectToLabelStyleDataPoint(data);
    EXPECT_EQ(data.valueCount(), 7);
    ASSERT_NE(data.valueAt(CString(L"Пикет линии сечения")), nullptr);
    Generator::connectToLabelStyleDataTangent(data);
    EXPECT_EQ(data.valueCount(), 13);
    // The same data object is filled three times. The number 100 of the offset kind no longer
    // appears in this list, so connecting replaces the earlier locations.
    ASSERT_EQ(data.locationCount(), 12);
    // The order in which the locations are offered, which is not ascending: 101 to 103 come right
    // after the three points on the segment.
    const unsigned int order[] = {30, 31, 32, 101, 102, 103, 33, 34, 35, 36, 37, 38};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(data.locationNumber(i), order[i]) << i;
    EXPECT_EQ(data.locationCaption(6), CString(L"Верх - Начало сегмента"));
    EXPECT_EQ(data.valueAt(CString(L"Изменение отметки"))->valueType(), TqSt::kValueElevation);
}

TEST_F(GeneratorLabels, TheSectionLinkHidesASectionThatNoLongerOpens) {
    Generator g;
    EXPECT_TRUE(g.section().isNull());
    const ZcDbObjectId id = section({{0, 1}});
    // The erased section keeps its id, so what changes below is the generator's answer and not the
    // id it was given.
    g.setSection(id);
    EXPECT_EQ(g.section(), id);
    {
        Section open(id, ZcDb::kForWrite);
        ASSERT_EQ(open->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(g.section().isNull());
    // A sample line opens without trouble but has the wrong class, and the link must treat it like
    // a section that is gone.
    g.setSection(lineId);
    EXPECT_TRUE(g.section().isNull()) << "not a cross section";
}

TEST(CrossSectionGenerator, CopiesCarryTheMinorItemsButNotTheOverrideLabels) {
    Generator major;
    major.setGeneratorType(Generator::kOffsetMajor);
    major.setStep(5.0);
    major.setDimensionType(Generator::kDimensionBelow);
    major.setDimensionValue(1.5);
    major.setStationDataName(L"ПК");
    // The major takes the item over. The plain pointer is kept only to compare addresses with
    // those in the copies.
    auto* minor = new Generator();
    minor->setGeneratorType(Generator::kOffsetMinor);
    minor->setStep(1.0);
    major.minorAppend(minor);
    TqRsProfileLabel moved;
    moved.setOffset(ZcGeVector2d(2, 3));
    // The override is stored under the key 7. Another key answers with null, as the check for 8
    // shows.
    major.setOverrideLabel(7, moved);
    ASSERT_EQ(major.overrideLabelCount(), 1);
    EXPECT_TRUE(major.overrideLabel(7)->offset().isEqualTo(ZcGeVector2d(2, 3)));
    EXPECT_EQ(major.overrideLabel(8), nullptr);

    Generator copy(major);
    Generator assigned;
    // The target starts with two items of its own, so the later count of 1 proves that assignment
    // drops them and does not append.
    assigned.minorAppend(new Generator());
    assigned.minorAppend(new Generator());
    assigned = major;
    for (const Generator* g : {&copy, &assigned}) {
        EXPECT_EQ(g->generatorType(), Generator::kOffsetMajor);
        EXPECT_EQ(g->dimensionType(), Generator::kDimensionBelow);
        EXPECT_EQ(g->dimensionValue(), 1.5);
        EXPECT_EQ(g->stationDataName(), CString(L"ПК"));
        ASSERT_EQ(g->minorCount(), 1);
        EXPECT_NE(g->minorAt(0), minor);
        // Each copied item has to point at its new owner. A pointer to the source would dangle
        // once that generator is deleted.
        EXPECT_EQ(g->minorAt(0)->majorGenerator(), g);
        EXPECT_EQ(g->minorAt(0)->step(), 1.0);
        EXPECT_EQ(g->overrideLabelCount(), 0);
    }
    major.removeAll();
    EXPECT_EQ(major.overrideLabelCount(), 0);
    // A generator that has just been constructed labels break points.
    EXPECT_EQ(CString(Generator().generatorName()), CString(L"Точки перелома сечения"));
    Generator odd;
    // 9 matches none of the kinds used here, and the name must then be empty.
    odd.setGeneratorType(static_cast<Generator::GeneratorType>(9));
    EXPECT_TRUE(odd.generatorName().IsEmpty());
    odd.setGeneratorType(Generator::kOffsetMinor);
    // The leading spaces are part of the name and belong in the comparison.
    EXPECT_EQ(odd.generatorName(), CString(L"     Вспомогательные смещения"));
}

TEST(CrossSectionGenerator, ARecordingFilerShowsTheNestedMinorItems) {
    ZcDbRecordingFiler base;
    TqRsLabelGenerator().dwgOutFields(&base);
    // The items of the base class are recorded at run time, so the expectation below follows its
    // layout without spelling it out.
    const std::wstring b = base.itemNames();
    // The seven items a generator files after those of its base. Its minor items come after them,
    // each as a whole block of the same form.
    const std::wstring own = L" Int32 Int8 SoftPointerId String Int8 Double Int32";

    Generator major;
    major.setGeneratorType(Generator::kOffsetMajor);
    auto* first = new Generator();
    first->setGeneratorType(Generator::kOffsetMinor);
    auto* nested = new Generator();
    nested->setGeneratorType(Generator::kOffsetMinor);
    // An item nested two levels deep, to show that filing goes down the tree and does not stop at
    // the first level.
    first->minorAppend(nested);
    major.minorAppend(first);
    major.minorAppend(new Generator());
    ZcDbRecordingFiler filer;
    ASSERT_EQ(major.dwgOutFields(&filer), Zcad::eOk);
    // The major, its first item with the nested one, then its second item.
    EXPECT_EQ(filer.itemNames(), b + own + L" " + b + own + L" " + b + own + L" " + b + own);

    ZcDbDwgFiler stream;
    ASSERT_EQ(major.dwgOutFields(&stream), Zcad::eOk);
    // Writing left the position at the end, so it goes back to the start before reading.
    stream.rewind();
    Generator back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.minorCount(), 2);
    ASSERT_EQ(back.minorAt(0)->minorCount(), 1);
    // The nested item belongs to the first item and not to the outermost generator, so reading has
    // to restore the owner at each level.
    EXPECT_EQ(back.minorAt(0)->minorAt(0)->majorGenerator(), back.minorAt(0));
    EXPECT_EQ(back.minorAt(1)->majorGenerator(), &back);
}

TEST_F(GeneratorLabels, TheSectionDrawsTheLabelsOfItsSetInPlanOnly) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    {
        Section open(id, ZcDb::kForWrite);
        Generator* major =
            open->labelSet()->append(Generator::kOffsetMajor, labelStyle(L"M", kOffset));
        // The label set owns the appended generator. The returned pointer is used only while the
        // section is open for write.
        major->setStep(5.0);
        open->labelSet()->append(Generator::kBreakPoints, labelStyle(L"p", kOffset));
    }
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(Section(id, ZcDb::kForRead)->worldDraw(&draw));
    // Six majors from -10 to 15 and one label for each of the three points.
    EXPECT_EQ(draw.count(Prim::Kind::kText), 6u + 3u);
    // An override's own label set replaces the section's in its view.
    {
        Section open(id, ZcDb::kForWrite);
        TqRsCrossSectionOverride* record = open->override(viewId);
        ASSERT_NE(record, nullptr);
        record->setOverrideLabelSet(true);
        // Emptied first, so the three texts expected below can come only from the generator
        // appended next.
        record->labelSet()->removeAll();
        record->labelSet()->append(Generator::kBreakPoints, labelStyle(L"p", kOffset));
    }
    tqheadless::RecordingWorldDraw overridden;
    ASSERT_TRUE(Section(id, ZcDb::kForRead)->worldDraw(&overridden));
    // The six major labels of the section's own set are gone in this view. The two sets are not
    // added together.
    EXPECT_EQ(overridden.count(Prim::Kind::kText), 3u);
    xgSetViewDir(1, -1, 1);
    tqheadless::RecordingWorldDraw side;
    ASSERT_TRUE(Section(id, ZcDb::kForRead)->worldDraw(&side));
    EXPECT_EQ(side.count(Prim::Kind::kText), 0u);
    // The section itself is still drawn from the side, which tells missing labels apart from a
    // drawing that failed.
    EXPECT_GT(side.count(Prim::Kind::kPolyline), 0u);
    // Turns back to plan, because the setting is not tied to this test.
    xgSetViewDir(0, 0, 1);
}

TEST_F(GeneratorLabels, APictureShowsOffsetPointAndSegmentLabelsInTheView) {
    const ZcDbObjectId ground = section({{-18, 5}, {-9, 6}, {0, 6.5}, {9, 5.5}, {18, 5}});
    const ZcDbObjectId road = section({{-9, 6}, {-6, 8}, {0, 8.2}, {6, 8}, {9, 5.5}});
    {
        Section open(ground, ZcDb::kForWrite);
        Generator* major =
            open->labelSet()->append(Generator::kOffsetMajor, labelStyle(L"", kOffset));
        major->setStep(5.0);
        // Between -18 and 18 there are 37 whole offsets, seven of them majors, which leaves 30 for
        // this item. They stand at the bottom of the window, apart from the majors.
        major->minorAppend(
            generator(Generator::kOffsetMinor,
                      labelStyle(L"", L"Смещение точки", Generator::kLocationViewBottom), 1.0));
    }
    {
        Section open(road, ZcDb::kForWrite);
        open->labelSet()->append(Generator::kBreakPoints, labelStyle(L"", L"Отметка точки"));
        open->labelSet()->append(Generator::kStraights,
                                 labelStyle(L"i=", L"Уклон", Generator::kLocationSegmentMiddle));
    }
    const ZcDbObjectId viewStyle = tqtest::addObject(db(), new TqDbSectionViewStyle());
    {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForWrite);
        view->setStyleId(viewStyle);
    }
    tqheadless::RecordingWorldDraw wd;
    {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        wd.drawEntity(view.object());
    }
    // The view may write texts of its own. They are counted before the sections are drawn and
    // taken off the total afterwards.
    const std::size_t frameTexts = wd.count(Prim::Kind::kText);
    for (const ZcDbObjectId& id : {ground, road})
        ASSERT_TRUE(wd.drawEntity(Section(id, ZcDb::kForRead).object()));
    const std::size_t labels = wd.count(Prim::Kind::kText) - frameTexts;
    // Seven majors, 30 minors between -18 and 18, five points, four segments.
    EXPECT_EQ(labels, 7u + 30u + 5u + 4u);
    // The pictures go into the working directory and replace those of an earlier run.
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "section_generated_labels.svg",
                                     tqheadless::renderSvg(wd.primitives())));
    std::string error;
    // A failed rendering gives an empty string and puts the reason into `error`, which the
    // assertion prints.
    const std::string png = tqheadless::renderPng(wd.primitives(), 1000, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps the bytes from being changed by line-end translation.
    std::ofstream(dir / "section_generated_labels.png", std::ios::binary) << png;
}

TEST_F(GeneratorLabels, ModelLabelsTurnTheOwnLabelsIntoEntitiesAndCanHideTheGenerators) {
    const ZcDbObjectId id = section({{-12, 5}, {0, 8}, {17, 6}});
    {
        Section open(id, ZcDb::kForWrite);
        open->labelSet()->append(Generator::kBreakPoints, labelStyle(L"p", kOffset));
    }
    ZcDbVoidPtrArray entities;
    {
        Section open(id, ZcDb::kForRead);
        // With 0 the generators are left alone, so opening the section for read is enough.
        ASSERT_TRUE(open->modelLabels(entities, 0));
    }
    EXPECT_EQ(entities.length(), 3) << "one text per point";
    // The array holds untyped pointers and frees nothing, so the test deletes the entities itself.
    // The cast is needed, since deleting through a void pointer is undefined.
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    // Drops the pointers just deleted. Otherwise they would still be counted and deleted again
    // after the second call.
    entities.setLogicalLength(0);
    {
        Section open(id, ZcDb::kForWrite);
        // With 1 the call also switches off the generators it took the labels from. That changes
        // the section, hence the open for write.
        ASSERT_TRUE(open->modelLabels(entities, 1));
        EXPECT_FALSE(open->labelSet()->at(0)->visibility());
    }
    EXPECT_EQ(entities.length(), 3);
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    // Hidden, the generator draws nothing more; without its line the
    // section has no labels to give.
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(Section(id, ZcDb::kForRead)->worldDraw(&draw));
    EXPECT_EQ(draw.count(Prim::Kind::kText), 0u);
    // Lives outside a drawing and has no sample line, so modelLabels has nothing to work from and
    // returns false.
    TqDbCrossSection lost;
    ZcDbVoidPtrArray none;
    EXPECT_FALSE(lost.modelLabels(none, 0));
}

}  // namespace
