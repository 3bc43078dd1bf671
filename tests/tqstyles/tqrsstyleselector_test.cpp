/*
 * Exercises a list of numeric ranges, each paired with a style id: looking up the style for a
 * value, editing the list by index, and writing it to a filer and reading it back. The ids come
 * from objects added through the fixture, so comparing them tells which range was chosen or kept.
 * The filing test also feeds hand-written streams to selectors, one of which already holds ranges,
 * to see what a read that ends early leaves behind.
 */
#include "tqstyles/tqrsstyleselector.h"

#include <cmath>

#include "tqstylestesting.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::TestStyle;

struct StyleSelector : Drawing {};

TEST_F(StyleSelector, TheFirstRangeHoldingTheValueChoosesTheStyle) {
    const ZcDbObjectId a = add(new TestStyle());
    const ZcDbObjectId b = add(new TestStyle());
    const ZcDbObjectId c = add(new TestStyle());
    TqRsStyleSelector s;
    EXPECT_FALSE(s.useSelector());
    s.append(0, 100, a);
    s.append(100, 200, b);
    s.append(50, 10, c);
    struct Case {
        double value;
        bool found;
        ZcDbObjectId expected;
    };
    // Both ends belong to a range: 100 lies in 0..100 and in 100..200, and the earlier one gives
    // a, while 200 still gives b. 250 and NaN match nothing, and id must then keep the c it came
    // in with.
    for (const Case& k :
         {Case{100, true, a}, Case{150, true, b}, Case{0, true, a}, Case{200, true, b},
          Case{250, false, c}, Case{30, true, a}, Case{std::nan(""), false, c}}) {
        ZcDbObjectId id = c;
        EXPECT_EQ(s.getStyleId(k.value, id), k.found) << k.value;
        EXPECT_EQ(id, k.expected) << k.value;
    }
    // A range from 50 to 10 matches nothing, even alone.
    TqRsStyleSelector reversed;
    reversed.append(50, 10, c);
    ZcDbObjectId id;
    for (double v : {10.0, 30.0, 50.0}) EXPECT_FALSE(reversed.getStyleId(v, id)) << v;
    EXPECT_TRUE(id.isNull());
}

TEST_F(StyleSelector, RemovingOutsideTheListChangesNothing) {
    const ZcDbObjectId ids[] = {add(new TestStyle()), add(new TestStyle()), add(new TestStyle())};
    TqRsStyleSelector s;
    for (int i = 0; i < 3; ++i) s.append(i, i + 1, ids[i]);
    s.removeAt(-1);
    // With three ranges count() is 3, one past the last index, so this call and the one with -1
    // probe just outside both ends.
    s.removeAt(s.count());
    EXPECT_EQ(s.count(), 3);
    s.removeAt(0);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.at(0).styleId, ids[1]);
    EXPECT_EQ(s.at(1).styleId, ids[2]);
    // Two ranges are left, so index 2 is refused: setAt replaces an entry and does not append.
    EXPECT_FALSE(s.setAt(2, TqRsStyleSelector::Range(0, 1, ids[0])));
    EXPECT_TRUE(s.setAt(1, TqRsStyleSelector::Range(5, 6, ids[0])));
    EXPECT_EQ(s.at(1).from, 5);
    EXPECT_EQ(s.at(1).styleId, ids[0]);
    TqRsStyleSelector copy(s);
    TqRsStyleSelector assigned;
    assigned = s;
    for (const TqRsStyleSelector* other : {&copy, &assigned}) {
        ASSERT_EQ(other->count(), 2);
        EXPECT_EQ(other->at(0).styleId, ids[1]);
    }
}

TEST_F(StyleSelector, ThreeRangesRoundTripAndDamageLosesNothing) {
    const ZcDbObjectId ids[] = {add(new TestStyle()), add(new TestStyle()), add(new TestStyle())};
    TqRsStyleSelector out;
    out.setUseSelector(true);
    out.append(0, 10, ids[0]);
    out.append(10, 25.5, ids[1]);
    out.append(-5, -1, ids[2]);
    ZcDbDwgFiler filer;
    ASSERT_EQ(out.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsStyleSelector in;
    ASSERT_EQ(in.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_TRUE(in.useSelector());
    ASSERT_EQ(in.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(in.at(i).from, out.at(i).from);
        EXPECT_EQ(in.at(i).to, out.at(i).to);
        EXPECT_EQ(in.at(i).styleId, ids[i]);
    }
    // A newer version reads nothing more; a count beyond the ranges stops
    // at the filer's error and the selector keeps what it had.
    {
        ZcDbDwgFiler f;
        f.writeUInt32(2);
        f.writeBool(true);
        f.rewind();
        TqRsStyleSelector s;
        EXPECT_EQ(s.dwgInFields(&f), Zcad::eMakeMeProxy);
        EXPECT_FALSE(s.useSelector());
    }
    {
        ZcDbDwgFiler f;
        f.writeUInt32(1);
        f.writeBool(true);
        f.writeInt32(0x7fffffff);
        f.writeDouble(1);
        f.writeDouble(2);
        f.writeHardPointerId(ids[0]);
        f.rewind();
        // One whole range precedes the error, yet it must not replace any of the three that the
        // selector already holds.
        EXPECT_NE(in.dwgInFields(&f), Zcad::eOk);
        EXPECT_EQ(in.count(), 3);
        EXPECT_EQ(in.at(2).styleId, ids[2]);
    }
    {
        ZcDbDwgFiler f;
        // Version 0 with no data after it is read successfully and also leaves the three ranges in
        // place.
        f.writeUInt32(0);
        f.rewind();
        EXPECT_EQ(in.dwgInFields(&f), Zcad::eOk);
        EXPECT_EQ(in.count(), 3);
    }
}

}  // namespace
