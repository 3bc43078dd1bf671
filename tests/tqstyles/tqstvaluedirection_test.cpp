/*
 * Checks how a direction given in radians becomes text, either as a plain angle or as a bearing
 * made of a quadrant and an acute angle. The table rows go through a format string and
 * valueString, while getBearingValue is also called directly for directions on an axis. The
 * remaining tests cover format strings, cloning and reading typed text back, where a refused input
 * has to leave the earlier state alone.
 */
#include "tqstyles/tqstvaluedirection.h"

#include "tqstvaluetesting.h"

namespace {

using DirectionValue = tqstylestest::StyleTolerance;

constexpr double kPiValuedirection = 3.141592653589793;

struct CaseValuedirection {
    const wchar_t* format;
    double degrees;
    const wchar_t* text;
};

TEST_F(DirectionValue, BearingsShowQuadrantAndAcuteAngle) {
    // The acute angle is measured from the nearer end of the north-south line: 150 gives 180 - 150
    // = 30 and 330 gives 360 - 330 = 30. Directions outside a full turn wrap first, so -30 shows
    // as 330 does. A direction on an axis belongs to the quadrant that ends there: 90 is СВ:90 and
    // 180 is ЮВ:0.
    const CaseValuedirection cases[] = {
        {L"<[(Mms_b)]>", 30, L"СВ:30°00'"},       {L"<[(Mms_b)]>", 150, L"ЮВ:30°00'"},
        {L"<[(Mms_b)]>", 210, L"ЮЗ:30°00'"},      {L"<[(Mms_b)]>", 330, L"СЗ:30°00'"},
        {L"<[(Mms_b)]>", -30, L"СЗ:30°00'"},      {L"<[(Mms_b)]>", 390, L"СВ:30°00'"},
        {L"<[(Mms_b)]>", 0, L"СЗ:0°00'"},         {L"<[(Mms_b)]>", 90, L"СВ:90°00'"},
        {L"<[(Mms_b)]>", 180, L"ЮВ:0°00'"},       {L"<[(Mms_b)]>", 270, L"ЮЗ:90°00'"},
        {L"<[(Mms_b|Od_t)]>", 30, L"СВ"},         {L"<[(Mms_b|Od_v)]>", 30, L"30°00'"},
        {L"<[(Mms_b|Oa_d)]>", 30, L"30"},         {L"<[(Mms_b|Sa)]>", 30, L"СВ:+30°00'"},
        {L"<[(Mms_b|Uan_rad)]>", 30, L"СВ:0.52"}, {L"<[(Mms_a)]>", 30, L"30°00'"},
        {L"<[(Mms_a|Od_t)]>", 30, L"30°00'"},     {L"<[(Mms_a|Od_v)]>", 210, L"210°00'"},
    };
    for (const CaseValuedirection& c : cases) {
        TqStValueDirection value(c.format);
        EXPECT_EQ(value.valueString(c.degrees * kPiValuedirection / 180), CString(c.text))
            << c.format << " " << c.degrees;
    }
    EXPECT_EQ(TqStValueDirection().valueString(-1e20), CString(L"."));
}

TEST_F(DirectionValue, TheQuadrantOfADirectionIsAlwaysSet) {
    TqStValueDirection value;
    TqSt::DirectionBearingType quadrant = TqSt::kBearingSouthWest;
    double bearing = 7;
    // The quadrant starts as a value that is not expected, so a call that failed to write it would
    // show. Here π/2 gives north-west and 0, the pair valueString shows for a direction of 0, so
    // the two methods count their angles from different axes.
    value.getBearingValue(kPiValuedirection / 2, quadrant, bearing);
    EXPECT_EQ(quadrant, TqSt::kBearingNorthWest);
    EXPECT_EQ(bearing, 0);
    // A remainder a hair below zero raised onto 2π is the direction 0.
    quadrant = TqSt::kBearingSouthWest;
    value.getBearingValue(-1e-300, quadrant, bearing);
    EXPECT_EQ(quadrant, TqSt::kBearingNorthEast);
    EXPECT_NEAR(bearing, kPiValuedirection / 2, 1e-15);
}

TEST_F(DirectionValue, FormatStringsAddTheMeasurement) {
    EXPECT_EQ(TqStValueDirection::formatStringDefault(),
              CString(L"<[(Uan_deg|Fan_dms_s|Mms_a|P2|Rn|Sn|Ap|En|Of)]>"));
    TqStValueDirection value;
    ASSERT_EQ(value.setFormatString(L"<[D(Mms_b|Uan_rad|P3)]>"), 1);
    EXPECT_EQ(value.formatString(), CString(L"<[D(Uan_rad|Fan_dms_s|Mms_b|P3|Rn|Sn|Ap|En|Of)]>"));
    // An unknown measurement and a second measurement in one string are both refused, and the
    // bearing set before stays in force.
    EXPECT_EQ(value.setFormatString(L"<[D(Mms_c)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[D(Mms_a|Mms_b)]>"), 0);
    EXPECT_EQ(value.measurement(), TqSt::kDirectionBearing);
    std::unique_ptr<TqStValue> copy(value.clone());
    EXPECT_EQ(copy->valueType(), TqSt::kValueDirection);
    EXPECT_EQ(copy->formatString(), value.formatString());
    EXPECT_NE(copy->asAngle(), nullptr);
    EXPECT_NE(copy->asDirection(), nullptr);
}

TEST_F(DirectionValue, PromptsReadOnlyAngleTexts) {
    TqStValueDirection value(L"<[(Mms_b)]>");
    EXPECT_EQ(value.valueToPrompt(kPiValuedirection / 6), CString(L"СВ:30°00'"));
    double read = 5;
    // A bearing prompt does not read back, because the quadrant text is not part of an angle; the
    // output keeps its 5.
    EXPECT_EQ(value.promptToValue(L"СВ:30°00'", read), 0);
    EXPECT_EQ(read, 5);
    EXPECT_EQ(value.promptToValue(L"30°00'", read), 1);
    EXPECT_NEAR(read, kPiValuedirection / 6, 1e-12);
}

}  // namespace
