#include "tqstyles/tqstvaluecoordinate.h"

#include "tqstvaluetesting.h"

namespace {

using CoordinateValue = tqstylestest::StyleTolerance;

struct Case {
    const wchar_t* format;
    double value;
    const wchar_t* text;
};

TEST_F(CoordinateValue, SplitIntoGroupsOfAHundredMetres) {
    const Case cases[] = {
        {L"<[(Fco_c)]>", 1205.23, L"12\u0410+05.23"},
        {L"<[(Fco_c|Oco_i)]>", 1205.23, L"12"},
        {L"<[(Fco_c|Oco_c)]>", 1205.23, L"\u0410"},
        {L"<[(Fco_c|Oco_p)]>", 1205.23, L"05.23"},
        {L"<[(Fco_c|Ol_d)]>", 1205.23, L"05"},
        {L"<[(Fco_c|Or_d)]>", 1205.23, L"23"},
        {L"<[(Fco_c|O\u0441_d)]>", 1205.23, L"."},
        {L"<[(Fco_c)]>", 5.5, L"0\u0410+05.50"},
        {L"<[(Fco_c)]>", -0.001, L"0\u0410+00.00"},
        {L"<[(Fco_c|Sa)]>", -0.001, L"+0\u0410+00.00"},
        {L"<[(Fco_c|P0)]>", 1205.23, L"12\u0410+05"},
        {L"<[(Fco_c|P0|Ey)]>", 1205.0, L"12\u0410+05"},
        {L"<[(Fco_c|Uds_mm|P0)]>", 1205.23, L"12\u0410+05230"},
        {L"<[(Fco_c|Tx)]>", 1205.23, L"12X+05.23"},
        {L"<[(Fco_c|Ty)]>", 1205.23, L"12Y+05.23"},
        {L"<[(Fco_c|Tb)]>", 1205.23, L"12\u0411+05.23"},
        {L"<[(Fco_c|Ac)]>", 1205.23, L"12\u0410+05,23"},
        // Rounded as a whole before the split: no remainder shows as a
        // whole group, at any precision or unit.
        {L"<[(Fco_c)]>", 1299.996, L"13\u0410+00.00"},
        {L"<[(Fco_c)]>", 1299.994, L"12\u0410+99.99"},
        {L"<[(Fco_c|P0)]>", 1299.6, L"13\u0410+00"},
        {L"<[(Fco_c|P1)]>", 1299.96, L"13\u0410+00.0"},
        {L"<[(Fco_c|P3)]>", 1299.9996, L"13\u0410+00.000"},
        {L"<[(Fco_c|Ey)]>", 1299.996, L"13\u0410+00"},
        {L"<[(Fco_c)]>", -1299.996, L"-13\u0410-00.00"},
        {L"<[(Fco_c|Uds_km|P3)]>", 19999.9996, L"2\u0410+0.000"},
        // A group of 0.1 ft: 0.3 ft is 2.999... groups in binary.
        {L"<[(Fco_c|Uds_ft)]>", 0.3 / 3.2808398950131235, L"3\u0410+0.00"},
        {L"<[(Fco_c)]>", -1205.23, L"-12\u0410-05.23"},
        {L"<[(Fco_c|Sb)]>", -1205.23, L"(12\u0410-05.23)"},
        {L"<[(Fco_c|Sd)]>", -1205.23, L"12\u0410-05.23"},
        {L"<[(Fco_c|Uds_km|P3)]>", 12345.678, L"1\u0410+2.346"},
        {L"<[(Fco_d)]>", 1205.23, L"1205.23"},
        {L"<[(Fco_c)]>", -1e20, L"."},
    };
    for (const Case& c : cases) {
        TqStValueCoordinate value(c.format);
        EXPECT_EQ(value.valueString(c.value), CString(c.text)) << c.format << " " << c.value;
    }
}

struct ReadCaseValuecoordinate {
    const wchar_t* format;
    const wchar_t* text;
    int result;
    double value;
};

TEST_F(CoordinateValue, SplitTextsReadBack) {
    const ReadCaseValuecoordinate cases[] = {
        {L"<[(Fco_c)]>", L"12\u0410+05.23", 1, 1205.23},
        {L"<[(Fco_c)]>", L"12\u0410", 1, 1200},
        {L"<[(Fco_c)]>", L"12\u0410+100.00", 1, 1300},
        {L"<[(Fco_c)]>", L"13\u0410+00.00", 1, 1300},
        {L"<[(Fco_c)]>", L"1205.23", 1, 1205.23},
        {L"<[(Fco_c)]>", L"12\u0411+05.23", 0, 7},
        {L"<[(Fco_c)]>", L"x\u0410+05.23", 0, 7},
        {L"<[(Fco_c)]>", L"", 0, 7},
        {L"<[(Fco_c)]>", L"-", 0, 7},
        {L"<[(Fco_c)]>", L"12\u0410+05.23м", 1, 1205.23},
        {L"<[(Fco_c)]>", L"-12\u0410-05.23", 1, -1205.23},
        {L"<[(Fco_c|Sb)]>", L"(12\u0410-05.23)", 1, -1205.23},
        {L"<[(Fco_c)]>", L"12\u0410-05.23", 1, -1205.23},
        {L"<[(Fco_c|Ac)]>", L"12\u0410+05,23", 1, 1205.23},
        {L"<[(Fco_c|Uds_mm)]>", L"12\u0410+05230", 1, 1205.23},
        {L"<[(Fco_d)]>", L"1205.23м", 1, 1205.23},
        {L"<[(Fco_c)]>", L".", 1, -1e20},
    };
    for (const ReadCaseValuecoordinate& c : cases) {
        TqStValueCoordinate value(c.format);
        double read = 7;
        EXPECT_EQ(value.promptToValue(c.text, read), c.result) << c.format << " " << c.text;
        EXPECT_NEAR(read, c.value, 1e-9) << c.text;
    }
}

TEST_F(CoordinateValue, PromptsRoundTripWhateverTheSign) {
    for (const wchar_t* format :
         {L"<[(Fco_c)]>", L"<[(Fco_c|Sb)]>", L"<[(Fco_c|Sa|Ac)]>", L"<[(Fco_c|Uds_cm|P0)]>"}) {
        TqStValueCoordinate value(format);
        for (double x : {1205.23, -1205.23, 5.5, -5.5, 0.0, 98765.43}) {
            const CString prompt = value.valueToPrompt(x);
            double read = 0;
            ASSERT_EQ(value.promptToValue(prompt, read), 1) << format << " " << prompt;
            EXPECT_NEAR(read, x, 1e-9) << format << " " << prompt;
        }
    }
    EXPECT_EQ(TqStValueCoordinate(L"<[(Fco_c)]>").valueToPrompt(1205.23),
              CString(L"12\u0410+05.23м"));
}

TEST_F(CoordinateValue, FormatStringsTakeFormAndLetter) {
    EXPECT_EQ(TqStValueCoordinate::formatStringDefault(),
              CString(L"<[(Uds_m|Fco_d|P2|Rn|Sn|Ap|En|Ta|Of)]>"));
    TqStValueCoordinate value;
    ASSERT_EQ(value.setFormatString(L"<[X(Ty|Fco_c|Uds_km|P3)]>"), 1);
    EXPECT_EQ(value.formatString(), CString(L"<[X(Uds_km|Fco_c|P3|Rn|Sn|Ap|En|Ty|Of)]>"));
    EXPECT_EQ(value.setFormatString(L"<[X(Fco_x)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[X(Tz)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[X(Tp)]>"), 0);
    EXPECT_EQ(value.delimiterChar(), TqSt::kCoordinateLetterY);
    std::unique_ptr<TqStValue> copy(value.clone());
    EXPECT_EQ(copy->valueType(), TqSt::kValueCoordinate);
    EXPECT_NE(copy->asCoordinate(), nullptr);
    EXPECT_NE(copy->asDistance(), nullptr);
    EXPECT_EQ(copy->formatString(), value.formatString());
}

}  // namespace
