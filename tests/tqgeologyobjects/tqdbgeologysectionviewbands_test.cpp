// The bands of a geological section view: their styles (defaults, frame
// and title, the borehole and distance labels of section data, filing), the
// band records and their set (placement outwards from the graph, the lists'
// links through insertions, removals and moves, filing, the default set),
// and a picture of a view with bands above and below.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "com/colevariant.h"
#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using GvbBand = TqRsGeologySectionViewBand;
using GvbSet = TqDbGeologySectionViewBandSet;
using GvbStyle = TqDbGeologySectionViewBandStyle;
using GvbSection = TqDbGeologySectionViewBandStyleSection;
using GvbPrimitive = tqheadless::RecordedPrimitive;

// Builds the text of a default field of the given kind and name, for use as style content. The
// value returned by tqstDefaultValue is owned here and freed on return. A name that yields no
// value gives an empty string instead of a crash.
CString gvbField(int kind, const wchar_t* name) {
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

// Each test starts from a site, a sample line, extended data joining the two and a section view of
// the line, all without boreholes. The order matters: the data needs the ids of site and line, the
// line is then pointed at the data, and the view at the line.
struct GeologyViewBands : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        lineId = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
        dataId = tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, lineId));
        // The pointer object is a temporary, so the data is closed again at the end of this
        // statement and later code can open it afresh.
        ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)->updateReferences();
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)
            ->setGeologyExtendedDataId(dataId);
        // The graph: stations 0 to 100, elevations 90 to 110 from (1000, 500).
        auto* view = new TqDbGeologySectionView();
        view->setSampleLineId(lineId);
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        EXPECT_TRUE(view->setScale(1.0, 1.0));
        // At scale 1 by 1 the graph is 100 wide and 20 high, so it covers x 1000 to 1100 and y 500
        // to 520. The coordinates expected in the tests below are worked out from these edges.
        view->setStationElevation(0, 90, 100, 110);
        viewId = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<TqDbGeologySectionView>(viewId, ZcDb::kForWrite)->updateReferences();
    }
    void TearDown() override {
        // The layout data is static and holds raw pointers to opened objects. Clearing it here
        // keeps a test that stopped at a failed ASSERT from leaving stale pointers for the next
        // one.
        GvbStyle::layout_data = GvbStyle::LayoutData();
        GvbSection::layout_data = GvbSection::LayoutData();
        gotest::LoadedGeology::TearDown();
    }
    // With distances set, the style labels the gaps between boreholes instead of the boreholes
    // themselves.
    ZcDbObjectId addStyle(double height, bool distances = false) {
        return gotest::addBandStyle(db(), height, distances);
    }
    // Boreholes at stations 0, 40 and 100 (the line runs through them).
    void boreholes() {
        ZcDbObjectIdArray ids;
        // With mouths at 100, 101 and 102 these depths put the borehole bottoms at 95, 94 and 96.
        // The field test below relies on them.
        const double depths[] = {5, 7, 6};
        for (int i = 0; i < 3; ++i) {
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setDatabaseDefaults(db());
            borehole->setGeologySiteId(siteId);
            borehole->setName(i == 0 ? L"С-1" : i == 1 ? L"С-2" : L"С-3");
            borehole->setPosition(ZcGePoint3d(i == 0 ? 0 : i == 1 ? 40 : 100, 0, 100 + i));
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
            // The borehole gets its layer once it is in the database, through a fresh open by id.
            // The pointer closes at the end of each pass, before the borehole is used through the
            // data.
            ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
            open->updateReferences();
            open->elementAppend(ZcDbObjectId(), depths[i]);
            ids.append(id);
        }
        // The ids go into the data first, because the line is then rebuilt from the boreholes
        // listed there.
        ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)->boreholeAppend(ids);
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)->updateLine();
    }
    // Draws the bands of both lists straight from the view's set, without the graph itself, and
    // returns a copy of what was recorded. The view is opened for read, so a test must close its
    // own write access before calling this.
    std::vector<GvbPrimitive> drawBands(bool plot = false) {
        tqheadless::RecordingWorldDraw draw;
        draw.recordingContext().setPlotGeneration(plot);
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForRead);
        // One marker runs through all the bands: worldDraw takes it by reference and moves it on,
        // so the next band continues the numbering.
        int marker = 1;
        ZcGePoint2dArray starts, ends;
        GvbSet& set = view->bandSet();
        for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
            for (int i = 0; i < set.count(location); ++i)
                set.at(i, location)->worldDraw(&draw, marker, starts, ends);
        lastMarker = marker;
        return draw.primitives();
    }
    static std::size_t countKind(const std::vector<GvbPrimitive>& all, GvbPrimitive::Kind kind) {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& p : all) n += p.kind == kind;
        return n;
    }

    ZcDbObjectId siteId, lineId, dataId, viewId;
    // The first marker left free by the last drawBands call, so 5 after a single band whose frame
    // took 1 to 4.
    int lastMarker = 0;
};

