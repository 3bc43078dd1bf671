// Host geometry and plain arrays in an archive: the layouts and round trips.
#include "tqstyles/tqgeserialize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "afx/afx.h"
#include "platform/afx/afxtesthelpers.h"

namespace {

// Copies the bytes out instead of casting the pointer, because fields that follow a 4-byte count
// are not aligned for a double.
double doubleAt(const std::vector<BYTE>& bytes, std::size_t offset) {
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

std::int32_t intAt(const std::vector<BYTE>& bytes, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(GeometryArchive, PointsAndArraysByTheirLayouts) {
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(1, 2, 3));
    points.append(ZcGePoint3d(-4, 5.5, 6));
    const auto bytes = afxtest::storeBytes(
        [&](CArchive& ar) { EXPECT_EQ(TqGeSerialize::serialize(ar, points), 1); });
    // A 4-byte count is followed by 24 bytes for each point, three doubles in the order x, y, z.
    ASSERT_EQ(bytes.size(), 4u + 2 * 24u);
    EXPECT_EQ(intAt(bytes, 0), 2);
    // Skips the count, the whole first point and the second point's x, which leaves its y.
    EXPECT_EQ(doubleAt(bytes, 4 + 24 + 8), 5.5);
    ZcGePoint3dArray back;
    afxtest::loadBytes(bytes,
                       [&](CArchive& ar) { EXPECT_EQ(TqGeSerialize::serialize(ar, back), 1); });
    ASSERT_EQ(back.length(), 2);
    EXPECT_EQ(back[1], ZcGePoint3d(-4, 5.5, 6));

    ZcArray<int> numbers;
    for (int n : {7, -1, 40000}) numbers.append(n);
    ZcArray<double> reals;
    reals.append(0.25);
    ZcArray<CString> texts;
    texts.append(L"Трасса");
    texts.append(L"");
    ZcGePolyline2d polyline;
    ZcGePoint2dArray fit;
    fit.append(ZcGePoint2d(0, 0));
    fit.append(ZcGePoint2d(10, 5));
    polyline.set(fit);
    // Four kinds of data share one archive with nothing between them. They must be read in the
    // order they were stored, and a reader that takes too much or too little spoils those after
    // it.
    const auto mixed = afxtest::storeBytes([&](CArchive& ar) {
        TqGeSerialize::serialize(ar, numbers);
        TqGeSerialize::serialize(ar, reals);
        TqGeSerialize::serialize(ar, texts);
        TqGeSerialize::serialize(ar, polyline);
    });
    EXPECT_EQ(intAt(mixed, 0), 3);
    // The integers follow the count at offsets 4, 8 and 12. 40000 doesn't fit a signed 16-bit
    // number, so it also shows that the full width is kept.
    EXPECT_EQ(intAt(mixed, 12), 40000);
    ZcArray<int> n2;
    ZcArray<double> r2;
    ZcArray<CString> t2;
    ZcGePolyline2d p2;
    afxtest::loadBytes(mixed, [&](CArchive& ar) {
        TqGeSerialize::serialize(ar, n2);
        TqGeSerialize::serialize(ar, r2);
        TqGeSerialize::serialize(ar, t2);
        TqGeSerialize::serialize(ar, p2);
    });
    ASSERT_EQ(n2.length(), 3);
    EXPECT_EQ(n2[2], 40000);
    ASSERT_EQ(r2.length(), 1);
    EXPECT_EQ(r2[0], 0.25);
    ASSERT_EQ(t2.length(), 2);
    EXPECT_EQ(t2[0], CString(L"Трасса"));
    // An empty text still counts as an element and keeps its place.
    EXPECT_EQ(t2[1], CString(L""));
    ASSERT_EQ(p2.numFitPoints(), 2);
    EXPECT_EQ(p2.fitPointAt(1), ZcGePoint2d(10, 5));
}

TEST(GeometryArchive, ArcsAreKeptFromTheXAxis) {
    const double pi = std::numbers::pi;
    ZcGeCircArc2d plain(ZcGePoint2d(1, 2), 5, 0.25, 1.0);
    // The same angles measured from the Y axis, so this arc lies a quarter turn further round than
    // `plain`.
    ZcGeCircArc2d turned(ZcGePoint2d(1, 2), 5, 0.25, 1.0, ZcGeVector2d(0, 1));
    const auto a = afxtest::storeBytes([&](CArchive& ar) { TqGeSerialize::serialize(ar, plain); });
    const auto b = afxtest::storeBytes([&](CArchive& ar) { TqGeSerialize::serialize(ar, turned); });
    // Five doubles and an int: the centre at 0 and 8, the radius at 16, the two angles at 24 and
    // 32, and the direction flag at 40.
    ASSERT_EQ(a.size(), 5 * 8u + 4u);
    EXPECT_EQ(doubleAt(a, 0), 1);
    EXPECT_EQ(doubleAt(a, 16), 5);
    EXPECT_EQ(doubleAt(a, 24), 0.25);
    EXPECT_EQ(doubleAt(a, 32), 1.0);
    EXPECT_EQ(intAt(a, 40), 0);
    // The layout has no room for a reference vector. Its angle from the X axis, here π/2, is added
    // to both angles before they are stored.
    EXPECT_NEAR(doubleAt(b, 24), 0.25 + pi / 2, 1e-12);
    EXPECT_NEAR(doubleAt(b, 32), 1.0 + pi / 2, 1e-12);
    ZcGeCircArc2d back;
    afxtest::loadBytes(b, [&](CArchive& ar) { TqGeSerialize::serialize(ar, back); });
    EXPECT_EQ(back.refVec(), ZcGeVector2d::kXAxis);
    // The same points in the plane: only the reference changed.
    EXPECT_TRUE(back.startPoint().isEqualTo(turned.startPoint(), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(back.endPoint().isEqualTo(turned.endPoint(), ZcGeTol(1e-9, 1e-9)));

    // A clockwise arc turned by 90° moves its angles by 2π - π/2.
    ZcGeCircArc2d clockwise(ZcGePoint2d(0, 0), 2, 0.5, 1.5, ZcGeVector2d(0, 1), true);
    const auto c =
        afxtest::storeBytes([&](CArchive& ar) { TqGeSerialize::serialize(ar, clockwise); });
    // Clockwise angles grow the other way, and going clockwise the Y axis is three quarters of a
    // turn from the X axis. Hence 1.5π is added, not π/2.
    EXPECT_NEAR(doubleAt(c, 24), 0.5 + 1.5 * pi, 1e-12);
    EXPECT_EQ(intAt(c, 40), 1);

    ZcGeCircArc3d arc3d;
    const auto none = afxtest::storeBytes(
        [&](CArchive& ar) { EXPECT_EQ(TqGeSerialize::serialize(ar, arc3d), 1); });
    // A 3D arc answers 1 like the others but puts no bytes in the archive, so success does not
    // mean that anything was stored.
    EXPECT_TRUE(none.empty());
}

}  // namespace
