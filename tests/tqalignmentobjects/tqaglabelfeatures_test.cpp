// The feature tables of alignment labels and the values a label shows:
// PI data of curve groups, profiles, element numbers and unknown keys.
#include "internal/tqaglabelfeatures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "alignmenttesting.h"
#include "com/colevariant.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"

namespace {

using tqag::LabelDrawContext;

// One kind's expected table, checked by its size, its two end keys and its location numbers in
// order. The keys in between are left to the index test further down.
struct FeatureTableRow {
    TqAg::StyleType kind;
    int count;
    const wchar_t* first;
    const wchar_t* last;
    std::vector<unsigned int> locations;
};

// A feature added to or taken from a table changes the count here, and one put at either end
// changes the first or last key too. The station kind has no row because its table is expected to
// be empty, which the test checks after the loop.
const FeatureTableRow kFeatureTableRows[] = {
    {TqAg::kStyleLabelPI,
     91,
     L"Название точки",
     L"ВУ - Радиусы многорадиусной кривой - Верт.",
     {20, 21}},
    {TqAg::kStyleLabelSO, 24, L"Название точки", L"Сегмент Профиля 2 - Радиус для кривой", {40}},
    {TqAg::kStyleLabelPointOn, 29, L"Название точки", L"Другая трасса - Перпендикуляр", {10, 11}},
    {TqAg::kStyleLabelTangent, 9, L"Номер прямой", L"Конец - Север", {50}},
    {TqAg::kStyleLabelCurve, 38, L"Номер кривой", L"Конец - Направление", {50}},
    {TqAg::kStyleLabelSpiral, 19, L"Номер клотоиды", L"ВУ - Север", {50}},
    {TqAg::kStyleLabelBreak, 7, L"Номер излома", L"Конечное направление", {50}},
};

// Linear search by exact key. The answer is the position of the first match or -1, so callers test
// for a negative number to prove that a key is absent.
int featureIndex(const ZcArray<tqag::LabelFeature>& table, const wchar_t* key) {
    for (int i = 0; i < table.length(); ++i)
        if (table[i].key == key) return i;
    return -1;
}

TEST(AlignmentLabelFeatureTables, EachKindHasItsCountFirstAndLastKeyAndLocations) {
    for (const FeatureTableRow& row : kFeatureTableRows) {
        const ZcArray<tqag::LabelFeature> table = tqag::labelFeatureTable(row.kind);
        // An assertion, not an expectation, because the next lines read the first and last rows
        // and would index an empty table. A wrong count therefore ends the whole test, and the
        // kinds after this row go unchecked.
        ASSERT_EQ(table.length(), row.count) << row.kind;
        EXPECT_EQ(table[0].key, CString(row.first)) << row.kind;
        EXPECT_EQ(table.last().key, CString(row.last)) << row.kind;
        const ZcArray<tqag::LabelLocation> locations = tqag::labelLocationTable(row.kind);
        ASSERT_EQ(locations.length(), static_cast<int>(row.locations.size())) << row.kind;
        for (int i = 0; i < locations.length(); ++i)
            EXPECT_EQ(locations[i].number, row.locations[i]) << row.kind;
        // Values are asked for by key, so two rows with one key could not be told apart. Every
        // pair is compared once: for the 91 PI keys that is 91 * 90 / 2 = 4095 comparisons.
        for (int i = 0; i < table.length(); ++i)
            for (int j = i + 1; j < table.length(); ++j)
                EXPECT_NE(table[i].key, table[j].key) << row.kind << " repeats a key";
    }
    EXPECT_EQ(tqag::labelFeatureTable(TqAg::kStyleLabelStation).length(), 0);
}

// Catches what the count and the end keys miss: a block of features moved inside the table, or a
// feature that kept its key but got another value kind.
TEST(AlignmentLabelFeatureTables, KeysStandWhereTheBlocksPutThemWithTheirValueKinds) {
    struct KeyAt {
        TqAg::StyleType kind;
        int index;
        const wchar_t* key;
        int valueKind;
    };
    // Indices count from zero and belong to one kind only: the station value stands at 2 in the PI
    // table and at 4 in the SO table, with value kind 11 in both. Inserting a feature shifts the
    // index of each later entry of that kind.
    const KeyAt keys[] = {
        {TqAg::kStyleLabelPI, 2, L"Значение пикета", 11},
        {TqAg::kStyleLabelPI, 6, L"ВУ - Номер", 0},
        {TqAg::kStyleLabelPI, 18, L"ВУ - Входной тангенс", 3},
        {TqAg::kStyleLabelPI, 23, L"ВУ - Величина сдвижки", 3},
        {TqAg::kStyleLabelPI, 24, L"Название Профиля 1", 1},
        {TqAg::kStyleLabelPI, 32, L"Клотоида 1 - Длина", 3},
        {TqAg::kStyleLabelPI, 38, L"Клотоида 1 - Начала - Радиус", 3},
        {TqAg::kStyleLabelPI, 39, L"Клотоида 1 - Начала - Кривизна", 2},
        {TqAg::kStyleLabelPI, 50, L"Кривая - Радиус", 3},
        {TqAg::kStyleLabelPI, 71, L"Клотоида 2 - Длина", 3},
        {TqAg::kStyleLabelPI, 89, L"ВУ - Радиусы многорадиусной кривой - Гор.", 3},
        {TqAg::kStyleLabelSO, 4, L"Значение пикета", 11},
        {TqAg::kStyleLabelSO, 5, L"Значение смещения", 3},
        {TqAg::kStyleLabelSO, 11, L"Отметка Профиля 1", 5},
        {TqAg::kStyleLabelSO, 12, L"Уклон Профиля 1", 10},
        {TqAg::kStyleLabelPointOn, 5, L"Координата - Восток", 4},
        {TqAg::kStyleLabelPointOn, 23, L"Значение междупутья", 3},
        {TqAg::kStyleLabelTangent, 2, L"Направление", 7},
        {TqAg::kStyleLabelTangent, 3, L"Начало - Пикет", 11},
        {TqAg::kStyleLabelCurve, 9, L"ВУ кривой - Пикет", 11},
        {TqAg::kStyleLabelCurve, 24, L"ВУ - Тангенс", 3},
        {TqAg::kStyleLabelCurve, 28, L"Центр - Восток", 4},
        {TqAg::kStyleLabelCurve, 33, L"Начало - Направление", 7},
        {TqAg::kStyleLabelSpiral, 7, L"Начала - Радиус", 3},
        {TqAg::kStyleLabelBreak, 4, L"Угол поворота", 6},
    };
    for (const KeyAt& k : keys) {
        const ZcArray<tqag::LabelFeature> table = tqag::labelFeatureTable(k.kind);
        // Keeps the two reads below inside the table when it has become shorter than the index
        // asked for.
        ASSERT_LT(k.index, table.length());
        EXPECT_EQ(table[k.index].key, CString(k.key)) << k.kind << " at " << k.index;
        EXPECT_EQ(table[k.index].valueKind, k.valueKind) << k.key;
    }
    // Absence from the table is not the same as having no value. The one-curve test below reads
    // the single tangent in a PI context and gets 100, although the PI table does not offer that
    // key.
    const ZcArray<tqag::LabelFeature> pi = tqag::labelFeatureTable(TqAg::kStyleLabelPI);
    EXPECT_LT(featureIndex(pi, L"ВУ - Тангенс"), 0) << "the PI table has tangents in and out";
    const ZcArray<tqag::LabelFeature> curve = tqag::labelFeatureTable(TqAg::kStyleLabelCurve);
    EXPECT_LT(featureIndex(curve, L"ВУ - Величина сдвижки"), 0);
}

TEST(AlignmentLabelFeatureTables, AppendingGivesTheDataValuesAndLocationsWithTheInsertionSwitch) {
    TqStFeatureData data;
    // The first switch decides whether insertion locations are added besides the values. With it
    // on, the two locations of this kind arrive; with it off, as in the second call, the seven
    // break values come alone.
    tqag::appendLabelFeatures(data, TqAg::kStyleLabelPointOn, true, true);
    ASSERT_EQ(data.valueCount(), 29);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Название точки"));
    ASSERT_EQ(data.locationCount(), 2);
    EXPECT_EQ(data.locationCaption(1), CString(L"Точка на другой трассе"));
    TqStFeatureData valuesOnly;
    tqag::appendLabelFeatures(valuesOnly, TqAg::kStyleLabelBreak, false, true);
    EXPECT_EQ(valuesOnly.valueCount(), 7);
    EXPECT_EQ(valuesOnly.locationCount(), 0);
}

// ---- PI data and values

// A straight along x into a PI at (100, 0) and a straight out of it toward
// (100 + 100 cos a, 100 sin a), the corner rounded by the PI record's kind.
void buildRoundedCorner(TqRsAlignmentPlan& plan, TqRsAlignmentPlan::PIInfo pi, double turn) {
    // The incoming leg is 100 long and the outgoing one 200. With a turn of pi / 6 the outgoing
    // leg ends at about (273.2, 100).
    ZcGeLineSeg2d in(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0));
    ZcGeLineSeg2d out(ZcGePoint2d(100, 0),
                      ZcGePoint2d(100 + 200 * std::cos(turn), 200 * std::sin(turn)));
    // All three start as null because a corner need not have each part. A record of two spirals
    // leaves the curve null, and the loop below then skips it.
    TqRsPlanEntitySpiral* s1 = nullptr;
    TqRsPlanEntityCurve* curve = nullptr;
    TqRsPlanEntitySpiral* s2 = nullptr;
    // The fillet has to come before the tangents are made, since they take their ends from in and
    // out after this call. A failed assertion in this void helper returns from the helper only, so
    // a caller that depends on the plan must check it again.
    ASSERT_EQ(TqMtAlignment::filletVertex(in, out, pi, s1, curve, s2), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(in.startPoint(), in.endPoint())), 1);
    // Elements go in by direction of travel: spiral in, curve, spiral out. The casts give the list
    // one common pointer type.
    for (TqRsPlanEntity* e : {static_cast<TqRsPlanEntity*>(s1), static_cast<TqRsPlanEntity*>(curve),
                              static_cast<TqRsPlanEntity*>(s2)})
        if (e) ASSERT_EQ(plan.append(e), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(out.startPoint(), out.endPoint())), 1);
}