// ---- Band styles

TEST_F(GeologyViewBands, BandStylesStartWithTheStatedValuesAndComponents) {
    GvbStyle base;
    EXPECT_EQ(base.height(), 8.0);
    EXPECT_EQ(base.titleWidth(), 80.0);
    EXPECT_EQ(base.titleOffset(), 5.0);
    EXPECT_EQ(base.titleTextHeight(), 2.0);
    EXPECT_EQ(base.titleTextContent(), CString(L"Заголовок"));
    ASSERT_EQ(base.displayStyle2dCount(), 3);
    EXPECT_EQ(base.displayBandBorder()->name(), CString(L"Граница полоски"));
    EXPECT_EQ(base.displayBandBorder()->color().colorIndex(), 5);
    EXPECT_EQ(base.displayTitleBorder()->name(), CString(L"Граница заголовка"));
    EXPECT_EQ(base.displayTitleText()->color().colorIndex(), 7);

    GvbSection section;
    // The section style replaces some starting values of its base: the height is 10 instead of 8,
    // and the title differs too.
    EXPECT_EQ(section.height(), 10.0);
    EXPECT_EQ(section.titleTextContent(), CString(L"Данные разреза"));
    ASSERT_EQ(section.layoutCount(), 2);
    EXPECT_EQ(section.layoutNameAt(0), CString(L"Выработка"));
    EXPECT_EQ(section.layoutNameAt(1), CString(L"Расстояния"));
    // The list of layouts points at members of the style itself, so addresses are compared here,
    // not contents.
    EXPECT_EQ(section.layoutObjectAt(0), &section.layoutBorehole());
    EXPECT_TRUE(section.displayBorehole()->visible());
    EXPECT_FALSE(section.displayDistance()->visible());
    // A copy lists its own layouts.
    GvbSection copy(section);
    // Copying the list pointer by pointer would leave the copy pointing into the first style, and
    // dangling once that is gone. The address check catches this.
    EXPECT_EQ(copy.layoutObjectAt(1), &copy.layoutDistance());
}

