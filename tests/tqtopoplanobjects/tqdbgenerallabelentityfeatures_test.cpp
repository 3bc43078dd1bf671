// What the general label of a linear object offers its style while drawn:
// the values of a straight element and an arc checked against the element's
// own geometry, a station-and-offset point on and beyond the object, a point
// on a 3D line and on a break line, the locations of an element, the
// direction and marker position, and the feature lists of the four styles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

// Lets the tests run the steps of drawing by hand, with null in place of the draw arguments. The
// callbacks asked in between are static and take no label: they answer from a context shared by
// the class, which begin() fills and end() empties. A test must therefore pair the two calls, and
// two labels cannot be drawn at once.
struct TqDbGeneralLabelEntityProbe {
    static void begin(TqDbGeneralLabelEntity& label, ZcDbEntity* labelled) {
        label.initLabelDraw(nullptr, labelled);
    }
    static void end(TqDbGeneralLabelEntity& label) { label.endLabelDraw(nullptr, nullptr); }
    static void connect(TqDbGeneralLabelEntity& label, TqDbLabelStyle* style) {
        label.connectToLabelStyle(style);
    }
    // Fills the shared context from a curve and a parameter alone, without a label. No end()
    // follows it, so the test has to call reset() itself.
    static int pointOn(ZcDbCurve* curve, double param) {
        return TqDbGeneralLabelEntity::layout_MakeFeatureDataPointOn(curve, param, nullptr);
    }
    static void reset() { TqDbGeneralLabelEntity::resetDrawContext(true); }
};

