#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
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
        EXPECT_TRUE(view.setScale(1, 5, 1));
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

// A view standing on a straight alignment of 2000 m whose stations jump at
// 100 from 1+00 to 2+00 at 150 (a cut station of 50), open as the view's
// alignment while a test draws.
struct ProfileDataBandOnAlignment : ProfileDataBandDraw {
    void SetUp() override {
        ProfileDataBandDraw::SetUp();
        auto* alignment = new TqDbAlignment();
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 2000, 0));
        alignment->setUseEquations(true);
        TqStStationEquation::Value cut;
        cut.startLength = 100;
        cut.startNumber = 1;
        cut.endLength = 150;
        cut.endNumber = 2;
        EXPECT_TRUE(alignment->equations()[TqSt::kStationDigits2].append(cut));
        view.setAlignmentId(tqtest::addToModelSpace(&database, alignment));
        ASSERT_EQ(TqMtProfile::openAlignmentView(&view), 1);
    }
    void TearDown() override {
        TqMtProfile::closeAlignmentView();
        ProfileDataBandDraw::TearDown();
    }
    // The y of the middle of each mark text, by its station.
    std::vector<std::pair<double, double>> heights(const std::wstring& text) {
        std::vector<std::pair<double, double>> out;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kText)) {
            if (p.text != text) continue;
            const ZcGePoint3d mid = p.center + p.direction * (p.width / 2.0);
            out.push_back({std::round(view.transToStEl(mid, false).x), mid.y + p.height / 2.0});
        }
        return out;
    }
};

TEST_F(ProfileDataBandOnAlignment, ACutStationIsLabelledOnceBetweenItsStations) {
    BpdStyle style;
    bpdShowOnly(style, {5, 7});
    bpdMark(style.layoutEquation(), L"рез");
    bpdMark(style.layoutStation(), L"пк");
    draw(style, nullptr, nullptr);
    EXPECT_EQ(bpdStationsOf(placed(), L"рез"), (std::vector<double>{125}));
    EXPECT_EQ(BpdStyle::layout_data.equationLength, 50.0);
    // Marks at 100 (1+00), 150 (2+00), 250 and 350; none at the view's ends.
    EXPECT_EQ(bpdStationsOf(placed(), L"пк"), (std::vector<double>{100, 150, 250, 350}));
    // Drawn at a scale that makes it shorter than a thousandth: not labelled.
    EXPECT_TRUE(view.setScaleHorizontal(0.00001));
    draw(style, nullptr, nullptr);
    EXPECT_EQ(bpdCount(placed(), L"рез"), 0);
}

TEST_F(ProfileDataBandOnAlignment, WithoutTheEquationFlagNoDistanceCrossesAGap) {
    BpdStyle style;
    bpdShowOnly(style, {20});
    bpdMark(style.layoutDistance(), L"р");
    style.setMuteDistance(-1.0);
    style.setProfile1UsePVI(true);
    const auto profile = proftest::profileOf({{0, 100}, {120, 104}, {400, 100}});
    draw(style, profile.get(), nullptr);
    // 0-100, 150-250, 250-350, 350-400: the gap and the PVI inside it go.
    EXPECT_EQ(bpdStationsOf(placed(), L"р"), (std::vector<double>{50, 200, 300, 375}));

    style.setEquationUse(true);
    style.setDistanceSDPercent(0.5);
    draw(style, profile.get(), nullptr);
    const auto marks = heights(L"р");
    ASSERT_EQ(marks.size(), 6u);
    const double band = style.height();
    for (const auto& [station, y] : marks) {
        // Inside the equation the box is the upper half: its middle lies at
        // three quarters of the band.
        const bool inside = station > 100 && station < 150;
        EXPECT_NEAR(y, kBottom + band * (inside ? 0.75 : 0.5), 1e-6) << station;
    }
    EXPECT_EQ(BpdStyle::layout_data.bandBottomY, kBottom) << "restored after each label";
}

// The lines of a recording that are not vertical (the borders are).
std::vector<RecordedPrimitive> bpdSlanted(const RecordingWorldDraw& wd) {
    std::vector<RecordedPrimitive> out;
    for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
        if (std::fabs(p.points[0].x - p.points[1].x) > 1e-9) out.push_back(p);
    return out;
}

