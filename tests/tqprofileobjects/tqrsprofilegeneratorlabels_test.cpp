// A profile generator's labels: the features its kinds give a label style,
// and the labels it draws into a recording context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbopen.h"

namespace {

using Gen = TqRsProfileGenerator;
using GlP2 = ZcGePoint2d;
using tqheadless::RecordingWorldDraw;

// Two things give this number: a curve value that does not apply to the curve at hand, as
// CurveValuesByTheirNames expects, and glNumber below for a variant that holds neither a double
// nor a long.
constexpr double kGlNone = -1e20;

// The module loaded; a view of stations 0 to 400 and elevations 0 to 20
// drawn 1 : 5; profiles in model space; the drawing context cleared after
// each test.
struct ProfileGeneratorLabels : proftest::LoadedDrawingTest {
    // The base fixture has to run first, since the view goes into its drawing. A fatal failure
    // there only returns from the base's own SetUp, so it is checked here before db() is used.
    void SetUp() override {
        proftest::LoadedDrawingTest::SetUp();
        if (HasFatalFailure()) return;
        auto* v = new TqDbProfileView();
        v->setStyleId(TqPfStyleManager::styleStandardIfAny(TqPf::kStyleView, db()));
        EXPECT_TRUE(v->setScale(1.0, 5.0, 1.0));
        v->setStationElevation(0, 0, 400, 20);
        // Just the id is kept. The view is opened on demand by view(), so that viewStations can
        // close it and open it for write in between.
        viewId = tqtest::addToModelSpace(db(), v);
    }
    // Order matters: the held alignment and every object in `opened` are closed first, then the
    // static drawing context is emptied so that no pointer to them reaches the next test, and the
    // base fixture comes last.
    void TearDown() override {
        TqMtProfile::closeAlignmentProfile();
        for (auto* p : opened) p->close();
        Gen::clearLayout();
        proftest::LoadedDrawingTest::TearDown();
    }

    // Opens the view for read at the first call and hands out the same pointer afterwards.
    // Entering it in `opened` leaves the closing to TearDown, so callers must not close it
    // themselves.
    TqDbProfileView* view() {
        if (!m_view) {
            EXPECT_EQ(zcdbOpenObject(m_view, viewId, ZcDb::kForRead), Zcad::eOk);
            opened.push_back(m_view);
        }
        return m_view;
    }
    // A profile of the points in model space, open for write; closed when
    // its id is asked for, so that generators can open it as their other
    // profile.
    TqDbProfile* addProfile(std::initializer_list<GlP2> points, ZcDbObjectId* id = nullptr) {
        // The smart pointer gives up the profile before it goes to model space: from then on it
        // belongs to the drawing and is reached through its id.
        auto made = proftest::profileOf(points);
        TqDbProfile* raw = made.release();
        const ZcDbObjectId added = tqtest::addToModelSpace(db(), raw);
        if (id) {
            *id = added;
            return nullptr;
        }
        TqDbProfile* profile = nullptr;
        EXPECT_EQ(zcdbOpenObject(profile, added, ZcDb::kForWrite), Zcad::eOk);
        // Stays open for write until TearDown, so a test can go on changing PVIs, curves and
        // visibility between two generations.
        opened.push_back(profile);
        return profile;
    }
    // A label style of one text showing the field at the location.
    ZcDbObjectId addStyle(unsigned location, int kind, const wchar_t* field, bool visible = true) {
        // Builds the style in memory, adds it to the database and closes it, so that a generator
        // can open it by its id. The location number becomes the text's anchor point, so where a
        // label is drawn tells which location, and so which style, was used.
        auto* style = new TqDbLabelStyle();
        style->setName(L"Проба");
        auto* text = new TqRsLabelEntityText(nullptr);
        text->setName(L"Текст");
        // The field's name and value kind are turned into a format string here, and the text keeps
        // that string; the value object itself is needed no longer than this function.
        std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, field));
        text->contents() = value->formatString();
        text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
        text->anchorPoint() = location;
        text->height() = 2.5;
        text->attachment() = TqSt::kTextAttachmentBottomLeft;
        // A layout that accepts the text takes it over; one that refuses it leaves it with this
        // function, which then has to delete it.
        if (!style->layout().append(text)) delete text;
        style->visibility() = visible;
        ZcDbObjectId id;
        // The style is added straight to the database, without a dictionary key, so a test may
        // call this several times although each style gets the same name.
        EXPECT_EQ(db()->addZcDbObject(id, style), Zcad::eOk);
        style->close();
        return id;
    }
    // A straight alignment of the length, made the profile's and held as
    // the alignment of the profile being drawn.
    void alignAlong(TqDbProfile* profile, double length) {
        // The line runs from (0, 0) to (length, 0), so a station along the alignment equals its x:
        // station 100 is the point (100, 0).
        auto* alignment = new TqDbAlignment();
        EXPECT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(0, 0, length, 0)), 1);
        profile->setAlignmentId(tqtest::addToModelSpace(db(), alignment));
        // openAlignmentProfile is given the profile alone, so the alignment id must be set before
        // it. What it holds is let go by closeAlignmentProfile in TearDown.
        EXPECT_EQ(TqMtProfile::openAlignmentProfile(profile), 1);
    }
    // The labels whose text stands at the drawing x of the station.
    static int labelsAt(const std::vector<tqheadless::RecordedPrimitive>& labels, double x) {
        // Compares x alone, within 1e-6, so two labels at one station count as 2 whatever their
        // heights. The callers use this to find repeated labels.
        int n = 0;
        for (const auto& l : labels) n += std::fabs(l.center.x - x) < 1e-6 ? 1 : 0;
        return n;
    }
    // The drawing context of the generator labelling the profile in the view.
    void labelling(Gen& g, TqDbProfile* profile) {
        // For tests that call the layout_ functions directly, without generateLabels. The station
        // or PVI index is left to the test. The context keeps the address of g, so g must outlive
        // the calls that follow.
        Gen::layout_data.generator = &g;
        Gen::layout_data.profile = profile;
        Gen::layout_data.view = view();
    }
    // The view's stations from `from` to `to` (elevations 0 to 20).
    void viewStations(double from, double to) {
        // A view still open for read could not be opened for write, so it is closed first. It also
        // leaves `opened`, or TearDown would close it a second time, and the null makes the next
        // view() open it afresh with the new range.
        if (m_view) {
            m_view->close();
            opened.erase(std::find(opened.begin(), opened.end(), m_view));
            m_view = nullptr;
        }
        TqDbProfileView* v = nullptr;
        ASSERT_EQ(zcdbOpenObject(v, viewId, ZcDb::kForWrite), Zcad::eOk);
        v->setStationElevation(from, 0, to, 20);
        v->close();
    }
    // The generator's labels in the view: the texts drawn, in order.
    std::vector<tqheadless::RecordedPrimitive> labelsOf(const Gen& g, TqDbProfile* profile) {
        // generateLabels fills the drawing context itself and clears it when done, so a test that
        // reads layout_data afterwards has to set it again. Other primitives the labels may draw
        // are filtered out.
        RecordingWorldDraw draw;
        g.generateLabels(&draw, profile, view());
        return draw.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
    }

    ZcDbObjectId viewId;
    TqDbProfileView* m_view = nullptr;
    std::vector<ZcDbObject*> opened;
};

