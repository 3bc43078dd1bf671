/*
 * Wraps a VARIANT so that one object at a time is responsible for freeing its value. Copies go
 * through VariantCopy; moves, Attach and Detach pass the raw fields on and then empty the giver.
 * Assignments from numbers and strings build the new value first and only then clear the old one.
 * Failing calls raise exceptions through check and allocText.
 */
#include "com/colevariant.h"

#include "com/variantt.h"

namespace {
void check(HRESULT hr) {
    if (FAILED(hr)) AfxThrowOleException(hr);
}
BSTR allocText(const wchar_t* text, std::size_t count) {
    BSTR b = SysAllocStringLen(text, static_cast<UINT>(count));
    if (!b) AfxThrowMemoryException();
    return b;
}
}  // namespace

COleVariant::COleVariant() {
    VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& varSrc) {
    // VariantCopy clears its target first, so the raw memory must already be a valid empty
    // VARIANT.
    VariantInit(this);
    check(VariantCopy(this, &varSrc));
}

COleVariant::COleVariant(LPCVARIANT pSrc) {
    VariantInit(this);
    if (pSrc) check(VariantCopy(this, pSrc));
}

COleVariant::COleVariant(const COleVariant& varSrc)
    : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

// The fields are copied as they are; emptying the source without clearing it leaves this object as
// the one owner.
COleVariant::COleVariant(COleVariant&& varSrc) noexcept : tagVARIANT(varSrc) {
    VariantInit(&varSrc);
}

COleVariant::COleVariant(LPCTSTR lpszSrc) {
    VariantInit(this);
    SetString(lpszSrc);
}

COleVariant::COleVariant(const CString& strSrc) {
    VariantInit(this);
    // GetLength carries zeros inside the text over, where the LPCTSTR form stops at the first one.
    bstrVal = allocText(strSrc.GetString(), strSrc.GetLength());
    vt = VT_BSTR;
}

COleVariant::COleVariant(BYTE nSrc) {
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) {
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(int nSrc, VARTYPE vtSrc) {
    VariantInit(this);
    switch (vtSrc) {
        case VT_BOOL:
            boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_ERROR:
            scode = nSrc;
            break;
        case VT_INT:
            intVal = nSrc;
            break;
        default:
            // Any other requested type is stored as VT_I4, so vt matches the member written.
            vtSrc = VT_I4;
            lVal = nSrc;
            break;
    }
    vt = vtSrc;
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc) : COleVariant(static_cast<int>(lSrc), vtSrc) {
    // long is 64 bits here (and is LONGLONG): a value that a 32-bit long could
    // not hold is refused rather than cut.
    if (vtSrc != VT_BOOL && lSrc != static_cast<int>(lSrc)) {
        // The delegated constructor has completed, so the throw runs the destructor, which must
        // find an empty VARIANT. For example, 2147483648 is cut to -2147483648, differs from lSrc
        // and is refused.
        VariantInit(this);
        AfxThrowOleException(DISP_E_OVERFLOW);
    }
}

COleVariant::COleVariant(LONGLONG nSrc, int) {
    VariantInit(this);
    vt = VT_I8;
    llVal = nSrc;
}

COleVariant::COleVariant(float fltSrc) {
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc) {
    VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const CY& cySrc) {
    VariantInit(this);
    vt = VT_CY;
    cyVal = cySrc;
}

COleVariant::~COleVariant() {
    VariantClear(this);
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
    check(VariantCopy(this, &varSrc));
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc) {
    // The cast picks the VARIANT overload; without it this operator would call itself.
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept {
    // Without this test, moving an object onto itself would clear the value it is meant to keep.
    if (this != &varSrc) {
        VariantClear(this);
        static_cast<tagVARIANT&>(*this) = varSrc;
        VariantInit(&varSrc);
    }
    return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc) {
    SetString(lpszSrc);
    return *this;
}
COleVariant& COleVariant::operator=(const CString& strSrc) {
    return *this = COleVariant(strSrc);
}
COleVariant& COleVariant::operator=(BYTE nSrc) {
    return *this = COleVariant(nSrc);
}
COleVariant& COleVariant::operator=(short nSrc) {
    return *this = COleVariant(nSrc);
}
COleVariant& COleVariant::operator=(int nSrc) {
    return *this = COleVariant(nSrc);
}
COleVariant& COleVariant::operator=(long lSrc) {
    return *this = COleVariant(lSrc);
}
COleVariant& COleVariant::operator=(float fltSrc) {
    return *this = COleVariant(fltSrc);
}
COleVariant& COleVariant::operator=(double dblSrc) {
    return *this = COleVariant(dblSrc);
}

bool COleVariant::operator==(const VARIANT& varSrc) const {
    return _variant_t(static_cast<const VARIANT&>(*this)) == varSrc;
}

void COleVariant::Clear() {
    check(VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc) {
    const VARIANT* source = pSrc ? pSrc : this;
    // Only the in-place case can stop here: a separate source of the right type still has to be
    // copied.
    if (source->vt == vartype && source == this) return;
    check(VariantChangeType(this, source, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc) {
    Clear();
    static_cast<tagVARIANT&>(*this) = varSrc;
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach() {
    VARIANT result = *this;
    // VariantInit resets without freeing; VariantClear here would free the value being handed to
    // the caller.
    VariantInit(this);
    return result;
}

void COleVariant::SetString(LPCTSTR lpszSrc, VARTYPE) {
    VARIANT fresh;
    VariantInit(&fresh);
    // The text is copied before the old value is cleared, so lpszSrc may point into this variant's
    // own string, and a failed allocation leaves the old value in place. Null gives a zero-length
    // string.
    const std::wstring text = lpszSrc ? lpszSrc : L"";
    fresh.bstrVal = allocText(text.data(), text.size());
    fresh.vt = VT_BSTR;
    VariantClear(this);
    static_cast<tagVARIANT&>(*this) = fresh;
}