TEST_F(ProfileDataBandOnAlignment, ProjectCutStationsThatCannotFitLeaveACross) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicDistances);
    bpdShowOnly(style, {26, 27, 28});
    draw(style, nullptr, nullptr);
    // Room enough: the label is drawn and framed by four lines.
    ASSERT_EQ(wd.texts(), (std::vector<std::wstring>{L"50.00"}));
    EXPECT_EQ(bpdSlanted(wd).size(), 4u);

    // 50 m drawn 0.4 wide: even upright the text would fall under its
    // smallest height, so the four lines meet in the middle.
    EXPECT_TRUE(view.setScaleHorizontal(0.008));
    draw(style, nullptr, nullptr);
    EXPECT_TRUE(wd.texts().empty());
    const auto lines = bpdSlanted(wd);
    ASSERT_EQ(lines.size(), 4u);
    const double mid = (view.transToAcad(100, 0, false).x + view.transToAcad(150, 0, false).x) / 2;
    const double middle = kBottom + style.height() / 2.0;
    for (const RecordedPrimitive& line : lines)
        EXPECT_NEAR(std::hypot(line.points[1].x - mid, line.points[1].y - middle), std::sqrt(0.5),
                    1e-9);
}

TEST_F(ProfileDataBandOnAlignment, ProjectKilometresFollowTheStationIndex) {
    view.setStationElevation(0, 90, 2000, 120);
    struct Case {
        double index;
        int kilometres, stations;
    };
    // Index 100: a kilometre every 10 marks; 200: every 5; 0 (no divisor)
    // makes none.
    const Case cases[] = {{100.0, 3, 18}, {200.0, 3, 8}, {0.0, 0, -1}};
    for (const Case& c : cases) {
        TqMtProfile::closeAlignmentView();
        {
            ZcDbObjectPointer<TqDbAlignment> alignment(view.alignmentId(), ZcDb::kForWrite);
            ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
            alignment->setUseEquations(false);
            alignment->equations()[TqSt::kStationDigits2].removeAll();
            alignment->setUseStationIndex(true);
            alignment->setStationIndex(c.index);
        }
        ASSERT_EQ(TqMtProfile::openAlignmentView(&view), 1);
        BpdStyle style;
        style.setUseProjectGraphic(true);
        style.setProjKilometreFormat(L"");
        bpdShowOnly(style, {21});
        draw(style, nullptr, nullptr);
        const auto kilometres = placed();
        EXPECT_EQ(static_cast<int>(kilometres.size()), c.kilometres) << c.index;
        if (c.kilometres == 3) {
            EXPECT_EQ(bpdStationsOf(kilometres, L"1"), (std::vector<double>{1000})) << c.index;
            EXPECT_EQ(bpdStationsOf(kilometres, L"2"), (std::vector<double>{2000})) << c.index;
        }
        if (c.stations < 0) continue;
        bpdShowOnly(style, {22});
        draw(style, nullptr, nullptr);
        EXPECT_EQ(static_cast<int>(wd.count(RecordedPrimitive::Kind::kText)), c.stations)
            << c.index;
    }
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
    for (auto set :
         {&BpdStyle::setProjPointStart, &BpdStyle::setProjPointEnd,
          &BpdStyle::setProjPointVGProfile1, &BpdStyle::setProjPointVGProfile2,
          &BpdStyle::setProjPointPVIProfile2, &BpdStyle::setProjPointIntersect,
          &BpdStyle::setProjPointExtremumProfile1, &BpdStyle::setProjPointExtremumProfile2})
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

// Every point collected is written, in the order collected, none sorted
// or merged away: the start, the first PVI and its curve's ends (one point
// for a PVI without a curve) share station 0, the end and the last PVI's
// station 400. A later value at a station already written is pushed right,
// clear of the box of the first one written there.
TEST_F(ProfileDataBandDraw, ProjectElevationsWriteEveryPointThatSharesAStation) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicElevations);
    style.setProjElevationFormat(L"P2");
    const auto profile = proftest::profileOf({{0, 100}, {200, 104}, {400, 100}});
    draw(style, profile.get(), nullptr);
    const auto texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    // The start and end, the PVIs, the curves' ends.
    const std::vector<double> collected = {0, 400, 0, 200, 400, 0, 200, 400};
    ASSERT_EQ(texts.size(), collected.size());
    // Upright texts: their boxes run across x by their height.
    const auto lo = [](const RecordedPrimitive& p) { return p.center.x - p.height; };
    const auto hi = [](const RecordedPrimitive& p) { return p.center.x; };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        wchar_t expected[32];
        std::swprintf(expected, 32, L"%.2f", profile->elevationAt(collected[i]));
        EXPECT_EQ(texts[i].text, expected);
        const auto first = std::find(collected.begin(), collected.end(), collected[i]);
        const RecordedPrimitive& firstText = texts[first - collected.begin()];
        if (first - collected.begin() == static_cast<std::ptrdiff_t>(i)) {
            EXPECT_NEAR((lo(texts[i]) + hi(texts[i])) / 2.0,
                        view.transToAcad(collected[i], 0.0, false).x, 1e-6);
        } else {
            EXPECT_GE(lo(texts[i]), hi(firstText) + style.projMinTextDist() - 1e-6);
        }
    }
    // The second at a station meets the first's box enlarged by the gap.
    EXPECT_NEAR(lo(texts[2]), hi(texts[0]) + style.projMinTextDist(), 1e-6);
    EXPECT_NEAR(lo(texts[4]), hi(texts[1]) + style.projMinTextDist(), 1e-6);
}

