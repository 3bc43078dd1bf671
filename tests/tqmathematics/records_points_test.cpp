// Points, lines and arcs as archive records: exact bytes, exact round trips,
// comparisons and conversions to the host's points.
#include <cmath>
#include <limits>

#include "records_testing.h"
#include "tqmathematics/tqgearc3d.h"
#include "tqmathematics/tqgeline3d.h"
#include "tqmathematics/tqgepoint2d.h"
#include "tqmathematics/tqgepoint3d.h"

using namespace recordstest;

namespace {
// An infinity equals itself, but a NaN compares unequal even to itself, so a test that carries one
// through an archive has to compare bits, not values.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(RecordsPoint2d, ArchiveIsXThenYAsSixteenBytes) {
    TqGePoint2d p(1.5, -2.25);
    Bytes expected;
    putDouble(expected, 1.5);
    putDouble(expected, -2.25);
    EXPECT_EQ(archiveOf(p), expected);
    TqGePoint2d back(0, 0);
    // The load starts from bytes built by hand rather than from the saved ones, so a store and a
    // load that were wrong in the same way would still be caught.
    loadBytes(expected, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back == p);
}

TEST(RecordsPoint2d, IndexOneIsYAndEveryOtherIndexIsX) {
    TqGePoint2d p(3, 4);
    EXPECT_EQ(p[1], 4);
    for (int i : {0, 2, -1, 7}) EXPECT_EQ(p[i], 3) << i;
    p[2] = 9;  // writes x
    EXPECT_EQ(p.x, 9);
    // The 9 was written through p[2], so the index operator hands out a reference to the member,
    // not a copy.
    EXPECT_EQ(p.GetAcGePoint2d(), ZcGePoint2d(9, 4));
    EXPECT_EQ(TqGePoint2d(ZcGePoint2d(5, 6)), TqGePoint2d(5, 6));
}

TEST(RecordsPoint3d, ArchiveIsXYZAsTwentyFourBytes) {
    TqGePoint3d p(1, 2, 3);
    const Bytes bytes = archiveOf(p);
    // An ASSERT, because the next check takes begin() + 8, which would run past the end of a
    // shorter vector.
    ASSERT_EQ(bytes.size(), 24u);
    // 1.0 = 00 00 00 00 00 00 F0 3F, then 2.0 and 3.0.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8),
              afxtest::bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    Bytes expected;
    for (double v : {1.0, 2.0, 3.0}) putDouble(expected, v);
    EXPECT_EQ(bytes, expected);
}

TEST(RecordsPoint3d, RoundTripKeepsEveryBitAlsoForNegativeZeroAndInfinities) {
    // Values that a careless copy would change: the sign of -0.0, a subnormal (1e-310) that
    // flushing to zero would lose, and a NaN.
    const double cases[][3] = {{-0.0, 0.0, -0.0}, {kInf, -kInf, 1e-310}, {kNaN, -1.0, 1e300}};
    for (const auto& c : cases) {
        TqGePoint3d p(c[0], c[1], c[2]);
        TqGePoint3d back;
        loadBytes(archiveOf(p), [&](CArchive& ar) { back.Serialize(ar); });
        // Bits are compared because == would accept 0.0 for -0.0 and would reject a NaN that came
        // back intact.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(bitsOf(back[k]), bitsOf(c[k])) << k;
    }
}

TEST(RecordsPoint3d, NaNMakesPointsUnequal) {
    TqGePoint3d a(1, kNaN, 3);
    TqGePoint3d b(1, kNaN, 3);
    EXPECT_EQ(a == b, 0);
    EXPECT_EQ(a != b, 1);
    EXPECT_EQ(TqGePoint3d(1, 2, 3) == TqGePoint3d(1, 2, 3), 1);
    // The z values differ by only 1e-7 and still count as unequal, so the comparison has no
    // tolerance that wide.
    EXPECT_EQ(TqGePoint3d(1, 2, 3) != TqGePoint3d(1, 2, 3.0000001), 1);
}

TEST(RecordsPoint3d, IndexesAndHostConversions) {
    TqGePoint3d p(1, 2, 3);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 3);
    for (int i : {0, 5, -1}) EXPECT_EQ(p[i], 1) << i;
    EXPECT_EQ(p.GetAcGePoint3d(), ZcGePoint3d(1, 2, 3));
    // The plan form replaces z with 0, so 3 is lost, while x and y stay.
    EXPECT_EQ(p.GetAcGePoint3dPlan(), ZcGePoint3d(1, 2, 0));
    p.Set(ZcGePoint3d(7, 8, 9));
    EXPECT_EQ(p, TqGePoint3d(ZcGePoint3d(7, 8, 9)));
}

TEST(RecordsLine3d, ArchiveIsTheTwoPointsWithNothingBetween) {
    TqGeLine3d line;
    line.SetStartPoint(TqGePoint3d(1, 2, 3));
    line.SetEndPoint(TqGePoint3d(4, 5, 6));
    Bytes expected;
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) putDouble(expected, v);
    EXPECT_EQ(archiveOf(line), expected);
    TqGeLine3d back;
    loadBytes(expected, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetStartPoint(), TqGePoint3d(1, 2, 3));
    EXPECT_EQ(back.GetEndPoint(), TqGePoint3d(4, 5, 6));
}

TEST(RecordsArc3d, ArchiveIsCentreRadiusAndAnglesUninterpreted) {
    TqGeArc3d arc;
    arc.SetCenter(TqGePoint3d(10, 20, 30));
    arc.SetRadius(-5);       // kept as set
    arc.SetStartAngle(7.5);  // beyond 2 pi, kept
    arc.SetEndAngle(-1.25);
    Bytes expected;
    // Centre, radius, start angle, end angle: six doubles, 48 bytes. The values all differ, so two
    // swapped fields would show.
    for (double v : {10.0, 20.0, 30.0, -5.0, 7.5, -1.25}) putDouble(expected, v);
    EXPECT_EQ(archiveOf(arc), expected);
    TqGeArc3d back;
    loadBytes(expected, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCenter(), TqGePoint3d(10, 20, 30));
    EXPECT_EQ(back.GetRadius(), -5);
    EXPECT_EQ(back.GetStartAngle(), 7.5);
    EXPECT_EQ(back.GetEndAngle(), -1.25);
}

TEST(RecordsArchives, ReadingPastTheEndRaisesTheArchiveException) {
    TqGePoint3d p;
    // Ten bytes hold a whole x (1.0) and two bytes of y, so the read fails in the middle of the
    // record, not at its start.
    const Bytes shortData = afxtest::bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 2});
    try {
        loadBytes(shortData, [&](CArchive& ar) { p.Serialize(ar); });
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        // The class library throws its exceptions by pointer, so the handler that ends one has to
        // free it with Delete.
        e->Delete();
    }
}
