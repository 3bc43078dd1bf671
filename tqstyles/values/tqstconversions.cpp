/*
 * Turns numbers, flags and variants into display text and reads numbers back from it. The readers
 * and the number printers treat "." as the unset value of their type, so an unset number survives
 * the trip to text and back. Plain digits come from the helpers in tqstnumbertext.h. The variant
 * printer sits on top: it chooses by type code and hands integers, reals and strings to a format
 * object of the matching kind, or else falls back on the plain printers or the text itself.
 */
#include "tqstyles/tqstconversions.h"

#include <string_view>

#include "com/colecurrency.h"
#include "com/coledatetime.h"
#include "../internal/tqstnumbertext.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutnumbers.h"

namespace {

// Inserts fill characters after a leading "-" until the digits before any
// "." reach the width.
CString fillInteger(const CString& text, int width, wchar_t fill) {
    // "-5.25" with width 3 and fill "0" has sign 1 and the point at index 2, so one digit counts
    // and two fills go in at index 1: "-005.25".
    if (width <= 0) return text;
    const int sign = text.Left(1) == L"-" ? 1 : 0;
    const int point = text.Find(L'.');
    const int digits = (point < 0 ? text.GetLength() : point) - sign;
    CString filled = text;
    for (int i = digits; i < width; ++i) filled.Insert(sign, fill);
    return filled;
}

// The names of the variant types, by their codes.
const wchar_t* typeName(VARTYPE type) {
    // Expects a bare type code: the array and by-reference flags must be masked off first, or no
    // case matches. A code outside the list, such as VT_DECIMAL, gives null, which both uses in
    // tqstVariantToString test before building a text.
    switch (type) {
        case VT_EMPTY:
            return L"VT_EMPTY";
        case VT_NULL:
            return L"VT_NULL";
        case VT_I2:
            return L"VT_I2";
        case VT_I4:
            return L"VT_I4";
        case VT_R4:
            return L"VT_R4";
        case VT_R8:
            return L"VT_R8";
        case VT_CY:
            return L"VT_CY";
        case VT_DATE:
            return L"VT_DATE";
        case VT_BSTR:
            return L"VT_BSTR";
        case VT_DISPATCH:
            return L"VT_DISPATCH";
        case VT_ERROR:
            return L"VT_ERROR";
        case VT_BOOL:
            return L"VT_BOOL";
        case VT_VARIANT:
            return L"VT_VARIANT";
        case VT_UNKNOWN:
            return L"VT_UNKNOWN";
        case VT_I1:
            return L"VT_I1";
        case VT_UI1:
            return L"VT_UI1";
        case VT_UI2:
            return L"VT_UI2";
        case VT_UI4:
            return L"VT_UI4";
        case VT_I8:
            return L"VT_I8";
        case VT_UI8:
            return L"VT_UI8";
        case VT_INT:
            return L"VT_INT";
        case VT_UINT:
            return L"VT_UINT";
        case VT_VOID:
            return L"VT_VOID";
        case VT_HRESULT:
            return L"VT_HRESULT";
        case VT_PTR:
            return L"VT_PTR";
        case VT_SAFEARRAY:
            return L"VT_SAFEARRAY";
        case VT_CARRAY:
            return L"VT_CARRAY";
        case VT_USERDEFINED:
            return L"VT_USERDEFINED";
        case VT_LPSTR:
            return L"VT_LPSTR";
        case VT_LPWSTR:
            return L"VT_LPWSTR";
        case VT_FILETIME:
            return L"VT_FILETIME";
        case VT_BLOB:
            return L"VT_BLOB";
        case VT_STREAM:
            return L"VT_STREAM";
        case VT_STORAGE:
            return L"VT_STORAGE";
        case VT_STREAMED_OBJECT:
            return L"VT_STREAMED_OBJECT";
        case VT_STORED_OBJECT:
            return L"VT_STORED_OBJECT";
        case VT_BLOB_OBJECT:
            return L"VT_BLOB_OBJECT";
        case VT_CF:
            return L"VT_CF";
        case VT_CLSID:
            return L"VT_CLSID";
        default:
            return nullptr;
    }
}

}  // namespace