namespace {

using FeaturesLabelKind = TqDbGeneralLabelEntity::LabelEntityType;
using FeaturesProbe = TqDbGeneralLabelEntityProbe;
using Label = TqDbGeneralLabelEntity;
// Far from any expected number, so a value that was not given fails a comparison instead of
// passing as zero.
constexpr double kFeaturesNone = -1e20;
constexpr double kFeaturesPi = std::numbers::pi;

// A 3D line whose upper elevations stand 2 above its own, as a surface
// break line answers them.
struct BreakLine : TqDb3dPolyline {
    // Adding 2 to the line's own elevation makes the upper and lower values differ at every
    // parameter: at 2.5 the upper one is 4.5.
    double elevationUpAtParam(double param) const override { return elevationAtParam(param) + 2.0; }
};

struct ObjectLabelFeatures : tqtptest::LoadedTopoPlan {
    // The number given for the name by the label's value callback while the
    // label is drawn on its object; -1e20 when none is given.
    static double value(const wchar_t* name, int* given = nullptr) {
        // A callback can answer 1 and still leave the variant empty. That also comes back as -1e20
        // here, so a test that has to tell "no such value" from "present but empty" must look at
        // the answer through given.
        COleVariant v;
        const int answer = Label::layout_FeatureGetValue(name, v, nullptr);
        if (given) *given = answer;
        return answer == 1 && v.vt == VT_R8 ? v.dblVal : kFeaturesNone;
    }
    static ZcGePoint2d location(unsigned int number, int* given = nullptr) {
        // The point starts at the sentinel and goes back to it when the answer is not 1, so a
        // refused location never equals a real one.
        ZcGePoint2d point(kFeaturesNone, kFeaturesNone);
        const int answer = Label::layout_FeatureGetLocation(number, point, nullptr);
        if (given) *given = answer;
        return answer == 1 ? point : ZcGePoint2d(kFeaturesNone, kFeaturesNone);
    }
    // A straight from (0, 0) to (10, 0), then a quarter-circle arc turning
    // left to (20, 0) (bulge tan(π/8)): centre (15, 5), radius 5√2.
    ZcDbObjectId addStraightAndArc() {
        auto* pl = new ZcDbPolyline();
        pl->addVertexAt(0, ZcGePoint2d(0, 0));
        // A bulge is the tangent of a quarter of the arc's angle, so π/8 gives an angle of π/2.
        // With the chord of 10 the radius is 10 / (2 sin 45°) = 7.07, and a positive bulge turns
        // counterclockwise.
        pl->addVertexAt(1, ZcGePoint2d(10, 0), std::tan(kFeaturesPi / 8));
        pl->addVertexAt(2, ZcGePoint2d(20, 0));
        return tqtest::addToModelSpace(db(), pl);
    }
    // A host 3D polyline: its distances run along its slope.
    ZcDbObjectId addHost3dLine(std::initializer_list<ZcGePoint3d> points) {
        ZcGePoint3dArray vertices;
        for (const ZcGePoint3d& p : points) vertices.append(p);
        return tqtest::addToModelSpace(db(), new ZcDb3dPolyline(ZcDb::k3dSimplePoly, vertices));
    }
    // The caller makes the line, so a derived one such as BreakLine can be passed as well. It has
    // its vertices before it enters the drawing.
    ZcDbObjectId add3dLine(TqDb3dPolyline* line, std::initializer_list<ZcGePoint3d> points) {
        int i = 0;
        for (const ZcGePoint3d& p : points) line->addVertexAt(i++, p);
        return tqtest::addToModelSpace(db(), line);
    }
};

TEST_F(ObjectLabelFeatures, AStraightElementMeasuresItsOwnGeometry) {
    const ZcDbObjectId id = addStraightAndArc();
    // Parameter 0.5 is the middle of the first segment, the straight. The style ids are null
    // because the callbacks are asked directly and need no style.
    Label label(FeaturesLabelKind::kSegment, ZcDbObjectId(), ZcDbObjectId(), 0.5, id);
    ZcDbObjectPointer<ZcDbPolyline> pl(id, ZcDb::kForRead);
    // From here to end() the static callbacks answer for this label and this polyline.
    FeaturesProbe::begin(label, pl.object());
    EXPECT_NEAR(value(L"Длина"), 10.0, 1e-9);
    EXPECT_NEAR(value(L"Длина 3D"), 10.0, 1e-9);
    EXPECT_NEAR(value(L"Направление"), kFeaturesPi / 2, 1e-9)
        << "east is a quarter turn from north";
    EXPECT_NEAR(value(L"Начало - Пикет"), 0.0, 1e-9);
    EXPECT_NEAR(value(L"Конец - Расстояние"), 10.0, 1e-9);
    EXPECT_NEAR(value(L"Конец - X"), 10.0, 1e-9);
    EXPECT_NEAR(value(L"Уклон"), 0.0, 1e-12);
    // The straight and the quarter circle together: 10 + 7.07 · π/2 = 21.107. This is measured
    // over the whole polyline, whatever segment the label stands on.
    const double whole = 10.0 + 5 * std::sqrt(2.0) * kFeaturesPi / 2;
    EXPECT_NEAR(value(L"Объект - общая длина"), whole, 1e-6);
    EXPECT_NEAR(value(L"Парам"), 0.5, 0.0);
    // Names of the arc's table are not the straight's.
    int given = -1;
    value(L"Радиус", &given);
    EXPECT_EQ(given, 0);
    // Numbers 20, 21 and 22 are the start, middle and end of the element. Number 23 is the label's
    // point, which falls on the middle here only because the parameter is 0.5.
    EXPECT_TRUE(location(20).isEqualTo(ZcGePoint2d(0, 0)));
    EXPECT_TRUE(location(21).isEqualTo(ZcGePoint2d(5, 0)));
    EXPECT_TRUE(location(22).isEqualTo(ZcGePoint2d(10, 0)));
    EXPECT_TRUE(location(23).isEqualTo(ZcGePoint2d(5, 0))) << "the label's own point";
    location(30, &given);
    EXPECT_EQ(given, 0) << "a straight has no centre";
    location(31, &given);
    EXPECT_EQ(given, 0) << "nor a vertex of tangents";
    ZcGeVector2d direction;
    // The direction is a vector in plan, unlike the value of the same meaning above, which is an
    // angle from north: east is (1, 0) here and π/2 there.
    ASSERT_EQ(Label::layout_FeatureGetDirection(direction), 1);
    EXPECT_NEAR(direction.x, 1.0, 1e-9);
    ZcDbObjectId object;
    ASSERT_EQ(Label::layout_FeatureGetDataObjectInfo(object), 1);
    EXPECT_EQ(object, id);
    // The polyline is still open at this point, so the refusals that follow show that end()
    // emptied the context, not that the object was gone.
    FeaturesProbe::end(label);
    // Outside a draw nothing is given.
    value(L"Длина", &given);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(Label::layout_FeatureGetDataObjectInfo(object), 0);
}

TEST_F(ObjectLabelFeatures, AnArcElementMeasuresItsOwnGeometry) {
    const ZcDbObjectId id = addStraightAndArc();
    // Parameter 1.5 is halfway along the second segment, the arc.
    Label label(FeaturesLabelKind::kSegment, ZcDbObjectId(), ZcDbObjectId(), 1.5, id);
    ZcDbObjectPointer<ZcDbPolyline> pl(id, ZcDb::kForRead);
    FeaturesProbe::begin(label, pl.object());
    // R is about 7.071 and L, a quarter of the circle, about 11.107. Where fabs is used below the
    // test checks the size and leaves the sign open.
    const double R = 5 * std::sqrt(2.0), L = R * kFeaturesPi / 2;
    EXPECT_NEAR(std::fabs(value(L"Радиус")), R, 1e-9);
    EXPECT_NEAR(value(L"Длина"), L, 1e-9);
    EXPECT_NEAR(value(L"Угол кривой"), kFeaturesPi / 2, 1e-9);
    EXPECT_NEAR(std::fabs(value(L"Кривизна")), 1 / R, 1e-12);
    // The tangent length is R · tan of half the angle; half of 90° is 45°, so it equals R.
    EXPECT_NEAR(std::fabs(value(L"Тангенс")), R, 1e-9) << "tan 45°";
    EXPECT_NEAR(std::fabs(value(L"Длина хорды")), 10.0, 1e-9);
    // Two tangent lengths less the arc: 14.142 - 11.107 = 3.035.
    EXPECT_NEAR(value(L"Домер"), 2 * R - L, 1e-9);
    // The distance from the vertex of tangents to the arc: the vertex lies R√2 = 10 from the
    // centre, less R leaves 2.929.
    EXPECT_NEAR(std::fabs(value(L"Биссектриса")), R * (std::sqrt(2.0) - 1), 1e-9);
    EXPECT_NEAR(value(L"Центр - X"), 15.0, 1e-9);
    EXPECT_NEAR(value(L"Центр - Y"), 5.0, 1e-9);
    // The end tangents meet at (15, -5), as far below the chord as the centre (15, 5) is above it,
    // because the angle is a right one.
    EXPECT_NEAR(value(L"ВУ кривой - X"), 15.0, 1e-9);
    EXPECT_NEAR(value(L"ВУ кривой - Y"), -5.0, 1e-9);
    // The arc begins where the straight of length 10 ends, so its stations run from 10 to about
    // 21.107.
    EXPECT_NEAR(value(L"Начало - Пикет"), 10.0, 1e-9);
    EXPECT_NEAR(value(L"Конец - Пикет"), 10.0 + L, 1e-9);
    // Heading south-east at the start (azimuth 135°), north-east at the end (45°).
    EXPECT_NEAR(value(L"Начало - Направление"), 3 * kFeaturesPi / 4, 1e-9);
    EXPECT_NEAR(value(L"Конец - Направление"), kFeaturesPi / 4, 1e-9);
    // The middle lies on the arc halfway, though its angles run from -135° to -45°.
    EXPECT_TRUE(location(21).isEqualTo(ZcGePoint2d(15, 5 - R)));
    EXPECT_TRUE(location(20).isEqualTo(ZcGePoint2d(10, 0)));
    EXPECT_TRUE(location(22).isEqualTo(ZcGePoint2d(20, 0)));
    EXPECT_TRUE(location(30).isEqualTo(ZcGePoint2d(15, 5)));
    EXPECT_TRUE(location(31).isEqualTo(ZcGePoint2d(15, -5)));
    FeaturesProbe::end(label);
}

TEST_F(ObjectLabelFeatures, AGradeNeedsAPlanDistance) {
    const ZcGeLineSeg2d line(ZcGePoint2d(0, 0), ZcGePoint2d(3, 4));
    COleVariant v;
    // The first pair of numbers is the distances at the ends and the second the elevations: the
    // grade is (12 - 10) / (7 - 2) = 0.4.
    ASSERT_EQ(Label::layout_FeatureGetValueTangent(L"Уклон", v, line, 2, 7, 10, 12), 1);
    EXPECT_NEAR(v.dblVal, 0.4, 1e-12);
    ASSERT_EQ(Label::layout_FeatureGetValueTangent(L"Длина 3D", v, line, 2, 7, 10, 12), 1);
    // Plan length 5 and rise 2 give √(25 + 4) = √29.
    EXPECT_NEAR(v.dblVal, std::sqrt(29.0), 1e-12);
    // The line still has length 5, but equal distances leave nothing to divide by. The value is
    // refused instead of becoming infinite, and it is the distances that decide, not the line's
    // length.
    EXPECT_EQ(Label::layout_FeatureGetValueTangent(L"Уклон", v, line, 5, 5, 10, 12), 0);
    const ZcGeCircArc2d arc(ZcGePoint2d(0, 0), 1.0, 0.0, 1.0);
    EXPECT_EQ(Label::layout_FeatureGetValueCurve(L"Уклон", v, arc, 5, 5, 10, 12), 0);
    EXPECT_EQ(Label::layout_FeatureGetValueTangent(L"Пикет", v, line, 2, 7, 10, 12), 0);
}

TEST_F(ObjectLabelFeatures, AStationAndOffsetOnTheObjectAndBeyondIt) {
    const ZcDbObjectId id =
        add3dLine(new TqDb3dPolyline(), {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 5)});
    // The point (4, 3) has its foot at (4, 0). The line rises 5 over 10 in plan, so its elevation
    // there is 2.
    Label on(ZcDbObjectId(), ZcDbObjectId(), ZcGePoint2d(4, 3), id);
    on.setElevationRed(7.0);
    on.setElevationBlack(4.5);
    ZcDbObjectPointer<ZcDbCurve> curve(id, ZcDb::kForRead);
    FeaturesProbe::begin(on, curve.object());
    // Stations run in plan: 4.0, not the sloping length √(16 + 4) = 4.47.
    EXPECT_NEAR(value(L"Пикет"), 4.0, 1e-9);
    EXPECT_NEAR(value(L"Расстояние"), 4.0, 1e-9);
    EXPECT_NEAR(std::fabs(value(L"Смещение")), 3.0, 1e-9);
    EXPECT_NEAR(value(L"Координата - Z"), 2.0, 1e-9);
    // The distance the object itself answers at the foot point, when it does.
    double along = -1e20;
    // A failed call puts along back to the -1e20 that value() gives for a missing number, so the
    // one comparison below covers both outcomes.
    if (curve->getDistAtPoint(ZcGePoint3d(4, 0, 2), along) != Zcad::eOk) along = -1e20;
    EXPECT_EQ(value(L"Расстояние 3D"), along);
    EXPECT_NEAR(value(L"Координата - X"), 4.0, 1e-12);
    EXPECT_NEAR(value(L"Направление"), kFeaturesPi / 2, 1e-9);
    EXPECT_NEAR(value(L"Перпендикуляр"), 0.0, 1e-9) << "left of east is north";
    // Red less black again: 7.0 - 4.5 = 2.5. Both are set on the label and do not come from the
    // line.
    EXPECT_NEAR(value(L"Отметка - Рабочая"), 2.5, 1e-12);
    // The marker stands at the label's point itself, not at its foot on the line, and at elevation
    // 0.
    EXPECT_TRUE(on.markerPosition().isEqualTo(ZcGePoint3d(4, 3, 0)));
    FeaturesProbe::end(on);