// Accepts both number types a value function may store: a double as it is, a long converted. A
// text or an empty variant gives kGlNone, which fails a comparison with a real expected number.
double glNumber(const COleVariant& v) {
    return v.vt == VT_R8 ? v.dblVal : v.vt == VT_I4 ? v.lVal : kGlNone;
}

// ---- Locations

TEST_F(ProfileGeneratorLabels, DimensionLocationsFollowTheDimensionType) {
    TqDbProfile* profile = addProfile({{0, 10}, {400, 14}});
    Gen g;
    g.setGeneratorType(Gen::kStationMajor);
    labelling(g, profile);
    // The profile climbs 4 over 400, a grade of 0.01, so at station 100 it stands at 10 + 1 = 11,
    // the elevation expected below. Location 20 is that point on the profile, 21 its dimension
    // point.
    Gen::layout_data.station = 100.0;
    ZcGePoint2d plain, dimension;
    ASSERT_EQ(Gen::layout_FeatureGetLocation(20, plain, nullptr), 1);
    const ZcGePoint3d expected = view()->transToAcad(100.0, 11.0, true);
    EXPECT_NEAR(plain.x, expected.x, 1e-9);
    EXPECT_NEAR(plain.y, expected.y, 1e-9);
    g.setDimensionType(Gen::kDimensionOffsetUp);
    // An offset is a distance in the drawing, not an elevation: y moves by exactly 5.0 although
    // the view draws elevations at a scale of 5. Up and down differ in sign alone and leave x as
    // it is.
    g.setDimensionValue(5.0);
    ASSERT_EQ(Gen::layout_FeatureGetLocation(21, dimension, nullptr), 1);
    EXPECT_NEAR(dimension.y - plain.y, 5.0, 1e-9);
    EXPECT_NEAR(dimension.x, plain.x, 1e-9);
    g.setDimensionType(Gen::kDimensionOffsetDown);
    ASSERT_EQ(Gen::layout_FeatureGetLocation(21, dimension, nullptr), 1);
    EXPECT_NEAR(plain.y - dimension.y, 5.0, 1e-9);
    g.setDimensionType(Gen::kDimensionFixedElevation);
    // For this type the same member holds an elevation, 12.0, which goes through the view's
    // transformation. The profile's own 11 no longer matters.
    g.setDimensionValue(12.0);
    ASSERT_EQ(Gen::layout_FeatureGetLocation(21, dimension, nullptr), 1);
    EXPECT_NEAR(dimension.y, view()->transToAcad(100.0, 12.0, true).y, 1e-9);
    // Beyond the view's top: the point is set, the answer 0.
    g.setDimensionValue(120.0);
    // The view's elevations end at 20. The answer 0 says that the point is outside, yet the point
    // is still computed, so a caller must look at the answer and not at whether the point changed.
    EXPECT_EQ(Gen::layout_FeatureGetLocation(21, dimension, nullptr), 0);
    EXPECT_NEAR(dimension.y, view()->transToAcad(100.0, 120.0, true).y, 1e-9);
}

TEST_F(ProfileGeneratorLabels, LocationsWithoutAnElevationAreNone) {
    TqDbProfile* profile = addProfile({{0, 10}, {300, 14}});
    Gen g;
    labelling(g, profile);
    Gen::layout_data.station = 350.0;  // beyond the profile
    ZcGePoint2d point(7, 7);
    EXPECT_EQ(Gen::layout_FeatureGetLocation(20, point, nullptr), 0);
    // The bottom of the view is there whatever the profile.
    EXPECT_EQ(Gen::layout_FeatureGetLocation(22, point, nullptr), 1);
    // PVI locations need a PVI; an unknown number is none.
    EXPECT_EQ(Gen::layout_FeatureGetLocation(10, point, nullptr), 0);
    // The labelling helper sets no pviIndex, so the context still points at no PVI and location 10
    // has nothing to stand on. An unlisted number gives the same 0 and not a default point.
    EXPECT_EQ(Gen::layout_FeatureGetLocation(999, point, nullptr), 0);
}

