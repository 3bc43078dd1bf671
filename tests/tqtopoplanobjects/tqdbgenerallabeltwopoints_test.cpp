// The general two-point label: its placement between two 3D points, the
// values and locations its style offers while it is drawn, and its filing.
#include "tqtopoplanobjects/tqdbgenerallabeltwopoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/colevariant.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptesting.h"
#include "zrx/db/zdbdwgfiler.h"

// Checks a two-point label by building it from 3D points and asking for its derived values and
// locations. The layout functions are static and know only the label whose draw is open, so each
// query must stand between the probe's begin and end; the fixture's number does this for a single
// value. The tests need no drawn output: they compare the answers with lengths, grades and angles
// worked out from the points. Filing is checked by a round trip and by a record with a higher
// version.
struct TqDbGeneralLabelTwoPointsProbe {
    static void begin(TqDbGeneralLabelTwoPoints& label) { label.initLabelDraw(nullptr, nullptr); }
    static void end(TqDbGeneralLabelTwoPoints& label) { label.endLabelDraw(nullptr, nullptr); }
};

namespace {

using Probe = TqDbGeneralLabelTwoPointsProbe;

struct TwoPointsLabel : tqtptest::LoadedTopoPlan {
    // The value of a name while the label is drawn; -1e20 when not given.
    static double number(TqDbGeneralLabelTwoPoints& label, const wchar_t* name) {
        Probe::begin(label);
        COleVariant v;
        const int given = TqDbGeneralLabelTwoPoints::layout_FeatureGetValue(name, v, nullptr);
        Probe::end(label);
        // Both conditions matter: a name can be answered with 1 and still leave the variant empty,
        // and dblVal holds a number only when the type is VT_R8.
        return given == 1 && v.vt == VT_R8 ? v.dblVal : -1e20;
    }
};

TEST_F(TwoPointsLabel, MeasuresTheConnectionBetweenItsPoints) {
    // The differences are 3, 4 and 2. The plan length is 5, the 3D length is the root of 9 + 16 +
    // 4 = 29, and the grade is the rise over the plan length, 2 / 5 = 0.4.
    TqDbGeneralLabelTwoPoints label(ZcDbObjectId(), ZcGePoint3d(0, 0, 10), ZcGePoint3d(3, 4, 12));
    EXPECT_EQ(label.type(), 32);
    EXPECT_DOUBLE_EQ(number(label, L"Длина"), 5.0);
    EXPECT_NEAR(number(label, L"Длина 3D"), std::sqrt(29.0), 1e-12);
    EXPECT_NEAR(number(label, L"Уклон"), 0.4, 1e-12);
    // The direction is measured clockwise from the Y axis, not from X: atan(3 / 4) = 0.6435.
    // Measured from X it would be 0.9273.
    EXPECT_NEAR(number(label, L"Направление"), 0.6435011087932844, 1e-12);
    // Stations run along the plan length, so the end stands at 5 and the start at 0.
    EXPECT_DOUBLE_EQ(number(label, L"Конец - Пикет"), 5.0);
    EXPECT_DOUBLE_EQ(number(label, L"Начало - Пикет"), 0.0);
    EXPECT_DOUBLE_EQ(number(label, L"Начало - Z"), 10.0);
    EXPECT_DOUBLE_EQ(number(label, L"Конец - X"), 3.0);
    EXPECT_DOUBLE_EQ(number(label, L"Конец - Y"), 4.0);
    // Outside a draw nothing is given.
    COleVariant v;
    EXPECT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetValue(L"Длина", v, nullptr), 0);
    // A name outside the table is there without a value.
    Probe::begin(label);
    COleVariant other;
    EXPECT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetValue(L"Пикет", other, nullptr), 1);
    EXPECT_EQ(other.vt, VT_EMPTY);
    Probe::end(label);
}

TEST_F(TwoPointsLabel, SwappingTurnsTheDirectionAndTheGradeAndANewZChangesOnlyWhatItShould) {
    // The same points in the other order: the direction turns by pi, the grade becomes (10 - 12) /
    // 5 = -0.4 and the length stays.
    TqDbGeneralLabelTwoPoints label(ZcDbObjectId(), ZcGePoint3d(3, 4, 12), ZcGePoint3d(0, 0, 10));
    EXPECT_NEAR(number(label, L"Направление"), 0.6435011087932844 + M_PI, 1e-12);
    EXPECT_NEAR(number(label, L"Уклон"), -0.4, 1e-12);
    EXPECT_DOUBLE_EQ(number(label, L"Длина"), 5.0);
    // Only Z moves, from 12 to 17. The plan length stays 5, the 3D length is the root of 25 + 49 =
    // 74, and the grade is (10 - 17) / 5 = -1.4.
    label.setStartPoint(ZcGePoint3d(3, 4, 17));
    EXPECT_EQ(label.startPoint(), ZcGePoint3d(3, 4, 17));
    EXPECT_DOUBLE_EQ(number(label, L"Начало - Z"), 17.0);
    EXPECT_DOUBLE_EQ(number(label, L"Длина"), 5.0);
    EXPECT_NEAR(number(label, L"Длина 3D"), std::sqrt(74.0), 1e-12);
    EXPECT_NEAR(number(label, L"Уклон"), -1.4, 1e-12);
}