// The test for "." compares the whole text, so a point with blanks around it goes on to the number
// reader instead.
int tqstStringToDouble(const CString& text, double& value) {
    if (text == L".") {
        value = TqStValue::kUnsetDouble;
        return 1;
    }
    return tqstyles::readNumber(std::wstring_view(text.str()), value) ? 1 : 0;
}

int tqstStringToInteger(const CString& text, int& value) {
    if (text == L".") {
        value = TqStValue::kUnsetInteger;
        return 1;
    }
    return tqstyles::readInteger(text.str(), value) ? 1 : 0;
}

CString tqstIntegerToString(int value, int width, wchar_t fill) {
    // Tested before any formatting, so the unset value shows as a bare "." and takes no width or
    // fill.
    if (value == TqStValue::kUnsetInteger) return L".";
    tqstyles::NumberText text;
    tqstyles::integerText(value, text);
    return text.toCString(width, fill);
}

CString tqstDoubleToString(double value, int precision, int width, wchar_t fill) {
    // An exact comparison is enough because the unset value is assigned as a constant, not
    // calculated; a number merely close to it is printed as a number.
    if (value == TqStValue::kUnsetDouble) return L".";
    // More decimals than any double has digits for: printed as they come.
    if (precision > 60) return fillInteger(tqutDoubleToStr(value, precision, false), width, fill);
    tqstyles::NumberText text;
    tqstyles::roundedText(value, precision, text);
    return text.toCString(width, fill);
}

// Any nonzero flag counts as yes, not only 1.
CString tqstBooleanToString(int flag) {
    return flag ? L"Да" : L"Нет";
}

CString tqstVariantToString(const VARIANT& value, const TqStValue* format) {
    const VARTYPE type = value.vt;
    // The flags are handled ahead of the switch because a combined code such as VT_ARRAY | VT_R8
    // equals none of its cases. The contents are not read, only described: both flags with VT_R8
    // give "Array of Pointer to VT_R8".
    if (type & (VT_ARRAY | VT_BYREF)) {
        CString text;
        if (type & VT_ARRAY) text += L"Array of ";
        if (type & VT_BYREF) text += L"Pointer to ";
        if (const wchar_t* base = typeName(static_cast<VARTYPE>(type & VT_TYPEMASK))) text += base;
        return text;
    }
    switch (type) {
        case VT_EMPTY:
        case VT_NULL:
            return CString();
        case VT_I2:
        case VT_I4: {
            // The members of a VARIANT share storage, so the one read must be the one that vt
            // names.
            const int number = type == VT_I2 ? value.iVal : static_cast<int>(value.lVal);
            if (format && format->valueType() == TqSt::kValueInteger)
                return format->valueString(number);
            return tqstIntegerToString(number, 0, L'0');
        }
        case VT_R4:
        case VT_R8: {
            const double number = type == VT_R4 ? value.fltVal : value.dblVal;
            // A format that does not answer as a double is passed over, and the number gets two
            // decimals with no minimal width.
            if (format && format->asDouble()) return format->valueString(number);
            return tqstDoubleToString(number, 2, 0, L'0');
        }
        case VT_CY:
            return COleCurrency(value.cyVal).Format();
        case VT_DATE:
            // The year has two digits, so dates a century apart give the same text.
            return COleDateTime(value.date).Format(L"%m %d %y");
        case VT_BSTR: {
            // In COM a null BSTR stands for an empty string, so it becomes an empty text here.
            const CString text = value.bstrVal ? CString(value.bstrVal) : CString();
            if (format && format->valueType() == TqSt::kValueString)
                return format->valueString(text);
            return text;
        }
        case VT_BOOL:
            // The usual true value of a VARIANT_BOOL is -1, so the test is for nonzero and not for
            // 1.
            return value.boolVal ? L"TRUE" : L"FALSE";
        case VT_UI1: {
            CString text;
            // The h in the format asks for a short, hence the cast; the byte 10 prints as "0x0A".
            text.Format(L"0x%02hX", static_cast<unsigned short>(value.bVal));
            return text;
        }
        // Types with no display form of their own show their type name, and unlisted codes an
        // empty text.
        default: {
            const wchar_t* name = typeName(type);
            return name ? CString(name) : CString();
        }
    }
}
