/*
 * Checks typed property values that carry an owner and three flags (locked, overridden,
 * overrideable) beside the value. Comparison looks at the value alone, while assignment takes
 * flags, value and owner together. Filing writes a version, the three flags and then the value, so
 * several properties can follow one another in one filer as long as they are read in the order
 * they were written. The filer has to be rewound between writing and reading.
 */
#include "tqstyles/tqstproperty.h"

#include <cmath>

#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

struct StyleProperties : tqstylestest::Drawing {};

// A layer or text style property starts with no object to name, and its name is then a fixed error
// text, not an empty string.
TEST_F(StyleProperties, DefaultsOfTheKinds) {
    EXPECT_TRUE(TqStPropertyBoolean().value());
    EXPECT_TRUE(TqStPropertyColor().value().isByLayer());
    EXPECT_TRUE(TqStPropertyLayer().value().isNull());
    EXPECT_EQ(TqStPropertyLayer().name(), CString(L"**ERROR**"));
    EXPECT_EQ(TqStPropertyTextStyle().name(), CString(L"**ERROR**"));
    TqStPropertyDouble d;
    EXPECT_EQ(d.value(), 0.0);
    EXPECT_FALSE(d.locked());
    EXPECT_FALSE(d.overridden());
    EXPECT_TRUE(d.overrideable());
}

TEST_F(StyleProperties, ValuesCompareWithoutTheFlags) {
    TqStPropertyDouble a(2.5), b(2.5);
    b.setLocked(true);
    b.setOverrideable(false);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a == 2.5);
    TqStPropertyString upper(L"Текст"), lower(L"текст");
    EXPECT_FALSE(upper == lower);
    EXPECT_TRUE(upper != lower);
    upper.value() += L"1";
    EXPECT_EQ(upper.value(), CString(L"Текст1"));
    // Equality follows the floating-point rule, so a property holding NaN differs from itself.
    TqStPropertyDouble nan(std::nan(""));
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    TqStPropertyInteger i;
    EXPECT_EQ(i = 7, 7);
    EXPECT_EQ(i.value(), 7);
}

TEST_F(StyleProperties, AssignmentCopiesFlagsValueAndOwner) {
    tqstylestest::TestStyle owner;
    TqStPropertyDouble source(4.0, &owner);
    source.setLocked(true);
    TqStPropertyDouble target(1.0);
    target = source;
    EXPECT_TRUE(target.locked());
    EXPECT_EQ(target.value(), 4.0);
    EXPECT_EQ(target.ownerDbObject(), &owner);
}

TEST_F(StyleProperties, FilingRoundTripsAndRefusesNewerVersions) {
    TqStPropertyDouble out(2.5);
    out.setLocked(true);
    out.setOverridden(false);
    out.setOverrideable(false);
    ZcDbDwgFiler filer;
    ASSERT_EQ(out.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqStPropertyDouble in;
    ASSERT_EQ(in.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_TRUE(in.locked());
    EXPECT_FALSE(in.overridden());
    EXPECT_FALSE(in.overrideable());
    EXPECT_EQ(in.value(), 2.5);
    ZcDbDwgFiler newer;
    // The rest of the record is well formed, so the version is the one possible cause of the
    // refusal. Value and flags must keep what they had.
    newer.writeUInt32(2);
    newer.writeBool(true);
    newer.writeBool(true);
    newer.writeBool(true);
    newer.writeDouble(9);
    newer.rewind();
    TqStPropertyDouble refused(1.0);
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(refused.value(), 1.0);
    EXPECT_FALSE(refused.locked());
    // An empty record cannot give its version.
    ZcDbDwgFiler empty;
    TqStPropertyString s(L"x");
    EXPECT_EQ(static_cast<int>(s.dwgInFields(&empty)), 53);
    // Every kind round-trips its value.
    TqStPropertyString text(L"Подпись");
    TqStPropertyEnum e(3u);
    TqStPropertyBoolean flag(false);
    // Three kinds share one filer. A read that took too much or too little would spoil the one
    // after it.
    ZcDbDwgFiler kinds;
    text.dwgOutFields(&kinds);
    e.dwgOutFields(&kinds);
    flag.dwgOutFields(&kinds);
    kinds.rewind();
    TqStPropertyString text2;
    TqStPropertyEnum e2;
    TqStPropertyBoolean flag2;
    ASSERT_EQ(text2.dwgInFields(&kinds), Zcad::eOk);
    ASSERT_EQ(e2.dwgInFields(&kinds), Zcad::eOk);
    ASSERT_EQ(flag2.dwgInFields(&kinds), Zcad::eOk);
    EXPECT_TRUE(text2 == text);
    EXPECT_EQ(e2.value(), 3u);
    EXPECT_FALSE(flag2.value());
}

}  // namespace
