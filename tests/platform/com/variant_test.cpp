/*
 * Exercises the Automation layer: HRESULT values, BSTR allocation, variant conversion, dates,
 * copying and comparison. Conversion tests build a source VARIANT on the stack, push it through
 * VariantChangeType, and compare the resulting text, number or failure code with a table row or a
 * literal. The tests share no state. A VARIANT here is a plain struct with no destructor, so a
 * test that puts a string into one has to clear it itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "com/com.h"

namespace {

VARIANT makeR8(double d) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = d;
    return v;
}

// The text a variant converts to, or the failure code.
std::wstring textOf(const VARIANT& v, USHORT flags = 0) {
    VARIANT out;
    // VariantChangeType releases what the destination holds before it writes, so the tag has to be
    // valid first.
    VariantInit(&out);
    const HRESULT hr = VariantChangeType(&out, &v, flags, VT_BSTR);
    // The cast prints the code as a positive number: DISP_E_TYPEMISMATCH gives "error 2147614725",
    // which then shows up in the failed comparison.
    if (FAILED(hr)) return L"error " + std::to_wstring(static_cast<unsigned>(hr));
    // The explicit length keeps embedded zeros, and the copy has to be taken before VariantClear
    // frees the BSTR.
    std::wstring text(out.bstrVal, SysStringLen(out.bstrVal));
    VariantClear(&out);
    return text;
}

TEST(Hresult, CodesAndTests) {
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_EQ(static_cast<DWORD>(E_INVALIDARG), 0x80070057u);
    EXPECT_EQ(static_cast<DWORD>(DISP_E_TYPEMISMATCH), 0x80020005u);
    EXPECT_EQ(static_cast<DWORD>(RPC_E_CHANGED_MODE), 0x80010106u);
    EXPECT_EQ(static_cast<DWORD>(REGDB_E_CLASSNOTREG), 0x80040154u);
    // 87 is 0x57, and the macro adds the failure bit and the Win32 facility: 0x80070000 | 0x57 =
    // 0x80070057. Zero means success and must not gain those bits.
    EXPECT_EQ(HRESULT_FROM_WIN32(87), E_INVALIDARG);
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
    EXPECT_EQ(HRESULT_CODE(E_INVALIDARG), 0x57);
    // Where long has 64 bits, an HRESULT of that width would hold 0x80070057 as a positive number,
    // and a sign test for failure would miss it.
    EXPECT_EQ(sizeof(HRESULT), 4u);
}

TEST(Bstr, LengthsAreUtf16Units) {
    BSTR a = SysAllocString(L"Ёлка");
    EXPECT_EQ(SysStringLen(a), 4u);
    // Two bytes for each of the four letters; the terminator is not counted.
    EXPECT_EQ(SysStringByteLen(a), 8u);
    // The emoji lies above U+FFFF and takes a surrogate pair, so the length is 1 + 2 = 3 units.
    BSTR b = SysAllocString(L"a\U0001F600");
    EXPECT_EQ(SysStringLen(b), 3u);
    // The length is passed because SysAllocString would stop at the embedded zero and keep just
    // the "a".
    BSTR zeros = SysAllocStringLen(L"a\0b", 3);
    EXPECT_EQ(SysStringLen(zeros), 3u);
    EXPECT_EQ(zeros[2], L'b');
    // With no source text the two units are expected to start at zero. Index 2 is the terminator,
    // one past the counted units.
    BSTR blank = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(blank[0], 0);
    EXPECT_EQ(blank[2], 0);
    // Null passes through the API: no allocation, a length of 0, and a free that does nothing.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    // The old string is released and the variable now points to the new one, so the loop below
    // frees the replacement.
    EXPECT_TRUE(SysReAllocString(&a, L"xy"));
    EXPECT_STREQ(a, L"xy");
    EXPECT_FALSE(SysReAllocString(nullptr, L"xy"));
    for (BSTR s : {a, b, zeros, blank}) SysFreeString(s);
    SysFreeString(nullptr);
}

// The values in the table are numbers or empty and own no memory, so its rows need no
// VariantClear.
struct TextCase {
    VARIANT value;
    const wchar_t* text;
};

// Writes all 64 bits of the payload. Callers with a narrower type pass 0 and then set the matching
// member, so the result does not depend on where that member sits within the 64 bits.
VARIANT typed(VARTYPE vt, LONGLONG bits) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.llVal = bits;
    return v;
}

TEST(VariantChangeType, NumbersToTextInTheCLocale) {
    VARIANT r4;
    VariantInit(&r4);
    r4.vt = VT_R4;
    // As a double this is about 1.10000002; the expected "1.1" holds only if R4 is written with
    // seven digits rather than fifteen.
    r4.fltVal = 1.1f;
    // Currency counts ten-thousandths: 12345678 stands for 1234.5678, and -5000 for -0.5.
    VARIANT cy = typed(VT_CY, 12345678);
    VARIANT negativeCy = typed(VT_CY, -5000);
    VARIANT boolTrue = typed(VT_BOOL, 0);
    boolTrue.boolVal = VARIANT_TRUE;
    VARIANT i2 = typed(VT_I2, 0);
    i2.iVal = -7;
    VARIANT ui4 = typed(VT_UI4, 0);
    // Above the signed 32-bit range: read as a signed value it would print as -294967296.
    ui4.ulVal = 4000000000u;
    VARIANT empty;
    VariantInit(&empty);
    // Fixed notation lasts while fifteen digits can hold the integer part: 123456789012345 stays
    // as it is, while 1e15 needs sixteen and turns into 1E+15. Negative zero loses its sign.
    const TextCase cases[] = {
        {makeR8(0.1), L"0.1"},
        {makeR8(1234.5), L"1234.5"},
        {makeR8(1e20), L"1E+20"},
        {makeR8(1.5e-7), L"1.5E-07"},
        {makeR8(1.0 / 3.0), L"0.333333333333333"},
        {makeR8(-0.0), L"0"},
        {makeR8(123456789012345.0), L"123456789012345"},
        {makeR8(1e15), L"1E+15"},
        {r4, L"1.1"},
        {cy, L"1234.5678"},
        {negativeCy, L"-0.5"},
        {boolTrue, L"-1"},
        {i2, L"-7"},
        {ui4, L"4000000000"},
        {empty, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(textOf(c.value), c.text) << c.text;
    // Without the flag a true value converts as the number -1; the flag selects the word instead.
    EXPECT_EQ(textOf(boolTrue, VARIANT_ALPHABOOL), L"True");
    VARIANT boolFalse = typed(VT_BOOL, 0);
    EXPECT_EQ(textOf(boolFalse, VARIANT_ALPHABOOL), L"False");
}

// Numbers are written as printf's "%.15G" (R8) and "%.7G" (R4) writes them,
// over every magnitude, halves of the last digit and the special values.
TEST(VariantChangeType, NumbersToTextAsPrintfWritesThem) {
    // A fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 random(1214);
    // Chosen for the edges: the smallest and largest doubles, both sides of the switch to
    // exponents, and ties. 999999999999999.5 rounds up to sixteen digits and so must come out as
    // 1E+15.
    std::vector<double> numbers = {0.5,
                                   1e-300,
                                   5e-324,
                                   1.7976931348623157e308,
                                   1e16,
                                   9.5e15,
                                   0.15,
                                   2.5,
                                   999999999999999.5,
                                   1e-5,
                                   1.25e-4,
                                   INFINITY,
                                   -INFINITY,
                                   NAN};
    for (int i = 0; i < 200000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
        const int exponent = std::uniform_int_distribution<int>(-30, 30)(random);
        // Every third number is a short decimal scaled by 10^-3 to 10^3, since exponent % 4 keeps
        // the sign of the exponent. The others carry a full random mantissa over the whole
        // exponent range.
        numbers.push_back(i % 3 == 0
                              ? std::round(mantissa * 1e6) / 1e3 * std::pow(10.0, exponent % 4)
                              : mantissa * std::pow(10.0, exponent));
    }
    auto printed = [](const char* format, double d) {
        // The longest "%.15G" result, such as -1.79769313486232E+308, has 22 characters.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, d);
        return std::wstring(buffer, buffer + std::strlen(buffer));
    };
    for (double d : numbers) {
        // Zero is left out because printf writes negative zero as "-0", while the conversion gives
        // "0".
        if (d == 0) continue;
        // ASSERT stops at the first mismatch; a common cause could otherwise report some 200,000
        // failures.
        ASSERT_EQ(textOf(makeR8(d)), printed("%.15G", d)) << d;
        VARIANT r4;
        VariantInit(&r4);
        r4.vt = VT_R4;
        r4.fltVal = static_cast<float>(d);
        // Checked again after narrowing, since 1e-300 is not zero as a double but becomes zero as
        // a float.
        if (r4.fltVal != 0)
            ASSERT_EQ(textOf(r4), printed("%.7G", static_cast<double>(r4.fltVal))) << d;
    }
}

// The value is compared only in rows whose hr is S_OK; failing rows carry a 0 that is not read.
struct ParseCase {
    const wchar_t* text;
    VARTYPE vt;
    HRESULT hr;
    double value;
};

// Widens the member selected by the tag, so one table can check every target type. True comes back
// as -1, equal to VARIANT_TRUE.
double numberOf(const VARIANT& v) {
    switch (v.vt) {
        case VT_I1:
            return v.cVal;
        case VT_UI1:
            return v.bVal;
        case VT_I2:
            return v.iVal;
        case VT_I4:
            return v.lVal;
        case VT_INT:
            return v.intVal;
        case VT_UI4:
            return v.ulVal;
        case VT_I8:
            return static_cast<double>(v.llVal);
        case VT_R4:
            return v.fltVal;
        case VT_R8:
            return v.dblVal;
        case VT_CY:
            return static_cast<double>(v.cyVal.int64) / 10000.0;
        case VT_BOOL:
            return v.boolVal;
        case VT_DATE:
            return v.date;
        default:
            // NaN is near no number, so an unexpected tag makes the caller's EXPECT_NEAR fail.
            return NAN;
    }
}

TEST(VariantChangeType, TextToNumbers) {
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4), a number outside the target's range is
    // an overflow, and text that is not a number is a mismatch. Day 0 is 30 December 1899, so noon
    // on 1 January 1900 is 2.5. The largest VT_I8 is compared as a double, where both sides round
    // to 2^63, so its last digits are not checked.
    const ParseCase cases[] = {
        {L"  42 ", VT_I4, S_OK, 42},
        {L"4.2e1", VT_I2, S_OK, 42},
        {L"-1.5", VT_R8, S_OK, -1.5},
        {L"+.5", VT_R8, S_OK, 0.5},
        {L"2.5", VT_I4, S_OK, 2},  // half to even
        {L"3.5", VT_I4, S_OK, 4},
        {L"-2.5", VT_I4, S_OK, -2},
        {L"255", VT_UI1, S_OK, 255},
        {L"256", VT_UI1, DISP_E_OVERFLOW, 0},
        {L"40000", VT_I2, DISP_E_OVERFLOW, 0},
        {L"-1", VT_UI4, DISP_E_OVERFLOW, 0},
        {L"1e400", VT_R8, DISP_E_OVERFLOW, 0},
        {L"abc", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {L"1,5", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {L"", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {L"12abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {L"1.23456", VT_CY, S_OK, 1.2346},
        {L"true", VT_BOOL, S_OK, VARIANT_TRUE},
        {L"False", VT_BOOL, S_OK, VARIANT_FALSE},
        {L"0", VT_BOOL, S_OK, VARIANT_FALSE},
        {L"9223372036854775807", VT_I8, S_OK, 9223372036854775807.0},
        {L"1/1/1900 12:00:00 PM", VT_DATE, S_OK, 2.5},
        {L"2024-02-29", VT_DATE, S_OK, 45351},
        {L"2023-02-29", VT_DATE, DISP_E_TYPEMISMATCH, 0},
        {L"6:00 AM", VT_DATE, S_OK, 0.25},
    };
    for (const auto& c : cases) {
        VARIANT src;
        VariantInit(&src);
        src.vt = VT_BSTR;
        src.bstrVal = SysAllocString(c.text);
        VARIANT out;
        VariantInit(&out);
        EXPECT_EQ(VariantChangeType(&out, &src, 0, c.vt), c.hr) << c.text;
        if (c.hr == S_OK) {
            EXPECT_EQ(out.vt, c.vt) << c.text;
            EXPECT_NEAR(numberOf(out), c.value, 1e-9) << c.text;
        } else {
            // The destination started empty, so this shows that a failed conversion left nothing
            // in it.
            EXPECT_EQ(out.vt, VT_EMPTY) << c.text;
        }
        VariantClear(&src);
        VariantClear(&out);
    }
}

TEST(VariantChangeType, NumbersBetweenTypes) {
    // Reused without clearing, because the conversions that succeed into it yield numbers, which
    // own nothing.
    VARIANT out;
    VariantInit(&out);
    VARIANT r8 = makeR8(1e10);
    EXPECT_EQ(VariantChangeType(&out, &r8, 0, VT_I4), DISP_E_OVERFLOW);
    r8 = makeR8(NAN);
    // NaN counts as out of range, not as a type mismatch.
    EXPECT_EQ(VariantChangeType(&out, &r8, 0, VT_I4), DISP_E_OVERFLOW);
    // Truth means "not zero" and is decided without rounding: -0.4 would round to 0 and come out
    // false.
    r8 = makeR8(-0.4);
    ASSERT_EQ(VariantChangeType(&out, &r8, 0, VT_BOOL), S_OK);
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    VARIANT cy = typed(VT_CY, 25000);  // 2.5
    ASSERT_EQ(VariantChangeType(&out, &cy, 0, VT_I2), S_OK);
    EXPECT_EQ(out.iVal, 2);
    VARIANT b = typed(VT_BOOL, 0);
    b.boolVal = VARIANT_TRUE;
    ASSERT_EQ(VariantChangeType(&out, &b, 0, VT_I4), S_OK);
    // VARIANT_TRUE has all its bits set, so it becomes -1, not 1.
    EXPECT_EQ(out.lVal, -1);
    r8 = makeR8(1e300);
    // 1e300 is finite but lies beyond the largest float, about 3.4e38, and far beyond the last
    // date.
    EXPECT_EQ(VariantChangeType(&out, &r8, 0, VT_R4), DISP_E_OVERFLOW);
    EXPECT_EQ(VariantChangeType(&out, &r8, 0, VT_DATE), DISP_E_OVERFLOW);
    // In place: the source is the destination.
    VARIANT v = makeR8(7.0);
    // The result has to be complete before the old value is overwritten, as both live in the same
    // VARIANT.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    EXPECT_STREQ(v.bstrVal, L"7");
    VariantClear(&v);
}

TEST(VariantChangeType, NullEmptyAndInterfacesFollowTheRules) {
    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;
    VARIANT out;
    VariantInit(&out);
    // Null has no text or number; the one conversion it allows here is to VT_NULL itself. Empty,
    // by contrast, reads as zero.
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_NULL), S_OK);
    VARIANT empty;
    VariantInit(&empty);
    ASSERT_EQ(VariantChangeType(&out, &empty, 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 0.0);
    // The source is fine here, and the unknown target tag alone causes the error. VariantClear
    // rejects the same tag even with no payload to free.
    EXPECT_EQ(VariantChangeType(&out, &empty, 0, 0x0FFE), DISP_E_BADVARTYPE);
    VARIANT bad = typed(0x0FFE, 0);
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    VARIANT dispatch = typed(VT_DISPATCH, 0);
    EXPECT_EQ(VariantChangeType(&out, &dispatch, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
}

TEST(VariantChangeType, ByReferenceSourcesAreFollowed) {
    double d = 2.25;
    VARIANT ref;
    VariantInit(&ref);
    // With VT_BYREF the payload is a pointer to the value, so d has to outlive ref.
    ref.vt = VT_R8 | VT_BYREF;
    ref.pdblVal = &d;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), S_OK);
    EXPECT_STREQ(out.bstrVal, L"2.25");
    VariantClear(&out);
    VariantClear(&ref);  // a reference owns nothing
    EXPECT_EQ(d, 2.25);
}

TEST(VariantDates, TextFormsAndPieces) {
    // The whole part counts days from 30 December 1899, and the fraction is the time of day
    // whatever the sign: -1.25 is one day back, then 6:00 AM. Midnight is left out of the text,
    // and so is the date on day 0.
    const struct {
        double date;
        const wchar_t* text;
    } cases[] = {
        {0.0, L"12:00:00 AM"},
        {1.0, L"12/31/1899"},
        {2.5, L"1/1/1900 12:00:00 PM"},
        {0.25, L"6:00:00 AM"},
        {-1.25, L"12/29/1899 6:00:00 AM"},
        {45351.75, L"2/29/2024 6:00:00 PM"},
    };
    for (const auto& c : cases) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DATE;
        v.date = c.date;
        EXPECT_EQ(textOf(v), c.text) << c.date;
        // And back.
        DATE back = -99;
        EXPECT_EQ(VarDateFromStr(c.text, 0, 0, &back), S_OK) << c.text;
        EXPECT_DOUBLE_EQ(back, c.date) << c.text;
    }
    SYSTEMTIME st{};
    ASSERT_TRUE(VariantTimeToSystemTime(45351.75, &st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    // 0.75 of a day is 18 hours.
    EXPECT_EQ(st.wHour, 18);
    // Days count from Sunday as 0.
    EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
    double vt = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&st, &vt));
    EXPECT_DOUBLE_EQ(vt, 45351.75);
}

TEST(VariantCopy, DeepCopiesStringsAndArrays) {
    VARIANT src;
    VariantInit(&src);
    src.vt = VT_BSTR;
    src.bstrVal = SysAllocString(L"текст");
    VARIANT dst;
    VariantInit(&dst);
    ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
    // Different pointers mean two owners, and each variant is cleared separately.
    EXPECT_NE(dst.bstrVal, src.bstrVal);
    EXPECT_STREQ(dst.bstrVal, L"текст");
    // Cleared before the copy is read again: a shared buffer would already be gone by then.
    VariantClear(&src);
    EXPECT_STREQ(dst.bstrVal, L"текст");
    VariantClear(&dst);
    EXPECT_EQ(dst.vt, VT_EMPTY);
}

TEST(VarCmp, NumbersStringsAndNull) {
    VARIANT a = makeR8(1.5);
    VARIANT b = typed(VT_I4, 0);
    b.lVal = 2;
    // Different numeric types compare by value, 1.5 against 2, and swapping the operands swaps the
    // answer.
    EXPECT_EQ(VarCmp(&a, &b, 0), VARCMP_LT);
    EXPECT_EQ(VarCmp(&b, &a, 0), VARCMP_GT);
    VARIANT s;
    VariantInit(&s);
    s.vt = VT_BSTR;
    s.bstrVal = SysAllocString(L"1");
    // By value 1.5 would be greater than "1"; LT shows that a number sorts before a string
    // instead.
    EXPECT_EQ(VarCmp(&a, &s, 0), VARCMP_LT);
    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;
    // A null operand gives an answer of its own, neither less, equal nor greater.
    EXPECT_EQ(VarCmp(&a, &null, 0), VARCMP_NULL);
    VariantClear(&s);
}

}  // namespace
