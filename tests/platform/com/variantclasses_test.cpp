/*
 * Checks the C++ wrappers over VARIANT, BSTR and COM errors, mainly which type a constructor
 * picks, who owns a string, and how a failure is raised. The compiler-support classes throw
 * _com_error by value, and comErrorOf turns that back into a code to compare. COleVariant throws a
 * COleException pointer, which the handler has to delete after reading it. The error info set for
 * the thread outlives single calls, so the test that sets it also checks that it was used up.
 */
#include <gtest/gtest.h>

#include "com/com.h"

namespace {

// S_OK means that nothing was thrown, so a missing exception shows up as a wrong code. Exceptions
// of other types pass through and fail the test.
HRESULT comErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const _com_error& e) {
        return e.Error();
    }
    return S_OK;
}

TEST(VariantT, ConstructorsPickTheirTypes) {
    // The argument's C++ type selects the constructor: 5 is an int and gives VT_INT, while 5L is a
    // long and gives VT_I4. A second argument names the tag instead, as with the short stored as
    // VT_BOOL.
    const struct {
        _variant_t value;
        VARTYPE vt;
    } cases[] = {
        {_variant_t(static_cast<short>(1)), VT_I2},
        {_variant_t(5L), VT_I4},
        {_variant_t(5), VT_INT},
        {_variant_t(5, VT_I4), VT_I4},
        {_variant_t(1.5f), VT_R4},
        {_variant_t(1.5), VT_R8},
        {_variant_t(2.0, VT_DATE), VT_DATE},
        {_variant_t(L"текст"), VT_BSTR},
        {_variant_t("abc"), VT_BSTR},
        {_variant_t(true), VT_BOOL},
        {_variant_t(static_cast<BYTE>(10)), VT_UI1},
        {_variant_t(7LL), VT_I8},
        {_variant_t(static_cast<short>(1), VT_BOOL), VT_BOOL},
        {_variant_t(CString(L"из CString")), VT_BSTR},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.vt, c.vt);
    EXPECT_EQ(_variant_t(true).boolVal, VARIANT_TRUE);
    // This is how Automation marks an optional argument that was left out: an error tag with a
    // fixed code.
    EXPECT_EQ(vtMissing.vt, VT_ERROR);
    EXPECT_EQ(vtMissing.scode, DISP_E_PARAMNOTFOUND);
    // The constructor for doubles refuses an integer tag rather than converting the value.
    EXPECT_EQ(comErrorOf([] { _variant_t bad(1.0, VT_I4); }), E_INVALIDARG);
    // A 64-bit long that a 32-bit long could not hold is refused, not cut.
    EXPECT_EQ(comErrorOf([] { _variant_t big(5000000000L); }), DISP_E_OVERFLOW);
    // The lowest 32-bit value still fits. The right side is a subtraction because 2147483648
    // itself is not an int.
    EXPECT_EQ(_variant_t(-2147483648L).lVal, -2147483647 - 1);
}

TEST(VariantT, ExtractorsConvertOrRaise) {
    _variant_t text(L"12.5");
    EXPECT_EQ(static_cast<double>(text), 12.5);
    EXPECT_EQ(static_cast<long>(text), 12);  // half to even
    _variant_t number(3.0);
    // The _bstr_t is a temporary, so its pointer is good only until this comparison ends.
    EXPECT_STREQ(static_cast<const wchar_t*>(static_cast<_bstr_t>(number)), L"3");
    EXPECT_TRUE(static_cast<bool>(_variant_t(L"True")));
    EXPECT_EQ(comErrorOf([] { (void)static_cast<double>(_variant_t(L"abc")); }),
              DISP_E_TYPEMISMATCH);
    _variant_t null;
    null.vt = VT_NULL;
    EXPECT_EQ(comErrorOf([&] { (void)static_cast<_bstr_t>(null); }), DISP_E_TYPEMISMATCH);
}

TEST(VariantT, CopyAssignCompareAndChangeType) {
    _variant_t a(L"x");
    _variant_t b(a);
    EXPECT_TRUE(a == b);
    // The values are equal but the strings are separate, as both variants will free their own.
    EXPECT_NE(a.bstrVal, b.bstrVal);
    b = 5.0;
    EXPECT_EQ(b.vt, VT_R8);
    EXPECT_TRUE(a != b);
    b.ChangeType(VT_BSTR);
    EXPECT_STREQ(b.bstrVal, L"5");
    // The second argument is the source: "x" is read from a, and only the result would go to b.
    EXPECT_EQ(comErrorOf([&] { b.ChangeType(VT_I2, &a); }), DISP_E_TYPEMISMATCH);
    EXPECT_STREQ(b.bstrVal, L"5");  // a failed conversion leaves the variant as it was
    // The move leaves a empty, so the string keeps a single owner.
    _variant_t moved(std::move(a));
    EXPECT_EQ(a.vt, VT_EMPTY);
    EXPECT_STREQ(moved.bstrVal, L"x");
    // Ownership passes from moved to raw and then to attached. Each step empties the giver;
    // otherwise the same string would be freed twice.
    VARIANT raw = moved.Detach();
    EXPECT_EQ(moved.vt, VT_EMPTY);
    _variant_t attached;
    attached.Attach(raw);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_STREQ(attached.bstrVal, L"x");
}

