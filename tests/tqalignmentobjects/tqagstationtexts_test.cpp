#include "tqalignmentobjects/tqagstationtexts.h"

#include "alignmenttesting.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstvaluestation.h"

namespace {

using StationTexts = aligntest::AlignmentDrawing;

// A straight of 300 starting at station 1000.
void stationTextAlignment(TqDbAlignment& a) {
    a.plan().append(new TqRsPlanEntityTangent(0, 0, 300, 0));
    a.setStartInternalStation(1000.0);
}

TqStValueStation stationTextFormat(TqSt::StationFormatType format) {
    TqStValueStation value;
    value.setFormat(format);
    return value;
}

TEST_F(StationTexts, UnsetLengthsAndMissingAlignmentsHaveNoStation) {
    TqDbAlignment a;
    stationTextAlignment(a);
    // The three calls separate the causes: an unset length with an alignment, both missing, and a
    // valid length without an alignment.
    EXPECT_EQ(tqdbStationToString(-1e20, &a, 0), CString(L"?????"));
    EXPECT_EQ(tqdbStationToString(-1e20, nullptr, 1), CString(L"?????"));
    EXPECT_EQ(tqdbStationToString(10.0, nullptr, 0), CString(L"?????"));
}

// For display, an interval format keeps the index form even with the switch off, a text format
// follows the switch, and a distance format ignores it. For a prompt the switch alone decides, so
// an interval format with the index off is written as text.
TEST_F(StationTexts, TheFormFollowsTheFormatAndTheIndexSwitch) {
    struct Case {
        const char* what;
        int prompt;
        TqSt::StationFormatType format;
        bool useIndex;
        bool expectIndexForm;
        TqSt::StationFormatType expectFormat;  // of the value that writes it
    };
    const Case cases[] = {
        {"display, index format forced", 0, TqSt::kStationInterval, false, true,
         TqSt::kStationInterval},
        {"display, text format, index off", 0, TqSt::kStationText, false, false,
         TqSt::kStationText},
        {"display, text format, index on", 0, TqSt::kStationText, true, true,
         TqSt::kStationInterval},
        {"display, distance format kept", 0, TqSt::kStationDistance, true, false,
         TqSt::kStationDistance},
        {"prompt, index on", 1, TqSt::kStationText, true, true, TqSt::kStationInterval},
        {"prompt, index off", 1, TqSt::kStationInterval, false, false, TqSt::kStationText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TqDbAlignment a;
        stationTextAlignment(a);
        a.setUseStationIndex(c.useIndex);
        a.setStationIndex(25.0);
        a.setNegativeSymbol(L"минус");
        TqStValueStation format = stationTextFormat(c.format);
        const TqStValueStation writer = stationTextFormat(c.expectFormat);
        // With the start station at 1000, length 250 is station 1250. The index form is given that
        // station and the index 25, while the other form is given the bare length and gets the
        // station through the equations.
        const double length = 250.0;
        CString expected;
        if (c.expectIndexForm)
            expected = c.prompt ? writer.valueToPrompt(1250.0, 25.0, L"минус")
                                : writer.valueString(1250.0, 25.0, L"минус");
        else
            expected = c.prompt ? writer.valueToPrompt(length, a.equations(), L"минус")
                                : writer.valueString(length, a.equations(), L"минус");
        EXPECT_EQ(tqdbStationToString(length, &a, c.prompt, &format), expected);
        // The caller's format is not changed.
        EXPECT_EQ(format.format(), c.format);
    }
}

// The alignment runs at y = 5 from x = 0 to 300, and the station alignment at y = 0 from 0 to 200.
// Length 120 falls at x = 120 on the station alignment, whose stations start at 500, so the text
// is that of 620 with index 10. Length 250 falls at x = 250, beyond the end at 200.
TEST_F(StationTexts, BorrowedStationingUsesTheStationAlignment) {
    TqDbAlignment a;
    a.plan().append(new TqRsPlanEntityTangent(0, 5, 300, 5));
    a.stationAlignmentPlan().append(new TqRsPlanEntityTangent(0, 0, 200, 0));
    a.stationAlignmentEquations().set(500.0, TqSt::kStationIncreasing, 200.0, 0);
    a.setUseStationAlignment(true);
    a.setStationAlignmentUseStationIndex(true);
    a.setStationAlignmentStationIndex(10.0);
    TqStValueStation format = stationTextFormat(TqSt::kStationText);
    const TqStValueStation writer = stationTextFormat(TqSt::kStationInterval);
    EXPECT_EQ(tqdbStationToString(120.0, &a, 0, &format), writer.valueString(620.0, 10.0, L"-"));
    // Past the station alignment's end the point has no station there.
    EXPECT_EQ(tqdbStationToString(250.0, &a, 0, &format), CString(L"?????"));
}

TEST_F(StationTexts, TextsReadBackAsLengths) {
    TqDbAlignment a;
    stationTextAlignment(a);
    a.setUseStationIndex(true);
    a.setStationIndex(20.0);
    TqStValueStation format = stationTextFormat(TqSt::kStationText);
    // Both ends of the plan and a point between them; the ends must still count as on the
    // alignment.
    for (double length : {0.0, 125.5, 300.0}) {
        const CString text = tqdbStationToString(length, &a, 1, &format);
        // A value no case expects, so a call that leaves the output untouched fails.
        double back = -7;
        EXPECT_EQ(tqdbStringToStation(text, back, &a), 1) << text.GetString();
        EXPECT_NEAR(back, length, 1e-6) << text.GetString();
    }
    // Before the start: a negative length, answered 0 and left in place.
    const CString before =
        stationTextFormat(TqSt::kStationInterval).valueToPrompt(990.0, 20.0, L"-");
    double back = 0;
    // Station 990 lies 10 before the start at 1000, hence -10. The output is written although the
    // answer is 0.
    EXPECT_EQ(tqdbStringToStation(before, back, &a), 0);
    EXPECT_NEAR(back, -10.0, 1e-6);
    double nothing = 5;
    // Text that is no station also answers 0, so that answer alone does not tell a caller whether
    // the text was unreadable or lay before the start.
    EXPECT_EQ(tqdbStringToStation(L"не пикет", nothing, &a), 0);
}

TEST_F(StationTexts, WithoutAnAlignmentTheTemplateReadsTheTextUnconverted) {
    const TqStValueStation plain;
    double expected = 0;
    ASSERT_TRUE(plain.promptToValue(L"-12.5", expected));
    double length = 0;
    EXPECT_EQ(tqdbStringToStation(L"-12.5", length, nullptr), 1);
    // Compared exactly: without an alignment no start station is added or taken off, so both calls
    // must give the identical value.
    EXPECT_EQ(length, expected);
}

// A last argument of 1 carries a length from the first plan to the second, and 0 carries it back.
// Plan `a` runs from x = 0 to 100 and `b` from x = 10 to 60, so length 40 on `a` is x = 40, which
// is 30 on `b`. Length 150 is past the end of `a` and has no counterpart.
TEST_F(StationTexts, LengthsCarryAcrossPlans) {
    TqRsAlignmentPlan a, b;
    a.append(new TqRsPlanEntityTangent(0, 0, 100, 0));
    b.append(new TqRsPlanEntityTangent(10, 3, 60, 3));
    const double same = tqdbConvertLength(40.0, &a, &a, 1);
    EXPECT_NEAR(same, 40.0, 1e-9);
    EXPECT_GE(same, 0.0);
    EXPECT_LE(same, a.length());
    EXPECT_NEAR(tqdbConvertLength(40.0, &a, &b, 1), 30.0, 1e-9);
    EXPECT_NEAR(tqdbConvertLength(30.0, &a, &b, 0), 40.0, 1e-9);
    // Off the first plan, and a normal that misses the other plan.
    EXPECT_EQ(tqdbConvertLength(150.0, &a, &b, 1), -1e20);
    TqRsAlignmentPlan far;
    far.append(new TqRsPlanEntityTangent(500, 3, 600, 3));
    // With 0 the length is measured on `far`: 10 is x = 510, and the normal there misses `a`,
    // which ends at 100.
    EXPECT_EQ(tqdbConvertLength(10.0, &a, &far, 0), -1e20);
    EXPECT_EQ(tqdbConvertLength(10.0, nullptr, &far, 0), -1e20);
}

}  // namespace