// Sets only the type, radius and spiral lengths; the other fields keep the values a new record
// starts with.
TqRsAlignmentPlan::PIInfo cornerRecord(TqSt::PIType type, double radius, double in, double out) {
    TqRsAlignmentPlan::PIInfo pi;
    pi.type = type;
    pi.radius = radius;
    pi.spiralInLength = in;
    pi.spiralOutLength = out;
    return pi;
}

// Holds one alignment and the draw context that points at it. A test builds the plan first, then
// fills the context through usePI or by hand, and last reads values by key. PI data is not
// refreshed when the plan changes later, so usePI must follow the building of the plan.
struct LabelFeatureValues : aligntest::AlignmentDrawing {
    TqDbAlignment alignment;
    LabelDrawContext context;

    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        // The reset comes before the alignment is set, so that it cannot wipe the pointer again.
        context.reset();
        context.alignment = &alignment;
    }
    // Collects the PI records of the plan as it stands now and computes the context's PI data from
    // the one at the zero-based index. With too few records the assertion leaves the context
    // without PI data, and the value checks after it fail as well.
    void usePI(TqAg::StyleType kind, int index) {
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        alignment.plan().getTangentIntersectionPoints(records, 1, 0, 0);
        ASSERT_LT(index, records.length());
        context.kind = kind;
        context.otherAlignment = &alignment;
        tqag::computePIData(context, &alignment, records, index, false);
    }
    // The value of a key: the answer and the variant.
    int value(const wchar_t* key, COleVariant& v, const TqStValue* format = nullptr) {
        return tqag::labelFeatureValue(context, key, v, format);
    }
    // Expects success and a double. For a variant of another type it answers -1e20, so the
    // caller's comparison fails instead of reading the wrong member of the variant.
    double number(const wchar_t* key) {
        COleVariant v;
        EXPECT_EQ(value(key, v), 1) << CString(key).GetString();
        return v.vt == VT_R8 ? v.dblVal : -1e20;
    }
    // Zero means that the label has no such value. That differs from success with an empty
    // variant, which this helper does not count as absent.
    bool absent(const wchar_t* key) {
        COleVariant v;
        return value(key, v) == 0;
    }
    // A variant that holds no string comes back as an empty string, so a check against an empty
    // string passes for an empty text and for an unset value alike.
    CString text(const wchar_t* key, const TqStValue* format = nullptr) {
        COleVariant v;
        EXPECT_EQ(value(key, v, format), 1) << CString(key).GetString();
        return v.vt == VT_BSTR ? CString(v.bstrVal) : CString();
    }
};

