// Label generators drawing their labels along an alignment: start and end,
// major and minor stations with kilometres, geometry points, and what the
// feature callbacks answer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "alignmenttesting.h"
#include "com/colevariant.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqststationequation.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;
using Generator = TqRsAlignmentGenerator;

// Generation passes its values to the label callbacks through the static layout_data. That record
// outlives a test, so it is cleared on both sides of each one.
struct GeneratorDrawing : aligntest::AlignmentDrawing {
    ZcDbObjectId stationStyle, kilometreStyle, markerStyle, alignmentId;
    RecordingWorldDraw draw;

    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        // The literal prefixes tell the drawn texts apart: counting texts by their start shows
        // which style made them.
        stationStyle = textStyle(L"ПК <[Значение пикета]>");
        kilometreStyle = textStyle(L"КМ <[Номер километра]>");
        markerStyle = tqtest::addObject(db(), new TqDbMarkerStyle());
        Generator::layout_data.clear();
    }
    void TearDown() override {
        Generator::layout_data.clear();
        aligntest::AlignmentDrawing::TearDown();
    }
    // A label style with one text of the contents.
    ZcDbObjectId textStyle(const wchar_t* contents) {
        auto* style = new TqDbLabelStyle();
        auto* text = new TqRsLabelEntityText();
        text->contents() = CString(contents);
        // A non-fatal check, since the fatal ones can be used only in functions that return void.
        EXPECT_TRUE(style->layout().append(text));
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        return tqtest::addObject(db(), style);
    }
    void addStraight(double length) {
        auto* alignment = new TqDbAlignment();
        ASSERT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(0, 0, length, 0)), 1);
        alignmentId = tqtest::addToModelSpace(db(), alignment);
    }
    // Replaces the target of run(): the alignment added last is the one labelled, although an
    // earlier one stays in the drawing.
    void addCurvedPlan() {
        auto* alignment = new TqDbAlignment();
        aligntest::buildPlan(alignment->plan());
        alignmentId = tqtest::addToModelSpace(db(), alignment);
    }
    Generator generator(Generator::GeneratorType type, const ZcDbObjectId& style) {
        Generator g;
        g.setGeneratorType(type);
        g.setStyleId(style);
        return g;
    }
    void run(const Generator& g) {
        // The alignment is open for read only during this call, so a test can open it for write
        // between two runs.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
        g.generateLabels(&draw, alignment.object());
    }
    // The x of every marker circle drawn, in order.
    std::vector<double> markerXs() const {
        std::vector<double> xs;
        for (const RecordedPrimitive& p : draw.ofKind(Kind::kCircle)) xs.push_back(p.center.x);
        return xs;
    }
    std::size_t textsStartingWith(const std::wstring& prefix) const {
        const std::vector<std::wstring> texts = draw.texts();
        return static_cast<std::size_t>(std::count_if(
            texts.begin(), texts.end(), [&](const auto& t) { return t.rfind(prefix, 0) == 0; }));
    }
};

void expectNear(const std::vector<double>& actual, std::initializer_list<double> expected) {
    // Fatal, because the loop reads `actual` by the index of the expected values.
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t i = 0;
    for (double e : expected) EXPECT_NEAR(actual[i++], e, 1e-6) << i;
}

