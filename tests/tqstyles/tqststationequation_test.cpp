/*
 * Checks the conversion between a length along a line and a station written as number plus
 * remainder, where equations lengthen, shorten or skip stations. The tests set up a container with
 * start, order and length, append equations to one of its digit sets, then read lengths out as
 * stations and stations back as lengths. Later tests cover refused edits, the lengths where marks
 * fall, and filing to drawings and archives. The container has to be set before equations are
 * appended, because whether one fits depends on the order and the length.
 */
#include "tqstyles/tqststationequation.h"

#include "afx/cmemfile.h"
#include "tqstvaluetesting.h"
#include "tqstyles/tqststationequations.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using StationEquations = tqstylestest::StyleTolerance;
using Value = TqStStationEquation::Value;

// One stretch from startNumber+00 at startLength to endNumber+00 at endLength: (5, 500, 6, 620)
// makes station 5 run 120 units instead of 100.
Value equation(int startNumber, double startLength, int endNumber, double endLength,
               int isImplicit = 0) {
    Value v;
    v.startNumber = startNumber;
    v.startLength = startLength;
    v.endNumber = endNumber;
    v.endLength = endLength;
    v.isImplicit = isImplicit;
    return v;
}

// Start 0, increasing, equations in use.
struct Stationing {
    TqStStationEquations equations;
    explicit Stationing(double length = 2000, double start = 0,
                        TqSt::StationOrderType order = TqSt::kStationIncreasing) {
        equations.set(start, order, length, 1);
    }
    TqStStationEquation& hundreds() { return equations[TqSt::kStationDigits2]; }
};

void expectStation(const TqStStationEquation& set, double length, int number, double plus) {
    // Starting from -99 exposes a call that reports success without writing its outputs.
    int n = -99;
    double p = -99;
    ASSERT_TRUE(set.externalStation(length, n, p, ZcGeContext::gTol)) << length;
    EXPECT_EQ(n, number) << length;
    EXPECT_NEAR(p, plus, 1e-9) << length;
}

TEST_F(StationEquations, WithoutEquationsAStationIsNumberAndPlus) {
    Stationing s;
    expectStation(s.hundreds(), 1234.5, 12, 34.5);
    // Short of 1300 by less than the tolerance, so it snaps to 13+00 instead of reading
    // 12+99.999999999.
    expectStation(s.hundreds(), 1300 - 1e-9, 13, 0);
    expectStation(s.hundreds(), 0, 0, 0);
    // Decreasing stationing subtracts the length from the start: 1000 - 250 = 750, read as 7+50.
    Stationing down(300, 1000, TqSt::kStationDecreasing);
    expectStation(down.hundreds(), 0, 10, 0);
    expectStation(down.hundreds(), 250, 7, 50);
    int n = 0;
    double p = 0;
    // This overload takes the station size, here 20: 40 / 20 gives number 2, and the missing 1e-9
    // snaps to a plus of exactly 0.
    ASSERT_TRUE(s.equations.externalStation(40 - 1e-9, n, p, 20, ZcGeContext::gTol));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(p, 0);
}

TEST_F(StationEquations, ALongStationReadsThroughItsEquation) {
    Stationing s;
    ASSERT_TRUE(s.hundreds().append(equation(5, 500, 6, 620)));
    // The plus grows past 99 inside the long station: 610 - 500 = 110. At 620 counting restarts
    // from 6+00.
    expectStation(s.hundreds(), 610, 5, 110);
    expectStation(s.hundreds(), 620, 6, 0);
    expectStation(s.hundreds(), 650, 6, 30);
    expectStation(s.hundreds(), 450, 4, 50);
    double length = 0;
    EXPECT_TRUE(s.hundreds().internalStation(5, 110, length));
    EXPECT_DOUBLE_EQ(length, 610);
    length = -7;
    // 5+120 is the point already called 6+00, so it is refused, and the -7 shows that a refusal
    // leaves the output untouched.
    EXPECT_FALSE(s.hundreds().internalStation(5, 120, length));
    EXPECT_EQ(length, -7);
    EXPECT_TRUE(s.hundreds().internalStation(6, 30, length));
    EXPECT_DOUBLE_EQ(length, 650);
    EXPECT_TRUE(s.hundreds().internalStation(4, 50, length));
    EXPECT_DOUBLE_EQ(length, 450);
    ZcArray<double> lengths;
    // A plain value can name two places: 615 is 6+15 at 620 + 15 = 635, and also 5+115 at 500 +
    // 115 = 615. The higher number comes first.
    EXPECT_TRUE(s.hundreds().internalStation(615.0, lengths));
    ASSERT_EQ(lengths.length(), 2);
    EXPECT_DOUBLE_EQ(lengths[0], 635);
    EXPECT_DOUBLE_EQ(lengths[1], 615);
    EXPECT_DOUBLE_EQ(s.hundreds().lengthDifference(0), 20);
    EXPECT_DOUBLE_EQ(s.hundreds().lengthDifference(), 20);
    // The use flag off ignores the equations.
    s.equations.set(0, TqSt::kStationIncreasing, 2000, 0);
    expectStation(s.hundreds(), 610, 6, 10);
}