// The figures fit a quarter circle of radius 100. The tangent is 100 * tan(45 degrees) = 100, the
// chord 100 * sqrt(2) = 141.42 and the bisector 141.42 - 100 = 41.42.
TEST_F(LabelFeatureValues, OneCurveGivesTangentDomerCurvatureAndNoShift) {
    aligntest::buildPlan(alignment.plan());
    usePI(TqAg::kStyleLabelPI, 0);
    // A quarter of the full circle, 2 * pi * 100 / 4, about 157.08.
    const double length = 50 * std::numbers::pi;
    EXPECT_NEAR(number(L"ВУ - Тангенс"), 100.0, 1e-6);
    EXPECT_NEAR(number(L"ВУ - Входной тангенс"), 100.0, 1e-6);
    EXPECT_NEAR(number(L"ВУ - Выходной тангенс"), 100.0, 1e-6);
    EXPECT_NEAR(number(L"ВУ - Длина"), length, 1e-6);
    // The two tangents together less the curve between them: 200 - 157.08 = 42.92.
    EXPECT_NEAR(number(L"ВУ - Домер"), 200.0 - length, 1e-6);
    // A left-hand curve: its radius, and so the curvature, are negative.
    const double radius = alignment.plan().at(1)->asCurve()->radius();
    EXPECT_NEAR(std::fabs(radius), 100.0, 1e-9);
    EXPECT_NEAR(number(L"ВУ - Кривизна"), 1 / radius, 1e-12);
    EXPECT_NEAR(number(L"ВУ - Радиус"), radius, 1e-9);
    // A circular curve without spirals has a shift of zero, which is still a value. The broken
    // tangent in the next test has none at all.
    EXPECT_NEAR(number(L"ВУ - Величина сдвижки"), 0.0, 1e-6);
    EXPECT_NEAR(number(L"ВУ - Длина хорды"), 100 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(number(L"ВУ - Биссектриса"), 100 * (std::sqrt(2.0) - 1), 1e-6);
    EXPECT_NEAR(number(L"ВУ - Угол поворота"), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(text(L"ВУ - Сторона поворота"), CString(L"Влево"));
    EXPECT_NEAR(number(L"Кривая - Радиус"), radius, 1e-9);
    EXPECT_TRUE(absent(L"Клотоида 1 - Длина")) << "no spiral in the group";
    // Success with no text, not absence: a group with one curve has no list of radii to show,
    // while the spiral keys above are absent.
    EXPECT_EQ(text(L"ВУ - Радиусы многорадиусной кривой - Гор."), CString());
    // The number is an integer, so number() would reject it, and the variant is read directly. The
    // PI at index 0 shows the alignment's start number itself.
    COleVariant n;
    ASSERT_EQ(value(L"ВУ - Номер", n), 1);
    EXPECT_EQ(n.intVal, alignment.startNumberPI());
}

// The second leg runs from (100, 0) by (100, -50), a clockwise turn of about 26.6 degrees with
// nothing to round it. Side and length still have values; the keys that need a curve do not.
TEST_F(LabelFeatureValues, ABrokenTangentHasNoRadiusCurvatureShiftOrBisector) {
    ZcGePoint2dArray points;
    points.append(ZcGePoint2d(0, 0));
    points.append(ZcGePoint2d(100, 0));
    points.append(ZcGePoint2d(200, -50));
    alignment.plan().append(ZcGePolyline2d(points));
    usePI(TqAg::kStyleLabelPI, 0);
    for (const wchar_t* key :
         {L"ВУ - Радиус", L"ВУ - Кривизна", L"ВУ - Величина сдвижки", L"ВУ - Биссектриса"})
        EXPECT_TRUE(absent(key)) << CString(key).GetString();
    EXPECT_EQ(text(L"ВУ - Сторона поворота"), CString(L"Вправо"));
    double sum = 0.0;
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    alignment.plan().getTangentIntersectionPoints(records, 1, 0, 0);
    // The range takes in both its first and its last element. The test for i >= 0 ends the loop at
    // once when the group starts at a negative index.
    for (int i = records[0].startIndex; i <= records[0].endIndex && i >= 0; ++i)
        sum += alignment.plan().at(i)->length(1);
    EXPECT_NEAR(number(L"ВУ - Длина"), sum, 1e-9);
}

// The corner turns left by 30 degrees and is rounded by two spirals that meet with no circular
// curve between them.
TEST_F(LabelFeatureValues, TwoSpiralsFeedTheirPrefixesAndTheFirstEndRadius) {
    buildRoundedCorner(alignment.plan(), cornerRecord(TqSt::kPISpirals, -1e20, 60, 60),
                       std::numbers::pi / 6);
    // Tangent, spiral, spiral, tangent. The check is repeated here because a failure inside the
    // helper does not stop this test, and elements 1 and 2 are read next.
    ASSERT_EQ(alignment.plan().count(), 4);
    usePI(TqAg::kStyleLabelPI, 0);
    auto* first = alignment.plan().at(1)->asSpiral();
    auto* second = alignment.plan().at(2)->asSpiral();
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(number(L"Клотоида 1 - Длина"), first->length(0), 1e-9);
    EXPECT_NEAR(number(L"Клотоида 2 - Длина"), second->length(0), 1e-9);
    EXPECT_NEAR(number(L"Клотоида 2 - Конец - Восток"), second->endEasting(0), 1e-9);
    // With no circular curve in the group, the radius shown is the one the first spiral ends with.
    EXPECT_NEAR(number(L"ВУ - Радиус"), first->endRadius(), 1e-9);
    EXPECT_TRUE(absent(L"Кривая - Радиус")) << "no circular curve";
    EXPECT_EQ(text(L"ВУ - Сторона поворота"), CString(L"Влево"));
}

// A straight, three circular curves turning left by `turn` each with the
// radii, and a straight.
void buildThreeRadii(TqRsAlignmentPlan& plan, const double (&radii)[3], double turn) {
    // The point p and the heading direction are carried from curve to curve: each curve starts
    // where the last one ended.
    ZcGePoint2d p(100, 0);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(ZcGePoint2d(0, 0), p)), 1);
    double direction = 0.0;
    for (double r : radii) {
        // The unit vector to the left of the heading. For heading 0 it is (0, 1), which puts the
        // centre of a curve of radius 100 at (100, 100).
        const ZcGeVector2d left(-std::sin(direction), std::cos(direction));
        const ZcGePoint2d centre = p + r * left;
        ZcGeVector2d radial = p - centre;
        // Turning the arm from the centre to the start point gives the arm to the end point. With
        // radius 100 and a turn of 0.3 the first curve ends at about (129.55, 4.47).
        radial.rotateBy(turn);
        const ZcGePoint2d end = centre + radial;
        ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(p, centre, end, 0)), 1);
        p = end;
        // The heading turns by the same angle as the arm, so the next curve starts along the
        // tangent of this one. Without this step the curves would meet at a kink.
        direction += turn;
    }
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(
                  p, p + 100 * ZcGeVector2d(std::cos(direction), std::sin(direction)))),
              1);
}