TEST_F(GeologyViewBands, TheFrameTakesFourMarkersAndTheTitleBoxStandsLeftOfTheBand) {
    const ZcDbObjectId styleId = addStyle(10);
    {
        ZcDbObjectPointer<GvbSection> style(styleId, ZcDb::kForWrite);
        // A field in place of fixed text makes the title depend on the band being drawn, which is
        // how the band's description reaches the title checked below.
        style->setTitleTextContent(gvbField(1, L"Описание полоски"));
        style->displayBorehole()->setVisible(false);
    }
    {
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
        GvbBand* made = gotest::newBand(styleId, 5);
        made->setDescription(L"Скважины");
        // The set keeps the band from here on, so the test does not delete it.
        view->bandSet().bandBottomAppend(made);
    }
    const auto all = drawBands();
    std::vector<GvbPrimitive> marked, unmarked;
    // The frame sides carry markers from 1 up and the sides of the title box carry none, which is
    // enough to tell the two apart.
    for (const auto& p : all)
        if (p.kind == GvbPrimitive::Kind::kPolyline)
            (p.marker > 0 ? marked : unmarked).push_back(p);
    ASSERT_EQ(marked.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(marked[i].marker, i + 1);
    EXPECT_EQ(lastMarker, 5);
    // The box from 85 to 5 left of the band's left edge (x 1000), over the
    // band's height (485 to 495).
    ASSERT_EQ(unmarked.size(), 4u);
    // The limits start beyond any drawn coordinate, so the first point replaces all four.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& side : unmarked)
        for (const auto& p : side.points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    // The title offset of 5 puts the right edge of the box at 995, and the title width of 80 puts
    // its left edge at 915.
    EXPECT_NEAR(x0, 1000 - 85, 1e-9);
    EXPECT_NEAR(x1, 1000 - 5, 1e-9);
    // The band hangs 5 below the graph's bottom at 500, so its top is 495, and its height of 10
    // brings it down to 485.
    EXPECT_NEAR(y0, 485, 1e-9);
    EXPECT_NEAR(y1, 495, 1e-9);
    // The band's description in its title, centred in the box.
    const auto texts = [&] {
        std::vector<GvbPrimitive> found;
        for (const auto& p : all)
            if (p.kind == GvbPrimitive::Kind::kText) found.push_back(p);
        return found;
    }();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"Скважины");
    // The recorded x is the left end of the text, so half its width is added to reach the middle.
    // The middle of the box is (915 + 995) / 2 = 955.
    EXPECT_NEAR(texts[0].center.x + texts[0].width / 2.0, 1000 - 45, 1e-6);
}

TEST_F(GeologyViewBands, TheTitleTextIsAsWideAsItsBoxLessFour) {
    const ZcDbObjectId styleId = addStyle(10);
    ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForRead);
    ZcDbObjectPointer<GvbSection> style(styleId, ZcDb::kForRead);
    // This draw object collects entities instead of primitives, so the text's width and attachment
    // can be read as they were set.
    TqGiWorldDraw recorder;
    int marker = 1;
    ZcGePoint2dArray starts, ends;
    // The border is drawn directly from two corner points, so no band has to be in the view's set.
    style->drawBandBorder(&recorder, view.object(), nullptr, ZcGePoint2d(1000, 470),
                          ZcGePoint2d(1100, 480), marker, starts, ends);
    ZcDbVoidPtrArray entities;
    recorder.entityArray(entities);
    int texts = 0;
    for (void* entity : entities) {
        // The collected entities belong to the caller. Taking ownership before the cast also frees
        // those that are skipped because they are not text.
        std::unique_ptr<ZcDbEntity> owned(static_cast<ZcDbEntity*>(entity));
        const auto* text = ZcDbMText::cast(owned.get());
        if (!text) continue;
        ++texts;
        // The box is 80 wide, and 80 - 4 = 76.
        EXPECT_EQ(text->width(), 76.0);
        EXPECT_EQ(text->attachment(), ZcDbMText::kMiddleCenter);
        // The text sits in the middle of the box: x is 955 as in the test above, and y is halfway
        // between 470 and 480.
        EXPECT_TRUE(text->location().isEqualTo(ZcGePoint3d(1000 - 45, 475, 0)));
    }
    EXPECT_EQ(texts, 1);
}