TEST_F(StationEquations, DecreasingStationingCountsDownThroughItsEquation) {
    // Start 10+00, decreasing: a long station 8 from 8+00 at length 200 to
    // 7+00 at length 320.
    Stationing s(1000, 1000, TqSt::kStationDecreasing);
    ASSERT_TRUE(s.hundreds().append(equation(8, 200, 7, 320)));
    expectStation(s.hundreds(), 100, 9, 0);
    expectStation(s.hundreds(), 200, 8, 0);
    // Inside the equation the plus is counted back from its end: 320 - 250 = 70, hence 7+70.
    expectStation(s.hundreds(), 250, 7, 70);
    expectStation(s.hundreds(), 320, 7, 0);
    // Beyond the end, counting goes down from 7+00: 700 - (500 - 320) = 520.
    expectStation(s.hundreds(), 500, 5, 20);
    double length = 0;
    EXPECT_TRUE(s.hundreds().internalStation(5, 20, length));
    EXPECT_DOUBLE_EQ(length, 500);
    EXPECT_TRUE(s.hundreds().internalStation(7, 70, length));
    EXPECT_DOUBLE_EQ(length, 250);
    EXPECT_FALSE(s.hundreds().append(equation(9, 50, 10, 100)));  // numbers run upward
}

TEST_F(StationEquations, SwallowedNumbersDoNotExist) {
    Stationing s;
    // Station 5 lasts 20 units and 8+00 follows at once at 520, so numbers 6 and 7 cover no
    // length.
    ASSERT_TRUE(s.hundreds().append(equation(5, 500, 8, 520)));
    double length = -7;
    EXPECT_FALSE(s.hundreds().internalStation(6, 0, length));
    EXPECT_FALSE(s.hundreds().internalStation(7, 10, length));
    EXPECT_EQ(length, -7);
    expectStation(s.hundreds(), 510, 5, 10);
    expectStation(s.hundreds(), 530, 8, 10);
    EXPECT_FALSE(s.hundreds().internalStation(-1, -5, length));
}

TEST_F(StationEquations, ImplicitEquationsCloseIrregularGaps) {
    struct Case {
        double gapEnd;
        int startNumber;
        double startLength;
    } cases[] = {{720, 7, 700}, {700, 6, 600}, {850, 7, 700}};
    // 5+00 lies at 500 and 8+00 at gapEnd, where regular stations would put it at 800. The last
    // station before the gap's end absorbs the error: 720 leaves station 7 just 20 units, 850
    // stretches it to 150. With 700, a station 7 would begin and end at the same length, so the
    // added equation starts at 6+00, length 600.
    for (const Case& c : cases) {
        Stationing s;
        ASSERT_TRUE(s.hundreds().append(equation(4, 400, 5, 500)));
        ASSERT_TRUE(s.hundreds().append(equation(8, c.gapEnd, 9, c.gapEnd + 100)));
        ASSERT_TRUE(s.hundreds().appendImplicitlyEquations());
        ASSERT_EQ(s.hundreds().count(), 3) << c.gapEnd;
        const Value added = s.hundreds().at(1);
        EXPECT_EQ(added.isImplicit, 1);
        EXPECT_EQ(added.startNumber, c.startNumber) << c.gapEnd;
        EXPECT_DOUBLE_EQ(added.startLength, c.startLength) << c.gapEnd;
        EXPECT_EQ(added.endNumber, 8);
        EXPECT_DOUBLE_EQ(added.endLength, c.gapEnd);
        s.hundreds().removeImplicitlyEquations();
        EXPECT_EQ(s.hundreds().count(), 2);
    }
}