TEST_F(ProfileGeneratorLabels, CurveLocationsNeedACurve) {
    TqDbProfile* profile = addProfile({{0, 10}, {200, 16}, {400, 10}});
    Gen g;
    g.setGeneratorType(Gen::kCurveCrest);
    labelling(g, profile);
    Gen::layout_data.pviIndex = 1;
    ZcGePoint2d point;
    // The index names a real PVI with a break in grade, but without a curve there is no curve
    // start, so the answer is 0. The same call succeeds below once the curve is set.
    EXPECT_EQ(Gen::layout_FeatureGetLocation(47, point, nullptr), 0);
    TqRsProfilePVI* pvi = profile->pviAt(1);
    // A projected length of 80 is laid half to each side of the PVI at 200, so the curve runs from
    // 160 to 240. Location 47 is the foot of its start, at elevation 0 on the view's bottom.
    ASSERT_TRUE(pvi->setCurve(TqRsProfilePVI::kCurveParabolic,
                              TqRsProfilePVI::kConditionLengthProjection, 80.0, 0.0, 0.0));
    ASSERT_EQ(Gen::layout_FeatureGetLocation(47, point, nullptr), 1);
    const ZcGePoint3d bottom = view()->transToAcad(pvi->curveStartStation(), 0.0, true);
    EXPECT_NEAR(point.x, bottom.x, 1e-9);
    EXPECT_NEAR(point.y, bottom.y, 1e-9);
    EXPECT_NEAR(pvi->curveStartStation(), 160.0, 1e-9);
}

// Grades 0.03 and 0.029 (a crest) and -0.03 and -0.029 (a sag): the
// parabola's vertex lies 2.4 km on, 34 m above or below the view. The
// curve's label stands at its own highest or lowest point, its end, and
// its dimension line level with that, inside the view.
TEST_F(ProfileGeneratorLabels, ACurveWithoutSummitIsLabelledAtItsOwnTop) {
    // The end elevation is the highest point of the crest and the lowest of the sag, because
    // neither curve turns before its end: 8 + 0.029 * 40 = 9.16 and 12 - 0.029 * 40 = 10.84.
    struct Case {
        const char* name;
        GlP2 first, pvi, last;
        Gen::GeneratorType type;
        double endElevation;  // 40 on from the PVI along the grade out
    };
    const Case cases[] = {
        {"crest", {0, 2}, {200, 8}, {400, 13.8}, Gen::kCurveCrest, 8 + 0.029 * 40},
        {"sag", {0, 18}, {200, 12}, {400, 6.2}, Gen::kCurveSag, 12 - 0.029 * 40},
    };
    for (const Case& c : cases) {
        TqDbProfile* profile = addProfile({c.first, c.pvi, c.last});
        TqRsProfilePVI* pvi = profile->pviAt(1);
        ASSERT_TRUE(pvi->setCurve(TqRsProfilePVI::kCurveParabolic,
                                  TqRsProfilePVI::kConditionLengthProjection, 80.0, 0.0, 0.0));
        // Guards the premise of the test. The grade changes by 0.001 over 80, a radius of 80000,
        // and 0.03 * 80000 puts the vertex 2400 past the start, far outside the curve. With a
        // vertex inside, location 49 would not have to be the end.
        ASSERT_FALSE(pvi->curveIsExtremumPointExist()) << c.name;
        Gen g;
        g.setGeneratorType(c.type);
        g.setDimensionType(Gen::kDimensionOffsetUp);
        // With an offset of zero the dimension line lies at the height of the labelled point, so
        // its two ends can be compared with end.y directly.
        g.setDimensionValue(0.0);
        labelling(g, profile);
        Gen::layout_data.pviIndex = 1;
        ZcGePoint2d top, dimensionStart, dimensionEnd;
        ASSERT_EQ(Gen::layout_FeatureGetLocation(49, top, nullptr), 1) << c.name;
        const ZcGePoint3d end = view()->transToAcad(240.0, c.endElevation, true);
        EXPECT_NEAR(top.x, end.x, 1e-6) << c.name;
        EXPECT_NEAR(top.y, end.y, 1e-6) << c.name;
        // Locations 44 and 46 are the two ends of the dimension line. They take x from the curve's
        // start at 160 and end at 240, but share one y, that of the labelled point.
        ASSERT_EQ(Gen::layout_FeatureGetLocation(44, dimensionStart, nullptr), 1) << c.name;
        ASSERT_EQ(Gen::layout_FeatureGetLocation(46, dimensionEnd, nullptr), 1) << c.name;
        EXPECT_NEAR(dimensionStart.x, view()->transToAcad(160.0, 0.0, true).x, 1e-6) << c.name;
        EXPECT_NEAR(dimensionStart.y, end.y, 1e-6) << c.name;
        EXPECT_NEAR(dimensionEnd.x, end.x, 1e-6) << c.name;
        EXPECT_NEAR(dimensionEnd.y, end.y, 1e-6) << c.name;
        // g ends with this pass of the loop, so the context must drop its address before the next
        // pass adds another profile.
        Gen::clearLayout();
    }
}

// ---- Values