TEST_F(GeologyViewBands, SectionDataLabelsEachBoreholeAndEachPairBetween) {
    boreholes();
    const ZcDbObjectId both = addStyle(10);
    {
        ZcDbObjectPointer<GvbSection> style(both, ZcDb::kForWrite);
        style->displayDistance()->setVisible(true);
    }
    const ZcDbObjectId plain = addStyle(10);
    const ZcDbObjectId distances = addStyle(10, true);
    // Three boreholes give three borehole labels and two neighbouring pairs. Each pair adds one
    // distance label and two lines, so a style showing both has 3 + 2 texts and 2 * 2 lines.
    struct Case {
        ZcDbObjectId style;
        std::size_t texts, lines;
    } cases[] = {{both, 3 + 2, 2 * 2}, {plain, 3, 0}, {distances, 2, 2 * 2}};
    for (const Case& c : cases) {
        {
            ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
            // The band of the previous case has to go, or its labels would be counted again.
            view->bandSet().bandBottomRemoveAll();
            view->bandSet().bandBottomAppend(gotest::newBand(c.style, 0));
            // Frame and title only, to count the content apart.
            ZcDbObjectPointer<GvbSection> style(c.style, ZcDb::kForWrite);
            style->displayTitleText()->setVisible(false);
            style->displayBandBorder()->setVisible(false);
            style->displayTitleBorder()->setVisible(false);
        }
        const auto all = drawBands();
        EXPECT_EQ(countKind(all, GvbPrimitive::Kind::kText), c.texts);
        EXPECT_EQ(countKind(all, GvbPrimitive::Kind::kPolyline), c.lines);
    }
    // The distance lines stand at the boreholes' stations across the band.
    const auto all = drawBands();
    std::vector<double> xs;
    for (const auto& p : all)
        if (p.kind == GvbPrimitive::Kind::kPolyline) {
            EXPECT_NEAR(std::fabs(p.points[0].y - p.points[1].y), 10.0, 1e-9);
            xs.push_back(p.points[0].x);
        }
    // The borehole at station 40 appears twice, as the end of the first pair and the start of the
    // second. The order of the list is also the order of drawing.
    EXPECT_EQ(xs, std::vector<double>({1000, 1040, 1040, 1100}));
}

TEST_F(GeologyViewBands, TheBoreholeAndDistanceFieldsAnswerFromTheLayoutData) {
    boreholes();
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
    COleVariant value;
    // Nothing current: no value.
    EXPECT_EQ(GvbSection::layout_FeatureGetValueBorehole(L"Глубина", value, nullptr), 0);
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(1), ZcDb::kForRead);
        // The field functions take no borehole argument and read the static layout data instead.
        // This raw pointer is good just as long as the borehole stays open, so it is cleared
        // before the block ends.
        GvbSection::layout_data.borehole = borehole.object();
        ASSERT_EQ(GvbSection::layout_FeatureGetValueBorehole(L"Глубина", value, nullptr), 1);
        // Index 1 is the second borehole, whose one layer goes down to 7.
        EXPECT_EQ(value.dblVal, 7.0);
        // Without aquifers the ground water stays unset.
        ASSERT_EQ(
            GvbSection::layout_FeatureGetValueBorehole(L"Уровень грунтовых вод", value, nullptr),
            1);
        // A known field without data still answers 1 and hands back -1e20 as its unset value. An
        // unknown name, as in the next check, answers 0.
        EXPECT_EQ(value.dblVal, -1e20);
        EXPECT_EQ(GvbSection::layout_FeatureGetValueBorehole(L"Что-то", value, nullptr), 0);
        GvbSection::layout_data.borehole = nullptr;
    }
    GvbSection::layout_data.data = data.object();
    // The two numbers are indexes into the data's boreholes. Taking 0 and 2 skips the middle one,
    // so start and end values cannot be mixed up with those of a neighbour.
    GvbSection::layout_data.previous = 0;
    GvbSection::layout_data.current = 2;
    // Worked from the boreholes: the distance is 100 - 0 = 100, the end's mouth is at 100 + 2 =
    // 102, the start's bottom is at 100 - 5 = 95, and the end's depth is 6.
    const struct {
        const wchar_t* name;
        double expected;
    } fields[] = {{L"Расстояние", 100},
                  {L"Пикет начала", 0},
                  {L"Пикет конца", 100},
                  {L"Абсолютная отметка устья коцна", 102},
                  {L"Абсолютная отметка подошвы начала", 95},
                  {L"Глубина конца", 6}};
    for (const auto& f : fields) {
        ASSERT_EQ(GvbSection::layout_FeatureGetValueDistance(f.name, value, nullptr), 1) << f.name;
        EXPECT_NEAR(value.dblVal, f.expected, 1e-9) << f.name;
    }
    // There are three boreholes, so index 7 is out of range and the field gives no value.
    GvbSection::layout_data.current = 7;
    EXPECT_EQ(GvbSection::layout_FeatureGetValueDistance(L"Расстояние", value, nullptr), 0);
    GvbSection::layout_data = GvbSection::LayoutData();
    // The anchors of a cell.
    GvbSection::layout_data.leftX = 10;
    GvbSection::layout_data.rightX = 30;
    GvbSection::layout_data.bottomY = 0;
    GvbSection::layout_data.topY = 8;
    ZcGePoint2d at;
    // Location 14 is the middle of the cell: (10 + 30) / 2 = 20 and (0 + 8) / 2 = 4. Location 52
    // below is its lower left corner, and 19 is not answered.
    ASSERT_EQ(GvbSection::layout_FeatureGetLocation(14, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(20, 4));
    ASSERT_EQ(GvbSection::layout_FeatureGetLocation(52, at, nullptr), 1);
    EXPECT_EQ(at, ZcGePoint2d(10, 0));
    EXPECT_EQ(GvbSection::layout_FeatureGetLocation(19, at, nullptr), 0);
}