TEST(BstrT, SharesConvertsAndCompares) {
    _bstr_t a(L"Ёлка");
    _bstr_t b = a;
    // Copying a _bstr_t shares one BSTR, unlike copying a _variant_t.
    EXPECT_EQ(a.GetBSTR(), b.GetBSTR());
    EXPECT_EQ(a.length(), 4u);
    // The narrow form has one byte per letter, in Windows-1251.
    EXPECT_STREQ(static_cast<const char*>(a), "\xA8\xEB\xEA\xE0");
    _bstr_t c("\xA8\xEB\xEA\xE0");
    EXPECT_TRUE(a == c);
    c += L"!";
    EXPECT_STREQ(static_cast<const wchar_t*>(c), L"Ёлка!");
    EXPECT_STREQ(static_cast<const wchar_t*>(a), L"Ёлка");
    _bstr_t empty;
    // A default _bstr_t tests as absent, yet it still casts to a readable empty string and not to
    // null.
    EXPECT_TRUE(!empty);
    EXPECT_STREQ(static_cast<const wchar_t*>(empty), L"");
    EXPECT_TRUE(_bstr_t(L"a") < _bstr_t(L"b"));
    // copy() hands out a separate BSTR that the caller has to free.
    BSTR owned = a.copy();
    EXPECT_NE(owned, a.GetBSTR());
    SysFreeString(owned);
    BSTR detached = b.Detach();  // still shared with a: a copy is handed out
    EXPECT_STREQ(detached, L"Ёлка");
    SysFreeString(detached);
    EXPECT_EQ(wc::format(L"[%s]", a), L"[Ёлка]");
    EXPECT_TRUE(_bstr_t(_variant_t(2.5)) == _bstr_t(L"2.5"));
}

TEST(ComError, MessagesFollowTheCompilerSupport) {
    // Codes above 0x80040200 carry a dispatch code as their offset: 0x80040205 gives 5. Offset 0
    // is not such a code and falls back to the unknown-error text.
    EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80040205)).ErrorMessage(),
                 L"IDispatch error #5");
    EXPECT_EQ(_com_error(static_cast<HRESULT>(0x80040205)).WCode(), 5);
    EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80040200)).ErrorMessage(),
                 L"Unknown error 0x80040200");
    EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80ABCDEF)).ErrorMessage(),
                 L"Unknown error 0x80ABCDEF");
    EXPECT_STREQ(_com_error(E_POINTER).ErrorMessage(), L"Invalid pointer");
    EXPECT_STREQ(_com_error(DISP_E_TYPEMISMATCH).ErrorMessage(), L"Type mismatch.");
    EXPECT_EQ(_com_error(E_FAIL).Source().length(), 0u);

    IErrorInfo* info = tqcom::makeErrorInfo(L"ADODB.Connection", L"Нет связи");
    _com_error withInfo(E_FAIL, info);  // takes the reference
    // Both objects release the error info when they are destroyed, so the copy needs a reference
    // of its own.
    _com_error copy = withInfo;
    EXPECT_STREQ(static_cast<const wchar_t*>(copy.Source()), L"ADODB.Connection");
    EXPECT_STREQ(static_cast<const wchar_t*>(copy.Description()), L"Нет связи");

    IErrorInfo* thread = tqcom::makeErrorInfo(L"src", L"desc");
    SetErrorInfo(0, thread);
    // The thread's slot keeps its own reference, so the local one can go at once.
    thread->Release();
    HRESULT raised = S_OK;
    try {
        // No object is passed, and the description still has to come from the thread's error info.
        _com_issue_errorex(E_FAIL, nullptr, IID_IUnknown);
    } catch (const _com_error& e) {
        raised = e.Error();
        EXPECT_STREQ(static_cast<const wchar_t*>(e.Description()), L"desc");
    }
    EXPECT_EQ(raised, E_FAIL);
    IErrorInfo* none = nullptr;
    // S_FALSE means the slot is empty: raising the error took the info out.
    EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
}

TEST(COleVariant, ConstructorsAndChangeType) {
    COleVariant text(L"1.5");
    EXPECT_EQ(text.vt, VT_BSTR);
    COleVariant fromString(CString(L"abc"));
    EXPECT_STREQ(fromString.bstrVal, L"abc");
    // An int gives VT_I4 here, where _variant_t gives VT_INT.
    EXPECT_EQ(COleVariant(3).vt, VT_I4);
    EXPECT_EQ(COleVariant(3L).vt, VT_I4);
    EXPECT_EQ(COleVariant(static_cast<short>(3)).vt, VT_I2);
    EXPECT_EQ(COleVariant(static_cast<short>(1), VT_BOOL).boolVal, VARIANT_TRUE);
    EXPECT_EQ(COleVariant(2.0).vt, VT_R8);
    EXPECT_EQ(COleVariant(static_cast<LONGLONG>(9), 0).vt, VT_I8);
    SCODE overflow = S_OK;
    try {
        COleVariant big(5000000000L);
    } catch (COleException* e) {
        // The code is copied out first, because Delete destroys the exception.
        overflow = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(overflow, DISP_E_OVERFLOW);
    text.ChangeType(VT_R8);
    EXPECT_EQ(text.dblVal, 1.5);
    // The payload read without looking at the type tag.
    EXPECT_EQ(static_cast<const VARIANT&>(text).dblVal, 1.5);
    SCODE failure = S_OK;
    try {
        fromString.ChangeType(VT_R8);
    } catch (COleException* e) {
        failure = e->m_sc;
        TCHAR message[64];
        e->GetErrorMessage(message, 64);
        EXPECT_STREQ(message, L"Type mismatch.");
        e->Delete();
    }
    EXPECT_EQ(failure, DISP_E_TYPEMISMATCH);
    // The failed conversion left the original string in place.
    EXPECT_STREQ(fromString.bstrVal, L"abc");
    COleVariant copy(text);
    EXPECT_TRUE(copy == text);
    // Only copy takes the new value; text stays a number, hence the inequality.
    copy = L"x";
    EXPECT_TRUE(copy != text);
    _variant_t bridged(static_cast<const VARIANT&>(copy));
    EXPECT_STREQ(bridged.bstrVal, L"x");
}

}  // namespace