TEST_F(ProfileGeneratorLabels, CurveValuesByTheirNames) {
    TqDbProfile* profile = addProfile({{0, 10}, {200, 16}, {400, 10}, {600, 16}});
    Gen::layout_data.profile = profile;
    TqRsProfilePVI* crest = profile->pviAt(1);
    ASSERT_TRUE(crest->setCurve(TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kConditionRadius,
                                500.0, 0.0, 0.0));
    const double radius = crest->curveRadius();
    // The radius may carry a sign, so its size is checked. The curvature below is expected with
    // the sign of curveRadius(), while the radius shown in a label is the positive 500.
    ASSERT_NEAR(std::fabs(radius), 500.0, 1e-6);
    COleVariant v;
    ASSERT_EQ(Gen::layout_FeatureGetValueCurve(crest, L"Кривизна", v, nullptr), 1);
    EXPECT_NEAR(glNumber(v), 1.0 / radius, 1e-12);
    ASSERT_EQ(Gen::layout_FeatureGetValueCurve(crest, L"Радиус кривой", v, nullptr), 1);
    EXPECT_NEAR(glNumber(v), 500.0, 1e-6);
    // A curve that is not asymmetric still answers 1, with kGlNone as the value. The PVI without a
    // curve below answers 0 for the same name: the return value tells whether there is a curve,
    // the variant whether the field applies to it.
    ASSERT_EQ(Gen::layout_FeatureGetValueCurve(crest, L"Длина асимметричный кривой 1", v, nullptr),
              1);
    EXPECT_EQ(glNumber(v), kGlNone);
    TqRsProfilePVI* plain = profile->pviAt(2);
    EXPECT_EQ(Gen::layout_FeatureGetValueCurve(plain, L"Длина асимметричный кривой 1", v, nullptr),
              0);
    ASSERT_TRUE(plain->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 60.0, 0.0, 0.0));
    ASSERT_EQ(Gen::layout_FeatureGetValueCurve(plain, L"Тип кривой", v, nullptr), 1);
    EXPECT_EQ(v, COleVariant(L"Парабола"));
    // An unknown name succeeds and leaves the variant alone.
    COleVariant untouched(42.0);
    // The name lacks a single letter of a real one, so this also shows that names are compared
    // whole, not by a close match. The 42.0 put in beforehand proves that nothing was written.
    EXPECT_EQ(Gen::layout_FeatureGetValueCurve(plain, L"Радиус кривй", untouched, nullptr), 1);
    EXPECT_EQ(glNumber(untouched), 42.0);
    // The name is a valid one here, so the 0 comes from the missing PVI.
    EXPECT_EQ(Gen::layout_FeatureGetValueCurve(nullptr, L"Радиус кривой", v, nullptr), 0);
}

TEST_F(ProfileGeneratorLabels, FeatureSetsHoldTheirValuesAndLocations) {
    TqStFeatureData data;
    Gen::connectToLabelStyleDataPVI(data);
    EXPECT_EQ(data.valueCount(), 14);
    EXPECT_EQ(data.locationCount(), 5);
    EXPECT_EQ(data.locationNumber(4), 14u);
    // With false the set is replaced, not extended: 14 PVI values and 5 locations become 30 and
    // 11, not 44 and 16.
    Gen::connectToLabelStyleDataCurve(data, false);
    ASSERT_EQ(data.valueCount(), 30);
    EXPECT_EQ(data.locationCount(), 11);
    for (int i = 0; i < 30; ++i) {
        // Five curve values are in the set but not offered in the editor. They still take up a
        // position, so the indices here follow the order in which values are added and shift if
        // one is inserted before them.
        const bool hidden = i == 10 || i == 12 || i == 16 || i == 22 || i == 23;
        EXPECT_EQ(data.valueUseInEditor(i), hidden ? 0 : 1) << i;
    }
    EXPECT_EQ(data.valueAt(14)->valueType(), TqSt::kValueDouble);
    // Appending adds the values and takes nothing away.
    Gen::connectToLabelStyleDataTangent(data, true);
    // 30 curve values and 8 tangent values. The locations stay at the curve's 11, and appending
    // the curve's values again gives 38 + 30 = 68, with no check for names already there.
    EXPECT_EQ(data.valueCount(), 38);
    EXPECT_EQ(data.locationCount(), 11);
    Gen::connectToLabelStyleDataCurve(data, true);
    EXPECT_EQ(data.valueCount(), 68);
    // This set has no append flag and starts anew, so the 68 values shrink to its own 5.
    Gen::connectToLabelStyleDataVGP(data);
    EXPECT_EQ(data.valueCount(), 5);
    EXPECT_EQ(data.locationCount(), 5);
}

TEST_F(ProfileGeneratorLabels, VGPValuesCompareRoundedElevations) {
    TqDbProfile* mine = addProfile({{0, 10.004}, {400, 14}});
    TqDbProfile* other = addProfile({{0, 9.0}, {400, 9.0}});
    Gen::layout_data.profile = mine;
    Gen::layout_data.otherProfile = other;
    Gen::layout_data.station = 0.0;
    COleVariant v;
    ASSERT_EQ(Gen::layout_FeatureGetValueVGP(L"Разность отметок Этот - Другой", v, nullptr), 1);
    // The elevation is rounded before the subtraction, not the difference after it, so that a
    // label's difference agrees with the elevations printed beside it. The third decimal in 10.004
    // gives the rounding something to act on.
    EXPECT_NEAR(glNumber(v), tqstRoundProfileElevation(10.004) - 9.0, 1e-12);
    ASSERT_EQ(Gen::layout_FeatureGetValueVGP(L"Разность отметок Другой - Этот", v, nullptr), 1);
    EXPECT_NEAR(glNumber(v), 9.0 - tqstRoundProfileElevation(10.004), 1e-12);
    Gen::layout_data.otherProfile = nullptr;
    EXPECT_EQ(Gen::layout_FeatureGetValueVGP(L"Отметка другого профиля", v, nullptr), 0);
    Gen::layout_data.station = 500.0;
    // Each elevation needs its own source: the other profile's value fails when there is no other
    // profile, and this profile's value fails at 500, past its end at 400.
    EXPECT_EQ(Gen::layout_FeatureGetValueVGP(L"Отметка этого профиля", v, nullptr), 0);
}

// ---- Generation