TEST_F(GeneratorDrawing, AnInvisibleGeneratorOrAMinorOneAloneDrawsNothing) {
    addStraight(300);
    Generator g = generator(Generator::kStationMajor, stationStyle);
    g.setMarkerStyleId(markerStyle);
    g.setVisibility(false);
    // A marker value: finding 123 after the run shows that an invisible generator returns before
    // it touches the shared record.
    Generator::layout_data.station = 123;
    run(g);
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_EQ(Generator::layout_data.station, 123);
    Generator::layout_data.clear();
    // Minor stations are drawn only as part of a major generator, which supplies the range and the
    // stations to leave out.
    Generator minor = generator(Generator::kStationMinor, stationStyle);
    minor.setMarkerStyleId(markerStyle);
    run(minor);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(GeneratorDrawing, MajorAndMinorStationsSkipThePlanEndsAndFollowTheMajorRange) {
    addStraight(300);
    Generator major = generator(Generator::kStationMajor, stationStyle);
    // The step of a major generator does not move its labels.
    major.setStep(70);
    major.setMarkerStyleId(markerStyle);
    run(major);
    // Stations every 100 on a length of 300 would be 0, 100, 200 and 300; the two plan ends are
    // left to the start and end kind. A step of 70 taken into account would give 70, 140 and so
    // on.
    expectNear(markerXs(), {100, 200});
    EXPECT_EQ(textsStartingWith(L"ПК "), 2u);
    EXPECT_EQ(Generator::layout_data.alignment, nullptr) << "cleared after the generation";
    for (const RecordedPrimitive& p : draw.primitives())
        EXPECT_EQ(p.marker, Generator::kLabelMarker);

    // Minors between the majors, within the major's range (its end at 150),
    // not their own.
    draw.clear();
    // Without a marker on the major, the circles counted from here on come from the minor alone.
    major.setMarkerStyleId(ZcDbObjectId());
    // The flag off: the generator's own end bounds it, not the alignment's.
    major.setUseEnd(false);
    major.setEnd(150);
    auto* minor = new Generator();
    minor->setGeneratorType(Generator::kStationMinor);
    minor->setStyleId(stationStyle);
    minor->setStep(20);
    minor->setMarkerStyleId(markerStyle);
    // This range is a decoy: if the minor's own end of 30 were used, only station 20 would be
    // drawn.
    minor->setUseEnd(false);
    minor->setEnd(30);
    major.minorAppend(minor);
    run(major);
    // Multiples of 20 up to the major's end at 150; 100 is missing because a major label stands
    // there.
    expectNear(markerXs(), {20, 40, 60, 80, 120, 140});
    // A minor step of 0 gives no minor stations.
    draw.clear();
    minor->setStep(0);
    run(major);
    EXPECT_TRUE(markerXs().empty());
    // With the end at 150 only the major station at 100 is left.
    EXPECT_EQ(textsStartingWith(L"ПК "), 1u);
}

TEST_F(GeneratorDrawing, StartAndEndAreLabelledWithTheirMarkers) {
    addStraight(300);
    Generator g = generator(Generator::kStartEnd, stationStyle);
    g.setMarkerStyleId(markerStyle);
    // The ends of the alignment, which the major kind skips, are exactly what this kind draws.
    run(g);
    expectNear(markerXs(), {0, 300});
    EXPECT_EQ(textsStartingWith(L"ПК "), 2u);
}

TEST_F(GeneratorDrawing, WholeKilometresTakeTheKilometreStyle) {
    addStraight(2600);
    struct Case {
        int ratio;
        std::size_t kilometres;
    };
    // Ratio 10: stations 10 and 20 are kilometres 1 and 2; ratio 0 has none.
    for (const Case& c : {Case{10, 2}, Case{0, 0}}) {
        draw.clear();
        Generator g = generator(Generator::kStationMajor, stationStyle);
        g.setUseKilometreStyle(true);
        g.setKilometreStyle(kilometreStyle);
        g.setKilometreRatio(c.ratio);
        run(g);
        EXPECT_EQ(textsStartingWith(L"КМ "), c.kilometres) << c.ratio;
        EXPECT_EQ(textsStartingWith(L"ПК "), 25 - c.kilometres) << c.ratio;
        if (c.kilometres) {
            const std::vector<std::wstring> texts = draw.texts();
            // The number is the station divided by the ratio: 10 / 10 = 1 and 20 / 10 = 2.
            EXPECT_NE(std::find(texts.begin(), texts.end(), L"КМ 1"), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), L"КМ 2"), texts.end());
        }
    }
}

