#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "testing/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsstyleselector.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqtesting::RecordedPrimitive;
using tqtesting::RecordingWorldDraw;
using BpdStyle = TqDbProfileViewBandStyleProfile;

// Reaches the value callbacks the class keeps protected.
struct BpdOpen : TqDbProfileViewBandStyleProfile {
    using TqDbProfileViewBandStyleProfile::layout_FeatureGetValue;
    using TqDbProfileViewBandStyleProfile::layout_FeatureGetValuePVI;
};

// The drawing context as the module loads it, put back after each test.
struct ProfileDataBandDraw : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        BpdStyle::layout_data = BpdStyle::LayoutData();
        view.setStationElevation(0, 90, 400, 120);
        view.setScale(1, 5, 1);
    }
    void TearDown() override {
        BpdStyle::layout_data = BpdStyle::LayoutData();
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }

    // The full form into a fresh recorder.
    void draw(BpdStyle& style, TqDbProfile* p1, TqDbProfile* p2,
              TqRsStyleSelector* selector = nullptr) {
        wd.clear();
        EXPECT_EQ(style.drawBand(&wd, kBottom, &view, p1, p2, view.startStation(),
                                 view.endStation(), 0.0, selector, nullptr),
                  1);
    }
    // The texts drawn, with the station each stands at.
    struct Placed {
        std::wstring text;
        double station;
    };
    std::vector<Placed> placed() {
        std::vector<Placed> out;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kText)) {
            const ZcGePoint3d mid = p.center + p.direction * (p.width / 2.0);
            out.push_back({p.text, std::round(view.transToStEl(mid, false).x * 10.0) / 10.0});
        }
        return out;
    }

    static constexpr double kBottom = -20.0;
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    TqDbProfileView view;
    RecordingWorldDraw wd;
};

// Shows only the components listed (of the band's own 3 to 28).
void bpdShowOnly(BpdStyle& style, std::initializer_list<int> shown) {
    for (int i = 3; i < BpdStyle::kComponentCount; ++i)
        style.displayStyle2dAt(i)->setVisible(std::find(shown.begin(), shown.end(), i) !=
                                              shown.end());
}

// A layout holding one plain text, so that the drawing shows which layout
// a point went to.
void bpdMark(TqRsLabelLayout& layout, const wchar_t* text) {
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(TqPf::kBandAnchorObject);
    component->anchorPoint() = 84u;
    ASSERT_TRUE(layout.append(component));
}

int bpdCount(const std::vector<ProfileDataBandDraw::Placed>& texts, const std::wstring& text) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const auto& p) { return p.text == text; }));
}

std::vector<double> bpdStationsOf(const std::vector<ProfileDataBandDraw::Placed>& texts,
                                  const std::wstring& text) {
    std::vector<double> stations;
    for (const auto& p : texts)
        if (p.text == text) stations.push_back(p.station);
    return stations;
}

TEST_F(ProfileDataBandDraw, IntermediatePointsComeOnlyWithAnInterval) {
    BpdStyle style;
    bpdShowOnly(style, {6});
    bpdMark(style.layoutPoint(), L"т");
    style.setPointInterval(0.0);
    draw(style, nullptr, nullptr);
    EXPECT_EQ(wd.texts().size(), 0u);
    style.setPointInterval(50.0);
    draw(style, nullptr, nullptr);
    EXPECT_EQ(bpdStationsOf(placed(), L"т"), (std::vector<double>{50, 150, 250, 350}));
}

