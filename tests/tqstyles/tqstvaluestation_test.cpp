/*
 * Checks stations, which write a length as a station number, a delimiter and the rest, called the
 * plus. The same valueString and promptToValue come in three flavours: plain, with a free
 * interval, and along an alignment whose TqStStationEquations turn a length into a station and
 * back. Tables pin down single texts, and seeded random runs compare the alignment flavour with
 * the plain one. Other tests cover station numbers too large to hold, equations that must be
 * refused, format strings and reading texts back.
 */
#include "tqstyles/tqstvaluestation.h"

#include <cmath>
#include <limits>
#include <random>

#include "tqstvaluetesting.h"

namespace {

using StationValue = tqstylestest::StyleTolerance;

struct CaseValuestation {
    const wchar_t* format;
    double value;
    const wchar_t* text;
};

// The number is rounded first and split afterwards: 1234.567 becomes 1234.57, then 12 and 34.57. B
// sets how many digits the plus has before the decimal point, so B3 splits 12345.6 by 1000 into 12
// and 345.60, and B1 splits 123.4 by 10. The unit is converted before that, so 1234.567 m in
// kilometres is 1.23, shown as 0+01.23. The interval form without a given step uses 20: 45 is two
// steps and 5.
TEST_F(StationValue, PlainStationsShowNumberDelimiterAndPlus) {
    // Dropping a whole plus is judged after rounding, so 1200.004 shows as 12. W pads the station
    // number with zeros until the whole text has that width, and never cuts: 12+34.57 stays as it
    // is under W6. Ox_s shows what is left to the next station, 100 - 34.57 = 65.43, and On_s the
    // distance to the nearer one, so 1280 gives 20.00. Under Ta the delimiter repeats the sign,
    // giving -1-50.00.
    const CaseValuestation cases[] = {
        {L"<[(P2)]>", 1234.567, L"12+34.57"},
        {L"<[(P2)]>", 5, L"0+05.00"},
        {L"<[(P2)]>", 1200, L"12+00.00"},
        {L"<[(P2)]>", -150, L"-1+50.00"},
        {L"<[(P2)]>", -1e20, L"."},
        {L"<[(P2)]>", 1299.996, L"13+00.00"},
        {L"<[(Ey)]>", 1200, L"12+00"},
        {L"<[(Ey)]>", 1203.5, L"12+03.50"},
        {L"<[(Dy)]>", 1200, L"12"},
        {L"<[(Dy)]>", 1200.004, L"12"},
        {L"<[(B3)]>", 12345.6, L"12+345.60"},
        {L"<[(B1)]>", 123.4, L"12+3.40"},
        {L"<[(Tu)]>", 1234.567, L"12_34.57"},
        {L"<[(Tn)]>", 1234.567, L"1234.57"},
        {L"<[(Tm)]>", 1234.567, L"12-34.57"},
        {L"<[(Ta)]>", -150, L"-1-50.00"},
        {L"<[(Ta)]>", 150, L"1+50.00"},
        {L"<[(W10)]>", 1234.567, L"0012+34.57"},
        {L"<[(W6)]>", 1234.567, L"12+34.57"},
        {L"<[(W10|Ol_s)]>", 1234.567, L"0012"},
        {L"<[(Ol_sl)]>", 1234.567, L"2"},
        {L"<[(Or_s)]>", 1234.567, L"34.57"},
        {L"<[(Ol_d)]>", 1234.567, L"34"},
        {L"<[(Or_d)]>", 1234.567, L"57"},
        {L"<[(O\u0441_d)]>", 1234.567, L"."},
        {L"<[(O\u0441_s)]>", 1234.567, L"+"},
        {L"<[(Ox_s)]>", 1234.567, L"65.43"},
        {L"<[(On_s)]>", 1234.567, L"34.57"},
        {L"<[(On_s)]>", 1280, L"20.00"},
        {L"<[(Oa_d)]>", 1280, L""},
        {L"<[(Rt)]>", 1234.569, L"12+34.56"},
        {L"<[(Ru)]>", 1234.561, L"12+34.57"},
        // Half to even, as the floating-point kind rounds.
        {L"<[(Rs)]>", 1234.565, L"12+34.56"},
        {L"<[(Rs)]>", 1234.575, L"12+34.58"},
        {L"<[(Rs)]>", 1234.5651, L"12+34.56"},
        {L"<[(Ac)]>", 1234.567, L"12+34,57"},
        {L"<[(Sb)]>", -150, L"(1+50.00)"},
        {L"<[(Sa)]>", 150, L"+1+50.00"},
        {L"<[(Sa)]>", 0, L"0+00.00"},
        {L"<[(Ss_b)]>", -150, L"-1+50.00"},
        {L"<[(Sd)]>", -150, L"1+50.00"},
        {L"<[(Fst_d)]>", 1234.567, L"1234.57"},
        {L"<[(Fst_i)]>", 45, L"2+05.00"},
        {L"<[(Uds_km)]>", 1234.567, L"0+01.23"},
    };
    for (const CaseValuestation& c : cases) {
        TqStValueStation value(c.format);
        EXPECT_EQ(value.valueString(c.value).str(), std::wstring(c.text))
            << c.format << " " << c.value;
    }
    // A rounding code outside the enumeration yields a zero station, whatever the number.
    TqStValueStation odd;
    odd.setRounding(static_cast<TqSt::RoundingType>(8));
    EXPECT_EQ(odd.valueString(1234.5), CString(L"0+00.00"));
}

TEST_F(StationValue, IntervalStationsUseTheirStepAndSignText) {
    TqStValueStation value(L"<[(Fst_i)]>");
    // The plus gets as many whole digits as the step has: two for a step of 50, three for 100. The
    // sign text L appears only for a negative number, after or before the station as Ss_a or Ss_b
    // asks.
    EXPECT_EQ(value.valueString(125, 50, L"L"), CString(L"2+25.00"));
    EXPECT_EQ(value.valueString(125, 100, L"L"), CString(L"1+025.00"));
    TqStValueStation after(L"<[(Fst_i|Ss_a)]>");
    EXPECT_EQ(after.valueString(-125, 50, L"L"), CString(L"2+25.00L"));
    TqStValueStation before(L"<[(Fst_i|Ss_b)]>");
    EXPECT_EQ(before.valueString(-125, 50, L"L"), CString(L"L2+25.00"));
    // Outside the interval form the step and the sign text are ignored, so 125 is split by 100 and
    // not by 50.
    TqStValueStation plain;
    EXPECT_EQ(plain.valueString(125, 50, L"L"), CString(L"1+25.00"));
    EXPECT_EQ(plain.valueString(COleVariant(125.0), 50, L"L"), CString(L"1+25.00"));
    EXPECT_EQ(plain.valueString(COleVariant(L"x"), 50, L"L"), CString(L"**ERROR**"));
}

// Start 0, unit 100, equations in use, a long station 5: 5+00 at 500 to
// 6+00 at 620.
TqStStationEquations longStation() {
    TqStStationEquations s;
    s.set(0, TqSt::kStationIncreasing, 1000, 1);
    TqStStationEquation::Value v;
    v.startNumber = 5;
    v.startLength = 500;
    v.endNumber = 6;
    v.endLength = 620;
    // The function returns a value, and the fatal ASSERT macros work only in functions returning
    // void, so a failed append is reported here without stopping the test.
    EXPECT_TRUE(s[TqSt::kStationDigits2].append(v));
    return s;
}

// Station 5 is 120 m long, so 610 is 5+110.00, and numbering after it counts from its end: 650 -
// 620 = 30 gives 6+30.00. Lengths before the equation are split by 100 as usual.
TEST_F(StationValue, AlignmentStationsReadThroughTheEquations) {
    TqStStationEquations s = longStation();
    TqStValueStation value;
    EXPECT_EQ(value.valueString(610, s, L"-"), CString(L"5+110.00"));
    EXPECT_EQ(value.valueString(650, s, L"-"), CString(L"6+30.00"));
    EXPECT_EQ(value.valueString(450, s, L"-"), CString(L"4+50.00"));
    EXPECT_EQ(value.valueString(-1e20, s, L"-"), CString(L"."));
    EXPECT_EQ(TqStValueStation(L"<[(Ox_s)]>").valueString(450, s, L"-"), CString(L"50.00"));
    // The distance to the next station uses the real end of the long station, 620 - 610 = 10, and
    // not the usual unit of 100.
    EXPECT_EQ(TqStValueStation(L"<[(Ox_s)]>").valueString(610, s, L"-"), CString(L"10.00"));
    EXPECT_EQ(TqStValueStation(L"<[(Fst_d)]>").valueString(610, s, L"-"), CString(L"610.00"));
    // Zero gets a leading plus along an alignment, while the plain flavour shows 0+00.00 for the
    // same format.
    EXPECT_EQ(TqStValueStation(L"<[(Sa)]>").valueString(0, s, L"-"), CString(L"+0+00.00"));
    EXPECT_EQ(value.valueToPrompt(610, s, L"-"), CString(L"5+110.00м"));
}

// Builds a stationing without any equation, so its stations run evenly up or down from start;
// lengths count from 0 at that start.
TqStStationEquations stationingFrom(double start, TqSt::StationOrderType order, double length) {
    TqStStationEquations s;
    s.set(start, order, length, 1);
    return s;
}

// The pointer does not own its stationing. It refers to locals of the test, which have to be
// declared before the table and outlive it.
struct RoundingCaseValuestation {
    const wchar_t* format;
    TqStStationEquations* stationing;  // the alignment flavour; null: the plain one
    double value;
    const wchar_t* text;
};

// Every flavour rounds the station as a whole before it splits it, so that
// no plus shows as a whole unit (12+100.00 for 1299.996); a long station's
// own plus still passes the unit.
TEST_F(StationValue, StationsAreRoundedAsAWholeBeforeTheSplit) {
    // The values in the table are lengths, not stations, so the start is added or subtracted
    // before rounding. Length 99.996 from 1200 is station 1299.996, and 200.004 down from 1500 is
    // the same station; both round to 1300.00. From -300, length 100.004 is -199.996, which shows
    // as -2+00.00. From the odd start 0.004 the sum crosses the mark only together with the length
    // 1299.992.
    TqStStationEquations from12 = stationingFrom(1200, TqSt::kStationIncreasing, 300);
    TqStStationEquations down15 = stationingFrom(1500, TqSt::kStationDecreasing, 300);
    TqStStationEquations belowZero = stationingFrom(-300, TqSt::kStationIncreasing, 300);
    TqStStationEquations from120 = stationingFrom(12000, TqSt::kStationIncreasing, 3000);
    TqStStationEquations oddStart = stationingFrom(0.004, TqSt::kStationIncreasing, 3000);
    TqStStationEquations equations = longStation();
    // Partial outputs follow the rounded station as well: at 13+00.00 a full 100.00 is left to the
    // next station, while the nearer one is 00.00 away. In the long station rounding may reach its
    // end, so 619.996 becomes 620.00 and shows as 6+00.00, but 619.994 stays at 5+119.99.
    const RoundingCaseValuestation cases[] = {
        {L"<[(P0)]>", nullptr, 1299.6, L"13+00"},
        {L"<[(P1)]>", nullptr, 1299.96, L"13+00.0"},
        {L"<[(P2)]>", nullptr, 1299.996, L"13+00.00"},
        {L"<[(P3)]>", nullptr, 1299.9996, L"13+00.000"},
        {L"<[(P2)]>", nullptr, 1299.994, L"12+99.99"},
        {L"<[(P2)]>", nullptr, -1299.996, L"-13+00.00"},
        {L"<[(B3)]>", nullptr, 12999.996, L"13+000.00"},
        {L"<[(B1)]>", nullptr, 129.996, L"13+0.00"},
        {L"<[(Ox_s)]>", nullptr, 1299.996, L"100.00"},
        {L"<[(P0)]>", &from12, 99.6, L"13+00"},
        {L"<[(P1)]>", &from12, 99.96, L"13+00.0"},
        {L"<[(P2)]>", &from12, 99.996, L"13+00.00"},
        {L"<[(P3)]>", &from12, 99.9996, L"13+00.000"},
        {L"<[(P2)]>", &from12, 99.994, L"12+99.99"},
        {L"<[(P2)]>", &from12, 299.997, L"15+00.00"},
        {L"<[(P2)]>", &from12, 0, L"12+00.00"},
        {L"<[(Ru)]>", &from12, 99.991, L"13+00.00"},
        {L"<[(Rt)]>", &from12, 99.999, L"12+99.99"},
        {L"<[(Ey)]>", &from12, 99.996, L"13+00"},
        {L"<[(Dy)]>", &from12, 99.996, L"13"},
        {L"<[(Ox_s)]>", &from12, 99.996, L"100.00"},
        {L"<[(On_s)]>", &from12, 99.996, L"00.00"},
        {L"<[(P2)]>", &down15, 200.004, L"13+00.00"},
        {L"<[(P2)]>", &down15, 0.004, L"15+00.00"},
        {L"<[(P2)]>", &belowZero, 100.004, L"-2+00.00"},
        {L"<[(P2)]>", &belowZero, 0.004, L"-3+00.00"},
        {L"<[(B3)]>", &from120, 999.996, L"13+000.00"},
        {L"<[(B3|P3)]>", &from120, 999.9996, L"13+000.000"},
        {L"<[(P2)]>", &oddStart, 1299.992, L"13+00.00"},
        // The long station 5, 500 to 620 m: its marks and its own plus.
        {L"<[(P2)]>", &equations, 499.996, L"5+00.00"},
        {L"<[(P2)]>", &equations, 619.996, L"6+00.00"},
        {L"<[(P0)]>", &equations, 619.6, L"6+00"},
        {L"<[(P2)]>", &equations, 609.996, L"5+110.00"},
        {L"<[(P2)]>", &equations, 619.994, L"5+119.99"},
    };
    for (const RoundingCaseValuestation& c : cases) {
        const TqStValueStation value(c.format);
        const CString text = c.stationing ? value.valueString(c.value, *c.stationing, L"-")
                                          : value.valueString(c.value);
        EXPECT_EQ(text, CString(c.text))
            << c.format << " " << c.value << (c.stationing ? " along" : "");
    }
    // A free interval: 59.996 by 20 is 3 steps; 0.3 by 0.1 is 2.999... in
    // binary and still 3.
    const TqStValueStation interval(L"<[(Fst_i)]>");
    EXPECT_EQ(interval.valueString(59.996, 20, L"-"), CString(L"3+00.00"));
    EXPECT_EQ(interval.valueString(0.3, 0.1, L"-"), CString(L"3+0.00"));

    // A plus of a whole unit typed still reads as the next station.
    const TqStValueStation plain;
    for (const wchar_t* typed : {L"12+100.00", L"13+00.00", L"13+00"}) {
        double read = 7;
        ASSERT_EQ(plain.promptToValue(typed, read), 1) << CString(typed);
        EXPECT_DOUBLE_EQ(read, 1300) << CString(typed);
        // All three texts mean station 1300, which lies 1300 - 1200 = 100 along this alignment. A
        // plus of a whole unit is accepted here because no equation gives the station a length of
        // its own.
        ASSERT_EQ(plain.promptToValue(typed, read, from12, L"-"), 1) << CString(typed);
        EXPECT_DOUBLE_EQ(read, 100) << CString(typed);
    }
}

// Stations a fraction of a step either side of a whole unit, at every
// precision, from whole and odd starts in both orders: along an alignment
// without equations the text is the plain text of the same station, its
// plus is below the unit, and it reads back within half a step.
TEST_F(StationValue, AlignmentTextsAgreeWithPlainTextsNearEveryMark) {
    // The fixed seed repeats the same draws on each run of the same library, so a failure can be
    // reproduced.
    std::mt19937 random(20260117);
    // Shifts are fractions of a step. With two decimals and mark 1300, -0.4 gives 1299.996, which
    // rounds onto the mark, and -0.6 gives 1299.994, which stays at 12+99.99. An exact half is
    // left out: the station is rebuilt from a length, and a difference in the last bit could tip a
    // tie either way.
    const double shifts[] = {-0.6, -0.51, -0.49, -0.4, -0.01, 0.01, 0.4, 0.49};
    const double starts[] = {0, 1200, 37.5, -250, 1234.5678};
    for (int p = 0; p <= 3; ++p) {
        CString format;
        format.Format(L"<[(P%d)]>", p);
        const TqStValueStation value(format);
        const double step = std::pow(10.0, -p);
        for (const double start : starts) {
            for (const auto order : {TqSt::kStationIncreasing, TqSt::kStationDecreasing}) {
                TqStStationEquations s = stationingFrom(start, order, 5000);
                const double dir = order == TqSt::kStationIncreasing ? 1 : -1;
                // Whole units strictly inside the stationing, none at 0.
                const int lo =
                    static_cast<int>(std::ceil(std::min(start, start + dir * 5000) / 100)) + 1;
                // Moving one mark inwards at both ends keeps shifted stations inside the
                // stationing. From 37.5 upwards the range is 37.5 to 5037.5, so lo is 1 + 1 = 2
                // and hi is 50 - 1 = 49.
                const int hi =
                    static_cast<int>(std::floor(std::max(start, start + dir * 5000) / 100)) - 1;
                std::uniform_int_distribution<int> mark(lo, hi);
                std::uniform_int_distribution<int> shift(0, std::size(shifts) - 1);
                for (int i = 0; i < 300; ++i) {
                    int k = mark(random);
                    // Mark 1 is inside the range whenever 0 can be drawn, so the replacement stays
                    // within the stationing.
                    if (k == 0) k = 1;
                    const double station = 100.0 * k + shifts[shift(random)] * step;
                    const double length = s.stationToLength(station);
                    const CString text = value.valueString(length, s, L"-");
                    ASSERT_EQ(text, value.valueString(station)) << start << " " << length;
                    // The default sign form writes no leading plus, so the first plus found is the
                    // delimiter, also for negative stations.
                    const int delimiter = text.Find(L'+');
                    ASSERT_GE(delimiter, 0) << text;
                    EXPECT_LT(std::wcstod(text.Mid(delimiter + 1), nullptr), 100.0) << text;
                    double read = -1;
                    ASSERT_EQ(value.promptToValue(text, read, s, L"-"), 1) << text;
                    // Rounding to nearest moves a station by half a step at most; the extra 1e-9
                    // absorbs binary error from the conversions.
                    EXPECT_LE(std::fabs(read - length), step / 2 + 1e-9) << text << " " << length;
                }
            }
        }
    }
}

// The same for every rounding code and for long alignments whose stations
// pass 1e6 m, where the binary error of a plus split from a large station
// is above the ten decimals rounding up and truncation look at: the text
// along the alignment is the plain text of the station the alignment gives
// for that length, whole stations and decimals at every precision included.
TEST_F(StationValue, AlignmentTextsAgreeWithPlainTextsForEveryRoundingCode) {
    std::mt19937 random(20260312);
    // Zero is listed twice, so about two draws in nine land on an exact decimal, where rounding up
    // and truncation must leave the number alone.
    const double shifts[] = {0, 0, -0.6, -0.4, -0.01, 0.01, 0.4, 0.5, 0.99};
    const double starts[] = {0, 1234567.25, 3e6};
    const double along = 4e6;
    for (const wchar_t code : {L'n', L'u', L't', L's'}) {
        for (int p = 0; p <= 3; ++p) {
            CString format;
            format.Format(L"<[(P%d|R%c)]>", p, code);
            const TqStValueStation value(format);
            const double step = std::pow(10.0, -p);
            for (const double start : starts) {
                for (const auto order : {TqSt::kStationIncreasing, TqSt::kStationDecreasing}) {
                    TqStStationEquations s = stationingFrom(start, order, along);
                    const double dir = order == TqSt::kStationIncreasing ? 1 : -1;
                    // Stations with p decimals, strictly inside the stationing
                    // and clear of 0, a fraction of a step aside.
                    const double first = std::min(start, start + dir * along) + 1;
                    // The metre kept free at each end is more than the largest shift, 0.99 of a
                    // step of at most 1 m, so a shifted station cannot leave the stationing.
                    const double last = std::max(start, start + dir * along) - 1;
                    // Steps need more than 32 bits: at three decimals, 4e6 m hold about 4e9 steps,
                    // above the int limit of 2147483647.
                    std::uniform_int_distribution<long long> steps(
                        static_cast<long long>(first / step), static_cast<long long>(last / step));
                    std::uniform_int_distribution<int> shift(0, std::size(shifts) - 1);
                    for (int i = 0; i < 150; ++i) {
                        const double wanted =
                            (static_cast<double>(steps(random)) + shifts[shift(random)]) * step;
                        if (std::fabs(wanted) < 1) continue;
                        const double length = s.stationToLength(wanted);
                        // The comparison uses the station rebuilt from the length, not the wanted
                        // one. The two may differ in the last bit, which is enough to change the
                        // text when rounding up, truncating or meeting a half.
                        const double station = s.lengthToStation(length);
                        const CString text = value.valueString(length, s, L"-");
                        ASSERT_EQ(text, value.valueString(station))
                            << format << " " << start << " " << length;
                        const int delimiter = text.Find(L'+');
                        ASSERT_GE(delimiter, 0) << text;
                        EXPECT_LT(std::wcstod(text.Mid(delimiter + 1), nullptr), 100.0) << text;
                        double read = -1;
                        ASSERT_EQ(value.promptToValue(text, read, s, L"-"), 1) << text;
                        // Rounding up and truncation can move a station by almost a whole step, so
                        // the bound is a step and not half of one; 1e-6 covers the binary error of
                        // lengths in the millions.
                        EXPECT_LE(std::fabs(read - length), step + 1e-6) << text << " " << length;
                    }
                }
            }
        }
    }
}

TEST_F(StationValue, StationsBeyondAnyNumberAreRefused) {
    const TqStStationEquations equations = longStation();
    TqStStationEquations plain;
    plain.set(0, TqSt::kStationIncreasing, 1000, 1);
    TqStStationEquations farStart;
    farStart.set(1e20, TqSt::kStationIncreasing, 1000, 1);
    const double inf = std::numeric_limits<double>::infinity();
    // Station numbers are int, and a length of 2.2e11 would need number 2.2e9, above 2147483647.
    // Infinity, NaN and a start of 1e20 have no number either. Each of these must give the error
    // text.
    const struct {
        const TqStStationEquations* stationing;
        double length;
    } shown[] = {
        {&plain, 1e20},         {&plain, -1e19},    {&plain, 2.2e11},    {&plain, inf},
        {&plain, std::nan("")}, {&equations, 1e20}, {&equations, -3e11}, {&farStart, 10},
    };
    const TqStValueStation value;
    for (const auto& c : shown) {
        // The table holds pointers to const stationings, so each call works on a copy of its own.
        TqStStationEquations copy = *c.stationing;
        EXPECT_EQ(value.valueString(c.length, copy, L"-"), CString(TqStValue::kErrorText))
            << c.length;
    }
    // The last stations that still have numbers.
    TqStStationEquations copy = plain;
    EXPECT_EQ(value.valueString(9e10, copy, L"-"), CString(L"900000000+00.00"));

    // The extremes of int and 1000000001 are refused although they fit the type, so the accepted
    // range ends well before the limits of int; 900000000 above still has a text. A refused text
    // must leave length at 7.
    const struct {
        const wchar_t* text;
    } read[] = {
        {L"--2147483648+00"}, {L"-2147483648+00"}, {L"2147483647+00"},
        {L"-.+00"},           {L"1000000001+00"},  {L"99999999999999999999+00"},
    };
    for (const auto& c : read) {
        TqStStationEquations s = equations;
        double length = 7;
        EXPECT_EQ(value.promptToValue(c.text, length, s, L"-"), 0) << CString(c.text);
        EXPECT_EQ(length, 7) << CString(c.text);
    }
}

TEST_F(StationValue, EquationsWithNumbersBeyondAnyStationAreRefused) {
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const struct {
        int startNumber;
        int endNumber;
    } cases[] = {{small, 6}, {5, big}, {small, big}, {big, small}, {1000000001, 1000000002}};
    // The lengths 500 and 620 are the ones longStation appends with success, so a refusal here
    // comes from the station numbers alone. The last pair is consecutive and in order, yet still
    // too large.
    for (const auto& c : cases) {
        TqStStationEquations s;
        s.set(0, TqSt::kStationIncreasing, 1000, 1);
        TqStStationEquation::Value v;
        v.startNumber = c.startNumber;
        v.startLength = 500;
        v.endNumber = c.endNumber;
        v.endLength = 620;
        EXPECT_FALSE(s[TqSt::kStationDigits2].append(v)) << c.startNumber << " " << c.endNumber;
        EXPECT_EQ(s[TqSt::kStationDigits2].count(), 0);
    }
    TqStStationEquations s;
    // Here the equation itself is ordinary and the start is out of range. With such a start the
    // append fails, and so do the lookups of a station and of its marks.
    s.set(1e20, TqSt::kStationIncreasing, 1000, 1);
    TqStStationEquation::Value v;
    v.startNumber = 5;
    v.startLength = 500;
    v.endNumber = 6;
    v.endLength = 620;
    EXPECT_FALSE(s[TqSt::kStationDigits2].append(v)) << "a start beyond any number";
    int n = 0;
    double p = 0;
    EXPECT_FALSE(s.externalStation(10, n, p, 20, ZcGeContext::gTol));
    ZcArray<double> marks;
    EXPECT_FALSE(s[TqSt::kStationDigits2].getStationLength(marks, 0, 0, 0));
}

TEST_F(StationValue, FormatStringsTakeTheStationItems) {
    EXPECT_EQ(TqStValueStation::formatStringDefault(),
              CString(L"<[(Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Of)]>"));
    TqStValueStation value;
    value.setName(L"St");
    EXPECT_EQ(value.formatString(), CString(L"<[St(Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Of)]>"));
    // Items may come in any order; formatString writes them back in a fixed order and fills in the
    // ones that were not given.
    ASSERT_EQ(value.setFormatString(L"<[St(Fst_i|B3|Tu|Dy|W8|Uds_km|P3)]>"), 1);
    EXPECT_EQ(value.format(), TqSt::kStationInterval);
    EXPECT_EQ(value.delimiterDigit(), TqSt::kStationDigits3);
    EXPECT_EQ(value.delimiterChar(), TqSt::kStationUnderscore);
    EXPECT_EQ(value.dropPlusForWhole(), TqSt::kStationDropPlus);
    EXPECT_EQ(value.minimalDisplayWidth(), 8);
    EXPECT_EQ(value.unit(), TqSt::kDistanceKilometre);
    EXPECT_EQ(value.precision(), TqSt::kPrecision3);
    EXPECT_EQ(value.formatString(), CString(L"<[St(Uds_km|Fst_i|P3|Rn|Sn|Ap|En|B3|Tu|Dy|W8|Of)]>"));
    EXPECT_EQ(value.setFormatString(L"<[St(Fan_d)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[St(Dx)]>"), 0);
    // The refused strings above must not have changed anything, so the width is still 8.
    EXPECT_EQ(value.minimalDisplayWidth(), 8);
    // A width that is not a number is accepted and counts as 0, unlike the unknown Dx, which makes
    // the whole string fail.
    ASSERT_EQ(value.setFormatString(L"<[St(Wx)]>"), 1);
    EXPECT_EQ(value.minimalDisplayWidth(), 0);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // As a width it is shown as a point.
    value.setMinimalDisplayWidth(-2147483647 - 1);
    EXPECT_NE(value.formatString().Find(L"|W.|"), -1);
    std::unique_ptr<TqStValue> copy(value.clone());
    EXPECT_EQ(copy->formatString(), value.formatString());
    EXPECT_NE(copy->asStation(), nullptr);
    // A station has a distance unit but does not present itself as a distance.
    EXPECT_EQ(copy->asDistance(), nullptr);
}

struct ReadCaseValuestation {
    const wchar_t* format;
    const wchar_t* text;
    int result;
    double value;
};

// Reading removes the unit text wherever it stands, so 1м2+34.57м is read as 12+34.57. The part
// before the delimiter has to be a whole number, which rules out 1.5+20, while an empty plus
// counts as 0 and a text without a delimiter is read as a plain length.
TEST_F(StationValue, TypedStationsReadBack) {
    // Under Ta the delimiter has to agree with the sign: -1-50 is -150, but 1-50 is refused. The
    // unit applies to the joined number, so 0+01.23 in kilometres is 1.23 km and reads as 1230 m.
    // Refused rows expect the 7 that read held before the call.
    const ReadCaseValuestation cases[] = {
        {L"<[(P2)]>", L"12+34.57", 1, 1234.57},
        {L"<[(P2)]>", L"12+34.57м", 1, 1234.57},
        {L"<[(P2)]>", L"1м2+34.57м", 1, 1234.57},
        {L"<[(P2)]>", L"м-12+34.57", 1, -1234.57},
        {L"<[(P2)]>", L"12+34.57мм", 1, 1234.57},
        {L"<[(P2)]>", L"-1+50", 1, -150},
        {L"<[(P2)]>", L"12+", 1, 1200},
        {L"<[(P2)]>", L"1234.5", 1, 1234.5},
        {L"<[(P2)]>", L".", 1, -1e20},
        {L"<[(P2)]>", L"abc", 0, 7},
        {L"<[(P2)]>", L"12+3x", 0, 7},
        {L"<[(P2)]>", L"1.5+20", 0, 7},
        {L"<[(P2)]>", L"", 0, 7},
        {L"<[(P2)]>", L"-", 0, 7},
        {L"<[(Sb)]>", L"(1+50.00)", 1, -150},
        {L"<[(Ac)]>", L"12+34,57", 1, 1234.57},
        {L"<[(Ta)]>", L"-1-50", 1, -150},
        {L"<[(Ta)]>", L"1-50", 0, 7},
        {L"<[(Tn|B2|P2)]>", L"1234.57", 1, 1234.57},
        {L"<[(Tn|B2|P2)]>", L"5.5", 1, 5.5},
        {L"<[(Tu)]>", L"12_34.57", 1, 1234.57},
        {L"<[(Fst_d)]>", L"1234.57м", 1, 1234.57},
        {L"<[(Fst_i)]>", L"2+05", 1, 45},
        {L"<[(Uds_km)]>", L"0+01.23км", 1, 1230},
    };
    for (const ReadCaseValuestation& c : cases) {
        TqStValueStation value(c.format);
        double read = 7;
        EXPECT_EQ(value.promptToValue(c.text, read), c.result) << c.format << " " << c.text;
        EXPECT_NEAR(read, c.value, 1e-9) << c.format << " " << c.text;
    }
}

TEST_F(StationValue, IntervalAndAlignmentTextsReadBack) {
    TqStValueStation interval(L"<[(Fst_i)]>");
    double read = 0;
    ASSERT_EQ(interval.promptToValue(L"2+05", read, 20, L"L"), 1);
    EXPECT_DOUBLE_EQ(read, 45);
    TqStValueStation after(L"<[(Fst_i|Ss_a)]>");
    // The trailing L is the sign text and makes the result negative: 2 * 20 + 25 = 65, so -65. A
    // plus larger than the step is accepted here.
    ASSERT_EQ(after.promptToValue(L"2+25L", read, 20, L"L"), 1);
    EXPECT_DOUBLE_EQ(read, -65);

    TqStStationEquations s = longStation();
    TqStValueStation value;
    ASSERT_EQ(value.promptToValue(L"5+110", read, s, L"-"), 1);
    EXPECT_DOUBLE_EQ(read, 610);
    read = 7;
    // Station 5 is 120 m long, so its end is named 6+00 and a plus of 120 is refused, while 110 is
    // still inside it.
    EXPECT_EQ(value.promptToValue(L"5+120", read, s, L"-"), 0);
    EXPECT_EQ(read, 7);
    ASSERT_EQ(value.promptToValue(L"6+30", read, s, L"-"), 1);
    EXPECT_DOUBLE_EQ(read, 650);
    ASSERT_EQ(value.promptToValue(L"4+50", read, s, L"-"), 1);
    EXPECT_DOUBLE_EQ(read, 450);
}

TEST_F(StationValue, PromptsCarryTheUnitAndReadBack) {
    TqStValueStation km(L"<[(Uds_km)]>");
    EXPECT_EQ(km.valueToPrompt(1234.567), CString(L"0+01.23км"));
    TqStValueStation value;
    EXPECT_EQ(value.valueToPrompt(1234.567), CString(L"12+34.57м"));
    EXPECT_EQ(value.valueToPrompt(-1e20), CString(L"."));
    for (const wchar_t* format :
         {L"<[(P3)]>", L"<[(Sb|Ac)]>", L"<[(Ta|P1)]>", L"<[(Tn|P2)]>", L"<[(B3|Tu|Ss_a)]>"}) {
        TqStValueStation v(format);
        for (double x : {1234.567, -150.25, 5.0, 98765.432}) {
            double read = 0;
            const CString prompt = v.valueToPrompt(x);
            ASSERT_EQ(v.promptToValue(prompt, read), 1) << format << " " << prompt;
            // Texts are compared and not numbers, because a prompt holds only the rounded station:
            // at one decimal 1234.567 comes back as 1234.6. Showing that number again must give
            // the same text.
            EXPECT_EQ(v.valueString(read), v.valueString(x)) << format << " " << prompt;
        }
    }
}

}  // namespace