    // The line ends at x = 10, so a point at x = 30 has no foot on it. The coordinates are the
    // label's own and are still given, while the values that need a foot are refused.
    Label beyond(ZcDbObjectId(), ZcDbObjectId(), ZcGePoint2d(30, 3), id);
    FeaturesProbe::begin(beyond, curve.object());
    EXPECT_NEAR(value(L"Координата - X"), 30.0, 1e-12);
    EXPECT_NEAR(value(L"Координата - Y"), 3.0, 1e-12);
    for (const wchar_t* name : {L"Пикет", L"Смещение", L"Расстояние", L"Расстояние 3D",
                                L"Координата - Z", L"Направление", L"Перпендикуляр"}) {
        int given = -1;
        value(name, &given);
        EXPECT_EQ(given, 0) << CString(name).GetString();
    }
    // The vector starts as the y axis, so finding the x axis afterwards shows that the callback
    // wrote its default and did not leave the argument alone.
    ZcGeVector2d direction(0, 1);
    ASSERT_EQ(Label::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d::kXAxis);
    FeaturesProbe::end(beyond);
}

TEST_F(ObjectLabelFeatures, APointOnA3dLineAndOnABreakLine) {
    const ZcDbObjectId host = addHost3dLine({ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 5)});
    const ZcDbObjectId plain =
        add3dLine(new TqDb3dPolyline(), {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 5)});
    // The line has a single segment, so 0.5 is its middle: (5, 0) in plan at elevation 2.5.
    Label label(FeaturesLabelKind::kPointOn, ZcDbObjectId(), ZcDbObjectId(), 0.5, host);
    label.setElevationRed(3.0);
    {
        ZcDbObjectPointer<ZcDbCurve> curve(host, ZcDb::kForRead);
        FeaturesProbe::begin(label, curve.object());
        EXPECT_NEAR(value(L"Пикет"), 5.0, 1e-9);
        EXPECT_NEAR(value(L"Координата - X"), 5.0, 1e-9);
        EXPECT_NEAR(value(L"Координата - Z"), 2.5, 1e-9);
        // Along the slope √(25 + 6.25) = 5.59, against the plan station of 5.
        EXPECT_NEAR(value(L"Расстояние 3D"), std::hypot(5.0, 2.5), 1e-9);
        EXPECT_NEAR(value(L"Направление"), kFeaturesPi / 2, 1e-9);
        EXPECT_NEAR(value(L"Отметка - Проектная"), 3.0, 0.0);
        // The two refusals differ: a known name without a value on this curve answers 0, while a
        // name the point's table does not hold answers 1 and leaves the variant empty.
        int given = -1;
        value(L"СЛ разрыва - отметка верха", &given);
        EXPECT_EQ(given, 0) << "a host 3D line is no break line";
        value(L"Смещение", &given);
        EXPECT_EQ(given, 1) << "a name outside the table is there without a value";
        EXPECT_TRUE(location(40).isEqualTo(ZcGePoint2d(5, 0)));
        FeaturesProbe::end(label);
    }
    // Outside a draw the marker stands at the placement's point, at 0.
    EXPECT_TRUE(label.markerPosition().isEqualTo(ZcGePoint3d(5, 0, 0)));

    const ZcDbObjectId brk =
        add3dLine(new BreakLine(), {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 5)});
    ZcDbObjectPointer<ZcDbCurve> curve(brk, ZcDb::kForRead);
    // A table row: no label, so no label elevations.
    ASSERT_EQ(FeaturesProbe::pointOn(curve.object(), 0.5), 1);
    COleVariant v;
    // The function for points is asked directly, because no label is there whose kind could choose
    // it.
    ASSERT_EQ(Label::layout_FeatureGetValuePointOn(L"СЛ разрыва - отметка верха", v, nullptr), 1);
    EXPECT_NEAR(v.dblVal, 4.5, 1e-9);
    ASSERT_EQ(Label::layout_FeatureGetValuePointOn(L"СЛ разрыва - отметка низа", v, nullptr), 1);
    EXPECT_NEAR(v.dblVal, 2.5, 1e-9);
    ASSERT_EQ(Label::layout_FeatureGetValuePointOn(L"СЛ разрыва - разность отметок", v, nullptr),
              1);
    // Upper less lower elevation, 4.5 - 2.5, which is the step that BreakLine adds.
    EXPECT_NEAR(v.dblVal, 2.0, 1e-9);
    for (const wchar_t* name :
         {L"Отметка - Проектная", L"Отметка - Рабочая", L"Отметка - Существующая", L"Название"})
        EXPECT_EQ(Label::layout_FeatureGetValuePointOn(name, v, nullptr), 0)
            << CString(name).GetString();
    // The next row, on a plain 3D line of the system, keeps nothing of the
    // break line's: it has no upper elevations.
    ZcDbObjectPointer<ZcDbCurve> other(plain, ZcDb::kForRead);
    // There is no reset between the rows on purpose: an upper elevation left from the break line
    // would be given here and answer 1.
    ASSERT_EQ(FeaturesProbe::pointOn(other.object(), 0.25), 1);
    EXPECT_EQ(Label::layout_FeatureGetValuePointOn(L"СЛ разрыва - отметка верха", v, nullptr), 0);
    // The context is static and would outlive the test while it still refers to curves that close
    // with it.
    FeaturesProbe::reset();
}