TEST_F(ProfileDataBandDraw, AKilometreMarkGetsTheKilometreLabelOnly) {
    BpdStyle style;
    bpdShowOnly(style, {3, 4, 5, 9});
    bpdMark(style.layoutKilometre(), L"км");
    bpdMark(style.layoutStation(), L"пк");
    bpdMark(style.layoutStartPoint(), L"н");
    bpdMark(style.layoutEndPoint(), L"к");
    style.setKilometreRatio(2);
    draw(style, nullptr, nullptr);
    const auto texts = placed();
    EXPECT_EQ(bpdStationsOf(texts, L"км"), (std::vector<double>{200}));
    EXPECT_EQ(bpdStationsOf(texts, L"пк"), (std::vector<double>{100, 300}));
    // The view's ends are labelled by the start and end rows only.
    EXPECT_EQ(bpdStationsOf(texts, L"н"), (std::vector<double>{0}));
    EXPECT_EQ(bpdStationsOf(texts, L"к"), (std::vector<double>{400}));
    EXPECT_EQ(BpdStyle::layout_data.kilometreNumber, 1);

    style.displayKilometre()->setVisible(false);
    draw(style, nullptr, nullptr);
    EXPECT_EQ(bpdCount(placed(), L"км"), 0);
    EXPECT_EQ(bpdStationsOf(placed(), L"пк"), (std::vector<double>{100, 300}))
        << "a kilometre mark never gets a station label";
}