TEST_F(GeneratorDrawing, GeometryPointsLieBetweenElementsAndCanTakeCaseStyles) {
    addStraight(300);
    Generator g = generator(Generator::kHGP, stationStyle);
    g.setMarkerStyleId(markerStyle);
    run(g);
    EXPECT_TRUE(draw.primitives().empty()) << "one element: no geometry point";

    addCurvedPlan();
    run(g);
    const std::vector<double> xs = markerXs();
    // Three elements have two joints, at (100, 0) and (200, 100).
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 100, 1e-6);
    EXPECT_NEAR(xs[1], 200, 1e-6);
    EXPECT_EQ(textsStartingWith(L"ПК "), 2u);
    // With cases only the tangent-to-curve point has a style.
    draw.clear();
    // With cases on, the style is looked up by the kinds of the two elements that meet, and the
    // general style is no fallback. The curve-to-tangent point has none here and loses its marker
    // too.
    g.setUseStyleCaseHGP(true);
    g.setStyleIdHGPAt(1, kilometreStyle);
    run(g);
    expectNear(markerXs(), {100});
}

TEST_F(GeneratorDrawing, TheCallbacksAnswerFromTheLayoutRecord) {
    addStraight(300);
    COleVariant value(CString(L"как было"));
    // With no alignment in the record the callback answers 0, even for a name it knows.
    EXPECT_EQ(Generator::layout_FeatureGetValue(L"Номер километра", value, nullptr), 0);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    Generator g = generator(Generator::kEquation, stationStyle);
    // The tests fill the record by hand here, as a generation would. It holds plain pointers, so
    // the alignment must stay open and g must exist while the callbacks are called.
    Generator::layout_data.alignment = alignment.object();
    Generator::layout_data.generator = &g;
    Generator::layout_data.equationStartStation = 40;
    Generator::layout_data.equationEndStation = 70;
    // An unknown name still answers 1 but leaves the value untouched, so the return value alone
    // does not show that something was written.
    EXPECT_EQ(Generator::layout_FeatureGetValue(L"Поле, которого нет", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"как было"));
    ASSERT_EQ(Generator::layout_FeatureGetValue(L"Растояние точки конца", value, nullptr), 1);
    EXPECT_EQ(value.dblVal, 70);
    ASSERT_EQ(Generator::layout_FeatureGetValue(L"Длина пикета", value, nullptr), 1);
    // The length is the difference of the equation's ends, 70 - 40 = 30.
    EXPECT_EQ(value.dblVal, 30);
    ZcGePoint2d point;
    ASSERT_EQ(Generator::layout_FeatureGetLocation(31, point, nullptr), 1);
    // The point is the middle of the equation's stretch, (40 + 70) / 2 = 55, on the straight along
    // the x axis.
    EXPECT_TRUE(point.isEqualTo(ZcGePoint2d(55, 0)));
    ZcGeVector2d direction;
    EXPECT_EQ(Generator::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isEqualTo(ZcGeVector2d(1, 0)));
    // The coordinate is read from the alignment at the record's station, so 120 along this
    // straight is also x = 120.
    Generator::layout_data.station = 120;
    ASSERT_EQ(Generator::layout_FeatureGetValue(L"Координата - Восток", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 120, 1e-9);
}

TEST_F(GeneratorDrawing, PIsAreNumberedByTheirPlaceAndSkippedOutsideTheRange) {
    auto* alignment = new TqDbAlignment();
    // A zigzag whose headings are 0, 45, -45 and 45 degrees: left at the first inner corner, right
    // at the second, left at the third. The first and last points are ends, not PIs.
    const ZcGePoint2d corners[] = {{0, 0}, {100, 0}, {200, 100}, {300, 0}, {400, 100}};
    for (int i = 0; i + 1 < 5; ++i)
        ASSERT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(corners[i], corners[i + 1])),
                  1);
    alignmentId = tqtest::addToModelSpace(db(), alignment);
    Generator g = generator(Generator::kPI, textStyle(L"<[ВУ - Номер]> <[ВУ - Сторона поворота]>"));
    g.setMarkerStyleId(markerStyle);
    run(g);
    expectNear(markerXs(), {100, 200, 300});
    const std::vector<std::wstring> all = draw.texts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], L"1 Влево");
    EXPECT_EQ(all[1], L"2 Вправо");
    EXPECT_EQ(all[2], L"3 Влево");
    // The first PI lies before the generator's start: the others keep 2 and 3.
    draw.clear();
    // The PIs lie at stations 100, about 241.4 and about 382.8, so a start of 150 drops just the
    // first. The number comes from the place among all PIs, not from a count of those drawn.
    g.setUseStart(false);
    g.setStart(150);
    run(g);
    const std::vector<std::wstring> ranged = draw.texts();
    ASSERT_EQ(ranged.size(), 2u);
    EXPECT_EQ(ranged[0], L"2 Вправо");
    EXPECT_EQ(ranged[1], L"3 Влево");
    for (const RecordedPrimitive& p : draw.primitives())
        EXPECT_EQ(p.marker, Generator::kLabelMarker);
}