TEST_F(ObjectLabelFeatures, ADefaultLabelAnswersItsNamesAndTheObject) {
    const ZcDbObjectId id =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(6, 8, 0)));
    // This label has no kind and no object of its own; the line reaches it only through begin().
    // The length of 10 below is that of a 6-8-10 triangle.
    Label label;
    label.setName(L"Подпись");
    ZcDbObjectPointer<ZcDbCurve> curve(id, ZcDb::kForRead);
    FeaturesProbe::begin(label, curve.object());
    COleVariant v;
    ASSERT_EQ(Label::layout_FeatureGetValue(L"Название", v, nullptr), 1);
    EXPECT_EQ(CString(v.bstrVal), CString(L"Подпись"));
    EXPECT_EQ(Label::layout_FeatureGetValue(L"Описание", v, nullptr), 1);
    EXPECT_NEAR(value(L"Объект - общая длина"), 10.0, 1e-9);
    EXPECT_NEAR(value(L"Объект - общая длина 3D"), 10.0, 1e-9);
    EXPECT_EQ(Label::layout_FeatureGetValue(L"Парам", v, nullptr), 1);
    // A fresh variant is needed to see that nothing was written, since v still holds what earlier
    // calls put in it.
    COleVariant other;
    EXPECT_EQ(Label::layout_FeatureGetValue(L"Длина", other, nullptr), 1);
    EXPECT_EQ(other.vt, VT_EMPTY);
    // With no placement the marker falls to the origin, which here is also the start of the line.
    EXPECT_TRUE(label.markerPosition().isEqualTo(ZcGePoint3d(0, 0, 0)));
    FeaturesProbe::end(label);
}

