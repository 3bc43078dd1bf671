/*
 * Exercises TqCrParam, a parameter whose kind, subtype and range decide which values it takes and
 * how they read as text. The checks go through two ways in, the typed setters and promptToValue,
 * and read back through the value getters and valueToPrompt. Small builders and check factories
 * feed a table in which each row makes a fresh parameter, performs one action and inspects the
 * result. Separate tests cover the defaults, copying, the exchange with a TqRsParamValue record,
 * list texts and display formats.
 */
#include "tqcorridorobjects/tqcrparam.h"

#include <cmath>
#include <functional>
#include <limits>

#include "crtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqstyles/tqstvaluedistance.h"

namespace {

// Adds nothing to LoadedCorridor; it gives these tests a suite name of their own while keeping
// that fixture's setup.
struct CorridorParam : tqcrtest::LoadedCorridor {};

TEST_F(CorridorParam, ANewParameterIsReadOnlyWithEmptyTextsUntilMadeEditable) {
    // All five kinds must start from the same defaults, including the double and integer subtypes,
    // which are readable even on a kind that has no use for them.
    for (const TqCr::ParamType type : {TqCr::kParamNone, TqCr::kParamInteger, TqCr::kParamString,
                                       TqCr::kParamDouble, TqCr::kParamBoolean}) {
        TqCrParam param(type);
        EXPECT_EQ(param.type(), type);
        EXPECT_TRUE(param.isReadOnly());
        EXPECT_TRUE(param.name().IsEmpty());
        EXPECT_TRUE(param.description().IsEmpty());
        EXPECT_TRUE(param.key().IsEmpty());
        EXPECT_TRUE(param.formatString().IsEmpty());
        EXPECT_TRUE(param.valueString().IsEmpty());
        EXPECT_EQ(param.order(), 0);
        EXPECT_EQ(param.getRangeType(), TqCr::kRangeAny);
        EXPECT_EQ(param.getDoubleType(), TqCr::kDoubleNumber);
        EXPECT_EQ(param.getIntegerType(), TqCr::kIntegerNumber);
        // Switched on and off again, because the default alone would not show that the flag can be
        // reset.
        param.setEditable(true);
        EXPECT_FALSE(param.isReadOnly());
        param.setEditable(false);
        EXPECT_TRUE(param.isReadOnly());
    }
    EXPECT_EQ(TqCrParam().type(), TqCr::kParamNone);
}

TEST_F(CorridorParam, ACopyCarriesEveryFieldAndTheValueRecordMovesBothWays) {
    TqCrParam param(TqCr::kParamInteger);
    param.setName(L"Сторона");
    param.setDescription(L"Слева или справа");
    param.setKey(L"side");
    param.setEditable(true);
    param.setOrder(4);
    // With kIntegerList the integer is a zero-based index into the list texts, so the value 1 set
    // below shows as the second text.
    param.setIntegerType(TqCr::kIntegerList);
    param.addListValue(L"Слева");
    param.addListValue(L"Справа");
    param.setValueInteger(1);
    param.setFormatString(L"<[F]>");
    const TqCrParam copy(param);
    // Starts as a different kind on purpose: the type check below then proves that assignment
    // replaces the kind along with the other fields.
    TqCrParam assigned(TqCr::kParamDouble);
    assigned = param;
    // The cast gives both elements one pointer type; without it the braced list would mix const
    // and non-const pointers and its type could not be deduced.
    for (const TqCrParam* p : {&copy, static_cast<const TqCrParam*>(&assigned)}) {
        EXPECT_EQ(p->type(), TqCr::kParamInteger);
        EXPECT_EQ(p->name(), CString(L"Сторона"));
        EXPECT_EQ(p->description(), CString(L"Слева или справа"));
        EXPECT_EQ(p->key(), CString(L"side"));
        EXPECT_FALSE(p->isReadOnly());
        EXPECT_EQ(p->order(), 4);
        EXPECT_EQ(p->numListValues(), 2);
        EXPECT_EQ(p->valueToPrompt(), CString(L"Справа"));
        EXPECT_EQ(p->formatString(), CString(L"<[F]>"));
    }

    // The record is held by value and has no owning database object. It is edited on its own here
    // and reaches the parameter again only through setParamValue.
    TqRsParamValue stored = param.paramValue();
    EXPECT_EQ(stored.ownerDbObject(), nullptr);
    EXPECT_EQ(stored.key(), CString(L"side"));
    EXPECT_EQ(stored.valueInteger(), 1);
    stored.setValueInteger(0);
    stored.setRedifined(true);
    stored.setValueString(L"x");
    // Writing back carries the number, the redefined flag and the string together, even though
    // this is an integer parameter that does not display the string.
    EXPECT_TRUE(param.setParamValue(stored));
    EXPECT_EQ(param.valueInteger(), 0);
    EXPECT_TRUE(param.isRedifined());
    EXPECT_EQ(param.valueString(), CString(L"x"));
    EXPECT_EQ(param.paramValue() == stored, 1);
}

TEST_F(CorridorParam, ListsTrueFalseTextsAndTheOrder) {
    TqCrParam param(TqCr::kParamBoolean);
    EXPECT_EQ(param.trueValueString(), CString(L"Да"));
    EXPECT_EQ(param.falseValueString(), CString(L"Нет"));
    // addListValue answers the index of the new text. One text is not enough to replace the
    // built-in pair, so the true text stays as it was.
    EXPECT_EQ(param.addListValue(L"On"), 0);
    EXPECT_EQ(param.trueValueString(), CString(L"Да"));
    // Duplicates are kept as separate entries: the second "On" gets index 1 and the count becomes
    // 2.
    EXPECT_EQ(param.addListValue(L"On"), 1);
    EXPECT_EQ(param.numListValues(), 2);
    // Replaces the two existing entries instead of appending, so the count stays 2. The true text
    // lands at index 0, and the still false value now shows as "No".
    param.setTrueFalseStrings(L"Yes", L"No");
    EXPECT_EQ(param.numListValues(), 2);
    EXPECT_EQ(param.listValueAt(0), CString(L"Yes"));
    EXPECT_EQ(param.valueToPrompt(), CString(L"No"));
    EXPECT_TRUE(param.promptToValue(L"yES"));
    EXPECT_EQ(param.valueToPrompt(), CString(L"Yes"));
    // Once the parameter has its own pair of texts, the default ones are no longer accepted as
    // input.
    EXPECT_FALSE(param.promptToValue(L"Да"));
    param.clearListValues();
    EXPECT_EQ(param.numListValues(), 0);
    // With the list empty the built-in text returns, so clearing is the way back to the defaults.
    EXPECT_EQ(param.trueValueString(), CString(L"Да"));

    // The order is kept as a magnitude: -3 is stored as 3. The lowest case is -2147483647 because
    // the magnitude of the next int down does not fit in an int. Only the first element spells out
    // std::pair; the others take their type from it.
    for (const auto& [given, kept] :
         {std::pair{-3, 3}, {3, 3}, {0, 0}, {-2147483647, 2147483647}}) {
        param.setOrder(given);
        EXPECT_EQ(param.order(), kept) << given;
    }
}

// One row: a parameter made by `make`, then either a setter call or a
// typed text, and what follows.
struct ParamCase {
    const char* what;
    // Called once per row, so no row sees a value left by another.
    std::function<TqCrParam()> make;
    std::function<bool(TqCrParam&)> act;  // answers what the text entry answered
    // Setter rows return true themselves, since a setter's refusal shows only in the value that
    // remains.
    bool answered;
    // Runs after the action whether or not it was accepted; for a refused entry it confirms that
    // the old value survived.
    std::function<void(const TqCrParam&)> check;
};

// The value is set before the range, while the range is still the default kRangeAny, so the
// starting value is not filtered by the range under test.
TqCrParam doubleParam(TqCr::ParamDoubleType subtype, TqCr::ParamRangeType range, double value) {
    TqCrParam param(TqCr::kParamDouble);
    param.setDoubleType(subtype);
    param.setValueDouble(value);
    param.setRangeType(range);
    return param;
}

// Sets the value before the range, as doubleParam does. The starting index is not checked against
// the list, which lets rows begin at 5 or -1.
TqCrParam integerParam(TqCr::ParamIntegerType subtype, TqCr::ParamRangeType range, int value) {
    TqCrParam param(TqCr::kParamInteger);
    param.setIntegerType(subtype);
    param.setValueInteger(value);
    param.setRangeType(range);
    // Every subtype but the plain number gets two texts, "A" at index 0 and "B" at index 1; the
    // list rows rely on those positions.
    if (subtype != TqCr::kIntegerNumber) {
        param.addListValue(L"A");
        param.addListValue(L"B");
    }
    return param;
}

TqCrParam booleanParam(bool value) {
    TqCrParam param(TqCr::kParamBoolean);
    param.setValueBoolean(value);
    return param;
}

// Captures the pointer, not the characters, so the text must outlive the returned callable. The
// string literals passed here do.
auto typed(const wchar_t* text) {
    return [text](TqCrParam& p) { return p.promptToValue(text); };
}
auto doubleIs(double expected) {
    // The tolerance absorbs rounding from conversions such as 1:50 to 0.02. For the unset value
    // -1e20 it amounts to exact equality, since neighbouring doubles there are thousands apart.
    return [expected](const TqCrParam& p) { EXPECT_NEAR(p.valueDouble(), expected, 1e-12); };
}
auto integerIs(int expected) {
    return [expected](const TqCrParam& p) { EXPECT_EQ(p.valueInteger(), expected); };
}
auto booleanIs(bool expected) {
    return [expected](const TqCrParam& p) { EXPECT_EQ(p.valueBoolean(), expected); };
}
auto shows(const wchar_t* text) {
    return [text](const TqCrParam& p) { EXPECT_EQ(p.valueToPrompt(), CString(text)); };
}

TEST_F(CorridorParam, SettersAndTypedTextsFollowTheKindRangeAndSubtype) {
    using namespace TqCr;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Grade texts pick their own unit: "20" is 20/1000, "2%" is 2/100 and "1:50" is 1/50, all
    // 0.02. A lone dot stores -1e20, which is negative, so a positive range turns it down.
    const ParamCase cases[] = {
        // Ranges of doubles, by setter and by text.
        {"positive refuses 0 by setter",
         [] { return doubleParam(kDoubleNumber, kRangePositive, 2); },
         [](TqCrParam& p) {
             p.setValueDouble(0);
             return true;
         },
         true, doubleIs(2)},
        {"positive refuses 0 by text", [] { return doubleParam(kDoubleNumber, kRangePositive, 2); },
         typed(L"0"), false, doubleIs(2)},
        {"positive takes 0.5", [] { return doubleParam(kDoubleNumber, kRangePositive, 2); },
         typed(L"0.5"), true, doubleIs(0.5)},
        {"negative refuses 0", [] { return doubleParam(kDoubleNumber, kRangeNegative, -1); },
         [](TqCrParam& p) {
             // The negative range is strict, so zero is refused and -1 stays.
             p.setValueDouble(0);
             return true;
         },
         true, doubleIs(-1)},
        {"non-positive takes 0", [] { return doubleParam(kDoubleNumber, kRangeNonPositive, -1); },
         [](TqCrParam& p) {
             p.setValueDouble(0);
             return true;
         },
         true, doubleIs(0)},
        {"non-negative refuses -1",
         [] { return doubleParam(kDoubleDistance, kRangeNonNegative, 1); }, typed(L"-1"), false,
         doubleIs(1)},
        {"unknown range admits all",
         [] { return doubleParam(kDoubleNumber, ParamRangeType(9), 1); }, typed(L"-7"), true,
         doubleIs(-7)},
        {"a NaN passes every range", [] { return doubleParam(kDoubleNumber, kRangePositive, 1); },
         [nan](TqCrParam& p) {
             // The action tests for NaN itself and the row's check is empty, because a NaN fails
             // any comparison with an expected number.
             p.setValueDouble(nan);
             return std::isnan(p.valueDouble());
         },
         true, [](const TqCrParam&) {}},
        {"unreadable double", [] { return doubleParam(kDoubleDistance, kRangeAny, 4); },
         typed(L"four"), false, doubleIs(4)},
        {"unknown double subtype", [] { return doubleParam(ParamDoubleType(7), kRangeAny, 4); },
         typed(L"5"), false, shows(L"")},
        // Grades without a format string: the text chooses the form.
        {"grade bare number is per mille", [] { return doubleParam(kDoubleGrade, kRangeAny, 0); },
         typed(L"20"), true, doubleIs(0.02)},
        {"grade percent", [] { return doubleParam(kDoubleGrade, kRangeAny, 0); }, typed(L"2%"),
         true, doubleIs(0.02)},
        {"grade ratio", [] { return doubleParam(kDoubleGrade, kRangeAny, 0); }, typed(L"1:50"),
         true, doubleIs(0.02)},
        {"slope percent", [] { return doubleParam(kDoubleSlope, kRangeAny, 0); }, typed(L"-4%"),
         true, doubleIs(-0.04)},
        {"grade dot is unset", [] { return doubleParam(kDoubleGrade, kRangeAny, 0.1); },
         typed(L"."), true, doubleIs(-1e20)},
        {"unset grade refused by a positive range",
         [] { return doubleParam(kDoubleGrade, kRangePositive, 0.1); }, typed(L"."), false,
         doubleIs(0.1)},
        // Integers: the range only for numbers.
        {"number refuses 0 when non-zero",
         [] { return integerParam(kIntegerNumber, kRangeNonZero, 5); },
         [](TqCrParam& p) {
             p.setValueInteger(0);
             return true;
         },
         true, integerIs(5)},
        {"number text refuses 0 when non-zero",
         [] { return integerParam(kIntegerNumber, kRangeNonZero, 5); }, typed(L"0"), false,
         integerIs(5)},
        {"number text", [] { return integerParam(kIntegerNumber, kRangeAny, 5); }, typed(L"-12"),
         true, integerIs(-12)},
        {"number text not a number", [] { return integerParam(kIntegerNumber, kRangeAny, 5); },
         typed(L"1.5"), false, integerIs(5)},
        {"list stores 0 despite non-zero",
         [] { return integerParam(kIntegerList, kRangeNonZero, 1); },
         [](TqCrParam& p) {
             // Zero is the index of the first text here, not a quantity, so the non-zero range
             // does not apply.
             p.setValueInteger(0);
             return true;
         },
         true, integerIs(0)},
        {"list by text, case ignored", [] { return integerParam(kIntegerList, kRangeAny, 0); },
         typed(L"b"), true, integerIs(1)},
        {"list refuses another text", [] { return integerParam(kIntegerList, kRangeAny, 0); },
         typed(L"c"), false, integerIs(0)},
        {"list index 5 shows nothing", [] { return integerParam(kIntegerList, kRangeAny, 5); },
         [](TqCrParam&) { return true; }, true, shows(L"")},
        {"list index -1 shows nothing", [] { return integerParam(kIntegerList, kRangeAny, -1); },
         [](TqCrParam&) { return true; }, true, shows(L"")},
        {"list or text, list value", [] { return integerParam(kIntegerListOrText, kRangeAny, 0); },
         typed(L"b"), true, integerIs(1)},
        {"list or text, other text", [] { return integerParam(kIntegerListOrText, kRangeAny, 0); },
         typed(L"c"), true,
         [](const TqCrParam& p) {
             // A text outside the list is stored as index -1 plus the string, and the prompt shows
             // that string. A plain list at -1 shows nothing.
             EXPECT_EQ(p.valueInteger(), -1);
             EXPECT_EQ(p.valueString(), CString(L"c"));
             EXPECT_EQ(p.valueToPrompt(), CString(L"c"));
         }},
        {"text subtype", [] { return integerParam(kIntegerText, kRangeAny, 0); }, typed(L"Край"),
         true,
         [](const TqCrParam& p) {
             EXPECT_EQ(p.valueInteger(), -1);
             EXPECT_EQ(p.valueToPrompt(), CString(L"Край"));
         }},
        {"unknown integer subtype", [] { return integerParam(ParamIntegerType(8), kRangeAny, 0); },
         typed(L"1"), false, shows(L"")},
        // Booleans: the texts, then 0 and 1.
        {"boolean Да", [] { return booleanParam(false); }, typed(L"Да"), true, booleanIs(true)},
        {"boolean нет", [] { return booleanParam(true); }, typed(L"нет"), true, booleanIs(false)},
        {"boolean 1", [] { return booleanParam(false); }, typed(L"1"), true, booleanIs(true)},
        {"boolean 0", [] { return booleanParam(true); }, typed(L"0"), true, booleanIs(false)},
        {"boolean 2", [] { return booleanParam(true); }, typed(L"2"), false, booleanIs(true)},
        {"boolean x", [] { return booleanParam(false); }, typed(L"x"), false, booleanIs(false)},
        {"boolean shows Да", [] { return booleanParam(true); }, [](TqCrParam&) { return true; },
         true, shows(L"Да")},
        // Texts, and a parameter without a kind.
        {"string", [] { return TqCrParam(kParamString); }, typed(L" as typed "), true,
         shows(L" as typed ")},
        {"no kind refuses", [] { return TqCrParam(); }, typed(L"1"), false, shows(L"")},
        {"no kind refuses text", [] { return TqCrParam(); }, typed(L""), false, shows(L"")},
    };
    for (const ParamCase& row : cases) {
        SCOPED_TRACE(row.what);
        TqCrParam param = row.make();
        // A mismatch here does not stop the row, so the check below still reports the resulting
        // value.
        EXPECT_EQ(row.act(param), row.answered);
        row.check(param);
    }
}

TEST_F(CorridorParam, DoublesShowThroughTheirOwnFormatOrTheModulesFormatters) {
    TqCrParam distance(TqCr::kParamDouble);
    distance.setDoubleType(TqCr::kDoubleDistance);
    distance.setValueDouble(12.3456);
    // With no format string of its own, the parameter must match the module's formatter called
    // with an empty format.
    EXPECT_EQ(distance.valueToPrompt(), tqcrDistanceToString(12.3456, 1, CString()));
    TqStValueDistance twoDecimals;
    twoDecimals.setPrecision(TqSt::kPrecision2);
    // From here the parameter's own format string takes over, and the same number must read as the
    // style object writes it.
    distance.setFormatString(twoDecimals.formatString());
    EXPECT_EQ(distance.valueToPrompt(), twoDecimals.valueToPrompt(12.3456));

    TqCrParam grade(TqCr::kParamDouble);
    grade.setDoubleType(TqCr::kDoubleGrade);
    grade.setValueDouble(0.025);
    EXPECT_EQ(grade.valueToPrompt(), tqcrGradeToString(0.025, 1));
    // What a grade shows reads back as the same grade.
    TqCrParam back(TqCr::kParamDouble);
    // The reader needs the same subtype as the writer, because the subtype decides how the text is
    // parsed.
    back.setDoubleType(TqCr::kDoubleGrade);
    // Stops the test on refusal, since the value compared next would then be only the initial one.
    ASSERT_TRUE(back.promptToValue(grade.valueToPrompt()));
    EXPECT_NEAR(back.valueDouble(), 0.025, 1e-12);

    TqCrParam number(TqCr::kParamInteger);
    // The bit pattern is the lowest int, -2147483648. An integer holding it counts as unset and
    // shows as a dot, the same text that unsets a grade.
    number.setValueInteger(static_cast<int>(0x80000000u));
    EXPECT_EQ(number.valueToPrompt(), CString(L"."));
}

}  // namespace