TEST_F(LabelFeatureValues, AThreeRadiusCurveJoinsItsRadiiByCommasAndByLines) {
    const double radii[3] = {100, 200, 300};
    buildThreeRadii(alignment.plan(), radii, 0.3);
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    alignment.plan().getTangentIntersectionPoints(records, 1, 0, 0);
    // The three curves must fall into a single PI group of the compound type. Otherwise index 0
    // would describe only part of them and the joined texts could not hold all three radii.
    ASSERT_EQ(records.length(), 1);
    ASSERT_EQ(records[0].type, TqSt::kPICompound);
    usePI(TqAg::kStyleLabelPI, 0);
    // The raw pointer is taken into a unique_ptr here, so the test owns the format and passes it
    // on only by get().
    std::unique_ptr<TqStValue> format(
        tqstDefaultValue(3, L"ВУ - Радиусы многорадиусной кривой - Гор."));
    ASSERT_NE(format, nullptr);
    const TqRsAlignmentPlan& plan = alignment.plan();
    // The expected texts are made with the same format from the radii in the plan, so the test
    // depends on neither the number of decimals nor the sign of the radii.
    const CString r1 = format->valueString(plan.at(1)->asCurve()->radius()),
                  r2 = format->valueString(plan.at(2)->asCurve()->radius()),
                  r3 = format->valueString(plan.at(3)->asCurve()->radius());
    // If the format wrote two radii alike, the joined text could not show their order.
    EXPECT_NE(r1, r2);
    EXPECT_EQ(text(L"ВУ - Радиусы многорадиусной кривой - Гор.", format.get()),
              r1 + L", " + r2 + L", " + r3);
    EXPECT_EQ(text(L"ВУ - Радиусы многорадиусной кривой - Верт.", format.get()),
              r1 + L"\n" + r2 + L"\n" + r3);
    EXPECT_TRUE(absent(L"ВУ - Радиус")) << "a group of three curves has no one radius";
}