TEST_F(GeologyViewBands, BandStylesReadBackWhatTheyWroteAndRefuseNewerRecords) {
    GvbSection style;
    style.setHeight(12.5);
    style.setTitleWidth(60);
    style.setTitleOffset(3);
    style.setTitleTextContent(L"Полоса");
    // This turns the style into one for distances, with three components in the distance layout
    // and the borehole display hidden. Both differ from a new style, so they show that the layouts
    // and displays were filed too.
    style.createDefaultDistance();
    ZcDbDwgFiler stream;
    ASSERT_EQ(style.dwgOutFields(&stream), Zcad::eOk);
    // The same filer serves for writing and reading, so its position must go back to the start in
    // between.
    stream.rewind();
    GvbSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.height(), 12.5);
    EXPECT_EQ(back.titleWidth(), 60.0);
    EXPECT_EQ(back.titleOffset(), 3.0);
    EXPECT_EQ(back.titleTextContent(), CString(L"Полоса"));
    EXPECT_EQ(back.layoutDistance().count(), 3);
    EXPECT_EQ(back.layoutBorehole().count(), 1);
    EXPECT_FALSE(back.displayBorehole()->visible());
    // Its layouts still answer through this style's fields.
    EXPECT_EQ(back.layoutDistance().featureData().valueCount(), 9);

    // Each level of the class files its own version number. The first pass gives the band style
    // part a version that is too new, the second pass the section part.
    for (int level = 0; level < 2; ++level) {
        ZcDbDwgFiler newer;
        // The qualified call writes the part of that base class alone, so the test can put its own
        // version number right after it.
        style.TqDbObjectStyle::dwgOutFields(&newer);
        if (level == 0) {
            newer.writeUInt32(2);
        } else {
            style.TqDbGeologySectionViewBandStyle::dwgOutFields(&newer);
            newer.rewind();
            ZcDbDwgFiler again;
            style.TqDbGeologySectionViewBandStyle::dwgOutFields(&again);
            // The band style part before this is valid, so the refusal comes from the section's
            // own version.
            again.writeUInt32(3);
            again.rewind();
            GvbSection target;
            EXPECT_EQ(static_cast<int>(target.dwgInFields(&again)), 301);
            continue;
        }
        newer.rewind();
        GvbSection target;
        EXPECT_EQ(static_cast<int>(target.dwgInFields(&newer)), 301);
        // The target keeps the height of a new section style, since reading stopped at the
        // version.
        EXPECT_EQ(target.height(), 10.0);
    }
}

// ---- Bands and their set

