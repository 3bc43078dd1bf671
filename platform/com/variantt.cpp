/*
 * Wraps the automation library's Variant functions in an object that owns its value: constructors
 * set a type code and the matching payload member, and the destructor hands both to VariantClear.
 * Extractors return the payload directly when the type code already fits and otherwise go through
 * converted(), which works on a temporary. Failure codes pass through checkVariant and become a
 * raised _com_error, except in the destructor and the move assignment, which drop them. Moves,
 * Attach and Detach copy the raw bits and then empty the side that gives up the value, so one
 * owner remains.
 */
#include "com/variantt.h"

#include <cwchar>

#include "com/comerror.h"

const _variant_t vtMissing(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);

namespace {
void checkVariant(HRESULT hr) {
    if (FAILED(hr)) _com_issue_error(hr);
}
}  // namespace

_variant_t::_variant_t() {
    VariantInit(this);
}

_variant_t::_variant_t(const VARIANT& varSrc) {
    // The object must be VT_EMPTY before VariantCopy, which first releases whatever its
    // destination holds; uninitialised bits would be taken for a value to free.
    VariantInit(this);
    checkVariant(VariantCopy(this, &varSrc));
}

_variant_t::_variant_t(const VARIANT* pSrc) {
    VariantInit(this);
    if (!pSrc) _com_issue_error(E_POINTER);
    checkVariant(VariantCopy(this, pSrc));
}

_variant_t::_variant_t(const _variant_t& varSrc)
    : _variant_t(static_cast<const VARIANT&>(varSrc)) {}

// Copies the raw bits, pointers included, then empties the source, so its destructor has nothing
// to release and no reference count changes.
_variant_t::_variant_t(_variant_t&& varSrc) noexcept : tagVARIANT(varSrc) {
    VariantInit(&varSrc);
}

_variant_t::_variant_t(VARIANT& varSrc, bool fCopy) {
    VariantInit(this);
    if (fCopy) {
        checkVariant(VariantCopy(this, &varSrc));
    } else {
        // Without a copy the payload changes hands as it stands. Resetting the source's type code
        // is enough to stop a second release, although its old payload bits stay in place.
        static_cast<tagVARIANT&>(*this) = varSrc;
        varSrc.vt = VT_EMPTY;
    }
}

_variant_t::_variant_t(short sSrc, VARTYPE vtSrc) {
    VariantInit(this);
    if (vtSrc != VT_I2 && vtSrc != VT_BOOL) _com_issue_error(E_INVALIDARG);
    vt = vtSrc;
    if (vtSrc == VT_BOOL) {
        // A true VARIANT_BOOL is -1, not 1, so a nonzero input is normalised: 5 is stored as -1.
        boolVal = sSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        iVal = sSrc;
    }
}

// VT_INT is not a form of a long: it is refused like any other wrong type.
_variant_t::_variant_t(long lSrc, VARTYPE vtSrc)
    : _variant_t(static_cast<int>(lSrc),
                 vtSrc == VT_INT ? static_cast<VARTYPE>(VT_ILLEGAL) : vtSrc) {
    // long is 64 bits here (and is LONGLONG): a value that a 32-bit long could
    // not hold is refused rather than cut.
    if (vtSrc != VT_BOOL && lSrc != static_cast<int>(lSrc)) {
        // The delegated constructor has already finished, so this throw runs the destructor; the
        // object is emptied first. Example: 3000000000 narrows to -1294967296, differs from the
        // input and raises DISP_E_OVERFLOW.
        VariantInit(this);
        _com_issue_error(DISP_E_OVERFLOW);
    }
}

_variant_t::_variant_t(int iSrc, VARTYPE vtSrc) {
    VariantInit(this);
    switch (vtSrc) {
        case VT_INT:
            intVal = iSrc;
            break;
        case VT_I4:
            lVal = iSrc;
            break;
        case VT_ERROR:
            scode = iSrc;
            break;
        case VT_BOOL:
            boolVal = iSrc ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        default:
            _com_issue_error(E_INVALIDARG);
    }
    vt = vtSrc;
}