TEST_F(ProfileGeneratorLabels, ACrestGeneratorLabelsTheCrestOnly) {
    ZcDbObjectId otherId;
    addProfile({{0, 5}, {400, 5}}, &otherId);
    // The PVI at 100 is a crest and the one at 200 a sag. Both get curves of 40, from 80 to 120
    // and from 180 to 220, so what separates the two generators is the direction of the bend.
    TqDbProfile* profile = addProfile({{0, 10}, {100, 16}, {200, 10}, {300, 16}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 40.0, 0, 0));
    ASSERT_TRUE(profile->pviAt(2)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 40.0, 0, 0));
    Gen g;
    g.setGeneratorType(Gen::kCurveCrest);
    // Location 40 is the start of the curve, so the crest's label is expected at 80 and the sag's
    // at 180.
    g.setStyleId(addStyle(40, 11, L"Пикет начала кривой"));
    auto labels = labelsOf(g, profile);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].center.x,
                view()->transToAcad(profile->pviAt(1)->curveStartPoint(), true).x, 1e-6);
    g.setProfile(otherId);
    // Giving a curve generator another profile adds no labels: it still draws the single crest of
    // the profile passed in.
    EXPECT_EQ(labelsOf(g, profile).size(), 1u);
    g.setGeneratorType(Gen::kCurveSag);
    labels = labelsOf(g, profile);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].center.x,
                view()->transToAcad(profile->pviAt(2)->curveStartPoint(), true).x, 1e-6);
    // The drawing context is cleared afterwards.
    EXPECT_EQ(Gen::layout_data.generator, nullptr);
    EXPECT_EQ(Gen::layout_data.profile, nullptr);
    // No PVI is -1 and not 0, since 0 is the index of the first PVI.
    EXPECT_EQ(Gen::layout_data.pviIndex, -1);
    EXPECT_EQ(Gen::layout_data.otherProfile, nullptr);
}

// A curve is labelled only in a view that shows both its ends: one whose
// start or end falls inside the curve (the crest of 80 to 120) labels it
// nowhere.
TEST_F(ProfileGeneratorLabels, ACurveIsLabelledOnlyInAViewThatShowsBothItsEnds) {
    struct Case {
        double from, to;
        std::size_t labels;
    };
    // The curve runs from 80 to 120. A view of exactly that range labels it, so the limits are
    // inclusive, while missing either end by 0.01 is enough to lose the label. The view from 90 to
    // 110 lies wholly inside the curve and shows neither end.
    const Case cases[] = {{0, 400, 1},  {80, 120, 1},   {0, 100, 0},     {100, 400, 0},
                          {90, 110, 0}, {0, 119.99, 0}, {80.01, 400, 0}, {130, 400, 0}};
    TqDbProfile* profile = addProfile({{0, 10}, {100, 16}, {200, 10}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 40.0, 0, 0));
    ASSERT_NEAR(profile->pviAt(1)->curveStartStation(), 80.0, 1e-9);
    Gen g;
    g.setGeneratorType(Gen::kCurveCrest);
    g.setStyleId(addStyle(40, 11, L"Пикет начала кривой"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.from << " to " << c.to);
        // The range changes before labelsOf asks for the view, which opens it again. Profile,
        // generator and style stay the same throughout, so the view alone decides the result.
        viewStations(c.from, c.to);
        EXPECT_EQ(labelsOf(g, profile).size(), c.labels);
    }
}

// A curve's end locations stand at its own ends, also where the view does
// not reach them: outside the view they are set and answer 0.
TEST_F(ProfileGeneratorLabels, ACurvesEndLocationsStandAtItsOwnEnds) {
    TqDbProfile* profile = addProfile({{0, 10}, {100, 16}, {200, 10}});
    TqRsProfilePVI* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(TqRsProfilePVI::kCurveParabolic,
                              TqRsProfilePVI::kConditionLengthProjection, 40.0, 0, 0));
    // Has to come before labelling(): that puts the open view's pointer into the context, and this
    // call closes the open view.
    viewStations(0, 100);
    Gen g;
    g.setGeneratorType(Gen::kCurveCrest);
    labelling(g, profile);
    Gen::layout_data.pviIndex = 1;
    // The transformation also works for stations the view does not show, so 120 has a drawing x
    // although the view ends at 100.
    const double start = view()->transToAcad(80.0, 0.0, true).x;
    const double end = view()->transToAcad(120.0, 0.0, true).x;
    struct Case {
        unsigned location;
        int inside;
        double x;
    };
    for (const Case& c : {Case{40, 1, start}, Case{47, 1, start}, Case{44, 1, start},
                          Case{41, 0, end}, Case{48, 0, end}, Case{46, 0, end}}) {
        SCOPED_TRACE(c.location);
        // A start value far from the expected x, so a location that answered 0 without setting the
        // point would fail the comparison below.
        ZcGePoint2d point(-7, -7);
        EXPECT_EQ(Gen::layout_FeatureGetLocation(c.location, point, nullptr), c.inside);
        EXPECT_NEAR(point.x, c.x, 1e-6);
    }
}

TEST_F(ProfileGeneratorLabels, PVILabelsLeaveOutCurvesUnlessAsked) {
    TqDbProfile* profile = addProfile({{0, 10}, {100, 16}, {200, 10}, {300, 12}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 40.0, 0, 0));
    // Of the four PVIs, 100 now has a curve and 200 is hidden. That leaves 0 and 300 for the plain
    // generator. Asking for labels in curves brings back 100 but not 200, which makes 3.
    profile->pviAt(2)->setVisibility(false);
    Gen g;  // PVIs
    g.setStyleId(addStyle(10, 5, L"Отметка точки перелома"));
    EXPECT_EQ(labelsOf(g, profile).size(), 2u);  // the ends
    g.setShowPVILabelInCurve(true);
    EXPECT_EQ(labelsOf(g, profile).size(), 3u);
    // The generator's own end counts once it no longer uses the profile's. With 250 the PVI at 300
    // drops out, and 0 and 100 remain.
    g.setUseEnd(false);
    g.setEnd(250.0);
    EXPECT_EQ(labelsOf(g, profile).size(), 2u);
    g.setVisibility(false);
    EXPECT_EQ(labelsOf(g, profile).size(), 0u);
}