// Elevations of the two profiles of the tests, by the profile asked.
const ZcDbObject* gFeatureProfileOne = nullptr;
// Ignores the station and tells the profiles apart by address: the one in gFeatureProfileOne gets
// 101.234, any other 100.1.
int featureProfileElevations(ZcDbObject* profile, double, double& elevation, double& grade) {
    elevation = profile == gFeatureProfileOne ? 101.234 : 100.1;
    grade = 0.02;
    return 1;
}

TEST_F(LabelFeatureValues, ElevationDifferencesRoundEachElevationAndNeedBothProfiles) {
    aligntest::buildPlan(alignment.plan());
    TqAgObjectsApp* app = tqagApplication();
    ASSERT_NE(app, nullptr);
    aligntest::NamedThing one, two;
    one.setName(L"П1");
    gFeatureProfileOne = &one;
    app->getProfileDataAtStationFunc = &featureProfileElevations;
    context.kind = TqAg::kStyleLabelSO;
    context.station = 50;
    context.offset = 0;
    context.profile1 = &one;
    EXPECT_TRUE(absent(L"Разность отметок Профиль 1 - Профиль 2")) << "one profile missing";
    EXPECT_NEAR(number(L"Отметка Профиля 1"), 101.234, 1e-12);
    EXPECT_EQ(text(L"Название Профиля 1"), CString(L"П1"));
    EXPECT_TRUE(absent(L"Название Профиля 2"));
    context.profile2 = &two;
    // Each elevation is rounded to two decimals before the subtraction: 101.23 - 100.10 = 1.13.
    // Subtracting first would give 1.134 and fail the tolerance. The elevation by itself stays
    // unrounded, as the check for 101.234 shows.
    EXPECT_NEAR(number(L"Разность отметок Профиль 1 - Профиль 2"), 1.13, 1e-9);
    EXPECT_NEAR(number(L"Разность отметок Профиль 2 - Профиль 1"), -1.13, 1e-9);
    EXPECT_TRUE(absent(L"Сегмент Профиля 1 - Длина")) << "no segment hook";
    // Both profiles are still set, so the missing hook alone makes the elevation absent.
    app->getProfileDataAtStationFunc = nullptr;
    EXPECT_TRUE(absent(L"Отметка Профиля 1")) << "no hook";
}