TEST_F(TwoPointsLabel, PointsAtOnePlanPositionHaveNoGrade) {
    TqDbGeneralLabelTwoPoints label(ZcDbObjectId(), ZcGePoint3d(2, 2, 1), ZcGePoint3d(2, 2, 5));
    EXPECT_DOUBLE_EQ(number(label, L"Длина"), 0.0);
    EXPECT_DOUBLE_EQ(number(label, L"Длина 3D"), 4.0);
    // The plan length is zero, so there is nothing to divide the rise of 4 by. No number is
    // offered, which the helper shows as -1e20.
    EXPECT_EQ(number(label, L"Уклон"), -1e20);
}

TEST_F(TwoPointsLabel, StandsInTheMiddleAndOffersItsEndsAndDirection) {
    TqDbGeneralLabelTwoPoints label(ZcDbObjectId(), ZcGePoint3d(0, 0, 0), ZcGePoint3d(4, 2, 0));
    // The constructor puts the label halfway between its ends in plan: (0 + 4) / 2 and (0 + 2) /
    // 2.
    EXPECT_EQ(label.coordinate(), ZcGePoint2d(2, 1));
    ZcGePoint2d point;
    EXPECT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetLocation(23, point, nullptr), 0);
    Probe::begin(label);
    struct Case {
        unsigned int number;
        ZcGePoint2d expected;
    };
    // 20 is the start, 21 the middle, 22 the end and 23 the label's own point. The last equals the
    // middle here because the label has not been moved.
    for (const Case c : {Case{20, {0, 0}}, Case{21, {2, 1}}, Case{22, {4, 2}}, Case{23, {2, 1}}}) {
        ASSERT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetLocation(c.number, point, nullptr), 1)
            << c.number;
        EXPECT_TRUE(point.isEqualTo(c.expected)) << c.number;
    }
    // The point is preset to a value no location here has, to show that an unknown number is
    // answered with 1 but leaves the argument untouched.
    point.set(7, 7);
    EXPECT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetLocation(99, point, nullptr), 1);
    EXPECT_EQ(point, ZcGePoint2d(7, 7));
    ZcGeVector2d direction;
    ASSERT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetDirection(direction), 1);
    // The direction is a unit vector from start to end: (4, 2) divided by its length, the root of
    // 20.
    EXPECT_NEAR(direction.x, 4 / std::sqrt(20.0), 1e-12);
    EXPECT_NEAR(direction.y, 2 / std::sqrt(20.0), 1e-12);
    ZcDbObjectId id;
    // Only the answer is checked here, not the id that comes back.
    EXPECT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetDataObjectInfo(id), 1);
    Probe::end(label);
    EXPECT_EQ(TqDbGeneralLabelTwoPoints::layout_FeatureGetDirection(direction), 0);
}

TEST_F(TwoPointsLabel, ItsStyleOffersSixteenValuesAndFourLocations) {
    TqStFeatureData data;
    TqDbGeneralLabelTwoPoints::connectToLabelStyleDataTwoPoints(data);
    ASSERT_EQ(data.valueCount(), 16);
    EXPECT_NE(data.valueAt(CString(L"Длина 3D")), nullptr);
    EXPECT_NE(data.valueAt(CString(L"Конец - Z")), nullptr);
    ASSERT_EQ(data.locationCount(), 4);
    // An index and a number are different things: the location at index 0 carries number 20, the
    // one the layout function is asked with.
    EXPECT_EQ(data.locationNumber(0), 20u);
    EXPECT_EQ(data.locationCaption(3), CString(L"Точка подписи"));
    EXPECT_EQ(data.locationIsertion(), 23u);
}

TEST_F(TwoPointsLabel, FilesVersionOneAndNamesItsKind) {
    TqDbGeneralLabelTwoPoints label(ZcDbObjectId(), ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, 6, 8));
    EXPECT_EQ(label.labelTypeString(), CString(L"Подпись общего вида - Две точки"));
    EXPECT_EQ(label.labeledObjectString(), CString(L"Две точки"));
    CLSID id{};
    ASSERT_EQ(label.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x8F68910Au);
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    ASSERT_EQ(label.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbGeneralLabelTwoPoints back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.startPoint(), ZcGePoint3d(1, 2, 3));
    EXPECT_EQ(back.endPoint(), ZcGePoint3d(4, 6, 8));

    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    // The base fields must come first, since the version is read after them. Version 2 is one
    // above the version the class files, and the read refuses it.
    ASSERT_EQ(label.TqDbLabel::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    TqDbGeneralLabelTwoPoints refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

}  // namespace