TEST_F(ProfileGeneratorLabels, TangentsOfNoLengthOrAfterAHiddenPVIHaveNoLabel) {
    TqDbProfile* profile = addProfile({{0, 10}, {100, 16}, {200, 10}, {300, 12}});
    // The curve at 100 reaches the next curve's start: no straight between.
    ASSERT_TRUE(profile->pviAt(1)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 100.0, 0, 0));
    ASSERT_TRUE(profile->pviAt(2)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 100.0, 0, 0));
    // With false the straight is measured between the curves, not between the PVIs. The curves run
    // from 50 to 150 and from 150 to 250, so nothing is left although the PVIs are 100 apart.
    const ZcGeLineSeg2d zero = profile->pviAt(2)->tangentBefore(false);
    ASSERT_NEAR(zero.length(), 0.0, 1e-9);
    Gen g;
    g.setGeneratorType(Gen::kTangent);
    g.setStyleId(addStyle(31, 10, L"Уклон"));
    // Of the three tangents, 0 to 50 and 250 to 300 have a length and get a label; the empty one
    // at 150 is skipped.
    EXPECT_EQ(labelsOf(g, profile).size(), 2u);
    profile->pviAt(0)->setVisibility(false);
    // A hidden PVI takes away the tangent that follows it, here 0 to 50, so the last tangent alone
    // is labelled.
    EXPECT_EQ(labelsOf(g, profile).size(), 1u);
}

TEST_F(ProfileGeneratorLabels, VGPointsOfBothProfilesAreLabelledOnceBySign) {
    ZcDbObjectId otherId;
    // Both profiles break at 200, where they meet at 12.
    addProfile({{0, 8}, {200, 12}, {400, 8}}, &otherId);
    // This profile minus the other gives 10 - 8 = 2 at 0, 12 - 12 = 0 at 200 and 14 - 8 = 6 at
    // 400. The zero counts as positive, which is why the positive generator draws three labels and
    // the negative one none.
    TqDbProfile* profile = addProfile({{0, 10}, {200, 12}, {400, 14}});
    Gen g;
    g.setGeneratorType(Gen::kVGPPositive);
    g.setStyleId(addStyle(50, 11, L"Значение пикета"));
    // Without the other profile nothing.
    EXPECT_EQ(labelsOf(g, profile).size(), 0u);
    g.setProfile(otherId);
    // 0, 200 and 400 of this profile; 200 of the other is not repeated.
    // This profile is above or level everywhere.
    EXPECT_EQ(labelsOf(g, profile).size(), 3u);
    g.setGeneratorType(Gen::kVGPNegative);
    EXPECT_EQ(labelsOf(g, profile).size(), 0u);
}

TEST_F(ProfileGeneratorLabels, WorkElevationStylesGoBySign) {
    ZcDbObjectId otherId;
    addProfile({{0, 10}, {400, 10}}, &otherId);
    // Above the other at 0, a hair above it at 200 (within the tolerance),
    // below it at 400.
    TqDbProfile* profile = addProfile({{0, 12}, {200, 10 + 1e-12}, {400, 8}});
    Gen g;
    g.setGeneratorType(Gen::kWorkElevation);
    g.setProfile(otherId);
    // Turns off each kind of work point but the PVIs of this profile, so exactly the stations 0,
    // 200 and 400 are labelled. A kind left on would add labels and upset the counts.
    for (auto on :
         {&Gen::setWorkPointStart, &Gen::setWorkPointEnd, &Gen::setWorkPointKilometre,
          &Gen::setWorkPointStationMajor, &Gen::setWorkPointStationMinor,
          &Gen::setWorkPointPVIProfile2, &Gen::setWorkPointVGProfile1, &Gen::setWorkPointVGProfile2,
          &Gen::setWorkPointStationData, &Gen::setWorkPointIntersect,
          &Gen::setWorkPointExtremumProfile1, &Gen::setWorkPointExtremumProfile2})
        (g.*on)(false);
    g.setUseWorkElevationStyles(true);
    // The styles use different locations so that a label's height shows which one was taken: 50
    // stands on this profile, 52 on the other. At 400 the label is expected at the other's 10, not
    // at this profile's 8.
    g.setStylePositive(addStyle(50, 5, L"Отметка этого профиля"));
    g.setStyleNegative(addStyle(52, 5, L"Отметка другого профиля"));
    auto labels = labelsOf(g, profile);
    // No zero style: the hair above takes the positive style.
    ASSERT_EQ(labels.size(), 3u);
    const double y0 = view()->transToAcad(0.0, 12.0, true).y;
    const double y200 = view()->transToAcad(200.0, 10.0, true).y;
    const double y400 = view()->transToAcad(400.0, 10.0, true).y;
    EXPECT_NEAR(labels[0].center.y, y0, 1e-3);
    EXPECT_NEAR(labels[1].center.y, y200, 1e-3);
    EXPECT_NEAR(labels[2].center.y, y400, 1e-3);
    // Once a zero style exists, the difference of 1e-12 at 200 counts as zero. Its location 22 is
    // the bottom of the view, so that label moves down to elevation 0 while the count stays at 3.
    g.setStyleZero(addStyle(22, 5, L"Отметка этого профиля"));
    labels = labelsOf(g, profile);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_NEAR(labels[1].center.y, view()->transToAcad(200.0, 0.0, true).y, 1e-3);
}

TEST_F(ProfileGeneratorLabels, StartAndEndOfAnOffsetProfileUseTheOffsetRange) {
    TqDbProfile* profile = addProfile({{0, 10}, {400, 14}});
    Gen g;
    g.setGeneratorType(Gen::kStartEnd);
    g.setStyleId(addStyle(20, 11, L"Значение пикета"));
    auto labels = labelsOf(g, profile);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(labels[0].center.x, view()->transToAcad(0.0, 10.0, true).x, 1e-6);
    // The type is what brings the offset stations in. The profile's points do not change, but its
    // labelled range shrinks from 0 to 400 down to 50 to 300, still with one label at each end.
    profile->setProfileType(TqPf::kProfileOffset);
    profile->setOffsetStartStation(50.0);
    profile->setOffsetEndStation(300.0);
    labels = labelsOf(g, profile);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(labels[0].center.x, view()->transToAcad(50.0, 11.0, true).x, 1e-6);
    EXPECT_NEAR(labels[1].center.x, view()->transToAcad(300.0, 13.0, true).x, 1e-6);
}