TEST_F(LabelFeatureValues, ElementNumbersJoinTheAlignmentAndElementNumbers) {
    aligntest::buildPlan(alignment.plan());
    alignment.setNumber(2);
    TqRsPlanEntity* curve = alignment.plan().at(1);
    curve->setNumber(4);
    context.kind = TqAg::kStyleLabelCurve;
    // The element has to be in the context before the PI data is computed, because the call is
    // given nothing else to tell which curve's PI is wanted.
    context.element = curve;
    tqag::computeCurveLabelPIData(context);
    // Alignment number 2 and element number 4, joined by an underscore.
    EXPECT_EQ(text(L"Номер кривой"), CString(L"2_4"));
    EXPECT_NEAR(number(L"ВУ - Тангенс"), 100.0, 1e-6) << "the PI that holds the curve";
    EXPECT_NEAR(number(L"Полная длина"), 50 * std::numbers::pi, 1e-6);
    EXPECT_NEAR(number(L"Начало полной кривой - Восток"), 100.0, 1e-9);
    // A tangent label knows no radius: success, the value left as it was.
    context.kind = TqAg::kStyleLabelTangent;
    context.element = alignment.plan().at(0);
    // Shared by the checks below. It starts out empty, and the two successful calls must leave it
    // so.
    COleVariant v;
    EXPECT_EQ(value(L"Радиус", v), 1);
    EXPECT_EQ(v.vt, VT_EMPTY);
    // A curve table drawn for a tangent: success and no value.
    context.kind = TqAg::kStyleLabelCurve;
    EXPECT_EQ(value(L"Радиус", v), 1);
    EXPECT_EQ(v.vt, VT_EMPTY);
    // Without an element, or without an alignment, nothing.
    context.element = nullptr;
    EXPECT_EQ(value(L"Радиус", v), 0);
    context.alignment = nullptr;
    EXPECT_EQ(value(L"Название трассы", v), 0);
}