TEST_F(ProfileDataBandDraw, OutsideAPlanViewNothingIsDrawn) {
    BpdStyle style;
    style.createDefault();
    RecordingWorldDraw shaded;
    shaded.setRegenType(kZcGiShadedDisplay);
    EXPECT_EQ(
        style.drawBandFull(&shaded, 0.0, &view, nullptr, nullptr, 0, 400, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(shaded.primitives().empty());
}

TEST_F(ProfileDataBandDraw, RoundedDistancesAddUpBetweenHundredMetreMarks) {
    BpdStyle style;
    style.createDefault();
    bpdShowOnly(style, {20});
    style.setProfile1UsePVI(true);
    const auto profile = proftest::profileOf({{0, 100},
                                              {33.4, 101},
                                              {66.7, 100},
                                              {100, 101},
                                              {200, 100},
                                              {300, 101},
                                              {333.4, 100},
                                              {366.7, 101},
                                              {400, 100}});
    draw(style, profile.get(), nullptr);
    const auto texts = placed();
    std::vector<std::wstring> first, last;
    for (const auto& p : texts) {
        if (p.station < 100) first.push_back(p.text);
        if (p.station > 300) last.push_back(p.text);
    }
    EXPECT_EQ(first, (std::vector<std::wstring>{L"34", L"33", L"33"}));
    // Between the last two marks of the list nothing is corrected.
    EXPECT_EQ(last, (std::vector<std::wstring>{L"33", L"33", L"33"}));
    // The hundred-metre segments are muted (100 is the mute distance).
    EXPECT_EQ(texts.size(), 6u);
}

TEST_F(ProfileDataBandDraw, ASuperimposedProfileAddsNoPointsOrDivisions) {
    BpdStyle style;
    bpdShowOnly(style, {10, 20});
    bpdMark(style.layoutProfile1PVI(), L"в");
    bpdMark(style.layoutDistance(), L"р");
    style.setProfile1UsePVI(true);
    style.setMuteDistance(-1.0);
    const auto profile = proftest::profileOf({{0, 100}, {150, 104}, {400, 100}});
    draw(style, profile.get(), nullptr);
    EXPECT_EQ(bpdStationsOf(placed(), L"в"), (std::vector<double>{0, 150, 400}));
    EXPECT_EQ(bpdCount(placed(), L"р"), 5) << "0-100-150-200-300-400";
    profile->setProfileType(TqPf::kProfileSuperimposed);
    draw(style, profile.get(), nullptr);
    EXPECT_EQ(bpdCount(placed(), L"в"), 0);
    EXPECT_EQ(bpdCount(placed(), L"р"), 4);
}

TEST_F(ProfileDataBandDraw, CrossingsAreLabelledWhereTheProfilesMeet) {
    BpdStyle style;
    bpdShowOnly(style, {14});
    bpdMark(style.layoutIntersect(), L"х");
    const auto rising = proftest::profileOf({{0, 100}, {400, 104}});
    const auto falling = proftest::profileOf({{0, 104}, {400, 100}});
    draw(style, rising.get(), falling.get());
    EXPECT_EQ(bpdStationsOf(placed(), L"х"), (std::vector<double>{200}));
    rising->setProfileType(TqPf::kProfileSuperimposed);
    draw(style, rising.get(), falling.get());
    EXPECT_EQ(bpdCount(placed(), L"х"), 1) << "superimposed or not";
    draw(style, rising.get(), nullptr);
    EXPECT_EQ(bpdCount(placed(), L"х"), 0);
}

TEST_F(ProfileDataBandDraw, TheSelectorDrawsTheChosenStylesLayout) {
    auto* other = new BpdStyle();
    bpdMark(other->layoutDistance(), L"чужой");
    const ZcDbObjectId otherId = tqtest::addObject(&database, other);
    BpdStyle style;
    bpdShowOnly(style, {20});
    bpdMark(style.layoutDistance(), L"свой");
    style.setMuteDistance(-1.0);
    TqRsStyleSelector selector;
    selector.setUseSelector(true);
    ASSERT_TRUE(selector.append(150.0, 250.0, otherId));
    ASSERT_TRUE(selector.append(50.0, 60.0, proftest::idOf(424242)));
    const auto profile = proftest::profileOf({{0, 100}, {50, 101}, {250, 100}, {400, 101}});
    style.setProfile1UsePVI(true);
    style.setProfile1UseVGP(false);
    draw(style, profile.get(), nullptr, &selector);
    // Segments 0-50, 50-100, 100-200, 200-250, 250-300, 300-400; drawn at
    // scale 1 their lengths are their distances. Those of 50 find a style
    // that does not open: nothing; those of 100 find none: the own layout.
    EXPECT_EQ(bpdCount(placed(), L"свой"), 2);
    EXPECT_EQ(bpdCount(placed(), L"чужой"), 0);
    selector.removeAt(1);
    ASSERT_TRUE(selector.append(99.0, 101.0, otherId));
    draw(style, profile.get(), nullptr, &selector);
    EXPECT_EQ(bpdCount(placed(), L"свой"), 4);
    EXPECT_EQ(bpdCount(placed(), L"чужой"), 2);
}

TEST_F(ProfileDataBandDraw, TheDrawingLeavesNoBorrowedProfileBehind) {
    BpdStyle style;
    style.createDefault();
    bpdShowOnly(style, {10});
    const auto profile = proftest::profileOf({{0, 100}, {150, 104}, {400, 100}});
    draw(style, profile.get(), profile.get());
    const BpdStyle::LayoutData& d = BpdStyle::layout_data;
    EXPECT_EQ(d.profile1, nullptr);
    EXPECT_EQ(d.profile2, nullptr);
    EXPECT_EQ(d.pviProfile, nullptr);
    EXPECT_EQ(d.pviIndex, -1);
    EXPECT_EQ(d.bandTopY, kBottom + style.height());
    EXPECT_EQ(d.tolerance, 0.0001);
    COleVariant value;
    EXPECT_EQ(BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureElevation1, value, nullptr), 0);
}

// ---- Project graphics

TEST_F(ProfileDataBandDraw, ProjectGraphicsCountKilometresEveryTenMarks) {
    view.setStationElevation(0, 90, 2000, 120);
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setKilometreRatio(3);
    style.setProjKilometreFormat(L"");
    draw(style, nullptr, nullptr);
    const auto texts = placed();
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(bpdStationsOf(texts, L"0"), (std::vector<double>{0}));
    EXPECT_EQ(bpdStationsOf(texts, L"1"), (std::vector<double>{1000}));
    EXPECT_EQ(bpdStationsOf(texts, L"2"), (std::vector<double>{2000}));
    // Without an alignment the station value writes the plain station.
    EXPECT_EQ(bpdStationsOf(texts, L"11+00.00"), (std::vector<double>{1100}));
    style.displayProjStation()->setVisible(false);
    draw(style, nullptr, nullptr);
    EXPECT_EQ(placed().size(), 3u);
}

TEST_F(ProfileDataBandDraw, ProjectElevationsArePushedClearOfEachOther) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicElevations);
    style.setProjElevationFormat(L"P2");
    for (auto set : {&BpdStyle::setProjPointStart, &BpdStyle::setProjPointEnd,
                     &BpdStyle::setProjPointVGProfile1, &BpdStyle::setProjPointVGProfile2,
                     &BpdStyle::setProjPointPVIProfile2, &BpdStyle::setProjPointIntersect,
                     &BpdStyle::setProjPointExtremumProfile1,
                     &BpdStyle::setProjPointExtremumProfile2})
        (style.*set)(false);
    const auto profile = proftest::profileOf({{0, 100}, {200, 104}, {200.5, 104.5}, {400, 100}});
    draw(style, profile.get(), nullptr);
    const auto texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 4u);
    // Upright texts: their boxes run across x by their height.
    const auto box = [](const RecordedPrimitive& p, double& lo, double& hi) {
        lo = std::min(p.center.x, p.center.x - p.height);
        hi = std::max(p.center.x, p.center.x - p.height);
    };
    double lo1, hi1, lo2, hi2;
    box(texts[1], lo1, hi1);
    box(texts[2], lo2, hi2);
    EXPECT_NEAR(lo2, hi1 + style.projMinTextDist(), 1e-6);
    // Mode 1 with a second profile skips points outside either.
    const auto shorter = proftest::profileOf({{100, 100}, {400, 100}});
    draw(style, profile.get(), shorter.get());
    EXPECT_EQ(wd.count(RecordedPrimitive::Kind::kText), 3u);
}