TEST_F(ProfileGeneratorLabels, AStyleThatDoesNotOpenOrIsHiddenDrawsNothing) {
    TqDbProfile* profile = addProfile({{0, 10}, {400, 14}});
    // The loop variable is an int so that a failure prints the type as a number; it is cast back
    // for the setter.
    for (int type : {Gen::kPVI, Gen::kTangent, Gen::kStartEnd, Gen::kCurveCrest}) {
        Gen g;
        g.setGeneratorType(static_cast<Gen::GeneratorType>(type));
        EXPECT_EQ(labelsOf(g, profile).size(), 0u) << type;  // a null style
        g.setStyleId(addStyle(20, 11, L"Значение пикета", false));
        EXPECT_EQ(labelsOf(g, profile).size(), 0u) << type;
    }
    // Opening a null style id must be handled quietly: no label is drawn and nothing is reported
    // as an abort.
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileGeneratorLabels, MajorStationsLeaveOutTheFirstAndLastPVI) {
    // PVIs at 0 and 300 on major stations; 400 lies beyond the profile.
    TqDbProfile* profile = addProfile({{0, 10}, {300, 13}});
    alignAlong(profile, 400.0);
    Gen g;
    g.setGeneratorType(Gen::kStationMajor);
    g.setStyleId(addStyle(20, 11, L"Значение пикета"));
    auto labels = labelsOf(g, profile);
    // The major stations of the alignment are 0, 100, 200, 300 and 400. The profile's first and
    // last PVIs take out 0 and 300, and at 400 there is no elevation, so 100 and 200 remain.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labelsAt(labels, view()->transToAcad(100.0, 11.0, true).x), 1);
    EXPECT_EQ(labelsAt(labels, view()->transToAcad(200.0, 12.0, true).x), 1);
    // A minor generator whose step gives no list draws nothing; one of 50
    // adds the stations between.
    auto* minor = new Gen();
    minor->setGeneratorType(Gen::kStationMinor);
    minor->setStyleId(addStyle(20, 11, L"Значение пикета"));
    minor->setStep(0.0);
    // The generator works with this very object and not with a copy: the step set through the
    // pointer after the append changes the next generation.
    g.minorAppend(minor);
    EXPECT_EQ(labelsOf(g, profile).size(), 2u);
    minor->setStep(50.0);
    labels = labelsOf(g, profile);
    // A step of 50 adds 50, 150 and 250 to 100 and 200. Stations that are already major are not
    // labelled a second time.
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_EQ(labelsAt(labels, view()->transToAcad(250.0, 12.5, true).x), 1);
}

TEST_F(ProfileGeneratorLabels, AKilometreThatIsAMajorStationIsLabelledTwice) {
    ZcDbObjectId otherId;
    addProfile({{0, 5}, {1500, 5}}, &otherId);
    TqDbProfile* profile = addProfile({{0, 10}, {1500, 12}});
    alignAlong(profile, 1500.0);
    {
        // The view is upgraded in place and not closed, so the pointer that view() hands out stays
        // valid. It must reach 1500, since stations beyond its range would not be labelled.
        TqDbProfileView* v = view();
        ASSERT_EQ(v->upgradeOpen(), Zcad::eOk);
        v->setStationElevation(0, 0, 1500, 20);
        v->downgradeOpen();
    }
    Gen g;
    g.setGeneratorType(Gen::kWorkElevation);
    g.setProfile(otherId);
    g.setStyleId(addStyle(50, 11, L"Значение пикета"));
    // Leaves the kilometres and the major stations on, the two kinds whose stations coincide.
    for (auto off : {&Gen::setWorkPointStart, &Gen::setWorkPointEnd, &Gen::setWorkPointStationMinor,
                     &Gen::setWorkPointPVIProfile1, &Gen::setWorkPointPVIProfile2,
                     &Gen::setWorkPointVGProfile1, &Gen::setWorkPointVGProfile2,
                     &Gen::setWorkPointStationData, &Gen::setWorkPointIntersect,
                     &Gen::setWorkPointExtremumProfile1, &Gen::setWorkPointExtremumProfile2})
        (g.*off)(false);
    const auto labels = labelsOf(g, profile);
    auto xAt = [&](double s) { return view()->transToAcad(s, profile->elevationAt(s), true).x; };
    EXPECT_EQ(labelsAt(labels, xAt(1000.0)), 2);
    EXPECT_EQ(labelsAt(labels, xAt(0.0)), 2);
    EXPECT_EQ(labelsAt(labels, xAt(500.0)), 1);
    // Majors at each 100 from 0 to 1500 make 16, kilometres at 0 and 1000 make 2. Unlike a major
    // station generator, this one also labels the ends of the profile.
    EXPECT_EQ(labels.size(), 18u);  // 16 major stations and 2 kilometres
}