TEST_F(LabelFeatureValues, AStationOfNoValueGivesNoStationOffsetOrDirection) {
    aligntest::buildPlan(alignment.plan());
    context.kind = TqAg::kStyleLabelSO;
    for (const wchar_t* key : {L"Значение пикета", L"Значение смещения", L"Направление"})
        EXPECT_TRUE(absent(key)) << CString(key).GetString();
    // Station 178.54: the 100 of the first straight plus half of the 157.08 long curve.
    context.station = 100 + 25 * std::numbers::pi;
    context.offset = 3;
    context.point = alignment.pointLocation(context.station, context.offset);
    EXPECT_NEAR(number(L"Значение смещения"), 3, 1e-12);
    // North-east at the middle of the curve: an azimuth of 45 degrees.
    EXPECT_NEAR(number(L"Направление"), std::numbers::pi / 4, 1e-9);
    // A quarter turn back from the direction, brought into the range of 0 to 2 pi: 45 - 90 = -45
    // degrees, which is 315.
    EXPECT_NEAR(number(L"Перпендикуляр"), 7 * std::numbers::pi / 4, 1e-9);
    EXPECT_FALSE(text(L"Значение пикета").IsEmpty());
}

// Azimuths run clockwise from north, so a tangent along x has pi / 2 and one along y has 0. The
// turn is a left one of 90 degrees.
TEST(AlignmentPIInfo, TurnAngleAndAzimuthsFollowTheTwoTangents) {
    TqRsAlignmentPlan::PIInfo info;
    info.startPoint.set(0, 0);
    info.piPoint.set(100, 0);
    info.endPoint.set(100, 100);
    EXPECT_NEAR(piInfoTurnAngle(info), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(piInfoAzimuthIn(info), std::numbers::pi / 2, 1e-12) << "due east";
    EXPECT_NEAR(piInfoAzimuthOut(info), 0.0, 1e-12) << "due north";
}

}  // namespace