TEST_F(StationEquations, AppendRefusesWhatDoesNotFit) {
    Stationing s;
    ASSERT_TRUE(s.hundreds().append(equation(5, 500, 6, 620)));
    EXPECT_FALSE(s.hundreds().append(equation(8, 900, 9, 850)));      // reversed lengths
    EXPECT_FALSE(s.hundreds().append(equation(9, 900, 8, 1000)));     // numbers backwards
    EXPECT_FALSE(s.hundreds().append(equation(6, 600, 7, 700)));      // overlaps
    EXPECT_FALSE(s.hundreds().append(equation(7, 620, 8, 700)));      // touches, other number
    EXPECT_FALSE(s.hundreds().append(equation(3, 300, 5, 480)));      // numbers overlap
    EXPECT_FALSE(s.hundreds().append(equation(20, 1900, 21, 2100)));  // past the end
    EXPECT_EQ(s.hundreds().count(), 1);
    EXPECT_TRUE(s.hundreds().append(equation(6, 620, 7, 700)));  // begins where one ends
    // This leaves 190 units for stations 3 and 4 before 5+00 at 500; an irregular gap is no ground
    // for refusal.
    EXPECT_TRUE(s.hundreds().append(equation(2, 200, 3, 310)));  // before, clear
    ASSERT_EQ(s.hundreds().count(), 3);
    EXPECT_EQ(s.hundreds().at(0).startNumber, 2);
    EXPECT_EQ(s.hundreds().at(2).startNumber, 6);
}

TEST_F(StationEquations, SetAtRestoresTheListOnFailure) {
    Stationing s;
    ASSERT_TRUE(s.hundreds().append(equation(4, 400, 5, 500)));
    ASSERT_TRUE(s.hundreds().append(equation(8, 720, 9, 820)));
    ASSERT_TRUE(s.hundreds().appendImplicitlyEquations());
    ASSERT_EQ(s.hundreds().count(), 3);
    // The numbers run backwards, so the replacement fails, and the implicit equation at index 1
    // has to survive along with the two appended ones.
    EXPECT_FALSE(s.hundreds().setAt(0, equation(9, 800, 7, 900)));
    ASSERT_EQ(s.hundreds().count(), 3);
    EXPECT_EQ(s.hundreds().at(1).isImplicit, 1);
    EXPECT_EQ(s.hundreds().at(0).startNumber, 4);
    EXPECT_TRUE(s.hundreds().setAt(0, equation(3, 300, 5, 500)));
    EXPECT_EQ(s.hundreds().at(0).startNumber, 3);
    EXPECT_EQ(s.hundreds().count(), 3);
}

TEST_F(StationEquations, SetsAreChosenByTheirDigits) {
    TqStStationEquations e;
    // 7 names no set, so the lookup falls back to the two-digit one.
    EXPECT_EQ(e[static_cast<TqSt::StationDelimiterDigitType>(7)].delimiterDigit(),
              TqSt::kStationDigits2);
    EXPECT_EQ(e[TqSt::kStationDigits4].delimiterDigit(), TqSt::kStationDigits4);
    EXPECT_EQ(e[TqSt::kStationDigits1].parent(), &e);
    TqStStationEquations copy(e);
    // Each set points back to its container. Copying has to redirect that pointer, or the copy's
    // sets would refer to e and dangle once e is gone.
    EXPECT_EQ(copy[TqSt::kStationDigits1].parent(), &copy);
}