TEST_F(GeologyViewBands, BandsStackOutwardsFromTheGraphEachByItsGap) {
    const ZcDbObjectId ten = addStyle(10);
    ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
    GvbSet& set = view->bandSet();
    set.bandBottomAppend(gotest::newBand(ten, 5));
    set.bandBottomAppend(gotest::newBand(ten, 0));
    set.bandTopAppend(gotest::newBand(ten, 2));
    set.bandTopAppend(gotest::newBand(ten, 3));
    // The graph's bottom is at 500 and its top at 520, from 1000 to 1100.
    const struct {
        GvbBand* band;
        double low, high;
    } cases[] = {{set.bandBottomAt(0), 485, 495},
                 {set.bandBottomAt(1), 475, 485},
                 {set.bandTopAt(0), 522, 532},
                 {set.bandTopAt(1), 535, 545}};
    for (const auto& c : cases) {
        const ZcGeBoundBlock2d box = c.band->acadBound();
        EXPECT_NEAR(box.minPoint().y, c.low, 1e-9);
        EXPECT_NEAR(box.maxPoint().y, c.high, 1e-9);
        EXPECT_NEAR(box.minPoint().x, 1000, 1e-9);
        EXPECT_NEAR(box.maxPoint().x, 1100, 1e-9);
        EXPECT_EQ(c.band->ownerSectionView(), view.object());
        EXPECT_EQ(c.band->ownerBandSet(), &set);
    }
    EXPECT_EQ(set.bandBottomAt(1)->location(), GvbBand::kLocationBottom);
    EXPECT_EQ(set.bandTopAt(1)->location(), GvbBand::kLocationTop);
    // A band whose style does not open takes no room and draws nothing.
    GvbBand* lost = gotest::newBand(ZcDbObjectId(), 1);
    // Its gap still counts: the band before it ends at 475, so this one lies at 475 - 1 = 474 with
    // equal top and bottom.
    set.bandBottomAppend(lost);
    EXPECT_EQ(lost->height(), 0.0);
    EXPECT_NEAR(lost->acadBound().maxPoint().y, 474, 1e-9);
    EXPECT_NEAR(lost->acadBound().minPoint().y, 474, 1e-9);
}

TEST_F(GeologyViewBands, ListsKeepTheirLinksThroughInsertsRemovesAndMoves) {
    // No view or style is needed here, because the links depend on the order of the bands alone.
    // The gaps 1, 2 and 3 serve to tell the bands apart.
    GvbSet set;
    GvbBand* a = gotest::newBand(ZcDbObjectId(), 1);
    GvbBand* b = gotest::newBand(ZcDbObjectId(), 2);
    GvbBand* c = gotest::newBand(ZcDbObjectId(), 3);
    set.bandBottomAppend(a);
    set.bandBottomAppend(b);
    // The order is now c, a, b, so both the new first band and the old one need their links
    // changed.
    ASSERT_TRUE(set.bandBottomInsertAt(0, c));
    EXPECT_EQ(set.bandBottomFirst(), c);
    EXPECT_EQ(c->nextBand(), a);
    EXPECT_EQ(a->prevBand(), c);
    EXPECT_EQ(c->prevBand(), nullptr);
    EXPECT_EQ(b->nextBand(), nullptr);
    EXPECT_EQ(c->location(), GvbBand::kLocationBottom);
    // Bad indexes change nothing.
    GvbBand* stray = gotest::newBand(ZcDbObjectId(), 9);
    // A refused band is not taken over by the set, so the test still owns it and deletes it.
    EXPECT_FALSE(set.bandBottomInsertAt(5, stray));
    delete stray;
    EXPECT_EQ(set.bandBottomAt(3), nullptr);
    EXPECT_EQ(set.bandBottomAt(-1), nullptr);
    EXPECT_FALSE(set.bandBottomRemoveAt(3));
    EXPECT_EQ(set.bandBottomCount(), 3);
    // The first band cannot go further up, nor the last further down. The second argument picks
    // the list, here 1 for the bottom one.
    EXPECT_FALSE(set.moveBandUp(0, 1));
    EXPECT_FALSE(set.moveBandDown(2, 1));
    EXPECT_EQ(set.bandBottomAt(0), c);
    // Removing the first leaves the second first, with nothing before it.
    ASSERT_TRUE(set.bandBottomRemoveAt(0));
    EXPECT_EQ(set.bandBottomFirst(), a);
    EXPECT_EQ(a->prevBand(), nullptr);
    // A move puts a copy in the other place.
    ASSERT_TRUE(set.moveBandDown(0, 1));
    EXPECT_EQ(set.bandBottomAt(0), b);
    // The moved band is a new object, so it is recognised by its gap and not by the pointer a,
    // which must not be used after the move. Band b was not copied and can still be compared by
    // address.
    EXPECT_EQ(set.bandBottomAt(1)->gap(), 1.0);
    EXPECT_EQ(set.bandBottomAt(1)->prevBand(), b);
    ASSERT_TRUE(set.moveBandUp(1, 1));
    EXPECT_EQ(set.bandBottomAt(0)->gap(), 1.0);
    EXPECT_EQ(set.bandBottomAt(1)->gap(), 2.0);
}