TEST_F(GeneratorDrawing, APIOfACurveGivesItsRadiusAndTheTangentAlone) {
    addCurvedPlan();
    Generator g = generator(Generator::kPI, textStyle(L"R=<[ВУ - Радиус]> <[Кривая - Радиус]>"));
    run(g);
    ASSERT_EQ(draw.texts().size(), 1u);
    // The PI's radius and the curve's are the same value, and the minus belongs to a curve turning
    // left.
    EXPECT_EQ(draw.texts()[0], L"R=-100.00 -100.00");
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    // The run has cleared the record, so the alignment is put back by hand. The callback still
    // answers 0, which shows that the PI values do not outlive the generation.
    Generator::layout_data.alignment = alignment.object();
    COleVariant value;
    // Outside a generation the PI values are gone.
    EXPECT_EQ(Generator::layout_FeatureGetValuePI(L"ВУ - Тангенс", value, nullptr), 0);
}

TEST_F(GeneratorDrawing, ExplicitEquationsAreLabelledUnlessStationingIsBorrowed) {
    addStraight(300);
    {
        // The inner scope closes the alignment again before run() opens it for read.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        alignment->setUseEquations(true);
        TqStStationEquation::Value cut;
        // The cut leaves out the stretch from 100 to 150 and names the stations on its two sides,
        // 1 and 2; the label is built from these numbers.
        cut.startLength = 100;
        cut.startNumber = 1;
        cut.endLength = 150;
        cut.endNumber = 2;
        ASSERT_TRUE(
            alignment->equations()[static_cast<TqSt::StationDelimiterDigitType>(1)].append(cut));
    }
    Generator g = generator(Generator::kEquation,
                            textStyle(L"<[Номер пикета начала]>-<[Номер пикета конца]>"));
    g.setMarkerStyleId(markerStyle);
    run(g);
    const std::vector<std::wstring> texts = draw.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"1-2");
    EXPECT_TRUE(markerXs().empty()) << "equation labels have no marker";
    draw.clear();
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        // The equation stays in the list; borrowed stationing alone is enough to suppress its
        // label.
        alignment->setUseStationAlignment(true);
    }
    run(g);
    EXPECT_TRUE(draw.texts().empty());
}

TEST_F(GeneratorDrawing, AShortCaseListLeavesOutTheCasesItLacks) {
    addCurvedPlan();
    Generator g = generator(Generator::kHGP, stationStyle);
    g.setMarkerStyleId(markerStyle);
    g.setUseStyleCaseHGP(true);
    // Tangent to curve is case 1, curve to tangent case 3.
    g.setStyleIdHGPTangentCurve(stationStyle);
    g.setStyleIdHGPCurveTangent(stationStyle);
    EXPECT_EQ(g.styleIdHGPAt(3), stationStyle);
    EXPECT_EQ(g.styleIdHGPCurveTangent(), stationStyle);
    // Only indexes 0 and 1 remain, so the style just set for case 3 is gone. Both drawing and the
    // getter must check the length: the point is left out and the getter answers a null id.
    g.styleIdArrayHGP().setLogicalLength(2);
    run(g);
    expectNear(markerXs(), {100});
    EXPECT_EQ(g.styleIdHGPCurveTangent(), ZcDbObjectId());
    g.setStyleIdPVIUphillDownhill(stationStyle);
    // The named setter and the indexed getter share one list, in which uphill to downhill is index
    // 5.
    EXPECT_EQ(g.styleIdPVIAt(5), stationStyle);
}

}  // namespace