_variant_t::_variant_t(float fltSrc) {
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

_variant_t::_variant_t(double dblSrc, VARTYPE vtSrc) {
    VariantInit(this);
    if (vtSrc != VT_R8 && vtSrc != VT_DATE) _com_issue_error(E_INVALIDARG);
    vt = vtSrc;
    if (vtSrc == VT_DATE) {
        date = dblSrc;
    } else {
        dblVal = dblSrc;
    }
}

_variant_t::_variant_t(const CY& cySrc) {
    VariantInit(this);
    vt = VT_CY;
    cyVal = cySrc;
}

_variant_t::_variant_t(const _bstr_t& bstrSrc) {
    VariantInit(this);
    bstrVal = bstrSrc.copy(true);
    vt = VT_BSTR;
    // A null result of the copy becomes an allocated empty string, so a variant built here holds a
    // real BSTR.
    if (!bstrVal) {
        bstrVal = SysAllocString(L"");
        if (!bstrVal) _com_issue_error(E_OUTOFMEMORY);
    }
}

_variant_t::_variant_t(const wchar_t* pSrc) {
    VariantInit(this);
    // A null pointer gives an empty string rather than an error, unlike the constructor from a
    // VARIANT pointer, which raises E_POINTER.
    bstrVal = SysAllocString(pSrc ? pSrc : L"");
    if (!bstrVal) _com_issue_error(E_OUTOFMEMORY);
    vt = VT_BSTR;
}

_variant_t::_variant_t(const char* pSrc) : _variant_t(_bstr_t(pSrc ? pSrc : "")) {}

_variant_t::_variant_t(IDispatch* pSrc, bool fAddRef) {
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = pSrc;
    // With fAddRef false the variant takes over the caller's reference, which the caller must then
    // not release; the destructor gives it up either way.
    if (pSrc && fAddRef) pSrc->AddRef();
}

_variant_t::_variant_t(bool boolSrc) {
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = boolSrc ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(IUnknown* pSrc, bool fAddRef) {
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = pSrc;
    if (pSrc && fAddRef) pSrc->AddRef();
}

_variant_t::_variant_t(BYTE bSrc) {
    VariantInit(this);
    vt = VT_UI1;
    bVal = bSrc;
}

_variant_t::_variant_t(char cSrc) {
    VariantInit(this);
    vt = VT_I1;
    cVal = cSrc;
}

_variant_t::_variant_t(unsigned short usSrc) {
    VariantInit(this);
    vt = VT_UI2;
    uiVal = usSrc;
}

_variant_t::_variant_t(unsigned long ulSrc) {
    VariantInit(this);
    vt = VT_UI4;
    ulVal = static_cast<ULONG>(ulSrc);
}

_variant_t::_variant_t(unsigned int uiSrc, VARTYPE vtSrc) {
    VariantInit(this);
    if (vtSrc != VT_UINT && vtSrc != VT_UI4) _com_issue_error(E_INVALIDARG);
    vt = vtSrc;
    uintVal = uiSrc;
}

_variant_t::_variant_t(long long i8Src) {
    VariantInit(this);
    vt = VT_I8;
    llVal = i8Src;
}

_variant_t::_variant_t(unsigned long long ui8Src) {
    VariantInit(this);
    vt = VT_UI8;
    ullVal = ui8Src;
}

_variant_t::~_variant_t() {
    // The result is dropped because a destructor must not throw.
    VariantClear(this);
}

_variant_t& _variant_t::operator=(const VARIANT& varSrc) {
    checkVariant(VariantCopy(this, &varSrc));
    return *this;
}

_variant_t& _variant_t::operator=(const _variant_t& varSrc) {
    return *this = static_cast<const VARIANT&>(varSrc);
}

_variant_t& _variant_t::operator=(_variant_t&& varSrc) noexcept {
    // Without this test a self-move would release the value and then copy back its dangling bits.
    if (this != &varSrc) {
        VariantClear(this);
        static_cast<tagVARIANT&>(*this) = varSrc;
        VariantInit(&varSrc);
    }
    return *this;
}

_variant_t _variant_t::converted(VARTYPE target) const {
    _variant_t result;
    // Flags of 0 mean that a Boolean turned into text reads "-1" or "0", not "True" or "False".
    checkVariant(VariantChangeType(&result, this, 0, target));
    return result;
}

_variant_t::operator short() const {
    return vt == VT_I2 ? iVal : converted(VT_I2).iVal;
}
_variant_t::operator long() const {
    return vt == VT_I4 ? lVal : converted(VT_I4).lVal;
}
_variant_t::operator int() const {
    // VT_INT and VT_I4 keep the same 32-bit integer at the same place in the union, so intVal
    // reads both without a conversion.
    if (vt == VT_INT || vt == VT_I4) return intVal;
    return converted(VT_INT).intVal;
}
_variant_t::operator float() const {
    return vt == VT_R4 ? fltVal : converted(VT_R4).fltVal;
}
_variant_t::operator double() const {
    return vt == VT_R8 ? dblVal : converted(VT_R8).dblVal;
}
_variant_t::operator CY() const {
    return vt == VT_CY ? cyVal : converted(VT_CY).cyVal;
}
_variant_t::operator _bstr_t() const {
    // The variant keeps its string, so the result gets a copy of its own.
    if (vt == VT_BSTR) return _bstr_t(bstrVal, true);
    _variant_t text = converted(VT_BSTR);
    // Detach empties the temporary, so its destructor does not free the string; the false argument
    // lets the _bstr_t take that string over without copying it again.
    return _bstr_t(text.Detach().bstrVal, false);
}
_variant_t::operator IDispatch*() const {
    if (vt == VT_DISPATCH) {
        // The caller receives a reference of its own and must release it.
        if (pdispVal) pdispVal->AddRef();
        return pdispVal;
    }
    _variant_t other = converted(VT_DISPATCH);
    IDispatch* result = other.pdispVal;
    // The temporary releases its reference on return, so the result needs this extra one to
    // outlive it.
    if (result) result->AddRef();
    return result;
}
_variant_t::operator bool() const {
    return (vt == VT_BOOL ? boolVal : converted(VT_BOOL).boolVal) != VARIANT_FALSE;
}
_variant_t::operator IUnknown*() const {
    if (vt == VT_UNKNOWN) {
        if (punkVal) punkVal->AddRef();
        return punkVal;
    }
    _variant_t other = converted(VT_UNKNOWN);
    IUnknown* result = other.punkVal;
    if (result) result->AddRef();
    return result;
}
_variant_t::operator BYTE() const {
    return vt == VT_UI1 ? bVal : converted(VT_UI1).bVal;
}
_variant_t::operator char() const {
    return vt == VT_I1 ? cVal : converted(VT_I1).cVal;
}
_variant_t::operator unsigned short() const {
    return vt == VT_UI2 ? uiVal : converted(VT_UI2).uiVal;
}
_variant_t::operator unsigned long() const {
    return vt == VT_UI4 ? ulVal : converted(VT_UI4).ulVal;
}
_variant_t::operator unsigned int() const {
    if (vt == VT_UINT || vt == VT_UI4) return uintVal;
    return converted(VT_UINT).uintVal;
}
_variant_t::operator long long() const {
    return vt == VT_I8 ? llVal : converted(VT_I8).llVal;
}
_variant_t::operator unsigned long long() const {
    return vt == VT_UI8 ? ullVal : converted(VT_UI8).ullVal;
}

bool _variant_t::operator==(const VARIANT& varSrc) const {
    if (this == &varSrc) return true;
    // No conversion is tried: a VT_I2 of 1 and a VT_I4 of 1 are unequal.
    if (vt != varSrc.vt) return false;
    switch (vt) {
        case VT_EMPTY:
        case VT_NULL:
            return true;
        case VT_BSTR:
            return VarCmp(this, &varSrc, 0) == VARCMP_EQ;
        case VT_R4:
            return fltVal == varSrc.fltVal;
        case VT_R8:
            return dblVal == varSrc.dblVal;
        case VT_DATE:
            return date == varSrc.date;
        case VT_I1:
        case VT_UI1:
            // The types grouped in a case have the same width, so comparing the bits through one
            // member is enough, whatever the sign.
            return bVal == varSrc.bVal;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return iVal == varSrc.iVal;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
            return lVal == varSrc.lVal;
        default:
            // Remaining types compare the eight payload bytes. For interfaces and arrays this
            // means identity: two arrays with equal elements at different addresses are unequal.
            return llVal == varSrc.llVal;
    }
}

void _variant_t::Clear() {
    checkVariant(VariantClear(this));
}

void _variant_t::Attach(VARIANT& varSrc) {
    // Clearing comes first because the next line overwrites the pointer that would be needed to
    // release the old value.
    Clear();
    static_cast<tagVARIANT&>(*this) = varSrc;
    varSrc.vt = VT_EMPTY;
}

VARIANT _variant_t::Detach() {
    // The copy goes to the plain base type, which has no destructor, so the caller becomes
    // responsible for calling VariantClear on it.
    VARIANT result = *this;
    VariantInit(this);
    return result;
}

VARIANT* _variant_t::GetAddress() {
    // The pointer is meant to be written through by a callee that does not look at the old value,
    // so that value is released first or it would leak.
    Clear();
    return this;
}

void _variant_t::ChangeType(VARTYPE vartype, const _variant_t* pSrc) {
    // Without pSrc the variant is source and destination at once, which VariantChangeType permits;
    // on failure the old value stays and the error is raised.
    checkVariant(VariantChangeType(this, pSrc ? pSrc : this, 0, vartype));
}

void _variant_t::SetString(const char* pSrc) {
    *this = _variant_t(pSrc);
}