TEST_F(StationEquations, MarksRunFromTheStartToTheEnd) {
    Stationing s(250, 50);
    ZcArray<double> marks;
    ASSERT_TRUE(s.hundreds().getStationLength(marks, 0, 1, 25));
    // The sign tells the kind of mark: whole stations are positive, the 25-unit marks between them
    // negative. With a start of 50, 1+00 falls at 50, 2+00 at 150 and 3+00 at 250.
    const double expected[] = {0, -25, 50, -75, -100, -125, 150, -175, -200, -225, 250};
    ASSERT_EQ(marks.length(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(marks[i], expected[i]) << i;
    Stationing withEquation(900);
    ASSERT_TRUE(withEquation.hundreds().append(equation(5, 500, 6, 620)));
    ASSERT_TRUE(withEquation.hundreds().getStationLength(marks, 1, 0, 0));
    // 600 is 5+100 within the long station and 620 is 6+00, and both are marked. The end at 900
    // closes the list although it reads 8+80.
    const double withMarks[] = {0, 100, 200, 300, 400, 500, 600, 620, 720, 820, 900};
    ASSERT_EQ(marks.length(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(marks[i], withMarks[i]) << i;
    EXPECT_EQ(withEquation.hundreds().count(), 1);
}

TqStStationEquations filled() {
    TqStStationEquations e;
    e.set(12.5, TqSt::kStationIncreasing, 3000, 1);
    Value v = equation(5, 500, 6, 620);
    v.setComment(L"длинный пикет");
    EXPECT_TRUE(e[TqSt::kStationDigits2].append(v));
    // With a start of 12.5, station 1+000 falls at 1000 - 12.5 = 987.5, which is why this equation
    // begins there.
    EXPECT_TRUE(e[TqSt::kStationDigits3].append(equation(1, 987.5, 3, 2500)));
    EXPECT_TRUE(e[TqSt::kStationDigits3].appendImplicitlyEquations());
    return e;
}

// The use flag is left out of the comparison because drawing filing does not carry it.
void expectSame(const TqStStationEquations& a, const TqStStationEquations& b) {
    EXPECT_EQ(a.startStation(), b.startStation());
    EXPECT_EQ(a.stationOrder(), b.stationOrder());
    EXPECT_EQ(a.length(), b.length());
    for (int t = 0; t < 5; ++t) {
        const auto type = static_cast<TqSt::StationDelimiterDigitType>(t);
        ASSERT_EQ(a[type].count(), b[type].count()) << t;
        for (int i = 0; i < a[type].count(); ++i) {
            const Value x = a[type].at(i), y = b[type].at(i);
            EXPECT_EQ(x.startLength, y.startLength);
            EXPECT_EQ(x.startNumber, y.startNumber);
            EXPECT_EQ(x.endLength, y.endLength);
            EXPECT_EQ(x.endNumber, y.endNumber);
            EXPECT_EQ(x.isImplicit, y.isImplicit);
            EXPECT_EQ(x.commentText(), y.commentText());
        }
    }
}

TEST_F(StationEquations, DrawingFilingKeepsEveryFieldButTheUseFlag) {
    const TqStStationEquations e = filled();
    ZcDbRecordingFiler filer;
    ASSERT_EQ(e.dwgOutFields(&filer), Zcad::eOk);
    // The head is start station, order and length. Each of the five sets then files its digit type
    // and count, and each equation its start length, start number, end length, end number,
    // implicit flag and comment. Reordering these would make stored drawings unreadable.
    std::wstring names = L"Double Int8 Double";
    const wchar_t* const set = L" Int8 Int32";
    const wchar_t* const one = L" Double Int32 Double Int32 Bool String";
    for (int t = 0; t < 5; ++t) {
        names += set;
        for (int i = 0; i < e[static_cast<TqSt::StationDelimiterDigitType>(t)].count(); ++i)
            names += one;
    }
    EXPECT_EQ(filer.itemNames(), names);
    filer.rewind();
    TqStStationEquations read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectSame(e, read);
    EXPECT_EQ(read.useEquations(), 0);
}

TEST_F(StationEquations, ACutFileKeepsWhatWasStored) {
    const TqStStationEquations e = filled();
    ZcDbDwgFiler filer;
    ASSERT_EQ(e.dwgOutFields(&filer), Zcad::eOk);
    ZcDbDwgFiler cut;
    // Only the head and the first set's count (a count of 1 with no equation).
    cut.writeDouble(1);
    cut.writeUInt8(0);
    cut.writeDouble(2);
    cut.writeUInt8(0);
    // The count promises 1000000 equations while the data end here, so the read has to fail.
    cut.writeInt32(1000000);
    cut.rewind();
    TqStStationEquations read = filled();
    EXPECT_NE(read.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(read[TqSt::kStationDigits2].count(), 1);
    // The head values 1 and 2 could be read, yet the container still shows its own 12.5 and 3000:
    // a failed read changes nothing.
    EXPECT_EQ(read.startStation(), 12.5);
    EXPECT_EQ(read.length(), 3000);
}

TEST_F(StationEquations, LongCommentsAreCut) {
    Value v;
    v.setComment(CString(std::wstring(300, L'ж')));
    EXPECT_EQ(v.commentText().GetLength(), 255);
    TqStStationEquations e;
    e.set(0, TqSt::kStationIncreasing, 1000, 1);
    ZcDbDwgFiler filer;
    filer.writeDouble(0);
    filer.writeUInt8(0);
    filer.writeDouble(1000);
    for (int t = 0; t < 5; ++t) {
        filer.writeUInt8(static_cast<std::uint8_t>(t));
        filer.writeInt32(t == 1 ? 1 : 0);
        if (t == 1) {
            filer.writeDouble(500);
            filer.writeInt32(5);
            filer.writeDouble(620);
            filer.writeInt32(6);
            filer.writeBoolean(false);
            // Written straight to the filer, the 400 characters bypass setComment and test the
            // limit of 255 on the reading side.
            filer.writeString(std::wstring(400, L'x'));
        }
    }
    filer.rewind();
    ASSERT_EQ(e.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(e[TqSt::kStationDigits2].count(), 1);
    EXPECT_EQ(e[TqSt::kStationDigits2].at(0).commentText(), CString(std::wstring(255, L'x')));
}

TEST_F(StationEquations, ArchiveFilingRoundTrips) {
    TqStStationEquations e = filled();
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        EXPECT_EQ(e.serialize(out), 1);
        // Closing flushes the archive's buffer into the file before it is rewound for loading.
        out.Close();
    }
    file.SeekToBegin();
    TqStStationEquations read;
    {
        CArchive in(&file, CArchive::load);
        EXPECT_EQ(read.serialize(in), 1);
    }
    expectSame(e, read);
}

}  // namespace