TEST_F(ProfileDataBandDraw, ProjectDistancesSkipTheHundredsAndSuperimposedProfiles) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicDistances);
    const auto profile = proftest::profileOf({{0, 100}, {150, 104}, {400, 100}});
    draw(style, profile.get(), nullptr);
    // Division points 0, 100, 150, 200, 300, 400: five segments with their
    // two borders each; texts only where the distance is not 100.
    EXPECT_EQ(wd.count(RecordedPrimitive::Kind::kPolyline), 10u);
    EXPECT_EQ(wd.count(RecordedPrimitive::Kind::kText), 2u);
    profile->setProfileType(TqPf::kProfileSuperimposed);
    draw(style, profile.get(), nullptr);
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(ProfileDataBandDraw, AnUnknownProjectModeDrawsNothing) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(static_cast<BpdStyle::ProjectGraphicMode>(7));
    draw(style, nullptr, nullptr);
    EXPECT_TRUE(wd.primitives().empty());
}

// ---- Defaults and values

TEST_F(ProfileDataBandDraw, TheDefaultContents) {
    BpdStyle style;
    style.createDefault();
    for (int place : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        EXPECT_EQ(style.layoutAt(place)->count(), 1) << place;
    EXPECT_EQ(style.layoutEquation().count(), 9);
    EXPECT_EQ(style.layoutIrregular().count(), 9);
    EXPECT_EQ(style.layoutDistance().count(), 3);
    auto* cross = dynamic_cast<TqRsLabelEntityLine*>(style.layoutEquation().at(L"Крест (4)"));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->startPointAnchorPoint().value(), 88u);
    EXPECT_EQ(cross->endPointAnchorPoint().value(), 84u);
    EXPECT_EQ(cross->endPointXOffset().value(), 3.0);
    EXPECT_EQ(cross->endPointYOffset().value(), -3.0);
    auto* top = dynamic_cast<TqRsLabelEntityLine*>(style.layoutEquation().at(L"Верхняя граница"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->lineweight().value(), 50u);
    auto* pvi = dynamic_cast<TqRsLabelEntityText*>(style.layoutProfile1PVI().at(L"Отметка"));
    ASSERT_NE(pvi, nullptr);
    EXPECT_EQ(pvi->anchorPoint().value(), 81u);
    EXPECT_EQ(pvi->attachment().value(), 5u);
    EXPECT_EQ(pvi->offsetY().value(), -1.5);
    EXPECT_NE(std::wstring(pvi->contents().value().GetString()).find(L"Отметка точки перелома"),
              std::wstring::npos);
    // Again: the contents are replaced, not added to.
    style.createDefault();
    EXPECT_EQ(style.layoutEquation().count(), 9);
}

TEST_F(ProfileDataBandDraw, TheVariantsShowTheirRows) {
    struct Case {
        void (BpdStyle::*make)();
        double height;
        std::vector<int> visible;  // of the full form's 3 to 20
    };
    const Case cases[] = {
        {&BpdStyle::createDefaultStation, 5.0, {3, 4, 5, 9}},
        {&BpdStyle::createDefaultDistance, 10.0, {3, 7, 9, 20}},
        {&BpdStyle::createDefaultElevation, 12.0, {3, 4, 5, 6, 9, 12, 13}},
    };
    for (const Case& c : cases) {
        BpdStyle style;
        (style.*c.make)();
        EXPECT_EQ(style.height(), c.height);
        for (int i = 3; i <= 20; ++i)
            EXPECT_EQ(style.displayStyle2dAt(i)->visible(),
                      std::find(c.visible.begin(), c.visible.end(), i) != c.visible.end())
                << c.height << " " << i;
        for (int i = 21; i <= 28; ++i) EXPECT_TRUE(style.displayStyle2dAt(i)->visible());
    }
    BpdStyle elevation;
    elevation.createDefaultElevation();
    for (TqRsLabelLayout* layout : {&elevation.layoutStartPoint(), &elevation.layoutStation(),
                                    &elevation.layoutStationData(), &elevation.layoutEndPoint()}) {
        ASSERT_EQ(layout->count(), 1);
        EXPECT_EQ(layout->at(0)->name(), L"Отметка (Профиль 1)");
    }
}

TEST_F(ProfileDataBandDraw, FeatureValues) {
    const auto profile = proftest::profileOf({{0, -0.25}, {100, 0.25}});
    BpdStyle::LayoutData& d = BpdStyle::layout_data;
    d.profile1 = profile.get();
    COleVariant value;
    d.station = 0.0;
    ASSERT_EQ(BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureLengthDifference, value, nullptr),
              1);
    EXPECT_DOUBLE_EQ(value.dblVal, 99.75);
    d.station = 100.0;
    ASSERT_EQ(BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureLengthDifference, value, nullptr),
              1);
    EXPECT_DOUBLE_EQ(value.dblVal, 0.25);

    d.distance = 100.00004;
    EXPECT_EQ(BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureDistance, value, nullptr), 0);
    d.distance = 100.001;
    ASSERT_EQ(BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureDistance, value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 100.001);
    // Station features answer without an alignment, in the value's own form.
    EXPECT_EQ(BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureStartStation, value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(BpdOpen::layout_FeatureGetValue(L"Нет такого", value, nullptr), 0);
    d.profile2 = nullptr;
    EXPECT_EQ(
        BpdOpen::layout_FeatureGetValue(TqPf::kBandFeatureElevationDifference12, value, nullptr),
        0);

    // PVIs: numbered from 1; no curve elevation without a curve; an index
    // past the list names no PVI.
    d.pviProfile = profile.get();
    d.pviIndex = 0;
    ASSERT_EQ(BpdOpen::layout_FeatureGetValuePVI(TqPf::kBandFeaturePVINumber, value, nullptr), 1);
    EXPECT_EQ(value.lVal, 1);
    EXPECT_EQ(BpdOpen::layout_FeatureGetValuePVI(TqPf::kBandFeatureCurveElevation, value, nullptr),
              0);
    EXPECT_EQ(BpdOpen::layout_FeatureGetValuePVI(L"Нет такого", value, nullptr), 1);
    d.pviIndex = 5;
    EXPECT_EQ(BpdOpen::layout_FeatureGetValuePVI(TqPf::kBandFeaturePVIElevation, value, nullptr),
              0);
    d.pviProfile = nullptr;
    EXPECT_EQ(BpdOpen::layout_FeatureGetValuePVI(TqPf::kBandFeatureGradeIn, value, nullptr), 0);
}

}  // namespace