// The stations the style names for its elevation rows are those the band
// writes at, in its order: a profile with a crest curve, by the flags of its
// ends, PVIs and curve ends, writes one value at each station listed, the
// profile's elevation there. Its tolerance is a unit of its last digit.
TEST_F(ProfileDataBandDraw, ProjectElevationsStandAtTheStationsTheStyleNames) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicElevations);
    style.setProjElevationFormat(L"P2");
    auto profile = proftest::profileOf({{0, 100}, {200, 104}, {400, 100}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                            TqRsProfilePVI::kConditionLengthProjection, 100, 0, 0));
    ZcArray<double> stations;
    style.projElevationStations(nullptr, profile.get(), nullptr, stations);
    // Its ends, its PVIs, its curve's ends, each as often as it is a point
    // of a kind.
    const std::set<double> kinds(stations.asArrayPtr(), stations.asArrayPtr() + stations.length());
    EXPECT_EQ(kinds, (std::set<double>{0, 150, 200, 250, 400}));
    draw(style, profile.get(), nullptr);
    const auto texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_EQ(static_cast<int>(texts.size()), stations.length());
    for (int i = 0; i < stations.length(); ++i) {
        wchar_t expected[32];
        std::swprintf(expected, 32, L"%.2f", profile->elevationAt(stations[i]));
        EXPECT_EQ(texts[static_cast<std::size_t>(i)].text, expected) << i;
    }
    const int all = stations.length();
    style.setProjPointStart(false);
    style.setProjPointEnd(false);
    style.projElevationStations(nullptr, profile.get(), nullptr, stations);
    EXPECT_EQ(stations.length(), all - 2);
    style.setPrecision(2);
    EXPECT_DOUBLE_EQ(style.precisionTolerance(), 0.01);
    style.setPrecision(4);
    EXPECT_DOUBLE_EQ(style.precisionTolerance(), 0.0001);
}