TEST_F(GeologyViewBands, ASetReadBackRebuildsLocationsAndLinks) {
    const ZcDbObjectId ten = addStyle(10);
    GvbSet set;
    set.setInsertBlock(true);
    set.setBlockName(L"Блок");
    GvbBand* top = gotest::newBand(ten, 2);
    top->setDescription(L"верх");
    // Visibility and weeding are set away from their starting values, so a field that is not filed
    // shows up as a difference.
    top->setVisibility(false);
    top->setWeeding(25);
    set.bandTopAppend(top);
    set.bandBottomAppend(gotest::newBand(ten, 5));
    set.bandBottomAppend(gotest::newBand(ZcDbObjectId(), 0));
    ZcDbDwgFiler stream;
    ASSERT_EQ(set.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    GvbSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(back.insertBlock());
    EXPECT_EQ(back.blockName(), CString(L"Блок"));
    ASSERT_EQ(back.bandTopCount(), 1);
    ASSERT_EQ(back.bandBottomCount(), 2);
    EXPECT_EQ(back.bandTopAt(0)->description(), CString(L"верх"));
    EXPECT_FALSE(back.bandTopAt(0)->visibility());
    EXPECT_EQ(back.bandTopAt(0)->weeding(), 25.0);
    EXPECT_EQ(back.bandTopAt(0)->style(), ten);
    // The links are checked against the bands of the set just read, since pointers from the
    // written set would mean nothing there.
    EXPECT_EQ(back.bandBottomAt(1)->prevBand(), back.bandBottomAt(0));
    EXPECT_EQ(back.bandBottomAt(0)->nextBand(), back.bandBottomAt(1));
    EXPECT_EQ(back.bandBottomAt(1)->location(), GvbBand::kLocationBottom);
    EXPECT_EQ(back.bandBottomAt(0)->gap(), 5.0);
    // A damaged count reads no band.
    ZcDbDwgFiler damaged;
    // The record is built by hand in filing order: the label set part, version 1, the insert flag,
    // the block name, then a negative band count.
    set.TqDbLabelSet::dwgOutFields(&damaged);
    damaged.writeUInt32(1);
    damaged.writeBool(false);
    damaged.writeString(L"");
    damaged.writeInt32(-3);
    damaged.rewind();
    GvbSet broken;
    EXPECT_NE(broken.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(broken.bandTopCount(), 0);
    // A new band's weeding; a newer band record is refused.
    EXPECT_EQ(GvbBand().weeding(), 100.0);
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    GvbBand refused;
    // A gap other than the starting one shows whether the refused record changed anything.
    refused.setGap(7);
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
    EXPECT_EQ(refused.gap(), 7.0);
}

TEST_F(GeologyViewBands, AnInvisibleBandDrawsItsFrameAndTitleOnly) {
    // The boreholes must exist here, or a missing label would prove nothing about visibility.
    boreholes();
    const ZcDbObjectId ten = addStyle(10);
    {
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
        GvbBand* hidden = gotest::newBand(ten, 5);
        hidden->setVisibility(false);
        view->bandSet().bandBottomAppend(hidden);
    }
    const auto all = drawBands();
    // Four frame sides, four box sides and the title; no borehole label.
    EXPECT_EQ(countKind(all, GvbPrimitive::Kind::kPolyline), 8u);
    EXPECT_EQ(countKind(all, GvbPrimitive::Kind::kText), 1u);
}

TEST_F(GeologyViewBands, TheDefaultSetHasTheStandardBandAndTheDistancesWhenTheyExist) {
    TqGoStyleManager& manager = *app()->styleManager();
    // A new drawing's standard set was made before "Расстояния" existed.
    ZcDbObjectPointer<GvbSet> standard(manager.styleStandard(75, db()), ZcDb::kForRead);
    ASSERT_EQ(standard.openStatus(), Zcad::eOk);
    ASSERT_EQ(standard->bandBottomCount(), 1);
    EXPECT_EQ(standard->bandTopCount(), 0);
    EXPECT_EQ(standard->bandBottomAt(0)->style(), manager.styleStandard(76, db()));
    EXPECT_EQ(standard->bandBottomAt(0)->gap(), 5.0);
    standard.close();
    ZcDbObjectId distances;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(manager.styleRoot(76, db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        // The style is looked up by name in the tree of band styles, and its id is kept to compare
        // with the second band of the new set.
        ASSERT_TRUE(node->at(L"Расстояния", distances));
        ZcDbObjectPointer<GvbSection> style(distances, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_FALSE(style->displayBorehole()->visible());
        EXPECT_TRUE(style->displayDistance()->visible());
    }
    // The distance style exists by now, so a set created at this point gets a second band for it,
    // placed against the first without a gap.
    const ZcDbObjectId second = manager.createDefault(75, L"Второй", db());
    ZcDbObjectPointer<GvbSet> made(second, ZcDb::kForRead);
    ASSERT_EQ(made.openStatus(), Zcad::eOk);
    ASSERT_EQ(made->bandBottomCount(), 2);
    EXPECT_EQ(made->bandBottomAt(1)->style(), distances);
    EXPECT_EQ(made->bandBottomAt(1)->gap(), 0.0);
}

// ---- Picture

TEST_F(GeologyViewBands, APictureShowsAViewWithTwoBandsAboveAndTwoBelow) {
    boreholes();
    const ZcDbObjectId plain = addStyle(10);
    const ZcDbObjectId distances = addStyle(8, true);
    {
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForWrite);
        view->setName(L"Разрез 1-1");
        GvbSet& set = view->bandSet();
        // Below, the bands cover 485 to 495 and 477 to 485. Above, they cover 524 to 532 and 534
        // to 544.
        set.bandBottomAppend(gotest::newBand(plain, 5));
        set.bandBottomAppend(gotest::newBand(distances, 0));
        set.bandTopAppend(gotest::newBand(distances, 4));
        set.bandTopAppend(gotest::newBand(plain, 2));
    }
    // The view had to be closed by the block above before it could be opened for reading here.
    auto recorded = drawBands(true);
    {
        tqheadless::RecordingWorldDraw draw;
        draw.recordingContext().setPlotGeneration(true);
        auto* frameStyle = new TqDbGeologySectionViewStyle();
        const ZcDbObjectId frameId = tqtest::addObject(db(), frameStyle);
        ZcDbObjectPointer<TqDbGeologySectionViewStyle> style(frameId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbGeologySectionView> view(viewId, ZcDb::kForRead);
        // The view's markers start at 100, clear of the low numbers used by the four bands'
        // frames.
        int marker = 100;
        ZcGePoint2dArray starts, ends;
        style->drawView(&draw, view.object(), marker, starts, ends, nullptr);
        // The primitives are copied out before the draw object goes out of scope, so bands and
        // view end up in one picture.
        recorded.insert(recorded.end(), draw.primitives().begin(), draw.primitives().end());
    }
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "geology_section_view_bands.svg",
                                     tqheadless::renderSvg(recorded)));
    std::string error;
    // An empty result means that rendering failed, and the reason is then in error.
    const std::string png = tqheadless::renderPng(recorded, 900, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps the PNG bytes as they are, where text mode on Windows would change line
    // ends.
    std::ofstream(dir / "geology_section_view_bands.png", std::ios::binary) << png;
}

}  // namespace