TEST_F(ProfileGeneratorLabels, PVIAndTangentValuesComeFromThePVIAtTheIndex) {
    ZcDbObjectId otherId;
    addProfile({{0, 9}, {400, 9}}, &otherId);
    TqDbProfile* profile = addProfile({{0, 10}, {100, 12.004}, {300, 11}});
    TqDbProfile* other = nullptr;
    ASSERT_EQ(zcdbOpenObject(other, otherId, ZcDb::kForRead), Zcad::eOk);
    opened.push_back(other);
    Gen::layout_data.profile = profile;
    Gen::layout_data.view = view();
    Gen::layout_data.otherProfile = other;
    COleVariant v;
    Gen::layout_data.pviIndex = -1;
    EXPECT_EQ(Gen::layout_FeatureGetValuePVI(L"Отметка точки перелома", v, nullptr), 0);
    Gen::layout_data.pviIndex = 1;
    const TqRsProfilePVI* pvi = profile->pviAt(1);
    ASSERT_EQ(Gen::layout_FeatureGetValuePVI(L"Номер точки перелома", v, nullptr), 1);
    // The number shown counts from 1, so index 1 reads as 2.
    EXPECT_EQ(glNumber(v), 2.0);
    ASSERT_EQ(Gen::layout_FeatureGetValuePVI(L"Входной уклон", v, nullptr), 1);
    EXPECT_EQ(glNumber(v), pvi->gradeIn(1));
    ASSERT_EQ(Gen::layout_FeatureGetValuePVI(L"Разность отметок Другой - Этот", v, nullptr), 1);
    EXPECT_NEAR(glNumber(v), 9.0 - tqstRoundProfileElevation(12.004), 1e-12);
    // No curve at the PVI: no elevation on a curve.
    EXPECT_EQ(Gen::layout_FeatureGetValuePVI(L"Отметка на кривой", v, nullptr), 0);
    // Without a stationing the station shows as a plain station value.
    ASSERT_EQ(Gen::layout_FeatureGetValuePVI(L"Пикет точки перелома", v, nullptr), 1);
    const std::unique_ptr<TqStValue> plain(tqstDefaultValue(TqSt::kValueStation));
    // The station comes back as text, formatted by the default station value, and not as a number
    // that glNumber could read.
    EXPECT_EQ(v, COleVariant(plain->valueString(100.0)));
    // The tangent ending at the PVI, and its neighbours.
    ASSERT_EQ(Gen::layout_FeatureGetValueTangent(L"Длина горизонтальной проекции", v, nullptr), 1);
    EXPECT_NEAR(glNumber(v), 100.0, 1e-9);
    ASSERT_EQ(Gen::layout_FeatureGetValueTangent(L"Изменение отметки", v, nullptr), 1);
    // The change is 12.004 - 10 with its third decimal kept: a tangent's rise comes from the
    // elevations as they are, unlike the difference between two profiles above, which rounds
    // first.
    EXPECT_NEAR(glNumber(v), 2.004, 1e-9);
    ASSERT_EQ(Gen::layout_FeatureGetValueTangent(L"Отметка следующей точки перелома", v, nullptr),
              1);
    EXPECT_EQ(glNumber(v), 11.0);
    // 2 is the last PVI, so there is no next one and the value fails. The index stays at 2 for the
    // direction below, which makes the tangent in question the one from 100 to 300.
    Gen::layout_data.pviIndex = 2;
    EXPECT_EQ(Gen::layout_FeatureGetValueTangent(L"Пикет следующей точки перелома", v, nullptr), 0);
    // A tangent label turns with the tangent as the view draws it.
    Gen g;
    g.setGeneratorType(Gen::kTangent);
    Gen::layout_data.generator = &g;
    ZcGeVector2d direction(9, 9);
    EXPECT_EQ(Gen::layout_FeatureGetDirection(direction), 1);
    const ZcGePoint3d from = view()->transToAcad(100.0, 12.004, true);
    const ZcGePoint3d to = view()->transToAcad(300.0, 11.0, true);
    // The direction is the difference of the two transformed ends, so it includes the view's
    // vertical scale and is not brought to unit length. A generator of PVI labels gives the plain
    // horizontal (1, 0) instead.
    EXPECT_NEAR(direction.x, to.x - from.x, 1e-9);
    EXPECT_NEAR(direction.y, to.y - from.y, 1e-9);
    g.setGeneratorType(Gen::kPVI);
    EXPECT_EQ(Gen::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d(1, 0));
}

TEST_F(ProfileGeneratorLabels, GeometryPointsOfThePlanAreLabelledWhereTheProfileIs) {
    TqDbProfile* profile = addProfile({{0, 10}, {350, 12}});
    auto* alignment = new TqDbAlignment();
    ASSERT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 200, 0)), 1);
    // The second line turns off at a right angle where the first ends, which makes a joint at
    // station 200 and brings the plan to 400.
    ASSERT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(200, 0, 200, 200)), 1);
    profile->setAlignmentId(tqtest::addToModelSpace(db(), alignment));
    ASSERT_EQ(TqMtProfile::openAlignmentProfile(profile), 1);
    Gen g;
    g.setGeneratorType(Gen::kHGP);
    g.setStyleId(addStyle(160, 11, L"Значение пикета"));
    // The joints at 0, 200 and 400: the profile ends at 350.
    auto labels = labelsOf(g, profile);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labelsAt(labels, view()->transToAcad(200.0, profile->elevationAt(200.0), true).x), 1);
    g.setUseStart(false);
    // The start counts once the profile's own is switched off. It removes the joint at 0 and
    // leaves the one at 200.
    g.setStart(100.0);
    EXPECT_EQ(labelsOf(g, profile).size(), 1u);
    // Its values: the plan's point and direction at the station.
    Gen::layout_data.station = 100.0;
    COleVariant v;
    ASSERT_EQ(Gen::layout_FeatureGetValueHGP(L"Координата - Восток", v, nullptr), 1);
    EXPECT_NEAR(glNumber(v), 100.0, 1e-9);
    ASSERT_EQ(Gen::layout_FeatureGetValueHGP(L"Направление", v, nullptr), 1);
    // The first line points along x, a direction of 0 radians. The label's value is that angle
    // converted to an azimuth, so it is compared after the same conversion.
    EXPECT_NEAR(glNumber(v), tqgeDirectionToAzimuth(0.0, false, M_PI / 2, true), 1e-12);
}

}  // namespace