TEST_F(ObjectLabelFeatures, TheStyleOfEachKindGetsItsFeatures) {
    struct Case {
        int type;
        int values;
        int locations;
        unsigned int insertion;
    };
    TqTcStyleManager& styles = app()->styleManager();
    const ZcDbObjectId id = addStraightAndArc();
    Label label(FeaturesLabelKind::kSegment, ZcDbObjectId(), ZcDbObjectId(), 0.5, id);
    // The counts are exact, so a feature added to or taken from a list has to be changed here too.
    // The last number is the location where the style inserts by default: 23 is the label's point
    // on an element and 40 the point on a curve, as asked by number in the tests above.
    for (const Case c : {Case{TqTc::kStyleGeneralLabelTangent, 17, 4, 23},
                         Case{TqTc::kStyleGeneralLabelCurve, 28, 6, 23},
                         Case{TqTc::kStyleGeneralLabelSO, 17, 1, 10},
                         Case{TqTc::kStyleGeneralLabelPointOn, 19, 1, 40}}) {
        SCOPED_TRACE(c.type);
        const ZcDbObjectId styleId = styles.createDefault(c.type, L"Проба", db());
        ASSERT_FALSE(styleId.isNull());
        // Open for read, as a label being drawn holds its style.
        ZcDbObjectPointer<TqDbLabelStyle> style(styleId, ZcDb::kForRead);
        FeaturesProbe::connect(label, style.object());
        // The same segment label connects to styles of all four types, so the list follows the
        // type of the style and not the kind of the label.
        const TqStFeatureData& data = style->featureData();
        EXPECT_EQ(data.valueCount(), c.values);
        EXPECT_EQ(data.locationCount(), c.locations);
        EXPECT_EQ(data.locationIsertion(), c.insertion);
        EXPECT_EQ(data.featureGetValueFunc(), &Label::layout_FeatureGetValue);
    }
    // Appending only: the values join what is there, with no callbacks or locations.
    TqStFeatureData data;
    Label::connectToLabelStyleDataPointOn(data, true);
    Label::connectToLabelStyleDataCurve(data, true);
    // The count is the plain sum, 47: the second list neither replaces the first nor merges with
    // it.
    EXPECT_EQ(data.valueCount(), 19 + 28);
    EXPECT_EQ(data.locationCount(), 0);
    EXPECT_EQ(data.featureGetValueFunc(), nullptr);
}

}  // namespace