// The profiles module's PVI data as the fake hands it out: station, grade
// in and out per PVI, a curve only at the second.
struct FakePVI {
    double station, gradeIn, gradeOut;
};
// The hook is a plain function pointer and can carry no state, so its data and call counter are
// globals that SetUp resets.
std::vector<FakePVI> gGeneratorPVIs;
int gGeneratorPVICalls = 0;
int generatorFakePVIData(ZcDbObject*, ZcArray<double>* station, ZcArray<double>* elevation,
                         ZcArray<double>* gradeIn, ZcArray<double>* gradeOut,
                         ZcArray<double>* difference, ZcArray<double>* lengthIn,
                         ZcArray<double>* lengthOut, ZcArray<double>* curveElevation,
                         ZcArray<double>* radius, ZcArray<double>* curveLength,
                         ZcArray<double>* angle, ZcArray<double>* curvature,
                         ZcArray<double>* tangent, ZcArray<double>* chord,
                         ZcArray<double>* middleOrdinate, ZcArray<double>* external,
                         ZcArray<double>* curveStart, ZcArray<double>* curveEnd) {
    ++gGeneratorPVICalls;
    // The generator passes null for the two lists it does not want, so they must not be appended
    // to below.
    EXPECT_EQ(curveStart, nullptr);
    EXPECT_EQ(curveEnd, nullptr);
    for (std::size_t i = 0; i < gGeneratorPVIs.size(); ++i) {
        const FakePVI& p = gGeneratorPVIs[i];
        const bool curve = i == 1;
        // The lists are parallel: one entry for each PVI in each of them, or the indexes would
        // drift apart.
        station->append(p.station);
        elevation->append(100.0 + static_cast<double>(i));
        gradeIn->append(p.gradeIn);
        gradeOut->append(p.gradeOut);
        difference->append(p.gradeOut - p.gradeIn);
        lengthIn->append(40.0);
        lengthOut->append(60.0);
        // A PVI without a curve still gets an entry, -1e20, which is also what the layout record
        // holds for an unset PVI value.
        for (ZcArray<double>* curveValue : {curveElevation, radius, curveLength, angle, curvature,
                                            tangent, chord, middleOrdinate, external})
            curveValue->append(curve ? 7.0 : -1e20);
    }
    return 1;
}

struct GeneratorPVIDrawing : GeneratorDrawing {
    ZcDbObjectId profile;
    void SetUp() override {
        GeneratorDrawing::SetUp();
        // Any named object will do as a profile, since the fake hook ignores it and the labels
        // read only its name.
        auto* named = new aligntest::NamedThing();
        named->setName(L"П1");
        profile = tqtest::addObject(db(), named);
        // The grades give three different cases: uphill to downhill, level to level, and downhill
        // to level.
        gGeneratorPVIs = {{100, 0.02, -0.01}, {150, 0, 0}, {250, -0.005, 0}};
        gGeneratorPVICalls = 0;
        tqagApplication()->getProfileDataPVIFunc = &generatorFakePVIData;
        addStraight(300);
    }
    void TearDown() override {
        // The application object is shared by the tests, so a hook left in place would be called
        // in later ones.
        tqagApplication()->getProfileDataPVIFunc = nullptr;
        GeneratorDrawing::TearDown();
    }
    Generator pviGenerator(const ZcDbObjectId& style) {
        Generator g = generator(Generator::kProfilePVI, style);
        g.setProfile1(profile);
        g.setMarkerStyleId(markerStyle);
        return g;
    }
    static CString formatted(const wchar_t* name, double value) {
        // Expected texts are made with the default format of the same property, so the tests do
        // not fix its precision or units. The format object belongs to the caller.
        std::unique_ptr<TqStValue> format(tqstDefaultValue(3, name));
        return format->valueString(value);
    }
    bool hasText(const CString& text) const {
        const std::vector<std::wstring> texts = draw.texts();
        return std::find(texts.begin(), texts.end(), std::wstring(text.GetString())) != texts.end();
    }
};