// The start and end values are the first profile's own, where they are in
// the view, and every value is written, pushed clear of the ones before:
// a view that cuts the profile short writes none at its own ends, and
// values crowded at the end of the profile run past the band's side
// rather than give way.
TEST_F(ProfileDataBandDraw, ProjectElevationsStandAtTheProfilesEndsAndAreAllWritten) {
    struct Case {
        const char* name;
        double viewFrom, viewTo;
        std::unique_ptr<TqDbProfile> (*profile)();
        std::vector<std::wstring> written;  // left to right
    };
    const Case cases[] = {
        {"the view cuts the profile",
         100,
         300,
         [] {
             return proftest::profileOf({{0, 100}, {200, 104}, {400, 96}});
         },
         {L"104.00"}},
        {"crowded at the end",
         0,
         400,
         [] {
             return proftest::profileOf({{0, 100}, {398, 104}, {399, 104.5}, {400, 105}});
         },
         {L"100.00", L"104.00", L"104.50", L"105.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setStationElevation(c.viewFrom, 90, c.viewTo, 120);
        BpdStyle style;
        style.setUseProjectGraphic(true);
        style.setProjectGraphicMode(BpdStyle::kProjectGraphicElevations);
        style.setProjElevationFormat(L"P2");
        // Each station once: the PVIs alone, the profile's ends among them.
        for (auto set : {&BpdStyle::setProjPointStart, &BpdStyle::setProjPointEnd,
                         &BpdStyle::setProjPointVGProfile1})
            (style.*set)(false);
        const auto profile = c.profile();
        draw(style, profile.get(), nullptr);
        auto texts = wd.ofKind(RecordedPrimitive::Kind::kText);
        std::sort(texts.begin(), texts.end(),
                  [](const auto& a, const auto& b) { return a.center.x < b.center.x; });
        std::vector<std::wstring> written;
        for (const RecordedPrimitive& t : texts) written.push_back(t.text);
        EXPECT_EQ(written, c.written);
        // Upright: each box runs across x by its text's height.
        for (std::size_t i = 1; i < texts.size(); ++i)
            EXPECT_GE(texts[i].center.x - texts[i].height,
                      texts[i - 1].center.x + style.projMinTextDist() - 1e-6);
    }
}

// A cell that the band's end cuts (its far division point beyond the
// band's range) is left out, borders and length: the band from 0 to 350
// draws the cells up to 300 and nothing of 300 to 400.
TEST_F(ProfileDataBandDraw, ProjectDistancesLeaveOutACellTheBandsEndCuts) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicDistances);
    const auto profile = proftest::profileOf({{0, 100}, {150, 104}, {400, 100}});
    wd.clear();
    EXPECT_EQ(
        style.drawBand(&wd, kBottom, &view, profile.get(), nullptr, 0, 350, 0.0, nullptr, nullptr),
        1);
    // 0-100, 100-150, 150-200, 200-300: two borders each, the two halves
    // written.
    EXPECT_EQ(wd.count(RecordedPrimitive::Kind::kPolyline), 8u);
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"50.00", L"50.00"}));
    const double end = view.transToAcad(300, 0, false).x;
    for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
        for (const ZcGePoint3d& q : p.points) EXPECT_LE(q.x, end + 1e-9);
}

// A length too wide for its cell turns upright, and where it still comes
// closer to the left border than the least distance it loses that overlap
// from its height: one overlap, not one on each side.
TEST_F(ProfileDataBandDraw, AnUprightDistanceLosesItsOverlapFromItsHeight) {
    BpdStyle style;
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpdStyle::kProjectGraphicDistances);
    style.setProjDistanceTextHeight(3.0);
    style.setProjMinTextDist(0.5);
    style.setProjMinTextHeight(0.1);
    // The cell 100-103 is drawn 3 wide.
    const auto profile = proftest::profileOf({{0, 100}, {103, 104}, {400, 100}});
    draw(style, profile.get(), nullptr);
    const double left = view.transToAcad(100, 0, false).x;
    const double right = view.transToAcad(103, 0, false).x;
    const double mid = (left + right) / 2.0;
    // How wide an upright text of the full height stands across x.
    ZcDbText upright;
    upright.setTextStyle(style.textStyle());
    upright.setHeight(style.projDistanceTextHeight());
    upright.setRotation(std::numbers::pi / 2.0);
    upright.setHorizontalMode(ZcDb::kTextMid);
    upright.setVerticalMode(ZcDb::kTextVertMid);
    upright.setTextString(L"3.00");
    upright.setAlignmentPoint(ZcGePoint3d(mid, 0, 0));
    upright.adjustAlignment(&database);
    ZcDbExtents extents;
    ASSERT_EQ(upright.getGeomExtents(extents), Zcad::eOk);
    const double over = left + style.projMinTextDist() - extents.minPoint().x;
    ASSERT_GT(over, 0.0);
    ASSERT_GT(style.projDistanceTextHeight() - 2.0 * over, style.projMinTextHeight());
    bool found = false;
    for (const RecordedPrimitive& t : wd.ofKind(RecordedPrimitive::Kind::kText)) {
        if (t.text != L"3.00") continue;
        found = true;
        EXPECT_NEAR(t.height, style.projDistanceTextHeight() - over, 1e-9);
        EXPECT_NEAR(std::fabs(t.direction.y), 1.0, 1e-9) << "upright";
    }
    EXPECT_TRUE(found);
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