TEST_F(GeneratorPVIDrawing, PVIsOfProfileOneAreLabelledWithTheirMarkers) {
    Generator g = pviGenerator(textStyle(L"ПВИ <[Название профиля]>"));
    run(g);
    // One call delivers the data for all the PVIs; it is not repeated for each label.
    EXPECT_EQ(gGeneratorPVICalls, 1);
    EXPECT_EQ(textsStartingWith(L"ПВИ П1"), 3u);
    expectNear(markerXs(), {100, 150, 250});
    for (const RecordedPrimitive& p : draw.primitives())
        if (p.kind != Kind::kCircle) EXPECT_EQ(p.marker, Generator::kLabelMarker);
    EXPECT_EQ(Generator::layout_data.profile1, nullptr) << "closed after the generation";
    EXPECT_EQ(Generator::layout_data.pviElevation, -1e20) << "cleared after the generation";

    // Outside the generator's range a PVI is not labelled.
    draw.clear();
    g.setUseEnd(false);
    // An end of 200 drops the PVI at 250 and keeps the one at 150.
    g.setEnd(200);
    run(g);
    expectNear(markerXs(), {100, 150});
}

TEST_F(GeneratorPVIDrawing, WithoutProfileOneOrItsHookNothingIsDrawn) {
    Generator g = pviGenerator(textStyle(L"ПВИ <[Название профиля]>"));
    g.setProfile1(ZcDbObjectId());
    // Profile 2 does not step in for a missing profile 1, and the hook is not even called.
    g.setProfile2(profile);
    run(g);
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_EQ(gGeneratorPVICalls, 0);
    g.setProfile1(profile);
    tqagApplication()->getProfileDataPVIFunc = nullptr;
    run(g);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(GeneratorPVIDrawing, StationDistancesNeedMajorStationsOnBothSides) {
    const wchar_t* previous = L"Расстояние до предыдущего пикета";
    const wchar_t* next = L"Расстояние до следующего пикета";
    Generator g = pviGenerator(
        textStyle(L"Д <[Расстояние до предыдущего пикета]>|<[Расстояние до следующего пикета]>"));
    run(g);
    // 150 lies between the majors 100 and 200, 250 between 200 and 300
    // (the end is in the list); 100 lies on a major station.
    const CString between = L"Д " + formatted(previous, 50) + L"|" + formatted(next, 50);
    // 150 is 50 from both 100 and 200, and 250 is 50 from both 200 and 300. The PVI at 100 is
    // labelled as well, but without this pair of distances.
    EXPECT_EQ(textsStartingWith(std::wstring(between.GetString())), 2u);
    EXPECT_EQ(textsStartingWith(L"Д "), 3u);
}

TEST_F(GeneratorPVIDrawing, CurveValuesOnlyForAPVIWithACurve) {
    Generator g = pviGenerator(textStyle(L"R <[Радиус кривой]>"));
    run(g);
    EXPECT_TRUE(hasText(L"R " + formatted(L"Радиус кривой", 7.0)));
    // The two PVIs without a curve keep their labels; the radius is simply not shown as 7.
    EXPECT_EQ(textsStartingWith(L"R "), 3u);
    EXPECT_EQ(
        textsStartingWith(std::wstring((L"R " + formatted(L"Радиус кривой", 7.0)).GetString())),
        1u);
}

TEST_F(GeneratorPVIDrawing, CaseStylesFollowTheGradesWithoutMarkers) {
    Generator g = pviGenerator(stationStyle);
    g.setUseStyleCasePVI(true);
    const ZcDbObjectId up = textStyle(L"5"), flat = textStyle(L"0"), down = textStyle(L"6");
    g.setStyleIdPVIUphillDownhill(up);
    g.setStyleIdPVIHorizontalHorizontal(flat);
    g.setStyleIdPVIDownhillHorizontal(down);
    run(g);
    const std::vector<std::wstring> texts = draw.texts();
    // The texts merely tell the styles apart; their order is that of the PVIs at 100, 150 and 250.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"5", L"0", L"6"}));
    // The generator does have a marker style, so the absence of circles comes from the case styles
    // being in use.
    EXPECT_TRUE(markerXs().empty());
    // A case without its style leaves that PVI out.
    draw.clear();
    g.setStyleIdPVIHorizontalHorizontal(ZcDbObjectId());
    run(g);
    EXPECT_EQ(draw.texts(), (std::vector<std::wstring>{L"5", L"6"}));
}

// Vertical geometry points and curve extremums by the profile asked.
const ZcDbObject* gGeneratorSecondProfile = nullptr;
int generatorFakeVGP(ZcDbObject* profile, ZcArray<double>& stations) {
    // The two profiles give different stations, so the drawn positions show which profile was
    // asked and in which order.
    for (double s : profile == gGeneratorSecondProfile ? std::vector<double>{60, 260}
                                                       : std::vector<double>{40, 120, 280})
        stations.append(s);
    return 1;
}
int generatorFakeExtremum(ZcDbObject*, ZcArray<double>& stations) {
    stations.append(75);
    stations.append(225);
    return 1;
}
int generatorFailingExtremum(ZcDbObject*, ZcArray<double>& stations) {
    // A station is delivered before the failure is reported, so a caller that looked only at the
    // list would draw a label at 75.
    stations.append(75);
    return 0;
}

struct GeneratorProfilePointDrawing : GeneratorPVIDrawing {
    ZcDbObjectId second;
    void SetUp() override {
        GeneratorPVIDrawing::SetUp();
        auto* named = new aligntest::NamedThing();
        named->setName(L"П2");
        // The address is kept only to be compared with the profile the hook receives, not to reach
        // into the object.
        gGeneratorSecondProfile = named;
        second = tqtest::addObject(db(), named);
        tqagApplication()->getProfileDataVGPFunc = &generatorFakeVGP;
        tqagApplication()->getProfileDataExtremumFunc = &generatorFakeExtremum;
    }
    void TearDown() override {
        tqagApplication()->getProfileDataVGPFunc = nullptr;
        tqagApplication()->getProfileDataExtremumFunc = nullptr;
        gGeneratorSecondProfile = nullptr;
        GeneratorPVIDrawing::TearDown();
    }
    Generator profileGenerator(Generator::GeneratorType type, bool withFirst) {
        Generator g = generator(type, stationStyle);
        g.setMarkerStyleId(markerStyle);
        // Without the first profile its id stays null while the second is still set, which
        // separates the kinds that use both from those that need profile 1.
        if (withFirst) g.setProfile1(profile);
        g.setProfile2(second);
        return g;
    }
};

TEST_F(GeneratorProfilePointDrawing, GeometryPointsOfBothProfilesOrOfTheOneThatOpens) {
    Generator g = profileGenerator(Generator::kProfileVGP, true);
    run(g);
    // The points of profile 1 come first and those of profile 2 after them; the two lists are not
    // merged by station.
    expectNear(markerXs(), {40, 120, 280, 60, 260});
    EXPECT_EQ(textsStartingWith(L"ПК "), 5u);
    EXPECT_EQ(Generator::layout_data.profile2, nullptr) << "closed after the generation";
    draw.clear();
    run(profileGenerator(Generator::kProfileVGP, false));
    expectNear(markerXs(), {60, 260});
    // Outside the generator's range a point is not labelled.
    draw.clear();
    g.setUseEnd(false);
    g.setEnd(100);
    run(g);
    // The range is applied to each profile's points: 40 remains of the first and 60 of the second.
    expectNear(markerXs(), {40, 60});
    // No hook: nothing to label.
    draw.clear();
    tqagApplication()->getProfileDataVGPFunc = nullptr;
    run(profileGenerator(Generator::kProfileVGP, true));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(GeneratorProfilePointDrawing, ExtremumsOfProfileOneOnly) {
    Generator g = profileGenerator(Generator::kProfileExtremum, true);
    run(g);
    expectNear(markerXs(), {75, 225});
    EXPECT_EQ(textsStartingWith(L"ПК "), 2u);
    draw.clear();
    run(profileGenerator(Generator::kProfileExtremum, false));
    // Unlike geometry points, extremums are not taken from profile 2 when it is the only one.
    EXPECT_TRUE(draw.primitives().empty()) << "profile 1 missing";
    tqagApplication()->getProfileDataExtremumFunc = &generatorFailingExtremum;
    run(g);
    // The hook's result decides, so the station it had already appended is discarded.
    EXPECT_TRUE(draw.primitives().empty()) << "a failing hook";
    tqagApplication()->getProfileDataExtremumFunc = nullptr;
    run(g);
    EXPECT_TRUE(draw.primitives().empty()) << "no hook";
}
